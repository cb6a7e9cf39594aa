/*
 * Plays the user and the desktop for a forms Application so tests can drive forms and check what
 * they did. Each user action forwards to a user:: entry point with Key(), on a control the test
 * names or on the active form's focus, and returns what that call returned. The test fills scripts
 * first: a queue of expected message boxes, per-name queues of modal scripts, pending input and
 * list scroll positions. The model then uses them up through the Host and Desktop overrides, while
 * every notice and service request is kept in vectors the test reads back. The destructor reports
 * any scripts that were never used, so they must be spent before the driver goes out of scope.
 */
#include "platform/forms/testing/headless_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/user_input.h"

namespace forms::testing {

// The application keeps pointers to this object and to clock_, so the driver must stay alive and
// in place while the model runs; the destructor takes the pointers back.
HeadlessDriver::HeadlessDriver(Application& app) : app_(app) {
  app_.SetHost(this);
  app_.SetDesktop(this);
  app_.SetClock(&clock_);
}

// Each leftover expected box and each non-empty modal-script queue adds a non-fatal failure, named
// by its answer and prompt fragment or by its form name and script count.
HeadlessDriver::~HeadlessDriver() {
  for (const ExpectedBox& box : expected_boxes_) {
    ADD_FAILURE() << "expected message box never shown: answer " << ResultName(box.answer)
                  << (box.prompt_contains.empty()
                          ? ""
                          : ", prompt containing \"" + box.prompt_contains + "\"");
  }
  // A name's map entry stays after its deque is drained, so only queues with scripts still in them
  // are reported.
  for (const auto& [name, scripts] : modal_scripts_) {
    if (!scripts.empty()) {
      ADD_FAILURE() << "modal form " << name << " was never shown for " << scripts.size()
                    << " script(s)";
    }
  }
  // The host is cleared only while it still points here, so a host installed since is kept; the
  // desktop and the clock are cleared either way.
  if (app_.GetHost() == this) app_.SetHost(nullptr);
  app_.SetDesktop(nullptr);
  app_.SetClock(nullptr);
}

// Gives null with a failure when nothing is active; every caller then returns false without
// reaching the model.
Form* HeadlessDriver::FocusForm() const {
  Form* form = app_.ActiveForm();
  if (form == nullptr) ADD_FAILURE() << "no form is active";
  return form;
}

bool HeadlessDriver::Focus(Control& control) { return user::Focus(Key(), control); }

bool HeadlessDriver::Tab() {
  Form* form = FocusForm();
  return form != nullptr && user::Tab(Key(), *form, false);
}

bool HeadlessDriver::ShiftTab() {
  Form* form = FocusForm();
  return form != nullptr && user::Tab(Key(), *form, true);
}

bool HeadlessDriver::Type(std::string_view text) {
  Form* form = FocusForm();
  return form != nullptr && user::Type(Key(), *form, text);
}

// A control that already has the focus is not focused again; a refused focus move (Focus returning
// false) fails the test and nothing is typed. Only text boxes and combo boxes get their whole text
// selected, so typing replaces it: "abc" becomes Select(0, 3). Other kinds select 0 characters
// from 0, so the text goes in at the start.
bool HeadlessDriver::TypeInto(Control& control, std::string_view text) {
  if (!control.HasFocus() && !Focus(control)) {
    ADD_FAILURE() << control.DisplayName() << " did not take the focus";
    return false;
  }
  int length = 0;
  if (control.Kind() == ControlKind::kTextBox) {
    length = static_cast<TextBox&>(control).Field().Length();
  } else if (control.Kind() == ControlKind::kComboBox) {
    length = static_cast<ComboBox&>(control).Field().Length();
  }
  Select(control, 0, length);
  return Type(text);
}

bool HeadlessDriver::Paste(std::string_view text) {
  Form* form = FocusForm();
  return form != nullptr && user::Paste(Key(), *form, text);
}

bool HeadlessDriver::Select(Control& control, int sel_start, int sel_length) {
  return user::Select(Key(), control, sel_start, sel_length);
}

// Only Return, Escape and Back pass their own code as the character; every other key reaches the
// model with ascii 0. Ctrl without Alt on an upper-case letter gives the letter's control
// character: 'V' (86) gives 86 - 65 + 1 = 22. Ctrl+Alt, or a lower-case code, gives no character.
bool HeadlessDriver::Press(int key_code, int shift) {
  Form* form = FocusForm();
  if (form == nullptr) return false;
  int ascii = 0;
  if (key_code == kKeyReturn || key_code == kKeyEscape || key_code == kKeyBack) ascii = key_code;
  // Ctrl with a letter makes its control character, as on a keyboard.
  if ((shift & (kCtrlMask | kAltMask)) == kCtrlMask && key_code >= 'A' && key_code <= 'Z') {
    ascii = key_code - 'A' + 1;
  }
  return user::Key(Key(), *form, key_code, shift, ascii);
}

bool HeadlessDriver::PressEnter() { return Press(kKeyReturn); }
bool HeadlessDriver::PressEscape() { return Press(kKeyEscape); }
bool HeadlessDriver::Backspace() { return Press(kKeyBack); }

bool HeadlessDriver::MousePress(Control& control, int x, int y, int button, int shift) {
  return user::MouseDown(Key(), control, button, shift, x, y);
}

bool HeadlessDriver::MouseRelease(Control& control, int x, int y, int button, int shift) {
  return user::MouseUp(Key(), control, button, shift, x, y);
}

bool HeadlessDriver::MouseDoublePress(Control& control, int x, int y) {
  return user::DblClick(Key(), control, kLeftButton, 0, x, y);
}

bool HeadlessDriver::Click(Control& control, int x, int y) {
  return user::Click(Key(), control, x, y);
}

// The release is queued before the press is sent, so a DoEvents during the press can take it from
// pending_input_. Whatever is still queued afterwards is run at once, so the release arrives
// exactly once either way. Its result is dropped.
bool HeadlessDriver::Tap(Control& control, int x, int y) {
  pending_input_.push_back([this, &control, x, y] { MouseRelease(control, x, y); });
  const bool pressed = MousePress(control, x, y);
  ProcessHostEvents();
  return pressed;
}

// Each entry is taken off the queue before it runs, so an input that re-enters this loop, or
// queues more input, never runs the same entry twice; entries added meanwhile run in the same
// pass.
void HeadlessDriver::ProcessHostEvents() {
  while (!pending_input_.empty()) {
    std::function<void()> input = std::move(pending_input_.front());
    pending_input_.pop_front();
    input();
  }
}

// A failed Click stops the double click only when the control is of a focusable kind and still
// lacks the focus. The second press and the last release land at (0, 0), and that release's result
// is ignored.
bool HeadlessDriver::DblClick(Control& control) {
  if (!Click(control) && !control.HasFocus() && control.IsFocusableKind()) return false;
  if (!MouseDoublePress(control)) return false;
  MouseRelease(control);
  return true;
}

// With width 900, x = -10 presses at 0 and x = 1200 presses at 899. The inner max keeps the clamp
// range valid (low not above high) for a control of zero width: the range becomes [0, 0].
bool HeadlessDriver::MouseUp(Control& control, int x, int y, int button, int shift) {
  // The press lands inside the control, nearest the release point.
  const Rect& r = control.Geometry();
  const int press_x = std::clamp(x, 0, std::max(0, r.width - 1));
  const int press_y = std::clamp(y, 0, std::max(0, r.height - 1));
  return MousePress(control, press_x, press_y, button, shift) &&
         MouseRelease(control, x, y, button, shift);
}

bool HeadlessDriver::MouseMove(Control& control, int x, int y) {
  return user::MouseMove(Key(), control, 0, 0, x, y);
}

bool HeadlessDriver::Pick(Control& list, int index) {
  return user::PickListItem(Key(), list, index);
}
int HeadlessDriver::OpenDropDown(ComboBox& combo) { return user::OpenDropDown(Key(), combo); }
bool HeadlessDriver::ChooseFromDropDown(ComboBox& combo, int row) {
  return user::ChooseFromDropDown(Key(), combo, row);
}
void HeadlessDriver::CloseDropDown(ComboBox& combo) { user::CloseDropDown(Key(), combo); }
bool HeadlessDriver::Wheel(Control& control, int notches) {
  return user::Wheel(Key(), control, notches);
}
// Stores the top row and the number of rows in view, with the top clamped to [0, items - rows].
// For 20 items showing 4 rows, last_top is 16, so 14 stays 14 and 18 becomes 16. A list with fewer
// items than rows gets 0. The model reads the result back through ListRowsInView.
void HeadlessDriver::ScrollList(ListControl& list, int first_row) {
  const int count = list.RowsByHeight();
  const int last_top = std::max(0, static_cast<int>(list.Items().size()) - count);
  list_rows_[&list] = {std::clamp(first_row, 0, last_top), count};
}

bool HeadlessDriver::Scroll(ScrollBar& bar, int value) { return user::Scroll(Key(), bar, value); }
bool HeadlessDriver::MenuClick(Menu& menu) { return user::MenuClick(Key(), menu); }
bool HeadlessDriver::ClickForm(Form& form) { return user::FormClick(Key(), form); }
bool HeadlessDriver::CloseForm(Form& form) { return user::CloseForm(Key(), form); }

// Answers are handed out first in, first out by ShowMessageBox.
void HeadlessDriver::ExpectMsgBox(MsgBoxResult answer, std::string prompt_contains) {
  expected_boxes_.push_back({answer, std::move(prompt_contains)});
}

std::string HeadlessDriver::LastPrompt() const {
  return shown_boxes_.empty() ? std::string() : shown_boxes_.back().request.prompt;
}

void HeadlessDriver::WhenShown(const std::string& form_name, std::function<void()> script) {
  modal_scripts_[form_name].push_back(std::move(script));
}

// The target is fixed from the start time, so firing timers cannot move it. Each round sets the
// clock to the next due time, but never backwards when a timer is already overdue, and runs what
// is due. The loop stops when no timer waits, the next one lies past the target, or the program
// has ended. The guard bounds the rounds when a timer keeps coming due within the window.
void HeadlessDriver::AdvanceClock(std::int64_t ms) {
  std::int64_t target = clock_.NowMs() + ms;
  // Each due time on the way is visited in order, so a 3000 ms timer fires twice in 7000 ms.
  for (int guard = 0; guard < 1000000; ++guard) {
    std::optional<std::int64_t> next = app_.NextTimerDue();
    if (!next || *next > target || app_.Ended()) break;
    clock_.Set(std::max(clock_.NowMs(), *next));
    user::RunDueTimers(Key());
  }
  clock_.Set(target);
}

// Clock::NowMs is non-const, so the cast is needed here; ManualClock's version only reads now_.
std::int64_t HeadlessDriver::NowMs() const { return const_cast<ManualClock&>(clock_).NowMs(); }

// Each notice becomes one host_log_ line of the form "verb formName[.control]", which tests match
// as whole strings.
void HeadlessDriver::FormLoaded(Form& form) { host_log_.push_back("loaded " + form.Name()); }
void HeadlessDriver::FormUnloaded(Form& form) { host_log_.push_back("unloaded " + form.Name()); }
void HeadlessDriver::FormShown(Form& form, bool modal) {
  host_log_.push_back("shown " + form.Name() + (modal ? " modal" : ""));
}
void HeadlessDriver::FormHidden(Form& form) { host_log_.push_back("hidden " + form.Name()); }
void HeadlessDriver::FocusChanged(Form& form, Control* control) {
  host_log_.push_back("focus " + form.Name() + "." +
                      (control ? control->DisplayName() : std::string("(none)")));
}
void HeadlessDriver::DropDownRequested(Control& control) {
  host_log_.push_back("drop down " + control.GetForm().Name() + "." + control.DisplayName());
}
// A list never passed to ScrollList gets nullopt. Otherwise the stored window is moved just far
// enough to show the picked row and kept that way for later calls. With rows 14..17: a pick of 8
// sets first to 8, a pick of 19 sets first to 16, and -1 leaves it alone. Only ScrollList stores
// entries, so each key is a ListControl.
std::optional<ListRows> HeadlessDriver::ListRowsInView(const Control& control) {
  const auto it = list_rows_.find(&control);
  if (it == list_rows_.end()) return std::nullopt;
  ListRows& rows = it->second;
  const int picked = static_cast<const ListControl&>(control).CurrentIndex();
  if (picked >= 0 && picked < rows.first) rows.first = picked;
  if (picked >= rows.first + rows.count) rows.first = picked - rows.count + 1;
  return rows;
}

void HeadlessDriver::ProgramEnded() { host_log_.push_back("ended"); }

// Scripts for a name run first in, first out. Each is moved out and popped before it runs, so a
// script that shows the same form modal again gets the next script. A form left open is hidden so
// that the model's Show can return, unless the program ended during the script.
void HeadlessDriver::RunModal(Form& form) {
  auto it = modal_scripts_.find(form.Name());
  if (it == modal_scripts_.end() || it->second.empty()) {
    ADD_FAILURE() << "modal form " << form.Name() << " shown with no script";
    form.Hide();
    return;
  }
  std::function<void()> script = std::move(it->second.front());
  it->second.pop_front();
  script();
  if (form.IsVisible() && !app_.Ended()) {
    ADD_FAILURE() << "modal form " << form.Name() << " still open after its script";
    form.Hide();
  }
}

// The front expectation is copied before it is popped. A missing prompt fragment fails the test
// but keeps the scripted answer. An answer the box does not offer fails and is replaced by the
// box's default. Every box is recorded with the answer actually returned.
MsgBoxResult HeadlessDriver::ShowMessageBox(const MessageBoxRequest& request) {
  if (expected_boxes_.empty()) {
    ADD_FAILURE() << "unexpected message box: \"" << request.prompt << "\" (title \""
                  << request.title << "\")";
    shown_boxes_.push_back({request, request.DefaultResult()});
    return request.DefaultResult();
  }
  ExpectedBox box = expected_boxes_.front();
  expected_boxes_.pop_front();
  if (!box.prompt_contains.empty() &&
      request.prompt.find(box.prompt_contains) == std::string::npos) {
    ADD_FAILURE() << "message box \"" << request.prompt << "\" does not contain \""
                  << box.prompt_contains << "\"";
  }
  MsgBoxResult answer = box.answer;
  if (!request.Offers(answer)) {
    ADD_FAILURE() << "message box \"" << request.prompt << "\" has no " << ResultName(answer)
                  << " button";
    answer = request.DefaultResult();
  }
  shown_boxes_.push_back({request, answer});
  return answer;
}

void HeadlessDriver::ShowHelp(const std::string& help_file, int context_id) {
  help_.emplace_back(help_file, context_id);
}

// These services record each request even when they report failure; the results come from the
// Set... calls and start out as success.
bool HeadlessDriver::OpenUrl(const std::string& url) {
  urls_.push_back(url);
  return browser_available_;
}

int HeadlessDriver::OpenDocument(const std::string& path, ShellVerb verb) {
  documents_.emplace_back(path, verb);
  return document_result_;
}

bool HeadlessDriver::OpenWith(const std::string& path) {
  open_with_.push_back(path);
  return open_with_available_;
}

bool HeadlessDriver::StartCalculator() {
  ++calculator_starts_;
  return calculator_available_;
}

}  // namespace forms::testing

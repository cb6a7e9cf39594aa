// Keystrokes: KeyPreview order, swallowing and replacing keys, paste through the key
// filter, MaxLength, Enter as Tab through SendKeys, default and cancel buttons, F1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/testing/headless_driver.h"
#include "platform/forms/tests/form_fixture.h"

namespace forms {
namespace {

using testing::HeadlessDriver;

// key_preview makes Form_KeyPress see each key before txtZip's handler. txtZip takes at most 5
// characters, and txtNext's help context 77 is what F1 should report. The public flags let single
// tests switch Enter-as-Tab and the Delete lock.
class frmKeys : public Form {
 public:
  frmKeys() : Form("frmKeys", {.caption = "Keys", .key_preview = true}) {
    Bind(txtZip.on.KeyPress, &frmKeys::txtZip_KeyPress);
    Bind(txtZip.on.KeyDown, &frmKeys::txtZip_KeyDown);
    Bind(txtZip.on.Change, &frmKeys::txtZip_Change);
  }

  TextBox& txtZip = Add<TextBox>("txtZip", {120, 120, 1200, 285}, {.max_length = 5});
  TextBox& txtNext = Add<TextBox>("txtNext", {120, 480, 1200, 285}, {.help_context_id = 77});

  std::vector<std::string> log;
  bool enter_as_tab = true;
  bool lock_delete = false;
  int changes = 0;

  // The key is logged before it is changed. Setting it to 0 stops it before the control; Enter
  // becomes a queued Tab when enter_as_tab is set.
  void Form_KeyPress(int& key) override {
    log.push_back("form " + std::to_string(key));
    if (key == '!') key = 0;
    if (enter_as_tab && key == kKeyReturn) {
      key = 0;
      SendKeys("{TAB}");
    }
  }

 private:
  // Digits pass, letters are upper-cased into the box, anything else is refused.
  void txtZip_KeyPress(int& key) {
    log.push_back("box " + std::to_string(key));
    // 'k' (107) becomes 107 - 97 + 65 = 75, 'K'. Backspace is let through, so deleting is not
    // refused.
    if (key >= 'a' && key <= 'z') {
      key = key - 'a' + 'A';
    } else if (!(key >= '0' && key <= '9') && !(key >= 'A' && key <= 'Z') && key != kKeyBack) {
      key = 0;
    }
  }
  void txtZip_KeyDown(int& code, int) {
    // A zero code here stops Delete before the box acts on it.
    if (lock_delete && code == kKeyDelete) code = 0;
  }
  void txtZip_Change() { ++changes; }
};

class KeyEventsTest : public FormTest<frmKeys> {
 protected:
  // The tests type straight away and expect it in txtZip, so showing frmKeys is expected to focus
  // txtZip.
  void SetUp() override {
    form.Show();
    form.log.clear();
  }
};

TEST_F(KeyEventsTest, KeyPreviewRunsTheFormsKeyPressFirst) {
  user.Type("1");
  // 49 is '1': the form's line comes first, then the box's.
  EXPECT_EQ(form.log, (std::vector<std::string>{"form 49", "box 49"}));
  EXPECT_EQ(form.txtZip.Text(), "1");
}

TEST_F(KeyEventsTest, FormSwallowingAKeyHidesItFromTheControl) {
  user.Type("!");
  // 33 is '!'. The form sets it to 0, so the box handler never logs and the text and change count
  // stay empty.
  EXPECT_EQ(form.log, (std::vector<std::string>{"form 33"}));
  EXPECT_EQ(form.txtZip.Text(), "");
  EXPECT_EQ(form.changes, 0);
}

TEST_F(KeyEventsTest, ReplacedKeyIsTheOneInserted) {
  user.Type("k1a");
  EXPECT_EQ(form.txtZip.Text(), "K1A");
  // One Change per accepted key, three in all.
  EXPECT_EQ(form.changes, 3);
}

TEST_F(KeyEventsTest, PasteGoesThroughTheSameFilter) {
  user.Paste("k1a\r\n");
  EXPECT_EQ(form.txtZip.Text(), "K1A");
  // The log shows the lowercase codes because both handlers log before the box upper-cases them.
  // The carriage return and line feed at the end leave no entries in the log.
  EXPECT_EQ(form.log, (std::vector<std::string>{"form 107", "box 107", "form 49", "box 49",
                                                "form 97", "box 97"}));
  // One Change for the whole paste.
  EXPECT_EQ(form.changes, 1);
}

TEST_F(KeyEventsTest, MaxLengthRefusesWithABeep) {
  user.Type("1234567");
  EXPECT_EQ(form.txtZip.Text(), "12345");
  // Seven digits at a limit of 5: the sixth and seventh are refused, one beep each.
  EXPECT_EQ(user.beeps(), 2);
  // Typing over a selection is allowed at the limit.
  user.Select(form.txtZip, 0, 1);
  user.Type("9");
  EXPECT_EQ(form.txtZip.Text(), "92345");
}

TEST_F(KeyEventsTest, FilterSeesSelectionBeforeTheKeyIsInserted) {
  int start_seen = -1;
  form.txtNext.on.KeyPress = [&](int&) { start_seen = form.txtNext.SelStart(); };
  user.TypeInto(form.txtNext, "ab");
  // start_seen is overwritten on each key, so it keeps the value from 'b': SelStart 1, the caret
  // after 'a', before 'b' goes in.
  EXPECT_EQ(start_seen, 1);
}

TEST_F(KeyEventsTest, KeyDownZeroSwallowsDelete) {
  form.txtZip.SetText("123");
  form.changes = 0;
  // An empty selection at 0 leaves the caret before "1", so an accepted Delete removes "1". The
  // swallowed Delete changes nothing, so changes ends at 1.
  user.Select(form.txtZip, 0, 0);
  form.lock_delete = true;
  user.Press(kKeyDelete);
  EXPECT_EQ(form.txtZip.Text(), "123");
  form.lock_delete = false;
  user.Press(kKeyDelete);
  EXPECT_EQ(form.txtZip.Text(), "23");
  EXPECT_EQ(form.changes, 1);
}

TEST_F(KeyEventsTest, BackspaceDeletesBeforeTheCaret) {
  user.Type("12");
  user.Backspace();
  EXPECT_EQ(form.txtZip.Text(), "1");
}

TEST_F(KeyEventsTest, EnterAsTabMovesThroughTheFullFocusSequence) {
  std::vector<std::string> seen;
  form.txtZip.on.Validate = [&](bool&) { seen.push_back("validate"); };
  form.txtNext.on.GotFocus = [&] { seen.push_back("got"); };
  // Form_KeyPress turns Return into a SendKeys Tab. The focus move it causes must run txtZip's
  // Validate before txtNext's GotFocus.
  user.PressEnter();
  EXPECT_EQ(seen, (std::vector<std::string>{"validate", "got"}));
  EXPECT_TRUE(form.txtNext.HasFocus());
}

TEST_F(KeyEventsTest, F1OpensHelpAtTheControlsContext) {
  app.SetHelpFile("/data/help.chm");
  user.Focus(form.txtNext);
  // The request pairs the application's help file with the focused control's context id, 77 for
  // txtNext.
  user.Press(kKeyF1);
  ASSERT_EQ(user.help_requests().size(), 1u);
  EXPECT_EQ(user.help_requests()[0], (std::pair<std::string, int>{"/data/help.chm", 77}));
}

TEST_F(KeyEventsTest, SendKeysF1RunsAtDoEvents) {
  app.SetHelpFile("/data/rules.chm");
  form.txtZip.on.GotFocus = [&] {
    // The queued F1 waits for DoEvents. The final count of 1 shows it runs once there and is not
    // replayed after the handler returns.
    SendKeys("{F1}");
    EXPECT_TRUE(user.help_requests().empty());
    DoEvents();
    EXPECT_EQ(user.help_requests().size(), 1u);
  };
  user.Focus(form.txtNext);
  user.Focus(form.txtZip);
  EXPECT_EQ(user.help_requests().size(), 1u);
}

class frmDialog : public Form {
 public:
  // cmdOK is the default button and cmdCancel the cancel button. Form_KeyPress writes "keypress"
  // on every key it sees, which the tests use to tell the paths apart.
  frmDialog() : Form("frmDialog") {
    cmdOK.on.Click = [this] { result = "ok"; };
    cmdCancel.on.Click = [this] { result = "cancel"; };
  }
  TextBox& txtName = Add<TextBox>("txtName", {0, 0, 1000, 285});
  CommandButton& cmdOK = Add<CommandButton>("cmdOK", {0, 400, 1000, 375}, {.is_default = true});
  CommandButton& cmdCancel =
      Add<CommandButton>("cmdCancel", {0, 800, 1000, 375}, {.is_cancel = true});
  std::string result;
  bool enter_as_tab = false;
  void Form_KeyPress(int& key) override {
    result = "keypress";
    if (enter_as_tab && key == kKeyReturn) {
      key = 0;
      SendKeys("{TAB}");
    }
  }
};

TEST(DefaultButtonTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
  Application app;
  HeadlessDriver user(app);
  auto& form = app.Get<frmDialog>();
  form.SetKeyPreview(true);
  form.Show();
  user.PressEnter();
  // With key preview on, Form_KeyPress overwrites result on every key it receives, so "ok" here
  // means the default button's Click was the last to write it.
  EXPECT_EQ(form.result, "ok");
  user.PressEscape();
  EXPECT_EQ(form.result, "cancel");
  user.Type("x");
  EXPECT_EQ(form.result, "keypress");
}

TEST(DefaultButtonTest, EnterPressesTheFocusedButtonBeforeTheFormTurnsItIntoTab) {
  Application app;
  HeadlessDriver user(app);
  auto& form = app.Get<frmDialog>();
  form.SetKeyPreview(true);
  form.enter_as_tab = true;
  form.Show();
  // With the focus on cmdCancel, a Tab from enter_as_tab would move the focus on. The HasFocus
  // check below therefore shows Enter did not become Tab.
  user.Focus(form.cmdCancel);
  user.PressEnter();
  EXPECT_EQ(form.result, "cancel") << "the focused button, not the default one, nor KeyPress";
  EXPECT_TRUE(form.cmdCancel.HasFocus());
}

class frmAccessKeys : public Form {
 public:
  // The & in each caption marks its access letter: U, S and H. btnHidden is invisible, and
  // txtLow's Validate cancels while its text is "bad".
  frmAccessKeys() : Form("frmAccessKeys", {.caption = "Access keys", .key_preview = true}) {
    txtLow.on.Validate = [this](bool& cancel) { cancel = txtLow.Text() == "bad"; };
    btnSave.on.Click = [this] { saves++; };
  }
  TextBox& txtLow = Add<TextBox>("txtLow", {0, 0, 1000, 285}, {.tab_index = 0});
  CheckBox& chkUse =
      Add<CheckBox>("chkUse", {0, 400, 1000, 285}, {.caption = "&Use", .tab_index = 1});
  CommandButton& btnSave =
      Add<CommandButton>("btnSave", {0, 800, 1000, 375}, {.caption = "&Save", .tab_index = 2});
  CommandButton& btnHidden = Add<CommandButton>(
      "btnHidden", {0, 1200, 1000, 375}, {.caption = "&Hidden", .tab_index = 3, .visible = false});
  int saves = 0;
};

TEST(AccessKeyTest, AltAndTheMarkedLetterPressTheButtonAfterValidation) {
  Application app;
  HeadlessDriver user(app);
  auto& form = app.Get<frmAccessKeys>();
  form.Show();
  user.Type("bad");
  // Alt+S must move the focus off txtLow first. Validate refuses "bad", so the button is not
  // pressed and the focus stays.
  user.Press('S', kAltMask);
  EXPECT_EQ(form.saves, 0) << "Validate kept the focus in the box";
  EXPECT_EQ(form.txtLow.Text(), "bad") << "an access key types nothing";
  // Replacing the text with "30300" lets Validate pass, so the same Alt+S now moves the focus and
  // clicks once.
  user.Select(form.txtLow, 0, 3);
  user.Type("30300");
  user.Press('S', kAltMask);
  EXPECT_EQ(form.saves, 1);
  EXPECT_TRUE(form.btnSave.HasFocus());

  // On a check box the access key both focuses it and toggles it, as a click would.
  user.Press('U', kAltMask);
  EXPECT_EQ(form.chkUse.Value(), CheckBox::kChecked);
  EXPECT_TRUE(form.chkUse.HasFocus());
  user.Press('H', kAltMask);
  user.Press('Q', kAltMask);
  EXPECT_TRUE(form.chkUse.HasFocus()) << "a hidden button and an unmarked key do nothing";
}


class frmArrows : public Form {
 public:
  // cboClass logs Click and Change with its text, and its KeyDown drops Up and Down while
  // hold_arrows is set. In fraFormat the tab order is Fixed (2), Hidden (3, disabled), Csv (4),
  // Tab (5). Append and Replace on the form make a second group.
  frmArrows() : Form("frmArrows", {.caption = "Arrows"}) {
    cboClass.on.Click = [this] { log.push_back("click " + cboClass.Text()); };
    cboClass.on.Change = [this] { log.push_back("change " + cboClass.Text()); };
    cboClass.on.KeyDown = [this](int& code, int) {
      if (hold_arrows && (code == kKeyUp || code == kKeyDown)) code = 0;
    };
    for (OptionButton* o : {&optFixed, &optHidden, &optCsv, &optTab}) {
      o->on.Click = [this, o] { log.push_back("click " + o->Name()); };
    }
  }
  ComboBox& cboClass = Add<ComboBox>("cboClass", {0, 0, 1200, 315},
                                     {.tab_index = 0, .list = {"50", "55", "60"}});
  ComboBox& cboUnits = Add<ComboBox>(
      "cboUnits", {0, 400, 1200, 315},
      {.tab_index = 1, .style = ComboBox::kDropDownList, .list = {"Pallets", "Skids"}});
  Frame& fraFormat = Add<Frame>("fraFormat", {0, 800, 3000, 1600}, {.caption = "Format"});
  // Tab order, not creation order, decides which option is next.
  OptionButton& optTab = Add<OptionButton>(
      "optTab", {120, 1200, 1800, 285}, {.container = &fraFormat, .caption = "Tab", .tab_index = 5});
  OptionButton& optFixed = Add<OptionButton>(
      "optFixed", {120, 240, 1800, 285},
      {.container = &fraFormat, .caption = "Fixed Width", .tab_index = 2, .value = 1});
  OptionButton& optHidden =
      Add<OptionButton>("optHidden", {120, 560, 1800, 285},
                        {.container = &fraFormat, .caption = "Hidden", .tab_index = 3, .enabled = false});
  OptionButton& optCsv = Add<OptionButton>(
      "optCsv", {120, 880, 1800, 285},
      {.container = &fraFormat, .caption = "Comma Separated Values", .tab_index = 4});
  OptionButton& optAppend = Add<OptionButton>(
      "optAppend", {3200, 800, 1800, 285}, {.caption = "Append", .tab_index = 6, .value = 1});
  OptionButton& optReplace = Add<OptionButton>(
      "optReplace", {3200, 1200, 1800, 285}, {.caption = "Create or Replace", .tab_index = 7});
  ListBox& lstCity = Add<ListBox>("lstCity", {3200, 1600, 1800, 900},
                                  {.tab_index = 8, .list = {"Albany", "Boise", "Camden"}});
  std::vector<std::string> log;
  bool hold_arrows = false;
};

TEST(ArrowKeyTest, UpAndDownInAComboPickTheRowsAndTheOtherKeysMoveTheCaret) {
  Application app;
  HeadlessDriver user(app);
  auto& form = app.Get<frmArrows>();
  form.Show();
  ComboBox& box = form.cboClass;
  // Down from no row picks row 0 ("50"). The further Downs reach 2 and stop, and Up returns to 1:
  // four picks logged.
  user.Press(kKeyDown);
  EXPECT_EQ(box.ListIndex(), 0) << "from no row, Down takes the first";
  user.Press(kKeyDown);
  user.Press(kKeyDown);
  user.Press(kKeyDown);
  EXPECT_EQ(box.ListIndex(), 2) << "the last row stops Down";
  user.Press(kKeyUp);
  EXPECT_EQ(box.Text(), "55");
  EXPECT_EQ(form.log, (std::vector<std::string>{"click 50", "click 55", "click 60", "click 55"}))
      << "each step is a pick: Click, no Change";

  // Home then Right leaves the caret at 1 in "55". End then Shift+Left selects the last character.
  // None of these moves the row.
  user.Press(kKeyHome);
  user.Press(kKeyRight);
  EXPECT_EQ(box.SelStart(), 1);
  user.Press(kKeyEnd);
  user.Press(kKeyLeft, kShiftMask);
  EXPECT_EQ(box.SelStart(), 1);
  EXPECT_EQ(box.SelLength(), 1);
  EXPECT_EQ(box.ListIndex(), 1);

  // Typed text is no row, so either arrow starts again at the top.
  user.Select(box, 0, 2);
  user.Type("7");
  user.Press(kKeyUp);
  EXPECT_EQ(box.Text(), "50");

  // A KeyDown handler that swallows the arrow, and a locked box, keep the row.
  form.hold_arrows = true;
  user.Press(kKeyDown);
  EXPECT_EQ(box.Text(), "50");
  form.hold_arrows = false;
  box.SetLocked(true);
  user.Press(kKeyDown);
  EXPECT_EQ(box.Text(), "50");
  box.SetLocked(false);

  // Alt+Down and F4 ask the host to open the list and pick nothing.
  form.log.clear();
  // Both keys only send DropDownRequested to the host, which logs "drop down frmArrows.cboClass"
  // each time; no pick is made.
  user.Press(kKeyDown, kAltMask);
  user.Press(kKeyF4);
  EXPECT_EQ(std::count(user.host_log().begin(), user.host_log().end(),
                       "drop down frmArrows.cboClass"),
            2);
  EXPECT_TRUE(form.log.empty());

  // A drop-down list steps the same way.
  user.Tab();
  // Tab goes from cboClass (0) to cboUnits (1). Up from no row takes row 0, then two Downs reach
  // row 1, the last: "Skids".
  user.Press(kKeyUp);
  EXPECT_EQ(form.cboUnits.ListIndex(), 0);
  user.Press(kKeyDown);
  user.Press(kKeyDown);
  EXPECT_EQ(form.cboUnits.Text(), "Skids");

  // A list box also goes to its first and last rows with Home and End.
  user.Focus(form.lstCity);
  // End picks row 2 of three. Home goes back to 0 and Down to 1.
  user.Press(kKeyEnd);
  EXPECT_EQ(form.lstCity.ListIndex(), 2);
  user.Press(kKeyHome);
  user.Press(kKeyDown);
  EXPECT_EQ(form.lstCity.ListIndex(), 1);
}

// A list of twenty rows that shows four (rows of a 12-point font in 1260 twips).
class frmPages : public Form {
 public:
  // Rows "row 0" to "row 19". Each Click records ListIndex, including -1 when the pick is cleared
  // from code.
  frmPages() : Form("frmPages", {.caption = "Pages"}) {
    std::vector<std::string> rows;
    for (int i = 0; i < 20; ++i) rows.push_back("row " + std::to_string(i));
    lstRows.SetItems(rows, {});
    lstRows.on.Click = [this] { clicks.push_back(lstRows.ListIndex()); };
  }
  ListBox& lstRows =
      Add<ListBox>("lstRows", {120, 120, 2400, 1260}, {.tab_index = 0, .font_size = 12});
  ComboBox& cboUnits = Add<ComboBox>(
      "cboUnits", {120, 1500, 2400, 315},
      {.tab_index = 1, .style = ComboBox::kDropDownList, .list = {"Boxes", "Drums", "Skids"}});
  std::vector<int> clicks;
};

TEST(ArrowKeyTest, PageDownAndPageUpStepAListBoxByTheRowsInView) {
  Application app;
  HeadlessDriver user(app);
  auto& form = app.Get<frmPages>();
  form.Show();
  ListBox& list = form.lstRows;
  // Guards the numbers below: a 1260-twip height at 12 points is expected to show 4 rows.
  ASSERT_EQ(list.RowsByHeight(), 4);
  user.Focus(list);
  // From no pick, PageDown goes to 3, the last of rows 0..3. Then 6 and 9, a page on each time.
  // PageUp goes to 6, the first of the view 6..9, then 3. End goes to 19, where PageDown adds no
  // Click. Home goes to 0, where PageUp adds none.
  user.Press(kKeyPageDown);
  EXPECT_EQ(list.ListIndex(), 3) << "first to the last row in view";
  user.Press(kKeyPageDown);
  EXPECT_EQ(list.ListIndex(), 6) << "then a page on, the last row of that page";
  user.Press(kKeyPageDown);
  user.Press(kKeyPageUp);
  EXPECT_EQ(list.ListIndex(), 6) << "up to the first row in view";
  user.Press(kKeyPageUp);
  EXPECT_EQ(list.ListIndex(), 3);
  user.Press(kKeyEnd);
  user.Press(kKeyPageDown);
  EXPECT_EQ(list.ListIndex(), 19) << "the last row stops Page Down";
  user.Press(kKeyHome);
  user.Press(kKeyPageUp);
  EXPECT_EQ(list.ListIndex(), 0) << "the first row stops Page Up";
  EXPECT_EQ(form.clicks, (std::vector<int>{3, 6, 9, 6, 3, 19, 0})) << "each step a Click";

  // A closed combo box has no page: the keys leave its row.
  user.Focus(form.cboUnits);
  // Down picks "Boxes", and the page keys leave it there.
  user.Press(kKeyDown);
  user.Press(kKeyPageDown);
  user.Press(kKeyPageUp);
  EXPECT_EQ(form.cboUnits.Text(), "Boxes");
}

// Scrolled away from its top with nothing picked, a list stands on its first row in view:
// the keys go from there, not from the top.
TEST(ArrowKeyTest, AScrolledListsKeysGoFromTheRowItStandsOn) {
  Application app;
  HeadlessDriver user(app);
  auto& form = app.Get<frmPages>();
  form.Show();
  ListBox& list = form.lstRows;
  user.Focus(list);
  // The view becomes rows 9..12, so the first Down picks 9, not 0. Each Up then moves one row, and
  // ListRowsInView scrolls the stored view along.
  user.ScrollList(list, 9);
  user.Press(kKeyDown);
  EXPECT_EQ(list.ListIndex(), 9) << "the first Down picks the row heard";
  user.Press(kKeyUp);
  EXPECT_EQ(list.ListIndex(), 8) << "then Up moves one, scrolling the view with it";
  user.Press(kKeyUp);
  EXPECT_EQ(list.ListIndex(), 7);

  // Each SetListIndex(-1) logs a Click with -1, hence the -1 entries. The top 14 is within
  // last_top 16, so the view is rows 14..17 and PageDown lands on 17.
  list.SetListIndex(-1);
  user.ScrollList(list, 14);
  user.Press(kKeyUp);
  EXPECT_EQ(list.ListIndex(), 14) << "so does the first Up";
  list.SetListIndex(-1);
  user.ScrollList(list, 14);
  user.Press(kKeyPageDown);
  EXPECT_EQ(list.ListIndex(), 17) << "Page Down: the last row in view";
  list.SetListIndex(-1);
  user.ScrollList(list, 14);
  user.Press(kKeyHome);
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_EQ(form.clicks, (std::vector<int>{9, 8, 7, -1, 14, -1, 17, -1, 0}));
}

// A box's text stands for the entry it equals (by the box's own comparison, if it has
// one): the arrows step from that entry, and the host opens the list there.
TEST(ArrowKeyTest, AComboStandsOnTheEntryItsTextStandsFor) {
  Application app;
  HeadlessDriver user(app);
  auto& form = app.Get<frmArrows>();
  form.Show();
  ComboBox& box = form.cboClass;
  // Typed text is not a pick, so ListIndex stays -1, but "55" equals entry 1 and Down steps from
  // there to "60".
  user.TypeInto(box, "55");
  EXPECT_EQ(box.ListIndex(), -1);
  EXPECT_EQ(box.EntryOfText(), 1);
  user.Press(kKeyDown);
  EXPECT_EQ(box.Text(), "60");
  user.Press(kKeyUp);
  user.Press(kKeyUp);
  EXPECT_EQ(box.Text(), "50");
  // Text the program set over the picked row: Up from its entry back to the picked row
  // brings that row's text back, a pick like any other.
  user.Press(kKeyDown);
  // After Down picks row 1, the program sets "60" (entry 2). Up steps from entry 2 to row 1 and
  // puts "55" back with one Click.
  box.SetText("60");
  form.log.clear();
  user.Press(kKeyUp);
  EXPECT_EQ(box.Text(), "55");
  EXPECT_EQ(form.log, (std::vector<std::string>{"click 55"}));

  // "6O" with a letter O matches no entry; the blanks alone do not stop " 60 " matching entry 2.
  box.SetText(" 6O ");
  EXPECT_EQ(box.EntryOfText(), -1);
  box.SetText(" 60 ");
  EXPECT_EQ(box.EntryOfText(), 2) << "blanks around the text count for nothing";
  // The custom match compares numbers, so "55.0" stands for entry 1 and "56" for none.
  box.SetEntryMatch([](std::string_view text, std::string_view entry) {
    return std::stod(std::string(text)) == std::stod(std::string(entry));
  });
  box.SetText("55.0");
  EXPECT_EQ(box.EntryOfText(), 1);
  user.TypeInto(box, "56");
  EXPECT_EQ(box.EntryOfText(), -1);
  user.Press(kKeyDown);
  EXPECT_EQ(box.Text(), "50") << "text that stands for no entry starts at the top";
  // A drop-down list holds only entry text, so the entry its text stands for is expected to be its
  // picked row.
  EXPECT_EQ(form.cboUnits.EntryOfText(), form.cboUnits.ListIndex());
}

// The drop-down list opens on the entry the box's text stands for, and choosing that entry
// is a pick as any other is: its text goes in the box and Click fires. The wheel steps a
// focused box from that entry, one entry a notch; a box without the focus, or with text
// that stands for no entry, stays as it is.
TEST(ArrowKeyTest, TheDropDownAndTheWheelGoFromTheEntryTheTextStandsFor) {
  Application app;
  HeadlessDriver user(app);
  auto& form = app.Get<frmArrows>();
  form.Show();
  ComboBox& box = form.cboClass;
  // With atoi, "55.5" reads as 55 and stands for entry 1. The list opens there, and choosing that
  // row again still fires Click each time: two in all.
  box.SetEntryMatch([](std::string_view text, std::string_view entry) {
    return std::atoi(std::string(text).c_str()) == std::atoi(std::string(entry).c_str());
  });
  user.TypeInto(box, "55.5");
  form.log.clear();
  const int opened_on = user.OpenDropDown(box);
  EXPECT_EQ(opened_on, 1);
  EXPECT_TRUE(user.ChooseFromDropDown(box, opened_on));
  EXPECT_EQ(box.Text(), "55");
  EXPECT_EQ(user.OpenDropDown(box), 1);
  EXPECT_TRUE(user.ChooseFromDropDown(box, 1));
  EXPECT_EQ(form.log, (std::vector<std::string>{"click 55", "click 55"}));

  form.log.clear();
  // One notch from "55" reaches "60". At the last entry the wheel returns false. -2 from "60"
  // reaches "50" with one Click, not two.
  EXPECT_TRUE(user.Wheel(box, 1));
  EXPECT_EQ(box.Text(), "60");
  EXPECT_FALSE(user.Wheel(box, 1)) << "the last entry";
  EXPECT_TRUE(user.Wheel(box, -2));
  EXPECT_EQ(box.Text(), "50");
  EXPECT_EQ(form.log, (std::vector<std::string>{"click 60", "click 50"}));
  user.TypeInto(box, "70");
  // "70" stands for no entry, so the wheel does nothing. Moving the focus away, or a box with
  // nothing picked, makes it do nothing too.
  EXPECT_FALSE(user.Wheel(box, 1));
  EXPECT_EQ(box.Text(), "70");
  user.TypeInto(box, "55");
  user.Focus(form.cboUnits);
  EXPECT_FALSE(user.Wheel(box, 1)) << "without the focus";
  EXPECT_EQ(box.Text(), "55");
  EXPECT_FALSE(user.Wheel(form.cboUnits, 1)) << "nothing picked";
  EXPECT_EQ(form.cboUnits.ListIndex(), -1);
}

// Each way of choosing picks once, however often a host reports the choice: a drop-down
// opened once gives one pick. Closed without a choice, it gives none.
TEST(ArrowKeyTest, EachWayOfChoosingPicksOnce) {
  Application app;
  HeadlessDriver user(app);
  auto& form = app.Get<frmArrows>();
  form.Show();
  ComboBox& box = form.cboClass;
  // Each case is a name, the actions of one way of choosing, and the number of Click entries it
  // should cause.
  struct Way {
    const char* name;
    std::function<void()> choose;
    int picks;
  };
  const Way ways[] = {
      {"the row it opened on, reported twice",
       [&] {
         const int row = user.OpenDropDown(box);
         user.ChooseFromDropDown(box, row);
         user.ChooseFromDropDown(box, row);
       },
       1},
      {"another row, then the first reported",
       [&] {
         user.OpenDropDown(box);
         user.ChooseFromDropDown(box, 2);
         user.ChooseFromDropDown(box, 0);
       },
       1},
      {"F4, then a row",
       [&] {
         // F4 only asks the host to open the list; OpenDropDown is what opens it, so one pick
         // follows.
         user.Press(kKeyF4);
         user.ChooseFromDropDown(box, user.OpenDropDown(box));
       },
       1},
      {"Escape, then a row reported",
       [&] {
         // After Escape closes the list, a reported row is ignored: zero picks.
         user.OpenDropDown(box);
         user.CloseDropDown(box);
         user.ChooseFromDropDown(box, 1);
       },
       0},
      {"a wheel notch", [&] { user.Wheel(box, 1); }, 1},
      {"Down on the closed box", [&] { user.Press(kKeyDown); }, 1},
      {"Up on the closed box", [&] { user.Press(kKeyUp); }, 1},
  };
  // Every way starts from typed "55" with a cleared log. Only entries beginning "click" are
  // counted, so Change lines do not count, and the list must be closed after each way.
  for (const Way& way : ways) {
    user.TypeInto(box, "55");
    form.log.clear();
    way.choose();
    const auto picks = std::count_if(form.log.begin(), form.log.end(),
                                     [](const std::string& e) { return e.starts_with("click"); });
    EXPECT_EQ(picks, way.picks) << way.name;
    EXPECT_FALSE(box.ListOpen()) << way.name;
  }
}

TEST(ArrowKeyTest, ArrowsMoveThroughAnOptionGroupAndSelectAsAClickWould) {
  Application app;
  HeadlessDriver user(app);
  auto& form = app.Get<frmArrows>();
  form.Show();
  user.Focus(form.optFixed);
  form.log.clear();
  // Down from optFixed skips the disabled optHidden to optCsv and selects it. Right goes to optTab
  // and wraps to optFixed. Up wraps back to optTab and Left goes to optCsv: five Clicks.
  user.Press(kKeyDown);
  EXPECT_TRUE(form.optCsv.HasFocus()) << "the disabled option is passed over";
  EXPECT_TRUE(form.optCsv.Value());
  EXPECT_FALSE(form.optFixed.Value());
  user.Press(kKeyRight);
  user.Press(kKeyRight);
  EXPECT_TRUE(form.optFixed.HasFocus()) << "Right wraps from the last option to the first";
  user.Press(kKeyUp);
  EXPECT_TRUE(form.optTab.HasFocus());
  user.Press(kKeyLeft);
  EXPECT_TRUE(form.optCsv.Value());
  EXPECT_EQ(form.log, (std::vector<std::string>{"click optCsv", "click optTab", "click optFixed",
                                                "click optTab", "click optCsv"}));
  EXPECT_TRUE(form.optAppend.Value()) << "another container's group is untouched";

  // One Tab leaves the whole group for optAppend (tab index 6). Down there selects optReplace and
  // leaves fraFormat's optCsv set.
  user.Tab();
  EXPECT_TRUE(form.optAppend.HasFocus()) << "the group is one Tab stop";
  user.Press(kKeyDown);
  EXPECT_TRUE(form.optReplace.Value());
  EXPECT_FALSE(form.optAppend.Value());
  EXPECT_TRUE(form.optCsv.Value());
}

}  // namespace
}  // namespace forms

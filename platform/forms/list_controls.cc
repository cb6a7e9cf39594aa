/*
 * Holds the state behind list boxes and combo boxes: the items, their ItemData, the selected index
 * (-1 for none) and NewIndex, kept in step on every change. Each change to the items bumps the
 * revision and notifies the host with kList once. SetListIndex calls OnListIndexChanged, then
 * notifies, then fires Click, so a combo box copies the picked item into its edit field before any
 * handler reads it. PickRow and StepEntry carry the user's picks, and EntryOfText finds the entry
 * a combo box's free text stands for.
 */
#include "platform/forms/list_controls.h"

#include <algorithm>

#include "platform/os/ascii_text.h"
#include "platform/runtime/error.h"

namespace forms {
namespace {

// A row is the font's line, a fifth above its size, within a pixel's border: the rows the
// Qt view draws.
constexpr double kRowTwipsPerPoint = 24.0;
// One pixel of border above and one below, taken from the height before counting rows.
constexpr int kListBorderTwips = 2 * kTwipsPerPixel;

}  // namespace

ListControl::ListControl(Form& form, ControlKind kind, std::string name, int index,
                         const Rect& rect, const Design& design)
    : Control(form, kind, std::move(name), index, rect, design) {
  // During construction a virtual call reaches only this class's version, so ComboBox runs its own
  // reset from its own constructor.
  ListControl::ResetToDesign();
}

void ListControl::ResetToDesign() {
  Control::ResetToDesign();
  items_ = DesignValues().list;
  // item_data_ always matches items_ in length, one zero per design item.
  item_data_.assign(items_.size(), 0);
  ++items_revision_;
  list_index_ = -1;
  new_index_ = -1;
}

// Neither Touch nor OnListIndexChanged runs here; Clear and SetItems call OnListIndexChanged
// afterwards, so a combo box's text follows the emptied selection.
void ListControl::ReplaceItems(std::vector<std::string> items) {
  items_ = std::move(items);
  item_data_.assign(items_.size(), 0);
  ++items_revision_;
  list_index_ = -1;
  new_index_ = -1;
  Notify(Property::kList);
}

void ListControl::AddItem(const std::string& item, int index) {
  Touch();
  int count = static_cast<int>(items_.size());
  // Both -1 and ListCount append. With 3 items and row 2 selected, AddItem(x, 1) inserts at 1 and
  // moves the selection to 3, so the same item stays selected.
  if (index > count || index < -1) runtime::Raise(5);
  int at = index < 0 ? count : index;
  items_.insert(items_.begin() + at, item);
  item_data_.insert(item_data_.begin() + at, 0);
  ++items_revision_;
  new_index_ = at;
  if (list_index_ >= at) ++list_index_;
  Notify(Property::kList);
}

void ListControl::RemoveItem(int index) {
  Touch();
  if (index < 0 || index >= static_cast<int>(items_.size())) runtime::Raise(5);
  items_.erase(items_.begin() + index);
  item_data_.erase(item_data_.begin() + index);
  ++items_revision_;
  // Removing the selected item leaves nothing selected, with no Click and no change to a combo
  // box's text.
  if (list_index_ == index) {
    list_index_ = -1;
  } else if (list_index_ > index) {
    --list_index_;
  }
  Notify(Property::kList);
}

void ListControl::Clear() {
  Touch();
  ReplaceItems({});
  OnListIndexChanged();
}

void ListControl::SetItems(std::vector<std::string> items, std::vector<int> item_data) {
  Touch();
  // Pads the data with zeros or cuts it to the item count. It is assigned after ReplaceItems,
  // which has just reset every value to zero.
  item_data.resize(items.size(), 0);
  ReplaceItems(std::move(items));
  item_data_ = std::move(item_data);
  if (!items_.empty()) new_index_ = static_cast<int>(items_.size()) - 1;
  OnListIndexChanged();
}

int ListControl::RowsByHeight() {
  // With an 8-point font a row is 192 twips, so 960 twips inside hold 5 rows. A partial row is
  // dropped, and the result is never below one. The 1.0 floor keeps a zero font size from dividing
  // by zero.
  const double row = std::max(1.0, FontSize() * kRowTwipsPerPoint);
  const int inside = Geometry().height - kListBorderTwips;
  return std::max(1, static_cast<int>(inside / row));
}

int ListControl::ListCount() {
  Touch();
  return static_cast<int>(items_.size());
}

std::string ListControl::List(int index) {
  Touch();
  if (index < 0 || index >= static_cast<int>(items_.size())) return "";
  return items_[index];
}

void ListControl::SetList(int index, const std::string& item) {
  Touch();
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    runtime::Raise(runtime::kErrInvalidPropertyArrayIndex);
  }
  items_[index] = item;
  ++items_revision_;
  Notify(Property::kList);
}

int ListControl::ItemData(int index) {
  Touch();
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    runtime::Raise(runtime::kErrInvalidPropertyArrayIndex);
  }
  return item_data_[index];
}

void ListControl::SetItemData(int index, int data) {
  Touch();
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    runtime::Raise(runtime::kErrInvalidPropertyArrayIndex);
  }
  item_data_[index] = data;
}

int ListControl::NewIndex() {
  Touch();
  return new_index_;
}

int ListControl::ListIndex() {
  Touch();
  return list_index_;
}

void ListControl::SetListIndex(int index) {
  Touch();
  if (index < -1 || index >= static_cast<int>(items_.size())) {
    runtime::Raise(runtime::kErrInvalidPropertyValue);
  }
  // Assigning the current index fires nothing.
  if (index == list_index_) return;
  list_index_ = index;
  OnListIndexChanged();
  Notify(Property::kListIndex);
  Fire(on.Click);
}

ListBox::ListBox(Form& form, std::string name, int index, const Rect& rect, const Design& design)
    : ListControl(form, kKind, std::move(name), index, rect, design) {}

std::string ListBox::Text() { return List(ListIndex()); }

ComboBox::ComboBox(Form& form, std::string name, int index, const Rect& rect, const Design& design)
    : ListControl(form, kKind, std::move(name), index, rect, design) {
  ComboBox::ResetToDesign();
}

void ComboBox::ResetToDesign() {
  ListControl::ResetToDesign();
  style_ = DesignValues().style;
  locked_ = DesignValues().locked;
  list_open_ = false;
  // A drop-down list has no text of its own until an item is picked.
  field_.SetText(Editable() ? DesignValues().text : "");
}

void ComboBox::OnListIndexChanged() {
  // With no selection the text becomes empty. If the text already matches, no kText notification
  // is sent.
  int i = CurrentIndex();
  std::string text = i >= 0 ? Items()[i] : std::string();
  if (field_.Text() == text) return;
  field_.SetText(text);
  field_.SetSelLength(0);
  Notify(Property::kText);
}

namespace {

std::string_view TrimBlanks(std::string_view text) {
  // Only spaces and tabs count as blanks.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameButForCase(std::string_view text, std::string_view entry) {
  return os::EqualAsciiNoCase(TrimBlanks(text), TrimBlanks(entry));
}

}  // namespace

void PickRow(ListControl& list, int index) {
  // SetListIndex ignores an unchanged index, so a combo box's repeated pick goes through PickAgain
  // to fire Click again. A list box's repeated pick does nothing.
  if (list.Kind() == ControlKind::kComboBox && list.ListIndex() == index && index >= 0) {
    static_cast<ComboBox&>(list).PickAgain();
    return;
  }
  list.SetListIndex(index);
}

bool StepEntry(ComboBox& combo, int steps) {
  const int from = combo.EntryOfText();
  if (combo.Locked() || from < 0) return false;
  // With 5 entries, stepping 5 from entry 3 stops at entry 4.
  const int to = std::clamp(from + steps, 0, static_cast<int>(combo.Items().size()) - 1);
  // The entry other text (set since the pick) stood for is picked again.
  if (to == from && to == combo.ListIndex()) return false;
  PickRow(combo, to);
  return true;
}

void ComboBox::PickAgain() {
  Touch();
  OnListIndexChanged();
  Notify(Property::kListIndex);
  Fire(on.Click);
}

int ComboBox::EntryOfText() const {
  const int picked = CurrentIndex();
  // In a drop-down list the text is always the picked item.
  if (!Editable()) return picked;
  const std::string& text = field_.Text();
  const auto stands_for = [&](const std::string& entry) {
    return entry_match_ ? entry_match_(text, entry) : SameButForCase(text, entry);
  };
  // The picked entry wins while the text still stands for it; otherwise the first matching entry
  // is used.
  if (picked >= 0 && stands_for(Items()[picked])) return picked;
  const auto found = std::find_if(Items().begin(), Items().end(), stands_for);
  return found == Items().end() ? -1 : static_cast<int>(found - Items().begin());
}

std::string ComboBox::Text() {
  Touch();
  return field_.Text();
}

void ComboBox::SetText(const std::string& text) {
  Touch();
  if (!Editable()) {
    // A drop-down list only shows its items: the text selects the matching one.
    for (int i = 0; i < static_cast<int>(Items().size()); ++i) {
      // A case-sensitive, exact match; the pick fires Click through SetListIndex, not Change.
      if (Items()[i] == text) {
        SetListIndex(i);
        return;
      }
    }
    runtime::Raise(runtime::kErrInvalidPropertyValue);
  }
  // Setting the same text again fires no Change.
  if (field_.Text() == text) return;
  field_.SetText(text);
  Notify(Property::kText);
  Fire(on.Change);
}

int ComboBox::SelStart() {
  Touch();
  return field_.SelStart();
}
void ComboBox::SetSelStart(int v) {
  Touch();
  field_.SetSelStart(v);
  Notify(Property::kSelection);
}
int ComboBox::SelLength() {
  Touch();
  return field_.SelLength();
}
void ComboBox::SetSelLength(int v) {
  Touch();
  field_.SetSelLength(v);
  Notify(Property::kSelection);
}
std::string ComboBox::SelText() {
  Touch();
  return field_.SelText();
}
bool ComboBox::Locked() {
  Touch();
  return locked_;
}
void ComboBox::SetLocked(bool v) {
  Touch();
  locked_ = v;
  Notify(Property::kOther);
}

}  // namespace forms

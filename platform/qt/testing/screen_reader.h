// A screen reader for the Qt tests: Qt's accessibility turned on without a bus or a bridge,
// and every event Qt sends read as a bridge reads it. With it, what a list tells a reader
// can be checked after each way a user scrolls, refills and picks.
#ifndef FRELANE_PLATFORM_QT_TESTING_SCREEN_READER_H_
#define FRELANE_PLATFORM_QT_TESTING_SCREEN_READER_H_

#include <functional>
#include <string>
#include <vector>

class QAccessibleInterface;
class QComboBox;
class QListView;
class QWidget;

namespace qtbind::testing {

// While one lives, QAccessible::isActive() holds, and each event's object is read with
// every child it reports: name, state, place and parent. One at a time.
class ScreenReader {
 public:
  ScreenReader();
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // How many events Qt has sent since this reader started.
  int EventsRead() const;

  // What the last focus event told of, as the reader heard it then: the object's name, and
  // whether it is a row of a list. Empty before any.
  struct Heard {
    std::string name;
    bool list_row = false;
    bool list = false;  // a list itself (a list box, a drop-down's open list)
  };
  Heard LastFocus() const;
  // Every focus event heard, in order.
  std::vector<Heard> Focuses() const;
  // Every new value a box was heard to take (value-change events), in order.
  std::vector<std::string> Values() const;
};

// The mouse wheel turned `notches` towards the user (negative: away) with the pointer over
// the middle of `widget`, as the window system delivers it: to the widget under the
// pointer, and on to its parents while none takes it.
void TurnWheelOver(QWidget& widget, int notches);

// The highlighted row of `box`'s open list chosen, and the list's close waited for. Enter
// reaches the list as a keystroke may reach a window more than once: the list takes it, then
// takes it again once closed (a key handed back late, its shortcut check repeated), and the
// box's edit field reports it as well. A click is a press and release on the row.
void ChooseByEnter(QComboBox& box);
void ChooseByClick(QComboBox& box);

// The objects of `window`'s accessible tree that say they have the focus.
std::vector<QAccessibleInterface*> FocusedObjects(QWidget& window);

// Reads every child `view`'s interface reports, as a reader walking the window does, and
// checks each against what the view shows: a row in view (the rows in view each once, in
// order), its text, its parent and index, selected and focused as the view draws it. Each
// mismatch is a test failure naming `step`.
void ExpectChildrenAsShown(QListView& view, const std::string& step);

// The program's own ways of changing a list's lines while it scrolls.
struct ListChanges {
  std::function<void()> refill;      // the whole list filled anew, as after a Save
  std::function<void()> remove_row;  // one line gone, as after a Delete
};

// What a user does to a list of more lines than it shows, with ExpectChildrenAsShown after
// each step: a click on the top line, End, Home, Page Down and Up, Down past the last line
// in view, a wheel notch, a drag of the scroll bar, a resize, and the changes between them.
void ScrollEveryWay(QListView& view, const ListChanges& changes);

}  // namespace qtbind::testing

#endif  // FRELANE_PLATFORM_QT_TESTING_SCREEN_READER_H_

/*
 * Provides a test screen reader. While a ScreenReader lives, ReadEvent is installed as Qt's
 * accessibility update handler and platform accessibility is on. Each event is counted, and its
 * object, children and focus child are queried the way a bridge would query them. Focus and
 * value-change events are also stored in file-level vectors, which the accessors copy out; the
 * destructor uninstalls the handler and clears them, so only one reader may be alive at a time.
 * The remaining helpers drive lists and combo boxes by keys, clicks, the wheel and scroll-bar
 * drags, and ExpectChildrenAsShown compares a list's accessible children with the rows RowsShown
 * finds in the viewport.
 */
#include "platform/qt/testing/screen_reader.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

namespace qtbind::testing {
namespace {

// Shared by every reader. The constructor expects it at zero, so a second reader alive at the same
// time is reported as a failure.
int events_read = 0;
// Re-entry guard: querying an interface can make Qt send another event from inside ReadEvent. Such
// nested events are counted but not read.
bool reading = false;
std::vector<ScreenReader::Heard> focuses;
std::vector<std::string> values;

// Returns null when there is no platform integration, in which case the constructor and destructor
// skip setActive.
QPlatformAccessibility* Platform() {
  QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
  return integration == nullptr ? nullptr : integration->accessibility();
}

// Everything a bridge asks of an object when it hands it to a reader.
void ReadObject(QAccessibleInterface* iface) {
  if (iface == nullptr || !iface->isValid()) return;
  (void)iface->text(QAccessible::Name);
  (void)iface->text(QAccessible::Description);
  (void)iface->state();
  (void)iface->role();
  (void)iface->rect();
  (void)iface->parent();
}

// Counts the event first, so events that are skipped below still show up in EventsRead.
void ReadEvent(QAccessibleEvent* event) {
  ++events_read;
  // The object is going away; a bridge only drops what it knew of it.
  if (event->type() == QAccessible::ObjectDestroyed || reading) return;
  reading = true;
  QAccessibleInterface* iface = event->accessibleInterface();
  if (event->type() == QAccessible::Focus && iface != nullptr && iface->isValid()) {
    const QAccessible::Role role = iface->role();
    // Only the role decides the two flags: ListItem sets list_row and List sets list; any other
    // role leaves both false.
    focuses.push_back({iface->text(QAccessible::Name).toStdString(),
                       role == QAccessible::ListItem, role == QAccessible::List});
  }
  if (event->type() == QAccessible::ValueChanged) {
    values.push_back(
        static_cast<QAccessibleValueChangeEvent*>(event)->value().toString().toStdString());
  }
  // The event's object is read after it is recorded, then each child it reports, then its focus
  // child, matching what a bridge asks for.
  ReadObject(iface);
  if (iface != nullptr && iface->isValid()) {
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i) ReadObject(iface->child(i));
    ReadObject(iface->focusChild());
  }
  // Cleared only on the path that set it; the early return above leaves it as it was.
  reading = false;
}

void CollectFocused(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& found,
                    int depth) {
  // Depth is capped at 32 levels below the window, so objects nested deeper are never searched.
  if (iface == nullptr || !iface->isValid() || depth > 32) return;
  const QAccessible::State state = iface->state();
  // An invisible object cuts off its whole subtree, so a focused child under it is not reported.
  if (state.invisible) return;
  if (state.focused) found.push_back(iface);
  for (int i = 0; i < iface->childCount(); ++i) CollectFocused(iface->child(i), found, depth + 1);
}

// The rows `view` shows, whole or in part, top to bottom.
std::vector<int> RowsShown(QListView& view) {
  std::vector<int> rows;
  const QRect area = view.viewport()->rect();
  // The top row is whichever row lies at the viewport's top-left. If no row is there, the result
  // is empty.
  const QModelIndex top = view.indexAt(QPoint(0, 0));
  if (!top.isValid()) return rows;
  for (int row = top.row(); row < view.model()->rowCount(); ++row) {
    // Stops at the first row that misses the viewport. Example: with 20-pixel rows, a 50-pixel
    // viewport and row 3 at y=0, rows 3, 4 and 5 are kept (row 5 starts at y=40), and row 6 at
    // y=60 ends the loop.
    if (!view.visualRect(view.model()->index(row, 0)).intersects(area)) break;
    rows.push_back(row);
  }
  return rows;
}

QPoint Center(QAccessibleInterface* iface) { return iface->rect().center(); }

// Where the scroll bar's handle is drawn, in the bar's pixels.
QRect HandleOf(QScrollBar& bar) {
  // Fills the style option from the bar's own range, position and steps, so the style returns the
  // handle rectangle as it is drawn.
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                     &bar);
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held,
                    Qt::NoModifier);
  // Sent straight to the widget, without going through the window system.
  QApplication::sendEvent(&widget, &event);
}

void DragScrollBar(QListView& view, int pixels) {
  QScrollBar& bar = *view.verticalScrollBar();
  const QPoint from = HandleOf(bar).center();
  const QPoint to = from + QPoint(0, pixels);
  // Presses on the handle's centre, moves to the midpoint and then to the target, and releases
  // there. A negative `pixels` drags upward.
  SendMouse(bar, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  SendMouse(bar, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
  SendMouse(bar, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  SendMouse(bar, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void TurnWheel(QListView& view, int notches) {
  QWidget& port = *view.viewport();
  const QPoint at = port.rect().center();
  // One notch is 120 in Qt's angle units. Positive notches give a negative delta, which scrolls
  // down.
  QWheelEvent event(QPointF(at), QPointF(port.mapToGlobal(at)), QPoint(),
                    QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // Delivered to the viewport directly, unlike TurnWheelOver, which routes through the window
  // system.
  QApplication::sendEvent(&port, &event);
}

}  // namespace

ScreenReader::ScreenReader() {
  EXPECT_EQ(events_read, 0) << "one screen reader at a time";
  events_read = 0;
  // The handler is installed before accessibility is turned on, so events sent during activation
  // are caught too.
  QAccessible::installUpdateHandler(&ReadEvent);
  if (QPlatformAccessibility* platform = Platform()) platform->setActive(true);
  EXPECT_TRUE(QAccessible::isActive()) << "this Qt platform has no accessibility";
}

ScreenReader::~ScreenReader() {
  // Teardown runs in the reverse order, and the counter and vectors are reset so the next reader
  // starts from zero.
  if (QPlatformAccessibility* platform = Platform()) platform->setActive(false);
  QAccessible::installUpdateHandler(nullptr);
  events_read = 0;
  focuses.clear();
  values.clear();
}

int ScreenReader::EventsRead() const { return events_read; }

ScreenReader::Heard ScreenReader::LastFocus() const {
  // An empty Heard has an empty name and both flags false.
  return focuses.empty() ? Heard{} : focuses.back();
}

std::vector<ScreenReader::Heard> ScreenReader::Focuses() const { return focuses; }

std::vector<std::string> ScreenReader::Values() const { return values; }

void TurnWheelOver(QWidget& widget, int notches) {
  QWidget& top = *widget.window();
  // Window-system wheel events are addressed to the top-level window, so the widget's centre is
  // mapped into that window's coordinates.
  const QPoint at = widget.mapTo(&top, widget.rect().center());
  QWindowSystemInterface::handleWheelEvent(top.windowHandle(), QPointF(at),
                                           QPointF(top.mapToGlobal(at)), QPoint(),
                                           QPoint(0, -120 * notches));
  // Flushing and then processing events delivers the queued wheel event through QApplication's
  // routing to the widget under the pointer.
  QWindowSystemInterface::flushWindowSystemEvents();
  QCoreApplication::processEvents();
}

void ChooseByEnter(QComboBox& box) {
  QAbstractItemView& list = *box.view();
  // The first Return picks and closes the list, waiting up to 2000 ms for it to hide. The second
  // Return goes to the list after it is hidden, and the edit field, if the box has one, then
  // reports returnPressed.
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !list.isVisible(); }, 2000));
  QTest::keyClick(&list, Qt::Key_Return);
  if (QLineEdit* edit = box.lineEdit()) emit edit->returnPressed();
  QCoreApplication::processEvents();
}

void ChooseByClick(QComboBox& box) {
  QAbstractItemView& list = *box.view();
  // Clicks the centre of the current row's rectangle.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualRect(list.currentIndex()).center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !list.isVisible(); }, 2000));
  QCoreApplication::processEvents();
}

std::vector<QAccessibleInterface*> FocusedObjects(QWidget& window) {
  std::vector<QAccessibleInterface*> found;
  CollectFocused(QAccessible::queryAccessibleInterface(&window), found, 0);
  return found;
}

void ExpectChildrenAsShown(QListView& view, const std::string& step) {
  SCOPED_TRACE(step);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  // The child count must equal the number of rows in view. The assert ends this check on a
  // mismatch, which keeps the `shown` indexing below in range.
  const std::vector<int> shown = RowsShown(view);
  const int count = list->childCount();
  ASSERT_EQ(count, static_cast<int>(shown.size()));
  for (int i = 0; i < count; ++i) {
    QAccessibleInterface* child = list->child(i);
    ASSERT_NE(child, nullptr) << "child " << i;
    // Child i stands for the i-th row in view, not for model row i.
    const QModelIndex index = view.model()->index(shown[static_cast<std::size_t>(i)], 0);
    EXPECT_TRUE(child->isValid()) << "row " << index.row();
    EXPECT_EQ(child->role(), QAccessible::ListItem);
    EXPECT_EQ(child->text(QAccessible::Name), index.data().toString()) << "row " << index.row();
    EXPECT_EQ(child->parent(), list);
    EXPECT_EQ(list->indexOfChild(child), i);
    EXPECT_FALSE(child->rect().isEmpty()) << "row " << index.row();
    // A hit test at the child's centre must return that same child.
    EXPECT_EQ(list->childAt(Center(child).x(), Center(child).y()), child) << "row " << index.row();
    const QAccessible::State state = child->state();
    EXPECT_FALSE(state.invalid);
    EXPECT_EQ(bool(state.selected), view.selectionModel()->isSelected(index))
        << "row " << index.row();
    // A row counts as focused only when the view has focus and the row is the current index.
    EXPECT_EQ(bool(state.focused), view.hasFocus() && view.currentIndex() == index)
        << "row " << index.row();
  }
  // Indexes just past either end must return null.
  EXPECT_EQ(list->child(count), nullptr);
  EXPECT_EQ(list->child(-1), nullptr);
}

void ScrollEveryWay(QListView& view, const ListChanges& changes) {
  // Returns -1 when no row lies at the viewport's top.
  auto top_row = [&view] { return view.indexAt(QPoint(0, 0)).row(); };
  auto step = [&view](const char* name, const std::function<void()>& action) {
    action();
    QCoreApplication::processEvents();
    ExpectChildrenAsShown(view, name);
  };
  // A step that must scroll the list, up (-1) or down (1).
  auto scroll = [&](const char* name, int direction, const std::function<void()>& action) {
    // The direction check is strict. Example: with direction 1 and the top row going from 0 to 5,
    // both checks pass; if the top row does not move, both checks fail.
    const int before = top_row();
    step(name, action);
    EXPECT_EQ(top_row() > before, direction > 0) << name << " did not scroll the list";
    EXPECT_EQ(top_row() < before, direction < 0) << name << " did not scroll the list";
  };
  auto key = [&view](Qt::Key k) { return [&view, k] { QTest::keyClick(&view, k); }; };
  auto click_top = [&view] {
    const QRect top = view.visualRect(view.indexAt(QPoint(0, 0)));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, top.center());
    EXPECT_TRUE(QTest::qWaitFor([&view] { return view.hasFocus(); }, 2000));
  };
  auto down_past_view = [&view] {
    const int shown = static_cast<int>(RowsShown(view).size());
    // Presses Down shown+2 times, e.g. 10 presses when 8 rows are shown, which moves the current
    // row beyond the bottom so the view must scroll.
    for (int i = 0; i <= shown + 1; ++i) QTest::keyClick(&view, Qt::Key_Down);
  };
  const QSize size = view.size();

  // Precondition: the list needs more rows than it shows, otherwise the scroll steps cannot move
  // it.
  ASSERT_GT(view.model()->rowCount(), static_cast<int>(RowsShown(view).size()))
      << "the list shows all its lines";
  step("click on the top line", click_top);
  scroll("End", 1, key(Qt::Key_End));
  scroll("Home", -1, key(Qt::Key_Home));
  // Checked only as a step: whether the top row moves is not tested here, only on the second Page
  // Down.
  step("Page Down to the last line in view", key(Qt::Key_PageDown));
  scroll("Page Down a page on", 1, key(Qt::Key_PageDown));
  step("Page Up to the first line in view", key(Qt::Key_PageUp));
  scroll("Page Up a page back", -1, key(Qt::Key_PageUp));
  scroll("Down past the last line in view", 1, down_past_view);
  step("refill", changes.refill);
  // The wheel step and the changes supplied by the caller are checked only against the rows shown,
  // not for which way they scrolled.
  step("wheel", [&view] { TurnWheel(view, 1); });
  step("click on the top line after the refill", click_top);
  scroll("End after the refill", 1, key(Qt::Key_End));
  // Drags up by a third of the view's height, then down by a quarter.
  scroll("scroll bar dragged up", -1, [&view] { DragScrollBar(view, -view.height() / 3); });
  scroll("scroll bar dragged down", 1, [&view] { DragScrollBar(view, view.height() / 4); });
  step("a row deleted", changes.remove_row);
  scroll("wheel back", -1, [&view] { TurnWheel(view, -2); });
  // Halves the height; `size`, captured before the steps, restores it below.
  step("smaller", [&view, size] { view.resize(size.width(), size.height() / 2); });
  step("click on the top line of the smaller view", click_top);
  scroll("Down past the last line in the smaller view", 1, down_past_view);
  step("larger again", [&view, size] { view.resize(size); });
  step("refill at the end", changes.refill);
  step("Home after the refill", key(Qt::Key_Home));
}

}  // namespace qtbind::testing

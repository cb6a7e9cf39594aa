#include "platform/qt/drop_down_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <utility>

#include "platform/forms/form.h"
#include "platform/qt/control_widgets.h"

namespace qtbind {
namespace {

// The keys Qt's open list takes as a choice of its current row.
bool IsChoosingKey(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
      return true;
    case Qt::Key_Down:
      return (key.modifiers() & Qt::AltModifier) != 0;
    default:
      return false;
  }
}

bool IsKeyEvent(const QEvent& event) {
  return event.type() == QEvent::ShortcutOverride || event.type() == QEvent::KeyPress;
}

}  // namespace

DropDownBox::DropDownBox(forms::ComboBox& combo, QWidget* parent)
    : QComboBox(parent), combo_(combo) {
  QObject::connect(this, &QComboBox::activated, this, [this](int row) { Chosen(row); });
}

void DropDownBox::showPopup() {
  const int opened_on = input_.open ? input_.open() : -1;
  QAbstractItemView* list = view();
  if (!watching_list_) {
    // Before Qt's own filters of the list, its rows and its frame.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    list->parentWidget()->installEventFilter(this);
    watching_list_ = true;
  }
  // Qt makes the box's own row current as it opens the list, and a list that takes the
  // focus with no row current makes its first row current; either is told to a reader
  // before the list itself. Set quietly beforehand, the row Qt sets is no change, and a row
  // set (even none) keeps the list from choosing one.
  {
    const QSignalBlocker quiet(list->selectionModel());
    list->setCurrentIndex(model()->index(currentIndex(), modelColumn()));
  }
  QComboBox::showPopup();
  // The row is set once the list is shown and focused, so that a reader hears it after the
  // list.
  list->selectionModel()->clearCurrentIndex();
  const QModelIndex entry =
      opened_on >= 0 ? model()->index(opened_on, modelColumn()) : QModelIndex();
  list->selectionModel()->setCurrentIndex(
      entry, entry.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Clear);
  // With the entries on either side of it in view, where the list is long enough.
  if (entry.isValid()) list->scrollTo(entry, QAbstractItemView::PositionAtCenter);
}

void DropDownBox::hidePopup() {
  // Qt closes the list of every box whose window hides; a box whose list never opened has
  // none, and view() would make one.
  if (!watching_list_) {
    QComboBox::hidePopup();
    return;
  }
  const bool was_open = view()->isVisible();
  const bool choosing = std::exchange(closing_to_choose_, false);
  QComboBox::hidePopup();
  if (was_open && !choosing && input_.close) input_.close();
}

bool DropDownBox::MayChoose(const QEvent& event) const {
  if (!view()->currentIndex().isValid()) return false;
  if (event.type() == QEvent::MouseButtonRelease) return true;
  return event.type() == QEvent::ShortcutOverride &&
         IsChoosingKey(static_cast<const QKeyEvent&>(event));
}

bool DropDownBox::eventFilter(QObject* watched, QEvent* event) {
  QAbstractItemView* list = view();
  if (watched != list && watched != list->viewport() && watched != list->parentWidget()) {
    return QComboBox::eventFilter(watched, event);
  }
  if (IsKeyEvent(*event) && IsChoosingKey(*static_cast<QKeyEvent*>(event))) {
    // A closed list takes no keys: the keystroke that chose has been taken.
    if (!list->isVisible()) {
      event->accept();
      return true;
    }
    // Qt leaves the list open on Enter with no row current.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (event->type() == QEvent::KeyPress && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !list->currentIndex().isValid()) {
      closing_to_choose_ = false;
      hidePopup();
      return true;
    }
  }
  if (IsKeyEvent(*event) || dynamic_cast<QMouseEvent*>(event) != nullptr) {
    closing_to_choose_ = list->isVisible() && MayChoose(*event);
  }
  return QComboBox::eventFilter(watched, event);
}

void DropDownBox::wheelEvent(QWheelEvent* event) {
  // Qt's own step would go from its current row, which an editable box keeps at none.
  event->accept();
  wheel_turn_ -= event->angleDelta().y();
  const int notches = wheel_turn_ / 120;
  wheel_turn_ %= 120;
  if (notches != 0 && input_.wheel) input_.wheel(notches);
}

void DropDownBox::Chosen(int row) {
  closing_to_choose_ = false;
  // The model refuses a choice from a list not open; Qt's change to the box is undone below
  // either way.
  if (input_.choose) input_.choose(row);
  // Qt put the row's text in the box as it closed the list; what the model holds stands,
  // whether it took the pick or not.
  if (combo_.GetForm().IsLoaded()) SyncControlWidget(combo_, *this);
}

}  // namespace qtbind

#include "platform/qt/drop_down_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "platform/forms/form.h"
#include "platform/qt/control_widgets.h"

namespace qtbind {

DropDownBox::DropDownBox(forms::ComboBox& combo, QWidget* parent)
    : QComboBox(parent), combo_(combo) {
  QObject::connect(this, &QComboBox::activated, this, [this](int row) { Chosen(row); });
}

void DropDownBox::showPopup() {
  const int opened_on = input_.open ? input_.open() : -1;
  QAbstractItemView* list = view();
  if (!watching_list_) {
    // Before the list's own filter, which leaves the list open on Enter with no row current.
    list->installEventFilter(this);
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

bool DropDownBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !view()->currentIndex().isValid()) {
      hidePopup();
      return true;
    }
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
  if (input_.choose) input_.choose(row);
  // Qt put the row's text in the box as it closed the list; what the model holds stands,
  // whether it took the pick or not.
  if (combo_.GetForm().IsLoaded()) SyncControlWidget(combo_, *this);
}

}  // namespace qtbind

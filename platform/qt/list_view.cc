#include "platform/qt/list_view.h"

#include <QAccessible>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/qt/accessible_list_view.h"

namespace qtbind {
namespace {

// A screen reader hears of the rows in view, numbered from the first of them (see
// accessible_list_view.h); QListView's own announcements number them from the first row.
void Announce(ListView& view, QAccessible::Event type, int row) {
  if (!QAccessible::isActive() || row < 0 || !view.isVisible()) return;
  const auto [first, count] = view.RowsInView();
  if (row < first || row >= first + count) return;
  QAccessibleEvent event(&view, type);
  event.setChild(row - first);
  QAccessible::updateAccessibility(&event);
}

// Draws a row as QListView does, except that the focus frame goes only on a picked row: the
// row a list stands on when it takes the focus with nothing picked is there for a screen
// reader, and shows nothing.
class PickedRowFocusDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected)) option->state &= ~QStyle::State_HasFocus;
  }
};

}  // namespace

ListItemsModel::ListItemsModel(forms::ListControl& list, QObject* parent)
    : QAbstractListModel(parent),
      list_(list),
      revision_(list.ItemsRevision()),
      rows_(static_cast<int>(list.Items().size())) {}

int ListItemsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QVariant ListItemsModel::data(const QModelIndex& index, int role) const {
  const auto& items = list_.Items();
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_ ||
      static_cast<std::size_t>(index.row()) >= items.size()) {
    return QVariant();
  }
  return QString::fromStdString(items[static_cast<std::size_t>(index.row())]);
}

bool ListItemsModel::Refresh() {
  if (list_.ItemsRevision() == revision_) return false;
  beginResetModel();
  revision_ = list_.ItemsRevision();
  rows_ = static_cast<int>(list_.Items().size());
  endResetModel();
  return true;
}

ListView::ListView(forms::ListControl& list, QWidget* parent)
    : QListView(parent), list_(list), model_(new ListItemsModel(list, this)) {
  // One line of one font each: the view measures one item, not every item.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setModel(model_);
  setItemDelegate(new PickedRowFocusDelegate(this));
  UseAccessibleListView(*this);
}

void ListView::Sync() {
  const bool refilled = model_->Refresh();
  // Rows added or taken leave a reader where it was: the row the list stands on is told once
  // as the list takes the focus, not again with each row a program adds while it has it.
  quiet_ = refilled;
  ShowListIndex();
  quiet_ = false;
  if (!refilled) return;
  RowsInViewMayHaveChanged(true);
  // The list took the focus empty: its first rows make the row it stands on.
  if (row_to_tell_) TellStandingRowSoon();
}

void ListView::ShowListIndex() {
  const int row = list_.CurrentIndex();
  // Input never reaches the view, so its selection changes only here.
  if (row >= 0) {
    const QModelIndex picked = model_->index(row);
    if (currentIndex() != picked) {
      setCurrentIndex(picked);  // told as a focus move by currentChanged
    } else if (!selectionModel()->isSelected(picked)) {
      // The row the list stood on, picked: the current row stays, so Qt tells a reader of
      // the selection only; a pick of any other row is heard as a focus move, and so is this.
      setCurrentIndex(picked);
      TellRow(row);
    }
    return;
  }
  // Nothing picked: with the focus the list stands on its first row in view, so a screen
  // reader hears a row and the list does not scroll; without it, on none. Neither is
  // selected.
  const QModelIndex standing = hasFocus() ? indexAt(QPoint(0, 0)) : QModelIndex();
  if (currentIndex() != standing || selectionModel()->hasSelection()) {
    selectionModel()->setCurrentIndex(standing, QItemSelectionModel::Clear);
  }
}

std::pair<int, int> ListView::RowsInView() const {
  const int rows = model_->rowCount();
  if (rows == 0) return {0, 0};
  const QModelIndex top = indexAt(QPoint(0, 0));
  if (!top.isValid()) return {0, 0};
  const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
  const int last = bottom.isValid() ? bottom.row() : rows - 1;
  return {top.row(), last - top.row() + 1};
}

forms::ListRows ListView::WholeRowsInView() const {
  const auto [first, count] = RowsInView();
  const int bottom = viewport()->rect().bottom();
  int whole = 0;
  while (whole < count && visualRect(model_->index(first + whole)).bottom() <= bottom) ++whole;
  return {first, std::max(1, whole)};
}

void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);  // brings the row into view
  TellRow(current.row());
}

void ListView::TellRow(int row) {
  if (quiet_ || !hasFocus() || row < 0) return;
  row_to_tell_ = false;
  Announce(*this, QAccessible::Focus, row);
}

void ListView::TellStandingRowSoon() {
  if (tell_queued_) return;
  tell_queued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        tell_queued_ = false;
        if (row_to_tell_) TellRow(currentIndex().row());
      },
      Qt::QueuedConnection);
}

void ListView::selectionChanged(const QItemSelection& selected,
                                const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  if (!selected.isEmpty()) Announce(*this, QAccessible::Selection, selected.indexes()[0].row());
}

void ListView::focusInEvent(QFocusEvent* event) {
  // Taking the focus, QAbstractItemView makes the first row current when none is, and
  // scrolls to it; the row the list stands on is chosen here instead.
  if (!currentIndex().isValid()) setCurrentIndex(QModelIndex());
  quiet_ = true;
  QListView::focusInEvent(event);
  ShowListIndex();
  quiet_ = false;
  // Qt tells a screen reader that the list has the focus once this event is handled; the
  // row the list stands on is told after it, so that the reader ends on the row.
  row_to_tell_ = true;
  TellStandingRowSoon();
}

void ListView::focusOutEvent(QFocusEvent* event) {
  row_to_tell_ = false;
  QListView::focusOutEvent(event);
  ShowListIndex();
}

void ListView::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  if (dy == 0) return;
  RowsInViewMayHaveChanged(false);
  // With nothing picked, a focused list scrolled by its wheel or bar stands on its new first
  // row in view, where the keys go from.
  if (list_.CurrentIndex() < 0 && hasFocus()) ShowListIndex();
}

void ListView::updateGeometries() {
  QListView::updateGeometries();
  RowsInViewMayHaveChanged(false);
}

void ListView::RowsInViewMayHaveChanged(bool refilled) {
  const std::pair<int, int> rows = RowsInView();
  if (!refilled && rows == rows_told_) return;
  rows_told_ = rows;
  AccessibleRowsMoved(*this);
}

}  // namespace qtbind

/*
 * Gives screen readers an account of the host's ListView as a list whose children are only the
 * rows now in view, each one a small row interface that reads the model and view live. Row
 * interfaces are made on demand in child(), registered with Qt and kept by model row, so asking
 * again for a row returns the same object. They are deleted when the store reaches four times the
 * visible count, when AccessibleRowsMoved runs, or when the list's interface is destroyed. Child
 * index i stands for model row first + i, where first is the top row in view.
 */
#include "platform/qt/accessible_list_view.h"

#include <map>

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "platform/qt/accessible_factory.h"
#include "platform/qt/list_view.h"

namespace qtbind {
namespace {

constexpr char kClassName[] = "QListView";
constexpr char kMarker[] = "frelaneAccessibleList";

// One row of the list, read from the view as it stands.
class AccessibleListRow : public QAccessibleInterface {
 public:
  AccessibleListRow(ListView* view, int row) : view_(view), row_(row) {}

  // The QPointer goes null once the view is destroyed, so a row a reader still holds reports
  // invalid instead of touching a dead view; a row past the model's end after removals is invalid
  // too.
  bool isValid() const override { return view_ && row_ < view_->model()->rowCount(); }
  // A row has no QObject of its own; Qt reaches it only through its registered id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return view_ ? view_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return QString();
    return Index().data().toString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return QRect();
    // Clipping to the viewport makes a half-scrolled row report just its visible part, in global
    // screen coordinates.
    const QRect shown = view_->visualRect(Index()).intersected(view_->viewport()->rect());
    return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const QModelIndex index = Index();
    state.selectable = true;
    state.focusable = true;
    state.selected = view_->selectionModel()->isSelected(index);
    state.focused = view_->hasFocus() && view_->currentIndex() == index;
    state.disabled = !view_->isEnabled();
    if (!view_->viewport()->rect().intersects(view_->visualRect(index))) {
      state.invisible = true;
      state.offscreen = true;
    }
    return state;
  }

 private:
  QModelIndex Index() const { return view_->model()->index(row_, 0); }

  QPointer<ListView> view_;
  int row_;
};

class AccessibleListView : public QAccessibleWidget {
 public:
  explicit AccessibleListView(ListView* view) : QAccessibleWidget(view, QAccessible::List) {}
  ~AccessibleListView() override {
    for (const auto& [row, id] : rows_) QAccessible::deleteAccessibleInterface(id);
  }

  // RowsHeard gives the first row in view and how many are in view; the count is the children.
  int childCount() const override { return RowsHeard().second; }

  QAccessibleInterface* child(int index) const override {
    const auto [first, count] = RowsHeard();
    if (index < 0 || index >= count) return nullptr;
    // With rows 40 to 49 in view, child 2 is model row 42.
    const int row = first + index;
    const auto it = rows_.find(row);
    if (it != rows_.end()) return QAccessible::accessibleInterface(it->second);
    // Rows asked for before the list scrolled, unless a screen reader said so already.
    if (rows_.size() >= static_cast<std::size_t>(4 * count)) ForgetRowsOutOfView();
    // With ten rows in view, storing the fortieth sets off the pruning above before this row is
    // made; count is above zero here, so the bound never is.
    auto* made = new AccessibleListRow(&View(), row);
    rows_[row] = QAccessible::registerAccessibleInterface(made);
    return made;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto [first, count] = RowsHeard();
    for (int i = 0; i < count; ++i) {
      const auto it = rows_.find(first + i);
      // Only rows in view are searched, so a stored row that has scrolled out answers -1.
      if (it != rows_.end() && QAccessible::accessibleInterface(it->second) == child) return i;
    }
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const ListView& view = View();
    const QModelIndex index = view.indexAt(view.viewport()->mapFromGlobal(QPoint(x, y)));
    // A point over model row 45 while row 40 is first gives child 5; a row outside the view range
    // gives nullptr from child().
    return index.isValid() ? child(index.row() - RowsHeard().first) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    const ListView& view = View();
    if (!view.hasFocus() || !view.currentIndex().isValid()) return nullptr;
    // A current row scrolled out of view yields nullptr.
    return child(view.currentIndex().row() - RowsHeard().first);
  }

  // Drops the rows no longer in view; a reader holding one finds it gone.
  void ForgetRowsOutOfView() const {
    const auto [first, count] = RowsHeard();
    for (auto it = rows_.begin(); it != rows_.end();) {
      if (it->first >= first && it->first < first + count) {
        ++it;
        continue;
      }
      // Erasing returns the next entry, so the walk goes on without skipping any.
      QAccessible::deleteAccessibleInterface(it->second);
      it = rows_.erase(it);
    }
  }

 private:
  ListView& View() const { return *static_cast<ListView*>(widget()); }
  // A hidden list (one that only holds values for the code) has no rows to offer.
  std::pair<int, int> RowsHeard() const {
    return View().isVisible() ? View().RowsInView() : std::pair<int, int>{0, 0};
  }

  // Mutable because Qt's const child() fills it in.
  mutable std::map<int, QAccessible::Id> rows_;
};

}  // namespace

void UseAccessibleListView(ListView& view) {
  UseAccessible<AccessibleListView, ListView, kClassName, kMarker>(view);
}

void AccessibleRowsMoved(ListView& view) {
  if (!QAccessible::isActive()) return;
  // The interface Qt returns is ours only for a view marked through UseAccessibleListView; any
  // other gives nullptr here.
  auto* list = dynamic_cast<AccessibleListView*>(QAccessible::queryAccessibleInterface(&view));
  if (list == nullptr) return;
  // Stale rows go first, so readers asking again after the reset get rows that match the new view.
  list->ForgetRowsOutOfView();
  QAccessibleTableModelChangeEvent event(&view, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&event);
}

}  // namespace qtbind

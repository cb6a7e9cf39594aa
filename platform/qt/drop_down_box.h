// The host's combo boxes. Qt opens a combo's list on the row it last picked itself, which
// for a box whose text was typed or set by the program is some other entry (the first, once
// the list was filled); Enter there would replace the text. This box opens its list on the
// entry the model says its text stands for, highlighted and heard after the list itself,
// or on no entry; and Enter on the row it opened on closes the list as it found it.
#ifndef FRELANE_PLATFORM_QT_DROP_DOWN_BOX_H_
#define FRELANE_PLATFORM_QT_DROP_DOWN_BOX_H_

#include <functional>

#include <QComboBox>

#include "platform/forms/list_controls.h"

namespace qtbind {

class DropDownBox : public QComboBox {
 public:
  DropDownBox(forms::ComboBox& combo, QWidget* parent);

  // Where a pick from the open list goes: the model, which alone changes the box.
  void OnPick(std::function<void(int row)> pick) { pick_ = std::move(pick); }

  void showPopup() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A row of the open list chosen (Enter, a click).
  void Chosen(int row);

  forms::ComboBox& combo_;
  std::function<void(int row)> pick_;
  int opened_on_ = -1;
  bool watching_list_ = false;
};

}  // namespace qtbind

#endif  // FRELANE_PLATFORM_QT_DROP_DOWN_BOX_H_

// The host's combo boxes. Qt opens a combo's list on the row it last picked itself, which
// for a box whose text was typed or set by the program is some other entry (the first, once
// the list was filled), and its wheel steps from that row. This box asks the model instead:
// its list opens on the entry the model says its text stands for, highlighted and heard
// after the list itself, or on no entry; a row chosen there, the one it opened on included,
// and each notch of the wheel go to the model, which alone changes the box.
//
// Qt reports a row chosen in the list (a click, Enter, F4) as it closes the list, and takes
// Enter or F4 as a choice each time the key reaches the list, open or not: a keystroke
// delivered to the list again after it closed (the key's shortcut check repeated, a key
// handed back late by an input method or a screen reader's key watch) would choose again.
// A closed list here takes no keys, and the model takes one choice an opening.
#ifndef FRELANE_PLATFORM_QT_DROP_DOWN_BOX_H_
#define FRELANE_PLATFORM_QT_DROP_DOWN_BOX_H_

#include <functional>
#include <utility>

#include <QComboBox>

#include "platform/forms/list_controls.h"

namespace qtbind {

class DropDownBox : public QComboBox {
 public:
  // The model's entry points for this box, as the host connects them.
  struct ModelInput {
    std::function<int()> open;               // the row the list opens on; -1: none
    std::function<void(int row)> choose;     // a row of the open list chosen
    std::function<void()> close;             // the list closed without a choice
    std::function<void(int notches)> wheel;  // notches towards the user; negative: away
  };

  DropDownBox(forms::ComboBox& combo, QWidget* parent);

  void SetModelInput(ModelInput input) { input_ = std::move(input); }

  void showPopup() override;
  void hidePopup() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // A row of the open list chosen (Enter, a click).
  void Chosen(int row);
  // Whether Qt may take `event`, delivered to the open list, as a choice it reports after
  // closing the list.
  bool MayChoose(const QEvent& event) const;

  forms::ComboBox& combo_;
  ModelInput input_;
  // The wheel's turn not yet a whole notch, in Qt's eighths of a degree (120 a notch).
  int wheel_turn_ = 0;
  bool watching_list_ = false;
  // The event the open list is taking may close it with a choice: the close is not one
  // without a choice.
  bool closing_to_choose_ = false;
};

}  // namespace qtbind

#endif  // FRELANE_PLATFORM_QT_DROP_DOWN_BOX_H_

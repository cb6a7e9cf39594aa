// The bill-of-lading editor in its real Qt window (offscreen): a bill typed key by key and
// saved from the menu, and pictures of the three pages on a sample bill.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <filesystem>
#include <string>

#include "frelane/bol/frm_bol.h"
#include "frelane/bol/tests/bol_qt_test_support.h"
#include "frelane/bol/frm_bol_defaults.h"
#include "frelane/bol/frm_bol_open.h"
#include "frelane/bol/mod_bol.h"
#include "frelane/core/main_module.h"
#include "platform/forms/application.h"
#include "platform/os/atomic_file.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/testing/screen_reader.h"
#include "testkit/read_file.h"
#include "testkit/temp_dir.h"

namespace frelane {
namespace {


// Starts from the sample installation's settings, where the default shipper is already filled.
TEST_F(BolQtTest, ABillTypedKeyByKeyIsSavedFromTheMenu) {
  // The sample's default shipper is in place; the rest is typed.
  EXPECT_EQ(Widget<QComboBox>(editor_.cboShipperName)->currentText(),
            QStringLiteral("Maple Row Millworks"));
  // The number box has the focus once the window is active; the wait covers asynchronous
  // activation.
  QLineEdit* number = Widget<QLineEdit>(editor_.txtBOL);
  ASSERT_TRUE(QTest::qWaitFor([&] { return number->hasFocus(); }, 2000));
  QTest::keyClicks(number, "QT-0001");
  // Enter moves on like Tab, so the date box is next.
  QTest::keyClick(number, Qt::Key_Return);  // Enter moves on as Tab
  QLineEdit* date = Widget<QLineEdit>(editor_.txtShipmentDate);
  ASSERT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }, 2000));
  QTest::keyClicks(date, "12/09/2026");
  QTest::keyClick(date, Qt::Key_Tab);
  // After Tab from the date, the pro number box has the focus.
  QTest::keyClicks(Widget(editor_.txtCarriersProNumber), "PRO-77");

  QWidget* consignee = Widget(editor_.cboConsigneeName);
  // A click focuses the consignee box; the name typed is not in the book, so it fills no block.
  QTest::mouseClick(consignee, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor_.cboConsigneeName.HasFocus(); }, 2000));
  QTest::keyClicks(consignee, "Harbor View Supply");
  QTest::keyClick(consignee, Qt::Key_Tab);
  QTest::keyClicks(Widget(editor_.txtConsigneeAddress), "2200 Wharf St");
  QTest::keyClick(Widget(editor_.txtConsigneeAddress), Qt::Key_Tab);
  QTest::keyClicks(Widget(editor_.txtConsigneeCity), "Port Ellis");
  QTest::keyClick(Widget(editor_.txtConsigneeCity), Qt::Key_Tab);
  // The state is typed in lower case and stored upper case, as checked below.
  QTest::keyClicks(Widget(editor_.txtConsigneeState), "mi");  // raised as typed
  QTest::keyClick(Widget(editor_.txtConsigneeState), Qt::Key_Tab);
  QTest::keyClicks(Widget(editor_.txtConsigneeZipCode), "49503");
  QTest::mouseClick(Widget(editor_.optFreightChargesPaidBy(1)), Qt::LeftButton);
  // The payer choices are announced as option buttons of their group.
  for (int i = 0; i <= 2; ++i) {
    // Each of the three payer options reports the RadioButton role, only option 1 is checked, and
    // each option's parent is named after the group caption.
    QAccessibleInterface* payer =
        QAccessible::queryAccessibleInterface(Widget(editor_.optFreightChargesPaidBy(i)));
    EXPECT_EQ(payer->role(), QAccessible::RadioButton) << i;
    EXPECT_EQ(payer->state().checked, i == 1) << i;
    EXPECT_EQ(payer->parent()->text(QAccessible::Name).toStdString(),
              "Freight Charges to be Paid by:");
  }
  EXPECT_EQ(editor_.txtConsigneeState.Text(), "MI");

  // MenuAction matches the menu title and entry text, mnemonic ampersand included.
  QAction* save = MenuAction(QStringLiteral("&Save"), QStringLiteral("&BOL"));
  ASSERT_NE(save, nullptr);
  save->trigger();
  // The save runs through the event loop, so the test waits for the changed flag to clear.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !editor_.BOLChanged(); }, 2000));
  // The file is named after the bill number and is 7504 bytes; the checks read fields at fixed
  // offsets, state and zip together with their padding, and byte 489 holds 1 after option 1 was
  // clicked.
  std::string bytes = testkit::ReadFile(dir_.File("BOLData/QT-0001.BOL"));
  ASSERT_EQ(bytes.size(), 7504u);
  EXPECT_EQ(bytes.substr(0, 7), "QT-0001");
  EXPECT_EQ(bytes.substr(25, 10), "12/09/2026");
  EXPECT_EQ(bytes.substr(85, 19), "Maple Row Millworks");
  EXPECT_EQ(bytes.substr(253, 18), "Harbor View Supply");
  EXPECT_EQ(bytes.substr(363, 8), "MI49503 ");
  EXPECT_EQ(bytes[489], 1);
}

// The desktop's editing keys in the editor, typed as a user types them.
TEST_F(BolQtTest, EditingKeysWorkInTheBoxesThroughTheirFilters) {
  QLineEdit* number = Widget<QLineEdit>(editor_.txtBOL);
  ASSERT_TRUE(QTest::qWaitFor([&] { return number->hasFocus(); }, 2000));
  QTest::keyClicks(number, "QT-0001");
  // Ctrl+A selects all, so the next keys replace the text.
  QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(number, "QT-0002");
  EXPECT_EQ(editor_.txtBOL.Text(), "QT-0002");
  QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
  // Cut empties the box and puts the text on the clipboard; Ctrl+Z then brings it back.
  QTest::keyClick(number, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(number->text(), QString());
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("QT-0002"));
  QTest::keyClick(number, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(editor_.txtBOL.Text(), "QT-0002");

  // The shipper's name: 25 letters at most, so a longer paste is refused, not cut.
  QLineEdit* typed_into = Widget<QComboBox>(editor_.cboShipperName)->lineEdit();
  QTest::mouseClick(typed_into, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor_.cboShipperName.HasFocus(); }, 2000));
  QTest::keyClick(typed_into, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(typed_into, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Maple Row Millworks"));
  // 30 characters are more than the 25 the name takes, so the paste is refused whole and the name
  // stays unchanged.
  QApplication::clipboard()->setText(QString(30, QChar('p')));
  QTest::keyClick(typed_into, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editor_.cboShipperName.Text(), "Maple Row Millworks");
  // A letter with no single-byte code, as a keyboard layout that has it types it.
  QTest::sendKeyEvent(QTest::Click, typed_into, Qt::Key(0x141), QStringLiteral(u"\u0141"),
                      Qt::NoModifier);
  QTest::keyClicks(typed_into, "ake Mill");
  EXPECT_EQ(editor_.cboShipperName.Text(), "ake Mill");
  EXPECT_EQ(modBOL::CurrentBOL().View().Utf8Text(bol::bill::kShipperName).substr(0, 8), "ake Mill");
}

TEST_F(BolQtTest, ABadDateIsReportedOnceAndKeepsTheFocus) {
  QStringList shown;
  // Every 20 ms the timer finds any modal message box, records its text and clicks its default
  // button, so the test never blocks in the box's modal loop.
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown.push_back(box->text());
    box->defaultButton() ? box->defaultButton()->click() : box->accept();
  });
  answer.start();
  QLineEdit* number = Widget<QLineEdit>(editor_.txtBOL);
  QLineEdit* date = Widget<QLineEdit>(editor_.txtShipmentDate);
  ASSERT_TRUE(QTest::qWaitFor([&] { return number->hasFocus(); }, 2000));
  // Tab into the date selects its text, so the keys below replace it.
  QTest::keyClick(number, Qt::Key_Tab);  // entering the date selects its text
  ASSERT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }, 2000));
  QTest::keyClicks(date, "13/01/2026");
  EXPECT_EQ(editor_.txtShipmentDate.Text(), "13/01/2026");
  // Leaving the date box by Tab runs its check.
  QTest::keyClick(date, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 3000));
  // The extra 200 ms gives a second report time to appear, so a count of exactly 1 means
  // something.
  QTest::qWait(200);
  EXPECT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Invalid Date.")));
  // After the report the focus goes back to the date box.
  EXPECT_TRUE(QTest::qWaitFor([&] { return window_->focusWidget() == date; }, 2000));
  EXPECT_TRUE(editor_.txtShipmentDate.HasFocus());
}

// Two programs on one bill: the save of the one that opened it first asks before it
// replaces what the other saved meanwhile.
TEST_F(BolQtTest, ABillSavedElsewhereMeanwhileIsReplacedOnlyWhenTheUserSaysSo) {
  // Loads the sample bill and shows it, so this program holds the copy it opened.
  ASSERT_TRUE(editor_.ReadBOLFile("MRM-0101.BOL"));
  editor_.ShowBOL();
  const std::string path = dir_.File("BOLData/MRM-0101.BOL");
  std::string theirs = testkit::ReadFile(path);
  // Stands in for another program: 8 bytes at offset 35, the pro number field checked at the end,
  // are changed and written atomically to the same file.
  theirs.replace(35, 8, "THEIRS-9");
  std::string error;
  ASSERT_TRUE(os::WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(theirs.data()), theirs.size()),
      &error)) << error;

  // Into the pro number by Tab from the date, which selects its text; then typed over.
  QLineEdit* date = Widget<QLineEdit>(editor_.txtShipmentDate);
  QLineEdit* pro = Widget<QLineEdit>(editor_.txtCarriersProNumber);
  // Clicks into the date, then presses Tab into the pro number, which selects its text, so the
  // typed text replaces it.
  QTest::mouseClick(date, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }, 2000));
  QTest::keyClick(date, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pro->hasFocus(); }, 2000));
  QTest::keyClicks(pro, "MINE-1");
  EXPECT_EQ(editor_.txtCarriersProNumber.Text(), "MINE-1");

  QStringList shown;
  // The answer the timer clicks; the first save is answered No.
  QMessageBox::StandardButton reply = QMessageBox::No;
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown.push_back(box->text());
    box->button(reply)->click();
  });
  answer.start();
  QAction* save = MenuAction(QStringLiteral("&Save"), QStringLiteral("&BOL"));
  ASSERT_NE(save, nullptr);
  // After No, the bill stays changed and the file still holds the other program's bytes.
  save->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 1; }, 3000));
  EXPECT_TRUE(shown[0].contains(QStringLiteral("saved by another window or program")));
  EXPECT_TRUE(editor_.BOLChanged());
  EXPECT_EQ(testkit::ReadFile(path), theirs);

  // Yes lets the second save replace the file; that makes two prompts in all, and the pro number
  // on disk is now MINE-1.
  reply = QMessageBox::Yes;
  save->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !editor_.BOLChanged(); }, 3000));
  EXPECT_EQ(shown.size(), 2);
  EXPECT_EQ(testkit::ReadFile(path).substr(35, 6), "MINE-1");
}

TEST_F(BolQtTest, PicturesOfTheThreePagesOfASampleBill) {
  ASSERT_TRUE(editor_.ReadBOLFile("MRM-0101.BOL"));
  editor_.ShowBOL();
  // Snap saves a grab of the window to the screenshot folder; ExpectNoCaptionCutOff checks that
  // each visible caption fits its widget.
  Snap("bol_page1.png");
  ExpectNoCaptionCutOff();
  // Next steps from the first page to the second header page, then to the item list; the sample
  // bill has two items.
  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  ASSERT_TRUE(editor_.fraHeader2.Visible());
  Snap("bol_page2.png");
  ExpectNoCaptionCutOff();
  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  ASSERT_TRUE(editor_.fraDetail.Visible());
  EXPECT_EQ(editor_.lstDetails.ListCount(), 2);
  Snap("bol_page3.png");
  ExpectNoCaptionCutOff();
  // Opens the first item for its picture; Ignore then closes it unchanged, so TearDown's close
  // asks nothing.
  editor_.lstDetails.SetListIndex(0);
  QTest::mouseClick(Widget(editor_.btnEdit), Qt::LeftButton);
  ASSERT_TRUE(editor_.fraDetailDetail.Visible());
  Snap("bol_item.png");
  ExpectNoCaptionCutOff();
  QTest::mouseClick(Widget(editor_.btnIgnore), Qt::LeftButton);
}

TEST_F(BolQtTest, TheFocusComesBackToAShownControlWhenTheItemEditorOrADialogCloses) {
  // Waits up to 2 s for the application focus to be on the widget while it is visible.
  auto focus_on = [](QWidget* widget) {
    return QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == widget && widget->isVisible(); }, 2000);
  };
  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  auto* list = Widget<QListView>(editor_.lstDetails);
  ASSERT_TRUE(focus_on(list));

  // A modal dialog cancelled: the control that had the focus has it again.
  QTimer::singleShot(0, [this] {
    QTest::mouseClick(Widget(app_.Get<frmBOLOpen>().btnCancel), Qt::LeftButton);
  });
  MenuAction(QStringLiteral("&File"), QStringLiteral("&Open BOL"))->trigger();
  // The editor window is active again, and the list has its focus back.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
  EXPECT_TRUE(focus_on(list));

  QTest::mouseClick(Widget(editor_.btnAdd), Qt::LeftButton);
  ASSERT_TRUE(editor_.fraDetailDetail.Visible());
  // The item's boxes are announced by their captions and the headings over them.
  auto name = [&](forms::Control& c) {
    return QAccessible::queryAccessibleInterface(Widget(c))->text(QAccessible::Name).toStdString();
  };
  EXPECT_EQ(name(editor_.txtHandlingUnits), "Handling Units No.");
  EXPECT_EQ(name(editor_.cboPackagesType), "Packages Type");
  EXPECT_EQ(name(editor_.txtWeight), "Weight Subject to Correction");
  EXPECT_EQ(name(editor_.txtCube), "Cube (Optional)");
  QWidget* description = Widget(editor_.txtDescription);
  // Types a description and saves; the focus returns to Add, which opened the editor.
  QTest::mouseClick(description, Qt::LeftButton);
  QTest::keyClicks(description, "Crates");
  QTest::mouseClick(Widget(editor_.btnSave), Qt::LeftButton);
  ASSERT_EQ(editor_.lstDetails.ListCount(), 1);
  EXPECT_TRUE(focus_on(Widget(editor_.btnAdd)));

  // A row picked with the mouse and opened with Enter: Ignore goes back to the list.
  const QRect row = list->visualRect(list->model()->index(0, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  ASSERT_TRUE(focus_on(list));
  // Return opens the picked row; Ignore hands the focus back to the list, and a second Return
  // shows that keys reach it again.
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(editor_.fraDetailDetail.Visible());
  QTest::mouseClick(Widget(editor_.btnIgnore), Qt::LeftButton);
  EXPECT_TRUE(focus_on(list));
  QTest::keyClick(list, Qt::Key_Return);  // the keyboard reaches the list again
  EXPECT_TRUE(editor_.fraDetailDetail.Visible());
  QTest::mouseClick(Widget(editor_.btnIgnore), Qt::LeftButton);
}

// An item filled by "Select a Product": its type boxes show codes, and each opens its list on
// the entry of its code; Enter there keeps the code.
TEST_F(BolQtTest, ATypeBoxFilledByAProductOpensOnItsCode) {
  // Two Next clicks reach the item list, and Add opens the item editor.
  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  QTest::mouseClick(Widget(editor_.btnAdd), Qt::LeftButton);
  ASSERT_TRUE(editor_.fraDetailDetail.Visible());
  // Clicks the box and waits for its focus; F4 opens the popup only if the click left it closed;
  // returns the popup's view.
  auto open = [&](forms::ComboBox& combo) {
    auto* widget = Widget<QComboBox>(combo);
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return combo.HasFocus(); }, 2000)) << combo.Name();
    if (!widget->view()->isVisible()) QTest::keyClick(widget, Qt::Key_F4);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget->view()->window())) << combo.Name();
    return widget->view();
  };
  QAbstractItemView* products = open(editor_.cboProduct);
  // Down and Return pick a product; the box's index matches the popup's current row.
  QTest::keyClick(products, Qt::Key_Down);
  QTest::keyClick(products, Qt::Key_Return);
  ASSERT_EQ(editor_.cboProduct.ListIndex(), products->currentIndex().row());
  // For each type box, the pick left a two-letter code; the opened list's current entry starts
  // with that code and is selected, and Return closes the list and keeps the code in both the form
  // and the widget.
  for (forms::ComboBox* type : {&editor_.cboHandlingUnitsType, &editor_.cboPackagesType}) {
    const std::string code = type->Text();
    ASSERT_EQ(code.size(), 2u) << type->Name();
    QAbstractItemView* list = open(*type);
    EXPECT_EQ(list->currentIndex().data().toString().left(2).toStdString(), code);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(type->Text(), code);
    EXPECT_EQ(Widget<QComboBox>(*type)->currentText().toStdString(), code);
  }
}

// An entry of a drop-down chosen again, the one its list opens on, runs the box's pick
// again, by a click as by Enter: a party's edited block is filled anew, a product's weight
// is recomputed for the packages typed since. The wheel steps a type box only with the
// focus, and from its own code.
TEST_F(BolQtTest, AnEntryChosenAgainRunsItsPickAndTheWheelStepsFromTheCode) {
  // OpenList focuses the box and opens it with F4; only the view is needed here.
  auto open = [&](forms::ComboBox& combo) { return OpenList(combo)->view(); };
  // Clicks the centre of the current row, the one the list opened on, and waits for the popup to
  // close.
  auto click_current = [](QAbstractItemView* list) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->currentIndex()).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 2000));
  };
  // Focuses the box and selects all, so the typed text replaces what was there.
  auto type_into = [&](forms::TextBox& box, const char* text) {
    box.SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Widget(box)->hasFocus(); }, 2000));
    QTest::keyClick(Widget(box), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Widget(box), text);
  };

  // Picks a consignee and keeps its address, types over that address, then reopens the list: it
  // opens on the same entry, and clicking that entry runs the pick again, which restores the
  // address.
  QAbstractItemView* names = open(editor_.cboConsigneeName);
  QTest::keyClick(names, Qt::Key_Down);
  QTest::keyClick(names, Qt::Key_Return);
  const std::string address = editor_.txtConsigneeAddress.Text();
  ASSERT_FALSE(address.empty());
  type_into(editor_.txtConsigneeAddress, "1 Elsewhere Rd");
  names = open(editor_.cboConsigneeName);
  ASSERT_EQ(names->currentIndex().row(), editor_.cboConsigneeName.ListIndex());
  click_current(names);
  EXPECT_EQ(editor_.txtConsigneeAddress.Text(), address);

  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  QTest::mouseClick(Widget(editor_.btnAdd), Qt::LeftButton);
  ASSERT_TRUE(editor_.fraDetailDetail.Visible());
  // A product pick sets 1 package, so the weight shown is the weight of one package.
  QAbstractItemView* products = open(editor_.cboProduct);
  QTest::keyClick(products, Qt::Key_Down);
  QTest::keyClick(products, Qt::Key_Return);
  ASSERT_EQ(editor_.txtNumberOfPackages.Text(), "1");
  const int per_package = std::stoi(editor_.txtWeight.Text());
  ASSERT_GT(per_package, 0);
  // With 2 handling units and 6 packages typed, clicking the same product again gives 6 times the
  // per-package weight.
  type_into(editor_.txtHandlingUnits, "2");
  type_into(editor_.txtNumberOfPackages, "6");
  products = open(editor_.cboProduct);
  ASSERT_EQ(products->currentIndex().row(), editor_.cboProduct.ListIndex());
  click_current(products);
  EXPECT_EQ(editor_.txtWeight.Text(), std::to_string(6 * per_package));
  type_into(editor_.txtNumberOfPackages, "3");
  products = open(editor_.cboProduct);
  // Return on the entry the list opened on also reruns the pick: 3 packages give 3 times the
  // weight, and the typed handling units stay at 2.
  QTest::keyClick(products, Qt::Key_Return);
  EXPECT_EQ(editor_.txtWeight.Text(), std::to_string(3 * per_package));
  EXPECT_EQ(editor_.txtHandlingUnits.Text(), "2");

  // The wheel test needs an entry after the current code's entry.
  forms::ComboBox& type = editor_.cboHandlingUnitsType;
  const std::string code = type.Text();
  const int entry = type.EntryOfText();
  ASSERT_GE(entry, 0);
  ASSERT_LT(entry + 1, type.ListCount());
  // A wheel turn over the box without the focus leaves the code alone; with the focus, a turn
  // steps from the code's entry to the next entry's code, and a turn back returns to the code.
  qtbind::testing::TurnWheelOver(*Widget(type), 1);
  EXPECT_EQ(type.Text(), code) << "the wheel over a box without the focus";
  type.SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Widget(type)->hasFocus(); }, 2000));
  qtbind::testing::TurnWheelOver(*Widget(type), 1);
  EXPECT_EQ(type.Text(), type.List(entry + 1).substr(0, 2));
  qtbind::testing::TurnWheelOver(*Widget(type), -1);
  EXPECT_EQ(type.Text(), code);
}

// A choice in a drop-down runs the box's pick once and is heard once, by Enter as by a
// click: a party chosen is heard as often either way, and a product chosen with 9999
// packages, whose weight is past what the box holds, says so once, the product it opened on
// and another alike.
TEST_F(BolQtTest, EachChoiceInADropDownRunsItsPickOnceByEnterAsByAClick) {
  // ScreenReader records the values announced through accessibility.
  qtbind::testing::ScreenReader reader;
  auto open = [&](forms::ComboBox& combo) { return OpenList(combo); };
  using Choose = void (*)(QComboBox&);
  // The same choice made both ways, by Enter and by a click on the open list.
  const std::pair<const char*, Choose> ways[] = {{"Enter", &qtbind::testing::ChooseByEnter},
                                                 {"a click", &qtbind::testing::ChooseByClick}};
  std::vector<std::size_t> heard;
  for (const auto& [name, choose] : ways) {
    SCOPED_TRACE(name);
    // Down then a choice; the announcements counted since before are compared between the two
    // ways, and the last one is the box's text.
    QComboBox* names = open(editor_.cboConsigneeName);
    QTest::keyClick(names->view(), Qt::Key_Down);
    const std::size_t before = reader.Values().size();
    choose(*names);
    const std::vector<std::string> values = reader.Values();
    heard.push_back(values.size() - before);
    EXPECT_EQ(values.back(), editor_.cboConsigneeName.Text());
  }
  EXPECT_EQ(heard[0], heard[1]);

  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  QTest::mouseClick(Widget(editor_.btnAdd), Qt::LeftButton);
  ASSERT_TRUE(editor_.fraDetailDetail.Visible());
  forms::ComboBox& product = editor_.cboProduct;
  // Picks a product by Enter and keeps its name as the one the list will open on.
  QComboBox* products = open(product);
  QTest::keyClick(products->view(), Qt::Key_Down);
  qtbind::testing::ChooseByEnter(*products);
  const std::string oak = product.Text();
  ASSERT_FALSE(oak.empty());
  // 9999 packages push the weight of any product pick past 999,999 lb.
  editor_.txtNumberOfPackages.SetText("9999");
  int told = 0;
  QTimer answer;
  // Answers each message box once, marking it with the answered property so a box still open at
  // the next tick is not counted twice; counts only the weight reports.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->property("answered").toBool()) return;
    box->setProperty("answered", true);
    if (box->text().contains(QStringLiteral("999,999 lb"))) ++told;
    QTest::keyClick(box, Qt::Key_Return);
  });
  answer.start(10);
  for (const auto& [name, choose] : ways) {
    SCOPED_TRACE(name);
    told = 0;
    // Choosing the entry the list opened on, by either way, reruns the pick and reports the weight
    // once.
    choose(*open(product));
    EXPECT_EQ(product.Text(), oak);
    EXPECT_EQ(told, 1) << "the product it opened on";
  }
  told = 0;
  // Down to another product records its reports first; Up back to the first product must add
  // exactly one.
  QTest::keyClick(open(product)->view(), Qt::Key_Down);
  qtbind::testing::ChooseByEnter(*products);
  ASSERT_NE(product.Text(), oak);
  const int for_another = told;
  QTest::keyClick(open(product)->view(), Qt::Key_Up);
  qtbind::testing::ChooseByEnter(*products);
  EXPECT_EQ(product.Text(), oak);
  EXPECT_EQ(told - for_another, 1) << "back to the first product";
}

// The name lists of the parties and the item's lists, opened, are read entry by entry.
TEST_F(BolQtTest, OpenDropDownListsAreReadEntryByEntry) {
  // Opens the list with a click and F4; the combo's accessible child 0 is the list, with one child
  // per entry whose name is the entry's text; hidePopup closes it before the next box.
  auto read_open_list = [&](forms::ComboBox& combo) {
    auto* widget = Widget<QComboBox>(combo);
    QTest::mouseClick(widget, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo.HasFocus(); }, 2000)) << combo.Name();
    QTest::keyClick(widget, Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->view()->window())) << combo.Name();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(widget)->child(0);
    ASSERT_NE(list, nullptr) << combo.Name();
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_GT(combo.ListCount(), 0) << combo.Name();
    ASSERT_EQ(list->childCount(), combo.ListCount()) << combo.Name();
    for (int i = 0; i < list->childCount(); ++i) {
      EXPECT_EQ(list->child(i)->text(QAccessible::Name).toStdString(), combo.List(i))
          << combo.Name() << " " << i;
    }
    widget->hidePopup();
  };
  // The party name lists are on the first page; the item's lists are read after Add on the item
  // page.
  read_open_list(editor_.cboShipperName);
  read_open_list(editor_.cboConsigneeName);
  read_open_list(editor_.cboThirdPartyName);
  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  QTest::mouseClick(Widget(editor_.btnNext), Qt::LeftButton);
  QTest::mouseClick(Widget(editor_.btnAdd), Qt::LeftButton);
  ASSERT_TRUE(editor_.fraDetailDetail.Visible());
  read_open_list(editor_.cboProduct);
  read_open_list(editor_.cboHandlingUnitsType);
  read_open_list(editor_.cboPackagesType);
}

// The defaults dialog gets its own window; window_ is switched so the waits and Snap work on it.
TEST_F(BolQtTest, PicturesOfTheDefaultsAndOpenDialogs) {
  frmBOLDefaults& defaults = app_.Get<frmBOLDefaults>();
  defaults.Show();
  window_ = host_.WindowOf(defaults);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  EXPECT_EQ(Widget<QComboBox>(defaults.cboShipperName)->currentText(),
            QStringLiteral("Maple Row Millworks"));
  Snap("bol_defaults.png");
  QTest::mouseClick(Widget(defaults.btnCancel), Qt::LeftButton);
  EXPECT_FALSE(defaults.IsLoaded());

  // The Open dialog is shown with Show, not LoadMe, so the test is not blocked; it lists the
  // sample's two bills, and window_ is set back to the editor at the end.
  frmBOLOpen& open = app_.Get<frmBOLOpen>();
  open.Show();
  window_ = host_.WindowOf(open);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  EXPECT_EQ(open.File1.ListCount(), 2);
  Snap("bol_open.png");
  QTest::mouseClick(Widget(open.btnCancel), Qt::LeftButton);
  window_ = host_.WindowOf(editor_);
}

}  // namespace
}  // namespace frelane

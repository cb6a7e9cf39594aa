// Every window of the program at its real size (offscreen Qt, the sample data set): no
// control reaches past the window or the frame it sits in, no caption is cut off, and no two
// controls that show something lie on one another. The rating screen is also checked with a
// quote and with a city list shown. With FRELANE_SHOTS naming a directory an image of each
// window is kept there. (The splash holds only its picture.) Every list of the program,
// filled with more lines than it shows, is scrolled every way with a screen reader on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frelane/bol/frm_bol.h"
#include "frelane/bol/frm_bol_defaults.h"
#include "frelane/bol/frm_bol_open.h"
#include "frelane/bol/frm_bol_products.h"
#include "frelane/bol/frm_import.h"
#include "frelane/bol/frm_print.h"
#include "frelane/core/frm_about.h"
#include "frelane/core/frm_defaults.h"
#include "frelane/core/frm_zip_discounts.h"
#include "frelane/core/main_module.h"
#include "frelane/core/tolv_declares.h"
#include "frelane/ratesheet/frm_rate_sheet.h"
#include "frelane/ratesheet/frm_rate_sheet_discounts.h"
#include "frelane/ratesheet/frm_rate_sheet_options.h"
#include "frelane/ratesheet/frm_rate_sheet_run.h"
#include "frelane/rating/frm_accessorial_charges.h"
#include "frelane/rating/frm_common_dialog.h"
#include "frelane/rating/frm_export_setup.h"
#include "frelane/rating/frm_fak.h"
#include "frelane/rating/frm_intrastate_tariffs.h"
#include "frelane/rating/frm_map.h"
#include "frelane/rating/frm_rate_block_alternation.h"
#include "frelane/rating/frm_rating_screen.h"
#include "frelane/rating/frm_singleshipment.h"
#include "frelane/rating/frm_terminal_information.h"
#include "frelane/rating/frm_zip_lu.h"
#include "frelane/rating/lane_state.h"
#include "frelane/rating/tests/sample_program.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/testing/screen_reader.h"
#include "platform/qt/tests/qt_window_test.h"
#include "testkit/rating/lane_lookup_files.h"

namespace frelane {
namespace {

class WindowLayoutTest : public qtbind::QtWindowTest {
 protected:
  void SetUp() override {
    modMain::Reset();
    modTolvDeclares32::Reset();
    modMain::Lane() = modMain::LaneState();
    dir_.CopyFilesOf(FRELANE_SAMPLE_DIR);
    ASSERT_EQ(testing::StartProgramIn(dir_, dir_.path()), "");
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      box->defaultButton() ? box->defaultButton()->click() : box->accept();
    });
    timer_.start();
  }
  void TearDown() override { testing::StopSampleProgram(); }

  // Where a control draws something, in its parent's pixels: a caption only where its text
  // goes, a check box or option button up to the end of its caption; empty captions nowhere.
  static QRect Drawn(QWidget* w) {
    const QRect at = w->geometry();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (!label->pixmap().isNull()) return at;
      if (label->text().isEmpty()) return {};
      const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
      const QRect text = label->fontMetrics().boundingRect(label->rect(), flags, label->text());
      return text.intersected(label->rect()).translated(at.topLeft());
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      return {at.topLeft(), QSize(std::min(at.width(), w->sizeHint().width()), at.height())};
    }
    return at;
  }
  // A control painted on its container lies beneath the windowed controls: one wholly
  // covered by such a control above it is hidden, not drawn over.
  bool Covered(QWidget* under, QWidget* over) const {
    const forms::ControlKind kind = host_.ControlOf(under)->Kind();
    if (kind != forms::ControlKind::kLabel && kind != forms::ControlKind::kLine) return false;
    const QObjectList& stack = under->parentWidget()->children();
    return stack.indexOf(over) > stack.indexOf(under) && over->geometry().contains(Drawn(under));
  }
  std::vector<std::string> Faults(forms::Form& form) {
    std::vector<std::string> faults;
    QWidget* window = host_.WindowOf(form);
    std::vector<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      forms::Control* c = host_.ControlOf(w);
      if (c == nullptr || host_.WidgetOf(*c) != w || !w->isVisibleTo(window)) continue;
      const QRect drawn = Drawn(w);
      if (drawn.isEmpty()) continue;
      shown.push_back(w);
      const std::string name = c->DisplayName();
      const QRect area = w->parentWidget()->rect();
      if (area.intersects(drawn) && !area.contains(drawn)) {
        faults.push_back(name + " reaches past its container");
      }
      if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
        const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                             : label->sizeHint().height();
        if (needed > label->height() ||
            (!label->wordWrap() && label->sizeHint().width() > label->width() + 2)) {
          faults.push_back(name + " caption cut off: " + label->text().toStdString());
        }
      }
      if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
        const int text = button->fontMetrics().horizontalAdvance(button->text().remove('&'));
        if (text + 6 > button->width()) faults.push_back(name + " caption cut off");
      }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        QWidget* a = shown[i];
        QWidget* b = shown[j];
        if (a->parentWidget() != b->parentWidget()) continue;
        if (!Drawn(a).intersects(Drawn(b)) || Covered(a, b) || Covered(b, a)) continue;
        faults.push_back(host_.ControlOf(a)->DisplayName() + " overlaps " +
                         host_.ControlOf(b)->DisplayName());
      }
    }
    return faults;
  }
  // Shows `form` at its real size, keeps its image when asked to, and fails with every
  // fault found.
  void Check(forms::Form& form, const std::string& shot = "") {
    if (!form.IsVisible()) form.Show();
    QWidget* window = host_.WindowOf(form);
    ASSERT_NE(window, nullptr) << form.Name();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(30);
    if (const char* shots = std::getenv("FRELANE_SHOTS")) {
      const std::string file = std::string(shots) + "/" + (shot.empty() ? form.Name() : shot);
      window->grab().save(QString::fromStdString(file + ".png"));
    }
    for (const std::string& f : Faults(form)) ADD_FAILURE() << form.Name() << ": " << f;
  }
  void CheckAndClose(forms::Form& form) {
    Check(form);
    form.Unload();
  }

  // Every window of the program but the rating screen and the bill: the rating screen's
  // dialogs, the settings, the rate sheets' and the bills' dialogs.
  std::vector<forms::Form*> EveryDialog() {
    return {&app_.Get<frmAccessorialCharges>(),
            &app_.Get<frmFAK>(),
            &app_.Get<frmZipLU>(),
            &app_.Get<frmSingleshipment>(),
            &app_.Get<frmTerminalInformation>(),
            &app_.Get<frmIntrastateTariffs>(),
            &app_.Get<frmExportSetup>(),
            &app_.Get<frmCommonDialog>(),
            &app_.Get<frmRateBlockAlternation>(),
            &app_.Get<frmMap>(),
            &app_.Get<frmAbout>(),
            &app_.Get<frmDefaults>(),
            &app_.Get<frmZipDiscounts>(),
            &app_.Get<frmRateSheet>(),
            &app_.Get<frmRateSheetDiscounts>(),
            &app_.Get<frmRateSheetOptions>(),
            &app_.Get<frmRateSheetRun>(),
            &app_.Get<frmBOLDefaults>(),
            &app_.Get<frmBOLOpen>(),
            &app_.Get<frmBOLProducts>(),
            &app_.Get<frmImport>(),
            &app_.Get<frmPrint>()};
  }

  // The rating screen with nothing modal after the destination, its keys typed into the
  // focused control, each text followed by Tab.
  frmRatingScreen& RatingScreen() {
    SettingsRecord& s = modMain::Settings();
    s.SetOn(settings::kNeverAskSingleShipment, true);
    s.SetOn(settings::kAccessorialPromptDefault, false);
    frmRatingScreen& screen = app_.Get<frmRatingScreen>();
    screen.Show();
    QWidget* window = host_.WindowOf(screen);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(host_.WidgetOf(screen.txtOrigin), Qt::LeftButton);
    return screen;
  }
  void TypeAndTab(const char* text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(30);
  }

  // The list controls' views `window` shows.
  std::vector<QListView*> ShownLists(QWidget& window) {
    std::vector<QListView*> lists;
    for (QListView* view : window.findChildren<QListView*>()) {
      forms::Control* control = host_.ControlOf(view);
      if (control != nullptr && host_.WidgetOf(*control) == view && view->isVisibleTo(&window)) {
        lists.push_back(view);
      }
    }
    return lists;
  }

  // Each list `form` shows, filled with more lines than it shows in the list's own way,
  // scrolled every way with the refills and deletions of its kind; a drive list, of one
  // drive, read as it stands. Each key, wheel and drag scrolls the list, and what the reader
  // is told matches what is shown. The lists heard are counted in lists_heard_.
  void HearEveryList(forms::Form& form) {
    if (!form.IsVisible()) form.Show();
    QWidget* window = host_.WindowOf(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << form.Name();
    for (QListView* view : ShownLists(*window)) {
      forms::Control* control = host_.ControlOf(view);
      SCOPED_TRACE(control->DisplayName());
      ++lists_heard_;
      switch (control->Kind()) {
        case forms::ControlKind::kListBox: {
          auto& list = static_cast<forms::ListBox&>(*control);
          if (auto* lookup = dynamic_cast<frmZipLU*>(&form)) {
            // The city list is reached with letters typed: leaving the box empty brings the
            // focus back to it.
            lookup->txtCity.SetText("a");
            list.SetFocus();
            ASSERT_TRUE(list.HasFocus());
          }
          int fills = 0;
          auto fill = [&] {
            std::vector<std::string> lines;
            for (int i = 0; i < 40 + fills; ++i) lines.push_back("line " + std::to_string(i));
            ++fills;
            list.SetItems(std::move(lines), {});
          };
          fill();
          qtbind::testing::ScrollEveryWay(
              *view, {.refill = fill,
                      .remove_row = [&] { list.RemoveItem(0); }});
          break;
        }
        case forms::ControlKind::kFileListBox: {
          auto& list = static_cast<forms::FileListBox&>(*control);
          int added = 0;
          list.SetPath(ManyEntries().string());
          qtbind::testing::ScrollEveryWay(
              *view, {.refill =
                          [&] {
                            Touch(ManyEntries() / ("NEW" + std::to_string(added++) + ".BOL"));
                            list.RefreshList();
                          },
                      .remove_row =
                          [&] {
                            std::filesystem::remove(ManyEntries() / "F00.BOL");
                            list.RefreshList();
                          }});
          break;
        }
        case forms::ControlKind::kDirListBox: {
          auto& list = static_cast<forms::DirListBox&>(*control);
          int added = 0;
          const std::string path = ManyEntries().string();
          list.SetPath(path);
          qtbind::testing::ScrollEveryWay(
              *view, {.refill =
                          [&] {
                            std::filesystem::create_directory(ManyEntries() /
                                                              ("new" + std::to_string(added++)));
                            list.SetPath(path);
                          },
                      .remove_row =
                          [&] {
                            std::filesystem::remove(ManyEntries() / "d00");
                            list.SetPath(path);
                          }});
          break;
        }
        default:
          qtbind::testing::ExpectChildrenAsShown(*view, "as shown");
          break;
      }
    }
  }
  // A folder of 40 bills and 40 folders, made once.
  std::filesystem::path ManyEntries() {
    const std::filesystem::path folder = std::filesystem::path(dir_.path()) / "many";
    if (std::filesystem::create_directory(folder)) {
      for (int i = 0; i < 40; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        Touch(folder / ("F" + n + ".BOL"));
        std::filesystem::create_directory(folder / ("d" + n));
      }
    }
    return folder;
  }
  static void Touch(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (f != nullptr) std::fclose(f);
  }

  // What a screen reader meets walking `form`'s window, each fault named: an object told as
  // showing that lies out of the window's sight, a nameless edit field, or two boxes (text,
  // combo or list) of one group heard by one name. (A reader entering a named group, a
  // captioned frame, hears the group's name first.)
  std::vector<std::string> ReaderFaults(forms::Form& form) {
    std::vector<std::string> faults;
    QWidget* window = host_.WindowOf(form);
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    const QRect sight = root->rect();
    std::map<std::string, std::string> boxes;  // name -> the box first heard by it
    std::function<void(QAccessibleInterface*, int, const std::string&)> walk =
        [&](QAccessibleInterface* iface, int depth, std::string group) {
          if (iface == nullptr || !iface->isValid() || depth > 32) return;
          const QAccessible::State state = iface->state();
          if (state.invisible || state.offscreen) return;
          const std::string name = iface->text(QAccessible::Name).toStdString();
          const forms::Control* control =
              iface->object() ? host_.ControlOf(iface->object()) : nullptr;
          const std::string what = control != nullptr
                                       ? control->DisplayName()
                                       : "\"" + name + "\" of " + std::to_string(iface->role());
          const QRect at = iface->rect();
          if (!at.isEmpty() && !sight.intersects(at)) faults.push_back(what + " out of sight");
          const QAccessible::Role role = iface->role();
          if (role == QAccessible::EditableText && name.empty()) {
            faults.push_back(what + " is a nameless edit field");
          }
          const bool box = role == QAccessible::EditableText || role == QAccessible::ComboBox ||
                           role == QAccessible::List;
          if (box && control != nullptr && host_.WidgetOf(*control) == iface->object()) {
            const auto [first, added] = boxes.emplace(group + "/" + name, what);
            if (!added) faults.push_back(what + " and " + first->second + " both heard as " + name);
          }
          if (role == QAccessible::Grouping && !name.empty()) group += "/" + name;
          for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), depth + 1, group);
        };
    walk(root, 0, "");
    return faults;
  }
  void ReadAsAScreenReaderDoes(forms::Form& form, const std::string& page = "") {
    if (!form.IsVisible()) form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host_.WindowOf(form))) << form.Name();
    for (const std::string& f : ReaderFaults(form)) {
      ADD_FAILURE() << form.Name() << page << ": " << f;
    }
  }

  QTimer timer_;
  int lists_heard_ = 0;
};

TEST_F(WindowLayoutTest, EveryWindowAtItsRealSize) {
  Check(app_.Get<frmRatingScreen>());
  for (forms::Form* form : EveryDialog()) CheckAndClose(*form);
  frmBOL& bill = app_.Get<frmBOL>();
  Check(bill);
  for (const char* page : {"frmBOL_page2", "frmBOL_page3"}) {
    bill.btnNext.on.Click();  // the next page of the bill
    Check(bill, page);
  }
  bill.Unload();
}

// Every list of the program, with a screen reader on before its window is built: the
// rating screen's city lookup and minimum charges, the file chooser's files, folders and
// drives, the discount editor's entries, the bill's items, and the bill chooser and the
// import's folder and drive lists.
TEST_F(WindowLayoutTest, EveryListScrolledWithAScreenReaderOn) {
  qtbind::testing::ScreenReader reader;
  for (forms::Form* form : std::initializer_list<forms::Form*>{
           &app_.Get<frmZipLU>(), &app_.Get<frmRateBlockAlternation>(),
           &app_.Get<frmCommonDialog>(), &app_.Get<frmZipDiscounts>(), &app_.Get<frmBOLOpen>(),
           &app_.Get<frmImport>()}) {
    SCOPED_TRACE(form->Name());
    HearEveryList(*form);
    form->Unload();
  }
  frmBOL& bill = app_.Get<frmBOL>();
  bill.Show();
  bill.btnNext.on.Click();
  bill.btnNext.on.Click();  // the page of the item list
  HearEveryList(bill);
  bill.Unload();
  EXPECT_EQ(lists_heard_, 10);
}

// With a screen reader on, each list is heard by the caption its window shows beside or
// above it, and an editable drop-down's edit field, where the reader lands, by the box's
// name; the city look-up's hidden list of codes offers the reader no rows.
TEST_F(WindowLayoutTest, ListsAndEditFieldsAreHeardByName) {
  qtbind::testing::ScreenReader reader;
  auto heard = [](QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).toStdString();
  };
  auto shown = [this](forms::Form& form) {
    if (!form.IsVisible()) form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(host_.WindowOf(form))) << form.Name();
  };
  frmZipLU& lookup = app_.Get<frmZipLU>();
  shown(lookup);
  lookup.lstCity.SetItems({"ATLANTA, GA - 30301", "AUGUSTA, GA - 30901"}, {});
  lookup.lstZip.SetItems({"30301", "30901"}, {});
  EXPECT_EQ(heard(host_.WidgetOf(lookup.lstCity)), "Cities");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(host_.WidgetOf(lookup.lstCity))->childCount(), 2);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(host_.WidgetOf(lookup.lstZip))->childCount(), 0);
  Check(lookup, "frmZipLU_heard");
  lookup.Unload();

  frmImport& import = app_.Get<frmImport>();
  shown(import);
  EXPECT_EQ(heard(host_.WidgetOf(import.Drive1)), "Drives");
  EXPECT_EQ(heard(host_.WidgetOf(import.Dir1)), "Folders");
  Check(import, "frmImport_heard");
  import.Unload();
  const std::pair<forms::Form*, forms::Control*> lists[] = {
      {&app_.Get<frmRateBlockAlternation>(),
       &app_.Get<frmRateBlockAlternation>().lstMinimumCharges},
      {&app_.Get<frmBOLOpen>(), &app_.Get<frmBOLOpen>().File1},
      {&app_.Get<frmZipDiscounts>(), &app_.Get<frmZipDiscounts>().lstZipDiscounts}};
  const char* names[] = {"Minimum Charges", "Please select your BOL.", "Zip Specific Discounts"};
  for (std::size_t i = 0; i < std::size(lists); ++i) {
    shown(*lists[i].first);
    EXPECT_EQ(heard(host_.WidgetOf(*lists[i].second)), names[i]);
    Check(*lists[i].first, lists[i].first->Name() + "_heard");
    lists[i].first->Unload();
  }
  frmBOL& bill = app_.Get<frmBOL>();
  shown(bill);
  bill.btnNext.on.Click();
  bill.btnNext.on.Click();  // the page of the item list
  EXPECT_EQ(heard(host_.WidgetOf(bill.lstDetails)), "Line items");
  Check(bill, "frmBOL_page3_heard");
  bill.Unload();

  // The edit fields of the default class and of the rating screen's class boxes.
  frmDefaults& defaults = app_.Get<frmDefaults>();
  shown(defaults);
  auto* klass = qobject_cast<QComboBox*>(host_.WidgetOf(defaults.cboClass));
  ASSERT_NE(klass->lineEdit(), nullptr);
  EXPECT_EQ(heard(klass), "Class");
  EXPECT_EQ(heard(klass->lineEdit()), "Class");
  Check(defaults, "frmDefaults_heard");
  defaults.Unload();
  frmRatingScreen& screen = RatingScreen();
  for (int i = 1; i <= 2; ++i) {
    auto* box = qobject_cast<QComboBox*>(host_.WidgetOf(screen.cboClass(i)));
    ASSERT_NE(box->lineEdit(), nullptr);
    EXPECT_FALSE(heard(box).empty());
    EXPECT_EQ(heard(box->lineEdit()), heard(box)) << i;
  }
  Check(screen, "frmRatingScreen_heard");
}

// Tabbing through the rating screen, a screen reader hears which line each class and
// weight box is of.
TEST_F(WindowLayoutTest, RatingLinesToldApartByAScreenReader) {
  qtbind::testing::ScreenReader reader;
  frmRatingScreen& screen = RatingScreen();
  auto heard = [this](forms::Control& box) {
    return QAccessible::queryAccessibleInterface(host_.WidgetOf(box))
        ->text(QAccessible::Name)
        .toStdString();
  };
  std::set<std::string> names;
  for (int line = 1; line <= 8; ++line) {
    const std::string n = std::to_string(line);
    EXPECT_EQ(heard(screen.cboClass(line)), "Class, line " + n);
    EXPECT_EQ(heard(screen.txtWeight(line)), "Weight, line " + n);
    auto* klass = qobject_cast<QComboBox*>(host_.WidgetOf(screen.cboClass(line)));
    ASSERT_NE(klass->lineEdit(), nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(klass->lineEdit())
                  ->text(QAccessible::Name)
                  .toStdString(),
              "Class, line " + n);
    names.insert(heard(screen.cboClass(line)));
    names.insert(heard(screen.txtWeight(line)));
  }
  EXPECT_EQ(names.size(), 16u);
  // Tabbing on from line 2's class box, the focus is heard on line 2's weight box.
  for (const char* text : {"59801", "K1A0B1", "100", "1200", "70"}) TypeAndTab(text);
  ASSERT_TRUE(screen.txtWeight(2).HasFocus());
  EXPECT_EQ(reader.LastFocus().name, "Weight, line 2");
}

// Opened with Alt+Down on a class typed in, the class box's list stands on that class, heard
// after the list (named as the box is); Enter there keeps the class and the quote. Tab from
// the last box wraps to Origin without the window's title told in between.
TEST_F(WindowLayoutTest, ClassDropDownOpensOnTheTypedClassForAScreenReader) {
  qtbind::testing::ScreenReader reader;
  frmRatingScreen& screen = RatingScreen();
  for (const char* text : {"30301", "60601", "100", "1500"}) TypeAndTab(text);
  ASSERT_TRUE(screen.cboClass(2).HasFocus());
  ASSERT_EQ(screen.lblTotalCharge.Caption(), "257.22 ");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(screen.cboClass(1).HasFocus());
  auto* box = qobject_cast<QComboBox*>(host_.WidgetOf(screen.cboClass(1)));
  QAbstractItemView* list = box->view();
  const std::size_t before = reader.Focuses().size();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  EXPECT_EQ(list->currentIndex().data().toString(), QStringLiteral("100"));
  EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
  const std::vector<qtbind::testing::ScreenReader::Heard> heard = reader.Focuses();
  ASSERT_GE(heard.size(), before + 2);
  EXPECT_TRUE(heard[heard.size() - 2].list);
  EXPECT_EQ(heard[heard.size() - 2].name, "Class, line 1");
  EXPECT_EQ(heard.back().name, "100");
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_FALSE(list->isVisible());
  EXPECT_EQ(screen.cboClass(1).Text(), "100");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::qWait(30);
  EXPECT_TRUE(screen.txtWeight(1).HasFocus());
  EXPECT_EQ(screen.lblTotalCharge.Caption(), "257.22 ");

  // From the last box of the screen, Tab wraps to Origin, told once.
  forms::Control* last = nullptr;
  for (forms::Control* c : screen.Controls()) {
    if (c->TabStop() && c->CanTakeFocus() && host_.WidgetOf(*c) != nullptr &&
        host_.WidgetOf(*c)->isVisible() && (last == nullptr || c->TabIndex() > last->TabIndex())) {
      last = c;
    }
  }
  ASSERT_NE(last, nullptr);
  last->SetFocus();
  QCoreApplication::processEvents();
  const std::size_t wrapped = reader.Focuses().size();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCoreApplication::processEvents();
  ASSERT_TRUE(screen.txtOrigin.HasFocus()) << last->DisplayName();
  const std::vector<qtbind::testing::ScreenReader::Heard> told = reader.Focuses();
  ASSERT_GT(told.size(), wrapped);
  for (std::size_t i = wrapped; i < told.size(); ++i) {
    EXPECT_NE(told[i].name, screen.Caption()) << "the window's title told again";
  }
  EXPECT_EQ(told.back().name, "Origin");
  // Shift+Tab on Origin passes the trap past the last box, which hands the focus straight
  // back: the reader hears Origin, without the window's title.
  const std::size_t back = reader.Focuses().size();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCoreApplication::processEvents();
  ASSERT_TRUE(screen.txtOrigin.HasFocus());
  const std::vector<qtbind::testing::ScreenReader::Heard> told_back = reader.Focuses();
  ASSERT_GT(told_back.size(), back) << "Shift+Tab told nothing";
  for (std::size_t i = back; i < told_back.size(); ++i) {
    EXPECT_NE(told_back[i].name, screen.Caption()) << "the window's title told again";
  }
  EXPECT_EQ(told_back.back().name, "Origin");
}

// The wheel over line 1's class box holding 100: without the focus the box stays as it is;
// with it, a notch down gives the class after 100 in the list and a notch up 100 again, each
// heard as the box's new value, and the next Tab prices the class shown. A class typed as
// 92.5 becomes 92 when its highlighted entry is chosen, by Enter and by a click alike.
TEST_F(WindowLayoutTest, ClassBoxWheelAndChosenEntryForAScreenReader) {
  qtbind::testing::ScreenReader reader;
  frmRatingScreen& screen = RatingScreen();
  for (const char* text : {"30301", "60601", "100", "1500"}) TypeAndTab(text);
  ASSERT_TRUE(screen.cboClass(2).HasFocus());
  ASSERT_EQ(screen.lblTotalCharge.Caption(), "257.22 ");
  forms::ComboBox& klass = screen.cboClass(1);
  auto* box = qobject_cast<QComboBox*>(host_.WidgetOf(klass));
  ASSERT_NE(box, nullptr);
  auto wheel = [&](int notches) { qtbind::testing::TurnWheelOver(*box->lineEdit(), notches); };
  const std::size_t values = reader.Values().size();
  wheel(1);
  wheel(-1);
  EXPECT_EQ(klass.Text(), "100") << "the wheel over a box without the focus";
  EXPECT_EQ(reader.Values().size(), values);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(klass.HasFocus());
  const int hundred = klass.EntryOfText();
  ASSERT_EQ(klass.List(hundred), "100");
  const std::string next = klass.List(hundred + 1);
  wheel(1);
  EXPECT_EQ(klass.Text(), next);
  EXPECT_EQ(box->lineEdit()->text().toStdString(), next);
  ASSERT_FALSE(reader.Values().empty());
  EXPECT_EQ(reader.Values().back(), next);
  wheel(-1);
  EXPECT_EQ(klass.Text(), "100");
  EXPECT_EQ(reader.Values().back(), "100");
  wheel(1);
  TypeAndTab("");
  const std::string priced = screen.lblTotalCharge.Caption();
  EXPECT_NE(priced, "257.22 ");
  EXPECT_NE(priced, "1286.06 ") << "priced as class 500";
  Check(screen, "class_stepped_by_the_wheel");

  // 92.5 typed, its list opened on 92: Enter there, then a click there, each put 92, heard
  // as the box's new value as often.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(klass.HasFocus());
  QAbstractItemView* list = box->view();
  std::vector<std::vector<std::string>> heard;
  for (bool by_mouse : {false, true}) {
    SCOPED_TRACE(by_mouse ? "a click" : "Enter");
    QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box->lineEdit(), "92.5");
    ASSERT_EQ(klass.Text(), "92.5");
    QTest::keyClick(box->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    ASSERT_EQ(list->currentIndex().data().toString(), QStringLiteral("92"));
    const std::size_t before = reader.Values().size();
    by_mouse ? qtbind::testing::ChooseByClick(*box) : qtbind::testing::ChooseByEnter(*box);
    EXPECT_EQ(klass.Text(), "92");
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("92"));
    const std::vector<std::string> values = reader.Values();
    heard.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(before), values.end());
  }
  EXPECT_EQ(heard[0], heard[1]);
  ASSERT_FALSE(heard[0].empty());
  EXPECT_EQ(heard[0].back(), "92");
}

// City Look-Up searched for 400 cities beginning with S: the Tab that fills the list while
// it takes the focus tells the reader of the list and of its first city, not of each city
// added.
TEST_F(WindowLayoutTest, CityListFilledAsItTakesTheFocusHeardOnceByAScreenReader) {
  std::vector<testkit::City> cities{{"Albany", "GA", "31701"}, {"Troy", "NY", "12180"}};
  for (int i = 0; i < 400; ++i) {
    const std::string n = std::to_string(1000 + i);
    cities.push_back({"Spring " + n, "TN", "37" + n.substr(1)});
  }
  dir_.Write("cityzip.dat", testkit::CityFilesOf(cities).cityzip);
  qtbind::testing::ScreenReader reader;
  frmZipLU& lookup = app_.Get<frmZipLU>();
  lookup.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host_.WindowOf(lookup)));
  lookup.txtCity.SetFocus();
  QTest::keyClicks(QApplication::focusWidget(), "S");
  const std::size_t before = reader.Focuses().size();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::qWait(50);
  ASSERT_EQ(lookup.lstCity.ListCount(), 400);
  ASSERT_TRUE(host_.WidgetOf(lookup.lstCity)->hasFocus());
  const std::vector<qtbind::testing::ScreenReader::Heard> told = reader.Focuses();
  EXPECT_LE(told.size() - before, 3u);
  ASSERT_GT(told.size(), before);
  EXPECT_EQ(told.back().name, lookup.lstCity.List(0));
  EXPECT_TRUE(told.back().list_row);
  lookup.Unload();
}

// The bill chooser scrolled three wheel notches, then given the focus: the reader hears the
// first bill in view, and Down picks that bill, Up the one before, each heard.
TEST_F(WindowLayoutTest, BillChooserScrolledThenDownForAScreenReader) {
  qtbind::testing::ScreenReader reader;
  frmBOLOpen& open = app_.Get<frmBOLOpen>();
  open.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host_.WindowOf(open)));
  open.File1.SetPath(ManyEntries().string());
  auto* view = qobject_cast<QListView*>(host_.WidgetOf(open.File1));
  ASSERT_NE(view, nullptr);
  open.btnOK.SetFocus();
  QWidget& port = *view->viewport();
  const QPoint at = port.rect().center();
  QWheelEvent wheel(QPointF(at), QPointF(port.mapToGlobal(at)), QPoint(), QPoint(0, -360),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&port, &wheel);
  const int top = view->indexAt(QPoint(0, 0)).row();
  ASSERT_GT(top, 0);
  const std::vector<std::string>& bills = open.File1.Items();
  open.File1.SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 2000));
  QCoreApplication::processEvents();
  EXPECT_EQ(reader.LastFocus().name, bills[static_cast<std::size_t>(top)]);
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(open.File1.ListIndex(), top);
  EXPECT_EQ(view->indexAt(QPoint(0, 0)).row(), top) << "the list jumped";
  EXPECT_EQ(reader.LastFocus().name, bills[static_cast<std::size_t>(top)]);
  QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(open.File1.ListIndex(), top - 1);
  EXPECT_EQ(reader.LastFocus().name, bills[static_cast<std::size_t>(top - 1)]);
  open.Unload();
}

// Edit > Defaults' Class box with a class typed opens on that class, heard after its list,
// and Enter there keeps it.
TEST_F(WindowLayoutTest, DefaultsClassBoxOpensOnItsValueForAScreenReader) {
  qtbind::testing::ScreenReader reader;
  frmDefaults& defaults = app_.Get<frmDefaults>();
  defaults.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host_.WindowOf(defaults)));
  auto* box = qobject_cast<QComboBox*>(host_.WidgetOf(defaults.cboClass));
  ASSERT_NE(box, nullptr);
  defaults.cboClass.SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->lineEdit()->hasFocus(); }, 2000));
  QTest::keyClicks(box->lineEdit(), "100");
  ASSERT_EQ(defaults.cboClass.Text(), "100");
  QTest::keyClick(box->lineEdit(), Qt::Key_Down, Qt::AltModifier);
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  EXPECT_EQ(list->currentIndex().data().toString(), QStringLiteral("100"));
  const std::vector<qtbind::testing::ScreenReader::Heard> heard = reader.Focuses();
  ASSERT_GE(heard.size(), 2u);
  EXPECT_TRUE(heard[heard.size() - 2].list);
  EXPECT_EQ(heard[heard.size() - 2].name, box->lineEdit()->accessibleName().toStdString());
  EXPECT_EQ(heard.back().name, "100");
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(defaults.cboClass.Text(), "100");
  EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("100"));
  defaults.Unload();
}

// Every window as a screen reader walks it: no object told as showing lies out of sight or
// is a nameless edit field, and no two boxes of a window sound alike.
TEST_F(WindowLayoutTest, EveryWindowReadByAScreenReaderHasNoStrayOrLookAlikeBox) {
  qtbind::testing::ScreenReader reader;
  ReadAsAScreenReaderDoes(RatingScreen());
  for (forms::Form* form : EveryDialog()) {
    ReadAsAScreenReaderDoes(*form);
    form->Unload();
  }
  frmBOL& bill = app_.Get<frmBOL>();
  ReadAsAScreenReaderDoes(bill);
  for (const char* page : {" page 2", " page 3"}) {
    bill.btnNext.on.Click();
    ReadAsAScreenReaderDoes(bill, page);
  }
  bill.Unload();
}

// Each list of the program given the focus with a screen reader on: the list stands on a
// row, the picked one or else the first, and the reader hears that row last; nothing is
// picked by it, and no Click or Change reaches the program. The city look-up's list is
// reached by Tab from its search box, as a user reaches it.
TEST_F(WindowLayoutTest, EveryListFocusedWithAScreenReaderOnHearsARow) {
  qtbind::testing::ScreenReader reader;
  int lists = 0;
  auto focus_each_list = [&](forms::Form& form) {
    if (!form.IsVisible()) form.Show();
    QWidget* window = host_.WindowOf(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << form.Name();
    for (QListView* view : ShownLists(*window)) {
      auto& list = static_cast<forms::ListControl&>(*host_.ControlOf(view));
      SCOPED_TRACE(form.Name() + "." + list.DisplayName());
      ++lists;
      if (auto* lookup = dynamic_cast<frmZipLU*>(&form)) {
        lookup->txtCity.SetFocus();
        QTest::keyClicks(QApplication::focusWidget(), "a");
      } else if (list.Items().empty()) {
        // Folders and files of their own; the other lists fill as the program's work does.
        if (auto* files = dynamic_cast<forms::FileListBox*>(&list)) {
          files->SetPath(ManyEntries().string());
        } else {
          list.SetItems({"first line", "second line", "third line"}, {});
        }
      }
      const int picked = list.CurrentIndex();
      int events = 0;
      const forms::ControlEvents kept = list.on;
      list.on.Click = [&] { ++events; };
      list.on.Change = [&] { ++events; };
      if (dynamic_cast<frmZipLU*>(&form) != nullptr) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      } else {
        list.SetFocus();
      }
      ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 2000));
      QCoreApplication::processEvents();
      list.on = kept;
      ASSERT_GT(list.ListCount(), 0);
      EXPECT_EQ(events, 0);
      if (dynamic_cast<frmZipLU*>(&form) == nullptr) {
        EXPECT_EQ(list.CurrentIndex(), picked);
      }
      const int row =
          list.CurrentIndex() >= 0 ? list.CurrentIndex() : view->indexAt(QPoint(0, 0)).row();
      EXPECT_EQ(view->currentIndex().row(), row);
      EXPECT_EQ(view->selectionModel()->hasSelection(), list.CurrentIndex() >= 0);
      QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(view)->focusChild();
      ASSERT_NE(focused, nullptr);
      EXPECT_TRUE(focused->state().focused);
      EXPECT_EQ(focused->text(QAccessible::Name).toStdString(), list.Items()[row]);
      EXPECT_EQ(reader.LastFocus().name, list.Items()[row]);
      EXPECT_TRUE(reader.LastFocus().list_row);
    }
    form.Unload();
  };
  for (forms::Form* form : std::initializer_list<forms::Form*>{
           &app_.Get<frmZipLU>(), &app_.Get<frmRateBlockAlternation>(),
           &app_.Get<frmCommonDialog>(), &app_.Get<frmZipDiscounts>(), &app_.Get<frmBOLOpen>(),
           &app_.Get<frmImport>()}) {
    focus_each_list(*form);
  }
  frmBOL& bill = app_.Get<frmBOL>();
  bill.Show();
  bill.btnNext.on.Click();
  bill.btnNext.on.Click();  // the page of the item list
  focus_each_list(bill);
  EXPECT_EQ(lists, 10);
}

// The editors that open inside a window (the postal-code discount entry, the bill's item
// editor) fit it as well as what the window shows at first.
TEST_F(WindowLayoutTest, EditorsOpenedInsideTheirWindows) {
  frmZipDiscounts& discounts = app_.Get<frmZipDiscounts>();
  discounts.Show();
  discounts.btnAdd.on.Click();  // opens the entry editor below the list
  ASSERT_TRUE(discounts.fraEdit.Visible());
  Check(discounts, "zip_discount_entry");
  discounts.btnIgnore.on.Click();
  discounts.lstZipDiscounts.SetListIndex(0);
  discounts.btnEdit.on.Click();  // an entry of the sample table, with its Delete button
  ASSERT_TRUE(discounts.btnDelete.Visible());
  Check(discounts, "zip_discount_edit");
  discounts.Unload();

  frmBOL& bill = app_.Get<frmBOL>();
  bill.Show();
  bill.btnNext.on.Click();
  bill.btnNext.on.Click();
  bill.btnAdd.on.Click();  // the item editor over the item list
  ASSERT_TRUE(bill.fraDetailDetail.Visible());
  Check(bill, "bill_item_editor");
  bill.Unload();
}

// A Canadian destination in an area with the postal-code notice: the notice, the quote and
// the Canadian currency rows all show, none on another.
TEST_F(WindowLayoutTest, CanadianQuoteWithThePostalCodeNotice) {
  frmRatingScreen& s = RatingScreen();
  for (const char* text : {"59801", "K1A0B1", "100", "1200"}) TypeAndTab(text);
  ASSERT_TRUE(s.lblZipDisclaimer.Visible());
  ASSERT_TRUE(s.lblTotalCanChargeLabel.Visible());
  ASSERT_FALSE(s.lblTotalCanCharge.Caption().empty());
  Check(s, "canadian_quote");
}

// Without the toolbar, with discounts and the price per unit prompted: the frames, the
// Reset button and the disclaimers each keep their own place.
TEST_F(WindowLayoutTest, PromptedBoxesWithoutTheToolbar) {
  SettingsRecord& settings = modMain::Settings();
  testing::PromptDiscountsAndUnits(settings);
  settings.SetOn(settings::kToolbarShown, false);
  frmRatingScreen& s = RatingScreen();
  for (const char* text : {"59801", "K1A0B1", "100", "1200"}) TypeAndTab(text);
  ASSERT_TRUE(s.btnNewShipment.Visible());
  ASSERT_TRUE(s.fraPPU.Visible());
  Check(s, "prompted_boxes");
}

// A postal code of several cities: the city list is shown in place of the city caption.
TEST_F(WindowLayoutTest, PointOfSeveralCities) {
  frmRatingScreen& s = RatingScreen();
  TypeAndTab("30303");
  ASSERT_TRUE(s.cboOriginCity.Visible());
  EXPECT_EQ(s.lblOriginCity.Caption(), "Atlanta");
  Check(s, "several_cities");
}

}  // namespace
}  // namespace frelane

// The printing, product and import windows of the editor in real Qt windows (offscreen):
// a bill printed from File > Print to the "PDF file" printer (the PDF's text and its
// picture), a product typed key by key and saved from the menu, and an import chosen by
// double-click in the folder list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <sstream>

#include "frelane/bol/frm_bol.h"
#include "frelane/bol/frm_bol_products.h"
#include "frelane/bol/frm_import.h"
#include "frelane/bol/frm_print.h"
#include "frelane/bol/mod_bol.h"
#include "frelane/bol/tests/bol_qt_test_support.h"
#include "frelane/core/field_helpers.h"
#include "frelane/core/main_module.h"
#include "platform/forms/application.h"
#include "platform/print/printers.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_print_system.h"
#include "platform/qt/tests/cancelled_pdf_printer.h"
#include "testkit/read_file.h"
#include "testkit/temp_dir.h"

namespace frelane {
namespace {

// Runs the tool and gives back its standard output as UTF-8. It gives an empty string if the tool
// does not finish within 30 seconds or exits nonzero, so callers read empty text as "the tool
// failed".
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The Qt printers with "PDF file" writing to a file of the test.
class BolPrintQtTest : public BolQtTest {
 protected:
  void SetUp() override {
    // pdf_ is set before the print system is built because its lambda reads pdf_ through this, so
    // the "PDF file" printer writes to bill.pdf inside pdf_dir_.
    pdf_ = pdf_dir_.filePath(QStringLiteral("bill.pdf"));
    // The print system is installed before the base class sets up, and the one it replaces is kept
    // in previous_ for TearDown.
    previous_ = print::InstallPrintSystem(
        std::make_unique<qtbind::QtPrintSystem>([this] { return pdf_; }));
    BolQtTest::SetUp();
  }
  void TearDown() override {
    // The reverse order of SetUp: the base is torn down while this print system is still
    // installed, then the previous one is put back.
    BolQtTest::TearDown();
    print::InstallPrintSystem(std::move(previous_));
  }

  // Triggers the menu entry while a user answers every message box with its default button,
  // keeping its text in *messages, and does `act` once on the window `dialog` gives (null
  // while the dialog is not up yet); returns when `count` messages have been seen.
  void UseDialogFromMenu(const QString& menu, const QString& entry,
                         const std::function<QWidget*()>& dialog,
                         const std::function<void(QWidget*)>& act, qsizetype count,
                         QStringList* messages) {
    // acted makes `act` run at most once, even though the timer keeps firing every 30 ms until the
    // function returns and the local timer is destroyed.
    bool acted = false;
    QTimer user;
    user.setInterval(30);
    QObject::connect(&user, &QTimer::timeout, [&] {
      // Message boxes come first. Each modal box's text is recorded and its default button
      // clicked, or the box accepted if it has none. Only when no box is up is the dialog looked
      // for.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messages->push_back(box->text());
        box->defaultButton() ? box->defaultButton()->click() : box->accept();
        return;
      }
      if (acted) return;
      QWidget* window = dialog();
      if (window == nullptr || !window->isVisible()) return;
      acted = true;
      act(window);
    });
    // The timer is started before trigger() so that dialogs and boxes appearing during the trigger
    // are answered too.
    user.start();
    QAction* action = MenuAction(menu, entry);
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages->size() >= count; }, 10000));
  }

  QTemporaryDir pdf_dir_;
  QString pdf_;
  std::unique_ptr<print::PrintSystem> previous_;
};

TEST_F(BolPrintQtTest, ABillPrintsToAPdfWithEveryFieldAndLegalText) {
  // The PDF's text can only be checked with pdftotext, so without it the test is skipped rather
  // than failed.
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  ASSERT_TRUE(editor_.ReadBOLFile("CPG-0007.BOL"));
  editor_.ShowBOL();

  // The printer dialog: "PDF file" chosen from its list, then OK; every message answered.
  frmPrint& dialog = app_.Get<frmPrint>();
  QStringList messages;
  ASSERT_NO_FATAL_FAILURE(UseDialogFromMenu(
      QStringLiteral("&File"), QStringLiteral("&Print"),
      [&]() -> QWidget* {
        return dialog.IsLoaded() && dialog.Visible() ? host_.WindowOf(dialog) : nullptr;
      },
      [&](QWidget* window) {
        auto* combo = Widget<QComboBox>(dialog.cboPrinters);
        const int last = combo->count() - 1;
        EXPECT_EQ(combo->itemText(last), QStringLiteral("PDF file"));
        // The last entry of the list is expected to be "PDF file". setCurrentIndex alone does not
        // emit activated, so the signal is emitted by hand as a user's pick would.
        combo->setCurrentIndex(last);
        Q_EMIT combo->activated(last);
        Snap(window, "bol_print_dialog.png");
        QTest::mouseClick(Widget(dialog.btnOK), Qt::LeftButton);
      },
      1, &messages));
  EXPECT_EQ(messages, QStringList{QStringLiteral("Printing successfully completed")});

  // -raw keeps the text in content-stream order and "-" sends it to standard output. simplified()
  // collapses line breaks and runs of spaces, so multi-word fields match however the PDF wraps
  // them. Empty text means RunTool failed.
  const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf_,
                                                         QStringLiteral("-")})
                           .simplified();
  ASSERT_FALSE(text.isEmpty());
  const char* fields[] = {
      "Page 1 of 1", "CPG-0007", "12/03/2026", "Cedar Point Glass", "700 Kiln Ave", "Ostrow",
      "Erie", "44101", "* COD *", "Northgate Hardware", "Cashier's Check Only",
      "310 Rue Principale", "Lac Vert", "K1A0B1", "1250.00", "Lakeshore Freight Audit",
      "77 Ledger Ln", "53703", "3 CR", "12 PC", "2,640", "Tempered glass panels in wooden crates",
      "1 PT", "2 DR", "900", "Hydrochloric acid solution, UN1789, 8, PG II", "3,540", "TOTALS"};
  for (const char* field : fields) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(field))) << field;
  }
  // The company name is trimmed before the search so padding around it cannot stop the match.
  const std::string company = modMain::Trim(modMain::Settings().Text(settings::kCompanyName));
  EXPECT_TRUE(text.contains(QString::fromStdString(company))) << company;
  // Every text of the blank form.
  std::istringstream form(testkit::ReadFile(std::string(FRELANE_BOL_GOLDEN_DIR) + "/blank_form.txt"));
  int texts = 0;
  for (std::string line; std::getline(form, line);) {
    if (line.rfind("text ", 0) != 0) continue;
    // Each golden line starting "text " holds the caption as the quoted string after the "Arial"
    // token (7 characters with its quotes). open is the space before that caption's opening quote.
    // The substring starts past the space and the quote and stops before the last character, the
    // closing quote. For example, `"Arial" 8 "SHIP FROM"` gives SHIP FROM.
    const std::size_t open = line.find(" \"", line.find("\"Arial\"") + 7);
    const QString caption =
        QString::fromUtf8(line.substr(open + 2, line.size() - open - 3)).simplified();
    ++texts;
    EXPECT_TRUE(text.contains(caption)) << caption.toStdString();
  }
  // The count guards against a golden file that was read short or whose lines no longer match the
  // pattern.
  EXPECT_EQ(texts, 107);

  // The page as a picture, to look at.
  if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
    QDir().mkpath(FRELANE_SCREENSHOT_DIR);
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf_,
                                     QStringLiteral(FRELANE_SCREENSHOT_DIR "/bol_printed")});
    EXPECT_TRUE(QFile::exists(QStringLiteral(FRELANE_SCREENSHOT_DIR "/bol_printed.png")));
  }
}

// File > Print to "PDF file", cancelled in the file dialog and then failing to write the
// file: after each the keyboard is back in the box the user was typing in.
TEST_F(BolPrintQtTest, AfterACancelledOrFailedPrintTheFocusIsBack) {
  ASSERT_TRUE(editor_.ReadBOLFile("CPG-0007.BOL"));
  editor_.ShowBOL();
  QWidget* pro = Widget(editor_.txtCarriersProNumber);
  QTest::mouseClick(pro, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pro->hasFocus(); }, 2000));
  frmPrint& dialog = app_.Get<frmPrint>();
  // Each print picks the last printer and presses OK. messages_expected tells UseDialogFromMenu
  // how many boxes to wait for: 0 for the cancel, 1 for the failure.
  auto print = [&](qsizetype messages_expected, QStringList* messages) {
    UseDialogFromMenu(
        QStringLiteral("&File"), QStringLiteral("&Print"),
        [&]() -> QWidget* {
          return dialog.IsLoaded() && dialog.Visible() ? host_.WindowOf(dialog) : nullptr;
        },
        [&](QWidget*) {
          auto* combo = Widget<QComboBox>(dialog.cboPrinters);
          combo->setCurrentIndex(combo->count() - 1);
          Q_EMIT combo->activated(combo->count() - 1);
          QTest::mouseClick(Widget(dialog.btnOK), Qt::LeftButton);
        },
        messages_expected, messages);
  };
  {
    qtbind::CancelledPdfPrinter printer;
    QStringList messages;
    ASSERT_NO_FATAL_FAILURE(print(0, &messages));
    // The cancelling printer counts how often its file dialog was cancelled; exactly one cancel is
    // expected and no message about it.
    EXPECT_EQ(printer.cancelled(), 1);
    EXPECT_TRUE(messages.empty()) << messages.join(' ').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == pro; }, 1000));
    EXPECT_TRUE(editor_.txtCarriersProNumber.HasFocus());
    Snap("bol_after_print_cancel.png");
  }
  // The second lambda stands for the file write and returns an error text, so the write fails with
  // "disk full". The print system it replaces is restored at the end.
  auto failing = print::InstallPrintSystem(std::make_unique<qtbind::QtPrintSystem>(
      [this] { return pdf_; },
      [](const QString&, const QByteArray&) { return QStringLiteral("disk full"); }));
  QStringList messages;
  ASSERT_NO_FATAL_FAILURE(print(1, &messages));
  // The failure's reason must reach the user in the one message box seen.
  EXPECT_TRUE(messages.front().contains(QStringLiteral("disk full")))
      << messages.front().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == pro; }, 1000));
  EXPECT_TRUE(editor_.txtCarriersProNumber.HasFocus());
  print::InstallPrintSystem(std::move(failing));
}

TEST_F(BolPrintQtTest, AProductTypedKeyByKeyIsSavedFromTheMenu) {
  frmBOLProducts& products = app_.Get<frmBOLProducts>();
  products.Show();
  window_ = host_.WindowOf(products);
  // window_ is pointed at the products window so Snap and menu lookups act on it rather than the
  // editor.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  QWidget* name = Widget(products.cboProduct);
  QTest::mouseClick(name, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return products.cboProduct.HasFocus(); }, 2000));
  QTest::keyClicks(name, "Maple syrup");
  QTest::keyClick(name, Qt::Key_Return);  // Enter moves on as Tab
  QWidget* units = Widget(products.cboHandlingUnitsType);
  ASSERT_TRUE(QTest::qWaitFor([&] { return units->hasFocus(); }, 2000));
  // "PTXYZ" is typed into the handling units box.
  QTest::keyClicks(units, "PTXYZ");  // the fifth key is refused
  EXPECT_EQ(products.cboHandlingUnitsType.Text(), "PTXY");
  QTest::mouseClick(Widget(products.txtDescription), Qt::LeftButton);
  QTest::keyClicks(Widget(products.txtDescription), "Syrup in jugs");
  QTest::mouseClick(Widget(products.txtWeight), Qt::LeftButton);
  // "4a2" is typed into the weight box, and the letter is expected to be refused, so the weight
  // stored below is 42.
  QTest::keyClicks(Widget(products.txtWeight), "4a2");
  QTest::mouseClick(Widget(products.txtClass), Qt::LeftButton);
  QTest::keyClicks(Widget(products.txtClass), "77.5");
  QAction* save = MenuAction(QStringLiteral("&File"), QStringLiteral("&Save"));
  ASSERT_NE(save, nullptr);
  save->trigger();
  // The test waits for the save to finish on record 5. Records are numbered from 1, so record 5
  // starts 4 × 318 bytes into Product.dat.
  ASSERT_TRUE(QTest::qWaitFor([&] { return products.EditedProductRecord() == 5; }, 2000));
  const std::string record = testkit::ReadFile(dir_.File("Product.dat")).substr(4 * 318, 318);
  EXPECT_EQ(record.substr(0, 11), "Maple syrup");
  EXPECT_EQ(record.substr(50, 4), "PTXY");
  EXPECT_EQ(record.substr(58, 13), "Syrup in jugs");
  // The weight is a 4-byte little-endian integer at offset 309, and the class follows as text at
  // 313.
  EXPECT_EQ(record.substr(309, 4), std::string("\x2a\0\0\0", 4));  // 42 pounds
  EXPECT_EQ(record.substr(313, 4), "77.5");
  Snap("bol_products.png");
  products.Unload();
  // After the products window is unloaded, window_ goes back to the editor so what follows acts on
  // it again.
  window_ = host_.WindowOf(editor_);
}

TEST_F(BolPrintQtTest, AnImportChosenByDoubleClickReplacesTheBooks) {
  std::filesystem::create_directory(dir_.File("old"));
  // One shipper record of 169 bytes: the name padded with spaces to 168 characters, then a NUL.
  // That is why the editor lists exactly one shipper after the import.
  const std::string shippers = "Alder Mill" + std::string(158, ' ') + std::string(1, '\0');
  dir_.Write("old/Shipper.dat", shippers);
  frmImport& import = app_.Get<frmImport>();
  QStringList messages;
  ASSERT_NO_FATAL_FAILURE(UseDialogFromMenu(
      QStringLiteral("&File"), QStringLiteral("&Import"),
      [&]() -> QWidget* { return import.IsLoaded() ? host_.WindowOf(import) : nullptr; },
      [&](QWidget* window) {
        auto* list = Widget<QListView>(import.Dir1);
        // The folder list row is found by its display text, the full path of "old". It is clicked
        // once to select it and then double-clicked to enter it, after which Dir1's path must be
        // that folder.
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                 QString::fromStdString(dir_.File("old")), 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QRect row = list->visualRect(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_EQ(import.Dir1.Path(), dir_.File("old"));
        Snap(window, "bol_import.png");
        QTest::mouseClick(Widget(import.btnOK), Qt::LeftButton);
      },
      2, &messages));
  // Both boxes are answered with their default buttons: the overwrite question, then the
  // completion notice. The file comparison below shows the books were replaced.
  EXPECT_EQ(messages, (QStringList{QStringLiteral("Information already exists.  Would you like to overwrite?"),
                                   QStringLiteral("Import Complete")}));
  EXPECT_EQ(testkit::ReadFile(dir_.File("Shipper.dat")), shippers);
  EXPECT_EQ(editor_.cboShipperName.ListCount(), 1);
}

}  // namespace
}  // namespace frelane

// The bill-of-lading editor through the headless driver: its start, a bill typed, saved and
// reopened, the validation in its order, and the file commands with what protects the
// stored bills.
#include "frelane/bol/frm_bol.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frelane/bol/bol_dates.h"
#include "frelane/bol/combo_limits.h"
#include "frelane/bol/frm_bol_open.h"
#include "frelane/bol/tests/bol_test_support.h"

namespace frelane::testing {
namespace {

namespace fs = std::filesystem;
using forms::MsgBoxResult;
using testkit::bol::Bytes;

using FrmBolTest = BolEditorTest;

// Start-up without Shipper.dat counts as a first run. The editor asks once about an earlier
// installation and creates the BOLData folder and the shipper file. It then opens on the first
// header page with today's date and no unsaved changes. With Shipper.dat now present, the second
// Editor() call after Unload raises no box. AllMessageBoxesShown checks that the one queued answer
// was used.
TEST_F(FrmBolTest, FirstStartAsksForAnEarlierInstallationOnce) {
  fs::remove(dir_.File("Shipper.dat"));
  // The answer is set up before Editor(), because the question is raised while the form starts.
  user_.ExpectMsgBox(MsgBoxResult::kNo, "Do you have a previous version of this software?");
  frmBOL& f = Editor();
  EXPECT_EQ(f.Caption(), "Example Freight - Bill of Lading");
  EXPECT_EQ(f.Width(), 9600);
  EXPECT_TRUE(fs::is_directory(dir_.File("BOLData")));
  EXPECT_TRUE(fs::exists(dir_.File("Shipper.dat")));
  EXPECT_FALSE(f.BOLChanged());
  EXPECT_EQ(f.txtShipmentDate.Text(), modBOL::Today());
  EXPECT_TRUE(f.fraHeader.Visible());
  EXPECT_FALSE(f.btnPrevious.Visible());
  // ASSERT rather than EXPECT, since the second Editor() call only means something once the first
  // form has gone.
  ASSERT_TRUE(f.Unload());
  Editor();  // no second question
  EXPECT_TRUE(user_.AllMessageBoxesShown());
}

// Fills every stored field, saves, and compares the file byte for byte with what BillBytes builds
// from the expected Bill. New BOL then clears the form, and the bill is reopened to check that the
// form and the record read it back the same way. The spaces around "  BL-7001  " are trimmed, so
// both the number and the file name are BL-7001.
TEST_F(FrmBolTest, ABillTypedSavedAndReopenedKeepsEveryField) {
  frmBOL& f = Editor();
  TypeValidBill(f, "  BL-7001  ");
  EXPECT_TRUE(f.BOLChanged());
  EXPECT_EQ(f.txtShipperState.Text(), "WI");  // typed keys are raised
  user_.TypeInto(f.txtCarriersProNumber, "PRO 55");
  user_.TypeInto(f.txtShipperCounty, "Dane");
  user_.TypeInto(f.txtShipperPhone, "608-555-0101");
  user_.TypeInto(f.txtShipper, "S-100");
  user_.TypeInto(f.txtConsigneePO, "PO 9");
  user_.TypeInto(f.txtConsigneePhone, "216-555-0142");
  user_.TypeInto(f.txtCODAmount, "12.5");
  user_.Click(f.chkConsigneeCheckOK);
  user_.Click(f.chkCODFeeCollect);
  user_.Click(f.chkRemitCODToShipper);
  // Next shows the second header page and puts focus on the declared value box, which is why the
  // plain Type below lands there.
  user_.Click(f.btnNext);
  EXPECT_TRUE(f.fraHeader2.Visible());
  EXPECT_TRUE(f.txtDeclaredValue.HasFocus());
  user_.Type("250.00");
  user_.TypeInto(f.txtDeclaredValuePer, "lb");
  user_.Click(f.optSingleShipment(0));
  user_.TypeInto(f.txtNotifyName, "Dock office");
  user_.TypeInto(f.txtSpecialInstructions, "Call ahead");
  // Elsewhere Enter acts as Tab, but this box keeps the break, and it is stored as CR LF (see
  // special_instructions below).
  user_.PressEnter();  // a line break, not the next field
  user_.Type("Dock 4");
  EXPECT_TRUE(f.txtSpecialInstructions.HasFocus());
  user_.MenuClick(f.mnuFileSaveBOL);
  EXPECT_FALSE(f.BOLChanged());
  // The file name is the trimmed number plus .BOL. The 7-character number fits within the 8
  // characters a file name keeps.
  EXPECT_EQ(modBOL::CurrentBOLFile(), "BL-7001.BOL");

  testkit::bol::Bill expected;
  expected.number = "BL-7001";
  expected.ship_date = "12/08/2026";
  expected.pro_number = "PRO 55";
  expected.shipper_number = "S-100";
  expected.shipper = {"Maple Row Millworks", "14 Sawmill Rd", "Harlow", "Dane", "WI", "53701",
                      "608-555-0101", "", 0};
  expected.consignee_po = "PO 9";
  expected.consignee = {"Cedar Point Glass", "700 Kiln Ave", "Ostrow", "", "OH", "44101",
                        "216-555-0142", "", 0};
  // Payer and single-shipment values are option indexes; option 0 is what reads back as selected
  // after reopening.
  expected.freight_paid_by = 0;
  expected.single_shipment = 0;
  expected.cod_amount = 12.5;
  // The three COD boxes clicked above fill these three slots; the remaining slots stay 0.
  expected.cod_boxes[1] = 1;
  expected.cod_boxes[3] = 1;
  expected.cod_boxes[4] = 1;
  expected.declared_value = "250.00";
  expected.declared_value_per = "lb";
  expected.notify_name = "Dock office";
  expected.special_instructions = "Call ahead\r\nDock 4";
  Bytes bytes = testkit::bol::BillBytes(expected);
  // Comparing whole bytes pins the record layout, so a change to any field's offset, width or
  // encoding fails here.
  EXPECT_EQ(Read("BOLData/BL-7001.BOL"), AsText(bytes));

  user_.MenuClick(f.mnuFileNewBOL);  // saved: no question
  EXPECT_EQ(f.txtBOL.Text(), "");
  EXPECT_EQ(f.txtCODAmount.Text(), "");
  OpenFromDialog(f, "BL-7001.BOL");
  EXPECT_FALSE(f.BOLChanged());
  EXPECT_EQ(f.txtBOL.Text(), "BL-7001");
  EXPECT_EQ(f.cboShipperName.Text(), "Maple Row Millworks");
  // The reopened amount shows with two decimals, while the record holds the double 12.5.
  EXPECT_EQ(f.txtCODAmount.Text(), "12.50");
  EXPECT_DOUBLE_EQ(modBOL::CurrentBOL().View().F64(bol::bill::kCODAmount), 12.5);
  EXPECT_EQ(f.chkConsigneeCheckOK.Value(), 1);
  EXPECT_EQ(f.chkCashiersCheckOnly.Value(), 0);
  EXPECT_TRUE(f.optFreightChargesPaidBy(0).Value());
  EXPECT_TRUE(f.optSingleShipment(0).Value());
  // optSection7Signed was never touched, so option 1 is what the saved default loads as.
  EXPECT_TRUE(f.optSection7Signed(1).Value());
  EXPECT_EQ(f.txtSpecialInstructions.Text(), "Call ahead\r\nDock 4");
  // Reopening leaves the file exactly as saved.
  EXPECT_EQ(Read("BOLData/BL-7001.BOL"), AsText(bytes));
}

// Each expect() queues one OK box and requires SaveBOL to fail with that message. Filling in the
// field just reported exposes the next check, so the sequence pins the order. Number comes first,
// then date, shipper, consignee, payer, third party, check type, COD fee and remit target.
TEST_F(FrmBolTest, ValidationReportsTheFirstFailureInOrder) {
  frmBOL& f = Editor();
  auto expect = [&](const char* message) {
    user_.ExpectMsgBox(MsgBoxResult::kOK, message);
    EXPECT_FALSE(f.SaveBOL()) << message;
  };
  f.txtShipmentDate.SetText("");
  expect("You must specify a BOL#");
  f.txtBOL.SetText("V-1");
  f.txtShipmentDate.SetText("02/30/2026");
  // February 30 fails only once a number is present, showing that the number check runs before the
  // date check.
  expect("Invalid Date.  The date must be in the format of mm/dd/yyyy.");
  f.txtShipmentDate.SetText("");  // a blank date passes
  expect("You must enter all Shipper information.");
  f.cboShipperName.SetText("S");
  f.txtShipperAddress.SetText("A");
  f.txtShipperCity.SetText("C");
  f.txtShipperState.SetText("ST");
  // The zip code is still empty, so four of the five shipper fields do not satisfy the check.
  expect("You must enter all Shipper information.");
  f.txtShipperZipCode.SetText("12345");
  expect("You must enter all Consignee information.");
  f.cboConsigneeName.SetText("K");
  f.txtConsigneeAddress.SetText("A");
  f.txtConsigneeCity.SetText("C");
  f.txtConsigneeState.SetText("ST");
  f.txtConsigneeZipCode.SetText("54321");
  expect("You must specify the party responsible for paying the freight.");
  f.optFreightChargesPaidBy(1).SetValue(true);
  // The COD amount is still blank here, so ticking remit-to-third-party demands third-party
  // details even without COD. Payer option 1 alone did not.
  f.chkRemitCODToThirdParty.SetValue(1);  // the third party then needs its address too
  expect("You must enter all Third Party information.");
  f.chkRemitCODToThirdParty.SetValue(0);
  // A non-blank COD amount turns on the three COD checks that follow, in this order.
  f.txtCODAmount.SetText("40");
  expect("You must specify the acceptable type of check.");
  f.chkCashiersCheckOnly.SetValue(1);
  expect("You must specify if the COD Fee is Prepaid of Collect.");
  f.chkCODFeePrepaid.SetValue(1);
  expect("You must specify the party to which COD should be remitted.");
  f.chkRemitCODToShipper.SetValue(1);
  // Every check now passes, so the bill is written as V-1.BOL.
  EXPECT_TRUE(f.SaveBOL());
  // Without a COD amount the COD boxes are not looked at.
  f.txtCODAmount.SetText("");
  f.chkCashiersCheckOnly.SetValue(0);
  // No check type is chosen, yet validation passes, and ValidateBOL checks without writing
  // anything.
  EXPECT_TRUE(f.ValidateBOL());
}

// Month, day and year are two, two and four digits. Each separator may be / or - on its own, so
// "12/08-2026" passes. The day must exist: 02/29 passes in 2024 and fails in 2023, and 02/30
// always fails. Year 0001 is accepted and 0000 is not. A blank or all-space string is accepted,
// but a leading space before a date is not.
TEST(BolDates, MonthDayYearWithSlashOrDash) {
  for (const char* good : {"12/08/2026", "12-08-2026", "12/08-2026", "02/29/2024", "01/31/0001",
                           "", "   "}) {
    EXPECT_TRUE(bol::IsValidShipDate(good)) << good;
  }
  for (const char* bad : {"12/08/26", "1/8/2026", "12.08.2026", "13/01/2026", "00/10/2026",
                          "02/30/2026", "02/29/2023", " 12/08/2026", "12/01/5", "12/00/2026",
                          "12/08/0000", "1a/08/2026", "12/0x/2026", "12/08/20z6"}) {
    EXPECT_FALSE(bol::IsValidShipDate(bad)) << bad;
  }
}

// Leaving the date box holding 13/01/2026 shows a box and puts focus back on the date. A blank
// date leaves silently, and Tab then reaches the PRO number box.
TEST_F(FrmBolTest, LeavingABadDateSaysSoAndReturnsToIt) {
  frmBOL& f = Editor();
  user_.TypeInto(f.txtShipmentDate, "13/01/2026");
  user_.ExpectMsgBox(MsgBoxResult::kOK, "Invalid Date.");
  user_.Tab();
  EXPECT_TRUE(f.txtShipmentDate.HasFocus());
  user_.TypeInto(f.txtShipmentDate, "");
  user_.Backspace();
  user_.Tab();  // blank: nothing shown
  EXPECT_TRUE(f.txtCarriersProNumber.HasFocus());
}

// A file name keeps only the first 8 characters of the number, so BL-2026-0001 and BL-2026-0002
// both map to BL-2026-.BOL. Writing over a file that holds another bill's number asks first. No
// leaves the file's bytes unchanged, and Yes writes the current bill.
TEST_F(FrmBolTest, ReplacingAnotherBillsFileNeedsAYes) {
  Bytes other = testkit::bol::BillBytes(testkit::bol::NumberedBill("BL-2026-0001"));
  WriteFile("BOLData/BL-2026-.BOL", other);
  frmBOL& f = Editor();
  TypeValidBill(f, "BL-2026-0002");
  user_.ExpectMsgBox(MsgBoxResult::kNo,
                     "A BOL with this # (BL-2026-) already exists, do you wish to replace it?");
  EXPECT_FALSE(f.SaveBOL());
  EXPECT_EQ(Read("BOLData/BL-2026-.BOL"), AsText(other));
  // Only part of the prompt is given here, enough to tell which file is meant.
  user_.ExpectMsgBox(MsgBoxResult::kYes, "(BL-2026-)");
  EXPECT_TRUE(f.SaveBOL());
  // The bill number is at the start of the record, so the first 12 characters show which bill the
  // file now holds.
  EXPECT_EQ(Read("BOLData/BL-2026-.BOL").substr(0, 12), "BL-2026-0002");

  // Its own file again with the same number: no question.
  EXPECT_TRUE(f.SaveBOL());
  // Characters 9 and later changed: the file holds another bill's number now.
  user_.TypeInto(f.txtBOL, "BL-2026-0003");
  // Changing characters after the eighth keeps the same file name, but the stored number no longer
  // matches, so the question returns.
  user_.ExpectMsgBox(MsgBoxResult::kNo, "(BL-2026-)");
  EXPECT_FALSE(f.SaveBOL());
  EXPECT_EQ(Read("BOLData/BL-2026-.BOL").substr(0, 12), "BL-2026-0002");

  // Save As > New BOL asks before writing over a file, and keeps the bill's name on No.
  user_.TypeInto(f.txtBOL, "BL-2026-0002");
  user_.ExpectMsgBox(MsgBoxResult::kNo, "(BL-2026-)");
  user_.MenuClick(f.mnuFileSaveAsBOL);
  EXPECT_EQ(modBOL::CurrentBOLFile(), "BL-2026-.BOL");
  user_.TypeInto(f.txtBOL, "BL-8000");
  // BL-8000.BOL does not exist yet, so Save As writes it without a question and leaves
  // BL-2026-.BOL in place.
  user_.MenuClick(f.mnuFileSaveAsBOL);
  EXPECT_EQ(modBOL::CurrentBOLFile(), "BL-8000.BOL");
  EXPECT_TRUE(fs::exists(dir_.File("BOLData/BL-8000.BOL")));
  EXPECT_TRUE(fs::exists(dir_.File("BOLData/BL-2026-.BOL")));
}

// Numbers made of path parts (dot-dot, forward or back slashes, a drive colon) are refused with
// the 8-character message before anything is written. BOLData stays empty, and the data folder
// holds just its five usual entries. No x.BOL appears two levels up, where "../../x" would have
// led.
TEST_F(FrmBolTest, AHostileBillNumberIsRefusedAndWritesNothing) {
  frmBOL& f = Editor();
  for (const char* number : {"../../x", "..", "a/b", "C:\\boot"}) {
    TypeValidBill(f, number);
    user_.ExpectMsgBox(MsgBoxResult::kOK, "The first 8 characters of the BOL #");
    EXPECT_FALSE(f.SaveBOL()) << number;
  }
  EXPECT_TRUE(fs::is_empty(dir_.File("BOLData")));
  std::set<std::string> names;
  // The names go into a set, so the check does not depend on the order the directory is listed in.
  for (const auto& e : fs::directory_iterator(dir_.path())) names.insert(e.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"BOLData", "Consigne.dat", "Product.dat",
                                          "Shipper.dat", "ThirdPty.dat"}));
  EXPECT_FALSE(fs::exists(fs::path(dir_.path()).parent_path().parent_path() / "x.BOL"));
}

// The replacement writer always fails and hands back a reason. Answering Yes to Save Changes? on
// close shows an OK box naming the file, with that reason in the prompt. The form stays loaded
// with its changes still marked, and the old file keeps its bytes.
TEST_F(FrmBolTest, AFailedSaveKeepsTheOldFileAndTheEditorOpen) {
  Bytes old_bill = testkit::bol::BillBytes(testkit::bol::NumberedBill("BL-9"));
  WriteFile("BOLData/BL-9.BOL", old_bill);
  frmBOL& f = Editor();
  OpenFromDialog(f, "BL-9.BOL");
  // Retyping the same bill over the opened one marks it changed, so closing asks about saving.
  TypeValidBill(f, "BL-9");
  // The writer gets the target path, the record bytes and a string for the reason; returning false
  // reports the failure.
  bol::SetFileWriterForTesting([](const std::string&, std::span<const std::uint8_t>,
                                  std::string* why) {
    *why = "No space left on device";
    return false;
  });
  user_.ExpectMsgBox(MsgBoxResult::kYes, "Save Changes?");
  user_.ExpectMsgBox(MsgBoxResult::kOK, "BL-9.BOL");
  user_.CloseForm(f);
  EXPECT_TRUE(f.IsLoaded());
  EXPECT_TRUE(f.BOLChanged());
  EXPECT_NE(user_.LastPrompt().find("No space left on device"), std::string::npos);
  EXPECT_EQ(Read("BOLData/BL-9.BOL"), AsText(old_bill));

  // A validation failure behind "Save Changes?" also keeps it open; No closes unsaved.
  bol::SetFileWriterForTesting(nullptr);
  // An empty number makes the save behind Save Changes? fail validation, which keeps the form open
  // just as a failed write does.
  user_.TypeInto(f.txtBOL, "");
  user_.Backspace();
  user_.ExpectMsgBox(MsgBoxResult::kYes, "Save Changes?");
  user_.ExpectMsgBox(MsgBoxResult::kOK, "You must specify a BOL#");
  user_.CloseForm(f);
  EXPECT_TRUE(f.IsLoaded());
  user_.ExpectMsgBox(MsgBoxResult::kNo, "Save Changes?");
  user_.CloseForm(f);
  EXPECT_FALSE(f.IsLoaded());
  EXPECT_EQ(Read("BOLData/BL-9.BOL"), AsText(old_bill));
}

// An open that fails leaves the form, the current record and the current file name as they were,
// and an OK box names the file. One case is a file removed between choosing and loading; the other
// is a 100-byte file of spaces. The damaged file itself is left unwritten.
TEST_F(FrmBolTest, OpeningAVanishedOrDamagedFileChangesNothing) {
  WriteFile("BOLData/GONE.BOL", testkit::bol::BillBytes(testkit::bol::NumberedBill("GONE")));
  WriteFile("BOLData/SHORT.BOL", Bytes(100, ' '));
  frmBOL& f = Editor();
  user_.TypeInto(f.txtBOL, "MINE");
  // CurrentBOLFile() returns an assignable reference; the name is set here so the test can check
  // it survives the failed opens.
  modBOL::CurrentBOLFile() = "MINE.BOL";
  user_.ExpectMsgBox(MsgBoxResult::kNo, "Save Changes?");
  // The callback runs while the open dialog is up, so the file can be chosen and then deleted
  // before OK loads it.
  user_.WhenShown("frmBOLOpen", [this] {
    frmBOLOpen& open = app_.Get<frmBOLOpen>();
    open.File1.SetFileName("GONE.BOL");
    fs::remove(dir_.File("BOLData/GONE.BOL"));
    user_.Click(open.btnOK);
  });
  user_.ExpectMsgBox(MsgBoxResult::kOK, "GONE.BOL");
  user_.MenuClick(f.mnuFileOpenBOL);
  EXPECT_EQ(f.txtBOL.Text(), "MINE");
  EXPECT_EQ(modBOL::CurrentBOL().View().Text(bol::bill::kBOLNumber), "MINE");
  EXPECT_EQ(modBOL::CurrentBOLFile(), "MINE.BOL");

  user_.ExpectMsgBox(MsgBoxResult::kNo, "Save Changes?");
  user_.ExpectMsgBox(MsgBoxResult::kOK, "SHORT.BOL");
  OpenFromDialog(f, "SHORT.BOL");
  EXPECT_EQ(modBOL::CurrentBOLFile(), "MINE.BOL");
  EXPECT_EQ(Read("BOLData/SHORT.BOL"), std::string(100, ' '));
}

// Scrolled down the bills with nothing picked, the chooser's keys go from the first bill in
// view, the one a screen reader heard, not from the top.
TEST_F(FrmBolTest, TheBillChooserScrolledGoesOnFromTheBillInView) {
  // Forty bills, BL-0001 to BL-0040, make the list long enough to scroll.
  for (int n = 1; n <= 40; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "BL-%04d", n);
    WriteFile(std::string("BOLData/") + number + ".BOL",
              testkit::bol::BillBytes(testkit::bol::NumberedBill(number)));
  }
  frmBOL& f = Editor();
  std::vector<std::string> heard;
  user_.WhenShown("frmBOLOpen", [&] {
    frmBOLOpen& open = app_.Get<frmBOLOpen>();
    ASSERT_EQ(open.File1.ListCount(), 40);
    user_.Focus(open.File1);
    // Scrolling by 9 puts BL-0010 first in view with nothing selected. Down then selects BL-0010
    // rather than moving from BL-0001, a second Down gives BL-0011, and two Ups give BL-0009.
    user_.ScrollList(open.File1, 9);
    user_.Press(forms::kKeyDown);
    heard.push_back(open.File1.FileName());
    user_.Press(forms::kKeyDown);
    heard.push_back(open.File1.FileName());
    user_.Press(forms::kKeyUp);
    user_.Press(forms::kKeyUp);
    heard.push_back(open.File1.FileName());
    user_.Click(open.btnCancel);
  });
  user_.MenuClick(f.mnuFileOpenBOL);
  EXPECT_EQ(heard, (std::vector<std::string>{"BL-0010.BOL", "BL-0011.BOL", "BL-0009.BOL"}));
}

// Delete on a bill that was never saved does nothing and asks nothing. After a save, No keeps the
// file, while Yes removes it and clears both the form and the current file name.
TEST_F(FrmBolTest, DeleteRemovesOnlyASavedBill) {
  frmBOL& f = Editor();
  user_.MenuClick(f.mnuEditDeleteBOL);  // never saved: nothing asked
  TypeValidBill(f, "DEL-1");
  ASSERT_TRUE(f.SaveBOL());
  user_.ExpectMsgBox(MsgBoxResult::kNo, "Are you sure you want to delete the current BOL?");
  user_.MenuClick(f.mnuEditDeleteBOL);
  EXPECT_TRUE(fs::exists(dir_.File("BOLData/DEL-1.BOL")));
  user_.ExpectMsgBox(MsgBoxResult::kYes, "Are you sure you want to delete the current BOL?");
  user_.MenuClick(f.mnuEditDeleteBOL);
  EXPECT_FALSE(fs::exists(dir_.File("BOLData/DEL-1.BOL")));
  EXPECT_EQ(f.txtBOL.Text(), "");
  EXPECT_EQ(modBOL::CurrentBOLFile(), "");
}

// Cashier's-check-only and consignee-check-OK exclude each other, so clicking one clears the
// other. The record's bytes follow the boxes.
TEST_F(FrmBolTest, CheckBoxPairsAndKeys) {
  frmBOL& f = Editor();
  user_.Click(f.chkCashiersCheckOnly);
  user_.Click(f.chkConsigneeCheckOK);
  EXPECT_EQ(f.chkCashiersCheckOnly.Value(), 0);
  user_.Click(f.chkConsigneeCheckOK);
  EXPECT_EQ(f.chkConsigneeCheckOK.Value(), 0);
  // v is taken once and read again after later edits, so the checks below rely on it following the
  // live record.
  os::ConstRecordView v = modBOL::CurrentBOL().View();
  EXPECT_EQ(bol::ByteOf(v, bol::bill::kCashiersCheckOnly), 0);
  EXPECT_EQ(bol::ByteOf(v, bol::bill::kConsigneeCheckOK), 0);

  // Numbers only in the COD box; a lone decimal character stores 0.
  user_.TypeInto(f.txtCODAmount, "1a2.345");
  EXPECT_EQ(f.txtCODAmount.Text(), "12.34");
  f.txtCODAmount.SetText(".");
  EXPECT_EQ(v.F64(bol::bill::kCODAmount), 0.0);

  // Enter moves on as Tab; on a payer option it jumps to the third party's zip code.
  user_.Focus(f.txtBOL);
  user_.PressEnter();
  // Enter on the bill number moves to the ship date, the same step Tab takes.
  EXPECT_TRUE(f.txtShipmentDate.HasFocus());
  user_.Click(f.optFreightChargesPaidBy(1));
  user_.PressEnter();
  EXPECT_TRUE(f.txtThirdPartyZipCode.HasFocus());

  // A 26th character of a name is refused with a beep; a pasted long name is cut.
  user_.TypeInto(f.cboShipperName, std::string(25, 'n'));
  int beeps = user_.beeps();
  user_.Type("x");
  EXPECT_EQ(f.cboShipperName.Text(), std::string(25, 'n'));
  EXPECT_EQ(user_.beeps(), beeps + 1);
  f.cboShipperName.SetText(std::string(30, 'p'));
  EXPECT_EQ(f.cboShipperName.Text(), std::string(25, 'p'));
  EXPECT_EQ(v.Text(bol::bill::kShipperName), std::string(25, 'p'));
}

// The desktop's editing keys work in the editor's boxes; what they put in passes the same
// filters as typing, and a paste those filters would alter is refused whole.
TEST_F(FrmBolTest, EditingKeysAndPastesInTheBoxes) {
  frmBOL& f = Editor();
  // Sends the letter with Ctrl held, standing for the desktop's select-all, copy, paste and undo
  // keys.
  const auto ctrl = [this](char letter) { user_.Press(letter, forms::kCtrlMask); };
  user_.TypeInto(f.txtBOL, "QT-0001");
  ctrl('A');
  user_.Type("QT-0002");
  EXPECT_EQ(f.txtBOL.Text(), "QT-0002");
  ctrl('A');
  ctrl('C');
  user_.Focus(f.txtCarriersProNumber);
  ctrl('V');
  EXPECT_EQ(f.txtCarriersProNumber.Text(), "QT-0002");
  ctrl('Z');
  // Undo takes back the whole paste, leaving the PRO box empty again.
  EXPECT_EQ(f.txtCarriersProNumber.Text(), "");

  const int beeps = user_.beeps();
  user_.TypeInto(f.txtCODAmount, "5");
  ctrl('A');
  // The paste would come out altered by the filter, so it is refused whole. The box keeps "5", and
  // the refusal beeps once.
  user_.Paste("12.345");  // the filter would drop the third decimal
  EXPECT_EQ(f.txtCODAmount.Text(), "5");
  user_.Paste("12.34");
  EXPECT_EQ(f.txtCODAmount.Text(), "12.34");
  EXPECT_EQ(modBOL::CurrentBOL().View().F64(bol::bill::kCODAmount), 12.34);

  // A name longer than the record's 25 letters is not cut into another name.
  user_.TypeInto(f.cboShipperName, "Maple Row");
  ctrl('A');
  // Thirty letters exceed the 25 the name can hold, so the paste is refused whole instead of cut,
  // giving the second beep.
  user_.Paste(std::string(30, 'p'));
  EXPECT_EQ(f.cboShipperName.Text(), "Maple Row");
  EXPECT_EQ(user_.beeps(), beeps + 2);

  // Letters the record's single-byte text cannot hold are refused as they are typed.
  user_.TypeInto(f.txtShipperCity, "\u0141\u00f3d\u017a");
  // The two letters the record's single-byte text cannot hold are each refused with a beep,
  // bringing the count to four. The letter it can hold is kept.
  EXPECT_EQ(f.txtShipperCity.Text(), "\u00f3d");
  EXPECT_EQ(modBOL::CurrentBOL().View().Utf8Text(bol::bill::kShipperCity).substr(0, 3), "\u00f3d");
  EXPECT_EQ(user_.beeps(), beeps + 4);
}

// A name's limit is 25 letters of the record's single-byte text, accented letters
// included, and a cut never splits a letter.
TEST_F(FrmBolTest, NameLimitsCountLettersNotBytes) {
  frmBOL& f = Editor();
  // "Café " plus 19 x is 24 letters, even though the accented letter takes two bytes in the UTF-8
  // string.
  const std::string start = "Caf\u00e9 " + std::string(19, 'x');  // 24 letters
  user_.TypeInto(f.cboConsigneeName, start);
  int beeps = user_.beeps();
  user_.Type("y");
  // The 25th letter is accepted without a beep, because the limit counts letters rather than
  // bytes.
  EXPECT_EQ(f.cboConsigneeName.Text(), start + "y");
  EXPECT_EQ(user_.beeps(), beeps);
  user_.Type("z");
  EXPECT_EQ(f.cboConsigneeName.Text(), start + "y");
  EXPECT_EQ(user_.beeps(), beeps + 1);

  f.cboShipperName.SetText("\u00c9picerie " + std::string(20, 'q'));
  // "Épicerie " is 9 letters, so a 29-letter name is cut to 9 plus 16 q, which is 25. The accented
  // capital counts as one letter and is never split.
  const std::string cut = "\u00c9picerie " + std::string(16, 'q');  // 25 letters
  EXPECT_EQ(f.cboShipperName.Text(), cut);
  EXPECT_EQ(modBOL::CurrentBOL().View().Utf8Text(bol::bill::kShipperName), cut);
}

TEST_F(FrmBolTest, ComboWidthLimitsCountLetters) {
  frmBOL& f = Editor();
  f.cboShipperName.SetText("\u00c9t\u00e9");  // three letters, five bytes
  int key = 'x';
  // "Été" is 3 letters in 5 bytes. At width 4 the key passes unchanged; at width 3 the box is
  // full, and the key is set to 0.
  bol::RefuseKeyAtWidth(f.cboShipperName, key, 4);
  EXPECT_EQ(key, 'x');
  bol::RefuseKeyAtWidth(f.cboShipperName, key, 3);
  EXPECT_EQ(key, 0);
  f.cboShipperName.SetText("\u00c9t\u00e9s");
  // CutToWidth returns true when it shortened the text and false when the text already fits, as on
  // the second call.
  EXPECT_TRUE(bol::CutToWidth(f.cboShipperName, 3));
  EXPECT_EQ(f.cboShipperName.Text(), "\u00c9t\u00e9");
  EXPECT_FALSE(bol::CutToWidth(f.cboShipperName, 3));
}

// Two Nexts reach the detail page, where Next hides and the details list takes focus. Previous
// steps back one page at a time, focusing the declared value and then the bill number. It hides
// itself on the first page.
TEST_F(FrmBolTest, PagesMoveTheFocus) {
  frmBOL& f = Editor();
  user_.Click(f.btnNext);
  user_.Click(f.btnNext);
  EXPECT_TRUE(f.fraDetail.Visible());
  EXPECT_FALSE(f.btnNext.Visible());
  EXPECT_TRUE(f.lstDetails.HasFocus());
  user_.Click(f.btnPrevious);
  EXPECT_TRUE(f.txtDeclaredValue.HasFocus());
  user_.Click(f.btnPrevious);
  EXPECT_TRUE(f.txtBOL.HasFocus());
  EXPECT_FALSE(f.btnPrevious.Visible());
}

}  // namespace
}  // namespace frelane::testing

// The line items, the address books and the two dialogs of the bill-of-lading editor,
// through the headless driver.
#include <filesystem>

#include "frelane/bol/frm_bol.h"
#include "frelane/bol/frm_bol_defaults.h"
#include "frelane/bol/frm_bol_open.h"
#include "frelane/bol/line_items.h"
#include "frelane/bol/tests/bol_test_support.h"
#include "testkit/file_size_limit.h"

namespace frelane::testing {
namespace {

namespace fs = std::filesystem;
using forms::MsgBoxResult;
using testkit::bol::Bytes;

// Fixture on top of BolTest that writes the address books and a product book before each test, so
// record numbers and names cited in the tests are fixed: the shipper and consignee books hold the
// same sample records, the third-party book is empty and the product book has two entries.
class BooksTest : public BolTest {
 protected:
  void SetUp() override {
    BolTest::SetUp();
    // Both party books get SampleShippers, so a name picked in the consignee list is found under
    // the same record number as in the shipper list.
    WriteFile("Shipper.dat", SampleShippers());
    WriteFile("Consigne.dat", SampleShippers());
    // A zero-length third-party book: its name list starts empty.
    dir_.Write("ThirdPty.dat", std::string_view());
    // Entry 1, Oak flooring, weighs 150 per package and carries a four-letter handling code and a
    // padded packages code; entry 2, Pool acid, has its flag field set, which the tests see as the
    // hazardous check box, and a per-package weight of 999999, so any large package count
    // overflows.
    WriteFile("Product.dat",
              testkit::bol::Concatenate(
                  {testkit::bol::ProductBytes({"Oak flooring", "PTAB", "BD  ",
                                               "Prefinished oak boards", 0, 150, "55", 0}),
                   testkit::bol::ProductBytes({"Pool acid", "DR", "CN", "Muriatic acid, 8",
                                               1, 999999, "85", 0})}));
  }

  // Shows the editor and clicks Next twice to reach the page with the line item list, where Add,
  // Edit and the item editor live.
  frmBOL& Editor() {
    frmBOL& f = app_.Get<frmBOL>();
    f.Show();
    user_.Click(f.btnNext);
    user_.Click(f.btnNext);
    return f;
  }

  // Cuts the n-th record, counting from 1, out of a book of fixed-size records: n = 2 with size
  // 169 gives bytes 169 to 337.
  std::string Record(const std::string& book, int n, std::size_t size) {
    return Read(book).substr((n - 1) * size, size);
  }
};

TEST_F(BooksTest, ItemsAreAddedListedEditedAndDeleted) {
  frmBOL& f = Editor();
  // Add opens the item editor for a new item: Delete is hidden, and the File menu and the list
  // stay locked until Save or Ignore closes it.
  user_.Click(f.btnAdd);
  EXPECT_TRUE(f.fraDetailDetail.Visible());
  EXPECT_FALSE(f.btnDelete.Visible());
  EXPECT_FALSE(f.mnuFile.Enabled());
  EXPECT_FALSE(f.lstDetails.Enabled());
  EXPECT_TRUE(f.cboProduct.HasFocus());
  // The trailing x is not kept: the stored handling units read 12.
  user_.TypeInto(f.txtHandlingUnits, "12x");
  // The list shows code and name, but the box keeps only the two-letter code.
  user_.Pick(f.cboHandlingUnitsType, 1);  // "PT - Pallet"
  EXPECT_EQ(f.cboHandlingUnitsType.Text(), "PT");
  user_.TypeInto(f.txtDescription, "Steel brackets");
  // The class field holds four characters, so the fifth typed one is dropped and "100." is stored.
  user_.TypeInto(f.txtClass, "100.5");  // four characters are kept
  user_.TypeInto(f.txtCube, "0.25");
  // A typed key on the focused check box checks it.
  user_.Focus(f.chkHazardousMaterialsFlag);
  user_.Type("x");
  EXPECT_EQ(f.chkHazardousMaterialsFlag.Value(), 1);
  user_.Click(f.btnSave);
  EXPECT_FALSE(f.fraDetailDetail.Visible());
  EXPECT_TRUE(f.mnuFile.Enabled());
  EXPECT_TRUE(f.BOLChanged());
  ASSERT_EQ(f.lstDetails.ListCount(), 1);
  // Each list row is a fixed-width line padded out with spaces.
  EXPECT_EQ(f.lstDetails.List(0), "  12  PT         0        Steel brackets" + std::string(236, ' '));
  // ItemView reads item 1, counting from 1, straight from the current bill record, so the stored
  // values are checked, not what the boxes show.
  os::ConstRecordView item = bol::ItemView(modBOL::CurrentBOL(), 1);
  EXPECT_EQ(item.I32(bol::item::kHandlingUnits), 12);
  EXPECT_EQ(item.Text(bol::item::kClass), "100.");
  EXPECT_EQ(item.Text(bol::item::kClass).size(), 4u);
  EXPECT_DOUBLE_EQ(item.F64(bol::item::kCube), 0.25);
  EXPECT_EQ(bol::ByteOf(item, bol::item::kHazmat), 1);

  // Editing shows the stored item; Ignore without a change asks nothing.
  user_.Pick(f.lstDetails, 0);
  user_.Click(f.btnEdit);
  // CubeText writes 0.25 without its leading zero; a package count never typed stays empty.
  EXPECT_EQ(f.txtCube.Text(), ".25");
  EXPECT_EQ(f.txtNumberOfPackages.Text(), "");
  EXPECT_TRUE(f.btnDelete.Visible());
  user_.Click(f.btnIgnore);
  EXPECT_FALSE(f.fraDetailDetail.Visible());
  user_.Pick(f.lstDetails, 0);
  // Enter on a picked row opens it like Edit; the weight typed then is a change, so Ignore asks.
  user_.PressEnter();
  user_.TypeInto(f.txtWeight, "500");
  // No keeps the editor open with the typed weight; Yes then discards it, and the stored weight
  // stays 0.
  user_.ExpectMsgBox(MsgBoxResult::kNo, "Really lose changes?");
  user_.Click(f.btnIgnore);
  EXPECT_TRUE(f.fraDetailDetail.Visible());
  user_.ExpectMsgBox(MsgBoxResult::kYes, "Really lose changes?");
  user_.Click(f.btnIgnore);
  EXPECT_EQ(bol::ItemView(modBOL::CurrentBOL(), 1).I32(bol::item::kWeight), 0);

  // Nothing selected: Edit and Enter in the list say so.
  f.lstDetails.SetListIndex(-1);
  // Each ExpectMsgBox is queued before the action that raises it: the first prompt comes from
  // Edit, the second from Enter in the list.
  user_.ExpectMsgBox(MsgBoxResult::kOK, "You must select an item to edit");
  user_.Click(f.btnEdit);
  user_.ExpectMsgBox(MsgBoxResult::kOK, "You must select an item to edit");
  user_.Focus(f.lstDetails);
  user_.PressEnter();
}

TEST_F(BooksTest, ClosingTheItemEditorGivesTheFocusBackToWhatOpenedIt) {
  frmBOL& f = Editor();
  // The control must also be shown and enabled, so a focus left on a hidden or disabled control
  // does not pass.
  auto focus_shown = [&](forms::Control& c) {
    return c.HasFocus() && c.IsShown() && c.IsEffectivelyEnabled();
  };
  user_.Click(f.btnAdd);
  user_.TypeInto(f.txtDescription, "Crates");
  user_.Click(f.btnSave);
  // Save hands the focus back to Add, the control that opened the editor.
  EXPECT_TRUE(focus_shown(f.btnAdd));

  // Opened from the list by Enter, and by a double click.
  user_.Pick(f.lstDetails, 0);
  user_.PressEnter();
  EXPECT_TRUE(f.cboProduct.HasFocus());
  user_.Click(f.btnIgnore);
  EXPECT_TRUE(focus_shown(f.lstDetails));
  // A double click opens the picked row like Enter.
  user_.DblClick(f.lstDetails);
  user_.Click(f.btnSave);
  EXPECT_TRUE(focus_shown(f.lstDetails));
  user_.Pick(f.lstDetails, 0);
  user_.DblClick(f.lstDetails);
  // Yes deletes the only item, and the focus still returns to the list that opened the editor.
  user_.ExpectMsgBox(MsgBoxResult::kYes, "Are you sure you want to delete this item?");
  user_.Click(f.btnDelete);
  EXPECT_TRUE(focus_shown(f.lstDetails));

  // The opener gone meanwhile: the list takes the focus.
  user_.Click(f.btnAdd);
  // With Add disabled while the editor is open, there is no opener to return to, so the list takes
  // the focus.
  f.btnAdd.SetEnabled(false);
  user_.Click(f.btnIgnore);
  EXPECT_TRUE(focus_shown(f.lstDetails));
}

TEST_F(BooksTest, TwentyItemsAtMostAndDeleteShiftsTheRest) {
  frmBOL& f = Editor();
  // Item n weighs n * 10, so item 20 weighs 200.
  for (int n = 1; n <= 20; ++n) {
    user_.Click(f.btnAdd);
    user_.TypeInto(f.txtDescription, "Item " + std::to_string(n));
    user_.TypeInto(f.txtWeight, std::to_string(n * 10));
    user_.Click(f.btnSave);
  }
  // A 21st Add is refused with this message, and the editor stays closed.
  user_.ExpectMsgBox(MsgBoxResult::kOK, "Maximum of 20 line items per BOL");
  user_.Click(f.btnAdd);
  EXPECT_FALSE(f.fraDetailDetail.Visible());

  user_.ExpectMsgBox(MsgBoxResult::kOK, "You must select an item to edit");
  // A double click with no row picked gives the same message as Edit.
  user_.DblClick(f.lstDetails);  // nothing selected yet
  // Entry 2 is item 3; deleting it shifts items 4 to 20 down one place.
  user_.Pick(f.lstDetails, 2);
  user_.DblClick(f.lstDetails);
  // A changed weight followed by No to the delete prompt keeps the editor open.
  user_.TypeInto(f.txtWeight, "9");
  user_.ExpectMsgBox(MsgBoxResult::kNo, "Are you sure you want to delete this item?");
  user_.Click(f.btnDelete);
  EXPECT_TRUE(f.fraDetailDetail.Visible());
  user_.ExpectMsgBox(MsgBoxResult::kYes, "Are you sure you want to delete this item?");
  user_.Click(f.btnDelete);
  // After the delete no item is being edited.
  EXPECT_EQ(f.CurrentItem(), 0);
  ASSERT_EQ(f.lstDetails.ListCount(), 19);
  const bol::BOLRecord& bill = modBOL::CurrentBOL();
  // The item count byte in the bill drops to 19; item 3 now holds "Item 4", item 19 holds the old
  // item 20 with weight 200, and slot 20 is blanked to spaces and zero.
  EXPECT_EQ(bol::ByteOf(bill.View(), bol::bill::kItemCount), 19);
  EXPECT_EQ(bol::ItemView(bill, 3).Text(bol::item::kDescription), "Item 4");
  EXPECT_EQ(bol::ItemView(bill, 19).I32(bol::item::kWeight), 200);
  EXPECT_EQ(bol::ItemView(bill, 20).Raw(bol::item::kDescription), std::string(250, ' '));
  EXPECT_EQ(bol::ItemView(bill, 20).I32(bol::item::kWeight), 0);
}

TEST_F(BooksTest, AProductPickFillsTheItemAndComputesItsWeight) {
  frmBOL& f = Editor();
  user_.Click(f.btnAdd);
  // The package count is typed before the product pick, so the pick multiplies it: 3 * 150 = 450.
  user_.TypeInto(f.txtNumberOfPackages, "3");
  int beeps = user_.beeps();
  // The beep count is taken now, so the one beep for cutting the four-letter code to two can be
  // counted.
  user_.Pick(f.cboProduct, 0);  // Oak flooring, 150 lb a package
  EXPECT_EQ(f.CurrentProductRecord(), 1);
  EXPECT_EQ(f.cboHandlingUnitsType.Text(), "PT");  // a four-letter code keeps two, with a beep
  EXPECT_EQ(user_.beeps(), beeps + 1);
  EXPECT_EQ(f.cboPackagesType.Text(), "BD");
  // The type boxes filled so stand on the entries of their codes, where their lists open.
  EXPECT_EQ(f.cboHandlingUnitsType.List(f.cboHandlingUnitsType.EntryOfText()), "PT - Pallet");
  EXPECT_EQ(f.cboPackagesType.List(f.cboPackagesType.EntryOfText()), "BD - Bundle");
  // The pick sets the handling units to 1.
  EXPECT_EQ(f.txtHandlingUnits.Text(), "1");
  EXPECT_EQ(f.txtWeight.Text(), "450");
  EXPECT_EQ(f.txtClass.Text(), "55");
  EXPECT_EQ(f.txtDescription.Text(), "Prefinished oak boards");
  // Empties the package count; picking the same product again then sets the count to 1 and the
  // weight to 1 * 150.
  user_.TypeInto(f.txtNumberOfPackages, "");
  user_.Backspace();
  user_.Pick(f.cboProduct, 0);  // the same product again recomputes
  EXPECT_EQ(f.txtNumberOfPackages.Text(), "1");
  EXPECT_EQ(f.txtWeight.Text(), "150");
  user_.Click(f.btnSave);
  EXPECT_EQ(bol::ItemView(modBOL::CurrentBOL(), 1).Text(bol::item::kProductName), "Oak flooring");

  // 9999 packages of 999,999 lb: refused, the weight box keeps its text.
  user_.Click(f.btnAdd);
  user_.TypeInto(f.txtNumberOfPackages, "9999");
  user_.TypeInto(f.txtWeight, "77");
  user_.ExpectMsgBox(MsgBoxResult::kOK, "999,999 lb");
  user_.Pick(f.cboProduct, 1);
  EXPECT_EQ(f.txtWeight.Text(), "77");
  EXPECT_EQ(f.chkHazardousMaterialsFlag.Value(), 1);
  // A pasted non-number stores 0.
  f.txtHandlingUnits.SetText("2e5");
  user_.Click(f.btnSave);
  EXPECT_EQ(bol::ItemView(modBOL::CurrentBOL(), 2).I32(bol::item::kHandlingUnits), 0);
  EXPECT_EQ(bol::ItemView(modBOL::CurrentBOL(), 2).I32(bol::item::kWeight), 77);
}

// The pure line-item helpers, without a form.
TEST(LineItemRules, CubeTextAndWholeNumbers) {
  // Zero and NaN give an empty text, a fraction loses its leading zero, and a whole value keeps
  // its point.
  EXPECT_EQ(bol::CubeText(0), "");
  EXPECT_EQ(bol::CubeText(0.25), ".25");
  EXPECT_EQ(bol::CubeText(12), "12.");
  EXPECT_EQ(bol::CubeText(std::numeric_limits<double>::quiet_NaN()), "");
  // WholeNumberOf trims spaces; any other character, or an empty text, gives 0.
  EXPECT_EQ(bol::WholeNumberOf(" 42 "), 42);
  EXPECT_EQ(bol::WholeNumberOf("4x"), 0);
  EXPECT_EQ(bol::WholeNumberOf(""), 0);
  // PackagesWeight gives the product only up to 999999: 9999 * 100 = 999900 fits, 9999 * 101 =
  // 1009899 does not, and 2 * 2147483647, past int, gives no value either.
  EXPECT_EQ(bol::PackagesWeight(3, 150), 450);
  EXPECT_EQ(bol::PackagesWeight(9999, 100), 999900);
  EXPECT_FALSE(bol::PackagesWeight(9999, 101).has_value());
  EXPECT_FALSE(bol::PackagesWeight(2, 2147483647).has_value());
}

TEST_F(BooksTest, APickFillsTheBlockAndSaveRewritesThatRecord) {
  frmBOL& f = app_.Get<frmBOL>();
  f.Show();
  // The list order is not record order: entry 2 is record 1 and entry 0 is record 2, so the tests
  // read the record number from CurrentShipperRecord.
  ASSERT_EQ(f.cboShipperName.ListCount(), 3);
  EXPECT_EQ(f.cboShipperName.List(0), "birch Lane Foods");
  user_.Pick(f.cboShipperName, 2);  // Maple Row Millworks, record 1
  EXPECT_EQ(f.CurrentShipperRecord(), 1);
  EXPECT_EQ(f.txtShipperCity.Text(), "Harlow");
  EXPECT_EQ(f.txtShipper.Text(), "S-100");
  // A pick also writes the party into the current bill record and marks it changed.
  EXPECT_EQ(modBOL::CurrentBOL().View().Text(bol::bill::kShipperCity), "Harlow");
  EXPECT_EQ(modBOL::CurrentBOL().View().Text(bol::bill::kShipperName), "Maple Row Millworks");
  EXPECT_TRUE(f.BOLChanged());

  // A consignee pick leaves the shipper's number alone.
  user_.Pick(f.cboConsigneeName, 1);  // Cedar Point Glass, record 3
  EXPECT_EQ(f.txtConsigneePhone.Text(), "216-555-0142");
  EXPECT_EQ(f.txtShipper.Text(), "S-100");

  const std::string book_before = Read("Shipper.dat");
  user_.TypeInto(f.txtShipperCity, "Lakeview");
  // Save rewrites the picked record in place: the size is unchanged, record 1 has the new city at
  // offset 60, and every record from byte 169 on is byte-for-byte as before.
  user_.MenuClick(f.mnuFileSaveShipper);
  EXPECT_EQ(Read("Shipper.dat").size(), book_before.size());
  EXPECT_EQ(Record("Shipper.dat", 1, 169).substr(60, 8), "Lakeview");
  EXPECT_EQ(Read("Shipper.dat").substr(169), book_before.substr(169));
  EXPECT_EQ(f.cboShipperName.ListCount(), 3);

  user_.TypeInto(f.txtShipperCity, "Northgate");
  // Save As appends a record and selects it: it becomes record 4, the list entry's ItemData points
  // to it, and record 1 keeps Lakeview.
  user_.MenuClick(f.mnuFileSaveAsShipper);
  EXPECT_EQ(f.CurrentShipperRecord(), 4);
  EXPECT_EQ(Read("Shipper.dat").size(), 4u * 169);
  EXPECT_EQ(f.cboShipperName.ListCount(), 4);
  EXPECT_EQ(f.cboShipperName.ItemData(f.cboShipperName.ListIndex()), 4);
  EXPECT_EQ(Record("Shipper.dat", 1, 169).substr(60, 8), "Lakeview");
}

TEST_F(BooksTest, AnEntryThatDoesNotFitIsReportedAndLeavesTheBookAsItWas) {
  frmBOL& f = app_.Get<frmBOL>();
  f.Show();
  user_.Pick(f.cboShipperName, 2);  // Maple Row Millworks, record 1
  user_.TypeInto(f.txtShipperCity, "Northgate");
  const std::string book_before = Read("Shipper.dat");
  {
    // Caps file sizes at the current size plus 40 bytes, less than one 169-byte record, so the
    // append fails; the limit ends with the block.
    testkit::FileSizeLimit full_disk(book_before.size() + 40);
    user_.ExpectMsgBox(MsgBoxResult::kOK, "The entry was not saved.");
    user_.MenuClick(f.mnuFileSaveAsShipper);
  }
  // The prompt carries the system's error text; the book is byte-identical and the list unchanged,
  // so no partial record stays behind.
  EXPECT_NE(user_.LastPrompt().find("File too large"), std::string::npos) << user_.LastPrompt();
  EXPECT_EQ(Read("Shipper.dat"), book_before);
  EXPECT_EQ(f.cboShipperName.ListCount(), 3);
  // Once there is room again the same command appends one whole record.
  user_.MenuClick(f.mnuFileSaveAsShipper);
  EXPECT_EQ(Read("Shipper.dat").size(), book_before.size() + 169);
  EXPECT_EQ(f.CurrentShipperRecord(), 4);
}

TEST_F(BooksTest, DeleteChangesOnlyTheStatusByteOfThePickedRecord) {
  frmBOL& f = app_.Get<frmBOL>();
  f.Show();
  const std::string before = Read("Consigne.dat");
  // With no record picked, Delete leaves the book alone.
  user_.MenuClick(f.mnuEditDeleteConsignee);  // nothing picked yet: nothing happens
  EXPECT_EQ(Read("Consigne.dat"), before);

  // Entry 0 is record 2, so its status byte is the last of the second record, offset 169 + 168.
  user_.Pick(f.cboConsigneeName, 0);  // birch Lane Foods, record 2
  user_.TypeInto(f.txtConsigneeAddress, "typed over, not saved");
  user_.MenuClick(f.mnuEditDeleteConsignee);
  std::string after = Read("Consigne.dat");
  ASSERT_EQ(after.size(), before.size());
  // Delete sets that byte to 255; putting the old byte back makes the file equal to before, so
  // nothing else, not even the typed-over address, was written.
  EXPECT_EQ(static_cast<std::uint8_t>(after[169 + 168]), 255);
  after[169 + 168] = before[169 + 168];
  EXPECT_EQ(after, before);
  // The deleted name leaves the list, and the block is cleared in both the form and the bill.
  EXPECT_EQ(f.cboConsigneeName.ListCount(), 2);
  EXPECT_EQ(f.cboConsigneeName.Text(), "");
  EXPECT_EQ(f.txtConsigneeAddress.Text(), "");
  EXPECT_EQ(modBOL::CurrentBOL().View().Text(bol::bill::kConsigneeName), "");

  // A later Save of the block brings the same record back.
  user_.TypeInto(f.cboConsigneeName, "Birch Lane Foods");
  user_.MenuClick(f.mnuFileSaveConsignee);
  EXPECT_EQ(Read("Consigne.dat").size(), before.size());
  EXPECT_EQ(f.cboConsigneeName.ListCount(), 3);
  EXPECT_EQ(Record("Consigne.dat", 2, 169).substr(0, 16), "Birch Lane Foods");
}

TEST_F(BooksTest, NewAndOpenForgetThePickedRecords) {
  frmBOL& f = app_.Get<frmBOL>();
  f.Show();
  user_.Pick(f.cboShipperName, 2);  // record 1
  // New asks about the changed bill; No discards it.
  user_.ExpectMsgBox(MsgBoxResult::kNo, "Save Changes?");
  user_.MenuClick(f.mnuFileNewBOL);
  // -1 means no record is picked.
  EXPECT_EQ(f.CurrentShipperRecord(), -1);
  // A shipper typed into the new bill is appended, not written over record 1.
  user_.TypeInto(f.cboShipperName, "Quarry Hill Stone");
  user_.TypeInto(f.txtShipperCity, "Granby");
  const std::string first = Record("Shipper.dat", 1, 169);
  // With no picked record, Save appends record 4 and leaves record 1 as it was.
  user_.MenuClick(f.mnuFileSaveShipper);
  EXPECT_EQ(Record("Shipper.dat", 1, 169), first);
  EXPECT_EQ(f.CurrentShipperRecord(), 4);
  EXPECT_EQ(Record("Shipper.dat", 4, 169).substr(0, 17), "Quarry Hill Stone");
}

TEST_F(BooksTest, DefaultsAreSelectedAtStartAndByNew) {
  // Default records in the order shipper, consignee, third party, product, with 0 for none:
  // shipper 3 and product 2 here.
  WriteFile("BOLDef.dat", testkit::bol::DefaultsBytes(3, 0, 0, 2));
  frmBOL& f = app_.Get<frmBOL>();
  f.Show();
  EXPECT_EQ(f.cboShipperName.Text(), "Cedar Point Glass");
  EXPECT_EQ(f.txtShipperZipCode.Text(), "44101");
  EXPECT_EQ(f.CurrentShipperRecord(), 3);
  EXPECT_EQ(f.CurrentProductRecord(), 2);
  // Defaults applied at start leave the first bill clean; after New they count as a change.
  EXPECT_FALSE(f.BOLChanged());  // the first bill is clean
  user_.MenuClick(f.mnuFileNewBOL);
  EXPECT_EQ(f.txtShipperZipCode.Text(), "44101");
  EXPECT_TRUE(f.BOLChanged());  // a default party was selected into it
}

TEST_F(BooksTest, DefaultsDialogStoresOnOkAndCancelPutsBack) {
  Bytes shippers = SampleShippers();
  // Setting the status byte of record 3 to 255 deletes the shipper default.
  shippers[169 * 2 + 168] = 255;  // record 3 deleted
  WriteFile("Shipper.dat", shippers);
  WriteFile("BOLDef.dat", testkit::bol::DefaultsBytes(3, 1, 0, 2));
  modBOL::LoadBOLDefaults();
  frmBOLDefaults& d = app_.Get<frmBOLDefaults>();
  d.Show();
  EXPECT_EQ(d.cboShipperName.Text(), "{None}");  // its default is deleted
  EXPECT_EQ(d.cboConsigneeName.Text(), "Maple Row Millworks");
  EXPECT_EQ(d.cboProduct.Text(), "Pool acid");
  // Loading the dialog turns a default that points at a deleted record into 0 in memory.
  EXPECT_EQ(modBOL::Defaults().View().I32(bol::defaults::kShipperDefault), 0);
  user_.Pick(d.cboConsigneeName, 1);  // birch Lane Foods
  // Cancel restores the in-memory defaults (shipper 3, consignee 1) and leaves the file untouched.
  user_.Click(d.btnCancel);
  EXPECT_FALSE(d.IsLoaded());
  EXPECT_EQ(modBOL::Defaults().View().I32(bol::defaults::kConsigneeDefault), 1);
  EXPECT_EQ(modBOL::Defaults().View().I32(bol::defaults::kShipperDefault), 3);
  Bytes unchanged = testkit::bol::DefaultsBytes(3, 1, 0, 2);
  EXPECT_EQ(Read("BOLDef.dat"), AsText(unchanged));

  d.Show();
  user_.Pick(d.cboConsigneeName, 1);
  // OK stores the picked consignee, entry 1, which is record 2, and the deleted shipper as 0.
  user_.Click(d.btnOK);
  Bytes saved = testkit::bol::DefaultsBytes(0, 2, 0, 2);
  EXPECT_EQ(Read("BOLDef.dat"), AsText(saved));
}

TEST_F(BooksTest, DefaultsDialogWithoutAFileCreatesNoneOnCancel) {
  // With no product book the lists show {None}; opening the dialog creates an empty Product.dat,
  // but closing it without OK writes no BOLDef.dat.
  fs::remove(dir_.File("Product.dat"));
  frmBOLDefaults& d = app_.Get<frmBOLDefaults>();
  d.Show();
  EXPECT_EQ(d.cboShipperName.Text(), "{None}");
  EXPECT_EQ(d.cboProduct.Text(), "{None}");
  EXPECT_TRUE(fs::exists(dir_.File("Product.dat")));
  user_.CloseForm(d);
  EXPECT_FALSE(fs::exists(dir_.File("BOLDef.dat")));
}

TEST_F(BooksTest, OpenDialogListsOnlyBillsAndCancelReturnsNothing) {
  fs::create_directories(dir_.File("BOLData"));
  // Bill-sized files in either letter case are listed, but notes.txt is not.
  WriteFile("BOLData/A1.BOL", Bytes(7504, ' '));
  WriteFile("BOLData/b2.bol", Bytes(7504, ' '));
  WriteFile("BOLData/notes.txt", Bytes(3, ' '));
  frmBOLOpen& open = app_.Get<frmBOLOpen>();
  // LoadMe blocks while its dialog is open, so WhenShown queues the actions to run once the dialog
  // appears.
  user_.WhenShown("frmBOLOpen", [&] {
    EXPECT_EQ(open.File1.ListCount(), 2);
    user_.Click(open.btnCancel);
  });
  // LoadMe gives the chosen file name, or empty on Cancel, on OK with nothing picked, or when the
  // dialog is closed.
  EXPECT_EQ(open.LoadMe(), "");
  user_.WhenShown("frmBOLOpen", [&] { user_.Click(open.btnOK); });  // nothing selected
  EXPECT_EQ(open.LoadMe(), "");
  user_.WhenShown("frmBOLOpen", [&] {
    open.File1.SetFileName("b2.bol");
    user_.DblClick(open.File1);
  });
  EXPECT_EQ(open.LoadMe(), "b2.bol");
  user_.WhenShown("frmBOLOpen", [&] { user_.CloseForm(open); });
  EXPECT_EQ(open.LoadMe(), "");

  // With no BOLData folder, a message names the folder and LoadMe gives empty.
  fs::remove_all(dir_.File("BOLData"));
  user_.ExpectMsgBox(MsgBoxResult::kOK, "BOLData");
  EXPECT_EQ(open.LoadMe(), "");
}

}  // namespace
}  // namespace frelane::testing

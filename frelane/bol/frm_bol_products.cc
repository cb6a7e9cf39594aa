/*
 * Edits the records of the product book one at a time. Every editor control writes into the shared
 * product buffer on change or click, so Save writes the buffer rather than reading the controls.
 * ShowProduct fills the controls from the buffer, and their change handlers store the text back.
 * edited_product_record_ holds the number of the record being edited, or -1 for a new one. Save
 * overwrites that record or appends a new one, Save As New always appends, and Delete only marks
 * the stored status byte.
 */
#include "frelane/bol/frm_bol_products.h"

#include <cmath>
#include <string>

#include "frelane/bol/bol_records.h"
#include "frelane/bol/combo_limits.h"
#include "frelane/bol/line_items.h"
#include "frelane/bol/mod_bol.h"
#include "frelane/bol/record_book.h"
#include "frelane/core/field_helpers.h"
#include "frelane/core/form_helpers.h"
#include "frelane/core/form_setup.h"
#include "platform/os/cp1252.h"

namespace frelane {
namespace {

namespace product = bol::product;

// Width limits for the product name box and the two type boxes, applied by RefuseKeyAtWidth on
// keys and CutToWidth on changes.
constexpr std::size_t kNameWidth = 50;
constexpr std::size_t kTypeWidth = 4;

// A fresh view on each call, so a handler writes into whatever record ClearEditor or a read last
// put in the buffer.
os::RecordView Buffer() { return modBOL::ProductBuffer().View(); }

// Opened on each use, with the fixed record size of a product.
bol::RecordBook ProductBook() {
  return bol::RecordBook(modBOL::BookPath(bol::kProductFile), product::kSize);
}

}  // namespace

frmBOLProducts::frmBOLProducts()
    : Form("frmBOLProducts", {.caption = "Products", .width = 7200, .height = 5100,
                              .key_preview = true, .center = true}) {
  Bind(cboProduct.on.Click, &frmBOLProducts::cboProduct_Click);
  Bind(cboProduct.on.Change, &frmBOLProducts::cboProduct_Change);
  // A key that would grow the name past kNameWidth is refused before it reaches the box.
  cboProduct.on.KeyPress = [this](int& key) { bol::RefuseKeyAtWidth(cboProduct, key, kNameWidth); };
  BindTypeCombo(cboHandlingUnitsType, product::kHandlingUnitType);
  BindTypeCombo(cboPackagesType, product::kPackageType);
  chkHazardousMaterialsFlag.on.Click = [this] {
    // Any check value other than 1 stores 0.
    bol::SetByte(Buffer(), product::kHazmat, chkHazardousMaterialsFlag.Value() == 1 ? 1 : 0);
  };
  txtDescription.on.Change = [this] {
    Buffer().SetUtf8Text(product::kDescription, modMain::Trim(txtDescription.Text()));
  };
  txtWeight.on.Change = [this] {
    // Blank or non-numeric text stores 0, and large values are clamped to 32 bits; see
    // WholeNumberOf.
    Buffer().SetI32(product::kWeightPerPackage, bol::WholeNumberOf(txtWeight.Text()));
  };
  txtWeight.on.KeyPress = [this](int& key) { modMain::SetNumericKey(txtWeight, key, 6, 0); };
  txtClass.on.Change = [this] {
    Buffer().SetUtf8Text(product::kClass, modMain::Trim(txtClass.Text()));
  };
  txtClass.on.KeyPress = [this](int& key) { modMain::SetNumericKey(txtClass, key, 5, 1); };
  cboProduct.on.GotFocus = [this] { modMain::SelectAllText(cboProduct); };
  // Each box gets its own handler, which captures that box's pointer.
  for (forms::TextBox* box : {&txtDescription, &txtWeight, &txtClass}) {
    box->on.GotFocus = [box] { modMain::SelectAllText(*box); };
  }
  Bind(mnuFileNew.on.Click, &frmBOLProducts::mnuFileNew_Click);
  Bind(mnuFileSave.on.Click, &frmBOLProducts::mnuFileSave_Click);
  Bind(mnuFileSaveAsNew.on.Click, &frmBOLProducts::mnuFileSaveAsNew_Click);
  Bind(mnuEditDelete.on.Click, &frmBOLProducts::mnuEditDelete_Click);
  mnuFileExit.on.Click = [this] { Unload(); };
}

void frmBOLProducts::BindTypeCombo(forms::ComboBox& box, const os::Field& field) {
  // The handlers capture the box by reference; both boxes passed in are members of this form.
  box.on.Change = [&box, field] {
    if (bol::CutToWidth(box, kTypeWidth)) return;  // the cut text has been stored already
    Buffer().SetUtf8Text(field, modMain::Trim(box.Text()));
  };
  // An entry of the list ("CT - Carton") stores its code.
  box.on.Click = [&box, field] { Buffer().SetUtf8Text(field, box.Text().substr(0, 2)); };
  box.on.KeyPress = [&box](int& key) { bol::RefuseKeyAtWidth(box, key, kTypeWidth); };
  box.on.GotFocus = [&box] { modMain::SelectAllText(box); };
}

void frmBOLProducts::Form_Load() {
  modMain::SetFormIcon(*this);
  // Clearing leaves edited_product_record_ at -1, and the menus are enabled to match.
  ClearEditor();
  modBOL::LoadProductList(cboProduct, 0, false);
  FillPackagingLists();
}

void frmBOLProducts::Form_KeyPress(int& key) {
  // Every control except the description box passes the key through EnterAsTab.
  if (ActiveControl() != &txtDescription) modMain::EnterAsTab(key);
}

void frmBOLProducts::ClearEditor() {
  cboProduct.SetText("");
  cboHandlingUnitsType.SetText("");
  cboPackagesType.SetText("");
  txtDescription.SetText("");
  txtWeight.SetText("");
  txtClass.SetText("");
  chkHazardousMaterialsFlag.SetValue(0);
  // The whole buffer is reset, then the five text fields are set through SetText to an empty text.
  modBOL::ProductBuffer() = bol::ProductRecord{};
  os::RecordView v = Buffer();
  for (const os::Field& f : {product::kName, product::kHandlingUnitType, product::kPackageType,
                             product::kDescription, product::kClass}) {
    v.SetText(f, "");
  }
  // -1 marks a product that is not yet in the book.
  edited_product_record_ = -1;
  EnableCommands();
}

void frmBOLProducts::ShowProduct() {
  os::ConstRecordView v = modBOL::ProductBuffer().View();
  // The type codes are read raw and converted from Windows-1252 untrimmed, so a code shows exactly
  // as stored.
  const std::string units = v.Raw(product::kHandlingUnitType);
  const std::string packages = v.Raw(product::kPackageType);
  const std::string description = modMain::Trim(v.Utf8Text(product::kDescription));
  const std::int32_t weight = v.I32(product::kWeightPerPackage);
  const std::string freight_class = modMain::Trim(v.Utf8Text(product::kClass));
  const int hazmat = bol::ByteOf(v, product::kHazmat) == 1 ? 1 : 0;
  // Each box's change handler stores its text back into the buffer.
  cboHandlingUnitsType.SetText(os::Cp1252ToUtf8(units));
  cboPackagesType.SetText(os::Cp1252ToUtf8(packages));
  chkHazardousMaterialsFlag.SetValue(hazmat);
  txtDescription.SetText(description);
  // A weight of 0 shows as "0", not as a blank.
  txtWeight.SetText(std::to_string(weight));
  txtClass.SetText(freight_class);
}

bool frmBOLProducts::SaveProduct() {
  std::string error;
  bol::RecordBook book = ProductBook();
  std::int32_t record = edited_product_record_;
  if (record == -1) {
    std::optional<int> appended = book.Append(modBOL::ProductBuffer().bytes, &error);
    if (!appended) {
      // When Append fails with an empty error text, a fixed message is shown instead.
      modBOL::ShowFileError(error.empty() ? "Product.dat cannot be written." : error);
      return false;
    }
    record = *appended;
  } else if (!book.Write(record, modBOL::ProductBuffer().bytes, &error)) {
    modBOL::ShowFileError(error);
    return false;
  }
  // After an append, the editor points at the new record, so a second Save overwrites it instead
  // of adding another.
  edited_product_record_ = record;
  // The name list is reloaded, so a new or renamed product appears in it.
  modBOL::LoadProductList(cboProduct, record, false);
  EnableCommands();
  return true;
}

void frmBOLProducts::FillPackagingLists() {
  for (forms::ComboBox* box : {&cboHandlingUnitsType, &cboPackagesType}) {
    box->Clear();
    // Typed text counts as an entry when it equals the entry's code or the whole entry, in either
    // case.
    box->SetEntryMatch(bol::IsPackagingEntryOf);
    // Both lists get the same 25 entries.
    for (const char* code : bol::kPackagingCodes) box->AddItem(code);
  }
}

void frmBOLProducts::cboProduct_Click() {
  const int index = cboProduct.ListIndex();
  // A negative index means no item is chosen, and the editor is left unchanged.
  if (index < 0) return;
  // ItemData holds the product's record number in the book.
  const std::int32_t record = cboProduct.ItemData(index);
  if (!modBOL::ReadBookRecord(bol::kProductFile, record, modBOL::ProductBuffer().bytes)) return;
  edited_product_record_ = record;
  ShowProduct();
  EnableCommands();
}

void frmBOLProducts::cboProduct_Change() {
  // When the name had to be cut, the function returns early, as the type boxes do in
  // BindTypeCombo.
  if (bol::CutToWidth(cboProduct, kNameWidth)) return;
  Buffer().SetUtf8Text(product::kName, modMain::Trim(cboProduct.Text()));
  EnableCommands();
}

void frmBOLProducts::EnableCommands() {
  const bool chosen = edited_product_record_ != -1;
  // Save is enabled for a record in the book, or for a new product whose name is not blank.
  mnuFileSave.SetEnabled(chosen || !modMain::Trim(cboProduct.Text()).empty());
  // Save As New and Delete both need a record that is already in the book.
  mnuFileSaveAsNew.SetEnabled(chosen);
  mnuEditDelete.SetEnabled(chosen);
}

void frmBOLProducts::mnuFileNew_Click() { ClearEditor(); }

void frmBOLProducts::mnuFileSave_Click() {
  // The record is marked in use before it is written.
  bol::SetByte(Buffer(), product::kStatus, bol::kStatusInUse);
  SaveProduct();
}

void frmBOLProducts::mnuFileSaveAsNew_Click() {
  // Forgetting the record number makes SaveProduct append a copy, and the record being edited
  // stays as it is in the book.
  edited_product_record_ = -1;
  bol::SetByte(Buffer(), product::kStatus, bol::kStatusInUse);
  SaveProduct();
}

void frmBOLProducts::mnuEditDelete_Click() {
  // Only the status byte changes: edits not saved stay out of the file.
  if (edited_product_record_ == -1) return;
  std::string error;
  // Writes the single byte at the status field's offset of the stored record.
  if (!ProductBook().WriteByte(edited_product_record_, product::kStatus.offset,
                               bol::kStatusDeleted, &error)) {
    modBOL::ShowFileError(error);
    return;
  }
  modBOL::LoadProductList(cboProduct, 0, false);
  // The editor then starts a new product, with record -1.
  ClearEditor();
}

}  // namespace frelane

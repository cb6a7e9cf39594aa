// frmBOL: validation, saving, and the file commands (new, open, save, save as, delete,
// close) with the other menu commands.
#include <string>

#include "frelane/bol/bill_files.h"
#include "frelane/bol/frm_bol.h"
#include "frelane/bol/frm_bol_defaults.h"
#include "frelane/bol/frm_bol_products.h"
#include "frelane/bol/frm_bol_open.h"
#include "frelane/bol/frm_print.h"
#include "frelane/bol/mod_bol.h"
#include "frelane/bol/print_bol.h"
#include "frelane/core/field_helpers.h"
#include "platform/forms/application.h"

namespace frelane {
namespace {

namespace msgbox = forms::msgbox;

bool Filled(const std::string& text) { return !modMain::Trim(text).empty(); }

bool Ask(const std::string& question) {
  return forms::MsgBox(question, msgbox::kYesNo | msgbox::kQuestion) == forms::MsgBoxResult::kYes;
}

std::string ChangedElsewhere(const std::string& name) {
  return "This BOL (" + bol::BillNamePart(name) +
         ") has been saved by another window or program since you opened it.  Do you wish to "
         "replace it with yours?  No keeps the other one.";
}

void ShowNotSaved(const std::string& why) {
  modBOL::ShowFileError("The BOL was not saved.\r\n" + why);
}

constexpr char kUnusableNumber[] =
    "The first 8 characters of the BOL # name its file: they may not hold / \\ : * ? \" < > | "
    "or control characters, nor be \".\" or hold \"..\".";

}  // namespace

// Checks run in a fixed order and stop at the first failure, which shows one message and returns
// false. Third-party details are required when freight is paid by option 2 or COD is remitted to
// the third party. The COD checks apply only when a COD amount is entered.
bool frmBOL::ValidateBOL() {
  auto fail = [](const char* message) {
    forms::MsgBox(message);
    return false;
  };
  // Filled trims first, so a BOL # of only blanks counts as missing.
  if (!Filled(txtBOL.Text())) return fail("You must specify a BOL#");
  if (!ValidateDate(txtShipmentDate.Text())) {
    return fail("Invalid Date.  The date must be in the format of mm/dd/yyyy.");
  }
  if (!Filled(cboShipperName.Text()) || !Filled(txtShipperAddress.Text()) ||
      !Filled(txtShipperCity.Text()) || !Filled(txtShipperState.Text()) ||
      !Filled(txtShipperZipCode.Text())) {
    return fail("You must enter all Shipper information.");
  }
  if (!Filled(cboConsigneeName.Text()) || !Filled(txtConsigneeAddress.Text()) ||
      !Filled(txtConsigneeCity.Text()) || !Filled(txtConsigneeState.Text()) ||
      !Filled(txtConsigneeZipCode.Text())) {
    return fail("You must enter all Consignee information.");
  }
  if (!optFreightChargesPaidBy(0).Value() && !optFreightChargesPaidBy(1).Value() &&
      !optFreightChargesPaidBy(2).Value()) {
    return fail("You must specify the party responsible for paying the freight.");
  }
  if (optFreightChargesPaidBy(2).Value() || chkRemitCODToThirdParty.Value() == 1) {
    if (!Filled(cboThirdPartyName.Text()) || !Filled(txtThirdPartyAddress.Text()) ||
        !Filled(txtThirdPartyCity.Text()) || !Filled(txtThirdPartyState.Text()) ||
        !Filled(txtThirdPartyZipCode.Text())) {
      return fail("You must enter all Third Party information.");
    }
  }
  // An empty COD amount ends validation here, so the check-type, COD-fee and remit boxes are then
  // not required at all.
  if (!Filled(txtCODAmount.Text())) return true;
  if (chkCashiersCheckOnly.Value() != 1 && chkConsigneeCheckOK.Value() != 1) {
    return fail("You must specify the acceptable type of check.");
  }
  if (chkCODFeePrepaid.Value() != 1 && chkCODFeeCollect.Value() != 1) {
    return fail("You must specify if the COD Fee is Prepaid of Collect.");
  }
  if (chkRemitCODToShipper.Value() != 1 && chkRemitCODToThirdParty.Value() != 1) {
    return fail("You must specify the party to which COD should be remitted.");
  }
  return true;
}

// Validates the form, checks the number can name a file, refuses paths the bill may not own, and
// asks before replacing a file. It then writes and clears bol_changed_. Any refusal or No returns
// false and leaves bol_changed_ set, so callers such as AskSaveChanges stop.
bool frmBOL::SaveBOL() {
  if (!ValidateBOL()) return false;
  // The trimmed number is both validated and turned into the file name, so leading and trailing
  // blanks never reach the name.
  std::string number = modMain::Trim(txtBOL.Text());
  if (!bol::IsUsableBillName(number)) {
    forms::MsgBox(kUnusableNumber);
    return false;
  }
  std::string name = bol::BillFileName(number);
  std::string refusal;
  if (!bol::OwnBillPath(name, &refusal, bol::BillUse::kSave)) {
    // Refused before anything is asked: no answer could let it be written.
    ShowNotSaved(refusal);
    return false;
  }
  if (bol::ExistingBillFile(name)) {
    // Another bill's file, or this bill's own file now holding a bill of another number
    // (the numbers agree only in their first 8 characters): replacing it needs a Yes.
    bool ask = !bol::SameNameNoCase(name, modBOL::CurrentBOLFile());
    // For the same file name, the stored bill is read back; an unreadable file or a different
    // stored BOL number also makes it ask.
    if (!ask) {
      bol::BOLRecord stored;
      std::string ignored;
      ask = bol::ReadBillFile(name, &stored, &ignored) != bol::BillRead::kOk ||
            stored.View().Text(bol::bill::kBOLNumber) !=
                modBOL::CurrentBOL().View().Text(bol::bill::kBOLNumber);
    }
    if (ask) {
      if (!Ask("A BOL with this # (" + bol::BillNamePart(name) +
               ") already exists, do you wish to replace it?")) {
        return false;
      }
    } else if (bol::StampOfBillFile(name) != modBOL::CurrentBOLStamp() &&
               !Ask(ChangedElsewhere(name))) {
      // Its own file, saved meanwhile by another instance: never overwritten unasked.
      return false;
    }
  }
  // bol_changed_ is cleared only after a successful write, so a failed write still counts as
  // unsaved.
  if (!WriteBOLFile(name)) return false;
  bol_changed_ = false;
  return true;
}

// The folder is created when needed before writing. Either failure shows the error and leaves
// CurrentBOLFile and its stamp as they were.
bool frmBOL::WriteBOLFile(const std::string& file_name) {
  std::string error;
  if (!bol::EnsureBillFolder(&error) ||
      !bol::WriteBillFile(file_name, modBOL::CurrentBOL(), &error)) {
    ShowNotSaved(error);
    return false;
  }
  modBOL::CurrentBOLFile() = file_name;
  // The stamp is taken after this window's own write, so the next SaveBOL does not mistake that
  // write for another program's change.
  modBOL::CurrentBOLStamp() = bol::StampOfBillFile(file_name);
  return true;
}

bool frmBOL::ReadBOLFile(const std::string& file_name) {
  // A vanished, short or unreadable file leaves the bill in the editor and its name alone.
  bol::BOLRecord record;
  std::string error;
  // Taken before the read: a save elsewhere in between then counts as a change.
  const bol::BillStamp stamp = bol::StampOfBillFile(file_name);
  if (bol::ReadBillFile(file_name, &record, &error) != bol::BillRead::kOk) {
    modBOL::ShowFileError("The BOL was not opened: " + error + ".");
    return false;
  }
  // The current bill, its name and its stamp are replaced together, and only after a successful
  // read.
  modBOL::CurrentBOL() = record;
  modBOL::CurrentBOLFile() = file_name;
  modBOL::CurrentBOLStamp() = stamp;
  return true;
}

// Returns true when the caller may go on: No discards the changes and proceeds, while Yes proceeds
// only if SaveBOL succeeds. A bill that fails validation therefore cancels New, Open or closing.
bool frmBOL::AskSaveChanges() {
  if (!Ask("Save Changes?")) return true;
  return SaveBOL();
}

void frmBOL::mnuFileNewBOL_Click() {
  if (bol_changed_ && !AskSaveChanges()) return;
  // The record is cleared and party records reset before ShowBOL, so the form shows an empty bill
  // before SelectDefaults fills in defaults.
  modBOL::ClearBOL();
  ResetPartyRecords();
  ShowBOL();
  SelectDefaults();
  // Focus moves to the BOL # only when the header frame is visible.
  if (fraHeader.Visible()) txtBOL.SetFocus();
}

void frmBOL::mnuFileOpenBOL_Click() {
  if (bol_changed_ && !AskSaveChanges()) return;
  // The open dialog returns an empty name when nothing was chosen; that leaves the current bill
  // untouched.
  std::string name = forms::App().Get<frmBOLOpen>().LoadMe();
  if (name.empty()) return;
  // A failed read has already shown its error, and the form keeps showing the old bill.
  if (!ReadBOLFile(name)) return;
  ResetPartyRecords();
  ShowBOL();
}

void frmBOL::mnuFileSaveBOL_Click() { SaveBOL(); }

void frmBOL::mnuFileSaveAsBOL_Click() {
  // Saved as a bill never saved before, so an existing file of its name needs a Yes.
  std::string previous = modBOL::CurrentBOLFile();
  modBOL::CurrentBOLFile().clear();
  // When the save is refused, the previous name is restored so a later plain Save still targets
  // the original file.
  if (!SaveBOL()) modBOL::CurrentBOLFile() = previous;
}

void frmBOL::mnuEditDeleteBOL_Click() {
  const std::string name = modBOL::CurrentBOLFile();
  // A bill never saved, or whose file is already gone, has nothing to delete.
  if (name.empty() || !bol::ExistingBillFile(name)) return;
  if (!Ask("Are you sure you want to delete the current BOL?")) return;
  std::string error;
  if (!bol::DeleteBillFile(name, &error)) {
    modBOL::ShowFileError("The BOL was not deleted.\r\n" + error);
    return;
  }
  // Cleared before New so New does not offer to save the bill just deleted.
  bol_changed_ = false;
  mnuFileNewBOL_Click();
}

void frmBOL::mnuExit_Click() { Unload(); }

void frmBOL::Form_Unload(bool& cancel) {
  // Setting cancel keeps the form open when the user chose Yes but the save failed.
  if (bol_changed_ && !AskSaveChanges()) cancel = true;
}

void frmBOL::mnuEditDefaults_Click() { forms::App().Get<frmBOLDefaults>().ShowModal(); }

void frmBOL::mnuEditProducts_Click() {
  forms::App().Get<frmBOLProducts>().ShowModal();
  // The catalogue dialog may have changed Product.dat: the list is read again.
  modBOL::LoadProductList(cboProduct, 0, false);
}

// SelectPrinter fills in the copy count. The printer is chosen before validation, so an invalid
// bill is reported only after that dialog.
void frmBOL::mnuFilePrint_Click() {
  std::int32_t copies = 1;
  if (!forms::App().Get<frmPrint>().SelectPrinter(copies)) return;
  if (!ValidateBOL()) return;
  // The success message appears only when PrintCopies reports success.
  if (modBOL::PrintCopies(copies)) forms::MsgBox("Printing successfully completed");
}

void frmBOL::mnuHelp_Click() { txtTemp_GotFocus(); }

// Menu commands with their own handlers are bound by member pointer. The party commands share
// SaveParty, SaveAsParty and DeleteParty through lambdas that pass the party.
void frmBOL::BindMenus() {
  Bind(mnuFileNewBOL.on.Click, &frmBOL::mnuFileNewBOL_Click);
  Bind(mnuFileOpenBOL.on.Click, &frmBOL::mnuFileOpenBOL_Click);
  Bind(mnuFileSaveBOL.on.Click, &frmBOL::mnuFileSaveBOL_Click);
  Bind(mnuFileSaveAsBOL.on.Click, &frmBOL::mnuFileSaveAsBOL_Click);
  Bind(mnuFileImport.on.Click, &frmBOL::mnuFileImport_Click);
  Bind(mnuFilePrint.on.Click, &frmBOL::mnuFilePrint_Click);
  Bind(mnuExit.on.Click, &frmBOL::mnuExit_Click);
  Bind(mnuEditDefaults.on.Click, &frmBOL::mnuEditDefaults_Click);
  Bind(mnuEditDeleteBOL.on.Click, &frmBOL::mnuEditDeleteBOL_Click);
  Bind(mnuEditProducts.on.Click, &frmBOL::mnuEditProducts_Click);
  Bind(mnuHelp.on.Click, &frmBOL::mnuHelp_Click);
  mnuFileSaveShipper.on.Click = [this] { SaveParty(Shipper()); };
  mnuFileSaveConsignee.on.Click = [this] { SaveParty(Consignee()); };
  mnuFileSaveThirdParty.on.Click = [this] { SaveParty(ThirdParty()); };
  mnuFileSaveAsShipper.on.Click = [this] { SaveAsParty(Shipper()); };
  mnuFileSaveAsConsignee.on.Click = [this] { SaveAsParty(Consignee()); };
  mnuFileSaveAsThirdParty.on.Click = [this] { SaveAsParty(ThirdParty()); };
  mnuEditDeleteShipper.on.Click = [this] { DeleteParty(Shipper()); };
  mnuEditDeleteConsignee.on.Click = [this] { DeleteParty(Consignee()); };
  mnuEditDeleteThirdParty.on.Click = [this] { DeleteParty(ThirdParty()); };
}

}  // namespace frelane

/*
 * Runs a modal dialog that lists the .BOL files of the bill folder and returns the name the user
 * picks. LoadMe checks the folder first and shows an error instead of the dialog when it can't be
 * used. Form_Load fills the list when the form shows. OK, a double-click or Enter copies the
 * list's file name into chosen_ and unloads the form, while Cancel empties chosen_. LoadMe reads
 * chosen_ only after ShowModal returns.
 */
#include "frelane/bol/frm_bol_open.h"

#include <filesystem>

#include "frelane/bol/bill_files.h"
#include "frelane/bol/mod_bol.h"
#include "frelane/core/field_helpers.h"
#include "frelane/core/form_setup.h"
#include "platform/runtime/error.h"

namespace frelane {

frmBOLOpen::frmBOLOpen()
    : Form("frmBOLOpen", {.caption = "Open BOL", .width = 4200, .height = 4300, .center = true}) {
  Bind(btnOK.on.Click, &frmBOLOpen::btnOK_Click);
  Bind(btnCancel.on.Click, &frmBOLOpen::btnCancel_Click);
  Bind(File1.on.DblClick, &frmBOLOpen::File1_DblClick);
  Bind(File1.on.KeyPress, &frmBOLOpen::File1_KeyPress);
}

std::string frmBOLOpen::LoadMe() {
  // Cleared first, so closing the window, which sets nothing, returns "".
  chosen_.clear();
  std::string error;
  std::optional<std::string> folder = bol::OwnBillFolder(&error, bol::BillUse::kOpen);
  if (!folder) {
    modBOL::ShowFileError(error);
    return "";
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(*folder, ec)) {
    modBOL::ShowFileError("The folder " + *folder + " cannot be read.");
    return "";
  }
  ShowModal();
  std::string chosen = chosen_;
  // OK and Cancel have already unloaded the form by now, so only a form still loaded is unloaded
  // here.
  if (IsLoaded()) Unload();
  return chosen;
}

void frmBOLOpen::Form_Load() {
  modMain::SetFormIcon(*this);
  chosen_.clear();
  try {
    File1.SetPattern("*.BOL");
    File1.SetPath(bol::BillFolderPath());
    // Left out what a read would refuse: only bills of the folder itself are opened.
    for (int i = File1.ListCount() - 1; i >= 0; --i) {
      // The loop runs from the last index down, so RemoveItem(i) shifts no entry that is still to
      // be checked.
      if (!bol::IsOwnBillFile(File1.List(i))) File1.RemoveItem(i);
    }
  } catch (const runtime::RuntimeError&) {
    // A folder gone since the check: the list stays empty and OK returns "".
  }
}

void frmBOLOpen::btnOK_Click() {
  chosen_ = File1.FileName();
  Unload();
}

void frmBOLOpen::btnCancel_Click() {
  chosen_.clear();
  Unload();
}

void frmBOLOpen::File1_DblClick() { btnOK_Click(); }

void frmBOLOpen::File1_KeyPress(int& key) {
  if (key != modMain::kKeyEnter) return;
  // Zeroing the key keeps the list box from also handling Enter itself.
  key = 0;
  btnOK_Click();
}

}  // namespace frelane

/*
 * Runs a rate sheet from the definition on frmRateSheet and the header lines on
 * frmRateSheetOptions, sending it to the printer, to a text export, or both. OK copies the output
 * choices into run_, builds one layout, creates the page and export writers from it, then walks
 * each sideline postal-code pair prefix by prefix, rating each lane. running_ and run_.RunStopped
 * are shared by the walk, Cancel and window close: during a run, Cancel and close only set the
 * stop flag, which the walk checks after DoEvents. Each of the four end procedures returns the
 * form to idle.
 */
#include "frelane/ratesheet/frm_rate_sheet_run.h"

#include <utility>

#include "frelane/core/company_name.h"
#include "frelane/core/form_helpers.h"
#include "frelane/core/form_setup.h"
#include "frelane/core/main_module.h"
#include "frelane/core/tolv_declares.h"
#include "frelane/ratesheet/frm_rate_sheet.h"
#include "frelane/ratesheet/frm_rate_sheet_options.h"
#include "frelane/ratesheet/lane_rating.h"
#include "frelane/ratesheet/sideline_pair.h"
#include "platform/forms/application.h"
#include "platform/os/cp1252.h"
#include "platform/os/file_lookup.h"
#include "platform/print/printers.h"
#include "platform/runtime/fixed_string.h"
#include "tolv32dll/records/tariff_tables_record.h"

namespace frelane {

namespace {

constexpr char kChooseOutput[] = "Choose an Output Option";
constexpr char kAskCancel[] = "Are you sure you want to cancel processing?";
constexpr char kCancelled[] = "Processing Cancelled";
constexpr char kComplete[] = "Processing Complete";
constexpr char kInvalidExportPath[] =
    "You must specify a valid path and file name for your export file";
// The point size set on the printer for a printed run.
constexpr float kPrinterFontSize = 10;

// Fixed-pitch faces: any name beginning with Courier, or exactly Fixedsys.
bool IsSheetFont(const std::string& name) { return name.starts_with("Courier") || name == "Fixedsys"; }

}  // namespace

// key_preview passes each key through Form_KeyPress before the focused control, where Enter is
// turned into Tab.
frmRateSheetRun::frmRateSheetRun()
    : Form("frmRateSheetRun", {.width = 4920, .height = 3480, .key_preview = true, .center = true}) {
  Bind(chkExport.on.Click, &frmRateSheetRun::chkExport_Click);
  Bind(btnCancel.on.Click, &frmRateSheetRun::btnCancel_Click);
  Bind(btnOK.on.Click, &frmRateSheetRun::btnOK_Click);
  Bind(txtExportPathFile.on.GotFocus, &frmRateSheetRun::txtExportPathFile_GotFocus);
}

void frmRateSheetRun::Form_Load() {
  modMain::SetFormIcon(*this);
  SettingsRecord& s = modMain::Settings();
  SetCaption(runtime::Trim(s.Text(settings::kCompanyName)) + " - " +
             runtime::Trim(s.Text(settings::kAboutText2)));
  // The export controls show only when the settings offer text export.
  const bool offered = s.On(settings::kRateSheetTextExportOffered);
  chkExport.SetVisible(offered);
  lblExportPathFile.SetVisible(offered);
  txtExportPathFile.SetVisible(offered);
  if (modMain::CompanyNameStartsWith("QUARLEN")) {
    chkExport.SetValue(1);
    chkPrint.SetValue(0);
  }
  // A fresh run state at each load, so nothing from an earlier run carries over.
  run_ = ratesheet::RateSheetRunState();
  running_ = false;
}

void frmRateSheetRun::Form_Activate() {
  if (chkExport.Value() == 1) txtExportPathFile.SetFocus();
}

void frmRateSheetRun::Form_KeyPress(int& key_ascii) { modMain::EnterAsTab(key_ascii); }

void frmRateSheetRun::Form_QueryUnload(bool& cancel, int) {
  // Closing the window while a run goes on asks for a stop, as Cancel does.
  if (!running_) return;
  // Setting cancel keeps the window open. The walk then sees RunStopped and asks for confirmation.
  cancel = true;
  run_.RunStopped = true;
}

void frmRateSheetRun::chkExport_Click() {
  // A RuntimeError from setting the path or the focus is swallowed, so the click never raises one.
  try {
    if (chkExport.Value() == 1) {
      txtExportPathFile.SetText(os::JoinPath(modMain::DataDirectory(), ratesheet::kDefaultExportFileName));
      txtExportPathFile.SetFocus();
    } else {
      txtExportPathFile.SetText("");
    }
  } catch (const runtime::RuntimeError&) {
  }
}

void frmRateSheetRun::btnCancel_Click() {
  // When idle, Cancel closes the form. During a run it only asks for a stop.
  if (!running_) {
    Unload();
    return;
  }
  run_.RunStopped = true;
}

void frmRateSheetRun::txtExportPathFile_GotFocus() { modMain::SelectAllText(txtExportPathFile); }

// The run.

void frmRateSheetRun::btnOK_Click() {
  // At least one output must be chosen, or nothing starts.
  if (chkPrint.Value() != 1 && chkExport.Value() != 1) {
    forms::MsgBox(kChooseOutput, forms::msgbox::kOKOnly);
    return;
  }
  try {
    StartRun();
    if (run_.PrintOutput) ChoosePrinterFont();
    os::RecordView header = modTolvDeclares32::ShipmentRecord().header();
    // These header fields of the shared shipment record are set before any lane is rated in this
    // run.
    header.SetText(tolv::shipment_header::kDiscountSwitch, "Y");
    header.SetText(tolv::shipment_header::kDiscountKind, "R");
    if (run_.ExportOutput) export_->Open(txtExportPathFile.Text());
    // An ExportPathError from any step above or below is handled by ExportPathEnd, which asks for
    // a valid path.
    if (WalkSidelines() == WalkEnd::kStopped) {
      StopEnd();
      return;
    }
    NormalEnd();
  } catch (const ratesheet::ExportPathError&) {
    ExportPathEnd();
  } catch (const print::PrintCancelled&) {
    // The user's own Cancel in the printer's file dialog: the dialog stays, idle, nothing said.
    StopEnd();
    App().ReturnFocus();
  } catch (const runtime::RuntimeError& e) {
    // ErrorEnd sends the document printed so far, while the stop ends discard it.
    ErrorEnd(e.Description());
  } catch (const std::exception& e) {
    ErrorEnd(e.what());
  }
}

void frmRateSheetRun::StartRun() {
  run_.StartRun();
  // The outputs and the note style hold for the whole run, whatever the boxes show later.
  run_.PrintOutput = chkPrint.Value() == 1;
  run_.ExportOutput = chkExport.Value() == 1;
  run_.WithNotes = optWNotes.Value();
  running_ = true;
  App().SetMousePointer(forms::kMouseHourglass);
  btnOK.SetEnabled(false);
  // The layout is read once per run, and a new pair of writers built from it replaces the pair of
  // any earlier run.
  layout_ = LayoutOfDefinition();
  page_ = std::make_unique<ratesheet::RateSheetPage>(run_, layout_, print::CurrentPrinter());
  export_ = std::make_unique<ratesheet::RateSheetExport>(run_, layout_);
}

void frmRateSheetRun::ChoosePrinterFont() {
  print::Printer& printer = print::CurrentPrinter();
  // The first fixed-pitch face the printer lists is used. If there is none, the current face stays
  // and only the size changes.
  for (int i = 0; i < printer.FontCount(); ++i) {
    const std::string name = printer.Fonts(i);
    if (IsSheetFont(name)) {
      printer.SetFontName(name);
      break;
    }
  }
  printer.SetFontSize(kPrinterFontSize);
}

frmRateSheetRun::WalkEnd frmRateSheetRun::WalkSidelines() {
  frmRateSheet& sheet = App().Get<frmRateSheet>();
  ratesheet::LaneRating lane(run_, sheet, *this);
  for (int i = 1; i <= frmRateSheet::kPairs; ++i) {
    const std::string low = sheet.txtSidelineZipLow(i).Text();
    // A pair with either end blank is skipped, as is one whose low end sorts after its high end as
    // text: low 9 with high 10 is skipped, because "9" > "10".
    if (runtime::Trim(low).empty() || runtime::Trim(sheet.txtSidelineZipHigh(i).Text()).empty()) {
      continue;
    }
    std::string prefix = low;
    if (prefix > sheet.txtSidelineZipHigh(i).Text()) continue;
    for (;;) {
      // DoEvents lets Cancel and window close run between prefixes and set RunStopped.
      forms::DoEvents();
      if (run_.RunStopped) {
        // A stop raised by an invalid headline ends the run without asking. A user's stop ends it
        // only if confirmed.
        if (run_.HeadlineInvalid || ConfirmCancel()) return WalkEnd::kStopped;
        run_.RunStopped = false;  // the same prefix, not yet rated
        continue;
      }
      lane.RateLane(prefix);
      // The high end is read from the box again at each step, and the pair ends when
      // StepWithinPair returns false.
      if (!ratesheet::StepWithinPair(prefix, sheet.txtSidelineZipHigh(i).Text())) break;
    }
  }
  // A refused headline on the very last prefix stops the run too.
  return run_.RunStopped ? WalkEnd::kStopped : WalkEnd::kDone;
}

bool frmRateSheetRun::ConfirmCancel() {
  if (forms::MsgBox(kAskCancel, forms::msgbox::kQuestion | forms::msgbox::kYesNo) !=
      forms::MsgBoxResult::kYes) {
    return false;
  }
  forms::MsgBox(kCancelled, forms::msgbox::kOKOnly);
  return true;
}

// The ends of a run.

void frmRateSheetRun::NormalEnd() {
  // A group row still held is printed before the footer.
  if (run_.PrintOutput && !run_.PendingRow.IsEmpty()) page_->PrintGroupRow(run_.PendingRow, false);
  if (run_.ExportOutput) {
    if (run_.WithNotes) export_->WriteNoteLines();
    export_->Close();
  }
  if (run_.PrintOutput) {
    // The footer goes only on a page that has lines.
    if (run_.PageLineCount > 0) page_->PrintPageFooter();
    print::CurrentPrinter().EndDoc();
  }
  // BackToIdle runs before the message, so the pointer and the OK button are restored while it
  // shows.
  BackToIdle();
  forms::MsgBox(kComplete, forms::msgbox::kOKOnly);
  Unload();
}

void frmRateSheetRun::StopEnd() {
  // A stopped run discards the print document with KillDoc and closes the export file.
  CloseOutputs(false);
  BackToIdle();
}

void frmRateSheetRun::ExportPathEnd() {
  CloseOutputs(false);
  BackToIdle();
  forms::MsgBox(kInvalidExportPath, forms::msgbox::kOKOnly);
  txtExportPathFile.SetFocus();
}

void frmRateSheetRun::ErrorEnd(const std::string& description) {
  // The hourglass is cleared before the message, since BackToIdle would clear it only afterwards.
  App().SetMousePointer(forms::kMouseDefault);
  forms::MsgBox(description, forms::msgbox::kOKOnly);
  CloseOutputs(true);
  BackToIdle();
  Unload();
}

// Each output's errors are swallowed separately, so a failure in ending the print document still
// lets the export close. The export is closed whenever a writer exists, even if export was not
// chosen.
void frmRateSheetRun::CloseOutputs(bool send_document) {
  if (run_.PrintOutput) {
    try {
      print::Printer& printer = print::CurrentPrinter();
      if (send_document) {
        printer.EndDoc();
      } else {
        printer.KillDoc();
      }
    } catch (const runtime::RuntimeError&) {
    }
    // No page is begun: a next run starts its first page with the header.
    run_.PageLineCount = 0;
  }
  if (export_ != nullptr) {
    try {
      export_->Close();
    } catch (const runtime::RuntimeError&) {
    }
  }
}

void frmRateSheetRun::BackToIdle() {
  running_ = false;
  // RunStopped stays set while idle.
  run_.RunStopped = true;
  App().SetMousePointer(forms::kMouseDefault);
  btnOK.SetEnabled(true);
}

// Form text is converted to CP1252 for the page and the export.
ratesheet::RateSheetLayout frmRateSheetRun::LayoutOfDefinition() const {
  frmRateSheet& sheet = App().Get<frmRateSheet>();
  frmRateSheetOptions& options = App().Get<frmRateSheetOptions>();
  ratesheet::RateSheetLayout layout;
  layout.headline_zip = os::Utf8ToCp1252(sheet.txtHeadlineZip.Text());
  layout.from_headline = sheet.optOutBound.Value();
  for (int c = 1; c <= frmRateSheet::kClassBoxes; ++c) {
    if (sheet.chkClass(c).Value() == 1) {
      layout.classes.push_back(runtime::Trim(os::Utf8ToCp1252(sheet.chkClass(c).Caption())));
    }
  }
  const RateSheetTables& tables = DefinitionTables();
  os::ConstRecordView record{std::span<const std::uint8_t>(tables.record)};
  // Clamped, so a definition with more breaks than boxes reads no index past the boxes.
  layout.weight_break_count = std::min(tables.WeightBreakCount, frmRateSheet::kWeightBoxes);
  for (int w = 1; w <= frmRateSheet::kWeightBoxes; ++w) {
    ratesheet::RateSheetLayout::WeightBox& box = layout.weight_boxes[w - 1];
    box.caption = os::Utf8ToCp1252(sheet.chkWeight(w).Caption());
    // Only boxes within the break count get a weight and a checked state. Later boxes keep only
    // their caption.
    if (w <= layout.weight_break_count) {
      // Nth(w - 1) is the zero-based break that matches the one-based box w.
      box.weight = record.I32(tolv::tariff_tables_record::kWeightBreak.Nth(w - 1));
      box.checked = sheet.chkWeight(w).Value() == 1;
    }
  }
  for (int k = 1; k <= frmRateSheetOptions::kHeaderLines; ++k) {
    layout.header_lines[k - 1] = os::Utf8ToCp1252(options.txtHeader(k).Text());
  }
  const SettingsRecord& s = modMain::Settings();
  layout.company_name = os::Utf8ToCp1252(s.Text(settings::kCompanyName));
  layout.effective_date_text = os::Utf8ToCp1252(s.Text(settings::kEffectiveDateText));
  return layout;
}

// Passes straight to this run's writers, so it needs StartRun to have built them.
void frmRateSheetRun::ExportGroupRow(const ratesheet::RateSheetGroup& row, bool split) {
  export_->ExportGroupRow(row, split);
}

void frmRateSheetRun::PrintGroupRow(const ratesheet::RateSheetGroup& row, bool split) {
  page_->PrintGroupRow(row, split);
}

}  // namespace frelane

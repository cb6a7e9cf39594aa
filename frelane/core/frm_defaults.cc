/*
 * Dialog for the program's default origin, destination, class and weight, fuel surcharges, rate
 * and exchange factors, and discount settings, all held in modMain's settings record. The
 * constructor builds three four-row discount sets and binds the handlers. Form_Load copies the
 * settings into the controls, disables the locked ones and selects the discount options, and then
 * LayOutDiscountFrames, which reads those options, places and shows the frames. While the form is
 * open, the option buttons show or hide discount columns and frames. btnSave_Click checks only the
 * boxes the user can change, fills a copy of the settings, swaps it in and saves it, restoring the
 * old record if the save fails.
 */
#include "frelane/core/frm_defaults.h"

#include <cmath>
#include <limits>

#include "frelane/core/company_name.h"
#include "frelane/core/field_helpers.h"
#include "frelane/core/form_helpers.h"
#include "frelane/core/form_setup.h"
#include "frelane/core/frm_zip_discounts.h"
#include "frelane/core/main_module.h"
#include "platform/forms/application.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/format.h"

namespace frelane {

namespace {

namespace s = settings;

// Pointer codes for Screen().SetMousePointer: the first is set at the start of Form_Load and the
// second at its end.
constexpr int kHourglass = 11;
constexpr int kDefaultPointer = 0;
// Row grid of the main column, in twips: row r starts at 120 + 360*r, so row 2 starts at 840.
constexpr int kRowTop = 120;
constexpr int kRowHeight = 360;
// These three tables are indexed by column minus one, in the order MC, LTL, TL, MC Floor; the
// floor is a dollar amount and gets a six-character box.
constexpr const char* kDiscountCaptions[] = {"MC", "LTL", "TL", "MC Floor"};
constexpr const char* kDiscountUnits[] = {"%", "%", "%", "$"};
constexpr int kDiscountMaxLength[] = {5, 5, 5, 6};

// Layout of the discount frames, twips.
constexpr int kDiscountsLeftBeside = 100;
// The narrow main and form widths are used in every layout except the one that shows both the
// intrastate and the Canada frames.
constexpr int kDiscountsLeftAlone = 1140;
constexpr int kCanadaLeftWithoutIntra = 1800;
constexpr int kNarrowMainWidth = 3560;
constexpr int kNarrowFormWidth = 7890;
constexpr int kNarrowPromptLeft = 4860;

void Say(const std::string& message) { forms::MsgBox(message); }

// The number a box holds: 0 for an empty box and for one that holds no number (a lone
// decimal character).
double BoxValue(forms::TextBox& box) { return modMain::SafeValue(modMain::Trim(box.Text())); }

// std::nearbyint rounds in the current rounding mode (to even by default, so 2.5 gives 2); values
// above the int32 range saturate at the maximum.
std::int32_t WholePounds(double value) {
  double rounded = std::nearbyint(value);
  // The negated comparison also sends NaN here, so a NaN weight is stored as 0, like a value below
  // the range.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min())) return 0;
  if (rounded > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(rounded);
}

// Save checks only boxes the user can change: a value nobody can correct must not block it.
bool UserCanChange(const forms::Control& box) {
  // Both conditions must hold: a box Form_Load disabled because its setting is locked, or a hidden
  // box, is left out of Save's checks.
  return box.IsShown() && box.IsEffectivelyEnabled();
}

}  // namespace

frmDefaults::frmDefaults()
    : Form("frmDefaults", {.caption = "Defaults",
                           .width = 9420,
                           .height = 5640,
                           .key_preview = true,
                           .center = true}) {
  // The sets take tab indices 25-28, 30-33 and 35-38, four consecutive indices from each starting
  // value.
  AddDiscountSet(fraDiscounts, lblDiscount, lblDiscountLabel, txtDiscount, 25);
  AddDiscountSet(fraDiscountsIntra, lblDiscountIntra, lblDiscountIntraLabel, txtDiscountIntra,
                 30);
  AddDiscountSet(fraDiscountsCanada, lblDiscountCanada, lblDiscountCanadaLabel,
                 txtDiscountCanada, 35);
  BindHandlers();
}

forms::Label& frmDefaults::RowLabel(const char* name, int row, const char* caption,
                                    bool visible) {
  // The label sits 30 twips below its box's top so the text lines up: the row 1 label top is 120 +
  // 360 + 30 = 510.
  return Add<forms::Label>(name, {120, kRowTop + row * kRowHeight + 30, 2580, 225},
                           {.caption = caption, .visible = visible});
}

forms::TextBox& frmDefaults::RowBox(const char* name, int row, int max_length, bool visible) {
  // The tab index equals the row, so tabbing follows the rows from top to bottom.
  return Add<forms::TextBox>(
      name, {2760, kRowTop + row * kRowHeight, 900, 285},
      {.tab_index = row, .visible = visible, .max_length = max_length});
}

forms::Frame& frmDefaults::OptionFrame(const char* name, int left, int tab_index,
                                       const char* spoken) {
  return Add<forms::Frame>(name, {left, 180, 1120, 660},
                           {.container = &fraDiscountMain, .tab_index = tab_index,
                            .accessible_name = spoken});
}

forms::OptionButton& frmDefaults::Option(const char* name, forms::Frame& frame, int row,
                                         const char* caption, int tab_index) {
  return Add<forms::OptionButton>(name, {90, 120 + row * 270, 990, 255},
                                  {.container = &frame, .caption = caption,
                                   .tab_index = tab_index});
}

forms::Frame& frmDefaults::DiscountFrame(const char* name, int left, const char* caption,
                                         int tab_index) {
  return Add<forms::Frame>(name, {left, 900, 1580, 1620},
                           {.container = &fraDiscountMain, .caption = caption,
                            .tab_index = tab_index});
}

void frmDefaults::AddDiscountSet(forms::Frame& frame, forms::ControlArray<forms::Label>& labels,
                                 forms::ControlArray<forms::Label>& units,
                                 forms::ControlArray<forms::TextBox>& boxes,
                                 int first_tab_index) {
  for (int i = 1; i <= 4; ++i) {
    // Row i of a set starts at 240 + 330*(i-1), which gives tops of 240, 570, 900 and 1230.
    const int top = 240 + (i - 1) * 330;
    labels.Add(i, {60, top + 30, 750, 225},
               {.container = &frame, .caption = kDiscountCaptions[i - 1]});
    boxes.Add(i, {810, top, 510, 285},
              {.container = &frame, .tab_index = first_tab_index + i - 1,
               .max_length = kDiscountMaxLength[i - 1]});
    units.Add(i, {1350, top + 30, 180, 225},
              {.container = &frame, .caption = kDiscountUnits[i - 1]});
  }
}

void frmDefaults::BindNumericBox(forms::TextBox& box, int decimals) {
  box.on.GotFocus = [&box] { modMain::SelectAllText(box); };
  // decimals is captured by value, so each box keeps its own limit, and the box's MaxLength bounds
  // the length typed.
  box.on.KeyPress = [&box, decimals](int& key) {
    modMain::SetNumericKey(box, key, box.MaxLength(), decimals);
  };
}

void frmDefaults::BindHandlers() {
  for (forms::TextBox* box : {&txtOrigin, &txtDestination}) {
    box->on.GotFocus = [box] { modMain::SelectAllText(*box); };
    box->on.KeyPress = [box](int& key) { modMain::SetZipKey(*box, key, false); };
    // Leaving the box is cancelled only for non-empty text that is not a valid code; an empty box
    // may be left.
    box->on.Validate = [this, box](bool& cancel) { cancel = !CheckZip(*box); };
  }
  cboClass.on.GotFocus = [this] { modMain::SelectAllText(cboClass); };
  // Up to five characters with one decimal, so a class such as 92.5 can be typed.
  cboClass.on.KeyPress = [this](int& key) { modMain::SetNumericKey(cboClass, key, 5, 1); };
  cboClass.on.Validate = [this](bool& cancel) { cancel = !CheckClass(); };
  // The decimal places match the formats Form_Load shows: none for the weight, three for the
  // surcharges and the exchange factor, two for the floors and the rate factors.
  BindNumericBox(txtWeight, 0);
  BindNumericBox(txtFuelSurchargeLTL, 3);
  BindNumericBox(txtFuelSurchargeLTLFloor, 2);
  BindNumericBox(txtFuelSurchargeTL, 3);
  BindNumericBox(txtFuelSurchargeTLFloor, 2);
  BindNumericBox(txtRateAdjustmentFactor, 2);
  BindNumericBox(txtCanadianExchangeFactor, 3);
  BindNumericBox(txtHiddenRateAdjustmentFactor, 2);
  for (forms::ControlArray<forms::TextBox>* set :
       {&txtDiscount, &txtDiscountIntra, &txtDiscountCanada}) {
    // The handlers of a control array receive the index of the box that raised the event.
    set->on.GotFocus = [set](int index) { modMain::SelectAllTextItem(*set, index); };
    set->on.KeyPress = [set](int index, int& key) {
      modMain::SetNumericKey((*set)(index), key, (*set)(index).MaxLength(), 2);
    };
  }
  Bind(optOne.on.Click, &frmDefaults::optOne_Click);
  Bind(optThree.on.Click, &frmDefaults::optThree_Click);
  Bind(optFixed.on.Click, &frmDefaults::optFixed_Click);
  Bind(optInput.on.Click, &frmDefaults::optInput_Click);
  Bind(btnZipDiscounts.on.Click, &frmDefaults::btnZipDiscounts_Click);
  Bind(btnSave.on.Click, &frmDefaults::btnSave_Click);
  Bind(btnIgnore.on.Click, &frmDefaults::btnIgnore_Click);
}

void frmDefaults::Form_Load() {
  forms::Screen().SetMousePointer(kHourglass);
  modMain::SetFormIcon(*this);
  const SettingsRecord& st = modMain::Settings();

  const ClassTable& classes = modMain::Classes();
  cboClass.SetEntryMatch(modMain::SameClass);
  // Element 0 is the count, so the list takes elements 1-18 only.
  for (int i = 1; i <= 18; ++i) cboClass.AddItem(runtime::CStr(classes[static_cast<std::size_t>(i)]));

  txtOrigin.SetText(modMain::Trim(st.Text(s::kDefaultOrigin)));
  // A locked setting still shows its value; it only disables the box, which also keeps Save from
  // checking it.
  txtOrigin.SetEnabled(!st.On(s::kOriginLocked));
  txtDestination.SetText(modMain::Trim(st.Text(s::kDefaultDestination)));
  txtDestination.SetEnabled(!st.On(s::kDestinationLocked));
  cboClass.SetText(modMain::Trim(st.Text(s::kDefaultClass)));
  cboClass.SetEnabled(!st.On(s::kClassLocked));
  txtWeight.SetText(runtime::CStr(st.I32(s::kDefaultWeight)));
  txtWeight.SetEnabled(!st.On(s::kWeightLocked));

  // A single lock covers both the LTL surcharge and its floor; the TL pair below works the same
  // way.
  const bool ltl_locked = st.On(s::kLtlFuelSurchargeLocked);
  txtFuelSurchargeLTL.SetText(runtime::Format(st.F64(s::kLtlFuelSurcharge), "0.000"));
  txtFuelSurchargeLTLFloor.SetText(runtime::Format(st.F64(s::kLtlFuelSurchargeFloor), "0.00"));
  txtFuelSurchargeLTL.SetEnabled(!ltl_locked);
  txtFuelSurchargeLTLFloor.SetEnabled(!ltl_locked);
  const bool tl_locked = st.On(s::kTlFuelSurchargeLocked);
  txtFuelSurchargeTL.SetText(runtime::Format(st.F64(s::kTlFuelSurcharge), "0.000"));
  txtFuelSurchargeTLFloor.SetText(runtime::Format(st.F64(s::kTlFuelSurchargeFloor), "0.00"));
  txtFuelSurchargeTL.SetEnabled(!tl_locked);
  txtFuelSurchargeTLFloor.SetEnabled(!tl_locked);
  txtRateAdjustmentFactor.SetText(runtime::Format(st.F64(s::kRateAdjustmentFactor), "0.00"));
  txtRateAdjustmentFactor.SetEnabled(!st.On(s::kRateAdjustmentFactorLocked));

  // For this company prefix the rate factor is fixed at 1.0 and hidden, and the exchange factor
  // moves up into its place. Save skips the check of the hidden box but still reads it, so 1.0 is
  // written.
  if (modMain::CompanyNameStartsWith("FARVEL")) {
    txtRateAdjustmentFactor.SetText("1.0");
    txtRateAdjustmentFactor.SetVisible(false);
    lblRateAdjustmentFactor.SetVisible(false);
    lblCanadianExchangeFactor.SetTop(lblRateAdjustmentFactor.Top());
    txtCanadianExchangeFactor.SetTop(txtRateAdjustmentFactor.Top());
  }

  txtHiddenRateAdjustmentFactor.SetText(
      runtime::Format(st.F64(s::kHiddenRateAdjustmentFactor), "0.00"));
  txtCanadianExchangeFactor.SetText(
      runtime::Format(st.F64(s::kCanadianExchangeFactor), "0.000"));
  txtCanadianExchangeFactor.SetEnabled(!st.On(s::kExchangeFactorLocked));

  const bool ppu_offered = st.On(s::kPricePerUnitOffered);
  // A default is checked only when its prompt is offered: with the prompt not offered and the
  // default on, the box is unchecked and hidden.
  chkPricePerUnit.SetValue(ppu_offered && st.On(s::kPricePerUnitDefault) ? 1 : 0);
  chkPricePerUnit.SetVisible(ppu_offered);
  const bool accessorial_offered = st.On(s::kAccessorialPromptOffered);
  chkAccessorialCharges.SetValue(
      accessorial_offered && st.On(s::kAccessorialPromptDefault) ? 1 : 0);
  chkAccessorialCharges.SetVisible(accessorial_offered);
  // When neither prompt is offered, the whole frame is hidden.
  if (!ppu_offered && !accessorial_offered) fraPromptFor.SetVisible(false);
  if (modMain::CompanyNameStartsWith("QUARLEN")) chkAccessorialCharges.SetCaption("Value Added Services");

  // Any count other than 1 or 3 leaves every option of the pairs unselected and the discount
  // frames hidden.
  const int count = st.I16(s::kDiscountCount);
  if (count == 1 || count == 3) {
    (count == 1 ? optOne : optThree).SetValue(true);
    fraDiscounts2.SetVisible(true);
    (st.On(s::kDiscountOnCharges) ? optCharges : optRates).SetValue(true);
    if (st.On(s::kDiscountsFixed)) {
      optFixed.SetValue(true);
      fraDiscounts.SetVisible(true);
    } else {
      optInput.SetValue(true);
      fraDiscounts.SetVisible(false);
    }
    // The values are filled whether discounts are fixed or input, because Save reads all twelve
    // boxes whenever one of the count options is selected.
    FillDiscountValues();
  } else {
    fraDiscounts2.SetVisible(false);
    fraDiscounts.SetVisible(false);
  }
  // This must run after the options are set, because the layout reads optFixed.
  LayOutDiscountFrames();
  forms::Screen().SetMousePointer(kDefaultPointer);
}

void frmDefaults::FillDiscountValues() {
  const SettingsRecord& st = modMain::Settings();
  for (int i = 1; i <= 4; ++i) {
    txtDiscount(i).SetText(runtime::Format(st.F64(s::kUsDiscounts, i), "0.00"));
    txtDiscountIntra(i).SetText(runtime::Format(st.F64(s::kIntrastateDiscounts, i), "0.00"));
    txtDiscountCanada(i).SetText(runtime::Format(st.F64(s::kCanadaDiscounts, i), "0.00"));
  }
}

void frmDefaults::LayOutDiscountFrames() {
  const SettingsRecord& st = modMain::Settings();
  const bool intra = st.On(s::kIntrastateDiscountsEnabled);
  const bool canada = st.On(s::kCanadaDiscountsEnabled);
  // The intrastate and Canada frames are shown here only for fixed discounts; Form_Load has
  // already set the US frame.
  const bool fixed = optFixed.Value();
  if (intra) {
    fraDiscounts.SetLeft(kDiscountsLeftBeside);
    // "Interstate" is used only when all three frames can show; with Canada but no intrastate the
    // caption becomes "US" below.
    if (canada) fraDiscounts.SetCaption("Interstate");
    if (fixed) fraDiscountsIntra.SetVisible(true);
  } else {
    fraDiscounts.SetLeft(kDiscountsLeftAlone);
  }
  if (canada) {
    if (!intra) {
      fraDiscounts.SetLeft(kDiscountsLeftBeside);
      // With Canada but no intrastate, the US frame moves to the left edge and the Canada frame
      // takes the second slot.
      fraDiscountsCanada.SetLeft(kCanadaLeftWithoutIntra);
      fraDiscountMain.SetWidth(kNarrowMainWidth);
      SetWidth(kNarrowFormWidth);
      fraPromptFor.SetLeft(kNarrowPromptLeft);
      fraDiscounts.SetCaption("US");
    }
    if (fixed) fraDiscountsCanada.SetVisible(true);
  }
  const bool zip_offered = st.On(s::kZipDiscountsOffered);
  if (zip_offered) {
    // The zip frame follows the fixed option, and its check box is loaded even when the frame is
    // hidden, so Save writes it back.
    fraZipDiscounts.SetVisible(fixed);
    chkUseZipDiscounts.SetValue(st.On(s::kZipDiscountsUsed) ? 1 : 0);
  } else {
    fraZipDiscounts.SetVisible(false);
  }
  // With MC Floor not shown, the three floor boxes are hidden and emptied, so Save reads them as
  // 0.
  if (!st.On(s::kMcFloorDiscountShown)) {
    ShowDiscountColumn(s::kDiscountMcFloor, false);
    for (auto* set : {&txtDiscount, &txtDiscountIntra, &txtDiscountCanada}) {
      (*set)(s::kDiscountMcFloor).SetText("");
    }
  }
  // Without Canada the form also takes the narrow width.
  if (!canada) {
    fraDiscountMain.SetWidth(kNarrowMainWidth);
    SetWidth(kNarrowFormWidth);
    fraPromptFor.SetLeft(kNarrowPromptLeft);
  }
  if (zip_offered) {
    // Centres the zip frame using rounded widths and integer halves: a main width of 3560 and a
    // frame width of 1200 give 1780 - 600 = 1180.
    fraZipDiscounts.SetLeft(static_cast<int>(std::lround(fraDiscountMain.Width())) / 2 -
                            static_cast<int>(std::lround(fraZipDiscounts.Width())) / 2);
  }
}

void frmDefaults::ShowDiscountColumn(int i, bool shown) {
  // Column i is hidden or shown in all three sets at once: caption, unit and box.
  for (auto* labels : {&lblDiscount, &lblDiscountIntra, &lblDiscountCanada}) {
    (*labels)(i).SetVisible(shown);
  }
  for (auto* units : {&lblDiscountLabel, &lblDiscountIntraLabel, &lblDiscountCanadaLabel}) {
    (*units)(i).SetVisible(shown);
  }
  for (auto* boxes : {&txtDiscount, &txtDiscountIntra, &txtDiscountCanada}) {
    (*boxes)(i).SetVisible(shown);
  }
}

void frmDefaults::SetDiscountColumnCaption(int i, const std::string& caption) {
  for (auto* labels : {&lblDiscount, &lblDiscountIntra, &lblDiscountCanada}) {
    (*labels)(i).SetCaption(caption);
  }
}

void frmDefaults::optOne_Click() {
  // One-discount mode keeps only the LTL column, relabelled "ALL"; the MC Floor column is left as
  // it was.
  ShowDiscountColumn(s::kDiscountMc, false);
  ShowDiscountColumn(s::kDiscountTl, false);
  SetDiscountColumnCaption(s::kDiscountLtl, "ALL");
}

void frmDefaults::optThree_Click() {
  // This customer gives no minimum-charge discount.
  ShowDiscountColumn(s::kDiscountMc, !modMain::CompanyNameStartsWith("VORNHALT"));
  // Puts back the caption optOne_Click changed; the TL column follows the setting that hides it.
  SetDiscountColumnCaption(s::kDiscountLtl, "LTL");
  ShowDiscountColumn(s::kDiscountTl, !modMain::Settings().On(s::kTlDiscountHidden));
}

// Each frame is shown only when its setting enables it; the frames of disabled regions stay
// hidden.
void frmDefaults::optFixed_Click() {
  const SettingsRecord& st = modMain::Settings();
  fraDiscounts.SetVisible(true);
  fraDiscountsIntra.SetVisible(st.On(s::kIntrastateDiscountsEnabled));
  fraDiscountsCanada.SetVisible(st.On(s::kCanadaDiscountsEnabled));
  fraZipDiscounts.SetVisible(st.On(s::kZipDiscountsOffered));
}

// Input mode hides every discount frame, but the values stay in the boxes and Save still writes
// them.
void frmDefaults::optInput_Click() {
  for (forms::Frame* f : {&fraDiscounts, &fraDiscountsIntra, &fraDiscountsCanada,
                          &fraZipDiscounts}) {
    f->SetVisible(false);
  }
}

void frmDefaults::Form_KeyPress(int& key_ascii) {
  // A dedicated key toggles the hidden factor's label and box. key_preview lets the form see the
  // key first, and setting key_ascii to 0 swallows it so no control receives it.
  if (key_ascii == kHiddenFactorToggleKey) {
    const bool shown = !txtHiddenRateAdjustmentFactor.Visible();
    lblHiddenRateAdjustmentFactor.SetVisible(shown);
    txtHiddenRateAdjustmentFactor.SetVisible(shown);
    key_ascii = 0;
    return;
  }
  modMain::EnterAsTab(key_ascii);
}

bool frmDefaults::CheckClass() {
  const std::string text = modMain::Trim(cboClass.Text());
  // An empty class is accepted; any other text is parsed with SafeValue and must be a valid class.
  if (text.empty() || modMain::IsValidClass(modMain::SafeValue(text))) return true;
  modMain::RefuseEntry(cboClass, kInvalidClassMessage);
  return false;
}

bool frmDefaults::CheckZip(forms::TextBox& box) {
  const std::string text = modMain::Trim(box.Text());
  if (text.empty() || modMain::IsValidZip(text)) return true;
  modMain::RefuseEntry(box, kInvalidZipMessage);
  return false;
}

// A discount percentage of 100 or more would give no charge or a negative one.
bool frmDefaults::CheckDiscountPercentages() {
  // Only the columns from kDiscountMc through kDiscountTl are checked, and the first box at 100 or
  // more, such as 100.00, ends the scan with a refusal.
  for (auto* set : {&txtDiscount, &txtDiscountIntra, &txtDiscountCanada}) {
    for (int i = s::kDiscountMc; i <= s::kDiscountTl; ++i) {
      forms::TextBox& box = (*set)(i);
      // Hidden columns, such as MC in one-discount mode, and the boxes in hidden frames, as in
      // input mode, are not checked.
      if (!UserCanChange(box)) continue;
      if (BoxValue(box) >= 100) {
        modMain::RefuseEntry(box, kInvalidDiscountMessage);
        return false;
      }
    }
  }
  return true;
}

void frmDefaults::btnSave_Click() {
  // A locked factor is written back as it was read: the user could not correct it.
  const double factor = BoxValue(txtRateAdjustmentFactor);
  // Accepted values are above 0 up to 3 inclusive: 3 passes, while 0 and 3.01 are refused.
  if (UserCanChange(txtRateAdjustmentFactor) && !(factor > 0 && factor <= 3)) {
    modMain::RefuseEntry(txtRateAdjustmentFactor, kRateFactorMessage);
    return;
  }
  // A negative factor can only come from the file; it is refused like one above 3.
  const double hidden = BoxValue(txtHiddenRateAdjustmentFactor);
  // This check runs even while the box is hidden, and it accepts 0, which the visible factor
  // refuses.
  if (hidden < 0 || hidden > 3) {
    Say(kHiddenFactorMessage);
    return;
  }
  // The zip and class checks are repeated here because Validate runs only when a box loses focus.
  // The first failure stops the chain, so only one message shows.
  if ((UserCanChange(txtOrigin) && !CheckZip(txtOrigin)) ||
      (UserCanChange(txtDestination) && !CheckZip(txtDestination)) ||
      (UserCanChange(cboClass) && !CheckClass()) || !CheckDiscountPercentages()) {
    return;
  }

  // The edits go into a copy, so a refused or failed save leaves the live settings as they were.
  SettingsRecord next = modMain::Settings();
  next.SetF64(s::kLtlFuelSurcharge, BoxValue(txtFuelSurchargeLTL));
  next.SetF64(s::kLtlFuelSurchargeFloor, BoxValue(txtFuelSurchargeLTLFloor));
  next.SetF64(s::kTlFuelSurcharge, BoxValue(txtFuelSurchargeTL));
  next.SetF64(s::kTlFuelSurchargeFloor, BoxValue(txtFuelSurchargeTLFloor));
  next.SetF64(s::kRateAdjustmentFactor, factor);
  next.SetF64(s::kHiddenRateAdjustmentFactor, hidden);
  next.SetF64(s::kCanadianExchangeFactor, BoxValue(txtCanadianExchangeFactor));

  // The codes are stored as typed, without trimming.
  next.SetText(s::kDefaultOrigin, txtOrigin.Text());
  next.SetText(s::kDefaultDestination, txtDestination.Text());
  const std::string cls = modMain::Trim(cboClass.Text());
  next.SetText(s::kDefaultClass,
               cls.empty() ? cboClass.Text() : runtime::CStr(std::trunc(modMain::SafeValue(cls))));
  // The weight is rounded to whole pounds: 1234.6 is stored as 1235.
  next.SetI32(s::kDefaultWeight, WholePounds(BoxValue(txtWeight)));

  next.SetOn(s::kPricePerUnitDefault, chkPricePerUnit.Value() == forms::CheckBox::kChecked);
  next.SetOn(s::kAccessorialPromptDefault,
             chkAccessorialCharges.Value() == forms::CheckBox::kChecked);
  next.SetOn(s::kZipDiscountsUsed, chkUseZipDiscounts.Value() == forms::CheckBox::kChecked);

  // With a discount count the dialog does not know, no option of the pairs is selected and
  // no value was shown: the discount settings are written back as they were.
  if (optOne.Value() || optThree.Value()) {
    next.SetOn(s::kDiscountsFixed, optFixed.Value());
    next.SetI16(s::kDiscountCount, optOne.Value() ? 1 : 3);
    // The charges setting is stored as "not rates", so selecting optCharges turns it on.
    next.SetOn(s::kDiscountOnCharges, !optRates.Value());
    for (int i = 1; i <= 4; ++i) {
      next.SetF64(s::kUsDiscounts, BoxValue(txtDiscount(i)), i);
      next.SetF64(s::kIntrastateDiscounts, BoxValue(txtDiscountIntra(i)), i);
      next.SetF64(s::kCanadaDiscounts, BoxValue(txtDiscountCanada(i)), i);
    }
  }

  // SaveSettings takes no record, so the new one is installed first and the old copy is put back
  // on failure, leaving the dialog open for another try.
  const SettingsRecord before = modMain::Settings();
  modMain::Settings() = next;
  std::string error;
  if (!modMain::SaveSettings(&error)) {
    modMain::Settings() = before;
    Say(error);
    return;
  }
  // The form unloads only after a successful save.
  Unload();
}

// Nothing has been written to the settings yet, so unloading discards every edit.
void frmDefaults::btnIgnore_Click() { Unload(); }

// The zip discount editor opens modally and works on its own file, whatever this dialog's Save or
// Ignore does later.
void frmDefaults::btnZipDiscounts_Click() { App().Get<frmZipDiscounts>().ShowModal(); }

}  // namespace frelane

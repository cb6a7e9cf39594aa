/*
 * Rates one sideline prefix against the headline, using the program's shared ShipmentRecord as the
 * only channel to the rating engine. BuildSubRanges writes both codes, looks up the lane's states,
 * selects the tariff and cuts the prefix into sub-ranges. It gets them from the tariff's zip block
 * file, sorted and clipped, and splits them at the zip-discount ranges when those are in use.
 * RateLane must call it first, because every later engine call reuses that record. RateLane
 * rewrites only the sideline code per sub-range and reads the status back from the same record.
 * Groups are handed on only after the loop ends, so a stopped prefix hands nothing on.
 */
#include "frelane/ratesheet/lane_rating.h"

#include <utility>
#include <vector>

#include "frelane/core/decimal_comma.h"
#include "frelane/core/field_helpers.h"
#include "frelane/core/geography.h"
#include "frelane/core/main_module.h"
#include "frelane/core/tolv_declares.h"
#include "frelane/ratesheet/discount_block.h"
#include "frelane/ratesheet/discount_sets.h"
#include "frelane/ratesheet/grouping.h"
#include "frelane/ratesheet/lane_lookups.h"
#include "frelane/ratesheet/sub_ranges.h"
#include "frelane/ratesheet/zip_block_file.h"
#include "frelane/core/zip_discount_record.h"
#include "frelane/rating/lane_state.h"
#include "platform/forms/application.h"
#include "platform/runtime/fixed_string.h"

namespace frelane::ratesheet {

namespace {

namespace h = tolv::shipment_header;

constexpr int kInvalidOriginZip = 117;
constexpr int kInvalidDestinationZip = 118;
constexpr int kOriginNotInTariff = 216;
constexpr int kDestinationNotInTariff = 217;

// The engine's refusals of the origin (of the destination): a code it does not take as a
// point, or one the tariff does not serve.
bool RefusesOrigin(int status) {
  // Which refusal stops the run depends on direction: RateLane checks origin refusals when the
  // headline is the origin and destination refusals otherwise, so a 216 under "To Headline"
  // belongs to the sideline and only skips it.
  return status == kInvalidOriginZip || status == kOriginNotInTariff;
}
bool RefusesDestination(int status) {
  return status == kInvalidDestinationZip || status == kDestinationNotInTariff;
}

// Goes through the const overload of header() and returns the field's text as the record now holds
// it.
std::string HeaderText(const os::Field& field) {
  return std::as_const(modTolvDeclares32::ShipmentRecord()).header().Text(field);
}

// The field's offset is relative to the header block, so the header's own offset in the record is
// added, and the text is limited to the field's width.
void SetHeaderText(const os::Field& field, std::string_view utf8) {
  modTolvDeclares32::SetRecordText(modTolvDeclares32::ShipmentRecord().bytes(),
                                   tolv::shipment_record::kHeader.offset + field.offset,
                                   field.width, utf8);
}

}  // namespace

void LaneRating::BuildSubRanges(const std::string& prefix) {
  // Cleared first so that the early return for a blank tariff leaves no sub-ranges from the
  // previous prefix.
  run_.SubRanges.clear();
  const bool from_headline = definition_.FromHeadline();
  const std::string headline = definition_.HeadlineZip();
  // Only the bare prefix, e.g. "303", is written here; RateLane later replaces it with a full code
  // per sub-range.
  SetHeaderText(h::kOriginZip, from_headline ? headline : prefix);
  SetHeaderText(h::kDestinationZip, from_headline ? prefix : headline);
  // Read back from the record, so the state lookups and discount search see the codes as stored at
  // the field's width.
  const std::string origin = HeaderText(h::kOriginZip);
  const std::string destination = HeaderText(h::kDestinationZip);
  modMain::LaneState& lane = modMain::Lane();
  lane.OriginState = modMain::StateOrProvince(origin);
  lane.DestinationState = modMain::StateOrProvince(destination);
  Lookups().SelectTariff(true);
  const std::string tariff_field =
      std::as_const(modTolvDeclares32::ShipmentRecord()).header().Raw(h::kTariffName);
  // No tariff chosen: SubRanges stays empty, RateLane's loop makes no engine call, and no zip
  // block file is opened.
  if (runtime::Trim(tariff_field).empty()) return;

  ZipBlockFile blocks(modMain::DataDirectory(), tariff_field, prefix);
  std::vector<SuffixRange> discounts;
  if (UseZipDiscounts()) {
    discounts = LoadZipDiscountRanges(modMain::DataFilePath(zipdisc::kFileName), origin,
                                      destination, prefix, from_headline);
  }
  // Assigned even when empty, so ranges from an earlier prefix are not left behind.
  run_.ZipDiscountRanges = discounts;
  // For example, prefix 304 with block 00-99 and a discount range 10-19 gives the sub-ranges
  // 00-09, 10-19 and 20-99.
  run_.SubRanges = MergeSubRanges(SortedWithoutOverlap(blocks.Blocks()), discounts, prefix);
}

void LaneRating::RateLane(const std::string& prefix) {
  std::vector<RateSheetGroup> groups;
  BuildSubRanges(prefix);
  // Iterates a copy, so nothing that writes run_.SubRanges during the loop changes which ranges
  // are rated.
  const std::vector<SuffixRange> sub_ranges = run_.SubRanges;
  for (const SuffixRange& range : sub_ranges) {
    const bool from_headline = definition_.FromHeadline();
    // Each sub-range is rated by its first code: prefix "303" with range 50-99 puts "30350" in the
    // sideline's slot.
    SetHeaderText(from_headline ? h::kDestinationZip : h::kOriginZip, prefix + range.start);
    Lookups().SelectTariff(true);
    ApplyDiscounts();
    modTolvDeclares32::Tolv_RateShipment();
    if (modMain::DecimalCharacter() == ',') modMain::UseDecimalComma();

    // In the tests, a status of only spaces reads back as empty, and that range is rated.
    const std::string status = HeaderText(h::kStatus);
    if (!status.empty()) {
      // Results are not to be used; only a refused headline stops the run.
      const int number = static_cast<int>(modMain::SafeValue(status));
      // A status that is not one of the four codes, such as "SG01", matches neither check and the
      // range is skipped.
      if (from_headline ? RefusesOrigin(number) : RefusesDestination(number)) {
        forms::MsgBox(kInvalidHeadlineZip, forms::msgbox::kOKOnly);
        run_.RunStopped = true;
        run_.HeadlineInvalid = true;
        // Returning here skips HandOffGroups, so rows already filed for this prefix are dropped
        // too.
        return;
      }
      continue;
    }
    // The floor is one value for the lane: asked once, not once per bracket.
    const double floor_cents = Lookups().GetFloorCharge() * 100;
    const RateSheetGroup candidate =
        CandidateFromRecord(modTolvDeclares32::ShipmentRecord(), floor_cents);
    // Filed per sub-range. The tests show that equal results for two sub-ranges make one row
    // 00-99, and different results make two split rows.
    FileSubRange(groups, candidate, range.start, range.end, prefix, run_.WithNotes);
  }
  HandOffGroups(run_, groups, prefix, writer_);
}

}  // namespace frelane::ratesheet

/*
 * Prices a package shipment: PackageRating::Run resets earlier work, then selects a package-only
 * tariff for the request's rewritten ship date. It reads the rate header from record 0, fills
 * blank service, packaging and drop-off codes with defaults, and checks the options. It then
 * resolves the service letters, chooses the service and tier from factor block 1 and the weight
 * breaks from block 2 or 3, checks the weights, and finds the zone record from the points and the
 * rate index. The request buffer is changed in place, both date and defaults, and later steps read
 * those changed fields back. PackageRate runs all this under CallFileFaults and, only on success,
 * has WriteResponse format the zone, counts, charges and tier used.
 */
#include "tolv32dll/package/package_rate.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/bytes.h"
#include "tolv32dll/driver/engine_rating_files.h"
#include "tolv32dll/driver/request_parse.h"
#include "tolv32dll/effective/tariff_tables.h"
#include "tolv32dll/errors/file_faults.h"
#include "tolv32dll/package/package_info.h"
#include "tolv32dll/package/package_options.h"
#include "tolv32dll/package/package_pricing.h"
#include "tolv32dll/package/package_records.h"
#include "tolv32dll/package/package_text.h"
#include "tolv32dll/points/point_lookup.h"
#include "tolv32dll/ratebasis/kind_table.h"
#include "tolv32dll/ratebasis/rate_file.h"
#include "tolv32dll/sidetables/service_letters.h"
#include "tolv32dll/tariff/text_helpers.h"

namespace tolv {
namespace {

namespace rq = package_request;
namespace rs = package_response;
namespace pe = package_entries;

// Factor-file blocks of a package tariff.
constexpr std::int16_t kServiceBlock = 1;
// ChooseService loads block 2 for services starting with 'E' and block 3 for those starting with
// 'G'.
constexpr std::int16_t kExpressBreaksBlock = 2;
constexpr std::int16_t kGroundBreaksBlock = 3;

class PackageRating {
 public:
  // files_ binds the tariff's file set, the current tariff and the point work area, which every
  // record and point lookup goes through.
  PackageRating(RatingEngine& engine, std::span<std::uint8_t> request)
      : engine_(engine),
        request_(request),
        files_(engine.tariff.files, engine.current_tariff, engine.work.points) {}

  ErrorNumber Run();
  void WriteResponse(std::span<std::uint8_t> response) const;

 private:
  std::string_view Text(const os::Field& f) const {
    return std::string_view(reinterpret_cast<const char*>(request_.data() + f.offset), f.width);
  }
  // The text of package k's weight (0-based); the last field is cut short by the record.
  std::string_view WeightText(std::size_t k) const {
    const os::Field f = rq::kWeight.Nth(k);
    // For example, a field starting at kSize - 3 with width 5 is cut to 3 bytes.
    const std::size_t width = f.end() <= rq::kSize ? f.width : rq::kSize - f.offset;
    return std::string_view(reinterpret_cast<const char*>(request_.data() + f.offset), width);
  }
  void Default(const os::Field& f, const char* code) {
    // Only a field whose first byte is a space gets the default; anything else is kept as sent.
    if (request_[f.offset] == ' ') os::StoreText(request_.data() + f.offset, f.width, code);
  }

  ErrorNumber SelectTariff();
  ErrorNumber ReadHeader();
  ErrorNumber ReadFactorBlock(std::int16_t block);
  ErrorNumber ChooseService();
  ErrorNumber ReadWeights();
  ErrorNumber FindZone();
  Result<PackageRateRecord> ReadRecord(std::int64_t number);

  RatingEngine& engine_;
  std::span<std::uint8_t> request_;
  EngineRatingFiles files_;
  KindRow kind_{};
  std::int64_t scheme_ = 0, max_weight_ = 0, default_tier_ = 0, version_ = 0;
  std::int64_t service_position_ = -1;
  std::int64_t package_count_ = 0;
  std::int64_t tier_ = 0;
  std::int64_t zone_record_ = 0;
  PackageTerms terms_;
  PackageRateRecord zone_;
  char zone_byte_ = ' ';
  PackagePrices prices_;
};

ErrorNumber PackageRating::SelectTariff() {
  // The date is checked and written back first, so the option check sees it rewritten.
  std::optional<TariffDate> date = ParseTablesDate(Text(rq::kShipDate));
  if (!date) return kErrIvddte;
  char rewritten[16];
  // Month 3, day 7, century 20 and year 24 give "03-07-2024"; the modulo keeps each part within
  // its width.
  std::snprintf(rewritten, sizeof rewritten, "%02d-%02d-%04d", date->month % 100, date->day % 100,
                (date->century * 100 + date->year) % 10000);
  std::memcpy(request_.data() + rq::kShipDate.offset, rewritten, rq::kShipDate.width);
  Result<int> entry = SelectPackageTariff(engine_, Text(rq::kTariffName), Text(rq::kShipDate),
                                          /*packages_only=*/true);
  if (!entry.ok()) return entry.error();
  // Stored only after selection succeeds.
  engine_.tariff.files.SetRequestTariffName(Text(rq::kTariffName));
  return kOk;
}

Result<PackageRateRecord> PackageRating::ReadRecord(std::int64_t number) {
  RateBasisState state;
  ListRequest list;
  ErrorNumber e = ReadRateRecord(files_, engine_.current_tariff, number,
                                 static_cast<std::size_t>(kind_.record_length), engine_.work.points,
                                 list, state);
  if (e != kOk) return Result<PackageRateRecord>::Error(e);
  // Each read, including the header, sets zone_byte_ from the record it just read.
  zone_byte_ = PackageRateRecord(state.record.bytes()).ZoneByte();
  return PackageRateRecord(std::move(state.record.mutable_bytes()));
}

ErrorNumber PackageRating::ReadHeader() {
  std::optional<KindRow> kind = FindKindRow(engine_.current_tariff.point_type);
  if (!kind) return kErrTyptar;
  kind_ = *kind;
  Result<PackageRateRecord> header = ReadRecord(0);
  // The rates file is closed right after the header read, whether or not the read succeeded.
  engine_.tariff.files.CloseRates();
  if (!header.ok()) return header.error();
  // All four entries are read before any is checked, and the first failing one decides the error.
  Result<std::int64_t> values[] = {header->Entry16(pe::kScheme), header->Entry16(pe::kMaxWeight),
                                   header->Entry16(pe::kDefaultTier),
                                   header->Entry16(pe::kVersion)};
  for (const Result<std::int64_t>& v : values) {
    if (!v.ok()) return v.error();
  }
  scheme_ = *values[0];
  max_weight_ = *values[1];
  default_tier_ = *values[2];
  version_ = *values[3];
  // Header versions above 2 are refused with kErrPkgver.
  if (version_ > 2) return kErrPkgver;
  return kOk;
}

ErrorNumber PackageRating::ReadFactorBlock(std::int16_t block) {
  TariffState& tariff = engine_.tariff;
  // Tables are cleared first so nothing from a previously loaded block mixes into this one.
  tariff.tables = FactorTables{};
  if (tariff.files.TariffFile_OpenFactors(engine_.current_tariff) != kOk) return kErrFacopn;
  FactorFileRequest request = FactorRequestFor(engine_.current_tariff);
  request.block_number = block;
  ErrorNumber e =
      Parm_LoadFactorFile(tariff.files.factors().get(), request, tariff.options, tariff.tables);
  tariff.files.CloseFactors();
  // The loader's kErrHcy2big is passed on as kOk; every other result is returned as it came.
  return e == kErrHcy2big ? kOk : e;
}

ErrorNumber PackageRating::ChooseService() {
  TOLV_RETURN_IF_ERROR(ReadFactorBlock(kServiceBlock));
  const FactorTables& block = engine_.tariff.tables;
  const std::string_view service = Text(rq::kServiceCode);
  for (int i = 0; i < block.class_count; ++i) {
    if (block.ClassCodeText(i) == service) service_position_ = i;  // the last match wins
  }
  if (service_position_ < 0) return kErrPkgcde;
  terms_.service_code = std::string(service);
  // Only the service code's first letter separates ground from express in the checks that follow.
  const bool ground = service[0] == 'G';
  if (ground && Text(rq::kPackagingCode) == "ELT") return kErrPkgpsc;
  if (ground && Text(rq::kDropoffCode) == "OCA") return kErrPkgsdc;

  // The request's tier when block 1 offers it, else the tariff's default.
  bool offered = false;
  for (int i = 0; i < block.break_count; ++i) {
    // The request's tier counts as offered if any of block 1's weight breaks equals it. With
    // breaks 1, 2, 3 and tier 5, the default tier is used instead.
    offered = offered || static_cast<std::int16_t>(block.weight_breaks[i]) == tier_;
  }
  if (!offered) tier_ = default_tier_;
  // A tier below 1 would index the row before the tier rows.
  if (tier_ < 1) return kErrInvtier;
  // Tier 1 becomes index 0.
  terms_.tier_index = tier_ - 1;

  // A service found in block 1 but starting with neither 'E' nor 'G' fails here, after the tier
  // has already been checked.
  if (service[0] != 'E' && !ground) return kErrPkgcde;
  TOLV_RETURN_IF_ERROR(ReadFactorBlock(ground ? kGroundBreaksBlock : kExpressBreaksBlock));
  const FactorTables& breaks = engine_.tariff.tables;
  terms_.weight_breaks.assign(breaks.weight_breaks.begin(),
                              breaks.weight_breaks.begin() + breaks.break_count);
  return kOk;
}

ErrorNumber PackageRating::ReadWeights() {
  // The count must lie between 1 and kMaxPackages, inclusive.
  if (package_count_ > static_cast<std::int64_t>(rq::kMaxPackages) || package_count_ < 1) {
    return kErrPkgno;
  }
  double sum = 0;
  for (std::size_t k = 0; k < static_cast<std::size_t>(package_count_); ++k) {
    const double x = DecimalValue(WeightText(k));
    // A negative weight is no weight either.
    if (x <= 0) return kErrWgtzero;
    const std::int64_t w = WholePounds(x);
    if (w > max_weight_) return kErrPkg150;
    terms_.exact_weights.push_back(x);
    terms_.whole_weights.push_back(w);
    sum += x;
  }
  // The total is WholePounds of the summed exact weights, not the sum of the whole weights, so the
  // two can differ.
  terms_.total_weight = WholePounds(sum);
  return kOk;
}

ErrorNumber PackageRating::FindZone() {
  TariffFileSet& set = engine_.tariff.files;
  const CurrentTariff& tariff = engine_.current_tariff;
  Result<std::int32_t> basis =
      LookupPoints(files_, PointLookupMode{tariff.point_file_mode}, engine_.work.points);
  // The points file is closed before the result is checked, so it is closed on failure too; the
  // rate index file below is handled the same way.
  set.ClosePoints();
  if (!basis.ok()) return basis.error();
  Result<std::int32_t> index = FetchRateIndex(files_, tariff, kind_.index_bits, *basis);
  set.CloseRateIndex();
  if (!index.ok()) return index.error();
  // Each service owns a run of kZoneRecordsPerService records, so service position 2 with index 5
  // reads record 2 * kZoneRecordsPerService + 5.
  zone_record_ = pe::kZoneRecordsPerService * service_position_ + *index;
  Result<PackageRateRecord> zone = ReadRecord(zone_record_);
  if (!zone.ok()) return zone.error();
  zone_ = std::move(*zone);
  return kOk;
}

ErrorNumber PackageRating::Run() {
  // Nothing of an earlier shipment stays: points, factor tables, package values.
  engine_.work.points.Reset("", "", "", "");
  engine_.tariff.tables = FactorTables{};

  TOLV_RETURN_IF_ERROR(SelectTariff());
  TOLV_RETURN_IF_ERROR(ReadHeader());
  Default(rq::kServiceCode, "GND");
  Default(rq::kPackagingCode, "OUR");
  Default(rq::kDropoffCode, "DPS");
  // Read before the option check, which receives it as sent.
  const char tier_char = Text(rq::kTier)[0];
  TOLV_RETURN_IF_ERROR(CheckPackageOptions(
      engine_, Text(rq::kTariffName), Text(rq::kShipDate),
      PackageOptions{Text(rq::kPackagingCode), Text(rq::kDropoffCode), tier_char}));

  package_count_ = Util_AtoiN(Text(rq::kNumberPackages), rq::kNumberPackages.width);
  const std::string origin(Text(rq::kOriginZip));
  const std::string destination(Text(rq::kDestinationZip));
  // Both ZIPs get one trailing space; the other two point texts stay empty.
  engine_.work.points.Reset(origin + " ", "", destination + " ", "");
  terms_.surcharge = Util_AtoiN(Text(rq::kSurcharge), rq::kSurcharge.width);
  terms_.surcharge_is_amount = Text(rq::kSurchargeType)[0] == '1';
  // A non-digit becomes 0. ChooseService replaces that with the default tier unless block 1 lists
  // 0, in which case it fails with kErrInvtier.
  tier_ = tier_char >= '0' && tier_char <= '9' ? tier_char - '0' : 0;

  Result<ServiceChoice> letters =
      FindServiceLetters(files_, ServiceRequest{origin, destination, ' ', ' ', {}, {}});
  if (!letters.ok()) return letters.error();
  terms_.destination_letter = letters->destination;

  TOLV_RETURN_IF_ERROR(ChooseService());
  TOLV_RETURN_IF_ERROR(ReadWeights());
  TOLV_RETURN_IF_ERROR(FindZone());

  terms_.scheme = scheme_;
  terms_.version = version_;
  terms_.envelope = Text(rq::kPackagingCode) == "ELT";
  terms_.dropoff_code = std::string(Text(rq::kDropoffCode));
  terms_.residential = Text(rq::kResidential)[0] == 'Y';
  // PricePackages reaches the record after the zone record through this callback, which closes the
  // rates file after reading it.
  Result<PackagePrices> prices = PricePackages(terms_, zone_, [this]() {
    Result<PackageRateRecord> record = ReadRecord(zone_record_ + 1);
    engine_.tariff.files.CloseRates();
    return record;
  });
  if (!prices.ok()) return prices.error();
  prices_ = std::move(*prices);
  return kOk;
}

void PackageRating::WriteResponse(std::span<std::uint8_t> response) const {
  std::uint8_t* out = response.data();
  out[rs::kZone.offset] = static_cast<std::uint8_t>(zone_byte_);
  std::memcpy(out + rs::kNoPackages.offset, request_.data() + rq::kNumberPackages.offset,
              rs::kNoPackages.width);
  for (std::size_t k = 0; k < prices_.packages.size(); ++k) {
    StoreFormatted(out, rs::kCharge.Nth(k), "%07lld", prices_.packages[k]);
  }
  StoreFormatted(out, rs::kCwtCharges, "%07lld", prices_.hundredweight);
  // 'N' marks no hundredweight charge; otherwise the one-based tier is written as a single digit.
  if (prices_.hundredweight == 0) {
    out[rs::kTierUsed.offset] = 'N';
  } else {
    StoreFormatted(out, rs::kTierUsed, "%01lld", terms_.tier_index + 1);
  }
}

}  // namespace

ErrorNumber PackageRate(RatingEngine& engine, std::span<std::uint8_t> request,
                        std::span<std::uint8_t> response) {
  assert(request.size() >= rq::kSize && response.size() >= rs::kStatus.end());
  os::StoreText(response.data() + rs::kSegmentCode.offset, rs::kSegmentCode.width, rs::kSegment);
  StoreStatus(response.data(), rs::kStatus, kOk);
  CallFileFaults faults;
  PackageRating rating(engine, request);
  // Errors from Run come back through RunCatchingErrors and are then passed through faults.Status.
  const ErrorNumber e = faults.Status(RunCatchingErrors([&] { return rating.Run(); }));
  if (e != kOk) {
    engine.last_error = e;
    StoreStatus(response.data(), rs::kStatus, e);
    return e;
  }
  // The response body is written only when the status is kOk; on failure it holds just the segment
  // code and the error status.
  rating.WriteResponse(response);
  return kOk;
}

}  // namespace tolv

// A data set of many tariffs, as a rating service's: a copy of the sample data set plus
// copies of the sample's general tariff (NORTHW01, both of its issues) under names of their
// own, each rating the sample's lane 15010 -> 60601 as the original does, and copies of its
// parcel tariff (PARCEL01) for the package calls. Each copy's files may be padded past their
// last record, with a hole (no disk taken), so that the copies stand above the size the file
// cache holds in memory.
//
// The copies are entered under the original's tariff number, so a request that names no
// tariff may find several: every request on this data set names its tariff.
#ifndef TESTKIT_DRIVER_MANY_TARIFFS_H_
#define TESTKIT_DRIVER_MANY_TARIFFS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/temp_dir.h"

namespace testkit {

// The sample's tariffs that are copied: the general one and the parcel one.
inline constexpr char kCopiedTariff[] = "NORTHW01";
inline constexpr char kCopiedPackageTariff[] = "PARCEL01";

struct PaddedFile {
  std::string extension;  // of the tariff's file, e.g. "R01"
  std::size_t size = 0;   // the file's size once padded
};

// A run of copies alike.
struct TariffCopies {
  int count = 0;
  // Files of each copy padded with zeros to their sizes (none of the original's).
  std::vector<PaddedFile> padded;
  // The sample's tariff copied.
  std::string original = kCopiedTariff;
};

// The name of copy i (0-based): "MT" and six digits.
std::string ManyTariffName(int i);

// Copies the sample data set (sample_dir, ending in "/") into dir and adds the runs of
// copies, named on from 0 run after run; aborts the test program when a step fails, as
// TempDir::Write does. The copies' names, in that order.
std::vector<std::string> WriteManyTariffs(const TempDir& dir, const std::string& sample_dir,
                                          const std::vector<TariffCopies>& runs);

// Copies whose rate file alone is padded to size (0: left as it is).
TariffCopies RateFilesOf(int count, std::size_t size);
// Copies whose two rate files (".R01" and ".E01") are padded to size.
TariffCopies BothRateFilesOf(int count, std::size_t size);
// Copies of the parcel tariff whose file of the extension is padded to size (0: none).
TariffCopies PackageFilesOf(int count, const std::string& extension, std::size_t size);

// A request of the lane the copies rate, naming the tariff: three lines, rated on a date of
// the original's second issue.
std::array<std::uint8_t, 2160> ManyTariffsRequest(const std::string& tariff_name);

// The record rated under `tariff_name` as it reads when rated under the copied tariff: every
// occurrence of the name replaced by the original's. Equal records mean equal answers.
std::string AsIfRatedByTheOriginal(std::string record, const std::string& tariff_name,
                                   const std::string& original = kCopiedTariff);

// The requests of the package calls on the parcel tariff's copies, naming the tariff: a
// package rating of the sample's parcel example (4 x 100 lb ground, tier 2, 15213 ->
// 60601), its package information (every row), and its tables (TOLV32_*_SIZE bytes each).
std::string ManyPackageTariffsRequest(const std::string& tariff_name);
std::string ManyPackageTariffsInfoRequest(const std::string& tariff_name);
std::string ManyTariffsTablesRequest(const std::string& tariff_name);

}  // namespace testkit

#endif  // TESTKIT_DRIVER_MANY_TARIFFS_H_

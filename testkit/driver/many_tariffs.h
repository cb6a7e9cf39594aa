// A data set of many tariffs, as a rating service's: a copy of the sample data set plus
// copies of the sample's general tariff (NORTHW01, both of its issues) under names of their
// own, each rating the sample's lane 15010 -> 60601 as the original does. Each copy's files
// may be padded past their last record, with a hole (no disk taken), so that the copies
// stand above the size the file cache holds in memory.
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

// The sample's tariff that is copied.
inline constexpr char kCopiedTariff[] = "NORTHW01";

struct PaddedFile {
  std::string extension;  // of the tariff's file, e.g. "R01"
  std::size_t size = 0;   // the file's size once padded
};

// A run of copies alike.
struct TariffCopies {
  int count = 0;
  // Files of each copy padded with zeros to their sizes (none of the original's).
  std::vector<PaddedFile> padded;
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

// A request of the lane the copies rate, naming the tariff: three lines, rated on a date of
// the original's second issue.
std::array<std::uint8_t, 2160> ManyTariffsRequest(const std::string& tariff_name);

// The record rated under `tariff_name` as it reads when rated under the copied tariff: every
// occurrence of the name replaced by the original's. Equal records mean equal answers.
std::string AsIfRatedByTheOriginal(std::string record, const std::string& tariff_name);

}  // namespace testkit

#endif  // TESTKIT_DRIVER_MANY_TARIFFS_H_

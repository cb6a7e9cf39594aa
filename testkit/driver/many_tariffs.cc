/*
 * Builds the many-tariff data set and the requests that name its copies. WriteManyTariffs copies
 * the sample, and for each run it takes the original's effective-date lines and file extensions
 * once. It then makes each copy by renaming those lines into the table, copying the files and
 * padding the chosen ones, and writes the table last. Any failed step ends the program through
 * Fail.
 */
#include "testkit/driver/many_tariffs.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "testkit/driver/shipment_request.h"
#include "testkit/package/package_request.h"
#include "testkit/read_file.h"
#include "tolv32dll/effective/effective_record.h"

namespace testkit {

namespace {

namespace er = tolv::effective_record;

// Aborting rather than returning means no caller ever gets a partly written data set.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "many tariffs: %s\n", what.c_str());
  std::abort();
}

// The lines of the effective-date table that enter the copied tariff, one per issue.
std::vector<std::string> CopiedLines(const std::string& table, const std::string& original) {
  std::vector<std::string> lines;
  // The table is read as fixed records of er::kSize bytes, and a trailing partial record is
  // skipped; a table of 2.5 records yields at most two lines.
  for (std::size_t at = 0; at + er::kSize <= table.size(); at += er::kSize) {
    std::string line = table.substr(at, er::kSize);
    // compare(pos, len, str) is equal only when original is exactly the field's width in
    // characters and matches it.
    if (line.compare(er::kTariffName.offset, er::kTariffName.width, original) == 0) {
      lines.push_back(line);
    }
  }
  if (lines.empty()) Fail("no line of " + original + " in EFCREC.TBL");
  return lines;
}

// The extensions of the copied tariff's files in the data set.
std::vector<std::string> CopiedExtensions(const std::string& sample_dir,
                                          const std::string& original) {
  const std::string prefix = original + ".";
  std::vector<std::string> extensions;
  std::error_code error;
  // The error_code overload does not throw, so a failed listing shows up only in the check after
  // the loop.
  for (const auto& entry : std::filesystem::directory_iterator(sample_dir, error)) {
    const std::string name = entry.path().filename().string();
    // The dot in the prefix keeps a longer name such as NORTHW010 from matching; the extension is
    // everything after that first dot.
    if (name.starts_with(prefix)) extensions.push_back(name.substr(prefix.size()));
  }
  if (error || extensions.empty()) Fail("no file of " + original);
  return extensions;
}

// Pads with a hole: reads as zeros past the last record and takes no disk.
void Pad(const std::string& path, std::size_t size) {
  // truncate fills the file up to size with zeros; a size below the file's length would cut the
  // file instead.
  if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0) Fail("cannot pad " + path);
}

}  // namespace

std::string ManyTariffName(int i) {
  char name[16];
  // The modulo keeps six digits: copy 42 is MT000042, and copy 1000000 wraps to MT000000.
  std::snprintf(name, sizeof name, "MT%06d", i % 1'000'000);
  return name;
}

std::vector<std::string> WriteManyTariffs(const TempDir& dir, const std::string& sample_dir,
                                          const std::vector<TariffCopies>& runs) {
  dir.CopyFilesOf(sample_dir);
  std::string table = ReadFile(sample_dir + "EFCREC.TBL");
  // Lines are looked up in this unchanged copy, so the search does not grow with the appended
  // copies.
  const std::string sample_table = table;
  std::vector<std::string> names;
  for (const TariffCopies& run : runs) {
    const std::vector<std::string> lines = CopiedLines(sample_table, run.original);
    const std::vector<std::string> extensions = CopiedExtensions(sample_dir, run.original);
    for (int i = 0; i < run.count; ++i) {
      // Numbering by names.size() carries on across runs: runs of 2 and 3 give MT000000 through
      // MT000004.
      const std::string name = ManyTariffName(static_cast<int>(names.size()));
      // Each line is taken by value, so renaming it leaves the original's lines intact for the
      // next copy.
      for (std::string line : lines) {
        line.replace(er::kTariffName.offset, er::kTariffName.width, name);
        table += line;
      }
      for (const std::string& extension : extensions) {
        std::error_code error;
        std::filesystem::copy_file(sample_dir + run.original + "." + extension,
                                   dir.File(name + "." + extension),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) Fail("cannot copy " + extension + ": " + error.message());
      }
      // Padding comes after the copy, so it lengthens the copied file.
      for (const PaddedFile& padded : run.padded) {
        Pad(dir.File(name + "." + padded.extension), padded.size);
      }
      names.push_back(name);
    }
  }
  // Written once, the table holds the sample's lines plus every copy's lines, in the order the
  // copies were made.
  dir.Write("EFCREC.TBL", table);
  return names;
}

TariffCopies RateFilesOf(int count, std::size_t size) {
  // Size 0 pads no file, so the rate file keeps its copied size.
  if (size == 0) return TariffCopies{count, {}};
  return TariffCopies{count, {{"R01", size}}};
}

TariffCopies BothRateFilesOf(int count, std::size_t size) {
  return TariffCopies{count, {{"R01", size}, {"E01", size}}};
}

TariffCopies PackageFilesOf(int count, const std::string& extension, std::size_t size) {
  TariffCopies copies{count, {}, kCopiedPackageTariff};
  if (size != 0) copies.padded.push_back({extension, size});
  return copies;
}

std::array<std::uint8_t, 2160> ManyTariffsRequest(const std::string& tariff_name) {
  ShipmentRequest q =
      LaneRequest(tariff_name, "15010", "60601", {{"100", "1200"}, {"70", "450"}, {"250", "80"}});
  q.ship_date = "12/05/2026";
  q.discount_switch = 'Y';
  q.block_a = {"0500 ", "1000 ", "1500 ", "2000 ", "2500 "};
  return ShipmentRequestBytes(q);
}

std::string AsIfRatedByTheOriginal(std::string record, const std::string& tariff_name,
                                   const std::string& original) {
  // Searching again from at + 1 goes on past the text just put in, so every occurrence is
  // replaced.
  for (std::size_t at = record.find(tariff_name); at != std::string::npos;
       at = record.find(tariff_name, at + 1)) {
    record.replace(at, tariff_name.size(), original);
  }
  return record;
}

std::string ManyPackageTariffsRequest(const std::string& tariff_name) {
  PackageRequest q;
  q.Put(2, tariff_name);
  q.Put(10, "06/01/2026");
  q.Put(26, "60601");
  q.Put(49, "2");
  q.Packages(4, "100");
  return q.bytes;
}

std::string ManyPackageTariffsInfoRequest(const std::string& tariff_name) {
  return "  " + tariff_name + "06-01-2026" + "99";
}

std::string ManyTariffsTablesRequest(const std::string& tariff_name) {
  // A 224-byte record of spaces, with the name in bytes 204 to 211 and the date in bytes 212 to
  // 221.
  std::string record(224, ' ');
  record.replace(204, 8, tariff_name);
  record.replace(212, 10, "06/01/2026");
  return record;
}

}  // namespace testkit

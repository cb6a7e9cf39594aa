/*
 * Reads the TDV.SEQ version lines, sorted newest date first, and shares each parse through the
 * parsed-file cache, keyed by the file's image. TdFiles holds those versions and the opened
 * TDZ.BIN and TDT.BIN from one call to the next. Each accessor first runs Check, which drops all
 * three files when the directory changes or the kept set no longer stands for this scope. Each
 * file opened afterwards is recorded in kept_. LetGoAfterCall then closes the two binary files
 * that the cache does not hold past the call.
 */
#include "tolv32dll/determination/td_files.h"

#include <algorithm>

#include "platform/os/call_holds.h"
#include "platform/os/parsed_files.h"
#include "tolv32dll/determination/td_data_set.h"
#include "tolv32dll/effective/effective_entry.h"

namespace tolv {
namespace {

// Compares rows by one date key rather than by separate century, year, month and day fields.
auto VersionDateKey(const kmlib::TdVersionRow& r) {
  return TariffDate{r.century, r.year, r.month, r.day}.Key();
}

}  // namespace

std::shared_ptr<const TdVersions> ReadTdVersions(const std::string& path,
                                                 os::FileImagePtr* image) {
  *image = os::ReadFileImage(path);
  // A parse already kept for the same image is returned without reading the file again.
  if (auto kept = os::KeptParse<TdVersions>(*image)) return kept;
  auto versions = std::make_shared<TdVersions>();
  versions->status = kmlib::ReadTdvImage(path, *image, &versions->rows);
  std::stable_sort(versions->rows.begin(), versions->rows.end(), [](const auto& x, const auto& y) {
    return VersionDateKey(x) > VersionDateKey(y);
  });
  // The parse is kept even when its status reports a failed read, so the same image gives back the
  // same failure.
  os::KeepParse<TdVersions>(*image, versions);
  return versions;
}

void TdFiles::Check(std::string_view dir) {
  // Same directory and the kept files still stand: what is held is reused untouched.
  if (dir == dir_ && kept_.StandsForThisScope()) return;
  versions_.reset();
  zip_ranges_.reset();
  area_values_.reset();
  dir_ = dir;
  kept_.Start();
}

const TdVersions& TdFiles::Versions(std::string_view dir) {
  Check(dir);
  if (!versions_) {
    const std::string path = TdFilePath(dir, kTdvFile);
    os::FileImagePtr image;
    versions_ = ReadTdVersions(path, &image);
    kept_.Include(path, image);
  }
  return *versions_;
}

TdFiles::PointFiles TdFiles::ForPoints(std::string_view dir, int group_count) {
  Check(dir);
  PointFiles files;
  if (!zip_ranges_) {
    zip_ranges_ = kmlib::ZipRangeFile::Open(TdFilePath(dir, kTdzFile));
    if (!zip_ranges_) return files;
    kept_.Include(zip_ranges_->path(), zip_ranges_->image());
  }
  files.zip_ranges = &*zip_ranges_;
  // TDT.BIN's records depend on the group count, so a file opened for 2 groups is opened again
  // when 3 are asked for.
  if (!area_values_ || area_group_count_ != group_count) {
    area_values_.reset();
    files.area_status =
        kmlib::AreaValuesFile::Open(TdFilePath(dir, kTdtFile), group_count, &area_values_);
    // On failure area_values stays null, but zip_ranges is already set in what goes back.
    if (files.area_status != kmlib::TdStatus::kOk) return files;
    area_group_count_ = group_count;
    kept_.Include(area_values_->path(), area_values_->image());
  }
  // Needed on reuse too, since a new PointFiles starts at kCannotOpen.
  files.area_status = kmlib::TdStatus::kOk;
  files.area_values = &*area_values_;
  return files;
}

void TdFiles::LetGoAfterCall() {
  if (zip_ranges_ && !os::KeptPastItsCall(zip_ranges_->image())) zip_ranges_.reset();
  if (area_values_ && !os::KeptPastItsCall(area_values_->image())) area_values_.reset();
}

}  // namespace tolv

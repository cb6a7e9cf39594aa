/*
 * Builds tariff file names from a tariff name, a suffix and a file number, finds them in the
 * tariff data directory without regard to case, and opens them into the fixed slots of
 * TariffFileSet. Each handle open goes through OpenNamed, which first asks kept_, a map from
 * NameKey to a path, a known-missing answer or a held file. Only when kept_ has no answer does it
 * build the ShortName, look it up, open the path and record the outcome through Opened or
 * FoundMissing. Slot openers return kOk or, through Failed, a number chosen by whether the lookup
 * found nothing or found a file it could not use, and they set last_found_none_.
 * TariffFiles_CloseAll and LetGoAfterCall decide when open slots are dropped, and before kept_
 * entries go, ForgetKept makes slots reading through their holds take their own.
 */
#include "tolv32dll/tariff/tariff_file_set.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/os/file_cache.h"
#include "platform/os/file_lookup.h"
#include "platform/os/kept_files.h"
#include "tolv32dll/errors/file_faults.h"
#include "tolv32dll/logs/binary_log.h"

namespace tolv {
namespace {

// One row per generic kind: the suffix, the CurrentTariff member that gives the file number, and
// the number Open returns whether the file is missing or unusable.
struct KindInfo {
  const char* suffix;
  FileNo CurrentTariff::*file_no;
  ErrorNumber error;
};

// Indexed by TariffFileKind.
constexpr KindInfo kKinds[] = {
    {".B", &CurrentTariff::point_file_no, kErrEbsopn},
    {".K", &CurrentTariff::point_file_no, kErrEmtopn},
    {".E", &CurrentTariff::exp_file_no, kErrExpopn},
    {".L", &CurrentTariff::lane_adj_file_no, kErrLalopn},
    {".A", &CurrentTariff::lane_adj_file_no, kErrLadopn},
    {".M", &CurrentTariff::rate_file_no, kErrMinopn},
    {".H", &CurrentTariff::point_file_no, kErrTrbopn},
    {".C", &CurrentTariff::factor_file_no, kErrCfacopn},
    {".Z", &CurrentTariff::rate_file_no, kErrZrmopn},
    {".Q", &CurrentTariff::factor_file_no, kErrPbasopn},
    {".J", &CurrentTariff::factor_file_no, kErrPmatopn},
    {".U", &CurrentTariff::factor_file_no, kErrGblLaOrgBase},
    {".V", &CurrentTariff::factor_file_no, kErrGblLaOrgBase},
};
// Keeps the table as long as the enum, so Open can index it by any kind below kCount.
static_assert(std::size(kKinds) == static_cast<std::size_t>(TariffFileKind::kCount));

// ASCII letters only; a file number that starts with one is replaced by default_file_no.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The stored name up to its first blank or NUL.
std::string_view NameOf(std::string_view stored) {
  // The two-character view makes NUL one of the searched characters, which a plain " \0" literal
  // would not. Example: "AB CD" gives "AB"; a name with neither blank nor NUL is taken whole.
  std::size_t end = stored.find_first_of(std::string_view(" \0", 2));
  return stored.substr(0, end == std::string_view::npos ? stored.size() : end);
}

// The stored name without its trailing blanks and NULs (a NUL also ends it).
std::string_view TrimmedName(std::string_view stored) {
  std::size_t end = 0;
  // end stays one past the last non-blank before any NUL, so inner blanks are kept: "AB C  " gives
  // "AB C".
  for (std::size_t i = 0; i < stored.size() && stored[i] != '\0'; ++i) {
    if (stored[i] != ' ') end = i + 1;
  }
  return stored.substr(0, end);
}

// The file number tried for a ".D" file missing under its own number.
constexpr FileNo kFallbackD = {'9', '9'};

// a == b, settled by the bytes when they are all equal (the rating version compares so
// unless it is NaN, which equals nothing): a steady run of ratings selects the same tariff
// each time. Any byte apart, padding included, leaves it to the fields.
bool SameSelection(const CurrentTariff& a, const CurrentTariff& b) {
  if (std::memcmp(&a, &b, sizeof(CurrentTariff)) == 0 && !std::isnan(a.rating_version)) {
    return true;
  }
  return a == b;
}

}  // namespace

// Byte-wise, unsigned, with missing characters taken as NUL. Example: origin "30301", destination
// "30300" gives true at the fifth byte. Origin "ABC", destination "ABCD" gives false ('D' > NUL).
// Five equal bytes give false, whatever follows them.
bool DestinationBelowOrigin(std::string_view origin, std::string_view destination) {
  for (std::size_t i = 0; i < 5; ++i) {
    auto o = static_cast<unsigned char>(i < origin.size() ? origin[i] : '\0');
    auto d = static_cast<unsigned char>(i < destination.size() ? destination[i] : '\0');
    if (d != o) return d < o;
  }
  return false;
}

void TariffFileSet::SetTariffDataDirectory(std::string directory) {
  // The same directory returns at once, so open files, kept names and the claim all survive.
  if (directory == tariff_data_directory_) return;
  CloseEverything();
  // Nothing of the directory left is held by this engine any more, whoever else reads it.
  os::LetGoOfDirectory(tariff_data_directory_);
  // The new claim is taken before the stored name changes.
  claim_ = os::DirectoryClaim(directory);
  tariff_data_directory_ = std::move(directory);
}

void TariffFileSet::SetRequestTariffName(std::string_view name) {
  // At most 8 characters, cut at the first blank or NUL: "XYZ  123ABC" becomes "XYZ".
  request_tariff_name_ = std::string(NameOf(name.substr(0, std::min<std::size_t>(8, name.size()))));
  // Zero-filled first, so a shorter name leaves NUL padding and NameKey compares it byte for byte.
  request_name_key_.fill('\0');
  std::copy(request_tariff_name_.begin(), request_tariff_name_.end(), request_name_key_.begin());
}

std::optional<std::string> TariffFileSet::TariffFileName(const CurrentTariff& tariff,
                                                         std::string_view suffix,
                                                         const FileNo& file_no,
                                                         bool use_request_name) const {
  bool found = false;
  // The found flag is dropped: an accepted name gives a path whether or not a file is there.
  return FindTariffFile(tariff, suffix, file_no, use_request_name, &found);
}

TariffFileSet::ShortName TariffFileSet::FileNameOf(const CurrentTariff& tariff,
                                                   std::string_view suffix,
                                                   const FileNo& file_no,
                                                   bool use_request_name) const {
  // The request's name when asked, else the stored name with its trailing blanks dropped.
  const std::string_view tariff_name = use_request_name
                                           ? std::string_view(request_tariff_name_)
                                           : TrimmedName(TextOf(tariff.tariff_name));
  // Example: a file number "A1" uses default_file_no; "03" is used as it stands.
  const FileNo& number = IsLetter(file_no[0]) ? tariff.default_file_no : file_no;
  ShortName name;
  if (tariff_name.empty()) return name;
  const std::size_t size = tariff_name.size() + suffix.size() + number.size();
  // Refused when the name outgrows its 16-character buffer, or directory plus name exceed
  // kMaxPathLength. Example: a 250-character directory and a 12-character name make 262, refused.
  if (size > name.text.size() || tariff_data_directory_.size() + size > kMaxPathLength) {
    return name;
  }
  char* out = std::copy(tariff_name.begin(), tariff_name.end(), name.text.begin());
  out = std::copy(suffix.begin(), suffix.end(), out);
  std::copy(number.begin(), number.end(), out);
  // Set last, so every refusal above returns size 0 and empty() reports it.
  name.size = size;
  return name;
}

bool TariffFileSet::KeyOf(const CurrentTariff& tariff, std::string_view suffix,
                          const FileNo& file_no, bool use_request_name, NameKey* key) const {
  // Only a 2-character suffix fits the key; other suffixes are never kept and are looked up every
  // time.
  if (suffix.size() != key->suffix.size()) return false;
  key->tariff = use_request_name ? request_name_key_ : tariff.tariff_name;
  std::copy(suffix.begin(), suffix.end(), key->suffix.begin());
  // The same substitution as FileNameOf, so the key and the built name agree on the file number.
  key->number = IsLetter(file_no[0]) ? tariff.default_file_no : file_no;
  return true;
}

std::optional<std::string> TariffFileSet::FindTariffFile(const CurrentTariff& tariff,
                                                         std::string_view suffix,
                                                         const FileNo& file_no,
                                                         bool use_request_name, bool* found) const {
  *found = false;
  const ShortName name = FileNameOf(tariff, suffix, file_no, use_request_name);
  // A refused name leaves *found false and gives nullopt.
  if (name.empty()) return std::nullopt;
  // Found without regard to case (a name found is a safe one); a name that matches nothing
  // keeps its spelling.
  std::optional<std::string> path = os::FindFileNoCase(tariff_data_directory_, name.view());
  *found = path.has_value();
  // A name that matched nothing is joined to the directory only when it is a safe name; otherwise
  // the result is nullopt.
  if (!path && os::IsSafeFileName(name.view())) {
    path = os::JoinPath(tariff_data_directory_, name.view());
  }
  return path;
}

TariffFile TariffFileSet::OpenPath(const std::string& path, int* error) const {
  *error = 0;
  if (path.size() > kMaxPathLength) return TariffFile();
  return File_OpenShared(path, error);
}

ErrorNumber TariffFileSet::Failed(Lookup lookup, ErrorNumber missing,
                                  ErrorNumber unreadable) const {
  // kRefused and kMissing both count as found none; only kUnreadable is noted for the call and
  // gets the unreadable number.
  last_found_none_ = lookup != Lookup::kUnreadable;
  if (last_found_none_) return missing;
  NoteUnreadableFile(unreadable);
  return unreadable;
}

void TariffFileSet::KeepAfresh() const {
  // Drops the kept names and starts a new keeping scope. Flagging the slots as opened under an
  // ended set makes TariffFiles_CloseAll close them.
  ForgetKept();
  kept_set_.Start();
  open_files_unkept_ = true;
}

TariffFileSet::KeptFile* TariffFileSet::Kept(const NameKey& key) const {
  // KeptStands may reset kept_ through KeepAfresh, so an entry from an ended set is never
  // returned.
  if (!KeptStands()) return nullptr;
  auto it = kept_.find(key);
  return it == kept_.end() ? nullptr : &it->second;
}

void TariffFileSet::Keep(const NameKey& key, KeptFile file) const {
  // The names of many tariffs: past this many, they are looked up afresh.
  constexpr std::size_t kMaxKept = 8192;
  // At the limit every entry is dropped at once, not only the oldest: the 8193rd name empties the
  // map before it is added.
  if (kept_.size() >= kMaxKept) ForgetKept();
  auto [it, added] = kept_.try_emplace(key);
  // When an entry is replaced, slots reading through its hold take their own, and its pointer
  // leaves held_, before the old hold is overwritten.
  if (!added) {
    TakeOwnHolds(&it->second.held);
    std::erase(held_, &it->second);
  }
  KeptFile& kept = it->second = std::move(file);
  // Only entries that hold a file are listed in held_, which LetGoAfterCall prunes.
  if (kept.held) held_.push_back(&kept);
}

void TariffFileSet::Opened(const NameKey* key, const std::string& path,
                           const os::FileImagePtr& file) const {
  // A file not to be kept leaves the set standing for the rating in hand only.
  if (kept_set_.Include(path, file) && key != nullptr) {
    KeptFile kept{path, false, {}};
    // The new entry holds the file just opened, served in this call's snapshot serial.
    kept.held.Serve(file, os::SnapshotSerial());
    Keep(*key, std::move(kept));
  }
}

void TariffFileSet::FoundMissing(const NameKey& key, const ShortName& name) const {
  // A missing answer is kept only when the cache keeps that lookup on a mark; otherwise the next
  // open looks the name up again.
  if (kept_set_.IncludeLookup(tariff_data_directory_, name.view(), std::nullopt)) {
    Keep(key, {std::string(), true, {}});
  }
}

std::optional<std::string> TariffFileSet::LookUp(const ShortName& name, Lookup* lookup) const {
  int error = 0;
  // error tells a directory that could not be read from a name that matched nothing.
  std::optional<std::string> path = os::FindFileNoCase(tariff_data_directory_, name.view(), &error);
  if (!path) {
    if (error != 0) {
      // The directory could not be looked at: the file may well be there.
      *lookup = Lookup::kUnreadable;
    } else if (os::IsSafeFileName(name.view())) {
      // Only safe names are looked up, and so only they can be known to be missing.
      *lookup = Lookup::kMissing;
    }
  }
  // On success *lookup is left as the caller set it; OpenNamed sets kFound only once the file is
  // open.
  return path;
}

TariffFile TariffFileSet::OpenNamed(const CurrentTariff& tariff, std::string_view suffix,
                                    const FileNo& file_no, bool use_request_name,
                                    Lookup* lookup) const {
  Lookup ignored;
  if (lookup == nullptr) lookup = &ignored;
  *lookup = Lookup::kRefused;
  NameKey key;
  const bool keyed = KeyOf(tariff, suffix, file_no, use_request_name, &key);
  // A kept entry answers without building the name or looking it up.
  if (KeptFile* kept = keyed ? Kept(key) : nullptr) {
    if (kept->missing) {
      *lookup = Lookup::kMissing;
      return TariffFile();
    }
    if (!kept->held) {
      // Kept by path only: the cache is asked for the file on its mark.
      os::FileImagePtr file = os::ReadKeptFileOnMark(kept->path);
      if (!file) {
        // The cache let go of it: looked up and read again below, and kept anew.
        std::erase(held_, kept);
        kept_.erase(key);
        // The entry is erased above, so this second pass takes the lookup path below and keeps the
        // file anew.
        return OpenNamed(tariff, suffix, file_no, use_request_name, lookup);
      }
      kept->held.Serve(std::move(file), os::SnapshotSerial());
      // Back in held_, so LetGoAfterCall can later let go of it.
      held_.push_back(kept);
    } else {
      // Already held: served again in this call, so LetGoAfterCall keeps holding it.
      kept->held.ServedIn(os::SnapshotSerial());
    }
    *lookup = Lookup::kFound;
    // Logged like a fresh open, so the binary log names the file each time it is handed out.
    LogBinaryOpenedFile(kept->path);
    // The slot reads through the entry's own hold.
    return TariffFile(kept->held);
  }
  const ShortName name = FileNameOf(tariff, suffix, file_no, use_request_name);
  if (name.empty()) return TariffFile();
  const std::optional<std::string> path = LookUp(name, lookup);
  if (!path) {
    // Only a definite kMissing is remembered; kUnreadable and an unsafe name are looked up again
    // next time.
    if (*lookup == Lookup::kMissing && keyed) FoundMissing(key, name);
    return TariffFile();
  }
  int error = 0;
  TariffFile file = OpenPath(*path, &error);
  if (file.is_open()) {
    *lookup = Lookup::kFound;
    // The key goes along only when the suffix could be keyed.
    Opened(keyed ? &key : nullptr, *path, file.kept());
  } else if (error != 0) {
    // Gone since it was found, or there and not to be opened or read.
    *lookup = MissingFileError(error) ? Lookup::kMissing : Lookup::kUnreadable;
  }
  return file;
}

TariffFile TariffFileSet::TariffFile_Open(const CurrentTariff& tariff, std::string_view suffix,
                                          const FileNo& file_no, bool use_request_name,
                                          Lookup* lookup) const {
  Lookup ignored;
  if (lookup == nullptr) lookup = &ignored;
  TariffFile file = OpenNamed(tariff, suffix, file_no, use_request_name, lookup);
  // Only a file missing under its own number is looked for under "99": one that is there
  // and cannot be used is not stood in for.
  if (!file.is_open() && suffix == ".D" && *lookup != Lookup::kUnreadable) {
    // The fallback keeps use_request_name and overwrites *lookup, so the caller sees how the "99"
    // try went. Example: ABCD0001.D03 missing is retried as ABCD0001.D99.
    file = OpenNamed(tariff, suffix, kFallbackD, use_request_name, lookup);
  }
  return file;
}

TariffStream TariffFileSet::TariffFile_FOpen(const CurrentTariff& tariff, std::string_view suffix,
                                             const FileNo& file_no,
                                             Lookup* lookup) const {
  Lookup ignored;
  if (lookup == nullptr) lookup = &ignored;
  *lookup = Lookup::kRefused;
  // Streams never use the request's name and are never keyed, so each open looks the name up
  // again.
  const ShortName name = FileNameOf(tariff, suffix, file_no, false);
  if (name.empty()) return TariffStream();
  const std::optional<std::string> path = LookUp(name, lookup);
  if (!path) return TariffStream();
  int error = 0;
  TariffStream stream = File_FOpenShared(*path, &error);
  if (stream.is_open()) {
    *lookup = Lookup::kFound;
    Opened(nullptr, *path, stream.kept());
  } else {
    *lookup = MissingFileError(error) ? Lookup::kMissing : Lookup::kUnreadable;
  }
  return stream;
}

ErrorNumber TariffFileSet::OpenSlot(TariffFile& slot, const CurrentTariff& tariff,
                                    std::string_view suffix, const FileNo& file_no,
                                    ErrorNumber missing, ErrorNumber unreadable,
                                    bool use_request_name) {
  // An open slot counts as success and is not reopened.
  if (slot.is_open()) return kOk;
  Lookup lookup;
  slot = TariffFile_Open(tariff, suffix, file_no, use_request_name, &lookup);
  // Failed also sets last_found_none_ for the step that asked.
  return slot.is_open() ? kOk : Failed(lookup, missing, unreadable);
}

ErrorNumber TariffFileSet::OpenStream(TariffStream& slot, const CurrentTariff& tariff,
                                      std::string_view suffix, const FileNo& file_no,
                                      ErrorNumber error) {
  if (slot.is_open()) return kOk;
  Lookup lookup;
  slot = TariffFile_FOpen(tariff, suffix, file_no, &lookup);
  return slot.is_open() ? kOk : Failed(lookup, error);
}

ErrorNumber TariffFileSet::Open(TariffFileKind kind, const CurrentTariff& tariff) {
  // The member pointer picks the file number: kExp reads tariff.exp_file_no to open
  // <name>.E<number>.
  const KindInfo& info = kKinds[static_cast<std::size_t>(kind)];
  return OpenSlot(files_[static_cast<std::size_t>(kind)], tariff, info.suffix, tariff.*info.file_no,
                  info.error, info.error);
}

void TariffFileSet::Close(TariffFileKind kind) { files_[static_cast<std::size_t>(kind)].Close(); }

ErrorNumber TariffFileSet::TariffFile_OpenRateIndex(const CurrentTariff& tariff,
                                                    std::string_view origin,
                                                    std::string_view destination) {
  // Example: mode 'Y', origin "30301", destination "10001" gives ".J"; any other mode always gives
  // ".I".
  char suffix =
      tariff.point_file_mode == 'Y' && DestinationBelowOrigin(origin, destination) ? 'J' : 'I';
  // An index open under the same suffix is kept; a change of direction closes it and opens the
  // other.
  if (rate_index_.is_open() && rate_index_suffix_ == suffix) return kOk;
  CloseRateIndex();
  const char name[] = {'.', suffix, '\0'};
  Lookup lookup;
  rate_index_ = TariffFile_Open(tariff, name, tariff.index_file_no, false, &lookup);
  if (!rate_index_.is_open()) return Failed(lookup, kErrIdxopn);
  // Recorded only after a successful open, so a failure leaves the ' ' that CloseRateIndex set.
  rate_index_suffix_ = suffix;
  return kOk;
}

void TariffFileSet::CloseRateIndex() {
  rate_index_.Close();
  rate_index_suffix_ = ' ';
}

ErrorNumber TariffFileSet::TariffFile_OpenPoints(const CurrentTariff& tariff,
                                                 std::string_view origin,
                                                 std::string_view destination, char side,
                                                 bool alternate) {
  // Closed first on every call, so the point files are opened afresh each time.
  ClosePoints();
  Lookup lookup;
  if (tariff.point_file_mode == 'S') {
    points_first_ = TariffFile_Open(tariff, ".P", tariff.point_file_no, false, &lookup);
    if (!points_first_.is_open()) return Failed(lookup, kErrPntopn);
    // Point type 'N' uses .P for both sides; points_destination then returns points_first_.
    if (tariff.point_type == 'N') {
      points_shared_ = true;
    } else {
      points_second_ = TariffFile_Open(tariff, ".Q", tariff.point_file_no, false, &lookup);
      if (!points_second_.is_open()) {
        // A failed .Q also closes the .P, so no half-open pair is left.
        ClosePoints();
        return Failed(lookup, kErrPntopn);
      }
    }
    points_suffix_ = 'P';
    return kOk;
  }
  char suffix = 'P';
  // Point type '6' with alternate gives .Y whatever the mode.
  if (tariff.point_type == '6' && alternate) {
    suffix = 'Y';
  } else if ((tariff.point_file_mode == 'Y' && DestinationBelowOrigin(origin, destination)) ||
             (tariff.point_file_mode == 'M' && side == 'D')) {
    suffix = 'Q';
  }
  const char name[] = {'.', suffix, '\0'};
  points_first_ = TariffFile_Open(tariff, name, tariff.point_file_no, false, &lookup);
  if (!points_first_.is_open()) return Failed(lookup, kErrPntopn);
  // One file serves both sides through points_shared_.
  points_shared_ = true;
  points_suffix_ = suffix;
  return kOk;
}

void TariffFileSet::ClosePoints() {
  // With one point file both handles are the one descriptor: it is closed once.
  points_first_.Close();
  points_second_.Close();
  points_shared_ = false;
  points_suffix_ = ' ';
}

ErrorNumber TariffFileSet::TariffFile_OpenRba(const CurrentTariff& tariff) {
  // Closes the shared slot whichever of .O or .H is open.
  rba_.Close();
  Lookup lookup;
  rba_ = TariffFile_Open(tariff, ".O", tariff.point_file_no, false, &lookup);
  return rba_.is_open() ? kOk : Failed(lookup, kErrRbaopn);
}

ErrorNumber TariffFileSet::TariffFile_OpenRbaCompanion(const CurrentTariff& tariff) {
  rba_.Close();
  Lookup lookup;
  rba_ = OpenNamed(tariff, ".H", tariff.point_file_no, false, &lookup);
  // A missing companion gives -1 rather than an error number; a refused name still goes to Failed
  // and gives kErrRbaopn.
  if (lookup == Lookup::kMissing) return -1;
  return rba_.is_open() ? kOk : Failed(lookup, kErrRbaopn);
}

void TariffFileSet::CloseRba() { rba_.Close(); }

ErrorNumber TariffFileSet::TariffFile_OpenD(const CurrentTariff& tariff) {
  // Already open: the header is not read again and the earlier default letter stays.
  if (direct_indirect_.is_open()) return kOk;
  // Cleared before the open, so a missing file leaves a blank letter and a zero header.
  default_service_letter_ = ' ';
  direct_indirect_header_.fill(0);
  Lookup lookup;
  direct_indirect_ =
      TariffFile_Open(tariff, ".D", tariff.point_file_no, tariff.point_type == 'Y', &lookup);
  if (!direct_indirect_.is_open()) {
    // Missing, it is no error; there and not to be used, it is no tariff without one.
    return Failed(lookup, kOk, kErrFileUnreadable);
  }
  // Up to 7 bytes from offset 0; a negative count is a failed read.
  const std::int64_t read = direct_indirect_.ReadAt(0, direct_indirect_header_);
  if (read < 0) {
    direct_indirect_.Close();
    return Failed(Lookup::kUnreadable, kOk, kErrFileUnreadable);
  }
  // A file shorter than 7 bytes opens but sets no letter: a 5-byte file leaves it blank.
  if (read == static_cast<std::int64_t>(direct_indirect_header_.size())) {
    default_service_letter_ = static_cast<char>(direct_indirect_header_[6]);
  }
  return kOk;
}

void TariffFileSet::CloseD() { direct_indirect_.Close(); }

ErrorNumber TariffFileSet::TariffFile_OpenRates(const CurrentTariff& tariff) {
  if (rates_.is_open()) return kOk;
  // Cleared so that every row after the second stays zero.
  rate_control_block_.fill(0);
  Lookup lookup;
  rates_ = TariffFile_Open(tariff, ".R", tariff.rate_file_no, false, &lookup);
  if (!rates_.is_open()) return Failed(lookup, kErrRteopn);
  // A negative size counts as 0.
  std::int64_t size = std::max<std::int64_t>(rates_.Size(), 0);
  // One segment from the start of the file to its end.
  const os::RecordView block(rate_control_block_);
  const os::RecordView first = block.Sub(rate_control_block::kRows.Nth(0));
  const os::RecordView last = block.Sub(rate_control_block::kRows.Nth(1));
  // Row 0 holds "000" and offset 0; row 1, at byte 7, holds "***" and the file size at byte 10.
  first.SetText(rate_control_row::kCode, "000");
  first.SetI32(rate_control_row::kOffset, 0);
  last.SetText(rate_control_row::kCode, "***");
  // Clamped to fit the field: a 3,000,000,000-byte file records 2147483647.
  last.SetI32(rate_control_row::kOffset,
              static_cast<std::int32_t>(std::min<std::int64_t>(size, INT32_MAX)));
  return kOk;
}

void TariffFileSet::CloseRates() { rates_.Close(); }

ErrorNumber TariffFileSet::TariffFile_OpenExceptions(const CurrentTariff& tariff) {
  // A missing file gives 1, not an error number; one that is there and cannot be opened gives
  // kErrFileUnreadable.
  return OpenSlot(exceptions_, tariff, ".X", tariff.point_file_no, 1, kErrFileUnreadable);
}

void TariffFileSet::CloseExceptions() { exceptions_.Close(); }

ErrorNumber TariffFileSet::TariffFile_OpenBorderPoints(const CurrentTariff& tariff) {
  return OpenSlot(border_points_, tariff, ".N", tariff.point_file_no, kErrBcpopn, kErrBcpopn);
}

void TariffFileSet::CloseBorderPoints() { border_points_.Close(); }

ErrorNumber TariffFileSet::TariffFile_OpenFactors(const CurrentTariff& tariff) {
  // An open stream is rewound, so each load reads from the start without a new lookup.
  if (factors_.is_open()) {
    factors_.Rewind();
    return kOk;
  }
  return OpenStream(factors_, tariff, ".F", tariff.factor_file_no, kErrFacopn);
}

ErrorNumber TariffFileSet::TariffFile_OpenWeightTypes(const CurrentTariff& tariff) {
  return OpenStream(weight_types_, tariff, ".T", tariff.weight_type_file_no, kErrWtpopn);
}

void TariffFileSet::CloseTariffFiles() {
  // The streams and special slots are closed too; with nothing open, open_files_unkept_ is
  // cleared.
  for (TariffFile& file : files_) file.Close();
  CloseFactors();
  CloseRateIndex();
  ClosePoints();
  CloseRba();
  CloseD();
  CloseRates();
  CloseExceptions();
  CloseBorderPoints();
  CloseWeightTypes();
  open_files_unkept_ = false;
}

void TariffFileSet::TariffFiles_CloseAll(const CurrentTariff& selected) {
  // Asked first and unconditionally, so the once-a-rating check, and any KeepAfresh that sets
  // open_files_unkept_, runs before that flag is read.
  const bool stands = KeptStands();
  // Files stay open only when the selection matches, the keeping set stands and no slot was opened
  // under an ended set.
  if (open_tariff_ && SameSelection(*open_tariff_, selected) && stands && !open_files_unkept_) {
    return;
  }
  CloseTariffFiles();
  open_tariff_ = selected;
}

template <typename Visit>
void TariffFileSet::ForEachSlot(Visit visit) {
  for (TariffFile& file : files_) visit(file);
  // The factor and weight-type streams are not visited.
  for (TariffFile* file : {&rate_index_, &points_first_, &points_second_, &rba_,
                           &direct_indirect_, &rates_, &exceptions_, &border_points_}) {
    visit(*file);
  }
}

void TariffFileSet::TakeOwnHolds(const os::CallHold* hold) const {
  // The slots are this set's own: a const opener that lets go of kept files changes what
  // they hold the file by, not the file they read.
  const_cast<TariffFileSet*>(this)->ForEachSlot([&](TariffFile& file) {
    // A null hold matches every lent hold; otherwise only the slots reading through that one hold.
    if (file.lender() != nullptr && (hold == nullptr || file.lender() == hold)) {
      file.TakeOwnHold();
    }
  });
}

void TariffFileSet::ForgetKept() const {
  // The slots take their own holds first, so clearing kept_ leaves none reading through a hold
  // that is gone.
  if (!held_.empty()) TakeOwnHolds(nullptr);
  kept_.clear();
  held_.clear();
}

void TariffFileSet::LetGoAfterCall(std::uint64_t call) {
  // A call number of 0 makes every slot that reads through a kept hold take its own first.
  if (call == 0) TakeOwnHolds(nullptr);
  // An open file holds its file past the call (its hold counts as served in it), but not a
  // file the cache does not keep: then the tariff's files are closed whole, as the next
  // call would close them (the set that opened them no longer stands).
  bool unkept = (factors_.is_open() && !os::KeptPastItsCall(factors_.kept())) ||
                (weight_types_.is_open() && !os::KeptPastItsCall(weight_types_.kept()));
  ForEachSlot([&](const TariffFile& file) {
    // A lent hold counts as served in this call, so an entry an open slot reads through is not let
    // go.
    if (os::CallHold* hold = file.lender()) hold->ServedIn(call);
    if (file.is_open() && !os::KeptPastItsCall(file.kept())) unkept = true;
  });
  if (unkept) CloseTariffFiles();
  // Entries whose hold does not stand past this call leave held_; their kept_ entries remain.
  std::erase_if(held_, [&](KeptFile* kept) { return !kept->held.StandsPast(call); });
}

void TariffFileSet::CloseEverything() {
  // The slots are closed before ForgetKept, so no open slot is left to take a hold of its own.
  CloseTariffFiles();
  open_tariff_.reset();
  ForgetKept();
  kept_set_.Forget();
}

}  // namespace tolv

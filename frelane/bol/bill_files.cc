/*
 * Reads, writes, deletes and stamps the bill-of-lading files in the bills folder, and the defaults
 * file in the data directory. Reads, writes and deletes first take their path from OwnBillPath or
 * OwnDefaultsPath, which refuse a link at the folder or at the name. A bill that is read is copied
 * whole into the record, then passed through SanitizeBill, which puts out-of-range bytes and
 * non-finite doubles back in range. Every write goes through one shared writer: the atomic
 * regular-file write by default, or the one SetFileWriterForTesting installed. A file name is the
 * bill number as the record stores it, cut to eight Windows-1252 characters, with ".BOL" added.
 */
#include "frelane/bol/bill_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "frelane/core/field_helpers.h"
#include "frelane/core/main_module.h"
#include "platform/os/atomic_file.h"
#include "platform/os/cp1252.h"
#include "platform/os/file_lookup.h"
#include "platform/os/regular_file.h"

namespace frelane::bol {
namespace {

namespace fs = std::filesystem;

// A function-local static, so every write in the process shares one writer, built on first use and
// empty until a test installs one.
FileWriter& Writer() {
  static FileWriter writer;
  return writer;
}

bool WriteWhole(const std::string& path, std::span<const std::uint8_t> bytes,
                std::string* error) {
  // A writer that tests true takes over every write; otherwise the atomic write is used, with
  // kRegularFileOnly passed for the target.
  if (Writer()) return Writer()(path, bytes, error);
  return os::WriteFileAtomically(path, bytes, error, os::AtPath::kRegularFileOnly);
}

// Writes the whole file; on failure *error says why, with the file named once (most reasons
// name it already).
bool WriteNamingTheFile(const std::string& path, std::span<const std::uint8_t> bytes,
                        std::string* error) {
  std::string why;
  if (WriteWhole(path, bytes, &why)) return true;
  // For example, a reason "permission denied" for "/d/BOLData/A.BOL" becomes "/d/BOLData/A.BOL:
  // permission denied", while a reason that already contains the path is kept as it stands.
  if (error) *error = why.find(path) != std::string::npos ? why : path + ": " + why;
  return false;
}

// Only a value above max is replaced by fallback. changed is only ever raised, never lowered, so
// many clamps can share one flag.
void ClampByte(os::RecordView v, const os::Field& f, std::uint8_t max, std::uint8_t fallback,
               bool& changed) {
  if (ByteOf(v, f) > max) {
    SetByte(v, f, fallback);
    changed = true;
  }
}

void ClampDouble(os::RecordView v, const os::Field& f, bool& changed) {
  // NaN and both infinities become 0.0. Finite values stay as they are, however large.
  if (!std::isfinite(v.F64(f))) {
    v.SetF64(f, 0.0);
    changed = true;
  }
}

// The first 8 characters of the trimmed number as the record stores them (Windows-1252, a
// character it lacks being "?"), so that the name and the stored number agree.
std::string NamePartAsStored(std::string_view bol_number) {
  // The text is converted before it is trimmed and cut, so the eight are counted in stored bytes,
  // not UTF-8 bytes. For example, "é" is two bytes in UTF-8 but one in Windows-1252. A number
  // shorter than eight keeps all its characters.
  return modMain::Trim(os::Utf8ToCp1252(bol_number)).substr(0, 8);
}

}  // namespace

// The error is dropped (nullptr). lstat does not follow links, so a link at the name counts as no
// bill. So do a missing name, a directory and a refused folder.
bool IsOwnBillFile(std::string_view file_name) {
  std::optional<std::string> path = OwnBillPath(file_name, nullptr, BillUse::kOpen);
  struct stat st;
  return path && ::lstat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EnsureBillFolder(std::string* error) {
  std::string folder = BillFolderPath();
  std::error_code ec;
  // An existing directory is enough. Otherwise create_directories also makes missing parents. Both
  // take ec, so neither throws, and ec.message() gives the failure's reason.
  if (fs::is_directory(folder, ec)) return true;
  if (fs::create_directories(folder, ec) && !ec) return true;
  if (error) *error = folder + " cannot be created: " + ec.message();
  return false;
}

std::string BillFileName(std::string_view bol_number) {
  // The stored form is turned back into UTF-8, so a character Windows-1252 lacks appears as "?" in
  // the file name, just as it does in the record.
  return os::Cp1252ToUtf8(NamePartAsStored(bol_number)) + ".BOL";
}

std::string BillNamePart(std::string_view file_name) {
  std::string name(file_name);
  // Only a final ".BOL", in any case, is cut. "x.bol" gives "x", "x.BOL.txt" stays whole, and
  // ".BOL" alone gives "".
  if (name.size() >= 4 && SameNameNoCase(std::string_view(name).substr(name.size() - 4), ".BOL")) {
    name.resize(name.size() - 4);
  }
  return name;
}

bool IsUsableBillName(std::string_view bol_number) {
  std::string part = NamePartAsStored(bol_number);
  // ".." anywhere is refused too: no data-file name may hold it.
  if (part.empty() || part == "." || part.find("..") != std::string::npos) return false;
  for (char c : part) {
    auto u = static_cast<unsigned char>(c);
    // Control bytes 0 to 31 and DEL are refused. Bytes 128 and up, the Windows-1252 letters, pass.
    if (u < 32 || u == 127) return false;
    switch (c) {
      // '?' is in this list, and it is what the conversion leaves for a character Windows-1252
      // lacks. So a number holding such a character is never usable as a name.
      case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

std::optional<std::string> ExistingBillFile(std::string_view file_name) {
  // This lookup does no link check, unlike OwnBillPath.
  return os::FindFileNoCase(BillFolderPath(), file_name);
}

bool SanitizeBill(BOLRecord& record) {
  bool changed = false;
  os::RecordView v = record.View();
  // The item count is capped at kMaxItems. Freight-paid-by allows 0 to 3. Each flag byte is held
  // to 0 or 1, so a byte above 1 becomes 1.
  ClampByte(v, bill::kItemCount, bill::kMaxItems, bill::kMaxItems, changed);
  ClampByte(v, bill::kFreightPaidBy, 3, 3, changed);
  ClampByte(v, bill::kSingleShipment, 1, 1, changed);
  ClampByte(v, bill::kSection7Signed, 1, 1, changed);
  for (const os::Field& f : {bill::kCashiersCheckOnly, bill::kConsigneeCheckOK,
                             bill::kCODFeePrepaid, bill::kCODFeeCollect,
                             bill::kRemitCODToShipper, bill::kRemitCODToThirdParty}) {
    ClampByte(v, f, 1, 1, changed);
  }
  ClampDouble(v, bill::kCODAmount, changed);
  // Every item slot from 1 to kMaxItems is cleaned, not only the first kItemCount, since unused
  // slots are bytes of the record as well.
  for (int n = 1; n <= bill::kMaxItems; ++n) {
    os::RecordView line = ItemView(record, n);
    ClampByte(line, item::kHazmat, 1, 1, changed);
    ClampDouble(line, item::kCube, changed);
  }
  return changed;
}

BillRead ReadBillFile(std::string_view file_name, BOLRecord* out, std::string* error) {
  std::optional<std::string> path = OwnBillPath(file_name, error, BillUse::kOpen);
  if (!path) return BillRead::kRefused;
  struct stat st;
  // Any lstat failure, whatever its errno, is reported as kMissing with "does not exist".
  if (::lstat(path->c_str(), &st) != 0) {
    if (error) *error = *path + " does not exist";
    return BillRead::kMissing;
  }
  // A link put there since the rule looked is refused by the open itself (errno ELOOP).
  std::optional<os::FileHead> head = os::ReadOwnRegularFileHead(*path, bill::kSize);
  // errno is taken as the failed read left it. ELOOP becomes a refusal; any other failure becomes
  // kUnreadable.
  if (!head) {
    if (errno == ELOOP) {
      if (error) *error = os::LinkRefusal(*path);
      return BillRead::kRefused;
    }
    if (error) *error = *path + " cannot be read";
    return BillRead::kUnreadable;
  }
  const std::vector<std::uint8_t>* bytes = &head->bytes;
  // Fewer bytes than kSize means a short file. *out is written only further on, so on every
  // failure it keeps what it held.
  if (bytes->size() < bill::kSize) {
    if (error) *error = *path + " is not a complete bill of lading";
    return BillRead::kShort;
  }
  std::copy(bytes->begin(), bytes->end(), out->bytes.begin());
  // SanitizeBill's result is not used, so a bill that needed repairs still reads as kOk.
  SanitizeBill(*out);
  return BillRead::kOk;
}

BillStamp StampOfBillFile(std::string_view file_name) {
  auto path = ExistingBillFile(file_name);
  struct stat st;
  // Here stat follows links. nullopt is returned when no file matches or stat fails.
  if (!path || ::stat(path->c_str(), &st) != 0) return std::nullopt;
  return os::StampOf(st);
}

void RemoveStaleTemporaries() {
  // The bills folder is swept only when it is not a link. The data directory is always swept.
  if (std::optional<std::string> folder = OwnBillFolder(nullptr, BillUse::kSave)) {
    os::RemoveStaleTemporaries(*folder);
  }
  os::RemoveStaleTemporaries(modMain::DataDirectory());
}

bool WriteBillFile(std::string_view file_name, const BOLRecord& record, std::string* error) {
  std::optional<std::string> path = OwnBillPath(file_name, error, BillUse::kSave);
  // When OwnBillPath refuses, it has already filled *error.
  return path && WriteNamingTheFile(*path, record.bytes, error);
}

bool DeleteBillFile(std::string_view file_name, std::string* error) {
  std::optional<std::string> path = OwnBillPath(file_name, error, BillUse::kSave);
  if (!path) return false;
  struct stat st;
  // A missing name, or a directory at the name, means there is no bill to delete, and that counts
  // as success.
  if (::lstat(path->c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return true;  // no bill there
  std::error_code ec;
  if (fs::remove(*path, ec)) return true;
  if (error) *error = *path + " cannot be deleted: " + ec.message();
  return false;
}

std::optional<BOLDefaults> ReadDefaultsFile(std::string* error) {
  BOLDefaults defaults;
  std::optional<std::string> path = OwnDefaultsPath(error);
  if (!path) return std::nullopt;
  std::optional<os::FileHead> head = os::ReadOwnRegularFileHead(*path, defaults::kSize);
  // Only a link at the name is an error. A missing, unreadable or wrong-sized file leaves defaults
  // as freshly constructed.
  if (!head && errno == ELOOP) {
    if (error) *error = os::LinkRefusal(*path);
    return std::nullopt;
  }
  // Only a file of exactly defaults::kSize bytes is taken. A longer or shorter file is ignored.
  if (head && head->bytes.size() == defaults::kSize) {
    std::copy(head->bytes.begin(), head->bytes.end(), defaults.bytes.begin());
  }
  return defaults;
}

bool WriteDefaultsFile(const BOLDefaults& defaults, std::string* error) {
  std::optional<std::string> path = OwnDefaultsPath(error);
  return path && WriteNamingTheFile(*path, defaults.bytes, error);
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only 'A' to 'Z' are folded, by adding 32. Every other byte must match exactly, so "É" and
    // "é" differ.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string* error) {
  // The public route to the same shared writer, so a test writer replaces these writes as well.
  return WriteWhole(path, bytes, error);
}

// Replaces the shared writer for every later write. A writer that tests false puts the atomic
// write back.
void SetFileWriterForTesting(FileWriter writer) { Writer() = std::move(writer); }

}  // namespace frelane::bol

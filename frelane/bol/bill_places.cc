/*
 * Finds the bills folder and the paths of bill and defaults files, refusing any that is a symbolic
 * link. BillFolderPath takes the exact kBillFolder name first, then any directory whose name
 * differs from it only in case. OwnBillFolder and OwnFileIn each lstat their candidate and turn a
 * link into nullopt with a reason.
 */
#include "frelane/bol/bill_places.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "frelane/bol/bill_files.h"
#include "frelane/bol/bol_records.h"
#include "frelane/core/main_module.h"
#include "platform/os/file_lookup.h"
#include "platform/os/regular_file.h"

namespace frelane::bol {
namespace {

namespace fs = std::filesystem;

bool IsLink(const std::string& path) {
  struct stat st;
  // lstat reports the link itself, not its target. A missing path gives false.
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The path of the name in folder when no link stands there.
std::optional<std::string> OwnFileIn(const std::string& folder, std::string_view name,
                                     std::string* error) {
  // An existing file matching the name in any case is preferred; else the name is joined to the
  // folder. A missing file is returned too, so saves can create it.
  std::string path = os::FindFileNoCase(folder, name).value_or(os::JoinPath(folder, name));
  if (!IsLink(path)) return path;
  if (error) *error = os::LinkRefusal(path);
  return std::nullopt;
}

}  // namespace

std::string BillFolderPath() {
  const std::string& data = modMain::DataDirectory();
  std::string exact = os::JoinPath(data, kBillFolder);
  std::error_code ec;
  if (fs::is_directory(exact, ec)) return exact;
  // An empty data directory is scanned as ".". With ec, a folder that cannot be listed yields no
  // entries instead of throwing.
  for (const auto& entry : fs::directory_iterator(data.empty() ? "." : data, ec)) {
    if (entry.is_directory(ec) && SameNameNoCase(entry.path().filename().string(), kBillFolder)) {
      return entry.path().string();
    }
  }
  // With no match, the exact path is returned, and it may not exist yet.
  return exact;
}

std::optional<std::string> OwnBillFolder(std::string* error, BillUse use) {
  std::string folder = BillFolderPath();
  if (!IsLink(folder)) return folder;
  if (error) {
    *error = folder + " is a link to another place; bills are " +
             (use == BillUse::kOpen ? "read and saved" : "saved") + " only in the data directory";
  }
  return std::nullopt;
}

std::optional<std::string> OwnBillPath(std::string_view file_name, std::string* error,
                                       BillUse use) {
  std::optional<std::string> folder = OwnBillFolder(error, use);
  if (!folder) return std::nullopt;
  return OwnFileIn(*folder, file_name, error);
}

std::optional<std::string> OwnDefaultsPath(std::string* error) {
  return OwnFileIn(modMain::DataDirectory(), kDefaultsFile, error);
}

}  // namespace frelane::bol

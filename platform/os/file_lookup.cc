#include "platform/os/file_lookup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/os/file_cache.h"
#include "platform/os/file_cache_internal.h"
#include "platform/os/kept_files.h"

namespace os {

bool MissingFileError(int error) { return error == ENOENT || error == ENOTDIR; }

namespace {

bool IsRegularOrOther(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  RememberStatus(path, st);
  return true;
}

// True when errno, after a status or listing that failed (or none), says that nothing is
// there.
bool NothingThere(int error) { return error == 0 || MissingFileError(error); }

// The answer as outside any scope: the exact name first, then the listed names. *typed
// tells whether the listing gave the type of every name in question, so that no link's
// target decides the answer. *failed: 0, or the errno that kept the directory from being
// looked at when nothing was found.
std::optional<std::string> FindNow(std::string_view dir, const std::string& dir_path,
                                   std::string_view name, bool* typed, int* failed) {
  *typed = false;
  *failed = 0;
  std::optional<std::string> found;
  std::string exact = JoinPath(dir, name);
  std::optional<std::vector<ListedName>> names;
  struct stat st;
  errno = 0;
  const bool exact_found = ::stat(exact.c_str(), &st) == 0;
  if (!exact_found && !NothingThere(errno)) *failed = errno;
  errno = 0;
  if (exact_found && !S_ISDIR(st.st_mode)) {
    found = std::move(exact);
  } else if ((names = ListNoCaseNow(dir_path, name))) {
    for (const ListedName& entry : *names) {
      std::string path = JoinPath(dir, entry.name);
      if (::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        found = std::move(path);
        break;
      }
    }
  }
  if (!found && !names && !NothingThere(errno)) *failed = errno;
  if (!names) names = ListNoCaseNow(dir_path, name);
  *typed = names && std::none_of(names->begin(), names->end(),
                                 [](const ListedName& n) { return n.may_be_link; });
  if (found) *failed = 0;
  return found;
}

}  // namespace

bool IsSafeFileName(std::string_view name) {
  if (name.empty()) return false;
  char previous = '\0';
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F || (c == '.' && previous == '.')) {
      return false;
    }
    previous = c;
  }
  return true;
}

std::string NormalizeSeparators(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string out = NormalizeSeparators(dir);
  if (!out.empty() && out.back() != '/') out += '/';
  out.append(name);
  return out;
}

std::optional<std::string> FindFileNoCase(std::string_view dir, std::string_view name,
                                          int* error) {
  if (error != nullptr) *error = 0;
  // Only answers for safe names are recalled.
  if (std::optional<std::optional<std::string>> recalled = RecalledLookup(dir, name)) {
    return std::move(*recalled);
  }
  if (!IsSafeFileName(name)) return std::nullopt;
  const std::string dir_path = dir.empty() ? std::string(".") : NormalizeSeparators(dir);
  // Taken before the directory is looked at; empty when it is not watched.
  const WatchMark mark = MarkWhereWatched(dir_path, name);
  // The answer kept across scopes is found as outside any scope, from what the file system
  // shows now, even when the scope in hand answers from an earlier view.
  auto keep_now = [&] {
    bool typed = false;
    int failed = 0;
    std::optional<std::string> now = FindNow(dir, dir_path, name, &typed, &failed);
    if (failed != 0) {
      // No answer: nothing is kept of it.
      if (error != nullptr) *error = failed;
      return now;
    }
    KeepLookup(dir, name, now, typed ? mark : WatchMark());
    return now;
  };
  std::optional<std::string> found;
  if (InSnapshot()) {
    // The listing, taken once in the snapshot, answers for every name of the directory:
    // the exact name first, then the others in byte order.
    if (std::optional<std::vector<ListedName>> names = ListNoCase(dir_path, name)) {
      std::stable_partition(names->begin(), names->end(),
                            [&](const ListedName& n) { return n.name == name; });
      for (const ListedName& entry : *names) {
        std::string path = JoinPath(dir, entry.name);
        if (!entry.may_be_directory || IsRegularOrOther(path)) {
          found = std::move(path);
          break;
        }
      }
      if (mark.changes != nullptr) keep_now();
      RememberLookup(dir, name, found);
      return found;
    }
  }
  if (mark.changes != nullptr && !InSnapshot()) return keep_now();
  std::string exact = JoinPath(dir, name);
  // Why the name found nothing, when the directory could not be looked at: such an answer
  // is no answer, and is not remembered.
  int failed = 0;
  errno = 0;
  if (IsRegularOrOther(exact)) {
    found = exact;
  } else {
    if (!NothingThere(errno)) failed = errno;
    errno = 0;
    if (auto names = ListNoCase(dir_path, name)) {
      for (const ListedName& entry : *names) {
        std::string path = JoinPath(dir, entry.name);
        if (IsRegularOrOther(path)) {
          found = std::move(path);
          break;
        }
      }
    } else if (!NothingThere(errno)) {
      failed = errno;
    }
  }
  if (!found && failed != 0) {
    if (error != nullptr) *error = failed;
    return found;
  }
  if (mark.changes != nullptr) keep_now();
  RememberLookup(dir, name, found);
  return found;
}

}  // namespace os

// Letting go of what no longer stands: a deleted or replaced file is not held (its image,
// or its descriptor and with it its disk blocks) by a cache entry or a thread's note that
// nobody asks for again. Each thread does it at its next rating after a change, so a
// steady run of ratings does no more than compare a sum of counts with the one it last saw.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/dir_watch.h"
#include "platform/os/file_cache.h"
#include "platform/os/file_cache_internal.h"

namespace os {
using namespace file_cache_internal;

namespace {

// Hooks are added by static objects of the layers above, a handful in all.
constinit std::array<std::atomic<LetGoHook>, 8> let_go_hooks{};

// The cache's entries of dir, with the stamps they were kept at, whose marks broke (once a
// change was taken in), or that no mark ever vouched for (once dir was found changed).
std::vector<std::pair<std::string, FileStamp>> Unvouched(const std::string* dir) {
  std::vector<std::pair<std::string, FileStamp>> found;
  TheCache().images.ForEach(
      [&](const std::string& path, const FileImage& image, const WatchMark& mark) {
        const bool broken = dir == nullptr ? mark.changes != nullptr && !mark.Holds()
                                           : !mark.Holds() && DirKey(DirOf(path)) == *dir;
        if (broken) found.emplace_back(path, image.stamp());
      });
  return found;
}

// True while the file at path is still the one kept at stamp.
bool StillAsImaged(const std::string& path, const FileStamp& stamp) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && StampOf(st) == stamp;
}

// Drops the cache's entries of files no longer as imaged; true when any went.
bool DropGoneImages(const std::string* dir) {
  std::vector<std::pair<std::string, FileStamp>> candidates = Unvouched(dir);
  // Taken outside the lock: the files are looked at while other threads read on.
  std::erase_if(candidates, [](const auto& c) { return StillAsImaged(c.first, c.second); });
  for (const auto& [path, stamp] : candidates) TheCache().images.Erase(path, &stamp);
  return !candidates.empty();
}

}  // namespace

namespace file_cache_internal {

std::uint64_t LetGoCount() {
  // Each only ever grows, so the sum moves whenever one does.
  return ChangesTakenIn() + cache_generation.load(std::memory_order_acquire) +
         images_let_go.load(std::memory_order_acquire);
}

void LetGoOfStale(const std::string* dir) {
  scope.let_go_at = LetGoCount();
  if (!notes_gone) {
    const std::uint64_t generation = cache_generation.load(std::memory_order_acquire);
    auto stale = [&](const auto& note) {
      return note.second.generation != generation || !note.second.mark.Holds();
    };
    std::erase_if(notes.images, stale);
    notes.ListHeld();
    std::erase_if(notes.lookups, stale);
  }
  // The other threads then let go of their notes of them, and what they made of them.
  if (DropGoneImages(dir)) images_let_go.fetch_add(1, std::memory_order_acq_rel);
  RunLetGoHooks(false);
}

void ForgetThreadNotes() {
  if (!notes_gone) {
    notes.images.clear();
    notes.held.clear();
    notes.lookups.clear();
  }
  RunLetGoHooks(true);
}

void RunLetGoHooks(bool everything) {
  for (const auto& hook : let_go_hooks) {
    if (LetGoHook run = hook.load(std::memory_order_acquire)) run(everything);
  }
}

}  // namespace file_cache_internal

void LetGoOfEverythingKept() {
  ForgetThreadNotes();
  // What the cache keeps of files since deleted or replaced goes now, not at another
  // engine's next rating.
  if (scope.depth == 0) {
    CatchUpWithChanges();
    LetGoOfStale();
  }
}

void LetGoOfDirectory(const std::string& dir) {
  if (notes_gone || dir.empty()) return;
  const std::string key = DirKey(dir);
  std::erase_if(notes.images, [&](const auto& note) { return DirKey(DirOf(note.first)) == key; });
  notes.ListHeld();
  std::erase_if(notes.lookups,
                [&](const auto& note) { return DirKey(LookupDir(note.first)) == key; });
  // What was made of the images nobody holds any more goes with them.
  RunLetGoHooks(false);
}

void OnLetGo(LetGoHook hook) {
  for (auto& slot : let_go_hooks) {
    LetGoHook expected = nullptr;
    if (slot.compare_exchange_strong(expected, hook) || expected == hook) return;
  }
  // Every slot taken: a hook left out would leave what its layer made held for good.
  assert(false && "OnLetGo: no room for another hook; raise the slot count");
  std::fputs("file cache: no room for another let-go hook\n", stderr);
}

}  // namespace os

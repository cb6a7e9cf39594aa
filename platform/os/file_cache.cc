// The cache every part shares, the thread's notes, and the claims that let a directory go.
#include "platform/os/file_cache.h"

#include <iterator>
#include <mutex>
#include <string>

#include "platform/os/dir_watch.h"
#include "platform/os/file_cache_internal.h"
#include "platform/os/process_state.h"

namespace os {
using namespace file_cache_internal;

namespace file_cache_internal {

constinit ProcessWide<Cache> the_cache;
Cache& TheCache() { return the_cache.Get(); }

void Cache::Add(const std::string& path, CachedImage entry) {
  auto it = images.find(path);
  if (it != images.end()) Erase(it);
  const bool descriptor = !entry.image->imaged();
  const std::size_t size = entry.image->size();
  const auto imaged = [](const FileImage& image) { return image.imaged(); };
  const auto any = [](const FileImage&) { return true; };
  const auto held_open = [](const FileImage& image) { return !image.imaged(); };
  while (image_bytes + size > kMaxCachedBytes && EvictOldest(imaged)) {
  }
  while (images.size() >= kMaxCachedFiles && EvictOldest(any)) {
  }
  while (descriptor && descriptors >= kMaxCachedDescriptors && EvictOldest(held_open)) {
  }
  image_bytes += size;
  descriptors += descriptor ? 1 : 0;
  entry.image->SetCached(true);
  lent.erase(path);
  auto [placed, inserted] = images.emplace(path, std::move(entry));
  placed->second.served = by_use.insert(by_use.end(), &placed->first);
}

template <typename Pick>
bool Cache::EvictOldest(Pick pick) {
  // A second chance: an entry a thread served from its own notes since it last came up here
  // (which by_use does not see) moves to the back instead, once; a second pass takes the
  // oldest whatever its mark.
  for (int pass = 0; pass < 2; ++pass) {
    std::size_t left = by_use.size();
    for (auto at = by_use.begin(); left > 0 && at != by_use.end(); --left) {
      const auto next = std::next(at);
      auto it = images.find(**at);
      const FileImage& image = *it->second.image;
      if (pick(image)) {
        if (pass == 1 || !image.TakeServedMark()) {
          Lend(it->first, it->second.image);
          Erase(it);
          return true;
        }
        by_use.splice(by_use.end(), by_use, at);
      }
      at = next;
    }
  }
  return false;
}

void Cache::Lend(const std::string& path, const FileImagePtr& image) {
  if (image.use_count() <= 1) return;
  // Lent images nobody holds any more are swept before the map outgrows the cache.
  if (lent.size() >= kMaxCachedFiles)
    std::erase_if(lent, [](const auto& l) { return l.second.expired(); });
  lent[path] = image;
}

FileImagePtr Cache::TakeBackLent(const std::string& path, const FileStamp& stamp) {
  auto it = lent.find(path);
  if (it == lent.end()) return nullptr;
  FileImagePtr image = it->second.lock();
  if (!image || !(image->stamp() == stamp)) {
    lent.erase(it);
    return nullptr;
  }
  Add(path, {image, {}, {}});
  return image;
}

Cache::Images::iterator Cache::Erase(Images::iterator it) {
  image_bytes -= it->second.image->size();
  descriptors -= it->second.image->imaged() ? 0 : 1;
  it->second.image->SetCached(false);
  images_uncached.fetch_add(1, std::memory_order_acq_rel);
  by_use.erase(it->second.served);
  return images.erase(it);
}

void Cache::Clear() {
  for (auto& [path, entry] : images) entry.image->SetCached(false);
  if (!images.empty()) images_uncached.fetch_add(1, std::memory_order_acq_rel);
  images.clear();
  by_use.clear();
  lent.clear();
  image_bytes = 0;
  descriptors = 0;
}

// Together in one place, so that a thread's scope and notes begin and end together.
thread_local ScopeState scope;
thread_local bool notes_gone = false;
thread_local ThreadNotes notes;

}  // namespace file_cache_internal

namespace {

// Drops what the cache keeps of dir, and the calling thread's notes.
void ForgetDirectory(const std::string& dir) {
  const std::string key = DirKey(dir);
  ForgetThreadNotes();
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mu);
  for (auto it = cache.images.begin(); it != cache.images.end();) {
    it = DirKey(DirOf(it->first)) == key ? cache.Erase(it) : std::next(it);
  }
  std::erase_if(cache.lent, [&](const auto& entry) { return DirKey(DirOf(entry.first)) == key; });
  cache.listings.erase(key);
  std::erase_if(cache.lookups,
                [&](const auto& entry) { return DirKey(LookupDir(entry.first)) == key; });
}

}  // namespace

DirectoryClaim::DirectoryClaim(std::string dir) {
  if (dir.empty() || dir.front() != '/') return;
  ClaimDirectory(dir);
  dir_ = std::move(dir);
}

DirectoryClaim::~DirectoryClaim() { Release(); }

DirectoryClaim& DirectoryClaim::operator=(DirectoryClaim&& other) noexcept {
  if (this != &other) {
    Release();
    dir_ = std::move(other.dir_);
    other.dir_.clear();
  }
  return *this;
}

void DirectoryClaim::Release() {
  if (dir_.empty()) return;
  if (ReleaseDirectory(dir_)) ForgetDirectory(dir_);
  dir_.clear();
}

std::size_t CachedEntriesForTesting() {
  // What no longer stands is not counted, whether or not a rating let go of it yet.
  LetGoOfStale();
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mu);
  return cache.images.size() + cache.listings.size() + cache.lookups.size();
}

}  // namespace os

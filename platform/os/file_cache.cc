// The cache every part shares, the thread's notes, and the claims that let a directory go.
#include "platform/os/file_cache.h"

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
  cache.images.EraseIf(
      [&](const std::string& path, const WatchMark&) { return DirKey(DirOf(path)) == key; });
  for (LookupShard& shard : cache.lookup_shards) {
    std::lock_guard<std::mutex> lock(shard.mu);
    std::erase_if(shard.lookups,
                  [&](const auto& entry) { return DirKey(LookupDir(entry.first)) == key; });
  }
  std::lock_guard<std::mutex> lock(cache.mu);
  cache.listings.erase(key);
}

}  // namespace

DirectoryClaim::DirectoryClaim(std::string dir) {
  if (dir.empty()) return;
  watched_ = ClaimDirectory(dir);
  if (!watched_) {
    // Counted by its spelling, the one the paths the cache keeps of it begin with.
    Cache& cache = TheCache();
    std::lock_guard<std::mutex> lock(cache.mu);
    ++cache.unwatched_claims[DirKey(dir)];
  }
  dir_ = std::move(dir);
}

namespace {

// Releases a claim on a directory that is not watched: true when it was the last.
bool ReleaseUnwatched(const std::string& dir) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mu);
  auto claim = cache.unwatched_claims.find(DirKey(dir));
  if (claim == cache.unwatched_claims.end() || --claim->second > 0) return false;
  cache.unwatched_claims.erase(claim);
  return true;
}

}  // namespace

DirectoryClaim::~DirectoryClaim() { Release(); }

DirectoryClaim& DirectoryClaim::operator=(DirectoryClaim&& other) noexcept {
  if (this != &other) {
    Release();
    dir_ = std::move(other.dir_);
    watched_ = other.watched_;
    other.dir_.clear();
  }
  return *this;
}

void DirectoryClaim::Release() {
  if (dir_.empty()) return;
  if (watched_ ? ReleaseDirectory(dir_) : ReleaseUnwatched(dir_)) ForgetDirectory(dir_);
  dir_.clear();
}

std::size_t CachedEntriesForTesting() {
  // What no longer stands is not counted, whether or not a rating let go of it yet.
  LetGoOfStale();
  Cache& cache = TheCache();
  std::size_t entries = cache.images.Usage().files;
  for (LookupShard& shard : cache.lookup_shards) {
    std::lock_guard<std::mutex> lock(shard.mu);
    entries += shard.lookups.size();
  }
  std::lock_guard<std::mutex> lock(cache.mu);
  return entries + cache.listings.size();
}

FileCacheUsage CachedFilesUsage() { return TheCache().images.Usage(); }

}  // namespace os

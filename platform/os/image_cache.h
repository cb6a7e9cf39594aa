// The one owner of what the process keeps of its data files: one entry a file, each an
// image (the file's bytes) or an open descriptor of it, shared by every thread.
//
// Everybody who keeps an entry holds it through a handle: a FileImagePtr whose last copy
// gives the hold back. The cache counts the holds of each entry. An entry held is in use:
// it is charged to the bounds and never let go of for them. An entry nobody holds waits,
// the least recently given back first, and is let go of first when a bound is passed:
// taken from the front of its shard's list, in constant time, with no search. So the
// process holds at most the bounds plus what is in use, and one entry of a file: whoever
// asks for it while anybody holds it gets that entry.
//
// The entries are spread over shards by the hash of their path, each with its own lock, so
// that threads reading different files do not queue on one lock.
//
// Thread safety: every member may be called from any thread.
#ifndef FRELANE_PLATFORM_OS_IMAGE_CACHE_H_
#define FRELANE_PLATFORM_OS_IMAGE_CACHE_H_

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/os/dir_watch.h"
#include "platform/os/file_cache.h"

namespace os::file_cache_internal {

// What the process holds of its data files, as the cache counts it.
struct ImageUsage {
  std::size_t image_bytes = 0;  // of the entries the cache keeps, held or not
  std::size_t descriptors = 0;
  std::size_t files = 0;
  std::size_t in_use = 0;  // entries held through a handle (let go of or not)
};

struct ImageBounds {
  std::size_t image_bytes;
  std::size_t descriptors;
  std::size_t files;
};

class ImageCache {
 public:
  explicit ImageCache(ImageBounds bounds);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // A handle to the entry of path; null when there is none.
  FileImagePtr Find(const std::string& path) { return Take(path, nullptr); }
  // As Find, but only an entry whose mark holds; *mark is set to it.
  FileImagePtr FindOnMark(const std::string& path, WatchMark* mark) { return Take(path, mark); }
  // True when the cache keeps an entry of path, of any stamp.
  bool Has(const std::string& path);

  // Keeps image (just read, not yet kept) for path, replacing another state of the file,
  // and gives a handle to what is kept. Where the cache already keeps an entry of the same
  // stamp and kind (another thread read it meanwhile), that one is given and image dropped.
  FileImagePtr Insert(const std::string& path, FileImagePtr image);
  // Lets mark vouch for the entry of path while it is image.
  void Vouch(const std::string& path, const FileImage* image, const WatchMark& mark);

  // Lets go of the entry of path if it is image: the cache no longer keeps it, and it goes
  // once its last holder gives it back.
  void Erase(const std::string& path, const FileImage* image);
  // Lets go of every entry for which pick(path, mark) is true.
  void EraseIf(const std::function<bool(const std::string&, const WatchMark&)>& pick);
  // Calls visit(path, entry's image owner, mark) for every entry kept, under its shard's
  // lock: visit must not call back into the cache.
  void ForEach(
      const std::function<void(const std::string&, const FileImagePtr&, const WatchMark&)>& visit);
  void Clear();

  ImageUsage Usage() const;

 private:
  struct Entry;
  struct Shard;
  class Hold;
  enum Kind { kImage = 0, kDescriptor = 1 };
  static constexpr std::size_t kShards = 64;

  Shard& ShardOf(std::string_view path);
  // Find, or with on_mark FindOnMark.
  FileImagePtr Take(const std::string& path, WatchMark* on_mark);
  // A handle to entry, already counted as held (under its shard's lock).
  FileImagePtr HandleTo(Entry* entry);
  // Takes one hold of entry; under its shard's lock.
  void Ref(Shard& shard, Entry* entry);
  // Gives one hold of entry back.
  void Release(Entry* entry);
  // Takes entry out of the cache; under its shard's lock. The entry is returned to be
  // deleted once the lock is given up when nobody holds it, else null.
  Entry* Remove(Shard& shard, Entry* entry);
  void Unlink(Shard& shard, Entry* entry);
  void PushIdle(Shard& shard, Entry* entry);
  // Lets go of entries nobody holds, the least recently given back first, until the bounds
  // hold again or nothing more can go.
  void MakeRoom();
  // Lets go of the least recently given back entry of kind (any kind for -1); false when
  // no entry of it waits.
  bool EvictOldest(int kind);
  bool OverBounds() const;

  ImageBounds bounds_;
  std::array<Shard*, kShards> shards_{};
  std::atomic<std::size_t> image_bytes_{0};
  std::atomic<std::size_t> descriptors_{0};
  std::atomic<std::size_t> files_{0};
  std::atomic<std::size_t> in_use_{0};
  // Orders the entries given back, across shards.
  std::atomic<std::uint64_t> tick_{0};
};

}  // namespace os::file_cache_internal

#endif  // FRELANE_PLATFORM_OS_IMAGE_CACHE_H_

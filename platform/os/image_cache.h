// The one owner of what the process keeps of its data files: one entry a file, each an
// image (the file's bytes) or an open descriptor of it, shared by every thread.
//
// Everybody who keeps an entry holds it through a handle (FileImagePtr), which the cache
// alone makes; the entry counts its holds in one atomic word, so a handle is copied without
// a lock. An entry held is in use: it is charged to the bounds and never let go of for them.
// An entry nobody holds waits, the least recently given back first, and is let go of first
// when a bound is passed. So the process holds at most the bounds plus what is in use, and
// one entry of a file the cache keeps (but for an image that replaces a held descriptor):
// whoever asks for it while anybody holds it gets that entry. An entry the cache does not keep (a file still settling, read afresh for each call
// that asks; one replaced or let go of while held) is counted as held outside until its
// last holder gives it back.
//
// The waiting entries: each shard lists, per kind, the entries given back, in the order of
// the time they were placed there; an entry taken again stays listed until making room
// meets it. The last hold given back of an entry not listed takes its shard's lock and
// lists it at the newest end; of one still listed, it only notes the time, without a lock,
// so that threads taking and giving back the same files round robin (through a KeptFileRef
// or Find) take no lock to give them back. Making room looks at the fronts of the lists:
// over the shards that list an entry of the kind (a mask of them, so none when nothing
// waits), the earliest placed. An entry found held is taken off its list (listed again at
// its last give-back); one given back since it was placed is put back in order, past the
// entries placed since; else it goes. So each entry looked at was given back or taken again
// since it was last looked at (EvictionStepsForTesting counts the steps): a run of
// give-backs past a bound looks at about one entry each, however many are kept or held. The
// first after many entries were taken again puts each of them back in order, walking past
// the entries placed since: with thousands kept, that one can take milliseconds.
//
// A thread may keep a KeptFileRef of an entry without holding it, and take a hold through
// it later without any lock while the cache still keeps the entry: entries' storage is
// reused, never freed while the cache stands, and each reuse gets a new 64-bit life number
// (at a reuse every 80 ns it would wrap after 46,000 years).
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
#include <vector>

#include "platform/os/dir_watch.h"
#include "platform/os/file_cache.h"

namespace os::file_cache_internal {

// What the process holds of its data files, as the cache counts it.
using ImageUsage = FileCacheUsage;

struct ImageBounds {
  std::size_t image_bytes;
  std::size_t descriptors;
  std::size_t files;
};

class ImageCache;
struct ImageShard;

// One entry: its state word is the only part read without its shard's lock.
struct ImageEntry {
  // Bits 0-23 count the holds (at most kMaxHolds, so that a count gone wrong never reaches
  // the flags); bit 24 is set once the cache no longer keeps the entry; bit 25 while it is
  // listed as waiting; bits 32-63 are the low half of its life, so that a reference to an
  // earlier life rarely takes a hold to find out.
  static constexpr std::uint64_t kHolds = (1u << 24) - 1;
  static constexpr std::uint64_t kMaxHolds = (1u << 23) - 1;
  static constexpr std::uint64_t kNotKept = 1u << 24;
  static constexpr std::uint64_t kListed = 1u << 25;
  static std::uint32_t LifeBits(std::uint64_t word) {
    return static_cast<std::uint32_t>(word >> 32);
  }

  std::atomic<std::uint64_t> word{0};
  // The life number, new with each reuse of the storage; written before the word that
  // hands the entry out, and steady while anybody holds it.
  std::atomic<std::uint64_t> life{0};
  // When its last hold was given back (see ImageCache::Tick).
  std::atomic<std::uint64_t> idle_since{0};
  ImageCache* cache = nullptr;
  // Set before the entry is handed out and cleared once it went; the rest under the lock of
  // its shard.
  std::unique_ptr<const FileImage> image;
  std::string path;
  WatchMark mark;
  ImageShard* shard = nullptr;
  int kind = 0;
  // Its place in its shard's list of its kind while listed (see above), ordered by the time
  // it was placed there.
  std::uint64_t placed_at = 0;
  ImageEntry* older = nullptr;
  ImageEntry* newer = nullptr;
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
  bool HasForTesting(const std::string& path);

  // Keeps image (just read) for path, replacing another state of the file, and gives a
  // handle to what is kept. Where the cache already keeps an entry of the same stamp and
  // kind (another thread read it meanwhile), that one is given and image dropped.
  FileImagePtr Insert(const std::string& path, std::unique_ptr<const FileImage> image);
  // A handle to image, counted as held outside the cache and never kept: it goes with its
  // last holder.
  FileImagePtr Outside(std::unique_ptr<const FileImage> image);
  // Lets mark vouch for the entry of path while it is image.
  void Vouch(const std::string& path, const FileImage* image, const WatchMark& mark);

  // Lets go of the entry of path if it has stamp (any entry for null): the cache no longer
  // keeps it, and it goes once its last holder gives it back.
  void Erase(const std::string& path, const FileStamp* stamp);
  // Lets go of every entry for which pick(path, mark) is true.
  void EraseIf(const std::function<bool(const std::string&, const WatchMark&)>& pick);
  // Calls visit(path, image, mark) for every entry kept, under its shard's lock: visit must
  // not call back into the cache, nor keep image past the call.
  void ForEach(
      const std::function<void(const std::string&, const FileImage&, const WatchMark&)>& visit);
  void Clear();

  ImageUsage Usage() const;
  std::size_t ImageBytes() const { return image_bytes_.load(std::memory_order_relaxed); }

  // How many entries making room has looked at so far (its cost, counted in steps).
  std::uint64_t EvictionStepsForTesting() const {
    return eviction_steps_.load(std::memory_order_relaxed);
  }
  // Moves the life of each entry's storage waiting for reuse on by lives, as though it had
  // served that many entries meanwhile.
  void AgeSparesForTesting(std::uint64_t lives);

 private:
  friend class os::FileImagePtr;
  friend class os::KeptFileRef;
  enum Kind { kImage = 0, kDescriptor = 1 };
  static constexpr std::size_t kShards = 64;  // one bit each in listing_shards_

  ImageShard& ShardOf(std::string_view path);
  FileImagePtr Take(const std::string& path, WatchMark* on_mark);
  // A handle to entry, whose hold was just counted.
  static FileImagePtr HandleTo(ImageEntry* entry) {
    return FileImagePtr(entry, entry->image.get());
  }
  // Storage for an entry of image in shard (null: none), held once, with a new life.
  ImageEntry* NewEntry(std::unique_ptr<const FileImage> image, std::uint64_t flags,
                       ImageShard* shard);
  // Frees entry's image and keeps its storage for reuse; nobody holds it and it is not kept.
  void Free(ImageEntry* entry);
  // Counts one more hold on entry, whose word was before; aborts past kMaxHolds.
  static void CheckHolds(std::uint64_t before);
  // Gives one hold of entry back (see FileImagePtr).
  void Release(ImageEntry* entry);
  // Takes entry out of the cache; under its shard's lock. The entry is returned to be
  // freed once the lock is given up when nobody holds it, else null.
  ImageEntry* Remove(ImageShard& shard, ImageEntry* entry);
  void Uncount(ImageEntry* entry);
  void CountOutside(const FileImage& image, int sign);
  // Lets go of entries nobody holds, the least recently given back first, until the bounds
  // hold again or nothing more can go.
  void MakeRoom();
  // Lets go of the least recently given back entry of kind (any kind for -1); false when
  // no entry of it waits.
  bool EvictOldest(int kind);
  // The shard whose list of kind (any for -1) was placed earliest at its front, and which
  // list; null when nothing is listed.
  ImageShard* EarliestListed(int kind, int* list) const;
  bool OverBounds() const;
  // A time that orders the holds given back: the monotonic clock, and on each thread
  // always later than the last it gave.
  static std::uint64_t Tick();

  ImageBounds bounds_;
  std::array<ImageShard*, kShards> shards_{};
  // Changed only when an entry comes or goes, so that giving holds back reads them without
  // contention.
  alignas(64) std::atomic<std::size_t> image_bytes_{0};
  std::atomic<std::size_t> descriptors_{0};
  std::atomic<std::size_t> files_{0};
  std::atomic<std::size_t> outside_files_{0};
  std::atomic<std::size_t> outside_bytes_{0};
  std::atomic<std::size_t> outside_descriptors_{0};
  // Per kind, a bit for each shard that lists an entry of it (see ImageShard::NoteFront).
  alignas(64) std::array<std::atomic<std::uint64_t>, 2> listing_shards_{};
  std::atomic<std::uint64_t> eviction_steps_{0};
  // Entries' storage, all of it (for the end) and what waits to be reused, under pool_mu_.
  alignas(64) std::mutex pool_mu_;
  std::vector<std::unique_ptr<ImageEntry>> storage_;
  std::vector<ImageEntry*> spare_;
};

}  // namespace os::file_cache_internal

#endif  // FRELANE_PLATFORM_OS_IMAGE_CACHE_H_

#include "platform/os/image_cache.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/os/ascii_keys.h"

namespace os::file_cache_internal {

namespace {

std::uint64_t Holds(std::uint64_t word) { return word & ImageEntry::kHolds; }

}  // namespace

struct ImageShard {
  static constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();

  ImageShard(std::array<std::atomic<std::uint64_t>, 2>* listing, std::size_t index)
      : listing_shards(listing), bit(std::uint64_t{1} << index) {
    for (ImageEntry& end : lists) end.older = end.newer = &end;
  }

  std::mutex mu;
  std::unordered_map<std::string_view, ImageEntry*, TextHash> entries;  // keys view path
  // Per kind, a ring through a sentinel of the entries listed as waiting (see
  // image_cache.h): from the sentinel's newer side, the one placed earliest.
  std::array<ImageEntry, 2> lists;
  // The time the front entry of each kind was placed at (kNone for none). Read without the
  // lock to find the shard to look at next.
  std::array<std::atomic<std::uint64_t>, 2> front{kNone, kNone};
  // The cache's mask of shards listing anything, and this shard's bit in it.
  std::array<std::atomic<std::uint64_t>, 2>* listing_shards;
  std::uint64_t bit;

  void NoteFront(int kind) {
    const ImageEntry& end = lists[kind];
    const bool empty = end.newer == &end;
    front[kind].store(empty ? kNone : end.newer->placed_at, std::memory_order_relaxed);
    std::atomic<std::uint64_t>& mask = (*listing_shards)[kind];
    // Written only when it changes, so that shards listing entries all along share it
    // without contention.
    const bool marked = (mask.load(std::memory_order_relaxed) & bit) != 0;
    if (empty && marked) mask.fetch_and(~bit, std::memory_order_relaxed);
    if (!empty && !marked) mask.fetch_or(bit, std::memory_order_relaxed);
  }
  void Unlink(ImageEntry* entry) {
    if (entry->older == nullptr) return;
    const bool was_front = lists[entry->kind].newer == entry;
    entry->older->newer = entry->newer;
    entry->newer->older = entry->older;
    entry->older = entry->newer = nullptr;
    if (was_front) NoteFront(entry->kind);
  }
  // Places entry in its list in order of at, looking from the newest end (where a time just
  // taken belongs); the number of entries passed.
  std::uint64_t Place(ImageEntry* entry, std::uint64_t at) {
    ImageEntry& end = lists[entry->kind];
    entry->placed_at = at;
    std::uint64_t passed = 0;
    ImageEntry* after = end.older;
    while (after != &end && after->placed_at > at) {
      after = after->older;
      ++passed;
    }
    entry->older = after;
    entry->newer = after->newer;
    after->newer->older = entry;
    after->newer = entry;
    if (end.newer == entry) NoteFront(entry->kind);
    return passed;
  }
};

// The cache's side.

ImageCache::ImageCache(ImageBounds bounds) : bounds_(bounds) {
  for (std::size_t i = 0; i < kShards; ++i) shards_[i] = new ImageShard(&listing_shards_, i);
}

ImageCache::~ImageCache() {
  // Whoever holds a handle ends before the cache does. Should one still be out, giving it
  // back would write into freed memory: then everything stays to the process's end.
  std::lock_guard<std::mutex> lock(pool_mu_);
  for (const auto& entry : storage_) {
    if (Holds(entry->word.load()) > 0) {
      assert(false && "a handle to a file outlived the file cache");
      for (auto& kept : storage_) kept.release();  // NOLINT: left for the process's end
      return;
    }
  }
  for (ImageShard* shard : shards_) delete shard;
}

void ImageCache::CheckHolds(std::uint64_t before) {
  if (Holds(before) < ImageEntry::kMaxHolds) [[likely]] return;
  std::fprintf(stderr, "file cache: more than %llu holds on one file; a holder keeps copies of "
                       "its handle without giving them back\n",
               static_cast<unsigned long long>(ImageEntry::kMaxHolds));
  std::abort();
}

void ImageCache::AgeSparesForTesting(std::uint64_t lives) {
  std::lock_guard<std::mutex> lock(pool_mu_);
  for (ImageEntry* entry : spare_) {
    const std::uint64_t life = entry->life.load(std::memory_order_relaxed) + lives;
    entry->life.store(life, std::memory_order_relaxed);
    entry->word.store((life << 32) | ImageEntry::kNotKept, std::memory_order_relaxed);
  }
}

ImageShard& ImageCache::ShardOf(std::string_view path) {
  return *shards_[TextHash{}(path) % kShards];
}

std::uint64_t ImageCache::Tick() {
  thread_local std::uint64_t last = 0;
  const auto now = static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  last = std::max(last + 1, now);
  return last;
}

ImageEntry* ImageCache::NewEntry(std::unique_ptr<const FileImage> image, std::uint64_t flags,
                                 ImageShard* shard) {
  ImageEntry* entry = nullptr;
  {
    std::lock_guard<std::mutex> lock(pool_mu_);
    if (!spare_.empty()) {
      entry = spare_.back();
      spare_.pop_back();
    } else {
      storage_.push_back(std::make_unique<ImageEntry>());
      entry = storage_.back().get();
      entry->cache = this;
    }
  }
  entry->kind = image->imaged() ? kImage : kDescriptor;
  entry->image = std::move(image);
  entry->mark = {};
  entry->shard = shard;
  const std::uint64_t life = entry->life.load(std::memory_order_relaxed) + 1u;
  entry->life.store(life, std::memory_order_relaxed);
  entry->word.store((life << 32) | flags | 1u, std::memory_order_release);
  return entry;
}

void ImageCache::Free(ImageEntry* entry) {
  // Closing a descriptor or freeing bytes takes its time: never under a shard's lock.
  entry->image.reset();
  entry->mark = {};
  std::lock_guard<std::mutex> lock(pool_mu_);
  spare_.push_back(entry);
}

void ImageCache::CountOutside(const FileImage& image, int sign) {
  auto add = [sign](std::atomic<std::size_t>& count, std::size_t n) {
    if (sign > 0) {
      count.fetch_add(n, std::memory_order_relaxed);
    } else {
      count.fetch_sub(n, std::memory_order_relaxed);
    }
  };
  add(outside_files_, 1);
  if (image.imaged()) {
    add(outside_bytes_, image.size());
  } else {
    add(outside_descriptors_, 1);
  }
}

void ImageCache::Release(ImageEntry* entry) {
  // Steady while this hold stands.
  ImageShard* const shard = entry->shard;
  const std::uint64_t life = entry->life.load(std::memory_order_relaxed);
  const std::uint64_t word = entry->word.fetch_sub(1, std::memory_order_acq_rel);
  if (Holds(word) > 1) return;
  if ((word & ImageEntry::kNotKept) != 0) {
    CountOutside(*entry->image, -1);
    Free(entry);
    return;
  }
  if ((word & ImageEntry::kListed) != 0) {
    // Still listed: it waits where it is, and making room puts it back in order by this
    // time. Should it go (or its storage serve another entry) before the time is set, the
    // time only orders that one a little late.
    entry->idle_since.store(Tick(), std::memory_order_relaxed);
  } else {
    std::lock_guard<std::mutex> lock(shard->mu);
    // Listed unless taken again, listed by another giver, or let go of meanwhile.
    const std::uint64_t now = entry->word.load(std::memory_order_relaxed);
    if (entry->life.load(std::memory_order_relaxed) == life &&
        (now & (ImageEntry::kHolds | ImageEntry::kNotKept | ImageEntry::kListed)) == 0) {
      entry->word.fetch_or(ImageEntry::kListed, std::memory_order_relaxed);
      shard->Place(entry, Tick());
    }
  }
  if (OverBounds()) MakeRoom();
}

void ImageCache::Uncount(ImageEntry* entry) {
  if (entry->kind == kImage) {
    image_bytes_.fetch_sub(entry->image->size(), std::memory_order_relaxed);
  } else {
    descriptors_.fetch_sub(1, std::memory_order_relaxed);
  }
  files_.fetch_sub(1, std::memory_order_relaxed);
}

ImageEntry* ImageCache::Remove(ImageShard& shard, ImageEntry* entry) {
  shard.entries.erase(entry->path);
  shard.Unlink(entry);
  Uncount(entry);
  // Counted outside first: its last holder may give it back the moment it is marked.
  CountOutside(*entry->image, +1);
  const std::uint64_t word = entry->word.fetch_or(ImageEntry::kNotKept, std::memory_order_acq_rel);
  if (Holds(word) > 0) return nullptr;
  CountOutside(*entry->image, -1);
  return entry;
}

FileImagePtr ImageCache::Take(const std::string& path, WatchMark* on_mark) {
  ImageShard& shard = ShardOf(path);
  std::lock_guard<std::mutex> lock(shard.mu);
  auto it = shard.entries.find(path);
  if (it == shard.entries.end()) return nullptr;
  ImageEntry* entry = it->second;
  if (on_mark != nullptr) {
    if (!entry->mark.Holds()) return nullptr;
    *on_mark = entry->mark;
  }
  CheckHolds(entry->word.fetch_add(1, std::memory_order_acquire));
  return HandleTo(entry);
}

bool ImageCache::HasForTesting(const std::string& path) {
  ImageShard& shard = ShardOf(path);
  std::lock_guard<std::mutex> lock(shard.mu);
  return shard.entries.contains(path);
}

FileImagePtr ImageCache::Insert(const std::string& path, std::unique_ptr<const FileImage> image) {
  ImageShard& shard = ShardOf(path);
  ImageEntry* fresh = NewEntry(std::move(image), 0, &shard);
  fresh->path = path;
  ImageEntry* replaced = nullptr;
  ImageEntry* kept = nullptr;
  {
    std::lock_guard<std::mutex> lock(shard.mu);
    auto it = shard.entries.find(path);
    if (it != shard.entries.end()) {
      ImageEntry* old = it->second;
      if (old->image->stamp() == fresh->image->stamp() && old->kind == fresh->kind) {
        kept = old;  // read meanwhile by another thread: one copy of it
        CheckHolds(kept->word.fetch_add(1, std::memory_order_acquire));
      } else {
        replaced = Remove(shard, old);
      }
    }
    if (kept == nullptr) {
      kept = std::exchange(fresh, nullptr);
      // Held by the caller: listed once given back.
      shard.entries.emplace(kept->path, kept);
      if (kept->kind == kImage) {
        image_bytes_.fetch_add(kept->image->size(), std::memory_order_relaxed);
      } else {
        descriptors_.fetch_add(1, std::memory_order_relaxed);
      }
      files_.fetch_add(1, std::memory_order_relaxed);
    }
  }
  if (fresh != nullptr) {
    fresh->word.fetch_or(ImageEntry::kNotKept, std::memory_order_relaxed);
    fresh->word.fetch_sub(1, std::memory_order_relaxed);
    Free(fresh);
  }
  if (replaced != nullptr) Free(replaced);
  FileImagePtr handle = HandleTo(kept);
  if (OverBounds()) MakeRoom();
  return handle;
}

FileImagePtr ImageCache::Outside(std::unique_ptr<const FileImage> image) {
  CountOutside(*image, +1);
  return HandleTo(NewEntry(std::move(image), ImageEntry::kNotKept, nullptr));
}

void ImageCache::Vouch(const std::string& path, const FileImage* image, const WatchMark& mark) {
  ImageShard& shard = ShardOf(path);
  std::lock_guard<std::mutex> lock(shard.mu);
  auto it = shard.entries.find(path);
  if (it != shard.entries.end() && it->second->image.get() == image) it->second->mark = mark;
}

void ImageCache::Erase(const std::string& path, const FileStamp* stamp) {
  ImageShard& shard = ShardOf(path);
  ImageEntry* gone = nullptr;
  {
    std::lock_guard<std::mutex> lock(shard.mu);
    auto it = shard.entries.find(path);
    if (it == shard.entries.end()) return;
    if (stamp != nullptr && !(it->second->image->stamp() == *stamp)) return;
    gone = Remove(shard, it->second);
  }
  if (gone != nullptr) Free(gone);
}

void ImageCache::EraseIf(const std::function<bool(const std::string&, const WatchMark&)>& pick) {
  std::vector<ImageEntry*> gone;
  for (ImageShard* shard : shards_) {
    {
      std::lock_guard<std::mutex> lock(shard->mu);
      for (auto it = shard->entries.begin(); it != shard->entries.end();) {
        ImageEntry* entry = (it++)->second;
        if (!pick(entry->path, entry->mark)) continue;
        if (ImageEntry* free = Remove(*shard, entry)) gone.push_back(free);
      }
    }
    for (ImageEntry* entry : gone) Free(entry);
    gone.clear();
  }
}

void ImageCache::ForEach(
    const std::function<void(const std::string&, const FileImage&, const WatchMark&)>& visit) {
  for (ImageShard* shard : shards_) {
    std::lock_guard<std::mutex> lock(shard->mu);
    for (const auto& [path, entry] : shard->entries) visit(entry->path, *entry->image, entry->mark);
  }
}

void ImageCache::Clear() {
  EraseIf([](const std::string&, const WatchMark&) { return true; });
}

ImageUsage ImageCache::Usage() const {
  ImageUsage usage;
  usage.image_bytes = image_bytes_.load();
  usage.descriptors = descriptors_.load();
  usage.files = files_.load();
  usage.outside_files = outside_files_.load();
  usage.outside_bytes = outside_bytes_.load();
  usage.outside_descriptors = outside_descriptors_.load();
  // The holds are counted in the entries only, so that taking them touches nothing shared.
  usage.in_use = usage.outside_files;
  for (ImageShard* shard : shards_) {
    std::lock_guard<std::mutex> lock(shard->mu);
    for (const auto& [path, entry] : shard->entries) {
      if (Holds(entry->word.load(std::memory_order_relaxed)) > 0) ++usage.in_use;
    }
  }
  return usage;
}

bool ImageCache::OverBounds() const {
  return image_bytes_.load(std::memory_order_relaxed) > bounds_.image_bytes ||
         descriptors_.load(std::memory_order_relaxed) > bounds_.descriptors ||
         files_.load(std::memory_order_relaxed) > bounds_.files;
}

void ImageCache::MakeRoom() {
  // Images make room among images only: a descriptor holds no bytes.
  while (image_bytes_.load(std::memory_order_relaxed) > bounds_.image_bytes) {
    if (!EvictOldest(kImage)) break;
  }
  while (descriptors_.load(std::memory_order_relaxed) > bounds_.descriptors) {
    if (!EvictOldest(kDescriptor)) break;
  }
  while (files_.load(std::memory_order_relaxed) > bounds_.files) {
    if (!EvictOldest(-1)) break;
  }
}

ImageShard* ImageCache::EarliestListed(int kind, int* list) const {
  ImageShard* shard = nullptr;
  std::uint64_t earliest = ImageShard::kNone;
  for (int k = 0; k < 2; ++k) {
    if (kind >= 0 && k != kind) continue;
    for (std::uint64_t mask = listing_shards_[k].load(std::memory_order_relaxed); mask != 0;
         mask &= mask - 1) {
      ImageShard* candidate = shards_[static_cast<std::size_t>(std::countr_zero(mask))];
      const std::uint64_t at = candidate->front[k].load(std::memory_order_relaxed);
      if (at < earliest) {
        earliest = at;
        shard = candidate;
        *list = k;
      }
    }
  }
  return shard;
}

bool ImageCache::EvictOldest(int kind) {
  std::uint64_t steps = 0;
  // Each turn lets one entry go, or takes one off its list or puts it back in order, which
  // it does once for each time it was taken or given back since it was listed.
  for (;;) {
    int list = 0;
    ImageShard* shard = EarliestListed(kind, &list);
    if (shard == nullptr) break;
    ImageEntry* gone = nullptr;
    {
      std::lock_guard<std::mutex> lock(shard->mu);
      ImageEntry& end = shard->lists[list];
      if (end.newer == &end) {
        shard->NoteFront(list);
        continue;
      }
      ImageEntry* entry = end.newer;
      ++steps;
      std::uint64_t word = entry->word.load(std::memory_order_acquire);
      if (Holds(word) > 0) {
        // Taken again through a reference: listed again at its last give-back.
        if (entry->word.compare_exchange_strong(word, word & ~ImageEntry::kListed,
                                                std::memory_order_acq_rel)) {
          shard->Unlink(entry);
        }
        continue;
      }
      const std::uint64_t since = entry->idle_since.load(std::memory_order_relaxed);
      if (since > entry->placed_at) {
        shard->Unlink(entry);
        steps += shard->Place(entry, since);
        continue;
      }
      // Nobody held it since it was placed: let go of it, unless a hold comes meanwhile.
      if (!entry->word.compare_exchange_strong(word, word | ImageEntry::kNotKept,
                                               std::memory_order_acq_rel)) {
        continue;
      }
      shard->entries.erase(entry->path);
      shard->Unlink(entry);
      Uncount(entry);
      gone = entry;
    }
    eviction_steps_.fetch_add(steps, std::memory_order_relaxed);
    Free(gone);
    return true;
  }
  // Past a bound with nothing waiting, every give-back comes here: it writes nothing shared.
  if (steps > 0) eviction_steps_.fetch_add(steps, std::memory_order_relaxed);
  return false;
}

}  // namespace os::file_cache_internal

namespace os {
using file_cache_internal::ImageCache;
using file_cache_internal::ImageEntry;

// The handle's side: counted in the entry's word.

FileImagePtr::FileImagePtr(const FileImagePtr& other) : entry_(other.entry_), image_(other.image_) {
  if (entry_ != nullptr) {
    ImageCache::CheckHolds(entry_->word.fetch_add(1, std::memory_order_relaxed));
  }
}

FileImagePtr& FileImagePtr::operator=(const FileImagePtr& other) {
  if (this != &other) *this = FileImagePtr(other);
  return *this;
}

FileImagePtr& FileImagePtr::operator=(FileImagePtr&& other) noexcept {
  if (this != &other) {
    reset();
    entry_ = std::exchange(other.entry_, nullptr);
    image_ = std::exchange(other.image_, nullptr);
  }
  return *this;
}

void FileImagePtr::GiveBack() {
  ImageEntry* entry = std::exchange(entry_, nullptr);
  image_ = nullptr;
  entry->cache->Release(entry);
}

KeptFileRef FileImagePtr::Ref() const {
  if (entry_ == nullptr) return {};
  return KeptFileRef(entry_, entry_->life.load(std::memory_order_relaxed));
}

bool FileImagePtr::Kept() const {
  return entry_ != nullptr &&
         (entry_->word.load(std::memory_order_relaxed) & ImageEntry::kNotKept) == 0;
}

FileImagePtr KeptFileRef::Lock() const {
  if (entry_ == nullptr) return nullptr;
  // The word's half of the life turns most other lives away without a hold; a hold taken,
  // the whole life (steady while held) tells whether it is the entry this one saw.
  const auto bits = static_cast<std::uint32_t>(life_);
  std::uint64_t word = entry_->word.load(std::memory_order_acquire);
  do {
    if (ImageEntry::LifeBits(word) != bits || (word & ImageEntry::kNotKept) != 0) return nullptr;
    ImageCache::CheckHolds(word);
  } while (!entry_->word.compare_exchange_weak(word, word + 1, std::memory_order_acquire));
  FileImagePtr held = ImageCache::HandleTo(entry_);
  if (entry_->life.load(std::memory_order_relaxed) != life_) return nullptr;  // gives it back
  return held;
}

bool KeptFileRef::Alive() const {
  if (entry_ == nullptr) return false;
  const std::uint64_t word = entry_->word.load(std::memory_order_acquire);
  return ImageEntry::LifeBits(word) == static_cast<std::uint32_t>(life_) &&
         entry_->life.load(std::memory_order_acquire) == life_ &&
         ((word & ImageEntry::kNotKept) == 0 || (word & ImageEntry::kHolds) > 0);
}

}  // namespace os

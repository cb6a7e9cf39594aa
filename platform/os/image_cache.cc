#include "platform/os/image_cache.h"

#include <limits>
#include <utility>
#include <vector>

#include "platform/os/ascii_keys.h"

namespace os::file_cache_internal {

struct ImageCache::Entry {
  std::string path;
  FileImagePtr image;  // the owner: handles point into it without counting on it
  WatchMark mark;
  Shard* shard = nullptr;
  std::size_t holds = 0;
  bool in_cache = true;
  std::uint64_t idle_since = 0;  // the tick it was given back at
  // Its place in its shard's list of entries nobody holds, while it is there.
  Entry* older = nullptr;
  Entry* newer = nullptr;

  int kind() const { return image->imaged() ? kImage : kDescriptor; }
};

struct ImageCache::Shard {
  static constexpr std::uint64_t kNoneIdle = std::numeric_limits<std::uint64_t>::max();

  Shard() {
    for (Entry& end : idle) end.older = end.newer = &end;
  }

  std::mutex mu;
  std::unordered_map<std::string_view, Entry*, TextHash> entries;  // keys view Entry::path
  // Per kind, a ring through a sentinel: from its newer end, the entry given back longest
  // ago; nobody holds any of them.
  std::array<Entry, 2> idle;
  // The tick of the oldest idle entry of each kind (kNoneIdle for none), read without the
  // lock to find the shard whose entry goes next.
  std::array<std::atomic<std::uint64_t>, 2> oldest_idle{kNoneIdle, kNoneIdle};

  void NoteOldest(int kind) {
    const Entry& end = idle[kind];
    oldest_idle[kind].store(end.newer == &end ? kNoneIdle : end.newer->idle_since,
                            std::memory_order_relaxed);
  }
};

// One handle's hold on an entry: given back with the handle's last copy.
class ImageCache::Hold {
 public:
  Hold(ImageCache* cache, Entry* entry) : cache_(cache), entry_(entry) {}
  ~Hold() { cache_->Release(entry_); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  ImageCache* cache_;
  Entry* entry_;
};

ImageCache::ImageCache(ImageBounds bounds) : bounds_(bounds) {
  for (Shard*& shard : shards_) shard = new Shard();
}

ImageCache::~ImageCache() {
  // A handle still out would give its hold back into freed memory: then everything stays.
  if (in_use_.load() != 0) return;
  for (Shard* shard : shards_) {
    for (auto& [path, entry] : shard->entries) delete entry;
    delete shard;
  }
}

ImageCache::Shard& ImageCache::ShardOf(std::string_view path) {
  return *shards_[TextHash{}(path) % kShards];
}

void ImageCache::Unlink(Shard& shard, Entry* entry) {
  if (entry->older == nullptr) return;  // held since it came
  const bool was_oldest = shard.idle[entry->kind()].newer == entry;
  entry->older->newer = entry->newer;
  entry->newer->older = entry->older;
  entry->older = entry->newer = nullptr;
  if (was_oldest) shard.NoteOldest(entry->kind());
}

void ImageCache::PushIdle(Shard& shard, Entry* entry) {
  Entry& end = shard.idle[entry->kind()];
  entry->idle_since = tick_.fetch_add(1, std::memory_order_relaxed);
  // Newest at the sentinel's older side.
  entry->older = end.older;
  entry->newer = &end;
  end.older->newer = entry;
  end.older = entry;
  if (end.newer == entry) shard.NoteOldest(entry->kind());
}

void ImageCache::Ref(Shard& shard, Entry* entry) {
  if (entry->holds++ > 0) return;
  in_use_.fetch_add(1, std::memory_order_relaxed);
  Unlink(shard, entry);
}

FileImagePtr ImageCache::HandleTo(Entry* entry) {
  std::shared_ptr<Hold> hold;
  try {
    hold = std::make_shared<Hold>(this, entry);
  } catch (...) {
    Release(entry);
    throw;
  }
  return FileImagePtr(std::move(hold), entry->image.get());
}

void ImageCache::Release(Entry* entry) {
  Shard& shard = *entry->shard;
  Entry* gone = nullptr;
  {
    std::lock_guard<std::mutex> lock(shard.mu);
    if (--entry->holds > 0) return;
    in_use_.fetch_sub(1, std::memory_order_relaxed);
    if (entry->in_cache) {
      PushIdle(shard, entry);
    } else {
      gone = entry;
    }
  }
  delete gone;
  if (OverBounds()) MakeRoom();
}

ImageCache::Entry* ImageCache::Remove(Shard& shard, Entry* entry) {
  shard.entries.erase(entry->path);
  entry->in_cache = false;
  if (entry->kind() == kImage) {
    image_bytes_.fetch_sub(entry->image->size(), std::memory_order_relaxed);
  } else {
    descriptors_.fetch_sub(1, std::memory_order_relaxed);
  }
  files_.fetch_sub(1, std::memory_order_relaxed);
  if (entry->holds > 0) return nullptr;
  Unlink(shard, entry);
  return entry;
}

FileImagePtr ImageCache::Take(const std::string& path, WatchMark* on_mark) {
  Shard& shard = ShardOf(path);
  Entry* entry = nullptr;
  {
    std::lock_guard<std::mutex> lock(shard.mu);
    auto it = shard.entries.find(path);
    if (it == shard.entries.end()) return nullptr;
    entry = it->second;
    if (on_mark != nullptr) {
      if (!entry->mark.Holds()) return nullptr;
      *on_mark = entry->mark;
    }
    Ref(shard, entry);
  }
  return HandleTo(entry);
}

bool ImageCache::Has(const std::string& path) {
  Shard& shard = ShardOf(path);
  std::lock_guard<std::mutex> lock(shard.mu);
  return shard.entries.contains(path);
}

FileImagePtr ImageCache::Insert(const std::string& path, FileImagePtr image) {
  Shard& shard = ShardOf(path);
  auto fresh = std::make_unique<Entry>();
  fresh->path = path;
  fresh->image = std::move(image);
  fresh->shard = &shard;
  Entry* replaced = nullptr;
  Entry* kept = nullptr;
  {
    std::lock_guard<std::mutex> lock(shard.mu);
    auto it = shard.entries.find(path);
    if (it != shard.entries.end()) {
      Entry* old = it->second;
      if (old->image->stamp() == fresh->image->stamp() && old->kind() == fresh->kind()) {
        kept = old;  // read meanwhile by another thread: one copy of it
      } else {
        replaced = Remove(shard, old);
      }
    }
    if (kept == nullptr) {
      kept = fresh.release();
      shard.entries.emplace(kept->path, kept);
      if (kept->kind() == kImage) {
        image_bytes_.fetch_add(kept->image->size(), std::memory_order_relaxed);
      } else {
        descriptors_.fetch_add(1, std::memory_order_relaxed);
      }
      files_.fetch_add(1, std::memory_order_relaxed);
    }
    Ref(shard, kept);
  }
  delete replaced;
  FileImagePtr handle = HandleTo(kept);
  if (OverBounds()) MakeRoom();
  return handle;
}

void ImageCache::Vouch(const std::string& path, const FileImage* image, const WatchMark& mark) {
  Shard& shard = ShardOf(path);
  std::lock_guard<std::mutex> lock(shard.mu);
  auto it = shard.entries.find(path);
  if (it != shard.entries.end() && it->second->image.get() == image) it->second->mark = mark;
}

void ImageCache::Erase(const std::string& path, const FileImage* image) {
  Shard& shard = ShardOf(path);
  Entry* gone = nullptr;
  {
    std::lock_guard<std::mutex> lock(shard.mu);
    auto it = shard.entries.find(path);
    if (it == shard.entries.end() || (image != nullptr && it->second->image.get() != image)) return;
    gone = Remove(shard, it->second);
  }
  delete gone;
}

void ImageCache::EraseIf(const std::function<bool(const std::string&, const WatchMark&)>& pick) {
  std::vector<Entry*> gone;
  for (Shard* shard : shards_) {
    {
      std::lock_guard<std::mutex> lock(shard->mu);
      for (auto it = shard->entries.begin(); it != shard->entries.end();) {
        Entry* entry = (it++)->second;
        if (!pick(entry->path, entry->mark)) continue;
        if (Entry* free = Remove(*shard, entry)) gone.push_back(free);
      }
    }
    // Freed outside the lock: closing a descriptor or freeing an image takes its time.
    for (Entry* entry : gone) delete entry;
    gone.clear();
  }
}

void ImageCache::ForEach(
    const std::function<void(const std::string&, const FileImagePtr&, const WatchMark&)>& visit) {
  for (Shard* shard : shards_) {
    std::lock_guard<std::mutex> lock(shard->mu);
    for (const auto& [path, entry] : shard->entries) visit(entry->path, entry->image, entry->mark);
  }
}

void ImageCache::Clear() {
  EraseIf([](const std::string&, const WatchMark&) { return true; });
}

ImageUsage ImageCache::Usage() const {
  return {image_bytes_.load(), descriptors_.load(), files_.load(), in_use_.load()};
}

bool ImageCache::OverBounds() const {
  return image_bytes_.load(std::memory_order_relaxed) > bounds_.image_bytes ||
         descriptors_.load(std::memory_order_relaxed) > bounds_.descriptors ||
         files_.load(std::memory_order_relaxed) > bounds_.files;
}

void ImageCache::MakeRoom() {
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

bool ImageCache::EvictOldest(int kind) {
  // The shards' oldest ticks are read without their locks; a shard whose oldest entry was
  // taken meanwhile is looked over again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    Shard* oldest_shard = nullptr;
    int oldest_kind = 0;
    std::uint64_t oldest = Shard::kNoneIdle;
    for (Shard* shard : shards_) {
      for (int k = 0; k < 2; ++k) {
        if (kind >= 0 && k != kind) continue;
        const std::uint64_t since = shard->oldest_idle[k].load(std::memory_order_relaxed);
        if (since < oldest) {
          oldest = since;
          oldest_shard = shard;
          oldest_kind = k;
        }
      }
    }
    if (oldest_shard == nullptr) return false;
    Entry* gone = nullptr;
    {
      std::lock_guard<std::mutex> lock(oldest_shard->mu);
      Entry& end = oldest_shard->idle[oldest_kind];
      if (end.newer == &end) continue;
      gone = Remove(*oldest_shard, end.newer);
    }
    delete gone;
    return true;
  }
  return false;
}

}  // namespace os::file_cache_internal

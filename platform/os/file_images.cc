// The images: files read whole (or, above the image limit or where the cache has no room for
// their bytes, held open), kept while their stamp stands and vouched for by a mark. What the
// cache keeps and for how long is the image cache's (image_cache.h).
#include <errno.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/os/dir_watch.h"
#include "platform/os/file_cache.h"
#include "platform/os/file_cache_internal.h"
#include "platform/os/kept_files.h"
#include "platform/os/regular_file.h"

namespace os {
using namespace file_cache_internal;

namespace {

std::int64_t Nanoseconds(std::int64_t s, std::int64_t ns) { return s * 1'000'000'000 + ns; }

// Reads the open regular file whole, before being its status when opened; null when it is
// too large or unreadable. *steady is false when the file changed while it was read.
std::unique_ptr<const FileImage> ReadOpen(int fd, const struct stat& before, bool* steady) {
  const auto expected = static_cast<std::uint64_t>(before.st_size);
  const std::size_t limit = max_image_size.load();
  if (expected > limit) return nullptr;
  std::optional<ReadBytes> bytes = ReadToEnd(fd, static_cast<std::size_t>(expected), limit);
  if (!bytes) return nullptr;
  struct stat after;
  const FileStamp stamp = StampOf(before);
  *steady = ::fstat(fd, &after) == 0 && StampOf(after) == stamp && bytes->size == expected;
  return std::make_unique<const FileImage>(std::move(*bytes), stamp);
}

// The file's status: the one taken earlier in the scope, or a new one.
bool StatusOf(const std::string& path, struct stat* st) {
  if (scope.depth > 0) {
    auto it = scope.statuses.find(path);
    if (it != scope.statuses.end()) {
      *st = it->second;
      return true;
    }
  }
  return ::stat(path.c_str(), st) == 0;
}

// Lets mark vouch for the kept image, just found current by its stamp, when path is no
// link and the file itself is watched: a write through another name of the file would not
// show in the directory's watch. The stamp is taken again once the file's watch stands, so
// a write before it shows there. no_link: path was just opened without following a link.
void VouchFor(const std::string& path, const FileImagePtr& image, const WatchMark& mark,
              bool no_link = false) {
  if (mark.changes == nullptr) return;
  struct stat st;
  if (!no_link && (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))) return;
  if (!WatchFileOf(DirOf(path), path, image->stamp())) return;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || StampOf(st) != image->stamp()) {
    return;
  }
  TheCache().images.Vouch(path, image.get(), mark);
}

std::string_view NameOf(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// True when a file of size bytes is better held open than read whole: above the image
// limit; or, where any descriptor will do, too large to read whole for a rating that wants a
// few of its records and too large for the room the kept images leave (the cache keeps no
// more bytes than its bound, so a round of files beyond it would read each whole again).
bool HeldOpen(std::uint64_t size, bool need_bytes) {
  if (size > max_image_size.load()) return true;
  if (need_bytes || size <= kMinHeldOpenSize) return false;
  return TheCache().images.ImageBytes() + size > kMaxCachedBytes;
}

// True when file serves a reader that wants the bytes (need_bytes) or its records: an image,
// or a descriptor of a file too large to image, which no image can replace.
bool Serves(const FileImage& file, bool need_bytes) {
  return !need_bytes || file.imaged() ||
         file.stamp().size > static_cast<std::int64_t>(max_image_size.load());
}

// The file as it is now, from the cache when it keeps this state of it, else read (or
// opened) and kept. With need_bytes, only an image of its bytes will do, but for a file too
// large to image.
FileImagePtr FreshImage(const std::string& path, bool need_bytes) {
  const std::string dir = DirOf(path);
  // Taken before the file is looked at, so that any change from here on breaks it.
  const WatchMark mark = MarkBeforeCheck(dir, NameOf(path));
  Cache& cache = TheCache();
  // A file the cache keeps is checked by its stamp; one it does not is opened at once.
  if (FileImagePtr cached = cache.images.Find(path)) {
    struct stat st;
    if (!StatusOf(path, &st) || !S_ISREG(st.st_mode)) return nullptr;
    if (cached->stamp() == StampOf(st) && Serves(*cached, need_bytes)) {
      VouchFor(path, cached, mark);
      return cached;
    }
  }
  struct stat opened;
  // Opened without following a link first: a file that is no link needs no look of its own
  // before it is vouched for. A link is followed, and read, but never vouched for.
  int fd = OpenOwnRegularFile(path, &opened);
  const bool no_link = fd >= 0;
  if (fd < 0 && errno == ELOOP) fd = OpenRegularFile(path, &opened);
  if (fd < 0) return nullptr;
  bool steady = false;
  std::unique_ptr<const FileImage> read;
  if (HeldOpen(static_cast<std::uint64_t>(opened.st_size), need_bytes)) {
    if (!ReadsAtStart(fd)) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return nullptr;
    }
    read = std::make_unique<const FileImage>(fd, StampOf(opened));
    steady = true;
  } else {
    read = ReadOpen(fd, opened, &steady);
    ::close(fd);
  }
  if (!read) return nullptr;
  // Counted while held, but not kept: it may change again unseen.
  if (!steady || !Settled(read->stamp())) return cache.images.Outside(std::move(read));
  // Kept; where another thread kept this state meanwhile, that one (one copy of a file).
  FileImagePtr image = cache.images.Insert(path, std::move(read));
  VouchFor(path, image, mark, no_link);
  return image;
}

SeenImage* SeenInScope(std::string_view path) {
  for (SeenImage& seen : scope.images.InUse()) {
    if (seen.path == path) return &seen;
  }
  return nullptr;
}

}  // namespace

namespace file_cache_internal {

bool Settled(const FileStamp& stamp) {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::int64_t latest = std::max(Nanoseconds(stamp.modified_s, stamp.modified_ns),
                                 Nanoseconds(stamp.changed_s, stamp.changed_ns));
  return Nanoseconds(now.tv_sec, now.tv_nsec) - latest >= settle_ns.load();
}

FileImagePtr WatchedImage(const std::string& path, bool note) {
  const std::uint64_t generation = cache_generation.load(std::memory_order_acquire);
  const std::uint64_t serial = SnapshotSerial();
  auto noted = notes.images.find(path);
  if (noted != notes.images.end() && noted->second.generation == generation &&
      noted->second.mark.Holds()) {
    NotedImage& seen = noted->second;
    // A state the cache let go of (another state of the file replaced it) is not served on:
    // the file is held once, as the cache keeps it.
    if (seen.hold && !seen.hold.file().Kept()) seen.hold.Reset();
    // Not held since an earlier scope: taken again while the cache still keeps it.
    if (!seen.hold) {
      seen.hold.Serve(seen.ref.Lock(), serial);
    } else {
      seen.hold.ServedIn(serial);
    }
    if (seen.hold) {
      notes.Hold(seen);
      return seen.hold.file();
    }
  }
  NotedImage found;
  FileImagePtr image = TheCache().images.FindOnMark(path, &found.mark);
  if (!image || !note) return image;
  found.ref = image.Ref();
  found.generation = generation;
  found.hold.Serve(std::move(image), serial);
  NotedImage& kept = Note(notes.images, path, std::move(found));
  notes.Hold(kept);
  return kept.hold.file();
}

}  // namespace file_cache_internal

FileImage::~FileImage() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

FileImagePtr CountedImageForTesting(std::unique_ptr<const FileImage> image) {
  return TheCache().images.Outside(std::move(image));
}

namespace {

// Holds image as what the scope in hand saw of path, for the rest of the scope.
void SeeInScope(const std::string& path, const FileImagePtr& image) {
  if (scope.depth == 0) return;
  SeenImage& seen = scope.images.Add();
  seen.path.assign(path);
  seen.image = image;
}

// What a reader asks of a file: its records (an image or a descriptor), its bytes (an
// image), or only what the cache keeps on a mark (a reader that holds it itself).
enum class Wanted { kRecords, kBytes, kOnMark };

// The file as ReadKeptFile serves it, as wanted; what the scope saw is kept to whatever it
// is.
FileImagePtr ReadKept(const std::string& path, Wanted wanted) {
  if (scope.depth > 0) {
    if (SeenImage* seen = SeenInScope(path)) return seen->image;
  }
  CatchUp();
  FileImagePtr image = WatchedImage(path, wanted != Wanted::kOnMark);
  if (wanted == Wanted::kOnMark) {
    if (image) SeeInScope(path, image);
    return image;
  }
  const bool need_bytes = wanted == Wanted::kBytes;
  if (!image || !Serves(*image, need_bytes)) image = FreshImage(path, need_bytes);
  SeeInScope(path, image);
  return image;
}

}  // namespace

FileImagePtr ReadKeptFile(const std::string& path) { return ReadKept(path, Wanted::kRecords); }

FileImagePtr ReadKeptFileWhole(const std::string& path) { return ReadKept(path, Wanted::kBytes); }

FileImagePtr ReadKeptFileOnMark(const std::string& path) {
  return ReadKept(path, Wanted::kOnMark);
}

FileImagePtr ReadKeptFileNow(const std::string& path) {
  CatchUpWithChanges();
  FileImagePtr image = WatchedImage(path);
  if (!image) {
    // As outside any scope: neither the scope's statuses nor its pinned stamps are used.
    const int depth = std::exchange(scope.depth, 0);
    image = FreshImage(path, false);
    scope.depth = depth;
  }
  if (scope.depth > 0) {
    SeenImage* seen = SeenInScope(path);
    if (seen == nullptr) {
      seen = &scope.images.Add();
      seen->path.assign(path);
    }
    seen->image = image;
  }
  return image;
}

FileImagePtr ReadFileImage(const std::string& path) {
  FileImagePtr file = ReadKept(path, Wanted::kBytes);
  return file && file->imaged() ? file : nullptr;
}

std::size_t MaxFileImageSize() { return max_image_size.load(); }

void SetMaxFileImageSizeForTesting(std::size_t limit) {
  max_image_size = limit;
  cache_generation.fetch_add(1, std::memory_order_acq_rel);
  TheCache().images.Clear();
}

void SetSettleTimeForTesting(std::chrono::milliseconds settle) {
  settle_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(settle).count();
}

}  // namespace os

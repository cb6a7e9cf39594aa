// Whole-file images of the small read-only files a rating searches (open descriptors of the
// large ones), and the listings of the directories they lie in, shared by every thread of
// the process.
//
// An image (or listing) is read once and served again while the file's stamp (device,
// inode, size, modification and change times) is unchanged. A file whose stamp is younger
// than the settle time is read afresh at every request: a second change inside the file
// system's clock tick would leave its stamp alone.
//
// Inside a SnapshotScope the calling thread sees each file and each name lookup as it
// first found them in that scope, without asking the file system again; outside any scope
// every request checks the stamp. Inside a scope a directory's stamp is taken once for its
// listing.
//
// Where the directory is watched (see dir_watch.h) an image found current, and a name
// lookup's answer, carry a mark taken before they were checked; while it holds they are
// served without any system call, across scopes and threads. An image is vouched for so
// only while its file is watched itself, so that a write through another name of the file
// (a hard link elsewhere) breaks the mark too, and so does a change of its stamp that raised
// no event (see dir_watch.h); where that watch cannot be had, the stamp is checked at each
// request. The changes the watches saw are taken in at each request outside a scope and at
// the first request of a scope, so a change finished before a rating shows in it, except
// in the two cases kept_files.h states: a rating begun back to back with the thread's
// previous one (within 20 us), and a change that moves no stamp (a write into a mapped page
// already dirty). What is not watched is checked as above.
//
// Nothing is held past its file: once a change was taken in, or a directory that is not
// watched was found changed, the thread's next rating lets go of the images, descriptors
// and notes of files no longer as they were kept (deleted, replaced, rewritten), though
// nobody asks for them again; a steady rating only compares a sum of counts with the one it
// last saw.
//
// One cache owns what is kept (image_cache.h): at most 64 MB of images, 32 descriptors and
// 8192 files. Whoever keeps a file (the scope, a thread's notes, a reader) holds it through
// a handle the cache counts; a file held is charged to the bounds and never let go of for
// them, and one nobody holds goes, the least recently given back first, once a bound is
// passed. Whoever asks for a file the cache keeps gets the entry others hold, so one state
// of such a file is held once in the process. A file still settling is read afresh, by each
// call that reads it, into an entry the cache counts but neither keeps nor charges to the
// bounds, which goes with its last holder, at the latest at the end of the calls that read
// it (call_holds.h). A file above 1 MB that a reader wants by records is held open rather
// than read whole when its bytes would not fit beside the images kept. A file held open is
// read at its start as it opens, so that one that opens and cannot be read is met there, as
// one read whole is, and not kept. A reader that then wants its bytes has it read whole,
// and the cache lets go of the descriptor, which lives on, counted outside, until its last
// holder gives it back.
//
// What only the engine's readers use (the keeping rule, descriptors of large files, the
// listings and name lookups FindFileNoCase remembers) is in kept_files.h.
//
// Thread safety: every function may be called from any thread; images are immutable. Each
// thread keeps its own notes of what it was served on a mark (a handle while it holds the
// file, else a reference that does not hold it), so that threads reading one file at once,
// or many tariffs' files round robin, do not meet at a lock.
#ifndef FRELANE_PLATFORM_OS_FILE_CACHE_H_
#define FRELANE_PLATFORM_OS_FILE_CACHE_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/file_stamp.h"
#include "platform/os/regular_file.h"

namespace os {

// Files above this size are not imaged: the cache keeps an open descriptor of them instead,
// under the same rule as an image.
inline constexpr std::size_t kMaxFileImageSize = 16u << 20;
// The size limit in force (kMaxFileImageSize unless a test set another).
std::size_t MaxFileImageSize();
void SetMaxFileImageSizeForTesting(std::size_t limit);

namespace file_cache_internal {
class ImageCache;
struct ImageEntry;
}  // namespace file_cache_internal

// What the cache keeps of one state of a file: its bytes, or an open descriptor of it (whose
// reads see the file as it is then). It belongs to its cache entry; readers see it through
// a handle (FileImagePtr) only.
class FileImage {
 public:
  FileImage(ReadBytes bytes, FileStamp stamp) : bytes_(std::move(bytes)), stamp_(stamp) {}
  // Takes descriptor over; closed with the image.
  FileImage(int descriptor, FileStamp stamp) : stamp_(stamp), descriptor_(descriptor) {}
  ~FileImage();
  FileImage(const FileImage&) = delete;
  FileImage& operator=(const FileImage&) = delete;

  // True when the bytes are held; false for a descriptor.
  bool imaged() const { return descriptor_ < 0; }
  // Empty for a descriptor.
  std::span<const std::uint8_t> bytes() const { return {bytes_.data.get(), bytes_.size}; }
  std::size_t size() const { return bytes_.size; }
  // -1 for bytes held.
  int descriptor() const { return descriptor_; }
  const FileStamp& stamp() const { return stamp_; }

 private:
  ReadBytes bytes_;
  FileStamp stamp_;
  int descriptor_ = -1;
};

class KeptFileRef;

// A counted hold on one entry of the cache (image_cache.h), made by the cache only: while
// any copy stands the entry is in use, charged to the bounds and never let go of for them.
// Copying a hold is an atomic count, without a lock or an allocation; so is giving back a
// hold that is not the entry's last. Giving back the last does more: an entry the cache no
// longer keeps goes; one it keeps is noted as waiting, by its time alone where it is still
// listed as waiting, else in its shard's list under the shard's lock (image_cache.h); and
// while a bound is passed, room is made.
class FileImagePtr {
 public:
  constexpr FileImagePtr() = default;
  constexpr FileImagePtr(std::nullptr_t) {}  // NOLINT: a null handle converts as a pointer
  FileImagePtr(const FileImagePtr& other);
  FileImagePtr(FileImagePtr&& other) noexcept
      : entry_(std::exchange(other.entry_, nullptr)), image_(std::exchange(other.image_, nullptr)) {}
  FileImagePtr& operator=(const FileImagePtr& other);
  FileImagePtr& operator=(FileImagePtr&& other) noexcept;
  ~FileImagePtr() { reset(); }

  void reset() {
    if (entry_ != nullptr) GiveBack();
  }
  const FileImage* get() const { return image_; }
  const FileImage* operator->() const { return image_; }
  const FileImage& operator*() const { return *image_; }
  explicit operator bool() const { return image_ != nullptr; }
  friend bool operator==(const FileImagePtr& a, const FileImagePtr& b) {
    return a.image_ == b.image_;
  }
  friend bool operator==(const FileImagePtr& a, std::nullptr_t) { return a.image_ == nullptr; }

  // A reference to the same entry that does not hold it.
  KeptFileRef Ref() const;
  // True while the cache keeps the entry (it let go of it neither for a newer state nor
  // because the file changed).
  bool Kept() const;

 private:
  friend class file_cache_internal::ImageCache;
  friend class KeptFileRef;
  // Takes over one hold of entry, already counted.
  FileImagePtr(file_cache_internal::ImageEntry* entry, const FileImage* image)
      : entry_(entry), image_(image) {}
  void GiveBack();

  file_cache_internal::ImageEntry* entry_ = nullptr;
  const FileImage* image_ = nullptr;
};

// A reference to an entry of the cache that does not hold it: it tells whether the entry
// still lives, and gives a hold on it while the cache still keeps it, without a lock.
// Entries' storage is reused but never freed while the cache stands, so a reference is
// safe to keep past its entry; it never reaches an entry made afterwards in its place.
class KeptFileRef {
 public:
  KeptFileRef() = default;
  // A hold on the entry while the cache keeps it; null once it was let go of.
  FileImagePtr Lock() const;
  // True until the entry went (the cache let go of it and its last holder gave it back).
  bool Alive() const;

 private:
  friend class FileImagePtr;
  KeptFileRef(file_cache_internal::ImageEntry* entry, std::uint64_t life)
      : entry_(entry), life_(life) {}
  file_cache_internal::ImageEntry* entry_ = nullptr;
  std::uint64_t life_ = 0;
};

// A handle to image that the cache counts but does not keep, as it serves a file still
// settling; it goes with its last holder. For tests of readers that hold images.
FileImagePtr CountedImageForTesting(std::unique_ptr<const FileImage> image);

// The bytes of the regular file at path; null when it cannot be opened or read, is no
// regular file, or is larger than MaxFileImageSize().
FileImagePtr ReadFileImage(const std::string& path);

// Holds the calling thread's view of the files steady for its lifetime. Scopes nest; the
// view is forgotten when the outermost one ends.
class SnapshotScope {
 public:
  SnapshotScope();
  ~SnapshotScope();
  SnapshotScope(const SnapshotScope&) = delete;
  SnapshotScope& operator=(const SnapshotScope&) = delete;
};

// A user's hold on a directory whose files it reads (an engine's data directory). While any
// claim on a directory stands it is watched as above; when the last one ends, the watch
// ends and the cache lets go of the directory's images, listing and name lookups, and the
// calling thread's notes. A directory given by a relative path (or with "." or ".." parts)
// is not watched: its claims are counted by its spelling, and the last one lets go of what
// the cache keeps under that spelling. An empty directory is not claimed.
class DirectoryClaim {
 public:
  DirectoryClaim() = default;
  explicit DirectoryClaim(std::string dir);
  ~DirectoryClaim();
  DirectoryClaim(DirectoryClaim&& other) noexcept
      : dir_(std::move(other.dir_)), watched_(other.watched_) {
    other.dir_.clear();
  }
  DirectoryClaim& operator=(DirectoryClaim&& other) noexcept;
  DirectoryClaim(const DirectoryClaim&) = delete;
  DirectoryClaim& operator=(const DirectoryClaim&) = delete;

 private:
  void Release();
  std::string dir_;  // empty: no claim
  bool watched_ = false;  // claimed as a watched directory (see ClaimDirectory)
};

// What a layer above made of the files the cache served goes with them: each hook runs on
// the calling thread whenever the thread lets go of what it kept, with everything true when
// a directory or the thread's engine is let go whole, false after it let go of what no
// longer stands or of its notes of a directory it left (the layer then drops what it made
// of files that are gone). At most eight hooks, each added once (by a
// static object) and kept; a ninth is refused, with an assertion in a debug build and a
// message on stderr otherwise.
using LetGoHook = void (*)(bool everything);
void OnLetGo(LetGoHook hook);

// How many images, listings and name lookups the cache keeps, once what no longer stands
// is let go (for tests).
std::size_t CachedEntriesForTesting();

// What the process holds of its data files, as the cache counts it: the bytes of the images
// and the descriptors it keeps (held or not), the files it keeps, and the entries somebody
// holds; of those, the ones the cache does not keep (a file still settling, one let go of
// while held, or a descriptor a reader opened when the cache could not serve the file), with
// their bytes and descriptors. Every image and descriptor of a data file the process holds
// is counted here, but the descriptor a reader holds while it reads a file whole (the
// cache's read of an image, the effective-date table's read of a file the cache could not
// serve). An engine holds none of the outside ones between its calls (call_holds.h).
struct FileCacheUsage {
  std::size_t image_bytes = 0;  // of the entries the cache keeps, held or not
  std::size_t descriptors = 0;
  std::size_t files = 0;
  std::size_t in_use = 0;  // entries held through a handle, kept or not
  // Of those, the ones the cache does not keep (settling, or let go of while held).
  std::size_t outside_files = 0;
  std::size_t outside_bytes = 0;
  std::size_t outside_descriptors = 0;
};
FileCacheUsage CachedFilesUsage();

// How long a change must lie in the past before its file is served from the cache.
inline constexpr std::chrono::milliseconds kDefaultSettleTime{2000};
void SetSettleTimeForTesting(std::chrono::milliseconds settle);

}  // namespace os

#endif  // FRELANE_PLATFORM_OS_FILE_CACHE_H_

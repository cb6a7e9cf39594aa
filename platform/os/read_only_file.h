// The one way the engine and its readers open a data file: as the file cache keeps it (a
// small regular file as its shared image, a larger one as a shared descriptor), behind one
// interface. Files are only ever read; line ends are kept as stored.
#ifndef FRELANE_PLATFORM_OS_READ_ONLY_FILE_H_
#define FRELANE_PLATFORM_OS_READ_ONLY_FILE_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "platform/os/bytes.h"
#include "platform/os/call_holds.h"
#include "platform/os/file_cache.h"

namespace os {

// What ReadOnlyFile::image() gives for a descriptor.
inline const FileImagePtr kNoImage;

// An open file, read at given offsets. A default file is "not open".
class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  explicit ReadOnlyFile(int descriptor) : descriptor_(descriptor) {}
  // A file as the cache keeps it (see kept_files.h): its image or its descriptor.
  explicit ReadOnlyFile(FileImagePtr file) : file_(std::move(file)) {}
  // The file lender holds, read through its hold: opening and closing it touch no count,
  // so that threads reading one file do not meet at its cache entry. The lender keeps its
  // hold, unchanged, for as long as this file is open.
  explicit ReadOnlyFile(CallHold& lender) : lender_(&lender) {}
  // The file at path as the cache keeps it, else a descriptor of the regular file there;
  // not open when neither can be had. error, when given, receives 0, or why it is not
  // open: ENOENT when nothing is there, else the errno of the open or of the first read
  // that failed (a file there that cannot be used is never taken for a missing one).
  static ReadOnlyFile Open(const std::string& path, int* error = nullptr);
  // As Open once the cache could not serve the file: a descriptor of the regular file
  // there, which the cache counts as held outside it (it goes with this file).
  static ReadOnlyFile OpenUncached(const std::string& path, int* error = nullptr);
  ~ReadOnlyFile() { Close(); }
  ReadOnlyFile(ReadOnlyFile&& other) noexcept { *this = std::move(other); }
  ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
      Close();
      descriptor_ = std::exchange(other.descriptor_, -1);
      file_ = std::move(other.file_);
      lender_ = std::exchange(other.lender_, nullptr);
    }
    return *this;
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool is_open() const { return descriptor_ >= 0 || kept() != nullptr; }
  // -1 for an image.
  int descriptor() const {
    const FileImagePtr& file = kept();
    return file ? file->descriptor() : descriptor_;
  }
  // The shared image read from; null for a descriptor.
  const FileImagePtr& image() const {
    const FileImagePtr& file = kept();
    return file && file->imaged() ? file : kNoImage;
  }
  // What the cache served (image or descriptor), for the keeping rule; null for a
  // descriptor of the file's own.
  const FileImagePtr& kept() const { return lender_ != nullptr ? lender_->file() : file_; }
  // The hold this file reads through; null when it holds its file itself.
  CallHold* lender() const { return lender_; }
  // Holds the file its lender holds itself, the lender being about to let go of it.
  void TakeOwnHold() {
    if (lender_ != nullptr) file_ = std::exchange(lender_, nullptr)->file();
  }
  void Close() {
    if (descriptor_ >= 0) CloseDescriptor();
    file_.reset();
    lender_ = nullptr;
  }

  // The size in bytes, -1 when unknown or not open. A file the cache kept (image or
  // descriptor) has the size it was found with.
  std::int64_t Size() const;
  // Reads up to out.size() bytes at offset: the count read (0 at or past the end), -1 on an
  // error or when not open. An image is read here, in line: the record searches read a few
  // bytes at a time. A descriptor the cache kept reads as the file was found: nothing past
  // the size found, and -1 where the file no longer holds bytes it was found with (it was
  // cut short since), as for a read that fails.
  std::int64_t ReadAt(std::int64_t offset, MutableByteSpan out) const {
    if (offset < 0) return -1;
    const FileImagePtr& file = kept();
    if (!file || !file->imaged()) return ReadDescriptorAt(offset, out);
    const auto size = static_cast<std::int64_t>(file->size());
    const std::size_t n =
        offset >= size ? 0 : std::min(out.size(), static_cast<std::size_t>(size - offset));
    if (n > 0) std::memcpy(out.data(), file->bytes().data() + offset, n);
    return static_cast<std::int64_t>(n);
  }

 private:
  void CloseDescriptor();
  // ReadAt of a descriptor (offset >= 0).
  std::int64_t ReadDescriptorAt(std::int64_t offset, MutableByteSpan out) const;

  int descriptor_ = -1;  // owned
  FileImagePtr file_;
  CallHold* lender_ = nullptr;
};

// A file read from its start on, as stdio reads one (fgets, fgetc, fread, fseek from the
// start, feof, ferror, rewind), without a stdio stream: over the image the cache keeps, over
// the descriptor it keeps of a file above the image limit (read a piece at a time), or over
// bytes in memory. A stdio stream would take the process's stream-list lock at every open
// and close, and hold a descriptor of its own for a large or empty file.
class ReadOnlyStream {
 public:
  ReadOnlyStream() = default;
  // Over the file as the cache served it (its image or its descriptor); not open when file
  // is not.
  explicit ReadOnlyStream(ReadOnlyFile file);
  // Over bytes the caller keeps alive and unchanged for the stream's life (for tests).
  static ReadOnlyStream OverBytesForTesting(ByteSpan bytes);
  ~ReadOnlyStream() = default;
  ReadOnlyStream(ReadOnlyStream&& other) noexcept { *this = std::move(other); }
  ReadOnlyStream& operator=(ReadOnlyStream&& other) noexcept;
  ReadOnlyStream(const ReadOnlyStream&) = delete;
  ReadOnlyStream& operator=(const ReadOnlyStream&) = delete;

  bool is_open() const { return open_; }
  // This stream, or null when it is not open: what readers that take an optional stream
  // are given.
  ReadOnlyStream* get() { return open_ ? this : nullptr; }
  // The shared image read from; null for a descriptor or bytes in memory.
  const FileImagePtr& image() const { return file_.image(); }
  // What the cache served (image or descriptor); null for bytes in memory.
  const FileImagePtr& kept() const { return file_.kept(); }
  // The size in bytes (as found, for a kept file); -1 when not open.
  std::int64_t Size() const;
  void Close() { *this = ReadOnlyStream(); }
  // Back to the start with the end and error states cleared (rewind).
  void Rewind() {
    Seek(0);
    error_ = false;
  }
  // To offset from the start, the end state cleared (fseek SEEK_SET); false for a negative
  // offset or a stream not open. An offset past the end reads nothing. A descriptor is read
  // afresh from there, as a stdio stream drops its buffer.
  bool Seek(std::int64_t offset);
  // The next byte, or EOF at the end or on an error (fgetc).
  int GetChar();
  // Up to size - 1 bytes, through the first line end, NUL-terminated (fgets); null when
  // nothing was read or on an error.
  char* GetLine(char* buffer, int size);
  // Up to count items of size bytes: the whole items read (fread). A part of an item at
  // the end is read past too.
  std::size_t Read(void* buffer, std::size_t size, std::size_t count);
  // Set once a read met the end (feof) or failed (ferror); both stay until Rewind.
  bool eof() const { return eof_; }
  bool error() const { return error_; }

 private:
  // The bytes from the position on that are at hand, reading the next piece of a
  // descriptor when none are; empty at the end (eof set) or on an error (error set).
  ByteSpan Ahead();

  ReadOnlyFile file_;
  // The whole image or bytes in memory (at 0), or the piece of a descriptor read last.
  ByteSpan bytes_;
  std::int64_t bytes_at_ = 0;
  std::unique_ptr<std::uint8_t[]> piece_;  // a descriptor's piece, allocated at its first read
  std::int64_t position_ = 0;
  bool open_ = false;
  bool eof_ = false;
  bool error_ = false;
};

// A stream over the file at path as the cache keeps it: its image, or above the image
// limit the cache's descriptor of it. image, when given, is the image of the file just
// served, read from instead. Not open when the file cannot be had; error, when given,
// receives 0 or the errno as ReadOnlyFile::Open gives it (ENOENT for a missing file).
ReadOnlyStream StreamOf(const std::string& path, FileImagePtr image, int* error = nullptr);
// StreamOf the file at path.
ReadOnlyStream OpenReadOnlyStream(const std::string& path, int* error = nullptr);

}  // namespace os

#endif  // FRELANE_PLATFORM_OS_READ_ONLY_FILE_H_

#include "platform/os/read_only_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/os/file_cache_internal.h"
#include "platform/os/file_faults.h"
#include "platform/os/kept_files.h"
#include "platform/os/regular_file.h"

namespace os {

ReadOnlyFile ReadOnlyFile::Open(const std::string& path, int* error) {
  if (error != nullptr) *error = 0;
  if (FileImagePtr file = ReadKeptFile(path)) return ReadOnlyFile(std::move(file));
  return OpenUncached(path, error);
}

ReadOnlyFile ReadOnlyFile::OpenUncached(const std::string& path, int* error) {
  // The cache has it not: it could not be opened, or not be read whole. Opened here, the
  // open tells which; a file that opens and cannot be read fails at its first read.
  if (error != nullptr) *error = 0;
  errno = 0;
  struct stat st;
  const int fd = OpenRegularFile(path, &st);
  if (fd < 0) {
    if (error != nullptr) *error = errno != 0 ? errno : ENOENT;
    return ReadOnlyFile();
  }
  if (!ReadsAtStart(fd)) {
    if (error != nullptr) *error = errno != 0 ? errno : EIO;
    ::close(fd);
    return ReadOnlyFile();
  }
  // Counted as held outside the cache, as a file still settling is: whatever the process
  // holds of its data files, the cache's usage counts it.
  return ReadOnlyFile(file_cache_internal::TheCache().images.Outside(
      std::make_unique<const FileImage>(fd, StampOf(st))));
}

void ReadOnlyFile::CloseDescriptor() {
  ::close(descriptor_);
  descriptor_ = -1;
}

std::int64_t ReadOnlyFile::Size() const {
  const FileImagePtr& file = kept();
  if (file && file->imaged()) return static_cast<std::int64_t>(file->size());
  if (file) return file->stamp().size;
  struct stat st;
  const int fd = descriptor();
  if (fd < 0 || ::fstat(fd, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

std::int64_t ReadOnlyFile::ReadDescriptorAt(std::int64_t offset, MutableByteSpan out) const {
  const int fd = descriptor();
  if (fd < 0) return -1;
  if (const int fault = ReadFault(fd)) {
    NoteFailedRead();
    errno = fault;
    return -1;
  }
  std::size_t wanted = out.size();
  const FileImagePtr& file = kept();
  if (file) {
    // Kept: no more than was found, so that a rating keeps to one state of the file.
    const std::int64_t found = file->stamp().size;
    wanted = offset >= found ? 0 : std::min(wanted, static_cast<std::size_t>(found - offset));
  }
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t n = ::pread(fd, out.data() + done, wanted - done,
                              static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      NoteFailedRead();
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  // Cut short since it was found: what was found can no longer be read.
  if (file && done < wanted) {
    NoteFailedRead();
    errno = EIO;
    return -1;
  }
  return static_cast<std::int64_t>(done);
}

ReadOnlyStream::ReadOnlyStream(ReadOnlyFile file) : file_(std::move(file)), open_(file_.is_open()) {
  if (const FileImagePtr& image = file_.image()) bytes_ = image->bytes();
}

ReadOnlyStream ReadOnlyStream::OverBytesForTesting(ByteSpan bytes) {
  ReadOnlyStream stream;
  stream.bytes_ = bytes;
  stream.open_ = true;
  return stream;
}

ReadOnlyStream& ReadOnlyStream::operator=(ReadOnlyStream&& other) noexcept {
  if (this != &other) {
    file_ = std::move(other.file_);
    bytes_ = std::exchange(other.bytes_, ByteSpan());
    bytes_at_ = std::exchange(other.bytes_at_, 0);
    piece_ = std::move(other.piece_);
    position_ = std::exchange(other.position_, 0);
    open_ = std::exchange(other.open_, false);
    eof_ = std::exchange(other.eof_, false);
    error_ = std::exchange(other.error_, false);
  }
  return *this;
}

std::int64_t ReadOnlyStream::Size() const {
  if (!open_) return -1;
  if (file_.is_open()) return file_.Size();
  return static_cast<std::int64_t>(bytes_.size());
}

bool ReadOnlyStream::Seek(std::int64_t offset) {
  if (!open_ || offset < 0) return false;
  position_ = offset;
  eof_ = false;
  if (piece_) bytes_ = {};
  return true;
}

ByteSpan ReadOnlyStream::Ahead() {
  if (!open_ || eof_ || error_) return {};
  const auto end = bytes_at_ + static_cast<std::int64_t>(bytes_.size());
  if (position_ >= bytes_at_ && position_ < end) {
    return bytes_.subspan(static_cast<std::size_t>(position_ - bytes_at_));
  }
  // Bytes held whole have nothing past them; a descriptor is read on, a piece at a time.
  if (!file_.is_open() || file_.image()) {
    eof_ = true;
    return {};
  }
  constexpr std::size_t kPiece = 64u << 10;
  if (!piece_) piece_ = std::make_unique<std::uint8_t[]>(kPiece);
  const std::int64_t n = file_.ReadAt(position_, MutableByteSpan(piece_.get(), kPiece));
  if (n <= 0) {
    (n < 0 ? error_ : eof_) = true;
    return {};
  }
  bytes_ = ByteSpan(piece_.get(), static_cast<std::size_t>(n));
  bytes_at_ = position_;
  return bytes_;
}

int ReadOnlyStream::GetChar() {
  const ByteSpan ahead = Ahead();
  if (ahead.empty()) return EOF;
  ++position_;
  return ahead[0];
}

char* ReadOnlyStream::GetLine(char* buffer, int size) {
  if (size <= 0) return nullptr;
  const auto room = static_cast<std::size_t>(size - 1);
  std::size_t count = 0;
  // Stops once the buffer is full without looking further, so that a line filling it
  // exactly at the end of the file leaves the end unmet, as fgets does.
  while (count < room) {
    const ByteSpan ahead = Ahead();
    if (ahead.empty()) break;
    std::size_t n = std::min(ahead.size(), room - count);
    const void* line_end = std::memchr(ahead.data(), '\n', n);
    if (line_end != nullptr) n = static_cast<const std::uint8_t*>(line_end) - ahead.data() + 1;
    std::memcpy(buffer + count, ahead.data(), n);
    count += n;
    position_ += static_cast<std::int64_t>(n);
    if (line_end != nullptr) break;
  }
  if (error_ || (count == 0 && room > 0)) return nullptr;
  buffer[count] = '\0';
  return buffer;
}

std::size_t ReadOnlyStream::Read(void* buffer, std::size_t size, std::size_t count) {
  if (size == 0 || count == 0 || count > SIZE_MAX / size) return 0;
  const std::size_t wanted = size * count;
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < wanted) {
    const ByteSpan ahead = Ahead();
    if (ahead.empty()) break;
    const std::size_t n = std::min(ahead.size(), wanted - done);
    std::memcpy(out + done, ahead.data(), n);
    done += n;
    position_ += static_cast<std::int64_t>(n);
  }
  return done / size;
}

ReadOnlyStream StreamOf(const std::string& path, FileImagePtr image, int* error) {
  if (error != nullptr) *error = 0;
  if (!image) image = ReadKeptFileWhole(path);
  if (image) return ReadOnlyStream(ReadOnlyFile(std::move(image)));
  // The cache has it not: the open tells a missing file from one that cannot be read.
  return ReadOnlyStream(ReadOnlyFile::OpenUncached(path, error));
}

ReadOnlyStream OpenReadOnlyStream(const std::string& path, int* error) {
  return StreamOf(path, nullptr, error);
}

}  // namespace os

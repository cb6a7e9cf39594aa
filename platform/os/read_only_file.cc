#include "platform/os/read_only_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/os/file_faults.h"
#include "platform/os/kept_files.h"
#include "platform/os/regular_file.h"

namespace os {

ReadOnlyFile ReadOnlyFile::Open(const std::string& path, int* error) {
  if (error != nullptr) *error = 0;
  if (FileImagePtr file = ReadKeptFile(path)) return ReadOnlyFile(std::move(file));
  // The cache has it not: it could not be opened, or not be read whole. Opened here, the
  // open tells which; a file that opens and cannot be read fails at its first read.
  errno = 0;
  ReadOnlyFile file(OpenRegularFile(path));
  if (!file.is_open() && error != nullptr) *error = errno != 0 ? errno : ENOENT;
  if (file.is_open() && error != nullptr) {
    std::uint8_t first;
    if (file.ReadAt(0, MutableByteSpan(&first, 1)) < 0) {
      *error = errno != 0 ? errno : EIO;
      return ReadOnlyFile();
    }
  }
  return file;
}

void ReadOnlyFile::CloseDescriptor() {
  ::close(descriptor_);
  descriptor_ = -1;
}

std::int64_t ReadOnlyFile::Size() const {
  if (file_ && file_->imaged()) return static_cast<std::int64_t>(file_->size());
  if (file_) return file_->stamp().size;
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
  if (file_) {
    // Kept: no more than was found, so that a rating keeps to one state of the file.
    const std::int64_t found = file_->stamp().size;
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
  if (file_ && done < wanted) {
    NoteFailedRead();
    errno = EIO;
    return -1;
  }
  return static_cast<std::int64_t>(done);
}

ReadOnlyStream& ReadOnlyStream::operator=(ReadOnlyStream&& other) noexcept {
  if (this != &other) {
    Close();
    stream_ = other.stream_;
    image_ = std::move(other.image_);
    other.stream_ = nullptr;
  }
  return *this;
}

void ReadOnlyStream::Close() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  image_.reset();
}

ReadOnlyStream StreamOf(const std::string& path, FileImagePtr image, const char* mode,
                        int* error) {
  if (error != nullptr) *error = 0;
  if (!image || image->size() == 0) {
    errno = 0;
    const int fd = OpenRegularFile(path);
    if (fd < 0 && error != nullptr) *error = errno != 0 ? errno : ENOENT;
    // A stream reads through stdio, past the seam's reads: a fault set for its file is
    // taken at the open.
    if (const int fault = fd >= 0 ? ReadFault(fd) : 0) {
      NoteFailedRead();
      ::close(fd);
      if (error != nullptr) *error = fault;
      return ReadOnlyStream();
    }
    return ReadOnlyStream(StreamOver(fd, mode));
  }
  // fmemopen takes no const buffer; opened for reading it never writes to it.
  void* data = const_cast<std::uint8_t*>(image->bytes().data());
  std::FILE* stream = ::fmemopen(data, image->size(), "rb");
  return ReadOnlyStream(stream, std::move(image));
}

ReadOnlyStream OpenReadOnlyStream(const std::string& path, const char* mode, int* error) {
  return StreamOf(path, ReadFileImage(path), mode, error);
}

}  // namespace os

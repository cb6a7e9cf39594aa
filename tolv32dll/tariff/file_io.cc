/*
 * Thin wrappers that send the engine's line reads, block reads and file opens through
 * os::ReadOnlyStream and os::ReadOnlyFile, logging only handle opens.
 */
#include "tolv32dll/tariff/file_io.h"

#include "tolv32dll/logs/binary_log.h"

namespace tolv {

char* File_GetLine(char* buffer, int size, TariffStream* stream) {
  // A size under 2 leaves no room for one character and its terminator, so nothing is read.
  if (stream == nullptr || size < 2) return nullptr;
  return stream->GetLine(buffer, size);
}

std::size_t File_FRead(void* buffer, std::size_t size, std::size_t count, TariffStream* stream) {
  if (stream == nullptr) return 0;
  return stream->Read(buffer, size, count);
}

TariffFile File_OpenShared(const std::string& name, int* error) {
  TariffFile file = TariffFile::Open(name, error);
  if (file.is_open()) LogBinaryOpenedFile(name);
  return file;
}

TariffStream File_FOpenShared(const std::string& name, int* error) {
  return os::OpenReadOnlyStream(name, error);
}

}  // namespace tolv

// The engine's file input: the stream helpers the text readers use, and the openers of the
// one read-only file type (os::ReadOnlyFile, os::ReadOnlyStream). A file opened as a handle
// is named in the binary log (kind 15); a stream is not. The engine writes no tariff file.
#ifndef TOLV32DLL_TARIFF_FILE_IO_H_
#define TOLV32DLL_TARIFF_FILE_IO_H_

#include <cstddef>
#include <string>

#include "platform/os/read_only_file.h"

namespace tolv {

// An open tariff file (a view of it serves the record searches) and an open stream.
using TariffFile = os::ReadOnlyFile;
using TariffStream = os::ReadOnlyStream;

// A line of at most size - 1 characters, its line end kept; null at end or error, or
// without a stream.
char* File_GetLine(char* buffer, int size, TariffStream* stream);
// Whole items read; 0 without a stream.
std::size_t File_FRead(void* buffer, std::size_t size, std::size_t count, TariffStream* stream);

// Opens name for reading and names it in the binary log. Not open on failure; error, when
// given, receives 0 or why (os::ReadOnlyFile::Open).
TariffFile File_OpenShared(const std::string& name, int* error = nullptr);
// Opens name as a stream, without a log record. Not open on failure; error as above.
TariffStream File_FOpenShared(const std::string& name, int* error = nullptr);

}  // namespace tolv

#endif  // TOLV32DLL_TARIFF_FILE_IO_H_

// Data files that are there but cannot be used. A missing optional file is the tariff's
// own answer (a tariff without exceptions, without a service file...); a file that is there
// and cannot be opened or read (no permission, the process out of descriptors, a failing
// disk) is no answer at all. Every opener notes such a file here as well as returning its
// number, so that a step that takes the opener's failure as absence cannot turn it into an
// answer: the call ends with the number noted first. A read that failed in the call (its
// file cut short since it was found, or unreadable) makes a call that would answer end
// with kErrFileUnreadable instead.
//
// Thread safety: the notes are the calling thread's, that is its engine's.
#ifndef TOLV32DLL_ERRORS_FILE_FAULTS_H_
#define TOLV32DLL_ERRORS_FILE_FAULTS_H_

#include <cstdint>

#include "platform/os/file_lookup.h"
#include "tolv32dll/errors/error_numbers.h"

namespace tolv {

using os::MissingFileError;

// Notes that a file the call needs is there and cannot be used; error is the number its
// opener gives for it. The first note of a call stands.
void NoteUnreadableFile(ErrorNumber error);

// One engine call's watch over its files: made when the call begins, asked for the status
// as it ends. Calls nest (a call made inside another shares its notes).
class CallFileFaults {
 public:
  CallFileFaults();
  ~CallFileFaults();
  CallFileFaults(const CallFileFaults&) = delete;
  CallFileFaults& operator=(const CallFileFaults&) = delete;

  // The status the call ends with, given the one its steps came to.
  ErrorNumber Status(ErrorNumber status) const;
  // True when nothing went wrong with the call's files so far.
  bool Clean() const { return Status(kOk) == kOk; }

 private:
  std::uint64_t failed_reads_before_;
};

}  // namespace tolv

#endif  // TOLV32DLL_ERRORS_FILE_FAULTS_H_

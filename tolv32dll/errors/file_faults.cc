/*
 * Keeps the calling thread's first noted file fault across nested calls; Status returns that note
 * first, else turns a successful status into kErrFileUnreadable when reads failed since this
 * object was made.
 */
#include "tolv32dll/errors/file_faults.h"

#include "platform/os/file_faults.h"

namespace tolv {
namespace {

thread_local ErrorNumber noted = kOk;
thread_local int depth = 0;

}  // namespace

void NoteUnreadableFile(ErrorNumber error) {
  if (noted == kOk) noted = error;
}

CallFileFaults::CallFileFaults() : failed_reads_before_(os::FailedReadsOnThisThread()) {
  // Only the outermost call clears the note, so nested calls share it.
  if (depth++ == 0) noted = kOk;
}

CallFileFaults::~CallFileFaults() {
  if (--depth == 0) noted = kOk;
}

ErrorNumber CallFileFaults::Status(ErrorNumber status) const {
  if (noted != kOk) return noted;
  if (status == kOk && os::FailedReadsOnThisThread() != failed_reads_before_) {
    return kErrFileUnreadable;
  }
  return status;
}

}  // namespace tolv

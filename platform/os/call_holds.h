// How long an engine holds the files a call read: one rule for every holder of them (the
// thread's notes, the tariff set's files kept by name and its open files, the TD files, the
// effective-date table). A call is the thread's outermost SnapshotScope, numbered by
// SnapshotSerial(). Once a call ended, a holder keeps
//  - a file the cache keeps that the call read: until the end of the thread's next call
//    that does not read it, so that a steady run of ratings of one tariff asks the cache for
//    nothing (a tariff's open files count as read by every call while they stay open);
//  - nothing else. A file the cache does not keep (still settling, replaced or let go of
//    while held, or a descriptor the cache could not serve) goes at the end of the call
//    that read it, so that between calls an engine holds only entries the cache keeps,
//    each of them once in the process.
//
// Thread safety: a hold belongs to one thread.
#ifndef FRELANE_PLATFORM_OS_CALL_HOLDS_H_
#define FRELANE_PLATFORM_OS_CALL_HOLDS_H_

#include <cstdint>
#include <utility>

#include "platform/os/file_cache.h"

namespace os {

// True when a holder may keep file past the call that read it: the cache keeps it.
inline bool KeptPastItsCall(const FileImagePtr& file) { return file.Kept(); }

// A hold on a file under the rule above, with the call that was last served it.
class CallHold {
 public:
  const FileImagePtr& file() const { return file_; }
  explicit operator bool() const { return static_cast<bool>(file_); }
  // Holds file, served in the call numbered call.
  void Serve(FileImagePtr file, std::uint64_t call) {
    file_ = std::move(file);
    served_in_ = call;
  }
  // The file held, served again in the call numbered call.
  void ServedIn(std::uint64_t call) { served_in_ = call; }
  void Reset() { file_.reset(); }
  // Once the call numbered ended is over: true while the hold stands past it; otherwise
  // the file is let go.
  bool StandsPast(std::uint64_t ended) {
    if (ended != 0 && served_in_ == ended && KeptPastItsCall(file_)) return true;
    file_.reset();
    return false;
  }

 private:
  FileImagePtr file_;
  std::uint64_t served_in_ = 0;
};

}  // namespace os

#endif  // FRELANE_PLATFORM_OS_CALL_HOLDS_H_

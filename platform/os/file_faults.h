// A seam for tests: the open, or the reads, of chosen data files fail with a chosen error,
// as for a file that is there but cannot be used (no permission, the process out of
// descriptors, a failing disk). Every open of a data file (OpenRegularFile and its kin), the
// listing of a directory for a name's lookup (an open of the directory's path) and every
// read of a data file (the images, ReadOnlyFile, the whole-file and head reads) ask here.
// Nothing is set unless a test sets it; then one atomic load is all a call costs.
//
// Thread safety: every function may be called from any thread.
#ifndef FRELANE_PLATFORM_OS_FILE_FAULTS_H_
#define FRELANE_PLATFORM_OS_FILE_FAULTS_H_

#include <cstdint>
#include <string>

namespace os {

enum class FileStep { kOpen, kRead };

// From now on every `step` of a file whose path ends in name_end (ASCII case ignored)
// fails with error (an errno value, neither 0 nor EINTR).
void InjectFileFault(std::string name_end, FileStep step, int error);
// Every fault set so far is gone.
void ClearFileFaults();

// The error the open of path is to fail with; 0 when none.
int OpenFault(const char* path);
// The error a read of the open descriptor fd is to fail with; 0 when none.
int ReadFault(int fd);

// Every read of a data file that failed (injected or not, a file cut short since it was
// found included) is counted for the thread that made it, so that a call can tell that it
// read less than the files hold, whatever its readers made of the failure.
void NoteFailedRead();
std::uint64_t FailedReadsOnThisThread();

// Clears the faults when it goes, however the test ends.
class FileFaultsForTesting {
 public:
  FileFaultsForTesting() = default;
  ~FileFaultsForTesting() { ClearFileFaults(); }
  FileFaultsForTesting(const FileFaultsForTesting&) = delete;
  FileFaultsForTesting& operator=(const FileFaultsForTesting&) = delete;
  void Fail(std::string name_end, FileStep step, int error) {
    InjectFileFault(std::move(name_end), step, error);
  }
  void Clear() { ClearFileFaults(); }
};

}  // namespace os

#endif  // FRELANE_PLATFORM_OS_FILE_FAULTS_H_

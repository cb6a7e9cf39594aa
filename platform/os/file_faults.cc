/*
 * Keeps the faults tests inject, each a path ending, a step and an errno, in one locked list;
 * OpenFault and ReadFault give the error of the first fault that matches, or 0. Per-step counts
 * let both return at once, without the lock, while no fault of that step is set. ReadFault matches
 * a descriptor by the path /proc/self/fd reports for it. Failed reads are counted per thread.
 */
#include "platform/os/file_faults.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/os/ascii_text.h"

namespace os {
namespace {

struct Fault {
  std::string name_end;
  FileStep step;
  int error;
};

std::mutex faults_mutex;
std::vector<Fault> faults;  // under faults_mutex
std::atomic<int> open_faults{0};
std::atomic<int> read_faults{0};
thread_local std::uint64_t failed_reads = 0;

bool EndsWithNoCase(std::string_view path, std::string_view end) {
  return end.size() <= path.size() && EqualAsciiNoCase(path.substr(path.size() - end.size()), end);
}

// The first fault added wins: with "a.dat" set to fail opens with EIO, then "A.DAT" with EACCES,
// an open of "/d/a.dat" gets EIO.
int FaultOf(std::string_view path, FileStep step) {
  std::lock_guard<std::mutex> lock(faults_mutex);
  for (const Fault& fault : faults) {
    if (fault.step == step && EndsWithNoCase(path, fault.name_end)) return fault.error;
  }
  return 0;
}

}  // namespace

void InjectFileFault(std::string name_end, FileStep step, int error) {
  std::lock_guard<std::mutex> lock(faults_mutex);
  faults.push_back({std::move(name_end), step, error});
  (step == FileStep::kOpen ? open_faults : read_faults).fetch_add(1);
}

void ClearFileFaults() {
  std::lock_guard<std::mutex> lock(faults_mutex);
  faults.clear();
  open_faults = 0;
  read_faults = 0;
}

int OpenFault(const char* path) {
  if (open_faults.load(std::memory_order_relaxed) == 0) return 0;
  return FaultOf(path, FileStep::kOpen);
}

int ReadFault(int fd) {
  if (read_faults.load(std::memory_order_relaxed) == 0 || fd < 0) return 0;
  // The descriptor's path as the kernel names it.
  char link[32];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t n = ::readlink(link, target, sizeof target);
  // A descriptor whose link cannot be read is given no fault.
  if (n <= 0) return 0;
  return FaultOf(std::string_view(target, static_cast<std::size_t>(n)), FileStep::kRead);
}

void NoteFailedRead() { ++failed_reads; }

std::uint64_t FailedReadsOnThisThread() { return failed_reads; }

}  // namespace os

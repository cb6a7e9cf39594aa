#include "testkit/process_mutex_name.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <set>

#include "platform/os/named_mutex.h"

namespace testkit {

namespace {

std::mutex& Guard() {
  static std::mutex* guard = new std::mutex;
  return *guard;
}

// Never destroyed: read by the exit handler, after static objects may have gone.
std::set<std::string>& LockFiles() {
  static std::set<std::string>* files = new std::set<std::string>;
  return *files;
}

pid_t registered_by = 0;

// Not in a forked child (a death test's), whose parent still uses the files.
void RemoveLockFiles() {
  if (::getpid() != registered_by) return;
  std::lock_guard<std::mutex> lock(Guard());
  for (const std::string& path : LockFiles()) ::unlink(path.c_str());
}

}  // namespace

std::string ProcessMutexName(const std::string& what) {
  const std::string name = what + std::to_string(::getpid());
  std::lock_guard<std::mutex> lock(Guard());
  if (LockFiles().empty()) {
    registered_by = ::getpid();
    std::atexit(RemoveLockFiles);
  }
  LockFiles().insert(os::TempDirectory() + "/" + name + ".lock");
  return name;
}

}  // namespace testkit

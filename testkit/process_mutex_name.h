// Names of named mutexes for one test process. A mutex leaves its lock file in the
// temporary directory on purpose (the next owner meets it there); a test's would pile up
// run after run, so they are removed when the process exits.
#ifndef TESTKIT_PROCESS_MUTEX_NAME_H_
#define TESTKIT_PROCESS_MUTEX_NAME_H_

#include <string>

namespace testkit {

// `what` followed by the process id, so parallel test runs do not meet; its lock file goes
// when the process exits normally.
std::string ProcessMutexName(const std::string& what);

}  // namespace testkit

#endif  // TESTKIT_PROCESS_MUTEX_NAME_H_

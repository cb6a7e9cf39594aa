/*
 * Tests the per-call fault record: a CallFileFaults reports the first unreadable file noted since
 * it began in place of any step's status, and turns only kOk into kErrFileUnreadable after a
 * failed read; MissingFileError accepts only ENOENT and ENOTDIR.
 */
#include "tolv32dll/errors/file_faults.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/os/file_faults.h"

namespace tolv {
namespace {

TEST(CallFileFaultsTest, TheFirstFileNotedEndsTheCallWhateverItsStepsCameTo) {
  {
    CallFileFaults call;
    EXPECT_TRUE(call.Clean());
    EXPECT_EQ(call.Status(216), 216);
    NoteUnreadableFile(kErrExpopn);
    NoteUnreadableFile(kErrZrmopn);
    // The first note, kErrExpopn, wins over the later kErrZrmopn, over kOk and over a step's own
    // error.
    EXPECT_EQ(call.Status(kOk), kErrExpopn);
    EXPECT_EQ(call.Status(kErrBaddst), kErrExpopn);
    {
      // A call made inside another shares its notes and leaves them.
      CallFileFaults inner;
      EXPECT_EQ(inner.Status(kOk), kErrExpopn);
    }
    EXPECT_EQ(call.Status(kOk), kErrExpopn);
  }
  CallFileFaults next;
  EXPECT_TRUE(next.Clean()) << "nothing of an earlier call stays";
}

TEST(CallFileFaultsTest, AFailedReadTurnsOnlyAnAnswerIntoAStatus) {
  CallFileFaults call;
  os::NoteFailedRead();
  EXPECT_EQ(call.Status(kOk), kErrFileUnreadable);
  // A reader that saw the failure keeps its own number.
  EXPECT_EQ(call.Status(kErrRtered), kErrRtered);
  CallFileFaults later_in_the_same_call;
  // The failed read came before this record began, so kOk passes through.
  EXPECT_EQ(later_in_the_same_call.Status(kOk), kOk) << "counted from where it began";
}

TEST(CallFileFaultsTest, OnlyNothingThereIsAMissingFile) {
  EXPECT_TRUE(MissingFileError(ENOENT));
  EXPECT_TRUE(MissingFileError(ENOTDIR));
  // Access, descriptor, I/O, link-loop and argument errors must not count as missing.
  for (int error : {EACCES, EMFILE, ENFILE, EIO, ELOOP, EINVAL}) {
    EXPECT_FALSE(MissingFileError(error)) << error;
  }
}

}  // namespace
}  // namespace tolv

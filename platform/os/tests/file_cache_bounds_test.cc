// The cache's bounds: beyond them the files least recently given back go, and nothing else; a
// file somebody holds stays, and is the one everybody is served; between ratings a thread
// holds its last rating's files only; the last claim on a directory leaves no watch behind.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/os/file_cache.h"
#include "platform/os/file_lookup.h"
#include "platform/os/kept_files.h"
#include "platform/os/tests/file_cache_fixture.h"

namespace os {
namespace {

// More files than the cache keeps descriptors of.
constexpr int kFiles = 40;

// Every file written here is above the image limit the fixture sets, so each is kept as an
// open descriptor and the descriptor bound (32) is the one that binds.
class FileCacheBoundsTest : public WatchedOrNotTest {
 protected:
  void SetUp() override {
    WatchedOrNotTest::SetUp();
    SetMaxFileImageSizeForTesting(16);
    data_ = dir_.File("data/");
    for (int i = 0; i < kFiles; ++i)
      dir_.Write("data/" + Name(i), "the rates of tariff " + Name(i));
    claim_ = DirectoryClaim(data_);
  }
  void TearDown() override {
    claim_ = DirectoryClaim();
    SetMaxFileImageSizeForTesting(kMaxFileImageSize);
    WatchedOrNotTest::TearDown();
  }

  static std::string Name(int i) { return "TARIFF" + std::to_string(100 + i) + ".R01"; }

  // A rating that reads file i; its file, as a weak hold that does not keep it.
  KeptFileRef Rate(int i) {
    WaitForWatcherForTesting();
    SnapshotScope rating;
    std::optional<std::string> path = FindFileNoCase(data_, Name(i));
    FileImagePtr file = path ? ReadKeptFile(*path) : nullptr;
    return file ? file.Ref() : KeptFileRef();
  }

  static int OpenDescriptors() {
    int count = 0;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
      while (::readdir(fds) != nullptr) ++count;
      ::closedir(fds);
    }
    return count;
  }

  std::string data_;
  DirectoryClaim claim_;
};

TEST_P(FileCacheBoundsTest, BeyondTheBoundOnlyTheLeastRecentlyGivenBackGo) {
  const int before = OpenDescriptors();
  std::vector<KeptFileRef> served;
  for (int i = 0; i < kFiles; ++i) {
    // File 0 is asked for again and again, so it is never the least recently given back.
    Rate(0);
    served.push_back(Rate(i));
    ASSERT_LE(OpenDescriptors(), before + 32 + 2) << "after file " << i;
  }
  EXPECT_TRUE(served[0].Alive());
  // The oldest of the others went once the bound was reached; the latest stayed.
  EXPECT_FALSE(served[1].Alive());
  EXPECT_FALSE(served[kFiles - 32].Alive());
  EXPECT_TRUE(served[kFiles - 30].Alive());
  EXPECT_TRUE(served[kFiles - 1].Alive());

  // A file kept is served again as it is: the same descriptor, not a new one.
  const auto recent = Rate(kFiles - 1);
  EXPECT_EQ(served[kFiles - 1].Lock(), recent.Lock());
}

TEST_P(FileCacheBoundsTest, AFileHeldIsNeverLetGoOfAndCountsAgainstTheBound) {
  FileImagePtr held;
  {
    WaitForWatcherForTesting();
    SnapshotScope rating;
    held = ReadKeptFile(data_ + Name(0));
  }
  ASSERT_NE(nullptr, held);
  for (int i = 1; i < kFiles; ++i) Rate(i);
  EXPECT_EQ(32u, CachedFilesUsage().descriptors) << "the held file is charged too";
  EXPECT_EQ(held.get(), Rate(0).Lock().get()) << "one descriptor of the file in the process";
  held.reset();
  // Given back, it waits as the newest: the next files make room from the oldest.
  Rate(1);
  EXPECT_TRUE(Rate(0).Alive());
}

TEST_P(FileCacheBoundsTest, BetweenRatingsAThreadHoldsOnlyItsLastRatingsFiles) {
  // Served twice: the second time on a mark where watched, noted by this thread.
  Rate(0);
  const auto first = Rate(0);
  ASSERT_TRUE(first.Alive());
  for (int i = 1; i < kFiles; ++i) {
    Rate(i);
    if (!first.Alive()) break;
  }
  EXPECT_FALSE(first.Alive()) << "once the cache let go of it, nobody holds it";

  // A rating that reads more files than the bound holds them all to its end, beyond the
  // bound; its thread's notes hold those it served until the next rating, then only the
  // bound stays.
  {
    WaitForWatcherForTesting();
    SnapshotScope rating;
    for (int i = 1; i < kFiles; ++i) ReadKeptFile(data_ + Name(i));
    EXPECT_GE(CachedFilesUsage().in_use, static_cast<std::size_t>(kFiles - 1));
  }
  Rate(0);
  EXPECT_LE(CachedFilesUsage().descriptors, 32u);
  EXPECT_LE(CachedFilesUsage().in_use, 1u) << "the notes of the last rating only";
}

TEST_P(FileCacheBoundsTest, AnEngineEndingLetsGoOfItsNotesAndTheLastClaimOfEveryWatch) {
  Rate(0);
  const auto noted = Rate(0);
  LetGoOfEverythingKept();
  claim_ = DirectoryClaim();
  EXPECT_FALSE(noted.Alive());
  WaitForWatcherForTesting();
  EXPECT_EQ(0u, WatchCountForTesting()) << "the directories on the path are let go too";
}

// Files above 1 MB, asked for by records, while the images kept fill up.
class FileCacheRoomTest : public WatchedOrNotTest {
 protected:
  static constexpr std::size_t kSize = 7u << 20;
  static constexpr std::size_t kImageBound = 64u << 20;

  void SetUp() override {
    WatchedOrNotTest::SetUp();
    data_ = dir_.File("data/");
    for (int i = 0; i < 10; ++i) {
      dir_.Write("data/" + Name(i), "head of " + Name(i));
      ASSERT_EQ(0, ::truncate(Path(i).c_str(), static_cast<off_t>(kSize)));
    }
    claim_ = DirectoryClaim(data_);
  }
  void TearDown() override {
    claim_ = DirectoryClaim();
    WatchedOrNotTest::TearDown();
  }
  static std::string Name(int i) { return "TARIFF" + std::to_string(100 + i) + ".R01"; }
  std::string Path(int i) const { return data_ + Name(i); }

  std::string data_;
  DirectoryClaim claim_;
};

TEST_P(FileCacheRoomTest, AFileWhoseBytesDoNotFitIsHeldOpenAndStillReadWholeWhereWanted) {
  std::vector<FileImagePtr> held;
  bool held_open = false;
  for (int i = 0; i < 10; ++i) {
    const std::size_t kept = CachedFilesUsage().image_bytes;
    FileImagePtr file = ReadKeptFile(Path(i));
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(kept + kSize <= kImageBound, file->imaged()) << "file " << i;
    EXPECT_EQ(static_cast<std::int64_t>(kSize), file->stamp().size);
    held_open = held_open || !file->imaged();
    held.push_back(std::move(file));
  }
  EXPECT_TRUE(held_open) << "ten files of 7 MB do not all fit in 64 MB";
  EXPECT_LE(CachedFilesUsage().image_bytes, kImageBound);

  // A reader that wants the bytes gets them all the same.
  const FileImagePtr bytes = ReadFileImage(Path(9));
  ASSERT_NE(nullptr, bytes);
  EXPECT_EQ(kSize, bytes->size());
  EXPECT_EQ("head of " + Name(9), std::string(bytes->bytes().begin(),
                                                bytes->bytes().begin() + 8 + Name(9).size()));

  // Its descriptor, still held, is no longer kept: counted outside until given back, and
  // from then on the file is held once, as its bytes.
  const bool nine_held_open = !held[9]->imaged();
  EXPECT_EQ(nine_held_open ? 1u : 0u, CachedFilesUsage().outside_descriptors);
  held.clear();
  EXPECT_EQ(bytes, ReadKeptFile(Path(9))) << "asked for by records, the bytes kept serve";
  EXPECT_EQ(0u, CachedFilesUsage().outside_descriptors);
  EXPECT_EQ(0u, CachedFilesUsage().outside_files);
}

INSTANTIATE_TEST_SUITE_P(Both, FileCacheRoomTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Watched" : "Checked"; });

INSTANTIATE_TEST_SUITE_P(Both, FileCacheBoundsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Watched" : "Checked"; });

}  // namespace
}  // namespace os

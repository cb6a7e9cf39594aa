// A rating service as a host: many threads with their own engines over many tariffs, some
// with rate files too large to hold in memory. What the process holds of its data files
// (descriptors, images, watches) stays within the file cache's bounds plus the files of
// each thread's last rating, and goes with the engines that held it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <barrier>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "testkit/driver/many_tariffs.h"
#include "testkit/temp_dir.h"
#include "tolv32dll/exports/tests/host_test_support.h"
#include "tolv32dll/include/tolv32.h"

namespace {

using namespace host_test;

bool Deleted(const std::string& target, const std::string& dir) {
  return Under(target, dir) && target.ends_with(" (deleted)");
}

// Watches of every inotify instance of the process.
int InotifyWatches() {
  int watches = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    if (std::filesystem::read_symlink(entry.path(), error) != "anon_inode:inotify") continue;
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    for (std::string line; std::getline(info, line);) watches += line.starts_with("inotify wd:");
  }
  return watches;
}

// The answer of the copied tariff on the data set, from a fresh engine.
std::string OriginalAnswer(const std::string& dir) {
  return FreshAnswer(kShipmentRating, dir, testkit::kCopiedTariff);
}

TEST(HostBoundsTest, CopiesOfATariffRateAsTheOriginal) {
  testkit::TempDir dir;
  const std::vector<std::string> names =
      testkit::WriteManyTariffs(dir, FRELANE_SAMPLE_DIR,
                                {testkit::RateFilesOf(1, 0),
                                 testkit::RateFilesOf(1, kLargeFile),
                                 {1, {{"R01", kLargeFile}, {"E01", kLargeFile}}}});
  const std::string expected = OriginalAnswer(dir.path());
  ASSERT_EQ("    ", StatusOf(expected));
  std::thread([&] {
    ASSERT_EQ(0, Tolv_InitializeTolv(dir.path().c_str()));
    for (const std::string& name : names) {
      const std::string record = Rate(name);
      EXPECT_NE(std::string::npos, record.find(name)) << "the answer names the copy";
      EXPECT_EQ(expected, testkit::AsIfRatedByTheOriginal(record, name)) << name;
    }
    Tolv_EndTolv();
  }).join();
}

// A service under a descriptor limit of 128 rating 60 tariffs with 17 MB rate files, first
// on one thread, then on four: every rating answers as the original, and the descriptors
// stay within the cache's bound plus the last rating's files of each thread.
TEST(HostBoundsTest, DescriptorsStayWithinTheBoundUnderALowLimit) {
  constexpr int kTariffs = 60;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 3;  // the large files of one rating, with room to spare
  testkit::TempDir dir;
  const std::vector<std::string> names = testkit::WriteManyTariffs(
      dir, FRELANE_SAMPLE_DIR, {testkit::RateFilesOf(kTariffs, kLargeFile)});
  Settle();
  const std::string expected = OriginalAnswer(dir.path());
  ASSERT_EQ("    ", StatusOf(expected));
  const int before = OpenDescriptors();
  DescriptorLimit limit(LowLimit(128));
  ASSERT_TRUE(limit.ok());

  Tally one;
  RoundRobinOnEngines(dir.path(), 1, names, expected, one);
  EXPECT_EQ(0, one.wrong.load()) << "the first wrong status: " << one.first_wrong_status;
  RecordProperty("descriptors_one_engine", one.peak_descriptors.load() - before);
  EXPECT_LE(one.peak_descriptors.load(),
            before + kLibraryDescriptors + kCachedDescriptors + kPerThread)
      << "descriptors with one engine (" << before << " before it)";

  Tally four;
  RoundRobinOnEngines(dir.path(), kThreads, names, expected, four);
  EXPECT_EQ(0, four.wrong.load()) << "the first wrong status: " << four.first_wrong_status;
  RecordProperty("descriptors_four_engines", four.peak_descriptors.load() - before);
  EXPECT_LE(four.peak_descriptors.load(),
            before + kLibraryDescriptors + kCachedDescriptors + kThreads * kPerThread)
      << "descriptors with " << kThreads << " engines (" << before << " before them)";
  EXPECT_EQ(0, DescriptorsWhere(Under, dir.path())) << "descriptors into the data folder after "
                                                       "the last engine ended";
}

// Threads with engines rating tariffs of 8 MB rate files, more than the cache holds in all:
// the heap holds the cache's images and each thread's last tariff, not a copy per thread;
// once the engines ended (the threads still alive), none of it.
TEST(HostBoundsTest, HeapHoldsTheCacheAndEachThreadsLastTariff) {
  // The sanitizer's reads are slow: fewer threads and tariffs, still above the bound.
  constexpr int kThreads = kSanitized ? 3 : 4;
  constexpr int kTariffs = kSanitized ? 12 : 20;
  constexpr std::size_t kRateFile = 8 * kMB;
  constexpr std::size_t kSlack = 8 * kMB;  // the tariffs' small files, tables, engines
  constexpr std::size_t kLeftOver = 4 * kMB;
  testkit::TempDir dir;
  const std::vector<std::string> names = testkit::WriteManyTariffs(
      dir, FRELANE_SAMPLE_DIR, {testkit::RateFilesOf(kTariffs, kRateFile)});
  Settle();
  const std::size_t before = HeapInUse();

  std::barrier step(kThreads + 1);
  Tally tally;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const bool opened = Tolv_InitializeTolv(dir.path().c_str()) == 0;
      if (opened) {
        const std::string expected = Rate(testkit::kCopiedTariff);
        RoundRobin(names, static_cast<std::size_t>(t) * 5, 2, expected, false, tally);
      } else {
        ++tally.wrong;
      }
      step.arrive_and_wait();  // rated
      step.arrive_and_wait();  // measured
      if (opened) Tolv_EndTolv();
      step.arrive_and_wait();  // ended
      step.arrive_and_wait();  // measured
    });
  }
  step.arrive_and_wait();
  const std::size_t rated = HeapInUse();
  step.arrive_and_wait();
  step.arrive_and_wait();
  const std::size_t ended = HeapInUse();
  step.arrive_and_wait();
  for (std::thread& t : threads) t.join();

  EXPECT_EQ(0, tally.wrong.load());
  const std::size_t bound = kCachedImageBytes + kThreads * (kRateFile + kMB) + kSlack;
  RecordProperty("heap_mb_rated", static_cast<int>(Megabytes(rated - before)));
  RecordProperty("heap_mb_ended", static_cast<int>(Megabytes(ended > before ? ended - before : 0)));
  EXPECT_LE(rated, before + bound)
      << Megabytes(rated - before) << " MB in use after " << kThreads << " threads rated "
      << kTariffs << " tariffs of " << Megabytes(kRateFile) << " MB (bound " << Megabytes(bound)
      << " MB)";
  EXPECT_LE(ended, before + kLeftOver) << Megabytes(ended > before ? ended - before : 0)
                                       << " MB in use after every engine ended, the threads alive";
}

// Two threads with engines on one folder; one ends its engine while the other rates on: what
// the first held goes, and a file deleted meanwhile is no longer held open.
TEST(HostBoundsTest, AnEngineEndedBesideAnotherLetsGoOfItsFiles) {
  constexpr int kImaged = 16;  // 8 MB each, twice the cache's image bound
  constexpr std::size_t kRateFile = 8 * kMB;
  constexpr std::size_t kSlack = 8 * kMB;
  testkit::TempDir dir;
  const std::vector<std::string> names = testkit::WriteManyTariffs(
      dir, FRELANE_SAMPLE_DIR,
      {testkit::RateFilesOf(2, kLargeFile), testkit::RateFilesOf(kImaged, kRateFile)});
  const std::string deleted = names[0];
  const std::string other_large = names[1];
  Settle();
  const std::size_t before = HeapInUse();

  std::barrier step(3);
  std::string a_status, b_status;
  std::thread a([&] {
    const bool opened = Tolv_InitializeTolv(dir.path().c_str()) == 0;
    std::string statuses;
    for (std::size_t i = 2; opened && i < names.size(); ++i) statuses += StatusOf(Rate(names[i]));
    if (opened) statuses += StatusOf(Rate(deleted));
    a_status = opened ? statuses : "no engine";
    step.arrive_and_wait();  // rated
    step.arrive_and_wait();  // file deleted
    if (opened) Tolv_EndTolv();
    step.arrive_and_wait();  // ended
    step.arrive_and_wait();  // b rated again
    step.arrive_and_wait();  // measured
  });
  std::thread b([&] {
    const bool opened = Tolv_InitializeTolv(dir.path().c_str()) == 0;
    if (opened) b_status = StatusOf(Rate(deleted));
    step.arrive_and_wait();  // rated
    step.arrive_and_wait();  // file deleted
    step.arrive_and_wait();  // a ended
    if (opened) b_status += StatusOf(Rate(other_large));
    step.arrive_and_wait();  // rated again
    step.arrive_and_wait();  // measured
    if (opened) Tolv_EndTolv();
  });
  step.arrive_and_wait();
  ASSERT_EQ(0, ::unlink(dir.File(deleted + ".R01").c_str()));
  step.arrive_and_wait();
  step.arrive_and_wait();
  step.arrive_and_wait();
  const int deleted_open = DescriptorsWhere(Deleted, dir.path());
  const std::size_t in_use = HeapInUse();
  step.arrive_and_wait();
  a.join();
  b.join();

  EXPECT_EQ(std::string(4 * (kImaged + 1), ' '), a_status);
  EXPECT_EQ("        ", b_status);
  EXPECT_EQ(0, deleted_open) << "descriptors of the deleted rate file";
  // What the other engine may hold: the cache's images and its last (descriptor-read) tariff.
  const std::size_t bound = kCachedImageBytes + kSlack;
  RecordProperty("heap_mb_after_one_ended",
                 static_cast<int>(Megabytes(in_use > before ? in_use - before : 0)));
  EXPECT_LE(in_use, before + bound)
      << Megabytes(in_use > before ? in_use - before : 0) << " MB in use after an engine that "
      << "rated " << kImaged << " tariffs of " << Megabytes(kRateFile) << " MB ended beside "
      << "another (bound " << Megabytes(bound) << " MB)";
}

// Tariff folders under parents of their own, each used by an engine: the watches the folders
// took go with the last engine. Through one engine moved from folder to folder, and through
// engines of their own.
class HostWatchesTest : public testing::TestWithParam<bool> {};

TEST_P(HostWatchesTest, NoWatchStandsAfterTheLastEngine) {
  constexpr int kFolders = 6;
  const bool one_engine = GetParam();
  testkit::TempDir top;
  std::vector<std::string> folders;
  for (int i = 0; i < kFolders; ++i) {
    const std::string folder = top.File("parent" + std::to_string(i) + "/data/");
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(FRELANE_SAMPLE_DIR)) {
      if (!entry.is_regular_file()) continue;
      std::filesystem::create_hard_link(entry.path(), folder + entry.path().filename().string());
    }
    folders.push_back(folder);
  }
  ASSERT_EQ(0, InotifyWatches()) << "watches before the first engine";

  // One status per folder, "init" or "set " when the engine did not take the folder.
  std::vector<std::string> statuses(kFolders, "none");
  if (one_engine) {
    std::thread([&] {
      if (Tolv_InitializeTolv(folders[0].c_str()) != 0) return;
      for (int i = 0; i < kFolders; ++i) {
        statuses[i] = i == 0 || Tolv_Set_Tolvdata(folders[i].c_str()) == 1
                          ? StatusOf(Rate(testkit::kCopiedTariff))
                          : "set ";
      }
      Tolv_EndTolv();
    }).join();
  } else {
    // Every engine alive at once, then all ended.
    std::barrier rated(kFolders);
    std::vector<std::thread> threads;
    for (int i = 0; i < kFolders; ++i) {
      threads.emplace_back([&, i] {
        const bool opened = Tolv_InitializeTolv(folders[i].c_str()) == 0;
        statuses[i] = opened ? StatusOf(Rate(testkit::kCopiedTariff)) : "init";
        rated.arrive_and_wait();
        if (opened) Tolv_EndTolv();
      });
    }
    for (std::thread& t : threads) t.join();
  }
  EXPECT_EQ(std::vector<std::string>(kFolders, "    "), statuses);
  EXPECT_EQ(0, InotifyWatches()) << "watches after the last engine ended";
  EXPECT_EQ(0, DescriptorsWhere(Under, top.path())) << "descriptors into the data folders";
}
INSTANTIATE_TEST_SUITE_P(OneEngineOrMany, HostWatchesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "OneEngineMoved" : "EngineEach";
                         });

}  // namespace

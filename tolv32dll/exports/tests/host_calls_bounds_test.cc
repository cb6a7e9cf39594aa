// A host making every kind of call that reads tariff files, not only shipment ratings: the
// package rating, package information and tables stay within the file cache's bounds as a
// rating does; a folder an engine left holds nothing once its last engine ended; threads
// missing one file at once hold one copy of it; and a host out of descriptors gets a status
// from the engine, which answers right once they are back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <barrier>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "testkit/driver/many_tariffs.h"
#include "testkit/temp_dir.h"
#include "tolv32dll/exports/tests/host_test_support.h"
#include "tolv32dll/include/tolv32.h"

namespace {

using namespace host_test;

// What an engine holds of its data besides the cache: tables, small files, notes.
constexpr std::size_t kSlack = 8 * kMB;
// What may stay of the heap once the engines that used a folder ended.
constexpr std::size_t kLeftOver = 4 * kMB;

// A call on the parcel tariff's copies whose file of the extension, the one the call reads
// for its answer, is padded.
struct PaddedCall {
  const TariffCall* call;
  const char* extension;
  // The answer's status when the call answered.
  const char* answered;
};

void PrintTo(const PaddedCall& c, std::ostream* os) {
  *os << c.call->name << " with ." << c.extension << " padded";
}

class HostCallBoundsTest : public testing::TestWithParam<PaddedCall> {
 protected:
  // Writes the copies with the call's file padded to size and leaves them to settle; a
  // fresh engine's answer on the first is the expected one.
  void WriteCopies(int count, std::size_t size) {
    const PaddedCall& c = GetParam();
    names_ = testkit::WriteManyTariffs(dir_, FRELANE_SAMPLE_DIR,
                                       {testkit::PackageFilesOf(count, c.extension, size)});
    Settle();
    expected_ = FreshAnswer(*c.call, dir_.path(), names_[0]);
    ASSERT_EQ(c.answered, expected_.substr(c.call->status_at, 4));
  }

  testkit::TempDir dir_;
  std::vector<std::string> names_;
  std::string expected_;
};

// Under a descriptor limit of 128, one engine, then four at once, make the call twice round
// 130 tariffs whose file is above the image limit: every answer is a fresh engine's, and
// the descriptors stay within the cache's bound plus the files of each engine's call in hand
// and last one.
TEST_P(HostCallBoundsTest, DescriptorsStayWithinTheBoundUnderALowLimit) {
  constexpr int kTariffs = 130;
  constexpr int kPerEngine = 3;
  ASSERT_NO_FATAL_FAILURE(WriteCopies(kTariffs, kLargeFile));
  const int before = OpenDescriptors();
  DescriptorLimit limit(LowLimit(128));
  ASSERT_TRUE(limit.ok());

  for (int engines : {1, 4}) {
    Tally tally;
    RoundRobinOnEngines(dir_.path(), engines, names_, expected_, tally, *GetParam().call);
    EXPECT_EQ(0, tally.wrong.load())
        << "of " << 2 * kTariffs * engines << " calls on " << engines
        << " engines; the first wrong status: " << tally.first_wrong_status;
    RecordProperty("descriptors_peak_" + std::to_string(engines),
                   tally.peak_descriptors.load() - before);
    EXPECT_LE(tally.peak_descriptors.load(),
              before + kLibraryDescriptors + kCachedDescriptors + engines * kPerEngine)
        << "descriptors with " << engines << " engines (" << before << " before them)";
    EXPECT_EQ(0, DescriptorsWhere(Under, dir_.path()))
        << "descriptors into the data folder after " << engines << " engines ended";
  }
}

// One engine makes the call twice round 20 tariffs whose file is 8 MB (160 MB, more than the
// cache keeps): the heap holds the cache's images and the call's own file, and none of them
// once the engine ended.
TEST_P(HostCallBoundsTest, HeapHoldsTheCacheAndTheCallsOwnFile) {
  if (kSanitized) GTEST_SKIP() << "a heap figure";
  constexpr int kTariffs = 20;
  constexpr std::size_t kFile = 8 * kMB;
  ASSERT_NO_FATAL_FAILURE(WriteCopies(kTariffs, kFile));
  const std::size_t before = HeapInUse();

  Tally tally;
  std::size_t called = 0;
  std::thread([&] {
    ASSERT_EQ(0, Tolv_InitializeTolv(dir_.path().c_str()));
    RoundRobin(names_, 0, 2, expected_, false, tally, *GetParam().call);
    called = HeapInUse();
    Tolv_EndTolv();
  }).join();
  const std::size_t ended = HeapInUse();

  EXPECT_EQ(0, tally.wrong.load()) << "the first wrong status: " << tally.first_wrong_status;
  const std::size_t bound = kCachedImageBytes + kFile + kSlack;
  RecordProperty("heap_mb_called", static_cast<int>(MegabytesAbove(called, before)));
  RecordProperty("heap_mb_ended", static_cast<int>(MegabytesAbove(ended, before)));
  EXPECT_LE(called, before + bound)
      << MegabytesAbove(called, before) << " MB in use after " << 2 * kTariffs << " calls over "
      << kTariffs << " tariffs of " << Megabytes(kFile) << " MB (bound " << Megabytes(bound)
      << " MB)";
  EXPECT_LE(ended, before + kLeftOver)
      << MegabytesAbove(ended, before) << " MB in use after the engine ended";
}

INSTANTIATE_TEST_SUITE_P(FileReadingCalls, HostCallBoundsTest,
                         testing::Values(PaddedCall{&kPackageRating, "R01", "    "},
                                         PaddedCall{&kPackageInfo, "T01", "    "},
                                         PaddedCall{&kTables, "F01", "1   "}),
                         [](const testing::TestParamInfo<PaddedCall>& info) {
                           return info.param.call->name;
                         });

// Engine B, on a folder of its own (Y), rates three tariffs of folder X through
// Tolv_Set_Tolvdata and sets its folder back; engine A, the only one on X, ends. Nothing of
// X stays, though B made no call since: no descriptor of its files above the image limit,
// no image of its 6 MB files; the same with X named by a path relative to the working
// directory.
struct SwitchAway {
  std::size_t size;
  bool relative;
};

void PrintTo(const SwitchAway& s, std::ostream* os) {
  *os << s.size / kMB << " MB files, " << (s.relative ? "relative" : "absolute") << " path";
}

class HostSwitchAwayTest : public testing::TestWithParam<SwitchAway> {};

TEST_P(HostSwitchAwayTest, NothingOfAFolderStaysOnceItsLastEngineEnded) {
  const std::size_t size = GetParam().size;
  const bool imaged = size <= kImageLimit;
  if (kSanitized && imaged) GTEST_SKIP() << "a heap figure";
  testkit::TempDir x;
  testkit::TempDir y;
  // The same names on both, so that Y's effective-date table finds X's tariffs.
  const std::vector<std::string> names =
      testkit::WriteManyTariffs(x, FRELANE_SAMPLE_DIR, {testkit::BothRateFilesOf(4, size)});
  testkit::WriteManyTariffs(y, FRELANE_SAMPLE_DIR, {testkit::RateFilesOf(4, 0)});
  Settle();
  const std::string expected = FreshAnswer(kShipmentRating, y.path(), testkit::kCopiedTariff);
  ASSERT_EQ("    ", StatusOf(expected));
  // X as the engines name it: from its parent, the working directory meanwhile.
  const std::filesystem::path x_path = std::filesystem::path(x.path()).parent_path();
  const std::filesystem::path cwd = std::filesystem::current_path();
  if (GetParam().relative) std::filesystem::current_path(x_path.parent_path());
  const std::string x_dir =
      GetParam().relative ? x_path.filename().string() + "/" : x.path();
  const std::size_t before = HeapInUse();

  std::barrier step(3);
  std::string a_answer;
  std::vector<std::string> b_answers;
  std::thread a([&] {
    const bool opened = Tolv_InitializeTolv(x_dir.c_str()) == 0;
    if (opened) a_answer = kShipmentRating.answer(names[3]);
    step.arrive_and_wait();  // a rated
    step.arrive_and_wait();  // b rated on x and came back
    if (opened) Tolv_EndTolv();
    step.arrive_and_wait();  // a ended
    step.arrive_and_wait();  // measured
  });
  std::thread b([&] {
    step.arrive_and_wait();
    const bool opened = Tolv_InitializeTolv(y.path().c_str()) == 0;
    if (opened && Tolv_Set_Tolvdata(x_dir.c_str()) == 1) {
      for (int i = 0; i < 3; ++i) b_answers.push_back(kShipmentRating.answer(names[i]));
      if (Tolv_Set_Tolvdata(y.path().c_str()) != 1) b_answers.push_back("not back on y");
    }
    step.arrive_and_wait();
    step.arrive_and_wait();
    step.arrive_and_wait();
    if (opened) Tolv_EndTolv();
  });
  step.arrive_and_wait();
  step.arrive_and_wait();
  step.arrive_and_wait();
  const std::vector<std::string> into_x = [&] {
    std::vector<std::string> targets = DescriptorTargets();
    std::erase_if(targets, [&](const std::string& t) { return !Under(t, x.path()); });
    return targets;
  }();
  const std::size_t in_use = HeapInUse();
  step.arrive_and_wait();
  a.join();
  b.join();
  std::filesystem::current_path(cwd);

  EXPECT_EQ(expected, a_answer);
  EXPECT_EQ(std::vector<std::string>(3, expected), b_answers);
  EXPECT_TRUE(into_x.empty()) << into_x.size() << " descriptors into X, the first "
                              << (into_x.empty() ? "" : into_x.front());
  RecordProperty("descriptors_into_x", static_cast<int>(into_x.size()));
  RecordProperty("heap_mb_after_x_ended", static_cast<int>(MegabytesAbove(in_use, before)));
  if (imaged) {
    EXPECT_LE(in_use, before + kLeftOver)
        << MegabytesAbove(in_use, before) << " MB in use after X's last engine ended, the "
        << "engine that left X alive";
  }
}

INSTANTIATE_TEST_SUITE_P(LargeOrImaged, HostSwitchAwayTest,
                         testing::Values(SwitchAway{kLargeFile, false}, SwitchAway{6 * kMB, false},
                                         SwitchAway{kLargeFile, true}, SwitchAway{6 * kMB, true}),
                         [](const testing::TestParamInfo<SwitchAway>& info) {
                           return std::string(info.param.size > kImageLimit ? "LargeFiles"
                                                                            : "ImagedFiles") +
                                  (info.param.relative ? "Relative" : "");
                         });

// 8 engines on 8 threads without the rating lock rate one tariff whose two rate files are
// 8 MB at the same moment, in a process whose cache has never seen them: the process holds
// one copy of each file, not one per thread. Run in a process of its own (a child the
// death-test machinery starts afresh), so that nothing before it is in the cache.
int OneCopyWhenThreadsMissAtOnce() {
  constexpr int kThreads = 8;
  constexpr std::size_t kRateFile = 8 * kMB;
  // One copy of both files and what was made of them, not 8 x 16 MB.
  constexpr std::size_t kBound = 30 * kMB;
  testkit::TempDir work;
  work.Write("kqDll.ini", "[Options]\nUseCriticalSection=0\n");
  if (::chdir(work.path().c_str()) != 0) return 2;
  testkit::TempDir dir;
  const std::vector<std::string> names =
      testkit::WriteManyTariffs(dir, FRELANE_SAMPLE_DIR, {testkit::BothRateFilesOf(1, kRateFile)});
  Settle();

  std::barrier step(kThreads + 1);
  std::vector<std::string> answers(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const bool opened = Tolv_InitializeTolv(dir.path().c_str()) == 0;
      step.arrive_and_wait();  // every engine opened
      step.arrive_and_wait();  // measured: go
      if (opened) answers[t] = kShipmentRating.answer(names[0]);
      step.arrive_and_wait();  // rated
      step.arrive_and_wait();  // measured
      if (opened) Tolv_EndTolv();
    });
  }
  step.arrive_and_wait();
  const std::size_t before = HeapInUse();
  step.arrive_and_wait();
  step.arrive_and_wait();
  const std::size_t rated = HeapInUse();
  step.arrive_and_wait();
  for (std::thread& t : threads) t.join();

  const std::string expected = FreshAnswer(kShipmentRating, dir.path(), testkit::kCopiedTariff);
  int right = 0;
  for (const std::string& answer : answers) right += !expected.empty() && answer == expected;
  // On stderr for the parent's report of a failure, on stdout to be seen when it passes.
  for (std::FILE* out : {stderr, stdout}) {
    std::fprintf(out, "%d of %d threads answered right; %.1f MB in use above before (bound %.0f)\n",
                 right, kThreads, MegabytesAbove(rated, before), Megabytes(kBound));
  }
  return right == kThreads && rated <= before + kBound ? 0 : 1;
}

TEST(HostOneCopyTest, ThreadsMissingOneFileAtOnceHoldOneCopy) {
  if (kSanitized) GTEST_SKIP() << "a heap figure";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(OneCopyWhenThreadsMissAtOnce()), testing::ExitedWithCode(0), "");
}

// The host has used up its descriptors (its own files, not the engine's): a rating that must
// open a file answers a status, not a wrong answer or a crash, and once the host gave its
// descriptors back the engine answers right again, the same tariffs too.
TEST(HostOutOfDescriptorsTest, ARatingAnswersAStatusAndTheEngineRecovers) {
  testkit::TempDir dir;
  const std::vector<std::string> names = testkit::WriteManyTariffs(
      dir, FRELANE_SAMPLE_DIR, {testkit::RateFilesOf(2, 0), testkit::PackageFilesOf(2, "R01", 0)});
  Settle();
  const std::string shipment = FreshAnswer(kShipmentRating, dir.path(), names[0]);
  const std::string package = FreshAnswer(kPackageRating, dir.path(), names[2]);
  ASSERT_EQ("    ", StatusOf(shipment));
  ASSERT_EQ("    ", package.substr(kPackageRating.status_at, 4));
  DescriptorLimit limit(LowLimit(256));
  ASSERT_TRUE(limit.ok());

  std::string out_shipment, out_package;
  std::vector<std::string> back;
  int taken_count = 0;
  std::thread([&] {
    ASSERT_EQ(0, Tolv_InitializeTolv(dir.path().c_str()));
    back.push_back(kShipmentRating.answer(names[0]));  // its files now kept
    const int source = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    std::vector<int> taken;
    for (int fd = source; fd >= 0; fd = ::fcntl(source, F_DUPFD_CLOEXEC, 0)) taken.push_back(fd);
    const int why = errno;
    taken_count = static_cast<int>(taken.size());
    // Tariffs not rated yet: their files must be opened.
    out_shipment = kShipmentRating.answer(names[1]);
    out_package = kPackageRating.answer(names[3]);
    for (int fd : taken) ::close(fd);
    EXPECT_EQ(EMFILE, why);
    for (int i : {1, 0}) back.push_back(kShipmentRating.answer(names[static_cast<std::size_t>(i)]));
    for (int i : {3, 2}) back.push_back(kPackageRating.answer(names[static_cast<std::size_t>(i)]));
    Tolv_EndTolv();
  }).join();

  RecordProperty("descriptors_taken", taken_count);
  RecordProperty("shipment_status_out", StatusOf(out_shipment));
  RecordProperty("package_status_out", out_package.substr(kPackageRating.status_at, 4));
  // Either right (what it needed was held) or a status; never a blank status on a wrong one.
  EXPECT_TRUE(out_shipment == shipment || StatusOf(out_shipment) != "    ")
      << "the shipment rating out of descriptors answered with status '" << StatusOf(out_shipment)
      << "'";
  EXPECT_TRUE(out_package == package || out_package.substr(kPackageRating.status_at, 4) != "    ")
      << "the package rating out of descriptors answered with status '"
      << out_package.substr(kPackageRating.status_at, 4) << "'";
  EXPECT_EQ((std::vector<std::string>{shipment, shipment, shipment, package, package}), back)
      << "the answers once the descriptors were back";
}

}  // namespace

// What an engine holds of its data files between calls, as the file cache counts it: built
// with the exported calls linked in, so that the test can ask the cache.
#include <gtest/gtest.h>
#include <strings.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/file_cache.h"
#include "testkit/driver/many_tariffs.h"
#include "testkit/temp_dir.h"
#include "tolv32dll/exports/tests/host_test_support.h"
#include "tolv32dll/include/tolv32.h"

namespace {

using namespace host_test;

std::size_t InUse() { return os::CachedFilesUsage().in_use; }

void LookUps() {
  char error[TOLV32_ERROR_STRING_RECORD_SIZE];
  std::memcpy(error, "0216", 4);
  char state[TOLV32_STATE_SIZE];
  for (int i = 0; i < 3; ++i) Tolv_GetErrorString(error);
  for (int i = 0; i < 3; ++i) Tolv_GetState(state, "60601 ");
  for (int i = 0; i < 3; ++i) Tolv_GetEffectiveTableSize();
}

// The files of the tariff in dir (named after it, whatever their suffix).
std::size_t FilesOf(const testkit::TempDir& dir, const std::string& tariff) {
  std::size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    n += name.size() > tariff.size() && strncasecmp(name.c_str(), tariff.c_str(), tariff.size()) == 0;
  }
  return n;
}

// Besides its selected tariff's open files, an engine keeps TDZ.BIN, TDT.BIN and EFCREC.TBL.
constexpr std::size_t kEngineFiles = 3;

// One engine makes every kind of call, round and round over shipment and parcel tariffs:
// after each call the process holds no more than the files of the tariff that call
// selected and the engine's own three; a look-up holds nothing of its own; the same
// rating after a round of other calls holds what it held before; nothing once it ended.
TEST(HostHeldTest, BetweenCallsAnEngineHoldsItsTariffsOpenFilesAndItsOwn) {
  testkit::TempDir dir;
  const std::vector<std::string> names = testkit::WriteManyTariffs(
      dir, FRELANE_SAMPLE_DIR, {testkit::RateFilesOf(2, 0), testkit::PackageFilesOf(2, "R01", 0)});
  Settle();
  struct Call {
    const TariffCall* call;
    std::string tariff;
  };
  const std::vector<Call> calls = {{&kShipmentRating, names[0]}, {&kShipmentRating, names[1]},
                                   {&kPackageRating, names[2]},  {&kPackageInfo, names[3]},
                                   {&kTables, names[2]},         {&kTables, names[0]}};
  std::vector<std::string> failures;
  std::size_t rated = 0;
  std::size_t rated_again = 0;
  std::size_t initialised = 0;
  std::size_t ended = 0;
  std::vector<std::string> first_answers;
  int wrong = 0;
  std::thread([&] {
    if (Tolv_InitializeTolv(dir.path().c_str()) != 0) return;
    initialised = InUse();
    kShipmentRating.answer(names[0]);
    kShipmentRating.answer(names[0]);
    rated = InUse();
    for (int round = 0; round < 3; ++round) {
      for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string answer = calls[i].call->answer(calls[i].tariff);
        if (round == 0) first_answers.push_back(answer);
        wrong += answer != first_answers[i];
        const std::size_t after_call = InUse();
        const std::size_t bound = FilesOf(dir, calls[i].tariff) + kEngineFiles;
        if (after_call > bound) {
          failures.push_back(std::string(calls[i].call->name) + " on " + calls[i].tariff +
                             " left " + std::to_string(after_call) + " held (bound " +
                             std::to_string(bound) + ")");
        }
        LookUps();
        if (InUse() > after_call) {
          failures.push_back("look-ups after " + std::string(calls[i].call->name) + " held " +
                             std::to_string(InUse()) + ", more than the " +
                             std::to_string(after_call) + " before them");
        }
      }
    }
    kShipmentRating.answer(names[0]);
    rated_again = InUse();
    Tolv_EndTolv();
    ended = InUse();
  }).join();

  EXPECT_LE(initialised, 1u) << "the effective-date table alone";
  EXPECT_GT(rated, kEngineFiles);
  EXPECT_LE(rated, FilesOf(dir, names[0]) + kEngineFiles);
  EXPECT_EQ(rated, rated_again) << "nothing of the other calls stays past a rating";
  EXPECT_TRUE(failures.empty()) << failures.size() << " calls held too much; the first: "
                                << (failures.empty() ? "" : failures.front());
  EXPECT_EQ(0, wrong) << "answers differing from round to round";
  EXPECT_EQ(0u, ended);
  RecordProperty("held_after_rating", static_cast<int>(rated));
}

// Sixteen engines rate one tariff just written, its 8 MB rate file still settling (the
// cache keeps none of it, and each call reads it afresh): between their calls the process
// holds no more of the data files than once they settled, and nothing the cache does not
// keep.
TEST(HostHeldTest, FilesStillSettlingAreLetGoAtTheEndOfTheCallThatReadThem) {
  constexpr int kEngines = 16;
  // Everything just written settles when the test says so.
  os::SetSettleTimeForTesting(std::chrono::hours(1));
  testkit::TempDir dir;
  const std::string tariff =
      testkit::WriteManyTariffs(dir, FRELANE_SAMPLE_DIR, {testkit::RateFilesOf(1, 8 * kMB)})[0];
  const std::string expected = FreshAnswer(kShipmentRating, dir.path(), tariff);
  ASSERT_FALSE(expected.empty());
  std::barrier step(kEngines + 1);
  std::atomic<int> wrong{0};
  std::vector<std::thread> engines;
  for (int t = 0; t < kEngines; ++t) {
    engines.emplace_back([&] {
      const bool opened = Tolv_InitializeTolv(dir.path().c_str()) == 0;
      for (int round = 0; round < 2; ++round) {
        step.arrive_and_wait();
        wrong += !opened || kShipmentRating.answer(tariff) != expected;
        step.arrive_and_wait();  // measured between calls
      }
      step.arrive_and_wait();
      if (opened) Tolv_EndTolv();
    });
  }
  auto between_calls = [&] {
    step.arrive_and_wait();
    step.arrive_and_wait();
    return std::pair(os::CachedFilesUsage(), HeapInUse());
  };
  const auto [settling, settling_heap] = between_calls();
  os::SetSettleTimeForTesting(std::chrono::milliseconds(0));
  const auto [settled, settled_heap] = between_calls();
  step.arrive_and_wait();
  for (std::thread& t : engines) t.join();
  os::SetSettleTimeForTesting(os::kDefaultSettleTime);

  EXPECT_EQ(0, wrong.load());
  EXPECT_EQ(0u, settling.outside_files) << Megabytes(settling.outside_bytes) << " MB";
  EXPECT_EQ(0u, settled.outside_files);
  EXPECT_GE(settled.image_bytes, 8 * kMB) << "once settled, the rate file is kept";
  EXPECT_LE(settling.image_bytes + settling.outside_bytes, settled.image_bytes + 4 * kMB);
  EXPECT_LE(Megabytes(settling_heap), Megabytes(settled_heap) + 4);
  RecordProperty("heap_settling_mb", static_cast<int>(Megabytes(settling_heap)));
  RecordProperty("heap_settled_mb", static_cast<int>(Megabytes(settled_heap)));
}

}  // namespace

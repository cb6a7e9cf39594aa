// A tariff file updated while engines rate, the way an updater is told to: a new file written
// and renamed over the old one. Every rating gives the answer of the old file or of the new,
// whether the engines read the file whole or hold it open. The exported calls are linked
// into the test, so that it can set the size above which files are held open.
#include <gtest/gtest.h>
#include <stdio.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/file_cache.h"
#include "testkit/driver/shipment_request.h"
#include "testkit/read_file.h"
#include "testkit/temp_dir.h"
#include "tolv32dll/include/tolv32.h"

namespace {

using Record = std::string;

std::vector<Record> Shipments() {
  std::vector<Record> out;
  for (const testkit::ShipmentRequest& q : testkit::SampleLaneRequests()) {
    const auto bytes = testkit::ShipmentRequestBytes(q);
    out.emplace_back(bytes.begin(), bytes.end());
  }
  return out;
}

// The rate file with every rate one cent higher: its rates are 3-byte little-endian counts
// of cents from byte 10 on.
std::string RaisedRates(std::string rates) {
  for (std::size_t at = 10; at + 3 <= rates.size(); at += 3) {
    rates[at] = static_cast<char>(static_cast<unsigned char>(rates[at]) + 1);
  }
  return rates;
}

std::vector<Record> RatedNow(const testkit::TempDir& dir, std::vector<Record> shipments) {
  EXPECT_EQ(0, Tolv_InitializeTolv(dir.path().c_str()));
  for (Record& r : shipments) Tolv_RateShipment(r.data());
  Tolv_EndTolv();
  return shipments;
}

// With the image limit given: the default (the rate file read whole), or below the rate
// file's size (held open).
class HostUpdatesTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    ::unsetenv("TOLVDATA");
    os::SetSettleTimeForTesting(std::chrono::milliseconds(0));
    os::SetMaxFileImageSizeForTesting(GetParam());
    dir_.CopyFilesOf(FRELANE_SAMPLE_DIR);
  }
  void TearDown() override {
    os::SetMaxFileImageSizeForTesting(os::kMaxFileImageSize);
    os::SetSettleTimeForTesting(os::kDefaultSettleTime);
  }
  void Replace(const std::string& name, const std::string& bytes) {
    dir_.Write(name + ".new", bytes);
    ASSERT_EQ(0, ::rename(dir_.File(name + ".new").c_str(), dir_.File(name).c_str()));
  }

  testkit::TempDir dir_;
};

TEST_P(HostUpdatesTest, ARateFileRenamedOverTheOldGivesOldOrNewAnswers) {
  const std::vector<Record> shipments = Shipments();
  const std::string old_rates = testkit::ReadFile(dir_.File("NORTHW01.R01"));
  ASSERT_GT(old_rates.size(), GetParam() < os::kMaxFileImageSize ? GetParam() : 0u);
  const std::string new_rates = RaisedRates(old_rates);
  const std::vector<Record> old_answers = RatedNow(dir_, shipments);
  Replace("NORTHW01.R01", new_rates);
  const std::vector<Record> new_answers = RatedNow(dir_, shipments);
  ASSERT_EQ("    ", old_answers[0].substr(3, 4));
  ASSERT_NE(old_answers[0], new_answers[0]) << "the new rates price the lane otherwise";

  constexpr int kRaters = 4;
  std::atomic<int> ready{0};
  std::atomic<bool> done{false};
  std::atomic<int> ratings{0};
  std::atomic<int> wrong{0};
  std::vector<std::thread> raters;
  for (int t = 0; t < kRaters; ++t) {
    raters.emplace_back([&, t] {
      const bool initialised = Tolv_InitializeTolv(dir_.path().c_str()) == 0;
      ++ready;
      if (!initialised) {
        ++wrong;
        return;
      }
      for (std::size_t i = t; !done.load(); ++i) {
        const std::size_t k = i % shipments.size();
        Record r = shipments[k];
        Tolv_RateShipment(r.data());
        if (r != old_answers[k] && r != new_answers[k]) ++wrong;
        ++ratings;
      }
      Tolv_EndTolv();
    });
  }
  while (ready.load() < kRaters) std::this_thread::yield();
  // Replaces for at least a second and until the raters met many replacements, however slow
  // the build; bounded all the same.
  constexpr int kEnoughRatings = 400;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; true; ++i) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= start + std::chrono::seconds(30) ||
        (now >= start + std::chrono::seconds(1) && ratings.load() >= kEnoughRatings)) {
      break;
    }
    Replace("NORTHW01.R01", i % 2 ? old_rates : new_rates);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  done = true;
  for (std::thread& t : raters) t.join();
  EXPECT_GE(ratings.load(), kEnoughRatings);
  EXPECT_EQ(0, wrong.load()) << "of " << ratings.load() << " ratings";
}

INSTANTIATE_TEST_SUITE_P(ReadWholeAndHeldOpen, HostUpdatesTest,
                         ::testing::Values(os::kMaxFileImageSize, std::size_t{1024}),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return info.param == os::kMaxFileImageSize ? std::string("ReadWhole")
                                                                      : std::string("HeldOpen");
                         });

}  // namespace

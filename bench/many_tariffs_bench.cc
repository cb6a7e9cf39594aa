// Ratings per second of a rating service over many tariffs, each request naming the next
// tariff round robin, once every tariff was rated once: 300 tariffs of the sample's size on
// one thread and on eight (each with its own engine, without the rating lock); 10, 40 and
// 300 tariffs whose two rate files are above the size the file cache holds in memory (more
// than its descriptors past 16 tariffs), on one thread and over 40 on eight; and 4 and 40
// tariffs whose two rate files are 6 MB, read whole (more than its images past 5 tariffs).
// What the cache keeps of so many files decides whether a rating reads its files again; one
// tariff of the 300 rated again and again, and the smallest count of each kind, are the
// measures to hold them against.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "bench/shipment_call.h"
#include "platform/os/file_cache.h"
#include "platform/os/kept_files.h"
#include "testkit/driver/many_tariffs.h"
#include "testkit/temp_dir.h"
#include "tolv32dll/driver/rate_driver.h"
#include "tolv32dll/engine/engine_globals.h"
#include "tolv32dll/engine/initialize.h"
#include "tolv32dll/engine/thread_slot.h"

namespace {

using Record = std::array<std::uint8_t, 2160>;

// A data set of copies of the sample's general tariff, left to settle: files younger than
// the cache's settle time are read afresh at every look.
struct ManyTariffs {
  explicit ManyTariffs(const testkit::TariffCopies& copies) {
    names = testkit::WriteManyTariffs(dir, FRELANE_SAMPLE_DIR, {copies});
    for (const std::string& name : names) requests.push_back(testkit::ManyTariffsRequest(name));
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  }
  testkit::TempDir dir;
  std::vector<std::string> names;
  std::vector<Record> requests;
};

// Made at first use and removed at exit, so that no run leaves its data set behind.
const ManyTariffs& SmallTariffs() {
  static const ManyTariffs set(testkit::RateFilesOf(300, 0));
  return set;
}

// A data set of kCount tariffs whose two rate files are padded to kSize bytes: above the
// 16 MB image limit, or read whole. The padding is a hole, so no disk is taken.
template <int kCount, std::size_t kSize>
const ManyTariffs& PaddedTariffs() {
  static const ManyTariffs set(testkit::BothRateFilesOf(kCount, kSize));
  return set;
}
constexpr std::size_t kLarge = 17u << 20;
constexpr std::size_t kImaged = 6u << 20;

using bench::Rate;

// Each thread rates the first `count` tariffs (0: all) round robin from a place of its own,
// after one untimed pass over them.
void RoundRobin(benchmark::State& state, const ManyTariffs& set, std::size_t count = 0) {
  tolv::RatingEngine engine;
  if (tolv::InitializeEngine(engine, set.dir.path().c_str()) != tolv::kOk) {
    state.SkipWithError("the data set does not open");
    return;
  }
  // The lock setting is library-wide; set after every thread's initialisation.
  tolv::EngineGlobals::Get().set_use_critical_section(0);
  const std::size_t n = count == 0 ? set.requests.size() : count;
  std::size_t next = static_cast<std::size_t>(state.thread_index()) * n /
                     static_cast<std::size_t>(state.threads());
  for (std::size_t k = 0; k < n; ++k) {
    if (!Rate(engine, set.requests[(next + k) % n])) state.SkipWithError("a tariff did not rate");
  }
  for (auto _ : state) {
    Rate(engine, set.requests[next]);
    if (++next == n) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_RoundRobinOverSmallTariffs(benchmark::State& state) { RoundRobin(state, SmallTariffs()); }
BENCHMARK(BM_RoundRobinOverSmallTariffs)->Threads(1)->Threads(8)->UseRealTime();
// Fixed counts of the same ratings, for system-call counts that compare from run to run
// (strace -c -f): the difference of two runs of a thread count is that of 3,000 ratings a
// thread.
BENCHMARK(BM_RoundRobinOverSmallTariffs)
    ->Name("BM_RoundRobinOverSmallTariffsCounted")
    ->Iterations(300)
    ->Threads(1)
    ->Threads(8);
BENCHMARK(BM_RoundRobinOverSmallTariffs)
    ->Name("BM_RoundRobinOverSmallTariffsCounted")
    ->Iterations(3300)
    ->Threads(1)
    ->Threads(8);

// One tariff of the 300 rated again and again: what the size of the effective-date table
// costs by itself, apart from the change of tariff.
void BM_OneTariffOfMany(benchmark::State& state) { RoundRobin(state, SmallTariffs(), 1); }
BENCHMARK(BM_OneTariffOfMany)->UseRealTime();

// Round robins over the first kCount tariffs of one data set: the effective-date table is
// the same in each, so they differ only in how many files the ratings go round.
template <int kCount>
void BM_RoundRobinOverLargeTariffs(benchmark::State& state) {
  RoundRobin(state, PaddedTariffs<300, kLarge>(), kCount);
}
BENCHMARK_TEMPLATE(BM_RoundRobinOverLargeTariffs, 10)->UseRealTime();
BENCHMARK_TEMPLATE(BM_RoundRobinOverLargeTariffs, 40)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_RoundRobinOverLargeTariffs, 300)->UseRealTime();
// Fixed counts, for system-call and instruction counts that compare from run to run: the
// difference of two runs of a round robin is that of 4,000 ratings.
BENCHMARK_TEMPLATE(BM_RoundRobinOverLargeTariffs, 10)->Name("LargeCounted10")->Iterations(400);
BENCHMARK_TEMPLATE(BM_RoundRobinOverLargeTariffs, 10)->Name("LargeCounted10")->Iterations(4400);
BENCHMARK_TEMPLATE(BM_RoundRobinOverLargeTariffs, 40)->Name("LargeCounted40")->Iterations(400);
BENCHMARK_TEMPLATE(BM_RoundRobinOverLargeTariffs, 40)->Name("LargeCounted40")->Iterations(4400);

template <int kCount>
void BM_RoundRobinOverImagedTariffs(benchmark::State& state) {
  RoundRobin(state, PaddedTariffs<40, kImaged>(), kCount);
}
BENCHMARK_TEMPLATE(BM_RoundRobinOverImagedTariffs, 4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_RoundRobinOverImagedTariffs, 40)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// Package ratings per second of a parcel service over many package tariffs, each request
// naming the next tariff round robin, once every tariff was rated once, through the
// exported calls as a host makes them: 300 tariffs of the sample's size and 40 whose rate
// file is above the size the file cache holds in memory, on one thread and on eight (each
// with its own engine; package rating takes no rating lock). One tariff rated again and
// again is the measure to hold them against.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "testkit/driver/many_tariffs.h"
#include "testkit/temp_dir.h"
#include "tolv32dll/include/tolv32.h"

namespace {

// A data set of copies of the sample's parcel tariff, left to settle: files younger than
// the cache's settle time are read afresh at every look.
struct ManyPackageTariffs {
  explicit ManyPackageTariffs(std::size_t rate_file_size) {
    names = testkit::WriteManyTariffs(
        dir, FRELANE_SAMPLE_DIR,
        {testkit::PackageFilesOf(count(rate_file_size), "R01", rate_file_size)});
    for (const std::string& name : names) {
      requests.push_back(testkit::ManyPackageTariffsRequest(name));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  }
  static int count(std::size_t rate_file_size) { return rate_file_size == 0 ? 300 : 40; }
  testkit::TempDir dir;
  std::vector<std::string> names;
  std::vector<std::string> requests;
};

// Made at first use and removed at exit, so that no run leaves its data set behind.
const ManyPackageTariffs& SmallTariffs() {
  static const ManyPackageTariffs set(0);
  return set;
}

const ManyPackageTariffs& LargeTariffs() {
  // Above the 16 MB image limit; the padding is a hole, so no disk is taken.
  static const ManyPackageTariffs set(17u << 20);
  return set;
}

// True when the packages rated (blank status).
bool Rate(const std::string& request) {
  std::string q = request;
  char response[TOLV32_PACKAGE_RESPONSE_SIZE];
  Tolv_RatePackage(q.data(), response);
  benchmark::DoNotOptimize(response);
  return response[2] == ' ' && response[5] == ' ';
}

// Each thread rates the first `count` tariffs (0: all) round robin from a place of its own,
// after one untimed pass over them.
void RoundRobin(benchmark::State& state, const ManyPackageTariffs& set, std::size_t count = 0) {
  if (Tolv_InitializeTolv(set.dir.path().c_str()) != 0) {
    state.SkipWithError("the data set does not open");
    return;
  }
  const std::size_t n = count == 0 ? set.requests.size() : count;
  std::size_t next = static_cast<std::size_t>(state.thread_index()) * n /
                     static_cast<std::size_t>(state.threads());
  for (std::size_t k = 0; k < n; ++k) {
    if (!Rate(set.requests[(next + k) % n])) state.SkipWithError("a tariff did not rate");
  }
  for (auto _ : state) {
    Rate(set.requests[next]);
    if (++next == n) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
  Tolv_EndTolv();
}

void BM_PackageRoundRobinOverSmallTariffs(benchmark::State& state) {
  RoundRobin(state, SmallTariffs());
}
BENCHMARK(BM_PackageRoundRobinOverSmallTariffs)->Threads(1)->Threads(8)->UseRealTime();

void BM_PackageRoundRobinOverLargeTariffs(benchmark::State& state) {
  RoundRobin(state, LargeTariffs());
}
BENCHMARK(BM_PackageRoundRobinOverLargeTariffs)->Threads(1)->Threads(8)->UseRealTime();

void BM_PackageOneTariffOfMany(benchmark::State& state) { RoundRobin(state, SmallTariffs(), 1); }
BENCHMARK(BM_PackageOneTariffOfMany)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

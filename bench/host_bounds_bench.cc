// Ratings per second of a rating service past the file cache's descriptor bound, through the
// exported calls as a host makes them, without the rating lock: 40 engines (one a thread),
// each rating two tariffs of its own in turn whose two rate files are 17 MB (held open, so
// the engines hold more descriptors than the cache keeps); first with nothing else kept,
// then beside a host engine that rated 400 tariffs of the sample's size once (some 5,600
// small files kept); and 8 such engines, within the bound, beside the same 400. All on one
// data set, so that they differ only in what the cache keeps. What the cache does at each
// give-back past a bound must not grow with the files it keeps.
//
// The cases run in the order written: the 400 tariffs are rated before the second case and
// kept to the end of the run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testkit/driver/many_tariffs.h"
#include "testkit/temp_dir.h"
#include "tolv32dll/include/tolv32.h"

namespace {

using Record = std::array<std::uint8_t, TOLV32_SHIPMENT_RECORD_SIZE>;

constexpr int kLargeTariffs = 80;  // two for each of 40 engines
constexpr int kSmallTariffs = 400;
// Above the 16 MB image limit; the padding is a hole, so no disk is taken.
constexpr std::size_t kLarge = 17u << 20;

// Settings read from the working directory (none lie beside the library): no rating lock.
void WithoutTheRatingLock() {
  static const testkit::TempDir work;
  static const bool set = [] {
    work.Write("kqDll.ini", "[Options]\nUseCriticalSection=0\n");
    return ::chdir(work.path().c_str()) == 0;
  }();
  (void)set;
}

// A data set of the large tariffs first, then the small ones, left to settle.
struct DataSet {
  DataSet() {
    WithoutTheRatingLock();
    names = testkit::WriteManyTariffs(
        dir, FRELANE_SAMPLE_DIR,
        {testkit::BothRateFilesOf(kLargeTariffs, kLarge), testkit::RateFilesOf(kSmallTariffs, 0)});
    for (const std::string& name : names) requests.push_back(testkit::ManyTariffsRequest(name));
    // Files younger than the cache's settle time are read afresh at every look.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  }
  testkit::TempDir dir;
  std::vector<std::string> names;
  std::vector<Record> requests;
};

// True when the shipment rated (blank status).
bool Rate(const Record& request) {
  Record r = request;
  Tolv_RateShipment(reinterpret_cast<char*>(r.data()));
  benchmark::DoNotOptimize(r);
  return r[3] == ' ';
}

// An engine on a thread of its own that rated every small tariff once and stays, with what
// the cache kept of them, until the end of the run.
class KeptHost {
 public:
  explicit KeptHost(const DataSet& set) {
    thread_ = std::thread([this, &set] {
      bool rated = Tolv_InitializeTolv(set.dir.path().c_str()) == 0;
      for (int i = kLargeTariffs; rated && i < kLargeTariffs + kSmallTariffs; ++i) {
        rated = Rate(set.requests[static_cast<std::size_t>(i)]);
      }
      std::unique_lock<std::mutex> lock(mu_);
      rated_ = rated;
      ready_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return done_; });
      Tolv_EndTolv();
    });
    std::unique_lock<std::mutex> lock(mu_);
    changed_.wait(lock, [this] { return ready_; });
  }
  ~KeptHost() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  bool rated() const { return rated_; }

 private:
  std::mutex mu_;
  std::condition_variable changed_;
  bool ready_ = false;
  bool rated_ = false;
  bool done_ = false;
  std::thread thread_;
};

const DataSet& TheDataSet() {
  static const DataSet set;
  return set;
}

const DataSet& BesideAHost(bool* host_rated) {
  static const KeptHost host(TheDataSet());
  *host_rated = host.rated();
  return TheDataSet();
}

// Each thread's engine rates its two tariffs in turn, after one untimed rating of each.
void TwoTariffsEach(benchmark::State& state, const DataSet& set) {
  if (Tolv_InitializeTolv(set.dir.path().c_str()) != 0) {
    state.SkipWithError("the data set does not open");
    return;
  }
  const std::size_t first = 2 * static_cast<std::size_t>(state.thread_index());
  const Record* mine[2] = {&set.requests[first], &set.requests[first + 1]};
  if (!Rate(*mine[0]) || !Rate(*mine[1])) state.SkipWithError("a tariff did not rate");
  std::size_t next = 0;
  for (auto _ : state) {
    Rate(*mine[next]);
    next ^= 1;
  }
  state.SetItemsProcessed(state.iterations());
  Tolv_EndTolv();
}

void BM_FortyEnginesAlone(benchmark::State& state) { TwoTariffsEach(state, TheDataSet()); }
BENCHMARK(BM_FortyEnginesAlone)->Threads(40)->UseRealTime();

void BM_EnginesBesideAKeptHost(benchmark::State& state) {
  bool host_rated = false;
  const DataSet& set = BesideAHost(&host_rated);
  if (!host_rated) {
    state.SkipWithError("the host's tariffs did not rate");
    return;
  }
  TwoTariffsEach(state, set);
}
BENCHMARK(BM_EnginesBesideAKeptHost)->Threads(8)->Threads(40)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// What a host's tests of the library measure of the process: its heap and descriptors, the
// file cache's bounds to hold them against, and shipment ratings of the many-tariff data
// sets (testkit/driver/many_tariffs.h) through the exported calls.
#ifndef TOLV32DLL_EXPORTS_TESTS_HOST_TEST_SUPPORT_H_
#define TOLV32DLL_EXPORTS_TESTS_HOST_TEST_SUPPORT_H_

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testkit/driver/many_tariffs.h"
#include "tolv32dll/include/tolv32.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace host_test {

constexpr std::size_t kMB = 1u << 20;
// The file cache's bounds: files above the image limit are read through a descriptor.
constexpr std::size_t kImageLimit = 16 * kMB;
constexpr std::size_t kCachedImageBytes = 64 * kMB;
constexpr int kCachedDescriptors = 32;
// The library's own descriptors while loaded: its inotify instance and its watcher's wake-up.
constexpr int kLibraryDescriptors = 2;
// Above the image limit, so read through a descriptor.
constexpr std::size_t kLargeFile = kImageLimit + kMB;

// Bytes of heap in use. The address sanitizer serves the heap itself and tells its own
// count. glibc serves large blocks by mmap, outside the arenas' count.
#if defined(__SANITIZE_ADDRESS__)
inline std::size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
constexpr bool kSanitized = true;
#else
inline std::size_t HeapInUse() {
  const struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;
}
constexpr bool kSanitized = false;
#endif

inline double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / kMB; }
// Megabytes grown from before to now; 0 when it shrank.
inline double MegabytesAbove(std::size_t now, std::size_t before) {
  return now > before ? Megabytes(now - before) : 0;
}

// What each descriptor of the process points at; empty when none can be listed (the
// process is out of descriptors).
inline std::vector<std::string> DescriptorTargets() {
  std::vector<std::string> targets;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error) targets.push_back(target);
  }
  return targets;
}

// Descriptors of the process, not counting the one that lists them; the limit when the
// process has none left to list them with.
inline int OpenDescriptors() {
  const std::vector<std::string> targets = DescriptorTargets();
  if (targets.empty()) {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    return static_cast<int>(limit.rlim_cur);
  }
  return static_cast<int>(targets.size()) - 1;
}

inline int DescriptorsWhere(bool (*matches)(const std::string&, const std::string&),
                            const std::string& text) {
  const std::vector<std::string> t = DescriptorTargets();
  return static_cast<int>(
      std::count_if(t.begin(), t.end(), [&](const std::string& s) { return matches(s, text); }));
}
inline bool Under(const std::string& target, const std::string& dir) {
  return target.starts_with(dir);
}

// The descriptor limit lowered for the scope.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(rlim_t soft) {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = std::min(soft, saved_.rlim_max);
    ok_ = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
  }
  ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
  DescriptorLimit(const DescriptorLimit&) = delete;
  DescriptorLimit& operator=(const DescriptorLimit&) = delete;
  bool ok() const { return ok_; }

 private:
  rlimit saved_{};
  bool ok_ = false;
};

// The sanitizers take descriptors of their own to check memory, and report a fault when
// none is left: there a lowered limit stays above what the engines could take, and the
// count alone tells.
inline rlim_t LowLimit(rlim_t limit) { return kSanitized ? std::max<rlim_t>(limit, 1024) : limit; }

using Record = std::array<std::uint8_t, TOLV32_SHIPMENT_RECORD_SIZE>;

// The shipment rating of the many-tariff data sets' lane under the tariff, as the engine
// wrote it.
inline std::string Rate(const std::string& tariff) {
  Record r = testkit::ManyTariffsRequest(tariff);
  Tolv_RateShipment(reinterpret_cast<char*>(r.data()));
  return std::string(r.begin(), r.end());
}

inline std::string StatusOf(const std::string& record) { return record.substr(3, 4); }

// An exported call that reads a tariff's files, made on a copy of a many-tariff data set by
// the calling thread's engine.
struct TariffCall {
  const char* name;
  // The answer as it would read under the copied tariff (equal answers are equal ratings).
  std::string (*answer)(const std::string& tariff);
  // Where the answer's four-character status stands.
  std::size_t status_at;
};

inline const TariffCall kShipmentRating{
    "ShipmentRating",
    [](const std::string& tariff) { return testkit::AsIfRatedByTheOriginal(Rate(tariff), tariff); },
    3};

inline std::string PackageRatingAnswer(const std::string& tariff) {
  std::string request = testkit::ManyPackageTariffsRequest(tariff);
  std::string response(TOLV32_PACKAGE_RESPONSE_SIZE, '#');
  Tolv_RatePackage(request.data(), response.data());
  return testkit::AsIfRatedByTheOriginal(response + request, tariff, testkit::kCopiedPackageTariff);
}

inline std::string PackageInfoAnswer(const std::string& tariff) {
  std::string request = testkit::ManyPackageTariffsInfoRequest(tariff);
  std::string response(TOLV32_PACKAGE_INFO_RESPONSE_SIZE, '#');
  Tolv_PackageInfo(request.data(), response.data());
  return testkit::AsIfRatedByTheOriginal(response, tariff, testkit::kCopiedPackageTariff);
}

// "1   " and the record when filled, else "0   " and the record.
inline std::string TablesAnswer(const std::string& tariff) {
  std::string record = testkit::ManyTariffsTablesRequest(tariff);
  const bool filled = Tolv_GetTables(record.data()) == 1;
  return testkit::AsIfRatedByTheOriginal((filled ? "1   " : "0   ") + record, tariff,
                                         testkit::kCopiedPackageTariff);
}

inline const TariffCall kPackageRating{"PackageRating", PackageRatingAnswer, 2};
inline const TariffCall kPackageInfo{"PackageInfo", PackageInfoAnswer, 2};
inline const TariffCall kTables{"Tables", TablesAnswer, 0};

// The call's answer on the tariff from an engine of a thread of its own that ends with it, in
// a process without bounds of its own; empty when the engine does not open.
inline std::string FreshAnswer(const TariffCall& call, const std::string& dir,
                               const std::string& tariff) {
  std::string answer;
  std::thread([&] {
    if (Tolv_InitializeTolv(dir.c_str()) != 0) return;
    answer = call.answer(tariff);
    Tolv_EndTolv();
  }).join();
  return answer;
}

// Tallies of a round robin over the tariffs.
struct Tally {
  std::atomic<int> wrong{0};
  std::atomic<int> peak_descriptors{0};
  std::string first_wrong_status;  // of the thread that saw it first
  std::atomic<bool> seen_wrong{false};
};

// Makes the call on the tariffs round robin on the calling thread's engine, `passes` times,
// from the one at `first`; each answer compared with the expected one, the descriptors
// counted after each call when asked.
inline void RoundRobin(const std::vector<std::string>& tariffs, std::size_t first, int passes,
                       const std::string& expected, bool count_descriptors, Tally& tally,
                       const TariffCall& call = kShipmentRating) {
  for (int p = 0; p < passes; ++p) {
    for (std::size_t k = 0; k < tariffs.size(); ++k) {
      const std::string answer = call.answer(tariffs[(first + k) % tariffs.size()]);
      if (answer != expected) {
        ++tally.wrong;
        if (!tally.seen_wrong.exchange(true)) {
          tally.first_wrong_status = answer.substr(call.status_at, 4);
        }
      }
      if (count_descriptors) {
        const int now = OpenDescriptors();
        int peak = tally.peak_descriptors.load();
        while (now > peak && !tally.peak_descriptors.compare_exchange_weak(peak, now)) {
        }
      }
    }
  }
}

// Threads with an engine each on dir, started together: each makes the call twice round the
// tariffs from a place of its own, the descriptors counted after each call, and ends its
// engine. An engine that does not open counts as a wrong answer.
inline void RoundRobinOnEngines(const std::string& dir, int engines,
                                const std::vector<std::string>& tariffs,
                                const std::string& expected, Tally& tally,
                                const TariffCall& call = kShipmentRating) {
  std::barrier start(engines);
  std::vector<std::thread> threads;
  for (int t = 0; t < engines; ++t) {
    threads.emplace_back([&, t] {
      const bool opened = Tolv_InitializeTolv(dir.c_str()) == 0;
      start.arrive_and_wait();
      if (!opened) {
        ++tally.wrong;
        return;
      }
      const std::size_t first =
          static_cast<std::size_t>(t) * tariffs.size() / static_cast<std::size_t>(engines);
      RoundRobin(tariffs, first, 2, expected, true, tally, call);
      Tolv_EndTolv();
    });
  }
  for (std::thread& t : threads) t.join();
}

// Files younger than the cache's settle time are read afresh at every look, which would
// hide what the cache keeps: a data set is left to settle once written.
inline void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(2100)); }

}  // namespace host_test

#endif  // TOLV32DLL_EXPORTS_TESTS_HOST_TEST_SUPPORT_H_

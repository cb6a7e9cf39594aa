// A shipment rated as the exported call rates it: in a snapshot scope of its own, and what
// the engine kept that the call did not serve let go of once it returns.
#ifndef FRELANE_BENCH_SHIPMENT_CALL_H_
#define FRELANE_BENCH_SHIPMENT_CALL_H_

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "platform/os/file_cache.h"
#include "platform/os/kept_files.h"
#include "tolv32dll/driver/rate_driver.h"
#include "tolv32dll/engine/thread_slot.h"

namespace bench {

// True when the shipment rated (blank status).
inline bool Rate(tolv::RatingEngine& engine, const std::array<std::uint8_t, 2160>& request) {
  std::array<std::uint8_t, 2160> r = request;
  std::uint64_t call = 0;
  {
    os::SnapshotScope scope;
    call = os::SnapshotSerial();
    tolv::RateShipmentRecord(engine, r.data());
  }
  tolv::LetGoAfterCall(engine, call);
  benchmark::DoNotOptimize(r);
  return r[3] == ' ';
}

}  // namespace bench

#endif  // FRELANE_BENCH_SHIPMENT_CALL_H_

// The image cache by itself: one hold taken and given back of an entry nobody else holds,
// with 100 or 8,000 small images kept, within the bounds and with the descriptor bound
// passed (more descriptors held than the cache keeps, as when many engines hold large files
// open). Past the bound each last give-back asks for room; what that costs must not grow
// with the count of files kept.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/image_cache.h"

namespace {

using os::FileImage;
using os::FileImagePtr;
using os::file_cache_internal::ImageCache;

// The engine's bounds: 64 MB of images, 32 descriptors, 8192 files.
constexpr os::file_cache_internal::ImageBounds kBounds{64u << 20, 32, 8192};

std::unique_ptr<const FileImage> Image(std::uint64_t inode) {
  os::FileStamp stamp;
  stamp.inode = inode;
  stamp.size = 1;
  os::ReadBytes bytes{std::unique_ptr<std::uint8_t[]>(new std::uint8_t[1]()), 1};
  return std::make_unique<const FileImage>(std::move(bytes), stamp);
}

std::unique_ptr<const FileImage> Descriptor(std::uint64_t inode) {
  os::FileStamp stamp;
  stamp.inode = inode;
  return std::make_unique<const FileImage>(::open("/dev/null", O_RDONLY | O_CLOEXEC), stamp);
}

// range(0) images kept, nobody holding them; range(1) descriptors held throughout (40
// passes the bound of 32). Each iteration takes one image and gives it back, round robin.
void BM_TakeAndGiveBack(benchmark::State& state) {
  const int kept = static_cast<int>(state.range(0));
  const int held_descriptors = static_cast<int>(state.range(1));
  ImageCache cache(kBounds);
  std::vector<std::string> paths;
  for (int i = 0; i < kept; ++i) {
    paths.push_back("/data/file" + std::to_string(i));
    cache.Insert(paths.back(), Image(static_cast<std::uint64_t>(i)));
  }
  std::vector<FileImagePtr> held;
  for (int i = 0; i < held_descriptors; ++i) {
    held.push_back(cache.Insert("/data/large" + std::to_string(i),
                                Descriptor(static_cast<std::uint64_t>(100000 + i))));
  }
  std::size_t next = 0;
  for (auto _ : state) {
    FileImagePtr image = cache.Find(paths[next]);
    benchmark::DoNotOptimize(image.get());
    image.reset();
    if (++next == paths.size()) next = 0;
  }
  if (cache.Usage().files != static_cast<std::size_t>(kept + held_descriptors)) {
    state.SkipWithError("an entry went");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TakeAndGiveBack)
    ->ArgNames({"kept", "held_descriptors"})
    ->Args({100, 0})
    ->Args({8000, 0})
    ->Args({100, 40})
    ->Args({8000, 40});

}  // namespace

BENCHMARK_MAIN();

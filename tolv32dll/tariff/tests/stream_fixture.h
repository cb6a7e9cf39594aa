// A stream over bytes in memory, for feeding readers that take a stream.
#ifndef TOLV32DLL_TARIFF_TESTS_STREAM_FIXTURE_H_
#define TOLV32DLL_TARIFF_TESTS_STREAM_FIXTURE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/read_only_file.h"

namespace tolv {

class MemoryStream {
 public:
  explicit MemoryStream(std::string_view bytes)
      : bytes_(bytes),
        stream_(os::ReadOnlyStream::OverBytesForTesting(
            os::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()))) {}
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  os::ReadOnlyStream* get() { return stream_.get(); }

 private:
  std::string bytes_;
  os::ReadOnlyStream stream_;
};

}  // namespace tolv

#endif  // TOLV32DLL_TARIFF_TESTS_STREAM_FIXTURE_H_

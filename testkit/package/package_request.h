// Writer of the PackageRequest a caller hands to the package rating: 5 packages of 120 lb
// from 15213 to 43215, tier 1, codes left blank, dated 01/05/2024, naming PKGT0001 (the
// small package tariff of package_tariff.h); every field can be put over.
#ifndef TESTKIT_PACKAGE_PACKAGE_REQUEST_H_
#define TESTKIT_PACKAGE_PACKAGE_REQUEST_H_

#include <cstddef>
#include <cstdio>
#include <string>

namespace testkit {

struct PackageRequest {
  static constexpr std::size_t kSize = 1040;
  std::string bytes = std::string(kSize, ' ');
  PackageRequest() {
    Put(2, "PKGT0001");
    Put(10, "01/05/2024");
    Put(20, "15213");
    Put(26, "43215");
    Put(49, "1");
    Packages(5, "120");
  }
  void Put(std::size_t at, const std::string& text) { bytes.replace(at, text.size(), text); }
  // n packages of the weight, each in its 10-character field (the 99th cut short by the
  // end of the request).
  void Packages(int n, const std::string& weight) {
    char count[3];
    std::snprintf(count, sizeof count, "%02d", n);
    Put(50, count);
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
      const std::size_t at = 52 + 10 * k;
      Put(at, std::string(weight + "          ").substr(0, at + 10 <= bytes.size() ? 10 : 8));
    }
  }
  std::string At(std::size_t at, std::size_t n) const { return bytes.substr(at, n); }
};

}  // namespace testkit

#endif  // TESTKIT_PACKAGE_PACKAGE_REQUEST_H_

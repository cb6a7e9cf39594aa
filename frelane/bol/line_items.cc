/*
 * Text rules for line items: matching a typed packaging code against the list entries, building
 * the item list's line from a stored slot, showing a cube, and turning box text into whole numbers
 * and weights within their limits.
 */
#include "frelane/bol/line_items.h"

#include <cmath>

#include "frelane/bol/bol_records.h"
#include "frelane/core/field_helpers.h"
#include "platform/os/ascii_text.h"
#include "platform/runtime/format.h"

namespace frelane::bol {

bool IsPackagingEntryOf(std::string_view text, std::string_view entry) {
  const std::string typed = modMain::Trim(text);
  const std::string_view code = entry.substr(0, 2);
  // Blank text matches nothing, so an empty box is never taken for an entry.
  return !typed.empty() &&
         (os::EqualAsciiNoCase(typed, code) || os::EqualAsciiNoCase(typed, entry));
}

namespace {

std::string RightAligned(std::int32_t n, std::size_t width) {
  std::string text = std::to_string(n);
  // Padding is added on the left only; a number wider than width is kept whole, e.g. 12345 in
  // width 4 stays "12345".
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string DetailLine(os::ConstRecordView v) {
  std::string line = RightAligned(v.I32(item::kHandlingUnits), 4);
  line += "  ";
  line += v.Raw(item::kHandlingUnitType);
  line += "    ";
  line += RightAligned(v.I32(item::kPackages), 4);
  line += "  ";
  line += v.Raw(item::kPackageType);
  line += "  ";
  const os::Field& shown =
      modMain::Trim(v.Text(item::kProductName)).empty() ? item::kDescription : item::kProductName;
  line += v.Raw(shown);
  // Stored bytes are Windows-1252 with NULs read as blanks.
  for (char& c : line) {
    if (c == '\0') c = ' ';
  }
  return os::Cp1252ToUtf8(line);
}

std::string CubeText(double cube) {
  // NaN and infinities show as "", like 0.
  if (!std::isfinite(cube) || cube == 0) return "";
  return modMain::Trim(runtime::Format(cube, "#.######"));
}

std::int32_t WholeNumberOf(std::string_view text) {
  if (modMain::Trim(text).empty()) return 0;
  // Rounds to nearest with ties to even in the default rounding mode, e.g. 2.5 gives 2 and 3.5
  // gives 4.
  double v = std::nearbyint(modMain::SafeValue(text));
  // Out-of-range values are clamped, since casting them to int32 would be undefined.
  if (v > 2147483647.0) return 2147483647;
  if (v < -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(v);
}

std::optional<std::int64_t> PackagesWeight(double packages, std::int32_t weight_per_package) {
  // The package count is rounded first, e.g. 2.6 packages of 100 lb give 3 × 100 = 300.
  double weight = std::nearbyint(packages) * static_cast<double>(weight_per_package);
  // NaN, or a weight beyond 999,999 of either sign, gives nullopt.
  if (!std::isfinite(weight) || std::fabs(weight) > static_cast<double>(kMaxItemWeight)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(weight);
}

}  // namespace frelane::bol

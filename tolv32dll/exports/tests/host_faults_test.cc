// A data file that is there and cannot be opened or read is never taken for a missing one.
// A host rates shipments and packages, asks for package information and for tables on the
// sample data set through the exported calls, while the seam makes the opens (or the reads)
// of one data file at a time fail: every answer is the one the file set gives or a status,
// never another answer, and once the file can be read again the next calls answer right. A
// file that opens and cannot be read, read whole or held open, gives the status of one that
// cannot be opened.
// The exported calls are linked into the test, so that it reaches the engine's seam.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/os/file_cache.h"
#include "platform/os/file_faults.h"
#include "testkit/driver/shipment_request.h"
#include "testkit/package/package_request.h"
#include "tolv32dll/include/tolv32.h"

namespace {

// One call's outcome: its whole answer, and whether it answered (a blank status, or the
// tables filled).
struct Outcome {
  std::string label;
  std::string bytes;
  bool answered = false;
  std::string status;
};

// The sample lanes, a ZIP-keyed lane priced by its ZIP pair and class ranges, and a lane
// whose destination is not in the tariff.
std::vector<testkit::ShipmentRequest> Shipments() {
  std::vector<testkit::ShipmentRequest> q = testkit::SampleLaneRequests();
  q.push_back(testkit::LaneRequest("ZIPRNG01", "60601", "25010", {{"150", "300"}}));
  q.push_back(testkit::LaneRequest("", "90210", "K1A0B1", {{"100", "1200"}}));
  for (auto& request : q) request.ship_date = "12/05/2026";
  return q;
}

std::vector<Outcome> EveryCall() {
  std::vector<Outcome> out;
  for (const testkit::ShipmentRequest& q : Shipments()) {
    std::array<std::uint8_t, TOLV32_SHIPMENT_RECORD_SIZE> r = testkit::ShipmentRequestBytes(q);
    Tolv_RateShipment(reinterpret_cast<char*>(r.data()));
    Outcome o{"shipment " + q.origin_zip + "-" + q.destination_zip,
              std::string(r.begin(), r.end()), false, ""};
    o.status = o.bytes.substr(3, 4);
    o.answered = o.status == "    ";
    out.push_back(o);
  }
  // The sample carrier's parcel tariff: ground to the central zone, and an express letter.
  for (const char* destination : {"60601", "90210"}) {
    testkit::PackageRequest q;
    q.Put(2, "PARCEL01");
    q.Put(10, "06/01/2026");
    q.Put(26, destination);
    if (std::strcmp(destination, "60601") == 0) {
      q.Put(49, "2");
      q.Packages(4, "100");
    } else {
      q.Put(36, "ELT");
      q.Put(46, "E1A");
      q.Packages(1, "0.3");
    }
    std::string response(TOLV32_PACKAGE_RESPONSE_SIZE, '#');
    Tolv_RatePackage(q.bytes.data(), response.data());
    Outcome o{std::string("package rating to ") + destination, response, false, ""};
    o.status = response.substr(2, 4);
    o.answered = o.status == "    ";
    out.push_back(o);
  }
  {
    std::string request = "  PARCEL0106/01/202699";
    std::string response(TOLV32_PACKAGE_INFO_RESPONSE_SIZE, '#');
    Tolv_PackageInfo(request.data(), response.data());
    Outcome o{"package information", response, false, ""};
    o.status = response.substr(2, 4);
    o.answered = o.status == "    ";
    out.push_back(o);
  }
  for (const char* name : {"NORTHW01", "ZIPRNG01", "QFLC0001"}) {
    std::string record(TOLV32_TARIFF_TABLES_RECORD_SIZE, 'z');
    std::memcpy(record.data() + 204, name, 8);
    std::memcpy(record.data() + 212, "12/05/2026", 10);
    const bool filled = Tolv_GetTables(record.data()) == 1;
    out.push_back({std::string("tables of ") + name, record, filled, filled ? "    " : "0"});
  }
  return out;
}

// The data files of the sample data set the engine reads: the tariffs' files and the
// tariff-determination and effective-date files.
std::vector<std::string> EngineFiles() {
  std::vector<std::string> names;
  DIR* sample = ::opendir(FRELANE_SAMPLE_DIR);
  while (const dirent* entry = sample ? ::readdir(sample) : nullptr) {
    const std::string name = entry->d_name;
    const bool tariff_file = name.size() == 12 && name[8] == '.' &&
                             std::isdigit(static_cast<unsigned char>(name[10])) &&
                             std::isdigit(static_cast<unsigned char>(name[11]));
    const bool data_set_file = name.rfind("TD", 0) == 0 || name == "EFCREC.TBL";
    if (tariff_file || data_set_file) names.push_back(name);
  }
  if (sample) ::closedir(sample);
  std::sort(names.begin(), names.end());
  return names;
}

// The status each opener gives for its file when it is there and cannot be opened.
const std::map<std::string, std::string> kOpenerStatus = {
    {"NORTHW01.D01", "0280"}, {"NORTHW01.E01", "0220"}, {"ZIPRNG01.C01", "0270"},
    {"ZIPRNG01.Z01", "0205"}, {"NORTHW01.R01", "0208"}, {"NORTHW01.I01", "0207"},
    {"NORTHW01.P01", "0206"}, {"NORTHW01.F02", "0204"}, {"NORTHW01.L01", "0230"},
    {"NORTHW01.A01", "0231"}, {"TDZ.BIN", "0104"},      {"TDT.BIN", "0105"},
    {"TDV.SEQ", "0130"},
};

// What Tolv_InitializeTolv answers when the file it reads whole cannot be opened or read.
const std::map<std::string, int> kInitializeStatus = {{"TDS.SEQ", 102}, {"TDA.SEQ", 101}};

class Engine {
 public:
  Engine() : status_(Tolv_InitializeTolv(FRELANE_SAMPLE_DIR)) {}
  ~Engine() { Tolv_EndTolv(); }
  bool ok() const { return status_ == 0; }
  int status() const { return status_; }

 private:
  int status_;
};

// The answers with every file readable, each call from a new engine on a folder nobody
// else reads, so that nothing is served from what an earlier engine kept.
const std::vector<Outcome>& Baseline() {
  static const std::vector<Outcome> baseline = [] {
    Engine engine;
    EXPECT_TRUE(engine.ok());
    return EveryCall();
  }();
  return baseline;
}

struct FaultCase {
  std::string file;
  os::FileStep step;
  int error;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.file << (c.step == os::FileStep::kOpen ? " open" : " read") << " fails with "
      << std::strerror(c.error);
}

class HostFaultsTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    ::unsetenv("TOLVDATA");
    ASSERT_FALSE(Baseline().empty());
  }
  os::FileFaultsForTesting faults_;
};

// Every call's outcome from a new engine while the seam fails the step of file; empty when
// the engine does not start, and then the number it answered is checked.
std::vector<Outcome> CallsWhileFailing(os::FileFaultsForTesting& faults, const std::string& file,
                                       os::FileStep step, int error) {
  faults.Fail(file, step, error);
  std::vector<Outcome> out;
  {
    Engine engine;
    if (engine.ok()) out = EveryCall();
    auto expected = kInitializeStatus.find(file);
    if (expected != kInitializeStatus.end()) {
      EXPECT_EQ(expected->second, engine.status()) << file;
    }
  }
  faults.Clear();
  return out;
}

TEST_P(HostFaultsTest, AFileThereThatCannotBeUsedGivesAStatusNeverAnAnswer) {
  const FaultCase& c = GetParam();
  int changed = 0;
  int wrong = 0;
  // Without its effective-date or determination files an engine does not start: no call
  // answers then.
  const std::vector<Outcome> faulted = CallsWhileFailing(faults_, c.file, c.step, c.error);
  if (!faulted.empty()) {
    ASSERT_EQ(faulted.size(), Baseline().size());
    for (std::size_t i = 0; i < faulted.size(); ++i) {
      if (faulted[i].bytes == Baseline()[i].bytes) continue;
      ++changed;
      if (faulted[i].answered) {
        ++wrong;
        ADD_FAILURE() << faulted[i].label << " answered without " << c.file;
      }
    }
    auto expected = kOpenerStatus.find(c.file);
    if (expected != kOpenerStatus.end() && c.step == os::FileStep::kOpen) {
      EXPECT_GT(changed, 0) << c.file << " is read by some call";
      for (std::size_t i = 0; i < faulted.size(); ++i) {
        if (faulted[i].bytes != Baseline()[i].bytes && faulted[i].label.rfind("ship", 0) == 0) {
          EXPECT_EQ(faulted[i].status, expected->second) << faulted[i].label;
        }
      }
    }
  }
  // A file that opens and cannot be read is met by its opener, as one that cannot be opened
  // is: every call answers alike.
  if (c.step == os::FileStep::kRead) {
    const std::vector<Outcome> unopened =
        CallsWhileFailing(faults_, c.file, os::FileStep::kOpen, EACCES);
    ASSERT_EQ(faulted.size(), unopened.size());
    for (std::size_t i = 0; i < faulted.size(); ++i) {
      EXPECT_EQ(faulted[i].status, unopened[i].status) << faulted[i].label;
    }
    // So too when the file is held open rather than read whole.
    const std::size_t limit = os::MaxFileImageSize();
    os::SetMaxFileImageSizeForTesting(0);
    const std::vector<Outcome> held = CallsWhileFailing(faults_, c.file, c.step, c.error);
    os::SetMaxFileImageSizeForTesting(limit);
    ASSERT_EQ(held.size(), unopened.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
      EXPECT_EQ(held[i].status, unopened[i].status) << held[i].label << " held open";
    }
  }
  std::printf("%s: %d calls changed, %d of them answered\n", c.file.c_str(), changed, wrong);
  // Once the file can be used again, the next calls, by the same engine, answer right.
  faults_.Clear();
  Engine engine;
  ASSERT_TRUE(engine.ok());
  faults_.Fail(c.file, c.step, c.error);
  (void)EveryCall();
  faults_.Clear();
  const std::vector<Outcome> after = EveryCall();
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].bytes, Baseline()[i].bytes) << after[i].label;
  }
}

std::vector<FaultCase> Cases() {
  std::vector<FaultCase> cases;
  for (const std::string& file : EngineFiles()) {
    cases.push_back({file, os::FileStep::kOpen, EACCES});
    cases.push_back({file, os::FileStep::kRead, EIO});
  }
  // Out of descriptors, for the files whose absence a rating allows.
  for (const char* file : {"NORTHW01.D01", "NORTHW01.E01", "ZIPRNG01.C01", "ZIPRNG01.Z01"}) {
    cases.push_back({file, os::FileStep::kOpen, EMFILE});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<FaultCase>& info) {
  std::string name = info.param.file;
  std::replace(name.begin(), name.end(), '.', '_');
  return name + (info.param.step == os::FileStep::kOpen ? "_Open" : "_Read") +
         std::to_string(info.param.error);
}

INSTANTIATE_TEST_SUITE_P(SampleFiles, HostFaultsTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace

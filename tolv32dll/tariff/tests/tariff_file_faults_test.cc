// Every opener of a tariff file tells a file that is not there from one that is there and
// cannot be opened or read: the first keeps its answer (an error number, or none for an
// optional file), the second gives the opener's number (280 where it has none) and notes it
// for the call, and once the file can be used again it opens.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/os/file_faults.h"
#include "testkit/temp_dir.h"
#include "tolv32dll/errors/file_faults.h"
#include "tolv32dll/tariff/tariff_file_set.h"

namespace tolv {
namespace {

CurrentTariff Tariff() {
  CurrentTariff t;
  const char name[] = "ABCD0001";
  std::copy_n(name, 8, t.tariff_name.begin());
  for (FileNo* f : {&t.default_file_no, &t.lane_adj_file_no, &t.index_file_no, &t.rate_file_no,
                    &t.weight_type_file_no, &t.point_file_no, &t.exp_file_no, &t.factor_file_no})
    *f = {'0', '1'};
  return t;
}

struct Opener {
  const char* file;  // the file it opens
  std::function<ErrorNumber(TariffFileSet&, const CurrentTariff&)> open;
  ErrorNumber missing;     // its answer when the file is not there
  ErrorNumber unreadable;  // when it is there and cannot be opened or read
};

std::function<ErrorNumber(TariffFileSet&, const CurrentTariff&)> Kind(TariffFileKind kind) {
  return [kind](TariffFileSet& set, const CurrentTariff& t) { return set.Open(kind, t); };
}

void PrintTo(const Opener& o, std::ostream* os) { *os << o.file; }

const Opener kOpeners[] = {
    {"ABCD0001.B01", Kind(TariffFileKind::kLiteBase), 221, 221},
    {"ABCD0001.K01", Kind(TariffFileKind::kLiteMatrix), 222, 222},
    {"ABCD0001.E01", Kind(TariffFileKind::kExp), 220, 220},
    {"ABCD0001.L01", Kind(TariffFileKind::kLaneAdjBinary), 230, 230},
    {"ABCD0001.A01", Kind(TariffFileKind::kLaneAdjA), 231, 231},
    {"ABCD0001.M01", Kind(TariffFileKind::kMin), 225, 225},
    {"ABCD0001.H01", Kind(TariffFileKind::kRbnoAddons), 260, 260},
    {"ABCD0001.C01", Kind(TariffFileKind::kClassFactors), 270, 270},
    {"ABCD0001.Z01", Kind(TariffFileKind::kZipRbn), 205, 205},
    {"ABCD0001.Q01", Kind(TariffFileKind::kEBase), 273, 273},
    {"ABCD0001.J01", Kind(TariffFileKind::kEMatrix), 274, 274},
    {"ABCD0001.U01", Kind(TariffFileKind::kLaneBaseU), 278, 278},
    {"ABCD0001.V01", Kind(TariffFileKind::kLaneBaseV), 278, 278},
    {"ABCD0001.F01",
     [](TariffFileSet& s, const CurrentTariff& t) { return s.TariffFile_OpenFactors(t); }, 204,
     204},
    {"ABCD0001.T01",
     [](TariffFileSet& s, const CurrentTariff& t) { return s.TariffFile_OpenWeightTypes(t); },
     219, 219},
    {"ABCD0001.I01",
     [](TariffFileSet& s, const CurrentTariff& t) {
       return s.TariffFile_OpenRateIndex(t, "1", "2");
     },
     207, 207},
    {"ABCD0001.P01",
     [](TariffFileSet& s, const CurrentTariff& t) {
       return s.TariffFile_OpenPoints(t, "1", "2", 'O', false);
     },
     206, 206},
    {"ABCD0001.O01",
     [](TariffFileSet& s, const CurrentTariff& t) { return s.TariffFile_OpenRba(t); }, 250, 250},
    {"ABCD0001.H01",
     [](TariffFileSet& s, const CurrentTariff& t) { return s.TariffFile_OpenRbaCompanion(t); },
     -1, 250},
    {"ABCD0001.R01",
     [](TariffFileSet& s, const CurrentTariff& t) { return s.TariffFile_OpenRates(t); }, 208,
     208},
    {"ABCD0001.X01",
     [](TariffFileSet& s, const CurrentTariff& t) { return s.TariffFile_OpenExceptions(t); }, 1,
     kErrFileUnreadable},
    {"ABCD0001.N01",
     [](TariffFileSet& s, const CurrentTariff& t) { return s.TariffFile_OpenBorderPoints(t); },
     271, 271},
    {"ABCD0001.D01",
     [](TariffFileSet& s, const CurrentTariff& t) { return s.TariffFile_OpenD(t); }, kOk,
     kErrFileUnreadable},
};

struct Fault {
  os::FileStep step;
  int error;
};

class TariffFileFaultsTest : public ::testing::TestWithParam<std::tuple<Opener, Fault>> {
 protected:
  TariffFileFaultsTest() { files_.SetTariffDataDirectory(dir_.path()); }
  const Opener& opener() const { return std::get<0>(GetParam()); }
  const Fault& fault() const { return std::get<1>(GetParam()); }

  testkit::TempDir dir_;
  TariffFileSet files_;
  os::FileFaultsForTesting faults_;
};

TEST_P(TariffFileFaultsTest, AMissingFileKeepsItsAnswerAndNothingIsNoted) {
  CallFileFaults call;
  EXPECT_EQ(opener().open(files_, Tariff()), opener().missing);
  EXPECT_TRUE(files_.last_open_found_none() || opener().missing == kOk);
  EXPECT_EQ(call.Status(kOk), kOk);
}

TEST_P(TariffFileFaultsTest, AFileThereThatCannotBeUsedGivesItsNumberForTheCall) {
  // A header of seven bytes and more, so that every reader finds something to read.
  dir_.Write(opener().file, std::string(64, '1'));
  faults_.Fail(opener().file, fault().step, fault().error);
  {
    CallFileFaults call;
    EXPECT_EQ(opener().open(files_, Tariff()), opener().unreadable);
    EXPECT_FALSE(files_.last_open_found_none());
    // Whatever a step makes of the failure, the call ends with the number.
    EXPECT_EQ(call.Status(kOk), opener().unreadable);
    EXPECT_EQ(call.Status(216), opener().unreadable);
  }
  // Nothing of the failure stays: the next call opens the file.
  faults_.Clear();
  CallFileFaults call;
  EXPECT_EQ(opener().open(files_, Tariff()), kOk);
  EXPECT_EQ(call.Status(kOk), kOk);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Opener, Fault>>& info) {
  std::string name = std::to_string(info.index) + "_" + std::get<0>(info.param).file;
  std::replace(name.begin(), name.end(), '.', '_');
  return name + (std::get<1>(info.param).step == os::FileStep::kOpen ? "_Open" : "_Read");
}

INSTANTIATE_TEST_SUITE_P(
    EveryOpener, TariffFileFaultsTest,
    ::testing::Combine(::testing::ValuesIn(kOpeners),
                       ::testing::Values(Fault{os::FileStep::kOpen, EACCES},
                                         Fault{os::FileStep::kOpen, EMFILE},
                                         Fault{os::FileStep::kRead, EIO})),
    CaseName);

TEST(TariffFileFaultsDTest, AServiceFileThereIsNotStoodInForByNinetyNine) {
  testkit::TempDir dir;
  TariffFileSet files;
  files.SetTariffDataDirectory(dir.path());
  dir.Write("ABCD0001.D01", "1234567");
  dir.Write("ABCD0001.D99", "123456D");
  os::FileFaultsForTesting faults;
  faults.Fail("ABCD0001.D01", os::FileStep::kOpen, EACCES);
  EXPECT_EQ(files.TariffFile_OpenD(Tariff()), kErrFileUnreadable);
  EXPECT_FALSE(files.direct_indirect().is_open());
  EXPECT_EQ(files.default_service_letter(), ' ');
  faults.Clear();
  EXPECT_EQ(files.TariffFile_OpenD(Tariff()), kOk);
  EXPECT_EQ(files.default_service_letter(), '7');
}

TEST(TariffFileFaultsDTest, AFolderThatCannotBeListedIsNoFolderWithoutTheFile) {
  // Found only by the listing (its name differs in case), the file is unknown when the
  // listing cannot be had.
  testkit::TempDir dir;
  TariffFileSet files;
  files.SetTariffDataDirectory(dir.path());
  dir.Write("abcd0001.x01", "1234567");
  os::FileFaultsForTesting faults;
  // The directory's path, with its "/" or without.
  faults.Fail(dir.path(), os::FileStep::kOpen, EMFILE);
  faults.Fail(dir.path().substr(0, dir.path().size() - 1), os::FileStep::kOpen, EMFILE);
  EXPECT_EQ(files.TariffFile_OpenExceptions(Tariff()), kErrFileUnreadable);
  faults.Clear();
  EXPECT_EQ(files.TariffFile_OpenExceptions(Tariff()), kOk);
}

}  // namespace
}  // namespace tolv

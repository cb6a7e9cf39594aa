/*
 * Tests TariffFileSet, which builds each tariff file's name from a tariff name, a suffix and a
 * two-character file number inside a data directory, opens it without regard to case, and answers
 * with a number of its own for each kind when the file is missing. The fixture gives every test a
 * fresh temporary directory as the data directory, and Touch writes files into it. The first tests
 * cover naming, fallbacks and shared slots. The later ones cover how open files carry over from
 * one rating (a SnapshotScope) to the next, with the directory watched or not, and how long they
 * are held after a call. Tests that change the process-wide settle time or watch setting put them
 * back at their end.
 */
#include "tolv32dll/tariff/tariff_file_set.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/dir_watch.h"
#include "platform/os/file_cache.h"
#include "platform/os/kept_files.h"
#include "testkit/temp_dir.h"

namespace tolv {
namespace {

// Takes exactly the first two characters, so the argument must have at least two.
FileNo No(const char* two) { return {two[0], two[1]}; }

// Copies exactly eight characters, so every name passed must be eight long. Every file number is
// "01", so the default names look like ABCD0001.M01.
CurrentTariff Tariff(const char* name = "ABCD0001") {
  CurrentTariff t;
  std::copy_n(name, 8, t.tariff_name.begin());
  for (FileNo* f : {&t.default_file_no, &t.lane_adj_file_no, &t.index_file_no, &t.rate_file_no,
                    &t.weight_type_file_no, &t.point_file_no, &t.exp_file_no, &t.factor_file_no})
    *f = No("01");
  return t;
}

class TariffFileSetTest : public ::testing::Test {
 protected:
  TariffFileSetTest() { files_.SetTariffDataDirectory(dir_.path()); }
  // The default ten bytes are more than the seven-byte headers used elsewhere, so a header reader
  // finds enough to read.
  void Touch(const std::string& name, std::string_view bytes = "0123456789") {
    dir_.Write(name, bytes);
  }
  testkit::TempDir dir_;
  TariffFileSet files_;
};

TEST_F(TariffFileSetTest, LetterFileNumberTakesTheDefaultNumber) {
  CurrentTariff t = Tariff();
  // A file number made of letters is not used as it stands. The default number "03" takes its
  // place, so ABCD0001.P03 is the file opened.
  t.point_file_no = No("AA");
  t.default_file_no = No("03");
  Touch("ABCD0001.P03");
  EXPECT_EQ(files_.TariffFile_OpenPoints(t, "15213", "43215", 'O', false), kOk);
  EXPECT_EQ(files_.points_suffix(), 'P');
  // TariffFileName gives the same substitution, so the name it builds matches the file that was
  // opened.
  EXPECT_EQ(*files_.TariffFileName(t, ".P", t.point_file_no, false), dir_.path() + "ABCD0001.P03");
}

TEST_F(TariffFileSetTest, NamesAreFoundWithoutRegardToCase) {
  // The file on disk is lower case while the built name is upper case. The open still succeeds.
  Touch("abcd0001.m01");
  EXPECT_EQ(files_.Open(TariffFileKind::kMin, Tariff()), kOk);
  EXPECT_TRUE(files_.file(TariffFileKind::kMin).is_open());
}

// No files are written, so every opener meets a missing file and must give its own number without
// leaving its slot open.
TEST_F(TariffFileSetTest, EachMissingFileGivesItsNumber) {
  CurrentTariff t = Tariff();
  struct Row {
    TariffFileKind kind;
    ErrorNumber error;
  };
  const Row rows[] = {{TariffFileKind::kLiteBase, 221},   {TariffFileKind::kLiteMatrix, 222},
                      {TariffFileKind::kExp, 220},        {TariffFileKind::kLaneAdjBinary, 230},
                      {TariffFileKind::kLaneAdjA, 231},   {TariffFileKind::kMin, 225},
                      {TariffFileKind::kRbnoAddons, 260}, {TariffFileKind::kClassFactors, 270},
                      {TariffFileKind::kZipRbn, 205},     {TariffFileKind::kEBase, 273},
                      {TariffFileKind::kEMatrix, 274},    {TariffFileKind::kLaneBaseU, 278}};
  for (const Row& row : rows) {
    EXPECT_EQ(files_.Open(row.kind, t), row.error) << static_cast<int>(row.kind);
    EXPECT_FALSE(files_.file(row.kind).is_open());
  }
  EXPECT_EQ(files_.TariffFile_OpenFactors(t), 204);
  EXPECT_EQ(files_.TariffFile_OpenWeightTypes(t), 219);
  EXPECT_EQ(files_.TariffFile_OpenRateIndex(t, "1", "2"), 207);
  EXPECT_EQ(files_.TariffFile_OpenPoints(t, "1", "2", 'O', false), 206);
  EXPECT_EQ(files_.TariffFile_OpenRba(t), 250);
  // The companion answers -1 rather than an error number when missing, and the exceptions opener
  // answers 1.
  EXPECT_EQ(files_.TariffFile_OpenRbaCompanion(t), -1);
  EXPECT_EQ(files_.TariffFile_OpenRates(t), 208);
  EXPECT_EQ(files_.TariffFile_OpenExceptions(t), 1);
  EXPECT_EQ(files_.TariffFile_OpenBorderPoints(t), 271);
  // The direct/indirect file is optional: a missing one is kOk, not an error.
  EXPECT_EQ(files_.TariffFile_OpenD(t), kOk);
}

TEST_F(TariffFileSetTest, PresentFilesOpenUnderTheirFileNumbers) {
  CurrentTariff t = Tariff();
  t.lane_adj_file_no = No("07");
  t.rate_file_no = No("08");
  Touch("ABCD0001.L07");
  Touch("ABCD0001.Z08");
  EXPECT_EQ(files_.Open(TariffFileKind::kLaneAdjBinary, t), kOk);
  EXPECT_EQ(files_.Open(TariffFileKind::kZipRbn, t), kOk);
}

// With neither .D01 nor .D99 present, the answer is still kOk, the slot stays closed, and the
// service letter is a space.
TEST_F(TariffFileSetTest, DirectIndirectFallsBackToNinetyNineThenToNothing) {
  CurrentTariff t = Tariff();
  EXPECT_EQ(files_.TariffFile_OpenD(t), kOk);
  EXPECT_FALSE(files_.direct_indirect().is_open());
  EXPECT_EQ(files_.default_service_letter(), ' ');
  // The seventh byte of the header is the service letter, here 'D'. The string length is given as
  // 7, so the embedded zero bytes are kept.
  Touch("ABCD0001.D99", std::string_view("\x00\x00\x00\x09\x99\x99"
                                         "D",
                                         7));
  EXPECT_EQ(files_.TariffFile_OpenD(t), kOk);
  EXPECT_TRUE(files_.direct_indirect().is_open());
  EXPECT_EQ(files_.default_service_letter(), 'D');
  files_.CloseD();
  // Once .D01 exists it is the one used, even though it is too short. The letter goes back to a
  // space rather than taking 'D' from .D99.
  Touch("ABCD0001.D01", "abc");  // too short for its header
  EXPECT_EQ(files_.TariffFile_OpenD(t), kOk);
  EXPECT_EQ(files_.default_service_letter(), ' ');
}

// For point type 'Y' the D file is named after the request tariff name, not the tariff's own.
// REQT0001.D01's seventh byte 'I' becomes the letter.
TEST_F(TariffFileSetTest, DirectIndirectUsesTheRequestNameForPointTypeY) {
  CurrentTariff t = Tariff("BUREAU01");
  t.point_type = 'Y';
  files_.SetRequestTariffName("REQT0001");
  Touch("REQT0001.D01", "000000I");
  EXPECT_EQ(files_.TariffFile_OpenD(t), kOk);
  EXPECT_EQ(files_.default_service_letter(), 'I');
}

// The second open must hand back the same stream, rewound. After one line has been read, reading
// again gives " 100\n" again rather than " 200\n".
TEST_F(TariffFileSetTest, FactorFileIsRewoundNotReopened) {
  CurrentTariff t = Tariff();
  Touch("ABCD0001.F01", " 100\n 200\n");
  ASSERT_EQ(files_.TariffFile_OpenFactors(t), kOk);
  os::ReadOnlyStream* first = files_.factors().get();
  char line[16];
  ASSERT_NE(File_GetLine(line, sizeof line, first), nullptr);
  ASSERT_EQ(files_.TariffFile_OpenFactors(t), kOk);
  EXPECT_EQ(files_.factors().get(), first);
  ASSERT_NE(File_GetLine(line, sizeof line, first), nullptr);
  EXPECT_STREQ(line, " 100\n");
}

TEST_F(TariffFileSetTest, SwappedDirectionSwitchesIndexAndPointFiles) {
  CurrentTariff t = Tariff();
  t.point_file_mode = 'Y';
  for (const char* name : {"ABCD0001.I01", "ABCD0001.J01", "ABCD0001.P01", "ABCD0001.Q01"})
    Touch(name);
  ASSERT_EQ(files_.TariffFile_OpenRateIndex(t, "15213", "43215"), kOk);
  EXPECT_EQ(files_.rate_index_suffix(), 'I');
  ASSERT_EQ(files_.TariffFile_OpenRateIndex(t, "15213", "43215"), kOk);
  // Opening again with an unchanged pair keeps the .I file rather than choosing anew.
  EXPECT_EQ(files_.rate_index_suffix(), 'I') << "kept while the suffix stays";
  ASSERT_EQ(files_.TariffFile_OpenRateIndex(t, "43215", "15213"), kOk);
  EXPECT_EQ(files_.rate_index_suffix(), 'J');
  ASSERT_EQ(files_.TariffFile_OpenPoints(t, "43215", "15213", 'O', false), kOk);
  EXPECT_EQ(files_.points_suffix(), 'Q');
  ASSERT_EQ(files_.TariffFile_OpenPoints(t, "15213", "43215", 'O', false), kOk);
  EXPECT_EQ(files_.points_suffix(), 'P');
  EXPECT_EQ(&files_.points_origin(), &files_.points_destination());
  // Other modes never take .J.
  t.point_file_mode = 'S';
  // The index is closed first, so the mode 'S' open below chooses its suffix afresh instead of
  // keeping .J.
  files_.CloseRateIndex();
  ASSERT_EQ(files_.TariffFile_OpenRateIndex(t, "43215", "15213"), kOk);
  EXPECT_EQ(files_.rate_index_suffix(), 'I');
}

// Point type '6' with the alternate flag set takes .Y. Mode 'M' with type 'E' on the destination
// side takes .Q and gives 206 until .Q exists.
TEST_F(TariffFileSetTest, PointFileChoiceByModeTypeSideAndAlternate) {
  CurrentTariff t = Tariff();
  Touch("ABCD0001.P01");
  Touch("ABCD0001.Y01");
  t.point_type = '6';
  ASSERT_EQ(files_.TariffFile_OpenPoints(t, "1", "2", 'O', true), kOk);
  EXPECT_EQ(files_.points_suffix(), 'Y');
  t.point_file_mode = 'M';
  t.point_type = 'E';
  EXPECT_EQ(files_.TariffFile_OpenPoints(t, "1", "2", 'D', false), 206) << "no .Q yet";
  Touch("ABCD0001.Q01");
  ASSERT_EQ(files_.TariffFile_OpenPoints(t, "1", "2", 'D', false), kOk);
  EXPECT_EQ(files_.points_suffix(), 'Q');
  // Mode 'S': .P for the origin and .Q for the destination, two files.
  t.point_file_mode = 'S';
  // Mode 'S' opens two files, .P for the origin and .Q for the destination, so the two slots
  // differ.
  ASSERT_EQ(files_.TariffFile_OpenPoints(t, "1", "2", 'O', false), kOk);
  EXPECT_NE(&files_.points_origin(), &files_.points_destination());
  // Point type 'N' makes one file serve both ends even in mode 'S'.
  t.point_type = 'N';
  ASSERT_EQ(files_.TariffFile_OpenPoints(t, "1", "2", 'O', false), kOk);
  EXPECT_EQ(&files_.points_origin(), &files_.points_destination());
}

// In mode 'S' both files are needed: a present .P with no .Q gives 206 and leaves the origin
// closed too.
TEST_F(TariffFileSetTest, ModeSWithoutDestinationFileClosesTheOrigin) {
  CurrentTariff t = Tariff();
  t.point_file_mode = 'S';
  Touch("ABCD0001.P01");
  EXPECT_EQ(files_.TariffFile_OpenPoints(t, "1", "2", 'O', false), 206);
  EXPECT_FALSE(files_.points_origin().is_open());
}

// The block holds a fixed ten-byte lead, the file size as a little-endian 32-bit value at offset
// 10 (1234 here), and zeros after that.
TEST_F(TariffFileSetTest, RateFileControlBlockHoldsTheSize) {
  Touch("ABCD0001.R01", std::string(1234, 'r'));
  ASSERT_EQ(files_.TariffFile_OpenRates(Tariff()), kOk);
  const auto& block = files_.rate_control_block();
  EXPECT_EQ(std::string(block.begin(), block.begin() + 10), std::string("000\0\0\0\0***", 10));
  EXPECT_EQ(os::LoadI32Le(block.data() + 10), 1234);
  for (std::size_t i = 14; i < block.size(); ++i) ASSERT_EQ(block[i], 0) << i;
}

// Opening the companion reuses the area file's slot, so reading rba() at offset 0 gives the
// companion's bytes.
TEST_F(TariffFileSetTest, RbaAndCompanionShareOneSlot) {
  CurrentTariff t = Tariff();
  Touch("ABCD0001.O01", "areas");
  Touch("ABCD0001.H01", "companion");
  ASSERT_EQ(files_.TariffFile_OpenRba(t), kOk);
  ASSERT_EQ(files_.TariffFile_OpenRbaCompanion(t), kOk);
  std::uint8_t first[9];
  ASSERT_EQ(files_.rba().ReadAt(0, first), 9);
  EXPECT_EQ(std::string(first, first + 9), "companion");
}

// A tariff name that steps out of the directory, a file number with '/' or a control character, a
// request name with backslashes, and an all-blank name are all refused. Openers answer as for a
// missing file, and the optional D stays closed with kOk.
TEST_F(TariffFileSetTest, NamesThatLeaveTheDirectoryAreRefused) {
  dir_.Write("sub/ABCD0001.M01", "x");
  CurrentTariff escaping = Tariff("../ABCD0");
  EXPECT_FALSE(files_.TariffFileName(escaping, ".M", No("01"), false).has_value());
  EXPECT_EQ(files_.Open(TariffFileKind::kMin, escaping), 225);
  CurrentTariff slash = Tariff();
  slash.rate_file_no = No("/x");
  EXPECT_EQ(files_.Open(TariffFileKind::kMin, slash), 225);
  CurrentTariff nul = Tariff();
  nul.rate_file_no = {'0', '\x01'};
  EXPECT_EQ(files_.Open(TariffFileKind::kMin, nul), 225);
  files_.SetRequestTariffName("..\\..\\x");
  CurrentTariff request = Tariff();
  request.point_type = 'Y';
  EXPECT_EQ(files_.TariffFile_OpenD(request), kOk);
  EXPECT_FALSE(files_.direct_indirect().is_open());
  EXPECT_FALSE(files_.TariffFileName(Tariff("        "), ".M", No("01"), false).has_value());
}

// The directory is "/" plus L-12 characters plus "/", which is L-10 characters. Adding the
// 12-character "ABCD0001.M01" gives L+2, over the limit, so no name is built.
TEST_F(TariffFileSetTest, OverlongPathsAreRefused) {
  files_.SetTariffDataDirectory("/" + std::string(kMaxPathLength - 12, 'd') + "/");
  EXPECT_FALSE(files_.TariffFileName(Tariff(), ".M", No("01"), false).has_value());
}

// Closing for the same tariff keeps the files open. A different tariff, or a new data directory,
// closes them.
TEST_F(TariffFileSetTest, ChangingTariffOrDirectoryClosesFiles) {
  CurrentTariff t = Tariff();
  Touch("ABCD0001.M01");
  Touch("ABCD0001.X01");
  // One rating reads one state of the files.
  os::SnapshotScope rating;
  files_.TariffFiles_CloseAll(t);
  ASSERT_EQ(files_.Open(TariffFileKind::kMin, t), kOk);
  files_.TariffFiles_CloseAll(t);
  EXPECT_TRUE(files_.file(TariffFileKind::kMin).is_open()) << "same tariff keeps its files";
  CurrentTariff other = Tariff("WXYZ0001");
  files_.TariffFiles_CloseAll(other);
  EXPECT_FALSE(files_.file(TariffFileKind::kMin).is_open());
  ASSERT_EQ(files_.TariffFile_OpenExceptions(t), kOk);
  files_.SetTariffDataDirectory(dir_.path() + "other/");
  EXPECT_FALSE(files_.exceptions().is_open());
}

// A rating keeps the files of the last one open while the watches vouch for them; a file
// rewritten in place between ratings (through any of its names) is opened afresh.
TEST_F(TariffFileSetTest, OpenFilesServeTheNextRatingOnlyWhileUnchanged) {
  // A settle time of zero lets a change count at the next rating without waiting.
  os::SetSettleTimeForTesting(std::chrono::milliseconds(0));
  CurrentTariff t = Tariff();
  auto rate = [&] {
    os::WaitForWatcherForTesting();  // begun a moment after the change, as ratings are
    os::SnapshotScope rating;
    files_.TariffFiles_CloseAll(t);
    EXPECT_EQ(kOk, files_.Open(TariffFileKind::kMin, t));
    std::array<std::uint8_t, 9> bytes{};
    files_.file(TariffFileKind::kMin).ReadAt(0, bytes);
    return std::string(bytes.begin(), bytes.end());
  };
  for (const bool watched : {true, false}) {
    os::SetDirWatchEnabledForTesting(watched);
    Touch("ABCD0001.M01", "minimum-1");
    ASSERT_EQ("minimum-1", rate());
    const os::FileImagePtr first = files_.file(TariffFileKind::kMin).image();
    ASSERT_EQ("minimum-1", rate());
    if (watched) {
      EXPECT_EQ(first, files_.file(TariffFileKind::kMin).image()) << "kept open";
    }
    testkit::TempDir elsewhere;
    // The file is written through a hard link in another directory, so the watched directory's
    // entry is not touched. The change must still be seen.
    ASSERT_EQ(0, ::link(dir_.File("ABCD0001.M01").c_str(), elsewhere.File("link").c_str()));
    const int fd = ::open(elsewhere.File("link").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // Offset 8 is the last byte of "minimum-1", so the content becomes "minimum-2" or "minimum-3"
    // at the same size.
    ASSERT_EQ(1, ::pwrite(fd, watched ? "2" : "3", 1, 8));
    ::close(fd);
    // Unwatched, only a time of its own tells the change.
    if (!watched) {
      // Without the watch, a same-size write is seen only through the file's time. A fixed time,
      // different from the write's, is set for that reason.
      struct timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
      ASSERT_EQ(0, ::utimensat(AT_FDCWD, dir_.File("ABCD0001.M01").c_str(), times, 0));
    }
    EXPECT_EQ(watched ? "minimum-2" : "minimum-3", rate());
  }
  os::SetDirWatchEnabledForTesting(true);
  os::SetSettleTimeForTesting(os::kDefaultSettleTime);
}

// A slot whose user closes it after use must not carry tariff A's file over to tariff B.
TEST_F(TariffFileSetTest, FilesClosedAfterUseNeverServeTheNextTariff) {
  // A change of selection closes every slot, also those whose users close them after
  // use: the next tariff reads its own file, or finds it missing.
  CurrentTariff a = Tariff("ABCD0001");
  CurrentTariff b = Tariff("WXYZ0001");
  struct Kind {
    const char* suffix;
    std::function<ErrorNumber(const CurrentTariff&)> open;
    std::function<const TariffFile&()> slot;
    ErrorNumber missing;
  };
  // Builds a row for a kind opened through the generic Open and file accessors.
  auto generic = [&](TariffFileKind kind, const char* suffix, ErrorNumber missing) {
    return Kind{suffix, [this, kind](const CurrentTariff& t) { return files_.Open(kind, t); },
                [this, kind]() -> const TariffFile& { return files_.file(kind); }, missing};
  };
  const Kind kinds[] = {
      {".X", [this](const CurrentTariff& t) { return files_.TariffFile_OpenExceptions(t); },
       [this]() -> const TariffFile& { return files_.exceptions(); }, 1},
      {".N", [this](const CurrentTariff& t) { return files_.TariffFile_OpenBorderPoints(t); },
       [this]() -> const TariffFile& { return files_.border_points(); }, 271},
      {".D", [this](const CurrentTariff& t) { return files_.TariffFile_OpenD(t); },
       [this]() -> const TariffFile& { return files_.direct_indirect(); }, kOk},
      generic(TariffFileKind::kEBase, ".Q", 273),
      generic(TariffFileKind::kEMatrix, ".J", 274),
      generic(TariffFileKind::kZipRbn, ".Z", 205),
      generic(TariffFileKind::kClassFactors, ".C", 270),
      generic(TariffFileKind::kRbnoAddons, ".H", 260),
      generic(TariffFileKind::kLaneAdjBinary, ".L", 230),
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.suffix);
    // Seven bytes, so the D reader finds a full header.
    Touch(std::string("ABCD0001") + kind.suffix + "01", "AAAAAAA");
    files_.TariffFiles_CloseAll(a);
    ASSERT_EQ(kind.open(a), kOk);
    files_.TariffFiles_CloseAll(b);
    EXPECT_FALSE(kind.slot().is_open());
    // Before B's file exists, B's open must report missing rather than hand back A's file.
    EXPECT_EQ(kind.open(b), kind.missing) << "the other tariff has no such file";
    EXPECT_FALSE(kind.slot().is_open());
    Touch(std::string("WXYZ0001") + kind.suffix + "01", "BBBBBBB");
    files_.TariffFiles_CloseAll(a);
    ASSERT_EQ(kind.open(a), kOk);
    files_.TariffFiles_CloseAll(b);
    ASSERT_EQ(kind.open(b), kOk);
    std::uint8_t first = 0;
    ASSERT_EQ(kind.slot().ReadAt(0, os::MutableByteSpan(&first, 1)), 1);
    // The first byte 'B' proves B's own file was read, not A's "AAAAAAA".
    EXPECT_EQ(first, 'B');
  }
}

// What the set hands out again without a lookup follows the files from one rating to the
// next, with the directory watched and with the watch off.
TEST_F(TariffFileSetTest, AFileOpenedAgainShowsEachChangeAtTheNextRating) {
  // Each pass checks that a rewrite, a delete, a recreation under a lower-case name, and a
  // reappearance are each seen at the next rating.
  os::SetSettleTimeForTesting(std::chrono::milliseconds(0));
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "checked");
    os::SetDirWatchEnabledForTesting(watched);
    const CurrentTariff t = Tariff();
    Touch("ABCD0001.M01", "first");
    auto rate = [&] {
      os::WaitForWatcherForTesting();  // begun a moment after the change, as ratings are
      os::SnapshotScope rating;
      files_.Close(TariffFileKind::kMin);
      if (files_.Open(TariffFileKind::kMin, t) != kOk) return std::string("<none>");
      std::array<std::uint8_t, 16> bytes{};
      std::int64_t n = files_.file(TariffFileKind::kMin).ReadAt(0, bytes);
      // A failed read can return a negative count, so it is clamped to 0. "first" fills 5 of the
      // 16 bytes, so the result is "first".
      return std::string(bytes.begin(), bytes.begin() + std::max<std::int64_t>(n, 0));
    };
    EXPECT_EQ("first", rate());
    EXPECT_EQ("first", rate());
    Touch("ABCD0001.M01", "again");
    EXPECT_EQ("again", rate());
    ASSERT_EQ(0, ::unlink(dir_.File("ABCD0001.M01").c_str()));
    Touch("abcd0001.m01", "third");
    EXPECT_EQ("third", rate());
    ASSERT_EQ(0, ::unlink(dir_.File("abcd0001.m01").c_str()));
    EXPECT_EQ("<none>", rate());
    // Asked again once known to be missing, it still answers missing until the file is written
    // back.
    EXPECT_EQ("<none>", rate());  // now known to be missing
    Touch("ABCD0001.M01", "back");
    EXPECT_EQ("back", rate());
    ASSERT_EQ(0, ::unlink(dir_.File("ABCD0001.M01").c_str()));

    // A missing companion area file tells the caller so, until one appears.
    auto companion = [&] {
      os::WaitForWatcherForTesting();
      os::SnapshotScope rating;
      return files_.TariffFile_OpenRbaCompanion(t);
    };
    EXPECT_EQ(-1, companion());
    EXPECT_EQ(-1, companion());
    Touch("ABCD0001.H01", "companion");
    EXPECT_EQ(kOk, companion());
    ASSERT_EQ(0, ::unlink(dir_.File("ABCD0001.H01").c_str()));
    EXPECT_EQ(-1, companion());
  }
  os::SetDirWatchEnabledForTesting(true);
  os::SetSettleTimeForTesting(os::kDefaultSettleTime);
}

// Files handed out again without building their names are told apart by every part of the
// name: tariff name (the request's for point type 'Y'), suffix and file number (a letter
// taking the default number).
TEST_F(TariffFileSetTest, FilesKeptForTheNextRatingKeepToTheirOwnNames) {
  // Three ratings run: the first opens by building names, and the later ones get kept files. Each
  // must still pick the file matching its own tariff name, suffix and number.
  os::SetSettleTimeForTesting(std::chrono::milliseconds(0));
  Touch("ABCD0001.P01", "P01");
  Touch("ABCD0001.Q01", "Q01");
  Touch("ABCD0001.P03", "P03");
  Touch("ABCD0001.D01", "000000T");
  Touch("WXYZ0001.D01", "000000R");
  files_.SetRequestTariffName("WXYZ0001");
  auto first_bytes = [](const TariffFile& file) {
    std::array<std::uint8_t, 3> bytes{};
    file.ReadAt(0, bytes);
    return std::string(bytes.begin(), bytes.end());
  };
  CurrentTariff t = Tariff();
  t.point_file_mode = 'S';
  // Letters in the point number take the default "01", so mode 'S' gives P01 at the origin and Q01
  // at the destination.
  t.point_file_no = No("AA");  // default "01"
  CurrentTariff by_default = t;
  // The default number "03" leads to P03, and type 'N' serves both ends from it.
  by_default.default_file_no = No("03");
  by_default.point_type = 'N';  // .P serves both ends
  CurrentTariff by_request = t;
  by_request.point_type = 'Y';
  for (int rating = 0; rating < 3; ++rating) {
    SCOPED_TRACE(rating);
    os::WaitForWatcherForTesting();
    os::SnapshotScope scope;
    ASSERT_EQ(files_.TariffFile_OpenPoints(t, "15213", "43215", 'O', false), kOk);
    EXPECT_EQ("P01", first_bytes(files_.points_origin()));
    EXPECT_EQ("Q01", first_bytes(files_.points_destination()));
    ASSERT_EQ(files_.TariffFile_OpenPoints(by_default, "15213", "43215", 'O', false), kOk);
    EXPECT_EQ("P03", first_bytes(files_.points_origin()));
    for (const CurrentTariff& d : {t, by_request}) {
      files_.CloseD();
      files_.TariffFile_OpenD(d);
      // The tariff's own D01 carries 'T'. Point type 'Y' uses the request name, so WXYZ0001.D01
      // carries 'R'.
      EXPECT_EQ(d.point_type == 'Y' ? 'R' : 'T', files_.default_service_letter());
    }
  }
  os::SetSettleTimeForTesting(os::kDefaultSettleTime);
}

// The files kept by name are held until the end of the call that served them last: a call
// that serves some lets go of the others, a call that serves none (a look-up) lets go of
// all, and a file the cache no longer keeps is looked up and read again when next asked for.
TEST_F(TariffFileSetTest, KeptFilesAreHeldToTheEndOfTheCallThatServedThem) {
  // held_count counts distinct files still held after LetGoAfterCall, which receives the serial of
  // the scope that served them.
  os::SetSettleTimeForTesting(std::chrono::milliseconds(0));
  const CurrentTariff t = Tariff();
  Touch("ABCD0001.M01", "minimum");
  Touch("ABCD0001.Z01", "zip-rbn");
  // One call: the kinds opened, as their users do (closing the slot after use), then the
  // after-call pass.
  auto call = [&](std::vector<TariffFileKind> kinds) {
    os::WaitForWatcherForTesting();
    std::uint64_t serial = 0;
    std::string read;
    {
      os::SnapshotScope scope;
      // The serial is read inside the scope, so LetGoAfterCall can tell which call served which
      // files.
      serial = os::SnapshotSerial();
      files_.TariffFiles_CloseAll(t);
      for (TariffFileKind kind : kinds) {
        files_.Close(kind);
        if (files_.Open(kind, t) != kOk) return std::string("<none>");
        std::array<std::uint8_t, 7> bytes{};
        files_.file(kind).ReadAt(0, bytes);
        read += std::string(bytes.begin(), bytes.end()) + " ";
        files_.Close(kind);
      }
    }
    // Runs after the scope has closed, releasing files not served by the call with this serial.
    files_.LetGoAfterCall(serial);
    return read;
  };
  using K = TariffFileKind;
  EXPECT_EQ("minimum zip-rbn ", call({K::kMin, K::kZipRbn}));
  EXPECT_EQ(2u, files_.held_count());
  EXPECT_EQ("minimum minimum ", call({K::kMin, K::kMin}));
  // Serving the same file twice in one call still holds it once.
  EXPECT_EQ(1u, files_.held_count()) << "held once, though served twice";
  EXPECT_EQ("", call({}));
  EXPECT_EQ(0u, files_.held_count()) << "a call that served nothing holds nothing after it";
  EXPECT_EQ("zip-rbn ", call({K::kZipRbn}));
  EXPECT_EQ(1u, files_.held_count()) << "held again from its kept path";

  // The cache lets go of everything: the kept paths no longer find the files on a mark, so
  // they are looked up and read again, and kept anew.
  os::SetMaxFileImageSizeForTesting(os::MaxFileImageSize());
  // The cache has let go here, so the next call must look the files up and read them again.
  EXPECT_EQ("", call({}));
  EXPECT_EQ("minimum zip-rbn ", call({K::kMin, K::kZipRbn}));
  EXPECT_EQ(2u, files_.held_count());
  Touch("ABCD0001.M01", "changed");
  EXPECT_EQ("changed ", call({K::kMin}));
  EXPECT_EQ("changed ", call({K::kMin}));
  // After "changed", the rewritten file replaces its held copy, and only one file stays held.
  EXPECT_EQ(1u, files_.held_count()) << "a change starts the kept files afresh";

  // Outside any call nothing is served: the pass lets go of all.
  files_.LetGoAfterCall(0);
  EXPECT_EQ(0u, files_.held_count());
  os::SetSettleTimeForTesting(os::kDefaultSettleTime);
}

// Where nothing would tell of a file's arrival, a missing file is looked up at each rating.
TEST_F(TariffFileSetTest, AFileMissingFromAnUnwatchedDirectoryIsLookedUpAgain) {
  // With the watch off, no message can announce the file's arrival. Each rating must look for it
  // again, so the third call finds the new companion without any wait for the watcher.
  os::SetDirWatchEnabledForTesting(false);
  testkit::TempDir unwatched;
  files_.SetTariffDataDirectory(unwatched.path());
  auto companion = [&] {
    os::SnapshotScope rating;
    return files_.TariffFile_OpenRbaCompanion(Tariff());
  };
  EXPECT_EQ(-1, companion());
  EXPECT_EQ(-1, companion());
  unwatched.Write("ABCD0001.H01", "companion");
  EXPECT_EQ(kOk, companion());
  os::SetDirWatchEnabledForTesting(true);
}

}  // namespace
}  // namespace tolv

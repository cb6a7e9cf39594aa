// The lane-adjustment readers on records built by hand, byte by byte, and on damaged files.
#include "testkit/lanes/lane_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tolv32dll/errors/error_numbers.h"
#include "tolv32dll/lanes/adj_records.h"
#include "tolv32dll/lanes/point_lanes.h"
#include "tolv32dll/lanes/text_lane_cache.h"
#include "tolv32dll/lanes/text_lane_file.h"
#include "tolv32dll/lanes/text_lanes.h"

namespace tolv {
namespace {

using testkit::AdjByCodeRecord;
using testkit::AdjByNumber32Record;
using testkit::AdjRecord350;

MemoryFile FileOf(const std::string& text) { return MemoryFile({text.begin(), text.end()}); }

// Wraps a string's bytes in an in-memory file so the text parsers read it as they would a file on
// disk.
TEST(AdjRecordsTest, RecordsByHand) {
  // 347 bytes: "AB7", minimum 10500 (0x2904), cell 0 11000 (0x2AF8), cell 168 -5.
  std::vector<std::uint8_t> by_code(347, 0);
  by_code[0] = 'A', by_code[1] = 'B', by_code[2] = '7';
  // The 16-bit values are little-endian: 0x04,0x29 is 0x2904 = 10500 and 0xF8,0x2A is 0x2AF8 =
  // 11000. Counting 16-bit slots from offset 3, slot 0 is the minimum, so cell k sits in slot k +
  // 1.
  by_code[3] = 0x04, by_code[4] = 0x29, by_code[5] = 0xF8, by_code[6] = 0x2A;
  // Cell 168 is slot 169, at offset 3 + 338 = 341; the bytes 0xFB,0xFF make 0xFFFB, which is -5 as
  // a signed 16-bit value.
  by_code[3 + 2 * 169] = 0xFB, by_code[4 + 2 * 169] = 0xFF;
  // A 347-byte record of spaces comes first, so the match should be reported at position 347, the
  // start of the second record.
  std::vector<std::uint8_t> file = testkit::Concat({std::vector<std::uint8_t>(347, ' '), by_code});
  MemoryFile a(file);
  std::optional<AdjRecord> r = LaneAdj_FindByCode(a, "AB7", 0);
  ASSERT_TRUE(r);
  EXPECT_EQ(347, r->position);
  const os::ByteSpan bytes(r->bytes.data(), r->bytes.size());
  // ValueAt counts 16-bit slots from offset 3: slot 0 gives the minimum, slot 1 cell 0 and slot
  // 169 cell 168.
  EXPECT_EQ(10500, ValueAt(bytes, 3, 0));
  EXPECT_EQ(11000, ValueAt(bytes, 3, 1));
  EXPECT_EQ(-5, ValueAt(bytes, 3, 169));
  EXPECT_EQ(by_code, AdjByCodeRecord("AB7", 10500, [] {
              std::vector<std::int16_t> v(169, 0);
              v[0] = 11000;
              v[168] = -5;
              return v;
            }()));
  // Scanning from past the record finds nothing; neither does a short last record.
  EXPECT_FALSE(LaneAdj_FindByCode(a, "AB7", 694));
  // The file is now 693 bytes, so the second record is 346 bytes, one byte short of a full record.
  file.resize(file.size() - 1);
  EXPECT_FALSE(LaneAdj_FindByCode(MemoryFile(file), "AB7", 0));

  // 32 bytes: number 7 (07 00), modes, minimum 500, break values.
  const std::vector<std::uint8_t> y = {
      0x07, 0x00, '2',  '1',  '1', '2', '0', '0', '0', '0', '0', '0', 0xF4, 0x01, 0xF8, 0x2A,
      0xF8, 0x2A, 0x64, 0x00, 0,   0,   0,   0,   0,   0,   0,   0,   0,    0,    0,    0};
  // Bytes 12-13 hold the minimum (0x01F4 = 500) and bytes 14-19 the three break values (0x2AF8
  // twice, then 0x0064 = 100). Zeros pad the record to 32 bytes.
  EXPECT_EQ(y, AdjByNumber32Record(7, '2', "112", 500, {11000, 11000, 100}));
  // With 32 zero bytes ahead of it, the record must be found at position 32.
  EXPECT_EQ(32, LaneAdj_FindByNumber32(
                    MemoryFile(testkit::Concat({std::vector<std::uint8_t>(32, 0), y})), 7, 0)
                    ->position);

  // 350 bytes: number 300 (2C 01), '+', '*', minimum values 1 and 2, cell 0 = 3.
  std::vector<std::uint8_t> t(350, 0);
  // 0x012C = 300. The minimums 1 and 2 are little-endian 16-bit values at offsets 4 and 6, and
  // cell 0 is at offset 8.
  t[0] = 0x2C, t[1] = 0x01, t[2] = '+', t[3] = '*', t[4] = 1, t[6] = 2, t[8] = 3;
  EXPECT_EQ(t, AdjRecord350(300, '+', '*', 1, 2, {3}));
  EXPECT_TRUE(LaneAdj_FindAdjRecord(MemoryFile(t), 300, 0));
  // Number 301 differs from the 300 in the first two bytes, so the lookup finds nothing.
  EXPECT_FALSE(LaneAdj_FindAdjRecord(MemoryFile(t), 301, 0));
}

TEST(PointLanesTest, HitsOfTheOriginWhoseRangeHoldsTheDestination) {
  // Rows read as origin, range low, range high and number, the same layout as the hand-built bytes
  // below. For origin 2 and destination 5, the range 1-3 misses, the ranges 4-6 and 4-8 hold 5,
  // and 9-9 misses. The rows for origins 1 and 3 are never matched, which leaves the numbers 6 and
  // 7 in file order.
  MemoryFile lanes(testkit::LaneByPointFile(
      {{1, 1, 9, 4}, {2, 1, 3, 5}, {2, 4, 6, 6}, {2, 4, 8, 7}, {2, 9, 9, 8}, {3, 5, 5, 9}}));
  LaneState state;
  LoadLanesByPoint(lanes, 2, 5, state);
  ASSERT_EQ(2u, state.number_hits.size());
  EXPECT_EQ(6, state.number_hits[0].number);
  EXPECT_EQ(7, state.number_hits[1].number);
  LaneState none;
  // No row has origin 4, so nothing is loaded.
  LoadLanesByPoint(lanes, 4, 5, none);
  EXPECT_TRUE(none.number_hits.empty());
  // Hand-built bytes: origin 1, range 2-2, number 7.
  LaneState one;
  // Four little-endian 16-bit fields. Destination 2 equals both ends of the range 2-2, so the
  // range bounds count as inclusive.
  LoadLanesByPoint(MemoryFile({0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x07, 0x00}), 1, 2, one);
  ASSERT_EQ(1u, one.number_hits.size());
  EXPECT_EQ(7, one.number_hits[0].number);
}

TEST(TextLaneFileTest, SectionsAndTrailer) {
  testkit::TextLaneFileRows rows;
  rows.option_lines = {"* BRKS = 000* 300+ 999*", "* BRKS = 000+ 999*"};
  rows.areas = {{"10000", "19999", {"AAA", "ABC"}}, {"20000", "29999", {"BBB"}}};
  rows.hits = {{"AAA", "BBB", "0101", 'L', '0'}};
  // The file is parsed with and without a trailer position, and both forms must give the same
  // sections.
  for (bool position : {true, false}) {
    rows.trailer_position = position;
    Result<TextLaneFile> f = ParseTextLaneFile(FileOf(testkit::TextLaneFile(rows)));
    ASSERT_TRUE(f.ok());
    ASSERT_EQ(2u, f->option_lines.size());
    ASSERT_EQ(2u, f->areas.size());
    EXPECT_EQ((std::vector<std::string>{"AAA", "ABC"}), f->areas[0].codes);
    ASSERT_EQ(1u, f->hits.size());
    // The pair is the origin code followed by the destination code.
    EXPECT_EQ("AAABBB", f->hits[0].pair);
    EXPECT_EQ("0101", f->hits[0].number);
    EXPECT_EQ('0', f->hits[0].sub_kind);
    // The destination text "25000 " has a trailing space, and it still falls in the 20000-29999
    // area. The result must be the stored area itself, not a copy of it.
    EXPECT_EQ(&f->areas[1], FindTextLaneArea(*f, "25000 "));
    // 30000 lies above every area range.
    EXPECT_EQ(nullptr, FindTextLaneArea(*f, "30000"));

    // The second option line is the second break list; the first stays.
    FactorOptions options;
    ASSERT_EQ(kOk, ApplyTextLaneOptions(*f, options));
    // The first line lists three breaks (000*, 300+, 999*). The second line lists two, and its
    // entry 000+ must carry mark 0.
    EXPECT_EQ(3, options.brks.count);
    EXPECT_EQ(2, options.brk2.count);
    EXPECT_EQ(0, options.brk2.entries[0].mark);
  }
  // A second line that repeats the first is still the second list.
  FactorOptions same;
  ASSERT_EQ(kOk, ApplyLaneOptionLines({"* BRKS = 000* 500+ 999*", "* BRKS = 000* 500+ 999*"}, same));
  EXPECT_EQ(3, same.brks.count);
  ASSERT_EQ(3, same.brk2.count);
  // Entry 1 of the repeated list is "500+", so its code starts with '5' and, being a '+' entry,
  // has mark 0.
  EXPECT_EQ('5', same.brk2.entries[1].code[0]);
  EXPECT_EQ(0, same.brk2.entries[1].mark);
  // A second line without a list leaves the second list empty.
  FactorOptions none;
  ASSERT_EQ(kOk, ApplyLaneOptionLines({"* BRKS = 000* 999*", "* ONE_LA = YES"}, none));
  EXPECT_EQ(2, none.brks.count);
  EXPECT_EQ(0, none.brk2.count);
  EXPECT_TRUE(none.one_la);
}

TEST(TextLaneFileTest, DamagedFilesAre232) {
  testkit::TextLaneFileRows rows;
  rows.areas = {{"10000", "19999", {"AAA"}}};
  rows.hits = {{"AAA", "AAA", "0101", 'L', ' '}};
  const std::string good = testkit::TextLaneFile(rows);
  // An empty file and three short fragments must each be refused with kErrBadlal rather than
  // parsed.
  EXPECT_EQ(kErrBadlal, ParseTextLaneFile(FileOf("")).error());
  EXPECT_EQ(kErrBadlal, ParseTextLaneFile(FileOf("1000019999AAA\r\n")).error());
  EXPECT_EQ(kErrBadlal, ParseTextLaneFile(FileOf("1000019999AAA\r\n99900000001\r\n")).error());
  EXPECT_EQ(kErrBadlal, ParseTextLaneFile(FileOf("*\r\n999000000x1\r\n")).error());
  // Every cut of a good file reads or fails cleanly.
  for (std::size_t n = 0; n <= good.size(); ++n) {
    Result<TextLaneFile> f = ParseTextLaneFile(FileOf(good.substr(0, n)));
    if (f.ok()) {
      EXPECT_LE(f->hits.size(), 1u);
    }
  }
}

// A view of one version of a file: its image, stamped with the file's inode and a time.
class ImageView : public FileView {
 public:
  // The buffer is one byte longer than the text. The stamp uses a fixed inode 42, the text's size
  // and the version as its modified time, so two versions of equal size differ only in time and
  // bytes.
  ImageView(const std::string& bytes, std::int64_t version) {
    os::ReadBytes read{std::unique_ptr<std::uint8_t[]>(new std::uint8_t[bytes.size() + 1]),
                       bytes.size()};
    std::memcpy(read.data.get(), bytes.data(), bytes.size());
    os::FileStamp stamp;
    stamp.inode = 42;
    stamp.size = static_cast<std::int64_t>(bytes.size());
    stamp.modified_s = version;
    image_ = os::CountedImageForTesting(std::make_unique<const os::FileImage>(std::move(read), stamp));
  }
  std::int64_t Size() const override { return static_cast<std::int64_t>(image_->size()); }
  // Each read goes through a fresh in-memory copy of the image's bytes, so reads always see the
  // image this view holds.
  std::int64_t ReadAt(std::int64_t offset, os::MutableByteSpan out) const override {
    return MemoryFile(std::vector<std::uint8_t>(image_->bytes().begin(), image_->bytes().end()))
        .ReadAt(offset, out);
  }
  // Handing back the same image on every call lets repeated parses of one view share their kept
  // result.
  os::FileImagePtr Image() const override { return image_; }

 private:
  os::FileImagePtr image_;
};

TEST(TextLaneFileTest, KeptParseFollowsTheFileImage) {
  testkit::TextLaneFileRows rows;
  rows.areas = {{"10000", "19999", {"AAA"}}};
  rows.hits = {{"AAA", "AAA", "0101", 'L', ' '}};
  const std::string first = testkit::TextLaneFile(rows);
  rows.hits[0].number = "0202";
  const std::string second = testkit::TextLaneFile(rows);
  // The sizes must be equal, so only the bytes and the stamp's time tell the two versions apart.
  ASSERT_EQ(first.size(), second.size());

  std::shared_ptr<const ParsedTextLanes> a, b;
  const ImageView version_1(first, 1);
  ASSERT_EQ(kOk, ParseTextLaneView(version_1, &a));
  EXPECT_EQ("0101", a->file.hits.at(0).number);
  ASSERT_EQ(kOk, ParseTextLaneView(version_1, &b));
  EXPECT_EQ(a, b) << "the same image: the kept parse";
  // The same size with other bytes is another version of the file.
  const ImageView version_2(second, 2);
  ASSERT_EQ(kOk, ParseTextLaneView(version_2, &b));
  EXPECT_EQ("0202", b->file.hits.at(0).number);
  // A damaged file keeps its error while it stays as it is.
  const ImageView damaged("1000019999AAA\r\n", 3);
  // The same damaged view is parsed twice; both calls must fail and leave a and b equal.
  EXPECT_EQ(kErrBadlal, ParseTextLaneView(damaged, &a));
  EXPECT_EQ(kErrBadlal, ParseTextLaneView(damaged, &b));
  EXPECT_EQ(a, b);
  EXPECT_EQ(kErrBadlal, ParseTextLaneView(FileOf(""), &a));
  // Without an image, every parse is its own.
  ASSERT_EQ(kOk, ParseTextLaneView(FileOf(first), &a));
  ASSERT_EQ(kOk, ParseTextLaneView(FileOf(first), &b));
  EXPECT_NE(a, b);
  EXPECT_EQ("0101", b->file.hits.at(0).number);
}

class TextLaneHitsTest : public ::testing::Test {
 protected:
  // Builds a file with hit_count hits to CCC. Their numbers are 9000, 8990, 8980, … from "%03d0"
  // of 900 - i, so i = 13 gives "8870". Origins alternate AAA, BBB. The stable sort by origin puts
  // the AAA hits ahead of the BBB hits and keeps each group's order.
  TextLaneFile File(int hit_count, char kind = 'L', char sub_kind = ' ') {
    testkit::TextLaneFileRows rows;
    rows.areas = {{"10000", "19999", {"BBB", "AAA"}}, {"20000", "29999", {"CCC"}}};
    for (int i = 0; i < hit_count; ++i) {
      char number[16];
      std::snprintf(number, sizeof number, "%03d0", 900 - i);
      rows.hits.push_back({i % 2 ? "BBB" : "AAA", "CCC", number, kind, sub_kind});
    }
    std::stable_sort(rows.hits.begin(), rows.hits.end(),
                     [](const auto& a, const auto& b) { return a.origin < b.origin; });
    Result<TextLaneFile> f = ParseTextLaneFile(FileOf(testkit::TextLaneFile(rows)));
    EXPECT_TRUE(f.ok());
    return *f;
  }
  // Kind L with method letter 'A'; the ZIPs 15000 and 25000 fall in the first and second areas.
  TextLaneTerms terms_{LaneKind::kL, '0', 'A', "15000", "25000"};
  LaneState state_;
};

TEST_F(TextLaneHitsTest, FourteenHitsAreKeptInCodeOrderAndAFifteenthIs235) {
  // Fourteen hits number 9000 down to 8870. Codes are the first three digits, so "887" first and
  // "900" last shows they are kept in ascending code order.
  ASSERT_EQ(kOk, LoadTextLaneHits(File(14), terms_, state_));
  ASSERT_EQ(14u, state_.code_hits.size());
  EXPECT_EQ("887", state_.code_hits.front().code);
  EXPECT_EQ("900", state_.code_hits.back().code);
  EXPECT_EQ((std::vector<std::string>{"AAA", "BBB"}), state_.origin_areas);
  // One more hit than the fourteen allowed must fail with kErrLahcnt.
  EXPECT_EQ(kErrLahcnt, LoadTextLaneHits(File(15), terms_, state_));
  // A lane whose ZIP has no area line has no hits.
  terms_.destination_zip = "35000";
  ASSERT_EQ(kOk, LoadTextLaneHits(File(3), terms_, state_));
  EXPECT_TRUE(state_.code_hits.empty());
}

TEST_F(TextLaneHitsTest, NumberHitsByMethodLetter) {
  // 'K' keeps sub-kinds "0" and the rate record's kind letter, numbers read in 3 places.
  terms_.method_letter = 'K';
  ASSERT_EQ(kOk, LoadTextLaneHits(File(2, 'L', 'A'), terms_, state_));
  ASSERT_EQ(2u, state_.number_hits.size());
  // "9000" read in three places gives 900.
  EXPECT_EQ(900, state_.number_hits[0].number);
  EXPECT_EQ('A', state_.number_hits[0].kind);
  // Sub-kind 'B' is neither "0" nor the kind letter 'A', so no hit is kept.
  ASSERT_EQ(kOk, LoadTextLaneHits(File(2, 'L', 'B'), terms_, state_));
  EXPECT_TRUE(state_.number_hits.empty());
  // 'I' reads all 4 places; kind T sorts the numbers highest first.
  terms_.method_letter = 'I';
  ASSERT_EQ(kOk, LoadTextLaneHits(File(2), terms_, state_));
  EXPECT_EQ(9000, state_.number_hits[0].number);
  terms_ = {LaneKind::kT, '0', 'A', "15000", "25000"};
  // Three hits number 9000, 8990 and 8980; highest first puts 9000 at the front and 8980 last.
  ASSERT_EQ(kOk, LoadTextLaneHits(File(3), terms_, state_));
  ASSERT_EQ(3u, state_.number_hits.size());
  EXPECT_EQ(9000, state_.number_hits[0].number);
  EXPECT_EQ(8980, state_.number_hits[2].number);
}

}  // namespace
}  // namespace tolv

// The lane rating of a sideline prefix: the zip block file and its search, the zip-discount
// ranges, the cutting into sub-ranges, and the rating of each sub-range with its status
// handling, through an engine that answers per lane.
#include "frelane/ratesheet/lane_rating.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frelane/ratesheet/sub_ranges.h"
#include "frelane/ratesheet/tests/sheet_test_support.h"
#include "frelane/ratesheet/zip_block_file.h"
#include "frelane/rating/lane_state.h"
#include "platform/runtime/error.h"
#include "testkit/ratesheet/rate_sheet_files.h"
#include "testkit/rating/lane_lookup_files.h"

namespace frelane::ratesheet {
namespace {

namespace h = tolv::shipment_header;
using Ranges = std::vector<SuffixRange>;

// Every discount bound cuts the block it falls in: 00-99 with 50-74 becomes three sub-ranges, and
// a bound inside a block edge splits both blocks.
TEST(MergeSubRangesTest, BlocksSplitAtEveryDiscountBound) {
  EXPECT_EQ(MergeSubRanges({{"00", "99"}}, {}, "303"), (Ranges{{"00", "99"}}));
  EXPECT_EQ(MergeSubRanges({{"00", "99"}}, {{"50", "74"}}, "303"),
            (Ranges{{"00", "49"}, {"50", "74"}, {"75", "99"}}));
  EXPECT_EQ(MergeSubRanges({{"00", "49"}, {"50", "99"}}, {{"40", "59"}}, "303"),
            (Ranges{{"00", "39"}, {"40", "49"}, {"50", "59"}, {"60", "99"}}));
  // A discount range in a gap is rated; the rest of the gap is not.
  EXPECT_EQ(MergeSubRanges({{"00", "09"}, {"40", "99"}}, {{"20", "29"}}, "303"),
            (Ranges{{"00", "09"}, {"20", "29"}, {"40", "99"}}));
  // Suffixes may hold letters. The cut after 0Z starts at 1A, and the one after 2C starts at 2D.
  EXPECT_EQ(MergeSubRanges({{"0A", "9Z"}}, {{"1A", "2C"}}, "K1A"),
            (Ranges{{"0A", "0Z"}, {"1A", "2C"}, {"2D", "9Z"}}));
  // A discount range wider than the blocks adds its part outside them, here 50-99, as its own
  // sub-range.
  EXPECT_EQ(MergeSubRanges({{"00", "49"}}, {{"00", "99"}}, "303"),
            (Ranges{{"00", "49"}, {"50", "99"}}));
}

TEST(MergeSubRangesTest, OverlappingRangesAreClippedSoNoCodeIsRatedTwice) {
  // The reversed range 80-70 is dropped, 45-50 lies inside 40-59 and is dropped, and 50-69 is
  // clipped to 60-69.
  EXPECT_EQ(SortedWithoutOverlap({{"50", "69"}, {"40", "59"}, {"45", "50"}, {"80", "70"}}),
            (Ranges{{"40", "59"}, {"60", "69"}}));
  EXPECT_EQ(MergeSubRanges({{"00", "99"}}, SortedWithoutOverlap({{"40", "59"}, {"50", "69"}}),
                           "303"),
            (Ranges{{"00", "39"}, {"40", "59"}, {"60", "69"}, {"70", "99"}}));
}

class ZipBlockFileTest : public ::testing::Test {
 protected:
  Ranges BlocksOf(const std::string& prefix) {
    return ZipBlockFile(dir_.path(), "NORTHW01", prefix).Blocks();
  }
  testkit::TempDir dir_;
};

TEST_F(ZipBlockFileTest, AHandBuiltRecordReads) {
  // Two records byte by byte: 30300-30349 and 30350-30499, each with 2 reserved bytes.
  dir_.Write("NORTHW01.b", std::string("3030030349\0\0" "3035030499  ", 24));
  // The second record spans two prefixes: 303 gets its part 50-99, 304 gets all of 00-99, and 302,
  // below every record, gets nothing.
  EXPECT_EQ(BlocksOf("303"), (Ranges{{"00", "49"}, {"50", "99"}}));
  EXPECT_EQ(BlocksOf("304"), (Ranges{{"00", "99"}}));
  EXPECT_EQ(BlocksOf("302"), Ranges{});
}

TEST_F(ZipBlockFileTest, TheSearchFindsEveryPrefixAsAScanDoes) {
  // Prefixes 100, 103, 106 ... each in two blocks; 400-409 in one block across prefixes.
  std::vector<testkit::ZipBlock> blocks;
  for (int p = 100; p < 400; p += 3) {
    blocks.push_back({std::to_string(p) + "00", std::to_string(p) + "49"});
    blocks.push_back({std::to_string(p) + "50", std::to_string(p) + "99"});
  }
  blocks.push_back({"40010", "40905"});
  dir_.Write("NORTHW01.b", testkit::ZipBlockFile(blocks));
  for (int p = 99; p <= 411; ++p) {
    // Pads 99 to "099" so each prefix has three characters.
    const std::string prefix = std::to_string(p).insert(0, p < 100 ? "0" : "");
    Ranges expected;
    if (p >= 100 && p < 400 && (p - 100) % 3 == 0) expected = {{"00", "49"}, {"50", "99"}};
    // The single block 40010-40905 is clipped at both ends: 400 starts at 10, 409 ends at 05, and
    // the prefixes between are whole.
    if (p == 400) expected = {{"10", "99"}};
    if (p > 400 && p < 409) expected = {{"00", "99"}};
    if (p == 409) expected = {{"00", "05"}};
    EXPECT_EQ(BlocksOf(prefix), expected) << prefix;
  }
  // Files of one and two records are the smallest cases for the search. A prefix just below or
  // just above them finds nothing.
  for (int n : {1, 2}) {
    dir_.Write("NORTHW01.b", testkit::ZipBlockFile(std::vector(blocks.begin(), blocks.begin() + n)));
    EXPECT_EQ(BlocksOf("100").size(), static_cast<std::size_t>(n));
    EXPECT_EQ(BlocksOf("099"), Ranges{});
    EXPECT_EQ(BlocksOf("101"), Ranges{});
  }
  dir_.Write("NORTHW01.b", "");
  EXPECT_EQ(BlocksOf("100"), Ranges{});  // a tariff that serves nothing
}

TEST_F(ZipBlockFileTest, CanadianBlocksSpanningPrefixes) {
  dir_.Write("NORTHW01.b", testkit::ZipBlockFile({{"K0A0A", "K2B5Z"}}));
  EXPECT_EQ(BlocksOf("K0A"), (Ranges{{"0A", "9Z"}}));
  EXPECT_EQ(BlocksOf("K1C"), (Ranges{{"0A", "9Z"}}));
  EXPECT_EQ(BlocksOf("K2B"), (Ranges{{"0A", "5Z"}}));
  EXPECT_EQ(BlocksOf("K2C"), Ranges{});
}

// The name is padded to eight characters before ".b". A missing file raises a RuntimeError that
// names it, and the file is not created.
TEST_F(ZipBlockFileTest, MissingFilesAndUnsafeNamesAreReportedNotCreated) {
  try {
    ZipBlockFile(dir_.path(), "ABC", "303");
    ADD_FAILURE() << "no error";
  } catch (const runtime::RuntimeError& e) {
    EXPECT_NE(e.Description().find("\"ABC     .b\""), std::string::npos) << e.Description();
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.File("ABC     .b")));
  // A name that reaches outside the data directory is refused.
  EXPECT_THROW(ZipBlockFile(dir_.path(), "../X", "303"), runtime::RuntimeError);
  dir_.Write("abc     .B", testkit::ZipBlockFile({{"30300", "30399"}}));
  // The name and extension match regardless of case.
  EXPECT_EQ(ZipBlockFile(dir_.path(), "ABC", "303").Blocks().size(), 1u);  // any case
}

TEST_F(ZipBlockFileTest, DiscountRangesTouchingTheLane) {
  dir_.Write("zipdisc.dat", testkit::ZipDiscountFile({
                                {"30000", "31999", "30340", "30359", 5},   // split 40-59
                                {"30000", "31999", "30290", "30310", 5},   // starts earlier
                                {"30000", "31999", "30390", "30420", 5},   // ends later
                                {"30000", "31999", "30320", "30330", 5, 0, 0, 0, true},
                                {"40000", "41999", "30300", "30399", 5},   // other origin
                            }));
  // Origin 30301 falls in 30000-31999. The destination ranges are cut to prefix 303: 30290-30310
  // gives 00-10 and 30390-30420 gives 90-99. The flagged record and the record for origin 40000
  // add nothing.
  EXPECT_EQ(LoadZipDiscountRanges(dir_.File("zipdisc.dat"), "30301", "303", "303", true),
            (Ranges{{"00", "10"}, {"40", "59"}, {"90", "99"}}));
  // To the headline the sideline is the origin: the origin bounds are cut to the prefix.
  EXPECT_EQ(LoadZipDiscountRanges(dir_.File("zipdisc.dat"), "310", "30345", "310", false),
            (Ranges{{"00", "99"}}));
  // A missing discount file gives no ranges and raises no error.
  EXPECT_EQ(LoadZipDiscountRanges(dir_.File("none.dat"), "30301", "303", "303", true), Ranges{});
}

// The fixture is its own definition and row writer. LaneRating reads headline_ and from_headline_
// and records rows as "prefix zip", with " split" added where one applies.
class RateLaneTest : public testing::SheetTest, public RateSheetDefinition, public RateSheetRowWriter {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    dir_.Write("NORTHW01.b", testkit::ZipBlockFile({{"30300", "30349"},
                                                   {"30350", "30399"},
                                                   {"30400", "30499"},
                                                   {"K1A0A", "K1A9Z"}}));
    // Counts floor queries to show there is one per rated sub-range.
    Lookups().GetFloorCharge = [this] {
      ++floor_calls_;
      return 0.0;
    };
    run_.StartRun();
    run_.ExportOutput = true;
    run_.WithNotes = false;
  }
  std::string HeadlineZip() override { return headline_; }
  bool FromHeadline() override { return from_headline_; }
  void ExportGroupRow(const RateSheetGroup& g, bool split) override {
    rows_.push_back(g.PrefixText + " " + g.ZipText + (split ? " split" : ""));
  }
  void PrintGroupRow(const RateSheetGroup&, bool) override {}

  void Rate(const std::string& prefix) { lane_.RateLane(prefix); }

  std::string headline_ = "30301";
  bool from_headline_ = true;
  RateSheetRunState run_;
  LaneRating lane_{run_, *this, *this};
  std::vector<std::string> rows_;
  int floor_calls_ = 0;
};

TEST_F(RateLaneTest, OneEngineCallPerSubRangeByItsFirstCode) {
  Rate("303");
  // Prefix 303 has two blocks, so there are two calls, by their first codes 30300 and 30350.
  EXPECT_EQ(log_->rate_calls, 2);
  EXPECT_EQ(log_->destinations, (std::vector<std::string>{"30300", "30350"}));
  EXPECT_EQ(log_->origins, (std::vector<std::string>{"30301", "30301"}));
  EXPECT_EQ(floor_calls_, 2);
  EXPECT_EQ(rows_, (std::vector<std::string>{"303-303 00-99"}));  // equal results, one row
  EXPECT_EQ(modMain::Lane().OriginState, "");  // no state.dat in this data set

  // The tariff has no block for 305, so no engine call is made and rows_ is unchanged.
  Rate("305");  // no block: no call, no row
  EXPECT_EQ(log_->rate_calls, 2);
  EXPECT_EQ(rows_.size(), 1u);
}

TEST_F(RateLaneTest, DiscountRangesSplitTheLaneWhenUsed) {
  dir_.Write("zipdisc.dat",
             testkit::ZipDiscountFile({{"30000", "31999", "30410", "30419", 5, 30, 0, 0}}));
  Rate("304");
  EXPECT_EQ(log_->rate_calls, 1);
  UseZipDiscounts() = true;
  Rate("304");
  // Without discounts 304 is one call. With 30410-30419, 00-99 becomes three sub-ranges, making
  // four calls in total.
  EXPECT_EQ(log_->rate_calls, 4);
  EXPECT_EQ(run_.SubRanges, (Ranges{{"00", "09"}, {"10", "19"}, {"20", "99"}}));
}

TEST_F(RateLaneTest, ToTheHeadlineThePrefixIsTheOrigin) {
  from_headline_ = false;
  // To the headline the prefix fills the origin slot, and its letter suffixes are rated from 0A.
  Rate("K1A");
  EXPECT_EQ(log_->origins, (std::vector<std::string>{"K1A0A"}));
  EXPECT_EQ(log_->destinations, (std::vector<std::string>{"30301"}));
  EXPECT_EQ(rows_, (std::vector<std::string>{"K1A-K1A 0A-9Z"}));
}

TEST_F(RateLaneTest, RefusedSubRangesAreLeftOut) {
  engine_->status = [](const std::string&, const std::string& d) {
    // 217 here concerns the destination, which is the sideline under "From Headline", so the range
    // is skipped, not stopped.
    if (d == "30300") return std::string("0217");  // the sideline is not in the tariff
    if (d == "30350") return std::string("SG01");  // not a number, still not rated
    return std::string("    ");
  };
  Rate("303");
  EXPECT_TRUE(rows_.empty());
  EXPECT_FALSE(run_.RunStopped);
  // The next prefix rates normally: a skipped sub-range leaves no lasting state.
  Rate("304");
  EXPECT_EQ(rows_, (std::vector<std::string>{"304-304 00-99"}));
}

TEST_F(RateLaneTest, ARefusedHeadlineStopsTheRunOnce) {
  engine_->status = [](const std::string&, const std::string&) { return std::string("0216"); };
  user_.ExpectMsgBox(forms::MsgBoxResult::kOK, "Invalid Headline Zip");
  Rate("303");
  // The run stops at the first refused sub-range, so 30350 is never rated.
  EXPECT_EQ(log_->rate_calls, 1);  // the rest of the prefix is not rated
  EXPECT_TRUE(run_.RunStopped);
  EXPECT_TRUE(run_.HeadlineInvalid);
  EXPECT_TRUE(rows_.empty());
  EXPECT_EQ(testing::HeaderTextOf(h::kStatus), "0216");

  // 216 under "To Headline" is the sideline's and only skips it.
  run_.StartRun();
  from_headline_ = false;
  Rate("303");
  EXPECT_FALSE(run_.RunStopped);

  // 217 under "To Headline" is the headline's and stops the run.
  engine_->status = [](const std::string&, const std::string&) { return std::string("0217"); };
  user_.ExpectMsgBox(forms::MsgBoxResult::kOK, "Invalid Headline Zip");
  const int calls = log_->rate_calls;
  Rate("303");
  EXPECT_EQ(log_->rate_calls, calls + 1);
  EXPECT_TRUE(user_.AllMessageBoxesShown());
  EXPECT_TRUE(run_.RunStopped);
  EXPECT_TRUE(run_.HeadlineInvalid);
  EXPECT_TRUE(rows_.empty());
}

// A headline the engine does not take as a code at all (117 as the origin, 118 as the
// destination) stops the run as one outside the tariff does; the same refusal of the
// sideline only skips it.
TEST_F(RateLaneTest, AHeadlineTheEngineDoesNotTakeAsACodeStopsTheRun) {
  struct Case {
    bool from_headline;
    const char* status;
    bool stops;
  };
  for (const Case& c : {Case{true, "0117", true}, Case{false, "0118", true},
                        Case{false, "0117", false}, Case{true, "0118", false}}) {
    SCOPED_TRACE(std::string(c.status) + (c.from_headline ? " from" : " to"));
    run_.StartRun();
    rows_.clear();
    from_headline_ = c.from_headline;
    headline_ = "303";
    const std::string status = c.status;
    // A refused headline fails every call; a refused sideline only its first sub-range.
    engine_->status = [status, c](const std::string& o, const std::string& d) {
      // A refused sideline fails only 30300, so 303 is rated once more and yields the single row
      // 50-99.
      return c.stops || (c.from_headline ? d : o) == "30300" ? status : std::string("    ");
    };
    if (c.stops) user_.ExpectMsgBox(forms::MsgBoxResult::kOK, "Invalid Headline Zip");
    const int calls = log_->rate_calls;
    Rate("303");
    EXPECT_TRUE(user_.AllMessageBoxesShown());
    EXPECT_EQ(run_.RunStopped, c.stops);
    EXPECT_EQ(run_.HeadlineInvalid, c.stops);
    EXPECT_EQ(log_->rate_calls, calls + (c.stops ? 1 : 2));
    EXPECT_EQ(rows_,
              c.stops ? std::vector<std::string>{} : std::vector<std::string>{"303-303 50-99"});
  }
}

TEST_F(RateLaneTest, DifferentResultsMakeSplitRows) {
  // 30350 prices differently from 30300, so the two halves of 303 become separate split rows.
  engine_->rate = [](const std::string&, const std::string& d) { return d == "30350" ? 900 : 1000; };
  Rate("303");
  EXPECT_EQ(rows_, (std::vector<std::string>{"303-303 00-49 split", "303-303 50-99 split"}));
}

TEST_F(RateLaneTest, NoTariffRatesNothing) {
  // Blanks the tariff name, as when no tariff fits the lane, so BuildSubRanges returns before
  // reading any block file.
  Lookups().SelectTariff = [](bool) {
    modTolvDeclares32::ShipmentRecord().header().SetText(h::kTariffName, "");
  };
  Rate("303");
  EXPECT_EQ(log_->rate_calls, 0);
  EXPECT_TRUE(run_.SubRanges.empty());
}

}  // namespace
}  // namespace frelane::ratesheet

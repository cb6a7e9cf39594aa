// The one read-only file type on both of its paths: a file served as its image and the
// same file read through a descriptor answer every question alike.
#include "platform/os/read_only_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "platform/os/file_cache.h"
#include "testkit/temp_dir.h"

namespace os {
namespace {

// The parameter tells whether files are imaged (true) or read through a descriptor.
class ReadOnlyFileTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    limit_ = MaxFileImageSize();
    SetMaxFileImageSizeForTesting(GetParam() ? limit_ : 0);
    dir_.Write("R.R01", "0123456789");
  }
  void TearDown() override { SetMaxFileImageSizeForTesting(limit_); }

  std::string At(const ReadOnlyFile& file, std::int64_t offset, std::size_t n) {
    std::array<std::uint8_t, 16> buffer{};
    const std::int64_t got = file.ReadAt(offset, MutableByteSpan(buffer.data(), n));
    if (got < 0) return "<error>";
    return std::string(buffer.begin(), buffer.begin() + got);
  }

  testkit::TempDir dir_;
  std::size_t limit_ = 0;
};

TEST_P(ReadOnlyFileTest, SizeAndPositionedReads) {
  const ReadOnlyFile file = ReadOnlyFile::Open(dir_.File("R.R01"));
  ASSERT_TRUE(file.is_open());
  EXPECT_EQ(GetParam(), file.image() != nullptr);
  EXPECT_EQ(GetParam(), file.descriptor() < 0);
  EXPECT_EQ(10, file.Size());
  EXPECT_EQ("0123", At(file, 0, 4));
  EXPECT_EQ("789", At(file, 7, 8)) << "short at the end";
  EXPECT_EQ("", At(file, 10, 4));
  EXPECT_EQ("", At(file, 99, 4));
  EXPECT_EQ("<error>", At(file, -1, 4));
}

// Files opened from one hold answer as the file itself; one that takes a hold of its own
// keeps the file once the lender let go of it.
TEST_P(ReadOnlyFileTest, FilesReadThroughAHoldAndTakingTheirOwn) {
  ReadOnlyFile opened = ReadOnlyFile::Open(dir_.File("R.R01"));
  ASSERT_TRUE(opened.kept());
  CallHold hold;
  hold.Serve(opened.kept(), 1);
  opened.Close();
  ReadOnlyFile first(hold);
  ReadOnlyFile second(hold);
  ASSERT_TRUE(first.is_open());
  EXPECT_EQ(&hold, first.lender());
  EXPECT_EQ(GetParam(), first.image() != nullptr);
  EXPECT_EQ(10, first.Size());
  first.Close();
  EXPECT_FALSE(first.is_open());
  ReadOnlyFile moved = std::move(second);
  EXPECT_FALSE(second.is_open());  // NOLINT(bugprone-use-after-move): moved from is closed
  moved.TakeOwnHold();
  hold.Reset();
  EXPECT_EQ(nullptr, moved.lender());
  EXPECT_EQ("789", At(moved, 7, 8));
}

// The descriptor a file the cache did not serve is read through is counted as held outside
// the cache while it is open, and closed with the file.
TEST_P(ReadOnlyFileTest, AFileTheCacheDidNotServeIsCountedOutsideIt) {
  const FileCacheUsage before = CachedFilesUsage();
  {
    ReadOnlyFile file = ReadOnlyFile::OpenUncached(dir_.File("R.R01"));
    ASSERT_TRUE(file.is_open());
    EXPECT_EQ("789", At(file, 7, 8));
    EXPECT_FALSE(KeptPastItsCall(file.kept()));
    const FileCacheUsage open = CachedFilesUsage();
    EXPECT_EQ(before.outside_descriptors + 1, open.outside_descriptors);
    EXPECT_EQ(before.in_use + 1, open.in_use);
  }
  EXPECT_EQ(before.outside_descriptors, CachedFilesUsage().outside_descriptors);
  EXPECT_EQ(before.in_use, CachedFilesUsage().in_use);
}

// A file grown or cut short while open reads as it was found, where it still can; bytes
// it no longer holds are a failed read, never an early end.
TEST_P(ReadOnlyFileTest, AFileChangedInLengthWhileOpenReadsAsFound) {
  const ReadOnlyFile file = ReadOnlyFile::Open(dir_.File("R.R01"));
  ASSERT_TRUE(file.is_open());
  dir_.Write("R.R01", "0123456789ABC");
  EXPECT_EQ(10, file.Size());
  EXPECT_EQ("789", At(file, 7, 8)) << "nothing past what was found";
  ASSERT_EQ(0, ::truncate(dir_.File("R.R01").c_str(), 4));
  EXPECT_EQ(10, file.Size());
  EXPECT_EQ("0123", At(file, 0, 4));
  EXPECT_EQ(GetParam() ? "2345" : "<error>", At(file, 2, 4));
  EXPECT_EQ(GetParam() ? "9" : "<error>", At(file, 9, 4));
  EXPECT_EQ("", At(file, 10, 4));
}

TEST_P(ReadOnlyFileTest, MissingMovedAndClosedFilesAreNotOpen) {
  EXPECT_FALSE(ReadOnlyFile::Open(dir_.File("none")).is_open());
  EXPECT_FALSE(ReadOnlyFile::Open(dir_.path()).is_open()) << "a directory is no data file";
  ReadOnlyFile file = ReadOnlyFile::Open(dir_.File("R.R01"));
  ReadOnlyFile moved = std::move(file);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ("01", At(moved, 0, 2));
  moved.Close();
  EXPECT_FALSE(moved.is_open());
  EXPECT_EQ(-1, moved.Size());
  EXPECT_EQ("<error>", At(moved, 0, 2));
}

TEST_P(ReadOnlyFileTest, StreamsReadTheLinesAsStoredAndEmptyFilesOpen) {
  dir_.Write("F.F01", "first\r\nsecond\n");
  ReadOnlyStream stream = OpenReadOnlyStream(dir_.File("F.F01"));
  ASSERT_TRUE(stream.is_open());
  EXPECT_EQ(GetParam(), stream.image() != nullptr);
  ASSERT_NE(nullptr, stream.kept()) << "served by the cache, image or descriptor";
  char line[32];
  ASSERT_NE(nullptr, stream.GetLine(line, sizeof line));
  EXPECT_STREQ("first\r\n", line);
  ASSERT_NE(nullptr, stream.GetLine(line, sizeof line));
  EXPECT_STREQ("second\n", line);
  EXPECT_EQ(nullptr, stream.GetLine(line, sizeof line));
  stream.Rewind();
  ASSERT_NE(nullptr, stream.GetLine(line, sizeof line));
  EXPECT_STREQ("first\r\n", line);

  dir_.Write("E.F01", "");
  ReadOnlyStream empty = OpenReadOnlyStream(dir_.File("E.F01"));
  ASSERT_TRUE(empty.is_open());
  EXPECT_NE(nullptr, empty.kept()) << "an empty file is the cache's too";
  EXPECT_EQ(nullptr, empty.GetLine(line, sizeof line));
  EXPECT_TRUE(empty.eof());
  EXPECT_FALSE(OpenReadOnlyStream(dir_.File("none")).is_open());
}

// What each call gives, one line per call, the stream's end and error states after it.
using StreamCall = std::function<std::string(std::FILE*, ReadOnlyStream&, bool stdio)>;
std::string Trace(std::FILE* file, ReadOnlyStream& stream, bool stdio,
                  const std::vector<StreamCall>& calls) {
  std::string trace;
  for (const StreamCall& call : calls) {
    trace += call(file, stream, stdio);
    const bool eof = stdio ? std::feof(file) != 0 : stream.eof();
    const bool error = stdio ? std::ferror(file) != 0 : stream.error();
    trace += eof ? " eof" : "";
    trace += error ? " error" : "";
    trace += "\n";
  }
  return trace;
}

StreamCall GetLine(int size) {
  return [size](std::FILE* file, ReadOnlyStream& stream, bool stdio) {
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '#');
    const char* got =
        stdio ? std::fgets(buffer.data(), size, file) : stream.GetLine(buffer.data(), size);
    return got == nullptr ? std::string("null") : "[" + std::string(got) + "]";
  };
}
StreamCall GetChar() {
  return [](std::FILE* file, ReadOnlyStream& stream, bool stdio) {
    return std::to_string(stdio ? std::fgetc(file) : stream.GetChar());
  };
}
StreamCall Read(std::size_t size, std::size_t count) {
  return [size, count](std::FILE* file, ReadOnlyStream& stream, bool stdio) {
    std::string out(size * count, '#');
    const std::size_t got =
        stdio ? std::fread(out.data(), size, count, file) : stream.Read(out.data(), size, count);
    return std::to_string(got) + " [" + out.substr(0, got * size) + "]";
  };
}
StreamCall Seek(long offset) {
  return [offset](std::FILE* file, ReadOnlyStream& stream, bool stdio) {
    // A memory stream refuses an offset past its end; a file takes it. Both read nothing
    // there, which is what readers rely on.
    const bool ok = stdio ? std::fseek(file, offset, SEEK_SET) == 0 : stream.Seek(offset);
    return std::string(ok || offset > 0 ? "seek" : "refused");
  };
}
StreamCall Rewind() {
  return [](std::FILE* file, ReadOnlyStream& stream, bool stdio) {
    stdio ? std::rewind(file) : stream.Rewind();
    return std::string("rewind");
  };
}

// The stream answers every call as the C library's stream over the same file does: lines
// cut by the buffer, a last line without its end, CR LF kept, a line filling the buffer
// exactly at the end of the file (the end not yet met), empty files, whole items, seeks.
TEST_P(ReadOnlyFileTest, StreamsReadAsTheCLibraryReads) {
  const std::vector<std::pair<std::string, std::vector<StreamCall>>> cases = {
      {"ab\r\ncd\nlast", {GetLine(16), GetLine(16), GetLine(16), GetLine(16), GetLine(16)}},
      {"abcdefgh\nxy", {GetLine(4), GetLine(4), GetLine(4), GetLine(4), GetLine(4), GetLine(1)}},
      {"abc", {GetLine(4), GetLine(4), Rewind(), GetLine(5), GetLine(5)}},
      {"abc\n", {GetLine(4), GetLine(4), GetChar(), GetLine(4)}},
      {"", {GetLine(8), GetChar(), Read(1, 4), Rewind(), GetChar()}},
      {"0123456789", {Read(4, 2), Read(4, 2), Read(4, 1), GetChar(), Rewind(), Read(3, 0)}},
      {"\x05hello\x03" "abc", {Seek(6), GetChar(), Read(1, 3), Seek(0), GetChar(), Read(1, 5),
                             Seek(99), GetChar(), Seek(-1), GetChar(), Seek(11), GetChar()}},
      {std::string("a\0b\nc", 5), {GetLine(8), GetChar(), GetChar()}},
  };
  int n = 0;
  for (const auto& [bytes, calls] : cases) {
    const std::string name = "S" + std::to_string(n++) + ".F01";
    dir_.Write(name, bytes);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(dir_.File(name).c_str(), "rb"),
                                                        &std::fclose);
    ASSERT_NE(nullptr, file);
    ReadOnlyStream stream = OpenReadOnlyStream(dir_.File(name));
    ASSERT_TRUE(stream.is_open());
    EXPECT_EQ(Trace(file.get(), stream, true, calls), Trace(file.get(), stream, false, calls))
        << "over " << testing::PrintToString(bytes);
  }
}

// A descriptor is read a piece at a time: lines across the pieces' seams read whole, and a
// file cut short since it was found reads as an error, never as an early end.
TEST_P(ReadOnlyFileTest, StreamsReadAcrossPiecesAndTellACutFile) {
  std::string text;
  for (int i = 0; text.size() < 200'000; ++i) text += " line " + std::to_string(i) + "\r\n";
  dir_.Write("L.F01", text);
  ReadOnlyStream stream = OpenReadOnlyStream(dir_.File("L.F01"));
  ASSERT_TRUE(stream.is_open());
  EXPECT_EQ(static_cast<std::int64_t>(text.size()), stream.Size());
  std::string read;
  char line[64];
  while (stream.GetLine(line, sizeof line) != nullptr) read += line;
  EXPECT_EQ(text, read);
  EXPECT_TRUE(stream.eof());
  EXPECT_FALSE(stream.error());

  // Rewritten in place: a descriptor reads the new bytes from the start again.
  stream.Rewind();
  const int fd = ::open(dir_.File("L.F01").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(4, ::pwrite(fd, "LINE", 4, 1));
  ::close(fd);
  const std::string first_line = text.substr(0, text.find('\n') + 1);
  ASSERT_NE(nullptr, stream.GetLine(line, sizeof line));
  EXPECT_EQ(GetParam() ? first_line : " LINE" + first_line.substr(5), std::string(line));

  stream.Rewind();
  ASSERT_EQ(0, ::truncate(dir_.File("L.F01").c_str(), 1000));
  std::string rest(text.size(), '#');
  const std::size_t got = stream.Read(rest.data(), 1, rest.size());
  EXPECT_EQ(GetParam(), got == text.size());
  EXPECT_EQ(!GetParam(), stream.error()) << "a cut descriptor fails, an image reads whole";
}

// A stream is the cache's: asked for again, the file kept (image, or descriptor above the
// image limit) is served again, with no descriptor of the stream's own.
TEST_P(ReadOnlyFileTest, AStreamAskedForAgainIsServedTheFileTheCacheKeeps) {
  SetSettleTimeForTesting(std::chrono::milliseconds(0));
  dir_.Write("K.F01", "kept\n");
  const ReadOnlyStream first = OpenReadOnlyStream(dir_.File("K.F01"));
  const ReadOnlyStream again = OpenReadOnlyStream(dir_.File("K.F01"));
  ASSERT_NE(nullptr, first.kept());
  EXPECT_EQ(first.kept(), again.kept());
  EXPECT_EQ(GetParam() ? 0u : 1u, CachedFilesUsage().descriptors);
  SetSettleTimeForTesting(kDefaultSettleTime);
}

// Bytes in memory read as a file holding them does; a closed or moved-from stream reads
// nothing.
TEST(ReadOnlyStreamTest, BytesInMemoryAndClosedStreams) {
  const std::string text = "one\ntwo";
  ReadOnlyStream stream = ReadOnlyStream::OverBytesForTesting(
      ByteSpan(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(&stream, stream.get());
  EXPECT_EQ(7, stream.Size());
  char line[8];
  ASSERT_NE(nullptr, stream.GetLine(line, sizeof line));
  ReadOnlyStream moved = std::move(stream);
  EXPECT_FALSE(stream.is_open());
  EXPECT_EQ(nullptr, stream.get());
  EXPECT_EQ(EOF, stream.GetChar());
  ASSERT_NE(nullptr, moved.GetLine(line, sizeof line));
  EXPECT_STREQ("two", line);
  moved.Close();
  EXPECT_EQ(nullptr, moved.GetLine(line, sizeof line));
  EXPECT_FALSE(moved.Seek(0));
}

INSTANTIATE_TEST_SUITE_P(Both, ReadOnlyFileTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Image" : "Descriptor"; });

}  // namespace
}  // namespace os

// What readers made of a file is handed out again for the very image it was made of, and
// for no other: not for a new version of the file, not as another kind of thing.
#include "platform/os/parsed_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace os {
namespace {

FileImagePtr Image(const std::string& bytes, std::uint64_t inode, std::int64_t version) {
  ReadBytes read{std::unique_ptr<std::uint8_t[]>(new std::uint8_t[bytes.size() + 1]),
                 bytes.size()};
  std::memcpy(read.data.get(), bytes.data(), bytes.size());
  FileStamp stamp;
  stamp.inode = inode;
  stamp.modified_s = version;
  return CountedImageForTesting(std::make_unique<const FileImage>(std::move(read), stamp));
}

struct Lines {
  std::string first;
};
struct Count {
  int n = 0;
};

class ParsedFilesTest : public ::testing::Test {
 protected:
  void TearDown() override { ForgetParsedFiles(); }
};

TEST_F(ParsedFilesTest, KeptForTheSameImageOnlyAndByKind) {
  const FileImagePtr v1 = Image("one", 7, 1);
  EXPECT_EQ(nullptr, KeptParse<Lines>(v1));
  KeepParse(v1, std::make_shared<const Lines>(Lines{"one"}));
  ASSERT_NE(nullptr, KeptParse<Lines>(v1));
  EXPECT_EQ("one", KeptParse<Lines>(v1)->first);
  EXPECT_EQ(nullptr, KeptParse<Count>(v1)) << "another kind of thing";
  KeepParse(v1, std::make_shared<const Count>(Count{3}));
  EXPECT_EQ(3, KeptParse<Count>(v1)->n);
  EXPECT_EQ("one", KeptParse<Lines>(v1)->first) << "kinds kept apart";

  // The same bytes read again make another image: another version as far as the cache
  // knows, never served from the first.
  const FileImagePtr again = Image("one", 7, 1);
  EXPECT_EQ(nullptr, KeptParse<Lines>(again));
  // A new version of the file replaces the old one's for that kind.
  const FileImagePtr v2 = Image("two", 7, 2);
  KeepParse(v2, std::make_shared<const Lines>(Lines{"two"}));
  EXPECT_EQ("two", KeptParse<Lines>(v2)->first);
  EXPECT_EQ(nullptr, KeptParse<Lines>(v1));
  EXPECT_EQ(3, KeptParse<Count>(v1)->n);

  KeepParse(FileImagePtr(), std::make_shared<const Lines>(Lines{"none"}));
  EXPECT_EQ(nullptr, KeptParse<Lines>(FileImagePtr())) << "no image, nothing kept";
}

TEST_F(ParsedFilesTest, WhatWasMadeGoesWithItsImageAndTheListIsBounded) {
  std::weak_ptr<const Count> made;
  {
    FileImagePtr image = Image("x", 1, 1);
    auto count = std::make_shared<const Count>(Count{1});
    made = count;
    KeepParse(image, std::move(count));
    EXPECT_EQ(1, KeptParse<Count>(image)->n);
  }
  // Nobody holds the image: what was made of it is not held either once the list is looked
  // over (as the cache lets go of anything).
  KeepParse(Image("w", 2, 1), std::make_shared<const Count>(Count{5}));
  EXPECT_TRUE(made.expired()) << "its image is gone";

  std::vector<FileImagePtr> images;
  for (std::uint64_t inode = 100; inode < 300; ++inode) {
    images.push_back(Image("y", inode, 1));
    KeepParse(images.back(), std::make_shared<const Count>(Count{2}));
  }
  EXPECT_EQ(nullptr, KeptParse<Count>(images.front())) << "the oldest dropped beyond the bound";
  EXPECT_EQ(2, KeptParse<Count>(images.back())->n);
  ForgetParsedFiles();
  EXPECT_EQ(nullptr, KeptParse<Count>(images.back()));
}

}  // namespace
}  // namespace os

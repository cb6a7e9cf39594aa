// The image cache by itself: what is held is never let go of and counts against the bounds;
// what is given back goes in the order it was given back; one entry a file.
#include "platform/os/image_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <barrier>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace os::file_cache_internal {
namespace {

FileStamp StampNumbered(std::uint64_t inode, std::int64_t size) {
  FileStamp stamp;
  stamp.inode = inode;
  stamp.size = size;
  return stamp;
}

// An image of size bytes, stamped with inode.
FileImagePtr Bytes(std::size_t size, std::uint64_t inode = 1) {
  ReadBytes bytes{std::unique_ptr<std::uint8_t[]>(new std::uint8_t[size]()), size};
  return std::make_shared<const FileImage>(std::move(bytes),
                                           StampNumbered(inode, static_cast<std::int64_t>(size)));
}

// An open descriptor, stamped with inode.
FileImagePtr Descriptor(std::uint64_t inode = 1) {
  return std::make_shared<const FileImage>(::dup(0), StampNumbered(inode, 1));
}

class ImageCacheTest : public ::testing::Test {
 protected:
  // Room for 100 bytes of images, 2 descriptors and 5 files.
  ImageCache cache_{{100, 2, 5}};

  // Inserted and given back at once: kept, held by nobody.
  void Given(const std::string& path, FileImagePtr image) { cache_.Insert(path, std::move(image)); }
  bool Kept(const std::string& path) { return cache_.Has(path); }
};

TEST_F(ImageCacheTest, WhatIsHeldIsChargedAndNeverLetGoOf) {
  FileImagePtr held = cache_.Insert("held", Bytes(60));
  EXPECT_EQ(60u, cache_.Usage().image_bytes);
  EXPECT_EQ(1u, cache_.Usage().in_use);
  // 60 + 60 passes the bound: the newcomer is not held, so it is the one to go.
  Given("other", Bytes(60));
  EXPECT_TRUE(Kept("held"));
  EXPECT_FALSE(Kept("other"));
  EXPECT_EQ(60u, cache_.Usage().image_bytes);

  // Two held at once pass the bound; nothing is dropped while they are held.
  FileImagePtr second = cache_.Insert("second", Bytes(60));
  EXPECT_EQ(120u, cache_.Usage().image_bytes);
  EXPECT_TRUE(Kept("held"));
  EXPECT_TRUE(Kept("second"));
  // Given back, the bound holds again at once.
  held.reset();
  EXPECT_EQ(60u, cache_.Usage().image_bytes);
  EXPECT_FALSE(Kept("held"));
  EXPECT_EQ(1u, cache_.Usage().in_use);
}

TEST_F(ImageCacheTest, EntriesGivenBackGoInTheOrderTheyWereGivenBack) {
  FileImagePtr a = cache_.Insert("a", Bytes(30));
  FileImagePtr b = cache_.Insert("b", Bytes(30));
  FileImagePtr c = cache_.Insert("c", Bytes(30));
  a.reset();
  c.reset();
  b.reset();
  Given("d", Bytes(30));  // 120: one must go
  EXPECT_FALSE(Kept("a"));
  EXPECT_TRUE(Kept("c"));
  // Served again, c is newer than b.
  cache_.Find("c");
  Given("e", Bytes(30));
  EXPECT_FALSE(Kept("b"));
  EXPECT_TRUE(Kept("c"));
  EXPECT_TRUE(Kept("d"));
  EXPECT_TRUE(Kept("e"));
}

TEST_F(ImageCacheTest, EachKindAndTheFileCountHaveTheirOwnBound) {
  FileImagePtr image = cache_.Insert("image", Bytes(10));
  Given("d1", Descriptor(1));
  Given("d2", Descriptor(2));
  Given("d3", Descriptor(3));
  EXPECT_EQ(2u, cache_.Usage().descriptors);
  EXPECT_FALSE(Kept("d1"));
  EXPECT_TRUE(Kept("image")) << "a descriptor makes room among descriptors only";
  Given("f1", Bytes(1, 11));
  Given("f2", Bytes(1, 12));
  Given("f3", Bytes(1, 13));
  EXPECT_EQ(5u, cache_.Usage().files);
  EXPECT_TRUE(Kept("image"));
}

TEST_F(ImageCacheTest, OneEntryAFileWhoeverReadsIt) {
  FileImagePtr first = cache_.Insert("file", Bytes(10, 7));
  // Read again by another reader meanwhile: the one kept is given, the copy dropped.
  FileImagePtr copy = Bytes(10, 7);
  std::weak_ptr<const FileImage> copy_alive = copy;
  FileImagePtr second = cache_.Insert("file", std::move(copy));
  EXPECT_EQ(first.get(), second.get());
  EXPECT_TRUE(copy_alive.expired());
  EXPECT_EQ(10u, cache_.Usage().image_bytes);

  // Another state of the file replaces it; the old one lives on with its holders.
  std::weak_ptr<const FileImage> old_alive = first->weak_from_this();
  FileImagePtr changed = cache_.Insert("file", Bytes(20, 8));
  EXPECT_EQ(changed.get(), cache_.Find("file").get());
  EXPECT_EQ(20u, cache_.Usage().image_bytes);
  EXPECT_FALSE(old_alive.expired());
  first.reset();
  second.reset();
  EXPECT_TRUE(old_alive.expired()) << "freed with its last holder";
  EXPECT_EQ(1u, cache_.Usage().in_use);
}

TEST_F(ImageCacheTest, ErasedWhileHeldItGoesWithItsLastHolder) {
  FileImagePtr held = cache_.Insert("file", Bytes(10));
  std::weak_ptr<const FileImage> alive = held->weak_from_this();
  cache_.Erase("file", held.get());
  EXPECT_EQ(nullptr, cache_.Find("file"));
  EXPECT_EQ(0u, cache_.Usage().image_bytes);
  EXPECT_EQ(10u, held->bytes().size()) << "still readable by its holder";
  held.reset();
  EXPECT_TRUE(alive.expired());
  EXPECT_EQ(0u, cache_.Usage().in_use);
}

TEST_F(ImageCacheTest, ThreadsMissingOneFileAtOnceEndUpWithOneEntry) {
  constexpr int kThreads = 8;
  std::barrier start(kThreads);
  std::vector<FileImagePtr> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      got[t] = cache_.Insert("file", Bytes(10, 3));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const FileImagePtr& image : got) EXPECT_EQ(got[0].get(), image.get());
  EXPECT_EQ(1u, cache_.Usage().files);
  EXPECT_EQ(1u, cache_.Usage().in_use);
}

}  // namespace
}  // namespace os::file_cache_internal

// The image cache by itself: what is held is never let go of and counts against the bounds;
// what is given back goes in the order it was given back; one entry a file; a reference that
// does not hold an entry takes it again only while it is kept.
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
std::unique_ptr<const FileImage> Bytes(std::size_t size, std::uint64_t inode = 1) {
  ReadBytes bytes{std::unique_ptr<std::uint8_t[]>(new std::uint8_t[size]()), size};
  return std::make_unique<const FileImage>(std::move(bytes),
                                           StampNumbered(inode, static_cast<std::int64_t>(size)));
}

// An open descriptor, stamped with inode.
std::unique_ptr<const FileImage> Descriptor(std::uint64_t inode = 1) {
  return std::make_unique<const FileImage>(::dup(0), StampNumbered(inode, 1));
}

class ImageCacheTest : public ::testing::Test {
 protected:
  // Room for 100 bytes of images, 2 descriptors and 5 files.
  ImageCache cache_{{100, 2, 5}};

  // Inserted and given back at once: kept, held by nobody.
  void Given(const std::string& path, std::unique_ptr<const FileImage> image) { cache_.Insert(path, std::move(image)); }
  bool Kept(const std::string& path) { return cache_.HasForTesting(path); }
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

TEST_F(ImageCacheTest, ImagesNeverEvictDescriptors) {
  Given("descriptor", Descriptor());
  FileImagePtr a = cache_.Insert("a", Bytes(60, 2));
  // 120 bytes and no image waiting: nothing can go, and the idle descriptor holds no bytes.
  FileImagePtr b = cache_.Insert("b", Bytes(60, 3));
  EXPECT_TRUE(Kept("descriptor"));
  EXPECT_EQ(120u, cache_.Usage().image_bytes);
  a.reset();
  EXPECT_FALSE(Kept("a"));
  EXPECT_TRUE(Kept("descriptor"));
}

TEST(ImageCacheOrderTest, MoreEntriesThanShardsGoInTheOrderGivenBack) {
  constexpr int kFiles = 200;
  ImageCache cache({1u << 20, 2, kFiles});
  auto name = [](int i) { return "file" + std::to_string(i); };
  for (int i = 0; i < kFiles; ++i) cache.Insert(name(i), Bytes(1, static_cast<std::uint64_t>(i)));
  // The even ones are served again, so the odd ones were given back longest ago; among
  // those, the lower first.
  for (int i = 0; i < kFiles; i += 2) EXPECT_NE(nullptr, cache.Find(name(i)));
  for (int i = 0; i < kFiles / 2 + 10; ++i) {
    cache.Insert("new" + std::to_string(i), Bytes(1, static_cast<std::uint64_t>(1000 + i)));
  }
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_EQ(i % 2 == 0 && i >= 20, cache.HasForTesting(name(i))) << name(i);
  }
  EXPECT_EQ(static_cast<std::size_t>(kFiles), cache.Usage().files);
}

TEST_F(ImageCacheTest, AReferenceTakesTheEntryOnlyWhileItIsKept) {
  FileImagePtr a = cache_.Insert("a", Bytes(60, 1));
  const KeptFileRef ref = a.Ref();
  const FileImage* image = a.get();
  a.reset();
  EXPECT_EQ(0u, cache_.Usage().in_use);
  FileImagePtr again = ref.Lock();
  EXPECT_EQ(image, again.get()) << "kept, nobody holding it: taken again";
  EXPECT_EQ(1u, cache_.Usage().in_use);
  again.reset();
  // Let go of for the bound; its storage may serve the next entry, which the old reference
  // must never reach.
  Given("b", Bytes(60, 2));
  EXPECT_FALSE(ref.Alive());
  EXPECT_EQ(nullptr, ref.Lock());
  FileImagePtr b = cache_.Find("b");
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(nullptr, ref.Lock());
  EXPECT_TRUE(b.Ref().Alive());
}

// A slot reused until the low half of its life comes round again: the old reference sees
// the same bits in the word, and must still never take the other file's entry.
TEST_F(ImageCacheTest, AReferenceNeverTakesAnEntryMadeInItsPlaceWhateverTheReuses) {
  const KeptFileRef ref = cache_.Insert("a", Bytes(10, 1)).Ref();
  cache_.Erase("a", nullptr);
  EXPECT_FALSE(ref.Alive());
  // The next entry takes the storage "a" had, its life 2^32 on.
  cache_.AgeSparesForTesting((std::uint64_t{1} << 32) - 1);
  FileImagePtr b = cache_.Insert("b", Bytes(20, 2));
  const KeptFileRef b_ref = b.Ref();
  b.reset();
  EXPECT_EQ(nullptr, ref.Lock()) << "another file's entry in the same storage";
  EXPECT_FALSE(ref.Alive());
  EXPECT_EQ(0u, cache_.Usage().in_use) << "the hold taken to look was given back";
  FileImagePtr again = b_ref.Lock();
  ASSERT_NE(nullptr, again);
  EXPECT_EQ(2u, again->stamp().inode);
}

TEST_F(ImageCacheTest, AnImageOutsideIsCountedUntilItsLastHolderGoes) {
  FileImagePtr settling = cache_.Outside(Bytes(30));
  const KeptFileRef ref = settling.Ref();
  EXPECT_EQ(nullptr, ref.Lock()) << "never kept, so never taken again";
  EXPECT_FALSE(Kept("settling"));
  EXPECT_EQ(1u, cache_.Usage().in_use);
  EXPECT_EQ(30u, cache_.Usage().outside_bytes);
  EXPECT_EQ(0u, cache_.Usage().image_bytes);
  FileImagePtr copy = settling;
  settling.reset();
  EXPECT_TRUE(ref.Alive());
  copy.reset();
  EXPECT_FALSE(ref.Alive());
  EXPECT_EQ(0u, cache_.Usage().in_use);
  EXPECT_EQ(0u, cache_.Usage().outside_files);
  EXPECT_EQ(0u, cache_.Usage().outside_bytes);
}

TEST_F(ImageCacheTest, OneEntryAFileWhoeverReadsIt) {
  FileImagePtr first = cache_.Insert("file", Bytes(10, 7));
  // Read again by another reader meanwhile: the one kept is given, the copy dropped.
  FileImagePtr second = cache_.Insert("file", Bytes(10, 7));
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(10u, cache_.Usage().image_bytes);

  // Another state of the file replaces it; the old one lives on with its holders.
  KeptFileRef old_alive = first.Ref();
  FileImagePtr changed = cache_.Insert("file", Bytes(20, 8));
  EXPECT_EQ(changed.get(), cache_.Find("file").get());
  EXPECT_EQ(20u, cache_.Usage().image_bytes);
  EXPECT_TRUE(old_alive.Alive());
  first.reset();
  second.reset();
  EXPECT_FALSE(old_alive.Alive()) << "freed with its last holder";
  EXPECT_EQ(1u, cache_.Usage().in_use);
}

TEST_F(ImageCacheTest, ErasedWhileHeldItGoesWithItsLastHolder) {
  FileImagePtr held = cache_.Insert("file", Bytes(10));
  KeptFileRef alive = held.Ref();
  cache_.Erase("file", &held->stamp());
  EXPECT_EQ(nullptr, cache_.Find("file"));
  EXPECT_EQ(0u, cache_.Usage().image_bytes);
  EXPECT_EQ(10u, held->bytes().size()) << "still readable by its holder";
  held.reset();
  EXPECT_FALSE(alive.Alive());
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

// Past the descriptor bound with every descriptor held, as many engines holding large files
// open, beside 8,000 small files kept: a give-back looks at no more entries than those
// given back, taken again or let go of since, however many are kept or held.
TEST(ImageCacheEvictionTest, AGiveBackPastABoundLooksAtFewEntries) {
  constexpr int kKept = 8000;
  constexpr int kDescriptors = 40;
  constexpr int kRounds = 2000;
  ImageCache cache({1u << 20, 32, 8192});
  auto name = [](int i) { return "file" + std::to_string(i); };
  for (int i = 0; i < kKept; ++i) cache.Insert(name(i), Bytes(1, static_cast<std::uint64_t>(i)));
  // Some descriptors waited once and were taken again through their references, so that
  // their lists still name them; the rest were never given back.
  std::vector<FileImagePtr> held;
  for (int i = 0; i < kDescriptors; ++i) {
    FileImagePtr d = cache.Insert("large" + std::to_string(i), Descriptor(100000 + i));
    if (i < 30) {
      const KeptFileRef ref = d.Ref();
      d.reset();
      d = ref.Lock();
      ASSERT_NE(nullptr, d);
    }
    held.push_back(std::move(d));
  }
  const std::uint64_t before = cache.EvictionStepsForTesting();
  for (int round = 0; round < kRounds; ++round) {
    cache.Find(name(round % kKept));  // taken and given back
    cache.Insert("new" + std::to_string(round), Descriptor(200000 + round));  // goes at once
  }
  const std::uint64_t steps = cache.EvictionStepsForTesting() - before;
  EXPECT_LE(steps, 30u + 2u * kRounds) << steps << " steps for " << 2 * kRounds << " give-backs";
  const ImageUsage usage = cache.Usage();
  EXPECT_EQ(static_cast<std::size_t>(kKept), usage.files - usage.descriptors);
  EXPECT_EQ(static_cast<std::size_t>(kDescriptors), usage.descriptors);
  EXPECT_EQ(static_cast<std::size_t>(kDescriptors), usage.in_use);
}

// Threads taking entries again through references, without a lock, while others replace
// and evict them: a hold taken is always of the state kept under its path, and once all
// is given back nothing is held and the bounds hold.
TEST(ImageCacheThreadsTest, ReferencesRaceReplacementAndEviction) {
  constexpr int kThreads = 6;
  constexpr int kPaths = 12;
  ImageCache cache({64, 4, 8});
  std::barrier start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<KeptFileRef> refs(kPaths);
      start.arrive_and_wait();
      for (int round = 0; round < 3000; ++round) {
        const int p = (round * 7 + t * 3) % kPaths;
        const std::string path = "file" + std::to_string(p);
        if (FileImagePtr held = refs[p].Lock()) {
          // A state of this path: its inode names the path.
          EXPECT_EQ(static_cast<std::uint64_t>(p), held->stamp().inode % 100);
          continue;
        }
        const std::uint64_t inode = static_cast<std::uint64_t>(round % 5) * 100 +
                                    static_cast<std::uint64_t>(p);
        FileImagePtr kept = (round + t) % 3 == 0 ? cache.Insert(path, Descriptor(inode))
                                                 : cache.Insert(path, Bytes(8, inode));
        refs[p] = kept.Ref();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const ImageUsage usage = cache.Usage();
  EXPECT_EQ(0u, usage.in_use);
  EXPECT_EQ(0u, usage.outside_files);
  EXPECT_LE(usage.image_bytes, 64u);
  EXPECT_LE(usage.descriptors, 4u);
  EXPECT_LE(usage.files, 8u);
}

}  // namespace
}  // namespace os::file_cache_internal

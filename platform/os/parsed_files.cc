#include "platform/os/parsed_files.h"

#include <vector>

namespace os {
namespace {

struct Kept {
  // Not held: what was made of an image goes once nobody else holds the image. While it is
  // alive, no other image has its address, so the address tells the image.
  KeptFileRef image;
  const FileImage* address = nullptr;
  FileStamp stamp;
  std::type_index kind = typeid(void);
  std::shared_ptr<const void> made;

  // True when this was made of image as kind (alive, the image kept is the one at that
  // address).
  bool Of(const FileImagePtr& image, std::type_index of_kind) const {
    return address == image.get() && kind == of_kind && this->image.Alive();
  }
};

// Beyond this many, the oldest half is dropped.
constexpr std::size_t kMaxKept = 64;

// Set once the thread's list is destroyed: an engine ending as its thread ends may let its
// directory go after it.
thread_local bool list_gone = false;
struct KeptList {
  ~KeptList() { list_gone = true; }
  std::vector<Kept> items;
};
thread_local KeptList kept;

// What the cache let go of goes from here too: everything when a directory or the thread's
// engine went, else what was made of images nobody holds any more (no request can bring
// them back).
void LetGo(bool everything) {
  if (list_gone) return;
  if (everything) {
    kept.items.clear();
  } else {
    std::erase_if(kept.items, [](const Kept& k) { return !k.image.Alive(); });
  }
}
[[maybe_unused]] const bool let_go_hooked = (OnLetGo(&LetGo), true);

}  // namespace

namespace parsed_files_internal {

std::shared_ptr<const void> Find(const FileImagePtr& image, std::type_index kind) {
  if (!image || list_gone) return nullptr;
  for (const Kept& k : kept.items) {
    if (k.Of(image, kind)) return k.made;
  }
  return nullptr;
}

void Keep(const FileImagePtr& image, std::type_index kind, std::shared_ptr<const void> made) {
  if (!image || list_gone) return;
  for (Kept& k : kept.items) {
    if (k.Of(image, kind)) {
      k.made = std::move(made);
      return;
    }
  }
  // One kind of one file at a time: a new image of the file replaces the old one's; what
  // was made of images nobody holds goes too.
  std::erase_if(kept.items, [&](const Kept& k) {
    return !k.image.Alive() || (k.kind == kind && k.stamp.device == image->stamp().device &&
                                 k.stamp.inode == image->stamp().inode);
  });
  if (kept.items.size() >= kMaxKept) {
    kept.items.erase(kept.items.begin(), kept.items.begin() + kMaxKept / 2);
  }
  kept.items.push_back(
      {image.Ref(), image.get(), image->stamp(), kind, std::move(made)});
}

}  // namespace parsed_files_internal

void ForgetParsedFiles() {
  if (!list_gone) kept.items.clear();
}

}  // namespace os

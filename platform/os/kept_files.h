// The keeping rule: what the engine's readers may keep across requests of what the file
// cache (file_cache.h) served them, and the one question they ask of it.
//
// A reader opens a set (KeptWhileUnchanged::Start), counts in each file it found by name
// and read (Include) and each lookup answer it keeps (IncludeLookup), and keeps what it made
// of them for as long as the set stands (StandsForThisScope). The cache alone decides when
// that is, by four rules:
//  - the change counter: a set stands while every file counted in was served on a watch
//    mark and no change has been taken in since Start (ChangesSoFar);
//  - the settle rule: a file changed within the settle time is never served on a mark, so a
//    set holding it stands for the rating in hand only;
//  - the scope rule: asked again within one rating (SnapshotScope), a set that stood at the
//    first ask, or was started in that rating, still stands, so a rating keeps to what it
//    first found whatever is taken in meanwhile;
//  - the back-to-back rule: a rating begun within 20 us of the end of the same thread's
//    previous one does not ask the kernel's queue itself; it takes in only what the
//    watcher thread has taken in by then. A change finished in that window, by any thread
//    or process, shows once the watcher thread has woken to it, in a later rating. A rating
//    begun later takes in every change finished before it began.
// Where no watch stands the counter does not move; every request checks the file's stamp.
//
// What the stamps cannot tell: a change that raises no event (a mount over a file or its
// directory, a write through a shared mapping) shows only through the file's stamp, which
// the watcher thread compares once a second. A write through a mapping moves the stamp
// only at the first write into a page that is clean, so a further write into a page still
// dirty (no msync between), or on tmpfs any write through a mapping after the first, is
// never seen by a running engine (one started afterwards reads it). An updater replaces a
// file by rename: a write in place of one kept as a descriptor (below) is not atomic to a
// read beside it. One that writes through a mapping syncs (msync) each change before the
// next, and on tmpfs replaces the file instead.
//
// A file kept as an open descriptor (above the image limit, or above 1 MB where it does not
// fit beside the images kept) is kept under the same rule. Within a rating it reads as it was found:
// its size is the size found, and where it has since been cut short, a read of what it
// lost fails (ReadOnlyFile::ReadAt gives -1), never an answer read from the shorter file as
// though it were whole: the rating ends with the status its reader gives for a file it
// cannot read, for a rate file 214 ("Can't Read Tar Rate File"), for a rate index 218.
// Rewritten in place, at its length or another, it reads the new bytes within the size
// found, in a rating in progress too: a descriptor reads the file as it is, though a stream
// over it serves the 64 KB piece it read last until its next piece or a seek.
//
// What is kept across calls, and what ends it. To let go of a file is to stop keeping it:
// a holder gives its handle back; the cache takes the entry out, and the file goes once
// its last holder gave it back. The cache keeps at most its bounds (64 MB of images, 32
// descriptors, 8192 files), those in use counted in. Each engine holds besides the files of
// its call in hand and, between calls, exactly: the open files of its selected tariff
// (TariffFileSet's slots), the files its last call was served (the thread's notes, and the
// tariff files kept by name that call served), TdFiles' TDZ.BIN and TDT.BIN, and
// EffectiveTable's EFCREC.TBL, of each only a file the cache keeps (call_holds.h); so that
// the next rating of the same tariff asks nothing of the file system. What it keeps of
// other files for later calls it keeps by path, or by image without holding it (the tariff
// files kept by name, ParsedFiles). One state of a file the cache keeps is held once:
// whoever asks for it gets the entry others hold.
//  - the cache's images, descriptors, listings and name lookups (file_cache.h): a new
//    stamp when next read; the cache's bounds (those nobody holds, the least recently
//    given back first); the last claim on their directory let go; and, once a change was
//    taken in (or, unwatched, the directory was found changed), at the thread's next
//    rating when the file is no longer as kept;
//  - each thread's notes of them: a handle, given back as call_holds.h says, after which
//    the note keeps a reference that holds nothing (a later call takes the file again
//    through it while the cache keeps it); their mark broken, at that
//    thread's next rating; beyond 4096 notes, all of them; those of a directory its engine
//    leaves (LetGoOfDirectory); all of them when the thread's engine ends
//    (LetGoOfEverythingKept) or the last claim on a directory goes;
//  - ParsedFiles (parsed_files.h, per thread, by image, not holding it): a new image of the
//    same file and kind; beyond 64; nobody holding their image any more; all of them when
//    the thread's engine ends or a claimed directory is let go;
//  - TariffFileSet's open tariff files (held): another tariff selected, the keeping rule,
//    another data directory, Tolv_EndTolv, the end of a call that read a file the cache
//    does not keep; its files kept by name, of every tariff rated (by path; held as
//    call_holds.h says): the keeping rule, asked once a rating; the cache no longer
//    keeping them on a mark; another data directory; Tolv_EndTolv;
//  - TdFiles (TDV.SEQ's versions, TDZ.BIN, TDT.BIN) and the RecentFinds of their readers:
//    the keeping rule, asked once a rating (the finds go with their file's reader); TDZ.BIN
//    and TDT.BIN, the end of a call when the cache does not keep them;
//  - EffectiveTable's reading of EFCREC.TBL (the cache's handle, and beside it the head it
//    read of a file held open): the keeping rule, else a new state of the file under the
//    named mutex; the handle, the end of a call when the cache does not keep the file (a
//    copy of the bytes read stands in for it);
//  - TariffState::grids_from: another factor load, or anything else writing the grids;
//  - WeightTypeState::loaded_key: kept by tariff key (tariff name, weight-type file number
//    and digit), not by the file: a rewritten weight-type file of the same tariff shows
//    only once another key was loaded or the engine is new.
//
// Thread safety: as file_cache.h; a KeptWhileUnchanged belongs to one reader at a time.
#ifndef FRELANE_PLATFORM_OS_KEPT_FILES_H_
#define FRELANE_PLATFORM_OS_KEPT_FILES_H_

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/dir_watch.h"
#include "platform/os/file_cache.h"
#include "platform/os/listed_name.h"

namespace os {

// The file at path as the cache keeps it: its image, or above the image limit an open
// descriptor (see FileImage); null when it cannot be opened or is no regular file.
FileImagePtr ReadKeptFile(const std::string& path);
// The file at path for a reader that reads it through: its image, as ReadFileImage, or above
// the image limit the descriptor the cache keeps of it; null as ReadKeptFile.
FileImagePtr ReadKeptFileWhole(const std::string& path);
// As ReadKeptFile outside any scope: the file as it is now. Inside a scope what it reads
// also replaces what the scope saw of path, so the rest of the scope sees it.
FileImagePtr ReadKeptFileNow(const std::string& path);
// As ReadKeptFile, but only while the cache keeps the file on a watch mark that holds: null
// otherwise, without asking the file system (for a reader that kept the file's path).
FileImagePtr ReadKeptFileOnMark(const std::string& path);

class KeptWhileUnchanged {
 public:
  // Begins a new set, before its files are looked up: a change taken in after this point
  // ends it.
  void Start();
  // Counts in file, just read from path (ReadKeptFile, or an image of it). True when it was
  // served on a mark, so that it may be kept with the set; when not, the set stands for
  // the rating in hand only.
  bool Include(const std::string& path, const FileImagePtr& file);
  // Ends the set: nothing stands until the next Start.
  void Forget() {
    vouched_ = false;
    asked_in_ = 0;
  }
  // True while everything counted in since Start stands; asked once a rating (see above).
  bool StandsForThisScope();

  // Whether file, just read from path, is served on a mark that holds: what Include
  // answers, without touching any set.
  static bool MayKeep(const std::string& path, const FileImagePtr& file);
  // True when answer, what FindFileNoCase just gave for name in dir, is the cache's answer
  // kept on a mark that holds, so that the answer may be kept with the set (a change that
  // may alter it ends the set). An answer not served so is not to be kept; it leaves the
  // set as it stands, since nothing kept rests on it.
  bool IncludeLookup(std::string_view dir, std::string_view name,
                     const std::optional<std::string>& answer) const;

 private:
  bool Stands() const;

  std::uint64_t changes_ = 0;
  bool vouched_ = false;
  std::uint64_t asked_in_ = 0;  // the rating the set last stood in or started in (0: none)
};

// Lets go of everything the calling thread keeps (its notes, what was made of its files)
// and, once the changes so far are taken in, of the cache's images of files no longer as
// imaged: for a thread whose engine ends.
void LetGoOfEverythingKept();
// Lets go of the calling thread's notes of the files and names of dir: for a reader that
// leaves dir for another directory.
void LetGoOfDirectory(const std::string& dir);

// ChangesTakenIn (see dir_watch.h) once the changes so far are taken in, as a request
// would take them in; also moves when the cache lets go of what it kept.
std::uint64_t ChangesSoFar();
// True while the calling thread is inside a SnapshotScope.
bool InSnapshot();
// A number of the calling thread's outermost scope in hand, unique in the process and new
// with each scope; 0 outside any scope.
std::uint64_t SnapshotSerial();

// The names in dir (an existing directory path) that equal name without regard to ASCII
// case, in byte order; nullopt when dir cannot be listed.
std::optional<std::vector<ListedName>> ListNoCase(const std::string& dir, std::string_view name);
// As ListNoCase, but as outside any scope, leaving the scope's view alone.
std::optional<std::vector<ListedName>> ListNoCaseNow(const std::string& dir, std::string_view name);

}  // namespace os

#endif  // FRELANE_PLATFORM_OS_KEPT_FILES_H_

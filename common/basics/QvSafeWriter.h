// Whole-or-nothing rewriting of a file. The new content is written under a temporary name beside the
// file and takes the file's name only once the write is complete, so a crash or a failed write never
// leaves a partial file where the good one was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QvFolderDescriptor;

// A scope around one write: the caller writes to Get_wfsWritePath(), sets m_bSuccess to the write's
// result, and the scope's end (or Finish) puts the new file in place or throws the attempt away.
// The temporary name keeps the file's extension, because writers choose their format by it:
// "Verse.xli" is written as "Verse.~write.xli". A writer opened on the temporary of one still open
// in the same thread (a kind's own writer called by a caller that already holds one) joins it: it
// writes straight into that temporary and leaves the sync and the rename to the outer writer, so a
// file is renamed once and a kill never leaves "Verse.~write.~write.xli". Not shared between threads.
class QvSafeWriter {
public:
  explicit QvSafeWriter(const std::filesystem::path& wfsPath) { Init(wfsPath); }
  // A wide path is taken as UTF-8, as paths are on disk.
  explicit QvSafeWriter(const std::wstring& wszPath);
  ~QvSafeWriter();
  QvSafeWriter(const QvSafeWriter&) = delete;
  QvSafeWriter& operator=(const QvSafeWriter&) = delete;

  void Init(const std::filesystem::path& wfsPath);

  // Where the caller writes the new content: empty for a writer refused (an empty path, or one a
  // lesson's link or mounted folder leads out of it, QvLessonBounds), whose Finish answers false.
  // The temporary in the folder opened when the writer was (QvFolderDescriptor::Get_fsThrough), so
  // a folder of the path swapped for a link meanwhile takes nothing out of the lesson.
  const std::filesystem::path& Get_wfsWritePath() const { return m_wfsWritePath; }
  bool Get_bRefused() const { return m_bRefused; }
  const std::filesystem::path& Get_wfsPath() const { return m_wfsPath; }

  // Ends the write once: with m_bSuccess set and a non-empty file written at the temporary path,
  // pushes it to the disk, renames it over the file (one atomic step) and syncs the folder, so neither a
  // crash nor a power loss finds a partial file; otherwise removes whatever was written and leaves
  // the old file alone. True only when the new file took its place (for a joined writer: when its
  // part of the write succeeded; inside a QvScopeFolderSyncs: when it is whole and waits for the
  // scope's end). Later calls repeat the answer.
  bool Finish();

  // The bytes as the whole new content of the file; false, the old file untouched, when they could
  // not be written. Empty bytes make an empty file only with bMayBeEmpty.
  static bool WriteFile(const std::filesystem::path& wfsPath, std::string_view svBytes, bool bMayBeEmpty = false);

  // Whether the file under its own name already holds exactly these bytes, and no writer of this
  // thread has a newer content of it open or waiting for its scope's end: a writer that would only
  // write what is there may leave the file, and its time, alone.
  static bool Get_bFileHolds(const std::filesystem::path& wfsPath, std::string_view svBytes);

  // The temporary name used for a path ("Take.wav" gives "Take.~write.wav"); within the 255 bytes
  // a name may have, the stem of a long one cut and told apart by a hash ("Ta~1b2c3d4e.~write.wav").
  static std::filesystem::path Get_wfsTempPath(const std::filesystem::path& wfsPath);
  // Whether the file name is one this writer gives its temporaries ("Take.~write.wav", "notes.~write").
  static bool Get_bTempName(const std::filesystem::path& wfsPath);
  // Removes the regular files directly in the folder whose names are this writer's temporaries: what
  // a killed write left. Folders, links and every other name stay, and so does all of a folder a
  // lesson reaches through a link or a mount (QvLessonBounds). The number removed.
  static unsigned RemoveStaleTemps(const std::filesystem::path& wfsFolder);

  // Across every thread: the files put in place so far, and the writes under way (writers open and
  // outermost QvScopeFolderSyncs not yet ended). While a write is under way, a file it makes may
  // still be the old one under its own name: whoever reports a save written waits for none.
  static std::uint64_t Get_nPlaced();
  static std::size_t Get_nUnderWay();

  bool m_bSuccess = false;
  // A write whose complete content may be no bytes at all (a copy of an empty file); otherwise an
  // empty result is taken for a writer that wrote nothing.
  bool m_bMayBeEmpty = false;

private:
  void Leave() noexcept;
  bool Finish_Write();
  bool Get_bTempWritten() const;
  void RemoveTemp() noexcept;

  std::filesystem::path m_wfsPath;
  std::filesystem::path m_wfsTempPath;
  std::filesystem::path m_wfsWritePath;
  std::filesystem::path m_wfsOpenTemp;
  // The folder the file and its temporary lie in, held from the writer's opening to its rename
  // (null for a joined writer, and where the folder could not be opened).
  std::shared_ptr<const QvFolderDescriptor> m_spFolder;
  // The temporary's name in that folder, for its removal, which allocates nothing.
  std::string m_szTempName;
  bool m_bFinished = false;
  bool m_bReplaced = false;
  bool m_bJoined = false;
  bool m_bOpen = false;
  bool m_bRefused = false;
  bool m_bUnderWay = false;
};

// Held around many writes into few folders (a save of a hundred slides puts two hundred files in
// place in two folders). Each file is written whole under its temporary name, and the files wait for
// the end of the outermost scope of the thread: then one sync of their file system pushes them all
// to the disk, each is renamed over its file in the order written, and each folder holding the
// renames is synced once. One sync in place of one a file is most of the cost of such a save, and a
// kill or a power loss at any moment still finds every file either old or new, whole. Until the
// scope ends, the files under their own names are the old ones. Whoever writes a file that names
// the others (the project's index) writes it last, inside the scope or after it, so that it never
// reaches the disk before the files it names.
//
// A scope given a folder (a lesson's) makes its files one change: once they are all on the disk, a
// list of the renames still to do is put in the folder (whole, under its own temporary first)
// before the first of them, and taken away after the last. A kill or a power loss in between
// leaves the list, and RecoverRenames, called before the folder is read, does the renames it
// names: the folder then holds all of the new files, as before the list it held all of the old
// ones, never some of each. A scope left by an exception, or given up with Abandon, removes every
// temporary waiting and renames nothing.
class QvScopeFolderSyncs {
public:
  QvScopeFolderSyncs();
  explicit QvScopeFolderSyncs(const std::filesystem::path& wfsChangeFolder);
  ~QvScopeFolderSyncs();
  QvScopeFolderSyncs(const QvScopeFolderSyncs&) = delete;
  QvScopeFolderSyncs& operator=(const QvScopeFolderSyncs&) = delete;

  // Ends the scope once (the destructor does it otherwise). The outermost scope puts the waiting
  // files in place and returns those that could not take their place (each reported to the system
  // log; its temporary is removed and the old file stays); an inner one returns nothing. After an
  // Abandon anywhere in the thread's scopes, the outermost removes every waiting file and returns
  // them all. Out of memory before the first rename, every waiting file is removed and the
  // std::bad_alloc goes on to the caller; after it, nothing throws.
  std::vector<std::filesystem::path> Finish();
  // Gives up the files written in the thread's scopes: none of them takes its place, and the old
  // files stay as they are. Never throws.
  void Abandon() noexcept;

  // Completes the renames a change cut off in the folder left listed; the number done. A list
  // that names anything but this writer's temporaries beside their files inside the folder, or
  // reaches them through a link or a mounted folder (QvLessonBounds), is not followed there. The
  // list is gone afterwards. Linear in the renames listed.
  static unsigned RecoverRenames(const std::filesystem::path& wfsFolder);
  // The name of the list of renames in a folder (the project's folder holds it during a save).
  static const char* Get_szChangeListName();

  // The folders of this thread waiting for their sync.
  static std::size_t Get_nFoldersPending();
  // The files of this thread written whole and waiting for their rename.
  static std::size_t Get_nFilesPending();

private:
  bool m_bFinished = false;
  int m_nUncaught = 0;
};

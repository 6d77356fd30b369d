// A folder held by an open descriptor, for the changes the program makes under a lesson. A path is
// looked at once and walked again by each call that uses it: a folder swapped for a link in
// between carries the change out of the lesson. A folder opened here is reached one part at a
// time, no part followed as a link nor crossing into another mount, and every change made through
// it (a file made, renamed, removed, a folder listed or synced) lands in that very folder whatever
// its path comes to name later.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

// One open folder; closed at its end. Move-only: a folder shared by many waiting files is held by
// a shared_ptr.
class QvFolderDescriptor {
public:
  QvFolderDescriptor() = default;
  ~QvFolderDescriptor();
  QvFolderDescriptor(QvFolderDescriptor&& other) noexcept;
  QvFolderDescriptor& operator=(QvFolderDescriptor&& other) noexcept;
  QvFolderDescriptor(const QvFolderDescriptor&) = delete;
  QvFolderDescriptor& operator=(const QvFolderDescriptor&) = delete;

  // The folder at the path. Below a lesson (QvLessonBounds::Get_fsLessonOf) the lesson's own folder
  // is opened as named (where the user keeps it is the user's), and each part below it from the
  // one above without following it. A part that is a link, a folder mounted there or ".." fails
  // with an error Get_bWayOut tells; a part not there fails with no_such_file_or_directory, or,
  // with bMake, is made. Outside every lesson the folder is opened as named.
  static QvFolderDescriptor Open(const std::filesystem::path& fsFolder, std::error_code& ec, bool bMake = false);
  // The folder that holds the path's last part, as Open.
  static QvFolderDescriptor OpenParent(const std::filesystem::path& fsPath, std::error_code& ec, bool bMake = false);
  // Whether an error of Open is a way out of the lesson met on the way down.
  static bool Get_bWayOut(const std::error_code& ec);

  bool Get_bOpen() const { return m_iDescriptor >= 0; }
  int Get_iDescriptor() const { return m_iDescriptor; }
  // The path it was opened by, for messages.
  const std::filesystem::path& Get_fsPath() const { return m_fsPath; }

  // A path by which any reader or writer of this process (a library that takes a path) reaches the
  // entry of that name in this very folder, through the open descriptor: "/proc/self/fd/<n>/<name>".
  // Without /proc mounted, the folder's own path and the name.
  std::filesystem::path Get_fsThrough(const std::string& szName) const;

  // What an entry of the folder is, a link not followed.
  enum qvKind { kAbsent, kFile, kFolder, kLink, kOther };
  qvKind Get_eKind(const std::string& szName, std::uintmax_t* pnSize = nullptr) const;
  // The names of the folder's entries ("." and ".." left out).
  std::vector<std::string> Get_vszNames(std::error_code& ec) const;

  // A new regular file of that name, open for writing (never through a link planted there); -1
  // with ec when it is there already or cannot be made.
  int Create(const std::string& szName, std::error_code& ec) const;
  // Removes the entry (a link itself, never what it leads to; a folder only when empty).
  bool Remove(const std::string& szName, std::error_code& ec) const;
  // Removes the entry and, for a folder of this mount, everything below it, never following a link
  // nor entering another mount (a folder mounted below makes the removal fail, its files kept).
  // The number of entries removed.
  std::uintmax_t RemoveAll(const std::string& szName, std::error_code& ec) const;
  // Renames the entry to the entry of that name in folder to (the same folder or another).
  void Rename(const std::string& szFrom, const QvFolderDescriptor& to, const std::string& szTo,
              std::error_code& ec) const;
  // The folder below of that name, opened as Open opens a part.
  QvFolderDescriptor OpenChild(const std::string& szName, std::error_code& ec, bool bMake = false) const;

  // Pushes the folder's entries (its renames) to the disk; of SyncFileSystem, every file of its
  // file system.
  bool Sync() const;
  bool SyncFileSystem() const;
  // Whether both hold the same folder.
  bool Get_bSame(const QvFolderDescriptor& other) const;

private:
  QvFolderDescriptor(int iDescriptor, std::filesystem::path fsPath, std::uint64_t nMount)
      : m_iDescriptor(iDescriptor), m_fsPath(std::move(fsPath)), m_nMount(nMount) {}

  int m_iDescriptor = -1;
  std::filesystem::path m_fsPath;
  // The mount the walk began on: every part below stays on it.
  std::uint64_t m_nMount = 0;
};

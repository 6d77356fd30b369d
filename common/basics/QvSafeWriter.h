// Whole-or-nothing rewriting of a file. The new content is written under a temporary name beside the
// file and takes the file's name only once the write is complete, so a crash or a failed write never
// leaves a partial file where the good one was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A scope around one write: the caller writes to Get_wfsWritePath(), sets m_bSuccess to the write's
// result, and the scope's end (or Finish) puts the new file in place or throws the attempt away.
// The temporary name keeps the file's extension, because writers choose their format by it:
// "Verse.xli" is written as "Verse.~write.xli". Not shared between threads.
class QvSafeWriter {
public:
  explicit QvSafeWriter(const std::filesystem::path& wfsPath) { Init(wfsPath); }
  // A wide path is taken as UTF-8, as paths are on disk.
  explicit QvSafeWriter(const std::wstring& wszPath);
  ~QvSafeWriter() { Finish(); }
  QvSafeWriter(const QvSafeWriter&) = delete;
  QvSafeWriter& operator=(const QvSafeWriter&) = delete;

  void Init(const std::filesystem::path& wfsPath);

  // Where the caller writes the new content.
  const std::filesystem::path& Get_wfsWritePath() const { return m_wfsTempPath; }
  const std::filesystem::path& Get_wfsPath() const { return m_wfsPath; }

  // Ends the write once: with m_bSuccess set and a non-empty file written at the temporary path,
  // pushes it to the disk, renames it over the file (one atomic step) and syncs the folder, so neither a
  // crash nor a power loss finds a partial file; otherwise removes whatever was written and leaves
  // the old file alone. True only when the new file took its place. Later calls repeat the answer.
  bool Finish();

  // The bytes as the whole new content of the file; false, the old file untouched, when they could
  // not be written. Empty bytes make an empty file only with bMayBeEmpty.
  static bool WriteFile(const std::filesystem::path& wfsPath, std::string_view svBytes, bool bMayBeEmpty = false);

  // The temporary name used for a path ("Take.wav" gives "Take.~write.wav").
  static std::filesystem::path Get_wfsTempPath(const std::filesystem::path& wfsPath);

  bool m_bSuccess = false;
  // A write whose complete content may be no bytes at all (a copy of an empty file); otherwise an
  // empty result is taken for a writer that wrote nothing.
  bool m_bMayBeEmpty = false;

private:
  std::filesystem::path m_wfsPath;
  std::filesystem::path m_wfsTempPath;
  bool m_bFinished = false;
  bool m_bReplaced = false;
};

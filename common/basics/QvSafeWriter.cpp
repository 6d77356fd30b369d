// Temporary-name writing and the final rename.
#include "basics/QvSafeWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace fs = std::filesystem;

namespace {

// What marks a temporary name, before the extension the writers choose their format by.
constexpr const char* kTempMark = ".~write";

// Pushes a file's (or a folder's) contents to the disk, so that a power loss after the rename
// finds the new file whole rather than a name pointing at blocks never written.
bool SyncToDisk(const fs::path& wfsPath, bool bFolder) {
  const int fd = ::open(wfsPath.c_str(), bFolder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
  if (fd < 0) return false;
  const bool bSynced = ::fsync(fd) == 0;
  ::close(fd);
  return bSynced;
}

}  // namespace

QvSafeWriter::QvSafeWriter(const std::wstring& wszPath) { Init(fs::path(QvUtf8::Encode(wszPath))); }

fs::path QvSafeWriter::Get_wfsTempPath(const fs::path& wfsPath) {
  fs::path wfsTemp = wfsPath;
  wfsTemp.replace_filename(wfsPath.stem().native() + kTempMark + wfsPath.extension().native());
  return wfsTemp;
}

bool QvSafeWriter::WriteFile(const fs::path& wfsPath, std::string_view svBytes, bool bMayBeEmpty) {
  QvSafeWriter writer(wfsPath);
  writer.m_bMayBeEmpty = bMayBeEmpty;
  {
    std::ofstream out(writer.Get_wfsWritePath(), std::ios::binary | std::ios::trunc);
    out.write(svBytes.data(), static_cast<std::streamsize>(svBytes.size()));
    out.flush();
    writer.m_bSuccess = static_cast<bool>(out);
  }
  return writer.Finish();
}

void QvSafeWriter::Init(const fs::path& wfsPath) {
  m_wfsPath = wfsPath;
  m_wfsTempPath = Get_wfsTempPath(wfsPath);
  m_bSuccess = false;
  m_bFinished = false;
  m_bReplaced = false;
  // A temporary file left by an interrupted write was never the good file: start from nothing.
  std::error_code ec;
  fs::remove(m_wfsTempPath, ec);
}

bool QvSafeWriter::Finish() {
  if (m_bFinished) return m_bReplaced;
  m_bFinished = true;
  std::error_code ec;
  const bool bWritten = fs::is_regular_file(m_wfsTempPath, ec) && !ec &&
                        (m_bMayBeEmpty || (fs::file_size(m_wfsTempPath, ec) > 0 && !ec));
  if (m_bSuccess && bWritten) {
    if (!SyncToDisk(m_wfsTempPath, false))
      QvSystemLog::Warning(L"Could not push the new " + QvUtf8::Decode(m_wfsPath.native()) + L" to the disk");
    fs::rename(m_wfsTempPath, m_wfsPath, ec);
    m_bReplaced = !ec;
    // The rename itself lives in the folder: sync it too, or a power loss may undo it.
    if (m_bReplaced) SyncToDisk(m_wfsPath.has_parent_path() ? m_wfsPath.parent_path() : fs::path("."), true);
    if (ec)
      QvSystemLog::Error(L"Could not put the new " + QvUtf8::Decode(m_wfsPath.native()) + L" in place: " +
                         QvUtf8::Decode(ec.message()));
  } else if (m_bSuccess) {
    QvSystemLog::Warning(L"A write reported success but left no content for " + QvUtf8::Decode(m_wfsPath.native()));
  }
  if (!m_bReplaced) fs::remove(m_wfsTempPath, ec);
  return m_bReplaced;
}

// Temporary-name writing and the final rename.
#include "basics/QvSafeWriter.h"

#include <system_error>

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace fs = std::filesystem;

QvSafeWriter::QvSafeWriter(const std::wstring& wszPath) { Init(fs::path(QvUtf8::Encode(wszPath))); }

fs::path QvSafeWriter::Get_wfsTempPath(const fs::path& wfsPath) {
  fs::path wfsTemp = wfsPath;
  wfsTemp.replace_filename(wfsPath.stem().native() + ".~write" + wfsPath.extension().native());
  return wfsTemp;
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
  const bool bWritten = fs::is_regular_file(m_wfsTempPath, ec) && fs::file_size(m_wfsTempPath, ec) > 0 && !ec;
  if (m_bSuccess && bWritten) {
    fs::rename(m_wfsTempPath, m_wfsPath, ec);
    m_bReplaced = !ec;
    if (ec)
      QvSystemLog::Error(L"Could not put the new " + QvUtf8::Decode(m_wfsPath.native()) + L" in place: " +
                         QvUtf8::Decode(ec.message()));
  } else if (m_bSuccess) {
    QvSystemLog::Warning(L"A write reported success but left no content for " + QvUtf8::Decode(m_wfsPath.native()));
  }
  if (!m_bReplaced) fs::remove(m_wfsTempPath, ec);
  return m_bReplaced;
}

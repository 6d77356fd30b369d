// The freedesktop Trash and the OS adaptor's operations on it.
//
// Sections:
// ---- Descriptions ----
// ---- Moving in and out ----
// ---- The adaptor's Trash ----
#include "basics/QvOSTrash.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace fs = std::filesystem;

// ---- Descriptions -------------------------------------------------------------------------------

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~' || c == '/';
}

// Local time, as the desktops write the deletion date.
std::string DeletionDate() {
  const std::time_t t = std::time(nullptr);
  std::tm tmLocal{};
  localtime_r(&t, &tmLocal);
  char acDate[32];
  std::strftime(acDate, sizeof acDate, "%Y-%m-%dT%H:%M:%S", &tmLocal);
  return acDate;
}

fs::path InfoPathOf(const fs::path& fsTrashed) {
  return fsTrashed.parent_path().parent_path() / "info" / (fsTrashed.filename().native() + ".trashinfo");
}

// Reserves the name by creating its description exclusively (two programs trashing at once never
// share a name); false when the name is taken or the description cannot be written.
bool ReserveName(const fs::path& fsInfo, const std::string& szText) {
  std::FILE* pFile = std::fopen(fsInfo.c_str(), "wx");
  if (!pFile) return false;
  const bool bWritten = std::fwrite(szText.data(), 1, szText.size(), pFile) == szText.size();
  const bool bClosed = std::fclose(pFile) == 0;
  if (bWritten && bClosed) return true;
  std::error_code ec;
  fs::remove(fsInfo, ec);
  return false;
}

// "name", then "name.2", "name.3" … before the extension: the first whose description could be made.
bool ReserveUniqueName(const fs::path& fsTrash, const fs::path& fsName, const std::string& szText, fs::path* pfsTrashed) {
  const std::string szStem = fsName.stem().native();
  const std::string szExt = fsName.extension().native();
  for (unsigned n = 1; n < 100000; ++n) {
    const std::string szName = n == 1 ? fsName.native() : szStem + "." + std::to_string(n) + szExt;
    const fs::path fsFile = fsTrash / "files" / szName;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(fsFile, ec))) continue;
    if (ReserveName(fsTrash / "info" / (szName + ".trashinfo"), szText)) {
      *pfsTrashed = fsFile;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Renames, or across file systems copies the whole object and then removes the original.
bool MoveObject(const fs::path& fsFrom, const fs::path& fsTo, std::string* pszError) {
  std::error_code ec;
  fs::rename(fsFrom, fsTo, ec);
  if (!ec) return true;
  if (ec != std::errc::cross_device_link) {
    if (pszError) *pszError = ec.message();
    return false;
  }
  fs::copy(fsFrom, fsTo, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (ec) {
    if (pszError) *pszError = ec.message();
    std::error_code ecClean;
    fs::remove_all(fsTo, ecClean);
    return false;
  }
  fs::remove_all(fsFrom, ec);
  return true;
}

std::string Narrow(const fs::path& fsPath) { return fsPath.native(); }

// A lesson's file moves to the Trash and back only inside the lesson: through a link or a mounted
// folder of it, the move would take someone else's file, or put one outside the lesson. The move's
// own alert says so.
bool Get_bInsideLesson(const fs::path& fsPath, std::string* pszError) {
  const fs::path fsOut = QvLessonBounds::Get_fsWayOut(fsPath);
  if (fsOut.empty()) return true;
  if (pszError)
    *pszError = "the lesson reaches it through \"" +
                fsOut.lexically_relative(QvLessonBounds::Get_fsLessonOf(fsPath)).native() +
                "\", which leads out of the lesson's folder";
  return false;
}

}  // namespace

fs::path QvOSTrash::Get_fsTrashFolder() {
  const char* szDataHome = std::getenv("XDG_DATA_HOME");
  if (szDataHome && *szDataHome == '/') return fs::path(szDataHome) / "Trash";
  const char* szHome = std::getenv("HOME");
  return fs::path(szHome && *szHome ? szHome : "/tmp") / ".local" / "share" / "Trash";
}

std::string QvOSTrash::Get_szEncodedPath(const fs::path& fsPath) {
  static const char s_acHex[] = "0123456789ABCDEF";
  std::string szEncoded;
  for (const char c : fsPath.native()) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (Unreserved(u)) {
      szEncoded += c;
    } else {
      szEncoded += '%';
      szEncoded += s_acHex[u >> 4];
      szEncoded += s_acHex[u & 15];
    }
  }
  return szEncoded;
}

// ---- Moving in and out --------------------------------------------------------------------------

bool QvOSTrash::MoveToTrash(const fs::path& fsPath, fs::path* pfsTrashed, std::string* pszError) {
  std::error_code ec;
  const fs::path fsAbsolute = fs::absolute(fsPath, ec).lexically_normal();
  if (ec || !fs::exists(fs::symlink_status(fsAbsolute, ec))) {
    if (pszError) *pszError = "no such file";
    return false;
  }
  if (!Get_bInsideLesson(fsAbsolute, pszError)) return false;
  fs::path fsName = fsAbsolute.filename();
  if (fsName.empty()) fsName = fsAbsolute.parent_path().filename();
  const fs::path fsTrash = Get_fsTrashFolder();
  fs::create_directories(fsTrash / "files", ec);
  if (!ec) fs::create_directories(fsTrash / "info", ec);
  if (ec) {
    if (pszError) *pszError = "the Trash folder cannot be made: " + ec.message();
    return false;
  }
  const std::string szInfo =
      "[Trash Info]\nPath=" + Get_szEncodedPath(fsAbsolute) + "\nDeletionDate=" + DeletionDate() + "\n";
  fs::path fsTrashed;
  if (!ReserveUniqueName(fsTrash, fsName, szInfo, &fsTrashed)) {
    if (pszError) *pszError = "the Trash refuses a description";
    return false;
  }
  if (!MoveObject(fsAbsolute, fsTrashed, pszError)) {
    fs::remove(InfoPathOf(fsTrashed), ec);
    return false;
  }
  if (pfsTrashed) *pfsTrashed = fsTrashed;
  return true;
}

bool QvOSTrash::RestoreFromTrash(const fs::path& fsTrashed, const fs::path& fsPath, std::string* pszError) {
  std::error_code ec;
  if (fsTrashed.empty() || !fs::exists(fs::symlink_status(fsTrashed, ec))) {
    if (pszError) *pszError = "not in the Trash";
    return false;
  }
  if (fs::exists(fs::symlink_status(fsPath, ec))) {
    if (pszError) *pszError = "another file stands at its place";
    return false;
  }
  if (!Get_bInsideLesson(fsPath, pszError)) return false;
  if (fsPath.has_parent_path()) fs::create_directories(fsPath.parent_path(), ec);
  if (!MoveObject(fsTrashed, fsPath, pszError)) return false;
  fs::remove(InfoPathOf(fsTrashed), ec);
  return true;
}

// ---- The adaptor's Trash ------------------------------------------------------------------------

void QvOSDependent::PlayTrashSound() {
  m_nTrashSounds.fetch_add(1);
  OSApp_PlaySystemSound(L"move to trash");
}

bool QvOSDependent::OSView_OriginalPath_To_Trash(const fs::path& fsPath, fs::path& fsTrashed, bool bPlaySound) {
  std::string szError;
  fs::path fsGot;
  if (!QvOSTrash::MoveToTrash(fsPath, &fsGot, &szError)) {
    Get_bOSPanelError(L"Cannot move " + QvUtf8::Decode(Narrow(fsPath)) + L" to the Trash: " + QvUtf8::Decode(szError));
    return false;
  }
  fsTrashed = fsGot;
  if (bPlaySound) PlayTrashSound();
  return true;
}

bool QvOSDependent::OSView_OriginalPath_To_Trash(const std::vector<fs::path>& vfsPaths, std::vector<fs::path>& vfsTrashed,
                                                 bool bPlaySound) {
  // One trashed path per path, empty where nothing went, so the two lists stay paired; the files
  // the Trash refuses stay in place and are reported together.
  std::wstring wszRefused;
  for (const fs::path& fsPath : vfsPaths) {
    fs::path fsGot;
    std::error_code ec;
    std::string szError;
    if (fs::exists(fs::symlink_status(fsPath, ec))) {
      if (QvOSTrash::MoveToTrash(fsPath, &fsGot, &szError)) {
        if (bPlaySound) PlayTrashSound();
      } else {
        wszRefused += L"\n" + QvUtf8::Decode(Narrow(fsPath)) + L" (" + QvUtf8::Decode(szError) + L")";
      }
    }
    vfsTrashed.push_back(fsGot);
  }
  if (wszRefused.empty()) return true;
  Get_bOSPanelError(L"These files could not be moved to the Trash and stay where they are:" + wszRefused);
  return false;
}

// "Failed renaming file", then each file that stays away and why, one a line: a file the Trash lost
// (emptied since) is lost to the document, and the user must learn which.
bool QvOSDependent::OSView_Trash_To_OriginalPath(const fs::path& fsTrashed, const fs::path& fsPath) {
  std::string szError;
  if (QvOSTrash::RestoreFromTrash(fsTrashed, fsPath, &szError)) return true;
  QvSystemLog::Warning(L"Restoring " + QvUtf8::Decode(Narrow(fsPath)) + L": " + QvUtf8::Decode(szError));
  Get_bOSPanelError(L"Failed renaming file\n" + QvUtf8::Decode(Narrow(fsPath)) + L" (" + QvUtf8::Decode(szError) + L")");
  return false;
}

bool QvOSDependent::OSView_Trash_To_OriginalPath(const std::vector<fs::path>& vfsTrashed,
                                                 const std::vector<fs::path>& vfsPaths) {
  if (vfsTrashed.size() != vfsPaths.size()) return false;
  // An empty trashed path is a file that never went (it was missing, or the Trash refused it and
  // said so); one that went and is no longer there is reported with the failed moves.
  std::wstring wszFailed;
  for (std::size_t zi = 0; zi < vfsTrashed.size(); ++zi) {
    if (vfsTrashed[zi].empty()) continue;
    std::string szError;
    if (QvOSTrash::RestoreFromTrash(vfsTrashed[zi], vfsPaths[zi], &szError)) continue;
    QvSystemLog::Warning(L"Restoring " + QvUtf8::Decode(Narrow(vfsPaths[zi])) + L": " + QvUtf8::Decode(szError));
    wszFailed += L"\n" + QvUtf8::Decode(Narrow(vfsPaths[zi])) + L" (" + QvUtf8::Decode(szError) + L")";
  }
  if (wszFailed.empty()) return true;
  Get_bOSPanelError(L"Failed renaming file" + wszFailed);
  return false;
}

// The file service singleton and its media-kind tables.
#include "generic/GGENERIC_UIFILEIO.h"

#include <boost/make_shared.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "generic/GGENERIC_FSPATH.h"
#include "generic/GGENERIC_MEDIAENTRY.h"
#include "generic/GGENERIC_PROJECT.h"
#include "generic/GGENERIC_SLIDE.h"

namespace {

boost::shared_ptr<QvMediaFormats>& InstalledMediaFormats() {
  static boost::shared_ptr<QvMediaFormats> s_spFormats = boost::make_shared<QvMediaFormats>();
  return s_spFormats;
}

}  // namespace

boost::shared_ptr<QvItem> QvMediaFormats::New_spMediaItem(qvMedia eMedia, qvImage, const std::wstring&) {
  if (eMedia == QV_MEDIA_SLIDE) return boost::make_shared<QvSlide>();
  return {};
}

boost::shared_ptr<QvMediaFormats> QvUIFileIO::Get_spMediaFormats() { return InstalledMediaFormats(); }

void QvUIFileIO::Set_spMediaFormats(const boost::shared_ptr<QvMediaFormats>& spFormats) {
  InstalledMediaFormats() = spFormats ? spFormats : boost::make_shared<QvMediaFormats>();
}

boost::shared_ptr<QvUIFileIO> QvUIFileIO::Get_spUIFileIO() {
  static const boost::shared_ptr<QvUIFileIO> s_spFileIO(new QvUIFileIO());
  return s_spFileIO;
}

std::wstring QvUIFileIO::Get_wszMediaDefaultExt(qvMedia eMedia, qvImage eImage) {
  static const wchar_t* const s_extensions[QV_MEDIA_COUNT] = {L".xli", L".wav", L".mid", L".tif",
                                                              L".xno", L".xob", L".mov"};
  if (eMedia < 0 || eMedia >= QV_MEDIA_COUNT) return std::wstring();
  if (eMedia == QV_MEDIA_IMAGE && eImage != QV_IMAGE_BITMAP) return L".svg";
  return s_extensions[eMedia];
}

// Every kind exports as itself; a slide also renders to audio, MIDI, an image or a movie.
bool QvUIFileIO::Get_bMediaExportable(qvMedia eMedia, qvMedia eExport) {
  if (eMedia == eExport) return true;
  return eMedia == QV_MEDIA_SLIDE && (eExport == QV_MEDIA_AUDIO || eExport == QV_MEDIA_MIDI ||
                                      eExport == QV_MEDIA_IMAGE || eExport == QV_MEDIA_MOVIE);
}

boost::shared_ptr<QvItem> QvUIFileIO::LoadItem(boost::shared_ptr<QvMediaEntry> spEntry) {
  if (!spEntry) return {};
  return spEntry->m_spItem;
}

bool QvUIFileIO::LoadPreview(boost::shared_ptr<QvMediaEntry>) { return false; }

// ---- Project folders and media files --------------------------------------------------------------

boost::filesystem::path QvUIFileIO::Get_wszMediaCompleteFileName(const boost::shared_ptr<QvProject>& spProject,
                                                                 const std::wstring& wszFileName) {
  if (!spProject || spProject->Get_wfsPath().empty()) return {};
  const std::filesystem::path fsName = std::filesystem::path(wszFileName).filename();
  if (fsName.empty() || fsName == "." || fsName == "..") return {};
  return QvBoostPath(QvStdPath(spProject->Get_wfsPath()) / fsName);
}

bool QvUIFileIO::Get_bProjectPath(const boost::shared_ptr<QvProject>& spProject, const boost::filesystem::path& wfsPath) {
  if (!spProject || wfsPath.empty()) return false;
  return QvMediaEntry::Get_bPathInsideFolder(spProject->Get_wfsPath(), wfsPath);
}

boost::filesystem::path QvUIFileIO::MakeProjectPath(const boost::shared_ptr<QvProject>& spProject, qvMedia,
                                                    const boost::filesystem::path& wfsPath) {
  return Get_wszMediaCompleteFileName(spProject, QvStdPath(wfsPath).filename().wstring());
}

bool QvUIFileIO::WritePreview(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry || !spEntry->m_spPreviewTexture) return false;
  return Get_spMediaFormats()->WritePreview(spEntry);
}

boost::filesystem::path QvUIFileIO::MakePathUnique(const boost::filesystem::path& wfsPath) {
  const std::filesystem::path fsPath = QvStdPath(wfsPath);
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(fsPath, ec))) return wfsPath;
  for (int n = 1; n < 10000; ++n) {
    wchar_t wszSuffix[16];
    std::swprintf(wszSuffix, 16, L"_%02i", n);
    const std::filesystem::path fsCandidate =
        fsPath.parent_path() / (fsPath.stem().wstring() + wszSuffix + fsPath.extension().wstring());
    if (!std::filesystem::exists(std::filesystem::symlink_status(fsCandidate, ec))) return QvBoostPath(fsCandidate);
  }
  return {};
}

boost::shared_ptr<QvProject> QvUIFileIO::IOProject_Read(const boost::filesystem::path& wfsFolder) {
  const std::filesystem::path fsFolder = QvStdPath(wfsFolder);
  std::error_code ec;
  if (fsFolder.extension() != ".lesson" || !std::filesystem::is_directory(fsFolder, ec)) return {};
  const std::filesystem::path fsIndex = fsFolder / Get_wszIndexFileName();
  if (!std::filesystem::is_regular_file(fsIndex, ec) || !std::ifstream(fsIndex).good()) return {};
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(fsFolder.stem().wstring().c_str());
  spProject->m_wfsPath = QvBoostPath(std::filesystem::absolute(fsFolder, ec));
  if (!Get_spMediaFormats()->ReadProjectIndex(QvBoostPath(fsIndex), spProject)) return {};
  return spProject;
}

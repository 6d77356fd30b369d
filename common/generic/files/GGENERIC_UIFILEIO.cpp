// The file service singleton and its media-kind tables.
//
// Sections:
// ---- The service, its media formats and previews ----
// ---- Project folders and media files ----
// ---- The project index ----
// ---- Writing the project index ----
#include "generic/files/GGENERIC_UIFILEIO.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cwctype>
#include <locale>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/files/GGENERIC_UIFILEIO_XML.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvGLTexture.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_ITEMS.h"

// ---- The service, its media formats and previews ----

namespace {

boost::shared_ptr<QvMediaFormats>& InstalledMediaFormats() {
  static boost::shared_ptr<QvMediaFormats> s_spFormats = boost::make_shared<QvMediaFormats>();
  return s_spFormats;
}

bool Report_BadIndex(const boost::filesystem::path& wfsIndex, const std::wstring& wszWhy) {
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The project index \"" + QvWidePath(QvStdPath(wfsIndex)) +
                                                        L"\" cannot be read: " + wszWhy);
  return false;
}

// An entry that names no media kind is left out rather than guessed at.
void Drop_EntriesOfNoKind(pugi::xml_node project) {
  for (pugi::xml_node entry = project.child("mediaentry"); entry;) {
    const pugi::xml_node next = entry.next_sibling("mediaentry");
    qvMedia eMedia = QV_MEDIA_SLIDE;
    const pugi::xml_attribute media = entry.attribute("media");
    if (!media || !QvUIFileIO::Get_bMediaName(QvUtf8::Decode(media.value()), &eMedia)) {
      QvSystemLog::Warning(L"A media entry of the project index names no known media kind; it is left out.");
      project.remove_child(entry);
    }
    entry = next;
  }
}

// A new entry carries a default name; only a path placed in the folder makes it the file's. Entries
// read from the index are what is on disk: none is modified.
void Drop_EntriesOutsideTheFolder(QvProject& project, unsigned nBefore) {
  std::vector<boost::shared_ptr<QvMediaEntry>> vspRead;
  for (unsigned zi = nBefore; zi < project.Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = project.Get_spMediaEntry(static_cast<int>(zi)))
      vspRead.push_back(spEntry);
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : vspRead) {
    if (QvStdPath(spEntry->Get_wfsPath()).is_absolute()) {
      spEntry->Set_bModified(false);
      continue;
    }
    QvSystemLog::Warning(L"A media entry of the project index names no file in the project; it is left out.");
    project.Del_spMediaEntry(spEntry, false);
  }
}

// The entries read behind each way out of the lesson, told as one sentence a way: how many, what
// they are and the first few names. A hundred slides behind one link were a hundred sentences, an
// alert taller than the screen.
void Tell_EntriesBehindWayOut(QvProject& project, unsigned nBefore) {
  struct qvBehind {
    QvLessonBounds::qvWayOutShown way;
    std::vector<std::wstring> vwszNames;
    bool bAllSlides = true;
  };
  std::vector<qvBehind> vBehind;
  const std::filesystem::path fsFolder = QvStdPath(project.Get_wfsPath());
  for (unsigned zi = nBefore; zi < project.Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = project.Get_spMediaEntry(static_cast<int>(zi));
    if (!spEntry || !spEntry->Get_bKeptUnopened()) continue;
    // Entries named outside are one group: where their words lead is never looked at.
    const QvLessonBounds::qvWayOutShown way =
        spEntry->Get_bNamedOutside() ? QvLessonBounds::qvWayOutShown{}
                                     : QvLessonBounds::Get_WayOutShown(fsFolder, QvStdPath(spEntry->Get_wfsPath()));
    auto it = std::find_if(vBehind.begin(), vBehind.end(), [&](const qvBehind& behind) {
      return behind.way.wszWhere == way.wszWhere && behind.way.wszWhat == way.wszWhat;
    });
    if (it == vBehind.end()) it = vBehind.insert(vBehind.end(), qvBehind{way, {}, true});
    // Named outside, an entry is told by the index's own words, which say where it points.
    it->vwszNames.push_back(spEntry->Get_bNamedOutside() ? QvUtf8::Decode(spEntry->Get_szIndexPath())
                                                         : spEntry->Get_wszName());
    it->bAllSlides = it->bAllSlides && spEntry->Get_eMedia() == QV_MEDIA_SLIDE;
  }
  constexpr std::size_t kNamesTold = 3;
  for (const qvBehind& behind : vBehind) {
    const std::size_t n = behind.vwszNames.size();
    const bool bNamedOutside = behind.way.wszWhat.empty();
    const std::wstring wszWay =
        bNamedOutside ? std::wstring()
                      : (behind.way.wszWhat == L"a link" ? L"the link " + behind.way.wszWhere
                                                         : behind.way.wszWhere + L" (" + behind.way.wszWhat + L")") +
                            L", which leads out of the lesson";
    const std::wstring wszKind = behind.bAllSlides ? L"slide" : L"media file";
    if (n == 1) {
      const std::wstring wszName = L"The " + wszKind + L" \"" + QvUtf8::ShownName(behind.vwszNames[0]) + L"\"";
      QvScopeLessonBounds::Note_wszRefusal(
          wszName + (bNamedOutside ? L" was not opened: the index names a place outside the lesson for it."
                                   : L" lies behind " + wszWay + L": it was not opened."));
      continue;
    }
    std::wstring wszNames;
    for (std::size_t zi = 0; zi < n && zi < kNamesTold; ++zi)
      wszNames += (zi == 0 ? L"" : zi + 1 == n ? L" and " : L", ") + QvUtf8::ShownName(behind.vwszNames[zi]);
    if (n > kNamesTold) wszNames += L" and " + std::to_wstring(n - kNamesTold) + L" more";
    QvScopeLessonBounds::Note_wszRefusal(
        std::to_wstring(n) + L" " + wszKind + L"s " +
        (bNamedOutside ? L"were not opened: the index names places outside the lesson for them (" + wszNames + L")."
                       : L"lie behind " + wszWay + L": they were not opened (" + wszNames + L")."));
  }
}

}  // namespace

bool QvUIFileIO::Get_bProjectExtension(const boost::filesystem::path& wfsFolder) {
  std::wstring wszExt = QvWidePath(QvStdPath(wfsFolder).extension());
  for (wchar_t& c : wszExt)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return wszExt == L".lesson";
}

bool QvMediaFormats::ReadProjectIndex(const boost::filesystem::path& wfsIndex,
                                      const boost::shared_ptr<QvProject>& spProject) {
  return QvUIFileIO::IOProjectIndex_Read(wfsIndex, spProject);
}

boost::shared_ptr<QvItem> QvMediaFormats::New_spClipboardImage() {
  const boost::shared_ptr<QvItem> spItem = QvOSDependent::Get_spOSPlatform()->ClipBoard_GetImage();
  if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_IMAGE) return {};
  // The recording platform hands back the very item it was given: the entry gets its own.
  return spItem->Get_spNewCopy();
}

boost::shared_ptr<QvItem> QvMediaFormats::New_spMediaItem(qvMedia eMedia, qvImage eImage, const std::wstring& wszName) {
  boost::shared_ptr<QvItem> spItem;
  switch (eMedia) {
    case QV_MEDIA_SLIDE:
      return boost::make_shared<QvSlide>();
    case QV_MEDIA_AUDIO:
      return boost::make_shared<QvAudio>(wszName.c_str());
    case QV_MEDIA_MIDI:
      return boost::make_shared<QvMidi>(wszName.c_str());
    case QV_MEDIA_IMAGE:
      spItem = boost::make_shared<QvImageStl>(eImage);
      break;
    case QV_MEDIA_NOTATION: {
      // A score is named by its file; until it has one, by the name asked for.
      const boost::shared_ptr<QvNotation> spNotation =
          boost::make_shared<QvNotation>(wszName.empty() ? nullptr : wszName.c_str());
      spNotation->Init_DefaultStaves();
      return spNotation;
    }
    case QV_MEDIA_GEOMETRY:
      // A top scene is named by its file; until it has one, by the name asked for.
      return boost::make_shared<QvGeometry>(wszName.empty() ? nullptr : wszName.c_str(), QV_GEOMETRY_TOP,
                                            QV_INSTRUMENT_KEYBOARD, 0);
    case QV_MEDIA_MOVIE:
      spItem = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
      break;
    default:
      return {};
  }
  spItem->Set_wszName(wszName.c_str());
  return spItem;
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
  const QvFileFormat* pKept = QvFileFormats::Get_pKeptFormat(eMedia, eImage);
  return pKept ? pKept->Get_wszKeptExtension() : std::wstring();
}

// Every kind exports as itself; a slide also renders to audio, MIDI or a movie, and MIDI to audio.
bool QvUIFileIO::Get_bMediaExportable(qvMedia eMedia, qvMedia eExport) {
  if (eMedia == eExport) return true;
  if (eMedia == QV_MEDIA_MIDI) return eExport == QV_MEDIA_AUDIO;
  return eMedia == QV_MEDIA_SLIDE &&
         (eExport == QV_MEDIA_AUDIO || eExport == QV_MEDIA_MIDI || eExport == QV_MEDIA_MOVIE);
}

// The entry's two preview textures (made when missing: memory only, named after the kind) filled
// from its ".xim" preview file, the icon resized from the picture. An entry that has no complete
// path yet has no file to read: its preview is rendered at once.
bool QvUIFileIO::LoadPreview(boost::shared_ptr<QvMediaEntry> spEntry) {
  if (!spEntry) return false;
  const std::wstring wszName = QvGenericUtils::Get_wszMedia(spEntry->m_eMedia, spEntry->m_eImage) + L" Preview";
  for (boost::shared_ptr<QvGLTexture>* psp : {&spEntry->m_spPreviewTexture, &spEntry->m_spPreviewTextureSmall}) {
    if (*psp) continue;
    const unsigned nSide = psp == &spEntry->m_spPreviewTexture ? 256u : 32u;
    const boost::shared_ptr<QvGLTexture> spTexture = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_GENERIC);
    if (!spTexture->InitTex(wszName.c_str(), true, nSide, nSide, 4, QV_TEXFUNCTION_MODULATE, false, false, false, 0,
                            0.0f))
      return false;
    *psp = spTexture;
  }
  if (!spEntry->Get_bPathComplete()) {
    spEntry->GenPreview();
    return true;
  }
  const std::filesystem::path fsPreview = QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM));
  std::error_code ec;
  if (fsPreview.empty() || !std::filesystem::is_regular_file(fsPreview, ec)) return false;
  if (!spEntry->m_spPreviewTexture->Read(QvWidePath(fsPreview).c_str(), true)) return false;
  return QvGLTexture::GenPreview_ResizedIcon(spEntry->m_spPreviewTexture.get(), spEntry->m_spPreviewTextureSmall.get());
}

// ---- Project folders and media files --------------------------------------------------------------

boost::filesystem::path QvUIFileIO::Get_wszMediaCompleteFileName(const boost::shared_ptr<QvProject>& spProject,
                                                                 qvMedia eMedia, qvImage eImage,
                                                                 const std::wstring& wszFileName) {
  if (!spProject || spProject->Get_wfsPath().empty() || eMedia < 0 || eMedia >= QV_MEDIA_COUNT) return {};
  std::filesystem::path fsName = QvPathFromWide(wszFileName).filename();
  if (fsName.empty() || fsName == "." || fsName == "..") return {};
  if (!fsName.has_extension()) fsName += QvPathFromWide(Get_wszMediaDefaultExt(eMedia, eImage));
  return QvBoostPath(QvStdPath(spProject->Get_wfsPath()) / QvPathFromWide(QvGenericUtils::Get_wszMedia(eMedia)) / fsName);
}

bool QvUIFileIO::Get_bProjectPath(const boost::shared_ptr<QvProject>& spProject, const boost::filesystem::path& wfsPath) {
  if (!spProject || wfsPath.empty()) return false;
  return QvMediaEntry::Get_bPathInsideFolder(spProject->Get_wfsPath(), wfsPath);
}

boost::filesystem::path QvUIFileIO::MakeProjectPath(const boost::shared_ptr<QvProject>& spProject, qvMedia eMedia,
                                                    const boost::filesystem::path& wfsPath) {
  return Get_wszMediaCompleteFileName(spProject, eMedia, QV_IMAGE_BITMAP, QvWidePath(QvStdPath(wfsPath).filename()));
}

bool QvUIFileIO::WritePreview(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (spEntry) spEntry->Read_PendingPreview();
  if (!spEntry || !spEntry->m_spPreviewTexture) return false;
  return Get_spMediaFormats()->WritePreview(spEntry);
}

boost::filesystem::path QvUIFileIO::MakePathUnique(const boost::filesystem::path& wfsPath) {
  const std::filesystem::path fsPath = QvStdPath(wfsPath);
  std::error_code ec;
  const auto taken = [&ec](const std::filesystem::path& p) {
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
  };
  if (!taken(fsPath)) return wfsPath;
  std::wstring wszBase;
  unsigned int uiNumber = 0;
  bool bTwoDigits = false;
  QvGenericUtilsParser::Parse_wszNumberedName(QvWidePath(fsPath.stem()), wszBase, uiNumber, bTwoDigits);
  for (int nTry = 0; nTry < 255; ++nTry) {
    const std::wstring wszStem = QvGenericUtilsParser::Get_wszNumberedName(wszBase, ++uiNumber, bTwoDigits);
    const std::filesystem::path fsCandidate =
        fsPath.parent_path() / (QvPathFromWide(wszStem).native() + fsPath.extension().native());
    if (!taken(fsCandidate)) return QvBoostPath(fsCandidate);
  }
  // Every try is taken: no name at all, so that no caller writes over the last one.
  return {};
}

namespace {

// What reading a project changes before it is known to open: the targets (a new project targets
// itself, its entries may target theirs) and the file service's project folder. A project that does
// not open puts them back, so that the project open before stays the one the commands work on.
class QvScopeRefusedProject {
public:
  QvScopeRefusedProject() : m_wfsFolder(QvUIFileIO::Get_spUIFileIO()->Get_wfsProjectFolder()) {
    std::copy(std::begin(QvItem::m_systemInfo.m_idTargets), std::end(QvItem::m_systemInfo.m_idTargets), m_aidTargets);
  }
  ~QvScopeRefusedProject() {
    if (m_bOpened) return;
    std::copy(std::begin(m_aidTargets), std::end(m_aidTargets), QvItem::m_systemInfo.m_idTargets);
    QvUIFileIO::Get_spUIFileIO()->Set_wfsProjectFolder(m_wfsFolder);
  }
  QvScopeRefusedProject(const QvScopeRefusedProject&) = delete;
  QvScopeRefusedProject& operator=(const QvScopeRefusedProject&) = delete;
  bool m_bOpened = false;

private:
  QvId m_aidTargets[QV_TARGETID_COUNT];
  boost::filesystem::path m_wfsFolder;
};

// What killed saves leave in a lesson, and only that: the safe writer's temporaries in the folder
// and the sub-folders the program writes into, and the index's temporary of earlier versions. A
// user's file of any other name, and anything that is no plain file, stays.
void RemoveStaleTemporaries(const std::filesystem::path& fsFolder) {
  QvSafeWriter::RemoveStaleTemps(fsFolder);
  for (const boost::filesystem::path& wfsSub : QvUIFileIO::Get_vwfsProjectSubFolders(QvBoostPath(fsFolder)))
    QvSafeWriter::RemoveStaleTemps(QvStdPath(wfsSub));
  const std::filesystem::path fsOldIndexTemp =
      fsFolder / (std::wstring(QvUIFileIO::Get_wszIndexFileName()) + L".partial");
  std::error_code ec;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(fsOldIndexTemp, ec)))
    QvLessonBounds::Remove(fsOldIndexTemp, ec);
}

}  // namespace

boost::shared_ptr<QvProject> QvUIFileIO::IOProject_Read(const boost::filesystem::path& wfsFolder) {
  const QvOSDependentProgress progress(L"Reading project...");
  // The open completes a cut-off change and sweeps what killed saves left: what a link or a mounted
  // folder of the lesson would have carried out of it is told once, for the whole open.
  const QvScopeLessonBounds bounds;
  // A folder named from the working folder is read as its full path: the entries' files are found
  // and kept inside the folder by full paths, and a relative one matched none of them.
  std::error_code ec;
  const std::filesystem::path fsFolder = std::filesystem::absolute(QvStdPath(wfsFolder), ec);
  if (ec || !Get_bProjectExtension(wfsFolder) || !std::filesystem::is_directory(fsFolder, ec)) return {};
  // A save cut off once its files were all on the disk is completed first: the lesson then reads
  // as that save left it, every file of it, rather than some of its files beside the last save's.
  QvScopeFolderSyncs::RecoverRenames(fsFolder);
  const std::filesystem::path fsIndex = fsFolder / Get_wszIndexFileName();
  if (!std::filesystem::is_regular_file(fsIndex, ec) || !std::ifstream(fsIndex).good()) return {};
  QvScopeRefusedProject refused;
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(QvWidePath(fsFolder.stem()).c_str());
  spProject->m_wfsPath = QvBoostPath(fsFolder);
  if (!Get_spMediaFormats()->ReadProjectIndex(QvBoostPath(fsIndex), spProject)) return {};
  refused.m_bOpened = true;
  RemoveStaleTemporaries(fsFolder);
  return spProject;
}

// ---- The project index ----------------------------------------------------------------------------

bool QvUIFileIO::IOProjectIndex_Read(const boost::filesystem::path& wfsIndex,
                                     const boost::shared_ptr<QvProject>& spProject) {
  if (!spProject) return false;
  const std::filesystem::path fsIndex = QvStdPath(wfsIndex);
  pugi::xml_document document;
  std::wstring wszWhy;
  if (!IOXml_LoadFile(wfsIndex, document, &wszWhy)) return Report_BadIndex(wfsIndex, wszWhy);
  const boost::shared_ptr<QvUIFileIO> spFileIO = Get_spUIFileIO();
  spFileIO->Set_wfsProjectFolder(QvBoostPath(fsIndex.parent_path()));
  const pugi::xml_node project = document.document_element();
  // A declaration alone is an index of a project without entries.
  if (project && std::strcmp(project.name(), "project") != 0)
    return Report_BadIndex(wfsIndex, L"it holds no project element.");
  if (project) {
    Drop_EntriesOfNoKind(project);
    const unsigned nBefore = spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES);
    spFileIO->IOItem_Read_XmlNode(project, QvLibrary::Get_spLibrary(), 1, {}, {}, {}, {}, spProject);
    Drop_EntriesOutsideTheFolder(*spProject, nBefore);
    Tell_EntriesBehindWayOut(*spProject, nBefore);
  }
  QvLibrary::Get_spLibrary()->Apply_ziTempReferenceTrack();
  // What was just read is what is on disk: nothing of it is modified.
  spProject->Set_bModified(false);
  return true;
}

// ---- Writing the project index ----------------------------------------------------------------------

bool QvUIFileIO::IOProjectIndex_Write(const boost::shared_ptr<QvProject>& spProject) {
  if (!spProject) return false;
  const std::filesystem::path fsFolder = QvStdPath(spProject->Get_wfsPath());
  std::error_code ec;
  if (fsFolder.empty() || !std::filesystem::is_directory(fsFolder, ec)) return false;

  QvXmlOutDocument document;
  {
    QvXmlOut project(document, "project");
    Get_spUIFileIO()->IOItem_Write_XmlElement(spProject, &project, 1);
  }

  // The index is the file every lesson opens first: it must be the old one or the new one, whole.
  return QvSafeWriter::WriteFile(fsFolder / Get_wszIndexFileName(), document.Get_szText());
}

bool QvUIFileIO::IOProjectIndex_ClearPreviewStale(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  const boost::shared_ptr<QvProject> spProject = spEntry ? spEntry->Get_spParentProject() : nullptr;
  if (!spProject || spProject->Get_wfsPath().empty()) return false;
  const std::filesystem::path fsIndex = QvStdPath(spProject->Get_wfsPath()) / Get_wszIndexFileName();
  std::string szIndex;
  {
    std::ifstream in(fsIndex, std::ios::binary);
    if (!in) return false;
    szIndex.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
  }
  // The mark follows the entry's uuid (QvXmlBlock::Write_MEDIAENTRY), which no other entry has.
  const std::string szUuid = " uuid=\"" + QvUtf8::Encode(spEntry->Get_wszUuid()) + "\"";
  const std::string szMarked = szUuid + " " + kszPreviewStale + "=\"true\"";
  const std::size_t ziMarked = szIndex.find(szMarked);
  if (ziMarked == std::string::npos) return false;
  szIndex.erase(ziMarked + szUuid.size(), szMarked.size() - szUuid.size());
  return QvSafeWriter::WriteFile(fsIndex, szIndex);
}

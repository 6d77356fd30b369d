// The program's own media files: slides (".xli"), 3D scenes (".xob") and notations (".xno"), each
// one XML document whose root element stands for the item. Scenes and notations in foreign formats
// go to the installed interchange formats. Writers accept every extension letter case the readers
// accept, so that a file that loads can also be saved.
//
// Sections:
// ---- Interchange formats ----
// ---- The installed default formats ----
// ---- Documents ----
// ---- Slides ----
// ---- Scenes ----
// ---- Notations ----
#include <pugixml.hpp>

#include <boost/make_shared.hpp>
#include <filesystem>
#include <fstream>

#include "basics/QvClockChrono.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/files/GGENERIC_UIFILEIO_OBJ.h"
#include "generic/files/GGENERIC_UIFILEIO_XML.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_MIDI.h"

// ---- Interchange formats --------------------------------------------------------------------------

namespace {

boost::shared_ptr<QvInterchangeFormats>& InstalledInterchangeFormats() {
  static boost::shared_ptr<QvInterchangeFormats> s_spFormats = boost::make_shared<QvInterchangeFormats>();
  return s_spFormats;
}

}  // namespace

boost::shared_ptr<QvInterchangeFormats> QvUIFileIO::Get_spInterchangeFormats() { return InstalledInterchangeFormats(); }

void QvUIFileIO::Set_spInterchangeFormats(const boost::shared_ptr<QvInterchangeFormats>& spFormats) {
  InstalledInterchangeFormats() = spFormats ? spFormats : boost::make_shared<QvInterchangeFormats>();
}

bool QvInterchangeFormats::ReadGeometry(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvGeometry>& spGeometry) {
  return spGeometry && QvUIFileIO_OBJ::Get_spUIFileIO_OBJ()->Read(QvWidePath(QvStdPath(wfsPath)).c_str(), spGeometry);
}

bool QvInterchangeFormats::WriteGeometry(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvGeometry>& spGeometry) {
  return spGeometry && QvUIFileIO_OBJ::Get_spUIFileIO_OBJ()->Write(QvWidePath(QvStdPath(wfsPath)).c_str(), spGeometry);
}

// ---- The installed default formats -------------------------------------------------------------

bool QvMediaFormats::Read(qvMedia eMedia, const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvItem>& spItem) {
  const boost::shared_ptr<QvUIFileIO> spIO = QvUIFileIO::Get_spUIFileIO();
  switch (eMedia) {
    case QV_MEDIA_SLIDE: return spIO->IOSlide_Read(wfsPath, boost::dynamic_pointer_cast<QvSlide>(spItem), {});
    case QV_MEDIA_GEOMETRY: return spIO->IOGeometry_Read(wfsPath, boost::dynamic_pointer_cast<QvGeometry>(spItem), {});
    case QV_MEDIA_NOTATION: return spIO->IONotation_Read(wfsPath, boost::dynamic_pointer_cast<QvNotation>(spItem), {});
    case QV_MEDIA_AUDIO: {
      boost::shared_ptr<QvAudio> spAudio = boost::dynamic_pointer_cast<QvAudio>(spItem);
      boost::shared_ptr<QvMediaEntry> spNoEntry;
      return spAudio && spIO->IOAudio_Read(QvWidePath(QvStdPath(wfsPath)).c_str(), spAudio, spNoEntry);
    }
    case QV_MEDIA_IMAGE: return spIO->IOImage_Read(wfsPath, boost::dynamic_pointer_cast<QvImageStl>(spItem), {});
    case QV_MEDIA_MOVIE: return spIO->IOMovie_Read(wfsPath, boost::dynamic_pointer_cast<QvMovie>(spItem), {});
    case QV_MEDIA_MIDI: return spIO->IOMidi_Read(wfsPath, boost::dynamic_pointer_cast<QvMidi>(spItem), {});
    default: return false;
  }
}

bool QvMediaFormats::Write(qvMedia eMedia, const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvItem>& spItem) {
  switch (eMedia) {
    case QV_MEDIA_SLIDE: return QvUIFileIO::IOSlide_Write(wfsPath, boost::dynamic_pointer_cast<QvSlide>(spItem));
    case QV_MEDIA_GEOMETRY: return QvUIFileIO::IOGeometry_Write(wfsPath, boost::dynamic_pointer_cast<QvGeometry>(spItem));
    case QV_MEDIA_NOTATION: return QvUIFileIO::IONotation_Write(wfsPath, boost::dynamic_pointer_cast<QvNotation>(spItem));
    case QV_MEDIA_AUDIO: {
      boost::shared_ptr<QvAudio> spAudio = boost::dynamic_pointer_cast<QvAudio>(spItem);
      return spAudio && QvUIFileIO::Get_spUIFileIO()->IOAudio_Write(QvWidePath(QvStdPath(wfsPath)).c_str(), spAudio);
    }
    case QV_MEDIA_IMAGE:
      return QvUIFileIO::Get_spUIFileIO()->IOImage_Write(wfsPath, boost::dynamic_pointer_cast<QvImageStl>(spItem));
    case QV_MEDIA_MOVIE:
      return QvUIFileIO::Get_spUIFileIO()->IOMovie_Write(wfsPath, boost::dynamic_pointer_cast<QvMovie>(spItem));
    case QV_MEDIA_MIDI:
      return QvUIFileIO::Get_spUIFileIO()->IOMidi_Write(wfsPath, boost::dynamic_pointer_cast<QvMidi>(spItem));
    default: return false;
  }
}

// ---- Documents ------------------------------------------------------------------------------------

namespace {

// Readers and writers alike compare the lower-cased extension.
// A slide's own file, by its format's row.
bool Get_bSlideFile(const boost::filesystem::path& wfsPath) {
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  return pFormat && pFormat->m_eFormat == QV_FILEFORMAT_SLIDE;
}

// The reader of a scene file by its format's row: the native one only for the program's own
// scenes (slides and notations are native files too, but no scene), the OBJ one for models.
qvFormatReader SceneReader(const boost::filesystem::path& wfsPath) {
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  if (!pFormat || pFormat->m_eMedia != QV_MEDIA_GEOMETRY) return QV_FORMATREADER_NONE;
  return pFormat->m_eReader;
}

// Writes the item as the root element of a new document. The file at the path is replaced only
// once the whole document is on disk.
bool Write_NativeDocument(const boost::filesystem::path& wfsPath, const char* szRoot,
                          const boost::shared_ptr<QvItem>& spItem) {
  QvXmlOutDocument document;
  {
    QvXmlOut root(document, szRoot);
    QvUIFileIO::Get_spUIFileIO()->IOItem_Write_XmlElement(spItem, &root, 1);
  }
  const std::string& szText = document.Get_szText();
  // A file the reader would refuse is no save: the user is told, and the file written last, which
  // opens, stays in its place.
  const std::uintmax_t nLimit = QvUIFileIO::Get_nMaxXmlBytes(wfsPath);
  if (szText.size() > nLimit) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
        L"The file \"" + QvWidePath(QvStdPath(wfsPath)) + L"\" is not saved: it would hold " +
        std::to_wstring(szText.size() >> 20) + L" MB, more than the " + std::to_wstring(nLimit >> 20) +
        L" MB such a file is opened with. The file as it was saved before is kept.");
    return false;
  }

  QvSafeWriter writer(QvStdPath(wfsPath));
  {
    std::ofstream out(writer.Get_wfsWritePath(), std::ios::binary | std::ios::trunc);
    out.write(szText.data(), static_cast<std::streamsize>(szText.size()));
    out.flush();
    writer.m_bSuccess = static_cast<bool>(out);
  }
  return writer.Finish();
}

// Loads the native document at the path, whose root element, when it has one, is szRoot. A file
// that is there but damaged, or holds another kind of document, is refused with an alert naming it
// and why; a missing file is the caller's to report.
bool Load_NativeDocument(const boost::filesystem::path& wfsPath, pugi::xml_document& document, const char* szRoot) {
  const std::wstring wszPath = QvWidePath(QvStdPath(wfsPath));
  const auto refuse = [&](const std::wstring& wszWhy) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The file \"" + wszPath + L"\" cannot be read: " + wszWhy);
    return false;
  };
  std::wstring wszWhy;
  std::error_code ec;
  if (!QvUIFileIO::IOXml_LoadFile(wfsPath, document, &wszWhy)) {
    if (!std::filesystem::exists(QvStdPath(wfsPath), ec)) {
      QvSystemLog::Warning(L"The file \"" + wszPath + L"\" cannot be read: " + wszWhy);
      return false;
    }
    return refuse(wszWhy);
  }
  const pugi::xml_node root = document.document_element();
  if (root && QvXmlValue::Lowered(QvUtf8::Decode(root.name())) != QvUtf8::Decode(szRoot))
    return refuse(L"it holds no " + QvUtf8::Decode(szRoot) + L" element.");
  return true;
}

// A reading must not leave the project modified: what is read is what is on disk.
class QvScopeProjectModified {
public:
  explicit QvScopeProjectModified(boost::shared_ptr<QvProject> spProject)
      : m_spProject(std::move(spProject)), m_bModified(m_spProject && m_spProject->Get_bModified()) {}
  ~QvScopeProjectModified() {
    if (m_spProject) m_spProject->Set_bModified(m_bModified);
  }
  QvScopeProjectModified(const QvScopeProjectModified&) = delete;
  QvScopeProjectModified& operator=(const QvScopeProjectModified&) = delete;

private:
  boost::shared_ptr<QvProject> m_spProject;
  bool m_bModified;
};

}  // namespace

// ---- Slides ---------------------------------------------------------------------------------------

bool QvUIFileIO::IOSlide_Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvSlide>& spSlide) {
  if (!spSlide || !Get_bSlideFile(wfsPath)) return false;
  return Write_NativeDocument(wfsPath, "slide", spSlide);
}

bool QvUIFileIO::IOSlide_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvSlide>& spSlide,
                              const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) {
  if (!spSlide || !Get_bSlideFile(wfsPath)) return false;
  pugi::xml_document document;
  if (!Load_NativeDocument(wfsPath, document, "slide")) return false;
  if (const pugi::xml_node root = document.document_element())
    IOItem_Read_XmlNode(root, QvLibrary::Get_spLibrary(), 1, spSlide, {}, {}, {}, {});
  // Its media and exercise links are resolved once the whole slide is there.
  spSlide->Resolve_ForIO();
  // A slide is named by its file.
  spSlide->Set_wfsPath(wfsPath);
  spSlide->Set_bModified(false);
  return true;
}

// ---- Scenes ---------------------------------------------------------------------------------------

bool QvUIFileIO::IOGeometry_Write(const boost::filesystem::path& wfsPath,
                                  const boost::shared_ptr<QvGeometry>& spGeometry) {
  if (!spGeometry) return false;
  const qvFormatReader eReader = SceneReader(wfsPath);
  if (eReader == QV_FORMATREADER_NATIVE) {
    const QvScopeNoModifiedFlag noEdit;
    spGeometry->PlaceAutoLight_FromView();
    return Write_NativeDocument(wfsPath, "geometry", spGeometry);
  }
  if (eReader == QV_FORMATREADER_OBJ) return Get_spInterchangeFormats()->WriteGeometry(wfsPath, spGeometry);
  return false;
}

bool QvUIFileIO::IOGeometry_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvGeometry>& spGeometry,
                                 const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) {
  if (!spGeometry) return false;
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return false;
  const QvScopeProjectModified scopeProject(spProject);
  const qvFormatReader eReader = SceneReader(wfsPath);
  if (eReader == QV_FORMATREADER_OBJ) {
    if (!Get_spInterchangeFormats()->ReadGeometry(wfsPath, spGeometry)) return false;
  } else if (eReader == QV_FORMATREADER_NATIVE) {
    pugi::xml_document document;
    if (!Load_NativeDocument(wfsPath, document, "geometry")) return false;
    const QvXmlBlock::QvScopeShapesFile scopeFile(QvWidePath(QvStdPath(wfsPath)));
    if (const pugi::xml_node root = document.document_element())
      IOItem_Read_XmlNode(root, QvLibrary::Get_spLibrary(), 1, {}, spGeometry, {}, {}, {});
    // The read children linked, textured and measured; instruments come back from their models.
    spGeometry->UpdateChildrenIds();
    spGeometry->UpdateChildrenMaterials();
    spGeometry->UpdateBBox();
    spGeometry->Resolve_ForIO(spGeometry);
    spGeometry->UpdateChildrenMaterials();
    spGeometry->Set_bModified(false);
  } else {
    return false;
  }
  // A scene has its default content whatever the file held; the stored camera stays as it is.
  spGeometry->InitTopContent(false);
  spGeometry->Set_bModified(false);
  return true;
}

// ---- Notations ------------------------------------------------------------------------------------

namespace {

// After a read: every child learns the score, the references read as uuids are linked, the shown
// staves are laid into bars, and the active part keeps a valid target staff.
void Link_ReadNotation(const boost::shared_ptr<QvNotation>& spNotation) {
  for (unsigned zi = 0; zi < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++zi)
    if (const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(zi)) spStaff->Sort_spNotes();
  spNotation->UpdateChildrenIds();
  spNotation->UpdateBBox();
  spNotation->Resolve_ForIO();
  // The staff saved as the target stays the target: the active part's check below goes by the
  // library's target staff and would otherwise hand note entry to the part's first staff.
  if (const boost::shared_ptr<QvStaff> spTarget = spNotation->Get_spTargetStaff()) spTarget->Set_bTarget(true);
  QvBarEntry::Update_vBarEntries(QvLibrary::Get_spTargetSlide(), spNotation);
  spNotation->Set_bModified(false);
  spNotation->KeepValidTargetStaff();
  spNotation->Update_StaffLineNotes();
}

}  // namespace

bool QvUIFileIO::IONotation_Write(const boost::filesystem::path& wfsPath,
                                  const boost::shared_ptr<QvNotation>& spNotation) {
  if (!spNotation) return false;
  // The program's own notation, or MusicXML in plain text: the one foreign format written.
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  const qvFileFormat eFormat = pFormat ? pFormat->m_eFormat : QV_FILEFORMAT_COUNT;
  bool bWritten = false;
  if (eFormat == QV_FILEFORMAT_NOTATION) bWritten = Write_NativeDocument(wfsPath, "notation", spNotation);
  else if (eFormat == QV_FILEFORMAT_MUSICXML) bWritten = Get_spInterchangeFormats()->WriteNotation(wfsPath, spNotation);
  if (bWritten) spNotation->Reset_bModified();
  return bWritten;
}

bool QvUIFileIO::IONotation_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation,
                                 const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) {
  if (!spNotation) return false;
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return false;
  // The program's own notation, or a foreign one through the interchange door: the table of
  // formats says which, and what the alert says when the foreign reader fails.
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  if (!pFormat || pFormat->m_eMedia != QV_MEDIA_NOTATION) return false;
  const bool bNative = pFormat->m_eFormat == QV_FILEFORMAT_NOTATION;
  const std::wstring wszPath = QvWidePath(QvStdPath(wfsPath));
  if (s_klast_file_read_NOTATION.Get_bSameFileTooSoon(wszPath)) {
    // The same file again so soon is the project's notation being asked for, not a new read.
    if (const boost::shared_ptr<QvMediaEntry> spFirst = spProject->Get_spMediaEntryByType(QV_MEDIA_NOTATION, 0, false, true))
      if (const boost::shared_ptr<QvItem> spLoaded = spFirst->Get_spItem()) spLoaded->Set_bTarget(true);
    return false;
  }
  const QvScopeProjectModified scopeProject(spProject);
  if (bNative) {
    pugi::xml_document document;
    if (!Load_NativeDocument(wfsPath, document, "notation")) return false;
    if (const pugi::xml_node root = document.document_element())
      IOItem_Read_XmlNode(root, QvLibrary::Get_spLibrary(), 1, {}, {}, spNotation, {}, {});
    Link_ReadNotation(spNotation);
  } else if (!Get_spInterchangeFormats()->ReadNotation(wfsPath, spNotation)) {
    const std::wstring wszWhy = Get_spInterchangeFormats()->Get_wszReadRefusal();
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszWhy.empty() ? pFormat->m_wszFailure
                                                                         : pFormat->m_wszFailure + L"\n\n" + wszWhy);
    return false;
  }
  spNotation->Reset_bModified();
  s_klast_file_read_NOTATION.Remember(wszPath);
  return true;
}

// Image, movie and MIDI media files of the file service, the text check of the XML files and the
// names of an HTML export. Images read and write themselves, movies go through the installed movie
// services, MIDI through the sequencer's Standard MIDI File reader and writer.
//
// ---- Extensions ----
// ---- Images ----
// ---- Movies ----
// ---- MIDI ----
// ---- Previews ----
// ---- XML text and HTML export names ----
#include "generic/files/GGENERIC_UIFILEIO.h"

#include <filesystem>
#include <sstream>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/QvGLTexture.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "sound/GSOUND_MIDI.h"
#include "zuza/Error.h"
#include "zuza/MidiFile.h"
#include "zuza/Song.h"

// ---- Extensions ---------------------------------------------------------------------------------

namespace {

std::wstring LowerExtension(const boost::filesystem::path& wfsPath) { return QvUIFileIO::Get_wszLowerExtension(wfsPath); }

// Whether the extension makes a file of the media kind, as the one table of extensions says.
bool Get_bFileOfKind(const boost::filesystem::path& wfsPath, qvMedia eMedia) {
  qvMedia eFound = QV_MEDIA_SLIDE;
  return QvUIFileIO::Get_eMediaFromExtension(LowerExtension(wfsPath), &eFound, nullptr) && eFound == eMedia;
}

// A reader's entry follows the file it read (exact comparison: a change of letter case counts).
void AlignEntryPath(const boost::shared_ptr<QvMediaEntry>& spEntry, const boost::filesystem::path& wfsPath) {
  if (spEntry && spEntry->Get_wfsPath().native() != wfsPath.native()) spEntry->Set_wfsPath(wfsPath);
}

// A path without extension takes the default one of its kind.
boost::filesystem::path WithExtension(const boost::filesystem::path& wfsPath, const std::wstring& wszDefault) {
  std::filesystem::path fsPath = QvStdPath(wfsPath);
  if (fsPath.extension().empty()) fsPath += QvPathFromWide(wszDefault);
  return QvBoostPath(fsPath);
}

qvImage Get_eImageOfFile(const boost::filesystem::path& wfsPath) {
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  return pFormat && pFormat->m_eMedia == QV_MEDIA_IMAGE ? pFormat->m_eImage : QV_IMAGE_BITMAP;
}

}  // namespace

// ---- Images -------------------------------------------------------------------------------------

bool QvUIFileIO::IOImage_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvImageStl>& spImage,
                              const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spImage || !Get_bFileOfKind(wfsPath, QV_MEDIA_IMAGE)) return false;
  if (!spImage->ReadImage(QvWidePath(QvStdPath(wfsPath)).c_str(), Get_eImageOfFile(wfsPath), 0.5f)) return false;
  spImage->Set_bModified(false);
  AlignEntryPath(spEntry, wfsPath);
  return true;
}

bool QvUIFileIO::IOImage_Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvImageStl>& spImage) {
  if (!spImage) return false;
  const boost::filesystem::path wfsFile = WithExtension(wfsPath, Get_wszMediaDefaultExt(QV_MEDIA_IMAGE, spImage->Get_eImage()));
  if (!Get_bFileOfKind(wfsFile, QV_MEDIA_IMAGE)) return false;
  return spImage->WriteImage(QvWidePath(QvStdPath(wfsFile)).c_str(), Get_eImageOfFile(wfsFile), 0.5f);
}

// ---- Movies -------------------------------------------------------------------------------------

bool QvUIFileIO::IOMovie_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvMovie>& spMovie,
                              const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spMovie || !Get_bFileOfKind(wfsPath, QV_MEDIA_MOVIE)) return false;
  const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
  if (!spEditor->ReadImage(*spMovie, wfsPath, QvImageStl::kImageMovie, 0.5)) return false;
  // A movie that could not be opened would join the project as a picture of nothing, 0 s long.
  if (!spMovie->Get_spPlatformMovie()) {
    const std::wstring wszWhy = spEditor->Get_wszWhyNotOpened(wfsPath);
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The movie \"" + QvWidePath(QvStdPath(wfsPath)) +
                                                          L"\" cannot be opened" +
                                                          (wszWhy.empty() ? L"" : L": " + wszWhy) + L".");
    return false;
  }
  spMovie->Set_wfsPath(wfsPath);
  spEditor->Update_fBeat_Duration(*spMovie);
  spMovie->Set_bModified(false);
  AlignEntryPath(spEntry, wfsPath);
  return true;
}

bool QvUIFileIO::IOMovie_Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvMovie>& spMovie) {
  if (!spMovie) return false;
  const boost::filesystem::path wfsFile = WithExtension(wfsPath, L".mov");
  if (!Get_bFileOfKind(wfsFile, QV_MEDIA_MOVIE)) return false;
  return spMovie->WriteImage(QvWidePath(QvStdPath(wfsFile)).c_str(), static_cast<qvImage>(QvImageStl::kImageMovie), 0.5f);
}

// ---- MIDI ---------------------------------------------------------------------------------------

namespace {

// A MIDI file that is there but does not read is refused naming it and the importer's reason; a
// missing one is the caller's to report, as for the native files, and only logged here.
bool Refuse_MidiFile(const boost::filesystem::path& wfsPath, const std::string& szWhy) {
  const std::wstring wszMessage = L"The file \"" + QvWidePath(QvStdPath(wfsPath)) + L"\" cannot be read: " +
                                  (szWhy.empty() ? std::wstring(L"it is no Standard MIDI File.") : QvUtf8::Decode(szWhy));
  std::error_code ec;
  if (!std::filesystem::exists(QvStdPath(wfsPath), ec)) {
    QvSystemLog::Warning(wszMessage);
    return false;
  }
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszMessage);
  return false;
}

}  // namespace

bool QvUIFileIO::IOMidi_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvMidi>& spMidi,
                             const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spMidi) return false;
  boost::shared_ptr<ZUZA::Song> spSong;
  // The reader's notes on the file are of no use to the user; its reason for a refusal is.
  std::ostringstream ssDiagnostics;
  try {
    ZUZA::MidiFileImport kImport(QvStdPath(wfsPath).native(), 0, ssDiagnostics);
    spSong = kImport.load();
  } catch (const ZUZA::MidiFileImportError& error) {
    return Refuse_MidiFile(wfsPath, error.message);
  } catch (const std::exception& error) {
    return Refuse_MidiFile(wfsPath, error.what());
  }
  if (!spSong) return false;
  spMidi->Set_spMidiData(spSong);
  spMidi->Set_wfsPath(wfsPath);
  spMidi->OnEnteringEdit();
  spMidi->Update_fBeat_Duration();
  spMidi->Save_fOriginalDuration();
  spMidi->UpdateDownSampleBuffer();
  spMidi->Set_bModified(false);
  AlignEntryPath(spEntry, wfsPath);
  return true;
}

bool QvUIFileIO::IOMidi_Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvMidi>& spMidi) {
  if (!spMidi || !spMidi->Get_spMidiData()) return false;
  std::ostringstream ssDiagnostics;
  try {
    // The exporter writes the file whole or not at all.
    ZUZA::MidiFileExport kExport(1, true, 0, ssDiagnostics);
    kExport.save(QvStdPath(wfsPath).native(), spMidi->Get_spMidiData().get());
  } catch (const ZUZA::Error&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// ---- Previews -----------------------------------------------------------------------------------

bool QvMediaFormats::WritePreview(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spEntry || !spEntry->m_spPreviewTexture) return false;
  const boost::filesystem::path wfsPicture = spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM);
  if (wfsPicture.empty()) return false;
  if (!spEntry->m_spPreviewTexture->Write(QvWidePath(QvStdPath(wfsPicture)).c_str())) return false;
  // The picture is of the state now: the mark goes, in memory and from the index on disk, where a
  // save put it (the picture first, so that a write cut off between the two leaves the mark on a
  // new picture, drawn again once more, never off an old one).
  if (spEntry->Get_bPreviewFileStale()) {
    spEntry->Set_bPreviewFileStale(false);
    QvUIFileIO::IOProjectIndex_ClearPreviewStale(spEntry);
  }
  QvUIFileIO::WritePlaybackPreview(spEntry);
  return true;
}

void QvUIFileIO::WritePlaybackPreview(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  const boost::shared_ptr<QvSlide> spSlide = spEntry ? spEntry->Get_spItem_SLIDE() : nullptr;
  if (!spSlide) return;
  // The MIDI and the movie made here are the preview's own, made while a box draws (the Slides
  // list reads its pictures at first use): a new sound or movie takes the edited target as it is
  // made, and the work view follows that target, so without the guard the 3D frame gave way to
  // the Timeline at a save or as the list showed.
  const QvScopeEditableTarget guard;
  const boost::filesystem::path wfsMidi = spEntry->Get_wfsPreviewPath(QV_PREVIEW_MIDI);
  if (!wfsMidi.empty()) spSlide->Update_MidiData(QV_MIDIUSAGE_PLAYBACK, QvWidePath(QvStdPath(wfsMidi)).c_str(), false);
  spSlide->Update_EditedMovie();
  spEntry->Set_bPreviewOfUnsaved(spSlide->Get_bModified());
}

// ---- XML text and HTML export names -------------------------------------------------------------

bool QvUIFileIO::Get_bContainsInvalidXMLCharacters(const std::wstring& wszText) {
  return wszText.find_first_of(L"\"<>") != std::wstring::npos;
}

std::wstring QvUIFileIO::Get_wszLibraryHTMLFileName(std::wstring wszName, const wchar_t* wszDefaultExt, qvMedia eMedia) {
  static const wchar_t* const s_kFolders[QV_MEDIA_COUNT] = {L"",          L"audio/",      L"midi/",  L"images/",
                                                            L"notations/", L"geometries/", L"movies/"};
  if (QvPathFromWide(wszName).extension().empty() && wszDefaultExt) wszName += wszDefaultExt;
  const wchar_t* wszFolder = eMedia >= 0 && eMedia < QV_MEDIA_COUNT ? s_kFolders[eMedia] : L"";
  const std::wstring wszRelative = L"HTML/" + std::wstring(wszFolder) + wszName;
  return QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, wszRelative.c_str());
}

bool QvUIFileIO::IOItem_ExportHTML(int /*ePresentation*/, const std::wstring& /*wszPath*/, bool /*bFlag*/,
                                   double* /*pf0*/, double* /*pf1*/, bool /*bFlag2*/, bool /*bFlag3*/) {
  return static_cast<bool>(QvLibrary::Get_spLibrary());
}

// The project's factories of sound: an empty audio entry, and a slide's automatic audio (ten
// seconds of silence played again and again to give the slide its length). Also the guard that
// brings the editor back to the kind of item the user was editing after a project is loaded.
// Main thread only.
#include <boost/make_shared.hpp>
#include <filesystem>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_MAKE.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_MIDI.h"

namespace {

namespace sfs = std::filesystem;

const wchar_t* const kAutoAudioFile = L"kd_autoaudio_10_secs.wav";

// Through the item host, which runs it in the command manager.
int RunCommand(const wchar_t* wszCommand, const std::wstring& wszParams) {
  return QvItemHost::Get_spItemHost()->ExecuteCommand(wszCommand, wszParams);
}

// The project's own automatic audio: an entry marked so whose sound is loaded. Another project's
// entry is never taken, even while it lives: its file lies in that project's folder.
boost::shared_ptr<QvMediaEntry> Get_spOwnAutoAudio(QvProject& project) {
  for (int zi = 0; const boost::shared_ptr<QvMediaEntry> spEntry = project.Get_spMediaEntry(zi); ++zi)
    if (spEntry->Get_bAutoAudio() && spEntry->Get_spItem_AUDIO()) return spEntry;
  return {};
}

// The silent sound in the resource folder, written there when it is missing; where the resource
// folder cannot be written (an installed program), it is written to the temporary folder instead.
std::wstring Get_wszAutoAudioResource() {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  const std::wstring wszResource = spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, kAutoAudioFile);
  std::error_code ec;
  if (sfs::is_regular_file(QvPathFromWide(wszResource), ec)) return wszResource;
  if (QvAudio::Gen_AutoAudioFiles(spOS->Get_wszResourceFolder().c_str()) &&
      sfs::is_regular_file(QvPathFromWide(wszResource), ec))
    return wszResource;
  const std::wstring wszTemporary = spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, kAutoAudioFile);
  if (!sfs::is_regular_file(QvPathFromWide(wszTemporary), ec))
    QvAudio::Gen_AutoAudioFiles(QvOSDependent::Get_wszTemporaryFolder().c_str());
  return wszTemporary;
}

// Imports the silent sound into the target project as a dropped file that goes nowhere else;
// the entry it added, or empty when the command failed or added no sound.
boost::shared_ptr<QvMediaEntry> Import_AutoAudio(const boost::shared_ptr<QvProject>& spProject) {
  const boost::shared_ptr<QvUIFileIO> spFileIO = QvUIFileIO::Get_spUIFileIO();
  const boost::shared_ptr<QvMediaEntry> spBefore = spFileIO->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_AUDIO);
  if (RunCommand(L"file", L"dragdrop_no_redirect," + Get_wszAutoAudioResource()) != QV_CMDRESULT_OK) return {};
  const boost::shared_ptr<QvMediaEntry> spEntry = spFileIO->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_AUDIO);
  // An entry added before the command, or into another project, is not this import's.
  if (!spEntry || spEntry == spBefore || spEntry->Get_spParentProject() != spProject || !spEntry->Get_spItem_AUDIO())
    return {};
  return spEntry;
}

}  // namespace

// ---- Audio entries ------------------------------------------------------------------------------

bool QvProject::GenAudioMediaEntry_Memory(boost::shared_ptr<QvProject> spProject, boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!spProject) return false;
  const boost::shared_ptr<QvAudio> spAudio = Make<QvAudio>(nullptr);
  spEntry = boost::make_shared<QvMediaEntry>(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), nullptr, false);
  spEntry->Set_spItem(spAudio);
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  QvLibrary::Get_spLibrary()->Add(spAudio);
  // The entry is new but holds nothing to keep; its sound is what the next save writes.
  spEntry->Set_bModified(false);
  spAudio->Set_bModified(true);
  return true;
}

bool QvProject::GenAutoAudio_Memory(boost::shared_ptr<QvProject> spProject, boost::shared_ptr<QvSlide> spSlide) {
  if (!spProject || !spSlide) return false;
  boost::shared_ptr<QvMediaEntry> spEntry = Get_spOwnAutoAudio(*spProject);
  if (spEntry) {
    spSlide->Update_vClips();
  } else {
    spEntry = Import_AutoAudio(spProject);
    if (!spEntry) return false;
  }
  // The import gave the target slide its track; this slide may be another.
  spSlide->AutoCreateTrackAfterDrop(spEntry);
  spEntry->Set_bAutoAudio(true);
  spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO, spEntry);
  // The slide's own sound is its reference from the start: named only once asked for (a save that
  // renders the slide, an open showing it), it came into the slide's file at the first save after
  // an edit, and the edit's undo left the file so.
  spSlide->AssertReferenceTrack();
  spSlide->Sync_AutoAudioRegions();
  if (const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spAutoAudioTrack())
    if (const boost::shared_ptr<QvRegion> spRegion = spTrack->Get_spRegion(0))
      QvLibrary::SelectAfterCreation(spRegion, true, false);
  // During the making of a new slide the new-slide sequence saves once at its end.
  if (!QvLibrary::m_spSlideBeingCreated) RunCommand(L"file", L"save,0");
  return true;
}

// ---- The kind of item being edited ----------------------------------------------------------------

QvScopeKindOfTargetEditable::QvScopeKindOfTargetEditable()
    : m_spTargetItem(QvLibrary::Get_spLibrary()->Get_spTargetEditableItem()) {}

QvScopeKindOfTargetEditable::~QvScopeKindOfTargetEditable() {
  if (!m_spTargetItem) return;
  boost::shared_ptr<QvItem> spTarget;
  switch (m_spTargetItem->Get_eItemType()) {
    case QV_ITEMTYPE_GEOMETRY:
      spTarget = QvLibrary::Get_spTargetGeometry();
      break;
    case QV_ITEMTYPE_IMAGE:
      spTarget = QvLibrary::Get_spTargetImageStl();
      break;
    case QV_ITEMTYPE_MOVIE:
      spTarget = QvLibrary::Get_spTargetMovie();
      break;
    case QV_ITEMTYPE_SLIDE:
      spTarget = QvLibrary::Get_spTargetSlide();
      break;
    case QV_ITEMTYPE_NOTATION:
      spTarget = QvLibrary::Get_spTargetNotation();
      break;
    case QV_ITEMTYPE_AUDIO:
      spTarget = QvLibrary::Get_spTargetAudio();
      break;
    case QV_ITEMTYPE_MIDI:
      spTarget = QvLibrary::Get_spTargetMidi();
      break;
    default:
      break;
  }
  if (spTarget) QvLibrary::SelectAfterCreation(spTarget, true, false);
}

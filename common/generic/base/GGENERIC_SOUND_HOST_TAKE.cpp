// A recorded take filed into the target project, and taken back again: the library's answers to
// the sound I/O's take.
#include <boost/make_shared.hpp>

#include <filesystem>

#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/base/GGENERIC_SOUND_HOST.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "sound/GSOUND_AUDIO.h"

// Files a recorded take in two directions, with qvRecordedTake as the receipt between them. Adding
// first settles which track can play the take, then makes the entry, finds its path, writes the
// file and only then touches a track, noting each change in the receipt. Taking back reads the
// receipt to undo those changes, and adding calls it itself when a step fails. Both directions
// refresh the library's derived data through the same helper.
std::wstring QvLibrarySoundHost::Get_wszRecordingProjectName() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  return spProject ? spProject->Get_wszName() : std::wstring();
}

namespace {

// The target entry's own track, when it has one and the take is to go into it.
boost::shared_ptr<QvTrack> TakeTrackOfEntry(const boost::shared_ptr<QvMediaEntry>& spTarget) {
  // Observer 0 alone decides whether the entry has a track of its own; later observers are not
  // searched.
  if (!spTarget || spTarget->Get_nObservers() == 0) return {};
  const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spTarget->Get_spObserver(0));
  // The cast would also accept a class derived from QvTrack, so the item type is compared as well.
  return spTrack && spTrack->Get_eItemType() == QV_ITEMTYPE_TRACK ? spTrack : nullptr;
}

// Runs after the document's tree has changed in either direction, and marks the library modified
// both times. The slide may be null, when a take goes into an existing track without a target
// slide; its clips are then left out.
void TakeRelink(const boost::shared_ptr<QvSlide>& spSlide) {
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  spLibrary->UpdateChildrenIds();
  spLibrary->UpdateBBox();
  spLibrary->Update_fBeatBox();
  spLibrary->Set_bModified(true);
  if (spSlide) spSlide->Update_vClips();
}

}  // namespace

namespace {

// The take's audio entry, named after the project, in the library and the project.
boost::shared_ptr<QvMediaEntry> Add_TakeEntry(QvProject& project, const boost::shared_ptr<QvAudio>& spTake) {
  const std::wstring wszName = project.Get_wszName();
  const boost::shared_ptr<QvMediaEntry> spEntry =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), nullptr, false);
  QvItem::ColorMap_Register(spEntry);
  // The path is just the project's name for now. AddRecordedTake builds the folder path from it
  // and sets the final one before the file is written.
  spEntry->Set_wfsPath(QvBoostPath(QvPathFromWide(wszName)));
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  spLibrary->Add(spTake);
  spEntry->Set_spItem(spTake);
  project.Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  spTake->Set_bModified(true);
  return spEntry;
}

// The take plays on the track it was recorded into, or on a new track of the slide.
boost::shared_ptr<QvTrack> Attach_TakeTrack(const boost::shared_ptr<QvTrack>& spOwnTrack,
                                            const boost::shared_ptr<QvSlide>& spSlide,
                                            const boost::shared_ptr<QvMediaEntry>& spEntry, qvRecordedTake* pTake) {
  boost::shared_ptr<QvTrack> spTrack = spOwnTrack;
  if (spTrack) {
    // The entry that the track showed until now is kept, because TakeBackRecordedTake has to put
    // it back.
    pTake->spTrackEntryBefore = spTrack->Get_spImageMediaEntry();
  } else {
    spTrack = boost::make_shared<QvTrack>(QV_PLAYORDER_DEFAULT);
    QvItem::ColorMap_Register(spTrack);
    // The slide cannot be null here: AddRecordedTake has already returned when there was neither
    // an own track nor a slide.
    spSlide->Add_spTrack(spTrack);
    pTake->bNewTrack = true;
  }
  spTrack->Set_spImageMediaEntry(spEntry, true);
  pTake->spTrack = spTrack;
  return spTrack;
}

}  // namespace

bool QvLibrarySoundHost::AddRecordedTake(const boost::shared_ptr<QvAudio>& spTake, bool bIntoTrack,
                                         qvRecordedTake* pTake) {
  if (!spTake || !pTake) return false;
  *pTake = qvRecordedTake();
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return false;
  const boost::shared_ptr<QvMediaEntry> spTarget = QvLibrary::Get_spTargetMediaEntry();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // Where the take goes is known before anything is added: a take with no track to play it would
  // be an entry nobody hears.
  const boost::shared_ptr<QvTrack> spOwnTrack = bIntoTrack ? TakeTrackOfEntry(spTarget) : nullptr;
  // One destination is enough. With an own track the take is accepted without a target slide, so
  // spSlide may be null in all that follows.
  if (!spOwnTrack && !spSlide) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Nothing is recorded: there is no slide to hold the take.");
    return false;
  }
  const std::wstring wszName = spProject->Get_wszName();
  const boost::shared_ptr<QvMediaEntry> spEntry = Add_TakeEntry(*spProject, spTake);
  pTake->spEntry = spEntry;
  // A name no file of the folder has: the project's name is every take's.
  const boost::filesystem::path wfsProjectPath = QvUIFileIO::MakeProjectPath(spProject, QV_MEDIA_AUDIO, spEntry->Get_wfsPath());
  // An empty project path is passed on as it is, so that the test below still sees that there is
  // no folder.
  const boost::filesystem::path wfsPath = wfsProjectPath.empty() ? wfsProjectPath : QvUIFileIO::MakePathUnique(wfsProjectPath);
  if (wfsPath.empty()) {
    TakeBackRecordedTake(*pTake);
    *pTake = qvRecordedTake();
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Nothing is recorded: the project \"" + wszName +
                                                          L"\" has no folder to hold the take.");
    return false;
  }
  spEntry->Set_wfsPath(wfsPath);
  TakeRelink(spSlide);
  // The count is taken before the write: if it is 2 here and 3 after a failure, the writer has
  // shown its own message and the one below is left out.
  const unsigned nErrorsBefore = QvOSDependent::Get_spOSDependent()->Get_nErrorsShown();
  // The file is written before a track is attached, so a failure finds no track in the receipt and
  // only the entry and its sound have to be taken back.
  if (!QvUIFileIO::Get_spUIFileIO()->WriteItem(spEntry)) {
    TakeBackRecordedTake(*pTake);
    *pTake = qvRecordedTake();
    // Said here unless the writer said it already.
    if (QvOSDependent::Get_spOSDependent()->Get_nErrorsShown() == nErrorsBefore)
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Nothing is recorded: the take \"" +
                                                            QvWidePath(QvStdPath(wfsPath)) + L"\" cannot be written.");
    return false;
  }
  const boost::shared_ptr<QvTrack> spTrack = Attach_TakeTrack(spOwnTrack, spSlide, spEntry, pTake);
  QvLibrary::SelectAfterCreation(spTarget, true, false);
  QvLibrary::SelectAfterCreation(spTrack, false, false);
  if (spSlide) spSlide->Update_vClips();
  // The command is a toggle, so it runs only when the media view is off; run unconditionally it
  // would switch an open media view away.
  if (!QvSlide::m_bInspectorMediaView) QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleSlidesInspectorView();
  return true;
}

// A receipt without an entry means that nothing was added, so a default one can be passed without
// effect. A track made for the take is removed whole, while a track that existed before keeps its
// place and gets its earlier entry back.
void QvLibrarySoundHost::TakeBackRecordedTake(const qvRecordedTake& take) {
  if (!take.spEntry) return;
  const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(take.spTrack);
  boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (spTrack && take.bNewTrack) {
    // The target slide may have changed since the take was added, so the track's own parent slide
    // is preferred for the removal and for the clip update at the end.
    if (const boost::shared_ptr<QvSlide> spOwner = spTrack->Get_spParentSlide())
      spSlide = spOwner;
    if (spSlide) spSlide->Del_spTrack(spTrack);
    QvLibrary::Get_spLibrary()->Del_spCachedItem(spTrack);
  } else if (spTrack) {
    spTrack->Set_spImageMediaEntry(take.spTrackEntryBefore, true);
  }
  // The entry's own project comes first for the same reason; the target project is tried only when
  // the entry has no parent.
  if (const boost::shared_ptr<QvProject> spProject = take.spEntry->Get_spParentProject())
    spProject->Del_spMediaEntry(take.spEntry, false);
  else if (const boost::shared_ptr<QvProject> spTarget = QvLibrary::Get_spTargetProject())
    spTarget->Del_spMediaEntry(take.spEntry, false);
  if (const boost::shared_ptr<QvItem> spSound = take.spEntry->Get_spItem()) QvLibrary::Forget_spItem_IfMade(spSound);
  // The file the begin wrote: nothing else names it.
  const boost::filesystem::path wfsPath = take.spEntry->Get_wfsPath();
  // The error code is not looked at: the file may not exist, as after a failed write, and the
  // relink must still follow.
  std::error_code ec;
  if (!wfsPath.empty()) QvLessonBounds::Remove(QvStdPath(wfsPath), ec);
  TakeRelink(spSlide);
}

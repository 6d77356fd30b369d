// What a slide does when the edit view opens on it and when it closes: the song is brought up to
// date (but while an undo or redo shows it) and its MIDI sequence built, the clips follow the project, the selection and the played
// position of the last visit come back, and without a selection the first section and its items
// become the targets. Also the MIDI preview written beside the slide's entry before playback, and
// its sound rendered beside it.
//
// Sections:
// ---- Entering and leaving the edit view ----
// ---- First targets ----
// ---- The MIDI preview ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include <boost/filesystem/path.hpp>
#include <boost/smart_ptr/owner_less.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>

#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "sound/GSOUND_ITEMS.h"
#include "sound/GSOUND_MIDIRENDER.h"

namespace {

// What was the target bar and the selection of each slide when the edit view last closed on it;
// main thread. Kept by slide: kept once for all, the bar another slide's view closed on stood as
// the target when this one opened, and Create > Bar filed its bar in that other slide.
struct qvSlideLastTargets {
  boost::weak_ptr<QvItem> wpChange;
  boost::weak_ptr<QvItem> wpSelected;
};
std::map<boost::weak_ptr<QvItem>, qvSlideLastTargets, boost::owner_less<boost::weak_ptr<QvItem>>>& SlidesLastTargets() {
  static std::map<boost::weak_ptr<QvItem>, qvSlideLastTargets, boost::owner_less<boost::weak_ptr<QvItem>>> s_map;
  return s_map;
}

}  // namespace

// ---- Entering and leaving the edit view ---------------------------------------------------------------

bool QvSlide::OnEnteringEdit() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  if (!spThis) return true;
  const QvScopeModified kKeepModified(spThis);
  if (!QvScopeSongAsItIs::Get_bHeld()) {
    UpdateConnectors();
    Apply_eChangeHandling();
  }
  double fCursor = 0.0;
  Update_fBeatBox(&fCursor);
  Update_MidiData(QV_MIDIUSAGE_PLAYBACK, nullptr, false);
  if (m_spMidi) m_spMidi->OnEnteringEdit();
  Update_vClips();
  // Items of the song may have gone since the view closed: only those still in it come back.
  const auto Owned = [&](const boost::shared_ptr<QvItem>& spItem) {
    return spItem && Get_spIdOwner(spItem->m_id, nullptr) == spItem;
  };
  const auto itLast = SlidesLastTargets().find(spThis);
  if (itLast != SlidesLastTargets().end()) {
    if (const boost::shared_ptr<QvItem> spChange = itLast->second.wpChange.lock(); Owned(spChange))
      QvLibrary::SelectAfterCreation(spChange, true, false);
    if (const boost::shared_ptr<QvItem> spSelected = itLast->second.wpSelected.lock(); Owned(spSelected))
      QvLibrary::SelectAfterCreation(spSelected, true, false);
  }
  // A target bar of another slide is none of this one's: its first section and bar become the targets.
  if (!Owned(QvLibrary::Get_spTargetChange())) SetFirstTargets();
  Resume_PlayedPosition();
  // The one on-screen instrument of the view plays this slide's instrument, not the last one
  // another slide switched it to.
  Show_InstrumentOnController();
  return true;
}

bool QvSlide::OnExitingEdit() {
  auto& mapLast = SlidesLastTargets();
  for (auto it = mapLast.begin(); it != mapLast.end();) it = it->first.expired() ? mapLast.erase(it) : std::next(it);
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  if (!spThis) return true;
  mapLast[spThis] = {QvLibrary::Get_spTargetChange(), QvLibrary::Get_spSelectedItem(0)};
  return true;
}

// ---- First targets ------------------------------------------------------------------------------------

void QvSlide::SetFirstTargets() {
  const boost::shared_ptr<QvSection> spSection = Get_spSection(0);
  if (!spSection) return;
  spSection->Set_bTarget(true);
  const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(0);
  if (!spChange) return;
  const unsigned nPerBar = spSection->Get_nChangesPerBar() == 2 ? 2 : 1;
  for (unsigned zi = 0; zi < QV_CHANGEITEM_COUNT; ++zi) {
    if (zi <= QV_CHANGEITEM_BASSCHORD) {
      if (const boost::shared_ptr<QvChange> spFirst = spChange->Get_spChangeChange(nPerBar, 0)) spFirst->Set_bTarget(true);
    } else if (const boost::shared_ptr<QvItem> spItem = spChange->Get_spItem(0, zi)) {
      spItem->Set_bTarget(true);
    }
  }
}

// ---- The MIDI preview ---------------------------------------------------------------------------------

bool QvSlide::Write_MidiPreview() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spAssociatedMediaEntry();
  // An entry not yet saved has no folder to write beside.
  if (!spEntry || !spEntry->Get_bPathComplete()) return false;
  const boost::filesystem::path wfsPreview = spEntry->Get_wfsPreviewPath(QV_PREVIEW_MIDI);
  // Beside a slide that the lesson reaches through a link or a mounted folder, nothing is written.
  if (wfsPreview.empty() || !QvLessonBounds::Get_bMayChange(QvStdPath(wfsPreview))) return false;
  if (!Update_MidiData(QV_MIDIUSAGE_PLAYBACK, QvWidePath(QvStdPath(wfsPreview)).c_str(), false)) return false;
  m_bNeedsUpdateMidiPreview = false;
  Update_MidiPreviewAudio();
  Update_EditedMovie();
  return true;
}

bool QvSlide::Update_MidiPreviewAudio() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spAssociatedMediaEntry();
  if (!spEntry || !spEntry->Get_bPathComplete()) return false;
  const std::filesystem::path fsMidi = QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_MIDI));
  const std::filesystem::path fsAudio = QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_WAV));
  std::error_code ec;
  const auto tMidi = std::filesystem::last_write_time(fsMidi, ec);
  if (ec) return false;
  // The sound is redone only when the preview was written after it.
  const auto tAudio = std::filesystem::last_write_time(fsAudio, ec);
  if (!ec && tAudio >= tMidi) return true;
  const boost::shared_ptr<QvMidiRenderer> spRenderer = QvMidiRenderer::Get_spMidiRenderer();
  if (!spRenderer) {
    static bool s_bToldNoRenderer = false;
    if (!s_bToldNoRenderer)
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"MIDI cannot be rendered as audio: no synthesizer is installed.");
    s_bToldNoRenderer = true;
    return false;
  }
  const double fBpm = QvClampedBpm(static_cast<double>(m_nBpm));
  const double fSeconds = QvSecondsOfBeats(Get_fSongBeats() + Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), fBpm);
  // An empty song has no sound to render.
  if (!(fSeconds > 0.0)) return false;
  if (!QvLessonBounds::Get_bMayChange(fsAudio)) return false;
  std::wstring wszWhy;
  if (spRenderer->RenderMidiAsAudio(QvBoostPath(fsMidi), QvBoostPath(fsAudio), fSeconds, &wszWhy)) return true;
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The slide's MIDI could not be rendered as audio: " + wszWhy);
  return false;
}

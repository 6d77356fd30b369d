// The playback command's verbs.
//
// Sections:
// ---- The display link and the sound ----
// ---- Slide show, record, ends ----
// ---- Play ----
// ---- Stepping ----
// ---- Turntable and play switches ----
#include "generic/commands/GGENERIC_COMMAND_PLAYBACK.h"

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/items/GGENERIC_BARENTRY.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/controllers/GGENERIC_TURNTABLE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvGLTexture.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "sound/GSOUND_IO.h"

#include <algorithm>
#include <filesystem>

// ---- The display link and the sound ----

namespace {

QvOSDisplayLink& Link() { return *QvOSDisplayLink::Get_spOSDisplayLink(); }
QvSoundIO& Sound() { return *QvSoundIO::Get_spSoundIO(); }
int Run(const wchar_t* wszName, const wchar_t* wszParams) {
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(wszName, wszParams);
}
void Refresh(qvUIUpdate eCode, int eBox = 0) {
  if (eBox == 0)
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0);
  else
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(eBox, eCode);
}

// The closing step of most verbs: the work boxes, then the view.
int PlaybackRefresh() {
  Refresh(QV_UIUPDATE_SWITCH_SPACE);
  Refresh(QV_UIUPDATE_REDRAW);
  return QV_CMDRESULT_OK;
}

void AssertDisplayLinkIsStopped() {
  if (Link().Get_bRunning()) Link().Stop();
}

// How long the slide plays, count-off included, in seconds.
double PlaySeconds(QvSlide& slide) {
  const double fBeats = slide.Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK) + slide.Get_fSongBeats();
  return fBeats * QvSecondsPerBeat(slide.Get_nBpm());
}

// The target scene's channels at the played fraction; values applied are no edit.
void DriveScene(double fPlayed) {
  const QvScopeNoModifiedFlag noModified;
  if (const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry())
    spGeometry->UpdateState(fPlayed);
}

// What the slide sounds: its MIDI rendered as audio (while its sections or notation play), the
// files of its audio tracks, then the sound of its movies (its movie tracks and the movies its
// canvas shows, each file once). The silent files of its auto-audio track add nothing. Movies come
// last: the first file gives the playback its length, and a movie may be silent or damaged. The
// place of the first movie, where the movies' sound begins, in *pziFirstMovie.
std::vector<std::wstring> SoundFiles(QvSlide& slide, std::size_t* pziFirstMovie) {
  std::vector<std::wstring> vwszFiles, vwszMovies;
  std::error_code ec;
  const boost::shared_ptr<QvMediaEntry> spEntry = slide.Get_spAssociatedMediaEntry();
  if (spEntry && (slide.Get_bPlaySections() || slide.Get_bPlayNotation())) {
    const boost::filesystem::path wfsWav = spEntry->Get_wfsPreviewPath(QV_PREVIEW_WAV);
    if (!wfsWav.empty() && std::filesystem::is_regular_file(QvStdPath(wfsWav), ec))
      vwszFiles.push_back(QvWidePath(QvStdPath(wfsWav)));
  }
  const auto addMovie = [&vwszMovies](const boost::shared_ptr<QvMediaEntry>& spMedia) {
    if (!spMedia || spMedia->Get_eMedia() != QV_MEDIA_MOVIE || !spMedia->Get_bMediaFileExist()) return;
    const std::wstring wszFile = QvWidePath(QvStdPath(spMedia->Get_wfsPath()));
    if (std::find(vwszMovies.begin(), vwszMovies.end(), wszFile) == vwszMovies.end()) vwszMovies.push_back(wszFile);
  };
  const boost::shared_ptr<QvTrack> spAutoAudio = slide.Get_spAutoAudioTrack();
  for (unsigned zi = 0; zi < slide.Get_nItems(QV_SLIDEROOT_TRACK); ++zi) {
    const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(slide.Get_spItem(QV_SLIDEROOT_TRACK, zi));
    if (!spTrack || spTrack == spAutoAudio) continue;
    const boost::shared_ptr<QvMediaEntry> spMedia = spTrack->Get_spImageMediaEntry();
    if (spMedia && spMedia->Get_eMedia() == QV_MEDIA_AUDIO && spMedia->Get_bMediaFileExist())
      vwszFiles.push_back(QvWidePath(QvStdPath(spMedia->Get_wfsPath())));
    addMovie(spMedia);
  }
  if (const boost::shared_ptr<QvSlideCanvas> spCanvas = slide.Get_spSlideCanvas(0))
    for (unsigned zi = 0; zi < spCanvas->Get_nItems(0); ++zi)
      if (const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Get_spSlideCell(zi)) addMovie(spCell->Get_spImageMediaEntry());
  *pziFirstMovie = vwszFiles.size();
  vwszFiles.insert(vwszFiles.end(), vwszMovies.begin(), vwszMovies.end());
  return vwszFiles;
}

// The slide's sound joins the display link where the link stands; without files, an audio system
// or a device the link plays on in silence on the monotonic clock.
void StartSound(QvSlide& slide, bool bReload) {
  Sound().m_tDuration.Set_fSecs(Link().Get_fDuration());
  // The rendering of the slide's MIDI is made when missing or older than its MIDI (a lesson opened
  // unchanged has its MIDI but may have no rendering yet).
  if (!slide.Update_MidiPreviewAudio()) slide.Write_MidiPreview();
  std::size_t ziFirstMovie = 0;
  const std::vector<std::wstring> vwszFiles = SoundFiles(slide, &ziFirstMovie);
  if (vwszFiles.empty()) return;
  const boost::shared_ptr<QvMediaEntry> spEntry = slide.Get_spAssociatedMediaEntry();
  const long nWriteTime = spEntry ? static_cast<long>(spEntry->Get_nLastWriteTime()) : 0;
  // The movies sound at the display link's volume, the movie's.
  Sound().Transport_Play(vwszFiles, nWriteTime, bReload, Link().Get_fPlayed() * Link().Get_fDuration(), ziFirstMovie);
}

}  // namespace

void QvStlCommandPlayback::Install_DisplayLinkHandlers() {
  Link().Set_fnOnFrame([](double fPlayed) {
    Sound().m_fPlayed = fPlayed;
    DriveScene(fPlayed);
    QvBarEntry::UpdatePlayingNotesOnInstrument(false);
    QvOSDependent::Get_spOSDependent()->OSView_Redraw();
  });
  Link().Set_fnOnEnd([](bool bLooped) {
    if (bLooped) {
      Sound().Audio_Seek(0.0);
      Run(L"zoom", L"pagehome,0");
    } else {
      Run(L"playback", L"play,0.0");
    }
  });
  // Whoever stops the link stops the sound with it.
  Link().Set_fnOnStop([] { Sound().Transport_Stop(); });
  // The frame taken is the movie item's own picture: its texture, which the frame source updated.
  Link().Set_fnDrawCurrentFrame([](QvMovie& movie, float x0, float y0, float x1, float y1) {
    if (const boost::shared_ptr<QvGLTexture> spTexture = movie.Get_spGLTexture())
      spTexture->Draw_GL_2D(QV_TEXFUNCTION_REPLACE, x0, y0, x1, y1);
  });
}

bool QvStlCommandPlayback::Get_bKeepsRedo(const wchar_t* wszParams) const {
  std::wstring wszVerb;
  if (!Get_Params1wsz(wszParams, &wszVerb)) return false;
  return wszVerb.rfind(L"goto_slide_", 0) == 0 || wszVerb.rfind(L"goto_exstep_", 0) == 0;
}

int QvStlCommandPlayback::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  if (wszVerb == L"playslideshow") return Execute_SlideShow();
  if (wszVerb == L"record") return Execute_Record();
  if (wszVerb == L"gototime") return Run(L"trackedit", (L"trackedit_move_needle," + wszArgument).c_str());
  if (wszVerb == L"gotozibar") return Run(L"trackedit", (L"trackedit_move_needle_to_zibar," + wszArgument).c_str());
  if (wszVerb == L"gotobeginning") return Execute_Goto(false);
  if (wszVerb == L"gotoend") return Execute_Goto(true);
  if (wszVerb == L"play") return Execute_Play();
  if (wszVerb == L"loop" || wszVerb == L"volumemute") {
    const bool bLoop = wszVerb == L"loop";
    if (QvLibrary::Get_spPlaybackMovie()) (bLoop ? Link().ToggleLoop() : Link().ToggleMuted());
    std::atomic<bool>& bFlag = bLoop ? Sound().m_bLoop : Sound().m_bMute;
    bFlag = !bFlag;
    return PlaybackRefresh();
  }
  if (wszVerb == L"volumemin") return Execute_Volume(0.0f);
  if (wszVerb == L"volumemax") return Execute_Volume(1.0f);
  if (wszVerb == L"goto_slide_next" || wszVerb == L"goto_slide_prev" || wszVerb == L"goto_slide_first" ||
      wszVerb == L"goto_slide_last")
    return Execute_StepSlide(wszVerb);
  if (wszVerb == L"goto_exstep_next") return Execute_StepExercise(true);
  if (wszVerb == L"goto_exstep_prev") return Execute_StepExercise(false);
  if (wszVerb == L"turntable") return Execute_Turntable();
  if (wszVerb == L"play_sections") return Execute_PlaySwitch(false);
  if (wszVerb == L"play_notation") return Execute_PlaySwitch(true);
  return QV_CMDRESULT_WRONGPARAMS;
}

// ---- Slide show, record, ends --------------------------------------------------------------------

int QvStlCommandPlayback::Execute_SlideShow() {
  // The work box shown when the show last started.
  static int s_eFloatingBox_OLD = QV_FLOATINGBOX_SWITCH_BAR;
  AssertDisplayLinkIsStopped();
  if (!Sound().m_bSlideShow) {
    s_eFloatingBox_OLD = QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
    if (s_eFloatingBox_OLD == QV_FLOATINGBOX_TIMELINE)
      if (const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry())
        QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spGeometry);
  }
  Sound().m_bSlideShow = !Sound().m_bSlideShow;
  if (!Sound().m_bSlideShow && s_eFloatingBox_OLD == QV_FLOATINGBOX_TIMELINE)
    if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
      QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spSlide);
  if (QvControllerPreferences::Get_spControllerPreferences()->Get_iParameter(L"General.SlideShow") == 1) {
    QvOSDependent::Get_spOSDependent()->OSView_ApplyFullScreenMode();
    Refresh(QV_UIUPDATE_NEED_REPOSITION_ALL);
  }
  return PlaybackRefresh();
}

int QvStlCommandPlayback::Execute_Record() {
  if (!QvStlCommandFile::SaveIncompleteProject(QvLibrary::Get_spTargetProject())) return QV_CMDRESULT_FAILED;
  if (Sound().Get_bRecordingPending()) return QV_CMDRESULT_OK;
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  os.Set_eRecordingSource(os.Get_eRecordingSource() != QV_RECORDINGSOURCE_NONE ? QV_RECORDINGSOURCE_NONE
                                                                              : QV_RECORDINGSOURCE_MICROPHONE);
  return PlaybackRefresh();
}

int QvStlCommandPlayback::Execute_Goto(bool bEnd) {
  bEnd ? Sound().Transport_GotoEnd() : Sound().Transport_GotoBeginning();
  Sound().m_fPlayed = bEnd ? 1.0 : 0.0;
  Run(L"zoom", bEnd ? L"pageend,0" : L"pagehome,0");
  bEnd ? Link().GotoEnd() : Link().GotoBeginning();
  DriveScene(bEnd ? 1.0 : 0.0);
  return PlaybackRefresh();
}

// ---- Play ----------------------------------------------------------------------------------------

int QvStlCommandPlayback::Execute_Play() {
  {
    const QvScopeEditableTarget guard;
    if (!QvStlCommandFile::SaveIncompleteProject(QvLibrary::Get_spTargetProject())) return QV_CMDRESULT_FAILED;
  }
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // A stop needs nothing; a start needs a slide to play.
  if (!Link().Get_bRunning()) {
    if (!spSlide) return QV_CMDRESULT_FAILED;
    // Modified media saved, the slide's MIDI made for playback and its work movie rebuilt.
    bool bReload = false;
    QvUIFileIO::Get_spUIFileIO()->SaveBeforePlayback(spSlide->Get_spAssociatedMediaEntry(), &bReload);
    Link().Set_fDuration(PlaySeconds(*spSlide));
    // The slide's work movie, up to date with its tracks, becomes the display link's video
    // source: its frames are what the views show of the playback.
    spSlide->Update_EditedMovie();
    if (const boost::shared_ptr<QvMovie> spMovie = QvLibrary::Get_spPlaybackMovie()) Link().Set_spMovie_VIDEO_SOURCE(spMovie);
    Install_DisplayLinkHandlers();
    // The bars are laid out before the link runs: its frames only read them.
    QvBarEntry::s_bNeedsUpdate = true;
    QvBarEntry::Update_vBarEntries(spSlide, boost::shared_ptr<QvNotation>());
    Link().Play();
    StartSound(*spSlide, bReload);
    return PlaybackRefresh();
  }
  Link().Play();
  return PlaybackRefresh();
}

int QvStlCommandPlayback::Execute_Volume(float fVolume) {
  if (Sound().m_fVolume == fVolume) return QV_CMDRESULT_OK;
  Sound().m_fVolume = fVolume;
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_NEED_REPOSITION);
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(QV_FLOATINGBOX_TRANSPORT, QV_UIUPDATE_NEED_REPOSITION);
  return PlaybackRefresh();
}

// ---- Stepping ------------------------------------------------------------------------------------

int QvStlCommandPlayback::Execute_StepSlide(const std::wstring& wszVerb) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spProject || !spSlide) return QV_CMDRESULT_OK;
  const QvItemVector* pvL = spSlide->Get_pvpParentContainer();
  if (!pvL || pvL->empty()) return QV_CMDRESULT_OK;
  const unsigned zi = spSlide->Get_ziIndexInContainer();
  const unsigned nSteps = spSlide->Get_nItems(QV_SLIDEROOT_EXERCISE);
  const unsigned za = spSlide->Get_ActiveExStep_ziIndexInContainer();
  const bool bNext = wszVerb == L"goto_slide_next";
  const bool bPrev = wszVerb == L"goto_slide_prev";
  boost::shared_ptr<QvItem> spT;
  if (bNext) {
    if (nSteps >= 2 && za + 1 < nSteps)
      spT = spSlide->Get_spExStep(za + 1);
    else if (zi + 1 < pvL->size())
      spT = (*pvL)[zi + 1];
  } else if (bPrev) {
    if (nSteps >= 2 && za > 0 && za < nSteps)
      spT = spSlide->Get_spExStep(za - 1);
    else if (zi > 0 && zi < pvL->size())
      spT = (*pvL)[zi - 1];
  } else {
    spT = wszVerb == L"goto_slide_first" ? pvL->front() : pvL->back();
  }
  if (!spT) return QV_CMDRESULT_OK;
  if (const boost::shared_ptr<QvExStep> spStep = boost::dynamic_pointer_cast<QvExStep>(spT)) {
    spSlide->Set_spActiveExStep(spStep);
    return PlaybackRefresh();
  }
  const boost::shared_ptr<QvSlide> spTarget = boost::dynamic_pointer_cast<QvSlide>(spT);
  if (!spTarget) return QV_CMDRESULT_OK;
  const boost::shared_ptr<QvClip> spClip = spProject->Get_spMediaEntryClip(boost::shared_ptr<QvMediaEntry>(), spTarget);
  if (!spClip) return QV_CMDRESULT_OK;
  const unsigned nTargetSteps = spTarget->Get_nItems(QV_SLIDEROOT_EXERCISE);
  if (bNext && nTargetSteps) spTarget->Set_spActiveExStep(spTarget->Get_spExStep(0));
  if (bPrev && nTargetSteps) spTarget->Set_spActiveExStep(spTarget->Get_spExStep(nTargetSteps - 1));
  QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spClip);
  return PlaybackRefresh();
}

int QvStlCommandPlayback::Execute_StepExercise(bool bNext) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide || !spSlide->Switch_spActiveExStep(bNext ? QV_SIGN_NEXT : QV_SIGN_PREVIOUS)) return QV_CMDRESULT_OK;
  return PlaybackRefresh();
}

// ---- Turntable and play switches -----------------------------------------------------------------

int QvStlCommandPlayback::Execute_Turntable() {
  AssertDisplayLinkIsStopped();
  QvTurntable& turntable = *QvTurntable::Get_spTurntable();
  if (turntable.Get_bRunning())
    turntable.Stop();
  else if (const boost::shared_ptr<QvGeometry> spInstrument = QvLibrary::Get_spTarget_Top_Geometry_Instrument())
    turntable.Start(spInstrument);
  return QV_CMDRESULT_OK;
}

int QvStlCommandPlayback::Execute_PlaySwitch(bool bNotation) {
  AssertDisplayLinkIsStopped();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_WRONGPARAMS;
  if (bNotation)
    spSlide->Set_bPlayNotation(!spSlide->Get_bPlayNotation());
  else
    spSlide->Set_bPlaySections(!spSlide->Get_bPlaySections());
  spSlide->Set_bModified(true);
  spSlide->Set_bChanged(bNotation ? QV_ITEMCHANGE_SLIDE_NOTATION : QV_ITEMCHANGE_SLIDE_SECTION, true);
  return QV_CMDRESULT_OK;
}

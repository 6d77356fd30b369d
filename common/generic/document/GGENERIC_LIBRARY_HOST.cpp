// The library's item host and generic host.
//
// Sections:
// ---- Targets and conversions ----
// ---- Slides and connectors ----
// ---- Selection and preferences ----
// ---- Media entries' pictures and node drawing ----
// ---- The texture camera's host ----
// ---- The generic host ----
#include "generic/document/GGENERIC_LIBRARY_HOST.h"

#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_TURNTABLE.h"
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"

#include <boost/make_shared.hpp>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"
#include "generic/files/GGENERIC_UIFILEIO_SVG.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"
#include "generic/base/GGENERIC_SONG_HOST.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM_MAKE.h"
#include "sound/GSOUND_MIXER.h"
#include "geometry/GGEO_POLYMESH_FRAMEHOST.h"
#include "geometry/GGEO_GL.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_IO.h"
#include "generic/base/GGENERIC_SOUND_HOST.h"
#include "sound/GSOUND_ITEMS.h"

// ---- Targets and conversions --------------------------------------------------------------------

boost::shared_ptr<QvSlide> QvLibraryItemHost::Get_spTargetSlide() { return QvLibrary::Get_spTargetSlide(); }
// The pointer is returned by value from a static member, so the caller shares ownership and the
// slide lives on for as long as the caller holds it.
boost::shared_ptr<QvSlide> QvLibraryItemHost::Get_spSlideBeingCreated() { return QvLibrary::m_spSlideBeingCreated; }
boost::shared_ptr<QvChange> QvLibraryItemHost::Get_spTargetChange() { return QvLibrary::Get_spTargetChange(); }
boost::shared_ptr<QvGeometry> QvLibraryItemHost::Get_spTarget_Top_Geometry() {
  return QvLibrary::Get_spTarget_Top_Geometry();
}
boost::shared_ptr<QvSlideCanvas> QvLibraryItemHost::Get_spTargetSlideCanvas() {
  return QvLibrary::Get_spTargetSlideCanvas();
}
// This is the same canvas that Get_spTargetSlideCanvas gives, handed out as its base type. The
// conversion shares ownership, and an empty canvas stays an empty item.
boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spTargetSlideCanvasItem() {
  return QvLibrary::Get_spTargetSlideCanvas();
}
qvGeoDrawMode QvLibraryItemHost::Get_eGeoDrawMode() { return QvLibrary::Get_eGeoDrawMode(); }
void QvLibraryItemHost::Set_eGeoDrawMode(qvGeoDrawMode eMode) { QvLibrary::Set_eGeoDrawMode(eMode); }
// The kind is stored straight into the library's static member, without a setter call as for the
// draw mode above, so this assignment is all that happens here.
void QvLibraryItemHost::Set_eLibraryKeyframe(qvKeyframe eKind) { QvLibrary::m_eKeyframe = eKind; }
// A keyboard shown on a guitar template's slide was seen through the guitar's preset number, a
// keyboard preset of another kind: across the page, over its cells. It takes the preset of the
// keyboard's own template of the same kind, as a slide made for it would.
unsigned QvLibraryItemHost::Get_ziSlideTemplateFocus(int eTemplate, qvInstrument eInstrument) {
  // The cast is unchecked, so eTemplate must already hold a value of qvSlideTemplate. The -1 that
  // Get_iSlideTemplate gives for no slide has to be sorted out by the caller first.
  qvSlideTemplate e = static_cast<qvSlideTemplate>(eTemplate);
  const bool bShown = QvInstrumentKind::Get_bSlideInstrument(eInstrument);
  // Take a guitar template with a keyboard as eInstrument: the template maps back to the guitar,
  // the two differ, and e becomes the template of the same type for the keyboard. If they already
  // match, or if eInstrument is not a slide instrument, e stays as passed.
  if (bShown && QvGenericUtils::Get_eSlideTemplate_To_eInstrument(e) != eInstrument)
    e = QvGenericUtils::Get_eSlideTemplate(QvGenericUtils::Get_eSlideTemplateType(e), eInstrument);
  return QvGenericUtils::Get_ziInstrFocus(e);
}
std::wstring QvLibraryItemHost::Get_wszMovieResolutionKey(qvMovieResolution eResolution) {
  return QvGenericUtils::Get_wszMovieResolution(eResolution, false, true);
}
// The played bar: the played beat over the slide's own beats per bar.
bool QvLibraryItemHost::Get_bFrameTextSlide(const boost::shared_ptr<const QvSlide>& spSlide, QvFrameTextSlide* pSlide) {
  // On false, pSlide keeps whatever it held before, so a caller must test the result before
  // reading any field.
  if (!spSlide || !pSlide) return false;
  pSlide->wszSlideNumber = spSlide->Get_wszSlideNumber();
  pSlide->eNumberColor = static_cast<int>(spSlide->Get_eKeptSlideNumberColor());
  pSlide->nBpm = spSlide->Get_nBpm();
  // The order is fixed by index: 0 is for the sections and 1 for the notation. A reader of abPlay
  // has to use the same positions.
  pSlide->abPlay[0] = spSlide->Get_bPlaySections();
  pSlide->abPlay[1] = spSlide->Get_bPlayNotation();
  pSlide->eExStepAlign = spSlide->Get_iExStepTextAlign();
  // The caller may pass the same structure again. Without the clear, the steps of the earlier call
  // would stay in front of the new ones.
  pSlide->vspExSteps.clear();
  // The loop has no count and stops at the first empty pointer, so Get_spExStep must give an empty
  // one past the last step. An empty step in the middle would hide those after it.
  for (unsigned zi = 0; const boost::shared_ptr<QvExStep> spStep = spSlide->Get_spExStep(zi); ++zi)
    pSlide->vspExSteps.push_back(spStep);
  pSlide->spActiveExStep = spSlide->Get_spShownExStep();
  pSlide->nBars = spSlide->Get_nCounterBars();
  const double fBeats = spSlide->Get_fPlayed_In_Beats();
  // The index counts from zero and the fraction is cut off: with 4 beats per bar, 9.5 played beats
  // give 2.375 and so index 2, the third bar. The test for more than zero matters because
  // converting a negative double to unsigned is undefined; zero or negative beats give bar 0.
  pSlide->ziPlayedBar = fBeats > 0.0 ? static_cast<unsigned>(fBeats / QvSlide::Get_fBeatsPerBar(spSlide.get())) : 0u;
  return true;
}
// With no cell the points keep their values, and the caller goes on with them untransformed and
// gets no sign of it.
void QvLibraryItemHost::Camera_ApplyTransfo(const boost::shared_ptr<QvSlideCell>& spCell, unsigned n, QvVector4f* pts) {
  if (spCell) spCell->Camera_ApplyTransfo(n, pts);
}

void QvLibraryItemHost::Set_spActiveExStep(const boost::shared_ptr<QvSlide>& spSlide, const boost::shared_ptr<QvItem>& spStep) {
  // An item that is not an exercise step does not stop the call: the cast turns it into an empty
  // pointer, and the slide is given that as its active step.
  if (spSlide) spSlide->Set_spActiveExStep(boost::dynamic_pointer_cast<QvExStep>(spStep));
}
boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spKeyframeItemToDrive(qvKeyframe eKind) {
  return QvLibrary::Get_spKeyframeItemToDrive(eKind);
}
boost::shared_ptr<QvSlide> QvLibraryItemHost::Get_spItemSlide(const boost::shared_ptr<QvItem>& spItem) {
  // The way back from Get_spSlideItem. Here the type is checked at run time, so an item of another
  // type, like an empty one, comes back as an empty slide pointer.
  return boost::dynamic_pointer_cast<QvSlide>(spItem);
}
boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spSlideItem(const boost::shared_ptr<QvSlide>& spSlide) {
  return spSlide;
}
boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spMediaEntryItem(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  return spEntry;
}
// The connector caches the degree it carries, so the item base reads it from the connector itself.
boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spConnectorItem(const boost::shared_ptr<QvConnector>& spConnector) {
  return spConnector;
}

// ---- Slides and connectors ----------------------------------------------------------------------

bool QvLibraryItemHost::Get_bSlideRowOn(const boost::shared_ptr<const QvSlide>& spSlide, qvSectionTrack eTrack) {
  return spSlide && spSlide->Get_bRowOn(eTrack);
}
// Played ranges count from the start of playback, the count-off included.
double QvLibraryItemHost::Get_fBeatsCountoff(const boost::shared_ptr<QvSlide>& spSlide) {
  // No slide gives 0.0, so a caller can add the count-off to a position without a test of its own.
  return spSlide ? spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK) : 0.0;
}
// This fills the structure with the slide's values at the time of the call. Apart from spSlide and
// the section pointers, which still share the live objects, the fields do not follow later edits,
// so it has to be filled again after a change.
bool QvLibraryItemHost::Get_bBarSlide(const boost::shared_ptr<QvSlide>& spSlide, QvBarSlide* pSlide) {
  if (!spSlide || !pSlide) return false;
  pSlide->spSlide = spSlide;
  // The count-off is asked for with the same playback usage as in Get_fBeatsCountoff, so bars
  // placed from this structure and played ranges start from the same origin.
  pSlide->fCountoff = spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  pSlide->fDuration = spSlide->Get_fSongBeats();
  pSlide->nBars = spSlide->Get_nBars(false);
  pSlide->fBeatsPerBar = QvSlide::Get_fBeatsPerBar(spSlide.get());
  // Emptied first for the same reason as the exercise steps in Get_bFrameTextSlide, and the loop
  // below likewise ends at the first empty section.
  pSlide->vspSections.clear();
  for (unsigned zi = 0; const boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(zi); ++zi)
    pSlide->vspSections.push_back(spSection);
  return true;
}
boost::shared_ptr<QvNotation> QvLibraryItemHost::Get_spTargetNotation() { return QvLibrary::Get_spTargetNotation(); }
// The playing change comes from the bar entries, while Get_spTargetChange asks the library. The
// two are separate answers, so one must not be used in place of the other.
boost::shared_ptr<QvChange> QvLibraryItemHost::Get_spPlayingChange() { return QvBarEntry::Get_spPlayingChange(); }
// Without a slide the answer is the default tempo, not zero, so beats can still be turned into
// time. Get_nActiveBpm_CONTEXT in the generic host differs: it ends at the synthesizer's tempo.
unsigned QvLibraryItemHost::Get_nSlideTempo(const boost::shared_ptr<QvSlide>& spSlide) {
  return spSlide ? spSlide->Get_nBpm() : QV_BPM_DEFAULT;
}
bool QvLibraryItemHost::Get_bConnectorActive(const boost::shared_ptr<QvConnector>& spConnector) {
  return spConnector && spConnector->Get_bActive();
}
// The sound I/O keeps the played fraction that playback advances.
double QvLibraryItemHost::Get_fPlayedPosition() { return QvSoundIO::Get_spSoundIO()->m_fPlayed; }
// The flag is a static member of the command class, so it is shared by all track edit commands and
// does not belong to a single one.
void QvLibraryItemHost::Set_bSelectPlayingChord(bool bSelect) { QvStlCommandTrackEdit::m_bSelectPlayingChord = bSelect; }
float QvLibraryItemHost::Get_fNeedleX() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // The 0.0 for no slide cannot be told apart from a needle that stands at x = 0. A caller that
  // needs to know the difference must ask for the target slide.
  return spSlide ? spSlide->Get_fTimelineNeedleX() : 0.0f;
}
bool QvLibraryItemHost::ScrollWheel(float dx, float dy, float dz) {
  return QvLibraryHost::Get_spLibraryHost()->ScrollWheel(dx, dy, dz);
}

// ---- Selection and preferences ------------------------------------------------------------------

void QvLibraryItemHost::SelectAfterCreation(const boost::shared_ptr<QvItem>& spItem, bool bReplace, bool bFlag) {
  QvLibrary::SelectAfterCreation(spItem, bReplace, bFlag);
}
void QvLibraryItemHost::Select_And_Instrument(const boost::shared_ptr<QvItem>& spItem,
                                              const boost::shared_ptr<QvSlide>& spSlide) {
  QvLibrary::Select_And_Instrument(spItem, spSlide);
}
// Empty, not the library, when nothing is selected.
boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spSelectedItem() { return QvLibrary::Get_spSelectedItem(0u); }
void QvLibraryItemHost::UnselectAll(bool bRefreshView, bool bRefreshSelection) {
  QvLibrary::UnselectAll(bRefreshView, bRefreshSelection);
}
bool QvLibraryItemHost::Get_bPreference(const std::wstring& wszKey) {
  return QvControllerPreferences::Get_spControllerPreferences()->Get_bParameter(wszKey);
}
float QvLibraryItemHost::Get_fPreference(const std::wstring& wszKey) {
  return QvControllerPreferences::Get_spControllerPreferences()->Get_fParameter(wszKey);
}
unsigned QvLibraryItemHost::Get_nSelectedItems() { return QvLibrary::Get_nSelectedItems(); }
// The index counts from zero, and index 0 is the item that Get_spSelectedItem returns.
// Get_nSelectedItems gives the number to loop over.
boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spSelectedItemAt(unsigned zi) { return QvLibrary::Get_spSelectedItem(zi); }
void QvLibraryItemHost::UpdateFloatingBoxes(qvUIUpdate eCode, int iValue) {
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, iValue);
}
// This number names the work box for two other methods here: Get_bWorkFloatingBoxActive compares
// the active box with it, and Animate_fWorkValue runs its animation in it.
int QvLibraryItemHost::Get_eFloatingBoxWork() { return QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork(); }
int QvLibraryItemHost::Get_iPreference(const std::wstring& wszKey) {
  return QvControllerPreferences::Get_spControllerPreferences()->Get_iParameter(wszKey);
}
// The value goes to the same controller that Get_iPreference asks, so both must use the same key.
void QvLibraryItemHost::Set_iPreference(const std::wstring& wszKey, int iValue) {
  QvControllerPreferences::Get_spControllerPreferences()->Set_Parameter(wszKey, iValue);
}
void QvLibraryItemHost::OnClick_TableCell(const boost::shared_ptr<QvItem>& spCell, const boost::shared_ptr<QvItem>& spTableCell) {
  // The two casts fail differently. If spCell is not a slide cell, the click is dropped; if
  // spTableCell is not a table cell, the slide cell still gets the click, with an empty pointer.
  if (const boost::shared_ptr<QvSlideCell> spSlideCell = boost::dynamic_pointer_cast<QvSlideCell>(spCell))
    spSlideCell->OnClick_TableCell(boost::dynamic_pointer_cast<QvSlideTableCell>(spTableCell));
}

int QvLibraryItemHost::Get_iSlideTemplate(const boost::shared_ptr<QvSlide>& spSlide) {
  // The -1 marks a missing slide. Test for it before passing the number on to
  // Get_eSlideTemplate_To_eInstrument or Get_ziSlideTemplateFocus, since both cast it to the
  // enumeration unchecked.
  return spSlide ? static_cast<int>(spSlide->Get_eSlideTemplate()) : -1;
}
qvInstrument QvLibraryItemHost::Get_eSlideTemplate_To_eInstrument(int eTemplate) {
  return QvGenericUtils::Get_eSlideTemplate_To_eInstrument(static_cast<qvSlideTemplate>(eTemplate));
}
void QvLibraryItemHost::Set_bStaffTarget(const boost::shared_ptr<QvItem>& spStaff) {
  // This only ever sets the mark; taking it off the previous staff is not done here. An empty
  // pointer or an item that is no staff goes to the base class, and the qualified name keeps that
  // call from coming back to this override.
  if (const boost::shared_ptr<QvStaff> spAsStaff = boost::dynamic_pointer_cast<QvStaff>(spStaff)) spAsStaff->Set_bTarget(true);
  else QvItemHost::Set_bStaffTarget(spStaff);
}
int QvLibraryItemHost::ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) {
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(wszCommand, wszArgument);
}
boost::shared_ptr<QvDragHandle> QvLibraryItemHost::New_spDragHandle(qvDragHandle eKind) {
  const boost::shared_ptr<QvDragHandle> spHandle = Make<QvDragHandle>(eKind);
  return spHandle;
}
// A note belongs to one note group so far: the group that holds it is its main one.
boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spMainNoteGroup(const boost::shared_ptr<QvItem>& spItem) {
  // The cast covers both an empty item and one that is not a note: either way the result is an
  // empty group.
  const boost::shared_ptr<QvNote> spNote = boost::dynamic_pointer_cast<QvNote>(spItem);
  return spNote ? spNote->Get_spMainNoteGroup() : nullptr;
}

// ---- Media entries' pictures and node drawing ---------------------------------------------------

boost::filesystem::path QvLibraryItemHost::Get_wfsPreviewPath(const boost::shared_ptr<QvMediaEntry>& spEntry,
                                                              qvPreview ePreview) {
  // A missing entry gives an empty path, which the caller can recognise with empty() before
  // opening a file.
  return spEntry ? spEntry->Get_wfsPreviewPath(ePreview) : boost::filesystem::path();
}
// An empty entry gives an empty result, so one test on the result is enough. The movie getter and
// the two texture getters below keep the same rule.
boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spItem_IMAGE(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  return spEntry ? spEntry->Get_spItem_IMAGE() : nullptr;
}
boost::shared_ptr<QvItem> QvLibraryItemHost::Get_spItem_MOVIE(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  return spEntry ? spEntry->Get_spItem_MOVIE() : nullptr;
}
boost::shared_ptr<QvGLTexture> QvLibraryItemHost::Get_spItem_IMAGE_GLTEXTURE(
    const boost::shared_ptr<QvMediaEntry>& spEntry) {
  return spEntry ? spEntry->Get_spItem_IMAGE_GLTEXTURE() : nullptr;
}
boost::shared_ptr<QvGLTexture> QvLibraryItemHost::Get_spItem_MOVIE_GLTEXTURE(
    const boost::shared_ptr<QvMediaEntry>& spEntry) {
  return spEntry ? spEntry->Get_spItem_MOVIE_GLTEXTURE() : nullptr;
}
// The array must have room for four doubles. On false it is left untouched, and Draw_GL_SECTION
// relies on that: it puts a grey in the array first and ignores the result.
bool QvLibraryItemHost::Get_cSectionColor(const boost::shared_ptr<QvItem>& spItem, double* rgba) {
  const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spItem);
  if (!spSection || !rgba) return false;
  const qvSection eSection = spSection->Get_eSection();
  // The range is tested before the lookup, so a number outside the section kinds never reaches the
  // colour function.
  if (eSection < 0 || eSection >= QV_SECTION_COUNT) return false;
  QvMusicUtils::Get_cSectionColor(eSection, rgba, nullptr);
  // Alpha is set after the lookup, so the colour is opaque whatever the lookup left in the fourth
  // place.
  rgba[3] = 1.0;
  return true;
}
void QvLibraryItemHost::DrawFrameForeground_GL(unsigned nWidth, unsigned nHeight) {
  QvSlideCanvas::DrawFrameForeground_GL(nWidth, nHeight);
}

bool QvLibraryItemHost::Get_bActiveDragHandle(QvDragHandleState* pState) {
  return QvDragHandle::Get_bActiveDragHandle(pState);
}

// Work is done in the floating box that the library host names as the work box.
bool QvLibraryItemHost::Get_bWorkFloatingBoxActive() {
  const int eActive = QvUISkinHost::Get_spHost()->Get_eActiveFloatingBox();
  // Equality alone would not do: if no box were active and no work box named, both given as -1,
  // the two would match and the answer would be true. The first test rules that out.
  return eActive >= 0 && eActive == QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
}

// This puts the library's implementations behind the interfaces through which other code reaches
// them, such as QvItemHost::Get_spItemHost() in Draw_GL_SECTION below. It has to run before code
// that counts on these hosts, and a new host interface needs its line here too.
void QvLibraryItemHost::Install() {
  QvItemHost::Set_spItemHost(boost::make_shared<QvLibraryItemHost>());
  QvGenericHost::Set_spGenericHost(boost::make_shared<QvLibraryGenericHost>());
  // The song host sets itself up through its own Install, while the others are built here and
  // handed over.
  QvSongHost::Install();
  QvSoundHost::Set_spSoundHost(boost::make_shared<QvLibrarySoundHost>());
  QvTrackMediaHost::Set_spTrackMediaHost(boost::make_shared<QvLibraryTrackMediaHost>());
  QvTexCameraHost::Set_spHost(boost::make_shared<QvLibraryTexCameraHost>());
  QvFrameMeshHost::Set_spFrameMeshHost(boost::make_shared<QvPolyMeshFrameHost>());
  QvDrawingSvgFormat::Set_spFormat(boost::make_shared<QvSvgDrawingFormat>());
  QvInstrumentTemplateReader::Set_spReader(boost::make_shared<QvSvgInstrumentTemplateReader>());
}

boost::shared_ptr<QvItem> QvLibraryTrackMediaHost::New_spMixerEffect(int eKind) {
  const boost::shared_ptr<QvMixerEffect> spEffect = Make<QvMixerEffect>();
  // The effect is made without a kind and gets it here, so Set must come before the effect is
  // handed out. The cast is unchecked: eKind must be a value of qvMixerEffect.
  spEffect->Set(static_cast<qvMixerEffect>(eKind));
  return spEffect;
}

// ---- The texture camera's host ------------------------------------------------------------------

bool QvLibraryTexCameraHost::Get_bWorkViewBox(int* piBox) { return QvLibraryHost::Get_spLibraryHost()->Get_bWorkViewBox(piBox); }

// The enumeration turns into an int by itself here, which works only while qvGeoDrawMode is an
// unscoped enum.
int QvLibraryTexCameraHost::Get_eGeoDrawMode() { return QvLibrary::Get_eGeoDrawMode(); }

bool QvLibraryTexCameraHost::Draw_GL_SECTION(const boost::shared_ptr<QvItem>& spSection, float fWidth, float fHeight,
                                            bool bDrawMode0) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvSection> spOwn = boost::dynamic_pointer_cast<QvSection>(spSection);
  // The target slide is required even for the plain quad below, which does not use it. On false
  // nothing has been drawn.
  if (!spSection || !spSlide) return false;
  if (spOwn) {
    // The flipping section as the timeline draws it, as a preview that records no boxes.
    spSlide->Draw_GL_SECTION(spOwn, 0.0f, 0.0f, fWidth, fHeight, 1.0f, true, false, bDrawMode0);
    return true;
  }
  // The grey is the fallback for an item that is not a QvSection. QvLibraryItemHost makes the same
  // cast and returns false for such an item, so with that host installed the quad is drawn in this
  // opaque 0.5 grey.
  double rgba[4] = {0.5, 0.5, 0.5, 1.0};
  QvItemHost::Get_spItemHost()->Get_cSectionColor(spSection, rgba);
  // The quad has the same origin and size as the section drawn above, so either one fills the same
  // area.
  QvGeoGL::FlatQuad_GL_2D(static_cast<float>(rgba[0]), static_cast<float>(rgba[1]), static_cast<float>(rgba[2]),
                          static_cast<float>(rgba[3]), 0.0f, 0.0f, fWidth, fHeight);
  return true;
}

// ---- The generic host ---------------------------------------------------------------------------

bool QvLibraryGenericHost::Get_eImageKind(const boost::shared_ptr<QvItem>& spItem, qvImage& eImage) {
  const boost::shared_ptr<QvImageStl> spImage = boost::dynamic_pointer_cast<QvImageStl>(spItem);
  // On false eImage is not written, so the caller's variable keeps its earlier value.
  if (!spImage) return false;
  eImage = spImage->Get_eImage();
  return true;
}

// The MIDI item or slide open for editing gives its tempo, else the target slide; with none, the
// live synthesizer's.
std::wstring QvLibraryGenericHost::Get_wszFloatingBox(qvFloatingBox eBox) {
  return QvLibraryHost::Get_spLibraryHost()->Get_wszFloatingBox(static_cast<int>(eBox));
}

unsigned QvLibraryGenericHost::Get_nActiveBpm_CONTEXT() {
  // The order of the tests decides. With a MIDI item of 90 open and a target slide of 120, the
  // answer is 90; with an item open that is neither MIDI nor slide, or with none, both casts come
  // back empty and the answer is 120.
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
  if (const boost::shared_ptr<QvMidi> spMidi = boost::dynamic_pointer_cast<QvMidi>(spItem)) return spMidi->Get_nBpm();
  if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem)) return spSlide->Get_nBpm();
  // A scene open in the 3D Frame: the target slide still plays at its own tempo.
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) return spSlide->Get_nBpm();
  return QvSynthContext::OSSynth_Get_nActiveBpm();
}

int QvLibraryGenericHost::Animate(qvFloatingBox eBox, float* pfValue, float fTarget, int nSteps, bool* pbDone,
                                  bool bDoneValue, const boost::shared_ptr<QvItem>& spItem) {
  return QvAnimator::Get_spAnimator()->Animate(eBox, pfValue, fTarget, nSteps, pbDone, bDoneValue, spItem);
}

void QvLibraryItemHost::Animate_vWorkVector(QvVector4f* pv, double x, double y, double z, int nSteps,
                                            const boost::shared_ptr<QvItem>& spItem) {
  // Unlike Animate_fWorkValue, this passes no floating box to the animator, only the vector, its
  // target, the steps and the item.
  QvAnimator::Get_spAnimator()->Animate_vVector(pv, x, y, z, nSteps, spItem);
}

void QvLibraryItemHost::Apply_TurntableRotation(const QvBBox& box) {
  QvTurntable::Get_spTurntable()->Apply_BBoxCenterRotation(&box);
}

void QvLibraryItemHost::Animate_fWorkValue(float* pf, float fTarget, int nSteps, const boost::shared_ptr<QvItem>& spItem) {
  // The work box is looked up at the time of the call. The nullptr stands where the done flag
  // goes, and the animator's result is dropped, so a caller that must know about the end should
  // use the generic host's Animate.
  QvAnimator::Get_spAnimator()->Animate(Get_eFloatingBoxWork(), pf, fTarget, nSteps, nullptr, false, spItem);
}

void QvLibraryItemHost::SwitchSlideInstrument(const boost::shared_ptr<QvSlide>& spSlide, qvInstrument eOld,
                                              unsigned ziOldModel, qvInstrument eNew, unsigned ziNewModel) {
  if (!spSlide) return;
  // SwitchInstrument takes this pointer as an argument, but the geometry is not needed here: it
  // starts empty and is not read after the call.
  boost::shared_ptr<QvGeometry> spNewInstrument;
  spSlide->SwitchInstrument(eOld, ziOldModel, eNew, ziNewModel, spNewInstrument);
  // This must follow the switch, because the staff tabs are matched to the active instrument. Done
  // earlier, they would be matched to the old one.
  spSlide->Sync_eStaffTabs_With_ActiveInstrument();
}

void QvLibraryItemHost::GeoInstrument_To_Slide(const boost::shared_ptr<QvSlide>& spSlide) {
  // The empty braces pass a default-made argument, so the caller of this method has no say in it.
  // Without a slide nothing happens.
  if (spSlide) spSlide->GeoInstrument_To_Slide({});
}

qvGeoInteract QvLibraryItemHost::Get_eGeoInteract() { return QvLibrary::Get_eGeoInteract(); }

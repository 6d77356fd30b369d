// Slides: construction, reset, copying and assignment, the child lists with their links and ids,
// the exercise-step cursor, the settings and the slide's own small state.
//
// Sections:
// ---- Construction, reset and copying ----
// ---- Names, flags and modification ----
// ---- Settings ----
// ---- Exercise steps ----
// ---- Scope guard ----
// ---- Child lists and relinking ----
// ---- Tempo, count-off, numbering and change flags ----
// ---- Tracks and the reference track ----
// ---- Slide media ----
// ---- Canvas, sections and the scene ----
// ---- Slide-media references in files ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include "geometry/GSITEM_MAKE.h"
#include "geometry/GSITEM_ROOTS.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cassert>

#include "generic/items/GGENERIC_BARENTRY.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/slide/GGENERIC_SLIDE_TRANSITION.h"
#include "geometry/GGEO_ENUMS.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "sound/GSOUND_ITEMS.h"

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_NOTATION.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "music/GMUSIC_SECTION.h"

namespace {

// A new copy of an owned auxiliary item, or empty when there is none.
template <class T>
boost::shared_ptr<T> NewCopyOf(const boost::shared_ptr<T>& spSource) {
  // The copy comes back as the base item type, hence the cast. Owner and copy share nothing
  // through this pointer, so changing one slide's item leaves the other slide's alone.
  return spSource ? boost::dynamic_pointer_cast<T>(spSource->Get_spNewCopy()) : nullptr;
}

// Links a child to its owner: the owner's kind and serial as its parent, its list as its container.
void LinkChild(const QvItem& owner, const boost::shared_ptr<QvItem>& spChild, QvItemVector* pvspList) {
  // The parent is recorded by kind and index, not by pointer, and the container is the address of
  // a list inside the owner. Both go stale when a child moves to another slide, so the new owner
  // has to link it again. The child's own index is not set here.
  spChild->m_id.m_eParentType = owner.m_id.m_eType;
  spChild->m_id.m_ziParentIndex = owner.m_id.m_ziIndex;
  spChild->Set_pvpParentContainer(pvspList);
}

}  // namespace

// These five are static: one value serves all slides, and neither Reset nor the copying functions
// touch them.
bool QvSlide::m_bInspectorMediaView = false;
bool QvSlide::m_bPreventOverwriteStyle = false;
bool QvSlide::m_bTabFlipped = false;
float QvSlide::m_fAnimatedFlip = 1.0f;
bool QvSlide::m_bTrackableItem = false;

// ---- Construction, reset and copying --------------------------------------------------------------

QvSlide::QvSlide()
    : QvItem(QV_ITEMTYPE_SLIDE),
      m_vfViewStates(m_nViewStates, -1.0f),
      m_iMasterTrack(-1),
      m_fSectionsEndBeat(0.0),
      m_bTargetMovieNeedsFocusUpdate(true),
      m_bCountOff(false),
      m_nCountOffBars(1),
      m_ziTempReferenceTrack(-1),
      m_abChanged() {
  m_aeRowInstruments = kDefaultRowInstruments;
  // One header for each section track, placed so that a header's position equals its track number.
  // Reset does not build them, so this has to happen here.
  for (int t = 0; t < kSectionTracks; ++t) {
    m_vTrackHeaders.emplace_back(QV_TRACKTYPE_SECTIONTRACK);
    m_vTrackHeaders.back().m_eSectionTrack = static_cast<qvSectionTrack>(t);
  }
  // Fills in the song settings, the default children and the change flags. The copy constructor
  // does not call it and takes its values from the source instead.
  Reset();
  Set_bTarget(true);
}

// Copies every list except the clips, unlike the assignment, which takes four lists. Reset is not
// run, so a field has to be listed in CopySettings, CopyAuxiliaries or CopyTail, or set here, to
// get a value. The copied children are not linked to this slide yet: a slide under construction
// has no shared owner to hand them, so Get_spNewCopy links them afterwards. The active exercise
// step is not copied; the first step takes its place when one is asked for.
QvSlide::QvSlide(const QvSlide& source)
    : QvItem(QV_ITEMTYPE_SLIDE),
      m_vfViewStates(m_nViewStates, -1.0f),
      m_iMasterTrack(-1),
      m_fSectionsEndBeat(0.0),
      m_bTargetMovieNeedsFocusUpdate(true),
      m_bCountOff(false),
      m_nCountOffBars(1),
      m_ziTempReferenceTrack(-1),
      m_abChanged() {
  m_aeRowInstruments = source.m_aeRowInstruments;
  CopySettings(source);
  // The suffix goes after the extension: a stored path "Intro.abc" becomes "Intro.abc_Copy". It is
  // built from the stored path, not from the media entry's.
  m_wfsPath = boost::filesystem::path(source.m_wfsPath.native() + "_Copy");
  m_bModified = false;
  for (int i = 0; i < QV_SLIDEROOT_COUNT; ++i) {
    if (i == QV_SLIDEROOT_CLIP || source.m_avspRoots[i].empty()) continue;
    // CopyItem takes a pointer to a list it could change, so it gets a local list of the same item
    // pointers and the const source stays untouched.
    QvItemVector vspSource(source.m_avspRoots[i]);
    QvItem::CopyItem(&vspSource, &m_avspRoots[i], true, false);
  }
  CopyAuxiliaries(source);
  // Copy_pMidi leaves the member alone when the source has none, so it is emptied first.
  m_spMidi.reset();
  Copy_pMidi(source);
  Set_bTarget(true);
  CopyTail(source);
  // The flags are cleared after all the copying, so none raised on the way remains. Then the
  // sections alone are reported as changed.
  Reset_bChanged();
  Set_bChanged(QV_ITEMCHANGE_SLIDE_SECTION, true);
}

// Replaces the settings and the section, track, comment and program lists. The canvases, exercise
// steps, transition, clips and stored path stay this slide's own, so an active exercise step
// remains valid. The new children still need UpdateChildrenIds, which Assign calls.
QvSlide& QvSlide::operator=(const QvSlide& source) {
  // On self-assignment Clear would empty the very sections and comments that are about to be
  // copied.
  if (this == &source) return *this;
  CopySettings(source);
  m_bModified = false;
  Clear();
  for (const int i : {QV_SLIDEROOT_SECTION, QV_SLIDEROOT_TRACK, QV_SLIDEROOT_COMMENT, QV_SLIDEROOT_PROGRAM}) {
    QvItemVector vspSource(source.m_avspRoots[i]);
    QvItem::CopyItem(&vspSource, &m_avspRoots[i], true, false);
  }
  CopyAuxiliaries(source);
  Copy_pMidi(source);
  CopyTail(source);
  m_fSectionsEndBeat = 0.0;
  m_bTargetMovieNeedsFocusUpdate = true;
  Reset_bChanged();
  Set_bChanged(QV_ITEMCHANGE_SLIDE_SECTION, true);
  return *this;
}

QvSlide::~QvSlide() {
  // The same four lists that the assignment copies are handed to DeleteAll. The other lists
  // release their items when the members are destroyed.
  for (const int i : {QV_SLIDEROOT_SECTION, QV_SLIDEROOT_TRACK, QV_SLIDEROOT_COMMENT, QV_SLIDEROOT_PROGRAM})
    QvItem::DeleteAll(&m_avspRoots[i], true);
  Set_bTarget(false);
}

// Covers the fields that Reset_Song sets, apart from the modified flag, which both callers handle
// themselves. A new song setting belongs in both functions. The fields are written directly, so
// copying does not go through Set_bModified.
void QvSlide::CopySettings(const QvSlide& source) {
  m_eSlide = source.m_eSlide;
  m_nSlideNumber = source.m_nSlideNumber;
  m_eSectionTrack = source.m_eSectionTrack;
  m_eKey = source.m_eKey;
  m_nBpm = source.m_nBpm;
  m_eMoviePreview = source.m_eMoviePreview;
  m_iTransition = source.m_iTransition;
  m_nGeoTrackSize = source.m_nGeoTrackSize;
  m_abRowOn = source.m_abRowOn;
  m_bGrid = source.m_bGrid;
  m_bSnap = source.m_bSnap;
  m_eSnapResolution = source.m_eSnapResolution;
  m_bPlaySections = source.m_bPlaySections;
  m_bPlayNotation = source.m_bPlayNotation;
  m_iSnapshotPage = source.m_iSnapshotPage;
  m_iExStepTextAlign = source.m_iExStepTextAlign;
}

// Instrument look, needle and range, beat box; the melody instruments and the preset.
void QvSlide::CopyAuxiliaries(const QvSlide& source) {
  m_eSlideInstrument = source.m_eSlideInstrument;
  m_ziSlideInstrModel = source.m_ziSlideInstrModel;
  m_eDexterity = source.m_eDexterity;
  m_eStringedScheme = source.m_eStringedScheme;
  m_eStringedFinish = source.m_eStringedFinish;
  m_eStringedHardware = source.m_eStringedHardware;
  m_kInstrColor = source.m_kInstrColor;
  m_bMatchHeadstock = source.m_bMatchHeadstock;
  m_bMatchNeck = source.m_bMatchNeck;
  m_bPickguard = source.m_bPickguard;
  m_eSlideUserTex = source.m_eSlideUserTex;
  m_eErgoGender = source.m_eErgoGender;
  m_afHandSize = source.m_afHandSize;
  // The needle and the range are copied as new items, so dragging one in this slide does not move
  // the source's.
  m_spDragNeedle = NewCopyOf(source.m_spDragNeedle);
  m_spDragRange = NewCopyOf(source.m_spDragRange);
  Copy_fBeats(source);
  m_aeRowInstruments = source.m_aeRowInstruments;
  m_eMusicPreset = source.m_eMusicPreset;
  m_abFrameLayers = source.m_abFrameLayers;
  // Row by row, so that each row keeps the boxes it was drawn in.
  m_vTrackHeaders.resize(source.m_vTrackHeaders.size());
  for (std::size_t zi = 0; zi < source.m_vTrackHeaders.size(); ++zi) m_vTrackHeaders[zi] = source.m_vTrackHeaders[zi];
}

// Offsets, metronome, count-off, change names, text script, show flags and temp item.
void QvSlide::CopyTail(const QvSlide& source) {
  m_afTrackOffsets = source.m_afTrackOffsets;
  m_bMetronome = source.m_bMetronome;
  m_nMetroPercussion = source.m_nMetroPercussion;
  m_nMetroAccent = source.m_nMetroAccent;
  m_bCountOff = source.m_bCountOff;
  m_nCountOffBars = source.m_nCountOffBars;
  m_iChangeName = source.m_iChangeName;
  // The new script has no link to this slide until UpdateChildrenIds sets its parent item.
  m_spTextScript = NewCopyOf(source.m_spTextScript);
  m_aabTextElements = source.m_aabTextElements;
  m_spTemp = NewCopyOf(source.m_spTemp);
}

// Writes the fields directly and clears the modified flag last, so a new slide starts unmodified
// without the title update that Set_bModified may trigger.
void QvSlide::Reset_Song() {
  m_eSlide = QV_SLIDE_ANIMATION;
  m_nSlideNumber = 0;
  m_eSectionTrack = QV_SECTIONTRACK_LYRICS;
  m_eKey = QV_TONIC_C;
  m_nBpm = QV_BPM_DEFAULT;
  m_eMoviePreview = 1;
  m_iTransition = 0;
  m_nGeoTrackSize = 0;
  // The lyrics and the three chord rows show and play; the melody, bass-line and drum rows wait.
  m_abRowOn = {true, false, false, false, true, true, true, false};
  m_bGrid = true;
  m_bSnap = true;
  m_eSnapResolution = QV_TIMELINEGRID_QUARTER;
  m_bPlaySections = true;
  m_bPlayNotation = true;
  m_iSnapshotPage = 0;
  m_iExStepTextAlign = 2;
  m_bModified = false;
}

// Sections, tracks and comments are emptied, while programs, exercise steps and transitions are
// filled only when their list is empty. Running it twice therefore adds no second default step or
// transition.
void QvSlide::Reset_Roots() {
  m_avspRoots[QV_SLIDEROOT_SECTION].clear();
  m_avspRoots[QV_SLIDEROOT_TRACK].clear();
  m_avspRoots[QV_SLIDEROOT_COMMENT].clear();
  QvItemVector& vspPrograms = m_avspRoots[QV_SLIDEROOT_PROGRAM];
  // Makes one empty slot for each section track. A slot may hold no program, which is why loops
  // over this list test each pointer.
  if (vspPrograms.empty()) vspPrograms.resize(QV_SECTIONTRACK_COUNT);
  // With m_bGenDefaultChildren off, no step is made and the slide has none until one is added. The
  // transition below does not depend on that flag.
  if (m_avspRoots[QV_SLIDEROOT_EXERCISE].empty() && QvItem::m_bGenDefaultChildren) {
    const boost::shared_ptr<QvExStep> spStep = Make<QvExStep>();
    m_avspRoots[QV_SLIDEROOT_EXERCISE].push_back(spStep);
    // The new step becomes the active one at once, so the cursor and the list agree from the
    // start.
    m_spActiveExStep = spStep;
  }
  if (m_avspRoots[QV_SLIDEROOT_TRANSITION].empty()) {
    const boost::shared_ptr<QvSlideTransition> spTransition = Make<QvSlideTransition>();
    m_avspRoots[QV_SLIDEROOT_TRANSITION].push_back(spTransition);
  }
}

void QvSlide::Reset_Instrument() {
  m_eSlideInstrument = QV_INSTRUMENT_KEYBOARD;
  m_ziSlideInstrModel = 0;
  m_eDexterity = QV_DEXTERITY_RIGHT_HANDED;
  m_eStringedScheme = QV_STRINGEDSCHEME_WHITE_ON_MAPLE;
  m_eStringedFinish = QV_STRINGEDFINISH_SOLID;
  m_eStringedHardware = QV_STRINGEDHARDWARE_CHROME;
  m_kInstrColor = QvColorRgba(1.0, 1.0, 1.0, 1.0);
  m_bMatchHeadstock = false;
  m_bMatchNeck = false;
  m_bPickguard = true;
  m_eSlideUserTex = QV_SLIDEUSERTEX_NONE;
  m_eErgoGender = QV_ERGOGENDER_MALE;
  m_afHandSize = {0.0f, 0.0f, 0.0f};
}

// An existing needle or range is kept as it is, while the MIDI item is dropped.
void QvSlide::Reset_Playback() {
  if (!m_spDragNeedle) {
    m_spDragNeedle = Make<QvDragNeedle>(QV_DRAGNEEDLE_TIMELINE);
  }
  if (!m_spDragRange) {
    m_spDragRange = Make<QvDragRange>();
  }
  m_spMidi.reset();
  // Has to come after Reset_Roots, which gives the program list its slots.
  Gen_DefaultPrograms();

  m_aeRowInstruments = kDefaultRowInstruments;
  m_eMusicPreset = QV_MUSICPRESET_UNASSIGNED;
  m_afTrackOffsets.fill(0.0f);
  m_bMetronome = false;
  m_nMetroPercussion = 42;
  m_nMetroAccent = 41;
  m_bCountOff = false;
  m_nCountOffBars = 1;
  m_iChangeName = 0;
}

void QvSlide::Reset_ClipsAndSheet() {
  // Reset runs in the constructor only, so these sixteen are all the clips a new slide has.
  for (int i = 0; i < 16; ++i) {
    // The clips are appended without looking at what the list already holds, so a second run would
    // add sixteen more.
    const boost::shared_ptr<QvClip> spClip = Make<QvClip>();
    MediaClips_Add(spClip);
  }
  m_spTextScript = Make<QvTextScript>();

  // The technical sheet shows tempo, sections, guitar diagrams, harmony and lyrics; the normal one
  // sections, guitar diagrams and lyrics.
  // Rows by filter name: the song sheet of the Normal filter shows the tempo and the harmony too.
  m_aabTextElements[QV_TEXTFILTER_NORMAL] = {true, true, true, false, true, false, true, false, false, false};
  m_aabTextElements[QV_TEXTFILTER_TECHNICAL] = {false, true, true, false, false, false, true, false, false, false};

  if (!m_spTemp) {
    m_spTemp = Make<QvTemp>();
  }
  m_iMasterTrack = -1;
  m_fSectionsEndBeat = 0.0;
  m_bTargetMovieNeedsFocusUpdate = true;
  // Clears the flags raised so far, then reports the sections alone as changed, the same state in
  // which a copy or an assignment ends.
  Reset_bChanged();
  Set_bChanged(QV_ITEMCHANGE_SLIDE_SECTION, true);
}

// The order counts: Reset_Roots must size the program list before Reset_Playback generates
// programs, and the change flags are settled in the last step, after everything that could raise
// them.
void QvSlide::Reset() {
  Reset_Song();
  Reset_Roots();
  Reset_Instrument();
  Reset_Playback();
  Reset_ClipsAndSheet();
}

// Empties the sections and comments and leaves the other lists. The flag is set directly, so
// neither the window title nor the canvas hears of it.
void QvSlide::Clear() {
  m_avspRoots[QV_SLIDEROOT_SECTION].clear();
  m_avspRoots[QV_SLIDEROOT_COMMENT].clear();
  m_bModified = true;
}

boost::shared_ptr<QvItem> QvSlide::Get_spNewCopy() {
  const boost::shared_ptr<QvSlide> spCopy = Make<QvSlide>(*this);
  // This has to wait until the copy is held by a shared_ptr: inside the constructor weak_from_this
  // gives nothing, and the children would receive an empty parent.
  spCopy->UpdateChildrenIds();
  return spCopy;
}

// Answers false for an empty item alone. An item of another kind is passed over: nothing is copied
// and the answer is still true, so the result does not tell whether the slide changed.
bool QvSlide::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem);
  if (!spSlide) return true;
  *this = *spSlide;
  // The copied children still lack links to this slide, and the sections may need new numbers.
  UpdateChildrenIds();
  return true;
}

// Copies when the source has a MIDI item and otherwise leaves this slide's own in place.
void QvSlide::Copy_pMidi(const QvSlide& source) {
  if (!source.m_spMidi) return;
  m_spMidi = boost::dynamic_pointer_cast<QvMidi>(source.m_spMidi->Get_spNewCopy());
}

// ---- Names, flags and modification ----------------------------------------------------------------

std::wstring QvSlide::Get_wszTitle(bool bExtension) {
  // Uses the path from Get_wfsPath, so the media entry's path wins over the stored one.
  // "/songs/Intro.abc" gives "Intro.abc" with the extension and "Intro" without.
  const std::filesystem::path fsPath = QvStdPath(Get_wfsPath());
  return QvWidePath(bExtension ? fsPath.filename() : fsPath.stem());
}

void QvSlide::Set_bSelected(bool bSelected) {
  Set_bTarget(true);
  m_bSelected = bSelected;
}

void QvSlide::Set_bModified(bool bModified) {
  // Nothing is passed on when the flag already has this value or when modified flags are switched
  // off, so repeated calls cost little.
  if (!QvItem::m_bUseModifiedFlag || m_bModified == bModified) return;
  m_bModified = bModified;
  // The title is refreshed when the flag is raised and when it is cleared, but just for a slide
  // that is the target.
  if (Get_bTarget()) QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
  // Clearing stops here: the first canvas keeps its own flag. Raising goes on to mark that canvas
  // and the bar entries.
  if (!bModified) return;
  if (const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas(0)) spCanvas->Set_bModified(true);
  QvBarEntry::s_bNeedsUpdate = true;
}

bool QvSlide::Get_bNodeDrawMode() { return QvLibrary::Get_eGeoDrawMode() == QV_GEODRAWMODE_NODES; }

// Gives a pointer into the slide's own array, or null for a kind out of range, so the caller has
// to test it.
QvBBox* QvSlide::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < QV_ITEMBBOX_COUNT ? &m_abbox[k] : nullptr;
}

boost::shared_ptr<QvItem> QvSlide::Get_spTemp() { return m_spTemp; }

boost::shared_ptr<QvTextCell> QvSlide::Get_spTextCell(qvTextElement eElement) {
  const int k = static_cast<int>(eElement);
  // The cells are held weakly, so a valid element also answers empty once its cell has been
  // destroyed.
  return k >= 0 && k < static_cast<int>(m_awpTextCells.size()) ? m_awpTextCells[k].lock() : nullptr;
}

void QvSlide::Set_spTextCell(qvTextElement eElement, boost::shared_ptr<QvTextCell> spTextCell) {
  const int k = static_cast<int>(eElement);
  if (k >= 0 && k < static_cast<int>(m_awpTextCells.size())) m_awpTextCells[k] = spTextCell;
}

// ---- Settings -------------------------------------------------------------------------------------

float QvSlide::Get_fTrackOffset(qvSectionTrack eTrack) const {
  const int k = static_cast<int>(eTrack);
  // A track out of range has offset 0, the same as a track that has not been moved.
  return k >= 0 && k < kSectionTracks ? m_afTrackOffsets[k] : 0.0f;
}

void QvSlide::Set_fTrackOffset(qvSectionTrack eTrack, float f) {
  const int k = static_cast<int>(eTrack);
  if (k >= 0 && k < kSectionTracks) Store(m_afTrackOffsets[k], f);
}

// The table is indexed by filter first and then by element. Both are checked, and either one out
// of range reads as off.
bool QvSlide::Get_bTextElementFlag(qvTextFilter eFilter, qvTextElement eElement) const {
  const int iFilter = static_cast<int>(eFilter);
  const int iElement = static_cast<int>(eElement);
  if (iFilter < 0 || iFilter >= QV_TEXTFILTER_COUNT) return false;
  if (iElement < 0 || iElement >= static_cast<int>(m_nTextElementFlags)) return false;
  return m_aabTextElements[iFilter][iElement];
}

void QvSlide::Set_bTextElementFlag(qvTextFilter eFilter, qvTextElement eElement, bool bOn) {
  const int iFilter = static_cast<int>(eFilter);
  const int iElement = static_cast<int>(eElement);
  if (iFilter < 0 || iFilter >= QV_TEXTFILTER_COUNT) return;
  if (iElement < 0 || iElement >= static_cast<int>(m_nTextElementFlags)) return;
  // std::array<bool> elements are plain bools, so the shared setter applies.
  Store(m_aabTextElements[iFilter][iElement], bOn);
}

// The slide has one instrument colour, so the path part is ignored and fill and stroke read the
// same value.
const QvColorRgba& QvSlide::Get_kColor(qvPathPart) { return m_kInstrColor; }

void QvSlide::Set_kColor(qvPathPart, QvColorRgba& kColor) {
  // Alpha is not compared: white at alpha 1 offered white at alpha 0.5 stays as it is. When
  // another channel differs, alpha is copied along.
  if (kColor.m_fR == m_kInstrColor.m_fR && kColor.m_fG == m_kInstrColor.m_fG && kColor.m_fB == m_kInstrColor.m_fB)
    return;
  m_kInstrColor = kColor;
  Set_bModified(true);
}

void QvSlide::Set_fHandSize(unsigned ziAxis, float f) {
  // The index is unsigned, so a negative argument turns into a large number and fails this test
  // too.
  if (ziAxis < 3) Store(m_afHandSize[ziAxis], f);
}

// ---- Exercise steps -------------------------------------------------------------------------------

boost::shared_ptr<QvExStep> QvSlide::Get_spExStep(unsigned zi) const {
  return boost::dynamic_pointer_cast<QvExStep>(QvItemRoots::Get_spItem(m_avspRoots, QV_SLIDEROOT_EXERCISE, zi));
}

// With no step in the list the caller gets a new one that is not added to the slide. Whatever is
// written to it disappears when the caller lets go of it.
boost::shared_ptr<QvExStep> QvSlide::Get_spExStep() {
  if (const boost::shared_ptr<QvExStep> spFirst = Get_spExStep(0)) return spFirst;
  const boost::shared_ptr<QvExStep> spStep = Make<QvExStep>();
  return spStep;
}

// Puts the cursor on the first step when none is active, so false means that there was no first
// step to take. The other step functions call it before they rely on the cursor.
bool QvSlide::Assert_spActiveExStep() {
  if (!m_spActiveExStep) m_spActiveExStep = Get_spExStep(0);
  return static_cast<bool>(m_spActiveExStep);
}

boost::shared_ptr<QvExStep> QvSlide::Get_spActiveExStep() {
  Assert_spActiveExStep();
  return m_spActiveExStep;
}

// Falls back on the first step without storing it, so showing a slide does not move the cursor as
// Get_spActiveExStep may.
boost::shared_ptr<QvExStep> QvSlide::Get_spShownExStep() const {
  return m_spActiveExStep ? m_spActiveExStep : Get_spExStep(0);
}

// Answers 0 both for the first step and when there is no step. An active step that is no longer in
// the list gives the list's size, which Switch_spActiveExStep relies on.
unsigned QvSlide::Get_ActiveExStep_ziIndexInContainer() {
  if (!Assert_spActiveExStep()) return 0;
  const QvItemVector& vspSteps = m_avspRoots[QV_SLIDEROOT_EXERCISE];
  for (std::size_t zi = 0; zi < vspSteps.size(); ++zi)
    if (vspSteps[zi] == m_spActiveExStep) return static_cast<unsigned>(zi);
  return static_cast<unsigned>(vspSteps.size());
}

// Moves the cursor one step without wrapping round, and false means it stayed. With three steps
// and the last one active, next fails because 2 + 1 is not below 3, and previous goes to index 1.
bool QvSlide::Switch_spActiveExStep(qvSign eSign) {
  if (!Assert_spActiveExStep()) return false;
  const unsigned zi = Get_ActiveExStep_ziIndexInContainer();
  const unsigned nSteps = Get_nItems(QV_SLIDEROOT_EXERCISE);
  if (eSign == QV_SIGN_PREVIOUS) {
    // Besides stopping at the first step, this covers an active step whose list is now empty: the
    // index is 0 there too, and the unsigned subtraction below would wrap round.
    if (zi == 0) return false;
    // A step that left the list reads as one past the end: the previous one is the last.
    m_spActiveExStep = Get_spExStep(std::min(zi, nSteps) - 1);
    return true;
  }
  if (eSign == QV_SIGN_NEXT) {
    // A step that left the list has an index equal to the size, so it has no next step either.
    if (zi + 1 >= nSteps) return false;
    m_spActiveExStep = Get_spExStep(zi + 1);
    return true;
  }
  // Any other sign leaves the cursor where it is and counts as success.
  return true;
}

// ---- Scope guard ----------------------------------------------------------------------------------

QvScopeModified::QvScopeModified(const boost::shared_ptr<QvItem>& spItem)
    : m_spItem(spItem), m_bModified(spItem ? spItem->Get_bModified() : false) {
  // The assertion goes away in builds with NDEBUG. The initializer above and the destructor both
  // test the pointer, so an empty item then makes the guard do nothing.
  assert(m_spItem && "QvScopeModified needs an item");
}

QvScopeModified::~QvScopeModified() {
  // Only a flag the scope changed is given back: setting a page's flag again marks its slide too,
  // and a page left modified by its reading would mark an unchanged slide.
  if (m_spItem && m_spItem->Get_bModified() != m_bModified) m_spItem->Set_bModified(m_bModified);
}

boost::shared_ptr<QvMediaEntry> QvSlide::Get_spAssociatedMediaEntry() { return m_wpMediaEntry.lock(); }

void QvSlide::Set_spAssociatedMediaEntry(boost::shared_ptr<QvMediaEntry> spMediaEntry) {
  m_wpMediaEntry = spMediaEntry;
}

qvMedia QvSlide::Get_eMedia() { return QV_MEDIA_SLIDE; }

// The media entry's path takes precedence for as long as the entry exists. After that the stored
// path answers again.
boost::filesystem::path QvSlide::Get_wfsPath() {
  if (const boost::shared_ptr<QvMediaEntry> spEntry = m_wpMediaEntry.lock()) return spEntry->Get_wfsPath();
  return m_wfsPath;
}

// Sets just the stored path, so while a media entry is associated Get_wfsPath keeps answering with
// the entry's.
void QvSlide::Set_wfsPath(boost::filesystem::path wfsPath) { m_wfsPath = wfsPath; }

unsigned QvSlide::Get_nItems(unsigned ziRoot) { return QvItemRoots::Get_nItems(m_avspRoots, ziRoot); }

boost::shared_ptr<QvItem> QvSlide::Get_spItem(unsigned ziRoot, unsigned zi) {
  return QvItemRoots::Get_spItem(m_avspRoots, ziRoot, zi);
}

QvItemVector* QvSlide::Get_pvspItems(unsigned ziRoot) { return QvItemRoots::Get_pvspItems(m_avspRoots, ziRoot); }

bool QvSlide::Get_bEmptyItems(unsigned ziRoot) { return Get_nItems(ziRoot) == 0; }

// Gives the children their links and numbers again, then lets each linked child do the same for
// its own children. It has to run after children were copied or added, on a slide already held by
// a shared_ptr. Running it again on an unchanged slide gives the same links and the same section
// numbers. The clip list is not visited.
void QvSlide::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  const boost::shared_ptr<QvSlide> spThisSlide = boost::static_pointer_cast<QvSlide>(spThis);
  QvItemVector& vspCanvases = m_avspRoots[QV_SLIDEROOT_SLIDECANVAS];
  for (const boost::shared_ptr<QvItem>& spCanvas : vspCanvases) {
    if (!spCanvas) continue;
    LinkChild(*this, spCanvas, &vspCanvases);
    // The parent is set before the canvas updates its own children, so that they can already reach
    // the slide through it.
    spCanvas->Set_spParentItem(spThis);
    spCanvas->UpdateChildrenIds();
    // The texture slot is worked out again from the canvas's image track at each relinking.
    spCanvas->Set_eSlideUserTex(Get_spImageTrack_To_eSlideUserTex(spCanvas->Get_spImageTrack()));
  }
  if (m_spTextScript) {
    m_spTextScript->Set_spParentItem(spThis);
    m_spTextScript->UpdateChildrenIds();
  }
  // Sections are numbered within their kind from 1, in list order, whatever the other kinds.
  std::array<int, QV_SECTION_COUNT> anNext;
  // Holds the next free number for each section kind. A list of verse, chorus, verse gets the
  // numbers 1, 1, 2.
  anNext.fill(1);
  QvItemVector& vspSections = m_avspRoots[QV_SLIDEROOT_SECTION];
  for (const boost::shared_ptr<QvItem>& spItem : vspSections) {
    if (!spItem) continue;
    spItem->m_ziSubIndex = 0;
    LinkChild(*this, spItem, &vspSections);
    // A section is given the slide link here and no parent item, unlike the children of the lists
    // further down.
    spItem->Set_spParentSlide(spThisSlide);
    spItem->UpdateChildrenIds();
    const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spItem);
    if (!spSection) continue;
    const int eKind = static_cast<int>(spSection->Get_eSection());
    // Keeps an unknown kind from indexing outside anNext. Such a section is linked but not
    // numbered.
    if (eKind < 0 || eKind >= QV_SECTION_COUNT) continue;
    // The number is written only when it differs, so relinking a slide whose order has not changed
    // does not mark its sections as modified.
    if (spSection->Get_nKindNumber() != anNext[eKind]) {
      spSection->Set_nKindNumber(anNext[eKind]);
      spSection->Set_bModified(true);
    }
    ++anNext[eKind];
  }
  // These four lists share one treatment: owner and container, parent item, parent slide, then the
  // child's own children. Only comments have their sub-index set back to 0.
  for (const int eRoot : {QV_SLIDEROOT_TRACK, QV_SLIDEROOT_COMMENT, QV_SLIDEROOT_EXERCISE, QV_SLIDEROOT_TRANSITION}) {
    QvItemVector& vspList = m_avspRoots[eRoot];
    for (const boost::shared_ptr<QvItem>& spChild : vspList) {
      if (!spChild) continue;
      if (eRoot == QV_SLIDEROOT_COMMENT) spChild->m_ziSubIndex = 0;
      LinkChild(*this, spChild, &vspList);
      spChild->Set_spParentItem(spThis);
      // Items of a track reach their slide through this link, not the parent item.
      spChild->Set_spParentSlide(spThisSlide);
      spChild->UpdateChildrenIds();
    }
  }
  // Programs belong to their section track's place; they learn their slide only.
  for (const boost::shared_ptr<QvItem>& spProgram : m_avspRoots[QV_SLIDEROOT_PROGRAM]) {
    // Slots without a program are normal in this list.
    if (!spProgram) continue;
    spProgram->m_ziSubIndex = 0;
    spProgram->Set_spParentItem(spThis);
  }
}

std::wstring QvSlide::Get_wszSlideRoot(qvSlideRoot eRoot) {
  // Padded to eleven characters: the node views and print-outs line them up.
  static const wchar_t* const s_awszNames[QV_SLIDEROOT_COUNT] = {
      L"SlideCanvas", L"Track      ", L"Section    ", L"Comment    ", L"Clip       ", L"Exercise   ", L"Transition ",
      L"Program    ", L"Region     ", L"Note       ", L"Change     ", L"Chord      ", L"Melody     ", L"Drums      "};
  // The names are looked up by number, so the table has to keep the order of the qvSlideRoot
  // values. An unknown root gives an empty string.
  const int k = static_cast<int>(eRoot);
  return k >= 0 && k < QV_SLIDEROOT_COUNT ? s_awszNames[k] : L"";
}

boost::shared_ptr<QvSlideCanvas> QvSlide::Get_spSlideCanvas(unsigned zi) {
  return boost::dynamic_pointer_cast<QvSlideCanvas>(Get_spItem(QV_SLIDEROOT_SLIDECANVAS, zi));
}

boost::shared_ptr<QvItem> QvSlide::Get_spComment(unsigned zi) {
  const boost::shared_ptr<QvItem> spItem = Get_spItem(QV_SLIDEROOT_COMMENT, zi);
  // The item is told by its kind, not by a cast, so anything else at this index reads as empty.
  return spItem && spItem->Get_eItemType() == QV_ITEMTYPE_COMMENT ? spItem : nullptr;
}

boost::shared_ptr<QvItem> QvSlide::Get_spMediaClip(unsigned zi) {
  return boost::dynamic_pointer_cast<QvClip>(Get_spItem(QV_SLIDEROOT_CLIP, zi));
}

boost::shared_ptr<QvSlideTransition> QvSlide::Get_spSlideTransition(unsigned zi) {
  return boost::dynamic_pointer_cast<QvSlideTransition>(Get_spItem(QV_SLIDEROOT_TRANSITION, zi));
}

// Just appends: unlike Add_spTrack it sets no links and no flags. The transition gets its parent
// at the next UpdateChildrenIds, and the same holds for Add_spExStep.
void QvSlide::Add_spSlideTransition(const boost::shared_ptr<QvItem>& spTransition) {
  m_avspRoots[QV_SLIDEROOT_TRANSITION].push_back(spTransition);
}

void QvSlide::Add_spExStep(const boost::shared_ptr<QvItem>& spExStep) {
  m_avspRoots[QV_SLIDEROOT_EXERCISE].push_back(spExStep);
}

void QvSlide::MediaClips_Add(const boost::shared_ptr<QvItem>& spClip) { m_avspRoots[QV_SLIDEROOT_CLIP].push_back(spClip); }

void QvSlide::Add_spTrack(boost::shared_ptr<QvTrack> spTrack) {
  assert(spTrack && "a slide cannot add an empty track");
  if (!spTrack) return;
  m_avspRoots[QV_SLIDEROOT_TRACK].push_back(spTrack);
  Set_bModified(true);
  // Must follow the push, because the new track gets its container and its parent links from this
  // pass over the lists.
  UpdateChildrenIds();
  Set_bChanged(QV_ITEMCHANGE_SLIDE_TRACK, true);
}

// Adds one track or section and links that child alone, so reading a long file does not go through
// all the lists for each item. Sections are not numbered here; Relink_ForIO does that once
// everything has been added. False means that the item was empty or of another kind and nothing
// was added.
bool QvSlide::Add_ForIO(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return false;
  const boost::shared_ptr<QvSlide> spThis = boost::static_pointer_cast<QvSlide>(weak_from_this().lock());
  qvSlideRoot eRoot;
  qvItemChange eChange;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_TRACK: eRoot = QV_SLIDEROOT_TRACK; eChange = QV_ITEMCHANGE_SLIDE_TRACK; break;
    case QV_ITEMTYPE_SECTION: eRoot = QV_SLIDEROOT_SECTION; eChange = QV_ITEMCHANGE_SLIDE_SECTION; break;
    default: return false;
  }
  QvItemVector& vspList = m_avspRoots[eRoot];
  vspList.push_back(spItem);
  // What UpdateChildrenIds gives each child of the list, for this one.
  if (eRoot == QV_SLIDEROOT_SECTION) spItem->m_ziSubIndex = 0;
  LinkChild(*this, spItem, &vspList);
  // As in UpdateChildrenIds, a track gets a parent item and a section does not.
  if (eRoot == QV_SLIDEROOT_TRACK) spItem->Set_spParentItem(spThis);
  spItem->Set_spParentSlide(spThis);
  spItem->UpdateChildrenIds();
  Set_bChanged(eChange, true);
  Set_bModified(true);
  return true;
}

// The closing step after a series of Add_ForIO calls: a full pass that also numbers the sections
// by kind. The beat box is updated afterwards, and only when there are sections.
void QvSlide::Relink_ForIO() {
  UpdateChildrenIds();
  if (!m_avspRoots[QV_SLIDEROOT_SECTION].empty()) Update_fBeatBox_Library();
}

boost::shared_ptr<QvTrack> QvSlide::Get_spTrack(int i) {
  const QvItemVector& vspTracks = m_avspRoots[QV_SLIDEROOT_TRACK];
  // The sign is tested before the conversion, which would turn a negative index into a huge one.
  if (i < 0 || static_cast<std::size_t>(i) >= vspTracks.size()) return {};
  return boost::dynamic_pointer_cast<QvTrack>(vspTracks[i]);
}

// ---- Child lists and relinking --------------------------------------------------------------------

int QvSlide::Get_eMoviePreview() {
  // A stored 0 is answered as 1 while an auto audio entry exists. The stored value stays 0 and
  // shows again once that entry is gone.
  return m_eMoviePreview == 0 && Get_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO) ? 1 : m_eMoviePreview;
}

void QvSlide::Set_eMoviePreview(int eMode) {
  // Compares with the stored mode, not with the getter's answer. If 0 is stored and the getter
  // says 1, setting 1 is still a change and marks the slide modified.
  if (m_eMoviePreview == eMode) return;
  m_eMoviePreview = eMode;
  Set_bModified(true);
}

// ---- Tempo, count-off, numbering and change flags -------------------------------------------------

std::wstring QvSlide::Get_wszSlideNumber() const {
  const boost::shared_ptr<QvMediaEntry> spEntry = m_wpMediaEntry.lock();
  // A skipped slide shows X instead of its number, and the same X appears in the names built from
  // this below.
  if (spEntry && spEntry->m_bSkipSlide) return L"X";
  return std::to_wstring(Get_nSlideNumber());
}

std::wstring QvSlide::Get_wszDetailedName() {
  return L"Slide " + Get_wszSlideNumber() + L" - " + QvWidePath(QvStdPath(Get_wfsPath()).filename());
}

std::wstring QvSlide::Get_wszPageTitle() {
  // Asked of the page as it stands: naming a slide never lays a template on a slide without one.
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas(0);
  const boost::shared_ptr<QvSlideCell> spTitle =
      spCanvas ? spCanvas->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0) : nullptr;
  // Text that is filled in automatically does not count as a title.
  if (!spTitle || spTitle->m_eTextAuto != QV_TEXTAUTO_CUSTOM) return {};
  const std::wstring wszText = spTitle->Get_wszText();
  static const wchar_t kBlanks[] = L" \t\r\n";
  const std::size_t ziStart = wszText.find_first_not_of(kBlanks);
  if (ziStart == std::wstring::npos) return {};
  // Takes the first line that is not blank. For "  Intro \nMore" the start is 2 and the line break
  // is at 8, so six characters give "Intro " and the next line trims it to "Intro". Without a line
  // break the length is larger than the rest of the text, and substr stops at the end.
  std::wstring wszLine = wszText.substr(ziStart, wszText.find_first_of(L"\r\n", ziStart) - ziStart);
  // The line begins with a character that is not blank, so the search finds one and the erase
  // cannot empty the line.
  wszLine.erase(wszLine.find_last_not_of(kBlanks) + 1);
  // A title that still shows the placeholder text counts as none.
  return Get_bPlaceholderText(wszLine) ? std::wstring() : wszLine;
}

// Slide 3 with the title Intro gives "Slide 3: Intro", and without a title "Slide 3".
std::wstring QvSlide::Get_wszNumberAndTitle() {
  const std::wstring wszTitle = Get_wszPageTitle();
  return L"Slide " + Get_wszSlideNumber() + (wszTitle.empty() ? std::wstring() : L": " + wszTitle);
}

std::wstring QvSlide::Get_wszFileTitle() {
  std::wstring wszTitle = Get_wszPageTitle();
  // A slash or a null character cannot stand in a file name, so each becomes a dash: slide 3 with
  // the title Verse/Chorus gives "Slide 3 - Verse-Chorus".
  for (wchar_t& c : wszTitle)
    if (c == L'/' || c == L'\0') c = L'-';
  return L"Slide " + Get_wszSlideNumber() + (wszTitle.empty() ? std::wstring() : L" - " + wszTitle);
}

std::wstring QvSlide::Get_wszShownName(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return {};
  // A slide is named by its number and page title, other items by their own name.
  if (const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem))
    return spSlide->Get_wszNumberAndTitle();
  return spItem->Get_wszName();
}

bool QvSlide::Get_bChanged(qvItemChange eChange) {
  const int zi = static_cast<int>(eChange);
  // The range is tested first, so an unknown change reads as not changed.
  return zi >= 0 && zi < QV_ITEMCHANGE_COUNT && m_abChanged[zi];
}

void QvSlide::Set_bChanged(qvItemChange eChange, bool bChanged) {
  const int zi = static_cast<int>(eChange);
  if (zi >= 0 && zi < QV_ITEMCHANGE_COUNT) m_abChanged[zi] = bChanged;
}

// ---- Tracks and the reference track ---------------------------------------------------------------

bool QvSlide::Del_spTrack(boost::shared_ptr<QvTrack> spTrack) {
  QvItemVector& vspTracks = m_avspRoots[QV_SLIDEROOT_TRACK];
  // A track that is not in this slide's list changes nothing, neither the track itself nor the
  // slide's flags.
  if (!spTrack || !QvItem::Find_spItem(spTrack, &vspTracks)) return false;
  QvItem::Remove_spItem(spTrack, &vspTracks);
  spTrack->Set_spImageMediaEntry(boost::shared_ptr<QvMediaEntry>(), false);
  // The reference is weak, but others may still hold the removed track, so it would go on leading
  // there if it were not cleared.
  if (m_wpReferenceTrack.lock() == spTrack) m_wpReferenceTrack.reset();
  Set_bModified(true);
  Set_bChanged(QV_ITEMCHANGE_SLIDE_TRACK, true);
  return true;
}

// Notes the reference track as a position in the track list, -1 for none, so that
// Apply_ziTempReferenceTrack can find it again after the items of the list were replaced. If the
// third track is the reference, the index is 2 and the track at position 2 is taken later.
void QvSlide::Update_ziTempReferenceTrack() {
  m_ziTempReferenceTrack = -1;
  const boost::shared_ptr<QvTrack> spReference = m_wpReferenceTrack.lock();
  if (!spReference) return;
  int zi = -1;
  if (QvItem::Get_ziIndexInContainer(spReference, &m_avspRoots[QV_SLIDEROOT_TRACK], &zi)) m_ziTempReferenceTrack = zi;
}

void QvSlide::Apply_ziTempReferenceTrack() {
  // Without a noted position the present reference stays as it is.
  if (m_ziTempReferenceTrack < 0) return;
  if (const boost::shared_ptr<QvTrack> spTrack = Get_spTrack(m_ziTempReferenceTrack)) m_wpReferenceTrack = spTrack;
  // The position is used once: a second call without a new update does nothing.
  m_ziTempReferenceTrack = -1;
}

// ---- Slide media ----------------------------------------------------------------------------------

boost::shared_ptr<QvMediaEntry> QvSlide::Get_spSlideMediaEntry(int eSlot) const {
  if (eSlot < 0 || eSlot >= QV_SLIDEMEDIA_COUNT) return {};
  // The slots hold their entries weakly, so a slot that was filled reads as empty once its entry
  // is gone.
  return m_awpSlideMedia[eSlot].lock();
}

void QvSlide::Set_spSlideMediaEntry(int eSlot, boost::shared_ptr<QvMediaEntry> spEntry) {
  if (eSlot < 0 || eSlot >= QV_SLIDEMEDIA_COUNT) return;
  // The slide is marked modified only when the slot gets a different entry. The links back to the
  // slide below are set in either case, so setting the same entry again renews them.
  if (m_awpSlideMedia[eSlot].lock() != spEntry) {
    m_awpSlideMedia[eSlot] = spEntry;
    Set_bModified(true);
  }
  // An empty entry clears the slot and has nothing to link back.
  if (!spEntry) return;
  const boost::shared_ptr<QvSlide> spThis = boost::static_pointer_cast<QvSlide>(weak_from_this().lock());
  spEntry->Set_spAssociatedSlide(spThis);
  if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) spItem->Set_spAssociatedSlide(spThis);
}

// Entries that are gone and entries without an item are passed over.
void QvSlide::Set_spSldeMediaAsTargets() {
  for (const boost::weak_ptr<QvMediaEntry>& wpEntry : m_awpSlideMedia)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = wpEntry.lock())
      if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) spItem->Set_bTarget(true);
}

// ---- Canvas, sections and the scene ---------------------------------------------------------------

boost::shared_ptr<QvSection> QvSlide::Get_spSection(unsigned zi) {
  const QvItemVector& vspSections = m_avspRoots[QV_SLIDEROOT_SECTION];
  return zi < vspSections.size() ? boost::dynamic_pointer_cast<QvSection>(vspSections[zi]) : nullptr;
}

boost::shared_ptr<QvGeometry> QvSlide::Get_spSlideMedia_GEOMETRY_INSTRUMENT() {
  // Slot 1 is the one named refgeometry in the table at the end. The result is empty when the slot
  // is, when its item is not a geometry, or when the geometry has no instrument child.
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(1);
  const boost::shared_ptr<QvGeometry> spGeometry =
      spEntry ? boost::dynamic_pointer_cast<QvGeometry>(spEntry->Get_spItem()) : nullptr;
  return spGeometry ? spGeometry->Get_spChildInstrument() : nullptr;
}

boost::shared_ptr<QvNotation> QvSlide::Get_spSlideMedia_NOTATION() const {
  // Slot 3 is the one named refnotation in the table below.
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spSlideMediaEntry(3);
  return spEntry ? boost::dynamic_pointer_cast<QvNotation>(spEntry->Get_spItem()) : nullptr;
}

// Reset_Song lists the row flags as eight values in track order. A new section track stops the
// build here until that list has been looked at.
static_assert(QV_SECTIONTRACK_COUNT == 8, "one row flag per section track");

bool QvSlide::Get_bRowOn(qvSectionTrack eTrack) const {
  const int zi = static_cast<int>(eTrack);
  return zi >= 0 && zi < kSectionTracks && m_abRowOn[zi];
}

void QvSlide::Set_bRowOn(qvSectionTrack eTrack, bool bOn) {
  const int zi = static_cast<int>(eTrack);
  if (zi >= 0 && zi < kSectionTracks) m_abRowOn[zi] = bOn;
}

// ---- Slide-media references in files -------------------------------------------------------------

namespace {
// A name's position is its slot number, so the order must match the slot values. Both functions
// below read this one table, which keeps writing and reading a name in step.
const char* const kRefSlideMediaNames[QV_SLIDEMEDIA_COUNT] = {"refautoaudio", "refgeometry", "refrefmedia",
                                                              "refnotation",  "refimg01",    "refimg02",
                                                              "refimg03",     "refimg04",    "refmidi"};
}  // namespace

const char* QvSlide::Get_szRefSlideMedia_ForIO(int eSlot) {
  return eSlot >= 0 && eSlot < QV_SLIDEMEDIA_COUNT ? kRefSlideMediaNames[eSlot] : "";
}

// The comparison is exact, upper and lower case included: "refmidi" gives 8 and "RefMidi" gives
// -1. A null name skips the loop, since a std::string must not be built from it.
int QvSlide::Get_eRefSlideMedia_ForIO(const char* szName) {
  for (int zi = 0; szName && zi < QV_SLIDEMEDIA_COUNT; ++zi)
    if (std::string(szName) == kRefSlideMediaNames[zi]) return zi;
  return -1;
}

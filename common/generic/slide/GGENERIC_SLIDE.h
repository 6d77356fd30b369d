// QvSlide: one slide of a lesson, the item of a Slide media entry. It keeps its children in the
// fourteen slide roots (canvas, tracks, sections, comments, clips ...), finds them by id with their
// id paths, and holds its settings, its exercise-step cursor, its played position, movie-preview
// mode and media entry. QvScopeModified gives an item back its modified flag at the end of a scope;
// QvScopeSongAsItIs keeps a song as it stands while its slide is shown for an undo or redo.
//
// Sections:
// ---- Construction and copying ----
// ---- Child lists ----
// ---- Flags, tab flip, auxiliary items ----
// ---- Text elements (GGENERIC_SLIDE_TEXT.cpp) ----
// ---- Inspector (GGENERIC_SLIDE_INSPECTOR.cpp) ----
// ---- Song editing (GGENERIC_SLIDE_SONGEDIT.cpp) ----
// ---- Id paths (GGENERIC_SLIDE_IDS.cpp) ----
// ---- Tempo, count-off, numbering, change flags ----
// ---- Settings stored with the slide (the file keys in quotes) ----
// ---- Exercise steps ----
// ---- Tracks and the reference track ----
// ---- Slide-media slots ----
// ---- Slide media (GGENERIC_SLIDE_MEDIA.cpp) ----
// ---- Time base (GGENERIC_SLIDE_TIMEBASE.cpp) ----
// ---- Canvas, sections, kind, temporary movie, instruments ----
// ---- Play range and the edited movie (GGENERIC_SLIDE_PLAYRANGE.cpp) ----
// ---- Previews (GGENERIC_SLIDE_PREVIEW.cpp) ----
// ---- Edit view (GGENERIC_SLIDE_EDITMODE.cpp) ----
// ---- Scene, instrument and frame layers (GGENERIC_SLIDE_SCENE.cpp) ----
// ---- Creation (GGENERIC_SLIDE_CREATE.cpp) ----
// ---- MIDI sequence (GGENERIC_SLIDE_MIDI.cpp) ----
// ---- MIDI programs and music presets (GGENERIC_SLIDE_PROGRAMS.cpp) ----
// ---- Notation drawing (GGENERIC_SLIDE_NOTATION_DRAW.cpp, GGENERIC_SLIDE_NOTATION_LAYOUT.cpp, GGENERIC_SLIDE_DRAW_CELL_NOTATION.cpp) ----
// ---- Lyric row cells (GGENERIC_SLIDE_VOXLINE_DRAW.cpp) ----
// ---- Page cells' content (GGENERIC_SLIDE_DRAW_CELL.cpp) ----
// ---- Timeline (GGENERIC_SLIDE_DRAW_TIMELINE.cpp, _SECTION.cpp, GGENERIC_SLIDE_TIMELINE_LAYOUT.cpp, GGENERIC_SLIDE_TIMELINE_HITS.cpp) ----
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <boost/filesystem/path.hpp>
#include <string>
#include <vector>

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"    // qvTonic
#include "music/GMUSIC_UTILS_PATTERNS.h"  // qvMusicPreset
#include "sound/QvUITrackHeader.h"
#include "music/GMUSIC_UTILS_SONG.h"      // qvChangeItem, qvMelody

enum qvSection : int;
enum qvSlide : int;
enum qvSlideTemplate : int;
enum qvSongStructure : int;
enum qvTextFilter : int;
enum qvTimelineGrid : int;
enum qvTheme : int;
enum qvSlideNumberColor : int;
enum qvDexterity : int;
enum qvStringedScheme : int;
enum qvStringedFinish : int;
enum qvKeySignature : int;
enum qvTimeSignature : int;
enum qvStringedHardware : int;
enum qvErgoGender : int;
class QvAudio;
class QvCamera;
class QvClip;
class QvImageStl;
class QvDragNeedle;
class QvDragRange;
class QvExCell;
class QvExStep;
class QvMidi;
class QvMovie;
class QvTemp;
class QvTextScript;
class QvMusicPreset;
class QvNotation;
class QvNote;
class QvNoteGroup;
class QvProgram;
class QvSlideCanvas;
class QvRhymes;
class QvSlideCell;
class QvStaff;
class QvStaffGroup;
class QvSlideTransition;
class QvSliderData;
class QvRegion;
class QvUIObject;
struct QvTimelineCell;
struct qvNotationCellFrame;
namespace ZUZA {
class MidiEvent;
class PhraseEdit;
class Song;
}  // namespace ZUZA

// What a slide's MIDI sequence is built for: playback and previews hear the count-off and the
// metronome, an export never does.
enum qvMidiUsage : int { QV_MIDIUSAGE_PLAYBACK = 0, QV_MIDIUSAGE_EXPORT = 1 };

// The media a slide refers to, one entry of its project per kind.
enum qvSlideMedia : int {
  QV_SLIDEMEDIA_AUTOAUDIO = 0,
  QV_SLIDEMEDIA_GEOMETRY = 1,
  QV_SLIDEMEDIA_REFMEDIA = 2,
  QV_SLIDEMEDIA_NOTATION = 3,
  QV_SLIDEMEDIA_IMAGE_01 = 4,
  QV_SLIDEMEDIA_IMAGE_02 = 5,
  QV_SLIDEMEDIA_IMAGE_03 = 6,
  QV_SLIDEMEDIA_IMAGE_04 = 7,
  QV_SLIDEMEDIA_MIDI = 8
};
constexpr int QV_SLIDEMEDIA_COUNT = 9;

// The slide's two temporary movies: its MIDI preview opened as a movie, and the edited movie that
// playback plays.
enum qvSlideTempMovie : int { QV_SLIDETEMPMOVIE_MIDI = 0, QV_SLIDETEMPMOVIE_EDITED = 1 };

// Which way the exercise-step cursor moves.
enum qvSign : int { QV_SIGN_PREVIOUS = 0, QV_SIGN_NEXT = 1 };

class QvChange;
class QvSection;
class QvVoxLine;

// QvChangeData: a sub-change the timeline drew while the song played, with the rectangle its box
// recorded (x1, y1, x2, y2); reset, it holds no change and a rectangle of zeros.
struct QvChangeData {
  boost::shared_ptr<QvChange> m_spChange;
  float m_fRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  void Reset() { *this = QvChangeData(); }
};

class QvSlide : public QvItem {
public:
  // The slide inspector shows the slide's media.
  static bool m_bInspectorMediaView;
  // Set while a project opens, so that loading slides keeps their stored styles.
  static bool m_bPreventOverwriteStyle;

  // One show flag per text element 0 to 9, in a row per text filter.
  static constexpr unsigned m_nTextElementFlags = 10;
  static constexpr unsigned m_nViewStates = 11;
  // Shared by all slides (main thread).
  static bool m_bTabFlipped;
  static float m_fAnimatedFlip;
  static bool m_bTrackableItem;

  // ---- Construction and copying -------------------------------------------------------------------
  // The defaults of Reset; the new slide becomes the current target slide.
  QvSlide();
  // A new identity, the path with "_Copy" appended, deep copies of every non-empty child list but
  // the clips; no media, no active step. The copy becomes the current target slide.
  QvSlide(const QvSlide& source);
  // The song content and settings of the source; the target keeps its path, canvas, clips,
  // exercise steps and transitions, and ends modified.
  QvSlide& operator=(const QvSlide& source);
  // Empties the song lists and gives up the current-target role.
  ~QvSlide() override;

  // Registered for picking.
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // False for no item; true, changing nothing, for another kind.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // The defaults; the constructor's only call.
  void Reset();
  // Empties the sections and comments and marks the slide modified (nothing is told of it).
  void Clear();
  // Makes the slide the current target slide whatever the flag, and stores the flag.
  void Set_bSelected(bool bSelected) override;
  // Inert while modification marking is off. Marking refreshes the window title of the current
  // slide, marks the canvas and asks for the bar table to be rebuilt.
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // A slide is named by its file: "Intro Song.xli".
  std::wstring Get_wszName() override { return Get_wszTitle(true); }
  void Set_wszName(const wchar_t*) override {}
  // The file name with its extension, or its stem.
  std::wstring Get_wszTitle(bool bExtension);
  using QvItem::Draw_GL;
  bool Draw_GL(qvGeoDrawMode, bool, QvPARENT_DRAW_STRUCT*, int) override { return true; }
  // Null outside the 13 boxes.
  QvBBox* Get_pbbox(qvItemBBox eKind) override;

  // The entry is held weakly: the entry owns its slide.
  boost::shared_ptr<QvMediaEntry> Get_spAssociatedMediaEntry() override;
  void Set_spAssociatedMediaEntry(boost::shared_ptr<QvMediaEntry> spMediaEntry) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  qvMedia Get_eMedia() override;
  // The slide's file: its entry's path while it has one, else its own.
  boost::filesystem::path Get_wfsPath() override;
  void Set_wfsPath(boost::filesystem::path wfsPath) override;

  // ---- Child lists --------------------------------------------------------------------------------
  unsigned Get_nRoots() override { return QV_SLIDEROOT_COUNT; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override;
  // Links every child to the slide and lets it relink its own; numbers the sections of each kind
  // from 1 in list order, marking those whose number changed.
  void UpdateChildrenIds() override;
  // The fixed-width name of a list: "Track      ".
  static std::wstring Get_wszSlideRoot(qvSlideRoot eRoot);
  boost::shared_ptr<QvSlideCanvas> Get_spSlideCanvas(unsigned zi);
  boost::shared_ptr<QvItem> Get_spComment(unsigned zi);
  boost::shared_ptr<QvItem> Get_spMediaClip(unsigned zi);
  boost::shared_ptr<QvSlideTransition> Get_spSlideTransition(unsigned zi);
  unsigned Get_nMediaClips() { return Get_nItems(QV_SLIDEROOT_CLIP); }
  // These append and do nothing else.
  void Add_spSlideTransition(const boost::shared_ptr<QvItem>& spTransition);
  void Add_spExStep(const boost::shared_ptr<QvItem>& spExStep);
  void MediaClips_Add(const boost::shared_ptr<QvItem>& spClip);

  // ---- Flags, tab flip, auxiliary items -------------------------------------------------------------
  bool Get_bTabFlipped() override { return m_bTabFlipped; }
  void Set_bTabFlipped(bool bFlipped) override { m_bTabFlipped = bFlipped; }
  bool* Get_pbTabFlipped() override { return &m_bTabFlipped; }
  float Get_fAnimatedFlip() override { return m_fAnimatedFlip; }
  void Set_fAnimatedFlip(float fFlip) override { m_fAnimatedFlip = fFlip; }
  float* Get_pfAnimatedFlip() override { return &m_fAnimatedFlip; }
  unsigned Get_nAnimatedFLipSteps() override { return 6; }
  static void Set_bTrackableItem(bool bTrackable) { m_bTrackableItem = bTrackable; }
  static void Toggle_bTrackableItem() { m_bTrackableItem = !m_bTrackableItem; }
  // The library's draw mode; node drawing is mode 3.
  bool Get_bNodeDrawMode() override;
  int Get_ziSelectedProgram() const { return 0; }
  void SetLoadedItemsAsTargets() {}
  boost::shared_ptr<QvItem> Get_spTemp() override;
  boost::shared_ptr<QvDrawing> Get_spDrawing() override { return m_spDrawing; }
  void Set_spDrawing(boost::shared_ptr<QvDrawing> spDrawing) override { m_spDrawing = spDrawing; }
  boost::shared_ptr<QvGLUnit> Get_spGLUnit() override { return m_spGLUnit; }
  void Set_spGLUnit(boost::shared_ptr<QvGLUnit> spUnit) override { m_spGLUnit = spUnit; }
  // Held weakly; empty once the cell is gone.
  boost::shared_ptr<QvTextCell> Get_spTextCell(qvTextElement eElement) override;
  void Set_spTextCell(qvTextElement eElement, boost::shared_ptr<QvTextCell> spTextCell) override;
  boost::shared_ptr<QvTextScript> Get_spTextScript() const { return m_spTextScript; }
  boost::shared_ptr<QvDragNeedle> Get_spDragNeedle() const { return m_spDragNeedle; }
  boost::shared_ptr<QvDragRange> Get_spDragRange() const { return m_spDragRange; }
  boost::shared_ptr<QvMidi> Get_spMidi() const { return m_spMidi; }
  void Set_spMidi(const boost::shared_ptr<QvMidi>& spMidi) { m_spMidi = spMidi; }
  // A copy of the source's generated MIDI item, when it has one.
  void Copy_pMidi(const QvSlide& source);

  // ---- Text elements (GGENERIC_SLIDE_TEXT.cpp) ----------------------------------------------------
  // The target slide and its text script's filter; false without either.
  static bool Get_eTargetTextFilter(boost::shared_ptr<QvSlide>* pspSlide, qvTextFilter* peFilter);
  // The show flags 0 to 9 of the target slide under its filter; false and no change otherwise.
  static bool Get_bTextElement(qvTextElement eElement);
  static void Set_bTextElement(qvTextElement eElement, bool bOn);
  static void Toggle_bTextElement(qvTextElement eElement);
  // The first min(10, size) flags, unmarked; the vector keeps its size.
  static void Set_vbTextElements(const std::vector<bool>& vbFlags);
  static void Get_vbTextElements(std::vector<bool>& vbFlags);
  // Tempo "%i" and meter " 4/4", title, "By: " author, "Publisher: " publisher, the tempo diagram;
  // a rejected entry shows as typed.
  std::wstring Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation) override;
  // Takes a tempo of QV_BPM_MIN to QV_BPM_MAX and the meter 4/4; anything else is refused (false) and, when it is
  // a number or a meter, kept in its cell until corrected.
  bool Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation, const wchar_t* wszText) override;
  // The sections' texts, a line each; the slide's name without sections.
  std::wstring Get_wszTextMulti() override;

  // ---- Inspector (GGENERIC_SLIDE_INSPECTOR.cpp) ---------------------------------------------------
  // Pages "Main", "Instr", "Prog" and "Metro", titled "QSheet" ("Multiple QSheets").
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  // The Timeline box's view values into the slide's list (only the places the list has), and
  // back: a list never collected (empty, or -1 first) takes the box's values first, so that
  // restoring it changes nothing; places the list lacks go to the box as -1.
  void ViewStates_Collect();
  void ViewStates_Restore();
  // The inspector shows the slide's media bay instead of its properties, or not; turning it off
  // clears the bay's tooltip area.
  static void Toggle_bMediaBay();
  static void Set_bInspectorMediaView(bool bMediaView);

  // ---- Song editing (GGENERIC_SLIDE_SONGEDIT.cpp) -------------------------------------------------
  // Files a comment, track, section or canvas and relinks and lays out the song; false for any
  // other kind. With bAtContext a section is placed by the needle or the selected section.
  bool Add(boost::shared_ptr<QvItem> spItem, bool bAtContext);
  // Places the section after the one the needle is in or after (starting at the needle), or after
  // the selected section with the needle at 0; false, placing nothing, for a needle before the song.
  bool InsertSectionAtContext(boost::shared_ptr<QvItem> spItem);
  // Files the sections one after another right after spAfter (a section of this slide), then
  // relinks and lays out the song once; false, filing nothing, when spAfter is not one of them.
  bool Add_SectionsAfter(const boost::shared_ptr<QvItem>& spAfter, const QvItemVector& vspSections);
  boost::shared_ptr<QvSection> Add_Section(qvSection eSection, int nVoxLines, int nChanges, bool bDefaultLyrics);
  // The last sound or movie added as a file makes the song as long as itself, in verses.
  bool SyncSections_AfterMediaRead();
  // The song made at least as long as the track, in verses (never shorter); false without a track.
  bool Fit_SongToTrack(const boost::shared_ptr<QvTrack>& spTrack);
  // After a score that brings no chord symbols: a song whose chords nobody set (every change still
  // the section's default, a direct C major) gets changes that name no chord, each waiting for a
  // degree, so that no made-up "C" stands over the score's bars; bars already waiting for their
  // chord count as such. A chord the teacher set keeps the whole song as it is. True when changes
  // were cleared.
  bool Clear_DefaultChords();
  // Every change of the sections and, where a bar holds several, the changes within it: the bars
  // whose chords a read score clears (and the set-up's undo keeps).
  static std::vector<boost::shared_ptr<QvChange>> Get_vspSectionChanges(const QvItemVector& vspSections);
  // Bars covering the song (bSong) or the count-off and the slide; bars a track spans at the
  // tempo (kept to QV_BPM_MIN to QV_BPM_MAX).
  unsigned Get_nBars(bool bSong) const;
  unsigned Get_nBars(const boost::shared_ptr<QvTrack>& spTrack);
  // The bar counter's total: the count-off's bars and the song's, whatever the lanes beside the song
  // span (a movie, a reference sound, an instrument lane left longer by an earlier template): the
  // Timeline and the 3D frame read the same total, the score's bars on a slide set up from one.
  unsigned Get_nCounterBars() const;
  // Every change (and sub-change) and vox line of the song, their played ranges refreshed; with bars,
  // only the changes starting in them (from the first to the second, counted with the count-off).
  void CollectChanges(const std::pair<unsigned, unsigned>* pBars, std::vector<boost::shared_ptr<QvChange>>* pvspChanges,
                      std::vector<boost::shared_ptr<QvItem>>* pvspVoxLines);
  // The song in letters: verse A, chorus B, bridge C ("AB" for verse, verse, chorus).
  std::wstring Get_wszSections();
  // Appends the keys of the sections the vector does not hold yet.
  void Get_vKeys(std::vector<qvTonic>& veKeys);
  void Apply_eChangeHandling() override;
  void UpdateConnectors();
  void CycleVoicing(qvStepSign eSign) override;
  // The generator-track flags from "UIStates.DrawModeGeneratorTracks" ("1-0-1"); more than eight
  // pieces change nothing.
  void Set_bChanged_FromPreferences();
  void Add_spTrack(boost::shared_ptr<QvTrack> spTrack);
  // A track or section read from a file goes at the end linked alone, and Relink_ForIO relinks,
  // numbers and lays out the song once the slide's element is read: relinking the whole slide for
  // each track made a slide of thousands of tracks read in quadratic time. False for other kinds.
  bool Add_ForIO(const boost::shared_ptr<QvItem>& spItem);
  void Relink_ForIO();
  boost::shared_ptr<QvTrack> Get_spTrack(int i);

  // ---- Id paths (GGENERIC_SLIDE_IDS.cpp) ----
  // The item below the slide that has the id (sections, tracks and regions, clips of the target
  // project and of the slide, comments, exercise steps, transitions, the canvas and its top-level
  // cells, the notes and note groups of the target notation). With a path the slide's segments
  // (",section=%i", ",moviecell=%i", ...) are appended on success; on failure it is untouched.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  // The item that the slide's part of an id path names: "track=%i" with or without ",region=%i",
  // "moviecanvas", "moviecell", "notation" and "staff"; then the paths lessons saved before hold
  // ("cell=%i", "moviecanvas=0,moviecell=%i", cells in cells). Empty for any other text, a position
  // out of range or one that is no number.
  boost::shared_ptr<QvItem> Get_spEncodedId(const std::wstring& wszEncodedId);
  boost::shared_ptr<QvItem> Get_spEncodedId_Levels(const std::wstring& wszEncodedId);
  boost::shared_ptr<QvItem> Get_spEncodedId_Stored(const std::wstring& wszEncodedId);
  // The parent of a song-document item that lives in one of the slide's sections.
  boost::shared_ptr<QvItem> Get_spIdOwnerParent(const QvId& id);

  // Whether the song has a section of the kind.
  bool Get_bSection(qvSection eSection);
  void Update_RhymeSchemes();

  // What the movie strip shows: the movie (0) or the page (1) as set, a slide with automatic audio
  // showing its page in place of the movie.
  int Get_eMoviePreview();
  // Marks the slide modified when the mode changes.
  void Set_eMoviePreview(int eMode);
  // ---- Tempo, count-off, numbering, change flags ------------------------------------------------
  // Beats per minute; 0 counts as one second per beat wherever time is converted.
  unsigned Get_nBpm() const { return m_nBpm; }
  void Set_nBpm(unsigned nBpm) { m_nBpm = nBpm; }
  // The count-off in beats: bars of four for playback when it is on, else 0.
  double Get_fBeatsCountoff(qvMidiUsage eMidiUsage) const;
  // "countoffbars" as played: at most m_nMaxCountOffBars, whatever a file says.
  unsigned Get_nCountOffBars() const;
  static constexpr unsigned m_nMaxCountOffBars = 8;
  // The number shown for the slide: its place among the numbered slides from 1, 0 when skipped.
  int Get_nSlideNumber() const { return m_nSlideNumber + 1; }
  // "X" for a slide its entry skips, else its number.
  std::wstring Get_wszSlideNumber() const;
  // "Slide " + number text + " - " + the file name of the slide's path.
  std::wstring Get_wszDetailedName();
  // What the slide's title cell (its first text cell) reads on its first line, trimmed; empty while
  // it holds a template's or a new cell's own text, shows the slide's file name, or there is none.
  std::wstring Get_wszPageTitle();
  // The slide as the teacher knows it, wherever it is named to her (an export's panel, the title
  // of the MIDI made from it): "Slide 4: Waltz in A", or "Slide 4" while untitled. Its file name
  // ("Slide03.xli") is the lesson's own business.
  std::wstring Get_wszNumberAndTitle();
  // The same name as a file takes it, for what is made of the slide (an export's proposed file) and
  // where its file name showed: "Slide 4 - Waltz in A", or "Slide 4" while untitled; a "/" of the
  // title, which no file name holds, reads "-".
  std::wstring Get_wszFileTitle();
  // A slide by its number and title, any other item by its name (a file's name, as the teacher chose it).
  static std::wstring Get_wszShownName(const boost::shared_ptr<QvItem>& spItem);
  void Set_nSlideNumberField(int n) { m_nSlideNumber = n; }
  bool Get_bChanged(qvItemChange eChange) override;
  void Set_bChanged(qvItemChange eChange, bool bChanged) override;

  // ---- Settings stored with the slide (the file keys in quotes) -----------------------------------
  // "transition", "geotracksize", "snapshot_page", "exstep_texalign", "changename": plain numbers.
  int Get_iTransition() const { return m_iTransition; }
  void Set_iTransition(int i) { Store(m_iTransition, i); }
  int Get_nGeoTrackSize() const { return m_nGeoTrackSize; }
  void Set_nGeoTrackSize(int n) { Store(m_nGeoTrackSize, n); }
  int Get_iSnapshotPage() const { return m_iSnapshotPage; }
  void Set_iSnapshotPage(int i) { Store(m_iSnapshotPage, i); }
  int Get_iExStepTextAlign() const { return m_iExStepTextAlign; }
  void Set_iExStepTextAlign(int i) { Store(m_iExStepTextAlign, i); }
  int Get_iChangeName() const { return m_iChangeName; }
  void Set_iChangeName(int i) { Store(m_iChangeName, i); }
  // "grid", "snap", "snapresolution".
  bool Get_bGrid() const { return m_bGrid; }
  void Set_bGrid(bool b) { Store(m_bGrid, b); }
  bool Get_bSnap() const { return m_bSnap; }
  void Set_bSnap(bool b) { Store(m_bSnap, b); }
  qvTimelineGrid Get_eSnapResolution() const { return m_eSnapResolution; }
  void Set_eSnapResolution(qvTimelineGrid e) { Store(m_eSnapResolution, e); }
  // "play_sections", "play_notation".
  bool Get_bPlaySections() const { return m_bPlaySections; }
  void Set_bPlaySections(bool b) { Store(m_bPlaySections, b); }
  bool Get_bPlayNotation() const { return m_bPlayNotation; }
  void Set_bPlayNotation(bool b) { Store(m_bPlayNotation, b); }
  // "metronome", "metropercussion", "metroaccent"; the count-off ("countoff", "countoffbars") is
  // m_bCountOff and m_nCountOffBars.
  bool Get_bMetronome() const { return m_bMetronome; }
  void Set_bMetronome(bool b) { Store(m_bMetronome, b); }
  int Get_nMetroPercussion() const { return m_nMetroPercussion; }
  void Set_nMetroPercussion(int n) { Store(m_nMetroPercussion, n); }
  int Get_nMetroAccent() const { return m_nMetroAccent; }
  void Set_nMetroAccent(int n) { Store(m_nMetroAccent, n); }
  // The editing offset of a section track's row; 0 outside the tracks.
  float Get_fTrackOffset(qvSectionTrack eTrack) const;
  void Set_fTrackOffset(qvSectionTrack eTrack, float f);
  // "viewstates": 11 values, -1 until the views store theirs.
  std::vector<float> m_vfViewStates;
  // "mastertrack": the reference track's index as last written or read.
  int m_iMasterTrack;
  // The end beat of the song's sections, kept by the timeline.
  double m_fSectionsEndBeat;
  // The target movie must refocus before it plays.
  bool m_bTargetMovieNeedsFocusUpdate;
  // The slide-media references by uuid as a file gave them, before they are resolved.
  std::array<std::wstring, QV_SLIDEMEDIA_COUNT> m_awszSlideMedia_ForIO;
  // "textelementsnormal", "textelementstechnical": whether a text element 0 to 9 shows under a
  // filter; false outside them.
  bool Get_bTextElementFlag(qvTextFilter eFilter, qvTextElement eElement) const;
  void Set_bTextElementFlag(qvTextFilter eFilter, qvTextElement eElement, bool bOn);

  // The instrument look ("dexterity", "scheme", "finish", "hardware", "color", "matchheadstock",
  // "matchneck", "pickguard", "gender", "handsize_x" ...; the instrument and model above).
  qvDexterity Get_eDexterity() const { return m_eDexterity; }
  void Set_eDexterity(qvDexterity e) { Store(m_eDexterity, e); }
  qvStringedScheme Get_eStringedScheme() const { return m_eStringedScheme; }
  void Set_eStringedScheme(qvStringedScheme e) { Store(m_eStringedScheme, e); }
  qvStringedFinish Get_eStringedFinish() const { return m_eStringedFinish; }
  void Set_eStringedFinish(qvStringedFinish e) { Store(m_eStringedFinish, e); }
  qvStringedHardware Get_eStringedHardware() const { return m_eStringedHardware; }
  void Set_eStringedHardware(qvStringedHardware e) { Store(m_eStringedHardware, e); }
  const QvColorRgba& Get_kColor(qvPathPart ePart) override;
  void Set_kColor(qvPathPart ePart, QvColorRgba& kColor) override;
  float Get_kColor_r(qvPathPart) override { return static_cast<float>(m_kInstrColor.m_fR); }
  float Get_kColor_g(qvPathPart) override { return static_cast<float>(m_kInstrColor.m_fG); }
  float Get_kColor_b(qvPathPart) override { return static_cast<float>(m_kInstrColor.m_fB); }
  float Get_kColor_a(qvPathPart) override { return static_cast<float>(m_kInstrColor.m_fA); }
  bool Get_bMatchHeadstock() const { return m_bMatchHeadstock; }
  void Set_bMatchHeadstock(bool b) { Store(m_bMatchHeadstock, b); }
  bool Get_bMatchNeck() const { return m_bMatchNeck; }
  void Set_bMatchNeck(bool b) { Store(m_bMatchNeck, b); }
  bool Get_bPickguard() const { return m_bPickguard; }
  void Set_bPickguard(bool b) { Store(m_bPickguard, b); }
  qvErgoGender Get_eErgoGender() const { return m_eErgoGender; }
  void Set_eErgoGender(qvErgoGender e) { Store(m_eErgoGender, e); }
  // Axis 0 to 2 (x, y, z); 0 and no change outside them.
  float Get_fHandSize(unsigned ziAxis) const { return ziAxis < 3 ? m_afHandSize[ziAxis] : 0.0f; }
  void Set_fHandSize(unsigned ziAxis, float f);
  qvSlideUserTex Get_eSlideUserTex() override { return m_eSlideUserTex; }
  void Set_eSlideUserTex(qvSlideUserTex e) override { Store(m_eSlideUserTex, e); }

  // ---- Exercise steps -----------------------------------------------------------------------------
  // More than one step.
  bool Get_bExerciseSlide() { return Get_nItems(QV_SLIDEROOT_EXERCISE) > 1; }
  boost::shared_ptr<QvExStep> Get_spExStep(unsigned zi) const;
  // The first step; a new unfiled step when the slide has none.
  boost::shared_ptr<QvExStep> Get_spExStep();
  // The active step, the first one becoming active when none is; empty without steps.
  boost::shared_ptr<QvExStep> Get_spActiveExStep();
  // The step shown as active, read alone: the active one, else the first (the one Get_spActiveExStep
  // would make active); a drawing reads it without making it active.
  boost::shared_ptr<QvExStep> Get_spShownExStep() const;
  // Whether a step is (now) active.
  bool Assert_spActiveExStep();
  // The active step's place in the list: 0 without steps, the list's length when the step has
  // left it.
  unsigned Get_ActiveExStep_ziIndexInContainer();
  // One step back or on; false at the ends and without steps (the cursor stays).
  bool Switch_spActiveExStep(qvSign eSign);
  // Makes the step the active one (the playback command's slide stepping).
  void Set_spActiveExStep(const boost::shared_ptr<QvExStep>& spStep) { m_spActiveExStep = spStep; }

  // ---- Tracks and the reference track -------------------------------------------------------------
  // The user-texture slot (1 to 4) of the image that the track plays; 0 without one.
  qvSlideUserTex Get_spImageTrack_To_eSlideUserTex(const boost::shared_ptr<QvTrack>& spTrack);
  // Removes the track and detaches it from its entry; false when it is not the slide's.
  bool Del_spTrack(boost::shared_ptr<QvTrack> spTrack);
  boost::shared_ptr<QvTrack> Get_spReferenceTrack() { return m_wpReferenceTrack.lock(); }
  void Set_spReferenceTrack(boost::shared_ptr<QvTrack> spTrack) { m_wpReferenceTrack = spTrack; }
  // The reference track: the one set while it plays a movie, sound or MIDI file, else the first
  // movie track, sound track or MIDI track; its entry becomes the reference media. Empty, nothing
  // changed, without such a track.
  boost::shared_ptr<QvTrack> AssertReferenceTrack();
  // Remembers the reference track's position (-1 without one) and links it again later.
  void Update_ziTempReferenceTrack();
  void Apply_ziTempReferenceTrack();
  int Get_ziTempReferenceTrack() const { return m_ziTempReferenceTrack; }
  // The index a file gives ("mastertrack"), applied once the tracks are read; not marked.
  void Set_ziTempReferenceTrack(int zi) { m_ziTempReferenceTrack = zi < -1 ? -1 : zi; }
  // The colour of the slide's number.
  // Kept by the slide's canvas (made from the template when the slide has none); as kept, read
  // alone: black on a slide without a canvas.
  qvSlideNumberColor Get_eSlideNumberColor();
  qvSlideNumberColor Get_eKeptSlideNumberColor() const;
  void Set_eSlideNumberColor(qvSlideNumberColor eColor);
  // The attribute names of the slide-media references ("refautoaudio" ... "refmidi"), and back:
  // -1 for a name that is none of them.
  static const char* Get_szRefSlideMedia_ForIO(int eSlot);
  static int Get_eRefSlideMedia_ForIO(const char* szName);

  // The header rows of the timeline, one per section track in qvSectionTrack order (track type 0,
  // named by the track); the MIDI generation points each at its song track.
  std::vector<QvUITrackHeader>& Get_vTrackHeaders() { return m_vTrackHeaders; }

  // ---- Slide-media slots --------------------------------------------------------------------------
  // Slots: 0 auto audio, 1 geometry, 2 reference media, 3 notation, 4 to 7 images, 8 MIDI.
  boost::shared_ptr<QvMediaEntry> Get_spSlideMediaEntry(int eSlot) const;
  // Marks the slide only when the entry changes; the entry and its loaded item are associated with
  // the slide either way.
  void Set_spSlideMediaEntry(int eSlot, boost::shared_ptr<QvMediaEntry> spEntry);

  // ---- Slide media (GGENERIC_SLIDE_MEDIA.cpp) -----------------------------------------------------
  // "refautoaudio" ... "refmidi"; "" outside the kinds.
  static const char* Get_szRefSlideMedia_ForIO(qvSlideMedia eKind);
  // True, the kind stored, for one of the nine keys exactly; false, the kind untouched, otherwise.
  static bool Get_eRefSlideMedia_ForIO(const char* szKey, qvSlideMedia* peKind);
  // Image 01 to 04 for the user textures 1 to 4; *pbFound false for None.
  static qvSlideMedia Get_eSlideUserTex_To_eSlideMedia(qvSlideUserTex eTex, bool* pbFound);
  boost::shared_ptr<QvMediaEntry> Get_spSlideMediaEntry_INSTR_TEX_ByIndex(qvSlideUserTex eTex) const;
  boost::shared_ptr<QvMediaEntry> Get_spSlideMediaEntry_INSTR_TEX_Active();
  // The entry's file; with bAssertReference the reference media first follows the reference track.
  boost::filesystem::path Get_wfsSlideMediaPath(qvSlideMedia eKind, bool bAssertReference);
  boost::shared_ptr<QvGeometry> Get_spSlideMedia_GEOMETRY();
  boost::shared_ptr<QvItem> Get_spSlideMedia_REFMEDIA();
  boost::shared_ptr<QvAudio> Get_spSlideMedia_REFMEDIA_AUDIO();
  boost::shared_ptr<QvMovie> Get_spSlideMedia_REFMEDIA_MOVIE();
  boost::shared_ptr<QvMidi> Get_spSlideMedia_MIDI();
  // Image 01 + n; any n past 3 reads Image 04.
  boost::shared_ptr<QvImageStl> Get_spSlideMedia_IMAGE(unsigned n);
  boost::shared_ptr<QvImageStl> Get_spSlideMedia_INSTR_TEX_IMAGE();
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntryReference();
  boost::filesystem::path Get_wfsPathReference();
  // The clip showing the entry, else the one whose entry holds the item.
  boost::shared_ptr<QvClip> Get_spMediaEntryClip(const boost::shared_ptr<QvMediaEntry>& spEntry,
                                                 const boost::shared_ptr<QvItem>& spItem);
  void MediaClips_Reset();
  unsigned Get_nAssignedMediaClips();
  // One clip per entry of the target entry's project, in project order, reusing the clips there are.
  void Update_vClips();
  // The references read by uuid become entries of the target project; true when one was found.
  bool Resolve_ForIO();
  // Cells read with an exercise-cell uuid of one of the slide's steps are linked to that cell again.
  void Relink_ExCells_ForIO();
  // The loaded items of the slide's media become the targets of their kinds.
  void Set_spSldeMediaAsTargets();

  bool m_bCountOff;
  unsigned m_nCountOffBars;

  // ---- Time base (GGENERIC_SLIDE_TIMEBASE.cpp) ------------------------------------------------------
  // The beat of a zero-based bar and a fraction of it, in the slide's own meter.
  double Set_fBeat_ziBar_fFraction(int ziBar, double fFraction) const;
  void Set_fBeat_ziBar_fFraction(unsigned ziBar, double fFraction, double& fBeats) const;
  // The same beat becomes the item's Time (marking it modified).
  void Set_fBeat_ziBar_fFraction(unsigned ziBar, double fFraction, const boost::shared_ptr<QvItem>& spItem) const;
  // A beat as its zero-based bar and the fraction within it, the bar truncated towards zero; an
  // item's Time likewise, but a note answers its place in its bar (Aesthetic Min) as the fraction.
  // Bars of the slide's meter (Get_fBeatsPerBar of the slide given, else of the target notation).
  static void Get_fBeat_ziBar_fFraction(double fBeats, unsigned& ziBar, double& fFraction, const QvSlide* pSlide = nullptr);
  static void Get_fBeat_ziBar_fFraction(const boost::shared_ptr<QvItem>& spItem, unsigned& ziBar, double& fFraction,
                                        const QvSlide* pSlide = nullptr);
  void Set_fPlayed_In_ziBar_fFraction(unsigned ziBar, double fFraction);
  void Get_fPlayed_In_ziBar_fFraction(unsigned& ziBar, double& fFraction);
  // The editing context's meter: the target notation's (4/4 without one); setting it changes nothing.
  static void Get_nMeter(unsigned& nBeatsPerBar, unsigned& nBeatUnit);
  static unsigned Get_nMeter(int ziPart);
  static double Get_fBeatsPerBar_FRACTION(const QvSlide* pSlide = nullptr) { return 1.0 / Get_fBeatsPerBar(pSlide); }
  // The beats to the nearest point of the timeline grid while snapping is on (half-way goes to the
  // later point; nothing snaps below the slide's start); unchanged while it is off.
  void Snap_fBeats(double fBeats, double& fSnapped) const;
  // Pixels from the song's first beat to the nearest grid line at the zoom the view shows the
  // timeline at, while snapping is on; unchanged while it is off.
  void Snap_fxPos(float fxPos, float& fSnapped) const;
  // The beats a played fraction of 1 stands for: count-off and song, never less than one.
  double Get_fPlayedBeatsLength() const;
  // The played position in beats of the count-off and the slide: the sound I/O's played fraction
  // of Get_fPlayedBeatsLength (0 at fraction 0); setting it stores that fraction.
  double Get_fPlayed_In_Beats() const;
  void Set_fPlayed_In_Beats(double fBeats);
  // The played position is one for the whole program, a fraction of the slide that plays. The slide
  // entered takes its own back (its start the first time), never the fraction another slide was
  // left at, and the slide the position belonged to keeps its place in beats for its next visit.
  // Entering the slide the position already belongs to changes nothing, so a playback goes on.
  void Resume_PlayedPosition();
  // The played fraction put everywhere it is kept: the sound I/O, the display link (which stops a
  // playback) and the target scene's animation there.
  static void Put_fPlayed(double fPlayed);
  // The length in quarters of a bar of a slide's meter: that of the slide's own notation, 4 for a
  // slide without one, whichever slide is the target meanwhile (entering a slide lays out its
  // song while the slide left is still the target). Without a slide, the target notation's bar,
  // 4 without a target notation. While a QvScopeSongMeter lasts, its notation's bar.
  static double Get_fBeatsPerBar(const QvSlide* pSlide = nullptr);
  // The notation whose meter the slide plays in: its own (its notation slot's), or, while its
  // entry is not loaded and the slide is the target, the target notation; empty without one.
  boost::shared_ptr<QvNotation> Get_spMeterNotation() const;

  // ---- Canvas, sections, kind, temporary movie, instruments ---------------------------------------
  // The slide's canvas; a slide without one gets its template's (ApplySlideTemplate). Empty when
  // the first entry of the canvas list is no canvas.
  boost::shared_ptr<QvSlideCanvas> Get_spSlideCanvas();
  // The section at the index, or empty.
  boost::shared_ptr<QvSection> Get_spSection(unsigned zi);
  qvSlide Get_eSlide() const { return m_eSlide; }
  void Set_eSlide(qvSlide eSlide) { m_eSlide = eSlide; }
  // The movie the slide plays while it is edited; empty until one is made.
  boost::shared_ptr<QvMovie> Get_spTempMovie() const { return m_spTempMovie; }
  void Set_spTempMovie(boost::shared_ptr<QvMovie> spMovie) { m_spTempMovie = spMovie; }

  // ---- Play range and the edited movie (GGENERIC_SLIDE_PLAYRANGE.cpp) -----------------------------
  // The played range as fractions of the count-off and the slide (main thread).
  // What playback plays: the whole slide, the target section or the target change (qvPlaybackRange).
  static int m_ePlaybackRange;
  static float m_fPlaybackTMin;
  static float m_fPlaybackTMax;
  // The playback range by m_ePlaybackRange: All gives 0..1, Section the target section's span,
  // Change the target change's, as fractions of the count-off and the slide.
  void GetPlaybackRange(double& fStart, double& fEnd);
  // Appends each section's start and end as fractions of the count-off and the slide, the colour
  // of its kind and the section itself, in section order; nothing while the slide has no length.
  void GetPlaybackSectionMap(std::vector<float>& vfStarts, std::vector<float>& vfEnds,
                             std::vector<QvColorRgba>& vkColors, std::vector<boost::shared_ptr<QvSection>>& vspSections);
  // Lays out the sections, then the tracks, from the pointed beat; leaves the slide's end there.
  void Update_fBeatBox(double* pfCursor) override;
  // The item's span as the played range; the whole range without an item or for an empty slide.
  void Set_fPlayBackMinMax(const boost::shared_ptr<QvItem>& spItem);
  // Audio, MIDI and movie tracks take their lengths in beats at the tempo, and the played range.
  void Update_AudioMidiMovie_PlayedMinMax(double fPlayedMin, double fPlayedMax);
  void SyncGeometryAndImageTracks(double fBeats);
  // The slide's track that plays its auto-audio entry.
  boost::shared_ptr<QvTrack> Get_spAutoAudioTrack();
  bool Get_bSomethingChanged_TRACKS(qvItemChange eChange);
  // Ten-second regions of the auto-audio track cover the song, the last one cut to its end; false
  // without the track.
  bool Sync_AutoAudioRegions();
  boost::shared_ptr<QvMovie> Get_spTempMovie(qvSlideTempMovie eKind) const;
  // False when the movie cannot be made, or for the MIDI movie without its preview file.
  bool Edit_CreateTempMovie(qvSlideTempMovie eKind);
  // Splices the tracks' movies and the MIDI movie in parallel, longest first, every one of them;
  // false when a movie cannot be made.
  bool Update_EditedMovie();
  // One piece of the edited movie: a track's movie, or the MIDI movie (no track).
  struct QvMoviePiece {
    double fSeconds;
    boost::shared_ptr<QvTrack> spTrack;
    boost::shared_ptr<QvMovie> spMovie;
  };
  std::vector<QvMoviePiece> Get_vEditedMoviePieces();
  static void Set_bTargetMovieNeedFocusUpdate(bool bNeeds);
  // The target slide's movie resolution; HD 720p without a target slide.
  static qvMovieResolution Get_eTargetMovieResolution();
  // The movie settings the slide's canvas keeps. A getter without a canvas answers the canvas's
  // default; a setter gives the slide a canvas of its template first, marks the canvas modified
  // only when the value changes, and refuses (false) a value outside its kind.
  qvMovieResolution Get_eMovieResolution() override;
  bool Set_eMovieResolution(qvMovieResolution eResolution);
  qvMovieCompletion Get_eMovieCompletion();
  bool Set_eMovieCompletion(qvMovieCompletion eCompletion);
  qvMoviePostRender Get_eMoviePostRender();
  bool Set_eMoviePostRender(qvMoviePostRender ePostRender);
  // ---- Previews (GGENERIC_SLIDE_PREVIEW.cpp) -------------------------------------------------------
  // Whether another slide is the one shown (the library's target slide), or this one is the target
  // while the scene drawn is not its own: the page and scene drawing draws the target's page over
  // the target scene alone, so this slide's pictures cannot be drawn now.
  bool Get_bAnotherSlideShown();
  // A change the slide's page shows that its own file does not hold (its scene's camera moved):
  // the slide of the scene is marked for the save, and its picture marked as of another state, so
  // that the save draws and writes it again though the slide's file comes out the same bytes
  // (the card kept the view before the change). Nothing for a scene that is no slide's.
  static void Mark_PictureOfScene(const boost::shared_ptr<QvGeometry>& spScene);
  // The media entry's preview and icon from the page rendered again: a grey ramp the first time the
  // page renders, else the page's pixels. False without a preview texture, when composing fails, or
  // when another slide is shown (a picture drawn now would be that slide's; the entry keeps its own).
  bool GenPreview(boost::shared_ptr<QvGLUnit>& spUnit, boost::shared_ptr<QvGLTexture>& spPreview,
                  boost::shared_ptr<QvGLTexture>& spIcon, std::vector<bool>* pvbFlags) override;
  // The slide's own icon from the page's last rendering, in the shared unit of the icon's size;
  // the slide's modified flag stays as it was. False when the page has no picture yet.
  bool UpdateFBOPreview(bool bReadBack);
  // 128 pixels high, as wide as the resolution's proportions make it (HD 720p 227 x 128).
  static void Get_nIconSize(qvMovieResolution eResolution, unsigned* pnWidth, unsigned* pnHeight);
  // The picture the preview is composed from: the page's pixels, or without them the grey ramp.
  static void Fill_PreviewPicture(QvItem& picture, unsigned nWidth, unsigned nHeight,
                                  const boost::shared_ptr<QvGLTexture>& spPreview);

  // ---- Edit view (GGENERIC_SLIDE_EDITMODE.cpp) -----------------------------------------------------
  // Brings the song and its MIDI sequence up to date, rebuilds the clips and brings back the
  // selection and the played position of the last visit; the slide's modified flag stays as it
  // was. True.
  bool OnEnteringEdit() override;
  // Remembers the target change and the first selected item for the next visit. True.
  bool OnExitingEdit() override;
  // The first section, its first change's chords and its items become the targets.
  void SetFirstTargets();
  // Writes the MIDI preview beside the slide's entry (count-off and metronome included) and brings
  // the edited movie up to date; false without an entry or when the file cannot be written.
  bool Write_MidiPreview();
  // Renders the MIDI preview to the ".wav" beside it, for the song and its count-off, unless the
  // sound is newer than the preview; false, said through the error path, when it cannot be.
  bool Update_MidiPreviewAudio();
  static bool Get_bTargetMovieNeedFocusUpdate();
  // The instrument geometry inside the slide's geometry, and the slide's notation; empty when the
  // slot has no entry or the entry's item is not loaded.
  boost::shared_ptr<QvGeometry> Get_spSlideMedia_GEOMETRY_INSTRUMENT();
  boost::shared_ptr<QvNotation> Get_spSlideMedia_NOTATION() const;

  // ---- Scene, instrument and frame layers (GGENERIC_SLIDE_SCENE.cpp) ------------------------------
  // The camera of the slide's geometry (one is made when the scene has none); empty when the slide
  // has no loaded geometry.
  boost::shared_ptr<QvCamera> Get_spSlideMedia_GEOMETRY_CAMERA();
  // Where the 3D instrument lies on the page: its overall box seen through the slide's camera at
  // the page's size, as x0, y0, x1, y1 in fractions of the page from its bottom left, held to the
  // page. False when the page shows no instrument (none loaded, its layer hidden, or not before
  // the camera).
  bool Get_bInstrumentPageBox(double afBox[4]);
  // Where the slide's number stands on the page, in the same fractions; false while the lesson
  // shows no slide numbers.
  bool Get_bSlideNumberPageBox(double afBox[4]);
  // The notation cells a template has just made, laid beside that place
  // (QvSlideCanvas::Get_bBoxBeside): a template lays its staves across the page's middle, where
  // the instrument stands. Done within the step that applies the template: at its end when the
  // slide has its scene, else by the making of the new slide once its scene is equipped (the
  // step that made the slide), so that an undo and a redo give back the very boxes saved. A
  // cell's start key (the pose its scene opens with, recorded at time 0 when the scene was
  // made) moves with it: entering the slide plays that key. Only the cells the template made
  // are moved: a file read over them (its cells take the page's place) keeps its own. True when
  // a cell moved. GGENERIC_SLIDE_TEMPLATES.cpp.
  bool PlaceTemplateNotation_ClearOfInstrument();
  // The template's text cells that stand where it laid them (a Title template's Title and
  // Subtitle) and that the cell's box meets move up together, as one block, just clear of it,
  // where the page holds them there clear of every other cell: a score's notation cell set up on a
  // Title page is as high as its staves, more than the page leaves under the titles. True when
  // they moved. GGENERIC_SLIDE_TEMPLATES.cpp.
  bool Lift_TemplateTextsOver(const QvSlideCell& cell);
  std::vector<boost::weak_ptr<QvSlideCell>> m_vwpTemplateNotation;
  // A cell's box (x0, y0, x1, y1) before and after the page moved it clear of an instrument.
  struct qvCellMove {
    boost::shared_ptr<QvSlideCell> spCell;
    std::array<double, 4> afFrom{}, afTo{};
    // The instrument the cell stood with at afFrom (a qvInstrument); -1 when none showed.
    int eWith = -1;
  };
  // After a switch of the instrument shown, the page's cells it lies under moved clear of it: the
  // notation cells beside it as a template's are (QvSlideCanvas::Get_bBoxBeside), the others to a
  // free place (QvSlideCanvas::PlaceApart). A cell that lay over the former instrument too
  // (pafFormer, its page box; null for none) stays where it stands, unless it is a template's
  // cell still waiting in m_vwpTemplateNotation or, over another instrument than the template's,
  // one standing where the template laid it.
  // Backgrounds (half the page or more) and groups stay. A moved cell's start key moves with its
  // box, edge by edge. The moves made, in order, for the switch's undo and redo (Put_CellMoves). A cell an
  // earlier switch moved and that still stands where it put it goes back first to the box it
  // had, when that is clear of the instrument now shown or that instrument is the one it stood
  // with there (eFormer: the instrument shown before the switch, -1 for none): a switch to the
  // bass and back to the guitar gives the page back. GGENERIC_SLIDE_TEMPLATES.cpp.
  std::vector<qvCellMove> PlaceCells_ClearOfShownInstrument(int eFormer, const std::array<double, 4>* pafFormer);
  // The moves instrument switches made that stand (for this session, not saved), the oldest
  // first; a switch's undo and redo put back the record it found and the one it left.
  std::vector<qvCellMove> m_vInstrumentCellMoves;
  // Set while the set-up panel's Choose switches the instrument: it lays the page of its template
  // itself (PlaceTemplateNotation_ClearOfInstrument), and an instrument switch then moves no cell.
  // Main thread only.
  static inline bool s_bSetUpLaysPage = false;
  // The moves' cells put back at their boxes before them (bBack), or at those after them.
  void Put_CellMoves(const std::vector<qvCellMove>& vMoves, bool bBack);
  // The slide's instrument and its model index (each change marks the slide).
  qvInstrument Get_eInstrument() const { return m_eSlideInstrument; }
  void Set_eInstrument(qvInstrument eInstrument) { Store(m_eSlideInstrument, eInstrument); }
  unsigned Get_ziInstrModel() const { return m_ziSlideInstrModel; }
  void Set_ziInstrModel(unsigned zi) { Store(m_ziSlideInstrModel, zi); }
  // The model number of a kind the slide shows: the number of the 3D model its instrument builds,
  // when it is of that kind; 0 for another kind (and for the keyboard, whose models build one).
  unsigned Get_ziModel(qvInstrument eKind) const;
  // The slide's look onto an instrument geometry, and back (the slide's own instrument geometry
  // when none is given). Without one: the error panel "Geometry INSTRUMENT not found!" and false.
  // The kind, model index and dexterity are not pushed: they choose which geometry is generated.
  bool Slide_To_GeoInstrument(boost::shared_ptr<QvGeometry> spGeometry = {});
  bool GeoInstrument_To_Slide(boost::shared_ptr<QvGeometry> spGeometry);
  // Exchanges the slide's scene's instrument for the new model, keeping its look; the old one stays
  // in the scene until the new one exists. False for the same model, without a scene or when the
  // generation fails; the output is the new instrument (empty when the scene had none).
  bool SwitchInstrument(qvInstrument eOldInstrument, unsigned ziOldModel, qvInstrument eNewInstrument, unsigned ziNewModel,
                        boost::shared_ptr<QvGeometry>& spNewInstrument);
  // The slide's scene's instrument follows the instrument of the slide's template.
  void UpdateGeoInstrument();
  // The scene's keyframes that drive the instrument model leaving it (or an item of that model)
  // leave with it: left behind, a key was saved naming no item, and the open after it took the
  // key out, the scene's file changing as the slide was shown. The steps that put the model back
  // put back the scene's list of keys too.
  static void Drop_KeysOfInstrument(QvGeometry& scene, const boost::shared_ptr<QvGeometry>& spLeaving);
  // The slide's own scene shows this instrument geometry (one it showed before) in place of the one
  // it shows, and the slide reads its look back. False without a scene or geometry, or when the
  // scene shows it already.
  bool Put_spInstrument(const boost::shared_ptr<QvGeometry>& spInstrument);
  // What the slide shows of its instrument: the model in its own scene and the scene's camera
  // (its pose, far plane and focus presets), and the slide's record of it, the kind and model
  // number played and the look it puts on that model at each entry (the model is shared by every
  // slide that shows it, in the look the last of them put on it). An instrument switch and a
  // set-up keep it before and after, so that their undo and redo give the slide its very model,
  // look and camera back, never the program's latest model of the kind or its default view.
  struct qvShownInstrument {
    boost::shared_ptr<QvGeometry> spModel;
    bool bCamera = false;
    QvVector4f avCamera[3];
    double afCamera[3] = {0.0, 0.0, 0.0};
    unsigned aziFocus[2] = {0, 0};
    qvInstrument eInstrument = QV_INSTRUMENT_KEYBOARD;
    unsigned ziModel = 0;
    qvDexterity eDexterity{};
    qvStringedScheme eScheme{};
    qvStringedFinish eFinish{};
    qvStringedHardware eHardware{};
    QvColorRgba kColor;
    bool bMatchHeadstock = false;
    bool bMatchNeck = false;
    bool bPickguard = false;
    qvSlideUserTex eUserTex{};
    qvErgoGender eGender{};
    std::array<float, 3> afHandSize{};
  };
  qvShownInstrument Get_ShownInstrument();
  // The slide's scene shows the model again in place of the one it shows, through the camera as
  // it was (its first key too, the pose the scene opens with), and the slide takes the record back
  // (each change marking it) and puts its look on the model. False without a scene of the
  // slide's own or a model.
  bool Put_ShownInstrument(const qvShownInstrument& shown);
  // The scene the slide shows its instrument in: its own, never the scene targeted last, which
  // may be another slide's (a slide without a scene of its own has no instrument to change there).
  boost::shared_ptr<QvGeometry> Get_spInstrumentScene() { return Get_spSlideMedia_GEOMETRY(); }
  // The slide plays the instrument and its scene shows the instrument's kept 3D model (made the
  // first time it is shown) in place of the one it showed (GGENERIC_SLIDE_SCENE_INSTRUMENT.cpp).
  // False for drums and other instruments, without a scene of the slide's own, or when the model
  // cannot be generated; the scene is then as it was.
  bool Show_GeoInstrument(qvInstrument eInstrument);
  // The on-screen instrument (the Instrument box's title, rows and strings, the computer keys)
  // plays the slide's instrument: the one controller of the view follows the slide shown. Nothing
  // for an instrument the controller does not play.
  void Show_InstrumentOnController();
  // Puts the user texture on a cell, the canvas or the instrument (GGENERIC_SLIDE_USERTEX.cpp):
  // the item records it; a cell or the canvas then shows the slide's image of that slot through
  // its image track (or falls back to its linear gradient for none), and the slide reads an
  // instrument's look back. Without an item nothing happens.
  void Apply_eSlideUserTex_To_spItem(qvSlideUserTex eTex, const boost::shared_ptr<QvItem>& spItem);
  // The tablature staves of the slide's notation take the tablature of the template instrument's
  // active model (a 4-string bass tab stays); false without an instrument geometry or notation.
  bool Sync_eStaffTabs_With_ActiveInstrument();
  // The degree of the chord for the next new section: the default progression's degrees in turn,
  // one section after another (I for the first); with nAhead, that of the section nAhead places
  // after the next, for sections made together before any is filed.
  qvDegree Get_eDegreeNext(unsigned nAhead = 0);
  // The three frame layers drawn on the slide, in order front, 3D instrument and back.
  static constexpr int m_nFrameLayers = 3;
  std::array<bool, m_nFrameLayers> m_abFrameLayers{{true, true, true}};
  qvInstrument m_eSlideInstrument = QV_INSTRUMENT_KEYBOARD;
  unsigned m_ziSlideInstrModel = 0;
  // The instruments of the vox, lead and bass-line melody rows; by default each row's part's own
  // (the bass line a bass's), whatever necks there are.
  std::array<qvInstrument, 3> m_aeRowInstruments;
  static constexpr std::array<qvInstrument, 3> kDefaultRowInstruments = {QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR,
                                                                         QV_INSTRUMENT_BASS};
  // Which section-track rows the slide shows (one flag per section track, all shown at first).
  bool Get_bRowOn(qvSectionTrack eTrack) const;
  void Set_bRowOn(qvSectionTrack eTrack, bool bOn);
  // The slide's template (a layout and an instrument), and the target slide's: without a target
  // slide the one new slides get ("General.Template").
  // Kept by the canvas; setting it does not rebuild the cells (ApplySlideTemplate does). These, down
  // to Get_eTargetSlideTemplate, are in GGENERIC_SLIDE_TEMPLATES.cpp.
  qvSlideTemplate Get_eSlideTemplate();
  void Set_eSlideTemplate(qvSlideTemplate eTemplate);
  qvInstrument Get_eSlideTemplateInstrument();
  // Builds the canvas (from the preferences "General.Template" and "General.Resolution" when the
  // slide has none, else writing its template and resolution there, unless bRemember is false) and
  // the template's cells in place of every cell; with the flag the scene's instrument follows the
  // template. The canvas.
  boost::shared_ptr<QvSlideCanvas> ApplySlideTemplate(bool bUpdateInstrument, bool bRemember = true);
  // The scene's keys of the page's cells follow the page from its cells to others (a template laid
  // anew, the cells an undo gives back): a key driving a cell of the first list that the second
  // lacks drives the second's cell in its place (its first when it is shorter), the channels moving
  // over and taking that cell's values at the key's time.
  void Retarget_CellKeys(const QvItemVector& vspOld, const QvItemVector& vspNew);
  // Whether the text is one a template or a new cell puts in a text cell to be typed over
  // ("Title", "Subtitle", "Untitled").
  static bool Get_bPlaceholderText(const std::wstring& wszText);
  // The slide follows an instrument its score plays (the staff group shown): the template of the
  // same layout for it, the page rebuilt with the first Text cell's content kept and the scene
  // showing that instrument. False when the template is that instrument's already (or there is
  // none for it).
  bool Follow_eInstrument(qvInstrument eInstrument);
  // The first notation cell of the canvas, or empty.
  boost::shared_ptr<QvSlideCell> Get_spSlideCell_NOTATION();
  // Links a new cell to an exercise cell of the slide's active step; empty without one.
  static boost::shared_ptr<QvExCell> New_spSlideCell_spExCell(const boost::shared_ptr<QvSlide>& spSlide,
                                                              const boost::shared_ptr<QvSlideCell>& spCell);
  static qvSlideTemplate Get_eTargetSlideTemplate();
  // A new slide of one verse (four vox lines, the preferred initial number of changes; a single
  // change is a I chord) on a canvas of the template and resolution, registered for colour picking
  // and modified. The template and resolution become the preferred ones ("General.Template",
  // "General.Resolution"), unless bPreferred is false: a slide whose template follows the one
  // before (Create > Slide's Audio + Bass after a Title + Bass) leaves the teacher's choice there.
  static boost::shared_ptr<QvSlide> New_spSlide_Default(qvSlideTemplate eTemplate, qvMovieResolution eResolution,
                                                        bool bPreferred = true);
  // The preferred resolution of new slides ("General.Resolution"), kept inside its kind.
  static qvMovieResolution Get_ePreferredMovieResolution();
  // The MIDI preview file beside the slide's entry no longer matches the song.
  bool m_bNeedsUpdateMidiPreview = false;

  std::array<QvItemVector, QV_SLIDEROOT_COUNT> m_avspRoots;

  // ---- Creation (GGENERIC_SLIDE_CREATE.cpp) -------------------------------------------------------
  // The key of the slide's song (a qvTonic, 12 for a new slide).
  qvTonic Get_eKey() const { return m_eKey; }
  void Set_eKey(qvTonic eKey) { m_eKey = eKey; }
  // Appends the sections of a song structure in its order (verse, chorus, bridge), each with four
  // lyric lines and the preferred number of chord changes; nothing for a structure outside the list.
  bool Init_SongStructure(qvSongStructure eStructure);
  // A new cell of the kind (qvSlideCell) with the value on the slide's canvas; empty without a
  // canvas or for a kind outside the list.
  boost::shared_ptr<QvSlideCell> New_spSlideCell(int eSlideCell, int iValue);
  // A new notation cell's box made as high as the staves it shows draw (about its middle, within
  // the page): the staves keep their own height, and a lower box had them run past it over the
  // cells above and below. Its width and a box already high enough stay as they are.
  void GrowToItsStaves(const boost::shared_ptr<QvSlideCell>& spCell);
  // The slide's track that plays the entry, or empty.
  boost::shared_ptr<QvTrack> Get_spTrack_ByMediaEntry(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // A track that plays the entry over its whole length, unless a track of the slide plays it already;
  // the track that plays it, or empty without an entry.
  boost::shared_ptr<QvTrack> AutoCreateTrackAfterDrop(const boost::shared_ptr<QvMediaEntry>& spEntry);

  // ---- MIDI sequence (GGENERIC_SLIDE_MIDI.cpp) ----------------------------------------------------
  // Builds the song of eight tracks (one per section track, 96 pulses a beat) from the sections,
  // the notation, the count-off and the metronome, keeps it with a new MIDI item and, with a path,
  // writes it as a Standard MIDI File of format 1. False, said once through the error panel, when
  // the song cannot be built or the file cannot be written; a failed write leaves no partial file
  // and any older file as it was. With bOnlyGeneratorTracks, rows the slide does not show are left
  // out.
  bool Update_MidiData(qvMidiUsage eUsage, const wchar_t* wszPath, bool bOnlyGeneratorTracks);
  // The song the last build made; empty before the first.
  boost::shared_ptr<ZUZA::Song> Get_spMidiSong() const { return m_spMidiSong; }
  // The notes of one item go into the phrase editor of its track (counted in anCounters when it is
  // given), or, with no editors, overwrite the events of pvEvents in order.
  void GenMidiItem(qvMidiUsage eUsage, const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eTrack, unsigned ziTrack,
                   ZUZA::PhraseEdit* const* apEdits, std::vector<ZUZA::MidiEvent*>* pvEvents, unsigned* anCounters);
  // One note (drum-track notes sound on channel 9); into the editor, else over the event. False,
  // nothing written, for a note number outside 0 to 127 or with neither.
  bool GenMidiNote(qvMidiUsage eUsage, const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eTrack, int iChannel,
                   int iNote, double fStart, double fEnd, float fVelocity, ZUZA::PhraseEdit* pEdit,
                   ZUZA::MidiEvent* pEvent);
  void GenProgramChange(qvMidiUsage eUsage, const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eTrack,
                        int iChannel, unsigned nBank, unsigned nProgram, double fTime, ZUZA::PhraseEdit* pEdit);
  // Controllers of the drum track go to channel 9, where its notes sound.
  void GenControlChange(qvMidiUsage eUsage, const boost::shared_ptr<QvItem>& spItem, qvSectionTrack eTrack,
                        int iChannel, unsigned nController, unsigned nValue, double fTime, ZUZA::PhraseEdit* pEdit);
  // The clicks of a count-off bar (the slide) or of a chord change; arrays of at least four.
  unsigned GetGenMetronomeNotes(const boost::shared_ptr<QvItem>& spItem, unsigned ziBar, qvNote* peNotes,
                                float* pfStarts, float* pfEnds, float* pfVelocities);
  // A silent-length note 0 over the last four beats on the lead-melody track; the slide's Duration.
  double GenLastSyncMidiNote(qvMidiUsage eUsage, ZUZA::PhraseEdit* const* apEdits,
                             std::vector<ZUZA::MidiEvent*>* pvEvents, unsigned* anCounters);
  // The part of the played range the count-off takes.
  float Get_fPlaybackMin();
  // Where the last section ends, in beats.
  double Get_fSongBeats() const;

  // ---- MIDI programs and music presets (GGENERIC_SLIDE_PROGRAMS.cpp) ------------------------------
  // The program of a section track from the program list (one entry per track); empty past the list
  // or when the entry is no program.
  boost::shared_ptr<QvProgram> Get_spProgram(int eSectionTrack);
  unsigned Get_nPrograms() const { return static_cast<unsigned>(m_avspRoots[QV_SLIDEROOT_PROGRAM].size()); }
  // Stores the program in the track's entry and marks the slide modified; nothing past the list.
  void Set_spProgram(int eSectionTrack, boost::shared_ptr<QvItem> spProgram);
  // New General MIDI programs replace the entries the list has (drums on percussion); none is added.
  void Gen_DefaultPrograms();
  qvMusicPreset Get_eMusicPreset() const { return m_eMusicPreset; }
  // Stores the kind (marking the slide) and, when asked, applies its built-in preset; Unassigned
  // and User change nothing else. The same kind again does nothing.
  // fnWatch, when given, is called on each item of the preset's reach in its order, before the
  // preset sets it (false) and after (true): a step's record takes both sides in the preset's walk.
  using qvPresetWatch = std::function<void(QvItem& item, bool bSet)>;
  void Set_eMusicPreset(qvMusicPreset ePreset, bool bApply, const qvPresetWatch& fnWatch = {});
  // The preset's patterns go to every chord, melody and drums item not on a pattern of its own,
  // the fill patterns to a section's last change; its program, gain and pan to the programs.
  void Set_spMusicPreset(const boost::shared_ptr<QvMusicPreset>& spPreset, const qvPresetWatch& fnWatch = {});
  // What a preset sets beside the kind: the programs, and every item it gives its patterns to.
  QvItemVector Get_vspPresetReach();
  // The same items in the same order, visited in place: the preset's undo step walks them twice a
  // step, and a list of a long song's items cost it more than what it keeps.
  void ForEach_PresetReach(const std::function<void(QvItem&)>& fnEach);
  // Whether an edit of the slide's inspector entry (of any page) may be the choice of a preset.
  static bool Get_bMaySetPreset(int ziEntry);
  // The slide's programs, gains, pans and the first section's patterns (its first change's and its
  // last change's as the fill) into the preset's table; without a song the preset stays as it was.
  void Get_spMusicPreset(const boost::shared_ptr<QvMusicPreset>& spPreset);

  // ---- Notation drawing (GGENERIC_SLIDE_NOTATION_DRAW.cpp, GGENERIC_SLIDE_NOTATION_LAYOUT.cpp, GGENERIC_SLIDE_DRAW_CELL_NOTATION.cpp) ----
  // A notation cell's content in its padded box (main thread): the target notation's active staff
  // group centred vertically, the music placed so that the played position stays in view, every
  // staff with its header, bar lines and notes, and the playhead. False, drawing nothing, without
  // a target notation or an active staff group. Text, table, pointer and 2D instrument cells need
  // neither: they go to DrawSlideCell_GL_PAGE. A cell drawn alone, off any page (a bench's, a
  // test's): it lays the cell out (Lay_OutNotationCellAt) and draws it (DrawNotationCell_GL). A
  // page's cells are laid out with their page and drawn from its layout record instead.
  using QvItem::DrawSlideCell_GL;
  bool DrawSlideCell_GL(float x0, float y0, float x1, float y1, qvInstrument eInstrument, bool bFlag, unsigned nKind,
                        float fScale, boost::shared_ptr<QvSlideCell> spCell) override;
  // A notation cell laid out for a drawing in its content box: the box, the notation shown and the
  // whole frame (GGENERIC_SLIDE_NOTATION_LAYOUT.h), what the page's layout record keeps by cell.
  struct qvLaidNotationCell {
    float afBox[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    boost::shared_ptr<const QvNotation> spNotation;
    std::shared_ptr<const qvNotationCellFrame> spFrame;
  };
  // Lays the cell out on this slide (its played position, its chord titles) in the content box at
  // the scale, for the pass under way, and writes its notes' boxes, where a click on a note lands,
  // from that frame. False without a target notation or an active staff group; true with no frame
  // for a kind that is not notation.
  bool Lay_OutNotationCellAt(float x0, float y0, float x1, float y1, qvInstrument eInstrument, unsigned nKind,
                             float fScale, const boost::shared_ptr<QvSlideCell>& spCell, qvLaidNotationCell* pLaid);
  // The laid-out cell drawn: reads the slide, the cell and the record only. True.
  bool DrawNotationCell_GL(const QvSlideCell& cell, const qvLaidNotationCell& laid) const;
  // The width of a staff's header (clef, key and time signatures, measured on a treble staff) and,
  // in fLineSpacing, the line spacing of a five-line staff at the scale; in *pfClefAndKeyCx, if
  // given, the width of the clef and key signature alone (what a scrolled staff keeps at its left).
  // Measured by the layout (GGENERIC_SLIDE_NOTATION_LAYOUT.cpp), drawing nothing.
  static float Get_fStaffHeaderCx(const boost::shared_ptr<QvNotation>& spNotation, float fScale, float fFactor,
                                  float& fLineSpacing, float* pfClefAndKeyCx = nullptr);
  // Keeps a stem-down note from standing with its stem on the stem of the stem-up note just before
  // it in the bar: when the note's x lies within 1.0 of the previous note's right edge (x + width),
  // x moves right by half the width. Chord members never move. The previous note is remembered
  // from call to call (main thread) until the next reset, which every staff's drawing starts with.
  static void FixOverlappingStaffStems(qvStaff eStaff, unsigned ziBar, const boost::shared_ptr<QvNote>& spNote,
                                       float fWidth, float& x);
  static void Reset_OverlappingStaffStems();
  // A key signature's signs on the staff whose line heights (bottom to top) are given, the first
  // centred on x, each a line spacing further; x advances past them. In pick mode nothing is drawn.
  // (What they take is measured by the layout, GGENERIC_SLIDE_NOTATION_LAYOUT.cpp.)
  static void Draw_KEY_SIGNATURE(const std::vector<float>& vfLines, const double* pfColor, float fSizeFactor,
                                 qvKeySignature eKey, qvStaff eStaff, float& x);
  // The brace left of x that joins a group's staves from bottom to top: kind 0 fills x - 24 .. x,
  // any other kind the same column 1.2 times as tall, centred; the selected skin while selected.
  // It is drawn in the staves' ink (four components), which reads on the cell's ground and on
  // the page where the brace stands past the ground.
  static void DrawSlideCell_GL_BRACE(int iBrace, bool bSelected, float x, float fBottom, float, float fTop, float,
                                     const float* pfInk);
  // A developer's overlay over a notation cell: each change's played range (origin + fraction x
  // width, 2 units in from each end and from bottom and top) in translucent green, and the two
  // visible bars' numbers, "zbar_min=%i" and "zbar_max=%i", in red on black boxes 100 x 20 at the
  // top, at x and at xRight - 100. Nothing calls it.
  void Draw_ziBarMinMax(const std::pair<unsigned, unsigned>* pBars, float x, float fBottom, float xRight, float fTop,
                        float fOrigin, double fWidth);
  // A time signature at x between the bottom and top lines, the numerator in the upper half and
  // the denominator in the lower, each digit in a box half the staff high or as wide as the font's
  // widest digit (the 12 of 12/8 takes two, the 8 centred under them); x advances past the wider
  // number. In pick mode nothing is drawn. Get_fTimeSignatureCx measures how far, drawing nothing.
  static void Draw_TIME_SIGNATURE(float fBottom, float fTop, const std::vector<float>& vfLines,
                                  const double* pfColor, float fSizeFactor, qvTimeSignature eSignature, qvStaff eStaff,
                                  float& x);
  static float Get_fTimeSignatureCx(float fBottom, float fTop, const std::vector<float>& vfLines, float fSizeFactor,
                                    qvTimeSignature eSignature);
  // One staff's music as the layout set it in the frame (GGENERIC_SLIDE_NOTATION_LAYOUT.h), drawn by
  // the notation cell for each of its staves (main thread): the notes and rests of its bars in the
  // cell, then its note groups (beams, chord stems, ties and slurs, tuplet brackets).
  struct qvStaffMusic;
  static void Draw_NOTATION_NOTES(const qvStaffMusic& music);
  static void Draw_NOTATION_NOTEGROUPS(const qvStaffMusic& music);
  static float Get_fSlideCellContentCy_TITLE(float fScale) { return 0.1f * fScale; }
  // One chord diagram's width (axis 0) or height (any other axis): a keyboard diagram 0.2 x scale
  // wide and 0.4375 of that high, the others 0.1 x scale wide and 1.09375 of that high; the
  // instrument's chord slot in the last argument when given.
  static float Get_fSlideCellContentCy_DIAGRAMS(qvInstrument eInstrument, float fScale, int eAxis,
                                                qvChangeItem* peItem);
  // The changes whose chords the titles and diagrams show over the notation cell, in time order:
  // those starting in the bars given (all without), whose chord in the instrument's slot has a name
  // to show; each over its own beats, from x0 to x1 at the bar width and origin given. The layout
  // reads them for where the staves start, the drawing draws them.
  struct qvTitledChange {
    boost::shared_ptr<QvChange> spChange;
    boost::shared_ptr<QvItem> spItem;
    float x0, x1;
  };
  std::vector<qvTitledChange> Lay_OutTitledChanges(const std::pair<unsigned, unsigned>* pBars, qvInstrument eInstrument,
                                                   float fScale, double fBarWidth, double fOrigin);
  // The chord titles and diagrams over the notation cell's staves, one each over the bar a change
  // starts in (GGENERIC_SLIDE_DRAW_CELL_NOTATION.cpp); the running y comes back below them. The
  // changes are those the cell's layout gave (Lay_OutTitledChanges); the slide is only read. What
  // the row was drawn with goes to the drawing state (QvDrawingState). The unnamed arguments, the
  // stroke colour and the cell are not read.
  void DrawSlideCell_GL_TITLE_DIAGRAMS(bool bBusy, float, float, float fBottom, float, float fTop,
                                       qvInstrument eInstrument, float fGap, bool, unsigned nKind, float fScale,
                                       double fBarWidth, double fBeatWidth, double fMusicWidth, double fPlayedX,
                                       double fOrigin, double, double, double* pcFill, double*, float fFactor,
                                       float& fRunningY, const QvSlideCell*,
                                       boost::shared_ptr<const QvNotation> spNotation,
                                       const std::vector<qvTitledChange>& vTitled) const;
  // The song's chord changes as a strip of 160 units a bar into the vector drawing, centred when
  // narrower than the area, else scrolled to hold the played position in the middle; false for an
  // empty drawing. The first and last flags are not read.
  // The strip laid out (Lay_OutChordStrip) and drawn (DrawChordStrip_AGG): a strip drawn alone.
  using QvItem::Draw_AGG;
  bool Draw_AGG(float x0, float y0, float x1, float y1, boost::shared_ptr<QvDrawing> spDrawing,
                qvInstrument eInstrument, bool, unsigned nCellKind, bool) override;
  // What the strip reads beyond the slide's own values, laid out before it draws: the slide as the
  // item the drawing names as its objects' source, and the song's changes in time order. A page's
  // vector drawing lays it out once for its notation cells.
  struct qvChordStripLayout {
    boost::shared_ptr<QvItem> spSource;
    std::vector<boost::shared_ptr<QvChange>> vspChanges;
  };
  qvChordStripLayout Lay_OutChordStrip();
  // The strip from its layout, reading the slide only; the same answers as Draw_AGG.
  bool DrawChordStrip_AGG(float x0, float y0, float x1, float y1, const boost::shared_ptr<QvDrawing>& spDrawing,
                          qvInstrument eInstrument, unsigned nCellKind, const qvChordStripLayout& layout) const;
  // The staves a notation cell shows, group after group, each with its group and its height, at the
  // scale they are drawn at, and the content's height: what the drawing and the pick pass read.
  struct qvNotationCellStaff {
    boost::shared_ptr<QvStaff> spStaff;
    unsigned ziGroup = 0;
    float fHeight = 0.0f;
  };
  struct qvNotationCellLayout {
    std::vector<qvNotationCellStaff> vStaves;
    float fScale = 0.0f, fContentCy = 0.0f;
  };
  // The active staff group always, at its staves' own height; the score's other groups next to it
  // only while every staff keeps that height in a cell fCellCy high. Empty without an active group.
  static qvNotationCellLayout Lay_OutNotationCell(const boost::shared_ptr<QvNotation>& spNotation,
                                                  const boost::shared_ptr<QvSlideCell>& spCell,
                                                  qvInstrument eInstrument, float fScale, float fCellCy);
  // A notation cell's layout and where its staves and titles stand over its content box y0..y1, as
  // fractions of the box (below 0 and above 1 where they run past it), laid out as its drawing lays
  // them out for the target notation at the scale given; what the page's grid goes round and the
  // interface-state report reads, each asking when it needs it. False, setting nothing, where the
  // cell draws no staves (no target notation or active group, not a notation kind, an empty box).
  static bool Lay_OutNotationCellSpan(const boost::shared_ptr<QvSlideCell>& spCell, qvInstrument eInstrument,
                                      float fScale, float y0, float y1, qvNotationCellLayout* pLayout, float* pfLow,
                                      float* pfHigh);
  // The height of a cell's content by its kind: for notation, the titles row and the staves with
  // their ledger spaces.
  static float Get_fSlideCellContentCy_ALL(qvInstrument eInstrument, float fGap, unsigned nLedger1, unsigned nLedger2,
                                           float fLineSpacing, bool bTitles, bool bDiagrams, bool bStaffGroups,
                                           float fScale, float fFactor, const boost::shared_ptr<QvSlideCell>& spCell,
                                           const std::vector<boost::shared_ptr<QvStaff>>& vspStaves);

  // ---- Lyric row cells (GGENERIC_SLIDE_VOXLINE_DRAW.cpp) ---------------------------------------
  // The rhyme cell of a lyric row over (x1, y1, x2, y2) less the margins (main thread): a centred
  // square in the line's rhyme-scheme colour over a white one, or hatched grey for an instrumental
  // line. The box a click finds it by is the row's layout's (Lay_OutLyricRow), written before.
  static void Draw_GL_CELL_RHYMES(const boost::shared_ptr<QvRhymes>& spRhymes, float x1, float y1, float x2, float y2,
                                  float mx, float my);

  // ---- Page cells' content (GGENERIC_SLIDE_DRAW_CELL.cpp) ----------------------------------------
  // Text, table, pointer and 2D instrument cells, whose content needs no target notation (main
  // thread): laid out one text line high in the middle of the padded box, framed in yellow while
  // selected (not the instruments, nor in a slide show or an offline render), then drawn by the
  // kind's drawing below with the cell's colours, their alpha times the cell's opacity. The cell
  // is laid out first (Lay_OutPageCell) and its drawing only reads it and the layout. False for
  // another kind.
  static bool Get_bPageCellKind(unsigned nKind);
  // What a page cell's drawing reads beyond the cell's own fields, laid out from the cell before
  // anything draws: its colours at its opacity, the scale at its page fit and its text size there;
  // a text cell's fitted lines, their size and its automatic value; a 2D instrument's size, the
  // slide whose music it lights and the slide shown, and the cell the instrument controller
  // captions (that controller's drawing still takes the cell as an item); and the notation shown,
  // whose meter a time signature's text reads, as the entry that lays the cell out hands it on.
  struct qvPageCellLayout {
    double acFill[4] = {0, 0, 0, 1}, acStroke[4] = {0, 0, 0, 1};
    float fOpacity = 1.0f, fScale = 0.0f, fTextSize = 0.0f;
    std::vector<std::wstring> vwszFitted;
    float fFittedSize = 0.0f;
    std::wstring wszAuto;
    float f2DInstrCx = 0.0f, f2DInstrCy = 0.0f;
    boost::shared_ptr<const QvSlide> spLitSlide, spShownSlide;
    boost::shared_ptr<const QvItem> spCaptionCell;
    boost::shared_ptr<const QvNotation> spNotation;
  };
  static qvPageCellLayout Lay_OutPageCell(const boost::shared_ptr<QvSlideCell>& spCell, float fScale,
                                          boost::shared_ptr<const QvNotation> spNotation = nullptr);
  static bool DrawSlideCell_GL_PAGE(float x0, float y0, float x1, float y1, unsigned nKind, const QvSlideCell& cell,
                                    const qvPageCellLayout& layout);
  // The kinds' drawings in the box handed on (fill and stroke four doubles each, the layout's at
  // its opacity); each returns true. Text (GGENERIC_SLIDE_DRAW_CELL_TEXT.cpp): the cell's lines or
  // automatic value in the fill colour, by its alignment; nothing in the pick pass.
  static bool DrawSlideCell_GL_TEXT(float x0, float y0, float x1, float y1,
                                    const boost::shared_ptr<const QvNotation>& spNotation, float fFactor,
                                    const QvSlideCell& cell, const qvPageCellLayout& layout);
  // A reference table (GGENERIC_SLIDE_DRAW_CELL_TABLE.cpp) as a grid or a ring, its lines, texts
  // and arrows in the fill colour, whose alpha every role's fill takes.
  static bool DrawSlideCell_GL_TABLE(float x0, float y0, float x1, float y1,
                                     const boost::shared_ptr<const QvNotation>& spNotation, float fFactor,
                                     const QvSlideCell& cell, const qvPageCellLayout& layout);
  // A pointer (GGENERIC_SLIDE_DRAW_CELL_POINTER.cpp): a ring, a square frame or an arrow in the
  // fill colour; the depth test is left off.
  static bool DrawSlideCell_GL_POINTER(float x0, float y0, float x1, float y1,
                                       const boost::shared_ptr<const QvNotation>& spNotation, float fFactor,
                                       const QvSlideCell& cell, const qvPageCellLayout& layout);
  // A flat keyboard or fretboard (GGENERIC_SLIDE_DRAW_CELL_2DINSTR.cpp) drawn by the instrument
  // controller, which shows its own instrument again afterwards.
  static bool DrawSlideCell_GL_2DINSTR(float x0, float y0, float x1, float y1,
                                       const boost::shared_ptr<const QvNotation>& spNotation, float fFactor,
                                       const QvSlideCell& cell, const qvPageCellLayout& layout);

  // ---- Timeline (GGENERIC_SLIDE_DRAW_TIMELINE.cpp, _SECTION.cpp, GGENERIC_SLIDE_TIMELINE_LAYOUT.cpp, GGENERIC_SLIDE_TIMELINE_HITS.cpp) ----
  // Drawing and hit tests of the slide's song timeline (main thread). The frame is laid out whole
  // first (the Timeline's layout record); the drawing reads it, and a mouse event lays it out again
  // and reads it, the cells inside a section block included.
  // A bar of the song at the zoom (179.2 units at zoom 1, whatever the meter), and a beat at this
  // slide's meter.
  static float Get_fPixelsInOneBar(float fZoom);
  float Get_fPixelsInOneBeat(float fZoom) const;
  // The song's span where the view shows this slide's timeline, laid out as its frame is: the
  // song's first beat and its end, and a beat's width. The drag handles measure their drags by it.
  struct qvTimelineSongSpan {
    float x0 = 0.0f, fEnd = 0.0f, fBeat = 0.0f;
  };
  qvTimelineSongSpan Get_TimelineSongSpan() const;
  // A second of the song on this slide's timeline at the zoom (at its tempo and meter); the sound
  // layer's peak overviews ask it at the zoom the view shows the timeline at.
  float Get_fPixelsInOneSecond(float fZoom);
  float Get_fPixelsInOneSecond() { return Get_fPixelsInOneSecond(m_timelineView.fZoom); }
  // The Timeline's layout record (GGENERIC_SLIDE_TIMELINE_FRAME.h): the frame, its section blocks
  // and its track lanes, laid out before anything draws; drawing and the hit tests read it.
  struct qvTimelineFrame;
  struct qvSectionBlock;
  struct qvChangeLayout;
  struct qvLyricRow;
  struct qvTimelineLane;
  // Where the view shows this slide's timeline: its area, zoom and scroll (the slider's offsets),
  // which every layout of the frame starts from, the drawing's and the hit tests' alike.
  void Set_TimelineView(float x1, float y1, float x2, float y2, float fZoom, const QvSliderData* pSlider);
  // The play needle's x there now: the played place, moved by its handle while it is dragged.
  float Get_fTimelineNeedleX();
  // Forgets what the last frames left: the items that failed to load and the playing sub-changes' table.
  static void Reset_TimelineState();
  // A change row's height by slot (56 chords, 25 melodies, 44 drums, 0 sub-changes); the chord rows
  // are 0.7 as high with two or more changes a bar.
  static float Get_fChangeItemCy(unsigned nChangesPerBar, qvChangeItem eItem);
  // A change box: its 64-unit head and the rows shown; the three melody rows share one.
  static float Get_fDegreeHeight(unsigned nChangesPerBar);
  // A section block's size at the zoom; nothing when an output is null.
  void Get_fSectionSize(const boost::shared_ptr<QvSection>& spSection, float* pfWidth, float* pfHeight, float fZoom,
                        bool bCompact);
  // The lyric rows a section block shows under the row flags (1, Lyrics x3, Vox, Lead, Bass line).
  int Get_nSection_VoxLines_TrackableItems(const bool* abRows, const boost::shared_ptr<QvSection>& spSection);
  // The item a media entry shows on a track lane, loaded for display without marking the entry;
  // empty for slides and notation.
  static boost::shared_ptr<QvItem> Get_spTrackableItem(const boost::shared_ptr<QvMediaEntry>& spEntry);
  static boost::shared_ptr<QvItem> Get_spTrackableItem(const boost::shared_ptr<QvTrack>& spTrack,
                                                       boost::shared_ptr<QvMediaEntry>& spEntry);
  static bool Get_bTrackableItem();
  // The one mapping of the played fraction onto the song: fraction x (count-off + Duration) less
  // the count-off, never before the song's start (the needle waits there through the count-off);
  // and back, a song beat as a played fraction kept within 0..1.
  double Get_fSongBeats_From_fPlayed(double fFraction) const;
  double Get_fPlayed_From_fSongBeats(double fBeats) const;
  // The timeline panel (x1, y1, x2, y2) at the zoom, scrolled by the slider's offsets (the slider
  // gets the content's size back). 1 always; the flag is not read.
  bool Draw_GL(float x1, float y1, float x2, float y2, bool bFlag, float fZoom, QvSliderData* pSlider) override;
  // True when that drawing starts with an opaque ramp over the whole panel (the Timeline and the
  // node view, outside a pick pass).
  bool Get_bFillsArea_GL() const override;
  int Draw_GL_SLIDE_TIMELINE(float x1, float y1, float x2, float y2, bool bFlag, float fZoom, QvSliderData* pSlider);
  // The node view of the slide's lists (geometry draw mode 3), in columns of 250 x zoom.
  int DrawNodes_GL(float x1, float y1, float x2, float y2, bool bFlag, float fZoom, QvSliderData* pSlider);
  // Its columns from x, fTop down: the nodes' boxes laid out, then the nodes drawn (x, fMaxX and
  // fMinY come back past the columns, at the nodes' right and bottom).
  void LayOut_NodeColumns(const boost::shared_ptr<QvNotation>& spNotation, float fTop, float fZoom, float x);
  void Draw_NodeColumns(const boost::shared_ptr<QvNotation>& spNotation, float fTop, float fZoom, float& x,
                        float& fMaxX, float& fMinY) const;
  void Draw_GL_TRACK_REGION(const boost::shared_ptr<QvRegion>& spRegion, unsigned ziRegion,
                            const boost::shared_ptr<QvItem>& spTrackable, const boost::shared_ptr<QvMediaEntry>& spEntry,
                            const boost::shared_ptr<QvTrack>& spTrack, float f0, float f1, float x0, float y0, float x1,
                            float y1, float fZoom, bool, bool bThemeVariant, bool) const;
  // The movie strip's picture: the page's preview (kind 1, of the page given), the movie frame
  // (kind 0), or a grey placeholder.
  static void Draw_MOVIEPREVIEW(int eKind, const boost::shared_ptr<QvSlideCanvas>& spPage, float x0, float y0, float x1,
                                float y1);
  // The skin element of the status icon by a track's first region when its media plays through a
  // temporary movie: 7 while that movie is missing or its regions moved, 9 when something else
  // changed, 8 when it is up to date.
  static int Get_eRegionStatusIcon(const boost::shared_ptr<QvTrack>& spTrack);
  // A section block (GGENERIC_SLIDE_DRAW_TIMELINE_SECTION.cpp): its box, title, change boxes and
  // corner mark; a preview records no boxes and draws the box alone.
  void Draw_GL_SECTION(const boost::shared_ptr<QvSection>& spSection, float x1, float y1, float x2, float y2,
                       float fZoom, bool bPreview, bool bPlaying, bool bFlat);
  // A change box as its section block laid it out, drawn in the theme given: the section block's,
  // dark on light or (selected, or with the tabs flipped) light on dark.
  void Draw_GL_CHANGE_BOX(const qvChangeLayout& c, const boost::shared_ptr<QvSection>& spSection, float fZoom,
                          bool bFlipped, qvTheme eTheme) const;
  // A chord's, drum pattern's or melody's lyric-row cell: its picture, and a chord's marks.
  void Draw_GL_VOXLINE_CELL_PICTURE(const boost::shared_ptr<QvItem>& spItem, float x1, float y1, float x2, float y2,
                                    float mx, float my, float fZoom, const double* pColor, qvTheme eTheme) const;
  // One item as a timeline cell: selection bar, picture or text, connector icon. The boxes a click
  // and a cable find it by (the inner rectangle, the plug) are its layout's, written before: a
  // change box's in its section block's record, a lyric row's in the row's (Lay_OutLyricRow).
  void Draw_GL_EDIT_VOXLINE_CELL(const boost::shared_ptr<QvItem>& spItem, const wchar_t* wszText, float x1, float y1,
                                 float x2, float y2, float mx, float my, int iSkinFrame, bool bOutline, bool,
                                 float fZoom, bool bPreview, bool bFlipped, bool, qvTheme eTheme) const;
  // A lyric row's column headers over a band, and one lyric row (select cell, lyrics, syllables,
  // rhymes, three melody strips), the columns 18, 200, 24, 24 and 3 x 256 wide at zoom 1, a hidden
  // row taking no room; while the song plays the row's needle runs along its bottom. The row is
  // laid out first (Lay_OutLyricRow), its cells' boxes written from that record unless previewed,
  // then drawn from it.
  void Draw_GL_VOXLINE_HEADERS(const boost::shared_ptr<QvSection>& spSection, float x1, float y1, float x2, float y2,
                               float fZoom, bool bPreview, bool bFlipped, bool bPlaying, qvTheme eTheme) const;
  void Draw_GL_VOXLINE_ENTRIES(const boost::shared_ptr<QvVoxLine>& spVoxLine, float x1, float y1, float x2, float y2,
                               float fZoom, bool bPreview, bool bFlipped, bool bPlaying, qvTheme eTheme);
  // The grip of a lyric row; nothing when flipped.
  void Draw_GL_CELL_SELECT(const boost::shared_ptr<QvItem>& spItem, float x1, float y1, float x2, float y2, float mx,
                           float my, bool bBackground, float fZoom, bool bPreview, bool bFlipped, bool,
                           qvTheme eTheme) const;
  // The text a cell shows: a text wider at size 11 than the width is cut and ends in "..", an
  // empty one reads "...".
  static std::wstring Get_wszCellText(const std::wstring& wszText, float fWidth);
  // The connector plug of an item that may be dragged (where Lay_OutPlug puts it: the box a cable
  // finds it by is its layout's), over a cell of drums, a change or a melody shaded first.
  void Draw_GL_CONNECTOR(const boost::shared_ptr<QvItem>& spItem, float x1, float y1, float x2, float y2, float fZoom,
                         bool bPreview) const;
  // The plug's square over a cell (x1, y1, x2, y2) of an item the interface lets be dragged:
  // 32 on a side at zoom 1 (a note's 20), no larger than the cell, centred in it (a change's half
  // its side lower). False for an item that may not be dragged or a cell of no size.
  static bool Lay_OutPlug(const QvItem& item, float x1, float y1, float x2, float y2, float fZoom,
                          std::array<float, 4>* pPlug);
  // A chord cell's status icons right of its picture: the skin frames (element 118) of its two
  // markers, 0 where a marker is off. The first marker is the chord's automatic voicing, the
  // second its constraint (1 off key, 2 custom); bDark picks the frames for a light background.
  static void Get_iChordStatusFrames(const boost::shared_ptr<QvItem>& spChord, bool bDark, int* piFrames);
  // The played position inside a lyric line, clip or change while a slide plays.
  void Draw_GL_PROGRESS_NEEDLE(const boost::shared_ptr<QvItem>& spItem, float x1, float y1, float x2, float y2,
                               const boost::shared_ptr<QvChange>& spFirst, const boost::shared_ptr<QvChange>& spLast,
                               qvTheme eTheme) const;
  // The sub-changes the last playing frame drew, by change index x 2 + column; null past the table.
  static const QvChangeData* Get_pChangeData(unsigned zi);
  static constexpr unsigned m_nChangeDataRows = 256;
  // The lane of a melody among the melody rows shown; the span unchanged when none shows.
  static void Get_fMelodyRect(qvMelody eMelody, float& x0, float& x1);
  // Mirrors [x0, x1] within [a, b] while tab-flipped sections are laid out mirrored.
  static void ApplyFlip(float a, float b, float& x0, float& x1);
  // A thumbnail of the song's sections as round rectangles in their colours, in a grid of 1, 2 or
  // 3 columns filled row by row from the top; false for an empty drawing.
  bool GenPreviewDrawing(float x0, float y0, float x1, float y1, const boost::shared_ptr<QvDrawing>& spDrawing);
  // The target section track, moved to the first row shown when it is Lyrics or hidden.
  qvSectionTrack AssertTargetSectionTrackVisible();
  // More than one selected clip.
  static bool Get_bCreateTrackAllowed();
  // A mouse event over the timeline (GGENERIC_SLIDE_TIMELINE_HITS.cpp), tested against the frame
  // laid out where the view shows it (and, inside a section, its cells' boxes): true when something
  // took it.
  bool OnHitBBox_SLIDE(float x, float y, qvMouseAction eAction, QvUIObject* pWidget);
  // The pointer resting at (x, y) over the timeline: the region under it hides its title for a
  // while (GGENERIC_SLIDE_TIMELINE_HOVER.cpp). True when a region is under it.
  bool OnHover_TIMELINE(float x, float y);
  // The needle's handle, the selected sections' and regions' (phase 0) or the range's (phase 1),
  // where the frame puts them.
  bool OnHitBBox_DRAGHANDLES(const qvTimelineFrame& t, float x, float y, qvMouseAction eAction, int ePhase);
  bool OnHitBBox_VOXLINES_CELL(const boost::shared_ptr<QvItem>& spItem, float x, float y, qvMouseAction eAction);
  // The same for a cell of a section block's record: a press or a drag over its box.
  bool OnHit_TimelineCell(const QvTimelineCell& cell, float x, float y, qvMouseAction eAction);
  // The arrow keys move the selection through the timeline; a note's keys go to its notation.
  bool OnKey(unsigned nKey, unsigned nModifiers) override;

private:
  // Reset in its steps, in this order: the song's values and rows, the item roots with their first
  // exercise step and transition, the instrument, the needle, range, programs and playback, then
  // the clips, the text script and the song sheet's rows.
  void Reset_Song();
  void Reset_Roots();
  void Reset_Instrument();
  void Reset_Playback();
  void Reset_ClipsAndSheet();
  // The steps of OnHitBBox_SLIDE that take an event, or say they did not (the menu and the ruler
  // always take theirs).
  bool OnHit_NodeView(float x, float y, qvMouseAction eAction, bool bPressOrDrag);
  void Pop_TimelineMenu(float x, float y, QvUIObject* pWidget);
  bool OnHit_SlidePlay(const qvTimelineFrame& t, float x, float y);
  void Move_NeedleToRuler(const qvTimelineFrame& t, float x);
  bool OnHit_Tracks(const qvTimelineFrame& t, float x, float y, qvMouseAction eAction, bool bTake, bool bPressOrDrag);
  bool OnHit_Sections(const qvTimelineFrame& t, float x, float y, qvMouseAction eAction, bool bDrag, bool bPress);
  // The steps of Draw_GL_SLIDE_TIMELINE, in its order, over what they share: the layout of the whole
  // frame (blocks, ruler, lanes and their region bars, the holes the opaque fills leave), then the
  // drawing, which reads it.
  struct qvTimelineView {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f, fZoom = 1.0f, ox = 0.0f, oy = 0.0f;
  };
  qvTimelineSongSpan Lay_OutTimelineSongSpan(const qvTimelineView& v) const;
  qvTimelineFrame Lay_OutTimelineArea(const qvTimelineView& v);
  void Lay_OutTimelineText(qvTimelineFrame& t);
  qvTimelineFrame Lay_OutTimeline(const qvTimelineView& v);
  void Lay_OutTimelineBlocks(qvTimelineFrame& t);
  void Lay_OutTimelineShown(qvTimelineFrame& t);
  void Lay_OutTimelineLanes(qvTimelineFrame& t);
  void Lay_OutTimelineHandles(qvTimelineFrame& t);
  void Lay_OutTimelineHoles(qvTimelineFrame& t);
  // The boxes the frame's items hold for the readers outside the Timeline (drag and drop, the
  // popup menus, the cables, a press on a lane or a bar), written from the record before anything
  // is drawn: every block's, a shown block's cells', every lane's header and its bars', and the
  // panel's own above the ruler's foot (x1, y1 to x2, the frame's M).
  void Record_TimelineBoxes(const qvTimelineFrame& t, float x1, float y1, float x2);
  // The table of the sub-changes shown while the song plays (Get_pChangeData), written from the
  // record before anything is drawn: the frame's shown blocks', or one block's drawn alone.
  static void Record_PlayingChanges(const qvTimelineFrame& t);
  static void Record_PlayingChanges(const qvSectionBlock& b);
  void Lay_OutTimelineDrawing(qvTimelineFrame& t);
  // The steps that draw the frame, reading its record alone.
  void Draw_TimelineFrame(const qvTimelineFrame& t) const;
  void Draw_TimelineBackground(const qvTimelineFrame& t) const;
  void DrawTimelineBackdrop(const qvTimelineFrame& t, float a, float b) const;
  void Draw_TimelineGrid(const qvTimelineFrame& t) const;
  void Draw_TimelineMovieStrip(const qvTimelineFrame& t) const;
  void Draw_TimelineSections(const qvTimelineFrame& t) const;
  void Draw_TimelineRuler(const qvTimelineFrame& t) const;
  void Draw_TimelineLanes(const qvTimelineFrame& t) const;
  void Draw_TimelineTrack(const qvTimelineFrame& t, const qvTimelineLane& lane) const;
  void Draw_TimelineNewTrackCue(const qvTimelineFrame& t) const;
  void Draw_TimelineNeedle(const qvTimelineFrame& t) const;
  void Draw_TimelineStripTexts(const qvTimelineFrame& t) const;
  // The steps of Draw_GL_CHANGE_BOX: the face and head, each sub-change's band, the item rows.
  struct qvChangeBoxDraw;
  // A section block laid out (its bands, progression tab and change boxes, at the zoom), then drawn
  // from that record: its lyric rows between its title band and its change row (none in the flat
  // layout), its change boxes, the progression of flipped tabs.
  qvSectionBlock Lay_OutSectionBlock(const boost::shared_ptr<QvSection>& spSection, float x1, float y1, float x2,
                                     float y2, float fZoom, bool bFlat);
  // A change box's cells (GGENERIC_SLIDE_TIMELINE_LAYOUT.cpp): its head's bands, its sub-changes'
  // columns and bands, its item rows' cells and, with flipped tabs, their plugs; the progression's
  // square of a block with flipped tabs.
  qvChangeLayout Lay_OutChangeBox(const boost::shared_ptr<QvChange>& spChange, const boost::shared_ptr<QvSection>& spSection,
                                  const std::array<float, 4>& r, float fZoom);
  void Lay_OutBlockProgression(qvSectionBlock& b, float fZoom, bool bFlat);
  // The boxes a drawn block's cells hold for the readers outside the Timeline (drag and drop, the
  // popup menus, the cables): the record's, written before the block is drawn; its lyric rows' last,
  // their lines' syllables counted first where a count waits. Record_SectionBoxes writes the
  // block's own box before them.
  static void Record_SectionBlockBoxes(const qvSectionBlock& b);
  static void Record_SectionBoxes(const qvSectionBlock& b);
  // A lyric row laid out over (x1, y1, x2, y2) at the zoom (GGENERIC_SLIDE_TIMELINE_LAYOUT.cpp): its
  // columns shown and its cells, each cell's box and, with flipped tabs, its plug; then the boxes
  // written from it for the readers outside the Timeline, and the syllables its lines wait to have
  // counted counted, before it is drawn from the record.
  qvLyricRow Lay_OutLyricRow(const boost::shared_ptr<QvVoxLine>& spVoxLine, float x1, float y1, float x2, float y2,
                             float fZoom, bool bFlipped) const;
  static void Record_LyricRowBoxes(const qvLyricRow& row);
  static void Count_LyricRowSyllables(const qvLyricRow& row);
  void Draw_LyricRow(const qvLyricRow& row, bool bPreview, bool bPlaying, qvTheme eTheme) const;
  // One section track's column of a lyric row (its index in the row's columns) as a strip of item
  // cells, clipped to the strip.
  void Draw_LyricRowStrip(const qvLyricRow& row, unsigned ziColumn, bool bPreview, qvTheme eTheme) const;
  void Draw_SectionBlock(const qvSectionBlock& b, float fZoom, bool bPreview, bool bPlaying, bool bFlat) const;
  void Draw_GL_SECTION_ROWS(const qvSectionBlock& b, float fZoom, bool bFlat, bool bFlipped,
                            bool bPlaying) const;
  void Draw_GL_SECTION_CHANGES(const qvSectionBlock& b, float fZoom, bool bFlipped) const;
  // A flipped section's progression square with its plug, and the section's connector cables.
  void Draw_GL_SECTION_PROGRESSION(const qvSectionBlock& b, float fZoom, bool bFlat, const double* pText) const;
  // The canvas and cell level, and the target notation's level, of Get_spIdOwner.
  boost::shared_ptr<QvItem> Get_spIdOwner_MOVIE(const QvId& id, std::wstring* pwszPath);
  boost::shared_ptr<QvItem> Get_spIdOwner_NOTATION(const QvId& id, std::wstring* pwszPath);
  // The notes a chord plays: its pattern, else its arpeggio, else its voicing as a block.
  unsigned GenChordNotes(const boost::shared_ptr<QvItem>& spItem, qvNote* peNotes, float* pfStarts, float* pfEnds,
                         float* pfVelocities);
  void GenMidiSections(qvMidiUsage eUsage, bool bOnlyGeneratorTracks, ZUZA::PhraseEdit* const* apEdits,
                       unsigned* anCounters);
  void GenMidiNotation(qvMidiUsage eUsage, bool bOnlyGeneratorTracks, ZUZA::PhraseEdit* const* apEdits,
                       unsigned* anCounters);
  // With bKeepSameFile, a file that already holds the song's bytes is left as it is.
  bool Write_MidiFile(const wchar_t* wszPath, bool bKeepSameFile);
  void Update_fBeatBox_Library();
  unsigned Get_nBarsOf(double fBeats) const;
  static void Reset_ChangeData();
  boost::shared_ptr<ZUZA::Song> m_spMidiSong;
  boost::shared_ptr<QvMovie> m_spMidiMovie;
  // The MIDI preview file the MIDI movie was opened from, as it stood: its write time to the file
  // system's precision, and its size.
  std::filesystem::file_time_type m_ftMidiPreviewWriteTime{};
  std::uintmax_t m_nMidiPreviewBytes = 0;
  // Where the slide was left, in beats of its count-off and song (Resume_PlayedPosition).
  double m_fLeftAtBeats = 0.0;

  // Stores a setting and marks the slide when it changes.
  template <class T>
  void Store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Set_bModified(true);
  }
  // The parts that copying and assignment share.
  void CopySettings(const QvSlide& source);
  void CopyAuxiliaries(const QvSlide& source);
  void CopyTail(const QvSlide& source);

  qvMusicPreset m_eMusicPreset = QV_MUSICPRESET_UNASSIGNED;
  static constexpr int kSectionTracks = 8;
  static constexpr int kSlideMediaFirstImage = 4;
  std::array<bool, kSectionTracks> m_abRowOn;
  qvTonic m_eKey = QV_TONIC_C;
  qvSlide m_eSlide;
  boost::shared_ptr<QvMovie> m_spTempMovie;
  unsigned m_nBpm;
  int m_nSlideNumber;
  int m_ziTempReferenceTrack;
  std::array<bool, QV_ITEMCHANGE_COUNT> m_abChanged;
  std::array<boost::weak_ptr<QvMediaEntry>, QV_SLIDEMEDIA_COUNT> m_awpSlideMedia;
  boost::weak_ptr<QvTrack> m_wpReferenceTrack;
  int m_eMoviePreview;
  boost::filesystem::path m_wfsPath;
  boost::weak_ptr<QvMediaEntry> m_wpMediaEntry;
  boost::weak_ptr<QvItem> m_wpParentItem;

  int m_iTransition;
  int m_nGeoTrackSize;
  bool m_bGrid;
  bool m_bSnap;
  qvTimelineGrid m_eSnapResolution;
  bool m_bPlaySections;
  bool m_bPlayNotation;
  int m_iSnapshotPage;
  int m_iExStepTextAlign;
  int m_iChangeName;
  bool m_bMetronome;
  int m_nMetroPercussion;
  int m_nMetroAccent;
  std::array<float, kSectionTracks> m_afTrackOffsets;
  std::vector<QvUITrackHeader> m_vTrackHeaders;
  // Indexed by qvTextFilter: addressed by its names, never by number.
  std::array<std::array<bool, m_nTextElementFlags>, 2> m_aabTextElements;
  qvDexterity m_eDexterity;
  qvStringedScheme m_eStringedScheme;
  qvStringedFinish m_eStringedFinish;
  qvStringedHardware m_eStringedHardware;
  QvColorRgba m_kInstrColor;
  bool m_bMatchHeadstock;
  bool m_bMatchNeck;
  bool m_bPickguard;
  qvSlideUserTex m_eSlideUserTex;
  qvErgoGender m_eErgoGender;
  std::array<float, 3> m_afHandSize;
  boost::shared_ptr<QvDragNeedle> m_spDragNeedle;
  boost::shared_ptr<QvDragRange> m_spDragRange;
  boost::shared_ptr<QvExStep> m_spActiveExStep;
  boost::shared_ptr<QvTemp> m_spTemp;
  boost::shared_ptr<QvDrawing> m_spDrawing;
  boost::shared_ptr<QvMidi> m_spMidi;
  boost::shared_ptr<QvTextScript> m_spTextScript;
  boost::shared_ptr<QvGLUnit> m_spGLUnit;
  std::array<boost::weak_ptr<QvTextCell>, 14> m_awpTextCells;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
  qvTimelineView m_timelineView;
  // The projection of this slide's last plain node view, which its colour-pick redraw draws in again.
  std::array<float, 16> m_afNodeProjection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// QvScopeModified: remembers an item's modified flag and gives it back when the scope ends, so that
// work that is no edit leaves the flag as it found it.
class QvScopeModified {
public:
  // An empty item is a programming error.
  explicit QvScopeModified(const boost::shared_ptr<QvItem>& spItem);
  ~QvScopeModified();
  QvScopeModified(const QvScopeModified&) = delete;
  QvScopeModified& operator=(const QvScopeModified&) = delete;

private:
  boost::shared_ptr<QvItem> m_spItem;
  bool m_bModified;
};

// QvScopeSongAsItIs: for a scope, a slide the edit view opens on keeps its song as it stands: no
// connectors' or chords' pass brings it up to date. An undo or redo shows the slide of its step
// first and then gives back what the step changed, exactly as on that slide; the pass of the
// showing changed the song under the step (a melody's pattern made with the drums the undo then
// took out, a new chord's notes the redo then gave back). Main thread only, as the edit view.
class QvScopeSongAsItIs {
public:
  QvScopeSongAsItIs() { ++s_nHeld; }
  ~QvScopeSongAsItIs() { --s_nHeld; }
  QvScopeSongAsItIs(const QvScopeSongAsItIs&) = delete;
  QvScopeSongAsItIs& operator=(const QvScopeSongAsItIs&) = delete;
  static bool Get_bHeld() { return s_nHeld > 0; }

private:
  static inline int s_nHeld = 0;
};

// QvScopeSongMeter: for a scope, the slide's bars are those of a notation that is not yet the
// target (a score read into the notation the slide will play lengthens the song in its own meter,
// before the slide targets it); the meter before it comes back on every way out.
class QvScopeSongMeter {
public:
  explicit QvScopeSongMeter(const boost::shared_ptr<QvNotation>& spNotation);
  ~QvScopeSongMeter();
  QvScopeSongMeter(const QvScopeSongMeter&) = delete;
  QvScopeSongMeter& operator=(const QvScopeSongMeter&) = delete;

private:
  boost::shared_ptr<QvNotation> m_spOuter;
};

// QvScopePreventOverwriteStyle: raises QvSlide::m_bPreventOverwriteStyle for a scope (a project
// opening keeps its slides' stored styles) and gives it back its value on every way out, so an
// opening nested in another never lowers the outer one's guard.
class QvScopePreventOverwriteStyle {
public:
  QvScopePreventOverwriteStyle() : m_bWas(QvSlide::m_bPreventOverwriteStyle) {
    QvSlide::m_bPreventOverwriteStyle = true;
  }
  ~QvScopePreventOverwriteStyle() { QvSlide::m_bPreventOverwriteStyle = m_bWas; }
  QvScopePreventOverwriteStyle(const QvScopePreventOverwriteStyle&) = delete;
  QvScopePreventOverwriteStyle& operator=(const QvScopePreventOverwriteStyle&) = delete;

private:
  bool m_bWas;
};

// QvScopeNextRelatives: around an edit of a section or region, puts the sections (regions) that
// the edit moved back at their start beats, as far as the gap before each allows.
class QvScopeNextRelatives {
public:
  QvScopeNextRelatives(const boost::shared_ptr<QvItem>& spItem, bool bActive);
  ~QvScopeNextRelatives();
  QvScopeNextRelatives(const QvScopeNextRelatives&) = delete;
  QvScopeNextRelatives& operator=(const QvScopeNextRelatives&) = delete;

private:
  boost::shared_ptr<QvItem> m_spItem;
  std::map<double, boost::shared_ptr<QvItem>> m_mapRelatives;
  bool m_bActive;
};

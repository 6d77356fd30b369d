// QvControllerInstrument: the on-screen 2D instrument that mirrors the selected or playing chord,
// note, note group, drum item or melody on the 96 keys, the guitar and bass necks, the drum grid
// and the step row, and turns typed keys, clicks and MIDI input into notes that sound at once and
// into edit commands. QvInstrCell is one litable position of it; QvInstrEntry one highlighted note.
//
// The model (cells, singleton, copying) lives in GMUSIC_CONTROLLER_INSTRUMENT.cpp, note entry in
// GMUSIC_CONTROLLER_INSTRUMENT_ENTRY.cpp, the highlighting of items in
// GMUSIC_CONTROLLER_INSTRUMENT_HIGHLIGHT.cpp, the layout of the keyboard, the necks and the drum
// grid with the boxes their clicks test in GMUSIC_CONTROLLER_INSTRUMENT_LAYOUT.cpp, their drawing
// from it and the hit handling of their cells in GMUSIC_CONTROLLER_INSTRUMENT_DRAW.cpp, the vector
// drawing and the instrument's textures in GMUSIC_CONTROLLER_INSTRUMENT_AGG.cpp, and the lit notes
// on the slide's 3D instrument in GMUSIC_CONTROLLER_INSTRUMENT_GEO.cpp.
//
// Threads: the main thread (events, commands, highlighting), the display-link thread (bar entries
// lighting the playing notes) and MIDI input (handed over by the sound I/O) all enter the
// controller. Every public operation that reads or changes cells, the caption item or the shared
// entries holds m_mutex, one recursive lock for every controller: copies share their cells and all
// controllers share the entries, so one lock is what keeps them consistent.
//
// Sections:
// ---- Singleton ----
// ---- Item ----
// ---- Instrument shown ----
// ---- Cells (empty outside the grids, negative indices included) ----
// ---- Switching and reading one cell ----
// ---- Note entry (GMUSIC_CONTROLLER_INSTRUMENT_ENTRY.cpp) ----
// ---- Highlighting (GMUSIC_CONTROLLER_INSTRUMENT_HIGHLIGHT.cpp) ----
// ---- Layout (GMUSIC_CONTROLLER_INSTRUMENT_LAYOUT.cpp) ----
// ---- Drawing and hits (GMUSIC_CONTROLLER_INSTRUMENT_DRAW.cpp) ----
// ---- Vector drawing and textures (GMUSIC_CONTROLLER_INSTRUMENT_AGG.cpp) ----
// ---- The 3D instrument (GMUSIC_CONTROLLER_INSTRUMENT_GEO.cpp) ----
// ---- Fields ----
#pragma once

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "music/GMUSIC_UTILS_SONG.h"

class QvDrums;
class QvImageStl;
class QvMelody;
class QvProgram;

// The controller keeps a 3D model for every instrument kind.
constexpr int QV_CONTROLLER_INSTRUMENTS = QV_INSTRUMENT_COUNT;

// Where the notes played on the instrument sound: the live MIDI output of the sound layer, which
// installs itself when it is made. The default drops them, as a program without sound I/O must.
class QvInstrumentSound {
public:
  virtual ~QvInstrumentSound() = default;
  virtual void Set_ziActiveChannel(int /*nChannel*/) {}
  virtual void Midi_ProgramChange(int /*nProgram*/, bool /*bLock*/) {}
  virtual void Midi_BankChange(int /*nBank*/, bool /*bLock*/) {}
  virtual void Midi_PlayEvent(qvMidiCommand /*eCommand*/, int /*nValue*/, bool /*bLock*/) {}
  // Whether the sound I/O plays a slide now (typed notes are then recorded as degrees).
  virtual bool Get_bSlidePlaying() { return false; }
  // The sound I/O's played fraction, which the bar entries look the playing bar up by.
  virtual double Get_fPlayed() { return 0.0; }

  // Never null; an empty pointer restores the default.
  static boost::shared_ptr<QvInstrumentSound> Get_spInstrumentSound();
  static void Set_spInstrumentSound(const boost::shared_ptr<QvInstrumentSound>& spSound);
};

// One position of the instrument that can be lit: a key, a string at a fret, a drum step or a
// sequence step. It remembers which item lit it, weakly, so a deleted chord leaves no owner behind.
class QvInstrCell : public QvItem {
public:
  QvInstrCell();
  QvInstrCell(qvInstrument eInstrument, qvNote eNote, float fSize, bool bOn, bool bRootNote);
  // Copies the instrument, note, size, flags, boxes and step value; not the clock readings nor
  // the note source.
  QvInstrCell(const QvInstrCell& source);
  QvInstrCell& operator=(const QvInstrCell& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  qvNote Get_eNote() override { return m_eNote; }
  void Set_eNote(qvNote eNote) override { m_eNote = eNote; }
  // Note 0, size 0, both flags off, step value 0, both boxes empty; the instrument stays.
  void Reset();

  virtual boost::shared_ptr<QvItem> Get_spItem_NOTE_SOURCE() { return m_wpItem_NOTE_SOURCE.lock(); }
  virtual void Set_spItem_NOTE_SOURCE(const boost::shared_ptr<QvItem>& spItem) { m_wpItem_NOTE_SOURCE = spItem; }

  qvInstrument m_eInstrument;
  qvNote m_eNote;
  float m_fSize;
  bool m_bOn;
  bool m_bRootNote;
  std::uint8_t m_nStepValue;
  QvBBox m_bboxCell;
  QvBBox m_bboxKeyLower;
  long m_nTicksOn;
  long m_nTicksOff;

private:
  boost::weak_ptr<QvItem> m_wpItem_NOTE_SOURCE;
};

// One note lit from the caption item, kept apart from the instrument shown so that switching the
// instrument lights it again: the keyboard reads the note, the necks string and fret, the drums
// track and step.
struct QvInstrEntry {
  QvInstrEntry(const boost::shared_ptr<QvItem>& spItem, qvNote eNote, int ziString, int ziFret, bool bRootNote)
      : m_spItem(spItem), m_eNote(eNote), m_ziString(ziString), m_ziFret(ziFret), m_bRootNote(bRootNote) {}
  boost::shared_ptr<QvItem> m_spItem;
  qvNote m_eNote;
  int m_ziString;
  int m_ziFret;
  bool m_bRootNote;
};

// Each string's marker at the nut (0 muted, 1 open and played, 2 neither), room for any neck.
using qvStringStates = std::array<int, QV_MAX_STRINGS>;
inline qvStringStates Get_aeUnmarkedStrings() {
  qvStringStates ae;
  ae.fill(2);
  return ae;
}

// What an item lights, worked out apart from every controller's cells: a 2D instrument cell of a
// page shows its own slide's chord or notes, not what the on-screen instrument shows.
struct QvInstrLit {
  std::vector<QvInstrEntry> vEntries;
  // The marker at the nut of each string, as Get_eStringState gives it.
  qvStringStates aeStringState = Get_aeUnmarkedStrings();
  // Whether the key (keyboard) or the string at the fret (necks) is lit, and whether as a root.
  bool Get_bKey(int nNote, bool* pbRoot = nullptr) const;
  bool Get_bFret(int ziString, int ziFret, bool* pbRoot = nullptr) const;
  // The lowest and highest key lit; false when none is.
  bool Get_bKeyRange(int& nLow, int& nHigh) const;
};

class QvControllerInstrument : public QvItem {
public:
  static constexpr int kSequenceCells = 17;
  // The keys the on-screen keyboard draws (notes 0 to 95); the controller keeps a cell for every
  // MIDI note, so that notes above them still light the 3D keyboard's top keys (96 to 103).
  static constexpr int kKeyCells = 96;
  static constexpr int kMidiNotes = 128;
  // Room for any neck's cells: the frets and strings a kind's row has (its cell grid) lie inside.
  static constexpr int kFrets = static_cast<int>(QV_NECK_FRETS);
  static constexpr int kStrings = static_cast<int>(QV_MAX_STRINGS);
  static constexpr int kDrumTracks = 12;
  static constexpr int kDrumSteps = 17;

  // Item type 128, no cells (Init makes them), six string markers of 0.
  QvControllerInstrument();
  // Shares the source's cell objects: the two controllers light the same cells.
  QvControllerInstrument(const QvControllerInstrument& source);
  QvControllerInstrument& operator=(const QvControllerInstrument& source);

  // ---- Singleton ----
  // The temporary controller while one is set, else the main one (made and initialised on the
  // first call, also while a temporary one is set).
  static boost::shared_ptr<QvControllerInstrument> Get_spControllerInstrument();
  // Sets (or, with an empty pointer, clears) the temporary controller.
  static void Set_spTempControllerInstrument(boost::shared_ptr<QvControllerInstrument> spController);

  // ---- Item ----
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override { return L"Item"; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  bool Get_bTabFlipped() override { return m_bTabFlipped; }
  void Set_bTabFlipped(bool bFlipped) override { m_bTabFlipped = bFlipped; }
  bool* Get_pbTabFlipped() override { return &m_bTabFlipped; }
  float Get_fAnimatedFlip() override { return m_fAnimatedFlip; }
  void Set_fAnimatedFlip(float fFlip) override { m_fAnimatedFlip = fFlip; }
  float* Get_pfAnimatedFlip() override { return &m_fAnimatedFlip; }
  boost::shared_ptr<QvDrawing> Get_spDrawing() override { return m_spDrawing; }
  void Set_spDrawing(boost::shared_ptr<QvDrawing> spDrawing) override { m_spDrawing = spDrawing; }

  // Makes and numbers every cell; markers to 2.
  void Init();
  // Keyboard shown, the default 3D models, velocity 0.5; cells, caption and entries stay.
  void Reset();

  // ---- Instrument shown ----
  qvInstrument Get_eInstrument() const { return m_eInstrument; }
  // The flag has no effect: callers refresh what they show.
  void Set_eInstrument(qvInstrument eInstrument, bool bRefresh = false);
  // The strings of the neck cells an instrument lights, its row's: none for a kind not played on a
  // neck, which has no neck cells (Get_spInstrCell_stringed).
  static const QvStrings& Get_NeckStrings(qvInstrument eInstrument) { return QvInstrumentKind::Of(eInstrument).strings; }
  static int Get_nStrings_stringed(qvInstrument eInstrument) {
    return static_cast<int>(Get_NeckStrings(eInstrument).nStrings);
  }
  static int Get_nFrets_stringed(qvInstrument eInstrument) { return static_cast<int>(Get_NeckStrings(eInstrument).nFrets); }
  // The 3D model kept for each instrument (the preferences save and restore the table); an
  // instrument outside the table has none and keeps nothing.
  qvGeoInstrument Get_eGeoInstrument(qvInstrument eInstrument) const;
  void Set_eGeoInstrument(qvInstrument eInstrument, qvGeoInstrument eModel);
  const std::array<qvGeoInstrument, QV_CONTROLLER_INSTRUMENTS>& Get_aeGeoInstruments() const {
    return m_eGeoInstrument;
  }
  void Set_wszMidiCommand_Key(const wchar_t* /*wszKey*/) {}
  // The name of the key tonic of the item open for editing (GMUSIC_CONTROLLER_INSTRUMENT_ENTRY.cpp).
  static std::wstring Get_wszMidiCommand_Key();

  // ---- Cells (empty outside the grids, negative indices included) ----
  boost::shared_ptr<QvInstrCell> Get_spInstrCell_kb(int ziNote);
  boost::shared_ptr<QvInstrCell> Get_spInstrCell_gtr(int ziFret, int ziString);
  boost::shared_ptr<QvInstrCell> Get_spInstrCell_bass(int ziFret, int ziString);
  boost::shared_ptr<QvInstrCell> Get_spInstrCell_stringed(qvInstrument eInstrument, int ziFret, int ziString);
  void Set_spInstrCell_stringed(qvInstrument eInstrument, int ziFret, int ziString,
                                const boost::shared_ptr<QvInstrCell>& spCell);
  boost::shared_ptr<QvInstrCell> Get_spInstrCell_drums(int ziTrack, int ziStep);
  boost::shared_ptr<QvInstrCell> Get_spInstrCell_melody(int ziStep);

  // ---- Switching and reading one cell ----
  void Set_bOn_kb(const boost::shared_ptr<QvItem>& spItem, int ziNote, bool bOn, bool bRootNote);
  void Set_bOn_gtr(const boost::shared_ptr<QvItem>& spItem, int ziFret, int ziString, bool bOn, bool bRootNote);
  void Set_bOn_bass(const boost::shared_ptr<QvItem>& spItem, int ziFret, int ziString, bool bOn, bool bRootNote);
  void Set_bOn_stringed(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem, int ziFret, int ziString,
                        bool bOn, bool bRootNote);
  void Set_bOn_drums(const boost::shared_ptr<QvItem>& spItem, int ziTrack, int ziStep, bool bOn, bool bRootNote);
  void Set_bOn_melody(int ziStep, bool bOn, bool bRootNote, std::uint8_t nValue);
  bool Get_bOn_kb(int ziNote, bool* pbRootNote = nullptr);
  bool Get_bOn_gtr(int ziFret, int ziString, bool* pbRootNote = nullptr);
  bool Get_bOn_bass(int ziFret, int ziString, bool* pbRootNote = nullptr);
  bool Get_bOn_stringed(qvInstrument eInstrument, int ziFret, int ziString, bool* pbRootNote = nullptr);
  bool Get_bOn_drums(int ziTrack, int ziStep, bool* pbRootNote = nullptr);
  bool Get_bOn_melody(int ziStep, bool* pbRootNote = nullptr);
  // The marker at the nut of a string: 0 muted, 1 open string played, 2 nothing; 2 past string 5.
  int Get_eStringState(int ziString);

  // Switches the one cell a note addresses (the keyboard reads the note, the necks a = string and
  // b = fret, the drums a = track and b = step). False only when a Note On finds its cell lit.
  bool Set_eNotes(const boost::shared_ptr<QvItem>& spItem, qvNote eNote, qvInstrument eInstrument,
                  qvMidiCommand eCommand, int a, int b, bool bRootNote);
  // Lit cells of the instrument shown.
  unsigned Get_nNoteDown();

  // ---- Note entry (GMUSIC_CONTROLLER_INSTRUMENT_ENTRY.cpp) ----
  // Lights or releases a cell of the instrument shown and, when it changed and bSound is set,
  // plays it: a new section track first selects its channel (9 for drums, else 0 with the target
  // slide's bank and program). bRefresh redraws the instrument. Other commands only refresh.
  // Answers whether the cell changed.
  bool Set_nMidiCommand(qvMidiCommand eCommand, const boost::shared_ptr<QvItem>& spItem, int nNote, int a, int b,
                        bool bRootNote, bool bSound, bool bRefresh);
  // A typed character plays (Note On) or releases (Note Off) its note on the instrument shown;
  // false when typed input is off or the character has no note there.
  bool Set_nAlphanumericNote(unsigned nChar, qvMidiCommand eCommand);
  // Releases every lit cell of the instrument shown.
  void Set_NoteDownBackUp();
  // "drums" "toggle,<track>+<step>"; the state is not read.
  int Apply_DrumsNote(int ziTrack, int ziStep, int iState);
  // "melody" "note,<instrument>+<degree>+<note>[+<fret>+<string>]", lower case.
  int Apply_MelodyNote(qvInstrument eInstrument, qvDegree eDegree, qvNote eNote, int ziString, int ziFret);
  // The degree of the note in the active key and mode, recorded while a slide plays and recording
  // input is on; the degree is left alone when none matches.
  void Apply_eDegree_to_spSelectItem(qvNote eNote, qvDegree* peDegree);
  // Copies the lit notes of the instrument into the selected chord or note.
  void Instr_To_SelectItem(qvInstrument eInstrument);
  bool OnKeyArrow_Drums(unsigned nKey, unsigned nModifiers);
  bool OnKeyArrow_Melody(unsigned nKey, unsigned nModifiers);
  // Recording source and typed-key target: shared by every controller.
  static bool Get_bRecordingInput() { return s_bRecordingInput; }
  static void Set_bRecordingInput(bool bOn) { s_bRecordingInput = bOn; }
  static void Toggle_bRecordingInput() { Set_bRecordingInput(!Get_bRecordingInput()); }
  static bool Get_bAlphanumericInput() { return s_bAlphanumericInput; }
  static void Set_bAlphanumericInput(bool bOn) { s_bAlphanumericInput = bOn; }
  static void Toggle_bAlphanumericInput() { Set_bAlphanumericInput(!Get_bAlphanumericInput()); }
  // Forgets the section track whose program went out last, so the next note sends it again.
  static void Reset_SentProgram();

  // ---- Highlighting (GMUSIC_CONTROLLER_INSTRUMENT_HIGHLIGHT.cpp) ----
  // Lights the notes of the item (chord, note, note group; drums and melody become the caption
  // only) on the instrument shown; with reset, what was lit from the caption goes off first. The
  // command is not read. False for an empty item or one that has no highlight.
  bool Set_eNotes(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem, bool bReset,
                  qvMidiCommand eCommand);
  // What the item (chord, note, note group) lights on the instrument, lighting nothing: the entries
  // and string markers Set_eNotes would light. False for an empty item or one without a highlight.
  static bool Get_Lit(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem, QvInstrLit& lit);
  // Every cell of every instrument off, markers to 2; entries and caption stay.
  void Reset_bOn_All();
  // The lit cells, entries, nut markers and caption are the slide's shown (their owner), not the
  // program's: when another slide is shown, the one left keeps what it had lit (the notes it
  // played or paused on) and the one shown gets its own back, nothing when it never lit any. The
  // first owner takes the cells as they are. True when the owner changed; the caller then shows
  // the cells (Update_GeoInstrument and the boxes redrawn). Owners gone are forgotten.
  bool Set_spLitOwner(const boost::shared_ptr<QvItem>& spOwner);
  // Whether the cells lit now are the item's own: otherwise the next frame that shows it lights its
  // own and draws the instrument again.
  bool Get_bLitOwner(const boost::shared_ptr<QvItem>& spOwner);
  // Every owner's kept notes forgotten, the next owner the first (the process-state reset).
  void Forget_LitOwners();
  // Shows the instrument that suits the item; the three instruments play the vox, lead and bass
  // melody rows.
  void MatchItemType(const boost::shared_ptr<QvItem>& spItem,
                     const std::array<qvInstrument, 3>& aeRowInstruments = {
                         {QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS}});
  // Shows the instrument of the section tracks the target slide draws.
  void MatchVisibleSectionTracks();
  // Notes of the lit cells of an instrument in cell order, at most nCapacity; the necks also give
  // the last position found.
  unsigned Get_eNotes(qvInstrument eInstrument, qvNote* peNotes, unsigned nCapacity, int* pziString = nullptr,
                      int* pziFret = nullptr);
  // The same notes as a set, for readers that only ask which pitches are lit.
  std::set<int> Get_snOn(qvInstrument eInstrument);
  boost::shared_ptr<QvItem> Get_spCaptionItem();
  boost::shared_ptr<QvDrums> Get_spCaptionDrums();
  boost::shared_ptr<QvMelody> Get_spCaptionMelody();
  // The caption item's name, else the lit note or the chord of the lit notes; false when nothing
  // is lit and there is no caption item.
  bool Get_wszTextForCaption(std::wstring* pwszText);
  bool Get_bMelodyNote(qvNote eNote, int ziFret, int ziString);
  bool Get_bDrumsNote(int /*ziTrack*/, int /*ziStep*/, int /*iState*/) { return false; }
  static std::vector<QvInstrEntry> Get_vInstrEntries();

  // ---- Layout (GMUSIC_CONTROLLER_INSTRUMENT_LAYOUT.cpp) ----
  // What a drawing of the instrument reads, laid out before it draws from its rectangle and size
  // unit (and the caption's drum tracks), writing nothing: the drawing only reads the record, and
  // the boxes the clicks test are written from it, the on-screen instrument's only. Rectangles in
  // view units (origin bottom left, y up).
  struct qvRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // A row of the 16 pattern steps (a drum track's, the melody's, or their numbers): step j, 1 to
  // 16, spans the j-th sixteenth of the row from its left. A last row is echoed faded 3 under
  // itself; the melody's numbers lie directly under its row.
  struct qvStepRow {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float W() const { return (x1 - x0) / 16; }
    float H() const { return y1 - y0; }
    float Get_fStepX0(int j) const { return x0 + static_cast<float>(j - 1) * W(); }
    qvStepRow Get_Echo() const { return {x0, y0 - H() - 3, x1, y1 - H() - 3}; }
    qvStepRow Get_Under() const { return {x0, y0 - H(), x1, y1 - H()}; }
  };
  // The keys: n whole octaves from the first, each w wide from the rectangle's left, the last
  // ending at xEnd (within the rectangle), their back ends at yk, their labels fText high.
  struct qvKeysLayout {
    qvRect r;
    qvOctave eFirstOctave = QV_OCTAVE_MINUS1;
    int n = 1;
    float w = 0, yk = 0, fText = 0, xEnd = 0;
    // The note of key k (0 C to 11 B) of octave i.
    int Get_nNote(int i, int k) const { return (static_cast<int>(eFirstOctave) + i) * 12 + k; }
  };
  // The neck: its rectangle, the board's left edge xn and the nut's width (none when the neck does
  // not start at the nut), the size unit g, the fret positions shifted by X so that the first fret
  // shown sits at the nut line, and the strings' spacing. Fret f's cell on string k spans P(f) to
  // P(f + 1), half a spacing either side of StringY(k).
  struct qvNeckLayout {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float xn = 0, fNut = 0;
    float g = 0;
    int ziFirstFret = 0, nStrings = 0;
    float fSpacing = 0;
    std::vector<float> vfPos;
    float X = 0;
    int N() const { return static_cast<int>(vfPos.size()); }
    float P(int i) const { return vfPos[static_cast<size_t>(i)] + X; }
    float H() const { return y1 - y0; }
    // String k's height, the lowest 2.5 over the bottom, cut to a whole unit.
    float StringY(int k) const {
      return static_cast<float>(static_cast<int>(y0 + 2.5f + static_cast<float>(k) * fSpacing));
    }
  };
  // The drum grid: the caption drums' present tracks (none without such a caption), track i's row
  // h high, the first's from the base B up and each next one under it, its label at its left, the
  // step numbers over the first; labels fText high.
  struct qvDrumsLayout {
    qvRect r;
    std::vector<qvPatternTrack> veTracks;
    float h = 0, B = 0, fText = 0;
    float Get_fRowY0(size_t i) const { return B - static_cast<float>(i) * h; }
    qvRect Get_Label(size_t i) const { return {r.x0 + 10, Get_fRowY0(i), r.x0 + 78, Get_fRowY0(i) + h}; }
    qvStepRow Get_Steps(size_t i) const { return {r.x0 + 88, Get_fRowY0(i), r.x1 - 10, Get_fRowY0(i) + h}; }
    qvStepRow Get_Numbers() const { return {r.x0 + 88, B + h, r.x1 - 10, B + 2 * h}; }
  };
  // One drawing of an instrument: its rectangle and size unit, whether it is a slide cell's
  // diagram, whether a caption melody shows (its connectors drawn), the strip along its top with the
  // melody's row of steps in it (bMelodyRow: over the keys or a neck, not in a slide cell's
  // diagram), and the part its kind draws.
  struct qvInstrumentLayout {
    qvInstrument eInstrument = QV_INSTRUMENT_KEYBOARD;
    qvRect r;
    float g = 0;
    bool bSlideCell = false, bMelody = false, bMelodyRow = false;
    qvRect strip;
    qvStepRow melody;
    qvKeysLayout keys;
    qvNeckLayout neck;
    qvDrumsLayout drums;
  };
  // The billboard's parts: the callout button over the computer-keyboard input button in its left
  // column, and the instrument from the layout guides to its right.
  struct qvBillboardLayout {
    qvRect callout, input, instrument;
  };
  static qvBillboardLayout Lay_OutBillboard(float x0, float y0, float x1, float y1);
  // The three boxes the billboard's clicks test (the callout's while it is hidden too).
  void Record_BillboardBoxes(const qvBillboardLayout& board);
  // The instrument in the rectangle at the size unit g, from the first octave or fret, for a slide
  // cell's diagram or the on-screen instrument.
  qvInstrumentLayout Lay_OutInstrument(qvInstrument eInstrument, float x0, float y0, float x1, float y1, float g,
                                       bool bSlideCell, qvOctave eFirstOctave, int nOctaves, int ziFirstFret);
  // The boxes the clicks test, from the record: the keys' (the octaves' hit quads), the neck's
  // cells, the drum grid's labels, steps and numbers, and the melody's steps, numbers and strip
  // (m_bboxCaption).
  void Record_InstrumentBoxes(const qvInstrumentLayout& layout);
  // The fret positions of a neck of the length from its nut (Get_vfFretPositions from 0): the nut
  // twice, then frets 1 to 24, the last at the length; a slide cell keeps the first 25 of the 26.
  static std::vector<float> Get_vfNeckPositions(float fLength, bool bSlideCell);

  // ---- Drawing and hits (GMUSIC_CONTROLLER_INSTRUMENT_DRAW.cpp) ----
  // The item's own drawing and hit forms stay callable beside the instrument's.
  using QvItem::Draw_GL;
  using QvItem::OnHitBBox;
  // The instrument shown with its two buttons (the computer-keyboard input and its callout) in the
  // billboard's rectangle, at the size unit 478, laid out first and the buttons' and the
  // instrument's boxes written from that; a red outline while recording input is on.
  void Draw_GL(float x0, float y0, float x1, float y1) { Draw_GL(m_eInstrument, x0, y0, x1, y1); }
  void Draw_GL(qvInstrument eInstrument, float x0, float y0, float x1, float y1);
  // The x of a vertical layout guide within the billboard spanning bx0 .. bx1 (the controller host).
  static float Get_fFloating_x(int eGuide, float bx0, float bx1);
  // The y of a horizontal layout guide (the controller host); 0 outside the guides.
  static float Get_fFloating_y(int eGuide);
  // A mouse action on the instrument as last drawn: a control-press opens the drum, melody-track or
  // rhythm popup menu (under the rectangle of the view button that passed it, x0 y0 x1 y1, or at
  // 0 without one); a press on a button switches the typed-key target or the callout; else the
  // instrument's cells. True when a popup opened or the instrument took the event.
  bool OnHitBBox(float x, float y, int eMouseAction, const float* pafButtonRect);
  // One instrument in view units (origin bottom left, y up), its proportions fractions of the size
  // unit g (478 on screen). The text colour's alpha fades every background; the second colour and
  // the unnamed values are passed on unread. It is laid out first (Lay_OutInstrument), then drawn
  // from that record. Without a slide cell (the on-screen instrument) the cells' hit boxes are
  // written from the record before it draws; a slide cell's diagram draws the same cells and writes
  // none, so it never moves the boxes the clicks test, and shows the cell's text as its caption
  // and, while the cell is selected outside a slide show, the neck's frets dashed in yellow. With
  // pLit the keys, dots and nut markers are those it gives, not the cells' (a page's cell shows its
  // own slide's notes). Nothing is laid out or drawn in the picking pass. Main thread only (it
  // draws GL).
  void Draw_GL_Instrument(qvInstrument eInstrument, float x0, float y0, float x1, float y1, const double* rgbaText,
                          const double* rgbaSecond, float f0, float f1, float g,
                          const boost::shared_ptr<const QvItem>& spSlideCell, bool bPlain, unsigned n0,
                          qvOctave eFirstOctave, int nOctaves, int ziFirstFret, int nFrets,
                          const QvInstrLit* pLit = nullptr);
  // The laid-out instrument's parts in their GL state: a slide cell's caption, the strip along the
  // top, the keys, neck or drum grid, and the caption melody's connectors.
  void Draw_Instrument(const qvInstrumentLayout& layout, const double* rgbaText,
                       const boost::shared_ptr<const QvItem>& spSlideCell, bool bPlain, const QvInstrLit* pLit);
  // Whole octaves of keys from the first octave, labelled "C-1" and up.
  void Draw_Keyboard(const qvKeysLayout& keys, const double* rgbaText, float g, bool bSlideCell, bool bPlain,
                     const QvInstrLit* pLit = nullptr);
  // The guitar or bass neck from the first fret: frets, inlays at 3, 5, 7, 9, 12 (two), 15, 17,
  // 19 and 21, strings, the lit cells' dots and the string markers.
  void Draw_Stringed(qvInstrument eInstrument, const qvNeckLayout& neck, const double* rgbaText,
                     const boost::shared_ptr<const QvItem>& spSlideCell, bool bPlain, const QvInstrLit* pLit = nullptr);
  // The caption drums item's grid: a labelled row of 16 steps for each present track (the first
  // highest) under a row of step numbers; nothing without such a caption.
  void Draw_Drums(const qvDrumsLayout& drums);
  // One row of 16 steps of the caption drums (item type 76, the track's) or melody (89), or with
  // the header flag their numbers; an interactive row is the one the clicks reach (its cells' boxes
  // laid out from the same row), a last row is echoed faded below itself.
  void Draw_PatternTrack(int eItemType, qvPatternTrack eTrack, const qvStepRow& row, bool bHeader, float fTextSize,
                         bool bInteractive, bool bLastRow);
  // The caption melody's strip along the instrument's top, its steps in the melody's row.
  void Draw_Sequence(const qvRect& strip, const qvStepRow& melody, const double* rgbaText);
  // The keyboard's top strip: grey 0.49 at y0 to 0.69 at y1 at the colour's alpha, only while the
  // instrument shown is the keyboard.
  void Draw_KeyboardTopGradient(float x0, float y0, float x1, float y1, const double* rgba);
  // Curves from the caption melody's struck steps down to the keys or frets that play them, between
  // the boxes laid out for them.
  void Draw_SequenceConnectors(qvInstrument eInstrument);
  // A mouse action (0 move, 1 press, 2 release, 3 press of a double click) on one instrument's
  // cells as last drawn: plays and writes the note of the key or fret hit, or toggles a step of
  // the caption melody's strip. True when something was hit.
  bool OnHitBBox(qvInstrument eInstrument, float x, float y, int eMouseAction);

  // ---- Vector drawing and textures (GMUSIC_CONTROLLER_INSTRUMENT_AGG.cpp) ----
  // The instrument into the drawing (the controller's own, made and sized to the rectangle, when
  // none is given): the keyboard's case and six octaves of keys, the neck with its fretboard
  // texture, frets, inlays, strings and the lit cells' glossy dots (violet on roots), an empty group
  // for the drums. Fret cells get their boxes in drawing units. False when no drawing can be made.
  bool Draw_AGG(float x0, float y0, float x1, float y1, boost::shared_ptr<QvDrawing> spDrawing,
                qvInstrument eInstrument, bool bFlag0, unsigned n, bool bFlag1) override;
  bool Draw_AGG_Keyboard(float x0, float y0, float x1, float y1, const boost::shared_ptr<QvDrawing>& spDrawing);
  bool Draw_AGG_Stringed(qvInstrument eInstrument, float x0, float y0, float x1, float y1,
                         const boost::shared_ptr<QvDrawing>& spDrawing);
  bool Draw_AGG_Drums(float x0, float y0, float x1, float y1, const boost::shared_ptr<QvDrawing>& spDrawing);
  // One bevelled fret bar: five quads in a new layer, lit from above left.
  static void Draw_AGG_Stringed_Frets(float x0, float y0, float x1, float y1,
                                      const boost::shared_ptr<QvDrawing>& spDrawing);
  static void Draw_AGG_Stringed_Strings(float x0, float y0, float x1, float y1,
                                        const boost::shared_ptr<QvDrawing>& spDrawing);
  // The texture (0 the mahogany fretboard, 1 the maple one, 2 the pearl inlay, 3 the string, 4 the
  // maple neck, 5 the headstock), read from the resources folder on first use; empty when it
  // cannot be read, which is reported once per file. Main thread.
  static boost::shared_ptr<QvImageStl> Get_spInstrTexture(int eTexture);
  static constexpr int kInstrTextures = 6;
  // The textures forgotten, read again on next use (the process-state reset).
  static void Reset_InstrTextures();

  // ---- The 3D instrument (GMUSIC_CONTROLLER_INSTRUMENT_GEO.cpp) ----
  // The target slide's 3D instrument shows the lit cells: pressed keys tilt and take the note
  // colours or show their dots, lit frets show their dot notes and highlight their strings. It
  // never marks anything modified. On the document's thread it runs at once; from another thread
  // (MIDI input, the display link) it is posted to that thread, once however often it is asked
  // before it runs, since it changes what the view draws.
  void Update_GeoInstrument();
  // Updates asked for, including those that were posted or found nothing to light.
  unsigned Get_nGeoUpdates() const { return m_nGeoUpdates; }

  // ---- Fields ----
  qvInstrument m_eInstrument;
  std::array<qvGeoInstrument, QV_CONTROLLER_INSTRUMENTS> m_eGeoInstrument;
  // The velocity, 0 to 1, that the instrument plays with until it is changed.
  static constexpr float m_fDefaultVelocity = 0.5f;
  float m_fVelocity;
  bool m_bShiftedKey;
  QvBBox m_bboxInstrument, m_bboxAlphaKeysBtn, m_bboxCalloutBtn, m_bboxCaption;
  std::array<QvBBox, kSequenceCells> m_bboxStep;
  std::array<QvBBox, kDrumTracks> m_bboxPatternTrack;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bboxItem;
  std::vector<boost::shared_ptr<QvInstrCell>> m_vspSequenceCells;
  std::vector<boost::shared_ptr<QvInstrCell>> m_vspKeyCells;
  // Each kind's neck cells, frets by strings, made for the kinds whose row has a neck grid; the
  // others' stay empty.
  using QvNeckCells = std::array<std::array<boost::shared_ptr<QvInstrCell>, kStrings>, kFrets>;
  std::array<QvNeckCells, QV_INSTRUMENT_COUNT> m_aNeckCells;
  std::array<std::array<boost::shared_ptr<QvInstrCell>, kDrumSteps>, kDrumTracks> m_aspDrumsCells;
  qvStringStates m_veStringState;
  boost::shared_ptr<QvItem> m_spCaptionItem;
  boost::shared_ptr<QvDrawing> m_spDrawing;

  static std::recursive_mutex m_mutex;
  static bool m_bTabFlipped;
  static float m_fAnimatedFlip;
  // Set by the view's key handlers when a typed key played a note; the typed-key timer clears it.
  static bool m_bKeyWasPressed;

private:
  void Set_bOn(QvInstrCell* pCell, const boost::shared_ptr<QvItem>& spItem, bool bOn, bool bRootNote);
  void Set_bOn_neck(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem, int ziFret, int ziString,
                    bool bOn, bool bRootNote);
  // Program and bank of the section track before its first note (GMUSIC_CONTROLLER_INSTRUMENT_ENTRY.cpp).
  void SelectSound(qvSectionTrack eTrack);
  // Highlight helpers (GMUSIC_CONTROLLER_INSTRUMENT_HIGHLIGHT.cpp): the entries and markers the
  // item lights, five-line notes placed on the neck of eNeck; the caption item it makes, when asked.
  static bool Collect_Lit(qvInstrument eInstrument, qvInstrument eNeck, const boost::shared_ptr<QvItem>& spItem,
                          std::vector<QvInstrEntry>& vEntries, qvStringStates& aeStringState,
                          boost::shared_ptr<QvItem>* pspCaption);
  static void Add_NoteEntry(qvInstrument eNeck, const boost::shared_ptr<QvItem>& spNote,
                            std::vector<QvInstrEntry>& vEntries);
  static void Add_ChordEntries(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem,
                               std::vector<QvInstrEntry>& vEntries, qvStringStates& aeStringState);

  // The update itself, on the document's thread.
  void Update_GeoInstrument_Now();
  // Whether a dot of a low string (below the controller's strings) shows the note: an entry without
  // a place on the controller's neck has its pitch, and the model's strings put that pitch on this
  // string (the strings' one rule, so no higher string plays it).
  static bool LowStringLit(const QvStrings& modelStrings, unsigned ziString, qvNote eNote, bool* pbRoot,
                           boost::shared_ptr<QvItem>* pspSource);

  // What an owner not shown had lit, kept until it is shown again.
  struct QvOwnerLit {
    boost::weak_ptr<QvItem> wpOwner;
    struct QvLitCell {
      boost::shared_ptr<QvInstrCell> spCell;
      bool bRootNote;
      std::uint8_t nStepValue;
      boost::shared_ptr<QvItem> spSource;
    };
    std::vector<QvLitCell> vCells;
    std::vector<QvInstrEntry> vEntries;
    qvStringStates aeStringState = Get_aeUnmarkedStrings();
    boost::shared_ptr<QvItem> spCaption;
  };
  // Every cell of the grids, lit or not, for the owners' records.
  template <class F>
  void ForEach_Cell(F fnEach);
  boost::weak_ptr<QvItem> m_wpLitOwner;
  bool m_bLitOwned = false;
  std::vector<QvOwnerLit> m_vOwnersLit;

  std::atomic<unsigned> m_nGeoUpdates{0};
  static std::atomic<bool> s_bGeoUpdatePosted;

  static std::vector<QvInstrEntry> s_vInstrEntries;
  static bool s_bRecordingInput;
  static bool s_bAlphanumericInput;
};

// QvChord: one chord (root and chord type) played by a guitar, keyboard or bass, with the table of
// voicings found for it and the one in use, the notes each voicing sounds, the chord's names, and
// the notes it generates over its chord pattern.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SCALES.h"
#include "music/GMUSIC_UTILS_SONG.h"

#include <array>
#include <memory>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One fingering. Guitar and bass: entries 0-5 the strings from the low E (-1 muted, 0 open, k
// fretted at base + k - 1), entry 6 the base fret. Keyboard: the notes in entries 0-5 (-1 unused),
// entry 6 their number.
struct QvCHORD_VOICING {
  std::int16_t m_iEntry[7] = {0, 0, 0, 0, 0, 0, 1};
  // Base fret, then the low E string, then the A string: -1, 0 or 1.
  static int Compare(const void* pA, const void* pB);
};

class QvKeptPicture;
class QvChordCellsHost;

class QvChord : public QvItem {
public:
  static constexpr unsigned kVoicings = 16;
  static constexpr unsigned kMaxFretVoicings = 15;
  static constexpr unsigned kMaxGenNotes = 64;

  QvChord();
  QvChord(qvNote eRoot, qvChord eChord, qvChordInstrument eInstrument, bool bFindVoicings);
  // The root is the first note; the count is not read and no voicings are searched.
  QvChord(const qvNote* peNotes, unsigned nNotes, qvChordInstrument eInstrument);
  QvChord(const QvChord& source);
  QvChord& operator=(const QvChord& source);
  ~QvChord() override;

  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- Chord properties ----
  qvNote Get_eNote(bool bPitchClass);
  void Set_eNote(qvNote eNote, bool bPitchClass);
  qvNote Get_eNote() override { return Get_eNote(false); }
  void Set_eNote(qvNote eNote) override { Set_eNote(eNote, false); }
  qvChord Get_eChord() const { return m_eChord; }
  void Set_eChord(qvChord eChord);
  qvChordInstrument Get_eChordInstrument() override { return m_eChordInstrument; }
  void Set_eChordInstrument(qvChordInstrument eInstrument) override;
  qvDegree Get_eDegree() override { return m_eDegree; }
  void Set_eDegree(qvDegree eDegree) override;
  qvAccidental Get_eAccidental() override { return m_eAccidental; }
  void Set_eAccidental(qvAccidental eAccidental) override;
  qvMinorBias Get_eMinorBias() override { return m_eMinorBias; }
  void Set_eMinorBias(qvMinorBias eBias) override;
  qvConstraint Get_eConstraint() override { return m_eConstraint; }
  void Set_eConstraint(qvConstraint eConstraint) override;
  bool Get_bLocked() override { return m_bLocked; }
  void Set_bLocked(bool bLocked) override;
  qvChangeHandling Get_eChangeHandling() override;
  // Whether the chord is one the lesson holds: set directly, or a degree of the key given to it or
  // to its change. A bar whose chord nobody set keeps a voicing only as the section's stand-in,
  // which names, plays and lights nothing.
  bool Get_bChordChosen();
  qvOctave Get_eOctave() override;
  void Set_eOctave(qvOctave eOctave) override;
  void Get_ziPattern(unsigned* pziPattern, unsigned* pziArpeggiator) override;
  void Set_ziPattern(unsigned ziPattern, unsigned ziArpeggiator) override;
  bool Get_bUserPattern() override { return false; }
  bool Get_bContextExist() override { return true; }
  void Set_bModified(bool bModified) override;
  bool Get_bParentSelected() override;
  bool Get_bParentRepeated() override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;

  // ---- Links (owners hold the chord; it holds them weakly) ----
  boost::shared_ptr<QvVoxLine> Get_spParentVoxLine() override { return m_wpParentVoxLine.lock(); }
  void Set_spParentVoxLine(boost::shared_ptr<QvVoxLine> spParent) override { m_wpParentVoxLine = spParent; }
  boost::shared_ptr<QvChange> Get_spParentChange() override { return m_wpParentChange.lock(); }
  void Set_spParentChange(boost::shared_ptr<QvChange> spParent) override { m_wpParentChange = spParent; }
  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spParent) override { m_wpParentSection = spParent; }
  boost::shared_ptr<QvNoteGroup> Get_spNoteGroup_GENERATED(qvStaff eStaff) override;
  void Set_spNoteGroup_GENERATED(qvStaff eStaff, boost::shared_ptr<QvNoteGroup> spNoteGroup) override;
  // The scratch item, made when first asked for: few of a lesson's song items ever park a refused
  // text, and one made for each of them cost a lesson a few megabytes.
  boost::shared_ptr<QvItem> Get_spTemp() override;
  boost::shared_ptr<QvDrawing> Get_spDrawing() override { return m_spDrawing; }
  void Set_spDrawing(boost::shared_ptr<QvDrawing> spDrawing) override { m_spDrawing = spDrawing; }
  boost::shared_ptr<QvTextCell> Get_spTextCell(qvTextElement) override { return m_wpTextCell.lock(); }
  void Set_spTextCell(qvTextElement, boost::shared_ptr<QvTextCell> spCell) override { m_wpTextCell = spCell; }

  // ---- Voicings ----
  bool FindChordVoicings();
  // Reads generator text of one fingering a line into the table (guitar and bass): the first
  // fifteen, with the one a chord chart shows first in place of the last where the generator met
  // it later, ordered for teaching: by base fret, then those with the root lowest and more
  // sounding strings first, so that voicing 0 is the chart's open shape where it has one.
  void ParseGuitarVoicings(const std::string& szText);
  // The table as it was ordered before that ranking: the first fifteen fingerings the generator
  // gives, by base fret, then low E and A string (muted first). A file stores the selection of a
  // guitar or bass chord as an index into this order, as it always has, so that lessons saved
  // before and after the ranking read alike.
  void ParseGuitarVoicings_Legacy(const std::string& szText);
  // Selects the fingering (guitar, bass); one the table does not hold replaces its last entry.
  // False for a keyboard chord.
  bool SelectFingering(const QvCHORD_VOICING& voicing);
  // The selection as a file stores it: a keyboard chord's index; a guitar or bass chord's index
  // of its fingering in the stored order, -1 when that order lacks it.
  int Get_iStoredVoicing_ForIO() const;
  // After the stored selection was read: the fingering the stored order puts at that index is
  // selected in the table.
  void AdoptStoredSelection_ForIO();
  // The selected fingering, for a file, where the stored order lacks it: its seven entries, a
  // muted string "x", e.g. "x 3 2 3 1 0 1"; else (and for a keyboard chord) empty.
  std::wstring Get_wszFingering_ForIO();
  // Reads that text; false, the output untouched, unless it is seven entries in range.
  static bool ReadFingering(const std::string& szText, QvCHORD_VOICING* pVoicing);
  void CycleVoicing(qvStepSign eSign) override;
  void SelStringFretVoicing(unsigned ziString, unsigned nFret);
  // Notes (6 entries) and optional (string, fret) pairs (6 pairs); the number written. An index
  // past the voicings found reads no notes.
  unsigned GetVoicingNotes(unsigned ziVoicing, qvNote* peNotes, int (*piStringFret)[2], bool bLift);
  bool ApplyAutoVoicing();
  void CycleRootNote(qvStepSign eSign, bool bVoicing) override;
  unsigned Get_nVoicings() const { return m_nVoicings; }
  // The selection and count as a file stores them (8 bits each), after the voicings were found
  // again from root and chord type.
  void Set_ziVoicing_ForIO(std::uint8_t zi) { Store8(m_ziVoicing, zi); }
  void Set_nVoicings_ForIO(std::uint8_t n) { Store8(m_nVoicings, n); }
  // The file reader owes the search while it reads the attributes that choose the chord: it runs
  // once, with the last of them, before the stored selection and count are read.
  bool Get_bVoicingsOwed_ForIO() const { return m_bVoicingsOwed; }
  void Set_bVoicingsOwed_ForIO(bool b) { m_bVoicingsOwed = b; }
  bool Get_bAutoVoicing() const { return m_bAutoVoicing; }
  void Set_bAutoVoicing(bool b);
  bool Get_bSpreadVoicing() const { return m_bSpreadVoicing; }
  void Set_bSpreadVoicing(bool b);
  unsigned Get_ziVoicing() const { return m_ziVoicing; }
  const QvCHORD_VOICING& Get_Voicing(unsigned zi) const { return m_aVoicings[zi < kVoicings ? zi : kVoicings - 1]; }

  // ---- Names ----
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  std::wstring GetVoicing_wszSlashName(unsigned ziVoicing);
  std::wstring Get_wszSlashName() { return GetVoicing_wszSlashName(m_ziVoicing); }
  std::wstring GetVoicing_wszNotes(unsigned ziVoicing, bool bUnused, bool bMarkRoot);

  // ---- Song-text cells, context menu, inspector, selection (GMUSIC_CHORD_CELLS.cpp) ----
  std::wstring Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation) override;
  bool Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation, const wchar_t* wszText) override;
  void Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) override;
  void Set_ziSelContextEntry(unsigned zi) override;
  std::wstring Get_wszCyclePage() override;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  void Set_bSelected(bool bSelected) override;

  // ---- Diagrams (GMUSIC_CHORD_DIAGRAM.cpp) ----
  bool Draw_GL(float x0, float y0, float x1, float y1, bool bShow, float fValue, QvSliderData* pSlider) override;
  // The fretboard of four fret columns (guitar, bass) or two piano octaves (keyboard); nothing
  // without the show flag.
  bool DrawChord_GL(float x0, float y0, float x1, float y1, bool bShow, float fUnused, bool bUnused);
  // Octave 1 shows the voicing's notes of the octave from the C at or below its lowest note, any
  // other octave the twelve notes above those.
  bool DrawPianoOctave_GL(float x0, float y0, float x1, float y1, int iOctave, bool bUnused);
  // Inside box 1: marks it hit and, for a click (action 1), selects the chord and shows it on the
  // instrument.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  void Draw_Screen_HitBBox() override;
  // The small icon: a vertical chord box (guitar, bass) or two keyboard octaves, optionally under
  // the chord's name in the text colour; a muted chord is drawn at 0.3 of the alpha.
  void DrawMicroIcon_GL(bool bName, qvFloatingBox eBox, qvInstrStyle eStyle, float x0, float y0, float x1, float y1,
                        float r, float g, float b, float a, float rText, float gText, float bText) override;
  // The micro icon's two keyboard octaves in (ax0, ay0)-(ax1, ay1), kept as a picture in the skinned style.
  void DrawMicroKeyboard(QvChordCellsHost& host, bool bVoicing, qvFloatingBox eBox, qvInstrStyle eStyle, float ax0,
                         float ay0, float ax1, float ay1, float r, float g, float b, float fAlpha);
  // The chord box or keyboard as vector paths of the drawing (of the chord's own drawing, sized to
  // the rectangle, when none is given), for the 2D instrument cells (kinds 7 to 9) only.
  bool Draw_AGG(float x0, float y0, float x1, float y1, boost::shared_ptr<QvDrawing> spDrawing,
                qvInstrument eInstrument, bool bName, unsigned eCell, bool bBackground) override;

  // ---- Generated notes ----
  // Arrays of kMaxGenNotes entries; the number of notes written. 0 while the chord's pattern index
  // names no pattern of the library.
  unsigned GetGenNotes(qvNote* peNotes, float* pfStarts, float* pfEnds, float* pfVelocities);
  // The library's chord pattern of the chord's pattern index; empty past the library's list.
  boost::shared_ptr<QvPattern> Get_spPattern() override;
  // The same over the three rows of a chord pattern (17 bytes each, column 0 unused): presence
  // (qvRhythmState), order (qvOrder) and velocity (0-255).
  unsigned GenNotesFromRows(const std::uint8_t* pPresence, const std::uint8_t* pOrder, const std::uint8_t* pVelocity,
                            qvNote* peNotes, float* pfStarts, float* pfEnds, float* pfVelocities);
  // Appends the selected voicing's notes that the order picks; the list's new size. A step alone
  // picks by position in the sorted voicing; a whole pattern (GenNotesFromRows) picks through
  // Get_vePatternVoicing instead, which keeps the chord's root, third and seventh when the
  // pattern holds fewer notes than the voicing.
  unsigned Get_ePatternStepNote(qvOrder eOrder, int iUnused, std::vector<qvNote>& veNotes);
  unsigned PreservePatternSpeed(float fTime, float fDuration, unsigned nNotes, float* pfStarts, float* pfEnds);

  // ---- Generated note groups ----
  // Rewrites the group's notes from the selected voicing for the staff: pitch (a keyboard chord an
  // octave lower on the bass clef), string and fret, staff, a whole note over the chord's time.
  // Notes past the voicing's are left alone.
  void Update_spNoteGroup(qvStaff eStaff, boost::shared_ptr<QvNoteGroup> spNoteGroup);
  void Update_spNoteGroups_GENERATED_ALL();

private:
  qvNote m_eNote;
  qvChord m_eChord;
  qvChordInstrument m_eChordInstrument;
  qvOctave m_eOctave;
  bool m_bLocked;
  qvDegree m_eDegree;
  qvAccidental m_eAccidental;
  qvMinorBias m_eMinorBias;
  qvConstraint m_eConstraint;
  std::uint8_t m_nVoicings;
  std::uint8_t m_ziVoicing;
  std::array<QvCHORD_VOICING, kVoicings> m_aVoicings;
  bool m_bAutoVoicing;
  bool m_bSpreadVoicing;
  bool m_bVoicingsOwed = false;
  unsigned m_ziPattern;
  unsigned m_ziArpeggiator;
  std::array<boost::shared_ptr<QvNoteGroup>, 7> m_aspNoteGroups;
  boost::shared_ptr<QvItem> m_spTemp;
  boost::shared_ptr<QvDrawing> m_spDrawing;
  // The keyboard micro icon's kept pictures, one a size on screen (the Timeline's cell, the
  // Inspector's grid), the oldest given up past four.
  std::vector<std::pair<std::uint64_t, boost::shared_ptr<QvKeptPicture>>> m_vMicroPictures;
  // The screen boxes are made when first asked for: a lesson holds thousands of these items and
  // draws few of them at a time, and 13 boxes are about 1.3 KB.
  std::array<QvBBox, QV_ITEMBBOX_COUNT>& Boxes();
  std::unique_ptr<std::array<QvBBox, QV_ITEMBBOX_COUNT>> m_upBoxes;
  boost::weak_ptr<QvVoxLine> m_wpParentVoxLine;
  boost::weak_ptr<QvSection> m_wpParentSection;
  boost::weak_ptr<QvChange> m_wpParentChange;
  boost::weak_ptr<QvTextCell> m_wpTextCell;

  void CopyChordValues(const QvChord& source);
  // The inspector's edits by page (GMUSIC_CHORD_CELLS.cpp): one entry's value taken; true when the
  // chord is to be shown on the instrument again. The root and the type also move the change above.
  bool ApplyInspectorMain(int ziEntry, int v);
  bool ApplyInspectorRootOrType(int ziEntry, int v);
  bool ApplyInspectorArp(int ziEntry, int v);
  void Store8(std::uint8_t& field, std::uint8_t value) {
    if (field == value) return;
    field = value;
    Set_bModified(true);
  }
  // The search FindChordVoicings runs when it has not kept the result.
  void SearchVoicings();
  void FindKeyboardVoicings();
  void ClampSelection();
  // Whether the chord's instrument plays the fingering as the chord: a bass only on its root.
  bool Get_bPlayable(const QvCHORD_VOICING& voicing);
  // Fuller bass fingerings first; the root-and-octave voicing when none stands on the root.
  void OrderBassVoicings();
  // The one voicing of a bass chord no fingering stands for: root, fifth, octave and tenth.
  void AddRootBassVoicing();
  static void SetFretVoicing(QvCHORD_VOICING& voicing, const int* aiFrets);
  std::pair<std::array<QvCHORD_VOICING, kVoicings>, std::uint8_t> Get_StoredOrder() const;
  // The generator's text for the chord's root and type; thinned, with the fingerings that leave
  // out what a guitarist may.
  std::string Get_szGeneratorText(bool bThinned) const;
  bool Get_bRootLowest(const QvCHORD_VOICING& voicing);
  std::vector<QvCHORD_VOICING> ReadFingerings(const std::string& szText);
  void KeepFingerings(const std::vector<QvCHORD_VOICING>& vVoicings);
  // The sort key of a fingering in the table, smallest first.
  std::array<int, 7> TeachingRank(const QvCHORD_VOICING& voicing);
  std::set<int> Get_siIntervals() const;
  // The notes of a guitar or bass fingering, as GetVoicingNotes gives them.
  unsigned FretNotes(const QvCHORD_VOICING& voicing, qvNote* peNotes, int (*piStringFret)[2]);
  std::vector<qvNote> Get_veSortedVoicing();
  static std::vector<unsigned> Get_vziOrderPositions(qvOrder eOrder, unsigned k);
  // The selected voicing, lowest first, as a pattern of these run orders plays it: where the
  // pattern takes fewer notes than it holds, the places it plays hold the notes kept for the chord.
  std::vector<qvNote> Get_vePatternVoicing(const std::vector<qvOrder>& veOrders);
  static std::vector<unsigned> Get_vziPatternOrder(const std::vector<qvOrder>& veOrders, unsigned k, std::size_t* pnTaken);
  std::vector<unsigned> KeepForQuality(const std::vector<qvNote>& veVoicing, const std::vector<unsigned>& vziCandidates,
                                       std::size_t nPlaces);
  std::vector<int> Get_viQualityPitchClasses();
};

// Where a notation cell's music stands, worked out before any of it is drawn: the header's measures,
// the frame each staff is drawn in, the layout of a staff's notes (kept from frame to frame while
// its notes and spacing stay), the notes in the cell with their boxes, and in each frame the places
// of the beams and the chord stems, from those boxes; the whole cell's frame in one record. The
// drawing (GGENERIC_SLIDE_NOTATION_DRAW.cpp) and its pick pass read the record and nothing else of
// the music's places. Main thread.
//
// Sections:
// ---- Frames, boxes and stems ----
// ---- The staff's layout ----
// ---- Beams and chord stems ----
// ---- The staff's music in a frame ----
// ---- The cell ----
// ---- Header measures ----
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_UTILS_SEQ.h"

class QvNote;
class QvNoteGroup;
class QvNotation;
class QvStaff;

// ---- Frames, boxes and stems ----

// The margin a staff keeps inside its band, above and below its lines, per unit of scale.
constexpr float kMarginPerScale = 0.01673f;
// The orange of what is selected.
constexpr float kSelectedInk[3] = {1.0f, 0.5f, 0.0f};
// A colour of the staff's ink (its own, the selected orange, the playing yellow) made to read on
// the cell's ground at 4.5:1; the alpha is not written.
void InkOnPlate(const float* pfColor, const float* pfPlate, float* c);

// Where one staff stands and what the music around it measures, in canvas units (y up).
struct qvStaffFrame {
  float xLeft = 0, xRight = 0, yBottom = 0, yTop = 0;
  // Where the staff's lines end in the cell, where its music may show (from the cell's left, or right
  // of the clef and key held at the cell's left edge), and whether the music, wider than the cell,
  // must be clipped to it.
  float xEnd = 0, xMusicFrom = 0;
  bool bClip = false;
  // Where the clef and key signature stand: the staff's own start, or the cell's left edge once the
  // music has scrolled past it, as a score shows them again at every system's start. The time
  // signature stands with the music's first bar and scrolls away with it.
  float xHeader = 0;
  double fOrigin = 0, fBarWidth = 0, fBeatWidth = 0, fCountoffBeats = 0;
  float x0 = 0, x1 = 0;
  float afColor[4] = {0, 0, 0, 1};
  // The ground the cell lays under its staves, black or white: every ink is made to read on it.
  float afPlate[3] = {0, 0, 0};
  bool bFirstStaff = false;
  double fPlayed = 0;  // the played fraction, which lights the notes it falls in
  bool bLight = false;  // while playing, or paused inside the slide: not at rest at its start
  bool bPick = false;  // the pick pass: every item fills its boxes with its own pick colour
};

// A head's box (and a tablature number's square) as the notes recorded it this frame, for the
// groups drawn after them; bVisible when its bar is in the cell.
struct qvNoteBox {
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  bool bVisible = false;
  unsigned ziString = 0;  // the string line of a tablature's number
  float Cx() const { return 0.5f * (x1 + x2); }
};

// A stem from its head's centre: right of the head going up, left of it going down, its end 3.5
// line spacings past the head. Lone notes, chords and beams all start from it.
struct qvLaidStem {
  float dx = 0.0f, dyEnd = 0.0f;
  bool bUp = true;
};

inline qvLaidStem LaidStem(bool bUp, float s) { return {bUp ? 0.58f * s : -0.58f * s, bUp ? 3.5f * s : -3.5f * s, bUp}; }

// The flags of a value: one for an eighth (dotted too), one more for each shorter value, four at most.
int FlagCount(qvNoteDuration eDuration);

// A note that shares its chord's one stem: the group draws the stem, from the chord's heads.
bool StemmedByChord(QvNote& note);

// What the layout sets around a five-line staff's head, in the staff's line spacing: the stem it
// takes when no chord or beam stems it, the dot's rise (half a spacing for a head on a line, so
// that the dot stands in a space), the ledger lines it draws (above the staff > 0 > below; none
// where a chord member further out draws them) and the sign its bar still needs.
struct qvHeadMarks {
  qvLaidStem stem{};
  float dyDot = 0.0f;
  int iLedgers = 0;
  qvAccidental eSign = QV_ACCIDENTAL_NONE;
};

// ---- The staff's layout ----

// Where a staff's notes stand, worked out once for the staff's notes and the page's spacing and
// then read by every frame, drawn or picked, until either changes. Places are relative: x to the
// frame's origin (the song's start), y to the staff's bottom line, so a page that scrolls with the
// song or a cell drawn at another height reads the same layout.
struct qvLaidNote {
  boost::shared_ptr<QvNote> spNote;
  float xNote = 0.0f, y = 0.0f;
  qvNoteBox box;  // its head's box (or its number's, or its rest's): what is drawn and picked
  qvHeadMarks marks;  // around its head, on a five-line staff
  // In a bar of two voices on one five-line staff: 1 the upper voice (stems up), 2 the lower
  // (stems down); 0 in a bar of one voice, whose stems follow the pitch.
  int iVoice = 0;
};

struct qvLaidBar {
  double fBarX = 0.0;
  std::size_t ziFirst = 0, ziEnd = 0;  // its notes in vNotes
  unsigned ziEntry = 0;                // its bar entry in the staff
};

// A group and the first and last bars its notes stand in.
struct qvLaidGroup {
  boost::shared_ptr<QvNoteGroup> spGroup;
  std::size_t ziBarLow = 0, ziBarHigh = 0;
};

struct qvStaffLayout {
  // The page's spacing it was laid out for.
  float s = 0.0f;
  double fBarWidth = 0.0, fBeatWidth = 0.0, fCountoffBeats = 0.0;
  int eStaff = 0, eKeyAccidental = 0;
  int eKey = 0;  // the key the signs were chosen in
  std::size_t nLines = 0;
  std::vector<qvLaidBar> vBars;
  std::vector<qvLaidNote> vNotes;
  std::vector<qvLaidGroup> vGroups;
  std::unordered_map<const QvNote*, std::size_t> mNoteIndex;
  std::vector<std::size_t> vziBarOfNote;  // the bar (in vBars) of each note of vNotes
};

// ---- Beams and chord stems ----

// A beam laid out in the frame, run by run (a beam never crosses a bar line): each run's stems from
// their inner heads to the beam (a column alone in its bar: its own stem, flags and all), the bands
// of its levels, and the tuplet's number over a group that is one run. All stems point one way.
struct qvLaidBeamRun {
  struct Stem {
    float x, yFrom, yTo;
  };
  // A band of the beam from x1 to x2: its edge along the beam's line (y1, y2) and its other (y1b, y2b).
  struct Piece {
    float x1, y1, x2, y2, y1b, y2b;
  };
  bool bLone = false;
  qvNoteDuration eDuration = QV_NOTEDURATION_EIGHTH;  // a lone column's value, for its flags
  std::vector<Stem> vStems{};
  std::vector<Piece> vPieces{};
  bool bTuplet = false;
  float xTuplet = 0.0f, yTuplet = 0.0f;
};
struct qvLaidBeam {
  qvLaidStem stem{};
  float s = 0.0f;
  std::vector<qvLaidBeamRun> vRuns{};
};
// A chord's one stem: from the head at yNear past the head at yFar, and the value its flags show.
struct qvLaidChordStem {
  float xHead = 0.0f, yNear = 0.0f, yFar = 0.0f;
  qvLaidStem stem{};
  qvNoteDuration eDuration = QV_NOTEDURATION_QUARTER;
};

// ---- The staff's music in a frame ----

// One staff's music laid out in a frame, before any of it is drawn: where the staff stands, its
// lines, the key's accidental its notes are spelled with, the staff's layout, the notes of the bars
// in the cell with their boxes in the frame, and the groups reaching into the cell with their beams
// and chord stems. The drawing and the pick pass read it and nothing else of the staff's places.
struct QvSlide::qvStaffMusic {
  qvStaffFrame f;
  boost::shared_ptr<QvStaff> spStaff;
  qvStaff eStaff;
  qvAccidental eKeyAccidental;
  std::vector<float> vfLines;
  bool bClef;
  float s;
  // The boxes of the notes in the cell (bVisible); those of notes out of the cell are the layout's.
  std::map<const QvNote*, qvNoteBox> mBoxes;
  const qvStaffLayout* pLayout = nullptr;
  // The notes of the bars in the cell, in the order they are drawn: the head's (or number's) place
  // and the box, in the frame.
  struct Note {
    std::size_t ziNote;
    float xNote, y;
    qvNoteBox box;
  };
  std::vector<Note> vNotes{};
  // A group drawn in this frame (its first or last note in a bar of the cell), with its ends' boxes
  // and what the layout set for its kind: a beam's runs, a chord's one stem.
  struct Group {
    boost::shared_ptr<QvNoteGroup> spGroup;
    bool bEnds = false;  // both ends have boxes and one of them is in the cell: a tie or bracket shows
    qvNoteBox first{}, last{};
    bool bBeam = false;
    qvLaidBeam beam{};
    bool bChordStem = false;
    qvLaidChordStem chordStem{};
  };
  std::vector<Group> vGroups{};

  // A note's box in the frame: in the cell, or where the layout puts it out of the cell.
  bool Get_Box(const QvNote* pNote, qvNoteBox* pBox) const {
    const auto it = mBoxes.find(pNote);
    if (it != mBoxes.end()) {
      *pBox = it->second;
      return true;
    }
    if (!pLayout) return false;
    const auto itLaid = pLayout->mNoteIndex.find(pNote);
    if (itLaid == pLayout->mNoteIndex.end()) return false;
    *pBox = pLayout->vNotes[itLaid->second].box;
    pBox->x1 += static_cast<float>(f.fOrigin), pBox->x2 += static_cast<float>(f.fOrigin);
    pBox->y1 += f.yBottom, pBox->y2 += f.yBottom;
    pBox->bVisible = false;
    return true;
  }
};

// The staff's layout for the frame's spacing: the one kept while the notes and the spacing are
// those it was made for, else made anew.
const qvStaffLayout& Get_StaffLayout(const QvSlide::qvStaffMusic& m);

// A beam's runs, from the boxes of its notes in the frame (those in the cell, the layout's for the
// others); all stems one way.
qvLaidBeam Lay_OutBeam(QvNoteGroup& group, const QvSlide::qvStaffMusic& music);
// False when none of the chord's heads stands in the cell.
bool Lay_OutChordStem(QvNoteGroup& group, const QvSlide::qvStaffMusic& music, qvLaidChordStem* pStem);

// The staff's music in the frame f, whose lines it spaces evenly from bottom to top: the key's
// accidental (the key signature's kind where the staff shows it, else the key's own), the staff's
// layout, the notes of the bars in the cell and their boxes, then the groups reaching into the cell
// with their beams and chord stems, laid out from those boxes.
QvSlide::qvStaffMusic Lay_OutStaffMusic(const qvStaffFrame& f, const boost::shared_ptr<QvStaff>& spStaff,
                                        const QvNotation& notation);

// ---- The cell ----

// The ledger spaces the notation keeps above the first staff and between the others, in line spacings.
void LedgerSpaces(const QvNotation& notation, unsigned& nLedger1, unsigned& nLedger2);

// A notation cell's frame, laid out whole before any of it is drawn: the cell's ground and ink, the
// content centred on the cell, the music placed so that the played position stays in view (a slide
// whose count-off and song are under a beat lasts one beat), the bars in view, where the staves start
// under the chord titles and diagrams, each staff's music and the braces of the groups. The drawing
// (GGENERIC_SLIDE_NOTATION_DRAW.cpp) reads it and writes nothing into it.
struct qvNotationCellFrame {
  float x0 = 0.0f, x1 = 0.0f;
  qvInstrument eInstrument = QV_INSTRUMENT_KEYBOARD;
  unsigned nKind = 0;
  float fScale = 0.0f;
  double fPlayed = 0.0;
  bool bPlaying = false, bPick = false, bSelected = false;
  float afFill[4] = {};
  float afPlate[3] = {};
  // The cell lays a ground of its fill under its staves; its stroke colour, for the titles row.
  bool bFilled = false;
  double acStroke[4] = {0, 0, 0, 1};
  unsigned nLedger1 = 0, nLedger2 = 0;
  float s = 0.0f, fHeader = 0.0f, fClefAndKey = 0.0f;
  bool bTitles = false, bDiagrams = false;
  // The title block shows (a keyboard cell's only with titles) and this pass draws it.
  bool bTitleBlock = false;
  float yTop = 0.0f, yBottom = 0.0f;
  double fCountoff = 0.0, fTotalBeats = 0.0, fBarWidth = 0.0, fBeatWidth = 0.0, fMusicWidth = 0.0, fPlayedX = 0.0;
  double fMusicLeft = 0.0, fOrigin = 0.0;
  std::pair<unsigned, unsigned> bars{0, 0};  // the bars in view, which the titles read
  std::vector<QvSlide::qvTitledChange> vTitled{};  // the changes titled over them, when the title block shows
  float yStaves = 0.0f;  // where the first staff's ledger space starts: under the titles placed, if any
  std::vector<QvSlide::qvStaffMusic> vStaves{};
  // The brace joining a group of two staves or more, drawn after the group's last staff.
  struct Brace {
    std::size_t ziAfter;
    float yLow, yHigh;
  };
  std::vector<Brace> vBraces{};
  float fLowest = 0.0f, fHighest = 0.0f;  // the staves' span, which the played bar's band covers

  // The header's left: the staff's start, held at the cell's left edge once the music scrolls past it.
  float Get_xHeader() const { return std::max(static_cast<float>(fOrigin) - fHeader, x0); }
  qvStaffFrame Get_StaffFrame(float fStaffTop, float fStaffBottom, bool bFirstStaff) const;
};

// What a frame of the cell is laid out from besides the cell's layout: the pass and the sound's state.
struct qvNotationCellInput {
  float x0, y0, x1, y1;
  qvInstrument eInstrument;
  unsigned nKind;
  double fPlayed;
  bool bPlaying;
};
qvNotationCellFrame Lay_OutNotationCellFrame(QvSlide& slide, const QvSlide::qvNotationCellLayout& layout,
                                             const boost::shared_ptr<QvSlideCell>& spCell,
                                             const boost::shared_ptr<QvNotation>& spNotation,
                                             const qvNotationCellInput& in);
// The boxes of the frame's notes in the cell, where a click on a note lands and what the note
// groups of other readers join: written on the notes from the frame, before any of it is drawn.
void Record_NotationNoteBoxes(const qvNotationCellFrame& F);

// ---- Header measures ----

// A time signature's two numbers and the step of their digits: a box half the staff high, or the
// text font's widest digit where it is wider; what it takes is fStep for each digit of the wider.
struct qvTimeSignatureLayout {
  std::wstring awszNumbers[2];
  float k = 0.0f, fSize = 0.0f, fStep = 0.0f;
  std::size_t nWidest = 0;
};
qvTimeSignatureLayout Lay_OutTimeSignature(float fBottom, float fTop, const std::vector<float>& vfLines,
                                           float fSizeFactor, qvTimeSignature eSignature);

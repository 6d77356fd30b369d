// Where a notation cell's music stands, worked out before any of it is drawn: the frame each staff is
// drawn in, the layout of a staff's notes (kept from frame to frame while its notes and spacing stay),
// and in each frame the places of the beams and the chord stems, from the boxes of the notes. The
// drawing (GGENERIC_SLIDE_NOTATION_DRAW.cpp) and its pick pass read them. Main thread.
//
// Sections:
// ---- Frames, boxes and stems ----
// ---- The staff's layout ----
// ---- Beams and chord stems ----
// ---- The cell ----
#pragma once

#include <cstddef>
#include <map>
#include <unordered_map>
#include <vector>

#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_UTILS_SEQ.h"

class QvNote;
class QvNoteGroup;
class QvNotation;
class QvStaff;

// ---- Frames, boxes and stems ----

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

// One staff's music while it is drawn: where the staff stands, and the boxes its notes record for
// the groups drawn after them.
struct QvSlide::qvStaffMusic {
  const qvStaffFrame& f;
  const boost::shared_ptr<QvStaff>& spStaff;
  qvStaff eStaff;
  qvAccidental eKeyAccidental;
  const std::vector<float>& vfLines;
  bool bClef;
  float s;
  // The boxes of the notes drawn in this frame; those of notes out of the cell are the layout's.
  std::map<const QvNote*, qvNoteBox> mBoxes;
  const qvStaffLayout* pLayout = nullptr;

  // A note's box in the frame: as drawn, or where the layout puts it out of the cell.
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
qvLaidBeam Lay_OutBeam(QvNoteGroup& group, const QvSlide::qvStaffMusic& music);

// A chord's one stem: from the head at yNear past the head at yFar, and the value its flags show.
struct qvLaidChordStem {
  float xHead = 0.0f, yNear = 0.0f, yFar = 0.0f;
  qvLaidStem stem{};
  qvNoteDuration eDuration = QV_NOTEDURATION_QUARTER;
};
// False when none of the chord's heads was drawn in this frame.
bool Lay_OutChordStem(QvNoteGroup& group, const QvSlide::qvStaffMusic& music, qvLaidChordStem* pStem);

// ---- The cell ----

// The ledger spaces the notation keeps above the first staff and between the others, in line spacings.
void LedgerSpaces(const QvNotation& notation, unsigned& nLedger1, unsigned& nLedger2);
// The layout of the notation cell drawn last on screen, which the drawing sets.
QvSlide::qvNotationCellLayout& LastNotationCellLayout();

// GpTabTrack, GpTabBar and GpTabColumn: a tablature's columns and bars, the lengths of columns and
// of let-ring notes, the voices and beams a five-line staff of the track shows, the spelling of
// its pitches, and the edits that rebuild bars from the columns' lengths.
//
// Sections:
// ---- Columns ----
// ---- Vectors ----
// ---- Bars and times ----
// ---- Let ring and voices ----
// ---- Note values and beams ----
// ---- Spelling ----
// ---- Rebuilding bars and editing columns ----
#include <algorithm>
#include <boost/make_shared.hpp>

#include "generic/files/GGENERIC_UIFILEIO_GPTAB.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"

namespace {

// Times, voices, beams and spelling are all worked out from one list of columns, while a bar holds
// only the index of its first column and its metre. The analyses write their results back into the
// columns, and order matters: calcVoices must run before calcBeams, because note values are looked
// up by voice. Edits work at cursorColumn and change columns, and arrangeBars then lays the
// lengths out over the bars again, splitting notes at bar lines into tied columns. Lengths must
// match a plain, dotted or triplet value to be stored exactly.
constexpr std::uint8_t kNoFret = 255;
// An effect code, not a fret: the note sounds on past its own column until something on its
// string, or the bar's end, stops it.
constexpr std::uint8_t kLetRing = 5;
// Set on a string without a new note to end a note that rings there.
constexpr std::uint8_t kStopRing = 6;
constexpr int kStandardDurations[6] = {480, 240, 120, 60, 30, 15};

// Dead notes fail this test although they differ from kNoFret, so code that needs a pitch asks
// here and code that needs any struck note compares with kNoFret.
bool Get_bFret(std::uint8_t nCode) { return nCode <= QV_MIDI_DATA_MAX; }

}  // namespace

// ---- Columns -------------------------------------------------------------------------------------

std::uint16_t GpTabColumn::fullDuration() const {
  // The dot is applied before the triplet, in whole ticks: 120 dotted is 180, 120 as a triplet is
  // 80, and with both flags 180 * 2 / 3 gives 120 again.
  int n = baseDuration;
  if (columnFlags & kDotted) n += n / 2;
  if (columnFlags & kTriplet) n = n * 2 / 3;
  return static_cast<std::uint16_t>(n);
}

void GpTabColumn::setFullDuration(std::uint16_t nLength) {
  // Only the two length flags are dropped; a tie or palm mute on the column survives a change of
  // length.
  columnFlags &= ~(kDotted | kTriplet);
  for (const int d : kStandardDurations) {
    if (nLength == d) {
      baseDuration = nLength;
      return;
    }
    // 180 matches here at d = 120, so it is stored as base 120 with a dot, and fullDuration gives
    // 180 back.
    if (nLength == d * 3 / 2) {
      baseDuration = static_cast<std::uint16_t>(nLength * 2 / 3);
      columnFlags |= kDotted;
      return;
    }
    // 80 matches at d = 120 and becomes base 120 with the triplet flag.
    if (nLength == d * 2 / 3) {
      baseDuration = static_cast<std::uint16_t>(nLength * 3 / 2);
      columnFlags |= kTriplet;
      return;
    }
  }
  baseDuration = 120;
}

// Empties frets and effects only; length, flags, voices and spelling stay as they are.
void GpTabColumn::clearStrings() {
  stringFrets.fill(kNoFret);
  stringEffects.fill(0);
}

// ---- Vectors -------------------------------------------------------------------------------------

namespace {

boost::shared_ptr<GpTabColumn> New_spColumn() {
  const boost::shared_ptr<GpTabColumn> spColumn = boost::make_shared<GpTabColumn>();
  // A new column's frets start as zeros, which would read as open strings, so they must be set to
  // "no note" before the column is used.
  spColumn->clearStrings();
  spColumn->stringVoices.fill(kNoFret);
  return spColumn;
}

// Elements are made one at a time because a plain resize would fill the vector with null pointers,
// and code elsewhere dereferences every element unchecked. Each new slot gets an object of its
// own.
template <class T, class Make>
void Resize(std::vector<boost::shared_ptr<T>>& vsp, std::size_t n, Make make) {
  if (n < vsp.size()) vsp.resize(n);
  while (vsp.size() < n) vsp.push_back(make());
}

}  // namespace

void ResizeVector(std::vector<boost::shared_ptr<GpTabTrack>>& vspTracks, std::size_t n) {
  // New tracks have six strings and 24 frets, and the constructor gives each one a column and a
  // bar.
  Resize(vspTracks, n, [] { return boost::make_shared<GpTabTrack>(GP_TRACKMODE_DEFAULT, "Untitled", 0, 0, 0, 6, 24); });
}

void ResizeVector(std::vector<boost::shared_ptr<GpTabBar>>& vspBars, std::size_t n) {
  // A new bar's metre is 0/0, which counts as length 0 until the caller fills it in.
  Resize(vspBars, n, [] { return boost::make_shared<GpTabBar>(); });
}

void ResizeVector(std::vector<boost::shared_ptr<GpTabColumn>>& vspColumns, std::size_t n) { Resize(vspColumns, n, New_spColumn); }

// A track is never built empty: one blank column and one 4/4 bar make the cursor's start at column
// 0 and bar 0 valid at once.
GpTabTrack::GpTabTrack(gpTrackMode eMode, const std::string& szName, std::uint8_t nChannel, int iBank, std::uint8_t nPatch,
                       std::uint8_t nStrings, std::uint8_t nFrets)
    : stringCount(nStrings), fretCount(nFrets), midiChannel(nChannel), midiBank(iBank), midiPatch(nPatch), trackName(szName),
      trackMode(eMode) {
  // MIDI pitches of the open strings, lowest first; strings past the sixth keep pitch 0 until they
  // are set.
  const std::uint8_t anStandard[6] = {40, 45, 50, 55, 59, 64};
  std::copy(anStandard, anStandard + 6, openStrings.begin());
  tabColumns.push_back(New_spColumn());
  const boost::shared_ptr<GpTabBar> spBar = boost::make_shared<GpTabBar>();
  spBar->timeNumerator = 4;
  spBar->timeDenominator = 4;
  tabBars.push_back(spBar);
}

// Accepts undotted values only; callers scale a dotted or triplet length back before asking.
bool GpTabTrack::isExactNoteDur(int nTicks) {
  return std::find(std::begin(kStandardDurations), std::end(kStandardDurations), nTicks) != std::end(kStandardDurations);
}

// ---- Bars and times ------------------------------------------------------------------------------

int GpTabTrack::trackDuration() const {
  int n = 0;
  for (const boost::shared_ptr<GpTabColumn>& spColumn : tabColumns) n += spColumn->fullDuration();
  return n;
}

// Finds the column in which a time begins: a column owns its first tick but not its end. With two
// columns of 120, time 120 is column 1 at offset 0. A negative time, or one at or past the track's
// end, gives -1.
int GpTabTrack::findCStart(int nTime, int& nOffset) const {
  nOffset = 0;
  if (nTime < 0 || nTime >= trackDuration()) return -1;
  int nStart = 0;
  for (std::size_t zi = 0; zi < tabColumns.size(); ++zi) {
    const int nLength = tabColumns[zi]->fullDuration();
    if (nStart <= nTime && nTime < nStart + nLength) {
      nOffset = nTime - nStart;
      return static_cast<int>(zi);
    }
    nStart += nLength;
  }
  return -1;
}

// The counterpart for end times: a column owns its end but not its start. With two columns of 120,
// time 120 is column 0 at offset 120, so a span ending there does not reach into column 1.
int GpTabTrack::findCEnd(int nTime, int& nOffset) const {
  nOffset = 0;
  if (nTime <= 0 || nTime > trackDuration()) return -1;
  int nStart = 0;
  for (std::size_t zi = 0; zi < tabColumns.size(); ++zi) {
    const int nLength = tabColumns[zi]->fullDuration();
    if (nStart < nTime && nTime <= nStart + nLength) {
      nOffset = nTime - nStart;
      return static_cast<int>(zi);
    }
    nStart += nLength;
  }
  return -1;
}

// Relies on bars being sorted by startColumn. The last bar has no successor to compare with, so it
// takes whatever the loop did not place, including an index past the last column.
int GpTabTrack::barNr(int ziColumn) const {
  if (ziColumn < 0 || tabBars.empty()) return -1;
  for (std::size_t zi = 0; zi + 1 < tabBars.size(); ++zi)
    if (tabBars[zi]->startColumn <= ziColumn && ziColumn < tabBars[zi + 1]->startColumn) return static_cast<int>(zi);
  return static_cast<int>(tabBars.size()) - 1;
}

// The result is inclusive. For an empty bar after the first it lies before the bar's own start, so
// loops from startColumn do nothing; the floor of 0 keeps it usable as an index only while the
// track has columns.
int GpTabTrack::lastColumn(int ziBar) const {
  const int nLast = ziBar + 1 >= static_cast<int>(tabBars.size()) ? static_cast<int>(tabColumns.size()) - 1
                                                                   : tabBars[ziBar + 1]->startColumn - 1;
  return std::max(0, nLast);
}

// True when the bar holds at least one note; a dead note counts, effects alone do not.
bool GpTabTrack::barStatus(int ziBar) const {
  if (ziBar < 0 || ziBar >= static_cast<int>(tabBars.size())) return false;
  for (int c = tabBars[ziBar]->startColumn; c <= lastColumn(ziBar) && c < static_cast<int>(tabColumns.size()); ++c)
    for (int s = 0; s < stringCount && s < kGpStrings; ++s)
      if (tabColumns[c]->stringFrets[s] != kNoFret) return true;
  return false;
}

int GpTabTrack::Get_nBarLength(int ziBar) const {
  const GpTabBar& bar = *tabBars[ziBar];
  // A whole note is 480 ticks, so 4/4 gives 480 and 6/8 gives 6 * 480 / 8 = 360. Multiplying first
  // avoids losing the fraction, and a zero denominator yields 0 instead of a division by zero.
  return bar.timeDenominator ? bar.timeNumerator * 480 / bar.timeDenominator : 0;
}

// Adds up what the columns of the cursor's bar really fill, to be set against
// maxCurrentBarDuration, which is what the metre allows. cursorBar must be a valid index.
std::uint16_t GpTabTrack::currentBarDuration() const {
  int n = 0;
  for (int c = tabBars[cursorBar]->startColumn; c <= lastColumn(cursorBar) && c < static_cast<int>(tabColumns.size()); ++c)
    n += tabColumns[c]->fullDuration();
  return static_cast<std::uint16_t>(n);
}

std::uint16_t GpTabTrack::maxCurrentBarDuration() const { return static_cast<std::uint16_t>(Get_nBarLength(cursorBar)); }

// The first bar shows its metre, later ones only on a change from the bar before; a change of key
// byte does not count.
bool GpTabTrack::showBarSig(int ziBar) const {
  if (ziBar < 1) return true;
  return tabBars[ziBar]->timeNumerator != tabBars[ziBar - 1]->timeNumerator ||
         tabBars[ziBar]->timeDenominator != tabBars[ziBar - 1]->timeDenominator;
}

// barNr gives -1 for a negative cursor or a track without bars, and the floor turns that into bar
// 0.
void GpTabTrack::updateXB() { cursorBar = std::max(0, barNr(cursorColumn)); }

// ---- Let ring and voices -------------------------------------------------------------------------

bool GpTabTrack::isRingingAt(int ziString, int ziColumn) const {
  bool bRinging = false;
  const int ziBar = barNr(ziColumn);
  if (ziBar < 0) return false;
  // The scan starts at the bar's first column, so ringing never crosses a bar line, and it stops
  // before ziColumn, whose own codes have no say. The latest fret decides: a new note without let
  // ring silences the earlier one.
  for (int c = tabBars[ziBar]->startColumn; c < ziColumn; ++c) {
    const GpTabColumn& column = *tabColumns[c];
    if (Get_bFret(column.stringFrets[ziString])) bRinging = column.stringEffects[ziString] == kLetRing;
    else if (column.stringEffects[ziString] == kStopRing) bRinging = false;
  }
  return bRinging;
}

// Counts the columns a note lasts, itself included. Without let ring, or for a bad index, that is
// 1.
int GpTabTrack::noteNrCols(int ziColumn, int ziString) const {
  if (ziColumn < 0 || ziColumn >= static_cast<int>(tabColumns.size()) || ziString < 0 || ziString >= stringCount) return 1;
  const GpTabColumn& column = *tabColumns[ziColumn];
  if (column.stringFrets[ziString] == kNoFret || column.stringEffects[ziString] != kLetRing) return 1;
  const int nLast = lastColumn(barNr(ziColumn));
  if (ziColumn == nLast) return 1;
  int j = 0;
  // j counts the columns passed without a stop. For a note in column 0 of a bar ending at column
  // 3, a stop in column 2 is met with j = 1 and gives 2: columns 0 and 1 sound.
  for (int c = ziColumn + 1; c < nLast; ++c) {
    const GpTabColumn& next = *tabColumns[c];
    if (next.stringFrets[ziString] != kNoFret || next.stringEffects[ziString] == kStopRing) return j + 1;
    ++j;
  }
  // The bar's last column is tested apart because it belongs to the note when nothing ends the
  // note there. In the same bar j is 2 by now: a stop in column 3 gives 3, no stop gives 4.
  const GpTabColumn& last = *tabColumns[nLast];
  return last.stringFrets[ziString] != kNoFret || last.stringEffects[ziString] == kStopRing ? j + 1 : j + 2;
}

std::uint16_t GpTabTrack::noteDuration(int ziColumn, int ziString) const {
  int n = 0;
  const int nColumns = noteNrCols(ziColumn, ziString);
  // Sums full lengths over the span, so a let-ring note over four columns of 60 lasts 240.
  for (int c = ziColumn; c < ziColumn + nColumns && c < static_cast<int>(tabColumns.size()); ++c) n += tabColumns[c]->fullDuration();
  return static_cast<std::uint16_t>(n);
}

bool GpTabTrack::hasMultiVoices() const {
  for (const boost::shared_ptr<GpTabColumn>& spColumn : tabColumns)
    for (int s = 0; s < stringCount && s < kGpStrings; ++s)
      if (spColumn->stringEffects[s] == kLetRing) return true;
  return false;
}

void GpTabTrack::calcVoices() {
  const int nColumns = static_cast<int>(tabColumns.size());
  const int nStrings = std::min<int>(stringCount, kGpStrings);
  // kNoFret here means "no voice yet"; the second pass finds the notes left over by it.
  for (const boost::shared_ptr<GpTabColumn>& spColumn : tabColumns) spColumn->stringVoices.fill(kNoFret);
  if (hasMultiVoices()) {
    // Voice 0 is built as one line without overlaps. The lowest note of a column leads it, notes
    // of equal span join, and the walk then jumps over that span. A bass ringing through four
    // columns takes voice 0 alone, and the melody above it falls to voice 1.
    for (int c = 0; c < nColumns;) {
      int n = 0;
      for (int s = 0; s < nStrings; ++s) {
        if (tabColumns[c]->stringFrets[s] == kNoFret) continue;
        if (n == 0) {
          tabColumns[c]->stringVoices[s] = 0;
          n = noteNrCols(c, s);
        } else if (noteNrCols(c, s) == n) {
          tabColumns[c]->stringVoices[s] = 0;
        }
      }
      c += n > 0 ? n : 1;
    }
    for (const boost::shared_ptr<GpTabColumn>& spColumn : tabColumns)
      for (int s = 0; s < nStrings; ++s)
        if (spColumn->stringFrets[s] != kNoFret && spColumn->stringVoices[s] == kNoFret) spColumn->stringVoices[s] = 1;
    for (const boost::shared_ptr<GpTabColumn>& spColumn : tabColumns) {
      int nVoice0 = 0;
      bool bVoice1 = false;
      for (int s = 0; s < nStrings; ++s) {
        if (spColumn->stringFrets[s] == kNoFret) continue;
        nVoice0 += spColumn->stringVoices[s] == 0;
        bVoice1 = bVoice1 || spColumn->stringVoices[s] == 1;
      }
      // If every note of a chord landed in voice 0, the lowest stays there and the rest move up to
      // voice 1. Single notes and columns already split are left alone.
      if (bVoice1 || nVoice0 <= 1) continue;
      bool bLowest = true;
      for (int s = 0; s < nStrings; ++s) {
        if (spColumn->stringFrets[s] == kNoFret) continue;
        if (!bLowest) spColumn->stringVoices[s] = 1;
        bLowest = false;
      }
    }
  } else {
    // Without any let ring a single voice is enough, and it is voice 1, not 0.
    for (const boost::shared_ptr<GpTabColumn>& spColumn : tabColumns)
      for (int s = 0; s < nStrings; ++s)
        if (spColumn->stringFrets[s] != kNoFret) spColumn->stringVoices[s] = 1;
  }
  // Tied columns made by addNewColumn have no frets and so got no voice above. Going left to right
  // lets a chain of ties hand the same voices along.
  for (int c = 1; c < nColumns; ++c)
    if (tabColumns[c]->columnFlags & GpTabColumn::kTie) tabColumns[c]->stringVoices = tabColumns[c - 1]->stringVoices;
}

// ---- Note values and beams -----------------------------------------------------------------------

bool GpTabTrack::getNoteTypeAndDots(int ziColumn, int iVoice, int& nType, int& nDots, bool& bTriplet) const {
  nType = 0;
  nDots = 0;
  bTriplet = false;
  if (ziColumn < 0 || ziColumn >= static_cast<int>(tabColumns.size())) return false;
  int c = ziColumn;
  // A tied column has no frets of its own, so the string is looked up in the column before; the
  // length is still taken from ziColumn itself.
  if (c > 0 && (tabColumns[c]->columnFlags & GpTabColumn::kTie)) --c;
  int ziString = -1;
  // The highest string in the voice speaks for all its notes.
  for (int s = std::min<int>(stringCount, kGpStrings) - 1; s >= 0 && ziString < 0; --s)
    if (tabColumns[c]->stringFrets[s] != kNoFret && tabColumns[c]->stringVoices[s] == iVoice) ziString = s;
  if (ziString < 0) return false;
  const int d = noteDuration(ziColumn, ziString);
  // Undoes each kind of length in turn: 180 * 2 / 3 = 120 is one dot, 210 * 4 / 7 = 120 two dots,
  // 80 * 3 / 2 = 120 a triplet. If nothing fits, nType stays 0 and the result is still true, since
  // the voice does have a note.
  if (isExactNoteDur(d)) nType = d;
  else if (isExactNoteDur(d * 2 / 3)) nType = d * 2 / 3, nDots = 1;
  else if (isExactNoteDur(d * 4 / 7)) nType = d * 4 / 7, nDots = 2;
  else if (isExactNoteDur(d * 3 / 2)) nType = d * 3 / 2, bTriplet = true;
  return true;
}

// Tells whether a beat ends within or at the end of this column, by comparing the beat number
// before and after it. In 4/4 with columns of 60, the first goes from 0 to 60 (beat 0 both times,
// no break) and the second from 60 to 120 (0 to 1, break).
bool GpTabTrack::mustBreakBeam(int ziBar, int ziColumn) const {
  int u = 1;
  switch (tabBars[ziBar]->timeDenominator) {
    case 1: u = 480; break;
    case 2: u = 240; break;
    case 4: u = 120; break;
    case 8: u = 60; break;
    case 16: u = 30; break;
    case 32: u = 15; break;
    default: break;
  }
  int s = 0;
  for (int c = tabBars[ziBar]->startColumn; c < ziColumn; ++c) s += tabColumns[c]->fullDuration();
  return s / u != (s + tabColumns[ziColumn]->fullDuration()) / u;
}

bool GpTabTrack::Get_bAnyFret(int ziColumn) const {
  for (int s = 0; s < kGpStrings; ++s)
    if (Get_bFret(tabColumns[ziColumn]->stringFrets[s])) return true;
  return false;
}

// A missing neighbour or a voice silent in that column reads as a whole note, too long to be
// beamed, so callers need no separate test.
int GpTabTrack::Get_nTypeOr480(int ziColumn, int iVoice) const {
  int nType = 0, nDots = 0;
  bool bTriplet = false;
  return ziColumn >= 0 && getNoteTypeAndDots(ziColumn, iVoice, nType, nDots, bTriplet) ? nType : 480;
}

// Only values below a quarter are beamed. Four columns of 60 in 4/4 come out as s, e, s, e,
// because the beam breaks after each beat.
char GpTabTrack::beamL1(int iVoice, int ziColumn, int ziBar) const {
  if (!Get_bAnyFret(ziColumn)) return 'n';
  int nType = 0, nDots = 0;
  bool bTriplet = false;
  if (!getNoteTypeAndDots(ziColumn, iVoice, nType, nDots, bTriplet) || nType >= 120) return 'n';
  // Neighbours outside the bar are -1, which keeps beams from crossing a bar line.
  const int ziPrev = ziColumn > tabBars[ziBar]->startColumn ? ziColumn - 1 : -1;
  const int ziNext = ziColumn < lastColumn(ziBar) ? ziColumn + 1 : -1;
  // The break test is on the previous column, since a beat ending there cuts the link between the
  // two.
  const bool bLinkedBack = ziPrev >= 0 && Get_nTypeOr480(ziPrev, iVoice) <= 60 && !mustBreakBeam(ziBar, ziPrev) && Get_bAnyFret(ziPrev);
  if (mustBreakBeam(ziBar, ziColumn)) return bLinkedBack ? 'e' : 'n';
  if (ziNext >= 0 && Get_nTypeOr480(ziNext, iVoice) <= 60 && Get_bAnyFret(ziNext)) return bLinkedBack ? 'c' : 's';
  return bLinkedBack ? 'e' : 'n';
}

char GpTabTrack::beamL2plus(int iVoice, int ziColumn, int ziBar, int iLevel) const {
  int nType = 0, nDots = 0;
  bool bTriplet = false;
  if (!getNoteTypeAndDots(ziColumn, iVoice, nType, nDots, bTriplet)) return 'n';
  int nLimit = 0;
  // Level 2 needs a value shorter than 60 and level 3 one shorter than 30; nLimit is the longest
  // neighbour that can share that level.
  if (iLevel == 2 && nType < 60) nLimit = 30;
  else if (iLevel == 3 && nType < 30) nLimit = 15;
  else return 'n';
  const int ziPrev = ziColumn > tabBars[ziBar]->startColumn ? ziColumn - 1 : -1;
  const int ziNext = ziColumn < lastColumn(ziBar) ? ziColumn + 1 : -1;
  const int nPrev = Get_nTypeOr480(ziPrev, iVoice);
  const int nNext = Get_nTypeOr480(ziNext, iVoice);
  switch (beamL1(iVoice, ziColumn, ziBar)) {
    // Going forward needs no break test, because beamL1 answers 'c' only when no beat ends at this
    // column. With no short enough neighbour on either side, a forward hook is drawn.
    case 'c': {
      const bool bBack = ziPrev >= 0 && nPrev <= nLimit && !mustBreakBeam(ziBar, ziPrev);
      const bool bOn = ziNext >= 0 && nNext <= nLimit;
      return bBack && bOn ? 'c' : bOn ? 's' : bBack ? 'e' : 'f';
    }
    // For a dotted 60 followed by a 30, the second note ends the first-level beam, but its
    // neighbour's type 60 exceeds 30, so level 2 becomes a backward hook.
    case 'e': return ziPrev < 0 || nPrev > nLimit ? 'b' : 'e';
    case 's': return ziNext < 0 || nNext > nLimit ? 'f' : 's';
    default: return 'n';
  }
}

// Needs the voices from calcVoices, and must be run again after lengths, frets or bars change.
void GpTabTrack::calcBeams() {
  for (int b = 0; b < static_cast<int>(tabBars.size()); ++b) {
    for (int c = tabBars[b]->startColumn; c <= lastColumn(b) && c < static_cast<int>(tabColumns.size()); ++c) {
      for (int v = 0; v < 2; ++v) {
        GpVoiceBeam& beam = tabColumns[c]->voiceBeams[v];
        beam.iValue0 = beam.iValue1 = 0;
        beam.acBeams[0] = beamL1(v, c, b);
        beam.acBeams[1] = beamL2plus(v, c, b, 2);
        beam.acBeams[2] = beamL2plus(v, c, b, 3);
      }
    }
  }
}

// ---- Spelling ------------------------------------------------------------------------------------

void GpTabTrack::calcStepAltOct() {
  const int nStrings = std::min<int>(stringCount, kGpStrings);
  for (const boost::shared_ptr<GpTabColumn>& spColumn : tabColumns) {
    // Cleared for all columns first, so rests, dead notes and notes that cannot be spelled keep a
    // blank step rather than an old result.
    for (int s = 0; s < nStrings; ++s) {
      spColumn->stringSteps[s] = ' ';
      spColumn->stringAlters[s] = 0;
      spColumn->stringOctaves[s] = 0;
      spColumn->stringAccidentals[s] = GP_ACCID_NONE;
    }
  }
  if (tabBars.empty()) return;
  GpAccidentals accidentals;
  // The one key of the track is its first bar's (a byte read signed).
  accidentals.setKeySig(static_cast<std::int8_t>(tabBars[0]->keyByte & 0xFF));
  for (int b = 0; b < static_cast<int>(tabBars.size()); ++b) {
    // Signs printed in one bar do not hold in the next.
    accidentals.resetToKeySig();
    for (int c = tabBars[b]->startColumn; c <= lastColumn(b) && c < static_cast<int>(tabColumns.size()); ++c) {
      GpTabColumn& column = *tabColumns[c];
      accidentals.startChord();
      // The whole chord is entered before any note is spelled, because the letter for one pitch
      // depends on which letters the others take.
      for (int s = 0; s < nStrings; ++s)
        if (Get_bFret(column.stringFrets[s])) accidentals.addPitch(column.stringFrets[s] + openStrings[s]);
      accidentals.calcChord();
      for (int s = 0; s < nStrings; ++s) {
        if (!Get_bFret(column.stringFrets[s])) continue;
        std::string szStep;
        int iAlter = 0, iOctave = 0;
        gpAccid eAccidental = GP_ACCID_NONE;
        if (!accidentals.getNote(column.stringFrets[s] + openStrings[s], szStep, iAlter, iOctave, eAccidental)) continue;
        column.stringSteps[s] = szStep[0];
        column.stringAlters[s] = static_cast<std::int8_t>(iAlter);
        column.stringOctaves[s] = static_cast<std::uint8_t>(iOctave);
        column.stringAccidentals[s] = eAccidental;
      }
    }
  }
}

// ---- Rebuilding bars and editing columns ---------------------------------------------------------

void GpTabTrack::arrangeBars() {
  // Entries are copies, because tabColumns is emptied before they are laid out again.
  std::vector<GpTabColumn> vEntries;
  for (std::size_t zi = 0; zi < tabColumns.size(); ++zi) {
    const GpTabColumn& column = *tabColumns[zi];
    // Ties are folded back into the note they extend, so a note split by an earlier run is laid
    // out whole. A tie in column 0 has nothing to join and stays an entry.
    if ((column.columnFlags & GpTabColumn::kTie) && zi > 0 && !vEntries.empty()) {
      vEntries.back().baseDuration = static_cast<std::uint16_t>(vEntries.back().baseDuration + column.fullDuration());
      continue;
    }
    vEntries.push_back(column);
    // baseDuration now holds the full length, and the flags must go or a dot would be counted
    // twice.
    vEntries.back().baseDuration = column.fullDuration();
    vEntries.back().columnFlags &= ~(GpTabColumn::kDotted | GpTabColumn::kTriplet);
  }
  if (tabBars.empty()) ResizeVector(tabBars, 1);
  tabBars[0]->startColumn = 0;
  tabColumns.clear();
  int k = 0;
  int nRoom = Get_nBarLength(0);
  for (const GpTabColumn& entry : vEntries) {
    int d = entry.baseDuration;
    bool bTie = false;
    // A bar of length 0 could never use up d, so the loop also ends when there is no room.
    while (d > 0 && nRoom > 0) {
      if (d < nRoom) {
        addNewColumn(entry, d, bTie);
        nRoom -= d;
        break;
      }
      // The part that fits closes the bar, and the rest goes on as a tie. In 4/4, after a 360, a
      // 240 meets 120 of room: 120 goes into this bar and a tied 120 opens the next.
      addNewColumn(entry, nRoom, bTie);
      d -= nRoom;
      if (static_cast<int>(tabBars.size()) < k + 2) {
        ResizeVector(tabBars, static_cast<std::size_t>(k) + 2);
        // Existing bars keep their own metre; an added one takes over the previous bar's, since
        // 0/0 would leave no room for notes.
        tabBars[k + 1]->timeNumerator = tabBars[k]->timeNumerator;
        tabBars[k + 1]->timeDenominator = tabBars[k]->timeDenominator;
      }
      tabBars[k + 1]->startColumn = static_cast<int>(tabColumns.size());
      ++k;
      nRoom = Get_nBarLength(k);
    }
  }
  // When the last note fills its bar exactly, a following bar has been opened with no column in
  // it; it is dropped here.
  if (tabBars.size() > 1 && tabBars.back()->startColumn >= static_cast<int>(tabColumns.size())) tabBars.pop_back();
  if (tabColumns.empty()) ResizeVector(tabColumns, 1);
  cursorColumn = std::min(cursorColumn, static_cast<int>(tabColumns.size()) - 1);
  updateXB();
}

// Cuts a length greedily into notatable pieces: 300 becomes 240 and a tied 60. bTie is both input
// and output: it is true after the first piece, so arrangeBars can go on in the next bar with a
// tied column.
void GpTabTrack::addNewColumn(const GpTabColumn& column, int nLength, bool& bTie) {
  // Must stay in descending order, because the first entry that fits is taken.
  static const int kPieces[18] = {720, 480, 360, 320, 240, 180, 160, 120, 90, 80, 60, 45, 40, 30, 23, 20, 15, 10};
  while (nLength >= 1) {
    int nPiece = nLength;
    for (const int n : kPieces)
      if (n <= nLength) {
        nPiece = n;
        break;
      }
    const boost::shared_ptr<GpTabColumn> spCopy = boost::make_shared<GpTabColumn>(column);
    spCopy->setFullDuration(static_cast<std::uint16_t>(nPiece));
    if (bTie) {
      spCopy->columnFlags |= GpTabColumn::kTie;
      // A tied piece strikes nothing new; an arrangeBars run later joins it to its note again by
      // the flag.
      spCopy->stringFrets.fill(kNoFret);
    }
    tabColumns.push_back(spCopy);
    bTie = true;
    nLength -= nPiece;
  }
}

void GpTabTrack::insertColumn(int nColumns) {
  if (nColumns <= 0) return;
  const int nAt = std::max(0, std::min(cursorColumn, static_cast<int>(tabColumns.size())));
  for (int zi = 0; zi < nColumns; ++zi) {
    // Each insertion pushes the cursor's original column one place on, so nAt + zi finds that same
    // column every time and all new columns copy its length and flags. Past the end there is
    // nothing to copy, and a default column is used.
    const boost::shared_ptr<GpTabColumn> spNew = nAt + zi < static_cast<int>(tabColumns.size())
                                                     ? boost::make_shared<GpTabColumn>(*tabColumns[nAt + zi])
                                                     : New_spColumn();
    spNew->clearStrings();
    tabColumns.insert(tabColumns.begin() + nAt + zi, spNew);
  }
}

// Divides a column in two without shortening what is heard: the second half is empty and the notes
// of the first ring through it.
void GpTabTrack::splitColumn(int ziColumn, int nLength) {
  if (ziColumn < 0 || ziColumn >= static_cast<int>(tabColumns.size()) || nLength < 0 || nLength >= tabColumns[ziColumn]->fullDuration()) return;
  // Read before the first half is shortened, as the second half's length depends on it.
  const int nOld = tabColumns[ziColumn]->fullDuration();
  // insertColumn works at the cursor, so the cursor is moved there and stays on the second half
  // afterwards.
  cursorColumn = ziColumn + 1;
  insertColumn(1);
  tabColumns[ziColumn]->setFullDuration(static_cast<std::uint16_t>(nLength));
  tabColumns[ziColumn + 1]->columnFlags = 0;
  tabColumns[ziColumn + 1]->setFullDuration(static_cast<std::uint16_t>(nOld - nLength));
  for (int s = 0; s < kGpStrings; ++s)
    if (Get_bFret(tabColumns[ziColumn]->stringFrets[s])) tabColumns[ziColumn]->stringEffects[s] = kLetRing;
  // Without a stop in the column after the halves, noteNrCols would let the note ring on, up to
  // the bar's end. Strings that have a new fret there need none.
  if (ziColumn + 2 < static_cast<int>(tabColumns.size()))
    for (int s = 0; s < kGpStrings; ++s)
      if (Get_bFret(tabColumns[ziColumn]->stringFrets[s]) && tabColumns[ziColumn + 2]->stringFrets[s] >= 128)
        tabColumns[ziColumn + 2]->stringEffects[s] = kStopRing;
}

// Makes column edges fall exactly on nStart and nEnd, puts the cursor on the first column between
// them and returns how many there are, or -1. With one column of 240 and the span 60 to 180, the
// result is 60, 120, 60, cursor 1 and count 1.
int GpTabTrack::insertColumn(int nStart, int nEnd) {
  if (nStart >= nEnd || nStart < 0) return -1;
  int nTotal = trackDuration();
  const auto appendEmpty = [&](int nLength) {
    cursorColumn = static_cast<int>(tabColumns.size());
    insertColumn(1);
    GpTabColumn& column = *tabColumns[cursorColumn];
    column.columnFlags = 0;
    column.setFullDuration(static_cast<std::uint16_t>(nLength));
    // Keeps notes still ringing at the old end from sounding into the added silence.
    for (int s = 0; s < kGpStrings; ++s)
      if (isRingingAt(s, cursorColumn)) column.stringEffects[s] = kStopRing;
  };
  // The gap before the span and the span itself become separate columns, so nStart already falls
  // on an edge.
  if (nTotal < nStart) {
    appendEmpty(nStart - nTotal);
    nTotal = nStart;
  }
  if (nTotal < nEnd) appendEmpty(nEnd - nTotal);
  int nOffset = 0;
  int n = findCStart(nStart, nOffset);
  if (n < 0) return -1;
  if (nOffset > 0) {
    splitColumn(n, nOffset);
    ++n;
  }
  // Looked up only after the first split, which shifts the indices of later columns.
  const int e = findCEnd(nEnd, nOffset);
  if (e < 0) return -1;
  if (nOffset < tabColumns[e]->fullDuration()) splitColumn(e, nOffset);
  // splitColumn has moved the cursor, so it is set back to the span's start.
  cursorColumn = n;
  return e - n + 1;
}

void GpTabTrack::removeColumn(int nColumns) {
  const int nCount = static_cast<int>(tabColumns.size());
  // Limits the count to the columns from the cursor on: with five columns and the cursor at 3, a
  // request for 4 removes 2. A request that would empty the track does nothing.
  nColumns = std::min(nColumns, nCount - 1 - std::max(0, cursorColumn) + 1);
  if (nColumns <= 0 || nCount - nColumns < 1) return;
  while (tabBars.size() > 1 && tabBars.back()->startColumn >= nCount - nColumns) tabBars.pop_back();
  tabColumns.erase(tabColumns.begin() + cursorColumn, tabColumns.begin() + cursorColumn + nColumns);
  cursorColumn = std::min(cursorColumn, static_cast<int>(tabColumns.size()) - 1);
  cursorBar = std::min(cursorBar, static_cast<int>(tabBars.size()) - 1);
}

// Works as a switch: giving the code a cell already has clears it. Besides fretted notes, only an
// empty cell holding a stop can be changed. The string index comes back unchanged.
int GpTabTrack::addFX(std::uint8_t nCode) {
  if (cursorColumn < 0 || cursorColumn >= static_cast<int>(tabColumns.size()) || cursorString < 0 || cursorString >= kGpStrings)
    return cursorString;
  GpTabColumn& column = *tabColumns[cursorColumn];
  const std::uint8_t nFret = column.stringFrets[cursorString];
  if (Get_bFret(nFret) || (nFret == kNoFret && column.stringEffects[cursorString] == kStopRing))
    column.stringEffects[cursorString] = column.stringEffects[cursorString] == nCode ? 0 : nCode;
  return cursorString;
}

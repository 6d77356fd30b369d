// QvArpeggiator: preparing the walk over a voicing, and timing it over a span of beats.
#include "music/GMUSIC_ARPEGGIATOR.h"

#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_PATTERN.h"

#include <algorithm>

namespace {
// A voicing has at most one note per string or six keys.
constexpr unsigned kMaxVoicingNotes = 6;
// The row the pattern mode reads as its on/off row once Init has run.
constexpr int kInitPatternRow = 8;
}  // namespace

// The note list starts empty, so with these settings Get_Notes returns false until Init,
// Init_veNotes, Go_Up or Go_Down has added notes.
QvArpeggiator::QvArpeggiator()
    : m_eDirection(QV_ARPEGGIATOR_NONE),
      m_eSize(QV_ARPSIZE_4),
      m_eRootNote(QV_NOTE_PITCHCLASS_C),
      m_eChord(QV_CHORD_MAJOR),
      m_ziVoicing(0),
      m_nOctaveSpan(2),
      m_eChordPattern(QV_CHORDPATTERN_UNASSIGNED),
      m_ziPatternRow(10) {}

// Delegating to the default constructor leaves the copy's note list empty; call Init on the copy
// before asking it for a walk.
QvArpeggiator::QvArpeggiator(const QvArpeggiator& source) : QvArpeggiator() { CopySettings(source); }

QvArpeggiator& QvArpeggiator::operator=(const QvArpeggiator& source) {
  // Besides saving work, this keeps std::copy from running with its destination at the start of
  // its own source range, which it does not allow.
  if (this == &source) return *this;
  CopySettings(source);
  // With 4 notes held and 8 in the source, the first 4 are overwritten and the other 4 are not
  // taken; an empty list stays empty.
  const std::size_t n = std::min(m_vNotes.size(), source.m_vNotes.size());
  std::copy(source.m_vNotes.begin(), source.m_vNotes.begin() + static_cast<std::ptrdiff_t>(n), m_vNotes.begin());
  return *this;
}

void QvArpeggiator::CopySettings(const QvArpeggiator& source) {
  m_eDirection = source.m_eDirection;
  m_eSize = source.m_eSize;
  m_eRootNote = source.m_eRootNote;
  m_eChord = source.m_eChord;
  m_ziVoicing = source.m_ziVoicing;
  m_nOctaveSpan = source.m_nOctaveSpan;
  m_eChordPattern = source.m_eChordPattern;
  m_ziPatternRow = source.m_ziPatternRow;
}

unsigned QvArpeggiator::Get_nArpNotes(qvArpSize eSize) {
  switch (eSize) {
    case QV_ARPSIZE_4: return 4;
    case QV_ARPSIZE_8: return 8;
    case QV_ARPSIZE_16: return 16;
    case QV_ARPSIZE_32: return 32;
    // A value outside the enum counts as the smallest size, so callers that divide by the result
    // never meet zero.
    default: return 4;
  }
}

// ---- Preparing the notes ------------------------------------------------------------------------

bool QvArpeggiator::Init(qvArpeggiator eDirection, qvArpSize eSize, boost::shared_ptr<QvChord> spChord,
                         unsigned nOctaveSpan, qvChordPattern eChordPattern) {
  m_eDirection = eDirection;
  m_eSize = eSize;
  m_nOctaveSpan = nOctaveSpan;
  m_eChordPattern = eChordPattern;
  m_ziPatternRow = kInitPatternRow;
  // Emptied before the chord is checked, so a failed Init leaves no notes of an earlier chord. The
  // direction, size, span and pattern are already the new ones by then, while root, chord type and
  // voicing keep their old values.
  m_vNotes.clear();
  if (!spChord) return false;
  m_eRootNote = spChord->Get_eNote(false);
  m_eChord = spChord->Get_eChord();
  m_ziVoicing = spChord->Get_ziVoicing();
  qvNote aeVoicing[kMaxVoicingNotes];
  const unsigned n = spChord->GetVoicingNotes(m_ziVoicing, aeVoicing, nullptr, true);
  // The count is capped at the array's length, so Rebuild never reads past aeVoicing whatever
  // number the chord reports.
  Rebuild(aeVoicing, std::min(n, kMaxVoicingNotes));
  return !m_vNotes.empty();
}

void QvArpeggiator::Init_veNotes(qvArpeggiator eDirection, qvArpSize eSize, const std::vector<qvNote>& veVoicing,
                                 unsigned nOctaveSpan, qvChordPattern eChordPattern) {
  // Root, chord type and voicing index are left as they were, since no chord is given here. An
  // empty vector ends with an empty note list.
  m_eDirection = eDirection;
  m_eSize = eSize;
  m_nOctaveSpan = nOctaveSpan;
  m_eChordPattern = eChordPattern;
  m_ziPatternRow = kInitPatternRow;
  m_vNotes.clear();
  Rebuild(veVoicing.data(), static_cast<unsigned>(veVoicing.size()));
}

void QvArpeggiator::Rebuild(const qvNote* peVoicing, unsigned nVoicing) {
  m_vNotes.clear();
  if (!peVoicing || nVoicing == 0) return;
  const unsigned nNotes = Get_nArpNotes(m_eSize);
  // A chord pattern takes precedence over the direction: the list then holds the voicing once, as
  // the block Get_Notes repeats on each active step. Direction NONE stores the same plain list,
  // but Get_Notes still reads it as a walk, so three voicing notes are too few even for size 4.
  if (m_eChordPattern != QV_CHORDPATTERN_UNASSIGNED || m_eDirection == QV_ARPEGGIATOR_NONE) {
    for (unsigned zi = 0; zi < nVoicing; ++zi) Append(peVoicing[zi]);
    return;
  }
  switch (m_eDirection) {
    case QV_ARPEGGIATOR_UP: Go_Up(nNotes, peVoicing, nVoicing); break;
    case QV_ARPEGGIATOR_DOWN: Go_Down(nNotes, peVoicing, nVoicing); break;
    // Each half starts afresh: the descent begins again at the top voicing note.
    case QV_ARPEGGIATOR_UP_AND_DOWN:
      // Every size is even, so the two halves add up to the full count: size 8 gives four notes
      // up, then four down.
      Go_Up(nNotes / 2, peVoicing, nVoicing);
      Go_Down(nNotes / 2, peVoicing, nVoicing);
      break;
    case QV_ARPEGGIATOR_DOWN_AND_UP:
      Go_Down(nNotes / 2, peVoicing, nVoicing);
      Go_Up(nNotes / 2, peVoicing, nVoicing);
      break;
    default: break;
  }
}

// With the default span of two octaves the offsets run 0, 12, 24, 0, ...
void QvArpeggiator::AdvanceOctave(int& iOffset) const {
  // The offset grows by an octave of 12 semitones and may equal the span, so a span of 1 gives 0,
  // 12, 0 and a span of 0 stays on the voicing itself.
  iOffset += 12;
  if (iOffset > 12 * static_cast<int>(m_nOctaveSpan)) iOffset = 0;
}

// Only the pitch is filled in; times and velocity stay 0. Get_Notes makes timed copies, so one
// prepared list serves any number of spans.
void QvArpeggiator::Append(int iNote) {
  QvArpNote note;
  note.m_eNote = static_cast<qvNote>(iNote);
  m_vNotes.push_back(note);
}

// Adds to the list without clearing it, which lets Rebuild join two walks. Voicing values 60, 64,
// 67 with a span of 2 and eight notes give 60, 64, 67, 72, 76, 79, 84, 88.
void QvArpeggiator::Go_Up(unsigned nNotes, const qvNote* peVoicing, unsigned nVoicing) {
  if (!peVoicing || nVoicing == 0) return;
  unsigned zi = 0;
  int iOffset = 0;
  for (unsigned k = 0; k < nNotes; ++k) {
    Append(static_cast<int>(peVoicing[zi]) + iOffset);
    if (++zi == nVoicing) {
      zi = 0;
      AdvanceOctave(iOffset);
    }
  }
}

void QvArpeggiator::Go_Down(unsigned nNotes, const qvNote* peVoicing, unsigned nVoicing) {
  if (!peVoicing || nVoicing == 0) return;
  // Here zi is one past the note to play, so the unsigned index never drops below zero. Values 60,
  // 64, 67 with a span of 2 and six notes give 67, 64, 60, 55, 52, 48.
  unsigned zi = nVoicing;
  int iOffset = 0;
  for (unsigned k = 0; k < nNotes; ++k) {
    Append(static_cast<int>(peVoicing[zi - 1]) - iOffset);
    if (--zi == 0) {
      zi = nVoicing;
      AdvanceOctave(iOffset);
    }
  }
}

// ---- Timing -------------------------------------------------------------------------------------

boost::shared_ptr<QvPattern> QvArpeggiator::Get_spPattern() const {
  return QvPattern::Get_spLibraryPattern(QV_PATTERNUSE_CHORD, m_eChordPattern);
}

bool QvArpeggiator::Get_Notes(double fStart, double fEnd, double fVelocity, std::vector<QvArpNote>& vNotes) {
  if (m_eChordPattern != QV_CHORDPATTERN_UNASSIGNED) {
    // When the library returns no pattern, control falls through to the evenly spaced walk below,
    // which then reads the block's notes one after another.
    if (const boost::shared_ptr<QvPattern> spPattern = Get_spPattern()) {
      const unsigned ziRow = static_cast<unsigned>(m_ziPatternRow);
      // A missing row counts as silence, not failure: nothing is appended and the result is true.
      if (!spPattern->Get_bRowPresent(ziRow)) return true;
      const float fStep = static_cast<float>((fEnd - fStart) / QvPattern::kSteps);
      const bool bAccents = spPattern->Get_bRowPresent(QvPattern::kAccentRow);
      for (unsigned k = 0; k < QvPattern::kSteps; ++k) {
        // Steps count from 0 here but the cells of a row from 1, hence k + 1 both for this row and
        // for the accent row.
        if (!spPattern->Get_iCell(ziRow, k + 1)) continue;
        // Without an accent row every step sounds at full velocity. With one, steps not marked in
        // it are halved, so 0.8 becomes 0.4.
        const double fFactor = !bAccents || spPattern->Get_iCell(QvPattern::kAccentRow, k + 1) ? 1.0 : 0.5;
        for (const QvArpNote& source : m_vNotes) {
          QvArpNote note;
          note.m_eNote = source.m_eNote;
          note.m_fStart = fStart + k * fStep;
          note.m_fEnd = fStart + (k + 1) * fStep;
          note.m_fVelocity = fVelocity * fFactor;
          vNotes.push_back(note);
        }
      }
      return true;
    }
  }
  const unsigned nNotes = Get_nArpNotes(m_eSize);
  // Checked before anything is appended, so a false result leaves vNotes untouched. Notes beyond
  // the size are ignored.
  if (m_vNotes.size() < nNotes) return false;
  const float fStep = static_cast<float>((fEnd - fStart) / nNotes);
  for (unsigned zi = 0; zi < nNotes; ++zi) {
    QvArpNote note;
    note.m_eNote = m_vNotes[zi].m_eNote;
    // Each time is a multiple of the step rather than a running sum, so one note's end equals the
    // next one's start. From beat 8 to 12 with 16 notes the step is 0.25, and note 3 runs from
    // 8.75 to 9.
    note.m_fStart = fStart + zi * fStep;
    note.m_fEnd = fStart + (zi + 1) * fStep;
    note.m_fVelocity = fVelocity;
    vNotes.push_back(note);
  }
  return true;
}

// QvArpeggiator: turns a chord's selected voicing into a run of single timed notes, walking the
// voicing up and/or down through a few octaves and spreading a fixed number of notes evenly over a
// span of beats. A chord-pattern mode instead plays the whole voicing as a block on the steps of a
// chord pattern.
#pragma once

#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SCALES.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class QvChord;
class QvPattern;

// Notes per span: 4, 8, 16 or 32.
enum qvArpSize : int { QV_ARPSIZE_4 = 0, QV_ARPSIZE_8 = 1, QV_ARPSIZE_16 = 2, QV_ARPSIZE_32 = 3, QV_ARPSIZE_COUNT = 4 };

// One timed note: start and end in beats, velocity 0 to 1.
struct QvArpNote {
  qvNote m_eNote = QV_NOTE_PITCHCLASS_C;
  double m_fStart = 0.0;
  double m_fEnd = 0.0;
  double m_fVelocity = 0.0;
};

class QvArpeggiator {
public:
  QvArpeggiator();
  // The settings are copied; the prepared notes are not.
  QvArpeggiator(const QvArpeggiator& source);
  // The settings are copied, then the source's notes over those already held, never past the end
  // of the shorter list: the number of notes held does not change.
  QvArpeggiator& operator=(const QvArpeggiator& source);

  static unsigned Get_nArpNotes(qvArpSize eSize);

  // Takes the chord's root, type and selected voicing and prepares the notes of the walk. The chord
  // must be given; without one the note list is emptied and false returned.
  bool Init(qvArpeggiator eDirection, qvArpSize eSize, boost::shared_ptr<QvChord> spChord, unsigned nOctaveSpan,
            qvChordPattern eChordPattern);
  // The same from voicing notes given directly (lowest string or key first).
  void Init_veNotes(qvArpeggiator eDirection, qvArpSize eSize, const std::vector<qvNote>& veVoicing,
                    unsigned nOctaveSpan, qvChordPattern eChordPattern);
  // Appends the timed notes of the span to vNotes (never clears it); false, appending nothing, when
  // fewer notes are prepared than the size asks for.
  bool Get_Notes(double fStart, double fEnd, double fVelocity, std::vector<QvArpNote>& vNotes);
  // The library chord pattern of the stored value; empty past the end of the library's list.
  boost::shared_ptr<QvPattern> Get_spPattern() const;
  // Append nNotes notes walking up (or down) the voicing, as the Up and Down directions do.
  void Go_Up(unsigned nNotes, const qvNote* peVoicing, unsigned nVoicing);
  void Go_Down(unsigned nNotes, const qvNote* peVoicing, unsigned nVoicing);

  const std::vector<QvArpNote>& Get_vNotes() const { return m_vNotes; }
  qvArpeggiator Get_eDirection() const { return m_eDirection; }
  qvArpSize Get_eSize() const { return m_eSize; }

private:
  qvArpeggiator m_eDirection;
  qvArpSize m_eSize;
  qvNote m_eRootNote;
  qvChord m_eChord;
  unsigned m_ziVoicing;
  unsigned m_nOctaveSpan;
  qvChordPattern m_eChordPattern;
  int m_ziPatternRow;
  std::vector<QvArpNote> m_vNotes;

  void CopySettings(const QvArpeggiator& source);
  void Rebuild(const qvNote* peVoicing, unsigned nVoicing);
  void AdvanceOctave(int& iOffset) const;
  void Append(int iNote);
};

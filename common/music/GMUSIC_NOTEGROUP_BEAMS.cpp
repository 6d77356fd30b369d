// Beam states and beam segments of a beam group.
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"

#include <boost/make_shared.hpp>

namespace {

// Turns the notes' durations into beam states per level, and those states into the segments that
// stand for beam lines and hooks. Gen_BeamStates writes the states into the notes through
// SetStateAt; Update_eBeamNumber_MAX_And_Segments reads them back, numbers the notes and refills
// m_avspBeamSegments. The notes' state lists are the sole link between the two, so after
// generating states the update has to run before the segments match them. Level 0 is the line
// nearest to a plain eighth's beam, and higher levels add shorter values.
qvGroupState StateAt(const boost::shared_ptr<QvNote>& spNote, unsigned ziLevel) {
  return spNote ? spNote->Get_eBeamState(ziLevel) : QV_GROUPSTATE_NONE;
}

// Only levels the note's list already has are written: a shorter list stands for "none" beyond.
void SetStateAt(const boost::shared_ptr<QvNote>& spNote, unsigned ziLevel, qvGroupState eState) {
  if (!spNote || ziLevel >= spNote->m_viBeamStates.size()) return;
  // Writing the state the slot already holds leaves the note's modified mark alone.
  if (spNote->m_viBeamStates[ziLevel] == eState) return;
  spNote->m_viBeamStates[ziLevel] = eState;
  spNote->Set_bModified(true);
}

}  // namespace

// ---- Beam segment ----

QvBeamSegment::QvBeamSegment(qvBeamNumber eLevel, const boost::shared_ptr<QvNote>& spBegin,
                             const boost::shared_ptr<QvNote>& spEnd) {
  Reset();
  m_eBeamNumber = eLevel;
  m_spBeginNote = spBegin;
  m_spEndNote = spEnd;
}

void QvBeamSegment::Reset() {
  m_eBeamNumber = QV_BEAMNUMBER_1;
  m_spBeginNote.reset();
  m_spEndNote.reset();
}

void QvBeamSegment::Get_ziIndexInBeams(unsigned aziIndices[2]) const {
  // Index 0 is also the group's first note, so a caller that must tell it from a missing note has
  // to look at the pointers. The indices are as of the last segment update.
  aziIndices[0] = m_spBeginNote ? m_spBeginNote->m_ziIndexInBeam : 0;
  aziIndices[1] = m_spEndNote ? m_spEndNote->m_ziIndexInBeam : 0;
}

void QvBeamSegment::Get_eSegmmentBeamStates(qvGroupState aeStates[2]) const {
  aeStates[0] = StateAt(m_spBeginNote, m_eBeamNumber);
  aeStates[1] = StateAt(m_spEndNote, m_eBeamNumber);
}

void QvBeamSegment::Get_pSegmentBBoxes(QvBBox* apBoxes[2]) const {
  apBoxes[0] = m_spBeginNote ? m_spBeginNote->Get_pbbox(QV_ITEMBBOX_NOTE) : nullptr;
  apBoxes[1] = m_spEndNote ? m_spEndNote->Get_pbbox(QV_ITEMBBOX_NOTE) : nullptr;
}

// ---- Beamed durations and generated states ----

bool QvNoteGroup::Get_bNoteDuration_In_eBeamNumber(qvNoteDuration eDuration, qvBeamNumber eLevel) {
  // Counts the beams a duration carries; level n needs more than n of them. One enum step past
  // Eighth gives 1 + 1 = 2 beams, so levels 0 and 1 pass and level 2 fails. The subtraction relies
  // on the enum running without gaps from Eighth to 1024th. Any other value, apart from the dotted
  // eighth, keeps 0 and is never beamed.
  int nBeams = 0;
  if (eDuration == QV_NOTEDURATION_DOTTED_EIGHTH) nBeams = 1;
  else if (eDuration >= QV_NOTEDURATION_EIGHTH && eDuration <= QV_NOTEDURATION_1024TH)
    nBeams = 1 + (eDuration - QV_NOTEDURATION_EIGHTH);
  return eLevel >= 0 && eLevel < nBeams;
}

// Levels go upwards because a lone note's hook is chosen from its state one level below, which
// must be final by then. A dotted eighth and a sixteenth get begin and end at level 0; at level 1
// the sixteenth stands alone, finds "end" below and takes a backward hook.
void QvNoteGroup::Gen_BeamStates() {
  for (unsigned ziLevel = 0; ziLevel < QV_BEAMNUMBER_COUNT; ++ziLevel) {
    const qvBeamNumber eLevel = static_cast<qvBeamNumber>(ziLevel);
    std::vector<boost::shared_ptr<QvBeamRange>> vspRanges;
    boost::shared_ptr<QvBeamRange> spRange;
    for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi) {
      const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi);
      if (!spNote) continue;  // not a note: neither beamed nor a break
      SetStateAt(spNote, ziLevel, QV_GROUPSTATE_NONE);
      if (!Get_bNoteDuration_In_eBeamNumber(spNote->Get_eNoteDuration(), eLevel)) {
        // A note too long for this level ends the run, so the next beamed note opens a new range
        // and no line crosses the gap.
        spRange.reset();
        continue;
      }
      if (!spRange) {
        spRange = boost::make_shared<QvBeamRange>(eLevel);
        vspRanges.push_back(spRange);
      }
      spRange->m_vspNotes.push_back(spNote);
    }
    for (const boost::shared_ptr<QvBeamRange>& spRun : vspRanges) {
      const std::vector<boost::shared_ptr<QvNote>>& vspNotes = spRun->m_vspNotes;
      if (vspNotes.size() == 1) {
        // A lone note keeps its neighbour's line below and takes a hook towards it there; at the
        // first level it has nothing to hang on and is drawn with its flag.
        if (ziLevel == 0) continue;
        const qvGroupState eBelow = StateAt(vspNotes[0], ziLevel - 1);
        if (eBelow == QV_GROUPSTATE_BEGIN) SetStateAt(vspNotes[0], ziLevel, QV_GROUPSTATE_FORWARD_HOOK);
        else if (eBelow == QV_GROUPSTATE_CONTINUE || eBelow == QV_GROUPSTATE_END)
          SetStateAt(vspNotes[0], ziLevel, QV_GROUPSTATE_BACKWARD_HOOK);
        continue;
      }
      // The run has at least two notes here, so begin and end fall on different notes; three notes
      // give begin, continue, end.
      for (std::size_t zi = 0; zi < vspNotes.size(); ++zi)
        SetStateAt(vspNotes[zi], ziLevel,
                   zi == 0                     ? QV_GROUPSTATE_BEGIN
                   : zi + 1 == vspNotes.size() ? QV_GROUPSTATE_END
                                               : QV_GROUPSTATE_CONTINUE);
    }
  }
}

// ---- Highest level and segments ----

void QvNoteGroup::Update_eBeamNumber_MAX_And_Segments() {
  if (m_eNoteGroup != QV_NOTEGROUP_BEAM) return;
  unsigned ziHighest = 0;
  for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi)
    if (const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi)) {
      // The index is the place in the reference list, so an entry that is no note still uses up a
      // number.
      spNote->m_ziIndexInBeam = zi;
      for (unsigned ziLevel = 0; ziLevel < QV_BEAMNUMBER_COUNT; ++ziLevel)
        if (spNote->Get_eBeamState(ziLevel) != QV_GROUPSTATE_NONE) ziHighest = std::max(ziHighest, ziLevel);
    }
  m_eBeamNumber_MAX = static_cast<qvBeamNumber>(ziHighest);

  // The old segments are pooled level by level and reset, which lets go of their notes. Those not
  // taken again are dropped with the pool, unless someone else holds them.
  std::vector<boost::shared_ptr<QvBeamSegment>> vspReuse;
  for (std::vector<boost::shared_ptr<QvBeamSegment>>& vspLevel : m_avspBeamSegments) {
    for (const boost::shared_ptr<QvBeamSegment>& spSegment : vspLevel) {
      if (spSegment) spSegment->Reset();
      vspReuse.push_back(spSegment);
    }
    vspLevel.clear();
  }

  // Counts through all levels without restarting, as it picks the pool entry; restarting per level
  // would put one object into two beams.
  unsigned ziSegment = 0;
  for (unsigned ziLevel = 0; ziLevel <= ziHighest; ++ziLevel) {
    const qvBeamNumber eLevel = static_cast<qvBeamNumber>(ziLevel);
    boost::shared_ptr<QvNote> spBegin;
    for (unsigned zi = 0; zi < m_vspNoteRefs.size(); ++zi) {
      const boost::shared_ptr<QvNote> spNote = Get_spNoteRef(zi);
      if (!spNote) continue;
      switch (spNote->Get_eBeamState(ziLevel)) {
        case QV_GROUPSTATE_BEGIN: spBegin = spNote; break;
        case QV_GROUPSTATE_END:
          if (spBegin) Add_spBeamSegment(eLevel, spBegin, spNote, ziSegment++, vspReuse);
          // Forgetting the begin note makes a second "end" without its own "begin" yield no
          // segment.
          spBegin.reset();
          break;
        case QV_GROUPSTATE_FORWARD_HOOK:
          if (const boost::shared_ptr<QvNote> spNext = Get_spNoteRef(zi + 1))
            Add_spBeamSegment(eLevel, spNote, spNext, ziSegment++, vspReuse);
          spBegin.reset();
          break;
        case QV_GROUPSTATE_BACKWARD_HOOK:
          // The index is unsigned, so zi - 1 on the first note would wrap; a backward hook there
          // makes no segment. The earlier note is the segment's begin for both kinds of hook.
          if (const boost::shared_ptr<QvNote> spPrev = zi > 0 ? Get_spNoteRef(zi - 1) : boost::shared_ptr<QvNote>())
            Add_spBeamSegment(eLevel, spPrev, spNote, ziSegment++, vspReuse);
          spBegin.reset();
          break;
        default: break;
      }
    }
  }
}

void QvNoteGroup::Add_spBeamSegment(qvBeamNumber eLevel, const boost::shared_ptr<QvNote>& spBegin,
                                    const boost::shared_ptr<QvNote>& spEnd, unsigned ziSegment,
                                    std::vector<boost::shared_ptr<QvBeamSegment>>& vspReuse) {
  // Entries stay in the pool after use, so each number may be passed once per rebuild. A number
  // past the end, or an empty entry, gets a new object.
  boost::shared_ptr<QvBeamSegment> spSegment = ziSegment < vspReuse.size() ? vspReuse[ziSegment] : nullptr;
  if (spSegment) {
    spSegment->m_eBeamNumber = eLevel;
    spSegment->m_spBeginNote = spBegin;
    spSegment->m_spEndNote = spEnd;
  } else {
    spSegment = boost::make_shared<QvBeamSegment>(eLevel, spBegin, spEnd);
  }
  m_avspBeamSegments[static_cast<unsigned>(eLevel) % QV_BEAMNUMBER_COUNT].push_back(spSegment);
}

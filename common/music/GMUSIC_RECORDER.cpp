// The recorder: what is played along during playback goes into the sounding chord change, and
// every written event is kept with its played position.
#include "music/GMUSIC_RECORDER.h"

#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"

// Turns live playing into a degree for the sounding change and a list of what was played. Each
// recording call asks the item host for the playing change and returns false, with nothing stored,
// when there is none. Otherwise it appends a QvRecord stamped with the played position and has the
// change update its synched siblings; degree and chord events also set the change's degree and
// reapply its handling first. The last item found by a search is held in a static beside the
// recorder, so code that empties the list must drop that item too.
boost::shared_ptr<QvRecorder> QvRecorder::s_spRecorder;
boost::shared_ptr<QvItem> QvRecorder::s_spItemCache;

// Reset comes first to give the fields a note does not use their defaults; run later, it would
// wipe the values just stored. The other two constructors keep the same order.
QvRecord::QvRecord(float fPosition, float fPosition2, qvNote eNote, int nValue1, int nValue2, float fWeight,
                   boost::shared_ptr<QvItem> spItem) {
  Reset();
  m_eKind = kNote;
  m_fPosition = fPosition;
  m_fPosition2 = fPosition2;
  m_eNote = eNote;
  m_nValue1 = nValue1;
  m_nValue2 = nValue2;
  m_fWeight = fWeight;
  m_spItem = spItem;
}

// m_eDegree stays unassigned in a chord record, even when RecordChord has worked out a degree:
// that degree goes to the change alone.
QvRecord::QvRecord(float fPosition, float fPosition2, qvNote eNote, qvChord eChord, qvInversion eInversion,
                   float fWeight, boost::shared_ptr<QvItem> spItem) {
  Reset();
  m_eKind = kChord;
  m_fPosition = fPosition;
  m_fPosition2 = fPosition2;
  m_eNote = eNote;
  m_eChord = eChord;
  m_eInversion = eInversion;
  m_fWeight = fWeight;
  m_spItem = spItem;
}

QvRecord::QvRecord(float fPosition, float fPosition2, qvDegree eDegree, qvAccidental eAccidental, float fWeight,
                   boost::shared_ptr<QvItem> spItem) {
  Reset();
  m_eKind = kDegree;
  m_fPosition = fPosition;
  m_fPosition2 = fPosition2;
  m_eDegree = eDegree;
  m_eAccidental = eAccidental;
  m_fWeight = fWeight;
  m_spItem = spItem;
}

void QvRecord::Reset() {
  m_eKind = kDegree;
  m_fPosition = 0.0f;
  m_fPosition2 = 0.0f;
  m_eDegree = QV_DEGREE_UNASSIGNED;
  m_eAccidental = QV_ACCIDENTAL_NONE;
  m_eNote = QV_NOTE_PITCHCLASS_C;
  m_eChord = QV_CHORD_MAJOR;
  m_eInversion = QV_INVERSION_ROOT;
  m_nValue1 = 0;
  m_nValue2 = 0;
  m_fWeight = 0.0f;
  m_spItem.reset();
}

namespace {

// The playback clock writes the played fraction on another thread; a value outside 0..1 (or not a
// number at all) is held to the range.
float PlayedPosition() {
  const double f = QvItemHost::Get_spItemHost()->Get_fPlayedPosition();
  // Written as a negated test because a comparison with a NaN is false, so NaN ends here as 0. A
  // fraction of 0.4 passes through, -0.2 gives 0 and 1.7 gives 1.
  if (!(f > 0.0)) return 0.0f;
  if (f > 1.0) return 1.0f;
  return static_cast<float>(f);
}

}  // namespace

QvRecorder::QvRecorder() { Reset(); }

boost::shared_ptr<QvRecorder> QvRecorder::Get_spRecorder() {
  if (!s_spRecorder) s_spRecorder.reset(new QvRecorder());
  return s_spRecorder;
}

// The cache goes with the list: an item of an earlier take is no longer recorded.
void QvRecorder::Reset() {
  m_vRecords.clear();
  s_spItemCache.reset();
}

void QvRecorder::Clear_Records() {
  m_vRecords.clear();
  s_spItemCache.reset();
}

void QvRecorder::Add_Record(float fPosition, float fPosition2, qvNote eNote, int nValue1, int nValue2,
                            float fWeight, boost::shared_ptr<QvItem> spItem) {
  m_vRecords.emplace_back(fPosition, fPosition2, eNote, nValue1, nValue2, fWeight, spItem);
}

void QvRecorder::Add_Record(float fPosition, float fPosition2, qvNote eNote, qvChord eChord, qvInversion eInversion,
                            float fWeight, boost::shared_ptr<QvItem> spItem) {
  m_vRecords.emplace_back(fPosition, fPosition2, eNote, eChord, eInversion, fWeight, spItem);
}

void QvRecorder::Add_Record(float fPosition, float fPosition2, qvDegree eDegree, qvAccidental eAccidental,
                            float fWeight, boost::shared_ptr<QvItem> spItem) {
  m_vRecords.emplace_back(fPosition, fPosition2, eDegree, eAccidental, fWeight, spItem);
}

// Items are compared by pointer, not by content. Degree and chord events store the change itself
// while note events store the track's item inside it, so asking for a change does not find its
// notes.
bool QvRecorder::Get_bItemRecorded(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return false;
  if (spItem == s_spItemCache) return true;
  for (const QvRecord& record : m_vRecords) {
    if (record.m_spItem == spItem) {
      // Only a hit is remembered, so repeated questions about one item skip the walk through the
      // list, while an unrecorded item costs a full walk each time.
      s_spItemCache = spItem;
      return true;
    }
  }
  return false;
}

bool QvRecorder::RecordDegree(qvDegree eDegree, qvAccidental eAccidental) {
  const boost::shared_ptr<QvChange> spChange = QvItemHost::Get_spItemHost()->Get_spPlayingChange();
  if (!spChange) return false;
  Add_Record(PlayedPosition(), 0.0f, eDegree, eAccidental, 1.0f, spChange);
  spChange->Set_eDegree(eDegree);
  spChange->Apply_eChangeHandling();
  spChange->UpdateSynchedSiblings();
  return true;
}

bool QvRecorder::RecordChord(qvNote eNote, qvChord eChord, qvInversion eInversion, qvDegree eDegree) {
  const boost::shared_ptr<QvChange> spChange = QvItemHost::Get_spItemHost()->Get_spPlayingChange();
  if (!spChange) return false;
  if (eDegree == QV_DEGREE_UNASSIGNED) {
    // The degree is the note's place in the key the song is in at that moment: the sounding
    // change's section. A change outside any section has no key to read; nothing is recorded.
    const boost::shared_ptr<QvSection> spSection = spChange->Get_spParentSection();
    // eDegree is this call's own copy, filled in here when the caller left it unassigned. Failing
    // at this point leaves both the list and the change as they were.
    if (!spSection ||
        !QvMusicUtils::Circle_RootNote_Key_to_eDegree(eNote, spSection->Get_eKey(), spSection->Get_eMode(), &eDegree))
      return false;
  }
  Add_Record(PlayedPosition(), 0.0f, eNote, eChord, eInversion, 1.0f, spChange);
  spChange->Set_eDegree(eDegree);
  spChange->Apply_eChangeHandling();
  spChange->UpdateSynchedSiblings();
  return true;
}

bool QvRecorder::RecordNote(qvNote eNote, qvSectionTrack eTrack, int nValue1, int nValue2) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (!spHost->Get_spTargetSlide()) return false;
  const boost::shared_ptr<QvChange> spChange = spHost->Get_spPlayingChange();
  if (!spChange) return false;
  // The track picks which item of the change the note belongs to; that item, not the change, is
  // what the record points to.
  const boost::shared_ptr<QvItem> spSlot =
      spChange->Get_spItem(0, static_cast<unsigned>(QvMusicUtils::Get_eSectionTrack_to_eChangeItem(eTrack)));
  if (!spSlot) return false;
  Get_spRecorder()->Add_Record(PlayedPosition(), 0.0f, eNote, nValue1, nValue2, 1.0f, spSlot);
  spChange->UpdateSynchedSiblings();
  return true;
}

// QvRecorder: the program-wide recorder that writes what the user plays along on the instrument
// into the chord change sounding at that moment, and keeps one QvRecord per written event with
// the played position at which it happened.
#pragma once

#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_SCALES.h"
#include "music/GMUSIC_UTILS_SONG.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class QvItem;

struct QvRecord {
  enum : int { kDegree = 0, kChord = 1, kNote = 2 };

  // A note event.
  QvRecord(float fPosition, float fPosition2, qvNote eNote, int nValue1, int nValue2, float fWeight,
           boost::shared_ptr<QvItem> spItem);
  // A chord event.
  QvRecord(float fPosition, float fPosition2, qvNote eNote, qvChord eChord, qvInversion eInversion, float fWeight,
           boost::shared_ptr<QvItem> spItem);
  // A degree event.
  QvRecord(float fPosition, float fPosition2, qvDegree eDegree, qvAccidental eAccidental, float fWeight,
           boost::shared_ptr<QvItem> spItem);
  QvRecord(const QvRecord& source) = default;
  QvRecord& operator=(const QvRecord& source) = default;

  void Reset();

  int m_eKind;
  float m_fPosition;
  float m_fPosition2;
  qvDegree m_eDegree;
  qvAccidental m_eAccidental;
  qvNote m_eNote;
  qvChord m_eChord;
  qvInversion m_eInversion;
  int m_nValue1;
  int m_nValue2;
  float m_fWeight;
  boost::shared_ptr<QvItem> m_spItem;
};

class QvRecorder {
public:
  QvRecorder();

  static boost::shared_ptr<QvRecorder> Get_spRecorder();

  // Both empty the records and forget the item last found recorded.
  void Reset();
  void Clear_Records();
  void Add_Record(float fPosition, float fPosition2, qvNote eNote, int nValue1, int nValue2, float fWeight,
                  boost::shared_ptr<QvItem> spItem);
  void Add_Record(float fPosition, float fPosition2, qvNote eNote, qvChord eChord, qvInversion eInversion,
                  float fWeight, boost::shared_ptr<QvItem> spItem);
  void Add_Record(float fPosition, float fPosition2, qvDegree eDegree, qvAccidental eAccidental, float fWeight,
                  boost::shared_ptr<QvItem> spItem);
  bool Get_bItemRecorded(const boost::shared_ptr<QvItem>& spItem);
  const std::vector<QvRecord>& Get_vRecords() const { return m_vRecords; }

  // Each writes into the playing change and records; true when something was written.
  bool RecordDegree(qvDegree eDegree, qvAccidental eAccidental);
  bool RecordChord(qvNote eNote, qvChord eChord, qvInversion eInversion, qvDegree eDegree);
  bool RecordNote(qvNote eNote, qvSectionTrack eTrack, int nValue1, int nValue2);

private:
  static boost::shared_ptr<QvRecorder> s_spRecorder;
  static boost::shared_ptr<QvItem> s_spItemCache;

  std::vector<QvRecord> m_vRecords;
};

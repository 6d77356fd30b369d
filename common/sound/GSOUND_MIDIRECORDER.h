// The MIDI recorder: a process-wide pool of 1024 note events (QvMidiRecordEvent) filled in the
// order they are recorded. Recording makes no event: Add overwrites the next pooled one, so a
// take longer than the pool drops what does not fit, silently. Nothing records into it yet and
// neither item is stored in the native files. Main thread.
#pragma once

#include <boost/weak_ptr.hpp>

#include <vector>

#include "geometry/GSITEM.h"

// Kinds of recorded event; the values carry no names yet.
enum qvMidiRecordEvent : int { QV_MIDIRECORDEVENT_NONE = 0 };

class QvMidiRecordEvent : public QvItem {
public:
  QvMidiRecordEvent();
  QvMidiRecordEvent(const QvMidiRecordEvent& source);
  QvMidiRecordEvent& operator=(const QvMidiRecordEvent& source);
  ~QvMidiRecordEvent() override = default;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  qvDegree Get_eDegree() override { return m_eDegree; }
  void Set_eDegree(qvDegree eDegree) override { m_eDegree = eDegree; }
  qvOctave Get_eOctave() override { return m_eOctave; }
  void Set_eOctave(qvOctave eOctave) override { m_eOctave = eOctave; }
  qvAccidental Get_eAccidental() override { return m_eAccidental; }
  void Set_eAccidental(qvAccidental eAccidental) override { m_eAccidental = eAccidental; }

  void Set(qvMidiRecordEvent eKind, qvFloatingBox eBox, qvDegree eDegree, qvOctave eOctave, qvAccidental eAccidental,
           float fValue);
  void Reset();

  qvMidiRecordEvent Get_eKind() const { return m_eKind; }
  qvFloatingBox Get_eFloatingBox() const { return m_eFloatingBox; }
  float Get_fValue() const { return m_fValue; }

private:
  qvMidiRecordEvent m_eKind = QV_MIDIRECORDEVENT_NONE;
  qvFloatingBox m_eFloatingBox = static_cast<qvFloatingBox>(0);
  qvDegree m_eDegree = static_cast<qvDegree>(0);
  qvOctave m_eOctave = static_cast<qvOctave>(0);
  qvAccidental m_eAccidental = static_cast<qvAccidental>(0);
  float m_fValue = 0.0f;
};

class QvMidiRecorder : public QvItem {
public:
  static constexpr std::size_t m_nPoolSize = 1024;

  QvMidiRecorder();
  // The copy holds copies of the pool's events and has recorded nothing.
  QvMidiRecorder(const QvMidiRecorder& source);
  QvMidiRecorder& operator=(const QvMidiRecorder& source);
  ~QvMidiRecorder() override = default;

  // The recorder of the process, its pool allocated on first use.
  static boost::shared_ptr<QvMidiRecorder> Get_spMidiRecorder();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

  // 1024 events, once; a pool already there is kept.
  void Alloc_spRecordedPool();
  // Fills the next pooled event (value 0); dropped when the pool is used up or was never made.
  void Add(qvMidiRecordEvent eKind, qvFloatingBox eBox, qvDegree eDegree, qvOctave eOctave, qvAccidental eAccidental);
  void Add_spRecorded(const boost::shared_ptr<QvMidiRecordEvent>& spEvent);
  // A new recording over the same events.
  void Reset() { m_vwpRecorded.clear(); }
  void SendToItem(const boost::shared_ptr<QvItem>&) {}

  const QvItemVector& Get_vspPool() const { return m_vspPool; }
  const std::vector<boost::weak_ptr<QvMidiRecordEvent>>& Get_vwpRecorded() const { return m_vwpRecorded; }

private:
  QvItemVector m_vspPool;
  std::vector<boost::weak_ptr<QvMidiRecordEvent>> m_vwpRecorded;
};

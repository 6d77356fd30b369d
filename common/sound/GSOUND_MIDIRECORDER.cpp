// The MIDI recorder's pool and its events.
#include "sound/GSOUND_MIDIRECORDER.h"

#include "geometry/GSITEM_MAKE.h"

// Records notes into a pool of reusable events: Alloc_spRecordedPool makes them once, Add
// overwrites the next one and Add_spRecorded lists it. The pool owns its events; m_vwpRecorded
// only refers to them, and its size is also the index of the next event to fill. Clearing that
// list therefore restarts recording at event 0 and frees nothing.
QvMidiRecordEvent::QvMidiRecordEvent() : QvItem(QV_ITEMTYPE_MIDIRECEVENT) {}
QvMidiRecordEvent::QvMidiRecordEvent(const QvMidiRecordEvent& source) : QvItem(source) {
  Set(source.m_eKind, source.m_eFloatingBox, source.m_eDegree, source.m_eOctave, source.m_eAccidental,
      source.m_fValue);
}
QvMidiRecordEvent& QvMidiRecordEvent::operator=(const QvMidiRecordEvent& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  Set(source.m_eKind, source.m_eFloatingBox, source.m_eDegree, source.m_eOctave, source.m_eAccidental,
      source.m_fValue);
  return *this;
}

boost::shared_ptr<QvItem> QvMidiRecordEvent::Get_spNewCopy() { return NewCopy_As<QvMidiRecordEvent>(); }
bool QvMidiRecordEvent::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvMidiRecordEvent>(spItem); }

// Writes all six fields, so a reused pool event keeps none of them from an earlier recording.
void QvMidiRecordEvent::Set(qvMidiRecordEvent eKind, qvFloatingBox eBox, qvDegree eDegree, qvOctave eOctave,
                            qvAccidental eAccidental, float fValue) {
  m_eKind = eKind;
  m_eFloatingBox = eBox;
  m_eDegree = eDegree;
  m_eOctave = eOctave;
  m_eAccidental = eAccidental;
  m_fValue = fValue;
}

void QvMidiRecordEvent::Reset() {
  Set(QV_MIDIRECORDEVENT_NONE, static_cast<qvFloatingBox>(0), static_cast<qvDegree>(0), static_cast<qvOctave>(0),
      static_cast<qvAccidental>(0), 0.0f);
}

QvMidiRecorder::QvMidiRecorder() : QvItem(QV_ITEMTYPE_MIDIRECORDER) {}
QvMidiRecorder::QvMidiRecorder(const QvMidiRecorder& source) : QvItem(source) {
  QvItemVector vspPool(source.m_vspPool);
  QvItem::CopyItem(&vspPool, &m_vspPool, true, false);
}
QvMidiRecorder& QvMidiRecorder::operator=(const QvMidiRecorder& source) {
  // Self-assignment must leave early: the code below would clear the recorded list.
  if (this == &source) return *this;
  QvItem::operator=(source);
  QvItemVector vspPool(source.m_vspPool);
  QvItem::CopyItem(&vspPool, &m_vspPool, true, false);
  // The entries refer to events recorded before the copy, and their number picks Add's next event:
  // three left over would make the next Add start at event 3.
  m_vwpRecorded.clear();
  return *this;
}

boost::shared_ptr<QvMidiRecorder> QvMidiRecorder::Get_spMidiRecorder() {
  static boost::shared_ptr<QvMidiRecorder> s_spMidiRecorder;
  if (!s_spMidiRecorder) {
    s_spMidiRecorder = Make<QvMidiRecorder>();
    // The constructor leaves the pool empty, and Add drops everything until this has run.
    s_spMidiRecorder->Alloc_spRecordedPool();
  }
  return s_spMidiRecorder;
}

boost::shared_ptr<QvItem> QvMidiRecorder::Get_spNewCopy() { return NewCopy_As<QvMidiRecorder>(); }
bool QvMidiRecorder::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvMidiRecorder>(spItem); }

void QvMidiRecorder::Alloc_spRecordedPool() {
  if (!m_vspPool.empty()) return;
  m_vspPool.reserve(m_nPoolSize);
  // The recording never makes an event, so the whole pool is made here, once.
  m_vwpRecorded.reserve(m_nPoolSize);
  for (std::size_t zi = 0; zi < m_nPoolSize; ++zi) m_vspPool.push_back(boost::make_shared<QvMidiRecordEvent>());
}

void QvMidiRecorder::Add(qvMidiRecordEvent eKind, qvFloatingBox eBox, qvDegree eDegree, qvOctave eOctave,
                         qvAccidental eAccidental) {
  // With 3 events recorded, n is 3 and m_vspPool[3] is filled next; at 1024 the pool is used up.
  const std::size_t n = m_vwpRecorded.size();
  if (n >= m_vspPool.size()) return;
  const boost::shared_ptr<QvMidiRecordEvent> spEvent = boost::static_pointer_cast<QvMidiRecordEvent>(m_vspPool[n]);
  spEvent->Set(eKind, eBox, eDegree, eOctave, eAccidental, 0.0f);
  Add_spRecorded(spEvent);
}

// Whatever is listed here, pooled or not, moves Add on by one event. The list does not keep the
// event alive.
void QvMidiRecorder::Add_spRecorded(const boost::shared_ptr<QvMidiRecordEvent>& spEvent) {
  if (spEvent) m_vwpRecorded.push_back(spEvent);
}

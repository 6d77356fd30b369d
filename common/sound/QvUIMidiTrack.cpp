// The MIDI editor's lane: its events, their range and its hit box.
#include "sound/QvUIMidiTrack.h"

#include <algorithm>

#include "geometry/GSITEM_MAKE.h"
#include "sound/GSOUND_MIDIEVENT.h"

QvUIMidiTrack::QvUIMidiTrack(const wchar_t* wszName, qvMidiTrack eLane)
    : QvItem(QV_ITEMTYPE_MIDI_TRACK), m_wszName(wszName ? wszName : L""), m_eLane(eLane) {}

QvUIMidiTrack::QvUIMidiTrack(const QvUIMidiTrack& source)
    : QvItem(source), m_wszName(source.m_wszName), m_eLane(source.m_eLane) {
  CopyItem(const_cast<QvItemVector*>(&source.m_vspEvents), &m_vspEvents, true, false);
  UpdateEvents_MinMax();
}

QvUIMidiTrack& QvUIMidiTrack::operator=(const QvUIMidiTrack& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  m_wszName = source.m_wszName;
  m_eLane = source.m_eLane;
  CopyItem(const_cast<QvItemVector*>(&source.m_vspEvents), &m_vspEvents, true, false);
  UpdateEvents_MinMax();
  return *this;
}

QvUIMidiTrack::~QvUIMidiTrack() { DeleteAll(&m_vspEvents, false); }

boost::shared_ptr<QvItem> QvUIMidiTrack::Get_spNewCopy() { return NewCopy_As<QvUIMidiTrack>(); }

bool QvUIMidiTrack::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() == Get_eItemType()) *this = *boost::static_pointer_cast<QvUIMidiTrack>(spItem);
  return true;
}

bool QvUIMidiTrack::OnHitBBox(float x, float y, qvMouseAction /*eAction*/) {
  return m_bDrawn && x >= m_afBox[0] && x <= m_afBox[2] && y >= m_afBox[1] && y <= m_afBox[3];
}

void QvUIMidiTrack::SaveScreenBBox(float x0, float y0, float x1, float y1) {
  m_afBox[0] = std::min(x0, x1);
  m_afBox[1] = std::min(y0, y1);
  m_afBox[2] = std::max(x0, x1);
  m_afBox[3] = std::max(y0, y1);
  m_bDrawn = true;
}

void QvUIMidiTrack::Add(const boost::shared_ptr<QvItem>& spEvent) {
  if (spEvent) m_vspEvents.push_back(spEvent);
}

boost::shared_ptr<QvMidiEvent> QvUIMidiTrack::Get_spMidiEvent(unsigned zi) const {
  if (zi >= m_vspEvents.size()) return {};
  return boost::dynamic_pointer_cast<QvMidiEvent>(m_vspEvents[zi]);
}

void QvUIMidiTrack::UpdateEvents_MinMax() {
  m_iNoteMin = m_iNoteMax = 0;
  m_fBeatMin = m_fBeatMax = 0.0;
  bool bFirst = true;
  for (unsigned zi = 0; zi < Get_nMidiEvents(); ++zi) {
    const boost::shared_ptr<QvMidiEvent> spEvent = Get_spMidiEvent(zi);
    if (!spEvent) continue;
    const double fStart = spEvent->Get_fBeat(QV_ITEMBEAT_TIME);
    const double fEnd = fStart + spEvent->Get_fBeat(QV_ITEMBEAT_DURATION);
    const int iNote = spEvent->m_iData1;
    if (bFirst) {
      m_iNoteMin = m_iNoteMax = iNote;
      m_fBeatMin = fStart;
      m_fBeatMax = fEnd;
      bFirst = false;
      continue;
    }
    m_iNoteMin = std::min(m_iNoteMin, iNote);
    m_iNoteMax = std::max(m_iNoteMax, iNote);
    m_fBeatMin = std::min(m_fBeatMin, std::min(fStart, fEnd));
    m_fBeatMax = std::max(m_fBeatMax, std::max(fStart, fEnd));
  }
}

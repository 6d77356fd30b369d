// QvUIMidiTrack: one lane of the MIDI editor, the MIDI event items of one channel with their note
// and beat range. The MIDI item holds its lanes, so the class sits in the sound layer; this form
// keeps the events, measures them and hit-tests its last drawn box (the widget layer draws it).
#pragma once

#include <string>

#include "geometry/GSITEM.h"
#include "sound/GSOUND_ENUMS.h"

class QvMidiEvent;

class QvUIMidiTrack : public QvItem {
public:
  QvUIMidiTrack(const wchar_t* wszName, qvMidiTrack eLane);
  QvUIMidiTrack(const QvUIMidiTrack& source);
  QvUIMidiTrack& operator=(const QvUIMidiTrack& source);
  ~QvUIMidiTrack() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // True when the point lies in the box the lane was last drawn in.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;

  qvMidiTrack Get_eMidiTrack() const { return m_eLane; }
  void Add(const boost::shared_ptr<QvItem>& spEvent);
  unsigned Get_nMidiEvents() const { return static_cast<unsigned>(m_vspEvents.size()); }
  // Empty past the end or for an item that is no MIDI event.
  boost::shared_ptr<QvMidiEvent> Get_spMidiEvent(unsigned zi) const;
  QvItemVector* Get_pvspMidiEvents() { return &m_vspEvents; }

  // Recomputes the lowest and highest note and the first and last beat of the lane's events
  // (Time and Time + Duration); all 0 for a lane without events.
  void UpdateEvents_MinMax();
  int Get_iNoteMin() const { return m_iNoteMin; }
  int Get_iNoteMax() const { return m_iNoteMax; }
  double Get_fBeatMin() const { return m_fBeatMin; }
  double Get_fBeatMax() const { return m_fBeatMax; }
  // The lane's height in the editor, in pixels.
  float Get_fTrackHeight() const { return m_fTrackHeight; }
  void SaveScreenBBox(float x0, float y0, float x1, float y1);

private:
  std::wstring m_wszName;
  qvMidiTrack m_eLane;
  QvItemVector m_vspEvents;
  int m_iNoteMin = 0;
  int m_iNoteMax = 0;
  double m_fBeatMin = 0.0;
  double m_fBeatMax = 0.0;
  float m_fTrackHeight = 64.0f;
  bool m_bDrawn = false;
  float m_afBox[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

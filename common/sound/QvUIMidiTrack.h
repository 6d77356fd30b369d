// QvUIMidiTrack: one lane of a MIDI item's piano roll: the MIDI event items of one channel, drawn
// as bars on a grid of note rows (6 pixels a note, high notes on top) and beats, with a small
// keyboard column at its left edge; a click on a bar selects what the note was made from. The
// MIDI item holds its lanes, so the class sits in the sound layer.
#pragma once

#include <array>
#include <string>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "sound/GSOUND_ENUMS.h"

class QvMidiEvent;

class QvUIMidiTrack : public QvItem {
public:
  static constexpr int m_nBBoxes = 8;
  // The width of one bar (four beats) at zoom 1.
  static float m_fPixelsInOneBar;
  static constexpr float m_fRowHeight = 6.0f;

  QvUIMidiTrack();
  QvUIMidiTrack(const wchar_t* wszName, qvMidiTrack eLane);
  // Everything but the boxes (a copy has empty ones); the events are copied one by one.
  QvUIMidiTrack(const QvUIMidiTrack& source);
  QvUIMidiTrack& operator=(const QvUIMidiTrack& source);
  ~QvUIMidiTrack() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // Copies from a lane; another kind changes nothing. False for an empty pointer.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // The defaults but the events and the boxes.
  void Reset();
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet>, bool) override { return true; }
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet>, int, boost::shared_ptr<QvInspectorEntry>, bool,
                               bool, bool) override {
    return true;
  }
  bool OnKey(unsigned, unsigned) override { return true; }
  // Inside the header (box 0) its buttons: box 3 flips flag 3, box 4 flag 1, box 5 flag 2, boxes 2,
  // 6 and 7 only report; the hit box is marked. Else inside the notes area (box 1) the first
  // event whose drawn bar holds the point: its origin item (or the event itself) is selected, added
  // to the selection while Shift is down. The action is not looked at.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;

  // ---- Events ----
  qvMidiTrack Get_eMidiTrack() const { return m_eLane; }
  QvItemVector* Get_pvpMidiEvents() { return &m_vspEvents; }
  unsigned Get_nMidiEvents() const { return static_cast<unsigned>(m_vspEvents.size()); }
  // Adding and clearing leave the extents to be measured again.
  void Add(const boost::shared_ptr<QvItem>& spEvent);
  void Clear();
  // Empty past the end or for an item that is no MIDI event.
  boost::shared_ptr<QvMidiEvent> Get_spMidiEvent(unsigned zi) const;
  // The lane's events made from the item are written again by the slide (QvSlide::GenMidiItem
  // through the sound host), on the item's section track. False, nothing changed, when none of
  // the lane's events came from the item.
  bool UpdateItemMidiEvents(const boost::shared_ptr<QvItem>& spItem, const boost::shared_ptr<QvSlide>& spSlide);

  // ---- Extents ----
  // When stale: the lowest and highest note and the first start and last end of the note events;
  // 127, 0, 1,000,000 and 0 without any.
  void UpdateEvents_MinMax();
  int Get_iNoteMin() const { return m_iNoteMin; }
  int Get_iNoteMax() const { return m_iNoteMax; }
  double Get_fBeatMin() const { return m_fBeatMin; }
  double Get_fBeatMax() const { return m_fBeatMax; }
  bool Get_bExtentsStale() const { return m_bExtentsStale; }
  // (highest - lowest) x 6 + 18 pixels, at least 32.
  float Get_fTrackHeight() const;
  double Get_fBeatSnapped(double fBeat) const { return fBeat; }

  // ---- Mapping and drawing ----
  // The note shown on the top row of a lane y0..y1 high: the middle of the note range centred.
  int Get_iTopNote(float y0, float y1) const;
  // The bottom of note N's row in a lane whose top is y1.
  float Get_fNoteY(int iNote, float y0, float y1) const;
  // Where beat 0 lies: the left edge, the time origin offset, less the scroll offset.
  float Get_fBeatOriginX(float x0, const QvSliderData* pSlider) const;
  // Draws the lane into the rectangle (view pixels, y up): keyboard column left of x0, key rows,
  // the grid of the target slide (bar lines only without one) and the note events starting in
  // from..to (all for from = -1), selected ones blue; with bRecordBoxes each bar becomes its
  // event's box of kind 1 for the hit test. The MIDI item records the notes area as box 1.
  using QvItem::Draw_GL;
  virtual bool Draw_GL(float x0, float y0, float x1, float y1, bool bUnused, float fZoom, const QvSliderData* pSlider,
                       double fFrom, double fTo, int eTheme, bool bRecordBoxes);
  void SaveScreenBBox(int ziBox, float x0, float y0, float x1, float y1);
  QvBBox& Get_bbox(int ziBox) { return m_abbox[static_cast<std::size_t>(ziBox)]; }

  float m_fTimeOriginOffset;
  // Flipped by the header's buttons; nothing reads them yet.
  int m_iFlag1, m_iFlag2, m_iFlag3;
  int m_iValue1, m_iValue2;

private:
  void CopyLane(const QvUIMidiTrack& source);

  std::wstring m_wszName;
  qvMidiTrack m_eLane;
  QvItemVector m_vspEvents;
  bool m_bExtentsStale;
  double m_fBeatMin;
  double m_fBeatMax;
  int m_iNoteMin;
  int m_iNoteMax;
  std::array<QvBBox, m_nBBoxes> m_abbox;
};

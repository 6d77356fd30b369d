// QvControllerTransport, the content of the Transport box: the keyframe button with its kind
// menu's dot ("EXIT" while the slideshow runs), the time slider with the keyframe dots above it,
// and the four playback buttons. It changes nothing in the document itself: its controls issue
// "playback" and "trackedit" commands, and a press on a keyframe dot selects that keyframe. Implemented in GGENERIC_CONTROLLER_TRANSPORT.cpp. Main thread only; the
// played fraction it shows is written by the display-link thread and read without a lock.
#pragma once

#include <array>

#include <boost/shared_ptr.hpp>

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

// The bar's controls; each indexes a hit box and the visible and enabled flags.
class QvSection;

enum qvTransportBBox : int {
  QV_TRANSPORTBBOX_BAR = 0,
  QV_TRANSPORTBBOX_KEYFRAME_DOTS,
  QV_TRANSPORTBBOX_KEYFRAME,
  QV_TRANSPORTBBOX_TRACK,
  QV_TRANSPORTBBOX_GOTOBEGINNING,
  QV_TRANSPORTBBOX_PLAY,
  QV_TRANSPORTBBOX_GOTOEND,
  QV_TRANSPORTBBOX_LOOP,
  QV_TRANSPORTBBOX_KNOB,
  QV_TRANSPORTBBOX_DRAGAREA,
  QV_TRANSPORTBBOX_KEYFRAME_POPUP,
  QV_TRANSPORTBBOX_COUNT
};

class QvControllerTransport : public QvItem {
public:
  static boost::shared_ptr<QvControllerTransport> Get_spControllerTransport();
  QvControllerTransport();
  QvControllerTransport(const QvControllerTransport& source);
  // Keeps its own flags, boxes and drag.
  QvControllerTransport& operator=(const QvControllerTransport&) { return *this; }

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return L"Controller Transport"; }

  // The bar in (x0, y0)-(x1, y1), recording the boxes and tooltips. True.
  using QvItem::Draw_GL;
  virtual bool Draw_GL(float x0, float y0, float x1, float y1);
  // A press on a control acts; a press on the slider starts a drag that every later event of the
  // pointer applies until a release (or another button) ends it. True when the bar took the event.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  // The needle moved to the slider's fraction under x, clamped to 0..1; nothing while the track has
  // no width (a collapsed bar).
  void ApplySliderPos(float x, bool bSelectPlayingChord);
  void Draw_GL_TransportBtn(qvTransportBBox eBox, float x0, float y0, float x1, float y1);
  void Draw_GL_KeyframeDots(float x0, float y0, float x1, float y1);
  // The time slider as a map of the target slide's playback: its range, its sections in their
  // colours (each recording its hit box of kind 6) and the knob at the played fraction, the track
  // inset by half the height at both ends. The bar's own Draw_GL keeps its plain slider; the box
  // names the control the map stands for.
  void Draw_GL_TimeSlider(qvTransportBBox eBox, float x0, float y0, float x1, float y1);
  void UpdateCtrlVisibility();
  void Reset() { m_bDragging = false; }
  bool OnKeyArrow(unsigned, unsigned) { return false; }

  bool Get_bDragging() const { return m_bDragging; }
  const QvBBox& Get_bbox(qvTransportBBox eBox) const { return m_abbox[static_cast<size_t>(eBox)]; }
  // The knob's x for a played fraction on the track as last drawn (the fraction clamped to 0..1).
  float Get_fKnobX(double fPlayed) const;

private:
  // The steps of Draw_GL over the bar's columns c (their seven edges, left to right): the keyframe
  // button, the slider, the playback buttons, the separators, then the tooltips.
  void Draw_GL_KeyframeColumn(const float* c, float s, float y0, float y1, float yb, float yt);
  void Draw_GL_Slider(const float* c, float m, float y0, float y1);
  void Draw_GL_PlaybackButtons(const float* c, float s, float ym);
  void Draw_GL_Separators(const float* c, float y0, float y1);
  void Place_ToolTips();
  // A press on a keyframe dot of the strip as last drawn selects its keyframe (Shift adds it to
  // the selection); true when a dot was under the point.
  bool OnHitKeyframeDot(float x, float y);
  // One section of the slider's map: its colour lightened, its hit box, the pseudo changes'
  // dividers while the range plays a change, its name.
  void Draw_GL_SliderSection(QvSection& section, float x0, float y0, float x1, float y1, const QvColorRgba& kColor);

  std::array<bool, QV_TRANSPORTBBOX_COUNT> m_abVisible{};
  std::array<bool, QV_TRANSPORTBBOX_COUNT> m_abEnabled{};
  std::array<QvBBox, QV_TRANSPORTBBOX_COUNT> m_abbox;
  bool m_bDragging = false;
};

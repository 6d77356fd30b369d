// The texts and small controls a scene draws around and over a slide's 3D frame: the slide
// number, the tempo, the played bar, the two play check boxes and the exercise-step boxes with
// their clicks. The slide is read through the item host. Coordinates are single precision, y up.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"

#include <algorithm>
#include <cwchar>

int QvGeometry::m_eActiveFloatingBox = QV_FLOATINGBOX_3D_FRAME;

namespace {

constexpr float kGrey = 0.9f;
const wchar_t* const kSlidePlayLabels[2] = {L"Play Sections", L"Play Notation"};

// The recorded screen boxes of the two play check boxes, by qvSlidePlay.
QvBBox s_bbox_slidemute[2];

bool ReadSlide(const boost::shared_ptr<const QvSlide>& spSlide, QvFrameTextSlide* pSlide) {
  return spSlide && QvItemHost::Get_spItemHost()->Get_bFrameTextSlide(spSlide, pSlide);
}

void Text(const std::wstring& wsz, qvTextAlign eAlign, float x0, float y0, float x1, float y1, float fGrey, float fSize) {
  QvGeoGL::Draw_TextRect(wsz.c_str(), eAlign, x0, y0, x1, y1, fGrey, fGrey, fGrey, 1.0f, nullptr, fSize);
}

// A check box: its outline, filled inside when ticked; brighter in the active box's style.
void CheckBox(bool bTicked, float x0, float y0, float x1, float y1, bool bActive) {
  const float f = bActive ? 1.0f : kGrey;
  const float afLoop[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  QvGeoGL::Lines_GL(f, f, f, 1.0f, QV_LINE_LOOP, QV_DIMENSION_2D, 4, afLoop, nullptr, 1.0f);
  if (bTicked) QvGeoGL::FlatQuad_GL_2D(f, f, f, 1.0f, x0 + 3.0f, y0 + 3.0f, x1 - 3.0f, y1 - 3.0f);
}

void SlidePlayBox(int eSlidePlay, int eBox, const QvFrameTextSlide& slide, float L, float T, float y) {
  CheckBox(slide.abPlay[eSlidePlay], L + 1.0f, y + 3.0f, L + 15.0f, y + 17.0f, eBox == QvGeometry::m_eActiveFloatingBox);
  Text(kSlidePlayLabels[eSlidePlay], QV_TEXTALIGN_LEFT, L + 19.0f, y, T + 100.0f, y + 20.0f, kGrey, 11.0f);
  QvGeoGL::SaveScreenBBox(L, y, T + 100.0f, y + 20.0f, &s_bbox_slidemute[eSlidePlay]);
}

}  // namespace

void QvGeometry::Get_fSlideNumberBox(float x0, float y0, float x1, float y1, float* pfBox) {
  const float d = std::min(x1 - x0, y1 - y0) * 0.042f, cx = x0 + (x1 - x0) / 2.0f;
  pfBox[0] = cx - 1.5f * d, pfBox[1] = y0 + 0.1f * d, pfBox[2] = cx + 1.5f * d, pfBox[3] = y0 + 1.1f * d;
}

void QvGeometry::Draw_FrameText_SLIDE_NUMBER(const boost::shared_ptr<const QvSlide>& spSlide, float x0, float y0, float x1,
                                             float y1) {
  QvFrameTextSlide slide;
  if (!ReadSlide(spSlide, &slide)) return;
  float af[4];
  Get_fSlideNumberBox(x0, y0, x1, y1, af);
  Text(slide.wszSlideNumber, QV_TEXTALIGN_CENTERED, af[0], af[1], af[2], af[3], slide.eNumberColor == 1 ? 1.0f : 0.0f,
       0.8f * (af[3] - af[1]));
}

// The quarter-note glyph belongs to the music layer, which draws above this one: the text stands
// where the glyph ends.
void QvGeometry::Draw_FrameText_BPM(int eBox, const boost::shared_ptr<const QvSlide>& spSlide, float x0, float y0,
                                    float x1, float y1) {
  QvFrameTextSlide slide;
  if (ReadSlide(spSlide, &slide)) Draw_FrameText_BPM(eBox, slide, x0, y0, x1, y1);
}

void QvGeometry::Draw_FrameText_BPM(int /*eBox*/, const QvFrameTextSlide& slide, float x0, float /*y0*/, float x1,
                                    float y1) {
  const float cx = x0 + (x1 - x0) / 2.0f, yb = y1 + 36.0f, yt = yb + 20.0f, xl = cx - 50.0f, xr = xl + 100.0f;
  wchar_t wsz[32];
  std::swprintf(wsz, 32, L"= %i", static_cast<int>(slide.nBpm));
  Text(wsz, QV_TEXTALIGN_LEFT, xl + 30.0f, yb, xr, yt, kGrey, 14.0f);
}

// A slide without bars shows bar 0 of 0.
std::wstring QvGeometry::Get_wszFrameText_BAR_NUMBER(const boost::shared_ptr<const QvSlide>& spSlide) {
  QvFrameTextSlide slide;
  return ReadSlide(spSlide, &slide) ? Get_wszFrameText_BAR_NUMBER(slide) : std::wstring();
}

std::wstring QvGeometry::Get_wszFrameText_BAR_NUMBER(const QvFrameTextSlide& slide) {
  const unsigned n = slide.nBars;
  const unsigned zi = n == 0 ? 0 : std::min(slide.ziPlayedBar, n - 1);
  wchar_t wsz[64];
  std::swprintf(wsz, 64, L"Bar: %i / %i", static_cast<int>(n == 0 ? 0 : zi + 1), static_cast<int>(n));
  return wsz;
}

void QvGeometry::Draw_FrameText_BAR_NUMBER(int eBox, const boost::shared_ptr<const QvSlide>& spSlide, float x0, float y0,
                                           float x1, float y1) {
  QvFrameTextSlide slide;
  if (ReadSlide(spSlide, &slide)) Draw_FrameText_BAR_NUMBER(eBox, slide, x0, y0, x1, y1);
}

namespace {
std::wstring& DrawnCounter(int eBox) {
  static std::wstring s_wszTimeline, s_wszFrame;
  return eBox == QV_FLOATINGBOX_TIMELINE ? s_wszTimeline : s_wszFrame;
}
}  // namespace

const std::wstring& QvGeometry::Get_wszFrameText_BAR_NUMBER_Drawn(int eBox) { return DrawnCounter(eBox); }

void QvGeometry::Draw_FrameText_BAR_NUMBER(int eBox, const QvFrameTextSlide& slide, float x0, float y0, float x1,
                                           float /*y1*/) {
  const std::wstring wsz = Get_wszFrameText_BAR_NUMBER(slide);
  DrawnCounter(eBox) = wsz;
  const float cx = x0 + (x1 - x0) / 2.0f;
  if (eBox == QV_FLOATINGBOX_TIMELINE) {
    Text(wsz, QV_TEXTALIGN_CENTERED, cx - 50.0f, y0 - 42.0f, cx + 50.0f, y0 - 22.0f, kGrey, 14.0f);
    return;
  }
  // Under the 3D frame the bar number stands right of the play check boxes' labels: centred when
  // there is room, else just past the labels (centred, it would run over "Play Notation"). With the
  // boxes one above the other it stands between their two lines, or under both where the frame has
  // no room beside them.
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  const float w = spDraw->Get_fStringWidth(wsz, 14.0f);
  if (!Get_bSlidePlayStacked(x0, x1)) {
    // Past the frame's edge the counter was cut, "Bar: 2 / 35" read "Bar: 2 / 3": a number is
    // never cut. Where the label does not fit beside the boxes its numbers alone stand there, and
    // where they do not either the whole label goes under the boxes.
    const float fLabelsEnd = x0 + 120.0f + 19.0f + spDraw->Get_fStringWidth(kSlidePlayLabels[1], 11.0f) + 12.0f;
    const float fLeft = std::max(cx - w / 2.0f, fLabelsEnd);
    if (fLeft + w <= x1) {
      Text(wsz, QV_TEXTALIGN_LEFT, fLeft, y0 - 42.0f, fLeft + w + 8.0f, y0 - 22.0f, kGrey, 14.0f);
      return;
    }
    const std::wstring wszNumbers = wsz.substr(wsz.find(L' ') + 1);
    const float wNumbers = spDraw->Get_fStringWidth(wszNumbers, 14.0f);
    if (fLabelsEnd + wNumbers <= x1)
      Text(wszNumbers, QV_TEXTALIGN_LEFT, fLabelsEnd, y0 - 42.0f, fLabelsEnd + wNumbers + 8.0f, y0 - 22.0f, kGrey, 14.0f);
    else
      Text(wsz, QV_TEXTALIGN_LEFT, x0 + 1.0f, y0 - 64.0f, x0 + 1.0f + w + 8.0f, y0 - 44.0f, kGrey, 14.0f);
    return;
  }
  const float fLabels = std::max(spDraw->Get_fStringWidth(kSlidePlayLabels[0], 11.0f),
                                 spDraw->Get_fStringWidth(kSlidePlayLabels[1], 11.0f));
  const float fBeside = x0 + 19.0f + fLabels + 12.0f;
  if (fBeside + w <= x1)
    Text(wsz, QV_TEXTALIGN_LEFT, fBeside, y0 - 53.0f, fBeside + w + 8.0f, y0 - 33.0f, kGrey, 14.0f);
  else
    Text(wsz, QV_TEXTALIGN_LEFT, x0 + 1.0f, y0 - 86.0f, x0 + 1.0f + w + 8.0f, y0 - 66.0f, kGrey, 14.0f);
}

bool QvGeometry::Get_bSlidePlayStacked(float x0, float x1) {
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  return x0 + 120.0f + 19.0f + spDraw->Get_fStringWidth(kSlidePlayLabels[1], 11.0f) > x1;
}

float QvGeometry::Get_fSignsBelow(float x0, float x1) {
  return Get_bSlidePlayStacked(x0, x1) ? kfSignsBelowStacked : kfSignsBelowOneLine;
}

void QvGeometry::Draw_FrameText_SLIDEPLAY_INLINE(int eBox, const boost::shared_ptr<const QvSlide>& spSlide, float x0,
                                                 float y0, float x1, float /*y1*/) {
  QvFrameTextSlide slide;
  if (!ReadSlide(spSlide, &slide)) return;
  const bool bTimeline = eBox == QV_FLOATINGBOX_TIMELINE;
  const float y = bTimeline ? y0 + 20.0f : y0 - 40.0f;
  // Under a frame too narrow for both side by side, "Play Notation" stands under "Play Sections".
  const bool bStacked = !bTimeline && Get_bSlidePlayStacked(x0, x1);
  const float L0 = bTimeline ? x0 + 20.0f : x0, L1 = bTimeline ? x0 + 140.0f : bStacked ? x0 : x0 + 120.0f;
  SlidePlayBox(0, eBox, slide, L0, L0, y);
  SlidePlayBox(1, eBox, slide, L1, L1, bStacked ? y - 22.0f : y);
}

void QvGeometry::Draw_FrameText_SLIDEPLAY(int eSlidePlay, int eBox, const boost::shared_ptr<const QvSlide>& spSlide,
                                          float x0, float y0, float x1, float y1) {
  QvFrameTextSlide slide;
  if (eSlidePlay >= 0 && eSlidePlay <= 1 && ReadSlide(spSlide, &slide))
    Draw_FrameText_SLIDEPLAY(eSlidePlay, eBox, slide, x0, y0, x1, y1);
}

void QvGeometry::Draw_FrameText_SLIDEPLAY(int eSlidePlay, int eBox, const QvFrameTextSlide& slide, float x0, float y0,
                                          float x1, float y1) {
  if (eSlidePlay < 0 || eSlidePlay > 1) return;
  const std::array<float, 4> a = Get_aSlidePlayBox(eSlidePlay, eBox, x0, y0, x1, y1);
  SlidePlayBox(eSlidePlay, eBox, slide, a[0], a[0], a[1]);
}

// The timeline's two stand one above the other over the middle of the band (above and below its
// line), the 3D frame's side by side under it.
std::array<float, 4> QvGeometry::Get_aSlidePlayBox(int eSlidePlay, int eBox, float x0, float y0, float x1, float y1) {
  const float cx = x0 + (x1 - x0) / 2.0f;
  float L, y;
  if (eBox == QV_FLOATINGBOX_TIMELINE) {
    L = cx - 50.0f;
    y = eSlidePlay == 0 ? y1 + 36.0f : y0 - 42.0f;
  } else {
    L = eSlidePlay == 0 ? x0 : x0 + 120.0f;
    y = y0 - 40.0f;
  }
  return {L, y, L + 100.0f, y + 20.0f};
}

QvBBox* QvGeometry::Get_pBBox_SLIDEPLAY(int eSlidePlay) {
  return eSlidePlay >= 0 && eSlidePlay < 2 ? &s_bbox_slidemute[eSlidePlay] : nullptr;
}

void QvGeometry::Draw_EXSTEP_NAV_BOXES(int /*eBox*/, const boost::shared_ptr<const QvSlide>& spSlide, float x0, float y0,
                                       float x1, float y1) {
  QvFrameTextSlide slide;
  if (!ReadSlide(spSlide, &slide) || slide.vspExSteps.size() < 2) return;
  const float n = static_cast<float>(slide.vspExSteps.size()), s = std::min(x1 - x0, y1 - y0);
  const float w = 0.0418f * s, g = 0.0125f * s, h = 0.0209f * s, fTotal = n * w + (n - 1.0f) * g;
  const float fFirst = slide.eExStepAlign == QV_TEXTALIGN_CENTERED ? x0 + (x1 - x0) / 2.0f - fTotal / 2.0f
                       : slide.eExStepAlign == QV_TEXTALIGN_LEFT  ? x0 + g
                                                                  : x1 - fTotal - g;
  const float f = slide.eNumberColor == 1 ? 1.0f : 0.0f;
  for (std::size_t zi = 0; zi < slide.vspExSteps.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spStep = slide.vspExSteps[zi];
    const float x = fFirst + static_cast<float>(zi) * (w + g);
    if (spStep && spStep == slide.spActiveExStep) {
      QvGeoGL::SolidQuad(x, y0 + h, x + w, y0 + 2.0f * h, f, f, f, 1.0f);
    } else {
      const float afLoop[8] = {x, y0 + h, x + w, y0 + h, x + w, y0 + 2.0f * h, x, y0 + 2.0f * h};
      QvGeoGL::Lines_GL(f, f, f, 1.0f, QV_LINE_LOOP, QV_DIMENSION_2D, 4, afLoop, nullptr, 1.0f);
    }
    if (spStep) QvGeoGL::SaveScreenBBox(x, y0 + h, x + w, y0 + 2.0f * h, spStep->Get_pbbox(QV_ITEMBBOX_NOTE));
  }
}

bool QvGeometry::OnHitBBox_EXSTEP_NAV_BOXES(const boost::shared_ptr<QvSlide>& spSlide, float x, float y,
                                            qvMouseAction eAction) {
  QvFrameTextSlide slide;
  if (eAction != qvMouseAction_LeftDown || !ReadSlide(spSlide, &slide) || slide.vspExSteps.size() < 2) return false;
  for (const boost::shared_ptr<QvItem>& spStep : slide.vspExSteps) {
    const QvBBox* pBox = spStep ? spStep->Get_pbbox(QV_ITEMBBOX_NOTE) : nullptr;
    if (!pBox || !pBox->Get_b2DPointInside(x, y)) continue;
    if (spStep != slide.spActiveExStep) QvItemHost::Get_spItemHost()->Set_spActiveExStep(spSlide, spStep);
    return true;
  }
  return false;
}

// QvUniDrawer's media bay slider, film strip icon and search result cells. The skin pictures come
// through the draw host that the widget layer installs; the film strip is plain coloured quads.
#include "images/QvUniDrawer.h"

#include <vector>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"

namespace {

// A skin draw of an element's first frame: rectangle, drawing state and the second factor.
void Skin(int e, float x1, float y1, float x2, float y2, int eState, float fFactor) {
  // The host takes the factor before the state, the reverse of this helper's own parameter order.
  QvGeoDrawHost::Get_spGeoDrawHost()->Draw_GLTextureUI(e, 0, x1, y1, x2, y2, fFactor, eState);
}

// The result cell skin: the focus look when selected.
void ResultCell(bool bSelected, float x1, float y1, float x2, float y2) {
  Skin(bSelected ? QV_SUBTEX_FOCUS_FRAME : QV_SUBTEX_ROUNDED_SHADOW, x1, y1, x2, y2, 0, 0.5f);
}

// A list shorter than the cell count yields null for the missing entries instead of reading past
// its end. The pointer belongs to the vector's string, so it holds only while that vector is
// unchanged.
const wchar_t* TextAt(const std::vector<std::wstring>& vwsz, unsigned zi) {
  return zi < vwsz.size() ? vwsz[zi].c_str() : nullptr;
}

}  // namespace

void QvUniDrawer::Draw_BAY_SLIDER(int eOrientation, float fPosition, bool bEnabled, float x1, float y1, float x2,
                                  float y2, bool bReversed, QvBBox* pBox) {
  const bool bVertical = eOrientation == 1;
  const float w = x2 - x1, h = y2 - y1;
  // The thickness across the travel, which makes the knob a square of side s centred on the
  // position. On a horizontal track from 0 to 100 and 10 high, fPosition 0.25 puts the knob at 20
  // to 30, or at 70 to 80 when reversed. At 0 and 1 half the knob hangs over the track's end.
  const float s = bVertical ? w : h;
  const float px = bReversed ? x2 - fPosition * w : x1 + fPosition * w;
  const float py = bReversed ? y2 - fPosition * h : y1 + fPosition * h;
  if (bEnabled)
    Skin(bVertical ? QV_SUBTEX_BAY_SLIDER_VERTICAL : QV_SUBTEX_BAY_SLIDER, x1, y1, x2, y2, 0, 1.0f);
  else
    Skin(QV_SUBTEX_ROUNDED_SHADOW, x1, y1, x2, y2, 0, 0.5f);
  // The knob's picture follows the main window's activity, not bEnabled; a disabled slider differs
  // in its track alone.
  const int eKnob = QvOSDependent::OSView_Get_bMainWindowActive() ? 9 : 10;
  if (bVertical)
    Skin(eKnob, x1, py - s / 2, x2, py + s / 2, 1, 1.0f);
  else
    Skin(eKnob, px - s / 2, y1, px + s / 2, y2, 1, 1.0f);
  // The rectangle passed is the track's, without the knob's overhang at the ends.
  if (pBox) SaveScreenBBox(x1, y1, x2, y2, pBox, nullptr);
}

void QvUniDrawer::Draw_MovieIcon(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                                 int eBackDrawType, bool bOutline, float fOutlineR, float fOutlineG, float fOutlineB) {
  const float h = y2 - y1;
  // A small icon gets a white backing first, which then shows through the sprocket holes.
  if (h < 15) SolidQuad(x1, y1, x2, y2, 1, 1, 1, 1, QV_BACKDRAWTYPE_FLAT);
  const float u = h / 7;
  // Sprocket columns and the six row lines counted down from the top.
  const float lx0 = x1 + 0.65f * u, lx1 = x1 + 1.65f * u, rx0 = x2 - 1.65f * u, rx1 = x2 - 0.65f * u;
  float row[7];
  // Entry 0 stays unset. With y1 = 0 and y2 = 70, rows 1 to 6 lie at 60, 50, 40, 30, 20 and 10.
  for (int k = 1; k <= 6; ++k) row[k] = y2 - k * u;
  // The frame's sides and ends, the picture, and the bars between the holes (rows 2-3, 4-5).
  const float aRects[9][4] = {{x1, y1, lx0, y2},         {rx1, y1, x2, y2},         {lx0, row[1], rx1, y2},
                              {lx0, y1, rx1, row[6]},    {lx1, row[6], rx0, row[1]}, {lx0, row[3], lx1, row[2]},
                              {lx0, row[5], lx1, row[4]}, {rx0, row[3], rx1, row[2]}, {rx0, row[5], rx1, row[4]}};
  std::vector<float> vfVertices, vfColors;
  vfVertices.reserve(9 * 8);
  vfColors.reserve(9 * 16);
  for (const auto& k : aRects) {
    const float aCorners[4][2] = {{k[0], k[1]}, {k[2], k[1]}, {k[2], k[3]}, {k[0], k[3]}};
    for (const auto& c : aCorners) {
      vfVertices.push_back(c[0]);
      vfVertices.push_back(c[1]);
      if (eBackDrawType != 0) {
        // Graded over the whole icon's height, from 0.6 at y1 to 0.1 at y2, so rectangles that
        // meet at one height have the same grey there. The test avoids dividing by a zero height.
        const float fGrey = h > 0 ? 0.6f - 0.5f * (c[1] - y1) / h : 0.6f;
        vfColors.insert(vfColors.end(), {fGrey, fGrey, fGrey, 1.0f});
      } else {
        vfColors.insert(vfColors.end(), {r, g, b, a});
      }
    }
  }
  // 36 is nine rectangles of four corners; it must change together with aRects.
  Faces_GL(1, 1, 1, 1, QV_FACE_QUADS, QV_DIMENSION_2D, QV_FACERENDER_SMOOTH, 36, vfVertices.data(), vfColors.data(),
           nullptr, nullptr);
  if (!bOutline) return;
  if (eBackDrawType != 0)
    LineLoop_GL(x1, y1, x2, y2, 1, 1, 1, 0.5f, 1);
  else
    LineLoop_GL(x1, y1, x2, y2, fOutlineR, fOutlineG, fOutlineB, a, 1);
}

void QvUniDrawer::Draw_SearchResultRow(const wchar_t*, bool bSelected, unsigned nCount,
                                       const std::vector<std::wstring>& vwszTexts, float fCell, int eRowAlign,
                                       qvTextAlign eTextAlign, float x1, float y1, float x2, float y2) {
  // Any alignment but 0 packs the cells against x2: three cells of 40 with x2 = 200 start at 80.
  const float x0 = eRowAlign == 0 ? x1 : x2 - static_cast<float>(nCount) * fCell;
  for (unsigned zi = 0; zi < nCount; ++zi) {
    // The inset of 2 on each side leaves a gap of 4 between neighbouring cells.
    const float cx1 = x0 + static_cast<float>(zi) * fCell + 2, cx2 = x0 + static_cast<float>(zi + 1) * fCell - 2;
    ResultCell(bSelected, cx1, y1 + 2, cx2, y2 - 2);
    Draw_TextRect(TextAt(vwszTexts, zi), eTextAlign, cx1, y1 + 2, cx2, y2 - 2, 1, 1, 1, 1, nullptr, 11);
  }
}

void QvUniDrawer::Draw_SearchResultGrid(const wchar_t* wszTitle, float fTitleWidth, bool bSelected, unsigned nCount,
                                        const std::vector<std::wstring>& vwszUpper,
                                        const std::vector<std::wstring>& vwszLower, float fCell, float x1, float y1,
                                        float, float y2) {
  const float fGrey = bSelected ? 1.0f : 0.1f;
  Draw_TextRect(wszTitle, QV_TEXTALIGN_RIGHT, x1, y1, x1 + fTitleWidth, y2, fGrey, fGrey, fGrey, 1, nullptr, 11);
  // Y grows upwards, so the upper texts go above cy. The right edge is not used: the cells run on
  // from the title for nCount times fCell.
  const float x0 = x1 + fTitleWidth, cy = y1 + (y2 - y1) / 2;
  for (unsigned zi = 0; zi < nCount; ++zi) {
    const float cx1 = x0 + static_cast<float>(zi) * fCell + 2, cx2 = x0 + static_cast<float>(zi + 1) * fCell - 2;
    ResultCell(bSelected, cx1, y1 + 2, cx2, cy - 2);
    Draw_TextRect(TextAt(vwszLower, zi), QV_TEXTALIGN_CENTERED, cx1, y1 + 2, cx2, cy - 2, 1, 1, 1, 1, nullptr, 11);
    ResultCell(bSelected, cx1, cy + 2, cx2, y2 - 2);
    Draw_TextRect(TextAt(vwszUpper, zi), QV_TEXTALIGN_CENTERED, cx1, cy + 2, cx2, y2 - 2, 1, 1, 1, 1, nullptr, 11);
  }
}

// The screen layout: guides from the view size, rectangles between them, the cells the shown
// floating boxes occupy, their outlines for diagnosis and the caption strip's small buttons.
#include "glui/BGLUI_UILAYOUT.h"

#include <GL/gl.h>

#include <cwchar>
#include <string>

#include "basics/QvSYSCOLOR8.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "images/QvUniDrawer.h"
#include "sound/GSOUND_IO.h"

// Turns a view size into guide positions and answers from them where a box lies, which box kind a
// pixel belongs to and where a caption button goes. Update has to run first, since the guides are
// 0 until then and the rectangles and hit tests read them directly. UpdateFloatingBoxCells then
// records the shown boxes in the cell grid, which the pixel lookup and the diagnostic outlines
// read. The overlays push the GL attributes at their start, and whoever began one must pop them.
QvUILayout::QvUILayout(const QvUILayout& k) : boost::enable_shared_from_this<QvUILayout>() { *this = k; }

// Leaves m_spBackBuffer and the enable_shared_from_this base alone, so a copy never passes for an
// object owned by the source's shared pointers. A field added to the class must be added here too,
// as the copy constructor relies on this operator.
QvUILayout& QvUILayout::operator=(const QvUILayout& k) {
  if (this == &k) return *this;
  m_fWidth = k.m_fWidth;
  m_fHeight = k.m_fHeight;
  for (int g = 0; g < QV_GUIDEX_COUNT; ++g) m_fX[g] = k.m_fX[g];
  for (int g = 0; g < QV_GUIDEY_COUNT; ++g) m_fY[g] = k.m_fY[g];
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) m_eCells[r][c] = k.m_eCells[r][c];
  return *this;
}

boost::shared_ptr<QvUILayout> QvUILayout::Get_spUILayout() {
  static const boost::shared_ptr<QvUILayout> s_spLayout(new QvUILayout());
  return s_spLayout;
}

void QvUILayout::Update(float w, float h) {
  // The sound I/O exists before the first box is laid out, as the boxes' controls expect.
  QvSoundIO::Get_spSoundIO();
  m_fWidth = w;
  m_fHeight = h;
  // One above the view height, so that a point at y = h still lies strictly below the top guide
  // and finds a cell.
  const float H = h + 1.0f;
  const float afX[QV_GUIDEX_COUNT] = {0, 100, 220, 260, 438, w - 232, w};
  // For a view of 1000 x 700, X5 is 768, Y10 is 581, Y11 is 681, and Y12 and Y13 are both 701. The
  // last row therefore has no height, and no pixel falls in it.
  const float afY[QV_GUIDEY_COUNT] = {0, 34, 120, 142, 162, 220, 246, 266, 443, 463, H - 120, H - 20, H, H};
  for (int g = 0; g < QV_GUIDEX_COUNT; ++g) m_fX[g] = afX[g];
  for (int g = 0; g < QV_GUIDEY_COUNT; ++g) m_fY[g] = afY[g];
}

void QvUILayout::GetPosSize(qvGuideX gx0, qvGuideX gx1, qvGuideY gy0, qvGuideY gy1, float* px0, float* py0,
                            float* px1, float* py1, const bool* pbMargins) const {
  // A null array means no margins; otherwise four flags are read.
  const auto Margin = [pbMargins](int i) { return pbMargins && pbMargins[i] ? 1.0f : 0.0f; };
  *px0 = m_fX[gx0] + Margin(0);
  *px1 = m_fX[gx1] - Margin(1);
  *py0 = m_fY[gy0] + Margin(2);
  *py1 = m_fY[gy1] - Margin(3);
}

void QvUILayout::GetPosSize(qvGuideX gx0, qvGuideX gx1, qvGuideY gy0, qvGuideY gy1, float* pfPos, float* pfSize,
                            const bool* pbMargins) const {
  // The size is taken after the margins: X0 to X1 with both side flags set gives position 1 and
  // size 98.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  GetPosSize(gx0, gx1, gy0, gy1, &x0, &y0, &x1, &y1, pbMargins);
  pfPos[0] = x0;
  pfPos[1] = y0;
  pfSize[0] = x1 - x0;
  pfSize[1] = y1 - y0;
}

// The guides come as a corner pair (x, y, x, y), unlike GetPosSize, which takes both x guides
// first. The end guides are exclusive: X0 to X2 fills columns 0 and 1.
void QvUILayout::Set_eFloatingBox_WithGuides(int eFloatingBox, qvGuideX gx0, qvGuideY gy0, qvGuideX gx1,
                                             qvGuideY gy1) {
  if (gx0 >= gx1 || gy0 >= gy1) return;
  // Guides past the grid bound it.
  for (int r = gy0; r < gy1 && r < kRows; ++r)
    for (int c = gx0; c < gx1 && c < kColumns; ++c)
      if (r >= 0 && c >= 0) m_eCells[r][c] = eFloatingBox;
}

void QvUILayout::UpdateFloatingBoxCells() {
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(e);
    if (!pInfo || !pInfo->m_spFloatingBox || !pInfo->m_spFloatingBox->Get_bShown()) continue;
    Set_eFloatingBox_WithGuides(e, pInfo->m_eGuideX1, pInfo->m_eGuideY1, pInfo->m_eGuideX2, pInfo->m_eGuideY2);
  }
}

// With x = 300 and y = 130 the row is 2 (120 to 142) and the column 3 (260 to 438). An answer of 0
// may also come from a cell that was never written.
int QvUILayout::Get_eFloatingBox_FromPixel(float x, float y) const {
  for (int r = 0; r < kRows; ++r) {
    if (!(m_fY[r] < y && y < m_fY[r + 1])) continue;
    for (int c = 0; c < kColumns; ++c)
      if (m_fX[c] < x && x < m_fX[c + 1]) return m_eCells[r][c];
  }
  return 0;
}

// Both overlays draw in window pixels over whatever the frame left in the depth buffer; the caller
// pops the attributes it pushed here.
void QvUILayout::BeginPixelOverlay_GL(float w, float h) {
  // The attribute stack does not hold the matrices, so the pop leaves the projection and modelview
  // loaded below in place.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClear(GL_DEPTH_BUFFER_BIT);
}

void QvUILayout::BeginOutlineOverlay_GL(float w, float h) {
  BeginPixelOverlay_GL(w, h);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  QvWindowDepth::Touch();
  // The tracked face and parameter are chosen before colour material is enabled, or enabling it
  // would first write the current colour into whatever was tracked before.
  glColorMaterial(GL_FRONT, GL_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Sets the comparison only; whether the alpha test runs stays as it was found.
  glAlphaFunc(GL_GREATER, 0.1f);
}

void QvUILayout::DrawGuideCells_GL(float w, float h) const {
  BeginOutlineOverlay_GL(w, h);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      float rgb[3] = {0, 0, 0};
      // The cell's kind doubles as the index of a system colour.
      QvSYSCOLOR8::Get_fSysColor8(static_cast<qvSysColor8>(m_eCells[r][c]), &rgb[0], &rgb[1], &rgb[2]);
      QvUniDrawer::LineLoop_GL(m_fX[c] + 2, m_fY[r] + 2, m_fX[c + 1] - 2, m_fY[r + 1] - 2, rgb[0], rgb[1], rgb[2],
                               0.3f, 4);
    }
  glPopAttrib();
}

// The two overloads give different greys, so changing the type of a caller's array changes the
// colour it gets.
void QvUILayout::Get_cGuideColor(double* rgb) {
  for (int i = 0; i < 3; ++i) rgb[i] = static_cast<double>(0.2f);
}

void QvUILayout::Get_cGuideColor(float* rgb) {
  for (int i = 0; i < 3; ++i) rgb[i] = 0.54f;
}

void QvUILayout::PositionCentralButton(int eFloatingBox, qvDirection eDirection, unsigned n, float y0, float y1,
                                       float fScale, float fOffsetX, QvBBox* pBox) const {
  // The side boxes' strip runs between X5 and X6, the others' between X2 and X5.
  const bool bSide = eFloatingBox == QV_FLOATINGBOX_SLIDES || eFloatingBox == QV_FLOATINGBOX_INSPECTOR;
  const float fStart = bSide ? m_fX[QV_GUIDEX_5] : m_fX[QV_GUIDEX_2];
  const float fEnd = bSide ? m_fX[QV_GUIDEX_6] : m_fX[QV_GUIDEX_5];
  // In a view 1000 wide, a side box's button 1 from the left spans 808 to 838, and button 0 from
  // the right 960 to 990. Every direction but Left counts from the right.
  float x0 = eDirection == QV_DIRECTION_LEFT ? fStart + 8 + 32.0f * static_cast<float>(n)
                                             : fEnd - 8 - 32.0f * static_cast<float>(n + 1);
  float x1 = x0 + 30;
  const float H = y1 - y0;
  // A strip 20 high gives a button 20 wide, from x0 + 5 to x0 + 25; the centres keep their pitch
  // of 32.
  if (30 > H) {
    const float cx = x0 + 15;
    x0 = cx - H / 2;
    x1 = cx + H / 2;
  }
  if (fScale != 1.0f) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hw = (x1 - x0) / 2 * fScale, hh = (y1 - y0) / 2 * fScale;
    x0 = cx - hw;
    x1 = cx + hw;
    y0 = cy - hh;
    y1 = cy + hh;
  }
  // Applied after the scaling, so the offset is in unscaled pixels.
  x0 += fOffsetX;
  x1 += fOffsetX;
  if (!pBox) return;
  pBox->m_fXMin = x0;
  pBox->m_fXMax = x1;
  pBox->m_fYMin = y0;
  pBox->m_fYMax = y1;
}

void QvUILayout::Draw_GL(const bool abFlags[9], float w, float h, double fFramesPerSecond) const {
  BeginPixelOverlay_GL(w, h);
  bool bPanel = false;
  // Flag 3 is left out, so it gets its line but no panel of its own.
  for (int i = 0; i < 9; ++i) bPanel = bPanel || (i != 3 && abFlags[i]);
  const float x5 = m_fX[QV_GUIDEX_5], x6 = m_fX[QV_GUIDEX_6], y1 = m_fY[QV_GUIDEY_1], y6 = m_fY[QV_GUIDEY_6];
  if (bPanel) {
    QvUniDrawer::SolidQuad(x5 + 8, y1, x6 - 8, y6, 0, 0, 0, 0.35f, QV_BACKDRAWTYPE_FLAT);
    QvUniDrawer::LineLoop_GL(x5 + 8, y1, x6 - 8, y6, 0, 0, 0, 1, 1);
  }
  // No class of this program counts live frame buffer or vertex buffer objects: those lines show 0.
  const auto Text = [fFramesPerSecond](int i) -> std::wstring {
    switch (i) {
      case 0: return L"2d polys: " + std::to_wstring(QvGeoUtils::m_nPolyCount[0]);
      case 1: return L"3d polys: " + std::to_wstring(QvGeoUtils::m_nPolyCount[1]);
      case 2: return L"biggest: " + std::to_wstring(QvGeoUtils::m_nPolyCount[2]);
      case 3: return L"Lines";
      case 4: {
        wchar_t wsz[64];
        std::swprintf(wsz, 64, L"fps: %.2f", fFramesPerSecond);
        return wsz;
      }
      case 5: return L"fbo: 0";
      case 6: return L"vbo: 0";
      case 7: return L"mutex: " + std::to_wstring(QvItem::m_nMutexCount.load());
      default: return L"fonts: " + std::to_wstring(QvUIFontManager::Get_nOpenFonts());
    }
  };
  int k = 0;
  for (int i = 0; i < 9; ++i) {
    if (!abFlags[i]) continue;
    ++k;
    // k counts the lines drawn, not the flags, so unset flags leave no gap. With Y6 at 246 the
    // first line spans 220 to 240 and the second 194 to 214.
    const float ty = y6 - 26.0f * static_cast<float>(k);
    QvUniDrawer::Draw_TextRect(Text(i).c_str(), QV_TEXTALIGN_LEFT, x5 + 20, ty, x5 + 120, ty + 20, 1, 1, 1, 1,
                               nullptr, 14);
  }
  // Matches the push in BeginPixelOverlay_GL; an early return added above would leave the
  // attribute stack one level deeper.
  glPopAttrib();
}

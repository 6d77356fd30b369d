// Drawing a slide's page: live over the 3D frame, with the editing decorations of the page and of
// its selected cells, and offline into a vector drawing; the drag handles of selected cells take
// mouse events before anything else. The page's background belongs to the frame (its meshes), not
// to the live drawing. Before the instrument is drawn, the frame's floor grid goes around the
// notation cells without a fill, and each learns the ground its ink reads on.
//
// Sections:
// ---- Live drawing ----
// ---- The grid around the notation cells ----
// ---- Off screen ----
// ---- Drag handles ----
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvKeptPicture.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "sound/GSOUND_IO.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int kDropHighlight = QV_SUBTEX_PLATE;

const qvDragHandle s_aeCellHandles[] = {QV_DRAGHANDLE_0, QV_DRAGHANDLE_1, QV_DRAGHANDLE_2, QV_DRAGHANDLE_3,
                                        QV_DRAGHANDLE_8};

void DropHighlight(float x0, float y0, float x1, float y1) {
  QvUISkinHost::Get_spHost()->Draw_GLTextureUI(kDropHighlight, 0, x0, y0, x1, y1, false, 1.0f, 1, 1.0f, nullptr, false);
}

}  // namespace

// ---- Live drawing ----

bool QvSlideCanvas::Draw_GL(float x0, float y0, float x1, float y1, bool bNoRecord) {
  if (!bNoRecord) Lay_OutScreenBoxes(x0, y0, x1, y1);
  return DrawPage_GL(x0, y0, x1, y1);
}

bool QvSlideCanvas::DrawPage_GL(float x0, float y0, float x1, float y1) const {
  const bool bSlideShow = QvSoundIO::Get_spSoundIO()->m_bSlideShow;
  const bool bDrawing = m_ePipeMode == 0;
  const float m = std::min(x1 - x0, y1 - y0);
  const float fUp = m_fPad_t[0] * m, fDown = m_fPad_t[1] * m, fLeft = m_fPad_t[2] * m, fRight = m_fPad_t[3] * m;
  if (bDrawing && Get_bDragDropTarget()) DropHighlight(x0, y0, x1, y1);
  if (!bSlideShow && bDrawing && m_bSelected)
    QvUniDrawer::Draw_GL_SelectionWires(false, x0, y0, x1, y1, true, fLeft, fDown, fRight, fUp);

  const qvPageInner in = Get_PageInner(m_fPad_t.data(), x0, y0, x1, y1);
  const bool bRendering = Get_bRendering();
  const bool bWorkBox = QvItemHost::Get_spItemHost()->Get_bWorkFloatingBoxActive();
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    // A cell of another exercise step is neither drawn nor picked.
    if (!spCell || !spCell->Get_bStepVisible()) continue;
    float af[4];
    Get_fDrawnCellBox(*spCell, in, !bRendering && bDrawing, af);
    const float cx0 = af[0], cy0 = af[1], cx1 = af[2], cy1 = af[3];
    const bool bEditing = !bRendering && spCell->m_bSelected && bDrawing;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    spCell->DrawOnPage_GL(cx0, cy0, cx1, cy1, m, this);
    glPopAttrib();
    if (!bSlideShow) {
      if (bDrawing && spCell->Get_bDragDropTarget()) DropHighlight(cx0, cy0, cx1, cy1);
      if (bEditing) {
        QvUniDrawer::Draw_GL_SelectionWires(false, cx0, cy0, cx1, cy1, true, spCell->m_fPad_t[2] * m,
                                            spCell->m_fPad_t[1] * m, spCell->m_fPad_t[3] * m, spCell->m_fPad_t[0] * m);
        for (const qvDragHandle eHandle : s_aeCellHandles)
          if (const boost::shared_ptr<QvDragHandle> spHandle = spCell->Get_spDragHandle(eHandle))
            spHandle->Draw_GL(spCell, nullptr, cx0, cy0, cx1, cy1, bWorkBox);
      }
    }
  }
  return true;
}

// ---- The grid around the notation cells ----

namespace {

constexpr double kGroundInk = 4.5;

// Every notation cell keeps the grid out of its box, pads and all (a filled one's plate lies
// inside its pads); only a cell without a fill reads the ground behind it.
bool Get_bLeavesGridOut(QvSlideCell& cell) {
  return QvSlideCellKind::Get_bNotation(cell.Get_eSlideCell()) && cell.Get_bStepVisible();
}

bool Get_bReadsGround(QvSlideCell& cell) { return cell.Get_eFill(QV_PATHPART_FILL) == QV_DRAWINGFILL_NONE; }

// The cell's ink colour (its fill colour) as the notation draws it.
void CellInk(QvSlideCell& cell, double* pInk) {
  const qvPathPart eFill = static_cast<qvPathPart>(0);
  const float af[3] = {cell.Get_kColor_r(eFill), cell.Get_kColor_g(eFill), cell.Get_kColor_b(eFill)};
  for (int i = 0; i < 3; ++i) pInk[i] = af[i];
}

// The contrast against black of each byte's share of a colour: the relative luminance of one
// channel at a byte's level (as QvUniDrawer's contrast reckons it), by the byte.
struct QvChannelLuminance {
  double af[256];
  QvChannelLuminance() {
    for (int n = 0; n < 256; ++n) {
      const double v = n / 255.0;
      af[n] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
  }
};

// The darkest and the lightest colour of the window pixels r (every other pixel of every other
// row) of the framebuffer drawn into; false when GL reads nothing. The pixels come in the
// renderer's own order of bytes, and each colour's contrast against black is reckoned once for a
// run of equal pixels, from a table by the byte: the same sums as QvUniDrawer::Get_fContrast's.
bool ReadGround(const QvPixelRect& r, double* pDark, double* pLight) {
  const int w = r.x2 - r.x1, h = r.y2 - r.y1;
  if (w <= 0 || h <= 0) return false;
  static const QvChannelLuminance s_luminance;
  std::vector<std::uint32_t> v(static_cast<size_t>(w) * static_cast<size_t>(h));
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(r.x1, r.y1, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, v.data());
  glPopClientAttrib();
  if (glGetError() != GL_NO_ERROR) return false;
  const double* L = s_luminance.af;
  double fDark = 1e9, fLight = -1.0;
  std::uint32_t nDark = 0, nLight = 0, nLast = 0;
  bool bAny = false;
  for (int y = 0; y < h; y += 2) {
    const std::uint32_t* pRow = &v[static_cast<size_t>(y) * static_cast<size_t>(w)];
    for (int x = 0; x < w; x += 2) {
      const std::uint32_t n = pRow[x] & 0xFFFFFFu;
      if (bAny && n == nLast) continue;
      bAny = true;
      nLast = n;
      const double fLuminance = 0.0 + 0.2126 * L[(n >> 16) & 0xFFu] + 0.7152 * L[(n >> 8) & 0xFFu] + 0.0722 * L[n & 0xFFu];
      const double f = (fLuminance + 0.05) / (0.0 + 0.05);
      if (f < fDark) fDark = f, nDark = n;
      if (f > fLight) fLight = f, nLight = n;
    }
  }
  for (const auto& c : {std::make_pair(nDark, pDark), std::make_pair(nLight, pLight)}) {
    c.second[0] = ((c.first >> 16) & 0xFFu) / 255.0;
    c.second[1] = ((c.first >> 8) & 0xFFu) / 255.0;
    c.second[2] = (c.first & 0xFFu) / 255.0;
  }
  return true;
}

// The key of the copied picture the pixels r lie in, or 0.
std::uint64_t GroundKey(const QvPixelRect& r) {
  const QvCopiedInWindow& copied = QvItemHost::Get_spItemHost()->Get_kCopiedInWindow();
  const int* ai = copied.aiRect;
  return copied.nKey != 0 && r.x1 >= ai[0] && r.y1 >= ai[1] && r.x2 <= ai[2] && r.y2 <= ai[3] ? copied.nKey : 0;
}

// The window pixels a plate's quad over its box (the frame's 2D units, x0 to x1 over the viewport
// v) covers: those whose centres lie inside it. Where an edge runs near a row or column of pixel
// centres (within a 64th of a pixel, past the rounding of the projection and of the renderer's
// snap), the renderer's own rule decides those pixels: the pixels whose centres lie a half pixel
// and more inside are given then, with *pbWhole false.
QvPixelRect PlateInside(float x0, float y0, float x1, float y1, const float* pfBox, const GLint* v, bool* pbWhole = nullptr) {
  const double sx = x1 > x0 ? v[2] / static_cast<double>(x1 - x0) : 0.0, sy = y1 > y0 ? v[3] / static_cast<double>(y1 - y0) : 0.0;
  const double aw[4] = {v[0] + (pfBox[0] - x0) * sx, v[1] + (pfBox[1] - y0) * sy, v[0] + (pfBox[2] - x0) * sx,
                        v[1] + (pfBox[3] - y0) * sy};
  bool bWhole = true;
  for (const double w : aw) bWhole = bWhole && std::abs(w - std::floor(w) - 0.5) > 1.0 / 64.0;
  if (pbWhole) *pbWhole = bWhole;
  if (bWhole)
    return QvPixelRect{static_cast<int>(std::ceil(aw[0] - 0.5)), static_cast<int>(std::ceil(aw[1] - 0.5)),
                       static_cast<int>(std::ceil(aw[2] - 0.5)), static_cast<int>(std::ceil(aw[3] - 0.5))};
  return QvPixelRect{static_cast<int>(std::floor(aw[0])) + 1, static_cast<int>(std::floor(aw[1])) + 1,
                     static_cast<int>(std::floor(aw[2])) - 1, static_cast<int>(std::floor(aw[3])) - 1};
}

bool SameRect(const QvPixelRect& r, const int* ai) { return r.x1 == ai[0] && r.y1 == ai[1] && r.x2 == ai[2] && r.y2 == ai[3]; }

// The pixels of r a clear made now writes: those inside the scissor that holds. A plate whose
// staves run past the frame's edge is cleared, and left out of the page's copy, only inside it.
QvPixelRect InsideScissor(QvPixelRect r) {
  if (!glIsEnabled(GL_SCISSOR_TEST)) return r;
  GLint ai[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, ai);
  r.x1 = std::max(r.x1, ai[0]), r.y1 = std::max(r.y1, ai[1]);
  r.x2 = std::min(r.x2, ai[0] + ai[2]), r.y2 = std::min(r.y2, ai[1] + ai[3]);
  return r;
}

// The pixels a plate over the cell's box clears, as LayPlate clears them.
QvPixelRect PlateCleared(float x0, float y0, float x1, float y1, const float* pfBox, const GLint* v) {
  return InsideScissor(PlateInside(x0, y0, x1, y1, pfBox, v));
}

// A plate of the colour given over the cell's box (the frame's 2D units), under what is drawn
// next. The pixels its quad covers are cleared to the plate's colour (the renderer fills a clear
// without shading a fragment); where an edge leaves some to the renderer's rule, the pixels inside
// them are cleared and the quad is drawn around them, over the box's edge pixels. True with
// *pInside the pixels cleared; false where the quad was drawn whole.
bool LayPlate(float x0, float y0, float x1, float y1, const float* pfBox, const double* pColor, QvPixelRect* pInside) {
  GLint v[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, v);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  const float afFrame[4] = {x0, y0, x1, y1};
  QvGeoGL::PushMatrices_GL(nullptr, afFrame);
  const float r = static_cast<float>(pColor[0]), g = static_cast<float>(pColor[1]), b = static_cast<float>(pColor[2]);
  bool bWhole = false;
  const QvPixelRect inside = PlateInside(x0, y0, x1, y1, pfBox, v, &bWhole);
  const auto Quad = [&]() { QvUniDrawer::FlatQuad_GL_2D(r, g, b, 1.0f, pfBox[0], pfBox[1], pfBox[2], pfBox[3]); };
  GLboolean abMask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
  glGetBooleanv(GL_COLOR_WRITEMASK, abMask);
  const bool bCleared = inside.x2 > inside.x1 && inside.y2 > inside.y1 && abMask[0] && abMask[1] && abMask[2] && abMask[3];
  if (bCleared) {
    QvPendingClear::Make();
    {
      const QvGLScissor scissor(static_cast<float>(inside.x1), static_cast<float>(inside.y1), static_cast<float>(inside.x2),
                                static_cast<float>(inside.y2));
      glClearColor(r, g, b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    if (!bWhole) QvDrawOutsideHoles({inside}, Quad);
    *pInside = InsideScissor(inside);
  } else {
    Quad();
  }
  QvGeoGL::PopMatrices_GL();
  glPopAttrib();
  return bCleared;
}

// Where no one ink reads on all the frame shows behind a cell (a page from dark to light), the
// cell gets a plate of the page's own darkest colour, else of its lightest, the first its ink can
// read on, and last the plate a filled cell lays; pPlate its colour, pGround the ground its ink is
// made on.
void ChoosePlate(QvSlideCell& cell, const double* pDark, const double* pLight, double* pPlate, double* pGround) {
  double acInk[3];
  CellInk(cell, acInk);
  for (const double* p : {pDark, pLight}) {
    if (!QvSlideCanvas::Get_bInkGround(acInk, p, p, pGround)) continue;
    std::copy(p, p + 3, pPlate);
    return;
  }
  QvUniDrawer::Get_cTextOnFace(acInk, pPlate);
  std::copy(pPlate, pPlate + 3, pGround);
}

// The notation cells the grid goes round, laid out before it is drawn: each cell, its box on the
// page (the rows its staves take included) and its hole in window pixels, inside the viewport v.
struct qvGridHoles {
  std::vector<boost::shared_ptr<QvSlideCell>> vspCells;
  std::vector<std::array<float, 4>> vBoxes;
  std::vector<QvPixelRect> vHoles;
};

qvGridHoles Lay_OutGridHoles(const QvSlideCanvas& page, float x0, float y0, float x1, float y1, const GLint* v) {
  const float m = std::min(x1 - x0, y1 - y0);
  const double x = x0 + page.m_fPad_t[2] * m, y = y0 + page.m_fPad_t[1] * m;
  const double w = (x1 - page.m_fPad_t[3] * m) - x, h = (y1 - page.m_fPad_t[0] * m) - y;
  const double sx = x1 > x0 ? v[2] / static_cast<double>(x1 - x0) : 0.0, sy = y1 > y0 ? v[3] / static_cast<double>(y1 - y0) : 0.0;
  qvGridHoles holes;
  for (const boost::shared_ptr<QvItem>& spItem : page.m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell || !Get_bLeavesGridOut(*spCell)) continue;
    std::array<float, 4> af{};
    QvSlideCanvas::Get_fCellBox(*spCell, x, y, w, h, &af[0], &af[1], &af[2], &af[3]);
    // Staves kept at their height run past a low box: the hole takes the rows they take, laid out
    // as the cell's drawing lays them out.
    float fLow = 0.0f, fHigh = 1.0f, afContent[4], fScale = 0.0f;
    page.Get_fCellContentBox(*spCell, x0, y0, x1, y1, afContent, &fScale);
    if (QvSlide::Lay_OutNotationCellSpan(spCell, QvGenericUtils::Get_eSlideCell_To_eInstrument(spCell->Get_eSlideCell()),
                                         fScale, afContent[1], afContent[3], nullptr, &fLow, &fHigh)) {
      const float fBottom = af[1], fCy = af[3] - af[1];
      af[1] = std::min(fBottom, fBottom + fLow * fCy), af[3] = std::max(af[3], fBottom + fHigh * fCy);
    }
    // Window pixels, outward, within the frame's viewport.
    QvPixelRect r{static_cast<int>(std::floor(v[0] + (af[0] - x0) * sx)), static_cast<int>(std::floor(v[1] + (af[1] - y0) * sy)),
                  static_cast<int>(std::ceil(v[0] + (af[2] - x0) * sx)), static_cast<int>(std::ceil(v[1] + (af[3] - y0) * sy))};
    r.x1 = std::max(r.x1, v[0]), r.y1 = std::max(r.y1, v[1]);
    r.x2 = std::min(r.x2, v[0] + v[2]), r.y2 = std::min(r.y2, v[1] + v[3]);
    if (r.x2 <= r.x1 || r.y2 <= r.y1) continue;
    holes.vspCells.push_back(spCell);
    holes.vBoxes.push_back(af);
    holes.vHoles.push_back(r);
  }
  return holes;
}

}  // namespace

bool QvPageGrounds::Get_bKept(const QvPixelRect& r, double* pDark, double* pLight) const {
  const std::uint64_t nKey = GroundKey(r);
  if (nKey != 0)
    for (const qvKept& k : m_vKept)
      if (k.nKey == nKey && SameRect(r, k.aiRect)) {
        std::copy(k.acDark, k.acDark + 3, pDark);
        std::copy(k.acLight, k.acLight + 3, pLight);
        return true;
      }
  return false;
}

bool QvPageGrounds::Read(const QvPixelRect& r, double* pDark, double* pLight) {
  if (Get_bKept(r, pDark, pLight)) return true;
  const std::uint64_t nKey = GroundKey(r);
  if (!ReadGround(r, pDark, pLight)) return false;
  if (nKey == 0) return true;
  qvKept k;
  k.nKey = nKey;
  const int ai[4] = {r.x1, r.y1, r.x2, r.y2};
  std::copy(ai, ai + 4, k.aiRect);
  std::copy(pDark, pDark + 3, k.acDark);
  std::copy(pLight, pLight + 3, k.acLight);
  constexpr std::size_t kKept = 16;
  if (m_vKept.size() >= kKept) m_vKept.pop_back();
  m_vKept.insert(m_vKept.begin(), k);
  return true;
}

void QvPageGrounds::Clear_Findings() {
  m_vGrounds.clear();
  m_leaveOut = QvCopyLeaveOut();
}

void QvPageGrounds::Add_GroundBehind(const boost::shared_ptr<QvSlideCell>& spCell, const double* pGround) {
  qvGroundBehind g{spCell, {pGround[0], pGround[1], pGround[2]}};
  m_vGrounds.push_back(g);
}

void QvPageGrounds::Set_LeaveOut(std::uint64_t nKey, const int* aiRect) {
  if (m_leaveOut.nKey != 0 || nKey == 0) return;
  m_leaveOut.nKey = nKey;
  std::copy(aiRect, aiRect + 4, m_leaveOut.aiRect);
}

void QvPageGrounds::HandOn() const {
  for (const qvGroundBehind& g : m_vGrounds) g.spCell->Set_cGroundBehind(g.ac);
}

bool QvSlideCanvas::Get_bInkGround(const double* pInk, const double* pDark, const double* pLight, double* pGround) {
  const double acBlack[3] = {0, 0, 0};
  // Relative luminance, from the contrast against black ((L + 0.05) / 0.05).
  const auto L = [&](const double* c) { return QvUniDrawer::Get_fContrast(c, acBlack) * 0.05 - 0.05; };
  const auto Encoded = [](double fLinear) {
    fLinear = std::clamp(fLinear, 0.0, 1.0);
    return fLinear <= 0.0031308 ? 12.92 * fLinear : 1.055 * std::pow(fLinear, 1.0 / 2.4) - 0.055;
  };
  // The ink is made readable on the ground by moving it away from the ground's red: the ground
  // handed on is a colour of the harder end's luminance whose red sends the ink the other way, a
  // light ink beating the lightest part of the page, a dark one the darkest.
  const double fLight = L(pLight), fDark = L(pDark);
  double acLightInk[3] = {0.0, Encoded(fLight / 0.7152), 0.0};
  double acDarkInk[3] = {1.0, Encoded((fDark - 0.2126) / 0.7152), 0.0};
  if (fDark < 0.2126) acDarkInk[0] = Encoded(fDark / 0.2126), acDarkInk[1] = 0.0;
  for (const double* pCandidate : {acLightInk, acDarkInk}) {
    double acInk[3];
    QvUniDrawer::Get_cReadableOnPlate(pInk, pCandidate, kGroundInk, acInk);
    if (QvUniDrawer::Get_fContrast(acInk, pDark) >= kGroundInk && QvUniDrawer::Get_fContrast(acInk, pLight) >= kGroundInk) {
      std::copy(pCandidate, pCandidate + 3, pGround);
      return true;
    }
  }
  return false;
}

void QvSlideCanvas::DrawAroundCells_GL(float x0, float y0, float x1, float y1, QvPageGrounds& grounds,
                                       const std::function<void()>& fnDraw) const {
  GLint v[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, v);
  const qvGridHoles holes = Lay_OutGridHoles(*this, x0, y0, x1, y1, v);
  const std::vector<boost::shared_ptr<QvSlideCell>>& vspCells = holes.vspCells;
  const std::vector<std::array<float, 4>>& vBoxes = holes.vBoxes;
  const std::vector<QvPixelRect>& vHoles = holes.vHoles;
  // A part of the page its copy left out for a plate (QvCopiedPicture) stays out only where that
  // plate is cleared in again, over a ground known without reading: else it is filled first.
  if (QvCopiedPicture::m_bLeftOut) {
    bool bCovered = false, bReads = false;
    for (size_t i = 0; i < vspCells.size(); ++i) {
      double acDark[3], acLight[3], acInk[3], acGround[3];
      if (!Get_bReadsGround(*vspCells[i])) continue;
      if (!grounds.Get_bKept(vHoles[i], acDark, acLight)) {
        bReads = true;
        continue;
      }
      CellInk(*vspCells[i], acInk);
      if (!Get_bInkGround(acInk, acDark, acLight, acGround) &&
          SameRect(PlateCleared(x0, y0, x1, y1, vBoxes[i].data(), v), QvCopiedPicture::m_aiLeftOut))
        bCovered = true;
    }
    if (bReads || !bCovered) QvCopiedPicture::FillLeftOut();
  }
  QvDrawOutsideHoles(vHoles, fnDraw);
  grounds.Clear_Findings();
  for (size_t i = 0; i < vspCells.size(); ++i) {
    double acDark[3], acLight[3], acInk[3], acGround[3];
    if (!Get_bReadsGround(*vspCells[i]) || !grounds.Read(vHoles[i], acDark, acLight)) continue;
    CellInk(*vspCells[i], acInk);
    if (!Get_bInkGround(acInk, acDark, acLight, acGround)) {
      double acPlate[3];
      ChoosePlate(*vspCells[i], acDark, acLight, acPlate, acGround);
      QvPixelRect inside{0, 0, 0, 0};
      const bool bCleared = LayPlate(x0, y0, x1, y1, vBoxes[i].data(), acPlate, &inside);
      // What the page's copy left out here is covered by the plate now (cleared or drawn whole).
      if (QvCopiedPicture::m_bLeftOut) {
        const QvPixelRect r = PlateCleared(x0, y0, x1, y1, vBoxes[i].data(), v);
        const int aiCleared[4] = {r.x1, r.y1, r.x2, r.y2};
        QvCopiedPicture::Cover_LeftOut(aiCleared);
      }
      // The next copy of the same page may leave out the first cleared plate's inside.
      if (bCleared && !grounds.Get_bLeaveOutFound()) {
        const int ai[4] = {inside.x1, inside.y1, inside.x2, inside.y2};
        grounds.Set_LeaveOut(GroundKey(vHoles[i]), ai);
      }
    }
    grounds.Add_GroundBehind(vspCells[i], acGround);
  }
  // Filled before anything else is drawn there.
  QvCopiedPicture::FillLeftOut();
}

// ---- Off screen ----

void QvSlideCanvas::DrawFrameForeground_GL(unsigned nWidth, unsigned nHeight) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas || nWidth == 0 || nHeight == 0) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glViewport(0, 0, static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight));
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, nWidth, 0.0, nHeight, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  spCanvas->Lay_OutNotationCells(0.0f, 0.0f, static_cast<float>(nWidth), static_cast<float>(nHeight));
  spCanvas->Draw_GL(0.0f, 0.0f, static_cast<float>(nWidth), static_cast<float>(nHeight), true);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

bool QvSlideCanvas::Draw_AGG(boost::shared_ptr<QvChange>, float x0, float y0, float x1, float y1, float fScale,
                             bool bCells, boost::shared_ptr<QvDrawing> spDrawing) {
  const float fUp = m_fPad_t[0] * fScale, fDown = m_fPad_t[1] * fScale;
  const float fLeft = m_fPad_t[2] * fScale, fRight = m_fPad_t[3] * fScale;
  const float px0 = x0 + fLeft, py0 = y0 + fDown, px1 = x1 - fRight, py1 = y1 - fUp;
  QvControllerMovie::Get_spControllerMovie()->DrawBackground(shared_from_this(), px0, py0, px1, py1, fScale, spDrawing);
  if (!bCells) return true;
  Lay_OutChordStrip();
  const float w = px1 - px0, h = py1 - py0;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell || !spCell->Get_bStepVisible()) continue;
    spCell->DrawOnPage_AGG(static_cast<float>(spCell->tx0 * w + px0), static_cast<float>(spCell->ty0 * h + py0),
                           static_cast<float>(spCell->tx1 * w + px0), static_cast<float>(spCell->ty1 * h + py0), fScale,
                           spDrawing, this);
  }
  // The strip is this drawing's: a cell drawn into a vector drawing later, alone, draws none of it.
  m_spChordStrip.reset();
  return true;
}

// ---- Drag handles ----

bool QvSlideCanvas::OnHitBBox_DRAGHANDLES(float x, float y, qvMouseAction eAction) {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    // The handles of a cell hidden with its exercise step are not there to be dragged.
    if (!spCell || !spCell->m_bSelected || !spCell->Get_bStepVisible()) continue;
    for (const qvDragHandle eHandle : s_aeCellHandles) {
      const boost::shared_ptr<QvDragHandle> spHandle = spCell->Get_spDragHandle(eHandle);
      if (spHandle && spHandle->OnHitBBox(x, y, eAction)) return true;
    }
  }
  return false;
}

boost::shared_ptr<QvSlideCell> QvSlideCanvas::Get_spSelectedCellBody(float x, float y) {
  boost::shared_ptr<QvSlideCell> spSelected;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell || !spCell->m_bSelected) continue;
    // Two selected cells are no one body to move.
    if (spSelected) return {};
    spSelected = spCell;
  }
  if (!spSelected || !spSelected->Get_bStepVisible()) return {};
  const QvBBox* pBody = spSelected->Get_pbbox(QV_ITEMBBOX_SCREEN);
  if (!pBody || !pBody->Get_b2DPointInside(x, y)) return {};
  // Its handles drawn since it was selected: the centre one knows the cell it moves.
  const boost::shared_ptr<QvDragHandle> spCentre = spSelected->Get_spDragHandle(QV_DRAGHANDLE_8);
  if (!spCentre || spCentre->Get_spOwner() != spSelected) return {};
  return spSelected;
}

bool QvSlideCanvas::PressCellBody(const boost::shared_ptr<QvSlideCell>& spCell, float x, float y) {
  if (QvDragHandle::m_spActiveDragHandle || !spCell || !spCell->m_bSelected) return false;
  const boost::shared_ptr<QvDragHandle> spCentre = spCell->Get_spDragHandle(QV_DRAGHANDLE_8);
  if (!spCentre || spCentre->Get_spOwner() != spCell) return false;
  spCentre->RecordPosition(x, y, true);
  return true;
}

// Skin elements: the atlas and base region of each element, the patterns that lay its regions into
// a rectangle, the drawing states, the organiser icons and the hosts that hand all this, with the
// UI font manager's text, to the layers below.
//
// Sections:
// ---- Base regions and patterns ----
// ---- Drawing an element ----
// ---- Organiser icons ----
// ---- Hosts ----
#include "glui/BGLUI_UIOBJECT.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "glui/BGLUI_UIDRAGDROP.h"
#include "glui/BGLUI_ALPHAKBHOST.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "generic/controllers/GGENERIC_UISKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "glui/BGLUI_CONTROLLERHOST.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_TOOLTIP.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "maths/MMATRIXH.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "maths/MVECTOR.h"

float QvUIObject::m_fCalloutCenter_t = 0.5f;

// ---- Base regions and patterns ----

namespace {

// Base region by element (0 unused).
const short s_anBaseRegion[QvUIObject::kSubTextureCount] = {
    0,   0,   0,   3,   3,   1,   104, 33,  34,  35,  36,  7,   1,   12,  39,  117, 24,  24,  9,   9,   //  0-19
    37,  38,  39,  46,  46,  62,  18,  19,  63,  66,  69,  125, 29,  50,  132, 132, 135, 138, 0,   0,   // 20-39
    0,   1,   1,   2,   2,   3,   6,   9,   3,   4,   4,   6,   7,   7,   9,   10,  10,  12,  13,  14,  // 40-59
    15,  24,  25,  16,  17,  18,  19,  20,  21,  22,  23,  0,   9,   18,  33,  0,   3,   18,  33,  48,  // 60-79
    57,  66,  93,  75,  84,  96,  105, 106, 107, 108, 109, 110, 111, 112, 115, 116, 117, 118, 119, 120,  // 80-99
    121, 122, 123, 124, 125, 126, 0,   9,   0,   9,   0,   9,   39,  48,  57,  66,  75,  84,  0,   22,  // 100-119
    22,  25,  29,  32,  32,  35,  44,  53,  54,  55,  56,  57,  58,  59,  68,  69,  70,  71,  72,  79,  // 120-139
    80,  81,  0,   0,   0,   0,   1,   16,  31,  86,  96,  99,  123, 126, 129, 132, 0,   0,   6,   7,   // 140-159
    10,  11,  14,  15,  16,  17,  0,   0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  // 160-179
    13,  0,   0,   0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  0};        // 180-198

bool In(int e, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), e) != l.end(); }
bool Range(int e, int a, int b) { return e >= a && e <= b; }

struct Sizes {
  float w, h;
};

// Whole-pixel size of a region of the atlas.
Sizes Size(QvGLTexture& atlas, unsigned iRegion) {
  const boost::shared_ptr<QvGLTexRegion> sp = atlas.Get_spRegion(iRegion);
  const float nx = static_cast<float>(atlas.Get_nNx()), ny = static_cast<float>(atlas.Get_nNy());
  return {std::trunc((sp->m_fXMax - sp->m_fXMin) * nx), std::trunc((sp->m_fYMax - sp->m_fYMin) * ny)};
}

// The pieces of the element being drawn: one atlas and one drawing state for all of them, so they
// are gathered and drawn with one glDrawArrays when the element is done (or before anything that
// changes the state between two pieces), in place of a draw a piece. The state left is the one a
// piece drawn by itself leaves: its last texture coordinate current.
// A piece of one opaque colour (a track bar's face inside its rim, a key's face) is drawn as a
// plain fill where that gives the textured piece's bytes. The fills wait for the run's end and go
// out together after its textured pieces: a fill painted later covers the same pixels as long as
// no textured piece that came after it reaches into it, so such a piece sends what waits first.
// A row of sixty keys is two draws, not a hundred and twenty.
class QvSkinPieceRun {
public:
  // A run in one ink has no plain fills: a fill would give the texels' colour, not the ink.
  explicit QvSkinPieceRun(const QvGLTexture& atlas, bool bInk = false) : m_atlas(atlas), m_ePlain(bInk ? kNo : kUnknown) {}
  QvSkinPieceRun(const QvSkinPieceRun&) = delete;
  QvSkinPieceRun& operator=(const QvSkinPieceRun&) = delete;
  void Add(const float* pfUV, const QvVector4f* c) {
    unsigned char rgba[4];
    // The state is asked once a run, at its first piece of one colour: most runs have none.
    if (QvGeoGL::m_bOpaqueUnblended && m_ePlain != kNo &&
        QvUIObject::Get_bOneOpaqueColour(m_atlas, pfUV[0], pfUV[1], pfUV[4], pfUV[5], rgba)) {
      if (m_ePlain == kUnknown) m_ePlain = QvUIObject::Get_bPlainFillExact(false) ? kYes : kNo;
      if (m_ePlain == kYes) {
        // A bounded wait: each piece is compared with the fills that wait, no more than a few.
        if (m_vPlains.size() >= kMaxWaiting) Flush();
        QvUIObject::qvOpaqueQuad k;
        std::copy(rgba, rgba + 4, k.rgba);
        for (int i = 0; i < 4; ++i) {
          k.af[3 * i] = static_cast<float>(c[i].m_fX);
          k.af[3 * i + 1] = static_cast<float>(c[i].m_fY);
          k.af[3 * i + 2] = static_cast<float>(c[i].m_fZ);
        }
        m_vPlains.push_back(k);
        m_vPlainBoxes.push_back(Box(c));
        if (!QvGeoGL::m_bBatchDraws) Flush();
        return;
      }
    }
    if (!m_vPlains.empty()) {
      const qvBox b = Box(c);
      for (const qvBox& k : m_vPlainBoxes)
        if (Overlap(b, k)) {
          Flush();
          break;
        }
    }
    for (int i = 0; i < 4; ++i) {
      m_vfUV.insert(m_vfUV.end(), {pfUV[2 * i], pfUV[2 * i + 1]});
      m_vfVertices.insert(m_vfVertices.end(), {static_cast<float>(c[i].m_fX), static_cast<float>(c[i].m_fY),
                                               static_cast<float>(c[i].m_fZ)});
    }
    if (!QvGeoGL::m_bBatchDraws) Flush();
  }
  void Flush() {
    if (!m_vfUV.empty()) {
      QvGeoGL::TexturedQuads_GL(3, static_cast<int>(m_vfUV.size() / 2), m_vfVertices.data(), m_vfUV.data());
      m_vfUV.clear();
      m_vfVertices.clear();
    }
    if (!m_vPlains.empty()) {
      QvUIObject::DrawOpaqueQuads(m_vPlains.data(), m_vPlains.size());
      m_vPlains.clear();
      m_vPlainBoxes.clear();
    }
  }

private:
  static constexpr std::size_t kMaxWaiting = 64;
  struct qvBox {
    float x0, y0, x1, y1;
  };
  static qvBox Box(const QvVector4f* c) {
    qvBox b{static_cast<float>(c[0].m_fX), static_cast<float>(c[0].m_fY), static_cast<float>(c[0].m_fX),
            static_cast<float>(c[0].m_fY)};
    for (int i = 1; i < 4; ++i) {
      b.x0 = std::min(b.x0, static_cast<float>(c[i].m_fX));
      b.y0 = std::min(b.y0, static_cast<float>(c[i].m_fY));
      b.x1 = std::max(b.x1, static_cast<float>(c[i].m_fX));
      b.y1 = std::max(b.y1, static_cast<float>(c[i].m_fY));
    }
    return b;
  }
  // Pieces that only share an edge cover no pixel in common: a pixel is a side's by the
  // rasteriser's rule, never both's.
  static bool Overlap(const qvBox& a, const qvBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
  }
  const QvGLTexture& m_atlas;
  enum : int { kUnknown, kNo, kYes } m_ePlain;
  std::vector<float> m_vfUV;
  std::vector<float> m_vfVertices;
  std::vector<QvUIObject::qvOpaqueQuad> m_vPlains;
  std::vector<qvBox> m_vPlainBoxes;
};

// The run of the element Draw_GLTextureUI is drawing, null outside it.
QvSkinPieceRun* s_pSkinPieceRun = nullptr;

void FlushSkinPieces() {
  if (s_pSkinPieceRun) s_pSkinPieceRun->Flush();
}

// A region on a quad (corners lower-left, upper-left, upper-right, lower-right) in the current
// colour, which the drawing states set; the texture camera turns it when it is on.
void RegionQuad(QvGLTexture& atlas, const QvGLTexRegion& k, const QvVector4f* c) {
  if (QvGLTextureManager::TexCamera_Get_bOn()) {
    FlushSkinPieces();
    atlas.Draw_GL_TexQuad(k, c);
    return;
  }
  const float t[8] = {k.m_fXMin, k.m_fYMin, k.m_fXMin, k.m_fYMax, k.m_fXMax, k.m_fYMax, k.m_fXMax, k.m_fYMin};
  QvGeoGL::CountPolygons(1, false);
  if (s_pSkinPieceRun) return s_pSkinPieceRun->Add(t, c);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(t[2 * i], t[2 * i + 1]);
    glVertex3d(c[i].m_fX, c[i].m_fY, c[i].m_fZ);
  }
  glEnd();
}

// Region stretched over (x0, y0)..(x1, y1) at z.
void Piece(QvGLTexture& atlas, int iRegion, float x0, float y0, float x1, float y1, float z) {
  const QvVector4f c[4] = {QvVector4f(x0, y0, z), QvVector4f(x0, y1, z), QvVector4f(x1, y1, z),
                           QvVector4f(x1, y0, z)};
  RegionQuad(atlas, *atlas.Get_spRegion(static_cast<unsigned>(std::max(0, iRegion))), c);
}

// The drawing patterns of the sub-textures: how a sub-texture's regions are laid over a rectangle.
enum qvDrawPattern : int {
  QV_DRAWPATTERN_FRAME = 1,
  QV_DRAWPATTERN_BOTTOM_ROW = 2,
  QV_DRAWPATTERN_TWO_ROWS = 3,
  QV_DRAWPATTERN_ROW_OF_THREE = 4,
  QV_DRAWPATTERN_HEADED = 5,
  QV_DRAWPATTERN_HALVES = 6,
  QV_DRAWPATTERN_STRETCHED = 7,
  QV_DRAWPATTERN_STRETCHED_STATE = 8,
  QV_DRAWPATTERN_ROW_OF_THREE_STATE = 9,
  QV_DRAWPATTERN_ROW_OF_THREE_FIXED = 10,
  QV_DRAWPATTERN_ICON_AND_STRIP = 11,
  QV_DRAWPATTERN_STRIP = 12,
  QV_DRAWPATTERN_ICON = 13,
  QV_DRAWPATTERN_ICON_STRETCHED = 14,
  QV_DRAWPATTERN_ICON_CENTRED = 15,
  QV_DRAWPATTERN_ICON_FITTED = 16,
  QV_DRAWPATTERN_ROW_OF_THREE_MIDDLE_FIRST = 17,
  QV_DRAWPATTERN_COLUMN_OF_THREE = 18,
  QV_DRAWPATTERN_ICON_TURNED = 19,
  QV_DRAWPATTERN_CALLOUT_SIDE = 20,
  QV_DRAWPATTERN_CALLOUT_END = 21,
  // The sub-textures drawn by none of the patterns.
  QV_DRAWPATTERN_UNDRAWN = 22,
};

// One sub-texture drawn over (x0, y0)..(x1, y1) at z: e the sub-texture, f its frame, b its first
// region. One drawer per pattern.
struct qvPatternDraw {
  const int e, f;
  QvGLTexture& atlas;
  const float x0, y0, x1, y1, z, fScale;
  const QvMatrix4f* const pTransform;
  const int b;
  const float cx, cy;

  Sizes S(int r) const { return Size(atlas, static_cast<unsigned>(std::max(0, r))); }

  void Draw_Frame() const {
    auto W = [&](int r) { return S(r).w * fScale; };
    auto H = [&](int r) { return S(r).h * fScale; };
    Piece(atlas, b, x0, y1 - H(b), x0 + W(b), y1, z);
    Piece(atlas, b + 1, x0 + W(b), y1 - H(b), x1 - W(b), y1, z);
    Piece(atlas, b + 2, x1 - W(b), y1 - H(b), x1, y1 - H(b) + H(b + 2), z);
    Piece(atlas, b + 6, x0, y0, x0 + W(b + 6), y0 + H(b + 6), z);
    Piece(atlas, b + 7, x0 + W(b + 6), y0, x1 - W(b + 6), y0 + H(b + 6), z);
    Piece(atlas, b + 8, x1 - W(b + 6), y0, x1, y0 + H(b + 8), z);
    Piece(atlas, b + 3, x0, y0 + H(b + 8), x0 + W(b + 3), y1 - H(b), z);
    Piece(atlas, b + 5, x1 - W(b + 5), y0 + H(b + 8), x1, y1 - H(b), z);
    Piece(atlas, b + 4, x0 + W(b + 3), y0 + H(b + 8), x1 - W(b + 5), y1 - H(b), z);
  }

  void Draw_BottomRow() const {
    Piece(atlas, b, x0, y0, x0 + S(b).w, y0 + S(b).h, z);
    Piece(atlas, b + 1, x0 + S(b).w, y0, x1 - S(b).w, y0 + S(b).h, z);
    Piece(atlas, b + 2, x1 - S(b).w, y0, x1, y0 + S(b + 2).h, z);
  }

  void Draw_TwoRows() const {
    const float yb = y0 + S(b + 5).h;
    Piece(atlas, b + 3, x0, y0, x0 + S(b + 3).w, y0 + S(b + 3).h, z);
    Piece(atlas, b + 4, x0 + S(b + 3).w, y0, x1 - S(b + 3).w, y0 + S(b + 3).h, z);
    Piece(atlas, b + 5, x1 - S(b + 3).w, y0, x1, yb, z);
    Piece(atlas, b, x0, yb, x0 + S(b).w, y1, z);
    Piece(atlas, b + 2, x1 - S(b + 2).w, yb, x1, y1, z);
    Piece(atlas, b + 1, x0 + S(b).w, yb, x1 - S(b + 2).w, y1, z);
  }

  void Draw_RowOfThree() const {
    Piece(atlas, b, x0, y0, x0 + S(b).w, y1, z);
    Piece(atlas, b + 2, x1 - S(b + 2).w, y0, x1, y1, z);
    Piece(atlas, b + 1, x0 + S(b).w, y0, x1 - S(b + 2).w, y1, z);
  }

  void Draw_RowOfThreeMiddleFirst() const {
    const float fRight = (e == QV_SUBTEX_BAY_SLIDER) ? 1.0f : 0.0f;
    Piece(atlas, b, x0, y0, x0 + S(b).w, y1, z);
    Piece(atlas, b + 1, x0 + S(b).w, y0, x1 - S(b).w, y1, z);
    Piece(atlas, b + 2, x1 - S(b + 2).w + fRight, y0, x1, y1, z);
  }

  void Draw_Headed() const {
    Piece(atlas, b, x0, y1 - S(b).h, x1, y1, z);
    Piece(atlas, b + 3, x0, y0, x1, y1 - S(b).h, z);
  }

  void Draw_Halves() const {
    Piece(atlas, 4, x0, y0 + 0.5f * (y1 - y0), x1, y1, z);
    Piece(atlas, 7, x0, y0, x1, y1 - 0.5f * (y1 - y0), z);
  }

  void Draw_Stretched() const {
    Piece(atlas, b, x0, y0, x1, y1, z);
  }

  void Draw_StretchedState() const {
    const int r = (e == QV_SUBTEX_BUTTON_CHECK || e == QV_SUBTEX_SCALE_HANDLE) ? b + f : b;
    if ((e == QV_SUBTEX_TAB_SELECTED || e == QV_SUBTEX_TAB) && f == 1) {
      // Mirrored across the diagonal: the region's first corner at the top right.
      const QvVector4f c[4] = {QvVector4f(x1, y1 - 1, z), QvVector4f(x0, y1 - 1, z), QvVector4f(x0, y0, z),
                               QvVector4f(x1, y0, z)};
      RegionQuad(atlas, *atlas.Get_spRegion(static_cast<unsigned>(r)), c);
    } else {
      Piece(atlas, r, x0, y0, x1, y1 - 1, z);
    }
  }

  // A cap never reaches past the middle of the rectangle: a field narrower than its two caps
  // draws them squeezed inside it, not over its neighbours.
  float Cap(int r) const { return std::min(S(r).w, std::max(0.0f, (x1 - x0) * 0.5f)); }

  void Draw_RowOfThreeState() const {
    const int s = f == 0 ? b : b + 3;
    Piece(atlas, s, x0, y0, x0 + Cap(s), y1, z);
    Piece(atlas, s + 1, x0 + Cap(s), y0, x1 - Cap(s), y1, z);
    Piece(atlas, s + 2, x1 - Cap(s + 2), y0, x1, y1, z);
  }

  void Draw_RowOfThreeFixed() const {
    int l = 117, m = 118, r = 119;
    if (e == QV_SUBTEX_SWITCH_FACE) {
      l = f == 0 ? 23 : 39;
      m = f == 0 ? 42 : 40;
      r = f == 0 ? 45 : 41;
    }
    Piece(atlas, l, x0, y0, x0 + S(l).w, y1, z);
    Piece(atlas, m, x0 + S(l).w, y0, x1 - S(l).w, y1, z);
    Piece(atlas, r, x1 - S(r).w, y0, x1, y1, z);
  }

  void Draw_IconAndStrip() const {
    const int i = b + f, t = e == QV_SUBTEX_ICON_STRIP ? b + 7 : b + 1;
    Piece(atlas, i, x0, y0, x0 + S(i).w, y0 + S(i).h - 1, z);
    Piece(atlas, t, x0 + S(i).w, y0, x1, y0 + S(i).h - 1, z);
  }

  void Draw_Strip() const {
    Piece(atlas, b, x0, y0, x1, y0 + S(b).h - 1, z);
  }

  void Draw_Icon() const {
    Piece(atlas, f, x0, y0, x0 + S(f).w, y0 + S(f).h, z);
  }

  void Draw_IconStretched() const {
    Piece(atlas, f, x0, y0, x1, y1 - 1, z);
  }

  void Draw_IconCentred() const {
    Piece(atlas, f, cx - 0.5f * S(f).w, cy - 0.5f * S(f).h, cx + 0.5f * S(f).w, cy + 0.5f * S(f).h, z);
  }

  void Draw_IconFitted() const {
    const Sizes s = S(f);
    const float H = y1 - y0, W = s.h > 0 ? s.w / s.h * H : 0.0f;
    Piece(atlas, f, cx - 0.5f * W, y0, cx + 0.5f * W, y1, z);
  }

  void Draw_ColumnOfThree() const {
    const int r = e == QV_SUBTEX_BAY_SLIDER_VERTICAL ? 95 : b + 2;
    const float h = S(r).h - (e == QV_SUBTEX_BAY_SLIDER_VERTICAL ? 1.0f : 0.0f);
    Piece(atlas, b, x0, y1 - S(b).h, x1, y1, z);
    Piece(atlas, b + 1, x0, y0 + S(b).h, x1, y1 - S(b).h, z);
    Piece(atlas, r, x0, y0, x1, y0 + h, z);
  }

  void Draw_IconTurned() const {
    const Sizes s = S(f);
    if (pTransform) {
      // What waits of the run was laid out before the turn and is drawn without it.
      FlushSkinPieces();
      double m[16];
      pTransform->GetOpenGLMatrix(m);
      glMatrixMode(GL_MODELVIEW);
      glPushMatrix();
      glTranslatef(cx, cy, 0);
      glMultMatrixd(m);
      glTranslatef(-cx, -cy, 0);
    }
    Piece(atlas, f, cx - 0.5f * s.w, cy - 0.5f * s.h, cx + 0.5f * s.w, cy + 0.5f * s.h, z);
    // Drawn under the turn, before the matrix goes back.
    FlushSkinPieces();
    if (pTransform) glPopMatrix();
  }

  // The callout's grid: the arrow's cell centred at the panel's fraction along its side.
  void Draw_Callout(bool bSide) const {
    static const qvTexCell s_aeEdges[3] = {QV_TEXCELL_FIXED, QV_TEXCELL_STRETCHED, QV_TEXCELL_FIXED};
    static const qvTexCell s_aeArrow[5] = {QV_TEXCELL_FIXED, QV_TEXCELL_STRETCHED, QV_TEXCELL_CENTERED,
                                           QV_TEXCELL_STRETCHED, QV_TEXCELL_FIXED};
    const QvVector4f c[4] = {QvVector4f(x0, y0, z), QvVector4f(x0, y1, z), QvVector4f(x1, y1, z),
                             QvVector4f(x1, y0, z)};
    QvUIObject::DrawTexCells(atlas, c, bSide ? 3 : 5, bSide ? 5 : 3, static_cast<unsigned>(std::max(0, b)),
                             bSide ? s_aeEdges : s_aeArrow, bSide ? s_aeArrow : s_aeEdges,
                             QvUIObject::m_fCalloutCenter_t);
  }
};

void DrawPattern(int e, int f, QvGLTexture& atlas, float x0, float y0, float x1, float y1, float z, float fScale,
                 const QvMatrix4f* pTransform) {
  const qvPatternDraw d{e, f, atlas, x0, y0, x1, y1, z, fScale, pTransform, QvUIObject::Get_iBaseRegion(e),
                        0.5f * (x0 + x1), 0.5f * (y0 + y1)};
  switch (QvUIObject::Get_iPattern(e)) {
    case QV_DRAWPATTERN_FRAME: return d.Draw_Frame();
    case QV_DRAWPATTERN_BOTTOM_ROW: return d.Draw_BottomRow();
    case QV_DRAWPATTERN_TWO_ROWS: return d.Draw_TwoRows();
    case QV_DRAWPATTERN_ROW_OF_THREE: return d.Draw_RowOfThree();
    case QV_DRAWPATTERN_HEADED: return d.Draw_Headed();
    case QV_DRAWPATTERN_HALVES: return d.Draw_Halves();
    case QV_DRAWPATTERN_STRETCHED: return d.Draw_Stretched();
    case QV_DRAWPATTERN_STRETCHED_STATE: return d.Draw_StretchedState();
    case QV_DRAWPATTERN_ROW_OF_THREE_STATE: return d.Draw_RowOfThreeState();
    case QV_DRAWPATTERN_ROW_OF_THREE_FIXED: return d.Draw_RowOfThreeFixed();
    case QV_DRAWPATTERN_ICON_AND_STRIP: return d.Draw_IconAndStrip();
    case QV_DRAWPATTERN_STRIP: return d.Draw_Strip();
    case QV_DRAWPATTERN_ICON: return d.Draw_Icon();
    case QV_DRAWPATTERN_ICON_STRETCHED: return d.Draw_IconStretched();
    case QV_DRAWPATTERN_ICON_CENTRED: return d.Draw_IconCentred();
    case QV_DRAWPATTERN_ICON_FITTED: return d.Draw_IconFitted();
    case QV_DRAWPATTERN_ROW_OF_THREE_MIDDLE_FIRST: return d.Draw_RowOfThreeMiddleFirst();
    case QV_DRAWPATTERN_COLUMN_OF_THREE: return d.Draw_ColumnOfThree();
    case QV_DRAWPATTERN_ICON_TURNED: return d.Draw_IconTurned();
    case QV_DRAWPATTERN_CALLOUT_SIDE: return d.Draw_Callout(true);
    case QV_DRAWPATTERN_CALLOUT_END: return d.Draw_Callout(false);
    default: return;
  }
}

}  // namespace

// ---- Drawing an element ----

int QvUIObject::Get_iBaseRegion(int e) { return Range(e, 1, kSubTextureCount - 1) ? s_anBaseRegion[e] : -1; }

int QvUIObject::Get_iPattern(int e) {
  if (!Range(e, 1, kSubTextureCount - 1)) return 0;
  if (In(e, {1, 6, 71, 72, 125, 126, 133, 149}) || Range(e, 79, 81) || Range(e, 83, 85) || Range(e, 106, 117))
    return QV_DRAWPATTERN_FRAME;
  if (e == 2) return QV_DRAWPATTERN_BOTTOM_ROW;
  if (e == 3) return QV_DRAWPATTERN_TWO_ROWS;
  if (e == 4) return QV_DRAWPATTERN_ROW_OF_THREE;
  if (e == 5) return QV_DRAWPATTERN_HEADED;
  if (e == 11) return QV_DRAWPATTERN_HALVES;
  if (e == 12) return QV_DRAWPATTERN_STRETCHED;
  if (Range(e, 7, 10) || In(e, {20, 21, 27, 30, 127, 132}) || Range(e, 24, 26))
    return QV_DRAWPATTERN_STRETCHED_STATE;
  if (In(e, {13, 45, 46, 47, 50, 53, 56, 75, 82, 93, 119}) || Range(e, 31, 35) || Range(e, 121, 123) ||
      Range(e, 150, 153))
    return QV_DRAWPATTERN_ROW_OF_THREE_STATE;
  if (e == 14 || e == 15) return QV_DRAWPATTERN_ROW_OF_THREE_FIXED;
  if (In(e, {22, 48, 51, 54, 120, 124})) return QV_DRAWPATTERN_ICON_AND_STRIP;
  if (e == 23) return QV_DRAWPATTERN_STRIP;
  if (e == 16) return QV_DRAWPATTERN_ICON;
  if (In(e, {17, 40, 49, 52, 55}) || Range(e, 63, 70)) return QV_DRAWPATTERN_ICON_STRETCHED;
  if (In(e, {18, 38, 41, 43, 86}) || Range(e, 96, 105)) return QV_DRAWPATTERN_ICON_CENTRED;
  if (In(e, {19, 42, 44, 94, 95, 118, 160}) || Range(e, 57, 62) || Range(e, 87, 92) || Range(e, 156, 158) ||
      Range(e, 162, 198))
    return QV_DRAWPATTERN_ICON_FITTED;
  if (In(e, {28, 36, 155})) return QV_DRAWPATTERN_ROW_OF_THREE_MIDDLE_FIRST;
  if (In(e, {29, 37, 154, 159, 161})) return QV_DRAWPATTERN_COLUMN_OF_THREE;
  if (e == 39) return QV_DRAWPATTERN_ICON_TURNED;
  if (In(e, {73, 77, 146, 147})) return QV_DRAWPATTERN_CALLOUT_SIDE;
  if (In(e, {74, 76, 78, 148})) return QV_DRAWPATTERN_CALLOUT_END;
  return QV_DRAWPATTERN_UNDRAWN;
}

bool QvUIObject::Draw_GLTextureUI(int eSubTexture, int iFrame, float x0, float y0, float x1, float y1, bool bFlag,
                                  float fOpacity, int eTexState, float fScale, const QvMatrix4f* pTransform,
                                  bool bHighlight) {
  if (eSubTexture == 0) return true;
  const QvVector4f c[4] = {QvVector4f(x0, y0, 0.0), QvVector4f(x0, y1, 0.0), QvVector4f(x1, y1, 0.0),
                           QvVector4f(x1, y0, 0.0)};
  return Draw_GLTextureUI(eSubTexture, iFrame, c, bFlag, fOpacity, eTexState, fScale, pTransform, bHighlight);
}

namespace {

// What a skin element's drawing changes of the GL state: the switches, the shading, the texture
// environment and binding (and the atlas's filters when it was bound), the current colour and
// texture coordinate, the matrix mode of a turned icon. Only these groups are kept and put back:
// the whole state, pushed and popped on each of the hundred and more elements of a frame, cost
// our thread, and made the next draw set up everything again.
constexpr GLbitfield kSkinStateBits = GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT | GL_TRANSFORM_BIT;

// The state an element is drawn in outside the scene's rendering, pushed and set, and put back.
void BeginSkinState(QvGLTexture& atlas, int eTexState, bool bHighlight) {
  static const float s_afStateColor[4][4] = {
      {1, 1, 1, 0.3f}, {0, 0, 0, 0.3f}, {0.5f, 0.5f, 0.5f, 0.3f}, {0, 0, 1, 0.3f}};
  glPushAttrib(kSkinStateBits);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  atlas.BeginTexture(GL_CLAMP);
  if (eTexState != 1 && eTexState >= 0 && eTexState <= 3) glColor4fv(s_afStateColor[eTexState]);
  if (bHighlight) glColor4f(1.0f, 0.5f, 0.5f, 0.3f);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (eTexState == 1 && !bHighlight) ? GL_REPLACE : GL_MODULATE);
}

// An element in one ink: the colour is the ink's, the alpha the texels' coverage times the ink's.
void Set_InkTexEnv(const float* pfInk) {
  glColor4fv(pfInk);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PRIMARY_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
}

void EndSkinState(QvGLTexture& atlas) {
  atlas.EndTexture();
  glDisable(GL_COLOR_MATERIAL);
  glPopAttrib();
}

// The run a QvScopeHeldRuns holds open across elements, with the state it was begun in: the next
// element of that state adds its pieces to it, one of another state draws it first.
struct qvHeldSkinRun {
  boost::shared_ptr<QvGLTexture> spAtlas;
  int eTexState = 1;
  bool bHighlight = false;
  std::unique_ptr<QvSkinPieceRun> upRun;
  bool Get_bSame(const boost::shared_ptr<QvGLTexture>& sp, int e, bool b) const {
    return upRun && spAtlas == sp && eTexState == e && bHighlight == b;
  }
};

qvHeldSkinRun& HeldSkinRun() {
  static qvHeldSkinRun s_kHeld;
  return s_kHeld;
}

}  // namespace

void QvUIObject::EndHeldRuns() {
  EndHeldSkinRun();
  QvUIFontManager::EndHeldTexts();
}

void QvUIObject::EndHeldSkinRun() {
  qvHeldSkinRun& h = HeldSkinRun();
  if (!h.upRun) return;
  h.upRun->Flush();
  EndSkinState(*h.spAtlas);
  h.upRun.reset();
  h.spAtlas.reset();
}

namespace {

// Whether the element's drawing only adds pieces to the run: a turned icon and a callout draw
// through matrices and cells of their own, and so does any element under the texture camera.
bool Get_bPiecesOnly(int eSubTexture, const QvMatrix4f* pTransform) {
  if (pTransform || QvGLTextureManager::TexCamera_Get_bOn()) return false;
  const int e = QvUIObject::Get_iPattern(eSubTexture);
  return e != QV_DRAWPATTERN_ICON_TURNED && e != QV_DRAWPATTERN_CALLOUT_SIDE && e != QV_DRAWPATTERN_CALLOUT_END &&
         e != QV_DRAWPATTERN_UNDRAWN;
}

// n elements of one sub-texture, four corners each, under one drawing state and in one call: the
// body of both forms of Draw_GLTextureUI. With an ink, drawn at once in that ink.
bool DrawSkinElements(int eSubTexture, int iFrame, int n, const QvVector4f* pCorners, int eTexState, float fScale,
                      const QvMatrix4f* pTransform, bool bHighlight, const float* pfInk = nullptr) {
  const boost::shared_ptr<QvGLTexture> spAtlas =
      QvGLTextureManager::Get_spGLTextureManager()->UITex_SubTexture_To_TextureUI(eSubTexture);
  if (!spAtlas) return false;
  const bool bRendering = QvGeometry::m_bRendering;
  const bool bHold = !bRendering && !pfInk && QvScopeHeldRuns::Get_bHeld() && Get_bPiecesOnly(eSubTexture, pTransform);
  qvHeldSkinRun& held = HeldSkinRun();
  const bool bAdd = bHold && held.Get_bSame(spAtlas, eTexState, bHighlight);
  if (!bAdd) {
    QvUIObject::EndHeldSkinRun();
    QvUIFontManager::EndHeldTexts();
    if (bRendering) {
      if (pfInk) glPushAttrib(GL_CURRENT_BIT | GL_TEXTURE_BIT);
      glBindTexture(GL_TEXTURE_2D, spAtlas->m_nGLName);
      glEnable(GL_TEXTURE_2D);
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    } else {
      BeginSkinState(*spAtlas, eTexState, bHighlight);
    }
    if (pfInk) Set_InkTexEnv(pfInk);
  }
  if (bHold && !bAdd) {
    QvScopeHeldRuns::Set_pfnEnd(&QvUIObject::EndHeldRuns);
    held.spAtlas = spAtlas;
    held.eTexState = eTexState;
    held.bHighlight = bHighlight;
    held.upRun = std::make_unique<QvSkinPieceRun>(*spAtlas);
  }
  {
    std::optional<QvSkinPieceRun> run;
    if (!bHold) run.emplace(*spAtlas, pfInk != nullptr);
    QvSkinPieceRun& kRun = bHold ? *held.upRun : *run;
    s_pSkinPieceRun = &kRun;
    for (int i = 0; i < n; ++i) {
      const QvVector4f* c = pCorners + 4 * i;
      // The rectangle's sides are measured along its edges.
      const float z = static_cast<float>(c[0].m_fZ);
      const float x0 = static_cast<float>(c[0].m_fX), y0 = static_cast<float>(c[0].m_fY);
      const float y1 = y0 + static_cast<float>((c[1] - c[0]).Get_fLength());
      const float x1 = x0 + static_cast<float>((c[2] - c[1]).Get_fLength());
      DrawPattern(eSubTexture, iFrame, *spAtlas, x0, y0, x1, y1, z, fScale, pTransform);
    }
    s_pSkinPieceRun = nullptr;
    // A held run waits for the next element or the scope's end.
    if (bHold) return true;
    kRun.Flush();
  }
  if (bRendering) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (pfInk) glPopAttrib();
  } else {
    EndSkinState(*spAtlas);
  }
  return true;
}

}  // namespace

bool QvUIObject::Draw_GLTextureUI(int eSubTexture, int iFrame, const QvVector4f* pCorners, bool /*bFlag*/,
                                  float /*fOpacity*/, int eTexState, float fScale, const QvMatrix4f* pTransform,
                                  bool bHighlight) {
  if (eSubTexture == 0) return true;
  return DrawSkinElements(eSubTexture, iFrame, 1, pCorners, eTexState, fScale, pTransform, bHighlight);
}

bool QvUIObject::Draw_GLTextureUI_Ink(int eSubTexture, int iFrame, float x0, float y0, float x1, float y1,
                                      const float* pfInk) {
  if (eSubTexture == 0 || !pfInk) return true;
  const QvVector4f c[4] = {QvVector4f(x0, y0, 0.0), QvVector4f(x0, y1, 0.0), QvVector4f(x1, y1, 0.0),
                           QvVector4f(x1, y0, 0.0)};
  return DrawSkinElements(eSubTexture, iFrame, 1, c, 1, 1.0f, nullptr, false, pfInk);
}

bool QvUIObject::Draw_GLTextureUIs(int eSubTexture, int iFrame, int n, const float* pfRects, int eTexState,
                                   float fScale) {
  if (eSubTexture == 0 || n <= 0 || !pfRects) return true;
  std::vector<QvVector4f> vCorners;
  vCorners.reserve(4 * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float* r = pfRects + 4 * i;
    vCorners.insert(vCorners.end(), {QvVector4f(r[0], r[1], 0.0), QvVector4f(r[0], r[3], 0.0),
                                     QvVector4f(r[2], r[3], 0.0), QvVector4f(r[2], r[1], 0.0)});
  }
  return DrawSkinElements(eSubTexture, iFrame, n, vCorners.data(), eTexState, fScale, nullptr, false);
}

// ---- Organiser icons ----

namespace {

// Where an organiser icon's layer i lies off the icon (its shadow, the lift of the picture, the
// sound atlas's lower glyph), in icon widths W.
void OrganizeLayerOffset(qvGLTextureUI eAtlas, int i, int eUsage, float W, float* pdx, float* pdy) {
  float dx = 0, dy = 0;
  if (eUsage == 1) {
    dx = i == 0 ? 0.015f * W : 0.0f;
    dy = i == 0 ? 0.015f * W : 0.03f * W;
  } else if (i == 0) {
    dx = 0.05f * W;
    dy = -0.05f * W;
  }
  if (eAtlas == QV_GLTEXTUREUI_MEDIA_AUDIO && !(i == 0 && eUsage == 1)) dy -= 0.025f * W;
  *pdx = dx;
  *pdy = dy;
}

// Binds layer i (the picture layer with the preview pasted in, when there is one) in its colour:
// the shadow dark, the selection's glow blue, the others as stored, all faded when disabled.
void BeginOrganizeLayer(QvGLTexture& atlas, int i, const boost::shared_ptr<QvGLTexture>& spPreview, bool bEnabled) {
  if (i == 1 && spPreview)
    atlas.BeginSubTexture(1, *spPreview, GL_CLAMP);
  else
    atlas.BeginTexture(GL_CLAMP);
  if (i == 0) {
    glColor4f(0, 0, 0, 0.3f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  } else if (i == 3) {
    glColor4f(0.23f, 0.5f, 0.87f, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  } else {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  }
  if (!bEnabled) {
    glColor4f(1, 1, 1, 0.3f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  }
}

}  // namespace

bool QvUIObject::Draw_ORGANIZE_Icon(qvGLTextureUI eAtlas, bool bSelected, bool bLoaded, bool bModified, float,
                                    float, float x0, float y0, float x1, float y1, int eUsage,
                                    const boost::shared_ptr<QvGLTexture>& spPreview, bool bFramed, bool bEnabled) {
  const boost::shared_ptr<QvGLTexture> spAtlas = QvGLTextureManager::Get_spGLTextureManager()->UITex_Get(eAtlas);
  if (!spAtlas) return false;
  // Drawn by itself, after what a held run gathered.
  EndHeldSkinRun();
  QvUIFontManager::EndHeldTexts();
  const float W = x1 - x0, H = y1 - y0, cx = x0 + 0.5f * W;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  const int nLayers = bSelected ? 4 : 3, iDotLayer = bSelected ? 3 : 2;
  for (int i = 0; i < nLayers; ++i) {
    float dx = 0, dy = 0;
    OrganizeLayerOffset(eAtlas, i, eUsage, W, &dx, &dy);
    // Without a preview the picture layer shows the kind's own tile (region 0, its glyph), not the
    // empty window that a preview fills; the window would also still hold the last preview pasted.
    const unsigned iRegion = i == 1 && !spPreview ? 0u : static_cast<unsigned>(i);
    const Sizes s = Size(*spAtlas, iRegion);
    const float qw = s.h > 0 ? s.w / s.h * H : 0.0f;
    const float qx0 = cx - 0.5f * qw + dx, qx1 = cx + 0.5f * qw + dx, qy0 = y0 + dy, qy1 = y1 + dy;
    // The light border is flat: filled before the picture's texture is bound, which would
    // otherwise paint it with whatever texel the last texture coordinate names.
    if (i == 1 && bFramed) {
      glDisable(GL_TEXTURE_2D);
      QvGeoGL::SolidQuad(qx0 - 2, qy0 - 2, qx1 + 2, qy1 + 2, 0.9f, 0.9f, 0.9f, 0.8f);
    }
    BeginOrganizeLayer(*spAtlas, i, spPreview, bEnabled);
    Piece(*spAtlas, static_cast<int>(iRegion), qx0, qy0, qx1, qy1, 0.1f * static_cast<float>(i));
    if (i == iDotLayer && eUsage == 0 && !bFramed) {
      const QvUITexInfo* pInfo = QvGLTextureManager::Get_pUITexInfo(eAtlas);
      const float fx = pInfo ? pInfo->m_fMarkerX : 0.5f, fy = pInfo ? pInfo->m_fMarkerY : 0.5f;
      const float qx = 0.5f * (qx0 + qx1) + fx * qw, qy = 0.5f * (qy0 + qy1) + fy * qw;
      spAtlas->EndTexture();
      Draw_GLTextureUI(bModified ? QV_SUBTEX_LAMP_ON
                       : bLoaded ? QV_SUBTEX_LAMP_LOADED
                                 : QV_SUBTEX_THUMB_INACTIVE,
                       0, qx - 6.5f, qy - 6.5f, qx + 6.5f, qy + 6.5f, false, 1.0f, 1, 1.0f, nullptr, false);
      continue;
    }
    spAtlas->EndTexture();
  }
  glDisable(GL_COLOR_MATERIAL);
  glPopAttrib();
  return true;
}

// ---- Hosts ----

namespace {

// The document's icon rows: skin elements, organiser icons, the focused box.
class QvGluiSkinHost : public QvUISkinHost {
public:
  void Draw_GLTextureUI(int eSubTexture, int iFrame, float x0, float y0, float x1, float y1, bool bFlag,
                        float fScale0, int eTexState, float fScale1, const QvMatrix4f* pTransform,
                        bool bFlag1) override {
    QvUIObject::Draw_GLTextureUI(eSubTexture, iFrame, x0, y0, x1, y1, bFlag, fScale0, eTexState, fScale1, pTransform,
                                 bFlag1);
  }
  void Draw_GLTextureUIs(int eSubTexture, int iFrame, int n, const float* pfRects, int eTexState,
                         float fScale1) override {
    QvUIObject::Draw_GLTextureUIs(eSubTexture, iFrame, n, pfRects, eTexState, fScale1);
  }
  void Draw_ORGANIZE_Icon(qvGLTextureUI eIcon, bool bSelected, bool bLoaded, bool bModified, float f0, float f1,
                          float x0, float y0, float x1, float y1, int ePreviewUsage,
                          const boost::shared_ptr<QvGLTexture>& spPreview, bool bCompact, bool bHitBox) override {
    QvUIObject::Draw_ORGANIZE_Icon(eIcon, bSelected, bLoaded, bModified, f0, f1, x0, y0, x1, y1, ePreviewUsage,
                                   spPreview, bCompact, bHitBox);
  }
  int Get_eActiveFloatingBox() override { return QvFloatingBox::m_eActiveFloatingBox; }
};

// The primitives' skin and text; what the widget layer does not answer goes to the host it
// replaced (the scene's off-screen drawing, the settings, the pipeline's spheres).
class QvGluiDrawHost : public QvGeoDrawHost {
public:
  explicit QvGluiDrawHost(const boost::shared_ptr<QvGeoDrawHost>& spNext) : m_spNext(spNext) {}

  qvColorIndex Get_eOverrideColorIndex() override { return m_spNext->Get_eOverrideColorIndex(); }
  double Get_fScreenMetricWorld() override { return m_spNext->Get_fScreenMetricWorld(); }
  void DrawPolySpheres_GL(double x, double y, double z, int n, double fRadius, qvColorIndex k,
                          qvGeoDrawMode eMode) override {
    m_spNext->DrawPolySpheres_GL(x, y, z, n, fRadius, k, eMode);
  }
  int GetPtsVisibility(int n, const QvVector4f* pts) override { return m_spNext->GetPtsVisibility(n, pts); }
  void DrawGeometry_GL(const boost::shared_ptr<QvGeometry>& spGeometry, const boost::shared_ptr<QvChange>& spChange,
                       unsigned nWidth, unsigned nHeight) override {
    m_spNext->DrawGeometry_GL(spGeometry, spChange, nWidth, nHeight);
  }
  void Draw_GLTextureUI(int iElement, int iFrame, float x0, float y0, float x1, float y1, float fSkinScale,
                        int iState) override {
    QvUIObject::Draw_GLTextureUI(iElement, iFrame, x0, y0, x1, y1, false, 1.0f, iState, fSkinScale, nullptr, false);
  }
  void Draw_GLTextureUIs(int iElement, int iFrame, int n, const float* pfRects, float fSkinScale,
                         int iState) override {
    QvUIObject::Draw_GLTextureUIs(iElement, iFrame, n, pfRects, iState, fSkinScale);
  }
  void Draw_GLTextureUI_Ink(int iElement, int iFrame, float x0, float y0, float x1, float y1,
                            const float* pfInk) override {
    QvUIObject::Draw_GLTextureUI_Ink(iElement, iFrame, x0, y0, x1, y1, pfInk);
  }
  float Get_fStringWidth(const std::wstring& wszText, float fSize) override {
    return QvUIFontManager::Get_spUIFontManager()->Get_fStringWidth(wszText.c_str(), fSize);
  }
  float Get_fStringHeight(const std::wstring& wszText, float fSize) override {
    return QvUIFontManager::Get_spUIFontManager()->Get_fStringHeight(wszText.c_str(), fSize);
  }
  void DrawText_GL(const std::wstring& wszText, double x, double y, const double* rgb, float fAlpha,
                   float fSize) override {
    QvUIFontManager::Get_spUIFontManager()->DrawText_GL(wszText.c_str(), x, y, rgb, fAlpha, fSize);
  }
  void Draw_ORGANIZE_Icon(int eAtlas, bool bSelected, bool bLoaded, bool bModified, float f0, float f1, float x0,
                          float y0, float x1, float y1, int eUsage, const boost::shared_ptr<QvGLTexture>& spPreview,
                          bool bFramed, bool bEnabled) override {
    QvUIObject::Draw_ORGANIZE_Icon(static_cast<qvGLTextureUI>(eAtlas), bSelected, bLoaded, bModified, f0, f1, x0, y0,
                                   x1, y1, eUsage, spPreview, bFramed, bEnabled);
  }
  int Get_eActiveFloatingBox() override { return QvFloatingBox::m_eActiveFloatingBox; }
  void Set_fToolTipBox(int eToolTip, float x1, float y1, float x2, float y2, bool bActive) override {
    QvToolTip::Set_fToolTipBox(static_cast<qvToolTip>(eToolTip), x1, y1, x2, y2, bActive,
                               QvToolTip::Get_eDrawingOwner());
  }

  const boost::shared_ptr<QvGeoDrawHost>& Get_spNext() const { return m_spNext; }

private:
  boost::shared_ptr<QvGeoDrawHost> m_spNext;
};

// The music layer's text: the UI font manager's standard font, metrics and drawing.
class QvGluiStandardFontHost : public QvStandardFontHost {
public:
  qvStandardFont Get_eStandardFont() override { return QvUIFontManager::Get_spUIFontManager()->m_eStandardFont; }
  void Set_eStandardFont(qvStandardFont eFont) override {
    QvUIFontManager::Get_spUIFontManager()->m_eStandardFont = eFont;
  }
  float Get_fStringWidth(const std::wstring& wszText, float fSize) override {
    return QvUIFontManager::Get_spUIFontManager()->Get_fStringWidth(wszText.c_str(), fSize);
  }
  float Get_fStringHeight(const std::wstring& wszText, float fSize) override {
    return QvUIFontManager::Get_spUIFontManager()->Get_fStringHeight(wszText.c_str(), fSize);
  }
  void DrawText_GL(const std::wstring& wszText, float x, float y, const float afColor[4], float fSize) override {
    QvUIFontManager::Get_spUIFontManager()->DrawText_GL(wszText.c_str(), x, y, afColor[0], afColor[1], afColor[2],
                                                        afColor[3], fSize);
  }
  bool Get_fStringBox(const std::wstring& wszText, float fSize, float afBox[4]) override {
    return QvUIFontManager::Get_spUIFontManager()->Get_fStringBBox(wszText.c_str(), fSize, afBox[0], afBox[1], afBox[2],
                                                                   afBox[3]);
  }
  float Get_fDescent(float fSize) override {
    return std::max(0.0f, -QvUIFontManager::Get_spUIFontManager()->Get_fDescender(fSize));
  }
  bool Get_bCharSpans(const std::wstring& wszLine, float fSize, std::vector<qvCharSpan>& vSpans) override {
    return QvUIFontManager::Get_spUIFontManager()->Get_bCharSpans(wszLine.c_str(), fSize, vSpans);
  }
  std::uint32_t Get_nGlyphLook() override { return static_cast<std::uint32_t>(QvUIFontManager::Get_eFontDrawing()); }
};

}  // namespace

void QvUIObject::InstallHosts() {
  // The item base reads the drag of items from the drag's own record.
  QvGluiItemHost::Install();
  // The font chosen before (the stand-in keeps one) stays the current one.
  if (!dynamic_cast<QvGluiStandardFontHost*>(QvStandardFontHost::Get_spHost().get())) {
    const qvStandardFont eFont = QvStandardFontHost::Get().Get_eStandardFont();
    QvStandardFontHost::Install(boost::shared_ptr<QvStandardFontHost>(new QvGluiStandardFontHost()));
    QvStandardFontHost::Get().Set_eStandardFont(eFont);
  }
  QvUISkinHost::Set_spHost(boost::shared_ptr<QvUISkinHost>(new QvGluiSkinHost()));
  QvControllerHost::Set_spHost(boost::shared_ptr<QvControllerHost>(new QvGluiControllerHost()));
  QvGluiAlphaKBHost::Install();
  boost::shared_ptr<QvGeoDrawHost> spNext = QvGeoDrawHost::Get_spGeoDrawHost();
  // Installing twice keeps one layer of ours.
  if (const auto* pOurs = dynamic_cast<QvGluiDrawHost*>(spNext.get())) spNext = pOurs->Get_spNext();
  QvGeoDrawHost::Set_spGeoDrawHost(boost::shared_ptr<QvGeoDrawHost>(new QvGluiDrawHost(spNext)));
}

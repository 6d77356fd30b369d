// A table cell's content: a music reference table in the middle of the box, as a grid of rows and
// columns or, for the circle of fifths, as a ring of patches, each entry filled in its colour
// role, outlined, and lettered with its texts and accidental. In the pick pass only the pick
// colours are drawn.
//
// Sections:
// ---- Layout ----
// ---- Ring ----
// ---- Grid and texts ----
// ---- The table ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/slide/GGENERIC_SLIDE_DRAW_CELL_PATCHES.h"
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_BEZPATCH.h"
#include "geometry/GGEO_GL.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

// ---- Layout ----

namespace {

// Bands and units of the table, in scales.
constexpr float kHeaderBand = 0.0334f, kMainBand = 0.0794f, kRowBand = 0.0502f, kUnit = 0.0794f, kArrow = 0.024f;
// Roles past the last drawn one (Border) hide their entry.
constexpr int kLastDrawnRole = QV_TABLECOLOR_BORDER;

struct qvTableLayout {
  const QvSlideCell* pCell = nullptr;
  float s = 0.0f, cx = 0.0f, cy = 0.0f, H = 0.0f, W = 0.0f, xLeft = 0.0f, yTop = 0.0f;
  bool bBands = false;
  bool bCircular = false;
  bool bPicking = false;
  int iDesign = 0;
  float fLineWidth = 1.0f;
  float c[4] = {0, 0, 0, 1};
};

unsigned ColumnUnits(const QvSlideCell& cell, unsigned k) {
  return k < cell.m_vnColumnWidths.size() ? cell.m_vnColumnWidths[k] : 1u;
}

float RowHeight(const qvTableLayout& t, unsigned r) {
  if (r == 0) return kHeaderBand * t.s;
  return (t.bBands && r == 1 ? kMainBand : kRowBand) * t.s;
}

float RowTop(const qvTableLayout& t, unsigned r) {
  float y = t.yTop;
  for (unsigned zi = 0; zi < r; ++zi) y -= RowHeight(t, zi);
  return y;
}

// The entry's rectangle in the grid: left, bottom, right, top.
void GridRect(const qvTableLayout& t, unsigned k, unsigned r, const QvSlideTableCell& entry, float* pf) {
  const QvSlideCell& cell = *t.pCell;
  float xLeft = t.xLeft;
  for (unsigned zi = 0; zi < k; ++zi) xLeft += static_cast<float>(ColumnUnits(cell, zi)) * kUnit * t.s;
  const unsigned nUnits = std::max(ColumnUnits(cell, k), cell.Get_nOverlapUnits(k, entry.m_nOverlapColumns));
  pf[0] = xLeft;
  pf[2] = xLeft + static_cast<float>(nUnits) * kUnit * t.s;
  pf[3] = RowTop(t, r);
  pf[1] = pf[3] - RowHeight(t, r);
}

bool Get_bShown(const QvSlideTableCell& entry) {
  return entry.m_nOverlapColumns > 0 && entry.m_eTableColor >= 0 && entry.m_eTableColor <= kLastDrawnRole;
}

bool Get_bSelected(const QvSlideCell& cell, const QvSlideTableCell& entry) {
  return cell.m_spTableCellHilighted.get() == &entry;
}

// The role's colour at the alpha of the table's colour; yellow for the selected entry.
void RoleColor(const qvTableLayout& t, const QvSlideTableCell& entry, bool bSelectedYellow, float* pf) {
  if (bSelectedYellow && Get_bSelected(*t.pCell, entry)) {
    pf[0] = 1.0f, pf[1] = 1.0f, pf[2] = 0.0f;
  } else {
    const QvColorRgba& k = t.pCell->m_kTableColors[static_cast<unsigned>(entry.m_eTableColor)];
    pf[0] = static_cast<float>(k.m_fR), pf[1] = static_cast<float>(k.m_fG), pf[2] = static_cast<float>(k.m_fB);
  }
  pf[3] = t.c[3];
}

// ---- Ring ----

// The surfaces (and, by the design, the edges) of an entry and of the entries it overlaps into
// the batch.
void BatchRingEntry(const qvTableLayout& t, const QvSlideTableCell& entry, qvPatchBatch& batch) {
  const QvBezPatch& patch = *entry.m_spBezPatch;
  float f[4];
  if (t.bPicking) {
    f[0] = entry.m_id.m_fPickR, f[1] = entry.m_id.m_fPickG, f[2] = entry.m_id.m_fPickB, f[3] = 1.0f;
  } else {
    RoleColor(t, entry, t.iDesign <= QV_TABLEDESIGN_FILL_ONLY, f);
  }
  if (t.bPicking || t.iDesign <= QV_TABLEDESIGN_FILL_ONLY) {
    batch.Add_Surface(patch, f);
    for (const boost::shared_ptr<QvSlideTableCell>& spOver : entry.m_vspOverlappedCells)
      if (spOver && spOver->m_spBezPatch) batch.Add_Surface(*spOver->m_spBezPatch, f);
  }
  if (t.bPicking) return;
  if (t.iDesign == QV_TABLEDESIGN_FILL_AND_BORDER || t.iDesign == QV_TABLEDESIGN_BORDER_ONLY) {
    batch.Add_Edges(patch, entry.m_eGeoEdgeCase);
    for (const boost::shared_ptr<QvSlideTableCell>& spOver : entry.m_vspOverlappedCells)
      if (spOver && spOver->m_spBezPatch) batch.Add_Edges(*spOver->m_spBezPatch, spOver->m_eGeoEdgeCase);
  }
}

// Over the bands: the chord qualities of the circle's outer row and the tonic's marker.
void DrawRingMarks(const qvTableLayout& t, unsigned k, unsigned r, const QvSlideTableCell& entry) {
  const QvSlideCell& cell = *t.pCell;
  if (t.bPicking || cell.m_eSlideTable != QV_SLIDETABLE_CIRCLE_OF_FIFTHS) return;
  const QvBezPatch& patch = *entry.m_spBezPatch;
  if (r == 0) patch.Draw_VectorTextPts(0.0f, 0.0f, t.c[0], t.c[1], t.c[2], t.c[3], t.fLineWidth);
  if (r >= 2 && static_cast<int>(k) == cell.m_ziTableSel)
    patch.Draw_TonicIndicatorTriangle(0.0f, 0.0f, t.c[0], t.c[1], t.c[2], t.c[3], t.fLineWidth);
}

void DrawRing(const qvTableLayout& t) {
  const QvSlideCell& cell = *t.pCell;
  glPushMatrix();
  glTranslatef(t.cx, t.cy, 0.0f);
  glScalef(t.H, t.H, 1.0f);
  qvPatchBatch batch;
  const auto ForEachEntry = [&](const auto& fn) {
    for (unsigned r = 0; r < cell.Get_nTableRows(); ++r)
      for (unsigned k = 0; k < cell.Get_nTableColumns(); ++k) {
        const boost::shared_ptr<const QvSlideTableCell> spEntry = cell.Get_spTableCell(k, r);
        if (spEntry && spEntry->m_spBezPatch && Get_bShown(*spEntry)) fn(k, r, *spEntry);
      }
  };
  ForEachEntry([&](unsigned, unsigned, const QvSlideTableCell& entry) { BatchRingEntry(t, entry, batch); });
  batch.Draw(t.c, t.fLineWidth);
  ForEachEntry([&](unsigned k, unsigned r, const QvSlideTableCell& entry) { DrawRingMarks(t, k, r, entry); });
  glPopMatrix();
}

// ---- Grid and texts ----

qvSonaraChar AccidentalGlyph(qvAccidental eAccidental) {
  switch (eAccidental) {
    case QV_ACCIDENTAL_NATURAL: return static_cast<qvSonaraChar>(16);
    case QV_ACCIDENTAL_FLAT: return QV_SONARACHAR_FLAT;
    case QV_ACCIDENTAL_SHARP: return QV_SONARACHAR_SHARP;
    case QV_ACCIDENTAL_DOUBLE_FLAT: return static_cast<qvSonaraChar>(14);
    default: return static_cast<qvSonaraChar>(18);
  }
}

void Text(const std::wstring& wszText, qvTextAlign eAlign, float x0, float y0, float x1, float y1, const float* f,
          float fSize) {
  if (wszText.empty()) return;
  QvUniDrawer::Draw_TextRect(wszText.c_str(), eAlign, x0, y0, x1, y1, f[0], f[1], f[2], f[3], nullptr, fSize);
}

// How far a text of the size rises in its row. Draw_TextRect puts the baseline a fixed 4 units
// under the middle of its rectangle, a drop made for the interface's own text; a table's text
// scales with the page, and in a row a few units high (a table made smaller to find room, a small
// page) that drop put the letters' lower part under the row, where the next row's fill and border
// covered them. Such a text rises just enough for the font's descent to stay in its row, clear of
// the border along the row's bottom; a text the drop left whole keeps its place.
float TextLift(const qvTableLayout& t, const float* pfRect, float y0, float y1, float fSize) {
  const bool bBorder = t.iDesign == QV_TABLEDESIGN_FILL_AND_BORDER || t.iDesign == QV_TABLEDESIGN_BORDER_ONLY;
  const float fLowest = pfRect[1] + (bBorder ? 0.5f * t.fLineWidth : 0.0f) + QvStandardFontHost::Get().Get_fDescent(fSize);
  return std::max(0.0f, fLowest - (y0 + 0.5f * (y1 - y0) - 4.0f));
}

void DrawTexts(const qvTableLayout& t, unsigned r, const QvSlideTableCell& entry, const float* pfRect) {
  const QvSlideCell& cell = *t.pCell;
  float f[4] = {t.c[0], t.c[1], t.c[2], t.c[3]};
  if (t.iDesign >= QV_TABLEDESIGN_BORDER_ONLY && Get_bSelected(cell, entry)) f[0] = 1.0f, f[1] = 1.0f, f[2] = 0.0f;
  const float fRow = pfRect[3] - pfRect[1], fSize = entry.m_fTextSize * fRow;
  float fDown = t.bBands && r == 1 ? 0.18f * fRow : 0.0f;
  fDown -= TextLift(t, pfRect, pfRect[1] - fDown, pfRect[3] - fDown, fSize);
  const float x0 = pfRect[0], y0 = pfRect[1] - fDown, x1 = pfRect[2], y1 = pfRect[3] - fDown, xm = 0.5f * (x0 + x1);
  const qvAccidental eAccidental = entry.m_eAccidental;
  if (eAccidental <= QV_ACCIDENTAL_NONE || eAccidental >= QV_ACCIDENTAL_COUNT) {
    if (!entry.m_wszHeader.empty()) {
      Text(entry.m_wszHeader, QV_TEXTALIGN_LEFT, x0, y0, xm, y1, f, fSize);
      Text(entry.m_wszText, QV_TEXTALIGN_RIGHT, xm, y0, x1, y1, f, fSize);
    } else {
      Text(entry.m_wszText, QV_TEXTALIGN_CENTERED, x0, y0, x1, y1, f, fSize);
    }
    return;
  }
  // The text and its sign meet at the centre line, the text first for side 2.
  const bool bTextFirst = entry.m_eTextAlign == 2;
  if (bTextFirst)
    Text(entry.m_wszText, QV_TEXTALIGN_RIGHT, x0, y0, xm, y1, f, fSize);
  else
    Text(entry.m_wszText, QV_TEXTALIGN_LEFT, xm, y0, x1, y1, f, fSize);
  const bool bDoubleSharp = eAccidental == QV_ACCIDENTAL_DOUBLE_SHARP;
  const std::wstring wszSign = QvMusicUtils::Get_wszSonaraChar(AccidentalGlyph(eAccidental), true);
  const QvFontSelection music(QV_STANDARDFONT_MUSIC);
  const float fSign = (bDoubleSharp ? 2.5f : 1.75f) * fSize, fVertical = bDoubleSharp ? 2.7f : 1.25f;
  if (bTextFirst)
    QvUniDrawer::Draw_TextRect_PRECISE(wszSign.c_str(), QV_TEXTALIGN_LEFT, xm, y0, x1, y1, f[0], f[1], f[2], f[3],
                                       nullptr, fSign, fVertical);
  else
    QvUniDrawer::Draw_TextRect_PRECISE(wszSign.c_str(), QV_TEXTALIGN_RIGHT, x0, y0, xm, y1, f[0], f[1], f[2], f[3],
                                       nullptr, fSign, fVertical);
}

void DrawArrows(const qvTableLayout& t, unsigned k, unsigned r, const float* pfRect) {
  const QvSlideCell& cell = *t.pCell;
  const double acColor[4] = {t.c[0], t.c[1], t.c[2], t.c[3]};
  const float e = 0.5f * kArrow * t.s;
  float ax = 0.0f, ay = 0.0f;
  qvDirection eDirection = QV_DIRECTION_UP;
  if (cell.m_iTableSelect == QV_TABLESELECT_LEFT_ARROW && k == 0 && static_cast<int>(r) == cell.m_ziTableSel) {
    ax = pfRect[0], ay = 0.5f * (pfRect[1] + pfRect[3]), eDirection = QV_DIRECTION_RIGHT;
  } else if (cell.m_iTableSelect == QV_TABLESELECT_BOTTOM_ARROW && r >= 2 && static_cast<int>(k) == cell.m_ziTableSel) {
    ax = 0.5f * (pfRect[0] + pfRect[2]), ay = pfRect[1];
  } else {
    return;
  }
  QvUniDrawer::DrawArrowTriangle_GL(ax - e, ay - e, ax + e, ay + e, 0.0f, 0.0f, acColor, eDirection, nullptr);
}

void DrawGridEntry(const qvTableLayout& t, unsigned k, unsigned r, const QvSlideTableCell& entry) {
  float af[4];
  const bool bOnRing = t.bCircular && entry.m_spBezPatch;
  if (bOnRing) {
    // Lettered in a box of its grid size over the middle of its patch.
    GridRect(t, k, r, entry, af);
    QvBBox* pBox = entry.m_spBezPatch->Get_pBBox();
    const QvVector4f vCentre = pBox ? pBox->Get_vCenterPt() : QvVector4f(0.0, 0.0, 0.0, 1.0);
    const float w = af[2] - af[0], h = af[3] - af[1];
    const float x = t.cx + t.H * static_cast<float>(vCentre.m_fX), y = t.cy + t.H * static_cast<float>(vCentre.m_fY);
    af[0] = x - 0.5f * w, af[2] = x + 0.5f * w, af[1] = y - 0.5f * h, af[3] = y + 0.5f * h;
  } else {
    GridRect(t, k, r, entry, af);
  }
  if (t.bPicking) {
    if (!t.bCircular)
      QvUniDrawer::SolidQuad(af[0], af[1], af[2], af[3], entry.m_id.m_fPickR, entry.m_id.m_fPickG, entry.m_id.m_fPickB, 1.0f);
    return;
  }
  if (!bOnRing) {
    if (t.iDesign == QV_TABLEDESIGN_FILL_AND_BORDER || t.iDesign == QV_TABLEDESIGN_FILL_ONLY) {
      float f[4];
      RoleColor(t, entry, true, f);
      QvUniDrawer::SolidQuad(af[0], af[1], af[2], af[3], f[0], f[1], f[2], f[3]);
    }
    if (t.iDesign == QV_TABLEDESIGN_FILL_AND_BORDER || t.iDesign == QV_TABLEDESIGN_BORDER_ONLY)
      QvUniDrawer::LineLoop_GL(af[0], af[1], af[2], af[3], t.c[0], t.c[1], t.c[2], t.c[3], t.fLineWidth);
  }
  DrawTexts(t, r, entry, af);
  DrawArrows(t, k, r, af);
}

void DrawGrid(const qvTableLayout& t) {
  const QvSlideCell& cell = *t.pCell;
  for (unsigned r = 0; r < cell.Get_nTableRows(); ++r)
    for (unsigned k = 0; k < cell.Get_nTableColumns(); ++k) {
      const boost::shared_ptr<const QvSlideTableCell> spEntry = cell.Get_spTableCell(k, r);
      if (spEntry && Get_bShown(*spEntry)) DrawGridEntry(t, k, r, *spEntry);
    }
}

}  // namespace

// ---- The table ----

bool QvSlide::DrawSlideCell_GL_TABLE(float x0, float y0, float x1, float y1, const boost::shared_ptr<const QvNotation>&,
                                     float, const QvSlideCell& cell, const qvPageCellLayout& layout) {
  const float fScale = layout.fScale;
  const double* pcFill = layout.acFill;
  qvTableLayout t;
  t.pCell = &cell;
  t.s = fScale;
  t.bPicking = m_ePipeMode != 0;
  t.bBands = cell.m_eSlideTable >= QV_SLIDETABLE_CIRCLE_OF_FIFTHS && cell.m_eSlideTable <= QV_SLIDETABLE_PROGRESSION;
  t.bCircular = cell.m_eTableShape == QV_TABLESHAPE_CIRCULAR && cell.m_eSlideTable == QV_SLIDETABLE_CIRCLE_OF_FIFTHS;
  t.iDesign = std::clamp(cell.m_iTableDesign, 0, static_cast<int>(QV_TABLEDESIGN_NONE));
  t.fLineWidth = static_cast<float>(std::clamp(cell.m_iLineWidth, 0, QV_TABLELINEWIDTH_COUNT - 1) + 1);
  for (int k = 0; k < 4; ++k) t.c[k] = static_cast<float>(pcFill[k]);
  t.H = cell.Get_fSize_TABLE(QV_AXIS_Y, fScale);
  t.W = kUnit * fScale * static_cast<float>(cell.Get_nOverlapUnits(0, cell.Get_nTableColumns()));
  t.cx = 0.5f * (x0 + x1);
  t.cy = 0.5f * (y0 + y1);
  t.xLeft = t.cx - 0.5f * t.W;
  t.yTop = t.cy + 0.5f * t.H;
  glPushAttrib(GL_ENABLE_BIT | GL_HINT_BIT | GL_LINE_BIT);
  if (t.bCircular && !t.bPicking) {
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  }
  if (t.bCircular) DrawRing(t);
  DrawGrid(t);
  if (t.bCircular && !t.bPicking) QvGeoGL::EndSmoothLines_GL();
  glPopAttrib();
  return true;
}

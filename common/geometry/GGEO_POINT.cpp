// The point item: its values, its place among the control points, its drawing and its inspector page.
//
// Sections:
// ---- Values ----
// ---- In the scene ----
// ---- Inspector ----
#include "geometry/GGEO_POINT.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <cassert>
#include <cmath>

namespace {

// Through a float held in memory: GCC 12.2's vectoriser drops a plain double-float-double round
// trip when two of them are stored side by side.
double Single(double f) {
  // The volatile store makes the rounding to float really happen: 0.1 comes back as about
  // 0.100000001490116, while 0.5, which a float holds exactly, comes back unchanged.
  volatile float g = static_cast<float>(f);
  return g;
}

// M·p, divided by w when w is not 0.
QvVector4f Projected(const QvMatrix4f& m, const QvVector4f& v) {
  // A product (2, 4, 6, 2) gives (1, 2, 3, 1). With w at 0 there is nothing to divide by, so the
  // product goes back as it is, its w still 0.
  const QvVector4f p = m.MultVec(&v);
  return p.m_fW != 0.0 ? QvVector4f(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0) : p;
}

// Each use expands to two entries, the label and then its control, so row r holds entries 2r and
// 2r + 1. "Screen Size:" is row 4 and its input is entry 9, the value of kPointScreenSize.
#define QV_ROW(LABEL, CONTROL, REFRESH, ROW) \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", CONTROL, REFRESH, ROW, 1, 3, 3}

// The order of the rows is tied to the kPoint entry numbers further down: a row inserted or moved
// here shifts the entries after it, and those constants must change with it.
const qvInspectorRow s_aPointMainRows[] = {
    QV_ROW(L"Name:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0),
    QV_ROW(L"Wire Color:", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_NONE, 1),
    QV_ROW(L"Visible:", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 2),
    QV_ROW(L"Frozen:", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 3),
    QV_ROW(L"Screen Size:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 4),
    QV_ROW(L"Pos X:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 5),
    QV_ROW(L"Pos Y:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 6),
    QV_ROW(L"Pos Z:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 7),
};

#undef QV_ROW

}  // namespace

// The other constructors delegate to this one, so the position is already the origin when their
// setters compare against it.
QvPoint::QvPoint()
    : QvItem(QV_ITEMTYPE_POINT),
      m_iPointType(0),
      m_ePointStyle(QV_POINTSTYLE_DEFAULT),
      m_anIndexes{1, 1},
      m_vPos(0.0, 0.0, 0.0, 1.0),
      m_afParams{0.0, 0.0} {
  m_wszHint = L"Normal";
  m_eColorIndex = m_systemInfo.m_eNewItemColor;
}

QvPoint::QvPoint(QvVector4f* pv, qvPointStyle eStyle) : QvPoint() {
  // A null vector leaves the point at the origin. The style is stored after it without marking the
  // point modified.
  Set_vVertex(pv);
  m_ePointStyle = eStyle;
}

QvPoint::QvPoint(double x, double y, double z, qvPointStyle eStyle) : QvPoint() {
  Set_vVertex(x, y, z);
  m_ePointStyle = eStyle;
}

QvPoint::QvPoint(const QvPoint& source) : QvPoint() { CopyValues(source); }

QvPoint& QvPoint::operator=(const QvPoint& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

// The members are written directly, not through the setters, so neither a copy nor an assignment
// marks the point or its parent modified. A new value member has to be added here and in Reset.
void QvPoint::CopyValues(const QvPoint& source) {
  m_eColorIndex = source.m_eColorIndex;
  m_wszHint = source.m_wszHint;
  m_iPointType = source.m_iPointType;
  m_ePointStyle = source.m_ePointStyle;
  m_anIndexes = source.m_anIndexes;
  m_vPos = source.m_vPos;
  m_afParams = source.m_afParams;
}

boost::shared_ptr<QvItem> QvPoint::Get_spNewCopy() { return NewCopy(); }
boost::shared_ptr<QvPoint> QvPoint::NewCopy() { return NewCopy_As<QvPoint>(); }

bool QvPoint::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // An item of another type copies nothing and still gives true; only a null item gives false.
  if (const boost::shared_ptr<QvPoint> spPoint = boost::dynamic_pointer_cast<QvPoint>(spItem)) *this = *spPoint;
  return true;
}

void QvPoint::Reset() {
  // The colour is read again from the shared settings, so it is the new-item colour of now, not
  // the one the point was made with. Nothing here marks the point modified.
  m_eColorIndex = m_systemInfo.m_eNewItemColor;
  m_iPointType = 0;
  m_anIndexes = {1, 1};
  m_vPos.Set(0.0, 0.0, 0.0, 1.0);
  m_afParams = {0.0, 0.0};
  m_ePointStyle = QV_POINTSTYLE_DEFAULT;
  m_wszHint = L"Normal";
}

QvBBox* QvPoint::Get_pbbox(qvItemBBox eBox) {
  // The box belongs to the point, so the pointer lasts no longer than the item; a number outside
  // the array gives null.
  const int zi = static_cast<int>(eBox);
  return zi >= 0 && zi < static_cast<int>(m_bboxes.size()) ? &m_bboxes[zi] : nullptr;
}

void QvPoint::Set_bModified(bool bModified) {
  // With the flag out of use the call stops here, and the parent is not told either.
  if (!m_bUseModifiedFlag) return;
  QvItem::Set_bModified(bModified);
  // Only setting the mark travels upwards; clearing it leaves the parent's mark alone. The parent
  // is held weakly, so one that is gone is skipped.
  if (bModified)
    if (const boost::shared_ptr<QvItem> spParent = m_wpParentItem.lock()) spParent->Set_bModified(true);
}

// ---- Values ----

void QvPoint::Get_vVertex(double* px, double* py, double* pz) const {
  if (px) *px = m_vPos.m_fX;
  if (py) *py = m_vPos.m_fY;
  if (pz) *pz = m_vPos.m_fZ;
}

void QvPoint::StorePos(double x, double y, double z) {
  // w is put back to 1 on each store. There is no change test here: the callers have made it.
  m_vPos.Set(x, y, z, 1.0);
  Set_bModified(true);
}

void QvPoint::Set_vVertex(QvVector4f* v) {
  if (v) Set_vVertex(v->m_fX, v->m_fY, v->m_fZ);
}

void QvPoint::Set_vVertex(double x, double y, double z) {
  // The unrounded input is compared with the rounded store. Passing 0.5 twice changes nothing the
  // second time; passing 0.1 twice stores the same float again and marks the point modified again.
  if (x == m_vPos.m_fX && y == m_vPos.m_fY && z == m_vPos.m_fZ) return;
  StorePos(Single(x), Single(y), Single(z));
}

void QvPoint::Get_vVertex(QvVector4f* v, int, int, qvPtDomain) {
  if (v) *v = Get_vVertex();
}

void QvPoint::Set_vVertex(QvVector4f* v, int, int, qvPtDomain) {
  // This form stores without rounding, so the same 0.1 passed twice is found equal the second
  // time.
  if (!v || (v->m_fX == m_vPos.m_fX && v->m_fY == m_vPos.m_fY && v->m_fZ == m_vPos.m_fZ)) return;
  StorePos(v->m_fX, v->m_fY, v->m_fZ);
}

void QvPoint::Get_nIndexes(unsigned* pi, unsigned* pj) const {
  if (pi) *pi = static_cast<unsigned>(m_anIndexes[0]);
  if (pj) *pj = static_cast<unsigned>(m_anIndexes[1]);
}

void QvPoint::Set_nIndexes(unsigned i, unsigned j) {
  if (static_cast<int>(i) == m_anIndexes[0] && static_cast<int>(j) == m_anIndexes[1]) return;
  m_anIndexes = {static_cast<int>(i), static_cast<int>(j)};
  Set_bModified(true);
}

void QvPoint::Get_fParams(double* pu, double* pw) const {
  if (pu) *pu = m_afParams[0];
  if (pw) *pw = m_afParams[1];
}

void QvPoint::Set_fParams(double u, double w) {
  if (u == m_afParams[0] && w == m_afParams[1]) return;
  m_afParams = {Single(u), Single(w)};
  Set_bModified(true);
}

// ---- In the scene ----

void QvPoint::ContributeToBBox(QvBBox* pBBox) {
  if (!pBBox) return;
  // An empty box first collapses onto the point, so its old limits don't count: a point at (3, 4,
  // 5) gives 3..3, 4..4 and 5..5.
  if (pBBox->m_bEmpty) {
    pBBox->Set(m_vPos.m_fX, m_vPos.m_fX, m_vPos.m_fY, m_vPos.m_fY, m_vPos.m_fZ, m_vPos.m_fZ);
    pBBox->m_bEmpty = false;
  }
  pBBox->AcceptContribution(0, m_vPos.m_fX);
  pBBox->AcceptContribution(1, m_vPos.m_fY);
  pBBox->AcceptContribution(2, m_vPos.m_fZ);
}

void QvPoint::Transform(QvMatrix4f* m) {
  if (!m) return;
  // The result goes through the plain setter: it is rounded to single precision, and a matrix that
  // leaves the position equal marks nothing.
  QvVector4f q = Projected(*m, Get_vVertex());
  Set_vVertex(&q);
}

void QvPoint::Transform(QvVector4f* v, qvTransform eTransform) {
  if (!v) return;
  QvMatrix4f m(v, eTransform);
  Transform(&m);
}

void QvPoint::Collect(QvVector4f* pv, QvMatrix4f* pm) {
  // The context is saved before the null test, so this happens even when there is no vector to
  // collect into.
  SaveCurrentContext(pm);
  if (!pv) return;
  const QvVector4f p = Get_vVertex();
  m_systemInfo.Add_ctl(pm ? Projected(*pm, p) : p, pv);
}

void QvPoint::Restore(int, int, QvVector4f* pv, QvMatrix4f* pm) {
  if (!pv) return;
  // The matrix is applied as passed, not inverted here, so the caller must give the one that leads
  // to the point's own coordinates.
  QvVector4f p = pm ? Projected(*pm, *pv) : *pv;
  Set_vVertex(&p);
}

bool QvPoint::MoveCoincidentCtl(QvVector4f* pvFrom, QvVector4f* pvTo) {
  // The match is exact, with no tolerance: the point moves only if all three stored coordinates
  // equal the given ones.
  if (!pvFrom || !pvTo || pvFrom->m_fX != m_vPos.m_fX || pvFrom->m_fY != m_vPos.m_fY || pvFrom->m_fZ != m_vPos.m_fZ)
    return false;
  Set_vVertex(pvTo);
  return true;
}

bool QvPoint::GetSnappedPoint(QvVector4f* pv, int x0, int y0, int x1, int y1, double* pfBest, QvVector4f* pvSnapped,
                              boost::shared_ptr<QvItem>* pspSnapped, int* pziSnapped) {
  if (!pv || !pfBest) return false;
  const QvVector4f p = Get_vVertex();
  const QvVector4f q = Projected(m_pipelineQV.m_mGlobal, p);
  // The borders don't count as inside. Written as a negation, the test also turns away a
  // projection that is not a number.
  if (!(x0 < q.m_fX && q.m_fX < x1 && y0 < q.m_fY && q.m_fY < y1)) return false;
  const double d = std::sqrt((q.m_fX - pv->m_fX) * (q.m_fX - pv->m_fX) + (q.m_fY - pv->m_fY) * (q.m_fY - pv->m_fY) +
                             (q.m_fZ - pv->m_fZ) * (q.m_fZ - pv->m_fZ));
  // The best distance is both input and output across calls. With the target at (10, 10, 0) and
  // the point projected to (13, 14, 0), d is 5: it wins over 6 but not over 5, so on a tie the
  // earlier candidate stays.
  if (!(*pfBest > d)) return false;
  *pfBest = d;
  // The caller receives the point's own position, not the projected one used for measuring.
  if (pvSnapped) *pvSnapped = p;
  // Locking the weak pointer gives null, not an exception, for a point that no shared pointer
  // owns.
  if (pspSnapped) *pspSnapped = weak_from_this().lock();
  if (pziSnapped) *pziSnapped = 0;
  return true;
}

void QvPoint::CollectSnappedPoint(int, QvVector4f* pv) {
  if (pv) *pv = Projected(m_pipelineQV.m_mT1, Get_vVertex());
}

bool QvPoint::Draw_GL(qvGeoDrawMode eMode, bool, QvPARENT_DRAW_STRUCT* pParent, int) {
  if (m_bFrozen && m_ePipeMode == 1 && eMode != QV_GEODRAWMODE_NODES) return true;
  ColorMap_Set_spDrawerItem(weak_from_this().lock());
  // A selected parent lends its colour to the dot except in the Nodes mode, where only the point's
  // own selection counts.
  const bool bSelectedColor = m_bSelected || (pParent && eMode != QV_GEODRAWMODE_NODES && pParent->bSelected != 0);
  if (!m_bVisible) return true;
  double rgb[3] = {0.0, 0.0, 0.0};
  ApplyWireframeColor_GL(false, bSelectedColor, rgb);
  const float r = static_cast<float>(rgb[0]), g = static_cast<float>(rgb[1]), b = static_cast<float>(rgb[2]);
  const float x = static_cast<float>(m_vPos.m_fX), y = static_cast<float>(m_vPos.m_fY), z = static_cast<float>(m_vPos.m_fZ);
  // A dot is its colour whatever the scene's lights and textures.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  QvGeoGL::Point_GL_3D(r, g, b, 1.0f, x, y, z, 2.0f * static_cast<float>(m_systemInfo.m_nPointScreenSize));
  // The cross depends on the point's own selection, so a dot coloured through its parent gets
  // none.
  if (m_bSelected) {
    // Three segments, one per axis, reach 5 units to each side in model coordinates: at (1, 2, 3)
    // the first runs from (-4, 2, 3) to (6, 2, 3).
    const float v[18] = {x - 5.0f, y, z, x + 5.0f, y, z, x, y - 5.0f, z, x, y + 5.0f, z, x, y, z - 5.0f, x, y, z + 5.0f};
    QvGeoGL::Lines_GL(r, g, b, 1.0f, QV_LINE_SEGMENTS, QV_DIMENSION_3D, 6, v, nullptr, 1.0f);
    QvGeoGL::Point_GL_3D(r, g, b, 1.0f, x, y, z, 5.0f);
  }
  // This pairs with the push above; a return added between the two would leave the attribute stack
  // one level too deep.
  glPopAttrib();
  return true;
}

// ---- Inspector ----

// The value entries of the point's page, each beside its label.
enum : int {
  kPointName = 1,        // the point's name, shown only
  kPointColor = 3,       // its colour, from the palette
  kPointShown = 5,       // whether it is visible: No or Yes
  kPointFrozen = 7,      // whether it is frozen
  kPointScreenSize = 9,  // the size every point is drawn at, in pixels
  kPointX = 11,          // its position across
  kPointY = 13,          // up
  kPointZ = 15           // and in depth
};

namespace {

constexpr int kPointPage = 0;  // "Main", the point's one page

}  // namespace

bool QvPoint::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  assert(spSheet && "UpdateInspectorSheet: no sheet");
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // The page is built once per sheet; later calls only refill its entries.
  if (sheet.m_nPages == 0)
    sheet.Add_spPage_FromRows(L"Main", s_aPointMainRows, static_cast<int>(sizeof(s_aPointMainRows) / sizeof(s_aPointMainRows[0])));
  sheet.m_wszTitle = bMultiple ? L"Multiple Points" : L"Point";
  sheet.SetInspectorPageEntry_wsz(kPointPage, kPointName, Get_wszName().c_str());
  sheet.SetInspectorPageEntry_b(kPointPage, kPointName, true);
  QvGeoUtils::SetInspectorPageEntry_ColorIndex(sheet, 0, kPointColor, m_eColorIndex);
  sheet.SetInspectorPageEntry_NoYes(kPointPage, kPointShown, m_bVisible);
  sheet.SetInspectorPageEntry_NoYes(kPointPage, kPointFrozen, m_bFrozen);
  // This value comes from the shared settings, so it is the same on the page of every point.
  sheet.SetInspectorPageEntry_i(kPointPage, kPointScreenSize, m_systemInfo.m_nPointScreenSize);
  sheet.SetInspectorPageEntry_f(kPointPage, kPointX, static_cast<float>(m_vPos.m_fX));
  sheet.SetInspectorPageEntry_f(kPointPage, kPointY, static_cast<float>(m_vPos.m_fY));
  sheet.SetInspectorPageEntry_f(kPointPage, kPointZ, static_cast<float>(m_vPos.m_fZ));
  return true;
}

bool QvPoint::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                      boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool, bool) {
  assert(spEntry && "ApplyInspectorPageEntry: no entry");
  if (spEntry && ziPage == kPointPage) {
    const int i = spEntry->m_i;
    const double f = spEntry->m_f;
    // The flag is written, and the point marked, only when the value differs; any number other
    // than 0 counts as Yes.
    const auto fnFlag = [this](bool& b, int iValue) {
      if ((iValue != 0) == b) return;
      b = iValue != 0;
      Set_bModified(true);
    };
    switch (spEntry->m_ziEntry) {
      case kPointColor:
        if (i >= QV_COLORINDEX_WHITE && i <= QV_COLORINDEX_3D_SHADOW) Set_eColorIndex(static_cast<qvColorIndex>(i));
        break;
      case kPointShown: fnFlag(m_bVisible, i); break;
      case kPointFrozen: fnFlag(m_bFrozen, i); break;
      // A dot too small to see or too large to place is no size to draw every point at.
      case kPointScreenSize:
        // The size belongs to the shared settings, so changing it does not mark this point
        // modified.
        if (i >= 1 && i <= 64) m_systemInfo.m_nPointScreenSize = i;
        break;
      case kPointX:
      case kPointY:
      case kPointZ: {
        // Only the edited coordinate is written; the other two keep their stored values, unrounded
        // ones included.
        double* pf = spEntry->m_ziEntry == kPointX   ? &m_vPos.m_fX
                     : spEntry->m_ziEntry == kPointY ? &m_vPos.m_fY
                                                     : &m_vPos.m_fZ;
        // NaN differs from every number, so the change test alone would let it through; the second
        // test stops it and the infinities.
        if (f != *pf && std::isfinite(f)) {
          *pf = Single(f);
          Set_bModified(true);
        }
        break;
      }
      default: break;
    }
  }
  // Refilling from the point puts refused input right on the page: a size of 100 is replaced by
  // the one still in force.
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

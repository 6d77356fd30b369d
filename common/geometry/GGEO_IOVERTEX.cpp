// The per-vertex I/O value item: its two value forms, copying and the point accessors.
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GSITEM_MAKE.h"

namespace {

// Through a float held in memory: GCC 12.2's vectoriser drops a plain double-float-double round
// trip when two of them are stored side by side.
double Single(double f) {
  // The nearest float to 0.1 is about 0.10000000149, so Single(0.1) returns that value widened
  // back to double, while 0.5 comes back unchanged.
  volatile float g = static_cast<float>(f);
  return g;
}

}  // namespace

QvIOVertex::QvIOVertex()
    : QvItem(QV_ITEMTYPE_IOVERTEX),
      m_eIOVertex(QV_IOVERTEX_VERTEX),
      m_ulIndex0(0),
      m_ulIndex1(0),
      m_ulIndex2(0),
      m_ePolygon(QV_POLYGON_QUADS),
      m_fValues{},
      m_ulValues{} {
  // The colour comes from the current system setting rather than a constant, so it is read at
  // construction time. Reset reads it again in the same way.
  m_eColorIndex = m_systemInfo.m_eNewItemColor;
}

QvIOVertex::QvIOVertex(qvIOVertex eKind, unsigned long ulIndex0, boost::shared_ptr<QvItem> spSource, qvPolygon ePolygon,
                       unsigned long a, unsigned long b, unsigned long c, unsigned long d)
    : QvIOVertex() {
  // The delegated constructor has already set every field, so this form only overwrites what it
  // was given. The second and third index stay 0 and so do the four doubles.
  m_eIOVertex = eKind;
  m_ulIndex0 = ulIndex0;
  Set_spItemSrc(spSource);
  m_ePolygon = ePolygon;
  m_ulValues[0] = a;
  m_ulValues[1] = b;
  m_ulValues[2] = c;
  m_ulValues[3] = d;
}

QvIOVertex::QvIOVertex(qvIOVertex eKind, unsigned long ulIndex0, unsigned long ulIndex1, unsigned long ulIndex2,
                       boost::shared_ptr<QvItem> spSource, double f0, double f1, double f2, double f3)
    : QvIOVertex() {
  // Here the polygon kind stays QV_POLYGON_QUADS and the four integers stay 0. The doubles are
  // stored exactly as passed, without the rounding that the three-coordinate Set_vVertex applies.
  m_eIOVertex = eKind;
  m_ulIndex0 = ulIndex0;
  m_ulIndex1 = ulIndex1;
  m_ulIndex2 = ulIndex2;
  Set_spItemSrc(spSource);
  m_fValues[0] = f0;
  m_fValues[1] = f1;
  m_fValues[2] = f2;
  m_fValues[3] = f3;
}

QvIOVertex::QvIOVertex(const QvIOVertex& source) : QvIOVertex() { *this = source; }

QvIOVertex& QvIOVertex::operator=(const QvIOVertex& source) {
  if (this == &source) return *this;
  m_eColorIndex = source.m_eColorIndex;
  m_eIOVertex = source.m_eIOVertex;
  m_ulIndex0 = source.m_ulIndex0;
  m_ulIndex1 = source.m_ulIndex1;
  m_ulIndex2 = source.m_ulIndex2;
  // The source item is held weakly, so both vertices end up referring to the same item and neither
  // keeps it alive.
  m_wpItemSrc = source.m_wpItemSrc;
  m_ePolygon = source.m_ePolygon;
  m_fValues = source.m_fValues;
  m_ulValues = source.m_ulValues;
  return *this;
}

boost::shared_ptr<QvItem> QvIOVertex::Get_spNewCopy() { return NewCopy(); }
boost::shared_ptr<QvIOVertex> QvIOVertex::NewCopy() { return NewCopy_As<QvIOVertex>(); }

bool QvIOVertex::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // An item of another class leaves this vertex unchanged and still gives true. False means only
  // that the pointer was null.
  if (const boost::shared_ptr<QvIOVertex> sp = boost::dynamic_pointer_cast<QvIOVertex>(spItem)) *this = *sp;
  return true;
}

void QvIOVertex::Reset() {
  m_eColorIndex = m_systemInfo.m_eNewItemColor;
  m_eIOVertex = QV_IOVERTEX_VERTEX;
  m_ulIndex0 = m_ulIndex1 = m_ulIndex2 = 0;
  m_wpItemSrc.reset();
  m_ePolygon = QV_POLYGON_QUADS;
  m_fValues = {};
  m_ulValues = {};
}

QvBBox* QvIOVertex::Get_pbbox(qvItemBBox eBox) {
  const int zi = static_cast<int>(eBox);
  // The enum value is checked at both ends before it is used as an index, so a kind without a box
  // yields null.
  return zi >= 0 && zi < static_cast<int>(m_bboxes.size()) ? &m_bboxes[zi] : nullptr;
}

void QvIOVertex::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  QvItem::Set_bModified(bModified);
  // Only a true flag climbs to the parent. Clearing it stays local, because the parent may have
  // other reasons to be marked.
  if (bModified)
    if (const boost::shared_ptr<QvItem> spParent = m_wpParentItem.lock()) spParent->Set_bModified(true);
}

QvVector4f QvIOVertex::Get_vVertex() const { return QvVector4f(m_fValues[0], m_fValues[1], m_fValues[2], 1.0); }

void QvIOVertex::Get_vVertex(double* px, double* py, double* pz) const {
  // A caller that wants only some of the coordinates passes null for the others.
  if (px) *px = m_fValues[0];
  if (py) *py = m_fValues[1];
  if (pz) *pz = m_fValues[2];
}

// The change test compares what is passed, before any rounding.
void QvIOVertex::StoreValues(double x, double y, double z) {
  m_fValues[0] = x;
  m_fValues[1] = y;
  m_fValues[2] = z;
  Set_bModified(true);
}

void QvIOVertex::Set_vVertex(QvVector4f* v) {
  if (v) Set_vVertex(v->m_fX, v->m_fY, v->m_fZ);
}

void QvIOVertex::Set_vVertex(double x, double y, double z) {
  // Because the stored value is the rounded one, setting 0.1 a second time still differs from
  // 0.10000000149 and is stored and marked again; 0.5 is exact as a float and returns here.
  if (x == m_fValues[0] && y == m_fValues[1] && z == m_fValues[2]) return;
  StoreValues(Single(x), Single(y), Single(z));
}

void QvIOVertex::Get_vVertex(QvVector4f* v, int, int, qvPtDomain) {
  // The indices and the domain are ignored, since the item holds a single point.
  if (v) *v = Get_vVertex();
}

void QvIOVertex::Set_vVertex(QvVector4f* v, int, int, qvPtDomain) {
  // This overload stores the doubles unrounded, unlike the one-argument and three-coordinate
  // setters. Code that swaps one for another changes the stored precision.
  if (!v || (v->m_fX == m_fValues[0] && v->m_fY == m_fValues[1] && v->m_fZ == m_fValues[2])) return;
  StoreValues(v->m_fX, v->m_fY, v->m_fZ);
}

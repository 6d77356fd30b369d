// The point item's values and position.
#include "geometry/GGEO_POINT.h"

#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

QvPoint::QvPoint()
    : QvItem(QV_ITEMTYPE_POINT),
      m_iPointType(0),
      m_ePointStyle(static_cast<qvPointStyle>(0)),
      m_anIndexes{0, 0},
      m_afParams{0.0, 0.0} {}

QvPoint::QvPoint(const QvPoint& source) : QvPoint() { CopyValues(source); }

QvPoint& QvPoint::operator=(const QvPoint& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

void QvPoint::CopyValues(const QvPoint& source) {
  m_bVisible = source.m_bVisible;
  m_eColorIndex = source.m_eColorIndex;
  m_wszHint = source.m_wszHint;
  m_iPointType = source.m_iPointType;
  m_ePointStyle = source.m_ePointStyle;
  m_anIndexes = source.m_anIndexes;
  m_vPos = source.m_vPos;
  m_afParams = source.m_afParams;
}

boost::shared_ptr<QvItem> QvPoint::Get_spNewCopy() { return NewCopy_As<QvPoint>(); }

bool QvPoint::Assign(boost::shared_ptr<QvItem> spItem) {
  const boost::shared_ptr<QvPoint> spPoint = boost::dynamic_pointer_cast<QvPoint>(spItem);
  if (!spPoint) return false;
  *this = *spPoint;
  return true;
}

void QvPoint::Get_vVertex(QvVector4f* v, int, int, qvPtDomain) {
  if (v) *v = m_vPos;
}

void QvPoint::Set_vVertex(QvVector4f* v, int, int, qvPtDomain) {
  if (!v || (v->m_fX == m_vPos.m_fX && v->m_fY == m_vPos.m_fY && v->m_fZ == m_vPos.m_fZ)) return;
  m_vPos = *v;
  Set_bModified(true);
}

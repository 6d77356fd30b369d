// The grid's settings, copies and corners.
#include "geometry/GGEO_GRID.h"

#include <boost/make_shared.hpp>

QvGrid::QvGrid() : QvGrid(500.0, 50, 2, 500) {}

QvGrid::QvGrid(double fSize, int nLines, int nAccents, int nSnaps)
    : QvItem(QV_ITEMTYPE_GRID),
      m_fSize(fSize),
      m_nLines(nLines),
      m_nAccents(nAccents),
      m_nSnaps(nSnaps),
      m_fUnitSize(1.0f),
      m_fUnitSnapSize(0.5f),
      m_nUnits(static_cast<int>(fSize)),
      m_nUnitAccents(nAccents),
      m_eRefColor(QV_COLORINDEX_GRAY),
      m_eAccentColor(QV_COLORINDEX_BLACK) {
  QvItem::m_systemInfo.m_fWorldSize = fSize;
}

QvGrid::QvGrid(QvGrid& source) : QvItem(QV_ITEMTYPE_GRID) { CopySettings(source); }

QvGrid& QvGrid::operator=(QvGrid& source) {
  if (this != &source) CopySettings(source);
  return *this;
}

void QvGrid::CopySettings(const QvGrid& source) {
  m_fSize = source.m_fSize;
  m_nLines = source.m_nLines;
  m_nAccents = source.m_nAccents;
  m_nSnaps = source.m_nSnaps;
  m_fUnitSize = source.m_fUnitSize;
  m_fUnitSnapSize = source.m_fUnitSnapSize;
  m_nUnits = source.m_nUnits;
  m_nUnitAccents = source.m_nUnitAccents;
  m_eRefColor = source.m_eRefColor;
  m_eAccentColor = source.m_eAccentColor;
}

boost::shared_ptr<QvItem> QvGrid::Get_spNewCopy() {
  const boost::shared_ptr<QvGrid> spCopy = boost::make_shared<QvGrid>(*this);
  QvItem::ColorMap_Register(spCopy);
  return spCopy;
}

bool QvGrid::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvGrid> spGrid = boost::dynamic_pointer_cast<QvGrid>(spItem)) *this = *spGrid;
  return true;
}

QvBBox* QvGrid::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  if (k < 0 || k >= static_cast<int>(m_bbox.size())) return nullptr;
  return &m_bbox[k];
}

void QvGrid::GetCorners(qvViewpoint eViewpoint, QvVector4f avCorners[4]) const {
  const double h = m_fSize * 0.5;
  switch (eViewpoint) {
    case QV_VIEWPOINT_ORTHO_FRONT:
    case QV_VIEWPOINT_ORTHO_BACK:
      avCorners[0].Set(-h, -h, 0.0);
      avCorners[1].Set(h, -h, 0.0);
      avCorners[2].Set(h, h, 0.0);
      avCorners[3].Set(-h, h, 0.0);
      return;
    case QV_VIEWPOINT_ORTHO_LEFT:
    case QV_VIEWPOINT_ORTHO_RIGHT:
      avCorners[0].Set(0.0, -h, -h);
      avCorners[1].Set(0.0, h, -h);
      avCorners[2].Set(0.0, h, h);
      avCorners[3].Set(0.0, -h, h);
      return;
    default:
      avCorners[0].Set(-h, 0.0, -h);
      avCorners[1].Set(h, 0.0, -h);
      avCorners[2].Set(h, 0.0, h);
      avCorners[3].Set(-h, 0.0, h);
      return;
  }
}

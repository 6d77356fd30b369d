// QvGrid: the construction grid of a scene, a square of lines about the origin in the plane that
// faces the view. This first form keeps its size and settings, writes the shared grid size and
// answers the corners of its square; drawing, snapping and the inspector come with the scene.
#pragma once

#include <array>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

class QvGrid : public QvItem {
public:
  // The default grid (size 500); the shared grid size becomes 500.
  QvGrid();
  // A grid of that size and line, accent and snap counts; the shared grid size becomes the size.
  QvGrid(double fSize, int nLines, int nAccents, int nSnaps);
  // A fresh item with the size and settings; the shared grid size is not written.
  QvGrid(QvGrid& source);
  // The size and settings only: name, id, flags and parent stay.
  QvGrid& operator=(QvGrid& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  // The four corners (w = 1) of the square in the plane the viewpoint looks at: z = 0 for Front and
  // Back, x = 0 for Left and Right, the ground y = 0 for every other view; they go round the square
  // starting at the corner with the smallest coordinates.
  void GetCorners(qvViewpoint eViewpoint, QvVector4f avCorners[4]) const;

  double m_fSize;
  int m_nLines;
  int m_nAccents;
  int m_nSnaps;
  float m_fUnitSize;
  float m_fUnitSnapSize;
  int m_nUnits;
  int m_nUnitAccents;
  qvColorIndex m_eRefColor;
  qvColorIndex m_eAccentColor;

private:
  void CopySettings(const QvGrid& source);

  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, 13> m_bbox;
};

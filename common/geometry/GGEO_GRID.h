// QvGrid: the construction grid of a scene, a square of lines about the origin in the plane that
// faces the view, with minor lines and a few accent lines (by default the border and the centre).
// It carries the scene's working size: every grid made (not copied) writes its size into the
// shared grid size that views, cameras and light icons scale by. It snaps points to its step and
// edits its size and counts in the inspector.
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
  // A grid described by its units: the size is the unit count, the line counts 0; the shared grid
  // size becomes the unit count.
  QvGrid(float fUnitSize, float fUnitSnapSize, unsigned nUnits, unsigned nUnitAccents);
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

  // The grid is never moved by scene transforms.
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // Every line black, in the plane of the viewpoint; with bCull nothing when the four corners lie
  // beyond one clipping plane of the software pipeline.
  using QvItem::Draw_GL;
  bool Draw_GL(qvViewpoint eViewpoint, bool bCull);
  // Minor lines in m_eRefColor and accents in m_eAccentColor, in the plane z = 0 for map mode 0
  // and y = 0 for any other mode.
  bool DrawMapped_GL(int eGridMapMode, bool bCull);
  // Each of x, y and z to the nearest multiple of the snap step (halfway away from zero); w stays.
  void Snap3d(int n, QvVector4f* pv);
  // The step Snap3d uses: size / snaps, 1 with no snap count.
  double Get_fSnapStep() const { return m_nSnaps != 0 ? m_fSize / m_nSnaps : 1.0; }

  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  // Size, lines, accents and snaps held at their least values; "Default Value" restores them and
  // the shared grid size. Edits do not mark the grid modified.
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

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
  // The two families of lines over the corners' plane, minor lines first, then the accents.
  void DrawLines(int ePlane, const float afMinor[3], const float afAccent[3]) const;

  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;
};

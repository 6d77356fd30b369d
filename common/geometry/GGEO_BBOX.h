// QvBBox: the axis-aligned box that bounds everything placed or drawn, 3D extents and screen
// rectangles alike. Every contribution pushes a bound 0.001 beyond the point, and an axis thinner
// than 0.001 is widened by 0.001 on each side, so a box never has zero thickness.
#pragma once

#include <boost/shared_ptr.hpp>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

class QvRay;
class QvTexShape;

// Corners are numbered 0 (min, max, min), 1 (min, max, max), 2 (max, max, max), 3 (max, max, min),
// 4 (min, min, min), 5 (min, min, max), 6 (max, min, max), 7 (max, min, min) in (x, y, z).
// Six-value arrays and argument lists hold xmin, xmax, ymin, ymax, zmin, zmax in that order.
class QvBBox {
public:
  static constexpr double kMargin = 0.001;

  // Empty boxes of −0.001..0.001 on every axis; the extent form widens thin axes but is empty all the
  // same, so its first contribution defines it.
  QvBBox();
  QvBBox(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax);
  // Copies extents, emptiness and the texture shape; the hit flag starts clear.
  QvBBox(const QvBBox& b);
  virtual ~QvBBox();
  // As the copy constructor, clearing the hit flag.
  QvBBox& operator=(const QvBBox& b);

  virtual boost::shared_ptr<QvBBox> Get_spNewCopy() const;
  // False, changing nothing, when there is no source.
  virtual bool Assign(boost::shared_ptr<QvBBox> spBox);
  virtual bool Assign(QvBBox* pBox);

  // Reading.
  void GetValues(double v[6]) const;
  void Get(double* xmin, double* xmax, double* ymin, double* ymax, double* zmin, double* zmax) const;
  void Get(QvVector4f* vMin, QvVector4f* vMax) const;
  void Get_vCornerPoints(QvVector4f v[8]) const;
  QvVector4f Get_vCenterPt() const;
  // The centre of the bottom face (y is up).
  QvVector4f Get_vBottomCenterPt() const;
  double Get_fLargestSize() const;

  // Setting. SetValues stores exactly; Set widens thin axes; neither touches emptiness.
  void SetValues(const double v[6]);
  QvBBox& Set(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax);
  QvBBox& Set(const QvVector4f* vMin, const QvVector4f* vMax);
  // Empty again, −0.001..0.001 on every axis; the texture shape and hit flag stay.
  void Reset();
  QvBBox& AvoidZeroThickness();
  // No widening, no inversion check.
  QvBBox& Inflate(float d);
  QvBBox& Inflate(double dx, double dy, double dz);
  QvBBox& Contract(double dx, double dy, double dz);

  // Growing. A point on a bound leaves it; a point beyond moves it 0.001 past the point.
  QvBBox& AcceptContribution(double x, double y, double z);
  QvBBox& AcceptContribution(const std::vector<QvVector4f>& pts);
  // The n points of a packed x, y, z array, each in turn as the one-point form takes it.
  QvBBox& AcceptContributions(const float* pfXYZ, std::size_t nPoints);
  // One axis (0 x, 1 y, any other z), ignoring and keeping emptiness.
  QvBBox& AcceptContribution(int iAxis, double v);
  // Grows the target by this box's two corners; this box's emptiness is not consulted.
  QvBBox* ContributeToBBox(QvBBox* pTarget) const;

  // Tests; the point tests are strict.
  bool Get_b3DPointInside(const QvVector4f* p) const;
  bool Get_b2DPointInside(double x, double y) const;
  // True when a corner of this box lies strictly inside the voxel (x0, x1, y0, y1, z0, z1).
  bool Get_bWithinVoxel(const double v[6]) const;
  // Slab test; t (when given) receives the entry parameter, negative from inside the box.
  bool Intersect(const QvRay* pRay, double* t) const;
  // Entry and exit parameters; a null output is skipped.
  bool Intersect(const QvRay* pRay, double* tClosest, double* tFarthest) const;
  // 0 wholly visible, 1 wholly outside one clipping plane, 2 partly: in the software pipeline, or
  // from the GL matrices (column-major arrays) and viewport (x, y, width, height).
  int TestVisibility() const;
  int TestVisibility_GL(const double* pModelview, const double* pProjection, const int* pViewport) const;

  // The box of the eight corners carried through the matrix (divided by w where w is not 0).
  void Transform(const QvMatrix4f* m, QvBBox* pOut) const;
  void Transform(const QvMatrix4f* m);
  void Transform(const QvVector4f* v, qvTransform eKind);

  // Screen-rectangle helpers of panel motion.
  static void CenteredScale(double s, float& x0, float& y0, float& x1, float& y1);
  // Keeps one edge and moves the opposite one: 0 moves x0, 1 x1, 2 y0, 3 y1; others change nothing.
  static void MovingEdgeScale(double s, qvMinMax eEdge, float& x0, float& y0, float& x1, float& y1);

  // Drawing in the current GL context (GGEO_BBOX_GL.cpp); each returns true. Draw_GL draws black
  // faces (bFaces), corner brackets (bBrackets) or the outline with a direction marker on the bottom
  // face; the outline is red while m_bHit is set.
  bool Draw_GL(qvGeoDrawMode eMode, bool bUnused, bool bOverrideColor, qvColorIndex k, bool bFaces,
               bool bBrackets) const;
  bool DrawControls_GL(qvGeoDrawMode eMode, bool bUnused, qvColorIndex k) const;
  bool DrawAlphaShaded_GL(const double rgb[3], float fAlpha, bool bOutline, const double lineRgb[3]) const;

  double m_fXMin;
  double m_fXMax;
  double m_fYMin;
  double m_fYMax;
  double m_fZMin;
  double m_fZMax;
  bool m_bEmpty;
  // Kept for the scene's texture projection; not interpreted here.
  boost::shared_ptr<QvTexShape> m_spTexShape;
  // Set by user-interface hit tests when the pointer lands in the box.
  bool m_bHit;
};

// The boxes an item keeps by kind (qvItemBBox), each made when first asked for: a plain mesh group
// of a model of tens of thousands asks for few of its thirteen, and the full array was a third of
// what such a group weighed. The boxes made stand in a short list, each beside its kind, so that an
// item that never asks stays one pointer heavier, below the allocator's large-request size for the
// transform and the mesh of such a group, and one that asks for one or two pays no table of
// thirteen slots besides them (a model's group scene and its parts ask for one or two each). A
// box once made keeps its address for the owner's life, as an element of the array did; read
// through a const owner, a kind never asked for is the empty box.
template <std::size_t N>
class QvBBoxSlots {
public:
  QvBBoxSlots() = default;
  QvBBoxSlots(const QvBBoxSlots& source) { *this = source; }
  // Boxes already made take the source's values in place, so pointers to them stay good.
  QvBBoxSlots& operator=(const QvBBoxSlots& source) {
    if (this == &source) return *this;
    for (Node* p = m_pFirst.get(); p; p = p->pNext.get())
      if (!source.Find(p->zi)) p->box = QvBBox();
    for (const Node* p = source.m_pFirst.get(); p; p = p->pNext.get()) (*this)[p->zi] = p->box;
    return *this;
  }

  QvBBox& operator[](std::size_t zi) {
    if (QvBBox* const pBox = Find(zi)) return *pBox;
    auto pNode = std::make_unique<Node>();
    pNode->zi = zi;
    pNode->pNext = std::move(m_pFirst);
    m_pFirst = std::move(pNode);
    return m_pFirst->box;
  }
  const QvBBox& operator[](std::size_t zi) const {
    const QvBBox* const pBox = Find(zi);
    return pBox ? *pBox : Empty();
  }
  static constexpr std::size_t size() { return N; }
  // The box of the slot if it was ever made, else none: for a pass that should not make the slots
  // it finds nothing for.
  QvBBox* Get_pMade(std::size_t zi) { return Find(zi); }
  const QvBBox* Get_pMade(std::size_t zi) const { return Find(zi); }

private:
  struct Node {
    QvBBox box;
    std::size_t zi = 0;
    std::unique_ptr<Node> pNext;
  };
  const QvBBox* Find(std::size_t zi) const {
    for (const Node* p = m_pFirst.get(); p; p = p->pNext.get())
      if (p->zi == zi) return &p->box;
    return nullptr;
  }
  QvBBox* Find(std::size_t zi) {
    for (Node* p = m_pFirst.get(); p; p = p->pNext.get())
      if (p->zi == zi) return &p->box;
    return nullptr;
  }
  static const QvBBox& Empty() {
    static const QvBBox s_empty;
    return s_empty;
  }
  std::unique_ptr<Node> m_pFirst;
};

// QvCsCurve: the interpolating cubic spline through 3 to 164 control points, twice continuously
// differentiable, with its end tangents given (clamped ends). Segment k runs from P_k to P_k+1
// over the span k of the global abscissa 0, 1, 3, 6, ...; its tangents are solved lazily when the
// points changed (the item's modified flag). An item (type 5, "CsCurve") that draws nothing and
// does not move with transforms. Implemented in GGEO_CSCURVE.cpp.
#pragma once

#include <memory>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "maths/MMATRIXE.h"

class QvCsCurve : public QvItem {
public:
  static constexpr int kMinPts = 3;
  static constexpr int kMaxPts = 164;

  QvCsCurve();
  // n clamped to 3 .. 164; points and tangents zero.
  explicit QvCsCurve(int n);
  QvCsCurve(const QvCsCurve& source);
  QvCsCurve& operator=(const QvCsCurve& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  void Set_bModified(bool bModified) override;
  // The spline stays where its points are: transforms do not move it.
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag) override;

  bool AreBuffersOK() const { return m_pCtlPts && m_pTangents; }
  void MakeInvalid();
  // New zero tables of n points; false outside 3 .. 164.
  bool Resize(int n);
  // A point halfway between P_k and P_k+1 (1 <= k < n, n < 164); the tangents start again at zero.
  bool Insert_Ctl(int k);
  // Without P_k (n > 3); the tangents start again at zero.
  bool Remove_Ctl(int k);
  bool CalcParamVector(QvVectorEf* pv) const;
  // The interior tangents that make the curve C2, the end tangents kept.
  bool CalcTangentVectors();
  bool UpdateModified();
  // Segment k (1 .. n - 1) at tau in [0, 1]; the global form maps t in [0, 1] over the n - 1 segments.
  bool Get_vParamPt(int k, double tau, QvVector4f* pOut);
  bool Get_vParamPt(double t, QvVector4f* pOut);
  // 0 every control point inside, 1 all beyond one side, 2 some outside (of the software pipeline's clip volume).
  int GetCtlVisibility() const;
  // The same in window coordinates of the given GL matrices and viewport (x, y, width, height).
  int GetCtlVisibility_GL(const double* pfModel, const double* pfProjection, const int* piViewport) const;
  // The curve's derivative along its abscissa on segment k (1 .. n - 1) at tau in [0, 1]: T_k at
  // tau 0 and T_k+1 at tau 1. 1 when written; 0, writing nothing, for a segment or tau out of
  // range or tangents that cannot be solved.
  int GetParamTangent(int k, double tau, QvVector4f* pOut);
  // The control polygon and its points in the current colour (the curve has no handles of its
  // own to show); the GL state is left as it was.
  void DisplayControls_GL() const;

  int Get_nPts() const { return m_nPts; }
  // The item's vertex forms (by index and domain) stay callable beside the spline's own.
  using QvItem::Get_vVertex;
  using QvItem::Set_vVertex;
  void Get_vVertex(QvVector4f* v, int k) const;
  void Set_vVertex(const QvVector4f* v, int k);
  void Set_vVertex(double x, double y, double z, int k);
  void GetTangent(QvVector4f* v, int k) const;
  void SetTangent(const QvVector4f* v, int k);

private:
  int m_nPts = 0;
  std::unique_ptr<QvMatrixEf> m_pCtlPts;
  std::unique_ptr<QvMatrixEf> m_pTangents;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
  QvBBox m_bbox[QV_ITEMBBOX_COUNT];

  void CopyCurve(const QvCsCurve& source);
  double Span(int k) const { return static_cast<double>(static_cast<float>(k)); }
};

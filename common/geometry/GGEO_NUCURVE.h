// QvNuCurve: the NURBS curve item of a 3D scene. A B-spline of order k over a knot vector with a
// control polygon, optional rational weights and the curve points at the knots; it evaluates,
// refines, splits into Bezier pieces and draws through the GLU NURBS renderer. Main thread only.
//
// Implemented in GGEO_NUCURVE.cpp (data model, buffers, knot vector), GGEO_NUCURVE_EDIT.cpp
// (control points, editing, transforms, snapping), GGEO_NUCURVE_EVAL.cpp (evaluation, sampling,
// lengths), GGEO_NUCURVE_DRAW.cpp (drawing), GGEO_NUCURVE_INSPECTOR.cpp (the inspector page),
// GGEO_NUCURVE_KNOTS.cpp (knot insertion, removal, degree elevation), GGEO_NUCURVE_BEZIER.cpp
// (Bezier form and arcs),
// GGEO_NUCURVE_FIT.cpp (interpolation, least-squares fitting, inverse design),
// GGEO_NUCURVE_JOIN.cpp (joining, splitting, compatibility, orientation frames) and
// GGEO_NUCURVE_NEAREST.cpp (the curve point nearest to a point).
//
// Sections:
// ---- Construction, copying and buffers (GGEO_NUCURVE.cpp) ----
// ---- Knot vector ----
// ---- Item-base bookkeeping ----
// ---- Control points, editing, transforms and snapping (GGEO_NUCURVE_EDIT.cpp) ----
// ---- Evaluation, sampling and length (GGEO_NUCURVE_EVAL.cpp) ----
// ---- Drawing (GGEO_NUCURVE_DRAW.cpp) ----
// ---- Inspector page (GGEO_NUCURVE_INSPECTOR.cpp) ----
// ---- Knot insertion, removal and degree elevation (GGEO_NUCURVE_KNOTS.cpp) ----
// ---- Bezier form, Bezier approximation and circular arcs (GGEO_NUCURVE_BEZIER.cpp) ----
// ---- Interpolation, least-squares fitting and inverse design (GGEO_NUCURVE_FIT.cpp) ----
// ---- Joining, splitting, compatibility and orientation frames (GGEO_NUCURVE_JOIN.cpp) ----
// ---- Nearest point (GGEO_NUCURVE_NEAREST.cpp) ----
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GSITEM.h"
#include "maths/MMATRIXE.h"

class QvGeometry;
class QvSegment;
class QvInspectorSheet;
class QvInspectorEntry;
struct QvArrayStruct;

// How the knots are spaced: periodic (t_i = i - 1, unclamped) or open (k equal knots at each end).
enum qvKnotType : int { QV_KNOTTYPE_PERIODIC = 0, QV_KNOTTYPE_OPEN = 1 };
// The piece that the Bezier decomposition makes of each segment.
enum qvApproxType : int {
  QV_APPROX_SEGMENT = 0,
  QV_APPROX_TRIMCURVE = 1,
  QV_APPROX_NUCURVE = 2,
  QV_APPROX_BEZPATCH = 3,  // the surface's pieces as loose Bezier patches
  QV_APPROX_NUSURF = 4,    // the surface's pieces as single-patch surfaces
};
// What the controls show: the control points.
enum qvCtlMode : int { QV_CTLMODE_POINTS = 0 };

// The most entries one table of a curve or surface may hold (vertices u × w for a surface).
constexpr std::int64_t QV_NURBS_MAX_ENTRIES = std::int64_t(1) << 20;
// The highest order the basis arrays hold; a curve of a higher order is not evaluated.
constexpr int QV_NUCURVE_MAX_ORDER = 5;

class QvNuCurve : public QvItem {
public:
  // ---- Construction, copying and buffers (GGEO_NUCURVE.cpp) ----
  QvNuCurve();
  QvNuCurve(qvItemType eType, int iUnused);
  explicit QvNuCurve(int n);
  QvNuCurve(int k, int n, int nknots, int nResolution, qvKnotType eKnotType, bool bRational, bool bInit);
  QvNuCurve(qvColorIndex eColorIndex, int k, bool bRational, const QvMatrixEf* pPts, const QvVectorEf* pWeights,
            const QvVectorEf* pKnots);
  QvNuCurve(const QvNuCurve& src);
  QvNuCurve& operator=(const QvNuCurve& src);
  ~QvNuCurve() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  virtual boost::shared_ptr<QvNuCurve> NewCopy();

  // The header and the four buffers; with bInit the weights become 1 and the knots those of the
  // knot type. False, the curve empty (no buffers, counts 0), for a negative count or a table
  // beyond QV_NURBS_MAX_ENTRIES: the reader hands on what a file asks for.
  bool Init(qvColorIndex eColorIndex, int k, int n, int nknots, int nResolution, qvKnotType eKnotType,
            bool bRational, bool bInit);
  bool ReInit(int n, bool bInit);
  bool AllocDataBuffers(int n, int nknots);
  void DestroyDataBuffers();
  void ResetDataBuffers();
  void CopyDataBuffers(const QvNuCurve& src, bool bDestroyFirst);

  // True when the buffers and counts fit together so that evaluation stays inside its tables:
  // 1 <= k <= 5, at least k control points, nknots = npts + k, every buffer of its count. Every
  // evaluating, drawing and knot operation asks this first.
  bool Get_bEvaluable() const;
  // Why a curve read from a file cannot be evaluated (empty when it can, or when it is empty):
  // the reader reports it and keeps the tables as the file gave them.
  std::wstring Get_wszInconsistency() const;

  // ---- Knot vector ----
  bool InitializeKnots(bool bNormalised);
  bool InitFullIntKnots();
  bool NormalizeKnots();
  bool ParameterizeKnots(double a, double b);
  bool Get_bNormalized() const;
  bool Get_bWithinKnotRange(double t) const;
  bool Get_bKnotUniform() const;
  int Get_nInteriorKnots() const;
  int Get_nKnotIndex(double t) const;
  int Get_nKnotMultiples(double t) const;
  int Get_nSubSegments() const;
  double CalcTolerence() const { return 0.05; }
  int GetCtlMode_npts() const { return m_npts; }
  int Get_ncollect() const { return m_npts; }
  bool Reset_KnotControls();
  // A single open Bezier segment: npts = k, 2k knots, open.
  bool Get_bSingleBezier() const;

  // Weight and knot i (1-based); false, nothing stored, outside the table.
  bool Get_fWeight(int i, double* pf) const;
  bool Set_fWeight(int i, double f);
  bool Get_fKnot(int i, double* pf) const;
  bool Set_fKnot(int i, double f);
  // Control point i (1 to npts) stored as given, without the periodic tie: what a file holds.
  // False outside the table.
  bool Set_vCtlRow(const QvVector4f& v, int i);
  // Knot point i (1 to nknots); false outside the table.
  bool Get_vKnotVertex(int i, QvVector4f* pv) const;
  bool Set_vKnotVertex(const QvVector4f& v, int i, bool bTransformed);

  // ---- Item-base bookkeeping ----
  void Set_bSelected(bool bSelected) override;
  void Set_bModified(bool bModified) override;
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  bool GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) override { return static_cast<bool>(spChannel); }
  bool GeoChannels_Create(bool, boost::shared_ptr<QvGeoKeyframe>) override { return true; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  void Set_spNoteGeometry(boost::shared_ptr<QvGeometry> spGeometry);

  // ---- Control points, editing, transforms and snapping (GGEO_NUCURVE_EDIT.cpp) ----
  using QvItem::Get_vVertex;
  using QvItem::Set_vVertex;
  int Get_xpts() override { return m_npts; }
  int Get_ypts() override { return 1; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Get_vVertex(double* x, double* y, double* z, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain) override;
  virtual void Get_vVertex(double* x, double* y, double* z, double* w, int i) const;
  virtual void Get_vVertex(double* x, double* y, double* z, int i) const;
  virtual void Set_vVertex(double x, double y, double z, double w, int i);
  virtual void Set_vVertex(double x, double y, double z, int i);
  virtual void Get_vVertex(QvVector4f* v, int i) const;
  virtual void Set_vVertex(const QvVector4f* v, int i);
  virtual bool Get_bBackfacing(QvVector4f*) { return false; }
  virtual boost::shared_ptr<QvNuCurve> MirrorCopy();
  virtual bool Reverse();
  void GetCtlModeVertex(QvVector4f* v, int i) const;
  void SetCtlModeVertex(const QvVector4f* v, int i, bool bUnused);
  void Set_vKnotVertex(const QvVector4f* v, int i, bool bUnused);
  void Set_vKnotVertex(double x, double y, double z, int i, bool bUnused);

  bool Remove_Ctl_vertex(int i);
  bool Add_Ctl_vertex(int i);
  bool Insert_Ctl_vertex(int i);
  bool Remove_Ctl(int i) { return Remove_Ctl_vertex(i); }
  bool Insert_Ctl(int i) { return Insert_Ctl_vertex(i); }

  void Transform(QvMatrix4f* pM) override;
  void Transform(QvVector4f* v, qvTransform eTransform) override;
  void ContributeToBBox(QvBBox* pBox) override;
  bool GetSnappedPoint(QvVector4f* pvTarget, int x0, int y0, int x1, int y1, double* pfDist, QvVector4f* pvOut,
                       boost::shared_ptr<QvItem>* pspItem, int* pzi) override;
  void CollectSnappedPoint(int zi, QvVector4f* pvOut) override;
  void Collect(QvVector4f* pvBuffer, QvMatrix4f* pM) override;
  void Restore(int i, int j, QvVector4f* pv, QvMatrix4f* pM) override;
  // The item base answers whether anything moved; MoveCoincidentCtl_n gives the count.
  bool MoveCoincidentCtl(QvVector4f* pvFrom, QvVector4f* pvTo) override;
  int MoveCoincidentCtl_n(const QvVector4f* pvFrom, const QvVector4f* pvTo);
  double Dist(const QvVector4f* a, const QvVector4f* b, bool bWithW) const;

  unsigned Get_nIOVertices() override { return m_vspIOVertices.Get_n(); }
  boost::shared_ptr<QvIOVertex> Get_spIOVertex(unsigned zi) override { return m_vspIOVertices.Get_sp(zi); }
  void Add_spIOVertex_ForRead(boost::shared_ptr<QvIOVertex> spIOVertex) override { m_vspIOVertices.Add(spIOVertex); }
  void Clear_spIOVertices() override { m_vspIOVertices.Clear(); }
  unsigned Get_nPoints() override { return static_cast<unsigned>(m_vspPoints.size()); }
  boost::shared_ptr<QvPoint> Get_spPoint(unsigned zi) override;
  void Add_spPoint(boost::shared_ptr<QvPoint> spPoint) override;
  std::vector<boost::shared_ptr<QvPoint>>* Get_pvspPoints() override { return &m_vspPoints; }

  // ---- Evaluation, sampling and length (GGEO_NUCURVE_EVAL.cpp) ----
  int FindKnotIndex(double t) const;
  void BasicFunc(int s, double t, double* N, double* dN) const;
  void CalcBasis(double t, double* N) const;
  bool CalcBasis(double t, QvVectorEf* pN) const;
  int Get_nKnotInterval(double t) const;
  double Get_fMaxKnotInterval() const;
  bool CalcCoeffMatrix(QvMatrix4f* pM, int i) const;
  bool Get_vParamPt(double t, QvVector4f* pOut) const;
  bool Get_vParamPt_Tangent(double t, QvVector4f* pPt, QvVector4f* pTan, bool bNormalize) const;
  bool Get_vParamPt0(double t, QvVector4f* pOut) const;
  bool Get_vParamPt_Tangent0(double t, QvVector4f* pPt, QvVector4f* pTan, bool bNormalize) const;
  bool GetParamTangent(double t, QvVector4f* pTan, bool bNormalize) const;
  bool GetParamCurvature(double t, QvVector4f* pOut, bool bNormalize) const;
  void GetVertexNormal(QvVector4f* pOut, int i, bool bFlip) const;
  int GetSampleKnotValues(double* pOut, int nLimit, bool bMidpoints) const;
  int GetNumSamplePts(bool bMidpoints) const;
  int GetSamplePts(QvVector4f* pOut, bool bMidpoints) const;
  // The caller's array holds nLimit values; the end is always the last one written.
  int GetSampleKnotValues2(double* pOut, int nLimit, double fAngle) const;
  double Get_fChordLength() const;
  double Get_fEndDistance() const;
  double Length_to_Param(double fLength) const;
  double Param_to_Length(double) const { return 0.0; }
  bool Update_KnotControls();

  // ---- Drawing (GGEO_NUCURVE_DRAW.cpp) ----
  bool Draw_GL(qvGeoDrawMode eMode, bool bCull, QvPARENT_DRAW_STRUCT* pParent, int iUnused) override;
  virtual void DrawCurve_GL();
  void DrawControls_GL(qvCtlMode eMode, bool bUnused);
  void DrawEndIndexes_GL(bool) {}
  int GetCtlVisibility() const;
  int GetCtlVisibility_GL(const double* pfModel, const double* pfProjection, const int* piViewport) const;

  // ---- Inspector page (GGEO_NUCURVE_INSPECTOR.cpp) ----
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool, bool) override;

  // ---- Knot insertion, removal and degree elevation (GGEO_NUCURVE_KNOTS.cpp) ----
  bool InsertKnotSingle(double u);
  bool Insert_Ctl_knot(int i);
  bool InsertKnotMulti(int r, const double* X);
  boost::shared_ptr<QvNuCurve> GetAsRefined(int q);
  int RemoveKnot(double u, int num);
  bool Remove_Ctl_knot(int i);
  int RemoveKnotsMax();
  bool RaiseDegree(int d);
  static bool ElevateDegree(int p, int t, int nKnots, const double* pfKnots, const double* pfCoords, double* pfNewKnots,
                            double* pfNewCoords, int* pnNewKnots, int* pnNewPts);

  // ---- Bezier form, Bezier approximation and circular arcs (GGEO_NUCURVE_BEZIER.cpp) ----
  void CalcBasis_bez(double t, double* B) const;
  bool CalcBezierApprox(qvApproxType eType, QvArrayStruct* pHolder);
  bool BezierSubdivideIn2(double t, QvArrayStruct* pHolder);
  bool BezierSubdivideIn3(double a, double b, QvArrayStruct* pHolder);
  bool Get_bFlat(double fTolerance) const;
  bool Get_bStraight(double fTolerance) const;
  void GetSegment(double (*pts)[2]) const;
  void GetSegment(QvSegment* pSegment) const;
  static void DefCirclePts_bez(QvSegment* pSegments, bool bHalf);
  static bool DefArcPts_bspl(double fAngle, QvVector4f* pOut, int* pnCount);

  // ---- Interpolation, least-squares fitting and inverse design (GGEO_NUCURVE_FIT.cpp) ----
  // The C2 cubic through the count points on centripetal parameters with Bessel end tangents: the
  // curve must have count + 2 control points; it becomes an open cubic whose knots are the
  // parameters (first and last four times, on 0 .. 1), so it passes through point j at knot j + 4.
  // Repeated neighbours are first jittered apart (the caller's array moves by up to 0.001). False,
  // the curve unchanged, for no points or another control-point count.
  bool Fit_Cubic(QvVector4f* pts, int count);
  // The least-squares curve of this curve's order and knots through the count points (normalised
  // chord parameters), its end control points on the end points. False, the curve unchanged, when
  // the normal matrix is singular (a basis function without data) or count < 2.
  bool Fit_LeastSquares(QvVector4f* pts, int count);
  // Moves the fewest control points least so that the point at u (or at knot iKnot, 1-based) lands
  // on (x, y, z); with bInnerOnly only the two inner ones of the span's four. False, nothing changed,
  // outside the knots or on a span without a full set of control points.
  bool InverseDesign(double u, double x, double y, double z, bool bInnerOnly);
  bool InverseDesign(int iKnot, double x, double y, double z, bool bInnerOnly);
  // The interpolation on plain arrays: l spans, data and control points laid out in l + 3 entries
  // (data point 0 at 0, j at j + 1, l at l + 2; 1 and l + 1 the end slots), knots l + 1 values.
  static void C2_spline(double* knot, int l, double* x, double* y, double* z, double* bx, double* by, double* bz);
  static void Parameters(const double* x, const double* y, const double* z, int l, double* knot);
  static void Set_up_system(const double* knot, int l, double* sub, double* diag, double* super);
  static void LU_system(const double* sub, const double* diag, const double* super, int l, double* up, double* low);
  static void Bessel_ends(double* r, const double* knot, int l);
  static void Solve_system(const double* up, const double* low, const double* super, int l, const double* r,
                           double* d);
  // Normalised chord-length parameters of the rows (x, y, z) of pPts.
  void CalculateParam(const QvMatrixEf* pPts, QvVectorEf* pParams) const;
  // The m_npts rational basis values at u (all 0 when their weighted sum is 0).
  void CalculateRBasis(double u, QvVectorEf* pR) const;

  // ---- Joining, splitting, compatibility and orientation frames (GGEO_NUCURVE_JOIN.cpp) ----
  // Consecutive curves of equal control-point counts and equal knots (exactly); an empty entry fails.
  static bool Get_bCompatible(const std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves);
  // Nothing to do: compatible lists are refused earlier, so it answers true.
  static bool MakeCompatible(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves,
                             std::vector<boost::shared_ptr<QvNuCurve>>& vspCopies);
  // Reverses a, b or both so that their nearest end control points become a's end and b's start
  // (bAThenB) or b's end and a's start; nothing when either is empty.
  static void MakeEndsChain(boost::shared_ptr<QvNuCurve> a, boost::shared_ptr<QvNuCurve> b, bool bAThenB);
  // The same so that the nearest ends become both starts (bAtStarts) or both ends.
  static void MakeEndsMeet(boost::shared_ptr<QvNuCurve> a, boost::shared_ptr<QvNuCurve> b, bool bAtStarts);
  // Both start together, and b leaves the common point opposite to a's first leg (one tangent).
  static bool MakeContinuous_two(boost::shared_ptr<QvNuCurve> a, boost::shared_ptr<QvNuCurve> b);
  static bool MakeContinuous_four(boost::shared_ptr<QvNuCurve> a, boost::shared_ptr<QvNuCurve> b,
                                  boost::shared_ptr<QvNuCurve> c, boost::shared_ptr<QvNuCurve> d);
  // Curve-curve intersection is not offered: it answers true and computes nothing.
  static bool Curve_Curve_Isect(boost::shared_ptr<QvNuCurve>, bool) { return true; }
  // Joins other onto this curve's end (either may be reversed; other is re-parameterised to 1 .. 2)
  // and removes what it can of the junction knot. False for an empty other or another order.
  virtual bool Merge(boost::shared_ptr<QvNuCurve> spOther);
  // This curve becomes the piece before t and the piece after is returned; empty, nothing changed,
  // for t outside the knots or at either end.
  boost::shared_ptr<QvNuCurve> Break(double t);
  // Refines this curve to other's control-point count and takes its knots. False for more points
  // than other, another order or an insertion that failed.
  bool MakeCompatible(boost::shared_ptr<QvNuCurve> spOther);
  // out[i] = P(t) + frame(t)·scale·in[i]: local z along the tangent, x = Y × tangent.
  bool OrientPts(double t, double fScale, QvVector4f* pIn, QvVector4f* pOut, int n);
  // Four cross-section points carried from the frame (o0, d0) to (o1, d1), twisted about d1 by
  // twist degrees, then scaled pairwise by sa and sb about their midpoints.
  bool OrientCross(double, QvVector4f* pSrc, QvVector4f* pO0, QvVector4f* pD0, double, QvVector4f* pDst,
                   QvVector4f* pO1, QvVector4f* pD1, double sa, double sb, double fTwist, int);

  // ---- Nearest point (GGEO_NUCURVE_NEAREST.cpp) ----
  // Exact on a single cubic Bezier segment in the plane z = 0 (the roots of (C − P)·C' = 0); false,
  // outputs unchanged, for any other curve.
  bool GetNearestPtOnCurve_2d_bez(QvVector4f* pP, QvVector4f* pOut, double* pfParam);
  // Approximate, by halving the segment until a piece is within fTolerance; the distance, or 0
  // without outputs for a curve that is not a single cubic segment.
  double GetNearestPtOnCurve_2d_bez(QvVector4f* pP, double fTolerance, QvVector4f* pOut, double* pfParam);
  // Bisection over the knots towards the foot of the perpendicular, in window coordinates of the
  // software pipeline with bScreen.
  bool GetNearestPtOnCurve_3d(QvVector4f* pP, bool bScreen, QvVector4f* pOut, double* pfParam);
  static QvVector4f* ConvertToBezierForm(const QvVector4f* pP, const QvVector4f* V);
  static int FindRoots(QvVector4f* w, int degree, double* pRoots, int depth);
  static int CrossingCount(const QvVector4f* w, int degree);
  static bool ControlPolygonFlatEnough(const QvVector4f* w, int degree);
  static double ComputeXIntercept(const QvVector4f* w, int degree);
  static QvVector4f Bezier(const QvVector4f* V, int degree, double t, QvVector4f* pLeft, QvVector4f* pRight);
  static double SubdivClosest(int depth, double fTolerance, const double* P, double* pNearest, double V[4][2],
                              double t0, double t1, double* pfParam);
  double PROD(double u, const QvVector4f* pP) const;
  void SubdivSmallestProd(int depth, const QvVector4f* pP, double lo, double hi, double* pfParam) const;

  // When set, the controls of every curve are drawn, selected or not (the inspector's "Always On:").
  static bool m_bAlwaysShowControls;

  qvCurveShape m_eShape;
  int m_korder;
  int m_npts;
  int m_nknots;
  int m_nResolution;
  qvKnotType m_eKnotType;
  bool m_bRational;
  bool m_bKnotCtlsDirty;
  QvMatrixEf* m_pCtlPts;
  QvVectorEf* m_pWeights;
  QvVectorEf* m_pKnots;
  QvMatrixEf* m_pKnotCtls;
  std::vector<boost::shared_ptr<QvPoint>> m_vspPoints;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
  boost::weak_ptr<QvGeometry> m_wpNoteGeometry;
  QvBBox m_bbox[QV_ITEMBBOX_COUNT];
  QvIOVertexList m_vspIOVertices;

private:
  // Every member but the buffers, shared by the constructors.
  void Init_Defaults(int n);
  void CopyHeader(const QvNuCurve& src);
  // The four rebuild steps of a knot operation: new points and knots replace the old, the
  // weights become 1 and the knot points are resized and marked stale.
  void Rebuild(QvMatrixEf* pNewPts, QvVectorEf* pNewKnots);
  // Replaces the control points (and with them the counts) after a control-point edit.
  void Replace_CtlPts(QvMatrixEf* pNewPts);
  // The matrix-form point, tangent or second derivative at t of the power vector's kind.
  bool Get_vMatrixForm(double t, int iKind, QvVector4f* pOut) const;
  // The same of span b (1-based, [t_b, t_b+1]) at the local parameter v.
  bool Get_vSpanForm(int b, double v, int iKind, QvVector4f* pOut) const;
  // The span b (1-based) that the matrix forms use for t.
  int Get_nMatrixSpan(double t) const;
  // Writes one control row with the periodic tie.
  void Write_TiedRow(const QvVector4f& v, int i);
};

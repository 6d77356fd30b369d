// QvNuSurf: the NURBS surface item of a scene. A tensor-product B-spline of order k in u and l in
// w over an npts × mpts grid of control points (rows along u, columns along w) with weights, two
// knot vectors and its trimming loops. Evaluation goes through the basis functions of each
// direction, so every order the preferences allow (3 and 4) gives the true surface. Init sizes
// the tables from a header and refuses a negative count or a table beyond QV_NURBS_MAX_ENTRIES,
// leaving the item empty; every indexed access checks its table. The curve is in GGEO_NUCURVE.h.
//
// Implemented in GGEO_NURBS.cpp (data model, buffers, knot vectors, directions, control points)
// GGEO_NURBS_EVAL.cpp (basis functions, evaluation, normals, knot insertion),
// GGEO_NURBS_KNOTS.cpp (knot removal),
// GGEO_NURBS_BEZIER.cpp (the grid of bicubic Bezier patches and the trim grid, sub-patch
// mapping, ray intersection, closure),
// GGEO_NURBS_DRAW.cpp (drawing through GL evaluators, controls, edge curves, picking),
// GGEO_NURBS_TRIM.cpp (the trimming of a cell drawn on its patch, loops entering cells),
// GGEO_NURBS_FIT.cpp (fitting, planes, boundary blending, control rows and columns),
// GGEO_NURBS_MERGE.cpp (two surfaces sharing an edge merged into one) and
// GGEO_NURBS_INSPECTOR.cpp (the inspector page and its edits).
//
// Sections:
// ---- Construction, copying and buffers ----
// ---- Knot vectors ----
// ---- Directions ----
// ---- Control points, weights and knots ----
// ---- Evaluation (GGEO_NURBS_EVAL.cpp) ----
// ---- Knot insertion ----
// ---- Knot removal (GGEO_NURBS_KNOTS.cpp) ----
// ---- Bezier approximation (GGEO_NURBS_BEZIER.cpp) ----
// ---- Drawing (GGEO_NURBS_DRAW.cpp) ----
// ---- Trimmed drawing (GGEO_NURBS_TRIM.cpp) ----
// ---- Fitting and boundary blending (GGEO_NURBS_FIT.cpp) ----
// ---- Control rows and columns ----
// ---- Merging (GGEO_NURBS_MERGE.cpp) ----
// ---- Inspector (GGEO_NURBS_INSPECTOR.cpp) ----
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/GGEO_BEZPATCH.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_NUTRIM.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_RAY.h"
#include "geometry/GSITEM.h"
#include "geometry/QvSegment.h"
#include "maths/MMATRIXE.h"

// qvParamDir (QvSegment.h): u runs along the first grid index, w along the second. Every
// operation that takes a direction treats any value but u as w.

// The highest order a surface is evaluated at; the basis arrays hold this many functions.
constexpr int QV_NUSURF_MAX_ORDER = 8;

class QvOrtho;
class QvNuSurf;

// The working record of a merge: the tolerance, the two sources and which control points of each
// go where in the merged grid (all indices 1-based).
struct QV_SURF_MERGE_STRUCT {
  explicit QV_SURF_MERGE_STRUCT(double fTolerance);
  QV_SURF_MERGE_STRUCT(const QV_SURF_MERGE_STRUCT& src) = default;
  QV_SURF_MERGE_STRUCT& operator=(const QV_SURF_MERGE_STRUCT& src);
  ~QV_SURF_MERGE_STRUCT() = default;

  // Finds the shared edge (two corners of each within the tolerance) and fills the record. False
  // for an empty surface, fewer than two matched corners, matched corners that are not the ends of
  // one edge on each surface, edges of different control-point counts, or a merged grid below 4.
  bool Init(boost::shared_ptr<QvNuSurf> s1, boost::shared_ptr<QvNuSurf> s2);
  // Copies both grids into merged, which must have the merged counts.
  bool Def_MergedSurface(boost::shared_ptr<QvNuSurf> merged);

  double m_fTolerance;
  int m_iFrom1_u = 0, m_iFrom1_w = 0, m_iTo1_u = 0, m_iTo1_w = 0;
  int m_iFrom2_u = 0, m_iFrom2_w = 0, m_iTo2_u = 0, m_iTo2_w = 0;
  int m_iEdgeDir1 = 0;
  int m_iEdgeDir2 = 0;
  int m_iDstFirst1_u = 0, m_iDstFirst1_w = 0, m_iDstLast1_u = 0, m_iDstLast1_w = 0;
  int m_iDstFirst2_u = 0, m_iDstFirst2_w = 0, m_iDstLast2_u = 0, m_iDstLast2_w = 0;
  int m_nMerged_u = 0, m_nMerged_w = 0;
  bool m_bReverse2 = false;
  boost::shared_ptr<QvNuSurf> m_spSurf1;
  boost::shared_ptr<QvNuSurf> m_spSurf2;
};

class QvNuSurf : public QvItem {
public:
  // ---- Construction, copying and buffers ----
  QvNuSurf();
  // An n × m grid with the orders of the preferences, weights 1 and open knots on [0, 1].
  QvNuSurf(int n, int m);
  QvNuSurf(int k, int l, int n, int m, int nknots_u, int nknots_w, int p1, int p2, bool bRational, bool bTrimmed,
           bool bInit);
  QvNuSurf(const QvNuSurf& source);
  QvNuSurf& operator=(const QvNuSurf& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }

  // The header and the tables; with bInit the weights become 1 and the knots open on [0, 1].
  // False, the surface empty, for a negative count or a table beyond the bound.
  bool Init(qvColorIndex eColorIndex, int k, int l, int npts, int mpts, int nknots_u, int nknots_w, int p1, int p2,
            bool bRational, bool bTrimmed, bool bInit);
  // A new grid of n × m with the preferences' orders; shape, trims and channels stay.
  bool ReInit(int n, int m, bool bInit);
  bool AllocDataBuffers(int n, int m, int nknots_u, int nknots_w);
  void DestroyDataBuffers();
  void CopyDataBuffers(const QvNuSurf& source, bool bDestroyFirst);

  // True when orders, counts and tables fit so that evaluation stays inside its tables:
  // 2 <= order <= QV_NUSURF_MAX_ORDER, at least order points, knots = points + order.
  bool Get_bEvaluable() const;

  // ---- Knot vectors ----
  bool InitializeKnots(qvParamDir d, bool bNormalised);
  // Interior knots of multiplicity k - 1 so that every span is a Bezier segment. False, nothing
  // changed, when the layout does not fit: n - 1 must be a multiple of k - 1.
  bool InitFullIntKnots(qvParamDir d);
  bool Get_bNormalized(qvParamDir d) const;
  bool NormalizeKnots(qvParamDir d);
  bool ParameterizeKnots(qvParamDir d, double a, double b);
  // The number of non-empty knot intervals of d: the Bezier patches along d.
  int Get_nSubSegments(qvParamDir d) const;
  double CalcTolerence() const { return 0.05; }

  // ---- Directions ----
  bool Reverse(qvParamDir d);
  // Exchanges u and w: the grid is transposed, and counts, orders, resolutions and knots change
  // places, so each direction keeps knots = points + order.
  bool Switch_npts_mpts();

  // ---- Control points, weights and knots ----
  using QvItem::Get_vVertex;
  using QvItem::Set_vVertex;
  int Get_xpts() override { return m_npts; }
  int Get_ypts() override { return m_mpts; }
  // Control point (i, j), i from 1 to npts, j from 1 to mpts. The own getters read an index past
  // the grid as its last row or column (false, nothing read, below 1 or for an empty grid).
  void Get_vVertex(QvVector4f* v, int i, int j);
  bool Get_vVertex(double* x, double* y, double* z, int i, int j);
  // The own setters store (x, y, z) and mark the knot points for recomputation; outside the grid
  // nothing is stored. With bKeep on a surface kept closed ("AutoClosed:"), the seam partner of a
  // vertex on a closed seam gets the same point (KeepClosed). The modified flag, the Bezier grid
  // and the boxes are left to the caller.
  void Set_vVertex(QvVector4f* v, int i, int j, bool bKeep);
  void Set_vVertex(double x, double y, double z, int i, int j, bool bKeep);
  void Set_vVertex_x(double x, int i, int j, bool bKeep) { Set_vVertex_Coordinate(0, x, i, j, bKeep); }
  void Set_vVertex_y(double y, int i, int j, bool bKeep) { Set_vVertex_Coordinate(1, y, i, j, bKeep); }
  void Set_vVertex_z(double z, int i, int j, bool bKeep) { Set_vVertex_Coordinate(2, z, i, j, bKeep); }
  // The item-base forms: as (x, y, z, 1); outside the grid nothing is read or stored. A write that
  // changes the point goes through the keep form, marks the Bezier grid for rebuilding and the
  // item modified; writing the point it holds changes nothing.
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Get_vVertex(double* x, double* y, double* z, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain) override;
  // After vertex (i, j) was written: on a surface kept closed, its partner across each closed seam
  // (P(1, j) and P(npts, j) when closed in u, P(i, 1) and P(i, mpts) in w) takes the same point,
  // and at a corner of a surface closed both ways the diagonal corner too.
  bool KeepClosed(int i, int j);
  // The control points in collection order (j outer, i inner), through pM when given, into the
  // process's drag buffer; Restore writes one back through the keep form and marks the Bezier
  // grid for rebuilding.
  void Collect(QvVector4f* pvBuffer, QvMatrix4f* pM) override;
  void Restore(int i, int j, QvVector4f* pv, QvMatrix4f* pM) override;
  // The box of the control points (Get_bboxCtl), of every one or of the four corners alone.
  bool UpdateBBox() override;
  bool UpdateBBoxCorners();
  const QvBBox& Get_bboxCtl() const { return m_bboxCtl; }
  bool Get_fWeight(int i, int j, double* pf) const;
  bool Set_fWeight(int i, int j, double f);
  // Knot i of u (bSecond false) or w, 1-based.
  bool Get_fKnot(bool bSecond, int i, double* pf) const;
  bool Set_fKnot(bool bSecond, int i, double f);

  unsigned Get_nIOVertices() override { return m_ioVertices.Get_n(); }
  boost::shared_ptr<QvIOVertex> Get_spIOVertex(unsigned zi) override { return m_ioVertices.Get_sp(zi); }
  void Add_spIOVertex_ForRead(boost::shared_ptr<QvIOVertex> spIOVertex) override { m_ioVertices.Add(spIOVertex); }
  void Clear_spIOVertices() override { m_ioVertices.Clear(); }

  // ---- Evaluation (GGEO_NURBS_EVAL.cpp) ----
  // The span s (1-based) of the knots of d with knot s <= t < knot s + 1; at the last knot, the
  // last non-empty span. 0 when t is outside the knots or the surface cannot be evaluated.
  int FindKnotIndex(qvParamDir d, double t) const;
  // The order non-zero basis functions of d at t on span s and their first derivatives
  // (pN[0 .. order - 1] for points s - order + 1 .. s). False outside the knots.
  bool CalcBasisDerivs(qvParamDir d, double t, int* ps, double* pN, double* pdN) const;
  // The p + 1 non-zero basis functions of degree p on span s (1-based, knot s <= t < knot s + 1)
  // and their derivatives up to order nd: row r of D holds the r-th derivatives, row 0 the values
  // (the other rows and columns are 0). D is 4 x 4, so p and nd must not exceed 3; false, D
  // unchanged, for a degree, order or span that does not fit the knots.
  static bool SplineBasisDerivatives(double t, int nd, int p, int s, const QvVectorEf* pKnots, QvMatrix4f& D);
  // All count basis functions of d at t (the Cox-de Boor scheme over the whole knot vector, each
  // order held to single precision) into pN[0 .. count - 1]; at the last knot the last one is 1.
  // False when pN has fewer than count elements.
  bool CalcBasis(double t, QvVectorEf* pN, qvParamDir d) const;
  // The same recursion for both directions, unrounded, from the spans su and sw (1-based, found
  // by the caller) up to the degrees pu and pw: Nu[0 .. nknots_u - pu - 2] and Nw likewise. False,
  // Nu and Nw unchanged, for more than 63 knots in either direction or a span or degree that does
  // not fit the knots.
  bool CalcBasis_Spline(double u, double w, int su, int sw, int pu, int pw, double* Nu, double* Nw) const;
  // Appends the knots of d in order; the vector is not cleared first.
  void Get_vKnots(qvParamDir d, std::vector<double>& vfKnots) const;
  // The Bernstein polynomials of degrees pu and pw; false for a degree above 12 or below 0.
  static bool CalcBasis_Bez(double u, double w, int pu, int pw, double* pBu, double* pBw);
  // The surface point; false, out unchanged, outside either knot range. The weights are stored
  // and written but, as the surfaces of this system are polynomial, not evaluated.
  bool Get_vParamPt(double u, double w, QvVector4f* pOut) const;
  // The unit normal tangent u × tangent w (w = 0; zero at a collapsed edge). The tangents are
  // derivatives with respect to the span's local parameters, unit with bNormalize.
  bool Get_vNormal(double u, double w, QvVector4f* pNormal, QvVector4f* pTu, QvVector4f* pTw, bool bNormalize) const;

  // ---- Knot insertion ----
  // Inserts t into the knots of d r times (Boehm), keeping the surface; false, nothing changed,
  // outside the knots' interior or past the order's multiplicity.
  bool InsertKnot(qvParamDir d, double t, int r);
  // One value of a run of insertions into one direction's knots, and how many times it goes in.
  struct qvKnotInsertion {
    double t;
    int r;
  };
  // The insertions in turn, each as InsertKnot makes it against the knots the earlier ones left,
  // in one pass over the control net; false, nothing changed, when any of them would be refused.
  bool InsertKnots(qvParamDir d, const std::vector<qvKnotInsertion>& vInsertions);

  // ---- Knot removal (GGEO_NURBS_KNOTS.cpp) ----
  // Removes, value by value from the lowest interior one, every knot of the direction whose
  // removal moves no row or column by more than CalcTolerence; the number removed. A direction
  // with interior knots comes out rebuilt with weights 1 even when none could go; one without
  // them is left as it was (0).
  int RemoveKnotsMax(qvParamDir d);
  int RemoveKnotsMax_u() { return RemoveKnotsMax(QV_PARAMDIR_U); }
  int RemoveKnotsMax_w() { return RemoveKnotsMax(QV_PARAMDIR_W); }

  // ---- Bezier approximation (GGEO_NURBS_BEZIER.cpp) ----
  // Where the patch stands in the Bezier grid (0-based), found by its address; false when it is
  // none of the grid's patches or the grid is empty.
  bool FindBezier(const QvBezPatch& patch, int* piu, int* piw) const;
  // A single Bezier patch each way: npts = k, mpts = l, 2k and 2l knots.
  bool Get_bSinglePatch() const;
  // A copy whose interior knots all have multiplicity order - 1; empty when none can be made.
  boost::shared_ptr<QvNuSurf> GetFullMultiSurf() const;
  // Rebuilds the grid: one bicubic patch per pair of non-empty spans (quadratic and linear spans
  // raised to cubic), resized whenever the spans changed. False for an order above 4 or a surface
  // that cannot be evaluated; the grid is then empty.
  bool CalcBezierApprox();
  // Pieces for the caller, one a pair of non-empty spans in the grid's order (w outer, u inner):
  // QV_APPROX_BEZPATCH new patches in the holder's raw slots (511 at most; the holder ends them),
  // QV_APPROX_NUSURF new bicubic single-patch surfaces (with the weights, the cell's loops, the
  // trimmed flag) in its list. False for a single patch or a surface that cannot be cut; another
  // type makes nothing and is true.
  bool CalcBezierApprox(qvApproxType eType, QvArrayStruct* pHolder);
  // A single patch (order up to 4, raised to cubic) as one grid patch: points, cell (1, 1)'s
  // loops, trimmed flag, texture shape and box. False for any other surface.
  bool NURBS_To_BezPatch(QvBezPatch* pPatch);
  // The patch's points into a bicubic single patch, keeping a closed surface closed; false for
  // any other surface.
  bool BezPatch_To_NURBS(const QvBezPatch* pPatch);
  // De Casteljau's split of a bicubic single patch at (u, w): four new surfaces appended, in the
  // order [0, u] × [0, w], [u, 1] × [0, w], [0, u] × [w, 1], [u, 1] × [w, 1]. False for any other.
  bool BezierSubdivideIn4(double u, double w, QvArrayStruct* pHolder);
  // The grid of the current spans when it is empty; an existing grid stays.
  bool AllocApproxData();
  // Rebuilds when the update flag is set; clears it on success.
  bool UpdateApproxData();
  void Set_bApproxUpdateFlag(bool bFlag) override { m_ApproxData.m_bUpdateFlag = bFlag; }
  bool DestroyApproxData() { return m_ApproxData.Get_bEmpty() || m_ApproxData.DestroyIntern(); }
  // The trim grid, one cell per pair of non-empty spans as the patch grid; an existing grid stays.
  bool AllocTrimData();
  bool DestroyTrimData() { return (m_TrimData.m_nSubpatches_u == 0 && m_TrimData.m_nSubpatches_w == 0) || m_TrimData.DestroyIntern(); }
  // One normal a corner of the patch grid: (nu + 1) × (nw + 1) vectors, vertex (a, b) at
  // a (nw + 1) + b. False for an empty grid.
  bool GetBezNormals(QvVector4f* pOut, bool bNormalize) const;
  // Surface parameters to a sub-patch (0-based) and its local parameters; an inner span border
  // falls in the earlier span with local parameter 1. False outside the knots.
  bool NURBS_To_Subpatch(double u, double w, int* piu, int* piw, double* plu, double* plw) const;
  bool Subpatch_To_NURBS(int iu, int iw, double lu, double lw, double* pu, double* pw) const;
  // The surface parameters and extents of a recorded patch hit: its local (u, w) and the
  // rectangle (du, dw) it was found in, read from the sub-patch (iu, iw). False, extents 0, when
  // the hit lies outside the knots.
  bool Subpatch_To_NURBS(const QvIsectPt* pHit, double* pu, double* pw, double* pdu, double* pdw) const;
  // The ray against every patch of the grid, w outer and u inner: each patch replaces the held
  // hit only with a nearer one, and the record then names this surface and the sub-patch. With
  // bFirstHit the search ends at the first patch that recorded. The number of hits; the grid must
  // be up to date.
  int Get_nIntersections(QvRay* pRay, QvIsectPt* pHit, bool bFirstHit);
  bool Intersect(QvRay* pRay, QvIsectPt* pHit, bool bFirstHit, bool) override {
    return Get_nIntersections(pRay, pHit, bFirstHit) > 0;
  }
  // A bicubic single patch whose corners meet in two pairs gets its diagonal corners A and C
  // moved apart, so that its normals are defined.
  void FixCandyWrapCase();
  // Sets the closed flags when a strict majority of the first and last rows (columns) coincide.
  bool AutoFindClosed(double fTol);

  // ---- Drawing (GGEO_NURBS_DRAW.cpp) ----
  // The patches through GL evaluators, shaded in the material with a wire overlay when
  // selected, or as patch edges in the wireframe mode; the controls first when asked for. In the
  // picking pass, the patches in the pick colour. Brings the patch grid up to date first.
  bool Draw_GL(qvGeoDrawMode eMode, bool bCull, QvPARENT_DRAW_STRUCT* pParent, int iUnused) override;
  virtual void DrawForSelection_GL(qvGeoDrawMode eMode);
  bool DrawSurface_GL_evals(qvGeoDrawMode eMode);
  // The four border curves of the control net through the GLU renderer, made at the first call:
  // blue and magenta along u (w first and last), orange and cyan along w (u first and last).
  void DrawEdgeCurves_GL(qvGeoDrawMode eMode);
  // Control points, corners coloured: (1, 1) blue, (1, m) orange, (n, m) magenta, (n, 1) cyan.
  void DrawControls_GL(qvGeoDrawMode eMode);
  // One green line per control point, of the process's normal length, along the unit surface
  // normal at u = (i - 1) / n, w = (j - 1) / m; drawn with the controls while the process's normals
  // switch is on. Always true.
  bool DrawNormals_GL(qvGeoDrawMode eMode);

  // Further renderings, in black (the pick colour, lines 4 wide, in the picking pass); the shaded
  // and wireframe modes draw, others nothing. One iso-parameter curve: u (or w) fixed t of the
  // way along its knots, 101 surface points along the other direction, 2 wide. Always 1.
  int DrawParamCurve(qvParamDir eDir, double t);
  // The whole surface as one quad on its corner control points with the face normal
  // (C2 - C1) x (C4 - C1), or its closed outline. Always 1.
  int DrawSurface_GL_face(qvGeoDrawMode eMode, bool);
  // Every patch of the Bezier grid as one smooth quad on its corner control points with the
  // grid's corner normals, or each patch's corner outline. False without patches.
  bool DrawSurface_GL_faces(qvGeoDrawMode eMode);
  // The control nets of the patches as quad strips with their control normals, or each net's
  // first and last rows and columns. 0 without patches, else 1.
  int DrawSurface_GL_polygons(qvGeoDrawMode eMode);
  // The border of the control net: rows 1 and mpts along u, columns 1 and npts along w. Always 1.
  int DrawSurface_GL_edges();

  // ---- Trimmed drawing (GGEO_NURBS_TRIM.cpp) ----
  // The cells are named by knot-span indices (a, b): cell (a − k, b − l) of the trim grid. Each
  // draws nothing (true) for a cell without loops. The patch is the power form x = Wᵀ·Cx·U.
  // The trim space: each pair of non-empty spans a unit square in gray (column u, row w) with its
  // cell's loops as black dots. False when the user asks to stop.
  bool DrawTrimSpace(bool bFlag);
  bool DrawTrimSpaceLoops(int a, int b, bool);
  // Frames the trim space in a front orthographic view; nothing for none.
  void ResetOrtho(QvOrtho* pOrtho);
  // The power form of grid patch (iu, iw), 0-based; false outside the grid.
  bool Get_PatchCoeffs(int iu, int iw, QvMatrix4f* pCx, QvMatrix4f* pCy, QvMatrix4f* pCz) const;
  // The cell's loops on the patch, in black; curves on the patch's border are left out.
  bool DrawLoops(int a, int b, const QvMatrix4f* pCx, const QvMatrix4f* pCy, const QvMatrix4f* pCz, bool);
  // The m_nResolution_u × m_nResolution_w iso-parameter lines (or only the border ones), sampled
  // at the break values of the cell's loops and drawn only outside the loops. Needs the cell's
  // break data for these resolutions (QvSubpatchTrimData::CalcBreakVectors).
  bool DrawSubWiremesh_trim(int a, int b, const QvMatrix4f* pCx, const QvMatrix4f* pCy, const QvMatrix4f* pCz, bool);
  bool DrawSubWireframe_trim(int a, int b, const QvMatrix4f* pCx, const QvMatrix4f* pCy, const QvMatrix4f* pCz, bool);

  // Appends the loop to cell (i, j), 1-based, of the trim grid; false when there is no such cell.
  bool AddLoop(boost::shared_ptr<QvLoop> spLoop, int i, int j);

  // ---- Fitting and boundary blending (GGEO_NURBS_FIT.cpp) ----
  // The point grid holds n rows of count points: u index i, w index j at j·count + i; the caller's
  // array is never changed. Each fit returns false, the net unchanged, when the counts do not fit.
  // Row-then-column C2 cubic interpolation: the surface must be (count + 2) × (n + 2); it becomes
  // bicubic, its knots the lines' averaged centripetal parameters, and passes through the grid.
  bool Fit_Cubic(const QvVector4f* grid, int count, int n);
  // Row-then-column least squares onto fewer control points (m_npts < count, m_mpts < n), on the
  // basis of the surface's own orders and knots.
  bool Fit_LeastSquares(const QvVector4f* grid, int count, int n);
  // The net of the uniform bicubic B-spline through the grid (count × n, at least 4 each way).
  bool Fit_ByPoints(const QvVector4f* grid, int count, int n);
  bool Fit_ByPoints();
  // A new flat 8 × 8 surface, u from P0 towards P1, w from P0 towards P3.
  static boost::shared_ptr<QvNuSurf> GenRectPlane(QvVector4f* pCorners);
  // The bilinearly blended Coons net of the columns c1 (first w), c2 (last w) of m_npts points and
  // the rows c3 (first u), c4 (last u) of m_mpts points; false, unchanged, below 2 × 2.
  bool Blend_Coons(const QvVector4f* c1, const QvVector4f* c2, const QvVector4f* c3, const QvVector4f* c4);
  static bool MakeContinuous_two(boost::shared_ptr<QvNuSurf>, boost::shared_ptr<QvNuSurf>) { return true; }
  static bool MakeContinuous_four(boost::shared_ptr<QvNuSurf>, boost::shared_ptr<QvNuSurf>,
                                  boost::shared_ptr<QvNuSurf>, boost::shared_ptr<QvNuSurf>) {
    return true;
  }
  // The steps of Fit_ByPoints: factors f[k] = 1 / (4 − f[k − 1]) shared by every solve.
  static void SolveForBoundary(const QvVectorEf* pFactors, QvVectorEf** ppSolution, QvVectorEf** ppRight);
  void Init_R_Boundary(QvVectorEf** ppRight, QvMatrixEf** ppData, int iEdge) const;
  void Init_R_Interior(QvMatrixEf** ppRight, QvMatrixEf** ppData) const;
  void SolveForInterior(const QvVectorEf* pFactors, QvMatrixEf** ppRight);

  // ---- Control rows and columns ----
  // A new row (u) or column (w) after i, the midpoint of its neighbours, or row (column) i taken
  // away; the direction's knots become open uniform, weights 1, and the Bezier grid is discarded
  // whatever the result.
  bool Insert_Ctl(int i, qvParamDir d);
  bool Remove_Ctl(int i, qvParamDir d);
  // False, nothing changed, unless 1 <= i < count and count <= 163.
  bool Insert_Ctl_vertex(int i, qvParamDir d);
  // False, nothing changed, unless 1 <= i <= count and count differs from the order.
  bool Remove_Ctl_vertex(int i, qvParamDir d);
  // At least 4 rows and 4 columns, inserted after row (column) 2.
  bool Make4by4();

  // ---- Merging (GGEO_NURBS_MERGE.cpp) ----
  // The surface of s1's grid followed by s2's across the edge they share (corners within 0.1);
  // empty when they share none.
  static boost::shared_ptr<QvNuSurf> Merge(boost::shared_ptr<QvNuSurf> s1, boost::shared_ptr<QvNuSurf> s2);

  // ---- Inspector (GGEO_NURBS_INSPECTOR.cpp) ----
  // "Main" and "Metrics" (and "Design" in design mode), titled "Surface" or "Multiple Surfaces".
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool, bool) override;

  bool m_bAlwaysShowControls = false;
  bool m_bDrawEdgeCurves = false;

  qvSurfaceShape m_eShape;
  int m_korder_u;
  int m_korder_w;
  int m_npts;
  int m_mpts;
  int m_nknots_u;
  int m_nknots_w;
  int m_nResolution_u;
  int m_nResolution_w;
  bool m_bRational;
  bool m_bTrimmed;
  bool m_bAutoClosed;
  bool m_bClosed_u;
  bool m_bClosed_w;
  bool m_bKnotCtlsDirty;
  std::array<QvMatrixEf, 3> m_mCtlPts;  // x, y, z; entry (i, j) belongs to P(i, j)
  QvMatrixEf m_mWeights;
  QvVectorEf m_vKnots_u;
  QvVectorEf m_vKnots_w;
  QvMatrixEf m_mCorners;
  QvTrimData m_TrimData;
  QvApproxData m_ApproxData;

private:
  void CopyValues(const QvNuSurf& source);
  // The refined copy and the grid's counts; false when the surface does not cut into whole blocks.
  bool Get_BezierGrid(boost::shared_ptr<QvNuSurf>* pspFull, int* pnu, int* pnw) const;
  // Patch (i, j), 0-based, of the refined copy full: its block raised to cubic, the cell's loops,
  // the trimmed flag, the texture shape and a new box.
  void FillBezPatch(const QvNuSurf& full, int i, int j, QvBezPatch* pBez);
  // A bicubic single patch of this surface's resolutions and parent, in the pick colour map.
  boost::shared_ptr<QvNuSurf> NewBezierPiece() const;
  const QvSubpatchTrimData* Get_pTrimCell(int a, int b) const;
  // The common end of a row or column edit: new coordinates, knots of d, weights.
  void Replace_Grid(std::array<QvMatrixEf, 3>& amPts, qvParamDir d);
  bool DrawTrimLines(int a, int b, const QvMatrix4f* pCx, const QvMatrix4f* pCy, const QvMatrix4f* pCz,
                     bool bBordersOnly);
  bool Get_bInGrid(int i, int j) const { return i >= 1 && i <= m_npts && j >= 1 && j <= m_mpts; }
  // In the grid and in the coordinate tables.
  bool Get_bCtlInGrid(int i, int j) const;
  void Set_vVertex_Coordinate(int iAxis, double f, int i, int j, bool bKeep);
  QvVectorEf& Knots(qvParamDir d) { return d == QV_PARAMDIR_U ? m_vKnots_u : m_vKnots_w; }
  const QvVectorEf& Knots(qvParamDir d) const { return d == QV_PARAMDIR_U ? m_vKnots_u : m_vKnots_w; }
  int Order(qvParamDir d) const { return d == QV_PARAMDIR_U ? m_korder_u : m_korder_w; }
  int Count(qvParamDir d) const { return d == QV_PARAMDIR_U ? m_npts : m_mpts; }

  bool UpdateBBoxOf(bool bCornersOnly);

  QvBBox m_bboxCtl;
  QvIOVertexList m_ioVertices;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

// QvBezPatch: a bicubic Bezier patch of a 4 × 4 net in single precision, P[i][j] with i (rows)
// along u and j (columns) along w, both over [0, 1]. It evaluates points, tangents and normals,
// splits by de Casteljau, bounds itself, answers pick rays by Bezier clipping (dropping hits its
// trimming loops cut away) and precomputes the edge, text and marker points the cells draw.
// QvOtherHalf is one pending half of the ray search; QvApproxData a surface's grid of patches.
//
// Implemented in GGEO_BEZPATCH.cpp (model, evaluation, bounds, subdivision, the grid),
// GGEO_BEZPATCH_ISECT.cpp (ray intersection and trimming classification) and
// GGEO_BEZPATCH_DRAW.cpp (sample points and GL drawing).
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <array>
#include <list>
#include <memory>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/QvSegment.h"
#include "maths/MVECTOR.h"

class QvBBox;
class QvIsectPt;
class QvLoop;
class QvMatrix4f;
class QvNuSurf;
class QvRay;
class QvTexShape;

// The word a patch carries along its arc (the circle of fifths' quality ring); 0 none.
enum qvVectorText : int { QV_VECTORTEXT_NONE = 0, QV_VECTORTEXT_MAJOR = 4, QV_VECTORTEXT_MINOR = 5, QV_VECTORTEXT_DIM = 6 };

typedef double qvScalarNet[4][4];
typedef double qvVectorNet[4][4][3];
typedef double qvPointArray[4][2];

// One pending half of a split in the ray search: its two distance nets and its rectangle.
struct QvOtherHalf {
  qvScalarNet A = {};
  qvScalarNet B = {};
  double uLo = 0, uHi = 0, wLo = 0, wHi = 0, uLen = 0, wLen = 0;
  bool uDone = false, wDone = false, skipU = false;
};

class QvBezPatch : public boost::enable_shared_from_this<QvBezPatch> {
public:
  // ---- Construction and access (GGEO_BEZPATCH.cpp) ----
  QvBezPatch();
  // bClearPts false leaves the control points for the caller to fill.
  QvBezPatch(bool bTrim, bool bClearPts);
  // A deep copy; the loops only with bCopyLoops.
  QvBezPatch(const QvBezPatch& source, bool bCopyLoops);
  QvBezPatch(const QvBezPatch& source) : QvBezPatch(source, true) {}
  // Loops always deep; the sample counts stay this patch's own.
  QvBezPatch& operator=(const QvBezPatch& source);
  ~QvBezPatch();

  boost::shared_ptr<QvBezPatch> Get_spThisBezPatch() { return shared_from_this(); }
  // Row 0 (u = 0), row 3 (u = 1), column 0 (w = 0), column 3 (w = 1).
  void GetEdgeVertices(double e0[4][3], double e1[4][3], double e2[4][3], double e3[4][3]) const;
  // The bilinear sheet of the corners c0 (0, 0), c1 (0, 1), c2 (1, 1), c3 (1, 0), inner rows and
  // columns at 0.2 and 0.8.
  void GenRectPlane(const QvVector4f c[4]);
  // False for a null list; deep copies appended, after clearing with bReplace.
  bool CopyLoopList(const std::list<boost::shared_ptr<QvLoop>>* plLoops, bool bReplace);
  // Deep copies of the list re-expressed in the square of one quarter of the parent split at
  // (u, w): quadrant 0 [0, u] × [0, w], 1 [u, 1] × [0, w], 2 [0, u] × [w, 1], 3 [u, 1] × [w, 1].
  // False for a null list or another quadrant.
  bool CopyLoopList(const std::list<boost::shared_ptr<QvLoop>>* plLoops, double u, double w, int iQuadrant);
  void Set_vCtlPt(int i, int j, double x, double y, double z);
  QvVector4f Get_vCtlPt(int i, int j) const;

  // ---- Evaluation and normals ----
  // False outside [0, 1]²; each output may be null. Tangents unit (or zero), the normal Tu × Tw.
  bool GetBezNormalPt(double u, double w, QvVector4f* pNormal, QvVector4f* pPt, QvVector4f* pTu,
                      QvVector4f* pTw) const;
  // The normals at (s_i, s_j), s = 0.001, 0.33, 0.66, 0.999: off the boundaries, which may be collapsed.
  void GetCtlNormals_GL(double out[4][4][3]) const;
  void DefAsNormal();
  // True when a boundary collapsed to a point; writes a safe interior (u, w).
  bool Get_bDegenerate(double* pu, double* pw) const;
  // The scratch bicubic surface of this patch's net (one for the process, main thread only).
  static boost::shared_ptr<QvNuSurf> Get_spNuSurfCopy(const boost::shared_ptr<QvBezPatch>& spPatch);
  bool Get_vParamPt(double u, double w, QvVector4f* pOut) const;

  // ---- Transformation, size and visibility ----
  void Transform(const QvMatrix4f* pM);
  double Get_fProjectedSize(const QvMatrix4f* pM) const;
  // 0 all control points inside 0 <= x, y, z <= w, 1 all outside one plane, 2 otherwise.
  int GetCtlVisibility(const QvMatrix4f* pM) const;
  // The same in window coordinates of the given GL matrices and viewport (x, y, width, height).
  int GetCtlVisibility_GL(const double* pfModel, const double* pfProjection, const int* piViewport) const;

  // ---- Bounding box ----
  // Creates the box on first use; an existing box only grows.
  void AllocateBBox();
  void ContributeToBBox(QvBBox* pBox, bool bSkip) const;
  bool HitBBox(const QvRay* pRay, double* pt) const;
  QvBBox* Get_pBBox() const { return m_pBBox.get(); }

  // ---- Subdivision ----
  static void SubdivideInHalf(qvParamDir eDir, qvVectorNet L, const qvVectorNet S, qvVectorNet R);
  void SubdivideIn4Half(QvBezPatch* pOut) const;
  // out[0] u ∈ [0, a], w ∈ [0, b]; out[1] u ∈ [0, a], w ∈ [b, 1]; out[2], out[3] the same for [a, 1].
  void SubdivideIn4(double a, double b, QvBezPatch* pOut) const;
  // A and B restricted to [a, b] of the direction (a < 1).
  static void SubdivideOff(qvParamDir eDir, qvScalarNet A, qvScalarNet B, double a, double b);
  // A and B keep [0, 0.5]; the other half's nets receive [0.5, 1].
  static void Split(qvParamDir eDir, qvScalarNet A, qvScalarNet B, QvOtherHalf* pOther);
  // M holds the input: L [0, t1], M [t1, t2], R [t2, 1].
  static void SubdivideIn3(double t1, double t2, qvPointArray L, qvPointArray M, qvPointArray R);

  // ---- Ray intersection and trimming (GGEO_BEZPATCH_ISECT.cpp) ----
  // The hits this patch recorded; 0 without a box or when the box cannot better the held hit.
  int Intersect(const QvRay* pRay, QvIsectPt* pHit) const;
  int CalcIntersection(const QvRay* pRay, QvIsectPt* pHit) const;
  // The x range where the hull of the points (eight: low and high of four columns; or four)
  // crosses y = 0; the seeds (2, −1) stay when it does not.
  static void ParamMinMax(const double (*pts)[2], double* pmin, double* pmax, bool bFourPoints);
  // The convex chain over the points first, first + step, ... (end excluded), turning clockwise:
  // indices into pts and their count; collinear points are dropped. False, with a count of 0,
  // for a chain of fewer than two points or a null output.
  static bool ComputePartialConvHull(const double (*pts)[2], int first, int end, int step, int* pHull, int* pnCount);
  // The implicit line a·x + b·y + c = 0 through the origin (the ray) of one clipping step of the
  // direction: along the nets' mean direction along w for u, along u for w.
  static void GetImplicitL(qvParamDir eDir, const qvScalarNet A, const qvScalarNet B, double* a, double* b, double* c);
  // One clip of the planar segment in M against the parameter line x = u (dir w) or y = w (dir u):
  // false when it does not cross; otherwise M is cut into L (before), M (the crossing range,
  // widened a little) and R (after).
  static bool BezierClip(qvParamDir eDir, double u, double w, qvPointArray L, qvPointArray M, qvPointArray R);
  // 1 outside every loop (or none), 3 inside, 2 on a trimming curve.
  int ClassifyPoint(double u, double w) const;
  static int Categorize(double u, double w, const qvPointArray pts);
  static int GetQuadrant(double u, double w, double x, double y);
  static double GetSize(const qvPointArray pts);

  // ---- Sample points and drawing (GGEO_BEZPATCH_DRAW.cpp) ----
  // The boundary curves, corners and tonic triangle from the control points; keeps the text kind,
  // whose strokes the caller maps with Set_VectorTextPts.
  void Update_Edge_And_Surface_Pts(qvVectorText eVectorText);
  // Glyph strokes of (x, y) pairs in the unit square, y along u and x along w; four at most.
  void Set_VectorTextPts(const std::vector<float>& vfPairs, const std::vector<unsigned>& vnStrokes);
  void Draw_SurfacePts(float x, float y, float r, float g, float b, float a) const;
  void Draw_EdgePts(float x, float y, qvGeoEdgeCase eCase, float r, float g, float b, float a, float fWidth) const;
  void Draw_VectorTextPts(float x, float y, float r, float g, float b, float a, float fWidth) const;
  void Draw_TonicIndicatorTriangle(float x, float y, float r, float g, float b, float a, float) const;
  void Draw_CornerLines(float r, float g, float b, float a, float fWidth) const;
  // Mode 0 filled, mode 1 the boundary curves; other modes draw nothing. Colours 4 × 4 RGBA or null.
  void DrawPatch_GL_evals(int nW, int nU, const float* pfColors, int eMode) const;
  // The patch as 14 triangle strips through the vertex evaluator, with texture coordinates
  // running bilinearly from (s0, t0) at P[0][0] to (s1, t1) at P[3][3] (s along u, t along w) and
  // automatic normals; the evaluator states stay enabled. The ints and the mode are not read.
  void DrawPatch_GL_evals_Triangles(float s0, float s1, float t0, float t1, int, int, int) const;
  // The control net: its four rows and four columns as line strips in the current colour, and its
  // sixteen points; the GL state is left as it was. True.
  bool DrawControlNet_GL(int eMode) const;

  static constexpr double m_fSubdivTol = 1e-05;
  static constexpr double m_fTparamTol = 0.05;
  // Which boundary curves Draw_EdgePts draws for each edge case: 0 all, 1 all but w = 1,
  // 2 u = 1 and u = 0, 3 all but w = 0.
  static const bool s_bGeoEdgeCase[4][4];

  boost::shared_ptr<QvTexShape> m_spTexShape;
  bool m_bTrim = false;
  float m_fCtlPts[4][4][3] = {};
  std::list<boost::shared_ptr<QvLoop>> m_listLoops;
  std::unique_ptr<QvBBox> m_pBBox;
  int m_nPtsU = 10;
  int m_nPtsW = 10;
  std::array<std::vector<float>, 4> m_vfEdgePts;
  std::array<std::vector<float>, 4> m_vfTextPts;
  std::array<QvVector4f, 4> m_vCorners;
  std::vector<float> m_vfTonicTriangle;
  qvVectorText m_eVectorText = QV_VECTORTEXT_NONE;

private:
  void CopyFrom(const QvBezPatch& source);
};

// QvApproxData: the Bezier approximation of a surface, a grid of nu × nw patches (nw rows of nu,
// one row per w span) with the flag that asks for a rebuild. Empty when both counts are 0.
class QvApproxData {
public:
  QvApproxData() = default;
  QvApproxData(const QvApproxData& source);
  QvApproxData& operator=(const QvApproxData& source);
  ~QvApproxData() { DestroyIntern(); }

  // False, the buffer empty, for a negative count or a grid too large to allocate ("alloc error").
  bool InitIntern(int n, int m);
  bool DestroyIntern();
  // The patch at (i along u, j along w), 1-based or 0-based; null outside the grid.
  QvBezPatch* Get(int i, int j) { return ZeroGet(i - 1, j - 1); }
  QvBezPatch* ZeroGet(int i, int j);
  const QvBezPatch* ZeroGet(int i, int j) const;
  bool Get_bEmpty() const { return m_nApprox_u == 0 && m_nApprox_w == 0; }
  int Get_nApprox_u() const { return m_nApprox_u; }
  int Get_nApprox_w() const { return m_nApprox_w; }

  bool m_bUpdateFlag = true;

private:
  int m_nApprox_u = 0;
  int m_nApprox_w = 0;
  std::vector<QvBezPatch> m_vPatches;  // row j after row j - 1
};

// QvSegment: one 2D cubic Bezier segment of four control points, drawn as a GL line strip (flat or
// with the shaded, rounded look of the connector cables), hit-tested by sampling, and cut in three
// (the circular table layouts); split by de Casteljau and searched for its crossings with the
// parameter lines of a trimmed surface's cells. One class for every 2D curve of the program: a
// second class of the same name, as there once was, breaks the one-definition rule silently. It
// stays a plain value (no virtuals, trivially copied), so it may live in the raw slots of a
// QvArrayStruct.
#pragma once

#include <vector>

class QvVector4f;
class QvMatrix4f;

// The parameter line a trimming segment is searched against: u = value (first coordinate) or
// w = value (second coordinate).
enum qvParamDir : int { QV_PARAMDIR_U = 0, QV_PARAMDIR_W = 1 };

class QvSegment {
public:
  void Set(int i, double x, double y) {
    m_fPts[i][0] = x;
    m_fPts[i][1] = y;
  }
  // The point at parameter t (0 to 1).
  void Get_fPoint(double t, double* px, double* py) const;
  // n the width (and, shaded, the number of strips from width n down to 1, graded from the colour
  // towards the second one, alternating per sample when asked); 30 samples a strip. The control
  // points are marked in red with bControlPts.
  void Draw_GL(int n, const double* rgb, const double* rgb2, double fAlpha, bool bSmooth, bool bFlag, bool bShaded,
               bool bAlternate, bool bControlPts) const;
  // False at once outside the control points' box; otherwise true at the first of n samples from
  // t = 0 to 1 within the tolerance of (x, y), its distance written when asked.
  bool Get_bHitTest(double x, double y, int n, double fTolerance, float* pfDistance) const;
  // Cuts the segment at the parameters t1 < t2 (of the whole segment) into three segments that
  // together trace it; false, writing nothing, unless 0 < t1 < t2 < 1.
  bool SubdivideIn3(double t1, double t2, QvSegment* pThree) const;
  // Appends the four control points, on the plane z = 0.
  void GetSegmentPts(std::vector<QvVector4f>& vPts) const;

  // The straight line as a cubic, inner points at 0.33 and 0.66 (in single precision) of the way.
  void Linear_To_Cubic(double x0, double y0, double x3, double y3);
  // The quadratic of control point (cx, cy) raised to a cubic tracing the same curve.
  void Quadratic_To_Cubic(double x0, double y0, double cx, double cy, double x3, double y3);
  // A diagnostic drawing in window pixels of the software pipeline: the points scaled, n samples
  // (2 to 164) in black. A sample that maps beyond ±16000 pixels is left out and breaks the strip,
  // rather than drawing a line to the window's corner. With bControls the end points and polygon.
  void Draw(double fScale, int n, bool bControls) const;
  // B(1 − t): t = 0 gives the last control point, t = 1 the first (the animators' convention).
  void Get_vParamPt(double t, double* px, double* py) const;

  // The four control points out and in, as four (x, y) pairs.
  void GetSegment(double (*pts)[2]) const;
  void SetSegment(const double (*pts)[2]);
  // De Casteljau at t on a copy of the points: the first target gets [0, t], the second [t, 1];
  // either may be this segment, a null one is skipped.
  void SubdivideIn2(double t, QvSegment* pFirst, QvSegment* pSecond) const;
  // Cut at t1 < t2 (0 < t1 < 1) into [0, t1], [t1, t2], [t2, 1]; targets as SubdivideIn2.
  void SubdivideIn3(double t1, double t2, QvSegment* pFirst, QvSegment* pSecond, QvSegment* pThird) const;
  // Each point (x, y, 0, 1) through the matrix, divided by its w when w is not 0.
  void Transform(const QvMatrix4f* pM);

  // The crossings of the points (overwritten) with the line of the direction at value: writes the
  // other coordinate of each crossing from out[index] on, never at or past out[nCapacity], and
  // returns how many it wrote. The search splits in three at 0.33 and 0.66 and reports a piece of
  // size 0.01 or less from depth 3 on (the depth starts at 1).
  static int IsectSubdiv(int depth, qvParamDir eDir, double value, double (*pts)[2], double* out, int index,
                         int nCapacity);
  // Static forms on four (x, y) pairs: A becomes [0, s], B [s, 1].
  static void SubdivideIn2(double s, double (*A)[2], double (*B)[2]);
  // B holds the input: A becomes [0, s1], B [s1, s2], C [s2, 1].
  static void SubdivideIn3(double s1, double s2, double (*A)[2], double (*B)[2], double (*C)[2]);

  unsigned m_n0 = 0;
  unsigned m_n1 = 0;
  double m_fPts[4][2] = {};

private:
  // De Casteljau at t: the left and right halves.
  void Split(double t, QvSegment* pLeft, QvSegment* pRight) const;
};

// QvSegment: one 2D cubic Bezier segment of four control points, drawn as a GL line strip (flat or
// with the shaded, rounded look of the connector cables), hit-tested by sampling, and cut in three
// (the circular table layouts). One class for every 2D curve of the program: a second class of the
// same name, as there once was, breaks the one-definition rule silently.
#pragma once

#include <vector>

class QvVector4f;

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

  unsigned m_n0 = 0;
  unsigned m_n1 = 0;
  double m_fPts[4][2] = {};

private:
  // De Casteljau at t: the left and right halves.
  void Split(double t, QvSegment* pLeft, QvSegment* pRight) const;
};

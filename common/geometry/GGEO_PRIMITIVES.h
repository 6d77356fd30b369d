// Small geometric values: planes, spheres (with the virtual trackball that turns a mouse drag into a
// rotation), circles in the XY plane, lines in parametric and implicit form, and line segments.
// Points are QvVector4f with w = 1; results carry w = 1 unless said otherwise.
#pragma once

#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

class QvIsectPt;
class QvLine;
class QvRay;

// The plane a·x + b·y + c·z + d = 0 with normal n = (a, b, c).
class QvPlane {
public:
  QvPlane() : m_fA(1.0), m_fB(1.0), m_fC(1.0), m_fD(1.0) {}
  QvPlane(double a, double b, double c, double d) : m_fA(a), m_fB(b), m_fC(c), m_fD(d) {}
  QvPlane(const QvVector4f* pvNormal, double d);
  // d = −n·point.
  QvPlane(const QvVector4f* pvNormal, const QvVector4f* pvPoint);
  QvPlane(const QvVector4f* p1, const QvVector4f* p2, const QvVector4f* p3);

  void Def_3Pts(const QvVector4f* p1, const QvVector4f* p2, const QvVector4f* p3);
  QvPlane& Normalize();
  double TryPtOnPlane(const QvVector4f* p) const;
  // |n·p + d| <= 0.001, not divided by |n|.
  bool IsPtOnPlane(const QvVector4f* p) const;
  // p − n (n·p): the component along the normal removed (d not used).
  QvVector4f GetProjectionOntoPlane(const QvVector4f* p) const;
  QvVector4f GetClosestPtOnPlane(const QvVector4f* p) const;
  double GetDistFromPlane(const QvVector4f* p) const;
  // The line origin + t·dir; one-sided needs a plane facing the line and t >= 0. False when parallel.
  bool IntersectLine(const QvVector4f* pvOrigin, const QvVector4f* pvDir, QvVector4f* pvHit, bool bOneSided) const;
  bool IntersectLine(const QvLine& line, QvVector4f* pvHit, bool bOneSided) const;
  void Transform(const QvMatrix4f* m);
  QvPlane& operator*=(const QvMatrix4f& m);

  double m_fA;
  double m_fB;
  double m_fC;
  double m_fD;
};

class QvSphere {
public:
  QvSphere() : m_vCenter(0.0, 0.0, 0.0, 1.0), m_fRadius(1.0), m_fRadius2(1.0) {}
  // The centre keeps the caller's w.
  QvSphere(const QvVector4f& vCenter, double fRadius)
      : m_vCenter(vCenter), m_fRadius(fRadius), m_fRadius2(fRadius * fRadius) {}
  QvSphere(double x, double y, double z, double fRadius)
      : m_vCenter(x, y, z, 1.0), m_fRadius(fRadius), m_fRadius2(fRadius * fRadius) {}
  QvSphere(const QvSphere& s) : m_vCenter(s.m_vCenter), m_fRadius(s.m_fRadius), m_fRadius2(s.m_fRadius * s.m_fRadius) {}
  QvSphere& operator=(const QvSphere& s) {
    m_vCenter = s.m_vCenter;
    m_fRadius = s.m_fRadius;
    m_fRadius2 = s.m_fRadius * s.m_fRadius;
    return *this;
  }

  // The ray's hit: the near side from outside, the far side from inside (an origin exactly on the
  // surface counts as outside). Null outputs are skipped.
  bool Intersect(const QvRay* pRay, QvVector4f* pvHit, double* pfT, QvVector4f* pvNormal) const;
  // Records the hit in the record when it is nearer than what it holds; true when recorded.
  bool Intersect(const QvRay* pRay, QvIsectPt* pIsect, bool bUnused) const;
  // The rotation about the coordinate origin that carries the direction of the first hit (from the
  // centre) onto that of the second; false, matrix untouched, when either ray misses.
  bool GetTrackballTransfo(const QvRay* pRay1, const QvRay* pRay2, QvMatrix4f* pm) const;

  // Longitude u and latitude w of a direction, both 0..1, and back. They use the direction only.
  void DirVector_To_UW(const QvVector4f* pvDir, double* pfU, double* pfW) const;
  void UW_To_DirVector(double u, double w, QvVector4f* pvDir) const;
  // Texture mapping of a unit direction with the north pole along +y: v 0 at the north pole.
  void GetPtMapping(const QvVector4f* pvN, double* pfU, double* pfV) const;
  void GetTangent_uw(const QvVector4f* pvP, const QvVector4f* pvN, QvVector4f* pvTangentU,
                     QvVector4f* pvTangentW) const;

  QvVector4f m_vCenter;
  double m_fRadius;
  double m_fRadius2;
};

class Qv2dCircle {
public:
  Qv2dCircle() : m_vCenter(0.0, 0.0, 0.0, 1.0), m_fRadius(1.0) {}
  Qv2dCircle(const QvVector4f& vCenter, double fRadius) : m_vCenter(vCenter), m_fRadius(fRadius) {}
  Qv2dCircle(double x, double y, double z, double fRadius) : m_vCenter(x, y, z, 1.0), m_fRadius(fRadius) {}

  // The meeting points with the line whose parameters lie below its length, larger parameter first.
  int IntersectLine(const QvLine& line, QvVector4f pts[2]) const;
  // The tangent at a point of the circle, in the XY plane, of length 1; a default line at the centre.
  QvLine GetTangentLineAtPt(const QvVector4f* p) const;

  QvVector4f m_vCenter;
  double m_fRadius;
};

// A line held both as point + t·direction (the end point at t = length) and as n·x + c = 0 in the
// XY plane; the operations that change one form derive the other.
class QvLine {
public:
  QvLine();
  // The direction is taken as given (w 0).
  QvLine(const QvVector4f* pvPt, const QvVector4f* pvDir, double fLength);
  QvLine(const QvVector4f* pvNormal, double fDist);

  void Def_2Pts(const QvVector4f* p1, const QvVector4f* p2);
  void Parametric_To_Implicit();
  void Implicit_To_Parametric();
  QvVector4f PtOnLnNearestPt(const QvVector4f* q) const;
  QvVector4f GetClosestPtOnLn(const QvVector4f* q) const;
  double GetDistFromLn(const QvVector4f* q) const;
  QvVector4f Get_vParamPt(double t) const;
  QvVector4f GetEndPt() const;
  // Whether q lies on the line, with its parameter (0 at the point, 1 at the end point).
  bool GetLineParam(const QvVector4f* q, double* pfT) const;
  bool IsPtOnLine(const QvVector4f* q) const { return GetLineParam(q, nullptr); }
  // The closest points of the two lines, on this one and on the other; false when parallel.
  bool IntersectLine(const QvLine& other, QvVector4f* pvOnThis, QvVector4f* pvOnOther) const;
  void Transform(const QvMatrix4f* m);
  QvLine& operator*=(const QvMatrix4f& m);

  QvVector4f m_vPt;
  QvVector4f m_vDir;
  double m_fLength;
  QvVector4f m_vNormal;
  double m_fDist;
  bool m_bFlag;
};

class QvLineSegment {
public:
  QvLineSegment() : m_fLength(0.0f), m_fOrgLength(0.0f), m_bLengthSet(false) {}
  QvLineSegment(const QvVector4f& vStart, const QvVector4f& vEnd);
  QvLineSegment(const QvLineSegment& s)
      : m_vStart(s.m_vStart),
        m_vEnd(s.m_vEnd),
        m_fLength(s.m_fLength),
        m_fOrgLength(s.m_fOrgLength),
        m_bLengthSet(false) {}
  QvLineSegment& operator=(const QvLineSegment& s) = default;

  // Within one part in a thousand of the current length.
  bool Equal(float fLength) const;
  // Moves the end along the segment; a segment of length 0 has no direction and stays as it is.
  void SetLength(float fLength);
  void Set_vScale(float s);

  QvVector4f m_vStart;
  QvVector4f m_vEnd;
  float m_fLength;
  float m_fOrgLength;
  bool m_bLengthSet;
};

// The point and vector types of every geometric interface: QvVector4f, a homogeneous (x, y, z, w)
// of doubles taken as a column vector by the 4x4 matrices, and its three-component partners
// QvVector3f (doubles) and QvVectorff (floats), with the vector operations built on them, the
// standard point sets and placements of QvVector4f, and the bag of curve pieces QvArrayStruct.
// The point sets, placements, bounds, sorts and the bag are in MVECTOR_POINTSETS.cpp.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

class QvVector3f;
class QvVectorff;
class QvMatrix4f;
class QvItem;

// A point (w = 1) or direction. Operations that build a new point give w = 1 unless they say
// otherwise and never divide by w. Outputs passed by pointer may alias an input: every result is
// computed completely before it is stored. The weak self-link is never copied (Boost's base copies
// as empty), so a vector held by a shared pointer can hand out further shared pointers to itself.
class QvVector4f : public boost::enable_shared_from_this<QvVector4f> {
public:
  QvVector4f() : m_fX(0.0), m_fY(0.0), m_fZ(0.0), m_fW(1.0) {}
  QvVector4f(double x, double y, double z, double w = 1.0) : m_fX(x), m_fY(y), m_fZ(z), m_fW(w) {}
  QvVector4f(const QvVector4f& v)
      : boost::enable_shared_from_this<QvVector4f>(), m_fX(v.m_fX), m_fY(v.m_fY), m_fZ(v.m_fZ), m_fW(v.m_fW) {}
  explicit QvVector4f(const QvVector3f& v);
  explicit QvVector4f(const QvVectorff& v);

  QvVector4f& operator=(const QvVector4f& v) {
    m_fX = v.m_fX;
    m_fY = v.m_fY;
    m_fZ = v.m_fZ;
    m_fW = v.m_fW;
    return *this;
  }
  QvVector4f& operator=(const QvVector3f& v);
  QvVector4f& operator=(const QvVectorff& v);

  // Small helpers on x, y, z; new points carry w = 1.
  void Set(double x, double y, double z, double w = 1.0) {
    m_fX = x;
    m_fY = y;
    m_fZ = z;
    m_fW = w;
  }
  QvVector4f operator+(const QvVector4f& v) const { return QvVector4f(m_fX + v.m_fX, m_fY + v.m_fY, m_fZ + v.m_fZ); }
  QvVector4f operator-(const QvVector4f& v) const { return QvVector4f(m_fX - v.m_fX, m_fY - v.m_fY, m_fZ - v.m_fZ); }
  QvVector4f operator-() const { return QvVector4f(-m_fX, -m_fY, -m_fZ); }
  QvVector4f operator*(double k) const { return QvVector4f(m_fX * k, m_fY * k, m_fZ * k); }
  double DotProd(const QvVector4f& v) const { return m_fX * v.m_fX + m_fY * v.m_fY + m_fZ * v.m_fZ; }
  QvVector4f CrossProd(const QvVector4f& v) const {
    return QvVector4f(m_fY * v.m_fZ - m_fZ * v.m_fY, m_fZ * v.m_fX - m_fX * v.m_fZ, m_fX * v.m_fY - m_fY * v.m_fX);
  }
  double Get_fLength() const;

  // s·this + v (the scale applies to this).
  QvVector4f ScalarAdd(double s, const QvVector4f* v) const;
  void ScalarAdd(double s, const QvVector4f* v, QvVector4f* out) const;
  void ScalarAdd(double s, double dx, double dy, double dz, QvVector4f* out) const;
  // a·this + b·v.
  QvVector4f LinearComb(double a, double b, const QvVector4f* v) const;
  void LinearComb(double a, double b, const QvVector4f* v, QvVector4f* out) const;
  // this + t·(v − this); t is not limited to 0..1.
  QvVector4f Lerp(double t, const QvVector4f* v) const;
  void Lerp(double t, const QvVector4f* v, QvVector4f* out) const;
  static void Lerp(double t, double ax, double ay, double az, double bx, double by, double bz, double* x,
                   double* y, double* z);

  // Unit vector of (x, y, z); (0, 0, 0, 1) for a zero vector.
  QvVector4f GetUnitVector() const;
  // (−y, x, z): a quarter turn counter-clockwise in the XY plane.
  QvVector4f GetPerpendicular_2d() const;
  // A vector perpendicular to this one, of the same length.
  QvVector4f GetPerpendicular_3d() const;

  QvVector4f ProjectOnLine(const QvVector4f& a, const QvVector4f& b) const;
  // Plane through p with normal n (n must have length 1 for a true projection).
  QvVector4f ProjectOnPlane(const QvVector4f& p, const QvVector4f& n) const;
  // Moves this point onto the plane through the three points (not when they span no plane) and
  // returns a copy of it.
  QvVector4f ProjectOnPlane(const QvVector4f& p1, const QvVector4f& p2, const QvVector4f& p3);
  // The nearest point of the line through a and b; *t (when given) receives the signed distance from
  // a to it along a→b, a length rather than a fraction.
  QvVector4f GetClosestPtOnLn(const QvVector4f* a, const QvVector4f* b, double* t) const;
  double GetDistFromLn(const QvVector4f* a, const QvVector4f* b) const;

  // Angle between this and v over x, y, z: 0 when either has zero length.
  double GetAngle_r(const QvVector4f* v) const;
  double GetAngle_d(const QvVector4f* v) const;

  // Intersection of the segments (x1, y1)–(x2, y2) and (x3, y3)–(x4, y4); false with (0, 0) when
  // they do not meet. Touching at an end point counts.
  static bool LineIntersect_2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4, double* x, double* y);
  // Number of points equal to their predecessor in x, y and z.
  static int GetNumCoincidents(int n, const QvVector4f* pts);

  // Point-set generators. They write into caller storage (arrays large enough for the stated counts,
  // or lists they append to) and allocate nothing else; points have z = 0 and w = 1 unless stated.
  // The circle runs from the top (0, 1) clockwise as four cubic Bezier segments whose end points are
  // repeated as the next starts: 16 points, or the right half, 8 points down to (0, -1).
  static void DefCirclePts_bez(QvVector4f* pts, bool bHalf);
  // The same segments as one closed control polygon with shared ends: 13 points (7 for the half).
  static void DefCirclePts_bspl(QvVector4f* pts, bool bHalf);
  // n samples of the unit circle counter-clockwise from (1, 0), the last one back at (1, 0). Below
  // 2 only (1, 0) is produced, and pts[0] is always written. The list form empties the list first.
  static void DefCirclePts_real(QvVector4f* pts, int n);
  static void DefCirclePts_real(std::vector<QvVector4f>* pts, int n);
  static void DefCirclePts_real(double* xs, double* ys, int n);
  // Appends 25 points, eight cubic Bezier segments with shared ends (corner arc, straight edge, ...),
  // clockwise from the top edge's right end (x1 - r, y1) and closed on that point; rect[0] is the
  // minimum corner and rect[2] the maximum, the other entries are not read. r is not checked.
  static void DefRoundRectPts_bspl(QvVector4f* rect, double r, std::vector<QvVector4f>& out);
  // The same with the radius half the smaller side; nothing when that is 0 or less.
  static void DefRoundSlabPts_bspl(QvVector4f* rect, std::vector<QvVector4f>& out);
  // Appends nU x nV points of the bilinear patch over the corners c[0..3] (c0 at u = v = 0, c1 at
  // u = 1, c2 at u = v = 1, c3 at v = 1) row by row, and each point's u and v to the lists that are
  // given. A count of 0 appends nothing; a count of 1 stays on the u = 0 (or v = 0) edge.
  static void DefGridPtsArray(QvVector4f* c, unsigned int nU, unsigned int nV, std::vector<QvVector4f>& out,
                              std::vector<double>* pU, std::vector<double>* pV);

  // Placement. The matrices: T(p)·R(ax, ay, az)·T(-p), a turn about the pivot p (degrees, the
  // rotation Rz·Ry·Rx), and T(p)·O(dir)·S(s, s, s), O the orientation frame that turns the local z
  // axis onto dir, followed by T(-p) when bBackToPivot is set.
  static void Get_mOrientation_ROTATE(const QvVector4f* p, double ax, double ay, double az, QvMatrix4f* m);
  static void Get_mOrientation_FRAME(const QvVector4f* p, const QvVector4f* dir, double s, bool bBackToPivot,
                                     QvMatrix4f* m);
  // The item forms transform the item through its virtual Transform; they live with the item base
  // in the geometry library (GSITEM_PLACEMENT.cpp). The first copies the matrix into m when m is given (the item may be
  // empty); the second returns false, doing nothing, for an empty item.
  static void OrientPts(QvVector4f* p, double ax, double ay, double az, boost::shared_ptr<QvItem> item,
                        QvMatrix4f* m);
  static bool OrientPts(QvVector4f* p, QvVector4f* dir, double s, boost::shared_ptr<QvItem> item);
  // out[i] = T(p)·O(dir)·S(s, s, s)·in[i], divided by its w when that is not exactly 0; in and out
  // may be the same array. False only when an array or a vector is missing.
  static bool OrientPts(QvVector4f* p, QvVector4f* dir, double s, QvVector4f* in, QvVector4f* out, int n);

  // Adds (even index) or subtracts (odd index) random offsets of 0 to amount, in steps of amount/100,
  // to x, y and z, and sets w = 1; with bAll clear the first and last points stay in place. Draws
  // from the standard library's shared rand, which is not seeded here.
  static void JitterPoints(int n, QvVector4f* pts, double amount, bool bAll);
  // Per-axis bounds over the points, starting from 10000 (minimums) and -10000 (maximums), so an
  // empty set reports those. Outputs not given are skipped.
  static void GetMinMax(int n, const QvVector4f* pts, double* xmin, double* xmax, double* ymin, double* ymax,
                        double* zmin, double* zmax);
  // Ascending, in place.
  static void Sort(int* a, int n);
  static void Sort(double* a, int n);
  static void Sort(float* a, int n);
  // n! for n from 0 to 12, -1 for any other n.
  static int32_t Factorial(int n);

  double m_fX;
  double m_fY;
  double m_fZ;
  double m_fW;
};

class QvVector3f : public boost::enable_shared_from_this<QvVector3f> {
public:
  QvVector3f() : m_fX(0.0), m_fY(0.0), m_fZ(0.0) {}
  QvVector3f(double x, double y, double z) : m_fX(x), m_fY(y), m_fZ(z) {}
  QvVector3f(const QvVector3f& v)
      : boost::enable_shared_from_this<QvVector3f>(), m_fX(v.m_fX), m_fY(v.m_fY), m_fZ(v.m_fZ) {}
  explicit QvVector3f(const QvVector4f& v) : m_fX(v.m_fX), m_fY(v.m_fY), m_fZ(v.m_fZ) {}
  explicit QvVector3f(const QvVectorff& v);
  ~QvVector3f() {}

  QvVector3f& operator=(const QvVector3f& v) {
    m_fX = v.m_fX;
    m_fY = v.m_fY;
    m_fZ = v.m_fZ;
    return *this;
  }
  QvVector3f& operator=(const QvVector4f& v) {
    m_fX = v.m_fX;
    m_fY = v.m_fY;
    m_fZ = v.m_fZ;
    return *this;
  }
  QvVector3f& operator=(const QvVectorff& v);

  void CrossProd(const QvVector3f* v, QvVector3f* out) const;
  // A new heap vector owned by the caller.
  QvVector3f* CrossProd(const QvVector3f* v) const;
  QvVector3f ScalarAdd(double s, const QvVector3f* v) const;
  void ScalarAdd(double s, const QvVector3f* v, QvVector3f* out) const;
  // A new heap vector a·this + b·v owned by the caller.
  QvVector3f* LinearComb(double a, double b, const QvVector3f* v) const;
  // In place; a zero vector stays unchanged. Returns this.
  QvVector3f* Normalize();
  QvVector3f GetUnitVector() const;
  double Get_fDistance(const QvVector3f* v) const;
  // Degrees.
  double GetAngle(const QvVector3f* v) const;

  double m_fX;
  double m_fY;
  double m_fZ;
};

class QvVectorff {
public:
  QvVectorff() : m_fX(0.0f), m_fY(0.0f), m_fZ(0.0f) {}
  QvVectorff(float x, float y, float z) : m_fX(x), m_fY(y), m_fZ(z) {}
  explicit QvVectorff(const QvVector3f& v)
      : m_fX(static_cast<float>(v.m_fX)), m_fY(static_cast<float>(v.m_fY)), m_fZ(static_cast<float>(v.m_fZ)) {}
  explicit QvVectorff(const QvVector4f& v)
      : m_fX(static_cast<float>(v.m_fX)), m_fY(static_cast<float>(v.m_fY)), m_fZ(static_cast<float>(v.m_fZ)) {}
  QvVectorff& operator=(const QvVector3f& v) {
    *this = QvVectorff(v);
    return *this;
  }
  QvVectorff& operator=(const QvVector4f& v) {
    *this = QvVectorff(v);
    return *this;
  }

  float m_fX;
  float m_fY;
  float m_fZ;
};

// The pieces that the Bezier approximation and subdivision of curves and surfaces fill and free: shared
// untyped pieces in a list, and a fixed table of raw blocks. Raw blocks are plain storage from
// ::operator new (Add_pItem hands them out), so they can be released without knowing their type.
// The table owns its blocks, so the bag is not copied; it frees what it still holds when destroyed.
struct QvArrayStruct {
  enum { QV_ARRAY_RAW_ITEMS = 512 };

  QvArrayStruct();
  ~QvArrayStruct();
  QvArrayStruct(const QvArrayStruct&) = delete;
  QvArrayStruct& operator=(const QvArrayStruct&) = delete;

  // A new zeroed block of nBytes in the first empty slot of the table; null when the table is full.
  // A block that will hold an object with a destructor names the function that ends it
  // (pfnDestroy), so that DeleteItems does not leak what the object owns.
  void* Add_pItem(std::size_t nBytes, void (*pfnDestroy)(void*) = nullptr);
  // Ends the objects of the blocks that named a destroyer, frees every raw block, releases the
  // shared pieces, and sets the count to 0 and every slot to null.
  void DeleteItems();

  std::vector<boost::shared_ptr<void>> m_vspItems;
  int32_t m_nItems;
  void* m_pItems[QV_ARRAY_RAW_ITEMS];
  void (*m_apfnDestroy[QV_ARRAY_RAW_ITEMS])(void*);
};

inline QvVector4f::QvVector4f(const QvVector3f& v) : m_fX(v.m_fX), m_fY(v.m_fY), m_fZ(v.m_fZ), m_fW(1.0) {}
inline QvVector4f::QvVector4f(const QvVectorff& v) : m_fX(v.m_fX), m_fY(v.m_fY), m_fZ(v.m_fZ), m_fW(1.0) {}
inline QvVector4f& QvVector4f::operator=(const QvVector3f& v) {
  Set(v.m_fX, v.m_fY, v.m_fZ, 1.0);
  return *this;
}
inline QvVector4f& QvVector4f::operator=(const QvVectorff& v) {
  Set(v.m_fX, v.m_fY, v.m_fZ, 1.0);
  return *this;
}
inline QvVector3f::QvVector3f(const QvVectorff& v) : m_fX(v.m_fX), m_fY(v.m_fY), m_fZ(v.m_fZ) {}
inline QvVector3f& QvVector3f::operator=(const QvVectorff& v) {
  m_fX = v.m_fX;
  m_fY = v.m_fY;
  m_fZ = v.m_fZ;
  return *this;
}

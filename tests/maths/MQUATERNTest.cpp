// Quaternions checked against geometry: the Hamilton product rotates known points (q·p·q̄), matrices
// survive a round trip through a quaternion (half turns included), interpolation between known
// rotations lands on the rotations in between, and the square root squares back.
#include "maths/MQUATERN.h"

#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const double kTol = 1e-12;
const double kPi = 3.14159265358979323846;

// The right-handed turn by fDegrees about the unit axis: (u·sin(a/2), cos(a/2)).
QvQuaternion Turn(double ux, double uy, double uz, double fDegrees) {
  const double h = fDegrees * kPi / 360.0;
  return QvQuaternion(ux * std::sin(h), uy * std::sin(h), uz * std::sin(h), std::cos(h));
}

QvMatrix4f Rz(double fDegrees) {
  QvMatrix4f m;
  m.SetToTransfo(fDegrees, QV_AXIS_Z);
  return m;
}

QvMatrix4f MatrixOf(const QvQuaternion& q) {
  QvMatrix4f m;
  q.Quaternion_To_Matrix(&m);
  return m;
}

QvQuaternion QuaternionOf(const QvMatrix4f& m) {
  QvQuaternion q;
  q.Matrix_To_Quaternion(&m);
  return q;
}

void ExpectMatrixNear(const QvMatrix4f& a, const QvMatrix4f& b, double tol = 1e-7) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.ZeroGet(r, c), b.ZeroGet(r, c), tol) << "(" << r << ", " << c << ")";
}

void ExpectQuatNear(const QvQuaternion& a, const QvQuaternion& b, double tol = kTol) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a.m_fQ[i], b.m_fQ[i], tol) << "component " << i;
}

// q·(p, 0)·q̄ as a point.
QvVector4f Rotate(const QvQuaternion& q, const QvVector4f& p) {
  const QvQuaternion conj(-q.m_fQ[0], -q.m_fQ[1], -q.m_fQ[2], q.m_fQ[3]);
  const QvQuaternion r = q * QvQuaternion(p.m_fX, p.m_fY, p.m_fZ, 0.0) * conj;
  return QvVector4f(r.m_fQ[0], r.m_fQ[1], r.m_fQ[2]);
}

void ExpectPointNear(const QvVector4f& a, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(a.m_fX, x, tol);
  EXPECT_NEAR(a.m_fY, y, tol);
  EXPECT_NEAR(a.m_fZ, z, tol);
}

}  // namespace

TEST(QvQuaternionArithmetic, ProductRotatesKnownPoints) {
  const QvVector4f ex(1, 0, 0), ey(0, 1, 0), ez(0, 0, 1);
  ExpectPointNear(Rotate(Turn(0, 0, 1, 90), ex), 0, 1, 0);
  ExpectPointNear(Rotate(Turn(1, 0, 0, 90), ey), 0, 0, 1);
  ExpectPointNear(Rotate(Turn(0, 1, 0, 90), ez), 1, 0, 0);
  // A third of a turn about the diagonal cycles the axes.
  const double d = 1.0 / std::sqrt(3.0);
  ExpectPointNear(Rotate(Turn(d, d, d, 120), ex), 0, 1, 0);
  // Composition: first 90 about x, then 90 about z, is q_z·q_x.
  ExpectPointNear(Rotate(Turn(0, 0, 1, 90) * Turn(1, 0, 0, 90), ey), 0, 0, 1);
  ExpectPointNear(Rotate(Turn(0, 0, 1, 90) * Turn(1, 0, 0, 90), ez), 1, 0, 0);
}

TEST(QvQuaternionArithmetic, IdentitiesOfProductQuotientAndSquare) {
  const QvQuaternion q(0.3, -0.2, 0.5, 0.7);
  const QvQuaternion one(0, 0, 0, 1);
  EXPECT_TRUE(q * one == q);
  EXPECT_TRUE(one * q == q);
  ExpectQuatNear(q / q, one);
  const QvQuaternion p(-0.1, 0.4, 0.2, 0.9);
  ExpectQuatNear((q * p) / p, q);
  ExpectQuatNear(q.Square(), q * q);
  EXPECT_TRUE(QvQuaternion(0, 0, 0, 2).Square() == QvQuaternion(0, 0, 0, 4));

  QvQuaternion a = q;
  a *= p;
  ExpectQuatNear(a, q * p);
  a /= p;
  ExpectQuatNear(a, q);
  a += p;
  ExpectQuatNear(a, QvQuaternion(0.2, 0.2, 0.7, 1.6));
  a -= p;
  ExpectQuatNear(a, q);
  EXPECT_TRUE(q != p);
  EXPECT_TRUE(QvQuaternion() == QvQuaternion(0, 1, 0, 1));
  const double raw[4] = {1, 2, 3, 4};
  EXPECT_TRUE(QvQuaternion(raw) == QvQuaternion(1, 2, 3, 4));
}

TEST(QvQuaternionArithmetic, SquareRootSquaresBack) {
  const std::vector<QvQuaternion> cases = {QvQuaternion(0.3, -0.2, 0.5, 0.7), QvQuaternion(0, 0, 0, 1),
                                           QvQuaternion(0, 1, 0, 0),  QvQuaternion(1, 2, 3, -4),
                                           QvQuaternion(0, 0, 0, -1), QvQuaternion(0, 0, 0, 4)};
  for (const QvQuaternion& q : cases) {
    const QvQuaternion r = q.SquareRoot();
    ExpectQuatNear(r * r, q);
  }
  // The root of a turn is the half turn.
  ExpectQuatNear(Turn(0, 0, 1, 90).SquareRoot(), Turn(0, 0, 1, 45));
  ExpectQuatNear(QvQuaternion(0, 0, 0, 1).SquareRoot(), QvQuaternion(0, 0, 0, 1));
  ExpectQuatNear(QvQuaternion(0, 0, 0, 0).SquareRoot(), QvQuaternion(0, 0, 0, 0));
}

TEST(QvQuaternionMatrix, KnownConversions) {
  QvMatrix4f id;
  id.Identity();
  ExpectQuatNear(QuaternionOf(id), QvQuaternion(0, 0, 0, 1));
  ExpectMatrixNear(MatrixOf(QvQuaternion(0, 0, 0, 1)), id, 0.0);
  ExpectMatrixNear(MatrixOf(QvQuaternion()), QvMatrix4f(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1), kTol);
  // The layout is the transpose of the usual one: the quaternion of Rz(90) converts to Rz(-90).
  const QvMatrix4f m = MatrixOf(Turn(0, 0, 1, 90));
  EXPECT_NEAR(m.ZeroGet(0, 1), 1.0, kTol);
  ExpectMatrixNear(m, Rz(90).GetT(), 1e-7);  // the 4x4 rotations use the truncated degree factor
  // Non-unit quaternions convert as their unit form.
  ExpectMatrixNear(MatrixOf(QvQuaternion(0, 0, 3, 3)), m, kTol);
  // Rotating points with the transposed matrix agrees with q·p·q̄.
  const QvQuaternion q = QvQuaternion(0.3, -0.2, 0.5, 0.7);
  const QvMatrix4f mt = MatrixOf(q).GetT();
  const double n = std::sqrt(0.87);
  const QvQuaternion u(0.3 / n, -0.2 / n, 0.5 / n, 0.7 / n);
  const QvVector4f p(1, -2, 0.5);
  const QvVector4f r = Rotate(u, p);
  const QvVector4f rm = mt.MultVec(&p);
  ExpectPointNear(rm, r.m_fX, r.m_fY, r.m_fZ);
}

TEST(QvQuaternionMatrix, RotationsSurviveRoundTrips) {
  struct Case {
    const char* name;
    double x, y, z;
  };
  // Half turns have trace -1 and take the diagonal branch; so do turns beyond 90 degrees.
  const Case cases[] = {{"small", 10, 20, 30},     {"half x", 180, 0, 0},   {"half y", 0, 180, 0},
                        {"half z", 0, 0, 180},     {"obtuse", 120, -35, 70}, {"y dominant", 5, 160, 10},
                        {"negative", -80, 45, -150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QvMatrix4f m;
    m.XYZRot_To_Matrix(c.x, c.y, c.z);
    ExpectMatrixNear(MatrixOf(QuaternionOf(m)), m, 1e-7);
  }
  QvMatrix4f diag;
  diag.AxisAngle_To_Matrix(QvVector4f(1, 1, 0), 180.0);
  ExpectMatrixNear(MatrixOf(QuaternionOf(diag)), diag, 1e-7);
}

TEST(QvQuaternionMatrix, AnglesAndOrientation) {
  QvMatrix4f m;
  m.XYZRot_To_Matrix(10, 20, 30);
  double x, y, z;
  QuaternionOf(m).QuaternionToRotation(&x, &y, &z);
  EXPECT_NEAR(x, 10.0, 1e-4);
  EXPECT_NEAR(y, 20.0, 1e-4);
  EXPECT_NEAR(z, 30.0, 1e-4);

  // The orientation frame turns the local z axis onto the direction, whatever its length.
  QvQuaternion q;
  const QvVector4f dir(3, 6, 6);
  q.OrientToQuaternion(&dir);
  const QvVector4f ez(0, 0, 1);
  const QvVector4f d = MatrixOf(q).MultVec(&ez);
  ExpectPointNear(d, 1.0 / 3, 2.0 / 3, 2.0 / 3, 1e-7);
}

TEST(QvQuaternionSlerp, HalfwayToAQuarterTurnIsAnEighthTurn) {
  QvMatrix4f id;
  id.Identity();
  const QvQuaternion q0 = QuaternionOf(id);
  const QvQuaternion q1 = QuaternionOf(Rz(90));
  ExpectMatrixNear(MatrixOf(q0.Slerp(0.5, &q1)), Rz(45), 1e-7);
  for (double t : {0.0, 0.25, 0.8, 1.0}) {
    SCOPED_TRACE(t);
    ExpectMatrixNear(MatrixOf(q0.Slerp(t, &q1)), Rz(90 * t), 1e-7);
  }
  // The result may be written over an input.
  QvQuaternion a = q0;
  a.Slerp(0.5, &q1, &a);
  ExpectMatrixNear(MatrixOf(a), Rz(45), 1e-7);
}

TEST(QvQuaternionSlerp, EndsAndOppositeQuaternions) {
  const QvQuaternion a = Turn(1, 0, 0, 30);
  const QvQuaternion b = Turn(0, 1, 0, 100);
  ExpectQuatNear(a.Slerp(0.0, &b), a);
  ExpectQuatNear(a.Slerp(1.0, &b), b);
  // Nearly equal: linear weights, still the ends.
  ExpectQuatNear(a.Slerp(0.3, &a), a);
  // Opposite: the perpendicular branch, which starts at this and stays a unit quaternion.
  const QvQuaternion na(-a.m_fQ[0], -a.m_fQ[1], -a.m_fQ[2], -a.m_fQ[3]);
  ExpectQuatNear(a.Slerp(0.0, &na), a);
  const QvQuaternion mid = a.Slerp(0.5, &na);
  EXPECT_NEAR(std::sqrt(mid.m_fQ[0] * mid.m_fQ[0] + mid.m_fQ[1] * mid.m_fQ[1] + mid.m_fQ[2] * mid.m_fQ[2] +
                        mid.m_fQ[3] * mid.m_fQ[3]),
              1.0, kTol);
}

TEST(QvQuaternionSlerp, ExtraSpinsAddFullTurns) {
  const QvQuaternion q0(0, 0, 0, 1);
  const QvQuaternion q1 = Turn(0, 0, 1, 90);
  // With one extra spin the rotation runs from 0 to 450 degrees: halfway is 225.
  ExpectQuatNear(q0.SlerpEx(0.5, 1, &q1), Turn(0, 0, 1, 225));
  ExpectMatrixNear(MatrixOf(q0.SlerpEx(1.0, 1, &q1)), MatrixOf(q1), 1e-12);
  ExpectQuatNear(q0.SlerpEx(0.5, 0, &q1), Turn(0, 0, 1, 45));
  // Same quaternion: linear weights, the spins dropped; opposite: the shorter arc, q throughout.
  const QvQuaternion q = Turn(0.6, 0.8, 0, 70);
  const QvQuaternion nq(-q.m_fQ[0], -q.m_fQ[1], -q.m_fQ[2], -q.m_fQ[3]);
  for (double t : {0.0, 0.4, 1.0}) {
    ExpectQuatNear(q.SlerpEx(t, 1, &q), q);
    ExpectQuatNear(q.SlerpEx(t, 0, &nq), q);
  }
  // A negative dot product flips to the shorter arc: halfway from Rz(0) to -Rz(90) is Rz(45).
  const QvQuaternion nq1(-q1.m_fQ[0], -q1.m_fQ[1], -q1.m_fQ[2], -q1.m_fQ[3]);
  ExpectMatrixNear(MatrixOf(q0.SlerpEx(0.5, 0, &nq1)), MatrixOf(Turn(0, 0, 1, 45)), 1e-12);
}

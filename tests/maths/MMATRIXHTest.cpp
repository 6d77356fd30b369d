// The 4x4 matrix checked against what lies outside it: textbook identities (inverse·matrix = I,
// det(AB) = det A·det B, (AB)ᵀ = BᵀAᵀ, reflections are involutions), rotations of known points, and
// OpenGL's own matrix functions in a headless context.
#include "maths/MMATRIXH.h"

#include "maths/MMATRIXE.h"
#include "maths/MVECTOR.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const double kTol = 1e-9;

void ExpectMatrixNear(const QvMatrix4f& a, const QvMatrix4f& b, double tol = kTol) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.ZeroGet(r, c), b.ZeroGet(r, c), tol) << "element (" << r << ", " << c << ")";
}

void ExpectVecNear(const QvVector4f& v, double x, double y, double z, double w = 1.0, double tol = kTol) {
  EXPECT_NEAR(v.m_fX, x, tol);
  EXPECT_NEAR(v.m_fY, y, tol);
  EXPECT_NEAR(v.m_fZ, z, tol);
  EXPECT_NEAR(v.m_fW, w, tol);
}

// A few well-conditioned general matrices (not affine, not symmetric).
QvMatrix4f General(int i) {
  switch (i) {
    case 0: return QvMatrix4f(2, -1, 0, 3, 1, 4, -2, 0.5, 0, 3, 5, -1, 0.25, 0, 1, 2);
    case 1: return QvMatrix4f(1, 2, 3, 4, -2, 1, 0.5, 0, 3, -1, 2, 1, 0, 1, -3, 5);
    default: return QvMatrix4f(7, 0.1, -0.2, 0.3, 0.4, -6, 0.5, 0.6, 0.7, 0.8, 5, -0.9, 1, 2, 3, 4);
  }
}

double Det3Reference(const double m[3][3]) {
  // Sarrus' rule.
  return m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
         m[0][2] * m[1][1] * m[2][0] - m[0][0] * m[1][2] * m[2][1] - m[0][1] * m[1][0] * m[2][2];
}

bool AllFinite(const QvMatrix4f& m) {
  for (double f : m.m_fElem)
    if (!std::isfinite(f)) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Storage, element access, arithmetic

TEST(QvMatrix4fTest, StorageIsRowMajorWithOneAndZeroBasedAccess) {
  const QvMatrix4f id;
  EXPECT_EQ(id, QvMatrix4f().Identity());
  EXPECT_EQ(id.Get(1, 1), 1.0);
  EXPECT_EQ(id.Get(1, 2), 0.0);
  QvMatrix4f m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  EXPECT_EQ(m.Get(1, 1), m.ZeroGet(0, 0));
  EXPECT_EQ(m.Get(1, 4), 4.0);   // row 0 is the first four values
  EXPECT_EQ(m.Get(2, 1), 5.0);
  EXPECT_EQ(m.ZeroGet(3, 2), 15.0);
  m.Set(-1.0, 4, 4);
  EXPECT_EQ(m.ZeroGet(3, 3), -1.0);
  m.ZeroSet(-2.0, 0, 3);
  EXPECT_EQ(m.Get(1, 4), -2.0);
  double a, b, c, d;
  m.Get(&a, &b, &c, &d, 3);
  EXPECT_EQ(a, 9.0);
  EXPECT_EQ(d, 12.0);

  const QvVector4f r0(1, 2, 3, 4), r1(5, 6, 7, 8), r2(9, 10, 11, 12), r3(13, 14, 15, 16);
  EXPECT_EQ(QvMatrix4f(&r0, &r1, &r2, &r3), QvMatrix4f(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
  QvMatrix4f s;
  s.Set(&r2, 1);
  EXPECT_EQ(s.Get(1, 3), 11.0);
  s.Clear(0.5);
  for (double f : s.m_fElem) EXPECT_EQ(f, 0.5);
}

TEST(QvMatrix4fTest, EqualityComparesDoubles) {
  QvMatrix4f a, b;
  a.ZeroSet(0.0, 1, 2);
  b.ZeroSet(-0.0, 1, 2);
  EXPECT_TRUE(a == b);
  a.ZeroSet(std::numeric_limits<double>::quiet_NaN(), 2, 2);
  EXPECT_FALSE(a == a);
  EXPECT_TRUE(a != a);
}

TEST(QvMatrix4fTest, ProductsFollowTextbookIdentities) {
  const QvMatrix4f a = General(0), b = General(1), c = General(2);
  // Associativity and the transpose of a product.
  ExpectMatrixNear((a * b) * c, a * (b * c), 1e-9);
  ExpectMatrixNear((a * b).GetT(), b.GetT() * a.GetT(), 0);
  // (A·B)·v = A·(B·v): B acts first.
  const QvVector4f v(0.5, -2, 3, 1.5);
  const QvVector4f bv = b.MultVec(&v);
  ExpectVecNear((a * b).MultVec(&v), a.MultVec(&bv).m_fX, a.MultVec(&bv).m_fY, a.MultVec(&bv).m_fZ,
                a.MultVec(&bv).m_fW, 1e-9);
  // *= multiplies on the right; in place the matrix squares itself correctly.
  QvMatrix4f m = a;
  m *= b;
  EXPECT_EQ(m, a * b);
  EXPECT_EQ(m, a.MultMat(&b));
  QvMatrix4f sq = a;
  sq *= sq;
  EXPECT_EQ(sq, a * QvMatrix4f(a));
  // Sums, scaling, transpose in place.
  ExpectMatrixNear(a + b - b, a, 1e-12);
  EXPECT_EQ(a.GetK(2.0), a + a);
  QvMatrix4f k = a;
  k.K(2.0);
  EXPECT_EQ(k, a + a);
  QvMatrix4f t = a;
  t.T();
  EXPECT_EQ(t.ZeroGet(0, 1), a.ZeroGet(1, 0));
  t.T();
  EXPECT_EQ(t, a);
  QvMatrix4f h = a.GetK(4.0);
  h.Dehomogenize();
  ExpectMatrixNear(h, a.GetK(1.0 / a.ZeroGet(3, 3)), 1e-12);
}

// Worked by hand: a matrix squared in place and its product with a vector, and a shared matrix
// still knowing its owner after a product is stored into it.
TEST(QvMatrix4fTest, InPlaceProductsMatchHandWorkedValues) {
  const auto spSquare = boost::make_shared<QvMatrix4f>(1, 2, 0, 0, 0, 1, 3, 0, 0, 0, 1, 4, 5, 0, 0, 1);
  const QvMatrix4f square = *spSquare;
  *spSquare *= *spSquare;
  EXPECT_EQ(*spSquare, QvMatrix4f(1, 4, 6, 0, 0, 1, 6, 12, 20, 0, 1, 8, 10, 10, 0, 1));
  EXPECT_EQ(spSquare->shared_from_this(), spSquare);
  QvVector4f v(1, 1, 1, 1);
  square.MultVec(&v, &v);
  ExpectVecNear(v, 3, 4, 5, 6, 0);
}

TEST(QvMatrix4fTest, VectorProductsWorkInPlace) {
  const QvMatrix4f a = General(0);
  const QvVector4f v(1, 2, 3, 4);
  // Component r of M·v is row r dotted with v.
  const QvVector4f mv = a.MultVec(&v);
  EXPECT_DOUBLE_EQ(mv.m_fX, 2 * 1 - 1 * 2 + 0 * 3 + 3 * 4);
  EXPECT_DOUBLE_EQ(mv.m_fW, 0.25 * 1 + 0 * 2 + 1 * 3 + 2 * 4);
  QvVector4f inPlace(v);
  a.MultVec(&inPlace, &inPlace);
  EXPECT_EQ(inPlace.m_fX, mv.m_fX);
  EXPECT_EQ(inPlace.m_fY, mv.m_fY);
  EXPECT_EQ(inPlace.m_fZ, mv.m_fZ);
  EXPECT_EQ(inPlace.m_fW, mv.m_fW);

  // Mᵀ·v: v taken as a row vector times M; equal to MultVec with the transpose.
  const QvMatrix4f rot(35.0, 20.0, -70.0, QV_TRANSFORM_ROTATION);
  QvVector4f col(v);
  rot.MultColumnVec(&col, &col);
  const QvVector4f viaT = rot.GetT().MultVec(&v);
  ExpectVecNear(col, viaT.m_fX, viaT.m_fY, viaT.m_fZ, viaT.m_fW, 0);
  ExpectVecNear(rot.MultColumnVec(&v), viaT.m_fX, viaT.m_fY, viaT.m_fZ, viaT.m_fW, 0);

  // The point forms take w = 1.
  QvVector4f p;
  a.MultVec(1, 2, 3, &p);
  const QvVector4f p1(1, 2, 3, 1);
  const QvVector4f expected = a.MultVec(&p1);
  ExpectVecNear(p, expected.m_fX, expected.m_fY, expected.m_fZ, expected.m_fW, 0);
  double x, y, z, w;
  EXPECT_TRUE(a.MultVec(1, 2, 3, 4, &x, &y, &z, &w));
  EXPECT_EQ(x, mv.m_fX);
  EXPECT_EQ(w, mv.m_fW);
  // Dehomogenising: untouched when w' is exactly 1, divided otherwise.
  const QvMatrix4f affine(1, 0, 0, 5, 0, 2, 0, 6, 0, 0, 3, 7, 0, 0, 0, 1);
  EXPECT_TRUE(affine.MultVec(1, 1, 1, &x, &y, &z, true));
  EXPECT_EQ(x, 6.0);
  EXPECT_EQ(z, 10.0);
  const QvMatrix4f projective(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1);  // w' = z + 1
  EXPECT_TRUE(projective.MultVec(4, 6, 1, &x, &y, &z, true));
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 3.0);
  EXPECT_EQ(z, 0.5);
  EXPECT_TRUE(projective.MultVec(4, 6, 1, &x, &y, &z, false));
  EXPECT_EQ(x, 4.0);
}

// ---------------------------------------------------------------------------------------------
// Determinant, adjoint, inverse

TEST(QvMatrix4fTest, DeterminantsAgreeWithIndependentRules) {
  const double m3[3][3] = {{2, -3, 1}, {4, 0.5, -2}, {-1, 6, 3}};
  // Det3x3 takes the matrix by columns.
  EXPECT_NEAR(QvMatrix4f::Det3x3(m3[0][0], m3[1][0], m3[2][0], m3[0][1], m3[1][1], m3[2][1], m3[0][2], m3[1][2],
                                 m3[2][2]),
              Det3Reference(m3), 1e-12);
  // A triangular matrix: the product of its diagonal.
  EXPECT_DOUBLE_EQ(QvMatrix4f::Det4x4(QvMatrix4f(2, 7, -1, 3, 0, -3, 5, 8, 0, 0, 0.5, 9, 0, 0, 0, 4)), -12.0);
  // det(AB) = det A · det B, det Aᵀ = det A, swapping two rows negates it.
  const QvMatrix4f a = General(0), b = General(1);
  EXPECT_NEAR(QvMatrix4f::Det4x4(a * b), QvMatrix4f::Det4x4(a) * QvMatrix4f::Det4x4(b), 1e-9);
  EXPECT_NEAR(QvMatrix4f::Det4x4(a.GetT()), QvMatrix4f::Det4x4(a), 1e-12);
  const QvMatrix4f swapped(1, 4, -2, 0.5, 2, -1, 0, 3, 0, 3, 5, -1, 0.25, 0, 1, 2);
  EXPECT_NEAR(QvMatrix4f::Det4x4(swapped), -QvMatrix4f::Det4x4(a), 1e-12);
  // A rotation has determinant 1, a mirror −1.
  EXPECT_NEAR(QvMatrix4f::Det4x4(QvMatrix4f(10, 20, 30, QV_TRANSFORM_ROTATION)), 1.0, 1e-12);
  EXPECT_NEAR(QvMatrix4f::Det4x4(QvMatrix4f(1, -1, 1, QV_TRANSFORM_SCALE)), -1.0, 0);
}

TEST(QvMatrix4fTest, InverseTimesMatrixIsIdentity) {
  const QvMatrix4f cases[] = {General(0), General(1), General(2), QvMatrix4f(10, -40, 75, QV_TRANSFORM_ROTATION),
                              QvMatrix4f(2, 3, 0.5, 1, -2, 7), QvMatrix4f(60.0, 1.0, 100.0)};
  const QvMatrix4f id;
  for (const QvMatrix4f& m : cases) {
    ExpectMatrixNear(m.GetInverse() * m, id, 1e-12);
    ExpectMatrixNear(m * m.GetInverse(), id, 1e-12);
    // M·adj(M) = det(M)·I.
    ExpectMatrixNear(m * m.Adjoint(), id.GetK(QvMatrix4f::Det4x4(m)), 1e-9);
    QvMatrix4f inv = m;
    inv.Inverse();
    EXPECT_EQ(inv, m.GetInverse());
    EXPECT_TRUE(m.TestInverse(1e-9));
  }
  EXPECT_TRUE(id.TestInverse(0.0));
  // The inverse of a rotation is its transpose.
  const QvMatrix4f r(33, -12, 48, QV_TRANSFORM_ROTATION);
  ExpectMatrixNear(r.GetInverse(), r.GetT(), 1e-15);
}

TEST(QvMatrix4fTest, SingularInverseIsNotFiniteAndNotReported) {
  const QvMatrix4f singular(1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 1);
  EXPECT_EQ(QvMatrix4f::Det4x4(singular), 0.0);
  EXPECT_FALSE(AllFinite(singular.GetInverse()));
  EXPECT_FALSE(singular.TestInverse(1e-6));
  const QvMatrix4f flat(1, 1, 0, QV_TRANSFORM_SCALE);
  EXPECT_FALSE(AllFinite(flat.GetInverse()));
}

// ---------------------------------------------------------------------------------------------
// OpenGL array order and text print-out

TEST(QvMatrix4fTest, OpenGLArrayIsColumnMajor) {
  const QvMatrix4f t(5, 6, 7, QV_TRANSFORM_TRANSLATION);
  double gl[16];
  t.GetOpenGLMatrix(gl);
  EXPECT_EQ(gl[12], 5.0);
  EXPECT_EQ(gl[13], 6.0);
  EXPECT_EQ(gl[14], 7.0);
  QvMatrix4f back(General(1));
  back.SetOpenGLMatrix(gl);
  EXPECT_EQ(back, t);

  const QvMatrix4f g = General(2);
  float glf[16];
  g.GetOpenGLMatrix(glf);
  EXPECT_EQ(glf[1], static_cast<float>(g.ZeroGet(1, 0)));
  QvMatrix4f fromFloat;
  fromFloat.SetOpenGLMatrix(glf);
  ExpectMatrixNear(fromFloat, g, 1e-6);
}

TEST(QvMatrix4fTest, PrintOutFormatsRowsWithIndent) {
  QvMatrix4f id;
  EXPECT_EQ(id.Get_wszPrintOut(1),
            L"\t1.000\t0.000\t0.000\t0.000\n"
            L"\t0.000\t1.000\t0.000\t0.000\n"
            L"\t0.000\t0.000\t1.000\t0.000\n"
            L"\t0.000\t0.000\t0.000\t1.000\n");
  QvMatrix4f m(-0.5, 12.34567, 1234.5, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  const std::wstring wsz = m.Get_wszPrintOut(0);
  EXPECT_EQ(wsz.substr(0, wsz.find(L'\n') + 1), L"-0.500\t12.346\t1234.500\t0.000\n");
  EXPECT_EQ(m.Get_wszPrintOut(-3), wsz);
  EXPECT_EQ(id.Get_wszPrintOut(2).substr(0, 3), L"\t\t1");
}

// The matrix as OpenGL sees it: loaded, read back and built by OpenGL's own transform calls.
class QvMatrix4fGLTest : public QvGLTest {
protected:
  QvMatrix4f ModelView() const {
    double gl[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, gl);
    QvMatrix4f m;
    m.SetOpenGLMatrix(gl);
    return m;
  }
  void Load(const QvMatrix4f& m) const {
    double gl[16];
    m.GetOpenGLMatrix(gl);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(gl);
  }
};

TEST_F(QvMatrix4fGLTest, LoadedMatrixReadsBackUnchanged) {
  const QvMatrix4f cases[] = {General(0), QvMatrix4f(5, 6, 7, QV_TRANSFORM_TRANSLATION),
                              QvMatrix4f(20, 30, 40, QV_TRANSFORM_ROTATION)};
  for (const QvMatrix4f& m : cases) {
    Load(m);
    ExpectMatrixNear(ModelView(), m, 1e-6);  // GL may keep single precision
    float glf[16];
    m.GetOpenGLMatrix(glf);
    glLoadMatrixf(glf);
    ExpectMatrixNear(ModelView(), m, 1e-6);
  }
}

TEST_F(QvMatrix4fGLTest, TransformsMatchOpenGL) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(5, 6, 7);
  ExpectMatrixNear(ModelView(), QvMatrix4f(5, 6, 7, QV_TRANSFORM_TRANSLATION), 1e-6);

  glLoadIdentity();
  glScaled(2, -3, 0.5);
  ExpectMatrixNear(ModelView(), QvMatrix4f(2, -3, 0.5, QV_TRANSFORM_SCALE), 1e-6);

  struct qvAxisCase {
    qvAxis eAxis;
    double x, y, z;
  } axes[] = {{QV_AXIS_X, 1, 0, 0}, {QV_AXIS_Y, 0, 1, 0}, {QV_AXIS_Z, 0, 0, 1}};
  for (const qvAxisCase& c : axes) {
    for (double fAngle : {30.0, 90.0, -135.0}) {
      glLoadIdentity();
      glRotated(fAngle, c.x, c.y, c.z);
      ExpectMatrixNear(ModelView(), QvMatrix4f(fAngle, c.eAxis), 1e-6);
    }
  }

  // An arbitrary axis: the axis-angle form and the rotation about a line through the origin.
  glLoadIdentity();
  glRotated(50, 1, 2, -2);
  ExpectMatrixNear(ModelView(), [] {
    QvMatrix4f m;
    m.AxisAngle_To_Matrix(QvVector4f(1, 2, -2), 50);
    return m;
  }(), 1e-6);

  // A line through another point: T(P0)·R·T(−P0).
  const QvVector4f p0(1, 2, 3), p1(2, 3, 4.5);
  glLoadIdentity();
  glTranslated(1, 2, 3);
  glRotated(30, 1, 1, 1.5);
  glTranslated(-1, -2, -3);
  QvMatrix4f rotAxis;
  rotAxis.SetToRotAxisTransfo(&p0, &p1, 30);
  ExpectMatrixNear(ModelView(), rotAxis, 1e-6);
}

TEST_F(QvMatrix4fGLTest, CompositionOrderMatchesOpenGL) {
  // OpenGL multiplies each call on the right, as *= does: the last call acts first on a vertex.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(1, 2, 3);
  glRotated(90, 0, 0, 1);
  glScaled(2, 2, 2);
  QvMatrix4f m(1, 2, 3, QV_TRANSFORM_TRANSLATION);
  m *= QvMatrix4f(90, QV_AXIS_Z);
  m *= QvMatrix4f(2, 2, 2, QV_TRANSFORM_SCALE);
  ExpectMatrixNear(ModelView(), m, 1e-6);

  // The three-angle form is Rz·Ry·Rx, the others glRotated in that call order.
  glLoadIdentity();
  glRotated(-70, 0, 0, 1);
  glRotated(20, 0, 1, 0);
  glRotated(35, 1, 0, 0);
  ExpectMatrixNear(ModelView(), QvMatrix4f(35, 20, -70, QV_TRANSFORM_ROTATION), 1e-6);
  QvMatrix4f xyz;
  xyz.XYZRot_To_Matrix(35, 20, -70);
  ExpectMatrixNear(ModelView(), xyz, 1e-6);

  glLoadIdentity();
  glRotated(35, 1, 0, 0);
  glRotated(20, 0, 1, 0);
  glRotated(-70, 0, 0, 1);
  QvMatrix4f reverse;
  reverse.XYZRot_To_Matrix_REVERSE(35, 20, -70);
  ExpectMatrixNear(ModelView(), reverse, 1e-6);

  // The Apply forms add a transform on the right, as the GL calls do.
  Load(General(0));
  glTranslated(1, -2, 3);
  glRotated(40, 0, 1, 0);
  QvMatrix4f applied = General(0);
  EXPECT_TRUE(applied.ApplyTranslation(1, -2, 3));
  EXPECT_TRUE(applied.ApplyRotation(40, QV_AXIS_Y));
  ExpectMatrixNear(ModelView(), applied, 1e-5);
}

// ---------------------------------------------------------------------------------------------
// Elementary and composite transforms

TEST(QvMatrix4fTransformTest, AxisRotationsTurnKnownPoints) {
  struct qvCase {
    qvAxis eAxis;
    double fAngle;
    QvVector4f in, out;
  } cases[] = {
      {QV_AXIS_Z, 90, {1, 0, 0}, {0, 1, 0}},   {QV_AXIS_Z, 90, {0, 1, 0}, {-1, 0, 0}},
      {QV_AXIS_X, 90, {0, 1, 0}, {0, 0, 1}},   {QV_AXIS_X, 90, {0, 0, 1}, {0, -1, 0}},
      {QV_AXIS_Y, 90, {0, 0, 1}, {1, 0, 0}},   {QV_AXIS_Y, 90, {1, 0, 0}, {0, 0, -1}},
      {QV_AXIS_Z, 180, {1, 2, 3}, {-1, -2, 3}}, {QV_AXIS_X, -90, {0, 1, 0}, {0, 0, -1}},
  };
  for (const qvCase& c : cases) {
    const QvMatrix4f r(c.fAngle, c.eAxis);
    ExpectVecNear(r.MultVec(&c.in), c.out.m_fX, c.out.m_fY, c.out.m_fZ, 1.0, 1e-6);
  }
  // Any axis value other than x and y is z.
  EXPECT_EQ(QvMatrix4f(30, static_cast<qvAxis>(7)), QvMatrix4f(30, QV_AXIS_Z));
  EXPECT_EQ(QvMatrix4f(30, QV_AXIS_Y), QvMatrix4f(0, 30, 0, QV_TRANSFORM_ROTATION));
}

TEST(QvMatrix4fTransformTest, DegreesUseTheTruncatedFactor) {
  const QvMatrix4f ry(0, 90, 0, QV_TRANSFORM_ROTATION);
  EXPECT_EQ(ry.ZeroGet(0, 0), std::cos(90 * 0.017453292));
  EXPECT_EQ(ry.ZeroGet(0, 0), 4.6794896685523805e-08);
  EXPECT_EQ(ry.ZeroGet(0, 2), 0.9999999999999989);
  EXPECT_EQ(QvMatrix4f(0, 0, 0, QV_TRANSFORM_ROTATION), QvMatrix4f());
  EXPECT_EQ(QvMatrix4f(-0.0, 0, 0, QV_TRANSFORM_ROTATION), QvMatrix4f());
}

TEST(QvMatrix4fTransformTest, ThreeAngleFormTurnsAboutXThenYThenZ) {
  // (0, 1, 0): the x turn takes it to (0, 0, 1), which the z turn leaves in place.
  const QvMatrix4f r(90, 0, 90, QV_TRANSFORM_ROTATION);
  const QvVector4f p(0, 1, 0);
  ExpectVecNear(r.MultVec(&p), 0, 0, 1, 1, 1e-6);
  // (1, 0, 0): untouched by x, then z takes it to (0, 1, 0).
  const QvVector4f q(1, 0, 0);
  ExpectVecNear(r.MultVec(&q), 0, 1, 0, 1, 1e-6);
  for (int eKind : {3, 4, 5}) EXPECT_EQ(QvMatrix4f(10, 20, 30, static_cast<qvTransform>(eKind)), QvMatrix4f(10, 20, 30, QV_TRANSFORM_ROTATION));
  const QvVector4f angles(10, 20, 30, 0);
  EXPECT_EQ(QvMatrix4f(&angles, QV_TRANSFORM_ROTATION), QvMatrix4f(10, 20, 30, QV_TRANSFORM_ROTATION));
}

TEST(QvMatrix4fTransformTest, NonFiniteAnglesAreContained) {
  const double fNaN = std::numeric_limits<double>::quiet_NaN();
  const double fInf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(QvMatrix4f(fNaN, QV_AXIS_X), QvMatrix4f());
  EXPECT_EQ(QvMatrix4f(fInf, 30, 0, QV_TRANSFORM_ROTATION), QvMatrix4f(0, 30, 0, QV_TRANSFORM_ROTATION));
  QvMatrix4f m(1, 2, 3, QV_TRANSFORM_TRANSLATION);
  m.ApplyRotation(fInf, QV_AXIS_Y);
  EXPECT_EQ(m, QvMatrix4f(1, 2, 3, QV_TRANSFORM_TRANSLATION));
  QvMatrix4f axis;
  const QvVector4f a(0, 0, 0), b(1, 0, 0);
  axis.SetToRotAxisTransfo(&a, &b, fNaN);
  EXPECT_TRUE(AllFinite(axis));
}

TEST(QvMatrix4fTransformTest, ScaleTranslationAndPerspective) {
  const QvVector4f x1(1, 0, 0), x2(2, 0, 0);
  ExpectVecNear(QvMatrix4f(2, 2, 2, 1, 0, 0).MultVec(&x1), 3, 0, 0);
  QvMatrix4f about;
  about.SetToScaleTransfo(1, 0, 0, 2, 2, 2);
  ExpectVecNear(about.MultVec(&x1), 1, 0, 0);
  ExpectVecNear(about.MultVec(&x2), 3, 0, 0);

  QvMatrix4f t(1, 2, 3, QV_TRANSFORM_TRANSLATION);
  EXPECT_TRUE(t.ApplyScale(2, 3, 4));
  EXPECT_EQ(t, QvMatrix4f(2, 3, 4, 1, 2, 3));
  QvMatrix4f id;
  EXPECT_TRUE(id.ApplyTranslation(1, 2, 3));
  EXPECT_EQ(id, QvMatrix4f(1, 2, 3, QV_TRANSFORM_TRANSLATION));

  // Perspective: near plane to depth 0, far plane to depth 1, x and y scaled by cot(fov / 2).
  const QvMatrix4f persp(90.0, 1.0, 10.0);
  EXPECT_EQ(persp.ZeroGet(3, 3), 0.0);
  double x, y, z;
  persp.MultVec(0, 0, 1, &x, &y, &z, true);
  EXPECT_NEAR(z, 0.0, 1e-12);
  persp.MultVec(0, 0, 10, &x, &y, &z, true);
  EXPECT_NEAR(z, 1.0, 1e-12);
  persp.MultVec(2, 3, 4, &x, &y, &z, true);
  EXPECT_NEAR(x, 2.0 / 4.0, 1e-7);  // cot 45° = 1
  EXPECT_NEAR(y, 3.0 / 4.0, 1e-7);
}

TEST(QvMatrix4fTransformTest, ReflectionMirrorsInThePlane) {
  QvMatrix4f m;
  const QvVector4f dir(1, 0, 0), p(0, 0, 5), r(0, 1, 5);
  m.SetToReflectTransfo(&dir, &p, &r);
  const QvVector4f a(1, 2, 7);
  ExpectVecNear(m.MultVec(&a), 1, 2, 3);

  // An oblique plane: p' = p − 2((p − P)·n)n, an involution of determinant −1.
  const QvVector4f d2(1, -1, 0), pt(1, 2, 3), pt2(1, 2, 4);
  m.SetToReflectTransfo(&d2, &pt, &pt2);
  const QvVector4f n = QvVector4f(1, 1, 0).GetUnitVector();
  const QvVector4f samples[] = {{0, 0, 0}, {5, -2, 1}, {1, 2, 3}, {-3, 4, 10}};
  for (const QvVector4f& s : samples) {
    const QvVector4f expected = s - n * (2.0 * (s - pt).DotProd(n));
    ExpectVecNear(m.MultVec(&s), expected.m_fX, expected.m_fY, expected.m_fZ);
  }
  ExpectMatrixNear(m * m, QvMatrix4f(), 1e-12);
  EXPECT_NEAR(QvMatrix4f::Det4x4(m), -1.0, 1e-12);
}

TEST(QvMatrix4fTransformTest, RotationAboutALineKeepsTheLineFixed) {
  QvMatrix4f m;
  const QvVector4f p0(1, 2, 3), p1(2, 3, 4.5);
  m.SetToRotAxisTransfo(&p0, &p1, 30);
  ExpectVecNear(m.MultVec(&p1), 2, 3, 4.5);
  ExpectVecNear(m.MultVec(&p0), 1, 2, 3);
  EXPECT_NEAR(QvMatrix4f::Det4x4(m), 1.0, 1e-12);

  const QvVector4f o(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
  m.SetToRotAxisTransfo(&o, &x, 90);
  ExpectVecNear(m.MultVec(&y), 0, 0, 1, 1, 1e-7);
  // Coincident points: the rotation about z through the point.
  m.SetToRotAxisTransfo(&p0, &p0, 90);
  const QvVector4f q(2, 2, 3);
  ExpectVecNear(m.MultVec(&q), 1, 3, 3, 1, 1e-7);
}

TEST(QvMatrix4fTransformTest, RotationThroughThreePoints) {
  const QvVector4f dir(0, 0, 1), centre(1, 1, 0), a(2, 1, 0), b(1, 2, 0);
  QvMatrix4f m;
  // b·c = 0 keeps the positive angle: A turns onto B.
  const QvVector4f cPerp(2, 1, 0);
  m.SetToRotTransfo(&dir, &centre, &a, &b, &cPerp);
  ExpectVecNear(m.MultVec(&a), 1, 2, 0, 1, 1e-6);
  // b·c > 0 negates it: A turns away from B.
  m.SetToRotTransfo(&dir, &centre, &a, &b, &b);
  ExpectVecNear(m.MultVec(&a), 1, 0, 0, 1, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Rotation conversions and orientation frames

bool IsRotation(const QvMatrix4f& m, double tol = 1e-9) {
  const QvMatrix4f mmT = m * m.GetT();
  for (int i = 0; i < 16; ++i)
    if (std::fabs(mmT.m_fElem[i] - QvMatrix4f().m_fElem[i]) > tol) return false;
  return std::fabs(QvMatrix4f::Det4x4(m) - 1.0) < tol;
}

TEST(QvMatrix4fRotationTest, XYZAnglesRoundTrip) {
  const double cases[][3] = {{10, 20, 30}, {-45, 60, 120}, {170, 0, 0}, {0, -89, 5}, {-120, 30, -150}, {0, 0, 0}};
  for (const auto& c : cases) {
    QvMatrix4f m;
    m.XYZRot_To_Matrix(c[0], c[1], c[2]);
    double x, y, z;
    m.Matrix_To_XYZRot(&x, &y, &z);
    EXPECT_NEAR(x, c[0], 1e-5);
    EXPECT_NEAR(y, c[1], 1e-5);
    EXPECT_NEAR(z, c[2], 1e-5);
  }
  // Where the angles are not unique, the decomposition rebuilds the same matrix.
  const double others[][3] = {{178, 10, 179}, {180, 0, 180}, {30, 90, 0}, {30, -90, 60}, {200, 100, -300}};
  for (const auto& c : others) {
    QvMatrix4f m, back;
    m.XYZRot_To_Matrix(c[0], c[1], c[2]);
    double x, y, z;
    m.Matrix_To_XYZRot(&x, &y, &z);
    back.XYZRot_To_Matrix(x, y, z);
    ExpectMatrixNear(back, m, 1e-6);
  }
  // Gimbal lock: z reported as 0, x carries the remaining turn.
  const QvMatrix4f lock(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1);  // y at +90 exactly
  double x, y, z;
  lock.Matrix_To_XYZRot(&x, &y, &z);
  EXPECT_EQ(z, 0.0);
  EXPECT_NEAR(y, 90.0, 1e-4);
  EXPECT_NEAR(x, 0.0, 1e-12);
}

TEST(QvMatrix4fRotationTest, AxisAngleRoundTrip) {
  QvMatrix4f m;
  m.AxisAngle_To_Matrix(QvVector4f(0, 0, 2), 90);
  ExpectMatrixNear(m, QvMatrix4f(90, QV_AXIS_Z), 1e-15);
  m.AxisAngle_To_Matrix(0, 0, 2, 90);  // unnormalised on purpose: not a rotation
  EXPECT_FALSE(IsRotation(m, 1e-3));

  struct qvCase {
    QvVector4f axis;
    double fAngle;
  } cases[] = {{{1, 0, 0}, 90}, {{1, 2, 3}, 45}, {{-1, 0.5, 0.25}, 170}, {{0, 0, 1}, 5}};
  for (const qvCase& c : cases) {
    m.AxisAngle_To_Matrix(c.axis, c.fAngle);
    EXPECT_TRUE(IsRotation(m));
    // The axis is the fixed line: M·a = a.
    const QvVector4f unit = c.axis.GetUnitVector();
    const QvVector4f fixed = m.MultVec(&unit);
    ExpectVecNear(fixed, unit.m_fX, unit.m_fY, unit.m_fZ, 1, 1e-12);
    QvVector4f axis;
    double fAngle;
    m.Matrix_To_AxisAngle(axis, &fAngle);
    ExpectVecNear(axis, unit.m_fX, unit.m_fY, unit.m_fZ, 1, 1e-6);
    EXPECT_NEAR(fAngle, c.fAngle, 1e-5);
  }
  QvVector4f axis(5, 5, 5, 0);
  double fAngle = -1;
  QvMatrix4f().Matrix_To_AxisAngle(axis, &fAngle);
  ExpectVecNear(axis, 0, 1, 0, 1, 0);
  EXPECT_EQ(fAngle, 0.0);
}

TEST(QvMatrix4fRotationTest, ConvertRotationChangesTheAxisOrder) {
  const QvVector4f v(10, 20, 30);
  QvMatrix4f m, xyz;
  QvVector4f w;
  EXPECT_TRUE(m.ConvertRotation(v, QV_AXIS_Z, QV_AXIS_Y, QV_AXIS_X, w));
  ExpectVecNear(w, 10, 20, 30, 1, 1e-5);
  xyz.XYZRot_To_Matrix(10, 20, 30);
  EXPECT_EQ(m, xyz);

  // x, y, z order: Rx·Ry·Rz, the same rotation as its XYZ angles describe.
  QvVector4f inPlace(v);
  EXPECT_TRUE(m.ConvertRotation(inPlace, QV_AXIS_X, QV_AXIS_Y, QV_AXIS_Z, inPlace));
  QvMatrix4f reverse;
  reverse.XYZRot_To_Matrix_REVERSE(10, 20, 30);
  ExpectMatrixNear(m, reverse, 1e-15);
  xyz.XYZRot_To_Matrix(inPlace.m_fX, inPlace.m_fY, inPlace.m_fZ);
  ExpectMatrixNear(xyz, reverse, 1e-6);

  // A repeated axis is refused and changes nothing.
  QvVector4f out(7, 7, 7);
  const QvMatrix4f before = m;
  EXPECT_FALSE(m.ConvertRotation(v, QV_AXIS_X, QV_AXIS_X, QV_AXIS_Z, out));
  EXPECT_FALSE(m.ConvertRotation(v, QV_AXIS_Z, QV_AXIS_Y, static_cast<qvAxis>(9), out));
  EXPECT_EQ(m, before);
  ExpectVecNear(out, 7, 7, 7, 1, 0);
}

TEST(QvMatrix4fRotationTest, OrientationFramesTurnZOntoTheDirection) {
  const QvVector4f z(0, 0, 1);
  const QvVector4f up(0, 1, 0);
  QvMatrix4f global, local;
  global.SetOrientation_GLOBAL(QvVector4f(1, 0, 0), up);
  EXPECT_EQ(global, QvMatrix4f(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1));
  local.SetOrientation_LOCAL(QvVector4f(1, 0, 0), up);
  EXPECT_EQ(local, global.GetT());

  // Including up vectors parallel to the direction and the direction −z.
  const QvVector4f dirs[] = {{1, 2, 3}, {-3, 0.5, 0.1}, {0, 5, 0}, {0, -1, 0}, {0, 0, -2}, {0, 0, 4}};
  const QvVector4f ups[] = {{0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
  for (const QvVector4f& d : dirs) {
    for (const QvVector4f& u : ups) {
      SCOPED_TRACE(testing::Message() << "D " << d.m_fX << "," << d.m_fY << "," << d.m_fZ << " U " << u.m_fX << ","
                                      << u.m_fY << "," << u.m_fZ);
      const QvVector4f unit = d.GetUnitVector();
      global.SetOrientation_GLOBAL(d, u);
      EXPECT_TRUE(IsRotation(global, 1e-6));
      ExpectVecNear(global.MultVec(&z), unit.m_fX, unit.m_fY, unit.m_fZ, 1, 1e-6);
      local.SetOrientation_LOCAL(d, u);
      EXPECT_TRUE(IsRotation(local, 1e-6));
      ExpectVecNear(local.MultVec(&unit), 0, 0, 1, 1, 1e-6);
    }
  }
  const QvVector4f p0(1, 1, 1), p1(2, 3, 4);
  QvMatrix4f fromPoints;
  fromPoints.SetOrientation_LOCAL(p0, p1, up);
  local.SetOrientation_LOCAL(p1 - p0, up);
  EXPECT_EQ(fromPoints, local);
}

TEST(QvMatrix4fRotationTest, DegreeOfFreedomFrameKeepsXHorizontal) {
  QvMatrix4f m;
  m.SetOrientation_DOF(QvVector4f(0, 2, 0));
  const double c = 4.6794896685523805e-08, s = 0.9999999999999989;
  EXPECT_EQ(m, QvMatrix4f(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1));
  m.SetOrientation_DOF(QvVector4f(0, 0, 1));
  EXPECT_EQ(m, QvMatrix4f());
  const QvVector4f z(0, 0, 1), xAxis(1, 0, 0);
  const QvVector4f dirs[] = {{1, 2, 3}, {-1, 0, 0}, {0.3, -5, 0.2}, {0, -1, 0}, {0, 1, 0}};
  for (const QvVector4f& d : dirs) {
    m.SetOrientation_DOF(d);
    const QvVector4f unit = d.GetUnitVector();
    EXPECT_TRUE(IsRotation(m, 1e-6));
    ExpectVecNear(m.MultVec(&z), unit.m_fX, unit.m_fY, unit.m_fZ, 1, 1e-6);
    if (std::fabs(unit.m_fY) < 0.999) {
      EXPECT_NEAR(m.MultVec(&xAxis).m_fY, 0.0, 1e-12);
    }
  }
  QvMatrix4f fromPoints;
  fromPoints.SetOrientation_DOF(QvVector4f(1, 1, 1), QvVector4f(2, 3, 4));
  m.SetOrientation_DOF(QvVector4f(1, 2, 3));
  EXPECT_EQ(fromPoints, m);
}

TEST(QvMatrix4fRotationTest, DifferenceRotationTakesAOntoB) {
  QvMatrix4f m;
  m.DifferenceRotation(QvVector4f(1, 2, 3), QvVector4f(2, 4, 6), nullptr);
  EXPECT_EQ(m, QvMatrix4f());
  m.DifferenceRotation(QvVector4f(1, 0, 0), QvVector4f(0, 1, 0), nullptr);
  ExpectMatrixNear(m, QvMatrix4f(90, QV_AXIS_Z), 1e-7);

  struct qvCase {
    QvVector4f a, b;
  } cases[] = {{{1, 0, 0}, {0, 0, 1}}, {{1, 2, 3}, {-3, 1, 0.5}}, {{0, 1, 0}, {0, -1, 0}}, {{1, 1, 0}, {-2, -2, 0}}};
  for (const qvCase& c : cases) {
    m.DifferenceRotation(c.a, c.b, nullptr);
    // Opposite directions too: a half turn, never the point reflection −I.
    EXPECT_TRUE(IsRotation(m, 1e-6));
    const QvVector4f a = c.a.GetUnitVector(), b = c.b.GetUnitVector();
    ExpectVecNear(m.MultVec(&a), b.m_fX, b.m_fY, b.m_fZ, 1, 1e-6);
  }

  // With a reference, the rotation is expressed in the reference's frame.
  const QvVector4f ref(1, 1, 0), a(1, 0, 0), b(0, 0, 1);
  m.DifferenceRotation(a, b, &ref);
  QvMatrix4f frame;
  frame.SetOrientation_DOF(ref.GetUnitVector());
  const QvMatrix4f inv = frame.GetInverse();
  const QvVector4f la = inv.MultVec(&a), lb = inv.MultVec(&b);
  ExpectVecNear(m.MultVec(&la), lb.m_fX, lb.m_fY, lb.m_fZ, 1, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Curve bases, against the Bernstein polynomials, the uniform B-spline blending functions and the
// Cox-de Boor recursion

// Row vector (t³, t², t, 1) times a layout-A matrix: the weights of control points 3, 2, 1, 0.
void LayoutAWeights(const QvMatrix4f& m, double t, double w[4]) {
  const double powers[4] = {t * t * t, t * t, t, 1.0};
  for (int c = 0; c < 4; ++c) {
    double f = 0.0;
    for (int r = 0; r < 4; ++r) f += powers[r] * m.ZeroGet(r, c);
    w[3 - c] = f;  // column c belongs to control point 3 − c
  }
}

double Bernstein(int i, double t) {
  const double b[4] = {(1 - t) * (1 - t) * (1 - t), 3 * t * (1 - t) * (1 - t), 3 * t * t * (1 - t), t * t * t};
  return b[i];
}

double UniformBSpline(int i, double t) {
  const double b[4] = {(1 - t) * (1 - t) * (1 - t) / 6, (3 * t * t * t - 6 * t * t + 4) / 6,
                       (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6, t * t * t / 6};
  return b[i];
}

// Scalar control values stacked as rows, through a conversion matrix.
void Convert(const QvMatrix4f& m, const double in[4], double out[4]) {
  for (int r = 0; r < 4; ++r) {
    out[r] = 0.0;
    for (int c = 0; c < 4; ++c) out[r] += m.ZeroGet(r, c) * in[c];
  }
}

double BezierAt(const double p[4], double t) {
  double f = 0;
  for (int i = 0; i < 4; ++i) f += Bernstein(i, t) * p[i];
  return f;
}

double BSplineAt(const double p[4], double t) {
  double f = 0;
  for (int i = 0; i < 4; ++i) f += UniformBSpline(i, t) * p[i];
  return f;
}

// N(i, n)(t), the order-n basis function with support [K[i], K[i + n]], by Cox-de Boor; the span
// [K[s − 1], K[s]) is the one whose indicator is 1.
double CoxDeBoor(const std::vector<double>& K, int i, int n, double t) {
  if (n == 1) return (K[i] <= t && t < K[i + 1]) ? 1.0 : 0.0;
  double f = 0.0;
  if (K[i + n - 1] != K[i]) f += (t - K[i]) / (K[i + n - 1] - K[i]) * CoxDeBoor(K, i, n - 1, t);
  if (K[i + n] != K[i + 1]) f += (K[i + n] - t) / (K[i + n] - K[i + 1]) * CoxDeBoor(K, i + 1, n - 1, t);
  return f;
}

QvVectorEf Knots(const std::vector<double>& K) {
  QvVectorEf v(static_cast<int>(K.size()), true);
  for (size_t i = 0; i < K.size(); ++i) v[static_cast<int>(i)] = K[i];
  return v;
}

TEST(QvMatrix4fCurveTest, CoefficientMatricesGiveTheBlendingFunctions) {
  QvMatrix4f bez, bsp, bezT, bspT;
  bez.SetToCoeffMatrix(QV_COEFFMAT_BEZIER);
  bsp.SetToCoeffMatrix(QV_COEFFMAT_BSPLINE);
  bezT.SetToCoeffMatrix(QV_COEFFMAT_BEZIER_T);
  bspT.SetToCoeffMatrix(QV_COEFFMAT_BSPLINE_T);
  EXPECT_EQ(bezT, bez.GetT());
  EXPECT_EQ(bspT, bsp.GetT());
  for (double t : {0.0, 0.2, 0.5, 0.75, 1.0}) {
    double w[4];
    LayoutAWeights(bez, t, w);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(w[i], Bernstein(i, t), 1e-15);
    LayoutAWeights(bsp, t, w);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(w[i], UniformBSpline(i, t), 1e-7);  // single-precision sixth
  }
  double w[4];
  LayoutAWeights(bez, 0.0, w);
  EXPECT_EQ(w[0], 1.0);

  // A kind outside the enumeration leaves the matrix as it was.
  QvMatrix4f m = General(0);
  m.SetToCoeffMatrix(static_cast<qvCoeffMat>(4));
  m.SetToConversionMatrix(static_cast<qvConvMat>(-1));
  m.SetToConversionMatrix(static_cast<qvConvMat>(5));
  EXPECT_EQ(m, General(0));
}

TEST(QvMatrix4fCurveTest, OddTransposeSwapsTheLayouts) {
  QvMatrix4f m = General(1);
  m.Odd_T();
  EXPECT_EQ(m.ZeroGet(3, 3), General(1).ZeroGet(0, 0));
  EXPECT_EQ(m.ZeroGet(0, 2), General(1).ZeroGet(1, 3));
  m.Odd_T();
  EXPECT_EQ(m, General(1));

  // Layout B: row r holds the coefficients of 1, t, t², t³ for control point r.
  QvMatrix4f bez, bsp;
  bez.SetToCoeffMatrix(QV_COEFFMAT_BEZIER);
  QvMatrix4f bezB = bez;
  bezB.Odd_T();
  EXPECT_EQ(bezB, bez);
  bsp.SetToCoeffMatrix(QV_COEFFMAT_BSPLINE);
  bsp.Odd_T();
  for (double t : {0.0, 0.3, 0.9}) {
    for (int r = 0; r < 4; ++r) {
      const double f = bsp.ZeroGet(r, 0) + bsp.ZeroGet(r, 1) * t + bsp.ZeroGet(r, 2) * t * t + bsp.ZeroGet(r, 3) * t * t * t;
      EXPECT_NEAR(f, UniformBSpline(r, t), 1e-7);
    }
  }
}

TEST(QvMatrix4fCurveTest, ConversionsPreserveTheCurve) {
  QvMatrix4f toBez, toBsp, powToBez, powToBsp, toHermite;
  toBez.SetToConversionMatrix(QV_CONVMAT_BSPLINE_TO_BEZIER);
  toBsp.SetToConversionMatrix(QV_CONVMAT_BEZIER_TO_BSPLINE);
  powToBez.SetToConversionMatrix(QV_CONVMAT_POWER_TO_BEZIER);
  powToBsp.SetToConversionMatrix(QV_CONVMAT_POWER_TO_BSPLINE);
  toHermite.SetToConversionMatrix(QV_CONVMAT_BSPLINE_TO_HERMITE);
  ExpectMatrixNear(toBez * toBsp, QvMatrix4f(), 1e-7);

  const double bspPts[4] = {1.0, -2.0, 4.0, 0.5};
  double bezPts[4], back[4];
  Convert(toBez, bspPts, bezPts);
  Convert(toBsp, bezPts, back);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], bspPts[i], 1e-6);
  for (double t : {0.0, 0.25, 0.6, 1.0}) EXPECT_NEAR(BezierAt(bezPts, t), BSplineAt(bspPts, t), 1e-6);

  // p(t) = a0 + a1·t + a2·t² + a3·t³ through its Bezier and B-spline control points.
  const double power[4] = {0.5, -1.0, 3.0, 2.0};
  const auto p = [&](double t) { return power[0] + power[1] * t + power[2] * t * t + power[3] * t * t * t; };
  double viaBez[4], viaBsp[4];
  Convert(powToBez, power, viaBez);
  Convert(powToBsp, power, viaBsp);
  for (double t : {0.0, 0.4, 0.8, 1.0}) {
    EXPECT_NEAR(BezierAt(viaBez, t), p(t), 1e-6);
    EXPECT_NEAR(BSplineAt(viaBsp, t), p(t), 1e-6);
  }

  // Hermite data of the B-spline segment: p(0), p'(0), p(1), p'(1).
  double hermite[4];
  Convert(toHermite, bspPts, hermite);
  const double h = 1e-6;
  const auto seg = [&](double t) { return BSplineAt(bspPts, t); };
  EXPECT_NEAR(hermite[0], seg(0), 1e-6);
  EXPECT_NEAR(hermite[1], (seg(h) - seg(-h)) / (2 * h), 1e-5);
  EXPECT_NEAR(hermite[2], seg(1), 1e-6);
  EXPECT_NEAR(hermite[3], (seg(1 + h) - seg(1 - h)) / (2 * h), 1e-5);
}

TEST(QvMatrix4fCurveTest, NURBSSpanMatchesCoxDeBoor) {
  QvMatrix4f m;
  // Uniform knots: the uniform cubic B-spline with exact sixths.
  const QvVectorEf uniform = Knots({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  ASSERT_TRUE(m.SetToNURBSCoeffMatrix(4, &uniform, false, true, 4));
  const QvMatrix4f sixths = QvMatrix4f(1, -3, 3, -1, 0, 3, -6, 3, 0, 3, 0, -3, 0, 1, 4, 1).GetK(1.0 / 6.0);
  ExpectMatrixNear(m, sixths, 1e-15);

  struct qvCase {
    std::vector<double> knots;
    int nOrder;
    int iSpan;
  } cases[] = {
      {{0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, 4, 4}, {{0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, 4, 5},
      {{0, 0.5, 1.5, 1.75, 3, 4.5, 6, 7}, 4, 4}, {{0, 0, 0, 1, 3, 4, 4, 4}, 3, 4},
      {{0, 1, 2.5, 4, 4.5}, 2, 2}, {{0, 1, 2.5, 4, 4.5}, 1, 3},
  };
  for (const qvCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "order " << c.nOrder << " span " << c.iSpan);
    const QvVectorEf knots = Knots(c.knots);
    m = General(2);
    ASSERT_TRUE(m.SetToNURBSCoeffMatrix(c.nOrder, &knots, false, true, c.iSpan));
    QvMatrix4f b = m;
    b.Odd_T();  // back to layout B: row j, the function starting at knot s − n + j
    const double k0 = c.knots[c.iSpan - 1], k1 = c.knots[c.iSpan];
    for (double f : {0.0, 0.3, 0.7, 0.99}) {
      const double t = k0 + f * (k1 - k0);
      for (int j = 0; j < c.nOrder; ++j) {
        double fPoly = 0.0, fPow = 1.0;
        for (int i = 0; i < c.nOrder; ++i, fPow *= f) fPoly += b.ZeroGet(j, i) * fPow;
        EXPECT_NEAR(fPoly, CoxDeBoor(c.knots, c.iSpan - c.nOrder + j, c.nOrder, t), 1e-12) << "row " << j;
      }
    }
    // Outside the order the cleared elements stay zero.
    for (int r = c.nOrder; r < 4; ++r)
      for (int i = 0; i < 4; ++i) EXPECT_EQ(b.ZeroGet(r, i), 0.0);
  }
}

TEST(QvMatrix4fCurveTest, NURBSSpanRefusesWhatItCannotHold) {
  const QvVectorEf knots = Knots({0, 1, 2, 3, 4, 5, 6, 7});
  QvMatrix4f m = General(0);
  EXPECT_FALSE(m.SetToNURBSCoeffMatrix(4, nullptr, false, true, 4));
  EXPECT_FALSE(m.SetToNURBSCoeffMatrix(4, nullptr, true, true, 4));
  EXPECT_FALSE(m.SetToNURBSCoeffMatrix(5, &knots, false, true, 4));  // more than the 4x4 holds
  EXPECT_FALSE(m.SetToNURBSCoeffMatrix(0, &knots, false, true, 4));
  EXPECT_FALSE(m.SetToNURBSCoeffMatrix(4, &knots, false, true, 2));  // needs knot −1
  EXPECT_FALSE(m.SetToNURBSCoeffMatrix(4, &knots, false, true, 6));  // needs knot 8
  EXPECT_EQ(m, General(0));
  EXPECT_TRUE(m.SetToNURBSCoeffMatrix(4, &knots, false, true, 5));  // knots 2 to 7

  // With the Bezier flag the knots are not read.
  const QvVectorEf one = Knots({0});
  ASSERT_TRUE(m.SetToNURBSCoeffMatrix(4, &one, true, true, 99));
  QvMatrix4f bez;
  bez.SetToCoeffMatrix(QV_COEFFMAT_BEZIER);
  EXPECT_EQ(m, bez);
}

TEST(QvMatrix4fCurveTest, GeneralMatrixRoundTrip) {
  const QvMatrix4f g = General(2);
  const QvMatrixEf e = g.ConvertToE();
  ASSERT_EQ(e.Get_nRows(), 4);
  ASSERT_EQ(e.Get_nCols(), 4);
  EXPECT_EQ(e.Get(2, 3), g.Get(2, 3));
  EXPECT_EQ(e.ConvertToH(), g);
}

}  // namespace

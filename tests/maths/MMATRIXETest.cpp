// The general-size vectors and matrices: storage that survives copies and sizes beyond 16 bits,
// allocation failures reported as "alloc error", and products checked against textbook identities
// ((AB)ᵀ = BᵀAᵀ, row-vector products as the transpose's column products) and the 4x4 transforms.
#include "maths/MMATRIXE.h"

#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"
#include "support/QvTestPanels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// A matrix with distinct elements: (r, c) holds 10·r + c.
QvMatrixEf Numbered(int rows, int cols) {
  QvMatrixEf m(rows, cols, false);
  // Indices start at 1, so Numbered(3, 2) holds 11, 12 / 21, 22 / 31, 32. Values stay distinct up
  // to ten columns; with eleven, (1, 11) would equal (2, 1).
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) m.Set(10.0 * r + c, r, c);
  return m;
}

QvVectorEf Vec(std::initializer_list<double> values) {
  QvVectorEf v(static_cast<int>(values.size()), false);
  int i = 0;
  // Vector elements count from 0, unlike the matrix's Get and Set, which count from 1.
  for (double f : values) v[i++] = f;
  return v;
}

void ExpectMatrixEq(const QvMatrixEf& a, const QvMatrixEf& b, double tol = 1e-12) {
  // The sizes are compared first so that the loops read no element outside b. A failed ASSERT
  // leaves this helper, not the test that called it.
  ASSERT_EQ(a.Get_nRows(), b.Get_nRows());
  ASSERT_EQ(a.Get_nCols(), b.Get_nCols());
  for (int r = 1; r <= a.Get_nRows(); ++r)
    for (int c = 1; c <= a.Get_nCols(); ++c) EXPECT_NEAR(a.Get(r, c), b.Get(r, c), tol) << "(" << r << ", " << c << ")";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and storage

TEST(QvMatrixEfStorage, DefaultsAreFourByFourZerosAndHomogeneousOrigin) {
  const QvMatrixEf m;
  ASSERT_EQ(m.Get_nRows(), 4);
  ASSERT_EQ(m.Get_nCols(), 4);
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(m.Get(r, c), 0.0);

  const QvVectorEf vf;
  const QvVectorEd vd;
  const QvVectorEi vi;
  ASSERT_EQ(vf.size(), 4);
  ASSERT_EQ(vd.size(), 4);
  ASSERT_EQ(vi.size(), 4);
  // The two floating-point vectors default to (0, 0, 0, 1), while the integer vector is zero
  // throughout.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(vf[i], i == 3 ? 1.0 : 0.0);
    EXPECT_EQ(vd[i], i == 3 ? 1.0 : 0.0);
    EXPECT_EQ(vi[i], 0);
  }
}

TEST(QvMatrixEfStorage, CopiesAreDeepAndSelfAssignmentKeepsContents) {
  QvMatrixEf a = Numbered(3, 2);
  QvMatrixEf b(a);
  // Starting at 1 x 1 forces the assignment to change the size as well as the contents.
  QvMatrixEf c(1, 1, true);
  c = a;
  // The source changes after both copies were made; storage shared with b or c would show -1 there
  // instead of 11.
  a.Set(-1.0, 1, 1);
  EXPECT_EQ(b.Get(1, 1), 11.0);
  EXPECT_EQ(c.Get(1, 1), 11.0);
  ASSERT_EQ(c.Get_nRows(), 3);
  ASSERT_EQ(c.Get_nCols(), 2);

  QvMatrixEf& ref = b;
  // Assigning through a reference reaches the operator with source and target the same object. An
  // assignment that released its block before copying would lose the elements here.
  b = ref;
  ExpectMatrixEq(b, Numbered(3, 2));

  QvVectorEf v = Vec({1, 2, 3});
  QvVectorEf w(v);
  QvVectorEf& vref = v;
  v = vref;
  v[0] = 9;
  EXPECT_EQ(w[0], 1.0);
  EXPECT_EQ(v.size(), 3);

  QvVectorEd d(2, true);
  QvVectorEd e;
  e = d;  // a member-wise copy would free the same block twice
  d[0] = 5.0;
  EXPECT_EQ(e.size(), 2);
  EXPECT_EQ(e[0], 0.0);

  QvMatrixEi mi(2, 3, true);
  mi.Clear(7);
  QvMatrixEi mj;
  mj = mi;
  mi.Set(1, 1, 1);
  EXPECT_EQ(mj.Get_nRows(), 2);
  EXPECT_EQ(mj.Get(1, 1), 7);
}

TEST(QvMatrixEfStorage, ResizeKeepsNoOldValuesAndZeroesOnRequest) {
  QvMatrixEf m = Numbered(3, 3);
  // The old elements run from 11 to 33, so any value carried over into the 2 x 2 matrix would
  // differ from zero.
  m.Resize(2, 2, true);
  ExpectMatrixEq(m, QvMatrixEf(2, 2, true));
  QvVectorEf v = Vec({1, 2, 3});
  v.Resize(5, true);
  ASSERT_EQ(v.size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i], 0.0);
}

// Counts used to be 16-bit and wrapped past 32767.
TEST(QvMatrixEfStorage, SizesBeyondSixteenBitsDoNotWrap) {
  QvTestPanels::Clear();
  // In a signed 16-bit count, 40000 would become -25536.
  QvVectorEf v(40000, true);
  EXPECT_EQ(v.size(), 40000);
  // With the last element as the one non-zero value, Magnitude gives 2 only if its sum runs
  // through all 40000 elements.
  v[39999] = 2.0;
  EXPECT_EQ(v.Magnitude(), 2.0);
  QvMatrixEf m(40000, 1, true);
  EXPECT_EQ(m.Get_nRows(), 40000);
  m.Set(3.0, 40000, 1);
  // Transposing moves the large count from the rows to the columns, so both counts are exercised.
  EXPECT_EQ(m.GetT().Get(1, 40000), 3.0);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST(QvMatrixEfStorage, SizesThatCannotBeAllocatedReportAllocErrorAndLeaveEmpty) {
  struct Case {
    const char* name;
    int rows;
    int cols;
  };
  // 100000 x 100000 is 1e10 elements; cut to 32 bits that is 1410065408, a positive number that
  // could pass for a valid size. The negative case has to be refused before it is turned into an
  // unsigned size.
  const Case cases[] = {{"huge square", 100000, 100000}, {"INT_MAX rows", INT_MAX, 1}, {"negative", -3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages accumulate, so without this an alloc error from the previous case would satisfy the
    // check below.
    QvTestPanels::Clear();
    QvMatrixEf m(c.rows, c.cols, true);
    EXPECT_TRUE(QvTestPanels::Shown(L"alloc error"));
    EXPECT_EQ(m.Get_nRows(), 0);
    EXPECT_EQ(m.Get_nCols(), 0);
    QvMatrixEi mi(c.rows, c.cols, false);
    EXPECT_EQ(mi.Get_nRows(), 0);
  }

  QvTestPanels::Clear();
  QvVectorEf vf(INT_MAX, true);
  QvVectorEd vd(-1, true);
  QvVectorEi vi(INT_MAX, false);
  // Three failed constructors, one message from each.
  EXPECT_EQ(QvTestPanels::Messages().size(), 3u);
  EXPECT_EQ(vf.size(), 0);
  EXPECT_EQ(vd.size(), 0);
  EXPECT_EQ(vi.size(), 0);

  // A failed Resize empties the object; later operations see a consistent empty one.
  QvTestPanels::Clear();
  QvMatrixEf m = Numbered(2, 2);
  m.Resize(INT_MAX, INT_MAX, true);
  EXPECT_TRUE(QvTestPanels::Shown(L"alloc error"));
  EXPECT_EQ(m.Get_nRows(), 0);
  m.Clear(1.0);
  EXPECT_EQ(m.GetT().Get_nCols(), 0);
  QvVectorEf v = Vec({1, 2});
  v.Resize(INT_MAX, false);
  EXPECT_EQ(v.size(), 0);
  EXPECT_EQ(v.Magnitude(), 0.0);
}

TEST(QvMatrixEfStorage, ConversionWithFourByFourMatrixRoundTrips) {
  QvMatrix4f h(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  const QvMatrixEf e(&h);
  // The sixteen values fill the matrix row by row: (2, 3) is value 1·4 + 3 = 7, and (4, 1) is 3·4
  // + 1 = 13.
  EXPECT_EQ(e.Get(2, 3), 7.0);
  EXPECT_EQ(e.Get(4, 1), 13.0);
  const QvMatrix4f back = e.ConvertToH();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(back.m_fElem[i], h.m_fElem[i]);
}

TEST(QvMatrixEfStorage, RowsReadAndWriteAsPoints) {
  QvMatrixEf m(2, 4, true);
  const QvVector4f p(1, 2, 3, 0.5);
  m.Set(&p, 2);
  QvVector4f q;
  m.Get(&q, 2);
  EXPECT_EQ(q.m_fX, 1.0);
  EXPECT_EQ(q.m_fW, 0.5);
  double x, y, z;
  // ZeroGet counts rows from 0, so row 1 here is the row that Set and Get call 2.
  m.ZeroGet(&x, &y, &z, 1);
  EXPECT_EQ(z, 3.0);
}

// ---------------------------------------------------------------------------------------------
// Arithmetic

TEST(QvMatrixEfArithmetic, TransposeSwapsCountsAndElements) {
  QvMatrixEf z(3, 2, true);
  // T transposes in place, whereas GetT below returns the transpose as a new matrix.
  z.T();
  EXPECT_EQ(z.Get_nRows(), 2);
  EXPECT_EQ(z.Get_nCols(), 3);
  const QvMatrixEf t = Numbered(1, 4).GetT();
  ASSERT_EQ(t.Get_nRows(), 4);
  ASSERT_EQ(t.Get_nCols(), 1);
  EXPECT_EQ(t.Get(3, 1), 13.0);
}

TEST(QvMatrixEfArithmetic, ScalingSumsAndSubMatrix) {
  QvMatrixEf m = Numbered(3, 3);
  // Dividing by zero leaves the elements as they were.
  m.ScalarDivide(0.0);
  ExpectMatrixEq(m, Numbered(3, 3));
  m.ScalarDivide(2.0);
  EXPECT_EQ(m.Get(3, 2), 16.0);
  m.K(2.0);
  ExpectMatrixEq(m, Numbered(3, 3));
  ExpectMatrixEq(m + m, m.GetK(2.0));
  ExpectMatrixEq(m - m, QvMatrixEf(3, 3, true));

  // The two corners (2, 2) and (3, 3) are both included, which gives 22, 23 / 32, 33.
  const QvMatrixEf s = m.GetSubMatrix(2, 2, 3, 3);
  ASSERT_EQ(s.Get_nRows(), 2);
  ASSERT_EQ(s.Get_nCols(), 2);
  EXPECT_EQ(s.Get(1, 1), 22.0);
  EXPECT_EQ(s.Get(2, 2), 33.0);
}

TEST(QvMatrixEfArithmetic, ProductsAgreeWithTransposeIdentity) {
  const QvMatrixEf a = Numbered(3, 2);
  QvMatrixEf b(2, 4, false);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 4; ++c) b.Set(r - 0.5 * c, r, c);
  const QvMatrixEf ab = a * b;
  ASSERT_EQ(ab.Get_nRows(), 3);
  ASSERT_EQ(ab.Get_nCols(), 4);
  // (1, 1): 11·0.5 + 12·1.5
  EXPECT_DOUBLE_EQ(ab.Get(1, 1), 23.5);
  // The factors change places: 4 x 2 times 2 x 3 gives the 4 x 3 shape of the transposed product.
  ExpectMatrixEq(ab.GetT(), b.GetT() * a.GetT());
  QvMatrixEf out(3, 4, false);
  // The operator, the output-pointer form and the returning form must give the same product.
  a.MultMat(&b, &out);
  ExpectMatrixEq(out, ab);
  ExpectMatrixEq(a.MultMat(&b), ab);

  QvMatrixEf sq(2, 2, false);
  sq.Set(0, 1, 1);
  sq.Set(1, 1, 2);
  sq.Set(1, 2, 1);
  sq.Set(0, 2, 2);  // swaps the two columns
  QvMatrixEf c = a;
  // The argument multiplies from the right: row 2 of a, (21, 22), becomes (22, 21).
  c *= sq;
  EXPECT_EQ(c.Get_nRows(), 3);
  EXPECT_EQ(c.Get(2, 1), 22.0);
  EXPECT_EQ(c.Get(2, 2), 21.0);
}

TEST(QvMatrixEfArithmetic, VectorProducts) {
  const QvMatrixEf a = Numbered(3, 2);
  const QvVectorEf y = Vec({1, -1});
  // Each row (10r + 1, 10r + 2) times (1, -1) gives -1.
  const QvVectorEf col = a.MultColumnVec(&y);
  ASSERT_EQ(col.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(col[i], -1.0);
  const QvVectorEf x = Vec({1, 2, 3});
  const QvVectorEf row = a.MultRowVec(&x);
  ASSERT_EQ(row.size(), 2);
  // xᵀA = (Aᵀx)ᵀ.
  const QvMatrixEf at = a.GetT();
  // Vector equality allows a small tolerance; the next line checks one element exactly, 1·11 +
  // 2·21 + 3·31 = 146.
  EXPECT_TRUE(row == at.MultColumnVec(&x));
  EXPECT_EQ(row[0], 11 + 42 + 93.0);

  QvMatrixEf h = Numbered(4, 3);
  const QvVector4f p(1, 0, 0, 1);
  // The point acts as a row of four, matching the four rows of h. With (1, 0, 0, 1) the result is
  // row 1 plus row 4.
  const QvVectorEf r4 = h.MultRowVec(&p);
  ASSERT_EQ(r4.size(), 3);
  EXPECT_EQ(r4[2], 13.0 + 43.0);

  // With no rows to sum, the product still has one element per column, each of them zero.
  QvMatrixEf e(0, 3, true);
  const QvVectorEf empty(0, true);
  const QvVectorEf zeros = e.MultRowVec(&empty);
  ASSERT_EQ(zeros.size(), 3);
  EXPECT_EQ(zeros.Magnitude(), 0.0);
}

TEST(QvMatrixEfArithmetic, HomogeneousRowsFollowFourByFourTransforms) {
  QvMatrixEf pts(2, 4, true);
  // Row 1 becomes the origin (0, 0, 0, 1) and row 2 the point (1, 0, 0, 1); w = 1 is what lets the
  // translation act on them.
  pts.Set(1.0, 1, 4);
  pts.Set(1.0, 2, 1);
  pts.Set(1.0, 2, 4);
  QvMatrix4f t;
  t.SetToTransfo(1, 2, 3, QV_TRANSFORM_TRANSLATION);
  // MultMat returns the moved points and leaves pts alone, as the next line confirms; SelfMultMat
  // then overwrites pts with the same result.
  const QvMatrixEf moved = pts.MultMat(&t);
  EXPECT_EQ(pts.Get(1, 1), 0.0);
  pts.SelfMultMat(&t);
  ExpectMatrixEq(pts, moved);
  // Each row p becomes M·p, as the 4x4 matrix does for the same point.
  for (int r = 1; r <= 2; ++r) {
    QvVector4f p0(r == 2 ? 1 : 0, 0, 0, 1);
    const QvVector4f q = t.MultVec(&p0);
    QvVector4f row;
    pts.Get(&row, r);
    EXPECT_EQ(row.m_fX, q.m_fX);
    EXPECT_EQ(row.m_fY, q.m_fY);
    EXPECT_EQ(row.m_fZ, q.m_fZ);
  }
  EXPECT_EQ(pts.Get(1, 1), 1.0);
  EXPECT_EQ(pts.Get(1, 3), 3.0);

  double x, y, z, w;
  const QvMatrixEf te(&t);
  // Multiplying (0, 0, 0, 1) picks out the fourth column, where the translation (1, 2, 3) is
  // stored.
  EXPECT_TRUE(te.MultVec(0, 0, 0, 1, &x, &y, &z, &w));
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 2.0);
  EXPECT_EQ(z, 3.0);
  EXPECT_EQ(w, 1.0);

  QvMatrixEf hp(2, 4, false);
  const QvVector4f a(2, 4, 6, 2), b(2, 4, 6, 0);
  hp.Set(&a, 1);
  hp.Set(&b, 2);
  // Row 1 is divided by its w of 2, giving (1, 2, 3, 1). Row 2 has w = 0, a direction with nothing
  // to divide by, and keeps its values.
  hp.Dehomogenize();
  EXPECT_EQ(hp.Get(1, 1), 1.0);
  EXPECT_EQ(hp.Get(1, 3), 3.0);
  EXPECT_EQ(hp.Get(1, 4), 1.0);
  EXPECT_EQ(hp.Get(2, 3), 6.0);
  EXPECT_EQ(hp.Get(2, 4), 0.0);
}

// ---------------------------------------------------------------------------------------------
// Vectors

TEST(QvVectorEfCompare, EveryElementTakesPart) {
  struct Case {
    QvVectorEf a;
    QvVectorEf b;
    bool bEqual;
  };
  // Elements match within a tolerance: a difference of 0.0004 counts as equal, 0.001 does not.
  // Vectors of different length are unequal, and two empty ones are equal.
  const Case cases[] = {
      {Vec({1, 2, 3}), Vec({1, 2, 3.0004}), true},
      {Vec({1, 2, 3}), Vec({1, 2.001, 3}), false},
      {Vec({1, 2, 3}), Vec({1, 2, 9}), false},  // the last element used to be skipped
      {Vec({1}), Vec({2}), false},
      {Vec({1, 2, 3}), Vec({1, 2, 3, 4}), false},
      {QvVectorEf(0, true), QvVectorEf(0, true), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.bEqual);
    EXPECT_EQ(c.a != c.b, !c.bEqual);
  }
}

TEST(QvVectorEfArithmetic, ScalingSumsAndMagnitude) {
  QvVectorEf v = Vec({3, 4});
  EXPECT_EQ(v.Magnitude(), 5.0);
  EXPECT_TRUE(v.GetK(2.0) == Vec({6, 8}));
  EXPECT_TRUE(v + Vec({1, 1}) == Vec({4, 5}));
  EXPECT_TRUE(v - Vec({1, 1}) == Vec({2, 3}));
  // Step by step: (3, 4) becomes (4, 5), then (8, 10), then (2, 2.5).
  v += Vec({1, 1});
  v *= 2.0;
  v /= 4.0;
  EXPECT_TRUE(v == Vec({2, 2.5}));
  v.Clear(7.0);
  EXPECT_EQ(v[1], 7.0);
  EXPECT_EQ(QvVectorEf(0, true).Magnitude(), 0.0);

  QvVectorEd d(3, false);
  d.Clear(0.5f);
  EXPECT_EQ(d[2], 0.5);
}

TEST(QvVectorEiArithmetic, HeapResultsAndTruncatingDivision) {
  QvVectorEi a(3, true);
  a[0] = 7;
  a[1] = -7;
  a[2] = 2;
  QvVectorEi b(a);
  // Integer division drops the fraction towards zero, so -7 / 2 is -3 and not -4.
  b /= 2;
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(b[1], -3);
  // Division by zero is ignored here too, so b keeps 3 and -3 for the sums below.
  b /= 0;
  EXPECT_EQ(b[0], 3);
  // For the integer vector, GetK, + and - return heap objects that the caller owns, hence the
  // deletes at the end.
  QvVectorEi* k = a.GetK(3);
  QvVectorEi* s = a + b;
  QvVectorEi* d = a - b;
  EXPECT_EQ((*k)[1], -21);
  EXPECT_EQ((*s)[0], 10);
  EXPECT_EQ((*d)[1], -4);
  delete k;
  delete s;
  delete d;
}

TEST(QvVectorEfArithmetic, FloatArraysCompareEveryElement) {
  const float a[] = {1.0f, 2.0f, 3.0f};
  const float b[] = {1.0f, 2.0f, 3.5f};
  // The third argument is the number of elements compared: zero compares none and counts as equal,
  // and two stops short of the differing 3.0 and 3.5.
  EXPECT_TRUE(FloatArraysAreEqual(a, b, 0));
  EXPECT_TRUE(FloatArraysAreEqual(a, b, 2));
  EXPECT_FALSE(FloatArraysAreEqual(a, b, 3));
}

TEST(QvArrayEfShape, InitKeepsExistingElementsAndZeroesNewOnes) {
  // Zero sizes stand for unused dimensions: (4, 0, 0) has one dimension and 4 elements, (2, 3, 0)
  // has two and 6.
  QvArrayEf a(4, 0, 0, false);
  EXPECT_EQ(a.m_nNumDims, 1);
  ASSERT_EQ(a.m_vfData.size(), 4u);
  a.m_vfData[3] = 5.0f;
  // Elements keep their position in the flat data, not their indices: the 5 stays at position 3
  // while positions 4 and 5 are added as zeros.
  a.Init(2, 3, 0, false);
  EXPECT_EQ(a.m_nNumDims, 2);
  ASSERT_EQ(a.m_vfData.size(), 6u);
  EXPECT_EQ(a.m_vfData[3], 5.0f);
  EXPECT_EQ(a.m_vfData[5], 0.0f);
  const QvArrayEf b(a);
  EXPECT_EQ(b.m_nDim2, 3);
  EXPECT_EQ(b.m_vfData, a.m_vfData);

  QvTestPanels::Clear();
  // The element count does not fit in 32 bits. The failed allocation must leave no dimensions
  // behind that would describe missing data.
  QvArrayEf big(32767, 32767, 32767, false);  // 3.5e13 floats
  EXPECT_TRUE(QvTestPanels::Shown(L"alloc error"));
  EXPECT_EQ(big.m_nNumDims, 0);
  EXPECT_TRUE(big.m_vfData.empty());
}

// The colour correction's colour maths against published values: the Rec. 709 (sRGB) RGB to XYZ
// matrix and its inverse, and the Bradford adaptation from D50 to D65 as Lindbloom's tables give
// them (to their four decimals); chromaticities' z and the index messages; both element types.
#include "maths/MCOLORSPACE.h"

#include <gtest/gtest.h>

#include "support/QvTestLog.h"

namespace {

template <class T>
class ColorSpaceTest : public ::testing::Test {};
using ColorSpaceTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ColorSpaceTest, ColorSpaceTypes);

// Element (i, j) of the mathematical matrix, from a matrix stored transposed.
template <class T>
double StoredMathElement(const Matrix<T>& m, int i, int j) {
  return m(j, i);
}

TYPED_TEST(ColorSpaceTest, Rec709PrimariesGiveTheSrgbMatrices) {
  using T = TypeParam;
  QvTestLog log;
  const ColorSpace<T> space(nullptr, T(2.2));
  EXPECT_EQ(space.gamma(), T(2.2));
  const double aN[3][3] = {{0.4124564, 0.3575761, 0.1804375}, {0.2126729, 0.7151522, 0.0721750}, {0.0193339, 0.1191920, 0.9503041}};
  const double aNInverse[3][3] = {
      {3.2404542, -1.5371385, -0.4985314}, {-0.9692660, 1.8760108, 0.0415560}, {0.0556434, -0.2040259, 1.0572252}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(StoredMathElement(space.CIEMatrix(), i, j), aN[i][j], 2e-4) << i << "," << j;
      EXPECT_NEAR(StoredMathElement(space.CIEMatrixInv(), i, j), aNInverse[i][j], 2e-3) << i << "," << j;
    }
  // The white's factors are N's second row: the primaries' luminances.
  const double aS[3] = {0.212649, 0.715169, 0.072182};
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(space.whiteScale()[j], aS[j], 2e-6) << j;
  EXPECT_TRUE(log.Lines().empty());

  // A y of 0 would divide by zero: Rec. 709 instead, said once.
  const T aFlat[8] = {T(0.64), T(0.33), T(0.30), T(0), T(0.15), T(0.06), T(0.3127), T(0.3290)};
  const ColorSpace<T> flat(aFlat, T(1.8));
  EXPECT_NEAR(StoredMathElement(flat.CIEMatrix(), 0, 0), 0.4124564, 2e-4);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TYPED_TEST(ColorSpaceTest, BradfordAdaptationFromD50ToD65) {
  using T = TypeParam;
  const T aD50[3] = {T(0.96422), T(1.0), T(0.82521)};
  const ChromaticAdaptation<T> adaptation(aD50);
  const double aWanted[3][3] = {
      {0.9555766, -0.0230393, 0.0631636}, {-0.0282895, 1.0099416, 0.0210077}, {0.0122982, -0.0204830, 1.3299098}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(StoredMathElement(adaptation.CAMatrix(), i, j), aWanted[i][j], 5e-4) << i << "," << j;
  // The source white lands on D65 (x 0.312727, y 0.329023).
  const double aD65[3] = {0.312727 / 0.329023, 1.0, (1 - 0.312727 - 0.329023) / 0.329023};
  for (int i = 0; i < 3; ++i) {
    double f = 0;
    for (int j = 0; j < 3; ++j) f += StoredMathElement(adaptation.CAMatrix(), i, j) * aD50[j];
    EXPECT_NEAR(f, aD65[i], 1e-4) << i;
  }
}

TYPED_TEST(ColorSpaceTest, AWhiteWithinATenThousandthOfD65NeedsNoAdaptation) {
  using T = TypeParam;
  const T aNear[3] = {T(0.95047155 + 5e-5), T(1.0), T(1.08882966 - 5e-5)};
  const ChromaticAdaptation<T> same(aNear);
  EXPECT_TRUE(same.data().sameWhitePoint);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(same.GetScale()[k], T(1));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(same.CAMatrix()(i, j), T(i == j ? 1 : 0));
  const T aFar[3] = {T(0.95047155 + 2e-4), T(1.0), T(1.08882966)};
  EXPECT_FALSE(ChromaticAdaptation<T>(aFar).data().sameWhitePoint);
}

TYPED_TEST(ColorSpaceTest, ChromaticitiesTakeZAndRefuseIndicesOutsideTheTable) {
  using T = TypeParam;
  const T aXy[8] = {T(0.64), T(0.33), T(0.30), T(0.60), T(0.15), T(0.06), T(0.3127), T(0.3290)};
  Chromaticity<T> c(aXy);
  const double aZ[4] = {0.03, 0.10, 0.79, 0.3583};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(c(k, 2), aZ[k], 1e-6) << k;
  EXPECT_EQ(c.byteCount(), static_cast<int>(12 * sizeof(T)));
  QvTestLog log;
  EXPECT_EQ(c(4, 0), T(0.64));
  EXPECT_EQ(c(1, 3), T(0.64));
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0], L">> ERROR: Color 4 is not part of the Chromaticity matrix!");
  EXPECT_EQ(log.Lines()[1], L">> ERROR: The coordinate 3 is not part of the Chromaticity matrix!");
}

}  // namespace

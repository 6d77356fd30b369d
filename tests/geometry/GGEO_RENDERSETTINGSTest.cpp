// The offline render settings: defaults by design mode, the safe frame's render size, copies, the
// output-format keyword, the sub-pixel pass table (every choice's samples lie in the pixel, at
// distinct times in [0, 1), one choice after the other) and the image names of frames.
#include "geometry/GGEO_RENDERSETTINGS.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_ORTHO.h"
#include "basics/QvScopedValue.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <set>

namespace {

// The system information is static and shared by every item, so it is reset before and after each
// test. The safe frame's size is static too but is not reset here; tests that check it first set
// values of their own.
class QvRenderingParamsTest : public ::testing::Test {
protected:
  void SetUp() override { QvItem::m_systemInfo.Reset(); }
  void TearDown() override { QvItem::m_systemInfo.Reset(); }
};

TEST_F(QvRenderingParamsTest, NewSettingsFollowDesignModeAndSetTheSafeFrame) {
  // 17 and 18 differ from the default of 400, so the later checks pass only if the constructor
  // itself writes the safe frame.
  QvSafeFrame::Set_nRenderNx(17);
  QvSafeFrame::Set_nRenderNy(18);
  const QvRenderingParams basic;
  EXPECT_EQ(basic.m_eRenderer, QV_RENDERER_BASIC);
  EXPECT_EQ(basic.Get_eItemType(), QV_ITEMTYPE_RENDERING_PARAMS);
  EXPECT_EQ(QvSafeFrame::Get_nRenderNx(), 400);
  EXPECT_EQ(QvSafeFrame::Get_nRenderNy(), 400);
  EXPECT_EQ(basic.GetImgFormatMR(), L"bmp");
  EXPECT_EQ(basic.m_wszCamera, L"Camera01");
  EXPECT_EQ(basic.m_cHairColor[1], 0.25);
  // Design mode is on only until the end of this scope. It is read at construction: the temporary
  // below is built under it, while basic was made before.
  const QvScopedValue scopedDesignMode(QvItem::m_systemInfo.m_bDesignMode, true);
  EXPECT_EQ(QvRenderingParams().m_eRenderer, QV_RENDERER_MENTALRAY);
}

TEST_F(QvRenderingParamsTest, ACopyHasEverySettingButItsOwnIdentity) {
  QvRenderingParams source;
  source.m_afContrast[3] = 0.7f;
  source.m_wszTarget = L"Take";
  source.m_nRenderNx = 640;
  source.m_nRenderNy = 480;
  source.m_cGradEnd[2] = 0.25;
  source.m_fBoneAlpha = 0.5;
  // The two reserved fields behave differently: the number is carried into a copy, the string is
  // not.
  source.m_iReserved3 = 9;
  source.m_wszReserved = L"not copied";
  // Setting the source's fields does not touch the safe frame, and the 1 makes sure that the 640
  // checked below was written by making the copy.
  QvSafeFrame::Set_nRenderNx(1);
  const boost::shared_ptr<QvRenderingParams> spCopy =
      boost::dynamic_pointer_cast<QvRenderingParams>(source.Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->m_afContrast[3], 0.7f);
  EXPECT_EQ(spCopy->m_wszTarget, L"Take");
  EXPECT_EQ(spCopy->m_cGradEnd[2], 0.25);
  EXPECT_EQ(spCopy->m_fBoneAlpha, 0.5);
  EXPECT_EQ(spCopy->m_iReserved3, 9);
  EXPECT_EQ(spCopy->m_wszReserved, L"");
  EXPECT_FALSE(spCopy->m_id == source.m_id);
  EXPECT_EQ(QvSafeFrame::Get_nRenderNx(), 640) << "the copy's size is the safe frame's";
  EXPECT_EQ(QvSafeFrame::Get_nRenderNy(), 480);
}

TEST_F(QvRenderingParamsTest, AssignTakesOnlySettings) {
  QvRenderingParams params;
  QvRenderingParams other;
  other.m_nFrameTo = 77;
  EXPECT_FALSE(params.Assign({}));
  // True does not mean that settings were taken: an item of another type is accepted without
  // changing anything. Only an empty pointer gives false.
  EXPECT_TRUE(params.Assign(boost::make_shared<QvView>(L"Not settings")));
  EXPECT_EQ(params.m_nFrameTo, 0);
  EXPECT_TRUE(params.Assign(boost::make_shared<QvRenderingParams>(other)));
  EXPECT_EQ(params.m_nFrameTo, 77);
}

TEST_F(QvRenderingParamsTest, EveryPassChoiceSamplesThePixelAtDistinctTimes) {
  // Passes for each value of m_ziPasses, which is an index and not a count: 6 means 8 passes. The
  // counts add up to the 66 rows checked at the end.
  const int kPasses[] = {1, 2, 3, 4, 5, 6, 8, 9, 12, 16};
  QvRenderingParams params;
  const double* pFirst = nullptr;
  int nTotal = 0;
  for (int zi = 0; zi < 10; ++zi) {
    params.m_ziPasses = zi;
    const double* p = nullptr;
    int n = 0;
    params.GetMultiPassIterator(&p, &n);
    // Stops the test on a wrong count, since the loop below reads n rows through p.
    ASSERT_EQ(n, kPasses[zi]);
    if (zi == 0) pFirst = p;
    // A row is three doubles. Choice 3 comes after 1 + 2 + 3 = 6 rows, so it starts 18 doubles
    // into the table.
    EXPECT_EQ(p, pFirst + 3 * nTotal) << "the rows of each choice follow the previous one's";
    nTotal += n;
    std::set<double> times;
    for (int i = 0; i < n; ++i) {
      // A row holds x, y and time. The position must lie strictly inside the pixel, while time may
      // be 0 but not 1.
      const double* row = p + 3 * i;
      EXPECT_GT(row[0], 0.0);
      EXPECT_LT(row[0], 1.0);
      EXPECT_GT(row[1], 0.0);
      EXPECT_LT(row[1], 1.0);
      EXPECT_GE(row[2], 0.0);
      EXPECT_LT(row[2], 1.0);
      times.insert(row[2]);
    }
    // The set keeps equal times once, so it has n members only if all of them differ.
    EXPECT_EQ(static_cast<int>(times.size()), n) << "choice " << zi;
  }
  EXPECT_EQ(nTotal, 66);
}

TEST_F(QvRenderingParamsTest, TheDefaultAndTheLargestPassChoiceStartWhereTheTableSays) {
  QvRenderingParams params;
  const double* p = nullptr;
  int n = 0;
  params.GetMultiPassIterator(&p, &n);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(p[0], 0.375);
  EXPECT_EQ(p[1], 0.25);
  EXPECT_EQ(p[2], 0.1875);
  params.m_ziPasses = 9;
  params.GetMultiPassIterator(&p, &n);
  EXPECT_EQ(n, 16);
  EXPECT_EQ(p[1], 0.4375);
  EXPECT_EQ(p[2], 0.03125);
  params.m_ziPasses = 0;
  params.GetMultiPassIterator(&p, &n);
  EXPECT_EQ(p[0], 0.5) << "one pass: the pixel centre";
  EXPECT_EQ(p[2], 0.0);
}

TEST_F(QvRenderingParamsTest, IndexesFromOutsideTheTablesReadNothingOutsideThem) {
  QvRenderingParams params;
  // An index beyond the table falls back to choice 0, a single pass at the pixel centre. An
  // unknown image format gives an empty keyword instead.
  params.m_ziPasses = 42;
  params.m_eImgFormatMR = -3;
  const double* p = nullptr;
  int n = 0;
  params.GetMultiPassIterator(&p, &n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(p[0], 0.5);
  EXPECT_EQ(params.GetImgFormatMR(), L"");
  params.m_eImgFormatMR = 16;
  EXPECT_EQ(params.GetImgFormatMR(), L"ct");
  params.m_eImgFormatMR = 5;
  EXPECT_EQ(params.GetImgFormatMR(), L"jpg");
}

// Render type 0 uses the target as it is. Type 1 adds the frame number with three digits, or four
// once the last frame reaches 1000, and cuts the target so that both fit into eight characters: 5
// + 3 for Untit007, 4 + 4 for Unti0007. Short targets are not filled up. Frame 1234 with a last
// frame of 120 keeps all its digits, so that name grows to nine.
TEST_F(QvRenderingParamsTest, FrameImagesAreNamedByTargetAndLastFrame) {
  struct {
    const wchar_t* wszTarget;
    int eRenderType;
    int nFrameTo;
    int nFrame;
    const wchar_t* wszName;
  } const kCases[] = {
      {L"Untitled", 0, 120, 7, L"Untitled"}, {L"Untitled", 1, 120, 7, L"Untit007"},
      {L"Untitled", 1, 999, 7, L"Untit007"}, {L"Untitled", 1, 1000, 7, L"Unti0007"},
      {L"Untitled", 1, 1200, 7, L"Unti0007"}, {L"Ab", 1, 120, 7, L"Ab007"},
      {L"Ab", 1, 5000, 12, L"Ab0012"},       {L"Untitled", 1, 120, 1234, L"Untit1234"},
  };
  for (const auto& k : kCases) {
    QvRenderingParams params;
    params.m_wszTarget = k.wszTarget;
    params.m_eRenderType = k.eRenderType;
    params.m_nFrameTo = k.nFrameTo;
    EXPECT_EQ(params.GetFrameImgName(k.nFrame), k.wszName) << k.wszTarget << " " << k.nFrameTo;
  }
}

}  // namespace

// The timeline's motion by arithmetic: the swell factor, each kind's rectangle and opacity, the
// animator's ten ticks, and a hovered region's title hidden and shown by a clock the test moves.
#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/make_shared.hpp>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvScopedValue.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_UIMOTION.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/items/GGENERIC_CLIP.h"

namespace {

// Time moves only through Advance and is not set back between tests, so a test can rest on the
// time passed since its own first step but not on the clock's reading.
boost::posix_time::ptime s_tNow(boost::gregorian::date(2026, 1, 1));
boost::posix_time::ptime TestNow() { return s_tNow; }
// The cast drops any fraction of a microsecond, so a positive step is never longer than asked:
// 1.999 s cannot round up to 2 s.
void Advance(double fSeconds) { s_tNow += boost::posix_time::microseconds(static_cast<long long>(fSeconds * 1e6)); }

// The motion object comes from a shared getter, so SetUp clears what an earlier test may have left
// in it. The clock is swapped by a member initialiser, which runs before SetUp.
class QvUIMotionTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spMotion = QvUIMotion::Get_spUIMotion();
    m_spMotion->Reset();
  }
  boost::shared_ptr<QvUIMotion> m_spMotion;
  QvScopedValue<boost::posix_time::ptime (*)()> m_scopedClock{QvUIMotion::m_pfnNow, &TestNow};
};

TEST_F(QvUIMotionTest, TheSwellStartsAtHalfOvershootsAtTheMiddleAndSettles) {
  struct Case {
    double p, w;
  };
  // The points lie on two straight lines: 0.5 + 1.8p up to the middle, so 0.25 gives 0.95, then
  // 1.4 - 0.8(p - 0.5), so 0.75 gives 1.2. Progress outside 0 to 1 gives 1, the item's own size.
  for (const Case c : {Case{0, 0.5}, Case{0.25, 0.95}, Case{0.5, 1.4}, Case{0.75, 1.2}, Case{1, 1}, Case{-0.1, 1},
                       Case{1.5, 1}})
    EXPECT_DOUBLE_EQ(QvUIMotion::Get_fSwellScale(c.p), c.w) << c.p;
}

TEST_F(QvUIMotionTest, EachKindChangesTheRectangleAndOpacityOfItsItemOnly) {
  const boost::shared_ptr<QvItem> spClip = boost::make_shared<QvClip>();
  struct Case {
    qvUIMotion eKind;
    double p;
    float r[4], fOpacity;
  };
  // The rectangle starts as 0 to 10 with opacity 0.7. A swell scales about the centre: factor 1.4
  // gives 5 - 7 = -2 and 5 + 7 = 12. Fades replace the opacity instead of multiplying it. Growing
  // at 0.25 moves only the bottom edge, to 10 * 0.95 = 9.5.
  const Case aCases[] = {
      {QV_UIMOTION_SWELL, 0.0, {2.5f, 2.5f, 7.5f, 7.5f}, 0.7f},
      {QV_UIMOTION_SWELL, 0.5, {-2, -2, 12, 12}, 0.7f},
      {QV_UIMOTION_SWELL, 1.0, {0, 0, 10, 10}, 0.7f},
      {QV_UIMOTION_FADE_OUT, 0.25, {0, 0, 10, 10}, 0.75f},
      {QV_UIMOTION_FADE_IN, 0.25, {0, 0, 10, 10}, 0.25f},
      {QV_UIMOTION_GROW, 0.25, {0, 0, 10, 9.5f}, 0.25f},
      {QV_UIMOTION_SHRINK, 0.5, {2.5f, 2.5f, 7.5f, 7.5f}, 0.5f},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.eKind << " at " << c.p);
    m_spMotion->Animate(c.eKind, spClip);
    // Progress is set by hand after Animate, so no timer tick is needed to reach a given point.
    m_spMotion->m_fProgress = c.p;
    float x0 = 0, y0 = 0, x1 = 10, y1 = 10, a = 0.7f;
    EXPECT_TRUE(m_spMotion->Apply_IfInMotion(spClip, x0, y0, x1, y1, a));
    EXPECT_FLOAT_EQ(x0, c.r[0]);
    EXPECT_FLOAT_EQ(y0, c.r[1]);
    EXPECT_FLOAT_EQ(x1, c.r[2]);
    EXPECT_FLOAT_EQ(y1, c.r[3]);
    EXPECT_FLOAT_EQ(a, c.fOpacity);
    // Any other item is left as it was.
    float u0 = 0, v0 = 0, u1 = 10, v1 = 10, b = 0.7f;
    // A second clip of the same class is refused: the match is by object, not by kind.
    EXPECT_FALSE(m_spMotion->Apply_IfInMotion(boost::make_shared<QvClip>(), u0, v0, u1, v1, b));
    EXPECT_EQ(u0, 0.0f);
    EXPECT_EQ(v1, 10.0f);
    EXPECT_EQ(b, 0.7f);
  }
}

TEST_F(QvUIMotionTest, ATimedMotionRunsTenTicksAndARegionsTitleTogglesAtItsEnd) {
  const boost::shared_ptr<QvItem> spClip = boost::make_shared<QvClip>();
  m_spMotion->Animate(QV_UIMOTION_SWELL, spClip);
  EXPECT_TRUE(m_spMotion->Get_bInMotion());
  for (int i = 0; i < 3; ++i) QvAnimator::OnAnimationTimer();
  EXPECT_GT(m_spMotion->m_fProgress, 0.0);
  EXPECT_LT(m_spMotion->m_fProgress, 0.5);
  EXPECT_TRUE(m_spMotion->Get_bInMotion());
  // With the three before, this makes twelve ticks, two more than a motion needs; the surplus must
  // not carry progress beyond 1.
  for (int i = 0; i < 9; ++i) QvAnimator::OnAnimationTimer();
  EXPECT_DOUBLE_EQ(m_spMotion->m_fProgress, 1.0);
  EXPECT_FALSE(m_spMotion->Get_bInMotion());
  EXPECT_EQ(m_spMotion->Get_eItemType_SRC(), QV_ITEMTYPE_CLIP) << "the end keeps the item";
  EXPECT_FALSE(m_spMotion->Get_spRegion_SRC()) << "a clip is no region";

  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
  spRegion->m_bTitleVisible = false;
  m_spMotion->Animate(QV_UIMOTION_FADE_IN, spRegion);
  for (int i = 0; i < 12; ++i) QvAnimator::OnAnimationTimer();
  // Nothing in the test shows the title again, so the change from hidden to visible comes from the
  // end of the motion.
  EXPECT_TRUE(spRegion->m_bTitleVisible);
  EXPECT_EQ(m_spMotion->Get_spRegion_SRC(), spRegion);
  m_spMotion->Reset();
  EXPECT_EQ(m_spMotion->Get_eItemType_SRC(), 0);
}

TEST_F(QvUIMotionTest, AHoveredRegionsTitleComesBackAtTheFirstCheckSixSecondsOn) {
  const boost::shared_ptr<QvRegion> spA = boost::make_shared<QvRegion>(), spB = boost::make_shared<QvRegion>();
  spA->m_bTitleVisible = spB->m_bTitleVisible = true;
  m_spMotion->OnHovering_Region_HIDE(spA);
  EXPECT_FALSE(spA->m_bTitleVisible);
  Advance(4.0);
  m_spMotion->OnHovering_Region_SHOW();
  EXPECT_FALSE(spA->m_bTitleVisible) << "4 s";
  // Hovering on does not renew the start.
  m_spMotion->OnHovering_Region_HIDE(spA);
  Advance(1.999);
  m_spMotion->OnHovering_Region_SHOW();
  EXPECT_FALSE(spA->m_bTitleVisible) << "5.999 s are 5 whole seconds";
  // This makes 8 s since the first hover. Had the second hover restarted the count, only 4 s would
  // have passed and the title would stay hidden.
  Advance(2.001);
  m_spMotion->OnHovering_Region_SHOW();
  EXPECT_TRUE(spA->m_bTitleVisible) << "8 s";
  EXPECT_EQ(m_spMotion->Get_eItemType_SRC(), 0) << "the motion is free again";

  // A then B: A shows at once, B hides, and B's six seconds count from then.
  m_spMotion->OnHovering_Region_HIDE(spA);
  Advance(5.0);
  m_spMotion->OnHovering_Region_HIDE(spB);
  EXPECT_TRUE(spA->m_bTitleVisible);
  EXPECT_FALSE(spB->m_bTitleVisible);
  Advance(5.0);
  // Ten seconds after A's hover but five after B's: a count still running from A would already
  // show B here. One second later exactly six have passed, which is enough.
  m_spMotion->OnHovering_Region_SHOW();
  EXPECT_FALSE(spB->m_bTitleVisible);
  Advance(1.0);
  m_spMotion->OnHovering_Region_SHOW();
  EXPECT_TRUE(spB->m_bTitleVisible);
}

}  // namespace

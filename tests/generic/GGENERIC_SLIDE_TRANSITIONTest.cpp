// Slide transitions: a new one, copies that share their two slides but not the parent, Assign's
// answers, the parent's selection, and the wire frame of its hit box in a real GL context.
#include "GGENERIC_DocRootFixture.h"

#include <GL/gl.h>

#include "generic/slide/GGENERIC_SLIDE_TRANSITION.h"
#include "support/QvHeadlessGL.h"

namespace {

using QvSlideTransitionTest = QvDocRootTest;

TEST_F(QvSlideTransitionTest, ANewTransitionIsEmpty) {
  QvSlideTransition transition;
  EXPECT_EQ(transition.Get_eItemType(), QV_ITEMTYPE_TRANSITION);
  EXPECT_EQ(transition.Get_iTransition(), 0);
  EXPECT_FALSE(transition.Get_spSlide(0));
  EXPECT_FALSE(transition.Get_spSlide(1));
  EXPECT_FALSE(transition.Get_spParentItem());
  transition.Set_wszName(L"Other");
  EXPECT_EQ(transition.Get_wszName(), L"Transition");
  EXPECT_FALSE(transition.Get_bParentSelected());
  EXPECT_FALSE(transition.OnHitBBox(1.0f, 1.0f, qvMouseAction_Move));
  EXPECT_FALSE(transition.Get_pbbox(QV_ITEMBBOX_COUNT));
}

TEST_F(QvSlideTransitionTest, ACopySharesTheSlidesButNotTheParent) {
  const boost::shared_ptr<QvSlide> spFirst = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvSlide> spSecond = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvSlideTransition> spSource = boost::make_shared<QvSlideTransition>();
  spSource->Set_iTransition(2);
  spSource->Set_spSlide(0, spFirst);
  spSource->Set_spSlide(1, spSecond);
  spSource->Set_spParentItem(spFirst);
  EXPECT_TRUE(spSource->Get_bModified());

  const boost::shared_ptr<QvSlideTransition> spCopy =
      boost::dynamic_pointer_cast<QvSlideTransition>(spSource->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_FALSE(spCopy->m_id == spSource->m_id);
  EXPECT_EQ(spCopy->Get_iTransition(), 2);
  EXPECT_EQ(spCopy->Get_spSlide(0), spFirst);
  EXPECT_EQ(spCopy->Get_spSlide(1), spSecond);
  EXPECT_FALSE(spCopy->Get_spParentItem());
  spCopy->Reset();
  EXPECT_FALSE(spCopy->Get_spSlide(0));
  EXPECT_EQ(spSource->Get_spSlide(0), spFirst);

  // Assignment shares the slides and keeps the target's parent.
  spCopy->Set_spParentItem(spSecond);
  EXPECT_TRUE(spCopy->Assign(spSource));
  EXPECT_EQ(spCopy->Get_spSlide(1), spSecond);
  EXPECT_EQ(spCopy->Get_spParentItem(), spSecond);
}

TEST_F(QvSlideTransitionTest, AssignAnswersForOtherKindsAndNothing) {
  QvSlideTransition transition;
  transition.Set_iTransition(4);
  EXPECT_TRUE(transition.Assign(boost::make_shared<QvSlide>()));
  EXPECT_EQ(transition.Get_iTransition(), 4);
  EXPECT_FALSE(transition.Assign(boost::shared_ptr<QvItem>()));
}

TEST_F(QvSlideTransitionTest, ItIsSelectedThroughItsSlide) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spSlide->UpdateChildrenIds();
  const boost::shared_ptr<QvSlideTransition> spTransition = spSlide->Get_spSlideTransition(0);
  EXPECT_FALSE(spTransition->Get_bParentSelected());
  spSlide->Set_bSelected(true);
  EXPECT_TRUE(spTransition->Get_bParentSelected());
}

using QvSlideTransitionGLTest = QvGLTest;

TEST_F(QvSlideTransitionGLTest, TheHitBoxIsDrawnAsAWireFrame) {
  // A black outline on a white page.
  UsePixelProjection(false);
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  QvSlideTransition transition;
  // Edges through pixel centres, so the one-pixel lines land on known pixels.
  const double v[6] = {10.5, 100.5, 10.5, 100.5, 0.0, 0.0};
  transition.Get_pbbox(QV_ITEMBBOX_HIT)->SetValues(v);
  transition.Draw_Screen_HitBBox();
  glFinish();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // The outline passes the left edge; the middle of the box stays clear.
  unsigned char rgbaEdge[4] = {};
  unsigned char rgbaMiddle[4] = {};
  ReadPixel(10, 50, rgbaEdge);
  ReadPixel(55, 55, rgbaMiddle);
  EXPECT_LT(rgbaEdge[0] + rgbaEdge[1] + rgbaEdge[2], 3 * 64);
  EXPECT_EQ(rgbaMiddle[0] + rgbaMiddle[1] + rgbaMiddle[2], 3 * 255);
}

}  // namespace

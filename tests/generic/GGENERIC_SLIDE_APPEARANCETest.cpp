// The look canvas and cells share: which edits mark the item, stop lists a file left short, the
// image track's observer registration, and the transfer through a layer style.
#include "GGENERIC_DocRootFixture.h"

#include "generic/slide/GGENERIC_LAYERSTYLE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"

namespace {

using QvSlideAppearanceTest = QvDocRootTest;

// Whatever the constructor left in the modified flag is cleared here, so a true flag later in a
// test comes from that test's own calls.
template <class T>
boost::shared_ptr<T> Unmarked() {
  const boost::shared_ptr<T> sp = boost::make_shared<T>();
  sp->Set_bModified(false);
  return sp;
}

TEST_F(QvSlideAppearanceTest, ColourEditsCompareAsDesigned) {
  const auto spCanvas = Unmarked<QvSlideCanvas>();
  // Differs from the canvas's fill colour in alpha alone. Set_kColor does not count that as a
  // change, so alpha still reads 1.0 and the flag stays clear, while Set_cColor with the same four
  // numbers stores 0.5 and marks the canvas.
  QvColorRgba kAlphaOnly(0.0, 0.0, 0.0, 0.5);
  spCanvas->Set_kColor(QV_PATHPART_FILL, kAlphaOnly);
  EXPECT_EQ(spCanvas->Get_kColor(QV_PATHPART_FILL).m_fA, 1.0);
  EXPECT_FALSE(spCanvas->Get_bModified());
  double rgba[4] = {0.0, 0.0, 0.0, 0.5};
  spCanvas->Set_cColor(QV_PATHPART_FILL, rgba);
  EXPECT_EQ(spCanvas->Get_kColor(QV_PATHPART_FILL).m_fA, 0.5);
  EXPECT_TRUE(spCanvas->Get_bModified());

  const auto spCell = Unmarked<QvSlideCell>();
  // Only w is unlike the cell's present centre, and w does not take part: it reads back as 1.0,
  // not 7.0.
  QvVector4f vOnlyW(0.5, 0.5, 0.0, 7.0);
  spCell->Set_vGradientCenter_t(vOnlyW);
  EXPECT_EQ(spCell->Get_vGradientCenter_t().m_fW, 1.0);
  spCell->Set_fGradientPts(1.0f, 1.0f, 1.0f, 1.0f);
  spCell->Set_eSlideUserTex(QV_SLIDEUSERTEX_IMAGE_02);
  QvColorRgba kStop(0.3, 0.3, 0.3, 1.0);
  spCell->Add_cGradientColor(kStop);
  spCell->Add_fGradientT(0.5f);
  // One check covers all the cell calls above, so a failure here does not tell which of them set
  // the flag.
  EXPECT_FALSE(spCell->Get_bModified());
}

// An edit of "Vign. Radius:" or of a cell's gradient radius is an edit like any other.
TEST_F(QvSlideAppearanceTest, RadiusEditsMarkTheItem) {
  const auto spCanvas = Unmarked<QvSlideCanvas>();
  // A new canvas already has radius 1.0, so this sets an equal value and must not count as an
  // edit; 0.4 then does.
  spCanvas->Set_fVignetteRadius_t(1.0f);
  EXPECT_FALSE(spCanvas->Get_bModified());
  spCanvas->Set_fVignetteRadius_t(0.4f);
  EXPECT_TRUE(spCanvas->Get_bModified());
  const auto spCell = Unmarked<QvSlideCell>();
  spCell->Set_fGradientRadius_t(0.3f);
  EXPECT_TRUE(spCell->Get_bModified());
  // A fresh cell is needed because the gradient radius has already marked spCell, which would let
  // the vignette check pass whatever its setter did.
  const auto spOther = Unmarked<QvSlideCell>();
  spOther->Set_fVignetteRadius_t(0.3f);
  EXPECT_TRUE(spOther->Get_bModified());
}

TEST_F(QvSlideAppearanceTest, StopsPastTheEndAreNeverTouched) {
  const auto spCanvas = Unmarked<QvSlideCanvas>();
  // A new canvas has three stops, indices 0 to 2, so 5 is past the end and reads as opaque black
  // rather than as the last stop.
  const QvColorRgba& kPast = spCanvas->Get_cGradientColor(5);
  EXPECT_EQ(kPast.m_fR, 0.0);
  EXPECT_EQ(kPast.m_fA, 1.0);
  double rgba[4] = {9.0, 9.0, 9.0, 9.0};
  // The array form leaves the caller's buffer as it was, so the 9.0 put there beforehand survives.
  spCanvas->Get_cGradientColor(5, rgba);
  EXPECT_EQ(rgba[0], 9.0);
  // Equal to what a read past the end gives, so setting it at index 5 is no change and does not
  // mark the canvas.
  double black[4] = {0.0, 0.0, 0.0, 1.0};
  spCanvas->Set_cGradientColor(5, black);
  EXPECT_FALSE(spCanvas->Get_bModified());
  double red[4] = {1.0, 0.0, 0.0, 1.0};
  // Red does differ from that black, and the test expects it in the last stop, index 2.
  spCanvas->Set_cGradientColor(5, red);
  EXPECT_EQ(spCanvas->m_vGradientColors[2].m_fR, 1.0);
  // Index 3 is the first one past the three positions: it reads 0, and writing to it must not
  // lengthen the list.
  EXPECT_EQ(spCanvas->Get_fGradientT(3), 0.0f);
  spCanvas->Set_fGradientT(3, 0.5f);
  EXPECT_EQ(spCanvas->Get_nGradientTs(), 3u);

  // A file may leave fewer than two stops: the stop accessors read 0 and write nothing.
  const auto spCell = Unmarked<QvSlideCell>();
  // One colour and no positions: the _02_ colour accessors lack their element at index 1, and the
  // _01_ position accessors theirs at index 0.
  spCell->m_vGradientColors.resize(1);
  spCell->m_vGradientTs.clear();
  EXPECT_EQ(spCell->Get_fGradientColor_02_r(), 0.0);
  spCell->Set_fGradientColor_02_g(0.4);
  EXPECT_EQ(spCell->m_vGradientColors.size(), 1u);
  EXPECT_EQ(spCell->Get_fGradient_01_t(), 0.0);
  spCell->Set_fGradient_01_t(0.5);
  EXPECT_TRUE(spCell->m_vGradientTs.empty());
  spCell->m_vGradientColors.clear();
  // With an empty list there is not even a last stop to take the colour, so the list must stay
  // empty.
  spCell->Set_cGradientColor(0, red);
  EXPECT_TRUE(spCell->m_vGradientColors.empty());
  // Resizing and clearing the vectors directly does not touch the flag, so this shows that the
  // refused writes left it clear too.
  EXPECT_FALSE(spCell->Get_bModified());
  // The counterpart: once index 0 exists again, the same kind of setter stores its value and marks
  // the cell.
  spCell->m_vGradientColors.resize(1);
  spCell->Set_fGradientColor_01_r(0.25);
  EXPECT_EQ(spCell->Get_fGradientColor_01_r(), 0.25);
  EXPECT_TRUE(spCell->Get_bModified());
}

TEST_F(QvSlideAppearanceTest, TheImageTrackListsTheItemOnce) {
  const auto spCell = Unmarked<QvSlideCell>();
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  const boost::shared_ptr<QvTrack> spOther = boost::make_shared<QvTrack>();
  EXPECT_FALSE(spCell->Get_spImageMediaEntry());
  spCell->Set_spImageTrack(spTrack, false);
  EXPECT_TRUE(spCell->Get_bModified());
  // Cleared so that the next check sees only the two repeated calls. Setting the track the cell
  // already has, with either value of the second argument, neither marks the cell nor registers it
  // a second time.
  spCell->Set_bModified(false);
  spCell->Set_spImageTrack(spTrack, false);
  spCell->Set_spImageTrack(spTrack, true);
  EXPECT_FALSE(spCell->Get_bModified());
  EXPECT_EQ(spTrack->Get_nObservers(), 1u);
  // Changing tracks must move the registration: the old track drops to 0 observers as the new one
  // gets 1. Setting null below removes the last one.
  spCell->Set_spImageTrack(spOther, false);
  EXPECT_EQ(spTrack->Get_nObservers(), 0u);
  EXPECT_EQ(spOther->Get_nObservers(), 1u);
  spCell->Set_spImageTrack(nullptr, false);
  EXPECT_EQ(spOther->Get_nObservers(), 0u);
  EXPECT_FALSE(spCell->Get_spImageTrack());
}

TEST_F(QvSlideAppearanceTest, LayerStylesCarryEachKindsOwnMembers) {
  const auto spCanvas = Unmarked<QvSlideCanvas>();
  // The members are written directly, so what the other canvas ends up with can only have come
  // through the style.
  spCanvas->m_eSlideUserTex = QV_SLIDEUSERTEX_IMAGE_03;
  spCanvas->m_eSlideNumberColor = QV_SLIDENUMBERCOLOR_WHITE;
  spCanvas->m_kColorSlideNb = QvColorRgba(1.0, 1.0, 1.0, 1.0);
  spCanvas->m_fCornerRadius_t = 0.3f;
  const boost::shared_ptr<QvLayerStyle> spStyle = boost::make_shared<QvLayerStyle>();
  // Despite its name this fills the style passed in from the canvas; Set_spLayerStyle goes the
  // other way and marks the item that receives the look.
  spCanvas->Get_spLayerStyle(spStyle);
  EXPECT_TRUE(spStyle->m_bChanged);
  const auto spOtherCanvas = Unmarked<QvSlideCanvas>();
  spOtherCanvas->Set_spLayerStyle(spStyle);
  EXPECT_EQ(spOtherCanvas->m_eSlideUserTex, QV_SLIDEUSERTEX_IMAGE_03);
  EXPECT_EQ(spOtherCanvas->m_eSlideNumberColor, QV_SLIDENUMBERCOLOR_WHITE);
  EXPECT_EQ(spOtherCanvas->m_kColorSlideNb.m_fR, 1.0);
  EXPECT_EQ(spOtherCanvas->m_fCornerRadius_t, 0.3f);
  EXPECT_TRUE(spOtherCanvas->Get_bModified());

  const auto spCell = Unmarked<QvSlideCell>();
  spCell->m_eSlideUserTex = QV_SLIDEUSERTEX_IMAGE_01;
  spCell->m_bTextBold = true;
  spCell->m_iTableDesign = 4;
  const boost::shared_ptr<QvLayerStyle> spCellStyle = boost::make_shared<QvLayerStyle>();
  spCell->Get_spLayerStyle(spCellStyle);
  const auto spOtherCell = Unmarked<QvSlideCell>();
  spOtherCell->Set_spLayerStyle(spCellStyle);
  EXPECT_TRUE(spOtherCell->m_bTextBold);
  EXPECT_EQ(spOtherCell->m_iTableDesign, 4);
  // Unlike a canvas, a cell does not pass on its user texture: the source has IMAGE_01, yet the
  // receiving cell still has NONE.
  EXPECT_EQ(spOtherCell->m_eSlideUserTex, QV_SLIDEUSERTEX_NONE);

  // Cleared so that the last check is about the null calls alone; a null style is ignored in both
  // directions.
  spOtherCell->Set_bModified(false);
  spOtherCell->Set_spLayerStyle(nullptr);
  spOtherCell->Get_spLayerStyle(nullptr);
  EXPECT_FALSE(spOtherCell->Get_bModified());
}

}  // namespace

// The orthographic view's navigation, checked against its own geometry: a pan keeps the world point
// under the mouse, the trackball keeps the eye's distance from the origin, a rubber band brings its
// centre to the window's centre; the step and drag zoom factors; degenerate rectangles keep the
// size (a size of 0 would divide every later projection by zero).
//
// ---- Step and drag zooms ----
// ---- Rubber band and boxes ----
// ---- Pans ----
// ---- Trackball ----
#include "geometry/GGEO_ORTHO.h"

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GSITEM_HOST.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

// The window used by almost every test here. Its centre is pixel (400, 300), which the expected
// values write as kNx / 2 and kNy / 2.
constexpr int kNx = 800;
constexpr int kNy = 600;

// The views are built inside the tests, but the scene box, the grid and the item system info are
// static. They outlive a test, so the fixture clears them.
class QvOrthoNavTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvItem::m_systemInfo.Reset();
    QvOrtho::Set_SceneBBox(nullptr);
    QvOrtho::m_spGrid.reset();
  }
  // The same reset runs afterwards, so a test that leaves static state behind cannot change the
  // defaults that later tests in the same program start from.
  void TearDown() override { SetUp(); }

  // The world point on the working plane under a window point.
  static QvVector4f Under(QvOrtho& ortho, double x, double y) {
    QvVector4f v(x, y, 0.0);
    ortho.Get_2d_To_3d(kNx, kNy, 1, &v, true);
    return v;
  }
  // The window point of a world point.
  static QvVector4f Seen(QvOrtho& ortho, const QvVector4f& vWorld) {
    QvVector4f v = vWorld;
    ortho.Get_3d_To_2d(kNx, kNy, 1, &v);
    return v;
  }
};

void ExpectNear(const QvVector4f& a, const QvVector4f& b, double fTolerance, const char* szWhat) {
  EXPECT_NEAR(a.m_fX, b.m_fX, fTolerance) << szWhat;
  EXPECT_NEAR(a.m_fY, b.m_fY, fTolerance) << szWhat;
  EXPECT_NEAR(a.m_fZ, b.m_fZ, fTolerance) << szWhat;
}

// Records the animations the view asks for, as the animator's layer would receive them.
class QvRecordingHost : public QvItemHost {
public:
  // Stores the request and leaves *pf alone. A test can therefore tell a size that was asked for
  // from a size that was already written.
  void Animate_fWorkValue(float* pf, float fTarget, int nSteps, const boost::shared_ptr<QvItem>& spItem) override {
    m_pf = pf;
    m_fTarget = fTarget;
    m_nSteps = nSteps;
    m_spItem = spItem;
  }
  float* m_pf = nullptr;
  float m_fTarget = 0.0f;
  int m_nSteps = 0;
  boost::shared_ptr<QvItem> m_spItem;
};

// ---- Step and drag zooms ----

TEST_F(QvOrthoNavTest, AStepInAndAStepOutDoNotCancel) {
  QvOrtho ortho;
  const float fStart = ortho.size;
  // Cleared by hand so that the check at the end proves the steps set it.
  ortho.m_bModified = false;
  ortho.ZoomIn(false);
  EXPECT_FLOAT_EQ(ortho.size, static_cast<float>(fStart * 0.747));
  ortho.ZoomOut(false);
  // The factors are 0.747 in and 1.253 out, and their product is 0.935991. From the starting 480
  // the size goes to 358.56 and then to about 449.28, not back to 480.
  EXPECT_NEAR(ortho.size, fStart * 0.935991, 1e-3);
  EXPECT_TRUE(ortho.m_bModified);
}

TEST_F(QvOrthoNavTest, AnAnimatedStepAsksTheAnimatorForTheTargetInEightSteps) {
  const boost::shared_ptr<QvRecordingHost> spHost = boost::make_shared<QvRecordingHost>();
  const QvScopedHost<QvItemHost> scopedItemHost(spHost);
  // Held by a shared pointer, unlike the views on the stack in other tests, because the host is
  // handed a shared pointer to the view and the last check compares it with this one.
  const boost::shared_ptr<QvOrtho> spOrtho = boost::make_shared<QvOrtho>();
  const float fStart = spOrtho->size;
  spOrtho->ZoomOut(true);
  EXPECT_EQ(spOrtho->size, fStart) << "the animator moves it, not the call";
  EXPECT_EQ(spHost->m_pf, &spOrtho->size);
  EXPECT_FLOAT_EQ(spHost->m_fTarget, static_cast<float>(fStart * 1.253));
  EXPECT_EQ(spHost->m_nSteps, 8);
  EXPECT_EQ(spHost->m_spItem, spOrtho) << "the view holds the value the animation writes";
}

TEST_F(QvOrthoNavTest, WithoutAnAnimatorTheStepTakesItsTargetAtOnce) {
  QvOrtho ortho;
  const float fStart = ortho.size;
  // Animation is requested, but this test installs no host. The size must still reach 0.747 of its
  // start within the call, or the step would be lost.
  ortho.ZoomIn(true);
  EXPECT_FLOAT_EQ(ortho.size, static_cast<float>(fStart * 0.747));
}

TEST_F(QvOrthoNavTest, NoZoomStepNoZoomIn) {
  QvOrtho ortho;
  const float fStart = ortho.size;
  // The step is static, so it is changed through a scoped value that restores it at the end of the
  // test. With 0 both forms of ZoomIn must leave the size exactly as it was.
  const QvScopedValue scopedZoomStep(QvOrtho::m_ZoomStep, 0.0);
  ortho.ZoomIn(false);
  ortho.ZoomIn(kNx, kNy, 10, 10, false);
  EXPECT_EQ(ortho.size, fStart);
}

// The length is taken as fractions of the window: 80 of 800 is 0.1, so the factor is 1 + 4 * 0.1 =
// 1.4. The sign of dx chooses the direction: right divides the size, left multiplies it. With dx 0
// nothing changes, however long the vertical part. For (80, 60) both fractions are 0.1 and the
// length is sqrt(0.02).
TEST_F(QvOrthoNavTest, ADragZoomsByOnePlusFourTimesItsLengthOverTheWindow) {
  struct {
    int dx, dy;
    double fFactor;
  } const kCases[] = {
      {80, 0, 1.0 / 1.4},
      {-80, 0, 1.4},
      {0, 90, 1.0},
      {80, 60, 1.0 / (1.0 + 4.0 * std::sqrt(0.02))},
  };
  for (const auto& k : kCases) {
    // A new view for each case, so that the factors do not build on each other.
    QvOrtho ortho;
    const float fStart = ortho.size;
    ortho.Zoom_2D(kNx, kNy, k.dx, k.dy);
    EXPECT_FLOAT_EQ(ortho.size, static_cast<float>(fStart * k.fFactor)) << k.dx << ", " << k.dy;
  }
  QvOrtho ortho;
  const float fStart = ortho.size;
  ortho.Zoom_2D(0, kNy, 80, 0);
  EXPECT_EQ(ortho.size, fStart) << "no window, no drag";
}

TEST_F(QvOrthoNavTest, ZoomingInAboutAPointBringsTheCentreContentUnderIt) {
  QvOrtho ortho;
  // Taken before the zoom, while this world point still lies at the window's centre; afterwards
  // the same pixel shows another point.
  const QvVector4f vCentre = Under(ortho, kNx / 2, kNy / 2);
  ortho.ZoomIn(kNx, kNy, 600, 150, false);
  EXPECT_FLOAT_EQ(ortho.size, static_cast<float>(0.48 * 1000 * 0.747));
  // Before the step the old centre content stood under the point; the step shrinks about the centre.
  const QvVector4f vSeen = Seen(ortho, vCentre);
  // With the point (600, 150) the old centre content ends at about (667.74, 99.20). Its offset
  // from the centre, 200 and -150 pixels, is divided by 0.747 because the smaller size magnifies
  // it.
  EXPECT_NEAR(vSeen.m_fX, kNx / 2 + (600 - kNx / 2) / 0.747, 0.01);
  EXPECT_NEAR(vSeen.m_fY, kNy / 2 + (150 - kNy / 2) / 0.747, 0.01);
}

// ---- Rubber band and boxes ----

TEST_F(QvOrthoNavTest, ARubberBandCentresItselfAndSpansTheView) {
  QvOrtho ortho;
  // vE shares its row with vA and vB shares its column, so vA - vE is the band's width in world
  // units and vA - vB its height. All are read before the zoom, which changes what these pixels
  // map to.
  const QvVector4f vA = Under(ortho, 100, 100), vE = Under(ortho, 300, 100), vB = Under(ortho, 100, 400);
  const QvVector4f vMiddle = Under(ortho, 200, 250);
  ortho.ZoomWindow(kNx, kNy, 100, 100, 300, 400, false, false);
  EXPECT_FLOAT_EQ(ortho.size, static_cast<float>(0.5 * (vA - vE).Get_fLength()));
  const QvVector4f vSeen = Seen(ortho, vMiddle);
  EXPECT_NEAR(vSeen.m_fX, kNx / 2, 0.01) << "the band's centre (the pipeline keeps pixels 0.001 inside the window)";
  EXPECT_NEAR(vSeen.m_fY, kNy / 2, 0.01);

  // A second view in the default state, so the world points measured in the first one before its
  // zoom hold here too.
  QvOrtho tall;
  tall.ZoomWindow(kNx, kNy, 100, 100, 300, 400, true, false);
  EXPECT_FLOAT_EQ(tall.size, static_cast<float>(0.5 * (vA - vB).Get_fLength())) << "fit height takes the taller side";
}

TEST_F(QvOrthoNavTest, ARectangleOfNoWidthKeepsTheSize) {
  // The first two cases are the same rectangle, 0 wide and 300 high. Without fit height the width
  // decides and the size stays; with it the height gives a usable size. In the third both sides
  // are 0, so fit height cannot help and the size stays.
  struct {
    int x0, y0, x1, y1;
    bool bFitHeight;
    bool bKeeps;
  } const kCases[] = {
      {200, 100, 200, 400, false, true},
      {200, 100, 200, 400, true, false},
      {200, 300, 200, 300, true, true},
  };
  for (const auto& k : kCases) {
    QvOrtho ortho;
    const float fStart = ortho.size;
    ortho.ZoomWindow(kNx, kNy, k.x0, k.y0, k.x1, k.y1, k.bFitHeight, false);
    if (k.bKeeps)
      EXPECT_EQ(ortho.size, fStart) << k.x0 << " " << k.y0 << " " << k.x1 << " " << k.y1;
    else
      EXPECT_GT(ortho.size, 0.0f);
    // An arbitrary world point. A size of 0 would show here as an infinity or a NaN in the window
    // coordinates.
    QvVector4f v(10.0, 20.0, 30.0);
    ortho.Get_3d_To_2d(kNx, kNy, 1, &v);
    EXPECT_TRUE(std::isfinite(v.m_fX) && std::isfinite(v.m_fY)) << "projections stay finite";
  }
}

TEST_F(QvOrthoNavTest, ZoomingToAPointKeepsAUsableView) {
  QvOrtho ortho;
  QvBBox point;
  // One contribution makes a box without extent on any axis, so the size cannot come from the box
  // alone and must still end above 0.
  point.AcceptContribution(50.0, 0.0, 50.0);
  ortho.ZoomAll(kNx, kNy, &point, false);
  EXPECT_GT(ortho.size, 0.0f);
  EXPECT_TRUE(std::isfinite(ortho.size));
  const QvVector4f vSeen = Seen(ortho, QvVector4f(50.0, 0.0, 50.0));
  EXPECT_NEAR(vSeen.m_fX, kNx / 2, 1.0) << "the point is centred";
  EXPECT_NEAR(vSeen.m_fY, kNy / 2, 1.0);
}

TEST_F(QvOrthoNavTest, ZoomingToABoxFitsItAndResetsTheSlab) {
  QvOrtho ortho;
  // Moved off its default so that the slab check below shows a real reset.
  ortho.zn = 5.0;
  // The arguments are pairs of minimum and maximum for x, y and z. Half the x extent is 100, so
  // ZoomAll gives about 150 and ZoomToBBox, without the 1.5 margin, about 100.
  QvBBox box(-100.0, 100.0, -10.0, 10.0, -50.0, 50.0);
  ortho.ZoomAll(kNx, kNy, &box, false);
  // Top view: x across, z up the window; the box's x extent spans 1/1.5 of the view.
  EXPECT_NEAR(ortho.size, 1.5 * 100.0, 1.5 * 2.0);
  EXPECT_EQ(ortho.zn, -4000.0);
  EXPECT_EQ(ortho.zf, 4000.0);

  QvOrtho fit;
  fit.ZoomToBBox(kNx, kNy, &box, false);
  EXPECT_NEAR(fit.size, 100.0, 2.0) << "no margin";
}

TEST_F(QvOrthoNavTest, ABoxInOnePixelColumnOnlyMarksTheView) {
  QvOrtho ortho;
  const QvVector4f vPos = ortho.pos;
  const float fStart = ortho.size;
  // Only 0.1 wide in x but 200 high in z. The height does not rescue the zoom: size and eye stay,
  // and only the modified flag changes.
  QvBBox thin(0.0, 0.1, -10.0, 10.0, -100.0, 100.0);
  ortho.m_bModified = false;
  ortho.ZoomToBBox(kNx, kNy, &thin, false);
  EXPECT_EQ(ortho.size, fStart);
  ExpectNear(ortho.pos, vPos, 0.0, "the eye");
  EXPECT_TRUE(ortho.m_bModified);
  // A null box has to be accepted; the call only needs to return, and no check follows it.
  ortho.ZoomToBBox(kNx, kNy, nullptr, false);
}

TEST_F(QvOrthoNavTest, ZoomingToNothingShowsTheGridFromTheViewpointsEye) {
  QvOrtho ortho;
  // Eye and prp are shifted by the same 5 and 7, so both have to be put back, not just the eye.
  ortho.pos.Set(5.0, -300.0, 7.0);
  ortho.prp.Set(5.0, 0.0, 7.0);
  ortho.ZoomAll(kNx, kNy, nullptr, false);
  ExpectNear(ortho.pos, QvVector4f(0.0, -576.0, 0.0), 1e-9, "the Top eye");
  ExpectNear(ortho.prp, QvVector4f(0.0, 0.0, 0.0), 0.0, "prp");
  EXPECT_FLOAT_EQ(ortho.size, 480.0f);
}

TEST_F(QvOrthoNavTest, ACubeIsFittedWithAMargin) {
  QvOrtho front(QV_VIEWPOINT_ORTHO_FRONT, false);
  // A cube of edge 200 has a half edge of 100, and the margin of 1.2 makes the size about 120.
  front.ZoomAll_size(kNx, kNy, 200.0, false);
  EXPECT_NEAR(front.size, 1.2 * 100.0, 1.2 * 1.5);
  QvOrtho none(QV_VIEWPOINT_ORTHO_FRONT, false);
  const float fStart = none.size;
  // Edge 0 leaves the size alone, yet the slab is still reset: zn goes from 1 back to -4000.
  none.zn = 1.0;
  none.ZoomAll_size(kNx, kNy, 0.0, false);
  EXPECT_EQ(none.size, fStart);
  EXPECT_EQ(none.zn, -4000.0);
}

TEST_F(QvOrthoNavTest, NegativeWindowSizesMoveNothing) {
  QvOrtho ortho;
  const QvVector4f vPos = ortho.pos;
  const float fStart = ortho.size;
  // The state is checked once after all five calls, so a failure does not tell which of them moved
  // the view.
  ortho.ZoomIn(-1, -1, 10, 10, false);
  ortho.ZoomWindow(-1, -1, 0, 0, 10, 10, true, false);
  ortho.ZoomAll(-1, -1, nullptr, false);
  ortho.Pan_2D(-1, -1, 5, 5);
  ortho.Rotate_2D(-1, -1, 0, 0, 10, 10, false, false, {});
  EXPECT_EQ(ortho.size, fStart);
  ExpectNear(ortho.pos, vPos, 0.0, "the eye");
}

// ---- Pans ----

TEST_F(QvOrthoNavTest, APanKeepsTheWorldPointUnderTheMouse) {
  const qvViewpoint kViews[] = {QV_VIEWPOINT_ORTHO_TOP, QV_VIEWPOINT_ORTHO_FRONT, QV_VIEWPOINT_ORTHO_USER_RF};
  for (qvViewpoint eView : kViews) {
    QvOrtho ortho(eView, false);
    // Puts the working plane away from the origin, so the pan is also checked where the depth is
    // not 0.
    ortho.planedepth = 40.0;
    const QvVector4f vGrabbed = Under(ortho, 250, 420);
    // The grabbed pixel (250, 420) moves by (70, -35) to (320, 385), and the same world point must
    // be found there. The viewpoint stays, whereas a trackball turn makes it custom.
    ortho.Pan_2D(kNx, kNy, 70, -35);
    ExpectNear(Under(ortho, 250 + 70, 420 - 35), vGrabbed, 1e-6, "under the mouse");
    EXPECT_EQ(ortho.viewpoint, eView);
  }
}

TEST_F(QvOrthoNavTest, ArrowsMoveByATenthOfTheSizeAlongUpAndTheScreensRight) {
  // x and y are multiples of the size. At 480 an arrow moves 48 and a page key the full 480.
  // QV_DIRECTION_COUNT is no direction and must move nothing.
  struct {
    qvDirection eDirection;
    double x, y;
  } const kCases[] = {
      {QV_DIRECTION_UP, 0.0, 0.1},       {QV_DIRECTION_DOWN, 0.0, -0.1},     {QV_DIRECTION_LEFT, -0.1, 0.0},
      {QV_DIRECTION_RIGHT, 0.1, 0.0},    {QV_DIRECTION_PAGE_UP, 0.0, 1.0},   {QV_DIRECTION_PAGE_DOWN, 0.0, -1.0},
      {QV_DIRECTION_COUNT, 0.0, 0.0},
  };
  for (const auto& k : kCases) {
    QvOrtho front(QV_VIEWPOINT_ORTHO_FRONT, false);
    front.pos.Set(0.0, 0.0, 500.0);
    const double s = front.size;
    const QvVector4f vSeen = Seen(front, QvVector4f(0.0, 0.0, 0.0));
    front.PanArrow(k.eDirection);
    ExpectNear(front.pos, QvVector4f(k.x * s, k.y * s, 500.0), 1e-9, "the eye");
    // Eye and prp shift by the same amount, which keeps the direction of view.
    ExpectNear(front.prp, QvVector4f(k.x * s, k.y * s, 0.0), 1e-9, "prp");
    // The shift must not add into w, which has to stay 1 for a point.
    EXPECT_EQ(front.pos.m_fW, 1.0);
    if (k.eDirection == QV_DIRECTION_RIGHT) {
      EXPECT_LT(Seen(front, QvVector4f(0.0, 0.0, 0.0)).m_fX, vSeen.m_fX) << "the content goes left";
    }
  }
}

// ---- Trackball ----

TEST_F(QvOrthoNavTest, TheTrackballTurnsTheEyeAboutTheOrigin) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_FRONT, false);
  const double fDistance = ortho.pos.Get_fLength();
  const QvVector4f vStart = ortho.pos;
  ortho.Rotate_2D(kNx, kNy, 400, 300, 460, 330, false, false, {});
  EXPECT_NEAR(ortho.pos.Get_fLength(), fDistance, 1e-6 * fDistance);
  // Needed beside the distance check, which an eye that never moved would pass as well.
  EXPECT_GT((ortho.pos - vStart).Get_fLength(), 1.0) << "the eye moved";
  EXPECT_EQ(ortho.viewpoint, QV_VIEWPOINT_ORTHO_CUSTOM);
  EXPECT_EQ(ortho.grid_map_mode, 1);
  EXPECT_EQ(ortho.planedepth, 0.0);
  ExpectNear(ortho.prp, QvVector4f(0.0, 0.0, 0.0), 0.0, "prp stays");
}

TEST_F(QvOrthoNavTest, TheTrackballWithAnItemTurnsOnlyTheItem) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_FRONT, false);
  const QvVector4f vPos = ortho.pos, vUp = ortho.up;
  const boost::shared_ptr<QvTransform> spItem = boost::make_shared<QvTransform>();
  // A start rotation other than zero, so the final check measures the change from (10, 0, 0) and
  // not merely a rotation that is present.
  spItem->Set_vRotation(10.0, 0.0, 0.0);
  ortho.m_bModified = false;
  ortho.Rotate_2D(kNx, kNy, 400, 300, 460, 300, false, false, spItem);
  ExpectNear(ortho.pos, vPos, 0.0, "the eye");
  ExpectNear(ortho.up, vUp, 0.0, "up");
  EXPECT_EQ(ortho.viewpoint, QV_VIEWPOINT_ORTHO_FRONT);
  EXPECT_EQ(ortho.grid_map_mode, 0);
  EXPECT_TRUE(ortho.m_bModified);
  double x = 0.0, y = 0.0, z = 0.0;
  spItem->Get_vRotation(&x, &y, &z);
  EXPECT_GT(std::fabs(x - 10.0) + std::fabs(y) + std::fabs(z), 1.0) << "the item turned";
}

TEST_F(QvOrthoNavTest, NoDragNoTurn) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_FRONT, false);
  const QvVector4f vPos = ortho.pos;
  // Start and end are the same pixel, so there is no turn to make. The viewpoint must stay Front
  // too, not become custom as after a real drag.
  ortho.Rotate_2D(kNx, kNy, 400, 300, 400, 300, false, false, {});
  ExpectNear(ortho.pos, vPos, 0.0, "the eye");
  EXPECT_EQ(ortho.viewpoint, QV_VIEWPOINT_ORTHO_FRONT);
}

TEST_F(QvOrthoNavTest, AViewOfSizeZeroIsNotMovedIntoNumbersThatAreNot) {
  QvOrtho ortho;
  // Set directly, since the zooms tested above avoid reaching it. Pan, rubber band and trackball
  // then run on the same view, and eye and prp must still be finite.
  ortho.size = 0.0f;
  ortho.Pan_2D(kNx, kNy, 10, 10);
  ortho.ZoomWindow(kNx, kNy, 0, 0, 100, 100, true, false);
  ortho.Rotate_2D(kNx, kNy, 400, 300, 460, 330, false, false, {});
  EXPECT_TRUE(std::isfinite(ortho.pos.m_fX) && std::isfinite(ortho.pos.m_fY) && std::isfinite(ortho.pos.m_fZ));
  EXPECT_TRUE(std::isfinite(ortho.prp.m_fX));
}

}  // namespace

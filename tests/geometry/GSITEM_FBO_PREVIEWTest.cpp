// Off-screen previews: units and their textures made and drawn in the headless context and read
// back, the sharing of units by size, the listing of the shared units, and every way a preview
// update can fail.
#include "GSITEM_DRAWTestItems.h"
#include "geometry/GGEO_GL.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"

// glext.h declares glBindFramebuffer and its kin only where this macro is already defined, so it
// has to stand above the GL includes.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>
#include <optional>

namespace {

constexpr GLenum kFramebufferBinding = 0x8CA6;  // GL_FRAMEBUFFER_BINDING

GLint BoundFramebuffer() {
  // A failed query writes nothing, so -1 survives, and no frame buffer has that number; 0 is the
  // window's own.
  GLint i = -1;
  glGetIntegerv(kFramebufferBinding, &i);
  return i;
}

// A stand-in for the scene's frame drawing that paints the target: the left half red over a
// blue background, and records what it was asked.
class QvPaintingDrawHost : public QvGeoDrawHost {
public:
  void DrawGeometry_GL(const boost::shared_ptr<QvGeometry>& spGeometry, const boost::shared_ptr<QvChange>& spChange,
                       unsigned nWidth, unsigned nHeight) override {
    // The pictures of the test scene's materials, drawn as it is built, are not the test's draws.
    if (spGeometry && spGeometry->Get_eGeometry() == QV_GEOMETRY_CHILD_PREVIEW_MATERIAL) {
      QvGeoDrawHost::DrawGeometry_GL(spGeometry, spChange, nWidth, nHeight);
      return;
    }
    ++m_nDraws;
    m_spGeometry = spGeometry;
    m_spChange = spChange;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    // These flags and the binding are sampled during the call because they are gone afterwards:
    // the tests expect m_bUpdatingPreview and m_bRendering false, and the old binding back, once
    // the update or the drawing has returned.
    m_bUpdatingPreviewSeen = QvItem::m_bUpdatingPreview;
    m_bRenderingSeen = QvGeometry::m_bRendering;
    m_spRenderingChangeSeen = QvGeometry::m_spRenderingChange;
    m_iBoundWhileDrawing = BoundFramebuffer();
    glViewport(0, 0, static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight));
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With both matrices at identity, the quad's x from -1 to 0 covers the left half of the
    // viewport set above: columns 0 to 31 of a 64-wide target, and up to about column 271 of a
    // 543-wide one.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    QvGeoGL::SolidQuad(-1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f);
    // The clear colour belongs to the context and outlives this call. Zeros put back here keep the
    // blue out of a later glClear that sets no colour of its own.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  }
  int m_nDraws = 0;
  boost::shared_ptr<QvGeometry> m_spGeometry;
  boost::shared_ptr<QvChange> m_spChange;
  unsigned m_nWidth = 0;
  unsigned m_nHeight = 0;
  bool m_bUpdatingPreviewSeen = false;
  bool m_bRenderingSeen = false;
  boost::shared_ptr<QvChange> m_spRenderingChangeSeen;
  GLint m_iBoundWhileDrawing = -1;
};

// A stand-in for the library's targets for previews.
class QvPreviewTargetsHost : public QvTestItemHost {
public:
  // The getters read the members at each call, so a test takes a target away by resetting its
  // pointer, even between two updates of one item.
  boost::shared_ptr<QvGeometry> Get_spTarget_Top_Geometry() override { return m_spGeometry; }
  boost::shared_ptr<QvChange> Get_spTargetChange() override { return m_spTargetChange; }
  boost::shared_ptr<QvChange> Get_spPlayingChange() override { return m_spPlayingChange; }
  boost::shared_ptr<QvSlideCanvas> Get_spTargetSlideCanvas() override { return m_spCanvas; }
  boost::shared_ptr<QvItem> Get_spTargetSlideCanvasItem() override { return m_spPageItem; }
  // A page, once there is one, paints its left half green.
  void DrawFrameForeground_GL(unsigned nWidth, unsigned nHeight) override {
    ++m_nPageDraws;
    if (!m_spPageItem) return;
    // Nothing is cleared here, so the right half shows whatever the target held before. The page
    // test relies on that to tell black from the earlier blue.
    glViewport(0, 0, static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    QvGeoGL::SolidQuad(-1.0f, -1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
  }
  // Member initialisers run when the fixture is constructed, before SetUp installs the painting
  // host, so nothing drawn while this scene is built reaches that host.
  boost::shared_ptr<QvGeometry> m_spGeometry = MakeTestScene(true);
  boost::shared_ptr<QvItem> m_spPageItem;
  int m_nPageDraws = 0;
  boost::shared_ptr<QvChange> m_spTargetChange = boost::make_shared<QvChange>();
  boost::shared_ptr<QvChange> m_spPlayingChange;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas = boost::make_shared<QvSlideCanvas>();
};

// Bytes of pixel (x, y), 0-based from the bottom left, of a 4-byte texture.
std::vector<int> TexturePixel(QvGLTexture& tex, unsigned x, unsigned y) {
  const unsigned char* p = tex.Get_pBytes() + (y * tex.m_nNx + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

class OffscreenPreview : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    // The map is static and outlives a test. A unit left under 543 x 405 would be found by the
    // next item of that size, old share count included, and the tests that expect exactly 1 or 2
    // would fail.
    QvItem::Get_rmapSharedGLUnits().clear();
    m_scopedGeoDrawHost.emplace(m_spDrawHost);
    m_scopedItemHost.emplace(m_spHost);
  }
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedGeoDrawHost;
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  void TearDown() override {
    QvItem::Get_rmapSharedGLUnits().clear();
  }
  boost::shared_ptr<QvDrawnItem> NewItem(int iResolution) {
    boost::shared_ptr<QvDrawnItem> sp = boost::make_shared<QvDrawnItem>(QV_ITEMTYPE_SLIDE);
    sp->m_iResolution = iResolution;
    sp->m_bModified = true;
    return sp;
  }
  boost::shared_ptr<QvPaintingDrawHost> m_spDrawHost = boost::make_shared<QvPaintingDrawHost>();
  boost::shared_ptr<QvPreviewTargetsHost> m_spHost = boost::make_shared<QvPreviewTargetsHost>();
};

constexpr int kRes720p = 7;     // 1280 x 720
constexpr int kResPreview = 15;  // 543 x 405

}  // namespace

TEST(MovieResolutionSize, PresetsAndOutOfRange) {
  struct {
    int iResolution;
    unsigned nWidth, nHeight;
  } const cases[] = {{0, 720, 576},    {1, 720, 480},    {3, 480, 360},    {4, 960, 540},   {6, 1024, 768},
                     {7, 1280, 720},   {8, 1920, 1080},  {10, 2048, 1536}, {11, 3840, 2160}, {13, 4520, 2540},
                     {14, 7680, 4320}, {15, 543, 405},   {16, 480, 360}};
  for (const auto& c : cases) {
    unsigned w = 0, h = 0, fps = 0;
    EXPECT_TRUE(Get_nMovieResolutionSize(static_cast<qvMovieResolution>(c.iResolution), w, h, fps));
    EXPECT_EQ(w, c.nWidth) << c.iResolution;
    EXPECT_EQ(h, c.nHeight) << c.iResolution;
    EXPECT_EQ(fps, 30u);
  }
  // Three values that differ from each other and from every row above show that a refused id, be
  // it the count itself or -1, leaves all the outputs untouched.
  unsigned w = 1, h = 2, fps = 3;
  EXPECT_FALSE(Get_nMovieResolutionSize(QV_MOVIERESOLUTION_COUNT, w, h, fps));
  EXPECT_FALSE(Get_nMovieResolutionSize(static_cast<qvMovieResolution>(-1), w, h, fps));
  EXPECT_EQ(w, 1u);
  EXPECT_EQ(h, 2u);
  EXPECT_EQ(fps, 3u);
}

TEST_F(OffscreenPreview, AllocatedUnitHasItsTextureButNoFrameBufferYet) {
  const boost::shared_ptr<QvGLUnit> spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(256, 158);
  ASSERT_TRUE(spUnit);
  EXPECT_EQ(spUnit->m_nWidth, 256u);
  EXPECT_EQ(spUnit->m_nHeight, 158u);
  // Allocation counts no holder. The count rises when an item takes the unit in an update, so two
  // items of one size give 2.
  EXPECT_EQ(spUnit->m_iSharedBy, 0);
  EXPECT_FALSE(spUnit->m_bDrawn);
  // Zero means no frame buffer object yet; the unit makes its own at the first drawing that has a
  // scene.
  EXPECT_EQ(spUnit->Get_nFramebuffer(), 0u);
  ASSERT_TRUE(spUnit->m_spGLTexture);
  QvGLTexture& tex = *spUnit->m_spGLTexture;
  EXPECT_EQ(tex.m_nNx, 256u);
  EXPECT_EQ(tex.m_nNy, 158u);
  EXPECT_EQ(tex.m_nBytesPerPixel, 4u);
  EXPECT_EQ(tex.Get_nBytes(), 256u * 158u * 4u);
  EXPECT_EQ(tex.Get_wszHint(), L"SlideCell FBO Tex");
  EXPECT_NE(tex.m_nGLName, 0u);
  // To glIsTexture a name that was only generated is not yet a texture; it has to have been bound
  // once.
  EXPECT_TRUE(glIsTexture(tex.m_nGLName));
  EXPECT_EQ(tex.Get_eItemType(), QV_ITEMTYPE_GLTEXTURE);
  // A new unit of its own is 512 x 512.
  EXPECT_EQ(QvGLUnit().m_nWidth, 512u);
  EXPECT_EQ(QvGLUnit().m_nHeight, 512u);
}

TEST_F(OffscreenPreview, UnitsGLCannotHoldAreNotMade) {
  GLint nMax = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMax);
  // glTexImage2D itself accepts a zero width or height, so no GL error would report these two
  // sizes; the allocation has to refuse them on its own.
  EXPECT_FALSE(QvGLUnit::Alloc_GLUnit_n_GLTexture(0, 64));
  EXPECT_FALSE(QvGLUnit::Alloc_GLUnit_n_GLTexture(64, 0));
  EXPECT_FALSE(QvGLUnit::Alloc_GLUnit_n_GLTexture(static_cast<unsigned>(nMax) + 1, 4));
}

TEST_F(OffscreenPreview, DrawingIntoTheUnitLeavesTheWindowAlone) {
  ASSERT_TRUE(QvGLUnit::Get_bFramebufferSupported());
  const boost::shared_ptr<QvGLUnit> spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(64, 32);
  ASSERT_TRUE(spUnit);
  const boost::shared_ptr<QvGeometry> spScene = MakeTestScene(true);
  const boost::shared_ptr<QvChange> spChange = boost::make_shared<QvChange>();
  const GLint iWindow = BoundFramebuffer();

  ASSERT_TRUE(spUnit->Draw_GEOMETRY_To_GLTexture(spScene, spChange, 64, 32));
  EXPECT_EQ(m_spDrawHost->m_nDraws, 1);
  EXPECT_EQ(m_spDrawHost->m_spGeometry, spScene);
  EXPECT_EQ(m_spDrawHost->m_spChange, spChange);
  // The drawing knew it drew off screen, and for which change; neither outlasts it.
  EXPECT_TRUE(m_spDrawHost->m_bRenderingSeen);
  EXPECT_EQ(m_spDrawHost->m_spRenderingChangeSeen, spChange);
  EXPECT_FALSE(QvGeometry::m_bRendering);
  EXPECT_FALSE(QvGeometry::m_spRenderingChange);
  EXPECT_EQ(m_spDrawHost->m_iBoundWhileDrawing, static_cast<GLint>(spUnit->Get_nFramebuffer()));
  EXPECT_NE(spUnit->Get_nFramebuffer(), 0u);
  EXPECT_NE(spUnit->Get_nDepthRenderbuffer(), 0u);
  EXPECT_TRUE(spUnit->m_bDrawn);
  EXPECT_EQ(BoundFramebuffer(), iWindow);

  QvGLTexture& tex = *spUnit->m_spGLTexture;
  // The drawing leaves its picture in GL, and this fetches it into the bytes that TexturePixel
  // reads. Column 5 lies left of the middle at 32, so it is red; column 58 lies right of it, so it
  // is blue.
  tex.GPU_To_Bytes();
  EXPECT_EQ(TexturePixel(tex, 5, 5), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(TexturePixel(tex, 58, 26), (std::vector<int>{0, 0, 255, 255}));
  glViewport(0, 0, kWidth, kHeight);
  unsigned char rgba[4];
  ReadPixel(5, 5, rgba);
  EXPECT_EQ(rgba[0], 0) << "the window's pixels stay cleared";
  EXPECT_EQ(rgba[2], 0);

  // The second drawing only binds what the first one made.
  const unsigned nFramebuffer = spUnit->Get_nFramebuffer();
  ASSERT_TRUE(spUnit->Draw_GEOMETRY_To_GLTexture(spScene, {}, 64, 32));
  EXPECT_EQ(spUnit->Get_nFramebuffer(), nFramebuffer);
  EXPECT_EQ(m_spDrawHost->m_nDraws, 2);
  EXPECT_FALSE(m_spDrawHost->m_spChange);
}

TEST_F(OffscreenPreview, DrawingRestoresAFrameBufferTheCallerHadBound) {
  // A widget that draws into a frame buffer of its own gets it back after a preview.
  const boost::shared_ptr<QvGLUnit> spOuter = QvGLUnit::Alloc_GLUnit_n_GLTexture(16, 16);
  const boost::shared_ptr<QvGLUnit> spInner = QvGLUnit::Alloc_GLUnit_n_GLTexture(32, 32);
  ASSERT_TRUE(spOuter && spInner);
  const boost::shared_ptr<QvGeometry> spScene = MakeTestScene(true);
  // The first drawing is what creates the outer frame buffer. Without it Get_nFramebuffer() would
  // still be 0, the bind below would select the window, and the check could not tell a restored
  // binding from one simply reset to 0.
  ASSERT_TRUE(spOuter->Draw_GEOMETRY_To_GLTexture(spScene, {}, 16, 16));
  glBindFramebuffer(GL_FRAMEBUFFER, spOuter->Get_nFramebuffer());
  ASSERT_TRUE(spInner->Draw_GEOMETRY_To_GLTexture(spScene, {}, 32, 32));
  EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(spOuter->Get_nFramebuffer()));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(OffscreenPreview, EmptySceneDrawsNothing) {
  const boost::shared_ptr<QvGLUnit> spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(16, 16);
  ASSERT_TRUE(spUnit);
  // A change without a scene is refused before any frame buffer is made, which is why the unit's
  // number stays 0.
  EXPECT_FALSE(spUnit->Draw_GEOMETRY_To_GLTexture({}, boost::make_shared<QvChange>(), 16, 16));
  EXPECT_EQ(spUnit->Get_nFramebuffer(), 0u);
  EXPECT_FALSE(spUnit->m_bDrawn);
  EXPECT_EQ(m_spDrawHost->m_nDraws, 0);
  EXPECT_EQ(BoundFramebuffer(), 0);
}

TEST_F(OffscreenPreview, PreviewIsDrawnAndReadBack) {
  const boost::shared_ptr<QvDrawnItem> spItem = NewItem(kResPreview);
  // This test never calls GPU_To_Bytes, so the pixels checked at the end can only be there because
  // the update read them back itself.
  ASSERT_TRUE(spItem->UpdateFBOPreview(true));
  EXPECT_FALSE(spItem->m_bModified);
  EXPECT_FALSE(QvItem::m_bUpdatingPreview);
  EXPECT_TRUE(m_spDrawHost->m_bUpdatingPreviewSeen);
  EXPECT_EQ(m_spDrawHost->m_spGeometry, m_spHost->m_spGeometry);
  EXPECT_EQ(m_spDrawHost->m_spChange, m_spHost->m_spTargetChange);
  EXPECT_EQ(m_spDrawHost->m_nWidth, 543u);
  EXPECT_EQ(m_spDrawHost->m_nHeight, 405u);
  EXPECT_TRUE(spItem->Get_bGLTexturePreviewDrawn());

  const boost::shared_ptr<QvGLTexture> spTex = spItem->Get_spGLTexturePreview();
  ASSERT_TRUE(spTex);
  EXPECT_EQ(spTex->m_nNx, 543u);
  EXPECT_EQ(spTex->m_nNy, 405u);
  // The bytes were read back: red on the left, blue on the right.
  EXPECT_EQ(TexturePixel(*spTex, 10, 200), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(TexturePixel(*spTex, 530, 200), (std::vector<int>{0, 0, 255, 255}));
}

// The target slide's page is its movie frame: without a scene or a change its cells still draw,
// over black rather than over the picture before.
TEST_F(OffscreenPreview, TheTargetPageDrawsWithoutASceneOrAChange) {
  const boost::shared_ptr<QvDrawnItem> spPage = NewItem(kResPreview);
  // Being the host's target page item is what sets this item apart: spOther, below, has the same
  // size and the same missing targets, yet its update is refused.
  m_spHost->m_spPageItem = spPage;
  ASSERT_TRUE(spPage->UpdateFBOPreview(true));
  EXPECT_EQ(m_spDrawHost->m_nDraws, 1) << "with a scene, the scene is drawn beneath the page";
  EXPECT_EQ(m_spHost->m_nPageDraws, 1);
  m_spHost->m_spGeometry.reset();
  m_spHost->m_spTargetChange.reset();
  spPage->m_bModified = true;
  ASSERT_TRUE(spPage->UpdateFBOPreview(true));
  EXPECT_FALSE(spPage->m_bModified);
  EXPECT_EQ(m_spDrawHost->m_nDraws, 1);
  EXPECT_EQ(m_spHost->m_nPageDraws, 2);
  const boost::shared_ptr<QvGLTexture> spTex = spPage->Get_spGLTexturePreview();
  ASSERT_TRUE(spTex);
  EXPECT_EQ(TexturePixel(*spTex, 10, 200), (std::vector<int>{0, 255, 0, 255}));
  // The first update left blue here, and the page paints only the left half without clearing. The
  // black must therefore come from the update clearing the unit before the page draws, and it is
  // opaque: alpha 255.
  EXPECT_EQ(TexturePixel(*spTex, 530, 200), (std::vector<int>{0, 0, 0, 255})) << "the old blue is gone";
  // Any other item still needs both.
  const boost::shared_ptr<QvDrawnItem> spOther = NewItem(kResPreview);
  EXPECT_FALSE(spOther->UpdateFBOPreview(false));
  EXPECT_EQ(m_spHost->m_nPageDraws, 2);
}

TEST_F(OffscreenPreview, PlayingChangeComesFirst) {
  m_spHost->m_spPlayingChange = boost::make_shared<QvChange>();
  const boost::shared_ptr<QvDrawnItem> spItem = NewItem(kResPreview);
  ASSERT_TRUE(spItem->UpdateFBOPreview(false));
  EXPECT_EQ(m_spDrawHost->m_spChange, m_spHost->m_spPlayingChange);
}

TEST_F(OffscreenPreview, ItemsOfOneSizeShareOneUnit) {
  const boost::shared_ptr<QvDrawnItem> spA = NewItem(kResPreview);
  const boost::shared_ptr<QvDrawnItem> spB = NewItem(kResPreview);
  ASSERT_TRUE(spA->UpdateFBOPreview(false));
  // Each item adds one when it takes the unit: 0 to 1 with spA, then 1 to 2 with spB, which finds
  // the unit under 543 x 405 instead of allocating another.
  ASSERT_TRUE(spB->UpdateFBOPreview(false));
  ASSERT_TRUE(spA->m_spUnit);
  EXPECT_EQ(spA->m_spUnit, spB->m_spUnit);
  EXPECT_EQ(spA->m_spUnit->m_iSharedBy, 2);
  EXPECT_EQ(QvItem::Get_rmapSharedGLUnits().size(), 1u);
  EXPECT_EQ(QvItem::Get_spSharedGLUnit(543, 405), spA->m_spUnit);
  // A second update of an item that holds the unit of its size takes nothing new.
  ASSERT_TRUE(spA->UpdateFBOPreview(false));
  EXPECT_EQ(spA->m_spUnit->m_iSharedBy, 2);
}

TEST_F(OffscreenPreview, ChangedResolutionMovesToTheUnitOfTheNewSize) {
  const boost::shared_ptr<QvDrawnItem> spItem = NewItem(kResPreview);
  ASSERT_TRUE(spItem->UpdateFBOPreview(false));
  const boost::shared_ptr<QvGLUnit> spOld = spItem->m_spUnit;
  // The modified mark is not set again here, so the new size alone has to be enough to move the
  // item to another unit.
  spItem->m_iResolution = kRes720p;
  ASSERT_TRUE(spItem->UpdateFBOPreview(false));
  ASSERT_TRUE(spItem->m_spUnit);
  EXPECT_NE(spItem->m_spUnit, spOld);
  EXPECT_EQ(spItem->m_spUnit->m_nWidth, 1280u);
  EXPECT_EQ(spItem->m_spUnit->m_nHeight, 720u);
  EXPECT_EQ(QvItem::Get_spSharedGLUnit(543, 405), spOld) << "the old unit stays in the map";
  EXPECT_EQ(QvItem::Get_spSharedGLUnit(1280, 720), spItem->m_spUnit);
  EXPECT_EQ(spOld->m_iSharedBy, 1) << "share counts only grow";
}

// A false flag takes that target away from the host, and a true one leaves the host's default as
// it is. The name becomes the suffix of the generated test, so it must be unique and made of
// characters gtest allows in a test name.
struct qvMissingTarget {
  const char* szName;
  bool bPlaying, bTarget, bCanvas, bGeometry;
};

class PreviewWithoutTarget : public OffscreenPreview, public ::testing::WithParamInterface<qvMissingTarget> {};

// Every missing target means no picture: false, the item stays modified (a later update draws it),
// but it has taken its unit.
TEST_P(PreviewWithoutTarget, FailsAndKeepsTheItemModified) {
  const qvMissingTarget& c = GetParam();
  if (!c.bPlaying) m_spHost->m_spPlayingChange.reset();
  if (!c.bTarget) m_spHost->m_spTargetChange.reset();
  if (!c.bCanvas) m_spHost->m_spCanvas.reset();
  if (!c.bGeometry) m_spHost->m_spGeometry.reset();
  const boost::shared_ptr<QvDrawnItem> spItem = NewItem(kResPreview);
  EXPECT_FALSE(spItem->UpdateFBOPreview(true));
  EXPECT_TRUE(spItem->m_bModified);
  EXPECT_FALSE(QvItem::m_bUpdatingPreview);
  EXPECT_EQ(m_spDrawHost->m_nDraws, 0);
  ASSERT_TRUE(spItem->m_spUnit);
  // A count of 1 after a failure shows that the unit is taken before the targets are checked. Its
  // texture exists by then, but the drawn flag stays false, as nothing was painted into it.
  EXPECT_EQ(spItem->m_spUnit->m_iSharedBy, 1);
  EXPECT_FALSE(spItem->Get_bGLTexturePreviewDrawn());
}

// NoChange clears the playing and the target change together, since either one would be enough to
// draw. The other two rows keep a change and drop a single target, so the failure can only be due
// to that one.
INSTANTIATE_TEST_SUITE_P(Targets, PreviewWithoutTarget,
                         ::testing::Values(qvMissingTarget{"NoChange", false, false, true, true},
                                           qvMissingTarget{"NoCanvas", false, true, false, true},
                                           qvMissingTarget{"NoTopGeometry", true, true, true, false}),
                         [](const ::testing::TestParamInfo<qvMissingTarget>& info) { return info.param.szName; });

TEST_F(OffscreenPreview, WithoutTopGeometryTheUnitKeepsItsPicture) {
  const boost::shared_ptr<QvDrawnItem> spItem = NewItem(kResPreview);
  ASSERT_TRUE(spItem->UpdateFBOPreview(false));
  spItem->m_bModified = true;
  m_spHost->m_spGeometry.reset();
  // The result tells of this update, not of whether a picture exists: it is false while the unit
  // still counts as drawn from the first update. A caller may go on showing the older picture.
  EXPECT_FALSE(spItem->UpdateFBOPreview(false));
  EXPECT_TRUE(spItem->m_bModified);
  EXPECT_TRUE(spItem->Get_bGLTexturePreviewDrawn());
  EXPECT_EQ(m_spDrawHost->m_nDraws, 1);
}

TEST_F(OffscreenPreview, ItemWithoutUnitHasNoPreview) {
  const boost::shared_ptr<QvTestItem> spItem = boost::make_shared<QvTestItem>(QV_ITEMTYPE_SLIDE);
  EXPECT_FALSE(spItem->Get_spGLTexturePreview());
  EXPECT_FALSE(spItem->Get_bGLTexturePreviewDrawn());
}

TEST_F(OffscreenPreview, SharedUnitsAreListedInKeyOrder) {
  EXPECT_EQ(QvItem::Get_wszSharedGLUnits(), L"");
  const boost::shared_ptr<QvGLUnit> sp512 = boost::make_shared<QvGLUnit>();
  // This unit is a default one of 512 x 512, yet it is listed as 1280 x 720: the listing takes the
  // size from the key and only the share count from the unit. Nor is the order that of storing or
  // of width, since 1280 comes before 512, as it would when sizes are compared as text.
  const boost::shared_ptr<QvGLUnit> sp720 = boost::make_shared<QvGLUnit>();
  sp512->m_iSharedBy = 3;
  sp720->m_iSharedBy = 1;
  QvItem::Set_spSharedGLUnit(512, 512, sp512);
  QvItem::Set_spSharedGLUnit(1280, 720, sp720);
  EXPECT_EQ(QvItem::Get_wszSharedGLUnits(), L"1: res=1280 x 720, \tshared by=1\n2: res=512 x 512, \tshared by=3");
  // Storing under a size replaces the unit there.
  QvItem::Set_spSharedGLUnit(512, 512, sp720);
  EXPECT_EQ(QvItem::Get_spSharedGLUnit(512, 512), sp720);
  // A size that was never stored gives null, and the lookup adds no empty entry: the map still
  // holds 2 units after it.
  EXPECT_FALSE(QvItem::Get_spSharedGLUnit(512, 513));
  EXPECT_EQ(QvItem::Get_rmapSharedGLUnits().size(), 2u);
}

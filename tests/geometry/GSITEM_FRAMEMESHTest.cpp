// Frame meshes: what the upkeep asks of the modeller and of each mesh (through a recording mesh
// host over stand-in meshes), for canvases and cells, image and movie fills, and the modeller's
// empty result while polygon meshes are not built.
#include "GSITEM_DRAWTestItems.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GSITEM_FRAMEMESH.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// A stand-in for the mesh code, recording over the stand-in meshes. With bMakeMeshes it answers
// the modeller with a new mesh, as the mesh code will once it builds them.
class QvRecordingMeshHost : public QvFrameMeshHost {
public:
  // By default the answer is the item itself seen as a mesh, which is null for a cell or a canvas,
  // so the upkeep gets nothing. Requests are counted before either answer, and the meshes made
  // here are kept in the order of asking, for the tests to compare by pointer.
  boost::shared_ptr<QvPolyMesh> Get_spPolyMesh(const boost::shared_ptr<QvItem>& spItem) override {
    ++m_nAsked;
    if (!m_bMakeMeshes) return boost::dynamic_pointer_cast<QvPolyMesh>(spItem);
    boost::shared_ptr<QvPolyMesh> sp = boost::make_shared<QvTestPolyMesh>();
    m_vspMade.push_back(sp);
    return sp;
  }
  void Transform(const boost::shared_ptr<QvPolyMesh>& sp, QvMatrix4f* pm) override {
    // The matrix is copied, as the pointer may refer to a local of the caller that is gone by the
    // time the test reads it.
    Rec(sp).m_mTransform = *pm;
    ++Rec(sp).m_nTransforms;
  }
  void Set_spGLTexture(const boost::shared_ptr<QvPolyMesh>& sp, const boost::shared_ptr<QvGLTexture>& spTex) override {
    Rec(sp).m_spTexture = spTex;
    // Tells a texture set to none from one never set: both can leave m_spTexture null, but only
    // the first means that the upkeep emptied it.
    Rec(sp).m_bTextureSet = true;
  }
  qvDrawingFill Get_eFill(const boost::shared_ptr<QvPolyMesh>& sp) override {
    return static_cast<qvDrawingFill>(Rec(sp).m_iFill);
  }
  void GenBBoxTexCoords(const boost::shared_ptr<QvPolyMesh>& sp, qvAxisPlane e, float f, unsigned w,
                        unsigned h) override {
    Rec(sp).m_iTexPlane = e, Rec(sp).m_fTexScale = f, Rec(sp).m_nTexW = w, Rec(sp).m_nTexH = h;
    ++Rec(sp).m_nTexCoordRuns;
  }
  void UpdateGradientColors(const boost::shared_ptr<QvPolyMesh>& sp, qvDrawingFill eFill, qvFrameMesh eMesh,
                            const boost::shared_ptr<QvItem>& spItem) override {
    Rec(sp).m_iColorFill = eFill, Rec(sp).m_iColorMesh = eMesh, Rec(sp).m_pColorItem = spItem.get();
    ++Rec(sp).m_nColorRuns;
  }
  bool m_bMakeMeshes = false;
  int m_nAsked = 0;
  std::vector<boost::shared_ptr<QvPolyMesh>> m_vspMade;
};

// A media entry's picture: an image or a movie item of a size, each with its texture.
class QvPictureItem : public QvTestItem {
public:
  QvPictureItem(qvItemType e, unsigned w, unsigned h) : QvTestItem(e), m_nW(w), m_nH(h) {}
  unsigned Get_nNx() override { return m_nW; }
  unsigned Get_nNy() override { return m_nH; }
  bool OnEnteringEdit() override {
    ++m_nEntered;
    return true;
  }
  unsigned m_nW, m_nH;
  int m_nEntered = 0;
};

// A stand-in for the library's media entries and their pictures.
class QvPictureHost : public QvTestItemHost {
public:
  // The getters here ignore the entry, so the result depends only on whether the caller asks for
  // the image or the movie. The different sizes and the separate texture objects show which one it
  // asked for.
  boost::shared_ptr<QvItem> Get_spItem_IMAGE(const boost::shared_ptr<QvMediaEntry>&) override { return m_spImage; }
  boost::shared_ptr<QvItem> Get_spItem_MOVIE(const boost::shared_ptr<QvMediaEntry>&) override { return m_spMovie; }
  boost::shared_ptr<QvGLTexture> Get_spItem_IMAGE_GLTEXTURE(const boost::shared_ptr<QvMediaEntry>&) override {
    return m_spImageTex;
  }
  boost::shared_ptr<QvGLTexture> Get_spItem_MOVIE_GLTEXTURE(const boost::shared_ptr<QvMediaEntry>&) override {
    return m_spMovieTex;
  }
  boost::shared_ptr<QvPictureItem> m_spImage = boost::make_shared<QvPictureItem>(QV_ITEMTYPE_IMAGE, 640, 480);
  boost::shared_ptr<QvPictureItem> m_spMovie = boost::make_shared<QvPictureItem>(QV_ITEMTYPE_MOVIE, 1920, 1080);
  boost::shared_ptr<QvGLTexture> m_spImageTex = boost::make_shared<QvGLTexture>();
  boost::shared_ptr<QvGLTexture> m_spMovieTex = boost::make_shared<QvGLTexture>();
};

constexpr int kFillSolid = 1, kFillImage = 4;

class FrameMeshes : public ::testing::Test {
protected:
  void SetUp() override {
    m_scopedFrameMeshHost.emplace(m_spMeshes);
    m_scopedItemHost.emplace(m_spHost);
  }
  std::optional<QvScopedHost<QvFrameMeshHost>> m_scopedFrameMeshHost;
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  // A cell that already holds both meshes, of the fills the modeller gives them.
  boost::shared_ptr<QvDrawnItem> NewCellWithMeshes() {
    boost::shared_ptr<QvDrawnItem> sp = boost::make_shared<QvDrawnItem>(QV_ITEMTYPE_CELL);
    sp->m_aspMeshes[0] = boost::make_shared<QvTestPolyMesh>();
    Rec(sp->m_aspMeshes[0]).m_iFill = kFillSolid;
    sp->m_aspMeshes[1] = boost::make_shared<QvTestPolyMesh>();
    Rec(sp->m_aspMeshes[1]).m_iFill = 3;
    return sp;
  }
  boost::shared_ptr<QvRecordingMeshHost> m_spMeshes = boost::make_shared<QvRecordingMeshHost>();
  boost::shared_ptr<QvPictureHost> m_spHost = boost::make_shared<QvPictureHost>();
};

}  // namespace

TEST_F(FrameMeshes, WithoutMeshesFromTheModellerNothingIsKept) {
  const boost::shared_ptr<QvDrawnItem> spCell = boost::make_shared<QvDrawnItem>(QV_ITEMTYPE_CELL);
  spCell->UpdateFrameMeshes();
  EXPECT_EQ(m_spMeshes->m_nAsked, 2) << "one mesh asked for per frame mesh";
  EXPECT_FALSE(spCell->m_aspMeshes[0]);
  EXPECT_FALSE(spCell->m_aspMeshes[1]);
  // The default mesh host, and an item no shared pointer owns, are safe too.
  const QvScopedHost<QvFrameMeshHost> scopedNoMeshes{boost::shared_ptr<QvFrameMeshHost>()};
  QvDrawnItem onStack(QV_ITEMTYPE_CANVAS);
  onStack.UpdateFrameMeshes();
  EXPECT_FALSE(onStack.m_aspMeshes[0]);
}

TEST_F(FrameMeshes, NewMeshesAreMadeOnceAndScaledToAUnitSquare) {
  m_spMeshes->m_bMakeMeshes = true;
  const boost::shared_ptr<QvDrawnItem> spCell = boost::make_shared<QvDrawnItem>(QV_ITEMTYPE_CELL);
  // An aspect of 2 means a frame 2 wide and 1 high; scaling x by 1 / 2 = 0.5 makes it 1 x 1. The
  // texture coordinates get the aspect itself, 2.0, and not its inverse.
  spCell->m_fAspect = 2.0f;
  spCell->UpdateFrameMeshes();
  ASSERT_EQ(m_spMeshes->m_vspMade.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    const boost::shared_ptr<QvPolyMesh>& sp = spCell->m_aspMeshes[k];
    ASSERT_EQ(sp, m_spMeshes->m_vspMade[k]);
    EXPECT_EQ(Rec(sp).m_nTransforms, 1);
    EXPECT_DOUBLE_EQ(Rec(sp).m_mTransform.ZeroGet(0, 0), 0.5) << "x scaled by 1 / aspect";
    EXPECT_DOUBLE_EQ(Rec(sp).m_mTransform.ZeroGet(1, 1), 1.0);
    EXPECT_DOUBLE_EQ(Rec(sp).m_mTransform.ZeroGet(2, 2), 1.0);
    EXPECT_DOUBLE_EQ(Rec(sp).m_mTransform.ZeroGet(0, 3), 0.0);
    EXPECT_FLOAT_EQ(Rec(sp).m_fTexScale, 2.0f);
    EXPECT_EQ(Rec(sp).m_iColorMesh, k);
    EXPECT_EQ(Rec(sp).m_pColorItem, spCell.get());
  }
  // Another transform would scale x again, from 0.5 to 0.25, so it may run only while a mesh is
  // new. Texture coordinates and colours are worked out on every update, which is why their counts
  // reach 2.
  spCell->UpdateFrameMeshes();
  EXPECT_EQ(m_spMeshes->m_vspMade.size(), 2u) << "existing meshes are never rebuilt";
  EXPECT_EQ(Rec(spCell->m_aspMeshes[0]).m_nTransforms, 1);
  EXPECT_EQ(Rec(spCell->m_aspMeshes[0]).m_nTexCoordRuns, 2);
  EXPECT_EQ(Rec(spCell->m_aspMeshes[1]).m_nColorRuns, 2);
}

TEST_F(FrameMeshes, ImageFillTakesThePicturesSizeAndTexture) {
  const boost::shared_ptr<QvDrawnItem> spCell = NewCellWithMeshes();
  spCell->m_iFill = kFillImage;
  const boost::shared_ptr<QvMediaEntry> spEntry = boost::make_shared<QvMediaEntry>();
  spEntry->m_iMedia = 3;  // Image
  spCell->m_spImageEntry = spEntry;
  // The vignette gets a texture of its own beforehand; otherwise a kept texture and an emptied one
  // would both read as null below.
  Rec(spCell->m_aspMeshes[1]).m_spTexture = boost::make_shared<QvGLTexture>();
  const boost::shared_ptr<QvGLTexture> spVignetteTex = Rec(spCell->m_aspMeshes[1]).m_spTexture;

  spCell->UpdateFrameMeshes();
  // This reference serves the later updates too, as they change the same mesh object and do not
  // replace it.
  const QvTestPolyMesh& fill = Rec(spCell->m_aspMeshes[0]);
  EXPECT_EQ(fill.m_spTexture, m_spHost->m_spImageTex);
  EXPECT_EQ(fill.m_nTexW, 640u);
  EXPECT_EQ(fill.m_nTexH, 480u);
  EXPECT_EQ(fill.m_iTexPlane, QV_AXISPLANE_XY);
  EXPECT_EQ(m_spHost->m_spImage->m_nEntered, 1) << "the picture is prepared for drawing";
  // The item's fill is 4, yet the colours are asked for with 1, the value that Get_eFill answers
  // for this mesh.
  EXPECT_EQ(fill.m_iColorFill, kFillSolid) << "colours by the mesh's own fill";
  const QvTestPolyMesh& vignette = Rec(spCell->m_aspMeshes[1]);
  EXPECT_FALSE(vignette.m_bTextureSet) << "the vignette keeps its texture";
  EXPECT_EQ(vignette.m_spTexture, spVignetteTex);
  EXPECT_EQ(vignette.m_nTexW, 512u);
  EXPECT_EQ(vignette.m_iColorFill, 3);
  EXPECT_EQ(vignette.m_iColorMesh, 1);

  // A movie entry gives the movie's size and texture.
  spEntry->m_iMedia = 6;
  spCell->UpdateFrameMeshes();
  EXPECT_EQ(fill.m_spTexture, m_spHost->m_spMovieTex);
  EXPECT_EQ(fill.m_nTexW, 1920u);
  EXPECT_EQ(fill.m_nTexH, 1080u);

  // Switching to a solid fill empties the fill mesh's texture.
  spCell->m_iFill = kFillSolid;
  spCell->UpdateFrameMeshes();
  EXPECT_TRUE(fill.m_bTextureSet);
  EXPECT_FALSE(fill.m_spTexture);
  EXPECT_EQ(fill.m_nTexW, 512u);
  EXPECT_EQ(fill.m_nTexH, 512u);
}

TEST_F(FrameMeshes, ImageFillWithoutPictureKeepsTheDefaultSize) {
  const boost::shared_ptr<QvDrawnItem> spCell = NewCellWithMeshes();
  spCell->m_iFill = kFillImage;
  // No entry: no texture.
  spCell->UpdateFrameMeshes();
  // The flag shows that the update set the texture to none, and did not merely pass the mesh by.
  EXPECT_TRUE(Rec(spCell->m_aspMeshes[0]).m_bTextureSet);
  EXPECT_FALSE(Rec(spCell->m_aspMeshes[0]).m_spTexture);
  // An entry whose picture is not loaded (or has no pixels yet): 512 x 512, and its texture, if any.
  spCell->m_spImageEntry = boost::make_shared<QvMediaEntry>();
  spCell->m_spImageEntry->m_iMedia = 3;
  m_spHost->m_spImage.reset();
  m_spHost->m_spImageTex.reset();
  spCell->UpdateFrameMeshes();
  EXPECT_EQ(Rec(spCell->m_aspMeshes[0]).m_nTexW, 512u);
  EXPECT_FALSE(Rec(spCell->m_aspMeshes[0]).m_spTexture);
  // A picture that exists but reports 0 x 0 gets the same 512 x 512 as a missing one, so no zero
  // size reaches the texture coordinates.
  m_spHost->m_spImage = boost::make_shared<QvPictureItem>(QV_ITEMTYPE_IMAGE, 0, 0);
  spCell->UpdateFrameMeshes();
  EXPECT_EQ(Rec(spCell->m_aspMeshes[0]).m_nTexH, 512u);
}

TEST_F(FrameMeshes, UnusableAspectRatioCountsAsOne) {
  m_spMeshes->m_bMakeMeshes = true;
  const boost::shared_ptr<QvDrawnItem> spCanvas = boost::make_shared<QvDrawnItem>(QV_ITEMTYPE_CANVAS);
  // Dividing by this aspect would put an infinite scale into the matrix. Counted as 1, it gives an
  // x scale of 1 / 1 = 1.0 and a texture scale of 1.0.
  spCanvas->m_fAspect = 0.0f;
  spCanvas->UpdateFrameMeshes();
  ASSERT_TRUE(spCanvas->m_aspMeshes[0]);
  EXPECT_DOUBLE_EQ(Rec(spCanvas->m_aspMeshes[0]).m_mTransform.ZeroGet(0, 0), 1.0);
  EXPECT_FLOAT_EQ(Rec(spCanvas->m_aspMeshes[0]).m_fTexScale, 1.0f);
}

// The material's picture, drawn in the headless GL context and read back, with the library's
// answers to the material hooks installed (they carry the material's colours to the drawing): the preview scene made
// once and kept, a 256 x 158 picture grey (64, 64, 64) at the corners with the lit sphere in the
// material's colour at the centre, exactly what the shared unit drew, and kept per material when
// another material draws into the same unit; inspector edits (not a rename) draw it again.
#include "geometry/GGEO_MATERIAL.h"

#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLUnit.h"
#include "geometry/QvInspectorSheet.h"
#include "support/QvHeadlessGL.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <vector>

namespace {

class QvMaterialPreviewTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    QvLibraryItemHost::Install();
  }

  static boost::shared_ptr<QvMaterial> NewMaterial(const wchar_t* wszName, double r, double g, double b) {
    const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>(wszName);
    double rgba[4] = {r, g, b, 1.0};
    spMaterial->Set_cColor(QV_PATHPART_FILL, rgba);
    return spMaterial;
  }
  // Bytes of pixel (x, y), 0-based from the bottom left, of a 4-byte texture read back.
  static std::vector<int> Pixel(QvGLTexture& tex, unsigned x, unsigned y) {
    const unsigned char* p = tex.Get_pBytes() + (y * tex.m_nNx + x) * 4;
    return {p[0], p[1], p[2]};
  }
  static std::vector<unsigned char> Bytes(QvGLTexture& tex) {
    tex.GPU_To_Bytes();
    return std::vector<unsigned char>(tex.Get_pBytes(), tex.Get_pBytes() + tex.Get_nBytes());
  }
  static void ExpectGrey(const std::vector<int>& v) {
    for (const int c : v) EXPECT_NEAR(c, 64, 1);
  }
};

}  // namespace

TEST_F(QvMaterialPreviewTest, ThePictureIsALitSphereOnGreyFromASceneMadeOnce) {
  const boost::shared_ptr<QvMaterial> spRed = NewMaterial(L"Red", 0.85, 0.1, 0.1);
  EXPECT_FALSE(spRed->Get_spGLTexturePreview()) << "no picture before the first preview";
  ASSERT_TRUE(spRed->UpdateFBOPreview(true));
  const boost::shared_ptr<QvGeometry> spScene = spRed->Get_spPreviewScene();
  ASSERT_TRUE(spScene);
  EXPECT_EQ(spScene->Get_wszName(), L"Preview");
  EXPECT_EQ(spScene->Get_eGeometry(), QV_GEOMETRY_CHILD_PREVIEW_MATERIAL);
  ASSERT_TRUE(spRed->UpdateFBOPreview(true));
  EXPECT_EQ(spRed->Get_spPreviewScene(), spScene) << "the second preview reuses the scene";

  const boost::shared_ptr<QvGLTexture> spPicture = spRed->Get_spGLTexturePreview();
  ASSERT_TRUE(spPicture);
  EXPECT_EQ(spPicture->m_nNx, 256u);
  EXPECT_EQ(spPicture->m_nNy, 158u);
  for (const unsigned x : {0u, 255u})
    for (const unsigned y : {0u, 157u}) ExpectGrey(Pixel(*spPicture, x, y));
  const std::vector<int> vCentre = Pixel(*spPicture, 128, 79);
  EXPECT_GT(vCentre[0], 100) << "the sphere wears the material's red";
  EXPECT_GT(vCentre[0], 2 * vCentre[1]);
  EXPECT_GT(vCentre[0], 2 * vCentre[2]);

  // The picture is the one the shared unit drew, pixel for pixel.
  const boost::shared_ptr<QvGLUnit> spUnit = spRed->Get_spGLUnit();
  ASSERT_TRUE(spUnit);
  EXPECT_NE(spUnit->m_spGLTexture, spPicture);
  EXPECT_EQ(Bytes(*spPicture), Bytes(*spUnit->m_spGLTexture));
}

// Every material shared one picture, so every thumbnail showed the material drawn last; the buffers
// are still shared, the pictures are not.
TEST_F(QvMaterialPreviewTest, EachMaterialKeepsItsOwnPictureInTheSharedUnit) {
  const boost::shared_ptr<QvMaterial> spRed = NewMaterial(L"Red", 0.85, 0.1, 0.1);
  const boost::shared_ptr<QvMaterial> spBlue = NewMaterial(L"Blue", 0.1, 0.1, 0.85);
  ASSERT_TRUE(spRed->UpdateFBOPreview(true));
  const std::vector<unsigned char> vRed = Bytes(*spRed->Get_spGLTexturePreview());
  const int iShared = spRed->Get_spGLUnit()->m_iSharedBy;
  ASSERT_TRUE(spBlue->UpdateFBOPreview(true));
  EXPECT_EQ(spBlue->Get_spGLUnit(), spRed->Get_spGLUnit());
  EXPECT_EQ(spRed->Get_spGLUnit()->m_iSharedBy, iShared + 1);
  EXPECT_EQ(QvItem::Get_spSharedGLUnit(256, 158), spRed->Get_spGLUnit());
  EXPECT_NE(spBlue->Get_spGLTexturePreview(), spRed->Get_spGLTexturePreview());
  EXPECT_EQ(Bytes(*spRed->Get_spGLTexturePreview()), vRed) << "red's picture survives blue's";
  const std::vector<int> vBlue = Pixel(*spBlue->Get_spGLTexturePreview(), 128, 79);
  EXPECT_GT(vBlue[2], 2 * vBlue[0]);
}

TEST_F(QvMaterialPreviewTest, EditsDrawThePictureAgainButARenameDoesNot) {
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
  const boost::shared_ptr<QvMaterial> spRenamed = NewMaterial(L"Plain", 1, 1, 1);
  spRenamed->UpdateInspectorSheet(spSheet, false);
  spEntry->m_ziEntry = 1;
  spEntry->m_wsz = L"Renamed";
  spRenamed->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_FALSE(spRenamed->Get_spGLTexturePreview());

  // The same shade model again changes nothing but still draws.
  const boost::shared_ptr<QvMaterial> spShaded = NewMaterial(L"Plain", 1, 1, 1);
  spShaded->m_bModified = false;
  spEntry->m_ziEntry = 3;
  spEntry->m_i = QV_SHADEMODEL_GOURAUD;
  spShaded->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_TRUE(spShaded->Get_spGLTexturePreview());
  EXPECT_FALSE(spShaded->m_bModified);
}

TEST_F(QvMaterialPreviewTest, ACopyStartsWithoutAPicture) {
  boost::shared_ptr<QvMaterial> spRed = NewMaterial(L"Red", 0.85, 0.1, 0.1);
  ASSERT_TRUE(spRed->UpdateFBOPreview(false));
  const boost::shared_ptr<QvMaterial> spCopy = boost::dynamic_pointer_cast<QvMaterial>(spRed->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_FALSE(spCopy->Get_spGLTexturePreview());
  EXPECT_FALSE(spCopy->Get_spPreviewScene());
  EXPECT_FALSE(spCopy->Get_spGLUnit());
  // A material that goes takes its scene along: nothing else holds it.
  const boost::weak_ptr<QvGeometry> wpScene = spRed->Get_spPreviewScene();
  const boost::weak_ptr<QvMaterial> wpRed = spRed;
  spRed.reset();
  EXPECT_TRUE(wpRed.expired());
  EXPECT_TRUE(wpScene.expired());
}

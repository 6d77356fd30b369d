// The scene's material services that make things, with the library kept out by a stand-in host:
// a material textured with an image (its refusals and the entry it binds), the UR flags of the
// direct items, the material-preview scene (its sphere checked by geometry, the state it must give
// back) and the copy of an instrument model scene.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <string>
#include <vector>
#include <optional>

namespace {

constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

// An image item that counts the GL preparations it is asked for.
class QvCountingImage : public QvItem {
public:
  // Reports itself as an image item; apart from OnEnteringEdit, the overrides only fill in what
  // QvItem asks for.
  QvCountingImage() : QvItem(QV_ITEMTYPE_IMAGE) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvCountingImage>(); }
  bool Assign(boost::shared_ptr<QvItem>) override { return true; }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return {}; }
  void Set_spParentItem(boost::shared_ptr<QvItem>) override {}
  // The scene prepares a texture's image through this call, so the count shows whether that
  // happened and how often.
  bool OnEnteringEdit() override {
    ++m_nPrepared;
    return true;
  }
  int m_nPrepared = 0;
};

// A stand-in for the library, which lives above the scene: one target project whose entries are
// placeholders known by title, a command manager that records what it is asked and answers with
// a set result (adding the entry it names), and a record of what is filed, selected and focused.
class QvMaterialsHost : public QvItemHost {
public:
  bool Get_bTargetProject() override { return m_bProject; }
  // Matches the whole title exactly. Until a test sets m_wszTitleInProject the lookup for a real
  // file name finds nothing, which sends the scene on to make or import an entry.
  boost::shared_ptr<QvMediaEntry> Get_spTargetProjectMediaEntryByTitle(const std::wstring& wszTitle) override {
    return wszTitle == m_wszTitleInProject ? m_spEntry : nullptr;
  }
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    // Command and argument are joined by one space, so a test can compare the whole request as one
    // string.
    m_vwszCommands.push_back(wszCommand + L" " + wszArgument);
    // Zero stands for success. An entry appears only if m_bImportAdds is set too, which lets a
    // test play a command that succeeds and still adds nothing.
    if (m_iCommandResult == 0 && m_bImportAdds) m_spLastAdded = m_spEntry;
    return m_iCommandResult;
  }
  boost::shared_ptr<QvMediaEntry> Get_spLastAddedMediaEntry() override { return m_spLastAdded; }
  bool Get_bTargetProjectOnDisk() override { return m_bOnDisk; }
  boost::shared_ptr<QvMediaEntry> Add_spTargetProjectImageEntry_Unsaved(const std::wstring& wszPath) override {
    // The path is recorded even when the request is then refused with null, so a test can tell a
    // refusal from a call that was never made.
    m_vwszMadeInMemory.push_back(wszPath);
    return m_bImportAdds ? m_spEntry : nullptr;
  }
  void LoadMediaEntry_ForTexture(const boost::shared_ptr<QvMediaEntry>& spEntry, bool bListed) override {
    // Every call is recorded, but only the host's own entry becomes loaded. Get_spItem_IMAGE
    // answers null before that, so the scene has to load the entry before it asks for the image.
    m_vbListed.push_back(bListed);
    if (spEntry == m_spEntry) m_bLoaded = true;
  }
  boost::shared_ptr<QvItem> Get_spItem_IMAGE(const boost::shared_ptr<QvMediaEntry>& spEntry) override {
    return spEntry == m_spEntry && m_bLoaded ? m_spImage : nullptr;
  }
  bool AddToLibrary(const boost::shared_ptr<QvItem>& spItem) override {
    m_vspFiled.push_back(spItem);
    return true;
  }
  void SelectAfterCreation(const boost::shared_ptr<QvItem>& spItem, bool bReplace, bool) override {
    // Only a selection that replaces the old one is remembered.
    if (bReplace) m_spSelected = spItem;
  }
  void Set_bTargetMovieNeedFocusUpdate(bool bNeeds) override {
    // A request is kept only while m_bSlideAsksForFocus is set; otherwise it is dropped at once.
    // Passing false clears it in both cases.
    m_bFocusRequest = m_bSlideAsksForFocus && bNeeds;
  }
  bool Get_bTargetMovieNeedFocusUpdate() override { return m_bFocusRequest; }

  bool m_bProject = true;
  bool m_bOnDisk = true;
  std::vector<std::wstring> m_vwszMadeInMemory;
  std::wstring m_wszTitleInProject;
  int m_iCommandResult = 0;
  bool m_bImportAdds = true;
  bool m_bLoaded = false;
  bool m_bSlideAsksForFocus = false;
  bool m_bFocusRequest = false;
  // The entry is a placeholder: the scene only hands it on and holds it weakly.
  boost::shared_ptr<int> m_spAnchor = boost::make_shared<int>(0);
  // The pointer shares ownership with m_spAnchor, so weak references to the entry stay valid as
  // long as the host lives. It points at an int and must never be dereferenced. m_spAnchor has to
  // be declared before it, because members are initialised in the order of their declaration.
  boost::shared_ptr<QvMediaEntry> m_spEntry{m_spAnchor, reinterpret_cast<QvMediaEntry*>(m_spAnchor.get())};
  boost::shared_ptr<QvMediaEntry> m_spLastAdded;
  // A test may reset this to play an entry that loads but has no image.
  boost::shared_ptr<QvCountingImage> m_spImage = boost::make_shared<QvCountingImage>();
  std::vector<std::wstring> m_vwszCommands;
  std::vector<bool> m_vbListed;
  std::vector<boost::shared_ptr<QvItem>> m_vspFiled;
  boost::shared_ptr<QvItem> m_spSelected;
};

// Installs a new host for every test and keeps a pointer to it, so that a test can set its answers
// beforehand and read its records afterwards.
class QvGeometryMaterialsGenTest : public ::testing::Test {
protected:
  // Tests that loop over cases call this again for a clean host. emplace ends the previous scope
  // before it opens the next one, so the scopes never overlap.
  void SetUp() override {
    m_spHost = boost::make_shared<QvMaterialsHost>();
    m_scopedItemHost.emplace(m_spHost);
  }
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;

  // The instrument and model are the same for every scene made here; a test that needs others sets
  // them or builds the scene itself.
  static boost::shared_ptr<QvGeometry> Scene(qvGeometry eKind, const wchar_t* wszName = L"Scene") {
    const boost::shared_ptr<QvGeometry> spScene =
        Make<QvGeometry>(wszName, eKind, QV_INSTRUMENT_GUITAR, 0u);
    return spScene;
  }

  boost::shared_ptr<QvMaterialsHost> m_spHost;
};

// The comma and the space in the file name are deliberate: the file command also puts a comma
// before the path, and the name must come through whole.
const std::wstring kPath = L"/media/Wood, dark.png";

// ---- A material textured with an image ------------------------------------------------------------

TEST_F(QvGeometryMaterialsGenTest, ATexturedMaterialIsRefusedWithoutPathTargetProjectOrImport) {
  struct qvCase {
    const char* szName;
    bool bPath, bTarget, bProject;
    int iCommandResult;
    bool bImportAdds;
    // How many commands may have been sent before the refusal: 0 when the arguments or the missing
    // project already rule the image out, 1 when only the import itself can fail.
    std::size_t nCommands;
  };
  const qvCase aCases[] = {
      {"no path", false, true, true, 0, true, 0},
      {"no target", true, false, true, 0, true, 0},
      {"no target project", true, true, false, 0, true, 0},
      {"the import fails", true, true, true, 1, true, 1},
      {"the import adds no entry", true, true, true, 0, false, 1},
  };
  for (const qvCase& c : aCases) {
    SetUp();
    m_spHost->m_bProject = c.bProject;
    m_spHost->m_iCommandResult = c.iCommandResult;
    m_spHost->m_bImportAdds = c.bImportAdds;
    const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_TOP);
    // A top scene already has materials of its own, so the test compares the count before and
    // after rather than expecting none.
    const std::size_t nMaterials = spScene->m_avspRoots[QV_GEOROOT_MATERIAL].size();
    EXPECT_FALSE(spScene->AssignNewTexturedMaterial(c.bPath ? kPath : L"", QV_TEXTURE_DIFFUSE,
                                                    c.bTarget ? spScene : nullptr, nullptr, true))
        << c.szName;
    EXPECT_EQ(m_spHost->m_vwszCommands.size(), c.nCommands) << c.szName;
    EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_MATERIAL].size(), nMaterials) << c.szName << ": no material is made";
  }
}

TEST_F(QvGeometryMaterialsGenTest, AnImageOfTheProjectTexturesANewMaterialWithoutAnImport) {
  // The title is the last part of kPath with its extension. With a match in the project the
  // existing entry is used and no command is sent.
  m_spHost->m_wszTitleInProject = L"Wood, dark.png";
  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvGeometry> spTarget = Scene(QV_GEOMETRY_CHILD_GENERIC, L"Body");
  spScene->Add(spTarget, true);
  const std::size_t nMaterials = spScene->m_avspRoots[QV_GEOROOT_MATERIAL].size();

  // The scene that is called receives the material, while the child scene spTarget receives the
  // texture shape that uses it.
  const boost::shared_ptr<QvMaterial> spMaterial =
      spScene->AssignNewTexturedMaterial(kPath, QV_TEXTURE_BUMP, spTarget, nullptr, false);
  ASSERT_TRUE(spMaterial);
  EXPECT_TRUE(m_spHost->m_vwszCommands.empty());
  // The material is named after the file without folder and extension: "/media/Wood, dark.png"
  // gives "Wood, dark".
  EXPECT_EQ(spMaterial->Get_wszName(), L"Wood, dark");
  ASSERT_EQ(spScene->m_avspRoots[QV_GEOROOT_MATERIAL].size(), nMaterials + 1);
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_MATERIAL].back(), spMaterial);
  EXPECT_EQ(spMaterial->Get_spParentItem(), spScene) << "the scene renumbered its children";
  // The last argument of the call, false here, reaches the host unchanged.
  EXPECT_EQ(m_spHost->m_vbListed, std::vector<bool>{false});
  EXPECT_EQ(m_spHost->m_spImage->m_nPrepared, 1);
  // Only the channel asked for is bound; the diffuse one stays empty.
  EXPECT_EQ(spMaterial->Get_spMediaEntry(QV_TEXTURE_BUMP), m_spHost->m_spEntry);
  EXPECT_FALSE(spMaterial->Get_spMediaEntry(QV_TEXTURE_DIFFUSE));
  EXPECT_EQ(spTarget->Get_spTexShapeMaterial(), spMaterial);
}

TEST_F(QvGeometryMaterialsGenTest, ANewImageIsImportedOnceAndAGivenMaterialIsTexturedInPlace) {
  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_TOP);
  // Handing in an existing material skips the making of a new one: the same pointer comes back and
  // the count of materials stays as it was.
  const boost::shared_ptr<QvMaterial> spGiven = spScene->Get_spMaterial(1);
  ASSERT_TRUE(spGiven);
  const std::size_t nMaterials = spScene->m_avspRoots[QV_GEOROOT_MATERIAL].size();

  EXPECT_EQ(spScene->AssignNewTexturedMaterial(kPath, QV_TEXTURE_DIFFUSE, spScene, spGiven, true), spGiven);
  // The comparison covers the whole list, so it checks the wording and also that the command ran
  // exactly once.
  EXPECT_EQ(m_spHost->m_vwszCommands, std::vector<std::wstring>{L"file dragdrop_no_redirect,/media/Wood, dark.png"});
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_MATERIAL].size(), nMaterials);
  EXPECT_EQ(spGiven->Get_spMediaEntry(QV_TEXTURE_DIFFUSE), m_spHost->m_spEntry);
  EXPECT_EQ(spScene->Get_spTexShapeMaterial(), spGiven);
}

// The file command would first ask the user to save a lesson that has no folder yet: there the
// entry is made in memory, without a command, and a refusal makes no material.
TEST_F(QvGeometryMaterialsGenTest, ALessonNotYetSavedMakesItsImageEntryInMemoryWithoutTheFileCommand) {
  for (const bool bMade : {true, false}) {
    SetUp();
    // The image is listed in this call, yet no command is sent: a project that is not on disk goes
    // the in-memory way whatever the listing says.
    m_spHost->m_bOnDisk = false;
    m_spHost->m_bImportAdds = bMade;
    const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_TOP);
    const std::size_t nMaterials = spScene->m_avspRoots[QV_GEOROOT_MATERIAL].size();
    const boost::shared_ptr<QvMaterial> spMaterial =
        spScene->AssignNewTexturedMaterial(kPath, QV_TEXTURE_DIFFUSE, spScene, nullptr, true);
    EXPECT_TRUE(m_spHost->m_vwszCommands.empty()) << bMade;
    // The path is handed over in both rounds; only the host's answer differs. With bMade false it
    // returns null, so the result is null and the scene gains no material.
    EXPECT_EQ(m_spHost->m_vwszMadeInMemory, std::vector<std::wstring>{kPath}) << bMade;
    EXPECT_EQ(static_cast<bool>(spMaterial), bMade);
    EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_MATERIAL].size(), nMaterials + (bMade ? 1 : 0)) << bMade;
    if (bMade) {
      EXPECT_EQ(spMaterial->Get_spMediaEntry(QV_TEXTURE_DIFFUSE), m_spHost->m_spEntry);
    }
  }
}

// An instrument's texture (unlisted) is never copied into a saved lesson's folder by the file
// command: the open of a lesson builds its instruments, and a lesson only opened, or a read-only one
// that refuses the copy, would be written or left with a white neck. A listed image still joins
// the folder through the command.
TEST_F(QvGeometryMaterialsGenTest, AnInstrumentsTextureIsMadeInMemoryInASavedLessonWithoutTheFileCommand) {
  struct qvCase {
    const char* szName;
    bool bListed;
    // The two counts exclude each other: each case takes exactly one way to its entry, either the
    // command or the making in memory.
    std::size_t nCommands, nMadeInMemory;
  };
  const qvCase aCases[] = {
      {"an instrument's texture", false, 0, 1},
      {"a listed image", true, 1, 0},
  };
  for (const qvCase& c : aCases) {
    SetUp();
    const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_TOP);
    const boost::shared_ptr<QvMaterial> spMaterial =
        spScene->AssignNewTexturedMaterial(kPath, QV_TEXTURE_DIFFUSE, spScene, nullptr, c.bListed);
    ASSERT_TRUE(spMaterial) << c.szName;
    EXPECT_EQ(m_spHost->m_vwszCommands.size(), c.nCommands) << c.szName;
    EXPECT_EQ(m_spHost->m_vwszMadeInMemory.size(), c.nMadeInMemory) << c.szName;
    // Whichever way the entry was made, the same entry ends up bound to the material.
    EXPECT_EQ(spMaterial->Get_spMediaEntry(QV_TEXTURE_DIFFUSE), m_spHost->m_spEntry) << c.szName;
    EXPECT_EQ(m_spHost->m_vbListed, std::vector<bool>{c.bListed}) << c.szName;
  }
}

TEST_F(QvGeometryMaterialsGenTest, AnEntryWithoutImageLeavesTheMaterialUntexturedButReturnsIt) {
  m_spHost->m_wszTitleInProject = L"Wood, dark.png";
  // The entry is still found by its title and loaded, but the host has no image to give for it.
  m_spHost->m_spImage.reset();
  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvMaterial> spFirst = spScene->Get_spTexShapeMaterial();
  const boost::shared_ptr<QvMaterial> spMaterial =
      spScene->AssignNewTexturedMaterial(kPath, QV_TEXTURE_DIFFUSE, spScene, nullptr, true);
  ASSERT_TRUE(spMaterial);
  // A returned material is therefore no proof of a texture: nothing is bound, and the scene's
  // texture shape keeps the material it had before the call.
  EXPECT_FALSE(spMaterial->Get_spMediaEntry(QV_TEXTURE_DIFFUSE));
  EXPECT_EQ(spScene->Get_spTexShapeMaterial(), spFirst);
}

// ---- UR flags -----------------------------------------------------------------------------------

TEST_F(QvGeometryMaterialsGenTest, TheURFlagReachesTheDirectItemsOnlyAndMarksWhatChanged) {
  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvGeometry> spChild = Scene(QV_GEOMETRY_CHILD_GENERIC, L"Child");
  // This transform sits one level down, inside the child scene, and marks the limit of the call:
  // the child gets the flag, its content does not.
  const boost::shared_ptr<QvTransform> spInner = boost::make_shared<QvTransform>();
  spChild->Add(spInner, true);
  spScene->Add(spChild, true);
  spScene->InitTopContent(false);
  const boost::shared_ptr<QvCamera> spCamera = spScene->Get_spCamera();
  // The camera has its flag already: it is not marked again.
  spCamera->Set_bURflag(true);
  // The scene itself counts among the direct items, along with everything in its root lists.
  std::vector<boost::shared_ptr<QvItem>> vspDirect = {spScene};
  for (const QvItemVector& vsp : spScene->m_avspRoots)
    for (const boost::shared_ptr<QvItem>& sp : vsp) vspDirect.push_back(sp);
  // The flags are cleared only after all the setup, since adding items and setting the camera's
  // flag may mark them too.
  for (const boost::shared_ptr<QvItem>& sp : vspDirect) sp->m_bModified = false;
  spInner->m_bModified = false;

  spScene->SetItemsURflags(true);
  for (const boost::shared_ptr<QvItem>& sp : vspDirect) {
    EXPECT_TRUE(sp->Get_bURflag()) << sp->Get_eItemType();
    // Every direct item must now be marked except the camera, whose flag was already true and so
    // did not change.
    EXPECT_EQ(sp->m_bModified, sp != spCamera) << sp->Get_eItemType();
  }
  ASSERT_TRUE(spScene->Get_spTexShape());
  EXPECT_TRUE(spScene->Get_spTexShape()->Get_bURflag());
  EXPECT_FALSE(spInner->Get_bURflag());
  EXPECT_FALSE(spInner->m_bModified);

  // The way back is checked on the camera as well: its flag was set by hand beforehand, and the
  // call still clears it.
  spScene->SetItemsURflags(false);
  EXPECT_FALSE(spCamera->Get_bURflag());
  EXPECT_FALSE(spChild->Get_bURflag());
}

// ---- The material-preview scene -------------------------------------------------------------------

TEST_F(QvGeometryMaterialsGenTest, ThePreviewSceneHoldsAQuadSphereWithTheMaterialSeenByItsCamera) {
  const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>(L"Brass");
  const boost::shared_ptr<QvGeometry> spPreview = QvGeometry::GenScene_PREVIEW_MATERIAL(spMaterial);
  ASSERT_TRUE(spPreview);
  EXPECT_EQ(spPreview->Get_wszName(), L"Preview");
  EXPECT_EQ(spPreview->Get_eGeometry(), QV_GEOMETRY_CHILD_PREVIEW_MATERIAL);
  EXPECT_EQ(m_spHost->m_vspFiled, std::vector<boost::shared_ptr<QvItem>>{spPreview});
  EXPECT_TRUE(spPreview->Get_bModified());
  const QvColorRgba& kBack = spPreview->Get_kBackColor();
  EXPECT_EQ(kBack.m_fR, 0.25);
  EXPECT_EQ(kBack.m_fG, 0.25);
  EXPECT_EQ(kBack.m_fB, 0.25);
  EXPECT_EQ(kBack.m_fA, 1.0);

  // The value is compared exactly, hence all its digits. It serves as the height the camera looks
  // at, the height of the sphere's scene and the sphere's radius, so the sphere just touches the
  // plane at height 0.
  const double fCenter = 30.000001907348633;
  const boost::shared_ptr<QvCamera> spCamera = spPreview->Get_spCamera();
  ASSERT_TRUE(spCamera);
  EXPECT_FALSE(spCamera->m_SafeFrame.m_bEnabled);
  EXPECT_EQ(spCamera->Get_vPos().m_fX, 0.0);
  EXPECT_EQ(spCamera->Get_vPos().m_fY, 200.0);
  EXPECT_EQ(spCamera->Get_vPos().m_fZ, 100.0);
  EXPECT_EQ(spCamera->Get_vTarget().m_fX, 0.0);
  EXPECT_EQ(spCamera->Get_vTarget().m_fY, fCenter);
  EXPECT_EQ(spCamera->Get_vTarget().m_fZ, 0.0);
  ASSERT_TRUE(spPreview->Get_spGrid());
  EXPECT_FALSE(spPreview->Get_spGrid()->m_bVisible);

  ASSERT_EQ(spPreview->m_avspRoots[QV_GEOROOT_GEOMETRY].size(), 1u);
  const boost::shared_ptr<QvGeometry> spSphere = spPreview->Get_spGeometry(0);
  ASSERT_TRUE(spSphere);
  // The material hangs on the sphere's own scene, the preview's only child, and is the very object
  // that was passed in.
  EXPECT_EQ(spSphere->Get_spTexShapeMaterial(), spMaterial);
  const boost::shared_ptr<QvPolyMesh> spMesh = spSphere->Get_spPolyMesh(0);
  ASSERT_TRUE(spMesh);
  EXPECT_EQ(spMesh->Get_ePolygon(), QV_POLYGON_QUADS);
  EXPECT_EQ(spMesh->m_eColorIndex, QV_COLORINDEX_ORANGE) << "the sphere is made in the preview's colour";
  // The sphere's scene stands at the centre; every vertex lies on the sphere about the scene's
  // origin, and every vertex normal points towards it, as the faces are wound (the two-sided
  // light of shaded drawing lights the outside).
  EXPECT_EQ(spSphere->Get_vTranslation().m_fY, fCenter);
  ASSERT_GT(spMesh->Get_nVertices(), 0);
  int nInward = 0;
  // Vertices are counted from 1 up to and including Get_nVertices.
  for (int i = 1; i <= spMesh->Get_nVertices(); ++i) {
    QvVector4f v, n;
    spMesh->Get_vVertex(&v, i, 0, kDomain);
    // Coordinates are relative to the sphere's own scene, so the distance is taken from the origin
    // and not from the raised centre. The tolerance of 1e-4 leaves room for rounding.
    EXPECT_NEAR(std::sqrt(v.m_fX * v.m_fX + v.m_fY * v.m_fY + v.m_fZ * v.m_fZ), fCenter, 1e-4) << i;
    ASSERT_TRUE(spMesh->Get_vNormal(i, &n));
    // A negative dot product means that the normal points against the vertex's direction from the
    // origin, thus inwards. For a vertex at (0, 30, 0) with the normal (0, -1, 0) it is -30.
    if (n.m_fX * v.m_fX + n.m_fY * v.m_fY + n.m_fZ * v.m_fZ < 0.0) ++nInward;
  }
  EXPECT_EQ(nInward, spMesh->Get_nVertices());
}

// Building a preview changes neither the user's editable target nor the colour the next item is
// made in.
TEST_F(QvGeometryMaterialsGenTest, ThePreviewGivesBackTheEditableTargetAndTheNewItemColour) {
  const boost::shared_ptr<QvGeometry> spEdited = Scene(QV_GEOMETRY_TOP, L"Edited");
  spEdited->Set_bTarget(true);
  // Read after Set_bTarget, so it names the edited scene and would differ if the preview made
  // itself the target and stayed it.
  const QvId idEditable = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM];
  // Blue differs from the orange the sphere is made in, so a colour left behind would show. The
  // scoped value puts the earlier colour back when the test ends.
  const QvScopedValue scopedNewItemColor(QvItem::m_systemInfo.m_eNewItemColor, QV_COLORINDEX_BLUE);
  // The second round passes no material at all: a preview is still built, and the state has to be
  // given back there too.
  for (const boost::shared_ptr<QvMaterial>& spMaterial : {boost::make_shared<QvMaterial>(L"Brass"),
                                                           boost::shared_ptr<QvMaterial>()}) {
    const boost::shared_ptr<QvGeometry> spPreview = QvGeometry::GenScene_PREVIEW_MATERIAL(spMaterial);
    ASSERT_TRUE(spPreview);
    EXPECT_TRUE(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] == idEditable);
    EXPECT_EQ(QvItem::m_systemInfo.m_eNewItemColor, QV_COLORINDEX_BLUE);
  }
}

// ---- The copy of an instrument model scene ----------------------------------------------------------

class QvGeometryCopyInstrumentTest : public QvGeometryMaterialsGenTest {
protected:
  // A model scene with a child instrument and a plain child, its materials, a moved transform, the
  // default content, a Spot light, a camera keyframe and a look of its own.
  void SetUp() override {
    // The base fixture goes first, because the scenes made below need its host in place.
    QvGeometryMaterialsGenTest::SetUp();
    m_spSource = Scene(QV_GEOMETRY_TOP, L"Model");
    m_spInstrument = boost::make_shared<QvGeometry>(L"Neck", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_BASS, 1u);
    // The plain child is added before the instrument, so the copy has to pick the child instrument
    // by its kind and not take the first child.
    m_spSource->Add(Scene(QV_GEOMETRY_CHILD_GENERIC, L"Stand"), true);
    m_spSource->Add(m_spInstrument, true);
    m_spSource->InitTopContent(false);
    m_spSource->Set_vTranslation(5.0, 6.0, 7.0, false);
    const boost::shared_ptr<QvLight> spSpot = boost::make_shared<QvLight>(L"Spot");
    spSpot->Set_eLight(QV_LIGHT_SPOT);
    m_spSource->Add(spSpot, true);
    const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
    // The copy is later asked for a keyframe of this type at this time, so both values must
    // survive the copying.
    spKeyframe->m_eKeyframeType = QV_KEYFRAME_CAMERA;
    spKeyframe->m_fTime = 0.5;
    m_spSource->Add(spKeyframe, true);
    // Instrument, model and fret differ from what Scene gives, and the copy must carry them over.
    // The scheme is set so that the copy can be seen not to carry it.
    m_spSource->Set_eInstrument(QV_INSTRUMENT_BASS);
    m_spSource->Set_ziInstrModel(2);
    m_spSource->Set_eStringedScheme(QV_STRINGEDSCHEME_BLACK_ON_ROSEWOOD);
    m_spSource->Set_ziFret(3);
    // The axis and the safe frame are switched on here so that finding them off in the copy shows
    // that the copying turned them off.
    m_spSource->m_bTopGeoAxis = true;
    m_spSource->Get_spCamera()->m_SafeFrame.m_bEnabled = true;
  }

  boost::shared_ptr<QvGeometry> m_spSource;
  boost::shared_ptr<QvGeometry> m_spInstrument;
};

TEST_F(QvGeometryCopyInstrumentTest, TheCopySharesChildScenesAndMaterialsAndCopiesEveryOtherItem) {
  boost::shared_ptr<QvGeometry> spTarget, spChildInstrument;
  // Passing a null spTarget asks for a new scene. Both output pointers are filled by the call, and
  // the result is 1 on success.
  EXPECT_EQ(m_spSource->GenCopy_INSTRUMENT(QV_INSTRUMENT_BASS, nullptr, spChildInstrument, spTarget), 1);
  ASSERT_TRUE(spTarget);
  ASSERT_NE(spTarget, m_spSource);
  EXPECT_EQ(spChildInstrument, m_spInstrument);

  for (const qvGeoRoot eRoot : {QV_GEOROOT_GEOMETRY, QV_GEOROOT_MATERIAL}) {
    // Comparing the lists compares pointers, so equality means that the same objects are shared: a
    // change to a child scene or material through the copy also shows in the model.
    EXPECT_EQ(spTarget->m_avspRoots[eRoot], m_spSource->m_avspRoots[eRoot]) << eRoot;
    EXPECT_FALSE(spTarget->m_avspRoots[eRoot].empty()) << eRoot;
  }
  for (const qvGeoRoot eRoot : {QV_GEOROOT_TRANSFORM, QV_GEOROOT_TEXSHAPE, QV_GEOROOT_CAMERA, QV_GEOROOT_LIGHT,
                                QV_GEOROOT_GRID, QV_GEOROOT_ORTHO, QV_GEOROOT_KEYFRAME}) {
    const QvItemVector& vspSource = m_spSource->m_avspRoots[eRoot];
    const QvItemVector& vspCopy = spTarget->m_avspRoots[eRoot];
    ASSERT_EQ(vspCopy.size(), vspSource.size()) << eRoot;
    ASSERT_FALSE(vspCopy.empty()) << eRoot;
    // The other roots must match in number, order and item type, while each entry is an object of
    // its own. The lists were checked to be non-empty, so the loop cannot pass without comparing
    // something.
    for (std::size_t zi = 0; zi < vspCopy.size(); ++zi) {
      EXPECT_NE(vspCopy[zi], vspSource[zi]) << eRoot << " " << zi;
      EXPECT_EQ(vspCopy[zi]->Get_eItemType(), vspSource[zi]->Get_eItemType()) << eRoot << " " << zi;
    }
  }
  EXPECT_EQ(spTarget->Get_vTranslation().m_fX, 5.0);
  EXPECT_EQ(spTarget->Get_spLight_ByType(QV_LIGHT_SPOT), spTarget->m_avspRoots[QV_GEOROOT_LIGHT].back());
  EXPECT_TRUE(spTarget->Get_spGeoKeyframe_ByKey(QV_KEYFRAME_CAMERA, 0.5)) << "the copied keyframe drives the copy";

  EXPECT_EQ(spTarget->Get_wszName(), L"Model");
  EXPECT_EQ(spTarget->Get_eGeometry(), QV_GEOMETRY_TOP);
  EXPECT_EQ(spTarget->Get_eInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_EQ(spTarget->Get_ziInstrModel(), 2u);
  EXPECT_EQ(spTarget->Get_ziFret(), 3u);
  // A scheme other than the model's: the copy still has the one a fresh scene starts with.
  EXPECT_EQ(spTarget->Get_eStringedScheme(), QV_STRINGEDSCHEME_WHITE_ON_MAPLE) << "the look is not copied";

  EXPECT_FALSE(spTarget->Get_bNodeOpen());
  EXPECT_FALSE(spTarget->m_bTopGeoAxis);
  EXPECT_FALSE(spTarget->Get_spCamera()->m_SafeFrame.m_bEnabled);
  // If the camera were shared and not copied, switching off the copy's safe frame would switch off
  // the model's as well.
  EXPECT_TRUE(m_spSource->Get_spCamera()->m_SafeFrame.m_bEnabled) << "the model keeps its own camera";
  EXPECT_FALSE(spTarget->Get_spGrid()->m_bVisible);
  EXPECT_TRUE(spTarget->Get_bModified());
  // The copy's materials draw their pictures in preview scenes of their own, filed as they are made.
  std::vector<boost::shared_ptr<QvItem>> vspFiled;
  for (const boost::shared_ptr<QvItem>& spItem : m_spHost->m_vspFiled) {
    const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spItem);
    // Only preview scenes are left out. An item that is no scene at all makes the cast null and is
    // kept, so an unexpected filing of any kind fails the comparison below.
    if (!spScene || spScene->Get_eGeometry() != QV_GEOMETRY_CHILD_PREVIEW_MATERIAL) vspFiled.push_back(spItem);
  }
  EXPECT_EQ(vspFiled, std::vector<boost::shared_ptr<QvItem>>{spTarget});
  EXPECT_EQ(m_spHost->m_spSelected, spTarget);
}

TEST_F(QvGeometryCopyInstrumentTest, AGivenTargetLosesWhatTheModelDoesNotHave) {
  // Taken out of the model so that the target has a light type that the model lacks.
  m_spSource->Remove(m_spSource->Get_spLight_ByType(QV_LIGHT_SPOT), false);
  const boost::shared_ptr<QvGeometry> spGiven = Scene(QV_GEOMETRY_TOP, L"Old");
  spGiven->InitTopContent(false);
  // Makes sure that the target really starts with a Spot light; without one the checks below would
  // prove nothing.
  ASSERT_TRUE(spGiven->Get_spLight_ByType(QV_LIGHT_SPOT));
  // The pointer is both input and output: a scene passed in is filled in place, and the same
  // object must come back.
  boost::shared_ptr<QvGeometry> spTarget = spGiven, spChildInstrument;
  EXPECT_EQ(m_spSource->GenCopy_INSTRUMENT(QV_INSTRUMENT_BASS, nullptr, spChildInstrument, spTarget), 1);
  EXPECT_EQ(spTarget, spGiven);
  for (const boost::shared_ptr<QvItem>& spItem : spTarget->m_avspRoots[QV_GEOROOT_LIGHT])
    EXPECT_NE(boost::dynamic_pointer_cast<QvLight>(spItem)->Get_eLight(), QV_LIGHT_SPOT);
  // The equal count shows that the target's lights were brought in line with the model's and not
  // merely added to.
  EXPECT_EQ(spTarget->m_avspRoots[QV_GEOROOT_LIGHT].size(), m_spSource->m_avspRoots[QV_GEOROOT_LIGHT].size());
}

TEST_F(QvGeometryCopyInstrumentTest, ASlideAskingForFocusGetsTheChildInstrumentAndTheRequestIsCleared) {
  // Lets a focus request stand in the host, which otherwise drops it.
  m_spHost->m_bSlideAsksForFocus = true;
  boost::shared_ptr<QvGeometry> spTarget, spChildInstrument;
  EXPECT_EQ(m_spSource->GenCopy_INSTRUMENT(QV_INSTRUMENT_BASS, nullptr, spChildInstrument, spTarget), 1);
  ASSERT_TRUE(spTarget);
  // The copy shares the model's child scenes, so its child instrument is the model's own object
  // and not a duplicate.
  EXPECT_EQ(spTarget->Get_spChildInstrument(), m_spInstrument);
  EXPECT_FALSE(m_spHost->m_bFocusRequest);
}

}  // namespace

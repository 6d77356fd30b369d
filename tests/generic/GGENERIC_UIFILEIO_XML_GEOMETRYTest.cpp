// Geometries, materials and texture shapes in the native XML files, checked with pugixml: what an
// instrument leaves out, the clamps of the material by arithmetic, the texture references of a
// scene written while another project (or none) is the target, and the material positions of
// texture shapes linked after a read.
#include "GGENERIC_XmlFixture.h"

#include <fstream>
#include <functional>

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_TRANSFORM.h"

namespace {

using namespace QvXmlTest;

// Writes scenes, materials and texture shapes with the native XML writer, looks at the result
// through pugixml, and reads element text or whole files back into fresh items to compare. Scenes
// come from NewScene; element text for a scene goes through ReadScene, which reads, renumbers and
// then resolves in that order, while the last two tests use real files in the test's folder. The
// writer and reader share two static parents, the geometry and the project being handled, which
// outlive a single call and are cleared after each test. Values are compared exactly, so the
// numbers were picked with their stored precision in mind.
class QvXmlGeometryTest : public QvDocRootTest {
protected:
  // Both parents are static shared pointers: left set, they would carry one test's scene and
  // project into the next and keep them alive past the base class's own teardown. They are
  // therefore dropped before it runs.
  void TearDown() override {
    QvUIFileIO::s_spParentGeometry.reset();
    QvUIFileIO::s_spParentProject.reset();
    QvDocRootTest::TearDown();
  }
  // The scene starts with a null first argument and the guitar as its instrument; the enum test
  // below relies on both the default kind and the guitar to tell a refused value from a read one.
  static boost::shared_ptr<QvGeometry> NewScene(qvGeometry eKind = QV_GEOMETRY_CHILD_GENERIC) {
    return boost::make_shared<QvGeometry>(nullptr, eKind, QV_INSTRUMENT_GUITAR, 0u);
  }
  // Reads the element text through the tree reader into the scene, as a geometry file is read.
  static void ReadScene(const std::string& szElement, const boost::shared_ptr<QvGeometry>& spScene) {
    // The nodes handed to the reader are only handles into this document, so it has to live until
    // the read is done.
    pugi::xml_document document;
    // ASSERT leaves just the function it stands in, so the helper must return void, and a failed
    // parse ends the helper but not the test that called it.
    ASSERT_TRUE(QvUIFileIO::IOXml_Parse(szElement, document, nullptr)) << szElement;
    QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlNode(document.document_element(), Library(), 1, {}, spScene, {}, {}, {});
    spScene->UpdateChildrenIds();
    // Resolving comes last, when the items of the element are in the scene: a texture shape
    // arrives with a mere position, which can be looked up once the material list is filled.
    spScene->Resolve_ForIO(spScene);
  }
};

// Both scenes are given a material; only their kind differs. The generic one writes it as a child,
// the instrument one must not, though its attributes and channels still go out.
TEST_F(QvXmlGeometryTest, AnInstrumentKeepsItsAttributesAndChannelsButNoChildren) {
  const auto spScene = NewScene();
  spScene->Add_ForIO(boost::make_shared<QvMaterial>(L"Wood"));
  spScene->Add_ForIO(boost::make_shared<QvTransform>());
  pugi::xml_document generic;
  const pugi::xml_node scene = WriteAndParse(spScene, "geometry", &generic);
  // pugixml returns a null handle for an attribute that is not there, and that handle tests as
  // false; an attribute written with an empty value would test as true and fail here.
  EXPECT_FALSE(scene.attribute("hint"));  // an empty hint is not written
  // The scene's own transform, then the lists in their order.
  EXPECT_EQ(ChildNames(scene), (std::vector<std::string>{"transform", "transform", "material"}));

  const auto spInstrument = NewScene(QV_GEOMETRY_CHILD_INSTRUMENT);
  spInstrument->Add_ForIO(boost::make_shared<QvMaterial>(L"Fretboard"));
  spInstrument->GeoChannels_Create(false, {});
  spInstrument->Set_wszHint(L"Double Cutaway");
  pugi::xml_document instrument;
  const pugi::xml_node root = WriteAndParse(spInstrument, "geometry", &instrument);
  EXPECT_STREQ(root.attribute("hint").value(), "Double Cutaway");
  EXPECT_STREQ(root.attribute("geometry").value(), "3");
  // The Fretboard material was added above, so it would show up here as a "material" child if the
  // instrument's lists were written.
  for (const std::string& szChild : ChildNames(root)) EXPECT_EQ(szChild, "channel");
  // The count is compared with the scene's own number of channels, not a constant, so the test
  // holds if the set of channels created for an instrument changes.
  EXPECT_EQ(std::string(root.attribute("nchannels").value()), std::to_string(spInstrument->Get_nGeoChannels()));
}

TEST_F(QvXmlGeometryTest, MaterialValuesAreHeldToTheirRangesAndEnumsToTheirs) {
  // Every getter returns double, so one table can hold floating-point values and enums alike; an
  // enum row compares the enum's number.
  struct qvCase {
    const char* szAttributes;
    std::function<double(QvMaterial&)> get;
    double fExpected;
  };
  // Numbers are clamped to the nearest end of their range: kn 0.5 becomes 1 and 3 becomes 2,
  // shininess 200 becomes 128. Enum numbers are not clamped: texfunction 9 gives modulate, not the
  // highest function. The last two rows spell the ambient colour as cKa and cka and set a
  // different component each, so both spellings must reach the same member.
  const qvCase aCases[] = {
      {"kn=\"0.5\"", [](QvMaterial& m) { return m.Get_fKn(); }, 1.0},
      {"kn=\"3\"", [](QvMaterial& m) { return m.Get_fKn(); }, 2.0},
      {"shininess=\"200\"", [](QvMaterial& m) { return m.Get_fShininess(); }, 128.0},
      {"emission=\"0.5\"", [](QvMaterial& m) { return m.Get_fEmission(); }, 0.5},
      {"fuzz=\"-1\"", [](QvMaterial& m) { return m.Get_fFuzz(); }, 0.0},
      {"mapscale=\"0\"", [](QvMaterial& m) { return m.Get_fTexScale(); }, 0.001},
      {"texfunction=\"9\"", [](QvMaterial& m) { return m.m_surface.eTexFunction; }, QV_TEXFUNCTION_MODULATE},
      {"texfunction=\"3\"", [](QvMaterial& m) { return m.m_surface.eTexFunction; }, QV_TEXFUNCTION_REPLACE},
      {"shademodel=\"-1\"", [](QvMaterial& m) { return m.m_surface.eShadeModel; }, QV_SHADEMODEL_GOURAUD},
      {"cKa=\"1, 0, 0, 1\"", [](QvMaterial& m) { return m.m_surface.kAmbient.m_fR; }, 1.0},
      {"cka=\"0, 1, 0, 1\"", [](QvMaterial& m) { return m.m_surface.kAmbient.m_fG; }, 1.0},
  };
  for (const qvCase& c : aCases) {
    // Each row gets a new material; with a shared one, a value read by an earlier row could pass
    // for the result of a later one.
    const auto spMaterial = boost::make_shared<QvMaterial>();
    ReadInto(std::string("<material ") + c.szAttributes + "/>", spMaterial);
    EXPECT_EQ(c.get(*spMaterial), c.fExpected) << c.szAttributes;
  }
}

// The writer has to find the project through the scene's own media entry. The scene belongs to
// Owner while the target is first another project and then none, and the references must come out
// the same both times.
TEST_F(QvXmlGeometryTest, AMaterialKeepsItsTexturesWhateverProjectIsTheTarget) {
  const boost::shared_ptr<QvProject> spOwner = AddProject(L"Owner");
  const boost::shared_ptr<QvMediaEntry> spSceneEntry = AddEntry(spOwner, QV_MEDIA_GEOMETRY, L"Scene.xob");
  const auto spScene = NewScene(QV_GEOMETRY_TOP);
  spSceneEntry->Set_spItem(spScene);
  // In this test the media entry is the one tie between the scene and Owner, so the link back from
  // scene to entry is made sure of before anything is written.
  ASSERT_EQ(spScene->Get_spAssociatedMediaEntry(), spSceneEntry);
  const boost::shared_ptr<QvMediaEntry> spWood = AddEntry(spOwner, QV_MEDIA_IMAGE, L"Wood.png");
  const boost::shared_ptr<QvMediaEntry> spBumps = AddEntry(spOwner, QV_MEDIA_IMAGE, L"Bumps.png");
  const auto spMaterial = boost::make_shared<QvMaterial>(L"Oak");
  // Bump is set before diffuse on purpose: the expected list below has diffuse first, so the order
  // in the file follows the texture slots and not the calls.
  spMaterial->Set_spMediaEntry(spBumps, QV_TEXTURE_BUMP);
  spMaterial->Set_spMediaEntry(spWood, QV_TEXTURE_DIFFUSE);
  // child("material") returns the first match, so the list is emptied to make Oak the one it
  // finds.
  spScene->m_avspRoots[QV_GEOROOT_MATERIAL].clear();
  spScene->Add_ForIO(spMaterial);
  // Another project is the target, then none is.
  AddProject(L"Other")->Set_bTarget(true);
  for (int iPass = 0; iPass < 2; ++iPass) {
    // The first pass left Other as the target, so this call reaches that project and takes the
    // mark away, and the second pass writes with no target.
    if (iPass == 1) QvLibrary::Get_spTargetProject()->Set_bTarget(false);
    pugi::xml_document doc;
    const pugi::xml_node material = WriteAndParse(spScene, "geometry", &doc).child("material");
    ASSERT_TRUE(material);
    std::vector<std::string> vszRefs;
    // rfind with position 0 can match only at the very start, which makes it a test for the
    // prefix.
    for (const pugi::xml_attribute a : material.attributes())
      if (std::string(a.name()).rfind("mediaentryref_", 0) == 0) vszRefs.push_back(a.name());
    EXPECT_EQ(vszRefs, (std::vector<std::string>{"mediaentryref_diffuse", "mediaentryref_bump"})) << iPass;
    EXPECT_EQ(QvUtf8::Decode(material.attribute("mediaentryref_bump").value()), spBumps->Get_wszUuid());
    // The writer leaves the static parent project set when it returns, which is why TearDown has
    // to clear it.
    EXPECT_EQ(QvUIFileIO::s_spParentProject, spOwner);
  }
  const auto spRead = boost::make_shared<QvMaterial>();
  // The names match without regard to case, and the text is kept as it stands in the slot of its
  // texture kind; no media entry called abc or def has to exist for that.
  ReadInto("<material MediaEntryRef_Specular=\"abc\" mediaentryref_reflection=\"def\"/>", spRead);
  EXPECT_EQ(spRead->m_awszMediaEntryRefs[QV_TEXTURE_SPECULAR], L"abc");
  EXPECT_EQ(spRead->m_awszMediaEntryRefs[QV_TEXTURE_REFLECTION], L"def");
  EXPECT_TRUE(spRead->m_awszMediaEntryRefs[QV_TEXTURE_DIFFUSE].empty());
}

TEST_F(QvXmlGeometryTest, TextureShapesTakeTheMaterialAtTheirPositionAfterARead) {
  const auto spScene = NewScene();
  // Positions are what is tested, so the list starts empty: First, Second and Third then stand at
  // 0, 1 and 2.
  spScene->m_avspRoots[QV_GEOROOT_MATERIAL].clear();
  for (const wchar_t* wsz : {L"First", L"Second", L"Third"}) spScene->Add_ForIO(boost::make_shared<QvMaterial>(wsz));
  const auto spPlain = boost::make_shared<QvTexShape>();
  const auto spMapped = boost::make_shared<QvTexShape>();
  spMapped->Set_spMaterial(spScene->Get_spMaterial(2));
  spMapped->m_eShape = QV_TEXSHAPE_CYLINDER;
  // This first parameter is the one written as attribute "a" and returned by Get_a. 2.75 is exact
  // in binary and in six decimals, so the comparison after the read can be exact.
  spMapped->EditValues().afParams[0] = 2.75;
  spScene->Add_ForIO(spPlain);
  spScene->Add_ForIO(spMapped);
  // Renumbered, as every scene is before it is saved: a material then knows its container.
  spScene->UpdateChildrenIds();
  pugi::xml_document doc;
  const pugi::xml_node root = WriteAndParse(spScene, "geometry", &doc);
  const pugi::xml_node plain = root.child("texshape");
  EXPECT_STREQ(plain.attribute("zimaterial").value(), "0");
  EXPECT_STREQ(plain.next_sibling("texshape").attribute("zimaterial").value(), "2");
  EXPECT_STREQ(plain.next_sibling("texshape").attribute("a").value(), "2.750000");

  const auto spRead = NewScene();
  ReadScene(Printed(spScene, "geometry"), spRead);
  ASSERT_EQ(spRead->Get_nItems(QV_GEOROOT_TEXSHAPE), 2u);
  // Get_spItem gives the item by its base type; the cast yields null if the list holds something
  // else, hence the assertion before either shape is used.
  const auto spReadPlain = boost::dynamic_pointer_cast<QvTexShape>(spRead->Get_spItem(QV_GEOROOT_TEXSHAPE, 0));
  const auto spReadMapped = boost::dynamic_pointer_cast<QvTexShape>(spRead->Get_spItem(QV_GEOROOT_TEXSHAPE, 1));
  ASSERT_TRUE(spReadPlain && spReadMapped);
  // "0" names the first material: a shape written without one reads back with it.
  EXPECT_EQ(spReadPlain->Get_spMaterial(), spRead->Get_spMaterial(0));
  EXPECT_EQ(spReadMapped->Get_spMaterial(), spRead->Get_spMaterial(2));
  EXPECT_EQ(spReadMapped->Get_spMaterial()->Get_wszName(), L"Third");
  EXPECT_EQ(spReadMapped->m_eShape, QV_TEXSHAPE_CYLINDER);
  EXPECT_EQ(spReadMapped->Get_a(), 2.75);
  // A position past the list, and a shape number past the shapes, leave no material and the shape.
  const auto spFar = NewScene();
  // The scene holds one material, at position 0. Position 5 must not be pulled back to it, and
  // shape 6 must not become the nearest known shape.
  ReadScene("<geometry><material/><texshape zimaterial=\"5\" shape=\"6\"/></geometry>", spFar);
  const auto spFarShape = boost::dynamic_pointer_cast<QvTexShape>(spFar->Get_spItem(QV_GEOROOT_TEXSHAPE, 0));
  ASSERT_TRUE(spFarShape);
  EXPECT_FALSE(spFarShape->Get_spMaterial());
  EXPECT_EQ(spFarShape->m_eShape, QV_TEXSHAPE_PLANE);
}

TEST_F(QvXmlGeometryTest, SceneEnumNumbersOutsideTheirEnumsAreIgnored) {
  const auto spScene = NewScene();
  // The refused numbers are checked against what NewScene set up, such as the generic kind and the
  // guitar. The same scene is then read a second time with numbers in range, which shows that
  // these attributes are read at all.
  ReadInto("<geometry geometry=\"9\" instrument=\"40\" scheme=\"99\" gender=\"2\" viewpoint=\"12\" note=\"128\" "
           "dexterity=\"2\"/>",
           spScene);
  EXPECT_EQ(spScene->Get_eGeometry(), QV_GEOMETRY_CHILD_GENERIC);
  EXPECT_EQ(spScene->Get_eInstrument(), QV_INSTRUMENT_GUITAR);
  EXPECT_EQ(spScene->Get_eStringedScheme(), QV_STRINGEDSCHEME_WHITE_ON_MAPLE);
  EXPECT_EQ(spScene->Get_eErgoGender(), QV_ERGOGENDER_MALE);
  EXPECT_EQ(spScene->Get_eDexterity(), 0);
  ReadInto("<geometry geometry=\"0\" instrument=\"2\" scheme=\"8\" gender=\"1\" handsize_y=\"0.1\"/>", spScene);
  EXPECT_TRUE(spScene->Get_bTopGeometry());
  EXPECT_EQ(spScene->Get_eInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_EQ(spScene->Get_eStringedScheme(), QV_STRINGEDSCHEME_ACOUSTIC_DARK);
  EXPECT_EQ(spScene->Get_eErgoGender(), QV_ERGOGENDER_FEMALE);
  // The hand size is held in single precision: the text 0.1 comes back as 0.1f, which differs from
  // the double 0.1.
  EXPECT_EQ(spScene->Get_fHandSize(QV_AXIS_Y), 0.1f);
}

// The viewpoint presets a scene keeps: the last of each table (11 of the keyboard's 12, 16 of the
// stringed 17) is read, one past it or below zero leaves the scene's own.
TEST_F(QvXmlGeometryTest, TheFocusPresetsAreReadOnlyWithinTheirTables) {
  const struct {
    const char* szAttributes;
    unsigned ziKeyboard, ziStringed;
  } aCases[] = {
      {"keyboardfocus=\"3\" stringedfocus=\"8\"", 3, 8},
      {"keyboardfocus=\"11\" stringedfocus=\"16\"", 11, 16},
      {"keyboardfocus=\"12\" stringedfocus=\"17\"", 1, 2},
      {"keyboardfocus=\"-1\" stringedfocus=\"x\"", 1, 2},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szAttributes);
    const auto spScene = NewScene();
    // The starting values 1 and 2 differ from each other and from 0, so a refused number that was
    // stored as 0, or that landed in the other field, would be noticed. The text "x" must leave 2
    // as well.
    spScene->m_ziKeyboardFocus = 1;
    spScene->m_ziStringedFocus = 2;
    ReadInto(std::string("<geometry ") + c.szAttributes + "/>", spScene);
    EXPECT_EQ(spScene->m_ziKeyboardFocus, c.ziKeyboard);
    EXPECT_EQ(spScene->m_ziStringedFocus, c.ziStringed);
  }
}

// A scene of every kind of item is written as a geometry file, read back and written again: the
// same bytes, a file an outside reader takes.
TEST_F(QvXmlGeometryTest, ASceneReadBackWritesTheSameFileAgain) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  const auto spScene = NewScene(QV_GEOMETRY_TOP);
  spScene->Get_spCamera()->Set_vPose(QvVector4f(10.0, 20.0, 30.0), QvVector4f(0.0, 1.0, 0.0),
                                     QvVector4f(0.0, 1.0, 0.0, 0.0));
  const auto spLight = boost::make_shared<QvLight>(L"Fill");
  spLight->Set_fIntensity(0.75);
  spScene->Add_ForIO(spLight);
  spScene->Get_spGrid();
  const auto spCurve = boost::make_shared<QvNuCurve>();
  spCurve->Init(QV_COLORINDEX_RED, 4, 3, 7, 16, static_cast<qvKnotType>(0), true, true);
  spCurve->Set_wszHint(L"string");
  spScene->Add_ForIO(spCurve);
  const auto spSurface = boost::make_shared<QvNuSurf>();
  spSurface->Init(QV_COLORINDEX_BLUE, 3, 3, 3, 3, 6, 6, 8, 8, true, false, true);
  spScene->Add_ForIO(spSurface);
  const auto spMesh = boost::make_shared<QvPolyMesh>();
  spMesh->Init(QV_COLORINDEX_GREEN, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 4, 1, true, true, false, false, 0);
  // The face lists its corners from 0, while the face, the vertices and the colours are set by
  // numbers from 1: corner 0 is the vertex set with i = 1.
  const unsigned long aulQuad[4] = {0, 1, 2, 3};
  spMesh->Set_ulFace(1, aulQuad);
  for (int i = 1; i <= 4; ++i) {
    // Integer division and remainder spread the corners: i = 1 to 4 gives (1, 0), (0, 0), (1, 1)
    // and (0, 1), with a height of 0.1 to 0.4.
    QvVector4f v(i % 2, i / 3, 0.1 * i);
    spMesh->Set_vVertex(&v, i, 1, static_cast<qvPtDomain>(0));
    const double rgba[4] = {0.5, 0.25, 1.0, 1.0};
    spMesh->Set_cColor(i, rgba);
  }
  spScene->Add_ForIO(spMesh);
  const auto spMaterial = boost::make_shared<QvMaterial>(L"Brass");
  // 90 lies below the reader's limit of 128; a larger value would be clamped on reading and the
  // second file would differ.
  spMaterial->m_surface.fShininess = 90.0;
  spMaterial->Set_vfBlendFactors({0.5f, 0.25f});
  spScene->Add_ForIO(spMaterial);
  const auto spShape = boost::make_shared<QvTexShape>();
  spShape->Set_spMaterial(spMaterial);
  spScene->Add_ForIO(spShape);
  spScene->UpdateChildrenIds();
  // With its default content complete (the Fill light is its Point light), reading adds nothing.
  ASSERT_TRUE(spScene->InitTopContent(false));

  const std::filesystem::path fsFirst = m_fsFolder / "First.xob";
  const std::filesystem::path fsSecond = m_fsFolder / "Second.xob";
  // A top scene goes by its file's name: both are the scene of the first file.
  spScene->Set_wfsPath(QvBoostPath(fsFirst));
  ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsFirst), spScene));
  const auto spRead = NewScene(QV_GEOMETRY_TOP);
  spRead->Set_wfsPath(QvBoostPath(fsFirst));
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOGeometry_Read(QvBoostPath(fsFirst), spRead, {}));
  ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsSecond), spRead));
  // Binary mode keeps line ends untranslated on every platform, so the comparison is of the bytes
  // themselves.
  const auto text = [](const std::filesystem::path& fs) {
    std::ifstream in(fs, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(text(fsSecond), text(fsFirst));

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(fsFirst.c_str()));
  const pugi::xml_node root = doc.child("geometry");
  for (const char* szChild : {"camera", "light", "grid", "curve", "surface", "polymesh", "material", "texshape"})
    EXPECT_TRUE(root.child(szChild)) << szChild;
  EXPECT_EQ(spRead->Get_nItems(QV_GEOROOT_POLYMESH), 1u);
  // The scene's own texture shape had no material and reads back with the first; the added one
  // keeps its own.
  ASSERT_EQ(spRead->Get_nItems(QV_GEOROOT_TEXSHAPE), 2u);
  const auto spReadOwn = boost::dynamic_pointer_cast<QvTexShape>(spRead->Get_spItem(QV_GEOROOT_TEXSHAPE, 0));
  const auto spReadShape = boost::dynamic_pointer_cast<QvTexShape>(spRead->Get_spItem(QV_GEOROOT_TEXSHAPE, 1));
  ASSERT_TRUE(spReadOwn && spReadShape);
  EXPECT_EQ(spReadOwn->Get_spMaterial(), spRead->Get_spMaterial(0));
  ASSERT_TRUE(spReadShape->Get_spMaterial());
  EXPECT_EQ(spReadShape->Get_spMaterial()->Get_wszName(), spMaterial->Get_wszName());
  EXPECT_FALSE(spRead->Get_bModified());
}

// A file that lacks some of a scene's default content gets just that on reading: its own camera
// stays where it was, its own Point light stays the only one, and no keyframe is recorded.
TEST_F(QvXmlGeometryTest, AReadSceneGetsOnlyTheDefaultContentItsFileLacked) {
  AddProject()->Set_bTarget(true);
  const std::filesystem::path fsFile = m_fsFolder / "Sparse.xob";
  // The stream is a temporary: it is closed at the end of this statement, so the whole text is on
  // disk before the scene is read.
  std::ofstream(fsFile) << "<?xml version=\"1.0\" ?>\n<geometry geometry=\"0\">"
                           "<camera name=\"Mine\" pos=\"10.000, 20.000, 30.000, 1.000\" />"
                           "<light name=\"Fill\" lighttype=\"1\" pos=\"0.000, 0.000, 20.000, 1.000\" />"
                           "</geometry>\n";
  const auto spRead = NewScene(QV_GEOMETRY_TOP);
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOGeometry_Read(QvBoostPath(fsFile), spRead, {}));
  ASSERT_EQ(spRead->Get_nItems(QV_GEOROOT_CAMERA), 1u);
  EXPECT_EQ(spRead->Get_spCamera()->Get_wszName(), L"Mine");
  EXPECT_EQ(spRead->Get_spCamera()->Get_vPos().m_fZ, 30.0);
  // One light is Fill, from the file, whose lighttype 1 is the point light; the other is the
  // ambient light that the file lacked. Were the kinds not matched, a second point light would
  // make it three.
  ASSERT_EQ(spRead->Get_nItems(QV_GEOROOT_LIGHT), 2u);
  EXPECT_EQ(spRead->Get_spLight_ByType(QV_LIGHT_AMBIENT)->Get_wszName(), L"Ambient");
  EXPECT_EQ(spRead->Get_spLight_ByType(QV_LIGHT_POINT)->Get_wszName(), L"Fill");
  EXPECT_EQ(spRead->Get_nItems(QV_GEOROOT_ORTHO), 1u);
  EXPECT_EQ(spRead->Get_nItems(QV_GEOROOT_GRID), 1u);
  EXPECT_EQ(spRead->Get_nItems(QV_GEOROOT_MATERIAL), 4u);
  EXPECT_EQ(spRead->Get_nItems(QV_GEOROOT_KEYFRAME), 0u);
  // Filling in the missing content is part of the read and must not mark the scene as changed by
  // the user.
  EXPECT_FALSE(spRead->Get_bModified());
}

}  // namespace

// Points, I/O vertices, curves, surfaces and meshes in the native XML files: the names and order
// of the indexed attributes (a curve of 3 vertices and order 4 has 3 + 4 = 7 knots), tables filled
// in document order, single precision against the float nearest the text, and crafted files whose
// headers ask for impossible tables or whose attributes run past them.
#include "GGENERIC_XmlFixture.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_POLYMESH.h"

namespace {

using namespace QvXmlTest;

constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

std::vector<std::string> AttributeNames(const pugi::xml_node& node) {
  std::vector<std::string> v;
  for (const pugi::xml_attribute a : node.attributes()) v.emplace_back(a.name());
  return v;
}

class QvXmlShapesTest : public QvDocRootTest {
protected:
  // The element read through the tree reader into a scene, as a geometry file's children are.
  static boost::shared_ptr<QvGeometry> ReadScene(const std::string& szElements) {
    const auto spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0u);
    spScene->Clear_ForIO();
    pugi::xml_document document;
    EXPECT_TRUE(QvUIFileIO::IOXml_Parse("<geometry>" + szElements + "</geometry>", document, nullptr));
    QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlNode(document.document_element(), Library(), 1, {}, spScene, {}, {}, {});
    return spScene;
  }
  template <class T>
  static boost::shared_ptr<T> First(const boost::shared_ptr<QvGeometry>& spScene, qvGeoRoot eRoot) {
    return boost::dynamic_pointer_cast<T>(spScene->Get_spItem(eRoot, 0));
  }
};

// ---- Curves and surfaces ----

TEST_F(QvXmlShapesTest, ACurveWritesItsHeaderThenEveryTableInOrder) {
  const auto spCurve = boost::make_shared<QvNuCurve>();
  const int nOrder = 4, nPoints = 3;
  ASSERT_TRUE(spCurve->Init(QV_COLORINDEX_BLUE, nOrder, nPoints, nPoints + nOrder, 20, static_cast<qvKnotType>(0), true,
                            true));
  pugi::xml_document doc;
  const pugi::xml_node curve = WriteAndParse(spCurve, "curve", &doc);
  // A new curve carries the hint "Normal".
  std::vector<std::string> vszExpected = {"hint",     "visible",  "colorindex", "k",    "npts",
                                          "nknots",   "p1",       "knottype",   "rational", "shape"};
  for (const char* szKey : {"vex", "wex", "knx", "kvx"})
    for (int i = 1; i <= (szKey[0] == 'k' ? 7 : 3); ++i) vszExpected.push_back(szKey + std::to_string(i));
  vszExpected.push_back("nchannels");
  EXPECT_EQ(AttributeNames(curve), vszExpected);
  // Periodic knots (type 0) are 0, 1, 2, .. over the 7 knots; the weights 1.
  EXPECT_STREQ(curve.attribute("knx1").value(), "0.000000");
  EXPECT_STREQ(curve.attribute("knx4").value(), "3.000000");
  EXPECT_STREQ(curve.attribute("knx5").value(), "4.000000");
  EXPECT_STREQ(curve.attribute("wex2").value(), "1.000000");
}

TEST_F(QvXmlShapesTest, ASurfaceIsWrittenAndReadColumnByColumn) {
  const auto spSurface = boost::make_shared<QvNuSurf>();
  ASSERT_TRUE(spSurface->Init(QV_COLORINDEX_RED, 2, 2, 2, 3, 4, 5, 8, 8, false, false, true));
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 2; ++i) {
      QvVector4f v(i, j, 10 * i + j);
      spSurface->Set_vVertex(&v, i, j, kDomain);
      spSurface->Set_fWeight(i, j, 0.1 * (i + 2 * j));
    }
  pugi::xml_document doc;
  const pugi::xml_node surface = WriteAndParse(spSurface, "surface", &doc);
  std::vector<std::string> vszVertices;
  for (const std::string& sz : AttributeNames(surface))
    if (sz.rfind("vex_", 0) == 0) vszVertices.push_back(sz);
  EXPECT_EQ(vszVertices, (std::vector<std::string>{"vex_1_1", "vex_2_1", "vex_1_2", "vex_2_2", "vex_1_3", "vex_2_3"}));

  const boost::shared_ptr<QvNuSurf> spRead = First<QvNuSurf>(ReadScene(Printed(spSurface, "surface")), QV_GEOROOT_SURFACE);
  ASSERT_TRUE(spRead);
  ASSERT_EQ(spRead->m_npts, 2);
  ASSERT_EQ(spRead->m_mpts, 3);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 2; ++i) {
      QvVector4f v;
      spRead->Get_vVertex(&v, i, j, kDomain);
      EXPECT_EQ(v.m_fZ, 10 * i + j) << i << "," << j;
      double f = 0.0;
      ASSERT_TRUE(spRead->Get_fWeight(i, j, &f));
      // Six decimals in the file, then single precision: the float nearest the written text.
      EXPECT_EQ(f, static_cast<double>(static_cast<float>(std::stod(
                       surface.attribute(("wex_" + std::to_string(i) + "_" + std::to_string(j)).c_str()).value()))));
    }
  double fKnot = 0.0;
  EXPECT_TRUE(spRead->Get_fKnot(true, 5, &fKnot));
  EXPECT_FALSE(spRead->Get_fKnot(true, 6, &fKnot));
}

// A curve whose knots are not its points and order, or whose order is more than its points or the
// basis holds, would be evaluated past its tables: it is reported by name and reason, kept as the
// file has it (and written back so), and the rest of the scene is read and works.
TEST_F(QvXmlShapesTest, ACurveThatDoesNotFitItsTablesIsReportedAndKept) {
  const std::string szBad[] = {
      "<curve k=\"4\" npts=\"5\" nknots=\"7\" rational=\"false\" knx1=\"0\" knx7=\"1\"/>",
      "<curve k=\"6\" npts=\"6\" nknots=\"12\" rational=\"false\"/>",
      "<curve k=\"4\" npts=\"3\" nknots=\"7\" rational=\"false\"/>",
  };
  const wchar_t* awszWhy[] = {L"its 7 knots are not its 5 control points and its order 4",
                              L"its order 6 is above the highest order 5", L"its order 4 is more than its 3 control points"};
  const std::string szGood =
      "<curve k=\"2\" npts=\"2\" nknots=\"4\" rational=\"false\" vex1=\"0, 0, 0, 1\" vex2=\"2, 4, 0, 1\" "
      "knx1=\"0\" knx2=\"0\" knx3=\"1\" knx4=\"1\"/>";
  for (int i = 0; i < 3; ++i) {
    QvTestPanels::Clear();
    const boost::shared_ptr<QvGeometry> spScene = ReadScene(szBad[i] + szGood);
    const std::vector<std::wstring> vwsz = QvTestPanels::Messages();
    ASSERT_EQ(vwsz.size(), 1u) << i;
    EXPECT_NE(vwsz[0].find(awszWhy[i]), std::wstring::npos) << vwsz[0];
    EXPECT_NE(vwsz[0].find(L"\"Curve"), std::wstring::npos) << vwsz[0];
    ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_CURVE), 2u);
    const auto spBad = boost::dynamic_pointer_cast<QvNuCurve>(spScene->Get_spItem(QV_GEOROOT_CURVE, 0));
    const auto spRead = boost::dynamic_pointer_cast<QvNuCurve>(spScene->Get_spItem(QV_GEOROOT_CURVE, 1));
    ASSERT_TRUE(spBad && spRead);
    QvVector4f v;
    EXPECT_FALSE(spBad->Get_vParamPt(0.5, &v));
    ASSERT_TRUE(spRead->Get_vParamPt(0.5, &v));
    EXPECT_EQ(v.m_fY, 2.0);
    // Written again and read again, the damaged curve is the same text.
    EXPECT_EQ(Printed(First<QvNuCurve>(ReadScene(Printed(spBad, "curve")), QV_GEOROOT_CURVE), "curve"),
              Printed(spBad, "curve"));
  }
}

TEST_F(QvXmlShapesTest, ACurveWithoutItsTriggerIsReadEmpty) {
  const boost::shared_ptr<QvNuCurve> spCurve =
      First<QvNuCurve>(ReadScene("<curve k=\"4\" npts=\"2\" nknots=\"6\" vex1=\"1, 2, 3, 1\"/>"), QV_GEOROOT_CURVE);
  ASSERT_TRUE(spCurve);
  EXPECT_EQ(spCurve->m_npts, 0);
  EXPECT_EQ(spCurve->m_korder, 0);
  EXPECT_EQ(spCurve->Get_wszHint(), L"");
  pugi::xml_document doc;
  const pugi::xml_node curve = WriteAndParse(spCurve, "curve", &doc);
  EXPECT_STREQ(curve.attribute("npts").value(), "0");
  EXPECT_FALSE(curve.attribute("vex1"));
}

TEST_F(QvXmlShapesTest, AWeightOfOneTenthReadsAsTheNearestFloat) {
  const boost::shared_ptr<QvNuCurve> spCurve = First<QvNuCurve>(
      ReadScene("<curve npts=\"1\" nknots=\"0\" rational=\"true\" wex1=\"0.1\"/>"), QV_GEOROOT_CURVE);
  ASSERT_TRUE(spCurve);
  double f = 0.0;
  ASSERT_TRUE(spCurve->Get_fWeight(1, &f));
  EXPECT_EQ(f, 0.100000001490116119384765625);
}

TEST_F(QvXmlShapesTest, APointKeepsItsHintWhileACurveTakesTheHeadersHint) {
  const auto spPoint = boost::make_shared<QvPoint>();
  spPoint->Set_wszHint(L"anchor");
  ReadInto("<point i=\"3\" u=\"0.25\" pos=\"1, 2, 3, 1\"/>", spPoint);
  EXPECT_EQ(spPoint->Get_wszHint(), L"anchor");
  EXPECT_EQ(spPoint->Get_nIndexes()[0], 3);
  EXPECT_EQ(spPoint->m_vPos.m_fY, 2.0);
  const auto spCurve = boost::make_shared<QvNuCurve>();
  spCurve->Set_wszHint(L"neck");
  ReadInto("<curve npts=\"2\" nknots=\"4\" rational=\"false\"/>", spCurve);
  EXPECT_EQ(spCurve->Get_wszHint(), L"");
  // Header attributes after the trigger (names in any case) change nothing of the curve.
  ReadInto("<curve npts=\"2\" nknots=\"4\" rational=\"false\" hint=\"late\" NPTS=\"9\" Rational=\"true\"/>", spCurve);
  EXPECT_EQ(spCurve->Get_wszHint(), L"");
  EXPECT_EQ(spCurve->m_npts, 2);
  EXPECT_FALSE(spCurve->m_bRational);
}

TEST_F(QvXmlShapesTest, AnIOVertexReadInAPointJoinsItAndIsNotWrittenAgain) {
  const boost::shared_ptr<QvPoint> spPoint =
      First<QvPoint>(ReadScene("<point><geoelement nchannels=\"0\"/><geoelement/></point>"), QV_GEOROOT_POINT);
  ASSERT_TRUE(spPoint);
  EXPECT_EQ(spPoint->Get_nIOVertices(), 2u);
  pugi::xml_document doc;
  EXPECT_TRUE(ChildNames(WriteAndParse(spPoint, "point", &doc)).empty());
}

// ---- Meshes ----

TEST_F(QvXmlShapesTest, AMeshIsReadInDocumentOrderWhateverItsNumbers) {
  const auto spMesh = boost::make_shared<QvPolyMesh>();
  ASSERT_TRUE(spMesh->Init(QV_COLORINDEX_GREEN, QV_POLYGON_TRIANGLES, QV_NORMAL_VERTEX, 3, 1, false, true, false,
                           false, 0));
  spMesh->m_bFlipNormals = true;
  for (int i = 1; i <= 3; ++i) {
    QvVector4f v(i, 0.0, 0.0);
    spMesh->Set_vVertex(&v, i, 1, kDomain);
    spMesh->Set_fTexCoords(i, 0.25 * i, 0.5);
  }
  const unsigned long aulFace[4] = {0, 1, 2, 0};
  spMesh->Set_ulFace(1, aulFace);
  pugi::xml_document doc;
  const pugi::xml_node mesh = WriteAndParse(spMesh, "polymesh", &doc);
  EXPECT_STREQ(mesh.attribute("usecolors").value(), "false");
  for (const std::string& sz : AttributeNames(mesh)) EXPECT_NE(sz.rfind("c0", 0), 0u) << sz;
  EXPECT_STREQ(mesh.attribute("f01").value(), "0, 1, 2, 0");

  // The numbers in the names are not read: "v07" where "v01" stood is still the first vertex.
  std::string szText = Printed(spMesh, "polymesh");
  szText.replace(szText.find("v01="), 4, "v07=");
  const boost::shared_ptr<QvPolyMesh> spRead = First<QvPolyMesh>(ReadScene(szText), QV_GEOROOT_POLYMESH);
  ASSERT_TRUE(spRead);
  QvVector4f v;
  spRead->Get_vVertex(&v, 1, 1, kDomain);
  EXPECT_EQ(v.m_fX, 1.0);
  EXPECT_TRUE(spRead->m_bFlipNormals);
  EXPECT_FALSE(spRead->Get_bColors());
  double fU = 0.0, fV = 0.0;
  ASSERT_TRUE(spRead->Get_fTexCoords(3, &fU, &fV));
  EXPECT_EQ(fU, 0.75);
  EXPECT_EQ(Printed(spRead, "polymesh"), Printed(spMesh, "polymesh"));
}

TEST_F(QvXmlShapesTest, AMeshWithNormalsPerFaceKeepsEveryNormal) {
  const auto spMesh = boost::make_shared<QvPolyMesh>();
  ASSERT_TRUE(spMesh->Init(QV_COLORINDEX_GREEN, QV_POLYGON_QUADS, QV_NORMAL_FACE, 4, 6, false, false, false, false, 0));
  for (int i = 1; i <= 6; ++i) spMesh->Set_vNormal(i, QvVector4f(0.0, 0.0, i));
  const boost::shared_ptr<QvPolyMesh> spRead =
      First<QvPolyMesh>(ReadScene(Printed(spMesh, "polymesh")), QV_GEOROOT_POLYMESH);
  ASSERT_TRUE(spRead);
  QvVector4f v;
  ASSERT_TRUE(spRead->Get_vNormal(6, &v));
  EXPECT_EQ(v.m_fZ, 6.0);
}

// ---- Crafted files ----

// Headers asking for negative or enormous tables leave their items empty with one error each;
// attributes before a trigger or past a table are dropped, and nothing is stored outside a table.
TEST_F(QvXmlShapesTest, ACraftedSceneWithHugeCountsAndSurplusEntriesReadsSafely) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  const std::filesystem::path fsFile = m_fsFolder / "Crafted.xob";
  std::filesystem::copy_file(std::filesystem::path("tests/generic/data/native-shapes/huge-counts.xob"), fsFile);
  const auto spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0u);
  QvTestPanels::Clear();
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOGeometry_Read(QvBoostPath(fsFile), spScene, {}));
  // Two curves, a surface and two meshes asked for what no table may hold; the third curve's
  // order is more than its points: it is read as the file has it, and not drawn.
  const std::vector<std::wstring> vwszMessages = QvTestPanels::Messages();
  ASSERT_EQ(vwszMessages.size(), 6u);
  int nEmpty = 0, nNotDrawn = 0;
  for (const std::wstring& wsz : vwszMessages) {
    nEmpty += wsz.find(L"it is read empty") != std::wstring::npos ? 1 : 0;
    nNotDrawn += wsz.find(L"of the file \"" + QvWidePath(QvStdPath(QvBoostPath(fsFile))) +
                          L"\" is not drawn: its order 4 is more than its 3 control points") != std::wstring::npos
                     ? 1
                     : 0;
  }
  EXPECT_EQ(nEmpty, 5);
  EXPECT_EQ(nNotDrawn, 1);

  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_CURVE), 3u);
  for (unsigned zi = 0; zi < 2; ++zi)
    EXPECT_EQ(boost::dynamic_pointer_cast<QvNuCurve>(spScene->Get_spItem(QV_GEOROOT_CURVE, zi))->m_npts, 0);
  const auto spCurve = boost::dynamic_pointer_cast<QvNuCurve>(spScene->Get_spItem(QV_GEOROOT_CURVE, 2));
  ASSERT_TRUE(spCurve);
  EXPECT_EQ(spCurve->m_npts, 3);
  QvVector4f v;
  spCurve->Get_vVertex(&v, 3, 1, kDomain);
  EXPECT_EQ(v.m_fX, 3.0);
  double f = 0.0;
  EXPECT_TRUE(spCurve->Get_fKnot(7, &f));
  EXPECT_EQ(f, 7.0);
  EXPECT_FALSE(spCurve->Get_fKnot(8, &f));
  QvVector4f vKnot;
  EXPECT_TRUE(spCurve->Get_vKnotVertex(7, &vKnot));
  EXPECT_FALSE(spCurve->Get_vKnotVertex(8, &vKnot));

  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_SURFACE), 2u);
  EXPECT_EQ(boost::dynamic_pointer_cast<QvNuSurf>(spScene->Get_spItem(QV_GEOROOT_SURFACE, 0))->m_npts, 0);
  const auto spSurface = boost::dynamic_pointer_cast<QvNuSurf>(spScene->Get_spItem(QV_GEOROOT_SURFACE, 1));
  ASSERT_TRUE(spSurface);
  // Nine "vex_i_1" fill the 2 × 2 table column by column and stop at its end.
  spSurface->Get_vVertex(&v, 2, 2, kDomain);
  EXPECT_EQ(v.m_fX, 4.0);

  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_POLYMESH), 3u);
  const auto spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spScene->Get_spItem(QV_GEOROOT_POLYMESH, 2));
  ASSERT_TRUE(spMesh);
  EXPECT_EQ(spMesh->Get_nVertices(), 2);
  unsigned long aul[4] = {9, 9, 9, 9};
  // The face naming a third vertex of a two-vertex mesh is no face of it: the next one took its place.
  ASSERT_TRUE(spMesh->Get_ulFace(2, aul));
  EXPECT_EQ(aul[0], 1ul);
  EXPECT_FALSE(spMesh->Get_ulFace(3, aul));
  EXPECT_EQ(spMesh->Get_kColor(3).m_fA, 0.0);

  // What was read is written again as well-formed XML an outside reader takes.
  const std::filesystem::path fsAgain = m_fsFolder / "Again.xob";
  ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsAgain), spScene));
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(fsAgain.c_str()));
}

}  // namespace

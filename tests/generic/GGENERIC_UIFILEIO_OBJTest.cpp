// The Wavefront OBJ reader and writer: files into child scenes of points, curves and meshes with
// their MTL materials, and scenes back to OBJ text that assimp and a plain Python reading accept.
#include <EGL/egl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <tuple>

#include <boost/algorithm/string/replace.hpp>
#include <pugixml.hpp>

#include "GGENERIC_DocRootFixture.h"
#include "GGENERIC_FailingAllocations.h"
#include "basics/QvBasicsState.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/files/GGENERIC_UIFILEIO_OBJ.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "support/QvMemoryPlatformStandIn.h"
#include "support/QvRunProgram.h"
#include "support/QvSanitized.h"
#include "support/QvTestLog.h"
#include "support/QvTestPanels.h"

namespace fs = std::filesystem;

namespace {

// The eight corners of a box of edges (ex, ey, ez) and its six quads, wound outwards.
std::string BoxObj(double ex, double ey, double ez, const std::string& szFaceHead = "") {
  std::ostringstream s;
  for (int i = 0; i < 8; ++i) s << "v " << (i & 1 ? ex : 0) << " " << (i & 2 ? ey : 0) << " " << (i & 4 ? ez : 0) << "\n";
  s << szFaceHead;
  s << "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n";
  return s.str();
}

boost::shared_ptr<QvGeometry> ChildScene(const boost::shared_ptr<QvGeometry>& spScene, const std::wstring& wszName) {
  for (unsigned zi = 0; zi < spScene->Get_nItems(QV_GEOROOT_GEOMETRY); ++zi) {
    const auto sp = boost::dynamic_pointer_cast<QvGeometry>(spScene->Get_spItem(QV_GEOROOT_GEOMETRY, zi));
    if (sp && sp->Get_wszName() == wszName) return sp;
  }
  return {};
}

boost::shared_ptr<QvPolyMesh> Mesh(const boost::shared_ptr<QvGeometry>& spScene) {
  return spScene && spScene->Get_nItems(QV_GEOROOT_POLYMESH) > 0
             ? boost::dynamic_pointer_cast<QvPolyMesh>(spScene->Get_spItem(QV_GEOROOT_POLYMESH, 0))
             : boost::shared_ptr<QvPolyMesh>();
}

// The extents of the mesh's vertices along x, y and z.
std::array<double, 3> Extents(const boost::shared_ptr<QvPolyMesh>& spMesh, std::array<double, 3>* pCentre = nullptr) {
  std::array<double, 3> lo = {1e30, 1e30, 1e30}, hi = {-1e30, -1e30, -1e30};
  for (int i = 1; i <= spMesh->Get_nVertices(); ++i) {
    double v[3];
    spMesh->Get_vVertex(&v[0], &v[1], &v[2], static_cast<unsigned long>(i));
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
  }
  if (pCentre)
    for (int k = 0; k < 3; ++k) (*pCentre)[k] = (lo[k] + hi[k]) / 2;
  return {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
}

std::array<double, 4> Rgba(const QvColorRgba& k) { return {k.m_fR, k.m_fG, k.m_fB, k.m_fA}; }

unsigned Count(const boost::shared_ptr<QvGeometry>& spScene, qvGeoRoot eRoot) { return spScene ? spScene->Get_nItems(eRoot) : 0; }

}  // namespace

class QvObjFileTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spProject = AddProject();
    m_spProject->Set_bTarget(true);
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  }
  static boost::shared_ptr<QvUIFileIO_OBJ> Obj() { return QvUIFileIO_OBJ::Get_spUIFileIO_OBJ(); }
  // The file written and read into the scene; the file scene it made.
  boost::shared_ptr<QvGeometry> Read(const std::string& szText, const char* szName = "Model.obj") {
    const fs::path fsPath = WriteFile(szName, szText);
    if (!Obj()->Read(QvWidePath(fsPath).c_str(), m_spScene)) return {};
    return ChildScene(m_spScene, QvWidePath(fs::path(szName).stem()));
  }
  std::string Written(const char* szName) {
    std::ifstream in(m_fsFolder / szName);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A mesh of the vertices (x y z each) and faces (3 or 4 corners, 0-based) in a new child scene.
  static boost::shared_ptr<QvPolyMesh> NewMesh(const std::vector<double>& vf, const std::vector<std::vector<unsigned long>>& vFaces,
                                              bool bColors = false, bool bTex = false) {
    const qvPolygon ePolygon = vFaces[0].size() == 3 ? QV_POLYGON_TRIANGLES : QV_POLYGON_QUADS;
    const auto sp = boost::make_shared<QvPolyMesh>(ePolygon, QV_NORMAL_VERTEX, vf.size() / 3, vFaces.size(), bColors, bTex);
    for (std::size_t i = 0; i < vf.size() / 3; ++i) sp->Set_vVertex(vf[3 * i], vf[3 * i + 1], vf[3 * i + 2], i + 1);
    for (std::size_t f = 0; f < vFaces.size(); ++f) {
      unsigned long aul[4] = {0, 0, 0, 0};
      std::copy(vFaces[f].begin(), vFaces[f].end(), aul);
      sp->Set_ulFace(static_cast<int>(f + 1), aul);
    }
    return sp;
  }
  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvGeometry> m_spScene;
};

// ---- Reading ----------------------------------------------------------------------------------------

TEST_F(QvObjFileTest, ABoxWithoutGroupsIsOneQuadMeshCentredAndScaledToHalfTheGrid) {
  m_spScene->Get_spGrid()->m_fSize = 10.0;
  // Centred at (0.5, 1, 0.25), largest edge 2, as stored (y up, no axes exchanged).
  const boost::shared_ptr<QvGeometry> spFile = Read(BoxObj(1.0, 2.0, 0.5));
  ASSERT_TRUE(spFile);
  EXPECT_EQ(Count(spFile, QV_GEOROOT_GEOMETRY), 1u);
  const boost::shared_ptr<QvGeometry> spDefault = ChildScene(spFile, L"Default");
  const boost::shared_ptr<QvPolyMesh> spMesh = Mesh(spDefault);
  ASSERT_TRUE(spMesh);
  EXPECT_EQ(spMesh->Get_ePolygon(), QV_POLYGON_QUADS);
  EXPECT_EQ(spMesh->Get_nVertices(), 8);
  EXPECT_EQ(spMesh->Get_nFaces(), 6);
  std::array<double, 3> centre{};
  const std::array<double, 3> e = Extents(spMesh, &centre);
  // Scaled by 2.5: the largest edge is half the grid's 10, the others in proportion, y still y.
  EXPECT_NEAR(e[0], 2.5, 1e-5);
  EXPECT_NEAR(e[1], 5.0, 1e-5);
  EXPECT_NEAR(e[2], 1.25, 1e-5);
  for (double c : centre) EXPECT_NEAR(c, 0.0, 1e-5);
  // The normals come from the faces, pointing out of the box: the winding was kept.
  QvVector4f n;
  ASSERT_TRUE(spMesh->Get_vNormal(1, &n));
  EXPECT_GT(std::fabs(n.m_fX) + std::fabs(n.m_fY) + std::fabs(n.m_fZ), 0.5);
  // The grid and the axes give way to the model.
  EXPECT_FALSE(m_spScene->Get_spGrid()->m_bVisible);
  EXPECT_FALSE(m_spScene->m_bTopGeoAxis);
}

// The reader lets go of what it read, read or refused: held until the next read, a model of many
// groups (and the scene it was read into) stayed in memory after its slide was gone.
TEST_F(QvObjFileTest, TheReaderKeepsNoHoldOnTheSceneOnceItHasRead) {
  ASSERT_TRUE(Read(BoxObj(1.0, 1.0, 1.0)));
  EXPECT_EQ(m_spScene.use_count(), 1);
  QvTestLog log;
  EXPECT_FALSE(Read("v 0 0 0\nv 1 x 0\n", "Broken.obj"));
  EXPECT_EQ(m_spScene.use_count(), 1);
}

TEST_F(QvObjFileTest, FacesResolveRelativeReferencesFanLargePolygonsAndSkipWhatNamesNoVertex) {
  const struct {
    const char* szName;
    std::string szFaces;
    qvPolygon ePolygon;
    int nVertices, nFaces;
  } aCases[] = {
      // A lone triangle is a mesh too.
      {"one triangle", "f 1 2 3\n", QV_POLYGON_TRIANGLES, 3, 1},
      {"relative quad", "f -5 -4 -3 -2\n", QV_POLYGON_QUADS, 4, 1},
      {"triangle and quad fanned", "f 1 2 3\nf 1 3 4 5\n", QV_POLYGON_TRIANGLES, 5, 3},
      {"pentagon fanned", "f 1 2 3 4 5\n", QV_POLYGON_TRIANGLES, 5, 3},
      // Vertex 9 does not exist: that face is left out whole.
      {"missing vertex", "f 1 2 9\nf 2 3 4\n", QV_POLYGON_TRIANGLES, 3, 1},
      {"vertex after a remark", "f 1 2 3 # the first\n", QV_POLYGON_TRIANGLES, 3, 1},
      {"tab separated", "f\t1\t2\t3\n", QV_POLYGON_TRIANGLES, 3, 1},
      // Lines ended by CR LF, as other systems write them.
      {"crlf", "f 1 2 3\r\nf 1 3 4\r\n", QV_POLYGON_TRIANGLES, 4, 2},
      // A texture reference that counts back past the first texture vertex names none: assimp reads
      // the face and leaves its texture out (written back, the model has no "vt"), and so do we.
      {"texture counting back past the first", "vt 0 0\nf 1/-9 2/-9 3/-9\n", QV_POLYGON_TRIANGLES, 3, 1},
  };
  for (const auto& c : aCases) {
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    const boost::shared_ptr<QvGeometry> spFile = Read("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 2 1\n" + c.szFaces);
    ASSERT_TRUE(spFile) << c.szName;
    const boost::shared_ptr<QvPolyMesh> spMesh = Mesh(ChildScene(spFile, L"Default"));
    ASSERT_TRUE(spMesh) << c.szName;
    EXPECT_EQ(spMesh->Get_ePolygon(), c.ePolygon) << c.szName;
    EXPECT_EQ(spMesh->Get_nVertices(), c.nVertices) << c.szName;
    EXPECT_EQ(spMesh->Get_nFaces(), c.nFaces) << c.szName;
    EXPECT_FALSE(spMesh->Get_bTexCoords()) << c.szName;
    for (int f = 1; f <= spMesh->Get_nFaces(); ++f) {
      unsigned long aul[4] = {99, 99, 99, 99};
      ASSERT_TRUE(spMesh->Get_ulFace(f, aul));
      for (int k = 0; k < (c.ePolygon == QV_POLYGON_QUADS ? 4 : 3); ++k) EXPECT_LT(aul[k], unsigned(c.nVertices)) << c.szName;
    }
  }
}

// Polygons of many corners, on one long line or over lines ended by a backslash: every corner is
// read, and the faces fan into as many triangles as assimp makes of the same file.
TEST_F(QvObjFileTest, LongFacesAreReadWholeOnOneLineOrOverContinuedLines) {
  // A ring of n corners around (0, 0, z), its face's corners "k" (or "k/k" with texture
  // vertices), a backslash and a new line after every nPerLine corners (0: all on one line).
  const auto ring = [](int n, double z, int nFirst, int nPerLine, bool bTex) {
    std::ostringstream s;
    for (int i = 0; i < n; ++i) s << "v " << std::cos(6.283185307 * i / n) << " " << std::sin(6.283185307 * i / n) << " " << z << "\n";
    if (bTex)
      for (int i = 0; i < n; ++i) s << "vt " << 0.5 + 0.5 * std::cos(6.283185307 * i / n) << " 0.5\n";
    s << "f";
    for (int i = 0; i < n; ++i) {
      if (nPerLine > 0 && i > 0 && i % nPerLine == 0) s << " \\\n";
      s << " " << nFirst + i;
      if (bTex) s << "/" << nFirst + i;
    }
    s << "\n";
    return s.str();
  };
  // Six polygons of 956 corners in all, some long lines, some continued, one with CR LF pieces.
  std::string szSix;
  const int anCorners[6] = {100, 150, 160, 170, 180, 196};
  for (int k = 0, nFirst = 1; k < 6; nFirst += anCorners[k], ++k) szSix += ring(anCorners[k], k, nFirst, k % 2 ? 12 : 0, false);
  std::string szCrLf = ring(300, 0, 1, 7, false);
  boost::algorithm::replace_all(szCrLf, "\n", "\r\n");
  const struct {
    const char* szName;
    std::string szText;
    int nTriangles;  // what the polygons fan into, n - 2 a polygon
  } aCases[] = {
      {"Thousand.obj", ring(1000, 0, 1, 0, false), 998},
      {"Continued.obj", ring(1000, 0, 1, 10, false), 998},
      {"Textured.obj", ring(1000, 0, 1, 3, true), 998},
      {"Six.obj", szSix, 944},
      {"CrLf.obj", szCrLf, 298},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    const boost::shared_ptr<QvGeometry> spFile = Read(c.szText, c.szName);
    ASSERT_TRUE(spFile);
    const boost::shared_ptr<QvPolyMesh> spMesh = Mesh(ChildScene(spFile, L"Default"));
    ASSERT_TRUE(spMesh);
    EXPECT_EQ(spMesh->Get_ePolygon(), QV_POLYGON_TRIANGLES);
    EXPECT_EQ(spMesh->Get_nFaces(), c.nTriangles);
    int nStatus = -1;
    const std::string szInfo = QvRunProgram({"/usr/bin/assimp", "info", (m_fsFolder / c.szName).string()}, &nStatus);
    ASSERT_EQ(nStatus, 0) << szInfo;
    EXPECT_NE(szInfo.find("Faces:              " + std::to_string(c.nTriangles) + "\n"), std::string::npos) << szInfo;
  }
}

TEST_F(QvObjFileTest, EachDistinctCornerIsAVertexWithItsOwnTextureCoordinates) {
  // Two quads sharing an edge whose corners take different texture vertices on each side (a seam),
  // texture vertices listed in another order than the positions.
  const boost::shared_ptr<QvGeometry> spFile = Read(
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 2 1 0\n"
      "vt 0.5 0.5\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvt 0.25 0.75\n"
      "f 1/2 2/3 3/4 4/5\nf 2/1 5/3 6/4 3/6\n");
  const boost::shared_ptr<QvPolyMesh> spMesh = Mesh(ChildScene(spFile, L"Default"));
  ASSERT_TRUE(spMesh);
  ASSERT_TRUE(spMesh->Get_bTexCoords());
  // 8 distinct (vertex, texture) corners, though only 6 positions.
  EXPECT_EQ(spMesh->Get_nVertices(), 8);
  // Every face corner carries the texture vertex its reference named.
  const double aExpected[2][4][2] = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.5, 0.5}, {1, 0}, {1, 1}, {0.25, 0.75}}};
  for (int f = 0; f < 2; ++f) {
    unsigned long aul[4];
    ASSERT_TRUE(spMesh->Get_ulFace(f + 1, aul));
    for (int k = 0; k < 4; ++k) {
      double u = -1, v = -1;
      spMesh->Get_fTexCoords(static_cast<int>(aul[k] + 1), &u, &v);
      EXPECT_NEAR(u, aExpected[f][k][0], 1e-6) << f << k;
      EXPECT_NEAR(v, aExpected[f][k][1], 1e-6) << f << k;
    }
  }
}

TEST_F(QvObjFileTest, MalformedFilesAreRefusedNamingTheFileAndLeaveTheTargetAsItWas) {
  const unsigned nScenes = Count(m_spScene, QV_GEOROOT_GEOMETRY), nMaterials = Count(m_spScene, QV_GEOROOT_MATERIAL);
  // The line is the file's own (counted by hand), as an editor shows it: remarks and blank lines
  // count, and a statement continued over lines is named by the line it starts on.
  const struct {
    const char* szName;
    std::string szText;
    int nLine;
    const wchar_t* wszStatement;
  } aCases[] = {
      {"letter among numbers", "v 0 0 0\nv 1 x 0\n", 2, L"v 1 x 0"},
      {"face reference no number", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 three\n", 4, L"f 1 2 three"},
      {"number out of range", "v 1e999 0 0\n", 1, L"v 1e999 0 0"},
      {"a material before the bad line", "mtllib m.mtl\nusemtl red\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nvn a b c\n", 7,
       L"vn a b c"},
      {"after remarks and blank lines", "# a model\n\nv 0 0 0\n   \n# the second vertex\nv 1 0 0\nv 0 1 y\n", 7, L"v 0 1 y"},
      {"continued over lines", "v 0 0 0\nv 1 0 0\nv 0 1 0\n\nf 1 \\\n  2 \\\n three\nf 1 2 3\n", 5, L"f 1 2 three"},
      {"after a byte-order mark and CR LF", "\xEF\xBB\xBFv 0 0 0\r\n\r\nv 1 0 z\r\n", 3, L"v 1 0 z"},
      // References count from 1: assimp refuses both ("Invalid face index", "index out of range").
      {"face index 0", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 0\n", 5, L"f 1 2 0"},
      {"relative index before the first vertex", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 1 2\n", 4, L"f -4 1 2"},
      {"texture index 0", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/0 2/0 3/0\n", 5, L"f 1/0 2/0 3/0"},
  };
  WriteFile("m.mtl", "newmtl red\nKd 1 0 0\n");
  for (const auto& c : aCases) {
    QvTestLog log;
    const fs::path fsPath = WriteFile("Bad.obj", c.szText);
    EXPECT_FALSE(Obj()->Read(QvWidePath(fsPath).c_str(), m_spScene)) << c.szName;
    EXPECT_EQ(Count(m_spScene, QV_GEOROOT_GEOMETRY), nScenes) << c.szName;
    EXPECT_EQ(Count(m_spScene, QV_GEOROOT_MATERIAL), nMaterials) << c.szName;
    const std::vector<std::wstring> vLines = log.Lines();
    ASSERT_FALSE(vLines.empty()) << c.szName;
    EXPECT_NE(vLines.back().find(L"The OBJ file \"" + QvWidePath(fsPath) + L"\" cannot be read, line " + std::to_wstring(c.nLine) +
                                 L" (\"" + c.wszStatement + L"\"): "),
              std::wstring::npos)
        << c.szName;
    // The same words in an alert.
    ASSERT_FALSE(QvTestPanels::Messages().empty());
    EXPECT_EQ(QvTestPanels::Messages().back(), vLines.back()) << c.szName;
  }
  // Neither a missing file nor another extension is read; ".OBJ" is.
  EXPECT_FALSE(Obj()->Read(QvWidePath(m_fsFolder / "Missing.obj").c_str(), m_spScene));
  WriteFile("Box.txt", BoxObj(1, 1, 1));
  EXPECT_FALSE(Obj()->Read(QvWidePath(m_fsFolder / "Box.txt").c_str(), m_spScene));
  EXPECT_TRUE(Read(BoxObj(1, 1, 1), "BOX.OBJ"));
  // A byte-order mark before the first vertex keeps it: the faces still name eight vertices.
  EXPECT_EQ(Mesh(ChildScene(Read("\xEF\xBB\xBF" + BoxObj(1, 1, 1), "Marked.obj"), L"Default"))->Get_nVertices(), 8);
  // A refused face of 200,000 corners: the alert quotes its first 100 characters and an ellipsis.
  std::string szLong = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf";
  for (int zi = 0; zi < 200000; ++zi) szLong += " 1";
  QvTestPanels::Clear();
  EXPECT_FALSE(Obj()->Read(QvWidePath(WriteFile("Long.obj", szLong + " x\n")).c_str(), m_spScene));
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  const std::wstring wszAlert = QvTestPanels::Messages()[0];
  EXPECT_LT(wszAlert.size(), 400u);
  std::wstring wszQuoted = L"f";
  for (int zi = 0; zi < 49; ++zi) wszQuoted += L" 1";
  wszQuoted += L" ";
  EXPECT_NE(wszAlert.find(L" (\"" + wszQuoted + L"\u2026\"): "), std::wstring::npos) << wszAlert.substr(0, 400);
  // A number of a thousand digits: the reason is whole, the number quoted and cut inside its quotes.
  QvTestPanels::Clear();
  EXPECT_FALSE(Obj()->Read(QvWidePath(WriteFile("Digits.obj", "v " + std::string(1000, '9') + " 0 0\n")).c_str(), m_spScene));
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  const std::wstring wszDigits = QvTestPanels::Messages()[0];
  EXPECT_LT(wszDigits.size(), 500u);
  EXPECT_NE(wszDigits.find(L"\"" + std::wstring(100, L'9') + L"\u2026\")"), std::wstring::npos)
      << std::string(wszDigits.begin(), wszDigits.end());
  EXPECT_EQ(wszDigits.substr(wszDigits.size() - 3), L"\u2026\")") << "the reason ends as it is written, its quote closed";
}

// A model past the read's budget (made small here: 360 kB, forty groups' worth) is let go and refused with
// one alert that names the budget, as one that runs out of memory is, whether what fills it is
// groups, materials, vertices or elements; what it took is given back to the system before the
// alert. A run of "usemtl" lines with no face between them makes one group and fits.
TEST_F(QvObjFileTest, AModelPastItsBudgetIsLetGoAndRefusedOnceAndARunOfMaterialsIsOneGroup) {
  const QvScopedValue<std::size_t> budget(QvImportBudget::Get_rnBytes(), 360u << 10);
  const auto spMemory = boost::make_shared<QvMemoryPlatformStandIn>();
  unsigned nGivenBackBeforeAlert = 0;
  spMemory->m_fnOnGiveBack = [&] { nGivenBackBeforeAlert += QvTestPanels::Messages().empty() ? 1 : 0; };
  const QvScopedHost<QvMemoryPlatform> scopedMemory(spMemory);
  WriteFile("m.mtl", "newmtl m\nKd 1 0 0\n");
  const std::string szTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  const auto repeat = [](const std::string& sz, int n) {
    std::string szAll;
    for (int i = 0; i < n; ++i) szAll += sz;
    return szAll;
  };
  std::string szLibrary;
  for (int i = 0; i < 40; ++i) szLibrary += "newmtl m" + std::to_string(i) + "\nKd 0 0 1\n";
  WriteFile("many.mtl", szLibrary);
  const struct {
    const char* szName;
    std::string szText;
    bool bRead;
    int nSubScenes = -1;  // the scenes in the body's, when it is read and this counts them
  } aCases[] = {
      {"a material switch before every face", "mtllib m.mtl\n" + szTriangle + repeat("usemtl m\nf 1 2 3\n", 80), false},
      {"a group before every face", szTriangle + repeat("g part\nf 1 2 3\n", 80), false},
      {"a library of many materials", "mtllib many.mtl\n" + szTriangle + "f 1 2 3\n", false},
      {"a run of material switches, then faces", "mtllib m.mtl\n" + szTriangle + "g body\nf 1 2 3\n" +
                                                     repeat("usemtl m\n", 1000) + "f 1 2 3\n", true, 1},
      // Short lines that each make a record of the model: a vertex is 8 bytes of file, a face of
      // three corners 8, a point 4; a face of thousands of corners is one line.
      {"many vertices", "g body\n" + repeat("v 0 0 0\n", 5000) + "f 1 2 3\n", false},
      {"many faces", szTriangle + "g body\n" + repeat("f 1 2 3\n", 2000), false},
      {"many points", szTriangle + "g body\n" + repeat("p 1\n", 200), false},
      {"many lines", szTriangle + "g body\n" + repeat("l 1 2\n", 200), false},
      {"a face of many corners", szTriangle + "g body\nf" + repeat(" 1 2 3", 1000) + "\n", false},
      {"a model that fits", "g body\n" + repeat("v 0 0 0\nv 1 0 0\nv 0 1 0\n", 150) + repeat("f -1 -2 -3\n", 150), true},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    const unsigned nScenes = Count(m_spScene, QV_GEOROOT_GEOMETRY), nMaterials = Count(m_spScene, QV_GEOROOT_MATERIAL);
    QvTestPanels::Clear();
    QvTestLog log;
    const fs::path fsPath = WriteFile("Big.obj", c.szText);
    EXPECT_EQ(Obj()->Read(QvWidePath(fsPath).c_str(), m_spScene), c.bRead);
    EXPECT_EQ(m_spScene.use_count(), 1) << "the reader keeps nothing of the model";
    if (c.bRead) {
      EXPECT_TRUE(QvTestPanels::Messages().empty());
      const boost::shared_ptr<QvGeometry> spBody = ChildScene(ChildScene(m_spScene, L"Big"), L"body");
      ASSERT_TRUE(spBody);
      if (c.nSubScenes >= 0) {
        EXPECT_EQ(Count(spBody, QV_GEOROOT_GEOMETRY), static_cast<unsigned>(c.nSubScenes)) << "one sub-group for a run of material switches";
      }
      continue;
    }
    EXPECT_EQ(Count(m_spScene, QV_GEOROOT_GEOMETRY), nScenes);
    EXPECT_EQ(Count(m_spScene, QV_GEOROOT_MATERIAL), nMaterials);
    EXPECT_EQ(nGivenBackBeforeAlert, 1u);
    nGivenBackBeforeAlert = 0;
    ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
    // The refusal names the budget it passed: no memory ran out.
    EXPECT_EQ(QvTestPanels::Messages()[0], L"The file \"" + QvWidePath(fsPath) +
                                               L"\" is too big to import: what it holds would take more than the "
                                               L"360 kB one import may use. The lesson is as it was.");
  }
  // The next read has its whole budget again.
  EXPECT_TRUE(Read(BoxObj(1, 1, 1), "Small.obj"));
  // At a hundredth of the default budget: a model of 800 small groups (80,000 at the full budget,
  // a few MB of file) is read; 1,000 material switches before one face each (the 100,000 that the
  // program under a capped address space could not hold) are refused.
  const QvScopedValue<std::size_t> hundredth(QvImportBudget::Get_rnBytes(), QvImportBudget::kDefaultBytes / 100);
  const std::string szTriangle3 = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
  for (const auto& [nGroups, szGroup, bRead] : {std::tuple{800, "g part\nf 1 2 3\n", true}, std::tuple{1000, "usemtl m\nf 1 2 3\n", false}}) {
    std::string szText = "mtllib m.mtl\n" + szTriangle3;
    for (int i = 0; i < nGroups; ++i) szText += szGroup;
    QvTestPanels::Clear();
    EXPECT_EQ(Obj()->Read(QvWidePath(WriteFile("Groups.obj", szText)).c_str(), m_spScene), bRead) << nGroups << " x " << szGroup;
  }
}

// The memory running out at each allocation of a read in turn, once (the allocation fails, the
// next ones succeed) and for good (every allocation from it on fails, those of the read's clean-up
// too): the read is refused (its target, a new scene, is the caller's to drop) and its alert, when
// there is memory for one, names the file as too big. With the memory the read took given back
// before the alert (as the system gets it back from the reader's heap), there always is, and the
// memory kept back for the rest of the program is never the read's. Nothing ends the program: no
// clean-up allocates or throws from a destructor (the half-made scene's items give their pick
// colours back as they die). Memory back, the model reads. In a process of its own, which a throw
// from a destructor would end.
TEST_F(QvObjFileTest, AReadThatRunsOutOfMemoryAtAnyAllocationIsRefusedAndEndsNothing) {
  if (kbQvTestSanitized) GTEST_SKIP() << "the sanitizer's allocator is not replaced";
  WriteFile("parts.mtl", "newmtl red\nKd 1 0 0\nnewmtl green\nKd 0 1 0\n");
  std::string szText = "mtllib parts.mtl\n" + BoxObj(1, 2, 3);
  for (int i = 0; i < 6; ++i)
    szText += "g part" + std::to_string(i) + "\nusemtl " + (i % 2 ? "red" : "green") + "\nf 1 2 3 4\nl 1 5\n";
  const std::wstring wszPath = QvWidePath(WriteFile("Parts.obj", szText));
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Without a GL context (an earlier test may have made one current): the materials' previews
    // would be drawn by the software rasterizer, whose compiler is not built to meet a failed
    // allocation and dies of it, which says nothing of the reader.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
      eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // No room yet in the list of pick colours given back, as in a program whose items have not
    // died before: the first item of the half-made scene to die gives its colour back into it.
    QvItem::ColorMap_Clear();
    const auto newTarget = [] { return boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0); };
    const unsigned nFreshScenes = Count(newTarget(), QV_GEOROOT_GEOMETRY);
    long nAllocations = 0;
    {
      const boost::shared_ptr<QvGeometry> spWhole = newTarget();
      const QvScopeFailingAllocation counted(-1);
      if (!Obj()->Read(wszPath.c_str(), spWhole)) _exit(20);
      nAllocations = counted.Get_nMade();
    }
    // Failing once; for good; and for good with the memory the read took given back once it is let
    // go (the room of a few hundred allocations), over the memory kept back (a few dozen).
    for (const int eMode : {0, 1, 2}) {
      const bool bForGood = eMode > 0;
      const auto spMemory = boost::make_shared<QvMemoryPlatformStandIn>();
      spMemory->m_fnOnLetGo = [] {
        if (g_bQvAllocationsFailForGood) g_nQvAllocationsLeft = 40;
      };
      spMemory->m_fnOnGiveBack = [] {
        if (g_bQvAllocationsFailForGood) g_nQvAllocationsLeft = 400;
      };
      std::optional<QvScopedHost<QvMemoryPlatform>> scopedMemory;
      if (eMode == 2) scopedMemory.emplace(spMemory);
      for (long nFailAt = 0; nFailAt < nAllocations; ++nFailAt) {
        const boost::shared_ptr<QvGeometry> spTarget = newTarget();
        QvTestPanels::Clear();
        bool bRead = false, bThrown = false;
        try {
          const QvScopeFailingAllocation failing(nFailAt, bForGood);
          bRead = Obj()->Read(wszPath.c_str(), spTarget);
        } catch (const std::bad_alloc&) {
          bThrown = true;  // for good with nothing given back, the alert itself cannot be made
        }
        if (bRead) continue;  // an allocation whose failure the read could do without
        if (bThrown && eMode != 1) _exit(21);
        if (eMode != 1 && (QvTestPanels::Messages().size() != 1 ||
                           QvTestPanels::Messages()[0] != QvImportBudget::Get_wszTooBig(wszPath)))
          _exit(23);
        // The read is a guarded step: it never takes what is kept back for the rest.
        if (spMemory->m_nLetGos != 0) _exit(25);
      }
    }
    const boost::shared_ptr<QvGeometry> spAfter = newTarget();
    _exit(Obj()->Read(wszPath.c_str(), spAfter) && Count(spAfter, QV_GEOROOT_GEOMETRY) == nFreshScenes + 1 ? 0 : 24);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus)) << "the reading process died of signal " << WTERMSIG(iStatus);
  EXPECT_NE(WEXITSTATUS(iStatus), 20) << "the model did not read with all the memory it asked for";
  EXPECT_NE(WEXITSTATUS(iStatus), 21) << "a failed allocation escaped the read";
  EXPECT_NE(WEXITSTATUS(iStatus), 23) << "a refused read did not give its one alert";
  EXPECT_NE(WEXITSTATUS(iStatus), 24) << "memory back, the model did not read";
  EXPECT_NE(WEXITSTATUS(iStatus), 25) << "the read took the memory kept back";
  EXPECT_EQ(WEXITSTATUS(iStatus), 0);
}

// Items dying with no memory left at all (a half-read scene let go) give their pick colours back
// without allocating: the list of colours given back grew there, threw inside the destructor and
// ended the program. In a process of its own, which that would end; memory back, the colours
// given back are handed out again before new ones.
TEST_F(QvObjFileTest, ItemsDyingWithNoMemoryLeftGiveTheirPickColoursBack) {
  if (kbQvTestSanitized) GTEST_SKIP() << "the sanitizer's allocator is not replaced";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    QvItem::ColorMap_Clear();
    const QvScopeGenDefaultChildren noDefaults(false);
    constexpr int kItems = 5000;
    std::vector<boost::shared_ptr<QvPoint>> vspItems;
    for (int i = 0; i < kItems; ++i) {
      vspItems.push_back(boost::make_shared<QvPoint>());
      QvItem::ColorMap_Register(vspItems.back());
    }
    const QvId idFirst = vspItems.front()->Get_id();
    {
      const QvScopeFailingAllocation noMemory(0, true);
      vspItems.clear();
    }
    // The lowest colour given back, the first item's, is the next one handed out.
    const boost::shared_ptr<QvPoint> spNext = boost::make_shared<QvPoint>();
    QvItem::ColorMap_Register(spNext);
    const QvId& idNext = spNext->Get_id();
    _exit(idNext.m_fPickR == idFirst.m_fPickR && idNext.m_fPickG == idFirst.m_fPickG && idNext.m_fPickB == idFirst.m_fPickB ? 0 : 1);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
  ASSERT_TRUE(WIFEXITED(iStatus)) << "the items' destructors ended the process with signal " << WTERMSIG(iStatus);
  EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "a colour given back was not handed out again";
}

// What a read charges its budget covers what the model it made holds: the smallest budget under
// which a model of many vertices and faces, points or lines is read (the reader's charge) is at
// least the memory the allocator still has in use for the model once the read is done.
TEST_F(QvObjFileTest, AReadChargesAtLeastWhatItsModelHolds) {
  // The sanitizer's allocator keeps the heap's counts to itself: mallinfo2 reads nothing there.
  if (kbQvTestSanitized) GTEST_SKIP() << "the heap in use is not counted under AddressSanitizer";
  const auto repeat = [](const std::string& sz, int n) {
    std::string szAll;
    for (int i = 0; i < n; ++i) szAll += sz;
    return szAll;
  };
  const std::string szVertices = repeat("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n", 500);
  const struct {
    const char* szName;
    std::string szText;
  } aCases[] = {
      {"a mesh of triangles", "g body\n" + szVertices + repeat("f -1 -2 -3\n", 2000)},
      {"a mesh of quads with normals", "g body\n" + szVertices + repeat("vn 0 0 1\n", 2000) + repeat("f -1//-1 -2//-2 -3//-3 -4//-4\n", 2000)},
      {"points", "g body\n" + szVertices + repeat("p -1\n", 500)},
      {"lines", "g body\n" + szVertices + repeat("l -1 -2\n", 500)},
      {"many groups of a face", szVertices + repeat("g part\nf -1 -2 -3\n", 500)},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    const fs::path fsPath = WriteFile("Held.obj", c.szText);
    const auto read = [&](std::size_t nBudget, std::size_t* pnHeld) {
      const QvScopedValue<std::size_t> budget(QvImportBudget::Get_rnBytes(), nBudget);
      boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
      QvTestPanels::Clear();
      // In use: the heap's chunks and the big blocks mapped apart.
      const auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
      };
      const bool bRead = Obj()->Read(QvWidePath(fsPath).c_str(), spScene);
      // What the model holds is what letting it go gives back: measured around the read, a block an
      // earlier case's thread frees meanwhile was counted against it.
      const std::size_t nWith = inUse();
      spScene.reset();
      const std::size_t nWithout = inUse();
      if (pnHeld) *pnHeld = nWith - std::min(nWith, nWithout);
      return bRead;
    };
    std::size_t nHeld = 0;
    ASSERT_TRUE(read(QvImportBudget::kDefaultBytes, &nHeld));
    ASSERT_GT(nHeld, 0u);
    // The smallest budget that reads the model, to within a kilobyte.
    std::size_t nLow = 0, nHigh = QvImportBudget::kDefaultBytes;
    while (nHigh - nLow > 1024) {
      const std::size_t nMid = nLow + (nHigh - nLow) / 2;
      (read(nMid, nullptr) ? nHigh : nLow) = nMid;
    }
    EXPECT_GE(nHigh, nHeld) << "charged " << nHigh << " bytes for a model that holds " << nHeld;
  }
}

TEST_F(QvObjFileTest, PointsLinesAndCurvesBecomeItemsAndOverlongCurvesAreReportedOnce) {
  std::ostringstream s;
  for (int i = 0; i < 200; ++i) s << "v " << i << " " << (i % 7) << " 0\n";
  s << "g shapes\np 1\np 201\nl 1 2\nl 1 300\ncurv 0 1 1 2 3 4\n";
  std::string szLong = "curv 0 1";
  for (int i = 1; i <= 170; ++i) szLong += " " + std::to_string(i);
  s << szLong << "\n" << szLong << "\n";
  QvTestLog log;
  const boost::shared_ptr<QvGeometry> spShapes = ChildScene(Read(s.str()), L"shapes");
  ASSERT_TRUE(spShapes);
  EXPECT_EQ(Count(spShapes, QV_GEOROOT_POINT), 1u);
  // One straight line, and the four-point curve; the two of 170 points are left out.
  EXPECT_EQ(Count(spShapes, QV_GEOROOT_CURVE), 2u);
  EXPECT_EQ(Count(spShapes, QV_GEOROOT_POLYMESH), 0u);
  const std::vector<std::wstring> vLines = log.Lines();
  EXPECT_EQ(std::count_if(vLines.begin(), vLines.end(), [](const std::wstring& w) { return w.find(L"curves of more than 164") != std::wstring::npos; }),
            1);
}

TEST_F(QvObjFileTest, AModelOfNoExtentIsCentredAndLeftUnscaled) {
  // One point: nothing to measure a scale by (the scale would divide by zero).
  const boost::shared_ptr<QvGeometry> spDefault = ChildScene(Read("v 3 4 5\np 1\n"), L"Default");
  ASSERT_TRUE(spDefault);
  ASSERT_EQ(Count(spDefault, QV_GEOROOT_POINT), 1u);
  QvVector4f v;
  spDefault->Get_spItem(QV_GEOROOT_POINT, 0)->Get_vVertex(&v, 1, 1, static_cast<qvPtDomain>(0));
  EXPECT_EQ(v.m_fX, 0.0);
  EXPECT_EQ(v.m_fY, 0.0);
  EXPECT_EQ(v.m_fZ, 0.0);
  // A file of no elements at all still reads, as an empty scene of its name.
  const boost::shared_ptr<QvGeometry> spEmpty = Read("v 1 2 3\n", "Empty.obj");
  ASSERT_TRUE(spEmpty);
  EXPECT_EQ(Count(spEmpty, QV_GEOROOT_GEOMETRY), 0u);
}

TEST_F(QvObjFileTest, GroupsAndMaterialSubGroupsNestAsTheFileOrdersThem) {
  WriteFile("m.mtl", "newmtl a\nKd 1 0 0\nnewmtl b\nKd 0.8\nKa 0 0 0\nnewmtl c\nKa 0 1 0\nKs 0.25 0.5 1\n");
  const std::string szQuad = "f 1 2 3 4\n";
  const boost::shared_ptr<QvGeometry> spFile = Read("mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                                    "g body\nusemtl a\n" + szQuad + "usemtl b\n" + szQuad +
                                                    "usemtl c\n" + szQuad + "o thing\ng neck\n" + szQuad);
  ASSERT_TRUE(spFile);
  const boost::shared_ptr<QvGeometry> spBody = ChildScene(spFile, L"body"), spNeck = ChildScene(spFile, L"neck");
  ASSERT_TRUE(spBody && spNeck);
  EXPECT_EQ(Count(spFile, QV_GEOROOT_GEOMETRY), 2u);
  // Each further "usemtl" opens a sub-group of the group: body_, then body_2.
  ASSERT_TRUE(ChildScene(spBody, L"body_"));
  ASSERT_TRUE(ChildScene(spBody, L"body_2"));
  const auto material = [](const boost::shared_ptr<QvGeometry>& sp) { return sp ? sp->Get_spTexShapeMaterial() : boost::shared_ptr<QvMaterial>(); };
  ASSERT_TRUE(material(spBody));
  EXPECT_EQ(material(spBody)->Get_wszName(), L"a");
  EXPECT_EQ(Rgba(material(spBody)->Get_rkChannelColor(QV_TEXTURE_DIFFUSE)), (std::array<double, 4>{1.0, 0.0, 0.0, 1.0}));
  const boost::shared_ptr<QvMaterial> spB = material(ChildScene(spBody, L"body_"));
  ASSERT_TRUE(spB);
  // One number stands for r, g and b; a zero ambient component is 0.5.
  EXPECT_EQ(Rgba(spB->Get_rkChannelColor(QV_TEXTURE_DIFFUSE)), (std::array<double, 4>{static_cast<double>(0.8f), 0.8f, 0.8f, 1.0}));
  EXPECT_EQ(Rgba(spB->Get_rkChannelColor(QV_TEXTURE_AMBIENT)), (std::array<double, 4>{0.5, 0.5, 0.5, 1.0}));
  const boost::shared_ptr<QvMaterial> spC = material(ChildScene(spBody, L"body_2"));
  ASSERT_TRUE(spC);
  EXPECT_EQ(Rgba(spC->Get_rkChannelColor(QV_TEXTURE_AMBIENT)), (std::array<double, 4>{0.5, 1.0, 0.5, 1.0}));
  EXPECT_EQ(Rgba(spC->Get_rkChannelColor(QV_TEXTURE_SPECULAR)), (std::array<double, 4>{0.25, 0.5, 1.0, 1.0}));
  EXPECT_FALSE(material(spNeck));
  // The three materials joined the target.
  unsigned nNamed = 0;
  for (unsigned zi = 0; zi < m_spScene->Get_nItems(QV_GEOROOT_MATERIAL); ++zi) {
    const std::wstring w = m_spScene->Get_spItem(QV_GEOROOT_MATERIAL, zi)->Get_wszName();
    nNamed += w == L"a" || w == L"b" || w == L"c";
  }
  EXPECT_EQ(nNamed, 3u);
}

TEST_F(QvObjFileTest, OnlyPicturesOfTheModelsOwnFolderTreeBecomeTextures) {
  // A saved project, as the "file" command imports pictures into its folder.
  QvStlCommandManager::Get_spStlCommandManager()->Reset();
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
  ASSERT_TRUE(Library()->GenNewProject(L"", true));
  QvTestPanels::AnswerFilePanel(QvWidePath(m_fsFolder / "Song.lesson"));
  ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
  QvTestPanels::Clear();
  m_spProject = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(m_spProject);
  WritePicture("maps/wood.png");
  WritePicture("outside.png");
  fs::create_directories(m_fsFolder / "model");
  const std::string szAbsolute = (m_fsFolder / "outside.png").string();
  WriteFile("model/m.mtl", "newmtl in\nmap_Kd -s 1 1 1 ../model/maps/wood.png\nnewmtl up\nmap_Kd ../outside.png\n"
                           "newmtl abs\nmap_Kd " + szAbsolute + "\nnewmtl text\nmap_Kd m.mtl\n");
  fs::create_directories(m_fsFolder / "model" / "maps");
  fs::copy_file(m_fsFolder / "maps" / "wood.png", m_fsFolder / "model" / "maps" / "wood.png");
  const std::string szQuad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
  std::string szGroups;
  for (const char* sz : {"in", "up", "abs", "text"}) szGroups += std::string("g ") + sz + "\nusemtl " + sz + "\nf 1/1 2/2 3/3 4/4\n";
  QvTestLog log;
  const unsigned nImages = m_spProject->Get_nMediaEntriesByType(QV_MEDIA_IMAGE);
  const boost::shared_ptr<QvGeometry> spFile = Read("mtllib m.mtl\n" + szQuad + szGroups, "model/Model.obj");
  ASSERT_TRUE(spFile);
  // The one picture inside the model's folder came into the lesson, the texture projection the mesh's own.
  EXPECT_EQ(m_spProject->Get_nMediaEntriesByType(QV_MEDIA_IMAGE), nImages + 1);
  const boost::shared_ptr<QvTexShape> spShape = ChildScene(spFile, L"in")->Get_spTexShape();
  ASSERT_TRUE(spShape);
  EXPECT_EQ(spShape->m_eShape, QV_TEXSHAPE_PARAMETRIC);
  const boost::shared_ptr<QvMaterial> spIn = ChildScene(spFile, L"in")->Get_spTexShapeMaterial();
  ASSERT_TRUE(spIn && spIn->Get_spMediaEntry(QV_TEXTURE_DIFFUSE));
  EXPECT_EQ(QvStdPath(spIn->Get_spMediaEntry(QV_TEXTURE_DIFFUSE)->Get_wfsPath()).filename(), "wood.png");
  for (const wchar_t* wsz : {L"up", L"abs", L"text"})
    EXPECT_FALSE(ChildScene(spFile, wsz)->Get_spTexShapeMaterial()->Get_spMediaEntry(QV_TEXTURE_DIFFUSE)) << wsz;
  const std::vector<std::wstring> vLines = log.Lines();
  EXPECT_EQ(std::count_if(vLines.begin(), vLines.end(), [](const std::wstring& w) { return w.find(L"is not a picture of the model's own folder") != std::wstring::npos; }),
            1);
}

// A library the model names that is not there: the model is read without it, and the log says so
// once, as it says of a texture left out.
TEST_F(QvObjFileTest, AMissingMaterialLibraryIsOneLineOfTheLog) {
  QvTestLog log;
  const fs::path fsModel = WriteFile("Lost.obj", "mtllib lost.mtl\n" + BoxObj(1, 1, 1, "usemtl red\n"));
  ASSERT_TRUE(Obj()->Read(QvWidePath(fsModel).c_str(), m_spScene));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_EQ(log.Lines(), std::vector<std::wstring>{L"The OBJ file \"" + QvWidePath(fsModel) +
                                                   L"\": the material library \"lost.mtl\" is not there; the model is "
                                                   L"read without its materials."});
}

// A pipe or a device in a model's place is refused with the reason the instrument reader gives
// for one, without waiting on it.
TEST_F(QvObjFileTest, APipeOrADeviceIsRefusedAsNoRegularFile) {
  const fs::path fsPipe = WriteFile("Pipe.obj", "").parent_path() / "Piped.obj";
  ASSERT_EQ(::mkfifo(fsPipe.c_str(), 0600), 0);
  const fs::path fsZero = fsPipe.parent_path() / "Zero.obj";
  fs::create_symlink("/dev/zero", fsZero);
  for (const fs::path& fsModel : {fsPipe, fsZero}) {
    QvTestLog log;
    EXPECT_FALSE(Obj()->Read(QvWidePath(fsModel).c_str(), m_spScene)) << fsModel;
    const std::vector<std::wstring> vLines = log.Lines();
    EXPECT_EQ(std::count(vLines.begin(), vLines.end(), L"The OBJ file \"" + QvWidePath(fsModel) +
                                                          L"\" cannot be opened: it is not a regular file."),
              1)
        << fsModel;
  }
}

// A library whose name is not ASCII, as the model's line gives its bytes: the file of those bytes
// beside the model is the one read, a Latin-1 name (an old disk's) as well as a UTF-8 one, and its
// material is the faces' (assimp finds the same library and material).
TEST_F(QvObjFileTest, ALibraryNamedInLatin1OrUtf8IsTheFileOfThoseBytes) {
  for (const std::string& szLibrary : {std::string("caf\xE9.mtl"), std::string("caf\xC3\xA9" "2.mtl")}) {
    SCOPED_TRACE(szLibrary);
    QvTestLog log;
    QvTestPanels::Clear();
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    {
      std::ofstream out(m_fsFolder / fs::path(szLibrary), std::ios::binary);
      out << "newmtl green\nKd 0 1 0\n";
    }
    const fs::path fsModel = WriteFile("Cafe.obj", "mtllib " + szLibrary + "\n" + BoxObj(1, 1, 1, "usemtl green\n"));
    int nStatus = -1;
    const std::string szInfo = QvRunProgram({"/usr/bin/assimp", "info", fsModel.string()}, &nStatus);
    ASSERT_EQ(nStatus, 0) << szInfo;
    ASSERT_NE(szInfo.find("'green'"), std::string::npos) << szInfo;
    ASSERT_TRUE(Obj()->Read(QvWidePath(fsModel).c_str(), m_spScene));
    const boost::shared_ptr<QvGeometry> spDefault = ChildScene(ChildScene(m_spScene, L"Cafe"), L"Default");
    ASSERT_TRUE(spDefault);
    const boost::shared_ptr<QvMaterial> spMaterial = spDefault->Get_spTexShapeMaterial();
    ASSERT_TRUE(spMaterial) << (log.Lines().empty() ? std::string() : QvUtf8::Encode(log.Lines().front()));
    EXPECT_EQ(spMaterial->Get_wszName(), L"green");
    EXPECT_EQ(Rgba(spMaterial->Get_rkChannelColor(QV_TEXTURE_DIFFUSE)), (std::array<double, 4>{0.0, 1.0, 0.0, 1.0}));
    EXPECT_TRUE(log.Lines().empty()) << QvUtf8::Encode(log.Lines().front());
    EXPECT_TRUE(QvTestPanels::Messages().empty());
  }
}

TEST_F(QvObjFileTest, AMaterialLibraryOutsideTheModelsFolderIsNotReadAndSaidOnce) {
  // A library beside the folder, one reached through a link that leads out, and the model's own.
  fs::create_directories(m_fsFolder / "model");
  WriteFile("outside.mtl", "newmtl stolen\nKd 0 1 0\n");
  WriteFile("model/own.mtl", "newmtl own\nKd 1 0 0\n");
  std::error_code ec;
  fs::create_symlink(m_fsFolder / "outside.mtl", m_fsFolder / "model" / "link.mtl", ec);
  ASSERT_FALSE(ec);
  const std::string szAbsolute = (m_fsFolder / "outside.mtl").string();
  const struct {
    std::string szLibrary;
    bool bRefused;
  } aCases[] = {
      {"../outside.mtl", true},
      {szAbsolute, true},
      {"link.mtl", true},
      {"/etc/passwd", true},
      {"../../../../../../../../etc/passwd", true},
      {"/proc/self/environ", true},
      {"own.mtl", false},
      {"./own.mtl", false},
  };
  for (const auto& c : aCases) {
    QvTestPanels::Clear();
    const std::string szText = "mtllib " + c.szLibrary + "\n" + BoxObj(1, 1, 1, "usemtl stolen\n");
    const fs::path fsModel = WriteFile("model/Model.obj", szText);
    const unsigned nScenes = Count(m_spScene, QV_GEOROOT_GEOMETRY);
    ASSERT_TRUE(Obj()->Read(QvWidePath(fsModel).c_str(), m_spScene)) << c.szLibrary;
    // The model is drawn all the same.
    EXPECT_EQ(Count(m_spScene, QV_GEOROOT_GEOMETRY), nScenes + 1) << c.szLibrary;
    bool bStolen = false, bOwn = false;
    for (unsigned zi = 0; zi < m_spScene->Get_nItems(QV_GEOROOT_MATERIAL); ++zi) {
      const std::wstring w = m_spScene->Get_spItem(QV_GEOROOT_MATERIAL, zi)->Get_wszName();
      bStolen = bStolen || w == L"stolen";
      bOwn = bOwn || w == L"own";
    }
    EXPECT_FALSE(bStolen) << c.szLibrary;
    if (c.bRefused) {
      ASSERT_EQ(QvTestPanels::Messages().size(), 1u) << c.szLibrary;
      EXPECT_EQ(QvTestPanels::Messages()[0], L"The OBJ file \"" + QvWidePath(fsModel) + L"\" names the material library \"" +
                                                 QvUtf8::Decode(c.szLibrary) +
                                                 L"\", which is outside the model's folder; the model is read without it.");
      EXPECT_FALSE(bOwn) << c.szLibrary;
    } else {
      EXPECT_TRUE(QvTestPanels::Messages().empty()) << c.szLibrary;
      EXPECT_TRUE(bOwn) << c.szLibrary;
    }
  }
}

TEST_F(QvObjFileTest, TheGeometryLoaderReadsObjThroughTheInterchangeDefault) {
  const fs::path fsPath = WriteFile("Cube.obj", BoxObj(1, 1, 1));
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOGeometry_Read(QvBoostPath(fsPath), m_spScene, {}));
  EXPECT_TRUE(Mesh(ChildScene(ChildScene(m_spScene, L"Cube"), L"Default")));
  EXPECT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(m_fsFolder / "Back.obj"), m_spScene));
  EXPECT_NE(Written("Back.obj").find("\nf "), std::string::npos);
}

// ---- Writing ----------------------------------------------------------------------------------------

TEST_F(QvObjFileTest, TheWriterNumbersVerticesAcrossMeshesChildScenesFirst) {
  const auto spChild = boost::make_shared<QvGeometry>(L"Child", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0);
  // The child scene's quad, placed 10 along x by the child's own transform, with colours.
  const auto spQuad = NewMesh({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {{0, 1, 2, 3}}, true);
  const double aRgba[4] = {1.0, 0.5, 0.0, 1.0};
  for (int i = 1; i <= 4; ++i) spQuad->Set_cColor(i, aRgba);
  spChild->Add(spQuad, true);
  spChild->Set_vTranslation(10, 0, 0, false);
  m_spScene->Add(spChild, true);
  m_spScene->Add(NewMesh({0.5, 0, 0, 1234567, 0, 0, 0, 0.25, 2}, {{0, 1, 2}}, false, true), true);
  ASSERT_TRUE(Obj()->Write(QvWidePath(m_fsFolder / "Two.OBJ").c_str(), m_spScene));
  const std::string sz = Written("Two.OBJ");
  std::wstring wszName, wszVersion, wszInfo;
  QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppVersionString(wszName, wszVersion, wszInfo);
  EXPECT_EQ(wszName, L"Quirabelle");
  EXPECT_FALSE(wszVersion.empty());
  EXPECT_EQ(sz.rfind("# Created in Quirabelle " + QvUtf8::Encode(wszVersion) + "\n\n\n", 0), 0u) << sz.substr(0, 60);
  const std::string szChild = "v 10 0 0\nv 11 0 0\nv 11 1 0\nv 10 1 0\n\n\nf 1 2 3 4\n\n\nvc 255 127 0\nvc 255 127 0\nvc 255 127 0\nvc 255 127 0\n\n\n";
  const std::string szTop = "v 0.5 0 0\nv 1.23457e+06 0 0\nv 0 0.25 2\n\n\nvt 0 0\nvt 0 0\nvt 0 0\n\n\nf 5/5 6/6 7/7\n\n\n";
  EXPECT_NE(sz.find(szChild + szTop), std::string::npos) << sz;
  // A scene without meshes is the header alone.
  const auto spEmpty = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  ASSERT_TRUE(Obj()->Write(QvWidePath(m_fsFolder / "None.obj").c_str(), spEmpty));
  EXPECT_EQ(Written("None.obj"), "# Created in Quirabelle " + QvUtf8::Encode(wszVersion) + "\n\n\n");
  // Another extension writes nothing.
  EXPECT_FALSE(Obj()->Write(QvWidePath(m_fsFolder / "Two.stl").c_str(), m_spScene));
  EXPECT_FALSE(fs::exists(m_fsFolder / "Two.stl"));
  EXPECT_FALSE(Obj()->Write(QvWidePath(m_fsFolder / "no" / "Two.obj").c_str(), m_spScene));
}

TEST_F(QvObjFileTest, AWrittenFileReadsBackAndOutsideReadersAgreeOnItsMeshes) {
  m_spScene->Add(NewMesh({0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0, 0, 0, 3, 2, 0, 3, 2, 1, 3, 0, 1, 3},
                         {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}}),
                 true);
  m_spScene->Add(NewMesh({5, 5, 5, 6, 5, 5, 5, 6, 5}, {{0, 1, 2}}), true);
  const fs::path fsPath = m_fsFolder / "Out.obj";
  ASSERT_TRUE(Obj()->Write(QvWidePath(fsPath).c_str(), m_spScene));

  int nStatus = -1;
  const std::string szInfo = QvRunProgram({"/usr/bin/assimp", "info", fsPath.string(), "--raw"}, &nStatus);
  ASSERT_EQ(nStatus, 0) << szInfo;
  // assimp keeps one vertex a face corner: 6 quads and a triangle.
  EXPECT_NE(szInfo.find("Vertices:           27"), std::string::npos) << szInfo;
  EXPECT_NE(szInfo.find("Faces:              7"), std::string::npos) << szInfo;
  EXPECT_NE(szInfo.find("Minimum point      (0.000000 0.000000 0.000000)"), std::string::npos) << szInfo;
  EXPECT_NE(szInfo.find("Maximum point      (6.000000 6.000000 5.000000)"), std::string::npos) << szInfo;

  // A plain reading of the text: every face names vertices that exist, quads then a triangle.
  const std::string szScript =
      "import sys\nv=[];f=[]\nfor l in open(sys.argv[1]):\n t=l.split()\n if t and t[0]=='v': v.append(tuple(map(float,t[1:4])))\n"
      " if t and t[0]=='f': f.append([int(x.split('/')[0]) for x in t[1:]])\n"
      "assert all(1<=i<=len(v) for x in f for i in x)\nprint(len(v),len(f),[len(x) for x in f].count(4),max(i for x in f for i in x))\n";
  EXPECT_EQ(QvRunProgram({"/usr/bin/python3", "-c", szScript, fsPath.string()}, &nStatus), "11 7 6 11\n");

  // Read back into a fresh scene: the same counts, in one "Default" group of triangles (mixed faces).
  m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  ASSERT_TRUE(Obj()->Read(QvWidePath(fsPath).c_str(), m_spScene));
  const boost::shared_ptr<QvPolyMesh> spBack = Mesh(ChildScene(ChildScene(m_spScene, L"Out"), L"Default"));
  ASSERT_TRUE(spBack);
  EXPECT_EQ(spBack->Get_nVertices(), 11);
  EXPECT_EQ(spBack->Get_nFaces(), 13);
}

// A model read into a lesson's scene is saved with it and opened again as it was read: the model
// in the scene file written from the reopened scene is the first one's, byte for byte, with the
// file's two groups and their faces. The items a group scene keeps only once written (its look, boxes,
// tree transforms, links) must not change what is saved.
TEST_F(QvObjFileTest, AModelSavedWithItsSceneReadsBackAsItWasRead) {
  const std::string szObj =
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 1\n"
      "g body\nf 1 2 3 4\ng neck\nf 2 5 3\n";
  ASSERT_TRUE(Read(szObj));
  m_spScene->UpdateChildrenIds();
  const fs::path fsFirst = m_fsFolder / "First.xob";
  const fs::path fsSecond = m_fsFolder / "Second.xob";
  m_spScene->Set_wfsPath(QvBoostPath(fsFirst));
  ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsFirst), m_spScene));
  const auto spRead = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  spRead->Set_wfsPath(QvBoostPath(fsFirst));
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOGeometry_Read(QvBoostPath(fsFirst), spRead, {}));
  ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsSecond), spRead));
  // The model's element (its file scene and the group scenes under it), as each file holds it.
  const auto model = [](const fs::path& fsPath) {
    pugi::xml_document doc;
    if (!doc.load_file(fsPath.c_str())) return std::string("unreadable");
    std::ostringstream s;
    doc.child("geometry").find_child_by_attribute("geometry", "name", "Model").print(s);
    return s.str();
  };
  const std::string szModel = model(fsFirst);
  EXPECT_NE(szModel.find("name=\"body\""), std::string::npos) << szModel;
  EXPECT_EQ(model(fsSecond), szModel);
  const boost::shared_ptr<QvGeometry> spModel = ChildScene(spRead, L"Model");
  ASSERT_TRUE(spModel);
  const boost::shared_ptr<QvPolyMesh> spBody = Mesh(ChildScene(spModel, L"body"));
  const boost::shared_ptr<QvPolyMesh> spNeck = Mesh(ChildScene(spModel, L"neck"));
  ASSERT_TRUE(spBody && spNeck);
  EXPECT_EQ(spBody->Get_nVertices(), 4);
  EXPECT_EQ(spBody->Get_nFaces(), 1);
  EXPECT_EQ(spNeck->Get_nVertices(), 3);
  EXPECT_EQ(spNeck->Get_nFaces(), 1);
}

TEST_F(QvObjFileTest, NormalsOfTheFileAreKeptOnlyWhenEveryCornerHasOne) {
  // The file's normal leans off the face's own (0, 0, ±1): kept as given when every corner names
  // one, computed from the faces when one is missing.
  const std::string szVertices = "v 0 0 0\nv 0 1 0\nv 1 1 0\nv 1 0 0\nvn 0.6 0 0.8\n";
  for (const bool bAll : {true, false}) {
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    const boost::shared_ptr<QvPolyMesh> spMesh =
        Mesh(ChildScene(Read(szVertices + (bAll ? "f 1//1 2//1 3//1 4//1\n" : "f 1//1 2//1 3//1 4\n")), L"Default"));
    ASSERT_TRUE(spMesh);
    QvVector4f vComputed;
    ASSERT_TRUE(spMesh->Get_vNormal(1, &vComputed));
    if (bAll) {
      EXPECT_NEAR(vComputed.m_fX, 0.6, 1e-6);
      EXPECT_NEAR(vComputed.m_fZ, 0.8, 1e-6);
    } else {
      EXPECT_NEAR(vComputed.m_fX, 0.0, 1e-6);
      spMesh->UpdateNormals();
      QvVector4f vAgain;
      spMesh->Get_vNormal(1, &vAgain);
      EXPECT_NEAR(vComputed.m_fZ, vAgain.m_fZ, 1e-6) << "computed from the faces";
    }
  }
}

TEST_F(QvObjFileTest, FileNamesAreUtf8BothWays) {
  m_spScene->Add(NewMesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 1, 2}}), true);
  const fs::path fsPath = m_fsFolder / QvUtf8::Encode(L"Mod\u00e8le \u266b.obj");
  ASSERT_TRUE(Obj()->Write(QvWidePath(fsPath).c_str(), m_spScene));
  ASSERT_TRUE(fs::exists(fsPath));
  const boost::shared_ptr<QvGeometry> spBack = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  ASSERT_TRUE(Obj()->Read(QvWidePath(fsPath).c_str(), spBack));
  EXPECT_TRUE(ChildScene(spBack, L"Mod\u00e8le \u266b"));
}

// A model the import takes is kept by the lesson whatever its size: its scene file, over the limit
// of the other native files, opens again with every vertex and face, while a file past the scene
// files' own limit is refused unread with one alert naming it. Under a share made small the import
// refuses a model past it once, the lesson as it was, and the largest model of each kind it still
// takes writes no more than the share; a scene file larger than the reader takes is not written,
// and the file saved before stays.
TEST_F(QvObjFileTest, AModelTheImportTakesSavesAndOpensAgainAndAFilePastTheSceneLimitIsRefused) {
  // Numbers of many digits, a texture vertex and a normal a corner: the longest entries a mesh has.
  const auto model = [](int n) {
    std::ostringstream s;
    s.precision(9);
    for (int i = 0; i < n; ++i) s << "v " << -1.23456789e-7 * (i + 1) << " " << -9.87654321 * i << " " << -3.14159265e9 << "\n";
    for (int i = 0; i < n; ++i) s << "vt " << 0.123456789 * i << " " << -0.987654321 << "\n";
    for (int i = 0; i < n; ++i) s << "vn " << -0.123456789 << " " << -0.987654321 << " " << -0.333333333 << "\n";
    for (int i = 1; i + 2 <= n; ++i)
      s << "f " << i << "/" << i << "/" << i << " " << i + 1 << "/" << i + 1 << "/" << i + 1 << " " << i + 2 << "/" << i + 2 << "/" << i + 2 << "\n";
    return s.str();
  };
  const int nVertices = 320000;
  ASSERT_TRUE(Read(model(nVertices)));
  m_spScene->UpdateChildrenIds();
  const fs::path fsScene = m_fsFolder / "Scene.xob";
  ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsScene), m_spScene));
  const std::uintmax_t nWritten = fs::file_size(fsScene);
  EXPECT_GT(nWritten, QvUIFileIO::m_nMaxXmlBytes) << "the model's scene file is larger than a slide file may be";
  {
    const auto spBack = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOGeometry_Read(QvBoostPath(fsScene), spBack, {}));
    const boost::shared_ptr<QvPolyMesh> spMesh = Mesh(ChildScene(ChildScene(spBack, L"Model"), L"Default"));
    ASSERT_TRUE(spMesh);
    EXPECT_EQ(spMesh->Get_nVertices(), nVertices);
    EXPECT_EQ(spMesh->Get_nFaces(), nVertices - 2);
  }
  EXPECT_TRUE(QvTestPanels::Messages().empty());

  // Past the scene files' limit: refused before a byte is read, one alert naming the file.
  const fs::path fsHostile = m_fsFolder / "Hostile.xob";
  std::ofstream(fsHostile, std::ios::binary) << "<geometry>";
  fs::resize_file(fsHostile, QvUIFileIO::Get_nMaxXmlBytes(QvBoostPath(fsHostile)) + 1);
  const auto spHostile = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->IOGeometry_Read(QvBoostPath(fsHostile), spHostile, {}));
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(QvTestPanels::Messages()[0], L"The file \"" + QvWidePath(fsHostile) + L"\" cannot be read: the file is too large.");
  QvTestPanels::Clear();

  // The reader taking no model share, the same scene is not saved over the file written before.
  {
    const QvScopedValue<std::uintmax_t> noShare(QvUIFileIO::Get_rnMaxModelXmlBytes(), 0);
    const fs::path fsSmall = m_fsFolder / "Kept.xob";
    const auto spSmall = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsSmall), spSmall));
    const std::string szBefore = Written("Kept.xob");
    EXPECT_FALSE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsSmall), m_spScene));
    EXPECT_EQ(Written("Kept.xob"), szBefore);
    ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
    EXPECT_NE(QvTestPanels::Messages()[0].find(L"\"" + QvWidePath(fsSmall) + L"\" is not saved"), std::wstring::npos);
    QvTestPanels::Clear();
  }

  // Under a share of 2 MB, each kind of model grown until the import refuses it: the refusal is
  // one alert and leaves the scene as it was; the last model taken writes within the share.
  const std::uintmax_t nShare = 2u << 20;
  const QvScopedValue<std::uintmax_t> share(QvUIFileIO::Get_rnMaxModelXmlBytes(), nShare);
  const auto empty = [this]() {
    const auto sp = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    const fs::path fs = m_fsFolder / "Empty.xob";
    EXPECT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fs), sp));
    return fs::file_size(fs);
  };
  const std::uintmax_t nEmpty = empty();
  WriteFile("named.mtl", [] {
    std::string sz;
    for (int i = 0; i < 100; ++i) sz += "newmtl \"&<material" + std::to_string(i) + "\nKd 0.123456789 0.5 1\n";
    return sz;
  }());
  const struct {
    const char* szKind;
    std::function<std::string(int)> text;
  } aKinds[] = {
      {"long numbers", model},
      {"groups of long names", [](int n) {
         std::string sz = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
         for (int i = 0; i < n; ++i) sz += "g " + std::string(40, '"') + std::to_string(i) + "\nf 1 2 3\n";
         return sz;
       }},
      {"points", [](int n) {
         std::string sz;
         for (int i = 0; i < n; ++i) sz += "v -1.23456789e-7 " + std::to_string(i) + " -3.14159265e9\np " + std::to_string(i + 1) + "\n";
         return sz;
       }},
      {"materials", [](int n) {
         std::string sz = "mtllib named.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n";
         for (int i = 0; i < n; ++i) sz += "usemtl \"&<material" + std::to_string(i % 100) + "\nf 1 2 3\n";
         return sz;
       }},
  };
  for (const auto& kind : aKinds) {
    const auto taken = [&](int n) {
      m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
      return static_cast<bool>(Read(kind.text(n)));
    };
    // The largest size taken: doubled until refused, then halved between the two.
    int nTaken = 32, nRefused = 64;
    while (taken(nRefused)) nTaken = nRefused, nRefused *= 2;
    while (nRefused - nTaken > 1) {
      const int n = (nTaken + nRefused) / 2;
      (taken(n) ? nTaken : nRefused) = n;
    }
    ASSERT_GT(nTaken, 64) << kind.szKind;
    QvTestPanels::Clear();
    EXPECT_FALSE(taken(nTaken + 1));
    ASSERT_EQ(QvTestPanels::Messages().size(), 1u) << kind.szKind;
    EXPECT_NE(QvTestPanels::Messages()[0].find(L"\"" + QvWidePath(m_fsFolder / "Model.obj") + L"\" is too large to keep"),
              std::wstring::npos) << kind.szKind;
    EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_GEOMETRY), 0u) << kind.szKind;
    QvTestPanels::Clear();
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    ASSERT_TRUE(Read(kind.text(nTaken)));
    m_spScene->UpdateChildrenIds();
    ASSERT_TRUE(QvUIFileIO::IOGeometry_Write(QvBoostPath(fsScene), m_spScene)) << kind.szKind;
    const std::uintmax_t nModel = fs::file_size(fsScene) - nEmpty;
    EXPECT_LE(nModel, nShare) << kind.szKind << ": " << nTaken;
    EXPECT_GT(nModel, nShare / 8) << kind.szKind << ": the share is not spent on nothing";
  }
}

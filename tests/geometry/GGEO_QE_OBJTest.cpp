// Quad-edge cells in OBJ files: the tetrahedron written as its lines, a cube read (LF and CR LF)
// and written back, both checked by meshio (every edge in two faces, V - E + F = 2), a cell cloned,
// and the files that do not describe one closed surface of plain vertex numbers refused with their
// reasons (a table of damaged files under tests/geometry/data/qe_obj/).
#include "geometry/GGEO_QE_OBJ.h"

#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_QE_CELL.h"
#include "geometry/GGEO_QE_EDGE.h"
#include "geometry/GGEO_QE_FACE.h"
#include "geometry/GGEO_QE_VERTEX.h"
#include "support/QvRunProgram.h"
#include "support/QvTestLog.h"
#include "support/QvTestScratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

const std::string kData = "tests/geometry/data/qe_obj/";

std::wstring Path(const std::string& szName) { return std::wstring(szName.begin(), szName.end()); }

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// What meshio, the OBJ reader of Python, makes of the file: "V E F" of a closed surface.
std::string Meshio(const std::filesystem::path& path) {
  int iStatus = 0;
  const std::string szOut = QvRunProgram({"/usr/bin/python3", kData + "meshio_check.py", path.string()}, &iStatus);
  EXPECT_EQ(iStatus, 0) << szOut;
  return szOut;
}

// A cell as its vertex positions by id and its faces as cycles of ids, each begun at its least id.
std::pair<std::map<unsigned, std::vector<double>>, std::set<std::vector<unsigned>>> Shape(
    const boost::shared_ptr<QvQeCell>& spCell) {
  std::map<unsigned, std::vector<double>> mapPos;
  for (unsigned zi = 0; zi < spCell->Get_nVertices(); ++zi) {
    const QvQeVertex* v = spCell->Get_pVertex(zi);
    mapPos[v->getID()] = {v->m_vPos.m_fX, v->m_vPos.m_fY, v->m_vPos.m_fZ};
  }
  std::set<std::vector<unsigned>> setFaces;
  for (unsigned zi = 0; zi < spCell->Get_nFaces(); ++zi) {
    std::vector<unsigned> vn;
    QvQeEdge* const pStart = spCell->Get_pFace(zi)->getEdge();
    QvQeEdge* p = pStart;
    do {
      vn.push_back(p->Org()->getID());
      p = p->Lnext();
    } while (p != pStart);
    std::rotate(vn.begin(), std::min_element(vn.begin(), vn.end()), vn.end());
    setFaces.insert(vn);
  }
  return {mapPos, setFaces};
}

class QvQeObjTest : public ::testing::Test {
protected:
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
  }
  std::filesystem::path m_path = QvTestScratchPath("cell.obj");
};

}  // namespace

TEST_F(QvQeObjTest, TheTetrahedronIsWrittenAsItsVerticesAndTriangles) {
  const boost::shared_ptr<QvQeCell> spCell = QvQeCell::MakeTetrahedron();
  ASSERT_TRUE(ObjWriteCell(spCell, Path(m_path.string())));
  std::istringstream in(ReadAll(m_path));
  std::vector<std::string> vsz;
  for (std::string sz; std::getline(in, sz);) vsz.push_back(sz);
  ASSERT_EQ(vsz.size(), 10u);
  EXPECT_EQ(vsz[0], "# 4 vertices");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(vsz[i], "v 0 0 0");
  EXPECT_EQ(vsz[5], "# 4 lFaces");
  std::set<std::set<int>> setFaces;
  for (int i = 6; i < 10; ++i) {
    std::istringstream line(vsz[i]);
    std::string szF;
    line >> szF;
    EXPECT_EQ(szF, "f");
    std::set<int> setCorners;
    for (int k; line >> k;) setCorners.insert(k);
    EXPECT_EQ(setCorners.size(), 3u) << vsz[i];
    setFaces.insert(setCorners);
  }
  EXPECT_EQ(setFaces.size(), 4u) << "four different triangles";
  EXPECT_EQ(Meshio(m_path), "4 6 4\n");
}

TEST_F(QvQeObjTest, ACubeIsReadWithItsIdsAndWrittenBackClosed) {
  for (const char* szName : {"cube.obj", "cube_crlf.obj"}) {
    SCOPED_TRACE(szName);
    std::wstring wszError;
    const boost::shared_ptr<QvQeCell> spCell = ObjReadCell(Path(kData + szName), &wszError);
    ASSERT_TRUE(spCell) << std::string(wszError.begin(), wszError.end());
    EXPECT_TRUE(wszError.empty());
    EXPECT_EQ(spCell->Get_nVertices(), 8u);
    EXPECT_EQ(spCell->Get_nFaces(), 6u);
    EXPECT_EQ(spCell->Get_nQuadEdges(), 12u);
    std::set<unsigned> setVertexIds, setFaceIds;
    for (unsigned zi = 0; zi < 8; ++zi) {
      const QvQeVertex* v = spCell->Get_pVertex(zi);
      setVertexIds.insert(v->getID());
      // The file's vertex k is at its place.
      const double aExpected[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
      const double* p = aExpected[v->getID() - 1];
      EXPECT_EQ(v->m_vPos.m_fX, p[0]);
      EXPECT_EQ(v->m_vPos.m_fY, p[1]);
      EXPECT_EQ(v->m_vPos.m_fZ, p[2]);
    }
    for (unsigned zi = 0; zi < 6; ++zi) {
      setFaceIds.insert(spCell->Get_pFace(zi)->getID());
      EXPECT_FALSE(spCell->Get_pFace(zi)->m_pData);
    }
    EXPECT_EQ(setVertexIds, (std::set<unsigned>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(setFaceIds, (std::set<unsigned>{1, 2, 3, 4, 5, 6}));

    ASSERT_TRUE(ObjWriteCell(spCell, Path(m_path.string())));
    EXPECT_EQ(Meshio(m_path), "8 12 6\n");
    const boost::shared_ptr<QvQeCell> spAgain = ObjReadCell(Path(m_path.string()));
    ASSERT_TRUE(spAgain);
    EXPECT_EQ(spAgain->Get_nQuadEdges(), 12u);
  }
}

TEST_F(QvQeObjTest, ACloneHasTheSameTopologyPositionsAndIds) {
  const boost::shared_ptr<QvQeCell> spCell = ObjReadCell(Path(kData + "cube.obj"));
  ASSERT_TRUE(spCell);
  const boost::shared_ptr<QvQeCell> spClone = ObjCloneCell(spCell);
  ASSERT_TRUE(spClone);
  EXPECT_NE(spClone, spCell);
  EXPECT_EQ(spClone->Get_nVertices(), 8u);
  EXPECT_EQ(spClone->Get_nFaces(), 6u);
  EXPECT_EQ(spClone->Get_nQuadEdges(), 12u);
  // Vertex by vertex (by id) at the same place, and the same faces round the same ids.
  EXPECT_EQ(Shape(spClone), Shape(spCell));
  EXPECT_FALSE(ObjCloneCell({}));

  const boost::shared_ptr<QvQeCell> spTetra = ObjCloneCell(QvQeCell::MakeTetrahedron());
  ASSERT_TRUE(spTetra);
  EXPECT_EQ(spTetra->Get_nQuadEdges(), 6u);
}

// Each damaged file is refused with its reason, naming the file; none ends the program, and a file
// of two surfaces no longer sweeps for ever.
TEST_F(QvQeObjTest, FilesThatAreNotOneClosedSurfaceAreRefused) {
  const struct {
    const char* szFile;
    const wchar_t* wszReason;
  } kCases[] = {
      {"open_quad.obj", L"ERROR in OBJ file: vertex 1 is not surrounded by polygons"},
      {"repeated_face.obj", L"ERROR in OBJ file: repeated face: f7 with vertices list (length 4): 1, 4, 3, 2, end"},
      {"vt_line.obj", L"ObjReadCell: I can't parse this OBJ file, hit token (vt) (line 10)"},
      {"group_line.obj", L"ObjReadCell: I can't parse this OBJ file, hit token (g) (line 10)"},
      {"face_9_of_8.obj", L"ObjReadCell: face 1 names vertex 9 of 8 (line 10)"},
      {"unused_vertex.obj", L"ERROR in OBJ file: unused vertex 9"},
      {"slash_forms.obj", L"ObjReadCell: face 1 has the entry (1/1), not a vertex number (line 10)"},
      {"two_numbers.obj", L"ObjReadCell: face 1 has fewer than three vertices (line 10)"},
      {"two_tetrahedra.obj", L"ERROR in OBJ file: vertex 5 lies on another surface"},
      {"flipped_face.obj", L"ERROR in OBJ file: vertex 5 is not surrounded by polygons"},
      {"missing.obj", L"ObjReadCell: can't read tests/geometry/data/qe_obj/missing.obj"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.szFile);
    QvTestLog log;
    std::wstring wszError;
    EXPECT_FALSE(ObjReadCell(Path(kData + k.szFile), &wszError));
    const std::wstring wszPath = Path(kData + k.szFile);
    const std::wstring wszExpected =
        std::wstring(k.wszReason).rfind(L"ObjReadCell: can't", 0) == 0 ? k.wszReason : wszPath + L": " + k.wszReason;
    EXPECT_EQ(wszError, wszExpected);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], wszExpected);
  }
}

TEST_F(QvQeObjTest, AFileThatCannotBeWrittenIsReported) {
  QvTestLog log;
  EXPECT_FALSE(ObjWriteCell(QvQeCell::MakeTetrahedron(), L"/nonexistent-folder/cell.obj"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], L"ObjWriteCell: can't write /nonexistent-folder/cell.obj");
  EXPECT_FALSE(ObjWriteCell({}, Path(m_path.string())));
  EXPECT_FALSE(std::filesystem::exists(m_path));
}

namespace {

// A prism over an n-gon: two faces of n corners and n quads, turned outwards.
std::string PrismObj(int n) {
  std::ostringstream s;
  for (int i = 0; i < n; ++i) s << "v " << i << " " << (i * i) % 7 << " 0\n";
  for (int i = 0; i < n; ++i) s << "v " << i << " " << (i * i) % 7 << " 1\n";
  s << "f";
  for (int i = n; i >= 1; --i) s << " " << i;
  s << "\nf";
  for (int i = 1; i <= n; ++i) s << " " << n + i;
  s << "\n";
  for (int i = 1; i <= n; ++i) s << "f " << i << " " << i % n + 1 << " " << n + i % n + 1 << " " << n + i << "\n";
  return s.str();
}

// A pyramid over an n-gon (ring 1..n, apex n+1): one face of n corners and n triangles round an apex
// of n edges, each triangle named from its ring corner or, with bApexFirst, from the apex.
std::string PyramidObj(int n, bool bApexFirst) {
  std::ostringstream s;
  for (int i = 0; i < n; ++i) s << "v " << i << " " << (i * i) % 7 << " 0\n";
  s << "v 0 0 1\nf";
  for (int i = n; i >= 1; --i) s << " " << i;
  s << "\n";
  for (int i = 1; i <= n; ++i) {
    if (bApexFirst) s << "f " << n + 1 << " " << i << " " << i % n + 1 << "\n";
    else s << "f " << i << " " << i % n + 1 << " " << n + 1 << "\n";
  }
  return s.str();
}

// A double pyramid over an n-gon (ring 1..n, apexes n+1 above and n+2 below) whose triangles round
// the upper apex come every second one first: the apex gathers n/2 fans before the others join
// them. The triangle of ring corner iMissing (0 for none) round the upper apex is left out.
std::string BipyramidObj(int n, int iMissing) {
  std::ostringstream s;
  for (int i = 0; i < n; ++i) s << "v " << i << " " << (i * i) % 7 << " 0\n";
  s << "v 0 0 1\nv 0 0 -1\n";
  for (const int iFirst : {1, 2})
    for (int i = iFirst; i <= n; i += 2)
      if (i != iMissing) s << "f " << i << " " << i % n + 1 << " " << n + 1 << "\n";
  for (int i = 1; i <= n; ++i) s << "f " << i % n + 1 << " " << i << " " << n + 2 << "\n";
  return s.str();
}

// The faces of the text as cycles of vertex numbers, each begun at its least.
std::set<std::vector<unsigned>> FacesOfText(const std::string& szText) {
  std::set<std::vector<unsigned>> setFaces;
  std::istringstream in(szText);
  for (std::string szLine; std::getline(in, szLine);) {
    if (szLine.rfind("f ", 0) != 0) continue;
    std::istringstream line(szLine.substr(2));
    std::vector<unsigned> vn;
    for (unsigned n = 0; line >> n;) vn.push_back(n);
    std::rotate(vn.begin(), std::min_element(vn.begin(), vn.end()), vn.end());
    setFaces.insert(vn);
  }
  return setFaces;
}

}  // namespace

// Faces of many corners and vertices in many faces read as small ones do: the cell's faces are the
// file's, meshio counts V, E and F of the file written back, and the cell has every edge twice.
// Prisms have two faces of n corners; pyramids one, and an apex on n edges; a face made on corners
// that a made face already joins is carved beside that face's edge.
TEST_F(QvQeObjTest, ShapesOfManyCornersReadAsTheirFilesDescribeThem) {
  const struct {
    const char* szName;
    std::string szText;
    unsigned nV, nE, nF;
  } kCases[] = {
      {"prism 3", PrismObj(3), 6, 9, 5},
      {"prism 7", PrismObj(7), 14, 21, 9},
      {"prism 2000", PrismObj(2000), 4000, 6000, 2002},
      {"pyramid 4", PyramidObj(4, false), 5, 8, 5},
      {"pyramid 3000", PyramidObj(3000, false), 3001, 6000, 3001},
      {"pyramid 3000, apex first", PyramidObj(3000, true), 3001, 6000, 3001},
      // The pentagon meets the first triangle at all three corners, two of its own corners lying
      // between two of them: it is carved beside the triangle's edge, and the triangle keeps its
      // three corners (it took the pentagon's two and left the rest no place, "no place for face 2").
      {"pentagon round a triangle's corners",
       "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 1 1\n"
       "f 5 1 4\nf 6 2 5\nf 3 2 6\nf 4 3 6\nf 5 4 6\nf 1 5 2 3 4\n",
       6, 10, 6},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.szName);
    std::wstring wszError;
    const boost::shared_ptr<QvQeCell> spCell = ObjReadCell_FromText(k.szText, &wszError);
    ASSERT_TRUE(spCell) << QvUtf8::Encode(wszError);
    EXPECT_EQ(spCell->Get_nVertices(), k.nV);
    EXPECT_EQ(spCell->Get_nFaces(), k.nF);
    EXPECT_EQ(spCell->Get_nQuadEdges(), k.nE);
    EXPECT_EQ(Shape(spCell).second, FacesOfText(k.szText));
    ASSERT_TRUE(ObjWriteCell(spCell, Path(m_path.string())));
    EXPECT_EQ(Meshio(m_path), std::to_string(k.nV) + " " + std::to_string(k.nE) + " " + std::to_string(k.nF) + "\n");
  }
}

// A pyramid's apex meets every triangle: the place of each triangle is found among the faces round
// one corner it reached, the corner of fewer edges, and the edges leaving the corners on it in a
// few steps whatever the apex's count of edges. Any walk round the whole apex or the whole cell per
// triangle takes the square of the faces (the fuzz seed of 20,000 faces once read in 1.8 s, not
// 0.05 s). The reader's steps are counted, not timed: four times the faces take about four times
// the steps, with the apex named last and first.
TEST_F(QvQeObjTest, APyramidsApexIsFoundInStepsThatDoNotGrowWithItsEdges) {
  for (const bool bApexFirst : {false, true}) {
    SCOPED_TRACE(bApexFirst ? "apex first" : "apex last");
    std::uint64_t anSteps[2] = {0, 0};
    const int anFaces[2] = {1000, 4000};
    for (int k = 0; k < 2; ++k) {
      std::wstring wszError;
      const boost::shared_ptr<QvQeCell> spCell = ObjReadCell_FromText(PyramidObj(anFaces[k], bApexFirst), &wszError);
      ASSERT_TRUE(spCell) << QvUtf8::Encode(wszError);
      ASSERT_TRUE(spCell->Get_bCornersOncePerFace());
      anSteps[k] = spCell->Get_nWalkSteps();
      EXPECT_GT(anSteps[k], 0u);
      EXPECT_LT(anSteps[k], 16u * static_cast<std::uint64_t>(anFaces[k])) << anFaces[k] << " faces";
    }
    EXPECT_LT(anSteps[1], 5 * anSteps[0]) << "four times the faces took " << anSteps[0] << " then " << anSteps[1] << " steps";
  }
}

// Many fans at one vertex, joined later, make the same surface as one fan grown in order: the cell's
// faces are the file's and V - E + F = 2 (E = 3n), with the apex of 3, 20 and 1,000 fans at once;
// a missing triangle leaves its first ring corner open, whichever way the apex was reached.
TEST_F(QvQeObjTest, FansGatheredApartAtOneVertexJoinIntoTheFileSurface) {
  for (const int n : {6, 40, 2000}) {
    SCOPED_TRACE(n);
    const std::string szText = BipyramidObj(n, 0);
    std::wstring wszError;
    const boost::shared_ptr<QvQeCell> spCell = ObjReadCell_FromText(szText, &wszError);
    ASSERT_TRUE(spCell) << QvUtf8::Encode(wszError);
    EXPECT_EQ(spCell->Get_nVertices(), static_cast<unsigned>(n + 2));
    EXPECT_EQ(spCell->Get_nFaces(), static_cast<unsigned>(2 * n));
    EXPECT_EQ(spCell->Get_nQuadEdges(), static_cast<unsigned>(3 * n));
    EXPECT_EQ(Shape(spCell).second, FacesOfText(szText));
    std::wstring wszOpen;
    EXPECT_FALSE(ObjReadCell_FromText(BipyramidObj(n, 5), &wszOpen));
    EXPECT_EQ(wszOpen, L"ERROR in OBJ file: vertex 5 is not surrounded by polygons");
  }
}

// A face repeated tens of thousands of times is refused as a repeat, as one repeated twice is: the
// two-sided triangle closes vertex 1, the first copy joins its fan, the second starts a fan of its
// own, which the refusal names. A face naming one vertex twice among thousands is refused at once.
TEST_F(QvQeObjTest, RepeatedFacesAndCornersAreRefusedAtAnyCount) {
  const auto Repeats = [](int nCopies) {
    std::string sz = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 3 2 1\n";
    for (int i = 0; i < nCopies; ++i) sz += "f 1 2 3\n";
    return sz;
  };
  const auto Twice = [](int nCorners) {
    std::ostringstream s;
    for (int i = 0; i < nCorners; ++i) s << "v " << i << " 0 0\n";
    s << "f";
    for (int i = 1; i <= nCorners; ++i) s << " " << i;
    s << " " << nCorners / 2 << "\n";
    return s.str();
  };
  const struct {
    std::string szText;
    std::wstring wszReason;
  } kCases[] = {
      {Repeats(2), L"ERROR in OBJ file: repeated face: f4 with vertices list (length 3): 1, 2, 3, end"},
      {Repeats(40000), L"ERROR in OBJ file: repeated face: f4 with vertices list (length 3): 1, 2, 3, end"},
      {Twice(3), L"ObjReadCell: face 1 names vertex 1 twice (line 4)"},
      {Twice(30000), L"ObjReadCell: face 1 names vertex 15000 twice (line 30001)"},
  };
  for (const auto& k : kCases) {
    std::wstring wszError;
    EXPECT_FALSE(ObjReadCell_FromText(k.szText, &wszError));
    EXPECT_EQ(wszError, k.wszReason);
  }
}

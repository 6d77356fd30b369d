// The polygon mesh's inspector pages: the two pages and what a fresh quad mesh shows, the edits by
// page and entry with the modified flag only on a change (the normal kind, flip and face flags now
// reach the file), a normal kind switched with its normals recomputed, and no channels of its own.
#include "geometry/GGEO_POLYMESH.h"

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/QvInspectorSheet.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>

namespace {

// Each test gets a new fixture object, so the three statics below are set again before SetUp runs
// and every test starts from the same display settings.
class QvPolyMeshInspectorTest : public ::testing::Test {
protected:
  // The page comes from a static accessor, so whatever an earlier test left in it would still be
  // there without this reset.
  void SetUp() override { QvInspectorPage::Get_spTempPage()->Reset(); }

  static boost::shared_ptr<QvPolyMesh> NewCube() {
    const boost::shared_ptr<QvPolyMesh> spMesh = boost::make_shared<QvPolyMesh>();
    EXPECT_TRUE(spMesh->Gen_Cube(2.0, false));
    // Cleared after generation, so that a flag found set later can only come from the edit under
    // test.
    spMesh->m_bModified = false;
    return spMesh;
  }
  static boost::shared_ptr<QvInspectorSheet> Fill(QvPolyMesh& mesh, bool bMultiple = false) {
    const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
    EXPECT_TRUE(mesh.UpdateInspectorSheet(spSheet, bMultiple));
    return spSheet;
  }
  // Carries only the entry index and the new value; the page number goes separately to
  // ApplyInspectorPageEntry. Popups and counts travel in m_i, real numbers in m_f.
  static boost::shared_ptr<QvInspectorEntry> Entry(int ziEntry, int i, double f = 0.0) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = ziEntry;
    spEntry->m_i = i;
    spEntry->m_f = f;
    return spEntry;
  }

  const QvScopedValue<bool> m_scopeModified{QvItem::m_bUseModifiedFlag, true};
  // Starts at false so that the "show normals" row below is a real change, yet one that must leave
  // the mesh's modified flag alone.
  const QvScopedValue<bool> m_scopeShow{QvItem::m_systemInfo.m_bShowNormals, false};
  const QvScopedValue<float> m_scopeSize{QvItem::m_systemInfo.m_fNormalSize, 10.0f};
};

}  // namespace

TEST_F(QvPolyMeshInspectorTest, AFreshQuadMeshShowsItsKindAndSizes) {
  const boost::shared_ptr<QvPolyMesh> spMesh = NewCube();
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spMesh);
  ASSERT_EQ(spSheet->m_nPages, 2);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  // Labels sit at even indices and their values at the odd index after them: "Polygons:" is 8 and
  // its text 9. Edits therefore address odd entries.
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 14);
  EXPECT_EQ(spSheet->Get_spPage(1)->m_wszTitle, L"Metrics");
  EXPECT_EQ(spSheet->Get_spPage(1)->m_nEntries, 12);
  EXPECT_EQ(spSheet->m_wszTitle, L"PolyMesh");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 8)->m_wszLabel, L"Polygons:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 9)->m_wsz, L"Quads + Vertex Normals");
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(0, 9)->m_b) << "read-only";
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 11)->m_i, spMesh->Get_nVertices());
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 13)->m_i, 6);
  // Popup values are zero-based, so 19 colours allow 0 to 18; the 40 tried in the next test lies
  // outside the list.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_vwszPopupEntries.size(), 19u);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_vwszPopupEntries.back(), L"3d Shadow");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 4)->m_wszLabel, L"Norm. Size:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 5)->m_f, 10.0);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 3)->m_i, 0) << "Face Normals: No";
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 3)->m_vwszPopupEntries, (std::vector<std::wstring>{L"No", L"Yes"}));

  // Fills the same sheet a second time: the title must change, while appending the pages again
  // would give 4.
  spMesh->UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple PolyMeshes");
  EXPECT_EQ(spSheet->m_nPages, 2) << "laid out once";
}

TEST_F(QvPolyMeshInspectorTest, EditsMarkTheMeshOnlyWhenTheyChangeIt) {
  // One row is one edit. For "face normals", page 1, entry 3, i = 1 picks "Yes", so the mesh must
  // switch to QV_NORMAL_FACE and be marked modified.
  const struct {
    const char* szWhat;
    int ziPage, ziEntry, i;
    double f;
    bool bModified;
    std::function<bool(QvPolyMesh&)> fnCheck;
  } kCases[] = {
      {"frozen", 0, 7, 1, 0, true, [](QvPolyMesh& m) { return m.m_bFrozen && m.m_bVisible; }},
      {"frozen already not", 0, 7, 0, 0, false, [](QvPolyMesh& m) { return !m.m_bFrozen; }},
      {"hidden", 0, 5, 0, 0, true, [](QvPolyMesh& m) { return !m.m_bVisible; }},
      {"wire colour", 0, 3, QV_COLORINDEX_BLUE, 0, true,
       [](QvPolyMesh& m) { return m.m_eColorIndex == QV_COLORINDEX_BLUE; }},
      {"no such colour", 0, 3, 40, 0, false, [](QvPolyMesh& m) { return m.m_eColorIndex != 40; }},
      {"face normals", 1, 3, 1, 0, true, [](QvPolyMesh& m) { return m.Get_eNormal() == QV_NORMAL_FACE; }},
      {"vertex normals again", 1, 3, 0, 0, false, [](QvPolyMesh& m) { return m.Get_eNormal() == QV_NORMAL_VERTEX; }},
      {"flip", 1, 7, 1, 0, true, [](QvPolyMesh& m) { return m.m_bFlipNormals; }},
      {"no front faces", 1, 9, 0, 0, true, [](QvPolyMesh& m) { return !m.m_bFrontFaces; }},
      {"back faces already", 1, 11, 1, 0, false, [](QvPolyMesh& m) { return m.m_bBackFaces; }},
      {"the counts", 0, 11, 99, 0, false, [](QvPolyMesh& m) { return m.Get_nVertices() != 99; }},
      {"show normals, for every mesh", 1, 1, 1, 0, false,
       [](QvPolyMesh&) { return QvItem::m_systemInfo.m_bShowNormals; }},
      {"normal size, for every mesh", 1, 5, 0, 25.0, false,
       [](QvPolyMesh&) { return QvItem::m_systemInfo.m_fNormalSize == 25.0f; }},
  };
  // Every row works on a fresh cube, so no row builds on the mesh of the one before. Static
  // settings do carry over: the normal size row runs with normals already shown.
  for (const auto& k : kCases) {
    const boost::shared_ptr<QvPolyMesh> spMesh = NewCube();
    const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spMesh);
    // True is expected for every row, even for the colour out of range and the read-only count, so
    // the result does not tell whether anything changed.
    EXPECT_TRUE(spMesh->ApplyInspectorPageEntry(spSheet, k.ziPage, Entry(k.ziEntry, k.i, k.f), QvItem::kRefill,
                                                QvItem::kSpareFlag, QvItem::kReplayedEdit));
    EXPECT_EQ(spMesh->m_bModified, k.bModified) << k.szWhat;
    EXPECT_TRUE(k.fnCheck(*spMesh)) << k.szWhat;
  }
}

// One normal a face, each perpendicular to its face's corners, once "Face Normals:" says "Yes".
TEST_F(QvPolyMeshInspectorTest, FaceNormalsAreComputedAtOnce) {
  const boost::shared_ptr<QvPolyMesh> spMesh = NewCube();
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spMesh);
  spMesh->ApplyInspectorPageEntry(spSheet, 1, Entry(3, 1), QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  // Read without another Fill, so the edit itself must have refreshed the sheet.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 9)->m_wsz, L"Quads + Face Normals");
  // Six is one per face; normals kept per vertex would number 8. A wrong count ends the test
  // before the loop reads by face.
  ASSERT_EQ(spMesh->Get_nNormals(), 6);
  for (int f = 1; f <= 6; ++f) {
    QvVector4f n, p[4];
    ASSERT_TRUE(spMesh->Get_vNormal(f, &n));
    ASSERT_EQ(spMesh->Get_vFaceVertices(p, static_cast<unsigned long>(f)), 4);
    // The length check is needed because a zero normal would pass the perpendicularity test below.
    EXPECT_NEAR(std::sqrt(n.m_fX * n.m_fX + n.m_fY * n.m_fY + n.m_fZ * n.m_fZ), 1.0, 1e-6) << f;
    for (int k = 1; k < 4; ++k) {
      // Dot product of the normal with the edge from corner 0 to corner k. On a face of constant z
      // the edge has no z part and the normal only z, giving 0. Either direction of the normal
      // passes.
      const double d = (p[k].m_fX - p[0].m_fX) * n.m_fX + (p[k].m_fY - p[0].m_fY) * n.m_fY +
                       (p[k].m_fZ - p[0].m_fZ) * n.m_fZ;
      EXPECT_NEAR(d, 0.0, 1e-6) << f;
    }
  }
}

TEST_F(QvPolyMeshInspectorTest, TheMeshMakesNoChannels) {
  const boost::shared_ptr<QvPolyMesh> spMesh = NewCube();
  // Success here does not mean that channels exist; the count of 0 shows that, and updating with
  // none must succeed too.
  EXPECT_TRUE(spMesh->GeoChannels_Create(true, {}));
  EXPECT_EQ(spMesh->Get_nGeoChannels(), 0u);
  EXPECT_TRUE(spMesh->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.5, {}));
}

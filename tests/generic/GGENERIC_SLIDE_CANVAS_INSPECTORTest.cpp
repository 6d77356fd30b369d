// The page's inspector: what a new page shows, edits of each page reaching the look, the frame
// meshes kept up to date, and the background source reaching the page's picture.
#include "GGENERIC_DocRootFixture.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GSITEM_FRAMEMESH.h"
#include "geometry/QvInspectorSheet.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include <optional>

namespace {

// Counts the mesh upkeep: a stand-in for the polygon meshes, which the page's tests do not need.
class QvCountingMeshHost : public QvFrameMeshHost {
public:
  boost::shared_ptr<QvPolyMesh> Get_spPolyMesh(const boost::shared_ptr<QvItem>&) override {
    ++m_nUpdates;
    return {};
  }
  int m_nUpdates = 0;
};

class QvCanvasInspectorTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    // Counted from the start: with the library's own host the new page would have its meshes
    // already, and rebuilding them would ask nothing.
    m_scopedFrameMeshHost.emplace(m_spMeshes);
    m_spProject = AddProject();
    m_spProject->Set_bTarget(true);
    m_spEntry = AddSlideEntry(m_spProject, L"Song");
    m_spSlide = m_spEntry->Get_spItem_SLIDE();
    m_spCanvas = m_spSlide->Get_spSlideCanvas();
    m_spSheet = boost::make_shared<QvInspectorSheet>();
    ASSERT_TRUE(m_spCanvas->UpdateInspectorSheet(m_spSheet, false));
  }
  std::optional<QvScopedHost<QvFrameMeshHost>> m_scopedFrameMeshHost;

  std::wstring Shown(int ziPage, int ziEntry) {
    return m_spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(ziPage, ziEntry);
  }
  // Chooses entry v of the popup and applies it, refilling the sheet.
  void Choose(int ziPage, int ziEntry, int v) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = m_spSheet->GetInspectorPageEntry(ziPage, ziEntry);
    ASSERT_TRUE(spEntry);
    spEntry->m_i = v;
    EXPECT_TRUE(m_spCanvas->ApplyInspectorPageEntry(m_spSheet, ziPage, spEntry, QvItem::kRefill, QvItem::kSpareFlag,
                                                    QvItem::kReplayedEdit));
  }

  boost::shared_ptr<QvCountingMeshHost> m_spMeshes = boost::make_shared<QvCountingMeshHost>();
  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvMediaEntry> m_spEntry;
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
  boost::shared_ptr<QvInspectorSheet> m_spSheet;
};

TEST_F(QvCanvasInspectorTest, ANewPageShowsItsLook) {
  EXPECT_EQ(m_spSheet->m_nPages, 3);
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Canvas");
  const struct {
    int ziPage, ziEntry;
    const wchar_t* wszLabel;
    const wchar_t* wszShown;
  } aRows[] = {{0, 1, L"Vignette:", L"Yes"},
               {0, 3, L"Vign. Radius:", L"100%"},
               {1, 1, L"Lin Angle:", L"0%"},
               {1, 3, L"Rad Center X:", L"50%"},
               {1, 5, L"Rad Center Y:", L"50%"},
               {1, 7, L"Rad Radius:", L"100%"},
               {2, 1, L"Source:", L"None"},
               {2, 3, L"Blur:", L"No"},
               {2, 9, L"Shadow:", L"None"},
               // 0.09 lies nearer 10% than 5%.
               {2, 11, L"Shadow Size:", L"10%"}};
  for (const auto& r : aRows) {
    EXPECT_EQ(m_spSheet->GetInspectorPageEntry(r.ziPage, r.ziEntry - 1)->m_wszLabel, r.wszLabel);
    EXPECT_EQ(Shown(r.ziPage, r.ziEntry), r.wszShown) << r.wszLabel;
  }
  ASSERT_TRUE(m_spCanvas->UpdateInspectorSheet(m_spSheet, true));
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Multiple Canvases");
  EXPECT_EQ(m_spSheet->m_nPages, 3);
}

// The meshes are rebuilt when next drawn: DrawnMeshes asks for them as a draw does.
TEST_F(QvCanvasInspectorTest, EditsReachTheLookAndTheGradientsRebuildTheMeshes) {
  const auto DrawnMeshes = [this] { m_spCanvas->Get_spFrameMesh(QV_FRAMEMESH_0); };
  DrawnMeshes();
  int nBefore = m_spMeshes->m_nUpdates;
  Choose(1, 3, 7);
  EXPECT_FLOAT_EQ(static_cast<float>(m_spCanvas->m_vGradientCenter_t.m_fX), 0.35f);
  DrawnMeshes();
  EXPECT_GT(m_spMeshes->m_nUpdates, nBefore);
  nBefore = m_spMeshes->m_nUpdates;
  DrawnMeshes();
  EXPECT_EQ(m_spMeshes->m_nUpdates, nBefore) << "unchanged meshes are not rebuilt when drawn again";
  // The vignette is one setting shown on two pages.
  Choose(2, 5, 0);
  EXPECT_FALSE(m_spCanvas->m_bImageVignette);
  EXPECT_EQ(Shown(0, 1), L"No");
  DrawnMeshes();
  nBefore = m_spMeshes->m_nUpdates;
  Choose(2, 9, 2);
  EXPECT_EQ(m_spCanvas->m_eDrawingShadow, QV_DRAWINGSHADOW_RADIATE_SHADOW);
  Choose(2, 11, 4);
  EXPECT_FLOAT_EQ(m_spCanvas->m_fShadowSize_t, 0.2f);
  DrawnMeshes();
  EXPECT_EQ(m_spMeshes->m_nUpdates, nBefore) << "shadows need no new meshes";
  Choose(1, 7, 12);
  EXPECT_FLOAT_EQ(m_spCanvas->m_fGradientRadius_t, 0.6f);
  EXPECT_TRUE(m_spSlide->Get_bModified());
}

TEST_F(QvCanvasInspectorTest, AnUnlistedEntryChangesNothing) {
  m_spSlide->Set_bModified(false);
  m_spCanvas->Set_bModified(false);
  Choose(1, 2, 5);
  Choose(0, 0, 1);
  EXPECT_FALSE(m_spCanvas->Get_bModified());
  EXPECT_EQ(m_spCanvas->m_fGradientAngle, 0.0f);
}

// The choice of a background movie used to be dropped while the edit reported success.
TEST_F(QvCanvasInspectorTest, TheChosenSourceIsWhatThePageShows) {
  const boost::shared_ptr<QvProject>& spProject = m_spProject;
  ASSERT_EQ(QvLibrary::Get_spTargetProject(), spProject);
  AddEntry(spProject, QV_MEDIA_MOVIE, L"First");
  const boost::shared_ptr<QvMediaEntry> spMovie = AddEntry(spProject, QV_MEDIA_MOVIE, L"Second");
  ASSERT_TRUE(m_spCanvas->UpdateInspectorSheet(m_spSheet, false));
  Choose(2, 1, 2);
  EXPECT_EQ(m_spCanvas->Get_spImageMediaEntry(), spMovie);
  ASSERT_TRUE(m_spCanvas->Get_spImageTrack());
  EXPECT_EQ(Shown(2, 1), spMovie->Get_wszName());
  // A page with a track changes what its track plays; none takes the picture away.
  const boost::shared_ptr<QvTrack> spTrack = m_spCanvas->Get_spImageTrack();
  Choose(2, 1, 0);
  EXPECT_EQ(m_spCanvas->Get_spImageTrack(), spTrack);
  EXPECT_FALSE(m_spCanvas->Get_spImageMediaEntry());
  EXPECT_EQ(Shown(2, 1), L"None");
}

}  // namespace

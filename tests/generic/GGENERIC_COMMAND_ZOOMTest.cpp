// The zoom command on the work box's control view: the 2D zoom's bounds and steps, the animated
// zoom reaching its exact end on the animator's ticks, paging, scrolling the target section into
// view, and the verbs that are refused.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>
#include <optional>

#include "GGENERIC_DocRootFixture.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "geometry/GGEO_BBOX.h"
#include "maths/MVECTOR.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace {

// A stand-in for the floating boxes: the work box it names, and the refreshes asked of it.
class QvBoxesStandIn : public QvLibraryHost {
public:
  int Get_eFloatingBoxWork() override { return m_eWork; }
  void UpdateFloatingBoxes(qvUIUpdate eCode, int) override { m_viCodes.push_back(eCode); }
  void UpdateFloatingBox(int eBox, qvUIUpdate eCode) override { m_viMarked.push_back(eBox * 100 + eCode); }
  int m_eWork = 2;
  std::vector<int> m_viCodes, m_viMarked;
};

}  // namespace

class QvCommandZoomTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spBoxes = boost::make_shared<QvBoxesStandIn>();
    m_scopedLibraryHost.emplace(m_spBoxes);
    QvAnimator::Get_spAnimator()->Stop();
    Timeline().Reset();
    Animate(false);
  }
  std::optional<QvScopedHost<QvLibraryHost>> m_scopedLibraryHost;
  void TearDown() override {
    QvAnimator::Get_spAnimator()->Stop();
    Timeline().Reset();
    QvDocRootTest::TearDown();
  }
  static int Run(const wchar_t* wszParams) {
    return QvStlCommandManager::Get_spStlCommandManager()->Execute(L"zoom", wszParams);
  }
  static QvControlView& Timeline() { return *QvControlView::Get_spControlView(2); }
  static float& Zoom() { return *Timeline().Get_pfZoom(0); }
  static QvSliderData& Slider() { return *Timeline().Get_pSliderData(0); }
  static void Animate(bool bAnimate) {
    QvControllerPreferences::Get_spControllerPreferences()->Set_bParameter(L"View.AnimateZoomAndPan", bAnimate);
  }
  static int TicksToEnd() {
    int nTicks = 0;
    while (QvAnimator::Get_spAnimator()->Get_bRunning() && nTicks < 100) {
      QvAnimator::Get_spAnimator()->Tick();
      ++nTicks;
    }
    return nTicks;
  }

  boost::shared_ptr<QvBoxesStandIn> m_spBoxes;
};

TEST_F(QvCommandZoomTest, TheTwoDimensionalZoomStaysWithinItsBounds) {
  struct qvCase {
    float fFrom;
    const wchar_t* wszParams;
    float fTo;
    bool bRedrawn;
  };
  const qvCase aCases[] = {
      {0.2f, L"zoomout,0", 0.15f, true},   {0.15f, L"zoomout,0", 0.15f, false}, {0.85f, L"zoomin,0", 0.9f, true},
      {0.9f, L"zoomin,0", 0.9f, false},    {0.5f, L"zoomin,0", 0.5f + 0.1f, true}, {0.7f, L"zoomtomin,0", 0.15f, true},
      {0.3f, L"zoomtomax,0", 0.9f, true},  {0.5f, L"zoomin,0,ignored", 0.5f + 0.1f, true},
  };
  for (const qvCase& c : aCases) {
    Zoom() = c.fFrom;
    Timeline().m_bRefresh = false;
    m_spBoxes->m_viCodes.clear();
    EXPECT_EQ(Run(c.wszParams), QV_CMDRESULT_OK);
    EXPECT_EQ(Zoom(), c.fTo) << c.fFrom;
    EXPECT_EQ(Timeline().m_bRefresh, c.bRedrawn) << c.fFrom;
    EXPECT_EQ(m_spBoxes->m_viCodes, c.bRedrawn ? std::vector<int>{0} : std::vector<int>{}) << c.fFrom;
  }
}

// The parameterized drawing takes the zoom of the draw mode shown: 1.5 zoom + 0.5 with the flag,
// zoom + 0.5 without.
TEST_F(QvCommandZoomTest, TheActiveParameterizedZoomIsThatOfTheModeShown) {
  for (const float fZoom : {0.15f, 0.5f, 0.9f}) {
    Zoom() = fZoom;
    *Timeline().Get_pfZoom(1) = 0.25f;  // another mode's zoom is not read
    EXPECT_FLOAT_EQ(Timeline().Get_fActiveParameterizedZoom(true), 1.5f * fZoom + 0.5f) << fZoom;
    EXPECT_FLOAT_EQ(Timeline().Get_fActiveParameterizedZoom(false), fZoom + 0.5f) << fZoom;
  }
}

TEST_F(QvCommandZoomTest, AnAnimatedZoomReachesItsExactEndInEightTicksMarkingTheBoxEachTimeThenCloses) {
  Animate(true);
  Zoom() = 0.5f;
  ASSERT_EQ(Run(L"zoomout,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Zoom(), 0.5f);
  QvAnimator::Get_spAnimator()->Tick();
  EXPECT_GT(Zoom(), 0.4f);
  EXPECT_LT(Zoom(), 0.5f);
  // Seven steps, the exact end on the eighth tick, and the closing tick, which also lays out the
  // switch bar (box 0) and the transport (box 1).
  EXPECT_EQ(TicksToEnd(), 8);
  EXPECT_EQ(Zoom(), 0.5f - 0.1f);
  std::vector<int> viMarked(9, 2 * 100 + 7);
  viMarked.push_back(0 * 100 + 8);
  viMarked.push_back(1 * 100 + 8);
  EXPECT_EQ(m_spBoxes->m_viMarked, viMarked);
}

TEST_F(QvCommandZoomTest, PageHomeResetsBothOffsetsAndPageEndOnlyTheHorizontalOne) {
  Slider().SetMetrics(0, 1000.0f, 400.0f);
  Slider().m_fOffset[0] = 120.0f;
  Slider().m_fOffset[1] = 35.0f;
  ASSERT_EQ(Run(L"pageend,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Slider().m_fOffset[0], 600.0f);
  EXPECT_EQ(Slider().m_fOffset[1], 35.0f);
  Animate(true);
  ASSERT_EQ(Run(L"pagehome,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(TicksToEnd(), 9);
  EXPECT_EQ(Slider().m_fOffset[0], 0.0f);
  EXPECT_EQ(Slider().m_fOffset[1], 0.0f);
}

TEST_F(QvCommandZoomTest, TheTargetSectionIsScrolledIntoViewOnlyWhenOutOfIt) {
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bTarget(true);
  std::vector<boost::shared_ptr<QvSection>> vspSections;
  for (int zi = 0; zi < 2; ++zi) {
    vspSections.push_back(boost::shared_ptr<QvSection>(new QvSection(QV_SECTION_VERSE, 1)));
    ASSERT_TRUE(spSlide->Add(vspSections.back(), false));
  }
  vspSections[1]->Set_bTarget(true);
  const auto PlaceAt = [&](double fXMin, double fXMax) {
    const QvVector4f vMin(fXMin, 0.0, 0.0), vMax(fXMax, 10.0, 0.0);
    boost::static_pointer_cast<QvItem>(vspSections[1])->Get_pbbox(QV_ITEMBBOX_SCREEN)->Set(&vMin, &vMax);
  };
  // Without the view area there is nothing to scroll against.
  EXPECT_EQ(Run(L"slidetoselection,0"), QV_CMDRESULT_WRONGPARAMS);
  Timeline().Set_ViewArea(0, 0, 500, 300);
  Slider().m_fOffset[0] = 50.0f;
  PlaceAt(100.0, 300.0);
  EXPECT_EQ(Run(L"slidetoselection,0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Slider().m_fOffset[0], 50.0f);
  PlaceAt(700.0, 900.0);
  ASSERT_EQ(Run(L"slidetoselection,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Slider().m_fOffset[0], 50.0f - (900.0f - 500.0f));
}

TEST_F(QvCommandZoomTest, RefusedTextsAndVerbsThatFindNothingToMove) {
  EXPECT_EQ(Run(L"zoomin"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"ZoomIn,0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"nosuch,0"), QV_CMDRESULT_WRONGPARAMS);
  // No scene: the focus presets and the 3D zoom change nothing and succeed.
  EXPECT_EQ(Run(L"kbfocus_a,3"), QV_CMDRESULT_OK);
  EXPECT_EQ(Run(L"strfocus,x"), QV_CMDRESULT_OK);
  EXPECT_EQ(Run(L"kbfocus,-1"), QV_CMDRESULT_OK);
  m_spBoxes->m_eWork = 3;
  EXPECT_EQ(Run(L"zoomin,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(*QvControlView::Get_spControlView(3)->Get_pfZoom(0), QvControlView::m_fInitialZoom);
  // A work box without a control view.
  m_spBoxes->m_eWork = 4;
  EXPECT_EQ(Run(L"zoomin,0"), QV_CMDRESULT_WRONGPARAMS);
}

TEST_F(QvCommandZoomTest, ClearingTheInstrumentsNotesTurnsEveryLitNoteOff) {
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  spInstrument->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, boost::shared_ptr<QvItem>(), 60, 0, 0, false, false, false);
  ASSERT_GT(spInstrument->Get_nNoteDown(), 0u);
  ASSERT_EQ(Run(L"clear_instr_notes,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(spInstrument->Get_nNoteDown(), 0u);
}

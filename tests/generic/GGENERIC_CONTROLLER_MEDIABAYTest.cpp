// The media bay on the edit fixture's lesson: which clips it lists (the slides, and the target
// slide's media only while it is open), "..." for a lesson with nothing listed, the rows' heights,
// presses on a row, and the arrow keys' commands.
#include "GGENERIC_EditCommandFixture.h"

#include <string>
#include <vector>

#include "basics/QvScopedValue.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MEDIABAY.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "geometry/GGEO_GL.h"
#include "support/QvHeadlessGL.h"

namespace {

class QvRecordingText : public QvGeoDrawHost {
public:
  void DrawText_GL(const std::wstring& wszText, double, double, const double*, float, float) override {
    m_vwszTexts.push_back(wszText);
  }
  std::vector<std::wstring> m_vwszTexts;
};

class QvMediaBayTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    std::string szWhy;
    if (!QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) GTEST_SKIP() << szWhy;
    m_spText = boost::make_shared<QvRecordingText>();
    QvGeoDrawHost::Set_spGeoDrawHost(m_spText);
    m_spBay = QvControllerMediaBay::Get_spControllerSide();
    m_spSlideEntry->m_bShowInMediaBay = true;
    ForgetCommands();
  }
  void TearDown() override {
    QvGeoDrawHost::Set_spGeoDrawHost({});
    QvEditCommandTest::TearDown();
  }
  bool DrawnDots() {
    m_spText->m_vwszTexts.clear();
    m_spBay->Draw_GL(0, 0, 200, 400, nullptr);
    for (const std::wstring& wsz : m_spText->m_vwszTexts)
      if (wsz == L"...") return true;
    return false;
  }
  boost::shared_ptr<QvRecordingText> m_spText;
  boost::shared_ptr<QvControllerMediaBay> m_spBay;
};

TEST_F(QvMediaBayTest, TheSlidesAreListedAndALessonWithNoneShownShowsDots) {
  std::vector<boost::shared_ptr<QvClip>> vspClips;
  m_spBay->Get_vspFilteredClips(vspClips);
  ASSERT_EQ(vspClips.size(), 1u) << "the lesson's one slide";
  EXPECT_FALSE(DrawnDots());
  EXPECT_EQ(m_spBay->Get_nRowsDrawn(), 1u);
  // A full row is 56 high, a skipped slide's 20.
  const QvBBox* pRow = vspClips[0]->Get_pbbox(static_cast<qvItemBBox>(1));
  EXPECT_FLOAT_EQ(static_cast<float>(pRow->m_fYMax - pRow->m_fYMin), 56.0f);
  m_spSlideEntry->m_bSkipSlide = true;
  DrawnDots();
  EXPECT_FLOAT_EQ(static_cast<float>(pRow->m_fYMax - pRow->m_fYMin), 20.0f);
  // Hidden from the bay: nothing listed, "..." instead.
  m_spSlideEntry->m_bShowInMediaBay = false;
  EXPECT_TRUE(DrawnDots());
  EXPECT_EQ(m_spBay->Get_nRowsDrawn(), 0u);
}

TEST_F(QvMediaBayTest, APressOnTheTargetSlidesRowSelectsItsClip) {
  DrawnDots();
  std::vector<boost::shared_ptr<QvClip>> vspClips;
  m_spBay->Get_vspFilteredClips(vspClips);
  ASSERT_FALSE(vspClips.empty());
  const QvBBox* pRow = vspClips[0]->Get_pbbox(static_cast<qvItemBBox>(1));
  const float x = static_cast<float>(pRow->m_fXMax - 10), y = static_cast<float>(0.5 * (pRow->m_fYMin + pRow->m_fYMax));
  {
    const QvScopedValue scopedView(QvSlide::m_bInspectorMediaView, false);
    EXPECT_FALSE(m_spBay->OnHitBBox(x, y, qvMouseAction_LeftDown, nullptr)) << "the media view is off";
  }
  const QvScopedValue scopedView(QvSlide::m_bInspectorMediaView, true);
  EXPECT_TRUE(m_spBay->OnHitBBox(x, y, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), vspClips[0]);
  EXPECT_FALSE(m_spBay->OnHitBBox(500, y, qvMouseAction_LeftDown, nullptr)) << "outside the view";
}

TEST_F(QvMediaBayTest, TheArrowKeysStepThroughTheSlides) {
  struct Case {
    unsigned nKey;
    const wchar_t* wszIssued;
  };
  for (const Case c : {Case{358, L"playback(goto_slide_next,0.0)"}, Case{359, L"playback(goto_slide_next,0.0)"},
                       Case{356, L"playback(goto_slide_prev,0.0)"}, Case{357, L"playback(goto_slide_prev,0.0)"}}) {
    ForgetCommands();
    EXPECT_TRUE(m_spBay->OnKeyArrow(c.nKey, 0));
    EXPECT_EQ(Feedback().substr(0, Feedback().find(L" ...")), c.wszIssued) << c.nKey;
  }
  ForgetCommands();
  EXPECT_FALSE(m_spBay->OnKeyArrow(65, 0));
  EXPECT_TRUE(Feedback().empty());
}

}  // namespace

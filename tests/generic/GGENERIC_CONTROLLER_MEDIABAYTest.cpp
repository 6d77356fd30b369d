// The media bay on the edit fixture's lesson: which clips it lists (the slides, and the target
// slide's own media only while it is open), "..." for a lesson with nothing listed, the drop place,
// the rows' heights and cards, presses and the context click on a row, and the arrow keys' commands.
#include "GGENERIC_EditCommandFixture.h"

#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MEDIABAY.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "support/QvHeadlessGL.h"

namespace {

struct qvSkinCall {
  int eElement, iFrame, eState;
  float fScale1, x0, y0, x1, y1;
};

class QvRecordingSkin : public QvUISkinHost {
public:
  void Draw_GLTextureUI(int eElement, int iFrame, float x0, float y0, float x1, float y1, bool, float, int eState,
                        float fScale1, const QvMatrix4f*, bool) override {
    m_vCalls.push_back({eElement, iFrame, eState, fScale1, x0, y0, x1, y1});
  }
  std::vector<qvSkinCall> Calls(int eElement, int iFrame) const {
    std::vector<qvSkinCall> v;
    for (const qvSkinCall& c : m_vCalls)
      if (c.eElement == eElement && c.iFrame == iFrame) v.push_back(c);
    return v;
  }
  std::vector<qvSkinCall> m_vCalls;
};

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
    m_spSkin = boost::make_shared<QvRecordingSkin>();
    QvUISkinHost::Set_spHost(m_spSkin);
    m_spBay = QvControllerMediaBay::Get_spControllerSide();
    m_spSlideEntry->m_bShowInMediaBay = true;
    ForgetCommands();
  }
  void TearDown() override {
    QvUISkinHost::Set_spHost({});
    QvGeoDrawHost::Set_spGeoDrawHost({});
    QvEditCommandTest::TearDown();
  }
  bool DrawnDots() {
    m_spText->m_vwszTexts.clear();
    m_spSkin->m_vCalls.clear();
    m_spBay->Draw_GL(0, 0, 200, 400, nullptr);
    for (const std::wstring& wsz : m_spText->m_vwszTexts)
      if (wsz == L"...") return true;
    return false;
  }
  std::vector<boost::shared_ptr<QvClip>> Listed() {
    std::vector<boost::shared_ptr<QvClip>> vspClips;
    m_spBay->Get_vspFilteredClips(vspClips);
    return vspClips;
  }
  // The middle of the first listed row as last drawn.
  void RowMiddle(float* px, float* py) {
    const QvBBox* pRow = Listed().at(0)->Get_pbbox(QV_ITEMBBOX_SCREEN);
    *px = static_cast<float>(pRow->m_fXMax - 10);
    *py = static_cast<float>(0.5 * (pRow->m_fYMin + pRow->m_fYMax));
  }
  boost::shared_ptr<QvRecordingText> m_spText;
  boost::shared_ptr<QvRecordingSkin> m_spSkin;
  boost::shared_ptr<QvControllerMediaBay> m_spBay;
};

std::vector<std::wstring> Names(const std::vector<boost::shared_ptr<QvClip>>& vspClips) {
  std::vector<std::wstring> v;
  for (const boost::shared_ptr<QvClip>& sp : vspClips) v.push_back(sp->Get_wszNameStem());
  return v;
}

// Under the open target slide: its own notation and the media no slide has taken; not the slides,
// not another slide's notation or sound. Closed, the slides alone.
TEST_F(QvMediaBayTest, AnOpenSlideListsItsOwnMediaAndTheLessonsFreeOnes) {
  const boost::shared_ptr<QvMediaEntry> spOther = AddSlideEntry(m_spProject, L"Other");
  const boost::shared_ptr<QvMediaEntry> spScore = AddEntry(m_spProject, QV_MEDIA_NOTATION, L"Score");
  const boost::shared_ptr<QvMediaEntry> spForeignScore = AddEntry(m_spProject, QV_MEDIA_NOTATION, L"Their score");
  const boost::shared_ptr<QvMediaEntry> spDropped = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Dropped take");
  const boost::shared_ptr<QvMediaEntry> spTheirs = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Their take");
  m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_NOTATION, spScore);
  spOther->Get_spItem_SLIDE()->Set_spSlideMediaEntry(QV_SLIDEMEDIA_NOTATION, spForeignScore);
  spTheirs->Set_spAssociatedSlide(spOther->Get_spItem_SLIDE());
  Library()->UpdateChildrenIds();
  m_spSlideEntry->Set_bTarget(true);
  m_spSlide->Update_vClips();
  m_spSlide->Set_bTarget(true);
  ASSERT_GE(m_spSlide->Get_nMediaClips(), 7u) << "every entry of the lesson is a clip of the slide";

  EXPECT_EQ(Names(Listed()), (std::vector<std::wstring>{L"Song", L"Other"}));
  m_spSlideEntry->m_bSlideOpen = true;
  EXPECT_EQ(Names(Listed()), (std::vector<std::wstring>{L"Song", L"Score", L"Dropped take", L"Other"}));
  // Open but not the target: nothing under it.
  spOther->m_bSlideOpen = true;
  EXPECT_EQ(Names(Listed()).size(), 4u);
}

// Files from the desktop dragged over the view: a drop place of 100 x 64 under the last row, which
// counts as a row, so an empty list shows it instead of "...".
TEST_F(QvMediaBayTest, FilesDraggedOverTheViewShowTheDropPlaceUnderTheRows) {
  QvDragDropState* pDrag = QvItemHost::Get_spItemHost()->Get_pDragDropState();
  ASSERT_TRUE(pDrag);
  EXPECT_FALSE(DrawnDots());
  EXPECT_TRUE(m_spSkin->Calls(57, 95).empty());
  EXPECT_FALSE(m_spBay->Get_bDropPlaceShown());
  const QvScopedValue scopedCue(pDrag->m_bDropCue, true);
  // The rows run from 396 - 8 = 388 down: one row of 56 and its gap of 8 end at 324.
  struct Case {
    bool bShown;
    float fTop;
  };
  for (const Case c : {Case{true, 324.0f}, Case{false, 388.0f}}) {
    m_spSlideEntry->m_bShowInMediaBay = c.bShown;
    EXPECT_FALSE(DrawnDots()) << c.bShown;
    const std::vector<qvSkinCall> v = m_spSkin->Calls(57, 95);
    ASSERT_EQ(v.size(), 1u) << c.bShown;
    EXPECT_FLOAT_EQ(v[0].x0, 50.0f);
    EXPECT_FLOAT_EQ(v[0].x1, 150.0f);
    EXPECT_FLOAT_EQ(v[0].y1, c.fTop) << c.bShown;
    EXPECT_FLOAT_EQ(v[0].y0, c.fTop - 64.0f);
    EXPECT_TRUE(m_spBay->Get_bDropPlaceShown());
  }
}

// A skipped slide is two thin blank cards, the lower one inactive, and no preview card.
TEST_F(QvMediaBayTest, ASkippedSlideIsTwoStackedThinCards) {
  m_spSlideEntry->m_bSkipSlide = true;
  DrawnDots();
  const std::vector<qvSkinCall> v = m_spSkin->Calls(84, 0);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].eState, 0);
  EXPECT_EQ(v[1].eState, 1);
  EXPECT_FLOAT_EQ(v[0].x0 - v[1].x0, 2.0f);
  EXPECT_FLOAT_EQ(v[1].y0 - v[0].y0, 2.0f);
  EXPECT_FLOAT_EQ(v[1].y1 - v[1].y0, 16.0f);
  EXPECT_FLOAT_EQ(v[1].fScale1, 0.2f);
}

// The right button, or Control with a press, records the bay's option menu for the context menu
// that follows, and selects nothing.
TEST_F(QvMediaBayTest, ARightOrControlPressRecordsTheOptionMenuAndSelectsNothing) {
  DrawnDots();
  float x = 0, y = 0;
  RowMiddle(&x, &y);
  const QvScopedValue scopedView(QvSlide::m_bInspectorMediaView, true);
  for (const unsigned ziKey : {QV_GUIKEY_RIGHTBUTTON, 1u}) {
    QvLibrary::UnselectAll(false, false);
    QvOSDependent::Get_spOSDependent()->OSView_PopMenu(QV_POPUPMENU_CONTEXT, 0, 0, 0, true);
    QvOSDependent::OSView_Set_bGUIKeyDown(ziKey, true);
    EXPECT_TRUE(m_spBay->OnHitBBox(x, y, qvMouseAction_LeftDown, nullptr)) << ziKey;
    QvOSDependent::OSView_Set_bGUIKeyDown(ziKey, false);
    EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_MEDIABAYOPTIONS) << ziKey;
    EXPECT_NE(QvLibrary::Get_spSelectedItem(), Listed().at(0)) << ziKey;
  }
  // A plain press selects the row and records no menu.
  QvOSDependent::Get_spOSDependent()->OSView_PopMenu(QV_POPUPMENU_CONTEXT, 0, 0, 0, true);
  EXPECT_TRUE(m_spBay->OnHitBBox(x, y, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_CONTEXT);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), Listed().at(0));
}

TEST_F(QvMediaBayTest, TheSlidesAreListedAndALessonWithNoneShownShowsDots) {
  std::vector<boost::shared_ptr<QvClip>> vspClips;
  m_spBay->Get_vspFilteredClips(vspClips);
  ASSERT_EQ(vspClips.size(), 1u) << "the lesson's one slide";
  EXPECT_FALSE(DrawnDots());
  EXPECT_EQ(m_spBay->Get_nRowsDrawn(), 1u);
  // A full row is 56 high, a skipped slide's 20.
  const QvBBox* pRow = vspClips[0]->Get_pbbox(QV_ITEMBBOX_SCREEN);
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
  const QvBBox* pRow = vspClips[0]->Get_pbbox(QV_ITEMBBOX_SCREEN);
  const float x = static_cast<float>(pRow->m_fXMax - 10), y = static_cast<float>(0.5 * (pRow->m_fYMin + pRow->m_fYMax));
  {
    const QvScopedValue scopedView(QvSlide::m_bInspectorMediaView, false);
    EXPECT_FALSE(m_spBay->OnHitBBox(x, y, qvMouseAction_LeftDown, nullptr)) << "the media view is off";
  }
  const QvScopedValue scopedView(QvSlide::m_bInspectorMediaView, true);
  EXPECT_TRUE(m_spBay->OnHitBBox(x, y, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), vspClips[0]);
  EXPECT_FALSE(m_spBay->OnHitBBox(500, y, qvMouseAction_LeftDown, nullptr)) << "outside the view";
  EXPECT_TRUE(Feedback().empty()) << "a press off the arrow only selects";
  // The arrow of the target slide's row opens its media list.
  const QvBBox* pArrow = vspClips[0]->Get_pbbox(QV_ITEMBBOX_PLUG);
  EXPECT_TRUE(m_spBay->OnHitBBox(static_cast<float>(0.5 * (pArrow->m_fXMin + pArrow->m_fXMax)), y,
                                 qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(Feedback().substr(0, Feedback().find(L" ...")), L"drawmode(slideopen,on)");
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

// Clicks and keys on the slide's timeline, judged by what they do: the needle a ruler double click
// moves (snapped, clamped, and landing where the needle is then drawn whatever the count-off), the
// inspector a double click in a section opens, the selection a press or an arrow key makes.
#include <gtest/gtest.h>


#include <string>

#include "GGENERIC_SLIDE_TIMELINEFixture.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "sound/GSOUND_IO.h"

namespace {

// The song's first beat at 1 + 8, a beat 44.8 wide at zoom 1; the ruler's bottom 30 below the
// section block (600 - 166 - 276).
constexpr float kX0 = 9.0f, kBeat = 44.8f, kRulerY = 600.0f - 166.0f - 276.0f - 30.0f;

class QvTimelineHitTest : public QvTimelineFixture {
protected:
  void SetUp() override {
    QvTimelineFixture::SetUp();
    Song({2, 2});
    m_spSlide->Set_bSnap(false);
    ASSERT_DOUBLE_EQ(m_spSlide->Get_fBeat(QV_ITEMBEAT_DURATION), 16.0);
  }
  static std::wstring Feedback() { return QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback(); }
};

TEST_F(QvTimelineHitTest, ARulerDoubleClickMovesTheNeedleToTheBeatClickedSnappedAndKeptInTheSong) {
  const struct {
    bool bSnap;
    unsigned nCountoffBars;
    float fBeat;          // where the double click lands, in song beats
    const wchar_t* wszParams;
    double fSongBeat;     // where the needle then stands
  } aCases[] = {
      {false, 0, 4.0f, L"trackedit_move_needle,0.250000", 4.0},
      {true, 0, 2.5f, L"trackedit_move_needle,0.187500", 3.0},   // a one-beat grid: 2.5 goes to 3
      {true, 0, 2.4f, L"trackedit_move_needle,0.125000", 2.0},
      {false, 0, -0.15f, L"trackedit_move_needle,0.000000", 0.0},  // left of the song: its start
      {false, 0, 18.0f, L"trackedit_move_needle,1.000000", 16.0},  // past its end: the end
      {false, 1, 8.0f, L"trackedit_move_needle,0.600000", 8.0},    // (8 + 4) / 20
  };
  for (const auto& c : aCases) {
    m_spSlide->Set_bSnap(c.bSnap);
    m_spSlide->Set_eSnapResolution(static_cast<qvTimelineGrid>(2));
    m_spSlide->m_bCountOff = c.nCountoffBars > 0;
    m_spSlide->m_nCountOffBars = c.nCountoffBars;
    Frame();
    EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(kX0 + c.fBeat * kBeat, kRulerY + 10.0f, qvMouseAction_DoubleClick, nullptr));
    EXPECT_NE(Feedback().find(c.wszParams), std::wstring::npos) << Feedback();
    // The needle is drawn where the click asked for.
    Frame();
    EXPECT_NEAR(QvDragNeedle::m_vNeedlePos.m_fX, kX0 + c.fSongBeat * kBeat, 1e-3) << c.wszParams;
  }
}

TEST_F(QvTimelineHitTest, APressSelectsWhatItLandsOnAndADoubleClickInASectionOpensTheInspector) {
  Frame();
  const boost::shared_ptr<QvSection> spSecond = m_spSlide->Get_spSection(1);
  const boost::shared_ptr<QvChange> spChange = spSecond->Get_spChange(1);
  const QvBBox* pBox = spChange->Get_pbbox(static_cast<qvItemBBox>(1));
  const float cx = static_cast<float>((pBox->m_fXMin + pBox->m_fXMax) / 2);
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(cx, static_cast<float>(pBox->m_fYMax) - 10.0f, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spChange);
  // The title band is the section's own.
  const QvBBox* pSection = spSecond->Get_pbbox(static_cast<qvItemBBox>(1));
  const float yTitle = static_cast<float>(pSection->m_fYMax) - 5.0f;
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(cx, yTitle, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSecond);
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(cx, yTitle, qvMouseAction_DoubleClick, nullptr));
  EXPECT_NE(Feedback().find(L"side_drawmode,inspector"), std::wstring::npos) << Feedback();
  // Below the ruler a press starts a time range, clearing the one selected; above every box
  // nothing takes the click.
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(500.0f, 20.0f, qvMouseAction_LeftDown, nullptr));
  EXPECT_NE(Feedback().find(L"trackedit_select_range,0.000000|0.000000"), std::wstring::npos) << Feedback();
  EXPECT_FALSE(m_spSlide->OnHitBBox_SLIDE(500.0f, 20.0f, qvMouseAction_LeftUp, nullptr)) << "a press, no drag";
  EXPECT_FALSE(m_spSlide->OnHitBBox_SLIDE(1000.0f, kRulerY + 40.0f, qvMouseAction_LeftDown, nullptr));
}

TEST_F(QvTimelineHitTest, ArrowKeysWalkTheSectionsAndChangesAndStopAtTheEnds) {
  const boost::shared_ptr<QvSection> spFirst = m_spSlide->Get_spSection(0), spSecond = m_spSlide->Get_spSection(1);
  // Nothing selected: the library is the selection, and no key moves it.
  EXPECT_FALSE(m_spSlide->OnKey(358, 0));
  QvLibrary::SelectAfterCreation(spFirst, true, false);
  EXPECT_FALSE(m_spSlide->OnKey(356, 0)) << "left on the first section";
  EXPECT_FALSE(m_spSlide->OnKey(359, 0)) << "sections have no vertical list";
  EXPECT_TRUE(m_spSlide->OnKey(358, 0));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSecond);
  EXPECT_FALSE(m_spSlide->OnKey(358, 0)) << "right on the last section";
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSecond);
  EXPECT_FALSE(m_spSlide->OnKey(65, 0)) << "not an arrow";
  // The changes run on from one section into the next.
  QvLibrary::SelectAfterCreation(spFirst->Get_spChange(1), true, false);
  EXPECT_TRUE(m_spSlide->OnKey(358, 0));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSecond->Get_spChange(0));
  EXPECT_TRUE(m_spSlide->OnKey(356, 0));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spFirst->Get_spChange(1));
  // Down walks a change's column (its chords on the rows shown: the new slide's three chord rows),
  // then on into the next change.
  const boost::shared_ptr<QvChange> spChange = spFirst->Get_spChange(0);
  QvLibrary::SelectAfterCreation(spChange, true, false);
  const boost::shared_ptr<QvItem> aColumn[] = {spChange->Get_spItem(0, QV_CHANGEITEM_KEYBOARD),
                                               spChange->Get_spItem(0, QV_CHANGEITEM_GUITAR),
                                               spChange->Get_spItem(0, QV_CHANGEITEM_BASSCHORD),
                                               spFirst->Get_spChange(1)};
  for (const boost::shared_ptr<QvItem>& spNext : aColumn) {
    ASSERT_TRUE(spNext);
    EXPECT_TRUE(m_spSlide->OnKey(359, 0));
    EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spNext);
  }
  EXPECT_TRUE(m_spSlide->OnKey(357, 0));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), aColumn[2]);
}

}  // namespace

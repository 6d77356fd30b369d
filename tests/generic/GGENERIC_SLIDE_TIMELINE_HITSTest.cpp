// Clicks and keys on the slide's timeline, judged by what they do: the needle a ruler double click
// moves (snapped, clamped, and landing where the needle is then drawn whatever the count-off), the
// inspector a double click in a section opens, the selection a press or an arrow key makes.
#include <gtest/gtest.h>


#include <algorithm>
#include <string>
#include <vector>

#include "GGENERIC_SLIDE_TIMELINEFixture.h"
#include "basics/QvFloatingBoxEnums.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/QvSegment.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvSliderData.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_SOUND.h"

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
    EXPECT_NEAR(m_spSlide->Get_fTimelineNeedleX(), kX0 + c.fSongBeat * kBeat, 1e-3) << c.wszParams;
  }
}

TEST_F(QvTimelineHitTest, APressSelectsWhatItLandsOnAndADoubleClickInASectionOpensTheInspector) {
  Frame();
  const boost::shared_ptr<QvSection> spSecond = m_spSlide->Get_spSection(1);
  const boost::shared_ptr<QvChange> spChange = spSecond->Get_spChange(1);
  const QvBBox* pBox = spChange->Get_pbbox(QV_ITEMBBOX_SCREEN);
  const float cx = static_cast<float>((pBox->m_fXMin + pBox->m_fXMax) / 2);
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(cx, static_cast<float>(pBox->m_fYMax) - 10.0f, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spChange);
  // The title band is the section's own.
  const QvBBox* pSection = spSecond->Get_pbbox(QV_ITEMBBOX_SCREEN);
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

// The view tells the slide where it shows its timeline, and a press is judged by the frame laid out
// there, no drawing before it: scrolled 100 units, the second section's block starts at its beat 8,
// the blocks' tops stand 166 under the panel's top and the ruler 30 under their bottoms.
TEST_F(QvTimelineHitTest, APressLandsOnWhatTheViewShowsThereWithNoDrawingBefore) {
  const boost::shared_ptr<QvSection> spFirst = m_spSlide->Get_spSection(0), spSecond = m_spSlide->Get_spSection(1);
  QvSliderData slider;
  slider.m_fOffset[0] = 100.0f;
  m_spSlide->Set_TimelineView(0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH), 1.0f, &slider);
  const float x0 = kX0 - 100.0f, xSecond = x0 + 8.0f * kBeat, yTitle = kH - 166.0f - 5.0f;
  const struct {
    float x, y;
    boost::shared_ptr<QvItem> spExpected;
  } aCases[] = {
      {xSecond + 5.0f, yTitle, spSecond},
      {xSecond - 5.0f, yTitle, spFirst},
      {x0 + 5.0f, yTitle, spFirst},
      {x0 + 16.0f * kBeat + 5.0f, yTitle, m_spSlide},  // past the song: nothing there takes it
  };
  for (const auto& c : aCases) {
    QvLibrary::SelectAfterCreation(m_spSlide, true, false);
    m_spSlide->OnHitBBox_SLIDE(c.x, c.y, qvMouseAction_LeftDown, nullptr);
    EXPECT_EQ(QvLibrary::Get_spSelectedItem(), c.spExpected) << c.x;
  }
  m_spSlide->m_bCountOff = false;
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(x0 + 4.0f * kBeat, kRulerY + 10.0f, qvMouseAction_DoubleClick, nullptr));
  EXPECT_NE(Feedback().find(L"trackedit_move_needle,0.250000"), std::wstring::npos) << Feedback();
}

// The cells inside a block are laid out with the frame too: a press lands on a chord, a change's
// name band or (flipped tabs, the target section) its progression where the view shows them, no
// drawing before, and a drawn frame puts each there and answers the press the same. The second
// section's first change at zoom 1: its head 24 under the block's top (600 - 166), the chord rows
// 56 deep from 64 below the head's top, the progression's square 100 a side from 101 below the top.
TEST_F(QvTimelineHitTest, APressOnACellInABlockLandsWhereTheViewShowsItWithNoDrawingBefore) {
  const boost::shared_ptr<QvSection> spFirst = m_spSlide->Get_spSection(0), spSecond = m_spSlide->Get_spSection(1);
  const boost::shared_ptr<QvChange> spChange = spSecond->Get_spChange(0);
  const float x = kX0 + 8.0f * kBeat + 20.0f, yHead = 600.0f - 166.0f - 24.0f, yRows = yHead - 64.0f;
  const struct {
    float y;
    bool bFlipped;
    float x;
    boost::shared_ptr<QvItem> spExpected;
  } aCases[] = {
      {yRows - 28.0f, false, x, spChange->Get_spItem(0, QV_CHANGEITEM_KEYBOARD)},
      {yRows - 56.0f - 28.0f, false, x, spChange->Get_spItem(0, QV_CHANGEITEM_GUITAR)},
      {yRows - 112.0f - 28.0f, false, x, spChange->Get_spItem(0, QV_CHANGEITEM_BASSCHORD)},
      {yHead - 30.0f, false, x, spChange->Get_spChangeChange(1, 0)},
      {600.0f - 166.0f - 50.0f, true, kX0 + 50.0f, spFirst->Get_spProgression()},
  };
  for (const bool bDrawn : {false, true})
    for (const auto& c : aCases) {
      ASSERT_TRUE(c.spExpected) << c.y;
      const QvScopedValue flipped(QvSection::m_bTabFlipped, c.bFlipped);
      m_spSlide->Set_TimelineView(0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH), 1.0f, nullptr);
      if (bDrawn) {
        Frame();
        const QvBBox& box = *c.spExpected->Get_pbbox(QV_ITEMBBOX_SCREEN);
        EXPECT_TRUE(!box.m_bEmpty && box.Get_b2DPointInside(c.x, c.y)) << "drawn there: " << c.y;
      }
      QvLibrary::SelectAfterCreation(m_spSlide, true, false);
      // The progression takes clicks in the target section only (a selection picks the target anew).
      spFirst->Set_bTarget(true);
      EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(c.x, c.y, qvMouseAction_LeftDown, nullptr));
      EXPECT_EQ(QvLibrary::Get_spSelectedItem(), c.spExpected) << (bDrawn ? "drawn " : "not drawn ") << c.y;
    }
}

// The drag handles stand where the frame puts them too: with no drawing before, a press on the
// selected section's left handle (the middle of the block's left edge, 138 under its top at 434)
// or on the needle's (15 down from the ruler's top, about the needle at the song's start) takes
// it, and a drag of two beats issues that handle's one command.
TEST_F(QvTimelineHitTest, APressOnADragHandleTakesItWhereTheViewShowsItWithNoDrawingBefore) {
  m_spSlide->m_bCountOff = false;
  const boost::shared_ptr<QvSection> spSecond = m_spSlide->Get_spSection(1);
  const struct {
    float x, y;
    boost::shared_ptr<QvDragHandle> spHandle;
    const wchar_t* wszIssued;
  } aCases[] = {
      {kX0 + 1.0f, kRulerY + 7.0f, m_spSlide->Get_spDragNeedle()->Get_spDragHandle(QV_DRAGHANDLE_0),
       L"trackedit(trackedit_move_needle,0.125000)"},  // 2 of the song's 16 beats
      {kX0 + 8.0f * kBeat + 1.0f, 434.0f - 138.0f, spSecond->Get_spDragHandle(QV_DRAGHANDLE_0),
       L"trackedit(timeline_relative_nudge,2.00000)"},
  };
  for (const auto& c : aCases) {
    ASSERT_TRUE(c.spHandle);
    QvLibrary::SelectAfterCreation(spSecond, true, false);
    m_spSlide->Set_TimelineView(0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH), 1.0f, nullptr);
    EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(c.x, c.y, qvMouseAction_LeftDown, nullptr)) << c.wszIssued;
    EXPECT_EQ(QvDragHandle::m_spActiveDragHandle, c.spHandle) << c.wszIssued;
    EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(c.x + 2.0f * kBeat, c.y, qvMouseAction_Move, nullptr));
    EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(c.x + 2.0f * kBeat, c.y, qvMouseAction_LeftUp, nullptr));
    EXPECT_NE(Feedback().find(c.wszIssued), std::wstring::npos) << Feedback();
    EXPECT_FALSE(QvDragHandle::m_spActiveDragHandle);
  }
}

// The slide-play switches take a press where the Timeline draws them, whatever the 3D frame drew
// after it: the frame drawn, each switch's box is read back from its drawing, and the 3D frame's
// switches then drawn elsewhere (side by side from (100, 160)) take no press on the Timeline.
TEST_F(QvTimelineHitTest, TheSlidePlaySwitchesTakeAPressWhereTheTimelineDrawsThemAfterThe3DFrameDrew) {
  Frame();
  float ax[2], ay[2];
  for (int e = 0; e < 2; ++e) {
    const QvBBox& box = *QvGeometry::Get_pBBox_SLIDEPLAY(e);
    ASSERT_FALSE(box.m_bEmpty) << e;
    ax[e] = static_cast<float>(box.m_fXMin) + 10.0f, ay[e] = static_cast<float>(box.m_fYMin + box.m_fYMax) / 2.0f;
  }
  QvGeometry::Draw_FrameText_SLIDEPLAY_INLINE(QV_FLOATINGBOX_3D_FRAME, m_spSlide, 100.0f, 200.0f, 900.0f, 700.0f);
  ASSERT_TRUE(QvGeometry::Get_pBBox_SLIDEPLAY(0)->Get_b2DPointInside(150.0, 170.0));
  const wchar_t* const awszPlay[2] = {L"playback(play_sections,0.0)", L"playback(play_notation,0.0)"};
  for (int e = 0; e < 2; ++e) {
    EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(ax[e], ay[e], qvMouseAction_LeftDown, nullptr)) << e;
    EXPECT_NE(Feedback().find(awszPlay[e]), std::wstring::npos) << Feedback();
  }
  // The last command was the Timeline's "Play Notation": a press on the 3D frame's "Play Sections"
  // place issues nothing more.
  m_spSlide->OnHitBBox_SLIDE(150.0f, 170.0f, qvMouseAction_LeftDown, nullptr);
  EXPECT_NE(Feedback().find(awszPlay[1]), std::wstring::npos) << Feedback();
}

// What the needle's and the peak overviews' readers ask is the target slide's, where the view shows
// it, with no drawing before: half of the 16 beats played at zoom 2 (89.6 a beat, scrolled 100) puts
// the needle 8 beats on from the song's first beat; at 120 a minute a second is two beats wide.
TEST_F(QvTimelineHitTest, TheNeedleAndASecondsWidthAreTheTargetSlidesWhereTheViewShowsIt) {
  m_spSlide->m_bCountOff = false;
  QvSliderData slider;
  slider.m_fOffset[0] = 100.0f;
  m_spSlide->Set_TimelineView(0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH), 2.0f, &slider);
  const QvScopedValue played(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.5);
  EXPECT_NEAR(QvItemHost::Get_spItemHost()->Get_fNeedleX(), kX0 - 100.0f + 8.0f * 2.0f * kBeat, 1e-3);
  for (const unsigned nBpm : {120u, 90u}) {
    m_spSlide->Set_nBpm(nBpm);
    EXPECT_NEAR(QvSoundHost::Get_spSoundHost()->Get_fPixelsInOneSecond(), nBpm / 60.0 * 2.0 * kBeat, 1e-3) << nBpm;
  }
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

// The interface's drag rules while the tabs are flipped: changes, progressions, melodies and
// notes may be dragged, so they get plugs.
class QvFlippedDragHost : public QvLibraryItemHost {
public:
  bool Get_bValidDragSource(int eItemType) override {
    return eItemType == QV_ITEMTYPE_CHANGE || eItemType == QV_ITEMTYPE_PROGRESSION || eItemType == QV_ITEMTYPE_MELODY ||
           eItemType == QV_ITEMTYPE_NOTE;
  }
};

QvVector4f Centre(const QvBBox& box) {
  return QvVector4f((box.m_fXMin + box.m_fXMax) / 2.0, (box.m_fYMin + box.m_fYMax) / 2.0, 0.0, 1.0);
}

TEST_F(QvTimelineHitTest, FlippedTabsShowPlugsAndTheTargetSectionsProgressionAndCablesTakeItsClicks) {
  const boost::shared_ptr<QvSection> spSection = m_spSlide->Get_spSection(0);
  const boost::shared_ptr<QvChange> spFirst = spSection->Get_spChange(0), spSecond = spSection->Get_spChange(1);
  const boost::shared_ptr<QvConnector> spCable = boost::make_shared<QvConnector>(spFirst, spSecond, true);
  spSection->Add_spConnector(spCable);
  const QvScopedValue flipped(QvSection::m_bTabFlipped, true);
  // Without the interface's answer nothing may be dragged: no plug is drawn or recorded.
  Frame();
  EXPECT_TRUE(spFirst->Get_pbbox(QV_ITEMBBOX_PLUG)->m_bEmpty);
  const QvScopedHost<QvItemHost> host(boost::make_shared<QvFlippedDragHost>());
  Frame();
  // A change's plug: 32 square, centred in its column and moved down by half its side, over the
  // name band and the new slide's three chord rows (28 above the head's top, 36 + 3 x 56 below).
  const float fTop = 600.0f - 166.0f - 24.0f, fMiddle = (fTop + 28.0f + fTop - 36.0f - 168.0f) / 2.0f - 16.0f;
  for (const boost::shared_ptr<QvChange>& spChange : {spFirst, spSecond}) {
    const QvBBox& plug = *spChange->Get_pbbox(QV_ITEMBBOX_PLUG);
    const QvBBox& column = *spChange->Get_pbbox(QV_ITEMBBOX_SCREEN);
    ASSERT_FALSE(plug.m_bEmpty);
    EXPECT_NEAR(plug.m_fXMax - plug.m_fXMin, 32.0, 1e-3);
    EXPECT_NEAR(Centre(plug).m_fX, Centre(column).m_fX, 2.0 + 1e-3) << "centred in the column";
    EXPECT_NEAR(Centre(plug).m_fY, fMiddle, 1e-3);
  }
  // The progression's square, 100 on a side from 101 below the block's top.
  const boost::shared_ptr<QvProgression> spProgression = spSection->Get_spProgression();
  ASSERT_TRUE(spProgression);
  const QvBBox& square = *spProgression->Get_pbbox(QV_ITEMBBOX_SCREEN);
  EXPECT_NEAR(square.m_fXMin, kX0, 1e-3);
  EXPECT_NEAR(square.m_fYMin, 600.0 - 166.0 - 101.0, 1e-3);
  EXPECT_NEAR(square.m_fXMax - square.m_fXMin, 100.0, 1e-3);
  // Only the target section's progression and cables take clicks; another's go to its changes.
  // Halfway along the cable the frame drew last (the kit keeps its segment).
  double fCableX = 0, fCableY = 0;
  QvUniDrawer::s_segment.Get_fPoint(0.5, &fCableX, &fCableY);
  const float xs = static_cast<float>(Centre(square).m_fX), ys = static_cast<float>(Centre(square).m_fY);
  m_spSlide->Get_spSection(1)->Set_bTarget(true);
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(xs, ys, qvMouseAction_LeftDown, nullptr));
  EXPECT_NE(QvLibrary::Get_spSelectedItem(), spProgression);
  spSection->Set_bTarget(true);
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(xs, ys, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spProgression);
  spSection->Set_bTarget(true);
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(static_cast<float>(fCableX), static_cast<float>(fCableY) + 3.0f,
                                         qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spCable) << "the cable between the two plugs";
}

TEST_F(QvTimelineHitTest, ALyricRowsGripSelectsItAndAPressOnItsSelectedRhymeStepsTheRhyme) {
  const boost::shared_ptr<QvSection> spSection = m_spSlide->Add_Section(QV_SECTION_CHORUS, 1, 1, true);
  ASSERT_TRUE(spSection);
  const boost::shared_ptr<QvVoxLine> spLine = boost::dynamic_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(0));
  ASSERT_TRUE(spLine && spLine->Get_spTextLine());
  const boost::shared_ptr<QvRhymes> spRhymes = spLine->Get_spTextLine()->Get_spRhymes();
  ASSERT_TRUE(spRhymes);
  m_spSlide->Set_bRowOn(QV_SECTIONTRACK_LYRICS, true);
  Frame();
  // The flat timeline draws no lyric rows: draw one inside the new section's block, in the 20 units
  // under its change row (the other layout puts the rows above it), so that its cells record
  // their boxes. The block is as wide as its change: the columns are narrowed to fit in it.
  const QvBBox& block = *spSection->Get_pbbox(QV_ITEMBBOX_SCREEN);
  const float x1 = static_cast<float>(block.m_fXMin), y1 = static_cast<float>(block.m_fYMin);
  m_spSlide->Draw_GL_VOXLINE_ENTRIES(spLine, x1, y1 + 2.0f, x1 + 1100.0f, y1 + 18.0f, 0.5f, false, false, false,
                                     QvFloatingBoxStatics::m_eTheme);
  const float y = y1 + 10.0f;
  // The grip (9 wide at zoom 0.5), then the rhyme cell (after 100 of lyric and 12 of syllables).
  QvLibrary::SelectAfterCreation(m_spSlide, true, false);
  m_spSlide->OnHitBBox_SLIDE(x1 + 4.5f, y, qvMouseAction_LeftUp, nullptr);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), m_spSlide) << "a release selects nothing";
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(x1 + 4.5f, y, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spLine);
  const float xRhyme = x1 + 9.0f + 100.0f + 12.0f + 6.0f;
  spRhymes->Set_eRhyme(QV_RHYME_NONE);
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(xRhyme, y, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spRhymes);
  EXPECT_EQ(spRhymes->Get_eRhyme(), QV_RHYME_NONE) << "the first press only selects";
  const qvRhyme aeSteps[] = {QV_RHYME_SIMILAR, QV_RHYME_EXACT, QV_RHYME_NONE};
  for (const qvRhyme e : aeSteps) {
    EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(xRhyme, y, qvMouseAction_LeftDown, nullptr));
    EXPECT_EQ(spRhymes->Get_eRhyme(), e);
  }
  spRhymes->Set_eRhyme(QV_RHYME_UNASSIGNED);
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(xRhyme, y, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(spRhymes->Get_eRhyme(), QV_RHYME_UNASSIGNED) << "an instrumental line keeps its mark";
}

// A drag whose items may land on the kinds named.
class QvDropHost : public QvLibraryItemHost {
public:
  explicit QvDropHost(std::initializer_list<qvItemType> leTypes) : m_veTypes(leTypes) {}
  bool Get_bValidDropTarget(const QvId& id) override {
    return std::find(m_veTypes.begin(), m_veTypes.end(), id.m_eType) != m_veTypes.end();
  }

private:
  std::vector<qvItemType> m_veTypes;
};

TEST_F(QvTimelineHitTest, DuringADragTheSectionOrCellTheItemsMayLandOnBecomesTheTarget) {
  const boost::shared_ptr<QvSection> spSection = m_spSlide->Get_spSection(1);
  const boost::shared_ptr<QvItem> spChord = spSection->Get_spChange(0)->Get_spItem(0, QV_CHANGEITEM_KEYBOARD);
  ASSERT_TRUE(spChord);
  Frame();
  const QvBBox& cell = *spChord->Get_pbbox(QV_ITEMBBOX_SCREEN);
  ASSERT_FALSE(cell.m_bEmpty);
  const float cx = static_cast<float>(Centre(cell).m_fX), cy = static_cast<float>(Centre(cell).m_fY);
  const float yTitle = static_cast<float>(spSection->Get_pbbox(QV_ITEMBBOX_SCREEN)->m_fYMax) - 5.0f;
  const struct {
    std::initializer_list<qvItemType> leTargets;
    float y;
    boost::shared_ptr<QvItem> spExpected;  // what the drag's move selects
  } aCases[] = {
      {{QV_ITEMTYPE_SECTION}, yTitle, spSection},
      {{QV_ITEMTYPE_SECTION}, cy, spSection},  // the section is asked before what lies in it
      {{QV_ITEMTYPE_CHORD}, cy, spChord},
      {{}, cy, m_spSlide},                     // nowhere to land: the move selects nothing
  };
  QvDragDropState* pDrag = QvItemHost::Get_spItemHost()->Get_pDragDropState();
  ASSERT_TRUE(pDrag);
  for (const auto& c : aCases) {
    const QvScopedHost<QvItemHost> host(boost::make_shared<QvDropHost>(c.leTargets));
    QvLibrary::SelectAfterCreation(m_spSlide, true, false);
    QvDragDropState* pState = QvItemHost::Get_spItemHost()->Get_pDragDropState();
    const QvScopedValue dragging(pState->m_bInternalDrag, true);
    EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(cx, c.y, qvMouseAction_Move, nullptr));
    EXPECT_EQ(QvLibrary::Get_spSelectedItem(), c.spExpected) << c.y;
  }
}

TEST_F(QvTimelineHitTest, ArrowKeysWalkALyricAlongItsRowAndToTheSameColumnOfTheRowsAboveAndBelow) {
  const boost::shared_ptr<QvSection> spSection = m_spSlide->Add_Section(QV_SECTION_CHORUS, 2, 1, true);
  ASSERT_TRUE(spSection);
  QvVoxLine* apLines[2];
  for (int zi = 0; zi < 2; ++zi) {
    apLines[zi] = dynamic_cast<QvVoxLine*>(spSection->Get_spVoxLine(zi).get());
    ASSERT_TRUE(apLines[zi] && apLines[zi]->Get_spTextLine()) << zi;
  }
  for (int e = 0; e < QV_SECTIONTRACK_COUNT; ++e) m_spSlide->Set_bRowOn(static_cast<qvSectionTrack>(e), false);
  m_spSlide->Set_bRowOn(QV_SECTIONTRACK_LYRICS, true);
  // Each row's Lyrics track gets a second text line: the keys have two columns to walk.
  boost::shared_ptr<QvItem> aaspGrid[2][2];
  for (int zi = 0; zi < 2; ++zi) {
    QvItemVector& v = *apLines[zi]->Get_pvspTrack(QV_SECTIONTRACK_LYRICS);
    const boost::shared_ptr<QvItem> spCopy = v.front()->Get_spNewCopy();
    spCopy->Set_spParentVoxLine(boost::static_pointer_cast<QvVoxLine>(spSection->Get_spVoxLine(zi)));
    spCopy->m_eSectionTrack = v.front()->m_eSectionTrack;
    v.push_back(spCopy);
    aaspGrid[zi][0] = v[0];
    aaspGrid[zi][1] = v[1];
  }
  const struct {
    unsigned nKey;
    int iRow, iColumn;  // where the selection stands after the key; -1: the key did nothing
  } aSteps[] = {
      {357, -1, -1},  // up on the song's first lyric row
      {358, 0, 1}, {358, -1, -1},  // right to the row's end, then no further
      {359, 1, 1}, {359, -1, -1},  // down to the same column; no row below
      {356, 1, 0}, {357, 0, 0}, {356, -1, -1},
  };
  QvLibrary::SelectAfterCreation(aaspGrid[0][0], true, false);
  int iRow = 0, iColumn = 0;
  for (const auto& c : aSteps) {
    EXPECT_EQ(m_spSlide->OnKey(c.nKey, 0), c.iRow >= 0) << c.nKey << " from " << iRow << "," << iColumn;
    if (c.iRow >= 0) iRow = c.iRow, iColumn = c.iColumn;
    EXPECT_EQ(QvLibrary::Get_spSelectedItem(), aaspGrid[iRow][iColumn]) << c.nKey;
  }
}

TEST_F(QvTimelineHitTest, APressOnASceneRegionTakesTheKeyframeUnderItBeforeTheRegion) {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_GEOMETRY, L"Scene");
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Stage", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  spEntry->Set_spItem(spScene);
  ASSERT_TRUE(spScene->AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.0));
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = spScene->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_CAMERA, 0);
  ASSERT_TRUE(spKeyframe);
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  m_spSlide->Add_spTrack(spTrack);
  spTrack->Set_spImageMediaEntry(spEntry, false);
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>(L"Cut");
  spRegion->Set_fBeat(QV_ITEMBEAT_DURATION, 8.0, false);
  spTrack->Add_spRegion(spRegion);
  m_spSlide->UpdateChildrenIds();
  Frame();
  const QvBBox& bar = *spRegion->Get_pbbox(QV_ITEMBBOX_HANDLE);
  ASSERT_FALSE(bar.m_bEmpty) << "the region's bar is drawn on the scene's lane";
  // The scene's lane marks its keyframe over the first beat of the bar.
  const float y = static_cast<float>(Centre(bar).m_fY);
  QvUniDrawer::SaveScreenBBox(static_cast<float>(bar.m_fXMin), y - 5.0f, static_cast<float>(bar.m_fXMin) + kBeat,
                              y + 5.0f, spKeyframe->Get_pbbox(QV_ITEMBBOX_HANDLE), spKeyframe.get());
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(static_cast<float>(bar.m_fXMin) + 10.0f, y, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spKeyframe);
  EXPECT_TRUE(spKeyframe->Get_pbbox(QV_ITEMBBOX_HANDLE)->m_bHit);
  // Past the keyframe the region takes the press.
  EXPECT_TRUE(m_spSlide->OnHitBBox_SLIDE(static_cast<float>(bar.m_fXMin) + 3.0f * kBeat, y, qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spRegion);
}

}  // namespace

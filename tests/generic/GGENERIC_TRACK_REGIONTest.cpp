/*
 * Checks a region, a span of fractions from 0 to 1 over a media entry's length, together with the
 * track that lays it out in beats. The fixture hangs one region on a track of a slide and gives
 * the track a movie entry, so lengths come from the entry and beats from the tempo. Trims, splits
 * and cuts rewrite the span and the relative beat, the gap left before a region. Absolute beats
 * follow only when the track's Update_fBeatBox runs its cursor over its regions, so the layout
 * tests call it before they read them.
 */
#include "GGENERIC_DocRootFixture.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "geometry/QvInspectorSheet.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace {

// A stand-in for the floating boxes: records the refreshes a region asks for.
class QvRecordingLibraryHost : public QvLibraryHost {
public:
  // A refresh of all boxes is stored under box -1, with code and value packed into one number:
  // code 0 with value 0 becomes {-1, 0}.
  void UpdateFloatingBoxes(qvUIUpdate eCode, int iValue) override {
    m_vRefreshes.push_back({-1, eCode * 100 + iValue});
  }
  void UpdateFloatingBox(int eBox, qvUIUpdate eCode) override { m_vRefreshes.push_back({eBox, eCode}); }
  std::vector<std::pair<int, int>> m_vRefreshes;
};

// A region on a track of a slide at 120 BPM playing a 60-second movie.
class QvRegionTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    const boost::shared_ptr<QvProject> spProject = AddProject();
    m_spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
    m_spMovie = AddEntry(spProject, QV_MEDIA_MOVIE, L"Clip");
    // Milliseconds: a span of 0.5 is then 30 s, and the whole entry is 120 beats at 120 BPM.
    m_spMovie->m_fDuration = 60000.0;
    m_spTrack = boost::make_shared<QvTrack>();
    m_spSlide->Add_spTrack(m_spTrack);
    m_spTrack->Set_spImageMediaEntry(m_spMovie, false);
    m_spRegion = boost::make_shared<QvRegion>(L"Take");
    m_spTrack->Add_spRegion(m_spRegion);
  }

  // Goes through the setters, so both ends are clamped to 0..1 like any other edit.
  void Span(double fMin, double fMax) {
    m_spRegion->Set_ftmin(fMin);
    m_spRegion->Set_ftmax(fMax);
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvMediaEntry> m_spMovie;
  boost::shared_ptr<QvTrack> m_spTrack;
  boost::shared_ptr<QvRegion> m_spRegion;
};

TEST_F(QvRegionTest, ANewRegionIsUntitledOverTheWholeMedia) {
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
  EXPECT_EQ(spRegion->Get_wszName(), L"Untitled");
  EXPECT_EQ(spRegion->Get_wszNodeName(), L"Untitled");
  EXPECT_EQ(spRegion->Get_ftmin(), 0.0);
  EXPECT_EQ(spRegion->Get_ftmax(), 1.0);
  EXPECT_EQ(spRegion->Get_fTitleAlpha(), 1.0f);
  EXPECT_EQ(spRegion->Get_fBeat(QV_ITEMBEAT_PAD_END), 0.125);
  EXPECT_TRUE(spRegion->Get_bTarget());
  // Without a track there is no slide to ask for a tempo, and the region answers 120.
  EXPECT_EQ(spRegion->Get_nBpm(), 120u);
  EXPECT_FALSE(spRegion->Get_spMediaEntry());
  // No media entry means a length of zero, not a failure.
  EXPECT_EQ(spRegion->Get_fDurationSeconds(), 0.0);
  EXPECT_FALSE(spRegion->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO));
  // A null name counts as no name.
  EXPECT_EQ(boost::make_shared<QvRegion>(nullptr)->Get_wszName(), L"Untitled");
}

TEST_F(QvRegionTest, TheSpanIsClampedAndUnchangedValuesMarkNothing) {
  m_spRegion->Set_ftmin(-0.5);
  m_spRegion->Set_ftmax(1.5);
  EXPECT_EQ(m_spRegion->Get_ftmin(), 0.0);
  EXPECT_EQ(m_spRegion->Get_ftmax(), 1.0);
  // Clears the mark left by earlier edits, so that only the three writes below could set it again.
  m_spRegion->Set_bModified(false);
  m_spRegion->Set_ftmin(0.0);
  m_spRegion->Set_ftmax(1.0);
  m_spRegion->Set_wszName(L"Take");
  EXPECT_FALSE(m_spRegion->Get_bModified());
  // A real change must still set the mark; otherwise the check above would pass for a setter that
  // never marks.
  m_spRegion->Set_wszName(L"Other");
  EXPECT_TRUE(m_spRegion->Get_bModified());
}

// 60 s at 120 BPM is 120 beats; a beat lasts half a second.
TEST_F(QvRegionTest, TheSpanConvertsToSecondsAndBeatsAtTheSlidesTempo) {
  // Seconds depend on the span alone, beats on the tempo too: 0.5 to 1.0 is 30 s at any tempo, and
  // at 90 BPM that is 30 × 1.5 = 45 beats.
  struct {
    double m_fMin, m_fMax;
    unsigned m_nBpm;
    double m_fSeconds, m_fBeats;
  } const cases[] = {
      {0.25, 0.75, 120, 30.0, 60.0},
      {0.0, 1.0, 120, 60.0, 120.0},
      {0.0, 0.5, 60, 30.0, 30.0},
      {0.5, 1.0, 90, 30.0, 45.0},
  };
  for (const auto& c : cases) {
    Span(c.m_fMin, c.m_fMax);
    m_spSlide->Set_nBpm(c.m_nBpm);
    EXPECT_NEAR(m_spRegion->Get_fDurationSeconds(), c.m_fSeconds, 1e-9) << c.m_nBpm;
    EXPECT_NEAR(m_spRegion->Get_fDuration(QV_RULERUNIT_BEATS, c.m_nBpm), c.m_fBeats, 1e-9);
    // Milliseconds need no tempo, so a tempo of 0 does no harm here.
    EXPECT_NEAR(m_spRegion->Get_fDuration(QV_RULERUNIT_MSECS, 0.0), c.m_fSeconds * 1000.0, 1e-6);
  }
  // A unit that is neither beats nor milliseconds gives 0.
  EXPECT_EQ(m_spRegion->Get_fDuration(static_cast<qvRulerUnit>(2), 120.0), 0.0);
  // Undoes the 90 BPM of the last row. The range call takes no tempo of its own, and a range given
  // backwards keeps its sign: -0.25 of 60 s is -15 s, or -30 beats.
  m_spSlide->Set_nBpm(120);
  EXPECT_DOUBLE_EQ(m_spRegion->Get_fRangeDurationBeats(0.5, 0.25), -30.0);

  // A loaded item's own length wins over the stored duration.
  class QvTenBeats : public QvDocTestItem {
  public:
    QvTenBeats() : QvDocTestItem(QV_ITEMTYPE_MOVIE) {}
    double Get_fDuration(qvRulerUnit eUnit, double) override { return eUnit == QV_RULERUNIT_BEATS ? 10.0 : 0.0; }
  };
  // The stored 60 s would give 120 beats over the full span, so an answer of 10 can only come from
  // the item.
  m_spMovie->m_spItem = boost::make_shared<QvTenBeats>();
  Span(0.0, 1.0);
  EXPECT_DOUBLE_EQ(m_spRegion->Get_fDuration(QV_RULERUNIT_BEATS, 120.0), 10.0);
}

TEST_F(QvRegionTest, TrimmingTheStartKeepsTheRestInPlace) {
  Span(0.25, 0.75);
  // The cut is a fraction of the region's span, not of the media: 0.25 + 0.5 × 0.5 = 0.5. The
  // quarter of the media cut away, 15 s or 30 beats, is added to the relative beat.
  EXPECT_TRUE(m_spRegion->Trim_Start(0.5));
  EXPECT_DOUBLE_EQ(m_spRegion->Get_ftmin(), 0.5);
  EXPECT_DOUBLE_EQ(m_spRegion->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME), 30.0);

  double fCursor = 0.0;
  // The cursor goes in as the end of what came before and comes out as this track's end: 0 + 30
  // beats of gap + 30 of region = 60.
  m_spTrack->Update_fBeatBox(&fCursor);
  // Beat 30 is second 15, where the media's fraction 0.5 - 0.25 lay before the trim.
  EXPECT_DOUBLE_EQ(m_spRegion->Get_fBeat(QV_ITEMBEAT_TIME), 30.0);
  EXPECT_DOUBLE_EQ(m_spRegion->Get_fBeat(QV_ITEMBEAT_DURATION), 30.0);
  EXPECT_DOUBLE_EQ(fCursor, 60.0);
}

TEST_F(QvRegionTest, EditsAtTheSpansEndsAreRefused) {
  Span(0.2, 0.6);
  boost::shared_ptr<QvRegion> spNew;
  // A cut at 0 or 1 would leave a piece without length, or nothing to remove, so it is refused and
  // span, gap and output pointer stay as they were.
  EXPECT_FALSE(m_spRegion->Trim_Start(0.0));
  EXPECT_FALSE(m_spRegion->Trim_Start(1.0));
  EXPECT_FALSE(m_spRegion->Trim_End(0.0));
  EXPECT_FALSE(m_spRegion->Trim_End(1.0));
  EXPECT_FALSE(m_spRegion->Split(1.0, spNew));
  EXPECT_FALSE(m_spRegion->Split(0.0, spNew));
  EXPECT_FALSE(m_spRegion->Trim_Middle(0.0, 0.5, spNew));
  EXPECT_FALSE(m_spRegion->Trim_Middle(0.5, 1.0, spNew));
  EXPECT_FALSE(spNew);
  EXPECT_EQ(m_spRegion->Get_ftmin(), 0.2);
  EXPECT_EQ(m_spRegion->Get_ftmax(), 0.6);
  EXPECT_EQ(m_spRegion->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME), 0.0);
  EXPECT_FALSE(m_spRegion->Merge(boost::shared_ptr<QvRegion>()));

  // A cut inside the span is accepted: 0.2 + 0.5 × 0.4 = 0.4.
  EXPECT_TRUE(m_spRegion->Trim_End(0.5));
  EXPECT_DOUBLE_EQ(m_spRegion->Get_ftmax(), 0.4);
}

TEST_F(QvRegionTest, ASplitTailFollowsTheHeadWithoutMoving) {
  Span(0.2, 0.6);
  m_spRegion->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 2.0, false);
  boost::shared_ptr<QvRegion> spTail;
  // The cut falls at 0.2 + 0.5 × 0.4 = 0.4, which ends the head and starts the tail, so no media
  // is lost or played twice.
  ASSERT_TRUE(m_spRegion->Split(0.5, spTail));
  ASSERT_TRUE(spTail);
  EXPECT_DOUBLE_EQ(m_spRegion->Get_ftmin(), 0.2);
  EXPECT_DOUBLE_EQ(m_spRegion->Get_ftmax(), 0.4);
  EXPECT_DOUBLE_EQ(spTail->Get_ftmin(), 0.4);
  EXPECT_DOUBLE_EQ(spTail->Get_ftmax(), 0.6);
  EXPECT_EQ(spTail->Get_wszName(), L"Take");
  // Split only hands the tail back; the caller has to add it to the track, as is done below.
  EXPECT_EQ(m_spTrack->Get_nItems(0), 1u);

  // Laid out, the two halves cover exactly the beats the whole region covered.
  double fBefore = 0.0;
  m_spTrack->Update_fBeatBox(&fBefore);
  const double fStart = m_spRegion->Get_fBeat(QV_ITEMBEAT_TIME);
  const double fEnd = fStart + m_spRegion->Get_fBeat(QV_ITEMBEAT_DURATION);
  // The head runs from beat 2 to 26 and the tail from 26 to 50. The tail must not inherit the
  // head's gap of 2, or it would start at 28.
  m_spTrack->Add_spRegion(spTail);
  double fAfter = 0.0;
  m_spTrack->Update_fBeatBox(&fAfter);
  EXPECT_DOUBLE_EQ(fStart, 2.0);
  EXPECT_DOUBLE_EQ(spTail->Get_fBeat(QV_ITEMBEAT_TIME), fEnd);
  EXPECT_DOUBLE_EQ(fAfter, 2.0 + 0.4 * 120.0);
}

TEST_F(QvRegionTest, CuttingOutTheMiddleLeavesTheTailWhereItWas) {
  boost::shared_ptr<QvRegion> spTail;
  // The removed half of the media, 30 s or 60 beats, becomes the tail's gap. Head 0 to 30, gap to
  // 90, tail to 120: the tail sounds when it did before the cut.
  ASSERT_TRUE(m_spRegion->Trim_Middle(0.25, 0.75, spTail));
  EXPECT_DOUBLE_EQ(m_spRegion->Get_ftmin(), 0.0);
  EXPECT_DOUBLE_EQ(m_spRegion->Get_ftmax(), 0.25);
  EXPECT_DOUBLE_EQ(spTail->Get_ftmin(), 0.75);
  EXPECT_DOUBLE_EQ(spTail->Get_ftmax(), 1.0);
  EXPECT_DOUBLE_EQ(spTail->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME), 60.0);
  m_spTrack->Add_spRegion(spTail);
  double fCursor = 0.0;
  m_spTrack->Update_fBeatBox(&fCursor);
  EXPECT_DOUBLE_EQ(spTail->Get_fBeat(QV_ITEMBEAT_TIME), 90.0);
  EXPECT_DOUBLE_EQ(fCursor, 120.0);

  boost::shared_ptr<QvRegion> spBackwards;
  Span(0.0, 1.0);
  // With the fractions reversed the gap would be -60 beats; the cut still succeeds, but the gap
  // stops at 0.
  ASSERT_TRUE(m_spRegion->Trim_Middle(0.75, 0.25, spBackwards));
  EXPECT_EQ(spBackwards->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME), 0.0);
}

TEST_F(QvRegionTest, MergingSpansBothRegions) {
  Span(0.2, 0.4);
  const boost::shared_ptr<QvRegion> spOther = boost::make_shared<QvRegion>();
  spOther->Set_ftmin(0.5);
  spOther->Set_ftmax(0.9);
  // The result reaches from the lower start to the higher end, so the media between 0.4 and 0.5 is
  // taken in as well. The other region is only read.
  EXPECT_TRUE(m_spRegion->Merge(spOther));
  EXPECT_DOUBLE_EQ(m_spRegion->Get_ftmin(), 0.2);
  EXPECT_DOUBLE_EQ(m_spRegion->Get_ftmax(), 0.9);
  EXPECT_DOUBLE_EQ(spOther->Get_ftmin(), 0.5);
}

TEST_F(QvRegionTest, ImageAndGeometryRegionsTakeTheSlidesLength) {
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  m_spSlide->Add_spTrack(spTrack);
  spTrack->Set_spImageMediaEntry(AddEntry(QvLibrary::Get_spTargetProject(), QV_MEDIA_GEOMETRY, L"Stage"), false);
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
  spTrack->Add_spRegion(spRegion);
  spRegion->Set_ftmin(0.25);
  spRegion->Set_ftmax(0.75);
  // Geometry has no playing time of its own, so length and layout stay at 0 until the slide's
  // length is handed in.
  EXPECT_EQ(spRegion->Get_fDurationSeconds(), 0.0);
  double fCursor = 0.0;
  spTrack->Update_fBeatBox(&fCursor);
  EXPECT_EQ(spRegion->Get_fBeat(QV_ITEMBEAT_DURATION), 0.0);
  spRegion->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 2.0, false);
  spRegion->Set_bModified(false);
  // The span is applied to the 16 beats: start 2 + 0.25 × 16 = 6, length 0.5 × 16 = 8. These beats
  // are derived, so they must not mark the region as modified.
  spRegion->Set_fGeometryRegionDuration(16.0);
  EXPECT_DOUBLE_EQ(spRegion->Get_fBeat(QV_ITEMBEAT_TIME), 6.0);
  EXPECT_DOUBLE_EQ(spRegion->Get_fBeat(QV_ITEMBEAT_DURATION), 8.0);
  EXPECT_FALSE(spRegion->Get_bModified());
}

TEST_F(QvRegionTest, ThePlayedFractionBecomesALocalPosition) {
  // One count-off bar of 4 beats comes before the 28, so the played fraction runs over 32. For
  // 0.375: beat 12, less 4 of count-off is 8, and (8 - 4) / 8 = 0.5. Positions before or after the
  // region are not clamped.
  m_spSlide->Set_fBeat(QV_ITEMBEAT_DURATION, 28.0, false);
  m_spSlide->m_bCountOff = true;
  m_spSlide->m_nCountOffBars = 1;
  m_spRegion->Set_fBeat(QV_ITEMBEAT_TIME, 4.0, false);
  m_spRegion->Set_fBeat(QV_ITEMBEAT_DURATION, 8.0, false);
  struct {
    double m_fPlayed;
    float m_fLocal;
  } const cases[] = {{0.375, 0.5f}, {0.25, 0.0f}, {0.5, 1.0f}, {0.125, -0.5f}, {0.625, 1.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(m_spRegion->Get_fPlayedLocal(c.m_fPlayed, m_spSlide), c.m_fLocal);
  EXPECT_DOUBLE_EQ(m_spRegion->Get_fBeat(QV_ITEMBEAT_PLAYED_MIN), 0.25);
  EXPECT_DOUBLE_EQ(m_spRegion->Get_fBeat(QV_ITEMBEAT_PLAYED_MAX), 0.5);

  // A region without length has no inside: a finite answer, not a division by zero.
  m_spRegion->Set_fBeat(QV_ITEMBEAT_DURATION, 0.0, false);
  EXPECT_EQ(m_spRegion->Get_fPlayedLocal(0.25, m_spSlide), 0.0f);
  EXPECT_EQ(m_spRegion->Get_fPlayedLocal(0.9, m_spSlide), 0.0f);
  // Without a slide there is no length to measure against, and the answer is 0.
  EXPECT_EQ(m_spRegion->Get_fPlayedLocal(0.5, boost::shared_ptr<QvSlide>()), 0.0f);
}

TEST_F(QvRegionTest, CopiesKeepNameSpanAndBeatsButNotTheTrack) {
  Span(0.1, 0.3);
  m_spRegion->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 3.0, false);
  m_spRegion->m_bTitleVisible = false;
  const boost::shared_ptr<QvRegion> spCopy = boost::dynamic_pointer_cast<QvRegion>(m_spRegion->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_wszName(), L"Take");
  EXPECT_EQ(spCopy->Get_ftmin(), 0.1);
  EXPECT_EQ(spCopy->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME), 3.0);
  EXPECT_EQ(spCopy->Get_fTitleAlpha(), 1.0f);
  // The copy belongs to no track and has an index of its own; whoever asks for it must place it.
  EXPECT_FALSE(spCopy->Get_spParentTrack());
  EXPECT_NE(spCopy->m_id.m_ziIndex, m_spRegion->m_id.m_ziIndex);

  const boost::shared_ptr<QvRegion> spOther = boost::make_shared<QvRegion>();
  EXPECT_TRUE(spOther->Assign(spCopy));
  EXPECT_EQ(spOther->Get_ftmax(), 0.3);
  // An item of another kind is accepted but changes nothing, whereas an empty pointer is refused.
  EXPECT_TRUE(spOther->Assign(m_spTrack));
  EXPECT_FALSE(spOther->Assign(boost::shared_ptr<QvItem>()));
  EXPECT_EQ(spOther->Get_ftmax(), 0.3);
}

TEST_F(QvRegionTest, SelectionRefreshesTheBoxesEitherWay) {
  const boost::shared_ptr<QvRecordingLibraryHost> spHost = boost::make_shared<QvRecordingLibraryHost>();
  const QvScopedHost<QvLibraryHost> scopedLibraryHost(spHost);
  m_spRegion->Set_bSelected(true);
  // Selecting a region also makes its track the library's target.
  EXPECT_EQ(QvLibrary::Get_spTargetTrack(), m_spTrack);
  EXPECT_FALSE(m_spTrack->Get_bReference());
  // Drops what selecting recorded, so the list below holds deselecting alone, in call order: boxes
  // 0 and 1 with code 7, then all boxes with code 0.
  spHost->m_vRefreshes.clear();
  m_spRegion->Set_bSelected(false);
  EXPECT_EQ(spHost->m_vRefreshes, (std::vector<std::pair<int, int>>{{0, 7}, {1, 7}, {-1, 0}}));
}

TEST_F(QvRegionTest, TheInspectorEditsNameAndSpanOnly) {
  Span(0.25, 0.75);
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  m_spRegion->UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(spSheet->m_wszTitle, L"Edit");
  ASSERT_TRUE(spSheet->GetInspectorPageEntry(0, 11));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 10)->m_wszLabel, L"Duration:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_f, 0.25);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_f, 0.75);

  const boost::shared_ptr<QvInspectorEntry> spMax = spSheet->GetInspectorPageEntry(0, 5);
  // A typed value passes through the clamping setter, so 2.0 ends up as 1.0.
  spMax->m_f = 2.0;
  m_spRegion->ApplyInspectorPageEntry(spSheet, 0, spMax, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(m_spRegion->Get_ftmax(), 1.0);
  const boost::shared_ptr<QvInspectorEntry> spRelative = spSheet->GetInspectorPageEntry(0, 7);
  // The relative beat is shown but not editable: applying this entry leaves the region unchanged.
  spRelative->m_f = 9.0;
  m_spRegion->ApplyInspectorPageEntry(spSheet, 0, spRelative, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                      QvItem::kReplayedEdit);
  EXPECT_EQ(m_spRegion->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME), 0.0);
  m_spRegion->UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Edits");
}

}  // namespace

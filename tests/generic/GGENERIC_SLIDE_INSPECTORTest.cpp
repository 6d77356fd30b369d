// The slide inspector: its four pages filled from the slide, and edits that reach the tempo, the
// programs and the metronome and count-off.
#include "GGENERIC_DocRootFixture.h"

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_UTILS.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace {

// SetUp fills one sheet from a slide that belongs to a project, and the tests then act as the user
// would: they put a value into an entry, have the slide apply it and read the slide back. Entries
// are addressed by page and position, with the tempo on page 0, the programs on page 2 and the
// metronome and count-off on page 3, so an entry inserted into a page shifts the numbers used
// here.
class QvSlideInspectorTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
    m_spSheet = boost::make_shared<QvInspectorSheet>();
    ASSERT_TRUE(m_spSlide->UpdateInspectorSheet(m_spSheet, false));
  }

  // Chooses entry v of the popup and applies it.
  void Choose(int ziPage, int ziEntry, int v) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = m_spSheet->GetInspectorPageEntry(ziPage, ziEntry);
    ASSERT_TRUE(spEntry);
    // The slide takes the choice from the entry itself, so it must be set before the call.
    // Applying is expected to return true even for an index the popup doesn't have, as the tempo
    // test relies on.
    spEntry->m_i = v;
    EXPECT_TRUE(m_spSlide->ApplyInspectorPageEntry(m_spSheet, ziPage, spEntry, QvItem::kRefill, QvItem::kSpareFlag,
                                                   QvItem::kReplayedEdit));
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvInspectorSheet> m_spSheet;
};

TEST_F(QvSlideInspectorTest, FourPagesAreBuiltOnceAndTitledAfterHowManySlidesTheyShow) {
  EXPECT_EQ(m_spSheet->m_nPages, 4);
  EXPECT_EQ(m_spSheet->m_wszTitle, L"QSheet");
  // Filling the same sheet again must reuse its pages: the count stays 4 and the title changes
  // with the flag for several slides.
  ASSERT_TRUE(m_spSlide->UpdateInspectorSheet(m_spSheet, true));
  EXPECT_EQ(m_spSheet->m_nPages, 4);
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Multiple QSheets");
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 6)->m_wszLabel, L"Bpm:");
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(2, 8)->m_wszLabel, L"KB Chords :");
  // The slide by its number (untitled here), never by its file ("Slide 1 - Slide00.xli").
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Slide " + m_spSlide->Get_wszSlideNumber());
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(0, 5)->m_wsz, L"4 / 4");
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 7), L"120");
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(3, 9), L"1 Bars");
}

TEST_F(QvSlideInspectorTest, TheTempoPopupSetsTheTempoAndAnIndexPastItChangesNothing) {
  Choose(0, 7, 0);
  std::vector<unsigned> vnTempi;
  // The list is built around a tempo, so it is asked for with 120, the slide's tempo before the
  // choice, and not with the one just set.
  QvMusicUtils::Get_vnPopupBpmEntries(120, vnTempi, nullptr);
  EXPECT_EQ(m_spSlide->Get_nBpm(), vnTempi[0]);
  const unsigned nBpm = m_spSlide->Get_nBpm();
  // One index past the end and one before the start: both leave the tempo as it was.
  Choose(0, 7, 1000);
  Choose(0, 7, -1);
  EXPECT_EQ(m_spSlide->Get_nBpm(), nBpm);
}

TEST_F(QvSlideInspectorTest, AProgramTakesTheSoundOfItsCategoryOrTheNumberChosen) {
  // The keyboard chords play General MIDI piano 0: entry 5 is the sixth piano sound.
  Choose(2, 9, 5);
  // The choice counts within the category, and the piano sounds start at program 0, so entry 5
  // gives 0 + 5 = 5.
  EXPECT_EQ(m_spSlide->Get_spProgram(QV_SECTIONTRACK_KB_CHORDS)->Get_iProgram(), 5);
  EXPECT_EQ(m_spSheet->GetInspectorPageEntry(2, 9)->m_i, 5);
  const boost::shared_ptr<QvProgram> spOther = boost::make_shared<QvProgram>();
  // With this device the program is not General MIDI, which the ASSERT below confirms. The chosen
  // number is then the program number itself, with no category in between.
  spOther->Set_wszDevice(L"Korg M3");
  m_spSlide->Set_spProgram(QV_SECTIONTRACK_VOX_MELODY, spOther);
  ASSERT_FALSE(spOther->Get_bGM());
  Choose(2, 3, 5);
  EXPECT_EQ(spOther->Get_iProgram(), 5);
}

TEST_F(QvSlideInspectorTest, TheMetroPageSetsTheMetronomeAndTheCountOff) {
  // The controls sit at the odd positions: 1 metronome, 3 percussion, 5 accent, 7 count-off and 9
  // its number of bars.
  Choose(3, 1, 1);
  Choose(3, 3, 20);
  Choose(3, 5, 40);
  Choose(3, 7, 1);
  Choose(3, 9, 0);
  EXPECT_TRUE(m_spSlide->Get_bMetronome());
  EXPECT_EQ(m_spSlide->Get_nMetroPercussion(), 20);
  EXPECT_EQ(m_spSlide->Get_nMetroAccent(), 40);
  EXPECT_TRUE(m_spSlide->m_bCountOff);
  EXPECT_EQ(m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), 0.0) << "a count-off of 0 bars";
  Choose(3, 9, 3);
  // Three bars of 4 / 4 make 3 * 4 = 12 beats.
  EXPECT_EQ(m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), 12.0);
  // Nine bars are refused, not cut down to eight: the count-off stays at 12 beats, where eight
  // bars would give 32.
  Choose(3, 9, 9);
  EXPECT_EQ(m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), 12.0) << "8 bars at most";
}

// A stand-in for the Timeline box (built in the widget layer): six view values, and the tooltip
// areas it was asked to clear.
class QvTimelineStandIn : public QvLibraryHost {
public:
  // Copies all the values out, so the caller's buffer must have room for
  // QV_LIBRARYHOST_TIMELINE_VALUES floats.
  bool Get_fTimelineViewStates(float* pfValues) override {
    std::copy(std::begin(m_afValues), std::end(m_afValues), pfValues);
    return true;
  }
  // Reads the full number of values whatever the slide has kept, so a shorter list must be filled
  // up before it gets here.
  void Set_fTimelineViewStates(const float* pfValues) override {
    std::copy(pfValues, pfValues + QV_LIBRARYHOST_TIMELINE_VALUES, std::begin(m_afValues));
  }
  void Clear_ToolTipBox(int eToolTip) override { m_viCleared.push_back(eToolTip); }
  // Six different values, so that one restored to the wrong position would show.
  float m_afValues[QV_LIBRARYHOST_TIMELINE_VALUES] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
  std::vector<int> m_viCleared;
};

// A slide read without view states restores the Timeline as it is; one that kept its own gives
// them back; a short list gives -1 where it has nothing.
TEST_F(QvSlideInspectorTest, ViewStatesComeBackAsKeptAndANeverKeptListChangesNothing) {
  const boost::shared_ptr<QvTimelineStandIn> spTimeline = boost::make_shared<QvTimelineStandIn>();
  const QvScopedHost<QvLibraryHost> scopedLibraryHost(spTimeline);
  // A leading -1 marks a list that was never kept; restoring it must not push its values into the
  // Timeline.
  ASSERT_EQ(m_spSlide->m_vfViewStates.front(), -1.0f);
  m_spSlide->ViewStates_Restore();
  EXPECT_EQ(std::vector<float>(std::begin(spTimeline->m_afValues), std::end(spTimeline->m_afValues)),
            (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}));

  spTimeline->m_afValues[2] = 30.0f;
  m_spSlide->ViewStates_Collect();
  // Changed after collecting, so the 30 found below can only come from the slide's list.
  spTimeline->m_afValues[2] = 0.5f;
  m_spSlide->ViewStates_Restore();
  EXPECT_EQ(spTimeline->m_afValues[2], 30.0f);

  m_spSlide->m_vfViewStates = {7.0f, 8.0f};
  // Collecting keeps to the size of the list, two here, and doesn't extend it to six.
  m_spSlide->ViewStates_Collect();
  EXPECT_EQ(m_spSlide->m_vfViewStates.size(), 2u);
  // Set again because Collect works on this same list. Restoring then gives 7 and 8, and -1 for
  // the positions after them.
  m_spSlide->m_vfViewStates = {7.0f, 8.0f};
  m_spSlide->ViewStates_Restore();
  EXPECT_EQ(spTimeline->m_afValues[1], 8.0f);
  EXPECT_EQ(spTimeline->m_afValues[5], -1.0f);
}

TEST_F(QvSlideInspectorTest, TheMediaBayTogglesAndTurningItOffClearsItsTooltip) {
  const boost::shared_ptr<QvTimelineStandIn> spBoxes = boost::make_shared<QvTimelineStandIn>();
  const QvScopedHost<QvLibraryHost> scopedLibraryHost(spBoxes);
  // The flag is static and outlives a test, so it is put into a known state first. Turning it off
  // can itself clear a tooltip, which is why the record is emptied afterwards.
  QvSlide::Set_bInspectorMediaView(false);
  spBoxes->m_viCleared.clear();
  QvSlide::Toggle_bMediaBay();
  EXPECT_TRUE(QvSlide::m_bInspectorMediaView);
  EXPECT_TRUE(spBoxes->m_viCleared.empty());
  QvSlide::Toggle_bMediaBay();
  EXPECT_FALSE(QvSlide::m_bInspectorMediaView);
  // Just one entry: turning the view on cleared nothing, and turning it off cleared this tooltip
  // once.
  EXPECT_EQ(spBoxes->m_viCleared, std::vector<int>{75});
}

}  // namespace

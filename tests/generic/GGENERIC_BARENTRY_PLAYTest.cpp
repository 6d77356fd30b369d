// Playback on a slide of the program's new project: the bar table built for its song
// of C, A minor and F (a bar of count-off before them), and the notes the on-screen instrument
// lights as the played fraction moves, against the chord tones of the change that plays (or the
// notation's notes while the slide plays them); the played
// beats and the playback range as the sound I/O's fraction.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <array>
#include <set>
#include <vector>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/items/GGENERIC_BARENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "sound/GSOUND_IO.h"

namespace {

struct qvSongChord {
  int iRoot;
  qvChord eChord;
  std::set<int> setTones;  // pitch classes of the triad
};
const qvSongChord kSong[] = {{0, QV_CHORD_MAJOR, {0, 4, 7}}, {9, QV_CHORD_MINOR, {9, 0, 4}}, {5, QV_CHORD_MAJOR, {5, 9, 0}}};

class QvBarEntryPlayTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(m_spSlide);
    ASSERT_TRUE(QvLibrary::Get_spTargetNotation()) << "a new project's slide has its notation";
    QvItem::DeleteAll(m_spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
    const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    for (const qvSongChord& chord : kSong) {
      const boost::shared_ptr<QvChange> spChange = boost::make_shared<QvChange>();
      spChange->Set_eNote(static_cast<qvNote>(chord.iRoot));
      spChange->Set_eChord(chord.eChord);
      spSection->Add(spChange);
      for (const unsigned ziSlot : {QV_CHANGEITEM_KEYBOARD, QV_CHANGEITEM_GUITAR, QV_CHANGEITEM_BASSCHORD})
        if (const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, ziSlot))) {
          spChord->Set_eNote(static_cast<qvNote>(48 + chord.iRoot), false);
          spChord->Set_eChord(chord.eChord);
          spChord->FindChordVoicings();
        }
    }
    m_spSlide->Add(spSection, false);
    m_spSlide->m_bCountOff = true;
    m_spSlide->m_nCountOffBars = 1;
    Library()->Update_fBeatBox();
    m_fCountoff = m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
    ASSERT_EQ(m_fCountoff, 4.0);
    QvBarEntry::s_bNeedsUpdate = true;
    QvBarEntry::Update_vBarEntries(m_spSlide, boost::shared_ptr<QvNotation>());
  }
  // The pitch classes lit on the instrument a change's chords light.
  static std::set<int> Lit() {
    const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
    std::set<int> setLit;
    for (const qvInstrument eInstrument : {QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS}) {
      qvNote aeNotes[128];
      const unsigned n = spController->Get_eNotes(eInstrument, aeNotes, 128);
      for (unsigned zi = 0; zi < n; ++zi) setLit.insert(static_cast<int>(aeNotes[zi]) % 12);
    }
    return setLit;
  }
  // The played fraction at a beat of the song (count-off before it).
  void PlayAt(double fSongBeat) {
    QvSoundIO::Get_spSoundIO()->m_fPlayed = (fSongBeat + m_fCountoff) / (m_fCountoff + m_spSlide->Get_fSongBeats());
    QvBarEntry::UpdatePlayingNotesOnInstrument(false);
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  double m_fCountoff = 0.0;
};

}  // namespace

TEST_F(QvBarEntryPlayTest, TheBarsFollowTheCountOffAndEachLightsItsChordOnce) {
  // A bar of count-off, then a bar a change: the bars hold the changes that play in them.
  ASSERT_EQ(QvBarEntry::Get_nBarEntries(), 4u);
  EXPECT_FALSE(QvBarEntry::Get_spBarEntry(0u)->Get_spChange());
  for (unsigned zi = 0; zi < 3; ++zi)
    EXPECT_EQ(QvBarEntry::Get_spBarEntry(zi + 1)->Get_spChange(), m_spSlide->Get_spSection(0)->Get_spChange(static_cast<int>(zi)));

  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  for (unsigned zi = 0; zi < 3; ++zi) {
    SCOPED_TRACE(zi);
    spController->Reset_bOn_All();
    PlayAt(4.0 * zi + 1.0);
    EXPECT_EQ(Lit(), kSong[zi].setTones);
    // Later frames in the same bar light nothing again.
    spController->Reset_bOn_All();
    PlayAt(4.0 * zi + 3.0);
    EXPECT_TRUE(Lit().empty());
  }
  // The count-off bar has no change: the last chord lit (C, again after F) stays lit.
  spController->Reset_bOn_All();
  PlayAt(1.0);
  const std::set<int> setLast = Lit();
  EXPECT_EQ(setLast, kSong[0].setTones);
  PlayAt(-2.0);
  EXPECT_EQ(Lit(), setLast);
  EXPECT_EQ(QvBarEntry::Get_spPlayingChange(), boost::shared_ptr<QvChange>());
}

TEST_F(QvBarEntryPlayTest, ThePlayedBeatsAndTheRangeAreTheSoundIOsFraction) {
  QvSoundIO& io = *QvSoundIO::Get_spSoundIO();
  // Count-off and song: 4 + 12 beats stand for the fraction 1.
  m_spSlide->Set_fPlayed_In_Beats(8.0);
  EXPECT_DOUBLE_EQ(io.m_fPlayed, 0.5);
  EXPECT_DOUBLE_EQ(m_spSlide->Get_fPlayed_In_Beats(), 8.0);
  m_spSlide->Set_fPlayed_In_Beats(0.0);
  EXPECT_DOUBLE_EQ(io.m_fPlayed, 0.0);
  EXPECT_DOUBLE_EQ(m_spSlide->Get_fPlayed_In_Beats(), 0.0);

  // The range of the target section, while the slide is what plays; All plays everything.
  const boost::shared_ptr<QvMediaEntry> spPlayable = QvLibrary::Get_spPlayableMediaEntry();
  ASSERT_TRUE(spPlayable && spPlayable->Get_eMedia() == QV_MEDIA_SLIDE);
  m_spSlide->Get_spSection(0)->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetSection(), m_spSlide->Get_spSection(0));
  {
    const QvScopedValue range(QvSlide::m_ePlaybackRange, static_cast<int>(QV_PLAYBACKRANGE_SECTION));
    io.m_fPlayed = 0.9;
    io.Set_fPlayedToRange();
    EXPECT_NEAR(io.m_fRangeStart, 4.0 / 16.0, 1e-6);
    EXPECT_NEAR(io.m_fRangeEnd, 1.0, 1e-6);
    EXPECT_NEAR(io.m_fPlayed, 4.0 / 16.0, 1e-6);
  }
  io.Set_fPlayedToRange();
  EXPECT_EQ(io.m_fRangeStart, 0.0);
  EXPECT_EQ(io.m_fRangeEnd, 1.0);
  EXPECT_EQ(io.m_fPlayed, 0.0);
}

namespace {

// The floating boxes' wheel, as the core answers it: records each scroll asked of the work view.
class QvWheelRecorder : public QvLibraryHost {
public:
  bool ScrollWheel(float dx, float dy, float dz) override {
    m_vScrolls.push_back({dx, dy, dz});
    return true;
  }
  std::vector<std::array<float, 3>> m_vScrolls;
};

// The items' host with the needle standing where a case puts it.
class QvNeedleAt : public QvLibraryItemHost {
public:
  float Get_fNeedleX() override { return m_fX; }
  float m_fX = 0.0f;
};

}  // namespace

// The view follows the needle once it passes the middle of the visible range, by half the way past
// (the wheel's horizontal units); at or before the middle nothing scrolls. Only left and right count.
TEST_F(QvBarEntryPlayTest, TheViewFollowsTheNeedlePastTheMiddle) {
  const boost::shared_ptr<QvWheelRecorder> spWheel = boost::make_shared<QvWheelRecorder>();
  const QvScopedHost<QvLibraryHost> scopedWheel(spWheel);
  const boost::shared_ptr<QvNeedleAt> spNeedle = boost::make_shared<QvNeedleAt>();
  const QvScopedHost<QvItemHost> scopedNeedle(spNeedle);
  const struct {
    float fLeft, fRight, fNeedle;
    bool bScrolls;
    float fDx;
  } aCases[] = {
      {0.0f, 100.0f, 50.0f, false, 0.0f},   {0.0f, 100.0f, 70.0f, true, -10.0f},  {0.0f, 100.0f, 20.0f, false, 0.0f},
      {0.0f, 100.0f, 50.5f, true, -0.25f},  {200.0f, 600.0f, 400.0f, false, 0.0f}, {200.0f, 600.0f, 500.0f, true, -50.0f},
      {200.0f, 600.0f, 900.0f, true, -250.0f},
  };
  for (const auto& k : aCases) {
    spWheel->m_vScrolls.clear();
    spNeedle->m_fX = k.fNeedle;
    QvBarEntry::CheckAutoSliderNeeded(k.fLeft, 1000.0f, k.fRight, -1000.0f);
    ASSERT_EQ(spWheel->m_vScrolls.size(), k.bScrolls ? 1u : 0u) << k.fLeft << ".." << k.fRight << " at " << k.fNeedle;
    if (k.bScrolls) {
      EXPECT_FLOAT_EQ(spWheel->m_vScrolls[0][0], k.fDx) << k.fNeedle;
      EXPECT_EQ(spWheel->m_vScrolls[0][1], 0.0f);
      EXPECT_EQ(spWheel->m_vScrolls[0][2], 0.0f);
    }
  }
}

// A slide whose notation is its note source lights the notation's notes while it plays them, and
// the chords again once "Play Notation" is unticked: the instrument shows what plays.
TEST_F(QvBarEntryPlayTest, TheInstrumentLightsTheNotationOnlyWhileTheSlidePlaysIt) {
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_vspShownStaves().empty() ? nullptr : spNotation->Get_vspShownStaves()[0];
  ASSERT_TRUE(spStaff) << "the new project's notation shows a staff";
  for (const double fTime : {0.0, 4.0, 8.0}) {  // a D a bar: no tone of the song's chords
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(62));
    spNote->Set_eNoteDuration(QV_NOTEDURATION_WHOLE);
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 4.0, false);
    spStaff->Add_spNote(spNote);
  }
  spNotation->m_iNoteSource = QV_NOTESOURCE_NOTATION;
  QvBarEntry::s_bNeedsUpdate = true;
  QvBarEntry::Update_vBarEntries(m_spSlide, spNotation);
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  const struct {
    bool bPlayNotation;
    double fBeat;
    std::set<int> setLit;
  } aCases[] = {{true, 1.0, {2}}, {false, 5.0, kSong[1].setTones}, {true, 9.0, {2}}, {false, 1.0, kSong[0].setTones}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.fBeat);
    m_spSlide->Set_bPlayNotation(c.bPlayNotation);
    spController->Reset_bOn_All();
    PlayAt(c.fBeat);
    EXPECT_EQ(Lit(), c.setLit);
  }
}

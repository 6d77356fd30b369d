// Editing a slide's song: which items a slide files, where a new section goes by the needle and the
// selection, the song's letter form, generator-track flags from the preferences, and the guard that
// keeps the following sections in place.
#include <set>

#include "GGENERIC_DocRootFixture.h"

#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_SECTION.h"

namespace {

class QvSlideSongEditTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    NewSlide();
  }
  // An empty library with one project and the target slide of its one entry.
  void NewSlide() {
    Forget();
    m_spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
    m_spSlide->Set_bTarget(true);
  }

  // A section of the kind with nBars one-bar changes (four beats each) and a gap before it.
  static boost::shared_ptr<QvSection> Section(qvSection eSection, unsigned nBars, double fGap = 0.0) {
    const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(eSection, 1);
    for (unsigned zi = 0; zi < nBars; ++zi) spSection->Add(boost::make_shared<QvChange>());
    spSection->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, fGap, false);
    return spSection;
  }

  QvItemVector& Sections() { return m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION]; }

  // The chord a change plays on the instrument, and the pitch classes the instrument lights for it.
  static boost::shared_ptr<QvChord> LitChord(QvChange& change, qvInstrument eInstrument) {
    const qvChangeItem eSlot = eInstrument == QV_INSTRUMENT_KEYBOARD ? QV_CHANGEITEM_KEYBOARD : QV_CHANGEITEM_GUITAR;
    return boost::dynamic_pointer_cast<QvChord>(change.Get_spItem(0, static_cast<unsigned>(eSlot)));
  }
  static std::set<int> LitClasses(qvInstrument eInstrument, const boost::shared_ptr<QvChord>& spChord) {
    QvInstrLit lit;
    QvControllerInstrument::Get_Lit(eInstrument, spChord, lit);
    std::set<int> si;
    for (const QvInstrEntry& entry : lit.vEntries) si.insert(static_cast<int>(entry.m_eNote) % 12);
    return si;
  }

  boost::shared_ptr<QvSlide> m_spSlide;
};

TEST_F(QvSlideSongEditTest, TheSlideFilesCommentsTracksSectionsAndCanvasesOnly) {
  EXPECT_FALSE(m_spSlide->Add(boost::make_shared<QvChord>(), false));
  EXPECT_FALSE(m_spSlide->Add(boost::make_shared<QvChange>(), true));
  EXPECT_FALSE(m_spSlide->Add(boost::shared_ptr<QvItem>(), false));
  EXPECT_TRUE(Sections().empty());
  m_spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_SECTION, false);
  ASSERT_TRUE(m_spSlide->Add(Section(QV_SECTION_VERSE, 4), false));
  EXPECT_TRUE(m_spSlide->Get_bChanged(QV_ITEMCHANGE_SLIDE_SECTION));
  EXPECT_EQ(Sections()[0]->Get_spParentSlide(), m_spSlide);
  // Filing lays the song out: four bars are sixteen beats.
  EXPECT_EQ(m_spSlide->Get_fSongBeats(), 16.0);
  EXPECT_TRUE(m_spSlide->Get_bModified());
}

TEST_F(QvSlideSongEditTest, ANewSectionGoesByTheNeedleOrAfterTheSelectedSection) {
  struct Case {
    const char* szName;
    std::vector<double> vfGaps;  // one four-bar section per gap before it
    double fNeedle;
    int iSelected;  // -1: none
    unsigned ziExpected;
    double fExpectedGap;
  };
  const Case aCases[] = {
      {"needle inside the first", {0, 0}, 8, -1, 1, 0},
      {"needle past the only one", {0}, 20, -1, 1, 4},
      {"needle before the song", {4, 0}, 2, -1, 2, 0},
      {"needle at a boundary", {0, 0}, 16, -1, 1, 0},
      {"needle at 0, the last selected", {0, 0}, 0, 1, 2, 0},
      {"needle at 0, the first selected", {0, 0}, 0, 0, 1, 0},
      {"needle at 0, nothing selected", {0, 0}, 0, -1, 2, 0},
  };
  for (const Case& c : aCases) {
    NewSlide();
    for (double fGap : c.vfGaps) m_spSlide->Add(Section(QV_SECTION_VERSE, 4, fGap), false);
    m_spSlide->Set_fPlayed_In_Beats(c.fNeedle);
    QvLibrary::UnselectAll(false, false);
    if (c.iSelected >= 0) QvLibrary::SelectAfterCreation(Sections()[c.iSelected], false, false);
    const boost::shared_ptr<QvSection> spNew = Section(QV_SECTION_CHORUS, 1);
    ASSERT_TRUE(m_spSlide->Add(spNew, true)) << c.szName;
    ASSERT_EQ(Sections().size(), c.vfGaps.size() + 1) << c.szName;
    EXPECT_EQ(Sections()[c.ziExpected], spNew) << c.szName;
    EXPECT_FLOAT_EQ(static_cast<float>(spNew->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME)), static_cast<float>(c.fExpectedGap))
        << c.szName;
  }
  // The first section of an empty slide is simply the song.
  NewSlide();
  m_spSlide->Set_fPlayed_In_Beats(30);
  EXPECT_TRUE(m_spSlide->InsertSectionAtContext(Section(QV_SECTION_VERSE, 1)));
  EXPECT_FALSE(m_spSlide->InsertSectionAtContext(boost::make_shared<QvChange>()));
}

TEST_F(QvSlideSongEditTest, TheSongReadsAsLetters) {
  const struct {
    std::vector<qvSection> veSections;
    const wchar_t* wszLetters;
  } aCases[] = {
      {{QV_SECTION_VERSE, QV_SECTION_VERSE, QV_SECTION_CHORUS}, L"AB"},
      {{QV_SECTION_VERSE, QV_SECTION_VERSE, QV_SECTION_BRIDGE, QV_SECTION_VERSE}, L"AACA"},
      {{QV_SECTION_VERSE, QV_SECTION_VERSE, QV_SECTION_CHORUS, QV_SECTION_VERSE, QV_SECTION_VERSE, QV_SECTION_CHORUS},
       L"ABAB"},
      {{QV_SECTION_INTRO, QV_SECTION_VERSE}, L"A"},
      {{}, L""},
  };
  for (const auto& c : aCases) {
    NewSlide();
    for (qvSection e : c.veSections) m_spSlide->Add(Section(e, 1), false);
    EXPECT_EQ(m_spSlide->Get_wszSections(), c.wszLetters);
    for (qvSection e : c.veSections) EXPECT_TRUE(m_spSlide->Get_bSection(e));
  }
  EXPECT_FALSE(m_spSlide->Get_bSection(QV_SECTION_OUTRO));
}

TEST_F(QvSlideSongEditTest, GeneratorTracksComeFromThePreferenceText) {
  const boost::shared_ptr<QvControllerPreferences> spPrefs = QvControllerPreferences::Get_spControllerPreferences();
  const struct {
    const wchar_t* wszText;
    std::vector<bool> vbExpected;
  } aCases[] = {
      {L"1-0-1", {true, false, true, false, false, false, false, false}},
      {L"1-1-1-1-1-1-1-1-1-1", {true, false, true, false, false, false, false, false}},  // ten pieces: unchanged
      {L"", {false, false, false, false, false, false, false, false}},
  };
  for (const auto& c : aCases) {
    spPrefs->Set_wszParameter(L"UIStates.DrawModeGeneratorTracks", c.wszText);
    m_spSlide->Set_bChanged_FromPreferences();
    for (int t = 0; t < QV_SECTIONTRACK_COUNT; ++t)
      EXPECT_EQ(m_spSlide->Get_bRowOn(static_cast<qvSectionTrack>(t)), c.vbExpected[t]) << c.wszText << " " << t;
  }
}

TEST_F(QvSlideSongEditTest, TheGuardPutsTheFollowingSectionsBackWhereTheyStarted) {
  m_spSlide->Add(Section(QV_SECTION_VERSE, 2), false);            // [0, 8)
  m_spSlide->Add(Section(QV_SECTION_CHORUS, 2, 8.0), false);      // [16, 24)
  m_spSlide->Add(Section(QV_SECTION_BRIDGE, 1, 0.0), false);      // [24, 28)
  const boost::shared_ptr<QvSection> spFirst = m_spSlide->Get_spSection(0);
  ASSERT_EQ(m_spSlide->Get_spSection(1)->Get_fBeat(QV_ITEMBEAT_TIME), 16.0);
  {
    const QvScopeNextRelatives kGuard(spFirst, true);
    spFirst->Add(boost::make_shared<QvChange>());  // the verse grows by a bar
    spFirst->Add(boost::make_shared<QvChange>());
  }
  EXPECT_EQ(m_spSlide->Get_spSection(1)->Get_fBeat(QV_ITEMBEAT_TIME), 16.0) << "the gap took the growth";
  EXPECT_EQ(m_spSlide->Get_spSection(1)->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME), 0.0);
  EXPECT_EQ(m_spSlide->Get_spSection(2)->Get_fBeat(QV_ITEMBEAT_TIME), 24.0);
  {
    const QvScopeNextRelatives kGuard(spFirst, true);
    spFirst->Add(boost::make_shared<QvChange>());  // no gap is left: the rest moves on
  }
  EXPECT_EQ(m_spSlide->Get_spSection(1)->Get_fBeat(QV_ITEMBEAT_TIME), 20.0);
  EXPECT_EQ(m_spSlide->Get_spSection(2)->Get_fBeat(QV_ITEMBEAT_TIME), 28.0);
  // A guard for another kind of item, or an inactive one, leaves everything as it is.
  {
    const QvScopeNextRelatives kNote(boost::make_shared<QvChord>(), true);
    const QvScopeNextRelatives kInactive(spFirst, false);
    m_spSlide->Get_spSection(1)->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 2.0, false);
  }
  EXPECT_EQ(m_spSlide->Get_spSection(1)->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME), 2.0);
}

TEST_F(QvSlideSongEditTest, InitialSongStructuresAddTheirSectionsWithThePreferredSize) {
  SetInitialSectionSize(QV_INITIALSECTIONSIZE_4);
  EXPECT_TRUE(m_spSlide->Init_SongStructure(QV_SONGSTRUCTURE_V_C_V_C_V_C));
  EXPECT_EQ(m_spSlide->Get_wszSections(), L"ABABAB");
  for (unsigned zi = 0; zi < 6; ++zi) {
    EXPECT_EQ(m_spSlide->Get_spSection(zi)->Get_nChanges(), 4u);
    EXPECT_EQ(m_spSlide->Get_spSection(zi)->Get_nVoxLines(), 4u);
  }
  EXPECT_EQ(m_spSlide->Get_fSongBeats(), 6 * 16.0);
  EXPECT_TRUE(m_spSlide->Init_SongStructure(QV_SONGSTRUCTURE_COUNT));
  EXPECT_EQ(Sections().size(), 6u);
}

// A score's song: a song still on the sections' default C major loses its chord names, each change
// waiting for a degree; a chord the teacher set anywhere keeps the whole song as it was.
TEST_F(QvSlideSongEditTest, OnlyASongOnTheDefaultChordLosesItsChordNames) {
  const struct {
    const char* szName;
    void (*Tweak)(QvChange&);
    bool bCleared;
  } aCases[] = {
      {"untouched", [](QvChange&) {}, true},
      {"a G set", [](QvChange& c) { c.Set_eNote(static_cast<qvNote>(7)); }, false},
      {"a minor chord set", [](QvChange& c) { c.Set_eChord(static_cast<qvChord>(QV_CHORD_MAJOR + 1)); }, false},
      {"a degree in the key", [](QvChange& c) {
         c.Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
         c.Set_eDegree(QV_DEGREE_V);
       }, false},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    NewSlide();
    SetInitialSectionSize(QV_INITIALSECTIONSIZE_4);
    ASSERT_TRUE(m_spSlide->Init_SongStructure(QV_SONGSTRUCTURE_V_C_V_C_V_C));
    const auto Change = [this](unsigned ziSection, int ziChange) {
      return m_spSlide->Get_spSection(ziSection)->Get_spChange(ziChange);
    };
    ASSERT_TRUE(Change(0, 0) && Change(5, 3));
    for (unsigned zi = 0; zi < 6; ++zi) EXPECT_TRUE(Change(zi, 0)->Get_bChordChosen()) << "a new song names its chords";
    c.Tweak(*Change(3, 2));
    const std::wstring wszBefore = Change(5, 3)->Get_wszName();
    EXPECT_EQ(m_spSlide->Clear_DefaultChords(), c.bCleared);
    for (unsigned zi = 0; zi < 6; ++zi)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(Change(zi, j)->Get_bChordChosen(), !c.bCleared) << zi << "," << j;
    // What the 2D and 3D instruments light for a bar: a cleared bar's stand-in voicing lights no
    // key or fret; a song left as it was still lights C major's C, E and G on the keyboard.
    for (unsigned zi = 0; zi < 6; ++zi) {
      for (const qvInstrument eInstrument : {QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR}) {
        const boost::shared_ptr<QvChord> spChord = LitChord(*Change(zi, 0), eInstrument);
        ASSERT_TRUE(spChord) << zi;
        EXPECT_EQ(spChord->Get_bChordChosen(), !c.bCleared) << zi;
        const std::set<int> siLit = LitClasses(eInstrument, spChord);
        if (c.bCleared) {
          EXPECT_TRUE(siLit.empty()) << zi << ": " << siLit.size() << " pitch classes lit for a chord nobody set";
        } else if (eInstrument == QV_INSTRUMENT_KEYBOARD) {
          EXPECT_EQ(siLit, (std::set<int>{0, 4, 7})) << zi;
        }
      }
    }
    if (!c.bCleared) {
      EXPECT_EQ(Change(5, 3)->Get_wszName(), wszBefore);
      continue;
    }
    // A longer score later: the song grows by a section on the default C major, which clears as
    // well; the bars cleared before count as no chord set.
    ASSERT_TRUE(m_spSlide->Add_Section(QV_SECTION_VERSE, 4, 4, true));
    ASSERT_TRUE(Change(6, 3));
    EXPECT_TRUE(Change(6, 0)->Get_bChordChosen());
    EXPECT_TRUE(m_spSlide->Clear_DefaultChords());
    for (unsigned zi = 0; zi < 7; ++zi)
      for (int j = 0; j < 4; ++j) EXPECT_FALSE(Change(zi, j)->Get_bChordChosen()) << zi << "," << j;
    EXPECT_FALSE(m_spSlide->Clear_DefaultChords()) << "nothing left to clear";
    // The teacher picks the fifth degree for the first bar: in the song's C major, a G chord.
    Change(0, 0)->Set_ziSelContextEntry(QV_DEGREE_V);
    EXPECT_TRUE(Change(0, 0)->Get_bChordChosen());
    EXPECT_EQ(Change(0, 0)->Get_wszName(), L"G");
    EXPECT_TRUE(LitChord(*Change(0, 0), QV_INSTRUMENT_KEYBOARD)->Get_bChordChosen());
    EXPECT_FALSE(LitClasses(QV_INSTRUMENT_KEYBOARD, LitChord(*Change(0, 0), QV_INSTRUMENT_KEYBOARD)).empty())
        << "the chord the teacher set lights its keys";
    EXPECT_FALSE(Change(0, 1)->Get_bChordChosen());
  }
}

}  // namespace

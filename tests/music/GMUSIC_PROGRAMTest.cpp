// MIDI programs: defaults, the General MIDI sound, setters that mark the program and its owner only
// on a change, copies that carry the values but not the identity, gain and pan kept in range, bank
// letters, General MIDI categories, cycling and the gain dial.
#include "music/GMUSIC_PROGRAM.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cmath>
#include <optional>

#include "basics/QvUtf8.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvInspectorSheet.h"
#include "support/QvHeadlessGL.h"
#include "music/GMUSIC_UTILS.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

// Sounds count from 0, so 33 is the 34th General MIDI sound.
constexpr qvGMSound kFingerBass = static_cast<qvGMSound>(33);

// An owner that records being marked, standing in for a slide or a track.
struct Owner : QvItem {
  Owner() : QvItem(QV_ITEMTYPE_SLIDE) {}
  // The cases use an owner only for its modified flag, its lifetime and as an item of a foreign
  // kind, so its copy and assign carry no values.
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<Owner>(); }
  bool Assign(boost::shared_ptr<QvItem>) override { return true; }
};

struct QvProgramTest : ::testing::Test {
};

TEST_F(QvProgramTest, ANewProgramIsGeneralMidiPianoInTheMiddle) {
  const QvProgram program;
  EXPECT_EQ(program.Get_eItemType(), QV_ITEMTYPE_PROGRAM);
  EXPECT_EQ(program.Get_wszDevice(), L"GM");
  EXPECT_TRUE(program.Get_bGM());
  EXPECT_EQ(program.Get_iBank(), 0);
  EXPECT_EQ(program.Get_iProgram(), 0);
  EXPECT_EQ(program.Get_eGMSound(), QV_GMSOUND_ACOUSTIC_PIANO);
  EXPECT_FLOAT_EQ(program.Get_fGain(), 0.5f);
  EXPECT_FLOAT_EQ(program.Get_fPan(), 0.5f);
  EXPECT_FALSE(program.Get_bPercussion());
  // A program built without arguments still belongs to a track, and that track is the lyrics one.
  EXPECT_EQ(program.Get_eSectionTrack(), QV_SECTIONTRACK_LYRICS);

  // The arguments run track, device, bank, program, percussion, combi. The last two are both bool,
  // so swapping them would compile without complaint.
  QvProgram drums(QV_SECTIONTRACK_DRUMS, L"GM", 0, 12, true, false);
  EXPECT_EQ(drums.Get_eSectionTrack(), QV_SECTIONTRACK_DRUMS);
  EXPECT_EQ(drums.Get_iProgram(), 12);
  EXPECT_TRUE(drums.Get_bPercussion());
  EXPECT_FALSE(drums.Get_bModified()) << "constructing is no edit";
}

TEST_F(QvProgramTest, TheSoundIsTheProgramNumberAndOutsideNumbersCountAsTheFirstSound) {
  QvProgram program;
  program.Set_eGMSound(kFingerBass);
  EXPECT_EQ(program.Get_iProgram(), 33);
  // The name follows from the stored number and is not set separately.
  EXPECT_EQ(program.Get_wszName(), QvMusicUtils::Get_wszGMSound(kFingerBass));
  // A number from a file or another device's program number beyond the General MIDI set.
  for (const int iOutside : {-1, 128, 1000}) {
    // The numbers -1 and 128 lie just outside 0 to 127. What is checked is the sound read back,
    // which falls back to the first one; the stored number is not looked at.
    program.Set_iProgram(iOutside);
    EXPECT_EQ(program.Get_eGMSound(), QV_GMSOUND_ACOUSTIC_PIANO) << iOutside;
  }
  // A sound outside the set is refused rather than stored.
  program.Set_iProgram(5);
  // QV_GMSOUND_COUNT is one past the last sound. The 5 set before tells a refusal from a fallback,
  // which would leave 0.
  program.Set_eGMSound(QV_GMSOUND_COUNT);
  EXPECT_EQ(program.Get_iProgram(), 5);
  // A known device of another kind comes first, so that the unknown name below has to turn the
  // answer back to true.
  program.Set_wszDevice(L"Korg M3");
  EXPECT_FALSE(program.Get_bGM());
  program.Set_wszDevice(L"No Such Synth");
  EXPECT_TRUE(program.Get_bGM()) << "an unknown device counts as General MIDI";
}

TEST_F(QvProgramTest, EverySetterMarksTheProgramAndItsOwnerOnlyOnAChange) {
  struct Case {
    const char* szName;
    void (*pSame)(QvProgram&);
    void (*pOther)(QvProgram&);
  };
  // Each row starts from a default program: the first call writes the default back, such as bank 0
  // or gain 0.5, and the second writes something else. If a default changes, its row must change
  // with it.
  const Case kCases[] = {
      {"device", [](QvProgram& p) { p.Set_wszDevice(L"GM"); }, [](QvProgram& p) { p.Set_wszDevice(L"Yamaha DX7"); }},
      {"bank", [](QvProgram& p) { p.Set_iBank(0); }, [](QvProgram& p) { p.Set_iBank(2); }},
      {"program", [](QvProgram& p) { p.Set_iProgram(0); }, [](QvProgram& p) { p.Set_iProgram(40); }},
      {"sound", [](QvProgram& p) { p.Set_eGMSound(QV_GMSOUND_ACOUSTIC_PIANO); },
       [](QvProgram& p) { p.Set_eGMSound(QV_GMSOUND_GUNSHOT); }},
      {"percussion", [](QvProgram& p) { p.Set_bPercussion(false); }, [](QvProgram& p) { p.Set_bPercussion(true); }},
      {"combi", [](QvProgram& p) { p.Set_bCombi(false); }, [](QvProgram& p) { p.Set_bCombi(true); }},
      {"gain", [](QvProgram& p) { p.Set_fGain(0.5f); }, [](QvProgram& p) { p.Set_fGain(1.0f); }},
      {"pan", [](QvProgram& p) { p.Set_fPan(0.5f); }, [](QvProgram& p) { p.Set_fPan(0.0f); }},
  };
  for (const Case& c : kCases) {
    // Each row needs a fresh pair, because a flag raised by one setter would hide a later setter
    // that marks nothing. The local pointer also keeps the owner alive, since the program does
    // not.
    const boost::shared_ptr<Owner> spOwner = boost::make_shared<Owner>();
    const boost::shared_ptr<QvProgram> spProgram = boost::make_shared<QvProgram>();
    spProgram->Set_spParentItem(spOwner);
    // The unchanged value must be written first, as the flags are up once the other value is in.
    // The checks after it also show that attaching an owner is no edit.
    c.pSame(*spProgram);
    EXPECT_FALSE(spProgram->Get_bModified()) << c.szName;
    EXPECT_FALSE(spOwner->Get_bModified()) << c.szName;
    c.pOther(*spProgram);
    EXPECT_TRUE(spProgram->Get_bModified()) << c.szName;
    EXPECT_TRUE(spOwner->Get_bModified()) << c.szName;
  }
}

TEST_F(QvProgramTest, NothingIsMarkedWhileModificationIsOff) {
  const boost::shared_ptr<Owner> spOwner = boost::make_shared<Owner>();
  const boost::shared_ptr<QvProgram> spProgram = boost::make_shared<QvProgram>();
  spProgram->Set_spParentItem(spOwner);
  // The flag is static and so shared by every item. A plain assignment would leave it off for
  // later cases, whose marks would then be missing.
  const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
  spProgram->Set_iProgram(9);
  // Only the marking is switched off; the new value is still stored.
  EXPECT_EQ(spProgram->Get_iProgram(), 9);
  EXPECT_FALSE(spProgram->Get_bModified());
  EXPECT_FALSE(spOwner->Get_bModified());
}

TEST_F(QvProgramTest, TheOwnerIsHeldWeaklySoAnOwnerAndItsProgramDoNotKeepEachOtherAlive) {
  const boost::shared_ptr<QvProgram> spProgram = boost::make_shared<QvProgram>();
  boost::weak_ptr<Owner> wpOwner;
  {
    // This is the only strong pointer to the owner, and it ends with the block. If the program
    // held its owner strongly, the weak pointer would not expire.
    const boost::shared_ptr<Owner> spOwner = boost::make_shared<Owner>();
    spProgram->Set_spParentItem(spOwner);
    wpOwner = spOwner;
  }
  EXPECT_TRUE(wpOwner.expired());
  EXPECT_FALSE(spProgram->Get_spParentItem());
  spProgram->Set_iProgram(3);  // no owner left to mark
  // The program marks itself whether or not there is an owner to pass the mark on to.
  EXPECT_TRUE(spProgram->Get_bModified());
}

TEST_F(QvProgramTest, GainAndPanStayBetweenZeroAndOne) {
  QvProgram program;
  program.Set_fGain(1.5f);
  EXPECT_FLOAT_EQ(program.Get_fGain(), 1.0f);
  program.Set_fPan(-0.25f);
  EXPECT_FLOAT_EQ(program.Get_fPan(), 0.0f);
  // Comparisons with NaN are false, so a clamp made of plain comparisons may let it through. The
  // gain keeps the 1.0 set before, which also differs from the default 0.5 and so rules out a
  // reset.
  program.Set_fGain(std::nanf(""));
  EXPECT_FLOAT_EQ(program.Get_fGain(), 1.0f) << "no number is refused";
}

TEST_F(QvProgramTest, CopiesCarryTheValuesButNotTheIdentityOrTheOwner) {
  const boost::shared_ptr<Owner> spOwner = boost::make_shared<Owner>();
  // Bank 3, program 17, combi, gain 0.25 and pan 0.75 all differ from the defaults, so a value
  // left out of the copy would be noticed.
  const boost::shared_ptr<QvProgram> spSource =
      boost::make_shared<QvProgram>(QV_SECTIONTRACK_GTR_CHORDS, L"Korg M3", 3, 17, false, true);
  spSource->Set_fGain(0.25f);
  spSource->Set_fPan(0.75f);
  spSource->Set_spParentItem(spOwner);

  const boost::shared_ptr<QvProgram> spCopy = boost::dynamic_pointer_cast<QvProgram>(spSource->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_FALSE(spCopy->m_id == spSource->m_id);
  // The copy has no owner until one is set, so editing it does not mark the owner of the source.
  EXPECT_FALSE(spCopy->Get_spParentItem());
  EXPECT_EQ(spCopy->Get_eSectionTrack(), QV_SECTIONTRACK_GTR_CHORDS);
  EXPECT_EQ(spCopy->Get_wszDevice(), L"Korg M3");
  EXPECT_EQ(spCopy->Get_iBank(), 3);
  EXPECT_EQ(spCopy->Get_iProgram(), 17);
  EXPECT_TRUE(spCopy->Get_bCombi());
  EXPECT_FLOAT_EQ(spCopy->Get_fGain(), 0.25f);
  EXPECT_FLOAT_EQ(spCopy->Get_fPan(), 0.75f);

  const boost::shared_ptr<QvProgram> spOther = boost::make_shared<QvProgram>();
  EXPECT_FALSE(spOther->Assign({}));
  // As with presets, true comes back for an item of another kind although nothing is copied;
  // program 0 below confirms it.
  EXPECT_TRUE(spOther->Assign(spOwner));
  EXPECT_EQ(spOther->Get_iProgram(), 0) << "another kind is not copied";
  EXPECT_TRUE(spOther->Assign(spSource));
  EXPECT_EQ(spOther->Get_iProgram(), 17);
}

}  // namespace

namespace {

// ---- Bank letters, General MIDI categories and cycling ----

TEST_F(QvProgramTest, ANewProgramShowsTheFirstBankAndProgram) {
  // The text is the bank as a letter from A, then the program with at least two digits: bank 2 and
  // program 7 give C07.
  EXPECT_EQ(QvProgram().Get_wszBankProgram(), L"A00");
  QvProgram program(QV_SECTIONTRACK_KB_CHORDS, L"GM", 2, 7, false, false);
  EXPECT_EQ(program.Get_wszBankProgram(), L"C07");
}

// General MIDI files its 128 sounds in sixteen categories of eight: moving a sound to another
// category keeps its place inside the category.
TEST_F(QvProgramTest, MovingToACategoryKeepsThePlaceInsideIt) {
  const struct {
    int iProgram;
    int eCategory;
    int iExpected;
  } aCases[] = {{26, 5, 42}, {0, 15, 120}, {127, 0, 7}, {40, 5, 40}};
  // The category is the number divided by 8 and the place is the remainder. 26 is category 3,
  // place 2, so moving to category 5 gives 5 * 8 + 2 = 42; 127 has place 7 and lands on 7 in
  // category 0.
  for (const auto& c : aCases) {
    QvProgram program(QV_SECTIONTRACK_KB_CHORDS, L"GM", 0, c.iProgram, false, false);
    EXPECT_EQ(program.Get_eGMCategory(), c.iProgram / 8) << c.iProgram;
    program.Set_eGMCategory(static_cast<qvGMCategory>(c.eCategory));
    EXPECT_EQ(program.Get_iProgram(), c.iExpected) << c.iProgram << " to " << c.eCategory;
  }
}

TEST_F(QvProgramTest, ABankLetterSetsTheBankAndAnEmptyTextLeavesIt) {
  const struct {
    const wchar_t* wszText;
    int iExpected;
  } aCases[] = {{L"b", 1}, {L"B", 1}, {L"A", 0}, {L"[", 26}, {L"P", 15}, {L"", 3}};
  // The bank is the distance of the letter from A, with small letters counted as capitals: b gives
  // 1 and P gives 15. The character [ follows Z and gives 26, so the letters do not end at Z. Each
  // program starts at bank 3, which the empty text leaves alone.
  for (const auto& c : aCases) {
    QvProgram program(QV_SECTIONTRACK_KB_CHORDS, L"GM", 3, 0, false, false);
    program.Set_wszBank(c.wszText);
    EXPECT_EQ(program.Get_iBank(), c.iExpected) << QvUtf8::Encode(c.wszText);
  }
}

TEST_F(QvProgramTest, CyclingGoesRoundTheHundredAndTwentyEightPrograms) {
  const qvStepSign ePlus = QV_STEPSIGN_PLUS;
  const qvStepSign eMinus = QV_STEPSIGN_MINUS;
  // Starting at the last program makes a single step forward wrap to 0, and the step back wraps to
  // 127 again.
  QvProgram program(QV_SECTIONTRACK_KB_CHORDS, L"GM", 0, 127, false, false);
  program.CycleVoicing(ePlus);
  EXPECT_EQ(program.Get_iProgram(), 0);
  // Pages count from 1 while programs count from 0, so program 0 is on page 1.
  EXPECT_EQ(program.Get_wszCyclePage(), L"page 1/ 128");
  program.CycleVoicing(eMinus);
  EXPECT_EQ(program.Get_iProgram(), 127);
}

// ---- The gain dial ----

// A stand-in for the GL drawing layer that records which marks the dial lights and its text.
class QvDialDrawRecorder : public QvGeoDrawHost {
public:
  void Draw_GLTextureUI(int, int, float x0, float y0, float, float, float, int iState) override {
    // State 1 is the lit look. Only the corner and the state are kept, as the size and texture are
    // not checked.
    m_vLit.push_back({x0, y0, iState == 1});
  }
  void Draw_TextRect(const std::wstring& wszText, int, float, float, float, float, float, float, float, float,
                     float) override {
    m_vwszTexts.push_back(wszText);
  }
  struct qvMark {
    float x, y;
    bool bLit;
  };
  // The entries stay in drawing order, and the checks rely on that to tell which mark an entry
  // belongs to.
  std::vector<qvMark> m_vLit;
  std::vector<std::wstring> m_vwszTexts;
};

TEST_F(QvProgramTest, ADialAtHalfLightsTheMarksBelowItsMiddleAndShowsFiftyPercent) {
  const auto spRecorder = boost::make_shared<QvDialDrawRecorder>();
  // The optional lets the recorder be taken out by reset right after drawing, before the case
  // ends. The scoped host is built in place inside it.
  std::optional<QvScopedHost<QvGeoDrawHost>> scopedGeoDrawHost(std::in_place, spRecorder);
  QvProgramDial dial(16);
  dial.Init(0.0f, 0.0f, 100.0f, 100.0f);
  dial.Draw_GL(0.5f, 0.0f, 0.0f, 100.0f, 100.0f);
  scopedGeoDrawHost.reset();
  // Marks 2 to 13 are drawn (the four round mark 0 are the gap), 2 to 7 lit.
  ASSERT_EQ(spRecorder->m_vLit.size(), 12u);
  for (unsigned zi = 0; zi < spRecorder->m_vLit.size(); ++zi) {
    // The first two marks are not drawn, so entry 0 is mark 2. Entry 5 is mark 7, the last one
    // lit; mark 8 stands at 8/16, exactly the value 0.5, and stays dark.
    const unsigned ziMark = zi + 2;
    EXPECT_EQ(spRecorder->m_vLit[zi].bLit, ziMark <= 7) << ziMark;
    const QvVector4f vCenter = dial.Get_bboxMark(ziMark).Get_vCenterPt();
    // The recorded x is the left edge of the texture, 4.5 to the left of the mark's centre.
    EXPECT_NEAR(spRecorder->m_vLit[zi].x, vCenter.m_fX - 4.5, 1e-3);
  }
  EXPECT_EQ(spRecorder->m_vwszTexts, std::vector<std::wstring>{L"50%"});
  // The dial's values are not negative, so -1 would show that HitTest left the output unwritten.
  float fValue = -1.0f;
  const QvVector4f vMark = dial.Get_bboxMark(4).Get_vCenterPt();
  EXPECT_TRUE(dial.HitTest(static_cast<float>(vMark.m_fX), static_cast<float>(vMark.m_fY), &fValue));
  // A hit gives the number of the mark divided by the count of marks, so mark 4 of 16 means 0.25.
  EXPECT_FLOAT_EQ(fValue, 4.0f / 16.0f);
}

}  // namespace

// ---- The button ----

// The program's button in the headless GL context: blue while the program is selected, only its
// caption otherwise, and a click inside the rectangle it drew is the program's.
class QvProgramButtonTest : public QvGLTest {
protected:
  void SetUp() override {
    // The base class has to run first, because the projection is set on the GL context it
    // provides.
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
};

TEST_F(QvProgramButtonTest, ASelectedProgramsButtonIsBlueAndClicksInsideItAreTheProgramsOwn) {
  const boost::shared_ptr<QvProgram> spProgram =
      boost::make_shared<QvProgram>(QV_SECTIONTRACK_KB_CHORDS, L"GM", 0, 0, false, false);
  // The hit test works with the rectangle of the last drawing, so even a point that will lie
  // inside the button misses before the first Draw_GL.
  EXPECT_FALSE(spProgram->OnHitBBox(50, 30, qvMouseAction_LeftDown)) << "nothing drawn yet";
  EXPECT_TRUE(spProgram->Draw_GL(10, 10, 90, 40, false));
  unsigned char rgba[4];
  // The sample is taken at the middle of the rectangle from 10, 10 to 90, 40. The bytes are red,
  // green, blue and alpha, so index 2 is the blue part.
  ReadPixel(50, 25, rgba);
  EXPECT_EQ(rgba[2], 0) << "an idle button draws only its caption";
  // Selecting changes only the flag; the colour follows with the next Draw_GL.
  spProgram->m_bSelected = true;
  EXPECT_TRUE(spProgram->Draw_GL(10, 10, 90, 40, false));
  ReadPixel(50, 25, rgba);
  EXPECT_GT(rgba[2], 190);
  EXPECT_LT(rgba[0], rgba[2]);
  EXPECT_TRUE(spProgram->OnHitBBox(50, 30, qvMouseAction_LeftDown));
  // The point 95 lies right of the edge at 90 while the height is the same as in the hit above, so
  // only the horizontal edge decides.
  EXPECT_FALSE(spProgram->OnHitBBox(95, 30, qvMouseAction_LeftDown));
}

namespace {

// ---- The inspector page ----

// A General MIDI program offers the sixteen categories and the eight sounds of its own; choosing
// another category keeps the place inside it.
TEST_F(QvProgramTest, TheInspectorOffersTheCategoryAndItsEightSounds) {
  QvProgram program(QV_SECTIONTRACK_KB_CHORDS, L"GM", 0, 26, false, false);
  const boost::shared_ptr<QvInspectorSheet> spSheet(new QvInspectorSheet());
  // The second argument tells whether several programs are selected; the call with true at the end
  // changes the title for that.
  ASSERT_TRUE(program.UpdateInspectorSheet(spSheet, false));
  ASSERT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 10);
  EXPECT_EQ(spSheet->m_wszTitle, L"Program");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 2)->m_wszLabel, L"Category:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_vwszPopupEntries.size(), 16u);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_i, 3) << "26 is in the fourth category (24 to 31)";
  const std::vector<std::wstring>& vwszSounds = spSheet->GetInspectorPageEntry(0, 5)->m_vwszPopupEntries;
  ASSERT_EQ(vwszSounds.size(), 8u);
  for (int zi = 0; zi < 8; ++zi) EXPECT_EQ(vwszSounds[zi], QvMusicUtils::Get_wszGMSound(static_cast<qvGMSound>(24 + zi)));
  // The sound popup holds only the eight sounds of the category, so its index is the place inside
  // it: 26 - 24 = 2.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_i, 2);
  const boost::shared_ptr<QvInspectorEntry> spCategory = spSheet->GetInspectorPageEntry(0, 3);
  // The choice is written into the entry first and then applied, the way an edit in the popup
  // arrives.
  spCategory->m_i = 5;
  // kRefill makes the program fill the sheet again after the edit. Without it the sound popup
  // would go on listing sounds 24 to 31 although the program is now 42.
  program.ApplyInspectorPageEntry(spSheet, 0, spCategory, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(program.Get_iProgram(), 42);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_vwszPopupEntries[0],
            QvMusicUtils::Get_wszGMSound(static_cast<qvGMSound>(40)))
      << "the refilled page offers the new category's sounds";
  program.UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Programs");
}

}  // namespace

// The notation's layout of beams and chord stems, read before anything is drawn: the rules an
// engraver sets them by (all stems of a beam one way, a beam's ends at most a line spacing apart,
// its stems at least two and a half spacings long, a beam never across a bar line; a chord's one
// stem through all its heads, up for heads below the middle line).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "generic/slide/GGENERIC_SLIDE_NOTATION_LAYOUT.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_STAFF.h"

namespace {

constexpr float kSpacing = 10.0f;  // a line spacing: the staff's lines at 0, 10, 20, 30 and 40

// One staff's music with heads placed by hand, 30 units apart, as the frame's layout records them.
struct QvBeamAndStemLayoutTest : ::testing::Test {
  qvStaffFrame f{};
  boost::shared_ptr<QvStaff> spStaff;
  std::vector<float> vfLines{0.0f, 10.0f, 20.0f, 30.0f, 40.0f};
  QvSlide::qvStaffMusic music{f, spStaff, QV_STAFF_TREBLE_CLEF, QV_ACCIDENTAL_SHARP, vfLines, true, kSpacing, {}, {}};
  std::vector<boost::shared_ptr<QvNote>> vspNotes;

  boost::shared_ptr<QvNoteGroup> Group(qvNoteGroup eKind, const std::vector<float>& vfHeads, float dx = 30.0f) {
    const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>(eKind);
    for (std::size_t zi = 0; zi < vfHeads.size(); ++zi) {
      const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(60));
      spNote->Set_eNoteDuration(QV_NOTEDURATION_EIGHTH);
      const float x = 100.0f + dx * static_cast<float>(zi), y = vfHeads[zi];
      music.mBoxes[spNote.get()] = {x - 5.0f, x + 5.0f, y - 5.0f, y + 5.0f, true};
      spGroup->Add_spNoteRef(spNote, false);
      vspNotes.push_back(spNote);
    }
    if (eKind == QV_NOTEGROUP_BEAM) {
      spGroup->Gen_BeamStates();
      spGroup->Update_eBeamNumber_MAX_And_Segments();
    }
    // No direction of its own: the heads decide.
    spGroup->Set_eStemDirection(QV_STEMDIRECTION_NONE);
    return spGroup;
  }
};

TEST_F(QvBeamAndStemLayoutTest, ABeamsStemsPointOneWayLongEnoughAndItsEndsStayWithinASpacing) {
  struct {
    const char* szCase;
    std::vector<float> vfHeads;  // the heads' centres, bottom line 0
    bool bUp;
    bool bFlat;
  } const aCases[] = {
      {"rising below the middle line", {5.0f, 15.0f}, true, false},
      {"an octave's leap", {-5.0f, 30.0f}, true, false},
      {"falling above the middle line", {45.0f, 25.0f}, false, false},
      {"repeated notes", {15.0f, 15.0f, 15.0f}, true, true},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szCase);
    const qvLaidBeam beam = Lay_OutBeam(*Group(QV_NOTEGROUP_BEAM, c.vfHeads), music);
    ASSERT_EQ(beam.vRuns.size(), 1u);
    const qvLaidBeamRun& run = beam.vRuns.front();
    EXPECT_FALSE(run.bLone);
    ASSERT_EQ(run.vStems.size(), c.vfHeads.size());
    EXPECT_EQ(beam.stem.bUp, c.bUp);
    for (const qvLaidBeamRun::Stem& stem : run.vStems) {
      const float fLength = c.bUp ? stem.yTo - stem.yFrom : stem.yFrom - stem.yTo;
      EXPECT_GE(fLength, 2.5f * kSpacing - 1e-3f) << "a stem reaches its beam from its head's far side";
    }
    const float fRise = run.vStems.back().yTo - run.vStems.front().yTo;
    EXPECT_LE(std::fabs(fRise), kSpacing + 1e-3f);
    if (c.bFlat) {
      EXPECT_FLOAT_EQ(fRise, 0.0f);
    }
    ASSERT_FALSE(run.vPieces.empty());
    EXPECT_FLOAT_EQ(run.vPieces.front().y1, run.vStems.front().yTo) << "the beam's edge meets the first stem's end";
  }
}

TEST_F(QvBeamAndStemLayoutTest, ABeamStopsAtTheBarLineAndANoteAloneInItsBarTakesItsOwnStem) {
  const boost::shared_ptr<QvNoteGroup> spGroup = Group(QV_NOTEGROUP_BEAM, {5.0f, 15.0f, 10.0f});
  // The staff's layout puts the first two notes in one bar and the third in the next.
  qvStaffLayout layout;
  for (std::size_t zi = 0; zi < vspNotes.size(); ++zi) {
    layout.mNoteIndex[vspNotes[zi].get()] = zi;
    qvLaidNote laid;
    laid.spNote = vspNotes[zi];
    layout.vNotes.push_back(laid);
  }
  layout.vziBarOfNote = {0, 0, 1};
  music.pLayout = &layout;
  const qvLaidBeam beam = Lay_OutBeam(*spGroup, music);
  ASSERT_EQ(beam.vRuns.size(), 2u);
  EXPECT_FALSE(beam.vRuns[0].bLone);
  EXPECT_EQ(beam.vRuns[0].vStems.size(), 2u);
  EXPECT_TRUE(beam.vRuns[1].bLone);
  EXPECT_EQ(beam.vRuns[1].eDuration, QV_NOTEDURATION_EIGHTH) << "the lone note keeps its flag";
  EXPECT_TRUE(beam.vRuns[1].vPieces.empty());
}

TEST_F(QvBeamAndStemLayoutTest, AChordsOneStemRunsThroughAllItsHeads) {
  struct {
    const char* szCase;
    std::vector<float> vfHeads;
    bool bUp;
  } const aCases[] = {
      {"below the middle line", {0.0f, 10.0f, 15.0f}, true},
      {"above the middle line", {25.0f, 35.0f, 40.0f}, false},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szCase);
    qvLaidChordStem stem;
    ASSERT_TRUE(Lay_OutChordStem(*Group(QV_NOTEGROUP_CHORD, c.vfHeads, 0.0f), music, &stem));
    EXPECT_EQ(stem.stem.bUp, c.bUp);
    // From the head farthest from the stem's end to the nearest, which the stem passes.
    EXPECT_FLOAT_EQ(stem.yNear, c.bUp ? c.vfHeads.front() : c.vfHeads.back());
    EXPECT_FLOAT_EQ(stem.yFar, c.bUp ? c.vfHeads.back() : c.vfHeads.front());
    EXPECT_FLOAT_EQ(std::fabs(stem.stem.dyEnd), 3.5f * kSpacing) << "a stem ends three and a half spacings past";
  }
  qvLaidChordStem none;
  const boost::shared_ptr<QvNoteGroup> spEmpty = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_CHORD);
  EXPECT_FALSE(Lay_OutChordStem(*spEmpty, music, &none)) << "no head drawn, no stem";
}

}  // namespace

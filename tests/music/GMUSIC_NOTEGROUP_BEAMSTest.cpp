// Beam states generated from durations, checked against the MusicXML <beam> values an engraver
// writes for the same rhythms, and the segments (lines and hooks) derived from them.
#include "music/GMUSIC_NOTEGROUP.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// One- and two-letter names let the table of rhythms below be read like the figures themselves.
constexpr qvNoteDuration Q = QV_NOTEDURATION_QUARTER, E = QV_NOTEDURATION_EIGHTH, DE = QV_NOTEDURATION_DOTTED_EIGHTH,
                         S = QV_NOTEDURATION_SIXTEENTH, T = QV_NOTEDURATION_THIRTY_SECOND;

// A beam group of notes one after another, with the given durations.
boost::shared_ptr<QvNoteGroup> Group(const std::vector<qvNoteDuration>& veDurations,
                                     std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  // The notes are spaced 0.25 beats apart whatever their durations, for example 0, 0.25 and 0.5
  // for three notes. The times serve to fix the order; the beam states must come from the
  // durations. The caller's vector receives the same note objects in the same order, so index n
  // there is note n of the group.
  const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_BEAM);
  vspNotes.clear();
  double fTime = 0.0;
  for (const qvNoteDuration eDuration : veDurations) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(72));
    spNote->Set_eNoteDuration(eDuration);
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
    fTime += 0.25;
    spGroup->Add_spNoteRef(spNote, false);
    vspNotes.push_back(spNote);
  }
  return spGroup;
}

// The states of one level as MusicXML names them, "|"-separated.
std::string Level(const std::vector<boost::shared_ptr<QvNote>>& vspNotes, unsigned ziLevel) {
  // Level 0 is the primary beam, level 1 the one sixteenths add, level 2 the one thirty-seconds
  // add.
  std::string sz;
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    if (!sz.empty()) sz += "|";
    const std::wstring wsz = QvMusicUtils::Get_wszGroupState(spNote->Get_eBeamState(ziLevel));
    // Copying wide characters one by one into a narrow string works here because the state names
    // are plain ASCII.
    sz += std::string(wsz.begin(), wsz.end());
  }
  return sz;
}

// One rhythm with its expected states by level. iHighest counts from 0, so four sixteenths give 1,
// and a figure without any beam gives 0 as well. A hook counts as a segment: a dotted eighth and a
// sixteenth give {1, 1, 0}, the second 1 being the backward hook. A quarter splits the beam: two
// eighths, a quarter and two eighths give two primary segments. vnSegmentsPerLevel needs three
// values, because the test reads indices 0 to 2.
struct qvRhythmCase {
  const char* szName;
  std::vector<qvNoteDuration> veDurations;
  const char* szLevel0;
  const char* szLevel1;
  const char* szLevel2;
  int iHighest;
  std::vector<unsigned> vnSegmentsPerLevel;  // levels 0..2
};

// MusicXML's <beam number="n"> values for these figures (as engravers beam them).
const qvRhythmCase kRhythms[] = {
    {"four sixteenths", {S, S, S, S}, "begin|continue|continue|end", "begin|continue|continue|end", "none|none|none|none", 1, {1, 1, 0}},
    {"eighth two sixteenths eighth", {E, S, S, E}, "begin|continue|continue|end", "none|begin|end|none", "none|none|none|none", 1, {1, 1, 0}},
    {"two eighths", {E, E}, "begin|end", "none|none", "none|none", 0, {1, 0, 0}},
    {"dotted eighth sixteenth", {DE, S}, "begin|end", "none|backward hook", "none|none", 1, {1, 1, 0}},
    {"sixteenth dotted eighth", {S, DE}, "begin|end", "forward hook|none", "none|none", 1, {1, 1, 0}},
    {"eighth quarter eighth", {E, Q, E}, "none|none|none", "none|none|none", "none|none|none", 0, {0, 0, 0}},
    {"eighth sixteenth thirty-second thirty-second", {E, S, T, T},
     "begin|continue|continue|end", "none|begin|continue|end", "none|none|begin|end", 2, {1, 1, 1}},
    {"two eighths, quarter, two eighths", {E, E, Q, E, E}, "begin|end|none|begin|end", "none|none|none|none|none",
     "none|none|none|none|none", 0, {2, 0, 0}},
};

}  // namespace

TEST(QvNoteGroupBeams, GeneratedStatesAreMusicXmlBeamsAndGiveTheirSegments) {
  for (const qvRhythmCase& c : kRhythms) {
    // Adds the rhythm's name to a failure message, since the same checks run for the whole table.
    SCOPED_TRACE(c.szName);
    std::vector<boost::shared_ptr<QvNote>> vspNotes;
    const boost::shared_ptr<QvNoteGroup> spGroup = Group(c.veDurations, vspNotes);
    // The order matters: the states are written into the notes first, then the highest level and
    // the segments are derived from those states.
    spGroup->Gen_BeamStates();
    spGroup->Update_eBeamNumber_MAX_And_Segments();
    EXPECT_EQ(Level(vspNotes, 0), c.szLevel0);
    EXPECT_EQ(Level(vspNotes, 1), c.szLevel1);
    EXPECT_EQ(Level(vspNotes, 2), c.szLevel2);
    EXPECT_EQ(spGroup->Get_eBeamNumber_MAX(), c.iHighest);
    for (unsigned ziLevel = 0; ziLevel < 3; ++ziLevel)
      EXPECT_EQ(spGroup->Get_vspBeamSegments(static_cast<qvBeamNumber>(ziLevel)).size(), c.vnSegmentsPerLevel[ziLevel])
          << "level " << ziLevel;
  }
}

TEST(QvNoteGroupBeams, SegmentsJoinTheirEndNotesAndAreReusedOnAnUnchangedGroup) {
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  // The two eighths take part in the primary beam alone, so the first level must run from note 0
  // to note 3 and the second from note 1 to note 2.
  const boost::shared_ptr<QvNoteGroup> spGroup = Group({E, S, S, E}, vspNotes);
  spGroup->Gen_BeamStates();
  spGroup->Update_eBeamNumber_MAX_And_Segments();
  // at() throws when a segment is absent, so a missing one fails the test instead of reading past
  // the end of the vector.
  const boost::shared_ptr<QvBeamSegment> spPrimary = spGroup->Get_vspBeamSegments(QV_BEAMNUMBER_1).at(0);
  const boost::shared_ptr<QvBeamSegment> spSecond = spGroup->Get_vspBeamSegments(static_cast<qvBeamNumber>(1)).at(0);
  EXPECT_EQ(spPrimary->m_spBeginNote, vspNotes[0]);
  EXPECT_EQ(spPrimary->m_spEndNote, vspNotes[3]);
  EXPECT_EQ(spSecond->m_spBeginNote, vspNotes[1]);
  EXPECT_EQ(spSecond->m_spEndNote, vspNotes[2]);
  // 9 is no valid index in a group of four notes, so a value that was not written would show.
  unsigned aziIndices[2] = {9, 9};
  // The indices are positions within the whole group, not within the segment: the two sixteenths
  // are notes 1 and 2.
  spSecond->Get_ziIndexInBeams(aziIndices);
  EXPECT_EQ(aziIndices[0], 1u);
  EXPECT_EQ(aziIndices[1], 2u);
  qvGroupState aeStates[2];
  // The states come from the segment's own level. Note 1 begins there, although on the primary
  // level it is a continue.
  spSecond->Get_eSegmmentBeamStates(aeStates);
  EXPECT_EQ(aeStates[0], QV_GROUPSTATE_BEGIN);
  EXPECT_EQ(aeStates[1], QV_GROUPSTATE_END);

  // A second update without any change must reuse the segment objects, so a pointer taken earlier
  // still refers to the current segment. The end notes are checked again because a reused object
  // has to be filled again correctly.
  spGroup->Update_eBeamNumber_MAX_And_Segments();
  EXPECT_EQ(spGroup->Get_vspBeamSegments(QV_BEAMNUMBER_1).at(0), spPrimary) << "the same segment object again";
  EXPECT_EQ(spGroup->Get_vspBeamSegments(QV_BEAMNUMBER_1).at(0)->m_spEndNote, vspNotes[3]);
  EXPECT_EQ(spGroup->Get_vspBeamSegments(static_cast<qvBeamNumber>(1)).at(0)->m_spBeginNote, vspNotes[1]);
}

TEST(QvNoteGroupBeams, StatesWithoutTheirPartnerMakeNoSegment) {
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  const boost::shared_ptr<QvNoteGroup> spGroup = Group({S, S, S}, vspNotes);
  // continue and end without a begin; a forward hook on the last note; a backward hook on the first.
  vspNotes[0]->Set_viBeamStates({QV_GROUPSTATE_BACKWARD_HOOK, 0, 0, 0, 0, 0, 0, 0});
  // The position in the list is the beam level, with eight levels to a note. These states are set
  // by hand because generation would give three sixteenths a proper begin, continue and end.
  vspNotes[1]->Set_viBeamStates({QV_GROUPSTATE_CONTINUE, 0, 0, 0, 0, 0, 0, 0});
  vspNotes[2]->Set_viBeamStates({QV_GROUPSTATE_END, QV_GROUPSTATE_FORWARD_HOOK, 0, 0, 0, 0, 0, 0});
  spGroup->Update_eBeamNumber_MAX_And_Segments();
  // The highest level follows from the states, not from the segments: the forward hook on level 1
  // counts although neither level yields a segment.
  EXPECT_EQ(spGroup->Get_eBeamNumber_MAX(), 1);
  EXPECT_TRUE(spGroup->Get_vspBeamSegments(QV_BEAMNUMBER_1).empty());
  EXPECT_TRUE(spGroup->Get_vspBeamSegments(static_cast<qvBeamNumber>(1)).empty());
}

TEST(QvNoteGroupBeams, OnlyABeamGroupGetsSegments) {
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  const boost::shared_ptr<QvNoteGroup> spGroup = Group({S, S}, vspNotes);
  spGroup->Gen_BeamStates();
  // As a beam, two sixteenths would reach level 1 with a segment on both levels. Once the group is
  // a chord, the same update gives 0 and no segments, even though the states were generated
  // before.
  spGroup->Set_eNoteGroup(QV_NOTEGROUP_CHORD);
  spGroup->Update_eBeamNumber_MAX_And_Segments();
  EXPECT_EQ(spGroup->Get_eBeamNumber_MAX(), 0);
  EXPECT_TRUE(spGroup->Get_vspBeamSegments(QV_BEAMNUMBER_1).empty());
}

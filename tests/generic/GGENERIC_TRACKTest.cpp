/*
 * Checks how a track ties together its media entry, its regions and its slide. The fixture gives
 * each test a project with one slide, and helpers add entries, tracks and regions to them. Setting
 * an entry registers the track as the entry's observer and can also create a region, so the tests
 * look at both ends of that link. Modification travels upwards, from region or program to track
 * and on to the slide; tests of it clear the flags first, because the setup raises them. Lengths
 * combine a region's fractions, the media's duration and the slide's tempo.
 */
#include <functional>

#include "GGENERIC_DocRootFixture.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvInspectorSheet.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PROGRAM.h"
#include "sound/GSOUND_ITEMS.h"
#include "zuza/Song.h"
#include "zuza/TempoTrack.h"
#include "basics/QvScopedValue.h"

namespace {

// A MIDI item's tempo is its song's first tempo event.
void GiveTempo(QvMidi& midi, int nBpm) {
  // The song is made once and kept. Later calls insert at time 0 again, and the MIDI test relies
  // on the newest tempo being the one then read.
  if (!midi.Get_spMidiData()) midi.Set_spMidiData(boost::shared_ptr<ZUZA::Song>(new ZUZA::Song(1)));
  midi.Get_spMidiData()->tempoTrack()->insert(ZUZA::Event<ZUZA::Tempo>(ZUZA::Tempo(nBpm), 0));
}

// The tests share no documents: GoogleTest builds a new fixture and runs SetUp for each of them.
class QvTrackTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spProject = AddProject();
    // The slide is itself the item of a media entry in the project, so it is fetched through that
    // entry.
    m_spSlide = AddSlideEntry(m_spProject, L"Song")->Get_spItem_SLIDE();
  }
  // The track joins the slide before it gets its entry, because setting an entry can act on the
  // slide, as a MIDI file's tempo does. The false asks for no region; tests that want the
  // automatic one call Set_spImageMediaEntry with true themselves.
  boost::shared_ptr<QvTrack> AddTrack(const boost::shared_ptr<QvMediaEntry>& spEntry = {}) {
    const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
    m_spSlide->Add_spTrack(spTrack);
    if (spEntry) spTrack->Set_spImageMediaEntry(spEntry, false);
    return spTrack;
  }

  // A movie entry of a length in seconds, known only by its stored duration.
  boost::shared_ptr<QvMediaEntry> AddMovie(double fSeconds) {
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, QV_MEDIA_MOVIE, L"Clip");
    // The duration is stored in milliseconds: 4.0 seconds become 4000. No movie item is loaded, so
    // length calculations have only this number to go by.
    spEntry->m_fDuration = fSeconds * 1000.0;
    return spEntry;
  }

  // The limits are fractions of the media's length, 0.0 its start and 1.0 its end. The region
  // belongs to no track until Add_spRegion takes it.
  static boost::shared_ptr<QvRegion> Region(double fMin, double fMax) {
    const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
    spRegion->Set_ftmin(fMin);
    spRegion->Set_ftmax(fMax);
    return spRegion;
  }

  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvSlide> m_spSlide;
};

TEST_F(QvTrackTest, ANewTrackIsUndefinedAndNeedsItsMovieBuilt) {
  EXPECT_TRUE(boost::make_shared<QvTrack>()->Get_bTarget());
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  EXPECT_EQ(spTrack->Get_wszName(), L"Undefined");
  // Without an entry the media kind falls back to slide, which is also where the "Sli" of the node
  // name comes from.
  EXPECT_EQ(spTrack->Get_eMedia(), QV_MEDIA_SLIDE);
  EXPECT_FALSE(spTrack->Get_bMediaUsesTempMovie());
  EXPECT_EQ(spTrack->Get_wszNodeName(), L"Track01 Sli");
  // A new track starts with its geometry change raised, so its movie counts as out of date before
  // anything was edited. Timing is a separate flag and starts lowered.
  EXPECT_TRUE(spTrack->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO));
  EXPECT_FALSE(spTrack->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_TIMING));
  EXPECT_EQ(spTrack->Get_fBeat(QV_ITEMBEAT_PAD_END), 0.125);
  EXPECT_EQ(spTrack->m_nAudioChannels, 1);
  EXPECT_TRUE(spTrack->m_vspMixerEffects.empty()) << "the effect slots are filled when first used";
  // Asking for one effect fills all three slots, so the check for an empty list has to come before
  // this call.
  EXPECT_TRUE(spTrack->Get_spMixerEffect(QV_TRACKFX_ECHO));
  EXPECT_EQ(spTrack->m_vspMixerEffects.size(), 3u);
  EXPECT_EQ(spTrack->Get_nRoots(), 1u);
  EXPECT_EQ(spTrack->Get_fTimelineTrack_Cy(), 72.0f);
  // The name is derived from the entry, and "Undefined" stands in when there is none, so setting a
  // name has no effect.
  spTrack->Set_wszName(L"Renamed");
  EXPECT_EQ(spTrack->Get_wszName(), L"Undefined");
}

TEST_F(QvTrackTest, NodeNamesCountThePositionAndAbbreviateTheMedia) {
  AddTrack(AddEntry(m_spProject, QV_MEDIA_MOVIE, L"A"));
  AddTrack(AddEntry(m_spProject, QV_MEDIA_MIDI, L"B"));
  const boost::shared_ptr<QvTrack> spAudio = AddTrack(AddEntry(m_spProject, QV_MEDIA_AUDIO, L"C"));
  // The number is the track's position on the slide counted from 1, so index 0 gives "Track01";
  // the three letters come from the entry's media kind.
  EXPECT_EQ(m_spSlide->Get_spTrack(0)->Get_wszNodeName(), L"Track01 Mov");
  EXPECT_EQ(m_spSlide->Get_spTrack(1)->Get_wszNodeName(), L"Track02 Mid");
  EXPECT_EQ(spAudio->Get_wszNodeName(), L"Track03 Aud");
  // The track's name is the entry's full name, with the extension that goes with its media kind.
  EXPECT_EQ(spAudio->Get_wszName(), L"C.wav");
  EXPECT_TRUE(spAudio->Get_bMediaUsesTempMovie());
}

TEST_F(QvTrackTest, SettingAnEntryKeepsBothObserverListsInStep) {
  const boost::shared_ptr<QvMediaEntry> spFirst = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"First");
  const boost::shared_ptr<QvMediaEntry> spSecond = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Second");
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  spTrack->Set_bModified(false);

  // The first setting marks the track. Setting the same entry again is no change: the flag stays
  // down and the entry lists the track once, not twice.
  spTrack->Set_spImageMediaEntry(spFirst, false);
  EXPECT_TRUE(spTrack->Get_bModified());
  spTrack->Set_bModified(false);
  spTrack->Set_spImageMediaEntry(spFirst, false);
  EXPECT_FALSE(spTrack->Get_bModified());
  EXPECT_EQ(spFirst->Get_nTrackObservers(), 1u);

  // Changing the entry must leave the old one's list as well as join the new one's; otherwise the
  // first entry would go on naming a track that no longer plays it.
  spTrack->Set_spImageMediaEntry(spSecond, false);
  EXPECT_EQ(spFirst->Get_nTrackObservers(), 0u);
  EXPECT_EQ(spSecond->Get_spTrackObserver(0), spTrack);

  // A null entry is a valid value and means detaching: the track leaves the list and has no entry.
  spTrack->Set_spImageMediaEntry(boost::shared_ptr<QvMediaEntry>(), false);
  EXPECT_EQ(spSecond->Get_nTrackObservers(), 0u);
  EXPECT_FALSE(spTrack->Get_spImageMediaEntry());
}

// An instrument's lane and the observers row of its entry name the model where the region took the
// entry's file name ("Instrument05.xob00"); the region keeps that name for the file. The 3D model
// of each instrument and model number is the design's table's, shown by its style (DECISIONS).
TEST_F(QvTrackTest, AnInstrumentsLaneAndObserversNameItsModelNotItsFile) {
  const struct {
    qvInstrument eInstrument;
    unsigned ziModel;
    const wchar_t* wszModel;
  } aRows[] = {{QV_INSTRUMENT_KEYBOARD, 0, L"Keyboard"},
               {QV_INSTRUMENT_GUITAR, 0, L"Acoustic Steel-String"},
               {QV_INSTRUMENT_GUITAR, 1, L"S-Style Electric"},
               {QV_INSTRUMENT_BASS, 2, L"Neck-Through Bass"}};
  for (const auto& row : aRows) {
    // The top scene is always given model 0, and only the child carries the row's model number.
    // For the second guitar row the caption "S-Style Electric" can therefore only come from the
    // child.
    const boost::shared_ptr<QvGeometry> spScene =
        boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, row.eInstrument, 0u);
    // Named as a scene made from the clipboard is: by default, not by its model.
    spScene->Add(boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_INSTRUMENT, row.eInstrument, row.ziModel));
    const boost::shared_ptr<QvMediaEntry> spEntry =
        boost::make_shared<QvMediaEntry>(QV_MEDIA_GEOMETRY, QV_IMAGE_BITMAP, spScene, nullptr, true);
    m_spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
    // The name is read back after the entry joined the project, because no name was passed in.
    // Only its first ten letters are fixed here.
    const std::wstring wszFile = spEntry->Get_wszName();
    ASSERT_EQ(wszFile.substr(0, 10), L"Instrument") << wszFile;
    // AddTrack is not used, because it asks for no region and this test needs the one made by
    // passing true.
    const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
    m_spSlide->Add_spTrack(spTrack);
    spTrack->Set_spImageMediaEntry(spEntry, true);
    const boost::shared_ptr<QvRegion> spRegion = spTrack->Get_spRegion(0);
    ASSERT_TRUE(spRegion);
    EXPECT_EQ(spRegion->Get_wszName(), wszFile + L"00");
    // The region's stored name is still the file's with "00" after it. A region in that state
    // counts as unnamed, so the caption shows the model instead, while the track keeps the file's
    // name.
    EXPECT_EQ(spTrack->Get_wszRegionCaption(spRegion), row.wszModel) << wszFile;
    EXPECT_EQ(spTrack->Get_wszName(), wszFile);

    const boost::shared_ptr<QvTrack> spSecond = AddTrack(spEntry);
    const auto spSheet = boost::make_shared<QvInspectorSheet>();
    QvClip(spEntry).UpdateInspectorSheet(spSheet, false);
    // The row holds one name for each observing track, joined by a comma: "Keyboard, Keyboard" for
    // two. The second track has no region, so its name does not depend on a region's caption.
    EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 9)->m_wsz, std::wstring(row.wszModel) + L", " + row.wszModel);
    EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_wsz, wszFile);
    // A name the teacher gave the region is its caption.
    spRegion->Set_wszName(L"Verse Fingering");
    // Once the region's name differs from the one taken from the file, it wins over the model's
    // name.
    EXPECT_EQ(spTrack->Get_wszRegionCaption(spRegion), L"Verse Fingering");
  }
}

// Where nothing but the file names the item, the lane is named after the file: a movie, an audio
// take and a scene that holds no instrument (a drum scene). The region keeps the name it took,
// the file's with "00" after it, which the lesson stores.
TEST_F(QvTrackTest, ALaneWithNothingButAFileIsNamedAfterTheFile) {
  const boost::shared_ptr<QvMediaEntry> spMovie = AddEntry(m_spProject, QV_MEDIA_MOVIE, L"testclip");
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Take");
  // This scene is a top node with no child instrument, so there is no model to name the lane after
  // and the file's name is used.
  const boost::shared_ptr<QvMediaEntry> spDrums = boost::make_shared<QvMediaEntry>(
      QV_MEDIA_GEOMETRY, QV_IMAGE_BITMAP, boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_DRUMS, 0u),
      L"Drums", false);
  m_spProject->Add_spMediaEntry(spDrums, boost::shared_ptr<QvMediaEntry>());
  const struct {
    boost::shared_ptr<QvMediaEntry> spEntry;
    const wchar_t* wszLane;
  } aRows[] = {{spMovie, L"testclip.mov"}, {spAudio, L"Take.wav"}, {spDrums, L"Drums.xob"}};
  for (const auto& row : aRows) {
    const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
    m_spSlide->Add_spTrack(spTrack);
    spTrack->Set_spImageMediaEntry(row.spEntry, true);
    ASSERT_TRUE(spTrack->Get_spRegion(0));
    EXPECT_EQ(spTrack->Get_spRegion(0)->Get_wszName(), std::wstring(row.wszLane) + L"00");
    // The caption drops the "00" that the region's stored name carries: "Take.wav00" is shown as
    // "Take.wav".
    EXPECT_EQ(spTrack->Get_wszRegionCaption(spTrack->Get_spRegion(0)), row.wszLane);
    EXPECT_EQ(QvClip::Get_wszObservers(row.spEntry), row.wszLane);
  }
  // A null entry is accepted and reads like one that nobody observes.
  EXPECT_EQ(QvClip::Get_wszObservers(nullptr), L"None");
}

// A score read from a file names its lane by its title; without a title by its file, and once the
// teacher names the region by that name.
TEST_F(QvTrackTest, AScoresLaneShowsItsTitle) {
  const struct {
    const wchar_t* wszTitle;  // nullptr: no TITLE entry at all
    const wchar_t* wszCaption;  // nullptr: the file's name
  } aRows[] = {{L"Minuet in G", L"Minuet in G"}, {L"", nullptr}, {nullptr, nullptr}};
  for (const auto& row : aRows) {
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(nullptr);
    // The null row skips the call, so the score has no TITLE entry at all. A missing title and an
    // empty one must both fall back to the file's name.
    if (row.wszTitle) spNotation->Set_wszMetadata(L"TITLE", row.wszTitle);
    const boost::shared_ptr<QvMediaEntry> spEntry =
        boost::make_shared<QvMediaEntry>(QV_MEDIA_NOTATION, QV_IMAGE_BITMAP, spNotation, L"Minuet.xml", false);
    m_spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
    const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
    m_spSlide->Add_spTrack(spTrack);
    spTrack->Set_spImageMediaEntry(spEntry, true);
    const boost::shared_ptr<QvRegion> spRegion = spTrack->Get_spRegion(0);
    ASSERT_TRUE(spRegion);
    // The three rows add entries to one project under the same file name, so the expected name is
    // read from the entry rather than written out.
    EXPECT_EQ(spRegion->Get_wszName(), spEntry->Get_wszName() + L"00");
    EXPECT_EQ(spTrack->Get_wszRegionCaption(spRegion), row.wszCaption ? row.wszCaption : spEntry->Get_wszName())
        << (row.wszTitle ? row.wszTitle : L"(none)");
    spRegion->Set_wszName(L"Verse");
    EXPECT_EQ(spTrack->Get_wszRegionCaption(spRegion), L"Verse");
  }
}

TEST_F(QvTrackTest, ResetAndRemovalLeaveTheEntrysObservers) {
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Take");
  // Two tracks on one entry cover the two ways of leaving it: Reset keeps the track on the slide,
  // Del_spTrack takes it off.
  const boost::shared_ptr<QvTrack> spReset = AddTrack(spEntry);
  boost::shared_ptr<QvTrack> spRemoved = AddTrack(spEntry);
  ASSERT_EQ(spEntry->Get_nTrackObservers(), 2u);

  spReset->Reset();
  EXPECT_FALSE(spReset->Get_spImageMediaEntry());
  EXPECT_FALSE(spEntry->Find_spObserver(spReset));

  const boost::weak_ptr<QvTrack> wpRemoved = spRemoved;
  // Removal itself takes the track off the entry's list, although the local pointer still keeps
  // the track alive. A second removal finds nothing and returns false.
  EXPECT_TRUE(m_spSlide->Del_spTrack(spRemoved));
  EXPECT_FALSE(m_spSlide->Del_spTrack(spRemoved));
  EXPECT_EQ(spEntry->Get_nTrackObservers(), 0u);
  // Nothing keeps the removed track alive once its last holder lets go.
  spRemoved.reset();
  // The weak pointer expires only if neither the slide nor the entry still owns the track, so an
  // owning pointer left behind in either would show here.
  EXPECT_TRUE(wpRemoved.expired());
}

TEST_F(QvTrackTest, CopiesPlayTheSameEntryAndJoinItsObservers) {
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, QV_MEDIA_MOVIE, L"Clip");
  const boost::shared_ptr<QvTrack> spTrack = AddTrack(spEntry);
  // Values a plain new track would not have, so that finding them in the copy shows they were
  // copied.
  spTrack->m_nMidiTrack = 3;
  spTrack->Add_spRegion(Region(0.2, 0.6));
  spTrack->Set_fBeat(QV_ITEMBEAT_TIME, 5.0, false);

  const boost::shared_ptr<QvTrack> spCopy = boost::dynamic_pointer_cast<QvTrack>(spTrack->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_spImageMediaEntry(), spEntry);
  // A copy shares the entry and registers itself with it, which makes two observers. Its regions
  // are new objects with equal values, so editing one track's region leaves the other's alone.
  EXPECT_TRUE(spEntry->Find_spObserver(spCopy));
  EXPECT_EQ(spEntry->Get_nTrackObservers(), 2u);
  EXPECT_EQ(spCopy->m_nMidiTrack, 3);
  EXPECT_EQ(spCopy->Get_fBeat(QV_ITEMBEAT_TIME), 5.0);
  ASSERT_TRUE(spCopy->Get_spRegion(0));
  EXPECT_NE(spCopy->Get_spRegion(0), spTrack->Get_spRegion(0));
  EXPECT_EQ(spCopy->Get_spRegion(0)->Get_ftmax(), 0.6);
  // The copy gets an index of its own, since regions name their parent track by that index.
  EXPECT_NE(spCopy->m_id.m_ziIndex, spTrack->m_id.m_ziIndex);

  // Assigning another entry's track moves the registration along.
  const boost::shared_ptr<QvMediaEntry> spOther = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Other");
  const boost::shared_ptr<QvTrack> spSource = AddTrack(spOther);
  EXPECT_TRUE(spCopy->Assign(spSource));
  EXPECT_FALSE(spEntry->Find_spObserver(spCopy));
  EXPECT_TRUE(spOther->Find_spObserver(spCopy));
  // Assign replaces the region list rather than adding to it: the source has no regions, so the
  // copied one is gone.
  EXPECT_EQ(spCopy->Get_nItems(0), 0u);

  // Null is refused with false. An item that is not a track still gives true, so the result alone
  // does not say that track data was taken over.
  EXPECT_FALSE(spCopy->Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(spCopy->Assign(boost::make_shared<QvRegion>()));
}

TEST_F(QvTrackTest, AnImageEntryWithARegionLastsFourBeats) {
  const boost::shared_ptr<QvMediaEntry> spImage = AddEntry(m_spProject, QV_MEDIA_IMAGE, L"Photo");
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  // With true the track gets a region over the whole image, from 0.0 to 1.0. A still image has no
  // length of its own, so it is given 4 beats from beat 0.
  spTrack->Set_spImageMediaEntry(spImage, true);
  ASSERT_EQ(spTrack->Get_nItems(0), 1u);
  const boost::shared_ptr<QvRegion> spRegion = spTrack->Get_spRegion(0);
  ASSERT_TRUE(spRegion);
  EXPECT_EQ(spRegion->Get_wszName(), L"Photo.tif00");
  EXPECT_EQ(spRegion->Get_ftmin(), 0.0);
  EXPECT_EQ(spRegion->Get_ftmax(), 1.0);
  EXPECT_EQ(spRegion->Get_spParentTrack(), spTrack);
  // Track and region must agree on start and length, so both are checked through their common base
  // class.
  for (const QvItem* pItem : {static_cast<QvItem*>(spTrack.get()), static_cast<QvItem*>(spRegion.get())}) {
    EXPECT_EQ(pItem->Get_fBeat(QV_ITEMBEAT_TIME), 0.0);
    EXPECT_EQ(pItem->Get_fBeat(QV_ITEMBEAT_DURATION), 4.0);
  }
  // Setting the same entry again with true finds the region already there and adds no second one.
  spTrack->Set_spImageMediaEntry(spImage, true);
  EXPECT_EQ(spTrack->Get_nItems(0), 1u);
}

TEST_F(QvTrackTest, AMidiEntryGivesItsTempoToTheSlide) {
  const boost::shared_ptr<QvMediaEntry> spMidi = AddEntry(m_spProject, QV_MEDIA_MIDI, L"Groove");
  const boost::shared_ptr<QvMidi> spSong = boost::make_shared<QvMidi>(L"Groove");
  // The entry's item is replaced by a song the test holds, so that its tempo can be changed
  // between the settings. It must have its tempo before AddTrack, which already sets the entry
  // once.
  spMidi->m_spItem = spSong;
  GiveTempo(*spSong, 120);
  const boost::shared_ptr<QvTrack> spTrack = AddTrack(spMidi);
  m_spSlide->Set_bModified(false);
  // The song still has the tempo it had when AddTrack set the entry, so the slide's 120 does not
  // change and the slide is not marked.
  spTrack->Set_spImageMediaEntry(spMidi, false);
  EXPECT_EQ(m_spSlide->Get_nBpm(), 120u);
  EXPECT_FALSE(m_spSlide->Get_bModified());

  GiveTempo(*spSong, 100);
  // The entry is the same as before, yet its tempo is read again: setting an unchanged entry still
  // passes a new tempo on to the slide.
  spTrack->Set_spImageMediaEntry(spMidi, false);
  EXPECT_EQ(m_spSlide->Get_nBpm(), 100u);
  EXPECT_TRUE(m_spSlide->Get_bModified());

  // A song whose tempo is unknown leaves the slide's.
  GiveTempo(*spSong, 0);
  spTrack->Set_spImageMediaEntry(spMidi, false);
  EXPECT_EQ(m_spSlide->Get_nBpm(), 100u);

  // A valid tempo after the 0 is taken over again, so an unknown tempo only skips one update.
  GiveTempo(*spSong, 84);
  spTrack->Set_spImageMediaEntry(spMidi, false);
  EXPECT_EQ(m_spSlide->Get_nBpm(), 84u);
  EXPECT_EQ(spTrack->Get_spMediaEntry_Midi(), spSong);
}

TEST_F(QvTrackTest, LayoutRunsTheRegionsFromTheCursor) {
  // A 4-second movie lasts 8 beats at 120 BPM.
  const boost::shared_ptr<QvTrack> spTrack = AddTrack(AddMovie(4.0));
  spTrack->Add_spRegion(Region(0.0, 1.0));
  spTrack->Add_spRegion(Region(0.0, 1.0));
  // The cursor is both input and output. Each region lasts 4 s x 120 / 60 = 8 beats, so from beat
  // 8 they start at 8 and 16 and the cursor ends at 24, where a following track would begin.
  double fCursor = 8.0;
  spTrack->Update_fBeatBox(&fCursor);
  EXPECT_DOUBLE_EQ(fCursor, 24.0);
  EXPECT_DOUBLE_EQ(spTrack->Get_fBeat(QV_ITEMBEAT_TIME), 8.0);
  EXPECT_DOUBLE_EQ(spTrack->Get_fBeat(QV_ITEMBEAT_DURATION), 16.0);
  // Layout clears the end padding, which is 0.125 on a new track.
  EXPECT_EQ(spTrack->Get_fBeat(QV_ITEMBEAT_PAD_END), 0.0);
  EXPECT_DOUBLE_EQ(spTrack->Get_spRegion(1)->Get_fBeat(QV_ITEMBEAT_TIME), 16.0);
  // Null is allowed for the cursor, for a caller that has no running position to pass or receive.
  spTrack->Update_fBeatBox(nullptr);
}

TEST_F(QvTrackTest, TheLastRegionsEndGivesTheLengthInSeconds) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack(AddMovie(60.0));
  // The movie lasts 60 seconds, but the length comes from the regions, so a track without any has
  // length 0.
  EXPECT_EQ(spTrack->Get_fDurationSeconds(), 0.0);
  const boost::shared_ptr<QvRegion> spRegion = Region(0.0, 1.0);
  spTrack->Add_spRegion(spRegion);
  // The region ends at beat 8 + 8 = 16, the beat that the cases below turn into seconds.
  spRegion->Set_fBeat(QV_ITEMBEAT_TIME, 8.0, false);
  spRegion->Set_fBeat(QV_ITEMBEAT_DURATION, 8.0, false);

  struct {
    unsigned m_nBpm;
    double m_fSeconds;
  } const cases[] = {{120, 8.0}, {60, 16.0}, {0, 16.0}, {240, 4.0}};
  // Seconds are 16 x 60 / tempo: 8 at 120, 16 at 60, 4 at 240. The rows share one slide and run in
  // order; 0 follows 60 and gives the same 16 seconds, so this row does not tell whether 0 counts
  // as 60 or leaves the tempo as it was.
  for (const auto& c : cases) {
    m_spSlide->Set_nBpm(c.m_nBpm);
    EXPECT_DOUBLE_EQ(spTrack->Get_fDurationSeconds(), c.m_fSeconds) << c.m_nBpm;
    // The 999.0 passed as tempo has no influence on milliseconds; the slide's own tempo decides.
    EXPECT_DOUBLE_EQ(spTrack->Get_fDuration(QV_RULERUNIT_MSECS, 999.0), c.m_fSeconds * 1000.0);
  }
  m_spSlide->Set_nBpm(120);
  EXPECT_DOUBLE_EQ(spTrack->Get_fDuration(QV_RULERUNIT_BEATS, 120.0), 16.0);
  // A unit that is neither milliseconds nor beats gives 0.
  EXPECT_EQ(spTrack->Get_fDuration(static_cast<qvRulerUnit>(2), 120.0), 0.0);
  EXPECT_EQ(boost::make_shared<QvTrack>()->Get_fDurationSeconds(), 0.0);
}

TEST_F(QvTrackTest, RegionListsRefuseOutsideIndexes) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  const boost::shared_ptr<QvRegion> spRegion = Region(0.0, 1.0);
  spTrack->Add_spRegion(spRegion);
  EXPECT_FALSE(spTrack->Get_spRegion(-1));
  EXPECT_FALSE(spTrack->Get_spRegion(1));
  EXPECT_FALSE(spTrack->Get_spItem(0, 1));
  // Regions can be removed by index or by pointer. Both forms refuse with false what the track
  // does not hold, here index 5 of a list of one and a region that was never added.
  EXPECT_FALSE(spTrack->Del_spRegion(5u));
  EXPECT_FALSE(spTrack->Del_spRegion(boost::make_shared<QvRegion>()));
  EXPECT_FALSE(spTrack->Del_spVolumePt(0));
  EXPECT_FALSE(spTrack->Del_spPanPt(-1));
  // There are three effect slots, so index 3 is the first one outside.
  EXPECT_FALSE(spTrack->Get_spMixerEffect(3));

  // Adding the region raised these flags, so they are lowered to show that the removal raises them
  // itself.
  spTrack->Reset_bChanged();
  spTrack->Set_bModified(false);
  EXPECT_TRUE(spTrack->Del_spRegion(0u));
  EXPECT_TRUE(spTrack->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO));
  EXPECT_TRUE(spTrack->Get_bModified());
  EXPECT_TRUE(spTrack->Get_bEmptyItems(0));
}

TEST_F(QvTrackTest, IdPathsCountRegionPositions) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  spTrack->Add_spRegion(Region(0.0, 0.5));
  spTrack->Add_spRegion(Region(0.5, 1.0));
  const boost::shared_ptr<QvRegion> spSecond = spTrack->Get_spRegion(1);
  // Adding a region writes the track's type and index into the region's id, which is how the
  // lookup below recognises it as its own.
  EXPECT_EQ(spSecond->m_id.m_eParentType, QV_ITEMTYPE_TRACK);
  EXPECT_EQ(spSecond->m_id.m_ziParentIndex, spTrack->m_id.m_ziIndex);

  std::wstring wszPath = L"project=0,mediaentry=0,track=0";
  EXPECT_EQ(spTrack->Get_spIdOwner(spSecond->m_id, &wszPath), spSecond);
  // The path gets the region's position in the list, here 1 for the second, and not the index
  // stored in its id. The comma is written only when the path already holds something.
  EXPECT_EQ(wszPath, L"project=0,mediaentry=0,track=0,region=1");
  std::wstring wszEmpty;
  EXPECT_EQ(spTrack->Get_spIdOwner(spSecond->m_id, &wszEmpty), spSecond);
  EXPECT_EQ(wszEmpty, L"region=1");

  std::wstring wszUnchanged = L"track=0";
  // The lookup searches the track's regions, so the track's own id is not found.
  EXPECT_FALSE(spTrack->Get_spIdOwner(spTrack->m_id, &wszUnchanged));
  QvId idOther = spSecond->m_id;
  // The region's index still matches, but the parent's no longer does, so the id is refused. A
  // failed lookup leaves the caller's path as it was.
  idOther.m_ziParentIndex += 1;
  EXPECT_FALSE(spTrack->Get_spIdOwner(idOther, &wszUnchanged));
  EXPECT_EQ(wszUnchanged, L"track=0");
}

TEST_F(QvTrackTest, RaisedFlagsReachTheSlideOnlyFromMovieTracks) {
  const boost::shared_ptr<QvTrack> spImage = AddTrack(AddEntry(m_spProject, QV_MEDIA_IMAGE, L"Photo"));
  const boost::shared_ptr<QvTrack> spAudio = AddTrack(AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Take"));
  // Adding a track raises the flag itself; what follows is about the tracks' own changes.
  m_spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_TRACK, false);
  // The flag is raised on the image track but goes no further, because an image does not use a
  // temporary movie as audio does.
  spImage->Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO, true);
  EXPECT_FALSE(m_spSlide->Get_bChanged(QV_ITEMCHANGE_SLIDE_TRACK));

  spAudio->Set_bChanged(QV_ITEMCHANGE_TRACK_MUTE, true);
  EXPECT_TRUE(m_spSlide->Get_bChanged(QV_ITEMCHANGE_SLIDE_TRACK));
  // Only raising a flag is passed up. Lowering it on the track leaves the slide's flag set, since
  // the slide may still have to act on the earlier change.
  spAudio->Set_bChanged(QV_ITEMCHANGE_TRACK_MUTE, false);
  EXPECT_TRUE(m_spSlide->Get_bChanged(QV_ITEMCHANGE_SLIDE_TRACK));
  EXPECT_FALSE(spAudio->Get_bChanged(QV_ITEMCHANGE_TRACK_MUTE));
}

TEST_F(QvTrackTest, ModificationTravelsUpUnlessSwitchedOff) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  const boost::shared_ptr<QvRegion> spRegion = Region(0.0, 1.0);
  spTrack->Add_spRegion(spRegion);
  m_spSlide->Set_bModified(false);
  spTrack->Set_bModified(false);

  {
    // The switch is static, so it silences every item until this block ends. The region's value
    // still changes to 0.5; only the marking is left out.
    const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
    spRegion->Set_ftmin(0.5);
    EXPECT_FALSE(spTrack->Get_bModified());
  }
  // A value other than the 0.5 just set, so this is a real change. The mark climbs from the region
  // to its track and on to the slide.
  spRegion->Set_ftmin(0.25);
  EXPECT_TRUE(spRegion->Get_bModified());
  EXPECT_TRUE(spTrack->Get_bModified());
  EXPECT_TRUE(m_spSlide->Get_bModified());
}

TEST_F(QvTrackTest, SelectingATrackMakesItTheReferenceTrack) {
  const boost::shared_ptr<QvTrack> spFirst = AddTrack();
  const boost::shared_ptr<QvTrack> spSecond = AddTrack();
  EXPECT_FALSE(spFirst->Get_bReference());
  // Tracks that play no movie, sound or MIDI file are no reference the slide chooses.
  EXPECT_FALSE(m_spSlide->AssertReferenceTrack());

  // Selecting does two things: the slide takes the track as its reference, and the library makes
  // track and slide the current targets.
  spSecond->Set_bSelected(true);
  EXPECT_TRUE(spSecond->Get_bReference());
  EXPECT_EQ(QvLibrary::Get_spTargetTrack(), spSecond);
  EXPECT_EQ(QvLibrary::Get_spTargetSlide(), m_spSlide);

  // "No" on another track leaves the reference; on the reference itself it clears it.
  spFirst->Set_bReference(false);
  EXPECT_EQ(m_spSlide->Get_spReferenceTrack(), spSecond);
  spSecond->Set_bReference(false);
  EXPECT_FALSE(m_spSlide->Get_spReferenceTrack());
  EXPECT_FALSE(m_spSlide->AssertReferenceTrack());

  // The reference is kept by the slide, so a track that is on no slide has nowhere to set it and
  // the call does nothing.
  const boost::shared_ptr<QvTrack> spLoose = boost::make_shared<QvTrack>();
  spLoose->Set_bReference(true);
  EXPECT_FALSE(spLoose->Get_bReference());
}

// The slide saves its reference: a choice that changes it marks the slide, one that keeps it not.
TEST_F(QvTrackTest, ChangingTheReferenceTrackMarksTheSlideModified) {
  const boost::shared_ptr<QvTrack> spFirst = AddTrack();
  const boost::shared_ptr<QvTrack> spSecond = AddTrack();
  // The rows are one sequence, each starting from the reference the previous one left: none,
  // first, first, second, second, none, none. Reordering them changes which choices mark the
  // slide.
  const struct {
    const char* szChoice;
    std::function<void()> fnChoose;
    bool bMarks;
  } aChoices[] = {
      {"a click on the first", [&] { spFirst->Set_bSelected(true); }, true},
      {"a click on it again", [&] { spFirst->Set_bSelected(true); }, false},
      {"Master: Yes on the second", [&] { spSecond->Set_bReference(true); }, true},
      {"Master: No on the first, no reference", [&] { spFirst->Set_bReference(false); }, false},
      {"Master: No on the second, the reference", [&] { spSecond->Set_bReference(false); }, true},
      {"Master: No with none", [&] { spSecond->Set_bReference(false); }, false},
  };
  for (const auto& choice : aChoices) {
    // Only the flag is cleared between choices; the reference itself carries over to the next row.
    m_spSlide->Set_bModified(false);
    choice.fnChoose();
    EXPECT_EQ(m_spSlide->Get_bModified(), choice.bMarks) << choice.szChoice;
  }
}

TEST_F(QvTrackTest, TheInspectorShowsTheTrackAndAppliesOnlyTheMaster) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack(AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Take"));
  spTrack->Add_spRegion(Region(0.0, 1.0));
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  // The second argument fills the sheet for several selected tracks, hence the plural title.
  EXPECT_TRUE(spTrack->UpdateInspectorSheet(spSheet, true));
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Tracks");
  // The highest entry read below is asserted before any entry is dereferenced.
  ASSERT_TRUE(spSheet->GetInspectorPageEntry(0, 7));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 0)->m_wszLabel, L"Name:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Take.wav");
  // The popup's value is an index into its entries: 0 is "No" and 1 is "Yes".
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_i, 0);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_vwszPopupEntries, (std::vector<std::wstring>{L"No", L"Yes"}));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_i, 1);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_wsz, L"Take.wav");

  const boost::shared_ptr<QvInspectorEntry> spName = spSheet->GetInspectorPageEntry(0, 1);
  // Changing the name in the sheet is not taken over, because the track's name comes from its
  // entry.
  spName->m_wsz = L"Other";
  spTrack->ApplyInspectorPageEntry(spSheet, 0, spName, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spTrack->Get_wszName(), L"Take.wav");

  const boost::shared_ptr<QvInspectorEntry> spMaster = spSheet->GetInspectorPageEntry(0, 3);
  spMaster->m_i = 1;
  // Refilling rewrites the sheet after the change, now for a single track, so the title becomes
  // "Track". The value is then fetched from the sheet again instead of being read from the entry
  // edited here.
  spTrack->ApplyInspectorPageEntry(spSheet, 0, spMaster, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_TRUE(spTrack->Get_bReference());
  EXPECT_EQ(spSheet->m_wszTitle, L"Track");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_i, 1);
}

TEST_F(QvTrackTest, ATrackOwnsAProgramThatCopiesCopyAndResetKeeps) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  const boost::shared_ptr<QvProgram> spProgram = spTrack->Get_spProgram();
  ASSERT_TRUE(spProgram);
  EXPECT_EQ(spProgram->Get_wszDevice(), L"GM");
  spTrack->Set_bModified(false);
  m_spSlide->Set_bModified(false);
  // The program passes its change to the track that owns it, and the track passes it to the slide.
  spProgram->Set_iProgram(48);
  EXPECT_TRUE(spTrack->Get_bModified()) << "the program's edit marks its track";
  EXPECT_TRUE(m_spSlide->Get_bModified());

  spTrack->Reset();
  EXPECT_EQ(spTrack->Get_spProgram(), spProgram) << "reset makes a program only when there is none";

  const boost::shared_ptr<QvTrack> spCopy = boost::dynamic_pointer_cast<QvTrack>(spTrack->Get_spNewCopy());
  ASSERT_TRUE(spCopy && spCopy->Get_spProgram());
  // The program is copied, not shared, so a later edit of the copy's sound does not reach the
  // original track.
  EXPECT_NE(spCopy->Get_spProgram(), spProgram);
  EXPECT_EQ(spCopy->Get_spProgram()->Get_iProgram(), 48);

  // Assigning from a track without a program empties it; a file's program replaces it.
  const boost::shared_ptr<QvTrack> spBare = boost::make_shared<QvTrack>();
  // A new track comes with a program, so it is taken away here to have a source without one.
  spBare->Set_spProgram({});
  EXPECT_TRUE(spCopy->Assign(spBare));
  EXPECT_FALSE(spCopy->Get_spProgram());
  // The assignment may have marked the copy, so the flag is lowered to show that setting a program
  // marks it.
  spCopy->Set_bModified(false);
  spCopy->Set_spProgram(boost::make_shared<QvProgram>(QV_SECTIONTRACK_LEAD_MELODY, L"GM", 0, 30, false, false));
  EXPECT_TRUE(spCopy->Get_bModified());
  EXPECT_EQ(spCopy->Get_spProgram()->Get_iProgram(), 30);
}

TEST_F(QvTrackTest, AGeometryRowIsAsTallAsItsKeyframeKinds) {
  const boost::shared_ptr<QvMediaEntry> spGeometry = AddEntry(m_spProject, QV_MEDIA_GEOMETRY, L"Stage");
  const boost::shared_ptr<QvTrack> spTrack = AddTrack(spGeometry);
  // The entry has no scene loaded yet, so the row has the ordinary height of 72.
  EXPECT_EQ(spTrack->Get_fTimelineTrack_Cy(), 72.0f);
  // The scene itself says how many keyframe kinds it holds: none, then Camera alone.
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  spGeometry->m_spItem = spScene;
  EXPECT_EQ(spTrack->Get_fTimelineTrack_Cy(), 0.0f);
  ASSERT_TRUE(spScene->AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.0));
  // A second camera keyframe adds no height: the row grows by 36 for each kind, not for each
  // keyframe.
  ASSERT_TRUE(spScene->AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.5));
  EXPECT_EQ(spTrack->Get_fTimelineTrack_Cy(), 36.0f);
  EXPECT_EQ(spTrack->Get_spMediaEntry_Item(QV_MEDIA_MOVIE), boost::shared_ptr<QvItem>());
}

TEST_F(QvTrackTest, TypedMediaGettersAnswerOnlyForTheirKindAndClass) {
  const boost::shared_ptr<QvMediaEntry> spMovie = AddEntry(m_spProject, QV_MEDIA_MOVIE, L"Clip");
  const boost::shared_ptr<QvTrack> spTrack = AddTrack(spMovie);
  EXPECT_FALSE(spTrack->Get_spMediaEntry_Movie());
  // The item says it is a movie but is an object of another class. The general getter checks the
  // media kind and returns it; the movie getter also needs the right class and returns null.
  spMovie->m_spItem = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_MOVIE);
  EXPECT_TRUE(spTrack->Get_spMediaEntry_Item(QV_MEDIA_MOVIE));
  EXPECT_FALSE(spTrack->Get_spMediaEntry_Movie());
  EXPECT_FALSE(spTrack->Get_spMediaEntry_ImageStl());
  EXPECT_FALSE(spTrack->Get_spMediaEntry_Item(QV_MEDIA_AUDIO));
  // A track without an entry reports the slide kind, but it has no item to hand out, even when
  // asked for that kind.
  EXPECT_FALSE(AddTrack()->Get_spMediaEntry_Item(QV_MEDIA_SLIDE));
  const boost::shared_ptr<QvMovie> spLoaded = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  spMovie->m_spItem = spLoaded;
  // Now both the entry's kind and the item's class fit, and the getter returns the very object the
  // entry holds.
  EXPECT_EQ(spTrack->Get_spMediaEntry_Movie(), spLoaded);
  EXPECT_FALSE(spTrack->Get_spMediaEntry_Audio());

  // Each kind's getter answers for its own kind only.
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvAudio> spSound = boost::make_shared<QvAudio>(L"Take");
  spAudio->m_spItem = spSound;
  const boost::shared_ptr<QvTrack> spAudioTrack = AddTrack(spAudio);
  EXPECT_EQ(spAudioTrack->Get_spMediaEntry_Audio(), spSound);
  EXPECT_FALSE(spAudioTrack->Get_spMediaEntry_Midi());
  const boost::shared_ptr<QvMediaEntry> spStage = AddEntry(m_spProject, QV_MEDIA_GEOMETRY, L"Stage");
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  spStage->m_spItem = spScene;
  EXPECT_EQ(AddTrack(spStage)->Get_spMediaEntry_Geometry(), spScene);
  EXPECT_FALSE(spAudioTrack->Get_spMediaEntry_Geometry());
}

}  // namespace

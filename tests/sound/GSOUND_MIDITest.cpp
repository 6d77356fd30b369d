// The MIDI item over songs: a Standard MIDI File made by csvmidi sorted into lanes, the beat
// span and length, track headers, programs, copies, the song's life and the inspector.
#include "sound/GSOUND_MIDI.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "geometry/QvInspectorSheet.h"
#include "support/QvHeadlessGL.h"
#include "music/GMUSIC_PROGRAM.h"
#include "sound/GSOUND_MIDIEVENT.h"
#include "zuza/MidiFile.h"
#include "zuza/Part.h"
#include "zuza/Song.h"
#include "zuza/Track.h"
#include "support/QvRunProgram.h"

namespace {

namespace fs = std::filesystem;

// A Standard MIDI File that csvmidi makes from a CSV text of tests/sound/data, read as a song.
boost::shared_ptr<ZUZA::Song> SongFromCsv(const std::string& szCsv) {
  char szDir[] = "/tmp/sound_midi_XXXXXX";
  if (!mkdtemp(szDir)) return {};
  const std::string szMid = std::string(szDir) + "/song.mid";
  const std::string szIn = "tests/sound/data/" + szCsv;
  int iStatus = -1;
  const std::string szOut = QvRunProgram({"/usr/bin/csvmidi", szIn, szMid}, &iStatus);
  EXPECT_EQ(iStatus, 0) << "csvmidi refused " << szIn << ": " << szOut;
  ZUZA::MidiFileImport import(szMid, 0, std::cerr);
  boost::shared_ptr<ZUZA::Song> spSong(import.load());
  fs::remove_all(szDir);
  return spSong;
}

std::vector<int> Notes(const QvUIMidiTrack& lane) {
  std::vector<int> vi;
  for (unsigned k = 0; k < lane.Get_nMidiEvents(); ++k) vi.push_back(lane.Get_spMidiEvent(k)->m_iData1);
  return vi;
}

TEST(QvMidiTest, ANewItemHasSixteenProgramsAndEmptyLanes) {
  QvMidi midi(nullptr);
  ASSERT_EQ(midi.Get_nPrograms(), 16u);
  const boost::shared_ptr<QvProgram> spDrums = boost::dynamic_pointer_cast<QvProgram>(midi.Get_spProgram(9));
  ASSERT_TRUE(spDrums);
  EXPECT_EQ(spDrums->Get_iProgram(), 12);
  EXPECT_TRUE(spDrums->Get_bPercussion());
  EXPECT_FALSE(boost::dynamic_pointer_cast<QvProgram>(midi.Get_spProgram(8))->Get_bPercussion());
  EXPECT_EQ(midi.Get_nUIMidiTracks(), 16u);
  EXPECT_FALSE(midi.Get_spUIMidiTrack(0));
  EXPECT_FALSE(midi.Get_spUIMidiTrack(16));
  // Without a song: tempo 120, no tracks, no events, no length.
  EXPECT_EQ(midi.Get_nBpm(), 120u);
  EXPECT_EQ(midi.Get_pMidiTrack(0), nullptr);
  EXPECT_EQ(midi.Get_ziMidiTrackIndex(nullptr), -1);
  EXPECT_FALSE(midi.OnEnteringEdit());
  EXPECT_EQ(midi.Get_fDuration(QV_RULERUNIT_MSECS, 120.0), 0.0);
}

TEST(QvMidiTest, AFileOfCsvmidiSortsItsNotesIntoTheLanesOfTheirChannels) {
  const boost::shared_ptr<ZUZA::Song> spSong = SongFromCsv("notes.csv");
  ASSERT_TRUE(spSong);
  QvMidi midi(L"/tmp/notes.mid");
  midi.Set_spMidiData(spSong);
  ASSERT_TRUE(midi.OnEnteringEdit());
  ASSERT_EQ(midi.Get_nUIMidiTracks(), 16u);
  EXPECT_EQ(midi.Get_spUIMidiTrack(0)->Get_wszName(), L"track01");
  EXPECT_EQ(midi.Get_spUIMidiTrack(15)->Get_wszName(), L"track16");
  // The control and program changes of channel 0 give no items.
  const QvUIMidiTrack& lane0 = *midi.Get_spUIMidiTrack(0);
  EXPECT_EQ(Notes(lane0), (std::vector<int>{60, 64, 67}));
  for (unsigned k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(lane0.Get_spMidiEvent(k)->Get_fBeat(QV_ITEMBEAT_TIME), double(k));
    EXPECT_DOUBLE_EQ(lane0.Get_spMidiEvent(k)->Get_fBeat(QV_ITEMBEAT_DURATION), 1.0);
  }
  EXPECT_EQ(Notes(*midi.Get_spUIMidiTrack(9)), (std::vector<int>{36}));
  for (unsigned zi : {1u, 2u, 8u, 10u, 15u}) EXPECT_EQ(midi.Get_spUIMidiTrack(zi)->Get_nMidiEvents(), 0u) << zi;

  // Three beats at the file's 120 BPM.
  EXPECT_EQ(midi.Get_nBpm(), 120u);
  EXPECT_DOUBLE_EQ(midi.Get_fDuration(QV_RULERUNIT_MSECS, 120.0), 1500.0);
  midi.Save_fOriginalDuration();
  EXPECT_DOUBLE_EQ(midi.Get_fSavedBeats(), 3.0);
  ASSERT_TRUE(midi.UpdateDownSampleBuffer());
  EXPECT_EQ(midi.Get_vfNoteStarts(), (std::vector<float>{0.0f, 1.0f, 2.0f, 0.0f}));
  EXPECT_FLOAT_EQ(midi.Get_vfNotePitches()[1], 4.0f / 12.0f);

  // Entering again rebuilds the lanes; without the delete-first flag new lanes are appended and
  // the events land in the older slots.
  ASSERT_TRUE(midi.OnEnteringEdit());
  EXPECT_EQ(midi.Get_nUIMidiTracks(), 16u);
  ASSERT_TRUE(midi.UpdateMidiEvents(false, false, false, true, true, false, false, false, false, false, false));
  EXPECT_EQ(midi.Get_nUIMidiTracks(), 32u);
  EXPECT_EQ(midi.Get_spUIMidiTrack(0)->Get_nMidiEvents(), 6u);
  EXPECT_EQ(midi.Get_spUIMidiTrack(16)->Get_nMidiEvents(), 0u);
}

class QvMidiDrawTest : public QvGLTest {};

TEST_F(QvMidiDrawTest, TheOverviewDrawsEachNoteInTheRowOfItsPitchClass) {
  UsePixelProjection(true);
  QvMidi midi(nullptr);
  midi.Set_spMidiData(SongFromCsv("notes.csv"));
  ASSERT_TRUE(midi.OnEnteringEdit());
  const double white[4] = {1.0, 1.0, 1.0, 1.0};
  // Without the saved length the notes cannot be placed.
  EXPECT_FALSE(midi.Draw_GL_DownSamples_Window(0.0, 1.0, 0.0f, 0.0f, 120.0f, 128.0f, 0.0f, 120.0f, white));
  midi.Save_fOriginalDuration();
  ASSERT_TRUE(midi.Draw_GL_DownSamples_Window(0.0, 1.0, 0.0f, 0.0f, 120.0f, 128.0f, 0.0f, 120.0f, white));
  // Three beats across 120 pixels; twelve rows of 10 pixels from y 4: note 60 (and drum 36) in
  // row 0 over beat 0, note 64 in row 4 over beat 1, note 67 in row 7 over beat 2.
  struct Case {
    int x, y;
    bool bLit;
  };
  for (const Case& c : {Case{20, 8, true}, Case{60, 48, true}, Case{100, 78, true}, Case{20, 48, false},
                        Case{60, 8, false}, Case{100, 48, false}}) {
    unsigned char rgba[4];
    ReadPixel(c.x, c.y, rgba);
    EXPECT_EQ(rgba[0] == 255, c.bLit) << c.x << "," << c.y;
  }
}

TEST(QvMidiTest, EventsKeepTheSongTheyPointIntoAlive) {
  boost::shared_ptr<ZUZA::Song> spSong = SongFromCsv("notes.csv");
  ASSERT_TRUE(spSong);
  const boost::weak_ptr<ZUZA::Song> wpSong = spSong;
  boost::shared_ptr<QvMidiEvent> spEvent;
  {
    QvMidi midi(nullptr);
    midi.Set_spMidiData(spSong);
    spSong.reset();
    ASSERT_TRUE(midi.OnEnteringEdit());
    spEvent = midi.Get_spUIMidiTrack(0)->Get_spMidiEvent(1);
  }
  ASSERT_FALSE(wpSong.expired());
  EXPECT_EQ(spEvent->Get_pEvent()->data.data1(), 64u);
  spEvent.reset();
  // The last holder gone, the song goes too: a loaded song never leaks.
  EXPECT_TRUE(wpSong.expired());
}

TEST(QvMidiTest, TheBeatSpanOfTheLanes) {
  QvMidi midi(nullptr);
  midi.Get_pvspUIMidiTracks()->clear();
  struct Span {
    int iFrom, iTo;
  };
  for (const Span& span : {Span{4 * 96, 8 * 96}, Span{2 * 96, 6 * 96}}) {
    const boost::shared_ptr<QvUIMidiTrack> spLane = boost::make_shared<QvUIMidiTrack>(L"lane", QV_MIDITRACK_01);
    spLane->Add(boost::make_shared<QvMidiEvent>(0, &span.iFrom, &span.iTo, 9, 8, 60, 100, 0, 0, nullptr,
                                                boost::shared_ptr<ZUZA::Song>()));
    midi.Get_pvspUIMidiTracks()->push_back(spLane);
  }
  double fMin = -1.0, fMax = -1.0;
  ASSERT_TRUE(midi.Get_fMidiBeatMinMax(&fMin, &fMax));
  EXPECT_DOUBLE_EQ(fMin, 2.0);
  EXPECT_DOUBLE_EQ(fMax, 8.0);
  EXPECT_DOUBLE_EQ(midi.Get_fBeat(QV_ITEMBEAT_DURATION), 6.0);
  EXPECT_FALSE(midi.Get_fMidiBeatMinMax(nullptr, &fMax));

  // The inspector counts the length at 120 beats per minute whatever the song's tempo.
  const boost::shared_ptr<ZUZA::Song> spSong(new ZUZA::Song(1));
  spSong->tempoTrack()->insert(ZUZA::Event<ZUZA::Tempo>(ZUZA::Tempo(90), 0));
  midi.Set_spMidiData(spSong);
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(midi.UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_wsz, L"90");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 9)->m_wsz, L"3.0 secs");
}

TEST(QvMidiTest, TrackHeadersOnePerPartNamedByTheirTrack) {
  const boost::shared_ptr<ZUZA::Song> spSong(new ZUZA::Song(2));
  (*spSong)[0]->setTitle("Bass");
  (*spSong)[1]->setTitle("Keys");
  (*spSong)[0]->insert(0, 384);
  (*spSong)[1]->insert(0, 384);
  (*spSong)[1]->insert(384, 768);
  QvMidi midi(nullptr);
  midi.Set_spMidiData(spSong);
  ASSERT_EQ(midi.Get_vTrackHeaders().size(), 3u);
  EXPECT_EQ(midi.Get_vTrackHeaders()[0].m_wszName, L"Bass");
  EXPECT_EQ(midi.Get_vTrackHeaders()[2].m_wszName, L"Keys");
  for (const QvUITrackHeader& header : midi.Get_vTrackHeaders()) EXPECT_EQ(header.m_eTrackType, 2);
  EXPECT_EQ(midi.Get_nMidiTracks(), 2u);
  EXPECT_EQ(midi.Get_ziMidiTrackIndex((*spSong)[1]), 1);
  midi.Set_wszMidiTitle(L"Étude");
  EXPECT_EQ(midi.Get_wszMidiTitle(), L"Étude");
}

}  // namespace

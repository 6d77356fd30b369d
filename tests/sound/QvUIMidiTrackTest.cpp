// The piano-roll lane: a file written by python3-mido sorted into lanes whose extents and heights
// match what mido reads in it, the note and beat mapping, the bars read back from a headless
// frame (grey, blue when selected, filtered by beats) and the clicks on them.
#include "sound/QvUIMidiTrack.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvSliderData.h"
#include "sound/GSOUND_MIDI.h"
#include "sound/GSOUND_MIDIEVENT.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "support/QvHeadlessGL.h"
#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"
#include "zuza/MidiFile.h"
#include "zuza/Song.h"

namespace {

namespace fs = std::filesystem;

struct MidoNote {
  int iChannel, iKey;
  double fStart, fEnd;  // beats
};

// The fixture file of tests/sound/data/lanes.py, and the notes mido reads in it.
struct LaneFile {
  boost::shared_ptr<ZUZA::Song> spSong;
  std::vector<MidoNote> vNotes;
};

LaneFile WriteLaneFile() {
  LaneFile file;
  const fs::path path = QvTestScratchPath("lanes.mid");
  int iStatus = -1;
  std::string szOut = QvRunProgram({"/usr/bin/python3", "tests/sound/data/lanes.py", path.string()}, &iStatus);
  EXPECT_EQ(iStatus, 0) << szOut;
  szOut = QvRunProgram({"/usr/bin/python3", "tests/zuza/data/mido_dump.py", path.string()}, &iStatus, false);
  EXPECT_EQ(iStatus, 0) << "mido refused the fixture";
  std::istringstream lines(szOut);
  int nTicks = 96;
  for (std::string szLine; std::getline(lines, szLine);) {
    std::istringstream s(szLine);
    std::string szWord;
    s >> szWord;
    int iTrack = 0, iVelocity = 0, nStart = 0, nEnd = 0, nTracks = 0, iType = 0;
    MidoNote n{};
    if (szWord == "file") s >> iType >> nTicks >> nTracks;
    if (szWord == "note" && s >> iTrack >> n.iChannel >> n.iKey >> iVelocity >> nStart >> nEnd) {
      n.fStart = static_cast<double>(nStart) / nTicks;
      n.fEnd = static_cast<double>(nEnd) / nTicks;
      file.vNotes.push_back(n);
    }
  }
  ZUZA::MidiFileImport import(path.string(), 0, std::cerr);
  file.spSong = import.load();
  fs::remove(path);
  return file;
}

// Records the selections a click asks for, with Shift as the test says.
class QvSelectionHost : public QvItemHost {
public:
  void SelectAfterCreation(const boost::shared_ptr<QvItem>& spItem, bool bReplace, bool) override {
    m_vSelected.emplace_back(spItem, bReplace);
  }
  bool Get_bGUIKeyDown(unsigned zi) override { return zi == 0 && m_bShift; }
  std::vector<std::pair<boost::shared_ptr<QvItem>, bool>> m_vSelected;
  bool m_bShift = false;
};

// The grid's divisions as a target slide would give them; none without one.
class QvGridHost : public QvSoundHost {
public:
  int Get_nTargetTimelineGridDivisions() override { return m_nDivisions; }
  int m_nDivisions = 0;
};

// A lane of note events, one per (key, start, length), each made from its own item.
boost::shared_ptr<QvUIMidiTrack> LaneOf(const std::vector<std::array<double, 3>>& vNotes,
                                        std::vector<boost::shared_ptr<QvItem>>* pvOrigins = nullptr) {
  static std::vector<std::unique_ptr<ZUZA::MidiEvent>> s_vEvents;
  const boost::shared_ptr<QvUIMidiTrack> spLane = boost::make_shared<QvUIMidiTrack>(L"track01", static_cast<qvMidiTrack>(0));
  for (const std::array<double, 3>& note : vNotes) {
    const int iKey = static_cast<int>(note[0]);
    const int nOn = static_cast<int>(note[1] * 96), nOff = static_cast<int>((note[1] + note[2]) * 96);
    s_vEvents.emplace_back(new ZUZA::MidiEvent(ZUZA::MidiCommand(ZUZA::MidiCommand_NoteOn, 0, 0, iKey, 100), nOn,
                                               ZUZA::MidiCommand(ZUZA::MidiCommand_NoteOff, 0, 0, iKey, 0), nOff));
    if (pvOrigins) {
      pvOrigins->push_back(boost::make_shared<QvMidiEvent>());
      s_vEvents.back()->item = pvOrigins->back();
    }
    spLane->Add(boost::make_shared<QvMidiEvent>(0u, s_vEvents.back().get(), boost::shared_ptr<ZUZA::Song>()));
  }
  return spLane;
}

}  // namespace

TEST(QvUIMidiTrackTest, LanesOfAMidoFileHaveTheExtentsAndHeightsMidoReads) {
  const LaneFile file = WriteLaneFile();
  ASSERT_TRUE(file.spSong);
  ASSERT_EQ(file.vNotes.size(), 7u);
  QvMidi midi(L"lanes.mid");
  midi.Set_spMidiData(file.spSong);
  ASSERT_TRUE(midi.OnEnteringEdit());
  ASSERT_EQ(midi.Get_nUIMidiTracks(), 16u);
  std::map<int, std::vector<MidoNote>> byChannel;
  for (const MidoNote& n : file.vNotes) byChannel[n.iChannel].push_back(n);
  for (unsigned zi = 0; zi < 16; ++zi) {
    QvUIMidiTrack& lane = *midi.Get_spUIMidiTrack(zi);
    EXPECT_EQ(lane.Get_eMidiTrack(), static_cast<int>(zi));
    lane.UpdateEvents_MinMax();
    const std::vector<MidoNote>& v = byChannel[static_cast<int>(zi)];
    if (v.empty()) {
      EXPECT_EQ(lane.Get_iNoteMin(), 127) << zi;
      EXPECT_EQ(lane.Get_iNoteMax(), 0);
      EXPECT_EQ(lane.Get_fBeatMin(), 1000000.0);
      EXPECT_EQ(lane.Get_fBeatMax(), 0.0);
      EXPECT_EQ(lane.Get_fTrackHeight(), 32.0f);
      EXPECT_FALSE(lane.Get_spMidiEvent(lane.Get_nMidiEvents()));
      continue;
    }
    int iMin = 127, iMax = 0;
    double fFirst = 1e9, fLast = 0.0;
    for (const MidoNote& n : v) {
      iMin = std::min(iMin, n.iKey);
      iMax = std::max(iMax, n.iKey);
      fFirst = std::min(fFirst, n.fStart);
      fLast = std::max(fLast, n.fEnd);
    }
    EXPECT_EQ(lane.Get_iNoteMin(), iMin) << zi;
    EXPECT_EQ(lane.Get_iNoteMax(), iMax) << zi;
    EXPECT_DOUBLE_EQ(lane.Get_fBeatMin(), fFirst) << zi;
    EXPECT_DOUBLE_EQ(lane.Get_fBeatMax(), fLast) << zi;
    EXPECT_EQ(lane.Get_fTrackHeight(), std::max(32.0f, (iMax - iMin) * 6.0f + 18.0f)) << zi;
  }
  // The fixture's three lanes, as the design counts them: one key 32, two octaves 162.
  EXPECT_EQ(midi.Get_spUIMidiTrack(2)->Get_fTrackHeight(), 32.0f);
  EXPECT_EQ(midi.Get_spUIMidiTrack(9)->Get_fTrackHeight(), 162.0f);
  EXPECT_EQ(midi.Get_spUIMidiTrack(0)->Get_fTrackHeight(), 90.0f);
}

TEST(QvUIMidiTrackTest, TheDefaultsAndAnEventAddedLaterAreMeasured) {
  QvUIMidiTrack lane;
  EXPECT_EQ(lane.Get_wszName(), L"track0");
  EXPECT_EQ(lane.m_fTimeOriginOffset, 6.0f);
  EXPECT_EQ(lane.Get_iNoteMin(), 60);
  EXPECT_EQ(lane.Get_iNoteMax(), 60);
  EXPECT_EQ(lane.Get_fTrackHeight(), 32.0f);
  EXPECT_EQ(lane.Get_fBeatSnapped(3.3), 3.3);
  const boost::shared_ptr<QvUIMidiTrack> spLane = LaneOf({{{64, 0, 1}}});
  spLane->UpdateEvents_MinMax();
  EXPECT_EQ(spLane->Get_fTrackHeight(), 32.0f);
  // A note added after a measure widens the lane at the next measure.
  const boost::shared_ptr<QvUIMidiTrack> spWider = LaneOf({{{48, 0, 1}}});
  spLane->Add(spWider->Get_pvpMidiEvents()->front());
  spLane->UpdateEvents_MinMax();
  EXPECT_EQ(spLane->Get_iNoteMin(), 48);
  EXPECT_EQ(spLane->Get_fTrackHeight(), 16 * 6.0f + 18.0f);
  // A copy has the events (copies of them) and the extents, not the boxes.
  spLane->SaveScreenBBox(1, 0, 0, 10, 10);
  const QvUIMidiTrack copy(*spLane);
  EXPECT_EQ(copy.Get_nMidiEvents(), 2u);
  EXPECT_NE(copy.Get_spMidiEvent(0), spLane->Get_spMidiEvent(0));
  EXPECT_EQ(copy.Get_iNoteMin(), 48);
  EXPECT_FALSE(copy.Get_bExtentsStale());
}

TEST(QvUIMidiTrackTest, NotesAndBeatsMapToRowsAndColumns) {
  const boost::shared_ptr<QvUIMidiTrack> spLane = LaneOf({{{60, 0, 1}}, {{72, 4, 1}}});
  spLane->UpdateEvents_MinMax();
  // 100 pixels: 16 rows; the middle of 60..72 centred: 6 + 60 + 8.
  EXPECT_EQ(spLane->Get_iTopNote(0.0f, 100.0f), 74);
  EXPECT_EQ(spLane->Get_fNoteY(60, 0.0f, 100.0f), 100.0f - 90.0f);
  EXPECT_EQ(spLane->Get_fNoteY(74, 0.0f, 100.0f), 100.0f - 6.0f);
  EXPECT_EQ(spLane->Get_fBeatOriginX(0.0f, nullptr), 6.0f);
  QvSliderData slider;
  slider.m_fOffset[0] = 50.0f;
  EXPECT_EQ(spLane->Get_fBeatOriginX(0.0f, &slider), -44.0f);
}

class QvUIMidiTrackDrawTest : public QvGLTest {
protected:
  // Draws the lane 24..124 x 10..110 (100 high) at zoom 1, then reads one pixel.
  void Draw(QvUIMidiTrack& lane, double fFrom = -1.0, double fTo = -1.0) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    UsePixelProjection(true);
    lane.Draw_GL(kX0, kY0, kX1, kY1, false, 1.0f, nullptr, fFrom, fTo, 2, true);
    lane.SaveScreenBBox(1, kX0, kY0, kX1, kY1);
  }
  std::array<int, 3> Pixel(int x, int y) {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
  static bool IsGreyBar(const std::array<int, 3>& c) {
    // The middle rows of a bar's gradient (0.75 to 0.25); the black-key rows are lighter (0.7).
    return c[0] == c[1] && c[1] == c[2] && c[0] > 90 && c[0] < 165;
  }
  static bool IsBlueBar(const std::array<int, 3>& c) { return c[2] > c[0] + 80 && c[2] > 150; }
  static constexpr float kX0 = 24, kY0 = 10, kX1 = 124, kY1 = 110;
};

TEST_F(QvUIMidiTrackDrawTest, BarsAreGreyAtTheirBeatAndBlueOnceSelected) {
  const QvScopedHost<QvSoundHost> grid(boost::make_shared<QvGridHost>());
  std::vector<boost::shared_ptr<QvItem>> vOrigins;
  // Note 60 at beat 0 (x 30..55, y 20..26) and 72 at beat 2 (x 80..105, y 92..98).
  const boost::shared_ptr<QvUIMidiTrack> spLane = LaneOf({{{60, 0, 1}}, {{72, 2, 1}}}, &vOrigins);
  Draw(*spLane);
  EXPECT_TRUE(IsGreyBar(Pixel(42, 23)));
  EXPECT_TRUE(IsGreyBar(Pixel(92, 95)));
  // The gradient runs light to dark downwards.
  EXPECT_GT(Pixel(42, 25)[0], Pixel(42, 21)[0]);
  // Beside and between the bars no bar is drawn.
  EXPECT_FALSE(IsGreyBar(Pixel(62, 23)));
  EXPECT_FALSE(IsGreyBar(Pixel(42, 29)));
  // The event's recorded box is its bar.
  const QvBBox& box = *spLane->Get_spMidiEvent(0)->Get_pbbox(QV_ITEMBBOX_SCREEN);
  EXPECT_FLOAT_EQ(box.m_fXMin, 30.0f);
  EXPECT_FLOAT_EQ(box.m_fXMax, 55.0f);
  EXPECT_FLOAT_EQ(box.m_fYMin, 20.0f);

  // Selected through its origin (the chord it was made from) the bar turns blue.
  vOrigins[0]->m_bSelected = true;
  Draw(*spLane);
  EXPECT_TRUE(IsBlueBar(Pixel(42, 23)));
  EXPECT_TRUE(IsGreyBar(Pixel(92, 95)));
  // Without a target slide's divisions the lane still draws (bar lines only), with them too.
  boost::static_pointer_cast<QvGridHost>(QvSoundHost::Get_spSoundHost())->m_nDivisions = 4;
  Draw(*spLane);
  EXPECT_TRUE(IsBlueBar(Pixel(42, 23)));
}

TEST_F(QvUIMidiTrackDrawTest, ABeatWindowDrawsOnlyItsNotesShiftedToItsStart) {
  // At zoom 1 a beat is 25 pixels: beat 4 of one beat lies at x0 + 106 to x0 + 131.
  const boost::shared_ptr<QvUIMidiTrack> spLane = LaneOf({{{60, 1, 1}}, {{60, 2, 1}}, {{60, 3, 1}}, {{60, 4, 1}}});
  Draw(*spLane);
  const QvBBox* pLast = spLane->Get_spMidiEvent(3)->Get_pbbox(QV_ITEMBBOX_SCREEN);
  EXPECT_FLOAT_EQ(pLast->m_fXMin, kX0 + 106.0f);
  EXPECT_FLOAT_EQ(pLast->m_fXMax, kX0 + 131.0f);
  // From beat 2 to 3, both ends in, beat 2 at the origin: beat 1 would show at x 5..30 (24..30
  // inside the lane), beat 4 at 80..105.
  Draw(*spLane, 2.0, 3.0);
  const int y = static_cast<int>(spLane->Get_fNoteY(60, kY0, kY1)) + 3;
  EXPECT_TRUE(IsGreyBar(Pixel(42, y))) << "beat 2 at beat 0's place";
  EXPECT_TRUE(IsGreyBar(Pixel(67, y))) << "the window's last beat is in";
  EXPECT_FALSE(IsGreyBar(Pixel(27, y))) << "beat 1 is before the window";
  EXPECT_FALSE(IsGreyBar(Pixel(92, y))) << "beat 4 is after it";
}

TEST_F(QvUIMidiTrackDrawTest, AClickOnABarSelectsWhatItWasMadeFrom) {
  const boost::shared_ptr<QvSelectionHost> spHost = boost::make_shared<QvSelectionHost>();
  const QvScopedHost<QvItemHost> scoped(spHost);
  std::vector<boost::shared_ptr<QvItem>> vOrigins;
  // Notes 60 to 72 as above: note 60's bar at x 30..55, y 20..26.
  const boost::shared_ptr<QvUIMidiTrack> spLane = LaneOf({{{60, 0, 1}}, {{72, 2, 1}}}, &vOrigins);
  const boost::shared_ptr<QvUIMidiTrack> spBare = LaneOf({{{60, 0, 1}}, {{72, 2, 1}}});
  EXPECT_FALSE(spLane->OnHitBBox(42, 23, qvMouseAction_LeftDown)) << "nothing drawn yet";
  Draw(*spLane);
  Draw(*spBare);
  EXPECT_TRUE(spLane->OnHitBBox(42, 23, qvMouseAction_LeftDown));
  spHost->m_bShift = true;
  EXPECT_TRUE(spLane->OnHitBBox(42, 23, qvMouseAction_LeftDown));
  EXPECT_TRUE(spBare->OnHitBBox(42, 23, qvMouseAction_LeftDown));
  EXPECT_FALSE(spLane->OnHitBBox(62, 23, qvMouseAction_LeftDown)) << "in the notes area, off every bar";
  EXPECT_FALSE(spLane->OnHitBBox(200, 23, qvMouseAction_LeftDown)) << "outside the lane";
  ASSERT_EQ(spHost->m_vSelected.size(), 3u);
  EXPECT_EQ(spHost->m_vSelected[0].first, vOrigins[0]);
  EXPECT_TRUE(spHost->m_vSelected[0].second) << "replaces the selection";
  EXPECT_FALSE(spHost->m_vSelected[1].second) << "Shift adds to it";
  EXPECT_EQ(spHost->m_vSelected[2].first, spBare->Get_pvpMidiEvents()->front()) << "no origin: the event";

  // The header's buttons flip their flags once a drawing records them.
  spLane->SaveScreenBBox(0, 0, 120, 60, 130);
  spLane->SaveScreenBBox(3, 2, 122, 10, 128);
  spLane->SaveScreenBBox(4, 12, 122, 20, 128);
  EXPECT_TRUE(spLane->OnHitBBox(6, 125, qvMouseAction_LeftDown));
  EXPECT_TRUE(spLane->OnHitBBox(16, 125, qvMouseAction_LeftDown));
  EXPECT_EQ(spLane->m_iFlag3, 1);
  EXPECT_EQ(spLane->m_iFlag1, 1);
  EXPECT_FALSE(spLane->OnHitBBox(40, 125, qvMouseAction_LeftDown));
  EXPECT_EQ(spHost->m_vSelected.size(), 3u);
}

// Opening the edit view on a slide: its MIDI sequence is built without marking the slide, the first
// section's items become the targets, the selection of the last visit comes back, and the MIDI
// preview is written beside the slide's entry.
#include "GGENERIC_DocRootFixture.h"

#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "zuza/Song.h"
#include "sound/GSOUND_PROCESSSTATE.h"

#include <chrono>

namespace {

class QvSlideEditModeTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spEntry = AddSlideEntry(AddProject(), L"Song");
    m_spSlide = m_spEntry->Get_spItem_SLIDE();
    m_spSlide->Set_bTarget(true);
    m_spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    for (int zi = 0; zi < 2; ++zi) m_spSection->Add(boost::make_shared<QvChange>());
    m_spSlide->Add(m_spSection, false);
  }

  boost::shared_ptr<QvMediaEntry> m_spEntry;
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSection> m_spSection;
};

TEST_F(QvSlideEditModeTest, EnteringBuildsTheSequenceAndTargetsTheFirstChangeWithoutMarkingTheSlide) {
  m_spSlide->Set_bModified(false);
  QvLibrary::UnselectAll(false, false);
  EXPECT_TRUE(m_spSlide->OnEnteringEdit());
  EXPECT_FALSE(m_spSlide->Get_bModified());
  ASSERT_TRUE(m_spSlide->Get_spMidi());
  ASSERT_TRUE(m_spSlide->Get_spMidiSong());
  EXPECT_EQ(m_spSlide->Get_spMidiSong()->size(), 8u);
  EXPECT_EQ(QvLibrary::Get_spTargetChange(), m_spSection->Get_spChange(0));

  // The change selected when the view closed is selected again on the next visit.
  QvLibrary::SelectAfterCreation(m_spSection->Get_spChange(1), true, false);
  EXPECT_TRUE(m_spSlide->OnExitingEdit());
  QvLibrary::UnselectAll(false, false);
  EXPECT_TRUE(m_spSlide->OnEnteringEdit());
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(0), m_spSection->Get_spChange(1));
}

TEST_F(QvSlideEditModeTest, ThePreviewIsWrittenBesideTheEntry) {
  EXPECT_FALSE(m_spSlide->Write_MidiPreview()) << "an entry without a file has no preview";
  m_spEntry->Set_wfsPath(QvBoostPath(m_fsFolder / "Song.xli"));
  m_spSlide->m_bNeedsUpdateMidiPreview = true;
  ASSERT_TRUE(m_spSlide->Write_MidiPreview());
  EXPECT_TRUE(std::filesystem::is_regular_file(m_fsFolder / "Song.mid"));
  EXPECT_FALSE(m_spSlide->m_bNeedsUpdateMidiPreview);
}

// A stand-in for the platform's synthesizer: it records what it is asked and writes a small file.
class QvRecordingRenderer : public QvMidiRenderer {
public:
  bool RenderMidiAsAudio(const boost::filesystem::path& wfsMidi, const boost::filesystem::path& wfsAudio,
                         double fSeconds, std::wstring*) override {
    m_vfSeconds.push_back(fSeconds);
    m_wfsMidi = wfsMidi;
    std::ofstream(QvStdPath(wfsAudio)) << "RIFF";
    return true;
  }
  std::vector<double> m_vfSeconds;
  boost::filesystem::path m_wfsMidi;
};

TEST_F(QvSlideEditModeTest, ThePreviewIsRenderedForTheSongWithItsCountOffAndOnlyWhenItChanged) {
  const boost::shared_ptr<QvRecordingRenderer> spRenderer = boost::make_shared<QvRecordingRenderer>();
  const QvScopedHost<QvMidiRenderer> scopedMidiRenderer(spRenderer);
  m_spEntry->Set_wfsPath(QvBoostPath(m_fsFolder / "Song.xli"));
  m_spSlide->m_bCountOff = true;
  m_spSlide->m_nCountOffBars = 1;
  ASSERT_TRUE(m_spSlide->Write_MidiPreview());  // two bars and one of count-off at 120 BPM
  ASSERT_EQ(spRenderer->m_vfSeconds.size(), 1u);
  EXPECT_DOUBLE_EQ(spRenderer->m_vfSeconds[0], 6.0);
  EXPECT_EQ(QvStdPath(spRenderer->m_wfsMidi), m_fsFolder / "Song.mid");
  EXPECT_TRUE(std::filesystem::exists(m_fsFolder / "Song.wav"));
  EXPECT_TRUE(m_spSlide->Update_MidiPreviewAudio());
  EXPECT_EQ(spRenderer->m_vfSeconds.size(), 1u) << "the sound is newer than the preview";
  std::filesystem::last_write_time(m_fsFolder / "Song.wav",
                                   std::filesystem::last_write_time(m_fsFolder / "Song.mid") - std::chrono::seconds(5));
  EXPECT_TRUE(m_spSlide->Update_MidiPreviewAudio());
  EXPECT_EQ(spRenderer->m_vfSeconds.size(), 2u);
}

}  // namespace

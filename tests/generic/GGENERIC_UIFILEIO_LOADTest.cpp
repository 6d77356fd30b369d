// Loading and unloading media entries: a loaded entry reads nothing, a new load is never left
// modified, durations follow the target slide's tempo, entries move into their project's folder,
// and a modified item whose write fails is never let go.
#include "GGENERIC_DocRootFixture.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "sound/GSOUND_AUDIO.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include <optional>

namespace {

namespace fs = std::filesystem;

// A MIDI item whose length in milliseconds is ten times the tempo it is asked at.
class QvTempoItem : public QvDocTestItem {
public:
  QvTempoItem() : QvDocTestItem(QV_ITEMTYPE_MIDI) {}
  double Get_fDuration(qvRulerUnit, double fBpm) override { return fBpm * 10.0; }
};

// A stand-in for the media formats of the higher layers: counts reads and writes and answers as
// told; MIDI entries get a QvTempoItem.
class QvCountingFormats : public QvMediaFormats {
public:
  boost::shared_ptr<QvItem> New_spMediaItem(qvMedia eMedia, qvImage eImage, const std::wstring& wszName) override {
    if (eMedia == QV_MEDIA_MIDI) return boost::make_shared<QvTempoItem>();
    return QvMediaFormats::New_spMediaItem(eMedia, eImage, wszName);
  }
  bool Read(qvMedia, const boost::filesystem::path&, const boost::shared_ptr<QvItem>& spItem) override {
    ++m_nReads;
    spItem->Set_bModified(true);
    return m_bReadOk;
  }
  bool Write(qvMedia, const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvItem>&) override {
    ++m_nWrites;
    if (m_bWriteOk) std::ofstream(QvStdPath(wfsPath)) << "new";
    return m_bWriteOk;
  }
  bool m_bReadOk = true;
  bool m_bWriteOk = true;
  int m_nReads = 0;
  int m_nWrites = 0;
};

class QvMediaLoadTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spFormats = boost::make_shared<QvCountingFormats>();
    m_scopedMediaFormats.emplace(m_spFormats);
    m_spProject = AddProject();
    m_fsProject = m_fsFolder / "Lesson.lesson";
    fs::create_directories(m_fsProject / "MIDI");
    m_spProject->m_wfsPath = QvBoostPath(m_fsProject);
  }
  std::optional<QvScopedHost<QvMediaFormats>> m_scopedMediaFormats;

  // An entry of the kind whose file exists at the path (relative to the test folder).
  boost::shared_ptr<QvMediaEntry> Entry(qvMedia eMedia, const fs::path& fsRelative) {
    const fs::path fsPath = m_fsFolder / fsRelative;
    fs::create_directories(fsPath.parent_path());
    std::ofstream(fsPath) << "old";
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, eMedia, L"Take");
    spEntry->Set_wfsPath(QvBoostPath(fsPath));
    return spEntry;
  }
  static boost::shared_ptr<QvUIFileIO> IO() { return QvUIFileIO::Get_spUIFileIO(); }

  boost::shared_ptr<QvCountingFormats> m_spFormats;
  boost::shared_ptr<QvProject> m_spProject;
  fs::path m_fsProject;
};

TEST_F(QvMediaLoadTest, ANewLoadIsReadOnceIsNeverModifiedAndTakesItsProjectPath) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Entry(QV_MEDIA_MIDI, "Outside/Take.mid");
  const boost::shared_ptr<QvItem> spItem = IO()->LoadItem(spEntry);
  ASSERT_TRUE(spItem);
  EXPECT_EQ(m_spFormats->m_nReads, 1);
  // Read from where it was; from now on the entry's file is the project's.
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), m_fsProject / "MIDI" / "Take.mid");
  EXPECT_TRUE(fs::exists(m_fsFolder / "Outside" / "Take.mid"));
  EXPECT_FALSE(spItem->Get_bModified());
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_MIDI), 1u);

  EXPECT_EQ(IO()->LoadItem(spEntry), spItem);
  EXPECT_EQ(m_spFormats->m_nReads, 1);
}

TEST_F(QvMediaLoadTest, ALoadedEntryOutsideItsFolderMovesThereAndItsItemWaitsForTheSave) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Entry(QV_MEDIA_MIDI, "Outside/Take.mid");
  const boost::shared_ptr<QvItem> spItem = boost::make_shared<QvTempoItem>();
  spEntry->Set_spItem(spItem);
  spItem->Set_bModified(false);
  EXPECT_EQ(IO()->LoadItem(spEntry), spItem);
  EXPECT_EQ(m_spFormats->m_nReads, 0);
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), m_fsProject / "MIDI" / "Take.mid");
  EXPECT_TRUE(spItem->Get_bModified());
}

TEST_F(QvMediaLoadTest, DurationsAreAtTheTargetSlidesTempoOr120) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Entry(QV_MEDIA_MIDI, "Lesson.lesson/MIDI/Take.mid");
  ASSERT_TRUE(IO()->LoadItem(spEntry));
  EXPECT_DOUBLE_EQ(spEntry->m_fDuration, 1200.0);

  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spSlide->Set_nBpm(90);
  Library()->Add(spSlide);
  spSlide->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetSlide(), spSlide);
  ASSERT_TRUE(IO()->UnloadItem(spEntry));
  const boost::shared_ptr<QvItem> spItem = IO()->LoadItem(spEntry);
  ASSERT_TRUE(spItem);
  EXPECT_DOUBLE_EQ(spEntry->m_fDuration, 900.0);
  EXPECT_FALSE(spItem->Get_bModified());
}

TEST_F(QvMediaLoadTest, AFailedReadLeavesTheEntryUnloadedAndTheLibraryAsItWas) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Entry(QV_MEDIA_MIDI, "Lesson.lesson/MIDI/Take.mid");
  m_spFormats->m_bReadOk = false;
  EXPECT_FALSE(IO()->LoadItem(spEntry));
  EXPECT_FALSE(spEntry->Get_spItem());
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_MIDI), 0u);
  EXPECT_FALSE(IO()->LoadItem(boost::shared_ptr<QvMediaEntry>()));
  EXPECT_FALSE(IO()->LoadItem(m_spProject));
}

TEST_F(QvMediaLoadTest, UnloadingWritesOnlyAModifiedItemAndKeepsItWhenTheWriteFails) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Entry(QV_MEDIA_MIDI, "Lesson.lesson/MIDI/Take.mid");
  ASSERT_TRUE(IO()->LoadItem(spEntry));
  EXPECT_TRUE(IO()->UnloadItem(spEntry));
  EXPECT_EQ(m_spFormats->m_nWrites, 0);
  EXPECT_FALSE(spEntry->Get_spItem());
  EXPECT_TRUE(IO()->UnloadItem(spEntry));

  const boost::shared_ptr<QvItem> spItem = IO()->LoadItem(spEntry);
  ASSERT_TRUE(spItem);
  spItem->Set_bModified(true);
  m_spFormats->m_bWriteOk = false;
  EXPECT_FALSE(IO()->UnloadItem(spEntry));
  EXPECT_EQ(spEntry->Get_spItem(), spItem);
  EXPECT_TRUE(spItem->Get_bModified());
  std::string szContent;
  std::ifstream(m_fsProject / "MIDI" / "Take.mid") >> szContent;
  EXPECT_EQ(szContent, "old");

  m_spFormats->m_bWriteOk = true;
  EXPECT_TRUE(IO()->UnloadItem(m_spProject));
  EXPECT_FALSE(spEntry->Get_spItem());
  std::ifstream(m_fsProject / "MIDI" / "Take.mid") >> szContent;
  EXPECT_EQ(szContent, "new");
  EXPECT_FALSE(IO()->UnloadItem(boost::shared_ptr<QvMediaEntry>()));
}

TEST_F(QvMediaLoadTest, AnItemOfAnotherKindThanItsEntryIsNeverWritten) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Entry(QV_MEDIA_NOTATION, "Lesson.lesson/Notation/Tune.xno");
  spEntry->Set_spItem(boost::make_shared<QvSlide>());
  EXPECT_FALSE(IO()->WriteItem(spEntry));
  EXPECT_EQ(m_spFormats->m_nWrites, 0);
}

// The program's own formats: a slide file becomes a slide with only what the file holds.
TEST_F(QvMediaLoadTest, ASlideFileLoadsWithTheProgramsOwnReader) {
  const QvScopedHost<QvMediaFormats> scopedOwnFormats{boost::shared_ptr<QvMediaFormats>()};
  fs::create_directories(m_fsProject / "Slide");
  fs::copy_file(fs::path("tests") / "generic" / "data" / "native" / "Song.XLI", m_fsProject / "Slide" / "Song.XLI");
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, QV_MEDIA_SLIDE, L"Song");
  spEntry->Set_wfsPath(QvBoostPath(m_fsProject / "Slide" / "Song.XLI"));
  const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(IO()->LoadItem(spEntry));
  ASSERT_TRUE(spSlide);
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_SECTION), 2u);
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_EXERCISE), 0u);
  EXPECT_FALSE(spSlide->Get_bModified());
  EXPECT_TRUE(QvItem::m_bGenDefaultChildren);
}

// The program's own formats: a sound file written by the sound layer loads as an audio item of its
// length.
TEST_F(QvMediaLoadTest, ASoundFileLoadsThroughTheSoundLayer) {
  const QvScopedHost<QvMediaFormats> scopedOwnFormats{boost::shared_ptr<QvMediaFormats>()};
  fs::create_directories(m_fsProject / "Audio");
  const fs::path fsWav = m_fsProject / "Audio" / "Tone.WAV";
  const boost::shared_ptr<QvAudio> spTone = boost::make_shared<QvAudio>(L"");
  ASSERT_TRUE(spTone->Init(L"Tone", 44100.0, 1, 22050, nullptr, true));
  ASSERT_TRUE(QvUIFileIO::Get_spMediaFormats()->Write(QV_MEDIA_AUDIO, QvBoostPath(fsWav), spTone));
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"Tone");
  spEntry->Set_wfsPath(QvBoostPath(fsWav));
  const boost::shared_ptr<QvAudio> spAudio = boost::dynamic_pointer_cast<QvAudio>(IO()->LoadItem(spEntry));
  ASSERT_TRUE(spAudio);
  EXPECT_EQ(spAudio->Get_nFrames(), 22050u);
  EXPECT_NEAR(spEntry->m_fDuration, 500.0, 0.5);
  EXPECT_FALSE(spAudio->Get_bModified());
  EXPECT_FALSE(QvUIFileIO::Get_spMediaFormats()->Write(QV_MEDIA_AUDIO, QvBoostPath(m_fsProject / "Audio" / "x.flac"), spAudio));
}

}  // namespace

// A damaged slide is asked for its item by the timeline, the inspector and the preview alike: the
// user is told once, and the file is read again only once it has changed.
TEST_F(QvMediaLoadTest, ADamagedSlideIsRefusedWithOneAlertUntilItsFileChanges) {
  const QvScopedHost<QvMediaFormats> scopedOwnFormats{boost::shared_ptr<QvMediaFormats>()};
  fs::create_directories(m_fsProject / "Slide");
  const fs::path fsSlide = m_fsProject / "Slide" / "Song.xli";
  // Cut short inside a start tag: no reader could make a slide of it.
  std::ofstream(fsSlide) << "<?xml version=\"1.0\"?>\n<slide><section";
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, QV_MEDIA_SLIDE, L"Song");
  spEntry->Set_wfsPath(QvBoostPath(fsSlide));
  QvTestPanels::Clear();
  const std::wstring wszHead = L"The file \"" + QvWidePath(fsSlide) + L"\" cannot be read: it is not well-formed XML";
  EXPECT_FALSE(IO()->LoadItem(spEntry));
  spEntry->ForceLoadItem();
  EXPECT_FALSE(IO()->LoadItem(spEntry));
  EXPECT_FALSE(spEntry->Get_spItem());
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(QvTestPanels::Messages()[0].rfind(wszHead, 0), 0u) << QvUtf8::Encode(QvTestPanels::Messages()[0]);

  // Damaged another way: told again, once.
  std::ofstream(fsSlide, std::ios::trunc) << "<?xml version=\"1.0\"?>\n<project/>";
  EXPECT_FALSE(IO()->LoadItem(spEntry));
  EXPECT_FALSE(IO()->LoadItem(spEntry));
  ASSERT_EQ(QvTestPanels::Messages().size(), 2u);
  EXPECT_EQ(QvTestPanels::Messages()[1],
            L"The file \"" + QvWidePath(fsSlide) + L"\" cannot be read: it holds no slide element.");

  // Mended: it is read.
  fs::copy_file(fs::path("tests") / "generic" / "data" / "native" / "Song.XLI", fsSlide,
                fs::copy_options::overwrite_existing);
  EXPECT_TRUE(boost::dynamic_pointer_cast<QvSlide>(IO()->LoadItem(spEntry)));
  EXPECT_EQ(QvTestPanels::Messages().size(), 2u);
}

#include "basics/QvSafeWriter.h"
#include "basics/QvLessonBounds.h"
#include "basics/QvUtf8.h"
#include "support/QvTestScratch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using qvScratchFile::Put;
using qvScratchFile::Read;

class QvSafeWriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::random_device rd;
    m_fsFolder = fs::temp_directory_path() / ("qv-safewriter-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_fsFolder);
  }
  void TearDown() override { fs::remove_all(m_fsFolder); }

  // Every name in the folder, sorted, so a stray backup or temporary file shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(m_fsFolder)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }

  fs::path m_fsFolder;
};

TEST_F(QvSafeWriterTest, TheTemporaryNameKeepsTheExtension) {
  EXPECT_EQ(QvSafeWriter::Get_wfsTempPath("/p/Verse.xli"), fs::path("/p/Verse.~write.xli"));
  // Media of one stem never share a temporary file.
  EXPECT_NE(QvSafeWriter::Get_wfsTempPath("/p/Take.wav"), QvSafeWriter::Get_wfsTempPath("/p/Take.xaa"));
  EXPECT_EQ(QvSafeWriter::Get_wfsTempPath("/p/Take.wav").extension(), ".wav");
}

// A name the file system takes (255 bytes at most) is written, whatever its length: the temporary
// of a long one fits in a name too, keeps the extension, is told from another long name's with the
// same first bytes, and is known for a temporary when a killed write leaves it.
TEST_F(QvSafeWriterTest, ANameAsLongAsTheFileSystemTakesIsWrittenThroughAShorterTemporary) {
  const std::string szLong(246, 'a');
  // 246 to 255 bytes, ASCII and two-byte characters across the cut, an extension of 116 bytes.
  const std::string aszNames[] = {szLong + ".wav", szLong + "b.wav", std::string(251, 'a') + ".xli",
                                  std::string(231, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.au",
                                  std::string(134, 'a') + "." + std::string(115, 'x'), "Short.wav"};
  std::set<fs::path> setTemps;
  for (const std::string& szName : aszNames) {
    SCOPED_TRACE(szName.size());
    ASSERT_LE(szName.size(), 255u);
    const fs::path fsFile = m_fsFolder / szName;
    const fs::path fsTemp = QvSafeWriter::Get_wfsTempPath(fsFile);
    EXPECT_LE(fsTemp.filename().native().size(), 255u);
    EXPECT_EQ(fsTemp.parent_path(), m_fsFolder);
    EXPECT_EQ(fsTemp.extension(), fsFile.extension());
    EXPECT_TRUE(QvSafeWriter::Get_bTempName(fsTemp));
    EXPECT_FALSE(QvSafeWriter::Get_bTempName(fsFile));
    EXPECT_TRUE(setTemps.insert(fsTemp).second) << "two files share a temporary";
    // The cut falls between characters: the temporary's name is as valid UTF-8 as the file's.
    const std::string szTemp = fsTemp.filename().native();
    EXPECT_EQ(QvUtf8::Encode(QvUtf8::Decode(szTemp)), szTemp);
    EXPECT_TRUE(QvSafeWriter::WriteFile(fsFile, "new " + szName));
    EXPECT_EQ(Read(fsFile), "new " + szName);
    EXPECT_FALSE(fs::exists(fsTemp));
    // A killed write's temporary is removed by the next open of the folder.
    Put(fsTemp, "half");
    EXPECT_EQ(QvSafeWriter::RemoveStaleTemps(m_fsFolder), 1u);
  }
  // An extension too long to stand beside the mark is left off the temporary alone.
  const fs::path fsWide = m_fsFolder / (std::string(10, 'w') + "." + std::string(244, 'x'));
  EXPECT_EQ(QvSafeWriter::Get_wfsTempPath(fsWide).filename(), fs::path(std::string(10, 'w') + ".~write"));
  EXPECT_TRUE(QvSafeWriter::WriteFile(fsWide, "wide"));
  EXPECT_EQ(Read(fsWide), "wide");
  EXPECT_EQ(Names().size(), std::size(aszNames) + 1);
}

TEST_F(QvSafeWriterTest, ACompleteRewriteReplacesTheFileAndLeavesNothingElse) {
  const fs::path fsVerse = m_fsFolder / "Verse.xli";
  Put(fsVerse, "old");
  {
    QvSafeWriter kWriter(fsVerse);
    Put(kWriter.Get_wfsWritePath(), "new content");
    // While the write runs the old file is still whole under its own name.
    EXPECT_EQ(Read(fsVerse), "old");
    kWriter.m_bSuccess = true;
  }
  EXPECT_EQ(Read(fsVerse), "new content");
  EXPECT_EQ(Names(), std::vector<std::string>{"Verse.xli"});
}

TEST_F(QvSafeWriterTest, AFailedOrEmptyWriteLeavesTheOldFileWhole) {
  struct qvCase {
    const char* szWhat;
    bool bSuccess;
    bool bWrite;
  } const cases[] = {{"failed half-way", false, true},
                     {"answered true, wrote nothing", true, false},
                     {"failed, wrote nothing", false, false}};
  for (const qvCase& c : cases) {
    const fs::path fsVerse = m_fsFolder / "Verse.xli";
    Put(fsVerse, "old");
    {
      QvSafeWriter kWriter(fsVerse);
      if (c.bWrite) Put(kWriter.Get_wfsWritePath(), "par");
      kWriter.m_bSuccess = c.bSuccess;
      EXPECT_FALSE(kWriter.Finish()) << c.szWhat;
    }
    EXPECT_EQ(Read(fsVerse), "old") << c.szWhat;
    EXPECT_EQ(Names(), std::vector<std::string>{"Verse.xli"}) << c.szWhat;
  }
}

TEST_F(QvSafeWriterTest, ANewFileAppearsOnlyWhenComplete) {
  const fs::path fsNew = m_fsFolder / "Take.wav";
  {
    QvSafeWriter kWriter(fsNew.wstring());
    Put(kWriter.Get_wfsWritePath(), "RIFF");
  }  // never marked a success
  EXPECT_TRUE(Names().empty());
  {
    QvSafeWriter kWriter(fsNew);
    Put(kWriter.Get_wfsWritePath(), "RIFF");
    kWriter.m_bSuccess = true;
    EXPECT_TRUE(kWriter.Finish());
    EXPECT_TRUE(kWriter.Finish());  // the answer repeats, nothing moves twice
  }
  EXPECT_EQ(Read(fsNew), "RIFF");
}

TEST_F(QvSafeWriterTest, ALeftoverTemporaryFileIsNotTakenForTheNewContent) {
  const fs::path fsVerse = m_fsFolder / "Verse.xli";
  Put(fsVerse, "old");
  Put(QvSafeWriter::Get_wfsTempPath(fsVerse), "partial from a crash");
  {
    QvSafeWriter kWriter(fsVerse);
    kWriter.m_bSuccess = true;  // the writer claims success but wrote nothing
  }
  EXPECT_EQ(Read(fsVerse), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"Verse.xli"});
}

TEST_F(QvSafeWriterTest, NonAsciiNamesGoThroughUtf8) {
  const std::wstring wszPath = m_fsFolder.wstring() + L"/\u00C9tude \u266D.xli";
  {
    QvSafeWriter kWriter(wszPath);
    Put(kWriter.Get_wfsWritePath(), "x");
    kWriter.m_bSuccess = true;
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"\xC3\x89tude \xE2\x99\xAD.xli"});
}

// A kind's own writer called under a caller's writer (a slide saved into a lesson) writes into the
// caller's temporary: one temporary, one rename, and a failed inner write fails the whole.
TEST_F(QvSafeWriterTest, AWriterOpenedOnAnOpenTemporaryJoinsIt) {
  for (const bool bInnerSucceeds : {true, false}) {
    const fs::path fsVerse = m_fsFolder / "Verse.xli";
    Put(fsVerse, "old");
    QvSafeWriter kOuter(fsVerse);
    {
      QvSafeWriter kInner(kOuter.Get_wfsWritePath());
      EXPECT_EQ(kInner.Get_wfsWritePath(), kOuter.Get_wfsWritePath()) << bInnerSucceeds;
      Put(kInner.Get_wfsWritePath(), "new");
      kInner.m_bSuccess = bInnerSucceeds;
      EXPECT_EQ(kInner.Finish(), bInnerSucceeds);
    }
    EXPECT_EQ(Read(fsVerse), "old") << "only the outer writer puts the file in place";
    kOuter.m_bSuccess = true;
    EXPECT_EQ(kOuter.Finish(), bInnerSucceeds);
    EXPECT_EQ(Read(fsVerse), bInnerSucceeds ? "new" : "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"Verse.xli"}) << bInnerSucceeds;
  }
  // Once the outer writer is done its temporary is a plain name again, written safely like any other.
  const fs::path fsTemp = QvSafeWriter::Get_wfsTempPath(m_fsFolder / "Verse.xli");
  QvSafeWriter kLater(fsTemp);
  EXPECT_NE(kLater.Get_wfsWritePath(), fsTemp);
}

TEST_F(QvSafeWriterTest, WriteFilePutsTheBytesInPlaceAndRefusesNothingUnlessAllowed) {
  const fs::path fsIndex = m_fsFolder / "index.xml";
  ASSERT_TRUE(QvSafeWriter::WriteFile(fsIndex, std::string("<project/>\0x", 12)));
  EXPECT_EQ(Read(fsIndex), std::string("<project/>\0x", 12));
  EXPECT_FALSE(QvSafeWriter::WriteFile(fsIndex, ""));
  EXPECT_EQ(Read(fsIndex).size(), 12u);
  EXPECT_TRUE(QvSafeWriter::WriteFile(fsIndex, "", true));
  EXPECT_EQ(Read(fsIndex), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"index.xml"});
}

// A writer that would write only what the file holds may leave it alone; not when the file differs
// by a byte or in length, is missing, or a newer content of it is being written or waits in a scope.
TEST_F(QvSafeWriterTest, AFileHoldsTheBytesOnlyWhenNoNewerContentOfItIsUnderWay) {
  const fs::path fsSong = m_fsFolder / "Slide00.mid";
  Put(fsSong, std::string("MThd\0\0", 6));
  const struct {
    const char* szCase;
    std::string szBytes;
    bool bHolds;
  } cases[] = {{"the same bytes, a NUL among them", std::string("MThd\0\0", 6), true},
               {"one byte other", std::string("MThd\0\1", 6), false},
               {"a byte fewer", std::string("MThd\0", 5), false},
               {"a byte more", std::string("MThd\0\0\0", 7), false}};
  for (const auto& c : cases) EXPECT_EQ(QvSafeWriter::Get_bFileHolds(fsSong, c.szBytes), c.bHolds) << c.szCase;
  EXPECT_FALSE(QvSafeWriter::Get_bFileHolds(m_fsFolder / "Missing.mid", "")) << "a missing file holds nothing";
  EXPECT_FALSE(QvSafeWriter::Get_bFileHolds(m_fsFolder, "")) << "nor does a folder";
  const std::string szSame("MThd\0\0", 6);
  {
    QvSafeWriter writer(fsSong);
    EXPECT_FALSE(QvSafeWriter::Get_bFileHolds(fsSong, szSame)) << "while a writer of it is open";
  }
  {
    QvScopeFolderSyncs syncs;
    ASSERT_TRUE(QvSafeWriter::WriteFile(fsSong, "other"));
    EXPECT_FALSE(QvSafeWriter::Get_bFileHolds(fsSong, szSame)) << "the old bytes, with the new ones waiting";
  }
  EXPECT_TRUE(QvSafeWriter::Get_bFileHolds(fsSong, "other"));
}

TEST_F(QvSafeWriterTest, OnlyTheWritersOwnTemporaryNamesAreTakenForIt) {
  struct qvCase {
    const char* szName;
    bool bTemp;
  } const cases[] = {{"Verse.~write.xli", true},   {"Verse.~write.~write.xli", true},
                     {"notes.~write", true},       {"index.~write.xml", true},
                     {"Verse.xli", false},         {"Verse~write.xli", false},
                     {"Verse.~writer.xli", false}, {"~write.xli", false},
                     {".~write.xli", false},       {"Verse.~write.xli.bak", false},
                     {"index.xml.partial", false}};
  for (const qvCase& c : cases) EXPECT_EQ(QvSafeWriter::Get_bTempName(m_fsFolder / c.szName), c.bTemp) << c.szName;
  for (const char* szPath : {"/p/Verse.xli", "/p/notes", "/p/Take.wav"})
    EXPECT_TRUE(QvSafeWriter::Get_bTempName(QvSafeWriter::Get_wfsTempPath(szPath))) << szPath;
}

}  // namespace

// A save of many files puts them in place at the end of its outermost scope, after one sync of
// their file system, each folder synced once; until then the old files stand whole under their
// names and the new ones wait whole under their temporary names. A file written twice in a scope
// takes its last content; a failed write renames nothing; a write outside any scope is in place at
// once.
TEST_F(QvSafeWriterTest, FilesWrittenInAScopeTakeTheirPlacesTogetherAtTheOutermostEnd) {
  const fs::path fsSlides = m_fsFolder / "Slide", fsNotations = m_fsFolder / "Notation";
  fs::create_directories(fsSlides);
  fs::create_directories(fsNotations);
  ASSERT_TRUE(QvSafeWriter::WriteFile(fsSlides / "Intro.xli", "intro"));
  ASSERT_TRUE(QvSafeWriter::WriteFile(fsSlides / "Verse.xli", "old verse"));
  EXPECT_EQ(QvScopeFolderSyncs::Get_nFoldersPending(), 0u);
  {
    const QvScopeFolderSyncs outer;
    ASSERT_TRUE(QvSafeWriter::WriteFile(fsSlides / "Verse.xli", "verse"));
    EXPECT_EQ(Read(fsSlides / "Verse.xli"), "old verse");
    EXPECT_EQ(Read(QvSafeWriter::Get_wfsTempPath(fsSlides / "Verse.xli")), "verse");
    // What an open would clear of a killed save is not this scope's waiting file.
    EXPECT_EQ(QvSafeWriter::RemoveStaleTemps(fsSlides), 0u);
    {
      QvScopeFolderSyncs inner;
      ASSERT_TRUE(QvSafeWriter::WriteFile(fsSlides / ".." / "Slide" / "Chorus.xli", "first chorus"));
      ASSERT_TRUE(QvSafeWriter::WriteFile(fsSlides / "Chorus.xli", "chorus"));
      ASSERT_TRUE(QvSafeWriter::WriteFile(fsNotations / "Verse.xno", "notes"));
      EXPECT_FALSE(QvSafeWriter::WriteFile(m_fsFolder / "index.xml", "")) << "a failed write renames nothing";
      EXPECT_TRUE(inner.Finish().empty());
    }
    EXPECT_FALSE(fs::exists(fsSlides / "Chorus.xli")) << "an inner scope's end puts nothing in place";
    EXPECT_EQ(QvScopeFolderSyncs::Get_nFilesPending(), 3u) << "a file written twice waits once";
  }
  EXPECT_EQ(QvScopeFolderSyncs::Get_nFilesPending(), 0u);
  EXPECT_EQ(QvScopeFolderSyncs::Get_nFoldersPending(), 0u);
  EXPECT_EQ(Read(fsSlides / "Verse.xli"), "verse");
  EXPECT_EQ(Read(fsSlides / "Chorus.xli"), "chorus");
  EXPECT_EQ(Read(fsNotations / "Verse.xno"), "notes");
  EXPECT_FALSE(fs::exists(m_fsFolder / "index.xml"));
  for (const fs::path& fsFolder : {fsSlides, fsNotations})
    for (const auto& entry : fs::directory_iterator(fsFolder))
      EXPECT_FALSE(QvSafeWriter::Get_bTempName(entry.path())) << entry.path();

  // A file that cannot take its place at the end (its folder gone meanwhile) is named, its
  // temporary gone with the folder; the others are in place.
  const fs::path fsGone = m_fsFolder / "Gone";
  fs::create_directories(fsGone);
  QvScopeFolderSyncs scope;
  ASSERT_TRUE(QvSafeWriter::WriteFile(fsGone / "Take.wav", "take"));
  ASSERT_TRUE(QvSafeWriter::WriteFile(fsSlides / "Outro.xli", "outro"));
  fs::remove_all(fsGone);
  EXPECT_EQ(scope.Finish(), std::vector<fs::path>{fsGone / "Take.wav"});
  EXPECT_EQ(Read(fsSlides / "Outro.xli"), "outro");
  EXPECT_TRUE(scope.Finish().empty()) << "a scope ends once";
}

// A save's worth of files (put in place several at once): each replaces its own old file with its
// own bytes, the last it was given where it was written again in the scope (the waiting files after
// it moving up a place each time), and those whose folder went away meanwhile are named in the order
// written.
TEST_F(QvSafeWriterTest, ManyFilesOfAScopeEachTakeTheirOwnPlace) {
  const fs::path fsSlides = m_fsFolder / "Slide", fsGone = m_fsFolder / "Gone";
  fs::create_directories(fsSlides);
  fs::create_directories(fsGone);
  constexpr int kFiles = 200;
  const auto name = [](int i) { return "Slide" + std::to_string(i) + ".xli"; };
  for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(QvSafeWriter::WriteFile(fsSlides / name(i), "old " + std::to_string(i)));
  std::vector<fs::path> vfsExpectedFailed;
  std::vector<std::string> vszExpected(kFiles);
  const auto write = [&](int i, const std::string& szText) {
    ASSERT_TRUE(QvSafeWriter::WriteFile(fsSlides / name(i), szText));
    vszExpected[static_cast<std::size_t>(i)] = szText;
  };
  QvScopeFolderSyncs scope;
  for (int i = 0; i < kFiles; ++i) {
    write(i, "new " + std::to_string(i));
    // Written again: ten files back, and the same file once more after files behind it moved up.
    if (i % 50 == 20) write(i - 10, "newer " + std::to_string(i - 10));
    if (i % 50 == 30) write(i - 20, "newest " + std::to_string(i - 20));
    if (i % 50 == 40) write(i - 1, "again " + std::to_string(i - 1));
    if (i % 50 != 7) continue;
    ASSERT_TRUE(QvSafeWriter::WriteFile(fsGone / name(i), "lost"));
    vfsExpectedFailed.push_back(fsGone / name(i));
  }
  EXPECT_EQ(QvScopeFolderSyncs::Get_nFilesPending(), kFiles + vfsExpectedFailed.size()) << "a file written again waits once";
  fs::remove_all(fsGone);
  EXPECT_EQ(scope.Finish(), vfsExpectedFailed);
  EXPECT_EQ(QvScopeFolderSyncs::Get_nFilesPending(), 0u);
  for (int i = 0; i < kFiles; ++i) EXPECT_EQ(Read(fsSlides / name(i)), vszExpected[static_cast<std::size_t>(i)]) << i;
  std::size_t nFiles = 0;
  for (const auto& entry : fs::directory_iterator(fsSlides)) {
    EXPECT_FALSE(QvSafeWriter::Get_bTempName(entry.path())) << entry.path();
    ++nFiles;
  }
  EXPECT_EQ(nFiles, static_cast<std::size_t>(kFiles));
}

// Four files waiting and three of them written again, each while it is the first waiting: each
// rewrite moves the others up a place, and every later rewrite must still find its own file's
// place (a place left stale would give up another file's temporary, or rename the wrong one).
TEST_F(QvSafeWriterTest, FilesWrittenAgainInTurnEachKeepTheirOwnPlaceWaiting) {
  const char* const aszNames[] = {"A.xli", "B.xli", "C.xli", "D.xli"};
  for (const char* szName : aszNames)
    ASSERT_TRUE(QvSafeWriter::WriteFile(m_fsFolder / szName, std::string("old ") + szName));
  std::vector<fs::path> vfsFailed;
  {
    QvScopeFolderSyncs scope;
    for (const char* szName : aszNames)
      ASSERT_TRUE(QvSafeWriter::WriteFile(m_fsFolder / szName, std::string("new ") + szName));
    for (const char* szName : {"A.xli", "B.xli", "C.xli"}) {
      ASSERT_TRUE(QvSafeWriter::WriteFile(m_fsFolder / szName, std::string("again ") + szName));
      EXPECT_EQ(QvScopeFolderSyncs::Get_nFilesPending(), 4u) << szName;
    }
    // Each one's newer content waits: none holds its old bytes meanwhile.
    for (const char* szName : aszNames) {
      EXPECT_EQ(Read(m_fsFolder / szName), std::string("old ") + szName);
      EXPECT_FALSE(QvSafeWriter::Get_bFileHolds(m_fsFolder / szName, std::string("old ") + szName)) << szName;
    }
    vfsFailed = scope.Finish();
  }
  EXPECT_TRUE(vfsFailed.empty());
  EXPECT_EQ(QvScopeFolderSyncs::Get_nFilesPending(), 0u);
  EXPECT_EQ(Read(m_fsFolder / "A.xli"), "again A.xli");
  EXPECT_EQ(Read(m_fsFolder / "B.xli"), "again B.xli");
  EXPECT_EQ(Read(m_fsFolder / "C.xli"), "again C.xli");
  EXPECT_EQ(Read(m_fsFolder / "D.xli"), "new D.xli");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.xli", "B.xli", "C.xli", "D.xli"})) << "no temporary left";
}

// A scope of a folder's change gives its files up whole when abandoned or left by an exception:
// every temporary gone, every old file as it was, no list of renames left behind.
TEST_F(QvSafeWriterTest, AChangeGivenUpOrLeftByAThrowPutsNoneOfItsFilesInPlace) {
  const fs::path fsSlides = m_fsFolder / "Slide";
  fs::create_directories(fsSlides);
  ASSERT_TRUE(QvSafeWriter::WriteFile(fsSlides / "Verse.xli", "old verse"));
  ASSERT_TRUE(QvSafeWriter::WriteFile(m_fsFolder / "index.xml", "old index"));
  const auto write = [&] {
    ASSERT_TRUE(QvSafeWriter::WriteFile(fsSlides / "Verse.xli", "new verse"));
    ASSERT_TRUE(QvSafeWriter::WriteFile(m_fsFolder / "index.xml", "new index"));
  };
  {
    QvScopeFolderSyncs change(m_fsFolder);
    write();
    change.Abandon();
    EXPECT_TRUE(change.Finish().empty()) << "an abandoned scope has ended";
  }
  try {
    const QvScopeFolderSyncs change(m_fsFolder);
    write();
    throw std::runtime_error("a write of the change failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Read(fsSlides / "Verse.xli"), "old verse");
  EXPECT_EQ(Read(m_fsFolder / "index.xml"), "old index");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Slide", "index.xml"}));
  EXPECT_EQ(QvScopeFolderSyncs::Get_nFilesPending(), 0u);
  // The same files in a change that ends well all take their places, and the list goes.
  {
    const QvScopeFolderSyncs change(m_fsFolder);
    write();
  }
  EXPECT_EQ(Read(fsSlides / "Verse.xli"), "new verse");
  EXPECT_EQ(Read(m_fsFolder / "index.xml"), "new index");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Slide", "index.xml"}));
}

// The report that a save's files are all written waits for the writes under way: a writer is
// under way from its opening to its end, a scope's files until the scope's end, whatever the
// outcome, and only a file that took its place counts as placed. Another thread (the one that
// reports) sees the writes of this one.
TEST_F(QvSafeWriterTest, AWriteIsUnderWayUntilItsFileTookItsPlaceOrWasGivenUp) {
  const std::size_t nIdle = QvSafeWriter::Get_nUnderWay();
  const std::uint64_t nPlaced = QvSafeWriter::Get_nPlaced();
  const auto underWayElsewhere = [] {
    std::size_t n = 0;
    std::thread([&n] { n = QvSafeWriter::Get_nUnderWay(); }).join();
    return n;
  };
  struct qvCase {
    const char* szWhat;
    bool bSuccess;
    const char* szContent;
    std::uint64_t nPlaced;
  };
  for (const qvCase& c : {qvCase{"a whole write", true, "new", 1}, qvCase{"a failed write", false, "new", 0},
                          qvCase{"a write that left nothing", true, "", 0}}) {
    const std::uint64_t nBefore = QvSafeWriter::Get_nPlaced();
    {
      QvSafeWriter writer(m_fsFolder / "Verse.wav");
      EXPECT_EQ(underWayElsewhere(), nIdle + 1) << c.szWhat;
      Put(writer.Get_wfsWritePath(), c.szContent);
      {
        // A kind's own writer joining it is no write of its own.
        QvSafeWriter joined(writer.Get_wfsWritePath());
        joined.m_bSuccess = true;
        EXPECT_EQ(QvSafeWriter::Get_nUnderWay(), nIdle + 1) << c.szWhat;
      }
      writer.m_bSuccess = c.bSuccess;
      EXPECT_EQ(QvSafeWriter::Get_nPlaced(), nBefore) << c.szWhat << ": nothing placed before the end";
      writer.Finish();
      EXPECT_EQ(QvSafeWriter::Get_nUnderWay(), nIdle) << c.szWhat;
    }
    EXPECT_EQ(QvSafeWriter::Get_nPlaced(), nBefore + c.nPlaced) << c.szWhat;
  }
  {
    QvSafeWriter refused{fs::path()};
    EXPECT_EQ(QvSafeWriter::Get_nUnderWay(), nIdle) << "a writer refused writes nothing";
  }
  // A scope's files wait for its end: under way, not placed, though each writer has ended.
  for (const bool bAbandon : {false, true}) {
    const std::uint64_t nBefore = QvSafeWriter::Get_nPlaced();
    {
      QvScopeFolderSyncs change(m_fsFolder);
      {
        const QvScopeFolderSyncs inner;
        ASSERT_TRUE(QvSafeWriter::WriteFile(m_fsFolder / "Slide00.wav", "sound"));
        ASSERT_TRUE(QvSafeWriter::WriteFile(m_fsFolder / "index.xml", "index"));
      }
      EXPECT_EQ(underWayElsewhere(), nIdle + 1) << "the files wait for the outermost scope";
      EXPECT_EQ(QvSafeWriter::Get_nPlaced(), nBefore);
      if (bAbandon) change.Abandon();
    }
    EXPECT_EQ(QvSafeWriter::Get_nUnderWay(), nIdle);
    // The change's list of renames is its bookkeeping, not one of its files.
    EXPECT_EQ(QvSafeWriter::Get_nPlaced(), nBefore + (bAbandon ? 0 : 2)) << (bAbandon ? "given up" : "ended well");
  }
  EXPECT_EQ(QvSafeWriter::Get_nPlaced(), nPlaced + 3);
}

// A change cut off between its list and its last rename is completed by the next open: the
// temporaries the list names take their places. A list that names anything else (a file outside
// the folder, a rename that is not of a temporary onto its own file, a name with "..") is not
// followed there, nor one through a link out of the folder, and the list is gone after.
TEST_F(QvSafeWriterTest, RecoveryDoesTheListedRenamesOfTemporariesInsideTheFolderOnly) {
  const fs::path fsSlides = m_fsFolder / "Slide", fsOutside = m_fsFolder.parent_path() / (m_fsFolder.filename().string() + "-out");
  fs::create_directories(fsSlides);
  fs::create_directories(fsOutside);
  Put(fsSlides / "Verse.xli", "old verse");
  Put(fsSlides / "Verse.~write.xli", "new verse");
  Put(m_fsFolder / "index.xml", "new index");  // renamed before the cut
  Put(fsOutside / "x.~write.txt", "hostile");
  Put(fsOutside / "x.txt", "outside");
  Put(m_fsFolder / "a.txt", "a");
  Put(m_fsFolder / "b.txt", "b");
  Put(m_fsFolder / "Keep.~write.txt", "not a rename of its own file");
  // A folder of the lesson that is a link to one outside it.
  fs::create_directory_symlink(fsOutside, m_fsFolder / "Linked");
  const std::string szOut = fsOutside.filename().string();
  std::string szList = "renames of a save\n";
  for (const std::string& sz :
       {std::string("Slide/Verse.~write.xli"), std::string("Slide/Verse.xli"), std::string("index.~write.xml"),
        std::string("index.xml"), "../" + szOut + "/x.~write.txt", "../" + szOut + "/x.txt", std::string("a.txt"),
        std::string("b.txt"), std::string("Keep.~write.txt"), std::string("Other.txt"), fsOutside.string() + "/x.~write.txt",
        fsOutside.string() + "/x.txt", std::string("Linked/x.~write.txt"), std::string("Linked/x.txt")})
    szList.append(sz).push_back('\0');
  Put(m_fsFolder / QvScopeFolderSyncs::Get_szChangeListName(), szList);

  EXPECT_EQ(QvScopeFolderSyncs::RecoverRenames(m_fsFolder), 1u);
  EXPECT_EQ(Read(fsSlides / "Verse.xli"), "new verse");
  EXPECT_FALSE(fs::exists(fsSlides / "Verse.~write.xli"));
  EXPECT_EQ(Read(m_fsFolder / "index.xml"), "new index");
  EXPECT_EQ(Read(fsOutside / "x.txt"), "outside");
  EXPECT_EQ(Read(m_fsFolder / "a.txt"), "a");
  EXPECT_EQ(Read(m_fsFolder / "b.txt"), "b");
  EXPECT_FALSE(fs::exists(m_fsFolder / "Other.txt"));
  EXPECT_FALSE(fs::exists(m_fsFolder / QvScopeFolderSyncs::Get_szChangeListName()));
  // A list that is not one (another first line) is not followed either, and goes.
  Put(fsSlides / "Verse.~write.xli", "newer verse");
  Put(m_fsFolder / QvScopeFolderSyncs::Get_szChangeListName(), std::string("Slide/Verse.~write.xli\0Slide/Verse.xli\0", 39));
  EXPECT_EQ(QvScopeFolderSyncs::RecoverRenames(m_fsFolder), 0u);
  EXPECT_EQ(Read(fsSlides / "Verse.xli"), "new verse");
  EXPECT_FALSE(fs::exists(m_fsFolder / QvScopeFolderSyncs::Get_szChangeListName()));
  EXPECT_EQ(QvScopeFolderSyncs::RecoverRenames(m_fsFolder), 0u) << "no list, nothing to do";
  fs::remove_all(fsOutside);
}

namespace {

// Every file below the folder with its bytes, links as their targets: what a comparison of the
// folder byte for byte looks at.
std::map<std::string, std::string> Snapshot(const fs::path& fsFolder) {
  std::map<std::string, std::string> mapFiles;
  for (const auto& entry : fs::recursive_directory_iterator(fsFolder)) {
    const std::string szName = entry.path().lexically_relative(fsFolder).string();
    if (entry.is_symlink()) mapFiles[szName] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream out;
      out << in.rdbuf();
      mapFiles[szName] = out.str();
    } else mapFiles[szName] = "folder";
  }
  return mapFiles;
}

}  // namespace

// A process swaps the lesson's Slide folder with a link out of it, back and forth, while the save
// writes and renames its slides, the open sweeps the temporaries a kill left and recovers a
// change cut off, and a slide is removed: the path looked at is never the one acted on, and the
// folder outside keeps every byte, its files named like temporaries among them.
TEST_F(QvSafeWriterTest, AFolderSwappedForALinkDuringSavesAndOpensChangesNothingOutside) {
  const fs::path fsLesson = m_fsFolder / "Song.lesson", fsSlide = fsLesson / "Slide", fsOutside = m_fsFolder / "outside";
  fs::create_directories(fsSlide);
  fs::create_directories(fsOutside);
  for (int i = 0; i < 4; ++i) {
    const std::string szStem = "Slide0" + std::to_string(i);
    Put(fsSlide / (szStem + ".xli"), "ours " + std::to_string(i));
    Put(fsOutside / (szStem + ".xli"), "theirs " + std::to_string(i));
    Put(fsOutside / (szStem + ".~write.xli"), "their draft " + std::to_string(i));
  }
  Put(fsOutside / "Gone.xli", "theirs");
  const std::map<std::string, std::string> mapOutside = Snapshot(fsOutside);
  // The swap is one atomic exchange of the folder and a link beside it, so the folder is now at
  // its place and now the link.
  const fs::path fsLink = fsLesson / "Slide.swap";
  fs::create_directory_symlink(fsOutside, fsLink);
  std::atomic<bool> bStop{false};
  std::atomic<unsigned> nSwaps{0};
  std::thread swapper([&] {
    while (!bStop)
      if (::renameat2(AT_FDCWD, fsSlide.c_str(), AT_FDCWD, fsLink.c_str(), RENAME_EXCHANGE) == 0) ++nSwaps;
  });
  const std::string szList = std::string("renames of a save\n") + "Slide/Slide00.~write.xli" + '\0' + "Slide/Slide00.xli" + '\0';
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  unsigned nSaves = 0;
  while (std::chrono::steady_clock::now() < deadline || nSaves < 50) {
    const QvScopeLessonBounds bounds;
    {
      QvScopeFolderSyncs save(fsLesson);
      for (int i = 0; i < 4; ++i)
        QvSafeWriter::WriteFile(fsSlide / ("Slide0" + std::to_string(i) + ".xli"), "saved " + std::to_string(nSaves));
    }
    QvSafeWriter::WriteFile(fsSlide / "Slide00.xli", "alone");
    Put(fsLesson / QvScopeFolderSyncs::Get_szChangeListName(), szList);
    QvScopeFolderSyncs::RecoverRenames(fsLesson);
    QvSafeWriter::RemoveStaleTemps(fsSlide);
    std::error_code ec;
    QvLessonBounds::Remove(fsSlide / "Gone.xli", ec);
    QvLessonBounds::Rename(fsSlide / "Slide03.xli", fsSlide / "Slide03.xli", ec);
    QvScopeLessonBounds::Take_wszRefusals();
    ++nSaves;
  }
  bStop = true;
  swapper.join();
  EXPECT_GT(nSwaps.load(), 100u);
  EXPECT_EQ(Snapshot(fsOutside), mapOutside);
  // The lesson's own folder took the saves and holds no temporary.
  const fs::path fsHeld = fs::is_symlink(fsSlide) ? fsLink : fsSlide;
  for (const auto& entry : fs::directory_iterator(fsHeld)) EXPECT_FALSE(QvSafeWriter::Get_bTempName(entry.path())) << entry.path();
}

// The files of a save wait for its end in the folders they were written in, held open: the files
// of one folder share its descriptor, or a save of a thousand slides past a desktop's 1024 open
// files a process lost every slide after the thousandth.
TEST_F(QvSafeWriterTest, TheFilesOfAScopeShareTheirFoldersDescriptors) {
  const auto nOpen = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()); };
  fs::create_directories(m_fsFolder / "Slide");
  const auto nBefore = nOpen();
  {
    QvScopeFolderSyncs save(m_fsFolder);
    for (int i = 0; i < 300; ++i) {
      ASSERT_TRUE(QvSafeWriter::WriteFile(m_fsFolder / "Slide" / ("Slide" + std::to_string(i) + ".xli"), "new"));
      ASSERT_TRUE(QvSafeWriter::WriteFile(m_fsFolder / ("Preview" + std::to_string(i) + ".png"), "new"));
    }
    EXPECT_LE(nOpen(), nBefore + 4);
    EXPECT_TRUE(save.Finish().empty());
  }
  EXPECT_EQ(nOpen(), nBefore);
  EXPECT_EQ(Read(m_fsFolder / "Slide" / "Slide299.xli"), "new");
}

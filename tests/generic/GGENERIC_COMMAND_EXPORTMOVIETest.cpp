// The movie export command: the parameter text taken whole, nothing to export said, "movie" twice
// starting and then cancelling with no file left behind, a frame that cannot be had ending the
// export cleanly, and the picture verb's guards.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "images/QvMovie.h"
#include "support/QvTestPanels.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace fs = std::filesystem;

namespace {

// A stand-in for the movie services: beginning an export movie writes its file, the slide's own
// work movie is made without one, and nothing else is done.
class QvMovieFileStandIn : public QvMovieEditor {
public:
  // Movies that are not being rendered for export report success without a file and without being
  // counted, so m_nBegun counts exports alone.
  bool CreateMovie(QvMovie& movie, const boost::filesystem::path& wfsPath, int) override {
    if (movie.Get_eWorkMovie() != QV_WORKMOVIE_RENDERING) return true;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk when the call returns and the tests can look for it.
    std::ofstream(fs::path(wfsPath.native())) << "movie being written";
    ++m_nBegun;
    return true;
  }
  int m_nBegun = 0;
};

}  // namespace

// Works with controllers reached through singletons, which keep their state from one test to the
// next. SetUp therefore resets the command history and the panel controller, and TearDown ends an
// export that is still running.
class QvCommandExportMovieTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvControllerSPanel::Get_spControllerSPanel()->Clear();
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(QvUtf8::Decode((m_fsFolder / "resources").string()));
    fs::create_directories(m_fsFolder / "resources");
  }
  void TearDown() override {
    const boost::shared_ptr<QvControllerMovie> spMovie = QvControllerMovie::Get_spControllerMovie();
    // A test that stops at a failed ASSERT can leave the export running. The next test's "movie"
    // would then cancel that export instead of starting its own.
    if (spMovie->Get_bRendering() || spMovie->Get_bFinishing()) spMovie->MovieCreation_End(true);
    QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"");
    QvDocRootTest::TearDown();
  }
  static int Run(const wchar_t* wszParams) {
    return QvStlCommandManager::Get_spStlCommandManager()->Execute(L"exportmovie", wszParams);
  }
  static std::wstring Wide(const fs::path& fsPath) { return QvUtf8::Decode(fsPath.string()); }
  // Saves the project through the real file command, with the panel's answer given beforehand. An
  // ASSERT failing in here leaves only this helper, not the test that called it.
  void SavedProject() {
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Song.lesson"));
    ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
    // Drops the save panel from the record, so the panels a test sees afterwards come from the
    // export.
    QvTestPanels::Clear();
  }
};

TEST_F(QvCommandExportMovieTest, OnlyTheExactWordsAreVerbs) {
  // Other case, an added parameter, a leading space and empty text all miss the verbs. They still
  // return OK, so only the absence of messages and panels shows that nothing was done.
  for (const wchar_t* wszParams : {L"Movie", L"movie,0", L" movie", L"GEOMETRY", L""}) {
    EXPECT_EQ(Run(wszParams), QV_CMDRESULT_OK);
    EXPECT_TRUE(QvTestPanels::Messages().empty()) << QvUtf8::Encode(wszParams);
    EXPECT_TRUE(QvTestPanels::FilePanels().empty()) << QvUtf8::Encode(wszParams);
  }
}

TEST_F(QvCommandExportMovieTest, NothingToExportIsSaidAndCancelled) {
  EXPECT_EQ(Run(L"movie"), QV_CMDRESULT_CANCELED);
  EXPECT_TRUE(QvTestPanels::Shown(L"There is no Movie to export"));
  // Without a project the two verbs answer differently: "movie" shows a message and is cancelled,
  // "geometry" is refused as wrong parameters. Neither gets as far as asking for a file.
  EXPECT_EQ(Run(L"geometry"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_TRUE(QvTestPanels::FilePanels().empty());
}

TEST_F(QvCommandExportMovieTest, MovieTwiceStartsThenCancelsLeavingNoFile) {
  // Kept in a variable, unlike in the next test, because the count of begun movies is read at the
  // end.
  const boost::shared_ptr<QvMovieFileStandIn> spEditor = boost::make_shared<QvMovieFileStandIn>();
  const QvScopedHost<QvMovieEditor> scopedMovieEditor(spEditor);
  SavedProject();
  const fs::path fsMovie = m_fsFolder / "Song.mov";
  // The answer has to be in place before the command runs, as the panel is asked for within that
  // call.
  QvTestPanels::AnswerFilePanel(Wide(fsMovie));
  ASSERT_EQ(Run(L"movie"), QV_CMDRESULT_OK);
  const qvFilePanelRequest panel = QvTestPanels::FilePanels().back();
  EXPECT_EQ(panel.wszTitle, L"Export Movie");
  // The slide as the teacher knows it, by its number (its template's title not yet typed over).
  EXPECT_EQ(panel.wszMessage, L"Object To Export: Slide 1");
  EXPECT_EQ(panel.wszProposedName, L"Slide 1.mov");  // the slide by its number, with the first format's extension
  EXPECT_EQ(panel.vFilters, (std::vector<qvFileFilter>{QV_FILEFILTER_MOV, QV_FILEFILTER_M4A}));
  const boost::shared_ptr<QvControllerMovie> spMovie = QvControllerMovie::Get_spControllerMovie();
  EXPECT_TRUE(spMovie->Get_bRendering());
  EXPECT_GT(spMovie->Get_nFrames(), 0u);
  // While the export runs, the file stands under the chosen name with ".temp" added, here
  // "Song.mov.temp".
  EXPECT_TRUE(fs::exists(fs::path(fsMovie.string() + ".temp")));

  // The same word now takes the other branch: with a rendering in progress it cancels and still
  // returns OK. No panel answer is needed this time.
  ASSERT_EQ(Run(L"movie"), QV_CMDRESULT_OK);
  EXPECT_FALSE(spMovie->Get_bRendering());
  EXPECT_FALSE(fs::exists(fsMovie));
  EXPECT_FALSE(fs::exists(fs::path(fsMovie.string() + ".temp")));
  // Still one, so the second command did not begin another movie before cancelling.
  EXPECT_EQ(spEditor->m_nBegun, 1);
}

TEST_F(QvCommandExportMovieTest, AFrameThatCannotBeHadEndsTheExportAndRemovesItsFile) {
  const QvScopedHost<QvMovieEditor> scopedMovieEditor(boost::make_shared<QvMovieFileStandIn>());
  SavedProject();
  const fs::path fsMovie = m_fsFolder / "Song.mov";
  QvTestPanels::AnswerFilePanel(Wide(fsMovie));
  ASSERT_EQ(Run(L"movie"), QV_CMDRESULT_OK);
  // Headless, the canvas has no picture to add.
  const boost::shared_ptr<QvControllerMovie> spMovie = QvControllerMovie::Get_spControllerMovie();
  // Despite its name this call does work: it tries to add the next frame, and when that fails it
  // ends the export and removes the file before returning true.
  EXPECT_TRUE(spMovie->Get_bPostAnimateRedraw());
  EXPECT_FALSE(spMovie->Get_bRendering());
  EXPECT_FALSE(spMovie->Get_bFinishing());
  EXPECT_FALSE(fs::exists(fs::path(fsMovie.string() + ".temp")));
  EXPECT_FALSE(fs::exists(fsMovie));
  // Frames are counted from 1 in the message, and the total can still be read from the controller
  // after the export has ended.
  EXPECT_TRUE(QvTestPanels::Shown(L"The movie \"" + Wide(fsMovie) + L"\" could not be written: frame 1 of " +
                                  std::to_wstring(spMovie->Get_nFrames()) + L" could not be added."));
}

TEST_F(QvCommandExportMovieTest, WithoutMovieServicesTheExportDoesNotStartAndSaysSo) {
  SavedProject();
  const fs::path fsMovie = m_fsFolder / "Song.mov";
  QvTestPanels::AnswerFilePanel(Wide(fsMovie));
  EXPECT_EQ(Run(L"movie"), QV_CMDRESULT_FAILED);
  EXPECT_TRUE(QvTestPanels::Shown(L"The movie \"" + Wide(fsMovie) + L"\" cannot be begun."));
  EXPECT_FALSE(QvControllerMovie::Get_spControllerMovie()->Get_bRendering());
  // The export must stop before it leaves a temporary file under the chosen name.
  EXPECT_FALSE(fs::exists(fs::path(fsMovie.string() + ".temp")));
}

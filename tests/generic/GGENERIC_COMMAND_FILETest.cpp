// The file command's project verbs run by commands against a project in a temporary folder: the
// panels and questions are answered by script, the files on disk read by pugixml.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <optional>
#include <cstdlib>
#include <iterator>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "support/QvTestPanels.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace fs = std::filesystem;

namespace {

// A stand-in for the widget layer's session that counts its calls and can fail.
class QvCountingSession : public QvAppSessionHost {
public:
  bool RestartAppSession() override {
    ++m_nRestarts;
    return m_bRestartSucceeds && QvAppSessionHost::RestartAppSession();
  }
  bool EndAppSession() override {
    ++m_nEnds;
    return m_bEndSucceeds;
  }
  int m_nRestarts = 0;
  int m_nEnds = 0;
  bool m_bRestartSucceeds = true;
  bool m_bEndSucceeds = true;
};

struct qvEntryOnDisk {
  std::string szMedia;
  std::string szPath;
  bool operator==(const qvEntryOnDisk& o) const { return szMedia == o.szMedia && szPath == o.szPath; }
};

}  // namespace

class QvCommandFileTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
    QvControllerSPanel::Get_spControllerSPanel()->Clear();
    m_spSession = boost::make_shared<QvCountingSession>();
    m_scopedAppSessionHost.emplace(m_spSession);
  }
  std::optional<QvScopedHost<QvAppSessionHost>> m_scopedAppSessionHost;

  static int Run(const wchar_t* wszParams) {
    return QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", wszParams);
  }
  static std::wstring Wide(const fs::path& fsPath) { return QvUtf8::Decode(fsPath.string()); }

  // A new in-memory project as the program makes one: a slide and its notation, nothing modified.
  static boost::shared_ptr<QvProject> NewUntitled() {
    EXPECT_TRUE(Library()->GenNewProject(L"", true));
    return QvLibrary::Get_spTargetProject();
  }

  // Kind, uuid and path of each entry of the project's index, as an outside reader sees them.
  static std::map<std::string, qvEntryOnDisk> IndexEntries(const fs::path& fsFolder) {
    pugi::xml_document index;
    EXPECT_TRUE(index.load_file((fsFolder / "index.xml").c_str()));
    std::map<std::string, qvEntryOnDisk> mapEntries;
    for (const pugi::xml_node entry : index.child("project").children("mediaentry"))
      mapEntries[entry.attribute("uuid").value()] = {entry.attribute("media").value(), entry.attribute("path").value()};
    return mapEntries;
  }

  static std::string Lower(std::string sz) {
    for (char& c : sz) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return sz;
  }

  static std::map<std::string, qvEntryOnDisk> LibraryEntries(const fs::path& fsFolder) {
    std::map<std::string, qvEntryOnDisk> mapEntries;
    const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
    for (unsigned zi = 0; const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(zi); ++zi)
      mapEntries[QvUtf8::Encode(spEntry->Get_wszUuid())] = {
          Lower(QvUtf8::Encode(QvGenericUtils::Get_wszMedia(spEntry->Get_eMedia(), QV_IMAGE_BITMAP))),
          fs::relative(QvStdPath(spEntry->Get_wfsPath()), fsFolder).generic_string()};
    return mapEntries;
  }

  boost::shared_ptr<QvCountingSession> m_spSession;
};

TEST_F(QvCommandFileTest, AProjectSavedThroughThePanelReopensWithEveryEntryItsKindUuidAndPath) {
  NewUntitled();
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  QvTestPanels::AnswerFilePanel(Wide(fsFolder));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(QvTestPanels::FilePanels().size(), 1u);
  const qvFilePanelRequest save = QvTestPanels::FilePanels()[0];
  EXPECT_FALSE(save.bOpen);
  EXPECT_EQ(save.wszTitle, L"Save Project");
  EXPECT_EQ(save.vFilters, std::vector<qvFileFilter>{QV_FILEFILTER_LESSON});

  const std::map<std::string, qvEntryOnDisk> mapSaved = IndexEntries(fsFolder);
  ASSERT_EQ(mapSaved.size(), 3u);
  std::vector<std::string> vszMedia;
  for (const auto& [szUuid, entry] : mapSaved) {
    EXPECT_FALSE(szUuid.empty());
    vszMedia.push_back(entry.szMedia);
    // Each slide, notation and scene file is a native file an outside reader takes.
    pugi::xml_document file;
    EXPECT_TRUE(file.load_file((fsFolder / entry.szPath).c_str())) << entry.szPath;
    EXPECT_STREQ(file.document_element().name(), entry.szMedia.c_str()) << entry.szPath;
  }
  std::sort(vszMedia.begin(), vszMedia.end());
  EXPECT_EQ(vszMedia, (std::vector<std::string>{"geometry", "notation", "slide"}));

  ASSERT_EQ(Run(L"close,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvTestPanels::QuestionTitles(), std::vector<std::wstring>{L"New Slideshow Project (\u2318N)"});
  EXPECT_TRUE(QvTestPanels::Shown(L"Are you sure you want to create a new slideshow project?"));
  EXPECT_EQ(m_spSession->m_nRestarts, 1);
  EXPECT_FALSE(QvLibrary::Get_spTargetProject()->Get_bPathComplete());

  QvTestPanels::Clear();
  QvTestPanels::AnswerFilePanel(Wide(fsFolder));
  ASSERT_EQ(Run(L"open,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(QvTestPanels::FilePanels().size(), 1u);
  const qvFilePanelRequest open = QvTestPanels::FilePanels()[0];
  EXPECT_TRUE(open.bOpen);
  EXPECT_FALSE(open.bChooseFolders);
  EXPECT_EQ(open.wszTitle, L"Open Project");
  EXPECT_EQ(open.vFilters, std::vector<qvFileFilter>{QV_FILEFILTER_LESSON});
  // The sheet reads the project; the slide's scene then generates its instrument, and says so;
  // what follows reads the textures of the instrument's wooden and printed parts.
  const std::vector<std::wstring> vwszProgress = QvTestPanels::Progress();
  ASSERT_GE(vwszProgress.size(), 3u);
  for (std::size_t zi = 3; zi < vwszProgress.size(); ++zi)
    EXPECT_TRUE(vwszProgress[zi] == L"Reading media..." || vwszProgress[zi] == L"Reading Media...") << vwszProgress[zi];
  EXPECT_EQ(std::vector<std::wstring>(vwszProgress.begin(), vwszProgress.begin() + 2),
            std::vector<std::wstring>(2, L"Reading project..."));
  EXPECT_EQ(vwszProgress[2].rfind(L"Generating ", 0), 0u) << vwszProgress[2];
  const std::map<std::string, qvEntryOnDisk> mapOpened = LibraryEntries(fsFolder);
  // The generated guitar's wooden parts take their texture images into the project as entries.
  ASSERT_GE(mapOpened.size(), mapSaved.size());
  for (const auto& [szUuid, entry] : mapOpened) {
    if (mapSaved.count(szUuid)) continue;
    EXPECT_EQ(entry.szMedia, "image") << entry.szPath;
    EXPECT_NE(entry.szPath.find("kd_"), std::string::npos) << entry.szPath;
  }
  for (const auto& [szUuid, entry] : mapSaved) {
    ASSERT_EQ(mapOpened.count(szUuid), 1u) << szUuid;
    EXPECT_EQ(mapOpened.at(szUuid).szMedia, entry.szMedia);
    EXPECT_EQ(mapOpened.at(szUuid).szPath, entry.szPath);
  }
  // Nothing was modified, so nothing was asked.
  EXPECT_TRUE(QvTestPanels::QuestionTitles().empty());
}

TEST_F(QvCommandFileTest, OpenTakesTheRestOfTheTextAsItsPathCommasIncluded) {
  NewUntitled();
  const fs::path fsFolder = m_fsFolder / "Verse, Chorus.lesson";
  QvTestPanels::AnswerFilePanel(Wide(fsFolder));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  NewUntitled();
  ASSERT_EQ(Run((L"open," + Wide(fsFolder)).c_str()), QV_CMDRESULT_OK);
  EXPECT_EQ(QvStdPath(QvLibrary::Get_spTargetProject()->Get_wfsPath()), fsFolder);
  EXPECT_TRUE(QvTestPanels::FilePanels().size() == 1u);  // only the save panel
}

TEST_F(QvCommandFileTest, APanelOrQuestionAnsweredCancelStopsTheVerbWithFive) {
  NewUntitled();
  QvTestPanels::CancelFilePanel();
  EXPECT_EQ(Run(L"open,0"), QV_CMDRESULT_CANCELED);
  QvTestPanels::CancelFilePanel();
  EXPECT_EQ(Run(L"save,0"), QV_CMDRESULT_CANCELED);
  EXPECT_FALSE(QvLibrary::Get_spTargetProject()->Get_bPathComplete());
  QvTestPanels::AnswerQuestion(false);
  EXPECT_EQ(Run(L"newproject,0"), QV_CMDRESULT_CANCELED);
  QvTestPanels::AnswerQuestion(false);
  QvLibrary::Get_spTargetProject()->Set_bModified(true);  // the exit asks only over unsaved changes
  EXPECT_EQ(Run(L"exit,0"), QV_CMDRESULT_CANCELED);
  EXPECT_EQ(m_spSession->m_nRestarts, 0);
  EXPECT_EQ(m_spSession->m_nEnds, 0);
  EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback(), L"file(exit,0) ...Canceled");
}

TEST_F(QvCommandFileTest, WrongParametersUnknownVerbsAndAFailedOpen) {
  NewUntitled();
  EXPECT_EQ(Run(L"open"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_TRUE(QvTestPanels::FilePanels().empty());
  EXPECT_EQ(Run(L"import,anything"), QV_CMDRESULT_OK);
  EXPECT_EQ(Run(L"nosuchverb,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvProject> spBefore = QvLibrary::Get_spTargetProject();
  EXPECT_EQ(Run((L"open," + Wide(m_fsFolder / "Missing.lesson")).c_str()), QV_CMDRESULT_FAILED);
  EXPECT_EQ(QvLibrary::Get_spTargetProject(), spBefore);
  m_spSession->m_bRestartSucceeds = false;
  EXPECT_EQ(Run(L"newproject,0"), QV_CMDRESULT_FAILED);
}

// A lesson whose index the reader refuses leaves the program on the project it had: that project is
// still the target, its slide still the one edited, and saving and making a slide work on it.
TEST_F(QvCommandFileTest, ARefusedLessonLeavesTheOpenProjectTheOneTheCommandsWorkOn) {
  const std::vector<std::pair<const char*, const char*>> vDamaged = {
      {"Cut.lesson", "<?xml version=\"1.0\" ?>\n<project language=\"0\">\n<mediaentry media=\"slide\" "},
      {"Other.lesson", "<?xml version=\"1.0\" ?>\n<slide name=\"not a project\"/>\n"},
      {"Binary.lesson", "\x89PNG\r\n\x1a\n\0\0\0"},
  };
  NewUntitled();
  QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Song.lesson"));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvProject> spOpen = QvLibrary::Get_spTargetProject();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  QvOSDependent::Get_spOSDependent()->OSApp_ClearRecentPathNames();
  for (const auto& [szFolder, szIndex] : vDamaged) {
    const fs::path fsBroken = m_fsFolder / szFolder;
    fs::create_directories(fsBroken);
    std::ofstream(fsBroken / "index.xml", std::ios::binary) << szIndex;
    QvTestPanels::Clear();
    QvTestPanels::AnswerFilePanel(Wide(fsBroken));
    EXPECT_EQ(Run(L"open,0"), QV_CMDRESULT_FAILED) << szFolder;
    EXPECT_EQ(QvTestPanels::Messages().size(), 1u) << szFolder;  // the reader says why, once
    EXPECT_EQ(QvLibrary::Get_spTargetProject(), spOpen) << szFolder;
    EXPECT_EQ(QvLibrary::Get_spTargetSlide(), spSlide) << szFolder;
    EXPECT_EQ(QvStdPath(QvUIFileIO::Get_spUIFileIO()->Get_wfsProjectFolder()), m_fsFolder / "Song.lesson") << szFolder;
  }
  // A refused folder is no recent document.
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->OSApp_Get_vwszRecentPathNames().empty());
  spOpen->Set_bModified(true);
  EXPECT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  EXPECT_FALSE(spOpen->Get_bModified());
  const unsigned nSlides = spOpen->Get_nMediaEntriesByType(QV_MEDIA_SLIDE);
  EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"create", L"slide,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(spOpen->Get_nMediaEntriesByType(QV_MEDIA_SLIDE), nSlides + 1);
}

// The XML parser's allocations failing for good from each one of an open in turn (the index's,
// then each slide's and notation's): the lesson that does not open is said once, as not opened
// for want of memory, and none of its files is called broken; the program goes on with a lesson
// whose commands work. Memory back, the lesson opens.
namespace {
long s_nParserAllocationsLeft = -1;
void* FailingParserAllocation(std::size_t n) {
  if (s_nParserAllocationsLeft == 0) return nullptr;
  if (s_nParserAllocationsLeft > 0) --s_nParserAllocationsLeft;
  return std::malloc(n);
}
void FreeParserAllocation(void* p) { std::free(p); }
}  // namespace

TEST_F(QvCommandFileTest, AnOpenThatRunsOutOfMemorySaysOnceWhichLessonWasNotOpened) {
  NewUntitled();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"create", L"slide,0"), QV_CMDRESULT_OK);
  const fs::path fsFolder = m_fsFolder / "Term.lesson";
  QvTestPanels::AnswerFilePanel(Wide(fsFolder));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  const unsigned nSlides = QvLibrary::Get_spTargetProject()->Get_nMediaEntriesByType(QV_MEDIA_SLIDE);
  ASSERT_GE(nSlides, 4u);

  const pugi::allocation_function pfnAllocate = pugi::get_memory_allocation_function();
  const pugi::deallocation_function pfnFree = pugi::get_memory_deallocation_function();
  const auto open = [&](long nFailAt) {
    QvTestPanels::Clear();
    QvTestPanels::AnswerFilePanel(Wide(fsFolder));
    s_nParserAllocationsLeft = nFailAt < 0 ? (1L << 40) : nFailAt;
    pugi::set_memory_management_functions(FailingParserAllocation, FreeParserAllocation);
    const int eResult = Run(L"open,0");
    pugi::set_memory_management_functions(pfnAllocate, pfnFree);
    return eResult;
  };
  ASSERT_EQ(open(-1), QV_CMDRESULT_OK);
  const long nAllocations = (1L << 40) - s_nParserAllocationsLeft;
  ASSERT_GT(nAllocations, static_cast<long>(nSlides));
  int nRefused = 0;
  for (long nFailAt = 0; nFailAt < nAllocations; ++nFailAt) {
    if (open(nFailAt) == QV_CMDRESULT_OK) continue;
    ++nRefused;
    const std::vector<std::wstring> vwszMessages = QvTestPanels::Messages();
    ASSERT_EQ(vwszMessages.size(), 1u) << "the parser's allocation " << nFailAt << " of " << nAllocations << " failed";
    EXPECT_EQ(vwszMessages[0].find(L"well-formed"), std::wstring::npos) << vwszMessages[0];
    EXPECT_NE(vwszMessages[0].find(L"not enough memory"), std::wstring::npos) << vwszMessages[0];
    EXPECT_NE(vwszMessages[0].find(Wide(fsFolder)), std::wstring::npos) << vwszMessages[0];
    ASSERT_TRUE(QvLibrary::Get_spTargetProject()) << nFailAt;
  }
  EXPECT_GT(nRefused, static_cast<int>(nSlides)) << "the open's reads did not each run out of memory";
  // The program goes on: memory back, the lesson opens whole.
  ASSERT_EQ(open(-1), QV_CMDRESULT_OK);
  EXPECT_EQ(QvLibrary::Get_spTargetProject()->Get_nMediaEntriesByType(QV_MEDIA_SLIDE), nSlides);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(QvCommandFileTest, AModifiedDocumentIsOfferedForSavingAndAFailedOrCancelledSaveStopsTheVerb) {
  const boost::shared_ptr<QvProject> spProject = NewUntitled();
  spProject->Set_bModified(true);
  // "Yes" to the save question, then the save panel is cancelled: nothing may be thrown away.
  struct qvCase {
    const wchar_t* wszParams;
    bool bAsksFirst;  // the verb's own question comes before the save question
  };
  for (const qvCase& c : {qvCase{L"newproject,0", true}, qvCase{L"close,0", true}, qvCase{L"open,0", false},
                          qvCase{L"exit,0", true}}) {
    QvTestPanels::Clear();
    QvTestPanels::CancelFilePanel();
    EXPECT_EQ(Run(c.wszParams), QV_CMDRESULT_CANCELED) << c.wszParams;
    const std::vector<std::wstring> vwszTitles = QvTestPanels::QuestionTitles();
    ASSERT_FALSE(vwszTitles.empty()) << c.wszParams;
    EXPECT_EQ(vwszTitles.back(), L"Document Changed") << c.wszParams;
    EXPECT_EQ(vwszTitles.size(), c.bAsksFirst ? 2u : 1u) << c.wszParams;
    EXPECT_TRUE(QvTestPanels::Shown(L"Do you want to save the changes you made in the document \"" +
                                    spProject->Get_wszName() + L"\"?"));
    EXPECT_EQ(QvLibrary::Get_spTargetProject(), spProject) << c.wszParams;
    EXPECT_TRUE(spProject->Get_bModified()) << c.wszParams;
  }
  EXPECT_EQ(m_spSession->m_nRestarts, 0);
  EXPECT_EQ(m_spSession->m_nEnds, 0);

  // "No" goes on without saving.
  QvTestPanels::Clear();
  QvTestPanels::AnswerQuestion(true);
  QvTestPanels::AnswerQuestion(false);
  EXPECT_EQ(Run(L"newproject,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spSession->m_nRestarts, 1);
  EXPECT_TRUE(QvTestPanels::FilePanels().empty());
}

// Whichever part changed, the question names the lesson the save writes, by the name its window
// shows: a change of the slide alone named the slide's file ("Slide00.xli").
TEST_F(QvCommandFileTest, TheSaveQuestionIsAskedWithoutATargetSlideAndNamesTheLesson) {
  const boost::shared_ptr<QvProject> spProject = NewUntitled();
  QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Waltz in Three.lesson"));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  spSlide->Set_bModified(true);
  ASSERT_FALSE(spProject->Get_bModified());
  QvTestPanels::Clear();
  QvTestPanels::AnswerQuestion(false);
  EXPECT_EQ(QvStlCommandFile::SaveModifiedDocs(), QV_CMDRESULT_OK);
  ASSERT_EQ(QvTestPanels::QuestionTitles(), std::vector<std::wstring>{L"Document Changed"});
  EXPECT_TRUE(QvTestPanels::Shown(L"Do you want to save the changes you made in the document \"Waltz in Three\"?"))
      << QvUtf8::Encode(QvTestPanels::Messages().empty() ? L"" : QvTestPanels::Messages().back());

  // Without a target slide a modified project is still offered.
  QvTestPanels::Clear();
  for (QvId& id : QvItem::m_systemInfo.m_idTargets)
    if (id == spSlide->Get_id()) id = QvId();
  spSlide->Set_bTarget(false);
  spProject->Set_bModified(true);
  QvTestPanels::AnswerQuestion(false);
  EXPECT_EQ(QvStlCommandFile::SaveModifiedDocs(), QV_CMDRESULT_OK);
  EXPECT_EQ(QvTestPanels::QuestionTitles(), std::vector<std::wstring>{L"Document Changed"});
}

TEST_F(QvCommandFileTest, SaveAsCopiesTheFolderAndRefusesADestinationInsideTheProject) {
  NewUntitled();
  const fs::path fsOld = m_fsFolder / "Old.lesson";
  QvTestPanels::AnswerFilePanel(Wide(fsOld));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  WriteFile("Old.lesson/Notes/teacher.txt", "keep me");

  const fs::path fsInside = fsOld / "Backup.lesson";
  QvTestPanels::AnswerFilePanel(Wide(fsInside));
  EXPECT_EQ(Run(L"saveas,0"), QV_CMDRESULT_FAILED);
  EXPECT_FALSE(fs::exists(fsInside));
  EXPECT_TRUE(QvTestPanels::Shown(L"Error in copying folder \n" + Wide(fsOld)));
  EXPECT_EQ(QvStdPath(QvLibrary::Get_spTargetProject()->Get_wfsPath()), fsOld);

  const fs::path fsNew = m_fsFolder / "New.lesson";
  QvTestPanels::AnswerFilePanel(Wide(fsNew));
  ASSERT_EQ(Run(L"saveas,0"), QV_CMDRESULT_OK);
  EXPECT_TRUE(fs::exists(fsNew / "Notes" / "teacher.txt"));
  EXPECT_EQ(QvStdPath(QvLibrary::Get_spTargetProject()->Get_wfsPath()), fsNew);
  EXPECT_EQ(IndexEntries(fsNew).size(), 3u);
}

TEST_F(QvCommandFileTest, TheSetupPanelsProjectPathSparesTheSavePanel) {
  NewUntitled();
  const fs::path fsFolder = m_fsFolder / "Panel.lesson";
  QvControllerSPanel::Get_spControllerSPanel()->Set_wfsPath(QV_SPANELPATH_PROJECT, QvBoostPath(fsFolder));
  EXPECT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvTestPanels::FilePanels().empty());
  EXPECT_TRUE(fs::exists(fsFolder / "index.xml"));
}

// Right after a save nothing would be lost: the exit goes without its question, and then asks it
// again once something changed.
TEST_F(QvCommandFileTest, ExitAsksOnlyOverUnsavedChanges) {
  const boost::shared_ptr<QvProject> spProject = NewUntitled();
  QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Song.lesson"));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  QvTestPanels::Clear();
  EXPECT_EQ(Run(L"exit,0"), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvTestPanels::QuestionTitles().empty());
  EXPECT_EQ(m_spSession->m_nEnds, 1);
  QvLibrary::Get_spTargetSlide()->Set_bModified(true);
  QvTestPanels::AnswerQuestion(false);
  EXPECT_EQ(Run(L"exit,0"), QV_CMDRESULT_CANCELED);
  EXPECT_EQ(QvTestPanels::QuestionTitles(), std::vector<std::wstring>{L"Exit"});
  EXPECT_EQ(m_spSession->m_nEnds, 1);
  EXPECT_TRUE(spProject->Get_bModified() || QvLibrary::Get_spTargetSlide()->Get_bModified());
}

// A slide edited and left for another is lost on leaving as surely as the one shown: the exit asks
// over any changed slide of the lesson, and the save question names it.
TEST_F(QvCommandFileTest, ExitAsksOverAChangedSlideThatIsNotShown) {
  const boost::shared_ptr<QvProject> spProject = NewUntitled();
  ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"create", L"slide,0"), QV_CMDRESULT_OK);
  QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / "Song.lesson"));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvSlide> spFirst = spProject->Get_spSlide(0);
  ASSERT_TRUE(spFirst);
  ASSERT_NE(spFirst, QvLibrary::Get_spTargetSlide());
  ASSERT_FALSE(spProject->Get_bModified());
  spFirst->Set_bModified(true);
  QvTestPanels::Clear();
  QvTestPanels::AnswerQuestion(false);
  EXPECT_EQ(Run(L"exit,0"), QV_CMDRESULT_CANCELED);
  EXPECT_EQ(QvTestPanels::QuestionTitles(), std::vector<std::wstring>{L"Exit"});
  EXPECT_EQ(m_spSession->m_nEnds, 0);
  QvTestPanels::Clear();
  QvTestPanels::AnswerQuestion(false);
  EXPECT_EQ(QvStlCommandFile::SaveModifiedDocs(), QV_CMDRESULT_OK);
  EXPECT_EQ(QvTestPanels::QuestionTitles(), std::vector<std::wstring>{L"Document Changed"});
  // The question names the lesson, which the save writes whole, not the slide that changed.
  EXPECT_TRUE(QvTestPanels::Shown(L"Do you want to save the changes you made in the document \"" + spProject->Get_wszName() +
                                  L"\"?"));
}

// Leaving a saved lesson with a change since: after "Are you sure you want to exit?" the save
// question offers Save (the lesson written, the session ended), Don't Save (no file of the lesson
// written, the session ended) and Cancel (the program stays, the change kept). Once a Yes saved
// without the teacher choosing.
TEST_F(QvCommandFileTest, LeavingWithUnsavedChangesOffersSaveDontSaveAndCancel) {
  const struct {
    qvSaveChanges eAnswer;
    int eResult;
    bool bWritten, bEnded;
  } aCases[] = {{QV_SAVECHANGES_SAVE, QV_CMDRESULT_OK, true, true},
                {QV_SAVECHANGES_DONT_SAVE, QV_CMDRESULT_OK, false, true},
                {QV_SAVECHANGES_CANCEL, QV_CMDRESULT_CANCELED, false, false}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(static_cast<int>(c.eAnswer));
    const boost::shared_ptr<QvProject> spProject = NewUntitled();
    const fs::path fsFolder = m_fsFolder / ("Song" + std::to_string(static_cast<int>(c.eAnswer)) + ".lesson");
    QvTestPanels::AnswerFilePanel(Wide(fsFolder));
    ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
    const fs::file_time_type tIndex = fs::last_write_time(fsFolder / "index.xml");
    // The index rewritten by a save is newer than the one written a moment ago.
    fs::last_write_time(fsFolder / "index.xml", tIndex - std::chrono::hours(1));
    spProject->Set_bModified(true);
    QvTestPanels::Clear();
    QvTestPanels::AnswerQuestion(true);  // "Are you sure you want to exit?"
    QvTestPanels::AnswerSaveChanges(c.eAnswer);
    const int nEnds = m_spSession->m_nEnds;
    EXPECT_EQ(Run(L"exit,0"), c.eResult);
    EXPECT_EQ(QvTestPanels::QuestionTitles(), (std::vector<std::wstring>{L"Exit", L"Document Changed"}));
    EXPECT_EQ(fs::last_write_time(fsFolder / "index.xml") != tIndex - std::chrono::hours(1), c.bWritten);
    EXPECT_EQ(spProject->Get_bModified(), !c.bWritten);
    EXPECT_EQ(m_spSession->m_nEnds, nEnds + (c.bEnded ? 1 : 0));
  }
}

TEST_F(QvCommandFileTest, ExitAsksUnlessTheWindowWasClosedAndReportsASessionThatWouldNotEnd) {
  NewUntitled();
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(true);
  const QvScopedValue scopedUserUsedCloseButtonToExit(QvStlCommandFile::m_bUserUsedCloseButtonToExit, true);
  m_spSession->m_bEndSucceeds = false;
  EXPECT_EQ(Run(L"exit,0"), QV_CMDRESULT_OK);
  EXPECT_FALSE(QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning());
  EXPECT_TRUE(QvTestPanels::QuestionTitles().empty());
  EXPECT_TRUE(QvTestPanels::Shown(L"Failed to end app session"));
  EXPECT_EQ(m_spSession->m_nEnds, 1);
}

namespace {

// Every file of a lesson folder but its QuickLook pictures (the window as the save found it), by
// its path inside the folder, with its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& fsFolder) {
  std::map<std::string, std::string> mapFiles;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fsFolder)) {
    if (!entry.is_regular_file()) continue;
    const std::string szPath = fs::relative(entry.path(), fsFolder).generic_string();
    if (szPath.rfind("QuickLook/", 0) == 0) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    mapFiles[szPath] = std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return mapFiles;
}

// The Trash of the test's own, so that an undo's files go nowhere near the user's.
class QvScopedDataHome {
public:
  explicit QvScopedDataHome(const fs::path& fsHome) {
    if (const char* sz = std::getenv("XDG_DATA_HOME")) m_oszOld = sz;
    setenv("XDG_DATA_HOME", fsHome.c_str(), 1);
  }
  ~QvScopedDataHome() {
    if (m_oszOld)
      setenv("XDG_DATA_HOME", m_oszOld->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }

private:
  std::optional<std::string> m_oszOld;
};

}  // namespace

// A teacher undoes a new slide, saves what she sees and redoes it: the save once emptied the redo
// history, so the redo did nothing, the slide's files stayed in the Trash and nothing said so.
// The save writes the lesson without the slide; after the redo the next save writes every file
// of the lesson as it was before the undo, byte for byte.
TEST_F(QvCommandFileTest, ASaveBetweenAnUndoAndItsRedoKeepsTheRedoAndTheLessonComesBackWhole) {
  const QvScopedDataHome dataHome(m_fsFolder / "data");
  const boost::shared_ptr<QvProject> spProject = NewUntitled();
  const fs::path fsFolder = m_fsFolder / "Song.lesson";
  QvTestPanels::AnswerFilePanel(Wide(fsFolder));
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  ASSERT_EQ(spManager->Execute(L"create", L"slide,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  const std::map<std::string, std::string> mapBefore = FolderFiles(fsFolder);
  const std::map<std::string, qvEntryOnDisk> mapIndexBefore = IndexEntries(fsFolder);
  ASSERT_EQ(spProject->Get_nMediaEntriesByType(QV_MEDIA_SLIDE), 2u);

  ASSERT_EQ(spManager->Execute(L"undo", L""), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  EXPECT_LT(IndexEntries(fsFolder).size(), mapIndexBefore.size());
  EXPECT_LT(FolderFiles(fsFolder).size(), mapBefore.size());  // the new slide's files are in the Trash
  EXPECT_EQ(spManager->Get_nRedo(), 1u);
  EXPECT_EQ(spManager->GetNextName(false, false), L"create");

  ASSERT_EQ(spManager->Execute(L"redo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(spProject->Get_nMediaEntriesByType(QV_MEDIA_SLIDE), 2u);
  ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(IndexEntries(fsFolder), mapIndexBefore);
  const std::map<std::string, std::string> mapAfter = FolderFiles(fsFolder);
  for (const auto& [szPath, szBytes] : mapBefore) {
    ASSERT_EQ(mapAfter.count(szPath), 1u) << "the redone lesson lacks " << szPath;
    EXPECT_TRUE(mapAfter.at(szPath) == szBytes) << szPath << " differs from its save before the undo";
  }
  // The new slide's picture was still to be drawn when the lesson was saved before the undo (no
  // GL here); the undo drew it, to send it to the Trash with the slide, and it comes back with it.
  for (const auto& [szPath, szBytes] : mapAfter)
    EXPECT_TRUE(mapBefore.count(szPath) || (szPath.rfind("Slide/", 0) == 0 && fs::path(szPath).extension() == ".xim"))
        << "the redone lesson gained " << szPath;
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// Undo, save, redo: the redo changes the lesson the save wrote, so the lesson is marked changed again
// and leaving asks to save it, by its name. The redo of an edit that leaves its marking to the
// history ("state", the lesson changed by it) is marked by what the edit marked; one that marks on
// its own (a new slide) is marked too. Left unmarked, the exit went without a word and the redone
// edit was lost.
TEST_F(QvCommandFileTest, ARedoAfterASaveMarksTheLessonChangedAndTheExitAsksToSaveItByName) {
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const struct {
    const wchar_t* wszCommand;
    const wchar_t* wszParams;
    const char* szLesson;
  } aCases[] = {{L"state", L"a", "Song.lesson"}, {L"create", L"slide,0", "Tune.lesson"}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(QvUtf8::Encode(c.wszCommand));
    const boost::shared_ptr<QvProject> spProject = NewUntitled();
    QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / c.szLesson));
    ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
    spManager->Reset();
    spProject->Set_bModified(true);  // what the edit changed
    ASSERT_EQ(spManager->Execute(c.wszCommand, c.wszParams), QV_CMDRESULT_OK);
    ASSERT_EQ(spManager->Execute(L"undo", L""), QV_CMDRESULT_OK);
    ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK);
    ASSERT_FALSE(QvStlCommandFile::Get_bUnsavedChanges());
    ASSERT_EQ(spManager->Execute(L"redo", L""), QV_CMDRESULT_OK);
    EXPECT_TRUE(spProject->Get_bModified());
    QvTestPanels::Clear();
    QvTestPanels::AnswerQuestion(true);   // "Are you sure you want to exit?"
    QvTestPanels::AnswerQuestion(false);  // the lesson left unsaved
    const int nEnds = m_spSession->m_nEnds;
    EXPECT_EQ(Run(L"exit,0"), QV_CMDRESULT_OK);
    EXPECT_EQ(QvTestPanels::QuestionTitles(), (std::vector<std::wstring>{L"Exit", L"Document Changed"}));
    const std::wstring wszName = QvUtf8::Decode(fs::path(c.szLesson).stem().string());
    EXPECT_TRUE(QvTestPanels::Shown(L"Do you want to save the changes you made in the document \"" + wszName + L"\"?"))
        << QvUtf8::Encode(QvTestPanels::Messages().empty() ? L"" : QvTestPanels::Messages().back());
    EXPECT_EQ(m_spSession->m_nEnds, nEnds + 1);
    QvTestPanels::Clear();
  }
}

// Only a save into the folder the lesson already has, or an export of a file of the lesson, keeps
// what can be redone: Save As and the first save of a new lesson give it another folder, and the
// undone slide's files would come back outside it; any other successful verb is a change of its own.
TEST_F(QvCommandFileTest, SaveAsAFirstSaveAndOtherVerbsEmptyTheRedoHistory) {
  const QvScopedDataHome dataHome(m_fsFolder / "data");
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  struct qvCase {
    const char* szName;
    bool bSavedFirst;        // the lesson has its folder before the undo
    const wchar_t* wszVerb;  // run between the undo and the redo
    const char* szAnswer;    // the save panel's answer, if it is shown
    unsigned nRedo;
  };
  for (const qvCase& c : {qvCase{"save in place", true, L"save,0", nullptr, 1u},
                          qvCase{"save of the playback", true, L"save,selected", nullptr, 1u},
                          qvCase{"save as", true, L"saveas,0", "Copy.lesson", 0u},
                          qvCase{"first save", false, L"save,0", "First.lesson", 0u},
                          qvCase{"export of the slide", true, L"export,slide", "Copy.xli", 1u},
                          qvCase{"export of the slide's MIDI", true, L"export,MIDI", "Chords.mid", 1u},
                          qvCase{"another verb", true, L"import,0", nullptr, 0u}}) {
    spManager->Reset();
    QvTestPanels::Clear();
    NewUntitled();
    if (c.bSavedFirst) {
      QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / (std::string(c.szName) + ".lesson")));
      ASSERT_EQ(Run(L"save,0"), QV_CMDRESULT_OK) << c.szName;
    }
    ASSERT_EQ(spManager->Execute(L"create", L"slide,0"), QV_CMDRESULT_OK) << c.szName;
    ASSERT_EQ(spManager->Execute(L"undo", L""), QV_CMDRESULT_OK) << c.szName;
    ASSERT_EQ(spManager->Get_nRedo(), 1u) << c.szName;
    if (c.szAnswer) QvTestPanels::AnswerFilePanel(Wide(m_fsFolder / c.szAnswer));
    ASSERT_EQ(Run(c.wszVerb), QV_CMDRESULT_OK) << c.szName;
    EXPECT_EQ(spManager->Get_nRedo(), c.nRedo) << c.szName;
  }
}

// The preferences kept in the program's INI file through QSettings: what one run writes, an outside
// reader (Python's configparser) finds key by key, the next run reads back, and a file that cannot
// be written is said once.
#include "QvUserDefaultsQt.h"
#include "basics/QvBasicsState.h"
#include "basics/QvProcessState.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "support/QvRunProgram.h"
#include "support/QvTestLog.h"
#include "support/QvTestScratch.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Every "key=value" line of the file's [General] section as configparser reads it (keys kept
// as written, no interpolation).
std::map<std::string, std::string> ReadWithConfigParser(const fs::path& ini) {
  const char* const szScript =
      "import configparser, sys\n"
      "ini = configparser.ConfigParser(interpolation=None)\n"
      "ini.optionxform = str\n"
      "ini.read(sys.argv[1], encoding='utf-8')\n"
      "for k, v in ini['General'].items(): print(k + '\\t' + v)\n";
  int iStatus = 0;
  const std::string szOut = QvRunProgram({"/usr/bin/python3", "-c", szScript, ini.string()}, &iStatus, false);
  EXPECT_EQ(iStatus, 0) << szOut;
  std::map<std::string, std::string> mapValues;
  std::istringstream in(szOut);
  std::string szLine;
  while (std::getline(in, szLine)) {
    const std::size_t zi = szLine.find('\t');
    if (zi != std::string::npos) mapValues[szLine.substr(0, zi)] = szLine.substr(zi + 1);
  }
  return mapValues;
}

class QvUserDefaultsQtTest : public ::testing::Test {
protected:
  void SetUp() override { fs::create_directories(m_fsFolder); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_fsFolder, ec);
  }
  boost::shared_ptr<QvUserDefaultsQt> NewStore() {
    return boost::make_shared<QvUserDefaultsQt>(QString::fromStdString(m_fsIni.string()));
  }
  // A folder of each test's own: QSettings keeps a file it read in the process, and a file written
  // again within the same second under the same name may be taken for the one it knows.
  const fs::path m_fsFolder =
      QvTestScratchPath(std::string("userdefaults_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  const fs::path m_fsIni = m_fsFolder / "Quirabelle.ini";
};

TEST_F(QvUserDefaultsQtTest, ARunsPreferencesReachTheFileKeyByKeyAndComeBackInTheNextRun) {
  {
    const QvScopedHost<QvUserDefaults> store(NewStore());
    const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
    ASSERT_TRUE(spPreferences->Set_iParameter(L"General.Template", 5));
    ASSERT_TRUE(spPreferences->Set_fParameter(L"MIDI.SynthReverb", 0.1f));
    ASSERT_TRUE(spPreferences->Set_fParameter(L"UIStates.fSURF_PT_OFFSET", 0.012f));
    ASSERT_TRUE(spPreferences->Set_wszParameter(L"Advanced.AuthorName", L"Zo\u00eb Adair"));
    ASSERT_TRUE(spPreferences->Set_bParameter(L"Advanced.CheckAtStartup", false));
    ASSERT_TRUE(spPreferences->NSUserDefault_Write());
  }
  const std::map<std::string, std::string> mapFile = ReadWithConfigParser(m_fsIni);
  // Numbers in the C locale, floats in the shortest text that reads back as the same float.
  const std::map<std::string, std::string> mapExpected = {
      {"General.Template", "5"},
      {"MIDI.SynthReverb", "0.1"},
      {"UIStates.fSURF_PT_OFFSET", "0.012"},
      {"Advanced.AuthorName", "Zo\xc3\xab Adair"},
      {"View.AnimateZoomAndPan", "true"},
      {"UIStates.FocusRecentSearches", "h|c*|s*"},
      // The software-update switches under their bare names.
      {"CheckAtStartup", "false"},
      {"AutomaticallyUpdate", "true"},
  };
  for (const auto& expected : mapExpected) {
    const auto it = mapFile.find(expected.first);
    ASSERT_NE(it, mapFile.end()) << expected.first;
    EXPECT_EQ(it->second, expected.second) << expected.first;
  }
  // Headings and the group-prefixed update switches are never stored.
  for (const char* szAbsent : {"General.Slides", "Advanced.CheckAtStartup", "OpenGL.Capabilities"})
    EXPECT_EQ(mapFile.count(szAbsent), 0u) << szAbsent;

  // The next run: a fresh catalogue with its defaults, then the file.
  QvProcessState::Reset_All();
  const QvScopedHost<QvUserDefaults> store(NewStore());
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  ASSERT_EQ(spPreferences->Get_iParameter(L"General.Template"), 3);
  ASSERT_TRUE(spPreferences->NSUserDefault_Read());
  EXPECT_EQ(spPreferences->Get_iParameter(L"General.Template"), 5);
  EXPECT_EQ(spPreferences->Get_fParameter(L"MIDI.SynthReverb"), 0.1f);
  EXPECT_EQ(spPreferences->Get_fParameter(L"UIStates.fSURF_PT_OFFSET"), 0.012f);
  EXPECT_EQ(spPreferences->Get_wszParameter(L"Advanced.AuthorName"), L"Zo\u00eb Adair");
  EXPECT_FALSE(spPreferences->Get_bParameter(L"Advanced.CheckAtStartup"));
  EXPECT_TRUE(spPreferences->Get_bParameter(L"Advanced.AutomaticallyUpdate"));
}

TEST_F(QvUserDefaultsQtTest, HandEditedValuesOfTheWrongKindLeaveTheDefaults) {
  std::ofstream(m_fsIni) << "[General]\n"
                            "General.Template=seven\n"
                            "General.Resolution=2\n"
                            "Advanced.Bpm=100000\n"
                            "MIDI.SynthReverb=nan\n"
                            "View.Nashville=yes\n"
                            "UIStates.DrawModeGeoInstruments=3, 1, 0\n";
  const QvScopedHost<QvUserDefaults> store(NewStore());
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  ASSERT_TRUE(spPreferences->NSUserDefault_Read());
  EXPECT_EQ(spPreferences->Get_iParameter(L"General.Template"), 3);
  EXPECT_EQ(spPreferences->Get_iParameter(L"General.Resolution"), 2);
  // A number past the setting's range is kept at its end.
  EXPECT_EQ(spPreferences->Get_iParameter(L"Advanced.Bpm"), QV_BPM_MAX);
  EXPECT_EQ(spPreferences->Get_fParameter(L"MIDI.SynthReverb"), 0.5f);
  EXPECT_FALSE(spPreferences->Get_bParameter(L"View.Nashville"));
  // An unquoted list is QSettings' list, not a text of ours: the declared models stay.
  EXPECT_NE(spPreferences->Get_wszParameter(L"UIStates.DrawModeGeoInstruments").rfind(L"3, 1, 0", 0), 0u);
}

TEST_F(QvUserDefaultsQtTest, AFileThatCannotBeWrittenIsSaidOnceNamingIt) {
  // The settings' folder is a plain file: nothing can be written below it.
  const fs::path fsBlocked = m_fsFolder / "blocked";
  std::ofstream(fsBlocked) << "not a folder";
  const QvScopedHost<QvUserDefaults> store(
      boost::make_shared<QvUserDefaultsQt>(QString::fromStdString((fsBlocked / "Quirabelle.ini").string())));
  const QvTestLog log;
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  EXPECT_FALSE(spPreferences->NSUserDefault_Write());
  EXPECT_FALSE(spPreferences->NSUserDefault_Write());
  unsigned nReports = 0;
  for (const std::wstring& wszLine : log.Lines())
    if (wszLine.find(L"blocked/Quirabelle.ini") != std::wstring::npos) ++nReports;
  EXPECT_EQ(nReports, 1u);
}

}  // namespace

// The help, update and admin commands: the about box, the named refreshes matched on the whole
// text, and the administrator's tools refused outside administrator mode.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <vector>
#include <optional>

#include "GGENERIC_CommandFixture.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GSITEM.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "support/QvTestScratch.h"

namespace {

// A stand-in for the floating boxes that records the refresh codes asked of them.
class QvRefreshRecorder : public QvLibraryHost {
public:
  void UpdateFloatingBoxes(qvUIUpdate eCode, int) override { m_viCodes.push_back(eCode); }
  std::vector<int> m_viCodes;
};

}  // namespace

class QvCommandHelpTest : public QvCommandTest {
protected:
  void SetUp() override {
    QvCommandTest::SetUp();
    m_spBoxes = boost::make_shared<QvRefreshRecorder>();
    m_scopedLibraryHost.emplace(m_spBoxes);
  }
  std::optional<QvScopedHost<QvLibraryHost>> m_scopedLibraryHost;
  boost::shared_ptr<QvRefreshRecorder> m_spBoxes;
};

TEST_F(QvCommandHelpTest, AboutShowsTheSplashBoxAndAnythingElseNothing) {
  for (const wchar_t* wszParams : {L"index", L"", L"about,0", L"About"}) {
    EXPECT_EQ(Run(L"help", wszParams), QV_CMDRESULT_OK);
    EXPECT_EQ(QvFloatingBoxStatics::Get_ePoppedFloatingBox(), -1) << wszParams;
  }
  EXPECT_EQ(Run(L"help", L"about"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvFloatingBoxStatics::Get_ePoppedFloatingBox(), 12);
}

TEST_F(QvCommandHelpTest, AnUpdateIsNamedByTheWholeText) {
  // Every word of the update command with the refresh code it stands for; 14 has no word.
  const std::vector<std::pair<const wchar_t*, int>> vCases = {
      {L"apptitle", 12}, {L"edited_movie", 16}, {L"redraw", 0}, {L"fbeatbox", 15}, {L"inspector", 1},
      {L"property_fields", 2}, {L"position_boxes", 3}, {L"switch_space", 4}, {L"reset_displists_all", 5},
      {L"reset_displists_caption", 6}, {L"reset_displists_view", 7}, {L"need_reposition", 8},
      {L"need_reposition_all", 9}, {L"switch_instrument", 10}, {L"connector_cache", 11}, {L"geometry_preview", 13}};
  for (const auto& [wszName, eCode] : vCases) {
    m_spBoxes->m_viCodes.clear();
    EXPECT_EQ(Run(L"update", wszName), QV_CMDRESULT_OK);
    EXPECT_EQ(m_spBoxes->m_viCodes, std::vector<int>{eCode}) << eCode;
  }
  m_spBoxes->m_viCodes.clear();
  for (const wchar_t* wszParams : {L"apptitle,0", L"AppTitle", L"nosuch", L""})
    EXPECT_EQ(Run(L"update", wszParams), QV_CMDRESULT_OK);
  EXPECT_TRUE(m_spBoxes->m_viCodes.empty());
}

TEST_F(QvCommandHelpTest, TheAdministratorsToolsAskForAdministratorMode) {
  EXPECT_EQ(Run(L"admin", L"bmp_to_xim,0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"admin", L"bmp_to_xim"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_TRUE(QvTestPanels::FilePanels().empty());
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"admin(bmp_to_xim) ...Wrong paramaters");

  const QvScopedValue scopedDesignMode(QvItem::m_systemInfo.m_bDesignMode, true);
  EXPECT_EQ(Run(L"admin", L"bmp_to_xim"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"admin", L"random,0"), QV_CMDRESULT_OK);
  EXPECT_TRUE(m_spBoxes->m_viCodes.empty());
  EXPECT_EQ(Run(L"admin", L"bmp_to_xim,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spBoxes->m_viCodes, std::vector<int>{0});
}

// Each verb runs its tool of the resource converter: the panel asks for the tool's kind of file, and
// a file that cannot be read is told once, naming it and why, while the command still succeeds.
TEST_F(QvCommandHelpTest, EachAdministratorsVerbRunsItsTool) {
  const QvScopedValue scopedDesignMode(QvItem::m_systemInfo.m_bDesignMode, true);
  const struct {
    const wchar_t* wszVerb;
    qvFileFilter eFilter;
    const wchar_t* wszFailure;
  } aCases[] = {{L"split_bmp", QV_FILEFILTER_BMP, L"The picture \"sheet_4.bmp\" cannot be read: the file does not exist."},
                {L"bmp_to_xim", QV_FILEFILTER_BMP, L"The picture \"sheet_4.bmp\" cannot be read: the file does not exist."},
                {L"xim_to_xim", QV_FILEFILTER_XIM, L"The image \"sheet_4.bmp\" cannot be read: the file does not exist."},
                {L"bmp_to_txf", QV_FILEFILTER_BMP, L"The picture \"sheet_4.bmp\" cannot be read: the file does not exist."},
                {L"txf_to_bmp", QV_FILEFILTER_BMP, L"The picture \"sheet_4.bmp\" cannot be read: the file does not exist."}};
  for (const auto& k : aCases) {
    QvTestPanels::Clear();
    m_spBoxes->m_viCodes.clear();
    QvTestPanels::AnswerFilePanel(L"/nonexistent/sheet_4.bmp");
    EXPECT_EQ(Run(L"admin", (std::wstring(k.wszVerb) + L",0").c_str()), QV_CMDRESULT_OK) << k.wszVerb;
    const std::vector<qvFilePanelRequest> vPanels = QvTestPanels::FilePanels();
    ASSERT_EQ(vPanels.size(), 1u) << k.wszVerb;
    EXPECT_TRUE(vPanels[0].bOpen) << k.wszVerb;
    EXPECT_EQ(vPanels[0].vFilters, std::vector<qvFileFilter>{k.eFilter}) << k.wszVerb;
    // One alert, naming the file and the reason.
    EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{k.wszFailure}) << k.wszVerb;
    EXPECT_EQ(m_spBoxes->m_viCodes, std::vector<int>{0}) << k.wszVerb;
  }
  // A file that is there but is no picture: the picture reader tells it, naming it, and the tool
  // adds nothing.
  const std::filesystem::path bad = QvTestScratchPath("bad.bmp");
  std::ofstream(bad, std::ios::binary) << "BM this is no picture";
  for (const wchar_t* wszVerb : {L"bmp_to_xim", L"split_bmp", L"bmp_to_txf"}) {
    QvTestPanels::Clear();
    QvTestPanels::AnswerFilePanel(bad.wstring());
    EXPECT_EQ(Run(L"admin", (std::wstring(wszVerb) + L",0").c_str()), QV_CMDRESULT_OK) << wszVerb;
    const std::vector<std::wstring> vMessages = QvTestPanels::Messages();
    ASSERT_EQ(vMessages.size(), 1u) << wszVerb;
    const std::wstring wszNamed = L"The picture \"" + bad.filename().wstring() + L"\" cannot be read: ";
    EXPECT_EQ(vMessages[0].rfind(wszNamed, 0), 0u) << vMessages[0];
    EXPECT_GT(vMessages[0].size(), wszNamed.size() + 10) << "a reason follows: " << vMessages[0];
  }
  std::filesystem::remove(bad);
  // A cancelled panel: no tool runs further, nothing is told, the view is still redrawn.
  QvTestPanels::Clear();
  m_spBoxes->m_viCodes.clear();
  QvTestPanels::CancelFilePanel();
  EXPECT_EQ(Run(L"admin", L"split_bmp,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvTestPanels::FilePanels().size(), 1u);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_EQ(m_spBoxes->m_viCodes, std::vector<int>{0});
}

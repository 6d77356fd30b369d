// The help, update and admin commands: the about box, the named refreshes matched on the whole
// text, and the administrator's tools refused outside administrator mode.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>
#include <optional>

#include "GGENERIC_CommandFixture.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GSITEM.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace {

// A stand-in for the floating boxes that records the refresh codes asked of them.
class QvRefreshRecorder : public QvLibraryHost {
public:
  void UpdateFloatingBoxes(int eCode, int) override { m_viCodes.push_back(eCode); }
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
  const std::vector<std::pair<const wchar_t*, int>> vCases = {
      {L"apptitle", 12}, {L"edited_movie", 16}, {L"redraw", 0}, {L"fbeatbox", 15}, {L"inspector", 1}};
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

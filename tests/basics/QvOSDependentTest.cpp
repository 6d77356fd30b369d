#include "basics/QvOSDependent.h"

#include "support/QvTestPanels.h"

#include <gtest/gtest.h>

namespace {

// A platform that answers as a user would have, and remembers what it was shown.
class QvScriptedPlatform final : public QvOSPlatform {
public:
  bool bAnswer = false;
  std::wstring wszShownTitle, wszShownMessage;
  unsigned nShownButtons = 0;
  bool ShowPanelError(const std::wstring& t, const std::wstring& m) override {
    wszShownTitle = t;
    wszShownMessage = m;
    return bAnswer;
  }
  bool ShowPanelYesNo(const std::wstring& t, const std::wstring& m, unsigned n, bool) override {
    wszShownTitle = t;
    wszShownMessage = m;
    nShownButtons = n;
    return bAnswer;
  }
};

class QvOSDependentTest : public ::testing::Test {
protected:
  void SetUp() override { QvTestPanels::Clear(); }
  void TearDown() override { QvOSDependent::Set_spOSPlatform(boost::shared_ptr<QvOSPlatform>()); }
};

TEST_F(QvOSDependentTest, SingletonIsOneObject) {
  EXPECT_EQ(QvOSDependent::Get_spOSDependent().get(), QvOSDependent::Get_spOSDependent().get());
  EXPECT_TRUE(QvOSDependent::ShutDown());
}

TEST_F(QvOSDependentTest, HeadlessPanelsAreRecordedAndAnsweredWithTheDefaultButton) {
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"alloc error"));
  EXPECT_TRUE(QvTestPanels::Shown(L"alloc error"));
  const std::vector<qvPanelRecord> log = QvOSDependent::Get_spOSDependent()->Get_vPanelLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].wszTitle, L"Quirabelle");
  EXPECT_FALSE(log[0].bQuestion);
}

TEST_F(QvOSDependentTest, InstalledPlatformShowsTheTextAsItStands) {
  boost::shared_ptr<QvScriptedPlatform> spPlatform(new QvScriptedPlatform());
  QvOSDependent::Set_spOSPlatform(spPlatform);
  // A percent sign is text, never a format.
  EXPECT_FALSE(QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"100%s done \u266F"));
  EXPECT_EQ(spPlatform->wszShownTitle, L"Quirabelle");
  EXPECT_EQ(spPlatform->wszShownMessage, L"100%s done \u266F");
  spPlatform->bAnswer = true;
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_bOSPanelYesNo(L"Overwrite", L"Replace it?", 2, false));
  EXPECT_EQ(spPlatform->nShownButtons, 2u);
  EXPECT_EQ(QvTestPanels::Messages(), (std::vector<std::wstring>{L"100%s done \u266F", L"Replace it?"}));
}

TEST_F(QvOSDependentTest, NullMessageIsAnEmptyPanelNotACrash) {
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(static_cast<const wchar_t*>(nullptr)));
  EXPECT_TRUE(QvTestPanels::Shown(L""));
}

TEST_F(QvOSDependentTest, PanelLogStaysBounded) {
  for (int i = 0; i < 1000; ++i) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(std::to_wstring(i));
  const std::vector<std::wstring> all = QvTestPanels::Messages();
  ASSERT_FALSE(all.empty());
  EXPECT_LT(all.size(), 1000u);
  EXPECT_EQ(all.back(), L"999");
}

TEST_F(QvOSDependentTest, RedrawWithoutAViewReportsFalse) {
  EXPECT_FALSE(QvOSDependent::Get_spOSDependent()->OSView_Redraw());
}

}  // namespace

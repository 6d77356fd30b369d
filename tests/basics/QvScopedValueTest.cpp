// The scope guards tests and the program change process state with: each puts back what it found,
// in the reverse order of the guards, also for atomic flags and for hosts installed by a setter.
#include "basics/QvScopedValue.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <string>

#include "basics/QvBasicsState.h"

namespace {

int s_nDepth = 1;
std::atomic<bool> s_bShown{true};

TEST(QvScopedValueTest, EachGuardPutsBackWhatItFoundInReverseOrder) {
  {
    const QvScopedValue outer(s_nDepth, 2);
    EXPECT_EQ(s_nDepth, 2);
    {
      const QvScopedValue inner(s_nDepth, 3);
      EXPECT_EQ(s_nDepth, 3);
    }
    EXPECT_EQ(s_nDepth, 2);
  }
  EXPECT_EQ(s_nDepth, 1);
}

TEST(QvScopedValueTest, AWholeObjectAndAnAtomicFlagComeBackWhole) {
  std::wstring wszName = L"Song";
  {
    const QvScopedValue scopedName(wszName, L"Scales");
    const QvScopedValue scopedShown(s_bShown, false);
    EXPECT_EQ(wszName, L"Scales");
    EXPECT_FALSE(s_bShown.load());
  }
  EXPECT_EQ(wszName, L"Song");
  EXPECT_TRUE(s_bShown.load());
}

// A platform that answers every panel with its first button.
class QvNamedPlatform : public QvOSPlatform {
public:
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
};

TEST(QvScopedHostTest, TheHostItReplacedIsInstalledAgain) {
  const boost::shared_ptr<QvOSPlatform> spBefore = QvOSDependent::Get_spOSPlatform();
  const boost::shared_ptr<QvOSPlatform> spOuter = boost::make_shared<QvNamedPlatform>();
  {
    const QvScopedHost<QvOSPlatform> outer(spOuter);
    EXPECT_EQ(QvOSDependent::Get_spOSPlatform(), spOuter);
    {
      const QvScopedHost<QvOSPlatform> inner(boost::make_shared<QvNamedPlatform>());
      EXPECT_NE(QvOSDependent::Get_spOSPlatform(), spOuter);
    }
    EXPECT_EQ(QvOSDependent::Get_spOSPlatform(), spOuter);
  }
  EXPECT_EQ(QvOSDependent::Get_spOSPlatform(), spBefore);
}

}  // namespace

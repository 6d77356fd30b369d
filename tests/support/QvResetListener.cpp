// Every test starts from the process state a fresh process has: before each test, whatever layers
// the test program links are reset, lowest first (QvProcessState), and the panels' scripted
// answers and log are emptied. So a test passes the same alone, in its binary, and in any order.
#include <gtest/gtest.h>

#include "basics/QvProcessState.h"
#include "support/QvTestPanels.h"

namespace {
class QvResetListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    QvProcessState::Reset_All();
    QvTestPanels::Clear();
  }
};

bool Append() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new QvResetListener());
  return true;
}
}  // namespace

// qv_testsupport's link options name this symbol (tests/CMakeLists.txt): nothing else refers to
// the file, and a static library would otherwise leave it out.
extern "C" const bool qvTestResetListener = Append();

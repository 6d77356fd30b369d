// What the command tests share. Every test starts with empty histories and feedback, the display
// link stopped, batch recording off with nothing recorded, and no panel shown: the test listener
// resets the process before each test.
#pragma once

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "support/QvTestPanels.h"

class QvCommandTest : public ::testing::Test {
protected:
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static int Run(const wchar_t* wszName, const wchar_t* wszParams) { return Manager()->Execute(wszName, wszParams); }
};

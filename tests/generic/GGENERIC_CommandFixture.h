// What the command tests share: every test starts with empty histories and feedback, the display
// link stopped, batch recording off with nothing recorded, and no panel shown.
#pragma once

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "support/QvTestPanels.h"

class QvCommandTest : public ::testing::Test {
protected:
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }

  static void Forget() {
    Manager()->Reset();
    QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
    QvStlCommandBatch::Set_bRecording(false);
    QvStlCommandBatch::RecordedCommand_Clear();
    QvStlCommandBatch::Set_spLastCreatedItem(boost::shared_ptr<QvItem>());
    QvTestPanels::Clear();
  }

  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static int Run(const wchar_t* wszName, const wchar_t* wszParams) { return Manager()->Execute(wszName, wszParams); }
};

// What the edit-command tests share: the document-root fixture with empty command histories, a
// lesson of one targeted slide "Song" with a page and two verse sections of two changes each, and
// a Trash of the test's own (XDG_DATA_HOME under the test folder).
#pragma once

#include "GGENERIC_DocRootFixture.h"

#include <cstdlib>

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"

class QvEditCommandTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    const char* szOld = std::getenv("XDG_DATA_HOME");
    m_bHadDataHome = szOld != nullptr;
    if (szOld) m_szOldDataHome = szOld;
    setenv("XDG_DATA_HOME", (m_fsFolder / "data").c_str(), 1);
    SetInitialSectionSize(QV_INITIALSECTIONSIZE_2);
    m_spProject = AddProject();
    m_spSlideEntry = AddSlideEntry(m_spProject, L"Song");
    m_spSlide = m_spSlideEntry->Get_spItem_SLIDE();
    m_spSlide->Set_bTarget(true);
    m_spCanvas = boost::make_shared<QvSlideCanvas>();
    m_spSlide->Add(m_spCanvas, false);
    for (int n = 0; n < 2; ++n) {
      const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
      spSection->AddDefault(1, 2, 0, false);
      m_spSlide->Add(spSection, false);
    }
    Section(0)->Set_bTarget(true);
    Section(0)->Get_spChange(0)->Set_bTarget(true);
    Library()->UpdateChildrenIds();
  }
  void TearDown() override {
    if (m_bHadDataHome)
      setenv("XDG_DATA_HOME", m_szOldDataHome.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    QvDocRootTest::TearDown();
  }

  // No history, no playing movie, no last item and an empty clipboard: how each test starts (the
  // test listener resets them), and again for the next step of a test that runs several.
  static void ForgetCommands() {
    Manager()->Reset();
    QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
    QvStlCommandBatch::Set_spLastCreatedItem(boost::shared_ptr<QvItem>());
    QvOSDependent::OSClipBoard_Reset();
  }

  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static int Run(const wchar_t* wszName, const wchar_t* wszParams) { return Manager()->Execute(wszName, wszParams); }
  static std::wstring Feedback() { return Manager()->Get_wszFeedback(); }

  static void Select(std::initializer_list<boost::shared_ptr<QvItem>> lspItems) {
    QvLibrary::UnselectAll(false, false);
    for (const boost::shared_ptr<QvItem>& spItem : lspItems) QvLibrary::SelectAfterCreation(spItem, false, false);
  }

  QvItemVector& Sections() { return m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION]; }
  boost::shared_ptr<QvSection> Section(unsigned zi) { return m_spSlide->Get_spSection(zi); }
  QvItemVector& Cells() { return *m_spCanvas->Get_pvspItems(0); }

  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvMediaEntry> m_spSlideEntry;
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
  bool m_bHadDataHome = false;
  std::string m_szOldDataHome;
};

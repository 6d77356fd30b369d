// The window's menu bar is the main menu's rows, and its items run their commands; the Qt
// platform answers from a test script without showing anything, and its file dialog takes a
// ".lesson" folder as one document. Runs on Qt's offscreen platform: no display needed.
#include "QvMainGLView.h"
#include "QvMainWindow.h"
#include "QvOSPlatformQt.h"

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "basics/QvUserDefaults.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GSITEM_HOST.h"
#include "support/QvTestPanels.h"
#include "glui/BGLUI_MAINMENU.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

// Each test works in a folder named after the process id. Tests of one run therefore reuse the
// same path, and each starts with it empty only because TearDown deletes it.
class QvShellTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // first; the 1 replaces a value inherited from the desktop session.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication takes argc by reference and requires it and argv to stay valid as long as the
    // application exists, hence statics and not locals.
    static int argc = 1;
    static char name[] = "test_linux_shell";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);  // lives for the whole run, as in the program
  }
  void SetUp() override {
    m_fsFolder = std::filesystem::temp_directory_path() / ("qv-shell-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_fsFolder);
  }
  void TearDown() override {
    // The variable belongs to the whole process. Left set, it would reach a later test that needs
    // a real dialog, such as the one that drives QFileDialog.
    unsetenv("QUIRABELLE_PANEL_SCRIPT");
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    std::filesystem::remove_all(m_fsFolder);
  }
  // A platform answering from a script of these lines.
  boost::shared_ptr<QvOSPlatformQt> ScriptedPlatform(const std::string& szLines) {
    const std::filesystem::path fsScript = m_fsFolder / "answers.txt";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the platform below is built.
    std::ofstream(fsScript) << szLines;
    setenv("QUIRABELLE_PANEL_SCRIPT", fsScript.c_str(), 1);
    // Settings of the test's own, whose panels start in the test's folder.
    const std::filesystem::path fsSettings = m_fsFolder / "settings.ini";
    std::ofstream(fsSettings) << "[General]\nPanels.LastFolder=" << m_fsFolder.string() << "\n";
    return boost::shared_ptr<QvOSPlatformQt>(
        new QvOSPlatformQt(nullptr, nullptr, QString::fromStdString(fsSettings.string())));
  }
  std::filesystem::path m_fsFolder;
};

TEST_F(QvShellTest, TheMenuBarHoldsEveryRowInOrder) {
  QvMainWindow window;
  QStringList menus;
  for (QAction* pMenu : window.menuBar()->actions()) menus << pMenu->text();
  EXPECT_EQ(menus, (QStringList{"File", "Edit", "Create", "Notation", "Connector", "Play", "Track", "View", "Arrange",
                                "Inspect", "Help"}));
  // A key bound to two items is ambiguous in Qt and runs neither of them, so each key is put in a
  // set and insert must report it as new. Rows without a key are left out, as they would all share
  // the empty text.
  std::set<QString> shortcuts;
  for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) {
    const QAction* pAction = window.Get_pAction(row.szAction);
    ASSERT_NE(pAction, nullptr) << row.szAction;
    EXPECT_EQ(pAction->text(), QString::fromUtf8(row.szTitle)) << row.szAction;
    // Between openings of its menu an item is enabled, so that its key reaches the validation.
    EXPECT_TRUE(pAction->isEnabled()) << row.szAction;
    // PortableText is Qt's own spelling, independent of the locale. The row must use exactly that
    // spelling: "ctrl+c" would be read correctly but come back as "Ctrl+C" and fail the
    // comparison.
    const QString key = pAction->shortcut().toString(QKeySequence::PortableText);
    EXPECT_EQ(key, QString::fromUtf8(row.szKey)) << row.szAction;  // a key text Qt cannot read comes back empty
    if (!key.isEmpty()) {
      EXPECT_TRUE(shortcuts.insert(key).second) << row.szAction << " shares " << key.toStdString();
    }
  }
}

TEST_F(QvShellTest, ChoosingAnItemIssuesItsPair) {
  QvMainWindow window;
  std::wstring wszTraced;
  window.Set_fnTrace([&](const std::wstring& wsz) { wszTraced = wsz; });
  // The trailing space belongs to the expected text: it ends the pair, so with L"copy() " the
  // first 7 characters are compared and whatever answer follows is ignored. The commands need not
  // succeed here.
  const struct {
    const char* szAction;
    const wchar_t* wszIssued;
  } cases[] = {
      {"OnCommand_EDIT_COPY", L"copy() "},
      {"OnCommand_EDIT_CUT", L"cut() "},
      {"OnCommand_CREATE_EDIT_BAR", L"create(roman,0) "},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_10_ALL_TOP_HORZ_HIGH", L"zoom(kbfocus_a,10) "},
      {"OnCommand_NOTATION_METADATA", L"file(metadata,0) "},
  };
  for (const auto& c : cases) {
    // Without this, an item that issues nothing would be judged by the line the item before it
    // left.
    wszTraced.clear();
    window.Get_pAction(c.szAction)->trigger();
    // The feedback names the pair issued, then the command's answer.
    EXPECT_EQ(wszTraced.substr(0, std::wcslen(c.wszIssued)), c.wszIssued) << c.szAction;
  }
}

TEST_F(QvShellTest, AScriptAnswersPanelsAndQuestionsInTurnAndLogsEachRequest) {
  const std::string szLessons = (m_fsFolder / "lessons").string();
  std::filesystem::create_directories(szLessons);
  // The script has three lines. The file panel takes the path, the first question "no" and the
  // second "yes"; the last question and the last panel find nothing left and count as cancelled.
  // The path is only text here: the lessons folder exists, but Scales.lesson is not created.
  const boost::shared_ptr<QvOSPlatformQt> spPlatform = ScriptedPlatform(szLessons + "/Scales.lesson\nno\nyes\n");
  ASSERT_TRUE(spPlatform->Get_bScripted());
  qvFilePanelRequest request;
  request.wszTitle = L"Open Project";
  request.vFilters = {QV_FILEFILTER_LESSON};
  // Capture begins after the platform is built, so the log compared below holds just what the six
  // requests write.
  testing::internal::CaptureStderr();
  qvFilePanelAnswer answer;
  EXPECT_TRUE(spPlatform->ShowPanelFileName(request, &answer));
  EXPECT_TRUE(spPlatform->ShowPanelError(L"Quirabelle", L"MIDI is off"));  // takes no line
  // The last argument shows in the log as the name of the second button: false gives "Cancel",
  // true gives "No". Either way the call returns false unless the answer is yes.
  EXPECT_FALSE(spPlatform->ShowPanelYesNo(L"Exit", L"Are you sure you want to exit?", 2, false));
  EXPECT_TRUE(spPlatform->ShowPanelYesNo(L"Save", L"Save changes?", 2, true));
  EXPECT_FALSE(spPlatform->ShowPanelYesNo(L"Exit", L"Are you sure you want to exit?", 2, false));  // past the end
  EXPECT_FALSE(spPlatform->ShowPanelFileName(request, &answer));
  const std::string szLog = testing::internal::GetCapturedStderr();
  // This is checked after the second, cancelled panel, which was given the same answer object, so
  // it also shows that cancelling leaves the earlier paths in place.
  EXPECT_EQ(answer.vwszPaths, std::vector<std::wstring>{QvUtf8::Decode(szLessons + "/Scales.lesson")});
  // Each panel starts in the folder last used: the settings' first, then the one of the lesson chosen.
  EXPECT_EQ(szLog,
            "panel in \"" + m_fsFolder.string() + "\"\n"
            "panel open \"Open Project\" [LESSON Project File (*.lesson)] -> " + szLessons + "/Scales.lesson\n"
            "alert \"Quirabelle\" \"MIDI is off\" [OK] -> ok\n"
            "question \"Exit\" \"Are you sure you want to exit?\" [Yes, Cancel] -> no\n"
            "question \"Save\" \"Save changes?\" [Yes, No] -> yes\n"
            "question \"Exit\" \"Are you sure you want to exit?\" [Yes, Cancel] -> cancel\n"
            "panel in \"" + szLessons + "\"\n"
            "panel open \"Open Project\" [LESSON Project File (*.lesson)] -> cancel\n");
}

// A double click on a folder of the dialog's list, as the list view reports it.
void DoubleClick(QFileDialog* pDialog, const QString& path) {
  // The model and the list view are children of Qt's own widget dialog, and "listView" is the
  // object name Qt gives there. A native dialog would have neither, and the assertion below would
  // fail.
  QFileSystemModel* pModel = pDialog->findChild<QFileSystemModel*>();
  QListView* pList = pDialog->findChild<QListView*>("listView");
  ASSERT_TRUE(pModel && pList);
  // The signal is emitted directly, with no mouse events. The model gives a valid index only for a
  // path that exists, so the folder must be on disk before this is called.
  emit pList->activated(pModel->index(path));
}

// The open dialog, as a user drives it: a ".lesson" folder is the document, whether its name is
// typed and confirmed or it is entered; an ordinary folder is entered as usual.
TEST_F(QvShellTest, AnOpenDialogTakesALessonFolderAsOneDocument) {
  const std::filesystem::path fsLesson = m_fsFolder / "Scales.lesson";
  std::filesystem::create_directories(fsLesson / "media");
  std::ofstream(fsLesson / "index.xml") << "<project/>";
  // No script is set in this test, so the platform opens a real modal dialog, which the timers
  // below have to operate.
  QvOSPlatformQt platform(nullptr, nullptr);
  qvFilePanelRequest request;
  request.wszTitle = L"Open Project";
  request.vFilters = {QV_FILEFILTER_LESSON};
  const QString lesson = QString::fromStdString(fsLesson.string());
  const struct {
    const char* szHow;
    std::function<void(QFileDialog*)> fnUser;
  } cases[] = {
      {"typed and confirmed",
       [&](QFileDialog* pDialog) {
         pDialog->findChild<QLineEdit*>("fileNameEdit")->setText(lesson);
         // QFileDialog declares accept as protected, so it is invoked by name through the
         // meta-object. The direct connection runs it before the call returns, which lets the code
         // after fnUser see whether the dialog has closed.
         QMetaObject::invokeMethod(pDialog, "accept", Qt::DirectConnection);  // the Open button
       }},
      {"double-clicked", [&](QFileDialog* pDialog) { DoubleClick(pDialog, lesson); }},
  };
  for (const auto& c : cases) {
    // ShowPanelFileName blocks in the dialog's own event loop. The zero timer is queued beforehand
    // and fires inside that loop, when the dialog is already the active modal widget. The captured
    // references stay valid because the call is made within the same iteration.
    QTimer::singleShot(0, [&] {
      QFileDialog* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(pDialog, nullptr);
      pDialog->setDirectory(QString::fromStdString(m_fsFolder.string()));
      c.fnUser(pDialog);
      // Still open: the folder was entered like any other; the test ends the dialog.
      if (QApplication::activeModalWidget() == pDialog) pDialog->reject();
    });
    qvFilePanelAnswer answer;
    EXPECT_TRUE(platform.ShowPanelFileName(request, &answer)) << c.szHow;
    EXPECT_EQ(answer.vwszPaths, std::vector<std::wstring>{fsLesson.wstring()}) << c.szHow;
  }
  // A folder without the extension is entered, not chosen.
  QTimer::singleShot(0, [&] {
    QFileDialog* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(pDialog, nullptr);
    // Moving the dialog into the lesson folder from code must not choose it: the dialog still has
    // to be open for the double click on "media" and for the checks after it.
    pDialog->setDirectory(lesson);
    DoubleClick(pDialog, QString::fromStdString((fsLesson / "media").string()));
    EXPECT_EQ(QApplication::activeModalWidget(), pDialog);
    EXPECT_EQ(pDialog->directory().absolutePath().toStdString(), (fsLesson / "media").string());
    // Rejecting ends the blocked call, which then returns false below.
    pDialog->reject();
  });
  qvFilePanelAnswer answer;
  EXPECT_FALSE(platform.ShowPanelFileName(request, &answer));
}

}  // namespace

TEST_F(QvShellTest, TheWindowKeepsAtLeast150OnEachSide) {
  QvMainWindow window;
  // Each pair is the size asked for and the minimum expected. The sides are raised independently:
  // 100 x 400 becomes 150 x 400, so a side that is already large enough keeps its value.
  const std::vector<std::pair<QSize, QSize>> vCases = {
      {QSize(100, 400), QSize(150, 400)}, {QSize(200, 120), QSize(200, 150)}, {QSize(0, 0), QSize(150, 150)},
      {QSize(640, 480), QSize(640, 480)}};
  for (const auto& c : vCases) {
    window.setMinSize(c.first);
    EXPECT_EQ(window.minimumSize(), c.second) << c.first.width() << " x " << c.first.height();
  }
}

// A stored frame is four whole numbers, "x,y,width,height", each side from 150 to 16384.
TEST_F(QvShellTest, AStoredFrameIsFourNumbersWithSidesTheWindowCanTake) {
  // The refused values cover too few and too many numbers, an empty field, text after the last
  // number, and sides out of range. 149 misses the lower limit by one while 150 passes; x and y
  // may be negative.
  const struct {
    const wchar_t* wszValue;
    bool bFrame;
    QRect frame;
  } kCases[] = {
      {L"10,20,1280,800", true, QRect(10, 20, 1280, 800)},
      {L"-1280,0,800,600", true, QRect(-1280, 0, 800, 600)},  // a screen left of the first
      {L"0,0,150,150", true, QRect(0, 0, 150, 150)},
      {L"", false, {}},
      {L"10,20,1280", false, {}},
      {L"10,20,1280,800,4", false, {}},
      {L"10,20,1280,800x", false, {}},
      {L"10,,1280,800", false, {}},
      {L"a,b,c,d", false, {}},
      {L"10,20,149,800", false, {}},
      {L"10,20,1280,99999", false, {}},
  };
  for (const auto& c : kCases) {
    // The starting value matches no case, so a parse that reports success without writing the
    // frame is caught. What a failed parse leaves in it is not checked.
    QRect frame(1, 2, 3, 4);
    EXPECT_EQ(QvMainWindow::Parse_Frame(c.wszValue, &frame), c.bFrame) << QvUtf8::Encode(c.wszValue);
    if (c.bFrame) {
      EXPECT_EQ(frame, c.frame) << QvUtf8::Encode(c.wszValue);
    }
  }
}

// The size and place a window leaves in the store are the next window's; a damaged value leaves
// the default size.
TEST_F(QvShellTest, TheWindowTakesTheFrameTheLastOneLeft) {
  const auto spStore = boost::make_shared<QvUserDefaultsMemory>();
  // The store is shared by the whole process, so it is put in place before the first window exists
  // and taken out again at the end, or later tests would find this frame.
  QvUserDefaults::Set_spUserDefaults(spStore);
  {
    // The inner block destroys the first window before the second is made, so the frame can pass
    // between them only through the store.
    QvMainWindow first;
    first.resize(900, 640);
    first.move(30, 40);
    first.SaveFrame();
  }
  EXPECT_EQ(spStore->Get_mapValues().at(L"Window.Frame"), L"30,40,900,640");
  QvMainWindow second;
  second.RestoreFrame();
  EXPECT_EQ(second.size(), QSize(900, 640));
  EXPECT_EQ(second.pos(), QPoint(30, 40));
  // A width of 12 is below 150, and one bad side discards the whole value: the height of 640 is
  // valid but is not used either.
  spStore->Set_wszValue(L"Window.Frame", L"30,40,12,640");
  QvMainWindow third;
  third.RestoreFrame();
  EXPECT_EQ(third.size(), QSize(1024, 700));
  QvUserDefaults::Set_spUserDefaults({});
}

TEST_F(QvShellTest, TheBackgroundIsABandOfTheToolbarImagesOverTheMiddlesFill) {
  // Caps and middle of different colours; the middle's bottom-left pixel is the fill.
  QImage left(10, 20, QImage::Format_ARGB32), middle(4, 20, QImage::Format_ARGB32), right(6, 20, QImage::Format_ARGB32);
  left.fill(Qt::red);
  middle.fill(Qt::green);
  // The images are 20 high, so row 19 is the last. This one pixel sets the colour expected
  // everywhere below the band, while the rest of the middle stays green to tell the band from the
  // fill.
  middle.setPixelColor(0, 19, Qt::blue);
  right.fill(Qt::yellow);
  for (const int nWidth : {200, 500}) {  // narrower and wider than the 300 of the strip
    const QImage background = QvMainWindow::ComposeBackground(QSize(nWidth, 100), left, middle, right);
    ASSERT_EQ(background.size(), QSize(nWidth, 100));
    EXPECT_EQ(background.pixelColor(0, 0), QColor(Qt::red)) << nWidth;
    EXPECT_EQ(background.pixelColor(9, 19), QColor(Qt::red)) << nWidth;
    EXPECT_EQ(background.pixelColor(11, 5), QColor(Qt::green)) << nWidth;
    // The right cap is 6 wide and sits against the right edge. At width 200 it covers columns 194
    // to 199, so column 193 is the last of the middle.
    EXPECT_EQ(background.pixelColor(nWidth - 7, 5), QColor(Qt::green)) << nWidth;
    EXPECT_EQ(background.pixelColor(nWidth - 6, 0), QColor(Qt::yellow)) << nWidth;
    EXPECT_EQ(background.pixelColor(nWidth - 1, 19), QColor(Qt::yellow)) << nWidth;
    EXPECT_EQ(background.pixelColor(nWidth / 2, 20), QColor(Qt::blue)) << nWidth;  // below the band
    EXPECT_EQ(background.pixelColor(nWidth - 1, 99), QColor(Qt::blue)) << nWidth;
  }
}

TEST_F(QvShellTest, TheBackgroundTakesTheOnImagesWhileActiveAndTheOffOnesOtherwise) {
  const std::wstring wszResources = QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder();
  for (const bool bActive : {true, false}) {
    const QString suffix = bActive ? QStringLiteral("_on.png") : QStringLiteral("_off.png");
    const QImage left(QString::fromStdWString(wszResources) + "/toolbar_left" + suffix);
    const QImage right(QString::fromStdWString(wszResources) + "/toolbar_right" + suffix);
    // A file that cannot be loaded gives a null image, from which no pixel could be read for the
    // comparison.
    ASSERT_FALSE(left.isNull());
    const QImage background = QvMainWindow::SizedPolishedBackground(QSize(400, 300), bActive);
    EXPECT_EQ(background.pixel(0, 0), left.pixel(0, 0)) << bActive;
    EXPECT_EQ(background.pixel(399, 0), right.pixel(right.width() - 1, 0)) << bActive;
  }
  // The loop compares only the two corners, which the caps cover. This compares a point in the
  // middle of the band, so the active and inactive backgrounds must differ there as well.
  EXPECT_NE(QvMainWindow::SizedPolishedBackground(QSize(400, 300), true).pixel(200, 5),
            QvMainWindow::SizedPolishedBackground(QSize(400, 300), false).pixel(200, 5));
}

TEST_F(QvShellTest, TheCloseBoxExitsThroughTheFileCommandWithoutItsQuestion) {
  // Questions recorded by earlier tests would otherwise be counted in the check that none was
  // asked.
  QvTestPanels::Clear();
  QvMainWindow window;
  std::vector<std::wstring> vwszTrace;
  window.Set_fnTrace([&vwszTrace](const std::wstring& wszLine) { vwszTrace.push_back(wszLine); });
  // The window has to be visible first, or the check that closing hides it would pass without
  // proving anything.
  window.show();
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(QvStlCommandFile::m_bUserUsedCloseButtonToExit);
  EXPECT_TRUE(QvTestPanels::QuestionTitles().empty());  // "Exit" was not asked
  // Exactly one line means the exit command ran once for one close. The assertion also stops the
  // test before front() is called on an empty vector.
  ASSERT_EQ(vwszTrace.size(), 1u);
  EXPECT_EQ(vwszTrace.front(), L"file(exit,0) ...OK");
}

TEST_F(QvShellTest, TheViewsEventsTellTheCoreWhichModifierKeysAreHeld) {
  QvMainWindow window;
  QWidget* pView = window.Get_pView();
  // The modifiers travel inside the event, so no key has to be held. sendEvent delivers it before
  // returning, and the hosts can be asked straight away.
  const auto press = [pView](Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(pView, &event);
  };
  press(Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_TRUE(QvLibraryHost::Get_spLibraryHost()->Get_bGUIKeyDown());  // Shift: selection adds
  const boost::shared_ptr<QvItemHost> spItemHost = QvItemHost::Get_spItemHost();
  EXPECT_EQ((std::vector<bool>{spItemHost->Get_bGUIKeyDown(0), spItemHost->Get_bGUIKeyDown(1),
                               spItemHost->Get_bGUIKeyDown(2), spItemHost->Get_bGUIKeyDown(3)}),
            (std::vector<bool>{true, false, true, false}));
  // Each event replaces the whole state: Shift is no longer held although no release was sent, and
  // Control appears at index 1. The press without modifiers then clears that too, leaving no key
  // held for later tests.
  press(Qt::ControlModifier);
  EXPECT_FALSE(QvLibraryHost::Get_spLibraryHost()->Get_bGUIKeyDown());
  EXPECT_TRUE(spItemHost->Get_bGUIKeyDown(1));
  press(Qt::NoModifier);
  EXPECT_FALSE(spItemHost->Get_bGUIKeyDown(1));
}

TEST_F(QvShellTest, DevicesThatAreOffStandInTheMenuBarsCornerWithoutMovingTheView) {
  QvMainWindow window;
  window.resize(1024, 700);
  // Taken before the platform reports anything, so that a status label that took height from the
  // view would show as a difference at the end.
  const QRect viewBefore = window.Get_pView()->geometry();
  QvOSPlatformQt platform(&window, window.Get_pView(), QString::fromStdString((m_fsFolder / "s.ini").string()));
  // The label keeps the part of each message before the colon and joins the parts with a dot; the
  // tooltip holds the full messages, one to a line. The second message must add to the first, not
  // replace it.
  platform.ShowStatus(L"MIDI is off: there is no ALSA sequencer");
  platform.ShowStatus(L"Audio is off: there is no audio output device");
  // Layout changes are carried out through posted events, so these are processed before the
  // geometry is compared; otherwise a move still pending would go unnoticed.
  QApplication::processEvents();
  const QLabel* pLabel = qobject_cast<const QLabel*>(window.menuBar()->cornerWidget(Qt::TopRightCorner));
  ASSERT_TRUE(pLabel);
  EXPECT_EQ(pLabel->text().toStdString(), "MIDI is off · Audio is off");
  EXPECT_EQ(pLabel->toolTip().toStdString(), "MIDI is off: there is no ALSA sequencer\nAudio is off: there is no audio output device");
  EXPECT_EQ(window.Get_pView()->geometry(), viewBefore);
}

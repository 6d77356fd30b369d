// The Qt platform's recent documents, kept in the settings file and read back by a later run of
// the program, the application's name and version, its popup menus, the save question's buttons,
// full screen following the slide show's flag, and a script's answers given within the real menus.
#include "QvOSPlatformQt.h"
#include "basics/QvBasicsState.h"
#include "basics/QvScopedValue.h"
#include "sound/GSOUND_IO.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QMenu>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QProgressDialog>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QString>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The one application of the binary's cases, on Qt's offscreen platform; a case that needs a
// display's own platform (OpenGL under Xvfb) leaves a platform already named in place.
void StartApplication(bool bOffscreenAlways = true) {
  setenv("QT_QPA_PLATFORM", "offscreen", bOffscreenAlways ? 1 : 0);
  static int argc = 1;
  static char name[] = "test_linux_platform";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

// The window the platform's menus, panels and full screen belong to, shown at 400 x 300.
void ShowWindow(QWidget& window) {
  window.resize(400, 300);
  window.show();
}

class QvOSPlatformQtTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::random_device rd;
    m_fsFolder = fs::temp_directory_path() / ("qv-platform-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_fsFolder);
    m_qszSettings = QString::fromStdString((m_fsFolder / "Quirabelle.ini").string());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_fsFolder, ec);
  }
  fs::path m_fsFolder;
  QString m_qszSettings;
};

// A path with a comma, a quote and letters beyond ASCII survives the settings file, and the next
// run of the program (a new platform on the same file) offers the same list.
TEST_F(QvOSPlatformQtTest, RecentDocumentsOutliveTheRunThatNotedThem) {
  const std::wstring wszOdd = L"/home/ana/Lieder, alt/\"Für\" Élise.lesson";
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(
      boost::shared_ptr<QvOSPlatform>(new QvOSPlatformQt(nullptr, nullptr, m_qszSettings)));
  QvOSDependent::Get_spOSDependent()->OSApp_SaveRecentPathName(L"/home/ana/Song.lesson");
  QvOSDependent::Get_spOSDependent()->OSApp_SaveRecentPathName(wszOdd);

  const QvScopedHost<QvOSPlatform> scopedNextRun(
      boost::shared_ptr<QvOSPlatform>(new QvOSPlatformQt(nullptr, nullptr, m_qszSettings)));
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->OSApp_Get_vwszRecentPathNames(),
            (std::vector<std::wstring>{wszOdd, L"/home/ana/Song.lesson"}));

  // The file is an INI file any Qt program reads, under the key the program documents.
  const QSettings settings(m_qszSettings, QSettings::IniFormat);
  EXPECT_EQ(settings.value("Recent.Documents").toStringList().size(), 2);

  QvOSDependent::Get_spOSDependent()->OSApp_ClearRecentPathNames();
  const QvScopedHost<QvOSPlatform> scopedAfterClear(
      boost::shared_ptr<QvOSPlatform>(new QvOSPlatformQt(nullptr, nullptr, m_qszSettings)));
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->OSApp_Get_vwszRecentPathNames().empty());
}

// A settings file that cannot be read gives an empty list, never an error.
TEST_F(QvOSPlatformQtTest, ADamagedSettingsFileGivesNoRecentDocuments) {
  std::ofstream(m_fsFolder / "Quirabelle.ini", std::ios::binary) << "\x01\x02[[[\nRecent.Documents\n";
  QvOSPlatformQt platform(nullptr, nullptr, m_qszSettings);
  EXPECT_TRUE(platform.LoadRecentPathNames().empty());
}

// The name and version the OBJ writer heads its files with are Qt's application name and version,
// as main sets them; without a version the product's own pair stands.
TEST_F(QvOSPlatformQtTest, TheApplicationsNameAndVersionAreQtsOwn) {
  const QString qszName = QCoreApplication::applicationName(), qszVersion = QCoreApplication::applicationVersion();
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(
      boost::shared_ptr<QvOSPlatform>(new QvOSPlatformQt(nullptr, nullptr, m_qszSettings)));
  QCoreApplication::setApplicationName(QStringLiteral("Quirabelle"));
  QCoreApplication::setApplicationVersion(QStringLiteral("9.8"));
  std::wstring wszName, wszVersion, wszInfo;
  QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppVersionString(wszName, wszVersion, wszInfo);
  EXPECT_EQ(wszName, L"Quirabelle");
  EXPECT_EQ(wszVersion, L"9.8");
  EXPECT_EQ(wszInfo.rfind(L"Quirabelle 9.8, Qt ", 0), 0u) << QString::fromStdWString(wszInfo).toStdString();
  QCoreApplication::setApplicationVersion(QString());
  QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppVersionString(wszName, wszVersion, wszInfo);
  EXPECT_EQ(wszName, L"Quirabelle");
  EXPECT_FALSE(wszVersion.empty());
  EXPECT_NE(wszVersion, L"9.8");
  QCoreApplication::setApplicationName(qszName);
  QCoreApplication::setApplicationVersion(qszVersion);
}

}  // namespace

namespace {

// The popup menu as Qt shows it: every entry in order, the current choice checked, a separator
// for an empty title, and the index of the entry the user picks. Qt's offscreen platform.
TEST(QvOSPlatformQtMenuTest, TheMenuShowsTheEntriesAndAnswersThePick) {
  StartApplication();
  QWidget view;
  ShowWindow(view);
  QvOSPlatformQt platform(&view, &view);
  qvPopupMenuRequest request;
  request.vwszEntries = {L"Apply", L"", L"Clear", L"Reset"};
  request.vbChecked = {false, false, true, false};
  request.vbCheckable = {true, false, true, false};
  request.vbEnabled = {true, false, true, false};
  QStringList titles;
  bool bChecked = false, bFirstUnchecked = false, bLastGreyed = false;
  // The user's pick, once the menu is up.
  QTimer picker;
  QObject::connect(&picker, &QTimer::timeout, [&] {
    QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!pMenu) return;
    picker.stop();
    for (QAction* pAction : pMenu->actions()) titles << (pAction->isSeparator() ? QString("-") : pAction->text());
    bChecked = pMenu->actions().at(2)->isChecked();
    bFirstUnchecked = pMenu->actions().at(0)->isCheckable() && !pMenu->actions().at(0)->isChecked();
    bLastGreyed = !pMenu->actions().at(3)->isEnabled() && !pMenu->actions().at(3)->isCheckable();
    pMenu->setActiveAction(pMenu->actions().at(2));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pMenu, &enter);
  });
  picker.start(10);
  EXPECT_EQ(platform.ShowPopupMenu(request), 2);
  EXPECT_EQ(titles, (QStringList{"Apply", "-", "Clear", "Reset"}));
  EXPECT_TRUE(bChecked);
  EXPECT_TRUE(bFirstUnchecked) << "a state entry that is off shows an empty check";
  EXPECT_TRUE(bLastGreyed) << "an entry that cannot apply shows greyed";
}

// With QUIRABELLE_REAL_LOOPS beside a script, the menu a command asks for is the real one, its
// loop running, and the script's answer is given from within it: the entry it names, none for
// "cancel", a title the menu does not hold or a greyed entry (which a user cannot pick: Return on
// it would leave the menu open), and the progress sheet is shown. Qt's offscreen platform.
TEST_F(QvOSPlatformQtTest, AScriptAnswersTheRealMenuFromWithinItsLoop) {
  StartApplication();
  QWidget view;
  ShowWindow(view);
  const std::string script = (m_fsFolder / "answers").string();
  setenv("QUIRABELLE_REAL_LOOPS", "1", 1);
  setenv("QUIRABELLE_PANEL_SCRIPT", script.c_str(), 1);
  qvPopupMenuRequest request;
  request.vwszEntries = {L"Apply", L"", L"Clear", L"Reset"};
  request.vbEnabled = {true, false, true, false};
  const struct {
    const char* szAnswer;
    int nChosen;
  } aCases[] = {{"Clear", 2}, {"Apply", 0}, {"cancel", -1}, {"Nothing", -1}, {"Reset", -1}};
  for (const auto& c : aCases) {
    std::ofstream(script) << c.szAnswer << "\n";
    QvOSPlatformQt platform(&view, &view);
    bool bShown = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] { bShown |= QApplication::activePopupWidget() != nullptr; });
    watcher.start(5);
    EXPECT_EQ(platform.ShowPopupMenu(request), c.nChosen) << c.szAnswer;
    EXPECT_TRUE(bShown) << c.szAnswer << ": the menu was answered without being shown";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.szAnswer << ": the menu stayed open";
  }
  QvOSPlatformQt platform(&view, &view);
  platform.BeginProgress(L"Saving project...");
  const QProgressDialog* pSheet = view.findChild<QProgressDialog*>();
  ASSERT_NE(pSheet, nullptr) << "no progress sheet";
  EXPECT_TRUE(pSheet->isVisible());
  EXPECT_EQ(pSheet->labelText(), QString("Saving project..."));
  platform.EndProgress();
  EXPECT_FALSE(pSheet->isVisible());
  unsetenv("QUIRABELLE_PANEL_SCRIPT");
  unsetenv("QUIRABELLE_REAL_LOOPS");
}

// An open panel of several kinds offers them all at once first, and selects that; a file of another
// kind than the one picked, typed by its name, still opens.
TEST(QvOSPlatformQtFilePanelTest, AllKindsComeFirstAndATypedFileOfAnotherKindOpens) {
  StartApplication();
  const fs::path fsFolder = fs::temp_directory_path() / ("qv-panel-" + std::to_string(std::random_device()()));
  fs::create_directories(fsFolder);
  std::ofstream(fsFolder / "score.xml") << "<score-partwise/>";
  std::ofstream(fsFolder / "song.gp4") << "FICHIER GUITAR PRO v4.06";
  QWidget view;
  ShowWindow(view);
  QvOSPlatformQt platform(&view, &view, QString::fromStdString((fsFolder / "Quirabelle.ini").string()));
  qvFilePanelRequest request;
  request.vFilters = {QV_FILEFILTER_XML, QV_FILEFILTER_GP4};
  request.wszFolder = fsFolder.wstring();
  QStringList filters;
  bool bOpenEnabled = false, bAllFirst = false;
  int nTicks = 0;
  QTimer typist;
  QObject::connect(&typist, &QTimer::timeout, [&] {
    QFileDialog* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!pDialog) return;
    if (++nTicks > 200) {
      typist.stop();
      pDialog->reject();
      return;
    }
    QLineEdit* pName = pDialog->findChild<QLineEdit*>("fileNameEdit");
    QDialogButtonBox* pButtons = pDialog->findChild<QDialogButtonBox*>("buttonBox");
    if (!pName || !pButtons) return;
    if (filters.isEmpty()) {
      filters = pDialog->nameFilters();
      bAllFirst = pDialog->selectedNameFilter() == filters.front();
      // The user picks the MusicXML kind, then types the Guitar Pro file's name.
      pDialog->selectNameFilter(filters.value(1));
      pName->setText("song.gp4");
      return;
    }
    QPushButton* pOpen = pButtons->button(QDialogButtonBox::Open);
    bOpenEnabled = pOpen && pOpen->isEnabled();
    if (!bOpenEnabled) return;
    typist.stop();
    pOpen->click();
  });
  typist.start(20);
  qvFilePanelAnswer answer;
  const bool bChosen = platform.ShowPanelFileName(request, &answer);
  ASSERT_EQ(filters.size(), 3);
  EXPECT_TRUE(filters.front().startsWith("All Readable Files (")) << filters.front().toStdString();
  EXPECT_TRUE(filters.front().contains("*.xml") && filters.front().contains("*.gp4")) << filters.front().toStdString();
  EXPECT_TRUE(bAllFirst) << "the panel opens on all the kinds at once";
  EXPECT_TRUE(bOpenEnabled) << "Open stays grey for a typed file of another kind";
  ASSERT_TRUE(bChosen);
  ASSERT_EQ(answer.vwszPaths.size(), 1u);
  EXPECT_EQ(fs::path(answer.vwszPaths[0]), fsFolder / "song.gp4");
  std::error_code ec;
  fs::remove_all(fsFolder, ec);
}

// A list longer than the screen is high (as the 50 chord qualities of the Inspector's Chord entry
// at 800 pixels; here 80 entries on the offscreen platform's screen) opens inside the screen,
// scrolling in one column (no wider than a menu of three such entries), not spilling into columns
// that run off its side.
TEST(QvOSPlatformQtMenuTest, AListTallerThanTheScreenScrollsWithinIt) {
  StartApplication();
  QWidget view;
  ShowWindow(view);
  QvOSPlatformQt platform(&view, &view);
  // Shows a list of n entries and reads back where the menu lies and the screen it is on.
  const auto shown = [&](int n, QRect* pScreen) {
    qvPopupMenuRequest request;
    for (int zi = 0; zi < n; ++zi) {
      request.vwszEntries.push_back(L"Chord quality " + std::to_wstring(100 + zi));
      request.vbChecked.push_back(zi == n - 1);
      request.vbCheckable.push_back(true);
      request.vbEnabled.push_back(true);
    }
    request.x = 200.0f;
    request.y = 250.0f;
    QRect geometry;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!pMenu) return;
      closer.stop();
      geometry = pMenu->geometry();
      *pScreen = pMenu->screen()->availableGeometry();
      pMenu->close();
    });
    closer.start(10);
    EXPECT_EQ(platform.ShowPopupMenu(request), -1);
    return geometry;
  };
  QRect screen;
  const QRect shortMenu = shown(3, &screen);
  const QRect longMenu = shown(80, &screen);
  ASSERT_FALSE(longMenu.isEmpty());
  // Qt places a scrolling menu a pixel or two over the screen's edge.
  EXPECT_TRUE(screen.adjusted(-2, -2, 2, 2).contains(longMenu)) << "the menu at " << longMenu.x() << "," << longMenu.y() << " "
                                         << longMenu.width() << "x" << longMenu.height() << " is outside the screen of "
                                         << screen.width() << "x" << screen.height();
  EXPECT_LE(longMenu.width(), shortMenu.width() + 4) << "the list spills into columns: " << longMenu.width() << " wide, "
                                                      << shortMenu.width() << " for three entries";
}

// The save question as Qt shows it when no panel script answers: the title and words it was
// given, its three buttons, and each button pressed (or Escape, or the window closed) gives the
// answer it names; a Don't Save taken for a Cancel kept the program from leaving.
TEST(QvOSPlatformQtSaveChangesTest, EachButtonOfTheSaveQuestionGivesTheAnswerItNames) {
  unsetenv("QUIRABELLE_PANEL_SCRIPT");
  StartApplication();
  QWidget window;
  ShowWindow(window);
  QvOSPlatformQt platform(&window, &window);
  const struct {
    const char* szPress;  // a button's text, or "Escape", or "Close"
    qvSaveChanges eAnswer;
  } aCases[] = {{"Save", QV_SAVECHANGES_SAVE},
                {"Don't Save", QV_SAVECHANGES_DONT_SAVE},
                {"Cancel", QV_SAVECHANGES_CANCEL},
                {"Escape", QV_SAVECHANGES_CANCEL},
                {"Close", QV_SAVECHANGES_CANCEL}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szPress);
    QString qszTitle, qszText;
    QStringList buttons;
    int nTicks = 0;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
      QMessageBox* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!pBox) {
        if (++nTicks > 500) presser.stop();
        return;
      }
      presser.stop();
      qszTitle = pBox->windowTitle();
      qszText = pBox->text();
      QAbstractButton* pPress = nullptr;
      for (QAbstractButton* pButton : pBox->buttons()) {
        buttons << pButton->text();
        if (pButton->text() == QString::fromUtf8(c.szPress)) pPress = pButton;
      }
      if (pPress) {
        pPress->click();
      } else if (std::string(c.szPress) == "Escape") {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(pBox, &escape);
      } else {
        pBox->close();
      }
    });
    presser.start(10);
    const qvSaveChanges eAnswer =
        platform.ShowPanelSaveChanges(L"Document Changed", L"Do you want to save the changes you made in the document \"Waltz\"?");
    EXPECT_EQ(eAnswer, c.eAnswer);
    EXPECT_EQ(qszTitle.toStdString(), "Document Changed");
    EXPECT_EQ(qszText.toStdString(), "Do you want to save the changes you made in the document \"Waltz\"?");
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Cancel", "Don't Save", "Save"}));
  }
}

// A popup menu runs an event loop inside the command that opened it (the Inspector's Bpm), in
// which the window paints: the view's frame binds its own frame buffer, viewport and clip, and the
// window's composition makes another context current. The command then goes on with the context,
// frame buffers, viewport and clip it had (it drew a save's cards into the window's own pixels,
// the menu bar along their top), and the view holds its frame while the menu is open.
// It needs a display with OpenGL: gl_state_kept_test.sh runs it under Xvfb on Qt's xcb platform.
TEST(QvOSPlatformQtMenuTest, TheCommandGetsItsGLStateBackAfterTheMenusLoop) {
  StartApplication(false);
  QOpenGLContext probe;
  if (!probe.create()) GTEST_SKIP() << "no OpenGL on this platform";
  QOpenGLWidget view;
  ShowWindow(view);
  for (int i = 0; i < 50 && !view.isValid(); ++i) QApplication::processEvents();
  ASSERT_TRUE(view.isValid() && view.context()) << "the view got no GL context";
  QOffscreenSurface otherSurface;
  otherSurface.create();
  QOpenGLContext other;
  other.setShareContext(view.context());
  ASSERT_TRUE(other.create());
  QvOSPlatformQt platform(&view, &view);
  view.makeCurrent();
  QOpenGLFunctions* f = view.context()->functions();
  QOpenGLFramebufferObject commandTarget(64, 48);
  commandTarget.bind();
  f->glViewport(3, 4, 50, 40);
  f->glScissor(5, 6, 20, 10);
  f->glEnable(GL_SCISSOR_TEST);
  bool bHeld = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!pMenu) return;
    closer.stop();
    bHeld = QvOSPlatformQt::Get_bHoldingFrames();
    // What a frame and the window's composition leave behind.
    view.makeCurrent();
    f->glBindFramebuffer(GL_FRAMEBUFFER, view.defaultFramebufferObject());
    f->glViewport(0, 0, 400, 300);
    f->glDisable(GL_SCISSOR_TEST);
    other.makeCurrent(&otherSurface);
    pMenu->close();
  });
  closer.start(10);
  qvPopupMenuRequest request;
  request.vwszEntries = {L"120", L"100"};
  EXPECT_EQ(platform.ShowPopupMenu(request), -1);
  EXPECT_TRUE(bHeld) << "the view drew frames while the menu was open";
  EXPECT_FALSE(QvOSPlatformQt::Get_bHoldingFrames());
  ASSERT_EQ(QOpenGLContext::currentContext(), view.context()) << "the command lost its GL context";
  GLint nDraw = 0, nRead = 0, aiViewport[4] = {0, 0, 0, 0}, aiScissor[4] = {0, 0, 0, 0};
  f->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &nDraw);
  f->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &nRead);
  f->glGetIntegerv(GL_VIEWPORT, aiViewport);
  f->glGetIntegerv(GL_SCISSOR_BOX, aiScissor);
  EXPECT_EQ(static_cast<GLuint>(nDraw), commandTarget.handle());
  EXPECT_EQ(static_cast<GLuint>(nRead), commandTarget.handle());
  EXPECT_EQ(std::vector<GLint>(aiViewport, aiViewport + 4), (std::vector<GLint>{3, 4, 50, 40}));
  EXPECT_EQ(std::vector<GLint>(aiScissor, aiScissor + 4), (std::vector<GLint>{5, 6, 20, 10}));
  EXPECT_TRUE(f->glIsEnabled(GL_SCISSOR_TEST));
  commandTarget.release();
  view.doneCurrent();
}

TEST(QvOSPlatformQtFullScreenTest, TheWindowFollowsTheSlideShowFlagIntoFullScreenAndBack) {
  StartApplication();
  QWidget window;
  ShowWindow(window);
  QvOSPlatformQt platform(&window, &window);
  bool& bSlideShow = QvSoundIO::Get_spSoundIO()->m_bSlideShow;
  // Leaving when the show never went full screen keeps the window as it is.
  {
    const QvScopedValue<bool> off(bSlideShow, false);
    EXPECT_TRUE(platform.ToggleFullScreen());
    EXPECT_FALSE(window.isFullScreen());
  }
  // Two requests with the flag set are one full screen; the flag cleared brings the window back.
  {
    const QvScopedValue<bool> on(bSlideShow, true);
    EXPECT_TRUE(platform.ToggleFullScreen());
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_TRUE(platform.ToggleFullScreen());
    EXPECT_TRUE(window.isFullScreen());
  }
  const QvScopedValue<bool> off(bSlideShow, false);
  EXPECT_TRUE(platform.ToggleFullScreen());
  EXPECT_FALSE(window.isFullScreen());
  EXPECT_TRUE(window.isVisible());
}

}  // namespace

// Start-up of the Linux application: check that there is a display to show on, install the
// platform behind the OS adaptor, the display link's frame timer, the sound devices and the movie
// services, open the main window, start the application session and open the document named on
// the command line.
// Quitting goes through the file command's exit (the main window).
#include "QvDesktopIdXcb.h"
#include "QvDisplayLinkTimerQt.h"
#include "QvDisplayProfileXcb.h"
#include "QvGlutSolidsFreeglut.h"
#include "QvMainGLView.h"
#include "QvMainWindow.h"
#include "QvMemoryPlatformLinux.h"
#include "QvOSPlatformQt.h"
#include "QvScriptSync.h"
#include "QvStartupMoments.h"
#include "QvStartupPreload.h"
#include "QvUserDefaultsQt.h"
#include "QvMidiRendererFluid.h"
#include "QvMovieFFmpeg.h"
#include "QvSoundDevicesRt.h"
#include "QvMidiSchedulerClockPortTime.h"
#include "sound/GSOUND_MIDISCHEDULER.h"
#include "sound/GSOUND_MIDIRENDER.h"

#include "basics/QvDisplayChanges.h"
#include "basics/QvMemoryReserve.h"
#include "basics/QvExeLocation.h"
#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_UIMOTION.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/files/GGENERIC_MIDINAMEDOC.h"
#include "generic/files/GGENERIC_UIFILEIO_DOOR.h"
#include "generic/files/GGENERIC_UIFILEIO_GUITARPRO.h"
#include <cctype>
#include <filesystem>
#include <boost/make_shared.hpp>
#include "geometry/QvGLTexture.h"
#include "images/QvMediaSampleMovie.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UITIMERS.h"
#include "sound/GSOUND_AUDIOREADER.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_STK.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScreen>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QThreadPool>
#include <QTimer>
#include <X11/Xlib.h>
#include <malloc.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Qt aborts when its platform plugin finds no display; say so plainly and exit instead.
bool HasDisplay(std::string* pWhy) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0) return true;  // the user chose another one
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland && !(platform && *platform)) return true;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    *pWhy = "no display: DISPLAY is not set (start Quirabelle from a desktop session, or under xvfb-run)";
    return false;
  }
  Display* x = XOpenDisplay(display);
  if (!x) {
    *pWhy = std::string("cannot open the display \"") + display + "\"";
    return false;
  }
  XCloseDisplay(x);
  return true;
}

// Qt ends the process by abort() when its window platform cannot start: no plugin by the name asked
// for, a display that refuses the connection (a server at its limit of clients, or going away), no
// GLX. Under load a start died so, with a core and no line of the log, the display's check above
// passed a moment before. Qt's last word on the platform is said once as the reason, and the
// program ends with status 1.
QtMessageHandler& QtHandler() {
  static QtMessageHandler s_fnHandler = nullptr;
  return s_fnHandler;
}
std::string& LastPlatformWarning() {
  static std::string s_szWarning;
  return s_szWarning;
}
// Said through the log, which writes its errors to standard error (LogToStderr) or to the terminal.
[[noreturn]] void EndAtStart(const std::string& why) {
  QvSystemLog::Error(L"cannot start: " + QvUtf8::Decode(why));
  std::_Exit(1);
}
void OnQtMessage(QtMsgType eType, const QMessageLogContext& context, const QString& message) {
  const std::string text = message.toStdString();
  if (eType == QtFatalMsg) {
    // Qt's fatal word on a platform it could not start is that reinstalling may help; the warning
    // before it names what went wrong.
    const bool bPlatform = text.find("no Qt platform plugin could be initialized") != std::string::npos;
    EndAtStart(bPlatform && !LastPlatformWarning().empty() ? LastPlatformWarning() : text.substr(0, text.find('\n')));
  }
  if (eType == QtWarningMsg && context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
    LastPlatformWarning() = text;
  if (QtHandler()) QtHandler()(eType, context, message);
}

// The view is an OpenGL widget: where no GL context can be made (no GL driver, none the display
// offers) or the platform composes none into its windows (offscreen, minimal, vnc), Qt's window
// crashed at its first paint.
bool HasOpenGL(std::string* pWhy) {
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")) &&
      platform != QLatin1String("eglfs")) {
    *pWhy = "the window platform \"" + platform.toStdString() + "\" shows no OpenGL view (start it on xcb or wayland)";
    return false;
  }
  QOpenGLContext context;
  context.setFormat(QvMainGLView::DefaultFormat());
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!context.create() || !context.makeCurrent(&surface)) {
    *pWhy = "no OpenGL context on the display \"" + QGuiApplication::platformName().toStdString() +
            (std::getenv("DISPLAY") ? std::string(" ") + std::getenv("DISPLAY") : std::string()) +
            "\" (its GL driver could not be loaded, or the display offers no GL)";
    return false;
  }
  context.doneCurrent();
  return true;
}

// Without a terminal the log's warnings and errors still reach standard error, where the desktop's
// session log (and the front-end checks) read them; on a terminal the log writes them itself. A
// test that reads what the program traced as well asks for every line.
void LogToStderr() {
  if (isatty(STDERR_FILENO)) return;
  const bool bEveryLine = std::getenv("QUIRABELLE_LOG_TO_STDERR") != nullptr;
  QvSystemLog::Set_fnListener([bEveryLine](QvSystemLog::qvLogLevel eLevel, const std::wstring& wszLine) {
    if (eLevel == QvSystemLog::qvLogLevel::Info && !bEveryLine) return;
    std::fprintf(stderr, "quirabelle: %s\n", QvUtf8::Encode(wszLine).c_str());
    std::fflush(stderr);
  });
}

// Qt's raster painting shares a large fill (a widget's background, a menu) out among the threads of
// Qt's pool and waits for them. The pool made a thread when more work came and let it go after 30 s
// idle: made anew under an address space that had run short, a thread could not have its stack,
// the share handed to it never ran, and the window waited for it for good. The pool gets its few
// threads at the start (four, as later Qt gives its painting: a fill is no faster in more) and
// keeps them. A thread the system will not give at the start is done without.
void PreparePaintThreads() {
  QThreadPool& pool = *QThreadPool::globalInstance();
  pool.setMaxThreadCount(std::min(pool.maxThreadCount(), 4));
  pool.setExpiryTimeout(-1);
  const int nThreads = pool.maxThreadCount();
  const auto spWaiting = std::make_shared<std::atomic<int>>(nThreads);
  // Each task holds its thread until all have one (a second at most), so that each is a thread.
  for (int i = 0; i < nThreads; ++i)
    pool.start([spWaiting] {
      spWaiting->fetch_sub(1);
      const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(1);
      while (spWaiting->load() > 0 && std::chrono::steady_clock::now() < tEnd) std::this_thread::yield();
    });
}

// Where the files the program ships were found, said once in the log: an installed program's own
// tree, wherever it lies, or the build's (basics/QvExeLocation).
void LogShippedFiles() {
  QvSystemLog::Info(L"resources from " + QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder());
  QvSystemLog::Info(L"STK's units from " + QvUtf8::DecodeName(QvStkUnits::Get_szModulePath()));
  QvSystemLog::Info(L"sound devices from " + QvUtf8::DecodeName(QvSoundDevicesRt::Get_szModulePath()));
}

// The program's icon, drawn at each size by packaging/make-icon.py into the resources folder: the
// window carries it for the desktops that read it from there, the installed entry names the same.
QIcon ProgramIcon() {
  QIcon icon;
  for (const int nSize : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::wstring wszFile = L"icons/quirabelle-" + std::to_wstring(nSize) + L".png";
    const std::wstring wszPath =
        QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, wszFile.c_str());
    icon.addFile(QString::fromStdString(QvUtf8::EncodeName(wszPath)), QSize(nSize, nSize));
  }
  return icon;
}

// The platform's sound, MIDI, movie and interchange services behind the core's interfaces.
void InstallMediaServices() {
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_spTimer(boost::shared_ptr<QvDisplayLinkTimer>(new QvDisplayLinkTimerQt()));
  QvSoundIO::Set_spDevices(QvSoundDevicesRt::New_spDevices());
  QvMidiSchedulerClock::Set_spClock(QvMidiSchedulerClockPortTime::New_spClock());
  QvMidiRenderer::Set_spMidiRenderer(QvMidiRendererFluid::New_spRenderer());
  QvMovieEditor::Set_spMovieEditor(QvMovieFFmpeg::New_spEditor());
  QvTextureFrameBinder::Set_spBinder(QvMovieFFmpeg::New_spFrameBinder());
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_spFrameSource(QvMovieFFmpeg::New_spFrameSource());
  // A new movie frame has the view drawn, on the main thread as every draw.
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_fnDrawFrame([] { QvOSDependent::Get_spOSDependent()->OSView_Redraw(); });
  QvAudioDecoder::Set_spAudioDecoder(QvMovieFFmpeg::New_spAudioDecoder());
  QvMediaSampleEncoder::Set_spEncoder(QvMovieFFmpeg::New_spSampleEncoder());
  QvDisplayProfileSource::Set_spSource(boost::make_shared<QvDisplayProfileXcb>());
  QvGlutSolids::Set_spSolids(boost::make_shared<QvGlutSolidsFreeglut>());
  QvUIFileIO::Set_spInterchangeFormats(boost::make_shared<QvInterchangeDoor>());
}

// The screens' changes reach what depends on the displays (the capture's colour correction).
void WatchScreens(QApplication& app) {
  const auto fnScreensChanged = [] { QvDisplayChanges::Notify(); };
  const auto fnWatchScreen = [fnScreensChanged](QScreen* pScreen) {
    QObject::connect(pScreen, &QScreen::geometryChanged, fnScreensChanged);
  };
  for (QScreen* pScreen : QGuiApplication::screens()) fnWatchScreen(pScreen);
  QObject::connect(&app, &QGuiApplication::screenAdded, [=](QScreen* pScreen) {
    fnWatchScreen(pScreen);
    fnScreensChanged();
  });
  QObject::connect(&app, &QGuiApplication::screenRemoved, fnScreensChanged);
  QObject::connect(&app, &QGuiApplication::primaryScreenChanged, fnScreensChanged);
}

// Started from the event loop, so that a notice of a missing device shows over the window.
// The first path given is the document to open; the others are ignored, as a desktop passes them.
// The path is the argument's bytes as given (Qt's own options taken out of argv by QApplication).
void ArrangeSessionStart(QvMainWindow& window, const boost::shared_ptr<QvOSPlatformQt>& spPlatform,
                         const std::string& document) {
  // The session starts when the splash goes (a key, a press, or its opening timer after its first
  // draw); a lesson named at launch then opens, without the set-up panel.
  QvControllerSplash::m_bLessonAtLaunch = !document.empty();
  // The session finds what the view makes after its first frame, should it start before that
  // frame is shown, and its stored settings reach the live synthesizer: it is installed before the
  // sound starts, once the first lesson is made (its sound bank read meanwhile on its own thread).
  QvControllerSplash::s_fnBeforeSessionStart = [&window] { window.Get_pView()->FinishPreparing(); };
  QvControllerSplash::s_fnBeforeSessionSound = [] { QvMainGLView::AwaitSynthesizer(); };
  QvControllerSplash::s_fnOnSessionStarted = [&window, document, spPlatform] {
    // The views of the last session first: a lesson opened now shows the views it keeps.
    QvFloatingBox::Restore_ViewLayout();
    spPlatform->Trace(L"session started");
    if (!document.empty()) window.OpenDocument(document);
  };
  // A view that is never drawn (hidden at start) would keep the splash and never start: after a
  // while (ten seconds) it goes as if its timer had run.
  QvControllerSplash::s_fnWithViewContext = [&window](const std::function<void()>& fnWork) {
    window.Get_pView()->makeCurrent();
    fnWork();
    window.Get_pView()->doneCurrent();
  };
  QTimer::singleShot(10000, [] { QvControllerSplash::TakeSplashAway_InView(); });
}

// The four interface timers: animations, the turntable, the bars while playing and a movie
// export's frames; the redraw after a played key; the canvas preview; the hovered region.
// A menu or a modal panel runs its own loop, and a timer fires only once it is over (QvUITimers
// posts redraws, never draws).
std::vector<std::unique_ptr<QTimer>> StartInterfaceTimers(QvMainWindow& window) {
  std::vector<std::unique_ptr<QTimer>> vpTimers;
  for (int e = 0; e < QvUITimers::QV_UITIMER_COUNT; ++e) {
    const auto eTimer = static_cast<QvUITimers::qvUITimer>(e);
    vpTimers.push_back(std::make_unique<QTimer>());
    QObject::connect(vpTimers.back().get(), &QTimer::timeout, [eTimer, &window] {
      if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
      // A movie export draws each frame off screen on the animation tick, and the preview tick
      // renews the page's picture: in the view's GL context, which only the view's own painting
      // makes current otherwise. Without it every frame after the first was the same flat grey.
      window.Get_pView()->makeCurrent();
      QvUITimers::Fire(eTimer);
      window.Get_pView()->doneCurrent();
    });
    vpTimers.back()->start(QvUITimers::Get_nMilliseconds(eTimer));
  }
  // A MIDI keyboard plugged in while the program runs plays the live synthesizer: the port lists
  // are looked at again every two seconds while the input or the output has no port.
  vpTimers.push_back(std::make_unique<QTimer>());
  QObject::connect(vpTimers.back().get(), &QTimer::timeout, [] { QvSoundIO::Get_spSoundIO()->Midi_CheckSetup(); });
  vpTimers.back()->start(2000);
  // The memory kept back is taken again once there is room, and let go when a thread, not a
  // command, ran out of memory.
  vpTimers.push_back(std::make_unique<QTimer>());
  QObject::connect(vpTimers.back().get(), &QTimer::timeout, [] { QvMemoryReserve::Renew(); });
  vpTimers.back()->start(1000);
  return vpTimers;
}

// What the process is set to before any thread starts: the C library's heap bounds, the memory
// kept back, and a file past its size limit as a failed write.
void PrepareProcess() {
  // The pictures of a slide's page and its previews are large and short-lived: the C library
  // would hand each of the first ones out as fresh pages (a fault every 4 kB) and give it back at
  // once, and only then raise these two bounds to where they are set here. Set from the start,
  // the second and later pictures reuse the pages of the first; a new lesson's start is some
  // 10 ms sooner. Allocations above 32 MB are still mapped apart, and more than 32 MB free at a
  // heap's top is still given back; a step that ran out of memory gives all of it back
  // (QvMemoryReserve::Give_Back). The bound holds for the threads' heaps too, which are 64 MB at
  // most and are trimmed only by it: at 64 MB none ever was, and a refused read left up to 60 MB
  // free in one with the process after its memory was given back.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
  // The memory kept back for what must run once the memory runs out, taken before any thread
  // starts.
  QvMemoryReserve::Set_spPlatform(boost::make_shared<QvMemoryPlatformLinux>());
  // A file written past the size the system allows a process (a limit set on it, or the file
  // system's largest file) fails as a write to a full disk does, and the save says so and keeps
  // the lesson as it was: by default the signal the system sends first ended the program.
  std::signal(SIGXFSZ, SIG_IGN);
}

// The frame goes to the store with the preferences; a store that cannot be written was already
// reported by the preferences. The display link goes before the platform and the view: no tick
// draws after this.
void ShutDown(QvMainWindow& window, const std::vector<std::unique_ptr<QTimer>>& vpTimers) {
  // No thread of ours outlives the loop: a quit before the sound bank was read waits for it.
  QvMainGLView::AwaitSynthesizer();
  window.SaveFrame();
  QvFloatingBox::Save_ViewLayout();
  std::wstring wszWhy;
  QvUserDefaults::Get_spUserDefaults()->Sync(&wszWhy);
  for (const std::unique_ptr<QTimer>& pTimer : vpTimers) pTimer->stop();
  QvOSDisplayLink::Get_spOSDisplayLink()->CleanUpDisplayLink();
  QvOSDependent::Set_spOSPlatform(boost::shared_ptr<QvOSPlatform>());
  QvUserDefaults::Set_spUserDefaults({});
  QvTextureFrameBinder::Set_spBinder({});
  QvMovieEditor::Set_spMovieEditor({});
  QvAudioDecoder::Set_spAudioDecoder({});
  QvMediaSampleEncoder::Set_spEncoder({});
  QvDisplayProfileSource::Set_spSource({});
  QvGlutSolids::Set_spSolids({});
  QvUIFileIO::Set_spInterchangeFormats({});
  QvMidiNameDoc::Destroy_MidiNames();
  QvMemoryReserve::Set_spPlatform({});
}

// The program's own arguments come before the toolkit's: after "--" every argument is a document,
// and before it an argument naming a lesson folder that is there is one too, whatever it begins
// with (QApplication took "-style=x.lesson" for its style, and no lesson opened). The first
// document is returned; the documents and the "--" are taken out of argv, the rest left to Qt.
std::string TakeDocumentArguments(int& argc, char** argv) {
  std::string document;
  int nKept = 1;
  bool bAfterDashes = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i] ? argv[i] : "";
    std::error_code ec;
    std::string extension = std::filesystem::path(argument).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool bLesson = extension == ".lesson" && std::filesystem::is_directory(argument, ec);
    if (!bAfterDashes && argument == "--") {
      bAfterDashes = true;
    } else if (bAfterDashes || bLesson) {
      if (document.empty()) document = argument;
    } else {
      argv[nKept++] = argv[i];
    }
  }
  argc = nKept;
  argv[argc] = nullptr;
  return document;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareProcess();
  // The program's own place, before anything reads what it ships: installed, its modules and
  // resources lie in the tree around it.
  br_init(nullptr);
  std::string why;
  if (!HasDisplay(&why)) {
    std::fprintf(stderr, "quirabelle: %s\n", why.c_str());
    return 1;
  }
  // The files of the first frame are read, the font configuration made and the GL driver opened
  // beside the application object: the readers first, while the main thread opens Qt's plugins
  // (QvStartupPreload) and a core is free, before the driver's thread takes it.
  QvMainGLView::ReadFirstFrameAhead();
  QvStartupPreload::Start();
  LogToStderr();
  LogShippedFiles();
  QSurfaceFormat::setDefaultFormat(QvMainGLView::DefaultFormat());
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  const std::string documentNamed = TakeDocumentArguments(argc, argv);
  QtHandler() = qInstallMessageHandler(OnQtMessage);
  QApplication app(argc, argv);
  if (!HasOpenGL(&why)) EndAtStart(why);
  PreparePaintThreads();
  QApplication::setApplicationName(QStringLiteral("Quirabelle"));
  QApplication::setApplicationVersion(QStringLiteral(QV_SHORT_VERSION));
  QApplication::setOrganizationName(QStringLiteral("Quirabelle"));
  // The desktop matches the window with its entry by this id: the dock and the window switcher show
  // the entry's name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(QV_DESKTOP_ID));
  QApplication::setWindowIcon(ProgramIcon());

  // The program's own folders live under the user's data folder; the resources ship beside the sources.
  const QString basePath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(basePath);
  QvOSDependent::Get_spOSDependent()->Set_wszBasePath(QvUtf8::Decode((basePath + "/").toStdString()));

  QvMainWindow window;
  const boost::shared_ptr<QvOSPlatformQt> spPlatform(new QvOSPlatformQt(&window, window.Get_pView()));
  QvOSDependent::Set_spOSPlatform(spPlatform);
  // The preferences persist in the same INI file as the recent documents.
  QvUserDefaults::Set_spUserDefaults(boost::make_shared<QvUserDefaultsQt>());
  window.Set_fnTrace([spPlatform](const std::wstring& wszText) { spPlatform->Trace(wszText); });
  window.Get_pView()->Set_bTraceFrames(spPlatform->Get_bScripted());
  // The front-end checks wait on the window's "_QV_SYNC" answers instead of on the clock: the answer
  // goes to standard error with or without a script of answers, as only a program asking gets one.
  QvScriptSync scriptSync(&window, window.Get_pView(), [](const std::wstring& wszText) {
    QvSystemLog::Info(wszText);
    std::fprintf(stderr, "%s\n", QvUtf8::Encode(wszText).c_str());
    std::fflush(stderr);
  }, [&window] { return window.Get_pView()->Get_nFramesDrawn(); });
  app.installNativeEventFilter(&scriptSync);
  InstallMediaServices();
  WatchScreens(app);
  // The synthesizers' patch names in the resource folder; none is no fault (General MIDI names).
  QvMidiNameDoc::Init_MidiNames();
  window.RestoreFrame();
  // The first frame and the set-up panel are said in the log as they show, with their times.
  QvStartupMoments::Watch(window.Get_pView());
  // The window's first text finds the font configuration made.
  QvStartupPreload::Finish();
  window.show();
  QvDesktopIdXcb::Mark(&window, QV_DESKTOP_ID);
  ArrangeSessionStart(window, spPlatform,
                      !documentNamed.empty() ? documentNamed : argc > 1 && argv[1] ? std::string(argv[1]) : std::string());
  const std::vector<std::unique_ptr<QTimer>> vpTimers = StartInterfaceTimers(window);
  // The file command's exit ends the session (File > Exit, the close box) before the loop ends.
  const int result = app.exec();
  ShutDown(window, vpTimers);
  QvSystemLog::Info(L"quit");
  return result;
}

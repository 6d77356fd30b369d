// The application session's start, restart and end.
#include "glui/BGLUI_FLOATINGBOX.h"

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "glui/BGLUI_VIEWHOST.h"
#include "sound/GSOUND_IO.h"

namespace {
// The file command reaches the session through this door.
class QvFloatingBoxSessionHost final : public QvAppSessionHost {
public:
  bool RestartAppSession() override { return QvFloatingBox::RestartAppSession(); }
  bool EndAppSession() override { return QvFloatingBox::EndAppSession(); }
};
}  // namespace

namespace {
// A new session's documents start clean: nothing the start did is a change of the user's.
void MarkTargetsClean() {
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) spSlide->Set_bModified(false);
  if (const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry())
    spGeometry->Set_bModified(false);
}
}  // namespace

int QvFloatingBox::m_eActiveFloatingBox = -1;

bool QvFloatingBox::Get_bSplashShown() {
  const QvFloatingBoxInfo* pSplash = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH);
  return pSplash && pSplash->m_bShow;
}

namespace {
// The MIDI and audio devices, and the clock playback follows: the audio output while it plays,
// the monotonic clock in silence.
void StartSoundIO() {
  if (QvControllerSplash::s_fnBeforeSessionSound) {
    const std::function<void()> fnBefore = QvControllerSplash::s_fnBeforeSessionSound;
    QvControllerSplash::s_fnBeforeSessionSound = nullptr;
    fnBefore();
  }
  QvSoundIO::Get_spSoundIO()->Init();
  // The synthesizer the view made takes the stored reverb and cut-off.
  QvSynthContext::OSSynth_ApplyStoredSettings();
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_fnClock([] { return QvSoundIO::Get_spSoundIO()->Get_fPlaybackClock(); });
}
}  // namespace

bool QvFloatingBox::StartAppSession() {
  const bool bMade = PrepareAppSession();
  // The session starts when the splash goes: it shows no more.
  if (QvFloatingBoxInfo* pSplash = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH)) {
    pSplash->m_bShow = false;
    if (pSplash->m_spFloatingBox) pSplash->m_spFloatingBox->m_bNeedLayout = true;
  }
  return bMade;
}

bool QvFloatingBox::PrepareAppSession() {
  // The preferences and the view as the last run left them come first: the first project, the
  // sound and the boxes are made with them.
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  spPreferences->NSUserDefault_Read();
  QvAppSessionHost::Set_spAppSessionHost(boost::make_shared<QvFloatingBoxSessionHost>());
  // The skin and the UI font's text for everything drawn below the widget layer.
  QvUIObject::InstallHosts();
  // The view's menus and tooltips come from this layer, and the boxes answer the document root.
  QvGluiViewHost::Install();
  AllocFloatingBoxes();
  InstallLibraryHost();
  const std::wstring wszPending = QvControllerSplash::m_wszStartupProjectFile;
  // With a project open already (a second start) nothing is made again. A first project that
  // cannot be made leaves the program running: sound and MIDI still open for the rest of the run.
  if (!QvLibrary::Get_spLibrary()->GenNewProject(wszPending, false)) {
    StartSoundIO();
    spPreferences->Apply_Dynamics();
    return false;
  }
  QvControllerSplash::m_wszStartupProjectFile.clear();
  // The stored view's draw modes apply to the first project.
  spPreferences->Apply_PendingDrawModes();
  MarkTargetsClean();
  // The sound I/O answers true with every device it could open; the program runs on without the rest.
  StartSoundIO();
  // The stored MIDI ports take effect once the devices are open.
  spPreferences->Apply_Dynamics();
  // The work boxes for the draw mode, all boxes, the shown ones, the content boxes.
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  for (const qvUIUpdate eCode : {QV_UIUPDATE_SWITCH_SPACE, QV_UIUPDATE_NEED_REPOSITION_ALL,
                                 QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_SWITCH_INSTRUMENT})
    spHost->UpdateFloatingBoxes(eCode, 0);
  MarkTargetsClean();
  // The window is titled by the first project.
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
  return true;
}

bool QvFloatingBox::RestartAppSession() {
  const std::wstring wszPending = QvControllerSplash::m_wszStartupProjectFile;
  if (!QvLibrary::Get_spLibrary()->GenNewProject(wszPending, true)) return false;
  QvControllerSplash::m_wszStartupProjectFile.clear();
  MarkTargetsClean();
  // Every box shows the new project: the work boxes, all, the content boxes, the window title,
  // the shown boxes, the view.
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  for (const qvUIUpdate eCode :
       {QV_UIUPDATE_SWITCH_SPACE, QV_UIUPDATE_NEED_REPOSITION_ALL, QV_UIUPDATE_SWITCH_INSTRUMENT, QV_UIUPDATE_APPTITLE,
        QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_UIUPDATE_REDRAW})
    spHost->UpdateFloatingBoxes(eCode, 0);
  MarkTargetsClean();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (spSlide && spHost->Get_eFloatingBoxWork() != QV_FLOATINGBOX_TIMELINE)
    QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spSlide);
  PopFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
  return true;
}

bool QvFloatingBox::EndAppSession() {
  // A store that cannot keep the preferences is said once; the session still ends.
  QvControllerPreferences::Get_spControllerPreferences()->NSUserDefault_Write();
  bool bClean = QvSoundIO::Get_spSoundIO()->ShutDown();
  if (!bClean) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Error shuting down Sound IO");
  if (!QvOSDependent::ShutDown()) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Error shuting down key handling");
    bClean = false;
  }
  return bClean;
}

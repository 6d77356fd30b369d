// The application session's start, restart and end.
#include "glui/BGLUI_FLOATINGBOX.h"

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND_FILE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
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

bool QvFloatingBox::StartAppSession() {
  QvAppSessionHost::Set_spAppSessionHost(boost::make_shared<QvFloatingBoxSessionHost>());
  // The skin and the UI font's text for everything drawn below the widget layer.
  QvUIObject::InstallHosts();
  // The view's menus and tooltips come from this layer, and the boxes answer the document root.
  QvGluiViewHost::Install();
  AllocFloatingBoxes();
  InstallLibraryHost();
  // The session starts when the splash goes: it shows no more.
  if (QvFloatingBoxInfo* pSplash = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH)) {
    pSplash->m_bShow = false;
    if (pSplash->m_spFloatingBox) pSplash->m_spFloatingBox->m_bNeedLayout = true;
  }
  // With a project open already (a second start) nothing is made again.
  if (!QvLibrary::Get_spLibrary()->GenNewProject(L"", false)) return false;
  MarkTargetsClean();
  // The sound I/O answers true with every device it could open; the program runs on without the rest.
  QvSoundIO::Get_spSoundIO()->Init();
  // Playback follows the audio output while it plays, the monotonic clock in silence.
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_fnClock([] { return QvSoundIO::Get_spSoundIO()->Get_fPlaybackClock(); });
  // The work boxes for the draw mode, all boxes, the shown ones, the content boxes.
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  for (const int eCode : {4, 9, 5, 10}) spHost->UpdateFloatingBoxes(eCode, 0);
  MarkTargetsClean();
  // The window is titled by the first project.
  spHost->UpdateFloatingBoxes(12, 0);
  return true;
}

bool QvFloatingBox::RestartAppSession() {
  if (!QvLibrary::Get_spLibrary()->GenNewProject(L"", true)) return false;
  // Every box shows the new project: refresh all, then the window title.
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(9, 0);
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(12, 0);
  return true;
}

bool QvFloatingBox::EndAppSession() {
  bool bClean = QvSoundIO::Get_spSoundIO()->ShutDown();
  if (!bClean) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Error shuting down Sound IO");
  if (!QvOSDependent::ShutDown()) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Error shuting down key handling");
    bClean = false;
  }
  return bClean;
}

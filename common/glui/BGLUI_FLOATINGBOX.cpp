// The application session's start and end.
#include "glui/BGLUI_FLOATINGBOX.h"

#include "basics/QvOSDependent.h"
#include "sound/GSOUND_IO.h"

bool QvFloatingBox::StartAppSession() {
  // The sound I/O answers true with every device it could open; the program runs on without the rest.
  QvSoundIO::Get_spSoundIO()->Init();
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

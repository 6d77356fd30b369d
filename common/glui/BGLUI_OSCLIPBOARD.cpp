// The clipboard's summary, indicator and pictures.
#include "glui/BGLUI_OSCLIPBOARD.h"

#include <GL/gl.h>

#include <cwchar>

#include "basics/QvOSDependent.h"
#include "geometry/GSITEM.h"
#include "images/QvImageStl.h"
#include "images/QvUniDrawer.h"

// Describes, draws and exchanges what the clipboard holds, on top of QvOSDependent, which keeps
// the state. The summary lets copied items win over system text, the indicator draws one mark for
// each of the two clipboards, and pictures pass through the platform object. Nothing is cached
// here, so a call reflects the clipboard at that moment.
std::wstring QvOSClipBoard::OSClipBoard_Get_wszContenSummary() {
  if (QvOSDependent::OSClipBoard_Get_bEmpty()) {
    std::wstring wszText;
    if (QvOSDependent::OSClipBoard_Get_pText(&wszText)) return L"OS Text: " + wszText;
    return L"-- Clipboard Empty --";
  }
  wchar_t wszCount[32];
  std::swprintf(wszCount, sizeof(wszCount) / sizeof(wszCount[0]), L"%i X ",
                static_cast<int>(QvOSDependent::OSClipBoard_Get_nItems()));
  const boost::shared_ptr<QvItem> spFirst = QvOSDependent::OSClipBoard_Get_spItem(0);
  // A reset pointer left on the clipboard by a caller has no type to name.
  const std::wstring wszType = spFirst ? QvItem::Get_wszItemType(spFirst->Get_eItemType()) : std::wstring();
  return L"Object(s): " + std::wstring(wszCount) + wszType;
}

bool QvOSClipBoard::OSClipBoard_Draw_GL(int nWidth, int nHeight, bool bShowItems, bool bShowPasteboard, bool) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, nWidth, 0.0, nHeight, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // With the depth cleared, scene geometry drawn earlier cannot hide the marks.
  glClear(GL_DEPTH_BUFFER_BIT);
  // The square is 10 wide with a margin of 5: at nWidth 800 it spans 785 to 795.
  float fRight = static_cast<float>(nWidth) - 5.0f;
  float fLeft = fRight - 10.0f;
  if (bShowItems) {
    const float fGrey = QvOSDependent::OSClipBoard_Get_bEmpty() ? 1.0f : 0.5f;
    QvUniDrawer::LineLoop_GL(fLeft, 5.0f, fRight, 15.0f, fGrey, fGrey, fGrey, 1.0f, 1.0f);
  }
  if (bShowPasteboard && QvOSDependent::OSClipBoard_Get_bAvailable_Text()) {
    // A step of 15 leaves a gap of 5 beside the square: at nWidth 800 the mark spans 770 to 780
    // with its stem at 775. The step is taken even when the square is not drawn.
    fLeft -= 15.0f;
    fRight -= 15.0f;
    const float fMiddle = (fLeft + fRight) / 2.0f;
    QvUniDrawer::Line_GL_2D(0.0f, 0.0f, 1.0f, 1.0f, fLeft, 15.0f, fRight, 15.0f, 1.0f);
    QvUniDrawer::Line_GL_2D(0.0f, 0.0f, 1.0f, 1.0f, fMiddle, 5.0f, fMiddle, 15.0f, 1.0f);
    QvUniDrawer::Line_GL_2D(0.0f, 0.0f, 1.0f, 1.0f, fLeft, 12.0f, fLeft, 15.0f, 1.0f);
    QvUniDrawer::Line_GL_2D(0.0f, 0.0f, 1.0f, 1.0f, fRight, 12.0f, fRight, 15.0f, 1.0f);
  }
  return true;
}

bool QvOSClipBoard::OSClipBoard_Set_spImage(const boost::shared_ptr<QvImageStl>& spImage) {
  // An image without pixels gives no picture: the platform only empties its clipboard.
  const bool bPicture = spImage && spImage->Get_nNx() > 0 && spImage->Get_nNy() > 0;
  return QvOSDependent::Get_spOSPlatform()->ClipBoard_SetImage(bPicture ? spImage : boost::shared_ptr<QvImageStl>());
}

boost::shared_ptr<QvImageStl> QvOSClipBoard::OSClipBoard_Get_spImage() {
  const boost::shared_ptr<QvItem> spItem = QvOSDependent::Get_spOSPlatform()->ClipBoard_GetImage();
  const boost::shared_ptr<QvImageStl> spImage = boost::dynamic_pointer_cast<QvImageStl>(spItem);
  // The cast also fails for an item that is not an image, so such content counts as no picture.
  if (!spImage) return {};
  // The recording platform hands back the very item it was given: a paste gets its own.
  return boost::dynamic_pointer_cast<QvImageStl>(spImage->Get_spNewCopy());
}

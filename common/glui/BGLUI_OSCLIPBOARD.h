// QvOSClipBoard: the clipboard services that need to know items: the one-line summary of what a
// paste would bring, the indicator drawn in the view's corner, and pictures on the system
// clipboard. The item clipboard itself and the text on the system clipboard are the OS adaptor's
// (QvOSDependent::OSClipBoard_*), so that the edit commands below this layer reach them. Main
// thread only.
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

class QvImageStl;

class QvOSClipBoard {
public:
  // "Object(s): " with the count ("%i X ") and the first item's type name when items were copied;
  // else "OS Text: " and the system clipboard's text, else "-- Clipboard Empty --".
  static std::wstring OSClipBoard_Get_wszContenSummary();
  // The indicator at the view's lower right in a 2D projection of the view's size: a square
  // outline, white while the item clipboard is empty and grey once it holds items (bShowItems),
  // and a blue mark beside it while the system clipboard holds text or a picture
  // (bShowPasteboard). The third flag is not used. Needs a GL context; answers true.
  static bool OSClipBoard_Draw_GL(int nWidth, int nHeight, bool bShowItems, bool bShowPasteboard, bool bUnused);
  // The image becomes the system clipboard's only content; false, the clipboard emptied, when it
  // gives no picture (no image, an empty raster).
  static bool OSClipBoard_Set_spImage(const boost::shared_ptr<QvImageStl>& spImage);
  // The system clipboard's picture as a new image item; empty when it holds none.
  static boost::shared_ptr<QvImageStl> OSClipBoard_Get_spImage();
};

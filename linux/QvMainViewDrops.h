// Files and text dragged from other programs onto the main view. Each dropped file becomes one
// ("file", "dragdrop," + its path), in the order of the drag's list; dropped text goes to the
// clipboard and is pasted as the target slide's chord chart ("textmulti", "paste"), and the text
// the clipboard held before is put back. Only local files are taken: the rest of a list (remote
// URLs) is refused with one message. A drag that started in the view is not a drop of files.
// While an accepted drag hovers over the view, the drag-and-drop state's drop cue is on.
// Implemented in QvMainViewDrops.cpp; the view (QvMainGLView) hands its Qt drag events here.
#pragma once

#include <string>

class QMimeData;
class QUrl;

// What the drops reach in the program; tests record the calls instead.
class QvDropReceiver {
public:
  virtual ~QvDropReceiver() = default;
  virtual void Set_bDropCue(bool bOn) = 0;
  // Every shown box marked for redraw (code 5 with the work box), then the view redrawn.
  virtual void RefreshBoxes() = 0;
  virtual void Execute(const std::wstring& wszName, const std::wstring& wszParams) = 0;
  virtual std::wstring Get_wszClipboardText() = 0;
  virtual void Set_wszClipboardText(const std::wstring& wszText) = 0;
  virtual void ShowStatus(const std::wstring& wszText) = 0;
};

namespace QvMainViewDrops {
// Copy when the drag offers files or text and did not start in the view; none otherwise.
bool DraggingEntered(QvDropReceiver& receiver, const QMimeData* pData, bool bFromTheView);
// Leaving, and the end of a drop: the cue goes off and the boxes are drawn again.
void DraggingExited(QvDropReceiver& receiver);
void ConcludeDragOperation(QvDropReceiver& receiver);
// The drop: true when the drag held files or text.
bool PerformDragOperation(QvDropReceiver& receiver, const QMimeData* pData);
bool ReadStringFromPasteBoard(QvDropReceiver& receiver, const QMimeData* pData);
// A local file URL's path as the core's wide path, its bytes kept whatever they are.
std::wstring Get_wszLocalPath(const QUrl& url);
// The receiver of the running program: the core's drag-and-drop state, its boxes and commands.
QvDropReceiver& TheProgram();
}  // namespace QvMainViewDrops

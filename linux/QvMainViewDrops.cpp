#include "QvMainViewDrops.h"

#include "QvWString.h"
#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIDRAGDROP.h"

#include <QByteArray>
#include <QMimeData>
#include <QUrl>

#include <vector>

namespace {

bool Offers(const QMimeData* pData) { return pData && (pData->hasUrls() || pData->hasText()); }

void CueOff(QvDropReceiver& receiver) {
  receiver.Set_bDropCue(false);
  receiver.RefreshBoxes();
}

class QvProgramDrops final : public QvDropReceiver {
public:
  void Set_bDropCue(bool bOn) override { QvUIDragDrop::Get_spUIDragDrop()->Get_pState()->m_bDropCue = bOn; }
  void RefreshBoxes() override {
    QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_ALL, QvFloatingBox::Get_eFloatingBoxWork());
    QvOSDependent::Get_spOSDependent()->OSView_Redraw();
  }
  void Execute(const std::wstring& wszName, const std::wstring& wszParams) override {
    QvStlCommandManager::Get_spStlCommandManager()->Execute(wszName.c_str(), wszParams.c_str());
  }
  std::wstring Get_wszClipboardText() override {
    std::wstring wsz;
    return QvOSDependent::OSClipBoard_Get_pText(&wsz) ? wsz : std::wstring();
  }
  void Set_wszClipboardText(const std::wstring& wszText) override {
    QvOSDependent::OSClipBoard_Set_pText(wszText.c_str());
  }
  void ShowStatus(const std::wstring& wszText) override {
    QvOSDependent::Get_spOSDependent()->OSView_ShowStatus(wszText);
  }
};

}  // namespace

bool QvMainViewDrops::DraggingEntered(QvDropReceiver& receiver, const QMimeData* pData, bool bFromTheView) {
  if (bFromTheView || !Offers(pData)) return false;
  receiver.Set_bDropCue(true);
  receiver.RefreshBoxes();
  return true;
}

void QvMainViewDrops::DraggingExited(QvDropReceiver& receiver) { CueOff(receiver); }

void QvMainViewDrops::ConcludeDragOperation(QvDropReceiver& receiver) { CueOff(receiver); }

bool QvMainViewDrops::PerformDragOperation(QvDropReceiver& receiver, const QMimeData* pData) {
  return ReadStringFromPasteBoard(receiver, pData);
}

bool QvMainViewDrops::ReadStringFromPasteBoard(QvDropReceiver& receiver, const QMimeData* pData) {
  if (!pData) return false;
  // Files first: a drag of files and text is a drag of files.
  if (pData->hasUrls()) {
    unsigned nRefused = 0;
    for (const QUrl& url : pData->urls()) {
      if (!url.isLocalFile()) {
        ++nRefused;
        continue;
      }
      // The whole path after the verb, commas included: the file command takes the rest as it is.
      receiver.Execute(L"file", L"dragdrop," + QvMainViewDrops::Get_wszLocalPath(url));
    }
    if (nRefused > 0)
      receiver.ShowStatus(nRefused == 1 ? L"1 dropped item is not a file on this computer and was not added"
                                        : std::to_wstring(nRefused) +
                                              L" dropped items are not files on this computer and were not added");
    return true;
  }
  if (pData->hasText()) {
    // The paste reads the clipboard; what the user had there comes back afterwards.
    const std::wstring wszPrevious = receiver.Get_wszClipboardText();
    receiver.Set_wszClipboardText(QvWString::ToWide(pData->text()));
    receiver.Execute(L"textmulti", L"paste");
    receiver.Set_wszClipboardText(wszPrevious);
    return true;
  }
  return false;
}

std::wstring QvMainViewDrops::Get_wszLocalPath(const QUrl& url) {
  // The URL's own bytes, not Qt's decoding of them: a name that is no UTF-8 (a Latin-1 "caf\xE9")
  // must name the same file in the core, which keeps such bytes through its wide paths.
  const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  return QvUtf8::DecodeName(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QvDropReceiver& QvMainViewDrops::TheProgram() {
  static QvProgramDrops s_receiver;
  return s_receiver;
}

// QvFloatingBox: the in-view panels. This form holds the application session's start, restart and
// end, which bring the document and the sound I/O up and down; the boxes' shared state (the UI
// theme) that the document model keeps below this layer; and one box of each kind, which is shown
// or not and marked for redrawing by the refresh codes the commands send (QvFloatingBox::Update).
// What a box draws arrives with the widgets. Main thread only.
//
// The boxes (BGLUI_FLOATINGBOX_BOXES.cpp): QvFloatingBox, QvFloatingBox_GENERIC, QvFloatingBox_INSPECTOR
// and the table of kinds, QvFloatingBoxInfo.
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"

class QvItem;

class QvFloatingBox : public QvFloatingBoxStatics {
public:
  QvFloatingBox(qvFloatingBox eFloatingBox, const std::wstring& wszTitle);
  virtual ~QvFloatingBox() = default;
  qvFloatingBox Get_eFloatingBox() const { return m_eFloatingBox; }
  const std::wstring& Get_wszTitle() const { return m_wszTitle; }
  bool Get_bShown() const { return m_bShown; }
  void Set_bShown(bool bShown) { m_bShown = bShown; }
  // Marked for drawing again at the next frame.
  bool m_bRefresh = false;

  // The box of every kind, made once (the session's start); none is shown until it is asked for.
  static void CreateFloatingBoxes();
  // A new box of a kind: the inspector for its kind, a generic box for the others; empty outside
  // the kinds.
  static boost::shared_ptr<QvFloatingBox> Get_pNewFloatingBox(qvFloatingBox eFloatingBox);
  // The refresh of the boxes by update code (qvUIUpdate): 0 redraws the view; 1 the selection
  // changed (the inspector takes it, the bars and the instrument box are marked); 4 marks all boxes
  // and the work boxes; 5 marks the shown boxes; 7 marks the box of kind iValue; 8 refreshes it;
  // 9 refreshes all; 10 marks the content boxes. Others change nothing here yet.
  static void Update(int eCode, int iValue);
  // The work box shown: the Timeline (2) or the 3D Frame (3); with neither shown, the Timeline is
  // shown and answered.
  static int Get_eFloatingBoxWork();
  // The inspector box's mode: 0 the selected item, 1 the command parameters; 0 without the box.
  static int Get_eInspectorMode();
  // Shows the box of a kind and makes it the active one, remembering the one active before.
  static void PopFloatingBox(int eBox);
  static int m_ePreviousActiveFloatingBox;
  // The document root asks the boxes (refreshes, the work box, the inspector's mode) through its
  // host: installs the answer, keeping the selection the host held. Once is enough.
  static void InstallLibraryHost();

  // Starts the session: makes this session the one the file command restarts and ends, creates
  // the first project ("Untitled", clean), opens the MIDI and audio devices and refreshes every
  // box. A missing device is reported once by the sound I/O and the session goes on; false only
  // when the first project cannot be made (then no device is opened).
  static bool StartAppSession();
  // A new session: a new "Untitled" project with its first slide targeted, every box refreshed.
  // False when the project cannot be made.
  static bool RestartAppSession();
  // Ends the session: closes the devices. When the sound I/O reports a failure, says
  // "Error shuting down Sound IO" and goes on; true only when everything shut down cleanly.
  static bool EndAppSession();
  // The floating box (qvFloatingBox) that has the focus; -1 before any has it.
  static int m_eActiveFloatingBox;
  // The popped box is the statics' (the commands below this layer pop boxes).

protected:
  qvFloatingBox m_eFloatingBox;
  std::wstring m_wszTitle;
  bool m_bShown = false;
};

// The plain box: every kind but the inspector. No tabs, no buttons of its own.
class QvFloatingBox_GENERIC final : public QvFloatingBox {
public:
  QvFloatingBox_GENERIC(qvFloatingBox eFloatingBox, const std::wstring& wszTitle) : QvFloatingBox(eFloatingBox, wszTitle) {}
  int Get_ziActiveTab() const { return 0; }
  void Set_ziActiveTab(int /*ziTab*/) {}
};

// The inspector box: the sheet of the selected item (mode 0) or of the command parameters (mode 1).
class QvFloatingBox_INSPECTOR final : public QvFloatingBox {
public:
  QvFloatingBox_INSPECTOR() : QvFloatingBox(QV_FLOATINGBOX_INSPECTOR, L"Inspector") {}
  int m_eInspectorMode = 0;
  // Takes the selected item as the one the sheet shows.
  void OnSelectedItemChanged();
  // The widgets of the page go; the page is built again (the widgets arrive with the widget layer:
  // the box is marked for drawing).
  void ResetControls();
  void ApplyActivePage();
  // A pick of the colour panel for the colour entry that waits for it; nothing waits yet.
  void ApplyColorPanel_To_InspEntry(double r, double g, double b, double a);
  const boost::shared_ptr<QvItem>& Get_spItem() const { return m_spItem; }

private:
  boost::shared_ptr<QvItem> m_spItem;
};

// One row of the table of kinds: the kind, its title and its box (empty until the boxes are made).
struct QvFloatingBoxInfo {
  qvFloatingBox eFloatingBox;
  const wchar_t* wszTitle;
  boost::shared_ptr<QvFloatingBox> spFloatingBox;
  // The guide lines between which the screen layout places a box of the kind that is not a popup:
  // left and right (qvGuideX), bottom and top (qvGuideY).
  int m_eGuideX1 = 1, m_eGuideX2 = 2, m_eGuideY1 = 0, m_eGuideY2 = 1;
  // The row of a kind; null outside the kinds.
  static QvFloatingBoxInfo* Get_pFloatingBoxInfo(int eFloatingBox);
  static std::wstring Get_wszTitle(int eFloatingBox);
  // Every box let go, as before the session (tests).
  static void Reset();
};

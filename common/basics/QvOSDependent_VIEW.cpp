// The OS adaptor's view services: the view's popup menus, its combo-menu attachment, mouse tracking,
// tooltips, the buffer swap and the colour panel. The contents of menus and tooltips come from the
// view host above (the widget layer); the platform below only shows them.
//
// Sections:
// ---- View host ----
// ---- Popup menus ----
// ---- Combo menu attachment ----
// ---- Mouse tracking and tooltips ----
// ---- Colour panel ----
#include "basics/QvOSDependent.h"

#include <array>
#include <mutex>

namespace {
// Guards the statics below. The functions here let go of it before they call the host or the
// platform: it isn't recursive, so a call back into this section under the lock would hang.
std::mutex s_kViewMutex;
boost::shared_ptr<QvOSViewHost> s_spViewHost;
boost::shared_ptr<QvInspectorEntry> s_spInspEntry;
// A plain pointer: unlike the entry above, it doesn't keep its object alive.
QvUIObject* s_pUIOneShot = nullptr;
bool s_bTrackMouseMove = false;
std::array<float, 4> s_afTrackBox = {0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

// ---- View host ------------------------------------------------------------------------------------

void QvOSDependent::Set_spOSViewHost(const boost::shared_ptr<QvOSViewHost>& spHost) {
  std::lock_guard<std::mutex> lock(s_kViewMutex);
  s_spViewHost = spHost;
}

boost::shared_ptr<QvOSViewHost> QvOSDependent::Get_spOSViewHost() {
  std::lock_guard<std::mutex> lock(s_kViewMutex);
  // Made under the lock, so two threads can't each make a default host. Setting an empty host
  // brings the default back on the next call, and the result is never null.
  if (!s_spViewHost) s_spViewHost.reset(new QvOSViewHost());
  return s_spViewHost;
}

void QvOSDependent::OSView_FlushBuffer() { Get_spOSPlatform()->FlushViewBuffer(); }

// ---- Popup menus ----------------------------------------------------------------------------------

int QvOSPlatform::ShowPopupMenu(const qvPopupMenuRequest& request) {
  // The default platform shows nothing and takes the next answer queued by Push_PopupMenuAnswer or
  // Push_PopupMenuCancel.
  return QvOSDependent::Get_spOSDependent()->Pop_PopupMenuAnswer(request);
}

int QvOSDependent::OSView_ShowPopupMenu(const qvPopupMenuRequest& request) {
  {
    const size_t kMaxRecords = 256;
    // The lock ends with this block, since the default platform's answer comes from
    // Pop_PopupMenuAnswer, which may take the same mutex again.
    std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
    // At 256 records the oldest goes, so the log holds the latest requests in order.
    if (m_vPopupMenuLog.size() >= kMaxRecords) m_vPopupMenuLog.erase(m_vPopupMenuLog.begin());
    m_vPopupMenuLog.push_back(request);
  }
  const int ziChosen = Get_spOSPlatform()->ShowPopupMenu(request);
  // Whatever the platform answers, only a real entry (no separator) is a choice.
  if (ziChosen < 0 || static_cast<size_t>(ziChosen) >= request.vwszEntries.size()) return -1;
  // With the entries "Cut", "", "Paste", the answer 2 is returned as 2, while 1 (the separator)
  // and 3 (past the end) both give -1.
  return request.vwszEntries[static_cast<size_t>(ziChosen)].empty() ? -1 : ziChosen;
}

std::vector<qvPopupMenuRequest> QvOSDependent::Get_vPopupMenuLog() const {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  return m_vPopupMenuLog;
}

// Answers are used in the order they were pushed, one for each menu; the flag tells a choice
// (true) from a cancel (false).
void QvOSDependent::Push_PopupMenuAnswer(const std::wstring& wszTitle) {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  m_vPopupMenuAnswers.emplace_back(true, wszTitle);
}

void QvOSDependent::Push_PopupMenuCancel() {
  std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
  m_vPopupMenuAnswers.emplace_back(false, std::wstring());
}

int QvOSDependent::Pop_PopupMenuAnswer(const qvPopupMenuRequest& request) {
  std::pair<bool, std::wstring> next;
  {
    std::lock_guard<std::mutex> lock(m_kPanelLogMutex);
    // With nothing queued the menu counts as cancelled.
    if (m_vPopupMenuAnswers.empty()) return -1;
    next = m_vPopupMenuAnswers.front();
    // Removed before the title is looked up, so an answer that matches no entry is used up and
    // can't reach a later menu.
    m_vPopupMenuAnswers.erase(m_vPopupMenuAnswers.begin());
  }
  // An empty title would otherwise match the first separator.
  if (!next.first || next.second.empty()) return -1;
  // As a user picks by what is written: the first entry of that title.
  for (size_t zi = 0; zi < request.vwszEntries.size(); ++zi)
    if (request.vwszEntries[zi] == next.second) return static_cast<int>(zi);
  return -1;
}

// ---- Combo menu attachment ------------------------------------------------------------------------

void QvOSDependent::OSView_ComboMenu_Set_spInspEntry(const boost::shared_ptr<QvInspectorEntry>& spEntry) {
  std::lock_guard<std::mutex> lock(s_kViewMutex);
  // OSView_PopComboMenu stores an empty entry too, which clears the one left by the menu before.
  s_spInspEntry = spEntry;
}

boost::shared_ptr<QvInspectorEntry> QvOSDependent::OSView_ComboMenu_Get_spInspEntry() {
  std::lock_guard<std::mutex> lock(s_kViewMutex);
  return s_spInspEntry;
}

void QvOSDependent::OSView_ComboMenu_Set_pUIOneShot(QvUIObject* pWidget) {
  std::lock_guard<std::mutex> lock(s_kViewMutex);
  s_pUIOneShot = pWidget;
}

QvUIObject* QvOSDependent::OSView_ComboMenu_Get_pUIOneShot() {
  std::lock_guard<std::mutex> lock(s_kViewMutex);
  return s_pUIOneShot;
}

// ---- Mouse tracking and tooltips ------------------------------------------------------------------

void QvOSDependent::OSView_TrackMouseMove_Start(float xMin, float yMin, float xMax, float yMax) {
  {
    std::lock_guard<std::mutex> lock(s_kViewMutex);
    s_bTrackMouseMove = true;
    s_afTrackBox = {xMin, yMin, xMax, yMax};
  }
  Get_spOSPlatform()->TrackMouse(true, xMin, yMin, xMax, yMax);
}

void QvOSDependent::OSView_TrackMouseMove_Stop() {
  {
    std::lock_guard<std::mutex> lock(s_kViewMutex);
    // The box keeps its old values; OSView_Get_bTrackMouseMove doesn't hand them out while
    // tracking is off.
    s_bTrackMouseMove = false;
  }
  Get_spOSPlatform()->TrackMouse(false, 0.0f, 0.0f, 0.0f, 0.0f);
}

// pfBox needs room for four floats (xMin, yMin, xMax, yMax). It is written only while tracking is
// on, and may be null when just the switch is wanted.
bool QvOSDependent::OSView_Get_bTrackMouseMove(float* pfBox) {
  std::lock_guard<std::mutex> lock(s_kViewMutex);
  if (s_bTrackMouseMove && pfBox)
    for (size_t zi = 0; zi < 4; ++zi) pfBox[zi] = s_afTrackBox[zi];
  return s_bTrackMouseMove;
}

void QvOSDependent::OSUpdateToolTip(int eToolTip) {
  std::wstring wszTitle;
  bool bActive = false;
  float afBox[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // When the host answers false the platform isn't called at all; an inactive tooltip is still
  // passed on, with bActive false.
  if (!Get_spOSViewHost()->Get_ToolTip(eToolTip, &wszTitle, &bActive, afBox)) return;
  Get_spOSPlatform()->UpdateToolTip(eToolTip, bActive, wszTitle, afBox[0], afBox[1], afBox[2], afBox[3]);
}

// ---- Colour panel ---------------------------------------------------------------------------------

bool QvOSDependent::OSPanelColor_Show(double r, double g, double b, double a) {
  Get_spOSPlatform()->ColorPanel_Show(r, g, b, a);
  // The answer is false whatever the platform did; OSPanelColor_bColorPanelVisible tells whether
  // the panel is up.
  return false;
}

void QvOSDependent::OSPanelColor_Hide() { Get_spOSPlatform()->ColorPanel_Hide(); }

bool QvOSDependent::OSPanelColor_bColorPanelVisible() { return Get_spOSPlatform()->ColorPanel_IsVisible(); }

void QvOSDependent::OSPanelColor_Changed(double r, double g, double b, double a) {
  // A changed colour goes up to the host, the opposite way to showing and hiding.
  Get_spOSViewHost()->OnColorPanelChanged(r, g, b, a);
}

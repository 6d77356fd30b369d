// The "_QV_SYNC" barrier of the window (see the header).
#include "QvScriptSync.h"
#include "QvViewFrames.h"

#include "basics/QvOSDisplayLink.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MEDIABAY.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "sound/GSOUND_IO.h"

#include <QEvent>
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <utility>
#include <vector>

namespace {

// The connection belongs to Qt and must not be closed here. It is null when the application does
// not run on X11; nativeEventFilter needs no test of its own, because m_nAtom then stays 0 and
// turns every event away.
xcb_connection_t* Connection() {
  auto* pX11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return pX11 ? pX11->connection() : nullptr;
}

// registerEventType hands out a number not given to another caller in the process, so the type
// alone tells a QvSyncCheck from other events and justifies the cast in event().
const QEvent::Type kSyncCheck = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

// A round of the posted work behind a question, by the question's number.
class QvScriptSync::QvSyncCheck final : public QEvent {
public:
  explicit QvSyncCheck(unsigned nQuestion) : QEvent(kSyncCheck), m_nQuestion(nQuestion) {}
  const unsigned m_nQuestion;
};

// Lets posted events reach the rule, since QvScriptSync is itself no QObject. It holds a plain
// reference, so the QvScriptSync has to live as long as events can arrive here.
class QvScriptSync::QvSyncChecks final : public QObject {
public:
  QvSyncChecks(QObject* pParent, QvScriptSync& sync) : QObject(pParent), m_sync(sync) {}
  bool event(QEvent* pEvent) override {
    if (pEvent->type() != kSyncCheck) return QObject::event(pEvent);
    const unsigned nQuestion = static_cast<const QvSyncCheck*>(pEvent)->m_nQuestion;
    // The question's number dates from when the event was posted, but the frame counts are read
    // now. Frames asked for by work that ran ahead of this event are therefore seen by the rule.
    m_sync.Act(m_sync.m_kRule.Checked(nQuestion, QvViewFrames::Get_nAsked(), QvViewFrames::Get_nDrawn()));
    return true;
  }

private:
  QvScriptSync& m_sync;
};

QvScriptSync::QvScriptSync(QWidget* pWindow, QOpenGLWidget* pView, std::function<void(const std::wstring&)> fnTrace,
                           std::function<unsigned long()> fnFramesDrawn)
    : m_pWindow(pWindow), m_pView(pView), m_fnTrace(std::move(fnTrace)), m_fnFramesDrawn(std::move(fnFramesDrawn)) {
  xcb_connection_t* pConnection = Connection();
  // Leaving early keeps m_nAtom at 0 and m_pChecks null, and frameSwapped is not connected, so the
  // object stays idle.
  if (!pConnection) return;  // not on X: nothing can ask
  static const char kName[] = "_QV_SYNC";
  // The 0 for only_if_exists makes the server create the atom if no client has named it yet, so
  // the window may start before its driver. The call waits for the server's reply, which is
  // malloc'ed and has to be freed here.
  xcb_intern_atom_reply_t* pReply = xcb_intern_atom_reply(
      pConnection, xcb_intern_atom(pConnection, 0, static_cast<uint16_t>(std::strlen(kName)), kName), nullptr);
  if (!pReply) return;
  m_nAtom = pReply->atom;
  std::free(pReply);
  m_pChecks = new QvSyncChecks(m_pView, *this);
  // Shown means on the X server's screen: a frame due answers once it shows.
  QObject::connect(m_pView, &QOpenGLWidget::frameSwapped, m_pView, [this] { OnFrameShown(); });
}

// Returns false on every path, so Qt still handles the event. It only reads the number and leaves
// the rest to a zero timer, as the state to be described is not settled while the event is being
// delivered.
bool QvScriptSync::nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr*) {
  if (m_nAtom == 0 || eventType != "xcb_generic_event_t") return false;
  const auto* pEvent = static_cast<const xcb_generic_event_t*>(pMessage);
  // The top bit marks events sent by a client with SendEvent; masking it lets both kinds match, as
  // 156 & 0x7f gives 28, the PropertyNotify code.
  if ((pEvent->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* pNotify = static_cast<const xcb_property_notify_event_t*>(pMessage);
  // Deleting the property also raises a notification, with another state, and must not count as a
  // question.
  if (pNotify->atom != m_nAtom || pNotify->state != XCB_PROPERTY_NEW_VALUE) return false;
  if (pNotify->window != static_cast<xcb_window_t>(m_pWindow->winId())) return false;
  xcb_connection_t* pConnection = Connection();
  // Reads one 32-bit unit and leaves the property in place. The value is the one held now, not at
  // the time of the event: if a client sets 5 and then 6 in quick succession, both notifications
  // may read 6.
  xcb_get_property_reply_t* pReply = xcb_get_property_reply(
      pConnection, xcb_get_property(pConnection, 0, pNotify->window, m_nAtom, XCB_ATOM_ANY, 0, 1), nullptr);
  long nAsked = 0;
  // A property of another format, or an empty one, leaves nAsked at 0 and is ignored below like a
  // zero or negative number. Clients must therefore ask with numbers from 1 up.
  if (pReply && pReply->format == 32 && xcb_get_property_value_length(pReply) >= 4)
    nAsked = *static_cast<const int32_t*>(xcb_get_property_value(pReply));
  std::free(pReply);
  if (nAsked <= 0) return false;
  // After what the event loop holds now (the events before the property, the work they posted).
  QTimer::singleShot(0, m_pView, [this, nAsked] {
    // There is one slot and no queue: asking 7 while 6 still waits leaves only 7 to be reported.
    m_nPending = nAsked;
    // A view that shows nothing yet has no frame to vouch for the state: it is asked for one.
    const QWindow* pShown = m_pWindow->windowHandle();
    // m_bShownOnce never goes back to false, so the isExposed test is what catches a window hidden
    // after its first frame. The request comes before the counts are read, so that the rule can
    // take it into account.
    if (!m_bShownOnce || !pShown || !pShown->isExposed()) QvViewFrames::Ask(m_pView);
    Act(m_kRule.Asked(QvViewFrames::Get_nAsked(), QvViewFrames::Get_nDrawn()));
  });
  return false;
}

// Carries out the rule's verdict for all three sources: a new question, a finished round and a
// shown frame. An action other than kAnswer and kCheck does nothing here, and the question waits
// for the next of these calls.
void QvScriptSync::Act(QvSyncAnswerRule::eAction eAction) {
  if (eAction == QvSyncAnswerRule::kAnswer) return Answer();
  // A further round goes through the event queue instead of a direct call, so that work already
  // posted runs in between. Each round ends in Act again, which may post another; postEvent takes
  // ownership of the event.
  if (eAction != QvSyncAnswerRule::kCheck) return;
  // At the priority of a window's update request, behind every one posted so far.
  QCoreApplication::postEvent(m_pChecks, new QvSyncCheck(m_kRule.Get_nQuestion()), Qt::LowEventPriority);
}

// Runs for every swapped frame, with or without a question. Neither this method nor Answer tests
// m_nPending, so whether a line is written rests with the rule alone.
void QvScriptSync::OnFrameShown() {
  m_bShownOnce = true;
  Act(m_kRule.FrameShown(QvViewFrames::Get_nDrawn()));
}

// The input focus itself is of no interest. Waiting for its reply is a round trip: the server
// handles one connection's requests in order, so the reply proves the earlier ones were processed.
void QvScriptSync::Answer() {
  // The frame's image requests reach the server before the answer does, so that a client reading
  // the window after the line sees the frame.
  if (xcb_connection_t* pConnection = Connection())
    std::free(xcb_get_input_focus_reply(pConnection, xcb_get_input_focus(pConnection), nullptr));
  // Each part brings its own leading space except DescribeShownBoxes, hence the literal one before
  // it. Without a trace function the question is still closed below, unanswered.
  if (m_fnTrace)
    m_fnTrace(L"sync " + std::to_wstring(m_nPending) + L" " + DescribeShownBoxes(m_pWindow, m_pView) +
              DescribeControls(m_pWindow, m_pView) + DescribeNeedle(m_pWindow, m_pView) + DescribeCounters() +
              L" frames " + std::to_wstring(m_fnFramesDrawn ? m_fnFramesDrawn() : 0) + DescribePlaying());
  m_nPending = 0;
}

std::wstring QvScriptSync::DescribeNeedle(const QWidget* pWindow, const QOpenGLWidget* pView) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE);
  if (!pInfo || !pInfo->m_bShow) return {};
  const qreal fScale = pView->devicePixelRatioF();
  const QPoint origin = pView->mapTo(pWindow, QPoint(0, 0));
  // The needle where the target slide's timeline lays it out, as it draws it.
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // The view's origin is in logical pixels and needs the scale, while the needle is already in
  // device pixels: origin 10 at ratio 2 with the needle at 300 gives 320. Without a target slide
  // the view's left edge is reported.
  const long nX = std::lround(origin.x() * fScale + (spSlide ? spSlide->Get_fTimelineNeedleX() : 0.0f));
  // The fraction, then the seconds it stands for in the playback the display link was last given.
  const double fPlayed = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  wchar_t wszPlayed[64];
  // A played fraction of 0.25 in a playback of 120 seconds gives "0.2500,30.000".
  std::swprintf(wszPlayed, 64, L"%.4f,%.3f", fPlayed, fPlayed * QvOSDisplayLink::Get_spOSDisplayLink()->Get_fDuration());
  return L" needle " + std::to_wstring(nX) + L"," + wszPlayed;
}

std::wstring QvScriptSync::DescribeCounters() {
  std::wstring wszCounters;
  for (const int eBox : {QV_FLOATINGBOX_3D_FRAME, QV_FLOATINGBOX_TIMELINE}) {
    const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
    if (!pInfo || !pInfo->m_bShow) continue;
    std::wstring wszText = QvGeometry::Get_wszFrameText_BAR_NUMBER_Drawn(eBox);
    if (wszText.empty()) continue;
    // The trace line is split at spaces, so "Bar: 1 / 6" goes out as "Bar:_1_/_6". The text may
    // hold colons itself; only the first one ends the box number.
    for (wchar_t& c : wszText)
      if (c == L' ') c = L'_';
    wszCounters += L" counter " + std::to_wstring(eBox) + L":" + wszText;
  }
  return wszCounters;
}

std::wstring QvScriptSync::DescribePlaying() {
  return QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning() ? L" playing 1" : L" playing 0";
}

std::wstring QvScriptSync::DescribeControls(const QWidget* pWindow, const QOpenGLWidget* pView) {
  const qreal fScale = pView->devicePixelRatioF();
  const QPoint origin = pView->mapTo(pWindow, QPoint(0, 0));
  const double fViewHeight = pView->height() * fScale;
  std::wstring wszControls = L" controls";
  const auto Add = [&](const std::wstring& wszName, const QvBBox& b) {
    // Written as a negated condition so that a box with NaN coordinates is dropped too, since
    // comparisons with NaN are false.
    if (!(b.m_fXMax - b.m_fXMin >= 1.0 && b.m_fYMax - b.m_fYMin >= 1.0)) return;
    const long nX = std::lround(origin.x() * fScale + b.m_fXMin);
    // The view's y grows upwards and the window's downwards, so the box's upper edge gives the
    // reported y: with a view 800 high, an upper edge at 780 and a scaled origin of 20, it is 20 +
    // (800 - 780) = 40. Sizes are rounded apart from positions, so x plus width can miss the
    // rounded right edge by a pixel.
    const long nY = std::lround(origin.y() * fScale + (fViewHeight - b.m_fYMax));
    wszControls += L" " + wszName + L":" + std::to_wstring(nX) + L"," + std::to_wstring(nY) + L"," +
                   std::to_wstring(std::lround(b.m_fXMax - b.m_fXMin)) + L"," +
                   std::to_wstring(std::lround(b.m_fYMax - b.m_fYMin));
  };
  const QvFloatingBoxInfo* pBar = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SWITCH_BAR);
  if (pBar && pBar->m_bShow) {
    const boost::shared_ptr<QvControllerSwitchbar> spBar = QvControllerSwitchbar::Get_spControllerSwitchbar();
    // The frame layers' common box is left out because the three layers are reported singly below.
    for (int n = QV_SWITCHBARBBOX_SLIDESHOW; n <= QV_SWITCHBARBBOX_OPEN_CLOSE; ++n)
      if (n != QV_SWITCHBARBBOX_FRAME_LAYERS && QvControllerSwitchbar::Get_bVisibleBtn(n))
        Add(L"bar" + std::to_wstring(n), spBar->Get_bbox(n));
    for (int n = 0; n < 3; ++n) Add(L"layer" + std::to_wstring(n), QvControllerSwitchbar::Get_bbox_FrameLayer(n));
    // The entries of the group the open area shows, and the dots of those that offer a choice.
    const int eGroup = QvControllerSwitchbar::Get_eActiveActionGroup();
    // A closed area counts as having no entries, which keeps both entries and dots out of the
    // line.
    const unsigned nEntries =
        QvControllerSwitchbar::m_bOpen ? QvControllerSwitchbar::Get_nActionGroupEntries(eGroup) : 0;
    for (unsigned k = 0; k < nEntries; ++k) {
      Add(L"entry" + std::to_wstring(k), spBar->Get_bbox(QV_SWITCHBARBBOX_ACTION_FIRST + static_cast<int>(k)));
      // An entry's index means something only within its group, so group and index are tested
      // together. An entry that newly gets a dot has to be added here, or the dot goes unreported.
      const bool bDot = (eGroup == QvControllerSwitchbar::kGroupCells &&
                         (k == QvControllerSwitchbar::kCellsTable || k == QvControllerSwitchbar::kCells2DInstr)) ||
                        (eGroup == QvControllerSwitchbar::kGroupNotes && k >= QvControllerSwitchbar::kNotesNote &&
                         k <= QvControllerSwitchbar::kNotesGroup);
      if (bDot) Add(L"dot" + std::to_wstring(k), spBar->Get_bbox(QV_SWITCHBARBBOX_DOT_FIRST + static_cast<int>(k)));
    }
  }
  if (QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_PREFERENCES)) {
    const boost::shared_ptr<QvControllerPreferences> spPrefs = QvControllerPreferences::Get_spControllerPreferences();
    Add(L"prefs-close", spPrefs->m_bboxClose);
    std::vector<std::wstring> vwszNames;
    std::vector<unsigned> vziFirst, vziLast;
    spPrefs->Get_wszCategories_And_Ranges(vwszNames, vziFirst, vziLast);
    // The number is the position in the full category list, so the skipped one leaves a gap: with
    // "UIStates" at 2, tab1 is followed by tab3. The kMaxTabs limit keeps j within the tab boxes.
    for (std::size_t j = 0; j < vwszNames.size() && j < QvParameterBox::kMaxTabs; ++j)
      if (vwszNames[j] != L"UIStates") Add(L"prefs-tab" + std::to_wstring(j), QvParameterBox::sTab_BBox[j]);
    // The active tab's rows that the panel shows now (those a short view leaves out have no box).
    const int ziTab = spPrefs->m_ziActiveTab;
    // No rows are reported while the panel animates. The ranges include their last index, so 4 to
    // 6 gives three rows, and the row number is the parameter's index in the whole list, not its
    // place in the tab.
    if (!spPrefs->m_bAnimating && ziTab >= 0 && static_cast<std::size_t>(ziTab) < vziFirst.size())
      for (unsigned zi = vziFirst[ziTab]; zi <= vziLast[ziTab]; ++zi)
        if (const boost::shared_ptr<QvParameter> spRow = spPrefs->Vector_Get_spParameter(static_cast<int>(zi)))
          Add(L"prefs-row" + std::to_wstring(zi), spRow->m_bHeader ? spRow->m_bboxRow : spRow->m_bboxControl);
    Add(L"prefs-scroll", spPrefs->m_bboxScroll);
    Add(L"prefs-done", spPrefs->m_bboxDone);
  }
  // The set-up panel's elements by number, but the three it draws none for and the delete buttons
  // of images it does not hold.
  if (QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL)) {
    const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
    // The bare numbers follow the order of the box enumeration: a value inserted ahead of them
    // shifts which elements are left out.
    for (int e = 0; e < QV_SPANELBBOX_COUNT; ++e)
      if (!(e >= 25 && e <= 27) && !(e >= 18 && e <= 21 && !spPanel->Get_bShowDeleteBtn(e)))
        Add(L"setup" + std::to_wstring(e), spPanel->Get_kBBox(e));
  }
  // The Slides box's slide cards in project order, a missing slide's told apart.
  if (QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_SLIDES)) {
    unsigned n = 0;
    // The number is raised for every card, even one that Add drops for its size, and both names
    // share the count: a missing second slide gives card1, missing2, card3.
    for (const QvControllerMediaBay::qvSlideCard& card : QvControllerMediaBay::Get_spControllerSide()->Get_vSlideCardsDrawn())
      Add((card.bMissing ? L"missing" : L"card") + std::to_wstring(++n), card.bbox);
  }
  // The object panel's view tabs, its list and the buttons its view shows.
  if (QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_OBJECT_PANEL)) {
    const boost::shared_ptr<QvControllerObjectPanel> spPanel = QvControllerObjectPanel::Get_spControllerObjectPanel();
    for (int e = 0; e < QV_OBJECTPANEL_COUNT; ++e)
      Add(L"objects-tab" + std::to_wstring(e), spPanel->Get_bboxTab(static_cast<qvObjectPanel>(e)));
    Add(L"objects-list", spPanel->Get_bbox(QV_OPANELBBOX_LIST));
    const std::pair<qvOPanelBBox, const wchar_t*> aButtons[] = {{QV_OPANELBBOX_PARENT_BUTTON, L"objects-parent"},
                                                                {QV_OPANELBBOX_CHILD_BUTTON, L"objects-child"},
                                                                {QV_OPANELBBOX_PRESET_BUTTON, L"objects-preset"},
                                                                {QV_OPANELBBOX_DONE, L"objects-done"}};
    // Buttons must be visible as well as large enough for Add; the tabs and the list pass on size
    // alone.
    for (const auto& button : aButtons)
      if (spPanel->Get_bButtonVisible(button.first)) Add(button.second, spPanel->Get_bbox(button.first));
  }
  return wszControls;
}

std::wstring QvScriptSync::DescribeShownBoxes(const QWidget* pWindow, const QOpenGLWidget* pView) {
  const qreal fScale = pView->devicePixelRatioF();
  const QPoint origin = pView->mapTo(pWindow, QPoint(0, 0));
  const double fViewHeight = pView->height() * fScale;
  std::wstring wszBoxes = L"boxes";
  // Boxes come in the order of their kind numbers, which says nothing about which one lies on top.
  for (int eBox = 0; eBox < QV_FLOATINGBOX_COUNT; ++eBox) {
    const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eBox);
    if (!pInfo || !pInfo->m_bShow || !pInfo->m_spFloatingBox) continue;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Fills in two opposite corners rather than a position and a size, so width and height are
    // differences.
    pInfo->m_spFloatingBox->Get_fPosSize(&x0, &y0, &x1, &y1);
    // Looser than the test for controls: a box 0.4 pixels wide passes and is reported with width
    // 0.
    if (!(x1 > x0 && y1 > y0)) continue;
    const long nX = std::lround(origin.x() * fScale + x0);
    const long nY = std::lround(origin.y() * fScale + (fViewHeight - y1));
    const long nW = std::lround(x1 - x0), nH = std::lround(y1 - y0);
    wszBoxes += L" " + std::to_wstring(eBox) + L":" + std::to_wstring(nX) + L"," + std::to_wstring(nY) + L"," +
                std::to_wstring(nW) + L"," + std::to_wstring(nH);
  }
  return wszBoxes;
}

// The core's input: a mouse event offered in turn to an open popup box, the drag handles, the
// instrument box's held notes and the widget layer (with the 3D frame inside its work box); the
// scroll wheel over the boxes; keys to a text input first, then as commands.
//
// Sections:
// ---- Core view ----
// ---- Core ----
#include "core/QvCore.h"
#include "core/QvPageTextEdit.h"

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_DELETE.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MEDIABAY.h"
#include "generic/controllers/GGENERIC_CONTROLLER_TRANSPORT.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvSliderData.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIDRAGDROP.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "glui/BGLUI_UIRANGE.h"
#include "glui/BGLUI_UISTATE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_VOXLINE.h"
#include "sound/GSOUND_IO.h"

#include <algorithm>
#include <cassert>

namespace {

// The top scene when the 3D frame is the work box and the GL point lies in its content area, not
// under a shown popup (the Instrument box over the frame takes its own presses: its caption's dot
// and keys).
boost::shared_ptr<QvGeometry> SceneUnder(float x, float yGL) {
  if (QvFloatingBox::Get_eFloatingBoxWork() != QV_FLOATINGBOX_3D_FRAME) return {};
  if (QvFloatingBox::Get_eFloatingBox_Hit(static_cast<int>(x), static_cast<int>(yGL)) != QV_FLOATINGBOX_3D_FRAME)
    return {};
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_3D_FRAME);
  if (!pInfo || !pInfo->m_spFloatingBox || !pInfo->m_bShow) return {};
  const QvUIObject* pContent = pInfo->m_spFloatingBox->Get_pViewControl(QV_VIEWCONTROL_CONTENT);
  if (!pContent || !pContent->m_bVisible) return {};
  const QvUIBox& b = pContent->m_abox;
  if (!(b.x1 < x && x < b.x2 && b.y1 < yGL && yGL < b.y2)) return {};
  return QvLibrary::Get_spTarget_Top_Geometry();
}

// The Timeline's content widget when it is the work box shown and the GL point lies inside it, not
// under a shown popup (the Instrument box over it takes its own presses).
QvUIObject* TimelineUnder(float x, float yGL) {
  if (QvFloatingBox::Get_eFloatingBoxWork() != QV_FLOATINGBOX_TIMELINE) return nullptr;
  if (QvFloatingBox::Get_eFloatingBox_Hit(static_cast<int>(x), static_cast<int>(yGL)) != QV_FLOATINGBOX_TIMELINE)
    return nullptr;
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE);
  if (!pInfo || !pInfo->m_spFloatingBox || !pInfo->m_bShow) return nullptr;
  QvUIObject* pContent = pInfo->m_spFloatingBox->Get_pViewControl(QV_VIEWCONTROL_CONTENT);
  if (!pContent || !pContent->m_bVisible) return nullptr;
  const QvUIBox& b = pContent->m_abox;
  return b.x1 < x && x < b.x2 && b.y1 < yGL && yGL < b.y2 ? pContent : nullptr;
}

bool IsSliderOrDial(const QvUIObject* p) { return p && (p->GetType() & (QV_UITYPE_SLIDER | QV_UITYPE_DIAL)); }

// A scroll bar moved by a delta of 20 units a unit, clamped to its range; the binding moves the
// content.
void MoveSlider(QvUIObject* pWidget, float fDelta) {
  auto* pSlider = dynamic_cast<QvUISlider*>(pWidget);
  if (!pSlider || fDelta == 0.0f) return;
  pSlider->re_eval();
  const float fLow = std::min(pSlider->m_fMinValue, pSlider->m_fMaxValue);
  const float fHigh = std::max(pSlider->m_fMinValue, pSlider->m_fMaxValue);
  pSlider->SetValue(std::max(fLow, std::min(fHigh, pSlider->Get_fValue() + fDelta)));
}

void Command(const wchar_t* wszGroup, const wchar_t* wszParams) {
  QvStlCommandManager::Get_spStlCommandManager()->Execute(wszGroup, wszParams);
}

}  // namespace

// ---- Core view ----

// The pointer's way through the view: one named step for each taker.

namespace {

// One pointer event as every taker sees it: the window's place and the view's (y up).
struct qvCoreMouseEvent {
  qvMouseAction eAction;
  int x, y;
  float fx, fy;
  bool Is(qvMouseAction e) const { return eAction == e; }
  bool Press() const { return eAction == qvMouseAction_LeftDown || eAction == qvMouseAction_DoubleClick; }
};

// A gallery of the set-up panel being dragged follows the moves until the release, wherever
// the pointer goes.
bool CoreMouse_GalleryDrag(const qvCoreMouseEvent& ev) {
  const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
  if (!spPanel->Get_bGalleryDrag() || !(ev.Is(qvMouseAction_Move) || ev.Is(qvMouseAction_LeftUp))) return false;
  if (ev.Is(qvMouseAction_Move)) spPanel->DragGallery(ev.fy);
  else spPanel->End_GalleryDrag();
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_SLIDE_PANEL);
  return ev.Is(qvMouseAction_Move);
}

// The computer-keyboard HUD, drawn over the boxes, then the instrument billboard over the
// timeline, when they show, before the boxes beneath them.
bool CoreMouse_Billboards(const qvCoreMouseEvent& ev) {
  if (ev.Press()) {
    const boost::shared_ptr<QvBillboardAlphaKB> spHud = QvBillboardAlphaKB::Get_spBillboardAlphaKB();
    if (spHud->Get_bVisible() && spHud->OnHitBBox(ev.fx, ev.fy, ev.eAction)) {
      spHud->Set_bModified_GLDisplayList(true);
      return true;
    }
  }
  if (ev.Is(qvMouseAction_Move) || ev.Press()) {
    const boost::shared_ptr<QvBillboardInstrument> spBillboard = QvBillboardInstrument::Get_spBillboardInstrument();
    if (spBillboard->Get_bBillboardShown() && spBillboard->OnHitBBox(ev.fx, ev.fy, ev.eAction)) {
      spBillboard->Set_bModified_GLDisplayList(true);
      return true;
    }
  }
  return false;
}

// A release over the Instrument box lets the notes held by a press go; so does any release after
// a press there, wherever the pointer went meanwhile (the open box takes no event outside
// itself, and a note left held would sound on).
void CoreMouse_InstrumentRelease(const qvCoreMouseEvent& ev) {
  const bool bOverInstrument =
      QvFloatingBox::Get_eFloatingBox_Hit(ev.x, static_cast<int>(ev.fy)) == QV_FLOATINGBOX_INSTRUMENT;
  if (ev.Press()) QvCoreView::s_bInstrumentPress = bOverInstrument;
  if (ev.Is(qvMouseAction_LeftUp) && (bOverInstrument || QvCoreView::s_bInstrumentPress)) {
    QvCoreView::s_bInstrumentPress = false;
    const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
    if (spInstrument->Get_nNoteDown() > 0) spInstrument->Set_NoteDownBackUp();
  }
}

// An open modal popup box takes every event outside itself.
bool CoreMouse_OutsidePopup(const qvCoreMouseEvent& ev) {
  if (!(ev.Is(qvMouseAction_Move) || ev.Is(qvMouseAction_LeftDown) || ev.Is(qvMouseAction_LeftUp))) return false;
  const boost::shared_ptr<QvFloatingBox> spPopup = QvFloatingBox::Get_spPopupFloatingBox();
  if (!spPopup) return false;
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(spPopup->Get_eFloatingBox());
  if (pInfo && !pInfo->m_bModal) return false;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  spPopup->Get_fPosSize(&x1, &y1, &x2, &y2);
  return ev.fx < x1 || ev.fx > x2 || ev.fy < y1 || ev.fy > y2;
}

// The drag handles of the selected cells, on the release, while the 3D frame is worked on.
bool CoreMouse_CellDragHandles(const qvCoreMouseEvent& ev) {
  if (QvLibrary::Get_nSelectedItems() == 0 || !ev.Is(qvMouseAction_LeftUp) ||
      QvFloatingBox::Get_eFloatingBoxWork() != QV_FLOATINGBOX_3D_FRAME ||
      QvLibrary::Get_eGeoDrawMode() == QV_GEODRAWMODE_NODES)
    return false;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  return spCanvas && spCanvas->OnHitBBox_DRAGHANDLES(ev.fx, ev.fy, ev.eAction);
}

// The two bars take their presses first, each on the controls it last drew.
bool CoreMouse_Bars(const qvCoreMouseEvent& ev) {
  if (!ev.Press()) return false;
  const int eHit = QvFloatingBox::Get_eFloatingBox_Hit(ev.x, static_cast<int>(ev.fy));
  bool bTaken = false;
  if (eHit == QV_FLOATINGBOX_TRANSPORT)
    bTaken = QvControllerTransport::Get_spControllerTransport()->OnHitBBox(ev.fx, ev.fy, ev.eAction);
  else if (eHit == QV_FLOATINGBOX_SWITCH_BAR)
    bTaken = QvControllerSwitchbar::Get_spControllerSwitchbar()->OnHitBBox(ev.fx, ev.fy, ev.eAction);
  if (!bTaken) return false;
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, eHit);
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  return true;
}

// The transport's slider, once pressed, follows the pointer until the release, wherever it goes.
bool CoreMouse_TransportDrag(const qvCoreMouseEvent& ev) {
  if (ev.Press() || !QvControllerTransport::Get_spControllerTransport()->Get_bDragging()) return false;
  QvControllerTransport::Get_spControllerTransport()->OnHitBBox(ev.fx, ev.fy, ev.eAction);
  if (ev.Is(qvMouseAction_LeftUp) && QvUIObject::m_bUIInitialized) qvuiMouse(0, 1, ev.x, ev.y);
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_TRANSPORT);
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  return true;
}

// A held drag handle takes the moves and the release wherever the pointer goes (the timeline
// offers it only presses); a release it takes ends the scene's drag and the widgets' press too.
bool CoreMouse_HeldDragHandle(const qvCoreMouseEvent& ev) {
  if (!(ev.Is(qvMouseAction_Move) || ev.Is(qvMouseAction_LeftUp)) || !QvDragHandle::m_spActiveDragHandle) return false;
  const boost::shared_ptr<QvDragHandle> spHandle = QvDragHandle::m_spActiveDragHandle;
  if (!spHandle->OnHitBBox(ev.fx, ev.fy, ev.eAction)) return false;
  if (ev.Is(qvMouseAction_LeftUp)) {
    QvCoreView::s_bSceneDrag = false;
    if (QvUIObject::m_bUIInitialized) qvuiMouse(0, 1, ev.x, ev.y);
  }
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QvFloatingBox::Get_eFloatingBoxWork());
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  return true;
}

// The 3D frame in the work box: its scene edits with the mouse while the pointer is over it,
// and keeps a drag it began until the release.
bool CoreMouse_Scene(const qvCoreMouseEvent& ev) {
  const bool bPress = ev.Press();
  if (!QvCoreView::s_bSceneDrag && !bPress) return false;
  boost::shared_ptr<QvGeometry> spScene = SceneUnder(ev.fx, ev.fy);
  if (QvCoreView::s_bSceneDrag && !spScene) spScene = QvLibrary::Get_spTarget_Top_Geometry();
  if (!spScene || QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning()) {
    QvCoreView::s_bSceneDrag = false;
    return false;
  }
  if (bPress) QvCoreView::s_bSceneDrag = true;
  if (ev.Is(qvMouseAction_LeftUp) || ev.Is(qvMouseAction_RightUp)) QvCoreView::s_bSceneDrag = false;
  QvFloatingBox::m_eActiveFloatingBox = QV_FLOATINGBOX_3D_FRAME;
  // A press on the body of the selected cell may begin its move (a table's entries take the
  // press as a click, and the cell's centre handle is small); where the body lies is known
  // before the pick, the press is taken if the pick left the cell selected.
  boost::shared_ptr<QvSlideCanvas> spBodyCanvas;
  boost::shared_ptr<QvSlideCell> spBody;
  if (ev.Is(qvMouseAction_LeftDown) && QvLibrary::Get_eGeoInteract() == QV_GEOINTERACT_MODELING &&
      QvLibrary::Get_eGeoDrawMode() != QV_GEODRAWMODE_NODES)
    if ((spBodyCanvas = QvLibrary::Get_spTargetSlideCanvas())) spBody = spBodyCanvas->Get_spSelectedCellBody(ev.fx, ev.fy);
  // A double click with a text cell selected (the double click's first press picked it)
  // types into it, where with another cell it shows the cell's inspector.
  if (ev.Is(qvMouseAction_DoubleClick) && QvPageTextEdit::Begin(QvPageTextEdit::Get_spEditableCell())) {
    QvCoreView::s_bSceneDrag = false;
    QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_3D_FRAME);
    return true;
  }
  spScene->OnHitBBox(ev.fx, ev.fy, ev.eAction);
  if (spBody) spBodyCanvas->PressCellBody(spBody, ev.fx, ev.fy);
  // The layer sees the release too, so that no widget stays pressed.
  if (QvUIObject::m_bUIInitialized && ev.Is(qvMouseAction_LeftUp)) qvuiMouse(0, 1, ev.x, ev.y);
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_3D_FRAME);
  return true;
}

// The timeline in the work box: its boxes of the last frame take presses, double clicks and the
// secondary button; what they leave goes on to the widgets. The pointer resting over it: a
// region under it hides its title for a while.
bool CoreMouse_Timeline(const qvCoreMouseEvent& ev) {
  if (ev.Press() || ev.Is(qvMouseAction_RightDown)) {
    QvUIObject* pContent = TimelineUnder(ev.fx, ev.fy);
    const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
    if (pContent && spItem && spItem->Get_eItemType() == QV_ITEMTYPE_SLIDE) {
      QvFloatingBox::m_eActiveFloatingBox = QV_FLOATINGBOX_TIMELINE;
      if (boost::static_pointer_cast<QvSlide>(spItem)->OnHitBBox_SLIDE(ev.fx, ev.fy, ev.eAction, pContent)) {
        QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_TIMELINE);
        QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
        return true;
      }
    }
  }
  if (ev.Is(qvMouseAction_Move) && !QvDragHandle::m_spActiveDragHandle && TimelineUnder(ev.fx, ev.fy)) {
    const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
    if (spItem && spItem->Get_eItemType() == QV_ITEMTYPE_SLIDE &&
        boost::static_pointer_cast<QvSlide>(spItem)->OnHover_TIMELINE(ev.fx, ev.fy))
      QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_TIMELINE);
  }
  return false;
}

// The widgets take what no box took; bEnded is true when this release ended a button's press.
bool CoreMouse_Widgets(const qvCoreMouseEvent& ev, bool bEnded) {
  if (!QvUIObject::m_bUIInitialized) return bEnded;
  switch (ev.eAction) {
    case qvMouseAction_Move: {
      // An arrow menu that is up marks the entry under the pointer.
      QvFloatingBox::TrackMenusFlyOver(ev.x, ev.y);
      qvuiMouse(ev.x, ev.y);
      return IsSliderOrDial(qvuiActiveWidget()) || bEnded;
    }
    case qvMouseAction_LeftDown:
    case qvMouseAction_DoubleClick:
    case qvMouseAction_RightDown:
      QvFloatingBox::RaiseCloseButtons();
      return qvuiMouse(0, 0, ev.x, ev.y) != 0 || bEnded;
    case qvMouseAction_LeftUp:
    case qvMouseAction_RightUp:
      return qvuiMouse(0, 1, ev.x, ev.y) != 0 || bEnded;
    default:
      return bEnded;
  }
}

// While a page cell is typed into, the mouse edits the typing as in a text editor: a press in the
// cell places the caret at the character nearest it (with Shift it selects from the anchor to
// there, a double click selects the word), a drag from that press selects, and the press is the
// typing's until its release. Any other press ends the typing, keeping what was typed, as a click
// beside a text field would, and goes on to its taker.
bool CoreMouse_Typing(const qvCoreMouseEvent& ev) {
  if (ev.Is(qvMouseAction_Move)) return QvPageTextEdit::Drag(ev.fx, ev.fy);
  if (ev.Is(qvMouseAction_LeftUp)) return QvPageTextEdit::Release();
  if (!(ev.Press() || ev.Is(qvMouseAction_RightDown)) || !QvPageTextEdit::Get_bEditing()) return false;
  // A panel over the view (the inspector, the set-up panel) takes its press as before: the
  // typing ends and the press reaches the panel, even where the panel lies over the cell.
  if (ev.Press() && !QvFloatingBox::Get_spPopupFloatingBox() &&
      QvPageTextEdit::Press(ev.fx, ev.fy, QvOSDependent::OSView_Get_bGUIKeyDown(0), ev.Is(qvMouseAction_DoubleClick)))
    return true;
  QvPageTextEdit::End(true);
  return false;
}

}  // namespace

// The takers in the order they are offered the event: the first that takes it ends the way.
bool QvCoreView::OnUserData_Mouse(qvMouseAction eAction, int x, int y, unsigned) {
  const qvCoreMouseEvent ev{eAction, x, y, static_cast<float>(x), static_cast<float>(m_nNy - y)};
  // The widgets see a right press as a press: what they call tells the two apart by this entry.
  QvOSDependent::OSView_Set_bGUIKeyDown(QV_GUIKEY_RIGHTBUTTON,
                                        eAction == qvMouseAction_RightDown || eAction == qvMouseAction_RightUp);
  if (CoreMouse_Typing(ev)) return true;
  if (CoreMouse_GalleryDrag(ev)) return true;
  // The panels over the view, drawn over everything else, take presses and the moves over them
  // first, the highest rank first.
  if ((ev.Is(qvMouseAction_LeftDown) || ev.Is(qvMouseAction_Move)) && QvFloatingBox::OnHit_Panels(ev.fx, ev.fy, eAction) >= 0)
    return true;
  if (CoreMouse_Billboards(ev)) return true;
  bool bEnded = false;
  if (ev.Is(qvMouseAction_LeftUp) && QvFloatingBox::ButtonClick_Get_bDown()) {
    QvFloatingBox::ButtonClick_End();
    bEnded = true;
  }
  CoreMouse_InstrumentRelease(ev);
  if (CoreMouse_OutsidePopup(ev) || CoreMouse_CellDragHandles(ev) || CoreMouse_Bars(ev) || CoreMouse_TransportDrag(ev) ||
      CoreMouse_HeldDragHandle(ev))
    return true;
  // The drag of the selected item follows every event while no drag handle is held; it never
  // takes one.
  if (QvLibrary::Get_nSelectedItems() > 0 && !QvDragHandle::Get_bActiveDragHandle(nullptr))
    QvUIDragDrop::Get_spUIDragDrop()->ProcessOnHitBBox(ev.fx, ev.fy, eAction);
  if (CoreMouse_Scene(ev) || CoreMouse_Timeline(ev)) return true;
  return CoreMouse_Widgets(ev, bEnded);
}

boost::shared_ptr<QvVoxLine> QvCoreView::Get_pSelectedVoxLine() {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_VOXLINE) return {};
  return boost::dynamic_pointer_cast<QvVoxLine>(spItem);
}

bool QvCoreView::OnUserData_Key(qvMouseAction, unsigned) { return static_cast<bool>(Get_pSelectedVoxLine()); }

namespace {

// The set-up panel, while it shows, takes the arrows for its active gallery's choice.
bool CoreKey_GalleryArrow(int nKey) {
  if (nKey < QV_KEY_LEFT || nKey > QV_KEY_DOWN || !QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL))
    return false;
  const int iColumns = nKey == QV_KEY_LEFT ? -1 : nKey == QV_KEY_RIGHT ? 1 : 0;
  const int iRows = nKey == QV_KEY_UP ? -1 : nKey == QV_KEY_DOWN ? 1 : 0;
  if (QvControllerSPanel::Get_spControllerSPanel()->MoveGalleryChoice(iColumns, iRows))
    QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_SLIDE_PANEL);
  return true;
}

// The active widget's answer to a key: 1 taken, 0 refused, -1 no widget of its kind is active.
int CoreKey_Widget(int nKey) {
  if (!QvUIObject::m_bUIInitialized) return -1;
  QvUIObject* pWidget = qvuiActiveWidget();
  if (!pWidget) return -1;
  if (pWidget->m_eParentType == 1) {
    // A widget of no box: only a selected vox line's lyrics take keys there.
    if (!QvCoreView::Get_pSelectedVoxLine()) return 0;
    qvuiKeyboard(nKey, 0);
    return 1;
  }
  const int iType = pWidget->GetType();
  if (iType & (QV_UITYPE_INPUT | QV_UITYPE_LARGEINPUT)) {
    qvuiKeyboard(nKey, 0);
    return 1;
  }
  if (iType & QV_UITYPE_LISTBOX) {
    pWidget->checkKey(nKey, 1);
    return 1;
  }
  return -1;
}

bool CoreKey_Space() {
  if (QvStlCommandManager::Get_bPlaybackBtnEnabled(false)) {
    Command(L"playback", L"play,0.0");
    return true;
  }
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(
      L"You pressed the space bar to play back but there is no movie or audio to drive an animation.");
  return false;
}

// The arrows: during playback they go to the next or previous slide; otherwise the active box
// takes them (the work box's slide or scene, the Instrument box, the slides' media bay).
bool CoreKey_Arrow(int nKey, unsigned uiModifiers) {
  const unsigned uKey = static_cast<unsigned>(nKey);
  if (QvSoundIO::Get_spSoundIO()->Get_bPlaying()) {
    Command(L"playback", nKey == QV_KEY_RIGHT || nKey == QV_KEY_DOWN ? L"goto_slide_next,0.0" : L"goto_slide_prev,0.0");
    return false;
  }
  const int eActive = QvFloatingBox::m_eActiveFloatingBox;
  if (eActive >= 0 && eActive == QvFloatingBox::Get_eFloatingBoxWork()) {
    const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
    if (spItem && spItem->Get_eItemType() == QV_ITEMTYPE_GEOMETRY) {
      const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
      return spSlide && spSlide->OnKey(uKey, uiModifiers);
    }
    if (spItem && spItem->Get_eItemType() == QV_ITEMTYPE_SLIDE) return spItem->OnKey(uKey, uiModifiers);
    return false;
  }
  if (eActive == QV_FLOATINGBOX_INSTRUMENT) {
    const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
    return spInstrument->OnKeyArrow_Melody(uKey, uiModifiers) || spInstrument->OnKeyArrow_Drums(uKey, uiModifiers);
  }
  if (eActive == QV_FLOATINGBOX_SLIDES) return QvControllerMediaBay::Get_spControllerSide()->OnKeyArrow(uKey, uiModifiers);
  return false;
}

}  // namespace

bool QvCoreView::OnUserData_Key(int nKey, unsigned uiModifiers) {
  // A page cell being typed into takes every key: none plays, deletes or moves anything.
  if (QvPageTextEdit::Get_bEditing()) {
    if (nKey >= 0 && nKey < QV_KEY_LEFT) QvPageTextEdit::Key(static_cast<unsigned>(nKey));
    if (nKey == QV_KEY_LEFT) QvPageTextEdit::Key(qvTextEditKey_Left, false);
    if (nKey == QV_KEY_RIGHT) QvPageTextEdit::Key(qvTextEditKey_Right, false);
    if (nKey == QV_KEY_UP) QvPageTextEdit::Key(qvTextEditKey_Up, false);
    if (nKey == QV_KEY_DOWN) QvPageTextEdit::Key(qvTextEditKey_Down, false);
    if (nKey == QV_KEY_HOME) QvPageTextEdit::Key(qvTextEditKey_Home, false);
    if (nKey == QV_KEY_END) QvPageTextEdit::Key(qvTextEditKey_End, false);
    return true;
  }
  if (CoreKey_GalleryArrow(nKey)) return true;
  if (const int eWidget = CoreKey_Widget(nKey); eWidget >= 0) return eWidget == 1;
  if (nKey == ' ') return CoreKey_Space();
  if (nKey == QV_KEY_DELETE) {
    // Nothing selected: the library counts as the selection, and the check refuses it.
    if (QvStlCommandDelete::Get_bEnableDelete(false)) Command(L"delete", L"0");
    return true;
  }
  if (nKey >= QV_KEY_LEFT && nKey <= QV_KEY_DOWN) return CoreKey_Arrow(nKey, uiModifiers);
  return false;
}

// ---- Core ----

void QvCore::Mouse(qvMouseAction eAction, int x, int y, unsigned uiModifiers) {
  if (m_kCoreView.OnUserData_Mouse(eAction, x, y, uiModifiers)) QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
}

bool QvCore::ScrollWheel(float dx, float dy, float) {
  int d = QvFloatingBox::Get_eFloatingBoxWork();
  if ((d == QV_FLOATINGBOX_TIMELINE || d == QV_FLOATINGBOX_3D_FRAME) &&
      QvFloatingBox::m_eActiveFloatingBox == QV_FLOATINGBOX_SLIDES)
    d = QV_FLOATINGBOX_SLIDES;
  // The shown popup takes the wheel when it scrolls, by its scroll bar or a wheel step of its own.
  if (const boost::shared_ptr<QvFloatingBox> spPopup = QvFloatingBox::Get_spPopupFloatingBox()) {
    const int e = spPopup->Get_eFloatingBox();
    const QvFloatingBoxInfo* pPopup = QvFloatingBoxInfo::Get_pFloatingBoxInfo(e);
    if (pPopup && (pPopup->m_bVSlider || pPopup->m_fnWheel)) d = e;
  }
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(d);
  // A kind's own wheel step first (the set-up panel's galleries, the 3D frame's pan).
  bool bResult = false;
  if (pInfo && pInfo->m_fnWheel && pInfo->m_fnWheel(dx, dy, &bResult)) return bResult;
  if (!pInfo || !pInfo->m_spFloatingBox) return false;
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, d);
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(d);
  QvSliderData* pData = spView->Get_pSliderData(spView->Get_eGenericDrawMode());
  // The wheel moves the scroll bars the kind's box has: the vertical one, and the horizontal one
  // too when it has both.
  const bool bVertical = pInfo->m_bVSlider;
  const bool bBoth = pInfo->m_bHSlider && pInfo->m_bVSlider;
  if (pData && bVertical) MoveSlider(pData->m_pSlider[1], 20.0f * dy);
  if (pData && bBoth) MoveSlider(pData->m_pSlider[0], -20.0f * dx);
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  return true;
}

void QvCore::PressKey(qvMouseAction eAction) {
  if (eAction != qvMouseAction_KeyEnter) return;
  const boost::shared_ptr<QvFloatingBox> spPopup = QvFloatingBox::Get_spPopupFloatingBox();
  if (!spPopup) return;
  const int e = spPopup->Get_eFloatingBox();
  // Return confirms the shown panel (or closes it, as the action popup), as its row says.
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(e);
  if (!pInfo || !pInfo->m_fnOnKeyEnter) return;
  pInfo->m_fnOnKeyEnter();
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, e);
}

void QvCore::PressKey(qvMouseAction eAction, unsigned uiModifiers) {
  if (m_kCoreView.OnUserData_Key(eAction, uiModifiers)) QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
}

void QvCore::ViewEdit_Mouse(qvMouseAction eAction, int x, int y, unsigned uiFlags) {
  int* p = m_aiViewEdit;
  QvOrtho* pOrtho = m_kCoreView.Get_pViewOrtho(0);
  const int nNx = static_cast<int>(m_kCoreView.Get_nNx()), nNy = static_cast<int>(m_kCoreView.Get_nNy());
  const int eMode = QvItem::m_systemInfo.m_eViewEditMode;
  // View mode 3 edits its own ortho whatever the input switch says, and does not rotate it.
  const bool bViewMode3 = m_kCoreView.m_iViewMode == 3;
  const bool bEdits = m_kCoreView.m_bInputEnabled || bViewMode3;
  if (eAction == qvMouseAction_RightDown) {
    QvOrtho::m_bShowSpherePos = true;
    for (int i = 0; i < 6; i += 2) {
      p[i] = x;
      p[i + 1] = y;
    }
    m_nViewEditStrokes = 0;
    return;
  }
  if (p[0] == -1 || p[1] == -1) return;
  if (eAction == qvMouseAction_RightUp) {
    QvOrtho::m_bShowSpherePos = false;
    if (bEdits && eMode == 3) {
      const int x0 = std::min(p[2], p[4]), x1 = std::max(p[2], p[4]);
      const int y0 = std::min(p[3], p[5]), y1 = std::max(p[3], p[5]);
      // A rectangle of a few pixels is a slip of the hand, not a window to zoom to.
      if (x1 - x0 > 5 && y1 - y0 > 5) {
        pOrtho->ZoomWindow(nNx, nNy, x0, y0, x1, y1, true, false);
        QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
      }
    } else {
      QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
    }
    for (int i = 0; i < 6; ++i) p[i] = -1;
    return;
  }
  if (eAction != qvMouseAction_Move || !(uiFlags & 2u)) return;
  QvOrtho::m_bShowSpherePos = true;
  if (bEdits && eMode >= 0 && eMode <= 3) {
    const int dx = x - p[0], dy = y - p[1];
    if (eMode == 0) pOrtho->Pan_2D(nNx, nNy, dx, dy);
    if (eMode == 1 && !bViewMode3) pOrtho->Rotate_2D(nNx, nNy, p[0], p[1], x, y, false, m_nViewEditStrokes > 0, {});
    if (eMode == 2) pOrtho->Zoom_2D(nNx, nNy, dx, dy);
    if (eMode == 3) {
      p[4] = x;
      p[5] = y;
    }
    ++m_nViewEditStrokes;
    if (eMode != 3) QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  }
  p[0] = x;
  p[1] = y;
}

bool QvCore::OnKey_Function(qvFKeyIndex eKey) {
  const boost::shared_ptr<QvCore> spCore = Get_spCore();
  assert(spCore && "a key before the core");
  if (!spCore) return false;
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  // The index runs Up, Down, Left, Right; the codes Left, Up, Right, Down.
  static const int s_aiCodes[8] = {QV_KEY_UP, QV_KEY_DOWN, QV_KEY_LEFT, QV_KEY_RIGHT,
                                   QV_KEY_PAGEUP, QV_KEY_PAGEDOWN, QV_KEY_HOME, QV_KEY_END};
  // While a page cell is typed into, the navigation and clipboard keys are its (Shift selecting);
  // the other function keys' commands wait until the typing has ended.
  if (QvPageTextEdit::Get_bEditing()) {
    static const qvTextEditKey s_aeMoves[8] = {qvTextEditKey_Up,        qvTextEditKey_Down,      qvTextEditKey_Left,
                                               qvTextEditKey_Right,     qvTextEditKey_TextStart, qvTextEditKey_TextEnd,
                                               qvTextEditKey_Home,      qvTextEditKey_End};
    const bool bShift = QvOSDependent::OSView_Get_bGUIKeyDown(0);
    if (eKey >= qvFKeyIndex_Up && eKey <= qvFKeyIndex_End) QvPageTextEdit::Key(s_aeMoves[eKey], bShift);
    if (eKey == qvFKeyIndex_Delete) QvPageTextEdit::Key(qvTextEditKey_Delete, false);
    if (eKey == qvFKeyIndex_Tab) QvPageTextEdit::Key(9u);
    if (eKey == qvFKeyIndex_Copy) QvPageTextEdit::Copy();
    if (eKey == qvFKeyIndex_Cut) QvPageTextEdit::Cut();
    if (eKey == qvFKeyIndex_Paste) QvPageTextEdit::Paste();
    return true;
  }
  if (eKey >= qvFKeyIndex_Up && eKey <= qvFKeyIndex_End) {
    if (spCore->m_kCoreView.OnUserData_Key(s_aiCodes[eKey], 0)) {
      QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
      QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
    }
    return true;
  }
  switch (eKey) {
    case qvFKeyIndex_Tab: Command(L"drawmode", L"cycle_root_notes,1"); break;
    case qvFKeyIndex_Undo: spManager->Undo(); QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0); break;
    case qvFKeyIndex_Redo: spManager->Redo(); QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0); break;
    case qvFKeyIndex_Cut: Command(L"cut", L""); QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0); break;
    case qvFKeyIndex_Copy: Command(L"copy", L""); QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0); break;
    case qvFKeyIndex_DragDrop: Command(L"dragdrop", L""); QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0); break;
    case qvFKeyIndex_Paste: Command(L"paste", L""); QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0); break;
    case qvFKeyIndex_Save: Command(L"file", L"save,single"); break;
    case qvFKeyIndex_DefaultColor: {
      qvColorIndex& eColor = QvItem::m_systemInfo.m_eNewItemColor;
      eColor = static_cast<qvColorIndex>(eColor == 2 ? 7 : 2);
      QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
      break;
    }
    case qvFKeyIndex_SaveAll: Command(L"file", L"save,all"); break;
    case qvFKeyIndex_CreateVerse: Command(L"create", L"section,verse"); break;
    case qvFKeyIndex_SongEditAdd: Command(L"create", L"songedit,+"); break;
    case qvFKeyIndex_SongEditRemove: Command(L"create", L"songedit,-"); break;
    case qvFKeyIndex_Delete:
      if (QvStlCommandDelete::Get_bEnableDelete(false)) Command(L"delete", L"0");
      break;
    default: break;  // F1 to F12 and the unused indexes
  }
  return true;
}

bool QvCore::OnKey_Char(unsigned uiChar, unsigned uiModifiers) {
  const boost::shared_ptr<QvCore> spCore = Get_spCore();
  assert(spCore && "a key before the core");
  if (!spCore) return false;
  // A key the page's typing takes is its alone, the one that ends it too: Escape then stops nothing.
  const bool bTyping = QvPageTextEdit::Get_bEditing();
  const bool bHandled = spCore->m_kCoreView.OnUserData_Key(static_cast<int>(uiChar), uiModifiers);
  if (bHandled) QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  if (bTyping) return true;
  // Escape stops everything, also after a text input took it.
  if (uiChar == 3 || uiChar == 27) QvFloatingBox::StopEverything();
  if (bHandled) return true;
  if (uiChar == 13) {
    // Return on a selected text cell of the page, no panel open, types into it.
    if (!QvFloatingBox::Get_spPopupFloatingBox() && QvPageTextEdit::Begin(QvPageTextEdit::Get_spEditableCell())) return true;
    spCore->PressKey(qvMouseAction_KeyEnter);
  }
  if (uiChar == ' ') spCore->PressKey(qvMouseAction_KeySpace, uiModifiers);
  if (uiChar == '.' && QvStlCommandDelete::Get_bEnableDelete(false)) Command(L"delete", L"0");
  return true;
}

// The switch bar's controls: the active action group, the entries' commands and enabling, what a
// press on each control does, the popup choices it remembers, opening and closing the action
// area, and what its drawing shows of the slide shown, read before it draws. Main thread only.
//
// Sections:
// ---- The singleton ----
// ---- Action groups ----
// ---- Clicks ----
#include "generic/controllers/GGENERIC_BILLBOARDS.h"

#include <algorithm>
#include <cassert>

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_OSPANELS.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvGLTexture.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_SECTION.h"

namespace {

// Lays out the switch bar's controls and turns presses on them into commands, panels and popups.
// Lay_Out records the rectangles that OnHitBBox later searches, so a press is judged against the
// last layout. Which commands the action entries stand for is worked out anew on every press from
// the flipped tab and the selected item. The popup choices live in the singleton: a dot opens a
// popup, OnActionPopupDone stores the answer, and the next press on the entry uses it. The static
// m_bOpen gates the entries, while m_fOpen, from 0 to 1, moves the header.
constexpr int kOpenTicks = 8;
// Indexed by group number. Lay_Out records eight slots whatever the group, and these counts decide
// which of them answer a press.
constexpr unsigned nentries_out[4] = {6, 6, 4, 4};
constexpr int kToolTipActionsMenu = QV_TOOLTIP_POPUP_ACTIONS;
constexpr int kMenuSlide = 36, kMenuSection = 37, kMenuTrack = 38;

struct qvCommandPair {
  const wchar_t* wszName;
  const wchar_t* wszParams;
};
// The commands of the cells, connections and tracks groups by entry.
const qvCommandPair wszParams_cell[8] = {{L"create", L"slide,0"},
                                         {L"create", L"moviecell,text"},
                                         {L"create", L"moviecell,movieimage"},
                                         {nullptr, nullptr},
                                         {nullptr, nullptr},
                                         {L"create", L"moviecell,pointer"},
                                         {nullptr, nullptr},
                                         {nullptr, nullptr}};
// Three rows are enough for six entries, because Execute_ActionBtn handles entries 0, 3, 4 and 5
// itself and looks up only 1 and 2 here. A new plain entry past 2 needs this table made longer.
const qvCommandPair wszParams_notes[3] = {
    {L"create", L"slide,0"}, {L"create", L"section,verse"}, {L"create", L"moviecell,text"}};
const qvCommandPair wszParams_front[8] = {{L"create", L"connection,from_selection"},
                                          {L"connectoredit", L"progression,0"},
                                          {L"connectoredit", L"fit,0"},
                                          {L"connectoredit", L"arpegiate,0"}};
const qvCommandPair wszParams_tracks[8] = {{L"trackedit", L"trackedit_trim_start,0.0"},
                                           {L"trackedit", L"trackedit_trim_middle,0.0"},
                                           {L"trackedit", L"trackedit_trim_end,0.0"},
                                           {L"trackedit", L"trackedit_split,0.0"}};
const wchar_t* const s_wszLayerArg[3] = {L"framelayer,0", L"framelayer,1", L"framelayer,2"};

boost::shared_ptr<QvControllerSwitchbar> s_spControllerSwitchbar;

int Issue(const wchar_t* wszName, const wchar_t* wszParams) {
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(wszName, wszParams);
}

void Issue(const qvCommandPair& pair) {
  // Rows without a name, such as those of the cells entries served by popup choices, issue
  // nothing.
  if (pair.wszName) Issue(pair.wszName, pair.wszParams);
}

// A new cell of the created kind chosen in a popup of the cells drawn by that drawing (the tables, the
// flat instruments), by the name its row gives the create command; none past the kinds.
void IssueCreated(qvPageCellDraw eDraw, unsigned ziChoice) {
  // The popup's answer is a position in this list, so the list must keep the order the popup
  // shows. A remembered choice past its end creates nothing.
  const std::vector<qvCreatedSlideCell>& veCreated = QvSlideCellKind::Get_veCreatedDrawnBy(eDraw);
  if (ziChoice >= veCreated.size()) return;
  const std::wstring wszParams =
      std::wstring(L"moviecell,") + QvSlideCellKind::Get_wszCreateName(veCreated[ziChoice], QV_INSTRUMENT_KEYBOARD);
  Issue(L"create", wszParams.c_str());
}

// A new slide shows the progress sheet while it is made.
void IssueNewSlide() {
  // The sheet is tied to this local's lifetime, so it has to be a named variable declared before
  // the command; it goes when the function returns.
  const QvOSDependentProgress progress(L"Creating Slide...");
  Issue(L"create", L"slide,0");
}

// Every control but the open/close arrow acts on a stopped slide.
void AssertDisplayLinkIsStopped() {
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  // Stops the link if it runs; despite the name, a running link is not an error here.
  if (spLink->Get_bRunning()) spLink->Stop();
}

void Refresh() {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  // The bar's own cached drawing is dropped first, then the boxes are asked to redraw, so that the
  // bar appears with its new choice.
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

void TogglePanel(int eBox) {
  // Shown or not is asked of the statics on each press and not remembered here, so a panel closed
  // in another way still toggles correctly.
  if (QvFloatingBoxStatics::Get_bPopupFloatingBox(eBox)) {
    QvFloatingBoxStatics::CloseFloatingBox(eBox);
    // A parameter panel's target goes with it, and so does its text entry.
    const boost::shared_ptr<QvItem> spTarget = QvLibrary::Get_spLibrary()->Get_spTargetItem(QV_ITEMTYPE_PARAMETER, false);
    if (spTarget) spTarget->Set_bTarget(false);
    QvOSPanels::OSTextField_HideUponClose(eBox);
  } else {
    QvFloatingBoxStatics::PopFloatingBox(eBox);
  }
}

void ShowSlidesInTheSide() {
  // Mode 1 is taken as the slides mode already being on, which spares a needless command.
  if (QvLibrary::m_eInspectorDrawMode != 1) Issue(L"drawmode", L"side_drawmode,slides");
}

}  // namespace

bool QvControllerSwitchbar::m_bOpen = false;
std::array<QvBBox, 3> QvControllerSwitchbar::s_bbox_frame_layers;
// While this hook is null, the first entry of the connections group stays disabled.
bool (*QvControllerSwitchbar::s_pfnGet_bConnectableSelectedItems)() = nullptr;

// ---- The singleton ----

boost::shared_ptr<QvControllerSwitchbar> QvControllerSwitchbar::Get_spControllerSwitchbar() {
  // Made on first use and held by a shared pointer, which Execute_ActionPopup relies on when it
  // hands out shared_from_this().
  if (!s_spControllerSwitchbar) s_spControllerSwitchbar = Make<QvControllerSwitchbar>();
  return s_spControllerSwitchbar;
}

QvControllerSwitchbar::QvControllerSwitchbar() : QvItem(QV_ITEMTYPE_SWITCHBAR) { Reset(); }

// The item base is built afresh by type and not copied from the source; Reset gives the members
// their defaults before the assignment takes over the choices.
QvControllerSwitchbar::QvControllerSwitchbar(const QvControllerSwitchbar& source) : QvItem(QV_ITEMTYPE_SWITCHBAR) {
  Reset();
  *this = source;
}

// Copies the five popup choices and the open fraction. The recorded rectangles stay the target's
// own, and m_bOpen is static, so it is shared by all copies anyway.
QvControllerSwitchbar& QvControllerSwitchbar::operator=(const QvControllerSwitchbar& source) {
  if (this == &source) return *this;
  m_ziTable = source.m_ziTable;
  m_zi2DInstrument = source.m_zi2DInstrument;
  m_eNoteDuration = source.m_eNoteDuration;
  m_eRestDuration = source.m_eRestDuration;
  m_eNoteGroup = source.m_eNoteGroup;
  m_fOpen = source.m_fOpen;
  return *this;
}

boost::shared_ptr<QvItem> QvControllerSwitchbar::Get_spNewCopy() { return NewCopy_As<QvControllerSwitchbar>(); }

bool QvControllerSwitchbar::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // An item of another type counts as success but changes nothing; only a null item answers false.
  if (spItem->Get_eItemType() != QV_ITEMTYPE_SWITCHBAR) return true;
  if (const boost::shared_ptr<QvControllerSwitchbar> sp = boost::dynamic_pointer_cast<QvControllerSwitchbar>(spItem))
    *this = *sp;
  return true;
}

void QvControllerSwitchbar::Reset() {
  m_ziTable = 0;
  m_zi2DInstrument = 0;
  m_eNoteDuration = 5;
  m_eRestDuration = 5;
  m_eNoteGroup = 1;
  m_fOpen = 0.0f;
}

namespace {

// The box takes both x values first and then both y values, so the corners are reordered here and
// callers can keep to x0, y0, x1, y1.
void Record(QvBBox& box, float x0, float y0, float x1, float y1) { box = QvBBox(x0, x1, y0, y1, 0.0, 0.0); }

}  // namespace

// The actions header's bottom: 240 up (at scale 1) while the area is open, but never so high that
// the header and the layer strip over it (48) reach the last toggle's bottom (260 under the top).
float QvControllerSwitchbar::Get_fActionsBottom(float y0, float y1) const {
  const float s = Get_fScale(y1 - y0);
  // Three limits meet here. At scale 1 with y0 = 0 and the area fully open, a bar 700 high gives
  // min(240, 388) = 240, one of 500 gives 188, and one of 300 gives -12, which the outer max lifts
  // to 0. Halfway through the animation the first of them would be 120.
  return std::max(y0, std::min(y0 + 240.0f * s * m_fOpen, y1 - 260.0f * s - 4.0f - 48.0f));
}

// Where Draw_GL puts each part, top down: the preview 60 high (at scale 1), the toggles 50 apart
// under it, then from the actions header's bottom up the layer strip, and down from it the
// entries, 35 apart, with their dots at the right edge.
void QvControllerSwitchbar::Lay_Out(float x0, float y0, float x1, float y1) {
  const float W = x1 - x0, cx = 0.5f * (x0 + x1), s = Get_fScale(y1 - y0), yB = Get_fActionsBottom(y0, y1);
  Record(m_abbox[QV_SWITCHBARBBOX_BAR], x0, y0, x1, y1);
  Record(m_abbox[QV_SWITCHBARBBOX_SLIDESHOW], cx - 0.45f * W, y1 - 60.0f * s, cx + 0.45f * W, y1);
  for (int n = QV_SWITCHBARBBOX_SLIDE_PANEL; n <= QV_SWITCHBARBBOX_OBJECT_PANEL; ++n) {
    // At scale 1 the toggle at offset 0 runs from 70 to 110 below the top, and the one at offset 3
    // from 220 to 260. That 260 is what Get_fActionsBottom reserves, so the two must change
    // together.
    const float yT = y1 - (70.0f + 50.0f * static_cast<float>(n - QV_SWITCHBARBBOX_SLIDE_PANEL)) * s, r = 20.0f * s;
    Record(m_abbox[static_cast<size_t>(n)], cx - r, yT - 2.0f * r, cx + r, yT);
  }
  // Layer 0 is the rightmost button and layer 2 the leftmost, 27 apart and 15 wide. The strip and
  // the header keep their size whatever the scale.
  const float afLayerX[3] = {cx + 19.5f, cx - 7.5f, cx - 34.5f};
  for (std::size_t n = 0; n < 3; ++n)
    Record(s_bbox_frame_layers[n], afLayerX[n], yB + 30.5f, afLayerX[n] + 15.0f, yB + 45.5f);
  Record(m_abbox[QV_SWITCHBARBBOX_FRAME_LAYERS], x0, yB + 24.0f, x1, yB + 48.0f);
  Record(m_abbox[QV_SWITCHBARBBOX_ACTIONS_HEADER], x0, yB, x1 - 20.0f, yB + 24.0f);
  // While the area is open the old rectangle stays in place, so hit tests must skip this box
  // themselves, as OnHitBBox does.
  if (!m_bOpen) Record(m_abbox[QV_SWITCHBARBBOX_ACTIONS_MENU], x1 - 20.0f, yB, x1, yB + 24.0f);
  // This box lies inside the header's rectangle, which is why OnHitBBox tests it before the
  // others.
  Record(m_abbox[QV_SWITCHBARBBOX_OPEN_CLOSE], x0 + 4.0f, yB, x0 + 20.0f, yB + 24.0f);
  const float h = 30.0f * s;
  for (int k = 0; k < 8; ++k) {
    // At scale 1 with yB = 240, entry 0 has its top at 228 and spans 198 to 228, with its dot from
    // 205 to 221 on the same middle line. Entry 5 spans 23 to 53, so six entries fit in the 240 of
    // an open area. The slots are recorded even while the area is closed.
    const float e = yB - (12.0f + 35.0f * static_cast<float>(k)) * s;
    Record(m_abbox[static_cast<size_t>(QV_SWITCHBARBBOX_ACTION_FIRST + k)], cx - h / 2.0f, e - h, cx + h / 2.0f, e);
    Record(m_abbox[static_cast<size_t>(QV_SWITCHBARBBOX_DOT_FIRST + k)], x1 - 20.0f, e - 23.0f * s, x1 - 4.0f,
           e - 7.0f * s);
  }
}

// Each missing piece ends the reading early and leaves the remaining fields at their defaults, so
// the caller gets a usable record even without a slide or canvas.
QvControllerSwitchbar::qvShownSlide QvControllerSwitchbar::Read_ShownSlide() {
  qvShownSlide slide;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return slide;
  slide.bTracks = spSlide->Get_nItems(QV_SLIDEROOT_TRACK) > 0;
  slide.abFrameLayers = spSlide->m_abFrameLayers;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  if (!spCanvas) return slide;
  unsigned w = 0, h = 0;
  QvGenericUtils::Get_nMovieResolution(spCanvas->Get_eMovieResolution(), &w, &h, nullptr);
  // The width follows the movie's shape at a fixed height of 40: 1920 by 1080 gives about 71. The
  // test on both sizes also keeps the division from a zero height.
  if (w > 0 && h > 0) slide.fPreviewWidth = 40.0f * static_cast<float>(w) / static_cast<float>(h);
  // The texture is passed on only once something has been drawn into it; until then spPreview
  // keeps its default.
  if (spCanvas->Get_bGLTexturePreviewDrawn()) slide.spPreview = spCanvas->Get_spGLTexturePreview();
  return slide;
}

void QvControllerSwitchbar::Set_bOpen(bool bOpen, bool bAnimate) {
  const boost::shared_ptr<QvControllerSwitchbar> spBar = Get_spControllerSwitchbar();
  const float fTarget = bOpen ? 1.0f : 0.0f;
  if (bAnimate) {
    // The animator moves m_fOpen through its pointer and gets m_bOpen as the done flag, with bOpen
    // as the value to put there. It writes into the singleton, which stays alive for the whole
    // animation.
    QvAnimator::Get_spAnimator()->Animate(QV_FLOATINGBOX_SWITCH_BAR, &spBar->m_fOpen, fTarget, kOpenTicks, &m_bOpen,
                                          bOpen, {});
  } else {
    m_bOpen = bOpen;
    spBar->m_fOpen = fTarget;
  }
}

// ---- Action groups ----

int QvControllerSwitchbar::Get_eActiveActionGroup() {
  // A flipped section tab outranks any selection.
  if (QvSection::m_bTabFlipped) return kGroupConnections;
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  switch (spItem ? spItem->Get_eItemType() : QV_ITEMTYPE_NONE) {
    case QV_ITEMTYPE_CANVAS: return kGroupCells;
    case QV_ITEMTYPE_CELL: {
      const QvSlideCell* pCell = dynamic_cast<const QvSlideCell*>(spItem.get());
      const int e = pCell ? static_cast<int>(pCell->m_eSlideCell) : -1;
      // Cells of kinds 0, 1 and 5 to 9 get the cells group. Other kinds, and an item that is not a
      // QvSlideCell after all (-1), get the notes group.
      return e == 0 || e == 1 || (e >= 5 && e <= 9) ? kGroupCells : kGroupNotes;
    }
    case QV_ITEMTYPE_REGION: return kGroupTracks;
    default: return kGroupNotes;
  }
}

unsigned QvControllerSwitchbar::Get_nActionGroupEntries(int eGroup) {
  // An unknown group has 0 entries, so the index checks in the two Execute methods turn away every
  // entry of it.
  return eGroup >= 0 && eGroup < 4 ? nentries_out[eGroup] : 0;
}

bool QvControllerSwitchbar::Get_bEnabledAction(int eGroup, unsigned ziEntry) {
  if (eGroup == kGroupConnections && ziEntry == 0)
    return s_pfnGet_bConnectableSelectedItems && s_pfnGet_bConnectableSelectedItems();
  // Entry 1 here is the trim of the middle, which needs an active time range to cut.
  if (eGroup == kGroupTracks && ziEntry == 1) return static_cast<bool>(QvDragRange::m_spActiveTimeRange);
  return true;
}

float QvControllerSwitchbar::Get_fPad_ActionEntry(int eGroup, unsigned ziEntry) {
  if (eGroup == kGroupTracks) return 3.0f;
  if (eGroup == kGroupConnections) return ziEntry == 0 ? 0.0f : (ziEntry == 1 ? 4.0f : 3.0f);
  return 0.0f;
}

bool QvControllerSwitchbar::Get_bVisibleBtn(int eBox) { return !(eBox == QV_SWITCHBARBBOX_ACTIONS_MENU && m_bOpen); }

void QvControllerSwitchbar::Execute_ActionBtn(int eBox) {
  const int eGroup = Get_eActiveActionGroup();
  const unsigned i = static_cast<unsigned>(eBox - QV_SWITCHBARBBOX_ACTION_FIRST);
  // The guards are repeated here because the rectangles exist for eight slots even when the area
  // is closed or the group has fewer entries. A box below the first action wraps to a huge i, but
  // the first test already rejects it.
  if (eBox < QV_SWITCHBARBBOX_ACTION_FIRST || !m_bOpen || i >= Get_nActionGroupEntries(eGroup) ||
      !Get_bEnabledAction(eGroup, i))
    return;
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  if (eGroup == kGroupCells) {
    if (i == 0)
      IssueNewSlide();
    else if (i == 3)
      IssueCreated(QV_PAGECELLDRAW_TABLE, m_ziTable);
    else if (i == 4)
      IssueCreated(QV_PAGECELLDRAW_2DINSTR, m_zi2DInstrument);
    else
      Issue(wszParams_cell[i]);
  } else if (eGroup == kGroupNotes) {
    // The note entry reads the choices the bar shows.
    if (i == 0)
      IssueNewSlide();
    else if (i == 3)
      spManager->Execute_CreateNote_GENERIC();
    else if (i == 4)
      spManager->Execute_CreateRest_GENERIC();
    else if (i == 5)
      spManager->Execute_CreateNoteGroup_GENERIC();
    else
      Issue(wszParams_notes[i]);
  } else if (eGroup == kGroupConnections) {
    // The index is at most 3 here, as the connections group has four entries; the tracks group
    // below is bounded in the same way.
    Issue(wszParams_front[i]);
  } else {
    Issue(wszParams_tracks[i]);
  }
}

void QvControllerSwitchbar::Execute_ActionPopup(int eBox) {
  const int eGroup = Get_eActiveActionGroup();
  const unsigned i = static_cast<unsigned>(eBox - QV_SWITCHBARBBOX_DOT_FIRST);
  if (eBox < QV_SWITCHBARBBOX_DOT_FIRST || !m_bOpen || i >= Get_nActionGroupEntries(eGroup) ||
      !Get_bEnabledAction(eGroup, i))
    return;
  // The dots of the choices, by entry: in the cells group the table and the 2D instrument, in the
  // notes group the note and rest durations and the note group. The popup answers OnActionPopupDone.
  int eKind = -1;
  unsigned ziChoice = 0;
  if (eGroup == kGroupCells && i == kCellsTable) {
    eKind = QV_ACTIONPOPUP_TABLE;
    ziChoice = m_ziTable;
  } else if (eGroup == kGroupCells && i == kCells2DInstr) {
    eKind = QV_ACTIONPOPUP_2D_INSTR;
    ziChoice = m_zi2DInstrument;
  } else if (eGroup == kGroupNotes && i == kNotesNote) {
    eKind = QV_ACTIONPOPUP_NOTE;
    ziChoice = m_eNoteDuration;
  } else if (eGroup == kGroupNotes && i == kNotesRest) {
    eKind = QV_ACTIONPOPUP_REST;
    ziChoice = m_eRestDuration;
  } else if (eGroup == kGroupNotes && i == kNotesGroup) {
    eKind = QV_ACTIONPOPUP_NOTEGROUP;
    ziChoice = m_eNoteGroup;
  }
  // Entries without a choice to make keep -1, and a press on their dot does nothing more.
  if (eKind < 0) return;
  constexpr int kDirectionLeft = 2;
  // The bar passes itself as the one to be told of the choice, together with the remembered value
  // and the rectangle of the pressed dot.
  QvControllerHost::Get_spHost()->PopActionPopup(eKind, ziChoice, kDirectionLeft, 0, true, shared_from_this(),
                                                 &m_abbox[static_cast<std::size_t>(eBox)]);
}

void QvControllerSwitchbar::OnActionPopupDone(unsigned eKind, unsigned ziValue) {
  switch (eKind) {
    case QV_ACTIONPOPUP_TABLE: m_ziTable = ziValue; break;
    case QV_ACTIONPOPUP_2D_INSTR: m_zi2DInstrument = ziValue; break;
    case QV_ACTIONPOPUP_NOTE: m_eNoteDuration = ziValue; break;
    case QV_ACTIONPOPUP_REST: m_eRestDuration = ziValue; break;
    case QV_ACTIONPOPUP_NOTEGROUP: m_eNoteGroup = ziValue; break;
    // An unknown kind returns before Refresh, since no choice has changed.
    default: return;
  }
  Refresh();
}

// ---- Clicks ----

namespace {

// The Timeline as the work box, the target slide in it.
void SwitchToTimelineWork() {
  AssertDisplayLinkIsStopped();
  ShowSlidesInTheSide();
  // With the Timeline already the work box nothing is switched, and without a target slide the
  // work box stays as it is.
  if (QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork() != QV_FLOATINGBOX_TIMELINE)
    if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
      QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spSlide);
}

// The 3D frame as the work box with the target scene; without a scene, the set-up panel to make one.
void SwitchToFrameWork() {
  AssertDisplayLinkIsStopped();
  ShowSlidesInTheSide();
  if (QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork() == QV_FLOATINGBOX_3D_FRAME) return;
  if (!QvStlCommandSwitchSlide::SwitchTo_SlideScene()) QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
}

// The actions menu of what the bar acts on: the flipped section, a selected region's track, or the
// slide. Whether the menu was popped.
bool PopActionsMenu(QvControllerHost& boxes, float x, float y) {
  AssertDisplayLinkIsStopped();
  // The flipped tab is asked first, as in Get_eActiveActionGroup, so the menu and the entries
  // agree on what the bar acts on.
  int eMenu = kMenuSlide;
  if (QvSection::m_bTabFlipped)
    eMenu = kMenuSection;
  else if (QvLibrary::Get_eSelectedItemType() == QV_ITEMTYPE_REGION)
    eMenu = kMenuTrack;
  return boxes.TryHitPopupMenu(kToolTipActionsMenu, x, y, eMenu);
}

}  // namespace

bool QvControllerSwitchbar::OnHitBBox(float x, float y, qvMouseAction eAction) {
  if (eAction != qvMouseAction_LeftDown && eAction != qvMouseAction_DoubleClick) return false;
  if (!m_abbox[QV_SWITCHBARBBOX_BAR].Get_b2DPointInside(x, y)) return false;
  // Tested ahead of the search and answered at once, so opening or closing the area neither stops
  // playback nor goes through ButtonClick_Begin.
  if (m_abbox[QV_SWITCHBARBBOX_OPEN_CLOSE].Get_b2DPointInside(x, y)) {
    QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleSwitchbarActionOpen();
    return true;
  }
  int eBox = -1;
  // The first box that holds the point wins, so the enum's order settles any overlap. The search
  // begins at the slideshow box because the bar's own rectangle was already tested above and
  // surrounds the controls.
  for (int n = QV_SWITCHBARBBOX_SLIDESHOW; n < QV_SWITCHBARBBOX_COUNT; ++n) {
    if (n == QV_SWITCHBARBBOX_ACTIONS_MENU && m_bOpen) continue;
    if (m_abbox[static_cast<size_t>(n)].Get_b2DPointInside(x, y)) {
      eBox = n;
      break;
    }
  }
  if (eBox < 0) return false;
  const boost::shared_ptr<QvControllerHost> spBoxes = QvControllerHost::Get_spHost();
  spBoxes->ButtonClick_Begin(QV_FLOATINGBOX_SWITCH_BAR, static_cast<unsigned>(eBox));
  switch (eBox) {
    case QV_SWITCHBARBBOX_SLIDESHOW:
      // A double click starts the slideshow once.
      if (eAction == qvMouseAction_LeftDown) {
        AssertDisplayLinkIsStopped();
        Issue(L"playback", L"playslideshow,0.0");
      }
      return true;
    case QV_SWITCHBARBBOX_SLIDE_PANEL:
    case QV_SWITCHBARBBOX_OBJECT_PANEL:
      AssertDisplayLinkIsStopped();
      TogglePanel(eBox == QV_SWITCHBARBBOX_SLIDE_PANEL ? QV_FLOATINGBOX_SLIDE_PANEL : QV_FLOATINGBOX_OBJECT_PANEL);
      return true;
    case QV_SWITCHBARBBOX_TIMELINE:
      SwitchToTimelineWork();
      return true;
    case QV_SWITCHBARBBOX_3D_FRAME:
      SwitchToFrameWork();
      return true;
    case QV_SWITCHBARBBOX_FRAME_LAYERS:
      // A press between the three buttons is still taken by the strip, but issues nothing and
      // leaves playback running.
      for (int n = 0; n < 3; ++n)
        if (s_bbox_frame_layers[static_cast<size_t>(n)].Get_b2DPointInside(x, y)) {
          AssertDisplayLinkIsStopped();
          Issue(L"drawmode", s_wszLayerArg[n]);
          break;
        }
      return true;
    case QV_SWITCHBARBBOX_ACTIONS_MENU:
      return !PopActionsMenu(*spBoxes, x, y);
    default:
      // The boxes map to entries by their distance from the first of their range, so the action
      // and dot values must each stay consecutive in the enum.
      if (eBox >= QV_SWITCHBARBBOX_ACTION_FIRST && eBox <= QV_SWITCHBARBBOX_ACTION_LAST) {
        AssertDisplayLinkIsStopped();
        Execute_ActionBtn(eBox);
      } else if (eBox >= QV_SWITCHBARBBOX_DOT_FIRST) {
        AssertDisplayLinkIsStopped();
        Execute_ActionPopup(eBox);
      }
      return true;
  }
}

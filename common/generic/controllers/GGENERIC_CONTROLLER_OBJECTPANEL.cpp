// The object panel: its views and body layout, the selection it reads, its hit test, and the
// commands and direct changes of its buttons and menus.
//
// Sections:
// ---- Singleton and item ----
// ---- Views and buttons ----
// ---- Selection ----
// ---- Hits ----
// ---- Buttons, menus and commands ----
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_EXERCISE.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_UTILS.h"

#include <algorithm>

namespace {

// ---- Singleton and item ----

boost::shared_ptr<QvControllerObjectPanel> s_spControllerObjectPanel;

// Upper bounds for the menu entries that OnMenu_CATEGORY and OnMenu_PROGRAM accept; 16 categories
// of 8 sounds make up the 128 General MIDI sounds.
constexpr unsigned kGMCategories = 16;
constexpr unsigned kSoundsPerCategory = 8;
// This track has no row in the Sections list, so OnHit_List skips it along with the lyrics track.
constexpr int kBassChordsTrack = 6;
// Tooltips of the popup dots.
constexpr int kTipCategory = QV_TOOLTIP_MIDI_CATEGORY, kTipProgram = QV_TOOLTIP_MIDI_PROGRAM,
              kTipStaff = QV_TOOLTIP_STAFF_TYPE, kTipExStep = QV_TOOLTIP_STEP_TYPE,
              kTipCreatedCell = QV_TOOLTIP_CREATED_CELL_TYPE;

// A null or empty box counts as missed. The pointer is tested first, so callers can pass
// Get_pbbox's result straight in.
bool Inside(QvBBox* pBox, float x, float y) { return pBox && !pBox->m_bEmpty && pBox->Get_b2DPointInside(x, y); }

// Parameters are one comma-separated string, such as "staff,treble". The callers here don't use
// the result; OnMenu_CREATEDSLIDECELL judges success by whether a cell was handed over.
int Execute(const wchar_t* wszGroup, const std::wstring& wszParams) {
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(wszGroup, wszParams.c_str());
}

}  // namespace

// Builds no parameters; Get_spControllerObjectPanel adds them right after construction.
QvControllerObjectPanel::QvControllerObjectPanel() : QvParameterBox(QV_ITEMTYPE_STAFF_PANEL) {}

// Besides the base part, only the shown view is taken from the source. The slide and notation are
// filled by Collect_Dynamics.
QvControllerObjectPanel::QvControllerObjectPanel(const QvControllerObjectPanel& source)
    : QvParameterBox(source), m_eObjectPanel(source.m_eObjectPanel) {}

QvControllerObjectPanel& QvControllerObjectPanel::operator=(const QvControllerObjectPanel& source) {
  if (this != &source) {
    QvParameterBox::operator=(source);
    m_eObjectPanel = source.m_eObjectPanel;
  }
  return *this;
}

// Created on first use. The pointer is stored before Init_Parameters runs, so a call back into
// this method from there would get the same panel instead of building a second one.
boost::shared_ptr<QvControllerObjectPanel> QvControllerObjectPanel::Get_spControllerObjectPanel() {
  if (!s_spControllerObjectPanel) {
    s_spControllerObjectPanel.reset(new QvControllerObjectPanel());
    s_spControllerObjectPanel->Init_Parameters();
  }
  return s_spControllerObjectPanel;
}

boost::shared_ptr<QvItem> QvControllerObjectPanel::Get_spNewCopy() { return NewCopy_As<QvControllerObjectPanel>(); }

// Takes over just the shown view. An item of another type is accepted without changing anything;
// false is returned for null alone.
bool QvControllerObjectPanel::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const auto* pSource = dynamic_cast<const QvControllerObjectPanel*>(spItem.get())) m_eObjectPanel = pSource->m_eObjectPanel;
  return true;
}

void QvControllerObjectPanel::Init_Parameters() {
  // Makes a repeated call harmless: the parameter is added once and a value already chosen is
  // kept.
  if (Get_spParameter(L"General", L"Resolution")) return;
  const boost::shared_ptr<QvParameter> spResolution(new QvParameter(L"Resolution", 7, 0, 17));
  // Entry i holds the text of qvMovieResolution i, so the position in the popup doubles as the
  // enum value. Keep the entries in enum order.
  for (int i = 0; i < 17; ++i)
    spResolution->m_vwszPopupEntries.push_back(
        QvGenericUtils::Get_wszMovieResolution(static_cast<qvMovieResolution>(i), false, false));
  Add_spParameter(L"General", L"Resolution", spResolution);
}

// Button 6 cancels the movie export: the temporary files are deleted and the destination stays as
// it was. Other buttons do nothing here.
void QvControllerObjectPanel::OnBtn(unsigned ziButton) {
  if (ziButton == 6) QvControllerMovie::Get_spControllerMovie()->MovieCreation_End(true);
}

qvFloatingBox QvControllerObjectPanel::Get_eFloatingBox() { return QV_FLOATINGBOX_OBJECT_PANEL; }

qvPopupMenu QvControllerObjectPanel::Get_ePopupMenu_OPTIONS() { return QV_POPUPMENU_OPTIONS; }

// Refreshes the slide and notation that the list hit test and the preset text read. Without a
// target project both keep their earlier values; with a project but no slide both become null.
void QvControllerObjectPanel::Collect_Dynamics() {
  if (!QvLibrary::Get_spTargetProject()) return;
  m_spSlide = QvLibrary::Get_spTargetSlide();
  m_spNotation = m_spSlide ? m_spSlide->Get_spSlideMedia_NOTATION() : boost::shared_ptr<QvNotation>();
}

// ---- Views and buttons ----

std::wstring QvControllerObjectPanel::Get_wszObjectPanel(qvObjectPanel eView) {
  // Indexed by the enum value. A view added to qvObjectPanel needs its text at the same position,
  // since a gap would be a null pointer, from which no wstring may be built.
  static const wchar_t* const s_wszText_out[QV_OBJECTPANEL_COUNT] = {L"Sections", L"Notation", L"Exercises"};
  return eView >= 0 && eView < QV_OBJECTPANEL_COUNT ? s_wszText_out[eView] : L"";
}

// OnHitBBox_PANEL asks this too, so a button hidden in the current view can't be pressed through
// its box.
bool QvControllerObjectPanel::Get_bButtonVisible(qvOPanelBBox eArea) const {
  switch (eArea) {
    case QV_OPANELBBOX_PARENT_BUTTON:
    case QV_OPANELBBOX_CHILD_BUTTON: return m_eObjectPanel != QV_OBJECTPANEL_SECTIONS;
    case QV_OPANELBBOX_PRESET_BUTTON: return m_eObjectPanel == QV_OBJECTPANEL_SECTIONS;
    default: return true;
  }
}

// The parent and child buttons share their boxes between Notation and Exercises and change only
// their text. The preset text comes from the slide last collected and is empty without one.
std::wstring QvControllerObjectPanel::Get_wszTextButton(qvOPanelBBox eArea) const {
  const bool bExercises = m_eObjectPanel == QV_OBJECTPANEL_EXERCISES;
  switch (eArea) {
    case QV_OPANELBBOX_PARENT_BUTTON: return bExercises ? L"New Step" : L"New Group";
    case QV_OPANELBBOX_CHILD_BUTTON: return bExercises ? L"New Cell" : L"New Staff";
    case QV_OPANELBBOX_PRESET_BUTTON:
      return m_spSlide ? QvMusicUtils::Get_wszMusicPreset(m_spSlide->Get_eMusicPreset()) : L"";
    case QV_OPANELBBOX_DONE: return L"Done";
    default: return L"";
  }
}

// 48 for each cell, but at least 96: a step with no, one or two cells is 96 high, one with three
// is 144.
float QvControllerObjectPanel::Get_fExStepHeight(unsigned nCells) { return std::max(96.0f, 48.0f * static_cast<float>(nCells)); }

// ---- Selection ----

namespace {
// Both the item's type value and its C++ class must match; if either differs, or nothing is
// selected, the result is null. Callers therefore need a single null test.
template <class T>
boost::shared_ptr<T> SelectedOfType(qvItemType eType) {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  return spItem && spItem->Get_eItemType() == eType ? boost::dynamic_pointer_cast<T>(spItem) : boost::shared_ptr<T>();
}
}  // namespace

// Returns the selected cell (QvExCell), despite the name; the selected step comes from
// Get_spValidSelectedExercise.
boost::shared_ptr<QvExCell> QvControllerObjectPanel::Get_spValidSelectedExStep() {
  return SelectedOfType<QvExCell>(QV_ITEMTYPE_EXCELL);
}

boost::shared_ptr<QvExStep> QvControllerObjectPanel::Get_spValidSelectedExercise() {
  return SelectedOfType<QvExStep>(QV_ITEMTYPE_EXSTEP);
}

boost::shared_ptr<QvStaff> QvControllerObjectPanel::Get_spValidSelectedStaff() {
  return SelectedOfType<QvStaff>(QV_ITEMTYPE_STAFF);
}

boost::shared_ptr<QvStaffGroup> QvControllerObjectPanel::Get_spValidSelectedStaffGroup() {
  return SelectedOfType<QvStaffGroup>(QV_ITEMTYPE_STAFFGROUP);
}

// In Notation the program is reached through the selected staff group, so a selected staff gives
// null. In Sections it is the selected program itself, and Exercises has none. The sound menus use
// this to change the right program in either view.
boost::shared_ptr<QvProgram> QvControllerObjectPanel::Get_spValidSelectedProgram() const {
  if (m_eObjectPanel == QV_OBJECTPANEL_NOTATION) {
    const boost::shared_ptr<QvStaffGroup> spGroup = Get_spValidSelectedStaffGroup();
    return spGroup ? spGroup->Get_spProgram() : boost::shared_ptr<QvProgram>();
  }
  if (m_eObjectPanel == QV_OBJECTPANEL_SECTIONS) return SelectedOfType<QvProgram>(QV_ITEMTYPE_PROGRAM);
  return {};
}

// The selection counts only when its type belongs to the shown view: a staff still selected after
// switching to Exercises gives null.
boost::shared_ptr<QvItem> QvControllerObjectPanel::Get_spValidSelectedItem() const {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  if (!spItem) return {};
  const qvItemType e = spItem->Get_eItemType();
  switch (m_eObjectPanel) {
    case QV_OBJECTPANEL_EXERCISES: return e == QV_ITEMTYPE_EXSTEP || e == QV_ITEMTYPE_EXCELL ? spItem : nullptr;
    case QV_OBJECTPANEL_NOTATION: return e == QV_ITEMTYPE_STAFF || e == QV_ITEMTYPE_STAFFGROUP ? spItem : nullptr;
    default: return e == QV_ITEMTYPE_PROGRAM ? spItem : nullptr;
  }
}

// ---- Hits ----

void QvControllerObjectPanel::Select(const boost::shared_ptr<QvItem>& spItem) const {
  QvLibrary::SelectAfterCreation(spItem, !QvLibraryHost::Get_spLibraryHost()->Get_bGUIKeyDown(), false);
}

// Returns true even when no row is hit, so a press in the list area is used up. Rows are found
// through the boxes stored on the items themselves, and the first match ends the search.
bool QvControllerObjectPanel::OnHit_List(float x, float y) {
  if (!m_spNotation || !m_spSlide) return true;
  if (m_eObjectPanel == QV_OBJECTPANEL_SECTIONS) {
    for (int eTrack = 0; eTrack < 8; ++eTrack) {
      if (eTrack == QV_SECTIONTRACK_LYRICS || eTrack == kBassChordsTrack) continue;
      const boost::shared_ptr<QvProgram> spProgram = m_spSlide->Get_spProgram(eTrack);
      if (!spProgram) continue;
      // Only the marker of a selected program turns its track on or off: the first press selects.
      if (spProgram->m_bSelected && Inside(spProgram->Get_pbbox(QV_ITEMBBOX_VIEWS), x, y)) {
        const qvSectionTrack e = static_cast<qvSectionTrack>(eTrack);
        // Flips the track's current state. The slide is marked modified here because the change is
        // made directly, without a command.
        m_spSlide->Set_bRowOn(e, !m_spSlide->Get_bRowOn(e));
        m_spSlide->Set_bModified(true);
        return true;
      }
      if (Inside(spProgram->Get_pbbox(QV_ITEMBBOX_PANEL_ROW), x, y)) {
        Select(spProgram);
        return true;
      }
    }
    return true;
  }
  if (m_eObjectPanel == QV_OBJECTPANEL_NOTATION) {
    // The loop has no count and stops at the first null group, so the groups must be numbered
    // without gaps.
    for (unsigned zi = 0;; ++zi) {
      const boost::shared_ptr<QvStaffGroup> spGroup = m_spNotation->Get_spStaffGroup(zi);
      if (!spGroup) break;
      // The marker is tested before the row, which would otherwise take the press if the two
      // overlap. For a group not yet selected the press falls through to the row and selects it.
      if (spGroup->m_bSelected && Inside(spGroup->Get_pbbox(QV_ITEMBBOX_VIEWS), x, y)) {
        m_spNotation->Switch_ziActiveStaffGroup(zi);
        return true;
      }
      if (Inside(spGroup->Get_pbbox(QV_ITEMBBOX_PANEL_ROW), x, y)) {
        Select(spGroup);
        return true;
      }
      // A group's staves are tested right after its own row; a missing staff is passed over rather
      // than ending the loop.
      for (unsigned s = 0; s < spGroup->Get_nItems(0); ++s) {
        const boost::shared_ptr<QvStaff> spStaff = spGroup->Get_spStaffRef(s);
        if (spStaff && Inside(spStaff->Get_pbbox(QV_ITEMBBOX_PANEL_ROW), x, y)) {
          Select(spStaff);
          return true;
        }
      }
    }
    return true;
  }
  // The Exercises view: steps up to the first null one, each followed by its cells. There is no
  // marker here, so a press can only select.
  for (unsigned zi = 0;; ++zi) {
    const boost::shared_ptr<QvExStep> spStep = m_spSlide->Get_spExStep(zi);
    if (!spStep) break;
    if (Inside(spStep->Get_pbbox(QV_ITEMBBOX_PANEL_ROW), x, y)) {
      Select(spStep);
      return true;
    }
    for (unsigned c = 0; c < spStep->Get_nItems(0); ++c) {
      const boost::shared_ptr<QvExCell> spCell = spStep->Get_spExCell(c);
      if (spCell && Inside(spCell->Get_pbbox(QV_ITEMBBOX_PANEL_ROW), x, y)) {
        Select(spCell);
        return true;
      }
    }
  }
  return true;
}

// Handles the controls that belong to the selected item: the gain dial and the popup dots. The
// type of the selection decides which are tried; false lets the press go on to the panel's areas.
bool QvControllerObjectPanel::OnHit_Dots(float x, float y) {
  const boost::shared_ptr<QvControllerHost> spHost = QvControllerHost::Get_spHost();
  const auto Menu = [&](int eToolTip, qvPopupMenu eMenu) { return spHost->TryHitPopupMenu(eToolTip, x, y, eMenu); };
  const qvItemType e = QvLibrary::Get_eSelectedItemType();
  switch (m_eObjectPanel) {
    case QV_OBJECTPANEL_SECTIONS:
      if (e != QV_ITEMTYPE_PROGRAM) return false;
      if (const boost::shared_ptr<QvProgram> spProgram = Get_spValidSelectedProgram()) {
        const boost::shared_ptr<QvProgramDial> spDial = spProgram->Get_spDial(0);
        // Starts at the present gain, so a hit that leaves the value untouched changes nothing and
        // doesn't mark the program modified.
        float fValue = spProgram->Get_fGain();
        // A dial without a radius is not tested. A hit uses up the press even when the gain stays
        // the same.
        if (spDial && spDial->Get_fRadius() > 0.0f && spDial->HitTest(x, y, &fValue)) {
          if (fValue != spProgram->Get_fGain()) {
            spProgram->Set_fGain(fValue);
            spProgram->Set_bModified(true);
          }
          return true;
        }
      }
      return Menu(kTipCategory, QV_POPUPMENU_CATEGORY) || Menu(kTipProgram, QV_POPUPMENU_PROGRAM);
    case QV_OBJECTPANEL_NOTATION:
      if (e == QV_ITEMTYPE_STAFF) return Menu(kTipStaff, QV_POPUPMENU_STAFF);
      // The program menu is tried only when the category menu did not take the press.
      if (e == QV_ITEMTYPE_STAFFGROUP) return Menu(kTipCategory, QV_POPUPMENU_CATEGORY) || Menu(kTipProgram, QV_POPUPMENU_PROGRAM);
      return false;
    default:
      if (e == QV_ITEMTYPE_EXSTEP) return Menu(kTipExStep, QV_POPUPMENU_EXSTEP);
      if (e == QV_ITEMTYPE_EXCELL) return Menu(kTipCreatedCell, QV_POPUPMENU_CREATEDSLIDECELL);
      return false;
  }
}

// Finds the area under the point and, for a left press, runs its action. Other mouse actions over
// a visible area return true without doing anything.
bool QvControllerObjectPanel::OnHitBBox_PANEL(float x, float y, qvMouseAction eAction, QvUIObject* /*pWidget*/) {
  if (!QvLibrary::Get_spTargetProject()) return false;
  const bool bPress = eAction == qvMouseAction_LeftDown;
  // Must come before the area search: dots may lie over the list, and OnHit_List uses up whatever
  // press it gets.
  if (bPress && OnHit_Dots(x, y)) return true;
  int eArea = -1;
  // The first matching area in enum order wins. The button strip and the preset label are passed
  // over, so neither can claim a point that a later area also covers.
  for (int a = 0; a < QV_OPANELBBOX_COUNT && eArea < 0; ++a) {
    if (a == QV_OPANELBBOX_BUTTONSTRIP || a == QV_OPANELBBOX_PRESET_LABEL) continue;
    if (!Get_bButtonVisible(static_cast<qvOPanelBBox>(a))) continue;
    if (Inside(&m_bbox_panel[a], x, y)) eArea = a;
  }
  if (eArea < 0) return false;
  if (!bPress) return true;
  switch (eArea) {
    case QV_OPANELBBOX_TABS:
      // A press between the tabs leaves the view unchanged but is still used up.
      for (int i = 0; i < QV_OBJECTPANEL_COUNT; ++i)
        if (Get_bboxTab(static_cast<qvObjectPanel>(i)).Get_b2DPointInside(x, y)) m_eObjectPanel = static_cast<qvObjectPanel>(i);
      return true;
    case QV_OPANELBBOX_LIST: return OnHit_List(x, y);
    case QV_OPANELBBOX_PARENT_BUTTON: OnBtn_NEW_PARENTOBJECT(); return true;
    case QV_OPANELBBOX_CHILD_BUTTON:
      if (m_eObjectPanel == QV_OBJECTPANEL_NOTATION) OnBtn_NEW_CHILDOBJECT();
      // "New Cell" opens the cell kinds from its dot.
      if (m_eObjectPanel == QV_OBJECTPANEL_EXERCISES)
        QvControllerHost::Get_spHost()->TryHitPopupMenu(kTipCreatedCell, x, y, QV_POPUPMENU_CREATEDSLIDECELL);
      return true;
    case QV_OPANELBBOX_PRESET_BUTTON: OnBtn_MUSICPRESET(); return true;
    case QV_OPANELBBOX_DONE: OnKeyEnter(); return true;
    default: return true;
  }
}

// Shared by the Enter key and the Done button, which is why the click is signalled here rather
// than in the hit test. The panel is closed before the slide is read again.
void QvControllerObjectPanel::OnKeyEnter() {
  QvControllerHost::Get_spHost()->ButtonClick_Begin(QV_FLOATINGBOX_OBJECT_PANEL, QV_OPANELBBOX_DONE);
  OnHidePanel();
  ApplyChanges();
}

// ---- Buttons, menus and commands ----

void QvControllerObjectPanel::OnBtn_MUSICPRESET() {
  const boost::shared_ptr<QvControllerHost> spHost = QvControllerHost::Get_spHost();
  spHost->ButtonClick_Begin(QV_FLOATINGBOX_OBJECT_PANEL, QV_OPANELBBOX_PRESET_BUTTON);
  const boost::shared_ptr<QvParameter> spParameter = Vector_Get_spParameter(0);
  if (!spParameter) return;
  // Stays set while the menu is open; OnHidePanel clears it when the panel closes.
  spParameter->Set_bTarget(true);
  spHost->ButtonClick_Begin(QV_FLOATINGBOX_OBJECT_PANEL, QV_OPANELBBOX_PRESET_BUTTON);
  const QvBBox& box = spParameter->m_bboxRow;
  // The menu starts 16 left of the row but keeps the row's width: a row from 100 to 300 gives x 84
  // and width 200.
  const float x = static_cast<float>(box.m_fXMin) - 16, w = static_cast<float>(box.m_fXMax - box.m_fXMin);
  // The number of entries picks the edge: four or more use the row's YMax, three or fewer its
  // YMin.
  const float y = static_cast<float>(spParameter->m_vwszPopupEntries.size() > 3 ? box.m_fYMax : box.m_fYMin);
  QvOSDependent::Get_spOSDependent()->OSView_PopMenu(QV_POPUPMENU_SYNTHPRESET, x, y, w, false);
}

void QvControllerObjectPanel::OnBtn_NEW_PARENTOBJECT() {
  if (m_eObjectPanel == QV_OBJECTPANEL_EXERCISES) Execute(L"exercise", L"exstep,0");
  if (m_eObjectPanel == QV_OBJECTPANEL_NOTATION) Execute(L"notation", L"staffgroup,0");
}

// Serves Notation alone, adding a treble staff. In Exercises the child button opens the cell menu
// from OnHitBBox_PANEL instead.
void QvControllerObjectPanel::OnBtn_NEW_CHILDOBJECT() {
  if (m_eObjectPanel == QV_OBJECTPANEL_NOTATION) Execute(L"notation", L"staff,treble");
}

// The selected type must fit the shown view, otherwise nothing is deleted; Sections deletes
// nothing. A cell goes through the general delete command, while steps, staves and groups use the
// commands of their own group.
void QvControllerObjectPanel::OnMenu_DELETE() {
  const qvItemType e = QvLibrary::Get_eSelectedItemType();
  if (m_eObjectPanel == QV_OBJECTPANEL_EXERCISES) {
    if (e == QV_ITEMTYPE_EXCELL) Execute(L"delete", L"0");
    if (e == QV_ITEMTYPE_EXSTEP) Execute(L"exercise", L"delete_exstep,0");
  } else if (m_eObjectPanel == QV_OBJECTPANEL_NOTATION) {
    if (e == QV_ITEMTYPE_STAFF) Execute(L"notation", L"delete_active_staff,0");
    if (e == QV_ITEMTYPE_STAFFGROUP) Execute(L"notation", L"delete_active_staffgroup,0");
  }
}

void QvControllerObjectPanel::OnMenu_CREATEDSLIDECELL(unsigned n) {
  if (n >= static_cast<unsigned>(QV_CREATEDSLIDECELL_COUNT)) return;
  // The name depends on the target instrument as well as on the entry, so the same entry can
  // create a different cell for another instrument.
  const std::wstring wszCell =
      QvSlideCellKind::Get_wszCreateName(static_cast<qvCreatedSlideCell>(n), QvLibrary::Get_eTargetInstrument());
  // Only a cell this create hands over is selected: one left from an earlier create (made through
  // another path) would be selected after a create that failed.
  m_spCreatedExCell.reset();
  Execute(L"create", L"moviecell," + wszCell);
  if (m_spCreatedExCell) {
    QvLibrary::SelectAfterCreation(m_spCreatedExCell, true, false);
    // The panel lives on as a singleton; letting go here keeps it from holding the cell after it
    // has been deleted elsewhere.
    m_spCreatedExCell.reset();
  }
}

void QvControllerObjectPanel::OnMenu_EXSTEP(unsigned n) {
  if (n >= QV_EXSTEP_COUNT) return;
  const boost::shared_ptr<QvExStep> spStep = Get_spValidSelectedExercise();
  // Choosing the kind the step already has returns early, so the step isn't marked modified for
  // nothing.
  if (!spStep || spStep->Get_eExStep() == static_cast<qvExStep>(n)) return;
  spStep->m_values.iExStep = static_cast<int>(n);
  spStep->Set_bModified(true);
}

void QvControllerObjectPanel::OnMenu_STAFF(unsigned n) {
  constexpr unsigned kStaffKinds = 7;
  const boost::shared_ptr<QvStaff> spStaff = Get_spValidSelectedStaff();
  // Entries 0 to 6 are used directly as qvStaff values; larger ones, or no selected staff, change
  // nothing.
  if (n < kStaffKinds && spStaff) spStaff->Set_eStaff(static_cast<qvStaff>(n));
}

// The entry is a position within the category of the present sound, not a sound number: entry 3
// picks the fourth sound of that category.
void QvControllerObjectPanel::OnMenu_PROGRAM(unsigned n) {
  const boost::shared_ptr<QvProgram> spProgram = Get_spValidSelectedProgram();
  if (!spProgram) return;
  // Filled by the call below but not read afterwards; the new position comes from the menu entry.
  int iOffset = 0;
  const qvGMCategory eCategory = QvMusicUtils::Get_eGMCategory_From_GMSound(spProgram->Get_eGMSound(), &iOffset);
  // Each General MIDI category holds eight sounds; an entry past them would land on the last one.
  if (n >= kSoundsPerCategory) return;
  const qvGMSound eSound = QvMusicUtils::Get_eGMSound_In_GMCategory(eCategory, static_cast<int>(n));
  if (eSound == spProgram->Get_eGMSound()) return;
  spProgram->Set_eGMSound(eSound);
  spProgram->Set_bModified(true);
}

void QvControllerObjectPanel::OnMenu_CATEGORY(unsigned n) {
  const boost::shared_ptr<QvProgram> spProgram = Get_spValidSelectedProgram();
  if (n >= kGMCategories || !spProgram) return;
  // Remembered because setting the category may leave the sound as it was, in which case the
  // program is not marked modified.
  const qvGMSound eBefore = spProgram->Get_eGMSound();
  spProgram->Set_eGMCategory(static_cast<qvGMCategory>(n));
  if (spProgram->Get_eGMSound() != eBefore) spProgram->Set_bModified(true);
}

bool QvControllerObjectPanel::OnHidePanel() {
  QvFloatingBoxStatics::CloseFloatingBox(QV_FLOATINGBOX_OBJECT_PANEL);
  // The preset button made the panel's parameter the target.
  const boost::shared_ptr<QvParameter> spParameter = Vector_Get_spParameter(0);
  if (spParameter && spParameter->Get_bTarget()) spParameter->Set_bTarget(false);
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  // The work box, the switch bar and the transport are asked to rebuild their display lists now
  // that the panel is gone.
  spHost->UpdateFloatingBox(spHost->Get_eFloatingBoxWork(), QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_TRANSPORT, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  return true;
}

// The buttons and menus make their changes at once, so nothing is left to write here: the target
// slide is read again, and the result tells whether there is one.
bool QvControllerObjectPanel::ApplyChanges() {
  if (!QvLibrary::Get_spTargetProject()) return false;
  // Needs a name: an unnamed temporary would be destroyed at the end of this line instead of at
  // the return.
  const QvScopeSelection keep;
  m_spSlide = QvLibrary::Get_spTargetSlide();
  return static_cast<bool>(m_spSlide);
}

// QvControllerObjectPanel: the Object Panel (floating box 10), where the author manages the target
// slide's section programs ("Sections"), its notation's staff groups and staves ("Notation") and its
// exercise steps with their cells ("Exercises"). The selection is the library's; creating, deleting
// and arranging go through commands; a program, category, staff kind or step part chosen from the
// panel's menus changes the selected item directly. Implemented in
// GGENERIC_CONTROLLER_OBJECTPANEL.cpp (views, selection, hits, buttons and menus),
// GGENERIC_CONTROLLER_OBJECTPANEL_LAYOUT.cpp (the body's boxes, recorded before it draws, and the
// lists' walks), GGENERIC_CONTROLLER_OBJECTPANEL_DRAW.cpp (the body drawn) and
// GGENERIC_CONTROLLER_OBJECTPANEL_SHEETS.cpp (Rename and Change Text). Main thread only: the view's drawing and input call it.
#pragma once

#include "generic/parameters/GGENERIC_PARAMETER.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>

class QvExCell;
class QvExStep;
class QvNotation;
class QvProgram;
class QvSlide;
class QvStaff;
class QvStaffGroup;

// The three views, one tab each.
enum qvObjectPanel : int {
  QV_OBJECTPANEL_SECTIONS = 0,
  QV_OBJECTPANEL_NOTATION,
  QV_OBJECTPANEL_EXERCISES,
  QV_OBJECTPANEL_COUNT
};

// The eight areas of the panel's body.
enum qvOPanelBBox : int {
  QV_OPANELBBOX_TABS = 0,
  QV_OPANELBBOX_LIST,
  QV_OPANELBBOX_BUTTONSTRIP,
  QV_OPANELBBOX_PARENT_BUTTON,
  QV_OPANELBBOX_CHILD_BUTTON,
  QV_OPANELBBOX_PRESET_LABEL,
  QV_OPANELBBOX_PRESET_BUTTON,
  QV_OPANELBBOX_DONE,
  QV_OPANELBBOX_COUNT
};

class QvControllerObjectPanel : public QvParameterBox {
public:
  QvControllerObjectPanel();
  // Copies the view only: the slide, notation, boxes and waiting cell stay empty.
  QvControllerObjectPanel(const QvControllerObjectPanel& source);
  QvControllerObjectPanel& operator=(const QvControllerObjectPanel& source);
  ~QvControllerObjectPanel() override = default;

  static boost::shared_ptr<QvControllerObjectPanel> Get_spControllerObjectPanel();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override { return L"Objects"; }

  // ---- The box's slots ----
  // "General.Resolution", never shown as a row: the anchor of the music-preset menu.
  void Init_Parameters() override;
  // 6 ends a running movie export as cancelled; the panel hit-tests its own body, so the base never
  // calls it with anything else.
  void OnBtn(unsigned ziButton) override;
  qvFloatingBox Get_eFloatingBox() override;
  int Get_eTabStyle() override { return 0; }
  float Get_fCalloutCenter_t() override { return 0.675f; }
  // The target slide and its notation, when the library has a target project.
  void Collect_Dynamics() override;
  void Apply_Dynamics() override {}
  bool Get_bDrawTitle() override { return true; }
  bool Get_bDrawTabs() override { return false; }
  bool Get_bDrawOwnPanel() override { return true; }
  bool Get_bDrawOptionsButton() override { return true; }
  qvPopupMenu Get_ePopupMenu_OPTIONS() override;
  // Lays the body out in the rectangle (y up), recording the areas', tabs' and list rows' rectangles
  // the hit test reads, then draws it from them.
  void Draw_GL_PANEL(float x0, float y0, float x1, float y1, QvSliderData* pSlider, QvSliderData* pSlider2) override;
  bool Get_bHitBBoxOwnPanel() override { return true; }
  // A press on the body as last laid out: a tab switches the view, a row selects, a button acts.
  bool OnHitBBox_PANEL(float x, float y, qvMouseAction eAction, QvUIObject* pWidget) override;
  // Enter does what "Done" does.
  void OnKeyEnter() override;

  // ---- Views, areas and buttons ----
  qvObjectPanel Get_eObjectPanel() const { return m_eObjectPanel; }
  void Set_eObjectPanel(qvObjectPanel eView) { m_eObjectPanel = eView; }
  static std::wstring Get_wszObjectPanel(qvObjectPanel eView);
  // "New Group"/"New Staff" in the notation view, "New Step"/"New Cell" in the exercises, the two
  // hidden in the sections; the preset button only there; the rest always.
  bool Get_bButtonVisible(qvOPanelBBox eArea) const;
  bool Get_bButtonEnabled(qvOPanelBBox eArea) const { return Get_bButtonVisible(eArea); }
  std::wstring Get_wszTextButton(qvOPanelBBox eArea) const;
  const QvBBox& Get_bbox(qvOPanelBBox eArea) const { return m_bbox_panel[eArea]; }
  const QvBBox& Get_bboxTab(qvObjectPanel eView) const;
  // The height of an exercise step's block: 48 per cell, at least 96.
  static float Get_fExStepHeight(unsigned nCells);

  // ---- Selection (the library's first selected item) ----
  static boost::shared_ptr<QvExCell> Get_spValidSelectedExStep();
  static boost::shared_ptr<QvExStep> Get_spValidSelectedExercise();
  static boost::shared_ptr<QvStaff> Get_spValidSelectedStaff();
  static boost::shared_ptr<QvStaffGroup> Get_spValidSelectedStaffGroup();
  // The notation view: the selected group's program (made with its defaults when it has none);
  // the sections: the selected program; the exercises: none.
  boost::shared_ptr<QvProgram> Get_spValidSelectedProgram() const;
  // The selected item when it belongs to the view shown.
  boost::shared_ptr<QvItem> Get_spValidSelectedItem() const;
  const boost::shared_ptr<QvSlide>& Get_spSlide() const { return m_spSlide; }
  const boost::shared_ptr<QvNotation>& Get_spNotation() const { return m_spNotation; }

  // ---- Buttons, menus and commands ----
  // Pops the presets' menu up at the preset button (the panel's parameter is its anchor).
  void OnBtn_MUSICPRESET();
  void OnBtn_NEW_PARENTOBJECT();
  void OnBtn_NEW_CHILDOBJECT();
  void OnMenu_DELETE();
  // The created slide-cell kind n (0 to 16): the "create" command of its cell; the exercise cell
  // the slide made with it, if any, is then the only selected item.
  void OnMenu_CREATEDSLIDECELL(unsigned n);
  void OnMenu_EXSTEP(unsigned n);
  void OnMenu_STAFF(unsigned n);
  // Sound n of the selected program's category; an entry past the category is refused.
  void OnMenu_PROGRAM(unsigned n);
  void OnMenu_CATEGORY(unsigned n);
  bool OnHidePanel();
  bool ApplyChanges();

  // ---- Rename and Change Text ----
  // In the notation and exercises views, the selected item of the view shown gets the platform's
  // rename (or change-text) sheet, which a confirmation applies as an undoable text edit; the
  // shown boxes are then marked and redrawn. Nothing in the sections' view or without such an item.
  void OnBtn_CHANGENAME();
  void OnBtn_CHANGETEXT();
  // The slide hands over the exercise cell it made with a new slide cell.
  void Set_spCreatedExCell(const boost::shared_ptr<QvExCell>& spCell) { m_spCreatedExCell = spCell; }
  const boost::shared_ptr<QvExCell>& Get_spCreatedExCell() const { return m_spCreatedExCell; }
  // The first view, no slide, notation or waiting cell (a new session).
  void Reset_Dynamics() {
    m_eObjectPanel = QV_OBJECTPANEL_SECTIONS;
    m_spSlide.reset();
    m_spNotation.reset();
    m_spCreatedExCell.reset();
  }

  // The text of an exercise cell's row: its name, or what the text cell made from it shows.
  static std::wstring Get_wszExCellText(QvExCell& cell);

private:
  // A list row's rectangle (y up).
  struct qvRow {
    float x0, y0, x1, y1;
  };
  // A tab's column: its left and right, and the width all three share.
  struct qvTabColumn {
    float x0, x1, w;
  };
  typedef std::function<void(const boost::shared_ptr<QvProgram>&, int eTrack, int iIcon, const qvRow&)> qvProgramRow;
  typedef std::function<void(unsigned zi, const boost::shared_ptr<QvStaffGroup>&, const qvRow&)> qvGroupRow;
  typedef std::function<void(const boost::shared_ptr<QvStaff>&, const qvRow&)> qvStaffRow;
  typedef std::function<void(unsigned zi, const boost::shared_ptr<QvExStep>&, const qvRow&)> qvStepRow;
  typedef std::function<void(const boost::shared_ptr<QvExCell>&, const qvRow&)> qvCellRow;

  // ---- Layout (GGENERIC_CONTROLLER_OBJECTPANEL_LAYOUT.cpp) ----
  // Records the areas, the tabs, the list rows' boxes (a row's in box 7, a clickable marker's in
  // box 12), the preset menu's anchor and "Done" for the base, lays the dials out and tells the
  // slider the list's height: all the drawing then reads.
  void Lay_Out(float x0, float y0, float x1, float y1, QvSliderData* pSlider);
  static qvTabColumn Get_TabColumn(int i, float x0, float x1);
  // A section row is 70 high; its track icon fills its left, 1.25 rows wide, and the dial and the
  // program's lines meet in the middle of the panel's width.
  static constexpr float kfSectionRow = 70;
  static float Get_fSectionIconRight(const qvRow& row);
  static float Get_fSectionMiddle(float x0, float x1);
  // Where the list's first row starts: 8 under the list area's top, scrolled by the slider.
  float Get_fListTop(const QvSliderData* pSlider) const;
  // Each list's rows from yTop down, handed to the visitors in order: the walk the layout records
  // by and the drawing draws by, so that the two agree. The bottom of the lowest row (yTop when
  // empty).
  float Walk_SECTIONS(float x0, float x1, float yTop, const qvProgramRow& row) const;
  float Walk_NOTATION(float x0, float x1, float yTop, const qvGroupRow& group, const qvStaffRow& staff) const;
  float Walk_EXERCISES(float x0, float x1, float yTop, const qvStepRow& step, const qvCellRow& cell) const;
  float Walk_List(float x0, float x1, float yTop, const qvProgramRow& program, const qvGroupRow& group,
                  const qvStaffRow& staff, const qvStepRow& step, const qvCellRow& cell) const;

  // ---- Drawing (GGENERIC_CONTROLLER_OBJECTPANEL_DRAW.cpp) ----
  // The body as laid out.
  void Draw_GL_BODY(float x0, float x1, const QvSliderData* pSlider) const;
  void Draw_GL_TABS(float x0, float y0, float x1, float y1) const;
  void Draw_GL_BUTTONS() const;
  void Draw_GL_LIST(float x0, float x1, float yTop) const;
  // A staff kind's clef or tab sign, white in the square.
  static void Draw_GL_CLEF(qvStaff eStaff, float x0, float y0, float x1, float y1);

  bool OnHit_List(float x, float y);
  // The popup dots of the selected item; true when one opened its menu (or the dial took the press).
  bool OnHit_Dots(float x, float y);
  void Select(const boost::shared_ptr<QvItem>& spItem) const;

  qvObjectPanel m_eObjectPanel = QV_OBJECTPANEL_SECTIONS;
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvNotation> m_spNotation;
  QvBBox m_bbox_panel[QV_OPANELBBOX_COUNT];
  // Each tab's box as last drawn, which a click on the tabs finds.
  QvBBox m_bbox_tabs[QV_OBJECTPANEL_COUNT];
  boost::shared_ptr<QvExCell> m_spCreatedExCell;
};

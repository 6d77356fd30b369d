// Everything about a page cell kind, one row per kind: what it holds, which instrument it is of,
// how the page and the templates treat it, where a new one lies and how it looks, and the names,
// the Create menu's kind and the Inspector page it answers to. The code asks the row, never a list
// of kinds or the enum's order, so a new kind is its enum value and its row (GGENERIC_SLIDECELL_KIND.cpp
// holds the rows; a kind without one does not build).
#pragma once

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_SKIN.h"

#include <utility>
#include <vector>

// What picks a cell's variant within its kind: the Create menu's kind and the Inspector's page
// follow it.
enum qvSlideCellVariant : int {
  QV_SLIDECELLVARIANT_NONE = 0,
  QV_SLIDECELLVARIANT_TABLE,    // the cell's qvSlideTable
  QV_SLIDECELLVARIANT_POINTER,  // the cell's qvSlidePointer
};

// The ink a new cell of the kind is drawn in.
enum qvNewCellInk : int {
  QV_NEWCELLINK_BLACK = 0,
  QV_NEWCELLINK_WHITE,
  QV_NEWCELLINK_RED,
};

// Which of the page's drawings draws a page cell's content (QvSlide::DrawSlideCell_GL_PAGE).
enum qvPageCellDraw : int {
  QV_PAGECELLDRAW_NONE = 0,  // not a page cell
  QV_PAGECELLDRAW_TEXT,      // QvSlide::DrawSlideCell_GL_TEXT
  QV_PAGECELLDRAW_TABLE,     // QvSlide::DrawSlideCell_GL_TABLE
  QV_PAGECELLDRAW_POINTER,   // QvSlide::DrawSlideCell_GL_POINTER
  QV_PAGECELLDRAW_2DINSTR,   // QvSlide::DrawSlideCell_GL_2DINSTR
  QV_PAGECELLDRAW_COUNT
};

// A name the create command takes for a new cell ("table_key"), and the sub-kind it makes: the
// qvSlideTable of a table, the qvDrawingShape of a shape, else 0.
struct qvCellCreateName {
  const wchar_t* wszName;
  int iSubKind;
};

// A picture of the UI atlases: a skin element and the frame that picks its region.
struct qvSkinIcon {
  qvGLSubTexture eElement;
  int iFrame;
};

struct QvSlideCellKind {
  // The most create names a kind has (the tables', one a table kind).
  static constexpr int kCreateNames = 8;

  qvSlideCell eSlideCell;  // the kind; the row's place in the table
  // Its name in the Inspector's kind menu, the lesson's report and the interface-state report
  // ("Keyboard Notation"), and its short one on the cell and in its name ("Notation Cell").
  const wchar_t* wszName;
  const wchar_t* wszShortName;
  // The floating boxes title a selected cell by its short name; else (shapes, groups) the box
  // keeps its own.
  bool bTitledByKind;
  // The instrument its staves or its flat drawing are of; the keyboard for the kinds without one.
  qvInstrument eInstrument;
  // Staves of the slide's notation, laid out by the notation layout, a chord name over them.
  bool bNotation;
  // A flat keyboard or neck on the page, lighting what plays.
  bool b2DInstrument;
  // Drawn by the page's own draw into the page picture, its content a line of text at the cell's
  // text size: text, tables, pointers, flat instruments.
  bool bPageCell;
  // Holds text or music the slide's draw and the Inspector's preview show (every kind but
  // pictures, shapes and groups).
  bool bContent;
  // The templates lay it across the 3D instrument's place (staves and movie pictures), so it moves
  // when the shown instrument's place changes.
  bool bLaidAcrossInstrument;
  // A new one: filled solid (else with its picture), and its ink.
  bool bSolidFill;
  qvNewCellInk eNewInk;
  // Where the first new one of the kind lies, in page fractions x0 y0 x1 y1; a kind without a place
  // (shapes, groups) takes the box it is offered.
  bool bNewPlace;
  float afNewBox[4];
  // The Create menu's kind, and the Inspector's page, of the kind's first variant; a table's and a
  // pointer's add their variant. A group answers text's created kind, as it always has.
  qvSlideCellVariant eVariant;
  qvCreatedSlideCell eCreated;
  qvCellInspectorPage eInspectorPage;
  // The icon of its first created kind in the lists of created kinds (the object panel's exercise
  // cells). With bIconByVariant each variant shows the frame after the one before (the tables, as
  // the switch bar and the table popup show them); else every variant shows this one (the two
  // pointers share the pointer's). None for a kind made by no name (a group).
  qvSkinIcon icon = {QV_SUBTEX_NONE, 0};
  bool bIconByVariant = false;
  // The drawing of a page cell's content; none for the other kinds.
  qvPageCellDraw ePageDraw = QV_PAGECELLDRAW_NONE;
  // Drawn on the page by its own frame meshes (its fill in its shape, its picture, its vignette)
  // over its padded box, with its shadow: pictures and shapes, whose look is all they show.
  bool bFramed = false;
  // The names the create command makes a cell of the kind by, the unused ones null; a group has none.
  qvCellCreateName aCreateNames[kCreateNames] = {};
  // The Edit menu's cell-kind entry: its action's last word (OnCommand_SLIDECELL_<word>, whose value
  // is the kind and whose check mark the cell of that kind shows) and its place in the menu; null
  // and -1 for the kinds a cell is not turned into from there (shapes, groups).
  const char* szEditAction = nullptr;
  int iEditPlace = -1;

  // The row of a kind; a value outside the kinds reads a row that is none of them (no names, no
  // content, no page, no inspector page).
  static const QvSlideCellKind& Of(qvSlideCell eSlideCell);
  // Staves of a kind: the one answer to "is it a notation cell?".
  static bool Get_bNotation(qvSlideCell eSlideCell) { return Of(eSlideCell).bNotation; }
  // A flat neck (a guitar's or a bass's).
  static bool Get_b2DNeck(qvSlideCell eSlideCell);
  // The Create menu's kind and the Inspector page of a cell of the kind with this variant (its
  // qvSlideTable or qvSlidePointer); text's kind and no page where the variant is out of range.
  static qvCreatedSlideCell Get_eCreated(qvSlideCell eSlideCell, int iVariant);
  static qvCellInspectorPage Get_eInspectorPage(qvSlideCell eSlideCell, int iVariant);
  // A created kind's name in the object panel's and the exercises' cell lists ("Table Key"); empty
  // outside the created kinds.
  static const wchar_t* Get_wszCreatedName(qvCreatedSlideCell eCreated);
  // A created kind's icon, from the row whose variant it is; none (QV_SUBTEX_NONE) outside the
  // created kinds.
  static qvSkinIcon Get_iconCreated(qvCreatedSlideCell eCreated);
  // The created kinds whose cells that drawing draws, in the created kinds' order: the tables
  // (QV_PAGECELLDRAW_TABLE) and the flat instruments (QV_PAGECELLDRAW_2DINSTR) that the switch bar's
  // popups offer.
  static const std::vector<qvCreatedSlideCell>& Get_veCreatedDrawnBy(qvPageCellDraw eDraw);
  // A created kind's sub-kind (a table's qvSlideTable) and the row of its kind; false outside the
  // created kinds.
  static bool Get_bCreatedKind(qvCreatedSlideCell eCreated, qvSlideCell* peSlideCell, int* piVariant);
  // The kind and sub-kind the create command's name makes; false for a name no kind has.
  static bool Get_bCreateName(const wchar_t* wszName, qvSlideCell* peSlideCell, int* piSubKind);
  // The create command's name that makes a cell of a created kind, the notation cell the one of
  // the instrument's notation kind; empty outside the created kinds. Every list that offers the
  // created kinds (the object panel, the exercises, the Create menu) issues this name.
  static const wchar_t* Get_wszCreateName(qvCreatedSlideCell eCreated, qvInstrument eInstrument);
  // The notation kind whose staves are of an instrument; the bass's for an instrument that has no
  // notation kind of its own.
  static qvSlideCell Get_eNotationOf(qvInstrument eInstrument);
  // The kinds of the Edit menu's entries, in their order; and their actions' words, each with its
  // kind (the action family's members), in the kinds' order.
  static std::vector<qvSlideCell> Get_veEditKinds();
  static std::vector<std::pair<const char*, int>> Get_vEditActions();
};

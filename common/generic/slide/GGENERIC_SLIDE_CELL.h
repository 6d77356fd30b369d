// QvSlideCell: one cell on the page of a slide, a box on the canvas showing one kind of content
// (text, movie or image, notation, a reference table, a pointer, a 2D instrument, a shape, or a
// group of further cells). One class carries every kind; the kind decides which members matter.
// The look it shares with the canvas is QvSlideAppearance's.
//
// Sections:
// ---- Construction and copying ----
// ---- Item services ----
// ---- Drawing (GGENERIC_SLIDE_CELL_DRAW.cpp) ----
// ---- Inspector (GGENERIC_SLIDE_CELL_INSPECTOR.cpp) ----
// ---- Box corners and rotations, as the animation channels read and write them ----
// ---- Child lists: root 0 the child cells, root 1 the notes ----
// ---- Table grid (filled by the table builder) ----
// ---- Reference tables (GGENERIC_SLIDE_CELL_TABLE.cpp) ----
// ---- Identity ----
// ---- Text and exercise ----
// ---- 2D instruments (GGENERIC_SLIDE_CELL_KINDS.cpp) ----
// ---- Notation (GGENERIC_SLIDE_CELL_INSPECTOR_NOTATION.cpp) ----
// ---- Media shown by the cell (nothing without a target project) ----
// ---- Camera ----
// ---- The shared instrument controller ----
// ---- Members, in the order of the design (defaults: Reset) ----
#pragma once

#include <array>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "basics/QvColorRgba.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/slide/GGENERIC_SLIDE_APPEARANCE.h"
#include "geometry/GGEO_BBOX.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SCALES.h"
#include "music/GMUSIC_UTILS_TABLES.h"
#include "geometry/GGEO_BEZPATCH.h"
#include "maths/MMATRIXH.h"

class QvCamera;
class QvControllerInstrument;
class QvExCell;
class QvImageStl;
class QvNote;
class QvSlideCanvas;
class QvSlideTableCell;

class QvSlideCell : public QvSlideAppearance {
public:
  static constexpr unsigned m_nFretPositions = 25;
  static constexpr unsigned m_nTableColors = 9;

  // ---- Construction and copying -------------------------------------------------------------------
  // A Text cell at the defaults; its content follows (file reading, grouping).
  QvSlideCell();
  // A cell of a kind with its box, look and image track: the defaults, then Set.
  QvSlideCell(qvSlideCell eSlideCell, const wchar_t* wszText, float tx0, float ty0, float tx1, float ty1,
              qvDrawingShape eShape, qvDrawingFill eFillFill, qvDrawingFill eFillStroke,
              boost::shared_ptr<QvTrack> spImageTrack, bool bImageBlur, bool bImageVignette,
              float fImageVignetteAlpha, float fPadUp, float fPadDown, float fPadLeft, float fPadRight,
              float fStrokeWidth, float fCornerRadius, qvDrawingShadow eShadow, float fShadowSize,
              const double* pcFill, const double* pcStroke);
  // A new identity and uuid, the source's content; no exercise link, no highlighted entry.
  QvSlideCell(const QvSlideCell& source);
  // The source's content onto this cell, which keeps its identity, uuid, parent, boxes, handles,
  // text lines, frame meshes and camera window.
  QvSlideCell& operator=(const QvSlideCell& source);

  // Registered for picking.
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // The defaults of every member, a new uuid and the missing drag handles; the grid, channels,
  // text lines, frame meshes, boxes and parent stay.
  void Reset();
  // Reset, then the kind, text, box, look and image track of the full constructor.
  void Set(qvSlideCell eSlideCell, const wchar_t* wszText, float tx0, float ty0, float tx1, float ty1,
           qvDrawingShape eShape, qvDrawingFill eFillFill, qvDrawingFill eFillStroke,
           boost::shared_ptr<QvTrack> spImageTrack, bool bImageBlur, bool bImageVignette, float fImageVignetteAlpha,
           float fPadUp, float fPadDown, float fPadLeft, float fPadRight, float fStrokeWidth, float fCornerRadius,
           qvDrawingShadow eShadow, float fShadowSize, const double* pcFill, const double* pcStroke);
  // The grid of another cell, its merges pointing at this cell's own entries.
  void Copy_mtaTableCells(const QvSlideCell& source);

  // ---- Item services ------------------------------------------------------------------------------
  boost::shared_ptr<QvTransform> Get_spTransform() override { return m_spTransform; }
  void Set_spTransform(boost::shared_ptr<QvTransform> spTransform) override { m_spTransform = spTransform; }
  // Stores the flag and tells the transport; the keyframe kind follows the selection.
  void Set_bSelected(bool bSelected) override;
  // Inert while marking is off; a mark climbs to the parent.
  void Set_bModified(bool bModified) override;
  // A cell is placed by its box, not by transforms.
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  // "2D Guitar Fretboard Cell": the kind's short name; the name follows the kind.
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  std::wstring Get_wszText() const override { return m_wszText; }
  void Set_wszText(const wchar_t* wszText) override;
  bool Get_bEnableHyperlink() override { return m_bEnableHyperlink; }
  void Set_bEnableHyperlink(bool b) override { Store(m_bEnableHyperlink, b); }
  std::wstring Get_wszHyperlink() override { return m_wszHyperlink; }
  void Set_wszHyperlink(const wchar_t* wsz) override { Store(m_wszHyperlink, std::wstring(wsz ? wsz : L"")); }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  // The canvas's slide; empty for a cell in a group or off a canvas.
  boost::shared_ptr<QvSlide> Get_spParentSlide() override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  boost::shared_ptr<QvSlideCanvas> Get_spParentSlideCanvas();
  // A movie-image cell's outline follows its image shape.
  qvDrawingShape Get_eDrawingShape() override;
  boost::shared_ptr<QvDragHandle> Get_spDragHandle(qvDragHandle eHandle) override { return m_handles.Get(eHandle); }
  unsigned Get_nDragHandles() const { return m_handles.Get_nHandles(); }
  std::wstring Get_wszItemEncodedId() override { return Get_wszUuid(); }
  qvSlideCell Get_eSlideCell() const { return m_eSlideCell; }
  qvInstrument Get_eInstrument() const;
  qvCreatedSlideCell Get_eCreatedSlideCell();
  // The variant of its kind the cell is (its table kind, its pointer kind; 0 for the other kinds).
  int Get_iVariant() const;
  // Makes the cell the variant of its kind (out of range: none of them is kept), as the create and
  // the reader ask; and rebuilds the variant's own content (a table's rows, a pointer's shape) from
  // the values the cell holds, the box fitted to it when bUpdateBox.
  void Set_iVariant(int iVariant);
  void Rebuild_Variant(bool bUpdateBox);

  // ---- Drawing (GGENERIC_SLIDE_CELL_DRAW.cpp) --------------------------------------------------------
  // The cell on screen in the box the canvas mapped it to: the paddings come off, a movie-image cell
  // draws its picking quad, shadow and frame, and the slide shown draws the content of the other
  // kinds (shapes and groups draw nothing), a notation cell's from the frame the page drawing it
  // laid out (DrawOnPage_GL is handed the page; the virtual entry reads the cell's own page). The
  // change and the cell are not used. Always true.
  using QvItem::DrawSlideCell_GL;
  using QvItem::Draw_AGG;
  bool DrawSlideCell_GL(boost::shared_ptr<QvChange> spChange, float x0, float y0, float x1, float y1, float s,
                        boost::shared_ptr<QvSlideCell> spCell) override;
  bool DrawOnPage_GL(float x0, float y0, float x1, float y1, float s, const QvSlideCanvas* pPage);
  // The cell into a vector drawing: its background by the movie controller, then the content of a
  // notation cell (the slide shown, from the chord strip the page's vector drawing laid out) or a
  // movie-image cell (the movie controller). Always true.
  bool Draw_AGG(boost::shared_ptr<QvChange> spChange, float x0, float y0, float x1, float y1, float s, bool bFlag,
                boost::shared_ptr<QvDrawing> spDrawing) override;
  bool DrawOnPage_AGG(float x0, float y0, float x1, float y1, float s, const boost::shared_ptr<QvDrawing>& spDrawing,
                      const QvSlideCanvas* pPage);
  // The box less the paddings at scale s (left, bottom, right, top), and the box the content drawer
  // gets: the padded box, or 100 units centred on it along a side of exactly zero length.
  void Get_fPaddedBox(float x0, float y0, float x1, float y1, float s, float* pfPadded) const;
  static void Get_fContentBox(const float* pfPadded, float* pfContent);
  // The span of a movie-image cell's shadow over its padded box; false without a shadow.
  bool Get_fShadowBox(const float* pfPadded, float s, float* pfShadow) const;
  // What the frame showed behind a notation cell without a fill when the frame was last drawn (the
  // colour its ink must read on, set by the canvas as it lays the grid around it); false until a
  // frame has told it. Not part of the cell's state: it is copied, saved and undone with nothing.
  bool Get_bGroundBehind(double* pRgb) const;
  void Set_cGroundBehind(const double* pRgb);

  // ---- Inspector (GGENERIC_SLIDE_CELL_INSPECTOR.cpp) ---------------------------------------------------
  // Both calls go, unchanged, to the page pair of the cell's kind; a kind (or a table kind) outside
  // its enumeration answers true and leaves the sheet alone. The pairs: GGENERIC_SLIDE_CELL_INSPECTOR_TEXT.cpp,
  // GGENERIC_SLIDE_CELL_INSPECTOR_MOVIEIMAGE.cpp, GGENERIC_SLIDE_CELL_INSPECTOR_NOTATION.cpp,
  // GGENERIC_SLIDE_CELL_INSPECTOR_TABLE.cpp (the eight table kinds), GGENERIC_SLIDE_CELL_INSPECTOR_POINTER.cpp,
  // GGENERIC_SLIDE_CELL_INSPECTOR_2DINSTR.cpp (with SHAPE) and GGENERIC_SLIDE_CELL_INSPECTOR_GENERIC.cpp.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  qvCellInspectorPage Get_eInspectorPage() const;
#define QV_CELL_PAGE_PAIR(suffix)                                                                          \
  bool UpdateInspectorSheet_##suffix(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple);          \
  bool ApplyInspectorPageEntry_##suffix(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,            \
                                        boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bFlag1, \
                                        bool bFlag2);
  QV_CELL_PAGE_PAIR(TEXT)
  QV_CELL_PAGE_PAIR(MOVIEIMAGE)
  QV_CELL_PAGE_PAIR(NOTATION)
  QV_CELL_PAGE_PAIR(TABLE_CIRCLEOFFIFTHS)
  QV_CELL_PAGE_PAIR(TABLE_KEY)
  QV_CELL_PAGE_PAIR(TABLE_SCALE)
  QV_CELL_PAGE_PAIR(TABLE_CHORD)
  QV_CELL_PAGE_PAIR(TABLE_PROGRESSION)
  QV_CELL_PAGE_PAIR(TABLE_INTERVALS)
  QV_CELL_PAGE_PAIR(TABLE_SCALEFORMULAS)
  QV_CELL_PAGE_PAIR(TABLE_CHORDFORMULAS)
  QV_CELL_PAGE_PAIR(POINTER)
  QV_CELL_PAGE_PAIR(2DINSTR)
  QV_CELL_PAGE_PAIR(SHAPE)
  QV_CELL_PAGE_PAIR(GENERIC)
#undef QV_CELL_PAGE_PAIR

  // ---- Box corners and rotations, as the animation channels read and write them ---------------------
  double Get_tx0() const { return tx0; }
  double Get_ty0() const { return ty0; }
  double Get_tx1() const { return tx1; }
  double Get_ty1() const { return ty1; }
  double Get_fRot_x() const { return m_fRot[0]; }
  double Get_fRot_y() const { return m_fRot[1]; }
  double Get_fRot_z() const { return m_fRot[2]; }
  // Each marks the cell modified when the value changes.
  void Set_tx0(double f) { Store(tx0, f); }
  void Set_ty0(double f) { Store(ty0, f); }
  void Set_tx1(double f) { Store(tx1, f); }
  void Set_ty1(double f) { Store(ty1, f); }
  void Set_fRot_x(double f) { Store(m_fRot[0], f); }
  void Set_fRot_y(double f) { Store(m_fRot[1], f); }
  void Set_fRot_z(double f) { Store(m_fRot[2], f); }
  // The start key (each edge's pole at time 0, the pose entering the slide plays) moved with the
  // box from afFrom (x0, y0, x1, y1) to where it stands, edge by edge, by as much as that edge
  // moved: the key keeps what it held beside the box, and a key that was the box stays the box.
  void Move_StartKeyWithBox(const std::array<double, 4>& afFrom);

  // ---- Child lists: root 0 the child cells, root 1 the notes ---------------------------------------
  unsigned Get_nRoots() override { return 2; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  // Links the table entries to this cell; child cells and notes keep the links their adding gave.
  void UpdateChildrenIds() override;
  void Add_spSlideCell(const boost::shared_ptr<QvItem>& spCell);
  void Add_spNote(const boost::shared_ptr<QvItem>& spNote);
  bool Del_spSlideCell(const boost::shared_ptr<QvItem>& spCell);
  bool Del_spNote(const boost::shared_ptr<QvItem>& spNote);
  boost::shared_ptr<QvSlideCell> Get_spSlideCell(unsigned zi);
  boost::shared_ptr<QvNote> Get_spNote(unsigned zi);

  // ---- Table grid (filled by the table builder) ------------------------------------------------------
  unsigned Get_nTableColumns() const { return static_cast<unsigned>(m_mtaTableCells.size()); }
  unsigned Get_nTableRows() const { return m_mtaTableCells.empty() ? 0u : static_cast<unsigned>(m_mtaTableCells[0].size()); }
  // Stores and lists the entry; nothing outside the grid.
  void Add_spTableCell(unsigned ziColumn, unsigned ziRow, const boost::shared_ptr<QvSlideTableCell>& spEntry);
  boost::shared_ptr<QvSlideTableCell> Get_spTableCell(unsigned ziColumn, unsigned ziRow);
  // The entry as a drawing reads it.
  boost::shared_ptr<const QvSlideTableCell> Get_spTableCell(unsigned ziColumn, unsigned ziRow) const;
  // Sizes the grid: the entries that stay are reset to their place, missing ones are made.
  void AllocTableEntries_And_Reset(unsigned nColumns, unsigned nRows, const std::vector<unsigned>& vnColumnWidths);

  // ---- Reference tables (GGENERIC_SLIDE_CELL_TABLE.cpp) ----------------------------------------------
  // Values and colours of the entries; a value outside its enumeration gives no colour (7) or an
  // empty text.
  static int TB_ZI(int x, int n);
  static qvTableColor TB_COLOR(qvTableChord eChord);
  static qvTableColor TB_SCALE_COLOR(qvScale eScale);
  static qvTableColor TB_CHORD_COLOR(qvChord eChord);
  static qvTableColor TB_MODE_COLOR(qvTableMode eMode);
  // Tonic In when the column lies in the run of columns (which may wrap past 11), else Tonic Out.
  static qvTableColor TB_TONIC_COLOR(qvTableTonic eTonic, int ziColumn, const std::vector<int>& vziColumns);
  static std::wstring TB_CHORD(qvTableChord eChord);
  // Lower case for minor and diminished chords.
  static std::wstring TB_DEGREE(qvTableDegree eDegree, qvTableChord eChord);
  // Appends the seven diatonic chords of the key in the mode, flattest first: their columns, the
  // widths of their group headers, their qualities and their degrees (not cleared first).
  static void Get_veTableValues(int ziTonicColumn, qvTableTonic eTonic, qvTableMode eMode, std::vector<int>& vziColumns,
                                std::vector<unsigned>& vnUnits, std::vector<qvTableChord>& veChords,
                                std::vector<qvTableDegree>& veDegrees);
  // The width of count columns from the first; columns past the grid count nothing.
  unsigned Get_nOverlapUnits(unsigned ziFirst, unsigned nCount) const;

  // Stores the settings (values outside their enumerations read as 0) and rebuilds the grid; false,
  // with the grid as it was, when the table needs a tonic outside the 21 table tonics.
  bool Update_TABLE(qvSlideTable eTable, qvTableTonic eTonic, qvTableMode eMode, qvNote eRoot, qvScale eScale,
                    qvChord eChord, qvChordProgression eProgression, bool bUpdateBox);
  // Sets the pointer kind; a circling pointer gets its four entries in one row, and its table
  // selection and selected index start again at 0. Always true.
  bool Update_POINTER(qvSlidePointer ePointer, bool bUpdateBox);
  boost::shared_ptr<QvSlideCell> Get_spThisSlideCell();
  // Entry setters: reset the entry at its place and store the values; false outside the grid.
  bool Set_TableCell_POINTER(unsigned ziColumn, unsigned ziRow, unsigned nColumns, qvInterval eInterval,
                             qvTableColor eColor, qvTableColor eColor2);
  bool Set_TableCell_INTERVAL(const wchar_t* wszText, qvAccidental eAccidental, unsigned ziColumn, unsigned ziRow,
                              unsigned nColumns, qvInterval eInterval, qvTableColor eColor, qvTableColor eColor2);
  bool Set_TableCell_PROGRESSION(const wchar_t* wszHeader, const wchar_t* wszText, qvAccidental eAccidental,
                                 unsigned ziColumn, unsigned ziRow, unsigned nColumns, qvChordProgression eProgression,
                                 qvTableColor eColor, qvTableColor eColor2);
  bool Set_TableCell_CHORD(const wchar_t* wszHeader, const wchar_t* wszText, qvAccidental eAccidental, unsigned ziColumn,
                           unsigned ziRow, unsigned nColumns, qvNote eNote, qvChord eChord, qvTableColor eColor,
                           qvTableColor eColor2, float fTextSize);
  bool Set_TableCell_SCALE(const wchar_t* wszHeader, const wchar_t* wszText, qvAccidental eAccidental, unsigned ziColumn,
                           unsigned ziRow, unsigned nColumns, qvNote eNote, qvScale eScale, qvTableColor eColor,
                           qvTableColor eColor2);
  bool Set_TableCell_CIRCLEOFFIFTHS(const wchar_t* wszText, qvAccidental eAccidental, unsigned ziColumn, unsigned ziRow,
                                    unsigned nColumns, qvNote eNote, qvChord eChord, qvTableChord eTableChord,
                                    qvTableDegree eTableDegree, qvTableTonic eTableTonic, qvTableColor eColor,
                                    qvTableColor eColor2);
  // The circle of fifths' merged runs: cut at the right end and continued at the left (Linear), or
  // one head entry listing the two it covers (Circular).
  void FixTable_LINEAR();
  void FixTable_CIRCULAR();
  bool Gen_CircularPatches_TABLE();
  bool Gen_CircularPatches_POINTER();
  // Pairs (inner, outer) of the four arc points; the band between them becomes the patch.
  static void Update_spTableCellPatch(const boost::shared_ptr<QvSlideTableCell>& spEntry,
                                      const std::array<std::array<QvVector4f, 2>, 4>& avPairs, qvVectorText eVectorText,
                                      const boost::shared_ptr<QvBezPatch>& spPatch);
  // Centres the box on the table's drawn size, without marking anything modified.
  void Update_TABLE_BBOX_t();
  // Drawn sizes on a page of the scale's height.
  float Get_fSize_TABLE(qvAxis eAxis, float fScale) const;
  float Get_fSize_POINTER(qvAxis eAxis, float fScale);
  void Update_POINTER_BBOX_t();
  // Fits the box of a 2D instrument around its octaves or frets, keeping its centre, without
  // marking anything modified.
  void Update_2DINSTR_BBOX_t();
  // The share of its drawn size that a table, a pointer or a 2D instrument is drawn at: its box
  // against the box fitted around it at its full size (Update_*_BBOX_t), 1 where the box holds
  // that, down to a quarter; 1 for the other kinds, which fill their boxes.
  float Get_fPageFit();

  // A click on an entry of this (selected) cell: highlights a value entry and, with Shift held,
  // issues ("drawmode", "table_ziselect,%i").
  void OnClick_TableCell(const boost::shared_ptr<QvSlideTableCell>& spEntry);
  // The highlighted column or row; -1 without one and for the circle of fifths.
  int Get_ziTableHilighted();
  // The last used design, line width and fill (and the Linear shape) for a new table cell, and
  // back. Neither marks anything modified / the shape is not remembered.
  void Apply_TablePreferences();
  void Save_TablePreferences();
  // The last used pointer look (kind, direction, shapes, line width, fill) for a new pointer
  // cell; marks nothing modified. Saving writes the cell's look back.
  void Apply_PointerPreferences();
  void Save_PointerPreferences();
  // The value a "table_ziselect" sets: the tonic of the circle of fifths, the interval row of the
  // intervals table, the scale or chord row of a formula page, else the selected index.
  int Get_iTableSelectValue();
  // Sets that value for a selection index and rebuilds the table with its box; false when the
  // index names no row of the table.
  bool Apply_TableSelect(int iSelect);
  // Puts back a value Get_iTableSelectValue gave and rebuilds.
  void Restore_TableSelectValue(int iValue);

  // ---- Identity -------------------------------------------------------------------------------------
  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);

  // ---- Text and exercise ----------------------------------------------------------------------------
  // Line n of the drawn text; "Error" past the lines.
  std::wstring Get_wszTextLine(unsigned n) const;
  // The text the cell shows for its automatic source; "error" off a slide.
  std::wstring Get_wszText_FromAuto();
  // The text size scaled to a drawing of that height, in the canvas's proportion; 18 off a canvas.
  float Get_fTextSize_ForScreen(float fHeight) const;
  // (GGENERIC_SLIDE_CELL_KINDS.cpp) The text split into trimmed lines at "\n", or at "\r" when it
  // holds no "\n"; one line at least. Then the box is refitted.
  void Update_vwszTextLines();
  // The lines of a text by that rule; drawing splits the text it draws, since copies and
  // assignments keep the lines the cell had.
  static std::vector<std::wstring> Get_vwszTextLines(const std::wstring& wszText);
  // The text's extent at the scale along X (the widest line, a block of lines at least four text
  // sizes wide) or, for any other axis, Y (a text size a line).
  float Get_fSize_TEXT(qvAxis eAxis, float fScale);
  // The lines the cell shows at the scale (its own lines, or its automatic value) and the size they
  // take, so that no line runs past the page's width less the margin: the cell's size while the
  // widest line fits; else a smaller one down to three fifths of it; past that, that floor with the
  // lines wrapped at their spaces (a single word still too wide takes the size that fits it).
  float Get_fFittedText(float fScale, std::vector<std::wstring>& vwszLines);
  // Fits the box around the text on the 848 x 478 page with a margin of 32 units, keeping its
  // centre, without marking anything modified.
  void Update_TEXT_BBOX_t();

  // ---- 2D instruments (GGENERIC_SLIDE_CELL_KINDS.cpp) ---------------------------------------------
  // The range setters; a change marks the cell modified. With clamping a keyboard starts at
  // octave index 7 at most and keeps 1 to 8 - start octaves, a fretboard starts at fret 20 at most
  // and keeps 1 to 24 - start frets; a new start shortens the length to fit.
  void Set_eOctaveStart(qvOctave eStart, bool bClamp);
  void Set_nOctaveLength(unsigned nLength, bool bClamp);
  void Set_ziStringedFretStart(unsigned ziStart, bool bClamp);
  void Set_nStringedFretLength(unsigned nLength, bool bClamp);
  // The drawn width (X) or height (any other axis) at the scale; a fretboard's fret positions are
  // kept in the cell.
  float Get_fSize_2DINSTR(qvAxis eAxis, float fScale);
  // The last saved 2D instrument look (design, source, ranges, fill), marking nothing modified,
  // and back.
  void Apply_2dInstrPreferences();
  void Save_2dInstrPreferences();

  // ---- Notation (GGENERIC_SLIDE_CELL_INSPECTOR_NOTATION.cpp) --------------------------------------
  // A notation cell has no notation of its own: it shows the library's target notation.
  boost::shared_ptr<QvNotation> Get_spNotation();
  // True without an exercise link, else whether the link's step is the active one.
  bool Get_bStepVisible();

  // ---- Media shown by the cell (nothing without a target project) -----------------------------------
  boost::shared_ptr<QvMediaEntry> Get_spTargetProjectMediaEntry(qvMedia eMedia, bool bLoad);
  boost::shared_ptr<QvNotation> Get_spTargetProjectNotation(bool bLoad);
  boost::shared_ptr<QvImageStl> Get_spTargetProjectImage(qvMedia eMedia, bool bLoad);

  // ---- Camera ---------------------------------------------------------------------------------------
  // Sets the cell's private camera up to look at a window of pixels, tilting about the item's box.
  void Camera_Reset(const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1, float y1);
  // n window points (pixels) of a drawing made for the cell, tilted 45 degrees back about the
  // horizontal line through the centre of its camera owner's box 8 and seen through the cell's
  // camera; unchanged without an owner or its box. The frame's pipeline is left as it was.
  void Camera_ApplyTransfo(unsigned n, QvVector4f* pts);
  boost::shared_ptr<QvCamera> Get_spCamera() const { return m_spCamera; }

  // ---- The shared instrument controller -------------------------------------------------------------
  // One for all cells, apart from the program's own; made and initialised on first use.
  static boost::shared_ptr<QvControllerInstrument> Get_spTempControllerInstrument();

  // ---- Members, in the order of the design (defaults: Reset) -----------------------------------------
  qvSlideCell m_eSlideCell;
  int m_ePurpose;
  qvCellBackground m_eCellBackground;
  double m_fItemAlpha;
  boost::shared_ptr<QvExCell> m_spExCell;
  // The uuid of the linked exercise cell as a file gave it; the link itself is made elsewhere.
  std::wstring m_wszExStepRef_IO;
  boost::uuids::uuid m_uuid;
  std::wstring m_wszText;
  std::wstring m_wszTextFont;
  bool m_bTextBold;
  bool m_bTextItalic;
  bool m_bTextUnderline;
  qvTextAuto m_eTextAuto;
  qvNotationSymbol m_eTextSymbol;
  qvTextSize m_eTextSize;
  qvTextAlign m_eTextAlign;
  double tx0, ty0, tx1, ty1;
  std::array<double, 3> m_fRot;
  // Keyboard, guitar and bass models, viewpoint, string focus.
  std::array<int, 5> m_aiInstrLook;
  QvColorRgba m_kColorInstr;
  qvImageShape m_eImageShape;
  int m_iAspectRatio;
  bool m_bEnableHyperlink;
  std::wstring m_wszHyperlink;
  int m_eTextDrawingShadow;
  QvColorRgba m_kTextShadowColor;
  qvSlideTable m_eSlideTable;
  qvTableTonic m_eTableTonic;
  qvTableMode m_eTableMode;
  int m_eTableShape;
  bool m_bFollowNotation;
  // Indexed (column, row).
  std::vector<std::vector<boost::shared_ptr<QvSlideTableCell>>> m_mtaTableCells;
  // Every entry placed in the grid, in order of placement; the entries' container.
  QvItemVector m_vspTableCells;
  std::vector<unsigned> m_vnColumnWidths;
  qvInterval m_eInterval;
  qvNote m_eRootNote;
  qvScale m_eScale;
  qvChord m_eChord;
  qvChordProgression m_eChordProgression;
  std::array<QvColorRgba, m_nTableColors> m_kTableColors;
  // Design, line width, page, selection, selected entry.
  int m_iTableDesign;
  int m_iLineWidth;
  int m_iTablePage;
  int m_iTableSelect;
  int m_ziTableSel;
  boost::shared_ptr<QvSlideTableCell> m_spTableCellHilighted;
  // Pointer kind, arrow direction, arrow shape, circling shape, line width, step number.
  qvSlidePointer m_eSlidePointer;
  int m_iArrowDir;
  int m_iArrowShape;
  int m_iCirclingShape;
  int m_iPointerLineWidth;
  int m_iStepNumber;
  // 2D instrument: design, source, first octave, octave count, first fret, fret count.
  int m_iInstrDesign;
  int m_iInstrSource;
  qvOctave m_eOctaveStart;
  int m_nOctaveLength;
  int m_iFretStart;
  int m_nFretLength;
  std::array<QvItemVector, 2> m_vvspItems;
  boost::shared_ptr<QvCamera> m_spCamera;
  boost::shared_ptr<QvTransform> m_spTransform;
  // Width, height, left, bottom of the camera's window in pixels.
  std::array<float, 4> m_fCameraWindow;
  QvVector4f m_vCameraCenter;
  float m_fCameraDistance;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  std::vector<std::wstring> m_vwszTextLines;
  std::vector<float> m_vfFretPositions;

protected:
  void Get_spLayerStyle_Own(QvLayerStyle& style) override;
  void Set_spLayerStyle_Own(QvLayerStyle& style) override;

private:
  void CopyContent(const QvSlideCell& source);
  // Reset and CopyContent go page by page: the text and the cell's place, its look, the table,
  // the pointer and the instrument, the items and scene it holds.
  void Reset_TextAndPlace();
  void Reset_Look();
  void Reset_Table();
  void Reset_PointerAndInstrument();
  void Reset_Scene();
  void Copy_TextAndLook(const QvSlideCell& source);
  void Copy_Table(const QvSlideCell& source);
  void Copy_PointerAndInstrument(const QvSlideCell& source);
  void Copy_Scene(const QvSlideCell& source);
  // The fills of the table kinds (GGENERIC_SLIDE_CELL_TABLE).
  bool Build_CIRCLEOFFIFTHS();
  void Build_KEY();
  void Build_SCALE();
  void Build_CHORD();
  void Build_PROGRESSION();
  void Build_INTERVAL();
  void Build_FORMULAS(bool bChords);
  // The first scale (chord) of the cell's formula page and how many it lists.
  bool Get_FormulaPage(bool bChords, int* piFirst, int* pnCount);

  // The one apply of the table pages: the edited row's field by the table kind's rows.
  bool ApplyInspectorPageEntry_TABLE(qvSlideTable eTable, boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                     const boost::shared_ptr<QvInspectorEntry>& spEntry, bool bRefill);

  // The shadow and the frame meshes of a movie-image cell over its padded box.
  void DrawShadow_GL(const float* pfPadded, float s);
  void DrawFrame_GL(const float* pfPadded);

  // The item whose box the camera tilts about; weak, since it is often this very cell.
  boost::weak_ptr<QvItem> m_wpCameraOwner;
  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
  QvDragHandles m_handles;
  bool m_bGroundBehind = false;
  double m_acGroundBehind[3] = {0.0, 0.0, 0.0};
  static boost::shared_ptr<QvControllerInstrument> s_spTempControllerInstrument;
};

// Keeps a cell's whole state for the scope's life and puts it back into the same cell object at
// its end (GGENERIC_SLIDE_CELL_INSPECTOR_NOTATION.cpp): a template switch rebuilds the page, and
// the first Text cell keeps its content. An empty cell is kept and restored as nothing.
class QvScopeSlideCell {
public:
  QvScopeSlideCell() = default;
  explicit QvScopeSlideCell(boost::shared_ptr<QvSlideCell> spCell);
  ~QvScopeSlideCell();
  QvScopeSlideCell(const QvScopeSlideCell&) = delete;
  QvScopeSlideCell& operator=(const QvScopeSlideCell&) = delete;

private:
  boost::shared_ptr<QvSlideCell> m_spCell;
  boost::shared_ptr<QvSlideCell> m_spSaved;
};

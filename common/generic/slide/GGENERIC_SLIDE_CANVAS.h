// QvSlideCanvas: the page of a slide, a rectangle in the proportions of the slide's movie
// resolution holding the slide's cells in drawing order, with the page's own settings (template,
// resolution, movie rendering, slide-number colour) and its background, the look it shares with
// the cells (QvSlideAppearance). Cell boxes are fractions of the canvas's inner box.
//
// Sections:
// ---- Construction and copying ----
// ---- Item services ----
// ---- Appended after the item interface ----
// ---- Drawing and drag handles (GGENERIC_SLIDE_CANVAS_DRAW.cpp) ----
// ---- Layout (GGENERIC_SLIDE_CANVAS_LAYOUT.cpp) ----
// ---- Inspector (GGENERIC_SLIDE_CANVAS_INSPECTOR.cpp) ----
// ---- Cells ----
// ---- Movie images (GGENERIC_SLIDE_CANVAS_MOVIES.cpp) ----
// ---- Members ----
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_APPEARANCE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_TYPING.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/QvKeptPicture.h"

class QvImageStl;
class QvSlideCell;
struct QvPixelRect;

// What the frame learns of the ground behind the page's fill-less notation cells as it draws the
// floor grid around them (QvSlideCanvas::DrawAroundCells_GL), kept by whoever draws the frame
// from one frame to the next. It keeps the darkest and lightest colours last read back behind a
// cell's box while the window there is one copied picture (QvCopiedPicture), so that a page that
// stays the same picture is not read again: a few boxes, the last read first. A frame leaves its
// findings in it: each cell's ground behind, which HandOn passes on once the frame has drawn and
// the cell's drawing reads, and the part of the picture the page's next copy may leave out (the
// inside of the first plate cleared over it), which the next frame's watch of the copied picture
// takes from it (Get_kLeaveOut).
class QvPageGrounds {
public:
  // The kept colours behind the window pixels r, under the copied picture in the window now.
  bool Get_bKept(const QvPixelRect& r, double* pDark, double* pLight) const;
  // The kept colours, else those read back from the framebuffer drawn into (kept when r lies in
  // the copied picture); false when GL reads nothing. Main thread, GL current.
  bool Read(const QvPixelRect& r, double* pDark, double* pLight);
  // The frame's findings dropped, before a frame leaves its own.
  void Clear_Findings();
  // A fill-less cell's ground behind, and the part of the picture under nKey the next copy may
  // leave out (only the first one a frame finds is kept).
  void Add_GroundBehind(const boost::shared_ptr<QvSlideCell>& spCell, const double* pGround);
  bool Get_bLeaveOutFound() const { return m_leaveOut.nKey != 0; }
  void Set_LeaveOut(std::uint64_t nKey, const int* aiRect);
  // The part the page's next copy leaves out, as the last frame found it (none when it found none):
  // the next frame's watch of the copied picture takes it.
  const QvCopyLeaveOut& Get_kLeaveOut() const { return m_leaveOut; }
  // Each cell its ground behind (Set_cGroundBehind).
  void HandOn() const;

private:
  struct qvKept {
    std::uint64_t nKey = 0;
    int aiRect[4] = {0, 0, 0, 0};
    double acDark[3] = {0, 0, 0}, acLight[3] = {0, 0, 0};
  };
  struct qvGroundBehind {
    boost::shared_ptr<QvSlideCell> spCell;
    double ac[3];
  };
  std::vector<qvKept> m_vKept;
  std::vector<qvGroundBehind> m_vGrounds;
  QvCopyLeaveOut m_leaveOut;
};

class QvSlideCanvas : public QvSlideAppearance {
public:
  // ---- Construction and copying -------------------------------------------------------------------
  QvSlideCanvas();
  // No cells: a template's cells are made by the slide.
  QvSlideCanvas(qvSlideTemplate eTemplate, qvMovieResolution eResolution);
  // The settings, look and copies of the cells; not the channels, GL unit, meshes, parent or boxes.
  QvSlideCanvas(const QvSlideCanvas& source);
  QvSlideCanvas& operator=(const QvSlideCanvas& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Every member at its default; the cells are released.
  void Reset();
  // A new slide's page takes another page's look and settings, keeping its template, cells and
  // channels.
  bool Copy_For_NEWSLIDE(const QvSlideCanvas& source);

  // ---- Item services ------------------------------------------------------------------------------
  // Inert while marking is off; a mark climbs to the slide.
  void Set_bModified(bool bModified) override;
  // The page does not move.
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  std::wstring Get_wszName() override { return L"Canvas"; }
  void Set_wszName(const wchar_t*) override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  // The parent when it is a slide.
  boost::shared_ptr<QvSlide> Get_spParentSlide() override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  bool Get_bNodeOpen() override { return m_bNodeOpen; }
  void Set_bNodeOpen(bool bOpen) override { m_bNodeOpen = bOpen; }
  unsigned Get_nRoots() override { return 1; }
  // The root number is ignored: the cells are the only list.
  unsigned Get_nItems(unsigned) override { return static_cast<unsigned>(m_vspSlideCells.size()); }
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned) override { return &m_vspSlideCells; }
  bool Get_bEmptyItems(unsigned) override { return m_vspSlideCells.empty(); }
  // Renumbers the channels and links every cell to the page, its user texture following its track.
  void UpdateChildrenIds() override;
  qvMovieResolution Get_eMovieResolution() override { return m_eMovieResolution; }
  boost::shared_ptr<QvGLUnit> Get_spGLUnit() override { return m_spGLUnit; }
  void Set_spGLUnit(boost::shared_ptr<QvGLUnit> spUnit) override { m_spGLUnit = spUnit; }
  qvInstrument Get_eSlideTemplateInstrument();
  // ---- Appended after the item interface ----
  // Arrow keys are taken and do nothing.
  virtual bool OnKeyArrow(unsigned nKey, unsigned nModifiers);
  // Box 1 the page in pixels of its movie resolution, box 8 that less its pads, each cell's box 1
  // from its fractions and pads; the frame meshes are rebuilt when asked.
  virtual void UpdateLayoutBBoxes(bool bFrameMeshes);

  // ---- Drawing and drag handles (GGENERIC_SLIDE_CANVAS_DRAW.cpp) ---------------------------------
  // The page live over the 3D frame in the rectangle: every visible cell at its place, 4 units in
  // from its box, with the drop highlight, selection wires and drag handles of editing; the screen
  // boxes of page and cells are laid out for the hit tests first (Lay_OutScreenBoxes) unless
  // bNoRecord. The background is the frame's. While the slide shows, only the cells are drawn. Main
  // thread, GL current.
  using QvItem::Draw_GL;
  bool Draw_GL(float x0, float y0, float x1, float y1, bool bNoRecord);
  // The drawing itself, the page read only: what Draw_GL draws once the boxes are laid out.
  bool DrawPage_GL(float x0, float y0, float x1, float y1) const;
  // The page into a vector drawing: its background over the padded rectangle, then, when bCells,
  // each cell over its box (no inset, no exercise filter). Pads scale by fScale. Always true.
  using QvItem::Draw_AGG;
  bool Draw_AGG(boost::shared_ptr<QvChange> spChange, float x0, float y0, float x1, float y1, float fScale,
                bool bCells, boost::shared_ptr<QvDrawing> spDrawing) override;
  // Its own picture and those of its cells, which Draw_AGG with bCells shows.
  void Load_DrawnMedia() override;
  // The mouse event offered to the drag handles of the selected cells; true when one took it.
  bool OnHitBBox_DRAGHANDLES(float x, float y, qvMouseAction eAction);
  // The one selected cell whose body, as the page was last drawn with its handles, holds the
  // point; empty for none, for two selected, or before its handles were drawn. Asked before a
  // press picks (the pick draws the page again, at the frame's own origin).
  boost::shared_ptr<QvSlideCell> Get_spSelectedCellBody(float x, float y);
  // A press on that body takes the cell's centre handle, when the cell is still selected and no
  // handle is held: a drag from anywhere on the cell then moves it as a drag of that handle would,
  // and a press that does not move stays a click (a table's entry). True when it took the handle.
  bool PressCellBody(const boost::shared_ptr<QvSlideCell>& spCell, float x, float y);
  // Where a text cell of this page draws a typed text, as the page was last laid out on the screen
  // (its screen box and the cell's, the text size its layout gives there), and whether the point
  // lies in the cell's box: a press on the cell being typed into places the caret by it. False
  // when the cell is not on the page or was not laid out.
  bool Get_TypedBox(const boost::shared_ptr<QvSlideCell>& spCell, float x, float y, qvTypedBox* pBox, bool* pbInside);
  // The frame's floor grid, drawn by fnDraw, around the notation cells of the page drawn over
  // x0..x1, y0..y1 (as Draw_GL places them, and the rows their staves take, laid out here; the
  // current viewport maps the rectangle to the window), so that it never crosses their staves;
  // each of those cells without a fill then reads what
  // the frame shows behind it, the colour its ink keeps 4.5:1 on. Where no one ink can (a ground
  // both light and dark) a plate is laid there, of the page's darkest colour or else its lightest
  // (the cell's own plate when neither serves), still under the 3D instrument that is drawn
  // after. Main thread, GL current, the frame's background drawn.
  // What is read behind the cells is kept in grounds, and the frame's findings (each cell's ground,
  // the part the page's next copy may leave out) are left there for grounds.HandOn.
  void DrawAroundCells_GL(float x0, float y0, float x1, float y1, QvPageGrounds& grounds,
                          const std::function<void()>& fnDraw) const;
  // The ground a fill-less cell's ink (pInk) is made to read on (QvUniDrawer::Get_cReadableOnPlate),
  // given the darkest and lightest colours the frame shows behind it: a colour of the lightest's
  // luminance that sends the ink light, else one of the darkest's that sends it dark, the first
  // whose readable ink keeps 4.5:1 on both. False when neither does.
  static bool Get_bInkGround(const double* pInk, const double* pDark, const double* pLight, double* pGround);
  // The target slide's page over a frame drawn off screen at that size (a movie frame, a preview),
  // recording no screen box. Main thread, GL current, the frame's target bound.
  static void DrawFrameForeground_GL(unsigned nWidth, unsigned nHeight);

  // ---- Layout (GGENERIC_SLIDE_CANVAS_LAYOUT.cpp) --------------------------------------------------
  // A cell's box on the page whose inner box starts at (x, y), w by h: its fractions of it, 4 units
  // in (kCellInset), so that neighbouring cells keep a gap between them.
  static constexpr double kCellInset = 4.0;
  static void Get_fCellBox(const QvSlideCell& cell, double x, double y, double w, double h, float* px0, float* py0,
                           float* px1, float* py1);
  // The page's inner box over x0..x1, y0..y1, its pads (pfPad: up, down, left, right, fractions of
  // the rectangle's smaller side) taken off: where Draw_GL places the cells, from (x, y), w by h.
  struct qvPageInner {
    double x, y, w, h;
  };
  static qvPageInner Get_PageInner(const float* pfPad, float x0, float y0, float x1, float y1);
  // The page's place on the screen, laid out before the page is drawn there (not in the pick pass):
  // what the readers of its cells' layout, the interface-state report among them, lay them out in.
  void Lay_OutPage(float x0, float y0, float x1, float y1);
  // A cell's content box (left, bottom, right, top) and the scale its content is drawn at, as
  // Draw_GL places the cell on the page drawn over x0..x1, y0..y1.
  void Get_fCellContentBox(const QvSlideCell& cell, float x0, float y0, float x1, float y1, float* pfContent,
                           float* pfScale) const;
  // The layout of the last of the page's shown notation cells, in the page's place as last laid out
  // (the cell drawn last): false, setting nothing, before the page is laid out or without one.
  bool Lay_OutLastNotationCell(QvSlide::qvNotationCellLayout* pLayout) const;
  // A movie or picture is being rendered off screen: no editing decorations, no drag in progress.
  static bool Get_bRendering();
  // A cell's box where Draw_GL draws it on the page's inner box: where the drag in progress takes
  // it while it is selected and the page editable (neither off screen nor in the pick pass).
  static void Get_fDrawnCellBox(QvSlideCell& cell, const qvPageInner& in, bool bEditable, float* pfBox);
  // The page's notation cells laid out for its drawing over x0..x1, y0..y1 in the pass under way
  // (the pick pass's frames are its own), each in the content box Draw_GL draws it in, on the
  // target slide, with the boxes of its notes that a click reads written from its frame; what was
  // laid out before is dropped. Wherever the page is drawn, it is laid out so first.
  void Lay_OutNotationCells(float x0, float y0, float x1, float y1);
  // The cell's frame as last laid out, when it was laid out in that content box; else null.
  const QvSlide::qvLaidNotationCell* Get_pLaidNotationCell(const QvSlideCell& cell, const float* pfContent) const;
  // The target slide's chord strip laid out for the page's vector drawing, which its notation cells
  // draw (Draw_AGG lays it out first and drops it when its cells are drawn); null without a target
  // slide and outside that drawing.
  void Lay_OutChordStrip();
  const QvSlide::qvChordStripLayout* Get_pChordStrip() const { return m_spChordStrip.get(); }
  // The screen boxes of the page over the rectangle and of each cell shown on it, where Draw_GL
  // places them (a selected cell where the drag in progress takes it, but off screen or in the pick
  // pass), for the hit tests: laid out before the page is drawn there.
  void Lay_OutScreenBoxes(float x0, float y0, float x1, float y1);

  // ---- Inspector (GGENERIC_SLIDE_CANVAS_INSPECTOR.cpp) ----------------------------------------------
  // Pages "Main", "Gradient" and "Image", made once; titled "Canvas" or "Multiple Canvases".
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  // The edited popup's choice into the page; refilled when asked. Always true.
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  // The media kind "Source:" lists: images for an image fill, else movies.
  qvMedia Get_eImageSourceMedia();
  // The background shows the entry (none for empty) through the page's image track, made on the
  // slide when the page has none.
  void Set_ImageSource(const boost::shared_ptr<QvMediaEntry>& spEntry);

  // ---- Cells --------------------------------------------------------------------------------------
  // Appends the cell unless it is on the page already, registering it for picking; no link, no mark.
  void Add_spSlideCell(const boost::shared_ptr<QvItem>& spCell);
  // A new cell of the full form, linked to an exercise cell of the target slide (or this page's).
  boost::shared_ptr<QvSlideCell> Add_spSlideCell(unsigned uiUnused, qvSlideCell eSlideCell, const wchar_t* wszText,
                                                 float tx0, float ty0, float tx1, float ty1, qvDrawingShape eShape,
                                                 qvDrawingFill eFillFill, qvDrawingFill eFillStroke,
                                                 boost::shared_ptr<QvTrack> spImageTrack, bool bImageBlur,
                                                 bool bImageVignette, float fImageVignetteAlpha, float fPadUp,
                                                 float fPadDown, float fPadLeft, float fPadRight, float fStrokeWidth,
                                                 float fCornerRadius, qvDrawingShadow eShadow, float fShadowSize,
                                                 const double* pcFill, const double* pcStroke);
  // A new cell of the kind in the box proposed for it, at the end of the drawing order; the value is
  // the table kind of a table cell and the pointer kind of a pointer cell.
  boost::shared_ptr<QvSlideCell> Add_spSlideCell(qvSlideCell eSlideCell, int iValue);
  boost::shared_ptr<QvSlideCell> Get_spSlideCell(unsigned zi);
  // The cell with this id, or empty.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id);
  // The cells of the list moved into a new group cell at the end of the page; empty for no cells.
  boost::shared_ptr<QvSlideCell> Group_vspSlideCells(const QvItemVector& vspItems);
  // The group's cells moved back to the end of the page and the group removed; how many moved.
  unsigned Ungroup_spSlideCell(const boost::shared_ptr<QvSlideCell>& spGroup, const QvItemVector& vspUnused);
  // The box a new cell of the kind gets: the last such cell's moved towards the middle, else the
  // kind's place. Shapes and groups without a model leave the outputs as they are.
  void Get_fNewCellBBox(qvSlideCell eSlideCell, float& tx0, float& ty0, float& tx1, float& ty1);
  // Moves a new cell, not yet on the page, to a free place when its box meets a cell there, the
  // boxes to keep clear of (the 3D instrument's place on the page, x0, y0, x1, y1) or the boxes
  // never to cover (the slide's number): the place within the page, on a grid of fortieths, that
  // touches none of them, nearest its own, at its size or, where none is free, shrunk (its
  // proportions kept; a notation cell only narrowed, its height kept for its staves) to the
  // largest that is, down to half its size. Where no place is free a notation cell keeps its whole
  // size across the instrument, clear of the cells, where the instrument covers it least. Else the
  // cells may cover it but the instrument may not: at half its size, or the largest below that
  // which fits clear of the instrument (down to 0.3 of its size), where the cells cover it least;
  // past that at half its size where they all cover it least. Nothing goes over a box never to
  // cover. Cells that cover half the page or more are backgrounds (a notation cell never is): they
  // do not count, and a new one looks for no free place (and keeps its size). True when it moved.
  bool PlaceApart(QvSlideCell& cell, const std::vector<std::array<double, 4>>& vKeepClear = {},
                  const std::vector<std::array<double, 4>>& vNeverCover = {}) const;
  // The same for a box standing for several cells moved together (vpTogether, which it does not
  // keep clear of): afBox (x0, y0, x1, y1, x0 < x1, y0 < y1) takes the place; true when it moved.
  // With bStaves the box is a notation cell's: made smaller it keeps its height and only narrows,
  // and with no free place it lies across the instrument at its size.
  bool PlaceBoxApart(std::array<double, 4>& afBox, const std::vector<std::array<double, 4>>& vKeepClear,
                     const std::vector<const QvSlideCell*>& vpTogether, bool bStaves = false,
                     const std::vector<std::array<double, 4>>& vNeverCover = {}) const;
  // A template's box (x0, y0, x1, y1, fractions of the page) laid beside the box to keep clear of
  // (the 3D instrument's place): unchanged when they do not meet; else at its own height across
  // the wider of the spans left and right of the instrument, when that span is at least 0.3 of
  // the page; else across its own width in the taller of the bands below and above it, as high
  // as that band holds (at most its own height), its middle as near its own as it goes. False,
  // *pOut untouched, when it needs no change or no span or band of 0.1 or more is left.
  static bool Get_bBoxBeside(const std::array<double, 4>& afOwn, const std::array<double, 4>& afKeep,
                             std::array<double, 4>* pOut);
  // The first movie-image cell without an image track.
  boost::shared_ptr<QvSlideCell> Get_spUnassignedSlideCell();
  boost::shared_ptr<QvSlideCell> Get_spNotationSlideCell();
  // The n-th cell of the kind, counted from 0.
  boost::shared_ptr<QvSlideCell> Get_spSlideCellByType(qvSlideCell eSlideCell, unsigned n);
  unsigned Get_nSlideCellsByType(qvSlideCell eSlideCell);

  // ---- Movie images (GGENERIC_SLIDE_CANVAS_MOVIES.cpp) --------------------------------------------
  // Appends the movie images of the page's movie cells.
  void Get_fMovieImages(std::vector<boost::shared_ptr<QvImageStl>>& vspImages);
  // Brings every movie image to the played position; how many frames were extracted.
  unsigned UdpateMovieImages();

  // ---- Members ------------------------------------------------------------------------------------
  qvSlideTemplate m_eSlideTemplate;
  qvMovieResolution m_eMovieResolution;
  qvMoviePostRender m_eMoviePostRender;
  qvMovieCompletion m_eMovieCompletion;
  bool m_bNodeOpen;
  QvItemVector m_vspSlideCells;
  QvColorRgba m_kColorSlideNb;
  qvSlideNumberColor m_eSlideNumberColor;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::shared_ptr<QvGLUnit> m_spGLUnit;
  // Set when the slide preview must be refreshed; the preview timer clears it.
  bool m_bNeedsPreviewRefresh;

protected:
  void Get_spLayerStyle_Own(QvLayerStyle& style) override;
  void Set_spLayerStyle_Own(QvLayerStyle& style) override;

private:
  void CopySettings(const QvSlideCanvas& source);
  // Where the page was last laid out on the screen (Lay_OutPage), left, bottom, right, top.
  float m_afPageBox[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  bool m_bPageLaidOut = false;
  // The notation cells' frames the page's drawing reads (Lay_OutNotationCells), by cell; the cell
  // is kept weakly, so that a cell made where a dropped one stood finds none.
  struct qvLaidCell {
    boost::weak_ptr<const QvSlideCell> wpCell;
    QvSlide::qvLaidNotationCell laid;
  };
  std::map<const QvSlideCell*, qvLaidCell> m_mLaidNotationCells;
  std::shared_ptr<const QvSlide::qvChordStripLayout> m_spChordStrip;

  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_abbox;
};

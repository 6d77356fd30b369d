// QvControllerInspectorPreview: the Inspector's preview of the selected item and the colour model
// behind it: which path part, gradient colour and material channel the preview edits (process-wide,
// never saved), reading and applying the edited colour, and the colour panel that follows it. The
// colour command reads and applies colours through here, and the colour panel's changes come back
// as that command. Implemented in GGENERIC_CONTROLLER_INSPECTORPREVIEW.cpp (the colour model and
// the user texture strip), GGENERIC_CONTROLLER_INSPECTORPREVIEW_PANELS.cpp (the panels' layout
// and clicks) and GGENERIC_CONTROLLER_INSPECTORPREVIEW_DRAW.cpp (their drawing). Main thread only.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM_ENUMS_DRAWING.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <string>
#include <vector>

class QvItem;
class QvSliderData;

// Where a colour is read and written: the path part, the gradient colour and the material channel.
// The colour command keeps the place with the colour it changed, so that its undo and redo reach
// the place that was edited whatever the preview selects by then.
struct QvPreviewPlace {
  qvPathPart ePart = QV_PATHPART_FILL;
  unsigned ziGradientEntry = 0;
  qvTexture eChannel = QV_TEXTURE_DIFFUSE;
};

class QvControllerInspectorPreview {
public:
  static boost::shared_ptr<QvControllerInspectorPreview> Get_QvControllerInspectorPreview();

  // ---- The preview's selection ----
  static qvPathPart Get_ePathPart() { return s_ePathPart; }
  static void Set_ePathPart(qvPathPart ePart) { s_ePathPart = ePart; }
  static unsigned Get_ziGradientEntry() { return s_ziGradientEntry; }
  static void Set_ziGradientEntry(unsigned zi) { s_ziGradientEntry = zi; }
  // The place selected now (the material channel is QvMaterial's active texture).
  static QvPreviewPlace Get_Place();
  // Fill, entry 0 and the diffuse channel, as a new process has them (and no grid drawn).
  static void Reset_Selection();

  // ---- Colours ----
  // The colour the preview edits on the item (opaque black where the part shows an image or the
  // item keeps no colour).
  static std::array<double, 4> ExtractColor_RGBA(const boost::shared_ptr<QvItem>& spItem);
  static std::array<double, 4> ExtractColor_RGBA(const boost::shared_ptr<QvItem>& spItem, const QvPreviewPlace& place);
  // Writes the colour where the preview edits (or at the place given); with the flag the boxes are
  // refreshed and the view redrawn. A text or notation cell keeps its alpha; a gradient without
  // colours and an image fill take nothing.
  static void ApplyColor_RGBA(const boost::shared_ptr<QvItem>& spItem, float r, float g, float b, float a, bool bRefresh);
  static void ApplyColor_RGBA(const boost::shared_ptr<QvItem>& spItem, const QvPreviewPlace& place, float r, float g,
                              float b, float a, bool bRefresh);
  // The same with the colour as kept (an undo puts back the colour the item had, to the last bit).
  static void ApplyColor_RGBA(const boost::shared_ptr<QvItem>& spItem, const QvPreviewPlace& place, const double* pRgba,
                              bool bRefresh);
  // After the parts were set to their defaults or swapped: the colour panel follows, the preview
  // refreshes.
  static void ApplyRefreshAfter_DEFAULT_or_SWAP(const boost::shared_ptr<QvItem>& spItem);
  // The colour panel's change for the selected item: ("color", "rgba,r|g|b|a") for a 2D or 3D
  // coloured item; true also for a chord, drums or melody (nothing issued); false for the rest.
  static bool OnPanelColorChanged(const double* pRgba);
  // A slide cell edited as one colour with an alpha: text, notation, table, pointer and 2D
  // instrument cells.
  static bool Get_bTextOrNotationSlideCell(const boost::shared_ptr<QvItem>& spItem);
  // Brings the colour panel up with the item's edited colour.
  static void SendToColorPanel(const boost::shared_ptr<QvItem>& spItem);

  // ---- The panels (GGENERIC_CONTROLLER_INSPECTORPREVIEW_PANELS.cpp) ----
  enum qvPanel : int { QV_PANEL_NONE = 0, QV_PANEL_PATTERN, QV_PANEL_PATHPART, QV_PANEL_SINGLECOLOR, QV_PANEL_MATERIAL };
  // The panel of an item: chord, drums and melody the pattern panel; paths, canvases and cells
  // other than text or notation cells the path-part panel; geometries, lights and text or
  // notation cells the single colour; materials theirs.
  static qvPanel Get_ePanel(const boost::shared_ptr<QvItem>& spItem);
  // The pattern slider's tick i of n between L and R (one tick at the left end for n below 2).
  static float Get_fPatternTick(unsigned zi, unsigned n, float L, float R);
  // The entry of a slider click: the nearest tick, so the right end reaches the last entry; 0
  // for a slider of fewer than two entries.
  static unsigned Get_ziPatternEntry(float x, const QvBBox& slider, unsigned n);
  // Records the boxes of the selected item's panel in the button's rectangle (left, right, top).
  static void Layout_GL(float L, float R, float T);
  // Lays out and draws the selected item's panel in the view button's rectangle (y up; the bottom
  // is the caller's clip); nothing for an item without a panel. The GL context is current.
  static void Draw_GL(float L, float B, float R, float T, QvSliderData* pSlider);
  // A press on the panel as last laid out; true when handled.
  static bool OnHitBBox(float x, float y, int eMouseAction);
  static const QvBBox& Get_bboxPanel(const char* szName, unsigned zi);

  // ---- The user texture strip ----
  // Shown for an instrument scene, a movie-image cell and a slide canvas.
  static bool Get_bUserTextureStrip(const boost::shared_ptr<QvItem>& spItem);
  // Lays the five thumbnails out for the strip between L and R under the reference height Y
  // (side (W - 52) / 5, 8 apart from L + 10); the shop button of an instrument between the
  // layout's horizontal guides fBottom and fTop, centred. Records the boxes the click reads.
  static void Layout_UserTextureBox(const boost::shared_ptr<QvItem>& spItem, float L, float Y, float R,
                                    float fShopBottom, float fShopTop);
  // A press on the strip as last laid out: a thumbnail of another slot stops movie playback and
  // chooses that slot when it has an image (slot 0 always) through "drawmode"; the shop button
  // opens the instrument's shop link through "file". True when a command was issued.
  static bool HitTest_UserTextureBox(const boost::shared_ptr<QvItem>& spItem, float x, float y);
  static const QvBBox& Get_bboxThumbnail(unsigned zi);
  static const QvBBox& Get_bboxShoppingButton();
  // Stops movie playback when it runs.
  static void AssertDisplayLinkIsStopped();

  // ---- The item grid (the preview of several items; nothing shows it yet) ----
  // The items as cells of the first one's micro-icon size at 0.9, rows from the top (scrolled by
  // the slider data's vertical offset) inside the rectangle inset by 15; each cell into the item's
  // box 4; the slider data learns the rows' height.
  void Draw_GL_HUD(float x0, float y0, float x1, float y1, QvSliderData* pSlider);
  // The first item whose cell holds the point becomes the selected entry.
  bool OnHitBBox_HUD(float x, float y, int eMouseAction);
  // The cells in the first row of this grid's last drawing.
  unsigned Get_nItemsInARow() const { return m_nItemsInARow; }
  std::vector<boost::shared_ptr<QvItem>> m_vspItems;
  unsigned m_ziSelected = 0;

private:
  static qvPathPart s_ePathPart;
  static unsigned s_ziGradientEntry;
  // The grid's own, so that one grid's drawing never tells another's reader its row.
  unsigned m_nItemsInARow = 0;
};

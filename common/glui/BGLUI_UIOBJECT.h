// QvUIObject: the widget layer's drawing of skin elements, the numbered pictures of the UI texture
// atlases laid into a rectangle by the element's pattern (nine slices, three slices, stretched,
// centred or aspect-kept icons), and of the media organiser's icons. InstallHosts gives the
// layers below this one the skin and the UI font manager's text. Drawing thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "glui/BGLUI_UIBOX.h"

class QvGLTexture;
class QvInspectorEntry;
class QvMatrix4f;
class QvVector4f;

// How one column or row of a cell grid takes its extent: centred at a fraction along the
// rectangle at its own pixel size, fixed at its pixel size and chained to a known neighbouring
// boundary, or stretched between the boundaries its neighbours fixed.
enum qvTexCell : int { QV_TEXCELL_CENTERED = 0, QV_TEXCELL_FIXED = 1, QV_TEXCELL_STRETCHED = 2 };

class QvUIObject {
public:
  static constexpr int kSubTextureCount = 199;

  // A widget over the rectangle (parent's coordinates), owned by no floating box yet.
  QvUIObject() = default;
  QvUIObject(int x1, int y1, int x2, int y2) : m_bbox(x1, y1, x2, y2), m_abox(x1, y1, x2, y2) {}
  virtual ~QvUIObject() = default;
  // The bounding box (the active box grown by the label) and the active box.
  QvUIBox m_bbox, m_abox;
  // The floating-box kind (qvFloatingBox) that owns the widget; 12 until a box takes it.
  int m_eFloatingBox = 12;
  // The control's number within its floating box.
  int m_iControlId = 0;
  // The inspector entry the widget edits.
  boost::shared_ptr<QvInspectorEntry> m_spInspectorEntry;
  // Called when the widget is activated.
  void (*m_pCallback)(QvUIObject* pWidget) = nullptr;

  // Element 0: true, nothing drawn. Otherwise the corner form over (x0, y0)..(x1, y1).
  static bool Draw_GLTextureUI(int eSubTexture, int iFrame, float x0, float y0, float x1, float y1, bool bFlag,
                               float fOpacity, int eTexState, float fScale, const QvMatrix4f* pTransform,
                               bool bHighlight);
  // Corners lower-left, upper-left, upper-right, lower-right. False when the element's atlas
  // cannot be had (no GL call); true otherwise. States: 0 faded, 1 as stored, 2 darkened, 3 blue.
  static bool Draw_GLTextureUI(int eSubTexture, int iFrame, const QvVector4f* pCorners, bool bFlag, float fOpacity,
                               int eTexState, float fScale, const QvMatrix4f* pTransform, bool bHighlight);
  // A media entry's icon from one of the media atlases (shadow, picture with the preview, overlay,
  // glow when selected, status dot in the organiser). False when the atlas cannot be had.
  static bool Draw_ORGANIZE_Icon(qvGLTextureUI eAtlas, bool bSelected, bool bLoaded, bool bModified, float f0,
                                 float f1, float x0, float y0, float x1, float y1, int eUsage,
                                 const boost::shared_ptr<QvGLTexture>& spPreview, bool bFramed, bool bEnabled);
  // DrawTexCells and Draw_HUD_Frame are in BGLUI_UIOBJECT_HUD.cpp, with the callout grids.
  // A grid of the texture's regions over the quad of corners (lower-left, upper-left, upper-right,
  // lower-right), with the binding and colour the caller set up: region first + column in the
  // top row, rows below it one by one; columns and rows (1 to 12) take their extent by their
  // kinds, centred ones at the fraction t. False, nothing drawn, without a texture or kinds, or
  // for a grid of no cell or past 12 by 12.
  static bool DrawTexCells(const boost::shared_ptr<QvGLTexture>& spTexture, const QvVector4f* pCorners,
                           unsigned nColumns, unsigned nRows, unsigned ziFirstRegion, const qvTexCell* peColumns,
                           const qvTexCell* peRows, float t);
  static bool DrawTexCells(QvGLTexture& texture, const QvVector4f* pCorners, unsigned nColumns, unsigned nRows,
                           unsigned ziFirstRegion, const qvTexCell* peColumns, const qvTexCell* peRows, float t);
  // A heads-up frame over the rectangle (grown by 10 left and below, 9 right and 8 above when
  // expanded), faded when asked, with the drop shadow 10 right and below: a plate (106 or 107,
  // 110 or 111 for the plate back), else a callout (73 arrow on the left, 74 otherwise) or the
  // plain frame 72. Always true.
  static bool Draw_HUD_Frame(float x0, float y0, float x1, float y1, float f0, float f1, void* pUnused, bool bShadow,
                             bool bCallout, qvDirection eDirection, bool bExpand, bool bPlate, int iFrame,
                             bool bPlateStyle, bool bFaded, bool bPlateBack);
  // The element's base region; -1 outside 1..198.
  static int Get_iBaseRegion(int eSubTexture);
  // Its drawing pattern (1 to 22); 0 outside 1..198.
  static int Get_iPattern(int eSubTexture);

  // Installs the widget layer's answers below it: the skin and organiser icons of the document's
  // rows, and the skin and text of the primitives. The hosts they replace keep answering what
  // the widget layer does not.
  static void InstallHosts();

  // The fraction along a callout's side where its arrow sits.
  static float m_fCalloutCenter_t;
};

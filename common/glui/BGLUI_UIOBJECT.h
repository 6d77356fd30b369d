// QvUIObject: the base of every widget (a QvUIValue with a box, colours, label and legend, callbacks,
// a style and the default mouse and key handling), the widget layer's start and end, and the
// drawing of skin elements, the numbered pictures of the UI texture atlases laid into a rectangle by
// the element's pattern (nine slices, three slices, stretched, centred or aspect-kept icons), and of
// the media organiser's icons. InstallHosts gives the layers below this one the skin and the UI
// font manager's text. Main (drawing) thread only.
//
// Implemented in BGLUI_UIOBJECT.cpp (skin elements, hosts), BGLUI_UIOBJECT_HUD.cpp (cell grids,
// HUD frames), BGLUI_UIOBJECT_WIDGET.cpp (the widget base and the layer's start) and
// BGLUI_UISTATE.cpp (the cursor position, with the layer's shared state).
#pragma once

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>

#include "basics/QvFloatingBoxEnums.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "glui/BGLUI_WIDGETTAGS.h"
#include "glui/BGLUI_UIBOX.h"
#include "glui/BGLUI_UIFONT.h"
#include "glui/BGLUI_UISTATE.h"
#include "glui/BGLUI_UIVALUE.h"

class QvGLTexture;
class QvInspectorEntry;
class QvMatrix4f;
class QvVector4f;

// How one column or row of a cell grid takes its extent: centred at a fraction along the
// rectangle at its own pixel size, fixed at its pixel size and chained to a known neighbouring
// boundary, or stretched between the boundaries its neighbours fixed.
enum qvTexCell : int { QV_TEXCELL_CENTERED = 0, QV_TEXCELL_FIXED = 1, QV_TEXCELL_STRETCHED = 2 };

class QvUIGroup;

// A widget's callbacks: activated, stopped being the active widget; drawn in its place.
typedef void (*qvUICallback)(QvUIObject* pWidget);
typedef void (*qvUIRenderCallback)(QvUIObject* pWidget, int dx, int dy, void* pData);

class QvUIObject : public QvUIValue {
public:
  static constexpr int kSubTextureCount = 199;

  // A widget over the rectangle (its parent's coordinates), which joins the open group as its last
  // child. Needs the window callbacks (QvUIObject::Init_GLUI installs them): without them the
  // misuse is reported and the widget has window 0.
  QvUIObject(int x1, int y1, int x2, int y2);
  // Its parent lets it go; the active widget is cleared when it is this one.
  ~QvUIObject() override;

  // ---- Widget ----
  void SetValue(QvUIValue* pOther) override { QvUIValue::SetValue(pOther); }
  void SetValue(int iValue) override { QvUIValue::SetValue(iValue); }
  void SetValue(float fValue) override { QvUIValue::SetValue(fValue); }
  void SetValue(const wchar_t* wszValue) override { QvUIValue::SetValue(wszValue); }
  void SetValue(const char* szValue) override { QvUIValue::SetValue(szValue); }
  void SetValue(bool bValue) override { QvUIValue::SetValue(bValue); }
  // The legend (colour 4) and the label (light grey) in the active box at size 11.
  virtual void DrawLegend(int dx, int dy);
  virtual void DrawLabel(int dx, int dy);
  // Visible, active, strictly inside the active box, in the current window.
  virtual bool isHit(int x, int y) const;
  // A press or release with the first button raises the widget; on its activating edge it becomes
  // the active widget and its callback runs, before that it shows pressed (highlighted).
  virtual void doHit(int nButton, int nUpDown, int x, int y);
  virtual void SetPosition(int x, int y);
  virtual void SetSize(int w, int h);
  // The bounding box: the active box grown by the label on its side; the parent follows.
  virtual void recalc_bbox();
  // Not taken (0) when no button is held and the event is not a release, or when not hit.
  virtual int checkHit(int nButton, int nUpDown, int x, int y);
  // Return on the default widget presses and releases it at its centre.
  virtual int checkKey(int nKey, int nUpDown);
  virtual void draw(int dx, int dy) = 0;
  virtual void invokeDownCallback();

  void Scale(float fx, float fy);
  void ShrinkToInclude(const QvUIObject* pOther);
  void GetAbsolutePosition(int* px, int* py) const;
  void SetColour(int iIndex, float r, float g, float b, float a);
  void SetColourScheme(float r, float g, float b, float a);
  // 2, 4, 8 give a border of 5; 3, 6, 9 of 2; 5, 10, 11 of 1 (by the style's magnitude).
  void SetStyle(int iStyle);
  void SetBorderThickness(int n) {
    m_iBorderThickness = n;
    qvuiPostRefresh();
  }
  void SetLabelFont(QvUIFont font);
  void SetLegendFont(QvUIFont font);
  void SetLabel(const wchar_t* wszLabel);
  void SetLegend(const wchar_t* wszLegend);
  void SetTXFIcon(int eFont, char chGlyph, bool b1, bool b2, bool b3);
  void SetTXFIconMenu(int eFont, char chGlyph, bool b1, bool b2, bool b3);
  void SetTextureUIIcon(int eMode, int eSubTexture, int iParam, unsigned uParam, long lParam);
  QvUIObject* GetNextObject() const { return m_pNext; }
  // The integer value (after re-evaluation) differs from the highlight.
  bool Get_bButtonDown();
  // A text input is the active widget.
  static bool Get_bInputActive();

  QvUIValue m_defaultValue;
  // The bounding box (the active box grown by the label) and the active box.
  QvUIBox m_bbox, m_abox;
  // 0 face, 1 shade, 2 light, 3 label, 4 legend, 5 second text colour.
  float m_cColours[6][4];
  QvUIGroup* m_pParent = nullptr;
  // The updown that activates: 0 press, 1 release, 254 both.
  int m_iActiveMouseEdge = 1;
  int m_iStyle;
  int m_bVisible = 1;
  int m_bActive = 1;
  int m_bHighlighted = 0;
  // Return or Enter activates this widget.
  int m_bDefault = 0;
  int m_iWindow;
  int m_bDockTop = 0;
  std::wstring m_wszLabel;
  std::string m_szLabel;
  int m_eLabelAlign = QV_TEXTALIGN_CENTERED;
  std::wstring m_wszLegend;
  std::string m_szLegend;
  int m_eLegendAlign = QV_TEXTALIGN_CENTERED;
  bool m_bReadOnly = false;
  // Null while the widget has no label (or legend).
  const char* m_pszLabel = nullptr;
  QvUIFont m_labelFont;
  // Where the label sits: left 3, 9, 11, 13, 15; right 4, 10, 12, 14, 16; above 0, 1, 2, 9, 10;
  // below 5, 6, 7, 11, 12; 8 and above 16 nowhere.
  int m_ePlaceLabel = 16;
  const char* m_pszLegend = nullptr;
  QvUIFont m_legendFont;
  int m_ePlaceLegend = 8;
  void* m_pUserData = nullptr;
  qvUICallback m_pCallback = nullptr;
  qvUICallback m_pActiveCallback = nullptr;
  qvUICallback m_pDownCallback = nullptr;
  // Set: the concrete widgets call it instead of drawing themselves.
  qvUIRenderCallback m_pRenderCallback = nullptr;
  void* m_pRenderData = nullptr;
  int m_iBorderThickness;
  bool m_bSelected = false;
  boost::shared_ptr<void> m_spAux;
  // The inspector entry the widget edits.
  boost::shared_ptr<QvInspectorEntry> m_spInspectorEntry;
  int m_iId;
  qvSpecialUI m_eSpecialUI = QV_SPECIALUI_NONE;
  float m_fLastX = 0, m_fCurX = 0, m_fLastY = 0, m_fCurY = 0;
  bool m_bPressed = false;
  // The floating-box kind (qvFloatingBox) that owns the widget; the splash's until a box takes it.
  int m_eFloatingBox = QV_FLOATINGBOX_SPLASH;
  // The control's number within its floating box.
  int m_iControlId = 0;
  unsigned m_uIconParam = 0;
  long m_lIconParam = 0;
  double m_dColour[4] = {0, 0, 0, 1};
  int m_eColorIndex = 0;
  float m_fPercent = 0;
  // 0 none, 2 a TXF glyph icon, 3 a menu entry's TXF glyph icon, else a skin icon's drawing mode.
  int m_eIconMode = 0;
  bool m_bFlyOver = false;
  bool m_bMenuIconFlag = false;
  // A popup-menu entry's rank: 3 first, 2 between, 1 last.
  int m_eMenuRank = 0;
  int m_eTXFFont = 12;
  char m_chTXFIcon = 0;
  bool m_bTXFSmall = false, m_bDrawBorder = true, m_bTXFFlag3 = false, m_bDrawBackground = true;
  float m_cDrawColour[4] = {0, 0, 0, 1};
  int m_eParentType;
  boost::shared_ptr<QvGLTexture> m_spTexture;
  int m_eSubTexture = QV_SUBTEX_NONE;
  int m_iSubTextureParam = 0;
  // Siblings in the parent's list; m_pNext also links the widgets waiting to be deleted.
  QvUIObject* m_pNext = nullptr;
  QvUIObject* m_pPrev = nullptr;

  // ---- Start and end of the layer ----
  // Once: the window callbacks, the layer's start, the floating boxes, the patterns and the rhyme
  // words. The core view calls it with the GL context current.
  static void Init_GLUI();
  // Whether Init_GLUI starts reading the rhyme words (on a thread of its own). The program clears
  // it and starts them itself once its first frame is shown, so that the reading takes no
  // processor from that frame. Main thread.
  static bool s_bRhymeWordsAtInit;
  // The floating boxes go (the core's end).
  static void Cleanup_GLUI();
  static bool m_bUIInitialized;
  // The alpha of all skin drawing, set by the core view each frame.
  static float m_fAlpha;
  static int m_eDefaultUIParentType;
  static int GetCursorPos_x();
  static int GetCursorPos_y();

  // ---- Skin elements ----
  // Element 0: true, nothing drawn. Otherwise the corner form over (x0, y0)..(x1, y1).
  static bool Draw_GLTextureUI(int eSubTexture, int iFrame, float x0, float y0, float x1, float y1, bool bFlag,
                               float fOpacity, int eTexState, float fScale, const QvMatrix4f* pTransform,
                               bool bHighlight);
  // Corners lower-left, upper-left, upper-right, lower-right. False when the element's atlas
  // cannot be had (no GL call); true otherwise. States: 0 faded, 1 as stored, 2 darkened, 3 blue.
  static bool Draw_GLTextureUI(int eSubTexture, int iFrame, const QvVector4f* pCorners, bool bFlag, float fOpacity,
                               int eTexState, float fScale, const QvMatrix4f* pTransform, bool bHighlight);
  // The element's shape in one ink (four components): the texels' coverage in the ink's colour,
  // at once (no run is held), as stored otherwise. Element 0 or no ink: true, nothing drawn.
  static bool Draw_GLTextureUI_Ink(int eSubTexture, int iFrame, float x0, float y0, float x1, float y1,
                                   const float* pfInk);
  // The element over n rectangles (x0, y0, x1, y1 each) in one call, as n calls of the first form
  // (no turn, no highlight) draw them when nothing is drawn between them.
  static bool Draw_GLTextureUIs(int eSubTexture, int iFrame, int n, const float* pfRects, int eTexState, float fScale);
  // Draws the run of elements a QvScopeHeldRuns holds and puts the skin's state back, if any;
  // EndHeldRuns the same and the texts' state too (the scope's end).
  static void EndHeldSkinRun();
  static void EndHeldRuns();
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
  // Textured and laid "over" as the current state draws, an opaque texel gives its own colour
  // exactly, so a piece of one opaque colour may be drawn as a plain fill, which a software
  // renderer shades at a fraction of a textured, blended one. True where the state is such (the
  // texture replacing, or modulating a white that bWhite says is current or will be set; no
  // lighting; blending off or "over") and QvGeoGL::m_bOpaqueUnblended is set.
  static bool Get_bPlainFillExact(bool bWhite);
  // The one opaque colour, as bytes, of every texel the atlas's region (s0, t0)-(s1, t1) can
  // sample: its texels and the ring of one around them, which a linear filter reaches at a piece's
  // edges. False where they differ, where one is short of opaque, where the ring leaves the texture
  // (a clamp there mixes in the border colour) or where the texture keeps no pixels.
  static bool Get_bOneOpaqueColour(const QvGLTexture& atlas, float s0, float t0, float s1, float t1,
                                   unsigned char* pRgba);
  // Quads of one opaque colour each (corners x, y, z in drawing order), the plain fills that stand
  // for such pieces: one draw, untextured and unblended, the texturing, the blending and the
  // current colour left as they were; none where they all lie outside the scissor box.
  struct qvOpaqueQuad {
    unsigned char rgba[4];
    float af[12];
  };
  static void DrawOpaqueQuads(const qvOpaqueQuad* pQuads, std::size_t n);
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
  // rows, the skin and text of the primitives, and the music layer's standard font (the UI font
  // manager's, which then measures and draws the diagrams', patterns' and cells' text). The hosts
  // they replace keep answering what the widget layer does not.
  static void InstallHosts();

  // The fraction along a callout's side where its arrow sits.
  static float m_fCalloutCenter_t;
};

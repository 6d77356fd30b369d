// The GL side of the geometric primitives: the one process-wide GL mutex, the few immediate-mode
// drawing calls that boxes and rays make, and the host through which they reach the settings and
// the GL pipeline of the layers above (with defaults that work before those layers exist).
//
// Sections:
// ---- The draw host ----
// ---- Line batches ----
// ---- Pieces drawn in layers ----
// ---- Immediate-mode drawing ----
// ---- Basic primitives ----
// ---- Wire shapes centred on the origin (GGEO_GL_WIRES.cpp) ----
// ---- Filled rectangles and text ----
// ---- Matrices of a flat layer ----
// ---- A frame's clear put off ----
// ---- The panels' colour given by the window's clear ----
// ---- The window's depth as cleared ----
#pragma once

#include <boost/shared_ptr.hpp>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_DRAW.h"

class QvBBox;
class QvVector4f;
class QvGeometry;
class QvChange;
class QvGLTexture;

// ---- The draw host ----

// What primitive drawing asks of the item base and the GL pipeline. Those layers install a host
// of their own; until then the default answers below apply.
class QvGeoDrawHost {
public:
  virtual ~QvGeoDrawHost() = default;

  // The override colour that box drawing uses when its caller asks for it (process-wide settings).
  virtual qvColorIndex Get_eOverrideColorIndex() { return QV_COLORINDEX_WHITE; }
  // The world size of the 3-pixel screen metric: by default measured now, from the current GL
  // matrices and viewport, as the distance between the unprojections of window points (0, 0) and
  // (3, 3) at depth 0.
  virtual double Get_fScreenMetricWorld();
  // A small faceted sphere of the palette colour in the shaded mode; in the other modes only the
  // current colour is set. The default is the GL pipeline's icosahedron sphere.
  virtual void DrawPolySpheres_GL(double x, double y, double z, int nUnused, double fRadius, qvColorIndex k,
                                  qvGeoDrawMode eMode);
  // The software pipeline's view-volume test of points: 0 all inside, 1 all outside one clipping
  // plane, 2 otherwise. The default asks QvItem::m_pipelineQV.
  virtual int GetPtsVisibility(int n, const QvVector4f* pts);

  // Draws a scene into the off-screen target that is bound, at the target's size, showing the
  // chord change (may be empty), as the scene's own frame drawing does while it renders off
  // screen (in the shaded draw mode). The default is the scene's own layers over the whole
  // target, without the letterbox and the frame's surroundings; the chord change is not shown yet
  // (the instruments that would finger it are not generated). The default is in
  // GGEO_GEOMETRY_DRAW.cpp, beside the frame drawing it follows.
  virtual void DrawGeometry_GL(const boost::shared_ptr<QvGeometry>& spGeometry,
                               const boost::shared_ptr<QvChange>& spChange, unsigned nWidth, unsigned nHeight);
  // Skin and text of the widget layer, for node drawing. One element of the UI texture atlases
  // stretched over the rectangle (frame index, skin scale, state); the default draws a flat grey
  // quad so that the layout stays visible. Text in a rectangle with an alignment (0 left), colour
  // and size; the default draws nothing. The open/closed triangle in the rectangle shrunk by the
  // inset, pointing up (0), down (1), left (2) or right (3); the default draws a flat triangle of
  // the colour (r, g, b, a).
  virtual void Draw_GLTextureUI(int iElement, int iFrame, float x0, float y0, float x1, float y1, float fSkinScale,
                                int iState);
  // The element's shape in one ink (red, green, blue, alpha): where its texels cover, the ink, for an
  // element that is part of a drawing in that colour (the brace beside the staves); the default
  // fills the rectangle with the ink.
  virtual void Draw_GLTextureUI_Ink(int iElement, int iFrame, float x0, float y0, float x1, float y1,
                                    const float* pfInk);
  // The element over n rectangles (x0, y0, x1, y1 each, in that order) where nothing is drawn
  // between them: by default a call of the above each; the widget layer draws them in one call.
  virtual void Draw_GLTextureUIs(int iElement, int iFrame, int n, const float* pfRects, float fSkinScale, int iState);
  // The default places the text as QvGeoGL::Draw_TextRect does, with the metrics and text drawing
  // below.
  virtual void Draw_TextRect(const std::wstring& wszText, int iAlign, float x0, float y0, float x1, float y1, float r,
                             float g, float b, float a, float fSize);
  // The UI font's metrics of a text at a size, in whole points (1 for an empty text), and drawing
  // it with its baseline starting at (x, y) in the colour (rgb, three values) and alpha. Until the
  // font manager answers, the width is an estimate of 0.6 x size a character, the height the size,
  // and nothing is drawn.
  virtual float Get_fStringWidth(const std::wstring& wszText, float fSize);
  virtual float Get_fStringHeight(const std::wstring& wszText, float fSize);
  virtual void DrawText_GL(const std::wstring& /*wszText*/, double /*x*/, double /*y*/, const double* /*rgb*/,
                           float /*fAlpha*/, float /*fSize*/) {}
  virtual void DrawTextureArrowTriangle_GL(float x0, float y0, float x1, float y1, float fInset, const double* rgba,
                                           int iDirection);
  // A media entry's organiser icon (qvGLTextureUI atlas 3 to 8) with its preview texture, in the
  // widget layer's way (selected, loaded, modified, two values not read, rectangle, usage,
  // preview, framed, enabled). The default draws nothing, as there are no atlases without it.
  virtual void Draw_ORGANIZE_Icon(int /*eAtlas*/, bool /*bSelected*/, bool /*bLoaded*/, bool /*bModified*/,
                                  float /*f0*/, float /*f1*/, float /*x0*/, float /*y0*/, float /*x1*/, float /*y1*/,
                                  int /*eUsage*/, const boost::shared_ptr<QvGLTexture>& /*spPreview*/,
                                  bool /*bFramed*/, bool /*bEnabled*/) {}
  // The floating box (qvFloatingBox) that has the focus, -1 for none; the focus skins read it.
  virtual int Get_eActiveFloatingBox() { return -1; }
  // Records the screen box of a tooltip (qvToolTip) where the view shows its text; the floating
  // boxes' tooltip table answers it, the default keeps none.
  virtual void Set_fToolTipBox(int /*eToolTip*/, float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/,
                               bool /*bActive*/) {}

  // The installed host, never null.
  static boost::shared_ptr<QvGeoDrawHost> Get_spGeoDrawHost();
  // An empty pointer restores the default host.
  static void Set_spGeoDrawHost(const boost::shared_ptr<QvGeoDrawHost>& spHost);
};

// ---- Line batches ----

// Line segments of a panel gathered in one client array and drawn with one glDrawArrays(GL_LINES)
// a run of one colour and width, in place of a draw a segment: the run is drawn when the colour or
// the width changes, at Flush and when the batch goes. Segments of one colour are drawn exactly as
// Line_GL_2D / Line_GL_3D draw them one by one, and the state left is theirs (the last colour
// current, the width back at 1, no array enabled). What the segments are drawn with (blending,
// stipple, matrices) is the state at the run's draw: a caller flushes before changing it, and
// before drawing anything that overlaps a segment already added.
class QvGeoLineBatch {
public:
  // 2 or 3 coordinates a vertex; a 2D batch takes Add, a 3D one Add3D.
  explicit QvGeoLineBatch(qvDimension eDim = QV_DIMENSION_2D);
  ~QvGeoLineBatch() { Flush(); }
  QvGeoLineBatch(const QvGeoLineBatch&) = delete;
  QvGeoLineBatch& operator=(const QvGeoLineBatch&) = delete;

  void Add(float r, float g, float b, float a, float x1, float y1, float x2, float y2, float fWidth);
  void Add3D(float r, float g, float b, float a, float x0, float y0, float z0, float x1, float y1, float z1,
             float fWidth);
  // Draws the run gathered so far, if any.
  void Flush();
  // The draws made so far, one a run.
  unsigned Get_nDraws() const { return m_nDraws; }

private:
  // Starts a new run when the colour or width differs from the current one.
  void Run(float r, float g, float b, float a, float fWidth);

  std::vector<float> m_vfVertices;
  float m_afColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float m_fWidth = 1.0f;
  int m_nCoords;
  unsigned m_nDraws = 0;
};

// ---- Pieces drawn in layers ----

// The layers of a block of cells that do not overlap one another (a section's change boxes and
// the item cells in their rows), lowest first. A cell hands its pieces over in layers that rise as
// it draws them: its box's face, its head (the bands' selection, their names, their plugs), under
// the cell's picture (selection, frame), the diagram's plate, the picture itself, a diagram's dots,
// strings and frets, its nut, fingered squares and fret number, the chord's status marks, its lock
// shade, and what lies over it all.
enum qvDrawLayer : int {
  QV_DRAWLAYER_FACE,
  QV_DRAWLAYER_HEAD,
  QV_DRAWLAYER_HEAD_TEXT,
  QV_DRAWLAYER_HEAD_OVER,
  QV_DRAWLAYER_UNDER,
  QV_DRAWLAYER_PLATE,
  QV_DRAWLAYER_PICTURE,
  QV_DRAWLAYER_DOTS,
  QV_DRAWLAYER_LINES,
  QV_DRAWLAYER_NUT,
  QV_DRAWLAYER_SQUARES,
  QV_DRAWLAYER_NUMBER,
  QV_DRAWLAYER_MARKS,
  QV_DRAWLAYER_SHADE,
  QV_DRAWLAYER_OVER,
  QV_DRAWLAYER_COUNT
};

// While one lasts, the pieces handed to QvDrawInLayer wait, and at its end they are drawn layer by
// layer, each layer's in the order they came (a scope inside another adds its pieces to the outer
// one's). The cells do not overlap one another and each hands its own pieces over in rising layers,
// so every pixel gets the same pieces in the same order as the cells drawn one after another; but
// pieces of one kind (the plates, the dots, the marks) come one after another in one drawing state,
// which the software renderer then sets up once for the run rather than once a piece: a block of
// cells is some ten state changes in place of ten a cell. What a cell draws between its first and
// last piece within a scope goes through a layer too. A piece is drawn with the state in force at
// the scope's end: a caller changes nothing (scissor, matrices, blending) within one.
class QvScopeDrawLayers {
public:
  QvScopeDrawLayers();
  ~QvScopeDrawLayers();
  QvScopeDrawLayers(const QvScopeDrawLayers&) = delete;
  QvScopeDrawLayers& operator=(const QvScopeDrawLayers&) = delete;
  // Pieces drawn by the scopes since the start (the tests read it: a scope that draws none is no test).
  static unsigned m_nPiecesLayered;
  // Whether QvDrawInLayer now hands its pieces to a scope rather than drawing them at once: state set
  // around pieces that only wait would be set for nothing.
  static bool Get_bWaiting();

private:
  bool m_bOuter = false;
};

// Draws fnDraw in the layer of the scope in force, or at once outside one, with the batches off
// (QvGeoGL::m_bBatchDraws) or while the layers are being drawn. fnDraw keeps what it needs by value.
// The pieces of the dots', the marks' and the shades' layers draw skin elements and nothing else,
// those of the head's names and of the fret numbers the UI font's texts and nothing else: each of
// those layers is drawn under one QvScopeHeldRuns.
void QvDrawInLayer(qvDrawLayer eLayer, std::function<void()> fnDraw);

// While one lasts, skin elements drawn one after another in the same drawing state (atlas, state,
// highlight) go out as one run: the skin drawer sets its state at the first, keeps it set, and
// draws the pieces gathered when an element of another state comes or the scope ends. Texts of
// the UI font one after another keep their blending and texturing set in the same way, each text
// still drawn at its own call. A texture state set and put back around every element or text
// makes the software renderer set its pipeline up again for each draw (ten to thirty microseconds
// a dot, a mark or a name, where a draw in an unchanged state costs two or three); the pieces
// themselves go out in the order they came, as one element's pieces do. Within one nothing but
// skin elements and texts is drawn: anything else would be drawn with their state. Without the
// batches (QvGeoGL::m_bBatchDraws) each element and text is drawn by itself.
class QvScopeHeldRuns {
public:
  QvScopeHeldRuns();
  ~QvScopeHeldRuns();
  QvScopeHeldRuns(const QvScopeHeldRuns&) = delete;
  QvScopeHeldRuns& operator=(const QvScopeHeldRuns&) = delete;
  // Whether a scope is open: the skin drawer and the UI font hold their state.
  static bool Get_bHeld();
  // Called by whoever holds a state within the scope: pfnEnd draws what waits and puts the state
  // back, at the scope's end at the latest (the widget layer's one function for skin and texts).
  static void Set_pfnEnd(void (*pfnEnd)());

private:
  bool m_bOuter = false;
};

// ---- Immediate-mode drawing ----

// Immediate-mode drawing in the current GL context. The caller holds m_kMutex_GL where another
// thread may draw at the same time.
// Blending off for the scope of an opaque fill (alpha 1) where the blending set would leave its
// bytes as they are (QvGeoGL::Get_bBlendReplacesOpaque), on again after: without it a software
// renderer reads nothing under the fill and drops the earlier work of the tiles it covers whole.
// Any other blending is left as it is.
class QvScopeOpaqueFill {
public:
  QvScopeOpaqueFill();
  ~QvScopeOpaqueFill();
  QvScopeOpaqueFill(const QvScopeOpaqueFill&) = delete;
  QvScopeOpaqueFill& operator=(const QvScopeOpaqueFill&) = delete;

private:
  bool m_bRestore = false;
};

class QvGeoGL {
public:
  QvGeoGL() = delete;

  // Serialises all GL work of the process (drawing, picking, off-screen previews). The widget and
  // image layers' drawer refers to this same mutex.
  static std::mutex m_kMutex_GL;

  // Cleared, the batches (QvGeoLineBatch, the UI font's glyph runs, a skin element's pieces) draw
  // each piece as it is added, one draw a piece as before they were batched, and the pieces handed
  // to QvDrawInLayer are drawn as they come, cell after cell: the view benchmark
  // times both in one run and the tests compare their pixels.
  static bool m_bBatchDraws;
  // Cleared, opaque fills are blended like any other, and a callout's cells of one opaque colour
  // are textured like its others (the benchmark and the tests compare both).
  static bool m_bOpaqueUnblended;
  // Cleared, what an opaque face or fill paints over later is drawn under it all the same (a
  // section box's and a media bar's skins) and the Timeline's translucent shades are blended over
  // its backdrop again: the frames as drawn before they were left out (benchmark and tests).
  static bool m_bCoveredLeftOut;
  // Cleared, the frame's commands reach the renderer only as the frame ends (HandOverQueued does
  // nothing): the view benchmark times both in one run.
  static bool m_bHandOverEarly;
  // Hands the commands queued so far to the renderer (glFlush), at a point of the frame after a large
  // part of its pixels: a renderer that fills pixels on threads of its own, as the software one does,
  // then fills them while the program lays out and queues the rest, not all of the frame after its
  // last command. The commands are drawn in their order either way, so the pixels are the same.
  static void HandOverQueued();
  // Whether the blending set now leaves an opaque fragment's own bytes, colour and alpha, as
  // writing it unblended would: off, or "over" or "replace" (source or source alpha, then one
  // minus source alpha or zero, added) for colour and alpha alike.
  static bool Get_bBlendReplacesOpaque();

  // ---- Basic primitives ----
  // Each draws from client arrays with one call and disables the arrays again; line width and
  // point size go back to 1; the smooth-shaded ones leave flat shading set. Blending, depth
  // testing and smoothing belong to the caller. Filled ones count their polygons (CountPolygons).
  static void FlatQuad_GL_2D(float r, float g, float b, float a, float x1, float y1, float x2, float y2);
  // Any quad (corners in drawing order) or triangle, flat-shaded.
  static void FlatQuad_GL_2D_FREE(float r, float g, float b, float a, float x1, float y1, float x2, float y2,
                                  float x3, float y3, float x4, float y4);
  static void FlatTriangle_GL_2D_FREE(float r, float g, float b, float a, float x1, float y1, float x2, float y2,
                                      float x3, float y3);
  // A quad with a colour per corner; each corner r, g, b, a, x, y (and z).
  static void SmoothQuad_GL_2D(float r1, float g1, float b1, float a1, float x1, float y1, float r2, float g2, float b2,
                               float a2, float x2, float y2, float r3, float g3, float b3, float a3, float x3, float y3,
                               float r4, float g4, float b4, float a4, float x4, float y4);
  static void SmoothQuad_GL_3D(float r1, float g1, float b1, float a1, float x1, float y1, float z1, float r2,
                               float g2, float b2, float a2, float x2, float y2, float z2, float r3, float g3, float b3,
                               float a3, float x3, float y3, float z3, float r4, float g4, float b4, float a4, float x4,
                               float y4, float z4);
  // One colour, a normal per corner; each corner nx, ny, nz, x, y, z.
  static void NormalQuad_GL_3D(float r, float g, float b, float a, float nx1, float ny1, float nz1, float x1,
                               float y1, float z1, float nx2, float ny2, float nz2, float x2, float y2, float z2,
                               float nx3, float ny3, float nz3, float x3, float y3, float z3, float nx4, float ny4,
                               float nz4, float x4, float y4, float z4);
  // n vertices of 2 or 3 coordinates (by dimension) as the face kind; colours (4 a vertex),
  // normals (3) and texture coordinates (2) only where given. Counts n as 2D or 3D polygons.
  static void Faces_GL(float r, float g, float b, float a, qvFace eFace, qvDimension eDim, qvFaceRender eRender,
                       int n, const float* pVertices, const float* pColors, const float* pNormals,
                       const float* pTexCoords);
  // n vertices as separate segments, a strip or a loop in the colour, or in per-vertex colours
  // (4 a vertex) when given; the line width returns to 1.
  static void Lines_GL(float r, float g, float b, float a, qvLine eLine, qvDimension eDim, int n,
                       const float* pVertices, const float* pColors, float fWidth);
  static void Line_GL_2D(float r, float g, float b, float a, float x1, float y1, float x2, float y2, float fWidth);
  // Turns line smoothing off, after antialiased lines and before anything else is drawn. The
  // software renderer (llvmpipe, Mesa 22) draws the primitive after an antialiased line drawn
  // flat-shaded as if it were flat-shaded too, whatever the shade model by then: a meter's gradient
  // drawn after a melody strip's connector came out in one grey. One point that writes nothing
  // takes that draw.
  static void EndSmoothLines_GL();
  // Strips of vnCounts vertices each, one after the other in vfVertices, in the colour: one
  // multi-draw, the same pixels as a draw a strip (which it makes while batches are off).
  static void LineStrips_GL(float r, float g, float b, float a, qvDimension eDim, const std::vector<float>& vfVertices,
                            const std::vector<int>& vnCounts, float fWidth);
  // n vertices of 2 or 3 coordinates as textured quads in the bound texture, in one call; the client
  // arrays are as they were after, and the last texture coordinate is left current, as a quad
  // drawn by itself leaves it.
  static void TexturedQuads_GL(int nCoords, int n, const float* pVertices, const float* pTexCoords);
  static void Line_GL_3D(float r, float g, float b, float a, float x0, float y0, float z0, float x1, float y1, float z1,
                         float fWidth);
  // ---- Wire shapes centred on the origin (GGEO_GL_WIRES.cpp) ----
  // Resolutions run 2..511 for circles and cylinders, 2..163 for spheres; rings step by a whole
  // number of degrees, 360 / (resolution - 1) in integer arithmetic. Nothing for a radius or a
  // height that is not positive, or a resolution outside its range.
  static void Line_Box_GL(float r, float g, float b, float a, double fSizeX, double fSizeY, double fSizeZ);
  // 0 X-Z, 1 X-Y, 2 Y-Z; any other plane draws nothing.
  static void Line_Plane_GL(float r, float g, float b, float a, double fWidth, double fDepth, int ePlane);
  static void Line_Circle_GL(float r, float g, float b, float a, double fRadius, int ePlane, int nResolution);
  // About the Y axis, from -height/2 to +height/2.
  static void Line_Cylinder_GL(float r, float g, float b, float a, double fRadius, double fHeight, bool bCapped,
                               int nResolution);
  static void Line_Sphere_GL(float r, float g, float b, float a, double fRadius, int nResolution);
  static void Point_GL_2D(float r, float g, float b, float a, float x, float y, float fSize);
  static void Point_GL_3D(float r, float g, float b, float a, float x, float y, float z, float fSize);
  // Quads of four vertices each (x, y, z per vertex) with one normal per quad; smooth shading;
  // each vertex coloured by pcRgba (four floats a vertex) when given, else the current colour.
  // The quads count as three-dimensional polygons in the frame statistics.
  static void Quads_GL(int nQuads, const float* pVertices, const float* pNormals, const float* pcRgba);

  // ---- Filled rectangles and text ----
  // The rectangle filled flat, through a stipple pattern, with a horizontal or vertical gradient
  // to the second colour (which takes the first colour's alpha) or as a radial fan; depth test,
  // lighting and culling are off while it draws and every GL attribute is restored. A stipple
  // pattern without a mask fills unstippled.
  static void SolidQuad(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                        qvBackDrawType eType = QV_BACKDRAWTYPE_FLAT, float r2 = 0.0f, float g2 = 0.0f, float b2 = 0.0f,
                        qvStipplePattern ePattern = QV_STIPPLEPATTERN_NONE);
  // A one-line text in the rectangle, measured and drawn through the draw host; its baseline 4
  // below the middle, x by the alignment (4 in from the side for left and right, none when
  // justified). A null text draws nothing; the box, when given, receives the rectangle.
  static void Draw_TextRect(const wchar_t* wszText, qvTextAlign eAlign, float x1, float y1, float x2, float y2,
                            float r, float g, float b, float a, QvBBox* pBox, float fSize);
  // The same placed from the text's measured height: baseline y1 + height x fVertical, no inset.
  static void Draw_TextRect_PRECISE(const wchar_t* wszText, qvTextAlign eAlign, float x1, float y1, float x2,
                                    float y2, float r, float g, float b, float a, QvBBox* pBox, float fSize,
                                    float fVertical);
  // The rectangle into the box (z 0..0, thin extents widened by 0.001), as the screen box of what
  // was drawn there.
  static void SaveScreenBBox(float x1, float y1, float x2, float y2, QvBBox* pBox);

  // Adds n polygons to the frame statistics (QvGeoUtils::m_nPolyCount).
  static void CountPolygons(unsigned n, bool b3D);

  // ---- Matrices of a flat layer ----
  // Pushes the projection and the model view and leaves a fresh model view current, for a layer
  // drawn flat over a frame. The projection is then pfProjection (16 values, column-major) where
  // given, else the 2D ortho of pfBox (x0, y0, x1, y1; depth -10 to 10) where given, else kept as
  // it was. PopMatrices_GL gives both back and leaves the model view current.
  static void PushMatrices_GL(const float* pfProjection, const float* pfBox);
  static void PopMatrices_GL();
};

// ---- A frame's clear put off ----

// The colour clear of a 3D frame's pixels, put off until the frame's background is drawn. When the
// background is a kept picture whose opaque inside is copied over the frame (QvPolyMesh's gradient
// pictures), the clear is made only around the copy, which writes every pixel under it: a clipped
// clear costs the software renderer as much as a quad over its pixels. Whatever else draws into the
// frame first makes the whole clear before it. Main (drawing) thread only.
class QvPendingClear {
public:
  QvPendingClear() = delete;

  // The clear of the window pixels aiRect (x, y, width, height) in afColor (RGBA), to be made on
  // the framebuffer drawn into now, with the colour mask set now.
  static void Put(const int* aiRect, const float* afColor);
  // The clear, over all its pixels, when one is put off.
  static void Make();
  // The clear around aiCopy (x0, y0, x1, y1: window pixels, x1 and y1 left out), which a copy into
  // the framebuffer is about to write whole, inside the scissor that holds now.
  static void MakeAround(const int* aiCopy);
  static bool Get_bPending();

  // Cleared, Put makes the clear at once (the tests compare both ways).
  static bool m_bPutOff;
};

// ---- The panels' colour given by the window's clear ----

// The window cleared in the panels' colour stands for the fills of panels that would write only
// that colour over pixels nothing has drawn into yet this frame: each such fill is granted once,
// with the pixels it may cover, and is taken back as soon as anything that could reach those pixels
// is drawn before it. The widget layer's plan grants them and watches what it draws
// (QvFloatingBox::PlanPanelsOnClear); the filler asks Take and, given it, leaves its fill out.
// Everything here is in window pixels of the frame drawn now. Main (drawing) thread only.
class QvClearedFills {
public:
  QvClearedFills() = delete;

  // A new frame's grants: none, the window cleared in rgb (alpha 1), w x h pixels.
  static void Begin(const float rgb[3], int w, int h);
  // No grant holds any more (the frame's widget pass is over, or it did not start).
  static void End();
  // The fill the key stands for may be left out while the pixels [x1, x2) x [y1, y2) hold the
  // clear: the widget pOwner draws it, after the widgets in vpAllowed (which draw nothing there).
  static void Grant(const void* pKey, const void* pOwner, const std::vector<const void*>& vpAllowed, int x1, int y1,
                    int x2, int y2);
  // The widgets of box kind eBox draw in [x1, x2) x [y1, y2) this frame.
  static void Set_BoxArea(int eBox, int x1, int y1, int x2, int y2);
  // A top-level widget of box kind eBox is about to be drawn: the grants whose pixels its box's
  // area meets go (every grant, for a kind with no area), the owner's at the widget after it.
  static void Drawing(const void* pWidget, int eBox);
  // Whether the opaque fill the key stands for, (x1, y1)..(x2, y2) in r, g, b, a with the current
  // matrices, leaves only the bytes the clear gave: a grant holding those pixels, the clear's colour,
  // alpha 1, the pixels drawn with the window's own projection and nothing set that changes what an
  // opaque fill writes. The grant goes either way.
  static bool Take(const void* pKey, float x1, float y1, float x2, float y2, float r, float g, float b, float a);
  // Whether a frame is under way with the clear in the panels' colour.
  static bool Get_bActive();

  // Cleared, the window is always cleared in the guide colour and every panel fills itself (the
  // tests compare both).
  static bool m_bEnabled;
};

// ---- The window's depth as cleared ----

// Whether the depth of the frame buffer the view draws into still holds the value the frame's
// whole clear gave it: a 3D frame then need not clear the depth of its pixels again, a clipped
// clear costing the software renderer as much as a quad over them. The widget layer draws with
// depth testing off, so the depth is written only after something turns testing on, and each
// place that does says so (Touch). Main (drawing) thread only.
class QvWindowDepth {
public:
  QvWindowDepth() = delete;

  // The framebuffer drawn into now had its colour and depth cleared whole.
  static void Cleared();
  // Something may write depth from now on (it turns depth testing on).
  static void Touch();
  // True when the depth of the framebuffer drawn into now is still its clear, the depth clear
  // value unchanged since.
  static bool Get_bUntouched();

  // Cleared, a 3D frame always clears its depth (the tests compare both ways).
  static bool m_bKept;
};

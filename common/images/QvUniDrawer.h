// QvUniDrawer: the immediate-mode GL drawing kit of the user interface and the simple 3D aids:
// fills, borders, lines, points, batches of faces, text in rectangles, skin arrows and the screen
// boxes that hit tests read back. Coordinates are those of the current projection (window pixels,
// origin bottom left, for the interface); every call leaves the GL state as it found it. The
// primitives that the geometry layer draws with live in QvGeoGL, and the ones here forward to them.
//
// Sections:
// ---- Basic primitives (see QvGeoGL) ----
// ---- Fills and borders ----
// ---- Arrows and skin elements ----
// ---- Textured quads (QvUniDrawer_TEXTURES.cpp) ----
// ---- 3D line shapes and vector words (QvUniDrawer_SHAPES.cpp) ----
// ---- GLUT solids (QvUniDrawer_GLUT.cpp) ----
// ---- UI skin elements (QvUniDrawer_UTILS.cpp) ----
// ---- Keyboard octave hit quads (QvUniDrawer_UTILS.cpp) ----
// ---- Connector cables (QvUniDrawer_UTILS.cpp) ----
// ---- Screen boxes and text ----
// ---- Smooth quads (QvUniDrawer_MARKS.cpp) ----
// ---- Keyboard octaves, frets and strings (QvUniDrawer_KEYBOARD.cpp) ----
// ---- Dots, ratings, media boxes and sections (QvUniDrawer_MEDIA.cpp) ----
// ---- Media bay slider, film strip and search results (QvUniDrawer_BAY.cpp) ----
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>
#include <vector>

#include "basics/QvToolTipEnums.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "images/QvGlutSolids.h"

class QvBBox;
class QvDrawing;
class QvGeometry;
class QvGLTexture;
class QvItem;
class QvSegment;
class QvVector4f;
struct QvPixelRect;

// How the elastic quad maps its region: nine slices whose borders keep their size on screen, or
// the whole region stretched (mirrored or turned as asked).
enum qvElastic : int { QV_ELASTIC_NINE_SLICES = 0, QV_ELASTIC_STRETCHED = 1 };
// Where the textures are mixed: the fixed-function units, or a predefined GL program.
enum qvTexPipeline : int { QV_TEXPIPELINE_FIXED = 0, QV_TEXPIPELINE_PROGRAM = 1 };
// The six mixes of two (or three) textures; see BindCombinedTextures.
enum qvTexCombiner : int {
  QV_TEXCOMBINER_MODULATE = 0,
  QV_TEXCOMBINER_INTERPOLATE,
  QV_TEXCOMBINER_DECAL,
  QV_TEXCOMBINER_SELECT,
  QV_TEXCOMBINER_ADD,
  QV_TEXCOMBINER_TINT
};


// Skin elements of the UI atlases that the drawer's files draw by number.
namespace QvUniDrawerSkin {
constexpr int kArrow = 118, kRadar = 181, kFocused = 115, kUnfocused = 116;
}  // namespace QvUniDrawerSkin

// The drawer's one instance exists for those who want an object; every operation is static. Main
// (drawing) thread only.
class QvUniDrawer : public boost::enable_shared_from_this<QvUniDrawer> {
public:
  QvUniDrawer() = default;
  QvUniDrawer(const QvUniDrawer& k) = default;
  QvUniDrawer& operator=(const QvUniDrawer& k) = default;
  void Reset() { m_n0 = m_n1 = m_n2 = m_n3 = 0; }
  // The one instance, made on first use.
  static boost::shared_ptr<QvUniDrawer> Get_spUniDrawer();

  // QvGeoGL's mutex: colour-map picking holds it for a whole pass. No drawing call locks it.
  static std::mutex& m_kMutex_GL;
  // The outline points of one keyboard octave in unit coordinates, for the keyboard diagrams: x
  // from 0 to 1 across the octave (white keys at sevenths, black-key sides at twelfths), y from 0
  // to 1 with the black keys from 0.35 up. Rows 0-12 at the top, 13-27 the black keys' lower
  // ends, 28-35 the bottom, 36-38 the white keys' shoulders.
  static const float s_ft[39][2];

  // ---- Basic primitives (see QvGeoGL) ----
  static void FlatQuad_GL_2D(float r, float g, float b, float a, float x1, float y1, float x2, float y2);
  static void FlatQuad_GL_2D_FREE(float r, float g, float b, float a, float x1, float y1, float x2, float y2,
                                  float x3, float y3, float x4, float y4);
  static void FlatTriangle_GL_2D_FREE(float r, float g, float b, float a, float x1, float y1, float x2, float y2,
                                      float x3, float y3);
  static void SmoothQuad_GL_2D(float r1, float g1, float b1, float a1, float x1, float y1, float r2, float g2, float b2,
                               float a2, float x2, float y2, float r3, float g3, float b3, float a3, float x3, float y3,
                               float r4, float g4, float b4, float a4, float x4, float y4);
  static void SmoothQuad_GL_3D(float r1, float g1, float b1, float a1, float x1, float y1, float z1, float r2,
                               float g2, float b2, float a2, float x2, float y2, float z2, float r3, float g3, float b3,
                               float a3, float x3, float y3, float z3, float r4, float g4, float b4, float a4, float x4,
                               float y4, float z4);
  static void NormalQuad_GL_3D(float r, float g, float b, float a, float nx1, float ny1, float nz1, float x1,
                               float y1, float z1, float nx2, float ny2, float nz2, float x2, float y2, float z2,
                               float nx3, float ny3, float nz3, float x3, float y3, float z3, float nx4, float ny4,
                               float nz4, float x4, float y4, float z4);
  static void Faces_GL(float r, float g, float b, float a, qvFace eFace, qvDimension eDim, qvFaceRender eRender,
                       int n, const float* pVertices, const float* pColors, const float* pNormals,
                       const float* pTexCoords);
  static void Lines_GL(float r, float g, float b, float a, qvLine eLine, qvDimension eDim, int n,
                       const float* pVertices, const float* pColors, float fWidth);
  // The closed outline (x1, y1), (x1, y2), (x2, y2), (x2, y1): the rectangle comes before the colour.
  static void LineLoop_GL(float x1, float y1, float x2, float y2, float r, float g, float b, float a, float fWidth);
  static void Line_GL_2D(float r, float g, float b, float a, float x1, float y1, float x2, float y2, float fWidth);
  static void Line_GL_3D(float r, float g, float b, float a, float x1, float y1, float z1, float x2, float y2, float z2,
                         float fWidth);
  static void Point_GL_2D(float r, float g, float b, float a, float x, float y, float fSize);
  static void Point_GL_3D(float r, float g, float b, float a, float x, float y, float z, float fSize);

  // ---- Fills and borders ----
  // The rectangle flat, stippled, in a gradient or a radial fan (QvGeoGL::SolidQuad).
  static void SolidQuad(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                        qvBackDrawType eType = QV_BACKDRAWTYPE_FLAT, float r2 = 0.0f, float g2 = 0.0f, float b2 = 0.0f,
                        qvStipplePattern ePattern = QV_STIPPLEPATTERN_NONE);
  // The dark strip of the title bars and the transport bar: from 0.35 grey at the top to 0.05 at
  // the bottom, its lower half laid over from 0.05 at the middle to 0.2 at the bottom. The lower
  // half covers the gradient under it, opaque, so the upper gradient is drawn only around the
  // pixels it surely covers (scissored, the gradient the whole quad has), unless the blending set
  // would let it show through or QvGeoGL::m_bCoveredLeftOut is cleared.
  static void DarkBar(float x1, float y1, float x2, float y2);
  // A frame. Width 1: the outline as lines (type 2 dashed 8 on, 8 off; type 1 only the left edge
  // in colour 1 and the right in colour 2). Wider: four mitred bands inside the rectangle, no
  // wider than the rectangle allows, stippled for type 2.
  static void Border(float x1, float y1, float x2, float y2, float r, float g, float b, float a, float fWidth,
                     qvBorderDrawType eType = QV_BORDERDRAWTYPE_SOLID, float r2 = 0.0f, float g2 = 0.0f,
                     float b2 = 0.0f, qvStipplePattern ePattern = QV_STIPPLEPATTERN_NONE);
  // Diagonal bars ("Diag Bar Heavy") with a one-pixel outline, in the colour.
  static void DrawPatternRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
  // Cells of the size from the bottom left, colour A where row + column is even, clipped to the
  // rectangle.
  static void DrawCheckeredBoard(const double* rgbaA, const double* rgbaB, float fCell, float x1, float y1, float x2,
                                 float y2);

  // ---- Arrows and skin elements ----
  // A flat triangle pointing in the direction inside the rectangle less 4 x the insets; the box
  // receives the whole rectangle. Page up and down draw no triangle.
  static void DrawArrowTriangle_GL(float x1, float y1, float x2, float y2, float fInsetX, float fInsetY,
                                   const double* rgba, qvDirection eDirection, QvBBox* pBox);
  // The skin's disclosure arrow (element 118; light frames for a colour above 0.9 in all of r, g
  // and b) in the rectangle shrunk by the inset; the box receives the whole rectangle.
  static void DrawTextureArrowTriangle_GL(float x1, float y1, float x2, float y2, float fInset, const double* rgb,
                                          qvDirection eDirection, bool bUnused, QvBBox* pBox);
  // Frame value x 24 (0 to 24) of the radar element 181.
  static void RadarFrame_GL_2D(double fValue, float x1, float y1, float x2, float y2);
  // The frame that RadarFrame_GL_2D shows for a value.
  static int Get_iRadarFrame(double fValue);
  // Squares in columns and rows, each at random the focused or unfocused skin element.
  static void DrawShapeArray_GL_2D(unsigned nColumns, unsigned nRows, int iUnused, float x1, float y1, float x2,
                                   float y2);

  // ---- Textured quads (QvUniDrawer_TEXTURES.cpp) ----
  // Quads with texture coordinates, drawn with whatever texture is bound; each corner s, t, x, y
  // (and z; and the normal first in the 32-value form).
  static void TexQuad_GL_2D(float s1, float t1, float x1, float y1, float s2, float t2, float x2, float y2, float s3,
                            float t3, float x3, float y3, float s4, float t4, float x4, float y4);
  static void TexQuad_GL_3D(float s1, float t1, float x1, float y1, float z1, float s2, float t2, float x2, float y2,
                            float z2, float s3, float t3, float x3, float y3, float z3, float s4, float t4, float x4,
                            float y4, float z4);
  static void TexQuad_GL_3D(float nx1, float ny1, float nz1, float s1, float t1, float x1, float y1, float z1,
                            float nx2, float ny2, float nz2, float s2, float t2, float x2, float y2, float z2,
                            float nx3, float ny3, float nz3, float s3, float t3, float x3, float y3, float z3,
                            float nx4, float ny4, float nz4, float s4, float t4, float x4, float y4, float z4);
  // The texture's region (the nine from it for nine slices) into the rectangle, with the bound
  // texture. Nine slices keep borders of fBorder on screen; the flags only act on the stretched
  // kind. Other kinds draw nothing. The texture must not be empty.
  static void ElasticTexQuad_GL_2D(const boost::shared_ptr<QvGLTexture>& spTexture, float fBorder, unsigned ziRegion,
                                   qvElastic eElastic, bool bMirrorV, bool bMirrorH, bool bTurn, float x1, float y1,
                                   float x2, float y2);
  // The same from the atlas that holds the skin element, or from a UI atlas, bound here; nothing
  // when the atlas cannot be had.
  static void ElasticTexQuad_GL_2D(int eSubTexture, float fBorder, unsigned ziRegion, qvElastic eElastic,
                                   bool bMirrorV, bool bMirrorH, bool bTurn, float x1, float y1, float x2, float y2);
  static void ElasticTexQuad_GL_2D(qvGLTextureUI eTextureUI, float fBorder, unsigned ziRegion, qvElastic eElastic,
                                   bool bMirrorV, bool bMirrorH, bool bTurn, float x1, float y1, float x2, float y2);
  // Sets up the mix of texture 0 and texture 1 (and 2) for the next draw and leaves it set (the
  // caller undoes it). Combiners: 0 product, 1 texture 1's colour with alpha factor x a0 +
  // (1 - factor) x a1, 2 texture 0 over texture 1 by its alpha, 3 texture 0's alpha choosing
  // texture 1 (opaque) or texture 2 (clear), 4 sum, 5 texture 1 tinted light blue and opaque. The
  // program pipeline makes the combiner's predefined program current instead. False, nothing
  // changed, when texture 0 or 1 is empty.
  static bool BindCombinedTextures(qvTexCombiner eCombiner, qvTexPipeline ePipeline, float fFactor,
                                   const boost::shared_ptr<QvGLTexture>& spTex0,
                                   const boost::shared_ptr<QvGLTexture>& spTex1,
                                   const boost::shared_ptr<QvGLTexture>& spTex2);
  // Two textures mixed by the combiner (as BindCombinedTextures mixes them, without a third) over
  // the rectangle, each whole. Both units get the quad's texture coordinates, and afterwards units
  // 1 and 2 are off and unbound and a program the pipeline made current is ended: unit 0 is left as
  // QvGLTexture::Draw_GL_2D leaves it (on, modulate, nothing bound). False, nothing drawn, when a
  // texture is empty. It lives here, not on the texture, because the combiners are this layer's.
  static bool Draw_GL_2D_Combined(qvTexCombiner eCombiner, qvTexPipeline ePipeline, float fFactor,
                                  const boost::shared_ptr<QvGLTexture>& spTex0,
                                  const boost::shared_ptr<QvGLTexture>& spTex1, float x1, float y1, float x2,
                                  float y2);
  // Frame value x 24 of the radar element on a 3D quad (corners in the order given).
  static void RadarFrame_GL_3D(double fValue, float x1, float y1, float z1, float x2, float y2, float z2, float x3,
                               float y3, float z3, float x4, float y4, float z4);

  // ---- 3D line shapes and vector words (QvUniDrawer_SHAPES.cpp) ----
  // Wire guides about the origin of the current model view, lines 1 wide. Radii and heights not
  // above 0 draw nothing, and so do resolutions below 2 or past what a ring holds (511 points for
  // circles and cylinders, 163 for spheres). Rings step by a whole number of degrees,
  // 360 / (resolution - 1) in integer arithmetic.
  // The axes from (x, y, z): X red, Y green, Z blue, each of the length and width.
  static void Line_XYZAxis_GL(qvGeoDrawMode eMode, double x, double y, double z, double fLength, double fWidth);
  static void Line_Box_GL(float r, float g, float b, float a, double fSizeX, double fSizeY, double fSizeZ);
  // 0 X-Z, 1 X-Y, 2 Y-Z; any other plane draws nothing.
  static void Line_Plane_GL(float r, float g, float b, float a, double fWidth, double fDepth, int ePlane);
  static void Line_Sphere_GL(float r, float g, float b, float a, double fRadius, int nResolution);
  static void Line_Cylinder_GL(float r, float g, float b, float a, double fRadius, double fHeight, bool bCapped,
                               int nResolution);
  static void Line_Circle_GL(float r, float g, float b, float a, double fRadius, int ePlane, int nResolution);
  // ---- GLUT solids (QvUniDrawer_GLUT.cpp) ----
  // A GLUT solid about the origin of the current model view, its faces in Shaded mode and its
  // edges in Wireframe (other modes draw nothing): the sphere of fRadius, nSlices and nStacks;
  // the cone of fBase and fHeight along +z; the cube of edge fSize; the torus of tube fRadius and
  // ring fOuterRadius about z, nSlices sides and nStacks rings; the teapot of fSize; the
  // dodecahedron (circumradius √3), octahedron, tetrahedron and icosahedron (circumradius 1).
  // The platform's GLUT draws them (QvGlutSolids); without one nothing is drawn, logged once.
  static void Mesh_GL_3D(qvGLMesh eMesh, qvGeoDrawMode eMode, double fSize, double fRadius, double fOuterRadius,
                         int nSlices, int nStacks, double fBase, double fHeight);

  // The points (x then y, in the unit square) and stroke lengths of a word are appended: 1 X, 2 Y,
  // 3 Z, 4 MAJ, 5 MIN, 6 DIM (turned by a half turn). Returns its number of letters, 0 for others.
  static int Get_fVectorTextPts(int eVectorText, std::vector<float>& vfPts, std::vector<unsigned>& vnStrokes);

  // ---- UI skin elements (QvUniDrawer_UTILS.cpp) ----
  // The three colours and two alphas of themes 0 to 2 (theme 0 when forced); other themes write
  // nothing. Null outputs are skipped.
  static void Get_cThemeColors(int eTheme, bool bForce0, double* pA, double* pB, double* pC, float* pfAlphas);
  // The text colour that reads on a face drawn in the colour given: black or white, whichever has
  // the higher contrast by WCAG 2.1's relative luminance (at least 4.58 : 1 on any face).
  static void Get_cTextOnFace(const double* pFace, double* pText);
  // WCAG 2.1's contrast ratio of two colours (red, green, blue in 0..1): 1 to 21.
  static double Get_fContrast(const double* pA, const double* pB);
  // A text that must read over any picture (a caption on the page): the plate to lay under it,
  // black or white as Get_cTextOnFace picks for the text's colour, and the text's colour moved
  // towards the plate's opposite, a fifth of the way at a time, until it reads at fRatio on the
  // plate (its hue kept as far as that allows).
  static void Get_cTextOnPlate(const double* pText, double fRatio, double* pPlate, double* pReadable);
  // A colour moved the same way towards the opposite of a plate already chosen (black or white)
  // until it reads at fRatio on it.
  static void Get_cReadableOnPlate(const double* pColor, const double* pPlate, double fRatio, double* pReadable);
  // The grey of the value a popup box (skin element 123, the Inspector's and the Preferences')
  // shows: its face is light as a text field's, and dark while pressed.
  static float Get_fPopupValueGrey(bool bPressed) { return bPressed ? 0.9f : 0.0f; }
  // The selection's top, bottom and line colours, active or not, plain or violet.
  static void Get_cBlueSelect(bool bActive, bool bViolet, double* pTop, double* pBottom, double* pLine);
  // The bar behind a selected row of the floating box; cell rows (chords, drums, changes,
  // melodies, instrument cells) get the focus skin, others a gradient 2 pixels lower.
  static void DrawBlueSelectBar_GL(int eFloatingBox, float x1, float y1, float x2, float y2, float fAlpha,
                                   int eItemType, bool bUnused, bool bDimmed);
  static void Draw_RoundedBox_FlatGrey(float x1, float y1, float x2, float y2);
  static void Draw_RoundedBox_Focused(int eFloatingBox, float x1, float y1, float x2, float y2);
  static void Draw_ShadedButton(const wchar_t* wszCaption, qvTextAlign eAlign, bool bActive, bool bFilled,
                                bool bFramed, float x1, float y1, float x2, float y2, QvBBox* pBox, float fSize,
                                bool bLightText);
  static void Draw_ShadedIconButton(const wchar_t* wszCaption, int eSubTexture, int iFrame, int eToolTip, float x1,
                                    float y1, float x2, float y2, int eUnused, int eTexState, float fScale,
                                    QvBBox* pBox);
  static void Draw_Black_NSToolbarItem(bool bPressed, float x1, float y1, float x2, float y2);
  static void Draw_NSToolbarItem(const wchar_t* wszCaption, int eSubTexture, int iFrame, bool bBackground,
                                 bool bPressed, float x1, float y1, float x2, float y2, bool bEnabled, int eTexState);
  // The grip in the corner (x2, y1).
  static void Draw_GL_CornerResizeBtn(float x1, float y1, float x2, float y2);
  // The icon of a caption button kind 0 to 26; the box (a QvBBox) receives the rectangle.
  static void Draw_eCaptionBtnIcon(int eKind, float fAlpha, bool bHighlighted, float x1, float y1, float x2, float y2,
                                   void* pBox);
  static void Draw_CheckBox_GL(bool bChecked, float x1, float y1, float x2, float y2, bool bActive, bool bFlat);
  // The round popup button inside one side of the rectangle, at most 16 pixels.
  static void Draw_DotPopup_GL(bool bFirstLook, int eToolTip, qvDirection eDirection, float x1, float y1, float x2,
                               float y2, bool bState);
  // Yellow wires round a selected rectangle, dashed inner wires and eight handles when asked.
  static void Draw_GL_SelectionWires(bool bHandles, float x1, float y1, float x2, float y2, bool bInner,
                                     float fLeft, float fBottom, float fRight, float fTop);

  // ---- Keyboard octave hit quads (QvUniDrawer_UTILS.cpp) ----
  // The hit quads of the twelve keys as indices into s_ft (lower-left, upper-left, upper-right,
  // lower-right): quad A the key's back part, quad B a white key's front part (-1 for black keys).
  static const int s_zibboxes[12][2][4];
  // The key (0 C to 11 B) whose quad holds the point strictly inside, the octave lying horizontally
  // in the rectangle; the first hit is written and true returned, a point on a boundary hits none.
  static bool OnHitBBox_KeyboardOctave(float x, float y, float x1, float y1, float x2, float y2, int* peKey);

  // ---- Connector cables (QvUniDrawer_UTILS.cpp) ----
  // The cable from one point to the other: a Bezier sagging to the lower end (20 x scale below
  // ends at one height), bowed 20 x scale to the left between ends one above the other.
  static void DrawConnectorCable(const QvVector4f& vFrom, const QvVector4f& vTo, int eSysColor8, bool bFirst,
                                 bool bOpaque, float fScale, bool bShadow, bool bSecond);
  // True when one of 40 samples of the cable lies within 10 of (x, y); its distance is written.
  static bool HitTest_ConnectorCable(float x, float y, const QvVector4f& vFrom, const QvVector4f& vTo, float fScale,
                                     float* pfDistance);
  // The segment the cable operations built last.
  static QvSegment s_segment;

  // ---- Screen boxes and text ----
  // The rectangle into the box (z 0..0, thin extents widened by 0.001); without a box, into the
  // four outputs when all are given; else nothing. The item is not used.
  static void SaveScreenBBox(float x1, float y1, float x2, float y2, QvBBox* pBox, QvItem* pItem,
                             float* px1 = nullptr, float* py1 = nullptr, float* px2 = nullptr, float* py2 = nullptr);
  // One line of text in the rectangle (QvGeoGL::Draw_TextRect); a null text draws nothing.
  static void Draw_TextRect(const wchar_t* wszText, qvTextAlign eAlign, float x1, float y1, float x2, float y2,
                            float r, float g, float b, float a, QvBBox* pBox, float fSize);
  static void Draw_TextRect_PRECISE(const wchar_t* wszText, qvTextAlign eAlign, float x1, float y1, float x2,
                                    float y2, float r, float g, float b, float a, QvBBox* pBox, float fSize,
                                    float fVertical);

  // ---- Smooth quads (QvUniDrawer_MARKS.cpp) -------------------------------------------------------
  // A quad through four corners (x, y pairs, in drawing order) with a colour (RGBA) each, blended.
  static void SmoothQuad_GL_2D(const float afCorners[8], const float aafColors[4][4]);
  // ---- Keyboard octaves, frets and strings (QvUniDrawer_KEYBOARD.cpp) -------------------------
  // Keys 0 (C) to 11 (B) by pitch class; the black keys are those QvUniDrawerMusic::Get_bSharp
  // names. Horizontally a unit point (fx, fy) of s_ft lies at (x1 + fx w, y1 + fy h), C at the
  // left and the keys' back edge at the top; vertically at (x2 - fy w, y1 + fx h), C at the
  // bottom and the back edge at the left.
  // The key outlines (closed, up to eight points, -1 ends) and the key fills as quad strips (-1
  // ends, -2 starts a second strip), as indices into s_ft.
  static const int s_zioutlines[12][8];
  static const int s_zifills[12][10];
  // One row per kind (0 to 2) of a theme's piano-key colours.
  struct QvPianoKey {
    struct Row {
      int eKind = 0;
      bool bFlag = false;
      double rgb[3] = {0, 0, 0};
      double fAlpha = 0;
    } m_aRows[3];
  };
  // Themes 0 to 2 fill the record; any other theme leaves it untouched. The flag is not read.
  static void Get_cThemeColors_PianoKey(int eTheme, bool bUnused, QvPianoKey& kKey);
  // One octave in the rectangle. Style 1 lays a white background at colour 1's alpha; styles
  // other than 0 light the pressed keys in the blue selection gradient (violet when marked) at
  // colour 1's alpha, style 0 stipples them in colour 2. Every outline follows in colour 2; an
  // unpressed black key is filled in colour 2 (style 0) or is the skin's black key (element 127).
  // The boxes, when given, receive each key's hit quads: the upper its back part, the lower a
  // white key's front part (a black key's lower box is emptied); a null box is skipped. Blending
  // is the caller's.
  static void Draw_KeyboardOctave_GL(bool bVertical, float x1, float y1, float x2, float y2, const bool abPressed[12],
                                     const bool abMarked[12], int eInstrStyle, float r1, float g1, float b1, float a1,
                                     float r2, float g2, float b2, float a2, QvBBox* const apUpper[12] = nullptr,
                                     QvBBox* const apLower[12] = nullptr);
  // One closed straight-sided curve a key (the outline, the octave lying horizontally in the
  // rectangle, z 0) made by the modeller into the geometry, C first: black keys blue, white keys
  // red. The colour of new items is left at the last key's (red).
  static void Gen_KeyboardOctave_CURVES(float x1, float y1, float x2, float y2,
                                        boost::shared_ptr<QvGeometry> spGeometry);
  // n octaves side by side, octave i over x1 + i * w to x1 + i * w + w, drawn as the octaves one
  // by one draw them, in one call a kind (backgrounds, lights, outlines, black keys) for them all:
  // an on-screen keyboard of eight octaves was some forty draws (translucent colours draw them one
  // by one: there the order of the shared edge lines shows). Horizontal only. The arrays hold
  // n rows of 12. The keys' boxes are laid out apart (Lay_OutKeyboardOctaves).
  static void Draw_KeyboardOctaves_GL(int n, float x1, float y1, float w, float y2, const bool (*aabPressed)[12],
                                      const bool (*aabMarked)[12], int eInstrStyle, float r1, float g1, float b1,
                                      float a1, float r2, float g2, float b2, float a2);
  // The hit quads of those n octaves, drawing nothing: into the boxes, 12 n of each, the upper
  // a key's back part, the lower a white key's front part (a black key's lower box emptied), as
  // the single octave's drawing gives them; the arrays may be null, as may any box in them.
  static void Lay_OutKeyboardOctaves(int n, float x1, float y1, float w, float y2, QvBBox* const* apUpper,
                                     QvBBox* const* apLower);
  // The same with twelve instrument cells (anything with the boxes m_bboxCell and m_bboxKeyLower)
  // receiving the hit quads; an empty cell is skipped.
  template <class TCell>
  static void Draw_KeyboardOctave_GL(bool bVertical, float x1, float y1, float x2, float y2, const bool abPressed[12],
                                     const bool abMarked[12], int eInstrStyle, float r1, float g1, float b1, float a1,
                                     float r2, float g2, float b2, float a2, const boost::shared_ptr<TCell>* aspCells) {
    QvBBox* apUpper[12] = {};
    QvBBox* apLower[12] = {};
    for (int k = 0; aspCells && k < 12; ++k)
      if (aspCells[k]) {
        apUpper[k] = &aspCells[k]->m_bboxCell;
        apLower[k] = &aspCells[k]->m_bboxKeyLower;
      }
    Draw_KeyboardOctave_GL(bVertical, x1, y1, x2, y2, abPressed, abMarked, eInstrStyle, r1, g1, b1, a1, r2, g2, b2,
                           a2, apUpper, apLower);
  }
  // The octave as layers of the drawing: key fills (black keys, and pressed white keys in the
  // shaded look of the preference "View.KBDiagramsShaded"), the white keys' gradient shading with
  // the skin flag, the outlines in the line colour, and with the solid flag in the flat look a
  // marker dot on each pressed key. The white colour is not used. Nothing without a drawing. The
  // drawing API's pen is left as the last layer set it.
  static void Draw_KeyboardOctave_AGG(bool bSolid, bool bVertical, float x1, float y1, float x2, float y2,
                                      const bool abPressed[12], const bool abMarked[12], const double afWhite[3],
                                      const double afLine[3], bool bSkin, const boost::shared_ptr<QvDrawing>& spDrawing);
  // A shaded black key as five gradient faces in the drawing's open layer.
  static void Draw_AGG_BlackKey(float x1, float y1, float x2, float y2, bool bPressed,
                                const boost::shared_ptr<QvDrawing>& spDrawing);
  // A bevelled fret of the thickness centred on x from y1 to y2; the last value is not read.
  static void DrawInstrumentFret(float fThickness, float x, float y1, float y2, float fAlpha, int iUnused);
  // A string from x1 to x2 at height y with its shadow below: thickness 1 two lines, any other a
  // shadow, a graded body and a stippled winding.
  static void DrawInstrumentString(float fThickness, float x1, float x2, float y, float fAlpha, float fShadowScale,
                                   float fShadowShift);

  // ---- Dots, ratings, media boxes and sections (QvUniDrawer_MEDIA.cpp) -------------------------
  // The skin's dot of the kind (0 a note, 1 a root note, 2 a fret marker, 3 an unselected
  // keyframe, 4 a muted string, 5 an open string, 6 and 7 those two over red) in the square of the
  // radius about (x, y), faded when the state is off. Kind 0, and kind 1 with a shadow offset
  // above 0, first get the shadow that much to the right and below. Other kinds draw nothing.
  static void DrawDot_GL(float x, float y, int iKind, float fRadius, bool bState, float fShadowOffset);
  // The boxes of the stars a click rates by: entry n (1 to 5) holds star n of the last editable
  // row; entry 0 is never written.
  static QvBBox s_BBoxRatingStars[6];
  // Entry 0 to 5 of the boxes; null outside.
  static QvBBox* Get_pBBoxRatingStars(int eRating);
  // One star: filled, the purpose's star image a tenth of the height lower; empty, a 4 x 4 dot at
  // the centre. Editable stars take the first image whatever the purpose. The colour is not read.
  static void DrawRatingStar(float x1, float y1, float x2, float y2, float r, float g, float b, float a, bool bFilled,
                             bool bEditable, int eRatingPurpose);
  // Five slots across the rectangle. Editable: five stars (the empty ones as dots) from the left,
  // their boxes kept; otherwise only the rating's filled stars, centred (from the left for
  // purpose 1), and no box. The colour is passed on and not read.
  static void DrawRatingStars(int eRating, float x1, float y1, float x2, float y2, float r, float g, float b,
                              float fAlpha, bool bEditable, int eRatingPurpose);
  // A media entry's preview: the framed box of the kinds that have one (Audio, MIDI, Notation,
  // Geometry; only at full alpha) and the media kind's organiser icon with the texture. An alpha
  // of 1 or more means 1, or 0.35 when dimmed.
  static void Draw_MediaPreviewBox(int eMedia, const boost::shared_ptr<QvGLTexture>& spTexture, bool bSelected,
                                   float x1, float y1, float x2, float y2, bool bDimmed, float fAlpha);
  // A timeline region's glossy bar: layer 0 its shadow, box and frame (the focus frame when
  // selected); any other layer its gloss, media icon (kind 0 to 6) and caption, at the item's
  // title alpha, the item's boxes 5 (icon) and 6 (caption) receiving where they went.
  static void Draw_GlossMediaBar(int eLayer, bool bSelected, float x1, float y1, float x2, float y2,
                                 float fShadowOffset, bool bGloss, bool bIcon, int eMedia,
                                 const boost::shared_ptr<QvGLTexture>& spUnused, const wchar_t* wszCaption,
                                 const boost::shared_ptr<QvItem>& spItem, bool bFirstFocusLook);
  // The window pixels that the bar's face in (x1, y1, x2, y2) paints opaque, added to the holes:
  // ten pixels inside its rounded corners, and between them three inside its straight edges (a
  // margin: the face is opaque to those edges). What is drawn under the bar there does not show.
  // False when none is known.
  static bool Get_bGlossBarOpaqueInside(float x1, float y1, float x2, float y2, std::vector<QvPixelRect>* pvRects);
  // A song section's box: its shadow and frame, then the section's colour into the current preview
  // image; the section's darker shade is left as the preview colour for the caller.
  static void Draw_SectionBox(int eFloatingBox, float x1, float y1, float x2, float y2, float fUnused, int eSection,
                              bool bSelected, bool bUnused, bool bDimmed, bool bSecondLook);
  // The strip of the sections present (flags by section kind): a grey frame for the cell count,
  // then one cell a set flag in its section's colour, and a white gloss over the upper half. Cells
  // are a seventh of the width, or the whole width; the strip starts at x1 or is centred.
  static void DrawSectionPresence(const std::vector<bool>& vbSections, int nCells, float x1, float y1, float x2,
                                  float y2, bool bUnused, bool bLeftAligned, bool bFullWidth, float fAlpha);

  // ---- Media bay slider, film strip and search results (QvUniDrawer_BAY.cpp) -------------------
  // The slider's track (greyed when disabled) and its knob at the position (0 to 1, from x1 or y1;
  // from x2 or y2 when reversed), travelling vertically for orientation 1 and horizontally
  // otherwise; the knob is the inactive one while the main window is not active. The box, when
  // given, receives the rectangle.
  static void Draw_BAY_SLIDER(int eOrientation, float fPosition, bool bEnabled, float x1, float y1, float x2, float y2,
                              bool bReversed, QvBBox* pBox);
  // A film strip: a frame round the picture with three sprocket holes down each side, in the
  // colour (back draw type 0) or in a grey darkening upwards (any other type), white behind it
  // when lower than 15; the outline in the outline colour (type 0) or half-white.
  static void Draw_MovieIcon(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                             int eBackDrawType, bool bOutline, float fOutlineR, float fOutlineG, float fOutlineB);
  // One row of count result cells of the width, from x1 (row alignment 0) or ending at x2, each
  // the selected or plain cell skin with its text in white; a cell past the texts has no text.
  static void Draw_SearchResultRow(const wchar_t* wszUnused, bool bSelected, unsigned nCount,
                                   const std::vector<std::wstring>& vwszTexts, float fCellWidth, int eRowAlign,
                                   qvTextAlign eTextAlign, float x1, float y1, float x2, float y2);
  // The title right-aligned in its width (white when selected, near black when not), then count
  // columns of two cells, the upper texts above the lower ones, each centred in white.
  static void Draw_SearchResultGrid(const wchar_t* wszTitle, float fTitleWidth, bool bSelected, unsigned nCount,
                                    const std::vector<std::wstring>& vwszUpper,
                                    const std::vector<std::wstring>& vwszLower, float fCellWidth, float x1, float y1,
                                    float fUnused, float y2);

private:
  int m_n0 = 0, m_n1 = 0, m_n2 = 0, m_n3 = 0;
};

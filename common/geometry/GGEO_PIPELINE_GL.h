// The GL side of the transform pipeline: the view frustum extracted from the GL matrices at every
// push and pop that goes through it, the frustum and window-space visibility tests, and the small
// GL solids (spheres, torus, box, cone and arrow, disks, sectors, axis crosses, back planes, the
// sun marker) with the one GLU quadric and NURBS renderer the program shares. One instance
// (QvItem::m_pipelineGL) serves the process; everything here runs on the thread that owns the GL
// context. It sits in the geometry layer because its solids draw with QvGeoGL's primitives.
#pragma once

#include <boost/shared_ptr.hpp>

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

class GLUquadric;
class GLUnurbs;
class QvGLFont;
class QvGLTexture;
class QvOrtho;
class QvTXF;

// The table of GL fonts (QvPipelineGL::m_pGLFont): 0 to 6 the built-in bitmap fonts, 7 to 11 the
// text faces, 12 to 19 the icon atlases of the resources folder.
enum rxGLFontIndex : int {
  RX_GLFONT_FIXED_8X13 = 0,
  RX_GLFONT_FIXED_9X15,
  RX_GLFONT_HELVETICA_10,
  RX_GLFONT_HELVETICA_12,
  RX_GLFONT_HELVETICA_18,
  RX_GLFONT_TIMESROMAN_10,
  RX_GLFONT_TIMESROMAN_24,
  RX_GLFONT_HELVETICA,
  RX_GLFONT_HELVETICA_BOLD,
  RX_GLFONT_HELVETICA_BOLDOBLIQUE,
  RX_GLFONT_HELVETICA_OBLIQUE,
  RX_GLFONT_COURIER,
  RX_GLFONT_ICONS_MAIN_4,
  RX_GLFONT_ICONS_MAIN_8,
  RX_GLFONT_ICONS_DIAL_4,
  RX_GLFONT_ICONS_MESSAGE_4,
  RX_GLFONT_ICONS_MAIN_MASK_4,
  RX_GLFONT_ICONS_MAIN_MASK_8,
  RX_GLFONT_ICONS_DIAL_MASK_4,
  RX_GLFONT_ICONS_TEST_4,
  RX_GLFONT_COUNT
};

// The immediate text interface's record: current font, pen position, point size and slant.
struct QvGLFontRenderer {
  QvGLFont* m_pFont = nullptr;
  float m_fPos[3] = {0.0f, 0.0f, 0.0f};
  float m_fPointSize = 10.0f;
  float m_fSlant = 0.0f;
};

class QvPipelineGL {
public:
  // Planes start at zero; a copy starts at zero too and assignment keeps the target's planes: only
  // extraction from GL fills them.
  QvPipelineGL() = default;
  QvPipelineGL(const QvPipelineGL&) {}
  QvPipelineGL& operator=(const QvPipelineGL&) { return *this; }

  // ---- GL matrix stack and frustum ----
  static void ext_glPushMatrix(bool bUnused);
  // With bExtract the frustum of QvItem::m_pipelineGL follows the restored matrix.
  static void ext_glPopMatrix(bool bExtract);
  // The six planes from the GL projection and model-view matrices, each normalised so that
  // a x + b y + c z + d is the signed distance (positive inside).
  void ExtractFrustum();
  // The main view's orthographic view and its size in pixels, asked of the application core, which
  // lies above this layer: QvCore::InitCore installs the answer. Null before the core exists.
  using GlobalViewFn = QvOrtho* (*)(int* pnNx, int* pnNy);
  static GlobalViewFn s_pfnGlobalView;
  // The GL viewport and projection of the main view's orthographic view for the view's size, from
  // the origin; false, nothing set, before the core exists. No drawing uses it yet.
  static bool LoadGlobalView();

  // ---- Frustum tests (current model coordinates) ----
  bool PointInFrustum(float x, float y, float z) const;
  bool SphereInFrustum(float x, float y, float z, float fRadius) const;
  // The cube of half-edge fSize about the point.
  bool CubeInFrustum(float x, float y, float z, float fSize) const;
  // 0 inside, 1 outside, 2 intersecting, as QvPipelineQV::GetPtsVisibility codes them.
  int TestVisibility_Sphere(float x, float y, float z, float fRadius) const;
  int TestVisibility_Cube(float x, float y, float z, float fSize) const;
  // The turn about y, then tilt about x, that takes (0, 0, -1) to the near plane's unit normal.
  QvMatrix4f GetFrustumTransfo() const;

  // ---- Window space (current GL matrices and viewport) ----
  // False when both window points of the segment lie beyond one side of the viewport (or of the
  // rectangle, y measured from the top, when bUseRect); small1/small2 tell whether the segment is
  // shorter than the thresholds. Out-parameters may be null except the two flags without bUseRect.
  static bool CheckVisibility(const QvVector4f& p1, const QvVector4f& p2, int dx1, int dy1, bool* pbSmall1, int dx2,
                              int dy2, bool* pbSmall2, float* px1, float* py1, float* px2, float* py2, bool bUseRect,
                              float rx1, float ry1, float rx2, float ry2);
  // The window length of the object vector (size, size, 0) from the origin, and back.
  static float GetSize_Project(float fSize);
  static float GetSize_UnProject(float fSize);

  // ---- Colours and formats ----
  static void ext_glColor3d(qvColorIndex eColor);
  // Components per pixel of a GL pixel format; 0 for a format outside the table.
  static int Get_nColorElems(unsigned int eFormat);
  static boost::shared_ptr<QvGLTexture> Get_pTemspGLTexture() { return m_spTemspGLTexture; }

  // ---- Stipple patterns (GGEO_PIPELINE_STIPPLE.cpp) ----
  // The 32 x 32 polygon stipple mask (128 bytes) of patterns 1 to 36; null for None and past 36.
  static const unsigned char* GetStipplePattern(qvStipplePattern ePattern);

  // ---- Quadric and NURBS objects ----
  static void AllocateQuadObj();
  static GLUquadric* GetQuadObj();
  static void DestroyquadObj();
  static void AllocateNurbsObj();
  // Null until allocated: it does not create.
  static GLUnurbs* GetNurbsObj() { return m_pTheNurb; }
  static void DestroyNurbsObj();

  // ---- Solids ----
  // Each saves the GL state it changes, places the solid in a pushed matrix, pops it, extracts
  // the frustum again and restores the state. Shaded (mode 0) solids take their material by the
  // material level of QvItem::m_systemInfo.
  // The unit icosahedron (20 triangles, or 80 subdivided once), normals along the vertices.
  static void DrawPolyhedron(bool bSubdivide);
  static void DrawPolySpheres_GL(double x, double y, double z, int nUnused, double fRadius, float r, float g, float b,
                                 float a, qvGeoDrawMode eMode);
  // Palette form: shaded draws in the colour at alpha 1; any other mode only sets the colour.
  static void DrawPolySpheres_GL(double x, double y, double z, int nUnused, double fRadius, qvColorIndex eColor,
                                 qvGeoDrawMode eMode);
  // A GLU sphere of n slices and stacks, or the icosahedron when n <= 0.
  static void DrawQuadricSpheres_GL(double x, double y, double z, int n, double fRadius, float r, float g, float b,
                                    float a, qvGeoDrawMode eMode);
  // Minor radius r, major R; the axis turned towards the axis point when one is given.
  static void DrawPolyTorus_GL(const QvVector4f* pCenter, const QvVector4f* pAxisPt, double r, double R,
                               const double* rgba, int nSides, int nRings, qvGeoDrawMode eMode);
  // A box of the width and depth from the start point to the end point; with bNarrow the
  // -depth side shrinks to a wedge.
  static void DrawPolyBox_GL(const QvVector4f* pStart, const QvVector4f* pEnd, float fWidth, float fDepth,
                             const double* rgb, qvGeoDrawMode eMode, bool bNarrow);
  // A cylinder or cone from start to end; with bArrow a shaft of 95 % and a flared, closed head.
  static void DrawPolyCone_GL(const QvVector4f* pStart, const QvVector4f* pEnd, double fBase, double fTop,
                              const double* rgb, int nSlices, int nStacks, bool bArrow, qvGeoDrawMode eMode,
                              double fAlpha, bool bBox);
  // Six half-lines of length size / 2 along the axes, in red, green and blue (dark for minus).
  static void DrawRotationCenter_GL(qvGeoDrawMode eMode, const QvVector4f* pCenter, double fSize);
  // A smooth quad at depth z with a colour (r, g, b) per corner, stippled when asked and a mask exists.
  static void Draw_BackPlanePolygon(float x1, float y1, float x2, float y2, float z, float r1, float g1, float b1,
                                    float r2, float g2, float b2, float r3, float g3, float b3, float r4, float g4,
                                    float b4, bool bStipple, qvStipplePattern ePattern);
  // The 16 x 16 sun bitmap centred on the point, in the current raster colour.
  static void DrawSun(const QvVector4f* pPos);
  // A flat disk centred in the rectangle: radius 0.8 x the smaller half-size of the rectangle
  // grown by 2 on every side.
  static void DrawSolidDisk_GL(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                               int nSlices, int nLoops);
  // A sector (or disk) of diameters dx, dy from the start to the end angle in n rim points, with
  // an outline of the width above 0 (at z = 20, along both radii). Draws nothing when n + 1
  // points do not fit the fan (2560) or, with an outline, the loop (512).
  static void DrawSolidCircle_GL(double x, double y, double z, double dx, double dy, int n, float rFill, float gFill,
                                 float bFill, double fStart, double fEnd, int nOutline, float rLine, float gLine,
                                 float bLine);
  static void DrawSolidCircle_GL(double x, double y, double z, double dx, double dy, int n, const double* rgbFill,
                                 double fStart, double fEnd, int nOutline, const double* rgbLine);

  // ---- GL fonts (GGEO_PIPELINE_FONTS.cpp) ----
  // Builds the renderer and the table: the bitmap fonts, then a texture font per file of the
  // resources folder (a file that cannot be read gives a font without glyphs). Needs the GL
  // context current. True. The two halves apart: the main view builds the renderer and the
  // bitmap fonts when it first prepares its context, and reads the texture fonts once its first
  // frame (which draws none) is on the screen; until then a texture font's slot is empty.
  static bool LoadGLFonts();
  static bool LoadGLBitmapFonts();
  static bool LoadGLTextureFonts();
  // Deletes the renderer and the texture fonts (7 to 19); the bitmap fonts stay. True.
  static bool DeleteGLFonts();
  // False without renderer, for a slot outside 0..19 or an empty slot (the current font stays).
  static bool SelectGLFont(int eFont);
  // Bold 8, italic 10, bold and italic 9 (the pairing of the oblique faces), fixed 11, plain 7.
  static bool SelectGLFontTexture(bool bBold, bool bItalic, bool bFixed);
  // The text interface: select, point size, begin, then start and put per string, end. Each is a
  // no-op without a renderer or a current font.
  static void glSetFontPointSize(double fSize);
  static void glFontBegin();
  static void glStart2f(double x, double y);
  static void glPutS(const char* szText, const double* pClip = nullptr);
  static void glFontEnd();
  static QvGLFont* Get_pGLFont(int eFont);
  static QvGLFontRenderer* Get_pGLFontRenderer() { return m_pGLFontRenderer; }
  // The developer's font and image converter (the admin command's verbs); its files are chosen in
  // the OS adaptor's panels and its failures told in its alerts. True.
  static bool Test_TempTXF(int eKind);
  // The converter's font (its debug view) or texture on the square (-50, -50)..(50, 50). True.
  static bool Draw_TempTXF();
  static QvTXF* Get_pTempTXF() { return m_pTempTXF; }

  static QvGLFont* m_pGLFont[RX_GLFONT_COUNT];
  static QvGLFontRenderer* m_pGLFontRenderer;
  static QvTXF* m_pTempTXF;

  // Planes 0 right, 1 left, 2 bottom, 3 top, 4 far, 5 near, each (a, b, c, d).
  float m_fFrustum[6][4] = {};

  static GLUquadric* m_pTheQuad;
  static GLUnurbs* m_pTheNurb;
  static boost::shared_ptr<QvGLTexture> m_spTemspGLTexture;
};

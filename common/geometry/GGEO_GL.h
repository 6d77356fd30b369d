// The GL side of the geometric primitives: the one process-wide GL mutex, the few immediate-mode
// drawing calls that boxes and rays make, and the host through which they reach the settings and
// the GL pipeline of the layers above (with defaults that work before those layers exist).
#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/thread/mutex.hpp>

#include <string>

#include "geometry/GGEO_ENUMS.h"

class QvVector4f;
class QvGeometry;
class QvChange;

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
  // current colour is set. The default draws one of its own.
  virtual void DrawPolySpheres_GL(double x, double y, double z, int nUnused, double fRadius, qvColorIndex k,
                                  qvGeoDrawMode eMode);
  // The software pipeline's view-volume test of points: 0 all inside, 1 all outside one clipping
  // plane, 2 otherwise. The default, before a pipeline exists, treats everything as visible.
  virtual int GetPtsVisibility(int /*n*/, const QvVector4f* /*pts*/) { return 0; }

  // Draws a scene into the off-screen target that is bound, at the target's size, showing the
  // chord change (may be empty), as the scene's own frame drawing does while it renders off
  // screen (in the shaded draw mode). The scene installs it; the default draws nothing.
  virtual void DrawGeometry_GL(const boost::shared_ptr<QvGeometry>& /*spGeometry*/,
                               const boost::shared_ptr<QvChange>& /*spChange*/, unsigned /*nWidth*/,
                               unsigned /*nHeight*/) {}
  // Skin and text of the widget layer, for node drawing. One element of the UI texture atlases
  // stretched over the rectangle (frame index, skin scale, state); the default draws a flat grey
  // quad so that the layout stays visible. Text in a rectangle with an alignment (0 left), colour
  // and size; the default draws nothing. The open/closed triangle in the rectangle shrunk by the
  // inset, pointing up (0), down (1), left (2) or right (3); the default draws a flat triangle of
  // the colour (r, g, b, a).
  virtual void Draw_GLTextureUI(int iElement, int iFrame, float x0, float y0, float x1, float y1, float fSkinScale,
                                int iState);
  virtual void Draw_TextRect(const std::wstring& /*wszText*/, int /*iAlign*/, float /*x0*/, float /*y0*/, float /*x1*/,
                             float /*y1*/, float /*r*/, float /*g*/, float /*b*/, float /*a*/, float /*fSize*/) {}
  virtual void DrawTextureArrowTriangle_GL(float x0, float y0, float x1, float y1, float fInset, const double* rgba,
                                           int iDirection);

  // The installed host, never null.
  static boost::shared_ptr<QvGeoDrawHost> Get_spGeoDrawHost();
  // An empty pointer restores the default host.
  static void Set_spGeoDrawHost(const boost::shared_ptr<QvGeoDrawHost>& spHost);
};

// Immediate-mode drawing in the current GL context. The caller holds m_kMutex_GL where another
// thread may draw at the same time.
class QvGeoGL {
public:
  QvGeoGL() = delete;

  // Serialises all GL work of the process (drawing, picking, off-screen previews). The widget and
  // image layers' drawer refers to this same mutex.
  static boost::mutex m_kMutex_GL;

  // One segment in the colour, at the width; the line width returns to 1.
  static void Line_GL_3D(float r, float g, float b, float a, float x0, float y0, float z0, float x1, float y1, float z1,
                         float fWidth);
  // One point in the colour, at the size; the point size returns to 1.
  static void Point_GL_3D(float r, float g, float b, float a, float x, float y, float z, float fSize);
  // Quads of four vertices each (x, y, z per vertex) with one normal per quad; smooth shading;
  // each vertex coloured by pcRgba (four floats a vertex) when given, else the current colour.
  // The quads count as three-dimensional polygons in the frame statistics.
  static void Quads_GL(int nQuads, const float* pVertices, const float* pNormals, const float* pcRgba);
  // A flat quad over the rectangle in the colour.
  static void SolidQuad(float x0, float y0, float x1, float y1, float r, float g, float b, float a);
  // n vertices (two or three floats each, by b3D) as lines (0), a line strip (1) or a line loop (2)
  // in the colour, at the width; the line width returns to 1.
  static void Lines_GL(float r, float g, float b, float a, int eLine, bool b3D, int n, const float* pVertices,
                       float fWidth);
  // Adds n polygons to the frame statistics (QvGeoUtils::m_nPolyCount).
  static void CountPolygons(unsigned n, bool b3D);
};

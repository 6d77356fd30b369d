// QvDrawing: a vector drawing item of layers of paths and text, rasterised into an RGBA picture.
// Items draw their vector renditions (slide cells, item pictures) into one through an immediate
// API in the manner of GL: a current layer, a colour per path part, points and lines between a
// begin and an end, and whole shapes. Paths and layers may be drawn blurred and blended in.
//
// Coordinates are pixels of the drawing, x to the right and y downwards from its top-left corner.
#pragma once

#include <array>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/GSITEM.h"

enum qvDrawingShape : int;
enum qvDrawingFill : int;
enum qvPathPart : int;

// One path of a layer: a shape of the rectangle, the points or lines of a begin-end run, or an
// outline of vertices each reached by a line or, in threes, by a cubic curve.
class QvDrawingPath {
public:
  enum Kind : int { kShape = 0, kPoints = 1, kLines = 2, kOutline = 3 };
  // How an outline reaches a vertex: a line, or as a control point or end of a cubic curve (three
  // curve vertices in a row make one curve).
  enum VertexStatus : int { kVertexLine = 0, kVertexCurve = 1 };
  // The point styles of a run of points.
  enum PointStyle : int { kPointCross = 0, kPointRing = 1, kPointDisc = 2 };

  int m_eKind = kShape;
  int m_eShape = 1;                             // qvDrawingShape: 1 a rectangle
  std::array<int, 2> m_aeFill = {{1, 1}};       // qvDrawingFill of the Fill and Stroke parts: 0 none, 1 solid
  std::array<std::array<double, 4>, 2> m_aafColor = {{{{0, 0, 0, 1}}, {{0, 0, 0, 1}}}};
  float m_fLineWidth = 1.0f;
  float m_fPointSize = 1.0f;
  int m_ePointStyle = kPointDisc;
  std::array<float, 4> m_afRect = {{0, 0, 0, 0}};  // x0, y0, x1, y1
  float m_fShapeValue = 0.0f;
  int m_iShapeValue = 0;
  std::vector<float> m_vfVertices;                 // x, y pairs
  std::vector<int> m_veVertexStatus;               // VertexStatus of each vertex of an outline
  // Blurred paths are drawn on their own, blurred with the radii and blended in with the opacity.
  bool m_bBlur = false;
  float m_fBlurRadiusX = 1.0f;
  float m_fBlurRadiusY = 1.0f;
  float m_fBlendOpacity = 0.5f;
  boost::weak_ptr<QvItem> m_wpSource;
};

// The text of a text layer and its style.
struct QvDrawingText {
  std::wstring m_wszText;
  std::wstring m_wszFont;
  float m_fSize = 12.0f;
  int m_eAlign = 0;  // qvTextAlign: 0 left, 1 centred, 2 right
  bool m_bBold = false;
  bool m_bOblique = false;
  bool m_bThird = false;
  std::array<double, 4> m_afColor = {{0, 0, 0, 1}};
  int m_eSizeMethod = 0;
};

class QvDrawingLayer {
public:
  std::vector<boost::shared_ptr<QvDrawingPath>> m_vspPaths;
  bool m_bText = false;
  QvDrawingText m_text;
  std::array<float, 4> m_afBox = {{0, 0, 0, 0}};  // the text's box x0, y0, x1, y1
  bool m_bBlur = false;
  float m_fBlurRadiusX = 1.0f;
  float m_fBlurRadiusY = 1.0f;
  float m_fBlendStrength = 0.5f;
  boost::weak_ptr<QvItem> m_wpSource;
};

class QvDrawing : public QvItem {
public:
  QvDrawing();
  // A fresh item with copies of the source's layers and paths, size and background.
  QvDrawing(const QvDrawing& source);
  QvDrawing& operator=(const QvDrawing& source);
  ~QvDrawing() override;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- The drawing API ----------------------------------------------------------------------------
  // The item that new paths and layers are attributed to.
  void dwDrawingSrc(const boost::shared_ptr<QvItem>& spSource) { m_wpSource = spSource; }
  boost::shared_ptr<QvItem> Get_spDrawingSrc() const { return m_wpSource.lock(); }
  void dwColor4f(qvPathPart ePart, float r, float g, float b, float a);
  void dwFill(qvPathPart ePart, qvDrawingFill eFill);
  void dwLineWidth(float fWidth) { m_fLineWidth = fWidth; }
  void dwPointSize(float fSize) { m_fPointSize = fSize; }
  void dwDrawingPoint(int ePointStyle) { m_ePointStyle = ePointStyle; }
  // A new current layer; paths made outside a begin-end pair of layers go to the last layer (one is
  // made when there is none).
  void dwBeginLayer();
  void dwEndLayer();
  // Mode 1 points, 2 lines (each pair of vertices one segment); other modes record nothing.
  void dwBegin(int eMode);
  void dwVertex2f(float x, float y);
  void dwEnd();
  // Appends a path of the shape over the rectangle to the current layer. The colours are RGBA
  // arrays of the Fill and Stroke parts (null keeps the current colour of the part).
  boost::shared_ptr<QvDrawingPath> GenShape(qvDrawingShape eShape, qvDrawingFill eFill, qvDrawingFill eStroke,
                                            float fLineWidth, const double* pfFillColor, const double* pfStrokeColor,
                                            float x0, float y0, float x1, float y1, float fShapeValue,
                                            int iShapeValue, float fValue0, float fValue1, const std::wstring& wszText,
                                            const std::vector<float>& vfVertices);
  // Appends the path to the current layer (made when there is none), attributed to the source.
  void Add_spPath(const boost::shared_ptr<QvDrawingPath>& spPath);
  // A new layer of one text in the box; "Helvetica" and fonts we do not ship draw in DejaVu Sans.
  boost::shared_ptr<QvDrawingLayer> GenLayer_Text(const std::wstring& wszText, const std::wstring& wszFont, float fSize,
                                                  int eAlign, bool bBold, bool bOblique, bool bThird,
                                                  const double* pfColor, int eSizeMethod, float x0, float y0, float x1,
                                                  float y1, const boost::shared_ptr<QvItem>& spSource);

  // ---- The drawing as a whole -------------------------------------------------------------------
  unsigned Get_nNx() override { return m_nNx; }
  void Set_nNx(unsigned nNx) override { m_nNx = nNx; }
  unsigned Get_nNy() override { return m_nNy; }
  void Set_nNy(unsigned nNy) override { m_nNy = nNy; }
  // 0: no background (transparent). Setting another value marks the drawing modified.
  int Get_eBackground() const { return m_eBackground; }
  void Set_eBackground(int eBackground);
  bool Get_bModified() override { return m_bDrawingModified; }
  void Set_bModified(bool bModified) override { m_bDrawingModified = bModified; }
  const std::vector<boost::shared_ptr<QvDrawingLayer>>& Get_vspLayers() const { return m_vspLayers; }
  void Clear();

  // The picture, Get_nNx() x Get_nNy() pixels of 8-bit RGBA (not premultiplied), rows from the top.
  // False, nothing written, for an empty size or one above 8192 pixels a side.
  bool Render(std::vector<std::uint8_t>& vRGBA) const;

private:
  QvDrawingLayer& CurrentLayer();

  boost::weak_ptr<QvItem> m_wpSource;
  std::vector<boost::shared_ptr<QvDrawingLayer>> m_vspLayers;
  boost::shared_ptr<QvDrawingLayer> m_spCurrent;
  boost::shared_ptr<QvDrawingPath> m_spRun;  // the path between dwBegin and dwEnd
  std::array<std::array<double, 4>, 2> m_aafColor = {{{{0, 0, 0, 1}}, {{0, 0, 0, 1}}}};
  std::array<int, 2> m_aeFill = {{1, 1}};
  float m_fLineWidth = 1.0f;
  float m_fPointSize = 1.0f;
  int m_ePointStyle = QvDrawingPath::kPointDisc;
  unsigned m_nNx = 0;
  unsigned m_nNy = 0;
  int m_eBackground = 0;
  bool m_bDrawingModified = false;
};

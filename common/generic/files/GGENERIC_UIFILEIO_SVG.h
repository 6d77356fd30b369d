// QvUIFileIO_SVG: SVG 1.1 documents (a subset: groups, paths, the basic shapes) read into a 3D scene,
// where every shape becomes a NURBS curve and every group a child scene named after its id, the
// whole normalised into the scene's XZ plane at its grid's size; or into a 2D drawing, where shapes
// become drawing paths. The instrument generator reads its outline templates through it. The
// writer writes an empty svg document. One process-wide reader, main thread, one read at a time.
// Implemented in GGENERIC_UIFILEIO_SVG_READ.cpp (the walk, the elements and their style),
// GGENERIC_UIFILEIO_SVG_PATH.cpp (path data, point lists and transforms) and GGENERIC_UIFILEIO_SVG.cpp
// (shapes into the scene or drawing, the normalisation, the writer).
//
// Sections:
// ---- Path tokens ----
// ---- The reader (GGENERIC_UIFILEIO_SVG_READ.cpp) ----
// ---- Path data, point lists and transforms (GGENERIC_UIFILEIO_SVG_PATH.cpp) ----
// ---- Result and writer (GGENERIC_UIFILEIO_SVG.cpp) ----
#pragma once

#include <array>
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <deque>
#include <string>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_MODELER_GEN_KEY.h"
#include "geometry/GSITEM_ENUMS_DRAWING.h"
#include "images/QvDrawing.h"
#include "maths/MVECTOR.h"

class QvDrawing;
class QvGeometry;
class QvItem;
class QvSegment;
namespace pugi {
class xml_node;
}

// ---- Path tokens ----------------------------------------------------------------------------------

// A command letter or a number of path data.
class QvSvgPathToken {
public:
  std::wstring m_wszText;
  qvSvgPathCommand m_eCommand = QV_SVGPATHCOMMAND_NUMBER;
  double m_fValue = 0.0;
  qvSvgPathMode m_eMode = QV_SVGPATHMODE_ABSOLUTE;
};

// A 2D affine map of the SVG plane, (x, y) to (a x + c y + e, b x + d y + f), as SVG writes it.
struct qvSvgMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  qvSvgMatrix operator*(const qvSvgMatrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d, a * m.e + c * m.f + e,
            b * m.e + d * m.f + f};
  }
  void Apply(double x, double y, double* px, double* py) const {
    *px = a * x + c * y + e;
    *py = b * x + d * y + f;
  }
  // Whether it only moves and scales alike (circles stay circles, boxes stay upright).
  bool Get_bUprightSimilar() const;
};

// The paint a shape inherits from its groups and may change for itself.
struct qvSvgStyle {
  qvDrawingFill aeFill[QV_PATHPART_COUNT] = {QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE};
  std::array<double, 4> afFill = {0, 0, 0, 1};
  std::array<double, 4> afStroke = {0, 0, 0, 1};
  double fStrokeWidth = 1.0;
};

class QvUIFileIO_SVG : public boost::enable_shared_from_this<QvUIFileIO_SVG> {
public:
  QvUIFileIO_SVG() { Reset(); }
  virtual ~QvUIFileIO_SVG() = default;
  static boost::shared_ptr<QvUIFileIO_SVG> Get_spUIFileIO_SVG();

  // ---- The reader (GGENERIC_UIFILEIO_SVG_READ.cpp) ----
  // The file (".svg" in any case) into the scene, else into the drawing (cleared to white first);
  // the owner is named after the file's stem and left unmodified. False, the scene as it was, for
  // no target, another extension, a file that is not well-formed XML or malformed path data (the
  // system log names the file and why).
  bool Read(const std::wstring& wszPath, boost::shared_ptr<QvGeometry> spGeometry, boost::shared_ptr<QvDrawing> spDrawing);
  void Read_XmlNode(const pugi::xml_node& node, unsigned nDepth);
  unsigned Read_XmlAttributes(qvSvgElement eElement, const pugi::xml_node& node);
  bool Parse_Color(qvPathPart ePart, const std::wstring& wszValue);
  // The properties of a style attribute ("fill:none; stroke-width:2") applied as attributes are.
  bool Parse_ColorStyle(const std::wstring& wszValue);
  void ResetElementData(qvSvgElement eElement);
  void ResetElementData_All();
  void Reset();

  // ---- Path data, point lists and transforms (GGENERIC_UIFILEIO_SVG_PATH.cpp) ----
  // The path data as cubic segments (the segment list, emptied first), by the SVG 1.1 grammar:
  // numbers with signs and exponents, implicit repeated commands, relative forms, smooth curves
  // reflected from the curve before, arcs as cubics. A command short of numbers is reported
  // ("Not enough values: ...") and passed over. False, with the segments before it kept, at a
  // character no number or command can begin with, or a number that does not read.
  bool Parse_PathCurves(const std::wstring& wszData);
  bool AddPathToken(std::wstring& wszPending);
  int ApplyPathCommand(const QvSvgPathToken& token, const std::vector<double>& vfValues);
  void ResetBetweenPaths();
  // Pairs of numbers (comma or space separated) appended to the point list; false, nothing
  // appended, when a piece is no number.
  bool Parse_PolyPoints(const std::wstring& wszPoints);
  // A transform list (matrix, translate, scale, rotate about a centre, skewX, skewY) as one matrix
  // into *pm; false, *pm as it was, for a list that does not read.
  static bool Parse_TransformList(const std::wstring& wszText, qvSvgMatrix* pm);
  // The transform of the element being read applied to its content.
  int Parse_Transform(const std::wstring& wszText);

  // ---- Result and writer (GGENERIC_UIFILEIO_SVG.cpp) ----
  boost::shared_ptr<QvGeometry> Get_spCurrentGeometry();
  // The committed element as curves of the current scene, or paths of the drawing.
  void EmitElement(qvSvgElement eElement);
  // Centred, turned from the SVG plane into the XZ plane (90 degrees about x) and scaled so that
  // its largest extent is the grid's size; nothing for a scene without shapes.
  void PostProcess_GEOMETRY();
  void PostProcess_DRAWING() {}
  // An empty svg document; false for no item or when it could not be written.
  bool Write(const std::wstring& wszPath, const boost::shared_ptr<QvItem>& spItem);
  void Write_XmlElement(const boost::shared_ptr<QvItem>&, void*, unsigned) {}

  // Why the last read was refused, as one sentence naming the file; empty after a read that went.
  const std::wstring& Get_wszLastRefusal() const { return m_wszLastRefusal; }
  const std::vector<boost::shared_ptr<QvSegment>>& Get_vspSegments() const { return m_vspSegments; }
  const std::vector<QvVector4f>& Get_vPoints() const { return m_vPoints; }
  // The id of the last group read, underscores as spaces.
  static std::wstring m_wszGroupId;
  // Groups nested deeper than this are left out.
  static constexpr unsigned kMaxDepth = 100;
  // The most path segments one file may make: each becomes items of the scene or the drawing, and
  // a file past this is refused before it can take the memory of the machine.
  static constexpr std::size_t kMaxSegments = 100000;

private:
  // The element's own geometry from one of its attributes (centre, radii, corners, path data, points).
  void Read_ShapeAttribute(qvSvgElement eElement, const std::wstring& wszName, const std::wstring& wszValue);
  // The shape the element's attributes made, committed and its data cleared, once they are all read.
  void Commit_Element(qvSvgElement eElement, unsigned nVisited);
  // Each kind of shape EmitElement commits, into the scene or the drawing.
  void EmitEllipse(bool bCircle);
  void EmitLine();
  void EmitRect();
  void EmitPoints(bool bPolygon);
  // A shape of the drawing in the element's paint, its stroke as wide as the transform makes it.
  void DrawShape(qvDrawingShape eShape, double x0, double y0, double x1, double y1, const std::vector<QvVector4f>* pv);
  // A closed or open outline of segments through the current transform, into the scene or drawing.
  void EmitSegments(std::vector<boost::shared_ptr<QvSegment>> vspSegments, bool bEllipse);
  // The item into the current scene without renumbering or bounding (the post-processing does both
  // once for the whole tree); nothing for no item.
  void Adopt(const boost::shared_ptr<QvItem>& spItem);
  // What "fill", "stroke", "stroke-width" say, into the style given.
  void ApplyStyleProperty(const std::wstring& wszName, const std::wstring& wszValue, qvSvgStyle* pStyle);
  // The file refused: its paths make more than kMaxSegments segments.
  void Refuse_TooManySegments();
  // Said once a read.
  void Tell(bool& bTold, const std::wstring& wszText);
  // Whether the points lie where the target can hold them (a drawing's canvas rasterises in
  // integer pixels, a scene in single precision); said once a read when they do not.
  bool Get_bFits(const std::vector<QvVector4f>& vPoints);

  boost::shared_ptr<QvGeometry> m_spGeometry;
  boost::shared_ptr<QvDrawing> m_spDrawing;
  std::wstring m_wszPath;
  std::deque<boost::shared_ptr<QvGeometry>> m_dqspGroups;
  // Per open group and for the element being read: its transform and style.
  std::vector<qvSvgMatrix> m_vmTransforms;
  std::vector<qvSvgStyle> m_vStyles;
  qvSvgMatrix m_mElement;
  qvSvgStyle m_styleElement;

  int m_nSvgWidth = 0, m_nSvgHeight = 0;
  double m_afCircle[3] = {0, 0, 0};
  double m_afEllipse[4] = {0, 0, 0, 0};
  double m_afLine[4] = {0, 0, 0, 0};
  double m_afRect[6] = {0, 0, 0, 0, 0, 0};
  std::vector<QvVector4f> m_vPoints;
  std::vector<boost::shared_ptr<QvSegment>> m_vspSegments;
  std::vector<QvSvgPathToken> m_vTokens;
  // The path evaluation state: the subpath's start, the current point, the last cubic and
  // quadratic control points and which command came last.
  double m_afStart[2] = {0, 0};
  double m_afCurrent[2] = {0, 0};
  double m_afLastCubic[2] = {0, 0};
  double m_afLastQuad[2] = {0, 0};
  qvSvgPathCommand m_eLastCommand = QV_SVGPATHCOMMAND_MOVE_TO;
  // A fault of the read that makes it fail, and why.
  bool m_bFailed = false;
  std::wstring m_wszFailure;
  bool m_bToldDepth = false;
  // The segments the file's paths made so far.
  std::size_t m_nSegmentsRead = 0;
  bool m_bToldRange = false;
  std::wstring m_wszLastRefusal;
};

// The drawings' SVG files: read by this reader, written by its writer (GGENERIC_UIFILEIO_SVG.cpp).
class QvSvgDrawingFormat : public QvDrawingSvgFormat {
public:
  bool Read(const std::wstring& wszPath, const boost::shared_ptr<QvDrawing>& spDrawing) override;
  bool Write(const std::wstring& wszPath, const boost::shared_ptr<QvDrawing>& spDrawing) override;
};

// The instrument generators' template drawings, read into the container scene by this reader.
class QvSvgInstrumentTemplateReader : public QvInstrumentTemplateReader {
public:
  bool Read(const std::wstring& wszPath, const boost::shared_ptr<QvGeometry>& spScene) override;
};

// What an SVG element becomes: NURBS curves of the current scene through the modeller, or paths of
// the drawing, each through the transform it inherits; then the scene normalised into its XZ plane
// at the grid's size. Also the writer of an empty svg document.
//
// Sections:
// ---- Outlines ----
// ---- Shapes into the scene or the drawing ----
// ---- Normalising the scene ----
// ---- The writer ----
#include <tinyxml.h>

#include <boost/make_shared.hpp>
#include <cmath>

#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO_SVG.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/QvSegment.h"
#include "images/QvDrawing.h"
#include "maths/MMATRIXH.h"

// ---- Outlines -----------------------------------------------------------------------------------

namespace {

// The ellipse as four cubic quarters, clockwise on the page from its right end.
std::vector<boost::shared_ptr<QvSegment>> EllipseSegments(double cx, double cy, double rx, double ry) {
  constexpr double k = 0.5522847498307936;
  const double ax[5] = {cx + rx, cx, cx - rx, cx, cx + rx}, ay[5] = {cy, cy + ry, cy, cy - ry, cy};
  // The tangent directions at the four ends, for the inner control points.
  const double tx[5] = {0, -rx, 0, rx, 0}, ty[5] = {ry, 0, -ry, 0, ry};
  std::vector<boost::shared_ptr<QvSegment>> v;
  for (int i = 0; i < 4; ++i) {
    const boost::shared_ptr<QvSegment> sp = boost::make_shared<QvSegment>();
    sp->Set(0, ax[i], ay[i]);
    sp->Set(1, ax[i] + k * tx[i], ay[i] + k * ty[i]);
    sp->Set(2, ax[i + 1] - k * tx[i + 1], ay[i + 1] - k * ty[i + 1]);
    sp->Set(3, ax[i + 1], ay[i + 1]);
    v.push_back(sp);
  }
  return v;
}

std::vector<boost::shared_ptr<QvSegment>> RectSegments(double x, double y, double w, double h) {
  const double px[5] = {x, x + w, x + w, x, x}, py[5] = {y, y, y + h, y + h, y};
  std::vector<boost::shared_ptr<QvSegment>> v;
  for (int i = 0; i < 4; ++i) {
    const boost::shared_ptr<QvSegment> sp = boost::make_shared<QvSegment>();
    sp->Linear_To_Cubic(px[i], py[i], px[i + 1], py[i + 1]);
    v.push_back(sp);
  }
  return v;
}

QvVector4f Mapped(const qvSvgMatrix& m, double x, double y) {
  double ox = 0.0, oy = 0.0;
  m.Apply(x, y, &ox, &oy);
  return QvVector4f(ox, oy, 0.0, 1.0);
}

}  // namespace

bool QvUIFileIO_SVG::Get_bFits(const std::vector<QvVector4f>& vPoints) {
  const double fBound = m_spGeometry ? 1e30 : 1e6;
  for (const QvVector4f& v : vPoints)
    if (!(std::fabs(v.m_fX) <= fBound) || !(std::fabs(v.m_fY) <= fBound)) {
      Tell(m_bToldRange, L"shapes lie beyond " + std::wstring(m_spGeometry ? L"1e30" : L"a million") +
                             L" units from the origin; they are left out.");
      return false;
    }
  return true;
}

void QvUIFileIO_SVG::EmitSegments(std::vector<boost::shared_ptr<QvSegment>> vspSegments, bool /*bEllipse*/) {
  if (vspSegments.empty() || m_bFailed) return;
  m_nSegmentsRead += vspSegments.size();
  if (m_nSegmentsRead > kMaxSegments) return Refuse_TooManySegments();
  // Fresh copies through the transform: the list given may be the reader's own.
  std::vector<QvVector4f> vPoints;
  for (boost::shared_ptr<QvSegment>& sp : vspSegments) {
    const boost::shared_ptr<QvSegment> spCopy = boost::make_shared<QvSegment>(*sp);
    for (int k = 0; k < 4; ++k) {
      m_mElement.Apply(sp->m_fPts[k][0], sp->m_fPts[k][1], &spCopy->m_fPts[k][0], &spCopy->m_fPts[k][1]);
      vPoints.emplace_back(spCopy->m_fPts[k][0], spCopy->m_fPts[k][1], 0.0, 1.0);
    }
    sp = spCopy;
  }
  if (!Get_bFits(vPoints)) return;
  if (m_spGeometry) {
    // Joined, the segments make one curve.
    Adopt(QvGeoModeler::Get_spGeoModeler()->GenSegmentedCurve(vspSegments, true, false, {}));
    return;
  }
  if (!m_spDrawing) return;
  const double fScale = std::sqrt(std::fabs(m_mElement.a * m_mElement.d - m_mElement.b * m_mElement.c));
  m_spDrawing->GenSegmentedPath(vspSegments, m_styleElement.aeFill[QV_PATHPART_FILL], m_styleElement.aeFill[QV_PATHPART_STROKE],
                                static_cast<float>(m_styleElement.fStrokeWidth * fScale), m_styleElement.afFill.data(),
                                m_styleElement.afStroke.data());
}

// ---- Shapes into the scene or the drawing -----------------------------------------------------------

void QvUIFileIO_SVG::Adopt(const boost::shared_ptr<QvItem>& spItem) {
  const boost::shared_ptr<QvGeometry> spScene = Get_spCurrentGeometry();
  if (spItem && spScene) spScene->Add(spItem, false);
}

void QvUIFileIO_SVG::EmitElement(qvSvgElement eElement) {
  // A scene whose group stack is empty has nowhere to put a shape.
  if (m_spGeometry && !Get_spCurrentGeometry()) return;
  switch (eElement) {
    case QV_SVGELEMENT_CIRCLE: return EmitEllipse(true);
    case QV_SVGELEMENT_ELLIPSE: return EmitEllipse(false);
    case QV_SVGELEMENT_LINE: return EmitLine();
    case QV_SVGELEMENT_RECT: return EmitRect();
    case QV_SVGELEMENT_PATH: return EmitSegments(m_vspSegments, false);
    case QV_SVGELEMENT_POLYGON: return EmitPoints(true);
    case QV_SVGELEMENT_POLYLINE: return EmitPoints(false);
    default: return;
  }
}

void QvUIFileIO_SVG::DrawShape(qvDrawingShape eShape, double x0, double y0, double x1, double y1,
                               const std::vector<QvVector4f>* pv) {
  const qvSvgMatrix& m = m_mElement;
  const qvSvgStyle& s = m_styleElement;
  const float fWidth = static_cast<float>(s.fStrokeWidth * std::sqrt(std::fabs(m.a * m.d - m.b * m.c)));
  const bool bPolygon = eShape == QV_DRAWINGSHAPE_POLYGON;
  m_spDrawing->GenShape(eShape, s.aeFill[QV_PATHPART_FILL], s.aeFill[QV_PATHPART_STROKE], fWidth, s.afFill.data(),
                        s.afStroke.data(), static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                        static_cast<float>(y1), bPolygon ? 0.0f : 10.0f, bPolygon ? 0 : 10, 0.0f, 0.0f, nullptr, pv);
}

void QvUIFileIO_SVG::EmitEllipse(bool bCircle) {
  const qvSvgMatrix& m = m_mElement;
  const bool bUpright = m.Get_bUprightSimilar();
  const double cx = bCircle ? m_afCircle[0] : m_afEllipse[0], cy = bCircle ? m_afCircle[1] : m_afEllipse[1];
  const double rx = bCircle ? m_afCircle[2] : m_afEllipse[2], ry = bCircle ? m_afCircle[2] : m_afEllipse[3];
  // A radius of 0 (or less) draws nothing, as SVG says.
  if (!(rx > 0.0) || !(ry > 0.0)) return;
  if (!Get_bFits({Mapped(m, cx - rx, cy - ry), Mapped(m, cx + rx, cy - ry), Mapped(m, cx + rx, cy + ry), Mapped(m, cx - rx, cy + ry)}))
    return;
  if (bUpright && m_spGeometry && rx == ry) {
    QvVector4f vCentre = Mapped(m, cx, cy);
    Adopt(QvGeoModeler::Get_spGeoModeler()->GenCircle(&vCentre, rx * m.a, 0.0, 0.0, {}));
  } else if (bUpright && m_spDrawing && rx == ry) {
    // The drawing's ellipse shape is round: an ellipse of two radii is drawn as its outline.
    const QvVector4f v0 = Mapped(m, cx - rx, cy - ry), v1 = Mapped(m, cx + rx, cy + ry);
    DrawShape(QV_DRAWINGSHAPE_ELLIPSE, v0.m_fX, v0.m_fY, v1.m_fX, v1.m_fY, nullptr);
  } else {
    // An ellipse keeps both its radii; a turned or sheared one is drawn as its outline.
    EmitSegments(EllipseSegments(cx, cy, rx, ry), true);
  }
}

void QvUIFileIO_SVG::EmitLine() {
  if (!m_spGeometry) return;
  const qvSvgMatrix& m = m_mElement;
  QvVector4f av[2] = {Mapped(m, m_afLine[0], m_afLine[1]), Mapped(m, m_afLine[2], m_afLine[3])};
  if (!Get_bFits({av[0], av[1]})) return;
  Adopt(QvGeoModeler::Get_spGeoModeler()->GenLine(av, {}));
}

void QvUIFileIO_SVG::EmitRect() {
  const qvSvgMatrix& m = m_mElement;
  const double x = m_afRect[0], y = m_afRect[1], w = m_afRect[2], h = m_afRect[3];
  if (!(w > 0.0) || !(h > 0.0)) return;
  if (!Get_bFits({Mapped(m, x, y), Mapped(m, x + w, y), Mapped(m, x + w, y + h), Mapped(m, x, y + h)})) return;
  if (m_spGeometry) {
    QvVector4f av[4] = {Mapped(m, x, y + h), Mapped(m, x + w, y + h), Mapped(m, x + w, y), Mapped(m, x, y)};
    Adopt(QvGeoModeler::Get_spGeoModeler()->GenRectangle(av, {}));
  } else if (m.Get_bUprightSimilar()) {
    const QvVector4f v0 = Mapped(m, x, y), v1 = Mapped(m, x + w, y + h);
    DrawShape(QV_DRAWINGSHAPE_RECTANGLE, v0.m_fX, v0.m_fY, v1.m_fX, v1.m_fY, nullptr);
  } else {
    EmitSegments(RectSegments(x, y, w, h), false);
  }
}

void QvUIFileIO_SVG::EmitPoints(bool bPolygon) {
  if (m_vPoints.size() < 2) return;
  std::vector<QvVector4f> vPoints;
  for (const QvVector4f& v : m_vPoints) vPoints.push_back(Mapped(m_mElement, v.m_fX, v.m_fY));
  if (!Get_bFits(vPoints)) return;
  if (m_spGeometry) Adopt(QvGeoModeler::Get_spGeoModeler()->GenLineString(vPoints, bPolygon, {}));
  else DrawShape(QV_DRAWINGSHAPE_POLYGON, 0, 0, 1, 1, &vPoints);
}

// ---- Normalising the scene ----------------------------------------------------------------------

void QvUIFileIO_SVG::PostProcess_GEOMETRY() {
  if (!m_spGeometry) return;
  // The shapes and groups joined without renumbering: once here for the whole tree.
  m_spGeometry->UpdateChildrenIds();
  m_spGeometry->UpdateAllChildrenMaterials();
  m_spGeometry->UpdateBBox();
  QvBBox box;
  bool bAny = false;
  for (const qvItemBBox eKind : {QV_ITEMBBOX_CHILDREN, QV_ITEMBBOX_MODEL}) {
    const QvBBox* pBox = m_spGeometry->Get_pbbox(eKind);
    if (!pBox || pBox->m_bEmpty) continue;
    if (!bAny) box = *pBox;
    else pBox->ContributeToBBox(&box);
    bAny = true;
  }
  if (!bAny) return;
  const double fSize = std::max({box.m_fXMax - box.m_fXMin, box.m_fYMax - box.m_fYMin, box.m_fZMax - box.m_fZMin});
  if (!(fSize > 0.0) || !std::isfinite(fSize)) return;
  const boost::shared_ptr<QvGrid> spGrid = m_spGeometry->Get_spGrid();
  const float fTarget = spGrid ? static_cast<float>(spGrid->m_fSize) : 100.0f;
  const float c = fTarget / static_cast<float>(fSize);
  if (!std::isfinite(c)) return;
  const QvVector4f vCentre = box.Get_vCenterPt();
  // Centred, turned so that the page's y runs along the scene's z (a rotation, never a mirror),
  // and scaled to the grid.
  const QvMatrix4f M = QvMatrix4f(c, c, c, QV_TRANSFORM_SCALE) * QvMatrix4f(90.0, QV_AXIS_X) *
                       QvMatrix4f(-vCentre.m_fX, -vCentre.m_fY, -vCentre.m_fZ, QV_TRANSFORM_TRANSLATION);
  QvMatrix4f mApplied(M);
  m_spGeometry->TransformByType(&mApplied, {QV_GEOROOT_POINT, QV_GEOROOT_CURVE, QV_GEOROOT_SURFACE, QV_GEOROOT_GEOMETRY});
}

// ---- The writer ---------------------------------------------------------------------------------

bool QvUIFileIO_SVG::Write(const std::wstring& wszPath, const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return false;
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
  document.LinkEndChild(new TiXmlElement("svg"));
  TiXmlPrinter printer;
  document.Accept(&printer);
  if (!QvSafeWriter::WriteFile(QvPathFromWide(wszPath), printer.CStr())) {
    QvSystemLog::Error(L"The SVG file \"" + wszPath + L"\" cannot be written.");
    return false;
  }
  return true;
}

bool QvSvgDrawingFormat::Read(const std::wstring& wszPath, const boost::shared_ptr<QvDrawing>& spDrawing) {
  if (!spDrawing) return false;
  const boost::shared_ptr<QvUIFileIO_SVG> spReader = QvUIFileIO_SVG::Get_spUIFileIO_SVG();
  if (spReader->Read(wszPath, {}, spDrawing)) return true;
  // A picture is the user's file: the refusal, with its reason, is theirs to read.
  if (!spReader->Get_wszLastRefusal().empty())
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(spReader->Get_wszLastRefusal());
  return false;
}

bool QvSvgDrawingFormat::Write(const std::wstring& wszPath, const boost::shared_ptr<QvDrawing>& spDrawing) {
  return QvUIFileIO_SVG::Get_spUIFileIO_SVG()->Write(wszPath, spDrawing);
}

bool QvSvgInstrumentTemplateReader::Read(const std::wstring& wszPath, const boost::shared_ptr<QvGeometry>& spScene) {
  return spScene && QvUIFileIO_SVG::Get_spUIFileIO_SVG()->Read(wszPath, spScene, {});
}

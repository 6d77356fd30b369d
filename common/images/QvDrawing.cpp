// The drawing API of QvDrawing: layers, colours, runs of points and lines, shapes and text layers.
// The rasteriser is in QvDrawing_AGG.cpp.
#include "images/QvDrawing.h"

#include <boost/make_shared.hpp>

#include "geometry/GSITEM_TYPES.h"

QvDrawing::QvDrawing() : QvItem(QV_ITEMTYPE_DRAWING) {}

QvDrawing::QvDrawing(const QvDrawing& source) : QvItem(QV_ITEMTYPE_DRAWING) { *this = source; }

QvDrawing& QvDrawing::operator=(const QvDrawing& source) {
  if (this == &source) return *this;
  m_vspLayers.clear();
  for (const boost::shared_ptr<QvDrawingLayer>& spLayer : source.m_vspLayers) {
    if (!spLayer) continue;
    const boost::shared_ptr<QvDrawingLayer> spCopy = boost::make_shared<QvDrawingLayer>(*spLayer);
    for (boost::shared_ptr<QvDrawingPath>& spPath : spCopy->m_vspPaths)
      if (spPath) spPath = boost::make_shared<QvDrawingPath>(*spPath);
    m_vspLayers.push_back(spCopy);
  }
  m_spCurrent.reset();
  m_spRun.reset();
  m_wpSource = source.m_wpSource;
  m_aafColor = source.m_aafColor;
  m_aeFill = source.m_aeFill;
  m_fLineWidth = source.m_fLineWidth;
  m_fPointSize = source.m_fPointSize;
  m_ePointStyle = source.m_ePointStyle;
  m_nNx = source.m_nNx;
  m_nNy = source.m_nNy;
  m_eBackground = source.m_eBackground;
  return *this;
}

QvDrawing::~QvDrawing() = default;

boost::shared_ptr<QvItem> QvDrawing::Get_spNewCopy() { return boost::make_shared<QvDrawing>(*this); }

bool QvDrawing::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != QV_ITEMTYPE_DRAWING) return true;
  if (const boost::shared_ptr<QvDrawing> spSource = boost::dynamic_pointer_cast<QvDrawing>(spItem)) *this = *spSource;
  return true;
}

void QvDrawing::dwColor4f(qvPathPart ePart, float r, float g, float b, float a) {
  const int zi = static_cast<int>(ePart);
  if (zi < 0 || zi > 1) return;
  m_aafColor[zi] = {{r, g, b, a}};
}

void QvDrawing::dwFill(qvPathPart ePart, qvDrawingFill eFill) {
  const int zi = static_cast<int>(ePart);
  if (zi < 0 || zi > 1) return;
  m_aeFill[zi] = static_cast<int>(eFill);
}

void QvDrawing::dwBeginLayer() {
  m_spCurrent = boost::make_shared<QvDrawingLayer>();
  m_spCurrent->m_wpSource = m_wpSource;
  m_vspLayers.push_back(m_spCurrent);
}

void QvDrawing::dwEndLayer() { m_spCurrent.reset(); }

void QvDrawing::Add_spPath(const boost::shared_ptr<QvDrawingPath>& spPath) {
  if (!spPath) return;
  spPath->m_wpSource = m_wpSource;
  CurrentLayer().m_vspPaths.push_back(spPath);
}

QvDrawingLayer& QvDrawing::CurrentLayer() {
  if (m_spCurrent) return *m_spCurrent;
  if (m_vspLayers.empty() || m_vspLayers.back()->m_bText) {
    dwBeginLayer();
    return *m_spCurrent;
  }
  return *m_vspLayers.back();
}

void QvDrawing::dwBegin(int eMode) {
  m_spRun.reset();
  if (eMode != QvDrawingPath::kPoints && eMode != QvDrawingPath::kLines) return;
  m_spRun = boost::make_shared<QvDrawingPath>();
  m_spRun->m_eKind = eMode;
  m_spRun->m_aafColor = m_aafColor;
  m_spRun->m_aeFill = m_aeFill;
  m_spRun->m_fLineWidth = m_fLineWidth;
  m_spRun->m_fPointSize = m_fPointSize;
  m_spRun->m_ePointStyle = m_ePointStyle;
  m_spRun->m_wpSource = m_wpSource;
}

void QvDrawing::dwVertex2f(float x, float y) {
  if (!m_spRun) return;
  m_spRun->m_vfVertices.push_back(x);
  m_spRun->m_vfVertices.push_back(y);
}

void QvDrawing::dwEnd() {
  if (m_spRun && !m_spRun->m_vfVertices.empty()) CurrentLayer().m_vspPaths.push_back(m_spRun);
  m_spRun.reset();
}

boost::shared_ptr<QvDrawingPath> QvDrawing::GenShape(qvDrawingShape eShape, qvDrawingFill eFill,
                                                     qvDrawingFill eStroke, float fLineWidth,
                                                     const double* pfFillColor, const double* pfStrokeColor, float x0,
                                                     float y0, float x1, float y1, float fShapeValue, int iShapeValue,
                                                     float, float, const std::wstring&,
                                                     const std::vector<float>& vfVertices) {
  const boost::shared_ptr<QvDrawingPath> spPath = boost::make_shared<QvDrawingPath>();
  spPath->m_eKind = QvDrawingPath::kShape;
  spPath->m_eShape = static_cast<int>(eShape);
  spPath->m_aeFill = {{static_cast<int>(eFill), static_cast<int>(eStroke)}};
  spPath->m_aafColor = m_aafColor;
  for (int zi = 0; zi < 4; ++zi) {
    if (pfFillColor) spPath->m_aafColor[0][zi] = pfFillColor[zi];
    if (pfStrokeColor) spPath->m_aafColor[1][zi] = pfStrokeColor[zi];
  }
  spPath->m_fLineWidth = fLineWidth;
  spPath->m_afRect = {{x0, y0, x1, y1}};
  spPath->m_fShapeValue = fShapeValue;
  spPath->m_iShapeValue = iShapeValue;
  spPath->m_vfVertices = vfVertices;
  spPath->m_wpSource = m_wpSource;
  CurrentLayer().m_vspPaths.push_back(spPath);
  return spPath;
}

boost::shared_ptr<QvDrawingLayer> QvDrawing::GenLayer_Text(const std::wstring& wszText, const std::wstring& wszFont,
                                                           float fSize, int eAlign, bool bBold, bool bOblique,
                                                           bool bThird, const double* pfColor, int eSizeMethod,
                                                           float x0, float y0, float x1, float y1,
                                                           const boost::shared_ptr<QvItem>& spSource) {
  const boost::shared_ptr<QvDrawingLayer> spLayer = boost::make_shared<QvDrawingLayer>();
  spLayer->m_bText = true;
  QvDrawingText& text = spLayer->m_text;
  text.m_wszText = wszText;
  text.m_wszFont = wszFont;
  text.m_fSize = fSize;
  text.m_eAlign = eAlign;
  text.m_bBold = bBold;
  text.m_bOblique = bOblique;
  text.m_bThird = bThird;
  if (pfColor)
    for (int zi = 0; zi < 4; ++zi) text.m_afColor[zi] = pfColor[zi];
  text.m_eSizeMethod = eSizeMethod;
  spLayer->m_afBox = {{x0, y0, x1, y1}};
  spLayer->m_wpSource = spSource ? boost::weak_ptr<QvItem>(spSource) : m_wpSource;
  m_vspLayers.push_back(spLayer);
  // A text layer stands on its own: later paths open a layer of their own.
  m_spCurrent.reset();
  return spLayer;
}

void QvDrawing::Set_eBackground(int eBackground) {
  if (eBackground == m_eBackground) return;
  m_eBackground = eBackground;
  m_bDrawingModified = true;
}

void QvDrawing::Clear() {
  m_vspLayers.clear();
  m_spCurrent.reset();
  m_spRun.reset();
}

#include "QvOSDrawingQt.h"

#include "basics/QvUtf8.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QOpenGLWidget>
#include <QPageSize>
#include <QPdfWriter>
#include <QThread>
#include <QWidget>

namespace {

QColor ToQColor(const double* adRgba) {
  return QColor::fromRgbF(static_cast<float>(adRgba[0]), static_cast<float>(adRgba[1]), static_cast<float>(adRgba[2]),
                          static_cast<float>(adRgba[3]));
}

QString ToQString(const std::wstring& wsz) { return QString::fromStdWString(wsz); }

// A styled font name ("DejaVuSans-BoldOblique") as a font of that family and style, the size in
// pixels of the focus.
QFont StyledFont(const std::wstring& wszFont, float fSize) {
  QString qszFamily = ToQString(wszFont);
  QFont font;
  for (const auto& [szSuffix, bBold, bItalic] :
       {std::make_tuple("-BoldOblique", true, true), std::make_tuple("-Bold", true, false),
        std::make_tuple("-Oblique", false, true)}) {
    if (!qszFamily.endsWith(QLatin1String(szSuffix))) continue;
    qszFamily.chop(static_cast<int>(std::strlen(szSuffix)));
    font.setBold(bBold);
    font.setItalic(bItalic);
    break;
  }
  font.setFamily(qszFamily);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(fSize))));
  return font;
}

// The painter with the focus's coordinates: origin at the lower left, y up.
void UseFocusCoordinates(QPainter& painter, const QImage& image) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(0.0, image.height());
  painter.scale(1.0, -1.0);
}

}  // namespace

// ---- The painter of vector drawings ----

QvOSPainterQt::QvOSPainterQt(QImage* pImage) : m_pImage(pImage) {}

void QvOSPainterQt::Paint(const std::function<void(QPainter&)>& fnDraw) {
  if (!m_pImage || m_pImage->isNull()) return;
  QPainter painter(m_pImage);
  UseFocusCoordinates(painter, *m_pImage);
  if (m_bShadow) {
    // The shadow is the shape again in the shadow's colour, moved by its offset.
    painter.save();
    painter.translate(m_shadowOffset);
    painter.setOpacity(m_kShadow.alphaF());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QImage shadow(m_pImage->size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
      QPainter shadowPainter(&shadow);
      UseFocusCoordinates(shadowPainter, shadow);
      fnDraw(shadowPainter);
      shadowPainter.resetTransform();
      shadowPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
      shadowPainter.fillRect(shadow.rect(), QColor(m_kShadow.red(), m_kShadow.green(), m_kShadow.blue()));
    }
    painter.resetTransform();
    painter.translate(m_shadowOffset.x(), -m_shadowOffset.y());
    painter.drawImage(0, 0, shadow);
    painter.restore();
  }
  fnDraw(painter);
}

void QvOSPainterQt::FillPath(const double* adRgba) {
  const QColor kColor = ToQColor(adRgba);
  const QPainterPath path = m_path;
  Paint([&](QPainter& painter) { painter.fillPath(path, kColor); });
}

void QvOSPainterQt::FillPathWithGradient(const std::vector<QvOSGradientStop>& vStops) {
  const QRectF bounds = m_path.boundingRect();
  QLinearGradient gradient(bounds.left(), bounds.center().y(), bounds.right(), bounds.center().y());
  for (const QvOSGradientStop& stop : vStops)
    gradient.setColorAt(std::clamp(stop.fT, 0.0f, 1.0f), ToQColor(stop.adRgba));
  const QPainterPath path = m_path;
  Paint([&](QPainter& painter) { painter.fillPath(path, gradient); });
}

void QvOSPainterQt::StrokePath(const double* adRgba) {
  QPen pen(ToQColor(adRgba));
  pen.setWidthF(m_fLineWidth);
  const QPainterPath path = m_path;
  Paint([&](QPainter& painter) { painter.strokePath(path, pen); });
}

void QvOSPainterQt::SetShadow(float dx, float dy, float /*fBlur*/, const double* adRgba) {
  // The shadow is drawn sharp: its blur of a few pixels is what the platform's painter does not do.
  m_bShadow = true;
  m_shadowOffset = QPointF(dx, dy);
  m_kShadow = ToQColor(adRgba);
}

void QvOSPainterQt::MeasureText(const std::wstring& wszText, const std::wstring& wszFont, float fSize, float* pfWidth,
                                float* pfHeight) {
  const QFontMetricsF metrics(StyledFont(wszFont, fSize));
  *pfWidth = static_cast<float>(metrics.horizontalAdvance(ToQString(wszText)));
  *pfHeight = static_cast<float>(metrics.height());
}

void QvOSPainterQt::DrawText(const std::wstring& wszText, const std::wstring& wszFont, float fSize, float x, float y) {
  const QFont font = StyledFont(wszFont, fSize);
  const QString qszText = ToQString(wszText);
  Paint([&](QPainter& painter) {
    // Text stands upright: its box's lower left corner is at (x, y) of the focus.
    const QFontMetricsF metrics(font);
    painter.save();
    painter.translate(x, y);
    painter.scale(1.0, -1.0);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0.0, -metrics.descent()), qszText);
    painter.restore();
  });
}

// ---- PDF documents ----

PDFGraphicsContext::PDFGraphicsContext(const QRectF& mediaBox, const QString& qszTitle)
    : m_mediaBox(mediaBox), m_upBuffer(std::make_unique<QBuffer>(&m_bytes)) {
  m_upBuffer->open(QIODevice::WriteOnly);
  m_upWriter = std::make_unique<QPdfWriter>(m_upBuffer.get());
  m_upWriter->setResolution(72);
  m_upWriter->setPageSize(QPageSize(mediaBox.size(), QPageSize::Point));
  m_upWriter->setPageMargins(QMarginsF(0, 0, 0, 0));
  if (!qszTitle.isEmpty()) m_upWriter->setTitle(qszTitle);
}

PDFGraphicsContext::~PDFGraphicsContext() { PDFRepresentation(); }

QPainter* PDFGraphicsContext::beginPage() {
  if (m_bFinished) return nullptr;
  if (!m_upPainter) {
    m_upPainter = std::make_unique<QPainter>();
    if (!m_upPainter->begin(m_upWriter.get())) {
      m_bFinished = true;
      return nullptr;
    }
  } else {
    m_upWriter->newPage();
  }
  m_bPageOpen = true;
  ApplySettings();
  return m_upPainter.get();
}

void PDFGraphicsContext::endPage() { m_bPageOpen = false; }

QByteArray PDFGraphicsContext::PDFRepresentation() {
  if (!m_bFinished) {
    m_bFinished = true;
    if (m_upPainter && m_upPainter->isActive()) m_upPainter->end();
    m_upBuffer->close();
  }
  return m_bytes;
}

void PDFGraphicsContext::setImageInterpolation(unsigned nInterpolation) {
  m_nInterpolation = nInterpolation;
  ApplySettings();
}

void PDFGraphicsContext::setShouldAntialias(bool bAntialias) {
  m_bAntialias = bAntialias;
  ApplySettings();
}

void PDFGraphicsContext::ApplySettings() {
  if (!m_upPainter || !m_upPainter->isActive()) return;
  // Qt's painter has smooth or no image interpolation: low and high are both smooth.
  m_upPainter->setRenderHint(QPainter::SmoothPixmapTransform, m_nInterpolation != 1);
  m_upPainter->setRenderHint(QPainter::Antialiasing, m_bAntialias);
}

QByteArray PDFRepresentation(const QImage& image) {
  if (image.isNull()) return {};
  PDFGraphicsContext context(QRectF(0, 0, image.width(), image.height()));
  QPainter* pPainter = context.beginPage();
  if (!pPainter) return {};
  pPainter->drawImage(QRectF(0, 0, image.width(), image.height()), image);
  context.endPage();
  return context.PDFRepresentation();
}

// ---- Screenshots of views ----

namespace {

// A view is drawn only on its own thread: a GL view's context is current on that thread alone,
// and a picture asked for by a clock thread is refused (null) rather than read from a buffer that
// is being drawn.
bool OnViewThread(const QWidget& view) { return QThread::currentThread() == view.thread(); }

}  // namespace

QImage QvScreenshotView::screenshotByCreatingBitmap(QWidget& view) {
  if (!OnViewThread(view)) return {};
  // grabFramebuffer makes the view's context current and draws it first.
  if (QOpenGLWidget* pGL = qobject_cast<QOpenGLWidget*>(&view)) return pGL->grabFramebuffer();
  return view.grab(view.rect()).toImage();
}

QImage QvScreenshotView::screenshotByDrawing(QWidget& view) {
  if (!OnViewThread(view)) return {};
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  view.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return image;
}

QImage QvScreenshotView::screenshotByDrawingRecursively(QWidget& view) {
  if (!OnViewThread(view)) return {};
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  view.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return image;
}

QByteArray QvScreenshotView::screenshotByCreatingPDF(QWidget& view) {
  if (!OnViewThread(view)) return {};
  PDFGraphicsContext context(QRectF(QPointF(0, 0), QSizeF(view.size())));
  QPainter* pPainter = context.beginPage();
  if (!pPainter) return {};
  view.render(pPainter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  context.endPage();
  return context.PDFRepresentation();
}

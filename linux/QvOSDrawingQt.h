// The platform's 2D drawing on Linux: the painter of vector drawings over QPainter on a QImage, and
// a view or an image taken as a picture or a one-page PDF document (QWidget::render,
// QOpenGLWidget::grabFramebuffer, QPdfWriter). Everything here runs on the main thread: a GL
// view's picture needs its context, which the main thread alone makes current.
#pragma once

#include "images/QvOSDrawing.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <memory>

class QBuffer;
class QPdfWriter;
class QWidget;

// A focus over an image: coordinates have their origin at the image's lower left corner and y
// growing upwards, as the view's own. The painter draws antialiased.
class QvOSPainterQt final : public QvOSPainter {
public:
  explicit QvOSPainterQt(QImage* pImage);
  void NewPath() override { m_path = QPainterPath(); }
  void MoveTo(float x, float y) override { m_path.moveTo(x, y); }
  void LineTo(float x, float y) override { m_path.lineTo(x, y); }
  void CurveTo(float x1, float y1, float x2, float y2, float x, float y) override {
    m_path.cubicTo(x1, y1, x2, y2, x, y);
  }
  void ClosePath() override { m_path.closeSubpath(); }
  void AddRect(float x, float y, float w, float h) override { m_path.addRect(x, y, w, h); }
  void AddRoundRect(float x, float y, float w, float h, float fRadius) override {
    m_path.addRoundedRect(x, y, w, h, fRadius, fRadius);
  }
  void AddEllipse(float x, float y, float w, float h) override { m_path.addEllipse(x, y, w, h); }
  void SetLineWidth(float fWidth) override { m_fLineWidth = fWidth; }
  void FillPath(const double* adRgba) override;
  void FillPathWithGradient(const std::vector<QvOSGradientStop>& vStops) override;
  void StrokePath(const double* adRgba) override;
  void SetShadow(float dx, float dy, float fBlur, const double* adRgba) override;
  void MeasureText(const std::wstring& wszText, const std::wstring& wszFont, float fSize, float* pfWidth,
                   float* pfHeight) override;
  void DrawText(const std::wstring& wszText, const std::wstring& wszFont, float fSize, float x, float y) override;
  // The path as built, in focus coordinates.
  const QPainterPath& Get_path() const { return m_path; }

private:
  // Draws the shadow's copy of what is drawn next, then that.
  void Paint(const std::function<void(QPainter&)>& fnDraw);
  QImage* m_pImage;
  QPainterPath m_path;
  float m_fLineWidth = 1.0f;
  bool m_bShadow = false;
  QPointF m_shadowOffset;
  QColor m_kShadow;
};

// A PDF document in memory: pages of the media box drawn through a painter, the bytes collected as
// they are written.
class PDFGraphicsContext {
public:
  // The media box in points; the document's title from the information (may be empty).
  explicit PDFGraphicsContext(const QRectF& mediaBox, const QString& qszTitle = QString());
  ~PDFGraphicsContext();
  PDFGraphicsContext(const PDFGraphicsContext&) = delete;
  PDFGraphicsContext& operator=(const PDFGraphicsContext&) = delete;
  // The painter of the page begun; null before the first page and after the document ends.
  QPainter* beginPage();
  void endPage();
  // The document, finished: no more pages can be drawn.
  QByteArray PDFRepresentation();
  // The context's settings, kept as set: interpolation 1 none, 2 low, 3 high, anything else the
  // default (smooth, as 3); antialiasing off until set.
  void setImageInterpolation(unsigned nInterpolation);
  unsigned imageInterpolation() const { return m_nInterpolation; }
  void setShouldAntialias(bool bAntialias);
  bool shouldAntialias() const { return m_bAntialias; }
  bool isDrawingToScreen() const { return false; }

private:
  void ApplySettings();
  QRectF m_mediaBox;
  QByteArray m_bytes;
  std::unique_ptr<QBuffer> m_upBuffer;
  std::unique_ptr<QPdfWriter> m_upWriter;
  std::unique_ptr<QPainter> m_upPainter;
  bool m_bPageOpen = false, m_bFinished = false;
  unsigned m_nInterpolation = 0;
  bool m_bAntialias = false;
};

// Each screenshot is taken on the view's own thread (the main thread); asked from another, such as
// the display link's clock, it is null.
namespace QvScreenshotView {
// The view's picture at its bounds' size: a GL view's frame buffer as drawn (grabFramebuffer, with
// its context made current), another view as it shows on screen.
QImage screenshotByCreatingBitmap(QWidget& view);
// The view drawn by itself into a new picture of its bounds' size, without its children.
QImage screenshotByDrawing(QWidget& view);
// The view drawn with its children, each in its place.
QImage screenshotByDrawingRecursively(QWidget& view);
// The view drawn into a one-page PDF document of its bounds' size.
QByteArray screenshotByCreatingPDF(QWidget& view);
}  // namespace QvScreenshotView

// The image as a one-page PDF document of its size (one point a pixel), drawn by a painter of its
// own: a painter the caller has open, on the image too, is left as it was. Empty when no document
// could be made (an empty image).
QByteArray PDFRepresentation(const QImage& image);

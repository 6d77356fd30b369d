// Text textures over the vector canvas.
#include "images/GLString.h"

// Has to stand before the GL headers: glext.h declares its function prototypes only if this is
// defined when it is included.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "basics/QvSystemLog.h"
#include "basics/QvUIFontFiles.h"
#include "basics/QvUtf8.h"

namespace {

const QvAgg2d::Color kWhite{255, 255, 255, 255};
const QvAgg2d::Color kClear{255, 255, 255, 0};

// One canvas for measuring, with the font of the size set.
void SetFont(QvAgg2d& canvas, double fSize) {
  // The canvas takes the font's file name as narrow characters, so the wide name is encoded as
  // UTF-8.
  const std::string szFont = QvUtf8::Encode(QvUIFontFiles::Get_wszOSUIFontFileName(QV_STANDARDFONT_SANS_REGULAR));
  canvas.font(szFont.c_str(), fSize, false, false, QvAgg2d::VectorFontCache);
}

// Without antialiasing a pixel is covered or not: half covered and more takes its colour whole.
void CoveredOrNot(std::vector<std::uint8_t>& vcPixels) {
  for (std::size_t zi = 0; zi < vcPixels.size(); zi += 4) {
    const int a = vcPixels[zi + 3];
    // The canvas holds colours already multiplied by alpha, so they are divided by it to get the
    // full colour: 100 at alpha 128 becomes 100 * 255 / 128 = 199. The limit of 255 catches
    // rounding, and the test on alpha also keeps a zero from being divided by.
    for (int k = 0; k < 3; ++k)
      vcPixels[zi + k] = a >= 128 ? static_cast<std::uint8_t>(std::min(255, vcPixels[zi + k] * 255 / a)) : 0;
    vcPixels[zi + 3] = a >= 128 ? 255 : 0;
  }
}

// Rounds up so that a part of a pixel at the right or top edge still has room. Zero and negative
// sizes give 0, as a negative number must not be cast to unsigned.
unsigned Pixels(double f) { return f <= 0.0 ? 0u : static_cast<unsigned>(std::ceil(f)); }

// The pixels' rows in GL's order, up from the bottom.
std::vector<std::uint8_t> RowsUpward(const std::vector<std::uint8_t>& vcPixels, unsigned nWidth, unsigned nHeight) {
  std::vector<std::uint8_t> vcRows(vcPixels.size());
  const std::size_t nRow = static_cast<std::size_t>(nWidth) * 4;
  // With 3 rows, row 0 goes to place 2, row 1 stays and row 2 goes to place 0.
  for (unsigned y = 0; y < nHeight; ++y)
    std::copy_n(vcPixels.begin() + static_cast<std::ptrdiff_t>(y * nRow), nRow,
                vcRows.begin() + static_cast<std::ptrdiff_t>((nHeight - 1 - y) * nRow));
  return vcRows;
}

}  // namespace

GLString::GLString(const std::wstring& wszText, double fFontSize)
    : GLString(wszText, fFontSize, kWhite, kClear, kClear) {}

GLString::GLString(const std::wstring& wszText, double fFontSize, QvAgg2d::Color kText, QvAgg2d::Color kBox,
                   QvAgg2d::Color kBorder)
    : m_wszString(wszText), m_fFontSize(fFontSize), m_kText(kText), m_kBox(kBox), m_kBorder(kBorder) {}

GLString::~GLString() { deleteTexture(); }

void GLString::deleteTexture() {
  // glGetString returns null without a current context, and glDeleteTextures may not be called
  // then; the name is just forgotten. The string is not marked for update here, so it draws
  // nothing until a setter or genTexture is called.
  if (m_nTexName && glGetString(GL_VERSION)) glDeleteTextures(1, &m_nTexName);
  m_nTexName = 0;
}

// The setters only mark the string; the next draw paints once for all of them. Colours and
// antialiasing do not alter the text's size, so the measured frame is kept.
void GLString::setTextColor(QvAgg2d::Color k) { m_kText = k, MarkForUpdate(); }
void GLString::setBoxColor(QvAgg2d::Color k) { m_kBox = k, MarkForUpdate(); }
void GLString::setBorderColor(QvAgg2d::Color k) { m_kBorder = k, MarkForUpdate(); }
void GLString::setAntialias(bool bAntialias) { m_bAntialias = bAntialias, MarkForUpdate(); }

void GLString::setMargins(double fWidth, double fHeight) {
  m_fMarginWidth = fWidth;
  m_fMarginHeight = fHeight;
  // Zero sizes make frameSize measure again. A static frame must not be cleared, since its size
  // came from the caller and could not be computed anew.
  if (!m_bStaticFrame) m_fFrameWidth = m_fFrameHeight = 0.0;
  MarkForUpdate();
}

void GLString::setString(const std::wstring& wszText) {
  m_wszString = wszText;
  if (!m_bStaticFrame) m_fFrameWidth = m_fFrameHeight = 0.0;
  MarkForUpdate();
}

// The text is not scaled to the frame: it starts at the margins, and what does not fit is cut off
// at the picture's edge.
void GLString::useStaticFrame(double fWidth, double fHeight) {
  m_fFrameWidth = fWidth;
  m_fFrameHeight = fHeight;
  m_bStaticFrame = true;
  MarkForUpdate();
}

void GLString::useDynamicFrame() {
  if (!m_bStaticFrame) return;
  m_bStaticFrame = false;
  m_fFrameWidth = m_fFrameHeight = 0.0;
  MarkForUpdate();
}

void GLString::TextSize(double& fWidth, double& fHeight) {
  // Measuring paints nothing, so a canvas of a single four-byte pixel is enough. The height is the
  // font's, so an empty text still gets a frame of one line's height.
  std::uint8_t acOne[4] = {};
  QvAgg2d canvas;
  canvas.attach(acOne, 1, 1, 4);
  SetFont(canvas, m_fFontSize);
  fWidth = canvas.textWidth(m_wszString.c_str(), static_cast<unsigned>(m_wszString.size()));
  fHeight = canvas.fontHeight();
}

void GLString::frameSize(double& fWidth, double& fHeight) {
  if (!m_bStaticFrame && m_fFrameWidth == 0.0 && m_fFrameHeight == 0.0) {
    double fTextWidth = 0.0, fTextHeight = 0.0;
    TextSize(fTextWidth, fTextHeight);
    // With the default margins of 4 and 2, a text of 50.2 by 12 gets a frame of 58.2 by 16, and
    // genTexture makes a texture of 59 by 16 from it.
    m_fFrameWidth = fTextWidth + 2 * m_fMarginWidth;
    m_fFrameHeight = fTextHeight + 2 * m_fMarginHeight;
  }
  fWidth = m_fFrameWidth;
  fHeight = m_fFrameHeight;
}

double GLString::RoundedRectRadius(double fWidth, double fHeight, double fRadius) {
  if (fWidth <= 0.0 || fHeight <= 0.0) return -1.0;
  if (fRadius <= 0.0) return 0.0;
  // A radius over half the smaller side would make the corners overlap: 20 by 6 with radius 4 gets
  // 3.
  return std::min(fRadius, std::min(fWidth, fHeight) / 2);
}

// The shape is drawn with the canvas's current fill and line settings, so the caller sets those
// first.
double GLString::AppendRoundedRect(QvAgg2d& canvas, double x, double y, double fWidth, double fHeight,
                                   double fRadius) {
  const double r = RoundedRectRadius(fWidth, fHeight, fRadius);
  if (r < 0.0) return r;
  if (r == 0.0)
    canvas.rectangle(x, y, x + fWidth, y + fHeight);
  else
    canvas.roundedRect(x, y, x + fWidth, y + fHeight, r);
  return r;
}

// The box, its border and the text on a clear canvas of the texture's size, rows down from the top;
// without antialiasing every pixel is covered or not.
void GLString::PaintPixels(std::vector<std::uint8_t>& vcPixels, unsigned nWidth, unsigned nHeight, double fWidth,
                           double fHeight) const {
  // The buffer must hold nWidth * nHeight * 4 bytes, with neither side 0; genTexture sees to both.
  // The box, the border and the text are painted in this order, each over the one before.
  QvAgg2d canvas;
  canvas.attach(vcPixels.data(), nWidth, nHeight, static_cast<int>(nWidth * 4));
  canvas.clearAll(0, 0, 0, 0);
  if (m_kBox.a != 0) {
    canvas.fillColor(m_kBox);
    canvas.noLine();
    AppendRoundedRect(canvas, 0.5, 0.5, fWidth - 1.0, fHeight - 1.0, m_fRadius);
  }
  if (m_kBorder.a != 0) {
    canvas.noFill();
    canvas.lineColor(m_kBorder);
    // The line is one pixel wide and its path lies half a pixel inside the frame, so at the left
    // and top it fills exactly the first pixels instead of being cut in half by the edge.
    canvas.lineWidth(1.0);
    AppendRoundedRect(canvas, 0.5, 0.5, fWidth - 1.0, fHeight - 1.0, m_fRadius);
  }
  SetFont(canvas, m_fFontSize);
  canvas.fillColor(m_kText);
  // Glyphs are filled shapes: without this the border's line would also be drawn round each
  // letter.
  canvas.noLine();
  // Rows run down from the top here: the baseline lies an ascent below the top margin.
  canvas.text(m_fMarginWidth, m_fMarginHeight + canvas.fontAscent(), m_wszString.c_str(),
              static_cast<unsigned>(m_wszString.size()));
  // Works on the finished picture, so box and border are judged too: a box of alpha 100
  // disappears, one of alpha 200 becomes solid.
  if (!m_bAntialias) CoveredOrNot(vcPixels);
}

void GLString::genTexture() {
  // The old size and the presence of a texture are noted before they are overwritten, as they
  // decide below between replacing pixels and making the texture anew.
  const unsigned nOldWidth = m_nTexWidth, nOldHeight = m_nTexHeight;
  const bool bHadTexture = m_nTexName != 0;
  double fWidth = 0.0, fHeight = 0.0;
  frameSize(fWidth, fHeight);
  const unsigned nWidth = Pixels(fWidth), nHeight = Pixels(fHeight);
  std::vector<std::uint8_t> vcPixels(static_cast<std::size_t>(nWidth) * nHeight * 4, 0);
  if (nWidth && nHeight) PaintPixels(vcPixels, nWidth, nHeight, fWidth, fHeight);
  m_nTexWidth = nWidth;
  m_nTexHeight = nHeight;
  // Cleared before the context is tested, so a failure is logged once and not at every draw.
  m_bRequiresUpdate = false;
  if (!glGetString(GL_VERSION)) {
    QvSystemLog::Error(L"StringTexture -genTexture: Failure to get current OpenGL context");
    return;
  }
  const std::vector<std::uint8_t> vcRows = RowsUpward(vcPixels, nWidth, nHeight);
  // Both pushes come before the first change, so the caller's texture binding and unpack settings
  // are back after the pops.
  glPushAttrib(GL_TEXTURE_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A row length of 0 means that rows follow each other without gaps, as in vcRows; a value left
  // by other drawing code would make GL read the rows from wrong places.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (!m_nTexName) glGenTextures(1, &m_nTexName);
  glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_nTexName);
  // Replacing pixels needs storage of the same size. After deleteTexture there is none, so even an
  // unchanged size goes the other way.
  if (bHadTexture && nOldWidth == nWidth && nOldHeight == nHeight) {
    glTexSubImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, 0, 0, static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight),
                    GL_RGBA, GL_UNSIGNED_BYTE, vcRows.data());
  } else {
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, vcRows.data());
    ++m_nFullUploads;
  }
  glPopClientAttrib();
  glPopAttrib();
}

void GLString::drawWithBounds(float x, float y, float fWidth, float fHeight) {
  if (m_bRequiresUpdate) genTexture();
  // Tested after genTexture, which leaves no name when there was no context.
  if (!m_nTexName) return;
  const float tw = static_cast<float>(m_nTexWidth), th = static_cast<float>(m_nTexHeight);
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  // The colours are already multiplied by alpha, so the source factor is one. A half-covered white
  // pixel holds 128 and adds 128; with GL_SRC_ALPHA it would be multiplied again, to about 64, and
  // the letters would get dark edges.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_RECTANGLE_ARB);
  glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_nTexName);
  // The texture's colour replaces the current GL colour, so only the string's own colours count.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  // Rectangle textures take coordinates in pixels, not 0 to 1. Row 0 is the picture's bottom row,
  // so it belongs to the lower edge y.
  glTexCoord2f(0, 0), glVertex2f(x, y);
  glTexCoord2f(0, th), glVertex2f(x, y + fHeight);
  glTexCoord2f(tw, th), glVertex2f(x + fWidth, y + fHeight);
  glTexCoord2f(tw, 0), glVertex2f(x + fWidth, y);
  glEnd();
  glPopAttrib();
}

void GLString::drawAtPoint(float x, float y) {
  // The update has to come before the call below, which passes the texture's size: a changed text
  // would otherwise be stretched over the old one's rectangle.
  if (m_bRequiresUpdate) genTexture();
  if (m_nTexName) drawWithBounds(x, y, static_cast<float>(m_nTexWidth), static_cast<float>(m_nTexHeight));
}

// QvAgg2d: the 2D raster canvas of the vector drawings. It paints anti-aliased paths, shapes,
// gradients, images and text into an RGBA buffer that its caller owns, through AGG and AGG's
// FreeType engine. Every AGG and FreeType header stays in QvAgg2d.cpp; this header only names
// the canvas's own value types.
//
// Coordinates given to the canvas are world coordinates; the effective matrix maps them to the
// pixels of the attached buffer (x to the right, y from row 0 towards higher rows). Angles are in
// radians. One canvas is used by one thread at a time; it has no locks.
//
// Sections:
// ---- Value types ----
// ---- The canvas ----
// ---- Setup, clipping and conversions ----
// ---- Attributes ----
// ---- Transformations and state ----
// ---- Paths and shapes ----
// ---- Gradients, images and blur ----
// ---- Text ----
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <cstdint>
#include <memory>

class QvAgg2d : public boost::enable_shared_from_this<QvAgg2d> {
public:
  // ---- Value types ----
  // A colour of four 8-bit components, not premultiplied.
  struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    Color() = default;
    Color(unsigned red, unsigned green, unsigned blue, unsigned alpha = 255)
        : r(std::uint8_t(red & 0xFF)), g(std::uint8_t(green & 0xFF)), b(std::uint8_t(blue & 0xFF)),
          a(std::uint8_t(alpha & 0xFF)) {}
    bool operator==(const Color& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const Color& c) const { return !(*this == c); }
  };
  // A matrix in AGG's order: x' = m0·x + m2·y + m4, y' = m1·x + m3·y + m5.
  struct Transformations {
    double affineMatrix[6] = {1, 0, 0, 1, 0, 0};
  };
  struct Rect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  // A view of a caller-owned RGBA buffer (four bytes per pixel, rows stride bytes apart; a
  // negative stride stores the rows bottom-up). It owns no pixels.
  struct Image {
    std::uint8_t* pBuf = nullptr;
    unsigned nWidth = 0, nHeight = 0;
    int iStride = 0;
    Image() = default;
    Image(std::uint8_t* buf, unsigned width, unsigned height, int stride)
        : pBuf(buf), nWidth(width), nHeight(height), iStride(stride) {}
    std::uint8_t* Row(unsigned y) const;
    // Straight to premultiplied alpha and back, in place.
    void premultiply();
    void demultiply();
  };

  enum LineJoin : int { JoinMiter = 0, JoinRound = 2, JoinBevel = 3 };
  enum LineCap : int { CapButt = 0, CapSquare = 1, CapRound = 2 };
  // Horizontally left, right, centre; vertically 0 the baseline, 1 the top, 2 the middle.
  enum TextAlignment : int { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignTop = 1, AlignMiddle = 2 };
  enum DrawPathFlag : int { FillOnly = 0, StrokeOnly = 1, FillAndStroke = 2, FillWithLineColor = 3 };
  enum ViewportOption : int {
    Anisotropic = 0,
    XMinYMin,
    XMidYMin,
    XMaxYMin,
    XMinYMid,
    XMidYMid,
    XMaxYMid,
    XMinYMax,
    XMidYMax,
    XMaxYMax
  };
  enum WindowFitLogic : int { FitMeet = 0, FitSlice = 1 };
  enum Direction : int { CW = 0, CCW = 1 };
  enum FontCacheType : int { RasterFontCache = 0, VectorFontCache = 1 };
  enum ImageFilter : int {
    NoFilter = 0,
    Bilinear,
    Hanning,
    Hamming,
    Hermite,
    Quadric,
    Bicubic,
    Catrom,
    Spline16,
    Spline36,
    Blackman144
  };
  enum ImageResample : int { NoResample = 0, ResampleAlways = 1, ResampleOnZoomOut = 2 };
  enum spreadMethod_e : int { spreadPad = 0, spreadReflect = 1, spreadRepeat = 2 };
  enum gradientUnits_e : int { userSpaceOnUse = 0, objectBoundingBox = 1 };
  // AGG 2.4's compositing operations in 2.4's numbering, then plain alpha blending. Values outside
  // 0 to 28 paint as BlendAlpha.
  enum BlendMode : int {
    BlendClear = 0,
    BlendSrc,
    BlendDst,
    BlendSrcOver,
    BlendDstOver,
    BlendSrcIn,
    BlendDstIn,
    BlendSrcOut,
    BlendDstOut,
    BlendSrcAtop,
    BlendDstAtop,
    BlendXor,
    BlendAdd,
    BlendSub,
    BlendMultiply,
    BlendScreen,
    BlendOverlay,
    BlendDarken,
    BlendLighten,
    BlendColorDodge,
    BlendColorBurn,
    BlendHardLight,
    BlendSoftLight,
    BlendDifference,
    BlendExclusion,
    BlendContrast,
    BlendInvert,
    BlendInvertRgb,
    BlendAlpha
  };
  // The name of a blend mode's compositing operation in AGG's vocabulary ("comp_op_multiply";
  // "alpha" for BlendAlpha and for any value outside 0 to 28).
  static const char* blendModeName(int eMode);

  // A snapshot of the drawing state (no spread, opacity, image filter, viewport, path or font).
  struct State;

  // ---- The canvas ----
  QvAgg2d();
  ~QvAgg2d();
  QvAgg2d(const QvAgg2d&) = delete;
  QvAgg2d& operator=(const QvAgg2d&) = delete;

  // ---- Setup, clipping and conversions ----
  // Binds the canvas to the buffer: clip box to the whole buffer, effective matrix identity, line
  // width 1, black line and white fill, round caps and joins, left/baseline text, bilinear images,
  // master alpha and gamma 1, blend mode BlendAlpha. Everything else carries over.
  void attach(std::uint8_t* buf, unsigned width, unsigned height, int stride);
  void attach(const Image& img);
  void clipBox(double x1, double y1, double x2, double y2);
  Rect clipBox() const;
  // Every pixel of the buffer, or of the clip box, without blending.
  void clearAll(Color c);
  void clearAll(unsigned r, unsigned g, unsigned b, unsigned a = 255);
  void clearClipBox(Color c);
  void clearClipBox(unsigned r, unsigned g, unsigned b, unsigned a = 255);

  void worldToScreen(double& x, double& y) const;
  void screenToWorld(double& x, double& y) const;
  double worldToScreen(double scalar) const;
  double screenToWorld(double scalar) const;
  void alignPoint(double& x, double& y) const;
  bool inBox(double worldX, double worldY) const;

  // ---- Attributes ----
  void blendMode(BlendMode m);
  BlendMode blendMode() const;
  void imageBlendMode(BlendMode m);
  BlendMode imageBlendMode() const;
  void imageBlendColor(Color c);
  void imageBlendColor(unsigned r, unsigned g, unsigned b, unsigned a = 255);
  Color imageBlendColor() const;
  void masterAlpha(double a);
  double masterAlpha() const;
  void antiAliasGamma(double g);
  double antiAliasGamma() const;
  void updateRasterizerGamma();

  void fillColor(Color c);
  void fillColor(unsigned r, unsigned g, unsigned b, unsigned a = 255);
  Color fillColor() const;
  void noFill();
  void lineColor(Color c);
  void lineColor(unsigned r, unsigned g, unsigned b, unsigned a = 255);
  Color lineColor() const;
  void noLine();
  void lineWidth(double w);
  double lineWidth(double unused = 0.0) const;
  void lineCap(LineCap cap);
  LineCap lineCap() const;
  void lineJoin(LineJoin join);
  LineJoin lineJoin() const;
  void fillEvenOdd(bool evenOddFlag);
  bool fillEvenOdd() const;

  // ---- Transformations and state ----
  Transformations transformations() const;
  void transformations(const Transformations& tr);
  void resetTransformations();
  Transformations affine() const;
  void affine(const Transformations& tr);
  void matrix(const Transformations& tr);
  void rotate(double angle);
  void rotate(double angle, double cx, double cy);
  void scale(double sx, double sy);
  void scale(double s);
  void skew(double sx, double sy);
  void translate(double x, double y);
  void parallelogram(double x1, double y1, double x2, double y2, const double* para);
  void viewport(double worldX1, double worldY1, double worldX2, double worldY2, double screenX1, double screenY1,
                double screenX2, double screenY2, ViewportOption opt, WindowFitLogic fl);
  void updateTransformations();
  void saveStateTo(State& st) const;
  void restoreStateFrom(const State& st);

  // ---- Paths and shapes ----
  void resetPath();
  void moveTo(double x, double y);
  void moveRel(double dx, double dy);
  void lineTo(double x, double y);
  void lineRel(double dx, double dy);
  void horLineTo(double x);
  void horLineRel(double dx);
  void verLineTo(double y);
  void verLineRel(double dy);
  void arcTo(double rx, double ry, double angle, bool largeArcFlag, bool sweepFlag, double x, double y);
  void arcRel(double rx, double ry, double angle, bool largeArcFlag, bool sweepFlag, double dx, double dy);
  void quadricCurveTo(double xCtrl, double yCtrl, double xTo, double yTo);
  void quadricCurveRel(double dxCtrl, double dyCtrl, double dxTo, double dyTo);
  void quadricCurveTo(double xTo, double yTo);
  void quadricCurveRel(double dxTo, double dyTo);
  void cubicCurveTo(double xCtrl1, double yCtrl1, double xCtrl2, double yCtrl2, double xTo, double yTo);
  void cubicCurveRel(double dxCtrl1, double dyCtrl1, double dxCtrl2, double dyCtrl2, double dxTo, double dyTo);
  void cubicCurveTo(double xCtrl2, double yCtrl2, double xTo, double yTo);
  void cubicCurveRel(double dxCtrl2, double dyCtrl2, double dxTo, double dyTo);
  void addEllipse(double cx, double cy, double rx, double ry, Direction dir);
  void closePolygon();
  void drawPath(DrawPathFlag flag = FillAndStroke);
  // The stored path's commands and points, for inspection: AGG's command codes (1 move-to, 2
  // line-to, 3 quadric, 4 cubic, 15 | 0x40 a close).
  unsigned pathVertexCount() const;
  unsigned pathVertex(unsigned zi, double* x, double* y) const;

  void line(double x1, double y1, double x2, double y2);
  void triangle(double x1, double y1, double x2, double y2, double x3, double y3);
  void rectangle(double x1, double y1, double x2, double y2);
  void roundedRect(double x1, double y1, double x2, double y2, double r);
  void roundedRect(double x1, double y1, double x2, double y2, double rx, double ry);
  void roundedRect(double x1, double y1, double x2, double y2, double rxBottom, double ryBottom, double rxTop,
                   double ryTop);
  void roundedRect(double x1, double y1, double x2, double y2, double rx1, double ry1, double rx2, double ry2,
                   double rx3, double ry3, double rx4, double ry4);
  void ellipse(double cx, double cy, double rx, double ry);
  void arc(double cx, double cy, double rx, double ry, double start, double sweep);
  void star(double cx, double cy, double r1, double r2, double startAngle, int numRays);
  void curve(double x1, double y1, double x2, double y2, double x3, double y3);
  void curve(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
  void polygon(const double* xy, int numPoints);
  void polyline(const double* xy, int numPoints);

  // ---- Gradients, images and blur ----
  void fillLinearGradient(double x1, double y1, double x2, double y2, Color c1, Color c2, double profile = 1.0);
  void lineLinearGradient(double x1, double y1, double x2, double y2, Color c1, Color c2, double profile = 1.0);
  void fillRadialGradient(double x, double y, double r, Color c1, Color c2, double profile = 1.0);
  void lineRadialGradient(double x, double y, double r, Color c1, Color c2, double profile = 1.0);
  void fillRadialGradient(double x, double y, double r, Color c1, Color c2, Color c3);
  void lineRadialGradient(double x, double y, double r, Color c1, Color c2, Color c3);
  void fillRadialGradient(double x, double y, double r);
  void lineRadialGradient(double x, double y, double r);
  // Colour-table forms: 256 colours; gradient space spans 0 to 100 along the segment or radius.
  void fillLinearGradient(const Color* table, double x1, double y1, double x2, double y2, const Transformations& tr,
                          spreadMethod_e spread, gradientUnits_e units, double opacity);
  void lineLinearGradient(const Color* table, double x1, double y1, double x2, double y2, const Transformations& tr,
                          spreadMethod_e spread, gradientUnits_e units, double opacity);
  void fillRadialGradient(const Color* table, double cx, double cy, double r, double fx, double fy,
                          const Transformations& tr, spreadMethod_e spread, gradientUnits_e units, double opacity);
  void lineRadialGradient(const Color* table, double cx, double cy, double r, double fx, double fy,
                          const Transformations& tr, spreadMethod_e spread, gradientUnits_e units, double opacity);
  // The fill's and the stroke's colour tables (256 entries), for inspection.
  const Color* fillGradientTable() const;
  const Color* lineGradientTable() const;

  void imageFilter(ImageFilter f);
  ImageFilter imageFilter() const;
  void imageResample(ImageResample f);
  ImageResample imageResample() const;
  // Images are taken as premultiplied colours; they need to stay valid for the call only.
  void transformImage(const Image& img, const double* parallelogram);
  void transformImage(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2, const double* parallelogram);
  void transformImage(const Image& img, double dstX1, double dstY1, double dstX2, double dstY2);
  void transformImage(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2, double dstX1, double dstY1,
                      double dstX2, double dstY2);
  void transformImagePath(const Image& img, const double* parallelogram);
  void transformImagePath(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2, const double* parallelogram);
  void transformImagePath(const Image& img, double dstX1, double dstY1, double dstX2, double dstY2);
  void transformImagePath(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2, double dstX1, double dstY1,
                          double dstX2, double dstY2);
  void blendImage(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2, double dstX, double dstY,
                  unsigned alpha = 255);
  void blendImage(const Image& img, double dstX, double dstY, unsigned alpha = 255);
  void copyImage(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2, double dstX, double dstY);
  void copyImage(const Image& img, double dstX, double dstY);
  // AGG's stack blur of the whole attached buffer (radii up to 254; 0 leaves that direction).
  void blur(unsigned rx, unsigned ry);

  // ---- Text ----
  void flipText(bool flip);
  void font(const char* fileName, double height, bool bold = false, bool italic = false,
            FontCacheType ch = RasterFontCache, double angle = 0.0);
  double fontHeight() const;
  double fontAscent() const;
  void textAlignment(TextAlignment alignX, TextAlignment alignY);
  bool textHints() const;
  void textHints(bool hints);
  double textWidth(const wchar_t* str, unsigned len);
  double textWidth(const char* str, unsigned len);
  void text(double x, double y, const wchar_t* str, unsigned len, bool roundOff = false, double dx = 0.0,
            double dy = 0.0);
  void text(double x, double y, const char* str, unsigned len, bool roundOff = false, double dx = 0.0,
            double dy = 0.0);

  // The AGG objects and the state members, in QvAgg2d.cpp.
  struct Impl;

private:
  std::unique_ptr<Impl> m_p;
};

struct QvAgg2d::State {
  Rect m_clipBox;
  BlendMode m_blendMode = BlendAlpha;
  BlendMode m_imageBlendMode = BlendDst;
  Color m_imageBlendColor;
  double m_masterAlpha = 1.0;
  double m_antiAliasGamma = 1.0;
  Color m_fillColor;
  Color m_lineColor;
  Color m_fillGradient[256];
  Color m_lineGradient[256];
  LineCap m_lineCap = CapRound;
  LineJoin m_lineJoin = JoinRound;
  int m_fillGradientKind = 0;
  int m_lineGradientKind = 0;
  Transformations m_fillGradientMatrix;
  Transformations m_lineGradientMatrix;
  double m_fillGradientD1 = 0, m_lineGradientD1 = 0;
  double m_fillGradientD2 = 100, m_lineGradientD2 = 100;
  double m_textAngle = 0;
  TextAlignment m_textAlignX = AlignLeft, m_textAlignY = AlignLeft;
  bool m_textHints = true;
  double m_fontHeight = 0, m_fontAscent = 0, m_fontDescent = 0;
  FontCacheType m_fontCacheType = RasterFontCache;
  double m_lineWidth = 1.0;
  bool m_evenOddFlag = false;
  Transformations m_transform;
  Transformations m_userMatrix;
};

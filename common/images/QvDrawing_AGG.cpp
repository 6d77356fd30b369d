// The rasteriser of QvDrawing over AGG: every AGG header of the program stays in this file. Layers
// are drawn in order into a premultiplied RGBA picture; a blurred path or layer is drawn into a
// picture of its own, blurred and blended in. Text is drawn with FreeType in the DejaVu fonts,
// which stand in for the fonts the drawings name.
#include "images/QvDrawing.h"

#include <agg_basics.h>
#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_ellipse.h>
#include <agg_font_cache_manager.h>
#include <agg_font_freetype.h>
#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_scanline.h>
#include <agg_rounded_rect.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using PixFmt = agg::pixfmt_rgba32_pre;
using RenBase = agg::renderer_base<PixFmt>;
using RenSolid = agg::renderer_scanline_aa_solid<RenBase>;
using FontEngine = agg::font_engine_freetype_int32;
using FontManager = agg::font_cache_manager<FontEngine>;

constexpr unsigned kMaxSide = 8192;
constexpr int kFill = 0;
constexpr int kStroke = 1;

agg::rgba8 Colour(const std::array<double, 4>& af, double fOpacity = 1.0) {
  const auto c = [](double v) { return std::max(0.0, std::min(1.0, v)); };
  return agg::rgba8(agg::rgba(c(af[0]), c(af[1]), c(af[2]), c(af[3] * fOpacity))).premultiply();
}

// One picture with its AGG views.
struct Canvas {
  unsigned nNx, nNy;
  std::vector<std::uint8_t> vBytes;
  agg::rendering_buffer rbuf;
  PixFmt pixf;
  RenBase ren;
  Canvas(unsigned nx, unsigned ny)
      : nNx(nx), nNy(ny), vBytes(std::size_t(nx) * ny * 4, 0), rbuf(vBytes.data(), nx, ny, int(nx) * 4), pixf(rbuf),
        ren(pixf) {}
  template <class VertexSource>
  void Fill(VertexSource& vs, const agg::rgba8& c) {
    agg::rasterizer_scanline_aa<> ras;
    agg::scanline_u8 sl;
    ras.add_path(vs);
    agg::render_scanlines_aa_solid(ras, sl, ren, c);
  }
  template <class VertexSource>
  void Stroke(VertexSource& vs, double fWidth, const agg::rgba8& c) {
    agg::conv_stroke<VertexSource> stroke(vs);
    stroke.width(std::max(0.01, fWidth));
    Fill(stroke, c);
  }
  // Source over destination, the source scaled by the opacity (both premultiplied).
  void BlendIn(const Canvas& src, double fOpacity) {
    const double op = std::max(0.0, std::min(1.0, fOpacity));
    for (std::size_t zi = 0; zi < vBytes.size(); zi += 4) {
      const double a = src.vBytes[zi + 3] * op / 255.0;
      for (int k = 0; k < 4; ++k)
        vBytes[zi + k] = static_cast<std::uint8_t>(std::lround(src.vBytes[zi + k] * op + vBytes[zi + k] * (1.0 - a)));
    }
  }
  // Two passes of a box blur each way come close to a Gaussian of the radius. (AGG's stack blur
  // draws a use-after-free warning from GCC 12 inside its own arrays.)
  void Blur(double rx, double ry) {
    const int nx = static_cast<int>(std::max(0.0, std::min(254.0, rx)) + 0.5);
    const int ny = static_cast<int>(std::max(0.0, std::min(254.0, ry)) + 0.5);
    for (int pass = 0; pass < 2; ++pass) {
      if (nx > 0) BoxBlur(nx, 4, int(nNx), int(nNy), int(nNx) * 4);
      if (ny > 0) BoxBlur(ny, int(nNx) * 4, int(nNy), int(nNx), 4);
    }
  }
  // Blurs lines of n samples (step bytes apart) of count lines (lineStep bytes apart).
  void BoxBlur(int r, int step, int n, int count, int lineStep) {
    std::vector<std::uint32_t> vLine(std::size_t(n) * 4);
    for (int line = 0; line < count; ++line) {
      std::uint8_t* p = vBytes.data() + std::size_t(line) * lineStep;
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k) vLine[std::size_t(i) * 4 + k] = p[std::size_t(i) * step + k];
      const int nWindow = 2 * r + 1;
      for (int k = 0; k < 4; ++k) {
        std::uint32_t sum = 0;
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? vLine[std::size_t(i) * 4 + k] : 0;
        for (int i = 0; i < n; ++i) {
          p[std::size_t(i) * step + k] = static_cast<std::uint8_t>((sum + nWindow / 2) / nWindow);
          const int iOut = i - r, iIn = i + r + 1;
          if (iOut >= 0) sum -= vLine[std::size_t(iOut) * 4 + k];
          if (iIn < n) sum += vLine[std::size_t(iIn) * 4 + k];
        }
      }
    }
  }
};

void DrawShape(Canvas& canvas, const QvDrawingPath& path) {
  const double x0 = std::min(path.m_afRect[0], path.m_afRect[2]), x1 = std::max(path.m_afRect[0], path.m_afRect[2]);
  const double y0 = std::min(path.m_afRect[1], path.m_afRect[3]), y1 = std::max(path.m_afRect[1], path.m_afRect[3]);
  agg::path_storage ps;
  if (path.m_eShape == 2) {  // a rounded rectangle of the shape value's radius
    agg::rounded_rect rr(x0, y0, x1, y1, std::max(0.0, double(path.m_fShapeValue)));
    rr.normalize_radius();
    ps.concat_path(rr);
  } else {
    ps.move_to(x0, y0);
    ps.line_to(x1, y0);
    ps.line_to(x1, y1);
    ps.line_to(x0, y1);
    ps.close_polygon();
  }
  if (path.m_aeFill[kFill] != 0) canvas.Fill(ps, Colour(path.m_aafColor[kFill]));
  if (path.m_aeFill[kStroke] != 0) canvas.Stroke(ps, path.m_fLineWidth, Colour(path.m_aafColor[kStroke]));
}

void DrawPoints(Canvas& canvas, const QvDrawingPath& path) {
  const double r = std::max(0.5, double(path.m_fPointSize) / 2.0);
  const double w = std::max(1.0, r * 0.3);
  for (std::size_t zi = 0; zi + 1 < path.m_vfVertices.size(); zi += 2) {
    const double x = path.m_vfVertices[zi], y = path.m_vfVertices[zi + 1];
    if (path.m_ePointStyle == QvDrawingPath::kPointCross) {
      agg::path_storage ps;
      const double d = r * 0.7;
      ps.move_to(x - d, y - d);
      ps.line_to(x + d, y + d);
      ps.move_to(x - d, y + d);
      ps.line_to(x + d, y - d);
      canvas.Stroke(ps, w, Colour(path.m_aafColor[kStroke]));
    } else if (path.m_ePointStyle == QvDrawingPath::kPointRing) {
      agg::ellipse e(x, y, r - w / 2.0, r - w / 2.0, 32);
      canvas.Stroke(e, w, Colour(path.m_aafColor[kStroke]));
    } else {
      agg::ellipse e(x, y, r, r, 32);
      canvas.Fill(e, Colour(path.m_aafColor[kFill]));
    }
  }
}

void DrawLines(Canvas& canvas, const QvDrawingPath& path) {
  agg::path_storage ps;
  for (std::size_t zi = 0; zi + 3 < path.m_vfVertices.size(); zi += 4) {
    ps.move_to(path.m_vfVertices[zi], path.m_vfVertices[zi + 1]);
    ps.line_to(path.m_vfVertices[zi + 2], path.m_vfVertices[zi + 3]);
  }
  canvas.Stroke(ps, path.m_fLineWidth, Colour(path.m_aafColor[kStroke]));
}

void DrawOutline(Canvas& canvas, const QvDrawingPath& path) {
  agg::path_storage ps;
  const std::size_t n = path.m_vfVertices.size() / 2;
  std::vector<std::size_t> vziCurve;  // curve vertices waiting for their third
  for (std::size_t zi = 0; zi < n; ++zi) {
    const double x = path.m_vfVertices[2 * zi], y = path.m_vfVertices[2 * zi + 1];
    const bool bCurve = zi < path.m_veVertexStatus.size() && path.m_veVertexStatus[zi] == QvDrawingPath::kVertexCurve;
    if (zi == 0) {
      ps.move_to(x, y);
    } else if (!bCurve) {
      ps.line_to(x, y);
    } else {
      vziCurve.push_back(zi);
      if (vziCurve.size() == 3) {
        const float* v = path.m_vfVertices.data();
        ps.curve4(v[2 * vziCurve[0]], v[2 * vziCurve[0] + 1], v[2 * vziCurve[1]], v[2 * vziCurve[1] + 1], x, y);
        vziCurve.clear();
      }
    }
  }
  // An unfinished curve ends in lines through its points.
  for (const std::size_t zi : vziCurve) ps.line_to(path.m_vfVertices[2 * zi], path.m_vfVertices[2 * zi + 1]);
  ps.close_polygon();
  agg::conv_curve<agg::path_storage> curve(ps);
  if (path.m_aeFill[kFill] != 0) canvas.Fill(curve, Colour(path.m_aafColor[kFill]));
  if (path.m_aeFill[kStroke] != 0) canvas.Stroke(curve, path.m_fLineWidth, Colour(path.m_aafColor[kStroke]));
}

void DrawPath(Canvas& canvas, const QvDrawingPath& path) {
  switch (path.m_eKind) {
    case QvDrawingPath::kOutline: DrawOutline(canvas, path); break;
    case QvDrawingPath::kPoints: DrawPoints(canvas, path); break;
    case QvDrawingPath::kLines: DrawLines(canvas, path); break;
    default: DrawShape(canvas, path); break;
  }
}

const char* FontFile(const QvDrawingText& text) {
  if (text.m_bBold && text.m_bOblique) return "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
  if (text.m_bBold) return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  if (text.m_bOblique) return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// A missing font draws no text: the rest of the picture stands.
void DrawText(Canvas& canvas, const QvDrawingLayer& layer) {
  const QvDrawingText& text = layer.m_text;
  if (text.m_wszText.empty() || !(text.m_fSize > 0.0f)) return;
  FontEngine engine;
  FontManager manager(engine);
  if (!engine.load_font(FontFile(text), 0, agg::glyph_ren_agg_gray8)) return;
  engine.flip_y(true);
  engine.hinting(true);
  engine.height(text.m_fSize);
  engine.width(text.m_fSize);

  double fWidth = 0.0, yUnused = 0.0;
  for (const wchar_t wc : text.m_wszText) {
    const agg::glyph_cache* pGlyph = manager.glyph(static_cast<unsigned>(wc));
    if (!pGlyph) continue;
    manager.add_kerning(&fWidth, &yUnused);
    fWidth += pGlyph->advance_x;
  }
  const double x0 = layer.m_afBox[0], y0 = layer.m_afBox[1], x1 = layer.m_afBox[2], y1 = layer.m_afBox[3];
  double x = x0;
  if (text.m_eAlign == 1) x = x0 + (x1 - x0 - fWidth) / 2.0;
  else if (text.m_eAlign == 2) x = x1 - fWidth;
  // The baseline puts the capitals' middle on the box's middle.
  double y = y0 + (y1 - y0) / 2.0 + engine.ascender() * 0.35;

  RenSolid ren(canvas.ren);
  ren.color(Colour(text.m_afColor));
  manager.reset_last_glyph();
  for (const wchar_t wc : text.m_wszText) {
    const agg::glyph_cache* pGlyph = manager.glyph(static_cast<unsigned>(wc));
    if (!pGlyph) continue;
    manager.add_kerning(&x, &y);
    manager.init_embedded_adaptors(pGlyph, x, y);
    if (pGlyph->data_type == agg::glyph_data_gray8)
      agg::render_scanlines(manager.gray8_adaptor(), manager.gray8_scanline(), ren);
    x += pGlyph->advance_x;
    y += pGlyph->advance_y;
  }
}

void DrawLayer(Canvas& canvas, const QvDrawingLayer& layer) {
  if (layer.m_bText) {
    DrawText(canvas, layer);
    return;
  }
  for (const boost::shared_ptr<QvDrawingPath>& spPath : layer.m_vspPaths) {
    if (!spPath) continue;
    if (!spPath->m_bBlur) {
      DrawPath(canvas, *spPath);
      continue;
    }
    Canvas blurred(canvas.nNx, canvas.nNy);
    DrawPath(blurred, *spPath);
    blurred.Blur(spPath->m_fBlurRadiusX, spPath->m_fBlurRadiusY);
    canvas.BlendIn(blurred, spPath->m_fBlendOpacity);
  }
}

}  // namespace

bool QvDrawing::Render(std::vector<std::uint8_t>& vRGBA) const {
  if (m_nNx == 0 || m_nNy == 0 || m_nNx > kMaxSide || m_nNy > kMaxSide) return false;
  Canvas canvas(m_nNx, m_nNy);
  for (const boost::shared_ptr<QvDrawingLayer>& spLayer : m_vspLayers) {
    if (!spLayer) continue;
    if (!spLayer->m_bBlur) {
      DrawLayer(canvas, *spLayer);
      continue;
    }
    Canvas blurred(m_nNx, m_nNy);
    DrawLayer(blurred, *spLayer);
    blurred.Blur(spLayer->m_fBlurRadiusX, spLayer->m_fBlurRadiusY);
    canvas.BlendIn(blurred, spLayer->m_fBlendStrength);
  }
  // Back to straight alpha for the callers.
  vRGBA.assign(canvas.vBytes.begin(), canvas.vBytes.end());
  for (std::size_t zi = 0; zi < vRGBA.size(); zi += 4) {
    const unsigned a = vRGBA[zi + 3];
    if (a == 0 || a == 255) continue;
    for (int k = 0; k < 3; ++k) vRGBA[zi + k] = static_cast<std::uint8_t>(std::min(255u, (vRGBA[zi + k] * 255u + a / 2) / a));
  }
  return true;
}

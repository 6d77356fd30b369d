// The 2D raster canvas over AGG 2.6 and its FreeType engine: the one unit of the program that
// includes their headers. Our blend-mode numbering is AGG 2.4's; 2.6 dropped four of its
// compositing operations and renumbered the rest, so the compositing pixel formats go through a
// table of our own, in our numbering, that holds 2.6's operations by name and our four.
//
// Sections:
// ---- Compositing operations ----
// ---- Pixel formats and the canvas's members ----
// ---- Painting templates ----
// ---- Value types ----
// ---- Setup, clipping and conversions ----
// ---- Attributes ----
// ---- Transformations and state ----
// ---- Paths ----
// ---- Shapes ----
// ---- Gradients ----
// ---- Images and blur ----
// ---- Text ----
#include "images/QvAgg2d.h"

#include "basics/QvSystemLog.h"

#include <agg_basics.h>
#include <agg_bezier_arc.h>
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_font_cache_manager.h>
#include <agg_font_freetype.h>
#include <agg_image_accessors.h>
#include <agg_image_filters.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_blur.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_rounded_rect.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_gradient.h>
#include <agg_span_image_filter_rgba.h>
#include <agg_span_interpolator_linear.h>
#include <agg_trans_affine.h>
#include <agg_trans_viewport.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Order = agg::order_rgba;
using Rgba8 = agg::rgba8;
using Value = Rgba8::value_type;

// ---- Compositing operations ----
// The four operations of AGG 2.4 that 2.6 lacks, in the form of 2.6's own blenders (straight
// double arithmetic on premultiplied values, coverage applied to the source first).
struct CompOpMinus : agg::blender_base<Rgba8, Order> {
  // Dca' = Dca - Sca, Da' = Sa + Da - Sa.Da
  static void blend_pix(Value* p, Value r, Value g, Value b, Value a, agg::cover_type cover) {
    agg::rgba s = get(r, g, b, a, cover);
    if (s.a <= 0) return;
    agg::rgba d = get(p);
    // Alpha may be updated before the colours here, since the three subtractions don't read it.
    // The inverting operations below do read it and so change it last.
    d.a += s.a - s.a * d.a;
    d.r = std::max(d.r - s.r, 0.0);
    d.g = std::max(d.g - s.g, 0.0);
    d.b = std::max(d.b - s.b, 0.0);
    set(p, agg::clip(d));
  }
};
struct CompOpContrast : agg::blender_base<Rgba8, Order> {
  // The destination stretched about half its alpha by twice the source's distance from half its
  // alpha; the alpha stays.
  static void blend_pix(Value* p, Value r, Value g, Value b, Value a, agg::cover_type cover) {
    agg::rgba s = get(r, g, b, a, cover);
    agg::rgba d = get(p);
    // A source channel at half its alpha gives the factor 1 and changes nothing. With both alphas
    // 1, a destination of 0.75 and a source of 0.75, the result is 0.25 * 1.5 + 0.5 = 0.875; a
    // source of 0 gives 0.5, the middle. A source without alpha also gives the factor 1, so no
    // early return is needed.
    const double d2a = d.a / 2, s2a = s.a / 2;
    const auto one = [&](double dc, double sc) { return std::min(d.a, std::max(0.0, (dc - d2a) * ((sc - s2a) * 2 + 1) + d2a)); };
    d.r = one(d.r, s.r);
    d.g = one(d.g, s.g);
    d.b = one(d.b, s.b);
    set(p, agg::clip(d));
  }
};
struct CompOpInvert : agg::blender_base<Rgba8, Order> {
  // Dca' = (Da - Dca).Sa + Dca.(1 - Sa), Da' = Sa + Da - Sa.Da
  static void blend_pix(Value* p, Value r, Value g, Value b, Value a, agg::cover_type cover) {
    agg::rgba s = get(r, g, b, a, cover);
    if (s.a <= 0) return;
    agg::rgba d = get(p);
    // These lines need the destination's old alpha, so the update of d.a has to stay after them.
    // With d.a = 1, d.r = 0.2 and s.a = 0.5 the result is 0.8 * 0.5 + 0.2 * 0.5 = 0.5.
    d.r = (d.a - d.r) * s.a + d.r * (1 - s.a);
    d.g = (d.a - d.g) * s.a + d.g * (1 - s.a);
    d.b = (d.a - d.b) * s.a + d.b * (1 - s.a);
    d.a += s.a - s.a * d.a;
    set(p, agg::clip(d));
  }
};
struct CompOpInvertRgb : agg::blender_base<Rgba8, Order> {
  // Dca' = (Da - Dca).Sca + Dca.(1 - Sa), Da' = Sa + Da - Sa.Da
  static void blend_pix(Value* p, Value r, Value g, Value b, Value a, agg::cover_type cover) {
    agg::rgba s = get(r, g, b, a, cover);
    if (s.a <= 0) return;
    agg::rgba d = get(p);
    // The inverted part is weighted by the source's own channel, the kept part by its alpha. An
    // opaque source of 0.5 over an opaque 0.25 gives 0.75 * 0.5 + 0 = 0.375, and an opaque black
    // source gives 0. As above, d.a is changed last because the colours are taken from its old
    // value.
    d.r = (d.a - d.r) * s.r + d.r * (1 - s.a);
    d.g = (d.a - d.g) * s.g + d.g * (1 - s.a);
    d.b = (d.a - d.b) * s.b + d.b * (1 - s.a);
    d.a += s.a - s.a * d.a;
    set(p, agg::clip(d));
  }
};

using CompOpFunc = void (*)(Value*, Value, Value, Value, Value, agg::cover_type);
// One row of the operation table: the name that blendModeName returns and the function that both
// adaptors call. The row's place is its blend mode number, so rows can't be moved. The table is
// sized by BlendAlpha, not by its initialisers: a mode added to the enumeration without a row here
// would get a null function.
struct CompOpEntry {
  const char* szName;
  CompOpFunc pFunc;
};
template <template <class, class> class Op>
constexpr CompOpFunc Agg() {
  // Taking the address fixes the signature to CompOpFunc, so an operation whose blend_pix had
  // other parameters would not compile instead of being called wrongly.
  return &Op<Rgba8, Order>::blend_pix;
}

// Our numbering (AGG 2.4's), each entry 2.6's operation of that name or one of ours.
const CompOpEntry s_aCompOps[QvAgg2d::BlendAlpha] = {
    {"comp_op_clear", Agg<agg::comp_op_rgba_clear>()},
    {"comp_op_src", Agg<agg::comp_op_rgba_src>()},
    {"comp_op_dst", Agg<agg::comp_op_rgba_dst>()},
    {"comp_op_src_over", Agg<agg::comp_op_rgba_src_over>()},
    {"comp_op_dst_over", Agg<agg::comp_op_rgba_dst_over>()},
    {"comp_op_src_in", Agg<agg::comp_op_rgba_src_in>()},
    {"comp_op_dst_in", Agg<agg::comp_op_rgba_dst_in>()},
    {"comp_op_src_out", Agg<agg::comp_op_rgba_src_out>()},
    {"comp_op_dst_out", Agg<agg::comp_op_rgba_dst_out>()},
    {"comp_op_src_atop", Agg<agg::comp_op_rgba_src_atop>()},
    {"comp_op_dst_atop", Agg<agg::comp_op_rgba_dst_atop>()},
    {"comp_op_xor", Agg<agg::comp_op_rgba_xor>()},
    {"comp_op_plus", Agg<agg::comp_op_rgba_plus>()},
    {"comp_op_minus", &CompOpMinus::blend_pix},
    {"comp_op_multiply", Agg<agg::comp_op_rgba_multiply>()},
    {"comp_op_screen", Agg<agg::comp_op_rgba_screen>()},
    {"comp_op_overlay", Agg<agg::comp_op_rgba_overlay>()},
    {"comp_op_darken", Agg<agg::comp_op_rgba_darken>()},
    {"comp_op_lighten", Agg<agg::comp_op_rgba_lighten>()},
    {"comp_op_color_dodge", Agg<agg::comp_op_rgba_color_dodge>()},
    {"comp_op_color_burn", Agg<agg::comp_op_rgba_color_burn>()},
    {"comp_op_hard_light", Agg<agg::comp_op_rgba_hard_light>()},
    {"comp_op_soft_light", Agg<agg::comp_op_rgba_soft_light>()},
    {"comp_op_difference", Agg<agg::comp_op_rgba_difference>()},
    {"comp_op_exclusion", Agg<agg::comp_op_rgba_exclusion>()},
    {"comp_op_contrast", &CompOpContrast::blend_pix},
    {"comp_op_invert", &CompOpInvert::blend_pix},
    {"comp_op_invert_rgb", &CompOpInvertRgb::blend_pix},
};

// The compositing adaptors of pixel formats 2 and 4 over our table: the straight one
// premultiplies the source, the premultiplied one takes it as it is.
struct CompOpAdaptor {
  using color_type = Rgba8;
  using order_type = Order;
  using value_type = Value;
  using calc_type = Rgba8::calc_type;
  using long_type = Rgba8::long_type;
  static void blend_pix(unsigned op, Value* p, Value r, Value g, Value b, Value a, agg::cover_type cover) {
    // The operation is picked by table index for each pixel, so the range check stands here too: a
    // number outside the table is painted as source-over and never indexes past the end. Coverage
    // is handed on apart from the colour, since the operation applies it itself; multiplying it in
    // here would count it twice.
    s_aCompOps[op < unsigned(QvAgg2d::BlendAlpha) ? op : unsigned(QvAgg2d::BlendSrcOver)].pFunc(
        p, Rgba8::multiply(r, a), Rgba8::multiply(g, a), Rgba8::multiply(b, a), a, cover);
  }
};
struct CompOpAdaptorPre {
  using color_type = Rgba8;
  using order_type = Order;
  using value_type = Value;
  using calc_type = Rgba8::calc_type;
  using long_type = Rgba8::long_type;
  static void blend_pix(unsigned op, Value* p, Value r, Value g, Value b, Value a, agg::cover_type cover) {
    s_aCompOps[op < unsigned(QvAgg2d::BlendAlpha) ? op : unsigned(QvAgg2d::BlendSrcOver)].pFunc(p, r, g, b, a, cover);
  }
};

// ---- Pixel formats and the canvas's members ----
using PixFmt = agg::pixfmt_alpha_blend_rgba<agg::blender_rgba<Rgba8, Order>, agg::rendering_buffer>;
using PixFmtComp = agg::pixfmt_custom_blend_rgba<CompOpAdaptor, agg::rendering_buffer>;
using PixFmtPre = agg::pixfmt_alpha_blend_rgba<agg::blender_rgba_pre<Rgba8, Order>, agg::rendering_buffer>;
using PixFmtCompPre = agg::pixfmt_custom_blend_rgba<CompOpAdaptorPre, agg::rendering_buffer>;
using RendererBase = agg::renderer_base<PixFmt>;
using RendererBaseComp = agg::renderer_base<PixFmtComp>;
using RendererBasePre = agg::renderer_base<PixFmtPre>;
using RendererBaseCompPre = agg::renderer_base<PixFmtCompPre>;
using RendererSolid = agg::renderer_scanline_aa_solid<RendererBase>;
using RendererSolidComp = agg::renderer_scanline_aa_solid<RendererBaseComp>;
using PathStorage = agg::path_storage;
using ConvCurve = agg::conv_curve<PathStorage>;
using ConvStroke = agg::conv_stroke<ConvCurve>;
using PathTransform = agg::conv_transform<ConvCurve>;
using StrokeTransform = agg::conv_transform<ConvStroke>;
using FontEngine = agg::font_engine_freetype_int32;
using FontCacheManager = agg::font_cache_manager<FontEngine>;
using Interpolator = agg::span_interpolator_linear<>;
using SpanAllocator = agg::span_allocator<Rgba8>;

// Half the square root of two. The scalar conversions send the diagonal (s, s) through the matrix,
// and its length is s times the square root of two; this factor takes that out again. At a uniform
// scale of 3 the scalar 1 becomes (3, 3), of length 4.243, and so 3.
constexpr double kSqrt2Half = double(0.7071068f);

Rgba8 ToAgg(const QvAgg2d::Color& c) { return Rgba8(c.r, c.g, c.b, c.a); }
QvAgg2d::Color FromAgg(const Rgba8& c) { return QvAgg2d::Color(c.r, c.g, c.b, c.a); }
// The six numbers pass in AGG's own order, as FromAgg's store_to writes them, so a matrix
// converted there and back is unchanged.
agg::trans_affine ToAgg(const QvAgg2d::Transformations& t) { return agg::trans_affine(t.affineMatrix); }
QvAgg2d::Transformations FromAgg(const agg::trans_affine& m) {
  QvAgg2d::Transformations t;
  m.store_to(t.affineMatrix);
  return t;
}

// c1 moved towards c2 by t, in the 8-bit steps of AGG's rgba8 gradient.
Rgba8 Lerp(const Rgba8& c1, const Rgba8& c2, double t) {
  // The parameter becomes a whole number of 256ths, so t = 1 gives 256 and lands exactly on c2.
  const int ik = int(t * 256 + 0.5);
  const auto one = [ik](int a, int b) {
    const int d = (b - a) * ik;
    // Division rounded down, also for a falling channel, where plain integer division would round
    // towards zero. From 10 to 7 at t = 0.5, d is -384 and q is -2, which gives 8; rounding
    // towards zero would give 9.
    const int q = d >= 0 ? d / 256 : -((-d + 255) / 256);
    return unsigned((a + q) & 0xFF);
  };
  return Rgba8(one(c1.r, c2.r), one(c1.g, c2.g), one(c1.b, c2.b), one(c1.a, c2.a));
}

// The colour function of every gradient span: the table's colours with the alpha scaled by k/256.
struct GradientOpacity {
  // Borrowed from the Paint being drawn, so the Paint must outlive the span that holds this
  // object.
  const Rgba8* pTable;
  int k;
  static unsigned size() { return 256; }
  Rgba8 operator[](unsigned zi) const {
    Rgba8 c = pTable[zi];
    // A k of 256 leaves the alpha as it is; a k of 128 turns 255 into 127. The table itself isn't
    // changed, so the opacity can differ between paints without building the colours again.
    c.a = Value((unsigned(c.a) * unsigned(k)) >> 8);
    return c;
  }
};

// The rasterizer's coverage curve: the gamma power times the master alpha, capped at 1.
struct CoverageCurve {
  // The rasterizer samples this curve into a table of its own when it is set and keeps no link to
  // these values. A change of either therefore needs UpdateGamma before the next drawing. With
  // alpha 0.5 and gamma 1, full coverage becomes 0.5; the cap keeps an alpha above 1 from leaving
  // the coverage range.
  double fAlpha, fGamma;
  double operator()(double x) const { return std::min(1.0, std::pow(x, fGamma) * fAlpha); }
};

// One paint: solid or gradient, for the fill or for the stroke.
struct Paint {
  // For a gradient this colour isn't painted, but drawPath still tests its alpha to decide whether
  // there is anything to draw. That is why the gradient setters store opaque black here: after
  // noFill a gradient would otherwise stay invisible.
  Rgba8 color = Rgba8(0, 0, 0, 255);
  Rgba8 table[256];
  // 0 is solid, 1 linear, 2 radial and 3 radial with a focus away from the centre; render treats
  // any other number as solid.
  int kind = 0;
  // Maps a device pixel back into the gradient's own space, so it is the inverse of the placement
  // the setters build.
  agg::trans_affine matrix;
  // The distances in gradient space at which the table begins and ends. For kind 3 they hold the
  // focus offset instead, and render uses the fixed range 0 to 100.
  double d1 = 0, d2 = 100;
  int spread = QvAgg2d::spreadPad;
  double opacity = 1.0;
};

}  // namespace

// The AGG objects here are chained by address: the pixel formats refer to rbuf, the base renderers
// to the formats, the solid renderers to the bases, the converters to path and transform. A member
// must therefore be declared after those it refers to, and an Impl can't be copied or moved, which
// is why the canvas holds it by pointer. In exchange, a change to rbuf, path or transform is seen
// by the whole chain at once.
struct QvAgg2d::Impl {
  agg::rendering_buffer rbuf;
  PixFmt pixFormat{rbuf};
  PixFmtComp pixFormatComp{rbuf};
  PixFmtPre pixFormatPre{rbuf};
  PixFmtCompPre pixFormatCompPre{rbuf};
  RendererBase renBase{pixFormat};
  RendererBaseComp renBaseComp{pixFormatComp};
  RendererBasePre renBasePre{pixFormatPre};
  RendererBaseCompPre renBaseCompPre{pixFormatCompPre};
  RendererSolid renSolid{renBase};
  RendererSolidComp renSolidComp{renBaseComp};
  SpanAllocator allocator;
  agg::scanline_u8 scanline;
  // Shared by shapes and images: each drawing resets it, adds one outline and sweeps it. Its clip
  // box, filling rule and coverage curve survive the reset.
  agg::rasterizer_scanline_aa<> rasterizer;

  PathStorage path;
  // The matrix that drawing uses: userMatrix followed by viewportMatrix, or whatever
  // transformations() stored directly. It must be changed in place, since pathTransform and
  // strokeTransform keep its address.
  agg::trans_affine transform;
  agg::trans_affine viewportMatrix;
  agg::trans_affine userMatrix;
  ConvCurve convCurve{path};
  ConvStroke convStroke{convCurve};
  PathTransform pathTransform{convCurve, transform};
  // The stroke is built in world units and transformed afterwards, so the line width grows with
  // the scale and a skew slants the line's outline as well.
  StrokeTransform strokeTransform{convStroke, transform};

  // The box as the caller gave it, in doubles and before it is cut to the buffer. The getter and
  // the saved state use this one; the renderers hold their own whole-pixel box.
  Rect clipBox;
  BlendMode blendMode = BlendAlpha;
  BlendMode imageBlendMode = BlendDst;
  Rgba8 imageBlendColor = Rgba8(0, 0, 0, 255);
  double masterAlpha = 1.0;
  double antiAliasGamma = 1.0;
  Paint fill, line;
  LineCap lineCap = CapRound;
  LineJoin lineJoin = JoinRound;
  double textAngle = 0;
  TextAlignment textAlignX = AlignLeft, textAlignY = AlignLeft;
  bool textHints = true;
  double fontHeight = 0, fontAscent = 0, fontDescent = 0;
  FontCacheType fontCacheType = RasterFontCache;
  ImageFilter imageFilter = Bilinear;
  ImageResample imageResample = NoResample;
  agg::image_filter_lut imageFilterLut;
  double lineWidth = 1.0;
  bool evenOddFlag = false;
  double startX = 0, startY = 0;

  FontEngine fontEngine{32};
  // Whether the last call of font found a face. The text functions check it before they touch the
  // font cache.
  bool bFace = false;  // the last font loaded
  FontCacheManager fontCache{fontEngine, 32};

  Impl() {
    fill.color = Rgba8(255, 255, 255, 255);
    line.color = Rgba8(0, 0, 0, 255);
    // Cap and join are cast straight to AGG's enumerations, so our enumerators must keep AGG's
    // numbers.
    convStroke.line_cap(agg::line_cap_e(lineCap));
    convStroke.line_join(agg::line_join_e(lineJoin));
    // Brings the weight table in step with imageFilter's starting value, Bilinear. The table is
    // needed for Bilinear too, because the resampling span reads its weights from it.
    imageFilterLut.calculate(agg::image_filter_bilinear(), true);
  }
  void SetApproximationScale(double s) {
    // Curves are flattened before the transformation, so the flattening must know how much the
    // result will be enlarged. Both converters get the scale, the second for its round caps and
    // joins.
    convCurve.approximation_scale(s);
    convStroke.approximation_scale(s);
  }
  void UpdateGamma() { rasterizer.gamma(CoverageCurve{masterAlpha, antiAliasGamma}); }
  // Plain alpha blending: BlendAlpha and every value outside the compositing operations.
  friend bool Plain(const Impl& p) { return unsigned(p.blendMode) >= unsigned(BlendAlpha); }
  // An end-of-polygon command isn't a vertex, so this is false for an empty path and for one that
  // has just been closed.
  bool LastIsVertex() const { return path.total_vertices() > 0 && agg::is_vertex(path.vertices().last_command()); }
};

// ---- Painting templates ----
// The painting behind render, one instance per renderer family.
struct QvAgg2dRenderer {
  // Paints the outline held by the rasterizer with one gradient. Func gives the distance of a
  // point in gradient space, the range d1 to d2 is stretched over the 256 colours, and spread says
  // what happens outside it: pad holds the end colours, reflect runs back and forth, repeat starts
  // again.
  template <class BaseRenderer, class GradientFunction, class ColorFunction>
  static void render_gradient(QvAgg2d::Impl& p, BaseRenderer& renBase, const GradientFunction& func,
                              const ColorFunction& colors, Interpolator& interp, double d1, double d2, int spread) {
    const auto draw = [&](const auto& gradient) {
      using Gradient = std::decay_t<decltype(gradient)>;
      using Span = agg::span_gradient<Rgba8, Interpolator, Gradient, ColorFunction>;
      // The span refers to the function and the colours rather than owning them, so both are kept
      // as locals that live until the scanlines are painted.
      Gradient g = gradient;
      ColorFunction c = colors;
      Span span(interp, g, c, d1, d2);
      agg::renderer_scanline_aa<BaseRenderer, SpanAllocator, Span> ren(renBase, p.allocator, span);
      agg::render_scanlines(p.rasterizer, p.scanline, ren);
    };
    switch (spread) {
      case QvAgg2d::spreadPad: draw(func); break;
      // The adaptors refer to func too. It is a temporary of the caller, which lasts until
      // render_gradient has returned.
      case QvAgg2d::spreadReflect: draw(agg::gradient_reflect_adaptor<GradientFunction>(func)); break;
      case QvAgg2d::spreadRepeat: draw(agg::gradient_repeat_adaptor<GradientFunction>(func)); break;
      default: assert(!"unknown spread method"); break;
    }
  }

  // Paints the rasterized outline with the fill's or the line's paint, whichever kind it is. The
  // caller has already put the outline into the rasterizer and chosen the renderer pair that suits
  // the blend mode.
  template <class BaseRenderer, class SolidRenderer>
  static void render(QvAgg2d::Impl& p, BaseRenderer& renBase, SolidRenderer& renSolid, bool fillColor) {
    Paint& paint = fillColor ? p.fill : p.line;
    Interpolator interp(paint.matrix);
    // The opacity in 256ths, rounded: 1.0 becomes 256, which leaves the table's alpha unchanged.
    const GradientOpacity colors{paint.table, int(paint.opacity * 256 + 0.5)};
    switch (paint.kind) {
      case 1: render_gradient(p, renBase, agg::gradient_x(), colors, interp, paint.d1, paint.d2, paint.spread); break;
      case 2:
        render_gradient(p, renBase, agg::gradient_radial(), colors, interp, paint.d1, paint.d2, paint.spread);
        break;
      case 3:
        // Here d1 and d2 are the focus, in a space where the gradient's circle has radius 100; the
        // colour range is therefore given as 0 to 100.
        render_gradient(p, renBase, agg::gradient_radial_focus(100, paint.d1, paint.d2), colors, interp, 0, 100,
                        paint.spread);
        break;
      default:
        renSolid.color(paint.color);
        agg::render_scanlines(p.rasterizer, p.scanline, renSolid);
        break;
    }
  }

  // A raster glyph from the font cache's scan lines: the fill paint, pad spread, solid for any
  // kind but the two plain gradients.
  template <class BaseRenderer, class SolidRenderer, class Adaptor, class Scanline>
  static void render(QvAgg2d::Impl& p, BaseRenderer& renBase, SolidRenderer& renSolid, Adaptor& ras, Scanline& sl) {
    // The coverage comes from the glyph in the font cache, not from the canvas's rasterizer, so
    // that one's filling rule and coverage curve have no part in it.
    Paint& paint = p.fill;
    if (paint.kind == 1 || paint.kind == 2) {
      Interpolator interp(paint.matrix);
      const GradientOpacity colors{paint.table, int(paint.opacity * 256 + 0.5)};
      const auto draw = [&](const auto& gradient) {
        using Gradient = std::decay_t<decltype(gradient)>;
        using Span = agg::span_gradient<Rgba8, Interpolator, Gradient, GradientOpacity>;
        Gradient g = gradient;
        GradientOpacity c = colors;
        Span span(interp, g, c, paint.d1, paint.d2);
        agg::renderer_scanline_aa<BaseRenderer, SpanAllocator, Span> ren(renBase, p.allocator, span);
        agg::render_scanlines(ras, sl, ren);
      };
      if (paint.kind == 1) draw(agg::gradient_x());
      else draw(agg::gradient_radial());
      return;
    }
    renSolid.color(paint.color);
    agg::render_scanlines(ras, sl, renSolid);
  }

  // Paints the rasterized outline with image pixels. Source delivers premultiplied pixels, interp
  // takes a device pixel to its place in the image, and mtx is that same inverted matrix, used
  // here to measure the scale.
  template <class BaseRenderer, class Source>
  static void renderImage(QvAgg2d::Impl& p, Source& source, BaseRenderer& renBase, Interpolator& interp,
                          const agg::trans_affine& mtx) {
    const auto draw = [&](auto& span) {
      using Span = std::decay_t<decltype(span)>;
      agg::renderer_scanline_aa<BaseRenderer, SpanAllocator, Span> ren(renBase, p.allocator, span);
      agg::render_scanlines(p.rasterizer, p.scanline, ren);
    };
    // How many image pixels one device pixel steps over in each direction of the image. A 200
    // pixel image drawn 100 pixels wide gives 2 and counts as zoomed out; drawn 180 wide it gives
    // 1.11, under the limit of 1.125, and is filtered the ordinary way.
    const double sx = std::sqrt(mtx.sx * mtx.sx + mtx.shx * mtx.shx);
    const double sy = std::sqrt(mtx.shy * mtx.shy + mtx.sy * mtx.sy);
    const bool bResample = p.imageResample == QvAgg2d::ResampleAlways ||
                           (p.imageResample == QvAgg2d::ResampleOnZoomOut && (sx > 1.125 || sy > 1.125));
    // The order of these tests decides the result. NoFilter wins over any resampling setting and
    // takes the nearest pixel. Resampling comes before the bilinear case, as otherwise a shrunk
    // image with the default filter would skip pixels.
    if (p.imageFilter == QvAgg2d::NoFilter) {
      agg::span_image_filter_rgba_nn<Source, Interpolator> span(source, interp);
      draw(span);
    } else if (bResample) {
      agg::span_image_resample_rgba_affine<Source> span(source, interp, p.imageFilterLut);
      draw(span);
    } else if (p.imageFilter == QvAgg2d::Bilinear) {
      agg::span_image_filter_rgba_bilinear<Source, Interpolator> span(source, interp);
      draw(span);
    } else if (p.imageFilterLut.diameter() == 2) {
      // A shorter span for weight tables that reach over two pixels each way, such as Hermite's.
      // Wider ones, such as Bicubic with a diameter of 4, need the general span below.
      agg::span_image_filter_rgba_2x2<Source, Interpolator> span(source, interp, p.imageFilterLut);
      draw(span);
    } else {
      agg::span_image_filter_rgba<Source, Interpolator> span(source, interp, p.imageFilterLut);
      draw(span);
    }
  }
};

namespace {
// Chooses between the two renderer families: plain alpha blending goes to renBase, a compositing
// operation to renBaseComp. Both work on the same buffer and clip box, so only the way pixels are
// combined differs.
void Render(QvAgg2d::Impl& p, bool fillColor) {
  if (Plain(p)) QvAgg2dRenderer::render(p, p.renBase, p.renSolid, fillColor);
  else QvAgg2dRenderer::render(p, p.renBaseComp, p.renSolidComp, fillColor);
}
}  // namespace

// ---- Value types ----
const char* QvAgg2d::blendModeName(int eMode) {
  // BlendAlpha itself has no row in the table, so it is answered here, together with any number
  // outside it.
  if (eMode < 0 || eMode >= BlendAlpha) return "alpha";
  return s_aCompOps[eMode].szName;
}

// The address of row y, counted from the first row of the image whatever the direction of storage,
// or null when there is no such row. An image of height 0 fails the test for each y, so the
// subtraction below can't wrap.
std::uint8_t* QvAgg2d::Image::Row(unsigned y) const {
  if (!pBuf || y >= nHeight) return nullptr;
  // With a negative stride the buffer begins with the last row, as AGG's rendering buffer has it.
  // For 4 rows and a stride of -40 row 0 lies at pBuf + 120 and row 3 at pBuf.
  std::uint8_t* pRow0 = iStride < 0 ? pBuf - std::ptrdiff_t(nHeight - 1) * iStride : pBuf;
  return pRow0 + std::ptrdiff_t(y) * iStride;
}

void QvAgg2d::Image::premultiply() {
  for (unsigned y = 0; y < nHeight; ++y) {
    std::uint8_t* p = Row(y);
    if (!p) continue;
    for (unsigned x = 0; x < nWidth; ++x, p += 4) {
      const unsigned a = p[3];
      if (a == 255) continue;
      // Scaled with a shift instead of a division: 200 at alpha 128 becomes 25855 >> 8 = 100. A
      // full 255 gives exactly the alpha, so no colour can exceed it. At alpha 0 the colour is
      // cleared and can't be recovered.
      for (int k = 0; k < 3; ++k) p[k] = a == 0 ? 0 : std::uint8_t((p[k] * a + 255) >> 8);
    }
  }
}

void QvAgg2d::Image::demultiply() {
  for (unsigned y = 0; y < nHeight; ++y) {
    std::uint8_t* p = Row(y);
    if (!p) continue;
    for (unsigned x = 0; x < nWidth; ++x, p += 4) {
      const unsigned a = p[3];
      if (a == 255) continue;
      // The inverse of premultiply up to rounding: 200 at alpha 128 was stored as 100 and comes
      // back as 199. The limit of 255 is needed for pixels whose colour is larger than their
      // alpha, such as 200 at alpha 100, which would give 510 and wrap in a byte.
      for (int k = 0; k < 3; ++k) p[k] = a == 0 ? 0 : std::uint8_t(std::min(255u, p[k] * 255u / a));
    }
  }
}

// ---- Setup, clipping and conversions ----
QvAgg2d::QvAgg2d() : m_p(new Impl) {}
QvAgg2d::~QvAgg2d() = default;

// Makes the canvas draw into the caller's buffer and sets the drawing attributes back to their
// defaults. The pixels are neither copied nor cleared, so the buffer must stay in place as long as
// the canvas draws on it.
void QvAgg2d::attach(std::uint8_t* buf, unsigned width, unsigned height, int stride) {
  Impl& p = *m_p;
  p.rbuf.attach(buf, width, height, stride);
  // The renderers keep clip boxes that belong to the former buffer's size, so they are opened to
  // the new size before anything else is set.
  p.renBase.reset_clipping(true);
  p.renBaseComp.reset_clipping(true);
  p.renBasePre.reset_clipping(true);
  p.renBaseCompPre.reset_clipping(true);
  resetTransformations();
  lineWidth(1.0);
  // Setting plain colours also drops any gradient, because the colour setters return the paint to
  // kind 0.
  lineColor(0, 0, 0);
  fillColor(255, 255, 255);
  textAlignment(AlignLeft, AlignLeft);
  clipBox(0, 0, width, height);
  lineCap(CapRound);
  lineJoin(JoinRound);
  flipText(false);
  imageFilter(Bilinear);
  imageResample(NoResample);
  p.masterAlpha = 1.0;
  p.antiAliasGamma = 1.0;
  // The identity curve, which is what a master alpha of 1 and a gamma of 1 amount to.
  p.rasterizer.gamma(agg::gamma_none());
  // Set directly, without telling the compositing formats: under BlendAlpha painting doesn't go
  // through them, and the setter gives them an operation when a compositing mode is chosen.
  p.blendMode = BlendAlpha;
}

void QvAgg2d::attach(const Image& img) { attach(img.pBuf, img.nWidth, img.nHeight, img.iStride); }

void QvAgg2d::clipBox(double x1, double y1, double x2, double y2) {
  Impl& p = *m_p;
  p.clipBox = Rect{x1, y1, x2, y2};
  // The renderers clip to whole pixels and include both edges, so the fractions are cut off; AGG
  // also trims the box to the buffer, so a box of 0 to width ends at width - 1. The rasterizer
  // below takes the box in doubles and clips the outline itself.
  const int rx1 = int(x1), ry1 = int(y1), rx2 = int(x2), ry2 = int(y2);
  p.renBase.clip_box(rx1, ry1, rx2, ry2);
  p.renBaseComp.clip_box(rx1, ry1, rx2, ry2);
  p.renBasePre.clip_box(rx1, ry1, rx2, ry2);
  p.renBaseCompPre.clip_box(rx1, ry1, rx2, ry2);
  p.rasterizer.clip_box(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

QvAgg2d::Rect QvAgg2d::clipBox() const { return m_p->clipBox; }

// Fills the whole buffer, outside the clip box as well. The colour replaces the pixels, alpha
// included, without blending; clearClipBox does the same within the box.
void QvAgg2d::clearAll(Color c) { m_p->renBase.clear(ToAgg(c)); }
void QvAgg2d::clearAll(unsigned r, unsigned g, unsigned b, unsigned a) { clearAll(Color(r, g, b, a)); }
void QvAgg2d::clearClipBox(Color c) {
  Impl& p = *m_p;
  const agg::rect_i& box = p.renBase.clip_box();
  // A clip box that misses the buffer is held by AGG as an empty one, with its first edge past its
  // last, and nothing is to be cleared.
  if (box.x1 > box.x2 || box.y1 > box.y2) return;
  // The row is written straight through the pixel format, which doesn't clip; that is sound
  // because the renderer's box already lies within the buffer. Both edges belong to the box, hence
  // the + 1: columns 10 to 19 are 10 pixels.
  for (int y = box.y1; y <= box.y2; ++y) p.renBase.ren().copy_hline(box.x1, y, unsigned(box.x2 - box.x1 + 1), ToAgg(c));
}
void QvAgg2d::clearClipBox(unsigned r, unsigned g, unsigned b, unsigned a) { clearClipBox(Color(r, g, b, a)); }

void QvAgg2d::worldToScreen(double& x, double& y) const { m_p->transform.transform(&x, &y); }

void QvAgg2d::screenToWorld(double& x, double& y) const {
  // A singular matrix (a scale of 0) has no inverse: the point stays as it is.
  if (m_p->transform.determinant() == 0.0) return;
  m_p->transform.inverse_transform(&x, &y);
}

// A length rather than a point: the two ends of a diagonal are transformed and their distance
// taken, so the translation cancels out. Under unequal scales the result is a mean of the two, the
// root of half the sum of their squares.
double QvAgg2d::worldToScreen(double scalar) const {
  double x1 = 0, y1 = 0, x2 = scalar, y2 = scalar;
  worldToScreen(x1, y1);
  worldToScreen(x2, y2);
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)) * kSqrt2Half;
}

double QvAgg2d::screenToWorld(double scalar) const {
  if (m_p->transform.determinant() == 0.0) return scalar;
  double x1 = 0, y1 = 0, x2 = scalar, y2 = scalar;
  screenToWorld(x1, y1);
  screenToWorld(x2, y2);
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)) * kSqrt2Half;
}

void QvAgg2d::alignPoint(double& x, double& y) const {
  worldToScreen(x, y);
  // Moves the point to the centre of its device pixel, so that 10.7 becomes 10.5, and then returns
  // it to world units. A line one pixel wide through pixel centres covers whole pixels and isn't
  // smeared over two.
  x = double(float(int(x)) + 0.5f);
  y = double(float(int(y)) + 0.5f);
  screenToWorld(x, y);
}

bool QvAgg2d::inBox(double worldX, double worldY) const {
  worldToScreen(worldX, worldY);
  return m_p->renBase.inbox(int(worldX), int(worldY));
}

// ---- Attributes ----
void QvAgg2d::blendMode(BlendMode m) {
  Impl& p = *m_p;
  p.blendMode = m;
  // The mode is stored as given, but the compositing formats get a number that is in the table.
  // The stored value is what decides between plain and compositing painting.
  const unsigned op = unsigned(m) < unsigned(BlendAlpha) ? unsigned(m) : unsigned(BlendSrcOver);
  p.pixFormatComp.comp_op(op);
  p.pixFormatCompPre.comp_op(op);
}
// A value outside our numbering paints as plain alpha blending.
QvAgg2d::BlendMode QvAgg2d::blendMode() const { return m_p->blendMode; }
void QvAgg2d::imageBlendMode(BlendMode m) { m_p->imageBlendMode = m; }
QvAgg2d::BlendMode QvAgg2d::imageBlendMode() const { return m_p->imageBlendMode; }
void QvAgg2d::imageBlendColor(Color c) { m_p->imageBlendColor = ToAgg(c); }
void QvAgg2d::imageBlendColor(unsigned r, unsigned g, unsigned b, unsigned a) { imageBlendColor(Color(r, g, b, a)); }
QvAgg2d::Color QvAgg2d::imageBlendColor() const { return FromAgg(m_p->imageBlendColor); }
void QvAgg2d::masterAlpha(double a) {
  m_p->masterAlpha = a;
  updateRasterizerGamma();
}
double QvAgg2d::masterAlpha() const { return m_p->masterAlpha; }
void QvAgg2d::antiAliasGamma(double g) {
  m_p->antiAliasGamma = g;
  updateRasterizerGamma();
}
double QvAgg2d::antiAliasGamma() const { return m_p->antiAliasGamma; }
void QvAgg2d::updateRasterizerGamma() { m_p->UpdateGamma(); }

void QvAgg2d::fillColor(Color c) {
  m_p->fill.color = ToAgg(c);
  // A plain colour ends any gradient. Its table and matrix stay, but render no longer looks at
  // them.
  m_p->fill.kind = 0;
}
void QvAgg2d::fillColor(unsigned r, unsigned g, unsigned b, unsigned a) { fillColor(Color(r, g, b, a)); }
QvAgg2d::Color QvAgg2d::fillColor() const { return FromAgg(m_p->fill.color); }
// Works through the alpha: drawPath skips a fill whose colour has alpha 0.
void QvAgg2d::noFill() { fillColor(Color(0, 0, 0, 0)); }
void QvAgg2d::lineColor(Color c) {
  m_p->line.color = ToAgg(c);
  m_p->line.kind = 0;
}
void QvAgg2d::lineColor(unsigned r, unsigned g, unsigned b, unsigned a) { lineColor(Color(r, g, b, a)); }
QvAgg2d::Color QvAgg2d::lineColor() const { return FromAgg(m_p->line.color); }
void QvAgg2d::noLine() { lineColor(Color(0, 0, 0, 0)); }
void QvAgg2d::lineWidth(double w) {
  m_p->lineWidth = w;
  m_p->convStroke.width(w);
}
// Returns the stored width; the argument has no influence.
double QvAgg2d::lineWidth(double) const { return m_p->lineWidth; }
void QvAgg2d::lineCap(LineCap cap) {
  m_p->lineCap = cap;
  m_p->convStroke.line_cap(agg::line_cap_e(cap));
}
QvAgg2d::LineCap QvAgg2d::lineCap() const { return m_p->lineCap; }
void QvAgg2d::lineJoin(LineJoin join) {
  m_p->lineJoin = join;
  m_p->convStroke.line_join(agg::line_join_e(join));
}
QvAgg2d::LineJoin QvAgg2d::lineJoin() const { return m_p->lineJoin; }
void QvAgg2d::fillEvenOdd(bool evenOddFlag) {
  m_p->evenOddFlag = evenOddFlag;
  m_p->rasterizer.filling_rule(evenOddFlag ? agg::fill_even_odd : agg::fill_non_zero);
}
bool QvAgg2d::fillEvenOdd() const { return m_p->evenOddFlag; }

// ---- Transformations and state ----
QvAgg2d::Transformations QvAgg2d::transformations() const { return FromAgg(m_p->transform); }
// Replaces the combined matrix without touching userMatrix or viewportMatrix. It holds until the
// next call that goes through updateTransformations, which builds the matrix anew from those two.
void QvAgg2d::transformations(const Transformations& tr) {
  m_p->transform = ToAgg(tr);
  m_p->SetApproximationScale(worldToScreen(1.0) * 2);
}
void QvAgg2d::resetTransformations() { m_p->transform.reset(); }
QvAgg2d::Transformations QvAgg2d::affine() const { return FromAgg(m_p->userMatrix); }
void QvAgg2d::affine(const Transformations& tr) {
  m_p->userMatrix = ToAgg(tr);
  updateTransformations();
}
void QvAgg2d::matrix(const Transformations& tr) {
  // The new step goes in front of the earlier ones, so points meet the latest call first. After
  // translate(10, 0) and then scale(2) the point x = 1 is doubled to 2 and then moved to 12. The
  // rotate, scale, skew, translate and parallelogram calls work in the same way.
  m_p->userMatrix.premultiply(ToAgg(tr));
  updateTransformations();
}
void QvAgg2d::rotate(double angle) {
  m_p->userMatrix.premultiply(agg::trans_affine_rotation(angle));
  updateTransformations();
}
void QvAgg2d::rotate(double angle, double cx, double cy) {
  // Moves the centre to the origin, turns, and moves it back, in that order; the finished matrix
  // is then put in front as a single step. The angle is in radians.
  agg::trans_affine m = agg::trans_affine_translation(-cx, -cy);
  m *= agg::trans_affine_rotation(angle);
  m *= agg::trans_affine_translation(cx, cy);
  m_p->userMatrix.premultiply(m);
  updateTransformations();
}
void QvAgg2d::scale(double sx, double sy) {
  m_p->userMatrix.premultiply(agg::trans_affine_scaling(sx, sy));
  updateTransformations();
}
void QvAgg2d::scale(double s) { scale(s, s); }
void QvAgg2d::skew(double sx, double sy) {
  m_p->userMatrix.premultiply(agg::trans_affine_skewing(sx, sy));
  updateTransformations();
}
void QvAgg2d::translate(double x, double y) {
  m_p->userMatrix.premultiply(agg::trans_affine_translation(x, y));
  updateTransformations();
}
void QvAgg2d::parallelogram(double x1, double y1, double x2, double y2, const double* para) {
  // Maps the rectangle onto the parallelogram given by six numbers, the images of the corners (x1,
  // y1), (x2, y1) and (x2, y2). The fourth corner follows from them.
  m_p->userMatrix.premultiply(agg::trans_affine(x1, y1, x2, y2, para));
  updateTransformations();
}
void QvAgg2d::viewport(double worldX1, double worldY1, double worldX2, double worldY2, double screenX1,
                       double screenY1, double screenX2, double screenY2, ViewportOption opt, WindowFitLogic fl) {
  agg::trans_viewport vp;
  const agg::aspect_ratio_e ar = fl == FitMeet ? agg::aspect_ratio_meet : agg::aspect_ratio_slice;
  static const double s_aAlign[3] = {0.0, 0.5, 1.0};
  // The nine alignment options must be numbered from 1, with x changing fastest. Option 6 gives zi
  // = 5, so x takes 1.0 and y takes 0.5. Any other option stretches the world to the screen
  // rectangle and doesn't keep the proportions.
  if (opt >= XMinYMin && opt <= XMaxYMax) {
    const int zi = int(opt) - 1;
    vp.preserve_aspect_ratio(s_aAlign[zi % 3], s_aAlign[zi / 3], ar);
  } else {
    vp.preserve_aspect_ratio(0.5, 0.5, agg::aspect_ratio_stretch);
  }
  vp.world_viewport(worldX1, worldY1, worldX2, worldY2);
  vp.device_viewport(screenX1, screenY1, screenX2, screenY2);
  // A new viewport replaces the former one, whereas the user's transformations accumulate in
  // userMatrix and are kept.
  m_p->viewportMatrix = vp.to_affine();
  updateTransformations();
}
void QvAgg2d::updateTransformations() {
  Impl& p = *m_p;
  p.transform = p.userMatrix;
  // AGG's product applies the left matrix first: a point goes through the user's transformation
  // and then through the viewport to the screen.
  p.transform *= p.viewportMatrix;
  // Flattening follows the scale of the finished matrix, so it has to be set after it. The factor
  // 2 makes curves finer than the scale alone would ask for.
  p.SetApproximationScale(worldToScreen(1.0) * 2);
}

// Copies the attributes by value, so later calls on the canvas don't alter the saved state. The
// path isn't part of it, and a restore leaves the current path alone.
void QvAgg2d::saveStateTo(State& st) const {
  const Impl& p = *m_p;
  st.m_clipBox = p.clipBox;
  st.m_blendMode = p.blendMode;
  st.m_imageBlendMode = p.imageBlendMode;
  st.m_imageBlendColor = FromAgg(p.imageBlendColor);
  st.m_masterAlpha = p.masterAlpha;
  st.m_antiAliasGamma = p.antiAliasGamma;
  st.m_fillColor = FromAgg(p.fill.color);
  st.m_lineColor = FromAgg(p.line.color);
  for (int i = 0; i < 256; ++i) {
    st.m_fillGradient[i] = FromAgg(p.fill.table[i]);
    st.m_lineGradient[i] = FromAgg(p.line.table[i]);
  }
  st.m_lineCap = p.lineCap;
  st.m_lineJoin = p.lineJoin;
  st.m_fillGradientKind = p.fill.kind;
  st.m_lineGradientKind = p.line.kind;
  st.m_fillGradientMatrix = FromAgg(p.fill.matrix);
  st.m_lineGradientMatrix = FromAgg(p.line.matrix);
  st.m_fillGradientD1 = p.fill.d1;
  st.m_lineGradientD1 = p.line.d1;
  st.m_fillGradientD2 = p.fill.d2;
  st.m_lineGradientD2 = p.line.d2;
  st.m_textAngle = p.textAngle;
  st.m_textAlignX = p.textAlignX;
  st.m_textAlignY = p.textAlignY;
  st.m_textHints = p.textHints;
  st.m_fontHeight = p.fontHeight;
  st.m_fontAscent = p.fontAscent;
  st.m_fontDescent = p.fontDescent;
  st.m_fontCacheType = p.fontCacheType;
  st.m_lineWidth = p.lineWidth;
  st.m_evenOddFlag = p.evenOddFlag;
  st.m_transform = FromAgg(p.transform);
  st.m_userMatrix = FromAgg(p.userMatrix);
}

// Copies the members back and brings the AGG objects in step with them, so that a restored state
// draws as it did when it was saved.
void QvAgg2d::restoreStateFrom(const State& st) {
  Impl& p = *m_p;
  for (int i = 0; i < 256; ++i) {
    p.fill.table[i] = ToAgg(st.m_fillGradient[i]);
    p.line.table[i] = ToAgg(st.m_lineGradient[i]);
  }
  p.imageBlendMode = st.m_imageBlendMode;
  p.imageBlendColor = ToAgg(st.m_imageBlendColor);
  p.masterAlpha = st.m_masterAlpha;
  p.antiAliasGamma = st.m_antiAliasGamma;
  // One refresh after both values are in place, since the curve depends on the pair.
  p.UpdateGamma();
  // Assigned directly and not through fillColor and lineColor, as those would set the kind to
  // solid and lose a saved gradient.
  p.fill.color = ToAgg(st.m_fillColor);
  p.line.color = ToAgg(st.m_lineColor);
  p.fill.kind = st.m_fillGradientKind;
  p.line.kind = st.m_lineGradientKind;
  p.fill.matrix = ToAgg(st.m_fillGradientMatrix);
  p.line.matrix = ToAgg(st.m_lineGradientMatrix);
  p.fill.d1 = st.m_fillGradientD1;
  p.line.d1 = st.m_lineGradientD1;
  p.fill.d2 = st.m_fillGradientD2;
  p.line.d2 = st.m_lineGradientD2;
  p.textAngle = st.m_textAngle;
  p.textAlignX = st.m_textAlignX;
  p.textAlignY = st.m_textAlignY;
  p.textHints = st.m_textHints;
  p.fontHeight = st.m_fontHeight;
  p.fontAscent = st.m_fontAscent;
  p.fontDescent = st.m_fontDescent;
  p.fontCacheType = st.m_fontCacheType;
  // From here on the setters are used, because these attributes also live in AGG objects: the
  // stroke converter, the rasterizer, the pixel formats and the renderers. Copying the members
  // alone would leave those with the former values.
  lineCap(st.m_lineCap);
  lineJoin(st.m_lineJoin);
  lineWidth(st.m_lineWidth);
  fillEvenOdd(st.m_evenOddFlag);
  blendMode(st.m_blendMode);
  clipBox(st.m_clipBox.x1, st.m_clipBox.y1, st.m_clipBox.x2, st.m_clipBox.y2);
  p.userMatrix = ToAgg(st.m_userMatrix);
  // The combined matrix is stored as it was saved, not rebuilt from userMatrix, so the viewport's
  // share that was in it comes back as well. The call also sets the flattening scale to match.
  transformations(st.m_transform);
}

// ---- Paths ----
void QvAgg2d::resetPath() { m_p->path.remove_all(); }
void QvAgg2d::moveTo(double x, double y) {
  // Remembered for closePolygon, which writes this point into the closing command.
  m_p->startX = x;
  m_p->startY = y;
  m_p->path.move_to(x, y);
}
void QvAgg2d::moveRel(double dx, double dy) {
  Impl& p = *m_p;
  // On an empty path there is no point to be relative to, so the offsets are taken as a position.
  if (p.path.total_vertices() > 0) {
    double x0 = 0, y0 = 0;
    p.path.last_vertex(&x0, &y0);
    dx += x0;
    dy += y0;
  }
  moveTo(dx, dy);
}
void QvAgg2d::lineTo(double x, double y) { m_p->path.line_to(x, y); }
void QvAgg2d::lineRel(double dx, double dy) { m_p->path.line_rel(dx, dy); }
void QvAgg2d::horLineTo(double x) { m_p->path.hline_to(x); }
void QvAgg2d::horLineRel(double dx) { m_p->path.hline_rel(dx); }
void QvAgg2d::verLineTo(double y) { m_p->path.vline_to(y); }
void QvAgg2d::verLineRel(double dy) { m_p->path.vline_rel(dy); }
void QvAgg2d::arcTo(double rx, double ry, double angle, bool largeArcFlag, bool sweepFlag, double x, double y) {
  m_p->path.arc_to(rx, ry, angle, largeArcFlag, sweepFlag, x, y);
}
void QvAgg2d::arcRel(double rx, double ry, double angle, bool largeArcFlag, bool sweepFlag, double dx, double dy) {
  m_p->path.arc_rel(rx, ry, angle, largeArcFlag, sweepFlag, dx, dy);
}
void QvAgg2d::quadricCurveTo(double xCtrl, double yCtrl, double xTo, double yTo) {
  m_p->path.curve3(xCtrl, yCtrl, xTo, yTo);
}
void QvAgg2d::quadricCurveRel(double dxCtrl, double dyCtrl, double dxTo, double dyTo) {
  m_p->path.curve3_rel(dxCtrl, dyCtrl, dxTo, dyTo);
}
// The form without a control point continues smoothly: AGG mirrors the previous curve's control
// point about the current point, or takes the current point itself when no curve came before.
void QvAgg2d::quadricCurveTo(double xTo, double yTo) { m_p->path.curve3(xTo, yTo); }
void QvAgg2d::quadricCurveRel(double dxTo, double dyTo) { m_p->path.curve3_rel(dxTo, dyTo); }
void QvAgg2d::cubicCurveTo(double xCtrl1, double yCtrl1, double xCtrl2, double yCtrl2, double xTo, double yTo) {
  m_p->path.curve4(xCtrl1, yCtrl1, xCtrl2, yCtrl2, xTo, yTo);
}
void QvAgg2d::cubicCurveRel(double dxCtrl1, double dyCtrl1, double dxCtrl2, double dyCtrl2, double dxTo,
                            double dyTo) {
  m_p->path.curve4_rel(dxCtrl1, dyCtrl1, dxCtrl2, dyCtrl2, dxTo, dyTo);
}
// Here the first control point is the one AGG derives by mirroring; the second is given.
void QvAgg2d::cubicCurveTo(double xCtrl2, double yCtrl2, double xTo, double yTo) {
  m_p->path.curve4(xCtrl2, yCtrl2, xTo, yTo);
}
void QvAgg2d::cubicCurveRel(double dxCtrl2, double dyCtrl2, double dxTo, double dyTo) {
  m_p->path.curve4_rel(dxCtrl2, dyCtrl2, dxTo, dyTo);
}
void QvAgg2d::addEllipse(double cx, double cy, double rx, double ry, Direction dir) {
  // The sign of the sweep sets the direction. It matters under the non-zero filling rule, where an
  // ellipse inside a shape leaves a hole if it runs against the shape and is filled over if it
  // runs with it. The ellipse is added to the current path and nothing is drawn yet.
  agg::bezier_arc arc(cx, cy, rx, ry, 0, dir == CCW ? 2 * agg::pi : -2 * agg::pi);
  m_p->path.concat_path(arc, 0);
  m_p->path.vertices().add_vertex(0, 0, agg::path_cmd_end_poly | agg::path_flags_close);
}
void QvAgg2d::closePolygon() {
  Impl& p = *m_p;
  // An empty or already closed path gets no second closing command. The command carries the
  // starting point as its coordinates, which moveRel then reads as the last position, so a
  // relative move after closing is measured from the polygon's start.
  if (p.LastIsVertex()) p.path.vertices().add_vertex(p.startX, p.startY, agg::path_cmd_end_poly | agg::path_flags_close);
}

namespace {

// The rasteriser sums the crossings to a pixel's left in an int scaled by 2^17: past 16,384
// crossings on one row (33,000 squares laid on each other) the sum overflows. The winding number
// anywhere is at most the count of edges that span its row, so an outline with more than this
// many on some row is not handed over (half the overflow's count: a cell's area is subtracted
// from the scaled sum, of the same size).
constexpr std::size_t kAggMaxEdgesOnOneRow = 8000;

// The most edges of the outline (as the rasteriser gets it, curves flattened, in device space)
// spanning one row. Counted only for an outline of more edges than the bound: others pass as
// they are.
template <class VertexSource>
std::size_t Get_nAggEdgesOnOneRow(VertexSource& vs) {
  // One entry for each end of an edge: the height and +1 where the edge begins or -1 where it
  // stops. Sorted by height, their running sum is the number of edges present there.
  std::vector<std::pair<double, int>> vEvents;
  double x0 = 0, y0 = 0, xStart = 0, yStart = 0, x = 0, y = 0;
  bool bOpen = false;
  const auto edge = [&](double ya, double yb) {
    // A horizontal edge spans no row and is left out.
    if (!(ya != yb)) return;
    vEvents.emplace_back(std::min(ya, yb), +1);
    vEvents.emplace_back(std::max(ya, yb), -1);
  };
  vs.rewind(0);
  for (unsigned cmd; !agg::is_stop(cmd = vs.vertex(&x, &y));) {
    if (agg::is_move_to(cmd)) {
      // The rasterizer closes an open outline by itself when a new one starts, so that closing
      // edge is counted too.
      if (bOpen) edge(y0, yStart);
      xStart = x0 = x;
      yStart = y0 = y;
      bOpen = true;
    } else if (agg::is_vertex(cmd)) {
      edge(y0, y);
      x0 = x;
      y0 = y;
    } else if (agg::is_end_poly(cmd) && bOpen) {
      edge(y0, yStart);
      // After closing, the pen is back at the start. Further vertices may follow without a move,
      // and if none do, the closing edge added at the end has no height and isn't counted twice.
      x0 = xStart;
      y0 = yStart;
    }
  }
  if (bOpen) edge(y0, yStart);
  // Two events make one edge. If the whole outline has no more edges than the bound, no row can
  // have more either, so the total is returned and the sorting saved.
  if (vEvents.size() / 2 <= kAggMaxEdgesOnOneRow) return vEvents.size() / 2;
  // An edge spans [its lower y, its upper y): at one y the ends go before the starts.
  std::sort(vEvents.begin(), vEvents.end());
  std::size_t n = 0, nMost = 0;
  for (const std::pair<double, int>& e : vEvents) {
    // With edges over 0 to 10, 5 to 10 and 10 to 20 the sum runs 1, 2, 1, 0, 1 and the most is 2:
    // those ending at 10 don't meet the one beginning there. The unsigned sum can't go below zero,
    // as each edge's start is sorted before its end.
    n = e.second > 0 ? n + 1 : n - 1;
    nMost = std::max(nMost, n);
  }
  return nMost;
}

// Adds the outline to the rasteriser unless it crosses one row too often; false, once in the
// log, when it does.
template <class VertexSource>
bool AddAggPathBounded(agg::rasterizer_scanline_aa<>& rasterizer, VertexSource& vs) {
  // The outline is run through twice, first to count and then by add_path, which rewinds it. The
  // source must therefore give the same vertices both times, as the converter chains over the
  // stored path do.
  const std::size_t n = Get_nAggEdgesOnOneRow(vs);
  if (n > kAggMaxEdgesOnOneRow) {
    QvSystemLog::Warning(L"A shape crosses one row of pixels " + std::to_wstring(n) + L" times, more than the " +
                         std::to_wstring(kAggMaxEdgesOnOneRow) + L" that can be drawn: it is left out.");
    return false;
  }
  rasterizer.add_path(vs);
  return true;
}

}  // namespace

// Draws the stored path with the current paints. The path is kept, so it can be drawn again or
// used for transformImagePath. Each step is one outline in the rasterizer followed by one
// painting; when the fill is skipped or refused, the stroke is still tried.
void QvAgg2d::drawPath(DrawPathFlag flag) {
  Impl& p = *m_p;
  const auto fillStep = [&] {
    // Cleared before any of the tests, so the outline of an earlier drawing can't remain when this
    // step draws nothing.
    p.rasterizer.reset();
    if (p.fill.color.a == 0) return;
    if (!AddAggPathBounded(p.rasterizer, p.pathTransform)) return;
    Render(p, true);
  };
  const auto strokeStep = [&] {
    p.rasterizer.reset();
    // Written as a negation so that a width that isn't a number is turned away along with zero and
    // negative ones.
    if (p.line.color.a == 0 || !(p.lineWidth > 0.0)) return;
    if (!AddAggPathBounded(p.rasterizer, p.strokeTransform)) return;
    Render(p, false);
  };
  switch (flag) {
    case FillOnly: fillStep(); break;
    case StrokeOnly: strokeStep(); break;
    case FillAndStroke:
      fillStep();
      strokeStep();
      break;
    // Fills the area of the path, not its stroke, but with the line's paint, gradient included.
    case FillWithLineColor:
      p.rasterizer.reset();
      if (p.line.color.a == 0) break;
      if (!AddAggPathBounded(p.rasterizer, p.pathTransform)) break;
      Render(p, false);
      break;
    default: break;
  }
}

// Counts the stored commands: the control points of curves and the closing commands are among
// them. The coordinates that pathVertex gives are in world units, before the transformation.
unsigned QvAgg2d::pathVertexCount() const { return m_p->path.total_vertices(); }
unsigned QvAgg2d::pathVertex(unsigned zi, double* x, double* y) const { return m_p->path.vertex(zi, x, y); }

// ---- Shapes ----
void QvAgg2d::line(double x1, double y1, double x2, double y2) {
  resetPath();
  m_p->path.move_to(x1, y1);
  m_p->path.line_to(x2, y2);
  drawPath(StrokeOnly);
}
void QvAgg2d::triangle(double x1, double y1, double x2, double y2, double x3, double y3) {
  PathStorage& path = m_p->path;
  resetPath();
  path.move_to(x1, y1);
  path.line_to(x2, y2);
  path.line_to(x3, y3);
  // The closing command makes the stroke join the last side to the first instead of ending in two
  // caps. AGG doesn't read its coordinates as a point of the outline, so zeros will do.
  path.vertices().add_vertex(0, 0, agg::path_cmd_end_poly | agg::path_flags_close);
  drawPath(FillAndStroke);
}
void QvAgg2d::rectangle(double x1, double y1, double x2, double y2) {
  PathStorage& path = m_p->path;
  resetPath();
  path.move_to(x1, y1);
  path.line_to(x2, y1);
  path.line_to(x2, y2);
  path.line_to(x1, y2);
  path.vertices().add_vertex(0, 0, agg::path_cmd_end_poly | agg::path_flags_close);
  drawPath(FillAndStroke);
}
namespace {
void AddRoundedRect(PathStorage& path, agg::rounded_rect& rr, double fScale) {
  // Shrinks radii that don't fit. In a 10 by 10 rectangle with a radius of 8, two corners would
  // need 16 along a side, so all radii are multiplied by 10 / 16 and become 5.
  rr.normalize_radius();
  // The corners enter the path as short straight lines, already flattened, so their fineness is
  // settled here and not by the curve converter at drawing time. The scale has to be set before
  // the rectangle is read into the path.
  rr.approximation_scale(fScale);
  path.remove_all();
  path.concat_path(rr, 0);
}
}  // namespace
void QvAgg2d::roundedRect(double x1, double y1, double x2, double y2, double r) {
  agg::rounded_rect rr(x1, y1, x2, y2, r);
  AddRoundedRect(m_p->path, rr, worldToScreen(1.0) * 2);
  drawPath(FillAndStroke);
}
void QvAgg2d::roundedRect(double x1, double y1, double x2, double y2, double rx, double ry) {
  agg::rounded_rect rr;
  rr.rect(x1, y1, x2, y2);
  rr.radius(rx, ry);
  AddRoundedRect(m_p->path, rr, 1.0);
  drawPath(FillAndStroke);
}
void QvAgg2d::roundedRect(double x1, double y1, double x2, double y2, double rxBottom, double ryBottom, double rxTop,
                          double ryTop) {
  agg::rounded_rect rr;
  rr.rect(x1, y1, x2, y2);
  rr.radius(rxBottom, ryBottom, rxTop, ryTop);
  AddRoundedRect(m_p->path, rr, worldToScreen(1.0) * 2);
  drawPath(FillAndStroke);
}
void QvAgg2d::roundedRect(double x1, double y1, double x2, double y2, double rx1, double ry1, double rx2, double ry2,
                          double rx3, double ry3, double rx4, double ry4) {
  agg::rounded_rect rr;
  rr.rect(x1, y1, x2, y2);
  rr.radius(rx1, ry1, rx2, ry2, rx3, ry3, rx4, ry4);
  AddRoundedRect(m_p->path, rr, worldToScreen(1.0) * 2);
  drawPath(FillAndStroke);
}
void QvAgg2d::ellipse(double cx, double cy, double rx, double ry) {
  resetPath();
  // Stored as Bézier curves, which are flattened when drawn at the scale then in force.
  agg::bezier_arc arc(cx, cy, rx, ry, 0, 2 * agg::pi);
  m_p->path.concat_path(arc, 0);
  m_p->path.vertices().add_vertex(0, 0, agg::path_cmd_end_poly | agg::path_flags_close);
  drawPath(FillAndStroke);
}
void QvAgg2d::arc(double cx, double cy, double rx, double ry, double start, double sweep) {
  resetPath();
  agg::bezier_arc arc(cx, cy, rx, ry, start, sweep);
  m_p->path.concat_path(arc, 0);
  // No closing command is added, so the arc is stroked as an open line with a cap at each end.
  drawPath(StrokeOnly);
}
void QvAgg2d::star(double cx, double cy, double r1, double r2, double startAngle, int numRays) {
  resetPath();
  // Half the angle between two rays, as outer and inner points take turns. Five rays give steps of
  // 36 degrees and ten points, starting with one at radius r2. With no rays the loop adds nothing,
  // closePolygon finds no vertex, and nothing is drawn.
  const double da = agg::pi / double(numRays);
  double a = startAngle;
  for (int i = 0; i < numRays; ++i) {
    const double x = std::cos(a) * r2 + cx, y = std::sin(a) * r2 + cy;
    if (i) lineTo(x, y);
    else moveTo(x, y);
    a += da;
    lineTo(std::cos(a) * r1 + cx, std::sin(a) * r1 + cy);
    a += da;
  }
  closePolygon();
  drawPath(FillAndStroke);
}
void QvAgg2d::curve(double x1, double y1, double x2, double y2, double x3, double y3) {
  resetPath();
  m_p->path.move_to(x1, y1);
  m_p->path.curve3(x2, y2, x3, y3);
  drawPath(StrokeOnly);
}
void QvAgg2d::curve(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  resetPath();
  m_p->path.move_to(x1, y1);
  m_p->path.curve4(x2, y2, x3, y3, x4, y4);
  drawPath(StrokeOnly);
}
namespace {
// Replaces the path with numPoints points read from xy as x and y in turn, so the array must hold
// twice that many numbers. It ends with the closing command.
void AddPolygon(PathStorage& path, const double* xy, int numPoints) {
  path.remove_all();
  for (int i = 0; i < numPoints; ++i) {
    if (i) path.line_to(xy[2 * i], xy[2 * i + 1]);
    else path.move_to(xy[0], xy[1]);
  }
  path.vertices().add_vertex(0, 0, agg::path_cmd_end_poly | agg::path_flags_close);
}
}  // namespace
void QvAgg2d::polygon(const double* xy, int numPoints) {
  AddPolygon(m_p->path, xy, numPoints);
  closePolygon();
  drawPath(FillAndStroke);
}
void QvAgg2d::polyline(const double* xy, int numPoints) {
  AddPolygon(m_p->path, xy, numPoints);
  drawPath(StrokeOnly);
}

// ---- Gradients ----
namespace {
// The colour pair's table: c1 up to the band, the band graded, c2 after it. The profile is held to
// 0..1, so that the band never leaves the table's 256 entries.
void FillPairTable(Rgba8* table, const Rgba8& c1, const Rgba8& c2, double profile, int nHalf) {
  profile = std::max(0.0, std::min(1.0, profile));
  // The band's half width in table entries. With profile 0.5 and nHalf 127, h is 63: entries 0 to
  // 64 are c1, 65 to 190 are graded and 191 to 255 are c2.
  const int h = int(profile * nHalf);
  const int start = 128 - h;
  int end = 128 + h;
  // Profile 0 leaves no band. One entry is kept so that the division below has a divisor other
  // than zero; it gets t = 0 and so c1, which makes a hard edge between entries 128 and 129.
  if (end <= start) end = start + 1;
  for (int i = 0; i < 256; ++i) {
    if (i < start) table[i] = c1;
    else if (i < end) table[i] = Lerp(c1, c2, double(i - start) / double(end - start));
    else table[i] = c2;
  }
}
void FillTripleTable(Rgba8* table, const Rgba8& c1, const Rgba8& c2, const Rgba8& c3) {
  // Dividing by 127 makes each half reach its last colour: entry 127 is exactly c2, entry 128
  // starts from c2 again, and entry 255 is c3.
  for (int i = 0; i < 128; ++i) table[i] = Lerp(c1, c2, double(i) / 127.0);
  for (int i = 128; i < 256; ++i) table[i] = Lerp(c2, c3, double(i - 128) / 127.0);
}
void SetLinear(QvAgg2d::Impl& p, Paint& paint, double x1, double y1, double x2, double y2) {
  // Builds the way from the gradient's own x axis to the screen: turn it along the line, move it
  // to the first point, apply the world transformation. Inverted, it tells for each pixel how far
  // along the line it lies. The transformation is read now, so later changes to it don't move the
  // gradient.
  paint.matrix.reset();
  paint.matrix *= agg::trans_affine_rotation(std::atan2(y2 - y1, x2 - x1));
  paint.matrix *= agg::trans_affine_translation(x1, y1);
  paint.matrix *= p.transform;
  paint.matrix.invert();
  paint.d1 = 0;
  // The inverse matrix leads back to world units, so the range is the line's length there: from
  // (0, 0) to (3, 4) it is 5.
  paint.d2 = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  paint.kind = 1;
  paint.color = Rgba8(0, 0, 0, 255);
  paint.opacity = 1.0;
}
// Places a radial gradient and touches neither colours nor kind. The matrix only moves the centre
// to the origin and the radius is measured in pixels, so the gradient is round on the screen even
// when the transformation has unequal scales.
void SetRadialGeometry(const QvAgg2d& canvas, Paint& paint, double x, double y, double r) {
  paint.d1 = 0;
  paint.d2 = canvas.worldToScreen(r);
  canvas.worldToScreen(x, y);
  paint.matrix = agg::trans_affine_translation(x, y);
  paint.matrix.invert();
}
void SetRadial(const QvAgg2d& canvas, Paint& paint, double x, double y, double r) {
  SetRadialGeometry(canvas, paint, x, y, r);
  paint.kind = 2;
  paint.color = Rgba8(0, 0, 0, 255);
  paint.opacity = 1.0;
}
// The map of the unit square onto the box of the stored path's points, control points included.
agg::trans_affine BoundingBoxMap(const PathStorage& path) {
  double x1 = 1, y1 = 1, x2 = 0, y2 = 0;
  bool bFirst = true;
  for (unsigned i = 0; i < path.total_vertices(); ++i) {
    double x = 0, y = 0;
    if (!agg::is_vertex(path.vertex(i, &x, &y))) continue;
    if (bFirst) {
      x1 = x2 = x;
      y1 = y2 = y;
      bFirst = false;
    }
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
  double w = x2 - x1, h = y2 - y1;
  // A path that is a vertical or horizontal line has a box without width or height. A small size
  // replaces the zero, because a matrix with a zero scale couldn't be inverted by the callers.
  if (w == 0.0) w = 0.1;
  if (h == 0.0) h = 0.1;
  return agg::trans_affine(w, 0, 0, h, x1, y1);
}
void SetTableLinear(QvAgg2d::Impl& p, Paint& paint, const QvAgg2d::Color* table, double x1, double y1, double x2,
                    double y2, const QvAgg2d::Transformations& tr, int spread, int units, double opacity) {
  // The caller's table must have 256 colours; they are copied, so it may be dropped afterwards.
  for (int i = 0; i < 256; ++i) paint.table[i] = ToAgg(table[i]);
  // Lays the stretch from 0 to 100 of the x axis onto the line, which is why the range below is 0
  // to 100 whatever the line's length. The following steps go outwards in order: box, the
  // gradient's own transformation, the canvas's transformation. A different order would give
  // another picture.
  paint.matrix = agg::trans_affine_line_segment(x1, y1, x2, y2, 100);
  // In these units the coordinates are fractions of the path's box. The box is taken from the path
  // as it stands now, so the path must be built before the gradient is set.
  if (units == QvAgg2d::objectBoundingBox) paint.matrix *= BoundingBoxMap(p.path);
  paint.matrix *= ToAgg(tr);
  paint.matrix *= p.transform;
  paint.matrix.invert();
  paint.kind = 1;
  paint.d1 = 0;
  paint.d2 = 100;
  paint.spread = spread;
  paint.opacity = opacity;
  paint.color = Rgba8(0, 0, 0, 255);
}
void SetTableRadial(QvAgg2d::Impl& p, Paint& paint, const QvAgg2d::Color* table, double cx, double cy, double r,
                    double fx, double fy, const QvAgg2d::Transformations& tr, int spread, int units, double opacity) {
  for (int i = 0; i < 256; ++i) paint.table[i] = ToAgg(table[i]);
  // The gradient's circle becomes one of radius 100 about the origin, so the colour range is 0 to
  // 100 for any r.
  paint.matrix = agg::trans_affine_scaling(r / 100.0);
  paint.matrix *= agg::trans_affine_translation(cx, cy);
  if (units == QvAgg2d::objectBoundingBox) paint.matrix *= BoundingBoxMap(p.path);
  paint.matrix *= ToAgg(tr);
  paint.matrix *= p.transform;
  paint.matrix.invert();
  // With the focus on the centre the distance from it is all that counts, and the plain radial
  // function serves. It is also the kind that raster glyphs can be painted with.
  if (fx == cx && fy == cy) {
    paint.kind = 2;
    paint.d1 = 0;
    paint.d2 = 100;
  } else {
    paint.kind = 3;
    // The focus relative to the centre, in the space where the radius is 100: with cx = 50, r = 20
    // and fx = 55 it is 25. Render passes the two numbers to the focus gradient.
    paint.d1 = (fx - cx) * 100 / r;
    paint.d2 = (fy - cy) * 100 / r;
  }
  paint.spread = spread;
  paint.opacity = opacity;
  paint.color = Rgba8(0, 0, 0, 255);
}
}  // namespace

void QvAgg2d::fillLinearGradient(double x1, double y1, double x2, double y2, Color c1, Color c2, double profile) {
  // At full profile the fill's band covers entries 1 to 254; the line's setters pass 128, and
  // their band covers all 256.
  FillPairTable(m_p->fill.table, ToAgg(c1), ToAgg(c2), profile, 127);
  SetLinear(*m_p, m_p->fill, x1, y1, x2, y2);
}
void QvAgg2d::lineLinearGradient(double x1, double y1, double x2, double y2, Color c1, Color c2, double profile) {
  FillPairTable(m_p->line.table, ToAgg(c1), ToAgg(c2), profile, 128);
  SetLinear(*m_p, m_p->line, x1, y1, x2, y2);
}
void QvAgg2d::fillRadialGradient(double x, double y, double r, Color c1, Color c2, double profile) {
  FillPairTable(m_p->fill.table, ToAgg(c1), ToAgg(c2), profile, 127);
  SetRadial(*this, m_p->fill, x, y, r);
}
void QvAgg2d::lineRadialGradient(double x, double y, double r, Color c1, Color c2, double profile) {
  FillPairTable(m_p->line.table, ToAgg(c1), ToAgg(c2), profile, 128);
  SetRadial(*this, m_p->line, x, y, r);
}
void QvAgg2d::fillRadialGradient(double x, double y, double r, Color c1, Color c2, Color c3) {
  FillTripleTable(m_p->fill.table, ToAgg(c1), ToAgg(c2), ToAgg(c3));
  SetRadial(*this, m_p->fill, x, y, r);
}
void QvAgg2d::lineRadialGradient(double x, double y, double r, Color c1, Color c2, Color c3) {
  FillTripleTable(m_p->line.table, ToAgg(c1), ToAgg(c2), ToAgg(c3));
  SetRadial(*this, m_p->line, x, y, r);
}
// Moves the gradient set before it, keeping its colours. It doesn't set the kind, so after a plain
// colour the fill stays solid.
void QvAgg2d::fillRadialGradient(double x, double y, double r) { SetRadialGeometry(*this, m_p->fill, x, y, r); }
void QvAgg2d::lineRadialGradient(double x, double y, double r) { SetRadialGeometry(*this, m_p->line, x, y, r); }
void QvAgg2d::fillLinearGradient(const Color* table, double x1, double y1, double x2, double y2,
                                 const Transformations& tr, spreadMethod_e spread, gradientUnits_e units,
                                 double opacity) {
  SetTableLinear(*m_p, m_p->fill, table, x1, y1, x2, y2, tr, spread, units, opacity);
}
void QvAgg2d::lineLinearGradient(const Color* table, double x1, double y1, double x2, double y2,
                                 const Transformations& tr, spreadMethod_e spread, gradientUnits_e units,
                                 double opacity) {
  SetTableLinear(*m_p, m_p->line, table, x1, y1, x2, y2, tr, spread, units, opacity);
}
void QvAgg2d::fillRadialGradient(const Color* table, double cx, double cy, double r, double fx, double fy,
                                 const Transformations& tr, spreadMethod_e spread, gradientUnits_e units,
                                 double opacity) {
  SetTableRadial(*m_p, m_p->fill, table, cx, cy, r, fx, fy, tr, spread, units, opacity);
}
void QvAgg2d::lineRadialGradient(const Color* table, double cx, double cy, double r, double fx, double fy,
                                 const Transformations& tr, spreadMethod_e spread, gradientUnits_e units,
                                 double opacity) {
  SetTableRadial(*m_p, m_p->line, table, cx, cy, r, fx, fy, tr, spread, units, opacity);
}

const QvAgg2d::Color* QvAgg2d::fillGradientTable() const {
  static_assert(sizeof(Color) == sizeof(Rgba8), "the tables are read as our colours");
  // A view into the canvas's own table, not a copy: it changes with the next gradient that is set
  // and ends with the canvas.
  return reinterpret_cast<const Color*>(m_p->fill.table);
}
const QvAgg2d::Color* QvAgg2d::lineGradientTable() const { return reinterpret_cast<const Color*>(m_p->line.table); }

// ---- Images and blur ----
void QvAgg2d::imageFilter(ImageFilter f) {
  Impl& p = *m_p;
  p.imageFilter = f;
  agg::image_filter_lut& lut = p.imageFilterLut;
  switch (f) {
    // The second argument normalises the weights so that they add up to one for each position;
    // without that an evenly coloured image could come out slightly lighter or darker.
    case Bilinear: lut.calculate(agg::image_filter_bilinear(), true); break;
    case Hanning: lut.calculate(agg::image_filter_hanning(), true); break;
    case Hamming: lut.calculate(agg::image_filter_hamming(), true); break;
    case Hermite: lut.calculate(agg::image_filter_hermite(), true); break;
    case Quadric: lut.calculate(agg::image_filter_quadric(), true); break;
    case Bicubic: lut.calculate(agg::image_filter_bicubic(), true); break;
    case Catrom: lut.calculate(agg::image_filter_catrom(), true); break;
    case Spline16: lut.calculate(agg::image_filter_spline16(), true); break;
    case Spline36: lut.calculate(agg::image_filter_spline36(), true); break;
    case Blackman144: lut.calculate(agg::image_filter_blackman144(), true); break;
    // NoFilter needs no weights: renderImage tests for it before it looks at the table.
    default: break;
  }
}
QvAgg2d::ImageFilter QvAgg2d::imageFilter() const { return m_p->imageFilter; }
void QvAgg2d::imageResample(ImageResample f) { m_p->imageResample = f; }
QvAgg2d::ImageResample QvAgg2d::imageResample() const { return m_p->imageResample; }

namespace {
// The image's pixels as a premultiplied source that repeats its edge pixels.
struct ImageSource {
  // Declared before pixf, which refers to it. The object only wraps the image's memory, and the
  // pixels are taken as premultiplied, so an image with straight alpha has to go through
  // premultiply first.
  agg::rendering_buffer rbuf;
  agg::pixfmt_rgba32_pre pixf;
  explicit ImageSource(const QvAgg2d::Image& img)
      : rbuf(img.pBuf, img.nWidth, img.nHeight, img.iStride), pixf(rbuf) {}
};
}  // namespace

namespace {
// Paints part of an image into the stored path. The rectangle (x1, y1) to (x2, y2) in the image is
// laid onto the parallelogram parl in world units, and the path, which the caller has set, limits
// what is painted. Where the path reaches beyond the image, the edge pixels are repeated.
void RenderImage(QvAgg2d::Impl& p, const QvAgg2d::Image& img, int x1, int y1, int x2, int y2, const double* parl) {
  if (!img.pBuf || img.nWidth == 0 || img.nHeight == 0) return;
  agg::trans_affine mtx(double(x1), double(y1), double(x2), double(y2), parl);
  mtx *= p.transform;
  // Up to here the matrix leads from the image to the screen; painting asks for the image position
  // of each screen pixel, hence the inverse.
  mtx.invert();
  p.rasterizer.reset();
  p.rasterizer.add_path(p.pathTransform);
  Interpolator interp(mtx);
  ImageSource src(img);
  agg::image_accessor_clone<agg::pixfmt_rgba32_pre> accessor(src.pixf);
  // Image pixels are premultiplied, so they go to the premultiplied renderers and not to the pair
  // that shapes use.
  if (Plain(p)) QvAgg2dRenderer::renderImage(p, accessor, p.renBasePre, interp, mtx);
  else QvAgg2dRenderer::renderImage(p, accessor, p.renBaseCompPre, interp, mtx);
}
void ParallelogramPath(QvAgg2d& canvas, const double* parl) {
  canvas.resetPath();
  canvas.moveTo(parl[0], parl[1]);
  canvas.lineTo(parl[2], parl[3]);
  canvas.lineTo(parl[4], parl[5]);
  // The fourth corner is the first plus the third minus the second: (0, 0), (10, 0) and (10, 5)
  // give (0, 5). As with RectanglePath, the canvas's former path is lost.
  canvas.lineTo(parl[0] + parl[4] - parl[2], parl[1] + parl[5] - parl[3]);
  canvas.closePolygon();
}
void RectanglePath(QvAgg2d& canvas, double x1, double y1, double x2, double y2) {
  canvas.resetPath();
  canvas.moveTo(x1, y1);
  canvas.lineTo(x2, y1);
  canvas.lineTo(x2, y2);
  canvas.lineTo(x1, y2);
  canvas.closePolygon();
}
}  // namespace

void QvAgg2d::transformImage(const Image& img, const double* parallelogram) {
  transformImage(img, 0, 0, int(img.nWidth), int(img.nHeight), parallelogram);
}
void QvAgg2d::transformImage(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2,
                             const double* parallelogram) {
  ParallelogramPath(*this, parallelogram);
  RenderImage(*m_p, img, imgX1, imgY1, imgX2, imgY2, parallelogram);
}
void QvAgg2d::transformImage(const Image& img, double dstX1, double dstY1, double dstX2, double dstY2) {
  transformImage(img, 0, 0, int(img.nWidth), int(img.nHeight), dstX1, dstY1, dstX2, dstY2);
}
void QvAgg2d::transformImage(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2, double dstX1,
                             double dstY1, double dstX2, double dstY2) {
  RectanglePath(*this, dstX1, dstY1, dstX2, dstY2);
  // Three corners of the upright target rectangle, in the order RenderImage expects: first, along
  // x, then along y.
  const double parl[6] = {dstX1, dstY1, dstX2, dstY1, dstX2, dstY2};
  RenderImage(*m_p, img, imgX1, imgY1, imgX2, imgY2, parl);
}
void QvAgg2d::transformImagePath(const Image& img, const double* parallelogram) {
  transformImagePath(img, 0, 0, int(img.nWidth), int(img.nHeight), parallelogram);
}
// Unlike transformImage this sets no path: the image is painted into whatever path the canvas
// holds, which must be built before the call and is kept after it.
void QvAgg2d::transformImagePath(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2,
                                 const double* parallelogram) {
  RenderImage(*m_p, img, imgX1, imgY1, imgX2, imgY2, parallelogram);
}
void QvAgg2d::transformImagePath(const Image& img, double dstX1, double dstY1, double dstX2, double dstY2) {
  transformImagePath(img, 0, 0, int(img.nWidth), int(img.nHeight), dstX1, dstY1, dstX2, dstY2);
}
void QvAgg2d::transformImagePath(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2, double dstX1,
                                 double dstY1, double dstX2, double dstY2) {
  const double parl[6] = {dstX1, dstY1, dstX2, dstY1, dstX2, dstY2};
  RenderImage(*m_p, img, imgX1, imgY1, imgX2, imgY2, parl);
}

void QvAgg2d::blendImage(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2, double dstX, double dstY,
                         unsigned alpha) {
  if (!img.pBuf) return;
  Impl& p = *m_p;
  worldToScreen(dstX, dstY);
  // The image is placed pixel for pixel: the position is transformed and cut to whole pixels, but
  // scale and rotation don't act on the image itself.
  const int x = int(dstX), y = int(dstY);
  ImageSource src(img);
  agg::rect_i r(imgX1, imgY1, imgX2, imgY2);
  // Only the low eight bits count: 255 is full strength, while 256 would be 0.
  const agg::cover_type cover = agg::cover_type(alpha & 0xFF);
  // AGG shifts the source rectangle by the offset given, so the rectangle's own origin is taken
  // off. With imgX1 = 10 and x = 30 the offset is 20, and image column 10 lands on column 30.
  if (Plain(p)) p.renBasePre.blend_from(src.pixf, &r, x - imgX1, y - imgY1, cover);
  else p.renBaseCompPre.blend_from(src.pixf, &r, x - imgX1, y - imgY1, cover);
}
void QvAgg2d::blendImage(const Image& img, double dstX, double dstY, unsigned alpha) {
  if (!img.pBuf) return;
  Impl& p = *m_p;
  worldToScreen(dstX, dstY);
  const int x = int(dstX), y = int(dstY);
  ImageSource src(img);
  const agg::cover_type cover = agg::cover_type(alpha & 0xFF);
  if (Plain(p)) p.renBasePre.blend_from(src.pixf, nullptr, x, y, cover);
  else p.renBaseCompPre.blend_from(src.pixf, nullptr, x, y, cover);
}
void QvAgg2d::copyImage(const Image& img, int imgX1, int imgY1, int imgX2, int imgY2, double dstX, double dstY) {
  if (!img.pBuf) return;
  worldToScreen(dstX, dstY);
  const int x = int(dstX), y = int(dstY);
  ImageSource src(img);
  agg::rect_i r(imgX1, imgY1, imgX2, imgY2);
  // Takes the raw bytes from the image's buffer: alpha is copied with the colours, and neither
  // blend mode nor master alpha has any effect. The clip box still applies.
  m_p->renBase.copy_from(src.rbuf, &r, x - imgX1, y - imgY1);
}
void QvAgg2d::copyImage(const Image& img, double dstX, double dstY) {
  if (!img.pBuf) return;
  worldToScreen(dstX, dstY);
  ImageSource src(img);
  m_p->renBase.copy_from(src.rbuf, nullptr, int(dstX), int(dstY));
}

void QvAgg2d::blur(unsigned rx, unsigned ry) {
  Impl& p = *m_p;
  if (p.rbuf.width() == 0 || p.rbuf.height() == 0) return;
  // Works on the whole buffer, whatever the clip box. The stack blur's tables end at a radius of
  // 254, so larger radii are cut to that.
  agg::stack_blur_rgba32(p.pixFormat, std::min(rx, 254u), std::min(ry, 254u));
}

// ---- Text ----
void QvAgg2d::flipText(bool flip) { m_p->fontEngine.flip_y(flip); }

// Loads a face for vector or raster glyphs and sets the height that glyphs are then made with. The
// two flags without a name have no influence.
void QvAgg2d::font(const char* fileName, double height, bool, bool, FontCacheType ch, double angle) {
  Impl& p = *m_p;
  p.textAngle = angle;
  p.fontHeight = height;
  p.fontCacheType = ch;
  // Without a face AGG's font signature is never written, and asking its cache for a glyph reads
  // past the signature's buffer: no face, no glyphs.
  p.bFace = fileName && p.fontEngine.load_font(fileName, 0, ch == VectorFontCache ? agg::glyph_ren_outline
                                                                                   : agg::glyph_ren_agg_gray8);
  // Hinting is handed over here, so a later call of textHints shows its effect with the next font.
  p.fontEngine.hinting(p.textHints);
  // Outlines pass through the canvas's transformation when drawn, so their height stays in world
  // units. Raster glyphs are drawn as they are and must be made at screen size, using the scale in
  // force at this call.
  p.fontEngine.height(ch == VectorFontCache ? height : worldToScreen(height));
}
double QvAgg2d::fontHeight() const { return m_p->fontHeight; }
double QvAgg2d::fontAscent() const { return m_p->fontAscent; }
void QvAgg2d::textAlignment(TextAlignment alignX, TextAlignment alignY) {
  m_p->textAlignX = alignX;
  m_p->textAlignY = alignY;
}
bool QvAgg2d::textHints() const { return m_p->textHints; }
void QvAgg2d::textHints(bool hints) { m_p->textHints = hints; }

namespace {
template <class Char>
double TextWidth(QvAgg2d::Impl& p, const QvAgg2d& canvas, const Char* str, unsigned len) {
  if (!str || !p.bFace) return 0.0;
  double x = 0;
  for (unsigned i = 0; i < len && str[i]; ++i) {
    // The character is made unsigned at its own width first. A signed char of -23 then becomes
    // 233; widened directly it would turn into a number above four billion.
    const agg::glyph_cache* glyph = p.fontCache.glyph(unsigned(std::make_unsigned_t<Char>(str[i])));
    if (glyph) x += glyph->advance_x;
  }
  // Raster advances were measured at screen size and are converted back; outline advances are in
  // world units already.
  return p.fontCacheType == QvAgg2d::VectorFontCache ? x : canvas.screenToWorld(x);
}

template <class Char>
void Text(QvAgg2d::Impl& p, QvAgg2d& canvas, double x, double y, const Char* str, unsigned len, bool roundOff,
          double ddx, double ddy) {
  if (!str || len == 0 || !str[0] || !p.bFace) return;
  // Alignment is worked out in world units as a shift of the starting point. With the default
  // alignment it stays zero, and the text starts at (x, y) on its baseline.
  double dx = 0, dy = 0;
  if (p.textAlignX == QvAgg2d::AlignRight) dx = -TextWidth(p, canvas, str, len);
  else if (p.textAlignX == QvAgg2d::AlignCenter) dx = -TextWidth(p, canvas, str, len) / 2;
  double asc = p.fontHeight;
  // The height of a capital H stands for the height of the text, so that top and middle alignment
  // go by the visible letters. If the face has no such glyph, the font height is used.
  if (const agg::glyph_cache* glyph = p.fontCache.glyph('H')) asc = glyph->bounds.y2 - glyph->bounds.y1;
  if (p.fontCacheType == QvAgg2d::RasterFontCache) asc = canvas.screenToWorld(asc);
  if (p.textAlignY == QvAgg2d::AlignTop) dy = -asc;
  else if (p.textAlignY == QvAgg2d::AlignMiddle) dy = -asc / 2;
  // With flipped glyphs the letters extend the other way from the baseline, so the shift is turned
  // as well.
  if (p.fontEngine.flip_y()) dy = -dy;
  double startX = x + dx, startY = y + dy;
  if (roundOff) {
    // Rounding cuts off the fraction before ddx and ddy are added, so those offsets keep theirs.
    startX = double(int(startX));
    startY = double(int(startY));
  }
  startX += ddx;
  startY += ddy;
  // Turns the outlines about the anchor (x, y), not about the aligned start, so the alignment
  // turns along with the text. Raster glyphs don't use this matrix.
  agg::trans_affine mtx = agg::trans_affine_translation(-x, -y);
  mtx *= agg::trans_affine_rotation(p.textAngle);
  mtx *= agg::trans_affine_translation(x, y);
  // From here on the pen runs in the units of the glyphs: screen pixels for raster, world units
  // for outlines.
  if (p.fontCacheType == QvAgg2d::RasterFontCache) canvas.worldToScreen(startX, startY);
  // The cache remembers the last glyph asked for, here the H or the end of the width measurement.
  // Without the reset the first letter would be kerned against it.
  p.fontCache.reset_last_glyph();
  for (unsigned i = 0; i < len && str[i]; ++i) {
    const agg::glyph_cache* glyph = p.fontCache.glyph(unsigned(std::make_unsigned_t<Char>(str[i])));
    if (!glyph) continue;
    // Kerning needs the pair of the last two glyphs requested, so it has to come after the glyph
    // call and before the glyph is placed.
    p.fontCache.add_kerning(&startX, &startY);
    p.fontCache.init_embedded_adaptors(glyph, startX, startY);
    if (glyph->data_type == agg::glyph_data_outline) {
      // The path serves as a workspace for each letter, so drawing outline text discards the path
      // the caller had built.
      p.path.remove_all();
      agg::conv_transform<FontCacheManager::path_adaptor_type> outline(p.fontCache.path_adaptor(), mtx);
      p.path.concat_path(outline, 0);
      // Outline glyphs are ordinary shapes: they get the line's paint as well as the fill's, and
      // noLine is needed for letters without a border.
      canvas.drawPath(QvAgg2d::FillAndStroke);
    } else if (glyph->data_type == agg::glyph_data_gray8) {
      if (Plain(p))
        QvAgg2dRenderer::render(p, p.renBase, p.renSolid, p.fontCache.gray8_adaptor(), p.fontCache.gray8_scanline());
      else
        QvAgg2dRenderer::render(p, p.renBaseComp, p.renSolidComp, p.fontCache.gray8_adaptor(),
                                p.fontCache.gray8_scanline());
    }
    // Advances as TextWidth adds them up, with skipped characters taking no room in either, so
    // that centred and right-aligned text fits its measured width apart from kerning.
    startX += glyph->advance_x;
    startY += glyph->advance_y;
  }
}
}  // namespace

double QvAgg2d::textWidth(const wchar_t* str, unsigned len) { return TextWidth(*m_p, *this, str, len); }
double QvAgg2d::textWidth(const char* str, unsigned len) { return TextWidth(*m_p, *this, str, len); }
void QvAgg2d::text(double x, double y, const wchar_t* str, unsigned len, bool roundOff, double dx, double dy) {
  Text(*m_p, *this, x, y, str, len, roundOff, dx, dy);
}
void QvAgg2d::text(double x, double y, const char* str, unsigned len, bool roundOff, double dx, double dy) {
  Text(*m_p, *this, x, y, str, len, roundOff, dx, dy);
}

// The UI skin atlases of the resources folder, drawn by the program itself at build time and
// written as ".xim" files: every atlas of the texture manager's table that names a file, at the
// table's size, with its regions painted in memory.
//   QvAtlasGenerator <folder> [--index-colours]
// Each atlas holds a grid of small regions: 256 regions of 14 x 14 pixels on a 16-pixel pitch,
// enough for every region the skin elements name (they reach region 140 of the main atlas), and
// small as a skin's caps and corners are, so that the three- and nine-slice elements keep a middle
// in the widgets' boxes. What a region looks like follows from how the skin draws it: the widget
// layer's own tables (each element's atlas, first region and pattern) tell which regions are the
// corners, edges and middle of a nine-slice frame, the caps and middle of a row of three, a strip
// or a single tile, and every such group is painted as one calm dark-theme panel cut into its
// slices: a rounded rim of one light pixel, a flat middle that stretches without showing seams. A
// region that no pattern lays out is an icon: a small dark tile with a light glyph (the button
// overlays excepted: a rim, clear inside, since they lie over what a button draws). A few elements
// carry text in a colour of their own (the computer-keyboard HUD's key faces, the Instrument box's
// caption), and their faces take a tone the text reads on.
// Each region still records the named colour the test skin gave it, so the region records of the
// files stay as they were; nothing reads it as the region's look.
// With --index-colours every region is filled flat with a colour naming its atlas (green) and index
// (red, blue): a screenshot of the program then tells which region drew each pixel.
// The instrument focus atlas holds the viewpoint popup's pictures of the camera presets
// (QvFocusIcons) in its first regions, on the icons' tile.
// The media atlases (organiser slide to notation) hold their organiser icon in region 0 (a
// tile with the kind's picture, the icon's shadow), in region 1 the 256 x 256 frame artwork whose
// alpha cuts the media previews (opaque inside a rounded window with a 16-pixel margin, clear
// outside, edged in the kind's colour; the audio, MIDI and notation windows carry the kind's glyph,
// since their previews are copies of it), placed where the icon drawing pastes a preview; region 2
// the window's edge drawn over the preview, region 3 the selection's glow around it. The gallery
// layouts atlas keeps the staff brace (regions 6, plain, and 10, selected) below its grid: a tall,
// narrow curly bracket on a clear ground, since the brace is fitted to the staves' height and must
// stay as narrow as a brace beside them. The radar atlas's first 25 regions are the radar's frames,
// clear rings drawn large below the grid (Radar frames); the media atlas's first 15 are the media
// kinds' icons of the Timeline's track regions, drawn large there too (Media kind icons).
#include "basics/QvSYSCOLOR8.h"
#include "basics/QvUtf8.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "QvFocusIcons.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int kCell = 16;
constexpr int kRegions = 256;
constexpr int kFrameSide = 256;
constexpr int kFrameMargin = 16;
constexpr int kFrameCorner = 24;

bool IsMediaAtlas(qvGLTextureUI e) { return e >= QV_GLTEXTUREUI_MEDIA_SLIDE && e <= QV_GLTEXTUREUI_MEDIA_NOTATION; }

void Paint(QvGLTexture& atlas, int x, int y, const int rgb[3], int nAlpha) {
  atlas.SetPixelByte(static_cast<unsigned>(x + 1), static_cast<unsigned>(y + 1), static_cast<unsigned char>(rgb[0]),
                     static_cast<unsigned char>(rgb[1]), static_cast<unsigned char>(rgb[2]),
                     static_cast<unsigned char>(nAlpha));
}

// Region in pixels (x0, y0 inclusive, x1, y1 exclusive), recorded in texture coordinates.
void AddRegion(QvGLTexture& atlas, qvSysColor8 eColor, int x0, int y0, int x1, int y1) {
  const float fW = static_cast<float>(atlas.m_nNx), fH = static_cast<float>(atlas.m_nNy);
  atlas.m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(eColor, x0 / fW, y0 / fH, x1 / fW, y1 / fH));
}

// Distance outside a rounded rectangle (0 inside).
double OutsideRounded(int x, int y, int x0, int y0, int x1, int y1, int r) {
  const double cx = std::clamp<double>(x + 0.5, x0 + r, x1 - r), cy = std::clamp<double>(y + 0.5, y0 + r, y1 - r);
  return std::max(0.0, std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r);
}

// Calls fn(x, y, d, fInner) for each pixel of a frame tile: d its distance outside the window's
// rounded edge, fInner its distance outside that edge moved nEdge pixels in (0 inside each).
template <class F>
void EachFramePixel(int nEdge, F fn) {
  const int lo = kFrameMargin, hi = kFrameSide - kFrameMargin;
  for (int y = 0; y < kFrameSide; ++y)
    for (int x = 0; x < kFrameSide; ++x)
      fn(x, y, OutsideRounded(x, y, lo, lo, hi, hi, kFrameCorner),
         OutsideRounded(x, y, lo + nEdge, lo + nEdge, hi - nEdge, hi - nEdge, kFrameCorner - nEdge));
}

void DrawFrame(QvGLTexture& atlas, qvSysColor8 eColor, int x0, int y0) {
  int edge[3];
  QvSYSCOLOR8::Get_iSysColor8(eColor, &edge[0], &edge[1], &edge[2]);
  EachFramePixel(4, [&](int x, int y, double d, double fInner) {
    if (d > 0.0) {
      const int clear[3] = {0, 0, 0};
      Paint(atlas, x0 + x, y0 + y, clear, 0);
    } else if (fInner > 0.0) {
      Paint(atlas, x0 + x, y0 + y, edge, 255);
    } else {
      const int v = 40 + (y * 60) / kFrameSide;
      const int inside[3] = {v, v, v + 10};
      Paint(atlas, x0 + x, y0 + y, inside, 255);
    }
  });
}

// The layers drawn over the picture: the window's edge alone, clear inside and out, so that the
// preview shows through it whole; with a halo, the selection's glow (tinted when it is drawn).
void DrawFrameRing(QvGLTexture& atlas, qvSysColor8 eColor, int x0, int y0, double fHalo) {
  int rgb[3];
  QvSYSCOLOR8::Get_iSysColor8(eColor, &rgb[0], &rgb[1], &rgb[2]);
  EachFramePixel(2, [&](int x, int y, double d, double fInner) {
    double fAlpha = d == 0.0 && fInner > 0.0 ? 1.0 : 0.0;
    if (fHalo > 0.0 && d > 0.0) fAlpha = std::clamp(1.0 - d / fHalo, 0.0, 1.0);
    Paint(atlas, x0 + x, y0 + y, rgb, static_cast<int>(std::lround(255.0 * fAlpha)));
  });
}

// The brace's strip: 1 : 11 wide to tall, so that fitted to a group of staves it keeps within the
// 24-pixel column left of them for groups up to about 260 pixels tall.
constexpr int kBraceW = 20;
constexpr int kBraceH = 224;
constexpr int kBraceTop = 160;  // below the 8 rows of the grid
constexpr int kBracePlain = 6;
constexpr int kBraceSelected = 10;

double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// A curly bracket pointing left, its two arms meeting in a point at half height, thick along the
// arms and thin at the tips and the point; anti-aliased across the stroke, clear around it.
void DrawBrace(QvGLTexture& atlas, const int rgb[3], int x0, int y0) {
  for (int y = 0; y < kBraceH; ++y) {
    const double t = (y + 0.5) / kBraceH;              // 0 at one tip, 1 at the other
    const double u = std::fabs(2.0 * t - 1.0);          // 0 at the point, 1 at the tips
    const double fCentre = kBraceW * (0.12 + 0.38 * Smooth(u / 0.14) + 0.38 * Smooth((u - 0.78) / 0.22));
    const double fHalf = 0.5 * kBraceW * (0.08 + 0.24 * std::pow(std::sin(3.14159265358979 * u), 0.6));
    for (int x = 0; x < kBraceW; ++x) {
      const double fCover = std::clamp(fHalf - std::fabs(x + 0.5 - fCentre) + 0.5, 0.0, 1.0);
      Paint(atlas, x0 + x, y0 + y, rgb, static_cast<int>(std::lround(255.0 * fCover)));
    }
  }
}

// ---- The skin's regions ----

constexpr int kSide = kCell - 2;  // a region's side; a one-pixel gutter each side

// How the widget layer lays an element's regions into a rectangle (QvUIObject::Get_iPattern).
enum : int {
  kPatternFrame = 1,
  kPatternBottomRow = 2,
  kPatternTwoRows = 3,
  kPatternRowOfThree = 4,
  kPatternHeaded = 5,
  kPatternHalves = 6,
  kPatternStretched = 7,
  kPatternStretchedState = 8,
  kPatternRowOfThreeState = 9,
  kPatternRowOfThreeFixed = 10,
  kPatternIconAndStrip = 11,
  kPatternStrip = 12,
  kPatternRowOfThreeMiddleFirst = 17,
  kPatternColumnOfThree = 18,
  kPatternCalloutSide = 20,
  kPatternCalloutEnd = 21,
};

// The looks of the skin's panels. Panel: boxes and frames; Raised: buttons, caps and thumbs;
// Active: the pressed or chosen state of a button; Inset: tracks; Groove: the thin slider tracks
// (the transport's, the zoom's), a mid grey that shows on the dark bars; Field: the text fields, where
// the typed text is black; Light: other faces that carry dark text; Lit: a lit key; FamilyB and FamilyC: the HUD's second and third key families,
// told apart from the first by hue, all three under readable captions; Shadow: a soft clear
// shade under a box; Glass: a clear pane with a dark rim, laid over what the caller drew under it;
// Ring and RingLive: a frame's rim alone, clear inside, laid over content that must show whole (the
// Inspector preview's colour bars), RingLive in the chosen state's blue while the colour panel
// edits that colour.
enum class qvTone {
  Panel, Raised, Active, Inset, Groove, Field, Light, Lit, FamilyB, FamilyC, Shadow, Glass, Ring, RingLive
};

struct qvToneColours {
  int body[3];
  int rim[3];
  int nBodyAlpha;
  int nRimAlpha;
};

qvToneColours Colours(qvTone e) {
  switch (e) {
    case qvTone::Panel: return {{46, 48, 53}, {92, 96, 104}, 255, 255};
    case qvTone::Raised: return {{68, 71, 77}, {112, 116, 124}, 255, 255};
    case qvTone::Active: return {{56, 92, 138}, {112, 152, 200}, 255, 255};
    case qvTone::Inset: return {{28, 29, 33}, {80, 84, 92}, 255, 255};
    case qvTone::Groove: return {{150, 154, 162}, {96, 100, 108}, 255, 255};
    case qvTone::Field: return {{238, 239, 242}, {118, 122, 130}, 255, 255};
    case qvTone::Light: return {{214, 216, 220}, {150, 154, 160}, 255, 255};
    case qvTone::Lit: return {{44, 100, 170}, {120, 170, 230}, 255, 255};
    case qvTone::FamilyB: return {{40, 74, 70}, {92, 138, 130}, 255, 255};
    case qvTone::FamilyC: return {{78, 56, 90}, {138, 108, 156}, 255, 255};
    case qvTone::Shadow: return {{0, 0, 0}, {0, 0, 0}, 90, 90};
    case qvTone::Glass: return {{255, 255, 255}, {24, 25, 28}, 40, 210};
    // The body takes the rim's colour at no alpha, so the rim's inner edge fades out and does not
    // darken.
    case qvTone::Ring: return {{112, 116, 124}, {112, 116, 124}, 0, 255};
    case qvTone::RingLive: return {{112, 152, 200}, {112, 152, 200}, 0, 255};
  }
  return {{46, 48, 53}, {92, 96, 104}, 255, 255};
}

// A region's place in the panel it is a slice of: a grid of slices, rows counted from the top.
struct qvSlice {
  bool bSet = false;
  int nCols = 1, nRows = 1, iCol = 0, iRow = 0;
  qvTone eTone = qvTone::Panel;
};

// The tone of an element's panel, where it is not the pattern's own.
bool ElementTone(int e, qvTone* peTone) {
  switch (e) {
    case 79: *peTone = qvTone::Light; return true;   // the HUD's first key family: dark captions
    case 80: *peTone = qvTone::FamilyB; return true;
    case 81: *peTone = qvTone::FamilyC; return true;
    case 115: *peTone = qvTone::Lit; return true;
    case 116: *peTone = qvTone::Raised; return true;
    case 85: *peTone = qvTone::Light; return true;    // the dashboard's value boxes: black text
    case 22:
    case 23:
    case 24: *peTone = qvTone::Light; return true;    // a box's caption strip: the Instrument box's dark caption
    case 71:
    case 84: *peTone = qvTone::Shadow; return true;  // shadows under boxes and nodes
    case 13:
    case 124: *peTone = qvTone::Field; return true;  // text fields (disabled: Light, below)
    case 34:
    case 35: *peTone = qvTone::Groove; return true;
    case 121:
    case 150: *peTone = qvTone::Inset; return true;  // slider tracks, the progress bar
    case 151: *peTone = qvTone::Active; return true;  // the progress bar's done part
    case 6: *peTone = qvTone::Glass; return true;     // the wheels' glass over their gradient
    case 152: *peTone = qvTone::Ring; return true;    // the preview's bar frame over the colours
    case 153: *peTone = qvTone::RingLive; return true;
    default: return false;
  }
}

// The tone of a row-of-three element's second row, its chosen state. The preview's bar frame's
// second row is the live frame's first (their regions overlap by three): the live rim.
qvTone ChosenTone(qvTone eOwn) { return eOwn == qvTone::Ring ? qvTone::RingLive : eOwn; }

class qvSkinLayout {
public:
  explicit qvSkinLayout(qvGLTextureUI eAtlas) {
    // Frames and callouts first, then the fields' strips, then the rest: a region that two
    // elements share is drawn as the first's (a row's pressed state under a frame's slice or a
    // search field's strip is the frame's or the field's).
    auto Pass = [](int ePattern) {
      if (ePattern == kPatternFrame || ePattern == kPatternCalloutSide || ePattern == kPatternCalloutEnd) return 0;
      return ePattern == kPatternIconAndStrip ? 1 : 2;
    };
    for (int iPass = 0; iPass < 3; ++iPass)
      for (int e = 1; e < QvUIObject::kSubTextureCount; ++e) {
        if (QvGLTextureManager::Get_eUITex_Of_SubTexture(e) != eAtlas) continue;
        const int ePattern = QvUIObject::Get_iPattern(e);
        if (Pass(ePattern) == iPass) Add(e, QvUIObject::Get_iBaseRegion(e), ePattern);
      }
  }
  const qvSlice& operator[](int zi) const { return m_aSlices[static_cast<size_t>(zi)]; }

private:
  void Set(int zi, int nCols, int nRows, int iCol, int iRow, qvTone eTone) {
    if (zi < 0 || zi >= kRegions || m_aSlices[static_cast<size_t>(zi)].bSet) return;
    m_aSlices[static_cast<size_t>(zi)] = {true, nCols, nRows, iCol, iRow, eTone};
  }
  // Regions b.. laid as a grid of rows from the top, row by row.
  void Grid(int b, int nCols, int nRows, qvTone eTone) {
    for (int r = 0; r < nRows; ++r)
      for (int c = 0; c < nCols; ++c) Set(b + r * nCols + c, nCols, nRows, c, r, eTone);
  }
  void Row(int l, int m, int r, qvTone eTone) {
    Set(l, 3, 1, 0, 0, eTone);
    Set(m, 3, 1, 1, 0, eTone);
    Set(r, 3, 1, 2, 0, eTone);
  }
  void Add(int e, int b, int ePattern) {
    qvTone eOwn = qvTone::Panel;
    const bool bOwn = ElementTone(e, &eOwn);
    auto Tone = [&](qvTone eDefault) { return bOwn ? eOwn : eDefault; };
    switch (ePattern) {
      case kPatternFrame: return Grid(b, 3, 3, Tone(qvTone::Panel));
      case kPatternCalloutSide: return Grid(b, 3, 5, Tone(qvTone::Panel));
      case kPatternCalloutEnd: return Grid(b, 5, 3, Tone(qvTone::Panel));
      case kPatternTwoRows: return Grid(b, 3, 2, Tone(qvTone::Panel));
      case kPatternBottomRow:
      case kPatternRowOfThree:
      case kPatternRowOfThreeMiddleFirst: return Row(b, b + 1, b + 2, Tone(qvTone::Raised));
      case kPatternRowOfThreeState:
        Row(b, b + 1, b + 2, e == 13 ? qvTone::Light : Tone(qvTone::Raised));
        return Row(b + 3, b + 4, b + 5, bOwn ? ChosenTone(eOwn) : qvTone::Active);
      case kPatternRowOfThreeFixed:
        if (e == 14) {
          Row(23, 42, 45, qvTone::Raised);
          return Row(39, 40, 41, qvTone::Active);
        }
        return Row(117, 118, 119, Tone(qvTone::Raised));
      case kPatternHeaded:
        Set(b, 1, 2, 0, 0, Tone(qvTone::Raised));
        return Set(b + 3, 1, 2, 0, 1, Tone(qvTone::Panel));
      case kPatternHalves:
        Set(4, 1, 2, 0, 0, Tone(qvTone::Raised));
        return Set(7, 1, 2, 0, 1, Tone(qvTone::Raised));
      case kPatternStretched: return Set(b, 1, 1, 0, 0, Tone(qvTone::Panel));
      case kPatternStretchedState:
        // Check boxes and the handles' two states are icons of their own.
        if (e == 27 || e == 30) return;
        return Set(b, 1, 1, 0, 0, Tone(qvTone::Raised));
      case kPatternIconAndStrip: return Set(e == 22 ? b + 7 : b + 1, 3, 1, 1, 0, Tone(qvTone::Inset));
      case kPatternStrip: return Set(b, 3, 1, 1, 0, Tone(qvTone::Raised));
      case kPatternColumnOfThree:
        Set(e == 37 ? 95 : b + 2, 1, 3, 0, 0, Tone(qvTone::Raised));
        Set(b + 1, 1, 3, 0, 1, Tone(qvTone::Raised));
        return Set(b, 1, 3, 0, 2, Tone(qvTone::Raised));
      default: return;  // icons: their regions are the frames the callers name
    }
  }
  std::array<qvSlice, kRegions> m_aSlices{};
};

// Signed distance from a rounded box of size w x h at the origin (negative inside).
double RoundedBox(double x, double y, double w, double h, double r) {
  const double qx = std::fabs(x - 0.5 * w) - (0.5 * w - r), qy = std::fabs(y - 0.5 * h) - (0.5 * h - r);
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

int Mix(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * std::clamp(t, 0.0, 1.0))); }

// One slice of a panel, with its gutter repeating its edge pixels, so that filtering at the
// region's border samples the region itself.
void PaintSlice(QvGLTexture& atlas, int x0, int y0, const qvSlice& k) {
  const qvToneColours t = Colours(k.eTone);
  const double W = k.nCols * kSide, H = k.nRows * kSide;
  const double R = std::min({k.eTone == qvTone::Shadow ? 6.0 : 4.0, 0.5 * W, 0.5 * H});
  // A single row is a button or a cap: lit from above. Frames and columns stay flat, since their
  // middles stretch both ways.
  const bool bShaded = k.nRows == 1 && (k.eTone == qvTone::Raised || k.eTone == qvTone::Active);
  for (int y = -1; y <= kSide; ++y)
    for (int x = -1; x <= kSide; ++x) {
      const double X = k.iCol * kSide + std::clamp(x, 0, kSide - 1) + 0.5;
      const double Y = (k.nRows - 1 - k.iRow) * kSide + std::clamp(y, 0, kSide - 1) + 0.5;
      const double d = RoundedBox(X, Y, W, H, R);
      const double fCover = std::clamp(0.5 - d, 0.0, 1.0);
      const double fRim = k.eTone == qvTone::Shadow ? 0.0 : std::clamp(d + 1.5, 0.0, 1.0);
      const int nShade = bShaded ? static_cast<int>(std::lround(16.0 * Y / H - 8.0)) : 0;
      int rgb[3];
      for (int i = 0; i < 3; ++i) rgb[i] = Mix(std::clamp(t.body[i] + nShade, 0, 255), t.rim[i], fRim);
      // A shadow fades out towards its edge.
      const double fAlpha = k.eTone == qvTone::Shadow ? std::clamp(-d / 6.0, 0.0, 1.0) : fCover;
      double fPart = t.nBodyAlpha + (t.nRimAlpha - t.nBodyAlpha) * fRim;
      if (k.eTone == qvTone::Glass) {
        // A glass cylinder lying across the box, as the wheels turn: dark and dense along its top
        // and bottom, clearing and lightening over the edge slices towards the middle; its ends
        // keep the rim alone.
        const double fIn = std::clamp((std::min(Y, H - Y) - 1.0) / (kSide - 2.0), 0.0, 1.0) * (1.0 - fRim);
        for (int i = 0; i < 3; ++i) rgb[i] = Mix(t.rim[i], t.body[i], fIn);
        fPart = t.nRimAlpha + (t.nBodyAlpha - t.nRimAlpha) * fIn;
      }
      Paint(atlas, x0 + x, y0 + y, rgb, static_cast<int>(std::lround(fPart * fAlpha)));
    }
}

// ---- Icons ----

enum class qvGlyph {
  None, Dot, PopupDot, Play, Pause, Stop, Record, BackToStart, ForwardToEnd, Loop, Plus, Minus, Left, Right, Up,
  Down, Close, BoxOff, BoxOn, List, Slide, Lanes, Cube, Ring, Disc, Letter, Picture, Table, Keys, Pointer, Note,
  Diamond, Metronome, KeyCaps, Callout, Knob, Guitar, Layout, Beats, Wave, Folder, Film
};

bool Triangle(double x, double y, double ax, double ay, double bx, double by, double cx, double cy) {
  auto Side = [](double px, double py, double qx, double qy, double rx, double ry) {
    return (qx - px) * (ry - py) - (qy - py) * (rx - px);
  };
  const double s1 = Side(ax, ay, bx, by, x, y), s2 = Side(bx, by, cx, cy, x, y), s3 = Side(cx, cy, ax, ay, x, y);
  return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

// Whether the glyph covers a point of the 14 x 14 region (y up, centre 7, 7).
bool Ink(qvGlyph e, double x, double y) {
  const double dx = x - 7.0, dy = y - 7.0, r = std::hypot(dx, dy);
  // A bar centred at (u0, v0): half length along x, half width along y.
  auto Box = [&](double x0, double y0, double x1, double y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
  auto Outline = [&](double x0, double y0, double x1, double y1, double w) {
    return Box(x0, y0, x1, y1) && !Box(x0 + w, y0 + w, x1 - w, y1 - w);
  };
  auto Stroke = [&](double ax, double ay, double bx, double by, double w) {
    const double vx = bx - ax, vy = by - ay, t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    return std::hypot(x - ax - t * vx, y - ay - t * vy) <= w;
  };
  switch (e) {
    case qvGlyph::None: return false;
    case qvGlyph::Dot: return r <= 1.6;
    case qvGlyph::PopupDot: return r <= 2.6;
    case qvGlyph::Play: return Triangle(x, y, 4.5, 3.0, 4.5, 11.0, 11.0, 7.0);
    case qvGlyph::Pause: return Box(4.0, 3.5, 6.0, 10.5) || Box(8.0, 3.5, 10.0, 10.5);
    case qvGlyph::Stop: return Box(3.5, 3.5, 10.5, 10.5);
    case qvGlyph::Record: return r <= 3.8;
    case qvGlyph::BackToStart: return Box(3.0, 3.5, 4.5, 10.5) || Triangle(x, y, 4.5, 7.0, 11.0, 3.5, 11.0, 10.5);
    case qvGlyph::ForwardToEnd: return Box(9.5, 3.5, 11.0, 10.5) || Triangle(x, y, 9.5, 7.0, 3.0, 3.5, 3.0, 10.5);
    case qvGlyph::Loop:
      return (r <= 4.2 && r >= 2.8 && !(dx > 0 && dy > 0 && dx < 4.5 && dy < 4.5)) ||
             Triangle(x, y, 7.0, 9.0, 10.5, 12.0, 10.5, 7.5);
    case qvGlyph::Plus: return Box(3.0, 6.0, 11.0, 8.0) || Box(6.0, 3.0, 8.0, 11.0);
    case qvGlyph::Minus: return Box(3.0, 6.0, 11.0, 8.0);
    case qvGlyph::Left: return Triangle(x, y, 3.5, 7.0, 9.5, 3.0, 9.5, 11.0);
    case qvGlyph::Right: return Triangle(x, y, 10.5, 7.0, 4.5, 3.0, 4.5, 11.0);
    case qvGlyph::Up: return Triangle(x, y, 7.0, 10.5, 3.0, 4.5, 11.0, 4.5);
    case qvGlyph::Down: return Triangle(x, y, 7.0, 3.5, 3.0, 9.5, 11.0, 9.5);
    case qvGlyph::Close: return Stroke(4.0, 4.0, 10.0, 10.0, 0.9) || Stroke(4.0, 10.0, 10.0, 4.0, 0.9);
    case qvGlyph::BoxOff: return Outline(3.0, 3.0, 11.0, 11.0, 1.0);
    case qvGlyph::BoxOn: return Outline(3.0, 3.0, 11.0, 11.0, 1.0) || Box(5.0, 5.0, 9.0, 9.0);
    case qvGlyph::List: return Box(3.0, 9.5, 11.0, 10.7) || Box(3.0, 6.4, 11.0, 7.6) || Box(3.0, 3.3, 11.0, 4.5);
    case qvGlyph::Slide: return Outline(2.5, 4.0, 11.5, 10.0, 1.0) || Box(4.5, 6.0, 9.5, 6.8);
    case qvGlyph::Lanes: return Box(2.5, 9.5, 9.0, 10.7) || Box(5.0, 6.4, 11.5, 7.6) || Box(2.5, 3.3, 7.5, 4.5) ||
                                Box(2.5, 2.5, 3.3, 11.5);
    case qvGlyph::Cube: return Outline(2.5, 2.5, 9.0, 9.0, 1.0) || Outline(5.0, 5.0, 11.5, 11.5, 1.0);
    case qvGlyph::Ring: return r <= 3.6 && r >= 2.4;
    case qvGlyph::Disc: return r <= 4.6;
    case qvGlyph::Letter: return Box(3.5, 9.5, 10.5, 10.8) || Box(6.3, 3.0, 7.7, 10.8);
    case qvGlyph::Picture:
      return Outline(2.5, 3.0, 11.5, 11.0, 1.0) || Triangle(x, y, 3.5, 4.0, 7.0, 8.5, 10.5, 4.0) ||
             std::hypot(x - 9.0, y - 8.8) <= 1.1;
    case qvGlyph::Table:
      return Outline(2.5, 3.0, 11.5, 11.0, 1.0) || Box(2.5, 6.6, 11.5, 7.4) || Box(6.6, 3.0, 7.4, 11.0);
    case qvGlyph::Keys:
      return Outline(2.5, 3.0, 11.5, 11.0, 1.0) || Box(4.6, 6.5, 5.6, 11.0) || Box(8.4, 6.5, 9.4, 11.0) ||
             Box(6.6, 3.0, 7.4, 6.5);
    case qvGlyph::Pointer: return Triangle(x, y, 3.0, 11.0, 3.0, 3.5, 9.0, 6.0) || Stroke(5.0, 6.5, 10.0, 2.5, 0.8);
    case qvGlyph::Note: return std::hypot((x - 5.5) / 1.4, y - 4.5) <= 1.6 || Box(7.0, 4.5, 8.0, 11.0) ||
                               Stroke(8.0, 11.0, 10.5, 8.5, 0.7);
    case qvGlyph::Diamond: return std::fabs(dx) + std::fabs(dy) <= 4.0;
    case qvGlyph::Metronome:
      return (Triangle(x, y, 7.0, 11.5, 3.5, 2.5, 10.5, 2.5) && !Triangle(x, y, 7.0, 9.5, 5.0, 3.5, 9.0, 3.5)) ||
             Stroke(7.0, 3.5, 10.0, 9.0, 0.7);
    case qvGlyph::KeyCaps:
      return Box(2.5, 8.0, 4.5, 10.0) || Box(6.0, 8.0, 8.0, 10.0) || Box(9.5, 8.0, 11.5, 10.0) ||
             Box(2.5, 4.0, 11.5, 6.0);
    case qvGlyph::Callout: return Outline(2.5, 5.5, 11.5, 11.5, 1.0) || Triangle(x, y, 4.0, 5.5, 7.0, 5.5, 4.0, 2.5);
    case qvGlyph::Knob: return r <= 7.0 && r >= 5.2;  // a ring to the region's edge: the knob's full width
    case qvGlyph::Wave:
      return Box(2.5, 5.5, 3.7, 8.5) || Box(4.8, 3.5, 6.0, 10.5) || Box(7.1, 2.5, 8.3, 11.5) ||
             Box(9.4, 4.5, 10.6, 9.5) || Box(11.7, 6.0, 12.5, 8.0);
    case qvGlyph::Beats:
      return std::hypot(x - 3.5, y - 7.0) <= 1.4 || std::hypot(x - 7.0, y - 7.0) <= 1.4 ||
             std::hypot(x - 10.5, y - 7.0) <= 1.4;
    case qvGlyph::Guitar:
      return ((std::hypot(x - 7.0, y - 4.2) <= 3.2 || std::hypot(x - 7.0, y - 7.4) <= 2.4) &&
              std::hypot(x - 7.0, y - 5.2) > 0.9) ||
             Box(6.4, 8.0, 7.6, 12.0) || Box(5.8, 11.5, 8.2, 13.0);
    case qvGlyph::Folder: return Outline(2.0, 3.0, 12.0, 9.8, 1.0) || Box(2.0, 9.8, 6.5, 11.0);
    case qvGlyph::Film:
      return Outline(2.0, 3.0, 12.0, 11.0, 1.0) || Triangle(x, y, 5.5, 4.8, 5.5, 9.2, 9.5, 7.0);
    case qvGlyph::Layout:
      return Outline(1.5, 2.5, 12.5, 11.5, 1.0) || Box(3.5, 8.5, 10.5, 9.7) || Box(3.5, 4.5, 6.5, 7.3) ||
             Box(7.5, 4.5, 10.5, 7.3);
  }
  return false;
}

struct qvIcon {
  qvGLTextureUI eAtlas;
  int iRegion;
  qvGlyph eGlyph;
  bool bOn;  // drawn on the chosen state's tile
  bool bBare = false;  // the glyph alone on a clear ground, in light ink (orange for the marker)
  // On the transport's deep blue tile in light blue ink, both of a hue that still shows when
  // the button is faded (disabled) over the bar's greys.
  bool bTransport = false;
  std::array<int, 3> ink = {228, 230, 234};  // a bare glyph's colour
  int iFocus = -1;  // a camera preset's picture (QvFocusIcons) in place of the glyph
};

constexpr qvGLTextureUI kMain = QV_GLTEXTUREUI_MAIN, kCircle = QV_GLTEXTUREUI_CIRCLE, kMisc = QV_GLTEXTUREUI_MISC;
constexpr qvGLTextureUI kHudWhite = QV_GLTEXTUREUI_HUD_WHITE, kCells = QV_GLTEXTUREUI_CELLS;

// The icons whose meaning their callers give (element and frame, hence atlas and region). Every
// other icon region is a plain flat tile, since callers lay labels over some.
const qvIcon s_aIcons[] = {
    // Check boxes (element 27), off and on.
    {kMain, 19, qvGlyph::BoxOff, false},
    {kMain, 20, qvGlyph::BoxOn, false},
    // Status dots (elements 7, 8 and 10): a document's modified, loaded and not loaded marks on
    // the organiser's icons, and the Instrument box's close dot in an active window (7) or not (10).
    {kMain, 33, qvGlyph::Disc, false, true, false, {226, 92, 80}},
    {kMain, 34, qvGlyph::Disc, false, true, false, {96, 196, 120}},
    {kMain, 36, qvGlyph::Disc, false, true, false, {150, 154, 162}},
    // The transport's buttons (element 19): back to start, play and pause, forward to end, loop.
    {kMain, 58, qvGlyph::BackToStart, false, false, true},
    {kMain, 54, qvGlyph::Play, false, false, true},
    {kMain, 55, qvGlyph::Pause, true, false, true},
    {kMain, 59, qvGlyph::ForwardToEnd, false, false, true},
    {kMain, 60, qvGlyph::Loop, false, false, true},
    {kMain, 78, qvGlyph::Loop, true, false, true},
    // The dashboard's recording input mode on (element 19 frame 94; off is frame 58, the
    // transport's back-to-start picture).
    {kMain, 94, qvGlyph::Record, true},
    // New Slide (element 19 frame 97) and the zoom slider's ends (element 18 frames 121, 122).
    {kMain, 97, qvGlyph::Slide, false},
    {kMain, 121, qvGlyph::Minus, false},
    {kMain, 122, qvGlyph::Plus, false},
    // The switch bar (element 57): the Slide Panel's, Timeline's, 3D Frame's and Object Panel's
    // buttons off and on, a layer hidden and shown, the actions' popup; the transport's knob and
    // the keyframe kinds.
    {kCircle, 26, qvGlyph::Play, false},  // over the slide's preview: click to play the slideshow
    {kMisc, 68, qvGlyph::Slide, false},
    {kMisc, 69, qvGlyph::Slide, true},
    {kCircle, 70, qvGlyph::Lanes, false},
    {kCircle, 71, qvGlyph::Lanes, true},
    {kCircle, 72, qvGlyph::Cube, false},
    {kCircle, 73, qvGlyph::Cube, true},
    {kCircle, 76, qvGlyph::List, false},
    {kCircle, 77, qvGlyph::List, true},
    {kCircle, 78, qvGlyph::Ring, false},
    {kCircle, 79, qvGlyph::Disc, false},
    {kCircle, 80, qvGlyph::Down, false},
    // The badge on the Timeline's and the 3D Frame's buttons: the slide has tracks, a 3D scene is there.
    {kCircle, 82, qvGlyph::Disc, true},
    {kCircle, 60, qvGlyph::Knob, false, true},
    {kCircle, 59, qvGlyph::Knob, true, true},
    {kCircle, 68, qvGlyph::Down, false, true},  // the played position's marker over a notation page
    {kCircle, 12, qvGlyph::Diamond, false},
    {kCircle, 13, qvGlyph::Diamond, false},
    {kCircle, 14, qvGlyph::Diamond, false},
    {kCircle, 15, qvGlyph::Diamond, false},
    {kCircle, 117, qvGlyph::Diamond, false},
    {kCircle, 118, qvGlyph::Diamond, false},
    {kCircle, 119, qvGlyph::Diamond, false},
    // Element 118: the arrow button, the transport's knob, Create Section, the note groups, the
    // Instrument box's computer-keys button and the dashboard's metronome and count-off (its
    // counted beats).
    {kMisc, 34, qvGlyph::Down, false},
    {kMisc, 99, qvGlyph::Disc, true, true},
    {kMisc, 100, qvGlyph::Disc, false, true},
    // The other dots (QvUniDrawer::DrawDot_GL's kinds): the neck's pearl inlays (15), a light dot
    // (101) and four coloured ones (95 to 98).
    {kMisc, 15, qvGlyph::Disc, false, true, false, {238, 218, 168}},
    {kMisc, 101, qvGlyph::Disc, false, true, false, {228, 230, 234}},
    {kMisc, 95, qvGlyph::Disc, false, true, false, {96, 156, 236}},
    {kMisc, 96, qvGlyph::Disc, false, true, false, {96, 196, 120}},
    {kMisc, 97, qvGlyph::Disc, false, true, false, {240, 160, 60}},
    {kMisc, 98, qvGlyph::Disc, false, true, false, {226, 92, 80}},
    {kMisc, 73, qvGlyph::Plus, false},
    {kMisc, 122, qvGlyph::Note, false},
    {kMisc, 123, qvGlyph::Note, false},
    {kMisc, 124, qvGlyph::Note, false},
    {kMisc, 54, qvGlyph::KeyCaps, false},
    {kMisc, 55, qvGlyph::KeyCaps, true},
    {kMisc, 103, qvGlyph::Metronome, false},
    {kMisc, 104, qvGlyph::Metronome, true},
    {kMisc, 105, qvGlyph::Beats, false},
    // The set-up panel (element 118): the browse button and the rows' kinds, the movie, audio,
    // notation and images rows.
    {kMisc, 76, qvGlyph::Folder, false},
    {kMisc, 12, qvGlyph::Film, false},
    {kMisc, 88, qvGlyph::Wave, false},
    {kMisc, 139, qvGlyph::Note, false},
    {kMisc, 90, qvGlyph::Picture, false},
    {kMisc, 106, qvGlyph::Beats, true},
    // The popup dots (elements 88 and 92) and the computer-keys callout's button (94 and 95).
    {kHudWhite, 107, qvGlyph::PopupDot, false},
    {kHudWhite, 111, qvGlyph::PopupDot, false},
    {kHudWhite, 115, qvGlyph::Callout, false},
    {kHudWhite, 116, qvGlyph::Callout, true},
    // The Preferences panel's tabs (elements 96 and 99 to 103): General, View, Audio, MIDI,
    // Advanced and OpenGL.
    {kHudWhite, 117, qvGlyph::Slide, false},
    {kHudWhite, 120, qvGlyph::Picture, false},
    {kHudWhite, 121, qvGlyph::Wave, false},
    {kHudWhite, 122, qvGlyph::Note, false},
    {kHudWhite, 123, qvGlyph::Knob, false},
    {kHudWhite, 124, qvGlyph::Cube, false},
    // The new cells' kinds (element 182): text, image, table, 2D instrument, pointer.
    {kCells, 0, qvGlyph::Letter, false},
    {kCells, 1, qvGlyph::Picture, false},
    {kCells, 3, qvGlyph::Table, false},
    {kCells, 11, qvGlyph::Keys, false},
    {kCells, 14, qvGlyph::Pointer, false},
};

// The galleries' and popups' pictures by their frames: the slide layouts (element 156, and the
// title layouts, element 182 frames 36 to 38), the instrument models (element 157: frame 0 the
// keyboard, the others guitars and basses), the table kinds and the 2D instruments (182 frames 3
// to 13).
qvGlyph GalleryGlyph(qvGLTextureUI eAtlas, int zi) {
  if (eAtlas == QV_GLTEXTUREUI_GALLERY_TEMPL && zi <= 5) return qvGlyph::Layout;
  if (eAtlas == QV_GLTEXTUREUI_GALLERY_INSTR && zi <= 14) return zi == 0 ? qvGlyph::Keys : qvGlyph::Guitar;
  if (eAtlas == QV_GLTEXTUREUI_CELLS && zi >= 36 && zi <= 38) return qvGlyph::Layout;
  if (eAtlas == QV_GLTEXTUREUI_CELLS && zi >= 3 && zi <= 10) return qvGlyph::Table;
  if (eAtlas == QV_GLTEXTUREUI_CELLS && zi >= 11 && zi <= 13) return zi == 11 ? qvGlyph::Keys : qvGlyph::Guitar;
  return qvGlyph::None;
}

// The instrument focus atlas holds the camera presets' pictures in its first regions.
bool Get_bFocusIcon(qvGLTextureUI eAtlas, int zi) {
  return eAtlas == QV_GLTEXTUREUI_INSTR_FOCUS && zi < QvFocusIcons::kCount;
}

bool Get_bIcon(qvGLTextureUI eAtlas, int zi) {
  if (Get_bFocusIcon(eAtlas, zi)) return true;
  for (const qvIcon& k : s_aIcons)
    if (k.eAtlas == eAtlas && k.iRegion == zi) return true;
  return GalleryGlyph(eAtlas, zi) != qvGlyph::None;
}

qvIcon IconOf(qvGLTextureUI eAtlas, int zi) {
  if (Get_bFocusIcon(eAtlas, zi)) {
    qvIcon k{eAtlas, zi, qvGlyph::None, false};
    k.iFocus = zi;
    return k;
  }
  for (const qvIcon& k : s_aIcons)
    if (k.eAtlas == eAtlas && k.iRegion == zi) return k;
  return {eAtlas, zi, GalleryGlyph(eAtlas, zi), false};
}

bool IconInk(const qvIcon& k, double x, double y) {
  return k.iFocus >= 0 ? QvFocusIcons::Ink(k.iFocus, x, y) : Ink(k.eGlyph, x, y);
}

// A dark flat rounded tile with its glyph in light ink, anti-aliased by 4 x 4 samples a pixel.
void PaintIcon(QvGLTexture& atlas, int x0, int y0, const qvIcon& k) {
  qvToneColours t = Colours(k.bOn ? qvTone::Active : qvTone::Raised);
  if (k.bTransport) t = {{k.bOn ? 44 : 30, k.bOn ? 96 : 70, k.bOn ? 180 : 140}, {110, 160, 230}, 255, 255};
  const int ink[3] = {228, 230, 234}, red[3] = {226, 92, 80}, orange[3] = {240, 140, 40}, blue[3] = {150, 200, 255};
  const int* pInk = k.eGlyph == qvGlyph::Record ? red : k.bTransport ? blue : ink;
  const int bare[3] = {k.ink[0], k.ink[1], k.ink[2]};
  if (k.bBare) pInk = k.eGlyph == qvGlyph::Down ? orange : bare;
  for (int y = -1; y <= kSide; ++y)
    for (int x = -1; x <= kSide; ++x) {
      const double X = std::clamp(x, 0, kSide - 1) + 0.5, Y = std::clamp(y, 0, kSide - 1) + 0.5;
      const double d = RoundedBox(X, Y, kSide, kSide, 3.0);
      const double fRim = std::clamp(d + 1.5, 0.0, 1.0);
      int n = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          n += IconInk(k, X - 0.5 + (sx + 0.5) / 4.0, Y - 0.5 + (sy + 0.5) / 4.0) ? 1 : 0;
      int rgb[3];
      for (int i = 0; i < 3; ++i) rgb[i] = k.bBare ? pInk[i] : Mix(Mix(t.body[i], t.rim[i], fRim), pInk[i], n / 16.0);
      const double fAlpha = k.bBare ? n / 16.0 : std::clamp(0.5 - d, 0.0, 1.0);
      Paint(atlas, x0 + x, y0 + y, rgb, static_cast<int>(std::lround(255.0 * fAlpha)));
    }
}

// The overlays laid over a button that draws its own content (element 57 frames 121 and 122 of the
// circle atlas, over the Inspector preview's fill kinds and material channels): a rounded rim, clear
// inside, so that the fill or colour under it stays seen; the current choice's rim wider and blue.
bool Get_bOverlay(qvGLTextureUI eAtlas, int zi) { return eAtlas == kCircle && (zi == 121 || zi == 122); }

void PaintOverlay(QvGLTexture& atlas, int x0, int y0, bool bCurrent) {
  const qvToneColours t = Colours(bCurrent ? qvTone::Lit : qvTone::Raised);
  const double fWidth = bCurrent ? 2.0 : 1.0;
  for (int y = -1; y <= kSide; ++y)
    for (int x = -1; x <= kSide; ++x) {
      const double X = std::clamp(x, 0, kSide - 1) + 0.5, Y = std::clamp(y, 0, kSide - 1) + 0.5;
      const double d = RoundedBox(X, Y, kSide, kSide, 3.0);
      const double fAlpha = std::clamp(0.5 - d, 0.0, 1.0) * std::clamp(d + fWidth + 0.5, 0.0, 1.0);
      Paint(atlas, x0 + x, y0 + y, t.rim, static_cast<int>(std::lround(255.0 * fAlpha)));
    }
}

// A media kind's icon: a dark rounded tile with the kind's picture, the glyphs above drawn at the
// icon's size (on: the selected state's tone).
void DrawKindIcon(QvGLTexture& atlas, qvGlyph eGlyph, bool bOn, int x0, int y0, int nSide) {
  const qvToneColours t = Colours(bOn ? qvTone::Active : qvTone::Raised);
  const int ink[3] = {228, 230, 234};
  // The tile keeps a 4-pixel margin; its rim is 3 pixels wide. A glyph unit is a fourteenth.
  const double fUnit = nSide / static_cast<double>(kSide), fTile = nSide - 8.0, fRadius = nSide * 0.16;
  for (int y = 0; y < nSide; ++y)
    for (int x = 0; x < nSide; ++x) {
      const double d = RoundedBox(x - 3.5, y - 3.5, fTile, fTile, fRadius);
      int n = 0;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx) n += Ink(eGlyph, (x + (sx + 0.5) / 2.0) / fUnit, (y + (sy + 0.5) / 2.0) / fUnit) ? 1 : 0;
      int rgb[3];
      for (int i = 0; i < 3; ++i) rgb[i] = Mix(Mix(t.body[i], t.rim[i], std::clamp(d + 3.0, 0.0, 1.0)), ink[i], n / 4.0);
      Paint(atlas, x0 + x, y0 + y, rgb, static_cast<int>(std::lround(255.0 * std::clamp(0.5 - d, 0.0, 1.0))));
    }
}

// The glyph of each media atlas, media slide to media notation.
const qvGlyph s_aeMediaAtlasGlyph[] = {qvGlyph::Slide, qvGlyph::Wave,  qvGlyph::Keys,
                                       qvGlyph::Picture, qvGlyph::Cube, qvGlyph::Note};

// The organiser's icon of a media kind, in its own atlas.
void DrawOrganiserIcon(QvGLTexture& atlas, qvGLTextureUI e, int x0, int y0, int nSide) {
  DrawKindIcon(atlas, s_aeMediaAtlasGlyph[std::clamp(static_cast<int>(e) - QV_GLTEXTUREUI_MEDIA_SLIDE, 0, 5)], false, x0,
               y0, nSide);
}

// ---- Media kind icons ----

// The media atlas's first 15 regions are the icons of the media kinds on the Timeline's track
// regions (frames 2k plain and 2k + 1 selected for the kinds slide, audio, MIDI, image, notation,
// geometry and movie) and the automatic audio badge of the movie strip (frame 14). They are drawn
// 72 pixels wide and up to 72 high: drawn large, below the grid's 8 rows, 5 by 3, since the
// grid's 14-pixel tiles stretched there blurred into a grey square.
constexpr int kKindIcons = 15;
constexpr int kKindPitch = 76;
constexpr int kKindSide = kKindPitch - 2;
constexpr int kKindTop = 128;

qvGlyph KindGlyph(int iFrame) {
  static const qvGlyph s_ae[] = {qvGlyph::Slide, qvGlyph::Wave, qvGlyph::Keys, qvGlyph::Picture,
                                 qvGlyph::Note,  qvGlyph::Cube, qvGlyph::Film, qvGlyph::Wave};
  return s_ae[std::clamp(iFrame / 2, 0, 7)];
}

// The kind's glyph inked into the frame's window (DrawFrame's at x0, y0), for the kinds whose
// preview is a copy of the frame artwork (audio, MIDI, notation): their cards would otherwise be
// an empty grey window. The kinds whose preview is a picture laid into the window keep it plain.
bool PreviewCopiesFrame(qvGLTextureUI e) {
  return e == QV_GLTEXTUREUI_MEDIA_AUDIO || e == QV_GLTEXTUREUI_MEDIA_MIDI || e == QV_GLTEXTUREUI_MEDIA_NOTATION;
}

void InkFrameGlyph(QvGLTexture& atlas, qvGLTextureUI e, int x0, int y0) {
  const qvGlyph eGlyph = s_aeMediaAtlasGlyph[std::clamp(static_cast<int>(e) - QV_GLTEXTUREUI_MEDIA_SLIDE, 0, 5)];
  const int ink[3] = {228, 230, 234};
  const int lo = kFrameMargin + 4, hi = kFrameSide - kFrameMargin - 4;
  const double fUnit = kFrameSide / static_cast<double>(kSide);
  for (int y = 0; y < kFrameSide; ++y)
    for (int x = 0; x < kFrameSide; ++x) {
      if (OutsideRounded(x, y, lo, lo, hi, hi, kFrameCorner - 4) > 0.0) continue;
      int n = 0;
      for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 2; ++sx) n += Ink(eGlyph, (x + (sx + 0.5) / 2.0) / fUnit, (y + (sy + 0.5) / 2.0) / fUnit) ? 1 : 0;
      if (n == 0) continue;
      const int v = 40 + (y * 60) / kFrameSide;  // the window's grey, as DrawFrame paints it
      const int inside[3] = {v, v, v + 10};
      int rgb[3];
      for (int i = 0; i < 3; ++i) rgb[i] = Mix(inside[i], ink[i], n / 4.0);
      Paint(atlas, x0 + x, y0 + y, rgb, 255);
    }
}

// ---- Radar frames ----

// The radar atlas's first 25 regions are the frames of the radar that rings what plays (a chord's
// title over a notation cell, a note's source in the scene), frame f for the fraction f / 24 of its
// time gone. Each is a clear square with a thin ring: the part swept so far, clockwise from the
// top, bright, the rest faint; a dark edge keeps it seen on a white cell as on the dark page. The
// middle stays clear, since the ring is laid over the title and the staff under it. Drawn large
// (the grid's 14-pixel tiles, stretched around a title, blurred into a grey square), below the
// grid's 8 rows, 5 by 5.
constexpr int kRadarFrames = 25;
constexpr int kRadarPitch = 76;
constexpr int kRadarSide = kRadarPitch - 2;
constexpr int kRadarTop = 128;

void DrawRadarFrame(QvGLTexture& atlas, int iFrame, int x0, int y0) {
  const double fSwept = iFrame / static_cast<double>(kRadarFrames - 1), c = 0.5 * kRadarSide;
  const double fRadius = c - 3.0, fHalfWidth = 1.6, fEdge = 1.2;
  const int core[3] = {170, 215, 255}, edge[3] = {24, 24, 28};
  constexpr double kPi = 3.14159265358979323846;
  // Paint writes a pixel one right and one down of the place it is given.
  for (int y = 0; y < kRadarSide; ++y)
    for (int x = 0; x < kRadarSide; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c, d = std::fabs(std::hypot(dx, dy) - fRadius);
      const double fCore = std::clamp(fHalfWidth + 0.5 - d, 0.0, 1.0);
      const double fAll = std::clamp(fHalfWidth + fEdge + 0.5 - d, 0.0, 1.0);
      double fTurn = std::atan2(dx, -dy) / (2.0 * kPi);
      if (fTurn < 0.0) fTurn += 1.0;
      const double fAlpha = fAll * (fTurn <= fSwept ? 0.9 : 0.3);
      int rgb[3];
      for (int i = 0; i < 3; ++i) rgb[i] = Mix(edge[i], core[i], fAll > 0.0 ? fCore / fAll : 0.0);
      Paint(atlas, x0 + x - 1, y0 + y - 1, rgb, static_cast<int>(std::lround(255.0 * fAlpha)));
    }
}

// ---- Atlases ----

bool Generate(qvGLTextureUI e, const std::string& szFolder, bool bIndexColours) {
  const QvUITexInfo* pInfo = QvGLTextureManager::Get_pUITexInfo(e);
  if (!pInfo || pInfo->m_wszFileName.empty()) return true;
  QvGLTexture atlas(e);
  if (!atlas.InitTex(pInfo->m_wszName.c_str(), true, static_cast<unsigned>(pInfo->m_nNx),
                     static_cast<unsigned>(pInfo->m_nNy), 4, QV_TEXFUNCTION_REPLACE, false, false, false, 0,
                     pInfo->m_fPriority))
    return false;
  const int nW = pInfo->m_nNx, nH = pInfo->m_nNy;
  for (int y = 0; y < nH; ++y)
    for (int x = 0; x < nW; ++x) {
      const int ground[3] = {36, 37, 41};
      Paint(atlas, x, y, ground, 0);
    }
  // The named colour each region records, as the test skin painted it.
  const qvSysColor8 eKindColor = static_cast<qvSysColor8>((static_cast<int>(e) * 5 + 9) % 140);
  if (IsMediaAtlas(e)) {
    DrawOrganiserIcon(atlas, e, 0, nH / 2, nW / 2);
    AddRegion(atlas, eKindColor, 0, nH / 2, nW / 2, nH);
    // The picture layer where the icon drawing pastes the preview (its layer 1 at (256, 256)).
    DrawFrame(atlas, eKindColor, nW / 2, nH / 2);
    if (PreviewCopiesFrame(e)) InkFrameGlyph(atlas, e, nW / 2, nH / 2);
    AddRegion(atlas, QV_SYSCOLOR8_BLACK, nW / 2, nH / 2, nW / 2 + kFrameSide, nH / 2 + kFrameSide);
    DrawFrameRing(atlas, eKindColor, 0, 0, 0.0);
    AddRegion(atlas, eKindColor, 0, 0, kFrameSide, kFrameSide);
    const qvSysColor8 eGlow = QV_SYSCOLOR8_WHITE;
    DrawFrameRing(atlas, eGlow, nW / 2, 0, 5.0);
    AddRegion(atlas, eGlow, nW / 2, 0, nW / 2 + kFrameSide, kFrameSide);
  } else {
    const qvSkinLayout layout(e);
    const int nColumns = nW / kCell;
    for (int zi = 0; zi < kRegions; ++zi) {
      const int x0 = (zi % nColumns) * kCell, y0 = (zi / nColumns) * kCell;
      // 11 is prime to the 140 colours: 140 consecutive regions never repeat one.
      const qvSysColor8 eColor = static_cast<qvSysColor8>((static_cast<int>(e) * 17 + zi * 11) % 140);
      const bool bBrace = e == QV_GLTEXTUREUI_GALLERY_TEMPL && (zi == kBracePlain || zi == kBraceSelected);
      if (e == QV_GLTEXTUREUI_MEDIA && zi < kKindIcons && !bIndexColours) {
        const int xr = (zi % 5) * kKindPitch + 1, yr = kKindTop + (zi / 5) * kKindPitch + 1;
        DrawKindIcon(atlas, KindGlyph(zi), zi % 2 == 1 || zi == 14, xr, yr, kKindSide);
        AddRegion(atlas, eColor, xr, yr, xr + kKindSide, yr + kKindSide);
        continue;
      }
      if (e == QV_GLTEXTUREUI_RADAR_FRAMES && zi < kRadarFrames && !bIndexColours) {
        const int xr = (zi % 5) * kRadarPitch + 1, yr = kRadarTop + (zi / 5) * kRadarPitch + 1;
        DrawRadarFrame(atlas, zi, xr, yr);
        AddRegion(atlas, eColor, xr, yr, xr + kRadarSide, yr + kRadarSide);
        continue;
      }
      if (!bBrace) {
        if (bIndexColours) {
          const int rgb[3] = {zi, static_cast<int>(e) * 10, 255 - zi};
          for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) Paint(atlas, x0 + 1 + x, y0 + 1 + y, rgb, 255);
        } else if (Get_bOverlay(e, zi)) {
          PaintOverlay(atlas, x0 + 1, y0 + 1, zi == 122);
        } else if (layout[zi].bSet && !Get_bIcon(e, zi)) {
          PaintSlice(atlas, x0 + 1, y0 + 1, layout[zi]);
        } else {
          PaintIcon(atlas, x0 + 1, y0 + 1, IconOf(e, zi));
        }
        AddRegion(atlas, eColor, x0 + 1, y0 + 1, x0 + kCell - 1, y0 + kCell - 1);
        continue;
      }
      // The page draws the brace in its staves' ink from these texels' coverage alone; drawn as
      // stored, the plain one is light and the selected one the selected staves' orange.
      const int xb = (zi == kBracePlain ? 1 : 2) * 2 * kBraceW;
      const int rgb[3] = {zi == kBracePlain ? 235 : 255, zi == kBracePlain ? 235 : 128, zi == kBracePlain ? 235 : 0};
      DrawBrace(atlas, rgb, xb, kBraceTop);
      AddRegion(atlas, eColor, xb, kBraceTop, xb + kBraceW, kBraceTop + kBraceH);
    }
  }
  const std::wstring wszPath = QvUtf8::Decode(szFolder) + L"/" + pInfo->m_wszFileName;
  if (atlas.Write_XIM(wszPath.c_str())) return true;
  std::fprintf(stderr, "QvAtlasGenerator: cannot write %s\n", QvUtf8::Encode(wszPath).c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool bIndexColours = argc == 3 && std::string(argv[2]) == "--index-colours";
  if (argc != 2 && !bIndexColours) {
    std::fprintf(stderr, "usage: QvAtlasGenerator <folder> [--index-colours]\n");
    return 2;
  }
  bool bAll = true;
  for (int e = 0; e < QvGLTextureManager::kUITexCount; ++e)
    bAll = Generate(static_cast<qvGLTextureUI>(e), argv[1], bIndexColours) && bAll;
  return bAll ? 0 : 1;
}

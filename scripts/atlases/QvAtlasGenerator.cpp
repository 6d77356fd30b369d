// The UI skin atlases of the resources folder, drawn by the program itself at build time and
// written as ".xim" files: every atlas of the texture manager's table that names a file, at the
// table's size, with colour-coded regions filled in memory.
//   QvAtlasGenerator <folder>
// Each atlas is a soft grey gradient under a grid of small regions, each painted in the named colour
// it records: 256 regions of 14 x 14 pixels on a 16-pixel pitch, enough for every region the skin
// elements name (they reach region 140 of the main atlas), and small as a skin's caps and corners
// are, so that the three- and nine-slice elements keep a middle in the widgets' boxes. Neighbouring
// regions differ in colour, so a piece drawn from the wrong region shows. The media atlases (organiser slide to notation) hold their organiser icon in region 0 and
// in region 1 the 256 x 256 frame artwork whose alpha cuts the media previews: opaque inside a
// rounded window with a 16-pixel margin, clear outside, edged in the kind's colour. The gallery
// layouts atlas keeps the staff brace (regions 6, plain, and 10, selected) below its grid: a tall,
// narrow curly bracket on a clear ground, since the brace is fitted to the staves' height and must
// stay as narrow as a brace beside them.
#include "basics/QvSYSCOLOR8.h"
#include "basics/QvUtf8.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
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

void FillRegion(QvGLTexture& atlas, qvSysColor8 eColor, int x0, int y0, int x1, int y1) {
  int rgb[3];
  QvSYSCOLOR8::Get_iSysColor8(eColor, &rgb[0], &rgb[1], &rgb[2]);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Paint(atlas, x, y, rgb, 255);
}

// Distance outside a rounded rectangle (0 inside).
double OutsideRounded(int x, int y, int x0, int y0, int x1, int y1, int r) {
  const double cx = std::clamp<double>(x + 0.5, x0 + r, x1 - r), cy = std::clamp<double>(y + 0.5, y0 + r, y1 - r);
  return std::max(0.0, std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r);
}

void DrawFrame(QvGLTexture& atlas, qvSysColor8 eColor, int x0, int y0) {
  int edge[3];
  QvSYSCOLOR8::Get_iSysColor8(eColor, &edge[0], &edge[1], &edge[2]);
  const int lo = kFrameMargin, hi = kFrameSide - kFrameMargin;
  for (int y = 0; y < kFrameSide; ++y)
    for (int x = 0; x < kFrameSide; ++x) {
      const double d = OutsideRounded(x, y, lo, lo, hi, hi, kFrameCorner);
      const double fInner = OutsideRounded(x, y, lo + 4, lo + 4, hi - 4, hi - 4, kFrameCorner - 4);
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
    }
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

bool Generate(qvGLTextureUI e, const std::string& szFolder) {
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
      const int v = 96 + (x + y) * 64 / (nW + nH);
      const int grey[3] = {v, v, v};
      Paint(atlas, x, y, grey, 255);
    }
  // A named colour per atlas kind, and distinct colours for the cells of the grid.
  const qvSysColor8 eKindColor = static_cast<qvSysColor8>((static_cast<int>(e) * 5 + 9) % 140);
  if (IsMediaAtlas(e)) {
    FillRegion(atlas, eKindColor, 0, nH / 2, nW / 2, nH);
    AddRegion(atlas, eKindColor, 0, nH / 2, nW / 2, nH);
    DrawFrame(atlas, eKindColor, nW / 2, 0);
    AddRegion(atlas, QV_SYSCOLOR8_BLACK, nW / 2, 0, nW / 2 + kFrameSide, kFrameSide);
  } else {
    const int nColumns = nW / kCell;
    for (int zi = 0; zi < kRegions; ++zi) {
      const int x0 = (zi % nColumns) * kCell, y0 = (zi / nColumns) * kCell;
      // 11 is prime to the 140 colours: 140 consecutive regions never repeat one.
      const qvSysColor8 eColor = static_cast<qvSysColor8>((static_cast<int>(e) * 17 + zi * 11) % 140);
      // A one-pixel gutter keeps neighbouring elements from bleeding into each other when filtered.
      const bool bBrace = e == QV_GLTEXTUREUI_GALLERY_TEMPL && (zi == kBracePlain || zi == kBraceSelected);
      if (!bBrace) {
        FillRegion(atlas, eColor, x0 + 1, y0 + 1, x0 + kCell - 1, y0 + kCell - 1);
        AddRegion(atlas, eColor, x0 + 1, y0 + 1, x0 + kCell - 1, y0 + kCell - 1);
        continue;
      }
      // Light ink on the page's dark ground; the selected brace in the selected staves' orange.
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
  if (argc != 2) {
    std::fprintf(stderr, "usage: QvAtlasGenerator <folder>\n");
    return 2;
  }
  bool bAll = true;
  for (int e = 0; e < QvGLTextureManager::kUITexCount; ++e)
    bAll = Generate(static_cast<qvGLTextureUI>(e), argv[1]) && bAll;
  return bAll ? 0 : 1;
}

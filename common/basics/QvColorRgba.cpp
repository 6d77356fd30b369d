// The basic palette's components, one table read by every palette operation.
#include "basics/QvColorRgba.h"

const QvColorRgba QvColorRgba::m_kColorNull;

namespace {

struct qvPaletteRgb {
  unsigned char r, g, b;
};

// Components 0..255 of the entries that have a colour of their own (White to Dark Gray).
// Dark Blue is the light blue (128, 128, 255) and Orange has green 148: documents rely on both.
constexpr qvPaletteRgb s_kPalette[] = {
    {255, 255, 255}, {192, 192, 192}, {255, 0, 0},   {255, 255, 0}, {255, 148, 0}, {0, 255, 0},
    {0, 255, 255},   {0, 0, 255},     {255, 0, 255}, {128, 0, 0},   {128, 128, 0}, {0, 128, 0},
    {0, 128, 128},   {128, 128, 255}, {128, 0, 128}, {128, 128, 128}};
constexpr unsigned s_nPalette = sizeof(s_kPalette) / sizeof(s_kPalette[0]);

qvPaletteRgb PaletteEntry(qvColorIndex k) {
  const unsigned i = static_cast<unsigned>(k);
  return i < s_nPalette ? s_kPalette[i] : qvPaletteRgb{0, 0, 0};
}

}  // namespace

void QvColorRgba::Index_To_NormalizedRgb(qvColorIndex k, double* rgb) {
  const qvPaletteRgb c = PaletteEntry(k);
  rgb[0] = c.r / 255.0;
  rgb[1] = c.g / 255.0;
  rgb[2] = c.b / 255.0;
}

double QvColorRgba::fR(qvColorIndex k) { return PaletteEntry(k).r / 255.0; }
double QvColorRgba::fG(qvColorIndex k) { return PaletteEntry(k).g / 255.0; }
double QvColorRgba::fB(qvColorIndex k) { return PaletteEntry(k).b / 255.0; }

// The on-screen instrument's texture images, drawn by the program itself at build time as JPEG
// files of the resources folder: two fretboard woods (mahogany, maple), the pearl of the inlays, a
// wound string, the maple neck and the headstock.
//   QvInstrTextureGenerator <folder>
// The woods are a base colour under a grain of stretched sine bands bent by a smooth value noise;
// the pearl a shimmer of three hues; the string a row of bright windings.
#include "basics/QvUtf8.h"
#include "images/QvImageStl.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// A smooth noise of the plane in 0..1, from a hash of the lattice corners.
double Lattice(int x, int y) {
  unsigned n = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  n = (n ^ (n >> 13)) * 1274126177u;
  return static_cast<double>((n ^ (n >> 16)) & 0xffffu) / 65535.0;
}

double Noise(double x, double y) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Lattice(x0, y0) + sx * (Lattice(x0 + 1, y0) - Lattice(x0, y0));
  const double b = Lattice(x0, y0 + 1) + sx * (Lattice(x0 + 1, y0 + 1) - Lattice(x0, y0 + 1));
  return a + sy * (b - a);
}

using qvShader = std::function<void(double u, double v, double* rgb)>;

// Wood along the length (u): grain bands across the width (v) bent by noise.
qvShader Wood(double r, double g, double b, double fGrain) {
  return [=](double u, double v, double* rgb) {
    const double bend = 2.5 * Noise(u * 6, v * 3) + 0.6 * Noise(u * 40, v * 20);
    const double band = 0.5 + 0.5 * std::sin((v * 38 + bend) * 3.14159);
    const double k = 1 - fGrain * band * band;
    rgb[0] = r * k;
    rgb[1] = g * k;
    rgb[2] = b * k;
  };
}

bool Write(const std::string& szFolder, const wchar_t* wszName, unsigned nNx, unsigned nNy, const qvShader& fnShade) {
  const boost::shared_ptr<QvImageStl> spImage = QvImageStl::New_spScratchImage(nNx, nNy, 3);
  if (!spImage) return false;
  for (unsigned y = 1; y <= nNy; ++y)
    for (unsigned x = 1; x <= nNx; ++x) {
      double rgba[4] = {0, 0, 0, 1};
      fnShade((x - 0.5) / nNx, (y - 0.5) / nNy, rgba);
      for (int c = 0; c < 3; ++c) rgba[c] = std::fmin(1.0, std::fmax(0.0, rgba[c]));
      spImage->Set_cPixel(rgba, x, y);
    }
  const std::wstring wszPath = QvUtf8::Decode(szFolder) + L"/" + wszName;
  if (spImage->WriteImage(wszPath.c_str(), static_cast<qvImage>(QvImageStl::kImageBitmap), 0.9f)) return true;
  std::fprintf(stderr, "QvInstrTextureGenerator: cannot write %s\n", QvUtf8::Encode(wszPath).c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: QvInstrTextureGenerator <folder>\n");
    return 2;
  }
  const std::string szFolder = argv[1];
  bool bAll = Write(szFolder, L"kd_instr_fretboard_mahogany.jpg", 1024, 160, Wood(0.36, 0.17, 0.10, 0.45));
  bAll = Write(szFolder, L"kd_instr_fretboard_maple.jpg", 1024, 160, Wood(0.86, 0.70, 0.48, 0.25)) && bAll;
  bAll = Write(szFolder, L"kd_instr_perlinlay.jpg", 128, 128,
               [](double u, double v, double* rgb) {
                 const double t = Noise(u * 7, v * 7) + 0.5 * Noise(u * 19, v * 19);
                 rgb[0] = 0.82 + 0.12 * std::sin(t * 6.0);
                 rgb[1] = 0.85 + 0.10 * std::sin(t * 6.0 + 2.1);
                 rgb[2] = 0.88 + 0.10 * std::sin(t * 6.0 + 4.2);
               }) &&
         bAll;
  bAll = Write(szFolder, L"kd_instr_string.jpg", 256, 16,
               [](double u, double v, double* rgb) {
                 // Windings slanted across the string, brightest along its middle.
                 const double wind = 0.5 + 0.5 * std::sin((u * 96 + v * 2) * 6.28318);
                 const double k = (0.35 + 0.65 * wind) * (1 - 0.6 * std::fabs(v - 0.5) * 2);
                 rgb[0] = rgb[1] = rgb[2] = 0.2 + 0.7 * k;
               }) &&
         bAll;
  bAll = Write(szFolder, L"kd_instr_neck_maple.jpg", 1024, 160, Wood(0.90, 0.76, 0.54, 0.18)) && bAll;
  bAll = Write(szFolder, L"kd_instr_neck_headstock.jpg", 256, 256, Wood(0.80, 0.62, 0.40, 0.30)) && bAll;
  // The 3D guitars' and basses' materials, 512 x 512: a spruce top, a plain wood, the user
  // texture's stand-in, and five sunbursts (amber at the centre, darkening to the rim).
  bAll = Write(szFolder, L"kd_stringed_acoustic.jpg", 512, 512, Wood(0.93, 0.80, 0.56, 0.15)) && bAll;
  bAll = Write(szFolder, L"kd_texture_wood_03.jpg", 512, 512, Wood(0.55, 0.33, 0.18, 0.35)) && bAll;
  bAll = Write(szFolder, L"kd_stringed_user.jpg", 512, 512,
               [](double u, double v, double* rgb) { rgb[0] = rgb[1] = rgb[2] = 0.75 + 0.1 * Noise(u * 9, v * 9); }) &&
         bAll;
  const auto Sunburst = [](double r, double g, double b, double fEdge) {
    return [=](double u, double v, double* rgb) {
      const double d = std::sqrt((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5)) * 2.0;
      const double k = std::fmax(0.0, 1.0 - std::pow(std::fmin(1.0, d / fEdge), 3.0));
      const double grain = 0.9 + 0.1 * Noise(u * 40, v * 4);
      rgb[0] = (0.08 + (r - 0.08) * k) * grain;
      rgb[1] = (0.03 + (g - 0.03) * k) * grain;
      rgb[2] = (0.02 + (b - 0.02) * k) * grain;
    };
  };
  bAll = Write(szFolder, L"kd_stringed_gtr_strat.jpg", 512, 512, Sunburst(0.95, 0.72, 0.20, 1.1)) && bAll;
  bAll = Write(szFolder, L"kd_stringed_gtr_tele.jpg", 512, 512, Sunburst(0.93, 0.66, 0.22, 1.2)) && bAll;
  bAll = Write(szFolder, L"kd_stringed_gtr_lespaul.jpg", 512, 512, Sunburst(0.90, 0.55, 0.12, 0.9)) && bAll;
  bAll = Write(szFolder, L"kd_stringed_bass_precision.jpg", 512, 512, Sunburst(0.94, 0.70, 0.24, 1.15)) && bAll;
  bAll = Write(szFolder, L"kd_stringed_bass_jazz.jpg", 512, 512, Sunburst(0.92, 0.62, 0.18, 1.05)) && bAll;
  return bAll ? 0 : 1;
}

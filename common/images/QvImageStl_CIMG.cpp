// The image item's files, blur and polygons: the one source file that includes CImg (it costs
// seconds to compile). CImg is built without display and with libpng and libjpeg, and
// every load and save names its format's own routine, so no outside program is ever started with a
// file name. Its buffers are bounded to the raster bound, so a damaged header cannot make it
// allocate a giant picture.
//
// Sections:
// ---- CImg ----
// ---- Reading ----
// ---- Writing ----
// ---- Blur, resize and polygons ----
// ---- The texture's image maker ----
#define cimg_max_buf_size ((cimg_ulong)1 << 28)
#include <CImg.h>

#include "images/QvImageStl.h"

#include <algorithm>
#include <atomic>
#include <boost/make_shared.hpp>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvReadableFile.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvUtf8.h"
#include "geometry/QvGLTexture.h"
#include "images/QvBlurMemo.h"
#include "images/QvDrawing.h"
#include "images/QvImageSgi.h"
#include "images/QvImageTiff.h"

using cimg_library::CImg;
using cimg_library::CImgException;

// ---- CImg -----------------------------------------------------------------------------------------

namespace {

// The BMP reader does its header arithmetic in int: an absurd offset, header size, palette, depth
// or height overflows it. Such a header is refused before the reader sees it.
bool Get_bBmpHeaderSane(const std::string& szPath) {
  std::FILE* pFile = std::fopen(szPath.c_str(), "rb");
  if (!pFile) return true;  // the reader says why it cannot open the file
  unsigned char header[54] = {};
  const std::size_t nRead = std::fread(header, 1, sizeof header, pFile);
  std::fseek(pFile, 0, SEEK_END);
  const long nFileSize = std::ftell(pFile);
  std::fclose(pFile);
  if (nRead < sizeof header) return false;  // shorter than its own header
  const auto u32 = [&](int zi) {
    return static_cast<std::uint32_t>(header[zi]) | static_cast<std::uint32_t>(header[zi + 1]) << 8 |
           static_cast<std::uint32_t>(header[zi + 2]) << 16 | static_cast<std::uint32_t>(header[zi + 3]) << 24;
  };
  const std::uint32_t nOffset = u32(0x0A), nHeaderSize = u32(0x0E), nColors = u32(0x2E);
  const std::int32_t iWidth = static_cast<std::int32_t>(u32(0x12)), iHeight = static_cast<std::int32_t>(u32(0x16));
  const unsigned nBits = header[0x1C] | header[0x1D] << 8;
  const std::uint32_t nFile = nFileSize > 0 ? static_cast<std::uint32_t>(nFileSize) : 0u;
  constexpr std::int32_t kMaxSide = 1 << 20;
  const bool bDepth = nBits == 1 || nBits == 4 || nBits == 8 || nBits == 16 || nBits == 24 || nBits == 32;
  return bDepth && nOffset <= nFile && nHeaderSize <= nFile && (nBits >= 16 || nColors <= 256u) &&
         iWidth > -kMaxSide && iWidth < kMaxSide && iHeight > -kMaxSide && iHeight < kMaxSide;
}

enum qvRasterFormat : int { kFormatNone, kFormatPNG, kFormatJPEG, kFormatTIFF, kFormatBMP, kFormatPNM, kFormatXIM, kFormatSGI };

// Names are taken apart as wide text: std::filesystem would convert them through the locale.
std::wstring FileName(const std::wstring& wszPath) {
  const std::size_t ziSlash = wszPath.find_last_of(L'/');
  return ziSlash == std::wstring::npos ? wszPath : wszPath.substr(ziSlash + 1);
}

std::wstring LowerExtension(const std::wstring& wszPath) {
  const std::wstring wszName = FileName(wszPath);
  const std::size_t ziPoint = wszName.find_last_of(L'.');
  std::wstring wszExt = ziPoint == std::wstring::npos || ziPoint == 0 ? std::wstring() : wszName.substr(ziPoint);
  for (wchar_t& c : wszExt)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return wszExt;
}

qvRasterFormat FormatOf(const std::wstring& wszPath) {
  static const struct {
    const wchar_t* wszExt;
    qvRasterFormat eFormat;
  } kFormats[] = {{L".png", kFormatPNG},  {L".jpg", kFormatJPEG}, {L".jpeg", kFormatJPEG}, {L".tif", kFormatTIFF},
                  {L".tiff", kFormatTIFF}, {L".bmp", kFormatBMP}, {L".ppm", kFormatPNM},   {L".pgm", kFormatPNM},
                  {L".pnm", kFormatPNM},  {L".xim", kFormatXIM},  {L".rgb", kFormatSGI},   {L".rgba", kFormatSGI}};
  const std::wstring wszExt = LowerExtension(wszPath);
  for (const auto& row : kFormats)
    if (wszExt == row.wszExt) return row.eFormat;
  return kFormatNone;
}

// CImg says nothing on standard error: its messages reach the user through the error panel.
void QuietCImg() {
  static const bool s_bQuiet = (cimg_library::cimg::exception_mode(0), true);
  (void)s_bQuiet;
}

void ShowError(const std::wstring& wszMessage) { QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszMessage); }


// TIFFs are read and written by QvImageTiff over libtiff, which is opened on the first one: CImg's
// own TIFF code would bind libtiff at the program's start.
bool LoadTIFF(const std::string& szPath, CImg<float>& img, unsigned* pnBits, std::wstring* pwszWhy) {
  std::vector<float> vfPlanes;
  unsigned nNx = 0, nNy = 0, nChannels = 0;
  if (!QvReadTiffImage(szPath, &vfPlanes, &nNx, &nNy, &nChannels, pnBits, pwszWhy)) return false;
  img.assign(vfPlanes.data(), nNx, nNy, 1, nChannels);
  return true;
}

// PNGs go through libpng's simplified reader rather than CImg's: CImg allocates a damaged file's
// rows before checking its size and loses them when libpng stops on a damaged row, where the
// simplified reader frees what it took. The picture comes interleaved, top row first.
bool LoadPNG(const std::string& szPath, CImg<float>& img, std::wstring* pwszWhy) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, szPath.c_str())) {
    *pwszWhy = QvUtf8::Decode(image.message);
    png_image_free(&image);
    return false;
  }
  const bool bAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  const bool bColour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
  image.format = (bColour ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY) | (bAlpha ? PNG_FORMAT_FLAG_ALPHA : 0u);
  const unsigned nChannels = PNG_IMAGE_SAMPLE_CHANNELS(image.format);
  if (static_cast<unsigned long long>(image.width) * image.height * nChannels > kMaxSamples) {
    *pwszWhy = L"the picture is larger than the program can hold.";
    png_image_free(&image);
    return false;
  }
  std::vector<png_byte> vBytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, vBytes.data(), 0, nullptr)) {
    *pwszWhy = QvUtf8::Decode(image.message);
    png_image_free(&image);
    return false;
  }
  img.assign(image.width, image.height, 1, nChannels);
  const std::size_t nPlane = static_cast<std::size_t>(image.width) * image.height;
  for (unsigned c = 0; c < nChannels; ++c) {
    float* pPlane = img.data(0, 0, 0, c);
    for (std::size_t zi = 0; zi < nPlane; ++zi) pPlane[zi] = vBytes[zi * nChannels + c];
  }
  return true;
}

// JPEGs go through libjpeg directly for the same reason: CImg's reader loses its row buffer when
// libjpeg gives up on a damaged file and jumps out. Here the error jumps back to a frame whose
// buffers are still ours to free. CMYK files (Adobe's, stored inverted) come out as RGB.
struct qvJpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char szMessage[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr pInfo) {
  qvJpegError* pError = reinterpret_cast<qvJpegError*>(pInfo->err);
  pInfo->err->format_message(pInfo, pError->szMessage);
  std::longjmp(pError->jump, 1);
}

void JpegQuiet(j_common_ptr, int) {}

// One decoded row into the interleaved bytes: CMYK (stored inverted) is multiplied out into RGB.
void JpegRowToBytes(const JSAMPLE* pRow, unsigned nWidth, unsigned nIn, bool bCmyk, JSAMPLE* pOut) {
  for (std::size_t x = 0; x < nWidth; ++x) {
    const JSAMPLE* pIn = pRow + x * nIn;
    if (bCmyk) {
      for (unsigned c = 0; c < 3; ++c) pOut[x * 3 + c] = static_cast<JSAMPLE>(pIn[c] * pIn[3] / 255);
    } else {
      for (unsigned c = 0; c < nIn; ++c) pOut[x * nIn + c] = pIn[c];
    }
  }
}

// The interleaved bytes into CImg's planes.
void JpegBytesToImage(const std::vector<JSAMPLE>& vBytes, unsigned nNx, unsigned nNy, unsigned nOut, CImg<float>& img) {
  img.assign(nNx, nNy, 1, nOut);
  const std::size_t nPlane = static_cast<std::size_t>(nNx) * nNy;
  for (unsigned c = 0; c < nOut; ++c) {
    float* pPlane = img.data(0, 0, 0, c);
    for (std::size_t zi = 0; zi < nPlane; ++zi) pPlane[zi] = vBytes[zi * nOut + c];
  }
}

bool LoadJPEG(const std::string& szPath, CImg<float>& img, std::wstring* pwszWhy) {
  std::FILE* pFile = std::fopen(szPath.c_str(), "rb");
  if (!pFile) {
    *pwszWhy = L"the file cannot be opened.";
    return false;
  }
  jpeg_decompress_struct info;
  qvJpegError error;
  std::vector<JSAMPLE> vRow;
  std::vector<JSAMPLE> vBytes;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.emit_message = JpegQuiet;
  error.szMessage[0] = 0;
  // Nothing with a destructor is made between here and the jump back.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    std::fclose(pFile);
    *pwszWhy = L"the file is damaged (" + QvUtf8::Decode(error.szMessage) + L").";
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, pFile);
  jpeg_read_header(&info, TRUE);
  const bool bCmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  const bool bGrey = info.num_components == 1;
  info.out_color_space = bCmyk ? JCS_CMYK : (bGrey ? JCS_GRAYSCALE : JCS_RGB);
  jpeg_start_decompress(&info);
  const unsigned nIn = static_cast<unsigned>(info.output_components);
  const unsigned nOut = bCmyk ? 3u : nIn;
  const unsigned long long nSamples = static_cast<unsigned long long>(info.output_width) * info.output_height * nOut;
  if (nSamples == 0 || nSamples > kMaxSamples || nIn != (bCmyk ? 4u : nOut)) {
    jpeg_destroy_decompress(&info);
    std::fclose(pFile);
    *pwszWhy = L"the picture has a size or colour layout the program cannot hold.";
    return false;
  }
  vRow.resize(static_cast<std::size_t>(info.output_width) * nIn);
  vBytes.resize(static_cast<std::size_t>(nSamples));
  while (info.output_scanline < info.output_height) {
    JSAMPROW pRow = vRow.data();
    const std::size_t zy = info.output_scanline;
    if (jpeg_read_scanlines(&info, &pRow, 1) != 1) break;
    JpegRowToBytes(vRow.data(), info.output_width, nIn, bCmyk, vBytes.data() + zy * info.output_width * nOut);
  }
  jpeg_finish_decompress(&info);
  const unsigned nNx = info.output_width, nNy = info.output_height;
  jpeg_destroy_decompress(&info);
  std::fclose(pFile);
  JpegBytesToImage(vBytes, nNx, nNy, nOut, img);
  return true;
}

// An XIM texture file into the image, pixel by pixel; false, told, for a damaged file.
bool ReadXimRaster(QvImageStl& image, const std::wstring& wszPath, const std::wstring& wszCannot) {
  QvGLTexture tex;
  if (!tex.Read_XIM(wszPath.c_str(), false)) {
    ShowError(wszCannot + L"the file is damaged or cut short.");
    return false;
  }
  const unsigned nNx = tex.Get_nNx(), nNy = tex.Get_nNy();
  if (!image.Init(static_cast<qvImage>(QvImageStl::kImageBitmap), nNx, nNy, static_cast<int>(tex.m_nBytesPerPixel)))
    return false;
  for (unsigned y = 1; y <= nNy; ++y)
    for (unsigned x = 1; x <= nNx; ++x) {
      double rgba[4] = {0, 0, 0, 1};
      tex.Get_cPixel(x, y, rgba);
      image.Set_cPixel(rgba, x, y);
    }
  return true;
}

// The image as an XIM texture file; false, told, when the file cannot be made.
bool WriteXimRaster(QvImageStl& image, unsigned nNx, unsigned nNy, bool bAlpha, const std::wstring& wszPath,
                    const std::wstring& wszCannot) {
  QvGLTexture tex;
  if (!tex.InitTex(L"XIM", true, nNx, nNy, bAlpha ? 4 : 3, QV_TEXFUNCTION_DECAL, false, false, false, 0, 0.0f))
    return false;
  for (unsigned y = 1; y <= nNy; ++y)
    for (unsigned x = 1; x <= nNx; ++x) {
      double rgba[4] = {0, 0, 0, 1};
      image.Get_cPixel(x, y, rgba);
      tex.Set_cPixel(rgba, x, y);
    }
  if (tex.Write_XIM(wszPath.c_str())) return true;
  ShowError(wszCannot + L"the file cannot be created.");
  return false;
}

// An SGI image, its bytes read whole up to their bound through the file that was tested, decoded
// by ImageMagick (QvImageSgi.cpp) into samples of 0 to 1.
bool LoadSGI(const std::string& szPath, CImg<float>& img, unsigned* pnBits, std::wstring* pwszWhy) {
  QvReadableFile file{std::filesystem::path(szPath)};
  std::string szBytes;
  std::wstring wszWhy;
  if (!file.Read_All(&szBytes, kMaxSgiFileBytes, &wszWhy)) {
    *pwszWhy = wszWhy == L"it is larger than " + std::to_wstring(kMaxSgiFileBytes >> 20) + L" MB"
                   ? L"the picture has a size or colour layout the program cannot hold."
                   : L"the file cannot be opened.";
    return false;
  }
  std::vector<float> vfSamples;
  unsigned nNx = 0, nNy = 0, nChannels = 0;
  if (!QvReadSgiImage(szBytes, &vfSamples, &nNx, &nNy, &nChannels, pwszWhy)) return false;
  std::string().swap(szBytes);
  img.assign(nNx, nNy, 1, nChannels);
  for (unsigned y = 0; y < nNy; ++y)
    for (unsigned x = 0; x < nNx; ++x)
      for (unsigned c = 0; c < nChannels; ++c) img(x, y, 0, c) = vfSamples[(static_cast<std::size_t>(y) * nNx + x) * nChannels + c];
  *pnBits = 32;
  return true;
}

// One reader per format; false with the reason for a file refused before CImg reads it. CImg's
// own failures throw. pnBits is the file's bits a sample where the reader says (TIFF), 32 for
// samples already of 0 to 1 (SGI).
bool LoadRasterOfFormat(qvRasterFormat eFormat, const std::string& szPath, CImg<float>& img, unsigned* pnBits,
                        std::wstring* pwszWhy) {
  switch (eFormat) {
    case kFormatPNG: return LoadPNG(szPath, img, pwszWhy);
    case kFormatJPEG: return LoadJPEG(szPath, img, pwszWhy);
    case kFormatSGI: return LoadSGI(szPath, img, pnBits, pwszWhy);
    case kFormatTIFF: return LoadTIFF(szPath, img, pnBits, pwszWhy);
    case kFormatBMP:
      if (!Get_bBmpHeaderSane(szPath)) {
        *pwszWhy = L"its BMP header is damaged.";
        return false;
      }
      img.load_bmp(szPath.c_str());
      return true;
    default: img.load_pnm(szPath.c_str()); return true;
  }
}

void SaveRasterOfFormat(qvRasterFormat eFormat, const CImg<unsigned char>& img, const char* szPath) {
  switch (eFormat) {
    case kFormatPNG: img.save_png(szPath); break;
    case kFormatJPEG: img.save_jpeg(szPath, 95); break;
    case kFormatTIFF: {
      std::wstring wszWhy;
      if (!QvWriteTiffImage(szPath, img.data(), img.width(), img.height(), img.spectrum(), &wszWhy))
        throw cimg_library::CImgIOException("%s", QvUtf8::Encode(wszWhy).c_str());
      break;
    }
    case kFormatBMP: img.save_bmp(szPath); break;
    default: img.save_pnm(szPath); break;
  }
}

// Every format, TIFF too, is written as 8 bits a sample: trunc(v x 255) clamped. A channel past the
// colour ones is the alpha, the source's last.
void QuantizeRasterPlanes(const float* pfSamples, unsigned nNx, unsigned nNy, unsigned nChannels, unsigned nColour,
                          CImg<unsigned char>& img) {
  const std::size_t nPlane = static_cast<std::size_t>(nNx) * nNy;
  for (unsigned c = 0; c < static_cast<unsigned>(img.spectrum()); ++c) {
    const unsigned cSource = c < nColour ? c : nChannels - 1;
    const float* pSource = pfSamples + cSource * nPlane;
    unsigned char* pTarget = img.data(0, 0, 0, c);
    for (std::size_t zi = 0; zi < nPlane; ++zi) {
      const double f = static_cast<double>(pSource[zi]) * 255.0 + 1e-3;
      pTarget[zi] = !(f > 0.0) ? 0 : (f >= 255.0 ? 255 : static_cast<unsigned char>(f));
    }
  }
}


}  // namespace

// ---- Reading --------------------------------------------------------------------------------------

bool QvImageStl::ReadImage(const wchar_t* wszFileName, qvImage eImage, float /*fQuality*/) {
  if (!wszFileName) return false;
  m_eImage = eImage;
  if (eImage == kImageVector) {
    if (!m_spDrawing && !Init(eImage, 1024, 1024, 4)) return false;
    const unsigned nErrorsBefore = QvOSDependent::Get_spOSDependent()->Get_nErrorsShown();
    if (m_spDrawing->ReadSVG(wszFileName)) return true;
    // A reader that said why has told the user; one that did not gets this line.
    if (QvOSDependent::Get_spOSDependent()->Get_nErrorsShown() == nErrorsBefore) ShowError(L"Failed reading SVG.");
    return false;
  }
  if (eImage != kImageBitmap) return false;
  const bool bRead = ReadRasterFile(wszFileName);
  if (!bRead) {
    std::vector<float>().swap(m_vfSamples);
    m_nNx = m_nNy = m_nChannels = 0;
  }
  return bRead;
}

bool QvImageStl::ReadRasterFile(const std::wstring& wszPath) {
  const qvRasterFormat eFormat = FormatOf(wszPath);
  const std::wstring wszCannot = L"The picture \"" + FileName(wszPath) + L"\" cannot be read: ";
  if (eFormat == kFormatNone) {
    ShowError(wszCannot + L"its format is not one the program reads.");
    return false;
  }
  const std::string szPath = QvUtf8::EncodeName(wszPath);
  // A file that is not there, or that cannot be opened, is told as such here: the readers' own
  // word for it (CImg's names its function and the open mode) would tell the teacher nothing.
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(szPath), ec)) {
    ShowError(wszCannot + L"the file does not exist.");
    return false;
  }
  if (!std::ifstream(szPath, std::ios::binary)) {
    ShowError(wszCannot + L"the file cannot be opened.");
    return false;
  }
  if (eFormat == kFormatXIM) return ReadXimRaster(*this, wszPath, wszCannot);

  QuietCImg();
  try {
    CImg<float> img;
    unsigned nBits = 8;
    std::wstring wszWhy;
    if (!LoadRasterOfFormat(eFormat, szPath, img, &nBits, &wszWhy)) {
      ShowError(wszCannot + wszWhy);
      return false;
    }
    if (img.is_empty() || img.depth() != 1 || img.spectrum() > 4 || img.size() > kMaxSamples) {
      ShowError(wszCannot + L"the picture has a size or colour layout the program cannot hold.");
      return false;
    }
    // Samples become 0..1 whatever the file's depth: 16-bit TIFFs are not 256 times too bright, and
    // the floating TIFFs of 0..1 that the program once wrote read as they were written.
    const float fScale =
        nBits == 32 ? 1.0f : (nBits >= 2 && nBits <= 16 ? static_cast<float>((1u << nBits) - 1u) : 255.0f);
    img /= fScale;
    img.mirror('y');
    std::vector<float> vfSamples(img.data(), img.data() + img.size());
    m_vfSamples.swap(vfSamples);
    m_nNx = img.width();
    m_nNy = img.height();
    m_nChannels = img.spectrum();
    if (m_spTexture && (m_spTexture->Get_nNx() != m_nNx || m_spTexture->Get_nNy() != m_nNy)) m_spTexture.reset();
    return true;
  } catch (const CImgException&) {
    // The file opened (see above): what CImg refuses is its content.
    ShowError(wszCannot + L"the file is damaged or is not a picture of its kind.");
  } catch (const std::bad_alloc&) {
    ShowError(wszCannot + L"there is not enough memory.");
  } catch (const std::length_error&) {
    ShowError(wszCannot + L"there is not enough memory.");
  }
  return false;
}

// ---- Writing --------------------------------------------------------------------------------------

bool QvImageStl::WriteImage(const wchar_t* wszFileName, qvImage eImage, float /*fQuality*/) {
  if (!wszFileName) return false;
  if (eImage == kImageMovie) return true;
  if (eImage == kImageBitmap && (m_eImage == kImageBitmap || m_eImage == kImageVector)) {
    if (m_vfSamples.empty()) return false;
    return WriteRasterFile(wszFileName);
  }
  if (eImage == kImageVector && m_spDrawing) {
    if (m_spDrawing->WriteSVG(wszFileName)) return true;
    ShowError(L"Failed writing SVG.");
    return false;
  }
  return false;
}

bool QvImageStl::WriteRasterFile(const std::wstring& wszPath) {
  const qvRasterFormat eFormat = FormatOf(wszPath);
  const std::wstring wszCannot = L"The picture \"" + FileName(wszPath) + L"\" cannot be written: ";
  // SGI images are read only: a lesson keeps one as TIFF.
  if (eFormat == kFormatNone || eFormat == kFormatSGI) {
    ShowError(wszCannot + L"its format is not one the program writes.");
    return false;
  }
  const bool bAlpha = m_nChannels == 2 || m_nChannels == 4;
  if (eFormat == kFormatXIM) return WriteXimRaster(*this, m_nNx, m_nNy, bAlpha, wszPath, wszCannot);

  QuietCImg();
  // JPEG, BMP and PNM hold no alpha: they get the colour channels alone.
  const bool bKeepAlpha = eFormat == kFormatPNG || eFormat == kFormatTIFF;
  const unsigned nColour = m_nChannels <= 2 ? 1u : 3u;
  const unsigned nOut = nColour + (bAlpha && bKeepAlpha ? 1u : 0u);
  QvSafeWriter writer(std::filesystem::path(QvUtf8::EncodeName(wszPath)));
  // A picture a lesson's link leads out of it is not written; the operation's alert says so.
  if (writer.Get_bRefused()) return false;
  try {
    CImg<unsigned char> img(m_nNx, m_nNy, 1, nOut, 0);
    QuantizeRasterPlanes(m_vfSamples.data(), m_nNx, m_nNy, m_nChannels, nColour, img);
    img.mirror('y');  // rows top first
    SaveRasterOfFormat(eFormat, img, writer.Get_wfsWritePath().string().c_str());
    writer.m_bSuccess = true;
  } catch (const CImgException& e) {
    ShowError(QvUtf8::Decode(e.what()));
    return false;
  } catch (const std::bad_alloc&) {
    ShowError(wszCannot + L"there is not enough memory.");
    return false;
  }
  if (writer.Finish()) return true;
  ShowError(wszCannot + L"the file cannot be put in place.");
  return false;
}

// ---- Blur, resize and polygons --------------------------------------------------------------------

namespace {

// One output sample along an axis: the source samples it weighs, from nStart on.
struct QvAxisTap {
  unsigned nStart = 0;
  std::vector<float> vfWeights;
};

// The weights of a Gaussian blur of sigma (edges repeated) followed by the area average of n source
// samples into m (m <= n): one row of the product of the two, so that the blurred image at the
// source's size is never made. The average is the exact overlap of each source sample's span with
// each output's, as the image library's moving-average resize weighs them.
std::vector<QvAxisTap> BlurAverageTaps(unsigned n, unsigned m, double fSigma) {
  const int r = std::max(1, static_cast<int>(std::ceil(3.0 * fSigma)));
  std::vector<double> vfGauss(static_cast<std::size_t>(2 * r + 1));
  double fSum = 0.0;
  for (int i = -r; i <= r; ++i) fSum += vfGauss[static_cast<std::size_t>(i + r)] = std::exp(-0.5 * i * i / (fSigma * fSigma));
  for (double& f : vfGauss) f /= fSum;
  std::vector<QvAxisTap> vTaps(m);
  std::vector<double> vfRow;
  for (unsigned t = 0; t < m; ++t) {
    const unsigned long long nFrom = static_cast<unsigned long long>(t) * n, nTo = nFrom + n;
    const unsigned s0 = static_cast<unsigned>(nFrom / m), s1 = static_cast<unsigned>((nTo - 1) / m);
    const int k0 = std::max(0, static_cast<int>(s0) - r), k1 = std::min(static_cast<int>(n) - 1, static_cast<int>(s1) + r);
    vfRow.assign(static_cast<std::size_t>(k1 - k0 + 1), 0.0);
    for (unsigned s = s0; s <= s1; ++s) {
      const unsigned long long nA = std::max(nFrom, static_cast<unsigned long long>(s) * m);
      const unsigned long long nB = std::min(nTo, static_cast<unsigned long long>(s + 1) * m);
      const double fArea = static_cast<double>(nB - nA) / n;
      for (int i = -r; i <= r; ++i) {
        const int k = std::clamp(static_cast<int>(s) + i, 0, static_cast<int>(n) - 1);
        vfRow[static_cast<std::size_t>(k - k0)] += fArea * vfGauss[static_cast<std::size_t>(i + r)];
      }
    }
    vTaps[t].nStart = static_cast<unsigned>(k0);
    vTaps[t].vfWeights.assign(vfRow.begin(), vfRow.end());
  }
  return vTaps;
}

// Runs fn over [0, n) split into a few contiguous ranges, one a thread, when the work (n times
// nWork multiply-adds a row) is worth starting threads for (or into QvImageStl::m_nBlurThreads
// ranges when it is set); on the calling thread otherwise, and the ranges of threads that could
// not be started too. Each range is the same work as in one run, so the results do not depend
// on the split. False when memory ran out in any range.
bool QvSplitRows(std::size_t n, std::size_t nWork, const std::function<void(std::size_t, std::size_t)>& fn) {
  constexpr std::size_t kWorkPerThread = std::size_t(1) << 21;
  if (n == 0) return true;
  const std::size_t nCores = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
  const std::size_t nThreads = std::min<std::size_t>(
      n, QvImageStl::m_nBlurThreads ? QvImageStl::m_nBlurThreads
                                    : std::min(nCores, std::max<std::size_t>(1, n * nWork / kWorkPerThread)));
  std::atomic<bool> bFailed{false};
  const auto Run = [&](std::size_t z0, std::size_t z1) {
    try {
      fn(z0, z1);
    } catch (const std::bad_alloc&) {
      bFailed = true;
    }
  };
  std::vector<std::thread> vThreads;
  std::size_t zStarted = n / nThreads;
  try {
    vThreads.reserve(nThreads - 1);
    for (std::size_t k = 1; k < nThreads; ++k) {
      const std::size_t z1 = n * (k + 1) / nThreads;
      vThreads.emplace_back(Run, zStarted, z1);
      zStarted = z1;
    }
  } catch (const std::exception&) {
    // No more threads to be had: what is left runs here.
  }
  Run(0, n / nThreads);
  if (zStarted < n) Run(zStarted, n);
  for (std::thread& t : vThreads) t.join();
  return !bFailed;
}

// The blur of a picture of nW x nH samples (nC planes) made smaller to nNx x nNy, sampled only where
// the smaller one samples it: each output sample is the same sum in the same order wherever it is
// made. False when a thread cannot be had.
bool BlurShrink(const std::vector<float>& vfSrc, unsigned nW, unsigned nH, std::size_t nC, unsigned nNx, unsigned nNy,
                float fSigma, std::vector<float>& vfOut) {
  const std::vector<QvAxisTap> vX = BlurAverageTaps(nW, nNx, fSigma), vY = BlurAverageTaps(nH, nNy, fSigma);
  // Every sample of the rows is written before it is read: no zeros first.
  const std::unique_ptr<float[]> pfRows(new float[static_cast<std::size_t>(nNx) * nH * nC]);
  vfOut.resize(static_cast<std::size_t>(nNx) * nNy * nC);
  // Channels are planes, rows of x: the rows of all planes follow one another. Each output
  // sample is the same sum in the same order wherever it is made; the rows are shared out
  // among a few threads (a slide's preview is a million source samples).
  const std::size_t nRows = nC * nH, nOutRows = nC * nNy;
  std::size_t nTapsX = 0, nTapsY = 0;
  for (const QvAxisTap& tap : vX) nTapsX += tap.vfWeights.size();
  for (const QvAxisTap& tap : vY) nTapsY += tap.vfWeights.size();
  bool bRun = QvSplitRows(nRows, nTapsX, [&](std::size_t zr0, std::size_t zr1) {
    for (std::size_t zr = zr0; zr < zr1; ++zr) {
      const float* pfSrc = vfSrc.data() + zr * nW;
      float* pfDst = pfRows.get() + zr * nNx;
      for (const QvAxisTap& tap : vX) {
        const float* pfWeight = tap.vfWeights.data();
        const float* pfFrom = pfSrc + tap.nStart;
        double f = 0.0;
        for (std::size_t k = 0, n = tap.vfWeights.size(); k < n; ++k) f += pfWeight[k] * pfFrom[k];
        *pfDst++ = static_cast<float>(f);
      }
    }
  });
  bRun = bRun && QvSplitRows(nOutRows, nTapsY / std::max(1u, nNy) * nNx, [&](std::size_t zo0, std::size_t zo1) {
           const std::unique_ptr<double[]> pfAcc(new double[nNx]);
           double* const pfSum = pfAcc.get();
           for (std::size_t zo = zo0; zo < zo1; ++zo) {
             const std::size_t c = zo / nNy;
             const QvAxisTap& tap = vY[zo % nNy];
             const float* pfWeight = tap.vfWeights.data();
             const std::size_t nTaps = tap.vfWeights.size();
             // The first row's products start each sum from zero, as adding them to zeros would.
             const float* pfRow = pfRows.get() + (c * nH + tap.nStart) * nNx;
             const double w0 = nTaps ? pfWeight[0] : 0.0;
             for (unsigned x = 0; x < nNx; ++x) pfSum[x] = 0.0 + w0 * (nTaps ? pfRow[x] : 0.0f);
             for (std::size_t k = 1; k < nTaps; ++k) {
               pfRow += nNx;
               const double w = pfWeight[k];
               for (unsigned x = 0; x < nNx; ++x) pfSum[x] += w * pfRow[x];
             }
             float* pfDst = vfOut.data() + zo * nNx;
             for (unsigned x = 0; x < nNx; ++x) pfDst[x] = static_cast<float>(pfSum[x]);
           }
         });
  return bRun;
}

// The samples made smaller by BlurShrink, or by the result kept from the same input before (a save
// after Undo or Redo makes the previews it made before). The memo keeps the source's own samples,
// which the picture lets go of here: a new picture costs no copy of its source.
bool MemoBlurShrink(std::vector<float>& vfSamples, unsigned nW, unsigned nH, std::size_t nC, unsigned nNx,
                    unsigned nNy, float fSigma) {
  const QvBlurMemo::qvKey key{nW, nH, nC, nNx, nNy, fSigma};
  std::vector<float> vfOut;
  if (QvBlurMemo::Find(key, vfSamples, vfOut)) {
    vfSamples.swap(vfOut);
    return true;
  }
  if (!BlurShrink(vfSamples, nW, nH, nC, nNx, nNy, fSigma, vfOut)) return false;
  vfSamples.swap(vfOut);
  QvBlurMemo::Keep(key, std::move(vfOut), vfSamples);
  return true;
}

}  // namespace

unsigned QvImageStl::m_nBlurThreads = 0;

bool QvImageStl::Blur_And_Resize(float fSigma, unsigned nNx, unsigned nNy) {
  if (m_vfSamples.empty() || fSigma == 0.0f || !std::isfinite(fSigma) || nNx == 0 || nNy == 0) return false;
  if (static_cast<unsigned long long>(nNx) * nNy * m_nChannels > kMaxSamples) return false;
  QuietCImg();
  if (fSigma < 0.0f) fSigma = static_cast<float>(std::max(m_nNx, m_nNy)) * fSigma / -100.0f;
  // A picture made smaller (a preview, an icon) is blurred only where the smaller one samples it:
  // the blur at the source's size was most of a new lesson's first preview.
  if (nNx <= m_nNx && nNy <= m_nNy) {
    try {
      if (!MemoBlurShrink(m_vfSamples, m_nNx, m_nNy, m_nChannels, nNx, nNy, fSigma)) return false;
      m_nNx = nNx;
      m_nNy = nNy;
    } catch (const std::bad_alloc&) {
      return false;
    }
    if (m_spTexture && (m_spTexture->Get_nNx() != m_nNx || m_spTexture->Get_nNy() != m_nNy)) m_spTexture.reset();
    return true;
  }
  try {
    CImg<float> img(m_vfSamples.data(), m_nNx, m_nNy, 1, m_nChannels, true);
    CImg<float> out = img.get_blur(fSigma, fSigma, fSigma, true, true).resize(nNx, nNy, 1, m_nChannels, 3);
    std::vector<float> vfSamples(out.data(), out.data() + out.size());
    m_vfSamples.swap(vfSamples);
    m_nNx = nNx;
    m_nNy = nNy;
  } catch (const CImgException&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (m_spTexture && (m_spTexture->Get_nNx() != m_nNx || m_spTexture->Get_nNy() != m_nNy)) m_spTexture.reset();
  return true;
}

void QvImageStl::Set_Polygon_TRIANGLE(unsigned x0, unsigned y0, unsigned x1, unsigned y1, unsigned x2, unsigned y2,
                                      float r, float g, float b, float a, bool bFilled) {
  if (m_vfSamples.empty() || !bFilled) return;
  QuietCImg();
  CImg<float> img(m_vfSamples.data(), m_nNx, m_nNy, 1, m_nChannels, true);
  const float aColor[4] = {r, g, b, a};
  // A grey raster takes the red value, a grey one with alpha the alpha as its second channel.
  float aRaster[4] = {r, g, b, a};
  if (m_nChannels <= 2) aRaster[1] = aColor[3];
  img.draw_triangle(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1),
                    static_cast<int>(x2), static_cast<int>(y2), aRaster, 1.0f, 1.0f, 1.0f, a);
}

void QvImageStl::Set_Polygon_QUAD(unsigned x0, unsigned y0, unsigned x1, unsigned y1, unsigned x2, unsigned y2,
                                  unsigned x3, unsigned y3, float r, float g, float b, float a, bool bFilled) {
  Set_Polygon_TRIANGLE(x0, y0, x1, y1, x3, y3, r, g, b, a, bFilled);
  Set_Polygon_TRIANGLE(x1, y1, x2, y2, x3, y3, r, g, b, a, bFilled);
}

// ---- The texture's image maker --------------------------------------------------------------------

namespace {

// Textures read and write the common image files through scratch images of this layer.
class QvImageStlTextureMaker : public QvTextureImageMaker {
public:
  boost::shared_ptr<QvItem> New_spBitmapImage(unsigned nNx, unsigned nNy, int nChannels) override {
    return QvImageStl::New_spScratchImage(nNx, nNy, nChannels);
  }
  unsigned Get_nRasterChannels(QvItem& raster) override {
    QvImageStl* pImage = dynamic_cast<QvImageStl*>(&raster);
    return pImage ? pImage->Get_nColorElems() : 0;
  }
  const float* Get_pfRasterSamples(QvItem& raster) override {
    const QvImageStl* pImage = dynamic_cast<QvImageStl*>(&raster);
    return pImage ? pImage->Get_pfSamples() : nullptr;
  }
  bool Blur_And_Resize(QvItem& raster, float fSigma, unsigned nNx, unsigned nNy) override {
    QvImageStl* pImage = dynamic_cast<QvImageStl*>(&raster);
    return pImage && pImage->Blur_And_Resize(fSigma, nNx, nNy);
  }
  bool Set_OpaquePixels(QvItem& raster, const QvGLTexture& texture) override {
    QvImageStl* pImage = dynamic_cast<QvImageStl*>(&raster);
    if (!pImage || pImage->Get_nNx() != texture.m_nNx || pImage->Get_nNy() != texture.m_nNy) return false;
    const std::size_t nBytes = static_cast<std::size_t>(texture.m_nNx) * texture.m_nNy * texture.m_nBytesPerPixel;
    return texture.m_vBytes.size() >= nBytes && pImage->Set_vRgbOpaque(texture.m_vBytes.data(), texture.m_nBytesPerPixel);
  }
  bool Set_TexturePixels(QvItem& raster, const QvGLTexture& texture) override {
    QvImageStl* pImage = dynamic_cast<QvImageStl*>(&raster);
    const unsigned nBpp = texture.m_nBytesPerPixel;
    if (!pImage || pImage->Get_nNx() != texture.m_nNx || pImage->Get_nNy() != texture.m_nNy ||
        pImage->Get_nColorElems() != nBpp || (nBpp != 3 && nBpp != 4))
      return false;
    if (texture.m_vBytes.size() < static_cast<std::size_t>(texture.m_nNx) * texture.m_nNy * nBpp) return false;
    // b / 255.0 and b / 255.0f are the same float for every byte: three channels take the opaque copy.
    return nBpp == 4 ? pImage->Set_vRgbaBottomUp(texture.m_vBytes.data())
                     : pImage->Set_vRgbOpaque(texture.m_vBytes.data(), nBpp);
  }
  bool Set_OpaqueRowGreys(QvItem& raster, const std::vector<double>& vfGreys) override {
    QvImageStl* pImage = dynamic_cast<QvImageStl*>(&raster);
    return pImage && vfGreys.size() == pImage->Get_nNy() && pImage->Set_vRowGreysOpaque(vfGreys.data());
  }
};

// Installed whenever the image layer is linked: this file holds the image item's file operations,
// so any program that has image items has it.
const bool s_bMakerInstalled = (QvTextureImageMaker::Set_spMaker(boost::make_shared<QvImageStlTextureMaker>()), true);

}  // namespace

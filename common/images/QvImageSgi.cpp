#include "images/QvImageSgi.h"

// The C library's assert is declared here first, at file scope: Magick++'s headers include
// <assert.h> inside their own namespace, and an assert after them then named MagickCore's.
#include <cassert>
#include <exception>
#include <new>

#include "images/QvImageStl.h"

#include <Magick++.h>

namespace {

// The library's own limits hold it to the pictures' bound while it decodes, whatever the header
// says, and its pixel cache never goes to disk.
void InitMagick() {
  static const bool s_bDone = [] {
    Magick::InitializeMagick(nullptr);
    Magick::ResourceLimits::width(1u << 20);
    Magick::ResourceLimits::height(1u << 20);
    Magick::ResourceLimits::area(kMaxSamples / 4);
    Magick::ResourceLimits::memory(std::size_t(1) << 31);
    Magick::ResourceLimits::map(std::size_t(1) << 31);
    Magick::ResourceLimits::disk(0);
    return true;
  }();
  (void)s_bDone;
}

}  // namespace

bool QvReadSgiImage(const std::string& szBytes, std::vector<float>* pvfSamples, unsigned* pnNx, unsigned* pnNy,
                    unsigned* pnChannels, std::wstring* pwszWhy) {
  const auto refuse = [pwszWhy](const wchar_t* wszWhy) {
    *pwszWhy = wszWhy;
    return false;
  };
  // The format's magic number, and its header of 512 bytes: other bytes never reach the library,
  // which would otherwise look for a coder of its own by what they hold.
  if (szBytes.size() < 512 || static_cast<unsigned char>(szBytes[0]) != 0x01 || static_cast<unsigned char>(szBytes[1]) != 0xDA)
    return refuse(L"it is no SGI image.");
  if (szBytes.size() > kMaxSgiFileBytes) return refuse(L"the picture has a size or colour layout the program cannot hold.");
  // The header's size, bounded before the library allocates anything for it (big-endian: the
  // width at byte 6, the height at byte 8).
  const auto word = [&szBytes](std::size_t zi) {
    return static_cast<std::size_t>(static_cast<unsigned char>(szBytes[zi])) << 8 | static_cast<unsigned char>(szBytes[zi + 1]);
  };
  const std::size_t nNx = word(6), nNy = word(8);
  if (nNx == 0 || nNy == 0 || nNy > kMaxSamples / 4 / nNx)
    return refuse(L"the picture has a size or colour layout the program cannot hold.");
  InitMagick();
  try {
    const Magick::Blob blob(szBytes.data(), szBytes.size());
    Magick::Image image;
    image.quiet(true);
    image.magick("SGI");
    image.read(blob);
    if (image.columns() != nNx || image.rows() != nNy) return refuse(L"the file is damaged or is not a picture of its kind.");
    const unsigned nChannels = image.matte() ? 4u : 3u;
    std::vector<float> vfSamples(nNx * nNy * nChannels);
    image.write(0, 0, nNx, nNy, nChannels == 4 ? "RGBA" : "RGB", Magick::FloatPixel, vfSamples.data());
    pvfSamples->swap(vfSamples);
    *pnNx = static_cast<unsigned>(nNx);
    *pnNy = static_cast<unsigned>(nNy);
    *pnChannels = nChannels;
    return true;
  } catch (const std::bad_alloc&) {
    return refuse(L"there is not enough memory.");
  } catch (const Magick::ErrorResourceLimit&) {
    return refuse(L"the picture has a size or colour layout the program cannot hold.");
  } catch (const std::exception&) {
    // Magick::Exception and its kinds: what the coder refuses is the file's content.
    return refuse(L"the file is damaged or is not a picture of its kind.");
  }
}

#include "images/QvImageSgi.h"

#include "basics/QvSharedLibrary.h"
#include "basics/QvUtf8.h"
#include "images/QvImageStl.h"

#include <new>

// Only the library's declarations: it is opened by its soname on the first SGI picture, so that a
// start, which reads none, does not load it and the dozen libraries it brings.
#include <wand/MagickWand.h>

namespace {

// Opened and set up once a process, from any thread. The library's own limits hold it to the
// pictures' bound while it decodes, whatever the header says, and its pixel cache never goes to disk.
struct QvWandLib final : QvSharedLibrary {
  QvWandLib() : QvSharedLibrary(QV_MAGICKWAND_SONAME, {QV_MAGICKWAND_SONAME}, L"ImageMagick is missing: ") {}
  Required<decltype(&::MagickWandGenesis)> MagickWandGenesis{this, "MagickWandGenesis"};
  Required<decltype(&::MagickSetResourceLimit)> MagickSetResourceLimit{this, "MagickSetResourceLimit"};
  Required<decltype(&::NewMagickWand)> NewMagickWand{this, "NewMagickWand"};
  Required<decltype(&::DestroyMagickWand)> DestroyMagickWand{this, "DestroyMagickWand"};
  Required<decltype(&::MagickSetFormat)> MagickSetFormat{this, "MagickSetFormat"};
  Required<decltype(&::MagickReadImageBlob)> MagickReadImageBlob{this, "MagickReadImageBlob"};
  Required<decltype(&::MagickGetExceptionType)> MagickGetExceptionType{this, "MagickGetExceptionType"};
  Required<decltype(&::MagickSetFirstIterator)> MagickSetFirstIterator{this, "MagickSetFirstIterator"};
  Required<decltype(&::MagickGetImageWidth)> MagickGetImageWidth{this, "MagickGetImageWidth"};
  Required<decltype(&::MagickGetImageHeight)> MagickGetImageHeight{this, "MagickGetImageHeight"};
  Required<decltype(&::MagickGetImageAlphaChannel)> MagickGetImageAlphaChannel{this, "MagickGetImageAlphaChannel"};
  Required<decltype(&::MagickExportImagePixels)> MagickExportImagePixels{this, "MagickExportImagePixels"};

private:
  void OnOpened() override {
    MagickWandGenesis();
    MagickSetResourceLimit(WidthResource, 1u << 20);
    MagickSetResourceLimit(HeightResource, 1u << 20);
    MagickSetResourceLimit(AreaResource, kMaxSamples / 4);
    MagickSetResourceLimit(MemoryResource, MagickSizeType(1) << 31);
    MagickSetResourceLimit(MapResource, MagickSizeType(1) << 31);
    MagickSetResourceLimit(DiskResource, 0);
  }
};

const QvWandLib& WandLib() { return QvSharedLibrary::Get<QvWandLib>(); }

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
  const QvWandLib& wand = WandLib();
  if (!wand.Get_bOpen()) {
    *pwszWhy = L"SGI images cannot be read without ImageMagick (" + QvUtf8::Decode(wand.Get_szWhy()) + L").";
    return false;
  }
  MagickWand* pWand = wand.NewMagickWand();
  if (!pWand) return refuse(L"there is not enough memory.");
  // An error the coder met (a damaged file, a limit reached) leaves its kind in the wand, with or
  // without a picture; its warnings are let pass.
  const auto failed = [&] { return wand.MagickGetExceptionType(pWand) >= ErrorException; };
  // The wand goes with the answer; a refusal without a reason of its own takes the coder's error's.
  const auto done = [&](bool bRead, const wchar_t* wszWhy) {
    if (!bRead)
      *pwszWhy = wszWhy ? wszWhy
                 : wand.MagickGetExceptionType(pWand) == ResourceLimitError
                     ? L"the picture has a size or colour layout the program cannot hold."
                     : L"the file is damaged or is not a picture of its kind.";
    wand.DestroyMagickWand(pWand);
    return bRead;
  };
  if (!wand.MagickSetFormat(pWand, "SGI") || !wand.MagickReadImageBlob(pWand, szBytes.data(), szBytes.size()) || failed())
    return done(false, nullptr);
  wand.MagickSetFirstIterator(pWand);
  if (wand.MagickGetImageWidth(pWand) != nNx || wand.MagickGetImageHeight(pWand) != nNy)
    return done(false, L"the file is damaged or is not a picture of its kind.");
  const unsigned nChannels = wand.MagickGetImageAlphaChannel(pWand) ? 4u : 3u;
  std::vector<float> vfSamples;
  try {
    vfSamples.resize(nNx * nNy * nChannels);
  } catch (const std::bad_alloc&) {
    return done(false, L"there is not enough memory.");
  }
  if (!wand.MagickExportImagePixels(pWand, 0, 0, nNx, nNy, nChannels == 4 ? "RGBA" : "RGB", FloatPixel, vfSamples.data()) ||
      failed())
    return done(false, nullptr);
  pvfSamples->swap(vfSamples);
  *pnNx = static_cast<unsigned>(nNx);
  *pnNy = static_cast<unsigned>(nNy);
  *pnChannels = nChannels;
  return done(true, nullptr);
}

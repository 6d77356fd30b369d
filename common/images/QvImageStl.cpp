// The raster image item: construction, copying, the raster and pixel access, path and name.
#include "images/QvImageStl.h"

#include <boost/make_shared.hpp>
#include <cwchar>
#include <cstddef>
#include <filesystem>
#include <new>

#include "basics/QvUtf8.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"

namespace {

constexpr unsigned kMaxChannels = 4;
// A raster of 8192 x 8192 pixels of four channels at most (1 GiB of samples): a size from a damaged
// file must not take the machine's memory.
constexpr std::size_t kMaxSamples = std::size_t(1) << 28;

// "<stem>%02i" after the type's name counter, which the item base has already advanced.
boost::filesystem::path DefaultPath(const wchar_t* wszStem, qvItemType eType) {
  wchar_t wszNumber[16];
  std::swprintf(wszNumber, 16, L"%02i", QvItem::m_nNameCount[eType]);
  return boost::filesystem::path(std::filesystem::path(std::wstring(wszStem) + wszNumber).native());
}

}  // namespace

QvImageStl::QvImageStl(qvItemType eType)
    : QvItem(eType), m_wfsPath(DefaultPath(L"Image", eType)), m_eImage(static_cast<qvImage>(kImageMovie)) {}

QvImageStl::QvImageStl(qvImage eImage)
    : QvItem(QV_ITEMTYPE_IMAGE), m_wfsPath(DefaultPath(L"Image", QV_ITEMTYPE_IMAGE)), m_eImage(eImage) {
  Set_bTarget(true);
}

QvImageStl::QvImageStl(qvImage eImage, unsigned nNx, unsigned nNy, int nChannels)
    : QvItem(QV_ITEMTYPE_IMAGE), m_wfsPath(DefaultPath(L"Image", QV_ITEMTYPE_IMAGE)), m_eImage(eImage) {
  Init(eImage, nNx, nNy, nChannels);
  Set_bTarget(true);
}

QvImageStl::QvImageStl(const QvImageStl& source) : QvImageStl(QV_ITEMTYPE_IMAGE, source) { Set_bTarget(true); }

QvImageStl::QvImageStl(qvItemType eType, const QvImageStl& source)
    : QvItem(eType), m_wfsPath(source.m_wfsPath), m_eImage(source.m_eImage) {
  CopyRaster(source);
}

QvImageStl& QvImageStl::operator=(const QvImageStl& source) {
  if (this == &source) return *this;
  m_wfsPath = source.m_wfsPath;
  CopyRaster(source);
  m_spTexture.reset();
  return *this;
}

QvImageStl::~QvImageStl() { Set_bTarget(false); }

void QvImageStl::CopyRaster(const QvImageStl& source) {
  m_nNx = source.m_nNx;
  m_nNy = source.m_nNy;
  m_nChannels = source.m_nChannels;
  m_vfSamples = source.m_vfSamples;
}

boost::shared_ptr<QvItem> QvImageStl::Get_spNewCopy() {
  const boost::shared_ptr<QvItem> spCopy = boost::make_shared<QvImageStl>(*this);
  QvItem::ColorMap_Register(spCopy);
  return spCopy;
}

bool QvImageStl::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  if (const boost::shared_ptr<QvImageStl> spImage = boost::dynamic_pointer_cast<QvImageStl>(spItem)) *this = *spImage;
  return true;
}

// ---- Raster -------------------------------------------------------------------------------------

bool QvImageStl::Init(qvImage eImage, unsigned nNx, unsigned nNy, int nChannels) {
  const unsigned nChannelsUsed = eImage == kImageVector ? kMaxChannels : static_cast<unsigned>(nChannels);
  if (nChannels < 1 || nChannelsUsed > kMaxChannels) return false;
  if (nNx != 0 && nNy > kMaxSamples / nNx / nChannelsUsed) return false;
  std::vector<float> vfSamples;
  try {
    vfSamples.assign(static_cast<std::size_t>(nNx) * nNy * nChannelsUsed, 0.0f);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  m_vfSamples.swap(vfSamples);
  m_nNx = nNx;
  m_nNy = nNy;
  m_nChannels = nChannelsUsed;
  m_eImage = eImage;
  if (m_spTexture && (m_spTexture->Get_nNx() != nNx || m_spTexture->Get_nNy() != nNy)) m_spTexture.reset();
  return true;
}

void QvImageStl::Get_cPixel(unsigned x, unsigned y, double* rgba) {
  if (!rgba || x == 0 || y == 0 || x > m_nNx || y > m_nNy || m_vfSamples.empty()) return;
  const std::size_t nPlane = static_cast<std::size_t>(m_nNx) * m_nNy;
  const std::size_t ziPixel = static_cast<std::size_t>(y - 1) * m_nNx + (x - 1);
  for (unsigned c = 0; c < m_nChannels && c < 3; ++c) rgba[c] = m_vfSamples[c * nPlane + ziPixel];
  rgba[3] = m_nChannels == kMaxChannels ? m_vfSamples[3 * nPlane + ziPixel] : 1.0;
}

void QvImageStl::Set_cPixel(double* rgba, unsigned x, unsigned y) {
  if (!rgba || x == 0 || y == 0 || x > m_nNx || y > m_nNy || m_vfSamples.empty()) return;
  const std::size_t nPlane = static_cast<std::size_t>(m_nNx) * m_nNy;
  const std::size_t ziPixel = static_cast<std::size_t>(y - 1) * m_nNx + (x - 1);
  const unsigned nWritten = m_nChannels == kMaxChannels ? kMaxChannels : (m_nChannels < 3 ? m_nChannels : 3);
  for (unsigned c = 0; c < nWritten; ++c) m_vfSamples[c * nPlane + ziPixel] = static_cast<float>(rgba[c]);
}

// ---- Links and names ----------------------------------------------------------------------------

boost::filesystem::path QvImageStl::Get_wfsPath() {
  if (const boost::shared_ptr<QvItem> spEntry =
          QvItemHost::Get_spItemHost()->Get_spMediaEntryItem(Get_spAssociatedMediaEntry()))
    return spEntry->Get_wfsPath();
  return m_wfsPath;
}

std::wstring QvImageStl::Get_wszName() { return QvUtf8::Decode(std::filesystem::path(Get_wfsPath().native()).stem().native()); }

// Through std::filesystem: the item paths are converted without a locale.
boost::filesystem::path QvImageStl::Get_wfsFromText(const std::wstring& wszPath) {
  return boost::filesystem::path(std::filesystem::path(wszPath).native());
}

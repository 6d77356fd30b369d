// ICC display profiles for the colour correction.
//
// Sections:
// ---- Profile bytes ----
// ---- Display profiles ----
// ---- Colorants ----
// ---- Display chromaticities and gamma ----
#include "images/QvColorProfile.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "maths/MCOLORSPACE.h"

// ---- Profile bytes ------------------------------------------------------------------------------

namespace {

// The bytes are put together by shifts, so the result is the same on a host of either byte order,
// and p needs no alignment. Each shifted byte is widened first, which keeps a top byte of 0x80 or
// more out of an int's sign bit. The caller makes sure that four bytes are there.
std::uint32_t IccUInt32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint16_t IccUInt16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

// Profiles are small: a display's is some kilobytes.
constexpr std::size_t kMaxIccBytes = 16u << 20;

}  // namespace

// The cast to a signed integer comes before the division, so negative numbers survive: 00 00 80 00
// gives 32768 / 65536 = 0.5, and FF FF 00 00 gives -1.
double QvIccProfile::Fixed(const std::uint8_t* p) {
  return static_cast<double>(static_cast<std::int32_t>(IccUInt32(p))) / 65536.0;
}

// Every offset and size is checked here once, and CopyTag relies on that. pszWhy may be null, and
// is written only on failure.
boost::shared_ptr<QvIccProfile> QvIccProfile::FromBytes(std::vector<std::uint8_t> vBytes, const std::string& szName,
                                                        std::string* pszWhy) {
  const auto Fail = [pszWhy](const char* szWhy) {
    if (pszWhy) *pszWhy = szWhy;
    return boost::shared_ptr<QvIccProfile>();
  };
  // 132 is the 128-byte header and the four-byte tag count, so the reads at 36 and 128 below stay
  // inside the buffer.
  if (vBytes.size() < 132 || vBytes.size() > kMaxIccBytes) return Fail("it is no ICC profile (its size)");
  if (std::memcmp(&vBytes[36], "acsp", 4) != 0) return Fail("it is no ICC profile (no \"acsp\" signature)");
  const std::uint32_t nTags = IccUInt32(&vBytes[128]);
  // Dividing the room instead of multiplying the count cannot overflow, whatever count the file
  // states. 200 bytes have room for (200 - 132) / 12 = 5 entries.
  if (nTags > (vBytes.size() - 132) / 12) return Fail("its tag table reaches past its end");
  boost::shared_ptr<QvIccProfile> spProfile(new QvIccProfile());
  for (std::uint32_t i = 0; i < nTags; ++i) {
    const std::uint8_t* p = &vBytes[132 + 12 * i];
    const std::uint32_t nOffset = IccUInt32(p + 4), nSize = IccUInt32(p + 8);
    // The sum of offset and size could wrap in 32 bits, so the size is compared with what is left
    // after the offset; the first test keeps that subtraction from going below zero. In 1000
    // bytes, offset 900 with size 200 fails, as only 100 are left.
    if (nOffset > vBytes.size() || nSize > vBytes.size() - nOffset) return Fail("a tag reaches past its end");
    // Of entries with the same signature the first is kept, since emplace does not replace.
    spProfile->m_mapTags.emplace(std::string(reinterpret_cast<const char*>(p), 4), std::make_pair(nOffset, nSize));
  }
  // Moved only after the loop, which still reads the table and the size from vBytes.
  spProfile->m_vBytes = std::move(vBytes);
  spProfile->m_szName = szName;
  return spProfile;
}

boost::shared_ptr<QvIccProfile> QvIccProfile::FromFile(const std::string& szPath, std::string* pszWhy) {
  std::ifstream file(szPath, std::ios::binary);
  if (!file) {
    if (pszWhy) *pszWhy = "it cannot be opened";
    return {};
  }
  std::vector<std::uint8_t> vBytes;
  char ac[65536];
  // The last block is usually short: read then fails, but gcount still tells how many bytes came.
  // A file of 70000 bytes gives 65536, then 4464, and the next round ends the loop.
  while (file.read(ac, sizeof(ac)) || file.gcount() > 0) {
    vBytes.insert(vBytes.end(), ac, ac + file.gcount());
    // The buffer is now over the limit, so FromBytes refuses it by its size; stopping here bounds
    // the memory a huge file can take.
    if (vBytes.size() > kMaxIccBytes) break;
  }
  return FromBytes(std::move(vBytes), szPath, pszWhy);
}

// A signature that is not null must have at least four characters. With a null pvBytes this only
// tells whether the tag exists.
bool QvIccProfile::CopyTag(const char* szSignature, std::vector<std::uint8_t>* pvBytes) const {
  const auto it = szSignature ? m_mapTags.find(std::string(szSignature, 4)) : m_mapTags.end();
  if (it == m_mapTags.end()) return false;
  if (pvBytes) pvBytes->assign(m_vBytes.begin() + it->second.first, m_vBytes.begin() + it->second.first + it->second.second);
  return true;
}

std::string QvIccProfile::Description() const {
  std::vector<std::uint8_t> v;
  if (!CopyTag("desc", &v) || v.size() < 12) return {};
  if (std::memcmp(v.data(), "desc", 4) == 0) {
    const std::uint32_t n = IccUInt32(&v[8]);
    if (n == 0 || n > v.size() - 12) return {};
    std::string sz(reinterpret_cast<const char*>(&v[12]), n);
    // The text ends at its first zero byte; without one, find gives npos and all n bytes are kept.
    return sz.substr(0, sz.find('\0'));
  }
  // 28 bytes hold the 16-byte head and the first 12-byte record, whose length and offset are read
  // next. The offset counts from the start of the tag.
  if (std::memcmp(v.data(), "mluc", 4) == 0 && v.size() >= 28) {
    const std::uint32_t nRecords = IccUInt32(&v[8]), nLength = IccUInt32(&v[20]), nOffset = IccUInt32(&v[24]);
    if (nRecords == 0 || nOffset > v.size() || nLength > v.size() - nOffset) return {};
    std::wstring wsz;
    // Testing i + 1 leaves out an odd last byte: a length of 5 gives two characters.
    for (std::uint32_t i = 0; i + 1 < nLength; i += 2) wsz += static_cast<wchar_t>(IccUInt16(&v[nOffset + i]));
    return QvUtf8::Encode(wsz);
  }
  return {};
}

// Only the red curve is read and stands for all three channels; 0 means that no estimate could be
// made.
double QvIccProfile::EstimateGamma() const {
  std::vector<std::uint8_t> v;
  if (!CopyTag("rTRC", &v) || v.size() < 12) return 0.0;
  if (std::memcmp(v.data(), "curv", 4) == 0) {
    const std::uint32_t n = IccUInt32(&v[8]);
    if (n > (v.size() - 12) / 2) return 0.0;
    if (n == 0) return 1.0;
    // A single entry is a number with eight fraction bits: 0x0200 is 512 / 256 = 2.
    if (n == 1) return IccUInt16(&v[12]) / 256.0;
    // The exponent that meets the table at its middle.
    const double fAt = 0.5 * (n - 1);
    // An even count has its middle between two entries: for n = 1024, fAt is 511.5, and the value
    // lies halfway between entries 511 and 512.
    const std::uint32_t i = static_cast<std::uint32_t>(fAt);
    const double fLow = IccUInt16(&v[12 + 2 * i]), fHigh = IccUInt16(&v[12 + 2 * std::min(i + 1, n - 1)]);
    const double fY = (fLow + (fHigh - fLow) * (fAt - i)) / 65535.0;
    // Solves 0.5^g = fY for g: fY = 0.25 gives 2. At 0 the logarithm is not finite and at 1 the
    // exponent would be 0, so both count as no estimate.
    return fY > 0.0 && fY < 1.0 ? std::log(fY) / std::log(0.5) : 0.0;
  }
  if (std::memcmp(v.data(), "para", 4) == 0 && v.size() >= 16) return Fixed(&v[12]);
  return 0.0;
}

// ---- Display profiles ---------------------------------------------------------------------------

namespace {

boost::shared_ptr<QvDisplayProfileSource>& DisplayProfileSourceSlot() {
  static boost::shared_ptr<QvDisplayProfileSource> s_spSource;
  return s_spSource;
}

// One lock guards both the source slot and the set of reported profiles. It is not recursive, so
// ReportUnreadableProfile must be called without it.
std::mutex& DisplayProfileMutex() {
  static std::mutex s_kMutex;
  return s_kMutex;
}

// The profiles reported since the source was installed.
std::set<std::string>& ReportedProfiles() {
  static std::set<std::string> s_setReported;
  return s_setReported;
}

// Said once for each profile that cannot be read, however often a capture asks.
void ReportUnreadableProfile(const std::string& szFrom, const std::string& szWhy) {
  std::lock_guard<std::mutex> lock(DisplayProfileMutex());
  if (!ReportedProfiles().insert(szFrom).second) return;
  QvSystemLog::Warning(QvUtf8::Decode("The display profile " + szFrom + " cannot be read: " + szWhy));
}

}  // namespace

bool QvDisplayProfileSource::DisplayProfile(unsigned, std::vector<std::uint8_t>*, std::string*) { return false; }

void QvDisplayProfileSource::Set_spSource(const boost::shared_ptr<QvDisplayProfileSource>& spSource) {
  std::lock_guard<std::mutex> lock(DisplayProfileMutex());
  DisplayProfileSourceSlot() = spSource;
  // Another source's profiles are new ones: each is reported once again.
  ReportedProfiles().clear();
}

// The default source is made on first use, or again after a null one was installed. The caller
// gets its own reference, so the source outlives a replacement while it is in use.
boost::shared_ptr<QvDisplayProfileSource> QvDisplayProfileSource::Get_spSource() {
  std::lock_guard<std::mutex> lock(DisplayProfileMutex());
  if (!DisplayProfileSourceSlot()) DisplayProfileSourceSlot().reset(new QvDisplayProfileSource());
  return DisplayProfileSourceSlot();
}

// The result is null when the program's own profile cannot be read either, so callers must test
// it.
boost::shared_ptr<QvIccProfile> QvDisplayProfile(unsigned nDisplay) {
  std::vector<std::uint8_t> vBytes;
  std::string szFrom, szWhy;
  if (QvDisplayProfileSource::Get_spSource()->DisplayProfile(nDisplay, &vBytes, &szFrom)) {
    boost::shared_ptr<QvIccProfile> spProfile = QvIccProfile::FromBytes(std::move(vBytes), szFrom, &szWhy);
    if (spProfile) return spProfile;
    ReportUnreadableProfile(szFrom, szWhy);
  }
  const std::string szOwn = QvUtf8::Encode(QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(
      QV_PREDEFDIR_RESOURCES, L"qv_display_srgb.icc"));
  boost::shared_ptr<QvIccProfile> spOwn = QvIccProfile::FromFile(szOwn, &szWhy);
  if (!spOwn) ReportUnreadableProfile("\"" + szOwn + "\"", szWhy);
  return spOwn;
}

ColorProfileBase::ColorProfileBase() : ColorProfileBase(0u) {}

ColorProfileBase::ColorProfileBase(unsigned nDisplay) : m_nDisplay(nDisplay), m_spProfile(QvDisplayProfile(nDisplay)) {
  if (m_spProfile) m_szDescription = m_spProfile->Description();
}

ColorProfileBase::ColorProfileBase(const boost::shared_ptr<QvIccProfile>& spProfile) : m_spProfile(spProfile) {
  if (m_spProfile) m_szDescription = m_spProfile->Description();
}

// ---- Colorants ----------------------------------------------------------------------------------

namespace {

// The position here is the colour index: it selects the three values in m_aValues and the
// chromaticity pair in m_aDisplay.
const char* const s_kSignatures[4] = {"rXYZ", "gXYZ", "bXYZ", "wtpt"};

}  // namespace

template <class T>
CIEXYZ<T>::CIEXYZ(const boost::shared_ptr<QvIccProfile>& spProfile) {
  CIEXYZSetDataForDisplay(spProfile);
}

template <class T>
bool CIEXYZ<T>::CIEXYZGetReferenceColor(const boost::shared_ptr<QvIccProfile>& spProfile, int ziColour,
                                        const char* szSignature) {
  std::vector<std::uint8_t> v;
  if (!spProfile || ziColour < 0 || ziColour > 3 || !spProfile->CopyTag(szSignature, &v)) return false;
  // Eight bytes of type and reserved space, then three four-byte numbers, make the 20.
  if (v.size() < 20 || std::memcmp(v.data(), "XYZ ", 4) != 0) return false;
  for (int k = 0; k < 3; ++k) m_aValues[3 * ziColour + k] = static_cast<T>(QvIccProfile::Fixed(&v[8 + 4 * k]));
  return true;
}

template <class T>
bool CIEXYZ<T>::CIEXYZSetDataForDisplay(const boost::shared_ptr<QvIccProfile>& spProfile) {
  if (!spProfile) return false;
  for (int i = 0; i < 4; ++i)
    if (!CIEXYZGetReferenceColor(spProfile, i, s_kSignatures[i])) return false;
  m_upDictionary.reset(new qvXyzDictionary());
  for (int i = 0; i < 4; ++i)
    (*m_upDictionary)[s_kSignatures[i]] = {m_aValues[3 * i], m_aValues[3 * i + 1], m_aValues[3 * i + 2]};
  return true;
}

// ---- Display chromaticities and gamma -----------------------------------------------------------

template <class T>
ColorProfile<T>::ColorProfile() : ColorProfile(0u) {}

// ColorProfileBase must stay the first base: bases are built in the order of declaration, and
// CIEXYZ reads the profile the first one has loaded.
template <class T>
ColorProfile<T>::ColorProfile(unsigned nDisplay) : ColorProfileBase(nDisplay), CIEXYZ<T>(GetProfileRef()) {
  SetDisplayData(GetProfileRef());
}

template <class T>
ColorProfile<T>::ColorProfile(const boost::shared_ptr<QvIccProfile>& spProfile)
    : ColorProfileBase(spProfile), CIEXYZ<T>(spProfile) {
  SetDisplayData(spProfile);
}

// X 0.9642, Y 1 and Z 0.8249 add up to 2.7891, giving x = 0.3457 and y = 0.3585.
template <class T>
bool ColorProfile<T>::SetDisplayPrimaries(const T* pXyz, int ziColour) {
  if (!pXyz || ziColour < 0 || ziColour > 3) return false;
  const T fSum = pXyz[0] + pXyz[1] + pXyz[2];
  if (fSum == T(0)) return false;
  m_aDisplay[2 * ziColour] = pXyz[0] / fSum;
  m_aDisplay[2 * ziColour + 1] = pXyz[1] / fSum;
  return true;
}

template <class T>
void ColorProfile<T>::GetDisplayGammaFromProfile(const boost::shared_ptr<QvIccProfile>& spProfile) {
  m_aDisplay[8] = spProfile ? static_cast<T>(spProfile->EstimateGamma()) : T(0);
}

// The colorants come from this object, not from spProfile, which supplies only the gamma;
// CIEXYZSetDataForDisplay has to run before. The Rec. 709 fallback replaces all eight coordinates
// together, white included, and leaves the gamma at index 8.
template <class T>
void ColorProfile<T>::SetDisplayData(const boost::shared_ptr<QvIccProfile>& spProfile) {
  if (!spProfile) return;
  GetDisplayGammaFromProfile(spProfile);
  const T* apColours[4] = {this->GetRedColorant(), this->GetGreenColorant(), this->GetBlueColorant(),
                           this->GetMediaWhitePoint()};
  bool bAll = true;
  for (int i = 0; i < 4; ++i) bAll = SetDisplayPrimaries(apColours[i], i) && bAll;
  // A colour the profile leaves black has no chromaticity: the display is taken for Rec. 709.
  if (!bAll) std::copy(TRec709WorkingSpace<T>(), TRec709WorkingSpace<T>() + 8, m_aDisplay);
}

// The template bodies are in this source file, so other sources can link only the types
// instantiated here.
template class CIEXYZ<float>;
template class CIEXYZ<double>;
template class ColorProfile<float>;
template class ColorProfile<double>;

// What the colour correction reads from a display's ICC profile: QvIccProfile (the profile's tags,
// read from bytes or a file), QvDisplayProfileSource (the platform's door to a display's profile;
// without one, or when the display has none, the program's own sRGB profile in the resource
// folder), ColorProfileBase (a display's profile and description), CIEXYZ (the rXYZ, gXYZ, bXYZ and
// wtpt tags) and ColorProfile (both, with the display's chromaticities and gamma). Implemented in
// QvColorProfile.cpp. The main thread, or the thread that builds the capture's shader.
#pragma once

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A profile's bytes with their tag table.
class QvIccProfile {
public:
  // Null, with the reason, for bytes that are no ICC profile (too short, no "acsp", a tag table
  // that reaches past the end).
  static boost::shared_ptr<QvIccProfile> FromBytes(std::vector<std::uint8_t> vBytes, const std::string& szName,
                                                   std::string* pszWhy);
  static boost::shared_ptr<QvIccProfile> FromFile(const std::string& szPath, std::string* pszWhy);

  // The tag's bytes; false when the profile has no such tag.
  bool CopyTag(const char* szSignature, std::vector<std::uint8_t>* pvBytes) const;
  // The "desc" tag's text (ASCII of a v2 profile, the first record of a v4 "mluc"); empty without.
  std::string Description() const;
  // The gamma of the "rTRC" curve: its one exponent, 1 for an empty curve, the exponent that meets
  // a table at its middle, or a parametric curve's g; 0 without the tag.
  double EstimateGamma() const;
  const std::string& Name() const { return m_szName; }
  // A big-endian s15.16 number.
  static double Fixed(const std::uint8_t* p);

private:
  std::vector<std::uint8_t> m_vBytes;
  std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> m_mapTags;
  std::string m_szName;
};

// The platform's display profiles; the default knows none. Installed by the front end; installing
// one forgets which unreadable profiles were reported.
class QvDisplayProfileSource {
public:
  virtual ~QvDisplayProfileSource() = default;
  // The display's profile bytes and where they came from; false when it publishes none.
  virtual bool DisplayProfile(unsigned nDisplay, std::vector<std::uint8_t>* pvBytes, std::string* pszFrom);
  static void Set_spSource(const boost::shared_ptr<QvDisplayProfileSource>& spSource);
  static boost::shared_ptr<QvDisplayProfileSource> Get_spSource();
};

// The display's profile, else the resource folder's "qv_display_srgb.icc"; a profile that cannot be
// read is reported once in the system log (and the next one tried).
boost::shared_ptr<QvIccProfile> QvDisplayProfile(unsigned nDisplay);

class ColorProfileBase {
public:
  // The main display's profile (display 0), or that display's.
  ColorProfileBase();
  explicit ColorProfileBase(unsigned nDisplay);
  // A profile of its own; null leaves the object without one.
  explicit ColorProfileBase(const boost::shared_ptr<QvIccProfile>& spProfile);
  virtual ~ColorProfileBase() = default;

  unsigned GetDirectDisplayID() const { return m_nDisplay; }
  const boost::shared_ptr<QvIccProfile>& GetProfileRef() const { return m_spProfile; }
  const char* GetProfileDescriptionEncoding() const { return "UTF-8"; }
  // Empty without a profile.
  const std::string& GetProfileDescription() const { return m_szDescription; }

private:
  unsigned m_nDisplay = 0;
  boost::shared_ptr<QvIccProfile> m_spProfile;
  std::string m_szDescription;
};

// Colours 0 red, 1 green, 2 blue, 3 the media white point.
template <class T>
class CIEXYZ {
public:
  using qvXyzDictionary = std::map<std::string, std::array<T, 3>>;
  explicit CIEXYZ(const boost::shared_ptr<QvIccProfile>& spProfile);
  virtual ~CIEXYZ() = default;

  // The four tags in order; a missing or malformed one stops with false, what was read kept. The
  // dictionary is made once all four are read.
  bool CIEXYZSetDataForDisplay(const boost::shared_ptr<QvIccProfile>& spProfile);
  bool CIEXYZGetReferenceColor(const boost::shared_ptr<QvIccProfile>& spProfile, int ziColour, const char* szSignature);
  const T* GetRedColorant() const { return m_aValues + 0; }
  const T* GetGreenColorant() const { return m_aValues + 3; }
  const T* GetBlueColorant() const { return m_aValues + 6; }
  const T* GetMediaWhitePoint() const { return m_aValues + 9; }
  // Null until all four tags were read.
  const qvXyzDictionary* GetDictionary() const { return m_upDictionary.get(); }

private:
  T m_aValues[12] = {};
  std::unique_ptr<qvXyzDictionary> m_upDictionary;
};

template <class T>
class ColorProfile : public ColorProfileBase, public CIEXYZ<T> {
public:
  ColorProfile();
  explicit ColorProfile(unsigned nDisplay);
  explicit ColorProfile(const boost::shared_ptr<QvIccProfile>& spProfile);

  T GetDisplayGamma() const { return m_aDisplay[8]; }
  // x, y of red, green, blue and white.
  const T* GetDisplayChromaticity() const { return m_aDisplay; }
  // x = X / (X + Y + Z), y = Y / (X + Y + Z) into the slot; a colour of X, Y and Z all 0 has none:
  // false, and the slot is left as it was.
  bool SetDisplayPrimaries(const T* pXyz, int ziColour);
  void GetDisplayGammaFromProfile(const boost::shared_ptr<QvIccProfile>& spProfile);
  // The gamma, then the four pairs; a colour without chromaticity gives the Rec. 709 primaries.
  void SetDisplayData(const boost::shared_ptr<QvIccProfile>& spProfile);

private:
  T m_aDisplay[9] = {};
};

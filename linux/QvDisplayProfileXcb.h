// The display profiles an X session publishes: a colour manager puts each output's ICC profile on
// the root window as "_ICC_PROFILE" (the first display) and "_ICC_PROFILE_<n>" (display n), 8-bit
// CARDINAL bytes, as the X ICC profiles convention has it.
#pragma once

#include "images/QvColorProfile.h"

class QvDisplayProfileXcb : public QvDisplayProfileSource {
public:
  // Reads the property from the X server named by DISPLAY, through a connection of its own: the
  // profile is asked for rarely (a capture starting, the screens changing). False without a server,
  // without the property, or for one that is not 8-bit bytes or is larger than any profile.
  bool DisplayProfile(unsigned nDisplay, std::vector<std::uint8_t>* pvBytes, std::string* pszFrom) override;

  // The property that holds display n's profile.
  static std::string Get_szPropertyName(unsigned nDisplay);
};

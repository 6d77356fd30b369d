// Prints what the X display profile source reads for display N (the argument, 0 by default): a
// line "<source>\t<byte count>\t<profile description>", or "none" when the session publishes no
// profile for it. The front-end script compares it with what xprop and the profile file hold.
#include "QvDisplayProfileXcb.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const unsigned nDisplay = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 0u;
  QvDisplayProfileXcb source;
  std::vector<std::uint8_t> vBytes;
  std::string szFrom, szWhy;
  if (!source.DisplayProfile(nDisplay, &vBytes, &szFrom)) {
    std::printf("none\n");
    return 0;
  }
  const std::size_t nBytes = vBytes.size();
  const boost::shared_ptr<QvIccProfile> spProfile = QvIccProfile::FromBytes(std::move(vBytes), szFrom, &szWhy);
  std::printf("%s\t%zu\t%s\n", szFrom.c_str(), nBytes, spProfile ? spProfile->Description().c_str() : ("unreadable: " + szWhy).c_str());
  return 0;
}

// Any bytes decode without throwing, and what the decoder makes encodes to UTF-8 that decodes to the
// very same text: a name read from a damaged file survives being saved again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "basics/QvUtf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::string szBytes(reinterpret_cast<const char*>(pData), nSize);
  const std::wstring wszText = QvUtf8::Decode(szBytes);
  const std::string szEncoded = QvUtf8::Encode(wszText);
  if (QvUtf8::Decode(szEncoded) != wszText) std::abort();
  // Valid UTF-8 passes through unchanged.
  if (QvUtf8::Encode(QvUtf8::Decode(szEncoded)) != szEncoded) std::abort();
  return 0;
}

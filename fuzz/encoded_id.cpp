// Encoded item ids come from files ("itemref", clone references): any text decodes or is refused
// without throwing, and an id of a kind that encodes by kind encodes again to an id naming the same
// item.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "basics/QvUtf8.h"
#include "geometry/GSITEM_ENCODED_ID.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::wstring wszText = QvUtf8::Decode(std::string(reinterpret_cast<const char*>(pData), nSize));
  qvItemType eType{};
  qvStaff eStaff{};
  unsigned uiPosition = 0;
  if (!QvItemEncodedId::Decode(wszText, eType, eStaff, uiPosition)) return 0;
  const std::wstring wszAgain = QvItemEncodedId::Get_wszEncodedId(eType, eStaff, static_cast<int>(uiPosition));
  qvItemType eTypeAgain{};
  qvStaff eStaffAgain{};
  unsigned uiPositionAgain = 0;
  // The decoder also takes the native files' element words ("pole|9"), but only the notation kinds
  // encode by kind; every other kind encodes as "error" (or by its own override), which names none.
  if (QvItemEncodedId::Get_wszToken(eType, eStaff) == L"error") {
    if (QvItemEncodedId::Decode(wszAgain, eTypeAgain, eStaffAgain, uiPositionAgain)) std::abort();
    return 0;
  }
  if (!QvItemEncodedId::Decode(wszAgain, eTypeAgain, eStaffAgain, uiPositionAgain)) std::abort();
  if (eTypeAgain != eType || eStaffAgain != eStaff || uiPositionAgain != uiPosition) std::abort();
  return 0;
}

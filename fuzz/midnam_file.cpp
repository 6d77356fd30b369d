// MIDI name documents are XML files of any origin dropped in the resource folder: any bytes are
// read into a document or refused with a reason, never crash, and a refused document is left as
// it was given; a read one names a device and holds only channels 1 to 16 and MIDI values 0 to 127.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "generic/files/GGENERIC_MIDINAMEDOC.h"
#include "generic/files/GGENERIC_UIFILEIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::string szText(reinterpret_cast<const char*>(pData), nSize);
  QvMidiNameDoc doc(L"Given", L" Name");
  std::wstring wszWhy;
  if (!QvUIFileIO::IOMidiNameText_Read(szText, doc, &wszWhy)) {
    if (wszWhy.empty() || doc.Get_wszDeviceName() != L"Given Name" || !doc.m_vpChannelNameSets.empty()) std::abort();
    return 0;
  }
  if (doc.m_wszFirstName.empty() || doc.m_wszSecondName.size() < 2) std::abort();
  for (const auto& pAssign : doc.m_vpChannelNameSetAssigns)
    if (pAssign->m_nChannel < 1 || pAssign->m_nChannel > 16) std::abort();
  for (const auto& pSet : doc.m_vpChannelNameSets) {
    for (const auto& pChannel : pSet->m_vpAvailableChannels)
      if (pChannel->m_nChannel < 1 || pChannel->m_nChannel > 16) std::abort();
    for (const auto& pBank : pSet->m_vpPatchBanks)
      for (const auto& pChange : pBank->m_vpControlChanges)
        if (pChange->m_nControl < 0 || pChange->m_nControl > 127 || pChange->m_nValue < 0 || pChange->m_nValue > 127)
          std::abort();
  }
  for (const auto& pList : doc.m_vpPatchNameLists)
    for (const auto& pPatch : pList->m_vpPatches)
      if (pPatch->m_wszName.empty()) std::abort();
  return 0;
}

// The process's list of MIDI name documents: reading it from the resource folder, looking a
// document up by device name, and emptying it.
#include "generic/files/GGENERIC_MIDINAMEDOC.h"

#include <cwctype>
#include <filesystem>
#include <system_error>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO.h"

// Builds a process-wide list by parsing resource files into documents, then answers searches that
// walk it from the front. The list owns its documents, and a document owns its patch name lists,
// while lookups hand out plain pointers into them. Rebuilding or emptying the list therefore
// leaves earlier results dangling, so callers must look up again. Before the list is filled, a
// device lookup finds nothing.
std::vector<std::unique_ptr<QvMidiNameDoc>> QvMidiNameDoc::m_vpMidiNameDocs;

namespace {

// Folds one wchar_t at a time under the current C locale, so letters beyond ASCII may match only
// in the same case.
std::wstring Lowered(const std::wstring& wszText) {
  std::wstring wsz = wszText;
  for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return wsz;
}

}  // namespace

QvMidiNameDoc::QvMidiNameDoc(const std::wstring& wszFirstName, const std::wstring& wszSecondName)
    : m_wszFirstName(wszFirstName), m_wszSecondName(wszSecondName) {}

// Unlike the device lookup, this compare is case-sensitive; of two lists with one name, the first
// is returned.
const QvMN_PatchNameList* QvMidiNameDoc::Get_pPatchNameList(const std::wstring& wszName) const {
  for (const std::unique_ptr<QvMN_PatchNameList>& pList : m_vpPatchNameLists)
    if (pList->m_wszName == wszName) return pList.get();
  return nullptr;
}

const std::vector<std::wstring>& QvMidiNameDoc::Get_vwszResources() {
  static const std::vector<std::wstring> s_vwszResources = {
      L"im_korg_m3.midnam",          L"im_korg_trinity_rack.midnam", L"im_korg_triton_rack.midnam",
      L"im_korg_triton_studio.midnam", L"im_korg_triton.midnam",     L"im_roland_fantom_x8.midnam",
      L"im_roland_jv_1010.midnam",   L"im_yamaha_dx7.midnam",        L"im_yamaha_motif_rack.midnam"};
  return s_vwszResources;
}

bool QvMidiNameDoc::Init_MidiNames() {
  // Emptied first, so that a second call does not append duplicates.
  Destroy_MidiNames();
  bool bAll = true;
  for (const std::wstring& wszResource : Get_vwszResources()) {
    const std::wstring wszPath =
        QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, wszResource.c_str());
    std::error_code ec;
    // With the error code, a failed check does not throw but counts as absent, leaving bAll true.
    if (!std::filesystem::exists(QvStdPath(QvBoostPath(wszPath)), ec)) continue;
    std::unique_ptr<QvMidiNameDoc> pDoc(new QvMidiNameDoc());
    std::wstring wszWhy;
    if (!QvUIFileIO::IOMidiNameFile_Read(QvBoostPath(wszPath), *pDoc, &wszWhy)) {
      QvSystemLog::Warning(L"The MIDI names of \"" + wszPath + L"\" are not used: " + wszWhy +
                           L" Its programs keep the General MIDI names.");
      bAll = false;
      continue;
    }
    // The pointer is moved, since copying a document would yield an empty one.
    m_vpMidiNameDocs.push_back(std::move(pDoc));
  }
  return bAll;
}

const QvMidiNameDoc* QvMidiNameDoc::Get_pMidiNameDoc(const std::wstring& wszDeviceName) {
  // "KORG M3" finds "Korg" + " M3", as both become "korg m3"; "KorgM3" does not, because spaces
  // count.
  const std::wstring wszWanted = Lowered(wszDeviceName);
  for (const std::unique_ptr<QvMidiNameDoc>& pDoc : m_vpMidiNameDocs)
    if (Lowered(pDoc->Get_wszDeviceName()) == wszWanted) return pDoc.get();
  return nullptr;
}

bool QvMidiNameDoc::Destroy_MidiNames() {
  m_vpMidiNameDocs.clear();
  return true;
}

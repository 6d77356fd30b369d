// The MIDI Name Document reader: the maker and model, the channel name sets with their channels and
// patch banks (bank-select commands and patch name lists, given in the bank or by name), the
// patch name lists and the custom device mode's channel assignments. A document that breaks the
// format's rules is refused whole with the reason, and the document given stays as it was.
#include <pugixml.hpp>

#include <cstdlib>
#include <cwctype>

#include "basics/QvUtf8.h"
#include "generic/files/GGENERIC_MIDINAMEDOC.h"
#include "generic/files/GGENERIC_UIFILEIO.h"

namespace {

// No synthesizer's list comes near this many elements; more would only exhaust memory.
constexpr unsigned kMaxRecords = 200000;

// Gathers a document in its own doc while the Read_ methods walk the XML tree. Each returns false
// at the first broken rule, and its callers pass that false straight up, so doc may then be half
// filled. One reader serves one document, since neither doc nor nRecords is ever reset.
struct qvMidiNameReader {
  QvMidiNameDoc doc;
  std::wstring wszWhy;
  unsigned nRecords = 0;

  // Returns false so that a reader can refuse and leave in one statement. The first reason stays:
  // a later, more general failure cannot overwrite it.
  bool Fail(const std::wstring& wszReason) {
    if (wszWhy.empty()) wszWhy = wszReason;
    return false;
  }
  // Called once a record has been stored. The count goes up before the comparison, so record
  // 200000 still passes and record 200001 refuses the document.
  bool Count() { return ++nRecords <= kMaxRecords || Fail(L"it holds more names than any synthesizer has."); }

  // Decodes UTF-8 and trims white space at both ends; null gives an empty text. The end is trimmed
  // first, so a text of blanks alone is already empty when the front is looked at.
  static std::wstring Text(const char* sz) {
    std::wstring wsz = QvUtf8::Decode(sz ? sz : "");
    const auto notSpace = [](wchar_t c) { return !std::iswspace(static_cast<wint_t>(c)); };
    while (!wsz.empty() && !notSpace(wsz.back())) wsz.pop_back();
    std::size_t zi = 0;
    while (zi < wsz.size() && !notSpace(wsz[zi])) ++zi;
    return wsz.substr(zi);
  }

  // A whole number from iMin to iMax in the attribute; the element's name says where it failed.
  bool Number(pugi::xml_node node, const char* szAttribute, int iMin, int iMax, std::int32_t* pn) {
    const std::wstring wszText = Text(node.attribute(szAttribute).value());
    // Nine digits at most, so that the value fits a 32-bit long: 999999999 passes here, a tenth
    // digit is refused even if it is a leading zero. Signs and inner blanks are refused too.
    bool bDigits = !wszText.empty() && wszText.size() <= 9;
    for (const wchar_t c : wszText) bDigits = bDigits && c >= L'0' && c <= L'9';
    // A missing or malformed attribute becomes -1, which the range check below turns away. This
    // holds only while iMin is 0 or more, as in the calls here.
    const long n = bDigits ? std::wcstol(wszText.c_str(), nullptr, 10) : -1;
    if (n < iMin || n > iMax)
      return Fail(L"a " + QvUtf8::Decode(node.name()) + L" " + QvUtf8::Decode(szAttribute) + L" is not a number from " +
                  std::to_wstring(iMin) + L" to " + std::to_wstring(iMax) + L".");
    *pn = static_cast<std::int32_t>(n);
    return true;
  }

  // Serves both the lists standing on their own and those given inside a bank. The list is
  // appended at the end of doc, where Read_PatchBank picks it up again.
  bool Read_PatchNameList(pugi::xml_node node) {
    std::unique_ptr<QvMN_PatchNameList> pList(new QvMN_PatchNameList());
    pList->m_wszName = Text(node.attribute("Name").value());
    for (pugi::xml_node patch = node.child("Patch"); patch; patch = patch.next_sibling("Patch"))
      if (!Read_Patch(patch, *pList)) return false;
    doc.m_vpPatchNameLists.push_back(std::move(pList));
    return Count();
  }

  bool Read_Patch(pugi::xml_node node, QvMN_PatchNameList& list) {
    std::unique_ptr<QvMN_Patch> pPatch(new QvMN_Patch());
    // The number stays text and is not checked, so a patch may come without one; only a missing
    // name refuses the document.
    pPatch->m_wszNumber = Text(node.attribute("Number").value());
    pPatch->m_wszName = Text(node.attribute("Name").value());
    if (pPatch->m_wszName.empty()) return Fail(L"a Patch has no Name.");
    list.m_vpPatches.push_back(std::move(pPatch));
    return Count();
  }

  bool Read_ControlChange(pugi::xml_node node, QvMN_PatchBank& bank) {
    std::unique_ptr<QvMN_ControlChange> pChange(new QvMN_ControlChange());
    // The second attribute is read only if the first was good, so the reason names the first one
    // that failed.
    if (!Number(node, "Control", 0, QV_MIDI_DATA_MAX, &pChange->m_nControl) ||
        !Number(node, "Value", 0, QV_MIDI_DATA_MAX, &pChange->m_nValue))
      return false;
    bank.m_vpControlChanges.push_back(std::move(pChange));
    return Count();
  }

  bool Read_PatchBank(pugi::xml_node node, QvMN_ChannelNameSet& set) {
    std::unique_ptr<QvMN_PatchBank> pBank(new QvMN_PatchBank());
    pBank->m_wszName = Text(node.attribute("Name").value());
    // Only the exact text "true" sets the mark; a missing attribute or another spelling counts as
    // 0 and refuses nothing.
    pBank->m_bROM = Text(node.attribute("ROM").value()) == L"true" ? 1 : 0;
    for (pugi::xml_node change = node.child("MIDICommands").child("ControlChange"); change;
         change = change.next_sibling("ControlChange"))
      if (!Read_ControlChange(change, *pBank)) return false;
    // The bank's names are given in place or by the name of a list of the document.
    if (const pugi::xml_node inner = node.child("PatchNameList")) {
      if (!Read_PatchNameList(inner)) return false;
      // The list just read is the last one, as a list reads no further lists within itself.
      // Without a name of its own it takes the bank's, because the bank refers to it by name only.
      if (doc.m_vpPatchNameLists.back()->m_wszName.empty()) doc.m_vpPatchNameLists.back()->m_wszName = pBank->m_wszName;
      pBank->m_wszPatchNameList = doc.m_vpPatchNameLists.back()->m_wszName;
    } else {
      // The name is not looked up here: the document's own lists are read after the channel name
      // sets, so the list may not be there yet.
      pBank->m_wszPatchNameList = Text(node.child("UsesPatchNameList").attribute("Name").value());
    }
    set.m_vpPatchBanks.push_back(std::move(pBank));
    return Count();
  }

  bool Read_AvalableChannel(pugi::xml_node node, QvMN_ChannelNameSet& set) {
    std::unique_ptr<QvMN_AvalableChannel> pChannel(new QvMN_AvalableChannel());
    if (!Number(node, "Channel", 1, 16, &pChannel->m_nChannel)) return false;
    const std::wstring wszAvailable = Text(node.attribute("Available").value());
    // Stricter than the bank's ROM mark: a missing or differently written value refuses the
    // document.
    if (wszAvailable != L"true" && wszAvailable != L"false") return Fail(L"an AvailableChannel is neither true nor false.");
    pChannel->m_bAvailable = wszAvailable == L"true";
    set.m_vpAvailableChannels.push_back(std::move(pChannel));
    return Count();
  }

  bool Read_ChannelNameSet(pugi::xml_node node) {
    std::unique_ptr<QvMN_ChannelNameSet> pSet(new QvMN_ChannelNameSet());
    pSet->m_wszName = Text(node.attribute("Name").value());
    // A missing AvailableForChannels element yields an empty node, so the loop does not run and
    // the set simply has no channels.
    for (pugi::xml_node channel = node.child("AvailableForChannels").child("AvailableChannel"); channel;
         channel = channel.next_sibling("AvailableChannel"))
      if (!Read_AvalableChannel(channel, *pSet)) return false;
    for (pugi::xml_node bank = node.child("PatchBank"); bank; bank = bank.next_sibling("PatchBank"))
      if (!Read_PatchBank(bank, *pSet)) return false;
    doc.m_vpChannelNameSets.push_back(std::move(pSet));
    return Count();
  }

  bool Read_ChannelNameSetAssign(pugi::xml_node node) {
    std::unique_ptr<QvMN_ChannelNameSetAssign> pAssign(new QvMN_ChannelNameSetAssign());
    if (!Number(node, "Channel", 1, 16, &pAssign->m_nChannel)) return false;
    pAssign->m_wszNameSet = Text(node.attribute("NameSet").value());
    doc.m_vpChannelNameSetAssigns.push_back(std::move(pAssign));
    return Count();
  }

  bool Read_Document(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    // The comparison is exact, letter case included. A document without a root element gives an
    // empty name and is refused here as well.
    if (std::string(root.name()) != "MIDINameDocument") return Fail(L"it is no MIDI Name Document.");
    const pugi::xml_node master = root.child("MasterDeviceNames");
    const std::wstring wszMaker = Text(master.child_value("Manufacturer"));
    const std::wstring wszModel = Text(master.child_value("Model"));
    if (wszMaker.empty() || wszModel.empty()) return Fail(L"it names no maker and model.");
    doc.m_wszFirstName = wszMaker;
    // The leading blank lets the two names be put end to end: maker "Abc" and model "X1" read "Abc
    // X1".
    doc.m_wszSecondName = L" " + wszModel;
    // The assignments of several modes end up in one list, in document order, with nothing kept of
    // the mode they came from.
    for (pugi::xml_node mode = master.child("CustomDeviceMode"); mode; mode = mode.next_sibling("CustomDeviceMode"))
      for (pugi::xml_node assign = mode.child("ChannelNameSetAssignments").child("ChannelNameSetAssign"); assign;
           assign = assign.next_sibling("ChannelNameSetAssign"))
        if (!Read_ChannelNameSetAssign(assign)) return false;
    for (pugi::xml_node set = master.child("ChannelNameSet"); set; set = set.next_sibling("ChannelNameSet"))
      if (!Read_ChannelNameSet(set)) return false;
    // These come after the lists found inside banks, so the order in doc is not that of the file
    // when a list stands before a set.
    for (pugi::xml_node list = master.child("PatchNameList"); list; list = list.next_sibling("PatchNameList"))
      if (!Read_PatchNameList(list)) return false;
    return true;
  }
};

// The one place where the caller's doc is changed, and only after a complete read. The reason is
// written only on failure; after a success the caller's text keeps what it held.
bool Take(qvMidiNameReader& reader, bool bRead, QvMidiNameDoc& doc, std::wstring* pwszWhy) {
  if (!bRead) {
    if (pwszWhy) *pwszWhy = reader.wszWhy;
    return false;
  }
  doc.m_wszFirstName = reader.doc.m_wszFirstName;
  doc.m_wszSecondName = reader.doc.m_wszSecondName;
  // The lists own their records through unique pointers, so they are moved, not copied; the reader
  // is left without them and is not used again.
  doc.m_vpChannelNameSetAssigns = std::move(reader.doc.m_vpChannelNameSetAssigns);
  doc.m_vpChannelNameSets = std::move(reader.doc.m_vpChannelNameSets);
  doc.m_vpPatchNameLists = std::move(reader.doc.m_vpPatchNameLists);
  return true;
}

}  // namespace

bool QvUIFileIO::IOMidiNameText_Read(const std::string& szText, QvMidiNameDoc& doc, std::wstring* pwszWhy) {
  qvMidiNameReader reader;
  pugi::xml_document document;
  bool bRead = IOXml_Parse(szText, document, &reader.wszWhy);
  // The tree is walked only if the XML was parsed; otherwise the reason the parser left in the
  // reader is the one handed on.
  bRead = bRead && reader.Read_Document(document);
  return Take(reader, bRead, doc, pwszWhy);
}

// Differs from the reading of a text only in where the XML comes from; the same rules and the same
// handing over apply.
bool QvUIFileIO::IOMidiNameFile_Read(const boost::filesystem::path& wfsPath, QvMidiNameDoc& doc, std::wstring* pwszWhy) {
  qvMidiNameReader reader;
  pugi::xml_document document;
  bool bRead = IOXml_LoadFile(wfsPath, document, &reader.wszWhy);
  bRead = bRead && reader.Read_Document(document);
  return Take(reader, bRead, doc, pwszWhy);
}

// QvMidiNameDoc: the patch names of one external synthesizer, read from a MIDI Name Document
// (".midnam", the MIDI Manufacturers Association's XML format): its device name (maker and
// model), channel name sets with their channels and patch banks, and patch name lists. The process
// keeps one list of them, read from the resource folder at start and looked up by device name.
// Implemented in GGENERIC_MIDINAMEDOC.cpp; the reader is QvUIFileIO::IOMidiNameFile_Read
// (GGENERIC_UIFILEIO_MIDINAME.cpp). Main thread only: the list has no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// <ChannelNameSetAssign Channel NameSet>: which name set a channel uses.
struct QvMN_ChannelNameSetAssign {
  std::int32_t m_nChannel = 0;
  std::wstring m_wszNameSet;
};

// <AvailableChannel Channel Available>.
struct QvMN_AvalableChannel {
  std::int32_t m_nChannel = 0;
  bool m_bAvailable = false;
};

// <ControlChange Control Value>, as a bank's MIDI commands select it.
struct QvMN_ControlChange {
  std::int32_t m_nControl = 0;
  std::int32_t m_nValue = 0;
};

// <PatchBank Name ROM>: its bank-select commands and the patch name list it uses.
struct QvMN_PatchBank {
  std::wstring m_wszName;
  std::int32_t m_bROM = 0;
  std::vector<std::unique_ptr<QvMN_ControlChange>> m_vpControlChanges;
  std::wstring m_wszPatchNameList;
};

// <Patch Number Name>.
struct QvMN_Patch {
  std::wstring m_wszNumber;
  std::wstring m_wszName;
};

struct QvMN_ChannelNameSet {
  std::wstring m_wszName;
  std::vector<std::unique_ptr<QvMN_AvalableChannel>> m_vpAvailableChannels;
  std::vector<std::unique_ptr<QvMN_PatchBank>> m_vpPatchBanks;
};

struct QvMN_PatchNameList {
  std::wstring m_wszName;
  std::vector<std::unique_ptr<QvMN_Patch>> m_vpPatches;
};

class QvMidiNameDoc {
public:
  QvMidiNameDoc() = default;
  QvMidiNameDoc(const std::wstring& wszFirstName, const std::wstring& wszSecondName);
  // A document belongs to the list: a copy or assignment copies nothing.
  QvMidiNameDoc(const QvMidiNameDoc&) {}
  QvMidiNameDoc& operator=(const QvMidiNameDoc&) { return *this; }
  ~QvMidiNameDoc() = default;

  // The maker and the model ("Korg", " M3"): together the device name a program names.
  std::wstring m_wszFirstName;
  std::wstring m_wszSecondName;
  std::wstring Get_wszDeviceName() const { return m_wszFirstName + m_wszSecondName; }

  std::vector<std::unique_ptr<QvMN_ChannelNameSetAssign>> m_vpChannelNameSetAssigns;
  std::vector<std::unique_ptr<QvMN_ChannelNameSet>> m_vpChannelNameSets;
  std::vector<std::unique_ptr<QvMN_PatchNameList>> m_vpPatchNameLists;

  // The name list of that name, none when the document holds none.
  const QvMN_PatchNameList* Get_pPatchNameList(const std::wstring& wszName) const;

  // Reads the resources present in the resource folder, in their fixed order. A missing resource
  // is no fault (none ships); one that cannot be read is skipped and reported once, naming the
  // file and the reason. False when one was skipped. Builds the list anew.
  static bool Init_MidiNames();
  // The first document whose device name matches, case ignored; none for "GM" or an unknown name,
  // for which the caller keeps the General MIDI names.
  static const QvMidiNameDoc* Get_pMidiNameDoc(const std::wstring& wszDeviceName);
  // Empties the list; true.
  static bool Destroy_MidiNames();
  // The resources' file names, in the order they are read.
  static const std::vector<std::wstring>& Get_vwszResources();

  static std::vector<std::unique_ptr<QvMidiNameDoc>> m_vpMidiNameDocs;
};

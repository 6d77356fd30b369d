// MIDI name documents: a ".midnam" file of our own read patch by patch and compared with what
// Python's XML parser reads from it, the format's rules refused whole with their reasons, the list
// read from the resource folder (a damaged resource skipped and reported, the others read), and
// lookups by device name.
#include "generic/files/GGENERIC_MIDINAMEDOC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "support/QvTestLog.h"
#include "support/QvTestScratch.h"

namespace {

namespace fs = std::filesystem;
// The path is relative, so the tests have to run from the directory that holds "tests".
const fs::path kFixture = fs::path("tests") / "generic" / "data" / "midnam" / "quirabelle_test_module.midnam";
const fs::path kLister = fs::path("tests") / "generic" / "data" / "midnam" / "midnam_patches.py";

// Runs a command through the shell and returns what it prints on standard output. A command that
// cannot be started and one that ends with a non-zero status both give an empty string, partial
// output dropped, so a caller needs only one check for emptiness.
std::string Output(const std::string& szCommand) {
  std::string szOut;
  FILE* p = ::popen(szCommand.c_str(), "r");
  if (!p) return szOut;
  char a[4096];
  for (std::size_t n; (n = std::fread(a, 1, sizeof a, p)) > 0;) szOut.append(a, n);
  return ::pclose(p) == 0 ? szOut : std::string();
}

// The same lines as the Python lister prints.
std::string Lines(const QvMidiNameDoc& doc) {
  // One line for the device, then each list followed by its own patches in the order read, as
  // "patch|number|name". The text is built wide and encoded to UTF-8 once at the end, because the
  // lister's output is compared as bytes.
  std::wstring wsz = L"device|" + doc.Get_wszDeviceName() + L"\n";
  for (const auto& pList : doc.m_vpPatchNameLists) {
    wsz += L"list|" + pList->m_wszName + L"\n";
    for (const auto& pPatch : pList->m_vpPatches) wsz += L"patch|" + pPatch->m_wszNumber + L"|" + pPatch->m_wszName + L"\n";
  }
  return QvUtf8::Encode(wsz);
}

TEST(QvMidiNameDocTest, TheFixtureReadsPatchByPatchAsPythonsParserReadsIt) {
  // Also fails when xmllint is not installed, since the shell then returns a non-zero status.
  ASSERT_EQ(std::system(("xmllint --noout '" + kFixture.string() + "'").c_str()), 0) << "the fixture is not well-formed";
  const std::string szPython = Output("/usr/bin/python3 '" + kLister.string() + "' '" + kFixture.string() + "'");
  ASSERT_FALSE(szPython.empty());
  QvMidiNameDoc doc;
  std::wstring wszWhy;
  ASSERT_TRUE(QvUIFileIO::IOMidiNameFile_Read(QvBoostPath(kFixture), doc, &wszWhy)) << wszWhy;
  EXPECT_EQ(Lines(doc), szPython);

  // The parts Python's listing does not show: channels, banks and their bank-select commands.
  ASSERT_EQ(doc.m_vpChannelNameSetAssigns.size(), 2u);
  // The channel is kept as the file writes it, counted from 1: "10" reads as 10, not 9.
  EXPECT_EQ(doc.m_vpChannelNameSetAssigns[1]->m_nChannel, 10);
  EXPECT_EQ(doc.m_vpChannelNameSetAssigns[1]->m_wszNameSet, L"Kits");
  ASSERT_EQ(doc.m_vpChannelNameSets.size(), 2u);
  const QvMN_ChannelNameSet& tones = *doc.m_vpChannelNameSets[0];
  EXPECT_EQ(tones.m_wszName, L"Tones");
  ASSERT_EQ(tones.m_vpAvailableChannels.size(), 3u);
  EXPECT_TRUE(tones.m_vpAvailableChannels[1]->m_bAvailable);
  EXPECT_FALSE(tones.m_vpAvailableChannels[2]->m_bAvailable);
  ASSERT_EQ(tones.m_vpPatchBanks.size(), 2u);
  const QvMN_PatchBank& preset = *tones.m_vpPatchBanks[0];
  EXPECT_EQ(preset.m_bROM, 1);
  ASSERT_EQ(preset.m_vpControlChanges.size(), 2u);
  // Controllers 0 and 32 are MIDI's coarse and fine bank select; they have to stay in the file's
  // order to be sent as written.
  EXPECT_EQ(preset.m_vpControlChanges[0]->m_nControl, 0);
  EXPECT_EQ(preset.m_vpControlChanges[0]->m_nValue, 81);
  EXPECT_EQ(preset.m_vpControlChanges[1]->m_nControl, 32);
  // A bank refers to its patch list by name only, and the document resolves that name. The
  // assertion stops the test before a missing list is dereferenced.
  const QvMN_PatchNameList* pList = doc.Get_pPatchNameList(preset.m_wszPatchNameList);
  ASSERT_TRUE(pList);
  EXPECT_EQ(pList->m_vpPatches[1]->m_wszName, L"Round Bass");
  // An accented letter and an ampersand, which XML text has to escape, must each arrive as one
  // plain character.
  EXPECT_EQ(doc.Get_pPatchNameList(tones.m_vpPatchBanks[1]->m_wszPatchNameList)->m_vpPatches[1]->m_wszName,
            L"Caf\u00e9 & Strings");
}

std::string FixtureText() {
  std::ifstream in(kFixture, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Works on its own copy and changes only the first occurrence. Text that is not found fails the
// test, so an edited fixture cannot quietly turn a broken case back into the good document.
std::string Replaced(std::string szText, const std::string& szFrom, const std::string& szTo) {
  const std::size_t zi = szText.find(szFrom);
  EXPECT_NE(zi, std::string::npos) << szFrom;
  if (zi != std::string::npos) szText.replace(zi, szFrom.size(), szTo);
  return szText;
}

TEST(QvMidiNameDocTest, ADocumentThatBreaksTheFormatIsRefusedWholeWithItsReason) {
  const std::string szGood = FixtureText();
  // Most cases change one thing in the good text, so the reason can only come from that change.
  // The numbers sit just past their range: a control value of 128 where MIDI data bytes end at
  // 127, channel 17 where channels end at 16.
  struct {
    std::string szText;
    const wchar_t* wszReason;
  } const aCases[] = {
      {"", L"not well-formed"},
      {szGood.substr(0, szGood.size() / 2), L"not well-formed"},
      {"<?xml version=\"1.0\"?><PatchList/>", L"no MIDI Name Document"},
      {Replaced(szGood, "<Manufacturer>Quirabelle</Manufacturer>", ""), L"no maker and model"},
      {Replaced(szGood, "<Model>Test Module</Model>", "<Model>  </Model>"), L"no maker and model"},
      {Replaced(szGood, "Control=\"32\" Value=\"0\"", "Control=\"32\" Value=\"128\""), L"ControlChange Value"},
      {Replaced(szGood, "Control=\"0\" Value=\"81\"", "Control=\"x\" Value=\"81\""), L"ControlChange Control"},
      {Replaced(szGood, "ChannelNameSetAssign Channel=\"10\"", "ChannelNameSetAssign Channel=\"17\""), L"Channel"},
      {Replaced(szGood, "Channel=\"2\" Available=\"true\"", "Channel=\"2\" Available=\"yes\""), L"neither true nor false"},
      {Replaced(szGood, "Name=\"Brush Kit\"", ""), L"Patch has no Name"},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(std::wstring(c.wszReason));
    // The document starts with a name of its own and no lists, so anything a refused read left
    // behind shows in the last two checks.
    QvMidiNameDoc doc(L"Kept", L" Names");
    std::wstring wszWhy;
    EXPECT_FALSE(QvUIFileIO::IOMidiNameText_Read(c.szText, doc, &wszWhy));
    EXPECT_NE(wszWhy.find(c.wszReason), std::wstring::npos) << wszWhy;
    EXPECT_EQ(doc.Get_wszDeviceName(), L"Kept Names") << "a refused document changes nothing";
    EXPECT_TRUE(doc.m_vpPatchNameLists.empty());
  }
  QvMidiNameDoc doc;
  std::wstring wszWhy;
  EXPECT_FALSE(QvUIFileIO::IOMidiNameFile_Read(QvBoostPath(fs::path("/nonexistent/x.midnam")), doc, &wszWhy));
  EXPECT_NE(wszWhy.find(L"cannot be opened"), std::wstring::npos) << wszWhy;
}

// A resource folder of the test's own: a damaged resource is skipped and reported once, a missing
// one is no fault, the rest are read; lookups ignore case and "GM" finds none.
TEST(QvMidiNameDocTest, TheListReadsTheResourcesPresentAndSkipsADamagedOne) {
  const fs::path fsFolder = QvTestScratchPath("midnam_resources");
  fs::create_directories(fsFolder);
  // The folder is state shared by the whole process; the old one is kept to be put back at the end
  // for the tests that follow.
  const std::wstring wszOldFolder = QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder();
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(QvUtf8::Decode(fsFolder.string()));
  const std::vector<std::wstring>& vwszResources = QvMidiNameDoc::Get_vwszResources();
  // Writes under the name the list itself gives for that index. The temporary stream closes at the
  // end of the statement, so the file is complete before the list is read.
  const auto Write = [&](unsigned zi, const std::string& szText) {
    std::ofstream(fsFolder / QvUtf8::Encode(vwszResources[zi]), std::ios::binary) << szText;
  };
  const std::string szGood = FixtureText();
  // Of the four files written, 1, 5 and 8 are good and 3 ends with its elements still open. The
  // documents 5 and 8 differ only in the case of the model.
  Write(1, Replaced(szGood, "<Model>Test Module</Model>", "<Model>First</Model>"));
  Write(3, "<MIDINameDocument><MasterDeviceNames>");
  Write(5, szGood);
  Write(8, Replaced(szGood, "<Model>Test Module</Model>", "<Model>test module</Model>"));
  std::vector<std::wstring> vwszWarnings;
  {
    const QvTestLog log;
    EXPECT_FALSE(QvMidiNameDoc::Init_MidiNames()) << "one resource was skipped";
    // Other messages may be logged meanwhile, so only lines about MIDI names are counted.
    for (const std::wstring& wszLine : log.Lines())
      if (wszLine.find(L"MIDI names") != std::wstring::npos) vwszWarnings.push_back(wszLine);
  }
  ASSERT_EQ(vwszWarnings.size(), 1u);
  EXPECT_NE(vwszWarnings[0].find(vwszResources[3]), std::wstring::npos) << vwszWarnings[0];
  EXPECT_NE(vwszWarnings[0].find(L"not well-formed"), std::wstring::npos) << vwszWarnings[0];
  ASSERT_EQ(QvMidiNameDoc::m_vpMidiNameDocs.size(), 3u);
  const QvMidiNameDoc* pDoc = QvMidiNameDoc::Get_pMidiNameDoc(L"QUIRABELLE TEST MODULE");
  ASSERT_TRUE(pDoc);
  // Documents keep the order of the resources: index 0 comes from resource 1, index 1 from
  // resource 5, index 2 from resource 8. Addresses are compared because the names of the last two
  // match alike.
  EXPECT_EQ(pDoc, QvMidiNameDoc::m_vpMidiNameDocs[1].get()) << "the earlier of two alike is found";
  EXPECT_TRUE(QvMidiNameDoc::Get_pMidiNameDoc(L"quirabelle first"));
  EXPECT_FALSE(QvMidiNameDoc::Get_pMidiNameDoc(L"GM"));
  // The maker alone is not enough; the whole device name has to match.
  EXPECT_FALSE(QvMidiNameDoc::Get_pMidiNameDoc(L"Quirabelle"));
  // pDoc points at a document held by this list, so it is not used from here on.
  EXPECT_TRUE(QvMidiNameDoc::Destroy_MidiNames());
  EXPECT_FALSE(QvMidiNameDoc::Get_pMidiNameDoc(L"quirabelle test module")) << "an empty list finds none";
  // Without any resource the list is empty and nothing was wrong.
  fs::remove_all(fsFolder);
  // remove_all took the folder itself too; it is made again so that the folder exists but holds no
  // resource.
  fs::create_directories(fsFolder);
  EXPECT_TRUE(QvMidiNameDoc::Init_MidiNames());
  EXPECT_TRUE(QvMidiNameDoc::m_vpMidiNameDocs.empty());
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(wszOldFolder);
  fs::remove_all(fsFolder);
}

}  // namespace

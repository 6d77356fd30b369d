// The Guitar Pro reader: the file's fields, front to back, into the tablature model, with the
// notes made as their beats are read; the value maps; the PowerTab and TablEdit stand-ins.
//
// The file is read whole into memory first and every field is taken from that buffer: a field
// that would run past its end fails the read, and each count is bounded by the bytes that are left
// to hold it, so a damaged file can neither read beyond itself nor ask for unbounded memory.
//
// Versions 3 and 4 keep their fields in one order but lay several blocks out otherwise: version 3
// gives beat and note effects one byte of flags each (its tremolo bar a single value, its slide a
// flag), version 4 two (its tremolo bar and bends point lists, its slide a kind byte); the new form
// of a chord diagram is 124 bytes in version 3 and 106 in version 4, the old form the same in both;
// a mix-table change gains a byte of flags in version 4. What the notation has no place for is
// skipped by its exact size, so that the next field is read where it starts.
//
// Sections:
// ---- Value maps ----
// ---- Reading a file ----
// ---- Primitive forms ----
// ---- The file's fields ----
// ---- Beats and notes ----
// ---- PowerTab and TablEdit ----
#include <boost/algorithm/string.hpp>
#include <boost/make_shared.hpp>
#include <algorithm>
#include <fstream>
#include <new>

#include "basics/QvMemoryReserve.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/files/GGENERIC_UIFILEIO_GUITARPRO.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"

namespace {

// No tablature of a lesson comes near this; a larger file is refused before it is read.
constexpr std::uintmax_t s_nMaxFileBytes = 16u << 20;

// What a beat's column costs the program as it is made, for the import's budget (its notes and
// rests are charged where they are made).
constexpr std::size_t s_nBeatBytes = sizeof(GpTabColumn) + 64;

// A field that would lie past the end of the file ends the read; caught in Read.
struct GpFileEnds {
  const char* szWhere;
};

// Texts of Guitar Pro 3 and 4 files are in the Windows Latin alphabet, whose letters share
// Unicode's first 256 code points (the few that do not are kept as their bytes).
std::wstring Wide(const std::string& szText) {
  std::wstring wszText;
  for (const char c : szText) wszText += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wszText;
}

std::wstring Number(long n) { return std::to_wstring(n); }

}  // namespace

// ---- Value maps ----------------------------------------------------------------------------------

qvFingering QvUIFileIO_GUITARPRO::Get_eFingering(int iFinger) {
  static const std::map<int, qvFingering> s_mapFingerings = {{-1, QV_FINGERING_NONE}, {0, QV_FINGERING_THUMB},
                                                               {1, QV_FINGERING_INDEX}, {2, QV_FINGERING_MIDDLE},
                                                               {3, QV_FINGERING_ANNULAR}, {4, QV_FINGERING_LITTLE}};
  const auto it = s_mapFingerings.find(iFinger);
  return it == s_mapFingerings.end() ? QV_FINGERING_NONE : it->second;
}

qvDynamics QvUIFileIO_GUITARPRO::Get_eDynamics(int iDynamics) {
  static const std::map<int, qvDynamics> s_mapDynamics = {{1, QV_DYNAMICS_PPP}, {2, QV_DYNAMICS_PP}, {3, QV_DYNAMICS_P},
                                                           {4, QV_DYNAMICS_MP},  {5, QV_DYNAMICS_MF}, {6, QV_DYNAMICS_F},
                                                           {7, QV_DYNAMICS_FF},  {8, QV_DYNAMICS_FFF}};
  const auto it = s_mapDynamics.find(iDynamics);
  return it == s_mapDynamics.end() ? QV_DYNAMICS_NONE : it->second;
}

bool QvUIFileIO_GUITARPRO::Get_eNoteDuration(int nTicks, qvNoteDuration* peDuration) {
  static const std::map<int, qvNoteDuration> s_mapGpNoteDurations = {
      {480, QV_NOTEDURATION_WHOLE},  {240, QV_NOTEDURATION_HALF},      {120, QV_NOTEDURATION_QUARTER},
      {60, QV_NOTEDURATION_EIGHTH},  {30, QV_NOTEDURATION_SIXTEENTH},  {15, QV_NOTEDURATION_THIRTY_SECOND}};
  const auto it = s_mapGpNoteDurations.find(nTicks);
  if (it == s_mapGpNoteDurations.end() || !peDuration) return false;
  *peDuration = it->second;
  return true;
}

bool QvUIFileIO_GUITARPRO::Get_eKeySignature(int iFifths, qvKeySignature* peKey) {
  return QvUIFileIO_MUSICXML::Get_eKeySignature(iFifths, peKey);
}

bool QvUIFileIO_GUITARPRO::Get_eStaff(int nStrings, qvStaff* peStaff) {
  const QvStaffKind* pTab = nStrings > 0 ? QvStaffKind::Get_pTab(static_cast<unsigned>(nStrings)) : nullptr;
  if (!pTab || !peStaff) return false;
  *peStaff = pTab->eStaff;
  return true;
}

std::wstring QvUIFileIO_GUITARPRO::Get_wszNoteFlag(qvNoteFlag eFlag) {
  static const wchar_t* const s_wszText_out[QV_NOTEFLAG_COUNT] = {L"DOTTED",   L"NULL",   L"DEAD",    L"ARC",
                                                                   L"PALMMUTE", L"LEGATO", L"LETRING", L"SLIDE"};
  return eFlag >= 0 && eFlag < QV_NOTEFLAG_COUNT ? s_wszText_out[eFlag] : L"";
}

bool QvUIFileIO_GUITARPRO::Get_bVersion(const std::string& szSignature, int* piMajor, int* piMinor) {
  static const struct {
    const char* sz;
    int iMajor, iMinor;
  } s_aSignatures[] = {{"FICHIER GUITARE PRO v1", 1, 0},    {"FICHIER GUITARE PRO v1.01", 1, 1}, {"FICHIER GUITARE PRO v1.02", 1, 2},
                       {"FICHIER GUITARE PRO v1.03", 1, 3}, {"FICHIER GUITARE PRO v1.04", 1, 4}, {"FICHIER GUITAR PRO v2.20", 2, 20},
                       {"FICHIER GUITAR PRO v2.21", 2, 21}, {"FICHIER GUITAR PRO v3.00", 3, 0},  {"FICHIER GUITAR PRO v4.00", 4, 0},
                       {"FICHIER GUITAR PRO v4.06", 4, 6},  {"FICHIER GUITAR PRO L4.06", 4, 6}};
  for (const auto& signature : s_aSignatures) {
    if (szSignature != signature.sz) continue;
    *piMajor = signature.iMajor;
    *piMinor = signature.iMinor;
    return true;
  }
  return false;
}

// ---- Reading a file ------------------------------------------------------------------------------

boost::shared_ptr<QvUIFileIO_GUITARPRO> QvUIFileIO_GUITARPRO::Get_spUIFileIO_GUITARPRO() {
  static boost::shared_ptr<QvUIFileIO_GUITARPRO> s_spUIFileIO_GUITARPRO(new QvUIFileIO_GUITARPRO());
  return s_spUIFileIO_GUITARPRO;
}

QvUIFileIO_GUITARPRO::QvUIFileIO_GUITARPRO() { Reset(); }

void QvUIFileIO_GUITARPRO::Reset() {
  m_iVersionMajor = m_iVersionMinor = 0;
  m_nBars = m_nTracks = 0;
  m_nTempo = 0;
  m_viChannelPatches.fill(0);
  m_vspBars.clear();
  m_vspTracks.clear();
  m_veStaves.clear();
  m_vnBytes.clear();
  m_ziByte = 0;
  m_spNotation.reset();
  m_vspStavesRead.clear();
  m_vspStaffGroupsRead.clear();
  for (auto& mapStaves : m_mapStaves) mapStaves.clear();
  m_mMetadata.clear();
  m_bKeySignature = false;
  m_eKeySignature = QV_KEYSIGNATURE_C;
  m_ziBar = 0;
  m_ziTrack = -1;
  m_ziBeat = -1;
  m_fBarStart = 0.0;
  m_fBeatInBar = 0.0;
  m_vaiLastFret.clear();
  m_vaspLastNote.clear();
  m_vTiedNotes.clear();
  m_bToldUndotted = false;
  m_wszPath.clear();
  m_budget = QvImportBudget();
}

bool QvUIFileIO_GUITARPRO::Write(const boost::filesystem::path& /*wfsPath*/, const boost::shared_ptr<QvNotation>& spNotation) {
  return static_cast<bool>(spNotation);
}

// The file's bytes into the reader; the reason it refuses them, or nothing.
std::wstring QvUIFileIO_GUITARPRO::Load_vnBytes(const boost::filesystem::path& wfsPath) {
  std::ifstream in(QvStdPath(wfsPath), std::ios::binary);
  if (!in) return L"it does not open";
  in.seekg(0, std::ios::end);
  const std::streamoff nSize = in.tellg();
  if (nSize < 0 || static_cast<std::uintmax_t>(nSize) > s_nMaxFileBytes) return L"it is larger than a tablature can be";
  in.seekg(0, std::ios::beg);
  m_vnBytes.resize(static_cast<std::size_t>(nSize));
  if (nSize > 0 && !in.read(reinterpret_cast<char*>(m_vnBytes.data()), nSize)) return L"it does not read";
  return {};
}

// The file was read whole: it replaces the notation's staves and staff groups, and sets its key,
// meter and metadata and the slide's tempo.
void QvUIFileIO_GUITARPRO::Apply_ReadTablature(const boost::shared_ptr<QvNotation>& spNotation) {
  while (spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0)
    spNotation->Del_spStaffGroup(spNotation->Get_spStaffGroup(0));
  while (spNotation->Get_nItems(QV_NOTAROOT_STAFF) > 0) spNotation->Del_spStaff(spNotation->Get_spStaff(0));
  for (const boost::shared_ptr<QvStaff>& spStaff : m_vspStavesRead) {
    spStaff->Sort_spNotes();
    spStaff->Set_bModified(true);
    spNotation->Add_spStaff(spStaff);
  }
  for (const boost::shared_ptr<QvStaffGroup>& spGroup : m_vspStaffGroupsRead) spNotation->Add_spStaffGroup(spGroup);
  if (m_bKeySignature && spNotation->Get_eKeySignature() != m_eKeySignature)
    spNotation->Set_eKeySignature(m_eKeySignature);
  qvTimeSignature eTime = QV_TIMESIGNATURE_DEFAULT;
  if (!m_vspBars.empty() &&
      QvUIFileIO_MUSICXML::Get_eTimeSignature(m_vspBars[0]->timeNumerator, m_vspBars[0]->timeDenominator, &eTime))
    spNotation->Set_eTimeSignature(eTime);
  for (const auto& metadata : m_mMetadata) spNotation->Set_wszMetadata(metadata.first.c_str(), metadata.second.c_str());
  spNotation->UpdateChildrenIds();

  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) {
    // A file's tempo beyond the slide's is taken to the nearest.
    const unsigned nBpm = static_cast<unsigned>(QvClampedBpm(m_nTempo));
    if (spSlide->Get_nBpm() != nBpm) {
      spSlide->Set_nBpm(nBpm);
      spSlide->Set_bModified(true);
    }
  }
}

// The file's parts in their order; a count out of range is refused as the file's ends are.
void QvUIFileIO_GUITARPRO::Read_Parts() {
  ReadSignature();
  ReadSongAttributes();
  ReadTrackDefaults();
  m_nBars = ReadDelphiInteger();
  if (m_nBars <= 0 || m_nBars > 16384) throw L"it claims " + Number(m_nBars) + L" bars (1 to 16384 are read)";
  m_nTracks = ReadDelphiInteger();
  if (m_nTracks <= 0 || m_nTracks > 32) throw L"it claims " + Number(m_nTracks) + L" tracks (1 to 32 are read)";
  ReadBarProperties();
  ReadTrackProperties();
  CreateStaves();
  ReadTabs();
}

bool QvUIFileIO_GUITARPRO::Refuse(const std::wstring& wszWhy) {
  // Among the beats, where reading stopped, counted as a player counts bars and beats.
  std::wstring wszWhere;
  if (m_ziTrack >= 0) {
    wszWhere = L" (reading stopped in bar " + Number(m_ziBar + 1) +
               (m_ziBeat >= 0 ? L", beat " + Number(m_ziBeat + 1) : std::wstring(L", at its count of beats")) + L", of track " +
               Number(m_ziTrack + 1) + L")";
  }
  const std::wstring wszPath = m_wszPath;
  Reset();
  QvMemoryReserve::Give_Back();
  m_wszRefusal = L"The file \"" + wszPath + L"\" cannot be read: " + wszWhy + wszWhere;
  if (m_wszRefusal.back() != L'.') m_wszRefusal += L".";
  QvSystemLog::Warning(m_wszRefusal);
  return false;
}

// Out of memory, or past the budget: what the read made is let go, and its memory given back to
// the system, before a word of the refusal is written; the notation was not touched yet.
bool QvUIFileIO_GUITARPRO::Refuse_TooBig(const std::bad_alloc& e) {
  const std::wstring wszPath = m_wszPath;
  Reset();
  QvMemoryReserve::Give_Back();
  m_wszRefusal = QvImportBudget::Get_wszTooBig(wszPath, e);
  QvSystemLog::Warning(m_wszRefusal);
  return false;
}

bool QvUIFileIO_GUITARPRO::Read_Fields() {
  // Staves do not lay out their bars while a file pours notes into them; the read lays them once.
  const QvScopeBarEntriesDeferred scopeBars;
  try {
    Read_Parts();
  } catch (const GpFileEnds& ends) {
    return Refuse(std::wstring(L"it ends inside its ") + Wide(ends.szWhere));
  } catch (const std::wstring& wszWhy) {
    return Refuse(wszWhy);
  } catch (const std::bad_alloc& e) {
    return Refuse_TooBig(e);
  }
  try {
    GenNoteGroups();
  } catch (const std::bad_alloc& e) {
    return Refuse_TooBig(e);
  }
  return true;
}

void QvUIFileIO_GUITARPRO::Hand_Over(const boost::shared_ptr<QvNotation>& spNotation) {
  Apply_ReadTablature(spNotation);
  SyncSections_AfterNotationRead();
  SyncSlideCell_ForNotation();
  {
    // The tablature's bars are bars of its own meter, whether or not the slide targets it yet.
    const QvScopeSongMeter meter(spNotation);
    QvBarEntry::Update_vBarEntries(QvLibrary::Get_spTargetSlide(), spNotation);
  }
  spNotation->m_iNoteSource = 1;
  spNotation->Set_bModified(true);
  // What was read belongs to the notation now: the reader keeps the tablature model only.
  m_spNotation.reset();
  m_vaspLastNote.clear();
  m_vspStavesRead.clear();
  m_vspStaffGroupsRead.clear();
  for (auto& mapStaves : m_mapStaves) mapStaves.clear();
}

bool QvUIFileIO_GUITARPRO::Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) {
  m_wszRefusal.clear();
  if (!spNotation) return false;
  const QvOSDependentProgress progress(L"Reading GuitarPro File...");
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  if (!pFormat || pFormat->m_eReader != QV_FORMATREADER_GUITARPRO) return false;
  Reset();
  m_wszPath = QvWidePath(QvStdPath(wfsPath));
  if (const std::wstring wszWhy = Load_vnBytes(wfsPath); !wszWhy.empty()) return Refuse(wszWhy);
  m_spNotation = spNotation;
  if (!Read_Fields()) return false;
  m_vnBytes.clear();
  m_vnBytes.shrink_to_fit();
  Hand_Over(spNotation);
  return true;
}

// ---- Primitive forms -----------------------------------------------------------------------------

std::uint8_t QvUIFileIO_GUITARPRO::ReadByte() {
  if (m_ziByte >= m_vnBytes.size()) throw GpFileEnds{"data"};
  return m_vnBytes[m_ziByte++];
}

std::int8_t QvUIFileIO_GUITARPRO::ReadSignedByte() { return static_cast<std::int8_t>(ReadByte()); }

int QvUIFileIO_GUITARPRO::ReadDelphiInteger() {
  std::uint32_t n = 0;
  for (int zi = 0; zi < 4; ++zi) n |= static_cast<std::uint32_t>(ReadByte()) << (8 * zi);
  return static_cast<std::int32_t>(n);
}

void QvUIFileIO_GUITARPRO::Skip(std::size_t n) {
  if (n > m_vnBytes.size() - m_ziByte) throw GpFileEnds{"data"};
  m_ziByte += n;
}

std::string QvUIFileIO_GUITARPRO::ReadChars(std::size_t n) {
  if (n > m_vnBytes.size() - m_ziByte) throw GpFileEnds{"texts"};
  std::string szText(reinterpret_cast<const char*>(m_vnBytes.data() + m_ziByte), n);
  m_ziByte += n;
  // A text ends at its first zero byte.
  const std::size_t ziZero = szText.find('\0');
  if (ziZero != std::string::npos) szText.resize(ziZero);
  return szText;
}

std::string QvUIFileIO_GUITARPRO::ReadPascalString(int nRoom) {
  const int nLength = ReadByte();
  const std::string szText = ReadChars(static_cast<std::size_t>(nLength));
  if (nLength < nRoom) Skip(static_cast<std::size_t>(nRoom - nLength));
  return szText;
}

std::string QvUIFileIO_GUITARPRO::ReadDelphiString() {
  // The number before a text counts its length byte and its room; a writer may give the text more
  // room than its letters take, and the next field starts after that room.
  const int nRoom = ReadDelphiInteger();
  const std::size_t nLength = ReadByte();
  std::string szText = ReadChars(std::max<std::size_t>(nLength, nRoom > 1 ? static_cast<std::size_t>(nRoom - 1) : 0));
  if (szText.size() > nLength) szText.resize(nLength);
  return szText;
}

std::string QvUIFileIO_GUITARPRO::ReadWordPascalString() {
  const int nLength = ReadDelphiInteger();
  Check_nCount(nLength, 1, "text");
  return ReadChars(static_cast<std::size_t>(nLength));
}

void QvUIFileIO_GUITARPRO::Check_nCount(int nCount, std::size_t nBytesEach, const char* szWhat) {
  if (nCount < 0) throw L"it claims " + Number(nCount) + L" " + Wide(szWhat) + L" items";
  if (static_cast<std::size_t>(nCount) * nBytesEach > m_vnBytes.size() - m_ziByte) throw GpFileEnds{szWhat};
}

// ---- The file's fields ---------------------------------------------------------------------------

void QvUIFileIO_GUITARPRO::ReadSignature() {
  const std::string szSignature = ReadPascalString(30);
  if (!Get_bVersion(szSignature, &m_iVersionMajor, &m_iVersionMinor)) {
    const std::size_t ziVersion = szSignature.find_last_of("vL");
    const bool bGuitarPro = szSignature.rfind("FICHIER GUITAR", 0) == 0 && ziVersion != std::string::npos;
    throw bGuitarPro ? L"it is a Guitar Pro " + Wide(szSignature.substr(ziVersion + 1)) + L" file; versions 3 and 4 are read"
                     : L"its signature \"" + Wide(szSignature) + L"\" is no Guitar Pro file's";
  }
  // The first two versions lay their fields out otherwise than the third: they are not read.
  if (m_iVersionMajor < 3) {
    std::string szVersion = szSignature.substr(szSignature.find_last_of('v') + 1);
    throw L"it is a Guitar Pro " + Wide(szVersion) + L" file; versions 3 and 4 are read";
  }
}

void QvUIFileIO_GUITARPRO::ReadSongAttributes() {
  static const wchar_t* const s_wszMetadataTitles[8] = {L"TITLE",     L"SUBTITLE",  L"ARTIST",      L"ALBUM",
                                                         L"COMPOSER",  L"COPYRIGHT", L"TRANSCRIBER", L"INSTRUCTIONS"};
  for (const wchar_t* wszKey : s_wszMetadataTitles) m_mMetadata[wszKey] = Wide(ReadDelphiString());
  const int nLines = ReadDelphiInteger();
  Check_nCount(nLines, 5, "notice");
  std::wstring wszComments;
  for (int zi = 0; zi < nLines; ++zi) wszComments += Wide(ReadDelphiString()) + L"\n";
  m_mMetadata[L"COMMENTS"] = wszComments;
  ReadByte();
  if (m_iVersionMajor == 4) {
    ReadDelphiInteger();
    for (int zi = 0; zi < 5; ++zi) {
      ReadDelphiInteger();
      ReadWordPascalString();
    }
  }
  m_nTempo = ReadDelphiInteger();
  if (m_iVersionMajor == 4) {
    // Read signed: a flat key is a negative number of fifths.
    if (Get_eKeySignature(ReadSignedByte(), &m_eKeySignature)) m_bKeySignature = true;
  }
  ReadDelphiInteger();
}

void QvUIFileIO_GUITARPRO::ReadTrackDefaults() {
  for (int zi = 0; zi < 64; ++zi) {
    m_viChannelPatches[zi] = ReadDelphiInteger();
    Skip(6);
    for (int ziPad = 1; ziPad <= 2; ++ziPad) {
      const int nPad = ReadByte();
      if (nPad != 0)
        QvSystemLog::Info(Number(ziPad) + L" of 2 byte padding: there is " + Number(nPad) + L", must be 0");
    }
  }
}

void QvUIFileIO_GUITARPRO::ReadBarProperties() {
  ResizeVector(m_vspBars, static_cast<std::size_t>(m_nBars));
  std::uint8_t nNumerator = QV_METER_BEATS_DEFAULT, nDenominator = QV_METER_UNIT_DEFAULT;
  std::int16_t nKey = 0;
  for (const boost::shared_ptr<GpTabBar>& spBar : m_vspBars) {
    const std::uint8_t nFlags = ReadByte();
    if (nFlags & 0x01) nNumerator = ReadByte();
    if (nFlags & 0x02) nDenominator = ReadByte();
    if (nFlags & 0x08) ReadByte();
    if (nFlags & 0x10) ReadByte();
    if (nFlags & 0x20) {
      ReadDelphiString();
      ReadDelphiInteger();
    }
    if (nFlags & 0x40) {
      // Read signed, as the song's key: a flat key is a negative number of fifths.
      nKey = ReadSignedByte();
      ReadByte();
      // The first bar's own key is the score's, over the song's.
      if (spBar == m_vspBars.front() && Get_eKeySignature(nKey, &m_eKeySignature)) m_bKeySignature = true;
    }
    // A bar of no beats, or of a beat no note has, would stop the reading position.
    if (!QvIsMeterBeats(nNumerator)) throw L"a bar has " + Number(nNumerator) + L" beats";
    if (!QvIsMeterUnit(nDenominator)) throw L"a bar's beat is 1/" + Number(nDenominator);
    spBar->timeNumerator = nNumerator;
    spBar->timeDenominator = nDenominator;
    spBar->keyByte = nKey;
  }
}

void QvUIFileIO_GUITARPRO::ReadTrackProperties() {
  for (int t = 0; t < m_nTracks; ++t) {
    m_vspTracks.push_back(boost::make_shared<GpTabTrack>(GP_TRACKMODE_DEFAULT, "Untitled", 0, 0, 0, 6, 24));
    GpTabTrack& track = *m_vspTracks.back();
    ReadByte();
    track.trackName = ReadPascalString(40);
    const int nStrings = ReadDelphiInteger();
    if (nStrings < 1 || nStrings > 7) {
      QvSystemLog::Info(L"Track " + Number(t) + L": insane # of strings (" + Number(nStrings) + L")\n");
      throw L"Track " + Number(t) + L": insane # of strings (" + Number(nStrings) + L")";
    }
    track.stringCount = static_cast<std::uint8_t>(nStrings);
    track.openStrings.fill(0);
    for (int zi = 0; zi < 7; ++zi) {
      const int iTuning = ReadDelphiInteger();
      if (zi >= nStrings) continue;
      if (iTuning < 0 || iTuning >= 128)
        QvSystemLog::Info(L"Track " + Number(t) + L": insane tuning on string " + Number(zi) + L" = " + Number(iTuning) + L"\n");
      track.openStrings[nStrings - 1 - zi] = static_cast<std::uint8_t>(iTuning);
    }
    ReadDelphiInteger();
    const int nChannel = ReadDelphiInteger();
    if (nChannel > 16) QvSystemLog::Info(L"Track " + Number(t) + L": insane MIDI channel 1 (" + Number(nChannel) + L")\n");
    track.midiChannel = static_cast<std::uint8_t>(nChannel);
    const int nChannel2 = ReadDelphiInteger();
    if (nChannel2 > 16 || nChannel2 < 0) QvSystemLog::Info(L"Track " + Number(t) + L": insane MIDI channel 2 (" + Number(nChannel2) + L")\n");
    const int nFrets = ReadDelphiInteger();
    if (nFrets <= 0 || nFrets > 100) QvSystemLog::Info(L"Track " + Number(t) + L": insane number of frets (" + Number(nFrets) + L")\n");
    track.fretCount = static_cast<std::uint8_t>(nFrets);
    ReadDelphiInteger();
    ReadDelphiInteger();
    track.midiPatch = static_cast<std::uint8_t>(m_viChannelPatches[t]);
  }
}

// ---- Beats and notes -----------------------------------------------------------------------------

void QvUIFileIO_GUITARPRO::ReadTabs() {
  for (const boost::shared_ptr<GpTabTrack>& spTrack : m_vspTracks) {
    ResizeVector(spTrack->tabBars, static_cast<std::size_t>(m_nBars));
    spTrack->tabColumns.clear();
  }
  m_vaiLastFret.assign(m_vspTracks.size(), {});
  for (auto& aiFrets : m_vaiLastFret) aiFrets.fill(-1);
  m_vaspLastNote.assign(m_vspTracks.size(), {});
  m_fBarStart = 0.0;
  for (int j = 0; j < m_nBars; ++j) {
    m_ziBar = j;
    for (int k = 0; k < m_nTracks; ++k) {
      GpTabTrack& track = *m_vspTracks[k];
      m_ziTrack = k;
      m_ziBeat = -1;
      const int nBeats = ReadDelphiInteger();
      // The refusal names the bar and the track.
      if (nBeats < 0 || nBeats > 128) throw L"insane number of beats: " + Number(nBeats);
      // Every beat holds at least its flag, length and string bytes.
      Check_nCount(nBeats, 3, "beats");
      GpTabBar& bar = *track.tabBars[j];
      bar.timeNumerator = m_vspBars[j]->timeNumerator;
      bar.timeDenominator = m_vspBars[j]->timeDenominator;
      bar.keyByte = m_vspBars[j]->keyByte;
      bar.startColumn = static_cast<int>(track.tabColumns.size());
      // Each track starts the bar at its start; its beats follow one another.
      m_fBeatInBar = 0.0;
      for (int b = 0; b < nBeats; ++b) ReadBeat(k, j, b);
    }
    m_fBarStart += Get_fBeatsPerBar(j);
  }
}

void QvUIFileIO_GUITARPRO::ReadBeat(int ziTrack, int /*ziBar*/, int ziBeat) {
  m_ziBeat = ziBeat;
  GpTabTrack& track = *m_vspTracks[ziTrack];
  m_budget.Charge(s_nBeatBytes);
  track.tabColumns.push_back(boost::make_shared<GpTabColumn>());
  GpTabColumn& column = *track.tabColumns.back();
  column.clearStrings();
  column.stringVoices.fill(255);
  const std::uint8_t nFlags = ReadByte();
  if (nFlags & 0x01) column.columnFlags |= GpTabColumn::kDotted;
  if (nFlags & 0x40) ReadByte();
  // The length's code: -2 a whole note, each step half the one before, 4 a sixty-fourth.
  const int iLength = ReadSignedByte();
  qvNoteDuration eBase = QV_NOTEDURATION_QUARTER;
  const bool bKnownLength = Get_eBeatLength(iLength, &eBase);
  // The column counts 120 a quarter and has no count for a sixty-fourth (7.5): it keeps the nearest;
  // the notes take the exact length.
  column.baseDuration = !bKnownLength ? 0 : iLength <= 3 ? static_cast<std::uint16_t>(15 << (3 - iLength)) : 8;
  qvTuplet eTuplet = QV_TUPLET_NONE;
  int nTuplet = 0;
  if (nFlags & 0x20) {
    nTuplet = ReadDelphiInteger();
    if (nTuplet != 3 && (nTuplet < 5 || nTuplet > 13 || nTuplet == 8)) QvSystemLog::Info(L"Error in tuplet: " + Number(nTuplet));
    eTuplet = QvMusicUtils::Get_eTuplet(nTuplet);
    if (nTuplet == 3) column.columnFlags |= GpTabColumn::kTriplet;
  }
  if (nFlags & 0x02) ReadChord();
  if (nFlags & 0x04) ReadDelphiString();
  if (nFlags & 0x08) ReadColumnEffects(track, column);
  std::vector<int> viMix(6, 128);
  if (nFlags & 0x10) ReadMixChange(viMix);
  // The beat's length in quarters: its value, its dot, and a tuplet's share (n notes in the room
  // of the largest power of two below n).
  double fLength = bKnownLength ? 4.0 / (1 << (iLength + 2)) : 0.0;
  if (column.columnFlags & GpTabColumn::kDotted) fLength *= 1.5;
  if (eTuplet != QV_TUPLET_NONE) {
    int nNormal = 1;
    while (nNormal * 2 < nTuplet) nNormal *= 2;
    fLength = fLength * nNormal / nTuplet;
  }
  const std::uint8_t nStrings = ReadByte();
  const boost::shared_ptr<QvStaff> spFive = Get_spStaff(QV_STAFFTYPE_STAFF, m_vspTracks[ziTrack]);
  const std::size_t nBefore = spFive ? spFive->Get_pvspItems(0)->size() : 0;
  for (int s = 6; s >= 0; --s) {
    column.stringFrets[s] = 255;
    column.stringEffects[s] = 0;
    const int iBit = s + 7 - track.stringCount;
    if (iBit >= 0 && iBit <= 7 && (nStrings & (1 << iBit)))
      ReadNote(ziTrack, column, s, viMix, eTuplet, bKnownLength ? eBase : QV_NOTEDURATION_COUNT, fLength);
  }
  // A beat without notes is a rest: it takes its time all the same, and shows as a rest.
  if (spFive && bKnownLength && spFive->Get_pvspItems(0)->size() == nBefore)
    GenRest(ziTrack, eBase, (column.columnFlags & GpTabColumn::kDotted) != 0, eTuplet, fLength);
  m_fBeatInBar += fLength;
}

bool QvUIFileIO_GUITARPRO::Get_eBeatLength(int iCode, qvNoteDuration* peDuration) {
  static const qvNoteDuration s_aeDurations[7] = {QV_NOTEDURATION_WHOLE,     QV_NOTEDURATION_HALF,          QV_NOTEDURATION_QUARTER,
                                                  QV_NOTEDURATION_EIGHTH,    QV_NOTEDURATION_SIXTEENTH,     QV_NOTEDURATION_THIRTY_SECOND,
                                                  QV_NOTEDURATION_SIXTY_FOURTH};
  if (iCode < -2 || iCode > 4 || !peDuration) return false;
  *peDuration = s_aeDurations[iCode + 2];
  return true;
}

void QvUIFileIO_GUITARPRO::ReadChord() {
  // The old form: a name, the first fret and, unless that is 0, six frets. The new form is of a
  // fixed size in each version: its root, kind, name in a room of 22, alterations, frets, barres and
  // omissions, and in version 4 its fingerings too.
  if (ReadByte() == 0) {
    ReadDelphiString();
    if (ReadDelphiInteger() != 0) Skip(6 * 4);
    return;
  }
  Skip(m_iVersionMajor == 3 ? 124 : 106);
}

void QvUIFileIO_GUITARPRO::ReadMixChange(std::vector<int>& viMix) {
  // An instrument, then volume, pan, chorus, reverb, phaser and tremolo (-1 when left as they are)
  // and a tempo; then a transition length for each of the six and the tempo that change; version 4
  // adds the flags that say which tracks the change applies to.
  ReadSignedByte();
  for (int& iMix : viMix) iMix = ReadSignedByte();
  const int iTempo = ReadDelphiInteger();
  for (const int iMix : viMix)
    if (iMix >= 0) ReadByte();
  if (iTempo >= 0) ReadByte();
  if (m_iVersionMajor == 4) ReadByte();
}

void QvUIFileIO_GUITARPRO::ReadChromaticGraph() {
  ReadByte();
  ReadDelphiInteger();
  const int nPoints = ReadDelphiInteger();
  Check_nCount(nPoints, 9, "bend");
  Skip(static_cast<std::size_t>(nPoints) * 9);
}

void QvUIFileIO_GUITARPRO::ReadColumnEffects(GpTabTrack& track, GpTabColumn& column) {
  const std::uint8_t nE1 = ReadByte();
  const std::uint8_t nE2 = m_iVersionMajor == 4 ? ReadByte() : 0;
  if (nE1 & 0x20) {
    // Tap, slap or pop (1 to 3), or 0 for a tremolo bar. Version 3 follows it with a number: the
    // bar's dip, unused after the others; version 4 gives the bar its own point list below.
    const int nTorture = ReadByte();
    if (nTorture > 3) QvSystemLog::Info(L"Unknown string torture effect: " + Number(nTorture));
    if (m_iVersionMajor < 4) ReadDelphiInteger();
  }
  for (int s = 0; s < track.stringCount && s < kGpStrings; ++s) {
    if (nE1 & 0x04) column.stringEffects[s] |= 1;
    if (nE1 & 0x08) column.stringEffects[s] |= 2;
  }
  if (m_iVersionMajor == 4 && (nE2 & 0x04)) ReadChromaticGraph();
  if (nE1 & 0x40) Skip(2);
  if (m_iVersionMajor == 4 && (nE2 & 0x02)) ReadByte();
}

// The effects byte or two of a note: the legato, let ring, slide and palm mute come back, the
// effects the tablature does not show are read past.
QvUIFileIO_GUITARPRO::GpNoteEffects QvUIFileIO_GUITARPRO::ReadNoteEffects() {
  GpNoteEffects effects;
  const std::uint8_t nX1 = ReadByte();
  const std::uint8_t nX2 = m_iVersionMajor == 4 ? ReadByte() : 0;
  if (nX1 & 0x01) ReadChromaticGraph();
  effects.bLegato = (nX1 & 0x02) != 0;
  effects.bLetRing = (nX1 & 0x08) != 0;
  // A grace note: its fret, dynamic, length and transition.
  if (nX1 & 0x10) Skip(4);
  if (m_iVersionMajor == 3) {
    // Version 3 has one kind of slide, a flag among the first byte's.
    effects.bSlide = (nX1 & 0x04) != 0;
  } else {
    // Bit 0 of the second byte is a staccato, bit 1 the palm mute.
    effects.bPalmMute = (nX2 & 0x02) != 0;
    if (nX2 & 0x04) ReadByte();
    if (nX2 & 0x08) {
      effects.bSlide = true;
      ReadByte();
    }
    if (nX2 & 0x10) ReadByte();
    if (nX2 & 0x20) Skip(2);
  }
  return effects;
}

void QvUIFileIO_GUITARPRO::ReadNote(int ziTrack, GpTabColumn& column, int ziString, const std::vector<int>& viMix, qvTuplet eTuplet,
                                    qvNoteDuration eBase, double fLength) {
  const std::uint8_t nNote = ReadByte();
  // Bit 5 announces the note's kind and its fret; a note without it is a plain note on the open
  // string.
  const std::uint8_t nKind = (nNote & 0x20) ? ReadByte() : 1;
  if (nNote & 0x01) Skip(2);
  qvDynamics eDynamics = QV_DYNAMICS_NONE;
  if (nNote & 0x10) eDynamics = Get_eDynamics(ReadByte());
  const int iFret = (nNote & 0x20) ? ReadSignedByte() : 0;
  column.stringFrets[ziString] = static_cast<std::uint8_t>(iFret);
  bool bTie = false;
  if (nKind == 2) {
    // A tie goes on from the string's last note; the column's other strings keep their own.
    bTie = true;
    column.columnFlags |= GpTabColumn::kTie;
  }
  if (nKind == 3) column.stringFrets[ziString] = 254;
  qvFingering eLeft = QV_FINGERING_NONE, eRight = QV_FINGERING_NONE;
  if (nNote & 0x80) {
    eLeft = Get_eFingering(ReadSignedByte());
    eRight = Get_eFingering(ReadSignedByte());
  }
  const GpNoteEffects effects = (nNote & 0x08) ? ReadNoteEffects() : GpNoteEffects();
  const bool bLegato = effects.bLegato, bLetRing = effects.bLetRing, bSlide = effects.bSlide;
  const bool bPalmMute = effects.bPalmMute;
  if (bPalmMute) column.columnFlags |= GpTabColumn::kPalmMute;
  // The column holds one effect a string; a let ring, which the tablature follows over the next
  // columns, goes before a slide and a slide before a hammer-on. The note carries them all.
  if (bLetRing) column.stringEffects[ziString] = 5;
  else if (bSlide) column.stringEffects[ziString] = 4;
  else if (bLegato) column.stringEffects[ziString] = 3;
  std::array<bool, QV_NOTEFLAG_COUNT> abFlags{};
  abFlags[QV_NOTEFLAG_DOTTED] = (column.columnFlags & GpTabColumn::kDotted) != 0;
  abFlags[QV_NOTEFLAG_NULL] = column.stringFrets[ziString] == 255;
  abFlags[QV_NOTEFLAG_DEAD] = column.stringFrets[ziString] == 254;
  abFlags[QV_NOTEFLAG_ARC] = bTie;
  abFlags[QV_NOTEFLAG_PALMMUTE] = bPalmMute;
  abFlags[QV_NOTEFLAG_LEGATO] = bLegato;
  abFlags[QV_NOTEFLAG_LETRING] = bLetRing;
  abFlags[QV_NOTEFLAG_SLIDE] = bSlide;
  GenNote(ziTrack, ziString, iFret, abFlags, viMix, eTuplet, eDynamics, eLeft, eRight, eBase, fLength);
}

// ---- PowerTab and TablEdit -----------------------------------------------------------------------

namespace {

// The contents of these formats are not read yet: a read of a file of the format names why, as the
// table of formats gives it, and leaves the notation alone.
bool Refuse_UnreadFormat(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation,
                         qvFileFormat eFormat, std::wstring& wszRefusal) {
  wszRefusal.clear();
  if (!spNotation) return false;
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  if (!pFormat || pFormat->m_eFormat != eFormat) return false;
  return QvFileFormats::Refuse(wfsPath, *pFormat, &wszRefusal);
}

}  // namespace

boost::shared_ptr<QvUIFileIO_POWERTAB> QvUIFileIO_POWERTAB::Get_spUIFileIO_POWERTAB() {
  static boost::shared_ptr<QvUIFileIO_POWERTAB> s_spUIFileIO_POWERTAB(new QvUIFileIO_POWERTAB());
  return s_spUIFileIO_POWERTAB;
}

bool QvUIFileIO_POWERTAB::Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) {
  return Refuse_UnreadFormat(wfsPath, spNotation, QV_FILEFORMAT_POWERTAB, m_wszRefusal);
}

bool QvUIFileIO_POWERTAB::Write(const boost::filesystem::path& /*wfsPath*/, const boost::shared_ptr<QvNotation>& spNotation) {
  return static_cast<bool>(spNotation);
}

boost::shared_ptr<QvUIFileIO_TABLEDIT> QvUIFileIO_TABLEDIT::Get_spUIFileIO_TABLEDIT() {
  static boost::shared_ptr<QvUIFileIO_TABLEDIT> s_spUIFileIO_TABLEDIT(new QvUIFileIO_TABLEDIT());
  return s_spUIFileIO_TABLEDIT;
}

bool QvUIFileIO_TABLEDIT::Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) {
  return Refuse_UnreadFormat(wfsPath, spNotation, QV_FILEFORMAT_TABLEDIT, m_wszRefusal);
}

bool QvUIFileIO_TABLEDIT::Write(const boost::filesystem::path& /*wfsPath*/, const boost::shared_ptr<QvNotation>& spNotation) {
  return static_cast<bool>(spNotation);
}

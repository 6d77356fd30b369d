// The MusicXML reader: the walk of the score, notes and rests, the staves and staff groups it
// makes, the passes that group each measure's notes, and the song and slide brought in line with
// what was read.
//
// Positions count quarter notes from the start of the score. A measure lasts what its longest part
// holds (a pickup or another short bar as short as its notes, as score programs play it), and an
// empty one beats x 4 / beat type quarters under the meter in force; a note lasts its duration /
// divisions quarters. A pickup ends where the first whole bar would, so that the score's downbeats
// lie on the song's bars. A note sounds at its written pitch moved by its part's "transpose".
//
// Grace notes are left out: the notation holds none. A dotted value the notation has no symbol for
// (a dotted whole, 16th or 32nd, any value with two dots or more) becomes its plain value tied to
// each of its dots' values.
//
// Sections:
// ---- Reading a file ----
// ---- The walk ----
// ---- End actions ----
// ---- Notes and rests ----
// ---- Staves ----
// ---- Measure passes ----
// ---- The song and the slide ----
#include <pugixml.hpp>
#include <zip.h>

#include <boost/algorithm/string.hpp>
#include <boost/make_shared.hpp>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSharedLibrary.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "generic/parameters/GGENERIC_PARAMETER.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"

namespace {

// No lesson's song grows beyond this many bars from one score: a hostile length stops here.
constexpr unsigned s_nMaxSongBars = 999;

// While a measure's groups are formed: the clone staff of the read, which mirrors each group whose
// notes have clones.
boost::shared_ptr<QvStaff> s_spCloneStaffOfRead;

std::wstring Wide(const char* szText) { return QvUtf8::Decode(szText ? szText : ""); }

// The element's own attribute, or the fallback when it has none.
int Get_iAttribute(const pugi::xml_node& node, const char* szName, int iDefault) {
  const pugi::xml_attribute attribute = node.attribute(szName);
  if (!attribute) return iDefault;
  int iValue = iDefault;
  return QvGenericUtilsParser::Get_iValue(boost::algorithm::trim_copy(Wide(attribute.value())), iValue) ? iValue : iDefault;
}

// The number a child element holds, or the fallback.
int Get_iChild(const pugi::xml_node& node, const char* szName, int iDefault) {
  const pugi::xml_node child = node.child(szName);
  if (!child) return iDefault;
  int iValue = iDefault;
  return QvGenericUtilsParser::Get_iValue(boost::algorithm::trim_copy(Wide(child.child_value())), iValue) ? iValue : iDefault;
}

// A note's length in quarter notes: its duration, or the length its type, dots and time
// modification write when the duration lies within one division of it. Programs round a tuplet's
// duration to their divisions (MuseScore writes a 9:4 eighth as 107 of 480 a quarter, 2/9 being
// 106.67), and the rounding would otherwise gather bar by bar.
double Get_fNoteQuarters(int nDuration, int nDivisions, const std::wstring& wszType, int nDots, int nActual, int nNormal) {
  const double fDuration = std::max(0, nDuration) / static_cast<double>(std::max(1, nDivisions));
  qvNoteDuration eValue = QV_NOTEDURATION_QUARTER;
  if (wszType.empty() || !QvUIFileIO_MUSICXML::Get_eNoteDuration(wszType, &eValue)) return fDuration;
  double fWritten = QvMusicXml_fValueQuarters(eValue) * (2.0 - std::pow(0.5, std::min(std::max(nDots, 0), 4)));
  if (nActual > 0 && nNormal > 0) fWritten = fWritten * nNormal / nActual;
  return std::fabs(fWritten - fDuration) < 1.0 / std::max(1, nDivisions) - 1e-9 ? fWritten : fDuration;
}

// The same of a note element, for the passes that read the file's tree.
double Get_fNoteQuarters(const pugi::xml_node& note, int nDivisions) {
  const pugi::xml_node modification = note.child("time-modification");
  int nDots = 0;
  for (pugi::xml_node dot = note.child("dot"); dot; dot = dot.next_sibling("dot")) ++nDots;
  return Get_fNoteQuarters(Get_iChild(note, "duration", 0), nDivisions, boost::algorithm::trim_copy(Wide(note.child_value("type"))), nDots,
                           Get_iChild(modification, "actual-notes", 0), Get_iChild(modification, "normal-notes", 0));
}

// The line a clef sits on by default, as the standard gives it.
unsigned Get_nDefaultClefLine(const std::wstring& wszSign) {
  const std::wstring wszLower = boost::algorithm::to_lower_copy(wszSign);
  if (wszLower == L"g") return 2;
  if (wszLower == L"f") return 4;
  if (wszLower == L"c") return 3;
  if (wszLower == L"tab") return 5;
  return 0;
}

// The tablature of that many lines; the guitar's six for a count no tablature has.
qvStaff Get_eTabStaff(int nLines) {
  const QvStaffKind* pTab = nLines > 0 ? QvStaffKind::Get_pTab(static_cast<unsigned>(nLines)) : nullptr;
  return pTab ? pTab->eStaff : QV_STAFF_6_STRING_GUITAR_TAB;
}

// The beats of a "beats" text: "3+2" adds its parts. 0 for a text that is no such sum.
int Get_nBeatsText(const std::string& szText) {
  int nSum = 0;
  std::stringstream in(szText);
  std::string szPart;
  while (std::getline(in, szPart, '+')) {
    int iValue = 0;
    if (!QvGenericUtilsParser::Get_iValue(boost::algorithm::trim_copy(Wide(szPart.c_str())), iValue) || iValue < 1 || iValue > 99) return 0;
    nSum += iValue;
  }
  return nSum <= 99 ? nSum : 0;
}

// The bar a "time" element gives, in quarter notes, and the meter it shows: the beats of each of
// its beats / beat-type pairs add (in the smallest beat of them when they differ). False for a time
// without a whole number of beats of a standard note value.
bool Get_Meter(const pugi::xml_node& time, double* pfQuarters, unsigned* pnBeats, unsigned* pnBeatType) {
  std::vector<std::pair<int, int>> vPairs;
  int nBeats = 0;
  for (const pugi::xml_node child : time.children()) {
    const std::string szName = child.name();
    if (szName == "beats") {
      nBeats = Get_nBeatsText(child.child_value());
    } else if (szName == "beat-type") {
      int nType = 0;
      QvGenericUtilsParser::Get_iValue(boost::algorithm::trim_copy(Wide(child.child_value())), nType);
      if (nBeats < QV_METER_BEATS_MIN || !QvIsMeterUnit(nType)) return false;
      vPairs.emplace_back(nBeats, nType);
      nBeats = 0;
    }
  }
  if (vPairs.empty()) return false;
  int nType = 1;
  for (const auto& pair : vPairs) nType = std::max(nType, pair.second);
  int nShown = 0;
  double fQuarters = 0.0;
  for (const auto& pair : vPairs) {
    nShown += pair.first * (nType / pair.second);
    fQuarters += 4.0 * pair.first / pair.second;
  }
  if (nShown > QV_METER_BEATS_MAX) return false;
  *pfQuarters = fQuarters;
  *pnBeats = static_cast<unsigned>(nShown);
  *pnBeatType = static_cast<unsigned>(nType);
  return true;
}

// The notation's meter for a meter: the same, or else the one whose bar holds the fewest whole bars
// of it (the same beat first), so that its bar lines fall on the score's: 3/8 shows as 6/8.
// False when none holds up to four of its bars.
bool Get_eShownMeter(unsigned nBeats, unsigned nBeatType, qvTimeSignature* peTime, bool* pbExact) {
  *pbExact = QvUIFileIO_MUSICXML::Get_eTimeSignature(nBeats, nBeatType, peTime);
  if (*pbExact) return true;
  const double fBar = 4.0 * nBeats / nBeatType;
  for (int nBars = 1; nBars <= 4; ++nBars) {
    int iFound = -1;
    for (int zi = 0; zi < QV_TIMESIGNATURE_COUNT; ++zi) {
      unsigned anMeter[2] = {QV_METER_BEATS_DEFAULT, QV_METER_UNIT_DEFAULT};
      QvMusicUtils::Get_nTimeSignature(static_cast<qvTimeSignature>(zi), anMeter);
      if (std::fabs(4.0 * anMeter[0] / std::max(1u, anMeter[1]) - nBars * fBar) > 1e-9) continue;
      if (iFound < 0 || anMeter[1] == nBeatType) iFound = zi;
    }
    if (iFound >= 0) {
      *peTime = static_cast<qvTimeSignature>(iFound);
      return true;
    }
  }
  return false;
}

std::wstring Get_wszMeter(unsigned nBeats, unsigned nBeatType) { return std::to_wstring(nBeats) + L"/" + std::to_wstring(nBeatType); }

std::wstring Get_wszMeter(qvTimeSignature eTime) {
  unsigned anMeter[2] = {QV_METER_BEATS_DEFAULT, QV_METER_UNIT_DEFAULT};
  QvMusicUtils::Get_nTimeSignature(eTime, anMeter);
  return Get_wszMeter(anMeter[0], anMeter[1]);
}

// The plain value half as long, or false below the shortest.
bool Get_eHalfValue(qvNoteDuration eDuration, qvNoteDuration* peHalf) {
  switch (eDuration) {
    case QV_NOTEDURATION_DOUBLE_WHOLE: *peHalf = QV_NOTEDURATION_WHOLE; return true;
    case QV_NOTEDURATION_WHOLE: *peHalf = QV_NOTEDURATION_HALF; return true;
    case QV_NOTEDURATION_HALF: *peHalf = QV_NOTEDURATION_QUARTER; return true;
    case QV_NOTEDURATION_QUARTER: *peHalf = QV_NOTEDURATION_EIGHTH; return true;
    default:
      if (eDuration < QV_NOTEDURATION_EIGHTH || eDuration + 1 >= QV_NOTEDURATION_COUNT) return false;
      *peHalf = static_cast<qvNoteDuration>(eDuration + 1);
      return true;
  }
}

// The values a written value is shown as: itself, its dotted symbol, or its plain value and each
// of its dots' values, to be tied.
std::vector<qvNoteDuration> Get_veShownValues(qvNoteDuration eDuration, int nDots) {
  if (nDots <= 0) return {eDuration};
  if (nDots == 1) {
    if (eDuration == QV_NOTEDURATION_HALF) return {QV_NOTEDURATION_DOTTED_HALF};
    if (eDuration == QV_NOTEDURATION_QUARTER) return {QV_NOTEDURATION_DOTTED_QUARTER};
    if (eDuration == QV_NOTEDURATION_EIGHTH) return {QV_NOTEDURATION_DOTTED_EIGHTH};
  }
  std::vector<qvNoteDuration> veValues = {eDuration};
  for (int zi = 0; zi < nDots && zi < 8; ++zi) {
    qvNoteDuration eHalf;
    if (!Get_eHalfValue(veValues.back(), &eHalf)) break;
    veValues.push_back(eHalf);
  }
  return veValues;
}

// A tie mark from whether a note is tied from the note before and to the note after.
qvGroupState Get_eTieMark(bool bFrom, bool bTo) {
  if (bFrom && bTo) return QV_GROUPSTATE_CONTINUE;
  if (bTo) return QV_GROUPSTATE_BEGIN;
  if (bFrom) return QV_GROUPSTATE_END;
  return QV_GROUPSTATE_NONE;
}

qvGroupState Get_eMark(const std::wstring& wszType) {
  if (wszType == L"start") return QV_GROUPSTATE_BEGIN;
  if (wszType == L"stop") return QV_GROUPSTATE_END;
  return QV_GROUPSTATE_NONE;
}

bool Get_bZipArchive(const boost::filesystem::path& wfsPath) {
  std::ifstream in(QvStdPath(wfsPath), std::ios::binary);
  char acMagic[4] = {};
  return in.read(acMagic, 4) && acMagic[0] == 'P' && acMagic[1] == 'K' && acMagic[2] == 3 && acMagic[3] == 4;
}

// libzip, opened on the first compressed score by the soname of the library built against rather
// than by the loader at every start: linked in, it and the cryptography library it brings along
// were some 4 ms of each start before main(), for a format few lessons are made from.
struct QvZipLib final : QvSharedLibrary {
  QvZipLib() : QvSharedLibrary(QV_LIBZIP_SONAME, {QV_LIBZIP_SONAME}, L"libzip is missing: ") {}
  Required<decltype(&::zip_open)> zip_open{this, "zip_open"};
  Required<decltype(&::zip_fopen_index)> zip_fopen_index{this, "zip_fopen_index"};
  Required<decltype(&::zip_fread)> zip_fread{this, "zip_fread"};
  Required<decltype(&::zip_fclose)> zip_fclose{this, "zip_fclose"};
  Required<decltype(&::zip_name_locate)> zip_name_locate{this, "zip_name_locate"};
  Required<decltype(&::zip_get_num_entries)> zip_get_num_entries{this, "zip_get_num_entries"};
  Required<decltype(&::zip_get_name)> zip_get_name{this, "zip_get_name"};
  Required<decltype(&::zip_discard)> zip_discard{this, "zip_discard"};
};

// Opened once a process, from any thread.
const QvZipLib& ZipLib() { return QvSharedLibrary::Get<QvZipLib>(); }

// The score of a compressed MusicXML file: the root file its container names (META-INF/container.xml),
// or its first ".xml" outside META-INF. Entries are read up to the size a native XML file may have,
// whatever size the archive claims; a score that unpacks to more is refused by that size (a
// gigabyte of score packed into a few MB is no score a program writes). False, with the reason, for
// an archive that does not open.
bool Read_MxlArchive(const boost::filesystem::path& wfsPath, std::string& szScore, std::wstring& wszWhy) {
  const QvZipLib& zip = ZipLib();
  if (!zip.Get_bOpen()) {
    wszWhy = L"compressed MusicXML cannot be read without libzip (" + Wide(zip.Get_szWhy().c_str()) + L")";
    return false;
  }
  int iError = 0;
  zip_t* pArchive = zip.zip_open(QvStdPath(wfsPath).string().c_str(), ZIP_RDONLY, &iError);
  if (!pArchive) {
    wszWhy = L"it is no readable compressed MusicXML archive";
    return false;
  }
  bool bTooLarge = false;
  const auto readEntry = [&](zip_int64_t ziEntry, std::string& szBytes) {
    zip_file_t* pFile = zip.zip_fopen_index(pArchive, static_cast<zip_uint64_t>(ziEntry), 0);
    if (!pFile) return false;
    szBytes.clear();
    char acBuffer[65536];
    zip_int64_t nRead = 0;
    while ((nRead = zip.zip_fread(pFile, acBuffer, sizeof acBuffer)) > 0) {
      szBytes.append(acBuffer, static_cast<std::size_t>(nRead));
      if (szBytes.size() > QvUIFileIO::m_nMaxXmlBytes) break;
    }
    zip.zip_fclose(pFile);
    bTooLarge = szBytes.size() > QvUIFileIO::m_nMaxXmlBytes;
    return nRead >= 0 && !bTooLarge;
  };
  std::string szRoot;
  std::string szContainer;
  const zip_int64_t ziContainer = zip.zip_name_locate(pArchive, "META-INF/container.xml", 0);
  pugi::xml_document container;
  if (ziContainer >= 0 && readEntry(ziContainer, szContainer) && container.load_string(szContainer.c_str()))
    szRoot = container.select_node("//rootfile").node().attribute("full-path").value();
  if (szRoot.empty()) {
    const zip_int64_t nEntries = zip.zip_get_num_entries(pArchive, 0);
    for (zip_int64_t zi = 0; zi < nEntries && szRoot.empty(); ++zi) {
      const char* szName = zip.zip_get_name(pArchive, static_cast<zip_uint64_t>(zi), 0);
      const std::string szEntry = szName ? szName : "";
      if (szEntry.size() > 4 && szEntry.compare(szEntry.size() - 4, 4, ".xml") == 0 && szEntry.rfind("META-INF/", 0) != 0) szRoot = szEntry;
    }
  }
  const zip_int64_t ziRoot = szRoot.empty() ? -1 : zip.zip_name_locate(pArchive, szRoot.c_str(), 0);
  const bool bRead = ziRoot >= 0 && readEntry(ziRoot, szScore);
  zip.zip_discard(pArchive);
  if (bRead) return true;
  if (szRoot.empty())
    wszWhy = L"the archive holds no score";
  else if (bTooLarge)
    wszWhy = L"the archive's score \"" + Wide(szRoot.c_str()) + L"\" unpacks to more than the " +
             std::to_wstring(QvUIFileIO::m_nMaxXmlBytes >> 20) + L" MB a score may have";
  else
    wszWhy = L"the archive's score \"" + Wide(szRoot.c_str()) + L"\" cannot be read";
  return false;
}

// The largest centred text of the first page, which score programs show as the title of a score
// that names none: empty when the page has none.
std::wstring Get_wszCreditTitle(const pugi::xml_node& root) {
  std::wstring wszTitle;
  double fLargest = -1.0;
  for (const pugi::xml_node credit : root.children("credit")) {
    if (Get_iAttribute(credit, "page", 1) != 1) continue;
    for (const pugi::xml_node words : credit.children("credit-words")) {
      const std::string szJustify = words.attribute("justify").value(), szAlign = words.attribute("halign").value();
      if (szJustify != "center" && (!szJustify.empty() || szAlign != "center")) continue;
      const std::wstring wszText = boost::algorithm::trim_copy(Wide(words.child_value()));
      float fSize = 0.0f;
      if (!QvGenericUtilsParser::Get_fValue(boost::algorithm::trim_copy(Wide(words.attribute("font-size").value())), fSize) || !std::isfinite(fSize))
        fSize = 0.0f;
      if (wszText.empty() || fSize <= fLargest) continue;
      fLargest = fSize;
      wszTitle = wszText;
    }
  }
  return wszTitle;
}

// A score in UTF-16 with its byte-order mark (as XML requires readers to take, and some programs
// write) as UTF-8 for the parser, which reads every score as UTF-8; a UTF-8 mark is the parser's.
void Convert_Utf16Score(std::string& szScore) {
  if (szScore.size() < 2) return;
  const unsigned char b0 = static_cast<unsigned char>(szScore[0]), b1 = static_cast<unsigned char>(szScore[1]);
  if (!((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))) return;
  szScore = QvUtf8::Encode(QvUtf8::DecodeUtf16(szScore.substr(2), b0 == 0xFE));
}

}  // namespace

// ---- Reading a file ------------------------------------------------------------------------------

// The changes the read made, each kind once with the count of its like, as one message.
void QvUIFileIO_MUSICXML::Collect_wszMessages() {
  if (m_bKeyChanged) Add_wszProblem(L"key", L"The key changes later in the score: the notation shows the first key, and every note keeps its pitch.\n");
  if (m_bTransposeChanged)
    Add_wszProblem(L"transposition", L"A part's transposition changes later in the score: the part is written in its first one, and every note keeps its pitch.\n");
  if (!m_wszMeterChange.empty())
    Add_wszProblem(L"meter change", L"The meter changes later in the score (" + m_wszMeterChange + L"): the notation shows the first meter, " +
                                        Get_wszMeter(m_bTimeSignature ? m_eTimeSignature : QV_TIMESIGNATURE_DEFAULT) + L", and every bar keeps its length.\n");
  if (m_nGraceNotes > 0)
    QvSystemLog::Info(L"The MusicXML file \"" + m_wszPath + L"\": " + std::to_wstring(m_nGraceNotes) + L" grace notes left out.");
  if (!m_vProblems.empty()) {
    m_wszMessages = L"The file \"" + m_wszPath + L"\" was read with these changes:\n";
    for (const auto& problem : m_vProblems) {
      std::wstring wszLine = problem.second.first;
      const unsigned nMore = problem.second.second - 1;
      if (nMore > 0) {
        const std::size_t ziEnd = wszLine.find_last_not_of(L'\n');
        wszLine = wszLine.substr(0, ziEnd + 1) + L" (and " + std::to_wstring(nMore) + L" more like it)\n";
      }
      m_wszMessages += wszLine;
    }
  }
}

// The score was read whole: it replaces the notation's staves and staff groups, and sets its key,
// meter, pickup and metadata.
void QvUIFileIO_MUSICXML::Apply_ReadScore(const boost::shared_ptr<QvNotation>& spNotation) {
  while (spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0) spNotation->Del_spStaffGroup(spNotation->Get_spStaffGroup(0));
  while (spNotation->Get_nItems(QV_NOTAROOT_STAFF) > 0) spNotation->Del_spStaff(spNotation->Get_spStaff(0));
  for (const boost::shared_ptr<QvStaff>& spStaff : m_vspStavesRead) {
    spStaff->Sort_spNotes();
    spStaff->Set_bModified(true);
  }
  // A transposing part's staves keep its interval, so that the score written from them is its
  // players' part again; the notes stay at their sound.
  for (const auto& [wszPart, interval] : m_mPartFirstTranspose) {
    const auto itStaves = m_mPartStaves.find(wszPart);
    if (itStaves == m_mPartStaves.end()) continue;
    for (const boost::shared_ptr<QvStaff>& spStaff : itStaves->second) {
      if (!spStaff) continue;
      spStaff->m_iPartChromatic = std::min(std::max(interval.first, -48), 48);
      spStaff->m_iPartDiatonic = std::min(std::max(interval.second, -28), 28);
    }
  }
  for (const boost::shared_ptr<QvStaffGroup>& spGroup : m_vspStaffGroupsRead) {
    spGroup->SortStaves_ByTime();
    if (m_eSoftware == QV_MXML_SOFTWARE_GUITARPRO) spGroup->SortStaves_ByType();
  }
  // A staff whose first key is not the score's first shows its own.
  for (const auto& [wszPart, mKeys] : m_mPartKeys) {
    const auto itStaves = m_mPartStaves.find(wszPart);
    if (itStaves == m_mPartStaves.end()) continue;
    for (std::size_t zi = 0; zi < itStaves->second.size(); ++zi) {
      const boost::shared_ptr<QvStaff>& spStaff = itStaves->second[zi];
      auto itKey = mKeys.find(static_cast<int>(zi) + 1);
      if (itKey == mKeys.end()) itKey = mKeys.find(0);
      qvKeySignature eKey = QV_KEYSIGNATURE_C;
      if (!spStaff || itKey == mKeys.end() || !Get_eKeySignature(itKey->second, &eKey)) continue;
      if (eKey != (m_bKeySignature ? m_eKeySignature : QV_KEYSIGNATURE_C)) spStaff->Set_iOwnKeySignature(eKey);
    }
  }
  spNotation->Add_Staves_ForIO(m_vspStavesRead, m_vspStaffGroupsRead);
  spNotation->m_nDivisions = m_nDivisions;
  if (m_bKeySignature) spNotation->Set_eKeySignature(m_eKeySignature);
  if (m_bTimeSignature) spNotation->Set_eTimeSignature(m_eTimeSignature);
  // The pickup's length, so that a score written from the notation starts with it again.
  std::wstring wszPickup;
  if (m_fPickupRest > 0.0 && !m_vfMeasureLengths.empty()) m_mMetadata[L"PICKUP"] = std::to_wstring(m_vfMeasureLengths[0]);
  else if (spNotation->Get_wszMetadata(L"PICKUP", wszPickup)) m_mMetadata[L"PICKUP"] = L"";
  // The title as score programs show it: the movement's, the work's, or the page's own.
  const std::wstring& wszTitle = !m_wszMovementTitle.empty() ? m_wszMovementTitle : !m_wszWorkTitle.empty() ? m_wszWorkTitle : m_wszCreditTitle;
  if (!wszTitle.empty()) m_mMetadata[L"TITLE"] = wszTitle;
  for (const auto& metadata : m_mMetadata) spNotation->Set_wszMetadata(metadata.first.c_str(), metadata.second.c_str());
  spNotation->UpdateChildrenIds();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (spSlide && m_fTempo > 0.0) {
    // A score's tempo beyond the slide's is taken to the nearest.
    const unsigned nBpm = static_cast<unsigned>(std::lround(QvClampedBpm(m_fTempo)));
    if (spSlide->Get_nBpm() != nBpm) {
      spSlide->Set_nBpm(nBpm);
      spSlide->Set_bModified(true);
    }
  }
}

bool QvUIFileIO_MUSICXML::Refuse(const std::wstring& wszWhy) {
  QvSystemLog::Warning(L"The MusicXML file \"" + m_wszPath + L"\" cannot be read: " + wszWhy);
  Reset();
  // The reason may be a sentence of its own (the XML parser's end in a full stop): one stop ends it.
  m_wszRefusal = L"The file \"" + m_wszPath + L"\" cannot be read: " + wszWhy;
  if (m_wszRefusal.back() != L'.') m_wszRefusal += L".";
  return false;
}

void QvUIFileIO_MUSICXML::Walk_Score(const pugi::xml_node& root) {
  const QvScopeBarEntriesDeferred scopeBars;  // the read lays the bars once
  Read_MeasureLengths(root);
  m_wszCreditTitle = Get_wszCreditTitle(root);
  for (const pugi::xml_node scorePart : root.child("part-list").children("score-part"))
    m_mPartNames.emplace(Wide(scorePart.attribute("id").value()),
                         boost::algorithm::trim_copy(Wide(scorePart.child_value("part-name"))));
  m_fBarStart = m_fPickupRest;
  Read_XmlNode(root, 1);
  Take_PendingKey();
  // Notes after the last measure still belong to the score.
  Create_vspMeasureNotes(QV_MXML_ELEMENT_MEASURE);
  Finish_OpenTies();
}

// The score's text and its parsed tree go once the walk has made the notes: kept to the end of the
// read, they stood under the song's sections, made after it, at the read's peak.
bool QvUIFileIO_MUSICXML::Read_Document(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) {
  pugi::xml_document document;
  std::wstring wszWhy;
  std::string szScore;
  if (Get_bZipArchive(wfsPath) ? !Read_MxlArchive(wfsPath, szScore, wszWhy) : !QvUIFileIO::IOXml_ReadText(wfsPath, szScore, &wszWhy))
    return Refuse(wszWhy);
  Convert_Utf16Score(szScore);
  if (!QvUIFileIO::IOXml_Parse(szScore, document, &wszWhy)) return Refuse(wszWhy);
  const pugi::xml_node root = document.document_element();
  qvMxmlElement eRoot = QV_MXML_ELEMENT_COUNT;
  if (!root || !Get_eMxmlElement(Wide(root.name()), &eRoot) ||
      (eRoot != QV_MXML_ELEMENT_SCORE_PARTWISE && eRoot != QV_MXML_ELEMENT_SCORE_TIMEWISE))
    return Refuse(L"its root element is no \"score-partwise\" or \"score-timewise\"");
  m_spTargetNotation = spNotation;
  Walk_Score(root);
  return true;
}

void QvUIFileIO_MUSICXML::Hand_Over(const boost::shared_ptr<QvNotation>& spNotation) {
  Apply_ReadScore(spNotation);
  SyncSections_AfterNotationRead();
  Collect_wszMessages();
  SyncSlideCell_ForNotation();
  {
    // The notation's bars are bars of its own meter, whether or not the slide targets it yet.
    const QvScopeSongMeter meter(spNotation);
    QvBarEntry::Update_vBarEntries(QvLibrary::Get_spTargetSlide(), spNotation);
  }
  spNotation->m_iNoteSource = 1;
  if (!m_wszMessages.empty()) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(m_wszMessages);
  spNotation->Set_bModified(true);
  // What was read belongs to the notation now; the reader keeps only its messages.
  const std::wstring wszMessages = m_wszMessages;
  Reset();
  m_wszMessages = wszMessages;
  m_spTargetNotation.reset();
}

bool QvUIFileIO_MUSICXML::Read(const boost::filesystem::path& wfsPath,
                               const boost::shared_ptr<QvNotation>& spNotation) {
  m_wszRefusal.clear();
  if (!spNotation) return false;
  const QvOSDependentProgress progress(L"Reading Notation File...");
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  if (!pFormat || pFormat->m_eReader != QV_FORMATREADER_MUSICXML) return false;
  Reset();
  m_wszPath = QvWidePath(QvStdPath(wfsPath));
  if (!Read_Document(wfsPath, spNotation)) return false;
  Hand_Over(spNotation);
  return true;
}

// ---- The walk ------------------------------------------------------------------------------------

void QvUIFileIO_MUSICXML::Read_XmlNode(const pugi::xml_node& node, int iDepth) {
  if (!node) return;
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
    Read_Text(m_eCurrentElement, Wide(node.value()));
    return;
  }
  if (node.type() != pugi::node_element) return;
  const std::wstring wszName = Wide(node.name());
  // A forward moves the position by its duration; it holds nothing else the reader keeps.
  if (wszName == L"forward") {
    Flush_PendingPieces();
    const int nDuration = Get_iChild(node, "duration", 0);
    if (nDuration > 0) m_fInBar += static_cast<double>(nDuration) / m_nDivisions;
    return;
  }
  // A grace note takes no time of its own; the note element is passed over whole.
  if (wszName == L"grace") m_bGrace = true;
  qvMxmlElement eElement;
  if (!Get_eMxmlElement(wszName, &eElement)) return;
  m_eCurrentElement = eElement;
  if (eElement == QV_MXML_ELEMENT_SCORE_PARTWISE) m_eScore = QV_MXML_SCORE_PARTWISE;
  if (eElement == QV_MXML_ELEMENT_SCORE_TIMEWISE) m_eScore = QV_MXML_SCORE_TIMEWISE;
  if (eElement == QV_MXML_ELEMENT_PART) {
    // A key the part before left without a note after it is that part's; a bracket it left open
    // is no bracket of this one.
    Take_PendingKey();
    m_mOpenTuplets.clear();
    m_wszPartId = Wide(node.attribute("id").value());
    // Each part starts at the start of the score (partwise) or of the measure (timewise).
    if (m_eScore == QV_MXML_SCORE_PARTWISE) {
      m_fBarStart = m_fPickupRest;
      m_ziMeasure = 0;
    }
    m_fInBar = 0.0;
  }
  if (eElement == QV_MXML_ELEMENT_NOTE) {
    for (const pugi::xml_node child : node.children())
      if (std::string(child.name()) == "grace") m_bGrace = true;
      else if (std::string(child.name()) == "cue") m_bCue = true;
  }
  Read_XmlAttributes(eElement, node);
  for (const pugi::xml_node child : node.children()) Read_XmlNode(child, iDepth + 1);
  Read_EndElement(eElement, node);
}

int QvUIFileIO_MUSICXML::Read_XmlAttributes(qvMxmlElement eElement, const pugi::xml_node& node) {
  int nRead = 0;
  for (const pugi::xml_attribute attribute : node.attributes()) {
    ++nRead;
    const std::wstring wszName = boost::algorithm::to_lower_copy(Wide(attribute.name()));
    const std::wstring wszValue = Wide(attribute.value());
    int iValue = 0;
    float fValue = 0.0f;
    if (wszValue == L"true" || wszValue == L"false") {
      if (!Attribute_Set_bValue(eElement, wszName, wszValue == L"true"))
        Set_spAttribute(eElement, wszName, boost::make_shared<QvParameter>(wszName, wszValue == L"true"));
    } else if (QvGenericUtilsParser::Get_iValue(wszValue, iValue)) {
      if (!Attribute_Set_iValue(eElement, wszName, iValue))
        Set_spAttribute(eElement, wszName, boost::make_shared<QvParameter>(wszName, iValue, -100, 100));
    } else if (QvGenericUtilsParser::Get_fValue(wszValue, fValue)) {
      if (!Attribute_Set_fValue(eElement, wszName, fValue))
        Set_spAttribute(eElement, wszName, boost::make_shared<QvParameter>(wszName, fValue, -100.0f, 100.0f));
    } else if (!Attribute_Set_wszValue(eElement, wszName, wszValue)) {
      Set_spAttribute(eElement, wszName, boost::make_shared<QvParameter>(wszName, wszValue.c_str()));
    }
    // Every kind keeps the text too, so that a reader of the attribute finds it whatever it held.
    if (const boost::shared_ptr<QvParameter> spParam = Get_spAttribute(eElement, wszName)) spParam->m_wszValue = wszValue;
  }
  return nRead;
}

void QvUIFileIO_MUSICXML::Read_Text(qvMxmlElement eElement, const std::wstring& wszText) {
  Element_Set_wszValue(eElement, wszText);
  if (Get_EL_eParamValue(eElement) != QV_PARAMVALUE_INTEGER) return;
  const std::wstring wszTrimmed = boost::algorithm::trim_copy(wszText);
  // A compound meter's beats ("3+2") are read with their time.
  if (eElement == QV_MXML_ELEMENT_BEATS && wszTrimmed.find(L'+') != std::wstring::npos) return;
  int iValue = 0;
  if (QvGenericUtilsParser::Get_iValue(wszTrimmed, iValue)) {
    Element_Set_iValue(eElement, iValue);
  } else {
    // The number the element held before stays; the text is kept for whoever reads it.
    Add_wszProblem(L"number of " + Get_wszMxmlElement(eElement),
                   L"Could not read the number \"" + wszTrimmed + L"\" of \"" + Get_wszMxmlElement(eElement) + L"\".\n");
    Element_Set_iValue(eElement, Element_Get_iValue(eElement));
  }
}

// ---- End actions ---------------------------------------------------------------------------------

// Metadata elements and the dynamics marks are tables; every other element that ends something
// has a method of its own, named after it.
void QvUIFileIO_MUSICXML::Read_EndElement(qvMxmlElement eElement, const pugi::xml_node& node) {
  const std::wstring wszText = Element_Get_wszValue(eElement);
  if (Read_End_METADATA(eElement, node, wszText) || Read_End_DYNAMICS(eElement)) return;
  switch (eElement) {
    case QV_MXML_ELEMENT_PART: Create_vspMeasureNotes(eElement); break;
    case QV_MXML_ELEMENT_MEASURE: Read_End_MEASURE(eElement); break;
    case QV_MXML_ELEMENT_BACKUP: Read_End_BACKUP(eElement); break;
    case QV_MXML_ELEMENT_DIVISIONS: Read_End_DIVISIONS(eElement); break;
    case QV_MXML_ELEMENT_KEY: Read_End_KEY(node); break;
    case QV_MXML_ELEMENT_TIME: Read_End_TIME(node); break;
    case QV_MXML_ELEMENT_TRANSPOSE: Read_End_TRANSPOSE(node); break;
    case QV_MXML_ELEMENT_TIE:
    case QV_MXML_ELEMENT_TIED: Read_End_TIE(node); break;
    case QV_MXML_ELEMENT_SOUND: Read_End_SOUND(node); break;
    case QV_MXML_ELEMENT_DIRECTION: Read_End_DIRECTION(node); break;
    case QV_MXML_ELEMENT_CLEF: Read_CLEF(node); break;
    case QV_MXML_ELEMENT_STAFF_LINES: Read_End_STAFF_LINES(eElement, node); break;
    case QV_MXML_ELEMENT_STAFF_TUNING: Read_End_STAFF_TUNING(node); break;
    case QV_MXML_ELEMENT_STAFF_DETAILS: Read_End_STAFF_DETAILS(node); break;
    case QV_MXML_ELEMENT_NOTE: Read_End_NOTE(node); break;
    case QV_MXML_ELEMENT_CHORD: m_bChord = true; break;
    case QV_MXML_ELEMENT_DOT: ++m_nDots; break;
    case QV_MXML_ELEMENT_REST: m_iNoteKind = 3; break;
    case QV_MXML_ELEMENT_BEAM: Read_End_BEAM(node, wszText); break;
    default: break;
  }
}

bool QvUIFileIO_MUSICXML::Read_End_METADATA(qvMxmlElement eElement, const pugi::xml_node& node, const std::wstring& wszText) {
  static const std::map<qvMxmlElement, const wchar_t*> mKeys = {
      {QV_MXML_ELEMENT_WORK_NUMBER, L"SUBTITLE"},   {QV_MXML_ELEMENT_RIGHTS, L"COPYRIGHT"},
      {QV_MXML_ELEMENT_ENCODING_DATE, L"ENCODING-DATE"}, {QV_MXML_ELEMENT_ENCODER, L"TRANSCRIBER"},
      {QV_MXML_ELEMENT_WORDS, L"INSTRUCTIONS"}};
  const auto it = mKeys.find(eElement);
  if (eElement == QV_MXML_ELEMENT_WORK_TITLE) {
    m_wszWorkTitle = boost::algorithm::trim_copy(wszText);
  } else if (eElement == QV_MXML_ELEMENT_MOVEMENT_TITLE) {
    m_wszMovementTitle = boost::algorithm::trim_copy(wszText);
  } else if (it != mKeys.end()) {
    m_mMetadata[it->second] = wszText;
  } else if (eElement == QV_MXML_ELEMENT_CREATOR) {
    m_mMetadata[boost::algorithm::to_upper_copy(Wide(node.attribute("type").value()))] = wszText;
  } else if (eElement == QV_MXML_ELEMENT_SOFTWARE) {
    if (!wszText.empty() && m_eSoftware == QV_MXML_SOFTWARE_UNKNOWN) Get_eEncodingSoftware(wszText, &m_eSoftware);
  } else {
    return false;
  }
  return true;
}

// The notation's dynamics run from pppp to ffff: the marks beyond are the nearest it has.
bool QvUIFileIO_MUSICXML::Read_End_DYNAMICS(qvMxmlElement eElement) {
  static const std::map<qvMxmlElement, qvDynamics> mMarks = {
      {QV_MXML_ELEMENT_PPPPPP, QV_DYNAMICS_PPPP}, {QV_MXML_ELEMENT_PPPPP, QV_DYNAMICS_PPPP},
      {QV_MXML_ELEMENT_PPPP, QV_DYNAMICS_PPPP},   {QV_MXML_ELEMENT_PPP, QV_DYNAMICS_PPP},
      {QV_MXML_ELEMENT_PP, QV_DYNAMICS_PP},       {QV_MXML_ELEMENT_P, QV_DYNAMICS_P},
      {QV_MXML_ELEMENT_MP, QV_DYNAMICS_MP},       {QV_MXML_ELEMENT_MF, QV_DYNAMICS_MF},
      {QV_MXML_ELEMENT_F, QV_DYNAMICS_F},         {QV_MXML_ELEMENT_FF, QV_DYNAMICS_FF},
      {QV_MXML_ELEMENT_FFF, QV_DYNAMICS_FFF},     {QV_MXML_ELEMENT_FFFF, QV_DYNAMICS_FFFF},
      {QV_MXML_ELEMENT_FFFFF, QV_DYNAMICS_FFFF},  {QV_MXML_ELEMENT_FFFFFF, QV_DYNAMICS_FFFF},
      {QV_MXML_ELEMENT_SFZ, QV_DYNAMICS_SFZ}};
  const auto it = mMarks.find(eElement);
  if (it == mMarks.end()) return false;
  m_eDynamics = it->second;
  return true;
}

void QvUIFileIO_MUSICXML::Read_End_MEASURE(qvMxmlElement eElement) {
  Take_PendingKey();
  Create_vspMeasureNotes(eElement);
  // In a timewise score the parts of the measure lie side by side: the measure ends once.
  m_fBarStart += m_ziMeasure < m_vfMeasureLengths.size() ? m_vfMeasureLengths[m_ziMeasure] : Get_fBeatsPerBar();
  ++m_ziMeasure;
  m_fInBar = 0.0;
}

void QvUIFileIO_MUSICXML::Read_End_BACKUP(qvMxmlElement eElement) {
  Create_vspMeasureNotes(eElement);
  const int nDuration = Element_Get_iValue(QV_MXML_ELEMENT_DURATION);
  if (nDuration > 0) m_fInBar = std::max(0.0, m_fInBar - static_cast<double>(nDuration) / m_nDivisions);
  Element_Set_iValue(QV_MXML_ELEMENT_DURATION, 4);
}

void QvUIFileIO_MUSICXML::Read_End_DIVISIONS(qvMxmlElement eElement) {
  const int nDivisions = Element_Get_iValue(eElement);
  if (nDivisions > 0) {
    m_nDivisions = nDivisions;
  } else {
    Add_wszProblem(L"divisions", L"Refused divisions of " + std::to_wstring(nDivisions) + L"; kept " + std::to_wstring(m_nDivisions) + L".\n");
    Element_Set_iValue(eElement, m_nDivisions);
  }
}

void QvUIFileIO_MUSICXML::Read_End_KEY(const pugi::xml_node& node) {
  // A key that names a staff is that staff's alone; one that names none is every staff's.
  m_vKeysPending.emplace_back(std::max(0, node.attribute("number").as_int(0)), Get_iChild(node, "fifths", 0));
}

void QvUIFileIO_MUSICXML::Take_PendingKey() {
  if (m_vKeysPending.empty()) return;
  // The notes are held at their sound, and so is the key: a transposing part's written key moves.
  // The notation shows the score's first key, each staff its own first one; a staff's later
  // change is said once.
  const auto itTranspose = m_mPartTranspose.find(m_wszPartId);
  std::map<int, int>& mKeys = m_mPartKeys[m_wszPartId];
  for (const auto& [iNumber, iWritten] : m_vKeysPending) {
    const int iFifths = itTranspose == m_mPartTranspose.end() || iWritten < -7 || iWritten > 7
                            ? iWritten
                            : Get_iFifthsMoved(iWritten, itTranspose->second);
    if (iNumber == 0) {
      for (const auto& staffKey : mKeys)
        if (staffKey.second != iFifths) m_bKeyChanged = true;
      mKeys.emplace(0, iFifths);
    } else {
      const auto itStaff = mKeys.count(iNumber) ? mKeys.find(iNumber) : mKeys.find(0);
      if (itStaff == mKeys.end()) mKeys.emplace(iNumber, iFifths);
      else if (itStaff->second != iFifths) m_bKeyChanged = true;
    }
    if (!m_bKeySignature && Get_eKeySignature(iFifths, &m_eKeySignature)) m_bKeySignature = true;
  }
  m_vKeysPending.clear();
}

void QvUIFileIO_MUSICXML::Read_End_TIME(const pugi::xml_node& node) {
  // Any whole number of beats of a standard note value makes a bar; the notation shows the
  // score's first meter, or the nearest one it has.
  double fQuarters = 0.0;
  unsigned nBeats = 0, nBeatType = 0;
  if (!Get_Meter(node, &fQuarters, &nBeats, &nBeatType)) return;
  m_nBeats = nBeats;
  m_nBeatType = nBeatType;
  const std::wstring wszMeter = Get_wszMeter(nBeats, nBeatType);
  if (m_wszFirstMeter.empty()) {
    m_wszFirstMeter = wszMeter;
    bool bExact = false;
    if (Get_eShownMeter(nBeats, nBeatType, &m_eTimeSignature, &bExact)) m_bTimeSignature = true;
    if (!bExact)
      Add_wszProblem(L"meter", L"The notation has no meter " + wszMeter + L": it shows " +
                                   Get_wszMeter(m_bTimeSignature ? m_eTimeSignature : QV_TIMESIGNATURE_DEFAULT) +
                                   L" in its place, and every bar keeps its length.\n");
  } else if (wszMeter != m_wszFirstMeter && m_wszMeterChange.empty()) {
    m_wszMeterChange = L"to " + wszMeter + L" in bar " + std::to_wstring(m_ziMeasure + 1);
  }
}

void QvUIFileIO_MUSICXML::Read_End_TRANSPOSE(const pugi::xml_node& node) {
  // Notes from here sound by the new interval; the part's staves keep its first.
  const int iOctaves = std::min(std::max(Get_iChild(node, "octave-change", 0), -10), 10);
  const std::pair<int, int> interval(std::min(std::max(Get_iChild(node, "chromatic", 0), -48), 48) + 12 * iOctaves,
                                     std::min(std::max(Get_iChild(node, "diatonic", 0), -28), 28) + 7 * iOctaves);
  m_mPartTranspose[m_wszPartId] = interval.first;
  // A part that starts in concert pitch keeps it.
  const auto itFirst = m_mPartFirstTranspose.emplace(m_wszPartId, m_ziMeasure == 0 ? interval : std::make_pair(0, 0)).first;
  if (itFirst->second != interval) m_bTransposeChanged = true;
}

void QvUIFileIO_MUSICXML::Read_End_TIE(const pugi::xml_node& node) {
  // The sounding tie and the drawn one mean the same to the notation; programs write both, or one.
  const std::string szType = node.attribute("type").value();
  if (szType == "start" || szType == "let-ring") m_bTieStart = true;
  if (szType == "stop") m_bTieStop = true;
  if (szType == "continue") m_bTieStart = m_bTieStop = true;
}

namespace {

// The number a tempo text starts with ("112.5", "c. 60" is no number): 0 for none.
double Get_fTempoText(const std::wstring& wszText) {
  float fValue = 0.0f;
  return QvGenericUtilsParser::Get_fValue(boost::algorithm::trim_copy(wszText), fValue) && std::isfinite(fValue) && fValue > 0.0f ? fValue : 0.0;
}

}  // namespace

void QvUIFileIO_MUSICXML::Take_fTempo(double fQuartersPerMinute) {
  if (!(fQuartersPerMinute > 0.0)) return;
  // The earliest tempo of the score sets the slide's, whichever part gives it.
  const double fAt = m_fBarStart + m_fInBar;
  if (m_fTempo > 0.0 && fAt >= m_fTempoAt - 1e-9) return;
  m_fTempo = fQuartersPerMinute;
  m_fTempoAt = fAt;
}

void QvUIFileIO_MUSICXML::Read_End_SOUND(const pugi::xml_node& node) {
  // The sounding tempo counts quarters a minute, whatever the mark beside it shows.
  if (const pugi::xml_attribute tempo = node.attribute("tempo")) Take_fTempo(Get_fTempoText(Wide(tempo.value())));
}

void QvUIFileIO_MUSICXML::Read_End_DIRECTION(const pugi::xml_node& node) {
  // A metronome mark plays only where no "sound" of its direction says the tempo.
  if (node.child("sound").attribute("tempo")) return;
  for (const pugi::xml_node type : node.children("direction-type")) {
    const pugi::xml_node metronome = type.child("metronome");
    const double fPerMinute = Get_fTempoText(Wide(metronome.child_value("per-minute")));
    qvNoteDuration eUnit = QV_NOTEDURATION_QUARTER;
    if (!metronome || fPerMinute <= 0.0 || !Get_eNoteDuration(Wide(metronome.child_value("beat-unit")), &eUnit)) continue;
    int nDots = 0;
    for (pugi::xml_node dot = metronome.child("beat-unit-dot"); dot && nDots < 4; dot = dot.next_sibling("beat-unit-dot")) ++nDots;
    Take_fTempo(fPerMinute * QvMusicXml_fValueQuarters(eUnit) * (2.0 - std::pow(0.5, nDots)));
    return;
  }
}

void QvUIFileIO_MUSICXML::Read_End_STAFF_LINES(qvMxmlElement eElement, const pugi::xml_node& node) {
  const pugi::xml_node details = node.parent();
  const int iIndex = std::max(1, Get_iAttribute(details, "number", 1)) - 1;
  std::vector<boost::shared_ptr<QvStaff>>& vspPart = Get_vspPartStaves();
  if (iIndex < static_cast<int>(vspPart.size())) {
    const boost::shared_ptr<QvStaff>& spStaff = vspPart[iIndex];
    if (spStaff->Get_eStaffType() == QV_STAFFTYPE_TAB && spStaff->Get_nTotalNotes() == 0) {
      const qvStaff eTab = Get_eTabStaff(Element_Get_iValue(eElement));
      spStaff->Set_eStaff(eTab);
      // A group begun by this staff alone is the instrument the staff turned out to be.
      if (m_spOpenStaffGroup && m_spOpenStaffGroup->Get_nItems(0) == 1)
        m_spOpenStaffGroup->Set_eInstrument(QvInstrumentKind::Get_eTabInstrument(eTab));
    }
  }
}

void QvUIFileIO_MUSICXML::Read_End_STAFF_TUNING(const pugi::xml_node& node) {
  qvNote eStep;
  const int iOctave = Get_iChild(node, "tuning-octave", -1);
  if (QvMusicUtils::Get_eNote(boost::algorithm::trim_copy(Wide(node.child("tuning-step").child_value())), &eStep) &&
      iOctave >= 0 && iOctave <= 9)
    m_viTuningNotes.push_back(QvMusicUtils::NoteOctave_To_MidiNumber(eStep, iOctave));
}

void QvUIFileIO_MUSICXML::Read_End_STAFF_DETAILS(const pugi::xml_node& node) {
  const int iIndex = std::max(1, Get_iAttribute(node, "number", 1)) - 1;
  std::vector<boost::shared_ptr<QvStaff>>& vspPart = Get_vspPartStaves();
  if (!m_viTuningNotes.empty() && iIndex < static_cast<int>(vspPart.size())) vspPart[iIndex]->Set_viTuningNotes(m_viTuningNotes);
  m_viTuningNotes.clear();
}

void QvUIFileIO_MUSICXML::Read_NoteTuplets(const pugi::xml_node& note) {
  m_eNoteTuplet = QV_GROUPSTATE_NONE;
  int& iOpen = m_mOpenTuplets[Get_iChild(note, "voice", 1)];
  for (const pugi::xml_node notations : note.children("notations")) {
    for (const pugi::xml_node tuplet : notations.children("tuplet")) {
      const std::string szType = tuplet.attribute("type").value();
      const int iNumber = std::max(1, Get_iAttribute(tuplet, "number", 1));
      if (szType == "start" && iOpen == 0) {
        iOpen = iNumber;
        m_eNoteTuplet = m_eNoteTuplet == QV_GROUPSTATE_END ? QV_GROUPSTATE_END : QV_GROUPSTATE_BEGIN;
      } else if (szType == "stop" && iNumber == iOpen) {
        iOpen = 0;
        // A bracket of one note is no group.
        m_eNoteTuplet = m_eNoteTuplet == QV_GROUPSTATE_BEGIN ? QV_GROUPSTATE_NONE : QV_GROUPSTATE_END;
      }
    }
  }
}

void QvUIFileIO_MUSICXML::Read_End_NOTE(const pugi::xml_node& node) {
  Take_PendingKey();
  if (!m_bGrace) Read_NoteTuplets(node);
  // The staff a note lies on is its own; a direction's "staff" before it says nothing of it.
  m_iNoteStaff = Get_iChild(node, "staff", 0);
  m_iNoteVoice = Get_iChild(node, "voice", 1);
  if (m_bGrace) {
    ++m_nGraceNotes;
  } else {
    if (m_iNoteKind == 3) Read_REST();
    else Read_NOTE(Element_Get_iValue(QV_MXML_ELEMENT_STRING) != 0);
  }
  Reset_NoteReading();
}

void QvUIFileIO_MUSICXML::Read_End_BEAM(const pugi::xml_node& node, const std::wstring& wszText) {
  qvGroupState eState;
  // A beam without a number is the first, as the standard has it.
  const int iLevel = std::min(std::max(Get_iAttribute(node, "number", 1), 0), 99) - 1;
  if (QvMusicUtils::Get_eGroupState(boost::algorithm::trim_copy(wszText).c_str(), &eState)) m_mPendingBeamStates[iLevel] = eState;
}

// ---- Notes and rests -----------------------------------------------------------------------------

// One piece of a read note: its value, its share of the note's time from fStart, and its ties to
// the pieces beside it (the first from the note before, the last to the next).
boost::shared_ptr<QvNote> QvUIFileIO_MUSICXML::Make_NotePiece(int iMidi, bool bTab, qvNoteDuration eValue,
                                                              int nDuration, double fShare, double fStart,
                                                              double fLength, std::size_t zi, std::size_t nPieces) {
  const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iMidi));
  QvItem::ColorMap_Register(spNote);
  m_mNoteVoices[spNote.get()] = m_iNoteVoice;
  if (bTab) {
    const int nLines = std::min(std::max(Element_Get_iValue(QV_MXML_ELEMENT_STAFF_LINES), 0), 99);
    const int iString = std::min(std::max(Element_Get_iValue(QV_MXML_ELEMENT_STRING), 0), 99);
    spNote->Set_ziString(static_cast<unsigned>(std::max(0, nLines - iString)));
    spNote->Set_ziFret(static_cast<unsigned>(std::max(0, Element_Get_iValue(QV_MXML_ELEMENT_FRET))));
  }
  spNote->m_engraving.iDivisionsDuration = static_cast<int>(std::lround(nDuration * fShare));
  spNote->Set_eNoteDuration(eValue);
  spNote->m_engraving.bDotted = eValue == QV_NOTEDURATION_DOTTED_HALF || eValue == QV_NOTEDURATION_DOTTED_QUARTER ||
                                eValue == QV_NOTEDURATION_DOTTED_EIGHTH;
  spNote->m_eNotationSymbol = QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(eValue, QV_SYMBOLTYPE_NOTE);
  spNote->Set_fBeat(QV_ITEMBEAT_TIME, fStart, true);
  spNote->Set_fBeat(QV_ITEMBEAT_DURATION, fLength * fShare, true);
  spNote->m_nImportActualNotes = Element_Get_iValue(QV_MXML_ELEMENT_ACTUAL_NOTES);
  spNote->m_nImportNormalNotes = Element_Get_iValue(QV_MXML_ELEMENT_NORMAL_NOTES);
  spNote->m_engraving.iDynamics = m_eDynamics;
  if (m_bCue) spNote->Set_wszMetadata(L"CUE", L"yes");
  Read_NOTE_STEM_CHORD_BEAM_TIESLUR_TUPLET(spNote);
  // The pieces are tied among themselves, the first from the note before, the last to the next.
  spNote->m_eImportTie = Get_eTieMark(zi > 0 || m_bTieStop, zi + 1 < nPieces || m_bTieStart);
  if (zi > 0) {
    spNote->Set_viBeamStates(std::vector<int>(QV_BEAMNUMBER_COUNT, QV_GROUPSTATE_NONE));
    if (spNote->m_eImportTuplet == QV_GROUPSTATE_BEGIN) spNote->m_eImportTuplet = QV_GROUPSTATE_NONE;
  }
  if (zi + 1 < nPieces && spNote->m_eImportTuplet == QV_GROUPSTATE_END) spNote->m_eImportTuplet = QV_GROUPSTATE_NONE;
  return spNote;
}

bool QvUIFileIO_MUSICXML::Read_NOTE(bool bTab) {
  if (!m_bChord) Flush_PendingPieces();
  const int nDuration = std::max(0, Element_Get_iValue(QV_MXML_ELEMENT_DURATION));
  const double fLength = Get_fNoteQuarters(nDuration, m_nDivisions, boost::algorithm::trim_copy(Element_Get_wszValue(QV_MXML_ELEMENT_TYPE)), m_nDots,
                                           Element_Get_iValue(QV_MXML_ELEMENT_ACTUAL_NOTES), Element_Get_iValue(QV_MXML_ELEMENT_NORMAL_NOTES));
  const boost::shared_ptr<QvStaff> spStaff = Get_spActiveStaff();
  const double fStart = m_bChord && m_spLastNote ? m_spLastNote->Get_fBeat(QV_ITEMBEAT_TIME) : m_fBarStart + m_fInBar;
  // A note that cannot be made still takes its time, so that the notes after it keep theirs.
  if (!m_bChord) m_fInBar += fLength;

  qvNoteDuration eDuration = QV_NOTEDURATION_QUARTER;
  const std::wstring wszType = Element_Get_wszValue(QV_MXML_ELEMENT_TYPE);
  if (!wszType.empty()) Get_eNoteDuration(wszType, &eDuration);
  const std::wstring wszStep = Element_Get_wszValue(QV_MXML_ELEMENT_STEP);
  const int iOctave = Element_Get_iValue(QV_MXML_ELEMENT_OCTAVE);
  const int iAlter = Element_Get_iValue(QV_MXML_ELEMENT_ALTER);
  qvNote eStep;
  const bool bStep = wszStep.size() == 1 && QvMusicUtils::Get_eNote(wszStep, &eStep);
  const bool bOctave = iOctave >= 0 && iOctave <= 9;
  const auto itTranspose = m_mPartTranspose.find(m_wszPartId);
  const int iTranspose = itTranspose == m_mPartTranspose.end() ? 0 : std::min(std::max(itTranspose->second, -48), 48);
  const int iMidi = bStep && bOctave ? 12 * (iOctave + 1) + static_cast<int>(eStep) % 12 + (iAlter >= -2 && iAlter <= 2 ? iAlter : 0) + iTranspose : -1;
  if (!QvIsMidiNote(iMidi)) {
    Add_wszProblem(L"pitch", L"Could not create NOTE: the pitch " + wszStep + std::to_wstring(iOctave) + L" (" + std::to_wstring(nDuration) +
                                 L" divisions, " + (wszType.empty() ? std::wstring(L"no type") : wszType) + L") cannot be played.\n");
    return true;
  }
  // A value the notation has no symbol for is shown as tied notes of values it has, which share
  // the note's time as the values share the written one (a tuplet's too).
  const std::vector<qvNoteDuration> veValues = Get_veShownValues(eDuration, m_nDots);
  double fWritten = 0.0;
  for (const qvNoteDuration eValue : veValues) fWritten += QvMusicXml_fValueQuarters(eValue);
  std::vector<boost::shared_ptr<QvNote>> vspPieces;
  double fPieceStart = fStart;
  for (std::size_t zi = 0; zi < veValues.size(); ++zi) {
    const double fShare = veValues.size() == 1 || fWritten <= 0.0 ? 1.0 : QvMusicXml_fValueQuarters(veValues[zi]) / fWritten;
    vspPieces.push_back(
        Make_NotePiece(iMidi, bTab, veValues[zi], nDuration, fShare, fPieceStart, fLength, zi, veValues.size()));
    fPieceStart += fLength * fShare;
  }
  m_vMeasureNotes.emplace_back(spStaff, vspPieces.front());
  m_spLastNote = vspPieces.front();
  if (vspPieces.size() > 1) m_vPendingPieces.emplace_back(spStaff, std::vector<boost::shared_ptr<QvNote>>(vspPieces.begin() + 1, vspPieces.end()));
  return true;
}

void QvUIFileIO_MUSICXML::Flush_PendingPieces() {
  for (std::size_t ziPiece = 0;; ++ziPiece) {
    bool bAny = false;
    for (const auto& pending : m_vPendingPieces) {
      if (ziPiece >= pending.second.size()) continue;
      m_vMeasureNotes.emplace_back(pending.first, pending.second[ziPiece]);
      bAny = true;
    }
    if (!bAny) break;
  }
  m_vPendingPieces.clear();
}

bool QvUIFileIO_MUSICXML::Read_REST() {
  Flush_PendingPieces();
  const int nDuration = std::max(0, Element_Get_iValue(QV_MXML_ELEMENT_DURATION));
  const std::wstring wszType = Element_Get_wszValue(QV_MXML_ELEMENT_TYPE);
  const double fLength = Get_fNoteQuarters(nDuration, m_nDivisions, boost::algorithm::trim_copy(wszType), m_nDots,
                                           Element_Get_iValue(QV_MXML_ELEMENT_ACTUAL_NOTES), Element_Get_iValue(QV_MXML_ELEMENT_NORMAL_NOTES));
  qvNoteDuration eDuration = QV_NOTEDURATION_QUARTER;
  std::wstring wszMeasure;
  Attribute_Get_wszValue(QV_MXML_ELEMENT_REST, L"measure", wszMeasure);
  bool bMade = true;
  if (wszType.empty()) {
    if (wszMeasure == L"yes") eDuration = QV_NOTEDURATION_WHOLE;
    else if (nDuration == 0) bMade = false;
  } else {
    bMade = Get_eNoteDuration(wszType, &eDuration);
  }
  if (!bMade) {
    Add_wszProblem(L"rest", L"Could not create REST: a rest of " + std::to_wstring(nDuration) + L" divisions and type \"" + wszType + L"\".\n");
    m_fInBar += fLength;
    return true;
  }
  const boost::shared_ptr<QvStaff> spStaff = Get_spActiveStaff();
  const boost::shared_ptr<QvNote> spRest = boost::make_shared<QvNote>();
  QvItem::ColorMap_Register(spRest);
  spRest->Set_eNoteDuration(eDuration);
  spRest->m_eNotationSymbol = QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(eDuration, QV_SYMBOLTYPE_REST);
  spRest->Set_fBeat(QV_ITEMBEAT_TIME, m_fBarStart + m_fInBar, true);
  spRest->Set_fBeat(QV_ITEMBEAT_DURATION, fLength, true);
  if (m_bCue) spRest->Set_wszMetadata(L"CUE", L"yes");
  spRest->m_nImportActualNotes = Element_Get_iValue(QV_MXML_ELEMENT_ACTUAL_NOTES);
  spRest->m_eImportTuplet = m_eNoteTuplet;
  m_fInBar += fLength;
  m_vMeasureNotes.emplace_back(spStaff, spRest);
  m_spLastNote = spRest;
  return true;
}

void QvUIFileIO_MUSICXML::Read_NOTE_STEM_CHORD_BEAM_TIESLUR_TUPLET(const boost::shared_ptr<QvNote>& spNote) {
  qvStemDirection eStem;
  const std::wstring wszStem = Element_Get_wszValue(QV_MXML_ELEMENT_STEM);
  if (!wszStem.empty() && Get_eStemDirection(boost::algorithm::trim_copy(wszStem), &eStem)) spNote->Set_eStemDirection(eStem);
  if (m_bChord) spNote->m_bImportChord = true;
  if (!m_mPendingBeamStates.empty()) {
    std::vector<int> viStates;
    spNote->Get_viBeamStates(viStates);
    viStates.resize(QV_BEAMNUMBER_COUNT, QV_GROUPSTATE_NONE);
    for (const auto& state : m_mPendingBeamStates)
      if (state.first >= 0 && state.first < static_cast<int>(viStates.size())) viStates[state.first] = state.second;
    spNote->Set_viBeamStates(viStates);
  }
  std::wstring wszType;
  if (Attribute_Get_wszValue(QV_MXML_ELEMENT_TIE, L"type", wszType) && !wszType.empty()) spNote->m_eImportTie = Get_eMark(wszType);
  spNote->m_eImportTuplet = m_eNoteTuplet;
}

void QvUIFileIO_MUSICXML::Reset_NoteReading() {
  Element_Set_wszValue(QV_MXML_ELEMENT_STEP, L"C");
  for (const qvMxmlElement eText : {QV_MXML_ELEMENT_TYPE, QV_MXML_ELEMENT_STEM, QV_MXML_ELEMENT_BEAM, QV_MXML_ELEMENT_NORMAL_TYPE,
                                     QV_MXML_ELEMENT_HAMMER_ON, QV_MXML_ELEMENT_PULL_OFF, QV_MXML_ELEMENT_SYLLABIC, QV_MXML_ELEMENT_TEXT})
    Element_Set_wszValue(eText, L"");
  Element_Set_wszValue(QV_MXML_ELEMENT_ACCIDENTAL, L"natural");
  Element_Set_iValue(QV_MXML_ELEMENT_ALTER, 0);
  Element_Set_iValue(QV_MXML_ELEMENT_OCTAVE, 4);
  Element_Set_iValue(QV_MXML_ELEMENT_DURATION, 4);
  // A note without "staff" lies on its part's first staff.
  Element_Set_iValue(QV_MXML_ELEMENT_STAFF, 0);
  for (const qvMxmlElement eNumber : {QV_MXML_ELEMENT_VOICE, QV_MXML_ELEMENT_ACTUAL_NOTES, QV_MXML_ELEMENT_NORMAL_NOTES,
                                       QV_MXML_ELEMENT_STRING, QV_MXML_ELEMENT_FRET})
    Element_Set_iValue(eNumber, 0);
  m_iNoteKind = 2;
  m_bChord = m_bGrace = m_bCue = m_bTieStart = m_bTieStop = false;
  m_eNoteTuplet = QV_GROUPSTATE_NONE;
  m_nDots = 0;
  m_mPendingBeamStates.clear();
  Clear_spAttributes(QV_MXML_ELEMENT_TIE);
  Clear_spAttributes(QV_MXML_ELEMENT_TUPLET);
  Clear_spAttributes(QV_MXML_ELEMENT_REST);
}

// ---- Staves --------------------------------------------------------------------------------------

void QvUIFileIO_MUSICXML::Read_CLEF(const pugi::xml_node& node) {
  const std::wstring wszSign = boost::algorithm::trim_copy(Wide(node.child("sign").child_value()));
  const int iLine = Get_iChild(node, "line", static_cast<int>(Get_nDefaultClefLine(wszSign)));
  qvStaff eStaff;
  if (!Get_eStaff(wszSign, static_cast<unsigned>(std::max(0, iLine)), &eStaff)) {
    Add_wszProblem(L"clef", L"Could not read staff clef \"" + wszSign + L"\" on line " + std::to_wstring(iLine) + L": its staff is shown in the treble clef.\n");
    return;
  }
  // The clef's number counts the staves of its part; a clef without one is the part's first.
  const int iIndex = std::max(1, Get_iAttribute(node, "number", 1)) - 1;
  std::vector<boost::shared_ptr<QvStaff>>& vspPart = Get_vspPartStaves();
  if (iIndex < static_cast<int>(vspPart.size())) {
    // A clef before the staff's first note sets its kind; a later change of clef keeps the staff.
    if (vspPart[iIndex]->Get_nTotalNotes() == 0) vspPart[iIndex]->Set_eStaff(eStaff);
    return;
  }
  vspPart.push_back(New_spStaff(eStaff));
}

boost::shared_ptr<QvStaff> QvUIFileIO_MUSICXML::New_spStaff(qvStaff eStaff) {
  const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(eStaff);
  QvItem::ColorMap_Register(spStaff);
  m_vspStavesRead.push_back(spStaff);
  // One group a part: a voice and a piano are two groups, the piano's hands one group of two staves.
  if (!m_spOpenStaffGroup || Get_vspPartStaves().empty()) {
    // A part of staves of notes is grouped as a guitar's until its tablature says otherwise.
    const qvInstrument eTabInstrument = QvInstrumentKind::Get_eTabInstrument(eStaff);
    const qvInstrument eInstrument = eTabInstrument == QV_INSTRUMENT_KEYBOARD ? QV_INSTRUMENT_GUITAR : eTabInstrument;
    // The group is the part: the part list's name names it, as the notation's group choice shows it.
    const auto itName = m_mPartNames.find(m_wszPartId);
    m_spOpenStaffGroup = boost::make_shared<QvStaffGroup>(itName == m_mPartNames.end() ? L"" : itName->second.c_str(), eInstrument);
    QvItem::ColorMap_Register(m_spOpenStaffGroup);
    m_vspStaffGroupsRead.push_back(m_spOpenStaffGroup);
  }
  // Sorted once, when the score was read whole: a sort at every staff made a part of thousands of
  // staves take minutes.
  m_spOpenStaffGroup->Add_spStaffRef_ForIO(spStaff);
  return spStaff;
}

boost::shared_ptr<QvStaff> QvUIFileIO_MUSICXML::Get_spActiveStaff() {
  std::vector<boost::shared_ptr<QvStaff>>& vspPart = Get_vspPartStaves();
  // Notes before any clef of their part go to a treble staff of that part.
  if (vspPart.empty()) vspPart.push_back(New_spStaff(QV_STAFF_TREBLE_CLEF));
  const int iIndex = std::max(1, m_iNoteStaff) - 1;
  return iIndex < static_cast<int>(vspPart.size()) ? vspPart[iIndex] : vspPart.front();
}

boost::shared_ptr<QvStaff> QvUIFileIO_MUSICXML::Get_spClonedStaff(const boost::shared_ptr<QvStaff>& spTab) {
  boost::shared_ptr<QvStaff>& spClone = m_mClonedStaves[spTab];
  if (!spClone) {
    const qvStaff eTab = spTab->Get_eStaff();
    spClone = New_spStaff(QvInstrumentKind::Of(QvInstrumentKind::Get_eTabInstrument(eTab)).eClef);
  }
  return spClone;
}

double QvUIFileIO_MUSICXML::Get_fBeatsPerBar() const { return 4.0 * m_nBeats / m_nBeatType; }

// ---- Measure passes ------------------------------------------------------------------------------

namespace {

// A beam whose notes change staff (a piano's hands sharing one run) is a beam on each staff: the
// notes that follow one another on a staff keep theirs, a note alone on its staff is unbeamed. The
// notes are one voice's since the last hand-over, in the order the file gives them.
void Split_CrossStaffBeams(const std::vector<std::pair<boost::shared_ptr<QvStaff>, boost::shared_ptr<QvNote>>>& vNotes) {
  // The states of a note and of the chord notes after it change alike.
  const auto change = [&](std::size_t ziNote, bool bEnds) {
    for (std::size_t zi = ziNote; zi < vNotes.size() && (zi == ziNote || vNotes[zi].second->m_bImportChord); ++zi) {
      QvNote& note = *vNotes[zi].second;
      std::vector<int> viStates;
      note.Get_viBeamStates(viStates);
      for (int& iState : viStates) {
        if (bEnds) iState = iState == QV_GROUPSTATE_BEGIN ? QV_GROUPSTATE_NONE : iState == QV_GROUPSTATE_CONTINUE ? QV_GROUPSTATE_END : iState;
        else iState = iState == QV_GROUPSTATE_END ? QV_GROUPSTATE_NONE : iState == QV_GROUPSTATE_CONTINUE ? QV_GROUPSTATE_BEGIN : iState;
      }
      // A note left alone has no beam at any level.
      if (!viStates.empty() && viStates[0] == QV_GROUPSTATE_NONE) std::fill(viStates.begin(), viStates.end(), QV_GROUPSTATE_NONE);
      note.Set_viBeamStates(viStates);
    }
  };
  std::size_t ziOpen = vNotes.size();  // the last note of the open beam
  for (std::size_t zi = 0; zi < vNotes.size(); ++zi) {
    const QvNote& note = *vNotes[zi].second;
    const qvGroupState eState = note.Get_eBeamState(0);
    if (note.m_bImportChord || eState == QV_GROUPSTATE_NONE) continue;
    const bool bJoins = eState == QV_GROUPSTATE_CONTINUE || eState == QV_GROUPSTATE_END;
    if (bJoins && ziOpen < vNotes.size() && vNotes[ziOpen].first != vNotes[zi].first) {
      change(ziOpen, true);
      change(zi, false);
    }
    const qvGroupState eNow = note.Get_eBeamState(0);
    ziOpen = eNow == QV_GROUPSTATE_BEGIN || eNow == QV_GROUPSTATE_CONTINUE ? zi : vNotes.size();
  }
}

}  // namespace

void QvUIFileIO_MUSICXML::Create_vspMeasureNotes(qvMxmlElement /*eElement*/) {
  Flush_PendingPieces();
  Split_CrossStaffBeams(m_vMeasureNotes);
  // Each staff's notes of the measure, in document order, are grouped among themselves.
  std::vector<boost::shared_ptr<QvStaff>> vspStaves;
  for (const auto& entry : m_vMeasureNotes)
    if (std::find(vspStaves.begin(), vspStaves.end(), entry.first) == vspStaves.end()) vspStaves.push_back(entry.first);
  for (const boost::shared_ptr<QvStaff>& spStaff : vspStaves) {
    std::vector<boost::shared_ptr<QvNote>> vspNotes;
    const bool bClone = spStaff->Get_eStaffType() == QV_STAFFTYPE_TAB && m_eSoftware == QV_MXML_SOFTWARE_GUITARPRO;
    for (const auto& entry : m_vMeasureNotes) {
      if (entry.first != spStaff) continue;
      // A GuitarPro tablature is mirrored, rests included, on a five-line staff of its own.
      if (bClone) {
        const boost::shared_ptr<QvStaff> spClone = Get_spClonedStaff(spStaff);
        if (const boost::shared_ptr<QvNote> spCopy = boost::dynamic_pointer_cast<QvNote>(entry.second->Get_spNewCopy())) {
          spCopy->Set_eStaff(spClone->Get_eStaff());
          spCopy->Set_spParentItem(spClone);
          spClone->Get_pvspItems(0)->push_back(spCopy);
          entry.second->Set_spClone(spCopy);
          m_spCloneStaff = spClone;
        }
      }
      // A tablature shows no rests.
      if (spStaff->Get_eStaffType() == QV_STAFFTYPE_TAB && entry.second->Get_eSymbolType() == QV_SYMBOLTYPE_REST) continue;
      // Filed as QvStaff::Add_spNote files a note, without sorting the staff at every note: the
      // staves are sorted once, when the score was read whole.
      entry.second->Set_eStaff(spStaff->Get_eStaff());
      entry.second->Set_spParentItem(spStaff);
      spStaff->Get_pvspItems(0)->push_back(entry.second);
      vspNotes.push_back(entry.second);
    }
    s_spCloneStaffOfRead = m_spCloneStaff;
    Read_MEASURE_CHORDS(spStaff, vspNotes);
    Read_MEASURE_BEAMS(spStaff, vspNotes);
    Read_MEASURE_TIES(spStaff, vspNotes);
    Read_MEASURE_TUPLETS(spStaff, vspNotes);
    s_spCloneStaffOfRead.reset();
  }
  m_vMeasureNotes.clear();
  m_spLastNote.reset();
}

namespace {

boost::shared_ptr<QvNoteGroup> Open_spGroup(qvNoteGroup eKind, const boost::shared_ptr<QvNote>& spNote) {
  const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>(eKind);
  QvItem::ColorMap_Register(spGroup);
  if (spNote) spGroup->Add_spNoteRef_ForIO(spNote);
  return spGroup;
}

// The last note of a tie that no note ends keeps its start, so that the score is written back
// with the start and no stop, as it came.
void Keep_UnendedTie(const boost::shared_ptr<QvNoteGroup>& spTie) {
  if (!spTie || spTie->Get_nNotes() == 0) return;
  if (const boost::shared_ptr<QvNote> spLast = spTie->Get_spNoteRef(spTie->Get_nNotes() - 1))
    spLast->Set_wszMetadata(QvUIFileIO_MUSICXML::kwszUnendedTie, L"start");
}

// A group of two notes or more joins the staff; a smaller one is dropped. No group is open after.
void Finish_Group(boost::shared_ptr<QvNoteGroup>& spGroup, const boost::shared_ptr<QvStaff>& spStaff,
                  std::vector<boost::shared_ptr<QvNoteGroup>>* pvspFinished = nullptr) {
  if (spGroup && spGroup->Get_nNotes() >= 2) {
    // The notes joined without ordering or linking (per note, a chord of many would take the
    // square of its count): both once here.
    spGroup->Finish_ForIO();
    spGroup->OnChildNoteChanged();
    spStaff->Add_spNoteGroup(spGroup);
    if (s_spCloneStaffOfRead) s_spCloneStaffOfRead->Create_spClonedNoteGroup(spGroup);
    if (pvspFinished) pvspFinished->push_back(spGroup);
  }
  spGroup.reset();
}

// Ties and tuplets: a start opens, a stop closes, and every note between joins.
void Read_MarkedGroups(qvNoteGroup eKind, const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes,
                       qvGroupState QvNote::*pMark) {
  boost::shared_ptr<QvNoteGroup> spGroup;
  int nActual = 0;
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    if (!spNote) continue;
    const qvGroupState eMark = (*spNote).*pMark;
    if (!spGroup) {
      if (eMark != QV_GROUPSTATE_BEGIN) continue;
      spGroup = Open_spGroup(eKind, spNote);
      nActual = spNote->m_nImportActualNotes;
      continue;
    }
    if (eMark == QV_GROUPSTATE_BEGIN) continue;
    spGroup->Add_spNoteRef_ForIO(spNote);
    // The outer bracket of nested tuplets counts the fewest notes: its inner notes' time
    // modifications multiply its ratio by their own brackets'.
    if (spNote->m_nImportActualNotes > 0 && (nActual <= 0 || spNote->m_nImportActualNotes < nActual)) nActual = spNote->m_nImportActualNotes;
    if (eMark != QV_GROUPSTATE_END) continue;
    if (eKind == QV_NOTEGROUP_N_TUPLET) spGroup->Set_eTuplet(QvMusicUtils::Get_eTuplet(nActual));
    Finish_Group(spGroup, spStaff);
  }
}

}  // namespace

void QvUIFileIO_MUSICXML::Read_MEASURE_CHORDS(const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  // The notation's chord holds notes of one length; a file's chord may hold notes of several,
  // each of which sounds its own: the notes of each length form a chord of their own, and a note
  // alone in its length stands beside them.
  std::vector<boost::shared_ptr<QvNote>> vspChord;
  const auto finishChord = [&]() {
    // By length in millionths of a quarter, so that a chord of many notes costs no more than its count.
    const auto key = [](const boost::shared_ptr<QvNote>& spNote) { return std::llround(spNote->Get_fBeat(QV_ITEMBEAT_DURATION) * 1e6); };
    std::map<long long, unsigned> mCount;
    for (const boost::shared_ptr<QvNote>& spNote : vspChord) ++mCount[key(spNote)];
    std::map<long long, boost::shared_ptr<QvNoteGroup>> mGroups;
    for (const boost::shared_ptr<QvNote>& spNote : vspChord) {
      const long long nKey = key(spNote);
      if (mCount[nKey] < 2) continue;
      boost::shared_ptr<QvNoteGroup>& spGroup = mGroups[nKey];
      if (!spGroup) spGroup = Open_spGroup(QV_NOTEGROUP_CHORD, spNote);
      else spGroup->Add_spNoteRef_ForIO(spNote);
    }
    // In the order of their first notes, as the file gives them.
    for (const boost::shared_ptr<QvNote>& spNote : vspChord) {
      const auto it = mGroups.find(key(spNote));
      if (it != mGroups.end() && it->second && it->second->Get_spNoteRef(0) == spNote) Finish_Group(it->second, spStaff);
    }
    vspChord.clear();
  };
  // A chord is a note and the "chord" notes after it, struck with it. A chord whose notes lie on
  // two staves (a hand reaching over to the other staff) gives each staff its share: a staff's
  // first "chord" note of it follows a note of that staff struck earlier, and starts a chord of
  // its own there instead of joining that note's.
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    if (!spNote) continue;
    const bool bStruckTogether = !vspChord.empty() && std::fabs(vspChord.front()->Get_fBeat(QV_ITEMBEAT_TIME) -
                                                                 spNote->Get_fBeat(QV_ITEMBEAT_TIME)) < 1e-9;
    if (!spNote->m_bImportChord || !bStruckTogether) finishChord();
    vspChord.push_back(spNote);
  }
  finishChord();
}

namespace {

// One run of short notes: "begin", "continue" ... "end" on each of a note's beam lines. With
// bStates the lines become beam states as a file would give them: the first line joins the whole
// run, a deeper line joins the neighbours that have it too, and a note alone on it gets a hook
// towards the run.
void FlagNotesAsBeam(const std::vector<boost::shared_ptr<QvNote>>& vspRun, bool bStates) {
  const std::size_t nRun = vspRun.size();
  const auto lines = [&](std::size_t zi) {
    return zi < nRun ? std::max(0, QvMusicUtils::Get_nBeamLines(vspRun[zi]->Get_eNoteDuration())) : 0;
  };
  for (std::size_t zi = 0; zi < nRun; ++zi) {
    const boost::shared_ptr<QvNote>& spNote = vspRun[zi];
    const wchar_t* wszWord = zi == 0 ? L"begin" : zi + 1 == nRun ? L"end" : L"continue";
    const int nLines = lines(zi);
    for (int iBeam = 1; iBeam <= nLines; ++iBeam) spNote->m_mImportBeams[iBeam] = wszWord;
    if (!bStates) continue;
    std::vector<int> viStates(QvNote::kBeamLevels, QV_GROUPSTATE_NONE);
    const int nLevels = std::min<int>(std::max(nLines, 1), QvNote::kBeamLevels);
    for (int iLevel = 0; iLevel < nLevels; ++iLevel) {
      const bool bBefore = zi > 0 && lines(zi - 1) > iLevel;
      const bool bAfter = lines(zi + 1) > iLevel;
      if (bBefore && bAfter) viStates[iLevel] = QV_GROUPSTATE_CONTINUE;
      else if (bAfter) viStates[iLevel] = QV_GROUPSTATE_BEGIN;
      else if (bBefore) viStates[iLevel] = QV_GROUPSTATE_END;
      else viStates[iLevel] = zi + 1 < nRun ? QV_GROUPSTATE_FORWARD_HOOK : QV_GROUPSTATE_BACKWARD_HOOK;
    }
    spNote->Set_viBeamStates(viStates);
  }
}

}  // namespace

void QvUIFileIO_MUSICXML::Gen_MEASURE_AUTOMATIC_BEAMS(const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  // A file that beams some notes itself has said how it wants them: its beams stand alone.
  bool bStates = true;
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes)
    if (spNote && spNote->Get_eBeamState(0) != QV_GROUPSTATE_NONE) bStates = false;
  std::vector<boost::shared_ptr<QvNote>> vspRun;
  const auto endRun = [&]() {
    if (vspRun.size() >= 2) FlagNotesAsBeam(vspRun, bStates);
    vspRun.clear();
  };
  // A run is beamed by the meter's beat groups, as engravers beam it (4/4 eighths in fours, 6/8 in
  // threes): a note starting in the next group starts a new beam.
  const std::vector<double> vfGroups = QvMusicUtils::Get_vfBeamGroups(m_nBeats, m_nBeatType);
  const auto GroupOf = [&](const QvNote& note) {
    double fAt = note.Get_fBeat(QV_ITEMBEAT_TIME) - m_fBarStart, fEnd = 0.0;
    int ziGroup = 0;
    for (const double f : vfGroups) {
      fEnd += f;
      if (fAt < fEnd - 1e-6) break;
      ++ziGroup;
    }
    return ziGroup;
  };
  int ziRunGroup = -1;
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    if (!spNote) continue;
    if (Get_bAutoBeamed(spNote->Get_eNoteDuration())) {
      // The notes of a chord share its onset and its group.
      const int ziGroup = GroupOf(*spNote);
      if (!vspRun.empty() && ziGroup != ziRunGroup) endRun();
      if (vspRun.empty()) ziRunGroup = ziGroup;
      vspRun.push_back(spNote);
    } else {
      endRun();
    }
  }
  endRun();
}

void QvUIFileIO_MUSICXML::Read_MEASURE_BEAMS(const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  if (m_eSoftware == QV_MXML_SOFTWARE_GUITARPRO) Gen_MEASURE_AUTOMATIC_BEAMS(vspNotes);
  boost::shared_ptr<QvNoteGroup> spGroup;
  std::vector<boost::shared_ptr<QvNoteGroup>> vspFinished;
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    if (!spNote) continue;
    const qvGroupState eState = spNote->Get_eBeamState(0);
    if (eState == QV_GROUPSTATE_BEGIN) {
      if (!spGroup) spGroup = Open_spGroup(QV_NOTEGROUP_BEAM, spNote);
    } else if (eState == QV_GROUPSTATE_CONTINUE || eState == QV_GROUPSTATE_END) {
      if (!spGroup) continue;
      spGroup->Add_spNoteRef_ForIO(spNote);
      if (eState == QV_GROUPSTATE_END) Finish_Group(spGroup, spStaff, &vspFinished);
    }
  }
  for (const boost::shared_ptr<QvNoteGroup>& spBeam : vspFinished) spBeam->Update_eBeamNumber_MAX_And_Segments();
}

void QvUIFileIO_MUSICXML::Read_MEASURE_TIES(const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  // A tie joins a note with the next note of its pitch in its own voice and on its staff, across
  // bars and whatever else sounds between, when that note ends it; a tie the next note does not
  // end ends with its note, so that a later stop never reaches back over the untied note between.
  // Another voice's note of the pitch is never the next note (as score programs play it), nor is
  // one that starts while the tied one still sounds.
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    if (!spNote || spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST) continue;
    const qvGroupState eMark = spNote->m_eImportTie;
    const auto itVoice = m_mNoteVoices.find(spNote.get());
    const std::tuple<QvStaff*, int, int> key(spStaff.get(), static_cast<int>(spNote->Get_eNote()),
                                             itVoice == m_mNoteVoices.end() ? 1 : itVoice->second);
    const auto itOpen = m_mOpenTies.find(key);
    if (itOpen != m_mOpenTies.end()) {
      const boost::shared_ptr<QvNoteGroup>& spTie = itOpen->second.second;
      const boost::shared_ptr<QvNote> spLast = spTie->Get_spNoteRef(spTie->Get_nNotes() - 1);
      const bool bLater = !spLast || spNote->Get_fBeat(QV_ITEMBEAT_TIME) >=
                                         spLast->Get_fBeat(QV_ITEMBEAT_TIME) + spLast->Get_fBeat(QV_ITEMBEAT_DURATION) - 1e-6;
      if (eMark == QV_GROUPSTATE_END || eMark == QV_GROUPSTATE_CONTINUE) {
        spTie->Add_spNoteRef_ForIO(spNote);
        if (eMark == QV_GROUPSTATE_END) {
          Finish_Group(itOpen->second.second, spStaff);
          m_mOpenTies.erase(itOpen);
        }
        continue;
      }
      if (!bLater && eMark == QV_GROUPSTATE_NONE) continue;
      // The next note of the pitch does not end the tie: its stop was missing.
      Keep_UnendedTie(spTie);
      Finish_Group(itOpen->second.second, itOpen->second.first);
      m_mOpenTies.erase(itOpen);
    }
    if (eMark != QV_GROUPSTATE_BEGIN && eMark != QV_GROUPSTATE_CONTINUE) continue;
    m_mOpenTies[key] = std::make_pair(spStaff, Open_spGroup(QV_NOTEGROUP_TIE_SLUR_01, spNote));
  }
}

void QvUIFileIO_MUSICXML::Finish_OpenTies() {
  s_spCloneStaffOfRead = m_spCloneStaff;
  for (auto& open : m_mOpenTies) {
    Keep_UnendedTie(open.second.second);
    Finish_Group(open.second.second, open.second.first);
  }
  s_spCloneStaffOfRead.reset();
  m_mOpenTies.clear();
}

void QvUIFileIO_MUSICXML::Add_wszProblem(const std::wstring& wszKind, const std::wstring& wszLine) {
  QvSystemLog::Warning(L"The MusicXML file \"" + m_wszPath + L"\": " + boost::algorithm::trim_right_copy(wszLine));
  for (auto& problem : m_vProblems) {
    if (problem.first != wszKind) continue;
    ++problem.second.second;
    return;
  }
  m_vProblems.emplace_back(wszKind, std::make_pair(wszLine, 1u));
}

namespace {

// How far a measure's notes hold, in quarters, under the part's divisions and meter as they stand
// (the measure's attributes change them for what follows); voices backed up over count once.
double Get_fMeasureHeld(const pugi::xml_node& content, std::pair<int, double>& state) {
  double fAt = 0.0, fHeld = 0.0, fChordStart = 0.0;
  const auto quarters = [&](const pugi::xml_node& node) {
    return std::max(0, Get_iChild(node, "duration", 0)) / static_cast<double>(state.first);
  };
  for (const pugi::xml_node child : content.children()) {
    const std::string szName = child.name();
    if (szName == "attributes") {
      const int nDivisions = Get_iChild(child, "divisions", 0);
      if (nDivisions > 0) state.first = nDivisions;
      double fQuarters = 0.0;
      unsigned nBeats = 0, nBeatType = 0;
      if (Get_Meter(child.child("time"), &fQuarters, &nBeats, &nBeatType)) state.second = fQuarters;
    } else if (szName == "note") {
      if (child.child("grace")) continue;
      const double fNote = Get_fNoteQuarters(child, state.first);
      if (!child.child("chord")) {
        fChordStart = fAt;
        fAt += fNote;
      }
      fHeld = std::max(fHeld, fChordStart + fNote);
    } else if (szName == "backup") {
      fAt = std::max(0.0, fAt - quarters(child));
    } else if (szName == "forward") {
      fAt += quarters(child);
      fHeld = std::max(fHeld, fAt);
    }
  }
  return fHeld;
}

// The length of the first bar of the meter the notation shows (a 6/8 bar for a score in 3/8); the
// first measure's meter's bar when the score gives none the notation shows.
double Get_fShownFirstBar(const pugi::xml_node& root, double fMeterBar) {
  double fShownBar = fMeterBar;
  const pugi::xml_node firstTime = root.select_node("//attributes/time").node();
  double fQuarters = 0.0;
  unsigned nBeats = 0, nBeatType = 0;
  qvTimeSignature eShown;
  bool bExact = false;
  if (firstTime && Get_Meter(firstTime, &fQuarters, &nBeats, &nBeatType) &&
      Get_eShownMeter(nBeats, nBeatType, &eShown, &bExact)) {
    unsigned anMeter[2] = {QV_METER_BEATS_DEFAULT, QV_METER_UNIT_DEFAULT};
    QvMusicUtils::Get_nTimeSignature(eShown, anMeter);
    fShownBar = 4.0 * anMeter[0] / std::max(1u, anMeter[1]);
  }
  return fShownBar;
}

}  // namespace

void QvUIFileIO_MUSICXML::Read_MeasureLengths(const pugi::xml_node& root) {
  m_vfMeasureLengths.clear();
  m_fPickupRest = 0.0;
  std::vector<double> vfHeld;
  std::vector<double> vfMeter;
  // Each part's divisions and bar under its meter, as they stand at the measure.
  std::map<std::string, std::pair<int, double>> mPartState;
  const auto measure = [&](const pugi::xml_node& content, const std::string& szPart, std::size_t ziMeasure) {
    std::pair<int, double>& state = mPartState.emplace(szPart, std::make_pair(1, 4.0)).first->second;
    const double fHeld = Get_fMeasureHeld(content, state);
    // No score of more measures than this opens anywhere; the rest keep their meter's length.
    if (ziMeasure >= 100000) return;
    if (vfHeld.size() <= ziMeasure) {
      vfHeld.resize(ziMeasure + 1, 0.0);
      vfMeter.resize(ziMeasure + 1, state.second);
    }
    vfHeld[ziMeasure] = std::max(vfHeld[ziMeasure], fHeld);
  };
  if (std::string(root.name()) == "score-timewise") {
    std::size_t ziMeasure = 0;
    for (const pugi::xml_node bar : root.children("measure")) {
      for (const pugi::xml_node part : bar.children("part")) measure(part, part.attribute("id").value(), ziMeasure);
      ++ziMeasure;
    }
  } else {
    for (const pugi::xml_node part : root.children("part")) {
      std::size_t ziMeasure = 0;
      for (const pugi::xml_node bar : part.children("measure")) measure(bar, part.attribute("id").value(), ziMeasure++);
    }
  }
  for (std::size_t zi = 0; zi < vfHeld.size(); ++zi) m_vfMeasureLengths.push_back(vfHeld[zi] > 1e-9 ? vfHeld[zi] : vfMeter[zi]);
  // A first measure shorter than its meter's bar, with more after it, is a pickup: it ends where
  // the first bar of the meter the notation shows ends (a 6/8 bar for a score in 3/8).
  if (m_vfMeasureLengths.size() < 2 || m_vfMeasureLengths[0] >= vfMeter[0] - 1e-9) return;
  const double fShownBar = Get_fShownFirstBar(root, vfMeter[0]);
  m_fPickupRest = std::max(0.0, fShownBar - m_vfMeasureLengths[0]);
}

void QvUIFileIO_MUSICXML::Read_MEASURE_TUPLETS(const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  Read_MarkedGroups(QV_NOTEGROUP_N_TUPLET, spStaff, vspNotes, &QvNote::m_eImportTuplet);
}

// ---- The song and the slide ----------------------------------------------------------------------

void QvUIFileIO_MUSICXML::SyncSections_AfterNotationRead() {
  const unsigned nLeftOut = LengthenSong_ToNotation(m_spTargetNotation);
  if (nLeftOut > 0) Add_wszProblem(L"song length", Get_wszBarsLeftOut(nLeftOut));
}

std::wstring QvUIFileIO_MUSICXML::Get_wszBarsLeftOut(unsigned nLeftOut) {
  return L"The score is " + std::to_wstring(static_cast<unsigned long long>(s_nMaxSongBars) + nLeftOut) +
         L" bars long and a song holds at most " + std::to_wstring(s_nMaxSongBars) + L": its last " +
         std::to_wstring(nLeftOut) + L" bars were left out of the song.\n";
}

namespace {
// Lays the library's song out again when it ends, in the meter then in force.
struct QvScopeRelayoutSong {
  QvScopeRelayoutSong() = default;
  ~QvScopeRelayoutSong() { QvLibrary::Get_spLibrary()->Update_fBeatBox(); }
  QvScopeRelayoutSong(const QvScopeRelayoutSong&) = delete;
  QvScopeRelayoutSong& operator=(const QvScopeRelayoutSong&) = delete;
};
}  // namespace

unsigned QvUIFileIO_MUSICXML::LengthenSong_ToNotation(const boost::shared_ptr<QvNotation>& spNotation) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spNotation || !spSlide) return 0;
  const double fEnd = spNotation->Get_fBeatsMaxGlobalOffset();
  if (fEnd <= 0.0) return 0;
  // The song's bars are the score's: a bar of the song is a bar of its meter, whether or not the
  // slide targets the notation yet (the file service targets it after the read). The song is laid
  // out in that meter first, and again once the meter before comes back.
  const QvScopeRelayoutSong relayout;
  const QvScopeSongMeter meter(spNotation);
  QvLibrary::Get_spLibrary()->Update_fBeatBox();
  const double fBar = QvSlide::Get_fBeatsPerBar();
  // A note that ends inside a bar needs the whole bar.
  const double fNeeded = std::ceil(fEnd / fBar - 1e-9);
  const unsigned nNeeded = fNeeded > s_nMaxSongBars ? s_nMaxSongBars : static_cast<unsigned>(fNeeded);
  // All the sections the score needs at once: one by one, each would relink the whole song again.
  const int aiValues[2] = {1, 0};
  QvLibrary::Get_spLibrary()->Gen_SlideSections_ToBars(nNeeded, aiValues);
  // A hostile length counts as a billion bars over, not as an unsigned's wrap.
  const double fOver = fNeeded - s_nMaxSongBars;
  return fOver > 0.0 ? static_cast<unsigned>(std::min(fOver, 1e9)) : 0u;
}

void QvUIFileIO_MUSICXML::SyncSlideCell_ForNotation() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!m_spTargetNotation || !spSlide) return;
  m_spTargetNotation->Set_bNotationRows_FromSlideTemplate(spSlide);
  m_spTargetNotation->m_iLedgerSpace02 = 4;
  m_spTargetNotation->Set_ziActiveStaffGroup(0);
  m_spTargetNotation->KeepValidTargetStaff();
}

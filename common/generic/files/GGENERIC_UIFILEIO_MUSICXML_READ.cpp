// The MusicXML reader: the walk of the score, notes and rests, the staves and staff groups it
// makes, the passes that group each measure's notes, and the song and slide brought in line with
// what was read.
//
// Positions count quarter notes from the start of the score. A bar lasts beats x 4 / beat type
// quarters under the meter in force, so 6/8, 2/2 or 3/8 bars lie end to end; a note lasts its
// duration / divisions quarters.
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
#include <cmath>
#include <fstream>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "generic/parameters/GGENERIC_PARAMETER.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"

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

// The line a clef sits on by default, as the standard gives it.
unsigned Get_nDefaultClefLine(const std::wstring& wszSign) {
  const std::wstring wszLower = boost::algorithm::to_lower_copy(wszSign);
  if (wszLower == L"g") return 2;
  if (wszLower == L"f") return 4;
  if (wszLower == L"c") return 3;
  if (wszLower == L"tab") return 5;
  return 0;
}

qvStaff Get_eTabStaff(int nLines) {
  switch (nLines) {
    case 4: return QV_STAFF_4_STRING_BASS_TAB;
    case 5: return QV_STAFF_5_STRING_BASS_TAB;
    case 7: return QV_STAFF_7_STRING_GUITAR_TAB;
    case 8: return QV_STAFF_8_STRING_GUITAR_TAB;
    default: return QV_STAFF_6_STRING_GUITAR_TAB;
  }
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

// The score of a compressed MusicXML file: the root file its container names (META-INF/container.xml),
// or its first ".xml" outside META-INF. Entries are read up to the size a native XML file may have,
// whatever size the archive claims. False, with the reason, for an archive that does not open.
bool Read_MxlArchive(const boost::filesystem::path& wfsPath, std::string& szScore, std::wstring& wszWhy) {
  int iError = 0;
  zip_t* pArchive = zip_open(QvStdPath(wfsPath).string().c_str(), ZIP_RDONLY, &iError);
  if (!pArchive) {
    wszWhy = L"it is no readable compressed MusicXML archive";
    return false;
  }
  const auto readEntry = [&](zip_int64_t ziEntry, std::string& szBytes) {
    zip_file_t* pFile = zip_fopen_index(pArchive, static_cast<zip_uint64_t>(ziEntry), 0);
    if (!pFile) return false;
    szBytes.clear();
    char acBuffer[65536];
    zip_int64_t nRead = 0;
    while ((nRead = zip_fread(pFile, acBuffer, sizeof acBuffer)) > 0) {
      szBytes.append(acBuffer, static_cast<std::size_t>(nRead));
      if (szBytes.size() > QvUIFileIO::m_nMaxXmlBytes) break;
    }
    zip_fclose(pFile);
    return nRead >= 0 && szBytes.size() <= QvUIFileIO::m_nMaxXmlBytes;
  };
  std::string szRoot;
  std::string szContainer;
  const zip_int64_t ziContainer = zip_name_locate(pArchive, "META-INF/container.xml", 0);
  pugi::xml_document container;
  if (ziContainer >= 0 && readEntry(ziContainer, szContainer) && container.load_string(szContainer.c_str()))
    szRoot = container.select_node("//rootfile").node().attribute("full-path").value();
  if (szRoot.empty()) {
    const zip_int64_t nEntries = zip_get_num_entries(pArchive, 0);
    for (zip_int64_t zi = 0; zi < nEntries && szRoot.empty(); ++zi) {
      const char* szName = zip_get_name(pArchive, static_cast<zip_uint64_t>(zi), 0);
      const std::string szEntry = szName ? szName : "";
      if (szEntry.size() > 4 && szEntry.compare(szEntry.size() - 4, 4, ".xml") == 0 && szEntry.rfind("META-INF/", 0) != 0) szRoot = szEntry;
    }
  }
  const zip_int64_t ziRoot = szRoot.empty() ? -1 : zip_name_locate(pArchive, szRoot.c_str(), 0);
  const bool bRead = ziRoot >= 0 && readEntry(ziRoot, szScore);
  zip_discard(pArchive);
  if (!bRead) wszWhy = szRoot.empty() ? L"the archive holds no score" : L"the archive's score \"" + Wide(szRoot.c_str()) + L"\" cannot be read";
  return bRead;
}

// Staves do not lay out their bars while a score pours notes into them; the read lays them once.
class QvScopeNoBarEntryUpdate {
public:
  QvScopeNoBarEntryUpdate() : m_bSaved(QvStaff::m_bBarEntryUpdateOK) { QvStaff::m_bBarEntryUpdateOK = false; }
  ~QvScopeNoBarEntryUpdate() { QvStaff::m_bBarEntryUpdateOK = m_bSaved; }
  QvScopeNoBarEntryUpdate(const QvScopeNoBarEntryUpdate&) = delete;
  QvScopeNoBarEntryUpdate& operator=(const QvScopeNoBarEntryUpdate&) = delete;

private:
  bool m_bSaved;
};

}  // namespace

// ---- Reading a file ------------------------------------------------------------------------------

bool QvUIFileIO_MUSICXML::Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) {
  m_wszRefusal.clear();
  if (!spNotation) return false;
  const QvOSDependentProgress progress(L"Reading Notation File...");
  const std::wstring wszExt = boost::algorithm::to_lower_copy(QvWidePath(QvStdPath(wfsPath).extension()));
  if (wszExt != L".xml" && wszExt != L".mxl") return false;
  Reset();
  m_wszPath = QvWidePath(QvStdPath(wfsPath));
  const auto refuse = [&](const std::wstring& wszWhy) {
    QvSystemLog::Warning(L"The MusicXML file \"" + m_wszPath + L"\" cannot be read: " + wszWhy);
    Reset();
    m_wszRefusal = L"The file \"" + m_wszPath + L"\" cannot be read: " + wszWhy + L".";
    return false;
  };
  pugi::xml_document document;
  std::wstring wszWhy;
  if (Get_bZipArchive(wfsPath)) {
    std::string szScore;
    if (!Read_MxlArchive(wfsPath, szScore, wszWhy) || !QvUIFileIO::IOXml_Parse(szScore, document, &wszWhy)) return refuse(wszWhy);
  } else if (!QvUIFileIO::IOXml_LoadFile(wfsPath, document, &wszWhy)) {
    return refuse(wszWhy);
  }
  const pugi::xml_node root = document.document_element();
  qvMxmlElement eRoot = QV_MXML_ELEMENT_COUNT;
  if (!root || !Get_eMxmlElement(Wide(root.name()), &eRoot) ||
      (eRoot != QV_MXML_ELEMENT_SCORE_PARTWISE && eRoot != QV_MXML_ELEMENT_SCORE_TIMEWISE))
    return refuse(L"its root element is no \"score-partwise\" or \"score-timewise\"");

  m_spTargetNotation = spNotation;
  {
    const QvScopeNoBarEntryUpdate scopeBars;
    Read_XmlNode(root, 1);
    // Notes after the last measure still belong to the score.
    Create_vspMeasureNotes(QV_MXML_ELEMENT_MEASURE);
  }

  // The score was read whole: it replaces the notation's staves and staff groups.
  while (spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0) spNotation->Del_spStaffGroup(spNotation->Get_spStaffGroup(0));
  while (spNotation->Get_nItems(QV_NOTAROOT_STAFF) > 0) spNotation->Del_spStaff(spNotation->Get_spStaff(0));
  for (const boost::shared_ptr<QvStaff>& spStaff : m_vspStavesRead) {
    spStaff->Sort_spNotes();
    spStaff->Set_bModified(true);
    spNotation->Add_spStaff(spStaff);
  }
  for (const boost::shared_ptr<QvStaffGroup>& spGroup : m_vspStaffGroupsRead) spNotation->Add_spStaffGroup(spGroup);
  spNotation->m_nDivisions = m_nDivisions;
  if (m_bKeySignature) spNotation->Set_eKeySignature(m_eKeySignature);
  if (m_bTimeSignature) spNotation->Set_eTimeSignature(m_eTimeSignature);
  for (const auto& metadata : m_mMetadata) spNotation->Set_wszMetadata(metadata.first.c_str(), metadata.second.c_str());
  spNotation->UpdateChildrenIds();

  SyncSections_AfterNotationRead();
  SyncSlideCell_ForNotation();
  QvBarEntry::Update_vBarEntries(QvLibrary::Get_spTargetSlide(), spNotation);
  spNotation->m_iNoteSource = 1;
  if (!m_wszMessages.empty()) QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(m_wszMessages);
  spNotation->Set_bModified(true);
  // What was read belongs to the notation now; the reader keeps only its messages.
  const std::wstring wszMessages = m_wszMessages;
  Reset();
  m_wszMessages = wszMessages;
  m_spTargetNotation.reset();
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
    m_wszPartId = Wide(node.attribute("id").value());
    // Each part starts at the start of the score (partwise) or of the measure (timewise).
    if (m_eScore == QV_MXML_SCORE_PARTWISE) m_fBarStart = 0.0;
    m_fInBar = 0.0;
  }
  if (eElement == QV_MXML_ELEMENT_NOTE) {
    for (const pugi::xml_node child : node.children())
      if (std::string(child.name()) == "grace") m_bGrace = true;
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
  int iValue = 0;
  if (QvGenericUtilsParser::Get_iValue(wszTrimmed, iValue)) {
    Element_Set_iValue(eElement, iValue);
  } else {
    // The number the element held before stays; the text is kept for whoever reads it.
    Add_wszMessage(L"Could not read the number \"" + wszTrimmed + L"\" of \"" + Get_wszMxmlElement(eElement) + L"\".\n");
    Element_Set_iValue(eElement, Element_Get_iValue(eElement));
  }
}

// ---- End actions ---------------------------------------------------------------------------------

void QvUIFileIO_MUSICXML::Read_EndElement(qvMxmlElement eElement, const pugi::xml_node& node) {
  const std::wstring wszText = Element_Get_wszValue(eElement);
  switch (eElement) {
    case QV_MXML_ELEMENT_MOVEMENT_TITLE:
    case QV_MXML_ELEMENT_WORK_TITLE: m_mMetadata[L"TITLE"] = wszText; break;
    case QV_MXML_ELEMENT_WORK_NUMBER: m_mMetadata[L"SUBTITLE"] = wszText; break;
    case QV_MXML_ELEMENT_CREATOR:
      m_mMetadata[boost::algorithm::to_upper_copy(Wide(node.attribute("type").value()))] = wszText;
      break;
    case QV_MXML_ELEMENT_RIGHTS: m_mMetadata[L"COPYRIGHT"] = wszText; break;
    case QV_MXML_ELEMENT_SOFTWARE:
      if (!wszText.empty() && m_eSoftware == QV_MXML_SOFTWARE_UNKNOWN) Get_eEncodingSoftware(wszText, &m_eSoftware);
      break;
    case QV_MXML_ELEMENT_ENCODING_DATE: m_mMetadata[L"ENCODING-DATE"] = wszText; break;
    case QV_MXML_ELEMENT_ENCODER: m_mMetadata[L"TRANSCRIBER"] = wszText; break;
    case QV_MXML_ELEMENT_WORDS: m_mMetadata[L"INSTRUCTIONS"] = wszText; break;
    case QV_MXML_ELEMENT_PART:
      Create_vspMeasureNotes(eElement);
      break;
    case QV_MXML_ELEMENT_MEASURE:
      Create_vspMeasureNotes(eElement);
      // In a timewise score the parts of the measure lie side by side: the measure ends once.
      m_fBarStart += Get_fBeatsPerBar();
      m_fInBar = 0.0;
      break;
    case QV_MXML_ELEMENT_BACKUP: {
      Create_vspMeasureNotes(eElement);
      const int nDuration = Element_Get_iValue(QV_MXML_ELEMENT_DURATION);
      if (nDuration > 0) m_fInBar = std::max(0.0, m_fInBar - static_cast<double>(nDuration) / m_nDivisions);
      Element_Set_iValue(QV_MXML_ELEMENT_DURATION, 4);
      break;
    }
    case QV_MXML_ELEMENT_DIVISIONS: {
      const int nDivisions = Element_Get_iValue(eElement);
      if (nDivisions > 0) {
        m_nDivisions = nDivisions;
      } else {
        Add_wszMessage(L"Refused divisions of " + std::to_wstring(nDivisions) + L"; kept " + std::to_wstring(m_nDivisions) + L".\n");
        Element_Set_iValue(eElement, m_nDivisions);
      }
      break;
    }
    case QV_MXML_ELEMENT_KEY:
      if (Get_eKeySignature(Element_Get_iValue(QV_MXML_ELEMENT_FIFTHS), &m_eKeySignature)) m_bKeySignature = true;
      break;
    case QV_MXML_ELEMENT_TIME: {
      const int nBeats = Get_iChild(node, "beats", 0);
      const int nBeatType = Get_iChild(node, "beat-type", 0);
      // Any whole number of beats of a standard note value makes a bar; the notation keeps the
      // meters it can show.
      const bool bBeatType = nBeatType >= 1 && nBeatType <= 64 && (nBeatType & (nBeatType - 1)) == 0;
      if (nBeats < 1 || nBeats > 99 || !bBeatType) break;
      m_nBeats = static_cast<unsigned>(nBeats);
      m_nBeatType = static_cast<unsigned>(nBeatType);
      if (Get_eTimeSignature(m_nBeats, m_nBeatType, &m_eTimeSignature)) m_bTimeSignature = true;
      break;
    }
    case QV_MXML_ELEMENT_CLEF: Read_CLEF(node); break;
    case QV_MXML_ELEMENT_STAFF_LINES: {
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
            m_spOpenStaffGroup->Set_eInstrument(eTab == QV_STAFF_4_STRING_BASS_TAB ? QV_INSTRUMENT_BASS : QV_INSTRUMENT_GUITAR);
        }
      }
      break;
    }
    case QV_MXML_ELEMENT_STAFF_TUNING: {
      qvNote eStep;
      const int iOctave = Get_iChild(node, "tuning-octave", -1);
      if (QvMusicUtils::Get_eNote(boost::algorithm::trim_copy(Wide(node.child("tuning-step").child_value())), &eStep) &&
          iOctave >= 0 && iOctave <= 9)
        m_viTuningNotes.push_back(QvMusicUtils::NoteOctave_To_MidiNumber(eStep, iOctave));
      break;
    }
    case QV_MXML_ELEMENT_STAFF_DETAILS: {
      const int iIndex = std::max(1, Get_iAttribute(node, "number", 1)) - 1;
      std::vector<boost::shared_ptr<QvStaff>>& vspPart = Get_vspPartStaves();
      if (!m_viTuningNotes.empty() && iIndex < static_cast<int>(vspPart.size())) vspPart[iIndex]->Set_viTuningNotes(m_viTuningNotes);
      m_viTuningNotes.clear();
      break;
    }
    case QV_MXML_ELEMENT_PPPPPP: case QV_MXML_ELEMENT_PPPPP: case QV_MXML_ELEMENT_PPPP: m_eDynamics = QV_DYNAMICS_PPPP; break;
    case QV_MXML_ELEMENT_PPP: m_eDynamics = QV_DYNAMICS_PPP; break;
    case QV_MXML_ELEMENT_PP: m_eDynamics = QV_DYNAMICS_PP; break;
    case QV_MXML_ELEMENT_P: m_eDynamics = QV_DYNAMICS_P; break;
    case QV_MXML_ELEMENT_MP: m_eDynamics = QV_DYNAMICS_MP; break;
    case QV_MXML_ELEMENT_MF: m_eDynamics = QV_DYNAMICS_MF; break;
    case QV_MXML_ELEMENT_F: m_eDynamics = QV_DYNAMICS_F; break;
    case QV_MXML_ELEMENT_FF: m_eDynamics = QV_DYNAMICS_FF; break;
    case QV_MXML_ELEMENT_FFF: m_eDynamics = QV_DYNAMICS_FFF; break;
    case QV_MXML_ELEMENT_FFFF: case QV_MXML_ELEMENT_FFFFF: case QV_MXML_ELEMENT_FFFFFF: m_eDynamics = QV_DYNAMICS_FFFF; break;
    case QV_MXML_ELEMENT_SFZ: m_eDynamics = QV_DYNAMICS_SFZ; break;
    case QV_MXML_ELEMENT_NOTE:
      if (!m_bGrace) {
        if (m_iNoteKind == 3) Read_REST();
        else Read_NOTE(Element_Get_iValue(QV_MXML_ELEMENT_STRING) != 0);
      }
      Reset_NoteReading();
      break;
    case QV_MXML_ELEMENT_CHORD: m_bChord = true; break;
    case QV_MXML_ELEMENT_DOT: m_bDot = true; break;
    case QV_MXML_ELEMENT_REST: m_iNoteKind = 3; break;
    case QV_MXML_ELEMENT_BEAM: {
      qvGroupState eState;
      // A beam without a number is the first, as the standard has it.
      const int iLevel = std::min(std::max(Get_iAttribute(node, "number", 1), 0), 99) - 1;
      if (QvMusicUtils::Get_eGroupState(boost::algorithm::trim_copy(wszText).c_str(), &eState)) m_mPendingBeamStates[iLevel] = eState;
      break;
    }
    default: break;
  }
}

// ---- Notes and rests -----------------------------------------------------------------------------

bool QvUIFileIO_MUSICXML::Read_NOTE(bool bTab) {
  const int nDuration = std::max(0, Element_Get_iValue(QV_MXML_ELEMENT_DURATION));
  const double fLength = static_cast<double>(nDuration) / m_nDivisions;
  const boost::shared_ptr<QvStaff> spStaff = Get_spActiveStaff();
  const double fStart = m_bChord && m_spLastNote ? m_spLastNote->Get_fBeat(QV_ITEMBEAT_TIME) : m_fBarStart + m_fInBar;
  // A note that cannot be made still takes its time, so that the notes after it keep theirs.
  if (!m_bChord) m_fInBar += fLength;

  qvNoteDuration eDuration = QV_NOTEDURATION_QUARTER;
  const std::wstring wszType = Element_Get_wszValue(QV_MXML_ELEMENT_TYPE);
  if (!wszType.empty()) Get_eNoteDuration(wszType, &eDuration);
  if (m_bDot) {
    if (eDuration == QV_NOTEDURATION_EIGHTH) eDuration = QV_NOTEDURATION_DOTTED_EIGHTH;
    else if (eDuration == QV_NOTEDURATION_QUARTER) eDuration = QV_NOTEDURATION_DOTTED_QUARTER;
    else if (eDuration == QV_NOTEDURATION_HALF) eDuration = QV_NOTEDURATION_DOTTED_HALF;
    else {
      Add_wszMessage(L"Failed to read dotted note.\n");
      return false;
    }
  }
  const std::wstring wszStep = Element_Get_wszValue(QV_MXML_ELEMENT_STEP);
  const int iOctave = Element_Get_iValue(QV_MXML_ELEMENT_OCTAVE);
  const int iAlter = Element_Get_iValue(QV_MXML_ELEMENT_ALTER);
  qvNote eStep;
  const bool bStep = wszStep.size() == 1 && QvMusicUtils::Get_eNote(wszStep, &eStep);
  const bool bOctave = iOctave >= 0 && iOctave <= 9;
  const int iMidi = bStep && bOctave ? 12 * (iOctave + 1) + static_cast<int>(eStep) % 12 + (iAlter >= -2 && iAlter <= 2 ? iAlter : 0) : -1;
  if (iMidi < 0 || iMidi > 127) {
    Add_wszMessage(L"Could not create NOTE: \n\nwszPitchStep \t= " + wszStep + L"\nnNotePitchOctave \t= " + std::to_wstring(iOctave) +
                   L"\nnDivisionsDuration \t= " + std::to_wstring(nDuration) + L"\nwszNoteType \t= " + wszType + L"\n");
    return true;
  }
  const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iMidi));
  QvItem::ColorMap_Register(spNote);
  if (bTab) {
    const int nLines = std::min(std::max(Element_Get_iValue(QV_MXML_ELEMENT_STAFF_LINES), 0), 99);
    const int iString = std::min(std::max(Element_Get_iValue(QV_MXML_ELEMENT_STRING), 0), 99);
    spNote->Set_ziString(static_cast<unsigned>(std::max(0, nLines - iString)));
    spNote->Set_ziFret(static_cast<unsigned>(std::max(0, Element_Get_iValue(QV_MXML_ELEMENT_FRET))));
  }
  spNote->m_engraving.iDivisionsDuration = nDuration;
  spNote->Set_eNoteDuration(eDuration);
  spNote->m_engraving.bDotted = m_bDot;
  spNote->m_eNotationSymbol = QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(eDuration, QV_SYMBOLTYPE_NOTE);
  spNote->Set_fBeat(QV_ITEMBEAT_TIME, fStart, true);
  spNote->Set_fBeat(QV_ITEMBEAT_DURATION, fLength, true);
  spNote->m_nImportActualNotes = Element_Get_iValue(QV_MXML_ELEMENT_ACTUAL_NOTES);
  spNote->m_nImportNormalNotes = Element_Get_iValue(QV_MXML_ELEMENT_NORMAL_NOTES);
  spNote->m_engraving.iDynamics = m_eDynamics;
  Read_NOTE_STEM_CHORD_BEAM_TIESLUR_TUPLET(spNote);
  m_vMeasureNotes.emplace_back(spStaff, spNote);
  m_spLastNote = spNote;
  return true;
}

bool QvUIFileIO_MUSICXML::Read_REST() {
  const int nDuration = std::max(0, Element_Get_iValue(QV_MXML_ELEMENT_DURATION));
  const double fLength = static_cast<double>(nDuration) / m_nDivisions;
  const std::wstring wszType = Element_Get_wszValue(QV_MXML_ELEMENT_TYPE);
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
    Add_wszMessage(L"Could not create REST: \n\nnDivisionsDuration \t= " + std::to_wstring(nDuration) + L"\nwszNoteType \t= " + wszType + L"\n");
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
  wszType.clear();
  if (Attribute_Get_wszValue(QV_MXML_ELEMENT_TUPLET, L"type", wszType) && !wszType.empty()) spNote->m_eImportTuplet = Get_eMark(wszType);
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
  m_bChord = m_bDot = m_bGrace = false;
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
    Add_wszMessage(L"Could not read staff clef.\n");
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
  if (!m_spOpenStaffGroup) {
    const qvInstrument eInstrument = eStaff == QV_STAFF_4_STRING_BASS_TAB ? QV_INSTRUMENT_BASS : QV_INSTRUMENT_GUITAR;
    m_spOpenStaffGroup = boost::make_shared<QvStaffGroup>(L"", eInstrument);
    QvItem::ColorMap_Register(m_spOpenStaffGroup);
    m_spOpenStaffGroup->Add_spStaffRef(spStaff);
    m_vspStaffGroupsRead.push_back(m_spOpenStaffGroup);
  } else {
    m_spOpenStaffGroup->Add_spStaffRef(spStaff);
    if (m_eSoftware == QV_MXML_SOFTWARE_GUITARPRO) m_spOpenStaffGroup->SortStaves_ByType();
    m_spOpenStaffGroup.reset();
  }
  return spStaff;
}

boost::shared_ptr<QvStaff> QvUIFileIO_MUSICXML::Get_spActiveStaff() {
  std::vector<boost::shared_ptr<QvStaff>>& vspPart = Get_vspPartStaves();
  // Notes before any clef of their part go to a treble staff of that part.
  if (vspPart.empty()) vspPart.push_back(New_spStaff(QV_STAFF_TREBLE_CLEF));
  const int iIndex = std::max(1, Element_Get_iValue(QV_MXML_ELEMENT_STAFF)) - 1;
  return iIndex < static_cast<int>(vspPart.size()) ? vspPart[iIndex] : vspPart.front();
}

boost::shared_ptr<QvStaff> QvUIFileIO_MUSICXML::Get_spClonedStaff(const boost::shared_ptr<QvStaff>& spTab) {
  boost::shared_ptr<QvStaff>& spClone = m_mClonedStaves[spTab];
  if (!spClone) {
    const qvStaff eTab = spTab->Get_eStaff();
    spClone = New_spStaff(eTab == QV_STAFF_4_STRING_BASS_TAB || eTab == QV_STAFF_5_STRING_BASS_TAB ? QV_STAFF_BASS_CLEF : QV_STAFF_TREBLE_CLEF);
  }
  return spClone;
}

double QvUIFileIO_MUSICXML::Get_fBeatsPerBar() const { return 4.0 * m_nBeats / m_nBeatType; }

// ---- Measure passes ------------------------------------------------------------------------------

void QvUIFileIO_MUSICXML::Create_vspMeasureNotes(qvMxmlElement /*eElement*/) {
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
  if (spNote) spGroup->Add_spNoteRef(spNote, false);
  return spGroup;
}

// A group of two notes or more joins the staff; a smaller one is dropped. No group is open after.
void Finish_Group(boost::shared_ptr<QvNoteGroup>& spGroup, const boost::shared_ptr<QvStaff>& spStaff,
                  std::vector<boost::shared_ptr<QvNoteGroup>>* pvspFinished = nullptr) {
  if (spGroup && spGroup->Get_nNotes() >= 2) {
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
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    if (!spNote) continue;
    const qvGroupState eMark = (*spNote).*pMark;
    if (!spGroup) {
      if (eMark != QV_GROUPSTATE_BEGIN) continue;
      spGroup = Open_spGroup(eKind, spNote);
      if (eKind == QV_NOTEGROUP_N_TUPLET) spGroup->Set_eTuplet(QvMusicUtils::Get_eTuplet(spNote->m_nImportActualNotes));
      continue;
    }
    if (eMark == QV_GROUPSTATE_BEGIN) continue;
    spGroup->Add_spNoteRef(spNote, false);
    if (eMark == QV_GROUPSTATE_END) Finish_Group(spGroup, spStaff);
  }
}

}  // namespace

void QvUIFileIO_MUSICXML::Read_MEASURE_CHORDS(const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  boost::shared_ptr<QvNoteGroup> spGroup;
  for (std::size_t zi = 0; zi < vspNotes.size(); ++zi) {
    const boost::shared_ptr<QvNote>& spNote = vspNotes[zi];
    if (!spNote) continue;
    if (spNote->m_bImportChord) {
      if (!spGroup) spGroup = Open_spGroup(QV_NOTEGROUP_CHORD, zi > 0 ? vspNotes[zi - 1] : boost::shared_ptr<QvNote>());
      spGroup->Add_spNoteRef(spNote, false);
    } else if (spGroup) {
      Finish_Group(spGroup, spStaff);
    }
  }
  Finish_Group(spGroup, spStaff);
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
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    if (!spNote) continue;
    if (Get_bAutoBeamed(spNote->Get_eNoteDuration())) vspRun.push_back(spNote);
    else endRun();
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
      spGroup->Add_spNoteRef(spNote, false);
      if (eState == QV_GROUPSTATE_END) Finish_Group(spGroup, spStaff, &vspFinished);
    }
  }
  for (const boost::shared_ptr<QvNoteGroup>& spBeam : vspFinished) spBeam->Update_eBeamNumber_MAX_And_Segments();
}

void QvUIFileIO_MUSICXML::Read_MEASURE_TIES(const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  Read_MarkedGroups(QV_NOTEGROUP_TIE_SLUR_01, spStaff, vspNotes, &QvNote::m_eImportTie);
}

void QvUIFileIO_MUSICXML::Read_MEASURE_TUPLETS(const boost::shared_ptr<QvStaff>& spStaff, const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  Read_MarkedGroups(QV_NOTEGROUP_N_TUPLET, spStaff, vspNotes, &QvNote::m_eImportTuplet);
}

// ---- The song and the slide ----------------------------------------------------------------------

void QvUIFileIO_MUSICXML::SyncSections_AfterNotationRead() { LengthenSong_ToNotation(m_spTargetNotation); }

void QvUIFileIO_MUSICXML::LengthenSong_ToNotation(const boost::shared_ptr<QvNotation>& spNotation) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spNotation || !spSlide) return;
  const double fEnd = spNotation->Get_fBeatsMaxGlobalOffset();
  if (fEnd <= 0.0) return;
  unsigned nTimeSignature[2] = {4, 4};
  QvMusicUtils::Get_nTimeSignature(spNotation->Get_eTimeSignature(), nTimeSignature);
  const double fBar = 4.0 * nTimeSignature[0] / std::max(1u, nTimeSignature[1]);
  // A note that ends inside a bar needs the whole bar.
  const double fNeeded = std::ceil(fEnd / fBar - 1e-9);
  const unsigned nNeeded = fNeeded > s_nMaxSongBars ? s_nMaxSongBars : static_cast<unsigned>(fNeeded);
  const int aiValues[2] = {1, 0};
  for (unsigned nHave = spSlide->Get_nBars(true); nHave < nNeeded;) {
    if (!QvLibrary::Get_spLibrary()->Gen_SlideItem(QV_ITEMTYPE_SECTION, aiValues, nullptr)) break;
    const unsigned nNow = spSlide->Get_nBars(true);
    if (nNow <= nHave) break;
    nHave = nNow;
  }
}

void QvUIFileIO_MUSICXML::SyncSlideCell_ForNotation() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!m_spTargetNotation || !spSlide) return;
  m_spTargetNotation->Set_bNotationRows_FromSlideTemplate(spSlide);
  m_spTargetNotation->m_iLedgerSpace02 = 4;
  m_spTargetNotation->Set_ziActiveStaffGroup(0);
  m_spTargetNotation->KeepValidTargetStaff();
}

// The MusicXML writer: a notation's staves as parts of a partwise MusicXML 3.0 score, measure by
// measure in the notation's meter, and the interchange door that hands MusicXML files to the reader
// and the writer.
//
// Sections:
// ---- Spelling ----
// ---- Writing a staff ----
// ---- Writing a file ----
// ---- The interchange door ----
#include <pugixml.hpp>

#include <boost/algorithm/string.hpp>
#include <cmath>
#include <sstream>

#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_STAFF.h"

// ---- Spelling ------------------------------------------------------------------------------------

namespace {

struct QvSpelling {
  const char* szStep;
  int iAlter;
};

// Pitch classes spelt with sharps in sharp keys and C major, with flats in flat keys.
QvSpelling Get_Spelling(int iPitchClass, bool bFlats) {
  static const QvSpelling s_aSharps[12] = {{"C", 0}, {"C", 1}, {"D", 0}, {"D", 1}, {"E", 0}, {"F", 0},
                                           {"F", 1}, {"G", 0}, {"G", 1}, {"A", 0}, {"A", 1}, {"B", 0}};
  static const QvSpelling s_aFlats[12] = {{"C", 0}, {"D", -1}, {"D", 0}, {"E", -1}, {"E", 0}, {"F", 0},
                                          {"G", -1}, {"G", 0}, {"A", -1}, {"A", 0}, {"B", -1}, {"B", 0}};
  return bFlats ? s_aFlats[iPitchClass] : s_aSharps[iPitchClass];
}

// The MusicXML note type and whether it is dotted.
const char* Get_szNoteType(qvNoteDuration eDuration, bool* pbDotted) {
  *pbDotted = eDuration == QV_NOTEDURATION_DOTTED_HALF || eDuration == QV_NOTEDURATION_DOTTED_QUARTER ||
              eDuration == QV_NOTEDURATION_DOTTED_EIGHTH;
  switch (eDuration) {
    case QV_NOTEDURATION_DOUBLE_WHOLE: return "breve";
    case QV_NOTEDURATION_WHOLE: return "whole";
    case QV_NOTEDURATION_DOTTED_HALF: case QV_NOTEDURATION_HALF: return "half";
    case QV_NOTEDURATION_DOTTED_QUARTER: case QV_NOTEDURATION_QUARTER: return "quarter";
    case QV_NOTEDURATION_DOTTED_EIGHTH: case QV_NOTEDURATION_EIGHTH: return "eighth";
    case QV_NOTEDURATION_SIXTEENTH: return "16th";
    case QV_NOTEDURATION_THIRTY_SECOND: return "32nd";
    case QV_NOTEDURATION_SIXTY_FOURTH: return "64th";
    case QV_NOTEDURATION_128TH: return "128th";
    case QV_NOTEDURATION_256TH: return "256th";
    case QV_NOTEDURATION_512TH: return "512th";
    case QV_NOTEDURATION_1024TH: return "1024th";
    default: return "quarter";
  }
}

int Get_nStrings(qvStaff eStaff) {
  switch (eStaff) {
    case QV_STAFF_4_STRING_BASS_TAB: return 4;
    case QV_STAFF_5_STRING_BASS_TAB: return 5;
    case QV_STAFF_7_STRING_GUITAR_TAB: return 7;
    case QV_STAFF_8_STRING_GUITAR_TAB: return 8;
    default: return 6;
  }
}

void Add_Text(pugi::xml_node parent, const char* szName, const std::string& szText) {
  parent.append_child(szName).text().set(szText.c_str());
}

void Add_Number(pugi::xml_node parent, const char* szName, long long nValue) { Add_Text(parent, szName, std::to_string(nValue)); }

// Where a note stands in a group of a kind: 0 not in one, 1 first, 2 inside, 3 last.
int Get_iGroupPlace(const boost::shared_ptr<QvNote>& spNote, qvNoteGroup eKind, boost::shared_ptr<QvNoteGroup>* pspGroup = nullptr) {
  const boost::shared_ptr<QvNoteGroup> spGroup = spNote->Get_spNoteGroup(eKind);
  if (!spGroup || spGroup->Get_nNotes() < 2) return 0;
  if (pspGroup) *pspGroup = spGroup;
  if (spGroup->Get_spNoteRef(0) == spNote) return 1;
  if (spGroup->Get_spNoteRef(spGroup->Get_nNotes() - 1) == spNote) return 3;
  return 2;
}

// The smallest number of divisions a quarter that gives every start and length a whole count.
long long Get_nDivisions(const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  static const long long s_anCandidates[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 192, 480, 960};
  for (const long long nDivisions : s_anCandidates) {
    bool bWhole = true;
    for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
      for (const qvItemBeat eBeat : {QV_ITEMBEAT_TIME, QV_ITEMBEAT_DURATION}) {
        const double fCount = spNote->Get_fBeat(eBeat) * nDivisions;
        if (std::fabs(fCount - std::round(fCount)) > 1e-6) bWhole = false;
      }
      if (!bWhole) break;
    }
    if (bWhole) return nDivisions;
  }
  return 960;
}

// ---- Writing a staff -----------------------------------------------------------------------------

struct QvScoreLayout {
  long long nDivisions;
  long long nBar;  // divisions in a bar
  unsigned nBeats, nBeatType;
  int iFifths;
};

void Write_Note(pugi::xml_node measure, const boost::shared_ptr<QvNote>& spNote, bool bChord, long long nDuration,
                const QvScoreLayout& layout, const boost::shared_ptr<QvStaff>& spStaff) {
  pugi::xml_node note = measure.append_child("note");
  const bool bRest = spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST;
  if (bChord && !bRest) note.append_child("chord");
  if (bRest) {
    note.append_child("rest");
  } else {
    const int iMidi = static_cast<int>(spNote->Get_eNote());
    const QvSpelling spelling = Get_Spelling(iMidi % 12, layout.iFifths < 0);
    pugi::xml_node pitch = note.append_child("pitch");
    Add_Text(pitch, "step", spelling.szStep);
    if (spelling.iAlter) Add_Number(pitch, "alter", spelling.iAlter);
    Add_Number(pitch, "octave", iMidi / 12 - 1);
  }
  Add_Number(note, "duration", nDuration);
  const int iTie = bRest ? 0 : Get_iGroupPlace(spNote, QV_NOTEGROUP_TIE_SLUR_01);
  if (iTie == 1 || iTie == 3) note.append_child("tie").append_attribute("type").set_value(iTie == 1 ? "start" : "stop");
  bool bDotted = false;
  Add_Text(note, "type", Get_szNoteType(spNote->Get_eNoteDuration(), &bDotted));
  if (bDotted) note.append_child("dot");
  boost::shared_ptr<QvNoteGroup> spTuplet;
  const int iTuplet = Get_iGroupPlace(spNote, QV_NOTEGROUP_N_TUPLET, &spTuplet);
  const int nActual = spTuplet ? QvMusicUtils::Get_nTuplet(spTuplet->Get_eTuplet()) : 0;
  if (iTuplet && nActual > 1) {
    int nNormal = 1;
    while (nNormal * 2 < nActual) nNormal *= 2;
    pugi::xml_node modification = note.append_child("time-modification");
    Add_Number(modification, "actual-notes", nActual);
    Add_Number(modification, "normal-notes", nNormal);
  }
  const int iBeam = bRest ? 0 : Get_iGroupPlace(spNote, QV_NOTEGROUP_BEAM);
  if (iBeam) {
    pugi::xml_node beam = note.append_child("beam");
    beam.append_attribute("number").set_value(1);
    beam.text().set(iBeam == 1 ? "begin" : iBeam == 3 ? "end" : "continue");
  }
  const bool bTab = spStaff->Get_eStaffType() == QV_STAFFTYPE_TAB && !bRest;
  if ((iTie == 1 || iTie == 3) || (iTuplet == 1 || iTuplet == 3) || bTab) {
    pugi::xml_node notations = note.append_child("notations");
    if (iTie == 1 || iTie == 3) notations.append_child("tied").append_attribute("type").set_value(iTie == 1 ? "start" : "stop");
    if ((iTuplet == 1 || iTuplet == 3) && nActual > 1)
      notations.append_child("tuplet").append_attribute("type").set_value(iTuplet == 1 ? "start" : "stop");
    if (bTab) {
      pugi::xml_node technical = notations.append_child("technical");
      Add_Number(technical, "string", Get_nStrings(spStaff->Get_eStaff()) - static_cast<int>(spNote->Get_ziString()));
      Add_Number(technical, "fret", spNote->Get_ziFret());
    }
  }
}

void Write_Staff(pugi::xml_node part, const boost::shared_ptr<QvStaff>& spStaff, const QvScoreLayout& layout) {
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi)
    if (const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi)) vspNotes.push_back(spNote);
  std::stable_sort(vspNotes.begin(), vspNotes.end(), [](const boost::shared_ptr<QvNote>& a, const boost::shared_ptr<QvNote>& b) {
    return a->Get_fBeat(QV_ITEMBEAT_TIME) < b->Get_fBeat(QV_ITEMBEAT_TIME);
  });
  const auto divisions = [&](double fBeats) { return static_cast<long long>(std::llround(fBeats * layout.nDivisions)); };
  long long nEnd = 0;
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes)
    nEnd = std::max(nEnd, divisions(spNote->Get_fBeat(QV_ITEMBEAT_TIME) + spNote->Get_fBeat(QV_ITEMBEAT_DURATION)));
  // No score program opens a score of more bars than this; a note beyond them is not written.
  const long long nMeasures = std::min<long long>(100000, std::max<long long>(1, (nEnd + layout.nBar - 1) / layout.nBar));

  std::size_t ziNote = 0;
  for (long long ziMeasure = 0; ziMeasure < nMeasures; ++ziMeasure) {
    pugi::xml_node measure = part.append_child("measure");
    measure.append_attribute("number").set_value(static_cast<long long>(ziMeasure + 1));
    if (ziMeasure == 0) {
      pugi::xml_node attributes = measure.append_child("attributes");
      Add_Number(attributes, "divisions", layout.nDivisions);
      Add_Number(attributes.append_child("key"), "fifths", layout.iFifths);
      pugi::xml_node time = attributes.append_child("time");
      Add_Number(time, "beats", layout.nBeats);
      Add_Number(time, "beat-type", layout.nBeatType);
      pugi::xml_node clef = attributes.append_child("clef");
      if (spStaff->Get_eStaffType() == QV_STAFFTYPE_TAB) {
        Add_Text(clef, "sign", "TAB");
        Add_Number(clef, "line", 5);
        Add_Number(attributes.append_child("staff-details"), "staff-lines", Get_nStrings(spStaff->Get_eStaff()));
      } else if (spStaff->Get_eStaff() == QV_STAFF_BASS_CLEF) {
        Add_Text(clef, "sign", "F");
        Add_Number(clef, "line", 4);
      } else {
        Add_Text(clef, "sign", "G");
        Add_Number(clef, "line", 2);
      }
    }
    const long long nMeasureStart = ziMeasure * layout.nBar;
    long long nCursor = 0;
    while (ziNote < vspNotes.size() && divisions(vspNotes[ziNote]->Get_fBeat(QV_ITEMBEAT_TIME)) < nMeasureStart + layout.nBar) {
      const long long nStart = divisions(vspNotes[ziNote]->Get_fBeat(QV_ITEMBEAT_TIME)) - nMeasureStart;
      if (nStart > nCursor) Add_Number(measure.append_child("forward"), "duration", nStart - nCursor);
      if (nStart < nCursor) Add_Number(measure.append_child("backup"), "duration", nCursor - nStart);
      // The notes that start together form one chord; the first one moves the position.
      const long long nFirst = divisions(vspNotes[ziNote]->Get_fBeat(QV_ITEMBEAT_DURATION));
      const bool bFirstRest = vspNotes[ziNote]->Get_eSymbolType() == QV_SYMBOLTYPE_REST;
      Write_Note(measure, vspNotes[ziNote], false, nFirst, layout, spStaff);
      ++ziNote;
      while (!bFirstRest && ziNote < vspNotes.size() && vspNotes[ziNote]->Get_eSymbolType() != QV_SYMBOLTYPE_REST &&
             divisions(vspNotes[ziNote]->Get_fBeat(QV_ITEMBEAT_TIME)) - nMeasureStart == nStart) {
        Write_Note(measure, vspNotes[ziNote], true, divisions(vspNotes[ziNote]->Get_fBeat(QV_ITEMBEAT_DURATION)), layout, spStaff);
        ++ziNote;
      }
      nCursor = nStart + nFirst;
    }
  }
}

}  // namespace

// ---- Writing a file ------------------------------------------------------------------------------

void QvUIFileIO_MUSICXML::Write_XmlElement(qvMxmlElement eElement, const boost::shared_ptr<QvItem>& /*spItem*/,
                                           pugi::xml_node* pXmlElement, int /*iFlag*/) {
  if (pXmlElement) Get_wszMxmlElement(eElement);
}

bool QvUIFileIO_MUSICXML::Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) {
  if (!spNotation) return false;
  const QvOSDependentProgress progress(L"Reading Notation File...");
  const std::wstring wszExt = boost::algorithm::to_lower_copy(QvWidePath(QvStdPath(wfsPath).extension()));
  // A ".mxl" file is a compressed archive; plain text under its name would not open elsewhere.
  if (wszExt != L".xml") return false;
  m_spTargetNotation = spNotation;
  Reset();

  std::vector<boost::shared_ptr<QvStaff>> vspStaves;
  std::vector<boost::shared_ptr<QvNote>> vspAllNotes;
  for (unsigned zi = 0; zi < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++zi) {
    const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(zi);
    if (!spStaff) continue;
    vspStaves.push_back(spStaff);
    for (unsigned ziNote = 0; ziNote < spStaff->Get_nTotalNotes(); ++ziNote)
      if (const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(ziNote)) vspAllNotes.push_back(spNote);
  }
  unsigned anMeter[2] = {4, 4};
  QvMusicUtils::Get_nTimeSignature(spNotation->Get_eTimeSignature(), anMeter);
  QvScoreLayout layout;
  layout.nDivisions = Get_nDivisions(vspAllNotes);
  layout.nBeats = anMeter[0];
  layout.nBeatType = std::max(1u, anMeter[1]);
  layout.nBar = static_cast<long long>(layout.nDivisions) * 4 * layout.nBeats / layout.nBeatType;
  // A bar of eighths in a meter of eighths needs divisions that split the quarter.
  while (layout.nBar * static_cast<long long>(layout.nBeatType) != layout.nDivisions * 4 * static_cast<long long>(layout.nBeats)) {
    layout.nDivisions *= 2;
    layout.nBar = layout.nDivisions * 4 * layout.nBeats / layout.nBeatType;
  }
  const int iKey = spNotation->Get_eKeySignature();
  layout.iFifths = iKey <= 7 ? iKey : 7 - iKey;

  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value("UTF-8");
  declaration.append_attribute("standalone").set_value("no");
  document.append_child(pugi::node_doctype)
      .set_value("score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.0 Partwise//EN\" "
                 "\"http://www.musicxml.org/dtds/partwise.dtd\"");
  pugi::xml_node score = document.append_child(QvUtf8::Encode(Get_wszMxmlScore(QV_MXML_SCORE_PARTWISE)).c_str());
  score.append_attribute("version").set_value("3.0");
  std::wstring wszValue;
  if (spNotation->Get_wszMetadata(L"TITLE", wszValue) && !wszValue.empty()) Add_Text(score, "movement-title", QvUtf8::Encode(wszValue));
  pugi::xml_node identification = score.append_child("identification");
  for (const wchar_t* wszCreator : {L"COMPOSER", L"LYRICIST"}) {
    if (!spNotation->Get_wszMetadata(wszCreator, wszValue) || wszValue.empty()) continue;
    pugi::xml_node creator = identification.append_child("creator");
    creator.append_attribute("type").set_value(boost::algorithm::to_lower_copy(QvUtf8::Encode(wszCreator)).c_str());
    creator.text().set(QvUtf8::Encode(wszValue).c_str());
  }
  if (spNotation->Get_wszMetadata(L"COPYRIGHT", wszValue) && !wszValue.empty()) Add_Text(identification, "rights", QvUtf8::Encode(wszValue));
  Add_Text(identification.append_child("encoding"), "software", "Quirabelle v.1.0");

  pugi::xml_node partList = score.append_child("part-list");
  for (std::size_t zi = 0; zi < std::max<std::size_t>(1, vspStaves.size()); ++zi) {
    pugi::xml_node scorePart = partList.append_child("score-part");
    scorePart.append_attribute("id").set_value(("p" + std::to_string(zi + 1)).c_str());
    Add_Text(scorePart, "part-name", zi == 0 ? "Music" : "Music " + std::to_string(zi + 1));
  }
  if (vspStaves.empty()) {
    // A notation without staves is one empty bar in the treble clef.
    const boost::shared_ptr<QvStaff> spEmpty = boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF);
    pugi::xml_node part = score.append_child("part");
    part.append_attribute("id").set_value("p1");
    Write_Staff(part, spEmpty, layout);
  }
  for (std::size_t zi = 0; zi < vspStaves.size(); ++zi) {
    pugi::xml_node part = score.append_child("part");
    part.append_attribute("id").set_value(("p" + std::to_string(zi + 1)).c_str());
    Write_Staff(part, vspStaves[zi], layout);
  }

  std::ostringstream out;
  document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  m_spTargetNotation.reset();
  const bool bWritten = QvSafeWriter::WriteFile(QvStdPath(wfsPath), out.str());
  if (!bWritten) QvSystemLog::Warning(L"The MusicXML file \"" + QvWidePath(QvStdPath(wfsPath)) + L"\" could not be written.");
  return bWritten;
}

// ---- The interchange door ------------------------------------------------------------------------

bool QvInterchangeFormatsMusicXml::ReadNotation(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) {
  const std::wstring wszExt = boost::algorithm::to_lower_copy(QvWidePath(QvStdPath(wfsPath).extension()));
  m_wszRefusal.clear();
  if (wszExt != L".xml" && wszExt != L".mxl") return QvInterchangeFormats::ReadNotation(wfsPath, spNotation);
  const boost::shared_ptr<QvUIFileIO_MUSICXML> spReader = QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML();
  const bool bRead = spReader->Read(wfsPath, spNotation);
  m_wszRefusal = spReader->Get_wszRefusal();
  return bRead;
}

bool QvInterchangeFormatsMusicXml::WriteNotation(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) {
  const std::wstring wszExt = boost::algorithm::to_lower_copy(QvWidePath(QvStdPath(wfsPath).extension()));
  if (wszExt == L".xml") return QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML()->Write(wfsPath, spNotation);
  return QvInterchangeFormats::WriteNotation(wfsPath, spNotation);
}

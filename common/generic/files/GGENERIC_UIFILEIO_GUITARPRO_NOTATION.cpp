// The Guitar Pro reader's notation: a staff group of a five-line staff and its tablature per track,
// the two notes of every note read, the groups of the five-line staves, and the target slide
// brought in line with the score.
//
// Positions count quarter notes from the start of the score. Each track keeps its own place in the
// bar; a beat's notes all start where the beat does, a beat without notes (a rest) moves the place
// on, and a bar lasts its own beats x 4 / beat type quarters. Notes are written an octave above
// their sound, as guitar music is.
//
// Sections:
// ---- Staves ----
// ---- Notes ----
// ---- Note groups ----
// ---- The song and the slide ----
#include <boost/make_shared.hpp>
#include <cmath>
#include <utility>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/files/GGENERIC_UIFILEIO_GUITARPRO.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// Guitars and basses are written an octave above their sound.
constexpr int s_iWrittenOctave = 12;

// What a note or a rest costs the program, for the import's budget: an item of about 9 kB.
constexpr std::size_t s_nNoteBytes = 9u << 10;

std::wstring Wide(const std::string& szText) {
  std::wstring wszText;
  for (const char c : szText) wszText += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wszText;
}

// A group of two notes or more joins the staff; a smaller one is dropped.
bool Finish_Group(qvNoteGroup eKind, const std::vector<boost::shared_ptr<QvNote>>& vspNotes, const boost::shared_ptr<QvStaff>& spStaff,
                  qvTuplet eTuplet = QV_TUPLET_NONE) {
  if (vspNotes.size() < 2) return false;
  const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>(eKind);
  QvItem::ColorMap_Register(spGroup);
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) spGroup->Add_spNoteRef(spNote, false);
  if (eTuplet != QV_TUPLET_NONE) spGroup->Set_eTuplet(eTuplet);
  spGroup->OnChildNoteChanged();
  spStaff->Add_spNoteGroup(spGroup);
  return true;
}

std::vector<boost::shared_ptr<QvNote>> Get_vspNotes(const boost::shared_ptr<QvStaff>& spStaff) {
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi)
    if (const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi)) vspNotes.push_back(spNote);
  return vspNotes;
}

bool Get_bSameOnset(const boost::shared_ptr<QvNote>& spA, const boost::shared_ptr<QvNote>& spB) {
  return std::fabs(spA->Get_fBeat(QV_ITEMBEAT_TIME) - spB->Get_fBeat(QV_ITEMBEAT_TIME)) < 1e-9;
}

}  // namespace

// ---- Staves --------------------------------------------------------------------------------------

void QvUIFileIO_GUITARPRO::CreateStaves() {
  for (const boost::shared_ptr<GpTabTrack>& spTrack : m_vspTracks) {
    qvStaff eTab;
    if (!Get_eStaff(spTrack->stringCount, &eTab)) continue;
    const std::wstring wszName = Wide(spTrack->trackName);
    const boost::shared_ptr<QvStaffGroup> spGroup =
        boost::make_shared<QvStaffGroup>(wszName.c_str(), QvInstrumentKind::Get_eTabInstrument(eTab));
    QvItem::ColorMap_Register(spGroup);
    std::vector<int> viTuning(spTrack->openStrings.begin(), spTrack->openStrings.begin() + spTrack->stringCount);
    const qvStaff aeStaves[2] = {QvInstrumentKind::Of(QvInstrumentKind::Get_eTabInstrument(eTab)).eClef, eTab};
    for (int zi = 0; zi < 2; ++zi) {
      const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(aeStaves[zi]);
      QvItem::ColorMap_Register(spStaff);
      spGroup->Add_spStaffRef(spStaff);
      spStaff->Set_wszName(wszName.c_str());
      spStaff->m_nStrings = spTrack->stringCount;
      spStaff->m_nFrets = spTrack->fretCount;
      spStaff->Set_viTuningNotes(viTuning);
      m_mapStaves[zi][spTrack.get()] = spStaff;
      m_vspStavesRead.push_back(spStaff);
      Add_eStaff(aeStaves[zi]);
    }
    const boost::shared_ptr<QvStaff> spTab = m_mapStaves[1][spTrack.get()];
    spTab->Set_spClone(m_mapStaves[0][spTrack.get()]);
    spTab->m_iClonedTranspose = s_iWrittenOctave;
    m_vspStaffGroupsRead.push_back(spGroup);
  }
}

boost::shared_ptr<QvStaff> QvUIFileIO_GUITARPRO::Get_spStaff(qvStaffType eType, const boost::shared_ptr<GpTabTrack>& spTrack) const {
  const auto& mapStaves = m_mapStaves[eType == QV_STAFFTYPE_TAB ? 1 : 0];
  const auto it = mapStaves.find(spTrack.get());
  return it == mapStaves.end() ? boost::shared_ptr<QvStaff>() : it->second;
}

void QvUIFileIO_GUITARPRO::Add_eStaff(qvStaff eStaff) {
  if (std::find(m_veStaves.begin(), m_veStaves.end(), eStaff) == m_veStaves.end()) m_veStaves.push_back(eStaff);
}

double QvUIFileIO_GUITARPRO::Get_fBeatsPerBar(int ziBar) const {
  if (ziBar < 0 || ziBar >= static_cast<int>(m_vspBars.size()) || m_vspBars[ziBar]->timeDenominator == 0) return 4.0;
  return 4.0 * m_vspBars[ziBar]->timeNumerator / m_vspBars[ziBar]->timeDenominator;
}

// ---- Notes ---------------------------------------------------------------------------------------

bool QvUIFileIO_GUITARPRO::GenNote(int ziTrack, int ziString, int iFret, const std::array<bool, QV_NOTEFLAG_COUNT>& abFlags,
                                   const std::vector<int>& viMix, qvTuplet eTuplet, qvDynamics eDynamics, qvFingering eLeft,
                                   qvFingering eRight, qvNoteDuration eBase, double fLength) {
  const boost::shared_ptr<GpTabTrack>& spTrack = m_vspTracks[ziTrack];
  const boost::shared_ptr<QvStaff> spFive = Get_spStaff(QV_STAFFTYPE_STAFF, spTrack);
  const boost::shared_ptr<QvStaff> spTab = Get_spStaff(QV_STAFFTYPE_TAB, spTrack);
  if (!spFive || !spTab || ziString < 0 || ziString >= kGpStrings) return false;
  // A tie goes on with the fret its string last played.
  const int iLastFret = m_vaiLastFret[ziTrack][ziString];
  if (abFlags[QV_NOTEFLAG_ARC] && iLastFret >= 0) iFret = iLastFret;
  if (iFret < 0 || iFret > QV_MIDI_DATA_MAX || abFlags[QV_NOTEFLAG_NULL]) return false;
  if (eBase == QV_NOTEDURATION_COUNT) return false;
  qvNoteDuration eDuration = eBase;
  if (abFlags[QV_NOTEFLAG_DOTTED]) {
    if (eDuration == QV_NOTEDURATION_EIGHTH) eDuration = QV_NOTEDURATION_DOTTED_EIGHTH;
    else if (eDuration == QV_NOTEDURATION_QUARTER) eDuration = QV_NOTEDURATION_DOTTED_QUARTER;
    else if (eDuration == QV_NOTEDURATION_HALF) eDuration = QV_NOTEDURATION_DOTTED_HALF;
    else if (!m_bToldUndotted) {
      QvSystemLog::Info(L"The Guitar Pro file \"" + m_wszPath + L"\" has dotted notes the staff shows undotted; they keep their length.");
      m_bToldUndotted = true;
    }
  }
  const int iPitch = spTrack->openStrings[ziString] + iFret + s_iWrittenOctave;
  if (!QvIsMidiNote(iPitch)) return false;
  const double fStart = m_fBarStart + m_fBeatInBar;
  boost::shared_ptr<QvNote> aspNotes[2];
  const boost::shared_ptr<QvStaff> aspStaves[2] = {spFive, spTab};
  for (int zi = 0; zi < 2; ++zi) {
    m_budget.Charge(s_nNoteBytes);
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iPitch));
    QvItem::ColorMap_Register(spNote);
    spNote->Set_ziString(static_cast<unsigned>(ziString));
    spNote->Set_ziFret(static_cast<unsigned>(iFret));
    spNote->m_eImportTabTuplet = eTuplet;
    spNote->m_engraving.iDynamics = eDynamics;
    spNote->m_engraving.iFingeringL = eLeft;
    spNote->m_engraving.iFingeringR = eRight;
    spNote->m_engraving.bDotted = abFlags[QV_NOTEFLAG_DOTTED];
    spNote->m_nImportMeasure = m_ziBar;
    spNote->Set_eSymbolType(QV_SYMBOLTYPE_NOTE);
    spNote->Set_eNoteDuration(eDuration);
    spNote->m_eNotationSymbol = QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(eDuration, QV_SYMBOLTYPE_NOTE);
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, fStart, true);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, fLength, true);
    for (int ziFlag = 0; ziFlag < QV_NOTEFLAG_COUNT; ++ziFlag)
      if (abFlags[ziFlag]) spNote->Set_wszMetadata(Get_wszNoteFlag(static_cast<qvNoteFlag>(ziFlag)).c_str(), L"Yes");
    spNote->Set_viNoteFXs(viMix);
    // Filed as QvStaff::Add_spNote files a note; the staves are sorted once, when the file was read.
    spNote->Set_eStaff(aspStaves[zi]->Get_eStaff());
    spNote->Set_spParentItem(aspStaves[zi]);
    aspStaves[zi]->Get_pvspItems(0)->push_back(spNote);
    aspNotes[zi] = spNote;
  }
  aspNotes[1]->Set_spClone(aspNotes[0]);
  boost::shared_ptr<QvNote>& spLast = m_vaspLastNote[ziTrack][ziString];
  if (abFlags[QV_NOTEFLAG_ARC] && spLast) m_vTiedNotes.emplace_back(spLast, aspNotes[0]);
  spLast = aspNotes[0];
  m_vaiLastFret[ziTrack][ziString] = iFret;
  return true;
}

void QvUIFileIO_GUITARPRO::GenRest(int ziTrack, qvNoteDuration eBase, bool bDotted, qvTuplet eTuplet, double fLength) {
  const boost::shared_ptr<QvStaff> spFive = Get_spStaff(QV_STAFFTYPE_STAFF, m_vspTracks[ziTrack]);
  if (!spFive || !(fLength > 0.0)) return;
  qvNoteDuration eDuration = eBase;
  if (bDotted && eBase == QV_NOTEDURATION_EIGHTH) eDuration = QV_NOTEDURATION_DOTTED_EIGHTH;
  else if (bDotted && eBase == QV_NOTEDURATION_QUARTER) eDuration = QV_NOTEDURATION_DOTTED_QUARTER;
  else if (bDotted && eBase == QV_NOTEDURATION_HALF) eDuration = QV_NOTEDURATION_DOTTED_HALF;
  // A rest is a note item as big as a note: a file of nothing but empty beats makes one of every
  // 3 bytes, so it is charged as a note is.
  m_budget.Charge(s_nNoteBytes);
  // A rest stands by the staff's lines whatever its pitch: the middle line's B4 keeps it in range.
  const boost::shared_ptr<QvNote> spRest = boost::make_shared<QvNote>(static_cast<qvNote>(71));
  QvItem::ColorMap_Register(spRest);
  spRest->m_eImportTabTuplet = eTuplet;
  spRest->m_engraving.bDotted = bDotted;
  spRest->m_nImportMeasure = m_ziBar;
  spRest->Set_eSymbolType(QV_SYMBOLTYPE_REST);
  spRest->Set_eNoteDuration(eDuration);
  spRest->m_eNotationSymbol = QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(eDuration, QV_SYMBOLTYPE_REST);
  spRest->Set_fBeat(QV_ITEMBEAT_TIME, m_fBarStart + m_fBeatInBar, true);
  spRest->Set_fBeat(QV_ITEMBEAT_DURATION, fLength, true);
  spRest->Set_eStaff(spFive->Get_eStaff());
  spRest->Set_spParentItem(spFive);
  spFive->Get_pvspItems(0)->push_back(spRest);
}

// ---- Note groups ---------------------------------------------------------------------------------

void QvUIFileIO_GUITARPRO::GenNoteGroups() {
  const QvScopeBarEntriesDeferred scopeBars;
  for (const boost::shared_ptr<QvStaff>& spStaff : m_vspStavesRead) {
    if (spStaff->Get_eStaffType() != QV_STAFFTYPE_STAFF) continue;
    GenNoteGroups_CHORDS(spStaff);
    GenNoteGroups_TUPLETS(spStaff);
    GenNoteGroups_BEAMS(spStaff);
    FixNoteGroups_BEAMED_TUPLETS(spStaff);
    Gen_BeamStates(spStaff);
    GenNoteGroups_TIESLURS(spStaff);
  }
  m_vTiedNotes.clear();
  if (m_spNotation) m_spNotation->UpdateChildrenIds();
}

unsigned QvUIFileIO_GUITARPRO::GenNoteGroups_CHORDS(const boost::shared_ptr<QvStaff>& spStaff) {
  // The notes of one beat start together: they are one chord.
  unsigned nGroups = 0;
  std::vector<boost::shared_ptr<QvNote>> vspChord;
  for (const boost::shared_ptr<QvNote>& spNote : Get_vspNotes(spStaff)) {
    if (!vspChord.empty() && !Get_bSameOnset(vspChord.back(), spNote)) {
      nGroups += Finish_Group(QV_NOTEGROUP_CHORD, vspChord, spStaff);
      vspChord.clear();
    }
    vspChord.push_back(spNote);
  }
  return nGroups + Finish_Group(QV_NOTEGROUP_CHORD, vspChord, spStaff);
}

unsigned QvUIFileIO_GUITARPRO::GenNoteGroups_TUPLETS(const boost::shared_ptr<QvStaff>& spStaff) {
  // The notes of one kind of tuplet that follow one another in a bar.
  unsigned nGroups = 0;
  std::vector<boost::shared_ptr<QvNote>> vspRun;
  const auto endRun = [&]() {
    if (!vspRun.empty()) nGroups += Finish_Group(QV_NOTEGROUP_N_TUPLET, vspRun, spStaff, vspRun.front()->m_eImportTabTuplet);
    vspRun.clear();
  };
  for (const boost::shared_ptr<QvNote>& spNote : Get_vspNotes(spStaff)) {
    if (!vspRun.empty() && (spNote->m_eImportTabTuplet != vspRun.back()->m_eImportTabTuplet ||
                            spNote->m_nImportMeasure != vspRun.back()->m_nImportMeasure))
      endRun();
    if (spNote->m_eImportTabTuplet != QV_TUPLET_NONE) vspRun.push_back(spNote);
  }
  endRun();
  return nGroups;
}

unsigned QvUIFileIO_GUITARPRO::GenNoteGroups_BEAMS(const boost::shared_ptr<QvStaff>& spStaff) {
  // Notes shorter than a quarter that follow one another in one beat group of their bar, as
  // engravers beam them (4/4 eighths in fours, 6/8 in threes, 3/4 by the beat); a rest ends a beam.
  const std::vector<boost::shared_ptr<QvNote>> vspNotes = Get_vspNotes(spStaff);
  std::vector<double> vfBarStarts(1, 0.0);
  for (int zi = 0; zi < static_cast<int>(m_vspBars.size()); ++zi) vfBarStarts.push_back(vfBarStarts.back() + Get_fBeatsPerBar(zi));
  // The beat group a note starts in: its bar, and the group's number in the bar.
  const auto GroupOf = [&](const QvNote& note) {
    const int ziBar = note.m_nImportMeasure;
    if (ziBar < 0 || ziBar >= static_cast<int>(m_vspBars.size())) return std::make_pair(ziBar, 0);
    const GpTabBar& bar = *m_vspBars[ziBar];
    const std::vector<double> vfGroups = QvMusicUtils::Get_vfBeamGroups(bar.timeNumerator, bar.timeDenominator);
    double fAt = note.Get_fBeat(QV_ITEMBEAT_TIME) - vfBarStarts[ziBar], fEnd = 0.0;
    int ziGroup = 0;
    for (const double f : vfGroups) {
      fEnd += f;
      if (fAt < fEnd - 1e-6) break;
      ++ziGroup;
    }
    return std::make_pair(ziBar, ziGroup);
  };
  unsigned nGroups = 0;
  std::vector<boost::shared_ptr<QvNote>> vspRun;
  std::pair<int, int> runGroup(-1, -1);
  const auto endRun = [&]() {
    nGroups += Finish_Group(QV_NOTEGROUP_BEAM, vspRun, spStaff);
    vspRun.clear();
  };
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    const bool bBeamed = spNote->Get_eSymbolType() != QV_SYMBOLTYPE_REST &&
                         QvUIFileIO_MUSICXML::Get_bAutoBeamed(spNote->Get_eNoteDuration());
    const std::pair<int, int> group = GroupOf(*spNote);
    if (!vspRun.empty() && (!bBeamed || group != runGroup)) endRun();
    if (bBeamed) {
      if (vspRun.empty()) runGroup = group;
      vspRun.push_back(spNote);
    }
  }
  endRun();
  return nGroups;
}

void QvUIFileIO_GUITARPRO::FixNoteGroups_BEAMED_TUPLETS(const boost::shared_ptr<QvStaff>& spStaff) {
  // A tuplet that is all of a beam is shown by the beam; one inside a longer beam is beamed apart.
  std::map<std::wstring, boost::shared_ptr<QvNoteGroup>> mBeams, mTuplets;
  for (unsigned zi = 0; zi < spStaff->Get_nTotalNoteGroups(); ++zi) {
    const boost::shared_ptr<QvNoteGroup> spGroup = spStaff->Get_spNoteGroup(zi);
    if (spGroup->Get_eNoteGroup() == QV_NOTEGROUP_BEAM) mBeams[spGroup->Get_wszUniqueNoteContent()] = spGroup;
    if (spGroup->Get_eNoteGroup() == QV_NOTEGROUP_N_TUPLET) mTuplets[spGroup->Get_wszUniqueNoteContent()] = spGroup;
  }
  for (const auto& beam : mBeams) {
    for (auto it = mTuplets.begin(); it != mTuplets.end();) {
      if (beam.first == it->first) {
        beam.second->Set_eTuplet(it->second->Get_eTuplet());
        spStaff->Del_spNoteGroup(it->second);
        it = mTuplets.erase(it);
        continue;
      }
      if (beam.first.find(it->first) != std::wstring::npos) {
        it->second->Set_eNoteGroup(QV_NOTEGROUP_BEAM);
        for (unsigned zi = 0; zi < it->second->Get_nNotes(); ++zi) beam.second->Del_spNoteRef(it->second->Get_spNoteRef(zi));
        it = mTuplets.erase(it);
        continue;
      }
      ++it;
    }
  }
}

void QvUIFileIO_GUITARPRO::Gen_BeamStates(const boost::shared_ptr<QvStaff>& spStaff) {
  for (unsigned zi = 0; zi < spStaff->Get_nTotalNoteGroups(); ++zi) {
    const boost::shared_ptr<QvNoteGroup> spGroup = spStaff->Get_spNoteGroup(zi);
    if (spGroup->Get_eNoteGroup() != QV_NOTEGROUP_BEAM) continue;
    spGroup->Gen_BeamStates();
    spGroup->Update_eBeamNumber_MAX_And_Segments();
  }
}

unsigned QvUIFileIO_GUITARPRO::GenNoteGroups_TIESLURS(const boost::shared_ptr<QvStaff>& spStaff) {
  // A tie joins a note to the last one its own string played.
  unsigned nGroups = 0;
  for (const auto& tie : m_vTiedNotes)
    if (tie.second->Get_spParentStaff() == spStaff) nGroups += Finish_Group(QV_NOTEGROUP_TIE_SLUR_01, {tie.first, tie.second}, spStaff);
  return nGroups;
}

// ---- The song and the slide ----------------------------------------------------------------------

void QvUIFileIO_GUITARPRO::SyncSections_AfterNotationRead() {
  const unsigned nLeftOut = QvUIFileIO_MUSICXML::LengthenSong_ToNotation(m_spNotation);
  if (nLeftOut > 0)
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The file \"" + m_wszPath + L"\" was read with these changes:\n" +
                                                         QvUIFileIO_MUSICXML::Get_wszBarsLeftOut(nLeftOut));
}

void QvUIFileIO_GUITARPRO::SyncSlideCell_ForNotation() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!m_spNotation || !spSlide) return;
  m_spNotation->Set_bNotationRows_FromSlideTemplate(spSlide);
  m_spNotation->m_iLedgerSpace02 = 4;
  // The slide's title cell is left to the song's title, as a MusicXML score's is: a track's name
  // is its part's, which score programs show beside its staves, never as the song's title.
  m_spNotation->Set_ziActiveStaffGroup(0);
  m_spNotation->KeepValidTargetStaff();
}

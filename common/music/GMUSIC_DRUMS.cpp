// QvDrums: construction and copying, the pattern choice and its cycling, the rebuilding of the own
// pattern, step access, note generation, and the song-text cells and context menu.
//
// Sections:
// ---- Construction and copying ----
// ---- Links ----
// ---- Pattern choice ----
// ---- Steps ----
// ---- Notes ----
// ---- Text cells and menu ----
#include "music/GMUSIC_DRUMS.h"

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STEP_ITEM.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"

#include <boost/make_shared.hpp>
#include <boost/algorithm/string/case_conv.hpp>

#include <cstdio>

// The active step and track are static: every drum item shares them, so changing the track alters
// what Get_vePresentPatternTracks returns for all of them.
qvPatternStep QvDrums::m_eActivePatternStep = QV_PATTERNSTEP_FIRST;
qvPatternTrack QvDrums::m_eActivePatternTrack = QV_PATTERNTRACK_CLOSED_HIHAT;

namespace {
// The slots of the parent change in which UpdateSynchedSiblings looks for melodies.
constexpr unsigned kMelodySlots[] = {3, 4, 5};

bool Equal(std::wstring wszA, std::wstring wszB) { return QvGenericUtilsParser::Get_bEqual(wszA, wszB, false, true); }

// Alloc_Patterns runs before the count is read, so callers need not have touched the library
// earlier.
unsigned LibrarySize() {
  QvPattern::Alloc_Patterns();
  return static_cast<unsigned>(QvPattern::m_vspPatterns[QV_PATTERNUSE_DRUMS].size());
}

bool ValidStep(qvPatternStep eStep) { return eStep >= QV_PATTERNSTEP_FIRST && eStep <= QV_PATTERNSTEP_LAST; }
}  // namespace

// ---- Construction and copying -------------------------------------------------------------------

QvDrums::QvDrums() : QvItem(QV_ITEMTYPE_DRUMS), m_ePattern(QV_DRUMSPATTERN_UNASSIGNED), m_nPatternUpdates(0) {
  Reset();
}

// The own pattern is still the fresh one from Reset after this, and GetGenNotes plays the own
// pattern. Call UpdateUserPattern before expecting the notes of ePattern.
QvDrums::QvDrums(const wchar_t* wszName, qvDrumsPattern ePattern) : QvDrums() {
  m_wszName = wszName ? wszName : L"";
  m_ePattern = ePattern;
}

// Going through the default constructor first gives the members that CopyFrom leaves alone, such
// as the parent links, a defined empty start.
QvDrums::QvDrums(const QvDrums& source) : QvDrums() { CopyFrom(source); }

QvDrums& QvDrums::operator=(const QvDrums& source) {
  if (this != &source) CopyFrom(source);
  return *this;
}

// Links, boxes and the text cell stay with the item: a copy is placed anew by its owner.
void QvDrums::CopyFrom(const QvDrums& source) {
  m_eSectionTrack = source.m_eSectionTrack;
  m_wszName = source.m_wszName;
  m_ePattern = source.m_ePattern;
  // The pattern is duplicated, not shared; otherwise a step edit in the copy would change the
  // source's grid as well. The cast relies on a QvPattern's copy being a QvPattern.
  m_spPattern = source.m_spPattern ? boost::static_pointer_cast<QvPattern>(source.m_spPattern->Get_spNewCopy())
                                   : boost::shared_ptr<QvPattern>();
  m_spTemp = source.m_spTemp ? source.m_spTemp->Get_spNewCopy() : boost::shared_ptr<QvItem>();
  m_bMuted = source.m_bMuted;
  Copy_fBeats(source);
}

// Parent links, text cell, screen boxes, the muted flag and the update count are left as they are;
// only name, pattern, scratch item and beats start over.
void QvDrums::Reset() {
  m_wszName = L"Unnamed";
  m_ePattern = QV_DRUMSPATTERN_UNASSIGNED;
  // A pattern object is made even for the unassigned value, so that the step setters have a grid
  // to write to.
  m_spPattern.reset(new QvPattern(QV_DRUMSPATTERN_UNASSIGNED, L"User"));
  m_spTemp.reset();
  // Comes before the single beats, so the values set below stand whatever it writes. The duration
  // of 4 makes each of the sixteen steps 0.25 long in GetGenNotes.
  Init_fBeats();
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 4.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.0;
}

void QvDrums::Set(const wchar_t* wszName, qvDrumsPattern ePattern) {
  Reset();
  m_wszName = wszName ? wszName : L" ";
  m_ePattern = ePattern;
}

boost::shared_ptr<QvItem> QvDrums::Get_spTemp() {
  if (!m_spTemp) m_spTemp = boost::make_shared<QvTemp>();
  return m_spTemp;
}

boost::shared_ptr<QvItem> QvDrums::Get_spNewCopy() { return NewCopy_As<QvDrums>(); }

bool QvDrums::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvDrums>(spItem); }

// ---- Links --------------------------------------------------------------------------------------

bool QvDrums::Get_bParentSelected() { return QvStepItem::Get_bParentSelected(*this); }

bool QvDrums::Get_bParentRepeated() { return QvStepItem::Get_bParentRepeated(*this, m_eSectionTrack); }

void QvDrums::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Only setting the flag travels up to the section; clearing it stays with this item and leaves
  // the section's own flag untouched.
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}

std::array<QvBBox, QV_ITEMBBOX_COUNT>& QvDrums::Boxes() {
  if (!m_upBoxes) m_upBoxes = std::make_unique<std::array<QvBBox, QV_ITEMBBOX_COUNT>>();
  return *m_upBoxes;
}

QvBBox* QvDrums::Get_pbbox(qvItemBBox eKind) {
  // The cast turns a negative kind into a very large number, so one comparison covers both ends.
  // Boxes() runs only for a valid kind, and a refused one allocates nothing.
  const unsigned zi = static_cast<unsigned>(eKind);
  return zi < QV_ITEMBBOX_COUNT ? &Boxes()[zi] : nullptr;
}

// ---- Pattern choice -----------------------------------------------------------------------------

std::wstring QvDrums::Get_wszName() {
  // Tested ahead of the pattern itself, so the name reads "User" whatever name the own pattern
  // carries and even when there is none.
  if (m_ePattern == QV_DRUMSPATTERN_USER) return L"User";
  if (const boost::shared_ptr<QvPattern> spPattern = Get_spPattern()) return spPattern->Get_wszName();
  return L"Unassigned";
}

void QvDrums::Set_eDrumsPattern(qvDrumsPattern ePattern, bool bRebuild) {
  // Choosing the current value again neither marks the item modified nor rebuilds, so a grid is
  // not copied anew by a repeated choice.
  if (ePattern == m_ePattern) return;
  m_ePattern = ePattern;
  Set_bModified(true);
  // Without the rebuild the value changes but the own pattern, and with it the generated notes,
  // stays as it was until UpdateUserPattern is called.
  if (bRebuild) UpdateUserPattern();
}

void QvDrums::ChangePattern(qvDrumsPattern ePattern) { Set_eDrumsPattern(ePattern, true); }

void QvDrums::Get_ziPattern(unsigned* pziPattern, unsigned*) {
  if (pziPattern) *pziPattern = static_cast<unsigned>(m_ePattern);
}

void QvDrums::Set_ziPattern(unsigned ziPattern, unsigned) {
  if (ziPattern >= QV_DRUMSPATTERN_COUNT) return;
  ChangePattern(static_cast<qvDrumsPattern>(ziPattern));
}

// Drums have no degree of their own: the value only tells an assigned pattern (1) from an
// unassigned one (0).
qvDegree QvDrums::Get_eDegree() {
  return static_cast<qvDegree>(m_ePattern != QV_DRUMSPATTERN_UNASSIGNED ? 1 : 0);
}

void QvDrums::Set_eDegree(qvDegree eDegree) {
  // Any degree but 0 selects pattern 1, whichever pattern was chosen before: degree 5 on pattern 7
  // leads to pattern 1, and Get_eDegree then returns 1.
  ChangePattern(static_cast<qvDrumsPattern>(static_cast<int>(eDegree) == 0 ? 0 : 1));
}

// The cycle runs over the library's size rather than the enumeration. Stepping down from 0 also
// wraps to the end, so with 24 patterns 0 goes to 23. An empty library leaves the choice alone, as
// n - 1 would be -1.
void QvDrums::CycleVoicing(qvStepSign eSign) {
  const int n = static_cast<int>(LibrarySize());
  if (n == 0) return;
  const int iValue = static_cast<int>(m_ePattern);
  int iNext;
  if (eSign == QV_STEPSIGN_PLUS)
    iNext = iValue + 1 >= n ? 0 : iValue + 1;
  else
    iNext = iValue >= 2 ? iValue - 1 : n - 1;
  ChangePattern(static_cast<qvDrumsPattern>(iNext));
}

std::wstring QvDrums::Get_szCyclePage() {
  wchar_t wsz[64];
  // The page counts from 1 while the pattern value counts from 0: value 6 in a library of 24 reads
  // 7/ 24. swprintf takes the buffer size in characters, hence the division.
  std::swprintf(wsz, sizeof(wsz) / sizeof(wsz[0]), L"voicing %i/ %i", static_cast<int>(m_ePattern) + 1,
                static_cast<int>(LibrarySize()));
  return wsz;
}

boost::shared_ptr<QvPattern> QvDrums::Get_spPattern() {
  // Under "User" without an own pattern the call falls through to the library with that same
  // value.
  if (m_ePattern == QV_DRUMSPATTERN_USER && m_spPattern) return m_spPattern;
  return QvPattern::Get_spLibraryPattern(QV_PATTERNUSE_DRUMS, m_ePattern);
}

// The counter goes up on every call, even when nothing is copied, so it counts requests for a
// rebuild and not changes of the grid.
bool QvDrums::UpdateUserPattern() {
  ++m_nPatternUpdates;
  if (!m_spPattern) return false;
  // Unassigned and "User" have nothing to copy: the own grid stays as it is, and that counts as
  // success. False is kept for a missing own pattern or a value the library cannot supply.
  if (m_ePattern < 1 || m_ePattern >= QV_DRUMSPATTERN_USER) return true;
  if (static_cast<unsigned>(m_ePattern) >= LibrarySize()) return false;
  const boost::shared_ptr<QvPattern> spLibrary = QvPattern::Get_spLibraryPattern(QV_PATTERNUSE_DRUMS, m_ePattern);
  if (!spLibrary) return false;
  // Assigns into the existing object, so m_spPattern and anyone who shares it go on pointing at
  // the same pattern.
  return m_spPattern->Assign(spLibrary);
}

void QvDrums::UpdateSynchedSiblings() {
  const boost::shared_ptr<QvChange> spChange = Get_spParentChange();
  if (!spChange) return;
  for (unsigned zi : kMelodySlots) {
    const boost::shared_ptr<QvItem> spItem = spChange->Get_spItem(0, zi);
    // A slot can be empty or hold another kind of item, so the type is checked before the rebuild
    // is asked for.
    if (spItem && spItem->Get_eItemType() == QV_ITEMTYPE_MELODY) spItem->UpdateUserPattern();
  }
}

// ---- Steps --------------------------------------------------------------------------------------

// The user's pattern starts as the built-in pattern it replaces.
void QvDrums::BeginStepEdit() {
  Set_bModified(true);
  if (m_ePattern == QV_DRUMSPATTERN_USER) return;
  m_ePattern = QV_DRUMSPATTERN_USER;
  Set_bModified(true);
  // The value is already "User" here, so UpdateUserPattern copies nothing and only counts the
  // update. The grid being edited is the one the own pattern holds from its last rebuild.
  UpdateUserPattern();
}

// Reads the own pattern, not the library's, as do the other step getters; without one, or for a
// step out of range, the answer is off.
qvRhythmState QvDrums::Get_eStepRhythmState(qvPatternTrack eTrack, qvPatternStep eStep) {
  if (!m_spPattern || !ValidStep(eStep)) return QV_RHYTHMSTATE_OFF;
  return static_cast<qvRhythmState>(m_spPattern->Get_iCell(static_cast<unsigned>(eTrack), eStep));
}

void QvDrums::Set_eStepRhythmState(qvPatternTrack eTrack, qvPatternStep eStep, qvRhythmState eState) {
  BeginStepEdit();
  if (m_spPattern && ValidStep(eStep))
    m_spPattern->Set_iCell(static_cast<unsigned>(eTrack), eStep, static_cast<std::uint8_t>(eState));
}

// Accents are one extra row of the same grid, so an accent belongs to a step and acts on all
// tracks that play there.
unsigned QvDrums::Get_nStepAccent(qvPatternStep eStep) {
  if (!m_spPattern || !ValidStep(eStep)) return 0;
  return m_spPattern->Get_iCell(QvPattern::kAccentRow, eStep);
}

void QvDrums::Set_nStepAccent(qvPatternStep eStep, unsigned nAccent) {
  BeginStepEdit();
  if (m_spPattern && ValidStep(eStep))
    m_spPattern->Set_iCell(QvPattern::kAccentRow, eStep, static_cast<std::uint8_t>(nAccent));
}

bool QvDrums::Get_bTrackPresence(qvPatternTrack eTrack) {
  return m_spPattern && m_spPattern->Get_bRowPresent(static_cast<unsigned>(eTrack));
}

void QvDrums::Set_bTrackPresence(qvPatternTrack eTrack, bool bPresent) {
  BeginStepEdit();
  // Column 0 of a row is its presence flag and the steps begin at column 1. Only the flag is
  // written here, so a track switched off falls silent in GetGenNotes without its steps being
  // cleared.
  if (m_spPattern) m_spPattern->Set_iCell(static_cast<unsigned>(eTrack), 0, bPresent ? 1 : 0);
}

bool QvDrums::Get_vePresentPatternTracks(std::vector<qvPatternTrack>& veTracks, unsigned& ziActive) {
  if (!m_spPattern) return false;
  // Tracks are appended to what the caller passes in; this marks where the ones added here begin.
  const std::size_t ziBegin = veTracks.size();
  bool bFound = false;
  for (unsigned zi = 0; zi < kDrumRows; ++zi) {
    if (!m_spPattern->Get_bRowPresent(zi)) continue;
    if (static_cast<qvPatternTrack>(zi) == m_eActivePatternTrack) {
      ziActive = static_cast<unsigned>(veTracks.size());
      bFound = true;
    }
    veTracks.push_back(static_cast<qvPatternTrack>(zi));
  }
  if (veTracks.empty()) veTracks.push_back(QV_PATTERNTRACK_CLOSED_HIHAT);
  // An active track that is not present takes the place of the first one added: with an empty
  // vector, rows 0, 2 and 5 present and track 3 active, the list becomes 3, 2, 5, ziActive is 0
  // and the result is false.
  if (!bFound && veTracks.size() > ziBegin) {
    veTracks[ziBegin] = m_eActivePatternTrack;
    ziActive = 0;
  }
  return bFound;
}

// ---- Notes --------------------------------------------------------------------------------------

unsigned QvDrums::GetGenNotes(qvNote* peNotes, float* pfStarts, float* pfEnds, float* pfVelocities,
                              unsigned nCapacity) {
  if (!m_spPattern) return 0;
  const float fTime = static_cast<float>(m_fBeat[QV_ITEMBEAT_TIME]);
  const float fVelocity = static_cast<float>(m_fBeat[QV_ITEMBEAT_VELOCITY]);
  // A sixteenth of the duration: with duration 4 a step lasts 0.25, so step 5 of a bar at time 8
  // starts at 9.0 and ends at 9.25.
  const float fStep = static_cast<float>(m_fBeat[QV_ITEMBEAT_DURATION]) * 0.0625f;
  const QvPattern& pattern = *m_spPattern;
  // Without an accent row all notes play at full velocity. With one, the steps that carry no
  // accent drop to half, so 100 becomes 50.
  const bool bAccents = pattern.Get_bRowPresent(QvPattern::kAccentRow);
  unsigned n = 0;
  for (unsigned ziRow = 0; ziRow < kDrumRows; ++ziRow) {
    if (!pattern.Get_bRowPresent(ziRow)) continue;
    const qvNote eNote = QvMusicUtils::Get_eNote_PatternTrack(static_cast<qvPatternTrack>(ziRow));
    for (unsigned s = 1; s <= QvPattern::kSteps; ++s) {
      // Any state other than 0 makes a note exactly one step long; neighbouring steps are not
      // joined.
      if (!pattern.Get_iCell(ziRow, s)) continue;
      // The limit holds even when all arrays are null, so a call made just to count needs a
      // capacity of kMaxGenNotes (11 rows * 16 steps = 176) to see every note.
      if (n >= nCapacity) return n;
      if (peNotes) peNotes[n] = eNote;
      if (pfStarts) pfStarts[n] = fTime + static_cast<float>(s - 1) * fStep;
      if (pfEnds) pfEnds[n] = fTime + static_cast<float>(s) * fStep;
      if (pfVelocities)
        pfVelocities[n] = !bAccents || pattern.Get_iCell(QvPattern::kAccentRow, s) ? fVelocity : 0.5f * fVelocity;
      ++n;
    }
  }
  return n;
}

// ---- Text cells and menu ------------------------------------------------------------------------

std::wstring QvDrums::Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation) {
  // Looks at m_spTemp directly instead of calling Get_spTemp, so showing a cell never creates the
  // scratch item. Text that was refused earlier and is still parked there is shown in place of the
  // item's own.
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp);
  if (spTemp && spTemp->Get_bEditing(eElement, zi)) return spTemp->Get_wszPending();
  if (eElement != QV_TEXTELEMENT_DRUMS) return L"";
  if (zi == 0) {
    const boost::shared_ptr<QvChange> spChange = Get_spParentChange();
    // Bar numbers count from 0 and are shown from 1: bar 4 reads "drums.5 ". An item without a
    // parent change shows 1.
    return L"drums." + std::to_wstring(spChange ? spChange->Get_ziBarNumber() + 1 : 1) + L" ";
  }
  if (zi == 1) return L" (" + boost::algorithm::to_lower_copy(QvMusicUtils::Get_wszDrumsPattern(m_ePattern, true)) + L") ";
  return L"";
}

bool QvDrums::Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation, const wchar_t* wszText) {
  // Cells that are not the drums' own report success, with nothing changed and nothing parked.
  if (eElement != QV_TEXTELEMENT_DRUMS || zi > 1) return true;
  const std::wstring wszTyped = wszText ? wszText : L"";
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(Get_spTemp());
  bool bTaken = false;
  if (zi == 0) {
    std::vector<std::wstring> vwszNames{L"drums"};
    bool abFound[2] = {false, false};
    unsigned ziName = 0, ziBar = 0;
    QvGenericUtilsParser::Get_wszName_Dot_ziBar(wszTyped, vwszNames, abFound, ziName, ziBar);
    // The label is only checked for its form, a name and a bar number; the number typed is not
    // applied to anything.
    bTaken = abFound[0] && abFound[1];
  } else if (Equal(wszTyped, L"(" + QvMusicUtils::Get_wszDrumsPattern(m_ePattern, true) + L")")) {
    // The cell shows the short name: typed back unchanged it must stand, not be refused.
    bTaken = true;
  } else {
    // The full names are tried in order until one matches. If it is the current pattern,
    // ChangePattern does nothing, yet the text still counts as taken.
    for (int ziPattern = 0; ziPattern < QV_DRUMSPATTERN_COUNT && !bTaken; ++ziPattern) {
      const qvDrumsPattern ePattern = static_cast<qvDrumsPattern>(ziPattern);
      if (!Equal(wszTyped, L"(" + QvMusicUtils::Get_wszDrumsPattern(ePattern, false) + L")")) continue;
      ChangePattern(ePattern);
      bTaken = true;
    }
  }
  // Accepted text clears the scratch item, so the cell shows the item's own text again; refused
  // text is parked there for Get_wszTextCell to return.
  if (spTemp) {
    if (bTaken)
      spTemp->Reset();
    else
      spTemp->Set(wszTyped, eElement, zi, false);
  }
  return bTaken;
}

void QvDrums::Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) {
  // The entries follow the order of the pattern values, so for a list that arrives empty the index
  // of an entry is its value. Set_ziSelContextEntry relies on this when it casts the index.
  for (int zi = 0; zi < QV_DRUMSPATTERN_COUNT; ++zi)
    vwszEntries.push_back(QvMusicUtils::Get_wszDrumsPattern(static_cast<qvDrumsPattern>(zi), false));
  ziSelected = static_cast<unsigned>(m_ePattern);
}

void QvDrums::Set_ziSelContextEntry(unsigned zi) {
  if (zi >= QV_DRUMSPATTERN_COUNT || zi == static_cast<unsigned>(m_ePattern)) return;
  // The drums change first, since the melodies rebuilt next may follow them and would otherwise be
  // built from the old pattern.
  ChangePattern(static_cast<qvDrumsPattern>(zi));
  UpdateSynchedSiblings();
  // An item held by no owner has nothing to select.
  if (const boost::shared_ptr<QvItem> spThis = weak_from_this().lock())
    QvItemHost::Get_spItemHost()->Select_And_Instrument(spThis, boost::shared_ptr<QvSlide>());
}

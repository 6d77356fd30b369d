// Editing a slide's song: adding items to the slide's lists, placing a new section by the needle or
// the selection, initial song structures, sections that follow a dropped sound or movie, the song's
// letter form, the chord changes the diagrams show, passes over every section, the generator-track
// flags from the preferences, and the guard that keeps later sections and regions in place.
//
// Sections:
// ---- Adding items ----
// ---- Placing a new section ----
// ---- New sections and song structures ----
// ---- Sections after a media file ----
// ---- Collecting changes ----
// ---- The song's letters and keys ----
// ---- Passes over the sections ----
// ---- Generator tracks from the preferences ----
// ---- Keeping the following relatives in place ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"

namespace {

boost::shared_ptr<QvSection> AsSection(const boost::shared_ptr<QvItem>& spItem) {
  return boost::dynamic_pointer_cast<QvSection>(spItem);
}

double Get_fEnd(const boost::shared_ptr<QvItem>& spItem) {
  return spItem->Get_fBeat(QV_ITEMBEAT_TIME) + spItem->Get_fBeat(QV_ITEMBEAT_DURATION);
}

}  // namespace

// ---- Adding items -----------------------------------------------------------------------------------

bool QvSlide::Add(boost::shared_ptr<QvItem> spItem, bool bAtContext) {
  if (!spItem) return false;
  const boost::shared_ptr<QvSlide> spThis = boost::static_pointer_cast<QvSlide>(weak_from_this().lock());
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_COMMENT:
      m_avspRoots[QV_SLIDEROOT_COMMENT].push_back(spItem);
      spItem->Set_spParentItem(spThis);
      break;
    case QV_ITEMTYPE_TRACK:
      m_avspRoots[QV_SLIDEROOT_TRACK].push_back(spItem);
      spItem->Set_spParentItem(spThis);
      Set_bChanged(QV_ITEMCHANGE_SLIDE_TRACK, true);
      break;
    case QV_ITEMTYPE_SECTION:
      if (!bAtContext || !InsertSectionAtContext(spItem)) m_avspRoots[QV_SLIDEROOT_SECTION].push_back(spItem);
      spItem->Set_spParentSlide(spThis);
      Set_bChanged(QV_ITEMCHANGE_SLIDE_SECTION, true);
      break;
    case QV_ITEMTYPE_CANVAS:
      m_avspRoots[QV_SLIDEROOT_SLIDECANVAS].push_back(spItem);
      spItem->Set_spParentItem(spThis);
      break;
    default:
      return false;
  }
  UpdateChildrenIds();
  Update_fBeatBox_Library();
  Set_bModified(true);
  return true;
}

// The library lays out every open item; a slide outside the library lays out its own song.
void QvSlide::Update_fBeatBox_Library() {
  if (QvLibrary::Get_spTargetSlide().get() == this) {
    QvLibrary::Get_spLibrary()->Update_fBeatBox();
    return;
  }
  double fCursor = 0.0;
  Update_fBeatBox(&fCursor);
}

// ---- Placing a new section --------------------------------------------------------------------------

bool QvSlide::InsertSectionAtContext(boost::shared_ptr<QvItem> spItem) {
  if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_SECTION) return false;
  QvItemVector& vspSections = m_avspRoots[QV_SLIDEROOT_SECTION];
  if (vspSections.empty()) {
    vspSections.push_back(spItem);
    return true;
  }
  const double fNeedle = m_spDragNeedle ? Get_fPlayed_In_Beats() : 0.0;
  boost::shared_ptr<QvItem> spSelected = QvLibrary::Get_spSelectedItem(0);
  if (!spSelected || spSelected->Get_eItemType() != QV_ITEMTYPE_SECTION ||
      std::find(vspSections.begin(), vspSections.end(), spSelected) == vspSections.end())
    spSelected.reset();
  if (fNeedle == 0.0) {
    if (!spSelected || spSelected == vspSections.back()) {
      vspSections.push_back(spItem);
      return true;
    }
    return QvItem::Insert(&vspSections, spSelected, spItem, true);
  }
  boost::shared_ptr<QvItem> spAfter;
  bool bInside = false;
  for (const boost::shared_ptr<QvItem>& spSection : vspSections) {
    if (!spSection) continue;
    const double fTime = spSection->Get_fBeat(QV_ITEMBEAT_TIME);
    if (fTime >= fNeedle) break;
    spAfter = spSection;
    if (Get_fEnd(spSection) > fNeedle) {
      bInside = true;
      break;
    }
  }
  if (!spAfter) return false;
  if (vspSections.size() == 1) {
    vspSections.push_back(spItem);
  } else if (!QvItem::Insert(&vspSections, spAfter, spItem, true)) {
    return false;
  }
  UpdateChildrenIds();
  if (!bInside) {
    // The section starts at the needle: the gap before it is what lies between the section in
    // front and the needle.
    const double fGap = static_cast<float>(static_cast<float>(fNeedle) - Get_fEnd(spAfter));
    spItem->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, fGap, false);
  }
  return true;
}

bool QvSlide::Add_SectionsAfter(const boost::shared_ptr<QvItem>& spAfter, const QvItemVector& vspSections) {
  QvItemVector& vspHeld = m_avspRoots[QV_SLIDEROOT_SECTION];
  const auto itAfter = std::find(vspHeld.begin(), vspHeld.end(), spAfter);
  if (!spAfter || itAfter == vspHeld.end()) return false;
  const boost::shared_ptr<QvSlide> spThis = boost::static_pointer_cast<QvSlide>(weak_from_this().lock());
  // One insert of them all: one by one each would move the sections behind it again.
  vspHeld.insert(itAfter + 1, vspSections.begin(), vspSections.end());
  for (const boost::shared_ptr<QvItem>& spSection : vspSections) spSection->Set_spParentSlide(spThis);
  Set_bChanged(QV_ITEMCHANGE_SLIDE_SECTION, true);
  UpdateChildrenIds();
  Update_fBeatBox_Library();
  Set_bModified(true);
  return true;
}

// ---- New sections and song structures ---------------------------------------------------------------

boost::shared_ptr<QvSection> QvSlide::Add_Section(qvSection eSection, int nVoxLines, int nChanges, bool bDefaultLyrics) {
  const boost::shared_ptr<QvSection> spSection = Make<QvSection>(eSection, 1);
  if (eSection != QV_SECTION_VERSE) spSection->Set_bModified(true);
  Add(spSection, true);
  spSection->AddDefault(nVoxLines, nChanges, 0, bDefaultLyrics);
  UpdateChildrenIds();
  Update_fBeatBox_Library();
  Set_bModified(true);
  return spSection;
}

bool QvSlide::Init_SongStructure(qvSongStructure eStructure) {
  if (eStructure < 0 || eStructure >= QV_SONGSTRUCTURE_COUNT) return true;
  // The section form names one section per letter between the underscores: "V_C_V_C_B_C".
  const std::wstring wszForm = QvMusicUtils::Get_wszSongStructure(eStructure, false);
  const int nChanges = QvLibrary::Get_nInitialSectionSize();
  for (const wchar_t c : wszForm) {
    if (c == L'V') Add_Section(QV_SECTION_VERSE, 4, nChanges, true);
    if (c == L'C') Add_Section(QV_SECTION_CHORUS, 4, nChanges, true);
    if (c == L'B') Add_Section(QV_SECTION_BRIDGE, 4, nChanges, true);
  }
  return true;
}

// ---- Sections after a media file --------------------------------------------------------------------

unsigned QvSlide::Get_nBars(bool bSong) const {
  const double fLength = bSong ? Get_fSongBeats() : Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK) + m_fBeat[QV_ITEMBEAT_DURATION];
  return Get_nBarsOf(fLength);
}

unsigned QvSlide::Get_nCounterBars() const {
  return Get_nBarsOf(Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK) + Get_fSongBeats());
}

unsigned QvSlide::Get_nBars(const boost::shared_ptr<QvTrack>& spTrack) {
  if (!spTrack) return 0;
  const double fBpm = QvClampedBpm(static_cast<double>(m_nBpm));
  return Get_nBarsOf(fBpm / 60.0 * spTrack->Get_fDurationSeconds());
}

unsigned QvSlide::Get_nBarsOf(double fBeats) const {
  // Bars of the slide's meter; a meter below one beat counts one.
  const double fPerBar = std::max(1.0, Get_fBeatsPerBar(this));
  if (!(fBeats > 0.0)) return 0;
  const unsigned n = static_cast<unsigned>(std::min(fBeats / fPerBar, 1.0e6));
  return n * fPerBar < fBeats ? n + 1 : n;
}

bool QvSlide::SyncSections_AfterMediaRead() {
  const boost::shared_ptr<QvUIFileIO> spFiles = QvUIFileIO::Get_spUIFileIO();
  boost::shared_ptr<QvMediaEntry> spEntry = spFiles->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_AUDIO);
  if (!spEntry) spEntry = spFiles->Get_spLastAddedMediaEntry_ForMedia(QV_MEDIA_MOVIE);
  if (!spEntry) return false;
  const boost::shared_ptr<QvTrack> spTrack = spEntry->Get_spTrackObserver(0);
  if (!Fit_SongToTrack(spTrack)) return false;
  if (const boost::shared_ptr<QvRegion> spRegion = spTrack->Get_spRegion(0))
    QvLibrary::SelectAfterCreation(spRegion, true, false);
  return true;
}

bool QvSlide::Fit_SongToTrack(const boost::shared_ptr<QvTrack>& spTrack) {
  if (!spTrack) return false;
  // The new track's regions have no length in beats until the slide is laid out: read before, a
  // movie of six seconds counted no bars, and the song stayed the template's bar, two seconds.
  double fCursor = 0.0;
  Update_fBeatBox(&fCursor);
  // Verses until the song holds the recording's bars: a section is several bars, not one.
  QvLibrary::Get_spLibrary()->Gen_SlideSections_ToBars(Get_nBars(spTrack), nullptr);
  return true;
}

std::vector<boost::shared_ptr<QvChange>> QvSlide::Get_vspSectionChanges(const QvItemVector& vspSections) {
  std::vector<boost::shared_ptr<QvChange>> vspChanges;
  for (const boost::shared_ptr<QvItem>& spItem : vspSections) {
    const boost::shared_ptr<QvSection> spSection = AsSection(spItem);
    if (!spSection) continue;
    const unsigned nPerBar = std::max(1u, spSection->Get_nChangesPerBar());
    for (const boost::shared_ptr<QvItem>& spItemChange : *spSection->Get_pvspChanges()) {
      const boost::shared_ptr<QvChange> spChange = boost::dynamic_pointer_cast<QvChange>(spItemChange);
      if (!spChange) continue;
      vspChanges.push_back(spChange);
      for (unsigned j = 0; nPerBar > 1 && j < nPerBar; ++j)
        if (const boost::shared_ptr<QvChange> spPart = spChange->Get_spChangeChange(nPerBar, j))
          if (spPart != spChange) vspChanges.push_back(spPart);
    }
  }
  return vspChanges;
}

bool QvSlide::Clear_DefaultChords() {
  std::vector<boost::shared_ptr<QvChange>> vspChanges = Get_vspSectionChanges(m_avspRoots[QV_SLIDEROOT_SECTION]);
  // A bar already waiting for its chord is no chord the teacher set: a second, longer score adds
  // sections on the default C major after the bars the first one cleared.
  vspChanges.erase(std::remove_if(vspChanges.begin(), vspChanges.end(),
                                  [](const boost::shared_ptr<QvChange>& sp) { return !sp->Get_bChordChosen(); }),
                   vspChanges.end());
  if (vspChanges.empty()) return false;
  for (const boost::shared_ptr<QvChange>& spChange : vspChanges)
    if (spChange->Get_eChangeHandling() != QV_CHANGEHANDLING_DIRECT ||
        static_cast<int>(spChange->Get_eNote()) % 12 != 0 || spChange->Get_eChord() != QV_CHORD_MAJOR)
      return false;
  for (const boost::shared_ptr<QvChange>& spChange : vspChanges) {
    spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
    spChange->Set_eDegree(QV_DEGREE_UNASSIGNED);
    spChange->Set_bModified(true);
  }
  // The lines that follow a change's chord are made again from none, as any later pass makes them.
  for (const boost::shared_ptr<QvChange>& spChange : vspChanges) spChange->Apply_eChangeHandling();
  Set_bModified(true);
  return true;
}

// ---- Collecting changes -----------------------------------------------------------------------------

void QvSlide::CollectChanges(const std::pair<unsigned, unsigned>* pBars, std::vector<boost::shared_ptr<QvChange>>* pvspChanges,
                             std::vector<boost::shared_ptr<QvItem>>* pvspVoxLines) {
  // Every vox line of the song is collected, and every change, or with bars only those starting in
  // them: a cell showing a few bars of a long song reads a time from each change it passes over.
  const double fCountoff = Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  // The bar a change starts in, counted with the count-off, as Get_fBeat_ziBar_fFraction counts it.
  const double fPerBar = pBars ? Get_fBeatsPerBar(this) : 1.0;
  const auto OutOfBars = [&](QvItem& change) {
    if (!pBars) return false;
    const double fBar = std::trunc((fCountoff + change.Get_fBeat(QV_ITEMBEAT_TIME)) / fPerBar);
    const unsigned ziBar = fBar > 0.0 ? static_cast<unsigned>(std::min(fBar, 4.0e9)) : 0u;
    return ziBar < pBars->first || ziBar > pBars->second;
  };
  const double fTotal = std::max(1.0, m_fBeat[QV_ITEMBEAT_DURATION] + fCountoff);
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION]) {
    const boost::shared_ptr<QvSection> spSection = AsSection(spItem);
    if (!spSection) continue;
    spSection->Update_fBeat_PlayedMinMax(fCountoff, fTotal, 0.0);
    for (unsigned zi = 0; zi < spSection->Get_nVoxLines(); ++zi)
      if (const boost::shared_ptr<QvItem> spVoxLine = spSection->Get_spVoxLine(static_cast<int>(zi)))
        if (pvspVoxLines) pvspVoxLines->push_back(spVoxLine);
    const unsigned nPerBar = spSection->Get_nChangesPerBar() == 2 ? 2 : 1;
    for (const boost::shared_ptr<QvItem>& spItemChange : *spSection->Get_pvspChanges()) {
      // The time is read before the kind is asked: most changes of a long song lie out of the bars.
      if (!spItemChange || OutOfBars(*spItemChange)) continue;
      const boost::shared_ptr<QvChange> spChange = boost::dynamic_pointer_cast<QvChange>(spItemChange);
      if (!spChange) continue;
      spChange->Update_fBeat_PlayedMinMax(fCountoff, fTotal, 0.0);
      for (unsigned k = 0; k < nPerBar; ++k) {
        boost::shared_ptr<QvChange> spSub = spChange->Get_spChangeChange(nPerBar, k);
        if (!spSub) spSub = spChange;
        if (pvspChanges) pvspChanges->push_back(spSub);
        spSub->Update_fBeat_PlayedMinMax(fCountoff, fTotal, 0.0);
      }
    }
  }
}

// ---- The song's letters and keys --------------------------------------------------------------------

std::wstring QvSlide::Get_wszSections() {
  std::wstring wsz;
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION]) {
    const boost::shared_ptr<QvSection> spSection = AsSection(spItem);
    if (!spSection) continue;
    switch (spSection->Get_eSection()) {
      case QV_SECTION_VERSE: wsz += L"A"; break;
      case QV_SECTION_CHORUS: wsz += L"B"; break;
      case QV_SECTION_BRIDGE: wsz += L"C"; break;
      default: break;
    }
    // Two verses before a chorus read as one verse, except in the classic AACA form.
    if (wsz == L"AACA") continue;
    for (std::size_t at; (at = wsz.find(L"AAB")) != std::wstring::npos;) wsz.replace(at, 3, L"AB");
  }
  return wsz;
}

bool QvSlide::Get_bSection(qvSection eSection) {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION])
    if (const boost::shared_ptr<QvSection> spSection = AsSection(spItem))
      if (spSection->Get_eSection() == eSection) return true;
  return false;
}

void QvSlide::Get_vKeys(std::vector<qvTonic>& veKeys) {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION])
    if (const boost::shared_ptr<QvSection> spSection = AsSection(spItem))
      if (std::find(veKeys.begin(), veKeys.end(), spSection->Get_eKey()) == veKeys.end())
        veKeys.push_back(spSection->Get_eKey());
}

// ---- Passes over the sections -----------------------------------------------------------------------

void QvSlide::Apply_eChangeHandling() {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION])
    if (spItem) spItem->Apply_eChangeHandling();
}

void QvSlide::UpdateConnectors() {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION])
    if (const boost::shared_ptr<QvSection> spSection = AsSection(spItem)) spSection->UpdateConnectors();
}

void QvSlide::Update_RhymeSchemes() {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION])
    if (const boost::shared_ptr<QvSection> spSection = AsSection(spItem)) spSection->Update_RhymeSchemes();
}

void QvSlide::CycleVoicing(qvStepSign eSign) {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION])
    if (spItem) spItem->CycleVoicing(eSign);
}

// ---- Generator tracks from the preferences ----------------------------------------------------------

void QvSlide::Set_bChanged_FromPreferences() {
  const std::wstring wszText =
      QvControllerPreferences::Get_spControllerPreferences()->Get_wszParameter(L"UIStates.DrawModeGeneratorTracks");
  std::vector<bool> vbTracks(kSectionTracks, false);
  if (!QvGenericUtils::Get_BoolArray(wszText.c_str(), vbTracks)) return;
  for (int zi = 0; zi < kSectionTracks; ++zi) {
    if (m_abRowOn[zi] == vbTracks[zi]) continue;
    m_abRowOn[zi] = vbTracks[zi];
    Set_bModified(true);
  }
}

// ---- Keeping the following relatives in place -------------------------------------------------------

QvScopeNextRelatives::QvScopeNextRelatives(const boost::shared_ptr<QvItem>& spItem, bool bActive) : m_bActive(bActive) {
  if (!bActive || !spItem) return;
  QvItemVector* pvspSiblings = nullptr;
  if (spItem->Get_eItemType() == QV_ITEMTYPE_REGION) {
    if (const boost::shared_ptr<QvRegion> spRegion = boost::dynamic_pointer_cast<QvRegion>(spItem))
      if (const boost::shared_ptr<QvTrack> spTrack = spRegion->Get_spParentTrack())
        pvspSiblings = spTrack->Get_pvspItems(0);
  } else if (spItem->Get_eItemType() == QV_ITEMTYPE_SECTION) {
    if (const boost::shared_ptr<QvSlide> spSlide = spItem->Get_spParentSlide())
      pvspSiblings = &spSlide->m_avspRoots[QV_SLIDEROOT_SECTION];
  }
  if (!pvspSiblings) return;
  m_spItem = spItem;
  for (const boost::shared_ptr<QvItem>& spSibling : *pvspSiblings)
    if (spSibling && spSibling != spItem) m_mapRelatives[spSibling->Get_fBeat(QV_ITEMBEAT_TIME)] = spSibling;
}

QvScopeNextRelatives::~QvScopeNextRelatives() {
  if (!m_bActive) return;
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  if (m_spItem) spLibrary->Update_fBeatBox();
  for (const auto& kRelative : m_mapRelatives) {
    const boost::shared_ptr<QvItem>& spRelative = kRelative.second;
    const double fShift = kRelative.first - spRelative->Get_fBeat(QV_ITEMBEAT_TIME);
    spRelative->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME,
                          std::max(0.0, spRelative->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME) + fShift), false);
    spLibrary->Update_fBeatBox();
  }
}

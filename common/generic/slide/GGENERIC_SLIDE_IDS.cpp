// Id paths below a slide: finding an item by its id and spelling the slide's segments of its path
// ("section=%i" ... "notegroup=%i"), finding an item's parent, and reading the slide's part of a
// path back into the item it names. The file writer, the select-by-index command and the rebinding
// of animation channels after reading rest on these.
#include "generic/slide/GGENERIC_SLIDE.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include <algorithm>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "geometry/GROOT_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"

namespace {

// One segment, with its leading comma when the path so far is not empty.
std::wstring Segment(const std::wstring* pwszPath, const wchar_t* wszKey, std::size_t zi) {
  return (pwszPath && !pwszPath->empty() ? L"," : L"") + std::wstring(wszKey) + L"=" + std::to_wstring(zi);
}

// The first item of the list that has the id; its segment is appended to the path.
boost::shared_ptr<QvItem> Find_InList(const QvItemVector& vspList, const QvId& id, const wchar_t* wszKey,
                                      std::wstring* pwszPath) {
  for (std::size_t zi = 0; zi < vspList.size(); ++zi) {
    if (!vspList[zi] || vspList[zi]->m_id != id) continue;
    if (pwszPath) *pwszPath += Segment(pwszPath, wszKey, zi);
    return vspList[zi];
  }
  return {};
}

bool Get_bSectionLevelType(qvItemType eType) {
  switch (eType) {
    case QV_ITEMTYPE_COMMENT:
    case QV_ITEMTYPE_TEMP:
    case QV_ITEMTYPE_SECTION:
    case QV_ITEMTYPE_CONNECTOR:
    case QV_ITEMTYPE_PROGRESSION:
    case QV_ITEMTYPE_SCALE:
      return true;
    default:
      return QvItem::Get_bVoxLineItemType(eType) || QvItem::Get_bChangeItemType(eType);
  }
}

bool Get_bNotationLevelType(qvItemType eType) {
  switch (eType) {
    case QV_ITEMTYPE_NOTATION:
    case QV_ITEMTYPE_STAFF:
    case QV_ITEMTYPE_NOTE:
    case QV_ITEMTYPE_NOTE_GROUP:
    case QV_ITEMTYPE_AUTONOTATION:
    case QV_ITEMTYPE_STAFFCURSOR:
    case QV_ITEMTYPE_STAFFGROUP:
      return true;
    default:
      return false;
  }
}

// A position read from a path; false for a text that is no number (a damaged file's reference must
// not end the read).
bool Read_Position(const std::wstring& wszValue, int* pi) {
  try {
    *pi = QvStringConvert::StringToInt(wszValue);
  } catch (const BadConversion&) {
    return false;
  }
  return true;
}

template <class T>
boost::shared_ptr<QvItem> AsItem(const boost::shared_ptr<T>& sp) {
  return boost::static_pointer_cast<QvItem>(sp);
}

}  // namespace

// ---- Finding an item by its id ----

namespace {

// A section, or an item of a section's levels, among the slide's sections: the levels below the
// section are the section's own business, and the slide writes its segment.
boost::shared_ptr<QvItem> Find_InSections(const QvItemVector& vspSections, const QvId& id, std::wstring* pwszPath) {
  for (std::size_t zi = 0; zi < vspSections.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spChild = vspSections[zi];
    if (!spChild) continue;
    boost::shared_ptr<QvItem> spFound;
    if (id.m_eType == QV_ITEMTYPE_SECTION) {
      spFound = spChild->m_id == id ? spChild : nullptr;
    } else if (const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spChild)) {
      spFound = spSection->Get_spIdOwner(id, nullptr);
    }
    if (!spFound) continue;
    if (pwszPath) *pwszPath += Segment(pwszPath, L"section", zi);
    return spFound;
  }
  return {};
}

// A track, or a region of one, among the slide's tracks.
boost::shared_ptr<QvItem> Find_InTracks(const QvItemVector& vspTracks, const QvId& id, std::wstring* pwszPath) {
  for (std::size_t zi = 0; zi < vspTracks.size(); ++zi) {
    const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(vspTracks[zi]);
    if (!spTrack) continue;
    std::wstring wszPath = (pwszPath ? *pwszPath : std::wstring()) + Segment(pwszPath, L"track", zi);
    boost::shared_ptr<QvItem> spFound;
    if (id.m_eType == QV_ITEMTYPE_TRACK)
      spFound = spTrack->m_id == id ? AsItem(spTrack) : nullptr;
    else
      spFound = spTrack->Get_spIdOwner(id, &wszPath);
    if (!spFound) continue;
    if (pwszPath) *pwszPath = wszPath;
    return spFound;
  }
  return {};
}

// A clip of the target project's slide clips, else of the slide's own list.
boost::shared_ptr<QvItem> Find_InClips(const QvItemVector& vspClips, const QvId& id, std::wstring* pwszPath) {
  if (const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject())
    for (unsigned zi = 0; zi < spProject->Get_nSlideClips(); ++zi)
      if (const boost::shared_ptr<QvClip> spClip = spProject->Get_spSlideClip(static_cast<int>(zi));
          spClip && spClip->m_id == id) {
        if (pwszPath) *pwszPath += Segment(pwszPath, L"clip", zi);
        return spClip;
      }
  return Find_InList(vspClips, id, L"clip", pwszPath);
}

}  // namespace

boost::shared_ptr<QvItem> QvSlide::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  const qvItemType eType = id.m_eType;
  if (Get_bSectionLevelType(eType))
    if (const boost::shared_ptr<QvItem> spFound = Find_InSections(m_avspRoots[QV_SLIDEROOT_SECTION], id, pwszPath))
      return spFound;
  switch (eType) {
    case QV_ITEMTYPE_TRACK:
    case QV_ITEMTYPE_REGION: return Find_InTracks(m_avspRoots[QV_SLIDEROOT_TRACK], id, pwszPath);
    case QV_ITEMTYPE_CLIP: return Find_InClips(m_avspRoots[QV_SLIDEROOT_CLIP], id, pwszPath);
    case QV_ITEMTYPE_COMMENT:
      return Find_InList(m_avspRoots[QV_SLIDEROOT_COMMENT], id, L"comment", pwszPath);
    case QV_ITEMTYPE_EXSTEP:
      return Find_InList(m_avspRoots[QV_SLIDEROOT_EXERCISE], id, L"exercise", pwszPath);
    // A transition shares the exercise key: steps and transitions are numbered alike.
    case QV_ITEMTYPE_TRANSITION:
      return Find_InList(m_avspRoots[QV_SLIDEROOT_TRANSITION], id, L"exercise", pwszPath);
    case QV_ITEMTYPE_CANVAS:
    case QV_ITEMTYPE_CELL:
      return Get_spIdOwner_MOVIE(id, pwszPath);
    default:
      break;
  }
  if (Get_bNotationLevelType(eType)) return Get_spIdOwner_NOTATION(id, pwszPath);
  return {};
}

boost::shared_ptr<QvItem> QvSlide::Get_spIdOwner_MOVIE(const QvId& id, std::wstring* pwszPath) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  if (!spCanvas) return {};
  if (id.m_eType == QV_ITEMTYPE_CANVAS) {
    if (spCanvas->m_id != id) return {};
    if (pwszPath) *pwszPath += Segment(pwszPath, L"moviecanvas", 0);
    return spCanvas;
  }
  // Cells inside group cells are not addressed: a path names top-level cells only.
  return Find_InList(spCanvas->m_vspSlideCells, id, L"moviecell", pwszPath);
}

boost::shared_ptr<QvItem> QvSlide::Get_spIdOwner_NOTATION(const QvId& id, std::wstring* pwszPath) {
  // The notation addressed is the one being edited, not one of the slide's own.
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  if (!spNotation) return {};
  if (id.m_eType == QV_ITEMTYPE_NOTATION) {
    if (spNotation->m_id != id) return {};
    if (pwszPath) *pwszPath += Segment(pwszPath, L"notation", 0);
    return spNotation;
  }
  for (unsigned ziStaff = 0; const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(ziStaff); ++ziStaff) {
    // The staff's own position is not written: a note's path names it within its staff only.
    for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi)
      if (const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi); spNote && spNote->m_id == id) {
        if (pwszPath) *pwszPath += Segment(pwszPath, L"note", zi);
        return spNote;
      }
    for (unsigned zi = 0; zi < spStaff->Get_nTotalNoteGroups(); ++zi)
      if (const boost::shared_ptr<QvNoteGroup> spGroup = spStaff->Get_spNoteGroup(zi); spGroup && spGroup->m_id == id) {
        if (pwszPath) *pwszPath += Segment(pwszPath, L"notegroup", zi);
        return spGroup;
      }
  }
  return {};
}

// ---- Finding a parent ----

boost::shared_ptr<QvItem> QvSlide::Get_spIdOwnerParent(const QvId& id) {
  if (!QvItem::Get_bMusicType(id.m_eType)) return {};
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION]) {
    const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spItem);
    if (!spSection) continue;
    if (id.m_eParentType == QV_ITEMTYPE_SECTION && id.m_ziParentIndex == spSection->m_id.m_ziIndex) return spSection;
    if (const boost::shared_ptr<QvItem> spParent = spSection->Get_spIdOwnerParent(id)) return spParent;
  }
  return {};
}

// ---- Reading a path back ----

boost::shared_ptr<QvItem> QvSlide::Get_spEncodedId(const std::wstring& wszEncodedId) {
  if (const boost::shared_ptr<QvItem> spFound = Get_spEncodedId_Levels(wszEncodedId)) return spFound;
  return Get_spEncodedId_Stored(wszEncodedId);
}

// Paths that lessons saved before hold: "cell=" for a cell, "moviecanvas=0,moviecell=1" and cells
// inside cells. Sections, clips, comments and exercise steps are not named at this level: they are
// found through their own paths.
boost::shared_ptr<QvItem> QvSlide::Get_spEncodedId_Stored(const std::wstring& wszEncodedId) {
  std::vector<std::pair<std::wstring, unsigned>> vLevels;
  if (!QvRootUtils::Parse_EncodedId(wszEncodedId, &vLevels) || vLevels.empty()) return {};
  boost::shared_ptr<QvItem> spFound;
  for (const auto& [wszKey, zi] : vLevels) {
    QvItemVector* pvspList = nullptr;
    if (wszKey == L"moviecell" || wszKey == L"cell") {
      // Cells live in the canvas, or in the cell the previous level named.
      if (!spFound) spFound = Get_spSlideCanvas();
      const qvItemType eType = spFound ? spFound->Get_eItemType() : QV_ITEMTYPE_NONE;
      if (eType == QV_ITEMTYPE_CANVAS || eType == QV_ITEMTYPE_CELL) pvspList = spFound->Get_pvspItems(0);
    } else if (wszKey == L"region") {
      if (spFound && spFound->Get_eItemType() == QV_ITEMTYPE_TRACK) pvspList = spFound->Get_pvspItems(0);
    } else if (!spFound) {
      const struct {
        const wchar_t* wszKey;
        qvSlideRoot eRoot;
      } kRoots[] = {{L"track", QV_SLIDEROOT_TRACK}, {L"moviecanvas", QV_SLIDEROOT_SLIDECANVAS}};
      for (const auto& k : kRoots)
        if (wszKey == k.wszKey) pvspList = &m_avspRoots[k.eRoot];
    }
    if (!pvspList || zi >= pvspList->size() || !(*pvspList)[zi]) return {};
    spFound = (*pvspList)[zi];
  }
  return spFound;
}

boost::shared_ptr<QvItem> QvSlide::Get_spEncodedId_Levels(const std::wstring& wszEncodedId) {
  std::vector<std::wstring> vwszTokens;
  boost::algorithm::split(vwszTokens, wszEncodedId, boost::algorithm::is_any_of(L",="));
  vwszTokens.erase(std::remove(vwszTokens.begin(), vwszTokens.end(), std::wstring()), vwszTokens.end());
  int zi = 0;
  if (vwszTokens.size() == 4) {
    if (vwszTokens[0] != L"track" || vwszTokens[2] != L"region" || !Read_Position(vwszTokens[1], &zi)) return {};
    const boost::shared_ptr<QvTrack> spTrack = Get_spTrack(zi);
    int ziRegion = 0;
    if (!spTrack || !Read_Position(vwszTokens[3], &ziRegion)) return {};
    return AsItem(spTrack->Get_spRegion(ziRegion));
  }
  if (vwszTokens.size() != 2) return {};
  const std::wstring& wszKey = vwszTokens[0];
  // The canvas and the notation are single: their value is not read.
  if (wszKey == L"moviecanvas") return AsItem(Get_spSlideCanvas());
  if (wszKey == L"notation") return AsItem(QvLibrary::Get_spTargetNotation());
  if (!Read_Position(vwszTokens[1], &zi)) return {};
  if (wszKey == L"track") return AsItem(Get_spTrack(zi));
  if (wszKey == L"moviecell") {
    const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
    return spCanvas && zi >= 0 ? AsItem(spCanvas->Get_spSlideCell(static_cast<unsigned>(zi))) : nullptr;
  }
  if (wszKey == L"staff") {
    const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
    return spNotation && zi >= 0 ? AsItem(spNotation->Get_spStaff(static_cast<unsigned>(zi))) : nullptr;
  }
  return {};
}

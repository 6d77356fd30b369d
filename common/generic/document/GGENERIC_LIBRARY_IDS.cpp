// Resolving items by identity from the library down, with their id paths; encoded ids of the
// library level; and the id cache, which remembers where lookups led without keeping anything
// alive or answering for an item that has left the document.
#include <algorithm>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvSystemLog.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_NOTATION.h"

namespace {

// The number of an encoded-id part; a part that is no number is a failed lookup, not an error.
bool ReadLeadingInt(const std::wstring& wszText, int& iValue) {
  try {
    iValue = QvStringConvert::StringToInt(wszText);
  } catch (const BadConversion&) {
    return false;
  }
  return true;
}

// An item is in the document when every link from it up to the library holds: each parent lists
// it among its children. The places in apnPlace and apnRoot (a step each, as far as they reach)
// are looked at first and hold where each link was found after the check; a place that no longer
// holds the item is searched for anew.
bool Get_bInDocument(const boost::shared_ptr<QvItem>& spItem, std::uint32_t* pnPlace, std::uint8_t* pnRoot,
                     std::size_t nSteps) {
  boost::shared_ptr<QvItem> spChild = spItem;
  for (int nDepth = 0; spChild && nDepth < 64; ++nDepth) {
    if (spChild->Get_eItemType() == QV_ITEMTYPE_LIBRARY) return spChild == QvLibrary::Get_spLibrary();
    // The lists of a notation link their items to it as their notation.
    boost::shared_ptr<QvItem> spParent = spChild->Get_spParentItem();
    if (!spParent) spParent = spChild->Get_spParentNotation();
    const std::size_t zStep = static_cast<std::size_t>(nDepth);
    bool bListed = false;
    if (spParent && zStep < nSteps && pnRoot[zStep] < spParent->Get_nRoots()) {
      const QvItemVector* pvspList = spParent->Get_pvspItems(pnRoot[zStep]);
      bListed = pvspList && pnPlace[zStep] < pvspList->size() && (*pvspList)[pnPlace[zStep]] == spChild;
    }
    for (unsigned r = 0; spParent && r < spParent->Get_nRoots() && !bListed; ++r) {
      const QvItemVector* pvspList = spParent->Get_pvspItems(r);
      if (!pvspList) continue;
      const auto it = std::find(pvspList->begin(), pvspList->end(), spChild);
      if (it == pvspList->end()) continue;
      bListed = true;
      if (zStep < nSteps) {
        pnPlace[zStep] = static_cast<std::uint32_t>(it - pvspList->begin());
        pnRoot[zStep] = static_cast<std::uint8_t>(r);
      }
    }
    if (bListed) {
      spChild = spParent;
      continue;
    }
    // A loaded media item hangs below the entry that holds it.
    const boost::shared_ptr<QvMediaEntry> spEntry = spChild->Get_spAssociatedMediaEntry();
    if (!spEntry || spEntry->Get_spItem() != spChild) return false;
    spChild = spEntry;
  }
  return false;
}

}  // namespace

boost::shared_ptr<QvItem> QvLibrary::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  if (!Get_bDocumentThread()) {
    QvSystemLog::Warning(L"An item lookup from outside the document thread was refused: " + id.GetIdString());
    return {};
  }
  if (!pwszPath)
    if (const boost::shared_ptr<QvItem> spCached = Get_spCachedItem(id)) return spCached;

  boost::shared_ptr<QvItem> spFound;
  const qvItemType eType = id.m_eType;
  qvLibRoot eRoot;
  if (eType == QV_ITEMTYPE_PROJECT || eType == QV_ITEMTYPE_MEDIA_ENTRY || eType == QV_ITEMTYPE_SNIPPET ||
      eType == QV_ITEMTYPE_TRACK || eType == QV_ITEMTYPE_REGION) {
    const QvItemVector& vspProjects = m_avspRoots[QV_LIBROOT_PROJECT];
    for (std::size_t p = 0; p < vspProjects.size() && !spFound; ++p) {
      const boost::shared_ptr<QvProject> spProject = boost::dynamic_pointer_cast<QvProject>(vspProjects[p]);
      if (!spProject) continue;
      std::wstring wszLevel = (pwszPath ? *pwszPath : std::wstring()) + L"project=" + std::to_wstring(p);
      if (spProject->m_id == id) {
        spFound = spProject;
      } else if (eType != QV_ITEMTYPE_PROJECT) {
        spFound = spProject->Get_spIdOwner(id, &wszLevel);
      }
      if (spFound && pwszPath) *pwszPath = wszLevel;
    }
  } else if (QvRootUtils::ItemType_To_LibRoot(eType, &eRoot)) {
    for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[eRoot]) {
      if (spItem && spItem->m_id == id) {
        spFound = spItem;
        break;
      }
    }
  } else if (eType == QV_ITEMTYPE_SECTION || eType == QV_ITEMTYPE_CONNECTOR || eType == QV_ITEMTYPE_PROGRESSION ||
             eType == QV_ITEMTYPE_CLIP || QvItem::Get_bVoxLineItemType(eType) || QvItem::Get_bChangeItemType(eType) ||
             QvItem::Get_bMovieItemType(eType)) {
    for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_LIBROOT_SLIDE]) {
      const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem);
      if (!spSlide) continue;
      if ((spFound = spSlide->Get_spIdOwner(id, nullptr))) break;
    }
  } else if (QvItem::Get_bGeomChildType(eType)) {
    for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_LIBROOT_GEOMETRY]) {
      const boost::shared_ptr<QvGeometry> spGeometry = boost::dynamic_pointer_cast<QvGeometry>(spItem);
      if (spGeometry && (spFound = spGeometry->Get_spIdOwner(id, nullptr))) break;
    }
  } else if (QvItem::Get_bNotationItemType(eType)) {
    for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_LIBROOT_NOTATION]) {
      const boost::shared_ptr<QvNotation> spNotation = boost::dynamic_pointer_cast<QvNotation>(spItem);
      if (spNotation && (spFound = spNotation->Get_spIdOwner(id, nullptr))) break;
    }
  } else if (eType == QV_ITEMTYPE_PARAMETER) {
    spFound = QvControllerPreferences::Get_spControllerPreferences()->Get_spIdOwner(id, pwszPath);
  }
  if (spFound) Set_spCachedItem(spFound);
  return spFound;
}

boost::shared_ptr<QvItem> QvLibrary::Get_spIdOwnerParent(const QvId& id) {
  if (id.m_eParentType == QV_ITEMTYPE_LIBRARY) return weak_from_this().lock();
  if (!QvItem::Get_bMusicType(id.m_eType)) return {};
  if (id.m_eParentType == QV_ITEMTYPE_PROJECT) {
    for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_LIBROOT_PROJECT])
      if (spItem && spItem->m_id.m_ziIndex == id.m_ziParentIndex) return spItem;
    return {};
  }
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_LIBROOT_SLIDE]) {
    const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem);
    if (!spSlide) continue;
    if (id.m_eParentType == QV_ITEMTYPE_SLIDE && spSlide->m_id.m_ziIndex == id.m_ziParentIndex) return spSlide;
    if (const boost::shared_ptr<QvItem> spParent = spSlide->Get_spIdOwnerParent(id)) return spParent;
  }
  return {};
}

boost::shared_ptr<QvItem> QvLibrary::Get_spEncodedId(const std::wstring& wszEncodedId) {
  std::vector<std::wstring> vwszParts;
  boost::algorithm::split(vwszParts, wszEncodedId, boost::algorithm::is_any_of(L",="));
  vwszParts.erase(std::remove(vwszParts.begin(), vwszParts.end(), std::wstring()), vwszParts.end());
  if ((vwszParts.size() != 2 && vwszParts.size() != 4) || vwszParts[0] != L"project") return {};
  if (vwszParts.size() == 4 && vwszParts[2] != L"mediaentry") return {};
  int iProject = 0;
  if (!ReadLeadingInt(vwszParts[1], iProject)) return {};
  const QvItemVector& vspProjects = m_avspRoots[QV_LIBROOT_PROJECT];
  if (iProject < 0 || static_cast<std::size_t>(iProject) >= vspProjects.size()) return {};
  const boost::shared_ptr<QvItem> spProjectItem = vspProjects[iProject];
  if (vwszParts.size() == 2) return spProjectItem;
  const boost::shared_ptr<QvProject> spProject = boost::dynamic_pointer_cast<QvProject>(spProjectItem);
  int iEntry = 0;
  if (!spProject || !ReadLeadingInt(vwszParts[3], iEntry)) return {};
  return spProject->Get_spMediaEntry(iEntry);
}

boost::shared_ptr<QvItem> QvLibrary::Get_spCachedItem(const QvId& id) {
  const auto it = m_mapIdCache.find(Get_IdKey(id));
  if (it == m_mapIdCache.end()) return {};
  qvIdCacheEntry& entry = it->second;
  const boost::shared_ptr<QvItem> spItem = entry.wpItem.lock();
  if (spItem && spItem->m_id == id && Get_bInDocument(spItem, entry.anPlace.data(), entry.anRoot.data(), kIdCacheSteps))
    return spItem;
  m_mapIdCache.erase(it);
  return {};
}

void QvLibrary::Set_spCachedItem(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return;
  qvIdCacheEntry& entry = m_mapIdCache[Get_IdKey(spItem->m_id)];
  if (entry.wpItem.lock() == spItem) return;  // the places found for it still hold or are searched anew
  entry = qvIdCacheEntry();
  entry.wpItem = spItem;
}

void QvLibrary::Del_spCachedItem(boost::shared_ptr<QvItem> spItem) {
  if (spItem) m_mapIdCache.erase(Get_IdKey(spItem->m_id));
}

// QvGeometry's addressing: items of the scene tree found by identity (writing the path that files
// keep), by path, by name, by their place in a copy, deleted by identity, the child scene that
// holds an item, and which items the user may delete.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GSITEM_HOST.h"

#include <cassert>

namespace {

// "<root>=<index>", after a "," when the path already holds something.
std::wstring PathLevel(const std::wstring* pwszPath, qvGeoRoot eRoot, std::size_t zi) {
  return (pwszPath && !pwszPath->empty() ? L"," : L"") + QvRootUtils::Get_wszGeoRoot(eRoot) + L"=" + std::to_wstring(zi);
}

// The entries of a list but its empty ones, which a copy of the list leaves out.
QvItemVector Held(const QvItemVector& vsp) {
  // Copies pair up by position, so both sides have to be compacted the same way: [A, empty, B]
  // becomes [A, B], and B then sits at 1, as it does in a copy that left the gap out.
  QvItemVector vspHeld;
  for (const boost::shared_ptr<QvItem>& sp : vsp)
    if (sp) vspHeld.push_back(sp);
  return vspHeld;
}

}  // namespace

// Searches depth first: this scene itself, the slide's cells and canvases, the scene's own texture
// shape, the list for the id's type, then each child scene. The path is appended to, so a caller
// wanting a path from this scene passes an empty string. A match on the scene itself or on its
// texture shape adds no level, so the path then names only the scene that was reached. A null path
// pointer just skips the writing.
boost::shared_ptr<QvItem> QvGeometry::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  if (id.m_eType == QV_ITEMTYPE_GEOMETRY && id == m_id) return weak_from_this().lock();
  if (id.m_eType == QV_ITEMTYPE_CELL || id.m_eType == QV_ITEMTYPE_CANVAS)
    return QvItemHost::Get_spItemHost()->Get_spIdOwner_TargetSlide(id, pwszPath);
  // A mismatch here is not final: the search goes on through the lists and the child scenes, each
  // of which tests its own texture shape.
  if (id.m_eType == QV_ITEMTYPE_TEXSHAPE)
    if (const boost::shared_ptr<QvTexShape> spShape = Get_spTexShape())
      if (spShape->m_id == id) return spShape;
  const qvGeoRoot eRoot = QvRootUtils::Get_eGeoRoot(id.m_eType);
  const QvItemVector& vspList = m_avspRoots[eRoot];
  for (std::size_t zi = 0; zi < vspList.size(); ++zi)
    if (vspList[zi] && vspList[zi]->m_id == id) {
      // The index counts empty slots too, because Get_spEncodedId applies it to the uncompacted
      // list.
      if (pwszPath) *pwszPath += PathLevel(pwszPath, eRoot, zi);
      return vspList[zi];
    }
  const QvItemVector& vspChildren = m_avspRoots[QV_GEOROOT_GEOMETRY];
  for (std::size_t zi = 0; zi < vspChildren.size(); ++zi) {
    const boost::shared_ptr<QvGeometry> spChild = boost::dynamic_pointer_cast<QvGeometry>(vspChildren[zi]);
    if (!spChild) continue;
    // Each child extends its own copy of the path, so a branch that finds nothing leaves no levels
    // behind in the caller's string.
    std::wstring wszPath = (pwszPath ? *pwszPath : std::wstring()) + PathLevel(pwszPath, QV_GEOROOT_GEOMETRY, zi);
    if (const boost::shared_ptr<QvItem> spFound = spChild->Get_spIdOwner(id, &wszPath)) {
      if (pwszPath) *pwszPath = wszPath;
      return spFound;
    }
  }
  return {};
}

// Resolves one level per call and hands the rest to the child scene: of two levels, "a=1,b=4",
// this scene takes entry 1 of list a and the child gets "b=4". The result is empty for a null or
// unparsable path, an unknown key, an index past the list or an empty slot.
boost::shared_ptr<QvItem> QvGeometry::Get_spEncodedId(const wchar_t* wszEncodedId) {
  std::vector<std::pair<std::wstring, unsigned>> vLevels;
  if (!wszEncodedId || !QvRootUtils::Parse_EncodedId(wszEncodedId, &vLevels)) return {};
  const std::wstring& wszKey = vLevels.front().first;
  const unsigned zi = vLevels.front().second;
  // These keys are not lists of the scene, so the whole path goes to the target slide unsplit.
  if (wszKey == L"moviecanvas" || wszKey == L"moviecell")
    return QvItemHost::Get_spItemHost()->Get_spEncodedId_TargetSlide(wszEncodedId);
  qvGeoRoot eRoot;
  if (!QvRootUtils::Get_eGeoRoot(wszKey, &eRoot)) return {};
  const QvItemVector& vspList = m_avspRoots[eRoot];
  if (zi >= vspList.size()) return {};
  if (vLevels.size() == 1) return vspList[zi];
  const boost::shared_ptr<QvGeometry> spChild = boost::dynamic_pointer_cast<QvGeometry>(vspList[zi]);
  // Only a child scene can hold further levels; a longer path through any other list leads
  // nowhere.
  if (eRoot != QV_GEOROOT_GEOMETRY || !spChild) return {};
  std::wstring wszRest;
  for (std::size_t k = 1; k < vLevels.size(); ++k)
    wszRest += (k > 1 ? L"," : L"") + vLevels[k].first + L"=" + std::to_wstring(vLevels[k].second);
  return spChild->Get_spEncodedId(wszRest.c_str());
}

// The scene's own list is searched before any child, so with duplicate names an item held here
// wins over a nested one.
boost::shared_ptr<QvItem> QvGeometry::Get_spNameOwner(const wchar_t* wszName, qvItemType eType, bool bExactCase) {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QvRootUtils::Get_eGeoRoot(eType)])
    if (spItem && spItem->Get_bNameOwner(wszName, bExactCase)) return spItem;
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild))
      if (const boost::shared_ptr<QvItem> spFound = spScene->Get_spNameOwner(wszName, eType, bExactCase)) return spFound;
  return {};
}

// The id must not be this scene's own, since a scene is removed from its parent's list. The loop
// returns straight after Remove and so never continues over a list that has changed.
bool QvGeometry::DeleteIdOwner(const QvId& id, bool bFlag) {
  assert(!(id == m_id));
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QvRootUtils::Get_eGeoRoot(id.m_eType)])
    if (spItem && spItem->m_id == id) return Remove(spItem, false);
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild))
      if (spScene->DeleteIdOwner(id, bFlag)) return true;
  return false;
}

// Matches the parent index in the item's id against each nested scene's index, without looking
// through their item lists. For an item in scene C, itself inside B, inside this scene, bDeepest
// gives C and otherwise B, the direct child on the way there. This scene is never the answer, so
// an empty result can also mean that the item sits directly in it.
boost::shared_ptr<QvGeometry> QvGeometry::Get_spIdOwnerParent(const boost::shared_ptr<QvItem>& spItem, bool bDeepest) {
  assert(spItem);
  if (!spItem || spItem.get() == this) return {};
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_POINT:
    case QV_ITEMTYPE_CURVE:
    case QV_ITEMTYPE_SURFACE:
    case QV_ITEMTYPE_POLYMESH:
    case QV_ITEMTYPE_GEOMETRY:
    case QV_ITEMTYPE_IMAGE:
      break;
    default:
      return {};
  }
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY]) {
    const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spChild);
    if (!spScene) continue;
    if (spItem->m_id.m_ziParentIndex == spScene->m_id.m_ziIndex) return spScene;
    if (const boost::shared_ptr<QvGeometry> spFound = spScene->Get_spIdOwnerParent(spItem, bDeepest))
      return bDeepest ? spFound : spScene;
  }
  return {};
}

// The first keyframe and the first material have to stay, as do ambient lights, texture shapes,
// transforms and grids; later keyframes and materials may go.
bool QvGeometry::Get_bDeletableItem(const boost::shared_ptr<QvItem>& spItem) {
  assert(spItem);
  if (!spItem) return false;
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_KEYFRAME:
    case QV_ITEMTYPE_MATERIAL:
      return spItem->Get_ziIndexInContainer() != 0;
    case QV_ITEMTYPE_TEXSHAPE:
    case QV_ITEMTYPE_TRANSFORM:
    case QV_ITEMTYPE_GRID:
      return false;
    case QV_ITEMTYPE_LIGHT: {
      const boost::shared_ptr<QvLight> spLight = boost::dynamic_pointer_cast<QvLight>(spItem);
      return !spLight || spLight->Get_eLight() != QV_LIGHT_AMBIENT;
    }
    default:
      return true;
  }
}

// Finds the item's position here and returns what stands at that position in the copy, descending
// into paired child scenes. It relies on the copy keeping the order of every list.
boost::shared_ptr<QvItem> QvGeometry::Get_spCounterpart(QvGeometry& copy, const boost::shared_ptr<QvItem>& spItem) const {
  if (!spItem) return {};
  if (spItem.get() == this) return copy.weak_from_this().lock();
  for (int eRoot = 0; eRoot < QV_GEOROOT_COUNT; ++eRoot) {
    const QvItemVector vspHere = Held(m_avspRoots[eRoot]);
    const QvItemVector vspThere = Held(copy.m_avspRoots[eRoot]);
    // With different counts positions no longer correspond, so the list is passed over rather than
    // paired wrongly; for the list of child scenes that also leaves out everything inside them.
    if (vspHere.size() != vspThere.size()) continue;
    for (std::size_t zi = 0; zi < vspHere.size(); ++zi) {
      if (vspHere[zi] == spItem) return vspThere[zi];
      if (eRoot != QV_GEOROOT_GEOMETRY) continue;
      const boost::shared_ptr<QvGeometry> spChild = boost::dynamic_pointer_cast<QvGeometry>(vspHere[zi]);
      const boost::shared_ptr<QvGeometry> spChildCopy = boost::dynamic_pointer_cast<QvGeometry>(vspThere[zi]);
      if (!spChild || !spChildCopy) continue;
      if (const boost::shared_ptr<QvItem> spFound = spChild->Get_spCounterpart(*spChildCopy, spItem)) return spFound;
    }
  }
  return {};
}

void QvGeometry::Relink_CopiedKeyframes(QvGeometry& copy) const {
  Relink_CopiedKeyframes(copy, [&](const boost::shared_ptr<QvItem>& spItem) { return Get_spCounterpart(copy, spItem); });
}

// Pairs the keyframes by position and points each copy at the counterpart of the item its original
// drives. The lookup is the caller's, so driven items can be resolved by other means than this
// scene's tree. Only this scene's own keyframes are handled, not those of child scenes.
void QvGeometry::Relink_CopiedKeyframes(QvGeometry& copy, const qvCounterpart& fnCounterpart) const {
  const QvItemVector vspKeys = Held(m_avspRoots[QV_GEOROOT_KEYFRAME]);
  const QvItemVector vspCopies = Held(copy.m_avspRoots[QV_GEOROOT_KEYFRAME]);
  if (vspKeys.size() != vspCopies.size()) return;
  for (std::size_t zi = 0; zi < vspKeys.size(); ++zi) {
    const boost::shared_ptr<QvGeoKeyframe> spKey = boost::dynamic_pointer_cast<QvGeoKeyframe>(vspKeys[zi]);
    const boost::shared_ptr<QvGeoKeyframe> spCopy = boost::dynamic_pointer_cast<QvGeoKeyframe>(vspCopies[zi]);
    if (!spKey || !spCopy) continue;
    const boost::shared_ptr<QvItem> spItem = spKey->Get_spItemToDrive();
    // Reached only when the original drives an item and a counterpart was found; otherwise the
    // copied keyframe stays as it was.
    if (const boost::shared_ptr<QvItem> spDriven = spItem ? fnCounterpart(spItem) : nullptr)
      spCopy->Relink_Copy(*spKey, spDriven);
  }
}

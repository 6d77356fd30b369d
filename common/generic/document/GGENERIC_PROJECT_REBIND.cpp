// A file keeps of an animation channel only its name, its owner and its poles, and of a keyframe
// only the id text of the item it drives: after a project was read, both are joined to their
// items again.
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"

namespace {

// Every item of the tree re-links and binds its own channels.
void Relink_GeoChannels(QvItem& item, int iDepth) {
  item.GeoChannels_UpdateChildrenIds();
  // Trees read from files are bounded in depth; a cycle of links must not be followed forever.
  if (iDepth > 512) return;
  for (unsigned ziRoot = 0; ziRoot < item.Get_nRoots(); ++ziRoot) {
    const QvItemVector* pvspItems = item.Get_pvspItems(ziRoot);
    if (!pvspItems) continue;
    for (const boost::shared_ptr<QvItem>& spChild : *pvspItems)
      if (spChild && spChild->Get_eItemType() != QV_ITEMTYPE_CHANNEL) Relink_GeoChannels(*spChild, iDepth + 1);
  }
}

// Every channel of the tree read without its source item is joined to the item its id path names
// (fnFind), else to its owner, which every channel table drives: left without one, the next save
// of a scene read from a file wrote its camera keys without their item, and the lesson opened
// after it animated nothing.
template <class F>
void Resolve_ChannelSources(QvItem& item, const F& fnFind, int iDepth) {
  if (std::vector<boost::shared_ptr<QvGeoChannel>>* pvspChannels = item.Get_pvspGeoChannels()) {
    const boost::shared_ptr<QvItem> spSelf = item.weak_from_this().lock();
    for (const boost::shared_ptr<QvGeoChannel>& spChannel : *pvspChannels) {
      if (!spChannel || spChannel->Get_spSrcItem()) continue;
      const boost::shared_ptr<QvItem> spNamed = fnFind(spChannel->m_wszItemRef_IO);
      spChannel->Set_spSrcItem(spNamed ? spNamed : spSelf);
    }
  }
  if (iDepth > 512) return;
  for (unsigned ziRoot = 0; ziRoot < item.Get_nRoots(); ++ziRoot) {
    const QvItemVector* pvspItems = item.Get_pvspItems(ziRoot);
    if (!pvspItems) continue;
    for (const boost::shared_ptr<QvItem>& spChild : *pvspItems)
      if (spChild && spChild->Get_eItemType() != QV_ITEMTYPE_CHANNEL) Resolve_ChannelSources(*spChild, fnFind, iDepth + 1);
  }
}

template <class F>
void ForEachLoaded(QvProject& project, qvMedia eMedia, F fnEach) {
  for (unsigned zi = 0; const boost::shared_ptr<QvMediaEntry> spEntry = project.Get_spMediaEntryByType(eMedia, zi, false, true);
       ++zi)
    if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) fnEach(spItem);
}

// The keyframes find the items they drive; a keyframe naming none of the scene's or slide's items
// is taken out and counted. The count.
unsigned Resolve_Keyframes(QvGeometry& scene, const boost::shared_ptr<QvGeometry>& spScene) {
  const boost::shared_ptr<QvSlide> spSlide = scene.Get_spAssociatedSlide();
  if (!spSlide) return 0;
  QvItemVector vspLost;
  const QvItemVector vspKeyframes = scene.m_avspRoots[QV_GEOROOT_KEYFRAME];
  for (const boost::shared_ptr<QvItem>& spItem : vspKeyframes) {
    const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::dynamic_pointer_cast<QvGeoKeyframe>(spItem);
    if (!spKeyframe) continue;
    // The slide's own items first (its page's cells, its tracks): the scene's look-up of a cell
    // path answers from the page shown, another slide's while the lesson is read.
    boost::shared_ptr<QvItem> spDriven = spSlide->Get_spEncodedId(spKeyframe->m_wszItemRef_IO);
    if (!spDriven) spDriven = scene.Get_spEncodedId(spKeyframe->m_wszItemRef_IO.c_str());
    // Taken out once every key has found its poles: the poles name their keyframes by their
    // places in the list, which a key taken out sooner would move.
    if (!spDriven) {
      vspLost.push_back(spItem);
      continue;
    }
    if (spDriven != spKeyframe->Get_spItemToDrive()) {
      spKeyframe->Set_spItemToDrive(spDriven);
      spKeyframe->Set_bModified(true);
    }
    spKeyframe->Resolve_ForIO(spScene);
  }
  for (const boost::shared_ptr<QvItem>& spLost : vspLost) QvItem::Remove_spItem(spLost, &scene.m_avspRoots[QV_GEOROOT_KEYFRAME]);
  scene.Sync_mapKeyframes();
  scene.Set_bModified(false);
  return static_cast<unsigned>(vspLost.size());
}

}  // namespace

void QvProject::ReBindGeoChannels_ForIO(std::vector<boost::shared_ptr<QvGeoChannel>>& vspGeoChannels) {
  ForEachLoaded(*this, QV_MEDIA_GEOMETRY, [](const boost::shared_ptr<QvItem>& spItem) {
    if (!spItem->Get_bTopGeometry()) return;
    spItem->UpdateChildrenIds();
    Relink_GeoChannels(*spItem, 0);
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spItem))
      Resolve_ChannelSources(
          *spScene, [&spScene](const std::wstring& wszPath) { return wszPath.empty() ? nullptr : spScene->Get_spEncodedId(wszPath.c_str()); }, 0);
  });
  ForEachLoaded(*this, QV_MEDIA_SLIDE, [](const boost::shared_ptr<QvItem>& spItem) {
    const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem);
    const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide ? spSlide->Get_spSlideCanvas() : nullptr;
    if (!spCanvas) return;
    spCanvas->UpdateChildrenIds();
    Relink_GeoChannels(*spCanvas, 0);
    Resolve_ChannelSources(
        *spCanvas, [&spSlide](const std::wstring& wszPath) { return wszPath.empty() ? nullptr : spSlide->Get_spEncodedId(wszPath); }, 0);
  });
  for (const boost::shared_ptr<QvGeoChannel>& spChannel : vspGeoChannels) {
    if (!spChannel || (spChannel->Get_bGetValueBound() && spChannel->Get_bSetValueBound())) continue;
    if (const boost::shared_ptr<QvItem> spOwner = spChannel->Get_spParentItem()) spOwner->GeoChannels_Bind(spChannel);
  }
  ForEachLoaded(*this, QV_MEDIA_GEOMETRY, [](const boost::shared_ptr<QvItem>& spItem) {
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spItem))
      // Taken out without a word, and written out with the scene's next change: the lessons of
      // this build still hold such keys (a new slide's key of a cell its page no longer has),
      // which animated nothing, and an open changes no file.
      Resolve_Keyframes(*spScene, spScene);
  });
}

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

template <class F>
void ForEachLoaded(QvProject& project, qvMedia eMedia, F fnEach) {
  for (unsigned zi = 0; const boost::shared_ptr<QvMediaEntry> spEntry = project.Get_spMediaEntryByType(eMedia, zi, false, true);
       ++zi)
    if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem()) fnEach(spItem);
}

void Resolve_Keyframes(QvGeometry& scene, const boost::shared_ptr<QvGeometry>& spScene) {
  const boost::shared_ptr<QvSlide> spSlide = scene.Get_spAssociatedSlide();
  if (!spSlide) return;
  for (const boost::shared_ptr<QvItem>& spItem : scene.m_avspRoots[QV_GEOROOT_KEYFRAME]) {
    const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::dynamic_pointer_cast<QvGeoKeyframe>(spItem);
    if (!spKeyframe) continue;
    boost::shared_ptr<QvItem> spDriven = scene.Get_spEncodedId(spKeyframe->m_wszItemRef_IO.c_str());
    if (!spDriven) spDriven = spSlide->Get_spEncodedId(spKeyframe->m_wszItemRef_IO);
    if (spDriven != spKeyframe->Get_spItemToDrive()) {
      spKeyframe->Set_spItemToDrive(spDriven);
      spKeyframe->Set_bModified(true);
    }
    if (spDriven) spKeyframe->Resolve_ForIO(spScene);
  }
  scene.Sync_mapKeyframes();
  scene.Set_bModified(false);
}

}  // namespace

void QvProject::ReBindGeoChannels_ForIO(std::vector<boost::shared_ptr<QvGeoChannel>>& vspGeoChannels) {
  ForEachLoaded(*this, QV_MEDIA_GEOMETRY, [](const boost::shared_ptr<QvItem>& spItem) {
    if (!spItem->Get_bTopGeometry()) return;
    spItem->UpdateChildrenIds();
    Relink_GeoChannels(*spItem, 0);
  });
  ForEachLoaded(*this, QV_MEDIA_SLIDE, [](const boost::shared_ptr<QvItem>& spItem) {
    const boost::shared_ptr<QvSlide> spSlide = boost::dynamic_pointer_cast<QvSlide>(spItem);
    const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide ? spSlide->Get_spSlideCanvas() : nullptr;
    if (!spCanvas) return;
    spCanvas->UpdateChildrenIds();
    Relink_GeoChannels(*spCanvas, 0);
  });
  for (const boost::shared_ptr<QvGeoChannel>& spChannel : vspGeoChannels) {
    if (!spChannel || (spChannel->Get_bGetValueBound() && spChannel->Get_bSetValueBound())) continue;
    if (const boost::shared_ptr<QvItem> spOwner = spChannel->Get_spParentItem()) spOwner->GeoChannels_Bind(spChannel);
  }
  ForEachLoaded(*this, QV_MEDIA_GEOMETRY, [](const boost::shared_ptr<QvItem>& spItem) {
    if (const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(spItem))
      Resolve_Keyframes(*spScene, spScene);
  });
}

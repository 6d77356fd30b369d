// What a scene does once a file has been read into it: the references its file kept as positions
// become links.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_TEXSHAPE.h"

void QvGeometry::Resolve_ForIO() {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_TEXSHAPE]) {
    const boost::shared_ptr<QvTexShape> spShape = boost::dynamic_pointer_cast<QvTexShape>(spItem);
    if (!spShape) continue;
    const int zi = spShape->m_ziPendingMaterial;
    spShape->Set_spMaterial(zi >= 0 ? Get_spMaterial(static_cast<unsigned>(zi)) : nullptr);
  }
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spChild = boost::dynamic_pointer_cast<QvGeometry>(spItem))
      if (spChild.get() != this) spChild->Resolve_ForIO();
}

// The placement forms of QvVector4f that move a whole item: they build the turn or orientation matrix
// in the maths library and hand it to the item's own Transform. They sit here, with the item base,
// so that the maths library never needs to know what an item is.
#include "geometry/GSITEM.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

void QvVector4f::OrientPts(QvVector4f* p, double ax, double ay, double az, boost::shared_ptr<QvItem> item,
                           QvMatrix4f* m) {
  if (!p) return;
  QvMatrix4f mOrient;
  Get_mOrientation_ROTATE(p, ax, ay, az, &mOrient);
  if (item) item->Transform(&mOrient);
  if (m) *m = mOrient;
}

bool QvVector4f::OrientPts(QvVector4f* p, QvVector4f* dir, double s, boost::shared_ptr<QvItem> item) {
  if (!p || !dir || !item) return false;
  QvMatrix4f mOrient;
  Get_mOrientation_FRAME(p, dir, s, true, &mOrient);
  item->Transform(&mOrient);
  return true;
}

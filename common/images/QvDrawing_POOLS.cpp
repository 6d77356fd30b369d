// The drawing's pools and its stack of drawing objects. Every layer, path, effect and vertex is
// handed out from a pool, so that a drawing rewound with Clear_spLayers is rebuilt from the same
// parts without allocating; the parts drawn while a drawing object is open become its members.
#include "images/QvDrawing.h"

#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_TYPES.h"

namespace {

// The pool entry at the index, if there is one; the index moves on in any case.
template <class T>
boost::shared_ptr<T> TakeFromPool(QvItemVector& vspPool, int& ziPool) {
  // A miss is an empty pointer, given when the index lies outside the pool or the entry is not a
  // T. The Pool_New methods take it as the sign to make a new part and append it to the same pool.
  boost::shared_ptr<T> sp;
  if (ziPool >= 0 && std::size_t(ziPool) < vspPool.size()) sp = boost::dynamic_pointer_cast<T>(vspPool[std::size_t(ziPool)]);
  // Moving on after a miss keeps the index level with the pool once the caller has appended its
  // new part. With 3 entries and the index at 3, nothing is found, the index becomes 4 and the
  // append makes the size 4, so the next call misses again instead of handing out the part just
  // made.
  ++ziPool;
  return sp;
}

// Looks at an entry without moving the pool's index, so a lookup never changes which part is
// handed out next. An index below zero or past the end gives an empty pointer.
template <class T>
boost::shared_ptr<T> PoolEntry(QvItemVector& vspPool, int zi) {
  if (zi < 0 || std::size_t(zi) >= vspPool.size()) return {};
  return boost::dynamic_pointer_cast<T>(vspPool[std::size_t(zi)]);
}

}  // namespace

// Passing no drawing leaves the layer in the pool alone. PlacePath and GenLayer_Text do so because
// they fill the layer first and add it to the drawing themselves.
boost::shared_ptr<QvDrawingLayer> QvDrawing::Pool_NewDrawingLayer(const boost::shared_ptr<QvDrawing>& spDrawing) {
  boost::shared_ptr<QvDrawingLayer> spLayer = TakeFromPool<QvDrawingLayer>(m_vspPoolLayers, m_ziPoolLayer);
  // A reused layer is given no values here; it comes as Clear_spLayers left it.
  if (!spLayer) {
    spLayer.reset(new QvDrawingLayer);
    // The parent is set once, when the layer is made, and not again on reuse. Locking the weak
    // pointer gives an empty parent instead of throwing when no shared pointer owns the drawing
    // yet.
    spLayer->Set_spParentItem(weak_from_this().lock());
    m_vspPoolLayers.push_back(spLayer);
  }
  if (spDrawing) spDrawing->Add_spLayer(spLayer);
  return spLayer;
}

// The same four values reach the effect whether it is reused through Set or newly constructed, so
// a caller can't tell the two apart by them. Without a layer the effect is held by the pool but
// belongs to nothing that is drawn.
boost::shared_ptr<QvDrawingEffect> QvDrawing::Pool_NewDrawingEffect(qvDrawingEffect eEffect, int iMix, float fRadius,
                                                                    float fAngle,
                                                                    const boost::shared_ptr<QvDrawingLayer>& spLayer) {
  boost::shared_ptr<QvDrawingEffect> spEffect = TakeFromPool<QvDrawingEffect>(m_vspPoolEffects, m_ziPoolEffect);
  if (spEffect) {
    spEffect->Set(eEffect, iMix, fRadius, fAngle);
  } else {
    spEffect.reset(new QvDrawingEffect(eEffect, iMix, fRadius, fAngle));
    m_vspPoolEffects.push_back(spEffect);
  }
  if (spLayer) spLayer->Add(spEffect);
  return spEffect;
}

boost::shared_ptr<QvDrawingVertex> QvDrawing::Pool_NewDrawingVertex(qvDrawingStatus eStatus, float x, float y, float z,
                                                                    const boost::shared_ptr<QvDrawingPath>& spPath) {
  // A drawing made for a slide cell is drawn in the cell's camera view.
  if (const boost::shared_ptr<QvSlideCell> spCell = dwGet_spSlideCell()) {
    // The point is transformed in place, as an array of one vector, and read back into x, y and z.
    // The vertex therefore stores camera coordinates, and a vertex made with z = 0 may end up with
    // another depth. An item host must exist whenever the drawing has a slide cell.
    QvVector4f v(x, y, z, 1);
    QvItemHost::Get_spItemHost()->Camera_ApplyTransfo(spCell, 1, &v);
    x = float(v.m_fX);
    y = float(v.m_fY);
    z = float(v.m_fZ);
  }
  boost::shared_ptr<QvDrawingVertex> spVertex = TakeFromPool<QvDrawingVertex>(m_vspPoolVertices, m_ziPoolVertex);
  if (spVertex) {
    // Set also takes the two extra values, so the vertex's own are passed back to it and this call
    // doesn't change them.
    spVertex->Set(eStatus, x, y, z, spVertex->m_fExtraA, spVertex->m_fExtraB);
  } else {
    spVertex.reset(new QvDrawingVertex(eStatus, x, y, z));
    m_vspPoolVertices.push_back(spVertex);
  }
  // Vertices join the path in the order of the calls, and that order is the outline; the shape
  // generators rely on it.
  if (spPath) spPath->Add_spVertex(spVertex);
  return spVertex;
}

// The reuse branch must set everything the constructor is given, or a rewound path would keep a
// value of its former use. A parameter added to the constructor needs its setter here and in the
// overload below. The closed flag, blur, gradient stops and image are not touched, so for those
// the path depends on the Reset done by Clear_spLayers.
boost::shared_ptr<QvDrawingPath> QvDrawing::Pool_NewDrawingPath(qvDrawingFill eFill, qvDrawingFill eStroke, float fr,
                                                                float fg, float fb, float fa, float sr, float sg,
                                                                float sb, float sa, float fWidth,
                                                                qvDrawingShape eShape,
                                                                const boost::shared_ptr<QvDrawingLayer>& spLayer) {
  boost::shared_ptr<QvDrawingPath> spPath = TakeFromPool<QvDrawingPath>(m_vspPoolPaths, m_ziPoolPath);
  if (spPath) {
    spPath->Set_eFill(QV_PATHPART_FILL, eFill);
    spPath->Set_eFill(QV_PATHPART_STROKE, eStroke);
    spPath->Set_kColor_r(QV_PATHPART_FILL, fr);
    spPath->Set_kColor_g(QV_PATHPART_FILL, fg);
    spPath->Set_kColor_b(QV_PATHPART_FILL, fb);
    spPath->Set_kColor_a(QV_PATHPART_FILL, fa);
    spPath->Set_kColor_r(QV_PATHPART_STROKE, sr);
    spPath->Set_kColor_g(QV_PATHPART_STROKE, sg);
    spPath->Set_kColor_b(QV_PATHPART_STROKE, sb);
    spPath->Set_kColor_a(QV_PATHPART_STROKE, sa);
    spPath->Set_fLineWidth(fWidth);
    spPath->Set_eDrawingShape(eShape);
  } else {
    spPath.reset(new QvDrawingPath(eFill, eStroke, fr, fg, fb, fa, sr, sg, sb, sa, fWidth, eShape));
    m_vspPoolPaths.push_back(spPath);
  }
  // GenShape passes no layer: its path stays outside the layers until PlacePath has chosen one.
  if (spLayer) spLayer->Add(spPath);
  return spPath;
}

// Both colour pointers must lead to four doubles in the order red, green, blue, alpha. Null isn't
// replaced by black here, as it is in the GenShape overload that takes pointers.
boost::shared_ptr<QvDrawingPath> QvDrawing::Pool_NewDrawingPath(qvDrawingFill eFill, qvDrawingFill eStroke,
                                                                const double* pfFillColor,
                                                                const double* pfStrokeColor, float fWidth,
                                                                qvDrawingShape eShape,
                                                                const boost::shared_ptr<QvDrawingLayer>& spLayer) {
  boost::shared_ptr<QvDrawingPath> spPath = TakeFromPool<QvDrawingPath>(m_vspPoolPaths, m_ziPoolPath);
  if (spPath) {
    // Set_cColor gets local copies, so the caller's const arrays are not handed on.
    double afFill[4] = {pfFillColor[0], pfFillColor[1], pfFillColor[2], pfFillColor[3]};
    double afStroke[4] = {pfStrokeColor[0], pfStrokeColor[1], pfStrokeColor[2], pfStrokeColor[3]};
    spPath->Set_eFill(QV_PATHPART_FILL, eFill);
    spPath->Set_eFill(QV_PATHPART_STROKE, eStroke);
    spPath->Set_cColor(QV_PATHPART_FILL, afFill);
    spPath->Set_cColor(QV_PATHPART_STROKE, afStroke);
    spPath->Set_fLineWidth(fWidth);
    spPath->Set_eDrawingShape(eShape);
  } else {
    spPath.reset(new QvDrawingPath(eFill, eStroke, pfFillColor, pfStrokeColor, fWidth, eShape));
    m_vspPoolPaths.push_back(spPath);
  }
  if (spLayer) spLayer->Add(spPath);
  return spPath;
}

// The index counts parts in the order they were first made, which after a rewind is also the order
// they are handed out again. Entries past the current position are still found: with 5 layers
// made, a Clear_spLayers and 2 taken again, index 4 still returns the fifth layer of the earlier
// round.
boost::shared_ptr<QvDrawingLayer> QvDrawing::Pool_Get_spDrawingLayer(int zi) {
  return PoolEntry<QvDrawingLayer>(m_vspPoolLayers, zi);
}
boost::shared_ptr<QvDrawingEffect> QvDrawing::Pool_Get_spDrawingEffect(int zi) {
  return PoolEntry<QvDrawingEffect>(m_vspPoolEffects, zi);
}
boost::shared_ptr<QvDrawingPath> QvDrawing::Pool_Get_spDrawingPath(int zi) {
  return PoolEntry<QvDrawingPath>(m_vspPoolPaths, zi);
}
boost::shared_ptr<QvDrawingVertex> QvDrawing::Pool_Get_spDrawingVertex(int zi) {
  return PoolEntry<QvDrawingVertex>(m_vspPoolVertices, zi);
}

// Resets the pooled parts in place and rewinds, without freeing them. A pointer a caller kept from
// before now refers to a part that will be handed out again, so it must not be used as if it still
// belonged to the old drawing. The stack of open drawing objects is left as it is.
void QvDrawing::Clear_spLayers() {
  for (const boost::shared_ptr<QvItem>& sp : m_vspPoolLayers)
    if (const boost::shared_ptr<QvDrawingLayer> spLayer = boost::dynamic_pointer_cast<QvDrawingLayer>(sp))
      spLayer->Reset();
  for (const boost::shared_ptr<QvItem>& sp : m_vspPoolEffects)
    if (const boost::shared_ptr<QvDrawingEffect> spEffect = boost::dynamic_pointer_cast<QvDrawingEffect>(sp))
      spEffect->Reset();
  for (const boost::shared_ptr<QvItem>& sp : m_vspPoolPaths)
    if (const boost::shared_ptr<QvDrawingPath> spPath = boost::dynamic_pointer_cast<QvDrawingPath>(sp)) spPath->Reset();
  for (const boost::shared_ptr<QvItem>& sp : m_vspPoolVertices)
    if (const boost::shared_ptr<QvDrawingVertex> spVertex = boost::dynamic_pointer_cast<QvDrawingVertex>(sp))
      spVertex->Reset();
  // This drops the layers from the drawing, while the pool's own pointers keep them alive for
  // reuse.
  m_vspLayers.clear();
  // The four indexes go back together with the resets above; rewinding without them would hand out
  // parts that still carry old content.
  m_ziPoolLayer = m_ziPoolEffect = m_ziPoolPath = m_ziPoolVertex = 0;
}

// Appends to the list without clearing it, so paths of several drawings can be gathered in one
// list. They come layer by layer, in the order held by each layer, and pooled paths that are in no
// layer are left out.
void QvDrawing::Get_spDrawingPaths(std::vector<boost::shared_ptr<QvDrawingPath>>& vspPaths) {
  for (const boost::shared_ptr<QvItem>& sp : m_vspLayers) {
    const boost::shared_ptr<QvDrawingLayer> spLayer = boost::dynamic_pointer_cast<QvDrawingLayer>(sp);
    if (!spLayer) continue;
    for (const boost::shared_ptr<QvItem>& spItem : spLayer->m_vspPaths)
      if (const boost::shared_ptr<QvDrawingPath> spPath = boost::dynamic_pointer_cast<QvDrawingPath>(spItem))
        vspPaths.push_back(spPath);
  }
}

// The new object becomes the innermost open one and receives what AddTo_spTargetDrawingObject adds
// until it is popped or another is pushed above it.
void QvDrawing::Push_spDrawingObject(qvDrawingObject eKind, const boost::shared_ptr<QvItem>& spItem, float x, float y,
                                     float z) {
  m_dspDrawingObjects.push_back(boost::shared_ptr<QvDrawingObject>(new QvDrawingObject(eKind, spItem, x, y, z)));
}

void QvDrawing::Pop_spDrawingObject() {
  // A pop with nothing open does nothing. An empty entry is removed without being added to the
  // drawing.
  if (m_dspDrawingObjects.empty()) return;
  if (const boost::shared_ptr<QvDrawingObject> spObject = m_dspDrawingObjects.back()) Add_spDrawingObject(spObject);
  m_dspDrawingObjects.pop_back();
}

// Only the innermost open object gets the item, not the ones below it on the stack. With none open
// the item is dropped here without a sign to the caller.
void QvDrawing::AddTo_spTargetDrawingObject(const boost::shared_ptr<QvItem>& spItem) {
  if (m_dspDrawingObjects.empty() || !m_dspDrawingObjects.back()) return;
  m_dspDrawingObjects.back()->m_vspItems.push_back(spItem);
}

// The index is unsigned, so a negative number passed in turns into a very large one and the range
// check refuses it.
boost::shared_ptr<QvDrawingEffect> QvDrawingLayer::Get_spDrawingEffect(unsigned ziIndex) const {
  if (ziIndex >= m_vspEffects.size()) return {};
  return boost::dynamic_pointer_cast<QvDrawingEffect>(m_vspEffects[ziIndex]);
}

// An empty pointer means either an index past the end or an entry that is not a path.
boost::shared_ptr<QvDrawingPath> QvDrawingLayer::Get_spDrawingPath(unsigned ziIndex) const {
  if (ziIndex >= m_vspPaths.size()) return {};
  return boost::dynamic_pointer_cast<QvDrawingPath>(m_vspPaths[ziIndex]);
}

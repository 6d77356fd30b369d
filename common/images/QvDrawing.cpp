// The vector drawing model: the six item classes, their copying and resetting, the pixel buffer,
// identity addressing, adding children, and the process-wide drawing context.
//
// Sections:
// ---- Drawing context ----
// ---- Vertex ----
// ---- Path ----
// ---- Layer ----
// ---- Effect ----
// ---- Drawing object ----
// ---- Drawing ----
#include "images/QvDrawing.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "geometry/GSITEM_MAKE.h"
#include "geometry/GSITEM_TYPES.h"
#include "images/QvAgg2d.h"
#include "images/QvImageStl.h"
#include "images/QvTextAttributes.h"

namespace {

// ---- Drawing context ----
// Read and written on the main thread only, while one drawing at a time is built.
boost::shared_ptr<QvDrawingLayer> s_spDrawingLayer;
// A strong reference: the cell stays alive until another one, or an empty pointer, is put in its
// place.
boost::shared_ptr<QvSlideCell> s_spSlideCell;
// Held weakly, so the context does not keep the source item alive; once its last owner lets go,
// the getter returns an empty pointer.
boost::weak_ptr<QvItem> s_wspDrawingSrc;
// The number the next constructed path will take. It starts again at 0 whenever a source is set.
unsigned s_ziIndexInSrc = 0;

// Common body of the Get_spNewCopy methods of all six item classes: the concrete type T is needed
// here, while callers get the result as a plain QvItem pointer.
template <class T>
boost::shared_ptr<QvItem> NewRegisteredCopy(const T& source) {
  const boost::shared_ptr<QvItem> spCopy = Make<T>(source);
  return spCopy;
}

// Assign's rule: false for nothing, true (and nothing copied) for another type.
template <class T>
bool AssignFrom(T& target, const boost::shared_ptr<QvItem>& spItem, qvItemType eType) {
  // Since a type mismatch also gives true, a caller cannot tell from the result whether anything
  // was copied; it only learns that an item was passed.
  if (!spItem) return false;
  if (spItem->Get_eItemType() != eType) return true;
  // The cast is checked as well as the type tag, so an item that carries the tag but is not a T
  // leaves the target unchanged, still with true as the result.
  if (const boost::shared_ptr<T> spSource = boost::dynamic_pointer_cast<T>(spItem)) target = *spSource;
  return true;
}

// Every item of the source as a new copy, the target emptied first.
void CopyChildren(const QvItemVector& vspSource, QvItemVector& vspTarget) {
  // The target is emptied before the source is read, so one vector passed as both would lose its
  // items. The assignment operators that call this return early on self-assignment for that
  // reason.
  vspTarget.clear();
  // Empty entries are dropped, so positions can shift: {a, empty, b} becomes two copies, and b's
  // copy moves from index 2 to index 1. No parent links are set here; for layers, paths and
  // effects the owner's UpdateChildrenIds does that.
  for (const boost::shared_ptr<QvItem>& spItem : vspSource)
    if (spItem) vspTarget.push_back(spItem->Get_spNewCopy());
}

bool SameId(const QvId& a, const QvId& b) { return a == b; }

// The part serves as an index into the two-entry fill and colour arrays, so the accessors taking a
// part check it here before they touch them.
bool IsPart(qvPathPart ePart) { return ePart == QV_PATHPART_FILL || ePart == QV_PATHPART_STROKE; }

}  // namespace

void QvDrawing::dwDrawingSrc(const boost::shared_ptr<QvItem>& spItem) {
  s_wspDrawingSrc = spItem;
  // Numbering restarts with each source, even when the same item is set again, so the first path
  // constructed afterwards gets index 0.
  s_ziIndexInSrc = 0;
}
boost::shared_ptr<QvItem> QvDrawing::dwDrawingSrc() { return s_wspDrawingSrc.lock(); }
void QvDrawing::dwZiIndexInSrc(unsigned zi) { s_ziIndexInSrc = zi; }
unsigned QvDrawing::dwZiIndexInSrc() { return s_ziIndexInSrc; }
// Returns the current index and then advances it: after a new source is set, three paths built in
// a row get 0, 1 and 2. The counter advances even when no source is set.
unsigned QvDrawing::dwZindexInSrc_And_Step() { return s_ziIndexInSrc++; }
void QvDrawing::dwSet_spSlideCell(const boost::shared_ptr<QvSlideCell>& spCell) { s_spSlideCell = spCell; }
boost::shared_ptr<QvSlideCell> QvDrawing::dwGet_spSlideCell() { return s_spSlideCell; }
boost::shared_ptr<QvDrawingLayer> QvDrawing::dwDrawingLayer() { return s_spDrawingLayer; }

// The drawing API's open layer lives with the context; the API unit writes it through these.
namespace QvDrawingContext {
void Set_spDrawingLayer(const boost::shared_ptr<QvDrawingLayer>& spLayer) { s_spDrawingLayer = spLayer; }
}  // namespace QvDrawingContext

// ---- Vertex ----
QvDrawingVertex::QvDrawingVertex() : QvItem(QV_ITEMTYPE_VERTEX) {}
QvDrawingVertex::QvDrawingVertex(qvDrawingStatus eStatus, float x, float y, float z) : QvItem(QV_ITEMTYPE_VERTEX) {
  Set(eStatus, x, y, z, 0, 0);
}
QvDrawingVertex::QvDrawingVertex(const QvDrawingVertex& source) : QvItem(QV_ITEMTYPE_VERTEX) { *this = source; }
// The base class part is not assigned, and the copy constructor starts the base afresh from the
// item type. Identity and parent links therefore do not travel with the values; a copy has to be
// linked by whoever takes it in.
QvDrawingVertex& QvDrawingVertex::operator=(const QvDrawingVertex& source) {
  m_eStatus = source.m_eStatus;
  m_fX = source.m_fX;
  m_fY = source.m_fY;
  m_fZ = source.m_fZ;
  m_fExtraA = source.m_fExtraA;
  m_fExtraB = source.m_fExtraB;
  return *this;
}
QvDrawingVertex::~QvDrawingVertex() = default;
boost::shared_ptr<QvItem> QvDrawingVertex::Get_spNewCopy() { return NewRegisteredCopy(*this); }
bool QvDrawingVertex::Assign(boost::shared_ptr<QvItem> spItem) { return AssignFrom(*this, spItem, QV_ITEMTYPE_VERTEX); }
void QvDrawingVertex::Reset() {
  m_eStatus = QV_DRAWINGSTATUS_LINE;
  m_fX = m_fY = m_fZ = m_fExtraA = m_fExtraB = 0;
}
// A vertex has a single point, so both index arguments and the domain are ignored. The fourth
// component is written as 1.
void QvDrawingVertex::Get_vVertex(QvVector4f* v, int, int, qvPtDomain) {
  if (v) v->Set(m_fX, m_fY, m_fZ, 1.0);
}
// Narrows the coordinates to float and leaves the modified flag alone, unlike Set, which raises it
// on a change.
void QvDrawingVertex::Set_vVertex(QvVector4f* v, int, int, qvPtDomain) {
  if (!v) return;
  m_fX = float(v->m_fX);
  m_fY = float(v->m_fY);
  m_fZ = float(v->m_fZ);
}
void QvDrawingVertex::Get_vVertex(double* x, double* y, double* z, int, int, qvPtDomain) {
  if (x) *x = m_fX;
  if (y) *y = m_fY;
  if (z) *z = m_fZ;
}
void QvDrawingVertex::Set_vVertex(double x, double y, double z, int, int, qvPtDomain) {
  m_fX = float(x);
  m_fY = float(y);
  m_fZ = float(z);
}
// True climbs through the parents, so a change to a vertex can reach the drawing that holds it;
// false stays on this item and clears neither parents nor children. With m_bUseModifiedFlag off
// the call does nothing, which also ends the climb at this item.
void QvDrawingVertex::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (bModified)
    if (const boost::shared_ptr<QvItem> spParent = m_wpParent.lock()) spParent->Set_bModified(true);
}
void QvDrawingVertex::Set(qvDrawingStatus eStatus, float x, float y, float z, float a, float b) {
  // Stores a value and raises the flag only if it differs, so setting a vertex to what it already
  // holds leaves it unmodified. The parameters are generic because the status is an enum and the
  // rest are floats. Each changed field raises the flag on its own.
  const auto store = [this](auto& field, auto value) {
    if (field == value) return;
    field = value;
    Set_bModified(true);
  };
  store(m_eStatus, eStatus);
  store(m_fX, x);
  store(m_fY, y);
  store(m_fZ, z);
  store(m_fExtraA, a);
  store(m_fExtraB, b);
}

// ---- Path ----
QvDrawingPath::QvDrawingPath() : QvItem(QV_ITEMTYPE_PATH) {
  Reset();
  // Every path constructor ends up taking one index from the drawing context, so the order in
  // which paths are constructed decides their numbers. Reset does not touch the source or the
  // index.
  Set_spDrawingSrc(QvDrawing::dwDrawingSrc(), QvDrawing::dwZindexInSrc_And_Step());
}
QvDrawingPath::QvDrawingPath(qvDrawingFill eFill, qvDrawingFill eStroke, float fr, float fg, float fb, float fa,
                             float sr, float sg, float sb, float sa, float fWidth, qvDrawingShape eShape)
    : QvItem(QV_ITEMTYPE_PATH) {
  Reset();
  // The parts index the arrays directly: one entry for the interior, one for the outline, in
  // m_eFill and m_kColor alike.
  m_eFill[QV_PATHPART_FILL] = eFill;
  m_eFill[QV_PATHPART_STROKE] = eStroke;
  m_kColor[QV_PATHPART_FILL] = QvColorRgba(fr, fg, fb, fa);
  m_kColor[QV_PATHPART_STROKE] = QvColorRgba(sr, sg, sb, sa);
  m_fLineWidth = fWidth;
  m_eDrawingShape = eShape;
  Set_spDrawingSrc(QvDrawing::dwDrawingSrc(), QvDrawing::dwZindexInSrc_And_Step());
}
// Both colour pointers must point to four doubles in the order r, g, b, a; they are read without a
// null check. Delegating to the constructor above means that just one context index is used up.
QvDrawingPath::QvDrawingPath(qvDrawingFill eFill, qvDrawingFill eStroke, const double* pfFillColor,
                             const double* pfStrokeColor, float fWidth, qvDrawingShape eShape)
    : QvDrawingPath(eFill, eStroke, float(pfFillColor[0]), float(pfFillColor[1]), float(pfFillColor[2]),
                    float(pfFillColor[3]), float(pfStrokeColor[0]), float(pfStrokeColor[1]), float(pfStrokeColor[2]),
                    float(pfStrokeColor[3]), fWidth, eShape) {}
QvDrawingPath::QvDrawingPath(const QvDrawingPath& source) : QvItem(QV_ITEMTYPE_PATH) {
  Reset();
  // A copy is recorded as coming from the context's current source, under a fresh index, not from
  // the source of the path it copies. The assignment that follows leaves these two fields alone,
  // so Assign too keeps the target's own origin.
  Set_spDrawingSrc(QvDrawing::dwDrawingSrc(), QvDrawing::dwZindexInSrc_And_Step());
  *this = source;
}
QvDrawingPath& QvDrawingPath::operator=(const QvDrawingPath& source) {
  if (this == &source) return *this;
  for (int k = 0; k < 2; ++k) {
    m_eFill[k] = source.m_eFill[k];
    m_kColor[k] = source.m_kColor[k];
  }
  m_fLineWidth = source.m_fLineWidth;
  m_bClosed = source.m_bClosed;
  m_eDrawingShape = source.m_eDrawingShape;
  m_fShapeX0 = source.m_fShapeX0;
  m_fShapeY0 = source.m_fShapeY0;
  m_fShapeX1 = source.m_fShapeX1;
  m_fShapeY1 = source.m_fShapeY1;
  m_fShapeRadius = source.m_fShapeRadius;
  m_iShapeParam = source.m_iShapeParam;
  m_fShapeParamA = source.m_fShapeParamA;
  m_fShapeParamB = source.m_fShapeParamB;
  m_wszShapeText = source.m_wszShapeText;
  // The vertices are duplicated, so moving a point of one path does not move it in the other.
  CopyChildren(source.m_vspVertices, m_vspVertices);
  m_vkGradientColors = source.m_vkGradientColors;
  m_vfGradientTs = source.m_vfGradientTs;
  m_fGradientX0 = source.m_fGradientX0;
  m_fGradientY0 = source.m_fGradientY0;
  m_fGradientX1 = source.m_fGradientX1;
  m_fGradientY1 = source.m_fGradientY1;
  // Cleared first so that a source without an image leaves none behind in the target. When there
  // is one it is duplicated too, and the two paths do not share an image item.
  m_spImageStl.reset();
  if (source.m_spImageStl)
    m_spImageStl = boost::dynamic_pointer_cast<QvImageStl>(source.m_spImageStl->Get_spNewCopy());
  m_eBlend = source.m_eBlend;
  m_fImageAlpha = source.m_fImageAlpha;
  m_bBlur = source.m_bBlur;
  m_fBlurX = source.m_fBlurX;
  m_fBlurY = source.m_fBlurY;
  m_fBlurAlpha = source.m_fBlurAlpha;
  return *this;
}
QvDrawingPath::~QvDrawingPath() = default;
boost::shared_ptr<QvItem> QvDrawingPath::Get_spNewCopy() { return NewRegisteredCopy(*this); }
bool QvDrawingPath::Assign(boost::shared_ptr<QvItem> spItem) { return AssignFrom(*this, spItem, QV_ITEMTYPE_PATH); }
// Returns the path to its defaults without raising the modified flag. The shape box becomes the
// unit square from (0, 0) to (1, 1), and the gradient runs from (0, 0) to (0, 1), that is, along y
// only.
void QvDrawingPath::Reset() {
  m_eFill[0] = m_eFill[1] = QV_DRAWINGFILL_NONE;
  m_kColor[0] = m_kColor[1] = QvColorRgba(0, 0, 0, 1);
  m_fLineWidth = 1;
  m_bClosed = false;
  m_eDrawingShape = QV_DRAWINGSHAPE_NONE;
  m_fShapeX0 = m_fShapeY0 = 0;
  m_fShapeX1 = m_fShapeY1 = 1;
  m_fShapeRadius = 0;
  m_iShapeParam = 0;
  m_fShapeParamA = m_fShapeParamB = 0;
  m_wszShapeText.clear();
  m_vspVertices.clear();
  m_vkGradientColors.clear();
  m_vfGradientTs.clear();
  m_fGradientX0 = m_fGradientY0 = m_fGradientX1 = 0;
  m_fGradientY1 = 1;
  m_spImageStl.reset();
  m_eBlend = QV_DRAWINGBLEND_ALPHA;
  m_fImageAlpha = 1;
  m_bBlur = false;
  m_fBlurX = m_fBlurY = 1;
  m_fBlurAlpha = 0.5f;
}
namespace {
// Vertex i (from 1) of a path, or nothing.
QvItem* PathVertex(QvItemVector& vspVertices, int i) {
  // With three vertices, 1 to 3 are accepted, while 0 and 4 give null. The comparison is made in
  // int so that a negative index is caught as well.
  if (i < 1 || i > int(vspVertices.size())) return nullptr;
  // The stored pointer may itself be empty, so callers test the result even for an index in range.
  return vspVertices[std::size_t(i - 1)].get();
}
}  // namespace
// The index picks the vertex, which is then asked for its own point 1. An index outside the path
// leaves the output as the caller had it; the other three vertex accessors below follow the same
// pattern.
void QvDrawingPath::Get_vVertex(QvVector4f* v, int i, int, qvPtDomain eDomain) {
  if (QvItem* p = PathVertex(m_vspVertices, i)) p->Get_vVertex(v, 1, 1, eDomain);
}
void QvDrawingPath::Set_vVertex(QvVector4f* v, int i, int, qvPtDomain eDomain) {
  if (QvItem* p = PathVertex(m_vspVertices, i)) p->Set_vVertex(v, 1, 1, eDomain);
}
void QvDrawingPath::Get_vVertex(double* x, double* y, double* z, int i, int, qvPtDomain eDomain) {
  if (QvItem* p = PathVertex(m_vspVertices, i)) p->Get_vVertex(x, y, z, 1, 1, eDomain);
}
void QvDrawingPath::Set_vVertex(double x, double y, double z, int i, int, qvPtDomain eDomain) {
  if (QvItem* p = PathVertex(m_vspVertices, i)) p->Set_vVertex(x, y, z, 1, 1, eDomain);
}
// Same rule as for a vertex: true is passed up to the parent, false is not.
void QvDrawingPath::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (bModified)
    if (const boost::shared_ptr<QvItem> spParent = m_wpParent.lock()) spParent->Set_bModified(true);
}
void QvDrawingPath::Set_eDrawingShape(qvDrawingShape eShape) {
  if (eShape == m_eDrawingShape) return;
  m_eDrawingShape = eShape;
  Set_bModified(true);
}
qvDrawingFill QvDrawingPath::Get_eFill(qvPathPart ePart) { return IsPart(ePart) ? m_eFill[ePart] : QV_DRAWINGFILL_NONE; }
void QvDrawingPath::Set_eFill(qvPathPart ePart, qvDrawingFill eFill) {
  if (!IsPart(ePart) || m_eFill[ePart] == eFill) return;
  m_eFill[ePart] = eFill;
  Set_bModified(true);
}
// An unknown part yields the shared null colour instead of an array access. Otherwise the result
// refers to the member itself, so a later change of the path's colour shows through it.
const QvColorRgba& QvDrawingPath::Get_kColor(qvPathPart ePart) {
  return IsPart(ePart) ? m_kColor[ePart] : QvColorRgba::m_kColorNull;
}
void QvDrawingPath::Set_kColor(qvPathPart ePart, QvColorRgba& kColor) {
  // Goes through the array form so that the part check, the comparison and the modified flag are
  // handled in one place.
  double rgba[4] = {kColor.m_fR, kColor.m_fG, kColor.m_fB, kColor.m_fA};
  Set_cColor(ePart, rgba);
}
void QvDrawingPath::Get_cColor(qvPathPart ePart, double* rgba) {
  if (!IsPart(ePart) || !rgba) return;
  const QvColorRgba& c = m_kColor[ePart];
  rgba[0] = c.m_fR;
  rgba[1] = c.m_fG;
  rgba[2] = c.m_fB;
  rgba[3] = c.m_fA;
}
void QvDrawingPath::Set_cColor(qvPathPart ePart, double* rgba) {
  if (!IsPart(ePart) || !rgba) return;
  QvColorRgba& c = m_kColor[ePart];
  // An exact comparison of all four components: writing the colour already there does not mark the
  // path, or its parents, as modified.
  if (c.m_fR == rgba[0] && c.m_fG == rgba[1] && c.m_fB == rgba[2] && c.m_fA == rgba[3]) return;
  c = QvColorRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
  Set_bModified(true);
}
float QvDrawingPath::Get_kColor_r(qvPathPart ePart) { return float(Get_kColor(ePart).m_fR); }
float QvDrawingPath::Get_kColor_g(qvPathPart ePart) { return float(Get_kColor(ePart).m_fG); }
float QvDrawingPath::Get_kColor_b(qvPathPart ePart) { return float(Get_kColor(ePart).m_fB); }
float QvDrawingPath::Get_kColor_a(qvPathPart ePart) { return float(Get_kColor(ePart).m_fA); }
namespace {
// The pointer to member selects the component, which lets the four setters below share one check,
// one store and one flag update.
void SetComponent(QvDrawingPath& path, qvPathPart ePart, double QvColorRgba::*pComponent, float f) {
  // The comparison is made in double. A component holding the double 0.1 differs from 0.1f widened
  // to double, so setting it to 0.1f counts as a change.
  if (!IsPart(ePart) || path.m_kColor[ePart].*pComponent == double(f)) return;
  path.m_kColor[ePart].*pComponent = f;
  path.Set_bModified(true);
}
}  // namespace
void QvDrawingPath::Set_kColor_r(qvPathPart ePart, float f) { SetComponent(*this, ePart, &QvColorRgba::m_fR, f); }
void QvDrawingPath::Set_kColor_g(qvPathPart ePart, float f) { SetComponent(*this, ePart, &QvColorRgba::m_fG, f); }
void QvDrawingPath::Set_kColor_b(qvPathPart ePart, float f) { SetComponent(*this, ePart, &QvColorRgba::m_fB, f); }
void QvDrawingPath::Set_kColor_a(qvPathPart ePart, float f) { SetComponent(*this, ePart, &QvColorRgba::m_fA, f); }
void QvDrawingPath::Set_fLineWidth(float fWidth) {
  if (fWidth == m_fLineWidth) return;
  m_fLineWidth = fWidth;
  Set_bModified(true);
}
// A stop past the end gives the shared null colour. The reference returned for an existing stop is
// good only until the vector of stops is resized or cleared.
const QvColorRgba& QvDrawingPath::Get_cGradientColor(unsigned zi) {
  return zi < m_vkGradientColors.size() ? m_vkGradientColors[zi] : QvColorRgba::m_kColorNull;
}
void QvDrawingPath::Get_cGradientColor(unsigned zi, double* rgba) {
  // Unlike the overload above, a stop past the end writes nothing here, so the caller's array
  // keeps what it held.
  if (!rgba || zi >= m_vkGradientColors.size()) return;
  const QvColorRgba& c = m_vkGradientColors[zi];
  rgba[0] = c.m_fR;
  rgba[1] = c.m_fG;
  rgba[2] = c.m_fB;
  rgba[3] = c.m_fA;
}
// An index past the end writes the last stop.
void QvDrawingPath::Set_cGradientColor(unsigned zi, double* rgba) {
  // The test for an empty list must come before the clamping below: size() - 1 on an empty vector
  // would wrap around to a huge index.
  if (!rgba || m_vkGradientColors.empty()) return;
  const QvColorRgba& c = Get_cGradientColor(zi);
  if (c.m_fR == rgba[0] && c.m_fG == rgba[1] && c.m_fB == rgba[2] && c.m_fA == rgba[3]) return;
  // With three stops, index 1 writes stop 1, while index 7 is clamped to 2, the last one.
  m_vkGradientColors[std::min<std::size_t>(zi, m_vkGradientColors.size() - 1)] =
      QvColorRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
  Set_bModified(true);
}
void QvDrawingPath::Get_fGradientPts(float* x0, float* y0, float* x1, float* y1) {
  if (x0) *x0 = m_fGradientX0;
  if (y0) *y0 = m_fGradientY0;
  if (x1) *x1 = m_fGradientX1;
  if (y1) *y1 = m_fGradientY1;
}
void QvDrawingPath::Set_fGradientPts(float x0, float y0, float x1, float y1) {
  m_fGradientX0 = x0;
  m_fGradientY0 = y0;
  m_fGradientX1 = x1;
  m_fGradientY1 = y1;
}
// Source and index are stored together because the index only has meaning as a position among the
// paths built from that source.
void QvDrawingPath::Set_spDrawingSrc(const boost::shared_ptr<QvItem>& spItem, unsigned ziIndex) {
  m_wpDrawingSrc = spItem;
  m_ziIndexInSrc = ziIndex;
}

// ---- Layer ----
QvDrawingLayer::QvDrawingLayer() : QvItem(QV_ITEMTYPE_LAYER) { Reset(); }
QvDrawingLayer::QvDrawingLayer(const QvDrawingLayer& source) : QvItem(QV_ITEMTYPE_LAYER) { *this = source; }
QvDrawingLayer& QvDrawingLayer::operator=(const QvDrawingLayer& source) {
  if (this == &source) return *this;
  m_wszName = source.m_wszName;
  m_bVisible = source.m_bVisible;
  m_bLocked = source.m_bLocked;
  m_kColor = source.m_kColor;
  // The copies go straight into the vectors, not through Add, so they are not linked to this layer
  // until UpdateChildrenIds runs, and no drawing is told of them.
  CopyChildren(source.m_vspPaths, m_vspPaths);
  CopyChildren(source.m_vspEffects, m_vspEffects);
  m_wszText = source.m_wszText;
  // The text attributes are duplicated, not shared, so restyling the copy's text leaves the source
  // alone. A source without attributes clears those of the target.
  m_spTextAttributes = source.m_spTextAttributes ? source.m_spTextAttributes->Get_spNewCopy()
                                                 : boost::shared_ptr<QvTextAttributes>();
  m_fTextX0 = source.m_fTextX0;
  m_fTextY0 = source.m_fTextY0;
  m_fTextX1 = source.m_fTextX1;
  m_fTextY1 = source.m_fTextY1;
  m_bBlur = source.m_bBlur;
  m_fBlurX = source.m_fBlurX;
  m_fBlurY = source.m_fBlurY;
  m_fBlurAlpha = source.m_fBlurAlpha;
  return *this;
}
QvDrawingLayer::~QvDrawingLayer() = default;
boost::shared_ptr<QvItem> QvDrawingLayer::Get_spNewCopy() { return NewRegisteredCopy(*this); }
bool QvDrawingLayer::Assign(boost::shared_ptr<QvItem> spItem) { return AssignFrom(*this, spItem, QV_ITEMTYPE_LAYER); }
void QvDrawingLayer::Reset() {
  m_wszName.clear();
  // A fresh or reset layer is both visible and locked.
  m_bVisible = m_bLocked = true;
  m_kColor = QvColorRgba(0, 0, 0, 1);
  m_vspPaths.clear();
  m_vspEffects.clear();
  m_wszText.clear();
  m_spTextAttributes.reset();
  m_fTextX0 = m_fTextY0 = 0;
  m_fTextX1 = m_fTextY1 = 1;
  m_bBlur = false;
  m_fBlurX = m_fBlurY = 1;
  m_fBlurAlpha = 0.5f;
}
namespace {
// The text box seen as two points: 1 is (X0, Y0) and 2 is (X1, Y1). Handing out pointers to the
// members lets the readers and writers below share this mapping. For any other index the result is
// false and the pointers are not set, so callers must test it before using them.
bool TextCorner(QvDrawingLayer& layer, int i, float** ppx, float** ppy) {
  if (i == 1) {
    *ppx = &layer.m_fTextX0;
    *ppy = &layer.m_fTextY0;
    return true;
  }
  if (i == 2) {
    *ppx = &layer.m_fTextX1;
    *ppy = &layer.m_fTextY1;
    return true;
  }
  return false;
}
}  // namespace
void QvDrawingLayer::Get_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  float *px = nullptr, *py = nullptr;
  // A layer's text box is flat, so z is given as 0 and the fourth component as 1.
  if (v && TextCorner(*this, i, &px, &py)) v->Set(*px, *py, 0, 1);
}
void QvDrawingLayer::Set_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  float *px = nullptr, *py = nullptr;
  if (!v || !TextCorner(*this, i, &px, &py)) return;
  *px = float(v->m_fX);
  *py = float(v->m_fY);
}
// The z argument is not written at all, whereas the vector overload sets z to 0; a caller that
// needs z must set it beforehand.
void QvDrawingLayer::Get_vVertex(double* x, double* y, double*, int i, int, qvPtDomain) {
  float *px = nullptr, *py = nullptr;
  if (!TextCorner(*this, i, &px, &py)) return;
  if (x) *x = *px;
  if (y) *y = *py;
}
void QvDrawingLayer::Set_vVertex(double x, double y, double, int i, int, qvPtDomain) {
  float *px = nullptr, *py = nullptr;
  if (!TextCorner(*this, i, &px, &py)) return;
  *px = float(x);
  *py = float(y);
}
void QvDrawingLayer::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (bModified)
    if (const boost::shared_ptr<QvItem> spParent = m_wpParent.lock()) spParent->Set_bModified(true);
}
// Gives a child the type and index of this layer, the list it sits in and its parent item, and
// then lets it refresh its own children. The list is passed by address and belongs to this layer,
// so the link has meaning only as long as the layer exists.
void QvDrawingLayer::LinkChild(const boost::shared_ptr<QvItem>& spChild, QvItemVector& vspChildren,
                               const boost::shared_ptr<QvItem>& spThis) {
  if (!spChild) return;
  spChild->m_id.m_eParentType = QV_ITEMTYPE_LAYER;
  spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
  spChild->Set_pvpParentContainer(&vspChildren);
  spChild->Set_spParentItem(spThis);
  spChild->UpdateChildrenIds();
}
void QvDrawingLayer::UpdateChildrenIds() {
  // Gives an empty pointer when no shared_ptr owns this layer, for instance during construction;
  // the children would then be linked to an empty parent.
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (const boost::shared_ptr<QvItem>& spChild : m_vspPaths) LinkChild(spChild, m_vspPaths, spThis);
  for (const boost::shared_ptr<QvItem>& spChild : m_vspEffects) LinkChild(spChild, m_vspEffects, spThis);
}
// Takes paths and effects; an empty pointer or another type gives false and changes nothing. There
// is no check for duplicates, so an item added twice is listed twice.
bool QvDrawingLayer::Add(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() == QV_ITEMTYPE_EFFECT) {
    m_vspEffects.push_back(spItem);
  } else if (spItem->Get_eItemType() == QV_ITEMTYPE_PATH) {
    m_vspPaths.push_back(spItem);
    // The path is passed on to the drawing only if this layer already has one as its parent. The
    // order of joining therefore matters: paths added to a layer before it joins a drawing are not
    // announced here.
    if (const boost::shared_ptr<QvDrawing> spDrawing = boost::dynamic_pointer_cast<QvDrawing>(m_wpParent.lock()))
      spDrawing->AddTo_spTargetDrawingObject(spItem);
  } else {
    return false;
  }
  // Only the newcomer is linked: a join changes no sibling's links, and relinking them all at every
  // join made a layer of many paths take the square of their count to fill.
  LinkChild(spItem, spItem->Get_eItemType() == QV_ITEMTYPE_EFFECT ? m_vspEffects : m_vspPaths, weak_from_this().lock());
  // Raised on the layer, from where it climbs to the drawing when there is one.
  Set_bModified(true);
  return true;
}
boost::shared_ptr<QvItem> QvDrawingLayer::Get_spIdOwner(const QvId& id) {
  if (!QvItem::Get_bDrawingItemType(id.m_eType)) return {};
  // The type in the id selects the list to search. A layer holds nothing but paths and effects
  // directly, so an id of another type, a vertex for instance, finds no owner here.
  const QvItemVector* pv = id.m_eType == QV_ITEMTYPE_PATH     ? &m_vspPaths
                           : id.m_eType == QV_ITEMTYPE_EFFECT ? &m_vspEffects
                                                              : nullptr;
  if (!pv) return {};
  for (const boost::shared_ptr<QvItem>& spChild : *pv)
    if (spChild && SameId(spChild->Get_id(), id)) return spChild;
  return {};
}
bool QvDrawingLayer::Draw_GL(float, float, float, float, float, const boost::shared_ptr<QvGLTexture>& spTexture) {
  if (!spTexture) return false;
  for (const boost::shared_ptr<QvItem>& spPath : m_vspPaths)
    if (const boost::shared_ptr<QvDrawingPath> sp = boost::dynamic_pointer_cast<QvDrawingPath>(spPath))
      for (const boost::shared_ptr<QvItem>& spVertex : sp->m_vspVertices) (void)spVertex;
  return true;
}

// ---- Effect ----
QvDrawingEffect::QvDrawingEffect() : QvItem(QV_ITEMTYPE_EFFECT) {}
QvDrawingEffect::QvDrawingEffect(qvDrawingEffect eEffect, int iMix, float fRadius, float fAngle)
    : QvItem(QV_ITEMTYPE_EFFECT), m_eDrawingEffect(eEffect), m_iMix(iMix), m_fRadius(fRadius), m_fAngle(fAngle) {}
QvDrawingEffect::QvDrawingEffect(const QvDrawingEffect& source) : QvItem(QV_ITEMTYPE_EFFECT) { *this = source; }
QvDrawingEffect& QvDrawingEffect::operator=(const QvDrawingEffect& source) {
  m_eDrawingEffect = source.m_eDrawingEffect;
  m_iMix = source.m_iMix;
  m_fRadius = source.m_fRadius;
  m_fAngle = source.m_fAngle;
  return *this;
}
QvDrawingEffect::~QvDrawingEffect() = default;
boost::shared_ptr<QvItem> QvDrawingEffect::Get_spNewCopy() { return NewRegisteredCopy(*this); }
bool QvDrawingEffect::Assign(boost::shared_ptr<QvItem> spItem) { return AssignFrom(*this, spItem, QV_ITEMTYPE_EFFECT); }
void QvDrawingEffect::Reset() {
  m_eDrawingEffect = QV_DRAWINGEFFECT_NONE;
  m_iMix = 50;
  m_fRadius = 10;
  m_fAngle = 35;
}
void QvDrawingEffect::Set(qvDrawingEffect eEffect, int iMix, float fRadius, float fAngle) {
  // The comparison must come before the fields are overwritten. One flag covers all four values,
  // so a call raises the modified state at most once.
  const bool bChanged = eEffect != m_eDrawingEffect || iMix != m_iMix || fRadius != m_fRadius || fAngle != m_fAngle;
  m_eDrawingEffect = eEffect;
  m_iMix = iMix;
  m_fRadius = fRadius;
  m_fAngle = fAngle;
  if (bChanged) Set_bModified(true);
}
void QvDrawingEffect::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (bModified)
    if (const boost::shared_ptr<QvItem> spParent = m_wpParent.lock()) spParent->Set_bModified(true);
}

// ---- Drawing object ----
QvDrawingObject::QvDrawingObject() : QvItem(QV_ITEMTYPE_OBJECT) { Reset(); }
QvDrawingObject::QvDrawingObject(qvDrawingObject eKind, const boost::shared_ptr<QvItem>& spItem, float x, float y,
                                 float z)
    : QvItem(QV_ITEMTYPE_OBJECT), m_eDrawingObject(eKind), m_spItem(spItem), m_vOffset(x, y, z, 1) {}
QvDrawingObject::QvDrawingObject(const QvDrawingObject& source) : QvItem(QV_ITEMTYPE_OBJECT) { *this = source; }
QvDrawingObject& QvDrawingObject::operator=(const QvDrawingObject& source) {
  if (this == &source) return *this;
  m_eDrawingObject = source.m_eDrawingObject;
  // This item is shared: after the copy both objects point to the same one. The entries of
  // m_vspItems, by contrast, are duplicated below.
  m_spItem = source.m_spItem;
  m_vOffset = source.m_vOffset;
  CopyChildren(source.m_vspItems, m_vspItems);
  return *this;
}
QvDrawingObject::~QvDrawingObject() = default;
boost::shared_ptr<QvItem> QvDrawingObject::Get_spNewCopy() { return NewRegisteredCopy(*this); }
bool QvDrawingObject::Assign(boost::shared_ptr<QvItem> spItem) { return AssignFrom(*this, spItem, QV_ITEMTYPE_OBJECT); }
void QvDrawingObject::Reset() {
  m_eDrawingObject = QV_DRAWINGOBJECT_NONE;
  m_spItem.reset();
  m_vOffset = QvVector4f(0, 0, 0, 1);
  m_vspItems.clear();
}
// Covers the entries of m_vspItems; m_spItem and the offset play no part, so an object with an
// empty list leaves the box untouched.
void QvDrawingObject::ContributeToBBox(QvBBox* pBBox) {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspItems)
    if (spItem) spItem->ContributeToBBox(pBBox);
}
void QvDrawingObject::Transform(QvMatrix4f* m) {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspItems)
    if (spItem) spItem->Transform(m);
}
// The same vector is passed to each item in list order, so whatever one item does to it is what
// the next one receives.
void QvDrawingObject::Transform(QvVector4f* v, qvTransform eTransform) {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspItems)
    if (spItem) spItem->Transform(v, eTransform);
}
// The kind is checked as an int so that a value outside the enum gives null instead of an access
// past the array. The box belongs to this object and must not be deleted by the caller.
QvBBox* QvDrawingObject::Get_pbbox(qvItemBBox eKind) {
  const int zi = int(eKind);
  return zi >= 0 && zi < QV_ITEMBBOX_COUNT ? &m_bbox[std::size_t(zi)] : nullptr;
}

// ---- Drawing ----
QvDrawing::QvDrawing() : QvItem(QV_ITEMTYPE_DRAWING) { Reset(); }
QvDrawing::QvDrawing(const QvDrawing& source) : QvItem(QV_ITEMTYPE_DRAWING) {
  // Needed before the assignment: Reset creates m_spAgg2d, which operator= does not touch, so
  // without it the copy would have no drawing engine of its own.
  Reset();
  *this = source;
}
QvDrawing& QvDrawing::operator=(const QvDrawing& source) {
  if (this == &source) return *this;
  m_wszName = source.m_wszName;
  m_eFill = source.m_eFill;
  m_kColor = source.m_kColor;
  m_ziLayer = source.m_ziLayer;
  CopyChildren(source.m_vspLayers, m_vspLayers);
  // The copy has no pixels of its own yet; it keeps the size, which the image items that own a
  // drawing rely on, and Init makes its buffer.
  m_bUpdateImage = true;
  m_nNx = source.m_nNx;
  m_nNy = source.m_nNy;
  // With no buffer and a recorded buffer size of 0, Get_bPixelsFit is false, so the pixel
  // functions do nothing until Init has run.
  m_nBufferNx = m_nBufferNy = 0;
  m_pBytes.reset();
  m_ziPoolLayer = source.m_ziPoolLayer;
  m_ziPoolEffect = source.m_ziPoolEffect;
  m_ziPoolPath = source.m_ziPoolPath;
  m_ziPoolVertex = source.m_ziPoolVertex;
  // The pools are duplicated like the layers, and the pool positions above are carried over with
  // them.
  CopyChildren(source.m_vspPoolLayers, m_vspPoolLayers);
  CopyChildren(source.m_vspPoolEffects, m_vspPoolEffects);
  CopyChildren(source.m_vspPoolPaths, m_vspPoolPaths);
  CopyChildren(source.m_vspPoolVertices, m_vspPoolVertices);
  return *this;
}
QvDrawing::~QvDrawing() = default;
boost::shared_ptr<QvItem> QvDrawing::Get_spNewCopy() { return NewRegisteredCopy(*this); }
bool QvDrawing::Assign(boost::shared_ptr<QvItem> spItem) { return AssignFrom(*this, spItem, QV_ITEMTYPE_DRAWING); }
void QvDrawing::Reset() {
  m_wszName.clear();
  m_eFill = QV_DRAWINGFILL_NONE;
  m_kColor = QvColorRgba(0, 0, 0, 1);
  m_ziLayer = 0;
  m_vspLayers.clear();
  m_bUpdateImage = true;
  m_nNx = m_nNy = 0;
  m_nBufferNx = m_nBufferNy = 0;
  m_pBytes.reset();
  // Each reset replaces the engine with a new one; both constructors rely on this line to get
  // theirs.
  m_spAgg2d.reset(new QvAgg2d);
  m_ziPoolLayer = m_ziPoolEffect = m_ziPoolPath = m_ziPoolVertex = 0;
  m_vspPoolLayers.clear();
  m_vspPoolEffects.clear();
  m_vspPoolPaths.clear();
  m_vspPoolVertices.clear();
}
// Changes the stated size only, not the buffer. With a 100 by 50 buffer, setting the width to 120
// makes the pixels unreachable until Init runs for the new size; setting it back to 100 makes the
// old ones reachable again.
void QvDrawing::Set_nNx(unsigned nNx) {
  if (nNx == m_nNx) return;
  m_nNx = nNx;
  Set_bModified(true);
}
void QvDrawing::Set_nNy(unsigned nNy) {
  if (nNy == m_nNy) return;
  m_nNy = nNy;
  Set_bModified(true);
}
void QvDrawing::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (bModified)
    if (const boost::shared_ptr<QvItem> spParent = m_wpParent.lock()) spParent->Set_bModified(true);
}
void QvDrawing::Set_wszName(const wchar_t* wszName) {
  // A null name counts as an empty one, as a std::wstring must not be built from a null pointer.
  const std::wstring wsz = wszName ? wszName : L"";
  if (wsz == m_wszName) return;
  m_wszName = wsz;
  Set_bModified(true);
}
// Links the layer itself and goes no deeper: the links of its paths and effects refer to the
// layer, not to the drawing, and stay valid as they are.
void QvDrawing::LinkLayer(const boost::shared_ptr<QvItem>& spLayer, const boost::shared_ptr<QvItem>& spThis) {
  if (!spLayer) return;
  spLayer->m_id.m_eParentType = Get_eItemType();
  spLayer->m_id.m_ziParentIndex = m_id.m_ziIndex;
  spLayer->Set_pvpParentContainer(&m_vspLayers);
  spLayer->Set_spParentItem(spThis);
}
void QvDrawing::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (const boost::shared_ptr<QvItem>& spLayer : m_vspLayers) LinkLayer(spLayer, spThis);
}

bool QvDrawing::Init(unsigned nx, unsigned ny, bool bClear) {
  // A buffer of the right size is kept together with its pixels, and bClear is ignored: calling
  // Init twice with the same size does not wipe the image. The stated size is still set, since a
  // setter may have changed it in between.
  if (m_pBytes && nx == m_nBufferNx && ny == m_nBufferNy) {
    m_nNx = nx;
    m_nNy = ny;
    return true;
  }
  // The old buffer is released before the new one is requested, so the two are not in memory
  // together. The price is that a failed call leaves no pixels, although the requested size is
  // kept in m_nNx and m_nNy.
  m_pBytes.reset();
  m_nBufferNx = m_nBufferNy = 0;
  m_nNx = nx;
  m_nNy = ny;
  // A size no image of ours has (or memory cannot hold) leaves the drawing without pixels.
  if (nx > kMaxSide || ny > kMaxSide) return false;
  // Four bytes per pixel: 640 by 480 takes 1,228,800 bytes. The nothrow form turns a lack of
  // memory into a null pointer, tested next, instead of an exception. A side of 0 still succeeds,
  // with a buffer that has no addressable pixel. The bytes are uninitialized unless bClear is set.
  m_pBytes.reset(new (std::nothrow) std::uint8_t[std::size_t(nx) * ny * 4]);
  if (!m_pBytes) return false;
  m_nBufferNx = nx;
  m_nBufferNy = ny;
  // Must follow the two lines that record the buffer size, because Clear refuses to work while the
  // stated and recorded sizes differ.
  if (bClear) Clear(1, 1, 1, 1, false);
  return true;
}
// Row offsets are computed from m_nNx, which the setters can change without a new buffer.
// Comparing both sizes keeps the pixel functions from addressing a buffer laid out for another
// size.
bool QvDrawing::Get_bPixelsFit() const { return m_pBytes && m_nBufferNx == m_nNx && m_nBufferNy == m_nNy; }
namespace {
// The first byte of pixel (x, y) counted from 1, or null outside the image.
std::uint8_t* PixelAt(std::uint8_t* pBytes, unsigned nNx, unsigned nNy, unsigned x, unsigned y) {
  // Callers pass null for the buffer when the sizes do not match, so this one test covers both a
  // missing buffer and a position outside the image.
  if (!pBytes || x == 0 || y == 0 || x > nNx || y > nNy) return nullptr;
  // Rows follow one another without padding. In an image 10 wide, pixel (3, 2) starts at 4 * (1 *
  // 10 + 2) = byte 48. The row is widened to size_t before it is multiplied.
  return pBytes + 4 * ((std::size_t(y) - 1) * nNx + (x - 1));
}
// Expects v from 0 to 1, for which the result fits a byte. The fraction is cut off, not rounded:
// 0.5 gives 127.5 and so 127, while 1 gives 255.
std::uint8_t ToByte(double v) { return std::uint8_t(255.0 * v); }
}  // namespace
void QvDrawing::Get_cPixel(unsigned x, unsigned y, double* rgba) {
  const std::uint8_t* p = PixelAt(Get_bPixelsFit() ? m_pBytes.get() : nullptr, m_nNx, m_nNy, x, y);
  if (!p || !rgba) return;
  // The detour through float makes this overload return the same values as the float one below.
  for (int k = 0; k < 4; ++k) rgba[k] = double(float(p[k] / 255.0));
}
void QvDrawing::Get_cPixel(unsigned x, unsigned y, float* r, float* g, float* b, float* a) {
  const std::uint8_t* p = PixelAt(Get_bPixelsFit() ? m_pBytes.get() : nullptr, m_nNx, m_nNy, x, y);
  if (!p) return;
  // Each output is optional: a null pointer skips that channel. For a position outside the image
  // nothing is written at all.
  float* out[4] = {r, g, b, a};
  for (int k = 0; k < 4; ++k)
    if (out[k]) *out[k] = float(p[k] / 255.0);
}
void QvDrawing::GetPixelByte(unsigned x, unsigned y, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b,
                             std::uint8_t* a) {
  const std::uint8_t* p = PixelAt(Get_bPixelsFit() ? m_pBytes.get() : nullptr, m_nNx, m_nNy, x, y);
  if (!p) return;
  std::uint8_t* out[4] = {r, g, b, a};
  for (int k = 0; k < 4; ++k)
    if (out[k]) *out[k] = p[k];
}
void QvDrawing::Set_cPixel(double* rgba, unsigned x, unsigned y) {
  std::uint8_t* p = PixelAt(Get_bPixelsFit() ? m_pBytes.get() : nullptr, m_nNx, m_nNy, x, y);
  if (!p || !rgba) return;
  for (int k = 0; k < 4; ++k) p[k] = ToByte(rgba[k]);
}
void QvDrawing::Set_cPixel(float r, float g, float b, float a, unsigned x, unsigned y) {
  double rgba[4] = {r, g, b, a};
  Set_cPixel(rgba, x, y);
}
void QvDrawing::SetPixelByte(unsigned x, unsigned y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  std::uint8_t* p = PixelAt(Get_bPixelsFit() ? m_pBytes.get() : nullptr, m_nNx, m_nNy, x, y);
  if (!p) return;
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}
bool QvDrawing::Clear(float r, float g, float b, float a, bool bCheckerboard) {
  if (!Get_bPixelsFit()) return false;
  // Converted once before the loops, as every pixel takes its bytes from these four values.
  const std::uint8_t c[4] = {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
  for (unsigned i = 0; i < m_nNy; ++i) {
    for (unsigned j = 0; j < m_nNx; ++j) {
      std::uint8_t* p = m_pBytes.get() + 4 * (std::size_t(i) * m_nNx + j);
      // Bit 3 of i and j changes every 8 pixels, so the test splits the image into squares of 8 by
      // 8. In row 0, columns 0 to 7 take the given colour and 8 to 15 are white; in row 8 it is
      // the other way round, as 8 ^ 0 = 8 and 8 ^ 8 = 0.
      const bool bLight = bCheckerboard && ((i ^ j) & 8u);
      for (int k = 0; k < 3; ++k) p[k] = bLight ? 255 : c[k];
      // The checkerboard is fully opaque, whatever alpha was passed in.
      p[3] = bCheckerboard ? 255 : c[3];
    }
  }
  return true;
}

// A drawing takes layers only; paths and effects go in through a layer's Add. A layer added twice
// is listed twice.
bool QvDrawing::Add(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_LAYER) return false;
  m_vspLayers.push_back(spItem);
  AddTo_spTargetDrawingObject(spItem);
  // The newcomer alone: the other layers' links stay as they were (a file of a layer per path would
  // otherwise take the square of its paths).
  LinkLayer(spItem, weak_from_this().lock());
  Set_bModified(true);
  return true;
}
boost::shared_ptr<QvItem> QvDrawing::Get_spIdOwner(const QvId& id) {
  if (!QvItem::Get_bDrawingItemType(id.m_eType)) return {};
  for (const boost::shared_ptr<QvItem>& spItem : m_vspLayers) {
    const boost::shared_ptr<QvDrawingLayer> spLayer = boost::dynamic_pointer_cast<QvDrawingLayer>(spItem);
    if (!spLayer) continue;
    // Layers are compared here directly, while an id of another type is handed to each layer in
    // turn, which searches its own paths or effects. The first match ends the search.
    if (id.m_eType == QV_ITEMTYPE_LAYER) {
      if (SameId(spLayer->Get_id(), id)) return spLayer;
    } else if (const boost::shared_ptr<QvItem> spOwner = spLayer->Get_spIdOwner(id)) {
      return spOwner;
    }
  }
  return {};
}
boost::shared_ptr<QvItem> QvDrawing::Get_spIdOwnerParent(const QvId& id) {
  if (!QvItem::Get_bDrawingItemType(id.m_eType) || id.m_eParentType != QV_ITEMTYPE_LAYER) return {};
  // The parent's type was checked above, so its index alone identifies the layer. This relies on
  // the parent index that LinkChild wrote into the id; whether the layer still holds the child is
  // not checked.
  for (const boost::shared_ptr<QvItem>& spLayer : m_vspLayers)
    if (spLayer && spLayer->Get_id().m_ziIndex == id.m_ziParentIndex) return spLayer;
  return {};
}

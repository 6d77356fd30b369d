// QvSlideCanvas and QvSlideCell, first forms.
#include "generic/GGENERIC_SLIDECANVAS.h"

// Builds and copies a slide's page and the cells on it, and keeps the cells tied to their canvas.
// The canvas owns its cells in one vector, exposed as root 0, whose order is the drawing order.
// Copying and linking are separate steps: the copy constructors set no parent, and
// UpdateChildrenIds hands the canvas's id and itself down to the cells afterwards. That link needs
// a canvas already held by a shared pointer.
QvSlideCell::QvSlideCell(qvSlideCell eSlideCell, int iValue)
    : QvItem(QV_ITEMTYPE_CELL), m_eSlideCell(eSlideCell), m_iValue(iValue) {}

// The parent link is left out, so a copied cell has no parent until a canvas links it; the image
// track is shared with the source, not duplicated.
QvSlideCell::QvSlideCell(const QvSlideCell& source)
    : QvItem(source), m_eSlideCell(source.m_eSlideCell), m_iValue(source.m_iValue), m_wszName(source.m_wszName),
      m_wpImageTrack(source.m_wpImageTrack) {}

QvSlideCell& QvSlideCell::operator=(const QvSlideCell& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  m_eSlideCell = source.m_eSlideCell;
  m_iValue = source.m_iValue;
  m_wszName = source.m_wszName;
  m_wpImageTrack = source.m_wpImageTrack;
  return *this;
}

boost::shared_ptr<QvItem> QvSlideCell::Get_spNewCopy() {
  boost::shared_ptr<QvItem> spCopy(new QvSlideCell(*this));
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvSlideCell::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // Guards the static cast below: an item of another type changes nothing here and still returns
  // true, so false means only an empty pointer.
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvSlideCell>(spItem);
  return true;
}

void QvSlideCell::Set_spImageTrack(boost::shared_ptr<QvTrack> spTrack, bool) { m_wpImageTrack = spTrack; }

QvSlideCanvas::QvSlideCanvas()
    : QvItem(QV_ITEMTYPE_CANVAS),
      m_kBackground(0.2, 0.2, 0.2, 1.0),
      m_bGradient(false),
      m_bVignette(false),
      m_bFrame(false),
      m_bNeedsPreviewRefresh(false) {}

QvSlideCanvas::QvSlideCanvas(const QvSlideCanvas& source)
    : QvItem(source),
      m_kBackground(source.m_kBackground),
      m_bGradient(source.m_bGradient),
      m_bVignette(source.m_bVignette),
      m_wszUserTexture(source.m_wszUserTexture),
      m_bFrame(source.m_bFrame),
      m_bNeedsPreviewRefresh(false) {
  // CopyItem takes a pointer to a non-const vector, so the const source's list of pointers is
  // first copied into a local one.
  QvItemVector vspSource(source.m_vspCells);
  QvItem::CopyItem(&vspSource, &m_vspCells, true, false);
}

QvSlideCanvas& QvSlideCanvas::operator=(const QvSlideCanvas& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  // Copies only the look; this canvas keeps its own image track and refresh flag.
  Copy_For_NEWSLIDE(source);
  QvItemVector vspSource(source.m_vspCells);
  QvItem::CopyItem(&vspSource, &m_vspCells, true, false);
  return *this;
}

boost::shared_ptr<QvItem> QvSlideCanvas::Get_spNewCopy() {
  boost::shared_ptr<QvSlideCanvas> spCopy(new QvSlideCanvas(*this));
  // Must wait until spCopy owns the canvas, since weak_from_this yields nothing inside the
  // constructor.
  spCopy->UpdateChildrenIds();
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvSlideCanvas::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvSlideCanvas>(spItem);
  UpdateChildrenIds();
  return true;
}

void QvSlideCanvas::Set_spImageTrack(boost::shared_ptr<QvTrack> spTrack, bool) { m_wpImageTrack = spTrack; }

boost::shared_ptr<QvItem> QvSlideCanvas::Get_spItem(unsigned ziRoot, unsigned zi) {
  if (ziRoot != 0 || zi >= m_vspCells.size()) return {};
  return m_vspCells[zi];
}

void QvSlideCanvas::UpdateChildrenIds() {
  // Empty when no shared pointer owns the canvas; the cells then get an empty parent.
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (const boost::shared_ptr<QvItem>& spCell : m_vspCells) {
    if (!spCell) continue;
    // Taken from the canvas's current id, so a later change to that id needs another call.
    spCell->m_id.m_eParentType = m_id.m_eType;
    spCell->m_id.m_ziParentIndex = m_id.m_ziIndex;
    spCell->Set_pvpParentContainer(&m_vspCells);
    spCell->Set_spParentItem(spThis);
    spCell->UpdateChildrenIds();
  }
}

void QvSlideCanvas::Copy_For_NEWSLIDE(const QvSlideCanvas& source) {
  m_kBackground = source.m_kBackground;
  m_bGradient = source.m_bGradient;
  m_bVignette = source.m_bVignette;
  m_wszUserTexture = source.m_wszUserTexture;
  m_bFrame = source.m_bFrame;
}

boost::shared_ptr<QvSlideCell> QvSlideCanvas::Add_spSlideCell(qvSlideCell eSlideCell, int iValue) {
  const boost::shared_ptr<QvSlideCell> spCell(new QvSlideCell(eSlideCell, iValue));
  QvItem::ColorMap_Register(spCell);
  m_vspCells.push_back(spCell);
  UpdateChildrenIds();
  m_bNeedsPreviewRefresh = true;
  return spCell;
}

boost::shared_ptr<QvSlideCell> QvSlideCanvas::Get_spSlideCell(unsigned zi) {
  // Empty for an index past the end as well as for an item that is not a cell.
  return boost::dynamic_pointer_cast<QvSlideCell>(Get_spItem(0, zi));
}

// Searches the canvas's direct cells only; the first match wins.
boost::shared_ptr<QvItem> QvSlideCanvas::Get_spIdOwner(const QvId& id) {
  for (const boost::shared_ptr<QvItem>& spCell : m_vspCells)
    if (spCell && spCell->m_id == id) return spCell;
  return {};
}

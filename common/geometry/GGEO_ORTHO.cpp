// Defaults and copies of the view records.
#include "geometry/GGEO_ORTHO.h"

#include <boost/format.hpp>
#include <boost/make_shared.hpp>

// The sizes are worked out once, from the shared size at construction: with 100 they are 50, -400
// and 400. A later change of that size does not reach an existing record.
QvViewpoint::QvViewpoint()
    : icustom(0),
      m_bDefined(false),
      pos(1.0, 100.0, 0.0, 1.0),
      prp(0.0, 0.0, 0.0, 1.0),
      up(0.0, 1.0, 0.0, 0.0),
      size(0.5 * QvItem::m_systemInfo.m_fWorldSize),
      zn(-4.0 * QvItem::m_systemInfo.m_fWorldSize),
      zf(4.0 * QvItem::m_systemInfo.m_fWorldSize),
      planedepth(0.0) {}

QvView::QvView(const wchar_t* wszName)
    : QvItem(QV_ITEMTYPE_VIEW),
      viewpoint(QV_VIEWPOINT_ORTHO_TOP),
      icustom(1),
      m_bDefined(false),
      pos(1.0, 100.0, 0.0, 1.0),
      prp(0.0, 0.0, 0.0, 1.0),
      up(0.0, 1.0, 0.0, 0.0),
      size(0.5 * QvItem::m_systemInfo.m_fWorldSize),
      zn(-4.0 * QvItem::m_systemInfo.m_fWorldSize),
      zf(4.0 * QvItem::m_systemInfo.m_fWorldSize),
      planedepth(0.0),
      roll(0.0),
      fov(50.0),
      fstop(1.0),
      focallength(0.33),
      focaldistance(5.0) {
  // The counter is read here without being advanced and padded to two digits: 3 gives View03, 120
  // gives View120.
  m_wszViewName = wszName ? std::wstring(wszName)
                          : (boost::wformat(L"View%02i") % QvItem::m_nNameCount[QV_ITEMTYPE_VIEW]).str();
  m_bModified = false;
}

// The item base is built fresh for the view type, not copied from the source.
QvView::QvView(const QvView& source) : QvItem(QV_ITEMTYPE_VIEW) { CopyValues(source); }

QvView& QvView::operator=(const QvView& source) {
  // No base assignment runs, so the target keeps its own item state.
  if (this != &source) CopyValues(source);
  return *this;
}

// Shared by the copy constructor and the assignment, so both carry the same fields.
void QvView::CopyValues(const QvView& source) {
  m_wszViewName = source.m_wszViewName;
  viewpoint = source.viewpoint;
  icustom = source.icustom;
  m_bDefined = source.m_bDefined;
  pos = source.pos;
  prp = source.prp;
  up = source.up;
  size = source.size;
  zn = source.zn;
  zf = source.zf;
  planedepth = source.planedepth;
  roll = source.roll;
  fov = source.fov;
  fstop = source.fstop;
  focallength = source.focallength;
  focaldistance = source.focaldistance;
}

boost::shared_ptr<QvItem> QvView::Get_spNewCopy() {
  const boost::shared_ptr<QvView> spCopy = boost::make_shared<QvView>(*this);
  // Registration takes the owning pointer, so it follows make_shared; the copy constructor alone
  // does not register.
  QvItem::ColorMap_Register(spCopy);
  return spCopy;
}

// The song-sheet script: construction and copies.
#include "music/GMUSIC_TEXTSCRIPT.h"

#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

// Holds the sheet's text elements in one list, offered to the item tree as root 0, beside the
// filter and format. Added elements learn their list and parent; copies duplicate the list but
// leave the pools alone.
QvTextScript::QvTextScript() : QvItem(QV_ITEMTYPE_TEXTSCRIPT), m_eTextFilter(QV_TEXTFILTER_TECHNICAL) {}

QvTextScript::QvTextScript(const QvTextScript& source)
    : QvItem(QV_ITEMTYPE_TEXTSCRIPT), m_eTextFilter(source.m_eTextFilter) {
  *this = source;
}

QvTextScript& QvTextScript::operator=(const QvTextScript& source) {
  if (this == &source) return *this;
  m_eTextFilter = source.m_eTextFilter;
  m_iTextFormat = source.m_iTextFormat;
  // CopyItem takes a pointer to a non-const vector, so the const source's list of pointers is
  // copied first.
  QvItemVector vspSource(source.m_vspTextElements);
  QvItem::CopyItem(&vspSource, &m_vspTextElements, true, false);
  return *this;
}

void QvTextScript::Set_eTextFilter(qvTextFilter eFilter) {
  if (eFilter == m_eTextFilter) return;
  m_eTextFilter = eFilter;
  Set_bModified(true);
}

boost::shared_ptr<QvItem> QvTextScript::Get_spTextElement(unsigned zi) const {
  return zi < m_vspTextElements.size() ? m_vspTextElements[zi] : nullptr;
}

boost::shared_ptr<QvItem> QvTextScript::Get_spItem(unsigned ziRoot, unsigned zi) {
  return ziRoot == 0 ? Get_spTextElement(zi) : nullptr;
}

void QvTextScript::Add_spTextElement(const boost::shared_ptr<QvItem>& spElement) {
  if (!spElement) return;
  m_vspTextElements.push_back(spElement);
  // The element is given the address of this script's own list, so the script must outlive that
  // use. The parent is empty if no shared_ptr owns the script yet.
  spElement->Set_pvpParentContainer(&m_vspTextElements);
  spElement->Set_spParentItem(weak_from_this().lock());
}

boost::shared_ptr<QvItem> QvTextScript::Get_spNewCopy() { return NewCopy_As<QvTextScript>(); }

bool QvTextScript::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvTextScript>(spItem); }

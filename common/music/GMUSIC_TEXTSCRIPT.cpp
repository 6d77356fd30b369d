// The song-sheet script: construction and copies.
#include "music/GMUSIC_TEXTSCRIPT.h"

#include <boost/make_shared.hpp>

QvTextScript::QvTextScript() : QvItem(QV_ITEMTYPE_TEXTSCRIPT), m_eTextFilter(static_cast<qvTextFilter>(0)) {}

QvTextScript::QvTextScript(const QvTextScript& source)
    : QvItem(QV_ITEMTYPE_TEXTSCRIPT), m_eTextFilter(source.m_eTextFilter) {}

QvTextScript& QvTextScript::operator=(const QvTextScript& source) {
  if (this != &source) m_eTextFilter = source.m_eTextFilter;
  return *this;
}

boost::shared_ptr<QvItem> QvTextScript::Get_spNewCopy() {
  const boost::shared_ptr<QvItem> spCopy = boost::make_shared<QvTextScript>(*this);
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvTextScript::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  *this = *boost::static_pointer_cast<QvTextScript>(spItem);
  return true;
}

// Syllable counts: construction, copying and the stored count.
#include "music/GMUSIC_SYLLABLES.h"

#include <boost/make_shared.hpp>

QvSyllables::QvSyllables() : QvItem(QV_ITEMTYPE_SYLLABLES), m_nSyllables(0) {}

QvSyllables::QvSyllables(const QvSyllables& source) : QvItem(QV_ITEMTYPE_SYLLABLES), m_nSyllables(source.m_nSyllables) {}

QvSyllables& QvSyllables::operator=(const QvSyllables& source) {
  m_nSyllables = source.m_nSyllables;
  return *this;
}

boost::shared_ptr<QvItem> QvSyllables::Get_spNewCopy() { return boost::make_shared<QvSyllables>(*this); }

bool QvSyllables::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvSyllables> sp = boost::dynamic_pointer_cast<QvSyllables>(spItem)) *this = *sp;
  return true;
}

void QvSyllables::Set_nSyllables(unsigned nSyllables) {
  if (m_nSyllables == nSyllables) return;
  m_nSyllables = nSyllables;
  Set_bModified(true);
}

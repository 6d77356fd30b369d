// Rhyme kinds: construction, copying and the stored kind.
#include "music/GMUSIC_RHYMES.h"

#include <boost/make_shared.hpp>

bool QvRhymes::LoadRhymeWordDatabase() { return true; }

QvRhymes::QvRhymes() : QvItem(QV_ITEMTYPE_RHYMES), m_eRhyme(QV_RHYME_UNASSIGNED) {}

QvRhymes::QvRhymes(const QvRhymes& source) : QvItem(QV_ITEMTYPE_RHYMES), m_eRhyme(source.m_eRhyme) {}

QvRhymes& QvRhymes::operator=(const QvRhymes& source) {
  m_eRhyme = source.m_eRhyme;
  return *this;
}

boost::shared_ptr<QvItem> QvRhymes::Get_spNewCopy() { return boost::make_shared<QvRhymes>(*this); }

bool QvRhymes::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvRhymes> sp = boost::dynamic_pointer_cast<QvRhymes>(spItem)) *this = *sp;
  return true;
}

void QvRhymes::Set_eRhyme(qvRhyme eRhyme) {
  if (m_eRhyme == eRhyme) return;
  m_eRhyme = eRhyme;
  Set_bModified(true);
}

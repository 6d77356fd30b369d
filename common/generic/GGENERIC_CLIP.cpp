// Clips and snippets: construction and copying.
#include "generic/GGENERIC_CLIP.h"

#include <boost/make_shared.hpp>

// A copied clip shares the source's media entry but starts without a parent, as neither copying
// nor assignment takes over m_wpParentItem. An assigned clip therefore keeps its own place in the
// document.
QvClip::QvClip(boost::shared_ptr<QvMediaEntry> spMediaEntry) : QvItem(QV_ITEMTYPE_CLIP), m_spMediaEntry(spMediaEntry) {}

QvClip::QvClip(const QvClip& source) : QvItem(QV_ITEMTYPE_CLIP), m_spMediaEntry(source.m_spMediaEntry) {}

QvClip& QvClip::operator=(const QvClip& source) {
  m_spMediaEntry = source.m_spMediaEntry;
  return *this;
}

boost::shared_ptr<QvItem> QvClip::Get_spNewCopy() { return boost::make_shared<QvClip>(*this); }

bool QvClip::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // An item that is not a clip changes nothing here, yet the result is still true: false only
  // means that no item was given.
  if (const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItem)) *this = *spClip;
  return true;
}

QvSnippet::QvSnippet() : QvItem(QV_ITEMTYPE_SNIPPET) {}

QvSnippet::QvSnippet(const QvSnippet&) : QvItem(QV_ITEMTYPE_SNIPPET) {}

boost::shared_ptr<QvItem> QvSnippet::Get_spNewCopy() { return boost::make_shared<QvSnippet>(*this); }

bool QvSnippet::Assign(boost::shared_ptr<QvItem> spItem) { return static_cast<bool>(spItem); }

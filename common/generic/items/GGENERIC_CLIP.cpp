// Clips and snippets: construction and copying.
#include "generic/items/GGENERIC_CLIP.h"

#include <boost/make_shared.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "basics/GGENERIC_UTILS_PARSER.h"

QvClip::QvClip(boost::shared_ptr<QvMediaEntry> spMediaEntry)
    : QvItem(QV_ITEMTYPE_CLIP), m_spMediaEntry(spMediaEntry), m_uuid(QvGenericUtilsParser::Get_NewUuid()) {}

// A copy is a clip of its own: a new uuid.
QvClip::QvClip(const QvClip& source) : QvClip(source.m_spMediaEntry) { *this = source; }

QvClip& QvClip::operator=(const QvClip& source) {
  m_spMediaEntry = source.m_spMediaEntry;
  m_fStart = source.m_fStart;
  m_fEnd = source.m_fEnd;
  m_wszName = source.m_wszName;
  return *this;
}

std::wstring QvClip::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

bool QvClip::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

boost::shared_ptr<QvItem> QvClip::Get_spNewCopy() { return boost::make_shared<QvClip>(*this); }

bool QvClip::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvClip> spClip = boost::dynamic_pointer_cast<QvClip>(spItem)) *this = *spClip;
  return true;
}

QvSnippet::QvSnippet() : QvItem(QV_ITEMTYPE_SNIPPET) {}

QvSnippet::QvSnippet(const QvSnippet&) : QvItem(QV_ITEMTYPE_SNIPPET) {}

boost::shared_ptr<QvItem> QvSnippet::Get_spNewCopy() { return boost::make_shared<QvSnippet>(*this); }

bool QvSnippet::Assign(boost::shared_ptr<QvItem> spItem) { return static_cast<bool>(spItem); }

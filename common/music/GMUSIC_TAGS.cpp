// Tag lists: construction, copying and the entry queries.
#include "music/GMUSIC_TAGS.h"

#include <boost/make_shared.hpp>

#include <algorithm>

QvTags::QvTags(const wchar_t* wszText) : QvItem(QV_ITEMTYPE_TAGS), m_eCurrentKind(QV_TAGKIND_TAG), m_ziActiveEntry(0) {
  m_avwszEntries[QV_TAGKIND_TAG].push_back(wszText ? wszText : L"");
}

QvTags::QvTags(const QvTags& source)
    : QvItem(QV_ITEMTYPE_TAGS),
      m_avwszEntries(source.m_avwszEntries),
      m_eCurrentKind(source.m_eCurrentKind),
      m_ziActiveEntry(source.m_ziActiveEntry) {}

QvTags& QvTags::operator=(const QvTags& source) {
  if (this == &source) return *this;
  m_avwszEntries = source.m_avwszEntries;
  m_eCurrentKind = source.m_eCurrentKind;
  m_ziActiveEntry = source.m_ziActiveEntry;
  return *this;
}

boost::shared_ptr<QvItem> QvTags::Get_spNewCopy() { return boost::make_shared<QvTags>(*this); }

bool QvTags::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvTags> spTags = boost::dynamic_pointer_cast<QvTags>(spItem)) *this = *spTags;
  return true;
}

unsigned QvTags::Get_nTagEntries(qvTagKind eKind) const {
  if (eKind < 0 || eKind >= QV_TAGKIND_COUNT) return 0;
  return static_cast<unsigned>(m_avwszEntries[eKind].size());
}

std::wstring QvTags::Get_wszTagEntry(qvTagKind eKind, unsigned zi) const {
  if (zi >= Get_nTagEntries(eKind)) return std::wstring();
  return m_avwszEntries[eKind][zi];
}

void QvTags::Add_wszTagEntry(qvTagKind eKind, const std::wstring& wszEntry) {
  if (eKind < 0 || eKind >= QV_TAGKIND_COUNT) return;
  m_avwszEntries[eKind].push_back(wszEntry);
}

std::wstring QvTags::Get_wszActiveTagEntry() const {
  if (m_ziActiveEntry < 0) return std::wstring();
  return Get_wszTagEntry(static_cast<qvTagKind>(m_eCurrentKind), static_cast<unsigned>(m_ziActiveEntry));
}

std::wstring QvTags::Get_wszTagEntrySum(qvTagKind eKind) const {
  std::wstring wszSum;
  for (unsigned zi = 0; zi < Get_nTagEntries(eKind); ++zi) {
    const std::wstring& wszEntry = m_avwszEntries[eKind][zi];
    if (wszEntry.empty()) continue;
    if (!wszSum.empty()) wszSum += L",";
    wszSum += wszEntry;
  }
  return wszSum;
}

void QvTags::Set_wszTagEntrySum(qvTagKind eKind, const std::wstring& wszSum) {
  if (eKind < 0 || eKind >= QV_TAGKIND_COUNT) return;
  std::vector<std::wstring> vwszEntries;
  std::size_t ziStart = 0;
  while (ziStart <= wszSum.size()) {
    const std::size_t ziComma = std::min(wszSum.find(L',', ziStart), wszSum.size());
    if (ziComma > ziStart) vwszEntries.push_back(wszSum.substr(ziStart, ziComma - ziStart));
    ziStart = ziComma + 1;
  }
  if (vwszEntries == m_avwszEntries[eKind]) return;
  m_avwszEntries[eKind] = vwszEntries;
  Set_bModified(true);
}

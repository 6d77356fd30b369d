// QvTemp, the parked text of a refused song-text edit.
#include "music/GMUSIC_TEMP.h"

#include "geometry/GSITEM_MAKE.h"

QvTemp::QvTemp() : QvItem(QV_ITEMTYPE_TEMP), m_eElement(0), m_ziLine(0), m_bDone(true) {}

QvTemp::QvTemp(const QvTemp& source)
    : QvItem(QV_ITEMTYPE_TEMP),
      m_wszText(source.m_wszText),
      m_eElement(source.m_eElement),
      m_ziLine(source.m_ziLine),
      m_bDone(source.m_bDone) {}

QvTemp& QvTemp::operator=(const QvTemp& source) {
  if (this == &source) return *this;
  m_wszText = source.m_wszText;
  m_eElement = source.m_eElement;
  m_ziLine = source.m_ziLine;
  m_bDone = source.m_bDone;
  return *this;
}

boost::shared_ptr<QvItem> QvTemp::Get_spNewCopy() { return NewCopy_As<QvTemp>(); }

bool QvTemp::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvTemp>(spItem); }

void QvTemp::Set(const std::wstring& wszText, qvTextElement eElement, unsigned ziLine, bool bDone) {
  m_wszText = wszText;
  m_eElement = static_cast<int>(eElement);
  m_ziLine = ziLine;
  m_bDone = bDone;
}

void QvTemp::Reset() {
  m_wszText.clear();
  m_bDone = true;
}

bool QvTemp::Get_bEditing(qvTextElement eElement, unsigned ziLine) const {
  return !m_bDone && m_eElement == static_cast<int>(eElement) && m_ziLine == ziLine;
}

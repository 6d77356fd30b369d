// Text elements: construction and copying.
#include "generic/slide/GGENERIC_TEXTELEMENT.h"

#include <boost/make_shared.hpp>

QvTextElement::QvTextElement(qvTextElement eElement)
    : QvItem(QV_ITEMTYPE_TEXTELEMENT), m_eTextElement(eElement), m_iChangeName(0) {}

QvTextElement::QvTextElement(const QvTextElement& source) : QvTextElement(source.m_eTextElement) { *this = source; }

QvTextElement& QvTextElement::operator=(const QvTextElement& source) {
  m_eTextElement = source.m_eTextElement;
  m_iChangeName = source.m_iChangeName;
  m_ranges = source.m_ranges;
  return *this;
}

boost::shared_ptr<QvItem> QvTextElement::Get_spNewCopy() { return boost::make_shared<QvTextElement>(*this); }

bool QvTextElement::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvTextElement> sp = boost::dynamic_pointer_cast<QvTextElement>(spItem)) *this = *sp;
  return true;
}

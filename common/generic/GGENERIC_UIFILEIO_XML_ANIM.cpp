/*
 * Answers false for any item, without adding to the element or changing the item.
 */
#include "generic/GGENERIC_UIFILEIO_XML_BLOCKS.h"
namespace QvXmlBlock {
bool Write_Anim(QvUIFileIO&, const boost::shared_ptr<QvItem>&, TiXmlElement*, int) { return false; }
bool Read_Anim(const qvXmlAttributes&, const boost::shared_ptr<QvItem>&) { return false; }
}  // namespace QvXmlBlock

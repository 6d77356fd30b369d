/*
 * Write and read both refuse every item with false, so neither element nor item changes.
 */
#include "generic/GGENERIC_UIFILEIO_XML_BLOCKS.h"
namespace QvXmlBlock {
bool Write_SmallItems(QvUIFileIO&, const boost::shared_ptr<QvItem>&, TiXmlElement*, int) { return false; }
bool Read_SmallItems(const qvXmlAttributes&, const boost::shared_ptr<QvItem>&) { return false; }
}  // namespace QvXmlBlock

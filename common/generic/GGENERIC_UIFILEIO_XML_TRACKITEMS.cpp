/*
 * Declines every item with false; the reader is also handed the element but ignores it.
 */
#include "generic/GGENERIC_UIFILEIO_XML_BLOCKS.h"
namespace QvXmlBlock {
bool Write_TrackItems(QvUIFileIO&, const boost::shared_ptr<QvItem>&, TiXmlElement*, int) { return false; }
bool Read_TrackItems(const TiXmlElement*, const qvXmlAttributes&, const boost::shared_ptr<QvItem>&) { return false; }
}  // namespace QvXmlBlock

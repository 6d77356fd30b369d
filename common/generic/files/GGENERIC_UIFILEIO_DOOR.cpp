// The interchange door: the row of a file's format chooses its reader and writer.
#include "generic/files/GGENERIC_UIFILEIO_DOOR.h"

#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"

bool QvInterchangeDoor::ReadNotation(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) {
  m_wszRefusal.clear();
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  if (!pFormat || pFormat->m_eMedia != QV_MEDIA_NOTATION || !pFormat->m_fnReadNotation)
    return QvInterchangeFormats::ReadNotation(wfsPath, spNotation);
  return pFormat->m_fnReadNotation(wfsPath, spNotation, &m_wszRefusal);
}

bool QvInterchangeDoor::WriteNotation(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) {
  const QvFileFormat* pFormat = QvFileFormats::Find(wfsPath);
  // Only plain MusicXML is written: a compressed score would need its archive.
  if (pFormat && pFormat->m_eReader == QV_FORMATREADER_MUSICXML && pFormat->m_eFormat == QV_FILEFORMAT_MUSICXML)
    return QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML()->Write(wfsPath, spNotation);
  return QvInterchangeFormats::WriteNotation(wfsPath, spNotation);
}

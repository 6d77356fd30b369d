// The interchange door: every foreign notation and scene file through the reader its row of the
// table of formats names (GGENERIC_UIFILEIO_FORMATS.h), MusicXML, Guitar Pro and the PowerTab and
// TablEdit refusals among them, and MusicXML and OBJ out. A new format is its row; the door asks
// the row, never the extension.
#pragma once
#include <string>

#include "generic/files/GGENERIC_UIFILEIO.h"

class QvInterchangeDoor : public QvInterchangeFormats {
public:
  // A notation from any notation format whose row names a reader; false for the others, the
  // notation untouched, with the reader's reason kept for Get_wszReadRefusal.
  bool ReadNotation(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) override;
  // MusicXML (".xml", ".musicxml") out; false for any other format.
  bool WriteNotation(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation) override;
  std::wstring Get_wszReadRefusal() const override { return m_wszRefusal; }

private:
  std::wstring m_wszRefusal;
};

// What the tests of the native XML vocabulary share: an item written alone into an element,
// printed by the file writer and parsed again by pugixml (the outside reader), and elements read back
// into items through the attribute reader.
#pragma once

#include "GGENERIC_DocRootFixture.h"

#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace QvXmlTest {

// The item written alone into an element, printed, and parsed again by pugixml.
inline pugi::xml_node WriteAndParse(const boost::shared_ptr<QvItem>& spItem, const char* szRoot, pugi::xml_document* pDoc) {
  QvXmlOutDocument document;
  {
    QvXmlOut root(document, szRoot);
    QvUIFileIO::Get_spUIFileIO()->IOItem_Write_XmlElement(spItem, &root, 1);
  }
  const pugi::xml_parse_result result = pDoc->load_string(document.Get_szText().c_str());
  EXPECT_TRUE(result) << result.description() << "\n" << document.Get_szText();
  return pDoc->child(szRoot);
}

inline int ReadInto(const std::string& szElement, const boost::shared_ptr<QvItem>& spItem) {
  pugi::xml_document document;
  EXPECT_TRUE(QvUIFileIO::IOXml_Parse(szElement, document, nullptr)) << szElement;
  return QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlAttributes(document.document_element(), spItem);
}

// The written element as text, for reading it back whole.
inline std::string Printed(const boost::shared_ptr<QvItem>& spItem, const char* szRoot) {
  QvXmlOutDocument document(false);
  {
    QvXmlOut root(document, szRoot);
    QvUIFileIO::Get_spUIFileIO()->IOItem_Write_XmlElement(spItem, &root, 1);
  }
  return document.Take_szText();
}

inline std::vector<std::string> ChildNames(const pugi::xml_node& node) {
  std::vector<std::string> v;
  for (const pugi::xml_node& child : node.children()) v.emplace_back(child.name());
  return v;
}

}  // namespace QvXmlTest

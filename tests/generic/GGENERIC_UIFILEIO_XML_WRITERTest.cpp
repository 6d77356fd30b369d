// The element writer's table of kinds: each kind reaches its own block writer, and an item whose
// class is not the one its type names is written as nothing rather than cast wrongly.
#include "GGENERIC_XmlFixture.h"

#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"

#include <boost/make_shared.hpp>

#include <functional>
#include <string>

namespace {

// The element "x" as written by the writer given.
std::string Printed(const std::function<void(QvXmlOut*)>& write) {
  QvXmlOutDocument document(false);
  {
    QvXmlOut element(document, "x");
    write(&element);
  }
  return document.Take_szText();
}

// The item written by the element writer, and by the block writer the kind should reach.
void ExpectSameAsBlock(const boost::shared_ptr<QvItem>& spItem,
                       const std::function<void(QvUIFileIO&, QvXmlOut*)>& writeBlock) {
  QvUIFileIO& io = *QvUIFileIO::Get_spUIFileIO();
  const std::string szByTable = Printed([&](QvXmlOut* p) { io.IOItem_Write_XmlElement(spItem, p, 1); });
  const std::string szByBlock = Printed([&](QvXmlOut* p) { writeBlock(io, p); });
  ASSERT_NE(szByTable, "<x />\n");
  EXPECT_EQ(szByTable, szByBlock);
}

class QvXmlWriterTest : public QvDocRootTest {};

TEST_F(QvXmlWriterTest, EachKindReachesItsOwnBlockWriter) {
  const auto spNote = boost::make_shared<QvNote>();
  ExpectSameAsBlock(spNote, [&](QvUIFileIO&, QvXmlOut* p) { QvXmlBlock::Write_NOTE(*spNote, p); });
  const auto spChord =
      boost::make_shared<QvChord>(static_cast<qvNote>(62), QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, true);
  ExpectSameAsBlock(spChord, [&](QvUIFileIO&, QvXmlOut* p) { QvXmlBlock::Write_CHORD(*spChord, p); });
  // A section writes its children too, one level deeper than itself.
  const auto spSection = boost::make_shared<QvSection>(QV_SECTION_CHORUS, 1);
  ExpectSameAsBlock(spSection,
                    [&](QvUIFileIO& io, QvXmlOut* p) { QvXmlBlock::Write_SECTION(io, *spSection, p, 1); });
}

TEST_F(QvXmlWriterTest, AnItemNotOfTheWritersClassWritesNothing) {
  const boost::shared_ptr<QvItem> spNote = boost::make_shared<QvNote>();
  // Neither an attribute nor a child: the element stays empty.
  EXPECT_EQ(Printed([&](QvXmlOut* p) {
              const QvXmlBlock::qvElementWrite w{*QvUIFileIO::Get_spUIFileIO(), spNote, p, 1};
              QvXmlBlock::WriteAs<QvSection>(w, QvXmlBlock::Write_SECTION);
              QvXmlBlock::WriteAs<QvChord>(w, QvXmlBlock::Write_CHORD);
            }),
            "<x />\n");
}

}  // namespace

// The table of file formats: each extension belongs to one format, each media kind is kept in one,
// and what the open panels offer for pictures and notations is what the readers take: a sample of every notation extension (the Guitar Pro
// generator's tablatures, a MusicXML fixture plain and zipped by python3, the program's own notation)
// is read through the door exactly when its filter is offered, and a refused one is refused under
// its format's heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDependent.h"
#include "images/QvImageStl.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_DOOR.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/files/GGENERIC_UIFILEIO_GUITARPRO.h"
#include "music/GMUSIC_NOTATION.h"
#include "basics/QvScopedValue.h"
#include "support/QvTestPanels.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace {

TEST(QvFileFormatsTest, EveryExtensionBelongsToOneFormatAndEveryOfferedFilterToItsOwn) {
  std::set<std::wstring> setSeen;
  for (int e = 0; e < QV_FILEFORMAT_COUNT; ++e) {
    const QvFileFormat* pFormat = QvFileFormats::Get_pFormat(e);
    ASSERT_TRUE(pFormat) << e;
    EXPECT_EQ(pFormat->m_eFormat, e) << "a row is made by its own format's function";
    EXPECT_FALSE(pFormat->m_vwszExtensions.empty()) << e;
    for (const std::wstring& wszExt : pFormat->m_vwszExtensions) {
      EXPECT_TRUE(setSeen.insert(wszExt).second) << "two formats claim " << std::string(wszExt.begin(), wszExt.end());
      std::wstring wszUpper = wszExt;
      for (wchar_t& c : wszUpper) c = static_cast<wchar_t>(std::towupper(c));
      EXPECT_EQ(QvFileFormats::Find(wszUpper), pFormat) << "any letter case finds the format";
    }
    // A filter offers a file of its own extension, of a format the program reads.
    for (const qvFileFilter eFilter : pFormat->m_veFilters) {
      const std::wstring wszExt = QvFileFilters::Get_wszExtension(eFilter);
      EXPECT_NE(std::find(pFormat->m_vwszExtensions.begin(), pFormat->m_vwszExtensions.end(), wszExt),
                pFormat->m_vwszExtensions.end())
          << e << " offers " << eFilter;
      EXPECT_TRUE(pFormat->m_wszRefusal.empty() && pFormat->m_bAddable) << e;
    }
    // A format the panels offer is offered whole: a file of any extension its reader takes shows.
    if (!pFormat->m_veFilters.empty())
      for (const std::wstring& wszExt : pFormat->m_vwszExtensions) {
        qvFileFilter eFilter = QV_FILEFILTER_ANY;
        EXPECT_TRUE(QvOSDependent::Get_eFilter(wszExt, &eFilter) &&
                    std::find(pFormat->m_veFilters.begin(), pFormat->m_veFilters.end(), eFilter) != pFormat->m_veFilters.end())
            << e << " does not offer " << std::string(wszExt.begin(), wszExt.end());
      }
    // Refused unread, or never added: nothing reads its bytes, and every read of an added one says why.
    EXPECT_EQ(pFormat->m_eReader == QV_FORMATREADER_NONE, !pFormat->m_wszRefusal.empty() || !pFormat->m_bAddable) << e;
    EXPECT_EQ(pFormat->m_szFuzzTarget == nullptr, pFormat->m_eReader == QV_FORMATREADER_NONE) << e;
  }
  EXPECT_EQ(QvFileFormats::Get_pFormat(QV_FILEFORMAT_COUNT), nullptr);
  EXPECT_EQ(QvFileFormats::Find(std::wstring(L".pdf")), nullptr);
  EXPECT_EQ(QvFileFormats::Find(boost::filesystem::path("Score.MusicXML"))->m_eFormat, QV_FILEFORMAT_MUSICXML);
  // The text kinds are converted when a slide is made of them, but no extension adds them.
  EXPECT_FALSE(QvUIFileIO::Get_bAllowedExtension(L".txt"));
  EXPECT_TRUE(QvFileFormats::Find(std::wstring(L".txt"))->m_bConverted);
}

// Each media kind is kept in one format of its own, whose first extension names its files.
TEST(QvFileFormatsTest, EachKindIsKeptInOneFormat) {
  for (int m = 0; m < QV_MEDIA_COUNT; ++m)
    for (const qvImage eImage : {QV_IMAGE_BITMAP, QV_IMAGE_VECTOR}) {
      const qvMedia eMedia = static_cast<qvMedia>(m);
      if (eMedia != QV_MEDIA_IMAGE && eImage != QV_IMAGE_BITMAP) continue;
      int nKept = 0;
      for (int e = 0; e < QV_FILEFORMAT_COUNT; ++e) {
        const QvFileFormat& format = *QvFileFormats::Get_pFormat(e);
        nKept += format.m_bKept && format.m_eMedia == eMedia && (eMedia != QV_MEDIA_IMAGE || format.m_eImage == eImage);
      }
      EXPECT_EQ(nKept, 1) << m << " " << eImage;
      const QvFileFormat* pKept = QvFileFormats::Get_pKeptFormat(eMedia, eImage);
      ASSERT_TRUE(pKept) << m;
      EXPECT_FALSE(pKept->m_bConverted) << "a kind is not converted from its own format";
      EXPECT_NE(pKept->m_eReader, QV_FORMATREADER_NONE) << m;
    }
  EXPECT_EQ(QvFileFormats::Get_pKeptFormat(QV_MEDIA_COUNT, QV_IMAGE_BITMAP), nullptr);
}

// What Add Image File and the set-up panel's pictures offer is what the raster reader takes: a
// picture ImageMagick made in each format (SGI and PDF among them) is read exactly when its filter
// is offered, and one the reader refuses has no row, so that every picker refuses it alike.
using QvFileFormatsPictureTest = QvDocRootTest;

TEST_F(QvFileFormatsPictureTest, ThePanelsOfferEveryPictureTheRasterReaderTakesAndNoOther) {
  const std::vector<qvFileFilter> veOffered = QvFileFormats::Get_veOfferedFilters(QV_MEDIA_IMAGE, QV_IMAGE_BITMAP);
  std::set<std::wstring> setSampled;
  for (const char* szName : {"p.png", "p.jpg", "p.jpeg", "p.tif", "p.tiff", "p.bmp", "p.rgb", "p.rgba", "p.pdf"}) {
    SCOPED_TRACE(szName);
    const std::filesystem::path fsFile = m_fsFolder / szName;
    const std::string szExt = fsFile.extension().string().substr(1);
    const std::string szFormat = szExt == "rgb" || szExt == "rgba" ? "sgi:" : "";
    // ImageMagick may not write a PDF (its security policy): a one-page PDF's own bytes stand in.
    if (szExt == "pdf") {
      WriteFile(szName, "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");
    } else {
      const std::string szCommand = "convert -size 4x2 xc:'#336699' '" + szFormat + fsFile.string() + "'";
      ASSERT_EQ(std::system(szCommand.c_str()), 0) << szCommand;
    }
    const std::wstring wszExt = fsFile.extension().wstring();
    setSampled.insert(wszExt);
    qvFileFilter eFilter = QV_FILEFILTER_ANY;
    const bool bOffered = QvOSDependent::Get_eFilter(wszExt, &eFilter) &&
                          std::find(veOffered.begin(), veOffered.end(), eFilter) != veOffered.end();
    QvTestPanels::Clear();
    const boost::shared_ptr<QvImageStl> spImage = QvImageStl::New_spScratchImage(1, 1, 3);
    const bool bRead = spImage->ReadImage(fsFile.wstring().c_str(), QV_IMAGE_BITMAP, 1.0f);
    EXPECT_EQ(bOffered, bRead);
    if (!bRead) {
      EXPECT_EQ(QvFileFormats::Find(wszExt), nullptr) << "a row claims a picture its reader refuses";
    }
  }
  for (const std::wstring& wszExt : QvFileFormats::Get_pFormat(QV_FILEFORMAT_PICTURE)->m_vwszExtensions)
    EXPECT_TRUE(setSampled.count(wszExt)) << std::string(wszExt.begin(), wszExt.end());
}

class QvFileFormatsNotationTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    QvTestPanels::Clear();
  }

  std::filesystem::path GuitarPro(const std::string& szFixture, const std::string& szName) {
    const std::filesystem::path fsFile = m_fsFolder / szName;
    const std::string szCommand = "/usr/bin/python3 tests/generic/data/guitarpro/gen.py '" + szFixture + "' '" + fsFile.string() + "'";
    EXPECT_EQ(std::system(szCommand.c_str()), 0) << szCommand;
    return fsFile;
  }

  std::filesystem::path Copy(const std::filesystem::path& fsFrom, const std::string& szName) {
    const std::filesystem::path fsFile = m_fsFolder / szName;
    std::filesystem::copy_file(fsFrom, fsFile, std::filesystem::copy_options::overwrite_existing);
    return fsFile;
  }

  std::filesystem::path Zipped(const std::filesystem::path& fsScore, const std::string& szName) {
    const std::filesystem::path fsFile = m_fsFolder / szName;
    const std::string szCommand = "/usr/bin/python3 -c \"import sys, zipfile\n"
                                  "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                  "  z.writestr('META-INF/container.xml', '<container><rootfiles><rootfile full-path=\\\"s.xml\\\"/>"
                                  "</rootfiles></container>')\n"
                                  "  z.write(sys.argv[2], 's.xml')\" '" +
                                  fsFile.string() + "' '" + fsScore.string() + "'";
    EXPECT_EQ(std::system(szCommand.c_str()), 0);
    return fsFile;
  }
};

TEST_F(QvFileFormatsNotationTest, ThePanelsOfferEveryNotationExtensionTheReadersTakeAndNoOther) {
  const QvScopedHost<QvInterchangeFormats> scopedFormats(boost::make_shared<QvInterchangeDoor>());
  const std::filesystem::path fsScore = "tests/generic/data/musicxml/chord-durations.xml";
  const std::filesystem::path fsNative = "tests/generic/data/native/Tune.XNO";
  const std::filesystem::path aSamples[] = {Copy(fsNative, "Tune.xno"),
                                           Copy(fsScore, "Score.xml"),
                                           Copy(fsScore, "Score.musicxml"),
                                           Zipped(fsScore, "Score.mxl"),
                                           GuitarPro("scale.gp3", "Scale.gp3"),
                                           GuitarPro("scale.gp4", "Scale.gp4"),
                                           GuitarPro("version5.gp5", "Version5.gp5"),
                                           m_fsFolder / "Song.ptb",
                                           m_fsFolder / "Song.tef"};
  WriteFile("Song.ptb", "ptab");
  WriteFile("Song.tef", "tef");
  const std::vector<qvFileFilter> veOffered = QvFileFormats::Get_veOfferedFilters(QV_MEDIA_NOTATION);
  std::set<std::wstring> setSampled;
  for (const std::filesystem::path& fsSample : aSamples) {
    SCOPED_TRACE(fsSample.string());
    const std::wstring wszExt = fsSample.extension().wstring();
    setSampled.insert(wszExt);
    qvFileFilter eFilter = QV_FILEFILTER_ANY;
    const bool bOffered = QvOSDependent::Get_eFilter(wszExt, &eFilter) &&
                          std::find(veOffered.begin(), veOffered.end(), eFilter) != veOffered.end();
    QvTestPanels::Clear();
    const bool bRead = QvUIFileIO::Get_spUIFileIO()->IONotation_Read(QvBoostPath(fsSample), boost::make_shared<QvNotation>(), {});
    EXPECT_EQ(bOffered, bRead);
    if (bRead) continue;
    // Refused with one alert under its format's heading, whichever picker or drop brought it.
    ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
    EXPECT_EQ(QvTestPanels::Messages()[0].rfind(QvFileFormats::Find(wszExt)->m_wszFailure, 0), 0u);
  }
  // Every notation extension of the table was sampled.
  for (int e = 0; e < QV_FILEFORMAT_COUNT; ++e) {
    if (QvFileFormats::Get_pFormat(e)->m_eMedia != QV_MEDIA_NOTATION) continue;
    for (const std::wstring& wszExt : QvFileFormats::Get_pFormat(e)->m_vwszExtensions)
      EXPECT_TRUE(setSampled.count(wszExt)) << std::string(wszExt.begin(), wszExt.end());
  }
}

}  // namespace

// Previews read at first use: a lesson opens with its preview files left on disk, and whatever
// saves, copies or renames the lesson before a preview is shown loses none of them.
#include <boost/make_shared.hpp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvUtf8.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/QvGLTexture.h"
#include "support/QvGeneratedLesson.h"
#include "support/QvHeadlessGL.h"
#include <tinyxml.h>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& fsPath) {
  std::ifstream in(fsPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every element of an XML text with its attributes, in document order, as TinyXML reads them.
std::vector<std::map<std::string, std::string>> Elements(const std::string& szText) {
  TiXmlDocument document;
  document.Parse(szText.c_str());
  std::vector<std::map<std::string, std::string>> vElements;
  const auto walk = [&vElements](const TiXmlElement* pElement, const auto& self) -> void {
    for (; pElement; pElement = pElement->NextSiblingElement()) {
      std::map<std::string, std::string> mAttributes{{"", pElement->ValueStr()}};
      for (const TiXmlAttribute* pA = pElement->FirstAttribute(); pA; pA = pA->Next()) mAttributes[pA->Name()] = pA->ValueStr();
      vElements.push_back(mAttributes);
      self(pElement->FirstChildElement(), self);
    }
  };
  walk(document.RootElement(), walk);
  return vElements;
}

class QvPendingPreviewTest : public QvDocRootTest {
protected:
  // The generated lesson of three slides, each entry's preview picture replaced by one of a red of
  // its own, so that a picture read shows the file it came from.
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvGeneratedLesson::qvLessonSize size;
    size.nSlides = 3;
    const boost::shared_ptr<QvProject> spWritten = QvGeneratedLesson::Write(m_fsFolder, size);
    ASSERT_TRUE(spWritten);
    for (unsigned zi = 0; zi < spWritten->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
      const fs::path fsPreview =
          QvStdPath(spWritten->Get_spMediaEntry(static_cast<int>(zi))->Get_wfsPreviewPath(QV_PREVIEW_XIM));
      QvGLTexture picture;
      ASSERT_TRUE(picture.InitTex(L"P", true, 256, 256, 4, QV_TEXFUNCTION_MODULATE, false, true, false, 0, 0.0f));
      for (unsigned y = 1; y <= 256; ++y)
        for (unsigned x = 1; x <= 256; ++x) picture.SetPixelByte(x, y, Red(zi), 0, 0, 255);
      ASSERT_TRUE(picture.Write_XIM(QvWidePath(fsPreview).c_str()));
      m_mBytes[fsPreview.filename()] = Bytes(fsPreview);
    }
    ASSERT_EQ(m_mBytes.size(), 2u * size.nSlides);
    QvGeneratedLesson::Reset();
  }

  static unsigned char Red(unsigned ziEntry) { return static_cast<unsigned char>(20 + 30 * ziEntry); }
  fs::path Project() const { return m_fsFolder / "Lesson.lesson"; }

  // Every preview file of the entries, byte for byte the one written at set-up.
  void ExpectFilesIntact(const boost::shared_ptr<QvProject>& spProject) const {
    for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
      const fs::path fsPreview =
          QvStdPath(spProject->Get_spMediaEntry(static_cast<int>(zi))->Get_wfsPreviewPath(QV_PREVIEW_XIM));
      const auto it = m_mBytes.find(fsPreview.filename());
      ASSERT_NE(it, m_mBytes.end()) << fsPreview;
      EXPECT_TRUE(Bytes(fsPreview) == it->second) << fsPreview;
    }
  }

  // Each entry's pictures hold its own file's red, the icon scaled down from it.
  static void ExpectPictures(const boost::shared_ptr<QvProject>& spProject) {
    for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
      const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
      const boost::shared_ptr<QvGLTexture> spLarge = spEntry->Get_spPreviewTexture(false);
      const boost::shared_ptr<QvGLTexture> spSmall = spEntry->Get_spPreviewTexture(true);
      ASSERT_TRUE(spLarge && spSmall) << zi;
      EXPECT_FALSE(spEntry->Get_bPreviewPending());
      unsigned char r = 0;
      spLarge->GetPixelByte(128, 128, &r, nullptr, nullptr, nullptr);
      EXPECT_EQ(r, Red(zi)) << zi;
      EXPECT_EQ(spSmall->Get_nNx(), 32u);
      spSmall->GetPixelByte(16, 16, &r, nullptr, nullptr, nullptr);
      EXPECT_NEAR(r, Red(zi), 2) << zi;
    }
  }

  std::map<fs::path, std::string> m_mBytes;
};

}  // namespace

TEST_F(QvPendingPreviewTest, AnOpenedLessonSavedWithItsPreviewsUnshownKeepsThemByteForByte) {
  const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(Project());
  ASSERT_TRUE(spProject);
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
    EXPECT_TRUE(spEntry->Get_bPreviewPending()) << zi;
    EXPECT_FALSE(spEntry->m_spPreviewTexture) << zi;
  }
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(Project()), spProject, false));
  ExpectFilesIntact(spProject);
  // Shown after the save, the pictures are the files'; a save after that still leaves the files.
  ExpectPictures(spProject);
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(Project()), spProject, false));
  ExpectFilesIntact(spProject);
}

// Saved as, every item moves and is written with a preview drawn anew; the previews read at
// first use come from the lesson's own files before the paths move, and those stay as they were.
TEST_F(QvPendingPreviewTest, SavedAsIntoACopiedFolderTheLessonReadsItsPreviewsBeforeTheyMove) {
  const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(Project());
  ASSERT_TRUE(spProject);
  const fs::path fsCopy = m_fsFolder / "Copy.lesson";
  fs::copy(Project(), fsCopy, fs::copy_options::recursive);
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(fsCopy), spProject, true));
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
    EXPECT_TRUE(QvMediaEntry::Get_bPathInsideFolder(QvBoostPath(fsCopy), spEntry->Get_wfsPath())) << zi;
    EXPECT_FALSE(spEntry->Get_bPreviewPending()) << zi;
    EXPECT_TRUE(spEntry->m_spPreviewTexture && spEntry->m_spPreviewTextureSmall) << zi;
    EXPECT_TRUE(fs::is_regular_file(QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM)))) << zi;
  }
  QvGeneratedLesson::Reset();
  const boost::shared_ptr<QvProject> spOriginal = QvGeneratedLesson::Open(Project());
  ASSERT_TRUE(spOriginal);
  ExpectFilesIntact(spOriginal);
  ExpectPictures(spOriginal);
}

TEST_F(QvPendingPreviewTest, ARenamedEntryTakesItsUnshownPreviewAlong) {
  const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(Project());
  ASSERT_TRUE(spProject);
  const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(0);
  const std::string szBytes = Bytes(QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM)));
  ASSERT_TRUE(spEntry->ChangeSourcePathName(L"Warm-up"));
  const fs::path fsPreview = QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM));
  EXPECT_EQ(fsPreview.filename(), "Warm-up.xim");
  EXPECT_TRUE(Bytes(fsPreview) == szBytes);
  unsigned char r = 0;
  ASSERT_TRUE(spEntry->Get_spPreviewTexture(false));
  spEntry->Get_spPreviewTexture(false)->GetPixelByte(1, 1, &r, nullptr, nullptr, nullptr);
  EXPECT_EQ(r, Red(0));
}

// The project's preview loading after an open defers what is on disk and reads again what is shown.
TEST_F(QvPendingPreviewTest, LoadingThePreviewFilesDefersTheUnshownAndRereadsTheShown) {
  const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(Project());
  ASSERT_TRUE(spProject);
  const boost::shared_ptr<QvMediaEntry> spShown = spProject->Get_spMediaEntry(0);
  const boost::shared_ptr<QvGLTexture> spLarge = spShown->Get_spPreviewTexture(false);
  ASSERT_TRUE(spLarge);
  spLarge->SetPixelByte(1, 1, 255, 255, 255, 255);
  QvLibrary::Get_spLibrary()->LoadPreviewFiles();
  EXPECT_FALSE(spShown->Get_bPreviewPending());
  unsigned char r = 0;
  spLarge->GetPixelByte(1, 1, &r, nullptr, nullptr, nullptr);
  EXPECT_EQ(r, Red(0));
  EXPECT_TRUE(spProject->Get_spMediaEntry(1)->Get_bPreviewPending());
  EXPECT_FALSE(spProject->Get_spMediaEntry(1)->m_spPreviewTexture);
}

// A save compares each written slide with the file it replaces, a few hundred kilobytes each: a
// file that differs in a single byte of a later block, its size the same, is a change whose picture
// on disk is of the older state, drawn again when the slide is next shown (no page is drawn here),
// while one that is the same to the end keeps its picture as it stands. Either way the picture on
// disk stays until a new one is drawn: a slide saved while another is shown once had none after the
// save.
TEST_F(QvPendingPreviewTest, ASlideDifferingFromItsFileInOneLateByteHasItsPictureDrawnAgain) {
  const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(Project());
  ASSERT_TRUE(spProject);
  std::vector<boost::shared_ptr<QvMediaEntry>> vspSlides;
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
    if (spEntry->Get_eMedia() == QV_MEDIA_SLIDE) vspSlides.push_back(spEntry);
  }
  ASSERT_EQ(vspSlides.size(), 3u);
  // The byte changed on disk in each slide's file: the first of the second block, the last one, none.
  const std::size_t kUnchanged = std::string::npos;
  const fs::path fsFirst = QvStdPath(vspSlides[0]->Get_wfsPath());
  const std::size_t nBytes = static_cast<std::size_t>(fs::file_size(fsFirst));
  ASSERT_GT(nBytes, 2u * 65536u) << "the slides must span several blocks";
  const std::size_t aziChanged[3] = {65536, nBytes - 1, kUnchanged};
  for (std::size_t zi = 0; zi < 3; ++zi) {
    const fs::path fsSlide = QvStdPath(vspSlides[zi]->Get_wfsPath());
    std::string szBytes = Bytes(fsSlide);
    ASSERT_EQ(szBytes.size(), nBytes);
    if (aziChanged[zi] != kUnchanged) {
      szBytes[aziChanged[zi]] = szBytes[aziChanged[zi]] == ' ' ? '\t' : ' ';
      std::ofstream(fsSlide, std::ios::binary | std::ios::trunc) << szBytes;
    }
    vspSlides[zi]->Get_spItem()->Set_bModified(true);
  }
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(Project()), spProject, false));
  for (std::size_t zi = 0; zi < 3; ++zi) {
    const bool bChanged = aziChanged[zi] != kUnchanged;
    const fs::path fsPreview = QvStdPath(vspSlides[zi]->Get_wfsPreviewPath(QV_PREVIEW_XIM));
    EXPECT_EQ(vspSlides[zi]->Get_bPreviewFileStale(), bChanged) << zi;
    EXPECT_TRUE(vspSlides[zi]->Get_bPreviewPending()) << zi;
    ASSERT_TRUE(fs::exists(fsPreview)) << zi;
    EXPECT_TRUE(Bytes(fsPreview) == m_mBytes.at(fsPreview.filename())) << zi << ": the kept picture is the file's";
  }
}

// A save of edited slides whose pages cannot be drawn (here no page can be) keeps their last
// pictures on disk, marked in the index as of an older state: the next open reads none of them back
// (they once came back as the slides' cards, showing what the slides no longer held, until each was
// saved while shown) and writes none; each stays pending, its file as the save left it, until its
// page is drawn. Asking for the one shown is no edit: the item open for editing (here a notation)
// stays the one open, or the work view would change under the picture. A picture drawn takes the
// mark off, in the index on disk too, which then reads as the next save writes it; the next open
// reads that picture back, and the others stay marked.
TEST_F(QvPendingPreviewTest, AnOpenAfterASaveOfEditedSlidesReadsNoneOfTheirOlderPicturesBack) {
  // No page can be drawn here, whatever tests ran before in this process.
  const QvHeadlessGL::NoContext noContext;
  const auto slidesOf = [](const boost::shared_ptr<QvProject>& spProject) {
    std::vector<boost::shared_ptr<QvMediaEntry>> vspSlides;
    for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
      const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
      if (spEntry->Get_eMedia() == QV_MEDIA_SLIDE) vspSlides.push_back(spEntry);
    }
    return vspSlides;
  };
  const auto pictureOf = [](const boost::shared_ptr<QvMediaEntry>& spEntry) {
    return QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_XIM));
  };
  const fs::path fsIndex = Project() / QvUIFileIO::Get_wszIndexFileName();
  const auto marks = [&fsIndex] {
    const std::string szIndex = Bytes(fsIndex);
    std::size_t n = 0;
    for (std::size_t zi = szIndex.find("previewstale=\"true\""); zi != std::string::npos;
         zi = szIndex.find("previewstale=\"true\"", zi + 1))
      ++n;
    return n;
  };
  ASSERT_EQ(marks(), 0u) << "the lesson as made has no mark";
  {
    const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(Project());
    ASSERT_TRUE(spProject);
    for (const boost::shared_ptr<QvMediaEntry>& spEntry : slidesOf(spProject)) {
      const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
      ASSERT_TRUE(spSlide);
      spSlide->Set_nBpm(spSlide->Get_nBpm() + 1);
      spSlide->Set_bModified(true);
    }
    ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(Project()), spProject, false));
  }
  EXPECT_EQ(marks(), 3u) << Bytes(fsIndex);
  QvGeneratedLesson::Reset();
  boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(Project());
  ASSERT_TRUE(spProject);
  QvLibrary::Get_spLibrary()->LoadPreviewFiles();
  std::vector<boost::shared_ptr<QvMediaEntry>> vspSlides = slidesOf(spProject);
  ASSERT_EQ(vspSlides.size(), 3u);
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
    EXPECT_EQ(spEntry->Get_bPreviewFileStale(), spEntry->Get_eMedia() == QV_MEDIA_SLIDE) << zi;
    EXPECT_TRUE(spEntry->Get_bPreviewPending()) << zi;
    EXPECT_FALSE(spEntry->m_spPreviewTexture || spEntry->m_spPreviewTextureSmall) << zi;
    // Every picture is the one the lesson was made with: the slides' kept, the others untouched.
    ASSERT_TRUE(fs::exists(pictureOf(spEntry))) << zi;
    EXPECT_TRUE(Bytes(pictureOf(spEntry)) == m_mBytes.at(pictureOf(spEntry).filename())) << zi;
  }
  boost::shared_ptr<QvMediaEntry> spNotation;
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES) && !spNotation; ++zi)
    if (spProject->Get_spMediaEntry(static_cast<int>(zi))->Get_eMedia() == QV_MEDIA_NOTATION)
      spNotation = spProject->Get_spMediaEntry(static_cast<int>(zi));
  ASSERT_TRUE(spNotation);
  spNotation->ForceLoadItem();
  ASSERT_TRUE(spNotation->Get_spItem());
  const boost::shared_ptr<QvMediaEntry> spShown = vspSlides[1];
  const boost::shared_ptr<QvSlide> spSlide = spShown->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  spSlide->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetSlide(), spSlide);
  QvId& idEditable = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM];
  idEditable = spNotation->Get_spItem()->m_id;
  const std::string szIndex = Bytes(fsIndex);
  EXPECT_FALSE(spShown->Get_spPreviewTexture(false)) << "the older picture is not read back";
  EXPECT_TRUE(idEditable == spNotation->Get_spItem()->m_id);
  EXPECT_TRUE(spShown->Get_bPreviewPending() && spShown->Get_bPreviewFileStale()) << "it waits for its page";
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : vspSlides)
    EXPECT_TRUE(Bytes(pictureOf(spEntry)) == m_mBytes.at(pictureOf(spEntry).filename())) << "nothing written";
  EXPECT_TRUE(Bytes(fsIndex) == szIndex);

  // The page drawn, as the first frame with the slide shown draws it (stood in for here by a
  // picture of a red of its own, no page being drawn): the picture is written and the mark goes.
  const unsigned char kDrawn = 200;
  for (boost::shared_ptr<QvGLTexture>* psp : {&spShown->m_spPreviewTexture, &spShown->m_spPreviewTextureSmall}) {
    const unsigned nSide = psp == &spShown->m_spPreviewTexture ? 256u : 32u;
    *psp = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_GENERIC);
    ASSERT_TRUE((*psp)->InitTex(L"P", true, nSide, nSide, 4, QV_TEXFUNCTION_MODULATE, false, true, false, 0, 0.0f));
    for (unsigned y = 1; y <= nSide; ++y)
      for (unsigned x = 1; x <= nSide; ++x) (*psp)->SetPixelByte(x, y, kDrawn, 0, 0, 255);
  }
  spShown->Set_bPreviewPending(false);
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->WritePreview(spShown));
  EXPECT_FALSE(spShown->Get_bPreviewFileStale());
  EXPECT_FALSE(Bytes(pictureOf(spShown)) == m_mBytes.at(pictureOf(spShown).filename()));
  EXPECT_EQ(marks(), 2u) << "the index on disk loses the drawn slide's mark";
  // Only that mark: every other element and attribute as the save wrote them (the slide made the
  // target since, say, is saved by the next save, not by a picture).
  std::vector<std::map<std::string, std::string>> vBefore = Elements(szIndex);
  const std::vector<std::map<std::string, std::string>> vCleared = Elements(Bytes(fsIndex));
  ASSERT_FALSE(vBefore.empty());
  for (std::map<std::string, std::string>& mElement : vBefore)
    if (const auto it = mElement.find("uuid"); it != mElement.end() && it->second == QvUtf8::Encode(spShown->Get_wszUuid()))
      mElement.erase("previewstale");
  EXPECT_TRUE(vBefore == vCleared);
  // Saved, the index holds the marks of the slides not drawn yet, the drawn one's none.
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOProject_Write(QvBoostPath(Project()), spProject, false));
  EXPECT_EQ(marks(), 2u);

  // Opened again, the drawn picture is the slide's; the others still wait for their pages.
  const std::wstring wszShown = spShown->Get_wszUuid();
  spProject.reset();
  vspSlides.clear();
  QvGeneratedLesson::Reset();
  spProject = QvGeneratedLesson::Open(Project());
  ASSERT_TRUE(spProject);
  vspSlides = slidesOf(spProject);
  ASSERT_EQ(vspSlides.size(), 3u);
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : vspSlides) {
    const bool bDrawn = spEntry->Get_wszUuid() == wszShown;
    EXPECT_EQ(spEntry->Get_bPreviewFileStale(), !bDrawn);
    const boost::shared_ptr<QvGLTexture> spPicture = spEntry->Get_spPreviewTexture(false);
    ASSERT_EQ(static_cast<bool>(spPicture), bDrawn);
    if (!bDrawn) continue;
    unsigned char r = 0;
    spPicture->GetPixelByte(128, 128, &r, nullptr, nullptr, nullptr);
    EXPECT_EQ(r, kDrawn);
  }
}

// An index of an older lesson has no mark and reads its pictures back (the tests above); one whose
// mark is not "true", or carries an attribute this program does not know, reads as without it.
TEST_F(QvPendingPreviewTest, AnIndexWithoutATrueMarkReadsItsPicturesBack) {
  const fs::path fsIndex = Project() / QvUIFileIO::Get_wszIndexFileName();
  std::string szIndex = Bytes(fsIndex);
  std::size_t n = 0;
  for (std::size_t zi = szIndex.find("<mediaentry "); zi != std::string::npos; zi = szIndex.find("<mediaentry ", zi + 1)) {
    szIndex.insert(zi + 12, n % 2 ? "previewstale=\"false\" " : "picturestate=\"older\" ");
    ++n;
  }
  ASSERT_GT(n, 3u);
  std::ofstream(fsIndex, std::ios::binary | std::ios::trunc) << szIndex;
  const boost::shared_ptr<QvProject> spProject = QvGeneratedLesson::Open(Project());
  ASSERT_TRUE(spProject);
  for (unsigned zi = 0; zi < spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES); ++zi)
    EXPECT_FALSE(spProject->Get_spMediaEntry(static_cast<int>(zi))->Get_bPreviewFileStale()) << zi;
  ExpectPictures(spProject);
}

// Drops from other programs on the main view: the commands each kind of drag issues, the order of
// files, paths that hold spaces, commas and letters outside ASCII, remote URLs refused, text pasted
// with the clipboard put back, and drags refused at entry.
#include "QvMainViewDrops.h"

#include "basics/QvUtf8.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include <string>
#include <vector>

namespace {

class QvRecordingDrops : public QvDropReceiver {
public:
  void Set_bDropCue(bool bOn) override { m_vCalls.push_back(bOn ? L"cue on" : L"cue off"); }
  void RefreshBoxes() override { m_vCalls.push_back(L"refresh"); }
  void Execute(const std::wstring& wszName, const std::wstring& wszParams) override {
    m_vCalls.push_back(wszName + L"(" + wszParams + L") with clipboard \"" + m_wszClipboard + L"\"");
  }
  std::wstring Get_wszClipboardText() override { return m_wszClipboard; }
  void Set_wszClipboardText(const std::wstring& wszText) override { m_wszClipboard = wszText; }
  void ShowStatus(const std::wstring& wszText) override { m_vCalls.push_back(L"status " + wszText); }

  std::wstring m_wszClipboard = L"the user's text";
  std::vector<std::wstring> m_vCalls;
};

QMimeData* Files(const std::vector<QString>& vPaths) {
  QMimeData* pData = new QMimeData();
  QList<QUrl> urls;
  for (const QString& path : vPaths) urls.push_back(QUrl::fromLocalFile(path));
  pData->setUrls(urls);
  return pData;
}

TEST(QvMainViewDrops, EachDroppedFileIsOneCommandInTheDragsOrderWithItsWholePath) {
  QvRecordingDrops drops;
  std::unique_ptr<QMimeData> spData(
      Files({"/tmp/a song.wav", "/tmp/Chords, verse 2.jpg", QString::fromUtf8("/tmp/Étude für Gitarre.mp3")}));
  // Text beside the files: the drag is taken as files only.
  spData->setText("C G Am F");
  ASSERT_TRUE(QvMainViewDrops::DraggingEntered(drops, spData.get(), false));
  ASSERT_TRUE(QvMainViewDrops::PerformDragOperation(drops, spData.get()));
  QvMainViewDrops::ConcludeDragOperation(drops);
  const std::wstring wszClip = L" with clipboard \"the user's text\"";
  const std::vector<std::wstring> vExpected = {
      L"cue on",
      L"refresh",
      L"file(dragdrop,/tmp/a song.wav)" + wszClip,
      L"file(dragdrop,/tmp/Chords, verse 2.jpg)" + wszClip,
      L"file(dragdrop,/tmp/\u00c9tude f\u00fcr Gitarre.mp3)" + wszClip,
      L"cue off",
      L"refresh"};
  EXPECT_EQ(drops.m_vCalls, vExpected);
}

// A name in Latin-1 (as an old disk or archive gives it) keeps its bytes on the way to the core:
// the core's path of it names the same file again.
TEST(QvMainViewDrops, ANameThatIsNoUtf8KeepsItsBytes) {
  const struct {
    const char* szUrl;
    std::string szBytes;
  } aCases[] = {{"file:///tmp/caf%E9.wav", "/tmp/caf\xE9.wav"},
                {"file:///tmp/%C3%89tude%20f%C3%BCr.mp3", "/tmp/\xC3\x89tude f\xC3\xBCr.mp3"},
                {"file:///tmp/a%2Cb%25.wav", "/tmp/a,b%.wav"}};
  for (const auto& c : aCases) {
    const std::wstring wsz = QvMainViewDrops::Get_wszLocalPath(QUrl(QString::fromLatin1(c.szUrl)));
    EXPECT_EQ(QvUtf8::EncodeName(wsz), c.szBytes) << c.szUrl;
  }
}

TEST(QvMainViewDrops, RemoteAddressesAreRefusedWithOneMessageAndTheLocalFilesStillGo) {
  QvRecordingDrops drops;
  QMimeData data;
  data.setUrls({QUrl("https://example.org/song.wav"), QUrl::fromLocalFile("/tmp/b.wav"), QUrl("ftp://host/c.wav")});
  ASSERT_TRUE(QvMainViewDrops::ReadStringFromPasteBoard(drops, &data));
  ASSERT_EQ(drops.m_vCalls.size(), 2u);
  EXPECT_EQ(drops.m_vCalls[0].rfind(L"file(dragdrop,/tmp/b.wav)", 0), 0u);
  EXPECT_EQ(drops.m_vCalls[1], L"status 2 dropped items are not files on this computer and were not added");
}

TEST(QvMainViewDrops, DroppedTextIsPastedAsAChordChartAndTheClipboardComesBack) {
  QvRecordingDrops drops;
  QMimeData data;
  data.setText("Intro\nC G Am F");
  ASSERT_TRUE(QvMainViewDrops::PerformDragOperation(drops, &data));
  ASSERT_EQ(drops.m_vCalls.size(), 1u);
  EXPECT_EQ(drops.m_vCalls[0], L"textmulti(paste) with clipboard \"Intro\nC G Am F\"");
  EXPECT_EQ(drops.m_wszClipboard, L"the user's text");
}

TEST(QvMainViewDrops, DragsFromTheViewAndDragsOfNeitherKindAreRefusedAtEntry) {
  QvRecordingDrops drops;
  std::unique_ptr<QMimeData> spFiles(Files({"/tmp/a.wav"}));
  EXPECT_FALSE(QvMainViewDrops::DraggingEntered(drops, spFiles.get(), true));
  QMimeData image;
  image.setData("image/png", QByteArray("\x89PNG", 4));
  EXPECT_FALSE(QvMainViewDrops::DraggingEntered(drops, &image, false));
  EXPECT_FALSE(QvMainViewDrops::PerformDragOperation(drops, &image));
  EXPECT_FALSE(QvMainViewDrops::DraggingEntered(drops, nullptr, false));
  // A refused drag leaves the cue alone.
  EXPECT_TRUE(drops.m_vCalls.empty());
  // Leaving after an accepted entry takes the cue off and draws the boxes again.
  ASSERT_TRUE(QvMainViewDrops::DraggingEntered(drops, spFiles.get(), false));
  QvMainViewDrops::DraggingExited(drops);
  EXPECT_EQ(drops.m_vCalls, (std::vector<std::wstring>{L"cue on", L"refresh", L"cue off", L"refresh"}));
}

}  // namespace

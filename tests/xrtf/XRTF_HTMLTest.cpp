// The HTML writer: the page's frame and tags for small documents, its pictures in a folder of their
// own, the command-line entry, and the text of whole pages against what Debian's unrtf reads in
// the fixtures of data/.
#include "xrtf/XRTF_HTML.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"

namespace {

namespace fs = std::filesystem;
// A relative path: the fixtures are found only when the tests run from the folder that holds
// tests/.
const char* kRtfData = "tests/xrtf/data";

// Converts RTF held in memory and returns the page. Pictures go to szFolder; pszLog, when given,
// receives the debug, warning and error lines.
std::string HtmlOf(const std::string& szRtf, const std::string& szFolder = std::string(), std::string* pszLog = nullptr) {
  std::istringstream in(szRtf);
  std::ostringstream out, log;
  format::utils::stream_source src(in);
  QvHtml html(out, szFolder);
  format::utils::stream_logger logger(log, true, true, true);
  // Constructing the parser runs the whole conversion, so source, writer and logger must exist
  // before it, and both streams are read only after it.
  format::parsers::rtf parser(src, html, logger);
  if (pszLog) *pszLog = log.str();
  return out.str();
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a missing
// picture shows up as a failed comparison.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A scratch folder removed at the end of the test.
struct QvRtfScratchFolder {
  fs::path path = QvTestScratchPath("rtf_pictures");
  QvRtfScratchFolder() {
    // The name depends only on the process, so whatever an earlier holder of the path left is
    // cleared first. Two of these alive at once in one process would share, and delete, the same
    // folder.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~QvRtfScratchFolder() { fs::remove_all(path); }
};

// Each page is compared whole, so a stray tag or space fails its case. The sizes show the halving
// of RTF's half-points: \fs24 becomes size 12. The colour parts become two hex digits each: 255,
// 0, 128 give #ff0080. The body tag appears only once there is something to show, which is why the
// title-only case has none.
TEST(QvHtmlTest, SmallDocumentsWriteTheirTags) {
  struct {
    const char* szRtf;
    const char* szHtml;
  } aCases[] = {
      {"{\\rtf1{\\info{\\title Notes}}}", "<html><head><title>Notes</title></head></html>"},
      {"{\\rtf1{\\info{\\title A&B}}Text}",
       "<html><head><title>A&amp;B</title></head><body>Text</body></html>"},
      {"{\\rtf1 a<b}", "<html><head></head><body>a&lt;b</body></html>"},
      {"{\\rtf1{\\b x}{\\i y}}", "<html><head></head><body><b>x</b><b>y</b></body></html>"},
      {"{\\rtf1{\\fs24 big}}", "<html><head></head><body><font size='12'>big</font></body></html>"},
      // Colour 1 is registered, colour 2 is not.
      {"{\\rtf1{\\colortbl;\\red255\\green0\\blue128;}{\\cf1 x}{\\cf2 y}}",
       "<html><head></head><body><font color='#ff0080'>x</font><font color='#000000'>y</font></body></html>"},
      {"{\\rtf1{\\fonttbl{\\f1 Times New Roman;}}{\\f1 x}{\\f7 y}}",
       "<html><head></head><body><font face='Times New Roman'>x</font><font face='Helvetica'>y</font></body></html>"},
      {"{\\rtf1 \\bullet\\~\\emdash\\par\\tab\\sect}", "<html><head></head><body>\"&nbsp;<br>\t<p></body></html>"},
      {"{\\rtf1{\\qc mid}}", "<html><head></head><body><center>mid</body></html>"},
  };
  for (const auto& c : aCases) EXPECT_EQ(HtmlOf(c.szRtf), c.szHtml) << c.szRtf;
}

TEST(QvHtmlTest, EachPictureGetsAFileOfItsOwnAndNeverFollowsALink) {
  QvRtfScratchFolder folder;
  // The link's target lies outside the picture folder, so the folder's guard does not remove it
  // and the test deletes it itself at the end.
  const fs::path victim = QvTestScratchPath("rtf_victim");
  std::ofstream(victim) << "keep";
  // A link planted where the first picture would go.
  ASSERT_EQ(::symlink(victim.c_str(), (folder.path / "picture-001.png").c_str()), 0);
  const std::string szHtml =
      HtmlOf("{\\rtf1{\\pict\\pngblip\\picw1\\pich1 0102}{\\pict\\jpegblip\\picw1\\pich1 ffd8}}", folder.path.string());
  // Had the writer opened picture-001.png through the link, the picture's bytes would have
  // replaced this text.
  EXPECT_EQ(FileText(victim), "keep");
  // The taken name pushes the first picture on to 002. The second can carry 002 as well because
  // its extension differs.
  const fs::path first = folder.path / "picture-002.png", second = folder.path / "picture-002.jpg";
  EXPECT_EQ(FileText(first), std::string("\x01\x02"));
  EXPECT_EQ(FileText(second), std::string("\xff\xd8"));
  EXPECT_NE(szHtml.find("<img src='" + first.string() + "'>"), std::string::npos) << szHtml;
  EXPECT_NE(szHtml.find("<img src='" + second.string() + "'>"), std::string::npos) << szHtml;
  // Picture files must not be readable by other users.
  EXPECT_EQ(fs::status(first).permissions() & fs::perms::others_read, fs::perms::none);
  fs::remove(victim);

  // Without a folder the bytes go nowhere and no picture is shown.
  EXPECT_EQ(HtmlOf("{\\rtf1{\\pict\\pngblip\\picw1\\pich1 0102}x}"), "<html><head></head><body>x</body></html>");
}

// Runs Execute with the arguments; what it wrote to its output and its message stream, and its result.
struct QvRtfExecuteRun {
  std::string szOut, szErr;
  int nResult;
};
// The argument arrays used here have no null after their last entry, so Execute has to go by argc
// alone.
QvRtfExecuteRun RunExecute(int argc, const char* const* argv) {
  std::ostringstream out, err;
  // Runs before the return value is built, as the braces are evaluated left to right and would
  // otherwise read both streams while still empty.
  const int n = QvHtml::Execute(argc, argv, out, err);
  return {out.str(), err.str(), n};
}

TEST(QvHtmlTest, ExecuteSaysWhatIsWrongAndConvertsAFile) {
  const char* aszUsage[] = {"rtf2page"};
  QvRtfExecuteRun r = RunExecute(1, aszUsage);
  EXPECT_EQ(r.nResult, -1);
  EXPECT_EQ(r.szErr, "Usage: rtf2page <file.rtf>\n");
  EXPECT_EQ(r.szOut, "");
  // With no arguments there is not even a program name to print, and argv must not be read.
  EXPECT_EQ(RunExecute(0, nullptr).nResult, -1);

  const std::string szMissing = QvTestScratchPath("missing.rtf").string();
  const char* aszMissing[] = {"rtf2page", szMissing.c_str()};
  r = RunExecute(2, aszMissing);
  EXPECT_EQ(r.nResult, -1);
  // Searched for within the stream rather than compared whole, so other messages may stand around
  // it.
  EXPECT_NE(r.szErr.find("Couldn't open " + szMissing + ": No such file or directory"), std::string::npos) << r.szErr;

  const std::string szTitle = std::string(kRtfData) + "/title.rtf";
  const char* aszTitle[] = {"rtf2page", szTitle.c_str()};
  r = RunExecute(2, aszTitle);
  EXPECT_EQ(r.nResult, 0);
  const std::string szHead = "<html><head><title>Scales for beginners</title></head><body>";
  // Only the start of the page is fixed here; the fixture's body text is left to the comparison
  // with unrtf.
  EXPECT_EQ(r.szOut.compare(0, szHead.size(), szHead), 0) << r.szOut;
  // Execute ends the page with a newline, which the pages from HtmlOf do not have.
  EXPECT_EQ(r.szOut.back(), '\n');
  const std::string szStart = "Starting converter \n";
  EXPECT_EQ(r.szErr.compare(0, szStart.size(), szStart), 0) << r.szErr;
}

TEST(QvHtmlTest, ExecuteKeepsPicturesInAPrivateFolderOfItsOwn) {
  QvRtfScratchFolder tmp;
  const char* szOldTmp = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the text that getenv's pointer refers to.
  const std::string szOld = szOldTmp ? szOldTmp : "";
  ::setenv("TMPDIR", tmp.path.c_str(), 1);
  const std::string szTitle = std::string(kRtfData) + "/title.rtf", szPicture = std::string(kRtfData) + "/picture.rtf";
  const char* aszTitle[] = {"rtf2page", szTitle.c_str()};
  EXPECT_EQ(RunExecute(2, aszTitle).nResult, 0);
  EXPECT_TRUE(fs::is_empty(tmp.path));  // no pictures, no folder left behind
  const char* aszPicture[] = {"rtf2page", szPicture.c_str()};
  const QvRtfExecuteRun r = RunExecute(2, aszPicture);
  // Put back before the first ASSERT, which would leave the test early and let later tests run
  // with TMPDIR naming a deleted folder.
  if (szOldTmp) ::setenv("TMPDIR", szOld.c_str(), 1);
  else ::unsetenv("TMPDIR");
  EXPECT_EQ(r.nResult, 0);
  std::vector<fs::path> vFolders(fs::directory_iterator(tmp.path), fs::directory_iterator{});
  // Must hold before vFolders[0] is used; it also shows that one run makes a single folder.
  ASSERT_EQ(vFolders.size(), 1u);
  // Only the seven characters of the prefix are compared, as the rest of the name is not fixed.
  EXPECT_EQ(vFolders[0].filename().string().compare(0, 7, "qv-rtf-"), 0);
  EXPECT_EQ(fs::status(vFolders[0]).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  const fs::path picture = vFolders[0] / "picture-001.png";
  // The eight bytes every PNG file starts with, so the picture was decoded from its hex digits and
  // written without line end translation.
  EXPECT_EQ(FileText(picture).compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
  EXPECT_NE(r.szOut.find("<img src='" + picture.string() + "'>"), std::string::npos) << r.szOut;
}

// Hands each fixture and the page made from it to compare_page.py, which signals a match by exit
// code 0. A fresh folder per fixture keeps the picture numbers and page.html of one from meeting
// those of the next.
TEST(QvHtmlTest, PagesReadAsUnrtfReadsTheFixtures) {
  for (const char* szName : {"paragraphs", "bold_italic", "fonts_colours", "accents", "field", "picture", "title",
                              "charsets_bin_headers_html", "charsets_dbcs_destinations_html"}) {
    QvRtfScratchFolder folder;
    const std::string szRtf = std::string(kRtfData) + "/" + szName + ".rtf";
    const fs::path page = folder.path / "page.html";
    // The unnamed stream closes at the end of the statement, so the page is fully on disk before
    // the script opens it.
    std::ofstream(page, std::ios::binary) << HtmlOf(FileText(szRtf), folder.path.string());
    int nStatus = -1;
    const std::string szOut = QvRunProgram(
        {"/usr/bin/python3", std::string(kRtfData) + "/compare_page.py", szRtf, page.string()}, &nStatus);
    // A wait status, not an exit code: a script ending with 1 typically gives 256 here, and one
    // that could not be started gives -1. The script's output, errors included, is shown on
    // failure.
    EXPECT_EQ(nStatus, 0) << szName << ": " << szOut;
  }
}

}  // namespace

// The OS adaptor's desktop services: a mail message's URL is escaped as RFC 6068 asks (checked
// against Python's own escaping of the same UTF-8), only web links are opened, and every request
// reaches the platform whole.
#include "basics/QvOSDependent.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>

#include <string>
#include <vector>
#include <optional>

#include "basics/QvUserDefaults.h"
#include "basics/QvUtf8.h"
#include "support/QvRunProgram.h"
#include "support/QvTestPanels.h"
#include "basics/QvBasicsState.h"

namespace {

// A stand-in for the desktop: it remembers what it was asked to open.
class QvRecordingDesktop final : public QvOSPlatform {
public:
  // Answers true and records nothing, so the tests count alerts in the adaptor's own panel log,
  // not here.
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
  bool OpenUrl(const std::wstring& wszUrl) override {
    m_vwszUrls.push_back(wszUrl);
    return true;
  }
  bool OpenFile(const std::wstring& wszPath) override {
    m_vwszFiles.push_back(wszPath);
    return true;
  }
  void Beep() override { ++m_nBeeps; }
  // The counter lets the version test bound how often the platform is asked. The text "12" has no
  // minor part and reads as 12.0.
  std::wstring OSVersionText() override {
    ++m_nVersionAsked;
    return L"12";
  }
  int m_nVersionAsked = 0;
  std::vector<std::wstring> m_vwszUrls, m_vwszFiles;
  int m_nBeeps = 0;
};

class QvOSDependentDesktopTest : public ::testing::Test {
protected:
  // The tests compare the desktop log whole and reach the adaptor through one shared getter, so
  // nothing from an earlier test may remain when a body starts.
  void SetUp() override {
    QvTestPanels::Clear();
    m_spDesktop = boost::make_shared<QvRecordingDesktop>();
    m_scopedOSPlatform.emplace(m_spDesktop);
  }
  // Held in an optional because the scope needs its platform at construction, and that exists only
  // once SetUp has made it. It ends with the fixture, after TearDown has run.
  std::optional<QvScopedHost<QvOSPlatform>> m_scopedOSPlatform;
  void TearDown() override {
    QvTestPanels::Clear();
  }
  static QvOSDependent& OS() { return *QvOSDependent::Get_spOSDependent(); }

  // What Python's percent-encoding makes of the UTF-8 text with nothing left unescaped but the
  // unreserved characters, line breaks first made CRLF as a mail body has them.
  static std::wstring PythonQuoted(const std::wstring& wszText) {
    int status = 0;
    // The order of the replacements matters: CRLF becomes LF first, so that it counts as one break
    // when LF is turned back into CRLF. "a\r\nb" ends as "a%0D%0Ab", and so does "a\rb". The text
    // travels as sys.argv[1] and never becomes part of the Python source. An empty safe set
    // escapes the slash too, and sys.stdout.write adds no line break of its own at the end.
    const std::string out = QvRunProgram(
        {"/usr/bin/python3", "-c",
         "import sys, urllib.parse; t = sys.argv[1].replace('\\r\\n', '\\n').replace('\\r', '\\n')"
         ".replace('\\n', '\\r\\n'); sys.stdout.write(urllib.parse.quote(t, safe=''))",
         QvUtf8::Encode(wszText)},
        &status, false);
    EXPECT_EQ(status, 0);
    return QvUtf8::Decode(out);
  }

  boost::shared_ptr<QvRecordingDesktop> m_spDesktop;
};

}  // namespace

TEST_F(QvOSDependentDesktopTest, AMailUrlEscapesSubjectAndBodyAsRfc6068Asks) {
  // The texts cover the URL's own delimiters, a literal percent sign, all three kinds of line
  // break, UTF-8 sequences of two, three and four bytes, and a text of unreserved characters
  // alone, which must come through unchanged.
  const std::vector<std::wstring> vwszTexts = {
      L"Song: Verse & Chorus?",
      L"a=b&subject=evil#frag 100%",
      L"line one\nline two\r\nline three\rend",
      L"Caf\u00e9 \u266b \U0001F3B8 na\u00efve",
      L"plain-text_with.tilde~",
  };
  for (const std::wstring& wszText : vwszTexts) {
    // The same text serves as subject and body, so a difference in how the two fields are escaped
    // would show. The address keeps its @ unescaped.
    const std::wstring wszUrl = QvOSDependent::Get_wszMailtoUrl(wszText, wszText, L"teacher@example.org");
    EXPECT_EQ(wszUrl, L"mailto:teacher@example.org?subject=" + PythonQuoted(wszText) + L"&body=" +
                          PythonQuoted(wszText))
        << QvUtf8::Encode(wszText);
    // Nothing of the text can end the field or start another.
    const std::wstring wszFields = wszUrl.substr(wszUrl.find(L'?') + 1);
    // The one ampersand left is the separator before "body=". In "a=b&subject=evil#frag 100%" the
    // text's own ampersand becomes %26 in both fields, so the count stays 1.
    EXPECT_EQ(std::count(wszFields.begin(), wszFields.end(), L'&'), 1);
    EXPECT_EQ(wszFields.find_first_of(L"?#\n\r "), std::wstring::npos);
  }
}

TEST_F(QvOSDependentDesktopTest, SendMailHandsTheWholeUrlToTheDesktop) {
  ASSERT_TRUE(OS().OSWeb_SendMail(L"Song: Blues", L"C F G", L"teacher@example.org"));
  // An assertion that ends the test, because the next lines read element 0.
  ASSERT_EQ(m_spDesktop->m_vwszUrls.size(), 1u);
  // Written out by hand, so this expectation does not depend on Python. A blank must be %20, not a
  // plus sign.
  EXPECT_EQ(m_spDesktop->m_vwszUrls[0], L"mailto:teacher@example.org?subject=Song%3A%20Blues&body=C%20F%20G");
  EXPECT_EQ(OS().Get_vDesktopLog(), std::vector<std::wstring>{L"url " + m_spDesktop->m_vwszUrls[0]});
}

TEST_F(QvOSDependentDesktopTest, OnlyWebLinksAreOpened) {
  struct qvCase {
    const wchar_t* wszLink;
    bool bOpened;
  };
  const qvCase aCases[] = {
      {L"http://shop.example.org/guitar", true},
      {L"HTTPS://shop.example.org/bass?model=4", true},
      {L"file:///etc/passwd", false},
      {L"javascript:alert(1)", false},
      {L"mailto:someone@example.org", false},
      {L"/usr/bin/xterm", false},
      {L"http://", false},
      {L"http://example.org/a b", false},
      {L"http://example.org/\nfile:///etc", false},
      {L"", false},
  };
  for (const qvCase& c : aCases) {
    // The opened links are cleared for each case, while the panel log keeps growing. Alerts are
    // therefore counted as a difference from the size taken just before the call.
    m_spDesktop->m_vwszUrls.clear();
    const size_t nAlerts = OS().Get_vPanelLog().size();
    EXPECT_EQ(OS().OSWeb_OpenWebPage(c.wszLink), c.bOpened) << QvUtf8::Encode(c.wszLink);
    EXPECT_EQ(m_spDesktop->m_vwszUrls.size(), c.bOpened ? 1u : 0u) << QvUtf8::Encode(c.wszLink);
    // A refused link is never refused silently: an alert names it.
    const std::vector<qvPanelRecord> vAlerts = OS().Get_vPanelLog();
    // Ends the test on a wrong count, since back() below needs at least one record.
    ASSERT_EQ(vAlerts.size(), nAlerts + (c.bOpened ? 0u : 1u)) << QvUtf8::Encode(c.wszLink);
    if (!c.bOpened) {
      EXPECT_EQ(vAlerts.back().wszTitle, L"Invalid URL");
      // The link is looked for with its quotation marks. This gives the empty link something to
      // match as well: its alert must contain a pair of quotes with nothing between them.
      EXPECT_NE(vAlerts.back().wszMessage.find(L"\"" + std::wstring(c.wszLink) + L"\""), std::wstring::npos);
    }
  }
}

TEST_F(QvOSDependentDesktopTest, AnExternalFileGoesToTheDefaultApplicationAndASoundIsABeep) {
  // The comma and the blanks must not split the path. The application's name appears only in the
  // adaptor's log, because the platform's OpenFile takes a path and nothing else. The sound's name
  // is likewise only logged, as Beep takes no argument.
  OS().OSApp_OpenExternalFile(L"/tmp/Song, take 2.mov", L"QuickTime Player");
  OS().OSApp_PlaySystemSound(L"tada");
  EXPECT_EQ(m_spDesktop->m_vwszFiles, std::vector<std::wstring>{L"/tmp/Song, take 2.mov"});
  EXPECT_EQ(m_spDesktop->m_nBeeps, 1);
  EXPECT_EQ(OS().Get_vDesktopLog(),
            (std::vector<std::wstring>{L"file /tmp/Song, take 2.mov (QuickTime Player)", L"sound tada"}));
}

TEST_F(QvOSDependentDesktopTest, WithoutADesktopNothingOpensAndTheAnswerSaysSo) {
  // An empty platform laid over the fixture's recorder until this test's body ends.
  const QvScopedHost<QvOSPlatform> scopedNoDesktop{boost::shared_ptr<QvOSPlatform>()};
  EXPECT_FALSE(OS().OSWeb_OpenWebPage(L"https://example.org"));
  EXPECT_FALSE(OS().OSWeb_SendMail(L"s", L"b", L"r@example.org"));
  // Both requests are logged although neither was carried out, so the log tells what was asked,
  // not what succeeded.
  EXPECT_EQ(OS().Get_vDesktopLog().size(), 2u);
}

// The system's version as major + minor / 10, asked of the platform once.
TEST_F(QvOSDependentDesktopTest, TheSystemVersionIsMajorPlusATenthOfMinorAskedOnce) {
  // The minor part is read as a whole number and divided by ten, not as decimal digits: "10.10"
  // gives 10 + 10/10 = 11.0, and "24.04" gives 24 + 4/10 = 24.4. A third part is ignored, a
  // missing minor counts as 0, and text without a number gives 0.
  const struct {
    const wchar_t* wszText;
    float fVersion;
  } aCases[] = {{L"12", 12.0f}, {L"10.6", 10.6f}, {L"10.10", 11.0f}, {L"24.04", 24.4f}, {L"13.1.2", 13.1f},
                {L"", 0.0f},    {L"unknown", 0.0f}, {L"7.", 7.0f}};
  for (const auto& c : aCases) EXPECT_FLOAT_EQ(QvOSDependent::Get_fOSVersionOf(c.wszText), c.fVersion) << c.wszText;
  EXPECT_FLOAT_EQ(OS().OSApp_Get_fOSVersion(), 12.0f);
  EXPECT_FLOAT_EQ(OS().OSApp_Get_fOSVersion(), 12.0f);
  // At most one rather than exactly one: a version kept from an earlier call would leave this
  // test's desktop unasked.
  EXPECT_LE(m_spDesktop->m_nVersionAsked, 1);
}

// With both update switches off the check answers false and opens nothing; on, there is still no
// updater on this platform.
TEST_F(QvOSDependentDesktopTest, TheUpdateCheckContactsNothing) {
  const boost::shared_ptr<QvUserDefaults> spStore = QvUserDefaults::Get_spUserDefaults();
  for (const wchar_t* wszValue : {L"false", L"true"}) {
    // The switches are stored as text, not as booleans. Both get the same value in each round, so
    // a mixed setting is not tried here.
    spStore->Set_wszValue(L"AutomaticallyUpdate", wszValue);
    spStore->Set_wszValue(L"CheckAtStartup", wszValue);
    EXPECT_FALSE(OS().OSApp_CheckForAppUpdate()) << wszValue;
  }
  EXPECT_TRUE(m_spDesktop->m_vwszUrls.empty());
  // A preset value shows that OSTask answers true without writing to its result.
  std::wstring wszResult = L"kept";
  EXPECT_TRUE(OS().OSTask(0, L"anything", wszResult));
  EXPECT_EQ(wszResult, L"kept");
  EXPECT_EQ(OS().Get_wszMACAddress(), L"");
}

// Inspector entries by the text of their labels: the name normalisation, the first-match order,
// stepping from a label to its value entry of the wanted kind, the notices handed to the owning
// item, the UTF-8 text buffer (checked by Python's own decoder) and names with no value entry.
#include "geometry/QvInspectorSheet.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "GSITEMTestItems.h"
#include "support/QvRunProgram.h"
#include "support/QvTestScratch.h"

namespace {

// An item that records what the by-name setters hand it, and refills nothing.
class QvRecordingItem : public QvTestItem {
public:
  QvRecordingItem() : QvTestItem(QV_ITEMTYPE_SLIDE) {}
  struct Notice {
    int ziPage;
    QvInspectorEntry* pEntry;
    bool bRefill, bSpare, bFromPanel;
  };
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override {
    EXPECT_TRUE(spSheet);
    m_vNotices.push_back({ziPage, spEntry.get(), bRefill, bSpare, bFromPanel});
    return true;
  }
  std::vector<Notice> m_vNotices;
};

struct Row {
  const wchar_t* wszLabel;
  qvUIControl eControl;
};

// A sheet of pages built from rows (one entry a row), held by a shared pointer as items hold theirs.
boost::shared_ptr<QvInspectorSheet> SheetOf(const std::vector<std::vector<Row>>& vPages) {
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  for (const std::vector<Row>& vRows : vPages) {
    const boost::shared_ptr<QvInspectorPage> spPage = boost::make_shared<QvInspectorPage>();
    for (std::size_t k = 0; k < vRows.size(); ++k)
      spPage->Add_spEntry(vRows[k].wszLabel, vRows[k].eControl, QV_UIREFRESH_NONE, static_cast<int>(k % 9), 0, 1, 1);
    spSheet->Add_spPage(spPage);
  }
  return spSheet;
}

QvInspectorEntry& EntryOf(QvInspectorSheet& sheet, int ziPage, int ziEntry) {
  return *sheet.GetInspectorPageEntry(ziPage, ziEntry);
}

}  // namespace

TEST(QvInspectorSheetByName, NamesNormaliseAsLabelsDo) {
  struct Case {
    const wchar_t* wszIn;
    const wchar_t* wszShown;
    const wchar_t* wszMatched;
  } const kCases[] = {
      {L"Pad Up:", L"Pad_Up", L"pad_up"},     {L" Pad Up ", L"Pad_Up", L"pad_up"},
      {L"Pad-Up", L"Pad_Up", L"pad_up"},      {L"pad_up", L"pad_up", L"pad_up"},
      {L":", L"", L""},                       {L"  :  ", L"", L""},
      {L"Cona Angle:", L"Cona_Angle", L"cona_angle"},
      // Only A to Z are lowered (the C locale), whatever the process locale is.
      {L"\u00C9tude:", L"\u00C9tude", L"\u00C9tude"}, {L"A:B", L"A_B", L"a_b"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(QvInspectorSheet::Get_wszNormalisedName(c.wszIn, false), c.wszShown) << c.wszIn;
    EXPECT_EQ(QvInspectorSheet::Get_wszNormalisedName(c.wszIn, true), c.wszMatched) << c.wszIn;
  }
}

TEST(QvInspectorSheetByName, QueriesFindTheFirstMatchingLabelPageByPage) {
  const boost::shared_ptr<QvInspectorSheet> spSheet =
      SheetOf({{{L"Name:", QV_UICONTROL_TEXT}, {L"", QV_UICONTROL_INPUT}, {L"Pad Up:", QV_UICONTROL_TEXT}},
               {{L"auto", QV_UICONTROL_CHECK}, {L"Auto:", QV_UICONTROL_TEXT}}});
  // Auto: on page 1 after "auto", so the check box wins; a page-0 duplicate would win over both.
  struct Case {
    const wchar_t* wszQuery;
    int ziPage, ziEntry;
  } const kCases[] = {{L"pad_up", 0, 2}, {L"Pad-Up", 0, 2}, {L" Pad Up ", 0, 2}, {L"Name", 0, 0},
                      {L":", 0, 1},      {L"AUTO", 1, 0},   {L"missing", -1, -1}};
  for (const Case& c : kCases) {
    int ziPage = 7, ziEntry = 7;
    EXPECT_EQ(spSheet->FindEntryByName(c.wszQuery, &ziPage, &ziEntry), c.ziPage >= 0) << c.wszQuery;
    EXPECT_EQ(ziPage, c.ziPage) << c.wszQuery;
    EXPECT_EQ(ziEntry, c.ziEntry) << c.wszQuery;
  }
  // The display name steps back from a value entry to its label.
  EXPECT_EQ(spSheet->Get_wszEntryName(0, 1), L"Name");
  EXPECT_EQ(spSheet->Get_wszEntryName(0, 2), L"Pad_Up");
  EXPECT_EQ(spSheet->Get_wszEntryName(1, 0), L"auto");
  EXPECT_EQ(spSheet->Get_wszEntryName(5, 0), L"");
}

TEST(QvInspectorSheetByName, ASheetWithoutPagesAnswersNothing) {
  QvInspectorSheet sheet;
  const boost::shared_ptr<QvRecordingItem> spItem = boost::make_shared<QvRecordingItem>();
  int ziPage = 0, ziEntry = 0, i = 5;
  EXPECT_FALSE(sheet.FindEntryByName(L"Name", &ziPage, &ziEntry));
  EXPECT_EQ(ziPage, -1);
  EXPECT_EQ(ziEntry, -1);
  bool b = true;
  float f = 2.0f, afv[3] = {1, 2, 3};
  char sz[4] = "abc";
  EXPECT_FALSE(sheet.Get_spEntryByName_i(L"Name", &i));
  EXPECT_FALSE(sheet.Get_spEntryByName_b(L"Name", &b));
  EXPECT_FALSE(sheet.Get_spEntryByName_f(L"Name", &f));
  EXPECT_FALSE(sheet.Get_spEntryByName_wsz(L"Name", sz, 4));
  EXPECT_FALSE(sheet.Get_spEntryByName_fv(L"Name", afv));
  EXPECT_FALSE(sheet.Get_spEntryByName_color(L"Name", afv));
  EXPECT_EQ(i, 5);
  EXPECT_TRUE(b);
  EXPECT_EQ(f, 2.0f);
  EXPECT_STREQ(sz, "abc");
  const double rgba[4] = {1, 0, 0, 1};
  sheet.Set_spEntryByName_i(L"Name", 3, spItem);
  sheet.Set_spEntryByName_color(L"Name", rgba, spItem);
  sheet.Set_spEntryByName_fv(L"Name", afv, spItem);
  EXPECT_TRUE(spItem->m_vNotices.empty());
}

TEST(QvInspectorSheetByName, ScalarsStepFromTheLabelToTheFirstValueOfTheirKind) {
  const boost::shared_ptr<QvInspectorSheet> spSheet = SheetOf({{{L"Title:", QV_UICONTROL_TEXT},
                                                                {L"", QV_UICONTROL_INPUT},
                                                                {L"Count:", QV_UICONTROL_TEXT},
                                                                {L"", QV_UICONTROL_INPUT},
                                                                {L"Gain:", QV_UICONTROL_TEXT},
                                                                {L"", QV_UICONTROL_INPUT},
                                                                {L"Mode", QV_UICONTROL_POPUPBOX}}});
  QvInspectorSheet& sheet = *spSheet;
  sheet.SetInspectorPageEntry_wsz(0, 1, L"Song");
  sheet.SetInspectorPageEntry_i(0, 3, 4);
  sheet.SetInspectorPageEntry_f(0, 5, 0.25);
  sheet.SetInspectorPageEntry_i(0, 6, 2);
  const boost::shared_ptr<QvRecordingItem> spItem = boost::make_shared<QvRecordingItem>();

  int i = 0;
  double f = 0.0;
  char sz[16];
  EXPECT_TRUE(sheet.Get_spEntryByName_i(L"count", &i));
  EXPECT_EQ(i, 4);
  EXPECT_TRUE(sheet.Get_spEntryByName_f(L"gain", &f));
  EXPECT_EQ(f, 0.25);
  EXPECT_TRUE(sheet.Get_spEntryByName_wsz(L"title", sz, 16));
  EXPECT_STREQ(sz, "Song");
  // A popup named directly is read as text whatever its value kind.
  EXPECT_TRUE(sheet.Get_spEntryByName_wsz(L"mode", sz, 16));
  // The title holds a string: an integer lookup passes it and stops at the next label (type 0).
  EXPECT_TRUE(sheet.Get_spEntryByName_i(L"title", &i));
  EXPECT_EQ(i, 0);

  // A setter writes into the value and hands it over as the panel would: refill, not spare, from the panel.
  sheet.Set_spEntryByName_f(L"Gain", 0.1, spItem);
  EXPECT_EQ(EntryOf(sheet, 0, 5).m_f, static_cast<double>(0.1f));
  EXPECT_NE(EntryOf(sheet, 0, 5).m_f, 0.1);
  ASSERT_EQ(spItem->m_vNotices.size(), 1u);
  EXPECT_EQ(spItem->m_vNotices[0].pEntry, &EntryOf(sheet, 0, 5));
  EXPECT_TRUE(spItem->m_vNotices[0].bRefill);
  EXPECT_FALSE(spItem->m_vNotices[0].bSpare);
  EXPECT_TRUE(spItem->m_vNotices[0].bFromPanel);
  // The integer form skips the string value and lands on the next label of type 0.
  sheet.Set_spEntryByName_i(L"Title", 9, spItem);
  EXPECT_EQ(EntryOf(sheet, 0, 1).m_wsz, L"Song");
  EXPECT_EQ(EntryOf(sheet, 0, 2).m_i, 9);
  sheet.Set_spEntryByName_b(L"Count", true, spItem);
  EXPECT_EQ(EntryOf(sheet, 0, 3).m_i, 1);
  sheet.Set_spEntryByName_wsz(L"Title", L"Blues", spItem);
  EXPECT_EQ(EntryOf(sheet, 0, 1).m_wsz, L"Blues");
  // Value kinds never change, and a name with nothing of its kind after it writes nothing.
  sheet.Set_spEntryByName_wsz(L"Gain", L"loud", spItem);
  EXPECT_EQ(EntryOf(sheet, 0, 5).m_eValueType, 1);
  const std::size_t nBefore = spItem->m_vNotices.size();
  sheet.Set_spEntryByName_id(L"Gain", &EntryOf(sheet, 0, 0).m_id, spItem, spItem);
  EXPECT_EQ(spItem->m_vNotices.size(), nBefore);
}

TEST(QvInspectorSheetByName, TextBuffersHoldWholeUtf8CharactersEndedByZero) {
  const boost::shared_ptr<QvInspectorSheet> spSheet =
      SheetOf({{{L"Text:", QV_UICONTROL_TEXT}, {L"", QV_UICONTROL_INPUT}}});
  struct Case {
    const wchar_t* wszValue;
    int nBuffer;
    const char* szExpected;
  } const kCases[] = {
      {L"0123456789", 4, "012"},
      {L"0123456789", 1, ""},
      {L"Gr\u00FC\u00DFe", 4, "Gr"},  // three bytes of room: \u00FC would not fit whole
      {L"Gr\u00FC\u00DFe", 6, "Gr\xC3\xBC"},
      {L"Gr\u00FC\u00DFe", 7, "Gr\xC3\xBC\xC3\x9F"},
      {L"\u266F\U0001D11E", 5, "\xE2\x99\xAF"},
      {L"\u266F\U0001D11E", 8, "\xE2\x99\xAF\xF0\x9D\x84\x9E"},
  };
  std::vector<std::string> vszBuffers;
  for (const Case& c : kCases) {
    spSheet->SetInspectorPageEntry_wsz(0, 1, c.wszValue);
    std::vector<char> vBuffer(static_cast<std::size_t>(c.nBuffer) + 4, '#');
    ASSERT_TRUE(spSheet->Get_spEntryByName_wsz(L"text", vBuffer.data(), c.nBuffer));
    EXPECT_STREQ(vBuffer.data(), c.szExpected);
    // Nothing past the buffer's length is touched.
    EXPECT_EQ(vBuffer[static_cast<std::size_t>(c.nBuffer)], '#');
    vszBuffers.emplace_back(vBuffer.data());
  }
  // Python's strict decoder reads every buffer, and reads the text back as its prefix.
  const std::filesystem::path path = QvTestScratchPath("byname_buffers.txt");
  {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& sz : vszBuffers) out << sz << '\n';
  }
  int iStatus = -1;
  const std::string szOut = QvRunProgram(
      {"/usr/bin/python3", "-c",
       "import sys\nfor line in open(sys.argv[1],'rb').read().split(b'\\n')[:-1]: print(len(line.decode('utf-8')))",
       path.string()},
      &iStatus);
  std::filesystem::remove(path);
  EXPECT_EQ(iStatus, 0) << szOut;
  EXPECT_EQ(szOut, "3\n0\n2\n3\n4\n1\n2\n");
}

TEST(QvInspectorSheetByName, VectorsTakeTheThreeEntriesFromTheFirstInput) {
  const boost::shared_ptr<QvInspectorSheet> spSheet = SheetOf({{{L"Position:", QV_UICONTROL_TEXT},
                                                                {L"x", QV_UICONTROL_TEXT},
                                                                {L"", QV_UICONTROL_INPUT},
                                                                {L"", QV_UICONTROL_INPUT},
                                                                {L"", QV_UICONTROL_INPUT},
                                                                {L"Mixed:", QV_UICONTROL_TEXT},
                                                                {L"", QV_UICONTROL_INPUT},
                                                                {L"", QV_UICONTROL_INPUT},
                                                                {L"", QV_UICONTROL_INPUT},
                                                                {L"Lonely:", QV_UICONTROL_TEXT},
                                                                {L"Colour:", QV_UICONTROL_TEXT},
                                                                {L"", QV_UICONTROL_COLORBOX}}});
  QvInspectorSheet& sheet = *spSheet;
  for (int zi : {2, 3, 4}) sheet.SetInspectorPageEntry_f(0, zi, zi * 0.5);
  sheet.SetInspectorPageEntry_i(0, 6, 1);
  sheet.SetInspectorPageEntry_f(0, 7, 2.0);
  sheet.SetInspectorPageEntry_i(0, 8, 3);
  const double rgba[4] = {0.25, 0.5, 0.75, 1.0};
  sheet.SetInspectorPageEntry_color(0, 11, rgba);
  const boost::shared_ptr<QvRecordingItem> spItem = boost::make_shared<QvRecordingItem>();

  float afv[3] = {0, 0, 0};
  EXPECT_TRUE(sheet.Get_spEntryByName_fv(L"position", afv));
  EXPECT_EQ(afv[0], 1.0f);
  EXPECT_EQ(afv[2], 2.0f);
  int aiv[3] = {-1, -1, -1};
  EXPECT_FALSE(sheet.Get_spEntryByName_iv(L"mixed", aiv));
  EXPECT_EQ(aiv[0], 1);
  EXPECT_EQ(aiv[1], -1);
  float afColor[3] = {0, 0, 0};
  EXPECT_TRUE(sheet.Get_spEntryByName_color(L"colour", afColor));
  EXPECT_EQ(afColor[2], 0.75f);

  // Each entry of the wanted kind is written and handed over alone.
  const int aiNew[3] = {7, 8, 9};
  sheet.Set_spEntryByName_iv(L"Mixed", aiNew, spItem);
  EXPECT_EQ(EntryOf(sheet, 0, 6).m_i, 7);
  EXPECT_EQ(EntryOf(sheet, 0, 7).m_f, 2.0);
  EXPECT_EQ(EntryOf(sheet, 0, 8).m_i, 9);
  EXPECT_EQ(spItem->m_vNotices.size(), 2u);
  const double rgbaNew[4] = {1.0, 0.0, 0.0, 0.5};
  sheet.Set_spEntryByName_color(L"Colour", rgbaNew, spItem);
  EXPECT_EQ(EntryOf(sheet, 0, 11).m_color[3], 0.5);
  EXPECT_EQ(spItem->m_vNotices.size(), 3u);

  // A label with no value entry of the kind after it is an answer of false or nothing done, never
  // an abort: names come from batch scripts.
  float afLonely[3] = {4, 5, 6};
  EXPECT_FALSE(sheet.Get_spEntryByName_fv(L"colour", afLonely));
  EXPECT_EQ(afLonely[0], 4.0f);
  sheet.Set_spEntryByName_fv(L"Colour", afLonely, spItem);
  sheet.Set_spEntryByName_color(L"Position", rgbaNew, spItem);
  EXPECT_EQ(spItem->m_vNotices.size(), 4u);  // Position's page has a colour box further on
  const boost::shared_ptr<QvInspectorSheet> spBare = SheetOf({{{L"Lonely:", QV_UICONTROL_TEXT}}});
  spBare->Set_spEntryByName_color(L"Lonely", rgbaNew, spItem);
  spBare->Set_spEntryByName_iv(L"Lonely", aiNew, spItem);
  EXPECT_FALSE(spBare->Get_spEntryByName_color(L"Lonely", afColor));
  EXPECT_EQ(spItem->m_vNotices.size(), 4u);
}

// The item base's one rule for an id read from text, which every kind's Set_wszUuid follows.
#include "geometry/GSITEM_MAKE.h"

#include "GSITEMTestItems.h"

#include <gtest/gtest.h>

#include <boost/uuid/uuid.hpp>

#include <string>

namespace {

// An item that keeps its id the way the score and slide kinds do.
class QvUuidItem : public QvTestItem {
public:
  QvUuidItem() : QvTestItem(QV_ITEMTYPE_NOTE) {}
  std::wstring Get_wszUuid() const { return Get_wszUuidText(m_uuid); }
  bool Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

private:
  boost::uuids::uuid m_uuid{};
};

const wchar_t* const kStart = L"0f8fad5b-d9cb-469f-a165-70867728950e";

struct qvUuidRow {
  const wchar_t* wszText;
  bool bAccepted;
  const wchar_t* wszStored;
  bool bMarked;
};

const qvUuidRow kRows[] = {
    {L"", false, kStart, false},
    {L"123456789012345", false, kStart, false},
    {L"zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz", false, kStart, false},
    {L"this is no uuid, really", false, kStart, false},
    // The same id in another spelling is no change.
    {L"{0F8FAD5B-D9CB-469F-A165-70867728950E}", true, kStart, false},
    {L"0f8fad5bd9cb469fa16570867728950e", true, kStart, false},
    {L"7c9e6679-7425-40de-944b-e07fc1f90ae7", true, L"7c9e6679-7425-40de-944b-e07fc1f90ae7", true},
    {L"{7C9E6679742540DE944BE07FC1F90AE7}", true, L"7c9e6679-7425-40de-944b-e07fc1f90ae7", true},
};

TEST(QvItemUuidRuleTest, ATextIsTakenOnlyWhenItIsAUuidAndOnlyANewIdMarksTheItem) {
  for (const qvUuidRow& row : kRows) {
    QvUuidItem item;
    ASSERT_TRUE(item.Set_wszUuid(kStart));
    item.Set_bModified(false);
    EXPECT_EQ(item.Set_wszUuid(row.wszText), row.bAccepted) << row.wszText;
    EXPECT_EQ(item.Get_wszUuid(), row.wszStored) << row.wszText;
    EXPECT_EQ(item.Get_bModified(), row.bMarked) << row.wszText;
  }
}

}  // namespace

// Item names: defaults by kind and serial, name comparison, the name-type-id text and numbered
// names unique within a vector.
#include "GSITEMTestItems.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

std::wstring DefaultName(qvItemType eType, unsigned ziIndex) {
  QvTestItem item(eType);
  // The constructor has already drawn a serial from the counter of the kind, so the wanted one is
  // written over it. The default name is formed from the id when it is asked for and follows the
  // new value.
  item.m_id.m_ziIndex = ziIndex;
  return item.Get_wszName();
}

}  // namespace

TEST(QvItemNames, DefaultNamesByKindAndSerial) {
  // The serial is padded to at least two digits and never cut: 2 gives Point02 and 100 gives
  // Point100. Some kinds leave it out, so a material with serial 42 is just "Material", and kinds
  // without a default name read "Unnamed".
  struct {
    qvItemType eType;
    unsigned ziIndex;
    const wchar_t* name;
  } const cases[] = {
      {QV_ITEMTYPE_IOVERTEX, 1, L"IOVertex01"},   {QV_ITEMTYPE_POINT, 2, L"Point02"},
      {QV_ITEMTYPE_POINT, 100, L"Point100"},      {QV_ITEMTYPE_POINT, 123, L"Point123"},
      {QV_ITEMTYPE_CURVE, 7, L"Curve07"},         {QV_ITEMTYPE_SURFACE, 10, L"Surface10"},
      {QV_ITEMTYPE_POLYMESH, 0, L"Polymesh00"},   {QV_ITEMTYPE_IMAGE, 3, L"Image03"},
      {QV_ITEMTYPE_MOVIE, 4, L"Movie04"},         {QV_ITEMTYPE_MOVIETRACK, 5, L"MovieTrack05"},
      {QV_ITEMTYPE_MATERIAL, 42, L"Material"},    {QV_ITEMTYPE_PREFERENCE_PARAMS, 1, L"Preferences"},
      {QV_ITEMTYPE_ANIMATION_PARAMS, 1, L"Animation"}, {QV_ITEMTYPE_RENDERING_PARAMS, 1, L"Renderer"},
      {QV_ITEMTYPE_GRID, 9, L"Grid"},             {QV_ITEMTYPE_PROJECT, 1, L"Project01"},
      {QV_ITEMTYPE_SLIDE, 12, L"Slide12"},        {QV_ITEMTYPE_AUDIO, 2, L"Audio02"},
      {QV_ITEMTYPE_MIDI, 3, L"Midi03"},           {QV_ITEMTYPE_COLLECTION, 1, L"Unnamed"},
      {QV_ITEMTYPE_CSCURVE, 1, L"Unnamed"},       {QV_ITEMTYPE_CONTROLLER_MOVIE, 0, L"Unnamed"}};
  for (const auto& c : cases) EXPECT_EQ(c.name, DefaultName(c.eType, c.ziIndex));
}

TEST(QvItemNames, RenamingAKindWithoutANameChangesNothing) {
  QvTestItem item(QV_ITEMTYPE_COLLECTION);
  item.Set_wszName(L"Mine");
  EXPECT_EQ(L"Unnamed", item.Get_wszName());
}

TEST(QvItemNames, NodeNameAndMultiTextFollowAnOverriddenName) {
  // Only the name is given here; the node name and the multi text have to obtain it through the
  // virtual getter to show "Neck" as well.
  QvNamedItem item(QV_ITEMTYPE_GEOMETRY, L"Neck");
  EXPECT_EQ(L"Neck", item.Get_wszNodeName());
  EXPECT_EQ(L"Neck", item.Get_wszTextMulti());
}

TEST(QvItemNames, NameOwnerComparesExactlyOrIgnoringCase) {
  QvTestItem item(QV_ITEMTYPE_POINT);
  item.m_id.m_ziIndex = 1;
  EXPECT_TRUE(item.Get_bNameOwner(L"Point01", true));
  EXPECT_TRUE(item.Get_bNameOwner(L"point01", false));
  EXPECT_FALSE(item.Get_bNameOwner(L"point01", true));
  // The padding is part of the name, so "Point1" does not match Point01 even when case is ignored.
  EXPECT_FALSE(item.Get_bNameOwner(L"Point1", false));
  EXPECT_FALSE(item.Get_bNameOwner(nullptr, false));
}

TEST(QvItemNames, NameTypeAndShortIdInThatOrder) {
  QvNamedItem item(QV_ITEMTYPE_GEOMETRY, L"Neck");
  item.m_id.m_ziIndex = 3;
  item.m_id.m_eParentType = QV_ITEMTYPE_GEOMETRY;
  item.m_id.m_ziParentIndex = 1;
  // The short id lists type, index, parent type and parent index, here 9,3,9,1 with 9 as the code
  // of a geometry. " | " precedes the type and "|" the id.
  EXPECT_EQ(L"Neck | Geometry|9,3,9,1", item.Get_wszName_wszItemType_wszShortID(true, true, true));
  EXPECT_EQ(L"", item.Get_wszName_wszItemType_wszShortID(false, false, false));
  EXPECT_EQ(L"Neck|9,3,9,1", item.Get_wszName_wszItemType_wszShortID(true, false, true));
  QvNamedItem slide(QV_ITEMTYPE_SLIDE, L"Intro");
  // The separator belongs to the type and is written even when no name comes before it.
  EXPECT_EQ(L" | Slide", slide.Get_wszName_wszItemType_wszShortID(false, true, false));
}

TEST(QvItemNames, UniqueNumberedNameTakesTheFirstFreeNumber) {
  QvItemVector v;
  EXPECT_EQ(L"Track01", QvItem::Get_wszUniqueNumberedName(L"Track", &v));
  // Only 02 is taken, so 01 is still free: the search fills gaps and does not continue from the
  // highest number. Once both are taken it gives 03.
  v.push_back(boost::make_shared<QvNamedItem>(QV_ITEMTYPE_TRACK, L"Track02"));
  EXPECT_EQ(L"Track01", QvItem::Get_wszUniqueNumberedName(L"Track", &v));
  v.push_back(boost::make_shared<QvNamedItem>(QV_ITEMTYPE_TRACK, L"Track01"));
  EXPECT_EQ(L"Track03", QvItem::Get_wszUniqueNumberedName(L"Track", &v));
  // The comparison is exact: another case is another name.
  QvItemVector vLower{boost::make_shared<QvNamedItem>(QV_ITEMTYPE_TRACK, L"track01")};
  EXPECT_EQ(L"Track01", QvItem::Get_wszUniqueNumberedName(L"Track", &vLower));
}

TEST(QvItemNames, UniqueNumberedNamesGoPastNinetyNine) {
  QvItemVector v;
  // Each pass sees the names added before it, so the loop fills T01 to T99 without a gap. The next
  // number simply grows to three digits.
  for (unsigned n = 1; n <= 99; ++n)
    v.push_back(boost::make_shared<QvNamedItem>(QV_ITEMTYPE_TRACK, QvItem::Get_wszUniqueNumberedName(L"T", &v)));
  EXPECT_EQ(L"T99", v.back()->Get_wszName());
  EXPECT_EQ(L"T100", QvItem::Get_wszUniqueNumberedName(L"T", &v));
}

TEST(QvItemNames, UniqueNumberedNameTakesTheBaseAsPlainText) {
  // The base contains sequences that a printf-style format would interpret. They must come through
  // unchanged with only the number appended, so the base may not be used as a format string.
  QvItemVector v{boost::make_shared<QvNamedItem>(QV_ITEMTYPE_TRACK, L"%s %n01")};
  EXPECT_EQ(L"%s %n02", QvItem::Get_wszUniqueNumberedName(L"%s %n", &v));
}

TEST(QvItemNames, UniqueNumberedNameToleratesEmptyEntriesAndNoVector) {
  // The empty entry is skipped and 01 counts as taken by the second one. With no vector at all
  // nothing is taken, so the answer is 01.
  QvItemVector v{boost::shared_ptr<QvItem>(), boost::make_shared<QvNamedItem>(QV_ITEMTYPE_TRACK, L"Track01")};
  EXPECT_EQ(L"Track02", QvItem::Get_wszUniqueNumberedName(L"Track", &v));
  EXPECT_EQ(L"Track01", QvItem::Get_wszUniqueNumberedName(L"Track", nullptr));
}

TEST(QvItemNames, ItemNameExistIsCaseSensitive) {
  QvItemVector v{boost::make_shared<QvNamedItem>(QV_ITEMTYPE_TRACK, L"Bass")};
  // Unlike Get_spItemByName, this check distinguishes case, in line with the numbered names, where
  // track01 does not block Track01.
  EXPECT_TRUE(QvItem::Get_bItemNameExist(&v, L"Bass"));
  EXPECT_FALSE(QvItem::Get_bItemNameExist(&v, L"bass"));
  EXPECT_FALSE(QvItem::Get_bItemNameExist(nullptr, L"Bass"));
}

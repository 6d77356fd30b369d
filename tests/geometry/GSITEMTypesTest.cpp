// The item-kind vocabulary: display names and every family predicate, checked over all 139 codes
// so that an extra, missing or shifted entry shows.
#include "geometry/GSITEM.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the item-kind vocabulary on plain integer codes, which are cast to kinds so that loops
// can also reach values past the end of the table. Names are compared with a list of samples, then
// tested for gaps and repeats over the whole table. One parameterised test runs the family
// predicates from a table of cases, each pairing a static predicate with the set of codes it must
// accept. No item is created and the tests share no changing state.
qvItemType Code(unsigned i) { return static_cast<qvItemType>(i); }

}  // namespace

// An entry inserted into or dropped from the name table shifts the names after it, so the samples
// run from code 0 to code 138. Codes 42 and 118 differ only in the case of one letter and count as
// different names, while 64 and 128 share one.
TEST(QvItemTypeNames, NamesAtTheEdgesAndAcrossTheTable) {
  struct {
    unsigned code;
    const wchar_t* name;
  } const cases[] = {{0, L"None"},          {1, L"IOVertex"},       {9, L"Geometry"},       {23, L"FBO RenderBuffer"},
                     {34, L"Command Param"}, {35, L"Preference Params"}, {42, L"Tablecell"}, {47, L"Media Entry"},
                     {53, L"Sound IO"},      {64, L"Instrument"},    {73, L"Text Line"},     {94, L"Note Group"},
                     {98, L"Range"},         {101, L"MIDI Event"},   {102, L"Midi Track"},   {114, L"Object"},
                     {118, L"TableCell"},    {125, L"Slide Panel"},  {128, L"Instrument"},   {130, L"SideView"},
                     {134, L"Movie"},        {135, L"UI Control"},   {138, L"Demo Task"}};
  for (const auto& c : cases) EXPECT_EQ(c.name, QvItem::Get_wszItemType(Code(c.code))) << c.code;
  EXPECT_EQ(QvItem::Get_wszItemType(QV_ITEMTYPE_MOVIE), QvItem::Get_wszItemType(QV_ITEMTYPE_CONTROLLER_MOVIE));
}

TEST(QvItemTypeNames, EveryCodeHasANameAndOnlyTwoRepeat) {
  std::set<std::wstring> setNames;
  for (unsigned i = 0; i < QV_ITEMTYPE_COUNT; ++i) {
    const std::wstring wsz = QvItem::Get_wszItemType(Code(i));
    EXPECT_FALSE(wsz.empty()) << i;
    setNames.insert(wsz);
  }
  // The set drops repeats: 139 names in which two pairs are equal leave 137. A further repeat
  // makes the set smaller, and giving one of the pairs distinct names makes it larger.
  EXPECT_EQ(QV_ITEMTYPE_COUNT - 2, setNames.size());
  // 139 is the first code past the table, so it must give an empty name rather than a read beyond
  // the last entry.
  EXPECT_EQ(L"", QvItem::Get_wszItemType(Code(139)));
  EXPECT_EQ(L"", QvItem::Get_wszItemType(Code(255)));
}

// One predicate with its full answer: a code left out of the set is expected to be refused, so an
// omission is as strict as an entry.
struct qvFamilyCase {
  const char* szName;
  bool (*pfPredicate)(qvItemType);
  std::set<unsigned> setCodes;
};

// GoogleTest finds this overload through the namespace of the struct, so the two must stay
// together. Without it a failing case would be printed as raw bytes.
void PrintTo(const qvFamilyCase& c, std::ostream* os) { *os << c.szName; }

class QvItemTypeFamilies : public ::testing::TestWithParam<qvFamilyCase> {};

TEST_P(QvItemTypeFamilies, TrueExactlyForTheListedCodes) {
  const qvFamilyCase& c = GetParam();
  // The loop runs past the 139 kinds to 255, so a predicate must also refuse codes that name no
  // kind.
  for (unsigned i = 0; i < 256; ++i)
    EXPECT_EQ(c.setCodes.count(i) != 0, c.pfPredicate(Code(i))) << c.szName << " code " << i;
}

// The lambda turns the case name into the test's suffix, so each name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AllFamilies, QvItemTypeFamilies,
    ::testing::Values(
        qvFamilyCase{"NodeParent", &QvItem::Get_bNodeParentType, {9, 60, 71, 79, 83, 92, 94, 97, 117}},
        qvFamilyCase{"Music",
                     &QvItem::Get_bMusicType,
                     {45, 46, 47, 48, 53, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 89, 92, 93, 94, 95, 96, 97, 99, 100,
                      101}},
        qvFamilyCase{"LibraryRoot", &QvItem::Get_bLibraryRootType, {9, 17, 18, 46, 48, 92, 99, 100}},
        qvFamilyCase{"Editable", &QvItem::Get_bEditableItemType, {9, 17, 18, 48, 92, 99, 100}},
        qvFamilyCase{"VoxLine", &QvItem::Get_bVoxLineItemType, {73, 74, 78, 80, 81}},
        qvFamilyCase{"Change", &QvItem::Get_bChangeItemType, {75, 76, 83, 89}},
        qvFamilyCase{"Connection", &QvItem::Get_bConnectionItemType, {84}},
        qvFamilyCase{"Progression", &QvItem::Get_bProgressionItemType, {85}},
        qvFamilyCase{"Drawing", &QvItem::Get_bDrawingItemType, {110, 111, 112, 113, 115}},
        qvFamilyCase{"3dGeometry", &QvItem::Get_b3dGeometryItemType, {2, 3, 4, 6, 7, 9, 20, 28, 29, 39}},
        qvFamilyCase{"GeomChild", &QvItem::Get_bGeomChildType, {2, 3, 4, 6, 7, 9, 15, 20, 28, 29, 39}},
        qvFamilyCase{"DeletableDirect",
                     &QvItem::Get_bDeletableItemType_DIRECT,
                     {2, 3, 4, 6, 7, 9, 13, 14, 15, 20, 28, 29, 46, 47, 60, 70, 71, 72, 74, 78, 79, 83, 84, 92, 93, 94,
                      97, 116}},
        qvFamilyCase{"Duplicable",
                     &QvItem::Get_bDuplicableItemType,
                     {2, 3, 4, 6, 7, 9, 13, 14, 15, 20, 28, 29, 46, 47, 48, 74, 75, 76, 78, 79, 83, 89, 92, 93, 94, 116}},
        qvFamilyCase{"Mergeable", &QvItem::Get_bMergeableItemType, {46, 47, 78, 79}},
        qvFamilyCase{"Explodable", &QvItem::Get_bExplodableItemType, {46, 47, 79}},
        qvFamilyCase{"ChangeChild", &QvItem::Get_bChangeChildItemType, {75, 76, 89}},
        qvFamilyCase{"TextElement", &QvItem::Get_bTextElementType, {48, 73, 75, 76, 79, 83, 89}},
        qvFamilyCase{"Movie", &QvItem::Get_bMovieItemType, {116, 117}},
        qvFamilyCase{"Notation", &QvItem::Get_bNotationItemType, {74, 92, 93, 94, 95, 96, 97}},
        qvFamilyCase{"2DColored", &QvItem::Get_b2DColoredItemType, {111, 116, 117}},
        qvFamilyCase{"3DColored", &QvItem::Get_b3DColoredItemType, {9, 20, 29}},
        qvFamilyCase{"Track", &QvItem::Get_bTrackItemType, {60, 61}},
        qvFamilyCase{"Animatable", &QvItem::Get_bAnimatableItemType, {1, 2, 3, 4, 5, 6, 9, 16, 20, 28, 29, 30, 116, 117}},
        qvFamilyCase{"UserTexturable", &QvItem::Get_bUserTexturableItemType, {9, 116, 117}},
        qvFamilyCase{"LayerStylable", &QvItem::Get_bLayerStylableItemType, {9, 116, 117}},
        qvFamilyCase{"Shaded", &QvItem::Get_bShadedType, {4, 6, 9}},
        qvFamilyCase{"Flat", &QvItem::Get_bFlatType, {1, 2, 3, 28, 29}}),
    [](const ::testing::TestParamInfo<qvFamilyCase>& info) { return std::string(info.param.szName); });

TEST(QvItemTypeFamilies, DragAndDropIsRefusedForEveryPair) {
  // ASSERT stops at the first accepted pair; one wrong rule could otherwise report thousands of
  // the 139 x 139 = 19321 pairs.
  for (unsigned t = 0; t < QV_ITEMTYPE_COUNT; ++t)
    for (unsigned s = 0; s < QV_ITEMTYPE_COUNT; ++s) ASSERT_FALSE(QvItem::Get_bAcceptsDragDrop(Code(t), Code(s)));
}

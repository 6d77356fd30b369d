// Parameters and parameter boxes: the text forms against the C library's formatting, refused
// texts, copies, lookup by key, typed access and the categories that make the panel's tabs.
//
// Sections:
// ---- A box for the tests ----
// ---- Parameters ----
// ---- Boxes ----
#include "generic/parameters/GGENERIC_PARAMETER.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "basics/QvUtf8.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"

namespace {

// Widens byte by byte, which is enough because printf number formats yield plain ASCII here. The
// buffer of 64 holds the longest case by far: 99999.95f with three decimals takes nine characters.
// A float argument is promoted to double and lands in this overload, not in the int one.
std::wstring CFormat(const char* szFormat, double fValue) {
  char sz[64];
  std::snprintf(sz, sizeof(sz), szFormat, fValue);
  return std::wstring(sz, sz + std::char_traits<char>::length(sz));
}

// Kept apart from the double overload because a double handed to "%i" is undefined behaviour. The
// argument's type alone selects the overload, so the format string must agree with it.
std::wstring CFormat(const char* szFormat, int iValue) {
  char sz[64];
  std::snprintf(sz, sizeof(sz), szFormat, iValue);
  return std::wstring(sz, sz + std::char_traits<char>::length(sz));
}

// ---- A box for the tests ----

using Keys = std::vector<std::pair<std::wstring, std::wstring>>;

// A box declaring a fixed list of (group, key) Integer settings, counting its declarations.
class QvTestParameterBox : public QvParameterBox {
public:
  // The tab style is what Get_eTabStyle reports back. It is 0 unless a test asks for another, and
  // the panel height test runs with both 0 and 1.
  explicit QvTestParameterBox(std::vector<std::pair<std::wstring, std::wstring>> vKeys, int eTabStyle = 0)
      : QvParameterBox(QV_ITEMTYPE_SLIDE_PANEL), m_vKeys(std::move(vKeys)), m_eTabStyle(eTabStyle) {}
  // Hands out no copy, and Assign below only says whether it was given an item. Tests that need a
  // second box use the copy constructor instead.
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return {}; }
  bool Assign(boost::shared_ptr<QvItem> spItem) override { return static_cast<bool>(spItem); }
  // Each parameter's value is its position in the key list, counted from 0 afresh at every run.
  // With the keys View.Step, General.Size, Audio.Rate the values are 0, 1 and 2, which later tests
  // rely on to tell the rows apart. The counter rises even when the list is empty.
  void Init_Parameters() override {
    ++m_nDeclarations;
    int i = 0;
    for (const auto& key : m_vKeys)
      Add_spParameter(key.first, key.second, boost::shared_ptr<QvParameter>(new QvParameter(key.second, i++, 0, 0)));
  }
  void OnBtn(unsigned) override {}
  qvFloatingBox Get_eFloatingBox() override { return QV_FLOATINGBOX_SLIDE_PANEL; }
  int Get_eTabStyle() override { return m_eTabStyle; }
  void OnKeyEnter() override {}

  std::vector<std::pair<std::wstring, std::wstring>> m_vKeys;
  int m_eTabStyle;
  int m_nDeclarations = 0;
};

// ---- Parameters ----

TEST(QvParameterTest, NumbersAreWrittenAsTheCLibraryFormatsThem) {
  // Ties, tiny and large values, negatives: the stored form has three decimals, the shown one.
  for (const float f : {0.125f, 2.5f, 0.0f, -0.05f, 0.0625f, 0.05f, 1234.5678f, -3.14159f, 99999.95f, 1e-4f, 0.75f}) {
    // The values lie mostly outside the 0 to 1 passed with them, so the text also shows that the
    // constructor does not clamp.
    const QvParameter parameter(L"Value", f, 0.0f, 1.0f);
    // The expected text comes from snprintf because a tie is rounded by the library's rule: 0.0625
    // is exact in binary and lies halfway between 0.062 and 0.063. Rounding can also carry, as
    // 99999.95f becomes 100000.0 with one decimal.
    EXPECT_EQ(parameter.IO_Get_wszValue(), CFormat("%3.3f", f)) << f;
    EXPECT_EQ(parameter.Get_wszControlValue(), CFormat("%3.1f", f)) << f;
  }
  // The extremes check the full int range, including INT_MIN, whose magnitude has no positive int.
  // As with the floats, the 0 and 10 beside the value do not limit it.
  for (const int i : {0, 5, -17, INT_MAX, INT_MIN}) {
    const QvParameter parameter(L"Count", i, 0, 10);
    EXPECT_EQ(parameter.IO_Get_wszValue(), CFormat("%i", i));
    EXPECT_EQ(parameter.Get_wszControlValue(), CFormat("%i", i));
  }
  EXPECT_EQ(QvParameter(L"Value", 0.125f, 0.0f, 1.0f).IO_Get_wszValue(), L"0.125");
  EXPECT_EQ(QvParameter(L"Value", 0.125f, 0.0f, 1.0f).Get_wszControlValue(), L"0.1");
  EXPECT_EQ(QvParameter(L"Value", 2.5f, 0.0f, 1.0f).IO_Get_wszValue(), L"2.500");
}

TEST(QvParameterTest, EachKindHasItsTextFormsAndControl) {
  const double adColor[3] = {0.1, 0.2, 0.3};
  struct Case {
    QvParameter parameter;
    qvParamValue eKind;
    const wchar_t* wszStored;
    const wchar_t* wszShown;
    qvUIControl eControl;
  };
  // The rows also check which constructor is chosen. A wide literal converts to bool more readily
  // than to std::wstring, so "Ann" has to end up as a string and not as a flag. A label alone
  // makes a heading, which counts as a float of 0, and a colour has no text form: it stores empty
  // and shows "Error".
  const Case aCases[] = {
      {QvParameter(), QV_PARAMVALUE_INTEGER, L"0", L"0", QV_UICONTROL_INPUT},
      {QvParameter(L"Heading"), QV_PARAMVALUE_FLOAT, L"0.000", L"0.0", QV_UICONTROL_INPUT},
      {QvParameter(L"On", true), QV_PARAMVALUE_BOOL, L"true", L"Yes", QV_UICONTROL_CHECK},
      {QvParameter(L"Off", false), QV_PARAMVALUE_BOOL, L"false", L"No", QV_UICONTROL_CHECK},
      {QvParameter(L"Name", L"Ann"), QV_PARAMVALUE_STRING, L"Ann", L"Ann", QV_UICONTROL_INPUT},
      {QvParameter(L"Tint", adColor), QV_PARAMVALUE_COLOR, L"", L"Error", QV_UICONTROL_INPUT},
  };
  for (const Case& c : aCases) {
    EXPECT_EQ(c.parameter.m_eParamValue, c.eKind) << c.wszStored;
    EXPECT_EQ(c.parameter.IO_Get_wszValue(), c.wszStored);
    EXPECT_EQ(c.parameter.Get_wszControlValue(), c.wszShown);
    EXPECT_EQ(c.parameter.Get_eUIControl_Logical(), c.eControl) << c.wszShown;
  }
  // The key "X.X" of an unkeyed parameter matters beyond this test: the category test below
  // expects a category "X" for rows added without a key.
  const QvParameter fresh;
  EXPECT_EQ(fresh.m_wszLabel, L"Untitled");
  EXPECT_EQ(fresh.m_wszKey, L"X.X");
  EXPECT_TRUE(QvParameter(L"Heading").m_bHeader);
  // "No" stands at index 0 and "Yes" at 1, matching false and true. Having entries does not turn a
  // flag into a popup; it stays a check box, as the table above expects.
  EXPECT_EQ(QvParameter(L"On", true).m_vwszPopupEntries, (std::vector<std::wstring>{L"No", L"Yes"}));
}

TEST(QvParameterTest, AChoiceShowsItsEntryOrAQuestionMark) {
  QvParameter choice(L"Dots", 1, 0, 0);
  // Filling the entries is what turns an integer from an input field into a popup box. The value
  // is then an index, so 1 shows the second entry while the stored form stays the number.
  choice.m_vwszPopupEntries = {L"Shaded Blue", L"Flat Red"};
  EXPECT_EQ(choice.Get_eUIControl_Logical(), QV_UICONTROL_POPUPBOX);
  EXPECT_EQ(choice.Get_wszControlValue(), L"Flat Red");
  EXPECT_EQ(choice.IO_Get_wszValue(), L"1");
  // With two entries only 0 and 1 are valid. 2 is the first index past the end, 5 lies well beyond
  // it, and -1 checks the lower bound. Only the shown text falls back to "?"; the stored form
  // keeps the number, so an unknown choice survives being saved.
  for (const int i : {5, 2, -1}) {
    choice.m_iValue = i;
    EXPECT_EQ(choice.Get_wszControlValue(), L"?") << i;
    EXPECT_EQ(choice.IO_Get_wszValue(), std::to_wstring(i));
  }
}

// The same texts go through both setters: what the stored form takes and what it refuses.
TEST(QvParameterTest, TextsThatAreNoValueOfTheKindAreRefused) {
  const double adColor[3] = {0.1, 0.2, 0.3};
  struct Case {
    QvParameter parameter;
    const wchar_t* wszText;
    bool bTaken;
    const wchar_t* wszStoredAfter;
  };
  // A number must fill the whole text apart from blanks around it, so "12.7" and "12 bars" leave a
  // count at 7. It must also fit its type: 99999999999 exceeds a 32-bit int and 1e300 exceeds a
  // float. A flag refuses nothing in this table, but only the exact "true" switches it on; "TRUE"
  // and "1" are taken and give false.
  const Case aCases[] = {
      {QvParameter(L"Count", 7, 0, 0), L"42", true, L"42"},
      {QvParameter(L"Count", 7, 0, 0), L"-3", true, L"-3"},
      {QvParameter(L"Count", 7, 0, 0), L"fast", false, L"7"},
      {QvParameter(L"Count", 7, 0, 0), L"", false, L"7"},
      {QvParameter(L"Count", 7, 0, 0), L"99999999999", false, L"7"},
      {QvParameter(L"Count", 7, 0, 0), L"12.7", false, L"7"},
      {QvParameter(L"Count", 7, 0, 0), L"12 bars", false, L"7"},
      {QvParameter(L"Count", 7, 0, 0), L" 42 ", true, L"42"},
      {QvParameter(L"Value", 0.5f, 0.f, 1.f), L"0.25", true, L"0.250"},
      {QvParameter(L"Value", 0.5f, 0.f, 1.f), L"x1", false, L"0.500"},
      {QvParameter(L"Value", 0.5f, 0.f, 1.f), L"1e300", false, L"0.500"},
      {QvParameter(L"On", false), L"true", true, L"true"},
      {QvParameter(L"On", true), L"TRUE", true, L"false"},
      {QvParameter(L"On", true), L"1", true, L"false"},
      {QvParameter(L"Name", L"Ann"), L"Bo", true, L"Bo"},
      {QvParameter(L"Tint", adColor), L"1,1,1", false, L""},
  };
  for (const Case& c : aCases) {
    QvParameter stored(c.parameter);
    EXPECT_EQ(stored.IO_Set_wszValue(c.wszText), c.bTaken) << c.wszText;
    EXPECT_EQ(stored.IO_Get_wszValue(), c.wszStoredAfter) << c.wszText;
    // A second copy, so that the typed setter starts from the table's value and not from what the
    // stored setter left.
    QvParameter typed(c.parameter);
    EXPECT_EQ(typed.Set_wszControlValue(c.wszText), c.bTaken) << c.wszText;
    EXPECT_EQ(typed.IO_Get_wszValue(), c.wszStoredAfter) << c.wszText;
    EXPECT_EQ(typed.m_eParamValue, c.parameter.m_eParamValue);
  }
  // A colour's stored text is empty whatever its value, so the table's comparison could not notice
  // a change. The components are compared directly instead.
  QvParameter tint(L"Tint", adColor);
  tint.IO_Set_wszValue(L"0.9");
  EXPECT_EQ(tint.m_dColor, (std::array<double, 3>{0.1, 0.2, 0.3}));
  EXPECT_FALSE(QvParameter().IO_Set_wszValue(nullptr));
}

TEST(QvParameterTest, CommittingTheShownTextKeepsTheValue) {
  QvParameter value(L"Value", 0.125f, 0.0f, 1.0f);
  // 0.125 is shown as "0.1", and parsing that text would lose the rest of the value. A text equal
  // to the shown one is therefore accepted without writing; "0.2" differs from it and is parsed.
  EXPECT_TRUE(value.Set_wszControlValue(value.Get_wszControlValue()));
  EXPECT_EQ(value.m_fValue, 0.125f);
  EXPECT_TRUE(value.Set_wszControlValue(L"0.2"));
  EXPECT_EQ(value.m_fValue, 0.2f);
  // A flag shows "Yes": committing it unchanged does not switch it off.
  QvParameter flag(L"On", true);
  EXPECT_TRUE(flag.Set_wszControlValue(L"Yes"));
  EXPECT_TRUE(flag.m_bValue);
  EXPECT_TRUE(flag.Set_wszControlValue(L"No"));
  EXPECT_FALSE(flag.m_bValue);
}

TEST(QvParameterTest, CopiesTakeTheSettingNotTheItem) {
  const boost::shared_ptr<QvParameter> spParent(new QvParameter(L"Parent", 1, 0, 0));
  QvParameter source(L"Dots", 1, 0, 0);
  source.m_wszKey = L"General.StringedDots";
  source.m_vwszPopupEntries = {L"Shaded Blue", L"Flat Red"};
  source.m_bReadOnly = true;
  source.Set_spParentItem(spParent);

  const QvParameter copy(source);
  EXPECT_FALSE(copy.m_id == source.m_id);
  EXPECT_EQ(copy.m_wszKey, source.m_wszKey);
  EXPECT_EQ(copy.Get_wszControlValue(), L"Flat Red");
  EXPECT_TRUE(copy.m_bReadOnly);
  // The cast is needed because the getter is called here on a const object. The copy constructor
  // leaves the parent behind, so a copy belongs to no item until it is given one.
  EXPECT_FALSE(const_cast<QvParameter&>(copy).Get_spParentItem());

  // Assignment differs from copy construction: the target keeps its own identity and parent and
  // takes over the kind and value from the source.
  QvParameter target;
  const QvId idTarget = target.m_id;
  target.Set_spParentItem(spParent);
  target = QvParameter(L"Other", L"text");
  EXPECT_TRUE(target.m_id == idTarget);
  EXPECT_EQ(target.Get_spParentItem(), spParent);
  EXPECT_EQ(target.m_eParamValue, QV_PARAMVALUE_STRING);

  // From an item of another type nothing is taken; from nothing, false.
  const boost::shared_ptr<QvItem> spBox(new QvTestParameterBox(Keys{}));
  QvParameter assigned(L"Name", L"kept");
  // True here only means that an item was given. It does not say that anything was copied, so a
  // caller cannot read it as success of a transfer.
  EXPECT_TRUE(assigned.Assign(spBox));
  EXPECT_EQ(assigned.m_eParamValue, QV_PARAMVALUE_STRING);
  EXPECT_EQ(assigned.m_wszValue, L"kept");
  EXPECT_FALSE(assigned.Assign(boost::shared_ptr<QvItem>()));
}

TEST(QvParameterTest, TheParentIsHeldWeakly) {
  QvParameter parameter;
  {
    // This is the only owner of the parent, so it is destroyed at the end of the block. A strong
    // pointer in the parameter would keep it alive, and the last check would still find it.
    const boost::shared_ptr<QvParameter> spParent(new QvParameter());
    parameter.Set_spParentItem(spParent);
    EXPECT_EQ(parameter.Get_spParentItem(), spParent);
    EXPECT_FALSE(parameter.Get_spParentQvControllerPreferences());
  }
  EXPECT_FALSE(parameter.Get_spParentItem());
}

// The parent is taken as the panel its item type names, and as no other.
TEST(QvParameterTest, TheParentIsTakenAsThePanelOfItsType) {
  const boost::shared_ptr<QvItem> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  const boost::shared_ptr<QvItem> spSPanel = QvControllerSPanel::Get_spControllerSPanel();
  const boost::shared_ptr<QvItem> spPopup = QvControllerActionPopup::Get_spControllerActionPopup();
  const boost::shared_ptr<QvItem> spPlain(new QvParameter());
  const struct {
    boost::shared_ptr<QvItem> spParent;
    bool bPreferences, bSPanel, bPopup;
  } aCases[] = {{spPreferences, true, false, false},
                {spSPanel, false, true, false},
                {spPopup, false, false, true},
                {spPlain, false, false, false},
                {nullptr, false, false, false}};
  for (const auto& c : aCases) {
    QvParameter parameter;
    parameter.Set_spParentItem(c.spParent);
    const std::string szWhich = c.spParent ? QvUtf8::Encode(c.spParent->Get_wszName()) : "none";
    // A generic lambda, since the three getters return pointers to different classes. Where a
    // panel is wanted, it must also be the very object that was set as parent, not just one of the
    // right type.
    const auto Is = [&](const auto& spGot, bool bWant) {
      EXPECT_EQ(static_cast<bool>(spGot), bWant) << szWhich;
      if (bWant) {
        EXPECT_EQ(spGot, c.spParent) << szWhich;
      }
    };
    Is(parameter.Get_spParentQvControllerPreferences(), c.bPreferences);
    Is(parameter.Get_spParentQvControllerSPanel(), c.bSPanel);
    Is(parameter.Get_spParentQvControllerActionPopup(), c.bPopup);
  }
}

// ---- Boxes ----

TEST(QvParameterBoxTest, TheFirstLookupByKeyDeclaresOnce) {
  QvTestParameterBox box(Keys{{L"General", L"A"}});
  EXPECT_EQ(box.Vector_Get_spParameter(0), nullptr) << "a lookup by position never declares";
  // The key does not exist, yet looking it up still runs the declaration; the result is the empty
  // value 0. The next lookup finds A without declaring again.
  EXPECT_EQ(box.Get_iParameter(L"General.Missing"), 0);
  EXPECT_EQ(box.m_nDeclarations, 1);
  EXPECT_TRUE(box.Get_spParameter(L"General", L"A"));
  EXPECT_EQ(box.m_nDeclarations, 1);
  // A box that registers nothing declares at every lookup.
  QvTestParameterBox empty(Keys{});
  // After the first declaration the box still holds nothing, so the second lookup declares once
  // more. Init_Parameters must therefore bear being run repeatedly.
  empty.Get_bParameter(L"X.Y");
  empty.Get_bParameter(L"X.Y");
  EXPECT_EQ(empty.m_nDeclarations, 2);
}

TEST(QvParameterBoxTest, KeysAreExactAndKindsAreKept) {
  QvTestParameterBox box(Keys{{L"General", L"Count"}});
  box.Declare_Parameters();
  box.Add_spParameter(L"General", L"Ratio", boost::shared_ptr<QvParameter>(new QvParameter(L"Ratio", 0.5f, 0.f, 1.f)));
  box.Add_spParameter(L"General", L"On", boost::shared_ptr<QvParameter>(new QvParameter(L"On", true)));
  box.Add_spParameter(L"General", L"Name", boost::shared_ptr<QvParameter>(new QvParameter(L"Name", L"Ann")));
  EXPECT_EQ(box.Get_spParameter(L"General.count"), nullptr);
  EXPECT_EQ(box.Get_spParameter(L"general.Count"), nullptr);

  // Getters of another kind read empty; setters of another kind change nothing.
  EXPECT_EQ(box.Get_fParameter(L"General.Count"), 0.0f);
  EXPECT_EQ(box.Get_iParameter(L"General.Ratio"), 0);
  EXPECT_FALSE(box.Get_bParameter(L"General.Name"));
  EXPECT_EQ(box.Get_wszParameter(L"General.On"), L"");
  // The argument's type picks the setter, and each one is aimed at a parameter of another kind.
  // Nothing is converted: 7 does not become 7.0 in the ratio.
  box.Set_Parameter(L"General.Ratio", 7);
  box.Set_Parameter(L"General.Count", 0.75f);
  box.Set_Parameter(L"General.On", L"text");
  box.Set_Parameter(L"General.Name", false);
  EXPECT_EQ(box.Get_fParameter(L"General.Ratio"), 0.5f);
  EXPECT_EQ(box.Get_iParameter(L"General.Count"), 0);
  EXPECT_TRUE(box.Get_bParameter(L"General.On"));
  EXPECT_EQ(box.Get_wszParameter(L"General.Name"), L"Ann");

  // The kind fits here, but a value that is not finite is still refused and the old 0.5 stays.
  box.Set_Parameter(L"General.Ratio", std::numeric_limits<float>::quiet_NaN());
  box.Set_Parameter(L"General.Ratio", std::numeric_limits<float>::infinity());
  EXPECT_EQ(box.Get_fParameter(L"General.Ratio"), 0.5f);
  box.Toggle_bParameter(L"General.On");
  EXPECT_FALSE(box.Get_bParameter(L"General.On"));
  box.Set_bReadOnly(L"General.Name", true);
  EXPECT_TRUE(box.Get_bReadOnly(L"General.Name"));
  EXPECT_FALSE(box.Get_bReadOnly(L"General.Missing"));
}

TEST(QvParameterBoxTest, StoredTextsAreSetByKeyAndListedInKeyOrder) {
  QvTestParameterBox box(Keys{{L"View", L"Step"}, {L"General", L"Size"}, {L"Audio", L"Rate"}});
  box.Declare_Parameters();
  box.Add_spParameter(L"General", L"Heading", boost::shared_ptr<QvParameter>(new QvParameter(L"Heading")));
  EXPECT_TRUE(box.IO_Set_wszParameter(L"View.Step", L"12"));
  EXPECT_FALSE(box.IO_Set_wszParameter(L"View.Step", L"twelve"));
  EXPECT_FALSE(box.IO_Set_wszParameter(L"View.Missing", L"1"));
  EXPECT_EQ(box.Get_iParameter(L"View.Step"), 12);

  // The lists start with an entry of their own to show that the call appends and does not clear
  // them. The returned 4 counts what was added, not the five entries each list then holds.
  std::vector<std::wstring> vwszKeys{L"before"};
  std::vector<std::wstring> vwszValues{L"before"};
  EXPECT_EQ(box.IO_Get_wszParameters(vwszKeys, vwszValues), 4u);
  EXPECT_EQ(vwszKeys, (std::vector<std::wstring>{L"before", L"Audio.Rate", L"General.Heading", L"General.Size",
                                                  L"View.Step"}));
  EXPECT_EQ(vwszValues, (std::vector<std::wstring>{L"before", L"2", L"0.000", L"1", L"12"}));
}

TEST(QvParameterBoxTest, APositionGivesItsGroupAndKeyName) {
  QvTestParameterBox box(Keys{{L"General", L"Size"}, {L"NoPoint", L""}});
  box.Declare_Parameters();
  std::wstring wszGroup = L"-", wszKey = L"-";
  boost::shared_ptr<QvParameter> spParameter;
  ASSERT_TRUE(box.Get_spParameter(0u, wszGroup, wszKey, spParameter));
  EXPECT_EQ(wszGroup, L"General");
  EXPECT_EQ(wszKey, L"Size");
  EXPECT_EQ(spParameter, box.Get_spParameter(L"General.Size"));
  // Position 5 is past the two rows. On failure the output arguments are left as they were, so the
  // group still reads "General" from the call before.
  EXPECT_FALSE(box.Get_spParameter(5u, wszGroup, wszKey, spParameter));
  EXPECT_EQ(wszGroup, L"General");
  // Without a point both halves are the whole text. With several, only the first point splits, so
  // "A.B.C" has the parameter name "B.C".
  EXPECT_EQ(QvParameterBox::Get_wszKeyCategory(L"Plain"), L"Plain");
  EXPECT_EQ(QvParameterBox::Get_wszKeyParam(L"Plain"), L"Plain");
  EXPECT_EQ(QvParameterBox::Get_wszKeyParam(L"A.B.C"), L"B.C");
  EXPECT_EQ(box.Vector_Get_spParameter(-1), nullptr);

  // By identity, in registration order; a path given is left alone.
  std::wstring wszPath = L"kept";
  EXPECT_EQ(box.Get_spIdOwner(spParameter->m_id, &wszPath), spParameter);
  EXPECT_EQ(wszPath, L"kept");
  EXPECT_EQ(box.Get_spIdOwner(QvParameter().m_id, nullptr), nullptr);
}

// The last three lists run in parallel, one entry per category, and both positions are inclusive.
// In the first case General covers rows 0 to 1, View row 2, and General comes again for row 3,
// since runs that are not adjacent are not merged.
struct CategoryCase {
  std::vector<std::pair<std::wstring, std::wstring>> vKeys;
  unsigned nRowsWithoutKey;
  std::vector<std::wstring> vwszNames;
  std::vector<unsigned> vziFirst;
  std::vector<unsigned> vziLast;
};

TEST(QvParameterBoxTest, CategoriesAreRunsOfOneGroup) {
  const CategoryCase aCases[] = {
      {{{L"General", L"A"}, {L"General", L"B"}, {L"View", L"C"}, {L"General", L"D"}},
       0,
       {L"General", L"View", L"General"},
       {0, 2, 3},
       {1, 2, 3}},
      {{{L"Solo", L"A"}}, 0, {L"Solo"}, {0}, {0}},
      // Rows added without a key belong to the last category, up to the last position.
      {{{L"General", L"A"}, {L"General", L"B"}}, 2, {L"General", L"X"}, {0, 2}, {1, 3}},
      // A key registered twice keeps the newer parameter: the older position resolves no more.
      {{{L"General", L"A"}, {L"General", L"A"}, {L"View", L"C"}}, 0, {L"General", L"View"}, {1, 2}, {1, 2}},
  };
  for (const CategoryCase& c : aCases) {
    QvTestParameterBox box(c.vKeys);
    box.Declare_Parameters();
    std::vector<boost::shared_ptr<QvParameter>> vspRows;
    // These rows go in after the declared ones, so with two keys they take positions 2 and 3.
    for (unsigned n = 0; n < c.nRowsWithoutKey; ++n) {
      vspRows.emplace_back(new QvParameter());
      box.Vector_Parameters_Add(vspRows.back());
    }
    std::vector<std::wstring> vwszNames;
    std::vector<unsigned> vziFirst, vziLast;
    box.Get_wszCategories_And_Ranges(vwszNames, vziFirst, vziLast);
    EXPECT_EQ(vwszNames, c.vwszNames);
    EXPECT_EQ(vziFirst, c.vziFirst);
    EXPECT_EQ(vziLast, c.vziLast);
  }
}

TEST(QvParameterBoxTest, ThePanelIsAsHighAsTheActiveCategoryNeeds) {
  for (const int eTabStyle : {0, 1}) {
    QvTestParameterBox box(Keys{{L"General", L"A"}, {L"General", L"B"}, {L"General", L"C"}, {L"View", L"D"}},
                           eTabStyle);
    box.Declare_Parameters();
    // The height is 21 per row of the active category plus an allowance that depends on the tab
    // style. Style 0 gives 63 + 110 = 173 for the three General rows and 21 + 110 = 131 for the
    // single View row; style 1 gives 209 and 167.
    const float fAllowance = eTabStyle == 0 ? 110.0f : 146.0f;
    EXPECT_EQ(box.Get_fPanelCy(), 21.0f * 3 + fAllowance);
    box.m_ziActiveTab = 1;
    EXPECT_EQ(box.Get_fPanelCy(), 21.0f * 1 + fAllowance);
    // Sets values unlike the defaults, so that the checks after Reset cannot pass by chance.
    box.m_fPanelCy = 100.0f;
    box.m_bAnimating = true;
    box.Reset();
    EXPECT_EQ(box.m_ziActiveTab, 0);
    EXPECT_EQ(box.m_fPanelCy, 480.0f);
    EXPECT_FALSE(box.m_bAnimating);
    EXPECT_TRUE(box.Get_spParameter(L"View.D")) << "Reset keeps the parameters";
  }
}

TEST(QvParameterBoxTest, ACopiedBoxDeclaresItsOwnParameters) {
  QvTestParameterBox box(Keys{{L"General", L"A"}});
  // The box has not been declared yet, so setting by key has to declare A first for the 9 to have
  // a place to go.
  box.Set_iParameter(L"General.A", 9);
  box.m_ziActiveTab = 1;
  // The copy takes over the active tab but starts with no parameters. Its first lookup declares
  // them from the copied key list, so A reads 0 there while the source keeps 9, and the two boxes
  // share no parameter.
  QvTestParameterBox copy(box);
  EXPECT_EQ(copy.m_ziActiveTab, 1);
  EXPECT_TRUE(copy.m_mapParameters.empty());
  EXPECT_EQ(copy.Get_iParameter(L"General.A"), 0);
  EXPECT_EQ(box.Get_iParameter(L"General.A"), 9);
  box.Clear_Parameters();
  EXPECT_EQ(box.Get_iParameter(L"General.A"), 0) << "cleared settings are declared afresh";
}

}  // namespace

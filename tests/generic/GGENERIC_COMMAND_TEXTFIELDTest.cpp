// The floating field lies over the box of what it edits (a bound parameter's control box, nothing
// when nothing is bound), and the text-field command writes what is typed there into it.
#include "generic/commands/GGENERIC_COMMAND_TEXTFIELD.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/parameters/GGENERIC_PARAMETER.h"

TEST(QvStlCommandTextField, TheBoxIsTheBoundParametersAndNothingUnbound) {
  // The values start at a number the bound box does not contain, so a write made in spite of the
  // false result would show.
  float fLeft = -7.0f, fBottom = -7.0f, fRight = -7.0f, fTop = -7.0f;
  EXPECT_FALSE(QvStlCommandTextField::Get_fTextField(fLeft, fBottom, fRight, fTop));
  EXPECT_EQ(fLeft, -7.0f);  // nothing written
  const boost::shared_ptr<QvParameter> spParameter = boost::make_shared<QvParameter>(L"Tempo");
  // The box takes left, right, bottom, top, while Get_fTextField hands out left, bottom, right,
  // top. The second argument, 90, must therefore come back third as fRight, and 20 second as
  // fBottom; four different numbers make a swap visible.
  spParameter->m_bboxControl.Set(10.5, 90.0, 20.0, 36.0, 0.0, 0.0);
  QvStlCommandTextField::Set_spParameter_TextField(spParameter);
  ASSERT_TRUE(QvStlCommandTextField::Get_fTextField(fLeft, fBottom, fRight, fTop));
  EXPECT_FLOAT_EQ(fLeft, 10.5f);
  EXPECT_FLOAT_EQ(fBottom, 20.0f);
  EXPECT_FLOAT_EQ(fRight, 90.0f);
  EXPECT_FLOAT_EQ(fTop, 36.0f);
  // The binding is static and would outlast this test, so it is taken away here, which also shows
  // that the box goes with it.
  QvStlCommandTextField::Set_spParameter_TextField({});
  EXPECT_FALSE(QvStlCommandTextField::Get_fTextField(fLeft, fBottom, fRight, fTop));
}

// ---- The command ----

namespace {

// The command's input is spread over shared state: the bound parameter is static, the typed text
// sits in the platform's field, and the parameters name only the verb. Each test starts unbound
// because TearDown undoes all of this.
class QvCommandTextFieldTest : public ::testing::Test {
protected:
  void TearDown() override {
    QvStlCommandTextField::Set_spParameter_TextField({});
    QvStlCommandTextField::Set_pUIObject_TextField(nullptr);
    OS().OSTextField_Set_wszText(L"");
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
  }
  static QvOSDependent& OS() { return *QvOSDependent::Get_spOSDependent(); }
  static int Run(const wchar_t* wszParams) {
    return QvStlCommandManager::Get_spStlCommandManager()->Execute(L"textfield", wszParams);
  }
  // A parameter being typed into, with the floating field shown over it.
  static boost::shared_ptr<QvParameter> Typing(const std::wstring& wszText) {
    const boost::shared_ptr<QvParameter> spParameter = boost::make_shared<QvParameter>(L"Tempo", 120, 40, 280);
    QvStlCommandTextField::Set_spParameter_TextField(spParameter);
    OS().OSTextField_Set_bTextFieldWindowVisible(true);
    OS().OSTextField_Set_wszText(wszText);
    return spParameter;
  }
};

// Both verbs write the field's text into the parameter. "textchanged" keeps the binding for
// further typing, while "textdone" also unbinds, hides the field and empties it.
TEST_F(QvCommandTextFieldTest, TypingWritesTheFieldIntoTheParameterAndDoneEndsTheEntry) {
  const boost::shared_ptr<QvParameter> spParameter = Typing(L"96");
  ASSERT_EQ(Run(L"textchanged,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(spParameter->Get_wszControlValue(), L"96");
  EXPECT_EQ(QvStlCommandTextField::Get_spParameter_TextField(), spParameter);  // still bound
  // The text is changed once more without a "textchanged", so 100 can reach the parameter only if
  // "textdone" reads the field itself.
  OS().OSTextField_Set_wszText(L"100");
  ASSERT_EQ(Run(L"textdone,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(spParameter->Get_wszControlValue(), L"100");
  EXPECT_FALSE(QvStlCommandTextField::Get_spParameter_TextField());
  EXPECT_FALSE(OS().OSTextField_Get_bTextFieldWindowVisible());
  // A start value other than the empty text tells a field that was emptied from a getter that
  // wrote nothing.
  std::wstring wszLeft = L"?";
  ASSERT_TRUE(OS().OSTextField_Get_wszText(wszLeft));
  EXPECT_EQ(wszLeft, L"");
  // Undo changes nothing and succeeds.
  EXPECT_TRUE(QvStlCommandManager::Get_spStlCommandManager()->Undo());
  EXPECT_EQ(spParameter->Get_wszControlValue(), L"100");
}

// One command does both steps, with no "textchanged" after it. The pasted text replaces the typed
// one: 96 becomes 132, not 96132.
TEST_F(QvCommandTextFieldTest, PasteTakesTheClipboardsTextIntoTheFieldAndTheParameter) {
  const boost::shared_ptr<QvParameter> spParameter = Typing(L"96");
  QvOSDependent::OSClipBoard_Set_pText(L"132");
  ASSERT_EQ(Run(L"paste,0"), QV_CMDRESULT_OK);
  std::wstring wszField;
  ASSERT_TRUE(OS().OSTextField_Get_wszText(wszField));
  EXPECT_EQ(wszField, L"132");
  EXPECT_EQ(spParameter->Get_wszControlValue(), L"132");
  EXPECT_EQ(QvStlCommandTextField::Get_spParameter_TextField(), spParameter);
}

// A lone minus sign may be the beginning of a number, so "textchanged" succeeds and leaves 120 in
// place. "textdone" can't accept it and reports wrong parameters.
TEST_F(QvCommandTextFieldTest, AHalfTypedNumberIsPassedOverWhileTypingAndRefusedAtTheEnd) {
  const boost::shared_ptr<QvParameter> spParameter = Typing(L"-");
  EXPECT_EQ(Run(L"textchanged,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(spParameter->Get_wszControlValue(), L"120");
  EXPECT_EQ(Run(L"textdone,0"), QV_CMDRESULT_WRONGPARAMS);
  // The field stays open on the text so that it can be mended.
  EXPECT_EQ(QvStlCommandTextField::Get_spParameter_TextField(), spParameter);
  EXPECT_TRUE(OS().OSTextField_Get_bTextFieldWindowVisible());
}

TEST_F(QvCommandTextFieldTest, WithNothingBoundOnlyTheEndHidesTheFieldAndOtherVerbsAreRefused) {
  // Typing with no parameter bound is a success that does nothing, not an error.
  EXPECT_EQ(Run(L"textchanged,0"), QV_CMDRESULT_OK);
  OS().OSTextField_Set_bTextFieldWindowVisible(true);
  EXPECT_EQ(Run(L"textdone,0"), QV_CMDRESULT_OK);
  EXPECT_FALSE(OS().OSTextField_Get_bTextFieldWindowVisible());
  EXPECT_EQ(Run(L"returnkey,0"), QV_CMDRESULT_WRONGPARAMS);
  // The verb is known, but without its second argument it is refused like an unknown one.
  EXPECT_EQ(Run(L"textdone"), QV_CMDRESULT_WRONGPARAMS);
}

}  // namespace

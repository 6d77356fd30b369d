// The floating field lies over the box of what it edits: a bound parameter's control box, nothing
// when nothing is bound.
#include "generic/GGENERIC_COMMAND_TEXTFIELD.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "generic/GGENERIC_PARAMETER.h"

TEST(QvStlCommandTextField, TheBoxIsTheBoundParametersAndNothingUnbound) {
  float fLeft = -7.0f, fBottom = -7.0f, fRight = -7.0f, fTop = -7.0f;
  EXPECT_FALSE(QvStlCommandTextField::Get_fTextField(fLeft, fBottom, fRight, fTop));
  EXPECT_EQ(fLeft, -7.0f);  // nothing written
  const boost::shared_ptr<QvParameter> spParameter = boost::make_shared<QvParameter>(L"Tempo");
  spParameter->m_bboxControl.Set(10.5, 90.0, 20.0, 36.0, 0.0, 0.0);
  QvStlCommandTextField::Set_spParameter_TextField(spParameter);
  ASSERT_TRUE(QvStlCommandTextField::Get_fTextField(fLeft, fBottom, fRight, fTop));
  EXPECT_FLOAT_EQ(fLeft, 10.5f);
  EXPECT_FLOAT_EQ(fBottom, 20.0f);
  EXPECT_FLOAT_EQ(fRight, 90.0f);
  EXPECT_FLOAT_EQ(fTop, 36.0f);
  QvStlCommandTextField::Set_spParameter_TextField({});
  EXPECT_FALSE(QvStlCommandTextField::Get_fTextField(fLeft, fBottom, fRight, fTop));
}

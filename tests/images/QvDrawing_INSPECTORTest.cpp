// The drawing classes' inspector pages: the entries laid out once per sheet, the values shown, and
// what applying an edited entry stores and marks modified.
#include "images/QvDrawing.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "geometry/QvInspectorSheet.h"

namespace {

// Reads from page 0 only. Most callers dereference the result at once, so the sheet has to be
// filled before this is used.
boost::shared_ptr<QvInspectorEntry> Entry(const boost::shared_ptr<QvInspectorSheet>& spSheet, int zi) {
  return spSheet->GetInspectorPageEntry(0, zi);
}

// The edited entry as the inspector hands it back.
boost::shared_ptr<QvInspectorEntry> Edit(int zi, int i, double f, const wchar_t* wsz = L"") {
  // A fresh entry rather than the sheet's own, so a new value seen in the sheet after an edit must
  // have been put there by the object's refresh.
  boost::shared_ptr<QvInspectorEntry> sp = boost::make_shared<QvInspectorEntry>();
  // The index alone says which field is edited; label, control and grid place are left as
  // constructed. A choice or whole number travels in m_i, a real number in m_f and text in m_wsz,
  // and callers pass 0 or empty for the ones that do not apply.
  sp->m_ziEntry = zi;
  sp->m_i = i;
  sp->m_f = f;
  sp->m_wsz = wsz;
  return sp;
}

}  // namespace

TEST(QvDrawingInspector, PagesAreBuiltOnceWithTheirGrid) {
  const boost::shared_ptr<QvDrawingPath> spPath = boost::make_shared<QvDrawingPath>();
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  // Asserted, not just expected, because the lines below dereference page 0 and its entries.
  ASSERT_TRUE(spPath->UpdateInspectorSheet(spSheet, false));
  ASSERT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 14);
  EXPECT_EQ(spSheet->m_wszTitle, L"Path");
  // Labels in column 0, values across the rest, colours one a column on their own row.
  struct Place {
    // The end column is exclusive: a label covers 0 to 1 and its value 1 to 3, so the value starts
    // where the label stops. The colour inputs are one column wide, as with entry 3 at 0 to 1 and
    // entry 5 at 2 to 3 on row 2.
    int zi;
    qvUIControl e;
    int iRow, iCol0, iCol1;
  } aPlaces[] = {{0, QV_UICONTROL_TEXT, 0, 0, 1},  {1, QV_UICONTROL_POPUPBOX, 0, 1, 3}, {3, QV_UICONTROL_INPUT, 2, 0, 1},
                 {5, QV_UICONTROL_INPUT, 2, 2, 3}, {7, QV_UICONTROL_POPUPBOX, 3, 1, 3}, {11, QV_UICONTROL_INPUT, 5, 2, 3},
                 {12, QV_UICONTROL_TEXT, 6, 0, 1}, {13, QV_UICONTROL_INPUT, 6, 1, 3}};
  for (const Place& p : aPlaces) {
    const boost::shared_ptr<QvInspectorEntry> sp = Entry(spSheet, p.zi);
    // Stops the test on a null entry before it is dereferenced; the streamed index tells which row
    // of the table failed.
    ASSERT_TRUE(sp) << p.zi;
    EXPECT_EQ(sp->m_eUIControl, p.e) << p.zi;
    EXPECT_EQ(sp->m_ziRowFirst, p.iRow) << p.zi;
    EXPECT_EQ(sp->m_ziColFirst, p.iCol0) << p.zi;
    EXPECT_EQ(sp->m_ziColEnd, p.iCol1) << p.zi;
    // Labels are fixed text and ask for no refresh, while an edited value has to redraw the view
    // boxes.
    EXPECT_EQ(sp->m_eRefreshCondition, p.e == QV_UICONTROL_TEXT ? QV_UIREFRESH_NONE : QV_UIREFRESH_VIEW_BOXES);
  }
  EXPECT_EQ(Entry(spSheet, 2)->m_wszLabel, L"Color:");
  EXPECT_EQ(Entry(spSheet, 1)->m_vwszPopupEntries,
            (std::vector<std::wstring>{L"None", L"Solid", L"Linear Gradient", L"Radial Gradient", L"Image"}));
  // A second fill refreshes the values and title only.
  const boost::shared_ptr<QvInspectorEntry> spFirst = Entry(spSheet, 13);
  spPath->m_fLineWidth = 3;
  // The second argument selects the plural title, as when several objects are selected.
  ASSERT_TRUE(spPath->UpdateInspectorSheet(spSheet, true));
  EXPECT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Paths");
  // Compares pointers, not contents: the second fill must reuse the entry built by the first, so a
  // holder of that entry sees the new line width of 3.
  EXPECT_EQ(Entry(spSheet, 13), spFirst);
  EXPECT_DOUBLE_EQ(Entry(spSheet, 13)->m_f, 3);
  EXPECT_EQ(Entry(spSheet, 1)->m_vwszPopupEntries.size(), 5u) << "the choices are not appended twice";
}

// Fill and stroke sit in the same arrays, indexed by path part, so a wrong index would change the
// other part. Entry 4 is the green of the fill, and entries 9 to 11 are the red, green and blue of
// the stroke.
TEST(QvDrawingInspector, APathEditsTheStrokeApartFromTheFill) {
  const boost::shared_ptr<QvDrawingPath> spPath = boost::make_shared<QvDrawingPath>();
  spPath->m_eFill[QV_PATHPART_STROKE] = QV_DRAWINGFILL_SOLID;
  spPath->m_kColor[QV_PATHPART_STROKE] = QvColorRgba(1, 0, 0, 1);
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  spPath->UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(Entry(spSheet, 7)->m_i, QV_DRAWINGFILL_SOLID);
  EXPECT_DOUBLE_EQ(Entry(spSheet, 9)->m_f, 1);
  EXPECT_DOUBLE_EQ(Entry(spSheet, 10)->m_f, 0);
  EXPECT_DOUBLE_EQ(Entry(spSheet, 11)->m_f, 0);

  // Cleared so that the flag found set below can only come from this edit.
  spPath->Set_bModified(false);
  spPath->ApplyInspectorPageEntry(spSheet, 0, Edit(7, QV_DRAWINGFILL_LINEAR_GRADIENT, 0), QvItem::kRefill,
                                  QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spPath->m_eFill[QV_PATHPART_STROKE], QV_DRAWINGFILL_LINEAR_GRADIENT);
  EXPECT_EQ(spPath->m_eFill[QV_PATHPART_FILL], QV_DRAWINGFILL_NONE);
  EXPECT_TRUE(spPath->Get_bModified());
  EXPECT_EQ(Entry(spSheet, 7)->m_i, QV_DRAWINGFILL_LINEAR_GRADIENT) << "the sheet is refreshed";

  // A component in single precision: the same input again changes nothing.
  spPath->ApplyInspectorPageEntry(spSheet, 0, Edit(4, 0, 0.1), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                  QvItem::kReplayedEdit);
  // 0.1 has no exact binary form, and narrowing it to float gives a slightly different number from
  // the double 0.1. The exact comparison shows that the narrowed value is what gets stored. Were
  // the raw input compared with it, the two would never match and repeating the edit would mark
  // the path modified each time.
  EXPECT_EQ(spPath->m_kColor[QV_PATHPART_FILL].m_fG, static_cast<double>(0.1f));
  spPath->Set_bModified(false);
  spPath->ApplyInspectorPageEntry(spSheet, 0, Edit(4, 0, 0.1), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                  QvItem::kReplayedEdit);
  EXPECT_FALSE(spPath->Get_bModified());
  // The popup has five choices, 0 to 4, so 9 is ignored and the gradient set earlier stays. The
  // drawing's layer choice differs: there an index too high is clamped.
  spPath->ApplyInspectorPageEntry(spSheet, 0, Edit(7, 9, 0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                  QvItem::kReplayedEdit);
  EXPECT_EQ(spPath->m_eFill[QV_PATHPART_STROKE], QV_DRAWINGFILL_LINEAR_GRADIENT) << "no such fill";
}

TEST(QvDrawingInspector, TheDrawingsLayerChoiceStaysWithinItsLayers) {
  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  // With no layers there is no last index to clamp to, so the choice must fall back to 0 and not
  // go to -1.
  spDrawing->ApplyInspectorPageEntry(spSheet, 0, Edit(9, 5, 0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  EXPECT_EQ(spDrawing->m_ziLayer, 0) << "no layers: 0";
  for (const wchar_t* wsz : {L"Back", L"Keys", L"Dots"}) {
    boost::shared_ptr<QvDrawingLayer> spLayer = boost::make_shared<QvDrawingLayer>();
    spLayer->m_wszName = wsz;
    spDrawing->m_vspLayers.push_back(spLayer);
  }
  spDrawing->Set_bModified(false);
  // With three layers the last index is 2, so the requested 5 becomes 2. The sheet was never
  // filled directly in this test, so the entries read below exist only through applying.
  spDrawing->ApplyInspectorPageEntry(spSheet, 0, Edit(9, 5, 0), QvItem::kRefill, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  EXPECT_EQ(spDrawing->m_ziLayer, 2);
  EXPECT_FALSE(spDrawing->Get_bModified()) << "the layer choice is not a change";
  EXPECT_EQ(Entry(spSheet, 9)->m_vwszPopupEntries, (std::vector<std::wstring>{L"Back", L"Keys", L"Dots"}));
  EXPECT_EQ(spSheet->m_wszTitle, L"Drawing");
  spDrawing->ApplyInspectorPageEntry(spSheet, 0, Edit(1, 0, 0, L"Octave"), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  EXPECT_EQ(spDrawing->m_wszName, L"Octave");
  EXPECT_TRUE(spDrawing->Get_bModified());
  // Entry numbers belong to each class's own page: green is 6 here but 4 for a path's fill.
  spDrawing->ApplyInspectorPageEntry(spSheet, 0, Edit(6, 0, 0.5), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  EXPECT_DOUBLE_EQ(spDrawing->m_kColor.m_fG, 0.5);

  // Any other page applies nothing, and still refreshes.
  spSheet->m_wszTitle = L"";
  // Entry 1 on page 0 is the name, so only the page number keeps "Other" from being stored. The
  // title was emptied first, so its return proves the refresh ran.
  spDrawing->ApplyInspectorPageEntry(spSheet, 1, Edit(1, 0, 0, L"Other"), QvItem::kRefill, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  EXPECT_EQ(spDrawing->m_wszName, L"Octave");
  EXPECT_EQ(spSheet->m_wszTitle, L"Drawing");
}

// Each object gets a sheet of its own, since a sheet is laid out once and the same entry number
// means a different field in each class.
TEST(QvDrawingInspector, LayersVerticesAndEffects) {
  const boost::shared_ptr<QvDrawingLayer> spLayer = boost::make_shared<QvDrawingLayer>();
  const boost::shared_ptr<QvInspectorSheet> spLayerSheet = boost::make_shared<QvInspectorSheet>();
  spLayer->m_bVisible = false;
  spLayer->UpdateInspectorSheet(spLayerSheet, false);
  EXPECT_EQ(spLayerSheet->m_wszTitle, L"Layer");
  EXPECT_TRUE(Entry(spLayerSheet, 1)->m_bFileName);
  EXPECT_EQ(Entry(spLayerSheet, 3)->m_vwszPopupEntries, (std::vector<std::wstring>{L"No", L"Yes"}));
  // The choices are only 0 and 1, yet 2 is accepted and turns visibility on: a nonzero index
  // counts as yes.
  spLayer->ApplyInspectorPageEntry(spLayerSheet, 0, Edit(3, 2, 0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  EXPECT_TRUE(spLayer->m_bVisible);
  spLayer->ApplyInspectorPageEntry(spLayerSheet, 0, Edit(5, 0, 0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  EXPECT_FALSE(spLayer->Get_bLocked());
  spLayer->ApplyInspectorPageEntry(spLayerSheet, 0, Edit(9, 0, 0.25), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  EXPECT_DOUBLE_EQ(spLayer->m_kColor.m_fB, 0.25);

  const boost::shared_ptr<QvDrawingVertex> spVertex = boost::make_shared<QvDrawingVertex>();
  const boost::shared_ptr<QvInspectorSheet> spVertexSheet = boost::make_shared<QvInspectorSheet>();
  spVertex->m_fZ = 4;
  spVertex->UpdateInspectorSheet(spVertexSheet, true);
  EXPECT_EQ(spVertexSheet->m_wszTitle, L"Multiple Vertices");
  // Z is shown in a text control, not an input, but the entry still carries the number, and
  // applying an edit to it below stores 2.5.
  EXPECT_EQ(Entry(spVertexSheet, 7)->m_eUIControl, QV_UICONTROL_TEXT);
  EXPECT_DOUBLE_EQ(Entry(spVertexSheet, 7)->m_f, 4);
  EXPECT_EQ(Entry(spVertexSheet, 1)->m_vwszPopupEntries, (std::vector<std::wstring>{L"Line", L"Curve"}));
  spVertex->ApplyInspectorPageEntry(spVertexSheet, 0, Edit(1, 1, 0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                    QvItem::kReplayedEdit);
  spVertex->ApplyInspectorPageEntry(spVertexSheet, 0, Edit(7, 0, 2.5), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                    QvItem::kReplayedEdit);
  EXPECT_EQ(spVertex->m_eStatus, QV_DRAWINGSTATUS_CURVE);
  EXPECT_FLOAT_EQ(spVertex->m_fZ, 2.5f);

  const boost::shared_ptr<QvDrawingEffect> spEffect = boost::make_shared<QvDrawingEffect>();
  const boost::shared_ptr<QvInspectorSheet> spEffectSheet = boost::make_shared<QvInspectorSheet>();
  spEffect->UpdateInspectorSheet(spEffectSheet, false);
  EXPECT_EQ(spEffectSheet->m_wszTitle, L"Effect");
  EXPECT_EQ(Entry(spEffectSheet, 1)->m_vwszPopupEntries.size(), 4u);
  EXPECT_EQ(Entry(spEffectSheet, 3)->m_i, 50);
  // The mix is a whole number and is taken from m_i, while the angle in the next edit is taken
  // from m_f.
  spEffect->ApplyInspectorPageEntry(spEffectSheet, 0, Edit(3, 70, 0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                    QvItem::kReplayedEdit);
  spEffect->ApplyInspectorPageEntry(spEffectSheet, 0, Edit(7, 0, 90), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                    QvItem::kReplayedEdit);
  spEffect->ApplyInspectorPageEntry(spEffectSheet, 0, Edit(1, 2, 0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                    QvItem::kReplayedEdit);
  // Checked after all three edits, so an edit that overwrote another's field would show here as
  // well.
  EXPECT_EQ(spEffect->m_iMix, 70);
  EXPECT_FLOAT_EQ(spEffect->m_fAngle, 90);
  EXPECT_EQ(spEffect->m_eDrawingEffect, QV_DRAWINGEFFECT_INNER_SHADOW);
}

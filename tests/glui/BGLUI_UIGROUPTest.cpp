// Groups, popup menus and menu bars: membership and boxes, who gets a click, the floating drag,
// recursive setters, menus stacking their entries, their ranks, and a menu hanging below the
// window drawn and hit where it rests.
#include "glui/BGLUI_UIGROUP.h"

#include <functional>

#include "BGLUI_UITestWidgets.h"
#include "glui/BGLUI_UIONESHOT.h"

using QvUITest::Catcher;
using QvUITest::Probe;
using QvUITest::WidgetLayer;

namespace {
class UIGroup : public WidgetLayer {};

// A view event at widget position (x, y) of the 800 x 600 window.
int Press(int x, int y) { return qvuiMouse(0, 0, x, 600 - y); }
int Release(int x, int y) { return qvuiMouse(0, 1, x, 600 - y); }
}  // namespace

TEST_F(UIGroup, ChildrenJoinTheOpenGroupAndMoveBetweenGroups) {
  QvUIGroup* pA = new QvUIGroup(10, 20);
  Probe* p = new Probe(5, 5, 25, 15);
  pA->close();
  QvUIGroup* pB = new QvUIGroup(100, 100);
  pB->close();
  EXPECT_EQ(p->m_pParent, pA);
  EXPECT_EQ(pA->m_nChildren, 1);
  EXPECT_EQ(pA->m_abox.x2, 10 + 25) << "the group spans its children from its origin";
  EXPECT_EQ(pA->m_abox.y2, 20 + 15);
  pB->add(p);
  EXPECT_EQ(pA->m_nChildren, 0);
  EXPECT_EQ(pB->m_nChildren, 1);
  EXPECT_EQ(pA->m_abox.x2, 10) << "a group without children is a point at its origin";
  EXPECT_EQ(pB->m_abox.x2, 125);
  // A child below or left of the origin does not move it.
  new Probe(-50, -50, 5, 5);  // joins the base interface
  Probe* pNeg = new Probe(-50, -40, 5, 6);
  pB->add(pNeg);
  EXPECT_EQ(pB->m_abox.x1, 100);
  EXPECT_EQ(pB->m_abox.y1, 100);
  EXPECT_EQ(pB->Get_ziChild(1), pNeg);
  EXPECT_EQ(pB->Get_ziChild(2), nullptr);
  pA->remove(pNeg);  // not its child: nothing
  EXPECT_EQ(pB->m_nChildren, 2);
  // Closing a group that is not the open one is refused.
  QvUIGroup* pC = new QvUIGroup(0, 0);
  pA->close();
  EXPECT_TRUE(Logged(L"GLUI: QvUIGroup::close() is mismatched!"));
  EXPECT_EQ(qvuiGetCurrGroup(), pC);
  pC->close();
}

// The union is kept as children change, not put together again each time: a child that held a far
// edge and drew back from it, went empty or left must give the edge back to the next child, and a
// group's change must reach the group above it.
TEST_F(UIGroup, TheBoxFollowsChildrenThatGrowDrawBackEmptyOrLeave) {
  QvUIGroup* pOuter = new QvUIGroup(0, 0);
  QvUIGroup* pInner = new QvUIGroup(10, 10);
  Probe* a = new Probe(0, 0, 40, 10);  // the far right edge
  Probe* b = new Probe(0, 0, 20, 30);  // the far top edge
  pInner->close();
  Probe* c = new Probe(0, 0, 5, 5);
  pOuter->close();
  ASSERT_EQ(pInner->m_abox.x2, 10 + 40);
  ASSERT_EQ(pInner->m_abox.y2, 10 + 30);
  const struct {
    const char* szWhat;
    std::function<void()> fnChange;
    int iInnerX2, iInnerY2, iOuterX2, iOuterY2;
  } kSteps[] = {
      {"a child short of the edges grows", [&] { b->SetSize(25, 30); }, 50, 40, 50, 40},
      {"the right edge's child draws back", [&] { a->SetSize(30, 10); }, 40, 40, 40, 40},
      {"the top edge's child draws back", [&] { b->SetSize(25, 12); }, 40, 22, 40, 22},
      {"a child goes empty", [&] { a->SetSize(-5, 10); }, 35, 22, 35, 22},
      {"the edge's child leaves", [&] { pInner->remove(b); }, 10, 10, 10, 10},
      {"it comes back", [&] { pInner->add(b); }, 35, 22, 35, 22},
      {"the empty child grows past the others", [&] { a->SetSize(60, 50); }, 70, 60, 70, 60},
      {"a child of the outer group moves past the inner one", [&] { c->SetPosition(100, 100); }, 70, 60, 105, 105},
  };
  for (const auto& k : kSteps) {
    k.fnChange();
    EXPECT_EQ(pInner->m_abox.x2, k.iInnerX2) << k.szWhat;
    EXPECT_EQ(pInner->m_abox.y2, k.iInnerY2) << k.szWhat;
    EXPECT_EQ(pOuter->m_abox.x2, k.iOuterX2) << k.szWhat;
    EXPECT_EQ(pOuter->m_abox.y2, k.iOuterY2) << k.szWhat;
  }
}

TEST_F(UIGroup, AGroupDeletedBeforeItsCloseLeavesNoStalePointers) {
  QvUIGroup* pOpen = new QvUIGroup(0, 0);
  new Probe(0, 0, 10, 10);
  Probe* pQueued = new Probe(0, 0, 10, 10);
  qvuiDeleteObject(pQueued);
  ASSERT_EQ(qvuiGetGroupCount(), 2);
  delete pOpen;
  EXPECT_EQ(qvuiGetGroupCount(), 1);
  // The next widget joins the base interface, and the queue no longer holds what was deleted.
  Probe* pNext = new Probe(0, 0, 10, 10);
  EXPECT_EQ(pNext->m_pParent, static_cast<QvUIGroup*>(qvuiGetUltimateLiveInterface()));
  qvuiCleanUpJunk();
  Probe* pDirect = new Probe(0, 0, 10, 10);
  qvuiDeleteObject(pDirect);
  delete pDirect;  // deleted by hand after all: the queue forgets it
  qvuiCleanUpJunk();
  EXPECT_EQ(qvuiGetUltimateLiveInterface()->m_nChildren, 1);
}

TEST_F(UIGroup, TheTopmostChildGetsTheClickUntilAnotherIsRaised) {
  static std::vector<std::string> s_vClicks;
  s_vClicks.clear();
  Probe* pFirst = new Probe(10, 10, 60, 60, nullptr, "first");
  Probe* pSecond = new Probe(30, 30, 80, 80, nullptr, "second");
  for (Probe* p : {pFirst, pSecond})
    p->m_pCallback = [](QvUIObject* w) { s_vClicks.push_back(static_cast<Probe*>(w)->m_szName); };
  Press(40, 40);
  Release(40, 40);
  qvuiMoveToLast(pFirst);
  Press(40, 40);
  Release(40, 40);
  EXPECT_EQ(s_vClicks, (std::vector<std::string>{"second", "first"}));
  // Exactly on the border is outside; one pixel in is inside. Hidden or inactive: never hit.
  EXPECT_FALSE(pSecond->isHit(80, 50));
  EXPECT_TRUE(pSecond->isHit(79, 50));
  pSecond->m_bVisible = 0;
  EXPECT_FALSE(pSecond->isHit(50, 50));
  pSecond->m_bVisible = 1;
  pSecond->m_bActive = 0;
  EXPECT_FALSE(pSecond->isHit(50, 50));
  // A hover with no button held is not taken by a plain widget.
  EXPECT_EQ(pFirst->checkHit(-1, 255, 40, 40), 0);
}

TEST_F(UIGroup, ReturnOnTheDefaultWidgetClicksItOnce) {
  static int s_nClicks;
  s_nClicks = 0;
  Probe* p = new Probe(10, 10, 50, 30);
  p->m_pCallback = [](QvUIObject*) { ++s_nClicks; };
  EXPECT_EQ(qvuiKeyboard(13, 0), 0) << "not the default widget";
  p->m_bDefault = 1;
  EXPECT_EQ(qvuiKeyboard(13, 1), 0) << "a release";
  EXPECT_EQ(qvuiKeyboard(65, 0), 0);
  EXPECT_EQ(qvuiKeyboard(13, 0), 1);
  EXPECT_EQ(s_nClicks, 1);
  EXPECT_EQ(qvuiKeyboard(10, 0), 1);
  EXPECT_EQ(s_nClicks, 2);
}

TEST_F(UIGroup, AFloatingGroupFollowsThirdButtonDragsAndPassesOtherClicks) {
  QvUIGroup* pG = new QvUIGroup(100, 100);
  Probe* p = new Probe(0, 0, 20, 20);
  new Probe(30, 30, 50, 50);
  pG->close();
  pG->m_bFloating = 1;
  // Pressed on the group between its children, dragged by (30, -10).
  qvuiMouse(2, 0, 140, 600 - 120);
  qvuiMouse(170, 600 - 110);
  EXPECT_EQ(pG->m_abox.x1, 130);
  EXPECT_EQ(pG->m_abox.y1, 90);
  qvuiMouse(2, 1, 170, 600 - 110);
  EXPECT_EQ(pG->m_bDragging, 0);
  qvuiMouse(170, 600 - 170);
  EXPECT_EQ(pG->m_abox.x1, 130) << "the drag ended with the release";
  Press(140, 100);
  ASSERT_FALSE(p->m_vHits.empty());
  EXPECT_EQ(p->m_vHits.back().x, 10) << "first-button events reach the children in the group's coordinates";
  EXPECT_EQ(p->m_vHits.back().y, 10);
}

TEST_F(UIGroup, RecursiveSettersChangeTheWidgetsBelowButNotTheGroups) {
  QvUIGroup* pOuter = new QvUIGroup(0, 0);
  Probe* pDirect = new Probe(0, 0, 10, 10);
  QvUIGroup* pInner = new QvUIGroup(0, 0);
  Probe* pDeep = new Probe(0, 0, 10, 10);
  pInner->close();
  pOuter->close();
  pOuter->SetChildColour(QV_UITYPE_OBJECT, 0, 0.25f, 0.5f, 0.75f, 1, 1);
  EXPECT_EQ(pDeep->m_cColours[0][0], 0.25f);
  EXPECT_EQ(pDirect->m_cColours[0][1], 0.5f);
  EXPECT_NE(pInner->m_cColours[0][0], 0.25f);
  pOuter->SetChildStyle(QV_UITYPE_OBJECT, 3, 0);
  EXPECT_EQ(pDirect->m_iStyle, 3);
  EXPECT_EQ(pDirect->m_iBorderThickness, 2);
  EXPECT_EQ(pInner->m_iStyle, 3) << "without recursion the matching groups change too";
  EXPECT_NE(pDeep->m_iStyle, 3);
  pOuter->SetChildColourScheme(QV_UITYPE_GROUP, 1, 1, 1, 1, 0);
  EXPECT_EQ(pInner->m_cColours[4][0], 0.0f);
  EXPECT_NE(pDirect->m_cColours[4][0], 0.0f) << "the mask leaves plain widgets";
}

TEST_F(UIGroup, AMenuStacksItsEntriesAndRanksThem) {
  QvUIPopupMenu* pMenu = new QvUIPopupMenu(0, 0);
  QvUIOneShot* a = pMenu->add_item("Short", nullptr, nullptr);
  QvUIOneShot* b = pMenu->add_item("A much longer entry", nullptr, nullptr);
  QvUIOneShot* c = pMenu->add_item("Mid", nullptr, nullptr);
  pMenu->close();
  EXPECT_STREQ(pMenu->GetTypeString(), "QvUIPopupMenu");
  EXPECT_FALSE(pMenu->m_bVisible) << "a popup starts hidden";
  EXPECT_EQ(a->m_eMenuRank, 3);
  EXPECT_EQ(b->m_eMenuRank, 2);
  EXPECT_EQ(c->m_eMenuRank, 1);
  EXPECT_EQ(a->m_abox.y1, 0);
  EXPECT_EQ(b->m_abox.y1, a->m_abox.y2) << "entries stack upwards";
  EXPECT_EQ(c->m_abox.y1, b->m_abox.y2);
  EXPECT_EQ(a->m_abox.Get_nWidth(), b->m_abox.Get_nWidth()) << "all as wide as the widest";
  EXPECT_GT(b->m_abox.Get_nWidth(), 60);
  EXPECT_EQ(a->m_iStyle, 10);
  QvUIPopupMenu* pOne = new QvUIPopupMenu(0, 0);
  QvUIOneShot* d = pOne->add_item("Only", nullptr, nullptr);
  pOne->close();
  EXPECT_EQ(d->m_eMenuRank, 1);
  // The long form marks its entry.
  QvUIPopupMenu* pIcons = new QvUIPopupMenu(0, 0);
  QvUIOneShot* e = pIcons->add_item("Icon", QV_FLOATINGBOX_INSPECTOR, 7u, 8u, 9L, nullptr, nullptr,
                                    QV_SPECIALUI_UNDERLINED, 12, 'x', true);
  pIcons->close();
  EXPECT_EQ(e->m_eIconMode, 3);
  EXPECT_EQ(e->m_eFloatingBox, QV_FLOATINGBOX_INSPECTOR);
  EXPECT_EQ(e->m_eSpecialUI, QV_SPECIALUI_UNDERLINED);
  EXPECT_EQ(e->m_iControlId, 7);
  EXPECT_EQ(e->m_chTXFIcon, 'x');
  EXPECT_TRUE(e->m_bMenuIconFlag);
}

TEST_F(UIGroup, AMenuBelowTheWindowIsDrawnAndHitWhereItRests) {
  static std::vector<std::string> s_vPicked;
  s_vPicked.clear();
  QvUIPopupMenu* pMenu = new QvUIPopupMenu(40, -30);
  std::vector<QvUIOneShot*> vEntries;
  for (const char* sz : {"One", "Two", "Three"})
    vEntries.push_back(pMenu->add_item(sz, [](QvUIObject* w) {
      s_vPicked.push_back(static_cast<QvUIOneShot*>(w)->Get_szText());
    }, nullptr));
  pMenu->close();
  pMenu->m_bVisible = 1;
  // Where each entry is drawn: the render callback records the offset it is given.
  static std::vector<std::pair<int, int>> s_vDrawn;
  s_vDrawn.clear();
  for (QvUIOneShot* e : vEntries)
    e->m_pRenderCallback = [](QvUIObject* w, int dx, int dy, void*) {
      s_vDrawn.push_back({dx + w->m_abox.x1, dy + w->m_abox.y1});
    };
  qvuiGetUltimateLiveInterface()->draw(0, 0);
  ASSERT_EQ(s_vDrawn.size(), 3u);
  EXPECT_EQ(s_vDrawn[0], std::make_pair(40, 0)) << "30 pixels higher than its place, on the window's bottom";
  const int y2 = s_vDrawn[1].second + vEntries[1]->m_abox.Get_nHeight() / 2;
  // A release at the drawn middle of "Two" runs it once, and hides the menu.
  Press(50, y2);
  EXPECT_TRUE(s_vPicked.empty());
  EXPECT_TRUE(vEntries[1]->m_bHighlighted);
  Release(50, y2);
  EXPECT_EQ(s_vPicked, (std::vector<std::string>{"Two"}));
  EXPECT_FALSE(pMenu->m_bVisible);
}

TEST_F(UIGroup, APressOutsideAnOpenMenuHidesItAndGoesOn) {
  Catcher* pUnder = new Catcher(300, 300, 400, 400);
  QvUIPopupMenu* pMenu = new QvUIPopupMenu(10, 10);
  pMenu->add_item("Entry", nullptr, nullptr);
  pMenu->close();
  pMenu->m_bVisible = 1;
  Press(350, 350);
  EXPECT_FALSE(pMenu->m_bVisible);
  EXPECT_EQ(pUnder->m_vHits.size(), 1u) << "the press reaches the widget under it";
  // The fly-over mark follows the pointer inside the menu only.
  pMenu->m_bVisible = 1;
  QvUIObject* pEntry = pMenu->Get_ziChild(0);
  pMenu->TrackMenusFlyOver(15, 15);
  EXPECT_TRUE(pEntry->m_bFlyOver);
  pMenu->TrackMenusFlyOver(500, 500);
  EXPECT_TRUE(pEntry->m_bFlyOver) << "outside the menu nothing changes";
}

TEST_F(UIGroup, AMenuBarPlacesButtonsSideBySideAndMenusBelowThem) {
  QvUIMenuBar* pBar = new QvUIMenuBar(0, 500, 20);
  const char* const aszFile[] = {"Open", "Save", nullptr};
  const char* const aszEdit[] = {"Undo", nullptr};
  pBar->add_submenu("File", aszFile, nullptr, nullptr);
  pBar->add_submenu("Edit", aszEdit, nullptr, nullptr);
  pBar->close();
  ASSERT_EQ(pBar->m_nChildren, 4);
  QvUIObject* pFile = pBar->Get_ziChild(0);
  QvUIObject* pFileMenu = pBar->Get_ziChild(1);
  QvUIObject* pEdit = pBar->Get_ziChild(2);
  QvUIObject* pEditMenu = pBar->Get_ziChild(3);
  EXPECT_EQ(pFile->m_abox.x1, 0);
  EXPECT_EQ(pEdit->m_abox.x1, pFile->m_abox.x2) << "the second button starts at the first one's right edge";
  EXPECT_EQ(pFile->m_abox.Get_nHeight(), 20);
  EXPECT_EQ(pFileMenu->m_abox.x1, pFile->m_abox.x1);
  EXPECT_EQ(pFileMenu->m_abox.y2, 0) << "each menu hangs directly below its button";
  EXPECT_EQ(pEditMenu->m_abox.x1, pEdit->m_abox.x1);
  EXPECT_EQ(pEditMenu->m_abox.y2, 0);
  EXPECT_EQ(pFile->m_pUserData, pFileMenu);
  EXPECT_EQ(pFile->m_iActiveMouseEdge, 254);
  // Opening one menu closes the other.
  pEditMenu->m_bVisible = 1;
  pFile->SetValue(1);
  QvUIMenuBar_drop_down_the_menu(pFile);
  EXPECT_TRUE(pFileMenu->m_bVisible);
  EXPECT_FALSE(pEditMenu->m_bVisible);
}

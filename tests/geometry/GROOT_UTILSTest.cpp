/*
 * Checks the conversions of QvRootUtils between item kinds, list roots, target slots, names and
 * drawing groups. Conversions that can fail return a bool and leave their output as it was, so the
 * tests preset the output and look for that value afterwards. The others answer with a fallback
 * root, which a caller can't tell from a real match. Loops over the enums pair with fixed expected
 * sets and counts, so a new enumerator or mapping may need a matching change here. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "geometry/GROOT_UTILS.h"

namespace {

// Lets the loops walk the item kinds by number from 0 up to QV_ITEMTYPE_COUNT.
qvItemType Type(int i) { return static_cast<qvItemType>(i); }

TEST(QvRootUtils, LibraryRootsHoldTheProjectAndTheSevenMediaItemKinds) {
  const struct {
    qvItemType eType;
    qvLibRoot eRoot;
  } cases[] = {{QV_ITEMTYPE_PROJECT, QV_LIBROOT_PROJECT},   {QV_ITEMTYPE_SLIDE, QV_LIBROOT_SLIDE},
               {QV_ITEMTYPE_AUDIO, QV_LIBROOT_AUDIO},       {QV_ITEMTYPE_MIDI, QV_LIBROOT_MIDI},
               {QV_ITEMTYPE_IMAGE, QV_LIBROOT_IMAGE},       {QV_ITEMTYPE_NOTATION, QV_LIBROOT_NOTATION},
               {QV_ITEMTYPE_GEOMETRY, QV_LIBROOT_GEOMETRY}, {QV_ITEMTYPE_MOVIE, QV_LIBROOT_MOVIE}};
  for (const auto& c : cases) {
    // Category is a root that no kind maps to, so a call that returned true without writing the
    // output would fail the next comparison.
    qvLibRoot eRoot = QV_LIBROOT_CATEGORY;
    EXPECT_TRUE(QvRootUtils::ItemType_To_LibRoot(c.eType, &eRoot));
    EXPECT_EQ(eRoot, c.eRoot);
  }
  // No other kind reaches a list, Category included; the out value stays as it was.
  int nMapped = 0;
  // The sweep also catches mappings the table above does not list. The eight hits are the project
  // and the seven media kinds, so a ninth mapped kind changes the count even if its root is a
  // valid one.
  for (int t = 0; t < static_cast<int>(QV_ITEMTYPE_COUNT); ++t) {
    qvLibRoot eRoot = QV_LIBROOT_MOVIE;
    if (QvRootUtils::ItemType_To_LibRoot(Type(t), &eRoot)) {
      ++nMapped;
      EXPECT_NE(eRoot, QV_LIBROOT_CATEGORY);
    } else {
      EXPECT_EQ(eRoot, QV_LIBROOT_MOVIE);
    }
  }
  EXPECT_EQ(nMapped, 8);
}

// The conversion adds 2 to the media number, so media 0 gives root 2 and media 6 gives root 8. It
// holds only while both enums keep the media kinds in the same order, and inserting a kind into
// just one of them breaks it.
TEST(QvRootUtils, MediaKindsMapToTheirLibraryListTwoFurtherOn) {
  for (int m = 0; m < 7; ++m) {
    const qvLibRoot eRoot = QvRootUtils::Get_eMedia_To_LibRoot(static_cast<qvMedia>(m));
    EXPECT_EQ(eRoot, m + 2);
    // The list of a media kind holds the items of that kind.
    qvLibRoot eOfType = QV_LIBROOT_CATEGORY;
    // The entries must stand in the order of qvMedia, because the media number is the index. Both
    // routes, from the media number and from the item kind, then have to reach the same list.
    const qvItemType types[] = {QV_ITEMTYPE_SLIDE,    QV_ITEMTYPE_AUDIO,    QV_ITEMTYPE_MIDI, QV_ITEMTYPE_IMAGE,
                                QV_ITEMTYPE_NOTATION, QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_MOVIE};
    ASSERT_TRUE(QvRootUtils::ItemType_To_LibRoot(types[m], &eOfType));
    EXPECT_EQ(eOfType, eRoot);
  }
  EXPECT_EQ(QvRootUtils::Get_wszLibRoot(QV_LIBROOT_CATEGORY), L"Category");
  EXPECT_EQ(QvRootUtils::Get_wszLibRoot(QV_LIBROOT_MIDI), L"Midi");
}

// Each slot may serve one kind only, or two kinds would overwrite each other's target. Inserting
// into the set reports false in second when the slot was already taken.
TEST(QvRootUtils, TargetSlotsBelongToOneKindEachAndLeaveTheSpecialSlotsFree) {
  std::set<int> slots;
  int nKinds = 0;
  for (int t = 0; t < static_cast<int>(QV_ITEMTYPE_COUNT); ++t) {
    qvTargetID eSlot = QV_TARGETID_UNUSED;
    if (!QvRootUtils::ItemType_To_TargetID(Type(t), &eSlot)) {
      EXPECT_EQ(eSlot, QV_TARGETID_UNUSED);
      continue;
    }
    ++nKinds;
    EXPECT_TRUE(slots.insert(eSlot).second) << "slot " << eSlot << " shared";
  }
  // The count is fixed so that a kind gaining or losing its slot is noticed. The three special
  // slots must not appear among those handed out.
  EXPECT_EQ(nKinds, 34);
  EXPECT_EQ(slots.count(QV_TARGETID_EDITABLE_ITEM), 0u);
  EXPECT_EQ(slots.count(QV_TARGETID_UNUSED), 0u);
  EXPECT_EQ(slots.count(QV_TARGETID_TOP_GEOMETRY), 0u);
  qvTargetID eSlot;
  for (qvItemType eType : {QV_ITEMTYPE_LIBRARY, QV_ITEMTYPE_CHORD, QV_ITEMTYPE_TRANSITION})
    EXPECT_FALSE(QvRootUtils::ItemType_To_TargetID(eType, &eSlot));
  // The assertion ends the test if the lookup fails, so eSlot is read only after it has been
  // written.
  ASSERT_TRUE(QvRootUtils::ItemType_To_TargetID(QV_ITEMTYPE_GEOMETRY, &eSlot));
  EXPECT_EQ(eSlot, QV_TARGETID_GEOMETRY);
}

// Each root must survive the trip through its item kind and the trip through its name. A kind
// without a root gives Point, the same answer as the point kind itself. The name lookup does
// report failure: it needs the exact text, so a capital letter or a leading blank is refused and
// the output stays.
TEST(QvRootUtils, GeometryRootsRoundTripAndUnknownTypesFallToPoint) {
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) {
    const qvGeoRoot eRoot = static_cast<qvGeoRoot>(r);
    EXPECT_EQ(QvRootUtils::Get_eGeoRoot(QvRootUtils::Get_eItemType(eRoot)), eRoot);
    qvGeoRoot eParsed = QV_GEOROOT_KEYFRAME;
    EXPECT_TRUE(QvRootUtils::Get_eGeoRoot(QvRootUtils::Get_wszGeoRoot(eRoot), &eParsed));
    EXPECT_EQ(eParsed, eRoot);
  }
  for (qvItemType eType : {QV_ITEMTYPE_CSCURVE, QV_ITEMTYPE_NURBSMESH, QV_ITEMTYPE_IOVERTEX, QV_ITEMTYPE_SLIDE})
    EXPECT_EQ(QvRootUtils::Get_eGeoRoot(eType), QV_GEOROOT_POINT);
  qvGeoRoot eRoot = QV_GEOROOT_ORTHO;
  EXPECT_FALSE(QvRootUtils::Get_eGeoRoot(L"Point", &eRoot));
  EXPECT_FALSE(QvRootUtils::Get_eGeoRoot(L" point", &eRoot));
  EXPECT_EQ(eRoot, QV_GEOROOT_ORTHO);
  EXPECT_TRUE(QvRootUtils::Get_eGeoRoot(L"point", &eRoot));
  EXPECT_EQ(eRoot, QV_GEOROOT_POINT);
}

// A root can be shaded, flat or neither, and the two sets have no member in common. Roots outside
// both must answer false to both questions.
TEST(QvRootUtils, GeometryDrawingGroups) {
  const std::set<int> shaded = {QV_GEOROOT_SURFACE, QV_GEOROOT_POLYMESH, QV_GEOROOT_GEOMETRY};
  const std::set<int> flat = {QV_GEOROOT_TRANSFORM, QV_GEOROOT_TEXSHAPE, QV_GEOROOT_POINT,
                              QV_GEOROOT_CURVE,     QV_GEOROOT_CAMERA,   QV_GEOROOT_LIGHT};
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) {
    const qvGeoRoot eRoot = static_cast<qvGeoRoot>(r);
    EXPECT_EQ(QvRootUtils::Get_bShadedType(eRoot), shaded.count(r) == 1) << r;
    EXPECT_EQ(QvRootUtils::Get_bFlatType(eRoot), flat.count(r) == 1) << r;
    // The scene class is tested as a range from Camera to Ortho, so it depends on the order of the
    // enum. A root inserted between those two is expected to be a scene root as well.
    const qvGeoClass eClass = r == QV_GEOROOT_GEOMETRY                            ? QV_GEOCLASS_OWN
                              : (r >= QV_GEOROOT_CAMERA && r <= QV_GEOROOT_ORTHO) ? QV_GEOCLASS_SCENE
                                                                                  : QV_GEOCLASS_SHARED;
    EXPECT_EQ(QvRootUtils::Get_eGeoClass(eRoot), eClass) << r;
  }
}

// For the twelve kinds in the table the two conversions undo each other.
TEST(QvRootUtils, SlideRootsMapTheirKindsButNotCanvasOrTransition) {
  const struct {
    qvItemType eType;
    qvSlideRoot eRoot;
  } cases[] = {{QV_ITEMTYPE_COMMENT, QV_SLIDEROOT_COMMENT}, {QV_ITEMTYPE_TRACK, QV_SLIDEROOT_TRACK},
               {QV_ITEMTYPE_REGION, QV_SLIDEROOT_REGION},   {QV_ITEMTYPE_CLIP, QV_SLIDEROOT_CLIP},
               {QV_ITEMTYPE_EXSTEP, QV_SLIDEROOT_EXERCISE}, {QV_ITEMTYPE_NOTE, QV_SLIDEROOT_NOTE},
               {QV_ITEMTYPE_CHORD, QV_SLIDEROOT_CHORD},     {QV_ITEMTYPE_DRUMS, QV_SLIDEROOT_DRUMS},
               {QV_ITEMTYPE_PROGRAM, QV_SLIDEROOT_PROGRAM}, {QV_ITEMTYPE_SECTION, QV_SLIDEROOT_SECTION},
               {QV_ITEMTYPE_CHANGE, QV_SLIDEROOT_CHANGE},   {QV_ITEMTYPE_MELODY, QV_SLIDEROOT_MELODY}};
  for (const auto& c : cases) {
    EXPECT_EQ(QvRootUtils::Get_eSlideRoot(c.eType), c.eRoot);
    EXPECT_EQ(QvRootUtils::Get_eItemType(c.eRoot), c.eType);
  }
  // Transition converts in one direction only: its root gives the transition kind, but that kind
  // falls back to the slide canvas. Going from root to kind and back thus turns Transition into
  // SlideCanvas.
  EXPECT_EQ(QvRootUtils::Get_eSlideRoot(QV_ITEMTYPE_TRANSITION), QV_SLIDEROOT_SLIDECANVAS);
  EXPECT_EQ(QvRootUtils::Get_eItemType(QV_SLIDEROOT_TRANSITION), QV_ITEMTYPE_TRANSITION);
  EXPECT_EQ(QvRootUtils::Get_eSlideRoot(QV_ITEMTYPE_CANVAS), QV_SLIDEROOT_SLIDECANVAS);
  const std::set<int> own = {QV_SLIDEROOT_TRACK,    QV_SLIDEROOT_SECTION, QV_SLIDEROOT_COMMENT, QV_SLIDEROOT_CLIP,
                             QV_SLIDEROOT_EXERCISE, QV_SLIDEROOT_PROGRAM, QV_SLIDEROOT_CHANGE};
  // The default is the shared class, so a slide root added without an entry in the set above is
  // expected to be shared.
  for (int r = 0; r < QV_SLIDEROOT_COUNT; ++r)
    EXPECT_EQ(QvRootUtils::Get_eGeoClass(static_cast<qvSlideRoot>(r)),
              own.count(r) ? QV_GEOCLASS_OWN : QV_GEOCLASS_SHARED);
}

TEST(QvRootUtils, TrackEditAndNotationRoots) {
  EXPECT_EQ(QvRootUtils::Get_eItemType(QV_TRACKROOT_REGION), QV_ITEMTYPE_REGION);
  EXPECT_EQ(QvRootUtils::Get_eItemType(QV_EDITROOT_NOTE), QV_ITEMTYPE_NOTE);
  // A slide is no track content, yet the answer is Region, so the result alone does not prove that
  // the kind belongs on a track.
  EXPECT_EQ(QvRootUtils::Get_eTrackRoot(QV_ITEMTYPE_SLIDE), QV_TRACKROOT_REGION);
  EXPECT_EQ(QvRootUtils::Get_eNotaRoot(QV_ITEMTYPE_AUTONOTATION), QV_NOTAROOT_AUTONOTATION);
  EXPECT_EQ(QvRootUtils::Get_eNotaRoot(QV_ITEMTYPE_STAFFCURSOR), QV_NOTAROOT_STAFFCURSOR);
  EXPECT_EQ(QvRootUtils::Get_eNotaRoot(QV_ITEMTYPE_STAFFGROUP), QV_NOTAROOT_STAFFGROUP);
  EXPECT_EQ(QvRootUtils::Get_eNotaRoot(QV_ITEMTYPE_STAFF), QV_NOTAROOT_STAFF);
  // None falls back to Staff, while the Other root gives None. Other therefore does not come back
  // from a round trip but ends as Staff.
  EXPECT_EQ(QvRootUtils::Get_eNotaRoot(QV_ITEMTYPE_NONE), QV_NOTAROOT_STAFF);
  EXPECT_EQ(QvRootUtils::Get_eItemType(QV_NOTAROOT_OTHER), QV_ITEMTYPE_NONE);
}

TEST(QvRootUtils, DrawFilterDrawsEveryRootInEveryMode) {
  for (int m = 0; m < 4; ++m) {
    for (bool bFlag : {false, true}) {
      // The array starts out all false, so each true found afterwards was written by the call.
      // Neither the mode nor the flag changes the result.
      bool abDraw[QV_GEOROOT_COUNT] = {};
      EXPECT_TRUE(QvRootUtils::Get_bDrawFilter(static_cast<qvGeoDrawMode>(m), abDraw, bFlag));
      for (bool b : abDraw) EXPECT_TRUE(b);
    }
  }
}

}  // namespace

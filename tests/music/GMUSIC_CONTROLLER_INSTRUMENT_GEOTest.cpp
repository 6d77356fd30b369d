// The controller's lit notes on the target slide's 3D instrument: keys tilt and take the note
// materials (or show their dots), dot notes show on lit frets and strings point at the highest lit
// one, nothing is marked modified, and updates from other threads wait for the document's thread.
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "basics/QvBasicsState.h"
#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PROCESSSTATE.h"

namespace {

// The target slide's instrument, and which thread the caller is on.
class QvTargetHost : public QvChordCellsHost {
public:
  // When m_bSlide is false the two outputs stay untouched, so a caller may read them only after a
  // true result.
  bool Get_bTargetSlideInstrument(qvInstrument* pe, unsigned* pzi) override {
    if (!m_bSlide) return false;
    *pe = m_eInstrument;
    *pzi = m_ziModel;
    return true;
  }
  // This answers from a flag and not from the real thread id, so a test can make its own thread
  // count as foreign. The flag is not locked: set it only while no second thread is running.
  bool Get_bDocumentThread() override { return m_bDocumentThread; }
  bool m_bSlide = true;
  qvInstrument m_eInstrument = QV_INSTRUMENT_KEYBOARD;
  unsigned m_ziModel = 0;
  bool m_bDocumentThread = true;
};

// Both getters look names up with operator[], so a preference missing from the maps reads as false
// or 0 and is inserted on the way. Tests change the maps directly, and later lookups see the new
// value.
class QvLightPrefs : public QvItemHost {
public:
  bool Get_bPreference(const std::wstring& wsz) override { return m_mapFlags[wsz]; }
  int Get_iPreference(const std::wstring& wsz) override { return m_mapInts[wsz]; }
  std::map<std::wstring, bool> m_mapFlags{{L"General.ShadedKeys", true}, {L"General.HilightedStrings", true}};
  std::map<std::wstring, int> m_mapInts{{L"General.StringedDots", 0}};
};

// The front end's event loop, keeping what is posted to the main thread.
class QvQueuePlatform final : public QvOSPlatform {
public:
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
  // The function is stored and not run, which lets a test look at the scene before the update
  // takes place. The lock is needed because the notes come from a second thread.
  bool PostToMainThread(std::function<void()> fn) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vfn.push_back(std::move(fn));
    return true;
  }
  // Moving the vector out leaves the member empty, so each call returns just what was posted since
  // the one before.
  std::vector<std::function<void()>> Take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::move(m_vfn);
  }

private:
  std::mutex m_mutex;
  std::vector<std::function<void()>> m_vfn;
};

constexpr qvNote N(int n) { return static_cast<qvNote>(n); }

// Puts a controller, its hosts and a six-key model in place for each test. The model is registered
// with the shared modeler, where the controller finds it through the instrument and model index
// that m_spTarget reports.
class GeoInstrumentLights : public ::testing::Test {
protected:
  GeoInstrumentLights() {
    m_spController->Init();
    // The slot number is the meaning here: 0 is the black key's look, 1 the white key's, 2 the lit
    // root's and 3 any other lit note's. The order of m_awszKbMaterials must match.
    for (int zi = 0; zi < 4; ++zi)
      m_spKeyboard->m_spStringedMaterials[static_cast<std::size_t>(zi)] =
          Make<QvMaterial>(std::wstring(m_awszKbMaterials[zi]).c_str());
    // C4, C♯4, E4, G4 and two keys above the on-screen keyboard's 96 cells.
    for (const int n : {60, 61, 64, 67, 100, 103}) {
      const boost::shared_ptr<QvGeometry> spKey = Key(n);
      m_spKeyboard->m_mapNoteGeometries[N(n)] = spKey;
    }
    // The modeler is shared and outlives the fixture, so the destructor has to take this entry out
    // again, or a later test would find the old keyboard.
    QvGeoModeler::Get_spGeoModeler()->Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD, m_spKeyboard);
    m_spKeyboard->m_bModified = false;
  }
  ~GeoInstrumentLights() override {
    QvGeoModeler::Get_spGeoModeler()->Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD, {});
  }
  // Builds a key whose first child is its dot, which is why tests reach the dot with
  // Get_spGeometry(0). The dot starts hidden, so a visible one was shown by the controller. The
  // modified flags are cleared last, after the calls that build the key, so that set-up leaves no
  // mark.
  static boost::shared_ptr<QvGeometry> Key(int n) {
    const boost::shared_ptr<QvGeometry> spKey = Make<QvGeometry>(L"Key", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
    const boost::shared_ptr<QvGeometry> spDot = Make<QvGeometry>(L"Dot", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
    spDot->m_bVisible = false;
    spKey->Add(spDot, true);
    spKey->Set_eNote(N(n));
    spKey->m_bModified = spDot->m_bModified = false;
    return spKey;
  }
  // Ask only for the six notes the constructor adds. The lookup uses operator[], so any other note
  // would insert an empty pointer into the model's map, and the tests would dereference it.
  boost::shared_ptr<QvGeometry> KeyOf(int n) { return m_spKeyboard->m_mapNoteGeometries[N(n)]; }
  // An empty result stands for no material, which is how a test tells that a key was left without
  // one.
  std::wstring MaterialOf(const boost::shared_ptr<QvGeometry>& sp) {
    const boost::shared_ptr<QvMaterial> spMaterial = sp->Get_spTexShapeMaterial();
    return spMaterial ? spMaterial->Get_wszName() : L"";
  }
  // Sends a note by its MIDI number. The two zeros are the string and fret places that Fret fills
  // for a guitar.
  void Play(int n, bool bOn, bool bRoot = false) {
    m_spController->Set_eNotes(m_spSource, N(n), QV_INSTRUMENT_KEYBOARD,
                               bOn ? QV_MIDICOMMAND_NOTE_ON : QV_MIDICOMMAND_NOTE_OFF, 0, 0, bRoot);
  }

  const wchar_t* m_awszKbMaterials[4] = {L"Ebony", L"Ivory", L"NoteTonic", L"Note"};
  boost::shared_ptr<QvTargetHost> m_spTarget = boost::make_shared<QvTargetHost>();
  // Members are initialised in declaration order, so each host object has to stand before the
  // scope that installs it. Destruction runs backwards, which ends the scope before this fixture
  // lets go of the object.
  QvScopedHost<QvChordCellsHost> m_target{m_spTarget};
  boost::shared_ptr<QvLightPrefs> m_spPrefs = boost::make_shared<QvLightPrefs>();
  QvScopedHost<QvItemHost> m_prefs{m_spPrefs};
  boost::shared_ptr<QvControllerInstrument> m_spController = boost::make_shared<QvControllerInstrument>();
  QvScopedHost<QvControllerInstrument> m_controller{m_spController};
  boost::shared_ptr<QvGeometry> m_spKeyboard =
      Make<QvGeometry>(L"Keyboard", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_KEYBOARD, 0u);
  boost::shared_ptr<QvItem> m_spSource = Make<QvGeometry>(L"Chord source", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
};

}  // namespace

TEST_F(GeoInstrumentLights, AShadedChordTiltsItsKeysInTheNoteColoursAndReleasingRestoresThem) {
  // C major with C4 the root; C♯4 stays up.
  Play(60, true, true);
  Play(64, true);
  Play(67, true);
  struct Row {
    int n;
    double fAngle;
    const wchar_t* wszMaterial;
  };
  // Keys are built without a material, so the last two rows check more than an absence of light:
  // an update in shaded mode also gives unlit keys their resting look, Ebony for the black key 61
  // and Ivory for the white key 100.
  for (const Row& r : {Row{60, 5.0, L"NoteTonic"}, Row{64, 5.0, L"Note"}, Row{67, 5.0, L"Note"}, Row{61, 0.0, L"Ebony"},
                       Row{100, 0.0, L"Ivory"}}) {
    SCOPED_TRACE(r.n);
    EXPECT_EQ(KeyOf(r.n)->Get_vRotation().m_fX, r.fAngle);
    EXPECT_EQ(MaterialOf(KeyOf(r.n)), r.wszMaterial);
    EXPECT_FALSE(KeyOf(r.n)->Get_spGeometry(0)->m_bVisible) << "shaded keys show no dots";
  }
  // All three are white keys, so each has to return to Ivory, the root included, although it was
  // lit in a different material.
  for (const int n : {60, 64, 67}) Play(n, false);
  for (const int n : {60, 64, 67}) {
    EXPECT_EQ(KeyOf(n)->Get_vRotation().m_fX, 0.0);
    EXPECT_EQ(MaterialOf(KeyOf(n)), L"Ivory");
  }
  // Lighting is no edit.
  EXPECT_TRUE(QvItem::m_bUseModifiedFlag);
  // Key cleared the keys' flags and the constructor cleared the keyboard's, so a true value here
  // would come from lighting or releasing. The texture shape is checked as well because the
  // material is changed through it.
  for (const int n : {60, 64}) {
    EXPECT_FALSE(KeyOf(n)->m_bModified) << n;
    EXPECT_FALSE(KeyOf(n)->Get_spTexShape()->m_bModified) << n;
  }
  EXPECT_FALSE(m_spKeyboard->m_bModified);
}

TEST_F(GeoInstrumentLights, UnshadedKeysTiltAndShowTheirDotsPointingAtTheSource) {
  // The controller is already initialised at this point, so the test also relies on the preference
  // being read when notes are lit and not once at start-up.
  m_spPrefs->m_mapFlags[L"General.ShadedKeys"] = false;
  Play(61, true, true);
  Play(64, true);
  const boost::shared_ptr<QvGeometry> spRootDot = KeyOf(61)->Get_spGeometry(0);
  EXPECT_EQ(KeyOf(61)->Get_vRotation().m_fX, 5.0);
  EXPECT_TRUE(spRootDot->m_bVisible);
  EXPECT_EQ(MaterialOf(spRootDot), L"NoteTonic");
  EXPECT_EQ(MaterialOf(KeyOf(64)->Get_spGeometry(0)), L"Note");
  // The dot has to refer to the very item passed to Set_eNotes, so the pointers are compared.
  EXPECT_EQ(spRootDot->Get_spItem_NOTE_SOURCE(), m_spSource);
  EXPECT_EQ(MaterialOf(KeyOf(61)), L"") << "the key keeps its own look";
  EXPECT_FALSE(KeyOf(60)->Get_spGeometry(0)->m_bVisible);
}

TEST_F(GeoInstrumentLights, TheTopKeysAboveTheOnScreenKeyboardLightByTheirMidiNote) {
  // 100 and 103 (E7, G7) have no key on the 96-key on-screen keyboard but are keys of the 3D one.
  Play(103, true);
  EXPECT_EQ(KeyOf(103)->Get_vRotation().m_fX, 5.0);
  EXPECT_EQ(MaterialOf(KeyOf(103)), L"Note");
  // The neighbour stays up, so 103 was matched by its own number and not moved to another key.
  EXPECT_EQ(KeyOf(100)->Get_vRotation().m_fX, 0.0);
  Play(103, false);
  EXPECT_EQ(KeyOf(103)->Get_vRotation().m_fX, 0.0);
}

TEST_F(GeoInstrumentLights, ClearingTheNotesLeavesNoKeyDown) {
  Play(60, true);
  Play(103, true);
  m_spController->Reset_bOn_All();
  m_spController->Update_GeoInstrument();
  // One note lies within the 96 cells and one above them, so a reset that cleared only the cells
  // would leave 103 down.
  for (const int n : {60, 103}) EXPECT_EQ(KeyOf(n)->Get_vRotation().m_fX, 0.0) << n;
}

TEST_F(GeoInstrumentLights, WithoutATargetSlideOrItsModelNothingChanges) {
  m_spTarget->m_bSlide = false;
  Play(60, true);
  EXPECT_EQ(KeyOf(60)->Get_vRotation().m_fX, 0.0);
  m_spTarget->m_bSlide = true;
  m_spTarget->m_eInstrument = QV_INSTRUMENT_GUITAR;  // a model not generated yet
  // Note 60 was played and not released. With a slide present again, the key stays up because the
  // target names a guitar, for which this fixture registers no model.
  m_spController->Update_GeoInstrument();
  EXPECT_EQ(KeyOf(60)->Get_vRotation().m_fX, 0.0);
}

TEST_F(GeoInstrumentLights, NotesFromAnotherThreadWaitForTheDocumentsThreadInOneUpdate) {
  const boost::shared_ptr<QvQueuePlatform> spPlatform = boost::make_shared<QvQueuePlatform>();
  const QvScopedHost<QvOSPlatform> platform(spPlatform);
  m_spTarget->m_bDocumentThread = false;
  // The thread flag is set before the thread starts and changed again only after the join, so the
  // two threads do not race on it.
  std::thread input([this] {
    Play(60, true);
    Play(64, true);
  });
  input.join();
  // The scene is the view's: untouched until the main loop runs the one posted update.
  EXPECT_EQ(KeyOf(60)->Get_vRotation().m_fX, 0.0);
  std::vector<std::function<void()>> vfn = spPlatform->Take();
  // This has to be an ASSERT, because the test goes on to call vfn[0]. Two notes with one entry
  // show that the second joined the update already waiting.
  ASSERT_EQ(vfn.size(), 1u);
  // Set before the call, so that the posted update finds itself on the document's thread.
  m_spTarget->m_bDocumentThread = true;
  vfn[0]();
  EXPECT_EQ(KeyOf(60)->Get_vRotation().m_fX, 5.0);
  EXPECT_EQ(KeyOf(64)->Get_vRotation().m_fX, 5.0);
  // Once it ran, the next note from the other thread posts again.
  m_spTarget->m_bDocumentThread = false;
  // This call runs on the test's own thread, but the flag makes it count as another one. Take
  // emptied the queue earlier, so the single entry is a new post.
  Play(67, true);
  EXPECT_EQ(spPlatform->Take().size(), 1u);
}

// ---- Guitar ----

namespace {

// Adds a six-string guitar beside the keyboard that the base constructor registered, and points
// the target at it. The derived destructor runs first and removes the guitar, then the base
// removes the keyboard.
class GeoStringedLights : public GeoInstrumentLights {
protected:
  GeoStringedLights() {
    m_spTarget->m_eInstrument = QV_INSTRUMENT_GUITAR;
    // Slots are 0 for the root, 1 for other notes and 2 for the single red colour. The list is
    // kept so that tests can compare material pointers and not just names.
    for (const wchar_t* wsz : {L"NoteTonic", L"Note", L"NoteRed"}) m_vspMaterials.push_back(Make<QvMaterial>(wsz));
    for (std::size_t zi = 0; zi < 3; ++zi) m_spGuitar->m_spStringedMaterials[zi] = m_vspMaterials[zi];
    for (unsigned s = 0; s < 6; ++s) {
      // Only these frets have dots. Dot uses operator[], so asking for another fret would insert
      // an empty pointer.
      for (unsigned f : {0u, 3u, 7u}) {
        const boost::shared_ptr<QvGeometry> spDot = Make<QvGeometry>(L"DotNote", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0u);
        spDot->m_bVisible = false;
        m_spGuitar->m_mapDotNotes[s][f] = spDot;
      }
      m_spGuitar->m_mapStringCurves[s] = Make<QvNuCurve>(4);
    }
    QvGeoModeler::Get_spGeoModeler()->Set_spGeometry_eGeoInstrument(m_eModel, m_spGuitar);
  }
  ~GeoStringedLights() override { QvGeoModeler::Get_spGeoModeler()->Set_spGeometry_eGeoInstrument(m_eModel, {}); }
  // Lights by position: string 0 is the lowest and 5 the highest, and fret 0 is the open string.
  // The note argument is a constant 0, so the string and fret alone say what is lit.
  void Fret(int s, int f, bool bOn, bool bRoot = false) {
    m_spController->Set_eNotes(m_spSource, N(0), QV_INSTRUMENT_GUITAR,
                               bOn ? QV_MIDICOMMAND_NOTE_ON : QV_MIDICOMMAND_NOTE_OFF, s, f, bRoot);
  }
  boost::shared_ptr<QvGeometry> Dot(unsigned s, unsigned f) { return m_spGuitar->m_mapDotNotes[s][f]; }
  // The curve holds its dot by a weak pointer. An empty result means the string is not
  // highlighted.
  boost::shared_ptr<QvGeometry> NoteOf(unsigned s) {
    return m_spGuitar->m_mapStringCurves[s]->m_wpNoteGeometry.lock();
  }

  qvGeoInstrument m_eModel = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(QV_INSTRUMENT_GUITAR, 0);
  std::vector<boost::shared_ptr<QvMaterial>> m_vspMaterials;
  boost::shared_ptr<QvGeometry> m_spGuitar = Make<QvGeometry>(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0u);
};

}  // namespace

TEST_F(GeoStringedLights, LitFretsShowTheirDotsInTheChosenColoursAndHighlightTheirStrings) {
  struct Case {
    int eDots;
    const wchar_t* wszRoot;
    const wchar_t* wszOther;
  };
  for (const Case& c : {Case{0, L"NoteTonic", L"Note"}, Case{1, L"NoteRed", L"NoteRed"}}) {
    SCOPED_TRACE(c.eDots);
    m_spPrefs->m_mapInts[L"General.StringedDots"] = c.eDots;
    Fret(5, 3, true, true);  // G4 on the top string, the root
    Fret(5, 7, true);
    Fret(1, 0, true);
    EXPECT_TRUE(Dot(5, 3)->m_bVisible);
    EXPECT_TRUE(Dot(5, 7)->m_bVisible);
    EXPECT_FALSE(Dot(5, 0)->m_bVisible);
    // The comparison is by pointer, and the names in the case only label a failure. With eDots 0
    // the root takes slot 0 and the other note slot 1; with eDots 1 both take slot 2.
    EXPECT_EQ(Dot(5, 3)->Get_spTexShapeMaterial(), m_vspMaterials[c.eDots == 1 ? 2 : 0]) << c.wszRoot;
    EXPECT_EQ(Dot(5, 7)->Get_spTexShapeMaterial(), m_vspMaterials[c.eDots == 1 ? 2 : 1]) << c.wszOther;
    // The string is highlighted up to its highest lit fret.
    EXPECT_EQ(NoteOf(5), Dot(5, 7));
    EXPECT_EQ(NoteOf(1), Dot(1, 0));
    EXPECT_FALSE(NoteOf(0));
    EXPECT_EQ(Dot(5, 3)->Get_spItem_NOTE_SOURCE(), m_spSource);
    // Both rounds share one fixture, so this also clears the lit notes before the next colour
    // choice is tried.
    m_spController->Reset_bOn_All();
    m_spController->Update_GeoInstrument();
    EXPECT_FALSE(Dot(5, 3)->m_bVisible);
    EXPECT_FALSE(NoteOf(5)) << "nothing lit, nothing highlighted";
  }
}

TEST_F(GeoStringedLights, WithoutHighlightedStringsNoStringPointsAtADot) {
  m_spPrefs->m_mapFlags[L"General.HilightedStrings"] = false;
  Fret(2, 7, true);
  // The dot still shows, so the preference governs the strings alone.
  EXPECT_TRUE(Dot(2, 7)->m_bVisible);
  for (unsigned s = 0; s < 6; ++s) EXPECT_FALSE(NoteOf(s)) << s;
}

// ---- Seven and eight strings ----

namespace {

// A seven- or eight-string model's dots carry their pitches; its strings above the low ones are
// the controller's six.
class GeoExtendedStringLights : public GeoStringedLights {
protected:
  // Replaces the scene with a fresh model whose dots are all hidden, so nothing shown for an
  // earlier case carries over. It needs m_vspMaterials from the base constructor.
  void Build(qvGuitarModel eGuitar) {
    m_spTarget->m_ziModel = static_cast<unsigned>(eGuitar);
    m_eExtended = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(QV_INSTRUMENT_GUITAR, m_spTarget->m_ziModel);
    m_spScene = Make<QvGeometry>(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, m_spTarget->m_ziModel);
    for (std::size_t zi = 0; zi < 3; ++zi) m_spScene->m_spStringedMaterials[zi] = m_vspMaterials[zi];
    // Open strings from low to high as MIDI notes. The top six, 40 to 64, are the same in both
    // lists, so controller string s is index s + 1 on seven strings and s + 2 on eight.
    const std::vector<int> vOpen = QvGeoUtils::Get_nGeoInstrumentStrings(m_eExtended) == 8
                                       ? std::vector<int>{30, 35, 40, 45, 50, 55, 59, 64}
                                       : std::vector<int>{35, 40, 45, 50, 55, 59, 64};
    for (unsigned s = 0; s < vOpen.size(); ++s)
      for (unsigned f = 0; f < 8; ++f) {
        const boost::shared_ptr<QvGeometry> spDot = Make<QvGeometry>(L"DotNote", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0u);
        spDot->m_bVisible = false;
        // A dot's pitch is its open string plus the fret, so index 1, fret 3 on seven strings is
        // 40 + 3 = 43. With eight frets the strings overlap and a pitch can have two dots, which
        // is why the choice of string needs testing.
        spDot->Set_eNote(N(vOpen[s] + static_cast<int>(f)));
        m_spScene->m_mapDotNotes[s][f] = spDot;
      }
    QvGeoModeler::Get_spGeoModeler()->Set_spGeometry_eGeoInstrument(m_eExtended, m_spScene);
  }
  ~GeoExtendedStringLights() override { QvGeoModeler::Get_spGeoModeler()->Set_spGeometry_eGeoInstrument(m_eExtended, {}); }
  // The dots shown, as (string index, fret).
  std::vector<std::pair<unsigned, unsigned>> Shown() {
    std::vector<std::pair<unsigned, unsigned>> v;
    // The loop runs to 8 for both models. On seven strings the last index has no dots and adds
    // nothing.
    for (unsigned s = 0; s < 8; ++s)
      for (const auto& entry : m_spScene->m_mapDotNotes[s])
        if (entry.second->m_bVisible) v.emplace_back(s, entry.first);
    return v;
  }

  qvGeoInstrument m_eExtended = QV_GEOINSTRUMENT_SEVEN_STRING;
  boost::shared_ptr<QvGeometry> m_spScene;
};

}  // namespace

TEST_F(GeoExtendedStringLights, NotesLightTheDotOfTheirPitchOnSevenAndEightStrings) {
  struct Case {
    qvGuitarModel eGuitar;
    int iNote;          // a written note (five-line staff), or -1 for the fret below
    int ziCellString;   // the controller's string and fret
    int ziCellFret;
    std::vector<std::pair<unsigned, unsigned>> vShown;
  };
  // Several pitches have two dots, of which one may light. Cell 0,2 on eight strings is 40 + 2 =
  // 42, which is also 35 + 7 on the B string, yet only {2, 2} is expected. Note 45 on seven
  // strings is 40 + 5 as well as the open string at index 2, and the open one wins. Note 30 lies
  // below the lowest open string, 35, so the list is empty.
  const Case aCases[] = {
      // The controller's strings are the model's top six: its E2 is string index 1 (or 2).
      {QV_GUITARMODEL_SEVEN_STRING, -1, 0, 0, {{1, 0}}},
      {QV_GUITARMODEL_SEVEN_STRING, -1, 5, 3, {{6, 3}}},
      {QV_GUITARMODEL_EIGHT_STRING, -1, 0, 2, {{2, 2}}},
      // Below E2 the low strings take the pitch: B1 open, D2 at the third fret.
      {QV_GUITARMODEL_SEVEN_STRING, 35, 0, 0, {{0, 0}}},
      {QV_GUITARMODEL_SEVEN_STRING, 38, 0, 0, {{0, 3}}},
      // On eight strings B1 is the B string's open note, not the F# string's fifth fret.
      {QV_GUITARMODEL_EIGHT_STRING, 35, 0, 0, {{1, 0}}},
      {QV_GUITARMODEL_EIGHT_STRING, 30, 0, 0, {{0, 0}}},
      {QV_GUITARMODEL_EIGHT_STRING, 33, 0, 0, {{0, 3}}},
      // A note on the six strings stays there; one beneath every string lights nothing.
      {QV_GUITARMODEL_SEVEN_STRING, 45, 0, 0, {{2, 0}}},
      {QV_GUITARMODEL_SEVEN_STRING, 30, 0, 0, {}},
  };
  m_spTarget->m_eInstrument = QV_INSTRUMENT_GUITAR;
  m_spController->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  // With this setting root and other notes share slot 2, so the material check below holds for
  // each case.
  m_spPrefs->m_mapInts[L"General.StringedDots"] = 1;
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::to_string(c.eGuitar) + " note " + std::to_string(c.iNote) + " cell " + std::to_string(c.ziCellString) +
                 "," + std::to_string(c.ziCellFret));
    Build(c.eGuitar);
    // Written notes are not released at the end of a round, so this call with no note has to drop
    // the previous one. Otherwise the case for 38 would still show the dot of 35.
    m_spController->Set_eNotes(QV_INSTRUMENT_GUITAR, {}, true, QV_MIDICOMMAND_NOTE_ON);
    if (c.iNote >= 0)
      m_spController->Set_eNotes(QV_INSTRUMENT_GUITAR, Make<QvNote>(N(c.iNote)), false, QV_MIDICOMMAND_NOTE_ON);
    else
      Fret(c.ziCellString, c.ziCellFret, true);
    m_spController->Update_GeoInstrument();
    // Comparing the whole list also catches a second dot of the same pitch.
    EXPECT_EQ(Shown(), c.vShown);
    for (const auto& dot : c.vShown)
      EXPECT_EQ(m_spScene->m_mapDotNotes[dot.first][dot.second]->Get_spTexShapeMaterial(), m_vspMaterials[2]) << "NoteRed";
    // Notes lit by string and fret are released here, with the same position that lit them, so
    // that they do not show in the next case.
    if (c.iNote < 0) Fret(c.ziCellString, c.ziCellFret, false);
  }
}

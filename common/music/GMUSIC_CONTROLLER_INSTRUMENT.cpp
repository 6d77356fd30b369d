// QvControllerInstrument's model: the cells and their grids, the singleton, copying, and the
// switching of one cell.
//
// Sections:
// ---- Statics ----
// ---- QvInstrCell ----
// ---- Construction and copying ----
// ---- Singleton ----
// ---- Instrument shown ----
// ---- Cells ----
// ---- Switching and reading one cell ----
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include <algorithm>
#include <cstddef>
#include <ctime>

#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_UTILS.h"

// ---- Statics ----

std::recursive_mutex QvControllerInstrument::m_mutex;
// One copy exists for all controllers, so flipping the tab through a temporary or copied
// controller also flips it for the main one.
bool QvControllerInstrument::m_bTabFlipped = false;
float QvControllerInstrument::m_fAnimatedFlip = 1.0f;
bool QvControllerInstrument::m_bKeyWasPressed = false;
std::vector<QvInstrEntry> QvControllerInstrument::s_vInstrEntries;
// A program starts with recording off and typed keys playing notes; both switches are static, so
// they survive a controller's Reset and the change to a temporary controller.
bool QvControllerInstrument::s_bRecordingInput = false;
bool QvControllerInstrument::s_bAlphanumericInput = true;

namespace {

// The pointer is a function-local static, made on first use, so a sound layer that installs itself
// during static initialisation still finds it constructed. It is handed out by reference so that
// the setter below replaces this one pointer.
boost::shared_ptr<QvInstrumentSound>& Get_rspSound() {
  static boost::shared_ptr<QvInstrumentSound> spSound(new QvInstrumentSound());
  return spSound;
}

// Empty while no temporary controller is set. The reference is to shared state, so every caller
// takes m_mutex before reading or replacing it.
boost::shared_ptr<QvControllerInstrument>& Get_rspTemp() {
  static boost::shared_ptr<QvControllerInstrument> spTemp;
  return spTemp;
}

// Turns the enum into an index of the 3D model table, or -1 for a value outside it. Both callers
// test the sign before they index.
int Get_ziInstrument(qvInstrument eInstrument) {
  const int zi = static_cast<int>(eInstrument);
  return zi >= 0 && zi < QV_CONTROLLER_INSTRUMENTS ? zi : -1;
}

// Each kind's row's model for the on-screen instrument.
std::array<qvGeoInstrument, QV_CONTROLLER_INSTRUMENTS> Get_aeDefaultGeoInstruments() {
  std::array<qvGeoInstrument, QV_CONTROLLER_INSTRUMENTS> ae{};
  for (int zi = 0; zi < QV_CONTROLLER_INSTRUMENTS; ++zi)
    ae[static_cast<std::size_t>(zi)] = QvInstrumentKind::Of(static_cast<qvInstrument>(zi)).eControllerModel;
  return ae;
}

// Serves the neck grids (fret, then string) and the drum grid (track, then step); the first index
// is always the outer array's. The drum grid is 12 by 17, so (11, 16) is its last cell and (11,
// 17) gives an empty pointer. An index in range can still give an empty pointer, when no cell was
// made there.
template <class TGrid>
boost::shared_ptr<QvInstrCell> Get_spGridCell(TGrid& grid, int zi, int zj) {
  if (zi < 0 || zj < 0 || zi >= static_cast<int>(grid.size()) || zj >= static_cast<int>(grid[0].size())) return {};
  return grid[zi][zj];
}

boost::shared_ptr<QvInstrCell> Get_spListCell(std::vector<boost::shared_ptr<QvInstrCell>>& vspCells, int zi) {
  if (zi < 0 || zi >= static_cast<int>(vspCells.size())) return {};
  return vspCells[zi];
}

}  // namespace

boost::shared_ptr<QvInstrumentSound> QvInstrumentSound::Get_spInstrumentSound() { return Get_rspSound(); }

// An empty pointer puts a fresh default in place, which keeps the getter from ever returning null.
// Whoever already holds the previous sound keeps that object alive and goes on using it.
void QvInstrumentSound::Set_spInstrumentSound(const boost::shared_ptr<QvInstrumentSound>& spSound) {
  Get_rspSound() = spSound ? spSound : boost::shared_ptr<QvInstrumentSound>(new QvInstrumentSound());
}

// ---- QvInstrCell ----

QvInstrCell::QvInstrCell() : QvInstrCell(QV_INSTRUMENT_KEYBOARD, QV_NOTE_PITCHCLASS_C, 0.0f, false, false) {}

QvInstrCell::QvInstrCell(qvInstrument eInstrument, qvNote eNote, float fSize, bool bOn, bool bRootNote)
    : QvItem(QV_ITEMTYPE_INSTRCELL),
      m_eInstrument(eInstrument),
      m_eNote(eNote),
      m_fSize(fSize),
      m_bOn(bOn),
      m_bRootNote(bRootNote),
      m_nStepValue(0),
      m_nTicksOn(0),
      m_nTicksOff(0) {}

// A copy of a lit cell is lit too, but its note source is empty and both clock readings start at
// 0, so it cannot tell who lit it or when.
QvInstrCell::QvInstrCell(const QvInstrCell& source)
    : QvItem(source),
      m_eInstrument(source.m_eInstrument),
      m_eNote(source.m_eNote),
      m_fSize(source.m_fSize),
      m_bOn(source.m_bOn),
      m_bRootNote(source.m_bRootNote),
      m_nStepValue(source.m_nStepValue),
      m_bboxCell(source.m_bboxCell),
      m_bboxKeyLower(source.m_bboxKeyLower),
      m_nTicksOn(0),
      m_nTicksOff(0) {}

// Unlike the copy constructor, this leaves the target's own clock readings and note source as they
// were, so after assigning a lit cell they still describe the target's earlier switching.
QvInstrCell& QvInstrCell::operator=(const QvInstrCell& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  m_eInstrument = source.m_eInstrument;
  m_eNote = source.m_eNote;
  m_fSize = source.m_fSize;
  m_bOn = source.m_bOn;
  m_bRootNote = source.m_bRootNote;
  m_nStepValue = source.m_nStepValue;
  m_bboxCell = source.m_bboxCell;
  m_bboxKeyLower = source.m_bboxKeyLower;
  return *this;
}

boost::shared_ptr<QvItem> QvInstrCell::Get_spNewCopy() { return NewCopy_As<QvInstrCell>(); }

bool QvInstrCell::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvInstrCell>(spItem); }

// The clock readings and the note source are not cleared either; a caller that needs the owner
// gone must set an empty source itself.
void QvInstrCell::Reset() {
  m_eNote = QV_NOTE_PITCHCLASS_C;
  m_fSize = 0.0f;
  m_bOn = m_bRootNote = false;
  m_nStepValue = 0;
  m_bboxCell = QvBBox();
  m_bboxKeyLower = QvBBox();
}

// ---- Construction and copying ----

QvControllerInstrument::QvControllerInstrument()
    : QvItem(QV_ITEMTYPE_CONTROLLER_INSTRUMENT),
      m_eInstrument(QV_INSTRUMENT_KEYBOARD),
      m_eGeoInstrument(Get_aeDefaultGeoInstruments()),
      m_fVelocity(m_fDefaultVelocity),
      m_bShiftedKey(false),
      m_vspSequenceCells(kSequenceCells),
      m_vspKeyCells(kMidiNotes),
      m_veStringState{} {
  // At this point the two vectors hold 17 and 128 empty pointers and the grids are empty as well.
  // Until Init runs, or cells are assigned from another controller, every cell getter answers
  // empty and every switch does nothing.
  Reset();
}

// What is not taken from the source matters here: the 3D model table comes from the defaults, the
// string markers start at 0, the caption and drawing are empty, and the QvItem part is made new
// from its type.
QvControllerInstrument::QvControllerInstrument(const QvControllerInstrument& source)
    : QvItem(QV_ITEMTYPE_CONTROLLER_INSTRUMENT),
      m_eInstrument(source.m_eInstrument),
      m_eGeoInstrument(Get_aeDefaultGeoInstruments()),
      m_fVelocity(source.m_fVelocity),
      m_bShiftedKey(false),
      m_vspSequenceCells(source.m_vspSequenceCells),
      m_vspKeyCells(source.m_vspKeyCells),
      m_aNeckCells(source.m_aNeckCells),
      m_aspDrumsCells(source.m_aspDrumsCells),
      m_veStringState{} {}

// Takes over the source's cell pointers, so afterwards both light the same cells, and lets go of
// its own. The 3D models, string markers, caption and boxes of the target stay. The one static
// lock covers both controllers, so no second lock and no locking order is needed.
QvControllerInstrument& QvControllerInstrument::operator=(const QvControllerInstrument& source) {
  if (this == &source) return *this;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_eInstrument = source.m_eInstrument;
  m_fVelocity = source.m_fVelocity;
  m_vspSequenceCells = source.m_vspSequenceCells;
  m_vspKeyCells = source.m_vspKeyCells;
  m_aNeckCells = source.m_aNeckCells;
  m_aspDrumsCells = source.m_aspDrumsCells;
  return *this;
}

boost::shared_ptr<QvItem> QvControllerInstrument::Get_spNewCopy() { return NewCopy_As<QvControllerInstrument>(); }

bool QvControllerInstrument::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvControllerInstrument>(spItem); }

// The pointer leads into this controller's own array, so it must not outlive the controller; a
// kind outside the array gives null.
QvBBox* QvControllerInstrument::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  return zi >= 0 && zi < static_cast<int>(m_bboxItem.size()) ? &m_bboxItem[zi] : nullptr;
}

// ---- Singleton ----

boost::shared_ptr<QvControllerInstrument> QvControllerInstrument::Get_spControllerInstrument() {
  static boost::shared_ptr<QvControllerInstrument> s_spControllerInstrument;
  {
    // The lock makes the test and the creation one step, so two threads calling first cannot make
    // two controllers. Init takes the same mutex again, which works only because it is recursive.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!s_spControllerInstrument) {
      s_spControllerInstrument.reset(new QvControllerInstrument());
      s_spControllerInstrument->Init();
    }
    // Tested after the main controller is made, so the main one exists by the time the temporary
    // one is cleared.
    if (Get_rspTemp()) return Get_rspTemp();
  }
  return s_spControllerInstrument;
}

// The controller is stored as it is, without Init. One made with the default constructor therefore
// has no cells to light until its maker calls Init or assigns another controller to it.
void QvControllerInstrument::Set_spTempControllerInstrument(boost::shared_ptr<QvControllerInstrument> spController) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Get_rspTemp() = spController;
}

// Answers only the temporary controller, empty when none is set; it neither makes nor falls back
// to the main one.
boost::shared_ptr<QvControllerInstrument> QvHostSlot<QvControllerInstrument>::Get() {
  std::lock_guard<std::recursive_mutex> lock(QvControllerInstrument::m_mutex);
  return Get_rspTemp();
}

// Makes new cell objects instead of clearing the old ones, so copies that shared this controller's
// cells keep the old objects and no longer light together with it.
void QvControllerInstrument::Init() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  for (int zi = 0; zi < kSequenceCells; ++zi) {
    m_vspSequenceCells[zi].reset(new QvInstrCell());
    m_vspSequenceCells[zi]->Set_eNote(static_cast<qvNote>(zi));
  }
  for (int zi = 0; zi < kMidiNotes; ++zi) {
    m_vspKeyCells[zi].reset(new QvInstrCell());
    // A key's index is its MIDI note, which is why Set_bOn_kb can look a cell up by note directly.
    m_vspKeyCells[zi]->Set_eNote(static_cast<qvNote>(zi));
  }
  // A neck's cells are its row's grid, each sounding its string's open note and its fret.
  for (int e = 0; e < QV_INSTRUMENT_COUNT; ++e) {
    const QvInstrumentKind& kind = QvInstrumentKind::Of(static_cast<qvInstrument>(e));
    // A kind not played on a neck keeps empty pointers in its grid, so looking up a cell there
    // answers empty and switching one does nothing.
    if (!kind.bStringed) continue;
    // The row's sizes are cut to the fixed arrays, so a kind with more columns or rows than there
    // is room for cannot write past them.
    const int nFrets = std::min(kFrets, static_cast<int>(kind.nCellColumns));
    const int nStrings = std::min(kStrings, static_cast<int>(kind.nCellRows));
    for (int f = 0; f < nFrets; ++f)
      for (int s = 0; s < nStrings; ++s) {
        boost::shared_ptr<QvInstrCell>& spCell = m_aNeckCells[static_cast<std::size_t>(e)][f][s];
        // The default constructor leaves the cell's m_eInstrument at keyboard, on necks too. The
        // grid a cell lies in tells its instrument, not that field.
        spCell.reset(new QvInstrCell());
        // Fret 0 is the open string and each fret adds a semitone: a string whose open note is 40
        // gives 40 at fret 0 and 43 at fret 3.
        spCell->Set_eNote(static_cast<qvNote>(kind.strings.Get_iOpen(s) + f));
      }
  }
  // Drum cells keep the default note 0, since they are found by track and step and never by pitch.
  for (auto& aspRow : m_aspDrumsCells)
    for (auto& spCell : aspRow) spCell.reset(new QvInstrCell());
  m_veStringState.fill(2);
}

void QvControllerInstrument::Reset() {
  m_eInstrument = QV_INSTRUMENT_KEYBOARD;
  m_eGeoInstrument = Get_aeDefaultGeoInstruments();
  m_fVelocity = m_fDefaultVelocity;
}

// ---- Instrument shown ----

void QvControllerInstrument::Set_eInstrument(qvInstrument eInstrument, bool /*bRefresh*/) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Cells lit on the previous instrument stay lit in their own grid; Get_nNoteDown merely counts
  // another grid from here on.
  m_eInstrument = eInstrument;
}

// An instrument outside the table answers the keyboard model, so a caller cannot tell that case
// from a stored keyboard.
qvGeoInstrument QvControllerInstrument::Get_eGeoInstrument(qvInstrument eInstrument) const {
  const int zi = Get_ziInstrument(eInstrument);
  return zi < 0 ? QV_GEOINSTRUMENT_KEYBOARD : m_eGeoInstrument[zi];
}

void QvControllerInstrument::Set_eGeoInstrument(qvInstrument eInstrument, qvGeoInstrument eModel) {
  const int zi = Get_ziInstrument(eInstrument);
  if (zi >= 0) m_eGeoInstrument[zi] = eModel;
}

// ---- Cells ----

boost::shared_ptr<QvInstrCell> QvControllerInstrument::Get_spInstrCell_kb(int ziNote) {
  // The cell getters take no lock themselves. The switching and reading methods below hold m_mutex
  // over both the lookup and the access, and other callers need to do the same.
  return Get_spListCell(m_vspKeyCells, ziNote);
}

boost::shared_ptr<QvInstrCell> QvControllerInstrument::Get_spInstrCell_gtr(int ziFret, int ziString) {
  return Get_spInstrCell_stringed(QV_INSTRUMENT_GUITAR, ziFret, ziString);
}

boost::shared_ptr<QvInstrCell> QvControllerInstrument::Get_spInstrCell_bass(int ziFret, int ziString) {
  return Get_spInstrCell_stringed(QV_INSTRUMENT_BASS, ziFret, ziString);
}

boost::shared_ptr<QvInstrCell> QvControllerInstrument::Get_spInstrCell_stringed(qvInstrument eInstrument, int ziFret,
                                                                                int ziString) {
  const int e = static_cast<int>(eInstrument);
  // The enum indexes the array of necks directly, so it is checked first; fret and string are
  // checked by the helper.
  if (e < 0 || e >= QV_INSTRUMENT_COUNT) return {};
  return Get_spGridCell(m_aNeckCells[static_cast<std::size_t>(e)], ziFret, ziString);
}

void QvControllerInstrument::Set_spInstrCell_stringed(qvInstrument eInstrument, int ziFret, int ziString,
                                                      const boost::shared_ptr<QvInstrCell>& spCell) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const int e = static_cast<int>(eInstrument);
  const QvInstrumentKind& kind = QvInstrumentKind::Of(eInstrument);
  // The limits are the kind's own grid, not the larger array, so positions Init left empty stay
  // empty: a kind with 4 rows accepts strings 0 to 3 only.
  if (e < 0 || e >= QV_INSTRUMENT_COUNT || !kind.bStringed || ziFret < 0 || ziString < 0 ||
      ziFret >= std::min(kFrets, static_cast<int>(kind.nCellColumns)) ||
      ziString >= std::min(kStrings, static_cast<int>(kind.nCellRows)))
    return;
  // An empty pointer is accepted and takes the position out of use. Only this controller's pointer
  // changes; copies go on holding the cell that was here.
  m_aNeckCells[static_cast<std::size_t>(e)][ziFret][ziString] = spCell;
}

boost::shared_ptr<QvInstrCell> QvControllerInstrument::Get_spInstrCell_drums(int ziTrack, int ziStep) {
  return Get_spGridCell(m_aspDrumsCells, ziTrack, ziStep);
}

boost::shared_ptr<QvInstrCell> QvControllerInstrument::Get_spInstrCell_melody(int ziStep) {
  return Get_spListCell(m_vspSequenceCells, ziStep);
}

// ---- Switching and reading one cell ----

void QvControllerInstrument::Set_bOn(QvInstrCell* pCell, const boost::shared_ptr<QvItem>& spItem, bool bOn,
                                     bool bRootNote) {
  // The source is replaced on release as well as on lighting, so passing an empty item when
  // switching off clears the owner. The caller has checked the cell and holds the lock.
  pCell->Set_spItem_NOTE_SOURCE(spItem);
  pCell->m_bOn = bOn;
  pCell->m_bRootNote = bRootNote;
}

// A note outside 0 to 127 is ignored. Only the clock reading of the direction switched is written,
// so after a release the cell still holds the time of its last press beside that of the release.
void QvControllerInstrument::Set_bOn_kb(const boost::shared_ptr<QvItem>& spItem, int ziNote, bool bOn,
                                        bool bRootNote) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_kb(ziNote);
  if (!spCell) return;
  Set_bOn(spCell.get(), spItem, bOn, bRootNote);
  (bOn ? spCell->m_nTicksOn : spCell->m_nTicksOff) = static_cast<long>(std::clock());
}

void QvControllerInstrument::Set_bOn_neck(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem, int ziFret,
                                          int ziString, bool bOn, bool bRootNote) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_stringed(eInstrument, ziFret, ziString);
  if (!spCell) return;
  Set_bOn(spCell.get(), spItem, bOn, bRootNote);
  // Only fret 0 moves the marker: lighting it on string 2 sets entry 2 to 1, releasing it sets 2,
  // and fret 3 leaves it alone. The muted state 0 is never written here. All necks share this one
  // array, and the string index is in range because the cell lookup succeeded.
  if (ziFret == 0) m_veStringState[ziString] = bOn ? 1 : 2;
}

void QvControllerInstrument::Set_bOn_gtr(const boost::shared_ptr<QvItem>& spItem, int ziFret, int ziString, bool bOn,
                                         bool bRootNote) {
  Set_bOn_neck(QV_INSTRUMENT_GUITAR, spItem, ziFret, ziString, bOn, bRootNote);
}

void QvControllerInstrument::Set_bOn_bass(const boost::shared_ptr<QvItem>& spItem, int ziFret, int ziString, bool bOn,
                                          bool bRootNote) {
  Set_bOn_neck(QV_INSTRUMENT_BASS, spItem, ziFret, ziString, bOn, bRootNote);
}

void QvControllerInstrument::Set_bOn_stringed(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem,
                                              int ziFret, int ziString, bool bOn, bool bRootNote) {
  Set_bOn_neck(eInstrument, spItem, ziFret, ziString, bOn, bRootNote);
}

// Unlike keys and melody steps, drum and neck cells get no clock reading when switched.
void QvControllerInstrument::Set_bOn_drums(const boost::shared_ptr<QvItem>& spItem, int ziTrack, int ziStep, bool bOn,
                                           bool bRootNote) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_drums(ziTrack, ziStep))
    Set_bOn(spCell.get(), spItem, bOn, bRootNote);
}

// Sets the flags directly instead of through Set_bOn, because a step is given no item: its note
// source stays as it was. The step value is stored when switching off too.
void QvControllerInstrument::Set_bOn_melody(int ziStep, bool bOn, bool bRootNote, std::uint8_t nValue) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const boost::shared_ptr<QvInstrCell> spCell = Get_spInstrCell_melody(ziStep);
  if (!spCell) return;
  spCell->m_bOn = bOn;
  spCell->m_bRootNote = bRootNote;
  spCell->m_nStepValue = nValue;
  (bOn ? spCell->m_nTicksOn : spCell->m_nTicksOff) = static_cast<long>(std::clock());
}

namespace {

// Without a cell the root flag is left unwritten, so callers should set it beforehand. With one it
// is written even if the cell is off, and means something only when the answer is true.
bool Get_bOn(const boost::shared_ptr<QvInstrCell>& spCell, bool* pbRootNote) {
  if (!spCell) return false;
  if (pbRootNote) *pbRootNote = spCell->m_bRootNote;
  return spCell->m_bOn;
}

}  // namespace

bool QvControllerInstrument::Get_bOn_kb(int ziNote, bool* pbRootNote) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return Get_bOn(Get_spInstrCell_kb(ziNote), pbRootNote);
}

bool QvControllerInstrument::Get_bOn_gtr(int ziFret, int ziString, bool* pbRootNote) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return Get_bOn(Get_spInstrCell_gtr(ziFret, ziString), pbRootNote);
}

bool QvControllerInstrument::Get_bOn_bass(int ziFret, int ziString, bool* pbRootNote) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return Get_bOn(Get_spInstrCell_bass(ziFret, ziString), pbRootNote);
}

bool QvControllerInstrument::Get_bOn_stringed(qvInstrument eInstrument, int ziFret, int ziString, bool* pbRootNote) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return Get_bOn(Get_spInstrCell_stringed(eInstrument, ziFret, ziString), pbRootNote);
}

bool QvControllerInstrument::Get_bOn_drums(int ziTrack, int ziStep, bool* pbRootNote) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return Get_bOn(Get_spInstrCell_drums(ziTrack, ziStep), pbRootNote);
}

bool QvControllerInstrument::Get_bOn_melody(int ziStep, bool* pbRootNote) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return Get_bOn(Get_spInstrCell_melody(ziStep), pbRootNote);
}

int QvControllerInstrument::Get_eStringState(int ziString) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // A string outside the array reads as 2, the same as an unmarked one.
  return ziString >= 0 && ziString < kStrings ? m_veStringState[static_cast<std::size_t>(ziString)] : 2;
}

bool QvControllerInstrument::Set_eNotes(const boost::shared_ptr<QvItem>& spItem, qvNote eNote,
                                        qvInstrument eInstrument, qvMidiCommand eCommand, int a, int b,
                                        bool bRootNote) {
  // Held from the lit test to the switching, so two threads sending the same Note On cannot both
  // find the cell dark. The nested calls lock again.
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Every command other than Note On counts as a release.
  const bool bOn = eCommand == QV_MIDICOMMAND_NOTE_ON;
  // A kind played on a neck lights its string (a) at its fret (b).
  if (QvInstrumentKind::Get_bStringed(eInstrument)) {
    // The arguments swap here: the note gives string then fret, the cell methods take fret then
    // string, so a = 2, b = 5 lights fret 5 on string 2. A release is not tested, so releasing a
    // dark cell also answers true.
    if (bOn && Get_bOn_stringed(eInstrument, b, a)) return false;
    Set_bOn_stringed(eInstrument, spItem, b, a, bOn, bRootNote);
    Update_GeoInstrument();
    return true;
  }
  switch (eInstrument) {
    case QV_INSTRUMENT_DRUMS:
      // Drums and necks are found by position alone and eNote goes unread, while the keyboard
      // reads eNote and ignores a and b.
      if (bOn && Get_bOn_drums(a, b)) return false;
      Set_bOn_drums(spItem, a, b, bOn, bRootNote);
      break;
    case QV_INSTRUMENT_KEYBOARD:
      if (bOn && Get_bOn_kb(static_cast<int>(eNote))) return false;
      Set_bOn_kb(spItem, static_cast<int>(eNote), bOn, bRootNote);
      break;
    // Any other kind lights nothing, yet still updates the 3D instrument and answers true; so does
    // a position outside the grid. True therefore does not prove that a cell changed.
    default:
      break;
  }
  Update_GeoInstrument();
  return true;
}

// Counts cells, not pitches: the same note lit on two strings counts twice. Steps of the melody
// row are not included.
unsigned QvControllerInstrument::Get_nNoteDown() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  unsigned n = 0;
  const auto Count = [&n](const boost::shared_ptr<QvInstrCell>& spCell) {
    // Grids may hold empty pointers, such as neck positions beyond a kind's own frets or strings,
    // so each is tested before it is read.
    if (spCell && spCell->m_bOn) ++n;
  };
  if (QvInstrumentKind::Get_bStringed(m_eInstrument)) {
    for (const auto& aspFret : m_aNeckCells[static_cast<std::size_t>(m_eInstrument)])
      for (const auto& spCell : aspFret) Count(spCell);
    return n;
  }
  switch (m_eInstrument) {
    case QV_INSTRUMENT_KEYBOARD:
      // Goes through all 128 MIDI notes, so a lit note above the 96 drawn keys is counted although
      // the on-screen keyboard does not show it.
      for (const auto& spCell : m_vspKeyCells) Count(spCell);
      break;
    case QV_INSTRUMENT_DRUMS:
      for (const auto& aspTrack : m_aspDrumsCells)
        for (const auto& spCell : aspTrack) Count(spCell);
      break;
    default:
      break;
  }
  return n;
}

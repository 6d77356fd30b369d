// Sections:
// ---- Pages ----
// ---- Edits ----
// ---- Arrow keys ----
// ---- Degrees menu ----
// ---- Drawing hooks ----
#include <string>
#include <vector>

#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// Shows a note or rest in the inspector, takes edits back, and handles its arrow keys, degrees
// menu and drawing hooks. The symbol type, and for a plain note the staff type, picks one of four
// page layouts; filling and editing must make the same pick, since entry numbers mean different
// things in each. An edit changes the note first, then the page is refilled, and last come the
// effects on connectors, instrument and selection. Arrow keys and the degrees menu change the note
// directly, without going through the sheet.
constexpr qvUIRefreshCondition kLabel = QV_UIREFRESH_NONE;
// The value entries of a rest's page, each beside its label.
enum : int {
  kRestDuration = 1,  // the rest's duration
  kRestSymbol = 3     // the symbol drawn for it
};
// The value entries of a staff note's page.
enum : int {
  kStaffPitch = 1,       // the pitch, or the degree when the note follows the key
  kStaffOctave = 2,      // the octave, beside it
  kStaffAccidental = 4,  // the accidental
  kStaffDuration = 6,    // the duration
  kStaffGroups = 8       // the note groups it belongs to, shown only
};
// The value entries of a tablature note's page, and of the generic pages' second page.
enum : int {
  kTabString = 1,  // the string
  kTabFret = 3,    // the fret
  kTabStroke = 5,  // the stroke
  kTabNote = 7     // the note it sounds, shown only (a tablature note's page alone)
};
// The value entries of the generic pages' first page.
enum : int {
  kGenericPitch = 1,       // the pitch, or the degree
  kGenericOctave = 3,      // the octave
  kGenericAccidental = 5,  // the accidental
  kGenericDuration = 7,    // the duration
  kGenericSymbol = 9       // the symbol drawn
};
// The generic pages' second page, as their edit's switch reads it: the page times this, plus the
// entry.
enum : int {
  kGenericPageKey = 100,        // the key of the "Tab" page (kNotePageTab), entry 0
  kGenericString = kTabString,  // the string
  kGenericFret = kTabFret,      // the fret
  kGenericStroke = kTabStroke   // the stroke
};
constexpr qvUIRefreshCondition kEdit = QV_UIREFRESH_VIEW_BOXES;
constexpr unsigned kLeft = 356, kUp = 357, kRight = 358, kDown = 359;

// The pages of a rest's or a note's sheet; only the generic sheet has the second.
constexpr int kNotePageMain = 0;  // "Main", the first page
constexpr int kNotePageTab = 1;   // "Tab", the generic sheet's string, fret and stroke
// A tablature note has no value of its own here: it counts as Note, and its staff type is looked
// at afterwards.
enum class qvNotePages { Rest, Note, Generic };

qvNotePages PagesOf(const QvNote& note) {
  switch (note.Get_eSymbolType()) {
    case QV_SYMBOLTYPE_REST: return qvNotePages::Rest;
    case QV_SYMBOLTYPE_NOTE: return qvNotePages::Note;
    // Any symbol type other than rest and note lands on the generic pages, whatever its staff.
    default: return qvNotePages::Generic;
  }
}

template <class F>
void Fill(QvInspectorSheet& sheet, int ziPage, int ziEntry, int nChoices, int iValue, F name) {
  // The choices are named from 0 upwards, so the index that comes back with an edit is the value
  // that was listed, and iValue selects by the same numbering.
  sheet.SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
  for (int i = 0; i < nChoices; ++i) sheet.SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, name(i).c_str());
  sheet.SetInspectorPageEntry_i(ziPage, ziEntry, iValue);
}

// The degree's name, and from I on the root it stands for in the note's section: "I  (C)".
std::wstring DegreeEntry(QvNote& note, int i) {
  std::wstring wsz = QvMusicUtils::Get_wszDegree(static_cast<qvDegree>(i), false);
  const boost::shared_ptr<QvSection> spSection = note.Get_spParentSection();
  // Entry 0 has no root to show, and without a section there is no key to work one out from; both
  // give the bare name.
  if (i == 0 || !spSection) return wsz;
  qvNote eRoot = static_cast<qvNote>(0);
  // Just the root is wanted, so the chord outputs are passed as null.
  QvMusicUtils::Circle_eKey_eDegree_to_eRootNote_eChord(spSection->Get_eKey(), spSection->Get_eMode(), static_cast<qvDegree>(i),
                                                        &eRoot, nullptr, nullptr);
  return wsz + L"  (" + QvMusicUtils::Get_wszNote(eRoot, false, true) + L")";
}

std::wstring Number(int i) { return std::to_wstring(i); }

// Decides whether the pitch entry lists degrees or pitch classes. SetNoteEditPitch asks the same
// question, so an index is read back in the list it was chosen from.
bool Key_Independent(QvNote& note) { return note.Get_eChangeHandling() == QV_CHANGEHANDLING_KEY_INDEPENDENT; }

void FillPitch(QvInspectorSheet& sheet, QvNote& note, int ziEntry) {
  // Degrees are named through the note's section, hence the lambda that holds the note; the 12
  // pitch classes need nothing but their number.
  if (Key_Independent(note))
    Fill(sheet, kNotePageMain, ziEntry, QV_DEGREE_COUNT, note.Get_eDegree(),
         [&note](int i) { return DegreeEntry(note, i); });
  else
    Fill(sheet, kNotePageMain, ziEntry, 12, note.Get_eNote(true),
         [](int i) { return QvMusicUtils::Get_wszNote(static_cast<qvNote>(i), false, true); });
}

void FillDuration(QvInspectorSheet& sheet, int ziPage, int ziEntry, const QvNote& note) {
  // Reads the note's own duration, not the value its beam or chord would draw for it.
  Fill(sheet, ziPage, ziEntry, QV_NOTEDURATION_COUNT, note.m_eNoteDuration,
       [](int i) { return QvMusicUtils::Get_wszNoteDuration(static_cast<qvNoteDuration>(i), false); });
}

void FillSymbol(QvInspectorSheet& sheet, int ziPage, int ziEntry, const QvNote& note) {
  Fill(sheet, ziPage, ziEntry, QV_NOTATIONSYMBOL_COUNT, note.m_eNotationSymbol,
       [](int i) { return QvMusicUtils::Get_wszNotationSymbol(static_cast<qvNotationSymbol>(i), false); });
}

void FillOctave(QvInspectorSheet& sheet, int ziEntry, QvNote& note) {
  Fill(sheet, kNotePageMain, ziEntry, QV_OCTAVE_COUNT, note.Get_eOctave(),
       [](int i) { return QvMusicUtils::Get_wszOctave(static_cast<qvOctave>(i)); });
}

void FillAccidental(QvInspectorSheet& sheet, int ziEntry, QvNote& note) {
  Fill(sheet, kNotePageMain, ziEntry, QV_ACCIDENTAL_COUNT, note.Get_eAccidental(),
       [](int i) { return QvMusicUtils::Get_wszAccidental(static_cast<qvAccidental>(i), false); });
}

// String, fret and stroke on the given page, at entries 1, 3 and 5.
void FillTab(QvInspectorSheet& sheet, int ziPage, QvNote& note) {
  // Strings are stored from 0 and shown from 1: index 0 reads "1" and index 5 reads "6". Frets are
  // shown as stored, 0 to 24.
  Fill(sheet, ziPage, kTabString, 6, static_cast<int>(note.Get_ziString()), [](int i) { return Number(i + 1); });
  Fill(sheet, ziPage, kTabFret, 25, static_cast<int>(note.Get_ziFret()), Number);
  Fill(sheet, ziPage, kTabStroke, QV_STROKE_COUNT, note.m_engraving.iStroke,
       [](int i) { return QvMusicUtils::Get_wszStroke(static_cast<qvStroke>(i)); });
}

// Shared by the generic "Tab" page and the top of the tablature page, which is why string, fret
// and stroke have entries 1, 3 and 5 on both.
const qvInspectorRow kTabRows[] = {
    {L"String:", QV_UICONTROL_TEXT, kLabel, 0, 0, 1, 3}, {L"", QV_UICONTROL_POPUPBOX, kEdit, 0, 1, 3, 3},
    {L"Fret:", QV_UICONTROL_TEXT, kLabel, 1, 0, 1, 3},   {L"", QV_UICONTROL_POPUPBOX, kEdit, 1, 1, 3, 3},
    {L"Stroke:", QV_UICONTROL_TEXT, kLabel, 2, 0, 1, 3}, {L"", QV_UICONTROL_POPUPBOX, kEdit, 2, 1, 3, 3},
};

// The note lights on the on-screen instrument of the target slide's template.
void LightNote(const boost::shared_ptr<QvItem>& spNote) {
  // The instrument to light is found from the slide: target slide, then its template, then the
  // template's instrument.
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const qvInstrument eInstrument = spHost->Get_eSlideTemplate_To_eInstrument(spHost->Get_iSlideTemplate(spHost->Get_spTargetSlide()));
  QvControllerInstrument::Get_spControllerInstrument()->Set_eNotes(eInstrument, spNote, true, QV_MIDICOMMAND_NOTE_ON);
}

// A note counts as connected when it holds a connector, has a next note, or has a previous one
// that still exists; that last link is weak and so is tested for expiry.
bool Connected(const QvNote& note) { return note.Links().m_spConnector || note.Links().m_spNextConnected || !note.Links().m_spPrevConnected.expired(); }

void UpdateConnectors() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // Connector caches are refreshed just while the floating box at work is the timeline.
  if (spHost->Get_eFloatingBoxWork() == QV_FLOATINGBOX_TIMELINE)
    spHost->UpdateFloatingBoxes(QV_UIUPDATE_CONNECTOR_CACHE, 0);
}

template <class T>
void SetMarking(QvItem& item, T& field, T value) {
  // Choosing the value already held leaves the item unmodified.
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

}  // namespace

// ---- Pages --------------------------------------------------------------------------------------

namespace {

// One function per kind of sheet: its pages laid out once (a sheet without pages), then filled.
void NoteSheet_Rest(QvInspectorSheet& sheet, QvNote& note, bool bMultiple) {
  // These labels are the same for all rests, so the rows can be static; the generic and staff
  // pages build theirs on each layout because the first label depends on the note.
  static const qvInspectorRow kRows[] = {
      {L"Duration:", QV_UICONTROL_TEXT, kLabel, 0, 0, 1, 3}, {L"", QV_UICONTROL_POPUPBOX, kEdit, 0, 1, 3, 3},
      {L"Symbol:", QV_UICONTROL_TEXT, kLabel, 1, 0, 1, 3},   {L"", QV_UICONTROL_POPUPBOX, kEdit, 1, 1, 3, 3}};
  if (sheet.m_nPages == 0) sheet.Add_spPage_FromRows(L"Main", kRows, 4);
  sheet.m_wszTitle = bMultiple ? L"Multiple Rests" : L"Rest";
  FillDuration(sheet, kNotePageMain, kRestDuration, note);
  FillSymbol(sheet, kNotePageMain, kRestSymbol, note);
}

void NoteSheet_Generic(QvInspectorSheet& sheet, QvNote& note, bool bKeyIndependent) {
  // Both pages are added in this order because edits identify them by number: "Main" is page 0 and
  // "Tab" is page 1.
  if (sheet.m_nPages == 0) {
    const qvInspectorRow aRows[] = {
        {bKeyIndependent ? L"Degree #:" : L"Note", QV_UICONTROL_TEXT, kLabel, 0, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, kEdit, 0, 1, 3, 3},
        {L"Octave:", QV_UICONTROL_TEXT, kLabel, 1, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, kEdit, 1, 1, 3, 3},
        {L"Accidental:", QV_UICONTROL_TEXT, kLabel, 2, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, kEdit, 2, 1, 3, 3},
        {L"Duration:", QV_UICONTROL_TEXT, kLabel, 3, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, kEdit, 3, 1, 3, 3},
        {L"Symbol:", QV_UICONTROL_TEXT, kLabel, 4, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, kEdit, 4, 1, 3, 3}};
    sheet.Add_spPage_FromRows(L"Main", aRows, 10);
    sheet.Add_spPage_FromRows(L"Tab", kTabRows, 6);
  }
  FillPitch(sheet, note, kGenericPitch);
  FillOctave(sheet, kGenericOctave, note);
  FillAccidental(sheet, kGenericAccidental, note);
  FillDuration(sheet, kNotePageMain, kGenericDuration, note);
  FillSymbol(sheet, kNotePageMain, kGenericSymbol, note);
  FillTab(sheet, kNotePageTab, note);
}

void NoteSheet_Tab(QvInspectorSheet& sheet, QvNote& note) {
  if (sheet.m_nPages == 0) {
    qvInspectorRow aRows[8];
    // The six shared rows come first, which puts the added label at 6 and its text at 7, the value
    // of kTabNote.
    for (int zi = 0; zi < 6; ++zi) aRows[zi] = kTabRows[zi];
    aRows[6] = {L"Note:", QV_UICONTROL_TEXT, kLabel, 3, 0, 1, 3};
    aRows[7] = {L"", QV_UICONTROL_INPUT, kEdit, 3, 1, 3, 3};
    sheet.Add_spPage_FromRows(L"Main", aRows, 8);
  }
  FillTab(sheet, kNotePageMain, note);
  // The name is shown with its octave here, since this page has no octave entry beside it.
  sheet.SetInspectorPageEntry_wsz(kNotePageMain, kTabNote,
                                  QvMusicUtils::Get_wszNote(note.Get_eNote(), true, true).c_str());
  sheet.SetInspectorPageEntry_b(kNotePageMain, kTabNote, true);
}

void NoteSheet_Staff(QvInspectorSheet& sheet, QvNote& note, bool bKeyIndependent) {
  if (sheet.m_nPages == 0) {
    // Pitch and octave share the first line under one label, so this page has 9 rows and its later
    // entries sit one lower than a strict label and value pairing would give: the accidental is 4
    // here and 5 on the generic page.
    const qvInspectorRow aRows[] = {
        {bKeyIndependent ? L"Degree #:" : L"Pitch", QV_UICONTROL_TEXT, kLabel, 0, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, kEdit, 0, 1, 2, 3},
        {L"", QV_UICONTROL_POPUPBOX, kEdit, 0, 2, 3, 3},
        {L"Accidental:", QV_UICONTROL_TEXT, kLabel, 1, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, kEdit, 1, 1, 3, 3},
        {L"Duration:", QV_UICONTROL_TEXT, kLabel, 2, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, kEdit, 2, 1, 3, 3},
        {L"Groups:", QV_UICONTROL_TEXT, kLabel, 3, 0, 1, 3},
        {L"", QV_UICONTROL_INPUT, kEdit, 3, 1, 3, 3}};
    sheet.Add_spPage_FromRows(L"Main", aRows, 9);
  }
  FillPitch(sheet, note, kStaffPitch);
  FillOctave(sheet, kStaffOctave, note);
  FillAccidental(sheet, kStaffAccidental, note);
  FillDuration(sheet, kNotePageMain, kStaffDuration, note);
  // This text lists the note's groups for reading; no edit case takes it back.
  sheet.SetInspectorPageEntry_wsz(kNotePageMain, kStaffGroups, note.Get_wszNoteGroups().c_str());
  sheet.SetInspectorPageEntry_b(kNotePageMain, kStaffGroups, true);
}

}  // namespace

// Picks the page layout and fills it. Rest and tablature pages return early, because the refresh
// links set at the end concern pitch, octave and accidental entries that those pages do not have.
bool QvNote::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  const qvNotePages ePages = PagesOf(*this);
  const bool bKeyIndependent = Key_Independent(*this);
  if (ePages == qvNotePages::Rest) {
    NoteSheet_Rest(sheet, *this, bMultiple);
    return true;
  }
  const auto SetTitle = [&] { sheet.m_wszTitle = bMultiple ? L"Multiple Notes" : L"Note"; };
  if (ePages == qvNotePages::Generic) {
    // The generic test comes before the staff type, so a generic note on a tablature staff still
    // gets the generic pages. ApplyInspectorPageEntry tests in the same order.
    NoteSheet_Generic(sheet, *this, bKeyIndependent);
  } else if (Get_eStaffType() == QV_STAFFTYPE_TAB) {
    NoteSheet_Tab(sheet, *this);
    SetTitle();
    return true;
  } else {
    NoteSheet_Staff(sheet, *this, bKeyIndependent);
  }
  SetTitle();
  // What the inspector reads again after an edit: the octave after a degree, the duration after a
  // pitch class, the pitch after an accidental; a staff note's page takes the generic page's numbers.
  const int ziAccidental = ePages == qvNotePages::Generic ? int{kGenericAccidental} : int{kStaffAccidental};
  sheet.SetInspectorPageEntry_AddRefresh(kNotePageMain, kGenericPitch,
                                         bKeyIndependent ? kGenericOctave : kGenericDuration);
  sheet.SetInspectorPageEntry_AddRefresh(kNotePageMain, ziAccidental, kGenericPitch);
  return true;
}

// ---- Edits --------------------------------------------------------------------------------------

namespace {

// What an edit asks of the rest of the program after it: connectors redrawn, the note lit on the
// instrument, the note selected again.
struct qvNoteEditEffects {
  // Acted on just for a note that is connected, so a free note costs no connector update.
  bool m_bConnectors = false;
  // Needs a shared pointer to the note, as the instrument is handed the item itself.
  bool m_bInstrument = false;
  // Acted on just when a single item is selected, so an edit spread over several notes does not
  // shrink the selection to one.
  bool m_bReselect = false;
};

// Stores the duration and then brings the notation symbol into line with it; SetNoteEditSymbol
// does the reverse. An index outside the enum leaves both as they were.
void SetNoteEditDuration(QvNote& note, int i) {
  if (i < 0 || i >= QV_NOTEDURATION_COUNT) return;
  SetMarking(note, note.m_eNoteDuration, static_cast<qvNoteDuration>(i));
  note.Set_eNoteDuration_To_eNotationSymbol();
}

void SetNoteEditSymbol(QvNote& note, int i) {
  if (i < 0 || i >= QV_NOTATIONSYMBOL_COUNT) return;
  SetMarking(note, note.m_eNotationSymbol, static_cast<qvNotationSymbol>(i));
  note.Set_eNotationSymbol_To_eNoteDuration();
}

// The index is a degree for a key-independent note and a pitch class otherwise. The degree alone
// is not the final step: Apply_eChangeHandling has to follow it.
void SetNoteEditPitch(QvNote& note, int i) {
  if (Key_Independent(note)) {
    note.Set_eDegree(static_cast<qvDegree>(i));
    note.Apply_eChangeHandling();
  } else {
    note.Set_eNote(static_cast<qvNote>(i), true);
  }
}

void SetNoteEditStroke(QvNote& note, int i) {
  if (i >= 0 && i < QV_STROKE_COUNT) SetMarking(note, note.m_engraving.iStroke, i);
}

// Rest edits return no effects: nothing is lit, reselected or redrawn as a connector.
void ApplyNoteEntry_Rest(QvNote& note, int ziEntry, int v) {
  if (ziEntry == kRestDuration) SetNoteEditDuration(note, v);
  if (ziEntry == kRestSymbol) SetNoteEditSymbol(note, v);
}

qvNoteEditEffects ApplyNoteEntry_Generic(QvNote& note, int ziPage, int ziEntry, int v) {
  qvNoteEditEffects fx;
  // Used by the edits of pitch, octave and accidental; duration, symbol and stroke ask for no
  // effects.
  const auto Sounding = [&fx] { fx.m_bConnectors = fx.m_bInstrument = true; };
  // Folds page and entry into one number, so the fret on page 1 is 1 * 100 + 3 = 103 while entry 3
  // of page 0, the octave, stays 3. This holds as long as a page has fewer than 100 entries.
  switch (ziPage * kGenericPageKey + ziEntry) {
    case kGenericPitch: SetNoteEditPitch(note, v); Sounding(); break;
    case kGenericOctave: note.Set_eOctave(static_cast<qvOctave>(v)); note.Apply_eChangeHandling(); Sounding(); break;
    case kGenericAccidental: note.Set_eAccidental(static_cast<qvAccidental>(v)); note.Apply_eChangeHandling(); Sounding(); break;
    case kGenericDuration: SetNoteEditDuration(note, v); break;
    case kGenericSymbol: SetNoteEditSymbol(note, v); break;
    case kGenericPageKey + kGenericString: note.Set_ziString(static_cast<unsigned>(v)); fx.m_bInstrument = true; break;
    case kGenericPageKey + kGenericFret: note.Set_ziFret(static_cast<unsigned>(v)); fx.m_bInstrument = true; break;
    case kGenericPageKey + kGenericStroke: SetNoteEditStroke(note, v); break;
    default: break;
  }
  return fx;
}

// On tablature the position determines the note, so each string or fret change is followed by
// Set_ziString_ziFret_To_eNote; the refill then shows the name for the new position.
void ApplyNoteEntry_Tab(QvNote& note, int ziEntry, int v) {
  switch (ziEntry) {
    case kTabString: note.Set_ziString(static_cast<unsigned>(v)); note.Set_ziString_ziFret_To_eNote(); break;
    case kTabFret: note.Set_ziFret(static_cast<unsigned>(v)); note.Set_ziString_ziFret_To_eNote(); break;
    case kTabStroke: SetNoteEditStroke(note, v); break;
    default: break;
  }
}

qvNoteEditEffects ApplyNoteEntry_Staff(QvNote& note, int ziEntry, int v) {
  qvNoteEditEffects fx;
  // Requests the reselection but not the separate instrument effect, as the host's
  // Select_And_Instrument is what gets called for it.
  const auto Moved = [&fx] { fx.m_bConnectors = fx.m_bReselect = true; };
  switch (ziEntry) {
    case kStaffPitch:
      SetNoteEditPitch(note, v);
      if (!Key_Independent(note)) note.On_NoteGroup_ChildNoteChanged();
      Moved();
      break;
    case kStaffOctave:
      note.Set_eOctave(static_cast<qvOctave>(v));
      note.Apply_eChangeHandling();
      // The groups are told after the note has its new octave, because they work out their stem
      // from the notes as they stand.
      note.On_NoteGroup_ChildNoteChanged();
      Moved();
      break;
    case kStaffAccidental: note.Set_eAccidental(static_cast<qvAccidental>(v)); note.Apply_eChangeHandling(); Moved(); break;
    // A group's length runs to the end of its last note, so a new duration has to reach the groups
    // as well.
    case kStaffDuration: SetNoteEditDuration(note, v); note.On_NoteGroup_ChildNoteChanged(); break;
    default: break;
  }
  return fx;
}

}  // namespace

// Applies one changed entry, then refills the sheet, then carries out the effects the edit asked
// for. The layout is chosen by the same tests as in UpdateInspectorSheet, so the two must be
// changed together.
bool QvNote::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                     boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool, bool) {
  if (!spEntry) return true;
  const int v = spEntry->m_i;
  const int ziEntry = spEntry->m_ziEntry;
  const qvNotePages ePages = PagesOf(*this);
  qvNoteEditEffects fx;
  if (ePages == qvNotePages::Rest) {
    if (ziPage == kNotePageMain) ApplyNoteEntry_Rest(*this, ziEntry, v);
  } else if (ePages == qvNotePages::Generic) {
    // The page number is passed on here because the generic sheet has two pages; the other layouts
    // accept edits from page 0 alone.
    fx = ApplyNoteEntry_Generic(*this, ziPage, ziEntry, v);
  } else if (ziPage == kNotePageMain && Get_eStaffType() == QV_STAFFTYPE_TAB) {
    ApplyNoteEntry_Tab(*this, ziEntry, v);
  } else if (ziPage == kNotePageMain) {
    fx = ApplyNoteEntry_Staff(*this, ziEntry, v);
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  if (fx.m_bConnectors && Connected(*this)) UpdateConnectors();
  // Empty when no shared pointer owns the note; the connector update can still run, while lighting
  // and selecting are skipped.
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  if (fx.m_bInstrument && spThis) LightNote(spThis);
  if (fx.m_bReselect && spThis && Get_spParentNotation()) {
    const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
    if (spHost->Get_nSelectedItems() == 1) {
      const boost::shared_ptr<QvNotation> spNotation = Get_spParentNotation();
      // The slide is found through the item that holds the notation, not through the note.
      spHost->Select_And_Instrument(spThis, spHost->Get_spItemSlide(spNotation->Get_spParentItem()));
    }
  }
  return true;
}

// ---- Arrow keys ---------------------------------------------------------------------------------

bool QvNote::OnKey(unsigned nKey, unsigned) {
  // A note outside a notation handles no keys and is left unchanged.
  if (!Get_spParentNotation()) return false;
  const boost::shared_ptr<QvStaff> spStaff = Get_spParentStaff();
  const qvKeySignature eStaffKey = spStaff ? spStaff->Get_eKeySignature() : static_cast<qvKeySignature>(0);
  const bool bTab = QvMusicUtils::Get_eStaffType(m_eStaff) == QV_STAFFTYPE_TAB;
  const unsigned nLines = QvMusicUtils::Get_nStaffLines(m_eStaff);
  const int iLine = QvMusicUtils::Get_eSpelledStaffLine(m_eNote, spStaff ? eStaffKey : Get_spParentNotation()->Get_eKeySignature());
  const unsigned ziString = m_ziString;
  bool bHandled = false, bPitch = false;
  // Up and down move by staff line, not by semitone: the new line is turned back into a note under
  // the staff's key signature.
  const auto MoveToLine = [&](int iNewLine) {
    const qvNote eNew = QvMusicUtils::Get_eStaffLine_To_eNote(static_cast<qvStaffLine>(iNewLine), eStaffKey);
    // A line that gives the same note again leaves it unmodified.
    if (eNew != m_eNote) {
      m_eNote = eNew;
      Set_bModified(true);
    }
  };
  switch (nKey) {
    case kLeft: {
      // Each press moves a quarter of a beat, and the start is held at 0: from 0.1 the result
      // would be -0.15, so 0 is set.
      const double fTime = Get_fBeat(QV_ITEMBEAT_TIME) - 0.25;
      Set_fBeat(QV_ITEMBEAT_TIME, fTime < 0.0 ? 0.0 : fTime, true);
      bHandled = true;
      break;
    }
    case kRight: Set_fBeat(QV_ITEMBEAT_TIME, Get_fBeat(QV_ITEMBEAT_TIME) + 0.25, true); bHandled = true; break;
    case kUp:
      // The highest string index is the line count less one: with 6 lines, index 4 moves to 5, and
      // at 5 the key is not handled.
      if (bTab && ziString + 1 < nLines) {
        Set_ziString(ziString + 1);
        bHandled = bPitch = true;
      } else if (!bTab && iLine <= 50) {
        MoveToLine(iLine + 1);
        bHandled = bPitch = true;
      }
      break;
    case kDown:
      // The string is unsigned, so the test against 0 also keeps the subtraction from wrapping.
      if (bTab && ziString > 0) {
        Set_ziString(ziString - 1);
        bHandled = bPitch = true;
      } else if (!bTab && iLine >= 1) {
        MoveToLine(iLine - 1);
        bHandled = bPitch = true;
      }
      break;
    default: break;
  }
  // Runs after the switch, so the groups in each slot see the moved note and can renew their stem,
  // time and length. A note may be in one group of each kind at once, hence the loop over the
  // kinds.
  for (int e = 0; e < QV_NOTEGROUP_COUNT; ++e)
    if (const boost::shared_ptr<QvNoteGroup> spGroup = Get_spNoteGroup(static_cast<qvNoteGroup>(e))) spGroup->OnChildNoteChanged();
  // Moves in time do not light the note; a change of string or staff line does.
  if (bPitch)
    if (const boost::shared_ptr<QvItem> spThis = weak_from_this().lock()) LightNote(spThis);
  return bHandled;
}

// ---- Degrees menu -------------------------------------------------------------------------------

bool QvNote::Get_bContextExist() { return true; }

void QvNote::Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) {
  // The entries are appended in degree order, so in an empty list the position equals the degree
  // and the selected index needs no conversion.
  ziSelected = static_cast<unsigned>(Get_eDegree());
  for (int i = 0; i < QV_DEGREE_COUNT; ++i) vwszEntries.push_back(DegreeEntry(*this, i));
}

void QvNote::Set_ziSelContextEntry(unsigned zi) {
  // Choosing the current degree or an index past the list does nothing, so the note is not marked,
  // redrawn or selected again.
  if (zi == static_cast<unsigned>(Get_eDegree()) || zi >= static_cast<unsigned>(QV_DEGREE_COUNT)) return;
  Set_eDegree(static_cast<qvDegree>(zi));
  // The degree must be set before this call, which works from it; the connectors and the
  // instrument come last so that they see the result.
  Apply_eChangeHandling();
  if (Connected(*this)) UpdateConnectors();
  // Selecting needs a shared pointer to the note. No slide is named here: an empty pointer is
  // passed in its place.
  if (const boost::shared_ptr<QvItem> spThis = weak_from_this().lock())
    QvItemHost::Get_spItemHost()->Select_And_Instrument(spThis, boost::shared_ptr<QvSlide>());
}

// ---- Drawing hooks ------------------------------------------------------------------------------

bool QvNote::Draw_GL(float x0, float y0, float x1, float y1, bool, float, QvSliderData*) {
  constexpr float kSize = 32.0f;
  constexpr int kShade = 3;
  const std::wstring wszName = QvMusicUtils::Get_wszNote(m_eNote, false, true);
  QvStandardFontHost& font = QvStandardFontHost::Get();
  const float fWidth = font.Get_fStringWidth(wszName, kSize);
  const float afColor[4] = {m_systemInfo.Get_fGLUIColor_R(kShade), m_systemInfo.Get_fGLUIColor_G(kShade),
                            m_systemInfo.Get_fGLUIColor_B(kShade), 1.0f};
  // Centres the name in the rectangle: in a box from 0 to 100, a name 20 wide starts at 50 - 10 =
  // 40, and the vertical position is 50 - 16 = 34, taking the font size as the text's height.
  font.DrawText_GL(wszName, (x0 + x1) / 2.0f - fWidth / 2.0f, (y0 + y1) / 2.0f - kSize / 2.0f, afColor, kSize);
  return true;
}

void QvNote::Draw_Screen_HitBBox() {
  // Draws the hit box as a black wireframe, so the area that reacts to the pointer can be seen.
  m_bboxItem[QV_ITEMBBOX_HIT].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

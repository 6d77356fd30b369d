// The MIDI item: its song, programs and lanes, the beat span, the overview, the editor drawing,
// hit test and inspector page.
//
// Sections:
// ---- Construction and copy ----
// ---- Song access ----
// ---- Programs ----
// ---- Lanes and events ----
// ---- Overview and drawing ----
// ---- Hit test and inspector ----
#include "sound/GSOUND_MIDI.h"

#include <cmath>
#include <cstdio>

#include "basics/QvUtf8.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_MIDIEVENT.h"
#include "zuza/Part.h"
#include "zuza/Phrase.h"
#include "zuza/PhraseList.h"
#include "zuza/Song.h"
#include "zuza/TempoTrack.h"
#include "zuza/Track.h"

// ---- Construction and copy ----------------------------------------------------------------------

QvMidi::QvMidi(const wchar_t* wszPath) : QvSound(QV_ITEMTYPE_MIDI, wszPath), m_vspLanes(m_nChannels) {
  Gen_DefaultPrograms();
  // A new MIDI item is the target MIDI, not the item open for editing: the slide's song made for
  // playing, exporting or entering a slide, and the preview sound rendered from it, took that
  // slot, and the work view left the 3D frame for the Timeline at the next layout. Only an item
  // made a target on purpose (opened, selected) takes it.
  const QvScopeEditableTarget keep;
  // The guard declared above lives until the constructor returns, so it has to stand before this
  // call to cover it. The destructor takes the target mark back.
  Set_bTarget(true);
}

// The lane list starts empty here, without the 16 empty slots of the other constructor; CopyMidi
// fills it. This body does not make the copy a target.
QvMidi::QvMidi(const QvMidi& source) : QvSound(source) { CopyMidi(source); }

QvMidi& QvMidi::operator=(const QvMidi& source) {
  // Without this test CopyItem would get the same vector as both source and destination.
  if (this == &source) return *this;
  QvSound::operator=(source);
  CopyMidi(source);
  return *this;
}

QvMidi::~QvMidi() {
  DeleteAll(&m_vspLanes, false);
  DeleteAll(&m_vspPrograms, false);
  Set_bTarget(false);
}

void QvMidi::CopyMidi(const QvMidi& source) {
  // CopyItem takes its source through a non-const pointer, hence the cast. The copy constructor
  // and the assignment both come through here, so a new list of this class has to be added in this
  // one place.
  CopyItem(const_cast<QvItemVector*>(&source.m_vspLanes), &m_vspLanes, true, false);
  CopyItem(const_cast<QvItemVector*>(&source.m_vspPrograms), &m_vspPrograms, true, false);
}

boost::shared_ptr<QvItem> QvMidi::Get_spNewCopy() { return NewCopy_As<QvMidi>(); }

bool QvMidi::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // The type comparison has to come first, because the static cast does no check at run time. The
  // result says only that the pointer was not empty: true is also returned when nothing was
  // copied.
  if (spItem->Get_eItemType() == Get_eItemType() && spItem.get() != this) *this = *boost::static_pointer_cast<QvMidi>(spItem);
  return true;
}

// ---- Song access --------------------------------------------------------------------------------

unsigned QvMidi::Get_nMidiTracks() const { return Get_spMidiData() ? Get_spMidiData()->size() : 0; }

// Without a song the track count is 0, so the index test also keeps the empty song pointer from
// being dereferenced. The result is a plain pointer out of the song's list, and callers test it
// for null.
ZUZA::Track* QvMidi::Get_pMidiTrack(unsigned zi) const { return zi < Get_nMidiTracks() ? (*Get_spMidiData())[zi] : nullptr; }

// Compares addresses, not contents, and returns the first match.
int QvMidi::Get_ziMidiTrackIndex(const ZUZA::Track* pTrack) const {
  if (!Get_spMidiData()) return -1;
  for (unsigned zi = 0; zi < Get_nMidiTracks(); ++zi)
    if ((*Get_spMidiData())[zi] == pTrack) return static_cast<int>(zi);
  return -1;
}

// Only the first tempo event counts; later tempo changes in the song are not looked at. A song
// with an empty tempo track is treated like no song and gives the default, which also protects the
// access to element 0 below.
unsigned QvMidi::Get_nBpm() const {
  const boost::shared_ptr<ZUZA::Song>& spSong = Get_spMidiData();
  if (!spSong || spSong->tempoTrack()->size() == 0) return QV_BPM_DEFAULT;
  // A tempo of 0 is the song's own "unknown"; the callers keep theirs then.
  const int iTempo = (*spSong->tempoTrack())[0].data.tempo;
  // A negative tempo is reported as 0 too, so the cast to unsigned cannot turn it into a huge
  // number.
  return iTempo > 0 ? static_cast<unsigned>(iTempo) : 0;
}

namespace {
// The common body of the four text getters: pfnText selects which text of the song is read. The
// song's texts are UTF-8 and are decoded to wide characters here; without a song the result is an
// empty string.
std::wstring Widened(const boost::shared_ptr<ZUZA::Song>& spSong, const std::string& (ZUZA::Song::*pfnText)() const) {
  return spSong ? QvUtf8::Decode(((*spSong).*pfnText)()) : std::wstring();
}
}  // namespace

std::wstring QvMidi::Get_wszMidiTitle() const { return Widened(Get_spMidiData(), &ZUZA::Song::title); }
std::wstring QvMidi::Get_wszMidiAuthor() const { return Widened(Get_spMidiData(), &ZUZA::Song::author); }
std::wstring QvMidi::Get_wszMidiCopyright() const { return Widened(Get_spMidiData(), &ZUZA::Song::copyright); }
std::wstring QvMidi::Get_wszMidiDate() const { return Widened(Get_spMidiData(), &ZUZA::Song::date); }

// As in the three setters below, the text is dropped when there is no song; it is not kept for a
// song attached later. Encode is the counterpart of the Decode in Widened.
void QvMidi::Set_wszMidiTitle(const std::wstring& wsz) {
  if (Get_spMidiData()) Get_spMidiData()->setTitle(QvUtf8::Encode(wsz));
}
void QvMidi::Set_wszMidiAuthor(const std::wstring& wsz) {
  if (Get_spMidiData()) Get_spMidiData()->setAuthor(QvUtf8::Encode(wsz));
}
void QvMidi::Set_wszMidiCopyright(const std::wstring& wsz) {
  if (Get_spMidiData()) Get_spMidiData()->setCopyright(QvUtf8::Encode(wsz));
}
void QvMidi::Set_wszMidiDate(const std::wstring& wsz) {
  if (Get_spMidiData()) Get_spMidiData()->setDate(QvUtf8::Encode(wsz));
}

// ---- Programs -----------------------------------------------------------------------------------

boost::shared_ptr<QvItem> QvMidi::Get_spProgram(unsigned zi) const {
  // An index past the end gives an empty pointer, which lets OnHitBBox ask for the program of any
  // lane even when there are fewer programs than lanes.
  return zi < m_vspPrograms.size() ? m_vspPrograms[zi] : boost::shared_ptr<QvItem>();
}

void QvMidi::Add_spProgram(const boost::shared_ptr<QvItem>& spProgram) {
  if (spProgram) m_vspPrograms.push_back(spProgram);
}

void QvMidi::Delete_spProgram(const boost::shared_ptr<QvItem>& spProgram) { Remove_spItem(spProgram, &m_vspPrograms); }

// Position is meaning here: program i belongs to channel i + 1, and OnHitBBox pairs lane i with
// program i, so the programs have to be added in channel order.
void QvMidi::Gen_DefaultPrograms() {
  if (m_vspPrograms.size() <= 15) DeleteAll(&m_vspPrograms, false);
  for (unsigned i = 0; i < m_nChannels; ++i) {
    // Index 9 is MIDI channel 10, the percussion channel.
    const bool bPercussion = i == 9;
    boost::shared_ptr<QvItem> spProgram =
        Make<QvProgram>(QV_SECTIONTRACK_LYRICS, L"GM", 0, bPercussion ? 12 : 0, bPercussion, false);
    m_vspPrograms.push_back(spProgram);
  }
}

// ---- Lanes and events ---------------------------------------------------------------------------

boost::shared_ptr<QvUIMidiTrack> QvMidi::Get_spUIMidiTrack(unsigned zi) const {
  // The constructor leaves 16 empty slots that become real lanes only in UpdateMidiEvents, so code
  // that loops over the lanes has to test this result before using it.
  return zi < m_vspLanes.size() ? boost::dynamic_pointer_cast<QvUIMidiTrack>(m_vspLanes[zi])
                                : boost::shared_ptr<QvUIMidiTrack>();
}

// Rebuilds the list from scratch whenever song data is attached. A track with three parts gives
// three headers with the same title, a track without parts gives none, and without a song the list
// ends up empty and the result is still true.
bool QvMidi::AllocMidiUITrackHeaders() {
  m_vTrackHeaders.clear();
  for (unsigned zi = 0; zi < Get_nMidiTracks(); ++zi) {
    const ZUZA::Track* pTrack = Get_pMidiTrack(zi);
    if (!pTrack) continue;
    for (unsigned ziPart = 0; ziPart < pTrack->size(); ++ziPart)
      if ((*pTrack)[ziPart]) m_vTrackHeaders.emplace_back(QV_TRACKTYPE_MIDITRACK, QvUtf8::Decode(pTrack->title()));
  }
  return true;
}

bool QvMidi::UpdateMidiEvents(bool bDeleteFirst, bool bInvalid, bool bMeta, bool bNoteOn, bool bNoteOff,
                              bool bKeyPressure, bool bControlChange, bool bProgramChange, bool bChannelPressure,
                              bool bPitchBend, bool bSystemCommand) {
  const boost::shared_ptr<ZUZA::Song>& spSong = Get_spMidiData();
  // Tested before anything is deleted, so a call without a song leaves the existing lanes as they
  // are.
  if (!spSong) return false;
  // Indexed by the command value further down, so the order must stay that of qvMidiCommand.
  const bool abInclude[QV_MIDICOMMAND_COUNT] = {bInvalid,       bMeta,          bNoteOn,          bNoteOff,   bKeyPressure,
                                                bControlChange, bProgramChange, bChannelPressure, bPitchBend, bSystemCommand};
  // Events find their lane by position, with channel 0 at index 0. Emptying the list first,
  // including the constructor's empty slots, is what puts the new lanes at those positions.
  if (bDeleteFirst) DeleteAll(&m_vspLanes, false);
  for (unsigned i = 0; i < m_nChannels; ++i) {
    wchar_t wszName[16];
    std::swprintf(wszName, 16, L"track%02u", i + 1);
    boost::shared_ptr<QvItem> spLane = Make<QvUIMidiTrack>(wszName, static_cast<qvMidiTrack>(i));
    m_vspLanes.push_back(spLane);
  }
  // The walk goes over the song's phrase list, not over its tracks and parts. Each phrase is
  // therefore read once, with the times stored in its own events, however many parts play it.
  const ZUZA::PhraseList& phrases = *spSong->phraseList();
  for (unsigned ziPhrase = 0; ziPhrase < phrases.size(); ++ziPhrase) {
    const ZUZA::Phrase* pPhrase = phrases[ziPhrase];
    if (!pPhrase) continue;
    for (unsigned k = 0; k < pPhrase->size(); ++k) {
      const ZUZA::MidiEvent& event = (*pPhrase)[k];
      const qvMidiCommand eCommand = QvMidiEvent::Get_eMidiCommand(static_cast<int>(event.data.status()));
      // A channel with its top bit set reads negative and has no lane.
      const int iChannel = event.data.channel();
      // Events that are filtered out or have no lane are skipped without an error; the method
      // still returns true.
      if (!abInclude[eCommand] || iChannel < 0 || static_cast<unsigned>(iChannel) >= m_vspLanes.size()) continue;
      const boost::shared_ptr<QvUIMidiTrack> spLane = Get_spUIMidiTrack(static_cast<unsigned>(iChannel));
      if (!spLane) continue;
      // The event item takes its times by pointer but reads them inside its constructor, so the
      // addresses of these locals are not kept.
      const int iTime = event.time, iOffTime = event.offTime;
      // The item stores the plain address of the song's event. The song is passed along so that
      // the item holds a share in it for as long as it holds that address.
      boost::shared_ptr<QvItem> spEvent = Make<QvMidiEvent>(
          k, &iTime, &iOffTime, static_cast<int>(event.data.status()), static_cast<int>(event.offData.status()),
          static_cast<int>(event.data.data1()), static_cast<int>(event.data.data2()), iChannel, event.data.port, &event,
          spSong);
      spLane->Add(spEvent);
    }
  }
  return true;
}

bool QvMidi::OnEnteringEdit() {
  // Empties the lanes first, then lets in note-on and note-off events only; all other commands
  // stay out of the lanes.
  return UpdateMidiEvents(true, false, false, true, true, false, false, false, false, false, false);
}

bool QvMidi::Get_fMidiBeatMinMax(double* pfMin, double* pfMax) {
  if (!pfMin || !pfMax) return false;
  double fMin = 0.0, fMax = 0.0;
  // The first lane sets both limits instead of being compared with 0. Lanes spanning beats 4 to 12
  // and 8 to 20 thus give 4 and 20, where a start at 0 would have given a minimum of 0.
  bool bFirst = true;
  for (unsigned zi = 0; zi < m_vspLanes.size(); ++zi) {
    const boost::shared_ptr<QvUIMidiTrack> spLane = Get_spUIMidiTrack(zi);
    if (!spLane) continue;
    // The lane's limits have to be brought up to date before they are read below.
    spLane->UpdateEvents_MinMax();
    if (bFirst) {
      fMin = spLane->Get_fBeatMin();
      fMax = spLane->Get_fBeatMax();
      bFirst = false;
      continue;
    }
    fMin = std::min(fMin, spLane->Get_fBeatMin());
    fMax = std::max(fMax, spLane->Get_fBeatMax());
  }
  *pfMin = fMin;
  *pfMax = fMax;
  // Asking for the limits also changes the item. With limits of 4 and 20, Time becomes 0 and
  // Duration 16. Get_fDuration in milliseconds and the inspector page come through here, so they
  // rewrite both values as well.
  Set_fBeat(QV_ITEMBEAT_TIME, 0.0, true);
  Set_fBeat(QV_ITEMBEAT_DURATION, fMax - fMin, true);
  return true;
}

double QvMidi::Get_fDuration(qvRulerUnit eUnit, double fTempo) {
  // Only milliseconds are measured from the lanes; every other unit is left to the base class.
  if (eUnit != QV_RULERUNIT_MSECS) return QvSound::Get_fDuration(eUnit, fTempo);
  double fMin = 0.0, fMax = 0.0;
  if (!Get_fMidiBeatMinMax(&fMin, &fMax)) return 0.0;
  // The conversion wants a whole unsigned tempo, so 120.7 counts as 120. A tempo below 1, NaN, or
  // one of 2^32 and more becomes 0 and gives a length of 0.0; the upper limit matters because
  // casting a larger double to unsigned is undefined.
  const double fTempoWhole = fTempo >= 1.0 && fTempo < 4294967296.0 ? std::trunc(fTempo) : 0.0;
  return fTempoWhole > 0.0 ? QvMusicUtils::Get_fMSecs_From_fBeats(fMax - fMin, static_cast<unsigned>(fTempoWhole)) : 0.0;
}

// ---- Overview and drawing -----------------------------------------------------------------------

bool QvMidi::UpdateDownSampleBuffer() {
  // While this is set, Draw_GL_DownSamples_Window returns without touching the three arrays being
  // refilled.
  m_bDownSampleBusy = true;
  // The arrays run in parallel: element i of each describes the same note, as start beat, end beat
  // and pitch. They have to be cleared and filled together.
  for (std::vector<float>& vf : m_avfNotes) vf.clear();
  for (unsigned zi = 0; zi < m_vspLanes.size(); ++zi) {
    const boost::shared_ptr<QvUIMidiTrack> spLane = Get_spUIMidiTrack(zi);
    if (!spLane) continue;
    for (unsigned k = 0; k < spLane->Get_nMidiEvents(); ++k) {
      const boost::shared_ptr<QvMidiEvent> spEvent = spLane->Get_spMidiEvent(k);
      if (!spEvent) continue;
      const qvMidiCommand eCommand = spEvent->Get_eMidiCommand();
      // UpdateMidiEvents can be asked to put other commands into the lanes; they have no place in
      // the note overview.
      if (eCommand != QV_MIDICOMMAND_NOTE_ON && eCommand != QV_MIDICOMMAND_NOTE_OFF) continue;
      const double fStart = spEvent->Get_fBeat(QV_ITEMBEAT_TIME);
      m_avfNotes[0].push_back(static_cast<float>(fStart));
      m_avfNotes[1].push_back(static_cast<float>(fStart + spEvent->Get_fBeat(QV_ITEMBEAT_DURATION)));
      // Stored as a fraction of the drawing height: a note value of 9 becomes 0.75.
      m_avfNotes[2].push_back(static_cast<float>(spEvent->Get_eNote(true)) / 12.0f);
    }
  }
  m_bDownSampleBusy = false;
  return true;
}

bool QvMidi::Draw_GL_DownSamples(boost::shared_ptr<QvRegion> spRegion, float x0, float y0, float x1, float y1,
                                 float fClipMin, float fClipMax, double* rgba) {
  double ftmin = 0.0, ftmax = 0.0;
  // The host supplies the part of the item that the region shows, as fractions of the item's
  // length; without such a window nothing is drawn.
  if (!QvSoundHost::Get_spSoundHost()->Get_bRegionWindow(spRegion, &ftmin, &ftmax)) return false;
  return Draw_GL_DownSamples_Window(ftmin, ftmax, x0, y0, x1, y1, fClipMin, fClipMax, rgba);
}

bool QvMidi::Draw_GL_DownSamples_Window(double ftmin, double ftmax, float x0, float y0, float x1, float y1,
                                        float fClipMin, float fClipMax, const double* rgba) {
  if (m_bDownSampleBusy) return true;
  // Written as a negated comparison so that a NaN window is refused along with an empty or
  // reversed one.
  if (!(ftmax - ftmin > 0.0)) return false;
  // The arrays are filled on first use only. Once they hold notes, a change in the lanes shows up
  // here only after UpdateDownSampleBuffer has run again.
  if (m_avfNotes[0].empty()) UpdateDownSampleBuffer();
  if (m_avfNotes[0].empty()) return true;
  // The saved length is the divisor below, so 0 has to be turned away first.
  if (Get_fSavedBeats() == 0.0) return false;
  const double fBeats = Get_fSavedBeats(), fWindow = ftmax - ftmin;
  // Twelve rows, one per pitch class, between margins of 4 at the top and bottom. A height of 104
  // leaves 96, so a row is 8 high, and a pitch of 0.75 is drawn from 76 to 84 above y0.
  const float fRow = (y1 - y0 - 8.0f) / 12.0f;
  for (std::size_t i = 0; i < m_avfNotes[0].size(); ++i) {
    // Beats become fractions of the item and then of the window. In an item of 16 beats with the
    // window 0.25 to 0.75, a note from beat 4 to 6 gets s = 0 and e = 0.25, the first quarter of
    // the width.
    const double e = (m_avfNotes[1][i] / fBeats - ftmin) / fWindow;
    const double s = (m_avfNotes[0][i] / fBeats - ftmin) / fWindow;
    if (e < 0.0 || s > 1.0) continue;
    const float xs = x0 + float(s) * (x1 - x0), xe = x0 + float(e) * (x1 - x0);
    // Drops only notes that lie wholly outside the clip range; one that crosses its edge is drawn
    // at full length.
    if (xe < fClipMin || xs > fClipMax) continue;
    const float y = y0 + 4.0f + m_avfNotes[2][i] * (y1 - y0 - 8.0f);
    QvUniDrawer::SolidQuad(xs, y, xe, y + fRow, rgba ? float(rgba[0]) : 1.0f, rgba ? float(rgba[1]) : 1.0f,
                           rgba ? float(rgba[2]) : 1.0f, rgba ? float(rgba[3]) : 1.0f);
  }
  return true;
}

bool QvMidi::Draw_GL(float x0, float y0, float x1, float y1, bool /*bSelected*/, float fZoom, QvSliderData* pSlider) {
  const float hx = x0 + 120.0f;
  const float cx = hx + Get_fContentGap();
  const QvDragDropState* pDrag = QvItemHost::Get_spItemHost()->Get_pDragDropState();
  // An internal drag darkens the background and the header blocks; there may be no drag state at
  // all, so the pointer is tested first.
  const bool bDropCue = pDrag && pDrag->m_bInternalDrag;
  const float g = bDropCue ? 0.3f : 0.5f;
  QvUniDrawer::SolidQuad(cx - 2.0f, y0, x1, y1, g, g, g, 1.0f);
  float t = y1 - 12.0f;
  // Remembers where the header was drawn, because OnHitBBox tests clicks against this box.
  m_panelHeader.SaveScreenBBox(0, x0 + 1.0f, t + 1.0f, hx, t + 5.0f);
  for (unsigned i = 0; i < m_vspLanes.size(); ++i) {
    const boost::shared_ptr<QvUIMidiTrack> spLane = Get_spUIMidiTrack(i);
    if (!spLane) continue;
    spLane->UpdateEvents_MinMax();
    // Lanes are stacked downward from t. With t at 488 and a height of 100, the lane reaches down
    // to 388, its separator lies from 383 to 387, and the next lane starts at 382. An empty slot
    // takes no space.
    const float h = spLane->Get_fTrackHeight();
    const float b = t - h;
    // The lane's keyboard column takes the 20 pixels left of its notes.
    spLane->Draw_GL(cx + 20.0f, b, x1, t, false, fZoom, pSlider, -1.0, -1.0, 2, true);
    // The same rectangle as the drawing above, so clicks match what is on screen.
    spLane->SaveScreenBBox(1, cx + 20.0f, b, x1, t);
    QvUniDrawer::SolidQuad(x0 + 1.0f, b - 5.0f, x1, b - 1.0f, 0.4f, 0.4f, 0.4f, 1.0f);
    if (h > 32.0f) {
      const float k = bDropCue ? 0.57f : 0.77f;
      QvUniDrawer::SolidQuad(x0, b, hx, t - 38.0f, k, k + 0.02f, k + 0.03f, 1.0f);
    }
    t = b - 6.0f;
  }
  return true;
}

// ---- Hit test and inspector ---------------------------------------------------------------------

bool QvMidi::OnHitBBox(float x, float y, qvMouseAction eAction) {
  // Other mouse actions are reported as handled without any test.
  if (eAction != qvMouseAction_LeftDown) return true;
  // The header comes before the lanes and takes the press even when it hit a part without a
  // command.
  if (m_panelHeader.OnHitBBox(x, y, eAction)) {
    const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
    if (m_panelHeader.m_ziLastHit == 6) spHost->ExecuteCommand(L"create", L"songedit,+");
    if (m_panelHeader.m_ziLastHit == 7) spHost->ExecuteCommand(L"create", L"songedit,-");
    return true;
  }
  for (unsigned i = 0; i < m_vspLanes.size(); ++i) {
    // An empty lane slot also skips the program of the same index.
    if (!m_vspLanes[i]) continue;
    if (m_vspLanes[i]->OnHitBBox(x, y, eAction)) return true;
    if (const boost::shared_ptr<QvItem> spProgram = Get_spProgram(i))
      if (spProgram->OnHitBBox(x, y, eAction)) return true;
  }
  return false;
}

namespace {
constexpr int kMidiPage = 0;  // "Main", the MIDI file's one page
// Positions of the value fields in kMain below, where each label comes directly before its field:
// the BPM label is row 4, its field row 5. Moving or adding rows there means changing these
// numbers.
enum : int { kMidiFile = 1, kTracks = 3, kBpm = 5, kMidiSize = 7, kMidiLength = 9 };
}

bool QvMidi::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  // The rows are laid out only for a sheet without pages; later calls just refresh the values.
  if (sheet.m_nPages == 0) {
    static const qvInspectorRow kMain[] = {{L"File:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
                                           {L"Tracks:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
                                           {L"BPM:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
                                           {L"Size:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
                                           {L"Length:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 4, 1, 3, 3}};
    sheet.Add_spPage_FromRows(L"Main", kMain, 10);
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple Audios" : L"Audio";
  const boost::filesystem::path wfsPath = Get_wfsPath();
  sheet.SetInspectorPageEntry_wsz(kMidiPage, kMidiFile, QvSoundWideText(QvSoundStdPath(wfsPath).filename()).c_str());
  sheet.SetInspectorPageEntry_bFileName(kMidiPage, kMidiFile, true);
  // Counts the lanes, not the song's own tracks; Get_nMidiTracks would give those.
  sheet.SetInspectorPageEntry_wsz(kMidiPage, kTracks, std::to_wstring(Get_nUIMidiTracks()).c_str());
  sheet.SetInspectorPageEntry_wsz(kMidiPage, kBpm, std::to_wstring(Get_nBpm()).c_str());
  sheet.SetInspectorPageEntry_wsz(kMidiPage, kMidiSize, QvAudio::Get_wszSizeText(wfsPath).c_str());
  // The length is counted at the default tempo whatever the song's, as it always was.
  double fMin = 0.0, fMax = 0.0;
  Get_fMidiBeatMinMax(&fMin, &fMax);
  sheet.SetInspectorPageEntry_wsz(
      kMidiPage, kMidiLength,
      QvAudio::Get_wszLengthText(QvMusicUtils::Get_fMSecs_From_fBeats(fMax - fMin, QV_BPM_DEFAULT)).c_str());
  for (const int zi : {kTracks, kBpm, kMidiSize, kMidiLength}) sheet.SetInspectorPageEntry_b(kMidiPage, zi, true);
  return true;
}

bool QvMidi::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int /*ziPage*/,
                                     boost::shared_ptr<QvInspectorEntry> /*spEntry*/, bool /*bRefill*/, bool /*bSpare*/,
                                     bool bFromPanel) {
  // The entry is ignored, so nothing typed into this page reaches the item. Refilling the sheet
  // puts the item's own values back in the fields.
  if (bFromPanel && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

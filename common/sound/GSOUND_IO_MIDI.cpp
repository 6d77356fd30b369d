// QvSoundIO's MIDI: live output, the input callback and thru, the ports and their report.
//
// Sections:
// ---- Sending ----
// ---- Live synthesizer ----
// ---- Live messages ----
// ---- Input and thru ----
// ---- Ports ----
// ---- Report and self-test ----
#include "sound/GSOUND_IO.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "sound/GSOUND_MIDIBYTES.h"
#include "sound/GSOUND_SYNTH.h"

namespace {

// The note mutex: serialises the sequencer's scheduler, thru and all-notes-off. Made before main.
std::mutex s_kMutex_Note;

// Input notes waiting for the main thread beyond this are dropped oldest first: a keyboard played
// while the main thread is stalled must not grow memory without end.
constexpr size_t kMaxWaitingNotes = 256;

constexpr unsigned char kPitchBend = 0xE0;
constexpr int kAllNotesOff = 123;
// Added to a signed bend so that -8192 to 8191 becomes 0 to 16383, the 14 bits that two MIDI data
// bytes can carry.
constexpr int kBendCentre = 0x2000;
constexpr int kBendMin = -8192;
constexpr int kBendMax = 8191;

// Takes the library's UTF-8 error text to the system panel. Callers hold no send lock here, since
// the panel may wait for the main thread.
void ShowLibraryError(const QvSoundError& error) {
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(QvUtf8::Decode(error.what()));
}

}  // namespace

// ---- Sending ----

std::vector<std::string> QvSoundIO::Send(const std::vector<unsigned char>& vMessage, bool bSystem) const {
  // The library's output objects are not thread-safe: live notes (main thread), thru (input
  // thread) and the scheduler all send, so every send holds the send mutex.
  std::vector<std::string> vszErrors;
  {
    // Taken inside the note mutex by callers that hold both. Keep that order, note mutex first and
    // send mutex second, or two threads can block each other.
    std::lock_guard<std::mutex> lock(m_kSendMutex);
    for (const boost::shared_ptr<QvMidiOutput>& spOut : {m_spMidiOut, m_spMidiOutVirtual}) {
      // With bSystem false the system output is passed over and the virtual one still gets the
      // message. An output that was not made is skipped without an error.
      if (!spOut || (!bSystem && spOut == m_spMidiOut)) continue;
      try {
        spOut->SendMessage(vMessage);
      } catch (const QvSoundError& error) {
        // Caught separately for each output, so a failure on the first does not keep the message
        // from the second. The texts are collected because no panel may open under the lock.
        vszErrors.push_back(error.what());
      }
    }
  }
  return vszErrors;
}

void QvSoundIO::ShowSendErrors(const std::vector<std::string>& vszErrors) {
  // Shown with every lock released: from another thread the panel waits for the main thread,
  // which may itself be waiting to send.
  for (const std::string& szError : vszErrors)
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(QvUtf8::Decode(szError));
}

// Entry for callers that do not hold the note mutex. The mutex is not recursive, so a thread that
// already has it must use the NoLock form or it would block on itself.
void QvSoundIO::Midi_MessageWrapper(const std::vector<unsigned char>* pvMessage) const {
  if (!pvMessage || pvMessage->empty()) return;
  std::vector<std::string> vszErrors;
  {
    std::lock_guard<std::mutex> lock(s_kMutex_Note);
    // The counter is changed while the note mutex is held, so it goes up once for each time the
    // mutex is taken here.
    ++QvItem::m_nMutexCount;
    vszErrors = Send(*pvMessage);
  }
  ShowSendErrors(vszErrors);
}

// Leaves out the note mutex alone; Send still takes the send mutex, so a caller may hold the first
// but not the second.
void QvSoundIO::Midi_MessageWrapper_NoLock(const std::vector<unsigned char>* pvMessage) const {
  if (!pvMessage || pvMessage->empty()) return;
  ShowSendErrors(Send(*pvMessage));
}

// ---- Live synthesizer ----

void QvSoundIO::Set_spLiveSynth(const boost::shared_ptr<AudioSystem>& spSynth) {
  // Stored atomically because the input callback reads the pointer on the library's thread. A null
  // pointer takes the synthesizer away and leaves the stream as it is.
  boost::atomic_store(&m_spLiveSynth, spSynth);
  if (spSynth) Open_LiveStream();
}

// Hands out a counted copy, so a synthesizer replaced during a call stays alive until that call is
// done with it.
boost::shared_ptr<AudioSystem> QvSoundIO::Get_spLiveSynth() const { return boost::atomic_load(&m_spLiveSynth); }

int QvSoundIO::Get_nLiveVelocity() {
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  const float fVelocity = spController ? spController->m_fVelocity : QvControllerInstrument::m_fDefaultVelocity;
  // The velocity is a fraction of the maximum, cut to a whole number and then clamped: with a
  // maximum of 127, 0.5 gives 63 and 1.2 gives 127.
  return std::clamp(static_cast<int>(fVelocity * QV_MIDI_VELOCITY_MAX), 0, QV_MIDI_VELOCITY_MAX);
}

void QvSoundIO::Synth_PlayNote(bool bNoteOn, int nNote) const {
  if (const boost::shared_ptr<AudioSystem> spSynth = Get_spLiveSynth())
    spSynth->playNote(nNote, bNoteOn, Get_nLiveVelocity(), static_cast<unsigned>(m_ziActiveChannel.load()));
}

void QvSoundIO::Synth_Send(const std::vector<unsigned char>& vMessage) const {
  if (const boost::shared_ptr<AudioSystem> spSynth = Get_spLiveSynth())
    spSynth->handleMIDIMessage(vMessage.data(), vMessage.size());
}

// ---- Live messages ----

void QvSoundIO::Midi_SendChannelMessage(unsigned char nStatus, int nData1, int nData2, bool bTwoData, bool bLock) {
  std::vector<unsigned char> vMessage;
  // The channel goes into the low four bits of the status: note-on 0x90 on channel index 2 becomes
  // 0x92.
  vMessage.push_back(static_cast<unsigned char>(nStatus | (m_ziActiveChannel & 0x0F)));
  // Data bytes must keep the top bit clear or a receiver reads them as a status. The mask wraps
  // and does not clamp: 200 becomes 72.
  vMessage.push_back(static_cast<unsigned char>(nData1 & 0x7F));
  // A program change has one data byte; a second one would be taken as another program change
  // under running status.
  if (bTwoData) vMessage.push_back(static_cast<unsigned char>(nData2 & 0x7F));
  if (bLock)
    Midi_MessageWrapper(&vMessage);
  else
    Midi_MessageWrapper_NoLock(&vMessage);
}

// Plays one event on the synthesizer and on the MIDI outputs. Notes reach the synthesizer here,
// program changes through Midi_ProgramChange, so that neither is sounded or sent to it twice.
void QvSoundIO::Midi_PlayEvent(qvMidiCommand eCommand, int nValue, bool bLock) {
  // The synthesizer sounds the note at once, whatever becomes of the MIDI outputs.
  if (eCommand == QV_MIDICOMMAND_NOTE_ON) Grow_StreamAfterUnderrun();
  if ((eCommand == QV_MIDICOMMAND_NOTE_ON || eCommand == QV_MIDICOMMAND_NOTE_OFF) && QvIsMidiNote(nValue))
    Synth_PlayNote(eCommand == QV_MIDICOMMAND_NOTE_ON, nValue);
  bool bOutput;
  {
    // The lock covers the look at the pointers and is let go before Init and the sending below,
    // because Send takes the same mutex. Send tests the pointers again for itself.
    std::lock_guard<std::mutex> lock(m_kSendMutex);
    bOutput = m_spMidiOut || m_spMidiOutVirtual;
  }
  if (!bOutput) {
    // MIDI may have come up since the start (a sequencer loaded later); no panel per note.
    Init(true);
    bool bNone;
    {
      std::lock_guard<std::mutex> lock(m_kSendMutex);
      bNone = !m_spMidiOut && !m_spMidiOutVirtual;
    }
    if (bNone) {
      // Without an output the switch below is not reached, so the synthesizer has to be given the
      // program here. Notes were already sounded above.
      if (eCommand == QV_MIDICOMMAND_PROGRAM_CHANGE)
        Synth_Send({static_cast<unsigned char>(kProgramChange | (m_ziActiveChannel & 0x0F)),
                    static_cast<unsigned char>(nValue & 0x7F)});
      return;
    }
  }
  switch (eCommand) {
    case QV_MIDICOMMAND_NOTE_ON:
      Midi_NoteOn(nValue, bLock);
      break;
    case QV_MIDICOMMAND_NOTE_OFF:
      Midi_NoteOff(nValue, bLock);
      break;
    case QV_MIDICOMMAND_PROGRAM_CHANGE:
      Midi_ProgramChange(nValue, bLock);
      break;
    // Other commands have no live message and are ignored.
    default:
      break;
  }
}

void QvSoundIO::Midi_NoteOn(int nNote, bool bLock) {
  // An invalid note is dropped before the 7-bit mask in Midi_SendChannelMessage could turn it into
  // another one, as 130 would become 2.
  if (!QvIsMidiNote(nNote)) return;
  // The outputs get m_nVelocity, while the synthesizer's note took its velocity from the
  // controller instrument in Get_nLiveVelocity.
  Midi_SendChannelMessage(kNoteOn, nNote, m_nVelocity, true, bLock);
}

void QvSoundIO::Midi_NoteOff(int nNote, bool bLock) {
  if (!QvIsMidiNote(nNote)) return;
  Midi_SendChannelMessage(kNoteOff, nNote, m_nVelocity, true, bLock);
}

// The synthesizer gets the program directly, since Midi_SendChannelMessage reaches the MIDI
// outputs alone. It is served first, so a failing output cannot hold it back.
void QvSoundIO::Midi_ProgramChange(int nProgram, bool bLock) {
  Synth_Send({static_cast<unsigned char>(kProgramChange | (m_ziActiveChannel & 0x0F)),
              static_cast<unsigned char>(nProgram & 0x7F)});
  Midi_SendChannelMessage(kProgramChange, nProgram, 0, false, bLock);
}

void QvSoundIO::Midi_SendController(int nController, int nValue, bool bLock) {
  Synth_Send({static_cast<unsigned char>(kControlChange | (m_ziActiveChannel & 0x0F)),
              static_cast<unsigned char>(nController & 0x7F), static_cast<unsigned char>(nValue & 0x7F)});
  Midi_SendChannelMessage(kControlChange, nController, nValue, true, bLock);
}

void QvSoundIO::Midi_BankChange(int nBank, bool bLock) {
  // Splits the bank into two 7-bit halves: bank 300 goes out as 2 and then 44. A receiver normally
  // applies the bank at the next program change.
  Midi_SendController(kBankSelectMsb, nBank / 128, bLock);
  Midi_SendController(kBankSelectLsb, nBank % 128, bLock);
}

void QvSoundIO::Midi_Bender(int nValue, bool bLock) {
  // Held to the bend's range: past it the data bytes would reach 0x80 and read as a status byte.
  const int v = std::min(std::max(nValue, kBendMin), kBendMax) + kBendCentre;
  // The low seven bits go first, then the high seven. A bend of 0 becomes 8192 and is sent as 0,
  // 64; the top value 8191 becomes 16383 and is sent as 127, 127.
  Synth_Send({static_cast<unsigned char>(kPitchBend | (m_ziActiveChannel & 0x0F)), static_cast<unsigned char>(v % 128),
              static_cast<unsigned char>(v / 128)});
  Midi_SendChannelMessage(kPitchBend, v % 128, v / 128, true, bLock);
}

// Reaches the active channel alone, on the synthesizer and the outputs. It takes the note mutex,
// so the caller must not hold it.
void QvSoundIO::Midi_AllNotesOff() { Midi_SendController(kAllNotesOff, 0, true); }

// Clamped and not wrapped: 20 selects 15 and -1 selects 0. The indices start at 0, as in the
// status byte.
void QvSoundIO::Set_ziActiveChannel(int nChannel) { m_ziActiveChannel = std::min(std::max(nChannel, 0), 15); }

// ---- Input and thru ----

void midiCallback(double /*fTimeStamp*/, std::vector<unsigned char>* pvMessage, void* pUserData) {
  QvSoundIO* pSoundIO = static_cast<QvSoundIO*>(pUserData);
  // The code below reads the first byte without a further check, so an empty message has to end
  // here.
  if (!pSoundIO || !pvMessage || pvMessage->empty()) return;
  const std::vector<unsigned char>& vMessage = *pvMessage;
  // The synthesizer plays what arrives, a slide playing or not.
  if (const boost::shared_ptr<AudioSystem> spSynth = pSoundIO->Get_spLiveSynth())
    spSynth->processMIDIPacket(vMessage.data(), vMessage.size());
  // While m_bPlaying is set the message stops at the synthesizer: no note is handed to the main
  // thread and nothing is echoed.
  if (pSoundIO->m_bPlaying) return;
  // The high four bits give the kind of message without its channel. System messages give 0xF0,
  // match no note and go on to thru.
  const unsigned char nStatus = vMessage[0] & 0xF0;
  if (nStatus == kNoteOn || nStatus == kNoteOff) {
    // A cut note message is no message: neither shown nor echoed.
    if (vMessage.size() < 3) return;
    // The channel decides what the instrument is shown, not what is echoed; notes on other
    // channels still go to thru.
    if ((vMessage[0] & 0x0F) == pSoundIO->m_ziActiveChannel) {
      // A note-on with velocity 0 counts as a note-off by MIDI convention: 0x90, 60, 0 releases
      // note 60.
      const bool bOff = nStatus == kNoteOff || vMessage[2] == 0;
      pSoundIO->HandOverInputNote(bOff ? QV_MIDICOMMAND_NOTE_OFF : QV_MIDICOMMAND_NOTE_ON, vMessage[1]);
    }
  }
  pSoundIO->Midi_MidiThru(pvMessage);
}

void QvSoundIO::HandOverInputNote(qvMidiCommand eCommand, int nNote) {
  // The instrument belongs to the main thread; the note waits there while thru goes out at once.
  bool bFirst;
  {
    std::lock_guard<std::mutex> lock(m_kInputMutex);
    // Read before the push. A queue that already holds notes has a delivery posted, and that
    // delivery will take this note too, so one post serves a whole burst.
    bFirst = m_dInputNotes.empty();
    // At 256 waiting notes the oldest makes room, so the queue stays at 256 and the newest note is
    // kept.
    if (m_dInputNotes.size() >= kMaxWaitingNotes) m_dInputNotes.pop_front();
    m_dInputNotes.push_back({eCommand, nNote});
  }
  // Posted after the input lock is released, because the delivery takes the same lock.
  if (bFirst)
    QvOSDependent::Get_spOSDependent()->OSApp_PostToMainThread(
        [] { QvSoundIO::Get_spSoundIO()->Midi_DeliverInputNotes(); });
}

unsigned QvSoundIO::Midi_DeliverInputNotes() {
  std::deque<qvInputNote> dNotes;
  {
    std::lock_guard<std::mutex> lock(m_kInputMutex);
    // The swap empties the queue in one step, so the input thread is not held up while the
    // instrument works. The next note then finds the queue empty and posts a new delivery.
    dNotes.swap(m_dInputNotes);
  }
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  // Without an instrument the notes just taken are dropped, not put back for later.
  if (!spController) return 0;
  for (const qvInputNote& note : dNotes)
    spController->Set_nMidiCommand(note.eCommand, boost::shared_ptr<QvItem>(), note.nNote, 0, 0, false, false, true);
  return static_cast<unsigned>(dNotes.size());
}

// Runs on the input thread for echoed messages and holds the note mutex, so an echo cannot fall
// into the middle of another sender's locked work.
void QvSoundIO::Midi_MidiThru(const std::vector<unsigned char>* pvMessage) const {
  if (!pvMessage || pvMessage->empty()) return;
  std::vector<std::string> vszErrors;
  {
    std::lock_guard<std::mutex> lock(s_kMutex_Note);
    ++QvItem::m_nMutexCount;
    // When input and output are the same device, the system output is left out, or the device
    // would receive its own notes back. The virtual output still gets them.
    if (m_bMidiThru) vszErrors = Send(*pvMessage, !m_bThruToSource);
  }
  ShowSendErrors(vszErrors);
}

// For callers that already hold the note mutex; the choice of outputs is the same as in
// Midi_MidiThru.
void QvSoundIO::Midi_MidiThru_NoLock(const std::vector<unsigned char>* pvMessage) const {
  if (!pvMessage || pvMessage->empty()) return;
  if (m_bMidiThru) ShowSendErrors(Send(*pvMessage, !m_bThruToSource));
}

// ---- Ports ----

namespace {

// Gives the shared port interface of the input or output object, or null if it was not made. The
// pointer does not own the object and is good only as long as the member keeps it.
QvMidiPorts* Get_pPorts(QvSoundIO& soundIO, qvMidiIO eDirection) {
  if (eDirection == QV_MIDIIO_INPUT) return soundIO.m_spMidiIn.get();
  return soundIO.m_spMidiOut.get();
}

}  // namespace

// An answer of 0 can mean no ports, no device object or a library failure; a panel is shown for
// the failure alone.
unsigned QvSoundIO::Midi_Get_nPorts(qvMidiIO eDirection) {
  QvMidiPorts* pPorts = Get_pPorts(*this, eDirection);
  if (!pPorts) return 0;
  try {
    return pPorts->Get_nPorts();
  } catch (const QvSoundError& error) {
    ShowLibraryError(error);
    return 0;
  }
}

bool QvSoundIO::Midi_Get_wszPortName(qvMidiIO eDirection, unsigned nPort, std::wstring& wszName) {
  QvMidiPorts* pPorts = Get_pPorts(*this, eDirection);
  if (!pPorts) {
    // A missing device object is not treated as a failure: the name reads "Error" and the answer
    // is true. False means that the library threw, and then wszName is unchanged.
    wszName = L"Error";
    return true;
  }
  try {
    wszName = QvUtf8::Decode(pPorts->Get_szPortName(nPort));
    return true;
  } catch (const QvSoundError& error) {
    ShowLibraryError(error);
    return false;
  }
}

bool QvSoundIO::Midi_OpenPort(qvMidiIO eDirection, unsigned nPort) {
  QvMidiPorts* pPorts = Get_pPorts(*this, eDirection);
  if (!pPorts) return true;
  char szName[32];
  // This labels our end of the connection and is not the device's name: port 3 gives "Output Port
  // 03".
  std::snprintf(szName, sizeof szName, eDirection == QV_MIDIIO_INPUT ? "Input Port %02u" : "Output Port %02u", nPort);
  try {
    Midi_ConnectPort(eDirection, nPort, szName);
    return true;
  } catch (const QvSoundError& error) {
    ShowLibraryError(error);
    return false;
  }
}

// Opens the port and records the connection. Library errors pass through to the caller, which
// decides between a panel and a log line.
void QvSoundIO::Midi_ConnectPort(qvMidiIO eDirection, unsigned nPort, const char* szName) {
  QvMidiPorts* pPorts = Get_pPorts(*this, eDirection);
  if (!pPorts) return;
  // Read before opening, so if the name or the opening fails, the recorded connection and the thru
  // flag are left as they were.
  const std::string szSystemPort = pPorts->Get_szPortName(nPort);
  {
    // The output may be sending on another thread while its port changes.
    std::unique_lock<std::mutex> lock(m_kSendMutex, std::defer_lock);
    // Send uses the output object alone, so opening an input needs no lock.
    if (eDirection == QV_MIDIIO_OUTPUT) lock.lock();
    pPorts->OpenPort(nPort, szName);
  }
  const int e = eDirection == QV_MIDIIO_INPUT ? 0 : 1;
  // The name is kept and not the number, because port numbers shift when devices come and go.
  m_aszConnectedPort[e] = szSystemPort;
  // ALSA names a port alike in the source and the destination lists.
  m_bThruToSource = !m_aszConnectedPort[0].empty() && m_aszConnectedPort[0] == m_aszConnectedPort[1];
}

// Picks the port whose lower-case name sorts first, so the choice does not depend on the order of
// the list. From "Midi Through", "Piano" and "Keys" it answers 2, for "Keys".
int QvSoundIO::Midi_ziFirstPort(const std::vector<std::string>& vszNames) {
  const auto Lower = [](std::string sz) {
    // The cast matters: std::tolower is undefined for negative values, which bytes of UTF-8 names
    // can be where char is signed.
    for (char& c : sz) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return sz;
  };
  // Our own ports, as the other objects of this program list them.
  static const char* const s_aszOwn[] = {"midi through", "quirabelle in", "quirabelle out", "rtmidi input",
                                         "rtmidi output"};
  int ziFirst = -1;
  std::string szFirst;
  for (std::size_t zi = 0; zi < vszNames.size(); ++zi) {
    const std::string sz = Lower(vszNames[zi]);
    // Matched anywhere in the name, since a system may put client names or numbers around it.
    // Connecting to one of our own ports could feed the program its own output.
    if (sz.empty() || std::any_of(std::begin(s_aszOwn), std::end(s_aszOwn),
                                  [&](const char* szOwn) { return sz.find(szOwn) != std::string::npos; }))
      continue;
    // The strict comparison keeps the lower index when two devices have the same name.
    if (ziFirst < 0 || sz < szFirst) {
      ziFirst = static_cast<int>(zi);
      szFirst = sz;
    }
  }
  // Stays -1 when the list is empty or holds nothing but nameless and own ports.
  return ziFirst;
}

bool QvSoundIO::Midi_AutoConnect() {
  bool bConnected = false;
  for (const qvMidiIO eDirection : {QV_MIDIIO_INPUT, QV_MIDIIO_OUTPUT}) {
    QvMidiPorts* pPorts = Get_pPorts(*this, eDirection);
    // A direction whose recorded port is still listed is left alone. One whose port has gone
    // answers -1 and is connected anew.
    if (!pPorts || Midi_Get_ziConnectedPort(eDirection) >= 0) continue;
    std::vector<std::string> vszNames;
    try {
      for (unsigned zi = 0, n = pPorts->Get_nPorts(); zi < n; ++zi) vszNames.push_back(pPorts->Get_szPortName(zi));
      const int ziPort = Midi_ziFirstPort(vszNames);
      if (ziPort < 0) continue;
      const bool bInput = eDirection == QV_MIDIIO_INPUT;
      Midi_ConnectPort(eDirection, static_cast<unsigned>(ziPort), bInput ? "RtMidi Input" : "RtMidi Output");
      QvSystemLog::Info(std::wstring(bInput ? L"MIDI input: " : L"MIDI output: ") +
                        QvUtf8::Decode(vszNames[static_cast<std::size_t>(ziPort)]));
      // One direction is enough for an answer of true. The try block lies inside the loop, so a
      // failing input does not keep the output from being connected.
      bConnected = true;
    } catch (const QvSoundError& error) {
      // A port that went while it was listed or opened: the next set-up change tries again.
      QvSystemLog::Info(QvUtf8::Decode(std::string("MIDI port not connected: ") + error.what()));
    }
  }
  return bConnected;
}

bool QvSoundIO::Midi_CheckSetup() {
  // With a name on record for both directions the ports are not listed at all, which keeps
  // repeated calls cheap.
  if (!m_aszConnectedPort[0].empty() && !m_aszConnectedPort[1].empty()) return false;
  std::vector<std::string> vszPorts;
  for (const qvMidiIO eDirection : {QV_MIDIIO_INPUT, QV_MIDIIO_OUTPUT}) {
    QvMidiPorts* pPorts = Get_pPorts(*this, eDirection);
    if (!pPorts) continue;
    try {
      for (unsigned zi = 0, n = pPorts->Get_nPorts(); zi < n; ++zi) vszPorts.push_back(pPorts->Get_szPortName(zi));
    } catch (const QvSoundError&) {
      // The remembered list stays untouched, so the next call compares again.
      return false;
    }
    // The empty entry closes each direction's list. Without it, a port moving from the inputs to
    // the outputs would leave the same list and go unnoticed.
    vszPorts.emplace_back();
  }
  if (vszPorts == m_vszSeenPorts) return false;
  // Remembered before connecting, so a connection that fails is not tried again on each call but
  // once the list changes.
  m_vszSeenPorts = vszPorts;
  return Midi_AutoConnect();
}

// Finds the present number of the port by its recorded name. The answer is -1 if nothing is
// connected, the port has gone or the library fails; of several ports with the same name the first
// is taken.
int QvSoundIO::Midi_Get_ziConnectedPort(qvMidiIO eDirection) {
  const std::string& szConnected = m_aszConnectedPort[eDirection == QV_MIDIIO_INPUT ? 0 : 1];
  QvMidiPorts* pPorts = Get_pPorts(*this, eDirection);
  if (!pPorts || szConnected.empty()) return -1;
  try {
    for (unsigned zi = 0, n = pPorts->Get_nPorts(); zi < n; ++zi)
      if (pPorts->Get_szPortName(zi) == szConnected) return static_cast<int>(zi);
  } catch (const QvSoundError&) {
  }
  return -1;
}

// The port number is not needed, as the object closes whatever port it has open. With no object
// there is nothing to close, which counts as success.
bool QvSoundIO::Midi_ClosePort(qvMidiIO eDirection, unsigned /*nPort*/) {
  QvMidiPorts* pPorts = Get_pPorts(*this, eDirection);
  if (!pPorts) return true;
  try {
    // Declared inside the try block, so the lock is released before the handler shows its panel.
    std::unique_lock<std::mutex> lock(m_kSendMutex, std::defer_lock);
    if (eDirection == QV_MIDIIO_OUTPUT) lock.lock();
    pPorts->ClosePort();
    // Cleared after the library has closed the port; if closing throws, the connection stays on
    // record.
    m_aszConnectedPort[eDirection == QV_MIDIIO_INPUT ? 0 : 1].clear();
    // The flag needs two equal names and one is now empty, so thru may use the system output
    // again.
    m_bThruToSource = false;
    return true;
  } catch (const QvSoundError& error) {
    ShowLibraryError(error);
    return false;
  }
}

// ---- Report and self-test ----

namespace {

// The count line and one line per port; false when the library failed part way.
bool WritePortReport(QvMidiPorts& ports, qvMidiIO eDirection, std::ostringstream& out) {
  const bool bInput = eDirection == QV_MIDIIO_INPUT;
  try {
    const unsigned nPorts = ports.Get_nPorts();
    out << "\nThere are " << nPorts << (bInput ? " MIDI input sources available.\n" : " MIDI output ports available.\n");
    for (unsigned zi = 0; zi < nPorts; ++zi)
      out << (bInput ? "  Input Port #" : "  Output Port #") << zi + 1 << ": " << ports.Get_szPortName(zi) << "\n";
    if (!bInput) out << "\n";
    return true;
  } catch (const QvSoundError& error) {
    // Lines written before the failure stay in the stream, so the caller can still show them.
    ShowLibraryError(error);
    return false;
  }
}

}  // namespace

std::wstring QvSoundIO::Midi_Get_wszMidiProbe(qvMidiIO eDirection) {
  QvMidiPorts* pPorts = Get_pPorts(*this, eDirection);
  if (!pPorts) return eDirection == QV_MIDIIO_INPUT ? L"Cannot find MIDI inputs" : L"Cannot find MIDI outputs";
  std::ostringstream out;
  // The result is not needed: after a failure the panel has been shown and the text gathered so
  // far is returned.
  WritePortReport(*pPorts, eDirection, out);
  return QvUtf8::Decode(out.str());
}

bool QvSoundIO::Midi_Probe() {
  if (!m_spMidiIn) return false;
  std::ostringstream out;
  bool bDone = WritePortReport(*m_spMidiIn, QV_MIDIIO_INPUT, out);
  // The outputs are listed after the inputs succeeded. A missing output object is passed over and
  // does not make the probe fail.
  if (bDone && m_spMidiOut) bDone = WritePortReport(*m_spMidiOut, QV_MIDIIO_OUTPUT, out);
  if (bDone) out << "\n";
  // Printed after a failure too, with the lines gathered up to then; the closing blank line marks
  // a complete report.
  std::cout << out.str() << std::flush;
  return bDone;
}

bool QvSoundIO::TestMidi_01() {
  if (!m_spMidiIn) return false;
  try {
    if (m_spMidiIn->Get_nPorts() == 0) {
      std::cout << "No ports available!\n";
      return false;
    }
    m_spMidiIn->OpenPort(0, "RtMidi Input");
    m_spMidiIn->IgnoreTypes(false, false, false);
    std::cout << "Reading MIDI from port ... quit with Ctrl-C.\n";
    std::vector<unsigned char> vMessage;
    // Polls until the input object is gone or the library throws, so the call normally holds its
    // thread until the program is ended.
    while (m_spMidiIn) {
      const double fStamp = m_spMidiIn->GetMessage(&vMessage);
      for (size_t zi = 0; zi < vMessage.size(); ++zi)
        std::cout << "Byte " << zi << " = " << static_cast<int>(vMessage[zi]) << ", ";
      if (!vMessage.empty()) std::cout << "stamp = " << fStamp << std::endl;
      std::this_thread::sleep_for(std::chrono::seconds(10));
    }
  } catch (const QvSoundError& error) {
    ShowLibraryError(error);
  }
  // Reached after an error or once the input is gone; no path through this test answers true.
  return false;
}

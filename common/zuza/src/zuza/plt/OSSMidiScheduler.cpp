/*
 * Hands out a synthesizer's voices to notes, picks a loaded patch for a requested one and keeps
 * each channel's program, beside a MIDI scheduler that cannot be created here. Constructing the
 * scheduler always throws MidiSchedulerError, so whoever creates one must catch it. A voice number
 * is an index into the voice records and stays in exactly one of two lists, free or used, which
 * allocate and deallocate keep in step.
 */
#include "zuza/plt/OSSMidiScheduler.h"

#include "basics/QvSystemLog.h"

#include "zuza/Error.h"

#include <algorithm>

namespace ZUZA {
namespace Plt {

std::string OSSMidiScheduler_FMDevice::_patchesDirectory = "/etc/midi:/etc";
std::string OSSMidiScheduler_GUSDevice::_patchesDirectory = "/etc/midi:/etc";

VoiceManager::VoiceManager(int voices) {
  for (int i = 0; i < std::max(voices, 0); ++i) {
    voices_.push_back(VoiceRecord{i});
    freeList_.push_back(i);
  }
}

// Takes the voice that has been free longest, or else the one allocated longest ago, whose note is
// overwritten. With two voices, notes 60 and 62 get 0 and 1, and note 64 then gets 0 again.
// Returns -1 only when there are no voices.
int VoiceManager::allocate(int channel, int note) {
  if (voices_.empty()) return -1;
  int id;
  if (!freeList_.empty()) {
    id = freeList_.front();
    freeList_.pop_front();
  } else {
    id = usedList_.front();
    usedList_.pop_front();
  }
  VoiceRecord& v = voices_[id];
  v.channel = channel;
  v.note = note;
  v.used = true;
  usedList_.push_back(id);
  return id;
}

void VoiceManager::deallocate(int id) {
  // A voice released twice would enter the free list twice and be given to two notes.
  if (id < 0 || id >= noVoices() || !voices_[id].used) return;
  voices_[id].used = false;
  usedList_.remove(id);
  freeList_.push_back(id);
}

int VoiceManager::search(int channel, int after) const {
  // The search starts behind after: pass -1 first, then each voice found, until -1 comes back.
  for (int id = std::max(after + 1, 0); id < noVoices(); ++id)
    if (voices_[id].used && voices_[id].channel == channel) return id;
  return -1;
}

int VoiceManager::search(int channel, int note, int after) const {
  for (int id = std::max(after + 1, 0); id < noVoices(); ++id)
    if (voices_[id].used && voices_[id].channel == channel && voices_[id].note == note) return id;
  return -1;
}

OSSMidiScheduler_SynthDevice::OSSMidiScheduler_SynthDevice(int deviceno, int seqfd, unsigned char* buf,
                                                           unsigned int buflen, unsigned int& bufpos)
    : deviceno_(deviceno), seqfd_(seqfd), buf_(buf), buflen_(buflen), bufpos_(bufpos) {
  std::fill(std::begin(chnPan_), std::end(chnPan_), static_cast<unsigned char>(64));
  std::fill(std::begin(chnVolume_), std::end(chnVolume_), static_cast<unsigned char>(127));
}

OSSMidiScheduler_PatchDevice::OSSMidiScheduler_PatchDevice(int deviceno, int seqfd, unsigned char* buf,
                                                           unsigned int buflen, unsigned int& bufpos, int voices)
    : OSSMidiScheduler_NULLDevice(deviceno, seqfd, buf, buflen, bufpos), voiceman_(voices) {
  synthinfo_.nr_voices = voices;
}

// 256 means no patch. A missing patch below 128 falls back to the first loaded one of all 256, one
// from 128 up only to its own half: with just patch 5 loaded, 40 gives 5 and 140 gives 256.
int OSSMidiScheduler_PatchDevice::getPatch(int patch) const {
  if (patch < 0 || patch > 255) return 256;
  if (patchLoaded_[patch]) return patch;
  for (int p = patch < 128 ? 0 : 128; p < 256; ++p)
    if (patchLoaded_[p]) return p;
  return 256;
}

void OSSMidiScheduler_FMDevice::programChange(int ch, int prog) {
  if (ch >= 0 && ch < 16) programChange_[ch] = static_cast<unsigned char>(prog);
}

void OSSMidiScheduler_GUSDevice::programChange(int ch, int prog) {
  // Channels count from 0, so 9 is MIDI channel 10, the General MIDI drum channel; its program is
  // left alone.
  if (ch >= 0 && ch < 16 && ch != 9) programChange_[ch] = static_cast<unsigned char>(prog);
}

OSSMidiScheduler::OSSMidiScheduler() {
  // No device here: the base is unwound by the throw.
  throw MidiSchedulerError(MidiSchedulerCreationFailed);
}

OSSMidiScheduler::~OSSMidiScheduler() {
  if (isRunning()) stop(-1);
}

void OSSMidiScheduler::impl_start(Clock t) {
  time_ = t;
  inputTime_ = 0;
  clockStarted(t);
}

void OSSMidiScheduler::impl_moveTo(Clock moveTime, Clock newTime) {
  time_ = newTime;
  clockMoved(moveTime, newTime);
}

MidiEvent OSSMidiScheduler::impl_rx() {
  if (!inputWaiting_) return MidiEvent();
  // Cleared before the event is returned, so one input command is delivered once.
  inputWaiting_ = false;
  return MidiEvent(inputCommand_, inputTime_);
}

void OSSMidiScheduler::impl_txSysEx(int, const unsigned char*, int) {
  QvSystemLog::Warning(L"ZUZA: (OSS) OSSMidiScheduler::txSysEx not implemented");
}

}  // namespace Plt
}  // namespace ZUZA

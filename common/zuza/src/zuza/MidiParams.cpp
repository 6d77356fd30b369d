/*
 * Plays the stored sound settings as messages at time 0 and blanks matching messages in a stream
 * when a setting is suppressed. One table, indexed by setting number, supplies the file keys, the
 * controllers and the change codes, so its rows, the Setting enum and the item array in load()
 * must keep the same order. The iterator builds its events with message(), while filter() compares
 * passing events with the same rows. The iterator also listens to its settings, which is how it
 * learns that they are gone.
 */
#include "zuza/MidiParams.h"

#include "zuza/FileBlockParser.h"
#include "zuza/Mutex.h"

#include <ostream>

namespace ZUZA {

namespace {

// One table: the key of each setting, its controller (-1 for the program change) and what it tells.
struct SettingInfo {
  const char* key;
  int controller;
  int what;
};
const SettingInfo kSettings[MidiParams::SettingCount] = {
    {"BankLSB", 32, MidiParamsListener::BankLSBChanged}, {"BankMSB", 0, MidiParamsListener::BankMSBChanged},
    {"Program", -1, MidiParamsListener::ProgramChanged}, {"Pan", 10, MidiParamsListener::PanChanged},
    {"Reverb", 91, MidiParamsListener::ReverbChanged},   {"Chorus", 93, MidiParamsListener::ChorusChanged},
    {"Volume", 7, MidiParamsListener::VolumeChanged},
};

bool matches(MidiParams::Setting s, const MidiCommand& c) {
  if (kSettings[s].controller < 0) return c.status() == MidiCommand_ProgramChange;
  return c.status() == MidiCommand_ControlChange && static_cast<int>(c.data1()) == kSettings[s].controller;
}

// Plays the set values, only when playback starts at or before 0.
class MidiParamsIterator : public PlayableIterator, public Listener<MidiParamsListener> {
 public:
  MidiParamsIterator(MidiParams* p, Clock c) : params_(p) {
    attach(p);
    moveTo(c);
  }
  ~MidiParamsIterator() override {
    if (params_) detach(params_);
  }
  void moveTo(Clock c) override {
    // A start after 0 lies beyond the only time at which these messages play, so the iterator is
    // exhausted at once.
    if (params_ && c <= 0) {
      pos_ = 0;
      more_ = true;
      getNextEvent();
    } else {
      pos_ = 8;
      more_ = false;
      current_ = MidiEvent();
    }
  }
  void Notifier_Deleted(MidiParams* p) override {
    if (p != params_) return;
    // Cleared first, so that neither the destructor nor a later moveTo() touches the deleted
    // object.
    params_ = nullptr;
    moveTo(1);
  }

 protected:
  void getNextEvent() override {
    while (pos_ < 8) {
      // pos_ runs one ahead of the setting: 1 reads BankLSB, 7 reads Volume, and 8 is the end.
      // Both bank messages come before the program change, since a MIDI bank select takes effect
      // with the next program change.
      ++pos_;
      if (pos_ == 8) break;
      MidiParams::Setting s = MidiParams::Setting(pos_ - 1);
      int v = params_->value(s);
      // Skips NotSet and Suppressed alike; 0 is a real value and is played.
      if (v < 0) continue;
      current_ = MidiEvent(MidiParams::message(s, v), 0);
      return;
    }
    more_ = false;
    current_ = MidiEvent();
  }

 private:
  MidiParams* params_;
  int pos_ = 8;
};

}  // namespace

MidiParams::MidiParams(const MidiParams& o)
    : Playable(), Filter(), Serializable(), Notifier<MidiParamsListener>() {
  for (int s = 0; s < SettingCount; ++s) values_[s] = o.values_[s];
}

MidiParams& MidiParams::operator=(const MidiParams& o) {
  Impl::LockGuard lock;
  for (int s = 0; s < SettingCount; ++s) values_[s] = o.values_[s];
  // 255 is not the code of one setting; it stands for the whole set.
  Notifier<MidiParamsListener>::notify(&MidiParamsListener::MidiParams_Altered, this, 255);
  return *this;
}

MidiParams::~MidiParams() { Notifier<MidiParamsListener>::notifyDeleted(this); }

void MidiParams::set(Setting s, int v) {
  // Lets -2 to 127 through, so both special values can be set and read back from a file. A refused
  // value notifies nobody.
  if (v < Suppressed || v > MidiDataMax) return;
  Impl::LockGuard lock;
  values_[s] = v;
  Notifier<MidiParamsListener>::notify(&MidiParamsListener::MidiParams_Altered, this, kSettings[s].what);
}

MidiCommand MidiParams::message(Setting s, int v) {
  if (kSettings[s].controller < 0) return MidiCommand(MidiCommand_ProgramChange, 0, 0, static_cast<unsigned>(v), 0);
  return MidiCommand(MidiCommand_ControlChange, 0, 0, static_cast<unsigned>(kSettings[s].controller),
                     static_cast<unsigned>(v));
}

std::unique_ptr<PlayableIterator> MidiParams::iterator(Clock c) {
  return std::make_unique<MidiParamsIterator>(this, c);
}

MidiEvent MidiParams::filter(const MidiEvent& e) {
  Impl::LockGuard lock;
  for (int s = 0; s < SettingCount; ++s) {
    // Only Suppressed removes messages. With volume set to 100, a later controller 7 message in
    // the stream still passes.
    if (values_[s] == Suppressed && matches(Setting(s), e.data)) {
      MidiEvent none;
      // The blank keeps the removed event's time, so the stream stays in time order.
      none.time = e.time;
      return none;
    }
  }
  return e;
}

void MidiParams::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  for (int s = 0; s < SettingCount; ++s) indent(out, i + 1) << kSettings[s].key << ":" << values_[s] << "\n";
  indent(out, i) << "}\n";
}

void MidiParams::load(std::istream& in, SerializableLoadInfo& info) {
  typedef FileItemParser_Number<MidiParams> Number;
  Number items[SettingCount] = {
      Number(this, &MidiParams::setBankLSB), Number(this, &MidiParams::setBankMSB),
      Number(this, &MidiParams::setProgram), Number(this, &MidiParams::setPan),
      Number(this, &MidiParams::setReverb),  Number(this, &MidiParams::setChorus),
      Number(this, &MidiParams::setVolume)};
  FileBlockParser parser;
  for (int s = 0; s < SettingCount; ++s) parser.add(kSettings[s].key, &items[s]);
  parser.parse(in, info);
}

}  // namespace ZUZA

/*
 * Generates an endless stream of clicks on a grid of beats counted from the bar reference. The
 * setters keep four ready-made note commands in step with the settings, and each iterator reads
 * those, the bar length and the duration from the metronome whenever it computes an event. A
 * change therefore shows from the next computed click on, not in the one already held.
 */
#include "zuza/Metronome.h"

namespace ZUZA {

Metronome::Metronome() { calculateCommands(); }

Metronome::~Metronome() {
  // The iterators hear of the deletion while the metronome is still whole.
  Notifier<MetronomeListener>::notifyDeleted(this);
}

std::unique_ptr<PlayableIterator> Metronome::iterator(Clock c) { return std::make_unique<MetronomeIterator>(this, c); }

void Metronome::calculateCommands() {
  barOn_ = MidiCommand(MidiCommand_NoteOn, channel_, port_, barNote_, barVelocity_);
  barOff_ = MidiCommand(MidiCommand_NoteOff, channel_, port_, barNote_, barVelocity_);
  beatOn_ = MidiCommand(MidiCommand_NoteOn, channel_, port_, beatNote_, beatVelocity_);
  beatOff_ = MidiCommand(MidiCommand_NoteOff, channel_, port_, beatNote_, beatVelocity_);
}

// A value out of range is ignored, with no notification. Settings that are part of a note command
// pass rebuild as true, so the commands are fresh before listeners hear of the change; the
// duration is read directly and needs no rebuild.
#define QV_METRONOME_SETTER(name, type, field, lo, hi, bit, rebuild) \
  void Metronome::name(type v) {                                     \
    if (v < (lo) || v > (hi)) return;                                \
    field = v;                                                       \
    if (rebuild) calculateCommands();                                \
    altered(MetronomeListener::bit);                                 \
  }

QV_METRONOME_SETTER(setChannel, int, channel_, 0, 15, ChannelChanged, true)
QV_METRONOME_SETTER(setDuration, Clock, duration_, 0, 384, DurationChanged, false)
QV_METRONOME_SETTER(setBarNote, int, barNote_, 0, MidiDataMax, BarNoteChanged, true)
QV_METRONOME_SETTER(setBarVelocity, int, barVelocity_, 0, MidiDataMax, BarVelocityChanged, true)
QV_METRONOME_SETTER(setBeatNote, int, beatNote_, 0, MidiDataMax, BeatNoteChanged, true)
QV_METRONOME_SETTER(setBeatVelocity, int, beatVelocity_, 0, MidiDataMax, BeatVelocityChanged, true)

#undef QV_METRONOME_SETTER

void Metronome::setPort(int p) {
  port_ = p;
  calculateCommands();
  altered(MetronomeListener::PortChanged);
}

void Metronome::setStatus(int mode, bool on) {
  // The modes are bits of one 32-bit word, so the bound also keeps the shift defined.
  if (mode >= 0 && mode < 32) {
    if (on)
      status_ |= 1u << mode;
    else
      status_ &= ~(1u << mode);
  }
  altered(MetronomeListener::StatusChanged);
}

void Metronome::setBeatsPerBar(int n) {
  if (n >= 0) beatsPerBar_ = n;
}

void Metronome::setBarReference(Clock c) { barReference_ = c; }

MetronomeIterator::MetronomeIterator(Metronome* m, Clock c) : metronome_(m) {
  attach(m);
  more_ = true;
  moveTo(c);
}

void MetronomeIterator::moveTo(Clock c) {
  if (!metronome_) return;
  Clock ref = metronome_->barReference();
  // Rounds to a whole beat from the reference: with reference 0, clock 100 gives 96, so the first
  // click can lie before the clock asked for.
  position_ = ref + (c - ref) / PPQN * PPQN;
  getNextEvent();
}

void MetronomeIterator::getNextEvent() {
  if (!metronome_) return;
  // With reference 0 and four beats to the bar, position 384 is beat 4 and clicks as a bar start,
  // while 480 is beat 5 and does not.
  Clock beat = (position_ - metronome_->barReference()) / PPQN;
  // A bar of 0 beats (a broken time signature) clicks every beat as a bar start, not a division by 0.
  int perBar = metronome_->beatsPerBar() > 0 ? metronome_->beatsPerBar() : 1;
  bool bar = beat % perBar == 0;
  const MidiCommand& on = bar ? metronome_->barNoteOn() : metronome_->beatNoteOn();
  const MidiCommand& off = bar ? metronome_->barNoteOff() : metronome_->beatNoteOff();
  current_ = MidiEvent(on, position_, off, position_ + metronome_->duration());
  position_ += PPQN;
}

void MetronomeIterator::Notifier_Deleted(Metronome*) {
  // The null pointer makes later moveTo and getNextEvent calls return at once, so the stream stays
  // ended.
  metronome_ = nullptr;
  more_ = false;
  current_ = MidiEvent();
}

}  // namespace ZUZA

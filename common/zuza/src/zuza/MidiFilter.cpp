/*
 * Reshapes a copy of each event by one group of settings, and writes and reads those settings as a
 * text block. The setters that notify, and the assignment, hold the same lock as filter(), so none
 * of them changes a setting halfway through an event; listeners are called while that lock is
 * still held. filter() works in a fixed order: mute and channel mask, channel and port, shift and
 * stretch, quantise, transpose, length, velocity. Each step takes the result of the one before, so
 * moving a step changes what is played. load() hands the parsed values to the setters, whose range
 * checks therefore hold for files too.
 */
#include "zuza/MidiFilter.h"

#include "zuza/FileBlockParser.h"
#include "zuza/Mutex.h"

#include <algorithm>
#include <limits>
#include <ostream>

namespace ZUZA {

// Copies the settings only. The notifier base starts empty, so listeners of the source hear
// nothing from the copy.
MidiFilter::MidiFilter(const MidiFilter& o)
    : Filter(), Serializable(), Notifier<MidiFilterListener>(), status_(o.status_), channelFilter_(o.channelFilter_),
      channel_(o.channel_), port_(o.port_), offset_(o.offset_), timeScale_(o.timeScale_), quantise_(o.quantise_),
      minLength_(o.minLength_), maxLength_(o.maxLength_), transpose_(o.transpose_), minVelocity_(o.minVelocity_),
      maxVelocity_(o.maxVelocity_), velocityScale_(o.velocityScale_) {}

// The listeners of this object stay attached and get one notice, sent after the last field is in
// place.
MidiFilter& MidiFilter::operator=(const MidiFilter& o) {
  Impl::LockGuard lock;
  status_ = o.status_;
  channelFilter_ = o.channelFilter_;
  channel_ = o.channel_;
  port_ = o.port_;
  offset_ = o.offset_;
  timeScale_ = o.timeScale_;
  quantise_ = o.quantise_;
  minLength_ = o.minLength_;
  maxLength_ = o.maxLength_;
  transpose_ = o.transpose_;
  minVelocity_ = o.minVelocity_;
  maxVelocity_ = o.maxVelocity_;
  velocityScale_ = o.velocityScale_;
  changed(MidiFilterListener::StatusChanged);
  return *this;
}

void MidiFilter::changed(int what) { notify(&MidiFilterListener::MidiFilter_Altered, this, what); }

void MidiFilter::setStatus(bool s) {
  Impl::LockGuard lock;
  status_ = s;
  changed(MidiFilterListener::StatusChanged);
}

void MidiFilter::setChannelFilter(int channel, bool on) {
  // Must come before the shift: shifting a 32-bit value by a negative count, or by 32 or more, is
  // undefined. Turning channel 9 off in the mask 0xFFFF leaves 0xFDFF.
  if (channel < 0 || channel > 15) return;
  Impl::LockGuard lock;
  if (on)
    channelFilter_ |= 1u << channel;
  else
    channelFilter_ &= ~(1u << channel);
  changed(MidiFilterListener::ChannelFilterChanged);
}

void MidiFilter::setChannelFilter(int mask) { channelFilter_ = static_cast<std::uint32_t>(mask); }

// The accepted condition is pasted into the body, where v names the new value, so each use below
// states its range in terms of v.
#define QV_ZUZA_SETTER(name, type, field, bit, accepted) \
  void MidiFilter::name(type v) {                        \
    Impl::LockGuard lock;                                \
    if (accepted) field = v;                             \
    changed(MidiFilterListener::bit);                    \
  }
// Channel and port take any number, which lets the negative Keep through.
QV_ZUZA_SETTER(setChannel, int, channel_, ChannelChanged, true)
QV_ZUZA_SETTER(setPort, int, port_, PortChanged, true)
QV_ZUZA_SETTER(setOffset, Clock, offset_, OffsetChanged, true)
QV_ZUZA_SETTER(setTimeScale, int, timeScale_, TimeScaleChanged, v >= 1 && v <= 500)
QV_ZUZA_SETTER(setQuantise, Clock, quantise_, QuantiseChanged, v >= 0)
QV_ZUZA_SETTER(setMinLength, Clock, minLength_, MinLengthChanged, v >= 0)
QV_ZUZA_SETTER(setMaxLength, Clock, maxLength_, MaxLengthChanged, v >= -10)
QV_ZUZA_SETTER(setTranspose, int, transpose_, TransposeChanged, v >= -MidiDataMax && v <= MidiDataMax)
QV_ZUZA_SETTER(setMinVelocity, int, minVelocity_, MinVelocityChanged, v >= 0 && v <= MidiDataMax)
QV_ZUZA_SETTER(setMaxVelocity, int, maxVelocity_, MaxVelocityChanged, v >= 0 && v <= MidiDataMax)
QV_ZUZA_SETTER(setVelocityScale, int, velocityScale_, VelocityScaleChanged, v >= 1 && v <= 200)
#undef QV_ZUZA_SETTER

namespace {

// Time arithmetic in 64 bits, held to the clock's range: a long song stretched five times, or
// an offset near the clock's end, never wraps.
Clock clamp(long long t) {
  return static_cast<Clock>(std::min<long long>(std::max<long long>(t, std::numeric_limits<Clock>::min()),
                                                std::numeric_limits<Clock>::max()));
}

// The offset is subtracted, so a positive one plays earlier, and it counts in unstretched pulses
// because the shift comes first. With t 200, offset 8 and scale 50 the result is 192 * 50 / 100 =
// 96.
Clock shiftAndScale(Clock t, Clock offset, int scale) {
  long long v = static_cast<long long>(t) - offset;
  if (scale != 100) v = v * scale / 100;
  return clamp(v);
}

// Rounds a time of 0 or more to the nearest multiple of q, halves upward: with q 24, 35 becomes 47
// - 23 = 24 and 36 becomes 48. q must not be 0, which the caller checks.
Clock quantised(Clock t, Clock q) {
  long long h = q / 2;
  long long v = static_cast<long long>(t) + h;
  return clamp(v - v % q);
}

}  // namespace

MidiEvent MidiFilter::filter(const MidiEvent& in) {
  Impl::LockGuard lock;
  // A channel outside 0 to 31 fails the mask test whatever the mask holds, so such an event is
  // dropped as well.
  if (!status_ || !channelFilter(in.data.channel())) return MidiEvent();
  MidiEvent e = in;
  // The note's off message takes the same channel and port, or the release would go elsewhere and
  // the note would hang.
  if (channel_ != Keep) {
    e.data.setChannel(channel_);
    e.offData.setChannel(channel_);
  }
  if (port_ != Keep) {
    e.data.port = port_;
    e.offData.port = port_;
  }
  bool noteOn = e.data.isNoteOn();
  e.time = shiftAndScale(e.time, offset_, timeScale_);
  // Both ends go through the same formula, so the length stretches too: at scale 200 a note from
  // 96 to 192 becomes 192 to 384.
  if (noteOn) e.offTime = shiftAndScale(e.offTime, offset_, timeScale_);
  if (quantise_ != 0) {
    e.time = quantised(e.time, quantise_);
    if (noteOn) e.offTime = quantised(e.offTime, quantise_);
  }
  // Key pressure carries a note number in its first data byte, so it has to follow the notes it
  // belongs to.
  if (noteOn || e.data.status() == MidiCommand_KeyPressure) {
    int n = static_cast<int>(e.data.data1()) + transpose_;
    // A note pushed out of range is silenced, not folded back: 120 + 12 = 132 turns the event into
    // NoCommand, still at its time.
    if (n < 0 || n > MidiDataMax) {
      e.data.setStatus(MidiCommand_NoCommand);
    } else {
      e.data.setData1(static_cast<unsigned>(n));
      e.offData.setData1(static_cast<unsigned>(n));
    }
  }
  // Asked afresh, because transposing may just have silenced the note.
  if (e.data.isNoteOn()) {
    long long length = static_cast<long long>(e.offTime) - e.time;
    // Runs after quantising, which can bring both ends to the same pulse. The maximum is applied
    // last and wins over a larger minimum: length 10 with minimum 48 and maximum 24 ends as 24.
    if (length < minLength_) e.offTime = clamp(static_cast<long long>(e.time) + minLength_);
    length = static_cast<long long>(e.offTime) - e.time;
    if (maxLength_ >= 0 && length > maxLength_) e.offTime = clamp(static_cast<long long>(e.time) + maxLength_);
    int v = static_cast<int>(e.data.data2());
    // Scaling may pass the MIDI range: 100 at 150 percent is 150. The bounds below, each held to 0
    // to 127 by its setter, bring it back before it is stored.
    if (velocityScale_ != 100) v = velocityScale_ * v / 100;
    if (v < minVelocity_) v = minVelocity_;
    if (v > maxVelocity_) v = maxVelocity_;
    e.data.setData2(static_cast<unsigned>(v));
  }
  return e;
}

void MidiFilter::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  indent(out, i + 1) << "Status:" << (status_ ? "On" : "Off") << "\n";
  indent(out, i + 1) << "ChannelFilter:" << channelFilter_ << "\n";
  indent(out, i + 1) << "Channel:" << channel_ << "\n";
  indent(out, i + 1) << "Port:" << port_ << "\n";
  indent(out, i + 1) << "Offset:" << offset_ << "\n";
  indent(out, i + 1) << "TimeScale:" << timeScale_ << "\n";
  indent(out, i + 1) << "Quantise:" << quantise_ << "\n";
  indent(out, i + 1) << "Transpose:" << transpose_ << "\n";
  indent(out, i + 1) << "MinVelocity:" << minVelocity_ << "\n";
  indent(out, i + 1) << "MaxVelocity:" << maxVelocity_ << "\n";
  indent(out, i + 1) << "VelocityScale:" << velocityScale_ << "\n";
  indent(out, i) << "}\n";
}

namespace {
// The mask is written unsigned; it may not fit an int.
class FileItemParser_Mask : public FileItemParser {
 public:
  explicit FileItemParser_Mask(MidiFilter* f) : f_(f) {}
  void parse(const std::string& value) override {
    std::istringstream s(value);
    unsigned long long m = 0;
    // The cast to int may turn a large mask negative, and the setter's cast back restores the same
    // bits: 4294967295 travels as -1. Text without a number leaves the mask alone.
    if (s >> m) f_->setChannelFilter(static_cast<int>(static_cast<std::uint32_t>(m)));
  }

 private:
  MidiFilter* f_;
};
}  // namespace

void MidiFilter::load(std::istream& in, SerializableLoadInfo& info) {
  typedef FileItemParser_Number<MidiFilter> Number;
  typedef FileItemParser_Clock<MidiFilter> Pulses;
  FileItemParser_OnOff<MidiFilter> status(this, &MidiFilter::setStatus);
  FileItemParser_Mask mask(this);
  Number channel(this, &MidiFilter::setChannel), port(this, &MidiFilter::setPort),
      timeScale(this, &MidiFilter::setTimeScale), transpose(this, &MidiFilter::setTranspose),
      minVelocity(this, &MidiFilter::setMinVelocity), maxVelocity(this, &MidiFilter::setMaxVelocity),
      velocityScale(this, &MidiFilter::setVelocityScale);
  Pulses offset(this, &MidiFilter::setOffset), quantise(this, &MidiFilter::setQuantise);
  // The parser is given the addresses of the local items above, so they have to live until parse()
  // returns.
  FileBlockParser parser;
  parser.add("Status", &status);
  parser.add("ChannelFilter", &mask);
  parser.add("Channel", &channel);
  parser.add("Port", &port);
  parser.add("Offset", &offset);
  parser.add("TimeScale", &timeScale);
  parser.add("Quantise", &quantise);
  parser.add("Transpose", &transpose);
  parser.add("MinVelocity", &minVelocity);
  parser.add("MaxVelocity", &maxVelocity);
  parser.add("VelocityScale", &velocityScale);
  parser.parse(in, info);
}

}  // namespace ZUZA

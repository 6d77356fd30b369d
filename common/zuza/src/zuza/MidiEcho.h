// MIDI routing of the transport: the echo sends every received event straight back out through a
// filter of its own (a software MIDI thru); the mapper maps the ports of played events; the
// command filter is an on/off mask over the kinds of MIDI command.
#pragma once

#include "zuza/Filter.h"
#include "zuza/MidiFilter.h"
#include "zuza/Notifier.h"

#include <vector>

namespace ZUZA {

class MidiScheduler;
class MidiEcho;
class MidiMapper;
class MidiCommandFilter;

// What the echo tells its editors: its channel or its port changed.
class MidiEchoListener {
 public:
  typedef MidiEcho notifier_type;
  enum WhatChanged { ChannelChanged = 1, PortChanged = 2 };
  virtual ~MidiEchoListener() = default;
  virtual void MidiEcho_Altered(MidiEcho*, int) {}
};

// The software MIDI thru: sends each received event straight out again on its channel and port.
class MidiEcho : public Notifier<MidiEchoListener> {
 public:
  explicit MidiEcho(MidiScheduler* scheduler);
  ~MidiEcho() override { notifyDeleted(this); }

  // Sends the event's command at once, unless its channel or port is not the echoed one.
  void echo(const MidiEvent& e);
  int channel() const { return channel_; }
  int port() const { return port_; }
  void setChannel(int c);  // -2 (every channel) or 0 to 15
  void setPort(int p);     // -2 is every port
  MidiFilter* filter() { return &filter_; }

 private:
  MidiScheduler* scheduler_;
  MidiFilter filter_;
  int channel_ = -2;
  int port_ = -2;
};

// What the port mapper tells its editors: the mapping of source port n changed.
class MidiMapperListener {
 public:
  typedef MidiMapper notifier_type;
  virtual ~MidiMapperListener() = default;
  virtual void MidiMapper_Altered(MidiMapper*, int) {}
};

// Maps the port of each played event to another, by a table from source port to target port.
class MidiMapper : public Filter, public Notifier<MidiMapperListener> {
 public:
  // The mapper's table never grows past this source port: a port number beyond MIDI's widest
  // setups is a broken choices file, not a table of millions of entries.
  static constexpr int MaximumFrom = 255;

  MidiMapper() { reset(); }
  ~MidiMapper() override { notifyDeleted(this); }

  MidiEvent filter(const MidiEvent& e) override;
  void reset();
  int map(int port) const;
  int maximumMap() const { return static_cast<int>(table_.size()) - 1; }
  void setMap(int from, int to);  // from 0 to MaximumFrom

 private:
  std::vector<int> table_;
};

// What the command filter tells its editors: its mask changed.
class MidiCommandFilterListener {
 public:
  typedef MidiCommandFilter notifier_type;
  virtual ~MidiCommandFilterListener() = default;
  virtual void MidiCommandFilter_Altered(MidiCommandFilter*) {}
};

// An on/off mask over the seven kinds of MIDI channel command.
class MidiCommandFilter : public Notifier<MidiCommandFilterListener> {
 public:
  // Every kind passes at first.
  MidiCommandFilter() = default;
  ~MidiCommandFilter() override { notifyDeleted(this); }

  bool filter(const MidiCommand& c) const;
  void setFilterStatus(const MidiCommand& c, bool pass);

 private:
  static unsigned bitOf(const MidiCommand& c);
  unsigned mask_ = 0x7F;
};

}  // namespace ZUZA

/*
 * Walks a song and writes it as one document, from the header values down to single events.
 * writeSong puts the frame around the song's write, which calls those of the model's pieces in a
 * fixed order; each closes what it opens, so the writer's nesting is unchanged on return. An event
 * travels as one packed string, built here and escaped by the writer. The model is only read, and
 * the objects reached by pointer must exist, apart from a part's phrase.
 */
#include "zuza/file/XmlSong.h"

#include "zuza/DisplayParams.h"
#include "zuza/FlagTrack.h"
#include "zuza/KeySigTrack.h"
#include "zuza/MidiFilter.h"
#include "zuza/MidiParams.h"
#include "zuza/Part.h"
#include "zuza/Phrase.h"
#include "zuza/PhraseList.h"
#include "zuza/Song.h"
#include "zuza/TempoTrack.h"
#include "zuza/TimeSigTrack.h"
#include "zuza/Track.h"

#include <sstream>
#include <string>

namespace ZUZA {
namespace File {

namespace {
// XmlFileReader reads these two back into majorVersion and minorVersion.
const int kXmlFormatMajor = 200;
const int kXmlFormatMinor = 0;

void xmlCommandText(std::ostream& s, const MidiCommand& c) {
  s << c.status() << "/" << c.data1() << "/" << c.data2() << "/" << c.channel() << "/" << c.port;
}

// An event is time:status/data1/data2/channel/port. Only a note-on has a second half, a dash and
// then the same layout for its end: a note from 0 to 96 starts with 0: and has -96: in the middle.
std::string xmlEventText(const MidiEvent& e) {
  std::ostringstream s;
  s << e.time << ":";
  xmlCommandText(s, e.data);
  if (e.data.isNoteOn()) {
    s << "-" << e.offTime << ":";
    xmlCommandText(s, e.offData);
  }
  return s.str();
}

// Takes a track type with size(), status() and entries holding time and data; text appends the
// data after the colon. withStatus is a run-time argument, so status() has to compile even for a
// type that passes false.
template <class Track, class Text>
void writeXmlMasterTrack(XmlFileWriter& w, const char* name, const Track& t, bool withStatus, Text text) {
  w.openElement(name);
  if (withStatus) w.element("Status", t.status());
  w.openElement("Events");
  for (unsigned i = 0; i < t.size(); ++i) {
    std::ostringstream s;
    s << t[i].time << ":";
    text(s, t[i].data);
    w.element("Event", s.str());
  }
  w.closeElement();
  w.closeElement();
}
}  // namespace

void writeSong(XmlFileWriter& w, const Song& song) {
  w.openElement("ZUZA");
  w.element("Version-Major", kXmlFormatMajor);
  w.element("Version-Minor", kXmlFormatMinor);
  w.element("Originator", "ZUZA");
  // Times further down are written unscaled, in the unit this value goes with.
  w.element("PPQN", PPQN);
  write(w, song);
  w.closeElement();
}

void write(XmlFileWriter& w, const Song& song) {
  w.openElement("Song");
  w.comment("General information");
  w.element("Title", song.title());
  w.element("Author", song.author());
  w.element("Copyright", song.copyright());
  w.element("Date", song.date());
  w.element("NoTracks", song.size());
  w.comment("Master tracks");
  write(w, *song.tempoTrack());
  write(w, *song.timeSigTrack());
  write(w, *song.keySigTrack());
  write(w, *song.flagTrack());
  w.comment("Playback information");
  w.element("SoloTrack", song.soloTrack());
  w.element("Repeat", song.repeat());
  w.element("From", static_cast<int>(song.from()));
  w.element("To", static_cast<int>(song.to()));
  w.comment("Phrase information");
  // Phrases come before the tracks, whose parts refer to them by title.
  write(w, *song.phraseList());
  w.comment("Track information");
  for (unsigned i = 0; i < song.size(); ++i) write(w, *song[i]);
  w.closeElement();
}

void write(XmlFileWriter& w, const Track& track) {
  w.openElement("Track");
  w.element("Title", track.title());
  write(w, *track.filter());
  write(w, *track.params());
  write(w, *track.displayParams());
  w.element("NoParts", track.size());
  for (unsigned i = 0; i < track.size(); ++i) write(w, *track[i]);
  w.closeElement();
}

void write(XmlFileWriter& w, const Part& part) {
  w.openElement("Part");
  write(w, *part.filter());
  write(w, *part.params());
  write(w, *part.displayParams());
  // The title is the only link to the phrase; a part without one gets an empty value rather than
  // no element.
  w.element("Phrase", part.phrase() ? part.phrase()->title() : std::string());
  w.element("Start", static_cast<int>(part.start()));
  w.element("End", static_cast<int>(part.end()));
  w.element("Repeat", static_cast<int>(part.repeat()));
  w.closeElement();
}

void write(XmlFileWriter& w, const PhraseList& list) {
  w.openElement("PhraseList");
  for (unsigned i = 0; i < list.size(); ++i) write(w, *list[i]);
  w.closeElement();
}

void write(XmlFileWriter& w, const Phrase& phrase) {
  w.openElement("Phrase");
  w.element("Title", phrase.title());
  write(w, *phrase.displayParams());
  w.openElement("Events");
  for (unsigned i = 0; i < phrase.size(); ++i) w.element("Event", xmlEventText(phrase[i]));
  w.closeElement();
  w.closeElement();
}

void write(XmlFileWriter& w, const MidiFilter& f) {
  w.openElement("MidiFilter");
  w.element("Status", f.status());
  // Keeps the low sixteen bits, so a mask of 0xFFFFFFFF is written as 65535. PortFilter below is 0
  // whatever the filter holds.
  w.element("ChannelFilter", static_cast<unsigned>(f.channelFilter() & 0xFFFFu));
  w.element("PortFilter", 0u);
  w.element("Channel", f.channel());
  w.element("Port", f.port());
  w.element("Offset", static_cast<int>(f.offset()));
  w.element("TimeScale", f.timeScale());
  w.element("Quantise", static_cast<int>(f.quantise()));
  w.element("Transpose", f.transpose());
  w.element("MinVelocity", f.minVelocity());
  w.element("MaxVelocity", f.maxVelocity());
  w.element("VelocityScale", f.velocityScale());
  w.closeElement();
}

void write(XmlFileWriter& w, const MidiParams& p) {
  w.openElement("MidiParams");
  w.element("BankLSB", p.bankLSB());
  w.element("BankMSB", p.bankMSB());
  w.element("Program", p.program());
  w.element("Pan", p.pan());
  w.element("Reverb", p.reverb());
  w.element("Chorus", p.chorus());
  w.element("Volume", p.volume());
  w.closeElement();
}

void write(XmlFileWriter& w, const DisplayParams& p) {
  w.openElement("DisplayParams");
  w.element("Style", p.style());
  // Red 255, green 0 and blue 128 become the single value 255,0,128.
  w.element("Colour", std::to_string(p.red()) + "," + std::to_string(p.green()) + "," + std::to_string(p.blue()));
  // Present only for style 1, so a reader has to accept DisplayParams without it.
  if (p.style() == 1) w.element("Preset", DisplayParams::presetColourString(p.presetColour()));
  w.closeElement();
}

void write(XmlFileWriter& w, const TempoTrack& t) {
  writeXmlMasterTrack(w, "TempoTrack", t, true, [](std::ostream& s, const Tempo& d) { s << d.tempo; });
}

void write(XmlFileWriter& w, const TimeSigTrack& t) {
  // A 3/4 signature at time 0 is written as 0:3/4.
  writeXmlMasterTrack(w, "TimeSigTrack", t, true,
                      [](std::ostream& s, const TimeSig& d) { s << d.top << "/" << d.bottom; });
}

void write(XmlFileWriter& w, const KeySigTrack& t) {
  writeXmlMasterTrack(w, "KeySigTrack", t, true,
                      [](std::ostream& s, const KeySig& d) { s << d.accidentals << "/" << d.mode; });
}

void write(XmlFileWriter& w, const FlagTrack& t) {
  // The title is free text and may itself hold a colon; the first colon ends the time. No Status
  // element is written.
  writeXmlMasterTrack(w, "FlagTrack", t, false, [](std::ostream& s, const Flag& d) { s << d.title; });
}

}  // namespace File
}  // namespace ZUZA

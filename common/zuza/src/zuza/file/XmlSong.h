// The document of a song in the XML form: the "ZUZA" frame with the format's header values and
// one element tree per model class, each opened and closed by its own write.
#pragma once

#include "zuza/file/XmlFile.h"

namespace ZUZA {

class DisplayParams;
class FlagTrack;
class KeySigTrack;
class MidiFilter;
class MidiParams;
class Part;
class Phrase;
class PhraseList;
class Song;
class TempoTrack;
class TimeSigTrack;
class Track;

namespace File {

void writeSong(XmlFileWriter& w, const Song& song);

void write(XmlFileWriter& w, const Song& song);
void write(XmlFileWriter& w, const Track& track);
void write(XmlFileWriter& w, const Part& part);
void write(XmlFileWriter& w, const PhraseList& list);
void write(XmlFileWriter& w, const Phrase& phrase);
void write(XmlFileWriter& w, const MidiFilter& filter);
void write(XmlFileWriter& w, const MidiParams& params);
void write(XmlFileWriter& w, const DisplayParams& params);
void write(XmlFileWriter& w, const TempoTrack& track);
void write(XmlFileWriter& w, const TimeSigTrack& track);
void write(XmlFileWriter& w, const KeySigTrack& track);
void write(XmlFileWriter& w, const FlagTrack& track);

}  // namespace File
}  // namespace ZUZA

/*
 * Writes a song as nested text blocks, reads such a file back, and picks a loader by a file's
 * first word. The header and song blocks share one load context, so the resolution and version the
 * header stores are there for the song block written after it. Recognising and loading are
 * separate steps: the constructor reads only the first characters, and load hands the file name to
 * the chosen loader.
 */
#include "zuza/XSEQMDL.h"

#include "zuza/DUR2MDL.h"
#include "zuza/FileBlockParser.h"
#include "zuza/MidiFile.h"
#include "zuza/Progress.h"
#include "zuza/Song.h"

#include "basics/QvSafeWriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace ZUZA {

namespace {
const int kTextModelMajor = 100;
const int kTextModelMinor = 100;

std::filesystem::path textModelPath(const std::string& fileName) {
  return std::filesystem::path(fileName);
}

// The integer after a header key; the load context keeps its value when there is none.
void headerNumber(const std::string& line, std::size_t keyLength, int& field) {
  int n = 0;
  if (readNumber(line.substr(keyLength), n)) field = n;
}
}  // namespace

const char* ZUZA_Version() { return "0.0.0 (no autoconf)"; }

const char* ZUZA_Copyright() { return "ZUZA sequencer library, part of Quirabelle; all rights reserved."; }

void XSEQMDL::Header::load(std::istream& in, SerializableLoadInfo& info) {
  std::string line;
  in >> std::ws;
  if (!std::getline(in, line) || line != "{") throw Error(FileFormatBroken);
  // Skipping white space first drops the indentation, so keys are compared from column 0; lines
  // without a branch here, such as "Originator:", are passed over.
  while (in >> std::ws, std::getline(in, line)) {
    if (line.compare(0, 5, "PPQN:") == 0)
      headerNumber(line, 5, info.PPQN);
    else if (line.compare(0, 14, "Version-Major:") == 0)
      headerNumber(line, 14, info.majorVersion);
    else if (line.compare(0, 14, "Version-Minor:") == 0)
      headerNumber(line, 14, info.minorVersion);
    else if (line == "}")
      return;
  }
}

void XSEQMDL::Header::save(std::ostream& out, int i) {
  indent(out, i) << "{\n";
  indent(out, i + 1) << "Version-Major:" << kTextModelMajor << "\n";
  indent(out, i + 1) << "Version-Minor:" << kTextModelMinor << "\n";
  indent(out, i + 1) << "Originator:" << originator_ << "\n";
  indent(out, i + 1) << "PPQN:" << PPQN << "\n";
  indent(out, i) << "}\n";
}

XSEQMDL::XSEQMDL(const std::string& originator, int setting, std::ostream& out)
    : header_(originator), setting_(setting), out_(out) {}

void XSEQMDL::save(std::ostream& out, const Song* song) {
  out << "XSEQMDL\n{\n";
  indent(out, 1) << "Header\n";
  header_.save(out, 1);
  indent(out, 1) << "Song\n";
  song->save(out, 1);
  out << "}\n";
}

void XSEQMDL::save(const std::string& fileName, const Song* song) {
  QvSafeWriter writer{textModelPath(fileName)};
  {
    std::ofstream f(writer.Get_wfsWritePath(), std::ios::binary | std::ios::trunc);
    if (!f) throw SerializableError(CouldNotOpenFile);
    save(f, song);
    // Closing flushes what is still buffered, so a full disk may show only now; the state is
    // therefore tested after close, not before.
    f.close();
    if (!f) throw SerializableError(CouldNotOpenFile);
  }
  // Reached only when nothing above has thrown, and with the stream already closed by the inner
  // block.
  writer.m_bSuccess = true;
  if (!writer.Finish()) throw SerializableError(CouldNotOpenFile);
}

std::unique_ptr<Song> XSEQMDL::load(const std::string& fileName, Progress* progress) {
  std::ifstream f(textModelPath(fileName), std::ios::binary);
  if (!f) throw SerializableError(CouldNotOpenFile);
  return load(f, progress);
}

std::unique_ptr<Song> XSEQMDL::load(std::istream& in, Progress* progress) {
  if (progress) {
    // The range is the length in bytes; the stream then goes back to its start, where the first
    // line is read.
    in.seekg(0, std::ios::end);
    std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    progress->setRange(0, length > 0 ? static_cast<int>(length) : 0);
  }
  std::string first;
  if (!std::getline(in, first) || first != "XSEQMDL") throw Error(InvalidFileType);
  // Made before parsing because the context and the parser both point to it; if parse throws, the
  // half-read song is destroyed here.
  auto song = std::make_unique<Song>();
  SerializableLoadInfo info;
  info.song = song.get();
  info.progress = progress;
  FileBlockParser parser;
  parser.add("Header", &header_);
  parser.add("Song", static_cast<Serializable*>(song.get()));
  parser.parse(in, info);
  return song;
}

FileRecogniser::FileRecogniser(const std::string& fileName) : fileName_(fileName) {
  std::ifstream f(textModelPath(fileName), std::ios::binary);
  if (!f) return;
  std::string word;
  // Stops at white space, a control or non-ASCII byte, or after ten characters. In a MIDI file the
  // length after "MThd" begins with a zero byte, which ends the word at those four letters.
  for (int n = 0; n < 10; ++n) {
    int c = f.get();
    if (c == std::char_traits<char>::eof() || c <= 32 || c >= 128) break;
    word += static_cast<char>(c);
  }
  if (word == "XSEQMDL")
    kind_ = TextModel;
  else if (word == "ZARADI")
    kind_ = OlderSong;
  else if (word == "MThd")
    kind_ = MidiFile;
  else
    kind_ = Unknown;
}

std::unique_ptr<Song> FileRecogniser::load(Progress* progress) {
  switch (kind_) {
    case TextModel:
      return XSEQMDL("", 0, std::cout).load(fileName_, progress);
    case OlderSong:
      return DUR2MDL("", false, std::cout).load(fileName_, progress);
    case MidiFile: {
      MidiFileImport import(fileName_, 0, std::cout);
      return import.load(progress);
    }
    default:
      return nullptr;
  }
}

}  // namespace ZUZA

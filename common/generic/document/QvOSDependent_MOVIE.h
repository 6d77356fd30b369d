// QvOSDependent_MOVIE: a movie file written from item images and the application's sound resource
// (the OSMovie_ family: begin, a video track of frames lasting three seconds each, a sound track,
// end), the sound resource's layout as the Sound Manager defines it (QvQTExportPimpl), and the
// assembly of two movies into one flattened copy. Over the installed movie services
// (QvMovieEditor): on Linux an H.264 ".mov" written whole beside its target and moved onto it.
// Main thread.
#pragma once

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QvAudio;
class QvImageStl;
class QvMovie;

// The sound description made for a sound track (the toolbox's 36-byte record); a data format of
// four zero bytes is "not set".
struct QvSoundDescription {
  std::uint32_t nDescSize = 36;
  std::array<char, 4> acDataFormat{{0, 0, 0, 0}};
  std::uint16_t nDataRefIndex = 1;
  std::uint16_t nChannels = 0;
  std::uint16_t nSampleSize = 0;
  std::uint32_t nSampleRate = 0;  // 16.16 fixed
  std::string Get_szDataFormat() const { return std::string(acDataFormat.data(), 4); }
};

// What one sound resource holds, as CreateSoundDescription reads it.
struct QvSoundResourceData {
  QvSoundDescription description;
  std::size_t nDataOffset = 0;
  std::uint32_t nSamples = 0;
  std::uint32_t nDataSize = 0;
};

// The state of the one movie being written, and the readers of sound resources. Every offset and
// count of a resource is outside input: each is checked against the resource's length before it is
// read, and a sound whose data would lie past the end is corrupt.
class QvQTExportPimpl {
public:
  // The byte offset of the sound header in a 'snd ' resource (format 1 or 2); 0 when none is found.
  static std::size_t GetSndHdrOffset(const std::vector<std::uint8_t>& vResource);
  // The description, data offset, sample count and data size of the resource's sound. A missing
  // header says "GetSndHdrOffset " and goes on at offset 0; a header this program cannot take says
  // "Corrupt sound data" once (through the adaptor's error panel) and gives data size 0.
  static QvSoundResourceData CreateSoundDescription(const std::vector<std::uint8_t>& vResource);

  std::string m_szName;
  boost::shared_ptr<QvMovie> m_spMovie;
  std::wstring m_wszTarget;
  bool m_bVideoTrack = false;
  bool m_bAudioTrack = false;
  std::int16_t m_nLastError = 0;
  // Top, left, bottom, right: (0, 0, first size, second size) of the video track.
  std::array<std::uint16_t, 4> m_anFrameRect{{0, 0, 0, 0}};
  // The sound track's data, as a file the movie services read when the movie is written.
  std::wstring m_wszSoundFile;
};

class QvOSDependent_MOVIE {
public:
  // A writable movie for the path, built beside it until it is whole; replaces a movie begun before
  // (whose file is given up). True when it could be made.
  static bool OSMovie_QuickTime_Begin(const std::wstring& wszPath);
  // Writes the movie onto its path and forgets it; false without a movie or when it could not be
  // written ("Error saving movie: " and the path): then the path keeps what it held, and nothing of
  // the movie is left beside it.
  static bool OSMovie_QuickTime_End();
  // A video track nHeight high and nWidth wide (the frame rectangle (0, 0, nHeight, nWidth)); false
  // without a movie.
  static bool OSMovie_CreateVideoTrack_Begin(unsigned nHeight, unsigned nWidth, unsigned long nCodec);
  // The image as one frame of three seconds, scaled to the track's size; false without a video
  // track or without an image that has pixels.
  static bool OSMovie_AddFrameInVideoTrack(const boost::shared_ptr<QvImageStl>& spImage, unsigned nQuality);
  static bool OSMovie_CreateVideoTrack_End();
  // The application's sound resource (the resource folder's "snd128.snd") as the sound track; false
  // without a movie or without the resource ("GetResource").
  static bool OSMovie_AddAudioTrack(const boost::shared_ptr<QvAudio>& spAudio);
  // The one export in the process.
  static QvQTExportPimpl& Get_kPimpl();
  // The resource's name in the resource folder.
  static constexpr const wchar_t* m_wszSoundResource = L"snd128.snd";
  // Where the assembled movie is written: the temporary folder's "ATV_Output.mov".
  static std::wstring Get_wszAssembledPath();
  // Adds the second movie's selection to the first; when the first's second sound track is AC-3,
  // writes the first without that track, flattened, to the assembled path ("Error exporting
  // movie." when it cannot); otherwise writes nothing and says "Error during movie assembly.".
  static bool AssembleAndFlattenATVMovieFile(QvMovie& movie, QvMovie& second);
  // No movie exporter of this platform has a settings dialog of its own: nothing to return.
  static std::vector<std::uint8_t> getExportSettings() { return {}; }
};

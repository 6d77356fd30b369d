// Sound files through libsndfile: the table from file extension to sound format, reading a file
// into a sound's buffer, writing a buffer as a file, a file's parameters and mixing to mono. Only
// GSOUND_SNDFILE.cpp includes the library's header; paths reach it as UTF-8.
#pragma once


#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class QvSound;
struct sf_private_tag;
struct SF_INFO;

// What a sound-file operation came to; the callers turn it into their messages.
enum qvSndResult : int {
  QV_SNDRESULT_OK = 0,
  QV_SNDRESULT_FORMAT,        // the format cannot hold what is written (or no format for the name)
  QV_SNDRESULT_OPEN,          // the (input) file does not open
  QV_SNDRESULT_OPEN_OUTPUT,   // the output file cannot be made
  QV_SNDRESULT_SHORT,         // fewer frames were read or written than the file or buffer holds
  QV_SNDRESULT_TOO_LARGE,     // more samples than a sound may hold
  QV_SNDRESULT_SAME_FILE,     // input and output name one file
  QV_SNDRESULT_ALREADY_MONO,  // the input has one channel
  QV_SNDRESULT_NO_SAMPLES     // nothing to write
};

namespace QvSndFile {

// The libsndfile major format of a file extension (its point included, any case), 0 for none.
int Get_iMajorFormat(const std::wstring& wszExt);
// Reads the whole file into the sound (which must have no buffer yet) with QvSound::Init. When
// the file does not open, *pszWhy (if given) takes libsndfile's reason.
qvSndResult Read(const std::filesystem::path& wfsPath, QvSound& sound, std::string* pszWhy = nullptr);
// Writes the sound's frames as 32-bit integer PCM in the format of the path's extension. The
// file appears whole or not at all (QvSafeWriter): a failed write leaves what was there.
qvSndResult Write(const std::filesystem::path& wfsPath, const QvSound& sound);
// The same for interleaved frames of nChannels floats (full scale 1.0) as 16- or 32-bit PCM.
qvSndResult WriteFrames(const std::filesystem::path& wfsPath, const float* pfFrames, std::uint64_t nFrames,
                        unsigned nChannels, double fSampleRate, unsigned nBits);
// Reads the whole file as interleaved floats (full scale 1.0) with its rate and channel count;
// outputs untouched on failure, *pszWhy (if given) then says why.
qvSndResult ReadFrames(const std::filesystem::path& wfsPath, std::vector<float>* pvfFrames, double* pfSampleRate,
                       unsigned* pnChannels, std::string* pszWhy = nullptr);
// The file's frame count, sample rate and channel count; outputs untouched on failure.
qvSndResult GetFileParams(const std::filesystem::path& wfsPath, std::uint64_t* pnFrames, double* pfSampleRate,
                          unsigned* pnChannels);
// Writes a mono copy of the input: every frame the mean of its channels. "./a.wav" and "a.wav"
// are one file, as are two names of one file.
qvSndResult MixToMono(const std::filesystem::path& wfsInput, const std::filesystem::path& wfsOutput);
// Whether two paths name one file (existing files by identity, others by their canonical form).
bool Get_bSameFile(const std::filesystem::path& wfsA, const std::filesystem::path& wfsB);
// The path as libsndfile takes it: its UTF-8 bytes.
std::string Get_szLibraryPath(const std::filesystem::path& wfsPath);

}  // namespace QvSndFile

// Reads up to nWanted mono frames from an open file into the buffer, each the mean of its
// channels (a mono file is read as it stands); the number of frames produced.
std::int64_t sfx_mix_mono_read_double(sf_private_tag* pFile, double* pfBuffer, std::int64_t nWanted, SF_INFO& info);

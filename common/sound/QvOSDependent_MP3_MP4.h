// QvOSDependent_MP3_MP4: compressed sound (MP3, AAC in MPEG-4, and any other sound the platform's
// decoder opens) read whole into memory as interleaved 32-bit floats, through the installed
// QvAudioDecoder (FFmpeg on Linux). Main thread. Implemented in QvOSDependent_MP3_MP4.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QvOSDependent_MP3_MP4 {
public:
  // The file's frames × channels samples, interleaved, full scale 1.0, with its frame count, rate
  // and channels. Null when the file does not open, holds no sound, does not decode or holds more
  // than a sound may: the question "error opening file\n" is shown once (naming the file and the
  // reason) and the three outputs are left as they were.
  static std::unique_ptr<float[]> Read(const std::wstring& wszPath, std::uint32_t& nFrames, double& fSampleRate,
                                       std::uint32_t& nChannels);
  // Writes nothing: the program exports sound through its sound files, never as MP3 or AAC.
  static bool Write(const float* /*pfSamples*/, const std::wstring& /*wszPath*/, unsigned long /*nFrames*/,
                    double /*fSampleRate*/, unsigned /*nChannels*/) {
    return true;
  }
};

// SGI images (".rgb", ".rgba"), read through ImageMagick's wand library from the file's bytes; the
// library is opened on the first one. Only this reader's source includes its headers: its SGI coder
// alone is used, forced by name, and it is given bytes, never a file name (the library reads a name
// as a format, a frame or a pattern).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The most bytes an SGI file may have: a run-length file of the largest picture held is smaller.
constexpr std::size_t kMaxSgiFileBytes = std::size_t(1) << 28;

// The picture in *pvfSamples, top row first, each pixel's channels together (3 for a colour
// picture, 4 with its alpha), each sample 0 to 1; its size in *pnNx, *pnNy, its channels in
// *pnChannels. False, with the reason (a sentence of its own, as "... cannot be read: " ends), for
// bytes that are no SGI image, a damaged one, or one past the pictures' bound (kMaxSamples).
bool QvReadSgiImage(const std::string& szBytes, std::vector<float>* pvfSamples, unsigned* pnNx, unsigned* pnNy,
                    unsigned* pnChannels, std::wstring* pwszWhy);

// TIFF pictures (".tif", ".tiff") read and written through libtiff, which is opened by its soname on
// the first one, so that a start, which reads none, does not load it and the four libraries it
// brings. Only this file's source includes its header. A picture is read through once before its
// samples are kept, so a damaged strip or tile, or a size past the pictures' bound, is refused
// before anything is held.
#pragma once

#include <string>
#include <vector>

// The first picture of the file in *pvfPlanes, one plane of nNx x nNy samples a channel, top row
// first, each sample as the file holds it (0 to 2^bits - 1 for integers); its size in *pnNx,
// *pnNy, its channels in *pnChannels and its bits a sample in *pnBits (8 for a picture read as
// colours: a palette, CMYK, YCbCr, or one bit a pixel). False, with the reason (a phrase that ends
// a sentence "... cannot be read: "), for a file that is no TIFF, a damaged one, one of a layout the
// program cannot hold, or without libtiff.
bool QvReadTiffImage(const std::string& szPath, std::vector<float>* pvfPlanes, unsigned* pnNx, unsigned* pnNy,
                     unsigned* pnChannels, unsigned* pnBits, std::wstring* pwszWhy);

// The 8-bit samples of nChannels planes of nNx x nNy, top row first (grey, grey and alpha, RGB or
// RGBA), written uncompressed to the file at that path. False, with the reason, when it cannot be.
bool QvWriteTiffImage(const std::string& szPath, const unsigned char* pPlanes, unsigned nNx, unsigned nNy,
                      unsigned nChannels, std::wstring* pwszWhy);

// The contents of the program's own raster file, ".xim", apart from any texture.
#pragma once

#include <cstdint>
#include <vector>

// A ".xim" file's contents, read and checked whole without any texture (QvGLTexture::Parse_XIM),
// so that the reading can run on a thread of its own.
struct QvXimPixels {
  std::uint32_t nNx = 0;
  std::uint32_t nNy = 0;
  std::uint32_t nBytesPerPixel = 0;
  // The writer's byte-order word: the region records are in that order.
  std::uint32_t nByteOrder = 0x12345678u;
  // Rows bottom first, nNx * nNy * nBytesPerPixel bytes.
  std::vector<unsigned char> vPixels;
  // The 28-byte region records as the file holds them.
  std::vector<unsigned char> vRegionRecords;
};

// Copies of a module of ours damaged as a copy that stopped, a full disk or a wrong build damage one,
// made at test time from the built module, each with the reason the program must give for it. The
// segments' places come from readelf, not from our own reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A program header as readelf lists it: where its bytes lie in the file.
struct qvElfSegment {
  std::uint64_t nOffset = 0, nFileSize = 0;
};

// The program headers of the file, in their order; empty when readelf cannot read it.
std::vector<qvElfSegment> QvReadElfSegments(const std::filesystem::path& fsFile);

// One damaged copy: the case's name, the copy's path and the reason it is refused ("<path> is
// damaged: ..." or "<path> has no <entry>").
struct qvDamagedModule {
  std::string szCase;
  std::filesystem::path fsCopy;
  std::string szWhy;
};

// The copies of fsModule, in fsFolder: its first 4 kB, cut inside its last segment, a bad magic
// number, the other ELF class, its program headers moved past its end, an empty file, and a whole
// copy whose entry point szEntry is renamed (its bytes in the names changed), which opens and gives
// nothing.
std::vector<qvDamagedModule> QvMakeDamagedModules(const std::filesystem::path& fsModule, const std::string& szEntry,
                                                  const std::filesystem::path& fsFolder);

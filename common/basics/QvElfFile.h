// The headers of a shared library file, read by us before the loader maps it. The loader maps each
// segment as its header says, whatever the file's size: a module cut short (a copy that stopped, a
// full disk) is mapped as if whole, and the first touch of a page past the file's end ends the
// process (SIGBUS) inside the open. So the ELF header and the program headers are read here, and a
// file whose headers or segments do not lie inside it is refused, with the reason, before the loader
// sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace QvElfFile {

// Reads nBytes at nOffset of the file into pBuffer; false where the file holds fewer.
using qvReadAt = std::function<bool(std::uint64_t nOffset, void* pBuffer, std::size_t nBytes)>;

// Empty when the file of nFileSize bytes is an ELF shared library of this process's class, byte
// order and processor whose program headers and every segment lie inside it; else what is wrong,
// a phrase that ends "<file> is damaged: <phrase>".
std::string Get_szDamage(std::uint64_t nFileSize, const qvReadAt& fnReadAt);

// The same for a whole file's bytes in memory.
std::string Get_szDamage(const void* pBytes, std::size_t nBytes);

// The same for the file at that path; empty too for a path that names no regular file or cannot be
// read, whose reason the loader gives when it tries to open it.
std::string Get_szFileDamage(const std::string& szPath);

}  // namespace QvElfFile

// A file name made of a stem and what follows it, cut to the 255 bytes a file system takes in one
// name. A name the program derives from a user's file (its temporary while written, its preview)
// adds to that file's name; a name the file system just took may leave no room for the addition.
#pragma once

#include <cstddef>
#include <string>

// The most bytes one name may have (NAME_MAX on the file systems a lesson lies on).
constexpr std::size_t QV_NAME_MAX_BYTES = 255;

// szStem + szTail while that fits in QV_NAME_MAX_BYTES; otherwise the stem cut at the start of a
// character, "~", eight hex digits of a hash of the whole name wanted, then szTail whole: two long
// names that share their first 240 bytes still get names of their own, and the same name always
// gets the same one. szTail itself must leave room for the hash (at most 245 bytes).
std::string QvFittedName(const std::string& szStem, const std::string& szTail);

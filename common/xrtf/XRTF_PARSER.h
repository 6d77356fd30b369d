// The RTF tokenizer: bytes from a source become parts (text runs, braces, control words, hex
// escapes) handed one at a time to the converter, which can push the last one back or skip the
// rest of a group. Also the growable text the reader collects into. Implemented in XRTF_PARSER.cpp.
#pragma once

#include <cstddef>

#include "xrtf/XRTF_RTF.h"

namespace xrtf {

// Growable zero-terminated text. Lengths are unbounded: a title or a name may be of any size.
struct string {
  std::size_t len = 0;
  std::size_t size = 0;  // capacity; 0: the text is not owned
  char* data = nullptr;
};
void string_init(string* s);
void string_reset(string* s);
void string_destroy(string* s);
void append(string* s, const char* text);
void append(string* s, const char* text, std::size_t count);

enum rtf_part_type { RTF_PART_TEXT = 0, RTF_PART_GROUP_OPEN = 1, RTF_PART_GROUP_CLOSE = 2, RTF_PART_COMMAND = 3,
                     RTF_PART_HEX = 4 };
struct rtf_part {
  int type = RTF_PART_TEXT;
  int has_param = 0;
  int param = 0;
  string text;
};

// A text word ends after this many characters; the rest forms the next part.
constexpr std::size_t RTF_MAX_TEXT_PART = 256;
constexpr std::size_t RTF_READ_CAPACITY = 256;

struct internal_source {
  __source* source = nullptr;
  __observer* observer = nullptr;
  rtf_part part;
  bool pushed_back = false;
  int last_char = -1;
  int ungot[3] = {-1, -1, -1};
  unsigned char* buffer = nullptr;
  std::size_t index = 0;
  std::size_t capacity = 0;
  std::size_t count = 0;
  bool ended = false;
};
void source_init(internal_source* s, __source* source, __observer* observer);
// Releases the buffer and the part's text.
void source_destroy(internal_source* s);

rtf_part* get_next_part(internal_source* s);
void push_back_current_part(internal_source* s);
void skip_block_to_outside(internal_source* s);
void skip_block_to_end(internal_source* s);
rtf_part* get_next_command(internal_source* s);

}  // namespace xrtf

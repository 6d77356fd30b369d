// The RTF converter's state and its readers: groups become attribute levels, control words become
// attribute events, special characters and alignment markers, and the destinations (font and colour
// tables, style sheet, document information, fields, pictures) register or hand on what they hold.
// Implemented in XRTF_CONVERT.cpp (the control-word table and its handlers in XRTF_CONVERT_WORDS.cpp).
#pragma once

#include <map>

#include <string>
#include <vector>

#include "xrtf/XRTF_PARSER.h"

namespace xrtf {

struct internal_processor {
  __processor* processor = nullptr;
  __observer* observer = nullptr;
  internal_source source;
  // Tables: nothing sets the in-table flag, so as the reader stands no table opens.
  bool in_table_paragraph = false;
  bool table_open = false;
  bool row_begun = false;
  bool cell_begun = false;
  bool row_closed = false;
  bool cell_closed = false;
  bool picture_mode = false;
  image_descr descr;
  __image_mgr* image = nullptr;
  int picture_depth = 0;    // the depth of the group that started the picture
  int picture_nibble = -1;  // the high half of a byte whose low half is still to come
  int codepage = 1252;      // how hex escapes are decoded ("ansicpg")
  int font = -1;            // the font of the text ("f"), restored at the end of its group
  std::map<int, int> font_codepages;  // each font's code page, from its "fcharset"
  bool bin_skipped = false; // the bytes of "binN" were passed over
  int lead_byte = -1;       // the first byte of a double-byte character whose second is to come
  void* codepage_converter = nullptr;
  int codepage_converter_page = 0;
  // Each page's 128 high bytes as UTF-8, asked of the system once a page (empty: no converter).
  std::map<int, std::vector<std::string>> codepage_high_bytes;
  int depth = 0;
  bool too_deep_reported = false;
};

// One control word's entry; a handler returns 1 or 2 as the table readers do, and the result is
// not otherwise used.
typedef int (*rtf_handler)(internal_processor*, rtf_part*);
enum rtf_param_rule { RTF_PARAM_ANY = 0, RTF_PARAM_REQUIRED = 1, RTF_PARAM_FORBIDDEN = 2 };
struct rtf_command {
  const char* name;
  int rule;
  rtf_handler handler;
};
// The entry of a name, or null; lists are by first letter, exact and case-sensitive.
const rtf_command* find_command(const char* name);
// Runs the word through the table, warning of an unknown word or a misused parameter.
void process_command(internal_processor* p, rtf_part* part);

// Processes one group whose first part is given (the group's open brace already read).
void process_block(internal_processor* p, rtf_part* first);

// The destination readers: each reads the rest of its group and leaves the close to its caller.
int process_font_table(internal_processor* p);
int process_color_table(internal_processor* p);
int process_info_group(internal_processor* p);
int cmd_stylesheet(internal_processor* p, rtf_part* part);
int cmd_field(internal_processor* p, rtf_part* part);
int cmd_generator(internal_processor* p, rtf_part* part);
int process_toc_entry(internal_processor* p);
int process_index_entry(internal_processor* p);
// The text parts of the rest of the group, nested groups included; the close is pushed back.
void read_to_end(internal_processor* p, string* text);
void print_with_special_exprs(internal_processor* p, const char* text);

// Picture data: hex digits of a text part in picture mode.
void process_picture_text(internal_processor* p, const rtf_part* part);
void end_picture(internal_processor* p);
// The UTF-8 text of one byte in the code page of the font, else of the document (1252 when the
// page is unknown to the system). In a double-byte page a lead byte gives no text: it is held and
// decoded with the byte after it.
std::string decode_codepage_byte(internal_processor* p, unsigned char byte);
// The text of a lead byte left without its second byte (U+FFFD), or nothing when none is held.
std::string drop_lead_byte(internal_processor* p);
int codepage_of_charset(int nCharset);

}  // namespace xrtf

namespace xrtf {
// Calls a processor member when the processor has it; a missing one does nothing.
template <typename R, typename... P, typename... A>
R rtf_call(internal_processor* p, R (*__processor::*member)(__processor*, P...), A... args) {
  __processor* t = p->processor;
  if (!t || !(t->*member)) return R();
  return (t->*member)(t, args...);
}
}  // namespace xrtf

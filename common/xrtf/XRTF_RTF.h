// The seam of the RTF reader: the plain records and callback tables through which the reader core
// talks to whatever feeds it (a source), hears its complaints (an observer) and acts on what it
// reads (a processor). Each callback is called with its own table as first argument. The object
// layer (XRTF_RTFCPP.h) builds these tables for its classes. Implemented in XRTF_CONVERT.cpp.
#pragma once

#include <cstddef>

namespace xrtf {

// One style-sheet entry; -1 in a field means the sheet did not give it.
enum TextStyleType { TEXT_STYLE_PARAGRAPH = 0, TEXT_STYLE_CHARACTER = 1, TEXT_STYLE_SECTION = 2, TEXT_STYLE_TABLE = 3,
                     TEXT_STYLE_TABLE_ROW = 4 };
struct TextStyle {
  int number = 0;
  TextStyleType type = TEXT_STYLE_PARAGRAPH;
  const char* name = nullptr;
  int styrsid = -1;
  int bold = -1;
  int italic = -1;
  int font_size = -1;  // half points, as the sheet writes it
  int font = -1;
};

enum image_kind { IMAGE_WMF = 1, IMAGE_MACPICT = 2, IMAGE_PMMETAFILE = 3, IMAGE_UNSPECIFIED = 5, IMAGE_JPEG = 6,
                  IMAGE_PNG = 7 };
struct image_descr {
  int width = 0;
  int height = 0;
  int bpp = 0;
  int type = 0;
  int wmetafile = 0;  // the mapping mode
};

enum document_summary { SUMMARY_PAGES = 0, SUMMARY_WORDS = 1, SUMMARY_CHARS = 2 };

// The characters the reader hands on by number; the writer decides how each looks.
enum special_char {
  SPECIAL_BULLET = 0, SPECIAL_QUOTE = 1, SPECIAL_RSQUOTE = 2, SPECIAL_LSQUOTE = 3, SPECIAL_RDQUOTE = 4,
  SPECIAL_NONBREAKING_SPACE = 5, SPECIAL_EMDASH = 6, SPECIAL_ENDASH = 7, SPECIAL_LESS = 8, SPECIAL_GREATER = 9,
  SPECIAL_AMPERSAND = 10, SPECIAL_COPYRIGHT = 11, SPECIAL_TRADEMARK = 12, SPECIAL_NONBREAKING_HYPHEN = 13,
  SPECIAL_OPTIONAL_HYPHEN = 14, SPECIAL_LDQUOTE = 15, SPECIAL_LINE_BREAK = 16, SPECIAL_PAGE_BREAK = 17,
  SPECIAL_SECTION_BREAK = 18, SPECIAL_CENTER_BEGIN = 19, SPECIAL_RIGHT_BEGIN = 20, SPECIAL_JUSTIFY_BEGIN = 21,
  SPECIAL_CENTER_END = 22, SPECIAL_RIGHT_END = 23, SPECIAL_JUSTIFY_END = 24, SPECIAL_TAB = 25
};

// Character attributes carried by the attribute events.
enum attr_kind {
  ATTR_BOLD = 1, ATTR_ITALIC = 2, ATTR_UNDERLINE = 3, ATTR_DOT_UL = 4, ATTR_WORD_UL = 5, ATTR_THICK_UL = 6,
  ATTR_WAVE_UL = 7, ATTR_DOUBLE_UL = 8, ATTR_DASH_UL = 9, ATTR_DASH_DOT_UL = 10, ATTR_DASH_DOT_DOT_UL = 11,
  ATTR_FONTSIZE = 12, ATTR_STD_FONTSIZE = 13, ATTR_FONTFACE = 14, ATTR_FOREGROUND = 15, ATTR_BACKGROUND = 16,
  ATTR_CAPS = 17, ATTR_SMALLCAPS = 18, ATTR_SHADOW = 19, ATTR_OUTLINE = 20, ATTR_EMBOSS = 21, ATTR_ENGRAVE = 22,
  ATTR_SUPER = 23, ATTR_SUB = 24, ATTR_STRIKE = 25, ATTR_DBL_STRIKE = 26, ATTR_EXPAND = 27
};

struct __source {
  void* context;
  int (*read)(__source*, char* buffer, int capacity);  // 0: the input is exhausted
  void (*open)(__source*);
  void (*close)(__source*);
};

struct __observer {
  void* context;
  void (*debug)(__observer*, const char* text);
  void (*warning)(__observer*, int code, const char* text);
  void (*error)(__observer*, int code, const char* text);
};

struct __image_mgr {
  void* context;
  void (*put)(__image_mgr*, const unsigned char* bytes, std::size_t count);
};

struct __output {
  void (*write)(__output*, const char* text);
};

// Any member may be absent; the reader then does nothing for it.
struct __processor {
  void* context;
  void (*attr_push)(__processor*, int kind, int value);
  int (*attr_pop)(__processor*, int kind);
  void (*attrstack_push)(__processor*);
  void (*attrstack_drop)(__processor*);
  void (*attr_drop_all)(__processor*);
  void (*attr_pop_all)(__processor*);
  void (*attr_pop_dump)(__processor*);
  void (*attr_remove)(__processor*, const int* kinds, int count);
  void (*attr_push_style)(__processor*, int style_type, int number);
  void (*begin)(__processor*);
  void (*end)(__processor*);
  void (*title)(__processor*, const char* text);
  void (*keywords)(__processor*, const char* text);
  void (*author)(__processor*, const char* text);
  void (*summary)(__processor*, int category, int value);
  void (*hyperlink_base)(__processor*, const char* text);
  void (*font_smaller_begin)(__processor*);
  void (*font_smaller_end)(__processor*);
  const char* (*translate_char)(__processor*, int code);
  void (*print)(__processor*, const char* text);
  void (*print_symbol)(__processor*, const char* text);
  void (*print_forced_space)(__processor*);
  int (*print_unicode)(__processor*, int code);
  void (*hyperlink)(__processor*, const char* text);
  void (*print_char)(__processor*, int special);
  void (*table_begin)(__processor*);
  void (*table_end)(__processor*);
  void (*table_cell_begin)(__processor*);
  void (*table_cell_end)(__processor*);
  void (*table_row_begin)(__processor*);
  void (*table_row_end)(__processor*);
  __image_mgr* (*image_begin)(__processor*, const image_descr* descr);
  void (*image_end)(__processor*, __image_mgr* mgr);
  void (*charset)(__processor*, int code);
  void (*codepage)(__processor*, int code);
  void (*register_font)(__processor*, int number, const char* name);
  void (*register_color)(__processor*, unsigned char red, unsigned char green, unsigned char blue);
  void (*register_style)(__processor*, const TextStyle* style);
};

// Observer codes.
enum rtf_observer_code { RTF_UNGET_OVERFLOW = 2, RTF_NEEDS_PARAM = 3, RTF_FORBIDS_PARAM = 4, RTF_NOT_FOUND = 5,
                         RTF_TOO_DEEP = 6 };
// Groups nested deeper than this are skipped whole, so that no input can exhaust the stack.
constexpr int RTF_MAX_GROUP_DEPTH = 200;

// Converts the whole input of the source; the observer may be null.
void rtf_process(__source* source, __processor* processor, __observer* observer);

}  // namespace xrtf

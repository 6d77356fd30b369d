// The converter: the conversion, groups, the destination readers, pictures and code pages.
// Sections:
// ---- Conversion ----
// ---- Groups ----
// ---- Font and colour tables ----
// ---- Style sheet ----
// ---- Document information ----
// ---- Fields and other destinations ----
// ---- Pictures ----
// ---- Code pages ----
#include "xrtf/XRTF_CONVERT.h"

#include <iconv.h>
#include <string>

#include <cstdio>
#include <cstring>

namespace xrtf {

namespace {
// Both the observer and its error member are optional; without either, the report is dropped.
void ReportError(internal_processor* p, int code, const char* text) {
  if (p->observer && p->observer->error) p->observer->error(p->observer, code, text);
}
}  // namespace

// ---- Conversion ----

namespace {
// Ends whatever is still open from the inside out: cell, row, table. With the flags cleared at the
// end, a second call returns at once, so it can run at a group start and again at the end of the
// document.
void CloseTable(internal_processor* p) {
  if (!p->table_open) return;
  if (!p->cell_closed) {
    rtf_call(p, &__processor::attr_pop_dump);
    rtf_call(p, &__processor::table_cell_end);
  }
  if (!p->row_closed) rtf_call(p, &__processor::table_row_end);
  rtf_call(p, &__processor::table_end);
  p->table_open = p->row_begun = p->cell_begun = p->row_closed = p->cell_closed = false;
}

// Rows and cells are opened by the first text that needs them. A new row clears cell_begun, so the
// same call goes on to open the row's first cell.
void StartingText(internal_processor* p) {
  if (!p->table_open) return;
  if (!p->row_begun) {
    rtf_call(p, &__processor::table_row_begin);
    p->row_begun = true;
    p->row_closed = false;
    p->cell_begun = false;
  }
  if (!p->cell_begun) {
    rtf_call(p, &__processor::table_cell_begin);
    p->cell_begun = true;
    p->cell_closed = false;
  }
}
}  // namespace

// The state lives on this call's stack, so nothing carries over to the next conversion. A table
// still open is closed before the end event, and an empty source still gets begin and end.
void rtf_process(__source* source, __processor* processor, __observer* observer) {
  internal_processor state;
  state.processor = processor;
  state.observer = observer;
  source_init(&state.source, source, observer);
  rtf_call(&state, &__processor::begin);
  process_block(&state, get_next_part(&state.source));
  CloseTable(&state);
  rtf_call(&state, &__processor::end);
  source_destroy(&state.source);
  // Converter keeps one converter open between characters and closes it itself only when the page
  // changes, so the last one is closed here. HighBytes closes its own.
  if (state.codepage_converter) iconv_close(static_cast<iconv_t>(state.codepage_converter));
}

void print_with_special_exprs(internal_processor* p, const char* text) { rtf_call(p, &__processor::print, text); }

// ---- Groups ----

namespace {

// The values index aBegin and aEnd below, so the three lists must stay in the same order.
enum qvRtfAlign { ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTER, ALIGN_JUSTIFY };

// One process_block call's own state. A nested group gets a fresh one, so it starts left-aligned
// and with no marker, whatever the group around it has.
struct qvRtfGroup {
  qvRtfAlign align = ALIGN_LEFT;
  bool marker_written = false;
  bool cell_met = false;
};

// The marker waits until there is content, so the last alignment word before it counts: \qr\qc and
// then text opens a centre marker only. Left has no marker (-1) but still sets marker_written.
void OpenMarker(internal_processor* p, qvRtfGroup& g) {
  if (g.marker_written) return;
  g.marker_written = true;
  static const int aBegin[] = {-1, SPECIAL_RIGHT_BEGIN, SPECIAL_CENTER_BEGIN, SPECIAL_JUSTIFY_BEGIN};
  if (aBegin[g.align] >= 0) rtf_call(p, &__processor::print_char, aBegin[g.align]);
}

void CloseMarker(internal_processor* p, const qvRtfGroup& g) {
  static const int aEnd[] = {-1, SPECIAL_RIGHT_END, SPECIAL_CENTER_END, SPECIAL_JUSTIFY_END};
  if (aEnd[g.align] >= 0) rtf_call(p, &__processor::print_char, aEnd[g.align]);
}

// Runs before the new group pushes its own attribute level. The first group inside a table
// paragraph opens the table with its flags cleared, which leaves the first row and cell to
// StartingText.
void TableAtGroupStart(internal_processor* p) {
  if (!p->in_table_paragraph) {
    CloseTable(p);
  } else if (!p->table_open) {
    p->table_open = true;
    p->row_begun = p->cell_begun = p->row_closed = p->cell_closed = false;
    rtf_call(p, &__processor::attrstack_push);
    rtf_call(p, &__processor::table_begin);
  }
}

// The document itself is depth 1, so a group nested n deep runs at depth n + 1: the bound is on
// the groups, as its message says.
void NestedGroup(internal_processor* p) {
  // p->depth is still the calling group's here, as process_block raises it only on entry. A group
  // nested exactly RTF_MAX_GROUP_DEPTH deep is therefore still processed, and the next one down is
  // skipped.
  if (p->depth > RTF_MAX_GROUP_DEPTH) {
    // One report is enough for a conversion, however many groups are skipped.
    if (!p->too_deep_reported) {
      char sz[96];
      std::snprintf(sz, sizeof sz, "Groups nested deeper than %d are skipped", RTF_MAX_GROUP_DEPTH);
      ReportError(p, RTF_TOO_DEEP, sz);
      p->too_deep_reported = true;
    }
    // process_block would have read the group's close, so the skip goes past it too; otherwise the
    // caller would take that close for its own.
    skip_block_to_outside(&p->source);
    return;
  }
  process_block(p, get_next_part(&p->source));
}

void HexEscape(internal_processor* p, const rtf_part* part) {
  if (p->picture_mode || part->text.len != 2) return;
  char* pEnd = nullptr;
  const long n = std::strtol(part->text.data, &pEnd, 16);
  // Both characters must be digits: "e9" gives 233, while "4g" stops after one character and
  // prints nothing.
  if (pEnd != part->text.data + 2) return;
  // The processor has first say on the byte and may give its own text; only when it gives null
  // does the code page decide.
  if (const char* sz = rtf_call(p, &__processor::translate_char, static_cast<int>(n))) {
    rtf_call(p, &__processor::print, sz);
    return;
  }
  const std::string szUtf8 = decode_codepage_byte(p, static_cast<unsigned char>(n));
  // The text is empty when the byte was held as a lead byte; it comes out with the byte that
  // follows.
  if (!szUtf8.empty()) rtf_call(p, &__processor::print, szUtf8.c_str());
}

// Text after a lead byte: its first byte is the lead's second (writers leave a second byte that
// is a letter as it stands), the rest is text.
void PrintText(internal_processor* p, const rtf_part* part) {
  const char* sz = part->text.data;
  // Under page 932, \'83 followed by the text "Abc" joins 0x83 with the "A" (0x41) into one
  // character, and "bc" is printed as text.
  if (p->lead_byte >= 0 && part->text.len > 0) {
    const std::string szUtf8 = decode_codepage_byte(p, static_cast<unsigned char>(sz[0]));
    rtf_call(p, &__processor::print, szUtf8.c_str());
    ++sz;
  }
  // Nothing may be left when the text was only the second byte, and then print is not called.
  if (*sz) rtf_call(p, &__processor::print, sz);
}

// A lead byte that met no second byte before the next word or group.
void DropLeadByte(internal_processor* p) {
  const std::string szUtf8 = drop_lead_byte(p);
  if (!szUtf8.empty()) rtf_call(p, &__processor::print, szUtf8.c_str());
}

// True when the word was one of the group's own (alignment, paragraph reset, cell).
bool GroupWord(internal_processor* p, qvRtfGroup& g, const rtf_part* part) {
  const char* sz = part->text.data;
  if (!std::strcmp(sz, "ql")) g.align = ALIGN_LEFT;
  else if (!std::strcmp(sz, "qr")) g.align = ALIGN_RIGHT;
  else if (!std::strcmp(sz, "qj")) g.align = ALIGN_JUSTIFY;
  else if (!std::strcmp(sz, "qc")) g.align = ALIGN_CENTER;
  else if (!std::strcmp(sz, "pard")) {
    // The attributes are popped while the old alignment marker is still open, so they end inside
    // it. Character and paragraph style 0 are then pushed as the new paragraph's base.
    rtf_call(p, &__processor::attr_pop_all);
    CloseMarker(p, g);
    rtf_call(p, &__processor::attr_push_style, static_cast<int>(TEXT_STYLE_CHARACTER), 0);
    rtf_call(p, &__processor::attr_push_style, static_cast<int>(TEXT_STYLE_PARAGRAPH), 0);
    g.align = ALIGN_LEFT;
    // Lets the next content of the same group open a marker again, so one group can hold a centred
    // paragraph and, after \pard\qr, a right-aligned one.
    g.marker_written = false;
  } else if (!std::strcmp(sz, "cell")) {
    // A cell without text was never opened by StartingText, so it is opened here to keep begin and
    // end in pairs.
    if (!p->cell_begun) rtf_call(p, &__processor::table_cell_begin);
    rtf_call(p, &__processor::attr_pop_dump);
    rtf_call(p, &__processor::table_cell_end);
    // The next text then opens a new cell through StartingText.
    p->cell_begun = false;
    p->cell_closed = true;
    g.cell_met = true;
  } else if (!std::strcmp(sz, "row")) {
    // Without an open table the word is still taken as handled, so it does not reach
    // process_command.
    if (p->table_open) {
      rtf_call(p, &__processor::table_row_end);
      p->row_closed = true;
      p->row_begun = false;
    }
  } else {
    // Any other word is left to process_command and its table.
    return false;
  }
  return true;
}

}  // namespace

// Reads parts up to the group's close, which it consumes, and calls itself through NestedGroup for
// inner groups. Depth, font and the attribute level are put back on the way out. A null part, the
// end of the input, also ends the loop, so a document that lacks closing braces still unwinds
// level by level.
void process_block(internal_processor* p, rtf_part* part) {
  ++p->depth;
  // The font also selects the code page for hex escapes, so a font set in an inner group must not
  // outlast it.
  const int nOuterFont = p->font;
  TableAtGroupStart(p);
  rtf_call(p, &__processor::attrstack_push);
  qvRtfGroup g;
  for (; part && part->type != RTF_PART_GROUP_CLOSE; part = get_next_part(&p->source)) {
    switch (part->type) {
      case RTF_PART_TEXT:
        OpenMarker(p, g);
        // The same kind of part is either words for the page or hex digits of a picture, and only
        // this flag tells them apart.
        if (p->picture_mode) {
          process_picture_text(p, part);
        } else {
          StartingText(p);
          PrintText(p, part);
        }
        break;
      case RTF_PART_GROUP_OPEN:
        // The inner group's output belongs to this group's alignment, so the marker has to go out
        // before the inner group starts.
        OpenMarker(p, g);
        DropLeadByte(p);
        NestedGroup(p);
        break;
      case RTF_PART_HEX:
        OpenMarker(p, g);
        // A held lead byte is not dropped here, because this escape may be its second byte.
        HexEscape(p, part);
        break;
      case RTF_PART_COMMAND:
        // Comes before a font word can take effect, so the two bytes of a character are never
        // decoded under different fonts.
        DropLeadByte(p);
        // The font is only noted here; GroupWord does not know the word, so it still goes on to
        // process_command.
        if (part->has_param && !std::strcmp(part->text.data, "f")) p->font = part->param;
        // The default font counts only while no font has been chosen (font is still -1).
        if (part->has_param && p->font < 0 && !std::strcmp(part->text.data, "deff")) p->font = part->param;
        if (!GroupWord(p, g, part)) process_command(p, part);
        break;
    }
  }
  DropLeadByte(p);
  // The end of the picture's own group ends it, whether or not a manager ever came.
  if (p->image || (p->picture_mode && p->depth <= p->picture_depth)) end_picture(p);
  // After a "cell" word, which has already called attr_pop_dump, the level is dropped instead of
  // popped.
  if (g.cell_met) rtf_call(p, &__processor::attr_drop_all);
  else rtf_call(p, &__processor::attr_pop_all);
  if (g.marker_written) CloseMarker(p, g);
  rtf_call(p, &__processor::attrstack_drop);
  p->font = nOuterFont;
  --p->depth;
}

// ---- Font and colour tables ----

int process_font_table(internal_processor* p) {
  // Depth 0 is the table's own group and depth 1 a font's group. Text nested deeper is ignored, so
  // it does not get into the font's name.
  int nDepth = 0;
  int nFont = 0;
  string name;
  string_init(&name);
  while (rtf_part* part = get_next_part(&p->source)) {
    if (part->type == RTF_PART_GROUP_OPEN) {
      string_reset(&name);
      ++nDepth;
      nFont = 0;
    } else if (part->type == RTF_PART_GROUP_CLOSE) {
      if (nDepth == 0) {
        // The close belongs to the table's group, whose process_block still has to see it to end.
        push_back_current_part(&p->source);
        break;
      }
      if (nDepth == 1) {
        // The name ends at its first semicolon; a group without one registers all the text it
        // gathered.
        if (char* pSemi = std::strchr(name.data, ';')) {
          *pSemi = 0;
          name.len = static_cast<std::size_t>(pSemi - name.data);
        }
        rtf_call(p, &__processor::register_font, nFont, static_cast<const char*>(name.data));
        string_reset(&name);
      }
      --nDepth;
    } else if (part->type == RTF_PART_COMMAND) {
      // A font is a group of its own ({\f1\fcharset222 Name;}), or, as some writers put it, a run
      // of the table's own group that its semicolon ends (\f1\fcharset222 Name;\f2...).
      if (nDepth <= 1 && !std::strcmp(part->text.data, "f")) nFont = part->param;
      if (nDepth <= 1 && part->has_param && !std::strcmp(part->text.data, "fcharset")) {
        // The page is filed under the font number read so far, so "f" has to come before
        // "fcharset". A charset without a page adds no entry, and decoding then uses the
        // document's page.
        if (const int nPage = codepage_of_charset(part->param)) p->font_codepages[nFont] = nPage;
      }
    } else if (part->type == RTF_PART_TEXT && nDepth == 1) {
      append(&name, part->text.data, part->text.len);
    } else if (part->type == RTF_PART_TEXT && nDepth == 0) {
      const char* pText = part->text.data;
      std::size_t nLeft = part->text.len;
      // One text part may end several names or none, and a name may span parts: with "Ar" already
      // kept, "ial;Ti" registers "Arial" and keeps "Ti" for the next part.
      while (const char* pSemi = static_cast<const char*>(std::memchr(pText, ';', nLeft))) {
        append(&name, pText, static_cast<std::size_t>(pSemi - pText));
        rtf_call(p, &__processor::register_font, nFont, static_cast<const char*>(name.data));
        string_reset(&name);
        nLeft -= static_cast<std::size_t>(pSemi - pText) + 1;
        pText = pSemi + 1;
      }
      append(&name, pText, nLeft);
    }
  }
  string_destroy(&name);
  return 1;
}

namespace {
// Brings wider values down to a byte by dropping low bits, eight at a time: 65535 becomes 255 and
// 256 becomes 1. Values up to 255 pass unchanged.
unsigned char ColorComponent(int n) {
  while (n > 255) n >>= 8;
  return static_cast<unsigned char>(n & 0xFF);
}
}  // namespace

int process_color_table(internal_processor* p) {
  int r = 0, g = 0, b = 0;
  while (rtf_part* part = get_next_part(&p->source)) {
    if (part->type == RTF_PART_GROUP_OPEN) {
      // A nested group is skipped with its close, so the next close met is the table's own.
      skip_block_to_outside(&p->source);
    } else if (part->type == RTF_PART_GROUP_CLOSE) {
      push_back_current_part(&p->source);
      break;
    } else if (part->type == RTF_PART_COMMAND) {
      if (!std::strcmp(part->text.data, "red")) r = part->param;
      else if (!std::strcmp(part->text.data, "green")) g = part->param;
      else if (!std::strcmp(part->text.data, "blue")) b = part->param;
    } else if (part->type == RTF_PART_TEXT && !std::strcmp(part->text.data, ";")) {
      // A semicolon with no colour words before it registers 0, 0, 0, so the entry keeps its place
      // in the order of calls.
      rtf_call(p, &__processor::register_color, ColorComponent(r), ColorComponent(g), ColorComponent(b));
      // Cleared so that a component left out of the next entry is 0 and not the previous colour's
      // value.
      r = g = b = 0;
    }
  }
  return 1;
}

// ---- Style sheet ----

namespace {
void StyleWord(TextStyle& style, const rtf_part* part) {
  const char* sz = part->text.data;
  const bool bParam = part->has_param != 0;
  struct qvTypeWord {
    const char* name;
    TextStyleType type;
  };
  static const qvTypeWord aTypes[] = {{"s", TEXT_STYLE_PARAGRAPH}, {"cs", TEXT_STYLE_CHARACTER},
                                      {"ds", TEXT_STYLE_SECTION}, {"ts", TEXT_STYLE_TABLE}};
  // These words count only with a number, which is the style's own; without one they match nothing
  // below either and are ignored. If several appear, the last sets both number and type.
  for (const qvTypeWord& t : aTypes) {
    if (bParam && !std::strcmp(sz, t.name)) {
      style.number = part->param;
      style.type = t.type;
      return;
    }
  }
  if (!std::strcmp(sz, "tsrowd")) style.type = TEXT_STYLE_TABLE_ROW;
  else if (!std::strcmp(sz, "b")) style.bold = 1;
  else if (!std::strcmp(sz, "i")) style.italic = 1;
  else if (bParam && !std::strcmp(sz, "styrsid")) style.styrsid = part->param;
  else if (bParam && !std::strcmp(sz, "fs")) style.font_size = part->param;
  else if (bParam && !std::strcmp(sz, "f")) style.font = part->param;
}
}  // namespace

int cmd_stylesheet(internal_processor* p, rtf_part*) {
  int nDepth = 0;
  TextStyle style;
  string name;
  string_init(&name);
  while (rtf_part* part = get_next_part(&p->source)) {
    if (part->type == RTF_PART_GROUP_OPEN) {
      if (nDepth == 0) {
        // Each style starts from the defaults, so nothing set for the previous one carries over.
        style = TextStyle();
        string_reset(&name);
      }
      ++nDepth;
    } else if (part->type == RTF_PART_GROUP_CLOSE) {
      if (nDepth == 0) {
        push_back_current_part(&p->source);
        break;
      }
      if (nDepth == 1) {
        // The style only borrows the name buffer for the call, and the pointer is cleared before
        // the buffer is reused. A processor that needs the name later must copy it.
        style.name = name.data;
        rtf_call(p, &__processor::register_style, static_cast<const TextStyle*>(&style));
        style.name = nullptr;
        string_reset(&name);
      }
      --nDepth;
    } else if (part->type == RTF_PART_COMMAND) {
      // A command in a group inside the style's group ends interest in that inner group. The skip
      // leaves its close unread, so the loop still lowers nDepth for it.
      if (nDepth == 1) StyleWord(style, part);
      else if (nDepth == 2) skip_block_to_end(&p->source);
    } else if (part->type == RTF_PART_TEXT && nDepth == 1) {
      append(&name, part->text.data, part->text.len);
    }
  }
  string_destroy(&name);
  return 0;
}

// ---- Document information ----

void read_to_end(internal_processor* p, string* text) {
  int nDepth = 0;
  while (rtf_part* part = get_next_part(&p->source)) {
    if (part->type == RTF_PART_GROUP_OPEN) {
      ++nDepth;
    } else if (part->type == RTF_PART_GROUP_CLOSE) {
      if (nDepth == 0) {
        // The caller keeps its own depth count and needs to see this close. If the input ends
        // first, the text gathered so far stands.
        push_back_current_part(&p->source);
        return;
      }
      --nDepth;
    } else if (part->type == RTF_PART_TEXT) {
      append(text, part->text.data, part->text.len);
    } else if (part->type == RTF_PART_HEX && part->text.len == 2) {
      // An accented title keeps its accents, as the body's text does.
      char* pEnd = nullptr;
      const long n = std::strtol(part->text.data, &pEnd, 16);
      // A lead byte adds nothing by itself; the next escape adds the whole character.
      if (pEnd == part->text.data + 2) append(text, decode_codepage_byte(p, static_cast<unsigned char>(n)).c_str());
    }
  }
}

int process_info_group(internal_processor* p) {
  typedef void (*__processor::*qvTextMember)(__processor*, const char*);
  struct qvInfoText {
    const char* name;
    qvTextMember member;
  };
  // Pairs a word with the processor member that takes its text, so another text property needs
  // only another row. A member the processor lacks is passed over by rtf_call.
  static const qvInfoText aTexts[] = {{"title", &__processor::title},
                                      {"keywords", &__processor::keywords},
                                      {"author", &__processor::author},
                                      {"hlinkbase", &__processor::hyperlink_base}};
  // The index is what summary receives: 0 for pages, 1 for words, 2 for characters. The order is
  // thus part of the interface.
  static const char* const aszSummary[] = {"nofpages", "nofwords", "nofchars"};
  int nDepth = 0;
  while (rtf_part* part = get_next_part(&p->source)) {
    if (part->type == RTF_PART_GROUP_OPEN) {
      ++nDepth;
    } else if (part->type == RTF_PART_GROUP_CLOSE) {
      if (nDepth == 0) {
        push_back_current_part(&p->source);
        break;
      }
      --nDepth;
    } else if (part->type == RTF_PART_COMMAND && nDepth == 1) {
      for (const qvInfoText& t : aTexts) {
        if (std::strcmp(part->text.data, t.name)) continue;
        string text;
        string_init(&text);
        // Reads up to the property's close but not past it, so the loop above still sees it and
        // brings nDepth back to 0.
        read_to_end(p, &text);
        rtf_call(p, t.member, static_cast<const char*>(text.data));
        string_destroy(&text);
        break;
      }
      for (int i = 0; i < 3; ++i)
        if (!std::strcmp(part->text.data, aszSummary[i])) rtf_call(p, &__processor::summary, i, part->param);
    }
  }
  return 1;
}

// ---- Fields and other destinations ----

namespace {
// Unlike the destination readers, this one consumes the close of its group, because FieldGroup
// must leave the source after the whole group.
void FieldInstruction(internal_processor* p) {
  while (rtf_part* part = get_next_part(&p->source)) {
    if (part->type == RTF_PART_GROUP_CLOSE) return;
    if (part->type == RTF_PART_GROUP_OPEN) skip_block_to_outside(&p->source);
    else if (part->type == RTF_PART_TEXT && !std::strcmp(part->text.data, "HYPERLINK"))
      rtf_call(p, &__processor::hyperlink, "FIXME: URL");
  }
}

// Called with the open brace already read; unless the input ends, each path leaves the source past
// the group's close. Only the result and the instruction are read, and other groups are skipped.
void FieldGroup(internal_processor* p) {
  rtf_part* part = get_next_command(&p->source);
  if (!part) return;
  if (!std::strcmp(part->text.data, "fldrslt")) {
    // The result enters process_block without going through NestedGroup, so the depth bound is
    // tested here as well, though without a report.
    if (p->depth > RTF_MAX_GROUP_DEPTH) {
      skip_block_to_outside(&p->source);
      return;
    }
    // The fldrslt word itself is handed over as the group's first part, and the visible result is
    // then processed like any other group.
    process_block(p, part);
    return;
  }
  if (!std::strcmp(part->text.data, "*")) {
    part = get_next_command(&p->source);
    if (!part) return;
    if (!std::strcmp(part->text.data, "fldinst")) {
      FieldInstruction(p);
      return;
    }
  }
  skip_block_to_outside(&p->source);
}
}  // namespace

// Only groups directly inside the field matter; loose text and words between them are passed over.
// The close goes back for the process_block that runs the field's group.
int cmd_field(internal_processor* p, rtf_part*) {
  while (rtf_part* part = get_next_part(&p->source)) {
    if (part->type == RTF_PART_GROUP_CLOSE) {
      push_back_current_part(&p->source);
      break;
    }
    if (part->type == RTF_PART_GROUP_OPEN) FieldGroup(p);
  }
  return 1;
}

// The text is read only to get past it; otherwise the generator's name would be printed as body
// text.
int cmd_generator(internal_processor* p, rtf_part*) {
  string text;
  string_init(&text);
  read_to_end(p, &text);
  string_destroy(&text);
  return 0;
}

// The entry's content is not output. The skip stops before the close, which the enclosing
// process_block needs to end the group.
int process_toc_entry(internal_processor* p) {
  skip_block_to_end(&p->source);
  return 1;
}

int process_index_entry(internal_processor* p) {
  skip_block_to_end(&p->source);
  return 1;
}

// ---- Pictures ----

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void process_picture_text(internal_processor* p, const rtf_part* part) {
  // The manager is asked for at the first text part, with the description as it stands by then. If
  // none is given, the next part asks again.
  if (!p->image) p->image = rtf_call(p, &__processor::image_begin, static_cast<const image_descr*>(&p->descr));
  const char* sz = part->text.data;
  // Without a width and a height the data is dropped, though image_begin has already been called.
  if (!part->text.len || sz[0] == ' ' || !p->descr.width || !p->descr.height) return;
  unsigned char aBuf[512];
  std::size_t n = 0;
  auto Flush = [&] {
    // With no manager the digits are still read, and the bytes are dropped.
    if (n && p->image && p->image->put) p->image->put(p->image, aBuf, n);
    n = 0;
  };
  // Characters other than hex digits are passed over; a digit left over at the end of one text
  // pairs with the first of the next, as the data may be broken anywhere.
  for (std::size_t i = 0; i < part->text.len; ++i) {
    const int d = HexDigit(sz[i]);
    if (d < 0) continue;
    if (p->picture_nibble < 0) {
      p->picture_nibble = d;
      continue;
    }
    // The first digit is the high half: "4" is held, and "d" then completes 4 << 4 | 13, the byte
    // 0x4D.
    aBuf[n++] = static_cast<unsigned char>(p->picture_nibble << 4 | d);
    p->picture_nibble = -1;
    // Full buffers go out at once, so a text part can be of any length.
    if (n == sizeof aBuf) Flush();
  }
  Flush();
}

// Also serves when no image was begun, as it then only leaves picture mode. A half-read byte is
// forgotten, so it cannot shift the digits of the next picture.
void end_picture(internal_processor* p) {
  if (p->image) rtf_call(p, &__processor::image_end, p->image);
  p->image = nullptr;
  p->picture_mode = false;
  p->picture_nibble = -1;
}

// ---- Code pages ----

namespace {
// Windows-1252's row 0x80 to 0x9F; 0 where the page leaves a byte undefined. The rest of the page
// is Latin-1.
const unsigned short s_aCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Handles values up to 0xFFFF, which covers the tables and bytes used here. U+00E9 becomes C3 A9,
// and U+20AC becomes E2 82 AC.
std::string Utf8Of(unsigned u) {
  std::string sz;
  if (u < 0x80) {
    sz += static_cast<char>(u);
  } else if (u < 0x800) {
    sz += static_cast<char>(0xC0 | u >> 6);
    sz += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    sz += static_cast<char>(0xE0 | u >> 12);
    sz += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    sz += static_cast<char>(0x80 | (u & 0x3F));
  }
  return sz;
}

std::string Cp1252(unsigned char c) {
  // Byte 0x80 gives U+20AC; 0x81, which the page leaves undefined, gives U+FFFD; 0xE9 lies outside
  // the row and stands for itself.
  if (c >= 0x80 && c < 0xA0) return Utf8Of(s_aCp1252High[c - 0x80] ? s_aCp1252High[c - 0x80] : 0xFFFD);
  return Utf8Of(c);
}

// The system's converter for the page, kept for the conversion; null when it has none. Only the
// double-byte pages ask it, a character at a time; single bytes are read from HighBytes' table.
iconv_t Converter(internal_processor* p, int nPage) {
  if (p->codepage_converter_page != nPage) {
    if (p->codepage_converter) iconv_close(static_cast<iconv_t>(p->codepage_converter));
    p->codepage_converter = nullptr;
    // Recorded before the outcome is known, so a page the system lacks is not tried again at every
    // character.
    p->codepage_converter_page = nPage;
    const std::string szName = "CP" + std::to_string(nPage);
    const iconv_t cd = iconv_open("UTF-8", szName.c_str());
    if (cd != reinterpret_cast<iconv_t>(-1)) p->codepage_converter = cd;
  }
  return static_cast<iconv_t>(p->codepage_converter);
}

// The page's high bytes through the system's converter, all 128 at once and kept for the
// conversion: a text whose fonts cycle through pages opened a converter at every byte. Empty when
// the system has none for the page; a byte the page does not map is U+FFFD.
const std::vector<std::string>& HighBytes(internal_processor* p, int nPage) {
  const auto found = p->codepage_high_bytes.find(nPage);
  if (found != p->codepage_high_bytes.end()) return found->second;
  // The entry exists before the converter is opened, so a failure leaves an empty table that later
  // calls find. The returned reference stays valid as pages are added, since std::map does not
  // move its elements.
  std::vector<std::string>& table = p->codepage_high_bytes[nPage];
  const std::string szName = "CP" + std::to_string(nPage);
  const iconv_t cd = iconv_open("UTF-8", szName.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return table;
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    char in[1] = {static_cast<char>(b)};
    char out[8];
    char* pIn = in;
    char* pOut = out;
    std::size_t nIn = 1, nOut = sizeof out;
    // Returns the converter to its initial state, so one byte cannot affect the result for the
    // next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    bool bMapped = iconv(cd, &pIn, &nIn, &pOut, &nOut) != static_cast<std::size_t>(-1) && !nIn;
    // Pages with combining marks (Hebrew, Vietnamese) hold a letter back until they see what
    // follows it: the byte is a whole character here, so it is let out.
    if (bMapped) iconv(cd, nullptr, nullptr, &pOut, &nOut);
    bMapped = bMapped && pOut != out;
    // An unmapped byte still gets an entry, which keeps the index at byte minus 0x80 for the whole
    // table.
    table.push_back(bMapped ? std::string(out, static_cast<std::size_t>(pOut - out)) : Utf8Of(0xFFFD));
  }
  iconv_close(cd);
  return table;
}
}  // namespace

// The Windows code page of a font's "fcharset", 0 where the document's "ansicpg" holds: ANSI, the
// default, symbol and Mac fonts.
int codepage_of_charset(int nCharset) {
  static const int aPages[][2] = {{128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258},
                                  {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437}};
  for (const auto& a : aPages)
    if (a[0] == nCharset) return a[1];
  return 0;
}

namespace {
// Whether the byte opens a character of two bytes in the page (Japanese, Chinese and Korean).
bool IsLeadByte(int nPage, unsigned char byte) {
  // In page 932 the bytes 0xA0 to 0xDF between the two ranges are not lead bytes; half-width
  // katakana are single bytes there.
  if (nPage == 932) return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  if (nPage == 936 || nPage == 949 || nPage == 950) return byte >= 0x81 && byte <= 0xFE;
  return false;
}

std::string Decode(internal_processor* p, int nPage, const char* pBytes, std::size_t nBytes) {
  iconv_t cd = Converter(p, nPage);
  // Without a converter a single byte can still be read as Windows-1252, but a pair has no such
  // fallback and becomes one U+FFFD.
  if (!cd) return nBytes == 1 ? Cp1252(static_cast<unsigned char>(pBytes[0])) : Utf8Of(0xFFFD);
  char in[2] = {pBytes[0], nBytes > 1 ? pBytes[1] : '\0'};
  char out[8];
  char* pIn = in;
  char* pOut = out;
  std::size_t nIn = nBytes, nOut = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Input left over counts as a failure too, so a partly converted pair never yields half a
  // result.
  if (iconv(cd, &pIn, &nIn, &pOut, &nOut) == static_cast<std::size_t>(-1) || nIn) return Utf8Of(0xFFFD);
  // Pages with combining marks (Hebrew, Vietnamese) hold a letter back until they see what follows
  // it: the character is whole here, so it is let out.
  iconv(cd, nullptr, nullptr, &pOut, &nOut);
  return pOut == out ? Utf8Of(0xFFFD) : std::string(out, static_cast<std::size_t>(pOut - out));
}
}  // namespace

std::string decode_codepage_byte(internal_processor* p, unsigned char byte) {
  const auto font = p->font_codepages.find(p->font);
  const int nPage = font != p->font_codepages.end() ? font->second : p->codepage;
  // Tested before anything else, because a second byte may lie below 0x80 and would otherwise pass
  // for ASCII. In page 932, 0x83 returns nothing and is held, and 0x41 then completes the
  // character.
  if (p->lead_byte >= 0) {
    const char ab[2] = {static_cast<char>(p->lead_byte), static_cast<char>(byte)};
    p->lead_byte = -1;
    return Decode(p, nPage, ab, 2);
  }
  if (byte < 0x80 || nPage == 1252) return Cp1252(byte);
  // A lead byte is held only if the pair can be converted later; otherwise the byte is decoded
  // alone below.
  if (IsLeadByte(nPage, byte) && Converter(p, nPage)) {
    p->lead_byte = byte;
    return std::string();
  }
  const std::vector<std::string>& table = HighBytes(p, nPage);
  return table.empty() ? Cp1252(byte) : table[byte - 0x80];
}

std::string drop_lead_byte(internal_processor* p) {
  if (p->lead_byte < 0) return std::string();
  p->lead_byte = -1;
  return Utf8Of(0xFFFD);
}

}  // namespace xrtf

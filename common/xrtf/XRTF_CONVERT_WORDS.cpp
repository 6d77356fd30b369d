// The control-word table and its handlers: one row a word, looked up by the word's first letter.
// Sections:
// ---- Handlers ----
// ---- Pictures ----
// ---- The table ----
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "xrtf/XRTF_CONVERT.h"

namespace xrtf {

namespace {

// ---- Handlers ----

bool IsZero(const rtf_part* part) { return part->has_param && part->param == 0; }

// A word with parameter 0 pops the kind. With any other parameter, or none, it pushes the kind
// with value 0, as the number then says no more than "on". So b and b1 both push ATTR_BOLD, and b0
// pops it.
template <int KIND>
int Toggle(internal_processor* p, rtf_part* part) {
  if (IsZero(part)) rtf_call(p, &__processor::attr_pop, KIND);
  else rtf_call(p, &__processor::attr_push, KIND, 0);
  return 0;
}

// Differs from Toggle in passing the parameter on as the value: embo3 pushes ATTR_EMBOSS with 3. A
// bare embo pushes 0, since the tokenizer leaves param at 0 when no number follows the word.
template <int KIND>
int WithValue(internal_processor* p, rtf_part* part) {
  if (IsZero(part)) rtf_call(p, &__processor::attr_pop, KIND);
  else rtf_call(p, &__processor::attr_push, KIND, part->param);
  return 0;
}

template <int KIND>
int Push(internal_processor* p, rtf_part*) {
  rtf_call(p, &__processor::attr_push, KIND, 0);
  return 0;
}

// Reads param without testing has_param. The rows for f, cf and cb demand a number, so
// process_command stops a bare one before it gets here; highlight does not, and a bare one pushes
// 0.
template <int KIND>
int PushParam(internal_processor* p, rtf_part* part) {
  rtf_call(p, &__processor::attr_push, KIND, part->param);
  return 0;
}

template <int FONT>
int FontFamily(internal_processor* p, rtf_part*) {
  rtf_call(p, &__processor::attr_push, static_cast<int>(ATTR_FONTFACE), FONT);
  return 0;
}

template <int SPECIAL>
int Special(internal_processor* p, rtf_part*) {
  rtf_call(p, &__processor::print_char, SPECIAL);
  return 0;
}

template <int CHARSET>
int Charset(internal_processor* p, rtf_part*) {
  rtf_call(p, &__processor::charset, CHARSET);
  return 0;
}

// RemoveUnderlines passes this list with its length written out as 9, so a kind added here needs
// that number raised as well, or it would not be removed.
const int s_aUnderlineKinds[] = {ATTR_UNDERLINE,  ATTR_DOUBLE_UL, ATTR_DASH_UL,  ATTR_DASH_DOT_UL, ATTR_DASH_DOT_DOT_UL,
                                 ATTR_WORD_UL,    ATTR_WAVE_UL,   ATTR_THICK_UL, ATTR_DOT_UL};

int RemoveUnderlines(internal_processor* p, rtf_part*) {
  rtf_call(p, &__processor::attr_remove, static_cast<const int*>(s_aUnderlineKinds), 9);
  return 0;
}

int Underline(internal_processor* p, rtf_part* part) {
  // ul0 ends every underline kind in the list, not just the plain one: after uldb it clears
  // ATTR_DOUBLE_UL too.
  if (IsZero(part)) return RemoveUnderlines(p, part);
  rtf_call(p, &__processor::attr_push, static_cast<int>(ATTR_UNDERLINE), 0);
  return 0;
}

int NoSuperSub(internal_processor* p, rtf_part*) {
  // The word does not say which of the two was on, so both are popped. That covers super and up,
  // which share ATTR_SUPER, and sub and dn, which share ATTR_SUB.
  rtf_call(p, &__processor::attr_pop, static_cast<int>(ATTR_SUPER));
  rtf_call(p, &__processor::attr_pop, static_cast<int>(ATTR_SUB));
  return 0;
}

int Expand(internal_processor* p, rtf_part* part) {
  // Without this test a bare word, whose param is 0, would be taken for an explicit 0 and pop the
  // attribute.
  if (!part->has_param) return 0;
  if (part->param == 0) rtf_call(p, &__processor::attr_pop, static_cast<int>(ATTR_EXPAND));
  else rtf_call(p, &__processor::attr_push, static_cast<int>(ATTR_EXPAND), part->param);
  return 0;
}

int FontSize(internal_processor* p, rtf_part* part) {
  // RTF counts font sizes in half-points, so fs24 pushes 12. The integer division drops an odd
  // half: fs25 pushes 12 as well.
  rtf_call(p, &__processor::attr_push, static_cast<int>(ATTR_FONTSIZE), part->param / 2);
  return 0;
}

int Plain(internal_processor* p, rtf_part*) {
  rtf_call(p, &__processor::attr_pop_all);
  return 0;
}

template <int TYPE>
int Style(internal_processor* p, rtf_part* part) {
  rtf_call(p, &__processor::attr_push_style, TYPE, part->param);
  return 0;
}

int Unicode(internal_processor* p, rtf_part* part) {
  return rtf_call(p, &__processor::print_unicode, part->param) ? 2 : 0;
}

int Codepage(internal_processor* p, rtf_part* part) {
  rtf_call(p, &__processor::codepage, part->param);
  // The number is passed on whatever it is, but the converter's own codepage changes only for a
  // positive one, so a bare ansicpg keeps the earlier value.
  if (part->param > 0) p->codepage = part->param;
  return 0;
}

int FontTable(internal_processor* p, rtf_part*) { return process_font_table(p); }
int ColorTable(internal_processor* p, rtf_part*) { return process_color_table(p); }
int Info(internal_processor* p, rtf_part*) { return process_info_group(p); }

int SkipToEnd(internal_processor* p, rtf_part*) {
  // The word was read inside its group, so this passes over the rest of that group, nested ones
  // included, and leaves the closing brace as the next part. The caller then sees the group end as
  // usual and its depth stays in balance.
  skip_block_to_end(&p->source);
  return 0;
}
int TocEntry(internal_processor* p, rtf_part*) { return process_toc_entry(p); }
int IndexEntry(internal_processor* p, rtf_part*) { return process_index_entry(p); }

int NoEffect(internal_processor*, rtf_part*) { return 1; }

// "\*" before a destination this table does not know: the whole group is one the reader may
// ignore, so it is skipped rather than printed.
int IgnorableDestination(internal_processor* p, rtf_part*) {
  // Reading the word after the star overwrites the source's single part. It must then be either
  // skipped or pushed back; just returning would lose the word of a known destination.
  rtf_part* next = get_next_part(&p->source);
  if (!next) return 1;
  // find_command returns nullptr for every word that starts with q, so the four alignment words
  // would count as unknown and their group would be lost. They are named here to prevent that.
  const bool bUnknown = next->type == RTF_PART_COMMAND && !find_command(next->text.data) &&
                        std::strcmp(next->text.data, "ql") && std::strcmp(next->text.data, "qr") &&
                        std::strcmp(next->text.data, "qj") && std::strcmp(next->text.data, "qc");
  // In {\*\foo bar} the word foo has no row, so the text is passed over and the closing brace
  // comes next. In {\*\generator x} the word is pushed back, and the next read returns it as if
  // there were no star.
  if (bUnknown) skip_block_to_end(&p->source);
  else push_back_current_part(&p->source);
  return 1;
}

// ---- Pictures ----

int Picture(internal_processor* p, rtf_part*) {
  p->picture_mode = true;
  p->picture_depth = p->depth;
  p->picture_nibble = -1;
  // Size and type are cleared before the words that set them, such as picw and pngblip, are read.
  // Otherwise a picture that lacks one of them would take it over from the picture before.
  p->descr.width = 0;
  p->descr.height = 0;
  p->descr.type = IMAGE_UNSPECIFIED;
  return 0;
}

int PictureWidth(internal_processor* p, rtf_part* part) {
  if (p->picture_mode) p->descr.width = part->param;
  return 0;
}
int PictureHeight(internal_processor* p, rtf_part* part) {
  if (p->picture_mode) p->descr.height = part->param;
  return 0;
}
int PictureBits(internal_processor* p, rtf_part* part) {
  if (p->picture_mode) p->descr.bpp = part->param;
  return 0;
}
int WindowsMetafile(internal_processor* p, rtf_part* part) {
  // The type is set even outside picture mode, but the next pict puts it back to
  // IMAGE_UNSPECIFIED, so a stray word does not carry over into that picture.
  p->descr.type = IMAGE_WMF;
  if (p->picture_mode) p->descr.wmetafile = part->param;
  return 0;
}
template <int TYPE>
int PictureKind(internal_processor* p, rtf_part*) {
  p->descr.type = TYPE;
  return 0;
}

// ---- The table ----

const rtf_command s_aCommands[] = {
    {"b", RTF_PARAM_ANY, Toggle<ATTR_BOLD>},
    {"i", RTF_PARAM_ANY, Toggle<ATTR_ITALIC>},
    {"caps", RTF_PARAM_ANY, Toggle<ATTR_CAPS>},
    {"scaps", RTF_PARAM_ANY, Toggle<ATTR_SMALLCAPS>},
    {"shad", RTF_PARAM_ANY, Toggle<ATTR_SHADOW>},
    {"outl", RTF_PARAM_ANY, Toggle<ATTR_OUTLINE>},
    {"super", RTF_PARAM_ANY, Toggle<ATTR_SUPER>},
    {"up", RTF_PARAM_ANY, Toggle<ATTR_SUPER>},
    {"sub", RTF_PARAM_ANY, Toggle<ATTR_SUB>},
    {"dn", RTF_PARAM_ANY, Toggle<ATTR_SUB>},
    {"strike", RTF_PARAM_ANY, Toggle<ATTR_STRIKE>},
    {"striked", RTF_PARAM_ANY, Toggle<ATTR_DBL_STRIKE>},
    {"strikedl", RTF_PARAM_ANY, Toggle<ATTR_DBL_STRIKE>},
    {"nosupersub", RTF_PARAM_ANY, NoSuperSub},
    {"embo", RTF_PARAM_ANY, WithValue<ATTR_EMBOSS>},
    {"impr", RTF_PARAM_ANY, WithValue<ATTR_ENGRAVE>},
    {"expand", RTF_PARAM_ANY, Expand},
    {"expnd", RTF_PARAM_ANY, Expand},
    {"ul", RTF_PARAM_ANY, Underline},
    {"ulnone", RTF_PARAM_ANY, RemoveUnderlines},
    {"uld", RTF_PARAM_ANY, Push<ATTR_DOT_UL>},
    {"ulw", RTF_PARAM_ANY, Push<ATTR_WORD_UL>},
    {"ulth", RTF_PARAM_ANY, Push<ATTR_THICK_UL>},
    {"ulthd", RTF_PARAM_ANY, Push<ATTR_THICK_UL>},
    {"ulthdash", RTF_PARAM_ANY, Push<ATTR_THICK_UL>},
    {"ulwave", RTF_PARAM_ANY, Push<ATTR_WAVE_UL>},
    {"uldb", RTF_PARAM_ANY, Push<ATTR_DOUBLE_UL>},
    {"uldash", RTF_PARAM_ANY, Push<ATTR_DASH_UL>},
    {"uldashd", RTF_PARAM_ANY, Push<ATTR_DASH_DOT_UL>},
    {"uldashdd", RTF_PARAM_ANY, Push<ATTR_DASH_DOT_DOT_UL>},
    {"fs", RTF_PARAM_REQUIRED, FontSize},
    {"f", RTF_PARAM_REQUIRED, PushParam<ATTR_FONTFACE>},
    {"fnil", RTF_PARAM_ANY, FontFamily<0>},
    {"froman", RTF_PARAM_ANY, FontFamily<1>},
    {"fswiss", RTF_PARAM_ANY, FontFamily<2>},
    {"fmodern", RTF_PARAM_ANY, FontFamily<3>},
    {"fscript", RTF_PARAM_ANY, FontFamily<4>},
    {"fdecor", RTF_PARAM_ANY, FontFamily<5>},
    {"ftech", RTF_PARAM_ANY, FontFamily<6>},
    {"cf", RTF_PARAM_REQUIRED, PushParam<ATTR_FOREGROUND>},
    {"cb", RTF_PARAM_REQUIRED, PushParam<ATTR_BACKGROUND>},
    {"highlight", RTF_PARAM_ANY, PushParam<ATTR_BACKGROUND>},
    {"plain", RTF_PARAM_ANY, Plain},
    {"s", RTF_PARAM_REQUIRED, Style<TEXT_STYLE_PARAGRAPH>},
    {"cs", RTF_PARAM_REQUIRED, Style<TEXT_STYLE_CHARACTER>},
    {"bullet", RTF_PARAM_ANY, Special<SPECIAL_BULLET>},
    {"rquote", RTF_PARAM_ANY, Special<SPECIAL_RSQUOTE>},
    {"lquote", RTF_PARAM_ANY, Special<SPECIAL_LSQUOTE>},
    {"rdblquote", RTF_PARAM_ANY, Special<SPECIAL_RDQUOTE>},
    {"~", RTF_PARAM_ANY, Special<SPECIAL_NONBREAKING_SPACE>},
    {"emdash", RTF_PARAM_ANY, Special<SPECIAL_EMDASH>},
    {"endash", RTF_PARAM_ANY, Special<SPECIAL_ENDASH>},
    {"_", RTF_PARAM_ANY, Special<SPECIAL_NONBREAKING_HYPHEN>},
    {"-", RTF_PARAM_ANY, Special<SPECIAL_OPTIONAL_HYPHEN>},
    {"ldblquote", RTF_PARAM_ANY, Special<SPECIAL_LDQUOTE>},
    {"par", RTF_PARAM_ANY, Special<SPECIAL_LINE_BREAK>},
    {"line", RTF_PARAM_ANY, Special<SPECIAL_LINE_BREAK>},
    {"page", RTF_PARAM_ANY, Special<SPECIAL_PAGE_BREAK>},
    {"sect", RTF_PARAM_ANY, Special<SPECIAL_SECTION_BREAK>},
    {"tab", RTF_PARAM_ANY, Special<SPECIAL_TAB>},
    {"u", RTF_PARAM_ANY, Unicode},
    {"ansi", RTF_PARAM_ANY, Charset<1>},
    {"mac", RTF_PARAM_ANY, Charset<2>},
    {"pc", RTF_PARAM_ANY, Charset<3>},
    {"pca", RTF_PARAM_ANY, Charset<4>},
    {"ansicpg", RTF_PARAM_ANY, Codepage},
    {"fonttbl", RTF_PARAM_ANY, FontTable},
    {"colortbl", RTF_PARAM_ANY, ColorTable},
    {"stylesheet", RTF_PARAM_ANY, cmd_stylesheet},
    {"info", RTF_PARAM_ANY, Info},
    {"field", RTF_PARAM_ANY, cmd_field},
    {"generator", RTF_PARAM_ANY, cmd_generator},
    {"pntxtb", RTF_PARAM_ANY, SkipToEnd},
    {"pntxta", RTF_PARAM_ANY, SkipToEnd},
    {"pgdsctbl", RTF_PARAM_ANY, SkipToEnd},
    {"tc", RTF_PARAM_ANY, TocEntry},
    {"tcn", RTF_PARAM_ANY, TocEntry},
    {"xe", RTF_PARAM_ANY, IndexEntry},
    {"pict", RTF_PARAM_FORBIDDEN, Picture},
    {"picw", RTF_PARAM_REQUIRED, PictureWidth},
    {"pich", RTF_PARAM_REQUIRED, PictureHeight},
    {"wbmbitspixel", RTF_PARAM_REQUIRED, PictureBits},
    {"wmetafile", RTF_PARAM_ANY, WindowsMetafile},
    {"macpict", RTF_PARAM_ANY, PictureKind<IMAGE_MACPICT>},
    {"pnmetafile", RTF_PARAM_ANY, PictureKind<IMAGE_PMMETAFILE>},
    {"jpegblip", RTF_PARAM_ANY, PictureKind<IMAGE_JPEG>},
    {"pngblip", RTF_PARAM_ANY, PictureKind<IMAGE_PNG>},
    {"*", RTF_PARAM_ANY, IgnorableDestination},
    {"hl", RTF_PARAM_ANY, NoEffect},
    {"header", RTF_PARAM_ANY, SkipToEnd},
    {"headerl", RTF_PARAM_ANY, SkipToEnd},
    {"headerr", RTF_PARAM_ANY, SkipToEnd},
    {"headerf", RTF_PARAM_ANY, SkipToEnd},
    {"footer", RTF_PARAM_ANY, SkipToEnd},
    {"footerl", RTF_PARAM_ANY, SkipToEnd},
    {"footerr", RTF_PARAM_ANY, SkipToEnd},
    {"footerf", RTF_PARAM_ANY, SkipToEnd},
    // Recognised words without an effect.
    {"rtf", RTF_PARAM_ANY, nullptr},
    {"shp", RTF_PARAM_ANY, nullptr},
    {"bin", RTF_PARAM_ANY, nullptr},
    {"intbl", RTF_PARAM_ANY, nullptr},
    {"cols", RTF_PARAM_ANY, nullptr},
    {"column", RTF_PARAM_ANY, nullptr},
    {"cbpat", RTF_PARAM_ANY, nullptr},
    {"cellx", RTF_PARAM_ANY, nullptr},
    {"cfpat", RTF_PARAM_ANY, nullptr},
    {"cgrid", RTF_PARAM_ANY, nullptr},
    {"charrsid", RTF_PARAM_ANY, nullptr},
    {"clbgbcross", RTF_PARAM_ANY, nullptr},
    {"clbgbdiag", RTF_PARAM_ANY, nullptr},
    {"clbgbkbdiag", RTF_PARAM_ANY, nullptr},
    {"clbgbkcross", RTF_PARAM_ANY, nullptr},
    {"clbgbkdcross", RTF_PARAM_ANY, nullptr},
    {"clbgbkfdiag", RTF_PARAM_ANY, nullptr},
    {"clbgbkhor", RTF_PARAM_ANY, nullptr},
    {"clbgbkvert", RTF_PARAM_ANY, nullptr},
    {"clbgdcross", RTF_PARAM_ANY, nullptr},
    {"clbgfdiag", RTF_PARAM_ANY, nullptr},
    {"clbghoriz", RTF_PARAM_ANY, nullptr},
    {"clbgvert", RTF_PARAM_ANY, nullptr},
    {"clbrdrb", RTF_PARAM_ANY, nullptr},
    {"clbrdrl", RTF_PARAM_ANY, nullptr},
    {"clbrdrr", RTF_PARAM_ANY, nullptr},
    {"clbrdrt", RTF_PARAM_ANY, nullptr},
    {"clcbpat", RTF_PARAM_ANY, nullptr},
    {"clcfpat", RTF_PARAM_ANY, nullptr},
    {"clmgf", RTF_PARAM_ANY, nullptr},
    {"clmrg", RTF_PARAM_ANY, nullptr},
    {"clshdng", RTF_PARAM_ANY, nullptr},
    {"deff", RTF_PARAM_ANY, nullptr},
    {"insrsid", RTF_PARAM_ANY, nullptr},
    {"v", RTF_PARAM_ANY, nullptr},
};

// The lists by first letter: 0 for names that do not begin with a letter, 1 to 26 for a to z
// (k, q, y and z stay empty: their words are unknown).
typedef std::array<std::vector<const rtf_command*>, 27> qvRtfCommandLists;

// Only the first character counts: "par" gives 112 - 97 + 1 = 16, while "~", "*" and an empty name
// give 0. The result stays within 0 to 26, the range of the lists. Capitals share the list of
// their small letter, but find_command compares exactly, so "B" does not match "b".
int hash(const char* name) {
  const unsigned char c = static_cast<unsigned char>(name[0]);
  const int lower = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
  return lower >= 'a' && lower <= 'z' ? lower - 'a' + 1 : 0;
}

const qvRtfCommandLists& CommandLists() {
  static const qvRtfCommandLists s_lists = [] {
    qvRtfCommandLists lists;
    // The lists are built at the first call and point into s_aCommands, which lives as long as
    // they do. Rows keep the table's order, so if a word had two rows the earlier one would win.
    for (const rtf_command& c : s_aCommands) lists[hash(c.name)].push_back(&c);
    return lists;
  }();
  return s_lists;
}

void Warn(internal_processor* p, int code, const char* text) {
  if (p->observer && p->observer->warning) p->observer->warning(p->observer, code, text);
}

}  // namespace

const rtf_command* find_command(const char* name) {
  const int ziList = hash(name);
  // Turns the list number back into its letter: 11 + 97 - 1 is 107, a k. List 0 gives the
  // character before a, which matches none of the four. A row added under k, q, y or z would not
  // be found until its letter is taken out of the test below.
  const char c = static_cast<char>(ziList + 'a' - 1);
  if (c == 'k' || c == 'q' || c == 'y' || c == 'z') return nullptr;
  for (const rtf_command* e : CommandLists()[ziList])
    if (!std::strcmp(e->name, name)) return e;
  return nullptr;
}

void process_command(internal_processor* p, rtf_part* part) {
  const rtf_command* e = find_command(part->text.data);
  char sz[128];
  if (!e) {
    // A long word is cut: the prefix takes 34 of the 126 characters that fit, which leaves 92 for
    // the word. An unknown word costs only this warning, and what follows it is still read.
    std::snprintf(sz, 127, "Command not found in hash table : %s", part->text.data);
    Warn(p, RTF_NOT_FOUND, sz);
    return;
  }
  if (!e->handler) return;
  // The parameter rules are enforced here, so that handlers need not do it: pict5 and a bare fs
  // each give a warning and do not run.
  if (e->rule == RTF_PARAM_FORBIDDEN && part->has_param) {
    std::snprintf(sz, sizeof sz, "Command '%s' should be without param.", part->text.data);
    Warn(p, RTF_FORBIDS_PARAM, sz);
    return;
  }
  if (e->rule == RTF_PARAM_REQUIRED && !part->has_param) {
    std::snprintf(sz, sizeof sz, "Command '%s' should be with param.", part->text.data);
    Warn(p, RTF_NEEDS_PARAM, sz);
    return;
  }
  // A handler may read on in the source, which overwrites the source's part, so whatever is needed
  // from that part must be taken before this call. The handler's result is not used.
  e->handler(p, part);
}

}  // namespace xrtf

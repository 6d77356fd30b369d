// The bridges' forwarders, the attribute stack and the small utilities of the object layer.
// Sections:
// ---- Bridges ----
// ---- Processor bridge ----
// ---- Attribute stack ----
// ---- Registries, streams and files ----
#include "xrtf/XRTF_RTFCPP.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace format {

// ---- Bridges ----

namespace {
// A null pointer becomes an empty string, because building a std::string from null is undefined.
// The object on the other side therefore can't tell absent text from empty text.
std::string Text(const char* sz) { return sz ? std::string(sz) : std::string(); }

observer& ObserverOf(xrtf::__observer* t) { return *static_cast<observer*>(t->context); }
void cpp_debug(xrtf::__observer* t, const char* text) { ObserverOf(t).debug(Text(text)); }
void cpp_warning(xrtf::__observer* t, int code, const char* text) { ObserverOf(t).warning(code, Text(text)); }
void cpp_error(xrtf::__observer* t, int code, const char* text) { ObserverOf(t).error(code, Text(text)); }

// The cast is exact because source::internal_init stores its this, a source*, as the context.
// Storing a pointer of another class there would break the round trip through void*.
source& SourceOf(xrtf::__source* t) { return *static_cast<source*>(t->context); }
int cpp_read(xrtf::__source* t, char* buffer, int capacity) { return SourceOf(t).read(buffer, capacity); }
void cpp_open(xrtf::__source* t) { SourceOf(t).open(); }
void cpp_close(xrtf::__source* t) { SourceOf(t).close(); }

void cpp_put(xrtf::__image_mgr* t, const unsigned char* bytes, std::size_t count) {
  static_cast<image_mgr*>(t->context)->put(bytes, count);
}
}  // namespace

observer::~observer() = default;
void observer::internal_init() {
  if (!m_pTable) m_pTable.reset(new xrtf::__observer());
  *m_pTable = {this, cpp_debug, cpp_warning, cpp_error};
}

source::~source() = default;
void source::internal_init() {
  if (!m_pTable) m_pTable.reset(new xrtf::__source());
  *m_pTable = {this, cpp_read, cpp_open, cpp_close};
}

image_mgr::~image_mgr() = default;
void image_mgr::internal_init() {
  if (!m_pTable) m_pTable.reset(new xrtf::__image_mgr());
  *m_pTable = {this, cpp_put};
}

// ---- Processor bridge ----

namespace {
// The context holds a processor*, so it must be cast back to exactly that type before any
// conversion to a base.
processor& P(xrtf::__processor* t) { return *static_cast<processor*>(t->context); }
// attributes is a virtual base of processor, so its address can differ from the processor's. Going
// through P lets the compiler adjust the pointer, which a direct cast from void* to attributes*
// would not do.
attributes& A(xrtf::__processor* t) { return P(t); }

void cpp_attr_push(xrtf::__processor* t, int kind, int value) { A(t).attr_push(kind, value); }
int cpp_attr_pop(xrtf::__processor* t, int kind) { return A(t).attr_pop(kind); }
void cpp_attrstack_push(xrtf::__processor* t) { A(t).attrstack_push(); }
void cpp_attrstack_drop(xrtf::__processor* t) { A(t).attrstack_drop(); }
void cpp_attr_drop_all(xrtf::__processor* t) { A(t).attr_drop_all(); }
void cpp_attr_pop_all(xrtf::__processor* t) { A(t).attr_pop_all(); }
void cpp_attr_pop_dump(xrtf::__processor* t) { A(t).attr_pop_dump(); }
void cpp_attr_remove(xrtf::__processor* t, const int* kinds, int count) { A(t).attr_remove(kinds, count); }
void cpp_attr_push_style(xrtf::__processor* t, int type, int number) {
  A(t).attr_push_style(static_cast<attributes::style::types>(type), number);
}
void cpp_begin(xrtf::__processor* t) { P(t).begin(); }
void cpp_end(xrtf::__processor* t) { P(t).end(); }
void cpp_title(xrtf::__processor* t, const char* text) { P(t).title(Text(text)); }
void cpp_keywords(xrtf::__processor* t, const char* text) { P(t).keywords(Text(text)); }
void cpp_author(xrtf::__processor* t, const char* text) { P(t).author(Text(text)); }
void cpp_summary(xrtf::__processor* t, int category, int value) {
  P(t).summary(static_cast<processor::summary_categories>(category), value);
}
void cpp_hyperlink_base(xrtf::__processor* t, const char* text) { P(t).hyperlink_base(Text(text)); }
void cpp_font_smaller_begin(xrtf::__processor* t) { P(t).font_smaller_begin(); }
void cpp_font_smaller_end(xrtf::__processor* t) { P(t).font_smaller_end(); }
// The pointer is handed back uncopied, so the text an override returns has to outlive this call.
// The default implementation returns null.
const char* cpp_translate_char(xrtf::__processor* t, int code) { return P(t).translate_char(code); }
void cpp_print(xrtf::__processor* t, const char* text) { P(t).print(Text(text)); }
void cpp_print_symbol(xrtf::__processor* t, const char* text) { P(t).print_symbol(Text(text)); }
void cpp_print_forced_space(xrtf::__processor* t) { P(t).print_forced_space(); }
int cpp_print_unicode(xrtf::__processor* t, int code) { return P(t).print_unicode(code); }
void cpp_hyperlink(xrtf::__processor* t, const char* text) { P(t).hyperlink(Text(text)); }
void cpp_print_char(xrtf::__processor* t, int c) { P(t).print_char(static_cast<processor::special_characters>(c)); }
void cpp_table_begin(xrtf::__processor* t) { P(t).table_begin(); }
void cpp_table_end(xrtf::__processor* t) { P(t).table_end(); }
void cpp_table_cell_begin(xrtf::__processor* t) { P(t).table_cell_begin(); }
void cpp_table_cell_end(xrtf::__processor* t) { P(t).table_cell_end(); }
void cpp_table_row_begin(xrtf::__processor* t) { P(t).table_row_begin(); }
void cpp_table_row_end(xrtf::__processor* t) { P(t).table_row_end(); }
// A null description becomes an all-zero one. The manager's table is built here, before table() is
// read, since table() yields null until internal_init has run. A processor that returns no manager
// gives the reader a null table.
xrtf::__image_mgr* cpp_image_begin(xrtf::__processor* t, const xrtf::image_descr* descr) {
  const image_descr copy = descr ? *descr : image_descr();
  image_mgr* pMgr = P(t).image_begin(copy);
  if (!pMgr) return nullptr;
  pMgr->internal_init();
  return pMgr->table();
}
// Maps the table back to the object that cpp_image_begin got from the processor. A null table, the
// result of a declined picture, produces no image_end call.
void cpp_image_end(xrtf::__processor* t, xrtf::__image_mgr* mgr) {
  if (mgr) P(t).image_end(*static_cast<image_mgr*>(mgr->context));
}
void cpp_charset(xrtf::__processor* t, int code) { P(t).charset(code); }
void cpp_codepage(xrtf::__processor* t, int code) { P(t).codepage(code); }
void cpp_register_font(xrtf::__processor* t, int number, const char* name) {
  static_cast<fonts&>(P(t)).register_font(number, Text(name));
}
void cpp_register_color(xrtf::__processor* t, unsigned char r, unsigned char g, unsigned char b) {
  static_cast<colors&>(P(t)).register_color(r, g, b);
}
// Copies the plain record field by field into the object layer's style. The name becomes an owned
// std::string, so the registered style doesn't depend on how long the reader keeps its text. ts
// must not be null.
void cpp_register_style(xrtf::__processor* t, const xrtf::TextStyle* ts) {
  attributes::style s;
  s.number = ts->number;
  s.type = ts->type;
  s.name = Text(ts->name);
  s.styrsid = ts->styrsid;
  s.bold = ts->bold;
  s.italic = ts->italic;
  s.font_size = ts->font_size;
  s.font = ts->font;
  A(t).register_style(s);
}
}  // namespace

processor::~processor() = default;
// The table is allocated once and refilled on later calls, so a pointer obtained from table()
// stays valid for the processor's lifetime. The initializer is positional: its entries must follow
// the member order of xrtf::__processor. Swapping two callbacks of the same signature, such as
// begin and end, would still compile and silently cross their events.
void processor::internal_init() {
  if (!m_pTable) m_pTable.reset(new xrtf::__processor());
  *m_pTable = {this,
               cpp_attr_push,
               cpp_attr_pop,
               cpp_attrstack_push,
               cpp_attrstack_drop,
               cpp_attr_drop_all,
               cpp_attr_pop_all,
               cpp_attr_pop_dump,
               cpp_attr_remove,
               cpp_attr_push_style,
               cpp_begin,
               cpp_end,
               cpp_title,
               cpp_keywords,
               cpp_author,
               cpp_summary,
               cpp_hyperlink_base,
               cpp_font_smaller_begin,
               cpp_font_smaller_end,
               cpp_translate_char,
               cpp_print,
               cpp_print_symbol,
               cpp_print_forced_space,
               cpp_print_unicode,
               cpp_hyperlink,
               cpp_print_char,
               cpp_table_begin,
               cpp_table_end,
               cpp_table_cell_begin,
               cpp_table_cell_end,
               cpp_table_row_begin,
               cpp_table_row_end,
               cpp_image_begin,
               cpp_image_end,
               cpp_charset,
               cpp_codepage,
               cpp_register_font,
               cpp_register_color,
               cpp_register_style};
}

// All three tables must be built before table() is called, as it returns null until then. Repeated
// runs with the same objects reuse their tables.
void parsers::rtf::exec(source& src, processor& proc, observer& obs) {
  src.internal_init();
  proc.internal_init();
  obs.internal_init();
  xrtf::rtf_process(src.table(), proc.table(), obs.table());
}

// ---- Attribute stack ----

namespace utils {

// Sends end events from the last pair to the first, the reverse of the order in which they were
// started, and leaves the level empty but present.
void attributes_stack::CloseAll(level& l) {
  while (!l.empty()) {
    enable_attr(l.back().first, l.back().second, false);
    l.pop_back();
  }
}

// The new level starts empty and sends no events. Attributes of outer levels stay in force, and
// since the other operations touch only the top level, an inner group can't end what an outer one
// started.
void attributes_stack::attrstack_push() { m_levels.emplace_back(); }

// Ends what the innermost group still has open before forgetting the level. A drop without a
// matching push is ignored.
void attributes_stack::attrstack_drop() {
  if (m_levels.empty()) return;
  CloseAll(m_levels.back());
  m_levels.pop_back();
}

// A pair is recorded and its start event sent together, or neither happens. With no level or a
// full one the push has no effect, so no start event goes out that the stack couldn't later end.
void attributes_stack::attr_push(int kind, int value) {
  if (m_levels.empty() || m_levels.back().size() >= kMaxPairsPerLevel) return;
  m_levels.back().emplace_back(kind, value);
  enable_attr(kind, value, true);
}

// Returns 0 only when there is nothing to close or reopen; 1 doesn't mean that the kind was found.
// For example, with bold, italic, font size on the level, popping bold ends size, italic, bold and
// then starts italic and size again with their old values.
int attributes_stack::attr_pop(int kind) {
  if (m_levels.empty() || m_levels.back().empty()) return 0;
  level& l = m_levels.back();
  // Everything above the topmost pair of the kind is closed first and reopened after, so that the
  // events stay nested; with no pair of the kind, the whole level is closed and reopened.
  const std::size_t n = l.size();
  std::size_t ziFound = n;
  // Searches from the top so that the innermost of several pairs of one kind is taken. The test
  // precedes the decrement, so the unsigned index visits 0 and then stops without wrapping.
  for (std::size_t i = n; i-- > 0;) {
    if (l[i].first == kind) {
      ziFound = i;
      break;
    }
  }
  // With the kind at index 0 of three pairs this is 1, so indexes 2 and 1 are closed here and
  // index 0 separately below. Without a match it is 0, and the loop closes the whole level.
  const std::size_t ziAbove = ziFound == n ? 0 : ziFound + 1;
  for (std::size_t i = n; i-- > ziAbove;) enable_attr(l[i].first, l[i].second, false);
  std::size_t ziReopen = 0;
  if (ziFound != n) {
    enable_attr(l[ziFound].first, l[ziFound].second, false);
    l.erase(l.begin() + static_cast<std::ptrdiff_t>(ziFound));
    // After the erase, the pair that was just above the removed one sits at this index, so
    // reopening starts here and runs upward in the original order.
    ziReopen = ziFound;
  }
  for (std::size_t i = ziReopen; i < l.size(); ++i) enable_attr(l[i].first, l[i].second, true);
  return 1;
}

// Forgets the pairs without sending end events, unlike attr_pop_all. The level itself remains and
// accepts new pushes.
void attributes_stack::attr_drop_all() {
  if (!m_levels.empty()) m_levels.back().clear();
}

void attributes_stack::attr_pop_all() {
  if (!m_levels.empty()) CloseAll(m_levels.back());
}

void attributes_stack::attr_pop_dump() { attr_pop_all(); }

// Works from the top down. With bold, italic, font size on the level and the kinds bold and font
// size given, only size is ended: italic stops the loop and bold stays on.
void attributes_stack::attr_remove(const int* kinds, int count) {
  if (m_levels.empty()) return;
  level& l = m_levels.back();
  // Stops at the first pair of another kind: what lies below it stays as it is.
  while (!l.empty() && std::find(kinds, kinds + count, l.back().first) != kinds + count) {
    enable_attr(l.back().first, l.back().second, false);
    l.pop_back();
  }
}

// Applies a registered style to the current level; an unknown style changes nothing. For bold and
// italic, 1 pushes, 0 pops and -1 leaves the attribute alone.
void attributes_stack::attr_push_style(style::types type, int number) {
  style key;
  key.type = type;
  key.number = number;
  // The set orders styles by type and number only, so a key with just those two fields finds the
  // full entry.
  const auto it = m_styles.find(key);
  if (it == m_styles.end()) return;
  const style s = *it;
  if (s.bold == 1) attr_push(xrtf::ATTR_BOLD, 0);
  else if (s.bold == 0) attr_pop(xrtf::ATTR_BOLD);
  if (s.italic == 1) attr_push(xrtf::ATTR_ITALIC, 0);
  else if (s.italic == 0) attr_pop(xrtf::ATTR_ITALIC);
  if (s.font >= 0) attr_push(xrtf::ATTR_FONTFACE, s.font);
  // The sheet gives half points while the event carries whole points: 24 becomes 12, and 25 also
  // becomes 12 by integer division.
  if (s.font_size >= 0) attr_push(xrtf::ATTR_FONTSIZE, s.font_size / 2);
}

// insert keeps an existing entry, so the first style registered for a type and number wins over
// later ones.
void attributes_stack::register_style(const style& s) { m_styles.insert(s); }

// ---- Registries, streams and files ----

void fonts_stack::register_font(int number, const std::string& name) { m_fonts[number] = name; }

// An unregistered number gives an empty name. find is used because operator[] would insert an
// entry and isn't available on a const map.
std::string fonts_stack::fontname(int number) const {
  const auto it = m_fonts.find(number);
  return it == m_fonts.end() ? std::string() : it->second;
}

// Colours are kept in order of arrival, so the position in the vector is the colour's index,
// starting at 0; duplicates are kept so that later indexes don't shift.
void colors_stack::register_color(unsigned char red, unsigned char green, unsigned char blue) {
  m_vColors.push_back({red, green, blue});
}

// A short last read puts the stream in a failed state but still returns its bytes through gcount.
// The next call sees that state and returns 0, which tells the reader that the input is exhausted.
int stream_source::read(char* buffer, int capacity) {
  if (capacity <= 0 || !m_in) return 0;
  m_in.read(buffer, capacity);
  return static_cast<int>(m_in.gcount());
}

// std::endl flushes after each line, so messages already logged aren't left in the stream's buffer
// if the process stops abruptly.
void stream_logger::debug(const std::string& text) {
  if (m_bDebug) m_out << "DEBUG   : " << text << std::endl;
}
void stream_logger::warning(int, const std::string& text) {
  if (m_bWarning) m_out << "WARNING : " << text << std::endl;
}
void stream_logger::error(int, const std::string& text) {
  if (m_bError) m_out << "ERROR   : " << text << std::endl;
}

// A failed open leaves -1 in m_fd, which put and the destructor take to mean no file. A newly
// created file is accessible to its owner only.
file_image_mgr::file_image_mgr(const std::string& szPath)
    : m_fd(::open(szPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600)) {}

// Closes an adopted descriptor as well as one opened here, so whoever passes in a descriptor gives
// up its ownership.
file_image_mgr::~file_image_mgr() {
  if (m_fd >= 0) ::close(m_fd);
}

// write may accept fewer bytes than asked, so the loop advances by what was taken: of 1000 bytes
// with 600 written, the next round offers the last 400. An interrupted call is retried; any other
// failure ends the call and drops the remainder.
void file_image_mgr::put(const unsigned char* bytes, std::size_t count) {
  while (m_fd >= 0 && count) {
    const ssize_t n = ::write(m_fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
}

}  // namespace utils

}  // namespace format

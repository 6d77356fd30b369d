// The object layer over the reader core: abstract classes whose objects build, on request, the
// callback table through which the core reaches them (a bridge), the attribute stack that turns
// group nesting into balanced start and end events, the font and colour registries, a stream
// source, a stream logger, a file image manager and the parser that runs a conversion.
// Implemented in XRTF_RTFCPP.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "xrtf/XRTF_RTF.h"

namespace format {

typedef xrtf::image_descr image_descr;

// Owns the callback table its subclass builds in internal_init.
class bridge {
public:
  virtual ~bridge() = default;
  virtual void internal_init() = 0;
};

// Hears the reader's debug lines, warnings and errors.
class observer : public bridge {
public:
  ~observer() override;
  void internal_init() override;
  virtual void debug(const std::string& text) = 0;
  virtual void warning(int code, const std::string& text) = 0;
  virtual void error(int code, const std::string& text) = 0;
  xrtf::__observer* table() const { return m_pTable.get(); }

private:
  std::unique_ptr<xrtf::__observer> m_pTable;
};

// Gives the reader its bytes.
class source : public bridge {
public:
  ~source() override;
  void internal_init() override;
  virtual int read(char* buffer, int capacity) = 0;
  virtual void open() = 0;
  virtual void close() = 0;
  xrtf::__source* table() const { return m_pTable.get(); }

private:
  std::unique_ptr<xrtf::__source> m_pTable;
};

// Receives the decoded bytes of one picture.
class image_mgr : public bridge {
public:
  ~image_mgr() override;
  void internal_init() override;
  virtual void put(const unsigned char* bytes, std::size_t count) = 0;
  xrtf::__image_mgr* table() const { return m_pTable.get(); }

private:
  std::unique_ptr<xrtf::__image_mgr> m_pTable;
};

class fonts {
public:
  virtual ~fonts() = default;
  virtual void register_font(int number, const std::string& name) = 0;
  virtual std::string fontname(int number) const = 0;
};

class colors {
public:
  virtual ~colors() = default;
  virtual void register_color(unsigned char red, unsigned char green, unsigned char blue) = 0;
};

// The attribute operations the reader drives and the single place, enable_attr, where start and
// end events of character attributes leave them.
class attributes {
public:
  // A style-sheet entry, ordered by type, then number.
  struct style {
    typedef xrtf::TextStyleType types;
    int number = 0;
    int styrsid = -1;
    int bold = -1;
    int italic = -1;
    int font_size = -1;
    int font = -1;
    std::string name;
    types type = xrtf::TEXT_STYLE_PARAGRAPH;
    bool operator<(const style& o) const { return std::make_pair(type, number) < std::make_pair(o.type, o.number); }
  };
  virtual ~attributes() = default;
  virtual void enable_attr(int kind, int value, bool on) = 0;
  virtual void attr_push(int kind, int value) = 0;
  virtual void attrstack_push() = 0;
  virtual void attrstack_drop() = 0;
  virtual int attr_pop(int kind) = 0;
  virtual void attr_drop_all() = 0;
  virtual void attr_pop_all() = 0;
  virtual void attr_pop_dump() = 0;
  virtual void attr_remove(const int* kinds, int count) = 0;
  virtual void attr_push_style(style::types type, int number) = 0;
  virtual void register_style(const style& s) = 0;
};

// What a conversion drives: output operations, registrations and attribute events.
class processor : public bridge, public virtual fonts, public virtual colors, public virtual attributes {
public:
  typedef xrtf::document_summary summary_categories;
  typedef xrtf::special_char special_characters;
  ~processor() override;
  void internal_init() override;
  virtual void charset(int) {}
  virtual void codepage(int) {}
  virtual void begin() = 0;
  virtual void end() = 0;
  virtual void title(const std::string& text) = 0;
  virtual void keywords(const std::string& text) = 0;
  virtual void author(const std::string& text) = 0;
  virtual void summary(summary_categories category, int value) = 0;
  virtual const char* translate_char(int) { return nullptr; }
  virtual void print(const std::string& text) = 0;
  virtual void print_symbol(const std::string& text) = 0;
  virtual void print_forced_space() = 0;
  virtual int print_unicode(int code) = 0;
  virtual void hyperlink(const std::string& text) = 0;
  virtual void hyperlink_base(const std::string& text) = 0;
  virtual void print_char(special_characters c) = 0;
  virtual void font_smaller_begin() = 0;
  virtual void font_smaller_end() = 0;
  virtual void table_begin() = 0;
  virtual void table_end() = 0;
  virtual void table_cell_begin() = 0;
  virtual void table_cell_end() = 0;
  virtual void table_row_begin() = 0;
  virtual void table_row_end() = 0;
  virtual image_mgr* image_begin(const image_descr& descr) = 0;
  virtual void image_end(image_mgr& mgr) = 0;
  xrtf::__processor* table() const { return m_pTable.get(); }

private:
  std::unique_ptr<xrtf::__processor> m_pTable;
};

namespace utils {

// Levels of (kind, value) pairs, one level a group; every event keeps start and end nested.
class attributes_stack : public virtual attributes {
public:
  void attr_push(int kind, int value) override;
  void attrstack_push() override;
  void attrstack_drop() override;
  int attr_pop(int kind) override;
  void attr_drop_all() override;
  void attr_pop_all() override;
  void attr_pop_dump() override;
  void attr_remove(const int* kinds, int count) override;
  void attr_push_style(style::types type, int number) override;
  void register_style(const style& s) override;
  // A level holds at most this many pairs: later pushes on a full level are dropped, so that a
  // pop, which closes and reopens what lies above, costs a bounded time.
  static constexpr std::size_t kMaxPairsPerLevel = 256;

private:
  typedef std::vector<std::pair<int, int>> level;
  void CloseAll(level& l);
  std::set<style> m_styles;
  std::vector<level> m_levels;
};

class fonts_stack : public virtual fonts {
public:
  void register_font(int number, const std::string& name) override;
  std::string fontname(int number) const override;
  bool Has_font(int number) const { return m_fonts.count(number) != 0; }

private:
  std::map<int, std::string> m_fonts;
};

class colors_stack : public virtual colors {
public:
  void register_color(unsigned char red, unsigned char green, unsigned char blue) override;
  const std::vector<std::array<unsigned char, 3>>& Get_vColors() const { return m_vColors; }

private:
  std::vector<std::array<unsigned char, 3>> m_vColors;
};

class stream_source : public source {
public:
  explicit stream_source(std::istream& in) : m_in(in) {}
  int read(char* buffer, int capacity) override;
  void open() override {}
  void close() override {}

private:
  std::istream& m_in;
};

// Writes "DEBUG   : ", "WARNING : " or "ERROR   : " and the text, a line each; a channel whose
// flag is false stays silent.
class stream_logger : public observer {
public:
  stream_logger(std::ostream& out, bool bDebug, bool bWarning, bool bError)
      : m_out(out), m_bDebug(bDebug), m_bWarning(bWarning), m_bError(bError) {}
  void debug(const std::string& text) override;
  void warning(int code, const std::string& text) override;
  void error(int code, const std::string& text) override;

private:
  std::ostream& m_out;
  bool m_bDebug, m_bWarning, m_bError;
};

// Writes a picture's bytes to a file: opened on a path (truncated, never through a link), or
// adopted as an open descriptor. A file that could not be opened drops the bytes.
class file_image_mgr : public image_mgr {
public:
  explicit file_image_mgr(const std::string& szPath);
  explicit file_image_mgr(int fd) : m_fd(fd) {}
  ~file_image_mgr() override;
  file_image_mgr(const file_image_mgr&) = delete;
  file_image_mgr& operator=(const file_image_mgr&) = delete;
  void put(const unsigned char* bytes, std::size_t count) override;
  bool Get_bOpen() const { return m_fd >= 0; }

private:
  int m_fd = -1;
};

}  // namespace utils

namespace parsers {
// Converts the source's whole input through the processor when constructed (or when exec runs).
class rtf {
public:
  rtf(source& src, processor& proc, observer& obs) { exec(src, proc, obs); }
  void exec(source& src, processor& proc, observer& obs);
};
}  // namespace parsers

}  // namespace format

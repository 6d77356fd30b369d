// The HTML writer: a processor that turns what the RTF converter reports into a simple HTML page,
// and Execute, the converter's command-line entry (an RTF file to HTML on the output stream its caller gives, its messages on the other).
// Implemented in XRTF_HTML.cpp.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "xrtf/XRTF_RTFCPP.h"

// Writes the page on its stream. Pictures go to files of their own in the folder given, each shown
// by an image tag; without a folder their bytes are dropped.
class QvHtml : public format::processor, public format::utils::attributes_stack, public format::utils::fonts_stack {
public:
  // A registered colour; its text is formed on first use.
  struct html_color {
    std::uint8_t r = 0, g = 0, b = 0;
    std::string text;
  };

  explicit QvHtml(std::ostream& out, std::string szPictureFolder = std::string());
  ~QvHtml() override;

  void begin() override;
  void end() override;
  void title(const std::string& text) override;
  void keywords(const std::string& text) override;
  void author(const std::string& text) override;
  void summary(summary_categories category, int value) override;
  void print(const std::string& text) override;
  void print_symbol(const std::string& text) override;
  void print_forced_space() override;
  int print_unicode(int code) override;
  void hyperlink(const std::string& text) override;
  void hyperlink_base(const std::string& text) override;
  void print_char(special_characters c) override;
  void font_smaller_begin() override;
  void font_smaller_end() override;
  void table_begin() override;
  void table_end() override;
  void table_cell_begin() override;
  void table_cell_end() override;
  void table_row_begin() override;
  void table_row_end() override;
  format::image_mgr* image_begin(const format::image_descr& descr) override;
  void image_end(format::image_mgr& mgr) override;
  void register_color(unsigned char red, unsigned char green, unsigned char blue) override;
  void enable_attr(int kind, int value, bool on) override;
  virtual void image(const std::string& szPath);

  static std::string htmlencode(const std::string& text);
  std::string find_font(int number) const;
  std::string find_color(int index);
  // argv[1] is the RTF file; 0 when converted, -1 when there is no file or it cannot be read.
  static int Execute(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

  // The pictures written so far, in order.
  const std::vector<std::string>& Get_vszPictures() const { return m_vszPictures; }

private:
  void start_body();
  void Write(const std::string& sz) { m_out << sz; }

  std::ostream& m_out;
  std::string m_szDefaultFont = "Helvetica";
  std::string m_szDefaultColor = "#000000";
  std::vector<html_color> m_vColors;
  bool m_bBodyStarted = false;
  bool m_bHeadOpen = false;
  std::string m_szPictureFolder;
  std::vector<std::string> m_vszPictures;
};

// The HTML writer: the page's frame, text, special characters, attributes, pictures, and the
// command-line entry.
// Sections:
// ---- Page ----
// ---- Text ----
// ---- Attributes ----
// ---- Pictures ----
// ---- Command line ----
#include "xrtf/XRTF_HTML.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>

// The stream is held by reference and must outlive the writer. An empty folder name means that
// image_begin refuses every picture.
QvHtml::QvHtml(std::ostream& out, std::string szPictureFolder)
    : m_out(out), m_szPictureFolder(std::move(szPictureFolder)) {}

QvHtml::~QvHtml() = default;

// ---- Page ----

void QvHtml::start_body() {
  if (m_bBodyStarted) return;
  if (m_bHeadOpen) Write("</head>");
  m_bHeadOpen = false;
  Write("<body>");
  // Set before the style is pushed, because enable_attr calls start_body too: should the push lead
  // there with the flag still unset, a second body tag would be written.
  m_bBodyStarted = true;
  attr_push_style(xrtf::TEXT_STYLE_CHARACTER, 0);
}

void QvHtml::begin() {
  Write("<html>");
  Write("<head>");
  m_bHeadOpen = true;
}

void QvHtml::end() {
  if (m_bBodyStarted) Write("</body>");
  else if (m_bHeadOpen) Write("</head>");
  Write("</html>");
}

// The title and the keywords do not call start_body, so they land in the head only while nothing
// has been written to the body.
void QvHtml::title(const std::string& text) { Write("<title>" + htmlencode(text) + "</title>"); }
void QvHtml::keywords(const std::string& text) { Write("<keywords>" + htmlencode(text) + "</keywords>"); }
void QvHtml::author(const std::string&) {}
void QvHtml::summary(summary_categories, int) {}
void QvHtml::hyperlink_base(const std::string&) {}

// ---- Text ----

std::string QvHtml::htmlencode(const std::string& text) {
  std::string sz;
  sz.reserve(text.size());
  // Works byte by byte and copies what it does not know, so multi-byte characters pass through
  // whole. Both quotes are encoded because the result also goes inside quoted attribute values.
  for (const char c : text) {
    switch (c) {
      case '&': sz += "&amp;"; break;
      case '<': sz += "&lt;"; break;
      case '>': sz += "&gt;"; break;
      case '"': sz += "&#34;"; break;
      case '\'': sz += "&#39;"; break;
      default: sz += c;
    }
  }
  return sz;
}

void QvHtml::print(const std::string& text) {
  start_body();
  Write(htmlencode(text));
}

void QvHtml::print_symbol(const std::string&) { start_body(); }

void QvHtml::print_forced_space() {
  start_body();
  Write("&nbsp;");
}

int QvHtml::print_unicode(int) {
  start_body();
  return 1;
}

void QvHtml::hyperlink(const std::string& text) {
  start_body();
  Write("<a href='#'>" + htmlencode(text) + "</a>");
}

void QvHtml::print_char(special_characters c) {
  start_body();
  // By special character, as the converter numbers them; values past the tab write nothing.
  static const char* const s_aszSpecials[] = {
      "\"", "\"", "\"", "\"", "\"", "&nbsp;", "", "", "&lt;", "&gt;", "&amp;", "&copy;", "&trade??;",
      "-", "-", "\"", "<br>", "<br>", "<p>", "<center>", "", "", "", "", "", "\t"};
  const int i = static_cast<int>(c);
  // The number is used as an index, so the empty strings in the table hold places and must stay.
  if (i >= 0 && i < static_cast<int>(sizeof s_aszSpecials / sizeof *s_aszSpecials)) Write(s_aszSpecials[i]);
}

void QvHtml::font_smaller_begin() { start_body(); Write("<small>"); }
void QvHtml::font_smaller_end() { start_body(); Write("</small>"); }
void QvHtml::table_begin() { start_body(); Write("<table>"); }
void QvHtml::table_end() { start_body(); Write("</table>"); }
void QvHtml::table_cell_begin() { start_body(); Write("<td>"); }
void QvHtml::table_cell_end() { start_body(); Write("</td>"); }
void QvHtml::table_row_begin() { start_body(); Write("<tr>"); }
void QvHtml::table_row_end() { start_body(); Write("</tr>"); }

// ---- Attributes ----

void QvHtml::register_color(unsigned char red, unsigned char green, unsigned char blue) {
  html_color c;
  c.r = red;
  c.g = green;
  c.b = blue;
  // The position is the colour's index: the first one registered is 0. Its text stays empty until
  // find_color forms it.
  m_vColors.push_back(c);
}

std::string QvHtml::find_font(int number) const {
  return Has_font(number) ? fontname(number) : m_szDefaultFont;
}

std::string QvHtml::find_color(int index) {
  // The cast turns a negative index into a huge one (-1 becomes 4294967295), so this one
  // comparison catches both ends of the range.
  if (static_cast<unsigned>(index) >= m_vColors.size()) return m_szDefaultColor;
  html_color& c = m_vColors[static_cast<unsigned>(index)];
  if (c.text.empty()) {
    char sz[8];
    // The buffer fits exactly: a hash sign, six digits and the closing zero. Red 255, green 0,
    // blue 16 gives #ff0010.
    std::snprintf(sz, sizeof sz, "#%02x%02x%02x", c.r, c.g, c.b);
    c.text = sz;
  }
  return c.text;
}

void QvHtml::enable_attr(int kind, int value, bool on) {
  start_body();
  // This range test relies on the order of the attribute constants; a kind inserted between the
  // two ends is caught here as well.
  if (kind >= xrtf::ATTR_BOLD && kind <= xrtf::ATTR_DASH_DOT_DOT_UL) {
    Write(on ? "<b>" : "</b>");
  } else if (kind == xrtf::ATTR_FONTSIZE || kind == xrtf::ATTR_STD_FONTSIZE) {
    Write(on ? "<font size='" + std::to_string(value) + "'>" : std::string("</font>"));
  } else if (kind == xrtf::ATTR_FONTFACE) {
    // A font name can come from the document, so it is encoded, or a quote in it would end the
    // attribute. A colour's text needs none of this, being a default or hash and hex digits.
    Write(on ? "<font face='" + htmlencode(find_font(value)) + "'>" : std::string("</font>"));
  } else if (kind == xrtf::ATTR_FOREGROUND) {
    Write(on ? "<font color='" + find_color(value) + "'>" : std::string("</font>"));
  } else if (kind == xrtf::ATTR_BACKGROUND) {
    Write(on ? "<span>" : "</span>");
  }
}

// ---- Pictures ----

namespace {
const char* PictureExtension(int type) {
  switch (type) {
    case xrtf::IMAGE_WMF: return "wmf";
    case xrtf::IMAGE_MACPICT: return "pict";
    case xrtf::IMAGE_PMMETAFILE: return "met";
    case xrtf::IMAGE_JPEG: return "jpg";
    case xrtf::IMAGE_PNG: return "png";
    default: return "bin";
  }
}
}  // namespace

format::image_mgr* QvHtml::image_begin(const format::image_descr& descr) {
  start_body();
  if (m_szPictureFolder.empty()) return nullptr;
  // A name of its own for each picture, made only if it does not exist and never through a link,
  // so that no picture overwrites another or lands where a planted link points.
  for (unsigned nTry = 0; nTry < 1000; ++nTry) {
    char szName[48];
    // With two pictures stored the first try is picture-003; if that name is taken, the next is
    // picture-004.
    std::snprintf(szName, sizeof szName, "/picture-%03u.%s", static_cast<unsigned>(m_vszPictures.size()) + 1 + nTry,
                  PictureExtension(descr.type));
    const std::string szPath = m_szPictureFolder + szName;
    const int fd = ::open(szPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      // Only a taken name is worth another try. Other errors, such as a missing folder, would meet
      // the next name too.
      if (errno == EEXIST) continue;
      return nullptr;
    }
    m_vszPictures.push_back(szPath);
    image(szPath);
    // The object is released by image_end, which must therefore get the one made here and nothing
    // else.
    return new format::utils::file_image_mgr(fd);
  }
  return nullptr;
}

void QvHtml::image_end(format::image_mgr& mgr) { delete &mgr; }

void QvHtml::image(const std::string& szPath) {
  start_body();
  Write("<img src='" + htmlencode(szPath) + "'>");
}

// ---- Command line ----

namespace {
// A private folder for the pictures of one conversion; empty when none could be made.
std::string MakePictureFolder(std::ostream& err) {
  const char* szTmp = std::getenv("TMPDIR");
  std::string szTemplate = std::string(szTmp && *szTmp ? szTmp : "/tmp") + "/qv-rtf-XXXXXX";
  // mkdtemp writes the real name over the six X's, so it needs the string's own storage, and the
  // string then holds the folder's path. On failure the conversion still goes on, without
  // pictures.
  if (!::mkdtemp(&szTemplate[0])) {
    err << "Couldn't make a folder for the pictures: " << std::strerror(errno) << std::endl;
    return std::string();
  }
  return szTemplate;
}
}  // namespace

int QvHtml::Execute(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  if (argc < 2 || !argv || !argv[1]) {
    err << "Usage: " << (argc >= 1 && argv && argv[0] ? argv[0] : "rtf2html") << " <file.rtf>" << std::endl;
    return -1;
  }
  err << "Starting converter " << std::endl;
  try {
    format::utils::stream_logger logger(err, true, true, true);
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      err << "Couldn't open " << argv[1] << ": " << std::strerror(errno) << std::endl;
      return -1;
    }
    const std::string szFolder = MakePictureFolder(err);
    {
      // No method is called on the parser, so the conversion runs within its lifetime; source and
      // writer are declared first and so outlive it. All three are gone before the folder is
      // removed, and rmdir removes only an empty one, so stored pictures stay.
      format::utils::stream_source src(in);
      QvHtml html(out, szFolder);
      format::parsers::rtf parser(src, html, logger);
      out << std::endl;
    }
    // A document without pictures leaves no folder behind.
    if (!szFolder.empty()) ::rmdir(szFolder.c_str());
  } catch (...) {
    err << "Exception cateched" << std::endl;
    return -1;
  }
  return 0;
}

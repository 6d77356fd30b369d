// What the RTF tests share: a source over a text (delivering at most a given count a read), and a
// processor and an observer that note every call the reader makes as one line of text.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "xrtf/XRTF_RTF.h"

// Serves a text to the reader through a C-style table of callbacks; QvRtfRecorder::Convert builds
// one such source for each run, hands it to rtf_process with the recorder's own tables and gathers
// the events. Both types store their address in the context pointers, and the captureless lambdas
// cast it back, so an object has to stay where it is while the reader uses its tables. A source is
// read once, front to back.
struct QvRtfTextSource {
  explicit QvRtfTextSource(std::string szText, std::size_t nMaxRead = 1 << 30) : m_sz(std::move(szText)), m_nMax(nMaxRead) {
    m_table.context = this;
    m_table.read = [](xrtf::__source* t, char* buffer, int capacity) {
      QvRtfTextSource& s = *static_cast<QvRtfTextSource*>(t->context);
      ++s.m_nReads;
      // The smallest of the reader's room, the cap and the rest of the text wins. Ten bytes with a
      // cap of 4 and a capacity of 100 come as 4, 4, 2 and then 0, which marks the end.
      std::size_t n = std::min({static_cast<std::size_t>(capacity), s.m_nMax, s.m_sz.size() - s.m_nPos});
      std::memcpy(buffer, s.m_sz.data() + s.m_nPos, n);
      s.m_nPos += n;
      return static_cast<int>(n);
    };
  }
  std::string m_sz;
  std::size_t m_nMax;
  std::size_t m_nPos = 0;
  int m_nReads = 0;
  xrtf::__source m_table{};
};

struct QvRtfRecorder {
  std::vector<std::string> events;
  std::vector<std::vector<unsigned char>> pictures;  // the bytes of each put, in order
  // When false, image_begin still notes the image but answers null, so a test can see how the
  // reader goes on without a manager.
  bool bGiveImageManager = true;

  QvRtfRecorder() {
    using namespace xrtf;
    proc.context = this;
    img.context = this;
    obs.context = this;
    proc.attr_push = [](__processor* t, int k, int v) { Of(t).Note("push " + N(k) + " " + N(v)); };
    // No attribute stack is kept here, so the answer is 1 whether or not a push came before.
    proc.attr_pop = [](__processor* t, int k) { Of(t).Note("pop " + N(k)); return 1; };
    proc.attrstack_push = [](__processor* t) { Of(t).Note("level"); };
    proc.attrstack_drop = [](__processor* t) { Of(t).Note("drop level"); };
    proc.attr_drop_all = [](__processor* t) { Of(t).Note("drop all"); };
    proc.attr_pop_all = [](__processor* t) { Of(t).Note("pop all"); };
    proc.attr_pop_dump = [](__processor* t) { Of(t).Note("pop dump"); };
    // All keys go into one event: keys 3 and 7 give "remove 3 7".
    proc.attr_remove = [](__processor* t, const int* k, int n) {
      std::string sz = "remove";
      for (int i = 0; i < n; ++i) sz += " " + N(k[i]);
      Of(t).Note(sz);
    };
    proc.attr_push_style = [](__processor* t, int type, int n) { Of(t).Note("style " + N(type) + " " + N(n)); };
    proc.begin = [](__processor* t) { Of(t).Note("begin"); };
    proc.end = [](__processor* t) { Of(t).Note("end"); };
    proc.title = [](__processor* t, const char* sz) { Of(t).Note("title " + std::string(sz)); };
    proc.print = [](__processor* t, const char* sz) { Of(t).Note("print " + std::string(sz)); };
    proc.print_char = [](__processor* t, int c) { Of(t).Note("char " + N(c)); };
    proc.print_unicode = [](__processor* t, int c) { Of(t).Note("unicode " + N(c)); return 1; };
    proc.hyperlink = [](__processor* t, const char* sz) { Of(t).Note("link " + std::string(sz)); };
    proc.table_cell_begin = [](__processor* t) { Of(t).Note("cell begin"); };
    proc.table_cell_end = [](__processor* t) { Of(t).Note("cell end"); };
    proc.codepage = [](__processor* t, int n) { Of(t).Note("codepage " + N(n)); };
    proc.register_font = [](__processor* t, int n, const char* sz) { Of(t).Note("font " + N(n) + " " + sz); };
    proc.register_color = [](__processor* t, unsigned char r, unsigned char g, unsigned char b) {
      Of(t).Note("color " + N(r) + " " + N(g) + " " + N(b));
    };
    // The quotes keep an empty name visible in the event, and a null name is written the same way.
    proc.register_style = [](__processor* t, const TextStyle* s) {
      Of(t).Note("sheet " + N(s->type) + " " + N(s->number) + " '" + (s->name ? s->name : "") + "' b" + N(s->bold) +
                 " i" + N(s->italic) + " fs" + N(s->font_size) + " f" + N(s->font) + " r" + N(s->styrsid));
    };
    proc.image_begin = [](__processor* t, const image_descr* d) -> __image_mgr* {
      QvRtfRecorder& r = Of(t);
      r.Note("image " + N(d->type) + " " + N(d->width) + "x" + N(d->height));
      return r.bGiveImageManager ? &r.img : nullptr;
    };
    proc.image_end = [](__processor* t, __image_mgr*) { Of(t).Note("image end"); };
    img.put = [](__image_mgr* t, const unsigned char* p, std::size_t n) {
      QvRtfRecorder& r = *static_cast<QvRtfRecorder*>(t->context);
      r.Note("put " + N(static_cast<int>(n)));
      // The bytes are copied, so a picture can still be compared after the reader has reused or
      // freed its buffer.
      r.pictures.emplace_back(p, p + n);
    };
    obs.warning = [](__observer* t, int code, const char* sz) {
      static_cast<QvRtfRecorder*>(t->context)->Note("warning " + N(code) + " " + sz);
    };
    obs.error = [](__observer* t, int code, const char* sz) {
      static_cast<QvRtfRecorder*>(t->context)->Note("error " + N(code) + " " + sz);
    };
  }
  // A copy would carry tables whose context still points at the first recorder, and its events
  // would land there.
  QvRtfRecorder(const QvRtfRecorder&) = delete;
  QvRtfRecorder& operator=(const QvRtfRecorder&) = delete;

  // Converts the text and returns the calls noted.
  const std::vector<std::string>& Convert(const std::string& szRtf) {
    QvRtfTextSource src(szRtf);
    xrtf::rtf_process(&src.m_table, &proc, &obs);
    // Events are not cleared first: a second Convert on the same recorder appends to the first
    // one's. The reference is to the member itself, so it shows later events too.
    return events;
  }
  // The calls noted that begin with one of the prefixes.
  std::vector<std::string> Only(const std::vector<std::string>& vszPrefixes) const {
    // Prefixes are plain text: "pop" also takes "pop all" and "pop dump", and "image" also takes
    // "image end".
    std::vector<std::string> v;
    for (const std::string& e : events)
      for (const std::string& p : vszPrefixes)
        if (e.compare(0, p.size(), p) == 0) {
          v.push_back(e);
          // Stops at the first match, so an event that fits two prefixes is listed once.
          break;
        }
    return v;
  }

  xrtf::__processor proc{};
  xrtf::__image_mgr img{};
  xrtf::__observer obs{};

private:
  // Relies on the constructor having put the recorder, and nothing else, into proc.context.
  static QvRtfRecorder& Of(xrtf::__processor* t) { return *static_cast<QvRtfRecorder*>(t->context); }
  static std::string N(int n) { return std::to_string(n); }
  void Note(const std::string& sz) { events.push_back(sz); }
};

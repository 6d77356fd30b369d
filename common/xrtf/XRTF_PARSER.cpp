// The tokenizer: characters, then parts.
// Sections:
// ---- Growable text ----
// ---- Characters ----
// ---- Parts ----
#include "xrtf/XRTF_PARSER.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace xrtf {

namespace {
// Every string without a buffer points here, so data can be read as text at any time. A size of 0
// marks that state: this array is shared and must be neither written nor freed, hence the tests of
// size below.
char s_szEmptyText[1] = {0};
}  // namespace

// ---- Growable text ----

void string_init(string* s) {
  s->len = 0;
  s->size = 0;
  s->data = s_szEmptyText;
}

void string_reset(string* s) {
  s->len = 0;
  if (s->size) s->data[0] = 0;
}

void string_destroy(string* s) {
  if (s->size) std::free(s->data);
  string_init(s);
}

void append(string* s, const char* text, std::size_t k) {
  if (!text || !k) return;
  if (!s->data) string_init(s);
  const std::size_t n = s->len;
  // The extra 1 is for the closing zero. Five characters added to an empty string allocate 5 + 33
  // = 38 bytes; when those are full, one more character doubles that to 76.
  if (s->size < n + k + 1) {
    // Doubling keeps a long title or name linear to collect.
    std::size_t nNew = n + k + 33;
    if (nNew < 2 * s->size) nNew = 2 * s->size;
    char* p = static_cast<char*>(std::malloc(nNew));
    // Out of memory, the new text is dropped and the string stays as it was.
    if (!p) return;
    std::memcpy(p, s->data, n);
    // The old buffer goes before text is copied, so text must not point into the string itself.
    if (s->size) std::free(s->data);
    s->data = p;
    s->size = nNew;
  }
  std::memcpy(s->data + n, text, k);
  s->len = n + k;
  s->data[s->len] = 0;
}

void append(string* s, const char* text) {
  if (text) append(s, text, std::strlen(text));
}

// ---- Characters ----

namespace {

constexpr int kEof = -1;

int ReadByte(internal_source* s) {
  if (s->ended) return kEof;
  // Both are 0 at the start, so the first call also comes here and makes the buffer. Later this
  // holds only when a full buffer has been used up.
  if (s->index >= s->capacity) {
    if (!s->buffer) {
      s->buffer = static_cast<unsigned char*>(std::malloc(RTF_READ_CAPACITY));
      if (!s->buffer) {
        s->ended = true;
        return kEof;
      }
      s->capacity = RTF_READ_CAPACITY;
    }
    const int n = s->source && s->source->read
                      ? s->source->read(s->source, reinterpret_cast<char*>(s->buffer), static_cast<int>(s->capacity))
                      : 0;
    if (n <= 0) {
      s->ended = true;
      return kEof;
    }
    // Keeps the count within the buffer even if the source reports more than it was asked for.
    s->count = static_cast<std::size_t>(n) < s->capacity ? static_cast<std::size_t>(n) : s->capacity;
    s->index = 0;
  }
  // A short read ends the input once its bytes are used: the source is not asked again.
  if (s->index >= s->count) {
    s->ended = true;
    return kEof;
  }
  return s->buffer[s->index++];
}

int GetChar(internal_source* s) {
  // Characters put back come first and are returned as they are, without the translations below.
  if (s->ungot[0] != -1) {
    const int c = s->ungot[0];
    s->ungot[0] = s->ungot[1];
    s->ungot[1] = s->ungot[2];
    s->ungot[2] = -1;
    s->last_char = c;
    return c;
  }
  int c = ReadByte(s);
  while (c == '\r') c = ReadByte(s);
  if (c == '\n' && s->last_char == '\\') {
    // A backslash at the end of a line is a paragraph mark.
    c = 'p';
    // The backslash has already been returned, so p now and these three next make the reader see
    // the word par with its closing space. The slots are free, as nothing was waiting when this
    // point was reached.
    s->ungot[0] = 'a';
    s->ungot[1] = 'r';
    s->ungot[2] = ' ';
  } else if (c == '\t') {
    c = ' ';
  }
  s->last_char = c;
  return c;
}

void UngetChar(internal_source* s, int c) {
  if (c == kEof) return;
  if (s->ungot[2] != -1 && s->observer && s->observer->error)
    s->observer->error(s->observer, RTF_UNGET_OVERFLOW, "More than 3 ungot chars");
  s->ungot[2] = s->ungot[1];
  s->ungot[1] = s->ungot[0];
  s->ungot[0] = c;
}

void AppendChar(string* text, int c) {
  if (c <= 0) return;  // a zero byte adds nothing
  const char ch = static_cast<char>(c);
  append(text, &ch, 1);
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// ---- Parts ----

void ReadText(internal_source* s, int c) {
  char aBuf[RTF_MAX_TEXT_PART];
  std::size_t n = 0;
  std::size_t nTaken = 1;
  if (c > 0) aBuf[n++] = static_cast<char>(c);
  // nTaken counts the zero bytes too, which are not stored, so n never passes it and the buffer
  // cannot overflow. Longer text simply continues in the next part.
  while (nTaken < RTF_MAX_TEXT_PART) {
    c = GetChar(s);
    if (c == kEof) break;
    if (c == '\n') continue;
    // A space ends the part as well: "ab cd" arrives as "ab", " " and "cd".
    if (c == '{' || c == '}' || c == '\\' || c == ' ') {
      UngetChar(s, c);
      break;
    }
    ++nTaken;
    if (c > 0) aBuf[n++] = static_cast<char>(c);
  }
  append(&s->part.text, aBuf, n);
}

void ReadCommand(internal_source* s, int c) {
  rtf_part& part = s->part;
  part.type = RTF_PART_COMMAND;
  bool bParam = false;
  bool bNegative = false;
  // Digits past a 32-bit parameter are read and dropped.
  std::int64_t nValue = 0;
  for (;; c = GetChar(s)) {
    // A space or line end that closes the word belongs to it and is used up; the characters tested
    // next start something new and are put back.
    if (c == kEof || c == ' ' || c == '\n') break;
    if (c == '{' || c == '}' || c == '\\' || c == ';') {
      UngetChar(s, c);
      break;
    }
    if (!bParam) {
      if (IsDigit(c) || c == '-') {
        bParam = true;
        part.has_param = 1;
        bNegative = c == '-';
        nValue = bNegative ? 0 : c - '0';
      } else {
        AppendChar(&part.text, c);
      }
      continue;
    }
    if (!IsDigit(c)) {
      UngetChar(s, c);
      break;
    }
    // The negative limit is one larger, as in a 32-bit int. Clamping after every digit keeps the
    // next multiplication by 10 well inside 64 bits: 99999999999 ends as 2147483647.
    const std::int64_t nLimit = bNegative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    nValue = nValue * 10 + (c - '0');
    if (nValue > nLimit) nValue = nLimit;
  }
  part.param = static_cast<int>(bNegative ? -nValue : nValue);
}

void ReadAfterBackslash(internal_source* s) {
  rtf_part& part = s->part;
  const int c = GetChar(s);
  switch (c) {
    case '\'':
      part.type = RTF_PART_HEX;
      for (int i = 0; i < 2; ++i) {
        const int h = GetChar(s);
        if (h == kEof) break;
        AppendChar(&part.text, h);
      }
      return;
    case '\\':
    case '{':
    case '}':
      AppendChar(&part.text, c);
      return;
    case '~':
    case '-':
    case '_':
      // These words are a single character. ReadCommand would read on and take "~abc" as the name.
      part.type = RTF_PART_COMMAND;
      AppendChar(&part.text, c);
      return;
    default:
      ReadCommand(s, c);
  }
}

// Raw bytes, the ones read ahead first: no line end or tab is turned into anything on the way.
void SkipBytes(internal_source* s, std::size_t n) {
  for (; n > 0 && s->ungot[0] != -1; --n) {
    s->ungot[0] = s->ungot[1];
    s->ungot[1] = s->ungot[2];
    s->ungot[2] = -1;
  }
  // Stops at the end of input, so a count larger than the file does not keep the loop running.
  for (; n > 0; --n)
    if (ReadByte(s) == kEof) return;
}

void ClearPart(rtf_part& part) {
  part.type = RTF_PART_TEXT;
  part.has_param = 0;
  part.param = 0;
  string_reset(&part.text);
}

}  // namespace

void source_init(internal_source* s, __source* source, __observer* observer) {
  *s = internal_source();
  s->source = source;
  s->observer = observer;
  string_init(&s->part.text);
}

void source_destroy(internal_source* s) {
  std::free(s->buffer);
  s->buffer = nullptr;
  s->capacity = s->count = s->index = 0;
  string_destroy(&s->part.text);
}

rtf_part* get_next_part(internal_source* s) {
  // The source has a single part, which each fresh read overwrites, so a caller must copy text it
  // wants to keep. A part pushed back is still there and is returned unchanged.
  if (s->pushed_back) {
    s->pushed_back = false;
    return &s->part;
  }
  rtf_part& part = s->part;
  if (!part.text.data) string_init(&part.text);
  ClearPart(part);
  int c = GetChar(s);
  while (c == '\n') c = GetChar(s);
  switch (c) {
    case kEof:
      return nullptr;
    case '{':
      part.type = RTF_PART_GROUP_OPEN;
      break;
    case '}':
      part.type = RTF_PART_GROUP_CLOSE;
      break;
    case ' ':
      do c = GetChar(s);
      while (c == ' ');
      UngetChar(s, c);
      append(&part.text, " ");
      break;
    case ';':
      append(&part.text, ";");
      break;
    case '\\':
      ReadAfterBackslash(s);
      // "\binN" is followed by N bytes of data, taken as they are: none of them is text or markup.
      if (part.type == RTF_PART_COMMAND && part.has_param && part.param > 0 && !std::strcmp(part.text.data, "bin"))
        SkipBytes(s, static_cast<std::size_t>(part.param));
      break;
    default:
      ReadText(s, c);
  }
  return &part;
}

void push_back_current_part(internal_source* s) { s->pushed_back = true; }

namespace {
// Reads up to the close of the current group; true when that close was met.
bool SkipToClose(internal_source* s) {
  // Counts from inside a group whose opening brace has been read. In "a{b}c}" the inner pair goes
  // to 1 and back to 0, and the last brace, met at 0, ends the skip.
  int nDepth = 0;
  while (rtf_part* p = get_next_part(s)) {
    if (p->type == RTF_PART_GROUP_OPEN) {
      ++nDepth;
    } else if (p->type == RTF_PART_GROUP_CLOSE) {
      if (nDepth == 0) return true;
      --nDepth;
    }
  }
  return false;
}
}  // namespace

void skip_block_to_outside(internal_source* s) { SkipToClose(s); }

void skip_block_to_end(internal_source* s) {
  // At the end of input there is no brace to give back, and pushing back would return a stale
  // part.
  if (SkipToClose(s)) push_back_current_part(s);
}

rtf_part* get_next_command(internal_source* s) {
  while (rtf_part* p = get_next_part(s)) {
    if (p->type == RTF_PART_GROUP_CLOSE) return nullptr;
    // The skip overwrites the part that p points to. Afterwards it holds the closing brace, or
    // cleared text at the end of input, so the test below does not take it for a command.
    if (p->type == RTF_PART_GROUP_OPEN) skip_block_to_outside(s);
    if (p->type == RTF_PART_COMMAND) return p;
  }
  return nullptr;
}

}  // namespace xrtf

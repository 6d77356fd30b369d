// Reader of one block of the text form. The caller registers a parser per item key, an object
// per sub-block name and optionally one catch-all line parser, then parses once; it keeps all of
// them alive until parse returns.
#pragma once

#include "zuza/Clock.h"
#include "zuza/Serializable.h"

#include <istream>
#include <map>
#include <sstream>
#include <string>

namespace ZUZA {

// The reader of one item's value (or of a whole line, for a catch-all) in a text-form block.
class FileItemParser {
 public:
  virtual ~FileItemParser() = default;
  // The item's value, or the whole line for a catch-all parser.
  virtual void parse(const std::string& value) = 0;
};

// Reads one block, handing each item to its registered parser and each sub-block to its object.
class FileBlockParser {
 public:
  void add(const std::string& key, FileItemParser* item) { items_[key] = item; }
  void add(const std::string& name, Serializable* block) { blocks_[name] = block; }
  void add(FileItemParser* catchAll) { catchAll_ = catchAll; }

  // Reads one block from its "{" line to its "}" line; code 13 when the block does not open.
  void parse(std::istream& in, SerializableLoadInfo& info);
  // Skips a sub-block whose name has just been read.
  static void skipChunk(std::istream& in);

 private:
  std::map<std::string, FileItemParser*> items_;
  std::map<std::string, Serializable*> blocks_;
  FileItemParser* catchAll_ = nullptr;
};

// Reads the leading decimal integer of a value (blanks skipped); false when there is none.
bool readNumber(const std::string& value, int& number);

// A time of a file written at ppqn pulses per quarter in the library's 96: scaled in 64 bits and
// held to the clock's range. Callers refuse a ppqn of 0 or below before they read a time.
Clock scaleClock(long long t, int ppqn);

// Refuses, with code 13, a block whose times would be divided by a resolution of 0 or below.
void checkResolution(const SerializableLoadInfo& info);

// Reads n numbers of an event line, one separating character between them; false when one is
// missing or is not a number.
bool readFields(std::istream& s, long long* out, int n);

// An item parser that hands the value, as text, to a setter of the object.
template <class T>
class FileItemParser_String : public FileItemParser {
 public:
  typedef void (T::*Setter)(const std::string&);
  FileItemParser_String(T* obj, Setter set) : obj_(obj), set_(set) {}
  void parse(const std::string& value) override { (obj_->*set_)(value); }

 private:
  T* obj_;
  Setter set_;
};

// A value without a number leaves the object as it was.
template <class T>
class FileItemParser_Number : public FileItemParser {
 public:
  typedef void (T::*Setter)(int);
  FileItemParser_Number(T* obj, Setter set) : obj_(obj), set_(set) {}
  void parse(const std::string& value) override {
    int n = 0;
    if (readNumber(value, n)) (obj_->*set_)(n);
  }

 private:
  T* obj_;
  Setter set_;
};

// An item parser that hands "On" or "Yes" as true, anything else as false, to a setter.
template <class T>
class FileItemParser_OnOff : public FileItemParser {
 public:
  typedef void (T::*Setter)(bool);
  FileItemParser_OnOff(T* obj, Setter set) : obj_(obj), set_(set) {}
  void parse(const std::string& value) override { (obj_->*set_)(value == "On" || value == "Yes"); }

 private:
  T* obj_;
  Setter set_;
};

// A flag setter that also takes a fixed first argument (which choice, which reason), bound at
// construction; "On" and "Yes" pass true, anything else false.
template <class T, class R>
class FileItemParser_ReasonOnOff : public FileItemParser {
 public:
  typedef void (T::*Setter)(R, bool);
  FileItemParser_ReasonOnOff(T* obj, Setter set, R reason) : obj_(obj), set_(set), reason_(reason) {}
  void parse(const std::string& value) override {
    (obj_->*set_)(reason_, value == "On" || value == "Yes");
  }

 private:
  T* obj_;
  Setter set_;
  R reason_;
};

// Pulses as written, not scaled by the file's resolution. A value without a number is dropped.
template <class T>
class FileItemParser_Clock : public FileItemParser {
 public:
  typedef void (T::*Setter)(Clock);
  FileItemParser_Clock(T* obj, Setter set) : obj_(obj), set_(set) {}
  void parse(const std::string& value) override {
    int n = 0;
    if (readNumber(value, n)) (obj_->*set_)(Clock(n));
  }

 private:
  T* obj_;
  Setter set_;
};

}  // namespace ZUZA

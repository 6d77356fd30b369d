// A library opened while the program runs rather than by the loader at start, by the name its
// package installs it under or, for a module of ours, by its path, and its entry points looked up
// then: what a format or device few lessons use costs nothing until it is first wanted, and its
// absence is one clear reason, said once.
//
// Each library is one table: a class derived from QvSharedLibrary that names its files and holds
// its entry points as members, each required or optional, found when the table is opened:
//
//   struct QvSndFileLib final : QvSharedLibrary {
//     QvSndFileLib() : QvSharedLibrary("libsndfile", {QV_SNDFILE_SONAME}, L"libsndfile is missing: ") {}
//     Required<decltype(&::sf_open)> sf_open{this, "sf_open"};
//     Optional<decltype(&::sf_version_string)> sf_version_string{this, "sf_version_string"};
//   };
//   const QvSndFileLib& lib = QvSharedLibrary::Get<QvSndFileLib>();
//   if (lib.Get_bOpen()) lib.sf_open(...);
//   if (lib.sf_version_string) lib.sf_version_string();
//
// A required entry point that is missing makes the whole library absent; an absent library's
// required entry points are stand-ins that fail as the library fails (QvMissingEntry), so a caller
// that did not ask first meets a failure it handles, never a null call. An optional one is null
// where the library lacks it, and every caller asks first.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "basics/QvMissingEntry.h"

class QvSharedLibrary {
public:
  QvSharedLibrary(const QvSharedLibrary&) = delete;
  QvSharedLibrary& operator=(const QvSharedLibrary&) = delete;
  virtual ~QvSharedLibrary() = default;

  // The table of that class, opened on the first call, from any thread, once a process. Kept for
  // the process's life: its entry points stay callable from whatever runs at exit.
  template <class T>
  static const T& Get() {
    static T& s_table = Opened(*new T);
    return s_table;
  }

  // Opens the files and finds the entry points, the first call only; where the library is absent
  // its reason goes to the log once, under the table's log head. For a table of its own that is
  // not the process's (a module at a path of the caller's).
  void Open();

  // Every file opened and every required entry point found.
  bool Get_bOpen() const { return m_bOpened && m_szWhy.empty(); }
  // Why the library is absent: the first failure (the loader's reason, a damaged file, a missing
  // entry point "<who> has no <name>"); empty when it is open.
  const std::string& Get_szWhy() const { return m_szWhy; }

  // ---- Entry points ----

  // What every entry point shares: its name, and the address found (a generic function pointer,
  // which every function pointer type converts to and back).
  class Entry {
  public:
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

  protected:
    using qvAddress = void (*)();
    // The address is the stand-in until the library is opened.
    Entry(QvSharedLibrary* pTable, const char* szName, qvAddress pfnStandIn);
    qvAddress m_pfn;

  private:
    friend class QvSharedLibrary;
    const char* m_szName;
    // Null for an optional entry point.
    qvAddress m_pfnStandIn;
  };

  // An entry point the library is not used without; called as the function it holds. Where the
  // library is absent, a stand-in that answers kFailed where a number is returned, no object where
  // a pointer is, and nothing else.
  template <typename F, long kFailed = 0>
  class Required : public Entry {
  public:
    Required(QvSharedLibrary* pTable, const char* szName)
        : Entry(pTable, szName, reinterpret_cast<qvAddress>(&QvMissingEntry<F, kFailed>::Call)) {}
    operator F() const { return reinterpret_cast<F>(m_pfn); }
  };

  // An entry point the library may lack (one a later version added): null where it does, or where
  // the library is absent; every caller asks first.
  template <typename F>
  class Optional : public Entry {
  public:
    Optional(QvSharedLibrary* pTable, const char* szName) : Entry(pTable, szName, nullptr) {}
    operator F() const { return reinterpret_cast<F>(m_pfn); }
  };

  // ---- The loader's two calls, for the tables and their tests ----

  // The library of that file name as the loader finds it, or the file of that path (a name with a
  // '/'), or null; on failure the reason becomes *pszWhy when it holds none yet: the loader's, or
  // "<path> is damaged: <why>" for a file whose ELF headers place its segments outside it, which is
  // never given to the loader (it would map them and end the process at their first touch).
  static void* Open(const char* szName, std::string* pszWhy);
  // The entry point of that name in the first of the nLibs libraries that has it (a null library
  // is passed over), or null.
  static void* Find(void* const* apLibs, std::size_t nLibs, const char* szName);

protected:
  // szWho names the library in "<who> has no <entry>"; the files are opened in their order and an
  // entry point is found in the first that has it. wszLogHead begins the log's one line where the
  // library is absent ("<wszLogHead><why>"); null where the caller says it itself.
  QvSharedLibrary(std::string szWho, std::initializer_list<std::string> lszFiles, const wchar_t* wszLogHead);

  // Why the library cannot be used before its files are opened (a library it needs that is
  // absent); empty by default.
  virtual std::string Get_szNeedMissing() const { return std::string(); }
  // Run once the library is open (a library's own set-up: its messages silenced, its limits set).
  virtual void OnOpened() {}

private:
  template <class T>
  static T& Opened(T& table) {
    table.Open();
    return table;
  }
  void FindEntries(const std::vector<void*>& vpLibs);
  void StandIn();

  std::string m_szWho;
  std::vector<std::string> m_vszFiles;
  const wchar_t* m_wszLogHead;
  std::vector<Entry*> m_vpEntries;
  bool m_bOpened = false;
  std::string m_szWhy;
};

// A song's phrases under unique titles, in byte order of title; it owns them.
#pragma once

#include "zuza/Phrase.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ZUZA {

class PhraseList;

// What the phrase list tells its editors: a phrase came or went.
class PhraseListListener {
 public:
  typedef PhraseList notifier_type;
  virtual ~PhraseListListener() = default;
  virtual void PhraseList_Inserted(PhraseList*, Phrase*) {}
  virtual void PhraseList_Removed(PhraseList*, Phrase*) {}
};

// The song's phrases under unique titles, in byte order of title; it owns them.
class PhraseList : public Notifier<PhraseListListener>, public Listener<PhraseListener>, public Serializable {
 public:
  static const char* const newPhraseString;
  static const char* const importedString;
  static const char* const mergedPhraseString;
  static const char* const explodedPhraseString;

  PhraseList() = default;
  PhraseList(const PhraseList&) = delete;
  PhraseList& operator=(const PhraseList&) = delete;
  ~PhraseList() override;

  unsigned size() const { return static_cast<unsigned>(list_.size()); }
  Phrase* operator[](unsigned i) const {
    sortIfNeeded();
    return list_[i].get();
  }
  unsigned index(const Phrase* p) const;
  Phrase* phrase(const std::string& title) const;
  // The base itself when free, else the base, a blank and the first free number from 1.
  std::string newPhraseTitle(const std::string& base) const;

  // The list takes the phrase. Code 6 for an empty or taken title, code 7 for a phrase already in
  // a list; the pointer is not moved from then, so a refused phrase stays with the caller.
  Phrase* insert(std::unique_ptr<Phrase>&& p);
  // Gives the phrase back to the caller; null when it is not in this list.
  [[nodiscard]] std::unique_ptr<Phrase> remove(Phrase* p);
  // Takes the phrase out and destroys it.
  void erase(Phrase* p);

  void Notifier_Deleted(Phrase* p) override;
  void save(std::ostream& out, int i) const override;
  // Reads one phrase block and files the phrase.
  void load(std::istream& in, SerializableLoadInfo& info) override;

 private:
  friend class Phrase;
  void insertInList(std::unique_ptr<Phrase>& p);
  // The phrase's slot in the list, list_.end() when it is not there.
  std::vector<std::unique_ptr<Phrase>>::iterator find(const Phrase* p) const;
  std::unique_ptr<Phrase> takeOutOfList(Phrase* p);
  void phraseTitleChanged(Phrase* p);
  void sortIfNeeded() const;

  // The list's phrases by title: an open table of (hash of the title, phrase) in one block, the
  // title read from the phrase itself. A map of strings made two allocations per phrase (its node
  // and a copy of the title) and a lookup followed them across the heap: a read of thousands of
  // imported phrases missed the cache at each, and the list's end freed them one by one.
  class TitleIndex {
   public:
    Phrase* find(const std::string& title) const;
    // False, and nothing filed, when the title is taken.
    bool insert(Phrase* p);
    // The phrase's slot, found by its title or, when the title has changed since, by a walk.
    void erase(Phrase* p);

   private:
    // A place of the open table: the title's hash beside its phrase, so a probe compares titles
    // only where the hashes agree.
    struct Slot {
      std::size_t hash = 0;
      Phrase* phrase = nullptr;  // null when never used, erased() when free again
    };
    static Phrase* erased();
    void grow();
    std::vector<Slot> slots_;
    std::size_t live_ = 0, used_ = 0;
  };
  // Kept in byte order of title when read by index; a read of many phrases appends them and sorts
  // once, instead of moving the rest of the list at every insertion.
  mutable std::vector<std::unique_ptr<Phrase>> list_;
  mutable bool sorted_ = true;
  TitleIndex titles_;
  // The lowest number each base may still have free: every number below it was taken when last
  // asked. Forgotten when a phrase leaves the list or changes its title.
  mutable std::unordered_map<std::string, unsigned> nextNumber_;
};

}  // namespace ZUZA

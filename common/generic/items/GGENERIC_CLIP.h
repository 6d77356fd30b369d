// QvClip: the handle by which lists show, select and open one media entry of the project (or none,
// when unassigned); almost all it shows comes from the entry. QvSnippet: a named piece of a song a
// project keeps, a private copy of one item. Both are small owned items of the document.
#pragma once

#include <boost/uuid/uuid.hpp>

#include <array>
#include <string>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

class QvProject;

class QvClip : public QvItem {
public:
  explicit QvClip(boost::shared_ptr<QvMediaEntry> spMediaEntry = boost::shared_ptr<QvMediaEntry>());
  // The entry, start and end; a new identity, no section.
  QvClip(const QvClip& source);
  QvClip& operator=(const QvClip& source);

  // No entry, start 0, end 1, the beat box at its defaults; the section and boxes stay.
  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  // The section owns its clips: the clip holds it weakly, so that neither keeps the other alive.
  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spSection) override { m_wpParentSection = spSection; }

  // ---- What the media entry answers ("Untitled", 0, "error" without one) ----
  std::wstring Get_wszName() override;
  std::wstring Get_wszNameStem();
  std::wstring Get_wszTitle();
  qvRating Get_eRating() override;
  qvMedia Get_eMedia() override;
  // The 36-character form; without an entry the id a file named (until it is linked), else "error".
  std::wstring Get_wszUuid() const;
  // The entry's id; a nil id without an entry.
  boost::uuids::uuid& Get_rUuid();
  boost::shared_ptr<QvItem> Get_spMediaEntry_ITEM();
  // The entry takes the id (by the item base's id rule); without an entry the clip keeps it, so
  // that a clip read from a file finds its entry by it (Resolve_ForIO). False for no id.
  bool Set_wszUuid(const std::wstring& wszUuid);
  // A different id goes to the entry and marks it modified.
  void Set_rUuid(const boost::uuids::uuid& uuid);
  void Set_spMediaEntry_ITEM(boost::shared_ptr<QvItem> spItem);
  // A clip's id is always its entry's.
  void Init_Uuid() {}
  // Without an entry, the entry of the project whose id the file named; true when one was found.
  bool Resolve_ForIO(const boost::shared_ptr<QvProject>& spProject);

  // ---- The slide-open flag, kept by the entry of a slide clip ----
  bool Get_bSlideOpen();
  // A different flag marks the entry's project modified.
  void Set_bSlideOpen(bool bOpen);
  void Toggle_bSlideOpen();

  // Selecting or deselecting makes the clip (and its section) the current target of its kind.
  void Set_bSelected(bool bSelected) override;
  // With the switch on, stores the flag; a true mark reaches the section.
  void Set_bModified(bool bModified) override;
  bool Draw_GL(float, float, float, float, bool, float, QvSliderData*) override { return true; }
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // The page's observers row of an entry: its observers' names joined by ", " (a track by its
  // display name), "None" when there is none or no entry.
  static std::wstring Get_wszObservers(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // The page "Main": the entry's kind and file, the start and end, the entry's observers.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

  // Empty when the clip is unassigned; the project and slides assign it directly.
  boost::shared_ptr<QvMediaEntry> m_spMediaEntry;
  // The part of the media the clip shows, as fractions of its length.
  double m_fStart = 0.0;
  double m_fEnd = 1.0;

private:
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;
  boost::weak_ptr<QvSection> m_wpParentSection;
  boost::weak_ptr<QvItem> m_wpParentItem;
  // The id a file named while the clip had no entry.
  std::wstring m_wszUuid_ForIO;
};

class QvSnippet : public QvItem {
public:
  // No name, "No comment.", no item.
  QvSnippet();
  // The name ("Untitled" for null) and a copy of the item; nothing is marked modified.
  QvSnippet(const wchar_t* wszName, boost::shared_ptr<QvItem> spItem);
  // Name, comment, a copy of its own of the item and the beat box; no parent.
  QvSnippet(const QvSnippet& source);
  QvSnippet& operator=(const QvSnippet& source);

  // No name, "No comment.", no item; the parent and boxes stay.
  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  // The name ("Untitled" for null) and a copy of the item, then marked modified.
  void Set(const wchar_t* wszName, boost::shared_ptr<QvItem> spItem);
  std::wstring Get_wszName() override { return m_wszName; }
  // A different name marks the snippet modified.
  void Set_wszName(const wchar_t* wszName) override;
  const std::wstring& Get_wszComment() const { return m_wszComment; }
  void Set_wszComment(const std::wstring& wszComment) { m_wszComment = wszComment; }
  // The snippet's own copy; edits of it reach no other item.
  using QvItem::Get_spItem;
  boost::shared_ptr<QvItem> Get_spItem() const { return m_spItem; }
  // Snippets, text lines, notes, chords, drums, sections, changes and progressions.
  static bool Get_bValidSnippetItemType(qvItemType eType);

  using QvItem::Draw_GL;
  virtual bool Draw_GL(boost::shared_ptr<QvItem>, float, float, float, float, bool) { return true; }
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

private:
  std::wstring m_wszName;
  std::wstring m_wszComment;
  boost::shared_ptr<QvItem> m_spItem;
  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;
};

// Small concrete items for the item-base tests: a plain item of any kind, a named one with a parent
// link and child list, and stand-ins for the document classes the item base knows only by name,
// with a host that converts between them.
#pragma once

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <boost/make_shared.hpp>

#include <set>

class QvTestItem : public QvItem {
public:
  explicit QvTestItem(qvItemType eType) : QvItem(eType) {}
  QvTestItem(const QvTestItem& source) = default;
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvTestItem>(*this); }
  bool Assign(boost::shared_ptr<QvItem> spItem) override {
    if (!spItem) return false;
    QvItem::operator=(*spItem);
    return true;
  }
};

// An item that keeps a name, a parent, a degree and change flags of its own.
class QvNamedItem : public QvTestItem {
public:
  QvNamedItem(qvItemType eType, const std::wstring& wszName) : QvTestItem(eType), m_wszName(wszName) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvNamedItem>(*this); }
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wsz) override { m_wszName = wsz; }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParent.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParent = spParent; }
  bool Get_bTopGeometry() override { return m_bTop; }
  qvDegree Get_eDegree() override { return static_cast<qvDegree>(m_iDegree); }
  bool Get_bChanged(qvItemChange e) override { return m_setChanged.count(static_cast<int>(e)) != 0; }
  void Set_bChanged(qvItemChange e, bool b) override {
    m_vVisitedChanges.push_back(static_cast<int>(e));
    if (b)
      m_setChanged.insert(static_cast<int>(e));
    else
      m_setChanged.erase(static_cast<int>(e));
  }
  bool Get_bTabFlipped() override { return m_bTabFlipped; }
  void Set_bTabFlipped(bool b) override { m_bTabFlipped = b; }

  // A parent that holds its children in one vector and renumbers them.
  QvItemVector* Get_pvspItems(unsigned) override { return &m_vspChildren; }
  void UpdateChildrenIds() override {
    for (const boost::shared_ptr<QvItem>& spChild : m_vspChildren) {
      if (!spChild) continue;
      spChild->m_id.m_eParentType = m_id.m_eType;
      spChild->m_id.m_ziParentIndex = m_id.m_ziIndex;
      spChild->Set_pvpParentContainer(&m_vspChildren);
      spChild->Set_spParentItem(shared_from_this());
    }
  }

  std::wstring m_wszName;
  boost::weak_ptr<QvItem> m_wpParent;
  bool m_bTop = false;
  int m_iDegree = 0;
  std::set<int> m_setChanged;
  std::vector<int> m_vVisitedChanges;
  bool m_bTabFlipped = false;
  QvItemVector m_vspChildren;
};

class QvSlide : public QvTestItem {
public:
  QvSlide() : QvTestItem(QV_ITEMTYPE_SLIDE) {}
};

class QvMediaEntry : public QvTestItem {
public:
  QvMediaEntry() : QvTestItem(QV_ITEMTYPE_MEDIA_ENTRY) {}
  qvMedia Get_eMedia() override { return static_cast<qvMedia>(m_iMedia); }
  int m_iMedia = 0;
};

class QvConnector : public QvTestItem {
public:
  QvConnector() : QvTestItem(QV_ITEMTYPE_CONNECTOR) {}
  qvDegree Get_eCachedDegree() override { return static_cast<qvDegree>(m_iDegree); }
  bool m_bActive = true;
  int m_iDegree = 0;
};

class QvSection : public QvTestItem {
public:
  QvSection() : QvTestItem(QV_ITEMTYPE_SECTION) {}
};

// A scene named "Scene": the top of the tree, or a scene inside another.
inline boost::shared_ptr<QvGeometry> MakeTestScene(bool bTop) {
  return boost::shared_ptr<QvGeometry>(new QvGeometry(L"Scene", bTop ? QV_GEOMETRY_TOP : QV_GEOMETRY_CHILD_GENERIC,
                                                      QV_INSTRUMENT_KEYBOARD, 0));
}

// A stand-in for the document root's host, over the stand-in classes above: the geometry tests
// isolate the item base from the library, which lives in a higher layer.
class QvTestItemHost : public QvItemHost {
public:
  boost::shared_ptr<QvSlide> Get_spTargetSlide() override { return m_spTargetSlide; }
  boost::shared_ptr<QvSlide> Get_spSlideBeingCreated() override { return m_spSlideBeingCreated; }
  double Get_fBeatsCountoff(const boost::shared_ptr<QvSlide>&) override { return m_fCountoff; }
  bool Get_bConnectorActive(const boost::shared_ptr<QvConnector>& sp) override { return sp && sp->m_bActive; }
  boost::shared_ptr<QvSlide> Get_spItemSlide(const boost::shared_ptr<QvItem>& sp) override {
    return boost::dynamic_pointer_cast<QvSlide>(sp);
  }
  boost::shared_ptr<QvItem> Get_spSlideItem(const boost::shared_ptr<QvSlide>& sp) override { return sp; }
  boost::shared_ptr<QvItem> Get_spMediaEntryItem(const boost::shared_ptr<QvMediaEntry>& sp) override { return sp; }
  boost::shared_ptr<QvItem> Get_spConnectorItem(const boost::shared_ptr<QvConnector>& sp) override { return sp; }

  boost::shared_ptr<QvSlide> m_spTargetSlide;
  boost::shared_ptr<QvSlide> m_spSlideBeingCreated;
  double m_fCountoff = 0.0;
};

// Installs a test host for the life of a test and puts back the one it replaced after it.
class QvScopedTestHost {
public:
  QvScopedTestHost() : m_spHost(boost::make_shared<QvTestItemHost>()), m_installed(m_spHost) {}
  QvTestItemHost* operator->() const { return m_spHost.get(); }

private:
  boost::shared_ptr<QvTestItemHost> m_spHost;
  QvScopedHost<QvItemHost> m_installed;
};

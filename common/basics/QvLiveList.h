// QvLiveListed<T>: every live object of a kind T that derives from it, reachable from one place, so
// that something process-wide (a GL context about to go) can reach each one. An object links itself
// in as it is made and out as it goes, at the same cost however many are live; the list head is a
// plain pointer, so an object that goes during the process's exit, after every other static, finds
// it still there. Not copyable: an object is listed once, as itself. One thread (the GL one) makes,
// ends and visits them.
#pragma once

template <class T>
class QvLiveListed {
public:
  QvLiveListed(const QvLiveListed&) = delete;
  QvLiveListed& operator=(const QvLiveListed&) = delete;

  // Calls fn(T&) on every live T, the newest first.
  template <class Fn>
  static void ForEachLive(Fn fn) {
    for (QvLiveListed* p = Head(); p;) {
      QvLiveListed* const pNext = p->m_pNext;
      fn(static_cast<T&>(*p));
      p = pNext;
    }
  }

protected:
  QvLiveListed() : m_pNext(Head()) {
    if (m_pNext) m_pNext->m_pPrev = this;
    Head() = this;
  }
  ~QvLiveListed() {
    if (m_pPrev)
      m_pPrev->m_pNext = m_pNext;
    else
      Head() = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = m_pPrev;
  }

private:
  static QvLiveListed*& Head() {
    static QvLiveListed* s_pHead = nullptr;
    return s_pHead;
  }
  QvLiveListed* m_pPrev = nullptr;
  QvLiveListed* m_pNext;
};

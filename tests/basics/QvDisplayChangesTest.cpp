// The screens' change signal: every listener told, in the order added, until removed; a listener
// may remove itself or add another while it is told.
#include "basics/QvDisplayChanges.h"

#include <gtest/gtest.h>

#include <string>

TEST(QvDisplayChangesTest, ListenersHearEachChangeInOrderUntilRemoved) {
  std::string heard;
  const QvDisplayChanges::qvListenerId a = QvDisplayChanges::Add_fnListener([&] { heard += "a"; });
  QvDisplayChanges::qvListenerId b = 0;
  b = QvDisplayChanges::Add_fnListener([&] {
    heard += "b";
    // Gone after its first change, and a newcomer that hears only the changes after this one.
    QvDisplayChanges::Remove_Listener(b);
    QvDisplayChanges::Add_fnListener([&] { heard += "c"; });
  });
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  QvDisplayChanges::Notify();
  EXPECT_EQ(heard, "ab");
  QvDisplayChanges::Notify();
  EXPECT_EQ(heard, "abac");
  QvDisplayChanges::Remove_Listener(a);
  QvDisplayChanges::Remove_Listener(a);  // twice is nothing
  heard.clear();
  QvDisplayChanges::Notify();
  EXPECT_EQ(heard, "c");
}

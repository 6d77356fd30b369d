// A folder mounted over another for a test: what a bind mount in a user's lesson looks like to the
// program. The process moves into a mount namespace of its own on the first one (as root, or as
// root of a user namespace of its own where the system lets a user have one), so that nothing is
// mounted for anyone else, and each mount goes with its object.
#pragma once

#include <filesystem>
#include <string>

class QvBindMount {
public:
  QvBindMount(const std::filesystem::path& fsSource, const std::filesystem::path& fsTarget);
  ~QvBindMount();
  QvBindMount(const QvBindMount&) = delete;
  QvBindMount& operator=(const QvBindMount&) = delete;

  // Whether the source shows at the target; otherwise why not (the system allows no namespace).
  bool Get_bMounted() const { return m_bMounted; }
  const std::string& Get_szWhy() const { return m_szWhy; }

private:
  std::filesystem::path m_fsTarget;
  bool m_bMounted = false;
  std::string m_szWhy;
};

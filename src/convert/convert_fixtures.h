// The sample files of old desktop databases for the converter's tests and
// benchmarks: real files beside the repository (VEL_FIXTURES_DIR), read-only;
// a test works on a copy in its own temporary folder.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vel::convert::fixtures {

// VEL_FIXTURES_DIR + "/" + relative ("access/testV2003.mdb", "old/Bahnhof.mdb").
inline std::string FixturePath(const std::string& relative) {
  return std::string(VEL_FIXTURES_DIR) + "/" + relative;
}

// Copies a fixture into `folder` (with a trailing '/') under `name` (default:
// its own file name), writable, and returns the copy's path.
inline std::string CopyFixture(const std::string& relative, const std::string& folder,
                               std::string name = {}) {
  std::filesystem::path from = FixturePath(relative);
  if (name.empty()) name = from.filename().string();
  std::filesystem::path to = folder + name;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace);
  return to.string();
}

}  // namespace vel::convert::fixtures

// The sample files of old desktop databases for the converter's tests and
// benchmarks: real files beside the repository, read-only; a test works on a
// copy in its own temporary folder. The folder is the environment variable
// VEL_FIXTURES_DIR when it is set, else the one the build found (CMake's
// VEL_FIXTURES_DIR, by default ../shared/fixtures beside the clone). A clone
// without them skips the tests that read them (MissingFixtures()).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace vel::convert::fixtures {

// Every sample file the tests read, relative to the folder.
inline constexpr const char* kSampleFiles[] = {"access/testV1997.mdb",   "access/testV2003.mdb",
                                               "access/testV2007.accdb", "access/testEmoticonsV2010.accdb",
                                               "old/Bahnhof.mdb",        "old/Bahnhof.accdb"};

// The folder of the sample files, without a trailing '/'.
inline std::string FixturesDir() {
  const char* overridden = std::getenv("VEL_FIXTURES_DIR");
  return overridden != nullptr && *overridden != '\0' ? overridden : VEL_FIXTURES_DIR;
}

// FixturesDir() + "/" + relative ("access/testV2003.mdb", "old/Bahnhof.mdb").
inline std::string FixturePath(const std::string& relative) { return FixturesDir() + "/" + relative; }

// Empty when every sample file is there; else why a test that reads them is
// skipped, naming the folder (and the files it lacks, when it exists).
inline std::string MissingFixtures() {
  const std::string dir = FixturesDir();
  const std::string hint =
      "; set the environment variable VEL_FIXTURES_DIR to the folder that holds access/ and old/";
  if (!std::filesystem::is_directory(dir))
    return "The folder of the sample databases " + dir + " does not exist" + hint;
  std::string missing;
  for (const char* relative : kSampleFiles) {
    if (std::filesystem::is_regular_file(FixturePath(relative))) continue;
    missing += (missing.empty() ? "" : ", ") + std::string(relative);
  }
  if (missing.empty()) return {};
  return "The folder of the sample databases " + dir + " lacks " + missing + hint;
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

/*
 * Tests the path functions on real temporary folders: the documents override, the choice of
 * documents folder over many home layouts, finding installation data only by the build's marker,
 * the file-name helpers, and the button SilentDialogs picks. Each home layout gets a fresh
 * TempDir, so the cases cannot see each other's folders.
 */
#include "platform/paths.h"
#include "platform/user_dialogs.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vel {
namespace {

TEST(Paths, DocumentsFolderFollowsTheOverrideAndEndsWithASlash) {
  testing::ScopedDocumentsDir docs;
  EXPECT_EQ(GetCommonDocumentsDir(), docs.Path());
  EXPECT_EQ(VelmarotDocumentsDir(), docs.Path() + "Velmarot/");
  ::setenv("VELMAROT_DOCUMENTS_DIR", "/tmp/x", 1);
  // A value without a trailing slash gets one.
  EXPECT_EQ(GetCommonDocumentsDir(), "/tmp/x/");
}

// A home folder with the given folders and, when `userDirs` is not empty, a
// ~/.config/user-dirs.dirs of that text.
struct HomeLayout {
  const char* name;
  std::vector<std::string> folders;  // relative to the home folder
  std::string userDirs;
  std::string documentsVariable;  // "$HOME" replaced by the home folder
  std::string expected;           // relative to the home folder, "" for the home folder itself
};

TEST(Paths, DocumentsFolderFollowsTheDesktopAndKeepsAnEarlierVelmarotFolder) {
  // Example "an earlier Velmarot folder in the home folder": ~/Documents is missing, so the
  // earlier place is the home folder itself. Home holds Velmarot and ~/Dokumente does not, so home
  // wins.
  const HomeLayout cases[] = {
      {"no documents folder", {}, "", "", ""},
      {"the standard one", {"Documents"}, "", "", "Documents/"},
      {"the desktop's, relative to the home folder",
       {"Documents", "Dokumente"}, "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "",
       "Dokumente/"},
      {"the desktop's, absolute", {"Abs/Docs"}, "XDG_DOCUMENTS_DIR=\"$HOME/Abs/Docs\"\n", "", "Abs/Docs/"},
      {"the desktop's set to the home folder", {"Documents"}, "XDG_DOCUMENTS_DIR=\"$HOME\"\n", "", ""},
      {"the desktop's folder missing", {}, "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "", ""},
      {"an unquoted line is not the desktop's", {"Dokumente"}, "XDG_DOCUMENTS_DIR=$HOME/Dokumente\n", "", ""},
      {"the variable before the file", {"Dokumente", "Env"}, "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
       "$HOME/Env", "Env/"},
      {"an earlier Velmarot folder in the home folder", {"Dokumente", "Velmarot"},
       "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "", ""},
      {"an earlier Velmarot folder in ~/Documents", {"Documents/Velmarot", "Dokumente"},
       "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "", "Documents/"},
      {"one in the desktop's folder wins", {"Velmarot", "Dokumente/Velmarot"},
       "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "", "Dokumente/"},
  };
  for (const HomeLayout& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::string home = dir.Path() + "home";
    ASSERT_TRUE(EnsureDirectory(home + "/.config"));
    for (const std::string& f : c.folders) ASSERT_TRUE(EnsureDirectory(home + "/" + f));
    // The temporary stream is flushed and closed at the end of the statement, before
    // DocumentsDirFor reads the file.
    if (!c.userDirs.empty()) std::ofstream(home + "/.config/user-dirs.dirs") << c.userDirs;
    std::string variable = c.documentsVariable;
    // Only a leading "$HOME" is replaced, matching how DocumentsDirFor treats user-dirs.dirs
    // values.
    if (variable.rfind("$HOME", 0) == 0) variable = home + variable.substr(5);
    EXPECT_EQ(DocumentsDirFor(home, home + "/.config", variable), home + "/" + c.expected);
  }
}

TEST(Paths, InstallationDataOnlyInAFolderWithTheBuildsMarker) {
  testing::TempDir dir;
  const std::string root = dir.Path();
  // Each folder gets a template file, so a template alone must not make a folder count. The marker
  // is written only when given.
  auto folder = [&](const std::string& rel, const char* marker) {
    ASSERT_TRUE(EnsureDirectory(root + rel));
    std::ofstream(root + rel + "ZirivoNew17.dat") << "<DATAPACKET/>";
    if (marker) std::ofstream(root + rel + kInstallationDataMarker) << marker;
  };
  ASSERT_TRUE(EnsureDirectory(root + "usr/bin"));
  // Folders that merely exist beside the program, even with a template in
  // them, or with a marker of something else, are not its data.
  folder("usr/data/", nullptr);
  folder("data/", "something else\n");
  // From usr/bin, "../data/" reaches usr/data/, which has no marker, and "../../data/" reaches
  // data/, whose marker has other text.
  EXPECT_EQ(InstallationDataDirFor(root + "usr/bin/"), "");
  EXPECT_EQ(InstallationDataDirFor(""), "");
  // The build's folder (../data/ of build/bin, ../../data/ of a test program).
  folder("data/", "Velmarot installation data 17.0.0\n");
  EXPECT_EQ(InstallationDataDirFor(root + "usr/bin/"), root + "data/");
  // An exeDir without a trailing slash gives the same folder.
  EXPECT_EQ(InstallationDataDirFor(root + "usr/bin"), root + "data/");
  // The installation's folder comes first.
  folder("usr/share/velmarot/", "Velmarot installation data 17.0.0\n");
  EXPECT_EQ(InstallationDataDirFor(root + "usr/bin/"), root + "usr/share/velmarot/");
}

TEST(Paths, FileNameParts) {
  struct Case {
    const char* path;
    const char* newExt;
    const char* changed;
    const char* name;
    const char* ext;
  };
  // The second case has a dot in a folder name but not in the file name, so the file has no
  // extension and ChangeFileExt appends.
  const Case cases[] = {
      {"/a/b/Bahnhof.vlr", ".dat15", "/a/b/Bahnhof.dat15", "Bahnhof.vlr", ".vlr"},
      {"/a/b.c/Bahnhof", ".bak", "/a/b.c/Bahnhof.bak", "Bahnhof", ""},
      {"Bahnhof.alt.vlr", ".bak", "Bahnhof.alt.bak", "Bahnhof.alt.vlr", ".vlr"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeFileExt(c.path, c.newExt), c.changed);
    EXPECT_EQ(ExtractFileName(c.path), c.name);
    EXPECT_EQ(ExtractFileExt(c.path), c.ext);
  }
}

TEST(Dialogs, SilentAnswersWithTheFirstOfferedButton) {
  SilentDialogs d;
  EXPECT_EQ(d.Show(DialogKind::Warning, "", "x", kButtonOk | kButtonCancel), kButtonOk);
  // Yes ranks above No, although No is listed first in the mask.
  EXPECT_EQ(d.Show(DialogKind::Confirmation, "", "x", kButtonNo | kButtonYes), kButtonYes);
  EXPECT_EQ(d.Show(DialogKind::Confirmation, "", "x", kButtonNo | kButtonCancel), kButtonNo);
}

}  // namespace
}  // namespace vel

#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/user_dialogs.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace vel {
namespace {

TEST(Paths, DocumentsFolderFollowsTheOverrideAndEndsWithASlash) {
  testing::ScopedDocumentsDir docs;
  EXPECT_EQ(GetCommonDocumentsDir(), docs.Path());
  EXPECT_EQ(VelmarotDocumentsDir(), docs.Path() + "Velmarot/");
  ::setenv("VELMAROT_DOCUMENTS_DIR", "/tmp/x", 1);
  EXPECT_EQ(GetCommonDocumentsDir(), "/tmp/x/");
}

TEST(Paths, FileNameParts) {
  struct Case {
    const char* path;
    const char* newExt;
    const char* changed;
    const char* name;
    const char* ext;
  };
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

TEST(FileOps, CopyReplacesTheTargetAndRefusesFoldersAndMissingFiles) {
  testing::TempDir dir;
  WriteFileAtomically(dir.File("a"), "neu");
  WriteFileAtomically(dir.File("b"), "alt und länger");
  EXPECT_TRUE(CopyFileShell(dir.File("a"), dir.File("b")));
  EXPECT_EQ(ReadWholeFile(dir.File("b")), "neu");
  EXPECT_FALSE(CopyFileShell(dir.File("fehlt"), dir.File("c")));
  EXPECT_FALSE(FileExists(dir.File("c")));
  EXPECT_FALSE(CopyFileShell(dir.Path(), dir.File("d")));
  EXPECT_TRUE(BackupFile(dir.File("a"), dir.File("b.bak")));
  EXPECT_EQ(ReadWholeFile(dir.File("b.bak")), "neu");
}

TEST(FileOps, AnUncommittedOrFailedWriteLeavesTheOldFile) {
  testing::TempDir dir;
  WriteFileAtomically(dir.File("db.vlr"), "gut");
  {
    AtomicFileWriter w(dir.File("db.vlr"));
    w.Write("halb");
  }  // destroyed without Commit
  EXPECT_EQ(ReadWholeFile(dir.File("db.vlr")), "gut");
  // A write beyond the file-size limit fails; the old file and no temporary remain.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1 << 20;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string big(3 << 20, 'x');
  EXPECT_THROW(WriteFileAtomically(dir.File("db.vlr"), big), std::runtime_error);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(ReadWholeFile(dir.File("db.vlr")), "gut");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(Dialogs, SilentAnswersWithTheFirstOfferedButton) {
  SilentDialogs d;
  EXPECT_EQ(d.Show(DialogKind::Warning, "", "x", kButtonOk | kButtonCancel), kButtonOk);
  EXPECT_EQ(d.Show(DialogKind::Confirmation, "", "x", kButtonNo | kButtonYes), kButtonYes);
  EXPECT_EQ(d.Show(DialogKind::Confirmation, "", "x", kButtonNo | kButtonCancel), kButtonNo);
}

}  // namespace
}  // namespace vel

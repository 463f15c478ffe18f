#include "platform/paths.h"
#include "platform/user_dialogs.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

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

TEST(Dialogs, SilentAnswersWithTheFirstOfferedButton) {
  SilentDialogs d;
  EXPECT_EQ(d.Show(DialogKind::Warning, "", "x", kButtonOk | kButtonCancel), kButtonOk);
  EXPECT_EQ(d.Show(DialogKind::Confirmation, "", "x", kButtonNo | kButtonYes), kButtonYes);
  EXPECT_EQ(d.Show(DialogKind::Confirmation, "", "x", kButtonNo | kButtonCancel), kButtonNo);
}

}  // namespace
}  // namespace vel

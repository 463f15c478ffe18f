/*
 * Checks the parser case by case (action, collected files and error text), then the version and
 * error texts, and then what AnswerCommandLine writes for each action. The answers go to temporary
 * streams, which are read back afterwards.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vel {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OptionsAndFiles) {
  struct Case {
    std::vector<std::string> args;
    std::size_t maxFiles;
    Action action;
    std::vector<std::string> files;
    std::string error;
  };
  // The maxFiles column lets the same file pass or fail: "a.vlr" runs with a limit of 1 and fails
  // with a limit of 0, and that message names the file.
  const Case cases[] = {
      {{}, 1, Action::Run, {}, ""},
      {{"Bahnhof.vlr"}, 1, Action::Run, {"Bahnhof.vlr"}, ""},
      {{"a.vlr", "b.vlr"}, 1, Action::Fail, {}, "takes at most 1 file, got 2"},
      {{"a.vlr"}, 0, Action::Fail, {}, "takes no file, got 'a.vlr'"},
      {{"--help"}, 1, Action::ShowHelp, {}, ""},
      {{"a.vlr", "-h"}, 1, Action::ShowHelp, {}, ""},
      // Help and version win over what else is wrong.
      {{"--bogus", "--version"}, 0, Action::ShowVersion, {}, ""},
      {{"--version", "--help"}, 0, Action::ShowHelp, {}, ""},
      {{"--bogus"}, 1, Action::Fail, {}, "unknown option '--bogus'"},
      {{"-x", "a.vlr"}, 1, Action::Fail, {}, "unknown option '-x'"},
      // After "--" everything is a file, an option's name too.
      {{"--", "-x.vlr"}, 1, Action::Run, {"-x.vlr"}, ""},
      {{"--", "--help"}, 1, Action::Run, {"--help"}, ""},
      {{"-"}, 1, Action::Run, {"-"}, ""},
  };
  for (const Case& c : cases) {
    // The first argument labels failures, with "(none)" for an empty list, where calling front()
    // would be undefined.
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
    const CommandLine line = ParseCommandLine(c.args, c.maxFiles);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.files, c.files);
    EXPECT_EQ(line.error, c.error);
  }
}

TEST(CommandLine, VersionAndErrorTexts) {
  // Only the form major.minor.patch is checked, so any version number the build sets passes.
  const std::string version = ProgramVersion();
  // major.minor.patch, digits only.
  ASSERT_EQ(std::count(version.begin(), version.end(), '.'), 2);
  EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos);
  EXPECT_EQ(VersionText("Zirivo"), "Zirivo (Velmarot) " + version + "\n");
  EXPECT_EQ(CommandLineErrorText("VMConvert", "unknown option '-x'"),
            "VMConvert: unknown option '-x'\nTry 'VMConvert --help' for more information.\n");
}

// The text a stream received.
std::string Written(std::FILE* f) {
  // After writing, the position is at the end of the stream; rewinding lets the whole text be read
  // back.
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(CommandLine, AnswersWithTextAndExitCode) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> code;
    std::string out, err;
  };
  const Case cases[] = {
      {{"--help"}, 0, "HELP\n", ""},
      {{"--version"}, 0, VersionText("Zirivo"), ""},
      {{"--nope"}, 2, "", CommandLineErrorText("Zirivo", "unknown option '--nope'")},
      {{"a.vlr"}, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    // Temporary files receive what AnswerCommandLine writes, so each stream can be compared on its
    // own; both are closed after each case.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);
    // The parser runs with a limit of one file, so "a.vlr" gives Run, nothing is written to either
    // stream, and the result is std::nullopt.
    EXPECT_EQ(AnswerCommandLine(ParseCommandLine(c.args, 1), "Zirivo", "HELP\n", out, err), c.code);
    EXPECT_EQ(Written(out), c.out);
    EXPECT_EQ(Written(err), c.err);
    std::fclose(out);
    std::fclose(err);
  }
}

}  // namespace
}  // namespace vel

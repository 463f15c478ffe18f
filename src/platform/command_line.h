// The command lines of the programs: the options every program takes
// ("-h"/"--help", "--version") and the files it is given. Both programs
// answer --help and --version before they open a window, so both work in a
// terminal without a display; the platform's own window options (Qt's
// "-platform", "-style", ...) are removed by the application object before
// the remaining arguments are checked.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vel {

// The version of the programs, "17.0.0": the project version of the build,
// the one place the about box, the package and these texts take it from.
const char* ProgramVersion();

struct CommandLine {
  enum class Action { Run, ShowHelp, ShowVersion, Fail };
  Action action = Action::Run;
  std::vector<std::string> files;  // the arguments that are no option, in order
  std::string error;               // for Fail: what is wrong, without the program's name
};

// Reads `args` (without the program's name). "-h"/"--help" anywhere gives
// ShowHelp, else "--version" anywhere ShowVersion; otherwise any other
// argument beginning with '-' (before a "--", which ends the options) or
// more than `maxFiles` files give Fail, and the rest Run with the files.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::size_t maxFiles);

// "<program> (Velmarot) 17.0.0\n", the answer to --version.
std::string VersionText(const std::string& program);

// "<program>: <error>\nTry '<program> --help' for more information.\n".
std::string CommandLineErrorText(const std::string& program, const std::string& error);

// What the program answers to `line` without starting: `helpText` or
// VersionText(program) on `out` (exit code 0), CommandLineErrorText on `err`
// (exit code 2); std::nullopt for Run, when the program goes on.
std::optional<int> AnswerCommandLine(const CommandLine& line, const std::string& program,
                                     const char* helpText, std::FILE* out, std::FILE* err);

}  // namespace vel

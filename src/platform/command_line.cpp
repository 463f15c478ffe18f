/*
 * Parses the arguments in two passes. The first looks only for help and version, so those win over
 * any other error; the second sorts options from files and checks how many files there are.
 * AnswerCommandLine turns the result into output and an exit code, and leaves Run to the caller.
 */
#include "platform/command_line.h"

namespace vel {

const char* ProgramVersion() { return VEL_PROGRAM_VERSION; }

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::size_t maxFiles) {
  CommandLine line;
  for (const std::string& a : args) {
    // The first pass stops at "--" so that a file named like an option after it, such as "--help",
    // is not taken as help.
    if (a == "--") break;
    if (a == "-h" || a == "--help") {
      line.action = CommandLine::Action::ShowHelp;
      return line;
    }
    // The scan goes on after "--version" because a later "-h" still wins.
    if (a == "--version") line.action = CommandLine::Action::ShowVersion;
  }
  if (line.action == CommandLine::Action::ShowVersion) return line;
  bool options = true;
  for (const std::string& a : args) {
    if (options && a == "--") {
      options = false;
    } else if (options && a.size() > 1 && a[0] == '-') {
      line.action = CommandLine::Action::Fail;
      line.error = "unknown option '" + a + "'";
      return line;
    } else {
      line.files.push_back(a);
    }
  }
  if (line.files.size() > maxFiles) {
    line.action = CommandLine::Action::Fail;
    // With a limit of 0 the message names the first file; otherwise it gives both counts. The
    // files are cleared, so a Fail never carries any.
    line.error = maxFiles == 0 ? "takes no file, got '" + line.files.front() + "'"
                               : "takes at most " + std::to_string(maxFiles) + " file, got " +
                                     std::to_string(line.files.size());
    line.files.clear();
  }
  return line;
}

std::string VersionText(const std::string& program) {
  return program + " (Velmarot) " + ProgramVersion() + "\n";
}

std::string CommandLineErrorText(const std::string& program, const std::string& error) {
  return program + ": " + error + "\nTry '" + program + " --help' for more information.\n";
}

std::optional<int> AnswerCommandLine(const CommandLine& line, const std::string& program,
                                     const char* helpText, std::FILE* out, std::FILE* err) {
  switch (line.action) {
    case CommandLine::Action::ShowHelp:
      std::fputs(helpText, out);
      return 0;
    case CommandLine::Action::ShowVersion:
      std::fputs(VersionText(program).c_str(), out);
      return 0;
    case CommandLine::Action::Fail:
      std::fputs(CommandLineErrorText(program, line.error).c_str(), err);
      // Exit code 2 marks a usage error; help and version end with 0.
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  return std::nullopt;
}

}  // namespace vel

// vmconvert-run OLD [--answer yes|no] [--pause-ms N]: converts an old project
// database as VMConvert does (template from the documents folder's
// "Velmarot/Dat/", provided from the installation data when missing) and
// prints each log line as "value<TAB>text"; a line break inside a text is
// printed as \r or \n, a backslash as \\. --answer is the reply to the
// overwrite question (default no), --pause-ms the wait after each table
// (default 1000). Exit code 0 converted, 1 failed, 3 declined, 2 wrong usage.
#include <charconv>
#include <cstdio>
#include <string>

#include "convert/convert_module.h"
#include "convert/old_structure.h"
#include "platform/paths.h"

namespace {

class PrintingHost : public vel::convert::ConvertHost {
 public:
  explicit PrintingHost(vel::DialogButton answer) : answer_(answer) {}
  void UpdateProgress(const std::string& text, int value) override {
    std::string line;
    for (char c : text) {
      if (c == '\\')
        line += "\\\\";
      else if (c == '\r')
        line += "\\r";
      else if (c == '\n')
        line += "\\n";
      else
        line += c;
    }
    std::printf("%d\t%s\n", value, line.c_str());
    std::fflush(stdout);
  }
  vel::DialogButton Confirm(const std::string&) override { return answer_; }

 private:
  vel::DialogButton answer_;
};

int Usage() {
  std::fprintf(stderr, "usage: vmconvert-run OLD [--answer yes|no] [--pause-ms N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string old;
  vel::DialogButton answer = vel::kButtonNo;
  long pause = 1000;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--answer" && i + 1 < argc) {
      std::string v = argv[++i];
      if (v != "yes" && v != "no") return Usage();
      answer = v == "yes" ? vel::kButtonYes : vel::kButtonNo;
    } else if (a == "--pause-ms" && i + 1 < argc) {
      std::string v = argv[++i];
      auto r = std::from_chars(v.data(), v.data() + v.size(), pause);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || pause < 0) return Usage();
    } else if (old.empty() && !a.empty() && a[0] != '-') {
      old = a;
    } else {
      return Usage();
    }
  }
  if (old.empty()) return Usage();
  const std::string dataPath = vel::VelmarotDocumentsDir() + "Dat/";
  vel::ProvideInstallationFiles({vel::convert::kConvertTemplateFile}, dataPath);
  PrintingHost host(answer);
  vel::convert::TXMLConvertDataModule module(dataPath, host, std::chrono::milliseconds(pause));
  switch (module.ConvertDB(old)) {
    case vel::convert::kConvertOk: return 0;
    case vel::convert::kConvertDeclined: return 3;
    default: return 1;
  }
}

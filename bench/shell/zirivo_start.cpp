// zirivo-start: the time from starting Zirivo to its start dialog on a large
// project, beside the time of a bare Qt window, as whole processes.
//
//   zirivo-start [--megabytes N] [--pairs N]
//
// generates the bench project of about N MB (95 by default), writes a
// settings file that names it into a temporary documents folder and then runs
// itself N times (11 by default) in each of two roles, one right after the
// other with the order alternating: "zirivo" starts the program exactly as
// Zirivo does (same start path, same registered windows) and ends the process
// as soon as the start dialog has been painted; "bare" shows a plain QWidget
// and ends as soon as it has been painted. Prints each pair and the medians
// and the median of the ratios. The platform is "offscreen" unless
// QT_QPA_PLATFORM names another.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../bench_project.h"
#include "data/project_list_probe.h"
#include "shell/app_settings.h"
#include "shell/program.h"
#include "shell/start_dialog.h"
#include "zirivo_windows.h"

extern char** environ;

namespace {

constexpr int kShown = 0;
constexpr int kNotShown = 3;

// Ends the process once a window of type W and every visible widget in it
// have been painted: the moment the user sees it whole. Each paint event of
// the window is handled here (as it would be) so that the end follows it.
template <typename W>
class EndWhenPainted : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(object);
    W* window = qobject_cast<W*>(widget->window());
    if (!window) return false;
    widget->removeEventFilter(this);
    qApp->removeEventFilter(this);
    static_cast<QObject*>(widget)->event(event);
    qApp->installEventFilter(this);
    painted_.insert(widget);
    if (!painted_.contains(window)) return true;
    for (QWidget* child : window->template findChildren<QWidget*>())
      if (child->isVisible() && !child->size().isEmpty() && !painted_.contains(child)) return true;
    std::fflush(stdout);
    std::_Exit(kShown);
  }

 private:
  QSet<QWidget*> painted_;
};

int RunZirivoRole(int argc, char** argv) {
  QGuiApplication::setDesktopFileName(QStringLiteral("velmarot-zirivo"));
  auto* filter = new EndWhenPainted<vel::shell::TSplashForm>;
  vel::shell::RunZirivo(argc, argv, [filter](vel::shell::TMainForm& main) {
    qApp->installEventFilter(filter);
    vel::zirivo::RegisterZirivoWindows(main);
  });
  return kNotShown;
}

int RunBareRole(int argc, char** argv) {
  QApplication app(argc, argv);
  EndWhenPainted<QWidget> filter;
  app.installEventFilter(&filter);
  QWidget window;
  window.resize(640, 480);
  window.show();
  app.exec();
  return kNotShown;
}

// Runs this program in `role`; seconds from the spawn to the exit, or a
// negative value when the role did not reach its window.
double TimeRole(const char* self, const char* role) {
  using Clock = std::chrono::steady_clock;
  char* args[] = {const_cast<char*>(self), const_cast<char*>("--role"), const_cast<char*>(role), nullptr};
  const auto t0 = Clock::now();
  pid_t pid;
  if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto t1 = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != kShown) return -1;
  return std::chrono::duration<double>(t1 - t0).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && std::strcmp(argv[1], "--role") == 0) {
    alarm(120);  // a role that never shows its window does not hang the run
    int one = 1;
    if (std::strcmp(argv[2], "zirivo") == 0) return RunZirivoRole(one, argv);
    if (std::strcmp(argv[2], "bare") == 0) return RunBareRole(one, argv);
    return 2;
  }
  int megabytes = 95, pairs = 11;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--megabytes") == 0) megabytes = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--pairs") == 0) pairs = std::atoi(argv[i + 1]);
  }
  const std::string project = vel::bench::BenchFiles::Get().Project(megabytes);
  // The documents folder and the per-user settings of the children: their own.
  const std::string docs = vel::bench::BenchFiles::Get().Dir() + "/docs";
  std::filesystem::create_directories(docs + "/Velmarot");
  std::filesystem::create_directories(docs + "/config");
  setenv("VELMAROT_DOCUMENTS_DIR", docs.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (docs + "/config").c_str(), 1);
  if (!vel::shell::WriteZirivoIni(docs + "/Velmarot/Zirivo.ini", project, "17", -1, -1)) {
    std::fprintf(stderr, "the settings file could not be written\n");
    return 1;
  }
  std::printf("project %s: %.1f MB\n", project.c_str(), std::filesystem::file_size(project) / 1e6);
  {
    // What the start dialog waits for: the probe of its project list.
    std::vector<double> probes;
    std::size_t projects = 0;
    for (int i = 0; i < 5; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      const auto listed = vel::data::ProbeProjectList(project);
      probes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      projects = listed ? listed->size() : 0;
    }
    std::printf("project list probe: %.1f ms, %zu projects\n", Median(probes) * 1e3, projects);
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // One of each first: the file in the page cache, the libraries loaded.
  if (TimeRole(self.c_str(), "zirivo") < 0 || TimeRole(self.c_str(), "bare") < 0) {
    std::fprintf(stderr, "a role did not show its window\n");
    return 1;
  }
  std::vector<double> ours, bare, ratios;
  for (int i = 0; i < pairs; ++i) {
    const bool oursFirst = i % 2 == 0;
    const double a = TimeRole(self.c_str(), oursFirst ? "zirivo" : "bare");
    const double b = TimeRole(self.c_str(), oursFirst ? "bare" : "zirivo");
    const double o = oursFirst ? a : b, w = oursFirst ? b : a;
    if (o < 0 || w < 0) {
      std::fprintf(stderr, "a role did not show its window\n");
      return 1;
    }
    ours.push_back(o);
    bare.push_back(w);
    ratios.push_back(o / w);
    std::printf("pair %2d: start dialog %.3f s, bare window %.3f s\n", i + 1, o, w);
  }
  std::printf("median: start dialog %.3f s, bare window %.3f s, ratio %.2f\n", Median(ours), Median(bare),
              Median(ratios));
  return 0;
}

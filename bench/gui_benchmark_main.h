// The main function of a benchmark that draws with QtGui: the offscreen
// platform unless another one is asked for, the GUI application (fonts,
// images), then Google Benchmark's own arguments and runs.
#pragma once

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace vel {

inline int RunGuiBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vel

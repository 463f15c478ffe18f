// Page output for the drivers that draw graphs (graph-render, optim-run):
// the picture of a paint procedure rendered as graph output renders it
// (page set-up, one recording) and written as PNG, PDF or Enhanced
// Metafile, on an A4 sheet of a printer at a chosen resolution that prints
// all of it.
//
// --png OUT, --pdf OUT, --emf OUT: the files of the page (each its own
// rendering).
// --page SPEC: comma-separated settings of the page set-up, any of
//   dpi=N (the printer's dots per inch, default 600), landscape, gain=N
//   (Zesileni, default 5), letter=N (letter height in mm, default 3), frame
//   ("mit Rahmen"), preset=standard|voll|max|obere|mittlere|untere (default:
//   the full page of a picture file).
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "graphics/graph_context.h"
#include "graphics/output/fake_printer.h"
#include "graphics/output/graph_output.h"
#include "graphics/output/graph_tools.h"

namespace vel::graphics::driver {

struct PageOptions {
  int dpi = 600;
  bool landscape = false;
  int gain = 5;
  int letter = 3;
  bool frame = false;
  std::optional<PagePreset> preset;
};

inline bool ParsePageNumber(const std::string& text, int lo, int hi, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || v < lo || v > hi) return false;
  value = static_cast<int>(v);
  return true;
}

inline bool ParsePageOptions(const std::string& spec, PageOptions& o) {
  std::stringstream in(spec);
  std::string item;
  while (std::getline(in, item, ',')) {
    const std::size_t eq = item.find('=');
    const std::string key = item.substr(0, eq), value = eq == std::string::npos ? "" : item.substr(eq + 1);
    if (key == "landscape" && value.empty()) {
      o.landscape = true;
    } else if (key == "frame" && value.empty()) {
      o.frame = true;
    } else if (key == "dpi") {
      if (!ParsePageNumber(value, 72, 2400, o.dpi)) return false;
    } else if (key == "gain") {
      if (!ParsePageNumber(value, 1, 20, o.gain)) return false;
    } else if (key == "letter") {
      if (!ParsePageNumber(value, 2, 20, o.letter)) return false;
    } else if (key == "preset") {
      const char* names[] = {"standard", "voll", "max", "obere", "mittlere", "untere"};
      bool found = false;
      for (int i = 0; i < 6; ++i)
        if (value == names[i]) {
          o.preset = static_cast<PagePreset>(i);
          found = true;
        }
      if (!found) return false;
    } else if (!item.empty()) {
      return false;
    }
  }
  return true;
}

// The page outputs asked for on a command line.
struct PageRequest {
  PageOptions options;
  bool pageGiven = false;  // --page was given
  std::string png, pdf, emf;
  bool Any() const { return !png.empty() || !pdf.empty() || !emf.empty(); }
};

inline constexpr const char* kPageUsage =
    "[--png OUT] [--pdf OUT] [--emf OUT] [--page dpi=N,landscape,gain=N,letter=N,frame,"
    "preset=standard|voll|max|obere|mittlere|untere]";

enum class PageOptionTaken { No, Yes, Wrong };

// Takes option `name` with its value when it is one of the page options
// (--png only with withPng); Wrong for a SPEC that cannot be read.
inline PageOptionTaken TakePageOption(const std::string& name, const std::string& value, bool withPng,
                                      PageRequest& r) {
  if (name == "--page") {
    r.pageGiven = true;
    return ParsePageOptions(value, r.options) ? PageOptionTaken::Yes : PageOptionTaken::Wrong;
  }
  std::string* file = name == "--pdf"                ? &r.pdf
                      : name == "--emf"              ? &r.emf
                      : (withPng && name == "--png") ? &r.png
                                                     : nullptr;
  if (file == nullptr) return PageOptionTaken::No;
  *file = value;
  return PageOptionTaken::Yes;
}

// Answers the page set-up with the options and OK.
class OptionsPrompt : public PageSetupPrompt {
 public:
  explicit OptionsPrompt(const PageOptions& o) : o_(o) {}
  bool Confirm(PageSetup& s) override {
    if (o_.landscape && s.PrintOrient != PageOrientation::Landscape)
      s.ChooseOrientation(PageOrientation::Landscape);
    s.CheckPreset(o_.preset.value_or(PagePreset::Voll));
    s.VyskaPisma = o_.letter;
    s.FrameOn = o_.frame;
    s.Zesileni = o_.gain;
    return true;
  }

 private:
  PageOptions o_;
};

// The files asked for (empty names are left out), each from its own
// rendering; prints each one's size and time. Throws on a failure.
inline void WritePageOutputs(DrawingState& draw, const TextMetrics& metrics,
                             const std::function<void()>& paint, OutputPicture& picture, const PageOptions& o,
                             const std::string& png, const std::string& pdf, const std::string& emf) {
  const auto dots = [&](int mm) { return PageSetup::MmToDots(mm, o.dpi); };
  FakePrinter printer(FakePrinter::Sheet(o.dpi, dots(210), dots(297), 0, 0, dots(210), dots(297)));
  PageSetup setup(printer);
  OptionsPrompt prompt(o);
  SilentDialogs dialogs;
  GraphOutput output(draw, metrics, setup, prompt, printer, dialogs);
  using Clock = std::chrono::steady_clock;
  const auto run =
      [&](const std::string& file, const char* kind,
          bool (GraphOutput::*save)(const std::string&, const GraphOutput::PaintProcedure&, OutputPicture&)) {
        if (file.empty()) return;
        const auto t0 = Clock::now();
        (output.*save)(file, paint, picture);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        const OutputPage page = PageFor(setup);
        std::printf("%s %s: page %dx%d, font %d, %.1f ms\n", kind, file.c_str(), page.Width, page.Height,
                    page.FontSize, ms);
      };
  run(png, "png", &GraphOutput::SaveGraphPng);
  run(pdf, "pdf", &GraphOutput::SaveGraphPdf);
  run(emf, "emf", &GraphOutput::SaveGraphMetafile);
}

// The files of the request, of the picture that context shows now (its
// installed paint procedure).
inline void WritePageOutputs(GraphContext& context, const TextMetrics& metrics, const PageRequest& r) {
  ContextPagePicture picture(context);
  const std::function<void()> paint = context.Draw.PaintProc;
  WritePageOutputs(context.Draw, metrics, paint, picture, r.options, r.png, r.pdf, r.emf);
}

}  // namespace vel::graphics::driver

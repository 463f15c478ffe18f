// The page set-up form ("Preview"): the modal form shown before every print
// and picture export of a graph. It presents a PageSetup: the preview of the
// sheet with its printable area and the frame (dragged with the mouse), the
// orientation, the preset frames, the margins, frame width and height and
// the letter height with their up-downs, and "mit Rahmen". Every action goes
// to the PageSetup and the form then shows its state again; OK and Cancel
// only tell the caller whether to produce the output.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <array>

#include "graphics/dialogs/number_edit.h"
#include "graphics/output/graph_output.h"
#include "graphics/output/page_setup.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {

// The preview of the sheet; the mouse drags the frame.
class PagePreview : public QWidget {
  Q_OBJECT

 public:
  PagePreview(PageSetup& setup, const TextMetrics& metrics, QWidget* parent = nullptr);
  void Bind(PageSetup& setup) { setup_ = &setup; }

 signals:
  // The frame was dragged: the edits show new margins.
  void frameDragged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PageSetup* setup_;
  const TextMetrics& metrics_;
};

class PageSetupForm : public QDialog, public PageSetupPrompt {
  Q_OBJECT

 public:
  // screenScale: the screen's pixels per inch / 96 (the client area grows
  // with it, in thirteenths).
  PageSetupForm(PageSetup& setup, const TextMetrics& metrics, double screenScale = 1.0,
                QWidget* parent = nullptr);
  ~PageSetupForm() override;

  // Shows the form modally for setup; true for OK.
  bool Confirm(PageSetup& setup) override;

  // The controls, for tests.
  NumberEdit* Edit(PageEdit edit) const { return edits_[static_cast<std::size_t>(edit)]->Edit(); }
  UpDownEdit* UpDown(PageEdit edit) const { return edits_[static_cast<std::size_t>(edit)]; }
  QRadioButton* Preset(PagePreset preset) const { return presets_[static_cast<std::size_t>(preset)]; }
  QRadioButton* Portrait() const { return portrait_; }
  QRadioButton* Landscape() const { return landscape_; }
  QCheckBox* FrameBox() const { return frame_; }
  PagePreview* Preview() const { return preview_; }

 private:
  // Shows the PageSetup's state in every control, without change signals.
  void ShowState();
  void AddEdit(QWidget* parent, PageEdit edit, const QString& label, int x, int y, int width);

  PageSetup* setup_;
  PagePreview* preview_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
  QCheckBox* frame_;
  std::array<QRadioButton*, 6> presets_{};
  std::array<UpDownEdit*, 8> edits_{};
  QButtonGroup* presetGroup_;
};

}  // namespace vel::graphics

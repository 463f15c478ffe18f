// The graph settings dialog ("Einstellungen"): the view boxes above, a page
// per axis below (animation, distance, speed, acceleration, time) with the
// ranges, steps, "Manuell eingestellt" boxes, the pen samples, colours and
// widths, and "OK". It presents a GraphSettings: every click, page change,
// edit and colour goes there and the dialog then shows its state again
// (edit texts written without change signals). The close box closes it as
// well, storing only the page in view.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <functional>
#include <optional>

#include "graphics/dialogs/number_edit.h"
#include "graphics/output/graph_settings.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {

// The sample box of a page: the page's pen on the diagrams' background.
class PenSample : public QWidget {
 public:
  PenSample(GraphSettings& settings, GraphPage page, const TextMetrics& metrics, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GraphSettings& settings_;
  GraphPage page_;
  const TextMetrics& metrics_;
};

class GraphDialog : public QDialog {
  Q_OBJECT

 public:
  // The colour dialog: the colour chosen, none when cancelled. The program
  // asks QColorDialog; tests answer from a script.
  using ColourChooser = std::function<std::optional<TColor>(TColor initial, QWidget* parent)>;

  GraphDialog(GraphSettingsTarget target, GraphSettingsHost& host, const TextMetrics& metrics,
              QWidget* parent = nullptr);
  ~GraphDialog() override;

  // Shows the dialog modally; the graph window repaints afterwards.
  int Exec();
  void SetColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }

  GraphSettings& Settings() { return settings_; }
  // The controls, for tests.
  NumberEdit* Edit(int edit) const { return edits_.at(static_cast<std::size_t>(edit)); }
  QCheckBox* ViewBoxOf(ViewBox box) const { return view_[static_cast<std::size_t>(box)]; }
  QCheckBox* ManualBox(int box) const { return manual_.at(static_cast<std::size_t>(box)); }
  QTabWidget* Pages() const { return pages_; }
  QPushButton* ColourButton(int pen) const { return pen == 1 ? colour1_ : colour2_; }
  QPushButton* OkButton() const { return ok_; }

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The dialog's parts, top to bottom, and the page changes it follows.
  void BuildViewBoxes();
  void BuildPages();
  void FollowThePages();
  void BuildOk();
  QWidget* AddPage(GraphPage page, const QString& caption);
  void AddNumber(QWidget* page, int edit, const QString& label, int x);
  // The edit's focus and change signals go to the settings.
  void Connect(NumberEdit* e, int edit);
  void AddManual(QWidget* page, int box, int x, int width);
  void AddWidth(QWidget* page, int edit);
  QPushButton* AddColour(QWidget* page, int pen);
  void ChooseColour(int pen);
  // Shows the settings' state in every control, without change signals.
  void ShowState();

  GraphSettings settings_;
  const TextMetrics& metrics_;
  ColourChooser chooseColour_;
  QTabWidget* pages_ = nullptr;
  std::array<QCheckBox*, 7> view_{};
  std::array<QCheckBox*, kManualBoxes + 1> manual_{};
  std::array<NumberEdit*, kGraphEdits + 1> edits_{};
  std::array<PenSample*, 5> samples_{};
  QPushButton* colour1_ = nullptr;
  QPushButton* colour2_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace vel::graphics

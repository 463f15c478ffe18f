// Helpers of the shell's Qt tests: a private documents folder and per-user
// store, and fixture databases written with the project builder.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "data/packet.h"
#include "data/project_builder.h"
#include "data/project_schema.h"
#include "platform/paths.h"
#include "shell/child_window.h"
#include "shell/main_window.h"
#include "testing/test_support.h"

namespace vel::shell::testing {

// The documents folder (VELMAROT_DOCUMENTS_DIR) and the per-user store
// (QSettings, user scope) in temporary folders for the lifetime of the object.
class ShellTestEnvironment {
 public:
  ShellTestEnvironment() {
    // The installation data of the build tree (the test programs live two
    // to four folders below it).
    std::string up = ExecutableDir() + "../";
    for (int depth = 1; depth <= 4; ++depth, up += "../") {
      const std::string data = up + "data/";
      if (FileExists(data + "ZirivoNew17.dat")) {
        ::setenv("VELMAROT_DATA_DIR", data.c_str(), 1);
        break;
      }
    }
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(registry_.Path()));
  }
  std::string DocumentsDir() const { return documents_.Path(); }
  std::string VelmarotDir() const { return documents_.Path() + "Velmarot/"; }
  std::string RegistryDir() const { return registry_.Path(); }

 private:
  vel::testing::ScopedDocumentsDir documents_;
  vel::testing::TempDir registry_;
};

// Ids of the standard fixture (MaxAutoInc 100 before the rows are added).
struct FixtureIds {
  std::int32_t alpha = 0, beta = 0, gamma = 0;  // projects, by name
  std::int32_t alphaCaseA = 0, alphaCaseB = 0;  // cases of Alpha ("Fall A", "Fall B")
  std::int32_t gammaCase = 0;
  std::int32_t maxAutoInc = 0;  // the counter after the fixture
};

// Writes a database with the projects "Beta", "Alpha", "Gamma" (stored in this
// order; the main module presents them by name). Alpha holds a gradient
// variant with two sections, a track, two cases ("Fall B" stored before
// "Fall A") and one stored experiment with trace rows under "Fall A"; Gamma
// one case; Beta nothing.
inline FixtureIds WriteFixtureDatabase(const std::string& path) {
  using data::Value;
  std::unique_ptr<data::Tree> tree = data::MakeEmptyProjectTree();
  data::ProjectBuilder b(*tree);
  b.Set(b.Root(), {{"MaxAutoInc", Value::Int(100)}, {"Info", Value::Text("Testdatenbank")}});
  FixtureIds ids;
  data::Row& beta = b.Add(b.Root(), "Projekten", {{"ProjektName", Value::Text("Beta")}});
  data::Row& alpha = b.Add(b.Root(), "Projekten", {{"ProjektName", Value::Text("Alpha")}});
  data::Row& gamma = b.Add(b.Root(), "Projekten", {{"ProjektName", Value::Text("Gamma")}});
  ids.beta = data::ProjectBuilder::Id(beta, "ID_Projekt");
  ids.alpha = data::ProjectBuilder::Id(alpha, "ID_Projekt");
  ids.gamma = data::ProjectBuilder::Id(gamma, "ID_Projekt");
  data::Row& neig = b.Add(alpha, "Neigung", {{"Name", Value::Text("N1")}});
  b.Add(neig, "NeigAbsch", {{"Xu", Value::Float(0)}, {"Xo", Value::Float(50)}});
  b.Add(neig, "NeigAbsch", {{"Xu", Value::Float(50)}, {"Xo", Value::Float(120)}});
  data::Row& gleis = b.Add(alpha, "Gleis", {{"Name", Value::Text("G1")}});
  const std::int32_t gleisId = data::ProjectBuilder::Id(gleis, "ID_Gleis");
  data::Row& caseB =
      b.Add(alpha, "SimulationsFall", {{"Name", Value::Text("Fall B")}, {"ID_Gleis", Value::Int(gleisId)}});
  data::Row& caseA =
      b.Add(alpha, "SimulationsFall", {{"Name", Value::Text("Fall A")}, {"ID_Gleis", Value::Int(gleisId)}});
  ids.alphaCaseA = data::ProjectBuilder::Id(caseA, "ID_Simulationsfall");
  ids.alphaCaseB = data::ProjectBuilder::Id(caseB, "ID_Simulationsfall");
  data::Row& result = b.Add(caseA, "SimFallResult", {{"SimExpName", Value::Text("Exp 1")}});
  for (int i = 1; i <= 3; ++i) b.Add(result, "ResTracing", {{"Schritt", Value::Int(i)}});
  data::Row& gammaCase = b.Add(gamma, "SimulationsFall", {{"Name", Value::Text("Fall G")}});
  ids.gammaCase = data::ProjectBuilder::Id(gammaCase, "ID_Simulationsfall");
  ids.maxAutoInc = static_cast<std::int32_t>(b.Root().Cell(b.Root().Def().IndexOf("MaxAutoInc")).AsInt());
  data::WritePacketFile(*tree, path, data::PacketMode::Utf8);
  return ids;
}

// An empty database of the current structure.
inline void WriteEmptyDatabase(const std::string& path) {
  data::WritePacketFile(*data::MakeEmptyProjectTree(), path, data::PacketMode::Utf8);
}

// Counts the rows of a table anywhere in a database file.
inline int CountRows(const std::string& path, const std::string& table) {
  std::unique_ptr<data::Tree> tree = data::ReadPacketFile(path);
  std::function<int(const data::RowList&)> count = [&](const data::RowList& list) {
    int n = list.Def().name == table ? list.Count() : 0;
    for (int r = 0; r < list.Count(); ++r) {
      const data::Row* row = list.At(r);
      for (int c = 0; c < row->Def().ColumnCount(); ++c)
        if (row->Def().Column(c).type == data::FieldType::Nested) n += count(row->NestedRows(c));
    }
    return n;
  };
  return count(tree->Root());
}

// A child window standing in for the windows the other libraries register:
// it counts the reloads of its project and records when it closes.
class FakeChild : public TChildAncestorForm {
 public:
  explicit FakeChild(ChildWindowKind kind, std::vector<std::string>* closeLog = nullptr)
      : TChildAncestorForm(kind), closeLog_(closeLog) {
    setWidget(new QLabel(NamesOf(kind).component));
    setWindowTitle(NamesOf(kind).component);
    resize(300, 200);
    connect(this, &TChildAncestorForm::childClosed, this, [this] {
      if (closeLog_) closeLog_->push_back(objectName().toStdString());
    });
  }
  void ReloadProject() override { ++reloads; }
  int reloads = 0;

 private:
  std::vector<std::string>* closeLog_;
};

// Registers a FakeChild for every kind of child window.
inline void RegisterFakeWindows(TMainForm& main, std::vector<std::string>* closeLog = nullptr) {
  for (ChildWindowKind kind : {ChildWindowKind::DataEdit, ChildWindowKind::SimLauf, ChildWindowKind::Optim,
                               ChildWindowKind::Vysledky, ChildWindowKind::GrPlocha})
    main.RegisterChildWindow(kind, [kind, closeLog](TMainForm&) { return new FakeChild(kind, closeLog); });
}

// Runs `answer` on the modal dialog of type D that the next call opens. When
// the answer leaves the dialog open, it is rejected, so a test never hangs;
// `seen` tells whether the dialog appeared.
template <class D, class F>
void WhenModal(F answer, bool* seen = nullptr) {
  QTimer::singleShot(0, [answer, seen] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (seen) *seen = dialog != nullptr;
    if (!dialog) return;
    answer(dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

// Answers the program's message boxes as a user does, with real input: every
// box that comes up is answered by a mouse click on its button `button` (its
// default button when it has none such) or by the key Return. A box still
// open one tick after its answer ignored the input: it is counted in
// Ignored() and closed, so that a test never hangs.
class MessageBoxAnswerer {
 public:
  enum class By { Mouse, Key };
  explicit MessageBoxAnswerer(By by, QMessageBox::StandardButton button = QMessageBox::Ok)
      : by_(by), button_(button) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  // How the next boxes are answered.
  void Answer(By by, QMessageBox::StandardButton button = QMessageBox::Ok) {
    by_ = by;
    button_ = button;
  }
  const QStringList& Texts() const { return texts_; }
  int Ignored() const { return ignored_; }

 private:
  void Tick() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    if (box == answered_.data()) {
      ++ignored_;
      answered_.clear();
      // Hidden, not closed: a close event may be what is refused.
      box->hide();
      return;
    }
    answered_ = box;
    texts_ << box->text();
    if (by_ == By::Key) {
      QTest::keyClick(box, Qt::Key_Return);
      return;
    }
    QAbstractButton* b = box->button(button_);
    if (b == nullptr) b = box->defaultButton();
    if (b != nullptr) QTest::mouseClick(b, Qt::LeftButton);
  }

  By by_;
  QMessageBox::StandardButton button_;
  QTimer timer_;
  QPointer<QMessageBox> answered_;
  QStringList texts_;
  int ignored_ = 0;
};

// The paths of a main window inside the test environment.
inline ShellPaths TestPaths(const ShellTestEnvironment& env) {
  ShellPaths p;
  p.ExeDir = env.DocumentsDir() + "bin/";
  p.AppDataDir = env.VelmarotDir();
  p.DatDir = env.VelmarotDir() + "Dat/";
  return p;
}

}  // namespace vel::shell::testing

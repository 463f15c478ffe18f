// The main window's state as a function of database, selection and open
// child windows; the title's shortened path; the scale factors.
#include <QTest>

#include "shell/shell_state.h"

using vel::shell::ChildFate;
using vel::shell::ChildWindowKind;
using vel::shell::ShellInputs;
using vel::shell::ShellView;

// QTest data columns and QFETCH can hold these vector types only once they are registered with the
// meta-type system.
Q_DECLARE_METATYPE(std::vector<ChildWindowKind>)
Q_DECLARE_METATYPE(std::vector<ChildFate>)

namespace {

// Every window and transfer registered, as in the finished program.
ShellInputs AllAvailable() {
  ShellInputs in;
  // available is indexed by the enum's integer value, so looping to kChildWindowKindCount marks
  // every kind.
  for (int k = 0; k < vel::shell::kChildWindowKindCount; ++k) in.available[k] = true;
  in.importAvailable = in.exportAvailable = true;
  return in;
}

// 35 characters, below the 70 at which ShortenDisplayName cuts, so the titles show it unchanged.
const std::string kFile = "/data/Velmarot/Database/Bahnhof.vlr";

}  // namespace

class ShellStateTest : public QObject {
  Q_OBJECT
 private slots:
  void States_data();
  void States();
  void MissingWindowsKeepTheirActionsDisabled();
  void AStoredNameOfAnyLengthIsShownBounded();
  void DisplayName_data();
  void DisplayName();
  void ScaleFactors();
};

// Each row gives the database state, the project id, closeAll and the open children, then the
// expected texts, the flags and one fate per child.
void ShellStateTest::States_data() {
  QTest::addColumn<bool>("database");
  QTest::addColumn<int>("projekt");
  QTest::addColumn<bool>("closeAll");
  QTest::addColumn<std::vector<ChildWindowKind>>("children");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("status1");
  QTest::addColumn<QString>("status2");
  QTest::addColumn<bool>("projectItems");
  QTest::addColumn<bool>("eingabe");
  QTest::addColumn<bool>("simLauf");
  QTest::addColumn<bool>("optim");
  QTest::addColumn<std::vector<ChildFate>>("fates");

  using K = ChildWindowKind;
  using F = ChildFate;
  // The whole kFile appears in the title because its display name equals it.
  const QString withProject = "Velmarot - DATENBANK: /data/Velmarot/Database/Bahnhof.vlr - PROJEKT: Nord";
  // With no database the title is just the program name and all flags are off. The fate list is
  // empty because no child is open.
  QTest::newRow("no database") << false << -1 << false << std::vector<K>{} << "Velmarot"
                               << ""
                               << "" << false << false << false << false << std::vector<F>{};
  // Project id -1 closes both open windows, leaves the window actions off and leaves status2
  // empty.
  QTest::newRow("database without project")
      << true << -1 << false << std::vector<K>{K::DataEdit, K::Vysledky}
      << "Velmarot - DATENBANK: /data/Velmarot/Database/Bahnhof.vlr"
      << "Datenbank: Bahnhof.vlr"
      << "" << true << false << false << false << std::vector<F>{F::Close, F::Close};
  // No windows are open, so nothing blocks the run or optimisation action.
  QTest::newRow("database with project")
      << true << 12 << false << std::vector<K>{} << withProject << "Datenbank: Bahnhof.vlr"
      << "Projekt: Nord" << true << true << true << true << std::vector<F>{};
  // The run window reloads instead of closing, so it stays open and keeps Optimierung disabled.
  // The graphics window closes and the editor stays.
  QTest::newRow("run window open") << true << 12 << false
                                   << std::vector<K>{K::GrPlocha, K::DataEdit, K::SimLauf} << withProject
                                   << "Datenbank: Bahnhof.vlr"
                                   << "Projekt: Nord" << true << true << true << false
                                   << std::vector<F>{F::Close, F::Keep, F::Reload};
  // The optimisation window does not survive a change of selection, so the
  // run window is available again afterwards.
  QTest::newRow("optimisation window open")
      << true << 12 << false << std::vector<K>{K::Optim, K::Vysledky} << withProject
      << "Datenbank: Bahnhof.vlr"
      << "Projekt: Nord" << true << true << true << true << std::vector<F>{F::Close, F::Close};
  // closeAll closes even the editor and the run window, so both rival actions come back on.
  QTest::newRow("close all") << true << 12 << true << std::vector<K>{K::DataEdit, K::SimLauf} << withProject
                             << "Datenbank: Bahnhof.vlr"
                             << "Projekt: Nord" << true << true << true << true
                             << std::vector<F>{F::Close, F::Close};
}

void ShellStateTest::States() {
  QFETCH(bool, database);
  QFETCH(int, projekt);
  QFETCH(bool, closeAll);
  QFETCH(std::vector<ChildWindowKind>, children);
  // Starting from everything registered means only the row's values decide the outcome.
  ShellInputs in = AllAvailable();
  in.databaseOpen = database;
  in.dbFile = database ? kFile : "";
  // In the no-database rows dbFile is empty; an empty path is shorter than 70 and comes back
  // unchanged.
  in.dbDisplayName = vel::shell::ShortenDisplayName(in.dbFile);
  in.projektId = projekt;
  // Only a positive id gets a name; the -1 rows leave it empty.
  in.projektName = projekt > 0 ? "Nord" : "";
  in.closeAll = closeAll;
  in.children = children;
  ShellView v = vel::shell::ComputeShellView(in);
  QTEST(v.title, "title");
  QTEST(v.status1, "status1");
  QTEST(v.status2, "status2");
  // The one "projectItems" column checks three of the project flags at once.
  QTEST(v.projektAuswahl, "projectItems");
  QTEST(v.projektDelete, "projectItems");
  QTEST(v.exportProjekt, "projectItems");
  QTEST(v.eingabe, "eingabe");
  QTEST(v.simLauf, "simLauf");
  QTEST(v.optim, "optim");
  QTEST(v.fates, "fates");
}

void ShellStateTest::MissingWindowsKeepTheirActionsDisabled() {
  // A default ShellInputs registers no window and no transfer.
  ShellInputs in;  // nothing registered
  in.databaseOpen = true;
  in.dbFile = in.dbDisplayName = kFile;
  in.projektId = 5;
  in.projektName = "Nord";
  // Only the run window is registered, so only Simulationslauf may turn on. The editor and
  // optimisation actions stay off although nothing blocks them.
  in.SetAvailable(ChildWindowKind::SimLauf);
  ShellView v = vel::shell::ComputeShellView(in);
  QVERIFY(v.projektAuswahl && v.neuesProjekt && v.projektRename && v.projektDelete);
  QVERIFY(!v.importProjekt && !v.exportProjekt);
  QVERIFY(!v.eingabe);
  QVERIFY(v.simLauf);
  QVERIFY(!v.optim);
  // With the run window open, its rival stays disabled even when registered.
  in.SetAvailable(ChildWindowKind::Optim);
  in.children = {ChildWindowKind::SimLauf};
  // ComputeWindowActions treats every listed child as kept, so an open run window blocks
  // optimisation.
  QVERIFY(!vel::shell::ComputeWindowActions(in).optim);
  in.children = {ChildWindowKind::Optim};
  QVERIFY(!vel::shell::ComputeWindowActions(in).simLauf);
  // An open optimisation window does not disable its own action, only its rival's.
  QVERIFY(vel::shell::ComputeWindowActions(in).optim);
}

void ShellStateTest::AStoredNameOfAnyLengthIsShownBounded() {
  ShellInputs in = AllAvailable();
  in.databaseOpen = true;
  in.dbFile = kFile;
  in.dbDisplayName = vel::shell::ShortenDisplayName(kFile);
  in.projektId = 5;
  // A project name of 10 MB, as a hostile file may hold it in a memo-like column.
  in.projektName = std::string(10 << 20, 'N');
  ShellView v = vel::shell::ComputeShellView(in);
  // The expected bounded form is 254 copies of 'N' followed by the single ellipsis character
  // U+2026.
  const QString shown = QString(254, 'N') + QChar(0x2026);
  QCOMPARE(v.title, "Velmarot - DATENBANK: " + QString::fromStdString(kFile) + " - PROJEKT: " + shown);
  QCOMPARE(v.status2, "Projekt: " + shown);
}

void ShellStateTest::DisplayName_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("shown");
  const QString base = "/home/velmarot/Projekte/Rangierbahnhof/Ablaufberg/Varianten/";
  // base is 60 characters long, so these two names make paths of 69 and 70 characters.
  QTest::newRow("69 characters: whole") << base + "Nordx.vlr" << base + "Nordx.vlr";
  // Cutting to 70 drops nothing here, so no "..." is put in front.
  QTest::newRow("70 characters from the root: whole") << base + "Nordxx.vlr" << base + "Nordxx.vlr";
  // The last 70 characters begin inside "home"; the text goes on from the
  // separator after it.
  QTest::newRow("75 characters")
      << base + "Nordxxxxxxx.vlr"
      << ".../velmarot/Projekte/Rangierbahnhof/Ablaufberg/Varianten/Nordxxxxxxx.vlr";
  // This path loses its first ten characters, "/home/velm". The tail then starts inside "velmarot"
  // and continues from the '/' before "Projekte".
  QTest::newRow("80 characters") << base + "Nordxxxxxxxxxxxx.vlr"
                                 << ".../Projekte/Rangierbahnhof/Ablaufberg/Varianten/Nordxxxxxxxxxxxx.vlr";
  // 3 + 63 + 4 = 70 characters with the first '/' at index 2. Nothing is dropped, yet "ab" is
  // replaced by "...".
  QTest::newRow("70 characters, separator inside") << "ab/" + QString(63, 'c') + ".vlr"
                                                   << ".../" + QString(63, 'c') + ".vlr";
  // 80 characters whose last 70 are all 'y', so the bare tail is returned without "...".
  QTest::newRow("no separator in the last 70") << "/x/" + QString(77, 'y') << QString(70, 'y');
}

void ShellStateTest::DisplayName() {
  QFETCH(QString, path);
  QTEST(vel::shell::ShortenDisplayName(path), "shown");
  // The std::string overload must give the same text as the QString one.
  QTEST(QString::fromStdString(vel::shell::ShortenDisplayName(path.toStdString())), "shown");
}

void ShellStateTest::ScaleFactors() {
  using vel::shell::ScaledLength;
  using vel::shell::ScaleFactor;
  QCOMPARE(ScaleFactor(16, 1.0), 1.0);
  QCOMPARE(ScaleFactor(16, 1.25), 1.25);          // 20 / 16
  QCOMPARE(ScaleFactor(13, 1.25), 16.0 / 13.0);   // 16.25 -> 16
  QCOMPARE(ScaleFactor(13, 1.5), 20.0 / 13.0);    // 19.5 -> 20 (even)
  QCOMPARE(ScaleFactor(16, 1.03125), 1.0);        // 16.5 -> 16 (even)
  QCOMPARE(ScaledLength(507, 16.0 / 13.0), 624);  // 624.0
  QCOMPARE(ScaledLength(25, 1.5), 38);            // 37.5 -> 38
  QCOMPARE(ScaledLength(35, 1.5), 52);            // 52.5 -> 52
}

// Runs the private test slots without a GUI application; each _data slot feeds the test slot of
// the same name.
QTEST_GUILESS_MAIN(ShellStateTest)
#include "shell_state_qtest.moc"

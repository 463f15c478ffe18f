// The application-wide exception handler: captions, texts, the refresh
// before program errors and the offer to end the program.
#include <QTest>
#include <stdexcept>

#include "platform/errors.h"
#include "shell/exception_handler.h"
#include "shell/help.h"
#include "testing/test_support.h"

using namespace vel::shell;
using vel::testing::RecordingDialogs;

namespace {

// Not derived from std::exception, so it reaches the catch-all; its demangled name carries
// "(anonymous namespace)".
struct NotAStdException {};

// Throwing inside a try and returning current_exception gives a real exception_ptr, the same kind
// Guarded passes on; any unknown key, such as "other", throws NotAStdException.
std::exception_ptr Make(const QString& which) {
  try {
    if (which == "database") throw vel::DatabaseError("Feld 'Xu' muss einen Wert haben");
    if (which == "velmarot") throw vel::EVelmarot("Zu viele Schritte");
    if (which == "help") throw EHelpError("Die Hilfedatei fehlt.");
    if (which == "range") throw vel::RangeError("Integer overflow: 2147483647 + 1");
    if (which == "std") throw std::out_of_range("vector index 7");
    if (which == "abort") throw vel::AbortError();
    throw NotAStdException();
  } catch (...) {
    return std::current_exception();
  }
}

}  // namespace

class ExceptionHandlerTest : public QObject {
  Q_OBJECT
 private slots:
  void Captions_data();
  void Captions();
  void InternalErrorYesEndsTheProgram();
  void GuardedStopsEveryException();
};

void ExceptionHandlerTest::Captions_data() {
  QTest::addColumn<QString>("which");
  QTest::addColumn<int>("boxes");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("refreshed");
  // Same source text as the handler's internal message; each row fills %1 and %2 with
  // QString::arg.
  const QString internal =
      "Unerwarteter Fehler ist aufgetreten in Velmarot!\n\rSie sollen das Programm beenden!\n\r\n\r"
      "Exception: %1\n\rMessage: %2\n\r\n\rWollen Sie Velmarot jetzt beenden?";
  QTest::newRow("database error") << "database" << 1 << "Datenbank Fehler"
                                  << "Feld 'Xu' muss einen Wert haben" << false;
  QTest::newRow("program error") << "velmarot" << 1 << "Velmarot Fehler"
                                 << "Zu viele Schritte" << true;
  QTest::newRow("help error") << "help" << 1 << "Velmarot Fehler"
                              << "Die Hilfedatei fehlt." << true;
  // vel::RangeError has no clause of its own in DescribeException, so it is shown as an internal
  // error with its demangled class name.
  QTest::newRow("range error") << "range" << 1 << "Velmarot interner Fehler"
                               << internal.arg("vel::RangeError", "Integer overflow: 2147483647 + 1")
                               << false;
  QTest::newRow("standard error") << "std" << 1 << "Velmarot interner Fehler"
                                  << internal.arg("std::out_of_range", "vector index 7") << false;
  QTest::newRow("foreign type") << "other" << 1 << "Velmarot interner Fehler"
                                << internal.arg("(anonymous namespace)::NotAStdException", "") << false;
  // AbortError shows no box, so caption and text are never compared: Captions returns before
  // reading them.
  QTest::newRow("silent cancel") << "abort" << 0 << ""
                                 << "" << false;
}

void ExceptionHandlerTest::Captions() {
  QFETCH(QString, which);
  RecordingDialogs dialogs;
  ApplicationExceptionHandler handler(dialogs);
  // Records the order of the callbacks; the cursor reset must come first.
  std::vector<std::string> calls;
  handler.SetCursorReset([&] { calls.push_back("cursor"); });
  handler.SetRefresh([&] {
    // QVERIFY here returns only from the lambda, so a failure is recorded while Captions goes on.
    QVERIFY(dialogs.Boxes().empty());  // the window is refreshed before the box
    calls.push_back("refresh");
  });
  handler.SetQuit([&] { calls.push_back("quit"); });
  // The No answer goes to the internal rows' Yes/No box, so quit must not appear in any row.
  dialogs.Script({vel::kButtonNo});
  handler.Handle(Make(which));
  QTEST(int(dialogs.Boxes().size()), "boxes");
  QFETCH(bool, refreshed);
  QCOMPARE(std::find(calls.begin(), calls.end(), "refresh") != calls.end(), refreshed);
  // front() needs at least one entry; the cursor reset runs even for the silent row.
  QCOMPARE(calls.front(), std::string("cursor"));
  QVERIFY(std::find(calls.begin(), calls.end(), "quit") == calls.end());  // answered No
  if (dialogs.Boxes().empty()) return;
  const auto& box = dialogs.Boxes()[0];
  QCOMPARE(box.kind, vel::DialogKind::Error);
  QTEST(QString::fromStdString(box.caption), "caption");
  QTEST(QString::fromStdString(box.text), "text");
  const bool internal = box.caption == kInternalErrorCaption;
  // Only the internal box carries Yes|No; every other box keeps ErrorReport's default Ok.
  QCOMPARE(box.buttons, internal ? unsigned(vel::kButtonYes | vel::kButtonNo) : unsigned(vel::kButtonOk));
}

// Yes on an internal error calls quit exactly once; a Yes scripted for a program error changes
// nothing, because that box asks no question.
void ExceptionHandlerTest::InternalErrorYesEndsTheProgram() {
  RecordingDialogs dialogs;
  ApplicationExceptionHandler handler(dialogs);
  int quits = 0;
  handler.SetQuit([&] { ++quits; });
  dialogs.Script({vel::kButtonNo});
  handler.Handle(Make("std"));
  QCOMPARE(quits, 0);
  dialogs.Script({vel::kButtonYes});
  handler.Handle(Make("std"));
  QCOMPARE(quits, 1);
  // A program error never offers to end.
  dialogs.Script({vel::kButtonYes});
  handler.Handle(Make("velmarot"));
  QCOMPARE(quits, 1);
}

// Guarded stops a program error, a non-std type and a throwing refresh, and the calls after them
// still run.
void ExceptionHandlerTest::GuardedStopsEveryException() {
  RecordingDialogs dialogs;
  ApplicationExceptionHandler handler(dialogs);
  // A refresh that fails itself still lets the box appear.
  handler.SetRefresh([] { throw std::runtime_error("refresh failed"); });
  // The global handler is saved and restored so other tests see it unchanged.
  ApplicationExceptionHandler* previous = GetApplicationExceptionHandler();
  SetApplicationExceptionHandler(&handler);
  bool after = false;
  Guarded([] { throw vel::EVelmarot("Grenze überschritten"); });
  // 42 reaches catch(...); the demangled class of an int is "int".
  Guarded([] { throw 42; });
  Guarded([&] { after = true; });
  SetApplicationExceptionHandler(previous);
  QVERIFY(after);
  // Two boxes: the program error despite its throwing refresh, and the internal error for 42.
  QCOMPARE(dialogs.Boxes().size(), std::size_t(2));
  QCOMPARE(dialogs.Boxes()[0].text, std::string("Grenze überschritten"));
  QVERIFY(dialogs.Boxes()[1].text.find("Exception: int\n\r") != std::string::npos);
}

QTEST_GUILESS_MAIN(ExceptionHandlerTest)
#include "exception_handler_qtest.moc"

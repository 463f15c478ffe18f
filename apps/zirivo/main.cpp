// Zirivo, the main program. Until the application shell is in place it opens
// an empty main window titled "Velmarot".
#include <QApplication>
#include <QMainWindow>

#include <clocale>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Number parsing and printing in file code must not follow the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  QMainWindow window;
  window.setWindowTitle("Velmarot");
  window.resize(1024, 700);
  window.show();
  return app.exec();
}

// The programs' icons come from the built-in pictures when the desktop's icon
// theme does not know them; every button drawing is built in at every size.
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QTest>

#include "desktop/program_icon.h"

class ProgramIconTest : public QObject {
  Q_OBJECT
 private slots:
  void EachProgramHasItsPicturesAtTheThemesSizes() {
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    QImage zirivo, vmconvert;
    for (const char* name : {"velmarot-zirivo", "velmarot-vmconvert"}) {
      QIcon icon = vel::desktop::ProgramIcon(QString::fromLatin1(name));
      QVERIFY2(!icon.isNull(), name);
      for (int size : {16, 32, 48, 256}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), name);
        QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        // The picture is drawn, not an empty square: its middle is opaque.
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
      }
      (std::string(name) == "velmarot-zirivo" ? zirivo : vmconvert) =
          icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    QVERIFY(zirivo != vmconvert);
  }

  void AnUnknownNameHasNoIcon() {
    QVERIFY(vel::desktop::ProgramIcon(QStringLiteral("velmarot-unknown")).isNull());
    QVERIFY(vel::desktop::ToolIcon(QStringLiteral("velmarot-unknown")).isNull());
  }

  // Every drawing in tool-icons/ is rendered by the build (a drawing left out
  // of the build's list fails here) and shows a picture at each size.
  void EveryButtonDrawingIsBuiltInAtEverySize() {
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    const QStringList drawings =
        QDir(QStringLiteral(VEL_TOOL_ICON_SOURCES)).entryList({QStringLiteral("*.svg")}, QDir::Files);
    QVERIFY(drawings.size() >= 13);
    for (const QString& drawing : drawings) {
      const QString name = drawing.chopped(4);
      const QIcon icon = vel::desktop::ToolIcon(name);
      QVERIFY2(!icon.isNull(), qPrintable(name));
      for (int size : {16, 22, 24, 32, 48}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(name));
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        int opaque = 0;
        for (int y = 0; y < size; ++y)
          for (int x = 0; x < size; ++x) opaque += qAlpha(image.pixel(x, y)) >= 128;
        // Drawn (half opaque or more), and not a filled square.
        QVERIFY2(opaque > size * size / 10 && opaque < size * size, qPrintable(name));
      }
    }
  }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_qtest.moc"

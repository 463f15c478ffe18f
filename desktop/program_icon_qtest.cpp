// The programs' icons come from the built-in pictures when the desktop's icon
// theme does not know them.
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
  }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_qtest.moc"

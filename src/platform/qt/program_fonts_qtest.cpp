// The fallback fonts: a missing or monospaced window font and a missing
// Tahoma become Liberation Sans (which the build depends on, as the package
// does).
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include "platform/qt/program_fonts.h"

class ProgramFontsTest : public QObject {
  Q_OBJECT
 private slots:
  // Every test depends on the fallback family, so the suite stops at once when that family is not
  // installed.
  void initTestCase() { QVERIFY(QFontDatabase::hasFamily(vel::kFallbackSansFamily)); }

  // Each row pairs a family with the NeedsFallbackFont result expected for it at 9 points.
  void MissingOrMonospacedFontsNeedTheFallback_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("needs");
    QTest::newRow("installed, proportional") << "Liberation Sans" << false;
    QTest::newRow("installed, monospaced") << "Liberation Mono" << true;
    QTest::newRow("missing") << "No Such Family Velmarot" << true;
  }
  void MissingOrMonospacedFontsNeedTheFallback() {
    QFETCH(QString, family);
    QFETCH(bool, needs);
    QCOMPARE(vel::NeedsFallbackFont(QFont(family, 9)), needs);
  }

  void TheApplicationFontAndTahomaBecomeLiberationSans() {
    const QFont before = QApplication::font();
    // A monospaced application font forces the fallback; the checks then expect the family swapped
    // but the 11-point size kept.
    QApplication::setFont(QFont(QStringLiteral("Liberation Mono"), 11));
    vel::UseFallbackFonts();
    QCOMPARE(QFontInfo(QApplication::font()).family(), QString(vel::kFallbackSansFamily));
    QCOMPARE(QApplication::font().pointSize(), 11);
    QVERIFY(!QFontInfo(QApplication::font()).fixedPitch());
    // Tahoma is checked only where it is not installed, since an installed Tahoma gets no
    // substitute.
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
      QCOMPARE(QFontInfo(QFont(QStringLiteral("Tahoma"), 9)).family(), QString(vel::kFallbackSansFamily));
    // A proportional font that is installed stays.
    QApplication::setFont(QFont(QStringLiteral("Liberation Serif"), 10));
    vel::UseFallbackFonts();
    QCOMPARE(QApplication::font().family(), QString("Liberation Serif"));
    // Restores the font so later tests start from the platform's own.
    QApplication::setFont(before);
  }
};

QTEST_MAIN(ProgramFontsTest)
#include "program_fonts_qtest.moc"

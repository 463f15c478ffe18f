// The settings file "Zirivo.ini" and the per-user store.
#include <QTest>
#include <QUrl>

#include "platform/file_ops.h"
#include "shell/app_settings.h"
#include "shell/shell_test_fixture.h"

using namespace vel::shell;

// Each private slot is a QtTest case. IniPathWithSeparators runs once per row added by
// IniPathWithSeparators_data.
class AppSettingsTest : public QObject {
  Q_OBJECT
 private slots:
  void IniRoundTrip();
  void IniDefaultsAndBadValues();
  void IniPathWithSeparators_data();
  void IniPathWithSeparators();
  void RegistryPaths();
  void UserKeyDeleteRemovesSubKeys();
  void LanguageIsStoredForTheProgramAndAFormerOneIsKept();

 private:
  // Supplies the folders (VelmarotDir, DocumentsDir) that the cases write their ini files into.
  testing::ShellTestEnvironment env_;
};

void AppSettingsTest::IniRoundTrip() {
  const std::string ini = env_.VelmarotDir() + "Zirivo.ini";
  const std::string db = "/home/nutzer/Velmarot/Database/Bahnhof Süd.vlr";
  // The arguments become VelmarotFile, FileVersion, AktualProjektID and AktualSimFallID in that
  // order, as the key checks below confirm.
  QVERIFY(WriteZirivoIni(ini, db, "17", 12, 40));
  const std::string text = vel::ReadWholeFile(ini);
  QVERIFY2(text.find("[Zirivo]") != std::string::npos, text.c_str());
  // VelmarotFile is only checked for presence, because the writer may quote or escape the path;
  // the read-back below checks its value.
  for (const char* key : {"VelmarotFile=", "FileVersion=17", "AktualProjektID=12", "AktualSimFallID=40"})
    QVERIFY2(text.find(key) != std::string::npos, key);
  ZirivoIniValues v = ReadZirivoIni(ini);
  QCOMPARE(v.velmarotFile, db);
  // value_or turns a missing key into "absent", so a lost version fails the comparison instead of
  // passing as an empty string.
  QCOMPARE(v.fileVersion.value_or("absent"), std::string("17"));
  QCOMPARE(v.aktualProjektID, 12);
  QCOMPARE(v.aktualSimFallID, 40);
  // Writing again replaces the values, keeping one section.
  QVERIFY(WriteZirivoIni(ini, "", "15", -1, -1));
  v = ReadZirivoIni(ini);
  // An empty path and ids of -1 must round-trip as written, not only come back as defaults.
  QCOMPARE(v.velmarotFile, std::string());
  QCOMPARE(v.fileVersion.value_or("absent"), std::string("15"));
  QCOMPARE(v.aktualProjektID, -1);
  QCOMPARE(v.aktualSimFallID, -1);
}

void AppSettingsTest::IniDefaultsAndBadValues() {
  // A file that does not exist reads as empty path, no version and ids -1, without an error.
  ZirivoIniValues none = ReadZirivoIni(env_.VelmarotDir() + "missing.ini");
  QVERIFY(none.velmarotFile.empty());
  QVERIFY(!none.fileVersion.has_value());
  QCOMPARE(none.aktualProjektID, -1);

  const std::string ini = env_.DocumentsDir() + "hand.ini";
  // The file has an empty FileVersion, a non-numeric AktualProjektID and an AktualSimFallID padded
  // with spaces.
  vel::WriteFileAtomically(ini, "[Zirivo]\nFileVersion=\nAktualProjektID=zwölf\nAktualSimFallID= 7 \n");
  ZirivoIniValues v = ReadZirivoIni(ini);
  QVERIFY(v.fileVersion.has_value());  // present but empty: not the default
  QCOMPARE(*v.fileVersion, std::string());
  // The non-numeric id falls back to -1, while " 7 " is read as 7 with its spaces ignored.
  QCOMPARE(v.aktualProjektID, -1);
  QCOMPARE(v.aktualSimFallID, 7);
}

void AppSettingsTest::IniPathWithSeparators_data() {
  // Each row pairs a raw line with the path the reader must return. Surrounding spaces and a
  // trailing carriage return are dropped, and double quotes are removed. A doubled backslash
  // becomes one, and commas and semicolons stay part of the value.
  QTest::addColumn<QString>("line");  // the line of "VelmarotFile" as the file holds it
  QTest::addColumn<QString>("path");
  QTest::newRow("plain, comma") << "VelmarotFile=/daten/Nord, Variante 2.vlr"
                                << "/daten/Nord, Variante 2.vlr";
  QTest::newRow("plain, semicolon") << "VelmarotFile = /daten/Nord;2.vlr \r"
                                    << "/daten/Nord;2.vlr";
  QTest::newRow("quoted, comma") << "VelmarotFile=\"/daten/Nord, 2.vlr\""
                                 << "/daten/Nord, 2.vlr";
  QTest::newRow("escaped backslash") << "VelmarotFile=/daten/x\\\\y.vlr"
                                     << "/daten/x\\y.vlr";
  QTest::newRow("plain, no separator") << "VelmarotFile=/daten/Süd.vlr"
                                       << "/daten/Süd.vlr";
}

void AppSettingsTest::IniPathWithSeparators() {
  QFETCH(QString, line);
  QFETCH(QString, path);
  const std::string ini = env_.DocumentsDir() + "plain.ini";
  // A VelmarotFile key under another section comes first, so only the [Zirivo] value may be taken.
  // The AktualProjektID line after the row checks that the row's line ended where expected.
  vel::WriteFileAtomically(ini, "[Andere]\nVelmarotFile=/falsch, nicht.vlr\n[Zirivo]\n" + line.toStdString() +
                                    "\nAktualProjektID=3\n");
  ZirivoIniValues v = ReadZirivoIni(ini);
  QCOMPARE(QString::fromStdString(v.velmarotFile), path);
  QCOMPARE(v.aktualProjektID, 3);
  // What the program writes it reads back the same.
  QVERIFY(WriteZirivoIni(ini, path.toStdString(), "17", 3, 4));
  QCOMPARE(QString::fromStdString(ReadZirivoIni(ini).velmarotFile), path);
}

void AppSettingsTest::RegistryPaths() {
  // The segment after Software becomes the organization and the next one the application. The rest
  // are joined with '/' into the group, here giving "Forms/TMainForm".
  RegistryLocation loc = ParseRegistryPath("\\Software\\Tarvik\\Velmarot\\Forms\\TMainForm");
  QCOMPARE(loc.organization, QString("Tarvik"));
  QCOMPARE(loc.application, QString("Velmarot"));
  QCOMPARE(loc.group, QString("Forms/TMainForm"));
  loc = ParseRegistryPath(QString(kFormsRegistryKey));
  QCOMPARE(loc.group, QString("Forms"));
}

void AppSettingsTest::UserKeyDeleteRemovesSubKeys() {
  {
    // These keys live inside a block, so they are destroyed before Delete runs. Delete of the
    // forms key must then clear both form subkeys and leave the locales key as it was.
    UserKey a(QString(kFormsRegistryKey) + "TMainForm");
    a.Settings().setValue("Top", 10);
    UserKey b(QString(kFormsRegistryKey) + "TSimLaufForm");
    b.Settings().setValue("Top", 20);
    UserKey other{QString(kLocalesRegistryKey)};
    other.Settings().setValue("x", "ENU");
  }
  UserKey::Delete(kFormsRegistryKey);
  UserKey a(QString(kFormsRegistryKey) + "TMainForm");
  QVERIFY(!a.Settings().contains("Top"));
  UserKey b(QString(kFormsRegistryKey) + "TSimLaufForm");
  QVERIFY(!b.Settings().contains("Top"));
  UserKey other{QString(kLocalesRegistryKey)};
  QCOMPARE(other.Settings().value("x").toString(), QString("ENU"));
}

void AppSettingsTest::LanguageIsStoredForTheProgramAndAFormerOneIsKept() {
  const QString exe = "/opt/velmarot/bin/Zirivo";
  const QString converter = "/opt/velmarot/bin/VMConvert";
  QCOMPARE(StoredLanguage({exe}), QString());
  {
    // As earlier versions stored it: per executable, its path as the name.
    UserKey locales{QString(kLocalesRegistryKey)};
    // The key is the percent-encoded executable path, so its slashes are not read as settings
    // group separators.
    locales.Settings().setValue(QUrl::toPercentEncoding(exe), QString(kLanguageSlovak));
  }
  QCOMPARE(StoredLanguage({exe}), QString("SKY"));
  // A match on a later path in the list still finds the value. A path that matches none, such as a
  // moved executable, finds nothing.
  QCOMPARE(StoredLanguage({converter, exe}), QString("SKY"));
  QCOMPARE(StoredLanguage({"/moved/bin/Zirivo"}), QString());
  // Stored for the program, it holds wherever the program lies, and wins
  // over the former value.
  StoreLanguage(kLanguageEnglish);
  QCOMPARE(StoredLanguage({exe}), QString("ENU"));
  QCOMPARE(StoredLanguage({"/moved/bin/Zirivo"}), QString("ENU"));
  QCOMPARE(StoredLanguage(), QString("ENU"));
  // QtLanguageOf gives "en" for "ENU" and "sk" for "SKY". It cuts "de-DE" to "de", and an empty
  // code also gives "de".
  QCOMPARE(QtLanguageOf(StoredLanguage()), QString("en"));
  QCOMPARE(QtLanguageOf("SKY"), QString("sk"));
  QCOMPARE(QtLanguageOf("de-DE"), QString("de"));
  QCOMPARE(QtLanguageOf(""), QString("de"));
}

QTEST_GUILESS_MAIN(AppSettingsTest)
#include "app_settings_qtest.moc"

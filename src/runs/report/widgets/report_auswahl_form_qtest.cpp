// The report selection dialog: which controls its choices enable, how it
// looks as the report's and as the export's dialog, and what OK stores.
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "runs/report/widgets/report_auswahl_form.h"

using namespace vel::report;

class ReportAuswahlFormTest : public QObject {
  Q_OBJECT
 private slots:
  void inputControlsFollowEingabeDatenAndTheChoice() {
    TReportAuswahlForm f(1.0);
    f.show();
    // A new dialog has the radios and all section boxes disabled.
    QVERIFY(!f.RadioAlle->isEnabled());
    QVERIFY(!f.SectionBoxes[0]->isEnabled());
    f.CheckBoxEingabe->click();
    QVERIFY(f.RadioAlle->isEnabled());
    QVERIFY(f.RadioGewaehlt->isEnabled());
    QVERIFY(!f.SectionBoxes[4]->isEnabled());  // "Alle Eingabe Daten" is chosen
    // Only choosing the selected sections enables every section box.
    f.RadioGewaehlt->click();
    for (QCheckBox* b : f.SectionBoxes) QVERIFY(b->isEnabled());
    f.RadioAlle->click();
    QVERIFY(!f.SectionBoxes[8]->isEnabled());
    // Unchecking input data disables the radios and sections again, whichever radio is chosen.
    f.CheckBoxEingabe->click();
    QVERIFY(!f.RadioAlle->isEnabled());
    QVERIFY(!f.SectionBoxes[0]->isEnabled());
  }

  void asReportTheCombinedTableIsHiddenAndTheGapClosed() {
    TReportAuswahlForm f(1.0);
    f.SetAsExport();
    f.show();
    // Events are processed so the layout places the boxes before their positions are read.
    QApplication::processEvents();
    QCOMPARE(f.windowTitle(), QStringLiteral("Export RTF Auswahl"));
    QVERIFY(f.CheckBoxZusammen->isVisible());
    // Recorded so the test can check that the results box moves into this place once the combined
    // box is hidden.
    const int zusammenY = f.CheckBoxZusammen->y();
    QVERIFY(f.CheckBoxResultate->y() > zusammenY);
    f.SetAsReport();
    f.setAttribute(Qt::WA_DeleteOnClose, false);  // on the stack here
    QApplication::processEvents();
    QCOMPARE(f.windowTitle(), QStringLiteral("Report Auswahl"));
    QVERIFY(!f.CheckBoxZusammen->isVisible());
    QCOMPARE(f.CheckBoxResultate->y(), zusammenY);
    QVERIFY(f.windowFlags() & Qt::WindowStaysOnTopHint);
  }

  void okStoresTheChoiceAndCancelDoesNot() {
    // On the heap, because the report dialog deletes itself on close.
    auto* f = new TReportAuswahlForm(1.0);
    f->SetAsReport();
    ReportChoices preset;
    preset.resultateBKINA = true;
    preset.eingabeDaten = true;
    preset.alleEingabeDaten = false;
    preset.sections[6] = true;
    f->Preset(preset);
    f->show();
    QVERIFY(f->SectionBoxes[6]->isEnabled());
    // Preset followed by Choices must return the same ReportChoices.
    QCOMPARE(f->Choices(), preset);
    QSignalSpy chosen(f, &TReportAuswahlForm::reportChosen);
    // The QPointer turns null once the self-deleting dialog is freed.
    QPointer<TReportAuswahlForm> alive(f);
    f->OkButton->click();
    QCOMPARE(chosen.count(), 1);
    // The signal's argument is read back through the StoredSettings metatype.
    const auto settings = chosen.at(0).at(0).value<StoredSettings>();
    QVERIFY(settings.report.ResultateBKINA);
    QVERIFY(settings.report.EingabeDaten);
    QVERIFY(!settings.report.AlleEingabeDaten);
    QVERIFY(settings.report.sections[6]);
    QVERIFY(!settings.report.sections[0]);
    // The report's dialog frees itself.
    QTRY_VERIFY(alive.isNull());

    TReportAuswahlForm e(1.0);
    e.SetAsExport();
    // ExportPreset(2) must check the combined-results box.
    e.Preset(ExportPreset(2));
    QVERIFY(e.CheckBoxZusammen->isChecked());
    e.show();
    e.CancelButton->click();
    // Cancel leaves ExportAuswahlOK false and hides the dialog.
    QVERIFY(!e.ExportAuswahlOK());
    QVERIFY(!e.isVisible());
  }
};

QTEST_MAIN(ReportAuswahlFormTest)
#include "report_auswahl_form_qtest.moc"

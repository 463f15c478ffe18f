<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK" sourcelanguage="de_DE">
<context>
    <name>EditorChecks</name>
    <message>
        <source>Fehler an der Zeile %1</source>
        <translation>Chyba v riadku %1</translation>
    </message>
    <message>
        <source>Warnung an der Zeile %1</source>
        <translation>Upozornenie v riadku %1</translation>
    </message>
    <message>
        <source>.: Untere Grenze %1 Obere Grenze %2
<byte value="xd"/></source>
        <translation>: dolná hranica %1, horná hranica %2
<byte value="xd"/></translation>
    </message>
    <message>
        <source>.: Untere Gewichtsstufe %1 Obere Gewichtsstufe %2
<byte value="xd"/></source>
        <translation>: dolný hmotnostný stupeň %1, horný hmotnostný stupeň %2
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Diese Grenze muss der oberen Grenze %1
<byte value="xd"/>an der vorherigen Zeile gleich sein.</source>
        <translation>Táto hranica sa musí rovnať hornej hranici %1
<byte value="xd"/>v predchádzajúcom riadku.</translation>
    </message>
    <message>
        <source>Die untere Grenze muss kleiner als die obere sein.</source>
        <translation>Dolná hranica musí byť menšia ako horná.</translation>
    </message>
    <message>
        <source>.: Untere Grenze %1
<byte value="xd"/></source>
        <translation>: dolná hranica %1
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Diese Grenze muss grösser als die obere Grenze der vorherigen Zeile sein.</source>
        <translation>Táto hranica musí byť väčšia ako horná hranica predchádzajúceho riadku.</translation>
    </message>
    <message>
        <source>Die untere Grenze muss kleiner als die obere sein</source>
        <translation>Dolná hranica musí byť menšia ako horná</translation>
    </message>
    <message>
        <source>Untere Gewichtsstufe muss kleiner als die obere sein.</source>
        <translation>Dolný hmotnostný stupeň musí byť menší ako horný.</translation>
    </message>
    <message>
        <source>Untere Gewichtsstufe muss kleiner als die obere sein </source>
        <translation>Dolný hmotnostný stupeň musí byť menší ako horný </translation>
    </message>
    <message>
        <source>Die untere Grenze muss kleiner als die obere sein. </source>
        <translation>Dolná hranica musí byť menšia ako horná. </translation>
    </message>
    <message>
        <source>.: Untere Gewichtsstufe %1
<byte value="xd"/></source>
        <translation>: dolný hmotnostný stupeň %1
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Bremse wird als eine einfache Bremse behandelt!</source>
        <translation>Brzda sa bude považovať za jednoduchú brzdu!</translation>
    </message>
    <message>
        <source>Bitte überprüfen Sie die Eingabe.</source>
        <translation>Skontrolujte, prosím, vstupné údaje.</translation>
    </message>
    <message>
        <source>.
<byte value="xd"/>Der Anfang des zweiten Teils der Doppelbremse &quot;%1&quot; ist %2 m vom Ende des ersten Teil entfernt.
<byte value="xd"/>
<byte value="xd"/></source>
        <translation>.
<byte value="xd"/>Druhá časť dvojitej brzdy &quot;%1&quot; začína %2 m za koncom prvej časti.
<byte value="xd"/>
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Untere Grenze</source>
        <translation>Dolná hranica</translation>
    </message>
    <message>
        <source>Obere Grenze</source>
        <translation>Horná hranica</translation>
    </message>
    <message>
        <source>Einschlt. Punkt</source>
        <translation>Bod zapnutia</translation>
    </message>
    <message>
        <source>Muss numerisches Wert sein!</source>
        <translation>Musí byť číselná hodnota!</translation>
    </message>
</context>
<context>
    <name>EreignisText</name>
    <message>
        <source>Stillstand - Hemmschuh</source>
        <translation>Zastavenie - zarážka</translation>
    </message>
    <message>
        <source>Einlauf Achse %1 auf Bremse %2</source>
        <translation>Vbeh nápravy %1 do brzdy %2</translation>
    </message>
    <message>
        <source>Auslauf Achse %1 aus Bremse %2</source>
        <translation>Výbeh nápravy %1 z brzdy %2</translation>
    </message>
    <message>
        <source>Ausschalten   der Bremse %1</source>
        <translation>Vypnutie brzdy %1</translation>
    </message>
    <message>
        <source>Einschalten   der Bremse %1</source>
        <translation>Zapnutie brzdy %1</translation>
    </message>
    <message>
        <source>Ablösepunkt  </source>
        <translation>Bod uvoľnenia  </translation>
    </message>
    <message>
        <source>Stillstand   </source>
        <translation>Zastavenie   </translation>
    </message>
    <message>
        <source>Aufpufferung </source>
        <translation>Naraženie </translation>
    </message>
    <message>
        <source>Ende Teilschritt</source>
        <translation>Koniec čiastkového kroku</translation>
    </message>
    <message>
        <source>Einlauf Achse</source>
        <translation>Vbeh nápravy</translation>
    </message>
    <message>
        <source>Auslauf Achse</source>
        <translation>Výbeh nápravy</translation>
    </message>
    <message>
        <source>Einlauf auf Hemmschuh</source>
        <translation>Nábeh na zarážku</translation>
    </message>
    <message>
        <source>Zielposition erreicht</source>
        <translation>Cieľová poloha dosiahnutá</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Velmarot XML Datenbank (*.vlr)</source>
        <translation>Databáza Velmarot XML (*.vlr)</translation>
    </message>
    <message>
        <source>Velmarot XML Datei (*.vlr)</source>
        <translation>Súbor Velmarot XML (*.vlr)</translation>
    </message>
    <message>
        <source>PNG Image (*.png);;Enhanced Metafile (*.emf);;PDF (*.pdf)</source>
        <translation>Obrázok PNG (*.png);;Rozšírený metasúbor (*.emf);;PDF (*.pdf)</translation>
    </message>
    <message>
        <source>RTF files (*.rtf *.RTF)</source>
        <translation>Súbory RTF (*.rtf *.RTF)</translation>
    </message>
    <message>
        <source>Excel files (*.exc)</source>
        <translation>Súbory Excel (*.exc)</translation>
    </message>
    <message>
        <source>PDF files (*.pdf);;RTF files (*.rtf);;Text files (*.csv)</source>
        <translation>Súbory PDF (*.pdf);;Súbory RTF (*.rtf);;Textové súbory (*.csv)</translation>
    </message>
</context>
<context>
    <name>FrmRoutines</name>
    <message>
        <source>Projektname</source>
        <translation>Názov projektu</translation>
    </message>
</context>
<context>
    <name>MainModule</name>
    <message>
        <source>Datenbank &quot;%1&quot; konnte nicht geöffnet werden.
<byte value="xd"/>Sie ist bereits in einem anderen Programm geöffnet.</source>
        <translation>Databázu &quot;%1&quot; sa nepodarilo otvoriť.
<byte value="xd"/>Je už otvorená v inom programe.</translation>
    </message>
    <message>
        <source>Datenbank &quot;%1&quot; konnte nicht geöffnet werden.
<byte value="xd"/>%2</source>
        <translation>Databázu &quot;%1&quot; sa nepodarilo otvoriť.
<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; wurde von einem anderen Programm geändert, seit sie hier geöffnet oder zuletzt gespeichert wurde.
<byte value="xd"/>Damit keine der beiden Fassungen verloren geht, wurden Ihre Daten in der Datei &quot;%2&quot; gespeichert. Die Datei &quot;%1&quot; wurde nicht verändert.</source>
        <translation>Súbor &quot;%1&quot; zmenil iný program, odkedy bol tu otvorený alebo naposledy uložený.
<byte value="xd"/>Aby sa nestratila ani jedna verzia, vaše údaje sa uložili do súboru &quot;%2&quot;. Súbor &quot;%1&quot; zostal nezmenený.</translation>
    </message>
    <message>
        <source>Konvertierung von Datei &quot;%1&quot; auf die neue Fileversion war nicht erfolgreich!
<byte value="xd"/>%2</source>
        <translation>Konverzia súboru &quot;%1&quot; na novú verziu súboru nebola úspešná!
<byte value="xd"/>%2</translation>
    </message>
</context>
<context>
    <name>ProjectTransfer</name>
    <message>
        <source>Die Datenbank konnte nicht gespeichert werden. Musterdatei nicht vorhanden oder Disk voll?</source>
        <translation>Databázu sa nepodarilo uložiť. Chýba vzorový súbor alebo je disk plný?</translation>
    </message>
    <message>
        <source>Nichts zu exportieren!</source>
        <translation>Nie je čo exportovať!</translation>
    </message>
    <message>
        <source>Export beendet.</source>
        <translation>Export dokončený.</translation>
    </message>
    <message>
        <source>Die geöffnete Datenbank kann nicht Ziel des Exports sein.
<byte value="xd"/>Export unterbrochen.</source>
        <translation>Otvorená databáza nemôže byť cieľom exportu.
<byte value="xd"/>Export prerušený.</translation>
    </message>
    <message>
        <source>Die Musterdatei kann nicht Ziel des Exports sein.
<byte value="xd"/>Export unterbrochen.</source>
        <translation>Vzorový súbor nemôže byť cieľom exportu.
<byte value="xd"/>Export prerušený.</translation>
    </message>
    <message>
        <source>Projekt Export</source>
        <translation>Export projektu</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Exportovať</translation>
    </message>
    <message>
        <source>Export Datenbank konnte nicht geöffnet werden.
<byte value="xd"/>Export unterbrochen.</source>
        <translation>Exportnú databázu sa nepodarilo otvoriť.
<byte value="xd"/>Export prerušený.</translation>
    </message>
    <message>
        <source>Fehler beim export.
<byte value="xd"/>%1
<byte value="xd"/></source>
        <translation>Chyba pri exporte.
<byte value="xd"/>%1
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Nichts zu importieren!</source>
        <translation>Nie je čo importovať!</translation>
    </message>
    <message>
        <source>Kein Projekt ausgewählt!</source>
        <translation>Nie je vybraný žiadny projekt!</translation>
    </message>
    <message>
        <source>Projekt Import</source>
        <translation>Import projektu</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Importuje sa</translation>
    </message>
    <message>
        <source>Import beendet.</source>
        <translation>Import dokončený.</translation>
    </message>
    <message>
        <source>Opening Velmarot XML Datenbank</source>
        <translation>Otvára sa databáza Velmarot XML</translation>
    </message>
    <message>
        <source>Import Datenbank konnte nicht geöffnet werden.
<byte value="xd"/>Import unterbrochen.</source>
        <translation>Importnú databázu sa nepodarilo otvoriť.
<byte value="xd"/>Import prerušený.</translation>
    </message>
    <message>
        <source>Daten Import</source>
        <translation>Import údajov</translation>
    </message>
    <message>
        <source>Datenbank speichern</source>
        <translation>Ukladá sa databáza</translation>
    </message>
    <message>
        <source>Fehler beim import.
<byte value="xd"/>%1
<byte value="xd"/></source>
        <translation>Chyba pri importe.
<byte value="xd"/>%1
<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Uložiť všetko</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otvoriť</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>Án&amp;o</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Áno &amp;všetkým</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>Nie vše&amp;tkým</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Prerušiť</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Opakovať</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorovať</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Zahodiť</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomocník</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Použiť</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Obnoviť</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Obnoviť predvolené</translation>
    </message>
</context>
<context>
    <name>ResultSummary</name>
    <message>
        <source>Simulationsstart</source>
        <translation>Začiatok simulácie</translation>
    </message>
    <message>
        <source>Simulationsende</source>
        <translation>Koniec simulácie</translation>
    </message>
    <message>
        <source>
<byte value="xd"/>Wirkungsgrad der Bremse
<byte value="xd"/>[%]</source>
        <translation>
<byte value="xd"/>Účinnosť brzdy
<byte value="xd"/>[%]</translation>
    </message>
    <message>
        <source>Überhang nach der letzten Bremse</source>
        <translation>Presah za poslednou brzdou</translation>
    </message>
    <message>
        <source>Richtungsbremse </source>
        <translation>Smerová brzda </translation>
    </message>
    <message>
        <source>Talbremse </source>
        <translation>Zväzková brzda </translation>
    </message>
    <message>
        <source>Hauptbremse </source>
        <translation>Hlavná brzda </translation>
    </message>
    <message>
        <source>Zulaufbremse </source>
        <translation>Dobehová brzda </translation>
    </message>
    <message>
        <source>Hilfsbremse </source>
        <translation>Pomocná brzda </translation>
    </message>
    <message>
        <source>Einlaufbremse </source>
        <translation>Vstupná brzda </translation>
    </message>
    <message>
        <source>%1. Bremse  %2</source>
        <translation>%1. brzda  %2</translation>
    </message>
    <message>
        <source>Ermittelte Auslauf- geschwindigkeit [m/s]</source>
        <translation>Vypočítaná výstupná rýchlosť [m/s]</translation>
    </message>
</context>
<context>
    <name>ResultsGrid</name>
    <message>
        <source>Schritt</source>
        <translation>Krok</translation>
    </message>
    <message>
        <source>[Nr]</source>
        <translation>[č.]</translation>
    </message>
    <message>
        <source>Distanz</source>
        <translation>Vzdialenosť</translation>
    </message>
    <message>
        <source>Spitze</source>
        <translation>čelo</translation>
    </message>
    <message>
        <source>[m]</source>
        <translation>[m]</translation>
    </message>
    <message>
        <source>Beschleun.</source>
        <translation>Zrýchl.</translation>
    </message>
    <message>
        <source>ohne BKINA</source>
        <translation>bez BKINA</translation>
    </message>
    <message>
        <source>[m/sec^2]</source>
        <translation>[m/s^2]</translation>
    </message>
    <message>
        <source>Zulässige /</source>
        <translation>Prípustné /</translation>
    </message>
    <message>
        <source>VerlngtBschl</source>
        <translation>požad. zrýchl.</translation>
    </message>
    <message>
        <source>Verwendete</source>
        <translation>Použité</translation>
    </message>
    <message>
        <source>Beschleunig</source>
        <translation>zrýchlenie</translation>
    </message>
    <message>
        <source>BKINA-VSOLL</source>
        <translation>BKINA-VSOLL</translation>
    </message>
    <message>
        <source>Geschwindig</source>
        <translation>rýchlosť</translation>
    </message>
    <message>
        <source>[m/sec]</source>
        <translation>[m/s]</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>Beschleun</source>
        <translation>Zrýchl.</translation>
    </message>
    <message>
        <source>gesamt</source>
        <translation>celkové</translation>
    </message>
    <message>
        <source>B0</source>
        <translation>B0</translation>
    </message>
    <message>
        <source>von Bremse</source>
        <translation>od brzdy</translation>
    </message>
    <message>
        <source>Geschwin.</source>
        <translation>Rýchlosť</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>[sec]</source>
        <translation>[s]</translation>
    </message>
    <message>
        <source>Ereignisse</source>
        <translation>Udalosti</translation>
    </message>
    <message>
        <source>Geschwind.</source>
        <translation>Rýchlosť</translation>
    </message>
    <message>
        <source>der Luft</source>
        <translation>vzduchu</translation>
    </message>
    <message>
        <source>rel.der Luft</source>
        <translation>rel. vzduchu</translation>
    </message>
    <message>
        <source>von Bogen</source>
        <translation>od oblúkov</translation>
    </message>
    <message>
        <source>von Weichen</source>
        <translation>od výhybiek</translation>
    </message>
    <message>
        <source>Rollwiderst</source>
        <translation>valivý odpor</translation>
    </message>
    <message>
        <source>von Luft</source>
        <translation>od vzduchu</translation>
    </message>
</context>
<context>
    <name>RunModes</name>
    <message>
        <source>Der Simulationslauf kann nicht mit negative <byte value="xd"/>Abdrückgeschwindigkeit realisiert werden!<byte value="xd"/><byte value="xd"/></source>
        <translation>Simulačný beh nie je možné uskutočniť so zápornou <byte value="xd"/>rýchlosťou sunutia!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Der Simulationslauf kann nicht mit negative Abdrücksgeschwindigkeit realisiert werden!<byte value="xd"/><byte value="xd"/></source>
        <translation>Simulačný beh nie je možné uskutočniť so zápornou rýchlosťou sunutia!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die letzte Bremse ist eine Hemmschuhbremse.<byte value="xd"/>Die Hemmschuhbremse kann bei Zielbremsung nicht mitwirken und so die Zielbremsung kann nicht simuliert werden.<byte value="xd"/><byte value="xd"/></source>
        <translation>Posledná brzda je zarážková brzda.<byte value="xd"/>Zarážková brzda sa na cieľovom brzdení nemôže podieľať, preto cieľové brzdenie nie je možné simulovať.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Es gibt keine Zulaufbremse vor dem Velmarotsgipfel.<byte value="xd"/>Zulaufprozess kann nicht simuliert werden.<byte value="xd"/><byte value="xd"/></source>
        <translation>Pred vrcholom spádoviska nie je žiadna dobehová brzda.<byte value="xd"/>Dobeh nie je možné simulovať.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Wirkungsgrad der Zulaufbremse ist Null eingegeben!<byte value="xd"/>Es wurde auf 100% gesetzt, sonst könnte das Zulaufprozess nicht simuliert werden!<byte value="xd"/><byte value="xd"/></source>
        <translation>Účinnosť dobehovej brzdy je zadaná ako nula!<byte value="xd"/>Bola nastavená na 100 %, inak by dobeh nebolo možné simulovať!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Startposition des Zirivos ist vor dem Gipfel in der Zulaufzone. Die Bremse vor dem Gippfel werden auch eingeschaltet.</source>
        <translation>Počiatočná poloha skupiny vozňov je pred vrcholom v zóne dobehu. Zapnú sa aj brzdy pred vrcholom.</translation>
    </message>
    <message>
        <source>Die Wagengruppe steht im Stillstand an der Position %1 m, weil Abdrückgeschwindigkeit gleich Null und auch die Anfangsbeschleunigung %2 m/s^2  nicht positive ist.<byte value="xd"/><byte value="xd"/>Der Simulationslauf wird mit einer Näherungsgeschwindigkeit %3 m/s gestartet werden.<byte value="xd"/><byte value="xd"/></source>
        <translation>Skupina vozňov stojí na mieste v polohe %1 m, pretože rýchlosť sunutia je nulová a ani počiatočné zrýchlenie %2 m/s^2 nie je kladné.<byte value="xd"/><byte value="xd"/>Simulačný beh sa spustí s približnou rýchlosťou %3 m/s.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Einlaufgeschwindigkeit der Wagengruppe ist zu hoch. Bremsvermögen der aktiven Bremsen ist ungenügend zum Abbremsen der Wagengruppe auf die verlangte Zielgeschwindigkeit %1 m/s in der Distanz von %2 m.<byte value="xd"/><byte value="xd"/></source>
        <translation>Vstupná rýchlosť skupiny vozňov je príliš vysoká. Brzdná schopnosť aktívnych bŕzd nestačí na zabrzdenie skupiny na požadovanú cieľovú rýchlosť %1 m/s na vzdialenosti %2 m.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Bremsvermögen der aktiven Bremsen ist ungenügend oder die Neigung der Strecke erlaubt nicht Abbremsen der Wagengruppe auf die verlangte Zielgeschwindigkeit %1 m/s in der Distanz von %2 m.<byte value="xd"/><byte value="xd"/></source>
        <translation>Brzdná schopnosť aktívnych bŕzd nestačí alebo sklon trate neumožňuje zabrzdiť skupinu vozňov na požadovanú cieľovú rýchlosť %1 m/s na vzdialenosti %2 m.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Wagengruppe steht im Stillstand an der Position %1 m, weil Rollwiderstand %2 m/s^2 grösser</source>
        <translation>Skupina vozňov stojí na mieste v polohe %1 m, pretože valivý odpor %2 m/s^2 je väčší</translation>
    </message>
    <message>
        <source> <byte value="xd"/>als Neigungskraft %1 m/s^2 ist. Insgesamt ist die Anfangsbeschleunigung %2 m/s^2.<byte value="xd"/><byte value="xd"/></source>
        <translation> <byte value="xd"/>ako sila sklonu %1 m/s^2. Celkové počiatočné zrýchlenie je %2 m/s^2.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source> als Neigungskraft %1 m/s^2 ist. Insgesamtdie Beschleunigung am Anfang ist %2 m/s^2.<byte value="xd"/><byte value="xd"/></source>
        <translation> ako sila sklonu %1 m/s^2. Celkové zrýchlenie na začiatku je %2 m/s^2.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source> als Neigungskraft %1 m/s^2 ist.<byte value="xd"/>Insgesamt ist die Anfangsbeschleunigung %2 m/s^2.<byte value="xd"/><byte value="xd"/></source>
        <translation> ako sila sklonu %1 m/s^2.<byte value="xd"/>Celkové počiatočné zrýchlenie je %2 m/s^2.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Das Profil der Strecke erlaubt nicht die gewünschte Endposition %1 m zu erreichen. <byte value="xd"/>Die Wagengruppe wird an der Position %2 m zum Stillstand kommen.<byte value="xd"/><byte value="xd"/></source>
        <translation>Profil trate neumožňuje dosiahnuť požadovanú koncovú polohu %1 m. <byte value="xd"/>Skupina vozňov sa zastaví v polohe %2 m.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Sollgeschwindigkeit nach der letzten Bremse %1 [m/s] ist höher als die eingegebene Auslaufgeschwindigkeit der Bremse %2 [m/s],  was eine unkorrekte Dateneingabe ist.<byte value="xd"/><byte value="xd"/></source>
        <translation>Požadovaná rýchlosť za poslednou brzdou %1 [m/s] je vyššia ako zadaná výstupná rýchlosť brzdy %2 [m/s], čo je nesprávny vstup.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die letzte Bremse ist eine Fördereinrichtung mit Sollgeschwindigkeit %1 [m/s], die grösser als die Zielgeschwindigkeit %2 [m/s] ist.<byte value="xd"/>Die Fördereinrichtung kann dadurch bei Zielbremsung nicht mitwirken und wird in Berechnungen nicht berücksichtigt.<byte value="xd"/><byte value="xd"/></source>
        <translation>Posledná brzda je dopravné zariadenie s požadovanou rýchlosťou %1 [m/s], ktorá je väčšia ako cieľová rýchlosť %2 [m/s].<byte value="xd"/>Dopravné zariadenie sa preto na cieľovom brzdení nemôže podieľať a vo výpočte sa neuvažuje.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die dynamische Bedingungen des Zirivos erlauben nicht die Zielposition %1 m zu erreichen.<byte value="xd"/><byte value="xd"/> Der Zirivo bleibt an der Position %2 m stehen. <byte value="xd"/><byte value="xd"/></source>
        <translation>Jazdné podmienky skupiny vozňov neumožňujú dosiahnuť cieľovú polohu %1 m.<byte value="xd"/><byte value="xd"/> Skupina sa zastaví v polohe %2 m. <byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die dynamische Bedingungen des Zirivos erlauben nicht die Zielposition %1 m zu erreichen.<byte value="xd"/><byte value="xd"/> Der Zirivo hat an der Position %2 m zu niedrige Geschwindigkeit. <byte value="xd"/><byte value="xd"/></source>
        <translation>Jazdné podmienky skupiny vozňov neumožňujú dosiahnuť cieľovú polohu %1 m.<byte value="xd"/><byte value="xd"/> V polohe %2 m má skupina príliš nízku rýchlosť. <byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die eingegebene Auslaufgeschwindigkeit der letzten Bremse %1 m/s und das Profil der Strecke erlauben nicht die gewünschte Zielgeschwindigkeit %2 m/s zu erreichen. <byte value="xd"/>An der Zielposition %3 m kann die Geschwindigkeit höchst %4 m/s sein.<byte value="xd"/><byte value="xd"/></source>
        <translation>Zadaná výstupná rýchlosť poslednej brzdy %1 m/s a profil trate neumožňujú dosiahnuť požadovanú cieľovú rýchlosť %2 m/s. <byte value="xd"/>V cieľovej polohe %3 m môže byť rýchlosť najviac %4 m/s.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die eingegebene Zulaufposition %1 m kann<byte value="xd"/>nicht vor der Einlaufposition der Wagengruppe in der Zulaufbremse %2 m liegen!<byte value="xd"/><byte value="xd"/></source>
        <translation>Zadaná poloha dobehu %1 m nemôže<byte value="xd"/>ležať pred polohou vstupu skupiny do dobehovej brzdy %2 m!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die eingegebene Zulaufposition %1 m kann nicht weiter als die untere Grenze der Hauptbremse %2 m liegen!<byte value="xd"/><byte value="xd"/></source>
        <translation>Zadaná poloha dobehu %1 m nemôže ležať za dolnou hranicou hlavnej brzdy %2 m!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die eingegebene Zulaufposition %1 m kann nicht nach dem Auslauf der Wagengruppe aus der Zulaufbremse %2 m liegen!<byte value="xd"/>Sonst würde die Wagengruppe ungesteuert beschleunigen!<byte value="xd"/><byte value="xd"/></source>
        <translation>Zadaná poloha dobehu %1 m nemôže ležať za výstupom skupiny z dobehovej brzdy %2 m!<byte value="xd"/>Inak by skupina nekontrolovane zrýchľovala!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Zulaufstartposition %1 m kann nicht vor dem Anfang der Strecke %2 m liegen!<byte value="xd"/><byte value="xd"/></source>
        <translation>Počiatočná poloha dobehu %1 m nemôže ležať pred začiatkom trate %2 m!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Wagengruppe soll nicht vor der Einlaufbremse<byte value="xd"/>stehen. Die eingegebene Startposition %1 m <byte value="xd"/>soll zumindest an der unteren Grenze der Einlaufbremse <byte value="xd"/>%2 m liegen! Soll die Startposition<byte value="xd"/>auf den Anfang der Bremse gestellt werden?<byte value="xd"/><byte value="xd"/></source>
        <translation>Skupina vozňov by nemala stáť pred vstupnou brzdou.<byte value="xd"/>Zadaná počiatočná poloha %1 m <byte value="xd"/>by mala ležať aspoň na dolnej hranici vstupnej brzdy <byte value="xd"/>%2 m! Má sa počiatočná poloha<byte value="xd"/>presunúť na začiatok brzdy?<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die dynamische Bedingungen des Zirivos erlauben nicht die gewünschte Zielposition %1 m zu erreichen.<byte value="xd"/>Der Zirivo bleibt an der Position %2 m stehen. <byte value="xd"/><byte value="xd"/></source>
        <translation>Jazdné podmienky skupiny vozňov neumožňujú dosiahnuť požadovanú cieľovú polohu %1 m.<byte value="xd"/>Skupina sa zastaví v polohe %2 m. <byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Das Profil der Zulaufstrecke erlaubt nicht die Zulaufgeschwindigkeit %1 m/s zu erreichen.<byte value="xd"/>An der Zulaufposition %2 m kann die Geschwindigkeit höchst %3 m/s sein.<byte value="xd"/><byte value="xd"/></source>
        <translation>Profil trate dobehu neumožňuje dosiahnuť rýchlosť dobehu %1 m/s.<byte value="xd"/>V polohe dobehu %2 m môže byť rýchlosť najviac %3 m/s.<byte value="xd"/><byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>SimLaufController</name>
    <message>
        <source>Das Simulationsexperiment &quot;%1&quot; konnte nicht gespeichert werden.
<byte value="xd"/>%2</source>
        <translation>Simulačný experiment &quot;%1&quot; sa nepodarilo uložiť.
<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Kein Simulationsfall für das Simulationsexperiment gewählt</source>
        <translation>Pre simulačný experiment nie je zvolený simulačný prípad</translation>
    </message>
    <message>
        <source>Unkorrekte Eingabe: %1</source>
        <translation>Nesprávny vstup: %1</translation>
    </message>
    <message>
        <source>Der Name von Simulationsexperiment muß eingegeben werden.</source>
        <translation>Zadajte názov simulačného experimentu.</translation>
    </message>
    <message>
        <source>Simulationslauf - %1</source>
        <translation>Simulačný beh - %1</translation>
    </message>
    <message>
        <source>Laufweg</source>
        <translation>Dĺžka dráhy</translation>
    </message>
    <message>
        <source>Zielposition</source>
        <translation>Cieľová poloha</translation>
    </message>
    <message>
        <source>Zulaufgeschw.</source>
        <translation>Rýchlosť dobehu</translation>
    </message>
    <message>
        <source>Zielgeschwindigkeit</source>
        <translation>Cieľová rýchlosť</translation>
    </message>
    <message>
        <source>Startgeschwindigkeit</source>
        <translation>Počiatočná rýchlosť</translation>
    </message>
    <message>
        <source>Abdrückgeschw.</source>
        <translation>Rýchlosť sunutia</translation>
    </message>
    <message>
        <source>Maximale Einlaufgeschwindigkeit</source>
        <translation>Maximálna vstupná rýchlosť</translation>
    </message>
    <message>
        <source>Max. Auslaufgschw. der Einlaufbremse</source>
        <translation>Max. výstupná rýchlosť vstupnej brzdy</translation>
    </message>
    <message>
        <source>Resultate noch nicht ermittelt</source>
        <translation>Výsledky ešte nie sú vypočítané</translation>
    </message>
    <message>
        <source>Resultate nicht ermittelt</source>
        <translation>Výsledky nie sú vypočítané</translation>
    </message>
    <message>
        <source>Resultate sind unkorrekt</source>
        <translation>Výsledky sú nesprávne</translation>
    </message>
    <message>
        <source>Resultate erzielt mit Bemerkungen</source>
        <translation>Výsledky získané s poznámkami</translation>
    </message>
    <message>
        <source>Resultate OK</source>
        <translation>Výsledky OK</translation>
    </message>
    <message>
        <source>Graphische Ausgabe - %1</source>
        <translation>Grafický výstup - %1</translation>
    </message>
</context>
<context>
    <name>SimulationStore</name>
    <message>
        <source> - keine Resultate</source>
        <translation> - žiadne výsledky</translation>
    </message>
    <message>
        <source> - normal Lauf</source>
        <translation> - normálny beh</translation>
    </message>
    <message>
        <source> - Zielbremsung</source>
        <translation> - cieľové brzdenie</translation>
    </message>
    <message>
        <source> - Zulaufprozess</source>
        <translation> - dobeh</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Datenbank %1 existiert nicht.</source>
        <translation>Databáza %1 neexistuje.</translation>
    </message>
    <message>
        <source>Die Datenbank &quot;%1&quot;
<byte value="xd"/>wurde wahrscheinlich in einer älteren Version von Velmarot erstellt.
<byte value="xd"/>Damit diese Datenbank mit der aktuellen Version von Velmarot benutzt werden kann, ist eine Konvertierung durchzuführen.
<byte value="xd"/>
<byte value="xd"/>Wollen Sie das Konvertierungstool starten?</source>
        <translation>Databáza &quot;%1&quot;
<byte value="xd"/>bola pravdepodobne vytvorená staršou verziou programu Velmarot.
<byte value="xd"/>Aby sa dala používať s aktuálnou verziou programu Velmarot, je potrebné ju skonvertovať.
<byte value="xd"/>
<byte value="xd"/>Chcete spustiť konverzný nástroj?</translation>
    </message>
    <message>
        <source>Das Konvertierungstool &quot;%1&quot; konnte nicht gestartet werden.</source>
        <translation>Konverzný nástroj &quot;%1&quot; sa nepodarilo spustiť.</translation>
    </message>
    <message>
        <source>Unbekanntes Fehler beim Datenbank öffnen ist augetreten.</source>
        <translation>Pri otváraní databázy nastala neznáma chyba.</translation>
    </message>
    <message>
        <source>Die neue Datenbank kann nicht eingespeichert werden.
<byte value="xd"/>Die Musterdatei ist nicht vorhanden oder das Disk ist voll.</source>
        <translation>Novú databázu nie je možné uložiť.
<byte value="xd"/>Vzorový súbor chýba alebo je disk plný.</translation>
    </message>
    <message>
        <source>Unerwarteter Fehler ist aufgetreten in Velmarot!
<byte value="xd"/>Sie sollen das Programm beenden!
<byte value="xd"/>
<byte value="xd"/>Exception: %1
<byte value="xd"/>Message: %2
<byte value="xd"/>
<byte value="xd"/>Wollen Sie Velmarot jetzt beenden?</source>
        <translation>V programe Velmarot nastala neočakávaná chyba!
<byte value="xd"/>Program by ste mali ukončiť!
<byte value="xd"/>
<byte value="xd"/>Výnimka: %1
<byte value="xd"/>Správa: %2
<byte value="xd"/>
<byte value="xd"/>Chcete Velmarot teraz ukončiť?</translation>
    </message>
    <message>
        <source>Datenbank Fehler</source>
        <translation>Chyba databázy</translation>
    </message>
    <message>
        <source>Velmarot Fehler</source>
        <translation>Chyba programu Velmarot</translation>
    </message>
    <message>
        <source>Velmarot interner Fehler</source>
        <translation>Interná chyba programu Velmarot</translation>
    </message>
    <message>
        <source>Die neue Programmsprache gilt ab dem nächsten Start von Velmarot.</source>
        <translation>Nový jazyk programu sa prejaví pri nasledujúcom spustení programu Velmarot.</translation>
    </message>
    <message>
        <source>Velmarot - DATENBANK: %1</source>
        <translation>Velmarot - DATABÁZA: %1</translation>
    </message>
    <message>
        <source>Velmarot - DATENBANK: %1 - PROJEKT: %2</source>
        <translation>Velmarot - DATABÁZA: %1 - PROJEKT: %2</translation>
    </message>
    <message>
        <source>Datenbank: %1</source>
        <translation>Databáza: %1</translation>
    </message>
    <message>
        <source>Projekt: %1</source>
        <translation>Projekt: %1</translation>
    </message>
</context>
<context>
    <name>TVersionForm</name>
    <message>
        <source>Version %1 Beta 5</source>
        <translation>Verzia %1 Beta 5</translation>
    </message>
    <message>
        <source>Ausgabe vom </source>
        <translation>Vydanie zo dňa </translation>
    </message>
    <message>
        <source>Build Changeset: %1</source>
        <translation>Zostavenie (changeset): %1</translation>
    </message>
</context>
<context>
    <name>vel::editor::TDataEditForm</name>
    <message>
        <source>%1
%2 m/s</source>
        <translation>%1
%2 m/s</translation>
    </message>
    <message>
        <source>Eingabe</source>
        <translation>Vstupy</translation>
    </message>
    <message>
        <source>Copy Cell</source>
        <translation>Kopírovať bunku</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Vložiť</translation>
    </message>
    <message>
        <source>Copy Row</source>
        <translation>Kopírovať riadok</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>Vymazať riadok</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Názov</translation>
    </message>
    <message>
        <source>Total Laufweg
[m]</source>
        <translation>Celková dĺžka dráhy
[m]</translation>
    </message>
    <message>
        <source>Xu
[m]</source>
        <translation>Xu
[m]</translation>
    </message>
    <message>
        <source>Xo
[m]</source>
        <translation>Xo
[m]</translation>
    </message>
    <message>
        <source>Su
[‰]</source>
        <translation>Su
[‰]</translation>
    </message>
    <message>
        <source>So
[‰]</source>
        <translation>So
[‰]</translation>
    </message>
    <message>
        <source>Eps0
[mkg/t]</source>
        <translation>Eps0
[mkg/t]</translation>
    </message>
    <message>
        <source>Eps1
[kg/t]</source>
        <translation>Eps1
[kg/t]</translation>
    </message>
    <message>
        <source>R
[m]</source>
        <translation>R
[m]</translation>
    </message>
    <message>
        <source>R positiv: gegen den Uhrzeigersinn, R negativ: im Uhrzeigersinn</source>
        <translation>R kladný: proti smeru hodinových ručičiek, R záporný: v smere hodinových ručičiek</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Poznámka</translation>
    </message>
    <message>
        <source>Ww
[kg/t]</source>
        <translation>Ww
[kg/t]</translation>
    </message>
    <message>
        <source>XGrenz
[m]</source>
        <translation>XGrenz
[m]</translation>
    </message>
    <message>
        <source>XGrenz: Grenzzeichen der Weiche [m]</source>
        <translation>XGrenz: námeľník výhybky [m]</translation>
    </message>
    <message>
        <source>Wru
[%]</source>
        <translation>Wru
[%]</translation>
    </message>
    <message>
        <source>Wro
[%]</source>
        <translation>Wro
[%]</translation>
    </message>
    <message>
        <source>Beta0
[deg]</source>
        <translation>Beta0
[°]</translation>
    </message>
    <message>
        <source>Vl
[m/s]</source>
        <translation>Vl
[m/s]</translation>
    </message>
    <message>
        <source>Vlu
[%]</source>
        <translation>Vlu
[%]</translation>
    </message>
    <message>
        <source>Vlo
[%]</source>
        <translation>Vlo
[%]</translation>
    </message>
    <message>
        <source>Vlu, Vlo: relative Windgeschwindigkeit [%]</source>
        <translation>Vlu, Vlo: relatívna rýchlosť vetra [%]</translation>
    </message>
    <message>
        <source>Einlauf
abszisse [m]</source>
        <translation>Začiatok
zóny [m]</translation>
    </message>
    <message>
        <source>Auslauf
abszisse [m]</source>
        <translation>Koniec
zóny [m]</translation>
    </message>
    <message>
        <source>Gleis</source>
        <translation>Koľaj</translation>
    </message>
    <message>
        <source>Zirivo</source>
        <translation>Odvesy</translation>
    </message>
    <message>
        <source>Laufweg
[m]</source>
        <translation>Dĺžka dráhy
[m]</translation>
    </message>
    <message>
        <source>Abdrück-
geschwindigkeit
[m/s]</source>
        <translation>Rýchlosť
sunutia
[m/s]</translation>
    </message>
    <message>
        <source>Ziel-
geschwindigkeit
[m/s]</source>
        <translation>Cieľová
rýchlosť
[m/s]</translation>
    </message>
    <message>
        <source>Integrations-
schritt
[m]</source>
        <translation>Integračný
krok
[m]</translation>
    </message>
    <message>
        <source>Iterations-
genauigkeit</source>
        <translation>Presnosť
iterácie</translation>
    </message>
    <message>
        <source>Bahnhof</source>
        <translation>Stanica</translation>
    </message>
    <message>
        <source>Berggleis</source>
        <translation>Koľaj spádoviska</translation>
    </message>
    <message>
        <source>Richtungsgleis</source>
        <translation>Smerová koľaj</translation>
    </message>
    <message>
        <source>Variante</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Bemerkung</source>
        <translation>Poznámka</translation>
    </message>
    <message>
        <source>Varianten</source>
        <translation>Varianty</translation>
    </message>
    <message>
        <source>Neigung</source>
        <translation>Sklony</translation>
    </message>
    <message>
        <source>Bogen</source>
        <translation>Oblúky</translation>
    </message>
    <message>
        <source>ohne Bogen</source>
        <translation>bez oblúkov</translation>
    </message>
    <message>
        <source>Bremsen</source>
        <translation>Brzdy</translation>
    </message>
    <message>
        <source>ohne Bremsen</source>
        <translation>bez bŕzd</translation>
    </message>
    <message>
        <source>Weichen</source>
        <translation>Výhybky</translation>
    </message>
    <message>
        <source>ohne Weichen</source>
        <translation>bez výhybiek</translation>
    </message>
    <message>
        <source>Rollwiderstand</source>
        <translation>Valivý odpor</translation>
    </message>
    <message>
        <source>ohne Rollwiderstand</source>
        <translation>bez valivého odporu</translation>
    </message>
    <message>
        <source>Luftwiderstand</source>
        <translation>Odpor vzduchu</translation>
    </message>
    <message>
        <source>ohne Luftwiderstand</source>
        <translation>bez odporu vzduchu</translation>
    </message>
    <message>
        <source>Wirkzonen</source>
        <translation>Zóny účinku</translation>
    </message>
    <message>
        <source>ohne Wirkzonen</source>
        <translation>bez zón účinku</translation>
    </message>
    <message>
        <source>Ct-Code</source>
        <translation>Kód Ct</translation>
    </message>
    <message>
        <source>Stirnfläche
[m2]</source>
        <translation>Čelná plocha
[m2]</translation>
    </message>
    <message>
        <source>ct%1
%2°</source>
        <translation>ct%1
%2°</translation>
    </message>
    <message>
        <source>Ordnung
Nummer</source>
        <translation>Poradové
číslo</translation>
    </message>
    <message>
        <source>Wagen Typ</source>
        <translation>Typ vozňa</translation>
    </message>
    <message>
        <source>Achslast
[t]</source>
        <translation>Zaťaženie
nápravy [t]</translation>
    </message>
    <message>
        <source>Grundwiderstand
[kg/t]</source>
        <translation>Základný odpor
[kg/t]</translation>
    </message>
    <message>
        <source>Für alle Wagen einstellen</source>
        <translation>Nastaviť pre všetky vozne</translation>
    </message>
    <message>
        <source>Auf die Katalogwerte zurücksetzen</source>
        <translation>Obnoviť hodnoty z katalógu</translation>
    </message>
    <message>
        <source>Grundwiderstand: </source>
        <translation>Základný odpor: </translation>
    </message>
    <message>
        <source>[kg/t]</source>
        <translation>[kg/t]</translation>
    </message>
    <message>
        <source>Bauart Code</source>
        <translation>Kód typu</translation>
    </message>
    <message>
        <source>Vaus
[m/s]</source>
        <translation>Vaus
[m/s]</translation>
    </message>
    <message>
        <source>Xein
[m]</source>
        <translation>Xein
[m]</translation>
    </message>
    <message>
        <source>Wbr
[%]</source>
        <translation>Wbr
[%]</translation>
    </message>
    <message>
        <source>Wir
[%]</source>
        <translation>Wir
[%]</translation>
    </message>
    <message>
        <source>Für alle Bremseneinträge ändern</source>
        <translation>Zmeniť pre všetky záznamy bŕzd</translation>
    </message>
    <message>
        <source>Abminderungsfaktoren</source>
        <translation>Redukčné súčinitele</translation>
    </message>
    <message>
        <source>A0</source>
        <translation>A0</translation>
    </message>
    <message>
        <source>A1</source>
        <translation>A1</translation>
    </message>
    <message>
        <source>A2</source>
        <translation>A2</translation>
    </message>
    <message>
        <source>VausPlus [m/s]</source>
        <translation>VausPlus [m/s]</translation>
    </message>
    <message>
        <source>VausMinus [m/s]</source>
        <translation>VausMinus [m/s]</translation>
    </message>
    <message>
        <source>Koeffizienten Achslast</source>
        <translation>Súčinitele zaťaženia nápravy</translation>
    </message>
    <message>
        <source>B0</source>
        <translation>B0</translation>
    </message>
    <message>
        <source>B1</source>
        <translation>B1</translation>
    </message>
    <message>
        <source>B2</source>
        <translation>B2</translation>
    </message>
    <message>
        <source>B3</source>
        <translation>B3</translation>
    </message>
    <message>
        <source>Koeffiz. Durchmesser</source>
        <translation>Súčinitele priemeru</translation>
    </message>
    <message>
        <source>C0</source>
        <translation>C0</translation>
    </message>
    <message>
        <source>C1</source>
        <translation>C1</translation>
    </message>
    <message>
        <source>Gewichtsstufen Gu, Go [t]; Kräfte [kg/Achse] bei der Geschwindigkeit v [m/s]</source>
        <translation>Hmotnostné stupne Gu, Go [t]; sily [kg/náprava] pri rýchlosti v [m/s]</translation>
    </message>
    <message>
        <source>Reibungskoeffizient Hemmschuh auf Schiene [-]</source>
        <translation>Súčiniteľ trenia zarážky na koľajnici [-]</translation>
    </message>
    <message>
        <source>Gu
[t]</source>
        <translation>Gu
[t]</translation>
    </message>
    <message>
        <source>Go
[t]</source>
        <translation>Go
[t]</translation>
    </message>
    <message>
        <source>Bremskräfte</source>
        <translation>Brzdné sily</translation>
    </message>
    <message>
        <source>Leerlaufkräfte</source>
        <translation>Sily naprázdno</translation>
    </message>
    <message>
        <source>Achs-
zahl</source>
        <translation>Počet
náprav</translation>
    </message>
    <message>
        <source>Vordr.
Überhang
[m]</source>
        <translation>Predný
presah
[m]</translation>
    </message>
    <message>
        <source>Dx1
[m]</source>
        <translation>Dx1
[m]</translation>
    </message>
    <message>
        <source>Dx2
[m]</source>
        <translation>Dx2
[m]</translation>
    </message>
    <message>
        <source>Dx3
[m]</source>
        <translation>Dx3
[m]</translation>
    </message>
    <message>
        <source>Dx4
[m]</source>
        <translation>Dx4
[m]</translation>
    </message>
    <message>
        <source>Dx5
[m]</source>
        <translation>Dx5
[m]</translation>
    </message>
    <message>
        <source>Hintr.
Überhang
[m]</source>
        <translation>Zadný
presah
[m]</translation>
    </message>
    <message>
        <source>Massgb.
Achsstand
[m]</source>
        <translation>Rozhodujúci
rázvor
[m]</translation>
    </message>
    <message>
        <source>Mittler.
Raddurch-
messer [mm]</source>
        <translation>Stredný
priemer
kolesa [mm]</translation>
    </message>
    <message>
        <source>Massn.
Faktor
[%]</source>
        <translation>Súčiniteľ
hmôt
[%]</translation>
    </message>
    <message>
        <source>Grund-
widerstand
[kg/t]</source>
        <translation>Základný
odpor
[kg/t]</translation>
    </message>
    <message>
        <source>Dx1 bis Dx5: Achsabstande [m]</source>
        <translation>Dx1 až Dx5: vzdialenosti náprav [m]</translation>
    </message>
    <message>
        <source>Soll wirklich gelöscht werden?</source>
        <translation>Naozaj vymazať?</translation>
    </message>
    <message>
        <source>Paste Cell</source>
        <translation>Vložiť bunku</translation>
    </message>
    <message>
        <source>Paste Row</source>
        <translation>Vložiť riadok</translation>
    </message>
</context>
<context>
    <name>vel::graphics::GraphDialog</name>
    <message>
        <source>Farbe</source>
        <translation>Farba</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animácia</translation>
    </message>
    <message>
        <source>Beschleunigung/Weg</source>
        <translation>Zrýchlenie/dráha</translation>
    </message>
    <message>
        <source>Geschwindigkeit/Weg</source>
        <translation>Rýchlosť/dráha</translation>
    </message>
    <message>
        <source>Zeit/Weg</source>
        <translation>Čas/dráha</translation>
    </message>
    <message>
        <source>Länge der Wagengruppe</source>
        <translation>Dĺžka skupiny vozňov</translation>
    </message>
    <message>
        <source>Zeichne Wirkzonen</source>
        <translation>Kresliť zóny účinku</translation>
    </message>
    <message>
        <source>Zweite Wagengruppe</source>
        <translation>Druhá skupina vozňov</translation>
    </message>
    <message>
        <source>Zeitmasstab</source>
        <translation>Časová mierka</translation>
    </message>
    <message>
        <source>Bis X =</source>
        <translation>Do X =</translation>
    </message>
    <message>
        <source>Zeitschritt dT =</source>
        <translation>Časový krok dT =</translation>
    </message>
    <message>
        <source>Distanz</source>
        <translation>Vzdialenosť</translation>
    </message>
    <message>
        <source>Von X =</source>
        <translation>Od X =</translation>
    </message>
    <message>
        <source>Schritt  X =</source>
        <translation>Krok  X =</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Rýchlosť</translation>
    </message>
    <message>
        <source>Beschleunigung</source>
        <translation>Zrýchlenie</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Manuell eingestellt</source>
        <translation>Nastavené ručne</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Šírka</translation>
    </message>
    <message>
        <source>Auswahl</source>
        <translation>Výber</translation>
    </message>
</context>
<context>
    <name>vel::graphics::PageSetupForm</name>
    <message>
        <source>Preview</source>
        <translation>Náhľad</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Na výšku</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Na šírku</translation>
    </message>
    <message>
        <source>mit Rahmen</source>
        <translation>s rámom</translation>
    </message>
    <message>
        <source>Standardflächen</source>
        <translation>Štandardné plochy</translation>
    </message>
    <message>
        <source>standarde Seite</source>
        <translation>štandardná strana</translation>
    </message>
    <message>
        <source>volle Seite</source>
        <translation>celá strana</translation>
    </message>
    <message>
        <source>maximale Seite</source>
        <translation>maximálna strana</translation>
    </message>
    <message>
        <source>obere Hälfte</source>
        <translation>horná polovica</translation>
    </message>
    <message>
        <source>mittlere Hälfte</source>
        <translation>stredná polovica</translation>
    </message>
    <message>
        <source>untere Hälfte</source>
        <translation>dolná polovica</translation>
    </message>
    <message>
        <source>Buchstabenhöhe</source>
        <translation>Výška písma</translation>
    </message>
    <message>
        <source>Rahmenabmessungen [mm]</source>
        <translation>Rozmery rámu [mm]</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>hore</translation>
    </message>
    <message>
        <source>BREITE</source>
        <translation>ŠÍRKA</translation>
    </message>
    <message>
        <source>links</source>
        <translation>vľavo</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>vpravo</translation>
    </message>
    <message>
        <source>HÖHE</source>
        <translation>VÝŠKA</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>dole</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>vel::graphics::TGrPlocha</name>
    <message>
        <source>Graphische Ausgabe</source>
        <translation>Grafický výstup</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Zeitdiagramm</source>
        <translation>Časový diagram</translation>
    </message>
    <message>
        <source>Geschw</source>
        <translation>Rýchl</translation>
    </message>
    <message>
        <source>Geschwindigkeitsdiagramm</source>
        <translation>Diagram rýchlosti</translation>
    </message>
    <message>
        <source>Beschl</source>
        <translation>Zrýchl</translation>
    </message>
    <message>
        <source>Beschleunigungsdiagramm</source>
        <translation>Diagram zrýchlenia</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Dĺžka</translation>
    </message>
    <message>
        <source>Länge der Wagengruppe</source>
        <translation>Dĺžka skupiny vozňov</translation>
    </message>
    <message>
        <source>2.Wagn</source>
        <translation>2.skup</translation>
    </message>
    <message>
        <source>Zweite Wagengruppe</source>
        <translation>Druhá skupina vozňov</translation>
    </message>
    <message>
        <source>Messen</source>
        <translation>Merať</translation>
    </message>
    <message>
        <source>Gleis</source>
        <translation>Koľaj</translation>
    </message>
    <message>
        <source>Bremsen, Weichen und Bögen</source>
        <translation>Brzdy, výhybky a oblúky</translation>
    </message>
    <message>
        <source>Beschriftung der Marken</source>
        <translation>Popisy značiek</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animácia</translation>
    </message>
    <message>
        <source>Zum Anfang</source>
        <translation>Na začiatok</translation>
    </message>
    <message>
        <source>Schritt zurück</source>
        <translation>Krok späť</translation>
    </message>
    <message>
        <source>Abspielen</source>
        <translation>Prehrať</translation>
    </message>
    <message>
        <source>Anhalten</source>
        <translation>Zastaviť</translation>
    </message>
    <message>
        <source>Schritt vor</source>
        <translation>Krok vpred</translation>
    </message>
    <message>
        <source>Zum Ende</source>
        <translation>Na koniec</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zväčšiť</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zmenšiť</translation>
    </message>
    <message>
        <source>Ausschnitt vergrößern</source>
        <translation>Zväčšiť výrez</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Bild exportieren</source>
        <translation>Exportovať obrázok</translation>
    </message>
    <message>
        <source>Druckereinrichtung</source>
        <translation>Nastavenie tlačiarne</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Tlačiť</translation>
    </message>
    <message>
        <source>____ eingebene Vaus</source>
        <translation>____ zadaná Vaus</translation>
    </message>
    <message>
        <source>____ optimierte Vaus</source>
        <translation>____ optimalizovaná Vaus</translation>
    </message>
    <message>
        <source>Messpunkt fixieren</source>
        <translation>Zafixovať bod merania</translation>
    </message>
    <message>
        <source>Zeichnen drucken</source>
        <translation>Tlačiť kresbu</translation>
    </message>
    <message>
        <source>Kein Drucker installiert,
<byte value="xd"/>das Report kann nicht gedruckt werden</source>
        <translation>Nie je nainštalovaná žiadna tlačiareň,
<byte value="xd"/>správu nie je možné vytlačiť</translation>
    </message>
    <message>
        <source>Weg [m]   Beschl [m/s2]  Geschw [m/s]    Zeit [s] </source>
        <translation>Dráha [m]  Zrýchl [m/s2]  Rýchl [m/s]     Čas [s] </translation>
    </message>
</context>
<context>
    <name>vel::optim::TFOptim</name>
    <message>
        <source>Optimierung</source>
        <translation>Optimalizácia</translation>
    </message>
    <message>
        <source>Simulationsfall</source>
        <translation>Simulačný prípad</translation>
    </message>
    <message>
        <source>Simulationsexperiment</source>
        <translation>Simulačný experiment</translation>
    </message>
    <message>
        <source>Wagengruppe</source>
        <translation>Skupina vozňov</translation>
    </message>
    <message>
        <source>Gleis</source>
        <translation>Koľaj</translation>
    </message>
    <message>
        <source>Referenz (GS)</source>
        <translation>Referencia (GS)</translation>
    </message>
    <message>
        <source>Exp. 2 (NS)</source>
        <translation>Exp. 2 (NS)</translation>
    </message>
    <message>
        <source>Exp. 3 (NG)</source>
        <translation>Exp. 3 (NG)</translation>
    </message>
    <message>
        <source>Exp. 4 (GG)</source>
        <translation>Exp. 4 (GG)</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Implizite aussuchen</source>
        <translation>Vybrať implicitné</translation>
    </message>
    <message>
        <source>NACHFOLGE
<byte value="xd"/>für Normallauf</source>
        <translation>POSTUPNOSŤ
<byte value="xd"/>pre normálny beh</translation>
    </message>
    <message>
        <source>NACHFOLGE
<byte value="xd"/>für Zielbremsung</source>
        <translation>POSTUPNOSŤ
<byte value="xd"/>pre cieľové brzdenie</translation>
    </message>
    <message>
        <source>EINFÄDELN</source>
        <translation>VLOŽIŤ MEDZERU</translation>
    </message>
    <message>
        <source>PERMUTATIONEN</source>
        <translation>PERMUTÁCIE</translation>
    </message>
    <message>
        <source>ENDE</source>
        <translation>KONIEC</translation>
    </message>
    <message>
        <source>SimExperiment</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Dĺžka</translation>
    </message>
    <message>
        <source>Zeitversatz berechnet</source>
        <translation>Časový posun vypočítaný</translation>
    </message>
    <message>
        <source>Zeitversatz verwendet</source>
        <translation>Časový posun použitý</translation>
    </message>
    <message>
        <source>Toleranz <byte value="xd"/>
Vaus +  Vaus −</source>
        <translation>Tolerancia <byte value="xd"/>
Vaus +  Vaus −</translation>
    </message>
    <message>
        <source>Von Bis</source>
        <translation>Od Do</translation>
    </message>
    <message>
        <source>Minimale Zeitreserve</source>
        <translation>Minimálna časová rezerva</translation>
    </message>
    <message>
        <source>Anzahl der Wagegruppen : </source>
        <translation>Počet skupín vozňov : </translation>
    </message>
    <message>
        <source>Alle Toleranzen </source>
        <translation>Všetky tolerancie </translation>
    </message>
    <message>
        <source>Minimales Wert</source>
        <translation>Minimálna hodnota</translation>
    </message>
    <message>
        <source>Zeichnen</source>
        <translation>Kresliť</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>Experiment Name zeigen</source>
        <translation>Zobraziť názov experimentu</translation>
    </message>
    <message>
        <source>Min. Werte zeigen</source>
        <translation>Zobraziť min. hodnoty</translation>
    </message>
    <message>
        <source>Graphische Ausgabe
<byte value="xd"/>des Simulationslaufs</source>
        <translation>Grafický výstup
<byte value="xd"/>simulačného behu</translation>
    </message>
    <message>
        <source>Vaus [1] </source>
        <translation>Vaus [1] </translation>
    </message>
    <message>
        <source>Vaus [2] </source>
        <translation>Vaus [2] </translation>
    </message>
    <message>
        <source>Vaus [3]</source>
        <translation>Vaus [3]</translation>
    </message>
    <message>
        <source>Vaus [4] </source>
        <translation>Vaus [4] </translation>
    </message>
    <message>
        <source>Ausgaben aktualisieren</source>
        <translation>Aktualizovať výstupy</translation>
    </message>
    <message>
        <source>OPTIMIEREN nach Auslaufgeschwindigkeit Vaus</source>
        <translation>OPTIMALIZOVAŤ podľa výstupnej rýchlosti Vaus</translation>
    </message>
    <message>
        <source>Nach Grundwiderstand W0 </source>
        <translation>Podľa základného odporu W0 </translation>
    </message>
    <message>
        <source>Wr0 eingegeben </source>
        <translation>Wr0 zadané </translation>
    </message>
    <message>
        <source>  Wr0    optimiert</source>
        <translation>  Wr0    optimalizované</translation>
    </message>
    <message>
        <source>Differenz 1</source>
        <translation>Rozdiel 1</translation>
    </message>
    <message>
        <source>Differenz 2</source>
        <translation>Rozdiel 2</translation>
    </message>
    <message>
        <source>Auslaufgeschwindigkeit : </source>
        <translation>Výstupná rýchlosť : </translation>
    </message>
    <message>
        <source>DUMMY Lange : </source>
        <translation>Dĺžka medzery : </translation>
    </message>
    <message>
        <source>OPTIMIEREN</source>
        <translation>OPTIMALIZOVAŤ</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>Das Grafikfenster ist nicht verfügbar.</source>
        <translation>Grafické okno nie je k dispozícii.</translation>
    </message>
    <message>
        <source>Graphische Ausgabe - </source>
        <translation>Grafický výstup - </translation>
    </message>
    <message>
        <source>Man kann nicht OPTIMIEREN, keine aktiven BKINA Bremsen</source>
        <translation>Nie je možné OPTIMALIZOVAŤ, žiadne aktívne brzdy BKINA</translation>
    </message>
    <message>
        <source>Man kann nicht OPTIMIEREN, keine Richtungsbremsen</source>
        <translation>Nie je možné OPTIMALIZOVAŤ, žiadne smerové brzdy</translation>
    </message>
</context>
<context>
    <name>vel::report::TCode8Panel</name>
    <message>
        <source>Resultate des Bremsverfahrens</source>
        <translation>Výsledky brzdenia</translation>
    </message>
    <message>
        <source>Bremse: </source>
        <translation>Brzda: </translation>
    </message>
    <message>
        <source>nur für Bremse Code 8</source>
        <translation>len pre brzdu kód 8</translation>
    </message>
    <message>
        <source>Resultate für Bremsabschnitt Nr.:</source>
        <translation>Výsledky pre brzdový úsek č.:</translation>
    </message>
    <message>
        <source>Schritt
[ Nr. ]</source>
        <translation>Krok
[ č. ]</translation>
    </message>
    <message>
        <source>Distanz
Spitze
[ m ]</source>
        <translation>Vzdialenosť
čelo
[ m ]</translation>
    </message>
    <message>
        <source>Geschwindigkeit
[ m/sec ]</source>
        <translation>Rýchlosť
[ m/s ]</translation>
    </message>
    <message>
        <source>Anzahl Achsen
in der Bremse
[ - ]</source>
        <translation>Počet náprav
v brzde
[ - ]</translation>
    </message>
    <message>
        <source>davon aktiv
[ m/sec^2 ]</source>
        <translation>z toho aktívne
[ m/s^2 ]</translation>
    </message>
    <message>
        <source>Achse
[ Nr. ]</source>
        <translation>Náprava
[ č. ]</translation>
    </message>
    <message>
        <source>Schalt-
geschwindigkeit
[ m/sec ]</source>
        <translation>Spínacia
rýchlosť
[ m/s ]</translation>
    </message>
</context>
<context>
    <name>vel::report::TFrmExport</name>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export RTF</source>
        <translation>Export RTF</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Export Excel</translation>
    </message>
    <message>
        <source>Alle Schritte</source>
        <translation>Všetky kroky</translation>
    </message>
    <message>
        <source>von &lt;-&gt; bis</source>
        <translation>od &lt;-&gt; do</translation>
    </message>
    <message>
        <source>von Zeile</source>
        <translation>od riadku</translation>
    </message>
    <message>
        <source>bis Zeile</source>
        <translation>po riadok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Velmarot Export</source>
        <translation>Export Velmarot</translation>
    </message>
    <message>
        <source>Export war nicht erfolgreich!</source>
        <translation>Export nebol úspešný!</translation>
    </message>
    <message>
        <source>Export RTF beendet</source>
        <translation>Export RTF dokončený</translation>
    </message>
    <message>
        <source>Export RESULT beendet</source>
        <translation>Export RESULT dokončený</translation>
    </message>
    <message>
        <source>Export BKINA beendet</source>
        <translation>Export BKINA dokončený</translation>
    </message>
</context>
<context>
    <name>vel::report::TRepPreviewForm</name>
    <message>
        <source>Abbrechen</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Tlačiť</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zväčšiť</translation>
    </message>
    <message>
        <source>Ganze Seite</source>
        <translation>Celá strana</translation>
    </message>
    <message>
        <source>Seitenbreite</source>
        <translation>Šírka strany</translation>
    </message>
    <message>
        <source>Report - </source>
        <translation>Správa - </translation>
    </message>
    <message>
        <source>Der Report wird gedruckt ...</source>
        <translation>Správa sa tlačí ...</translation>
    </message>
    <message>
        <source>Gliederung</source>
        <translation>Osnova</translation>
    </message>
    <message>
        <source>Seiten</source>
        <translation>Strany</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Exportovať</translation>
    </message>
    <message>
        <source>Schnellexport</source>
        <translation>Rýchly export</translation>
    </message>
    <message>
        <source>Zwei Seiten</source>
        <translation>Dve strany</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Nástroje</translation>
    </message>
    <message>
        <source>Seite einrichten</source>
        <translation>Nastavenie strany</translation>
    </message>
    <message>
        <source>Suchen (Strg+F)</source>
        <translation>Hľadať (Ctrl+F)</translation>
    </message>
    <message>
        <source>Vorheriger Treffer (Umschalt+F3)</source>
        <translation>Predchádzajúci výskyt (Shift+F3)</translation>
    </message>
    <message>
        <source>Nächster Treffer (F3)</source>
        <translation>Nasledujúci výskyt (F3)</translation>
    </message>
    <message>
        <source>Groß-/Kleinschreibung beachten</source>
        <translation>Rozlišovať veľké a malé písmená</translation>
    </message>
    <message>
        <source>Erste Seite</source>
        <translation>Prvá strana</translation>
    </message>
    <message>
        <source>Vorherige Seite</source>
        <translation>Predchádzajúca strana</translation>
    </message>
    <message>
        <source>Nächste Seite</source>
        <translation>Nasledujúca strana</translation>
    </message>
    <message>
        <source>Letzte Seite</source>
        <translation>Posledná strana</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Strana %1 z %2</translation>
    </message>
    <message>
        <source>nicht gefunden</source>
        <translation>nenájdené</translation>
    </message>
    <message>
        <source>Der Report wird exportiert ...</source>
        <translation>Správa sa exportuje ...</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geschrieben werden.<byte value="xd"/>
%1</source>
        <translation>Súbor sa nepodarilo zapísať.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Gespeichert: </source>
        <translation>Uložené: </translation>
    </message>
    <message>
        <source>Die Ränder lassen auf diesem Papier keinen Platz für den Report.</source>
        <translation>Okraje nenechávajú na tomto papieri miesto pre správu.</translation>
    </message>
    <message>
        <source>Kein Drucker installiert,
<byte value="xd"/>das Report kann nicht gedruckt werden.</source>
        <translation>Nie je nainštalovaná žiadna tlačiareň,
<byte value="xd"/>správu nie je možné vytlačiť.</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zmenšiť</translation>
    </message>
</context>
<context>
    <name>vel::report::TReportAuswahlForm</name>
    <message>
        <source>Report Auswahl</source>
        <translation>Výber správy</translation>
    </message>
    <message>
        <source>Gesamte Ausgabe</source>
        <translation>Celý výstup</translation>
    </message>
    <message>
        <source>Resultate zusammen</source>
        <translation>Výsledky spolu</translation>
    </message>
    <message>
        <source>Resultate Ereignisse</source>
        <translation>Výsledky udalosti</translation>
    </message>
    <message>
        <source>Resultate-Detail</source>
        <translation>Výsledky - detail</translation>
    </message>
    <message>
        <source>Resultate BKINA</source>
        <translation>Výsledky BKINA</translation>
    </message>
    <message>
        <source>Eingabe Daten</source>
        <translation>Vstupné údaje</translation>
    </message>
    <message>
        <source>Alle Eingabe Daten</source>
        <translation>Všetky vstupné údaje</translation>
    </message>
    <message>
        <source>Nur gewählte</source>
        <translation>Len zvolené</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Export RTF Auswahl</source>
        <translation>Výber pre export RTF</translation>
    </message>
</context>
<context>
    <name>vel::runs::ResultsHeaderView</name>
    <message>
        <source>Beschleunigung von der Bremse [m/sec^2]</source>
        <translation>Spomalenie brzdou [m/s^2]</translation>
    </message>
    <message>
        <source>Anzahl Achsen
in Bremse Nr</source>
        <translation>Počet náprav
v brzde č.</translation>
    </message>
</context>
<context>
    <name>vel::runs::TSimLaufForm</name>
    <message>
        <source>Simulationslauf</source>
        <translation>Simulačný beh</translation>
    </message>
    <message>
        <source>Normaler Lauf</source>
        <translation>Normálny beh</translation>
    </message>
    <message>
        <source>Zielbremsung</source>
        <translation>Cieľové brzdenie</translation>
    </message>
    <message>
        <source>Zulauf</source>
        <translation>Dobeh</translation>
    </message>
    <message>
        <source>Simulationsfall:</source>
        <translation>Simulačný prípad:</translation>
    </message>
    <message>
        <source>Eingabedaten</source>
        <translation>Vstupné údaje</translation>
    </message>
    <message>
        <source>Simulationsexperiment</source>
        <translation>Simulačný experiment</translation>
    </message>
    <message>
        <source>Experiment:</source>
        <translation>Experiment:</translation>
    </message>
    <message>
        <source>Experiment löschen</source>
        <translation>Vymazať experiment</translation>
    </message>
    <message>
        <source>Experimentname automatisch vorschlagen</source>
        <translation>Navrhovať názov experimentu automaticky</translation>
    </message>
    <message>
        <source>Vollständige Resultate speichern</source>
        <translation>Ukladať úplné výsledky</translation>
    </message>
    <message>
        <source>Daten rücksetzen</source>
        <translation>Obnoviť údaje</translation>
    </message>
    <message>
        <source>Gleis</source>
        <translation>Koľaj</translation>
    </message>
    <message>
        <source>Gleisvariante:</source>
        <translation>Variant koľaje:</translation>
    </message>
    <message>
        <source>Bahnhof:</source>
        <translation>Stanica:</translation>
    </message>
    <message>
        <source>Berggleis:</source>
        <translation>Koľaj spádoviska:</translation>
    </message>
    <message>
        <source>Richtungsgleis:</source>
        <translation>Smerová koľaj:</translation>
    </message>
    <message>
        <source>Variante:</source>
        <translation>Variant:</translation>
    </message>
    <message>
        <source>Bemerkung:</source>
        <translation>Poznámka:</translation>
    </message>
    <message>
        <source>Neigung:</source>
        <translation>Sklony:</translation>
    </message>
    <message>
        <source>Bogen:</source>
        <translation>Oblúky:</translation>
    </message>
    <message>
        <source>Bremsen:</source>
        <translation>Brzdy:</translation>
    </message>
    <message>
        <source>Weichen:</source>
        <translation>Výhybky:</translation>
    </message>
    <message>
        <source>Rollwiderstand:</source>
        <translation>Valivý odpor:</translation>
    </message>
    <message>
        <source>Luftwiderstand:</source>
        <translation>Odpor vzduchu:</translation>
    </message>
    <message>
        <source>Wirkzonen:</source>
        <translation>Zóny účinku:</translation>
    </message>
    <message>
        <source>Wagengruppen</source>
        <translation>Skupiny vozňov</translation>
    </message>
    <message>
        <source>Wagengruppe:</source>
        <translation>Skupina vozňov:</translation>
    </message>
    <message>
        <source>t/Achse</source>
        <translation>t/náprava</translation>
    </message>
    <message>
        <source>2. Wagengruppe</source>
        <translation>2. skupina vozňov</translation>
    </message>
    <message>
        <source>Zeitversatz</source>
        <translation>Časový posun</translation>
    </message>
    <message>
        <source>Zuggruppe</source>
        <translation>Vlaková skupina</translation>
    </message>
    <message>
        <source>Simulationsparameter</source>
        <translation>Parametre simulácie</translation>
    </message>
    <message>
        <source>Startposition [m]</source>
        <translation>Počiatočná poloha [m]</translation>
    </message>
    <message>
        <source>Abdrückgeschw. [m/s]</source>
        <translation>Rýchlosť sunutia [m/s]</translation>
    </message>
    <message>
        <source>Laufweg [m]</source>
        <translation>Dĺžka dráhy [m]</translation>
    </message>
    <message>
        <source>Zielgeschwindigkeit [m/s]</source>
        <translation>Cieľová rýchlosť [m/s]</translation>
    </message>
    <message>
        <source>Iterationsschritt [m]</source>
        <translation>Krok iterácie [m]</translation>
    </message>
    <message>
        <source>Iterationsgenauigkeit [m/s]</source>
        <translation>Presnosť iterácie [m/s]</translation>
    </message>
    <message>
        <source>Resultate</source>
        <translation>Výsledky</translation>
    </message>
    <message>
        <source>Berechnen</source>
        <translation>Vypočítať</translation>
    </message>
    <message>
        <source>Graphische Ausgaben</source>
        <translation>Grafické výstupy</translation>
    </message>
    <message>
        <source>Numerische Ausgaben</source>
        <translation>Číselné výstupy</translation>
    </message>
    <message>
        <source>Auslaufgeschwindigkeit gültig</source>
        <translation>Výstupná rýchlosť platná</translation>
    </message>
    <message>
        <source>[m/s]</source>
        <translation>[m/s]</translation>
    </message>
    <message>
        <source>Distanz   [m]</source>
        <translation>Vzdialenosť   [m]</translation>
    </message>
    <message>
        <source>Geschwindigkeit [m/s]</source>
        <translation>Rýchlosť [m/s]</translation>
    </message>
    <message>
        <source>Eingegebene Auslauf- geschwindigkeit [m/s]</source>
        <translation>Zadaná výstupná rýchlosť [m/s]</translation>
    </message>
    <message>
        <source> [m]</source>
        <translation> [m]</translation>
    </message>
    <message>
        <source> [m/s]</source>
        <translation> [m/s]</translation>
    </message>
</context>
<context>
    <name>vel::runs::TfrmVysledky</name>
    <message>
        <source>Diese Resultate sind nicht verfügbar.
<byte value="xd"/>Um die Resultate zu zeigen, bitte &quot;Vollständige Resultate speichern&quot; auswählen und die Resultate neu berechnen.</source>
        <translation>Tieto výsledky nie sú k dispozícii.
<byte value="xd"/>Ak ich chcete zobraziť, zaškrtnite &quot;Ukladať úplné výsledky&quot; a výsledky vypočítajte znova.</translation>
    </message>
    <message>
        <source>Diese Resultate sind nicht verfügbar.
<byte value="xd"/></source>
        <translation>Tieto výsledky nie sú k dispozícii.
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Wagengruppe</source>
        <translation>Skupina vozňov</translation>
    </message>
    <message>
        <source>Neigungen</source>
        <translation>Sklony</translation>
    </message>
    <message>
        <source>Bogen</source>
        <translation>Oblúky</translation>
    </message>
    <message>
        <source>Weichen</source>
        <translation>Výhybky</translation>
    </message>
    <message>
        <source>Rollwiderstandes</source>
        <translation>Valivý odpor</translation>
    </message>
    <message>
        <source>Luftwiderstandes</source>
        <translation>Odpor vzduchu</translation>
    </message>
    <message>
        <source>Bremsen</source>
        <translation>Brzdy</translation>
    </message>
    <message>
        <source>Bremsen Bauarten</source>
        <translation>Typy bŕzd</translation>
    </message>
    <message>
        <source>Wirkzonen</source>
        <translation>Zóny účinku</translation>
    </message>
    <message>
        <source>Numerische Resultate</source>
        <translation>Číselné výsledky</translation>
    </message>
    <message>
        <source>Simulationsfall:</source>
        <translation>Simulačný prípad:</translation>
    </message>
    <message>
        <source>Simexperiment Name:</source>
        <translation>Názov experimentu:</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Správa</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Gesamtausgabe</source>
        <translation>Súhrn</translation>
    </message>
    <message>
        <source>Eingabedaten</source>
        <translation>Vstupné údaje</translation>
    </message>
    <message>
        <source>Bremse Code 8</source>
        <translation>Brzda kód 8</translation>
    </message>
    <message>
        <source>Resultate</source>
        <translation>Výsledky</translation>
    </message>
    <message>
        <source>Resultate - Detail</source>
        <translation>Výsledky - detail</translation>
    </message>
    <message>
        <source>Ereignisse</source>
        <translation>Udalosti</translation>
    </message>
    <message>
        <source>BKINA</source>
        <translation>BKINA</translation>
    </message>
    <message>
        <source>Detailierte Resultate</source>
        <translation>Podrobné výsledky</translation>
    </message>
    <message>
        <source>Numerische Resultate - %1</source>
        <translation>Číselné výsledky - %1</translation>
    </message>
    <message>
        <source>Anzahl Achsen</source>
        <translation>Počet náprav</translation>
    </message>
    <message>
        <source>in Bremse Nr</source>
        <translation>v brzde č.</translation>
    </message>
</context>
<context>
    <name>vel::shell::THelpForm</name>
    <message>
        <source>Hilfe</source>
        <translation>Pomocník</translation>
    </message>
</context>
<context>
    <name>vel::shell::THelpView</name>
    <message>
        <source>Zurück</source>
        <translation>Späť</translation>
    </message>
    <message>
        <source>Vor</source>
        <translation>Dopredu</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Obsah</translation>
    </message>
    <message>
        <source>Suchbegriffe</source>
        <translation>Hľadané výrazy</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Hľadať</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Pomocník</translation>
    </message>
    <message>
        <source>Hilfe - </source>
        <translation>Pomocník - </translation>
    </message>
    <message>
        <source>Kein Thema enthält „%1“.</source>
        <translation>Žiadna téma neobsahuje „%1“.</translation>
    </message>
    <message>
        <source>Gefunden: 1 Thema</source>
        <translation>Nájdená: 1 téma</translation>
    </message>
    <message>
        <source>Gefunden: %1 Themen</source>
        <translation>Nájdené témy: %1</translation>
    </message>
</context>
<context>
    <name>vel::shell::TMainForm</name>
    <message>
        <source>Velmarot</source>
        <translation>Velmarot</translation>
    </message>
    <message>
        <source>Projektauswahl</source>
        <translation>Výber projektu</translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>Nový projekt</translation>
    </message>
    <message>
        <source>Projekt Name ändern</source>
        <translation>Premenovať projekt</translation>
    </message>
    <message>
        <source>Projekt löschen</source>
        <translation>Vymazať projekt</translation>
    </message>
    <message>
        <source>Import Projekt</source>
        <translation>Import projektu</translation>
    </message>
    <message>
        <source>Export Projekt</source>
        <translation>Export projektu</translation>
    </message>
    <message>
        <source>Datenbankauswahl</source>
        <translation>Výber databázy</translation>
    </message>
    <message>
        <source>Neue Datenbank</source>
        <translation>Nová databáza</translation>
    </message>
    <message>
        <source>Datenbankkonversion</source>
        <translation>Konverzia databázy</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Slovenčina</source>
        <translation>Slovenčina</translation>
    </message>
    <message>
        <source>Eingabe</source>
        <translation>Vstupy</translation>
    </message>
    <message>
        <source>Simulationslauf</source>
        <translation>Simulačný beh</translation>
    </message>
    <message>
        <source>Optimierung</source>
        <translation>Optimalizácia</translation>
    </message>
    <message>
        <source>Version Info</source>
        <translation>Informácie o verzii</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Pomocník</translation>
    </message>
    <message>
        <source>Alle Fenster minimieren</source>
        <translation>Minimalizovať všetky okná</translation>
    </message>
    <message>
        <source>Fenster Positionen löschen</source>
        <translation>Vymazať polohy okien</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>Projekt</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Programmsprache ändern</source>
        <translation>Zmeniť jazyk programu</translation>
    </message>
    <message>
        <source>Fenster</source>
        <translation>Okno</translation>
    </message>
    <message>
        <source>Auswahl der Datenbank</source>
        <translation>Výber databázy</translation>
    </message>
    <message>
        <source>Neu Datenbank</source>
        <translation>Nová databáza</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht in %1 gespeichert werden.</source>
        <translation>Nastavenia sa nepodarilo uložiť do %1.</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektAuswahlForm</name>
    <message>
        <source>Projekt Auswahl</source>
        <translation>Výber projektu</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektDeleteForm</name>
    <message>
        <source>Projekt löschen</source>
        <translation>Vymazať projekt</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Vymazať</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Möchten Sie wirklich das Projekt %1 löschen?</source>
        <translation>Naozaj chcete vymazať projekt %1?</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektExportForm</name>
    <message>
        <source>Projekt Export</source>
        <translation>Export projektu</translation>
    </message>
    <message>
        <source>Export in</source>
        <translation>Exportovať do</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>Export Projekt</source>
        <translation>Export projektu</translation>
    </message>
    <message>
        <source>Optionen ( nur benutzte oder: )</source>
        <translation>Možnosti ( len použité, alebo: )</translation>
    </message>
    <message>
        <source>Alle Abläufe </source>
        <translation>Všetky odvesy </translation>
    </message>
    <message>
        <source>Alle Bremsen aus Katalog </source>
        <translation>Všetky brzdy z katalógu </translation>
    </message>
    <message>
        <source>Alle Wagen aus Katalog </source>
        <translation>Všetky vozne z katalógu </translation>
    </message>
    <message>
        <source>Ohne Resultaten</source>
        <translation>Bez výsledkov</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Nichts zu exportieren!</source>
        <translation>Nie je čo exportovať!</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektImportForm</name>
    <message>
        <source>Import Projekt</source>
        <translation>Import projektu</translation>
    </message>
    <message>
        <source>Name und Weg zu importierten Daten</source>
        <translation>Názov a cesta k importovaným údajom</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source> Einspeichern ins Projekt: </source>
        <translation> Uložiť do projektu: </translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>Nový projekt</translation>
    </message>
    <message>
        <source>Existierendes Projekt</source>
        <translation>Existujúci projekt</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektNeuesForm</name>
    <message>
        <source>Neues Projekt</source>
        <translation>Nový projekt</translation>
    </message>
    <message>
        <source>Projekt Name</source>
        <translation>Názov projektu</translation>
    </message>
    <message>
        <source>Kein Name</source>
        <translation>Chýba názov</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektRenameForm</name>
    <message>
        <source>Projekt Name ändern</source>
        <translation>Premenovať projekt</translation>
    </message>
    <message>
        <source>alten Projekt Name</source>
        <translation>pôvodný názov projektu</translation>
    </message>
    <message>
        <source>  ändern auf </source>
        <translation>  zmeniť na </translation>
    </message>
    <message>
        <source>neuer Projekt Name </source>
        <translation>nový názov projektu </translation>
    </message>
    <message>
        <source>Wählen Sie, bitte, zuerst ein aktuelles Projekt</source>
        <translation>Najprv, prosím, zvoľte aktuálny projekt</translation>
    </message>
    <message>
        <source>Bitte geben Sie eine neue Name ein</source>
        <translation>Zadajte, prosím, nový názov</translation>
    </message>
</context>
<context>
    <name>vel::shell::TSplashForm</name>
    <message>
        <source>Projekt: </source>
        <translation>Projekt: </translation>
    </message>
    <message>
        <source>Simulationsfall: </source>
        <translation>Simulačný prípad: </translation>
    </message>
    <message>
        <source>Simulation laufen lassen?</source>
        <translation>Spustiť simuláciu?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Áno</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Auswahl der Velmarot Datenbank</source>
        <translation>Výber databázy Velmarot</translation>
    </message>
</context>
<context>
    <name>vel::shell::TVersionForm</name>
    <message>
        <source>About Velmarot</source>
        <translation>O programe Velmarot</translation>
    </message>
    <message>
        <source>Bitte warten.</source>
        <translation>Čakajte, prosím.</translation>
    </message>
    <message>
        <source>System wird vorbereitet.</source>
        <translation>Systém sa pripravuje.</translation>
    </message>
    <message>
        <source>Datenbank Information</source>
        <translation>Informácie o databáze</translation>
    </message>
    <message>
        <source>Datenbank Version:</source>
        <translation>Verzia databázy:</translation>
    </message>
    <message>
        <source>DBMS Version:</source>
        <translation>Verzia DBMS:</translation>
    </message>
    <message>
        <source>Datenbank Name:</source>
        <translation>Názov databázy:</translation>
    </message>
    <message>
        <source>Datenbank Name: keine Datenbank geoffnet</source>
        <translation>Názov databázy: žiadna databáza nie je otvorená</translation>
    </message>
</context>
<context>
    <name>vel::shell::VersionPanel</name>
    <message>
        <source>Simulation des Ablaufbergs</source>
        <translation>Simulácia spádoviska</translation>
    </message>
    <message>
        <source>Copyright © Tarvik</source>
        <translation>Copyright © Tarvik</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK" sourcelanguage="de_DE">
<context>
    <name>Cursor</name>
    <message>
        <source>Wert außerhalb des gültigen Bereichs für Feld &apos;%1&apos;</source>
        <translation>Hodnota mimo platného rozsahu pre pole &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Wert %1 außerhalb des gültigen Bereichs für Feld &apos;%2&apos;</source>
        <translation>Hodnota %1 mimo platného rozsahu pre pole &apos;%2&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; nie je platné celé číslo</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Gleitkommawert</source>
        <translation>&apos;%1&apos; nie je platné desatinné číslo</translation>
    </message>
    <message>
        <source>Text zu lang für Feld &apos;%1&apos; (höchstens %2 Zeichen)</source>
        <translation>Text je pre pole &apos;%1&apos; príliš dlhý (najviac %2 znakov)</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; ist eine verschachtelte Tabelle</source>
        <translation>Pole &apos;%1&apos; je vnorená tabuľka</translation>
    </message>
    <message>
        <source>Operation für eine geschlossene Datenmenge nicht möglich (%1)</source>
        <translation>Operáciu nemožno vykonať na zatvorenej množine údajov (%1)</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; nicht gefunden</source>
        <translation>Pole &apos;%1&apos; sa nenašlo</translation>
    </message>
    <message>
        <source>Feldindex %1 außerhalb des gültigen Bereichs (%2)</source>
        <translation>Index poľa %1 mimo platného rozsahu (%2)</translation>
    </message>
    <message>
        <source>%1: Feld &apos;%2&apos; nicht gefunden</source>
        <translation>%1: Pole &apos;%2&apos; sa nenašlo</translation>
    </message>
    <message>
        <source>Datenmenge befindet sich nicht im Editier- oder Einfügemodus (%1)</source>
        <translation>Množina údajov nie je v režime úprav ani vkladania (%1)</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; kann nicht verändert werden</source>
        <translation>Pole &apos;%1&apos; nemožno zmeniť</translation>
    </message>
    <message>
        <source>Kein Hauptdatensatz für %1</source>
        <translation>Žiadny nadradený záznam pre %1</translation>
    </message>
    <message>
        <source>Datenmenge %1 ist nicht geöffnet</source>
        <translation>Množina údajov %1 nie je otvorená</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; muss einen Wert haben</source>
        <translation>Pole &apos;%1&apos; musí mať hodnotu</translation>
    </message>
    <message>
        <source>Operation für eine leere Datenmenge nicht möglich (%1)</source>
        <translation>Operáciu nemožno vykonať na prázdnej množine údajov (%1)</translation>
    </message>
    <message>
        <source>Wert von Feld &apos;%1&apos; außerhalb des Integer-Bereichs</source>
        <translation>Hodnota poľa &apos;%1&apos; je mimo rozsahu celých čísel</translation>
    </message>
</context>
<context>
    <name>CursorTableModel</name>
    <message>
        <source>Feld &apos;%1&apos; ist kein Nachschlagefeld</source>
        <translation>Pole &apos;%1&apos; nie je vyhľadávacie pole</translation>
    </message>
</context>
<context>
    <name>DataView</name>
    <message>
        <source>Unbekannte Tabelle %1</source>
        <translation>Neznáma tabuľka %1</translation>
    </message>
</context>
<context>
    <name>Diagram</name>
    <message>
        <source> hint/tol-</source>
        <translation> vzadu/tol-</translation>
    </message>
    <message>
        <source> vorne</source>
        <translation> vpredu</translation>
    </message>
    <message>
        <source> hinten</source>
        <translation> vzadu</translation>
    </message>
    <message>
        <source> vorn/tol+</source>
        <translation> vpredu/tol+</translation>
    </message>
    <message>
        <source> Wirkzone</source>
        <translation> zóna účinku</translation>
    </message>
    <message>
        <source>Distanz [m]</source>
        <translation>Vzdialenosť [m]</translation>
    </message>
    <message>
        <source>Zeit [s]</source>
        <translation>Čas [s]</translation>
    </message>
    <message>
        <source>Geschw [m/s]</source>
        <translation>Rýchl [m/s]</translation>
    </message>
    <message>
        <source>Beschl [m/s^2] </source>
        <translation>Zrýchl [m/s^2] </translation>
    </message>
    <message>
        <source>Neig [‰]</source>
        <translation>Sklon [‰]</translation>
    </message>
    <message>
        <source>Radius [m]</source>
        <translation>Polomer [m]</translation>
    </message>
    <message>
        <source>Bremsen</source>
        <translation>Brzdy</translation>
    </message>
    <message>
        <source>Weichen</source>
        <translation>Výhybky</translation>
    </message>
    <message>
        <source>Hemmschuheweg = %1</source>
        <translation>Dráha zarážky = %1</translation>
    </message>
    <message>
        <source>Vaus %1</source>
        <translation>Vaus %1</translation>
    </message>
    <message>
        <source>Vsoll %1</source>
        <translation>Vpož %1</translation>
    </message>
    <message>
        <source>Start-ein:</source>
        <translation>Štart zad.:</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Štart:</translation>
    </message>
    <message>
        <source>Start2</source>
        <translation>Štart2</translation>
    </message>
    <message>
        <source>Ziel_ein:</source>
        <translation>Cieľ zad.:</translation>
    </message>
    <message>
        <source>Ziel:</source>
        <translation>Cieľ:</translation>
    </message>
    <message>
        <source>Ziel2</source>
        <translation>Cieľ2</translation>
    </message>
    <message>
        <source>Distanz = %1 m</source>
        <translation>Vzdialenosť = %1 m</translation>
    </message>
    <message>
        <source>Beschl = %1 m/s2</source>
        <translation>Zrýchl = %1 m/s2</translation>
    </message>
    <message>
        <source>Geschw = %1 m/s</source>
        <translation>Rýchl = %1 m/s</translation>
    </message>
    <message>
        <source>Zeit = %1 s</source>
        <translation>Čas = %1 s</translation>
    </message>
    <message>
        <source>Zeit = ---</source>
        <translation>Čas = ---</translation>
    </message>
    <message>
        <source>     Dist</source>
        <translation>     Vzd</translation>
    </message>
    <message>
        <source>     Beschl</source>
        <translation>     Zrýchl</translation>
    </message>
    <message>
        <source>     Geschw</source>
        <translation>     Rýchl</translation>
    </message>
    <message>
        <source>     Zeit</source>
        <translation>     Čas</translation>
    </message>
    <message>
        <source>W%1</source>
        <translation>Vh%1</translation>
    </message>
</context>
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
    <name>EditorInput</name>
    <message>
        <source>Fehler an der Zeile %1.: %2
<byte value="xd"/>%3</source>
        <translation>Chyba v riadku %1.: %2
<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Ein Textfeld nimmt keine Steuerzeichen (Tabulator, Zeilenumbruch) an.
<byte value="xd"/>Der Text wurde nicht übernommen.</source>
        <translation>Textové pole neprijíma riadiace znaky (tabulátor, zalomenie riadku).
<byte value="xd"/>Text nebol prevzatý.</translation>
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
    <name>FileOps</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2.</source>
        <translation>Súbor &quot;%1&quot; nemožno čítať: %2.</translation>
    </message>
    <message>
        <source>auf dem Datenträger ist kein Platz mehr</source>
        <translation>na disku už nie je miesto</translation>
    </message>
    <message>
        <source>das Speicherkontingent auf dem Datenträger ist erschöpft</source>
        <translation>kvóta na disku je vyčerpaná</translation>
    </message>
    <message>
        <source>die Datei wird zu groß</source>
        <translation>súbor je príliš veľký</translation>
    </message>
    <message>
        <source>keine Berechtigung</source>
        <translation>chýba oprávnenie</translation>
    </message>
    <message>
        <source>der Datenträger ist schreibgeschützt</source>
        <translation>disk je chránený proti zápisu</translation>
    </message>
    <message>
        <source>der Ordner oder die Datei existiert nicht</source>
        <translation>priečinok alebo súbor neexistuje</translation>
    </message>
    <message>
        <source>ein Teil des Pfads ist kein Ordner</source>
        <translation>časť cesty nie je priečinok</translation>
    </message>
    <message>
        <source>es ist ein Ordner</source>
        <translation>je to priečinok</translation>
    </message>
    <message>
        <source>zu viele symbolische Verknüpfungen</source>
        <translation>príliš veľa symbolických odkazov</translation>
    </message>
    <message>
        <source>der Name ist zu lang</source>
        <translation>názov je príliš dlhý</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers</source>
        <translation>vstupno-výstupná chyba disku</translation>
    </message>
    <message>
        <source>zu viele offene Dateien</source>
        <translation>príliš veľa otvorených súborov</translation>
    </message>
    <message>
        <source>nicht genug Arbeitsspeicher</source>
        <translation>nedostatok pamäte</translation>
    </message>
    <message>
        <source>die Datei ist in Benutzung</source>
        <translation>súbor sa používa</translation>
    </message>
    <message>
        <source>Quelle und Ziel liegen auf verschiedenen Datenträgern</source>
        <translation>zdroj a cieľ sú na rôznych diskoch</translation>
    </message>
    <message>
        <source>Systemfehler %1</source>
        <translation>systémová chyba %1</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht angelegt werden: %2.</source>
        <translation>Súbor &quot;%1&quot; sa nepodarilo vytvoriť: %2.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht gespeichert werden: %2. Die Datei &quot;%1&quot; wurde nicht verändert.</source>
        <translation>Súbor &quot;%1&quot; sa nepodarilo uložiť: %2. Súbor &quot;%1&quot; sa nezmenil.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geöffnet werden: %2.</source>
        <translation>Súbor &quot;%1&quot; nemožno otvoriť: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine Datei</source>
        <translation>&quot;%1&quot; nie je súbor</translation>
    </message>
    <message>
        <source>es ist keine Datei</source>
        <translation>nie je to súbor</translation>
    </message>
    <message>
        <source>sie ist schreibgeschützt</source>
        <translation>je chránený proti zápisu</translation>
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
    <name>GraphOutput</name>
    <message>
        <source>Drucker ist nicht bereit!</source>
        <translation>Tlačiareň nie je pripravená!</translation>
    </message>
</context>
<context>
    <name>GraphSettings</name>
    <message>
        <source>Farbe der Achse</source>
        <translation>Farba osi</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Die Hilfedatei %1 wurde nicht gefunden.</source>
        <translation>Súbor pomocníka %1 sa nenašiel.</translation>
    </message>
</context>
<context>
    <name>IntegrationStep</name>
    <message>
        <source> Zu viele Teilintervalle !</source>
        <translation> Príliš veľa čiastkových intervalov!</translation>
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
    <message>
        <source>Die Datenbank enthält keine Informationszeile</source>
        <translation>Databáza neobsahuje informačný riadok</translation>
    </message>
    <message>
        <source>Der Id-Zähler der Datenbank liegt außerhalb des gültigen Bereichs</source>
        <translation>Počítadlo identifikátorov databázy je mimo platného rozsahu</translation>
    </message>
    <message>
        <source>Überlauf des Id-Zählers der Datenbank (höchstens 2147483647)</source>
        <translation>Pretečenie počítadla identifikátorov databázy (najviac 2147483647)</translation>
    </message>
    <message>
        <source>Die Vorlage &quot;%1&quot; enthält keine Zeile</source>
        <translation>Šablóna &quot;%1&quot; neobsahuje žiadny riadok</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht angelegt werden</source>
        <translation>Súbor &quot;%1&quot; sa nepodarilo vytvoriť</translation>
    </message>
    <message>
        <source>Wert &apos;%1&apos; passt nicht in das Feld &apos;%2&apos;</source>
        <translation>Hodnota &apos;%1&apos; sa nezmestí do poľa &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Die Zieltabelle enthält keine Zeile</source>
        <translation>Cieľová tabuľka neobsahuje žiadny riadok</translation>
    </message>
</context>
<context>
    <name>Optimisation</name>
    <message>
        <source>Grenzschlechtläufer in der Referenzwagengruppe
<byte value="xd"/>%1 wird in Haupt- und Tal- bremsen gebremst. 
<byte value="xd"/>Normalerweise soll die Referenzwagengruppe
<byte value="xd"/> beim Einfädeln ungebremst laufen. 
<byte value="xd"/>Sollen bei der Simulation des Referenzwagengruppe
<byte value="xd"/>diese Bremsen ausgeschaltet werden ?
<byte value="xd"/></source>
        <translation>Hraničný zlý bežec v referenčnej skupine vozňov
<byte value="xd"/>%1 je brzdený v hlavnej a zväzkovej brzde. 
<byte value="xd"/>Referenčná skupina vozňov má normálne
<byte value="xd"/> pri vkladaní medzery bežať nebrzdená. 
<byte value="xd"/>Majú sa pri simulácii referenčnej skupiny vozňov
<byte value="xd"/>tieto brzdy vypnúť?
<byte value="xd"/></translation>
    </message>
    <message>
        <source> Die Wagengruppe wurde in diesem Simulationsfall nicht 
<byte value="xd"/>auf die eingegebene Auslaufgeschwindigkeit von %1 [m/s] gebremst.
<byte value="xd"/>Simulationsfall kann nicht auf VAus optimiert werden.</source>
        <translation> Skupina vozňov nebola v tomto simulačnom prípade 
<byte value="xd"/>zabrzdená na zadanú výstupnú rýchlosť %1 [m/s].
<byte value="xd"/>Simulačný prípad nemožno optimalizovať na VAus.</translation>
    </message>
    <message>
        <source>Kein Testfall definiert!</source>
        <translation>Nie je definovaný žiadny testovací prípad!</translation>
    </message>
    <message>
        <source>Zu wenige Simulationsfälle definiert!</source>
        <translation>Je definovaných príliš málo simulačných prípadov!</translation>
    </message>
    <message>
        <source>ACHTUNG!
<byte value="xd"/>Diese Funktion ist nur für
<byte value="xd"/>Bogenwiderstandssymmetrische Anlagen
<byte value="xd"/>mit Richtungsgleisen bestimmt!</source>
        <translation>POZOR!
<byte value="xd"/>Táto funkcia je určená len pre
<byte value="xd"/>zariadenia so symetrickým odporom oblúkov
<byte value="xd"/>so smerovými koľajami!</translation>
    </message>
    <message>
        <source>Grenzzeichen der letzten Weiche ist 
<byte value="xd"/>nach der Richtungsbremse positioniert.
<byte value="xd"/>Soll diese Weiche ignoriert werden?</source>
        <translation>Námedzník poslednej výhybky je 
<byte value="xd"/>umiestnený za smerovou brzdou.
<byte value="xd"/>Má sa táto výhybka ignorovať?</translation>
    </message>
    <message>
        <source>Kann nicht optimiert werden, keine BKINA Bremse.</source>
        <translation>Nemožno optimalizovať, žiadna brzda BKINA.</translation>
    </message>
    <message>
        <source>Die Lösung des Simulationsfalls liefert keine 
<byte value="xd"/>zulässigen Resultate. Die besten gefundenen Werte 
<byte value="xd"/>werden dargestellt.</source>
        <translation>Riešenie simulačného prípadu neposkytuje 
<byte value="xd"/>prípustné výsledky. Zobrazia sa najlepšie 
<byte value="xd"/>nájdené hodnoty.</translation>
    </message>
    <message>
        <source>Die Wagen im Zirivo haben verschiedene Werte 
<byte value="xd"/>des Grundwiderstands, es wird nicht optimiert.</source>
        <translation>Vozne v odvese majú rôzne hodnoty 
<byte value="xd"/>základného odporu, optimalizácia sa nevykoná.</translation>
    </message>
    <message>
        <source>Im Simulationsfall sind aktive Bremsen definiert.
<byte value="xd"/>Für die Optimierung auf W0 sollten normalerweise
<byte value="xd"/>nur Bremsen im Richtungsgleis aktiviert sein. 
<byte value="xd"/>Möchten Sie mit der Optimierung weiterfahren?</source>
        <translation>V simulačnom prípade sú definované aktívne brzdy.
<byte value="xd"/>Pri optimalizácii na W0 majú byť normálne
<byte value="xd"/>aktívne len brzdy v smerovej koľaji. 
<byte value="xd"/>Chcete pokračovať v optimalizácii?</translation>
    </message>
    <message>
        <source>Permutationen sind nicht korrekt definiert.</source>
        <translation>Permutácie nie sú definované správne.</translation>
    </message>
    <message>
        <source>Chybne vyhledani permutace</source>
        <translation>Chybné vyhľadanie permutácie</translation>
    </message>
    <message>
        <source>Keine WirkZ</source>
        <translation>Žiadna zóna úč.</translation>
    </message>
    <message>
        <source>OPTIMIERUNG - EINFÄDELN</source>
        <translation>OPTIMALIZÁCIA - VLOŽIŤ MEDZERU</translation>
    </message>
    <message>
        <source>OPTIMIERUNG - PERMUTATIONEN</source>
        <translation>OPTIMALIZÁCIA - PERMUTÁCIE</translation>
    </message>
    <message>
        <source>OPTIMIERUNG - NACHFOLGE</source>
        <translation>OPTIMALIZÁCIA - POSTUPNOSŤ</translation>
    </message>
    <message>
        <source>Fall # = %1, Wirkzone # = %2 </source>
        <translation>Prípad # = %1, zóna účinku # = %2 </translation>
    </message>
    <message>
        <source>Zeitreserve = %1     </source>
        <translation>Časová rezerva = %1     </translation>
    </message>
    <message>
        <source>Minimale Reserve: </source>
        <translation>Minimálna rezerva: </translation>
    </message>
    <message>
        <source> MIN ! </source>
        <translation> MIN ! </translation>
    </message>
    <message>
        <source>Brems %1</source>
        <translation>Brzda %1</translation>
    </message>
    <message>
        <source>Brems %1,%2</source>
        <translation>Brzda %1,%2</translation>
    </message>
</context>
<context>
    <name>PacketReader</name>
    <message>
        <source>Ungültiges Datenpaket (Byte %1): %2</source>
        <translation>Neplatný dátový paket (bajt %1): %2</translation>
    </message>
    <message>
        <source>Nicht unterstütztes Datenpaket (Byte %1): %2</source>
        <translation>Nepodporovaný dátový paket (bajt %1): %2</translation>
    </message>
    <message>
        <source>Wert &quot;%1&quot; der Spalte %2.%3 %4</source>
        <translation>hodnota &quot;%1&quot; stĺpca %2.%3 %4</translation>
    </message>
    <message>
        <source>mehr als %1 Eigenschaften in &lt;%2&gt;</source>
        <translation>viac ako %1 vlastností v &lt;%2&gt;</translation>
    </message>
    <message>
        <source>die Zeilen brauchen im Arbeitsspeicher mehr als das %1-Fache ihrer Größe in der Datei (Tabelle %2 mit %3 Spalten, meist ohne Werte); so ist keine Projektdatenbank aufgebaut</source>
        <translation>riadky potrebujú v pamäti viac ako %1-násobok svojej veľkosti v súbore (tabuľka %2 s %3 stĺpcami, väčšinou bez hodnôt); takto nie je zostavená žiadna projektová databáza</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>komentár</translation>
    </message>
    <message>
        <source>Verarbeitungsanweisung</source>
        <translation>inštrukcia spracovania</translation>
    </message>
    <message>
        <source>DOCTYPE- und CDATA-Abschnitte werden nicht unterstützt</source>
        <translation>sekcie DOCTYPE a CDATA nie sú podporované</translation>
    </message>
    <message>
        <source>%1 ohne Ende</source>
        <translation>%1 bez konca</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende</source>
        <translation>neočakávaný koniec súboru</translation>
    </message>
    <message>
        <source>CDATA-Abschnitt</source>
        <translation>sekcia CDATA</translation>
    </message>
    <message>
        <source>Text außerhalb der Elemente</source>
        <translation>text mimo elementov</translation>
    </message>
    <message>
        <source>fehlerhaftes schließendes Element</source>
        <translation>chybný uzatvárací element</translation>
    </message>
    <message>
        <source>Element ohne Namen</source>
        <translation>element bez názvu</translation>
    </message>
    <message>
        <source>fehlerhaftes Element &lt;%1&gt;</source>
        <translation>chybný element &lt;%1&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Zeichen &apos;%1&apos; in &lt;%2&gt;</source>
        <translation>neočakávaný znak &apos;%1&apos; v &lt;%2&gt;</translation>
    </message>
    <message>
        <source>Attribut %1 ohne Wert in &lt;%2&gt;</source>
        <translation>atribút %1 bez hodnoty v &lt;%2&gt;</translation>
    </message>
    <message>
        <source>Wert des Attributs %1 ohne Anführungszeichen in &lt;%2&gt;</source>
        <translation>hodnota atribútu %1 bez úvodzoviek v &lt;%2&gt;</translation>
    </message>
    <message>
        <source>mehr als %1 Attribute in &lt;%2&gt;</source>
        <translation>viac ako %1 atribútov v &lt;%2&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in einem Element</source>
        <translation>neočakávaný koniec súboru v elemente</translation>
    </message>
    <message>
        <source>unerwartete Daten nach %1</source>
        <translation>neočakávané údaje za %1</translation>
    </message>
    <message>
        <source>ungültige Zeichenreferenz &quot;%1&quot;</source>
        <translation>neplatný odkaz na znak &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unbekannte Entität &quot;&amp;%1&quot;</source>
        <translation>neznáma entita &quot;&amp;%1&quot;</translation>
    </message>
    <message>
        <source>liegt außerhalb des Zahlenbereichs</source>
        <translation>je mimo rozsahu čísel</translation>
    </message>
    <message>
        <source>ist keine Zahl</source>
        <translation>nie je číslo</translation>
    </message>
    <message>
        <source>liegt außerhalb des Bereichs von i4</source>
        <translation>je mimo rozsahu i4</translation>
    </message>
    <message>
        <source>ist keine ganze Zahl</source>
        <translation>nie je celé číslo</translation>
    </message>
    <message>
        <source>liegt außerhalb des Bereichs von i2</source>
        <translation>je mimo rozsahu i2</translation>
    </message>
    <message>
        <source>steht als Attribut, die Spalte ist aber eine verschachtelte Tabelle</source>
        <translation>je zapísaná ako atribút, stĺpec je však vnorená tabuľka</translation>
    </message>
    <message>
        <source>METADATA an falscher Stelle</source>
        <translation>METADATA na nesprávnom mieste</translation>
    </message>
    <message>
        <source>ROWDATA doppelt</source>
        <translation>ROWDATA dvakrát</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt;, erwartet wurde &lt;METADATA&gt; oder &lt;ROWDATA&gt;</source>
        <translation>neočakávaný element &lt;%1&gt;, očakával sa &lt;METADATA&gt; alebo &lt;ROWDATA&gt;</translation>
    </message>
    <message>
        <source>unerwartetes schließendes Element &lt;/%1&gt;</source>
        <translation>neočakávaný uzatvárací element &lt;/%1&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;DATAPACKET&gt;</source>
        <translation>neočakávaný koniec súboru v &lt;DATAPACKET&gt;</translation>
    </message>
    <message>
        <source>&lt;/%1&gt; passt nicht zu &lt;DATAPACKET&gt;</source>
        <translation>&lt;/%1&gt; nezodpovedá &lt;DATAPACKET&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt;, erwartet wurde &lt;DATAPACKET&gt;</source>
        <translation>neočakávaný element &lt;%1&gt;, očakával sa &lt;DATAPACKET&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;METADATA&gt;</source>
        <translation>neočakávaný koniec súboru v &lt;METADATA&gt;</translation>
    </message>
    <message>
        <source>&lt;/%1&gt; passt nicht zu &lt;METADATA&gt;</source>
        <translation>&lt;/%1&gt; nezodpovedá &lt;METADATA&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt; in &lt;METADATA&gt;</source>
        <translation>neočakávaný element &lt;%1&gt; v &lt;METADATA&gt;</translation>
    </message>
    <message>
        <source>Tabellen zu tief verschachtelt</source>
        <translation>tabuľky sú vnorené príliš hlboko</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;FIELDS&gt;</source>
        <translation>neočakávaný koniec súboru v &lt;FIELDS&gt;</translation>
    </message>
    <message>
        <source>&lt;/%1&gt; passt nicht zu &lt;FIELDS&gt;</source>
        <translation>&lt;/%1&gt; nezodpovedá &lt;FIELDS&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt; in &lt;FIELDS&gt;</source>
        <translation>neočakávaný element &lt;%1&gt; v &lt;FIELDS&gt;</translation>
    </message>
    <message>
        <source>doppeltes Attribut %1 in &lt;%2&gt;</source>
        <translation>atribút %1 dvakrát v &lt;%2&gt;</translation>
    </message>
    <message>
        <source>Spalte &quot;%1&quot; in Elementform (tagname); nur Spalten als Attribute werden gelesen</source>
        <translation>stĺpec &quot;%1&quot; vo forme elementu (tagname); čítajú sa len stĺpce ako atribúty</translation>
    </message>
    <message>
        <source>FIELD ohne attrname</source>
        <translation>FIELD bez attrname</translation>
    </message>
    <message>
        <source>FIELD &quot;%1&quot; ohne fieldtype</source>
        <translation>FIELD &quot;%1&quot; bez fieldtype</translation>
    </message>
    <message>
        <source>FIELD ohne Spaltennamen (attrname ist leer)</source>
        <translation>FIELD bez názvu stĺpca (attrname je prázdny)</translation>
    </message>
    <message>
        <source>die Tabelle %1 hat mehr als %2 Spalten</source>
        <translation>tabuľka %1 má viac ako %2 stĺpcov</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;FIELD&gt;</source>
        <translation>neočakávaný koniec súboru v &lt;FIELD&gt;</translation>
    </message>
    <message>
        <source>&lt;/%1&gt; passt nicht zu &lt;FIELD&gt;</source>
        <translation>&lt;/%1&gt; nezodpovedá &lt;FIELD&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt; in FIELD &quot;%2&quot;</source>
        <translation>neočakávaný element &lt;%1&gt; vo FIELD &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Spalte &quot;%1&quot; doppelt</source>
        <translation>stĺpec &quot;%1&quot; dvakrát</translation>
    </message>
    <message>
        <source>verschachtelte Spalte &quot;%1&quot; ohne Beschreibung (FIELDS)</source>
        <translation>vnorený stĺpec &quot;%1&quot; bez popisu (FIELDS)</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;%1&gt;</source>
        <translation>neočakávaný koniec súboru v &lt;%1&gt;</translation>
    </message>
    <message>
        <source>&lt;/%1&gt; passt nicht zu &lt;%2&gt;</source>
        <translation>&lt;/%1&gt; nezodpovedá &lt;%2&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt; in &lt;%2&gt;</source>
        <translation>neočakávaný element &lt;%1&gt; v &lt;%2&gt;</translation>
    </message>
    <message>
        <source>unbekanntes Attribut %1 in &lt;PARAM&gt;</source>
        <translation>neznámy atribút %1 v &lt;PARAM&gt;</translation>
    </message>
    <message>
        <source>PARAM ohne Name</source>
        <translation>PARAM bez názvu</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;PARAM&gt;</source>
        <translation>neočakávaný koniec súboru v &lt;PARAM&gt;</translation>
    </message>
    <message>
        <source>&lt;PARAM&gt; darf keinen Inhalt haben</source>
        <translation>&lt;PARAM&gt; nesmie mať obsah</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt; in &lt;%2&gt;, erwartet wurde &lt;%3&gt;</source>
        <translation>neočakávaný element &lt;%1&gt; v &lt;%2&gt;, očakával sa &lt;%3&gt;</translation>
    </message>
    <message>
        <source>Zeile mit RowState in %1: Änderungsprotokolle anderer Programme werden nicht gelesen</source>
        <translation>riadok s RowState v %1: protokoly zmien iných programov sa nečítajú</translation>
    </message>
    <message>
        <source>Attribut %1 gehört zu keiner Spalte von %2</source>
        <translation>atribút %1 nepatrí k žiadnemu stĺpcu %2</translation>
    </message>
    <message>
        <source>Element &lt;%1&gt; doppelt in &lt;%2&gt;</source>
        <translation>element &lt;%1&gt; dvakrát v &lt;%2&gt;</translation>
    </message>
    <message>
        <source>Elemente zu tief verschachtelt</source>
        <translation>elementy sú vnorené príliš hlboko</translation>
    </message>
</context>
<context>
    <name>PacketWriter</name>
    <message>
        <source>der Wert %1 passt nicht in die Spalte %2 (%3)</source>
        <translation>hodnota %1 sa nezmestí do stĺpca %2 (%3)</translation>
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
    <message>
        <source>Das Projekt %1 ist nicht das aktuelle Projekt</source>
        <translation>Projekt %1 nie je aktuálny projekt</translation>
    </message>
    <message>
        <source>Keine Zieltabelle für &apos;%1&apos;</source>
        <translation>Žiadna cieľová tabuľka pre &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; hat nicht denselben Typ</source>
        <translation>Pole &apos;%1&apos; nemá rovnaký typ</translation>
    </message>
    <message>
        <source>Keine Datenmenge für die Tabelle &apos;%1&apos;</source>
        <translation>Žiadna množina údajov pre tabuľku &apos;%1&apos;</translation>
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
    <name>ReportPages</name>
    <message>
        <source>Gesamt</source>
        <translation>Celkovo</translation>
    </message>
    <message>
        <source>BESCHLEUN.</source>
        <translation>ZRÝCHL.</translation>
    </message>
    <message>
        <source>SCHRITT</source>
        <translation>KROK</translation>
    </message>
    <message>
        <source>[Nr.]</source>
        <translation>[č.]</translation>
    </message>
    <message>
        <source>DISTANZ</source>
        <translation>DRÁHA</translation>
    </message>
    <message>
        <source>SPITZE</source>
        <translation>ČELA</translation>
    </message>
    <message>
        <source>GESAMT</source>
        <translation>CELKOVÉ</translation>
    </message>
    <message>
        <source>von BREMSE</source>
        <translation>od BRZDY</translation>
    </message>
    <message>
        <source>GESCHWIND.</source>
        <translation>RÝCHLOSŤ</translation>
    </message>
    <message>
        <source>ZEIT</source>
        <translation>ČAS</translation>
    </message>
    <message>
        <source>Ereignisse</source>
        <translation>Udalosti</translation>
    </message>
    <message>
        <source>SCHR.</source>
        <translation>KROK</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>č.</translation>
    </message>
    <message>
        <source>GESCHW-.</source>
        <translation>RÝCHL.</translation>
    </message>
    <message>
        <source>von LUFT</source>
        <translation>od VZDUCHU</translation>
    </message>
    <message>
        <source>der LUFT</source>
        <translation>VZDUCHU</translation>
    </message>
    <message>
        <source>rel.d.LUFT</source>
        <translation>rel.VZDUCHU</translation>
    </message>
    <message>
        <source>BREMSE TYP</source>
        <translation>BRZDA TYP</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Počet</translation>
    </message>
    <message>
        <source>Achsen</source>
        <translation>náprav</translation>
    </message>
    <message>
        <source>ohne BKINA</source>
        <translation>bez BKINA</translation>
    </message>
    <message>
        <source>Zullasige/</source>
        <translation>Prípustné/</translation>
    </message>
    <message>
        <source>VerlngtBschl</source>
        <translation>žiad. zrýchl.</translation>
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
        <source>Resultate Tracing</source>
        <translation>Výsledky po krokoch</translation>
    </message>
    <message>
        <source>Resultate Wind</source>
        <translation>Výsledky vietor</translation>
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
        <source>SIMEXPERIMENT:</source>
        <translation>EXPERIMENT:</translation>
    </message>
    <message>
        <source>DATUM:  </source>
        <translation>DÁTUM:  </translation>
    </message>
    <message>
        <source>ZEIT:  </source>
        <translation>ČAS:  </translation>
    </message>
    <message>
        <source>SEITE:</source>
        <translation>STRANA:</translation>
    </message>
    <message>
        <source>[Der Text ist zu lang für den Bericht: gezeigt sind seine ersten %1 Zeilen. Der gespeicherte Text ist vollständig.]</source>
        <translation>[Text je pre správu príliš dlhý: zobrazených je jeho prvých %1 riadkov. Uložený text je úplný.]</translation>
    </message>
</context>
<context>
    <name>ResultProtocol</name>
    <message>
        <source>Beim Speichern der Tabelle %1 wurde 1 Zeile nicht gespeichert:<byte value="xd"/>
%3</source>
        <translation>Pri ukladaní tabuľky %1 nebol uložený 1 riadok:<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>Beim Speichern der Tabelle %1 wurden %2 Zeilen nicht gespeichert:<byte value="xd"/>
%3</source>
        <translation>Pri ukladaní tabuľky %1 nebolo uložených %2 riadkov:<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>Kein gespeichertes Simulationsexperiment für die Resultate vorhanden</source>
        <translation>Pre výsledky neexistuje uložený simulačný experiment</translation>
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
    <name>Retarders</name>
    <message>
        <source>Die Bremse %1 (%2) wirkt nicht: ihr Verminderungspolynom ist bei %3 Achsen nicht positiv.<byte value="xd"/><byte value="xd"/></source>
        <translation>Brzda %1 (%2) neúčinkuje: jej redukčný polynóm nie je pri %3 nápravách kladný.<byte value="xd"/><byte value="xd"/></translation>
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
        <source>Die Zielposition %1 m liegt hinter dem letzten Punkt %2 m des Schrittrasters und kann nicht simuliert werden.<byte value="xd"/><byte value="xd"/></source>
        <translation>Cieľová poloha %1 m leží za posledným bodom %2 m rastra krokov a nedá sa simulovať.<byte value="xd"/><byte value="xd"/></translation>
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
    <name>RunPreparation</name>
    <message>
        <source>Neigung</source>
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
        <source>Rollwiderstand</source>
        <translation>Valivý odpor</translation>
    </message>
    <message>
        <source>Luftwiderstand</source>
        <translation>Odpor vzduchu</translation>
    </message>
    <message>
        <source>Bremsen</source>
        <translation>Brzdy</translation>
    </message>
    <message>
        <source>Die Strecke hat in der Tabelle %1 am Abschnitt %2 den ungültigen Wert %3 = %4 !</source>
        <translation>Trať má v tabuľke %1 v úseku %2 neplatnú hodnotu %3 = %4!</translation>
    </message>
    <message>
        <source>Das Experiment hat den ungültigen Wert %1 = %2 !</source>
        <translation>Experiment má neplatnú hodnotu %1 = %2!</translation>
    </message>
    <message>
        <source>Die Iterationsgenauigkeit Q= %1 ist ungültig !</source>
        <translation>Presnosť iterácie Q= %1 je neplatná!</translation>
    </message>
    <message>
        <source>Der Integrationsschritt Ddx= %1 ist ungültig !</source>
        <translation>Integračný krok Ddx= %1 je neplatný!</translation>
    </message>
    <message>
        <source>Der Integrationsschritt Ddx= %1 ist länger als die Strecke (%2 m) !</source>
        <translation>Integračný krok Ddx= %1 je dlhší ako trať (%2 m)!</translation>
    </message>
    <message>
        <source>Die Strecke hat in der Tabelle Luftwiderstand den ungültigen Wert Vl = %1 oder Beta0 = %2 !</source>
        <translation>Trať má v tabuľke Odpor vzduchu neplatnú hodnotu Vl = %1 alebo Beta0 = %2!</translation>
    </message>
    <message>
        <source>Die Bremskräfte des Bremstyps %1 sind ungültig !</source>
        <translation>Brzdné sily typu brzdy %1 sú neplatné!</translation>
    </message>
    <message>
        <source>Die Leerlaufkräfte des Bremstyps %1 sind ungültig !</source>
        <translation>Sily odbrzdenej brzdy typu %1 sú neplatné!</translation>
    </message>
    <message>
        <source>Der Simulationsschritt %1 liegt ausserhalb des vorbereiteten Schrittrasters.</source>
        <translation>Simulačný krok %1 leží mimo pripraveného rastra krokov.</translation>
    </message>
    <message>
        <source>Die Wagengruppe %1 hat mehr als %2 Achsen !</source>
        <translation>Skupina vozňov %1 má viac ako %2 náprav!</translation>
    </message>
    <message>
        <source>Max. Massenstufe der Bremse %1 kleiner als max. Achslast.<byte value="xd"/>
Wird auf %2 gesetzt.</source>
        <translation>Najvyšší hmotnostný stupeň brzdy %1 je menší ako najväčšie nápravové zaťaženie.<byte value="xd"/>
Nastaví sa na %2.</translation>
    </message>
    <message>
        <source>Max. Massenstufe des Leerlaufes %1 kleiner als max. Achslast.<byte value="xd"/>
Wird auf %2 gesetzt.</source>
        <translation>Najvyšší hmotnostný stupeň odbrzdenej brzdy %1 je menší ako najväčšie nápravové zaťaženie.<byte value="xd"/>
Nastaví sa na %2.</translation>
    </message>
    <message>
        <source>Totallaufweg länger als Streckendefinition in Neigungsdatei<byte value="xd"/>
wird auf definierte Länge von %1 verkürzt !</source>
        <translation>Celková dráha behu je dlhšia ako trať definovaná v tabuľke sklonov;<byte value="xd"/>
skráti sa na definovanú dĺžku %1!</translation>
    </message>
    <message>
        <source>Zu viele Simulationsschritte!<byte value="xd"/>
Wird auf maximale Anzahl von %1 Schritte begrenzt!</source>
        <translation>Príliš veľa simulačných krokov!<byte value="xd"/>
Obmedzí sa na najvyšší počet %1 krokov!</translation>
    </message>
    <message>
        <source>Zu viele Simulationsschritte!<byte value="xd"/>
Simulation wird nicht durchgeführt!</source>
        <translation>Príliš veľa simulačných krokov!<byte value="xd"/>
Simulácia sa nevykoná!</translation>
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
        <source>Das Experiment &quot;%1&quot; ist als &quot;%2&quot; gespeichert.
<byte value="xd"/>Soll es durch &quot;%3&quot; ersetzt werden?</source>
        <translation>Experiment &quot;%1&quot; je uložený ako &quot;%2&quot;.
<byte value="xd"/>Má sa nahradiť režimom &quot;%3&quot;?</translation>
    </message>
</context>
<context>
    <name>SimRun</name>
    <message>
        <source>Der Simulationslauf wurde abgebrochen: die Werte des Integrationsschritts %1 an der Position %2 m sind nicht endlich.</source>
        <translation>Simulačný beh bol prerušený: hodnoty integračného kroku %1 na pozícii %2 m nie sú konečné.</translation>
    </message>
    <message>
        <source>Die Wagengruppe wird bis zur Position %1 m abgedrückt und löst sich nicht vom Abdrücklok, weil ihre Beschleunigung nirgends positiv ist.<byte value="xd"/><byte value="xd"/></source>
        <translation>Skupina vozňov je sunutá až po pozíciu %1 m a neoddelí sa od posunovacej lokomotívy, pretože jej zrýchlenie nie je nikde kladné.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Wagengruppe %1 kann nicht simuliert werden: sie hat keine Wagen.</source>
        <translation>Skupinu vozňov %1 nemožno simulovať: nemá žiadne vozne.</translation>
    </message>
    <message>
        <source>Der Simulationslauf ist nicht vorbereitet (kein Schrittraster).</source>
        <translation>Simulačný beh nie je pripravený (žiadny raster krokov).</translation>
    </message>
    <message>
        <source>Der Simulationslauf hat ungültige Start- oder Zielwerte.</source>
        <translation>Simulačný beh má neplatné počiatočné alebo cieľové hodnoty.</translation>
    </message>
    <message>
        <source> Zu viele Integrationsschritte!</source>
        <translation> Príliš veľa integračných krokov!</translation>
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
    <name>StoredWidthCheck</name>
    <message>
        <source>Der Text in Tabelle &quot;%1&quot;, Spalte &quot;%2&quot;, Zeile %3 hat %4 Zeichen; die Spalte erlaubt höchstens %5. So schreibt Velmarot keine Datenbank.</source>
        <translation>Text v tabuľke &quot;%1&quot;, stĺpec &quot;%2&quot;, riadok %3 má %4 znakov; stĺpec dovoľuje najviac %5. Takúto databázu Velmarot nezapisuje.</translation>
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
    <message>
        <source>Datenbank %1 ist keine gewöhnliche Datei.</source>
        <translation>Databáza %1 nie je obyčajný súbor.</translation>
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
    <name>Takeover</name>
    <message>
        <source>Daten der Wagengruppe sind nicht vorhanden !</source>
        <translation>Údaje skupiny vozňov neexistujú!</translation>
    </message>
    <message>
        <source>Die Wagengruppe %1 enthält keine Wagen !</source>
        <translation>Skupina vozňov %1 neobsahuje žiadne vozne!</translation>
    </message>
    <message>
        <source>Die Wagengruppe %1 hat eine ungültige Stirnfläche Fl oder ungültige Luftwiderstandskoeffizienten ct !</source>
        <translation>Skupina vozňov %1 má neplatnú čelnú plochu Fl alebo neplatné súčinitele odporu vzduchu ct!</translation>
    </message>
    <message>
        <source>Der Wagen Nr. %1 der Wagengruppe %2</source>
        <translation>Vozeň č. %1 skupiny vozňov %2</translation>
    </message>
    <message>
        <source>%1 hat den Wagentyp %2, der im Wagenkatalog nicht vorhanden ist !</source>
        <translation>%1 má typ vozňa %2, ktorý v katalógu vozňov neexistuje!</translation>
    </message>
    <message>
        <source>%1 hat %2 Achsen; möglich sind 1 bis %3 Achsen !</source>
        <translation>%1 má %2 náprav; možné je 1 až %3 náprav!</translation>
    </message>
    <message>
        <source>%1 (Wagentyp %2) hat den Achsabstand Dx%3 = %4; die Achsabstände müssen grösser als Null sein !</source>
        <translation>%1 (typ vozňa %2) má vzdialenosť náprav Dx%3 = %4; vzdialenosti náprav musia byť väčšie ako nula!</translation>
    </message>
    <message>
        <source>%1 hat die Achslast %2 !</source>
        <translation>%1 má nápravové zaťaženie %2!</translation>
    </message>
    <message>
        <source>%1 hat den Grundwiderstand W0grund = %2 kg/t; möglich sind 0 bis %3 kg/t !</source>
        <translation>%1 má základný odpor W0grund = %2 kg/t; možné je 0 až %3 kg/t!</translation>
    </message>
    <message>
        <source>%1 (Wagentyp %2) hat den Wert %3 = %4; der Wert muss endlich und nicht negativ sein !</source>
        <translation>%1 (typ vozňa %2) má hodnotu %3 = %4; hodnota musí byť konečná a nezáporná!</translation>
    </message>
    <message>
        <source>Die Wagengruppe %1 hat mehr als %2 Achsen !</source>
        <translation>Skupina vozňov %1 má viac ako %2 náprav!</translation>
    </message>
</context>
<context>
    <name>Track</name>
    <message>
        <source>Bei der Bremse %1 von Typ %2 dürfen alle Verminderungskoeffiziente A0, A1, A2 nicht gleichzeitig Null sein.<byte value="xd"/>
Soll der Koeffizient A0 auf 1 gesetzt werden [Ja]?<byte value="xd"/>
Sonst wird das Programm beendet [Nein].<byte value="xd"/>
</source>
        <translation>Pri brzde %1 typu %2 nesmú byť všetky redukčné koeficienty A0, A1, A2 súčasne nulové.<byte value="xd"/>
Nastaviť koeficient A0 na 1 [Áno]?<byte value="xd"/>
Inak sa program ukončí [Nie].<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Bremskraft der Bremse %1 soll nicht Null sein.<byte value="xd"/>
Das Programm wird beendet.</source>
        <translation>Brzdná sila brzdy %1 nesmie byť nulová.<byte value="xd"/>
Program sa ukončí.</translation>
    </message>
    <message>
        <source>Die Dateneingabe der Bremsen in Zulaufbereich kann <byte value="xd"/>
keine BKINA Bremse enthalten. Die Bremse %1<byte value="xd"/>
wird auf Typ &quot;3&quot; umgewandelt.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Brzdy v oblasti dobehu <byte value="xd"/>
nemôžu obsahovať brzdu BKINA. Brzda %1<byte value="xd"/>
sa zmení na typ &quot;3&quot;.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TrackReader</name>
    <message>
        <source>Neigungsabschnitt Nr. </source>
        <translation>Úsek sklonu č. </translation>
    </message>
    <message>
        <source>Zu viele Neigungsabschnitte !</source>
        <translation>Príliš veľa úsekov sklonu!</translation>
    </message>
    <message>
        <source>Bogenabschnitt Nr. </source>
        <translation>Úsek oblúka č. </translation>
    </message>
    <message>
        <source>Weichenabschnitt Nr. </source>
        <translation>Úsek výhybky č. </translation>
    </message>
    <message>
        <source>Rollwiderstandsabschnitt Nr. </source>
        <translation>Úsek valivého odporu č. </translation>
    </message>
    <message>
        <source>Zu viele Rollwiderstandsabschnitte !</source>
        <translation>Príliš veľa úsekov valivého odporu!</translation>
    </message>
    <message>
        <source>Luftwiderstandsabschnitt Nr. </source>
        <translation>Úsek odporu vzduchu č. </translation>
    </message>
    <message>
        <source>Zu viele Luftwiderstandsabschnitte !</source>
        <translation>Príliš veľa úsekov odporu vzduchu!</translation>
    </message>
    <message>
        <source>Wirkzonenabschnitt Nr. </source>
        <translation>Úsek zóny účinku č. </translation>
    </message>
    <message>
        <source>Zu viele Wirkzonenabschnitte !</source>
        <translation>Príliš veľa úsekov zón účinku!</translation>
    </message>
    <message>
        <source>Bremseabschnitt Nr. </source>
        <translation>Úsek brzdy č. </translation>
    </message>
    <message>
        <source>Daten der Bogen sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (keine Bogen) ersetzt !</source>
        <translation>Údaje oblúkov neexistujú!<byte value="xd"/>
Nahradia sa predvolenými hodnotami (žiadne oblúky)!</translation>
    </message>
    <message>
        <source>Daten der Weichen sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (keine Weichen) ersetzt !</source>
        <translation>Údaje výhybiek neexistujú!<byte value="xd"/>
Nahradia sa predvolenými hodnotami (žiadne výhybky)!</translation>
    </message>
    <message>
        <source>Daten des Rollwiderstands sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (kein Rollwiderstand) ersetzt !</source>
        <translation>Údaje valivého odporu neexistujú!<byte value="xd"/>
Nahradia sa predvolenými hodnotami (žiadny valivý odpor)!</translation>
    </message>
    <message>
        <source>Daten des Luftwiderstands sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (kein Luftwiderstand) ersetzt !</source>
        <translation>Údaje odporu vzduchu neexistujú!<byte value="xd"/>
Nahradia sa predvolenými hodnotami (žiadny odpor vzduchu)!</translation>
    </message>
    <message>
        <source>Daten der Wirkzonen sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (keine Wirkzonen) ersetzt !</source>
        <translation>Údaje zón účinku neexistujú!<byte value="xd"/>
Nahradia sa predvolenými hodnotami (žiadne zóny účinku)!</translation>
    </message>
    <message>
        <source>Daten der Bremsen sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (keine Bremsen) ersetzt !</source>
        <translation>Údaje bŕzd neexistujú!<byte value="xd"/>
Nahradia sa predvolenými hodnotami (žiadne brzdy)!</translation>
    </message>
    <message>
        <source>%1%2 hat untere Grenze Xu= %3,<byte value="xd"/>
die kleiner als die obere Grenze des vorherigen Abschnittes Xo= %4 ist.<byte value="xd"/>
 Die untere Grenze wird auf Xu= %4 gesetzt.</source>
        <translation>%1%2 má dolnú hranicu Xu= %3,<byte value="xd"/>
ktorá je menšia ako horná hranica predchádzajúceho úseku Xo= %4.<byte value="xd"/>
 Dolná hranica sa nastaví na Xu= %4.</translation>
    </message>
    <message>
        <source>%1%2 hat untere Grenze Xu= %3,<byte value="xd"/>
die größer als die obere Grenze des vorherigen Abschnittes Xo= %4 ist.<byte value="xd"/>
 Die untere Grenze wird auf Xu= %4 gesetzt.</source>
        <translation>%1%2 má dolnú hranicu Xu= %3,<byte value="xd"/>
ktorá je väčšia ako horná hranica predchádzajúceho úseku Xo= %4.<byte value="xd"/>
 Dolná hranica sa nastaví na Xu= %4.</translation>
    </message>
    <message>
        <source>%1%2 hat untere Grenze Xu= %3,<byte value="xd"/>
die größer als die obere Grenze Xo= %4 ist.<byte value="xd"/>
 Die obere Grenze wird auf Xo= %3 gesetzt.</source>
        <translation>%1%2 má dolnú hranicu Xu= %3,<byte value="xd"/>
ktorá je väčšia ako horná hranica Xo= %4.<byte value="xd"/>
 Horná hranica sa nastaví na Xo= %3.</translation>
    </message>
    <message>
        <source>Daten des Gleises sind nicht vorhanden !</source>
        <translation>Údaje koľaje neexistujú!</translation>
    </message>
    <message>
        <source>Daten der Neigung sind nicht vorhanden !</source>
        <translation>Údaje sklonu neexistujú!</translation>
    </message>
    <message>
        <source>Zu viele Bogenabschnitte !</source>
        <translation>Príliš veľa úsekov oblúkov!</translation>
    </message>
    <message>
        <source>Zu viele Weichenabschnitte !</source>
        <translation>Príliš veľa úsekov výhybiek!</translation>
    </message>
    <message>
        <source>Zu viele Bremsen!</source>
        <translation>Príliš veľa bŕzd!</translation>
    </message>
    <message>
        <source>Daten der Bremse %1 sind unbekannt!</source>
        <translation>Údaje brzdy %1 sú neznáme!</translation>
    </message>
    <message>
        <source>Zu viele Bremsentypen verwendet - max. !<byte value="xd"/>%1 Typen möglich!</source>
        <translation>Použitých je príliš veľa typov bŕzd - možných je najviac<byte value="xd"/>%1 typov!</translation>
    </message>
    <message>
        <source>Massenstufe Nr. %1 der Bremse %2 nicht grösser als die vorherige</source>
        <translation>Hmotnostný stupeň č. %1 brzdy %2 nie je väčší ako predchádzajúci</translation>
    </message>
    <message>
        <source>Anzahl der Massenstufen der Bremse %1 grosser als 9</source>
        <translation>Počet hmotnostných stupňov brzdy %1 je väčší ako 9</translation>
    </message>
    <message>
        <source>Massenstufe Nr. %1 des Leerlaufes %2 nicht grösser als die vorherige</source>
        <translation>Hmotnostný stupeň č. %1 odbrzdenej brzdy %2 nie je väčší ako predchádzajúci</translation>
    </message>
    <message>
        <source>Anzahl der Massenstufen des Leerlaufes %1 grosser als 9</source>
        <translation>Počet hmotnostných stupňov odbrzdenej brzdy %1 je väčší ako 9</translation>
    </message>
</context>
<context>
    <name>Views</name>
    <message>
        <source>Gleisvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Simulationsfälle verwenden diese Gleisvariante.</source>
        <translation>Variant koľaje &quot;%s&quot; nemožno odstrániť.
<byte value="xd"/>Používajú ho iné simulačné prípady.</translation>
    </message>
    <message>
        <source>Bogenvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Bogenvariante.</source>
        <translation>Variant oblúkov &quot;%s&quot; nemožno odstrániť.
<byte value="xd"/>Používajú ho iné koľaje.</translation>
    </message>
    <message>
        <source>Bremsenvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Bremsenvariante.</source>
        <translation>Variant bŕzd &quot;%s&quot; nemožno odstrániť.
<byte value="xd"/>Používajú ho iné koľaje.</translation>
    </message>
    <message>
        <source>Luftwiderstandvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Luftwiderstandvariante.</source>
        <translation>Variant odporu vzduchu &quot;%s&quot; nemožno odstrániť.
<byte value="xd"/>Používajú ho iné koľaje.</translation>
    </message>
    <message>
        <source>Neigungvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Neigungvariante.</source>
        <translation>Variant sklonov &quot;%s&quot; nemožno odstrániť.
<byte value="xd"/>Používajú ho iné koľaje.</translation>
    </message>
    <message>
        <source>Rollwiderstandvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Rollwiderstandvariante.</source>
        <translation>Variant valivého odporu &quot;%s&quot; nemožno odstrániť.
<byte value="xd"/>Používajú ho iné koľaje.</translation>
    </message>
    <message>
        <source>Weichenvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Weichenvariante.</source>
        <translation>Variant výhybiek &quot;%s&quot; nemožno odstrániť.
<byte value="xd"/>Používajú ho iné koľaje.</translation>
    </message>
    <message>
        <source>Wirkzonenvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese WirkZonenvariante</source>
        <translation>Variant zón účinku &quot;%s&quot; nemožno odstrániť.
<byte value="xd"/>Používajú ho iné koľaje</translation>
    </message>
    <message>
        <source>Zirivo &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Simulationsfälle verwenden dieser Zirivo.</source>
        <translation>Odves &quot;%s&quot; nemožno odstrániť.
<byte value="xd"/>Používajú ho iné simulačné prípady.</translation>
    </message>
    <message>
        <source>Katalogbremse &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Bremsenabschnitte verwenden diese Bremse.</source>
        <translation>Brzdu z katalógu &quot;%s&quot; nemožno odstrániť.
<byte value="xd"/>Používajú ju iné úseky bŕzd.</translation>
    </message>
    <message>
        <source>Wagentyp &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Abläufe verwenden diesen Wagentyp.</source>
        <translation>Typ vozňa &quot;%s&quot; nemožno odstrániť.
<byte value="xd"/>Používajú ho iné odvesy.</translation>
    </message>
</context>
<context>
    <name>vel::THelpView</name>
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
    <message>
        <source>Simulationsfall</source>
        <translation>Simulačný prípad</translation>
    </message>
    <message>
        <source>Bremsen Katalog</source>
        <translation>Katalóg brzd</translation>
    </message>
    <message>
        <source>Wagen Katalog</source>
        <translation>Katalóg vozňov</translation>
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
    <message>
        <source>Wagengruppe</source>
        <translation>Skupina vozňov</translation>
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
        <source>Weichen</source>
        <translation>Výhybky</translation>
    </message>
    <message>
        <source>Rollwiderstand</source>
        <translation>Valivý odpor</translation>
    </message>
    <message>
        <source>Luftwiderstand</source>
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

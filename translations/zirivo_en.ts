<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>Cursor</name>
    <message>
        <source>Wert außerhalb des gültigen Bereichs für Feld &apos;%1&apos;</source>
        <translation>Value out of range for field &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Wert %1 außerhalb des gültigen Bereichs für Feld &apos;%2&apos;</source>
        <translation>Value %1 out of range for field &apos;%2&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Gleitkommawert</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
    </message>
    <message>
        <source>Text zu lang für Feld &apos;%1&apos; (höchstens %2 Zeichen)</source>
        <translation>Text too long for field &apos;%1&apos; (at most %2 characters)</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; ist eine verschachtelte Tabelle</source>
        <translation>Field &apos;%1&apos; is a nested table</translation>
    </message>
    <message>
        <source>Operation für eine geschlossene Datenmenge nicht möglich (%1)</source>
        <translation>Cannot perform this operation on a closed dataset (%1)</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; nicht gefunden</source>
        <translation>Field &apos;%1&apos; not found</translation>
    </message>
    <message>
        <source>Feldindex %1 außerhalb des gültigen Bereichs (%2)</source>
        <translation>Field index %1 out of range (%2)</translation>
    </message>
    <message>
        <source>%1: Feld &apos;%2&apos; nicht gefunden</source>
        <translation>%1: Field &apos;%2&apos; not found</translation>
    </message>
    <message>
        <source>Datenmenge befindet sich nicht im Editier- oder Einfügemodus (%1)</source>
        <translation>Dataset not in edit or insert mode (%1)</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; kann nicht verändert werden</source>
        <translation>Field &apos;%1&apos; cannot be modified</translation>
    </message>
    <message>
        <source>Kein Hauptdatensatz für %1</source>
        <translation>No master record for %1</translation>
    </message>
    <message>
        <source>Datenmenge %1 ist nicht geöffnet</source>
        <translation>Dataset %1 is not open</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; muss einen Wert haben</source>
        <translation>Field &apos;%1&apos; must have a value</translation>
    </message>
    <message>
        <source>Operation für eine leere Datenmenge nicht möglich (%1)</source>
        <translation>Cannot perform this operation on an empty dataset (%1)</translation>
    </message>
    <message>
        <source>Wert von Feld &apos;%1&apos; außerhalb des Integer-Bereichs</source>
        <translation>Value of field &apos;%1&apos; outside the integer range</translation>
    </message>
</context>
<context>
    <name>CursorTableModel</name>
    <message>
        <source>Feld &apos;%1&apos; ist kein Nachschlagefeld</source>
        <translation>Field &apos;%1&apos; is not a lookup field</translation>
    </message>
</context>
<context>
    <name>DataView</name>
    <message>
        <source>Unbekannte Tabelle %1</source>
        <translation>Unknown table %1</translation>
    </message>
</context>
<context>
    <name>Diagram</name>
    <message>
        <source> hint/tol-</source>
        <translation> rear/tol-</translation>
    </message>
    <message>
        <source> vorne</source>
        <translation> front</translation>
    </message>
    <message>
        <source> hinten</source>
        <translation> rear</translation>
    </message>
    <message>
        <source> vorn/tol+</source>
        <translation> front/tol+</translation>
    </message>
    <message>
        <source> Wirkzone</source>
        <translation> effect zone</translation>
    </message>
    <message>
        <source>Distanz [m]</source>
        <translation>Distance [m]</translation>
    </message>
    <message>
        <source>Zeit [s]</source>
        <translation>Time [s]</translation>
    </message>
    <message>
        <source>Geschw [m/s]</source>
        <translation>Speed [m/s]</translation>
    </message>
    <message>
        <source>Beschl [m/s^2] </source>
        <translation>Accel [m/s^2] </translation>
    </message>
    <message>
        <source>Neig [‰]</source>
        <translation>Grad [‰]</translation>
    </message>
    <message>
        <source>Radius [m]</source>
        <translation>Radius [m]</translation>
    </message>
    <message>
        <source>Bremsen</source>
        <translation>Retarders</translation>
    </message>
    <message>
        <source>Weichen</source>
        <translation>Switches</translation>
    </message>
    <message>
        <source>Hemmschuheweg = %1</source>
        <translation>Skid path = %1</translation>
    </message>
    <message>
        <source>Vaus %1</source>
        <translation>Vaus %1</translation>
    </message>
    <message>
        <source>Vsoll %1</source>
        <translation>Vset %1</translation>
    </message>
    <message>
        <source>Start-ein:</source>
        <translation>Start set:</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>Start2</source>
        <translation>Start2</translation>
    </message>
    <message>
        <source>Ziel_ein:</source>
        <translation>Target set:</translation>
    </message>
    <message>
        <source>Ziel:</source>
        <translation>Target:</translation>
    </message>
    <message>
        <source>Ziel2</source>
        <translation>Target2</translation>
    </message>
    <message>
        <source>Distanz = %1 m</source>
        <translation>Distance = %1 m</translation>
    </message>
    <message>
        <source>Beschl = %1 m/s2</source>
        <translation>Accel = %1 m/s2</translation>
    </message>
    <message>
        <source>Geschw = %1 m/s</source>
        <translation>Speed = %1 m/s</translation>
    </message>
    <message>
        <source>Zeit = %1 s</source>
        <translation>Time = %1 s</translation>
    </message>
    <message>
        <source>Zeit = ---</source>
        <translation>Time = ---</translation>
    </message>
    <message>
        <source>     Dist</source>
        <translation>     Dist</translation>
    </message>
    <message>
        <source>     Beschl</source>
        <translation>     Accel</translation>
    </message>
    <message>
        <source>     Geschw</source>
        <translation>     Speed</translation>
    </message>
    <message>
        <source>     Zeit</source>
        <translation>     Time</translation>
    </message>
    <message>
        <source>W%1</source>
        <translation>Sw%1</translation>
    </message>
</context>
<context>
    <name>EditorChecks</name>
    <message>
        <source>Fehler an der Zeile %1</source>
        <translation>Error in row %1</translation>
    </message>
    <message>
        <source>Warnung an der Zeile %1</source>
        <translation>Warning in row %1</translation>
    </message>
    <message>
        <source>.: Untere Grenze %1 Obere Grenze %2
<byte value="xd"/></source>
        <translation>: lower bound %1, upper bound %2
<byte value="xd"/></translation>
    </message>
    <message>
        <source>.: Untere Gewichtsstufe %1 Obere Gewichtsstufe %2
<byte value="xd"/></source>
        <translation>: lower weight step %1, upper weight step %2
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Diese Grenze muss der oberen Grenze %1
<byte value="xd"/>an der vorherigen Zeile gleich sein.</source>
        <translation>This bound must equal the upper bound %1
<byte value="xd"/>of the previous row.</translation>
    </message>
    <message>
        <source>Die untere Grenze muss kleiner als die obere sein.</source>
        <translation>The lower bound must be less than the upper bound.</translation>
    </message>
    <message>
        <source>.: Untere Grenze %1
<byte value="xd"/></source>
        <translation>: lower bound %1
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Diese Grenze muss grösser als die obere Grenze der vorherigen Zeile sein.</source>
        <translation>This bound must be greater than the upper bound of the previous row.</translation>
    </message>
    <message>
        <source>Die untere Grenze muss kleiner als die obere sein</source>
        <translation>The lower bound must be less than the upper bound</translation>
    </message>
    <message>
        <source>Untere Gewichtsstufe muss kleiner als die obere sein.</source>
        <translation>The lower weight step must be less than the upper one.</translation>
    </message>
    <message>
        <source>Untere Gewichtsstufe muss kleiner als die obere sein </source>
        <translation>The lower weight step must be less than the upper one </translation>
    </message>
    <message>
        <source>Die untere Grenze muss kleiner als die obere sein. </source>
        <translation>The lower bound must be less than the upper bound. </translation>
    </message>
    <message>
        <source>.: Untere Gewichtsstufe %1
<byte value="xd"/></source>
        <translation>: lower weight step %1
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Bremse wird als eine einfache Bremse behandelt!</source>
        <translation>The retarder is treated as a single retarder!</translation>
    </message>
    <message>
        <source>Bitte überprüfen Sie die Eingabe.</source>
        <translation>Please check the input.</translation>
    </message>
    <message>
        <source>.
<byte value="xd"/>Der Anfang des zweiten Teils der Doppelbremse &quot;%1&quot; ist %2 m vom Ende des ersten Teil entfernt.
<byte value="xd"/>
<byte value="xd"/></source>
        <translation>.
<byte value="xd"/>The second part of the double retarder &quot;%1&quot; begins %2 m after the end of the first part.
<byte value="xd"/>
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Untere Grenze</source>
        <translation>Lower bound</translation>
    </message>
    <message>
        <source>Obere Grenze</source>
        <translation>Upper bound</translation>
    </message>
    <message>
        <source>Einschlt. Punkt</source>
        <translation>Switch-on point</translation>
    </message>
    <message>
        <source>Muss numerisches Wert sein!</source>
        <translation>Must be a number!</translation>
    </message>
</context>
<context>
    <name>EditorInput</name>
    <message>
        <source>Fehler an der Zeile %1.: %2
<byte value="xd"/>%3</source>
        <translation>Error in row %1.: %2
<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Ein Textfeld nimmt keine Steuerzeichen (Tabulator, Zeilenumbruch) an.
<byte value="xd"/>Der Text wurde nicht übernommen.</source>
        <translation>A text field takes no control characters (tab, line break).
<byte value="xd"/>The text was not taken.</translation>
    </message>
</context>
<context>
    <name>EreignisText</name>
    <message>
        <source>Stillstand - Hemmschuh</source>
        <translation>Standstill - skid</translation>
    </message>
    <message>
        <source>Einlauf Achse %1 auf Bremse %2</source>
        <translation>Axle %1 enters retarder %2</translation>
    </message>
    <message>
        <source>Auslauf Achse %1 aus Bremse %2</source>
        <translation>Axle %1 leaves retarder %2</translation>
    </message>
    <message>
        <source>Ausschalten   der Bremse %1</source>
        <translation>Retarder %1 released</translation>
    </message>
    <message>
        <source>Einschalten   der Bremse %1</source>
        <translation>Retarder %1 applied</translation>
    </message>
    <message>
        <source>Ablösepunkt  </source>
        <translation>Release point  </translation>
    </message>
    <message>
        <source>Stillstand   </source>
        <translation>Standstill   </translation>
    </message>
    <message>
        <source>Aufpufferung </source>
        <translation>Buffer impact </translation>
    </message>
    <message>
        <source>Ende Teilschritt</source>
        <translation>End of sub-step</translation>
    </message>
    <message>
        <source>Einlauf Achse</source>
        <translation>Axle enters</translation>
    </message>
    <message>
        <source>Auslauf Achse</source>
        <translation>Axle leaves</translation>
    </message>
    <message>
        <source>Einlauf auf Hemmschuh</source>
        <translation>Runs onto skid</translation>
    </message>
    <message>
        <source>Zielposition erreicht</source>
        <translation>Target position reached</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Velmarot XML Datenbank (*.vlr)</source>
        <translation>Velmarot XML database (*.vlr)</translation>
    </message>
    <message>
        <source>Velmarot XML Datei (*.vlr)</source>
        <translation>Velmarot XML file (*.vlr)</translation>
    </message>
    <message>
        <source>PNG Image (*.png);;Enhanced Metafile (*.emf);;PDF (*.pdf)</source>
        <translation>PNG image (*.png);;Enhanced Metafile (*.emf);;PDF (*.pdf)</translation>
    </message>
    <message>
        <source>RTF files (*.rtf *.RTF)</source>
        <translation>RTF files (*.rtf *.RTF)</translation>
    </message>
    <message>
        <source>Excel files (*.exc)</source>
        <translation>Excel files (*.exc)</translation>
    </message>
    <message>
        <source>PDF files (*.pdf);;RTF files (*.rtf);;Text files (*.csv)</source>
        <translation>PDF files (*.pdf);;RTF files (*.rtf);;Text files (*.csv)</translation>
    </message>
</context>
<context>
    <name>FileOps</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden: %2.</source>
        <translation>The file &quot;%1&quot; cannot be read: %2.</translation>
    </message>
    <message>
        <source>auf dem Datenträger ist kein Platz mehr</source>
        <translation>there is no space left on the disk</translation>
    </message>
    <message>
        <source>das Speicherkontingent auf dem Datenträger ist erschöpft</source>
        <translation>the disk quota is exhausted</translation>
    </message>
    <message>
        <source>die Datei wird zu groß</source>
        <translation>the file becomes too large</translation>
    </message>
    <message>
        <source>keine Berechtigung</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>der Datenträger ist schreibgeschützt</source>
        <translation>the disk is write-protected</translation>
    </message>
    <message>
        <source>der Ordner oder die Datei existiert nicht</source>
        <translation>the folder or the file does not exist</translation>
    </message>
    <message>
        <source>ein Teil des Pfads ist kein Ordner</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>es ist ein Ordner</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>zu viele symbolische Verknüpfungen</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>der Name ist zu lang</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers</source>
        <translation>disk input/output error</translation>
    </message>
    <message>
        <source>zu viele offene Dateien</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>nicht genug Arbeitsspeicher</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>die Datei ist in Benutzung</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>Quelle und Ziel liegen auf verschiedenen Datenträgern</source>
        <translation>source and target are on different disks</translation>
    </message>
    <message>
        <source>Systemfehler %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht angelegt werden: %2.</source>
        <translation>The file &quot;%1&quot; could not be created: %2.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht gespeichert werden: %2. Die Datei &quot;%1&quot; wurde nicht verändert.</source>
        <translation>The file &quot;%1&quot; could not be saved: %2. The file &quot;%1&quot; was not changed.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geöffnet werden: %2.</source>
        <translation>The file &quot;%1&quot; cannot be opened: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine Datei</source>
        <translation>&quot;%1&quot; is not a file</translation>
    </message>
    <message>
        <source>es ist keine Datei</source>
        <translation>it is not a file</translation>
    </message>
    <message>
        <source>sie ist schreibgeschützt</source>
        <translation>it is write-protected</translation>
    </message>
</context>
<context>
    <name>FrmRoutines</name>
    <message>
        <source>Projektname</source>
        <translation>Project name</translation>
    </message>
</context>
<context>
    <name>GraphOutput</name>
    <message>
        <source>Drucker ist nicht bereit!</source>
        <translation>The printer is not ready!</translation>
    </message>
</context>
<context>
    <name>GraphSettings</name>
    <message>
        <source>Farbe der Achse</source>
        <translation>Axis colour</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Die Hilfedatei %1 wurde nicht gefunden.</source>
        <translation>The help file %1 was not found.</translation>
    </message>
</context>
<context>
    <name>IntegrationStep</name>
    <message>
        <source> Zu viele Teilintervalle !</source>
        <translation> Too many sub-intervals!</translation>
    </message>
</context>
<context>
    <name>MainModule</name>
    <message>
        <source>Datenbank &quot;%1&quot; konnte nicht geöffnet werden.
<byte value="xd"/>Sie ist bereits in einem anderen Programm geöffnet.</source>
        <translation>The database &quot;%1&quot; could not be opened.
<byte value="xd"/>It is already open in another program.</translation>
    </message>
    <message>
        <source>Datenbank &quot;%1&quot; konnte nicht geöffnet werden.
<byte value="xd"/>%2</source>
        <translation>The database &quot;%1&quot; could not be opened.
<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; wurde von einem anderen Programm geändert, seit sie hier geöffnet oder zuletzt gespeichert wurde.
<byte value="xd"/>Damit keine der beiden Fassungen verloren geht, wurden Ihre Daten in der Datei &quot;%2&quot; gespeichert. Die Datei &quot;%1&quot; wurde nicht verändert.</source>
        <translation>The file &quot;%1&quot; was changed by another program since it was opened or last saved here.
<byte value="xd"/>So that neither version is lost, your data were saved in the file &quot;%2&quot;. The file &quot;%1&quot; was left unchanged.</translation>
    </message>
    <message>
        <source>Konvertierung von Datei &quot;%1&quot; auf die neue Fileversion war nicht erfolgreich!
<byte value="xd"/>%2</source>
        <translation>Converting the file &quot;%1&quot; to the new file version failed!
<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Die Datenbank enthält keine Informationszeile</source>
        <translation>The database contains no information row</translation>
    </message>
    <message>
        <source>Der Id-Zähler der Datenbank liegt außerhalb des gültigen Bereichs</source>
        <translation>The database&apos;s id counter is out of range</translation>
    </message>
    <message>
        <source>Überlauf des Id-Zählers der Datenbank (höchstens 2147483647)</source>
        <translation>Overflow of the database&apos;s id counter (at most 2147483647)</translation>
    </message>
    <message>
        <source>Die Vorlage &quot;%1&quot; enthält keine Zeile</source>
        <translation>The template &quot;%1&quot; contains no row</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht angelegt werden</source>
        <translation>The file &quot;%1&quot; could not be created</translation>
    </message>
    <message>
        <source>Wert &apos;%1&apos; passt nicht in das Feld &apos;%2&apos;</source>
        <translation>Value &apos;%1&apos; does not fit the field &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Die Zieltabelle enthält keine Zeile</source>
        <translation>The target table contains no row</translation>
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
        <translation>The limit bad runner in the reference wagon group
<byte value="xd"/>%1 is braked in the master and group retarders. 
<byte value="xd"/>Normally the reference wagon group
<byte value="xd"/> runs unbraked when a gap is inserted. 
<byte value="xd"/>Switch these retarders off
<byte value="xd"/>for the simulation of the reference wagon group?
<byte value="xd"/></translation>
    </message>
    <message>
        <source> Die Wagengruppe wurde in diesem Simulationsfall nicht 
<byte value="xd"/>auf die eingegebene Auslaufgeschwindigkeit von %1 [m/s] gebremst.
<byte value="xd"/>Simulationsfall kann nicht auf VAus optimiert werden.</source>
        <translation> In this simulation case the wagon group was not braked 
<byte value="xd"/>to the given exit speed of %1 [m/s].
<byte value="xd"/>The simulation case cannot be optimised for VAus.</translation>
    </message>
    <message>
        <source>Kein Testfall definiert!</source>
        <translation>No test case defined!</translation>
    </message>
    <message>
        <source>Zu wenige Simulationsfälle definiert!</source>
        <translation>Too few simulation cases defined!</translation>
    </message>
    <message>
        <source>ACHTUNG!
<byte value="xd"/>Diese Funktion ist nur für
<byte value="xd"/>Bogenwiderstandssymmetrische Anlagen
<byte value="xd"/>mit Richtungsgleisen bestimmt!</source>
        <translation>ATTENTION!
<byte value="xd"/>This function is meant only for
<byte value="xd"/>yards with symmetrical curve resistance
<byte value="xd"/>with classification tracks!</translation>
    </message>
    <message>
        <source>Grenzzeichen der letzten Weiche ist 
<byte value="xd"/>nach der Richtungsbremse positioniert.
<byte value="xd"/>Soll diese Weiche ignoriert werden?</source>
        <translation>The clearance point of the last switch lies 
<byte value="xd"/>behind the track retarder.
<byte value="xd"/>Ignore this switch?</translation>
    </message>
    <message>
        <source>Kann nicht optimiert werden, keine BKINA Bremse.</source>
        <translation>Cannot be optimised: no BKINA retarder.</translation>
    </message>
    <message>
        <source>Die Lösung des Simulationsfalls liefert keine 
<byte value="xd"/>zulässigen Resultate. Die besten gefundenen Werte 
<byte value="xd"/>werden dargestellt.</source>
        <translation>The solution of the simulation case gives no 
<byte value="xd"/>admissible results. The best values found 
<byte value="xd"/>are shown.</translation>
    </message>
    <message>
        <source>Die Wagen im Zirivo haben verschiedene Werte 
<byte value="xd"/>des Grundwiderstands, es wird nicht optimiert.</source>
        <translation>The wagons of the run have different values 
<byte value="xd"/>of basic resistance; nothing is optimised.</translation>
    </message>
    <message>
        <source>Im Simulationsfall sind aktive Bremsen definiert.
<byte value="xd"/>Für die Optimierung auf W0 sollten normalerweise
<byte value="xd"/>nur Bremsen im Richtungsgleis aktiviert sein. 
<byte value="xd"/>Möchten Sie mit der Optimierung weiterfahren?</source>
        <translation>Active retarders are defined in the simulation case.
<byte value="xd"/>For the optimisation for W0 normally only
<byte value="xd"/>retarders in the classification track should be active. 
<byte value="xd"/>Do you want to continue the optimisation?</translation>
    </message>
    <message>
        <source>Permutationen sind nicht korrekt definiert.</source>
        <translation>The permutations are not defined correctly.</translation>
    </message>
    <message>
        <source>Chybne vyhledani permutace</source>
        <translation>Permutation search failed</translation>
    </message>
    <message>
        <source>Keine WirkZ</source>
        <translation>No eff. zone</translation>
    </message>
    <message>
        <source>OPTIMIERUNG - EINFÄDELN</source>
        <translation>OPTIMISATION - INSERT GAP</translation>
    </message>
    <message>
        <source>OPTIMIERUNG - PERMUTATIONEN</source>
        <translation>OPTIMISATION - PERMUTATIONS</translation>
    </message>
    <message>
        <source>OPTIMIERUNG - NACHFOLGE</source>
        <translation>OPTIMISATION - SEQUENCE</translation>
    </message>
    <message>
        <source>Fall # = %1, Wirkzone # = %2 </source>
        <translation>Case # = %1, effect zone # = %2 </translation>
    </message>
    <message>
        <source>Zeitreserve = %1     </source>
        <translation>Time reserve = %1     </translation>
    </message>
    <message>
        <source>Minimale Reserve: </source>
        <translation>Minimum reserve: </translation>
    </message>
    <message>
        <source> MIN ! </source>
        <translation> MIN ! </translation>
    </message>
    <message>
        <source>Brems %1</source>
        <translation>Ret %1</translation>
    </message>
    <message>
        <source>Brems %1,%2</source>
        <translation>Ret %1,%2</translation>
    </message>
</context>
<context>
    <name>PacketReader</name>
    <message>
        <source>Ungültiges Datenpaket (Byte %1): %2</source>
        <translation>Invalid data packet (byte %1): %2</translation>
    </message>
    <message>
        <source>Nicht unterstütztes Datenpaket (Byte %1): %2</source>
        <translation>Unsupported data packet (byte %1): %2</translation>
    </message>
    <message>
        <source>Wert &quot;%1&quot; der Spalte %2.%3 %4</source>
        <translation>value &quot;%1&quot; of column %2.%3 %4</translation>
    </message>
    <message>
        <source>mehr als %1 Eigenschaften in &lt;%2&gt;</source>
        <translation>more than %1 properties in &lt;%2&gt;</translation>
    </message>
    <message>
        <source>die Zeilen brauchen im Arbeitsspeicher mehr als das %1-Fache ihrer Größe in der Datei (Tabelle %2 mit %3 Spalten, meist ohne Werte); so ist keine Projektdatenbank aufgebaut</source>
        <translation>the rows need more than %1 times their size in the file in memory (table %2 with %3 columns, mostly without values); no project database is built like that</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>comment</translation>
    </message>
    <message>
        <source>Verarbeitungsanweisung</source>
        <translation>processing instruction</translation>
    </message>
    <message>
        <source>DOCTYPE- und CDATA-Abschnitte werden nicht unterstützt</source>
        <translation>DOCTYPE and CDATA sections are not supported</translation>
    </message>
    <message>
        <source>%1 ohne Ende</source>
        <translation>%1 without an end</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende</source>
        <translation>unexpected end of file</translation>
    </message>
    <message>
        <source>CDATA-Abschnitt</source>
        <translation>CDATA section</translation>
    </message>
    <message>
        <source>Text außerhalb der Elemente</source>
        <translation>text outside the elements</translation>
    </message>
    <message>
        <source>fehlerhaftes schließendes Element</source>
        <translation>malformed closing element</translation>
    </message>
    <message>
        <source>Element ohne Namen</source>
        <translation>element without a name</translation>
    </message>
    <message>
        <source>fehlerhaftes Element &lt;%1&gt;</source>
        <translation>malformed element &lt;%1&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Zeichen &apos;%1&apos; in &lt;%2&gt;</source>
        <translation>unexpected character &apos;%1&apos; in &lt;%2&gt;</translation>
    </message>
    <message>
        <source>Attribut %1 ohne Wert in &lt;%2&gt;</source>
        <translation>attribute %1 without a value in &lt;%2&gt;</translation>
    </message>
    <message>
        <source>Wert des Attributs %1 ohne Anführungszeichen in &lt;%2&gt;</source>
        <translation>value of attribute %1 without quotes in &lt;%2&gt;</translation>
    </message>
    <message>
        <source>mehr als %1 Attribute in &lt;%2&gt;</source>
        <translation>more than %1 attributes in &lt;%2&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in einem Element</source>
        <translation>unexpected end of file in an element</translation>
    </message>
    <message>
        <source>unerwartete Daten nach %1</source>
        <translation>unexpected data after %1</translation>
    </message>
    <message>
        <source>ungültige Zeichenreferenz &quot;%1&quot;</source>
        <translation>invalid character reference &quot;%1&quot;</translation>
    </message>
    <message>
        <source>unbekannte Entität &quot;&amp;%1&quot;</source>
        <translation>unknown entity &quot;&amp;%1&quot;</translation>
    </message>
    <message>
        <source>liegt außerhalb des Zahlenbereichs</source>
        <translation>is outside the number range</translation>
    </message>
    <message>
        <source>ist keine Zahl</source>
        <translation>is not a number</translation>
    </message>
    <message>
        <source>liegt außerhalb des Bereichs von i4</source>
        <translation>is outside the range of i4</translation>
    </message>
    <message>
        <source>ist keine ganze Zahl</source>
        <translation>is not a whole number</translation>
    </message>
    <message>
        <source>liegt außerhalb des Bereichs von i2</source>
        <translation>is outside the range of i2</translation>
    </message>
    <message>
        <source>steht als Attribut, die Spalte ist aber eine verschachtelte Tabelle</source>
        <translation>is written as an attribute, but the column is a nested table</translation>
    </message>
    <message>
        <source>METADATA an falscher Stelle</source>
        <translation>METADATA in the wrong place</translation>
    </message>
    <message>
        <source>ROWDATA doppelt</source>
        <translation>ROWDATA twice</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt;, erwartet wurde &lt;METADATA&gt; oder &lt;ROWDATA&gt;</source>
        <translation>unexpected element &lt;%1&gt;, &lt;METADATA&gt; or &lt;ROWDATA&gt; was expected</translation>
    </message>
    <message>
        <source>unerwartetes schließendes Element &lt;/%1&gt;</source>
        <translation>unexpected closing element &lt;/%1&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;DATAPACKET&gt;</source>
        <translation>unexpected end of file in &lt;DATAPACKET&gt;</translation>
    </message>
    <message>
        <source>&lt;/%1&gt; passt nicht zu &lt;DATAPACKET&gt;</source>
        <translation>&lt;/%1&gt; does not match &lt;DATAPACKET&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt;, erwartet wurde &lt;DATAPACKET&gt;</source>
        <translation>unexpected element &lt;%1&gt;, &lt;DATAPACKET&gt; was expected</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;METADATA&gt;</source>
        <translation>unexpected end of file in &lt;METADATA&gt;</translation>
    </message>
    <message>
        <source>&lt;/%1&gt; passt nicht zu &lt;METADATA&gt;</source>
        <translation>&lt;/%1&gt; does not match &lt;METADATA&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt; in &lt;METADATA&gt;</source>
        <translation>unexpected element &lt;%1&gt; in &lt;METADATA&gt;</translation>
    </message>
    <message>
        <source>Tabellen zu tief verschachtelt</source>
        <translation>tables nested too deeply</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;FIELDS&gt;</source>
        <translation>unexpected end of file in &lt;FIELDS&gt;</translation>
    </message>
    <message>
        <source>&lt;/%1&gt; passt nicht zu &lt;FIELDS&gt;</source>
        <translation>&lt;/%1&gt; does not match &lt;FIELDS&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt; in &lt;FIELDS&gt;</source>
        <translation>unexpected element &lt;%1&gt; in &lt;FIELDS&gt;</translation>
    </message>
    <message>
        <source>doppeltes Attribut %1 in &lt;%2&gt;</source>
        <translation>attribute %1 twice in &lt;%2&gt;</translation>
    </message>
    <message>
        <source>Spalte &quot;%1&quot; in Elementform (tagname); nur Spalten als Attribute werden gelesen</source>
        <translation>column &quot;%1&quot; in element form (tagname); only columns as attributes are read</translation>
    </message>
    <message>
        <source>FIELD ohne attrname</source>
        <translation>FIELD without attrname</translation>
    </message>
    <message>
        <source>FIELD &quot;%1&quot; ohne fieldtype</source>
        <translation>FIELD &quot;%1&quot; without fieldtype</translation>
    </message>
    <message>
        <source>FIELD ohne Spaltennamen (attrname ist leer)</source>
        <translation>FIELD without a column name (attrname is empty)</translation>
    </message>
    <message>
        <source>die Tabelle %1 hat mehr als %2 Spalten</source>
        <translation>the table %1 has more than %2 columns</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;FIELD&gt;</source>
        <translation>unexpected end of file in &lt;FIELD&gt;</translation>
    </message>
    <message>
        <source>&lt;/%1&gt; passt nicht zu &lt;FIELD&gt;</source>
        <translation>&lt;/%1&gt; does not match &lt;FIELD&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt; in FIELD &quot;%2&quot;</source>
        <translation>unexpected element &lt;%1&gt; in FIELD &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Spalte &quot;%1&quot; doppelt</source>
        <translation>column &quot;%1&quot; twice</translation>
    </message>
    <message>
        <source>verschachtelte Spalte &quot;%1&quot; ohne Beschreibung (FIELDS)</source>
        <translation>nested column &quot;%1&quot; without a description (FIELDS)</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;%1&gt;</source>
        <translation>unexpected end of file in &lt;%1&gt;</translation>
    </message>
    <message>
        <source>&lt;/%1&gt; passt nicht zu &lt;%2&gt;</source>
        <translation>&lt;/%1&gt; does not match &lt;%2&gt;</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt; in &lt;%2&gt;</source>
        <translation>unexpected element &lt;%1&gt; in &lt;%2&gt;</translation>
    </message>
    <message>
        <source>unbekanntes Attribut %1 in &lt;PARAM&gt;</source>
        <translation>unknown attribute %1 in &lt;PARAM&gt;</translation>
    </message>
    <message>
        <source>PARAM ohne Name</source>
        <translation>PARAM without a name</translation>
    </message>
    <message>
        <source>unerwartetes Dateiende in &lt;PARAM&gt;</source>
        <translation>unexpected end of file in &lt;PARAM&gt;</translation>
    </message>
    <message>
        <source>&lt;PARAM&gt; darf keinen Inhalt haben</source>
        <translation>&lt;PARAM&gt; must not have content</translation>
    </message>
    <message>
        <source>unerwartetes Element &lt;%1&gt; in &lt;%2&gt;, erwartet wurde &lt;%3&gt;</source>
        <translation>unexpected element &lt;%1&gt; in &lt;%2&gt;, &lt;%3&gt; was expected</translation>
    </message>
    <message>
        <source>Zeile mit RowState in %1: Änderungsprotokolle anderer Programme werden nicht gelesen</source>
        <translation>row with RowState in %1: change logs of other programs are not read</translation>
    </message>
    <message>
        <source>Attribut %1 gehört zu keiner Spalte von %2</source>
        <translation>attribute %1 belongs to no column of %2</translation>
    </message>
    <message>
        <source>Element &lt;%1&gt; doppelt in &lt;%2&gt;</source>
        <translation>element &lt;%1&gt; twice in &lt;%2&gt;</translation>
    </message>
    <message>
        <source>Elemente zu tief verschachtelt</source>
        <translation>elements nested too deeply</translation>
    </message>
</context>
<context>
    <name>PacketWriter</name>
    <message>
        <source>der Wert %1 passt nicht in die Spalte %2 (%3)</source>
        <translation>the value %1 does not fit the column %2 (%3)</translation>
    </message>
</context>
<context>
    <name>ProjectTransfer</name>
    <message>
        <source>Die Datenbank konnte nicht gespeichert werden. Musterdatei nicht vorhanden oder Disk voll?</source>
        <translation>The database could not be saved. Is the template file missing or the disk full?</translation>
    </message>
    <message>
        <source>Nichts zu exportieren!</source>
        <translation>Nothing to export!</translation>
    </message>
    <message>
        <source>Export beendet.</source>
        <translation>Export finished.</translation>
    </message>
    <message>
        <source>Die geöffnete Datenbank kann nicht Ziel des Exports sein.
<byte value="xd"/>Export unterbrochen.</source>
        <translation>The open database cannot be the target of the export.
<byte value="xd"/>Export stopped.</translation>
    </message>
    <message>
        <source>Die Musterdatei kann nicht Ziel des Exports sein.
<byte value="xd"/>Export unterbrochen.</source>
        <translation>The template file cannot be the target of the export.
<byte value="xd"/>Export stopped.</translation>
    </message>
    <message>
        <source>Projekt Export</source>
        <translation>Project export</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export Datenbank konnte nicht geöffnet werden.
<byte value="xd"/>Export unterbrochen.</source>
        <translation>The export database could not be opened.
<byte value="xd"/>Export stopped.</translation>
    </message>
    <message>
        <source>Fehler beim export.
<byte value="xd"/>%1
<byte value="xd"/></source>
        <translation>Error during the export.
<byte value="xd"/>%1
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Nichts zu importieren!</source>
        <translation>Nothing to import!</translation>
    </message>
    <message>
        <source>Kein Projekt ausgewählt!</source>
        <translation>No project selected!</translation>
    </message>
    <message>
        <source>Projekt Import</source>
        <translation>Project import</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Importing</translation>
    </message>
    <message>
        <source>Import beendet.</source>
        <translation>Import finished.</translation>
    </message>
    <message>
        <source>Opening Velmarot XML Datenbank</source>
        <translation>Opening the Velmarot XML database</translation>
    </message>
    <message>
        <source>Import Datenbank konnte nicht geöffnet werden.
<byte value="xd"/>Import unterbrochen.</source>
        <translation>The import database could not be opened.
<byte value="xd"/>Import stopped.</translation>
    </message>
    <message>
        <source>Daten Import</source>
        <translation>Importing data</translation>
    </message>
    <message>
        <source>Datenbank speichern</source>
        <translation>Saving the database</translation>
    </message>
    <message>
        <source>Fehler beim import.
<byte value="xd"/>%1
<byte value="xd"/></source>
        <translation>Error during the import.
<byte value="xd"/>%1
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Das Projekt %1 ist nicht das aktuelle Projekt</source>
        <translation>Project %1 is not the current project</translation>
    </message>
    <message>
        <source>Keine Zieltabelle für &apos;%1&apos;</source>
        <translation>No target table for &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; hat nicht denselben Typ</source>
        <translation>Field &apos;%1&apos; does not have the same type</translation>
    </message>
    <message>
        <source>Keine Datenmenge für die Tabelle &apos;%1&apos;</source>
        <translation>No dataset for the table &apos;%1&apos;</translation>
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
        <translation>Cancel</translation>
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
        <translation>Save</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Yes to &amp;All</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o to All</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
</context>
<context>
    <name>ReportPages</name>
    <message>
        <source>Gesamt</source>
        <translation>Overall</translation>
    </message>
    <message>
        <source>BESCHLEUN.</source>
        <translation>ACCEL.</translation>
    </message>
    <message>
        <source>SCHRITT</source>
        <translation>STEP</translation>
    </message>
    <message>
        <source>[Nr.]</source>
        <translation>[No.]</translation>
    </message>
    <message>
        <source>DISTANZ</source>
        <translation>DIST.</translation>
    </message>
    <message>
        <source>SPITZE</source>
        <translation>HEAD</translation>
    </message>
    <message>
        <source>GESAMT</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>von BREMSE</source>
        <translation>RETARDER</translation>
    </message>
    <message>
        <source>GESCHWIND.</source>
        <translation>SPEED</translation>
    </message>
    <message>
        <source>ZEIT</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>Ereignisse</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>SCHR.</source>
        <translation>STEP</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>GESCHW-.</source>
        <translation>SPEED</translation>
    </message>
    <message>
        <source>von LUFT</source>
        <translation>by AIR</translation>
    </message>
    <message>
        <source>der LUFT</source>
        <translation>of AIR</translation>
    </message>
    <message>
        <source>rel.d.LUFT</source>
        <translation>rel. to AIR</translation>
    </message>
    <message>
        <source>BREMSE TYP</source>
        <translation>RETARDER</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Number of</translation>
    </message>
    <message>
        <source>Achsen</source>
        <translation>axles</translation>
    </message>
    <message>
        <source>ohne BKINA</source>
        <translation>w/o BKINA</translation>
    </message>
    <message>
        <source>Zullasige/</source>
        <translation>Permitted/</translation>
    </message>
    <message>
        <source>VerlngtBschl</source>
        <translation>reqd. accel.</translation>
    </message>
    <message>
        <source>Verwendete</source>
        <translation>Applied</translation>
    </message>
    <message>
        <source>Beschleunig</source>
        <translation>accel.</translation>
    </message>
    <message>
        <source>Resultate Tracing</source>
        <translation>Results per step</translation>
    </message>
    <message>
        <source>Resultate Wind</source>
        <translation>Results wind</translation>
    </message>
    <message>
        <source>Resultate BKINA</source>
        <translation>Results BKINA</translation>
    </message>
    <message>
        <source>Eingabe Daten</source>
        <translation>Input data</translation>
    </message>
    <message>
        <source>SIMEXPERIMENT:</source>
        <translation>EXPERIMENT:</translation>
    </message>
    <message>
        <source>DATUM:  </source>
        <translation>DATE:  </translation>
    </message>
    <message>
        <source>ZEIT:  </source>
        <translation>TIME:  </translation>
    </message>
    <message>
        <source>SEITE:</source>
        <translation>PAGE:</translation>
    </message>
    <message>
        <source>[Der Text ist zu lang für den Bericht: gezeigt sind seine ersten %1 Zeilen. Der gespeicherte Text ist vollständig.]</source>
        <translation>[The text is too long for the report: its first %1 lines are shown. The stored text is complete.]</translation>
    </message>
</context>
<context>
    <name>ResultProtocol</name>
    <message>
        <source>Beim Speichern der Tabelle %1 wurde 1 Zeile nicht gespeichert:<byte value="xd"/>
%3</source>
        <translation>Saving the table %1, 1 row was not saved:<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>Beim Speichern der Tabelle %1 wurden %2 Zeilen nicht gespeichert:<byte value="xd"/>
%3</source>
        <translation>Saving the table %1, %2 rows were not saved:<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>Kein gespeichertes Simulationsexperiment für die Resultate vorhanden</source>
        <translation>There is no stored simulation experiment for the results</translation>
    </message>
</context>
<context>
    <name>ResultSummary</name>
    <message>
        <source>Simulationsstart</source>
        <translation>Simulation start</translation>
    </message>
    <message>
        <source>Simulationsende</source>
        <translation>Simulation end</translation>
    </message>
    <message>
        <source>
<byte value="xd"/>Wirkungsgrad der Bremse
<byte value="xd"/>[%]</source>
        <translation>
<byte value="xd"/>Retarder efficiency
<byte value="xd"/>[%]</translation>
    </message>
    <message>
        <source>Überhang nach der letzten Bremse</source>
        <translation>Overhang beyond the last retarder</translation>
    </message>
    <message>
        <source>Richtungsbremse </source>
        <translation>Track retarder </translation>
    </message>
    <message>
        <source>Talbremse </source>
        <translation>Group retarder </translation>
    </message>
    <message>
        <source>Hauptbremse </source>
        <translation>Master retarder </translation>
    </message>
    <message>
        <source>Zulaufbremse </source>
        <translation>Run-in retarder </translation>
    </message>
    <message>
        <source>Hilfsbremse </source>
        <translation>Auxiliary retarder </translation>
    </message>
    <message>
        <source>Einlaufbremse </source>
        <translation>Entry retarder </translation>
    </message>
    <message>
        <source>%1. Bremse  %2</source>
        <translation>Retarder %1  %2</translation>
    </message>
    <message>
        <source>Ermittelte Auslauf- geschwindigkeit [m/s]</source>
        <translation>Computed exit speed [m/s]</translation>
    </message>
</context>
<context>
    <name>ResultsGrid</name>
    <message>
        <source>Schritt</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>[Nr]</source>
        <translation>[No.]</translation>
    </message>
    <message>
        <source>Distanz</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Spitze</source>
        <translation>head</translation>
    </message>
    <message>
        <source>[m]</source>
        <translation>[m]</translation>
    </message>
    <message>
        <source>Beschleun.</source>
        <translation>Accel.</translation>
    </message>
    <message>
        <source>ohne BKINA</source>
        <translation>without BKINA</translation>
    </message>
    <message>
        <source>[m/sec^2]</source>
        <translation>[m/sec^2]</translation>
    </message>
    <message>
        <source>Zulässige /</source>
        <translation>Permitted /</translation>
    </message>
    <message>
        <source>VerlngtBschl</source>
        <translation>requested acc.</translation>
    </message>
    <message>
        <source>Verwendete</source>
        <translation>Applied</translation>
    </message>
    <message>
        <source>Beschleunig</source>
        <translation>acceleration</translation>
    </message>
    <message>
        <source>BKINA-VSOLL</source>
        <translation>BKINA-VSOLL</translation>
    </message>
    <message>
        <source>Geschwindig</source>
        <translation>speed</translation>
    </message>
    <message>
        <source>[m/sec]</source>
        <translation>[m/sec]</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Beschleun</source>
        <translation>Accel.</translation>
    </message>
    <message>
        <source>gesamt</source>
        <translation>total</translation>
    </message>
    <message>
        <source>B0</source>
        <translation>B0</translation>
    </message>
    <message>
        <source>von Bremse</source>
        <translation>from retarder</translation>
    </message>
    <message>
        <source>Geschwin.</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>[sec]</source>
        <translation>[sec]</translation>
    </message>
    <message>
        <source>Ereignisse</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Geschwind.</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>der Luft</source>
        <translation>of the air</translation>
    </message>
    <message>
        <source>rel.der Luft</source>
        <translation>of the air, rel.</translation>
    </message>
    <message>
        <source>von Bogen</source>
        <translation>from curves</translation>
    </message>
    <message>
        <source>von Weichen</source>
        <translation>from switches</translation>
    </message>
    <message>
        <source>Rollwiderst</source>
        <translation>rolling res.</translation>
    </message>
    <message>
        <source>von Luft</source>
        <translation>from air</translation>
    </message>
</context>
<context>
    <name>Retarders</name>
    <message>
        <source>Die Bremse %1 (%2) wirkt nicht: ihr Verminderungspolynom ist bei %3 Achsen nicht positiv.<byte value="xd"/><byte value="xd"/></source>
        <translation>Retarder %1 (%2) has no effect: its reduction polynomial is not positive for %3 axles.<byte value="xd"/><byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>RunModes</name>
    <message>
        <source>Der Simulationslauf kann nicht mit negative <byte value="xd"/>Abdrückgeschwindigkeit realisiert werden!<byte value="xd"/><byte value="xd"/></source>
        <translation>The simulation run cannot be made with a negative <byte value="xd"/>pushing speed!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Der Simulationslauf kann nicht mit negative Abdrücksgeschwindigkeit realisiert werden!<byte value="xd"/><byte value="xd"/></source>
        <translation>The simulation run cannot be made with a negative pushing speed!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die letzte Bremse ist eine Hemmschuhbremse.<byte value="xd"/>Die Hemmschuhbremse kann bei Zielbremsung nicht mitwirken und so die Zielbremsung kann nicht simuliert werden.<byte value="xd"/><byte value="xd"/></source>
        <translation>The last retarder is a skid retarder.<byte value="xd"/>A skid retarder cannot take part in target braking, so the target braking cannot be simulated.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Es gibt keine Zulaufbremse vor dem Velmarotsgipfel.<byte value="xd"/>Zulaufprozess kann nicht simuliert werden.<byte value="xd"/><byte value="xd"/></source>
        <translation>There is no run-in retarder before the hump crest.<byte value="xd"/>The run-in cannot be simulated.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Wirkungsgrad der Zulaufbremse ist Null eingegeben!<byte value="xd"/>Es wurde auf 100% gesetzt, sonst könnte das Zulaufprozess nicht simuliert werden!<byte value="xd"/><byte value="xd"/></source>
        <translation>The efficiency of the run-in retarder is entered as zero!<byte value="xd"/>It was set to 100%, otherwise the run-in could not be simulated!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Startposition des Zirivos ist vor dem Gipfel in der Zulaufzone. Die Bremse vor dem Gippfel werden auch eingeschaltet.</source>
        <translation>The start position of the wagon group lies before the crest, in the run-in zone. The retarders before the crest are switched on as well.</translation>
    </message>
    <message>
        <source>Die Wagengruppe steht im Stillstand an der Position %1 m, weil Abdrückgeschwindigkeit gleich Null und auch die Anfangsbeschleunigung %2 m/s^2  nicht positive ist.<byte value="xd"/><byte value="xd"/>Der Simulationslauf wird mit einer Näherungsgeschwindigkeit %3 m/s gestartet werden.<byte value="xd"/><byte value="xd"/></source>
        <translation>The wagon group stands still at the position %1 m, because the pushing speed is zero and the initial acceleration %2 m/s^2 is not positive either.<byte value="xd"/><byte value="xd"/>The simulation run will be started with an approximate speed of %3 m/s.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Zielposition %1 m liegt hinter dem letzten Punkt %2 m des Schrittrasters und kann nicht simuliert werden.<byte value="xd"/><byte value="xd"/></source>
        <translation>The target position %1 m lies beyond the last point %2 m of the step grid and cannot be simulated.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Einlaufgeschwindigkeit der Wagengruppe ist zu hoch. Bremsvermögen der aktiven Bremsen ist ungenügend zum Abbremsen der Wagengruppe auf die verlangte Zielgeschwindigkeit %1 m/s in der Distanz von %2 m.<byte value="xd"/><byte value="xd"/></source>
        <translation>The entry speed of the wagon group is too high. The braking capacity of the active retarders is not enough to brake the group to the required target speed of %1 m/s within %2 m.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Bremsvermögen der aktiven Bremsen ist ungenügend oder die Neigung der Strecke erlaubt nicht Abbremsen der Wagengruppe auf die verlangte Zielgeschwindigkeit %1 m/s in der Distanz von %2 m.<byte value="xd"/><byte value="xd"/></source>
        <translation>The braking capacity of the active retarders is not enough, or the gradient of the line does not allow the group to be braked to the required target speed of %1 m/s within %2 m.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Wagengruppe steht im Stillstand an der Position %1 m, weil Rollwiderstand %2 m/s^2 grösser</source>
        <translation>The wagon group stands still at the position %1 m, because the rolling resistance %2 m/s^2 is greater</translation>
    </message>
    <message>
        <source> <byte value="xd"/>als Neigungskraft %1 m/s^2 ist. Insgesamt ist die Anfangsbeschleunigung %2 m/s^2.<byte value="xd"/><byte value="xd"/></source>
        <translation> <byte value="xd"/>than the gradient force %1 m/s^2. The total initial acceleration is %2 m/s^2.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source> als Neigungskraft %1 m/s^2 ist. Insgesamtdie Beschleunigung am Anfang ist %2 m/s^2.<byte value="xd"/><byte value="xd"/></source>
        <translation> than the gradient force %1 m/s^2. The total acceleration at the start is %2 m/s^2.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source> als Neigungskraft %1 m/s^2 ist.<byte value="xd"/>Insgesamt ist die Anfangsbeschleunigung %2 m/s^2.<byte value="xd"/><byte value="xd"/></source>
        <translation> than the gradient force %1 m/s^2.<byte value="xd"/>The total initial acceleration is %2 m/s^2.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Das Profil der Strecke erlaubt nicht die gewünschte Endposition %1 m zu erreichen. <byte value="xd"/>Die Wagengruppe wird an der Position %2 m zum Stillstand kommen.<byte value="xd"/><byte value="xd"/></source>
        <translation>The profile of the line does not let the group reach the required end position %1 m. <byte value="xd"/>The wagon group will come to a stand at the position %2 m.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Sollgeschwindigkeit nach der letzten Bremse %1 [m/s] ist höher als die eingegebene Auslaufgeschwindigkeit der Bremse %2 [m/s],  was eine unkorrekte Dateneingabe ist.<byte value="xd"/><byte value="xd"/></source>
        <translation>The set speed after the last retarder %1 [m/s] is higher than the entered exit speed of the retarder %2 [m/s], which is an incorrect input.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die letzte Bremse ist eine Fördereinrichtung mit Sollgeschwindigkeit %1 [m/s], die grösser als die Zielgeschwindigkeit %2 [m/s] ist.<byte value="xd"/>Die Fördereinrichtung kann dadurch bei Zielbremsung nicht mitwirken und wird in Berechnungen nicht berücksichtigt.<byte value="xd"/><byte value="xd"/></source>
        <translation>The last retarder is a conveyor with a set speed of %1 [m/s], which is greater than the target speed %2 [m/s].<byte value="xd"/>The conveyor therefore cannot take part in target braking and is left out of the computation.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die dynamische Bedingungen des Zirivos erlauben nicht die Zielposition %1 m zu erreichen.<byte value="xd"/><byte value="xd"/> Der Zirivo bleibt an der Position %2 m stehen. <byte value="xd"/><byte value="xd"/></source>
        <translation>The running conditions of the wagon group do not let it reach the target position %1 m.<byte value="xd"/><byte value="xd"/> The group stops at the position %2 m. <byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die dynamische Bedingungen des Zirivos erlauben nicht die Zielposition %1 m zu erreichen.<byte value="xd"/><byte value="xd"/> Der Zirivo hat an der Position %2 m zu niedrige Geschwindigkeit. <byte value="xd"/><byte value="xd"/></source>
        <translation>The running conditions of the wagon group do not let it reach the target position %1 m.<byte value="xd"/><byte value="xd"/> At the position %2 m the group is too slow. <byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die eingegebene Auslaufgeschwindigkeit der letzten Bremse %1 m/s und das Profil der Strecke erlauben nicht die gewünschte Zielgeschwindigkeit %2 m/s zu erreichen. <byte value="xd"/>An der Zielposition %3 m kann die Geschwindigkeit höchst %4 m/s sein.<byte value="xd"/><byte value="xd"/></source>
        <translation>The entered exit speed of the last retarder %1 m/s and the profile of the line do not allow the required target speed %2 m/s. <byte value="xd"/>At the target position %3 m the speed can be at most %4 m/s.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die eingegebene Zulaufposition %1 m kann<byte value="xd"/>nicht vor der Einlaufposition der Wagengruppe in der Zulaufbremse %2 m liegen!<byte value="xd"/><byte value="xd"/></source>
        <translation>The entered run-in position %1 m cannot<byte value="xd"/>lie before the position where the group enters the run-in retarder, %2 m!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die eingegebene Zulaufposition %1 m kann nicht weiter als die untere Grenze der Hauptbremse %2 m liegen!<byte value="xd"/><byte value="xd"/></source>
        <translation>The entered run-in position %1 m cannot lie beyond the lower bound of the master retarder, %2 m!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die eingegebene Zulaufposition %1 m kann nicht nach dem Auslauf der Wagengruppe aus der Zulaufbremse %2 m liegen!<byte value="xd"/>Sonst würde die Wagengruppe ungesteuert beschleunigen!<byte value="xd"/><byte value="xd"/></source>
        <translation>The entered run-in position %1 m cannot lie after the group has left the run-in retarder, %2 m!<byte value="xd"/>Otherwise the group would accelerate uncontrolled!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Zulaufstartposition %1 m kann nicht vor dem Anfang der Strecke %2 m liegen!<byte value="xd"/><byte value="xd"/></source>
        <translation>The run-in start position %1 m cannot lie before the start of the line, %2 m!<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Wagengruppe soll nicht vor der Einlaufbremse<byte value="xd"/>stehen. Die eingegebene Startposition %1 m <byte value="xd"/>soll zumindest an der unteren Grenze der Einlaufbremse <byte value="xd"/>%2 m liegen! Soll die Startposition<byte value="xd"/>auf den Anfang der Bremse gestellt werden?<byte value="xd"/><byte value="xd"/></source>
        <translation>The wagon group should not stand before the entry retarder.<byte value="xd"/>The entered start position %1 m <byte value="xd"/>should at least lie at the lower bound of the entry retarder, <byte value="xd"/>%2 m! Shall the start position<byte value="xd"/>be moved to the start of the retarder?<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die dynamische Bedingungen des Zirivos erlauben nicht die gewünschte Zielposition %1 m zu erreichen.<byte value="xd"/>Der Zirivo bleibt an der Position %2 m stehen. <byte value="xd"/><byte value="xd"/></source>
        <translation>The running conditions of the wagon group do not let it reach the required target position %1 m.<byte value="xd"/>The group stops at the position %2 m. <byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Das Profil der Zulaufstrecke erlaubt nicht die Zulaufgeschwindigkeit %1 m/s zu erreichen.<byte value="xd"/>An der Zulaufposition %2 m kann die Geschwindigkeit höchst %3 m/s sein.<byte value="xd"/><byte value="xd"/></source>
        <translation>The profile of the run-in line does not allow the run-in speed %1 m/s.<byte value="xd"/>At the run-in position %2 m the speed can be at most %3 m/s.<byte value="xd"/><byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>RunPreparation</name>
    <message>
        <source>Neigung</source>
        <translation>Gradients</translation>
    </message>
    <message>
        <source>Bogen</source>
        <translation>Curves</translation>
    </message>
    <message>
        <source>Weichen</source>
        <translation>Switches</translation>
    </message>
    <message>
        <source>Rollwiderstand</source>
        <translation>Rolling resistance</translation>
    </message>
    <message>
        <source>Luftwiderstand</source>
        <translation>Air resistance</translation>
    </message>
    <message>
        <source>Bremsen</source>
        <translation>Retarders</translation>
    </message>
    <message>
        <source>Die Strecke hat in der Tabelle %1 am Abschnitt %2 den ungültigen Wert %3 = %4 !</source>
        <translation>The track has the invalid value %3 = %4 in the table %1 at section %2!</translation>
    </message>
    <message>
        <source>Das Experiment hat den ungültigen Wert %1 = %2 !</source>
        <translation>The experiment has the invalid value %1 = %2!</translation>
    </message>
    <message>
        <source>Die Iterationsgenauigkeit Q= %1 ist ungültig !</source>
        <translation>The iteration accuracy Q= %1 is invalid!</translation>
    </message>
    <message>
        <source>Der Integrationsschritt Ddx= %1 ist ungültig !</source>
        <translation>The integration step Ddx= %1 is invalid!</translation>
    </message>
    <message>
        <source>Der Integrationsschritt Ddx= %1 ist länger als die Strecke (%2 m) !</source>
        <translation>The integration step Ddx= %1 is longer than the track (%2 m)!</translation>
    </message>
    <message>
        <source>Die Strecke hat in der Tabelle Luftwiderstand den ungültigen Wert Vl = %1 oder Beta0 = %2 !</source>
        <translation>The track has an invalid value Vl = %1 or Beta0 = %2 in the table Air resistance!</translation>
    </message>
    <message>
        <source>Die Bremskräfte des Bremstyps %1 sind ungültig !</source>
        <translation>The braking forces of retarder type %1 are invalid!</translation>
    </message>
    <message>
        <source>Die Leerlaufkräfte des Bremstyps %1 sind ungültig !</source>
        <translation>The released-retarder forces of retarder type %1 are invalid!</translation>
    </message>
    <message>
        <source>Der Simulationsschritt %1 liegt ausserhalb des vorbereiteten Schrittrasters.</source>
        <translation>Simulation step %1 lies outside the prepared step grid.</translation>
    </message>
    <message>
        <source>Die Wagengruppe %1 hat mehr als %2 Achsen !</source>
        <translation>The wagon group %1 has more than %2 axles!</translation>
    </message>
    <message>
        <source>Max. Massenstufe der Bremse %1 kleiner als max. Achslast.<byte value="xd"/>
Wird auf %2 gesetzt.</source>
        <translation>Highest mass step of retarder %1 is below the highest axle load.<byte value="xd"/>
It is set to %2.</translation>
    </message>
    <message>
        <source>Max. Massenstufe des Leerlaufes %1 kleiner als max. Achslast.<byte value="xd"/>
Wird auf %2 gesetzt.</source>
        <translation>Highest mass step of the released retarder %1 is below the highest axle load.<byte value="xd"/>
It is set to %2.</translation>
    </message>
    <message>
        <source>Totallaufweg länger als Streckendefinition in Neigungsdatei<byte value="xd"/>
wird auf definierte Länge von %1 verkürzt !</source>
        <translation>Total run distance is longer than the track defined in the gradient table;<byte value="xd"/>
it is shortened to the defined length of %1!</translation>
    </message>
    <message>
        <source>Zu viele Simulationsschritte!<byte value="xd"/>
Wird auf maximale Anzahl von %1 Schritte begrenzt!</source>
        <translation>Too many simulation steps!<byte value="xd"/>
Limited to the maximum of %1 steps!</translation>
    </message>
    <message>
        <source>Zu viele Simulationsschritte!<byte value="xd"/>
Simulation wird nicht durchgeführt!</source>
        <translation>Too many simulation steps!<byte value="xd"/>
The simulation is not run!</translation>
    </message>
</context>
<context>
    <name>SimLaufController</name>
    <message>
        <source>Das Simulationsexperiment &quot;%1&quot; konnte nicht gespeichert werden.
<byte value="xd"/>%2</source>
        <translation>The simulation experiment &quot;%1&quot; could not be saved.
<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Kein Simulationsfall für das Simulationsexperiment gewählt</source>
        <translation>No simulation case chosen for the simulation experiment</translation>
    </message>
    <message>
        <source>Unkorrekte Eingabe: %1</source>
        <translation>Invalid input: %1</translation>
    </message>
    <message>
        <source>Der Name von Simulationsexperiment muß eingegeben werden.</source>
        <translation>Enter a name for the simulation experiment.</translation>
    </message>
    <message>
        <source>Simulationslauf - %1</source>
        <translation>Simulation run - %1</translation>
    </message>
    <message>
        <source>Laufweg</source>
        <translation>Run distance</translation>
    </message>
    <message>
        <source>Zielposition</source>
        <translation>Target position</translation>
    </message>
    <message>
        <source>Zulaufgeschw.</source>
        <translation>Run-in speed</translation>
    </message>
    <message>
        <source>Zielgeschwindigkeit</source>
        <translation>Target speed</translation>
    </message>
    <message>
        <source>Startgeschwindigkeit</source>
        <translation>Start speed</translation>
    </message>
    <message>
        <source>Abdrückgeschw.</source>
        <translation>Pushing speed</translation>
    </message>
    <message>
        <source>Maximale Einlaufgeschwindigkeit</source>
        <translation>Maximum entry speed</translation>
    </message>
    <message>
        <source>Max. Auslaufgschw. der Einlaufbremse</source>
        <translation>Max. exit speed of the entry retarder</translation>
    </message>
    <message>
        <source>Resultate noch nicht ermittelt</source>
        <translation>Results not yet computed</translation>
    </message>
    <message>
        <source>Resultate nicht ermittelt</source>
        <translation>Results not computed</translation>
    </message>
    <message>
        <source>Resultate sind unkorrekt</source>
        <translation>Results are not correct</translation>
    </message>
    <message>
        <source>Resultate erzielt mit Bemerkungen</source>
        <translation>Results obtained with remarks</translation>
    </message>
    <message>
        <source>Resultate OK</source>
        <translation>Results OK</translation>
    </message>
    <message>
        <source>Graphische Ausgabe - %1</source>
        <translation>Graphical output - %1</translation>
    </message>
    <message>
        <source>Normaler Lauf</source>
        <translation>Normal run</translation>
    </message>
    <message>
        <source>Zielbremsung</source>
        <translation>Target braking</translation>
    </message>
    <message>
        <source>Zulauf</source>
        <translation>Run-in</translation>
    </message>
    <message>
        <source>Das Experiment &quot;%1&quot; ist als &quot;%2&quot; gespeichert.
<byte value="xd"/>Soll es durch &quot;%3&quot; ersetzt werden?</source>
        <translation>The experiment &quot;%1&quot; is stored as &quot;%2&quot;.
<byte value="xd"/>Replace it by &quot;%3&quot;?</translation>
    </message>
</context>
<context>
    <name>SimRun</name>
    <message>
        <source>Der Simulationslauf wurde abgebrochen: die Werte des Integrationsschritts %1 an der Position %2 m sind nicht endlich.</source>
        <translation>The simulation run was stopped: the values of integration step %1 at position %2 m are not finite.</translation>
    </message>
    <message>
        <source>Die Wagengruppe wird bis zur Position %1 m abgedrückt und löst sich nicht vom Abdrücklok, weil ihre Beschleunigung nirgends positiv ist.<byte value="xd"/><byte value="xd"/></source>
        <translation>The wagon group is pushed up to position %1 m and does not separate from the hump locomotive, because its acceleration is nowhere positive.<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>Die Wagengruppe %1 kann nicht simuliert werden: sie hat keine Wagen.</source>
        <translation>The wagon group %1 cannot be simulated: it has no wagons.</translation>
    </message>
    <message>
        <source>Der Simulationslauf ist nicht vorbereitet (kein Schrittraster).</source>
        <translation>The simulation run is not prepared (no step grid).</translation>
    </message>
    <message>
        <source>Der Simulationslauf hat ungültige Start- oder Zielwerte.</source>
        <translation>The simulation run has invalid start or target values.</translation>
    </message>
    <message>
        <source> Zu viele Integrationsschritte!</source>
        <translation> Too many integration steps!</translation>
    </message>
</context>
<context>
    <name>SimulationStore</name>
    <message>
        <source> - keine Resultate</source>
        <translation> - no results</translation>
    </message>
    <message>
        <source> - normal Lauf</source>
        <translation> - normal run</translation>
    </message>
    <message>
        <source> - Zielbremsung</source>
        <translation> - target braking</translation>
    </message>
    <message>
        <source> - Zulaufprozess</source>
        <translation> - run-in</translation>
    </message>
</context>
<context>
    <name>StoredWidthCheck</name>
    <message>
        <source>Der Text in Tabelle &quot;%1&quot;, Spalte &quot;%2&quot;, Zeile %3 hat %4 Zeichen; die Spalte erlaubt höchstens %5. So schreibt Velmarot keine Datenbank.</source>
        <translation>The text in table &quot;%1&quot;, column &quot;%2&quot;, row %3 has %4 characters; the column allows at most %5. Velmarot does not write a database like that.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Datenbank %1 existiert nicht.</source>
        <translation>Database %1 does not exist.</translation>
    </message>
    <message>
        <source>Die Datenbank &quot;%1&quot;
<byte value="xd"/>wurde wahrscheinlich in einer älteren Version von Velmarot erstellt.
<byte value="xd"/>Damit diese Datenbank mit der aktuellen Version von Velmarot benutzt werden kann, ist eine Konvertierung durchzuführen.
<byte value="xd"/>
<byte value="xd"/>Wollen Sie das Konvertierungstool starten?</source>
        <translation>The database &quot;%1&quot;
<byte value="xd"/>was probably created with an earlier version of Velmarot.
<byte value="xd"/>It has to be converted before it can be used with the current version of Velmarot.
<byte value="xd"/>
<byte value="xd"/>Do you want to start the conversion tool?</translation>
    </message>
    <message>
        <source>Das Konvertierungstool &quot;%1&quot; konnte nicht gestartet werden.</source>
        <translation>The conversion tool &quot;%1&quot; could not be started.</translation>
    </message>
    <message>
        <source>Unbekanntes Fehler beim Datenbank öffnen ist augetreten.</source>
        <translation>An unknown error occurred while opening the database.</translation>
    </message>
    <message>
        <source>Die neue Datenbank kann nicht eingespeichert werden.
<byte value="xd"/>Die Musterdatei ist nicht vorhanden oder das Disk ist voll.</source>
        <translation>The new database cannot be saved.
<byte value="xd"/>The template file is missing or the disk is full.</translation>
    </message>
    <message>
        <source>Unerwarteter Fehler ist aufgetreten in Velmarot!
<byte value="xd"/>Sie sollen das Programm beenden!
<byte value="xd"/>
<byte value="xd"/>Exception: %1
<byte value="xd"/>Message: %2
<byte value="xd"/>
<byte value="xd"/>Wollen Sie Velmarot jetzt beenden?</source>
        <translation>An unexpected error has occurred in Velmarot!
<byte value="xd"/>You should end the program!
<byte value="xd"/>
<byte value="xd"/>Exception: %1
<byte value="xd"/>Message: %2
<byte value="xd"/>
<byte value="xd"/>Do you want to end Velmarot now?</translation>
    </message>
    <message>
        <source>Datenbank Fehler</source>
        <translation>Database error</translation>
    </message>
    <message>
        <source>Velmarot Fehler</source>
        <translation>Velmarot error</translation>
    </message>
    <message>
        <source>Velmarot interner Fehler</source>
        <translation>Velmarot internal error</translation>
    </message>
    <message>
        <source>Die neue Programmsprache gilt ab dem nächsten Start von Velmarot.</source>
        <translation>The new program language takes effect the next time Velmarot is started.</translation>
    </message>
    <message>
        <source>Velmarot - DATENBANK: %1</source>
        <translation>Velmarot - DATABASE: %1</translation>
    </message>
    <message>
        <source>Velmarot - DATENBANK: %1 - PROJEKT: %2</source>
        <translation>Velmarot - DATABASE: %1 - PROJECT: %2</translation>
    </message>
    <message>
        <source>Datenbank: %1</source>
        <translation>Database: %1</translation>
    </message>
    <message>
        <source>Projekt: %1</source>
        <translation>Project: %1</translation>
    </message>
    <message>
        <source>Datenbank %1 ist keine gewöhnliche Datei.</source>
        <translation>Database %1 is not a regular file.</translation>
    </message>
</context>
<context>
    <name>TVersionForm</name>
    <message>
        <source>Version %1 Beta 5</source>
        <translation>Version %1 Beta 5</translation>
    </message>
    <message>
        <source>Ausgabe vom </source>
        <translation>Released on </translation>
    </message>
    <message>
        <source>Build Changeset: %1</source>
        <translation>Build changeset: %1</translation>
    </message>
</context>
<context>
    <name>Takeover</name>
    <message>
        <source>Daten der Wagengruppe sind nicht vorhanden !</source>
        <translation>The data of the wagon group are missing!</translation>
    </message>
    <message>
        <source>Die Wagengruppe %1 enthält keine Wagen !</source>
        <translation>The wagon group %1 contains no wagons!</translation>
    </message>
    <message>
        <source>Die Wagengruppe %1 hat eine ungültige Stirnfläche Fl oder ungültige Luftwiderstandskoeffizienten ct !</source>
        <translation>The wagon group %1 has an invalid frontal area Fl or invalid air resistance coefficients ct!</translation>
    </message>
    <message>
        <source>Der Wagen Nr. %1 der Wagengruppe %2</source>
        <translation>Wagon no. %1 of wagon group %2</translation>
    </message>
    <message>
        <source>%1 hat den Wagentyp %2, der im Wagenkatalog nicht vorhanden ist !</source>
        <translation>%1 has wagon type %2, which is not in the wagon catalogue!</translation>
    </message>
    <message>
        <source>%1 hat %2 Achsen; möglich sind 1 bis %3 Achsen !</source>
        <translation>%1 has %2 axles; 1 to %3 axles are possible!</translation>
    </message>
    <message>
        <source>%1 (Wagentyp %2) hat den Achsabstand Dx%3 = %4; die Achsabstände müssen grösser als Null sein !</source>
        <translation>%1 (wagon type %2) has the axle spacing Dx%3 = %4; axle spacings must be greater than zero!</translation>
    </message>
    <message>
        <source>%1 hat die Achslast %2 !</source>
        <translation>%1 has the axle load %2!</translation>
    </message>
    <message>
        <source>%1 hat den Grundwiderstand W0grund = %2 kg/t; möglich sind 0 bis %3 kg/t !</source>
        <translation>%1 has the basic resistance W0grund = %2 kg/t; 0 to %3 kg/t are possible!</translation>
    </message>
    <message>
        <source>%1 (Wagentyp %2) hat den Wert %3 = %4; der Wert muss endlich und nicht negativ sein !</source>
        <translation>%1 (wagon type %2) has the value %3 = %4; the value must be finite and not negative!</translation>
    </message>
    <message>
        <source>Die Wagengruppe %1 hat mehr als %2 Achsen !</source>
        <translation>The wagon group %1 has more than %2 axles!</translation>
    </message>
</context>
<context>
    <name>Track</name>
    <message>
        <source>Bei der Bremse %1 von Typ %2 dürfen alle Verminderungskoeffiziente A0, A1, A2 nicht gleichzeitig Null sein.<byte value="xd"/>
Soll der Koeffizient A0 auf 1 gesetzt werden [Ja]?<byte value="xd"/>
Sonst wird das Programm beendet [Nein].<byte value="xd"/>
</source>
        <translation>For retarder %1 of type %2 the reduction coefficients A0, A1, A2 must not all be zero.<byte value="xd"/>
Set the coefficient A0 to 1 [Yes]?<byte value="xd"/>
Otherwise the program is ended [No].<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Bremskraft der Bremse %1 soll nicht Null sein.<byte value="xd"/>
Das Programm wird beendet.</source>
        <translation>The braking force of retarder %1 must not be zero.<byte value="xd"/>
The program is ended.</translation>
    </message>
    <message>
        <source>Die Dateneingabe der Bremsen in Zulaufbereich kann <byte value="xd"/>
keine BKINA Bremse enthalten. Die Bremse %1<byte value="xd"/>
wird auf Typ &quot;3&quot; umgewandelt.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>The retarders of the run-in zone <byte value="xd"/>
cannot include a BKINA retarder. Retarder %1<byte value="xd"/>
is changed to type &quot;3&quot;.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TrackReader</name>
    <message>
        <source>Neigungsabschnitt Nr. </source>
        <translation>Gradient section no. </translation>
    </message>
    <message>
        <source>Zu viele Neigungsabschnitte !</source>
        <translation>Too many gradient sections!</translation>
    </message>
    <message>
        <source>Bogenabschnitt Nr. </source>
        <translation>Curve section no. </translation>
    </message>
    <message>
        <source>Weichenabschnitt Nr. </source>
        <translation>Switch section no. </translation>
    </message>
    <message>
        <source>Rollwiderstandsabschnitt Nr. </source>
        <translation>Rolling resistance section no. </translation>
    </message>
    <message>
        <source>Zu viele Rollwiderstandsabschnitte !</source>
        <translation>Too many rolling resistance sections!</translation>
    </message>
    <message>
        <source>Luftwiderstandsabschnitt Nr. </source>
        <translation>Air resistance section no. </translation>
    </message>
    <message>
        <source>Zu viele Luftwiderstandsabschnitte !</source>
        <translation>Too many air resistance sections!</translation>
    </message>
    <message>
        <source>Wirkzonenabschnitt Nr. </source>
        <translation>Effect zone section no. </translation>
    </message>
    <message>
        <source>Zu viele Wirkzonenabschnitte !</source>
        <translation>Too many effect zone sections!</translation>
    </message>
    <message>
        <source>Bremseabschnitt Nr. </source>
        <translation>Retarder section no. </translation>
    </message>
    <message>
        <source>Daten der Bogen sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (keine Bogen) ersetzt !</source>
        <translation>The curve data are missing!<byte value="xd"/>
They are replaced by default values (no curves)!</translation>
    </message>
    <message>
        <source>Daten der Weichen sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (keine Weichen) ersetzt !</source>
        <translation>The switch data are missing!<byte value="xd"/>
They are replaced by default values (no switches)!</translation>
    </message>
    <message>
        <source>Daten des Rollwiderstands sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (kein Rollwiderstand) ersetzt !</source>
        <translation>The rolling resistance data are missing!<byte value="xd"/>
They are replaced by default values (no rolling resistance)!</translation>
    </message>
    <message>
        <source>Daten des Luftwiderstands sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (kein Luftwiderstand) ersetzt !</source>
        <translation>The air resistance data are missing!<byte value="xd"/>
They are replaced by default values (no air resistance)!</translation>
    </message>
    <message>
        <source>Daten der Wirkzonen sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (keine Wirkzonen) ersetzt !</source>
        <translation>The effect zone data are missing!<byte value="xd"/>
They are replaced by default values (no effect zones)!</translation>
    </message>
    <message>
        <source>Daten der Bremsen sind nicht vorhanden !<byte value="xd"/>
werden durch implizite Werte (keine Bremsen) ersetzt !</source>
        <translation>The retarder data are missing!<byte value="xd"/>
They are replaced by default values (no retarders)!</translation>
    </message>
    <message>
        <source>%1%2 hat untere Grenze Xu= %3,<byte value="xd"/>
die kleiner als die obere Grenze des vorherigen Abschnittes Xo= %4 ist.<byte value="xd"/>
 Die untere Grenze wird auf Xu= %4 gesetzt.</source>
        <translation>%1%2 has the lower bound Xu= %3,<byte value="xd"/>
which is less than the upper bound of the previous section Xo= %4.<byte value="xd"/>
 The lower bound is set to Xu= %4.</translation>
    </message>
    <message>
        <source>%1%2 hat untere Grenze Xu= %3,<byte value="xd"/>
die größer als die obere Grenze des vorherigen Abschnittes Xo= %4 ist.<byte value="xd"/>
 Die untere Grenze wird auf Xu= %4 gesetzt.</source>
        <translation>%1%2 has the lower bound Xu= %3,<byte value="xd"/>
which is greater than the upper bound of the previous section Xo= %4.<byte value="xd"/>
 The lower bound is set to Xu= %4.</translation>
    </message>
    <message>
        <source>%1%2 hat untere Grenze Xu= %3,<byte value="xd"/>
die größer als die obere Grenze Xo= %4 ist.<byte value="xd"/>
 Die obere Grenze wird auf Xo= %3 gesetzt.</source>
        <translation>%1%2 has the lower bound Xu= %3,<byte value="xd"/>
which is greater than the upper bound Xo= %4.<byte value="xd"/>
 The upper bound is set to Xo= %3.</translation>
    </message>
    <message>
        <source>Daten des Gleises sind nicht vorhanden !</source>
        <translation>The track data are missing!</translation>
    </message>
    <message>
        <source>Daten der Neigung sind nicht vorhanden !</source>
        <translation>The gradient data are missing!</translation>
    </message>
    <message>
        <source>Zu viele Bogenabschnitte !</source>
        <translation>Too many curve sections!</translation>
    </message>
    <message>
        <source>Zu viele Weichenabschnitte !</source>
        <translation>Too many switch sections!</translation>
    </message>
    <message>
        <source>Zu viele Bremsen!</source>
        <translation>Too many retarders!</translation>
    </message>
    <message>
        <source>Daten der Bremse %1 sind unbekannt!</source>
        <translation>The data of retarder %1 are unknown!</translation>
    </message>
    <message>
        <source>Zu viele Bremsentypen verwendet - max. !<byte value="xd"/>%1 Typen möglich!</source>
        <translation>Too many retarder types used - at most<byte value="xd"/>%1 types are possible!</translation>
    </message>
    <message>
        <source>Massenstufe Nr. %1 der Bremse %2 nicht grösser als die vorherige</source>
        <translation>Mass step no. %1 of retarder %2 is not greater than the previous one</translation>
    </message>
    <message>
        <source>Anzahl der Massenstufen der Bremse %1 grosser als 9</source>
        <translation>Number of mass steps of retarder %1 greater than 9</translation>
    </message>
    <message>
        <source>Massenstufe Nr. %1 des Leerlaufes %2 nicht grösser als die vorherige</source>
        <translation>Mass step no. %1 of the released retarder %2 is not greater than the previous one</translation>
    </message>
    <message>
        <source>Anzahl der Massenstufen des Leerlaufes %1 grosser als 9</source>
        <translation>Number of mass steps of the released retarder %1 greater than 9</translation>
    </message>
</context>
<context>
    <name>Views</name>
    <message>
        <source>Gleisvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Simulationsfälle verwenden diese Gleisvariante.</source>
        <translation>Track variant &quot;%s&quot; cannot be deleted.
<byte value="xd"/>Other simulation cases use this track variant.</translation>
    </message>
    <message>
        <source>Bogenvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Bogenvariante.</source>
        <translation>Curve variant &quot;%s&quot; cannot be deleted.
<byte value="xd"/>Other tracks use this curve variant.</translation>
    </message>
    <message>
        <source>Bremsenvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Bremsenvariante.</source>
        <translation>Retarder variant &quot;%s&quot; cannot be deleted.
<byte value="xd"/>Other tracks use this retarder variant.</translation>
    </message>
    <message>
        <source>Luftwiderstandvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Luftwiderstandvariante.</source>
        <translation>Air resistance variant &quot;%s&quot; cannot be deleted.
<byte value="xd"/>Other tracks use this air resistance variant.</translation>
    </message>
    <message>
        <source>Neigungvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Neigungvariante.</source>
        <translation>Gradient variant &quot;%s&quot; cannot be deleted.
<byte value="xd"/>Other tracks use this gradient variant.</translation>
    </message>
    <message>
        <source>Rollwiderstandvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Rollwiderstandvariante.</source>
        <translation>Rolling resistance variant &quot;%s&quot; cannot be deleted.
<byte value="xd"/>Other tracks use this rolling resistance variant.</translation>
    </message>
    <message>
        <source>Weichenvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese Weichenvariante.</source>
        <translation>Switch variant &quot;%s&quot; cannot be deleted.
<byte value="xd"/>Other tracks use this switch variant.</translation>
    </message>
    <message>
        <source>Wirkzonenvariante &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Gleise verwenden diese WirkZonenvariante</source>
        <translation>Effect zone variant &quot;%s&quot; cannot be deleted.
<byte value="xd"/>Other tracks use this effect zone variant</translation>
    </message>
    <message>
        <source>Zirivo &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Simulationsfälle verwenden dieser Zirivo.</source>
        <translation>Run &quot;%s&quot; cannot be deleted.
<byte value="xd"/>Other simulation cases use this run.</translation>
    </message>
    <message>
        <source>Katalogbremse &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Bremsenabschnitte verwenden diese Bremse.</source>
        <translation>Catalogue retarder &quot;%s&quot; cannot be deleted.
<byte value="xd"/>Other retarder sections use this retarder.</translation>
    </message>
    <message>
        <source>Wagentyp &quot;%s&quot; kann nicht gelöscht werden.
<byte value="xd"/>Andere Abläufe verwenden diesen Wagentyp.</source>
        <translation>Wagon type &quot;%s&quot; cannot be deleted.
<byte value="xd"/>Other runs use this wagon type.</translation>
    </message>
</context>
<context>
    <name>vel::THelpView</name>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Vor</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Suchbegriffe</source>
        <translation>Search terms</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Hilfe - </source>
        <translation>Help - </translation>
    </message>
    <message>
        <source>Kein Thema enthält „%1“.</source>
        <translation>No topic contains “%1”.</translation>
    </message>
    <message>
        <source>Gefunden: 1 Thema</source>
        <translation>Found: 1 topic</translation>
    </message>
    <message>
        <source>Gefunden: %1 Themen</source>
        <translation>Found: %1 topics</translation>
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
        <translation>Input</translation>
    </message>
    <message>
        <source>Copy Cell</source>
        <translation>Copy Cell</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Copy Row</source>
        <translation>Copy Row</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>Delete Row</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Total Laufweg
[m]</source>
        <translation>Total run distance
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
        <translation>R positive: anticlockwise, R negative: clockwise</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Comment</translation>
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
        <translation>XGrenz: clearance point of the switch [m]</translation>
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
[deg]</translation>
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
        <translation>Vlu, Vlo: relative wind speed [%]</translation>
    </message>
    <message>
        <source>Einlauf
abszisse [m]</source>
        <translation>Entry
abscissa [m]</translation>
    </message>
    <message>
        <source>Auslauf
abszisse [m]</source>
        <translation>Exit
abscissa [m]</translation>
    </message>
    <message>
        <source>Gleis</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Zirivo</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Laufweg
[m]</source>
        <translation>Run distance
[m]</translation>
    </message>
    <message>
        <source>Abdrück-
geschwindigkeit
[m/s]</source>
        <translation>Pushing
speed
[m/s]</translation>
    </message>
    <message>
        <source>Ziel-
geschwindigkeit
[m/s]</source>
        <translation>Target
speed
[m/s]</translation>
    </message>
    <message>
        <source>Integrations-
schritt
[m]</source>
        <translation>Integration
step
[m]</translation>
    </message>
    <message>
        <source>Iterations-
genauigkeit</source>
        <translation>Iteration
accuracy</translation>
    </message>
    <message>
        <source>Bahnhof</source>
        <translation>Yard</translation>
    </message>
    <message>
        <source>Berggleis</source>
        <translation>Hump track</translation>
    </message>
    <message>
        <source>Richtungsgleis</source>
        <translation>Classification track</translation>
    </message>
    <message>
        <source>Variante</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>Bemerkung</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Varianten</source>
        <translation>Variants</translation>
    </message>
    <message>
        <source>Neigung</source>
        <translation>Gradients</translation>
    </message>
    <message>
        <source>Bogen</source>
        <translation>Curves</translation>
    </message>
    <message>
        <source>ohne Bogen</source>
        <translation>no curves</translation>
    </message>
    <message>
        <source>Bremsen</source>
        <translation>Retarders</translation>
    </message>
    <message>
        <source>ohne Bremsen</source>
        <translation>no retarders</translation>
    </message>
    <message>
        <source>Weichen</source>
        <translation>Switches</translation>
    </message>
    <message>
        <source>ohne Weichen</source>
        <translation>no switches</translation>
    </message>
    <message>
        <source>Rollwiderstand</source>
        <translation>Rolling resistance</translation>
    </message>
    <message>
        <source>ohne Rollwiderstand</source>
        <translation>no rolling resistance</translation>
    </message>
    <message>
        <source>Luftwiderstand</source>
        <translation>Air resistance</translation>
    </message>
    <message>
        <source>ohne Luftwiderstand</source>
        <translation>no air resistance</translation>
    </message>
    <message>
        <source>Wirkzonen</source>
        <translation>Effect zones</translation>
    </message>
    <message>
        <source>ohne Wirkzonen</source>
        <translation>no effect zones</translation>
    </message>
    <message>
        <source>Ct-Code</source>
        <translation>Ct code</translation>
    </message>
    <message>
        <source>Stirnfläche
[m2]</source>
        <translation>Frontal area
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
        <translation>Order
number</translation>
    </message>
    <message>
        <source>Wagen Typ</source>
        <translation>Wagon type</translation>
    </message>
    <message>
        <source>Achslast
[t]</source>
        <translation>Axle load
[t]</translation>
    </message>
    <message>
        <source>Grundwiderstand
[kg/t]</source>
        <translation>Basic resistance
[kg/t]</translation>
    </message>
    <message>
        <source>Für alle Wagen einstellen</source>
        <translation>Set for all wagons</translation>
    </message>
    <message>
        <source>Auf die Katalogwerte zurücksetzen</source>
        <translation>Reset to the catalogue values</translation>
    </message>
    <message>
        <source>Grundwiderstand: </source>
        <translation>Basic resistance: </translation>
    </message>
    <message>
        <source>[kg/t]</source>
        <translation>[kg/t]</translation>
    </message>
    <message>
        <source>Bauart Code</source>
        <translation>Type code</translation>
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
        <translation>Change for all retarder entries</translation>
    </message>
    <message>
        <source>Abminderungsfaktoren</source>
        <translation>Reduction factors</translation>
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
        <translation>Axle load coefficients</translation>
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
        <translation>Diameter coefficients</translation>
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
        <translation>Weight steps Gu, Go [t]; forces [kg/axle] at the speed v [m/s]</translation>
    </message>
    <message>
        <source>Reibungskoeffizient Hemmschuh auf Schiene [-]</source>
        <translation>Friction coefficient of skid on rail [-]</translation>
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
        <translation>Braking forces</translation>
    </message>
    <message>
        <source>Leerlaufkräfte</source>
        <translation>Idle forces</translation>
    </message>
    <message>
        <source>Achs-
zahl</source>
        <translation>Axles</translation>
    </message>
    <message>
        <source>Vordr.
Überhang
[m]</source>
        <translation>Front
overhang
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
        <translation>Rear
overhang
[m]</translation>
    </message>
    <message>
        <source>Massgb.
Achsstand
[m]</source>
        <translation>Governing
wheelbase
[m]</translation>
    </message>
    <message>
        <source>Mittler.
Raddurch-
messer [mm]</source>
        <translation>Mean
wheel
diameter [mm]</translation>
    </message>
    <message>
        <source>Massn.
Faktor
[%]</source>
        <translation>Mass
factor
[%]</translation>
    </message>
    <message>
        <source>Grund-
widerstand
[kg/t]</source>
        <translation>Basic
resistance
[kg/t]</translation>
    </message>
    <message>
        <source>Dx1 bis Dx5: Achsabstande [m]</source>
        <translation>Dx1 to Dx5: axle spacings [m]</translation>
    </message>
    <message>
        <source>Soll wirklich gelöscht werden?</source>
        <translation>Do you really want to delete?</translation>
    </message>
    <message>
        <source>Paste Cell</source>
        <translation>Paste Cell</translation>
    </message>
    <message>
        <source>Paste Row</source>
        <translation>Paste Row</translation>
    </message>
    <message>
        <source>Simulationsfall</source>
        <translation>Case</translation>
    </message>
    <message>
        <source>Bremsen Katalog</source>
        <translation>Retarder types</translation>
    </message>
    <message>
        <source>Wagen Katalog</source>
        <translation>Wagon types</translation>
    </message>
</context>
<context>
    <name>vel::graphics::GraphDialog</name>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Beschleunigung/Weg</source>
        <translation>Acceleration/distance</translation>
    </message>
    <message>
        <source>Geschwindigkeit/Weg</source>
        <translation>Speed/distance</translation>
    </message>
    <message>
        <source>Zeit/Weg</source>
        <translation>Time/distance</translation>
    </message>
    <message>
        <source>Länge der Wagengruppe</source>
        <translation>Length of the wagon group</translation>
    </message>
    <message>
        <source>Zeichne Wirkzonen</source>
        <translation>Draw effect zones</translation>
    </message>
    <message>
        <source>Zweite Wagengruppe</source>
        <translation>Second wagon group</translation>
    </message>
    <message>
        <source>Zeitmasstab</source>
        <translation>Time scale</translation>
    </message>
    <message>
        <source>Bis X =</source>
        <translation>To X =</translation>
    </message>
    <message>
        <source>Zeitschritt dT =</source>
        <translation>Time step dT =</translation>
    </message>
    <message>
        <source>Distanz</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Von X =</source>
        <translation>From X =</translation>
    </message>
    <message>
        <source>Schritt  X =</source>
        <translation>Step  X =</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Beschleunigung</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Manuell eingestellt</source>
        <translation>Set manually</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Auswahl</source>
        <translation>Selection</translation>
    </message>
</context>
<context>
    <name>vel::graphics::PageSetupForm</name>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>mit Rahmen</source>
        <translation>with frame</translation>
    </message>
    <message>
        <source>Standardflächen</source>
        <translation>Preset areas</translation>
    </message>
    <message>
        <source>standarde Seite</source>
        <translation>standard page</translation>
    </message>
    <message>
        <source>volle Seite</source>
        <translation>full page</translation>
    </message>
    <message>
        <source>maximale Seite</source>
        <translation>maximum page</translation>
    </message>
    <message>
        <source>obere Hälfte</source>
        <translation>upper half</translation>
    </message>
    <message>
        <source>mittlere Hälfte</source>
        <translation>middle half</translation>
    </message>
    <message>
        <source>untere Hälfte</source>
        <translation>lower half</translation>
    </message>
    <message>
        <source>Buchstabenhöhe</source>
        <translation>Letter height</translation>
    </message>
    <message>
        <source>Rahmenabmessungen [mm]</source>
        <translation>Frame dimensions [mm]</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>top</translation>
    </message>
    <message>
        <source>BREITE</source>
        <translation>WIDTH</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>HÖHE</source>
        <translation>HEIGHT</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>vel::graphics::TGrPlocha</name>
    <message>
        <source>Graphische Ausgabe</source>
        <translation>Graphical output</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Zeitdiagramm</source>
        <translation>Time diagram</translation>
    </message>
    <message>
        <source>Geschw</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Geschwindigkeitsdiagramm</source>
        <translation>Speed diagram</translation>
    </message>
    <message>
        <source>Beschl</source>
        <translation>Accel</translation>
    </message>
    <message>
        <source>Beschleunigungsdiagramm</source>
        <translation>Acceleration diagram</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Länge der Wagengruppe</source>
        <translation>Length of the wagon group</translation>
    </message>
    <message>
        <source>2.Wagn</source>
        <translation>2nd grp</translation>
    </message>
    <message>
        <source>Zweite Wagengruppe</source>
        <translation>Second wagon group</translation>
    </message>
    <message>
        <source>Messen</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Gleis</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Bremsen, Weichen und Bögen</source>
        <translation>Retarders, switches and curves</translation>
    </message>
    <message>
        <source>Beschriftung der Marken</source>
        <translation>Labels of the marks</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Zum Anfang</source>
        <translation>To the start</translation>
    </message>
    <message>
        <source>Schritt zurück</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>Abspielen</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Anhalten</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Schritt vor</source>
        <translation>Step forward</translation>
    </message>
    <message>
        <source>Zum Ende</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Ausschnitt vergrößern</source>
        <translation>Zoom to area</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Bild exportieren</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>Druckereinrichtung</source>
        <translation>Printer setup</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>____ eingebene Vaus</source>
        <translation>____ entered Vaus</translation>
    </message>
    <message>
        <source>____ optimierte Vaus</source>
        <translation>____ optimised Vaus</translation>
    </message>
    <message>
        <source>Messpunkt fixieren</source>
        <translation>Fix measuring point</translation>
    </message>
    <message>
        <source>Zeichnen drucken</source>
        <translation>Print drawing</translation>
    </message>
    <message>
        <source>Kein Drucker installiert,
<byte value="xd"/>das Report kann nicht gedruckt werden</source>
        <translation>No printer installed,
<byte value="xd"/>the report cannot be printed</translation>
    </message>
    <message>
        <source>Weg [m]   Beschl [m/s2]  Geschw [m/s]    Zeit [s] </source>
        <translation>Dist [m]   Accel [m/s2]   Speed [m/s]     Time [s] </translation>
    </message>
</context>
<context>
    <name>vel::optim::TFOptim</name>
    <message>
        <source>Optimierung</source>
        <translation>Optimisation</translation>
    </message>
    <message>
        <source>Simulationsfall</source>
        <translation>Simulation case</translation>
    </message>
    <message>
        <source>Simulationsexperiment</source>
        <translation>Simulation experiment</translation>
    </message>
    <message>
        <source>Wagengruppe</source>
        <translation>Wagon group</translation>
    </message>
    <message>
        <source>Gleis</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Referenz (GS)</source>
        <translation>Reference (GS)</translation>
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
        <translation>Pick the implicit ones</translation>
    </message>
    <message>
        <source>NACHFOLGE
<byte value="xd"/>für Normallauf</source>
        <translation>SEQUENCE
<byte value="xd"/>for normal run</translation>
    </message>
    <message>
        <source>NACHFOLGE
<byte value="xd"/>für Zielbremsung</source>
        <translation>SEQUENCE
<byte value="xd"/>for target braking</translation>
    </message>
    <message>
        <source>EINFÄDELN</source>
        <translation>INSERT GAP</translation>
    </message>
    <message>
        <source>PERMUTATIONEN</source>
        <translation>PERMUTATIONS</translation>
    </message>
    <message>
        <source>ENDE</source>
        <translation>END</translation>
    </message>
    <message>
        <source>SimExperiment</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Zeitversatz berechnet</source>
        <translation>Time offset computed</translation>
    </message>
    <message>
        <source>Zeitversatz verwendet</source>
        <translation>Time offset used</translation>
    </message>
    <message>
        <source>Toleranz <byte value="xd"/>
Vaus +  Vaus −</source>
        <translation>Tolerance <byte value="xd"/>
Vaus +  Vaus −</translation>
    </message>
    <message>
        <source>Von Bis</source>
        <translation>From To</translation>
    </message>
    <message>
        <source>Minimale Zeitreserve</source>
        <translation>Minimum time reserve</translation>
    </message>
    <message>
        <source>Anzahl der Wagegruppen : </source>
        <translation>Number of wagon groups : </translation>
    </message>
    <message>
        <source>Alle Toleranzen </source>
        <translation>All tolerances </translation>
    </message>
    <message>
        <source>Minimales Wert</source>
        <translation>Minimum value</translation>
    </message>
    <message>
        <source>Zeichnen</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Experiment Name zeigen</source>
        <translation>Show experiment name</translation>
    </message>
    <message>
        <source>Min. Werte zeigen</source>
        <translation>Show minimum values</translation>
    </message>
    <message>
        <source>Graphische Ausgabe
<byte value="xd"/>des Simulationslaufs</source>
        <translation>Graphical output
<byte value="xd"/>of the simulation run</translation>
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
        <translation>Update the output</translation>
    </message>
    <message>
        <source>OPTIMIEREN nach Auslaufgeschwindigkeit Vaus</source>
        <translation>OPTIMISE by exit speed Vaus</translation>
    </message>
    <message>
        <source>Nach Grundwiderstand W0 </source>
        <translation>By basic resistance W0 </translation>
    </message>
    <message>
        <source>Wr0 eingegeben </source>
        <translation>Wr0 entered </translation>
    </message>
    <message>
        <source>  Wr0    optimiert</source>
        <translation>  Wr0    optimised</translation>
    </message>
    <message>
        <source>Differenz 1</source>
        <translation>Difference 1</translation>
    </message>
    <message>
        <source>Differenz 2</source>
        <translation>Difference 2</translation>
    </message>
    <message>
        <source>Auslaufgeschwindigkeit : </source>
        <translation>Exit speed : </translation>
    </message>
    <message>
        <source>DUMMY Lange : </source>
        <translation>Gap length : </translation>
    </message>
    <message>
        <source>OPTIMIEREN</source>
        <translation>OPTIMISE</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>Das Grafikfenster ist nicht verfügbar.</source>
        <translation>The graph window is not available.</translation>
    </message>
    <message>
        <source>Graphische Ausgabe - </source>
        <translation>Graphical output - </translation>
    </message>
    <message>
        <source>Man kann nicht OPTIMIEREN, keine aktiven BKINA Bremsen</source>
        <translation>Cannot OPTIMISE: no active BKINA retarders</translation>
    </message>
    <message>
        <source>Man kann nicht OPTIMIEREN, keine Richtungsbremsen</source>
        <translation>Cannot OPTIMISE: no track retarders</translation>
    </message>
</context>
<context>
    <name>vel::report::TCode8Panel</name>
    <message>
        <source>Resultate des Bremsverfahrens</source>
        <translation>Results of the braking procedure</translation>
    </message>
    <message>
        <source>Bremse: </source>
        <translation>Retarder: </translation>
    </message>
    <message>
        <source>nur für Bremse Code 8</source>
        <translation>only for retarder code 8</translation>
    </message>
    <message>
        <source>Resultate für Bremsabschnitt Nr.:</source>
        <translation>Results for retarder section no.:</translation>
    </message>
    <message>
        <source>Schritt
[ Nr. ]</source>
        <translation>Step
[ No. ]</translation>
    </message>
    <message>
        <source>Distanz
Spitze
[ m ]</source>
        <translation>Distance
head
[ m ]</translation>
    </message>
    <message>
        <source>Geschwindigkeit
[ m/sec ]</source>
        <translation>Speed
[ m/sec ]</translation>
    </message>
    <message>
        <source>Anzahl Achsen
in der Bremse
[ - ]</source>
        <translation>Axles
in the retarder
[ - ]</translation>
    </message>
    <message>
        <source>davon aktiv
[ m/sec^2 ]</source>
        <translation>of them active
[ m/sec^2 ]</translation>
    </message>
    <message>
        <source>Achse
[ Nr. ]</source>
        <translation>Axle
[ No. ]</translation>
    </message>
    <message>
        <source>Schalt-
geschwindigkeit
[ m/sec ]</source>
        <translation>Switching
speed
[ m/sec ]</translation>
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
        <translation>All steps</translation>
    </message>
    <message>
        <source>von &lt;-&gt; bis</source>
        <translation>from &lt;-&gt; to</translation>
    </message>
    <message>
        <source>von Zeile</source>
        <translation>from row</translation>
    </message>
    <message>
        <source>bis Zeile</source>
        <translation>to row</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Velmarot Export</source>
        <translation>Velmarot export</translation>
    </message>
    <message>
        <source>Export war nicht erfolgreich!</source>
        <translation>The export failed!</translation>
    </message>
    <message>
        <source>Export RTF beendet</source>
        <translation>RTF export finished</translation>
    </message>
    <message>
        <source>Export RESULT beendet</source>
        <translation>RESULT export finished</translation>
    </message>
    <message>
        <source>Export BKINA beendet</source>
        <translation>BKINA export finished</translation>
    </message>
</context>
<context>
    <name>vel::report::TRepPreviewForm</name>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Ganze Seite</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Seitenbreite</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Report - </source>
        <translation>Report - </translation>
    </message>
    <message>
        <source>Der Report wird gedruckt ...</source>
        <translation>Printing the report ...</translation>
    </message>
    <message>
        <source>Gliederung</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>Seiten</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Schnellexport</source>
        <translation>Quick export</translation>
    </message>
    <message>
        <source>Zwei Seiten</source>
        <translation>Two pages</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Seite einrichten</source>
        <translation>Page setup</translation>
    </message>
    <message>
        <source>Suchen (Strg+F)</source>
        <translation>Find (Ctrl+F)</translation>
    </message>
    <message>
        <source>Vorheriger Treffer (Umschalt+F3)</source>
        <translation>Previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>Nächster Treffer (F3)</source>
        <translation>Next match (F3)</translation>
    </message>
    <message>
        <source>Groß-/Kleinschreibung beachten</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Erste Seite</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Vorherige Seite</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Nächste Seite</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Letzte Seite</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>nicht gefunden</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>Der Report wird exportiert ...</source>
        <translation>Exporting the report ...</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geschrieben werden.<byte value="xd"/>
%1</source>
        <translation>The file could not be written.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Gespeichert: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <source>Die Ränder lassen auf diesem Papier keinen Platz für den Report.</source>
        <translation>The margins leave no room for the report on this paper.</translation>
    </message>
    <message>
        <source>Kein Drucker installiert,
<byte value="xd"/>das Report kann nicht gedruckt werden.</source>
        <translation>No printer installed,
<byte value="xd"/>the report cannot be printed.</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zoom out</translation>
    </message>
</context>
<context>
    <name>vel::report::TReportAuswahlForm</name>
    <message>
        <source>Report Auswahl</source>
        <translation>Report selection</translation>
    </message>
    <message>
        <source>Gesamte Ausgabe</source>
        <translation>Complete output</translation>
    </message>
    <message>
        <source>Resultate zusammen</source>
        <translation>Results together</translation>
    </message>
    <message>
        <source>Resultate Ereignisse</source>
        <translation>Results events</translation>
    </message>
    <message>
        <source>Resultate-Detail</source>
        <translation>Results detail</translation>
    </message>
    <message>
        <source>Resultate BKINA</source>
        <translation>Results BKINA</translation>
    </message>
    <message>
        <source>Eingabe Daten</source>
        <translation>Input data</translation>
    </message>
    <message>
        <source>Alle Eingabe Daten</source>
        <translation>All input data</translation>
    </message>
    <message>
        <source>Nur gewählte</source>
        <translation>Only the chosen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Export RTF Auswahl</source>
        <translation>RTF export selection</translation>
    </message>
    <message>
        <source>Wagengruppe</source>
        <translation>Wagon group</translation>
    </message>
    <message>
        <source>Neigung</source>
        <translation>Gradients</translation>
    </message>
    <message>
        <source>Bogen</source>
        <translation>Curves</translation>
    </message>
    <message>
        <source>Weichen</source>
        <translation>Switches</translation>
    </message>
    <message>
        <source>Rollwiderstand</source>
        <translation>Rolling resistance</translation>
    </message>
    <message>
        <source>Luftwiderstand</source>
        <translation>Air resistance</translation>
    </message>
    <message>
        <source>Bremsen</source>
        <translation>Retarders</translation>
    </message>
    <message>
        <source>Bremsen Bauarten</source>
        <translation>Retarder types</translation>
    </message>
    <message>
        <source>Wirkzonen</source>
        <translation>Effect zones</translation>
    </message>
</context>
<context>
    <name>vel::runs::ResultsHeaderView</name>
    <message>
        <source>Beschleunigung von der Bremse [m/sec^2]</source>
        <translation>Deceleration by the retarder [m/sec^2]</translation>
    </message>
    <message>
        <source>Anzahl Achsen
in Bremse Nr</source>
        <translation>Axles in
retarder no.</translation>
    </message>
</context>
<context>
    <name>vel::runs::TSimLaufForm</name>
    <message>
        <source>Simulationslauf</source>
        <translation>Simulation run</translation>
    </message>
    <message>
        <source>Normaler Lauf</source>
        <translation>Normal run</translation>
    </message>
    <message>
        <source>Zielbremsung</source>
        <translation>Target braking</translation>
    </message>
    <message>
        <source>Zulauf</source>
        <translation>Run-in</translation>
    </message>
    <message>
        <source>Simulationsfall:</source>
        <translation>Simulation case:</translation>
    </message>
    <message>
        <source>Eingabedaten</source>
        <translation>Input data</translation>
    </message>
    <message>
        <source>Simulationsexperiment</source>
        <translation>Simulation experiment</translation>
    </message>
    <message>
        <source>Experiment:</source>
        <translation>Experiment:</translation>
    </message>
    <message>
        <source>Experiment löschen</source>
        <translation>Delete experiment</translation>
    </message>
    <message>
        <source>Experimentname automatisch vorschlagen</source>
        <translation>Suggest the experiment name</translation>
    </message>
    <message>
        <source>Vollständige Resultate speichern</source>
        <translation>Store full results</translation>
    </message>
    <message>
        <source>Daten rücksetzen</source>
        <translation>Reset data</translation>
    </message>
    <message>
        <source>Gleis</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Gleisvariante:</source>
        <translation>Track variant:</translation>
    </message>
    <message>
        <source>Bahnhof:</source>
        <translation>Yard:</translation>
    </message>
    <message>
        <source>Berggleis:</source>
        <translation>Hump track:</translation>
    </message>
    <message>
        <source>Richtungsgleis:</source>
        <translation>Classification track:</translation>
    </message>
    <message>
        <source>Variante:</source>
        <translation>Variant:</translation>
    </message>
    <message>
        <source>Bemerkung:</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>Neigung:</source>
        <translation>Gradients:</translation>
    </message>
    <message>
        <source>Bogen:</source>
        <translation>Curves:</translation>
    </message>
    <message>
        <source>Bremsen:</source>
        <translation>Retarders:</translation>
    </message>
    <message>
        <source>Weichen:</source>
        <translation>Switches:</translation>
    </message>
    <message>
        <source>Rollwiderstand:</source>
        <translation>Rolling resistance:</translation>
    </message>
    <message>
        <source>Luftwiderstand:</source>
        <translation>Air resistance:</translation>
    </message>
    <message>
        <source>Wirkzonen:</source>
        <translation>Effect zones:</translation>
    </message>
    <message>
        <source>Wagengruppen</source>
        <translation>Wagon groups</translation>
    </message>
    <message>
        <source>Wagengruppe:</source>
        <translation>Wagon group:</translation>
    </message>
    <message>
        <source>t/Achse</source>
        <translation>t/axle</translation>
    </message>
    <message>
        <source>2. Wagengruppe</source>
        <translation>2nd wagon group</translation>
    </message>
    <message>
        <source>Zeitversatz</source>
        <translation>Time offset</translation>
    </message>
    <message>
        <source>Zuggruppe</source>
        <translation>Train group</translation>
    </message>
    <message>
        <source>Simulationsparameter</source>
        <translation>Simulation parameters</translation>
    </message>
    <message>
        <source>Startposition [m]</source>
        <translation>Start position [m]</translation>
    </message>
    <message>
        <source>Abdrückgeschw. [m/s]</source>
        <translation>Pushing speed [m/s]</translation>
    </message>
    <message>
        <source>Laufweg [m]</source>
        <translation>Run distance [m]</translation>
    </message>
    <message>
        <source>Zielgeschwindigkeit [m/s]</source>
        <translation>Target speed [m/s]</translation>
    </message>
    <message>
        <source>Iterationsschritt [m]</source>
        <translation>Iteration step [m]</translation>
    </message>
    <message>
        <source>Iterationsgenauigkeit [m/s]</source>
        <translation>Iteration accuracy [m/s]</translation>
    </message>
    <message>
        <source>Resultate</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Berechnen</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>Graphische Ausgaben</source>
        <translation>Graphical output</translation>
    </message>
    <message>
        <source>Numerische Ausgaben</source>
        <translation>Numerical output</translation>
    </message>
    <message>
        <source>Auslaufgeschwindigkeit gültig</source>
        <translation>Exit speed valid</translation>
    </message>
    <message>
        <source>[m/s]</source>
        <translation>[m/s]</translation>
    </message>
    <message>
        <source>Distanz   [m]</source>
        <translation>Distance   [m]</translation>
    </message>
    <message>
        <source>Geschwindigkeit [m/s]</source>
        <translation>Speed [m/s]</translation>
    </message>
    <message>
        <source>Eingegebene Auslauf- geschwindigkeit [m/s]</source>
        <translation>Entered exit speed [m/s]</translation>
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
        <translation>These results are not available.
<byte value="xd"/>To show them, tick &quot;Store full results&quot; and compute the results again.</translation>
    </message>
    <message>
        <source>Diese Resultate sind nicht verfügbar.
<byte value="xd"/></source>
        <translation>These results are not available.
<byte value="xd"/></translation>
    </message>
    <message>
        <source>Wagengruppe</source>
        <translation>Wagon group</translation>
    </message>
    <message>
        <source>Neigungen</source>
        <translation>Gradients</translation>
    </message>
    <message>
        <source>Bogen</source>
        <translation>Curves</translation>
    </message>
    <message>
        <source>Weichen</source>
        <translation>Switches</translation>
    </message>
    <message>
        <source>Rollwiderstandes</source>
        <translation>Rolling resistance</translation>
    </message>
    <message>
        <source>Luftwiderstandes</source>
        <translation>Air resistance</translation>
    </message>
    <message>
        <source>Bremsen</source>
        <translation>Retarders</translation>
    </message>
    <message>
        <source>Bremsen Bauarten</source>
        <translation>Retarder types</translation>
    </message>
    <message>
        <source>Wirkzonen</source>
        <translation>Effect zones</translation>
    </message>
    <message>
        <source>Numerische Resultate</source>
        <translation>Numerical results</translation>
    </message>
    <message>
        <source>Simulationsfall:</source>
        <translation>Simulation case:</translation>
    </message>
    <message>
        <source>Simexperiment Name:</source>
        <translation>Experiment name:</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Gesamtausgabe</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Eingabedaten</source>
        <translation>Input data</translation>
    </message>
    <message>
        <source>Bremse Code 8</source>
        <translation>Retarder code 8</translation>
    </message>
    <message>
        <source>Resultate</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Resultate - Detail</source>
        <translation>Results - detail</translation>
    </message>
    <message>
        <source>Ereignisse</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>BKINA</source>
        <translation>BKINA</translation>
    </message>
    <message>
        <source>Detailierte Resultate</source>
        <translation>Detailed results</translation>
    </message>
    <message>
        <source>Numerische Resultate - %1</source>
        <translation>Numerical results - %1</translation>
    </message>
    <message>
        <source>Anzahl Achsen</source>
        <translation>Axles in</translation>
    </message>
    <message>
        <source>in Bremse Nr</source>
        <translation>retarder no.</translation>
    </message>
</context>
<context>
    <name>vel::shell::THelpForm</name>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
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
        <translation>Select project</translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Projekt Name ändern</source>
        <translation>Rename project</translation>
    </message>
    <message>
        <source>Projekt löschen</source>
        <translation>Delete project</translation>
    </message>
    <message>
        <source>Import Projekt</source>
        <translation>Import project</translation>
    </message>
    <message>
        <source>Export Projekt</source>
        <translation>Export project</translation>
    </message>
    <message>
        <source>Datenbankauswahl</source>
        <translation>Select database</translation>
    </message>
    <message>
        <source>Neue Datenbank</source>
        <translation>New database</translation>
    </message>
    <message>
        <source>Datenbankkonversion</source>
        <translation>Convert database</translation>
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
        <translation>Input</translation>
    </message>
    <message>
        <source>Simulationslauf</source>
        <translation>Simulation run</translation>
    </message>
    <message>
        <source>Optimierung</source>
        <translation>Optimisation</translation>
    </message>
    <message>
        <source>Version Info</source>
        <translation>Version info</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Alle Fenster minimieren</source>
        <translation>Minimise all windows</translation>
    </message>
    <message>
        <source>Fenster Positionen löschen</source>
        <translation>Reset window positions</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Projekt</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Programmsprache ändern</source>
        <translation>Change program language</translation>
    </message>
    <message>
        <source>Fenster</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Auswahl der Datenbank</source>
        <translation>Select the database</translation>
    </message>
    <message>
        <source>Neu Datenbank</source>
        <translation>New database</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht in %1 gespeichert werden.</source>
        <translation>The settings could not be saved in %1.</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektAuswahlForm</name>
    <message>
        <source>Projekt Auswahl</source>
        <translation>Project selection</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektDeleteForm</name>
    <message>
        <source>Projekt löschen</source>
        <translation>Delete project</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Möchten Sie wirklich das Projekt %1 löschen?</source>
        <translation>Do you really want to delete the project %1?</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektExportForm</name>
    <message>
        <source>Projekt Export</source>
        <translation>Project export</translation>
    </message>
    <message>
        <source>Export in</source>
        <translation>Export to</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>Export Projekt</source>
        <translation>Export project</translation>
    </message>
    <message>
        <source>Optionen ( nur benutzte oder: )</source>
        <translation>Options ( only those used, or: )</translation>
    </message>
    <message>
        <source>Alle Abläufe </source>
        <translation>All runs </translation>
    </message>
    <message>
        <source>Alle Bremsen aus Katalog </source>
        <translation>All retarders from the catalogue </translation>
    </message>
    <message>
        <source>Alle Wagen aus Katalog </source>
        <translation>All wagons from the catalogue </translation>
    </message>
    <message>
        <source>Ohne Resultaten</source>
        <translation>Without results</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nichts zu exportieren!</source>
        <translation>Nothing to export!</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektImportForm</name>
    <message>
        <source>Import Projekt</source>
        <translation>Import project</translation>
    </message>
    <message>
        <source>Name und Weg zu importierten Daten</source>
        <translation>Name and path of the data to import</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source> Einspeichern ins Projekt: </source>
        <translation> Store into project: </translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Existierendes Projekt</source>
        <translation>Existing project</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektNeuesForm</name>
    <message>
        <source>Neues Projekt</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Projekt Name</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>Kein Name</source>
        <translation>No name</translation>
    </message>
</context>
<context>
    <name>vel::shell::TProjektRenameForm</name>
    <message>
        <source>Projekt Name ändern</source>
        <translation>Rename project</translation>
    </message>
    <message>
        <source>alten Projekt Name</source>
        <translation>old project name</translation>
    </message>
    <message>
        <source>  ändern auf </source>
        <translation>  change to </translation>
    </message>
    <message>
        <source>neuer Projekt Name </source>
        <translation>new project name </translation>
    </message>
    <message>
        <source>Wählen Sie, bitte, zuerst ein aktuelles Projekt</source>
        <translation>Please select a current project first</translation>
    </message>
    <message>
        <source>Bitte geben Sie eine neue Name ein</source>
        <translation>Please enter a new name</translation>
    </message>
</context>
<context>
    <name>vel::shell::TSplashForm</name>
    <message>
        <source>Projekt: </source>
        <translation>Project: </translation>
    </message>
    <message>
        <source>Simulationsfall: </source>
        <translation>Simulation case: </translation>
    </message>
    <message>
        <source>Simulation laufen lassen?</source>
        <translation>Run the simulation?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Auswahl der Velmarot Datenbank</source>
        <translation>Select the Velmarot database</translation>
    </message>
</context>
<context>
    <name>vel::shell::TVersionForm</name>
    <message>
        <source>About Velmarot</source>
        <translation>About Velmarot</translation>
    </message>
    <message>
        <source>Bitte warten.</source>
        <translation>Please wait.</translation>
    </message>
    <message>
        <source>System wird vorbereitet.</source>
        <translation>Preparing the system.</translation>
    </message>
    <message>
        <source>Datenbank Information</source>
        <translation>Database information</translation>
    </message>
    <message>
        <source>Datenbank Version:</source>
        <translation>Database version:</translation>
    </message>
    <message>
        <source>DBMS Version:</source>
        <translation>DBMS version:</translation>
    </message>
    <message>
        <source>Datenbank Name:</source>
        <translation>Database name:</translation>
    </message>
    <message>
        <source>Datenbank Name: keine Datenbank geoffnet</source>
        <translation>Database name: no database open</translation>
    </message>
</context>
<context>
    <name>vel::shell::VersionPanel</name>
    <message>
        <source>Simulation des Ablaufbergs</source>
        <translation>Hump simulation</translation>
    </message>
    <message>
        <source>Copyright © Tarvik</source>
        <translation>Copyright © Tarvik</translation>
    </message>
</context>
</TS>

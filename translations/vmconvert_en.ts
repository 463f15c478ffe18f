<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>BatchMove</name>
    <message>
        <source>Der Tabellenkopierer hat keine Quelle oder kein Ziel</source>
        <translation>The table copier has no source or no target</translation>
    </message>
    <message>
        <source>Tabelle &quot;%1&quot;, Zeile %2: die Quelle hat %3 Felder, das Ziel nur %4</source>
        <translation>Table &quot;%1&quot;, row %2: the source has %3 fields, the target only %4</translation>
    </message>
    <message>
        <source>keine endliche Zahl</source>
        <translation>not a finite number</translation>
    </message>
    <message>
        <source>Tabelle &quot;%1&quot;, Zeile %2: das Feld &quot;%3&quot; nimmt den Wert von &quot;%4&quot; nicht an (%5)</source>
        <translation>Table &quot;%1&quot;, row %2: the field &quot;%3&quot; does not accept the value of &quot;%4&quot; (%5)</translation>
    </message>
</context>
<context>
    <name>ConvertModule</name>
    <message>
        <source>Die Tabelle &quot;Info&quot; der Musterdatei muss genau die Felder Info_Code, Version, Info und MaxAutoInc und genau eine Zeile haben</source>
        <translation>The table &quot;Info&quot; of the template file must have exactly the fields Info_Code, Version, Info and MaxAutoInc and exactly one row</translation>
    </message>
    <message>
        <source>Die Tempdatei &quot;%1&quot; kann nicht angelegt werden: %2.</source>
        <translation>The temporary file &quot;%1&quot; cannot be created: %2.</translation>
    </message>
    <message>
        <source>Im Ordner &quot;%1&quot; ist kein Name für die Tempdatei frei (%2 bis %3 sind vergeben).</source>
        <translation>No name for the temporary file is free in the folder &quot;%1&quot; (%2 to %3 are taken).</translation>
    </message>
    <message>
        <source>Überschreibung Kontrolle: &quot;%1&quot;.</source>
        <translation>Checking for overwriting: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Die Originaldatenbank &quot;%1&quot; ist dieselbe Datei wie die Zieldatei &quot;%2&quot;</source>
        <translation>The original database &quot;%1&quot; is the same file as the target file &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Eine Datei mit selben Namen (%1) existiert schon.!
<byte value="xd"/>Wollen Sie diese überschreiben und mit Konversion weiterfahren?</source>
        <translation>A file with the same name (%1) already exists!
<byte value="xd"/>Do you want to overwrite it and continue the conversion?</translation>
    </message>
    <message>
        <source>Konvertierung war unterbrochen.</source>
        <translation>The conversion was interrupted.</translation>
    </message>
    <message>
        <source>Löschen von alte .vlr Datei: &quot;%1&quot;.</source>
        <translation>Deleting the old .vlr file: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Öffnen von Originaldatenbank: &quot;%1&quot;.</source>
        <translation>Opening the original database: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Öffnen von Konvertierungsdatenbank: &quot;%1&quot;.</source>
        <translation>Opening the conversion database: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Speichern von Velmarot file: &quot;%1&quot;.</source>
        <translation>Saving the Velmarot file: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Konvertierung erfolgreich abgeschlossen.</source>
        <translation>Conversion completed successfully.</translation>
    </message>
    <message>
        <source>Konvertierung ist aus folgendem Grund fehlgeschlagen: 
<byte value="xd"/>%1</source>
        <translation>The conversion failed for the following reason: 
<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Kopierung von Musterdatei: &quot;%1&quot; nach Tempdatei: &quot;%2&quot;.</source>
        <translation>Copying the template file &quot;%1&quot; to the temporary file &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Die Musterdatei ist nicht vorhanden oder das Disk ist voll.</source>
        <translation>The template file does not exist or the disk is full.</translation>
    </message>
    <message>
        <source>Konvertierung von %1.</source>
        <translation>Converting table %1.</translation>
    </message>
    <message>
        <source>Die Tabelle &quot;%1&quot; ist in der Originaldatenbank nicht vorhanden</source>
        <translation>The table &quot;%1&quot; does not exist in the original database</translation>
    </message>
    <message>
        <source>Die Tabelle &quot;%1&quot; ist in der Konvertierungsdatenbank nicht vorhanden</source>
        <translation>The table &quot;%1&quot; does not exist in the conversion database</translation>
    </message>
    <message>
        <source>Die Ids der Datenbank überschreiten 2147483647</source>
        <translation>The ids of the database exceed 2147483647</translation>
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
    <name>OldDatabase</name>
    <message>
        <source>der Wert hat eine falsche Länge</source>
        <translation>the value has a wrong length</translation>
    </message>
    <message>
        <source>der Spaltentyp %1 wird nicht unterstützt</source>
        <translation>the column type %1 is not supported</translation>
    </message>
    <message>
        <source>der Memo-Verweis ist beschädigt</source>
        <translation>the memo reference is damaged</translation>
    </message>
    <message>
        <source>der Memo-Text ist unvollständig (%1 von %2 Bytes)</source>
        <translation>the memo text is incomplete (%1 of %2 bytes)</translation>
    </message>
    <message>
        <source>Zeile %1: das Feld %2 enthält keine ganze Zahl</source>
        <translation>Row %1: the field %2 does not hold a whole number</translation>
    </message>
    <message>
        <source>%1 ist keine lesbare Access-Datenbank</source>
        <translation>%1 is not a readable Access database</translation>
    </message>
    <message>
        <source>%1 ist keine lesbare Access-Datenbank (kein Katalog)</source>
        <translation>%1 is not a readable Access database (no catalogue)</translation>
    </message>
    <message>
        <source>%1 ist keine lesbare Access-Datenbank (Katalog ohne Feld %2)</source>
        <translation>%1 is not a readable Access database (catalogue without the field %2)</translation>
    </message>
    <message>
        <source>%1 hat einen beschädigten Katalog: %2</source>
        <translation>%1 has a damaged catalogue: %2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist nicht vorhanden oder nicht lesbar</source>
        <translation>The file &quot;%1&quot; does not exist or cannot be read</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot;</source>
        <translation>The file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Der Inhalt</source>
        <translation>The content</translation>
    </message>
    <message>
        <source>Die Definition der Tabelle &quot;%1&quot; ist beschädigt</source>
        <translation>The definition of the table &quot;%1&quot; is damaged</translation>
    </message>
    <message>
        <source>Tabelle &quot;%1&quot;, Zeile %2, Feld &quot;%3&quot;: %4</source>
        <translation>Table &quot;%1&quot;, row %2, field &quot;%3&quot;: %4</translation>
    </message>
    <message>
        <source>Tabelle &quot;%1&quot;, Zeile %2: %3</source>
        <translation>Table &quot;%1&quot;, row %2: %3</translation>
    </message>
    <message>
        <source>die Zeile ist beschädigt</source>
        <translation>the row is damaged</translation>
    </message>
    <message>
        <source>der Wert liegt außerhalb der Zeile</source>
        <translation>the value lies outside the row</translation>
    </message>
</context>
<context>
    <name>OldText</name>
    <message>
        <source>Ein Text der Datenbank ist beschädigt (ungerade Anzahl von Bytes in UTF-16)</source>
        <translation>A text of the database is damaged (odd number of bytes in UTF-16)</translation>
    </message>
    <message>
        <source>Die Codepage %1 der Datenbank wird nicht unterstützt</source>
        <translation>The code page %1 of the database is not supported</translation>
    </message>
    <message>
        <source>Ein Text der Datenbank enthält ein Zeichen, das die Codepage %1 nicht kennt</source>
        <translation>A text of the database contains a character that the code page %1 does not know</translation>
    </message>
</context>
<context>
    <name>QueryTree</name>
    <message>
        <source>Die Konvertierungsdatenbank enthält %1 nicht</source>
        <translation>The conversion database does not contain %1</translation>
    </message>
    <message>
        <source>das Feld &quot;%1.%2&quot;</source>
        <translation>the field &quot;%1.%2&quot;</translation>
    </message>
    <message>
        <source>genau eine Zeile in &quot;Info&quot;</source>
        <translation>exactly one row in &quot;Info&quot;</translation>
    </message>
    <message>
        <source>die Tabelle &quot;%1&quot;</source>
        <translation>the table &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>vel::vmconvert::TMainForm</name>
    <message>
        <source>Velmarot Konvertierungstool</source>
        <translation>Velmarot conversion tool</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Velmarot Datenbank (2010) (*.accdb *.ACCDB)</source>
        <translation>Velmarot database (2010) (*.accdb *.ACCDB)</translation>
    </message>
    <message>
        <source>Velmarot Datenbank (97-02) (*.mdb *.MDB)</source>
        <translation>Velmarot database (97-02) (*.mdb *.MDB)</translation>
    </message>
    <message>
        <source>Velmarot Datenbank konvertieren</source>
        <translation>Convert a Velmarot database</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Klicken Sie hier, um eine Velmarot Datenbank (MS Access-Datei) auszuwählen. Diese Datenbank wird dann automatisch ins neue Velmarot XML-Datenformat (* .vlr, benutzt von Velmarot 1.6 und und höher) umgewandelt.</source>
        <translation>Click here to choose a Velmarot database (MS Access file). The database is then converted into the new Velmarot XML data format (*.vlr, used by Velmarot 1.6 and later).</translation>
    </message>
    <message>
        <source>Eine Konvertierung wird gerade durchgeführt.
<byte value="xd"/>Bitte warten Sie bis diese vollendet ist.</source>
        <translation>A conversion is in progress.
<byte value="xd"/>Please wait until it has finished.</translation>
    </message>
</context>
</TS>

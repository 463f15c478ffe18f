<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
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

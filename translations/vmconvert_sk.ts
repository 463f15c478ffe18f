<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK" sourcelanguage="de_DE">
<context>
    <name>vel::vmconvert::TMainForm</name>
    <message>
        <source>Velmarot Konvertierungstool</source>
        <translation>Konverzný nástroj Velmarot</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Otvoriť</translation>
    </message>
    <message>
        <source>Velmarot Datenbank (2010) (*.accdb *.ACCDB)</source>
        <translation>Databáza Velmarot (2010) (*.accdb *.ACCDB)</translation>
    </message>
    <message>
        <source>Velmarot Datenbank (97-02) (*.mdb *.MDB)</source>
        <translation>Databáza Velmarot (97-02) (*.mdb *.MDB)</translation>
    </message>
    <message>
        <source>Velmarot Datenbank konvertieren</source>
        <translation>Konvertovať databázu Velmarot</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Ukončiť</translation>
    </message>
    <message>
        <source>Klicken Sie hier, um eine Velmarot Datenbank (MS Access-Datei) auszuwählen. Diese Datenbank wird dann automatisch ins neue Velmarot XML-Datenformat (* .vlr, benutzt von Velmarot 1.6 und und höher) umgewandelt.</source>
        <translation>Kliknite sem a vyberte databázu Velmarot (súbor MS Access). Databáza sa potom automaticky prevedie do nového dátového formátu Velmarot XML (*.vlr, ktorý používa Velmarot 1.6 a novší).</translation>
    </message>
    <message>
        <source>Eine Konvertierung wird gerade durchgeführt.
<byte value="xd"/>Bitte warten Sie bis diese vollendet ist.</source>
        <translation>Práve prebieha konverzia.
<byte value="xd"/>Počkajte, prosím, kým sa dokončí.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK" sourcelanguage="de_DE">
<context>
    <name>BatchMove</name>
    <message>
        <source>Der Tabellenkopierer hat keine Quelle oder kein Ziel</source>
        <translation>Kopírovač tabuliek nemá zdroj alebo cieľ</translation>
    </message>
    <message>
        <source>Tabelle &quot;%1&quot;, Zeile %2: die Quelle hat %3 Felder, das Ziel nur %4</source>
        <translation>Tabuľka &quot;%1&quot;, riadok %2: zdroj má %3 polí, cieľ iba %4</translation>
    </message>
    <message>
        <source>keine endliche Zahl</source>
        <translation>nie je konečné číslo</translation>
    </message>
    <message>
        <source>Tabelle &quot;%1&quot;, Zeile %2: das Feld &quot;%3&quot; nimmt den Wert von &quot;%4&quot; nicht an (%5)</source>
        <translation>Tabuľka &quot;%1&quot;, riadok %2: pole &quot;%3&quot; neprijme hodnotu z &quot;%4&quot; (%5)</translation>
    </message>
</context>
<context>
    <name>ConvertModule</name>
    <message>
        <source>Die Tabelle &quot;Info&quot; der Musterdatei muss genau die Felder Info_Code, Version, Info und MaxAutoInc und genau eine Zeile haben</source>
        <translation>Tabuľka &quot;Info&quot; vzorového súboru musí mať presne polia Info_Code, Version, Info a MaxAutoInc a presne jeden riadok</translation>
    </message>
    <message>
        <source>Die Tempdatei &quot;%1&quot; kann nicht angelegt werden: %2.</source>
        <translation>Dočasný súbor &quot;%1&quot; nemožno vytvoriť: %2.</translation>
    </message>
    <message>
        <source>Im Ordner &quot;%1&quot; ist kein Name für die Tempdatei frei (%2 bis %3 sind vergeben).</source>
        <translation>V priečinku &quot;%1&quot; nie je voľný žiadny názov pre dočasný súbor (%2 až %3 sú obsadené).</translation>
    </message>
    <message>
        <source>Überschreibung Kontrolle: &quot;%1&quot;.</source>
        <translation>Kontrola prepísania: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Die Originaldatenbank &quot;%1&quot; ist dieselbe Datei wie die Zieldatei &quot;%2&quot;</source>
        <translation>Pôvodná databáza &quot;%1&quot; je ten istý súbor ako cieľový súbor &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Eine Datei mit selben Namen (%1) existiert schon.!
<byte value="xd"/>Wollen Sie diese überschreiben und mit Konversion weiterfahren?</source>
        <translation>Súbor s rovnakým názvom (%1) už existuje!
<byte value="xd"/>Chcete ho prepísať a pokračovať v konverzii?</translation>
    </message>
    <message>
        <source>Konvertierung war unterbrochen.</source>
        <translation>Konverzia bola prerušená.</translation>
    </message>
    <message>
        <source>Löschen von alte .vlr Datei: &quot;%1&quot;.</source>
        <translation>Odstraňovanie starého súboru .vlr: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Öffnen von Originaldatenbank: &quot;%1&quot;.</source>
        <translation>Otváranie pôvodnej databázy: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Öffnen von Konvertierungsdatenbank: &quot;%1&quot;.</source>
        <translation>Otváranie konverznej databázy: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Speichern von Velmarot file: &quot;%1&quot;.</source>
        <translation>Ukladanie súboru Velmarot: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Konvertierung erfolgreich abgeschlossen.</source>
        <translation>Konverzia bola úspešne dokončená.</translation>
    </message>
    <message>
        <source>Konvertierung ist aus folgendem Grund fehlgeschlagen: 
<byte value="xd"/>%1</source>
        <translation>Konverzia zlyhala z nasledujúceho dôvodu: 
<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Kopierung von Musterdatei: &quot;%1&quot; nach Tempdatei: &quot;%2&quot;.</source>
        <translation>Kopírovanie vzorového súboru &quot;%1&quot; do dočasného súboru &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Die Musterdatei ist nicht vorhanden oder das Disk ist voll.</source>
        <translation>Vzorový súbor neexistuje alebo je disk plný.</translation>
    </message>
    <message>
        <source>Konvertierung von %1.</source>
        <translation>Konverzia tabuľky %1.</translation>
    </message>
    <message>
        <source>Die Tabelle &quot;%1&quot; ist in der Originaldatenbank nicht vorhanden</source>
        <translation>Tabuľka &quot;%1&quot; v pôvodnej databáze neexistuje</translation>
    </message>
    <message>
        <source>Die Tabelle &quot;%1&quot; ist in der Konvertierungsdatenbank nicht vorhanden</source>
        <translation>Tabuľka &quot;%1&quot; v konverznej databáze neexistuje</translation>
    </message>
    <message>
        <source>Die Ids der Datenbank überschreiten 2147483647</source>
        <translation>Identifikátory databázy prekračujú 2147483647</translation>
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
    <name>OldDatabase</name>
    <message>
        <source>der Wert hat eine falsche Länge</source>
        <translation>hodnota má nesprávnu dĺžku</translation>
    </message>
    <message>
        <source>der Spaltentyp %1 wird nicht unterstützt</source>
        <translation>typ stĺpca %1 nie je podporovaný</translation>
    </message>
    <message>
        <source>der Memo-Verweis ist beschädigt</source>
        <translation>odkaz na poznámku (memo) je poškodený</translation>
    </message>
    <message>
        <source>der Memo-Text ist unvollständig (%1 von %2 Bytes)</source>
        <translation>text poznámky (memo) je neúplný (%1 z %2 bajtov)</translation>
    </message>
    <message>
        <source>Zeile %1: das Feld %2 enthält keine ganze Zahl</source>
        <translation>Riadok %1: pole %2 neobsahuje celé číslo</translation>
    </message>
    <message>
        <source>%1 ist keine lesbare Access-Datenbank</source>
        <translation>%1 nie je čitateľná databáza Access</translation>
    </message>
    <message>
        <source>%1 ist keine lesbare Access-Datenbank (kein Katalog)</source>
        <translation>%1 nie je čitateľná databáza Access (žiadny katalóg)</translation>
    </message>
    <message>
        <source>%1 ist keine lesbare Access-Datenbank (Katalog ohne Feld %2)</source>
        <translation>%1 nie je čitateľná databáza Access (katalóg bez poľa %2)</translation>
    </message>
    <message>
        <source>%1 hat einen beschädigten Katalog: %2</source>
        <translation>%1 má poškodený katalóg: %2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist nicht vorhanden oder nicht lesbar</source>
        <translation>Súbor &quot;%1&quot; neexistuje alebo ho nemožno čítať</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot;</source>
        <translation>Súbor &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Der Inhalt</source>
        <translation>Obsah</translation>
    </message>
    <message>
        <source>Die Definition der Tabelle &quot;%1&quot; ist beschädigt</source>
        <translation>Definícia tabuľky &quot;%1&quot; je poškodená</translation>
    </message>
    <message>
        <source>Tabelle &quot;%1&quot;, Zeile %2, Feld &quot;%3&quot;: %4</source>
        <translation>Tabuľka &quot;%1&quot;, riadok %2, pole &quot;%3&quot;: %4</translation>
    </message>
    <message>
        <source>Tabelle &quot;%1&quot;, Zeile %2: %3</source>
        <translation>Tabuľka &quot;%1&quot;, riadok %2: %3</translation>
    </message>
    <message>
        <source>die Zeile ist beschädigt</source>
        <translation>riadok je poškodený</translation>
    </message>
    <message>
        <source>der Wert liegt außerhalb der Zeile</source>
        <translation>hodnota leží mimo riadku</translation>
    </message>
</context>
<context>
    <name>OldText</name>
    <message>
        <source>Ein Text der Datenbank ist beschädigt (ungerade Anzahl von Bytes in UTF-16)</source>
        <translation>Text databázy je poškodený (nepárny počet bajtov v UTF-16)</translation>
    </message>
    <message>
        <source>Die Codepage %1 der Datenbank wird nicht unterstützt</source>
        <translation>Kódová stránka %1 databázy nie je podporovaná</translation>
    </message>
    <message>
        <source>Ein Text der Datenbank enthält ein Zeichen, das die Codepage %1 nicht kennt</source>
        <translation>Text databázy obsahuje znak, ktorý kódová stránka %1 nepozná</translation>
    </message>
</context>
<context>
    <name>QueryTree</name>
    <message>
        <source>Die Konvertierungsdatenbank enthält %1 nicht</source>
        <translation>Konverzná databáza neobsahuje %1</translation>
    </message>
    <message>
        <source>das Feld &quot;%1.%2&quot;</source>
        <translation>pole &quot;%1.%2&quot;</translation>
    </message>
    <message>
        <source>genau eine Zeile in &quot;Info&quot;</source>
        <translation>presne jeden riadok v &quot;Info&quot;</translation>
    </message>
    <message>
        <source>die Tabelle &quot;%1&quot;</source>
        <translation>tabuľku &quot;%1&quot;</translation>
    </message>
</context>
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

#!/usr/bin/env python3
"""Writes testdata/Bahnhof15.vlr: a project database of the older structure 15
(root Version "1.05"; SimFallResult names the experiment SimFallName and has
neither XStartEdited nor Flags; WagenKatalog has no Mdw), in plain mode, for the
tests of the upgrade. Written independently of the program's own writer."""
import sys

def F(name, t, w=None, autoinc=False):
    return (name, t, w, autoinc)

NEST = 'nested'
tables = {
 '': [F('Info_Code','i4',autoinc=True), F('Version','string.uni',10), F('Info','bin.hex'), F('MaxAutoInc','i4'),
      F('WagenKatalog',NEST), F('BremsKatalog',NEST), F('Projekten',NEST), F('Ablaeufe',NEST)],
 'WagenKatalog': [F('ID_WagenTyp','i4',autoinc=True), F('Name','string.uni',10), F('Naw','i2')] +
      [F(n,'r8') for n in 'Vu Dx1 Dx2 Dx3 Dx4 Dx5 Hu Achs Rho G W0grund'.split()] + [F('Info_Code','i4')],
 'BremsKatalog': [F('ID_BauartKod','i4',autoinc=True), F('Name','string.uni',10)] +
      [F(n,'r8') for n in 'A0 A1 A2 VausPlus VausMinus'.split()] + [F('Kommentar','string.uni',30)] +
      [F(n,'r8') for n in 'B0 B1 B2 B3 C0 C1'.split()] + [F('Info_Code','i4'), F('LeerLaufKraft',NEST), F('BremsKrafte',NEST)],
 'BremsKrafte': [F('ID','i4',autoinc=True), F('ID_BauartKod','i4'), F('Gu','r8'), F('Go','r8')] + [F('Bb%d'%i,'r8') for i in range(1,10)],
 'LeerLaufKraft': [F('ID','i4',autoinc=True), F('ID_BauartKod','i4'), F('Gu','r8'), F('Go','r8')] + [F('Cc%d'%i,'r8') for i in range(1,10)],
 'Ablaeufe': [F('ID_Zirivo','i4',autoinc=True), F('Name','string.uni',10), F('Cct','r8'), F('Fl','r8')] +
      [F('ct%d'%i,'r8') for i in range(1,11)] + [F('Info_Code','i4'), F('Wagen',NEST)],
 'Wagen': [F('ID_Zirivo','i4'), F('ID_Wagen','i4',autoinc=True), F('ID_WagenTyp','i4'), F('Ord','i4'), F('G','r8'), F('W0grund','r8')],
 'Projekten': [F('ProjektName','string.uni',12), F('ID_Projekt','i4',autoinc=True), F('Info_Code','i4')] +
      [F(n,NEST) for n in 'WirkZonen Bremsen RollWider LuftWid Weichen Neigung Gleis SimulationsFall Bogen'.split()],
 'WirkZonen': [F('ID_WirkZon','i4',autoinc=True), F('ID_Projekt','i4'), F('Name','string.uni',10), F('Kommentar','string.uni',30), F('WirkAbsch',NEST)],
 'WirkAbsch': [F('ID','i4',autoinc=True), F('ID_WirkZon','i4'), F('Xu','r8'), F('Xo','r8'), F('Kommentar','string.uni',30)],
 'Bremsen': [F('ID_Brems','i4',autoinc=True), F('ID_Projekt','i4'), F('Name','string.uni',10), F('Kommentar','string.uni',30), F('BremsAbsch',NEST)],
 'BremsAbsch': [F('ID','i4',autoinc=True), F('ID_Brems','i4'), F('ID_BauartKod','i4')] + [F(n,'r8') for n in 'Xu Xo Vaus Xein Wbr Wir'.split()],
 'RollWider': [F('ID_RollW','i4',autoinc=True), F('ID_Projekt','i4'), F('Name','string.uni',10), F('Kommentar','string.uni',30), F('RollAbsch',NEST)],
 'RollAbsch': [F('ID','i4',autoinc=True), F('ID_Roll','i4')] + [F(n,'r8') for n in 'Xu Xo Wru Wro'.split()],
 'LuftWid': [F('ID_Luft','i4',autoinc=True), F('ID_Projekt','i4'), F('Name','string.uni',10), F('Beta0','r8'), F('Vl','r8'), F('LuftAbsch',NEST)],
 'LuftAbsch': [F('ID','i4',autoinc=True), F('ID_Luft','i4')] + [F(n,'r8') for n in 'Xu Xo Vlu Vlo'.split()],
 'Weichen': [F('ID_Weich','i4',autoinc=True), F('ID_Projekt','i4'), F('Name','string.uni',10), F('Kommentar','string.uni',30), F('WeichAbsch',NEST)],
 'WeichAbsch': [F('ID','i4',autoinc=True), F('ID_Weich','i4')] + [F(n,'r8') for n in 'Xu Xo Ww XGrenz'.split()],
 'Neigung': [F('ID_Neig','i4',autoinc=True), F('ID_Projekt','i4'), F('Name','string.uni',10), F('Xtot','r8'), F('Xgipf','r8'), F('NeigAbsch',NEST)],
 'NeigAbsch': [F('ID','i4',autoinc=True), F('ID_Neig','i4')] + [F(n,'r8') for n in 'Xu Xo Su So'.split()],
 'Gleis': [F('ID_Gleis','i4',autoinc=True), F('ID_Projekt','i4')] + [F(n,'string.uni',10 if n=='Name' else 30) for n in 'Name Bahnhof Berggleis Richtungsgleis Variante Bemerkung'.split()] +
      [F(n,'i4') for n in 'ID_Neig ID_Bogen ID_Brems ID_Weich ID_RollW ID_Luft ID_WirkZon'.split()],
 'SimulationsFall': [F('ID_Projekt','i4'), F('Name','string.uni',10), F('ID_Gleis','i4'), F('ID_Zirivo','i4')] +
      [F(n,'r8') for n in 'Lfwg Vab Ddx Q'.split()] + [F('ID_Simulationsfall','i4',autoinc=True), F('ZielGeschw0','r8'), F('SimFallResult',NEST)],
 'SimFallResult': [F('ID_Simfall','i4'), F('ID_Result','i4',autoinc=True), F('ID_Zirivo','i4'), F('ID_Gleis','i4'), F('SimFallName','string.uni',25),
      F('Datum','string.uni',15), F('Zeit','string.uni',15)] + [F(n,'r8') for n in 'Xtot Vab Ddx Q XStart'.split()] +
      [F(n,'i4') for n in 'ID_Wg2 ID_WgZug ID_WGo1 ID_WGo2 ID_WGo3 ID_WGo4'.split()] +
      [F(n,'r8') for n in 'XZielbrems VZielbrems XZulaufStart VZulaufStart XZulaufEnde VZulaufEnde XEinschalt Zeitversatz2WG'.split()] +
      [F(n,NEST) for n in 'ResVstup ResBremsTyp ResBKINA ResTracing'.split()],
 'ResVstup': [F('ID_Result','i4')] + [F(n,'bin.hex') for n in 'resAlg resWagGr resNeig resBogen resWeich resRoll resLuft resBrems resBremBau resWirk'.split()],
 'ResBremsTyp': [F('ID_Result','i4')] + [F('BremsName%d'%i,'string.uni',5) for i in range(1,5)],
 'ResBKINA': [F('ID_Result','i4'), F('Schritt','i2')] + [F(n,'r8') for n in 'DistanzSpitze Bremse1 Bremse2 Bremse3 Bremse4 AnzahlAchs1 AnzahlAchs2 AnzahlAchs3 AnzahlAchs4 BeschlOhneBKINA ZulasVerBschl VerwBeschl'.split()],
 'ResTracing': [F('ID_Result','i4'), F('Schritt','i2')] + [F(n,'r8') for n in 'DistanzSpitze BeschlGesamt BeschlBO BeschlBrems Geschwind Zeit BeschlLuft GeschwLuft GeschwRelLuft'.split()] + [F('Udalost','string.uni',30)],
 'Bogen': [F('ID_Bogen','i4',autoinc=True), F('ID_Projekt','i4'), F('Name','string.uni',10), F('Eps0','r8'), F('Eps1','r8'), F('BogenAbsch',NEST)],
 'BogenAbsch': [F('ID','i4',autoinc=True), F('ID_Bogen','i4')] + [F(n,'r8') for n in 'Xu Xo R'.split()],
}

def esc(s):
    out = []
    for ch in s:
        o = ord(ch)
        if ch == '<': out.append('&lt;')
        elif ch == '>': out.append('&gt;')
        elif ch == '&': out.append('&amp;')
        elif ch == "'": out.append('&apos;')
        elif ch == '"': out.append('&quot;')
        elif ch == '\r': out.append('&#013;')
        elif ch == '\n': out.append('&#010;')
        elif ch == '\t': out.append('&#009;')
        elif ch == '\\': out.append('&#092;')
        elif o > 127: out.append('&#%d;' % o)
        else: out.append(ch)
    return ''.join(out)

def fields(table):
    out = ['<FIELDS>']
    has_id = False
    for name, t, w, autoinc in tables[table]:
        if t == NEST:
            out.append('<FIELD attrname="%s" fieldtype="nested">%s</FIELD>' % (name, fields(name)))
            continue
        a = '<FIELD attrname="%s" fieldtype="%s"' % (name, t)
        if autoinc:
            a += ' SUBTYPE="Autoinc"'; has_id = True
        if t == 'string.uni': a += ' WIDTH="%d"' % (2 * w)
        if t == 'bin.hex': a += ' SUBTYPE="WideText"'
        out.append(a + '/>')
    out.append('</FIELDS>')
    out.append('<PARAMS AUTOINCVALUE="1"/>' if has_id else '<PARAMS/>')
    return ''.join(out)

def row(table, values, children=None):
    tag = 'ROW' + table
    attrs = ''
    for name, t, w, autoinc in tables[table]:
        if t != NEST and name in values and values[name] is not None:
            attrs += ' %s="%s"' % (name, esc(str(values[name])))
    inner = ''
    for name, t, w, autoinc in tables[table]:
        if t == NEST:
            kids = (children or {}).get(name, [])
            inner += '<%s>%s</%s>' % (name, ''.join(kids), name) if kids else '<%s/>' % name
    return '<%s%s>%s</%s>' % (tag, attrs, inner, tag) if inner else '<%s%s/>' % (tag, attrs)

tracing = [row('ResTracing', {'ID_Result': 5000, 'Schritt': s, 'DistanzSpitze': -50 + 2 * s, 'Geschwind': 1.2 + 0.1 * s,
                              'Zeit': 1.5 * s, 'Udalost': 'Achse 1 auf Bremse 1' if s == 2 else ''}) for s in (1, 2)]
result = row('SimFallResult', {'ID_Simfall': 30, 'ID_Result': 5000, 'ID_Zirivo': 20, 'ID_Gleis': 25, 'SimFallName': 'Exp 1',
                               'Datum': '16.12.2026', 'Zeit': '10:00:00', 'Xtot': 300, 'Vab': 1.2, 'Ddx': 2, 'Q': 0.001},
             {'ResTracing': tracing, 'ResVstup': [row('ResVstup', {'ID_Result': 5000, 'resAlg': '{\\rtf1\\ansi Protokoll}'})]})
case = row('SimulationsFall', {'ID_Projekt': 10, 'Name': 'Fall 1', 'ID_Gleis': 25, 'ID_Zirivo': 20, 'Lfwg': 300, 'Vab': 1.2,
                               'Ddx': 2, 'Q': 0.001, 'ID_Simulationsfall': 30}, {'SimFallResult': [result]})
neig = row('Neigung', {'ID_Neig': 11, 'ID_Projekt': 10, 'Name': 'N1', 'Xtot': 300, 'Xgipf': 0},
           {'NeigAbsch': [row('NeigAbsch', {'ID': 12, 'ID_Neig': 11, 'Xu': -50, 'Xo': 0, 'Su': 40, 'So': 40}),
                          row('NeigAbsch', {'ID': 13, 'ID_Neig': 11, 'Xu': 0, 'Xo': 250, 'Su': 10, 'So': 2})]})
gleis = row('Gleis', {'ID_Gleis': 25, 'ID_Projekt': 10, 'Name': 'G1', 'ID_Neig': 11})
project = row('Projekten', {'ProjektName': 'Bahnhof Süd', 'ID_Projekt': 10, 'Info_Code': 1},
              {'Neigung': [neig], 'Gleis': [gleis], 'SimulationsFall': [case]})
wagon = row('Wagen', {'ID_Zirivo': 20, 'ID_Wagen': 21, 'ID_WagenTyp': 2, 'Ord': 1, 'G': 85, 'W0grund': 1.2})
run = row('Ablaeufe', {'ID_Zirivo': 20, 'Name': 'Lauf 1', 'Info_Code': 1}, {'Wagen': [wagon]})
wtype = row('WagenKatalog', {'ID_WagenTyp': 2, 'Name': 'Eaos', 'Naw': 4, 'Vu': 0.92, 'G': 85, 'W0grund': 1.2, 'Info_Code': 1})
root = row('', {'Info_Code': 1, 'Version': '1.05', 'Info': 'Beispiel der Struktur 15', 'MaxAutoInc': 5000},
           {'WagenKatalog': [wtype], 'Ablaeufe': [run], 'Projekten': [project]})
root = root.replace('<ROW ', '<ROW ', 1)
text = ('<?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0"><METADATA>' + fields('') +
        '</METADATA><ROWDATA>' + root + '</ROWDATA></DATAPACKET>')
sys.stdout.write(text)

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>DamagedCopies</name>
    <message>
        <source>%1 (vom %2)</source>
        <translation>%1 (from %2)</translation>
    </message>
    <message>
        <source>Neben dem Protokoll liegt eine beschädigte Protokolldatei, die beiseitegelegt wurde: %1. Sie enthält Daten früherer Läufe.</source>
        <translation>A damaged record file was set aside beside the record: %1. It holds data from earlier runs.</translation>
    </message>
    <message>
        <source>Neben dem Protokoll liegen %1 beschädigte Protokolldateien, die beiseitegelegt wurden: %2. Sie enthalten Daten früherer Läufe.</source>
        <translation>%1 damaged record files were set aside beside the record: %2. They hold data from earlier runs.</translation>
    </message>
    <message>
        <source>Das lässt sich nicht rückgängig machen.</source>
        <translation>This cannot be undone.</translation>
    </message>
    <message>
        <source>Soll die beschädigte Protokolldatei
%1
mit allen ihren Daten endgültig gelöscht werden?</source>
        <translation>Delete the damaged record file
%1
with all its data permanently?</translation>
    </message>
    <message>
        <source>Sollen die %1 beschädigten Protokolldateien
%2
mit allen ihren Daten endgültig gelöscht werden?</source>
        <translation>Delete the %1 damaged record files
%2
with all their data permanently?</translation>
    </message>
</context>
<context>
    <name>RecordChart</name>
    <message>
        <source>Erreichte Position</source>
        <translation>Position reached</translation>
    </message>
    <message>
        <source>Reaktionszeit (Median, ms)</source>
        <translation>Reaction time (median, ms)</translation>
    </message>
    <message>
        <source>Beginn des Laufs</source>
        <translation>Start of the run</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Reaktionszeit (ms)</source>
        <translation>Reaction time (ms)</translation>
    </message>
</context>
<context>
    <name>RecordReport</name>
    <message>
        <source>Notiz: %1</source>
        <translation>Note: %1</translation>
    </message>
    <message>
        <source>erstellt am %1, %2 Uhr</source>
        <translation>created on %1 at %2</translation>
    </message>
    <message>
        <source>Keine Läufe.</source>
        <translation>No runs.</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>%1, Fortsetzung: %2</source>
        <translation>%1, continued: %2</translation>
    </message>
    <message>
        <source>Siravel 4 – Sitzungsprotokoll</source>
        <translation>Siravel 4 – Session record</translation>
    </message>
    <message>
        <source>Siravel 4 – Sitzungsprotokoll – Patient %1</source>
        <translation>Siravel 4 – Session record – Patient %1</translation>
    </message>
    <message>
        <source>Sitzungsprotokoll</source>
        <translation>Session record</translation>
    </message>
    <message>
        <source>Sitzungsprotokoll – Patient %1</source>
        <translation>Session record – Patient %1</translation>
    </message>
    <message>
        <source>Der Bericht konnte nicht gespeichert werden:
%1
%2</source>
        <translation>The report could not be saved:
%1
%2</translation>
    </message>
    <message>
        <source>Der Bericht konnte nicht erstellt werden:
%1</source>
        <translation>The report could not be created:
%1</translation>
    </message>
</context>
<context>
    <name>RecordTexts</name>
    <message>
        <source>Nach Links</source>
        <translation>To the left</translation>
    </message>
    <message>
        <source>Nach Rechts</source>
        <translation>To the right</translation>
    </message>
    <message>
        <source>Reize sind gleich schnell</source>
        <translation>All stimuli equally fast</translation>
    </message>
    <message>
        <source>Reize sind unterschiedlich schnell</source>
        <translation>Stimuli at varied speeds</translation>
    </message>
    <message>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Stern</source>
        <translation>Star</translation>
    </message>
    <message>
        <source>Drache</source>
        <translation>Kite</translation>
    </message>
    <message>
        <source>Smiley</source>
        <translation>Smiley</translation>
    </message>
    <message>
        <source>an</source>
        <translation>on</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>%1 an Position %2, Reaktionszeit %3</source>
        <translation>%1 at position %2, reaction time %3</translation>
    </message>
    <message>
        <source>%1 an Position %2</source>
        <translation>%1 at position %2</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Dauer</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Beendet</source>
        <translation>Ended</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Bewegte Reize</source>
        <translation>Moving stimuli</translation>
    </message>
    <message>
        <source>Laufrichtung</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Geschw.</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Alertness</source>
        <translation>Alertness</translation>
    </message>
    <message>
        <source>Treffer</source>
        <translation>Hits</translation>
    </message>
    <message>
        <source>Ausgelassen</source>
        <translation>Missed</translation>
    </message>
    <message>
        <source>Fehlreaktionen</source>
        <translation>False alarms</translation>
    </message>
    <message>
        <source>Reaktionszeit</source>
        <translation>Reaction time</translation>
    </message>
    <message>
        <source>Patientencode</source>
        <translation>Patient code</translation>
    </message>
    <message>
        <source>Position %1 / %2</source>
        <translation>Position %1 / %2</translation>
    </message>
    <message>
        <source>Lauf %1 am %2 um %3 Uhr (UTC%4), Dauer %5, beendet: %6</source>
        <translation>Run %1 on %2 at %3 (UTC%4), duration %5, ended: %6</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Hintergrund: %1 (Nr. %2)</source>
        <translation>Background: %1 (no. %2)</translation>
    </message>
    <message>
        <source>Bewegte Reize: %1 (Nr. %2)</source>
        <translation>Moving stimuli: %1 (no. %2)</translation>
    </message>
    <message>
        <source>Laufrichtung: %1</source>
        <translation>Direction: %1</translation>
    </message>
    <message>
        <source>Geschwindigkeit: %1</source>
        <translation>Speed: %1</translation>
    </message>
    <message>
        <source>Anzahl der Reize: %1</source>
        <translation>Number of stimuli: %1</translation>
    </message>
    <message>
        <source>Gleich oder verschieden: %1</source>
        <translation>Same or varied speeds: %1</translation>
    </message>
    <message>
        <source>Darbietungszeit: %1</source>
        <translation>Presentation time: %1</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>unbegrenzt</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>Alertnessreiz: %1</source>
        <translation>Alertness figure: %1</translation>
    </message>
    <message>
        <source>Verfolger: %1</source>
        <translation>Pursuit target: %1</translation>
    </message>
    <message>
        <source>Zeit einblenden: %1</source>
        <translation>Time overlay: %1</translation>
    </message>
    <message>
        <source>Profil: %1</source>
        <translation>Profile: %1</translation>
    </message>
    <message>
        <source>keines</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Sequenz: %1</source>
        <translation>Sequence: %1</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Alertness (%1)</source>
        <translation>Alertness (%1)</translation>
    </message>
    <message>
        <source>Erreichte Position %1 / %2</source>
        <translation>Position reached: %1 / %2</translation>
    </message>
    <message>
        <source>Treffer: %1, ausgelassen: %2, Fehlreaktionen: %3</source>
        <translation>Hits: %1, missed: %2, false alarms: %3</translation>
    </message>
    <message>
        <source>Reaktionszeit (Median): %1</source>
        <translation>Reaction time (median): %1</translation>
    </message>
    <message>
        <source>keine Treffer</source>
        <translation>no hits</translation>
    </message>
    <message>
        <source>Sequenz: %1 (%2 s)</source>
        <translation>Sequence: %1 (%2 s)</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>Course of the run</translation>
    </message>
    <message>
        <source>keine Änderungen und keine Alertnessereignisse</source>
        <translation>no changes and no alertness events</translation>
    </message>
    <message>
        <source>Bilder: %1, Abstand im Median %2, 99 %: %3, höchstens %4; über 50 ms: %5, über 100 ms: %6</source>
        <translation>Frames: %1, median interval %2, 99th percentile %3, longest %4; over 50 ms: %5, over 100 ms: %6</translation>
    </message>
    <message>
        <source>Zeichenfläche: %1, %2 × %3</source>
        <translation>Canvas: %1, %2 × %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>RecordWindow</name>
    <message>
        <source>1 Lauf</source>
        <translation>1 run</translation>
    </message>
    <message>
        <source>%1 Läufe</source>
        <translation>%1 runs</translation>
    </message>
    <message>
        <source>Siravel 4 - Sitzungsprotokoll (nur lesen)</source>
        <translation>Siravel 4 - Session record (read only)</translation>
    </message>
    <message>
        <source>Siravel 4 - Sitzungsprotokoll</source>
        <translation>Siravel 4 - Session record</translation>
    </message>
    <message>
        <source>Sitzungsprotokoll</source>
        <translation>Session record</translation>
    </message>
    <message>
        <source>Profil:</source>
        <translation>Profile:</translation>
    </message>
    <message>
        <source>Teil des Profilnamens</source>
        <translation>Part of the profile name</translation>
    </message>
    <message>
        <source>Patient:</source>
        <translation>Patient:</translation>
    </message>
    <message>
        <source>Patientencode</source>
        <translation>Patient code</translation>
    </message>
    <message>
        <source>vom</source>
        <translation>from</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Einzelheiten des Laufs</source>
        <translation>Details of the run</translation>
    </message>
    <message>
        <source>frei, kein Name</source>
        <translation>free text, no name</translation>
    </message>
    <message>
        <source>Notiz</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Exportieren …</source>
        <translation>Export …</translation>
    </message>
    <message>
        <source>Bericht als PDF …</source>
        <translation>Report as PDF …</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Patient für neue Läufe:</source>
        <translation>Patient for new runs:</translation>
    </message>
    <message>
        <source>Patientencode, kein Name</source>
        <translation>Patient code, no name</translation>
    </message>
    <message>
        <source>Profil enthält „%1“</source>
        <translation>Profile contains “%1”</translation>
    </message>
    <message>
        <source>Patient „%1“</source>
        <translation>Patient “%1”</translation>
    </message>
    <message>
        <source>vom %1</source>
        <translation>from %1</translation>
    </message>
    <message>
        <source>bis %1</source>
        <translation>to %1</translation>
    </message>
    <message>
        <source>Alle Läufe</source>
        <translation>All runs</translation>
    </message>
    <message>
        <source>Keine Läufe</source>
        <translation>No runs</translation>
    </message>
    <message>
        <source>Diese Notiz ist länger als %1 Zeichen und wird hier nur zum Teil gezeigt; ändern lässt sie sich nicht. Der Export enthält sie ganz.</source>
        <translation>This note is longer than %1 characters and is shown here only in part; it cannot be changed. The export contains all of it.</translation>
    </message>
    <message>
        <source>Eine Notiz hat höchstens %1 Zeichen; der Rest wurde nicht übernommen.</source>
        <translation>A note holds at most %1 characters; the rest was not kept.</translation>
    </message>
    <message>
        <source>Soll der Lauf vom %1 um %2 Uhr mit allen seinen Daten endgültig gelöscht werden?</source>
        <translation>Delete the run of %1 at %2 with all its data permanently?</translation>
    </message>
    <message>
        <source>Sollen die %1 ausgewählten Läufe mit allen ihren Daten endgültig gelöscht werden?</source>
        <translation>Delete the %1 selected runs with all their data permanently?</translation>
    </message>
    <message>
        <source>Das lässt sich nicht rückgängig machen.</source>
        <translation>This cannot be undone.</translation>
    </message>
    <message>
        <source>Sitzungsprotokoll-%1.%2</source>
        <translation>Session-record-%1.%2</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)|*.csv|Excel-Arbeitsmappe (*.xlsx)|*.xlsx</source>
        <translation>CSV files (*.csv)|*.csv|Excel workbook (*.xlsx)|*.xlsx</translation>
    </message>
    <message>
        <source>PDF-Dateien (*.pdf)|*.pdf</source>
        <translation>PDF files (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>Beschädigte Datei löschen …</source>
        <translation>Delete damaged file …</translation>
    </message>
    <message>
        <source>Beschädigte Dateien löschen …</source>
        <translation>Delete damaged files …</translation>
    </message>
    <message>
        <source>Notiz und Patientencode konnten nicht gespeichert werden.
%1</source>
        <translation>The note and the patient code could not be saved.
%1</translation>
    </message>
    <message>
        <source>Die Läufe konnten nicht gelöscht werden.
%1</source>
        <translation>The runs could not be deleted.
%1</translation>
    </message>
    <message>
        <source>Die Datei
%1
gibt es schon. Soll sie ersetzt werden?</source>
        <translation>The file
%1
already exists. Replace it?</translation>
    </message>
    <message>
        <source>Die Dateien
%1
gibt es schon. Sollen sie ersetzt werden?</source>
        <translation>The files
%1
already exist. Replace them?</translation>
    </message>
    <message>
        <source>Der Export ist fehlgeschlagen:
%1</source>
        <translation>The export failed:
%1</translation>
    </message>
    <message>
        <source>Protokoll erfolgreich exportiert!
%1 mit den Alertnessereignissen in
%2</source>
        <translation>Record exported successfully!
%1 with the alertness events to
%2</translation>
    </message>
    <message>
        <source>Protokoll erfolgreich exportiert!
%1 in
%2
Alertnessereignisse in
%3</source>
        <translation>Record exported successfully!
%1 to
%2
Alertness events to
%3</translation>
    </message>
    <message>
        <source>Bericht erfolgreich gespeichert!
%1</source>
        <translation>Report saved successfully!
%1</translation>
    </message>
    <message>
        <source>Die beschädigte Protokolldatei konnte nicht gelöscht werden:
%1</source>
        <translation>The damaged record file could not be deleted:
%1</translation>
    </message>
</context>
</TS>

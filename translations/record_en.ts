<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AlertnessEvent</name>
    <message>
        <source>Treffer</source>
        <translation>Hit</translation>
    </message>
    <message>
        <source>Ausgelassen</source>
        <translation>Missed</translation>
    </message>
    <message>
        <source>Fehlreaktion</source>
        <translation>False alarm</translation>
    </message>
    <message>
        <source>offen</source>
        <translation>Unanswered</translation>
    </message>
</context>
<context>
    <name>ChangeKind</name>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Reizart</source>
        <translation>Stimulus kind</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Verfolger</source>
        <translation>Pursuit target</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Alertness</source>
        <translation>Alertness</translation>
    </message>
</context>
<context>
    <name>RecordExport</name>
    <message>
        <source>Lauf</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Beginn</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Dauer (s)</source>
        <translation>Duration (s)</translation>
    </message>
    <message>
        <source>Beendet durch</source>
        <translation>Ended by</translation>
    </message>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Hintergrund Nr.</source>
        <translation>Background no.</translation>
    </message>
    <message>
        <source>Reizart</source>
        <translation>Stimulus kind</translation>
    </message>
    <message>
        <source>Reizart Nr.</source>
        <translation>Stimulus kind no.</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Darbietungszeit (min)</source>
        <translation>Presentation time (min)</translation>
    </message>
    <message>
        <source>Richtung Nr.</source>
        <translation>Direction no.</translation>
    </message>
    <message>
        <source>Geschwindigkeiten Nr.</source>
        <translation>Speed variation no.</translation>
    </message>
    <message>
        <source>Alertness Nr.</source>
        <translation>Alertness no.</translation>
    </message>
    <message>
        <source>Verfolger</source>
        <translation>Pursuit target</translation>
    </message>
    <message>
        <source>Zeit einblenden</source>
        <translation>Show time</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Sequenz</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>Alertness am Ende</source>
        <translation>Alertness at the end</translation>
    </message>
    <message>
        <source>Erreichte Position</source>
        <translation>Position reached</translation>
    </message>
    <message>
        <source>Positionen</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>Reaktionen</source>
        <translation>Responses</translation>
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
        <source>Median Reaktionszeit (ms)</source>
        <translation>Median reaction time (ms)</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Bilder</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>Bildabstand Median (ms)</source>
        <translation>Frame interval median (ms)</translation>
    </message>
    <message>
        <source>Bildabstand P99 (ms)</source>
        <translation>Frame interval P99 (ms)</translation>
    </message>
    <message>
        <source>Bildabstand max. (ms)</source>
        <translation>Frame interval max. (ms)</translation>
    </message>
    <message>
        <source>Bildabstände über 50 ms</source>
        <translation>Frame intervals over 50 ms</translation>
    </message>
    <message>
        <source>Bildabstände über 100 ms</source>
        <translation>Frame intervals over 100 ms</translation>
    </message>
    <message>
        <source>Zeichenfläche</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Änderungen</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>Sequenzeinträge</source>
        <translation>Sequence entries</translation>
    </message>
    <message>
        <source>Notiz</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Patientencode</source>
        <translation>Patient code</translation>
    </message>
    <message>
        <source>Beginn des Laufs</source>
        <translation>Start of run</translation>
    </message>
    <message>
        <source>Art</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Zeit (ms)</source>
        <translation>Time (ms)</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Reaktionszeit (ms)</source>
        <translation>Reaction time (ms)</translation>
    </message>
    <message>
        <source>Sitzungsprotokoll</source>
        <translation>Session record</translation>
    </message>
    <message>
        <source>Läufe</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Alertnessereignisse</source>
        <translation>Alertness events</translation>
    </message>
</context>
<context>
    <name>RunEnd</name>
    <message>
        <source>läuft</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Darbietungszeit</source>
        <translation>Presentation time</translation>
    </message>
    <message>
        <source>Programm geschlossen</source>
        <translation>Program closed</translation>
    </message>
    <message>
        <source>unterbrochen</source>
        <translation>Interrupted</translation>
    </message>
</context>
<context>
    <name>StoreReport</name>
    <message>
        <source>Lauf ab %1, %2 s</source>
        <translation>Run from %1, %2 s</translation>
    </message>
    <message>
        <source>Das Protokoll %1 kann nicht gelesen werden%2.</source>
        <translation>The record %1 cannot be read%2.</translation>
    </message>
    <message>
        <source>Die Protokolldatei %1 war beschädigt%2.
Sie wurde umbenannt in %3;
ein neues Protokoll wurde begonnen.</source>
        <translation>The record file %1 was damaged%2.
It was renamed to %3;
a new record was started.</translation>
    </message>
    <message>
        <source>Das Protokoll %1 kann nicht geschrieben werden%2.
Die Darbietungen laufen, werden aber nicht protokolliert.</source>
        <translation>The record %1 cannot be written%2.
Presentations run but are not recorded.</translation>
    </message>
    <message>
        <source>Die Protokolldatei %1 stammt von einer neueren Programmversion%2.
Sie bleibt unverändert; die Darbietungen werden nicht protokolliert.</source>
        <translation>The record file %1 comes from a newer version of the program%2.
It is left unchanged; presentations are not recorded.</translation>
    </message>
    <message>
        <source>Das Protokoll %1 konnte nicht weitergeschrieben werden%2.
Die Darbietungen laufen weiter; das Schreiben wird wiederholt.</source>
        <translation>The record %1 could not be written to%2.
Presentations continue; writing will be retried.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist kein Sitzungsprotokoll dieses Programms%2.
Sie bleibt unverändert; die Darbietungen werden nicht protokolliert.</source>
        <translation>The file %1 is not a session record of this program%2.
It is left unchanged; presentations are not recorded.</translation>
    </message>
    <message>
        <source>Die Protokolldatei %1 ist beschädigt%2.
Sie bleibt unverändert.</source>
        <translation>The record file %1 is damaged%2.
It is left unchanged.</translation>
    </message>
    <message>
        <source>Beim Programmende konnte das Protokoll %1 nicht mehr geschrieben werden%2.
Nicht gespeichert:
%3</source>
        <translation>When the program ended, the record %1 could no longer be written%2.
Not saved:
%3</translation>
    </message>
    <message>
        <source>Beim letzten Programmende konnte das Protokoll nicht mehr geschrieben werden.
Nicht gespeichert:
%1</source>
        <translation>When the program last ended, the record could no longer be written.
Not saved:
%1</translation>
    </message>
</context>
</TS>

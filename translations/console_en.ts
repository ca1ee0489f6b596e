<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ConsoleTexts</name>
    <message>
        <source>Laufzeit</source>
        <translation>Elapsed time</translation>
    </message>
    <message>
        <source>Restzeit</source>
        <translation>Time left</translation>
    </message>
    <message>
        <source>unbegrenzt</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>Sequenz</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>%1 (%2 von %3), noch %4</source>
        <translation>%1 (%2 of %3), %4 left</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Bewegte Reize</source>
        <translation>Moving stimuli</translation>
    </message>
    <message>
        <source>Richtung</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Anzahl der Reize</source>
        <translation>Number of stimuli</translation>
    </message>
    <message>
        <source>Verfolger</source>
        <translation>Pursuit target</translation>
    </message>
    <message>
        <source>Zeitanzeige</source>
        <translation>Time display</translation>
    </message>
    <message>
        <source>ein</source>
        <translation>on</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Alertness</source>
        <translation>Alertness</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Darbietungen</source>
        <translation>Presentations</translation>
    </message>
    <message>
        <source>Treffer</source>
        <translation>Hits</translation>
    </message>
    <message>
        <source>Verpasst</source>
        <translation>Missed</translation>
    </message>
    <message>
        <source>Fehlalarme</source>
        <translation>False alarms</translation>
    </message>
    <message>
        <source>Letzte Reaktion</source>
        <translation>Last reaction</translation>
    </message>
    <message>
        <source>Median der Reaktionen</source>
        <translation>Median reaction</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
</context>
<context>
    <name>ConsoleWindow</name>
    <message>
        <source>Hintergrund zurück (←)</source>
        <translation>Previous background (←)</translation>
    </message>
    <message>
        <source>Hintergrund vor (→)</source>
        <translation>Next background (→)</translation>
    </message>
    <message>
        <source>Reize vor (↑)</source>
        <translation>Next stimuli (↑)</translation>
    </message>
    <message>
        <source>Reize zurück (↓)</source>
        <translation>Previous stimuli (↓)</translation>
    </message>
    <message>
        <source>Alertness ein/aus (A)</source>
        <translation>Alertness on/off (A)</translation>
    </message>
    <message>
        <source>Verfolger ein/aus (V)</source>
        <translation>Pursuit target on/off (V)</translation>
    </message>
    <message>
        <source>Zeit ein/aus (Z)</source>
        <translation>Time on/off (Z)</translation>
    </message>
    <message>
        <source>Schneller (+)</source>
        <translation>Faster (+)</translation>
    </message>
    <message>
        <source>Langsamer (-)</source>
        <translation>Slower (-)</translation>
    </message>
    <message>
        <source>Mehr Reize (M)</source>
        <translation>More stimuli (M)</translation>
    </message>
    <message>
        <source>Weniger Reize (W)</source>
        <translation>Fewer stimuli (W)</translation>
    </message>
    <message>
        <source>Tastaturkommandos (H)</source>
        <translation>Key commands (H)</translation>
    </message>
    <message>
        <source>Beenden (Esc)</source>
        <translation>Stop (Esc)</translation>
    </message>
    <message>
        <source>Siravel 4 - Laufende Darbietung</source>
        <translation>Siravel 4 - Current presentation</translation>
    </message>
    <message>
        <source>Laufende Darbietung</source>
        <translation>Current presentation</translation>
    </message>
    <message>
        <source>Darbietung</source>
        <translation>Presentation</translation>
    </message>
    <message>
        <source>Alertness</source>
        <translation>Alertness</translation>
    </message>
    <message>
        <source>Notiz zum Lauf</source>
        <translation>Note on the run</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>PanelProfiles</name>
    <message>
        <source>JSON Profile|*.json</source>
        <translation>JSON profiles|*.json</translation>
    </message>
    <message>
        <source>Der Ordner für Profile und Sequenzen kann nicht angelegt werden:<byte value="xd"/>
%1</source>
        <translation>The folder for profiles and sequences cannot be created:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>MeinProfil.json</source>
        <translation>MyProfile.json</translation>
    </message>
    <message>
        <source>Profil erfolgreich gespeichert!</source>
        <translation>Profile saved.</translation>
    </message>
    <message>
        <source>Sequenz-Dateien (*.seq)|*.seq|Alle Dateien|*.*</source>
        <translation>Sequence files (*.seq)|*.seq|All files|*.*</translation>
    </message>
    <message>
        <source>Automatisierte Sequenz laden</source>
        <translation>Load automated sequence</translation>
    </message>
    <message>
        <source>Ungültige Typumwandlung.</source>
        <translation>The sequence file holds a value of the wrong type.</translation>
    </message>
    <message>
        <source>Keine gültigen Einträge in der Playlist gefunden.</source>
        <translation>No valid entries found in the sequence.</translation>
    </message>
    <message>
        <source>%1 Einträge in der Sequenz geladen. Start!</source>
        <translation>Entries loaded from the sequence: %1. Starting.</translation>
    </message>
    <message>
        <source>Sequenz beendet: Keine der Profil-Dateien wurde gefunden.</source>
        <translation>Sequence ended: none of its profile files was found.</translation>
    </message>
    <message>
        <source>Sequenz beendet: Keine der Profil-Dateien konnte gelesen werden.</source>
        <translation>Sequence ended: none of its profile files could be read.</translation>
    </message>
</context>
<context>
    <name>PanelWindow</name>
    <message>
        <source>Patient für neue Läufe:</source>
        <translation>Patient for new runs:</translation>
    </message>
    <message>
        <source>Patientencode, kein Name</source>
        <translation>Patient code, not a name</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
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
        <source>Darbeitungszeit in min: unbegrenzt</source>
        <translation>Presentation time in min: unlimited</translation>
    </message>
    <message>
        <source>Geschwindigkeit: %1</source>
        <translation>Speed: %1</translation>
    </message>
    <message>
        <source>Anzahl der Sprites: %1</source>
        <translation>Number of stimuli: %1</translation>
    </message>
    <message>
        <source>Darbietungszeit in min: unbegrenzt</source>
        <translation>Presentation time in min: unlimited</translation>
    </message>
    <message>
        <source>Darbietungszeit in min: %1</source>
        <translation>Presentation time in min: %1</translation>
    </message>
    <message>
        <source>Siravel 4 – Version 4.0</source>
        <translation>Siravel 4 – Version 4.0</translation>
    </message>
    <message>
        <source>Hintergründe</source>
        <translation>Backgrounds</translation>
    </message>
    <message>
        <source>Bewegte Reize</source>
        <translation>Moving stimuli</translation>
    </message>
    <message>
        <source>Laufrichtung</source>
        <translation>Direction of motion</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Quit program</translation>
    </message>
    <message>
        <source>Gleich oder verschieden</source>
        <translation>Equal or varied speeds</translation>
    </message>
    <message>
        <source>Alertnessreiz</source>
        <translation>Alertness stimulus</translation>
    </message>
    <message>
        <source>Profil speichern</source>
        <translation>Save profile</translation>
    </message>
    <message>
        <source>Profil laden</source>
        <translation>Load profile</translation>
    </message>
    <message>
        <source>Sequenz laden</source>
        <translation>Load sequence</translation>
    </message>
    <message>
        <source>Sequenz erzeugen</source>
        <translation>Create sequence</translation>
    </message>
    <message>
        <source>Tastaturkomandos</source>
        <translation>Key commands</translation>
    </message>
    <message>
        <source>Verfolger an/ aus</source>
        <translation>Pursuit target</translation>
    </message>
    <message>
        <source>Zeit einblenden an/ aus</source>
        <translation>Show elapsed time</translation>
    </message>
    <message>
        <source>Protokoll</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>TASTATURKOMMANDOS: </source>
        <translation>KEYBOARD COMMANDS:</translation>
    </message>
    <message>
        <source>Pfeiltasten: Hintergrund und Bewegte Reize ändern</source>
        <translation>Arrow keys: change background and moving stimuli</translation>
    </message>
    <message>
        <source>A: Alertness ein/ aus</source>
        <translation>A: alertness stimulus on/off</translation>
    </message>
    <message>
        <source>V: Verfolger ein/aus</source>
        <translation>V: pursuit target on/off</translation>
    </message>
    <message>
        <source>Z: Zeit ein/aus</source>
        <translation>Z: elapsed time on/off</translation>
    </message>
    <message>
        <source>+/- : Reize schneller oder langsamer</source>
        <translation>+/- : stimuli faster or slower</translation>
    </message>
    <message>
        <source>M: Mehr Reize erzeugen</source>
        <translation>M: more stimuli</translation>
    </message>
    <message>
        <source>W: Weniger Reize erzeugen</source>
        <translation>W: fewer stimuli</translation>
    </message>
    <message>
        <source>H: Dieses Hilfsfenster anzeigen</source>
        <translation>H: show this help window</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Bildschirm</source>
        <translation>Screen</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Siravel 4 - Sequenzmanager</source>
        <translation>Siravel 4 - Sequence manager</translation>
    </message>
    <message>
        <source>Vorhandene  Profile</source>
        <translation>Available profiles</translation>
    </message>
    <message>
        <source>Geplante Reihenfolge</source>
        <translation>Planned order</translation>
    </message>
    <message>
        <source>Zeit zwischen
Profilen (in Sek.)</source>
        <translation>Time between
profiles (in s)</translation>
    </message>
    <message>
        <source>Sequenzmanager</source>
        <translation>Sequences</translation>
    </message>
    <message>
        <source>Zur Sequenz hinzufügen</source>
        <translation>Add to sequence</translation>
    </message>
    <message>
        <source>Profil entfernen</source>
        <translation>Remove profile</translation>
    </message>
    <message>
        <source>Sequenz speichern</source>
        <translation>Save sequence</translation>
    </message>
    <message>
        <source>Profil hoch</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Profil runter</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Bitte fügen Sie mindestens ein Profil zur Sequenz hinzu.</source>
        <translation>Please add at least one profile to the sequence.</translation>
    </message>
    <message>
        <source>Sequenz-Dateien (*.seq)|*.seq</source>
        <translation>Sequence files (*.seq)|*.seq</translation>
    </message>
    <message>
        <source>Sequenz erfolgreich gespeichert!</source>
        <translation>Sequence saved.</translation>
    </message>
</context>
<context>
    <name>WindowRecord</name>
    <message>
        <source>Es wird kein Sitzungsprotokoll geführt.</source>
        <translation>No session record is being kept.</translation>
    </message>
</context>
</TS>

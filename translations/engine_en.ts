<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Backgrounds</name>
    <message>
        <source>Hintergrund %1</source>
        <translation>Picture %1</translation>
    </message>
    <message>
        <source>Hintergrund %1 (fehlt)</source>
        <translation>Picture %1 (n/a)</translation>
    </message>
</context>
<context>
    <name>SpriteKind</name>
    <message>
        <source>Hummel</source>
        <translation>Bumble-bee</translation>
    </message>
    <message>
        <source>Fisch</source>
        <translation>Fish</translation>
    </message>
    <message>
        <source>Schmetterling 1</source>
        <translation>Butterfly 1</translation>
    </message>
    <message>
        <source>Schmetterling 2</source>
        <translation>Butterfly 2</translation>
    </message>
    <message>
        <source>Alphabet</source>
        <translation>Letters</translation>
    </message>
    <message>
        <source>Ziffern</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>Vogel</source>
        <translation>Bird</translation>
    </message>
    <message>
        <source>Smiley</source>
        <translation>Smiley</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Car</translation>
    </message>
    <message>
        <source>Flugzeug</source>
        <translation>Aeroplane</translation>
    </message>
    <message>
        <source>Blasen</source>
        <translation>Bubbles</translation>
    </message>
    <message>
        <source>Luftballons</source>
        <translation>Balloons</translation>
    </message>
    <message>
        <source>Heißluftballons</source>
        <translation>Hot-air balloons</translation>
    </message>
    <message>
        <source>Rakete</source>
        <translation>Rocket</translation>
    </message>
    <message>
        <source>Blumenrad</source>
        <translation>Flower wheel</translation>
    </message>
</context>
</TS>

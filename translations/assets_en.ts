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
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AlertnessReport</name>
    <message>
        <source>Ergebnis Alertness:</source>
        <translation>Alertness result:</translation>
    </message>
    <message>
        <source>Erreichte Position: %1 / %2</source>
        <translation>Position reached: %1 / %2</translation>
    </message>
    <message>
        <source>Reaktionen: %1</source>
        <translation>Responses: %1</translation>
    </message>
    <message>
        <source>Ausgelassen: %1</source>
        <translation>Missed: %1</translation>
    </message>
    <message>
        <source>Fehlreaktionen: %1</source>
        <translation>False responses: %1</translation>
    </message>
</context>
</TS>

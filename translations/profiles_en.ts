<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>IFileStore</name>
    <message>
        <source>%1: Datei zu groß (über %2 KiB)</source>
        <translation>%1: file too large (over %2 KiB)</translation>
    </message>
</context>
</TS>

#!/usr/bin/env python3
"""Fills translations into a .ts file from a table, or lists what is open.

  fill-translations.py FILE.ts --open            prints context<TAB>source of each open entry
  fill-translations.py FILE.ts TABLE.tsv         sets each listed entry's translation

TABLE.tsv has one entry per line: context<TAB>source<TAB>translation, with
\\n standing for a line break and \\r for a carriage return in source and
translation.
"""
import sys
import xml.etree.ElementTree as ET


def text_of(element):
    """The element's text, with lupdate's <byte value="xd"/> for characters XML cannot carry."""
    if element is None:
        return None
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def set_text(element, text):
    """Sets the element's text, writing a CR as lupdate does."""
    for child in list(element):
        element.remove(child)
    pieces = text.split("\r")
    element.text = pieces[0]
    for piece in pieces[1:]:
        byte = ET.SubElement(element, "byte", {"value": "xd"})
        byte.tail = piece


def load(path):
    tree = ET.parse(path)
    return tree, tree.getroot()


def escape(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t").replace("\r", "\\r")


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    path = sys.argv[1]
    tree, root = load(path)
    if sys.argv[2] == "--open":
        for context in root.iter("context"):
            for message in context.iter("message"):
                t = message.find("translation")
                if t is None or t.get("type") in ("unfinished",):
                    print(f"{context.findtext('name')}\t{escape(text_of(message.find('source')))}")
        return 0
    wanted = {}
    with open(sys.argv[2], encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line.strip():
                continue
            parts = line.split("\t")
            if len(parts) != 3:
                print(f"{sys.argv[2]}:{number}: needs context, source and translation", file=sys.stderr)
                return 1
            wanted[(parts[0], unescape(parts[1]))] = unescape(parts[2])
    used = set()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, text_of(message.find("source")))
            if key in wanted:
                t = message.find("translation")
                if t is None:
                    t = ET.SubElement(message, "translation")
                t.attrib.pop("type", None)
                set_text(t, wanted[key])
                used.add(key)
    for key in wanted.keys() - used:
        print(f"not in {path}: {key[0]}\t{escape(key[1])}", file=sys.stderr)
    with open(path, "wb") as out:
        out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(out, encoding="utf-8", xml_declaration=False)
        out.write(b"\n")
    return 0 if not (wanted.keys() - used) else 1


if __name__ == "__main__":
    sys.exit(main())

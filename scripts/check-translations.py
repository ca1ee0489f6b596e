#!/usr/bin/env python3
"""Checks that every room's English translation is complete and current.

For each room under src/ the room's texts are extracted again with lupdate
into a copy of translations/<room>_<lang>.ts (or into an empty file where the
room has none). The check fails, naming each text, when a text is new or
untranslated, when a translation no longer has its text in the sources, or
when a room shows texts but has no translation file.  With --update the files
in translations/ are brought up to date in place instead (new texts then
still fail the next check until they are translated).
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def lupdate(tool, room_dir, ts, lang, drop_vanished):
    args = [tool, "-silent", "-locations", "none", "-source-language", "de",
            "-target-language", lang, "-extensions", "h,cpp"]
    if drop_vanished:
        args.append("-no-obsolete")
    args += [room_dir, "-ts", ts]
    done = subprocess.run(args, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"lupdate failed for {room_dir}:\n{done.stdout}{done.stderr}")
    return done.stdout + done.stderr


def problems(ts):
    found = []
    root = ET.parse(ts).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("vanished", "obsolete"):
                found.append(f"{name}: \"{source}\" is no longer in the sources")
            elif kind == "unfinished" or translation is None:
                found.append(f"{name}: \"{source}\" is not translated")
            else:
                forms = translation.findall("numerusform")
                texts = [f.text for f in forms] if forms else [translation.text]
                if any(not t or not t.strip() for t in texts):
                    found.append(f"{name}: \"{source}\" has an empty translation")
    return found


def check_room(tool, source_root, ts_dir, room, lang, update):
    room_dir = os.path.join(source_root, "src", room)
    ts = os.path.join(ts_dir, f"{room}_{lang}.ts")
    if update:
        lupdate(tool, room_dir, ts, lang, drop_vanished=True)
        if not problems(ts) and not any(True for _ in ET.parse(ts).getroot().iter("message")):
            os.remove(ts)
            return []
        return [f"{os.path.relpath(ts, source_root)}: {p}" for p in problems(ts)]
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, f"{room}_{lang}.ts")
        if os.path.exists(ts):
            shutil.copyfile(ts, copy)
        lupdate(tool, room_dir, copy, lang, drop_vanished=False)
        if not os.path.exists(ts):
            if any(True for _ in ET.parse(copy).getroot().iter("message")):
                return [f"src/{room} shows texts but translations/{room}_{lang}.ts is missing"]
            return []
        return [f"translations/{room}_{lang}.ts: {p}" for p in problems(copy)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--lang", default="en")
    parser.add_argument("--stamp", help="touched when the check passes")
    parser.add_argument("--update", action="store_true")
    options = parser.parse_args()

    src = os.path.join(options.source, "src")
    ts_dir = os.path.join(options.source, "translations")
    rooms = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        results = list(pool.map(
            lambda room: check_room(options.lupdate, options.source, ts_dir, room, options.lang, options.update),
            rooms))
    found = [p for r in results for p in r]
    if found:
        print("Translations are not complete:", file=sys.stderr)
        for p in found:
            print("  " + p, file=sys.stderr)
        if options.update:
            print("Translate each entry marked unfinished in the files above.", file=sys.stderr)
            return 0
        print("Bring them up to date with: cmake --build <build> --target update_translations,"
              " then translate each entry marked unfinished.", file=sys.stderr)
        return 1
    if options.stamp:
        with open(options.stamp, "w"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())

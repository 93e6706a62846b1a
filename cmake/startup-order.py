#!/usr/bin/env python3
"""Lists the code sections that run at start-up, for the link to lay out first.

    startup-order.py LINK_MAP CALLGRIND_OUT PROGRAM > startup-order.ld

LINK_MAP is GNU ld's map of PROGRAM (built with -ffunction-sections), CALLGRIND_OUT a
callgrind dump of PROGRAM made with --dump-instr=yes, covering the start to the first
paint. Every code section of which an instruction ran is listed, as input section
descriptions of a linker script, so that the link lays them out together at the front
of the code: the kernel maps a program's pages around each one touched, and start-up
code scattered among code that start-up never runs made nearly the whole file resident.
"""
import bisect
import os
import re
import sys

# Sections of these names hold the code of many functions: they are named with their file.
GENERIC = {".text", ".text.unlikely", ".text.hot", ".text.exit"}


def input_sections(map_path):
    """(address, size, section, file) of each code section placed in the link."""
    sections = []
    one_line = re.compile(r"^ (\.text\S*)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
    name_only = re.compile(r"^ (\.text\S*)$")
    place = re.compile(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
    pending = None
    placed = False  # the map first lists the sections the link discarded
    with open(map_path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not placed:
                placed = line.startswith("Linker script and memory map")
                continue
            if pending:
                m = place.match(line)
                if m:
                    sections.append((int(m[1], 16), int(m[2], 16), pending, m[3]))
                pending = None
                continue
            m = one_line.match(line)
            if m:
                sections.append((int(m[2], 16), int(m[3], 16), m[1], m[4]))
                continue
            m = name_only.match(line)
            if m:
                pending = m[1]
    return sorted(s for s in sections if s[1] > 0)


def executed(callgrind_path, program):
    """Addresses of the instructions run in `program`, as callgrind records them."""
    names = {}
    current = None
    last = 0
    found = set()
    with open(callgrind_path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            if line.startswith(("ob=", "cob=")):
                spec = line.split("=", 1)[1].strip()
                m = re.match(r"\((\d+)\)(?: (.*))?$", spec)
                name = spec
                if m:
                    if m[2]:
                        names[m[1]] = m[2]
                    name = names.get(m[1], "")
                if line.startswith("ob="):
                    current = name
                continue
            head = line[:1]
            if not head or head not in "0123456789+-*":
                continue
            token = line.split(None, 1)[0]
            if token.startswith("0x"):
                last = int(token, 16)
            elif head == "+":
                last += int(token[1:], 16 if token[1:].startswith("0x") else 10)
            elif head == "-":
                last -= int(token[1:], 16 if token[1:].startswith("0x") else 10)
            elif token != "*":
                last = int(token)
            if current and os.path.realpath(current) == program:
                found.add(last)
    return found


def pattern(section, file):
    if section not in GENERIC:
        return f"*({section})"
    # An archive member is written "archive(member)" in the map, "archive:member" in a script.
    m = re.match(r"^(.*)\((.*)\)$", file)
    where = f"*{os.path.basename(m[1])}:{m[2]}" if m else f"*{os.path.basename(file)}"
    return f"{where}({section})"


def main():
    map_path, callgrind_path, program = sys.argv[1:4]
    sections = input_sections(map_path)
    starts = [s[0] for s in sections]
    ran = executed(callgrind_path, os.path.realpath(program))
    if not ran:
        sys.exit(f"error: {callgrind_path} holds no instruction of {program}")
    hot = set()
    for address in ran:
        i = bisect.bisect_right(starts, address) - 1
        if i >= 0 and address < sections[i][0] + sections[i][1]:
            if sections[i][2] != ".text.startup" and not re.search(r"crt1\.o|crtbeginS\.o", sections[i][3]):
                hot.add(pattern(sections[i][2], sections[i][3]))
    if len(hot) < 100:
        sys.exit(f"error: only {len(hot)} sections ran: is {program} built with -ffunction-sections?")
    print("/* The code sections that run from exec to the first paint, laid out first. Written")
    print("   by cmake/startup-order.sh from a run of the probe: write it anew after larger")
    print("   changes (code missing from it still runs, from pages start-up need not map). */")
    print("*crt1.o(.text) *crtbeginS.o(.text)")
    print("*(.text.startup .text.startup.*)")
    for line in sorted(hot):
        print(line)


if __name__ == "__main__":
    main()

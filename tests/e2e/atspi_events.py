#!/usr/bin/python3
"""Writes every text event on the accessibility bus to a file, one line each, as it
comes: what a listener beside a screen reader is told of the text of each control.

    atspi_events.py OUT_FILE   (started by orca_walk.py; ends when killed)

Each line: the event type, the source's role and name, its two numbers and its data,
separated by tabs. A line READY is written once the listener is registered."""

import sys

import pyatspi

out = open(sys.argv[1], "w", encoding="utf-8", buffering=1)


def record(event):
    try:
        role, name = event.source.getRoleName(), event.source.name
    except Exception:  # the source may be gone by now
        role, name = "?", "?"
    out.write("\t".join([event.type, role, name, str(event.detail1), str(event.detail2), str(event.any_data)]) + "\n")


pyatspi.Registry.registerEventListener(record, "object:text-changed", "object:text-caret-moved",
                                       "object:text-selection-changed")
out.write("READY\n")
pyatspi.Registry.start()

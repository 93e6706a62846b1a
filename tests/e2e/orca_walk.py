#!/usr/bin/python3
"""Walks the window as a screen-reader user would and checks what Orca says.

Each row of STEPS does one thing (keys through xdotool, or an action through AT-SPI
where no key reaches) and lists what Orca must say in answer: the focused control's
name and role, its state and its value, in that order. A step ends when Orca has
handled a Shift press sent after it (its own log line), so everything Orca said for
the step lies between the step's start and that line. A failing row prints it all.
Rows done by an action, where no focus follows, also check what the bus shows.

    orca_walk.py OUT_DIR SHOWCASE [--dump]   (run by orca_test.sh, on its own buses)
"""

import os
import pty
import re
import subprocess
import sys
import threading
import time

import pyatspi

OUT, APP = sys.argv[1], sys.argv[2]
EVENTS = os.path.join(OUT, "events.log")  # the text events on the bus (atspi_events.py)
TIMEOUT = float(os.environ.get("ORCA_STEP_TIMEOUT", "8"))  # seconds Orca may take for one step
TITLE = "What New in the ZCL for Zentrix and Morvane 2009"


class OrcaLog:
    """Orca's debug output, read as it comes and copied to OUT/orca.log.

    Orca writes its debug file through a block buffer, so a plain file shows a line
    only kilobytes later; a terminal is written line by line, so Orca gets one."""

    # The utterance, then the voice it is said in, where Orca names one.
    SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)' ?(?:\{[^{}]*\})?$")

    def __init__(self):
        self.lines = []
        self._lock = threading.Lock()
        self._master, slave = pty.openpty()
        self.tty = os.ttyname(slave)
        self._copy = open(os.path.join(OUT, "orca.log"), "w", encoding="utf-8")
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        rest = b""
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                return
            if not chunk:
                return
            parts = (rest + chunk).split(b"\n")
            rest = parts.pop()
            text = [p.decode("utf-8", "replace").rstrip("\r") for p in parts]
            with self._lock:
                self.lines.extend(text)
            self._copy.write("".join(t + "\n" for t in text))
            self._copy.flush()

    def snapshot(self):
        with self._lock:
            return list(self.lines)

    def wait(self, found, start, what, timeout=None):
        """Waits until found(lines, start) gives an index; returns it."""
        deadline = time.monotonic() + (timeout or TIMEOUT)
        while True:
            at = found(self.snapshot(), start)
            if at is not None:
                return at
            if time.monotonic() > deadline:
                raise TimeoutError(what)
            time.sleep(0.02)

    def speech(self, start, end):
        """What Orca said between two lines, without its echo of the keys we pressed."""
        lines = self.snapshot()
        said = []
        for i in range(start, min(end, len(lines))):
            m = self.SPEECH.search(lines[i])
            if not m:
                continue
            before = " ".join(lines[max(0, i - 3):i])
            if "Presenting keyboard event" in before:
                continue
            said.append(m.group(1).strip())
        return said


log = OrcaLog()


def line_matching(pattern):
    rx = re.compile(pattern)

    def found(lines, start):
        for i in range(start, len(lines)):
            if rx.search(lines[i]):
                return i + 1
        return None

    return found


def keys(*names):
    def act():
        for name in names:
            subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)

    act.__doc__ = " ".join(names)
    return act


# --- AT-SPI: what the keyboard cannot reach -------------------------------------------


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Showcase":
            return app
    raise LookupError("Showcase is not on the accessibility bus")


_found = {}


def find(name, role, root=None):
    """The first object of that name and role (depth first, as Orca shows them).
    Walking the tree over the bus is slow: what was found once is kept."""
    key = (name, role, root.name if root else None)
    hit = _found.get(key)
    if hit is not None:
        return hit
    hit = pyatspi.findDescendant(root or application(),
                                 lambda o: o is not None and o.name == name and o.getRoleName() == role)
    if hit is None:
        raise LookupError("no %s named %r on the bus" % (role, name))
    _found[key] = hit
    return hit


def do_action(obj, action):
    actions = obj.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise LookupError("%s %r has no action %r (it has %s)" % (obj.getRoleName(), obj.name, action, names))
    actions.doAction(names.index(action))


def action(name, role, act, within=None):
    def run():
        root = find(*within) if within else None
        do_action(find(name, role, root), act)

    run.__doc__ = "%s on %s %r" % (act, role, name)
    return run


# --- The walk ---------------------------------------------------------------------------
#
# Each row: what is done; what Orca must say, in this order (a phrase may span
# neighbouring utterances; " x1" at its end: exactly once in the step); what it must
# not say ("=x": x as a whole utterance); and, for what no focus follows (a panel, a colour cell), the state that the
# bus must show afterwards.


def has_state(name, role, state, within=None, present=True):
    def check():
        obj = find(name, role, find(*within) if within else None)
        obj.clear_cache()
        states = obj.getState()
        if states.contains(state) != present:
            return "%s %r is %s%s" % (role, name, "not " if present else "", pyatspi.stateToString(state))
        return None

    return check


def named(name, role):
    """An object of that name and role is on the bus (a caption just written)."""

    def check():
        try:
            find(name, role)
        except LookupError as e:
            return str(e)
        return None

    return check


def list_view_table():
    """The focused list view: a table of the two columns, its groups as headings."""

    def check():
        table = pyatspi.findDescendant(application(), lambda o: o is not None and o.getRoleName() == "table")
        if table is None:
            return "no table on the bus"
        t = table.queryTable()
        headers = [t.getColumnDescription(c) for c in range(t.nColumns)]
        if headers != ["Pet", "Description"]:
            return "the table's columns are %s" % headers
        headings = [c.name for c in table if c is not None and c.getRoleName() == "heading"]
        if headings != ["Four Legged Pets", "Non-Four Legged Pets"]:
            return "the table's group headings are %s" % headings
        return None

    return check


def menu_items(names):
    """The open menu is on the bus with these items, each a menu item."""

    def check():
        app = application()
        app.clear_cache()
        menus = [app.getChildAtIndex(i) for i in range(app.childCount)]
        menus = [m for m in menus if m is not None and m.getRoleName() in ("menu", "popup menu")]
        if not menus:
            return "no open menu on the bus"
        items = [(c.name, c.getRoleName()) for c in menus[0]]
        if items != [(n, "menu item") for n in names]:
            return "the menu holds %s" % items
        return None

    return check


def text_events_masked(name, typed, mask):
    """Every text event of the edit `name` on the bus carried only its mask: inserts
    for what was typed and a delete for what was taken back, none of it the text."""

    def check():
        with open(EVENTS, encoding="utf-8") as f:
            rows = [line.rstrip("\n").split("\t") for line in f if line.count("\t") == 5]
        mine = [r for r in rows if r[2] == name and r[0].startswith("object:text-changed")]
        kinds = [r[0] for r in mine]
        if kinds.count("object:text-changed:insert") < len(typed) or "object:text-changed:delete" not in kinds:
            return "the edit's text events were %s" % kinds
        for r in mine:
            if r[5].strip(mask):
                return "%s carried %r" % (r[0], r[5])
        return None

    return check


PANEL4 = "This is a Category Panel"
PANEL1 = "Set the CategoryPanel Colors"
PANEL2 = "Individual Panel Settings"
PANEL3 = "CategoryPanel3"

STEPS = [
    # The first page; the page tabs have the focus at the start.
    ("Tab", keys("Tab"), ["TButtonedEdit", "text"], []),
    ("Tab", keys("Tab"), ["This button uses a balloon hint", "push button"], []),
    # The tab row holds the focus on its selected tab, which is told, as desktop tab
    # rows are.
    ("Tab", keys("Tab"), ["New ZCL Controls", "page tab"], ["page tab list"]),
    # The second page.
    ("Ctrl+Tab", keys("ctrl+Tab"), ["TButton Enhancements", "page tab"], []),
    ("Tab", keys("Tab"), ["Button1", "push button"], []),
    ("Tab", keys("Tab"), ["Image Alignment", "Left", "selected radio button"], []),
    ("Down", keys("Down"), ["Right", "selected radio button"], []),
    ("Tab", keys("Tab"), ["Image Padding", "10 x1", "spin button"], ["selected"]),
    ("Up", keys("Up"), ["11"], ["selected"]),
    ("Tab", keys("Tab"), ["Button with Style set to bsCommandLink", "push button", "This is the CommandLinkHint property"], []),
    ("Tab", keys("Tab"), ["Button with Style set to bsSplitButton", "push button"], []),
    # Opened from the keyboard, the menu is presented with its first item highlighted,
    # not the window around it.
    ("Alt+Down", keys("alt+Down"), ["One"], ["frame"], menu_items(["One", "Two", "Three", "Four"])),
    ("Escape", keys("Escape"), ["Button with Style set to bsSplitButton", "push button"], []),
    ("Open menu", action("Open menu", "push button", "Press"), [], [], menu_items(["One", "Two", "Three", "Four"])),
    ("Down", keys("Down"), ["One"], []),
    ("Choose Four", action("Four", "menu item", "Press"), ["Button with Style set to bsSplitButton", "push button"], []),
    # The third page.
    ("Ctrl+Tab", keys("ctrl+Tab"), ["TEdit Enhancements", "Numbers Only", "text"], []),
    ("Tab", keys("Tab"), ["Text Tip:", "text", "Type here"], []),
    ("Tab", keys("Tab"), ["User-defined Password Char", "password text"], []),
    # What is typed into the password edit is never said, nor told to any listener.
    ("Type abc", keys("a", "b", "c"), [], ["=a", "=b", "=c"]),
    ("BackSpace", keys("BackSpace"), [], ["=a", "=b", "=c"],
     text_events_masked("User-defined Password Char", "abc", "X")),
    ("Tab", keys("Tab"), ["Char:", "text", "selected x1"], []),
    # The fourth page.
    # Leaving the edit drops its selection, which is no news to the user.
    ("Ctrl+Tab", keys("ctrl+Tab"), ["TProgressBar Enhancements", "Cycle State (Normal)", "push button"], ["unselected"]),
    ("Space", keys("space"), [], [], named("Cycle State (Paused)", "push button")),
    ("Tab", keys("Tab"), ["Enable Marquee", "push button"], []),
    ("Tab", keys("Tab"), ["Step Forward", "push button"], []),
    ("Space", keys("space"), ["5 percent"], []),
    # The fifth page.
    # The fifth page, reached from the tab row: the first Tab into the list presents it.
    ("Shift+Tab", keys("shift+Tab", "shift+Tab", "shift+Tab"), ["TProgressBar Enhancements", "page tab"], []),
    ("Ctrl+Tab", keys("ctrl+Tab"), ["ListView Groups", "page tab"], []),
    ("Tab", keys("Tab"), ["ListView Groups page tab x1", "table with 0 rows 2 columns"], [], list_view_table()),
    # The side bar: its headers are no tab stops, so panels open and close by their
    # actions; the controls inside are walked by keyboard, the colour cells chosen by
    # their actions.
    ("Expand panel 4", action(PANEL4, "panel", "Expand"), [], [], has_state(PANEL4, "panel", pyatspi.STATE_EXPANDED)),
    ("Tab", keys("Tab"), [PANEL4, "Chevron Alignment", "Left", "selected radio button"], []),
    ("Tab", keys("Tab"), ["Gradient Direction", "Vertical", "selected radio button"], []),
    ("Tab", keys("Tab"), ["Header Text Alignment", "Left", "selected radio button"], []),
    ("Tab", keys("Tab"), ["Header Height", "24 x1", "spin button"], ["selected"]),
    ("Expand panel 2", action(PANEL2, "panel", "Expand"), [], [], has_state(PANEL2, "panel", pyatspi.STATE_EXPANDED)),
    ("Tab", keys("Tab"), [PANEL2, "Use image for Chevron in this panel", "check box", "not checked"], []),
    ("Space", keys("space"), ["checked"], [], has_state("Use image for Chevron in this panel", "check box", pyatspi.STATE_CHECKED)),
    ("Panel Color: Red", action("Red", "list item", "Press", within=("Panel Color", "list")), [], [],
     has_state("Red", "list item", pyatspi.STATE_SELECTED, within=("Panel Color", "list"))),
    ("Expand panel 3", action(PANEL3, "panel", "Expand"), [], [], has_state(PANEL3, "panel", pyatspi.STATE_EXPANDED)),
    ("Tab", keys("Tab"), [PANEL3, "Button10", "push button"], []),
    ("Tab", keys("Tab"), ["CheckBox2", "check box", "not checked"], []),
    ("Expand panel 1", action(PANEL1, "panel", "Expand"), [], [], has_state(PANEL1, "panel", pyatspi.STATE_EXPANDED)),
    ("Gradient Color: Red", action("Red", "list item", "Press", within=("Gradient Color", "list")), [], [],
     has_state("Red", "list item", pyatspi.STATE_SELECTED, within=("Gradient Color", "list"))),
    ("Chevron Color: Blue", action("Blue", "list item", "Press", within=("Chevron Color", "list")), [], [],
     has_state("Blue", "list item", pyatspi.STATE_SELECTED, within=("Chevron Color", "list"))),
    ("Chevron Hot Color: Lime", action("Lime", "list item", "Press", within=("Chevron Hot Color", "list")), [], [],
     has_state("Lime", "list item", pyatspi.STATE_SELECTED, within=("Chevron Hot Color", "list"))),
    ("Collapse panel 5", action("CategoryPanel5", "panel", "Collapse"), [], [],
     has_state("CategoryPanel5", "panel", pyatspi.STATE_COLLAPSED)),
]


def said_in_order(said, expected):
    text = " | ".join(said)
    at = 0
    for phrase in expected:
        once = phrase.endswith(" x1")
        if once:
            phrase = phrase[:-3]
        i = text.find(phrase, at)
        if i < 0:
            return "missing %r" % phrase
        if once and text.find(phrase, i + 1) >= 0:
            return "%r said more than once" % phrase
        at = i + len(phrase)
    return None


def run_step(act, expected, forbidden, check=None):
    start = len(log.snapshot())
    act()
    # The step's own events reach Orca before it handles a key pressed afterwards;
    # the expected speech first, so that the events of slow steps are waited for too.
    try:
        log.wait(lambda lines, s: len(lines) if said_in_order(log.speech(s, len(lines)), expected) is None else None,
                 start, "speech")
    except TimeoutError:
        pass
    mark = len(log.snapshot())
    subprocess.run(["xdotool", "key", "shift"], check=True)
    end = log.wait(line_matching(r"PROCESS ATSPI_KEY_RELEASED_EVENT: 'Shift_L'"), mark,
                   "Orca to handle the Shift after the step")
    said = log.speech(start, end)
    problem = said_in_order(said, expected)
    for phrase in forbidden:
        # "=x": an utterance of x alone.
        if any(s == phrase[1:] if phrase.startswith("=") else phrase in s for s in said):
            problem = problem or "said %r" % phrase
    if check and not problem:
        # What the bus shows may trail the step: asked again until it holds.
        deadline = time.monotonic() + TIMEOUT
        while (problem := check()) and time.monotonic() < deadline:
            time.sleep(0.05)
    return problem, said


def start_orca_and_the_program():
    home = os.path.join(OUT, "home")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    # The program only once Orca listens: a window shown before would go unheard. Orca
    # itself now and then hangs at its own start, before the program is there; it is
    # started again then, up to three times in all.
    for attempt in range(3):
        start = len(log.snapshot())
        with open(os.path.join(OUT, "orca.out"), "a") as out:
            orca = subprocess.Popen(["orca", "--debug-file", log.tty], env=env, stdout=out, stderr=subprocess.STDOUT)
        try:
            log.wait(line_matching(r"SPEECH OUTPUT: 'Screen reader on"), start, "Orca to start", 20)
            break
        except TimeoutError:
            if attempt == 2:
                break  # the wait for the window below reports it
            print("Orca did not start within 20 s; starting it again")
            orca.terminate()
            try:
                orca.wait(5)
            except subprocess.TimeoutExpired:
                orca.kill()
                orca.wait()
    listener = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "atspi_events.py"), EVENTS])
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and not (os.path.exists(EVENTS) and open(EVENTS).readline() == "READY\n"):
        time.sleep(0.05)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    with open(os.path.join(OUT, "app.out"), "w") as out:
        app = subprocess.Popen([APP], env=env, stdout=out, stderr=subprocess.STDOUT)
    return orca, listener, app


def main():
    orca, listener, app = start_orca_and_the_program()
    try:
        return walk()
    finally:
        for p in (app, listener, orca):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


def walk():
    # Orca is up and has the window once it names the frame.
    try:
        log.wait(line_matching(r"SPEECH OUTPUT: '%s frame" % re.escape(TITLE)), 0, "Orca to present the window", 20)
    except TimeoutError:
        print("FAIL: Orca never presented the window (is it running? see its log)")
        return 1
    # The page tabs have the focus at the start.
    try:
        log.wait(line_matching(r"SPEECH OUTPUT: 'New ZCL Controls page tab"), 0, "Orca to present the focus", 10)
    except TimeoutError:
        print("FAIL: Orca did not present the selected page tab, which has the focus at the start")
        return 1
    dump = "--dump" in sys.argv
    failures = 0
    # ORCA_WALK_UPTO=N stops after step N, for a quicker look at the first ones.
    upto = int(os.environ.get("ORCA_WALK_UPTO", len(STEPS)))
    steps = STEPS[:upto]
    for n, (title, act, expected, forbidden, *check) in enumerate(steps, 1):
        try:
            t0 = time.monotonic()
            problem, said = run_step(act, expected, forbidden, *check)
        except (TimeoutError, LookupError, subprocess.CalledProcessError) as e:
            problem, said = "%s: %s" % (type(e).__name__, e), []
        if dump:
            print("%2d %-30s %5.2f s %s%s" % (n, title, time.monotonic() - t0, said, "  <- " + problem if problem else ""))
            continue
        if problem:
            failures += 1
            print("FAIL %2d. %s: %s" % (n, title, problem))
            print("         expected: %s" % " … ".join(expected))
            print("         Orca said: %s" % (" | ".join(said) or "nothing"))
        else:
            print("ok   %2d. %s: %s" % (n, title, " | ".join(said)))
    print("%d passed, %d failed" % (len(steps) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

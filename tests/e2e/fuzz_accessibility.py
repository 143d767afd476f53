# A fuzzer of the program's accessibility bus, in a fresh program each run: a flood of calls
# from the moment the program's connection appears on the bus, then every method of every
# interface of every object its introspection tells (the tree walked from the application),
# each with values at and past the bounds, then for DURATION seconds random calls of wrong
# types and counts, huge and odd strings, properties that are not there and methods of other
# objects' interfaces; at the end a flood of reads as the window closes. Every call must be
# answered within BOUND seconds, the program must live through all of it, and every board must
# be what the reference game makes of the cell presses that were answered.
# SEED=n replays a run (its seed is printed first). Run by FuzzAccessibility.sh, with the
# system's python3:
#   fuzz_accessibility.py PROGRAM XWIN
import math
import os
import random
import shutil
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

from gi.repository import Gio, GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import fail, poll  # noqa: E402
from game_rules import CAPTION, cell_name  # noqa: E402
from game_rules import Game  # noqa: E402

BOUND = 5.0
INT_MAX, INT_MIN, UINT_MAX = 2**31 - 1, -2**31, 2**32 - 1
ATSPI = "org.a11y.atspi."
PROPERTIES = "org.freedesktop.DBus.Properties"
ROOT = "/org/a11y/atspi/accessible/root"
PROGRAM, XWIN = sys.argv[1], sys.argv[2]
SEED = int(os.environ.get("SEED") or random.randrange(2**32))
DURATION = float(os.environ.get("DURATION") or 20)
print(f"seed: {SEED} (SEED={SEED} replays this run)", flush=True)
rand = random.Random(SEED)

session = Gio.bus_get_sync(Gio.BusType.SESSION)
address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None, 0,
                            int(BOUND * 1000)).unpack()[0]
bus = Gio.DBusConnection.new_for_address_sync(
    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
context = GLib.MainContext.default()
calls = 0


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


# Values at and past the bounds, and odd ones, for each type a method takes.
ODD_TEXTS = ["", "x" * 1_000_000, "\u202e%1%2%n%s\x01\x7f", "\U0001f600" * 1000, ATSPI + "Text", "Name",
             "/org/a11y/atspi/accessible/root", "\ufffd\u0000"[:1], " " * 70_000]
VALUES = {
    "i": [-1, 0, 1, 2, 7, 8, 63, 64, 65, 32767, 32768, INT_MAX, INT_MIN, INT_MAX - 1],
    "u": [0, 1, 2, 3, 4, 7, 100, INT_MAX, UINT_MAX],
    "n": [0, -1, 32767, -32768],
    "q": [0, 65535],
    "x": [0, -1, 2**63 - 1, -2**63],
    "t": [0, 2**64 - 1],
    "y": [0, 255],
    "b": [True, False],
    "d": [0.0, -1.0, 1.0, 0.5, 1e308, -1e308, math.nan, math.inf, -math.inf, 5e-324],
    "s": ODD_TEXTS,
    "o": ["/", ROOT, "/org/a11y/atspi/null"],
    "g": ["", "iiu", "a{sv}"],
}
BASIC = "iunqxtybdsog"


def split(signature):
    """The complete types of a signature."""
    types, i = [], 0
    while i < len(signature):
        j = i
        while signature[j] == "a":
            j += 1
        if signature[j] in "({":
            depth, j = 0, j
            while True:
                depth += signature[j] in "({"
                depth -= signature[j] in ")}"
                j += 1
                if not depth:
                    break
        else:
            j += 1
        types.append(signature[i:j])
        i = j
    return types


def value(kind, count=None):
    if kind == "v":
        inner = rand.choice(BASIC)
        return GLib.Variant(inner, value(inner))
    if kind.startswith("a"):
        return [value(kind[1:]) for _ in range(rand.choice((0, 1, 3)))] if not kind.startswith("a{") else {}
    if kind.startswith("("):
        return tuple(value(k) for k in split(kind[1:-1]))
    pool = VALUES[kind]
    if kind == "i" and count is not None:
        pool = pool + [count, count + 1, -count]
    return rand.choice(pool)


def arguments(signature, count=None):
    return tuple(value(k, count) for k in split(signature))


class Node:
    def __init__(self, owner, path):
        self.owner, self.path = owner, path
        self.methods = []  # (interface, method, signature)
        self.properties = []  # (interface, name, type, writable)

    def ask(self, interface, method, signature="", args=()):
        """(value, None) or (None, error); fails on no answer within BOUND or a dead program."""
        global calls
        calls += 1
        what = f"{interface}.{method}({signature}) {str(args)[:80]} on {self.path}"
        try:
            body = GLib.Variant(f"({signature})", args) if signature else None
        except (TypeError, OverflowError, ValueError):
            return None, "not sent"
        try:
            reply = bus.call_sync(self.owner, self.path, interface, method, body, None, 0, int(BOUND * 1000))
            unpacked = reply.unpack() if reply else ()
            answer = (unpacked[0] if len(unpacked) == 1 else unpacked), None
        except GLib.Error as error:
            if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                fail(f"{what}: no answer within {BOUND:.0f} s (SEED={SEED})")
            answer = None, error.message
        if not alive(app_pid):
            fail(f"{what}: the program died (SEED={SEED})")
        return answer

    def get(self, interface, method, signature="", args=()):
        answer, error = self.ask(interface, method, signature, args)
        if error:
            fail(f"{method}{args} on {self.path}: {error} (SEED={SEED})")
        return answer

    def prop(self, interface, name):
        return self.get(PROPERTIES, "Get", "ss", (ATSPI + interface, name))

    def describe(self):
        description = self.get("org.freedesktop.DBus.Introspectable", "Introspect")
        for interface in ElementTree.fromstring(description).iter("interface"):
            name = interface.get("name")
            for method in interface.iter("method"):
                taken = "".join(a.get("type") for a in method.iter("arg") if a.get("direction", "in") == "in")
                self.methods.append((name, method.get("name"), taken))
            for p in interface.iter("property"):
                self.properties.append((name, p.get("name"), p.get("type"), "write" in p.get("access")))


# The start: the program started, and calls sent to its connection from the moment it is on
# the bus, every millisecond, to the application and to the ids its objects will have.
pending = []


def flood_call(owner):
    path = rand.choice([ROOT, ROOT, f"/org/a11y/atspi/accessible/{2147483648 + rand.randrange(300)}",
                        "/org/a11y/atspi/accessible/0", "/org/a11y/atspi/accessible"])
    interface, method, signature = rand.choice([
        (PROPERTIES, "GetAll", "s"), (PROPERTIES, "Get", "ss"), (PROPERTIES, "Get", ""), (PROPERTIES, "Set", "ssv"),
        (ATSPI + "Accessible", "GetChildren", ""), (ATSPI + "Accessible", "GetChildAtIndex", "i"),
        (ATSPI + "Accessible", "GetChildAtIndex", ""), (ATSPI + "Text", "GetTextAtOffset", ""),
        (ATSPI + "Text", "GetText", "ii"), (ATSPI + "Value", "SetCurrentValue", "d"),
        (ATSPI + "Text", "GetOffsetAtPoint", "iiu"), (ATSPI + "Table", "GetAccessibleAt", "ii"),
        (ATSPI + "Component", "GetExtents", "u"), (ATSPI + "Accessible", "GetRole", "s")])
    args = arguments(signature)
    if method in ("Get", "Set", "GetAll") and rand.random() < 0.7:
        args = (ATSPI + rand.choice(["Accessible", "Text", "Value", "Table", "Application"]),) + args[1:]
    message = Gio.DBusMessage.new_method_call(owner, path, interface, method)
    if signature:
        message.set_body(GLib.Variant(f"({signature})", args))
    pending.append(None)
    slot = len(pending) - 1

    def done(connection, result, _):
        try:
            pending[slot] = connection.send_message_with_reply_finish(result)
        except GLib.Error as error:
            pending[slot] = error
    bus.send_message_with_reply(message, Gio.DBusSendMessageFlags.NONE, int(BOUND * 1000), None, done, None)


def settle(what, closing=False):
    """Waits for every pending call; none may go unanswered."""
    end = time.monotonic() + 2 * BOUND
    while any(p is None for p in pending) and time.monotonic() < end:
        context.iteration(True)
    timed_out = sum(isinstance(p, GLib.Error) and p.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT)
                    or p is None for p in pending)
    if timed_out:
        fail(f"{what}: {timed_out} of {len(pending)} calls not answered within {BOUND:.0f} s (SEED={SEED})")
    errors = [p for p in pending if isinstance(p, Gio.DBusMessage) and p.get_message_type() == Gio.DBusMessageType.ERROR]
    gone = sum("NoReply" in (p.get_error_name() or "") for p in errors)
    if gone and not closing:
        fail(f"{what}: {gone} calls ended with the program's connection (SEED={SEED})")
    count = len(pending)
    pending.clear()
    return count


new_names = []
bus.signal_subscribe("org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged", "/org/freedesktop/DBus",
                     None, Gio.DBusSignalFlags.NONE,
                     lambda c, s, p, i, n, params, _: new_names.append(params.unpack()[0])
                     if params.unpack()[0].startswith(":") and params.unpack()[2] else None, None)
said = open(os.environ.get("APP_LOG", "/dev/null"), "w+b")
program = subprocess.Popen([PROGRAM], stdout=subprocess.DEVNULL, stderr=said)


def what_it_said():
    said.seek(0)
    return said.read(3000).decode(errors="replace")



app_pid = program.pid
end = time.monotonic() + 20
flood_end = None
while time.monotonic() < (flood_end or end):
    while context.pending():
        context.iteration(False)
    if not alive(app_pid):
        fail(f"the program died in the first {len(pending)} calls of its start (SEED={SEED}): "
             f"{what_it_said()}")
    if new_names and flood_end is None:
        flood_end = time.monotonic() + 2
    for name in new_names:
        flood_call(name)
    time.sleep(0.001)
started = settle("the start")
print(f"start: {started} calls from the moment the program was on the bus answered", flush=True)


def find_app():
    registry = Node("org.a11y.atspi.Registry", ROOT)
    for owner, path in registry.get(ATSPI + "Accessible", "GetChildren"):
        pid = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "GetConnectionUnixProcessID", GLib.Variant("(s)", (owner,)), None, 0,
                            int(BOUND * 1000)).unpack()[0]
        if pid == app_pid:
            return Node(owner, path)
    return None


app = poll(find_app, "the program is not on the accessibility bus", 20)
objects = [app]


def walk(node):
    for owner, path in node.get(ATSPI + "Accessible", "GetChildren"):
        child = Node(owner, path)
        child.role = child.get(ATSPI + "Accessible", "GetRoleName")
        child.name = child.prop("Accessible", "Name")
        objects.append(child)
        walk(child)


poll(lambda: app.get(ATSPI + "Accessible", "GetChildren"), "the program shows no window", BOUND)
walk(app)
for node in objects:
    node.describe()


class Board:
    def __init__(self, number, cells, reset):
        self.number, self.cells, self.reset, self.game = number, cells, reset, Game(number)

    def shows(self):
        for index, cell in enumerate(self.cells):
            row, col = divmod(index, 8)
            if cell.prop("Accessible", "Name") != cell_name(self.number, col, row, self.game.board[row][col]):
                return False
        return True


by_name = {}
for node in objects[1:]:
    by_name.setdefault((node.role, node.name), node)
boards, pressed = [], {}
for number in (1, 2, 3):
    holder = by_name[("table", f"Board {number}")]
    cells = [Node(o, p) for o, p in holder.get(ATSPI + "Accessible", "GetChildren")]
    boards.append(Board(number, cells, by_name[("push button", f"Reset {number}")]))
for board in boards:
    for index, cell in enumerate(board.cells):
        pressed[cell.path] = (board, index)
    pressed[board.reset.path] = (board, None)


def call(node, interface, method, signature, args):
    """A call, and what an answered press makes of the reference game."""
    answer, error = node.ask(interface, method, signature, args)
    if (not error and interface == ATSPI + "Action" and method == "DoAction" and signature == "i" and args == (0,)
            and node.path in pressed):
        board, index = pressed[node.path]
        if index is None:
            board.game.reset()
        elif (index % 8, index // 8) in board.game.legal():
            board.game.play(index % 8, index // 8)
    return answer, error


def typed(node, interface, method, signature):
    count = None
    if interface == ATSPI + "Text":
        count = len(node.name or "")
    return arguments(signature, count)


# Every method of every interface of every object, once each, at and past its bounds.
swept = 0
for node in objects:
    for interface, method, signature in node.methods:
        call(node, interface, method, signature, typed(node, interface, method, signature))
        swept += 1
    for interface, name, kind, writable in node.properties:
        call(node, PROPERTIES, "Get", "ss", (interface, name))
        if writable:
            call(node, PROPERTIES, "Set", "ssv", (interface, name, GLib.Variant(kind, value(kind))))
print(f"sweep: {swept} methods of {len({(i, m) for n in objects for i, m, _ in n.methods})} kinds on "
      f"{len(objects)} objects, with their properties", flush=True)


def mutant():
    node = rand.choice(objects)
    kind = rand.randrange(6)
    if kind == 0 or not node.methods:  # another object's method, typed for it
        other = rand.choice([o for o in objects if o.methods])
        interface, method, signature = rand.choice(other.methods)
        return node, interface, method, signature, arguments(signature)
    interface, method, signature = rand.choice(node.methods)
    if kind == 1:  # too few
        signature = "".join(split(signature)[:-1])
    elif kind == 2:  # too many
        signature += rand.choice(BASIC)
    elif kind == 3:  # other types
        signature = "".join(rand.choice(BASIC + "v") for _ in range(rand.randrange(4)))
    elif kind == 4:  # a property, there or not, set to anything
        interface, name, _, _ = rand.choice(node.properties or [(ATSPI + "Accessible", "Name", "s", False)])
        interface = rand.choice([interface, ATSPI + "Table", ATSPI + "Value", ATSPI + "Nothing", ""])
        name = rand.choice([name, "NRows", "CurrentValue", "Id", "", "x" * 1000])
        method = rand.choice(["Get", "Set", "GetAll"])
        signature = {"Get": "ss", "Set": "ssv", "GetAll": "s"}[method]
        args = (interface, name, value("v"))[:len(signature)]
        return node, PROPERTIES, method, signature, args
    return node, interface, method, signature, typed(node, interface, method, signature)


deadline = time.monotonic() + DURATION
mutants = 0
while time.monotonic() < deadline:
    call(*mutant())
    mutants += 1
print(f"random: {mutants} calls of wrong types, counts, interfaces and properties in {DURATION:.0f} s", flush=True)

for board in boards:
    poll(board.shows, f"board {board.number} is not what the reference game makes of the presses answered "
         f"(SEED={SEED})", BOUND)
print("boards: each as the reference game has it after the presses answered", flush=True)

# The end: reads of every object queued as the window closes.
window = subprocess.run(["xdotool", "search", "--all", "--pid", str(program.pid), "--name", "^" + CAPTION + "$"],
                        capture_output=True, text=True).stdout.split()[0]
for sent in range(2000):
    node = rand.choice(objects)
    interface, method, signature = rand.choice(node.methods)
    if method in ("DoAction", "SetCurrentValue", "SetTextContents", "InsertText"):
        continue
    message = Gio.DBusMessage.new_method_call(node.owner, node.path, interface, method)
    if signature:
        try:
            message.set_body(GLib.Variant(f"({signature})", arguments(signature)))
        except (TypeError, OverflowError, ValueError):
            continue
    pending.append(None)
    slot = len(pending) - 1

    def done(connection, result, slot=slot):
        try:
            pending[slot] = connection.send_message_with_reply_finish(result)
        except GLib.Error as error:
            pending[slot] = error
    bus.send_message_with_reply(message, Gio.DBusSendMessageFlags.NONE, int(BOUND * 1000), None,
                                lambda c, r, _, s=slot: done(c, r, s), None)
    if sent == 500:
        subprocess.run([XWIN, "close", window], check=True)
closed = settle("the close", closing=True)
print(f"close: {closed} calls queued as the window closed answered", flush=True)
try:
    status = program.wait(4 * BOUND)
except subprocess.TimeoutExpired:
    # Where it waits, for whoever mends it.
    stacks = subprocess.run(["gdb", "-p", str(program.pid), "-batch", "-ex", "thread apply all bt 30"],
                            capture_output=True, text=True).stdout if shutil.which("gdb") else ""
    windows = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    fail(f"the program did not end after its window closed (SEED={SEED}), window {window}: {what_it_said()}\n"
         f"{stacks}\nthe screen's windows:\n{windows}")
if status != 0:
    fail(f"the program ended with status {status} (SEED={SEED}): {what_it_said()}")
print(f"PASS: {calls} calls answered; seed {SEED}")

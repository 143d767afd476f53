# An accessibility client that asks the running program what no fair client asks, in raw
# calls on the accessibility bus: cells and children that are not there, offsets and ranges
# far outside a text, a text far over the memo's limit, a thousand cell actions at once,
# actions while a Reset is on its way and in a window too small to show them, and reads as
# the window closes. Every call must be answered within BOUND seconds, the program must
# live through all of it, and every board must stay what the reference game says of the
# moves that the actions made.
# Run by HostileClient.sh, with the system's python3:
#   hostile_client.py XWIN [SECTION...]   (all sections when none is named)
import os
import random
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

from gi.repository import Gio, GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import fail, poll  # noqa: E402
from game_rules import CAPTION, Game, cell_name, start_board, status_line  # noqa: E402

BOUND = 5.0
INT_MAX, INT_MIN = 2**31 - 1, -2**31
MEMO_LIMIT = 32767
PID = int(os.environ["APP_PID"])
XWIN = sys.argv[1]
ATSPI = "org.a11y.atspi."


def cpu_seconds():
    with open(f"/proc/{PID}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def alive():
    try:
        with open(f"/proc/{PID}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


session = Gio.bus_get_sync(Gio.BusType.SESSION)
address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None, 0,
                            int(BOUND * 1000)).unpack()[0]
bus = Gio.DBusConnection.new_for_address_sync(
    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)


class Node:
    """One object on the bus; its calls fail the test when unanswered or fatal."""

    def __init__(self, owner, path):
        self.owner, self.path = owner, path

    def __eq__(self, other):
        return (self.owner, self.path) == (other.owner, other.path)

    def __hash__(self):
        return hash((self.owner, self.path))

    def ask(self, interface, method, signature=None, *args):
        """(value, None) for an answer, (None, error) for an error answer."""
        interface = interface if "." in interface else ATSPI + interface
        what = f"{method}{args}"[:80] + f" on {self.path}"
        before = cpu_seconds()
        try:
            reply = bus.call_sync(self.owner, self.path, interface, method,
                                  GLib.Variant(f"({signature})", args) if signature else None, None, 0,
                                  int(BOUND * 1000))
            value = reply.unpack() if reply else ()
            answer = (value[0] if len(value) == 1 else value), None
        except GLib.Error as error:
            if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                fail(f"{what}: no answer within {BOUND:.0f} s, {cpu_seconds() - before:.1f} CPU seconds spent on it")
            answer = None, error.message
        if not alive():
            fail(f"{what}: the program died")
        return answer

    def get(self, interface, method, signature=None, *args):
        """The answer, which must be no error."""
        value, error = self.ask(interface, method, signature, *args)
        if error:
            fail(f"{method}{args}"[:80] + f" on {self.path}: {error}")
        return value

    def prop(self, interface, name):
        return self.get("org.freedesktop.DBus.Properties", "Get", "ss", ATSPI + interface, name)

    @property
    def name(self):
        return self.prop("Accessible", "Name")

    def role(self):
        return self.get("Accessible", "GetRoleName")

    def children(self):
        return [Node(*ref) for ref in self.get("Accessible", "GetChildren")]

    def extents(self):
        return tuple(self.get("Component", "GetExtents", "u", 0))


def find_app():
    registry = Node("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    for app in registry.children():
        if app.owner != "org.a11y.atspi.Registry" and app.name == "ludrix-reversi":
            return app
    return None


app = poll(find_app, "the program is not on the accessibility bus", 20)
frame = poll(lambda: [c for c in app.children() if c.role() == "frame" and c.name == CAPTION],
             "the program shows no window", BOUND)[0]
tree = []


def walk(node):
    for child in node.children():
        tree.append((child, child.role(), child.name))
        walk(child)


walk(frame)
by_role = {}
for node, role, name in tree:
    by_role.setdefault(role, []).append((node, name))
labels = sorted((n for n, _ in by_role["label"]), key=lambda n: (n.extents()[1], n.extents()[0]))
status, message = labels[:3], labels[3:]
memo = by_role["text"][0][0]
resets = {name: n for n, name in by_role["push button"] if name.startswith("Reset ")}
grid = [n for n, name in by_role["table"] if name == "Board 3"][0]


class Board:
    def __init__(self, number, cells):
        self.number, self.cells = number, cells
        self.status, self.reset = status[number - 1], resets[f"Reset {number}"]
        self.game = Game(number)

    def cell(self, col, row):
        return self.cells[row * 8 + col]

    def shows(self):
        """Whether the cells and the status line tell the reference game's position."""
        for row in range(8):
            for col in range(8):
                if self.cell(col, row).name != cell_name(self.number, col, row, self.game.board[row][col]):
                    return False
        return self.status.name == self.status_text()

    def status_text(self):
        return status_line(self.game.player, self.game.board)

    def check(self, what):
        poll(self.shows, f"board {self.number} {what}: it shows "
             f"{[[c.name.rsplit(' ', 1)[1][0] for c in self.cells[r * 8:r * 8 + 8]] for r in range(8)]}, "
             f"'{self.status.name}', not {self.game.board}, '{self.status_text()}'", BOUND)

    def press(self, col, row):
        """A cell's action, and what it makes of the reference game: a cell that is no move
        changes nothing."""
        if (col, row) in self.game.legal():
            self.game.play(col, row)
        return self.cell(col, row), "Action", "DoAction", "i", 0

    def press_reset(self):
        self.game = Game(self.number)
        return self.reset, "Action", "DoAction", "i", 0


boards = []
for number in (1, 2):
    group = [n for n, name in by_role["table"] if name == f"Board {number}"][0]
    boards.append(Board(number, group.children()))
boards.append(Board(3, grid.children()))
for board in boards:
    board.check("at the start")


def do(call):
    node, interface, method, signature, *args = call
    return node.get(interface, method, signature, *args)


def section_table():
    """The grid's table asked for cells that are not there."""
    rows_cols = [(8, 0), (0, 8), (-1, 3), (3, -1), (8, 8), (INT_MAX, 0), (0, INT_MIN), (INT_MIN, INT_MAX)]
    for row, col in rows_cols:
        for method in ("GetAccessibleAt", "GetIndexAt", "GetRowExtentAt", "GetColumnExtentAt", "IsSelected"):
            grid.ask("Table", method, "ii", row, col)
        grid.ask("Table", "GetRowHeader", "i", row)
        grid.ask("Table", "GetColumnHeader", "i", col)
        grid.ask("Table", "GetRowDescription", "i", row)
        grid.ask("Table", "GetColumnDescription", "i", col)
        grid.ask("Table", "IsRowSelected", "i", row)
        grid.ask("Table", "IsColumnSelected", "i", col)
    for index in (64, 65, -1, INT_MAX, INT_MIN):
        for method in ("GetRowColumnExtentsAtIndex", "GetRowAtIndex", "GetColumnAtIndex"):
            grid.ask("Table", method, "i", index)
    # What is there is still told as it is.
    cell = Node(*grid.get("Table", "GetAccessibleAt", "ii", 7, 7))
    if cell != boards[2].cell(7, 7) or grid.get("Table", "GetRowColumnExtentsAtIndex", "i", 63) != (
            True, 7, 7, 1, 1, False):
        fail("the grid's last cell is not told as it is")
    print("table: every look-up of a cell that is not there answered")


def described_methods(node):
    """(interface, method, arguments taken) of every method the object's description lists."""
    description = node.get("org.freedesktop.DBus.Introspectable", "Introspect")
    for interface in ElementTree.fromstring(description).iter("interface"):
        for method in interface.iter("method"):
            taken = [a for a in method.iter("arg") if a.get("direction", "in") == "in"]
            yield interface.get("name"), method.get("name"), len(taken)


def section_arguments():
    """Every method that an object of each kind describes, called without its arguments; the
    properties asked without naming one; and a table's calls made on a cell and a label."""
    kinds = {}
    for node, role, _ in [(app, "application", "")] + [(frame, "frame", "")] + tree:
        kinds.setdefault(role, node)
    called = 0
    for node in kinds.values():
        for interface, method, taken in described_methods(node):
            if taken:
                node.ask(interface, method)
                called += 1
        for method in ("Get", "GetAll", "Set"):
            node.ask("org.freedesktop.DBus.Properties", method)
            node.ask("org.freedesktop.DBus.Properties", method, "s", ATSPI + "Table")
    table_calls = [(m, n) for i, m, n in described_methods(grid) if i == ATSPI + "Table"]
    for node in (boards[2].cell(0, 0), status[0]):
        for method, taken in table_calls:
            node.ask("Table", method, "i" * taken, *([0] * taken))
        for name in ("NRows", "NColumns", "Caption", "Summary"):
            node.ask("org.freedesktop.DBus.Properties", "Get", "ss", ATSPI + "Table", name)
    print(f"arguments: {called} methods on {len(kinds)} kinds of object called without their arguments")


def section_children():
    """Every object asked for children past its last and before its first, and for the
    object at points far off the screen; some told to take bounds that no screen has."""
    for node in [frame] + [n for n, _, _ in tree]:
        count = node.prop("Accessible", "ChildCount")
        for index in (count, count + 1, INT_MAX, -1, INT_MIN):
            node.ask("Accessible", "GetChildAtIndex", "i", index)
        for x, y in ((INT_MAX, INT_MAX), (INT_MIN, INT_MIN), (-1, -1)):
            node.ask("Component", "GetAccessibleAtPoint", "iiu", x, y, 0)
            node.ask("Component", "Contains", "iiu", x, y, 7)
        node.ask("Component", "GetExtents", "u", INT_MAX)
    for node in (frame, grid, memo, boards[0].cell(0, 0), boards[2].cell(7, 7)):
        node.ask("Component", "SetExtents", "iiiiu", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0)
        node.ask("Component", "SetSize", "ii", INT_MAX, INT_MAX)
        node.ask("Component", "ScrollTo", "u", INT_MAX)
        node.ask("Component", "ScrollToPoint", "uii", 0, INT_MAX, INT_MIN)
    print(f"children: {len(tree) + 1} objects asked for what they do not hold, and where nothing is")


def text_reads(node):
    count = node.prop("Text", "CharacterCount")
    offsets = (-1, count, count + 1, -2, INT_MAX, INT_MIN)
    for offset in offsets:
        for kind in range(7):
            for method in ("GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"):
                node.ask("Text", method, "iu", offset, kind)
        for granularity in range(5):
            node.ask("Text", "GetStringAtOffset", "iu", offset, granularity)
        node.ask("Text", "GetCharacterAtOffset", "i", offset)
        node.ask("Text", "GetCharacterExtents", "iu", offset, 0)
        node.ask("Text", "GetAttributes", "i", offset)
        node.ask("Text", "GetAttributeRun", "ib", offset, True)
        node.ask("Text", "GetAttributeValue", "is", offset, "weight")
        node.ask("Text", "GetSelection", "i", offset)
    for start, end in ((0, -1), (0, INT_MAX), (INT_MIN, INT_MAX), (INT_MAX, INT_MIN), (count, count + 5),
                       (-5, 5)):
        node.ask("Text", "GetText", "ii", start, end)
        node.ask("Text", "GetRangeExtents", "iiu", start, end, 0)
    node.ask("Text", "GetOffsetAtPoint", "iiu", INT_MAX, INT_MIN, 0)
    for start, end in ((0, INT_MAX), (INT_MIN, INT_MAX), (INT_MAX, INT_MIN), (-1, -1)):
        node.ask("Text", "SetCaretOffset", "i", end)
        node.ask("Text", "AddSelection", "ii", start, end)
        node.ask("Text", "SetSelection", "iii", start, start, end)
        node.ask("Text", "RemoveSelection", "i", start)
        node.ask("Text", "ScrollSubstringTo", "iiu", start, end, 0)
        node.ask("Text", "GetBoundedRanges", "iiiiuuu", start, end, start, end, 0, 0, 0)
    return count


def section_text():
    """Text reads at offsets outside the texts, and over ranges far larger than they are; the
    caret and selections put there."""
    for node in labels + [memo]:
        count = text_reads(node)
        if node in labels and node.get("Text", "GetText", "ii", 0, -1) != node.name:
            fail(f"a label named '{node.name}' reads '{node.get('Text', 'GetText', 'ii', 0, -1)}'")
        if node == memo and count != len(node.get("Text", "GetText", "ii", 0, -1)):
            fail("the memo's text is not as long as it says")
    print("text: out-of-range reads answered on 6 labels and the memo")


def section_memo():
    """Texts far over the memo's limit, and lengths that are not the text's, put in through its
    editable text."""
    huge = "x" * 5_000_000

    def count():
        return memo.prop("Text", "CharacterCount")

    def clear():
        memo.get("EditableText", "DeleteText", "ii", INT_MIN, INT_MAX)
        memo.get("EditableText", "DeleteText", "ii", 0, count())

    memo.get("EditableText", "SetTextContents", "s", huge)
    if count() != MEMO_LIMIT:
        fail(f"SetTextContents left {count()} characters in the memo")
    clear()
    memo.get("EditableText", "InsertText", "isi", 0, huge, len(huge))
    if count() != MEMO_LIMIT:
        fail(f"InsertText left {count()} characters in the memo")
    text_reads(memo)
    clear()
    memo.get("EditableText", "InsertText", "isi", INT_MAX, "yz", INT_MAX)
    memo.get("EditableText", "InsertText", "isi", INT_MIN, "yz", -5)
    if memo.get("Text", "GetText", "ii", 0, -1) != "yz":
        fail(f"two characters inserted with lengths of 2**31 - 1 and -5 make '{memo.get('Text', 'GetText', 'ii', 0, 12)}'")
    print(f"memo: 5,000,000 characters put in twice, {MEMO_LIMIT} kept each time")


def section_burst():
    """A thousand cell actions sent at once, a Reset among them whenever a game is over."""
    rand = random.Random(int(os.environ.get("SEED", "1")))
    calls, moves, resets = [], 0, 0
    for _ in range(1000):
        board = rand.choice(boards)
        legal = board.game.legal()
        if board.game.over:
            calls.append(board.press_reset())
            resets += 1
            continue
        before = [row[:] for row in board.game.board]
        if legal and rand.random() < 0.7:
            calls.append(board.press(*rand.choice(legal)))
        else:
            calls.append(board.press(rand.randrange(8), rand.randrange(8)))
        moves += board.game.board != before
    answered = []
    for node, interface, method, signature, *args in calls:
        bus.call(node.owner, node.path, ATSPI + interface, method, GLib.Variant(f"({signature})", tuple(args)),
                 None, 0, int(BOUND * 1000), None, lambda conn, result, _: answered.append(conn.call_finish(result)),
                 None)
    context = GLib.MainContext.default()
    end = time.monotonic() + 60
    while len(answered) < len(calls):
        context.iteration(True)
        if not alive():
            fail(f"the program died after {len(answered)} of the burst's actions")
        if time.monotonic() > end:
            fail(f"{len(answered)} of the burst's {len(calls)} actions answered")
    for board in boards:
        board.check("after the burst")
    print(f"burst: {len(calls)} actions answered ({moves} moves, {resets} Resets), every board as the reference "
          "game has it")


def section_reset():
    """A cell action right after its board's Reset is played on the new game."""
    for board in boards:
        if board.game.board == start_board():
            do(board.press(*board.game.legal()[0]))
        do(board.press_reset())
        do(board.press(*board.game.legal()[-1]))
        board.check("after a Reset and a move")
    print("reset: a move right after each Reset is played on the new game")


def resize(width, height):
    window = subprocess.run(["xdotool", "search", "--all", "--pid", str(PID), "--name", "^" + CAPTION + "$"],
                            capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowsize", window, str(width), str(height)], check=True)
    poll(lambda: frame.extents()[2:] == (width, height), f"the window did not become {width} x {height}", BOUND)


def section_small():
    """Cell actions in windows too small to show a cell, and a Reset in them."""
    for width, height in ((60, 60), (40, 500), (500, 30), (1, 1)):
        resize(width, height)
        for board in boards:
            for _ in range(2):
                if board.game.over:
                    do(board.press_reset())
                do(board.press(*board.game.legal()[0]))
            do(board.press_reset())
            do(board.press(*board.game.legal()[1]))
            board.check(f"in a window of {width} x {height}")
        # The grid itself, asked for its cells and pressed, as small as it is.
        grid.ask("Action", "DoAction", "i", 0)
        grid.ask("Table", "GetAccessibleAt", "ii", 0, 0)
    resize(696, 532)
    print("small: every action played in windows of 60 x 60, 40 x 500, 500 x 30 and 1 x 1")


def section_gone():
    """Objects that are not there, and reads of every object queued as the window closes,
    when the program takes its controls down."""
    for path in ("/org/a11y/atspi/accessible/4294967295", "/org/a11y/atspi/accessible/0",
                 "/org/a11y/atspi/accessible/x", "/org/a11y/atspi/null"):
        made_up = Node(app.owner, path)
        made_up.ask("Accessible", "GetRoleName")
        made_up.ask("Accessible", "GetChildren")
        made_up.ask("Accessible", "GetChildAtIndex", "i", 0)
        made_up.ask("Text", "GetText", "ii", 0, -1)
        made_up.ask("Table", "GetAccessibleAt", "ii", 0, 0)
        made_up.ask("Action", "DoAction", "i", 0)
    for board in boards:
        board.check("at the end")
    window = subprocess.run(["xdotool", "search", "--all", "--pid", str(PID), "--name", "^" + CAPTION + "$"],
                            capture_output=True, text=True).stdout.split()[0]
    answers = []
    reads = [(n, "org.freedesktop.DBus.Properties", "Get", GLib.Variant("(ss)", (ATSPI + "Accessible", "Name")))
             for n, _, _ in tree] + [(n, ATSPI + "Accessible", "GetChildren", None) for n, _, _ in tree]
    for sent, (node, interface, method, args) in enumerate(reads * 4):
        bus.call(node.owner, node.path, interface, method, args, None, 0, int(BOUND * 1000), None,
                 lambda conn, result, _: answers.append(result), None)
        if sent == len(reads):
            subprocess.run([XWIN, "close", window], check=True)
    context = GLib.MainContext.default()
    while len(answers) < 4 * len(reads):
        context.iteration(True)
    timed_out = 0
    for result in answers:
        try:
            bus.call_finish(result)
        except GLib.Error as error:
            timed_out += error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT)
    if timed_out:
        fail(f"{timed_out} reads as the window closed were not answered")
    print(f"gone: {len(answers)} reads queued as the window closed")


def section_found():
    """Calls that crashed the program through the guard: a Text call with no arguments after
    the application, which has no Text, was asked for one; a scroll bar's value set; a point
    in window coordinates on each label, which its window draws."""
    app.ask("Text", "GetText", "ii", 0, -1)
    memo.ask("Text", "GetTextAtOffset")
    bars = [n for n, _ in by_role["scroll bar"]]
    for bar in bars:
        for value in (0.0, -1.0, 1e300, float("nan")):
            bar.ask("Value", "SetCurrentValue", "d", value)
            bar.ask("org.freedesktop.DBus.Properties", "Set", "ssv", ATSPI + "Value", "CurrentValue", GLib.Variant("d", value))
    for label in labels:
        for x, y in ((1, 1), (INT_MAX, INT_MIN)):
            for coordinates in (0, 1, 2):
                label.ask("Text", "GetOffsetAtPoint", "iiu", x, y, coordinates)
                label.ask("Component", "GetAccessibleAtPoint", "iiu", x, y, coordinates)
                label.ask("Component", "Contains", "iiu", x, y, coordinates)
    print(f"found: a poisoned Text call, {len(bars)} scroll bars set, window points on {len(labels)} labels answered")


SECTIONS = {"found": section_found, "table": section_table, "arguments": section_arguments, "children": section_children, "text": section_text, "memo": section_memo,
            "burst": section_burst, "reset": section_reset, "small": section_small, "gone": section_gone}
for section in sys.argv[2:] or SECTIONS:
    SECTIONS[section]()
print("PASS")

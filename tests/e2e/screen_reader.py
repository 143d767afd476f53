# What a screen reader meets in the running program, through the accessibility bus: the
# tree with its roles, names and bounds; each board played to its end by the cells'
# actions alone, reading the status lines; a refused move; the credit link followed; and
# the events that announce a new status line and a move of the grid's current cell.
# Run by ScreenReader.sh, with the system's python3 and pyatspi.
import os
import subprocess

import pyatspi
from gi.repository import GLib

import checks
from checks import fail
from game_rules import CAPTION, NAMES, cell_name, moves, play, start_board, status_line


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def poll(condition, what, bound=10.0):
    """The shared wait, handing on the events that came before each look."""
    return checks.poll(lambda: pump() or condition(), what, bound)


events = []


def heard(event):
    events.append((event.type, event.source, event.detail1))


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "ludrix-reversi":
            return app
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        yield child
        yield from descendants(child)


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def interfaces(node):
    """What the object offers now, asked of the program, not of the client's cache."""
    node.clear_cache()
    return sorted(node.get_interfaces())


def inside(inner, outer):
    return (outer[0] <= inner[0] and outer[1] <= inner[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


class Board:
    def __init__(self, number, cells, status, message):
        self.number, self.cells, self.status, self.message = number, cells, status, message
        self.board, self.player = start_board(), 1

    def cell(self, col, row):
        return self.cells[row * 8 + col]

    def read(self):
        """The position as the cells' names tell it."""
        board = [[0] * 8 for _ in range(8)]
        for row in range(8):
            for col in range(8):
                name = self.cell(col, row).name
                found = [p for p in NAMES if name == cell_name(self.number, col, row, p)]
                if not found:
                    fail(f"board {self.number}: a cell is named '{name}'")
                board[row][col] = found[0]
        return board

    def check(self, what):
        if self.read() != self.board:
            fail(f"board {self.number} {what}: the cells tell {self.read()}, not {self.board}")
        if self.status.name != status_line(self.player, self.board):
            fail(f"board {self.number} {what}: the status line says '{self.status.name}', "
                 f"not '{status_line(self.player, self.board)}'")

    def press(self, col, row):
        action = self.cell(col, row).queryAction()
        if action.nActions != 1:
            fail(f"board {self.number}: a cell has {action.nActions} actions")
        action.doAction(0)

    def move(self, col, row):
        mover = self.player
        self.press(col, row)
        play(self.board, mover, col, row)
        poll(lambda: self.cell(col, row).name == cell_name(self.number, col, row, mover),
             f"board {self.number}: the move at {col + 1},{row + 1} did not show")
        if moves(self.board, 3 - mover):
            self.player = 3 - mover
        elif not moves(self.board, mover):
            self.player = 0
        said = self.message.name
        if self.player == mover and "No " not in said:
            fail(f"board {self.number}: a pass is told as '{said}'")
        if self.player == 0 and not said.startswith("Game over"):
            fail(f"board {self.number}: the end is told as '{said}'")
        self.check(f"after {col + 1},{row + 1}")

    def refused(self):
        """A press on a cell that is no move changes nothing, and says nothing."""
        before = (self.status.name, self.message.name)
        legal = moves(self.board, self.player)
        for col, row in [(0, 0), (3, 3)]:
            if (col, row) in legal:
                fail("a cell chosen as no move is one")
            self.press(col, row)
            self.check(f"after a refused press at {col + 1},{row + 1}")
            if (self.status.name, self.message.name) != before:
                fail(f"board {self.number}: a refused press changed what is said")

    def play_out(self):
        count = 0
        while self.player:
            col, row = moves(self.board, self.player)[0]
            self.move(col, row)
            count += 1
        red = sum(row.count(1) for row in self.board)
        blue = sum(row.count(2) for row in self.board)
        end = "it's a draw" if red == blue else "winner is " + ("Red" if red > blue else "Blue")
        if end not in self.message.name:
            fail(f"board {self.number}: the end says '{self.message.name}', not '{end}'")
        print(f"board {self.number}: played to the end in {count} more moves: {self.message.name}")


app = poll(find_app, "the program is not on the accessibility bus", 20)
# QT-FAULT(6.4.2): the bridge reads who listens before it watches for new listeners, so a
# client that registers in between is never sent an event. Once the program is on the bus
# its bridge watches, and hears of each listener before the calls that come after it.
pyatspi.Registry.registerEventListener(
    heard, "object:text-changed", "object:property-change:accessible-name", "object:state-changed:focused", "focus:")
frame = poll(lambda: app.childCount and app.getChildAtIndex(0), "the program shows no window")
if frame.getRoleName() != "frame" or frame.name != CAPTION:
    fail(f"the window is a {frame.getRoleName()} named '{frame.name}'")
window = extents(frame)
everything = [n for n in descendants(frame) if n is not None]
by_role = {}
for node in everything:
    by_role.setdefault(node.getRoleName(), []).append(node)
print("roles:", {role: len(nodes) for role, nodes in sorted(by_role.items())})
# An object keeps its interfaces while it lives, whatever its text: checked again at the end.
offered = [(node, interfaces(node)) for node in everything]

# Six labels: three status lines above three message lines, each named by its line.
labels = sorted(by_role.get("label", []), key=lambda n: (extents(n)[1], extents(n)[0]))
if len(labels) != 6:
    fail(f"{len(labels)} labels, not 6")
for label in labels:
    text = label.queryText()
    if text.getText(0, -1) != label.name:
        fail(f"a label named '{label.name}' has the text '{text.getText(0, -1)}'")
status, message = labels[:3], labels[3:]
for line in status:
    if line.name != status_line(1, start_board()):
        fail(f"a status line says '{line.name}'")

links = by_role.get("link", [])
if len(links) != 1 or links[0].name != "Made by the Ludrix Reversi developers - how to play" or links[0].queryAction().nActions != 1:
    fail("the credit line is not one link with one action")

# Every board: a table of its name, 8 rows by 8 columns of table cells in reading order, where
# they show, with its column's letter and its row's number as headers.
boards = []
tables = by_role.get("table", [])
if sorted(t.name for t in tables) != ["Board 1", "Board 2", "Board 3"]:
    fail(f"the tables: {[t.name for t in tables]}")
for number in (1, 2, 3):
    grid = [t for t in tables if t.name == f"Board {number}"][0]
    table = grid.queryTable()
    if (table.nRows, table.nColumns) != (8, 8):
        fail(f"Board {number} is {table.nRows} rows by {table.nColumns} columns")
    cells = [table.getAccessibleAt(r, c) for r in range(8) for c in range(8)]
    if {c.getRoleName() for c in cells} != {"table cell"} or cells != [grid.getChildAtIndex(i) for i in range(64)]:
        fail(f"Board {number}'s cells are not its 64 table cells, row by row")
    area = extents(grid)
    if not inside(area, window):
        fail(f"Board {number} lies at {area}, outside the window at {window}")
    first = extents(cells[0])
    for i, cell in enumerate(cells):
        col, row = i % 8, i // 8
        where = extents(cell)
        step = (first[2], first[3])
        want = (first[0] + col * step[0], first[1] + row * step[1], step[0], step[1])
        if number < 3 and where != want or not inside(where, area):
            fail(f"Board {number}, column {col + 1}, row {row + 1} lies at {where}, not {want}")
        if (table.getRowAtIndex(i), table.getColumnAtIndex(i)) != (row, col):
            fail(f"Board {number}: the cell at {i} is told at row {table.getRowAtIndex(i)}, column {table.getColumnAtIndex(i)}")
    for col in range(8):
        if table.getColumnHeader(col).name != "abcdefgh"[col] or table.getRowHeader(col).name != str(col + 1):
            fail(f"Board {number}: the headers of column and row {col + 1} are "
                 f"'{table.getColumnHeader(col).name}', '{table.getRowHeader(col).name}'")
    boards.append(Board(number, cells, status[number - 1], message[number - 1]))
grid = [t for t in tables if t.name == "Board 3"][0]
for board in boards:
    board.check("at the start")
    board.refused()
print("tree: a frame, 6 labels, a link and three 8 x 8 tables of cells with headers")

# A move on the panel board: its status line announces the new turn.
panels = boards[0]
del events[:]
panels.move(*moves(panels.board, 1)[0])
poll(lambda: any(t.startswith("object:text-changed") and s == panels.status for t, s, _ in events),
     "no text-changed event for the status line")
poll(lambda: any(t == "object:property-change:accessible-name" and s == panels.status for t, s, _ in events),
     "no name-changed event for the status line")
print("status line: text-changed and name-changed heard:", panels.status.name)

# The grid: Red plays by the cell's action; then, with the grid focused, one arrow key plays
# Blue's reply next to it, and the focus is heard moving to that cell.
grids = boards[2]
keys = {(1, 0): "Right", (-1, 0): "Left", (0, 1): "Down", (0, -1): "Up"}
choice = None
for red in moves(grids.board, 1):
    after = [row[:] for row in grids.board]
    play(after, 1, *red)
    for (dx, dy), key in keys.items():
        if (red[0] + dx, red[1] + dy) in moves(after, 2):
            choice = choice or (red, (red[0] + dx, red[1] + dy), key)
if not choice:
    fail("no opening with a reply one key away")
red, blue, key = choice
grids.move(*red)
xwindow = subprocess.run(["xdotool", "search", "--all", "--pid", os.environ["APP_PID"], "--name", "^" + CAPTION + "$"],
                         capture_output=True, text=True).stdout.split()[0]
subprocess.run(["xdotool", "windowfocus", "--sync", xwindow], check=True)
poll(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), "the window did not become active")
# The focus comes to the grid from elsewhere, as by Tab: the current cell is heard focused.
reset = [n for n in by_role["push button"] if n.name == "Reset 3"][0]
reset.queryComponent().grabFocus()
poll(lambda: reset.getState().contains(pyatspi.STATE_FOCUSED), "Reset 3 did not take the focus")
del events[:]
grid.queryComponent().grabFocus()
poll(lambda: grid.getState().contains(pyatspi.STATE_FOCUSED), "the grid did not take the focus")


def focused():
    return [s for t, s, d in events if t in ("focus:", "object:state-changed:focused") and d]


poll(lambda: focused()[-1:] == [grids.cell(*red)],
     f"the grid's current cell was not heard as focused when the grid took the focus: {focused()}")
del events[:]
subprocess.run(["xdotool", "key", key], check=True)
target = grids.cell(*blue)
poll(lambda: target.name == cell_name(3, blue[0], blue[1], 2), f"the key {key} did not play Blue's reply")
poll(lambda: target in focused(),
     "no focus event for the grid's new current cell")
if not target.getState().contains(pyatspi.STATE_SELECTED):
    fail("the grid's current cell is not selected")
play(grids.board, 2, *blue)
grids.player = 1
grids.check("after the key")
print(f"grid: {key} moved the current cell to '{target.name}', heard as a focus change")

# In a window too small for the boards, each press is first scrolled into view.
subprocess.run(["xdotool", "windowsize", xwindow, "240", "200"], check=True)
poll(lambda: extents(frame)[2:] == (240, 200), "the window did not shrink")
for board in boards:
    board.play_out()
boards[1].refused()
for button in by_role["push button"]:
    button.queryAction().doAction(0)
poll(lambda: all(b.message.name == "" for b in boards), "the Resets did not empty the message lines")
for node, had in offered:
    if interfaces(node) != had:
        fail(f"the {node.getRoleName()} '{node.name}' offered {had} at the start, {interfaces(node)} after "
             "whole games and the Resets")
print(f"interfaces: each of the {len(offered)} objects offers the same after whole games and the Resets")

# The credit line, followed as a click follows it.
links[0].queryAction().doAction(0)
opened = poll(lambda: os.path.exists(os.environ["OPENED"]) and open(os.environ["OPENED"]).read().strip(),
              "the credit link opened nothing")
if not (opened.startswith("file://") and opened.endswith("/how-to-play.html")):
    fail(f"the credit link opened {opened}")
print("credit link: opened", opened)
print("PASS")

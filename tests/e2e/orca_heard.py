# What a blind player hears of the program from the desktop's screen reader, read back from
# the lines the reader logs as it speaks them. The player moves on each board as such a
# player would: with the mouse, with the reader's own flat review and its click, and with
# the grid's keys; plays to a pass and to a game's end; is refused a grid key; comes to the
# memo; resets; and asks the reader for the status bar. Run by Orca.sh, with ORCA_LOG set, as
#   python3 orca_heard.py PROGRAM XWIN
import re
import subprocess
import sys
import time

from checks import fail
from game_rules import CAPTION, Game, NAMES, cell_name, moves

PROGRAM, XWIN = sys.argv[1], sys.argv[2]


# One utterance a match: the reader logs "SPEECH OUTPUT: 'text'" and then the voice, "{...}"
# or "[{...}]"; a text of several lines goes on in indented lines.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'[\[{]", re.DOTALL)


class Reader:
    def __init__(self, log):
        self.log, self.heard = log, 0

    def spoken(self):
        with open(self.log, errors="replace") as f:
            return [re.sub(r"\n\s+", "\n", m.group(1)) for m in SPOKEN.finditer(f.read())]

    def since(self):
        """What was said since the last wait ended."""
        return self.spoken()[self.heard:]

    def wait(self, wanted, what, bound=10.0):
        """Waits until the utterances since the last wait hold the wanted ones, in that order
        (each a whole utterance or, ending in '...', its beginning); moves past the last."""
        end = time.monotonic() + bound
        while True:
            said = self.since()
            at, found = 0, 0
            for i, text in enumerate(said):
                if found < len(wanted) and matches(text, wanted[found]):
                    found, at = found + 1, i + 1
            if found == len(wanted):
                self.heard += at
                return said[:at]
            if time.monotonic() > end:
                fail(f"{what}: did not hear {wanted[found]!r}; heard {said}")
            time.sleep(0.05)

    def quiet(self, unwanted, what, bound=1.5):
        """Lets the reader talk for a while; none of what it says may match."""
        time.sleep(bound)
        said = self.since()
        bad = [t for t in said if any(matches(t, u) for u in unwanted)]
        if bad:
            fail(f"{what}: heard {bad}")
        self.heard += len(said)


def matches(text, wanted):
    if wanted.endswith("..."):
        return text.startswith(wanted[:-3])
    return text == wanted


def notification(board, line):
    return spoken(f"notification Board {board}: {line}")


def spoken(text):
    """A text as the reader says it: a sentence ends with a stop."""
    return text if text[-1] in ".!?" else text + "."


def words(text):
    """A text's words as flat review says them one at a time: each with the spaces after it."""
    return re.findall(r"\S+\s*", text)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def keys(*names):
    run("xdotool", "key", "--delay", "60", *names)


def place(*what):
    x, y = run(XWIN, "place", *map(str, what)).split()
    return int(x), int(y)


def click(window, board, col, row):
    x, y = place("cell", board, col, row)
    run("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")


reader = Reader(__import__("os").environ["ORCA_LOG"])
app = subprocess.Popen([PROGRAM], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
try:
    # The frame, and the first focus that the window manager gives it.
    reader.wait([f"{CAPTION} frame.", "Reset 1 push button."], "at the start", 20)
    window = run("xdotool", "search", "--name", "^" + CAPTION + "$").split()[0]
    print("start: heard the frame and the first focus")
    games = {n: Game(n) for n in (1, 2, 3)}

    # Board 1, by the mouse: a game to its end. Each move is heard as its lines change.
    shortest_game = [(3, 5), (2, 3), (3, 2), (2, 5), (1, 4), (4, 5), (3, 6), (2, 4), (5, 4)]
    for col, row in shortest_game:
        changed = games[1].play(col, row)
        click(window, 1, col, row)
        said = reader.wait([notification(1, line) for line in changed if line],
                           f"board 1: the mouse's move at {col + 1},{row + 1}")
    print("board 1: a game to its end by the mouse, heard:", said[-2:])
    if games[1].player:
        fail("board 1: the game did not end")

    # Board 2, by flat review: the reader's own review finds the cell and clicks it.
    move = (5, 3)
    keys("KP_Subtract")
    # Review starts at the word of the focus, Reset 1.
    reader.wait(["Entering flat review.", "Reset ..."], "flat review")
    # From the top, a line at a time, to the row of the move.
    keys("KP_Insert+KP_Home")
    reader.wait(["..."], "the top line in flat review")
    for _ in range(12):
        keys("KP_Page_Up")
        line = reader.wait(["..."], "the next line in flat review")[-1]
        if cell_name(1, 0, move[1], 0).split(", empty")[0] in line:
            break
    else:
        fail("flat review: no line holds the row of the move")
    if cell_name(2, move[0], move[1], 0) not in line:
        fail(f"flat review: the line does not tell board 2's cells apart: {line!r}")
    # One word an item, to the first word of the move's cell, each key once the word of the
    # last one is heard. Keys sent faster than the reader speaks queue up behind it, and
    # under load the queued ones go on to the window as well, where an arrow moves the
    # focus and ends the review.
    row = move[1]
    walk = [w for b in (1, 2) for c in range(8) if (b, c) <= (2, move[0])
            for w in words(cell_name(b, c, row, games[b].board[row][c]))]
    for word in walk[1:len(walk) - len(words(cell_name(2, *move, 0))) + 1]:
        keys("KP_Right")
        reader.wait([word], "flat review: the next word")
    # Then the whole cell as the reader has it.
    keys("KP_Insert+KP_Begin")
    reader.wait([cell_name(2, move[0], move[1], 0) + "..."], "flat review: the cell of the move", 20)
    changed = games[2].play(*move)
    keys("KP_Divide")
    said = reader.wait([notification(2, line) for line in changed], "board 2: the flat review's click")
    keys("KP_Subtract")
    reader.wait(["Leaving flat review."], "flat review")
    print("board 2: flat review found and clicked the cell, heard:", said[-1])

    # Board 2, by the mouse, to a pass.
    for col, row in [(5, 2), (2, 4), (6, 3), (7, 3), (7, 4), (6, 1), (7, 2)]:
        changed = games[2].play(col, row)
        click(window, 2, col, row)
        said = reader.wait([notification(2, line) for line in changed if line], f"board 2: {col + 1},{row + 1}")
    if not games[2].message.startswith("No valid moves"):
        fail("board 2: no pass")
    print("board 2: a pass, heard:", said[-2:])

    # Board 3, by the grid's keys. A click plays Red and gives the grid the focus; a key
    # toward a cell that is no move is refused and heard so; a key onto a move plays it.
    red = (2, 4)
    changed = games[3].play(*red)
    click(window, 3, *red)
    reader.wait([notification(3, line) for line in changed], "board 3: the click")
    refused = (red[0] - 1, red[1])
    if refused in moves(games[3].board, games[3].player):
        fail("the refused cell is a move")
    keys("Left")
    reader.wait([spoken(f"notification column {refused[0] + 1}, row {refused[1] + 1}: not a legal move for "
                      f"{NAMES[games[3].player]}")], "board 3: the refused key")
    print("board 3: the refused key is heard")
    blue = (red[0], red[1] + 1)
    changed = games[3].play(*blue)
    keys("Down")
    said = reader.wait([cell_name(3, *blue, 2) + "...", notification(3, changed[-1])], "board 3: the key's move")
    print("board 3: a key played Blue's reply, heard:", said[-2:])

    # The memo, by its name; the grid heard with its board's status as the focus comes back.
    keys("shift+Tab")
    reader.wait(["About this program text."], "the focus on the memo")
    keys("Tab")
    reader.wait([cell_name(3, *blue, 2) + "...", notification(3, games[3].status)], "the grid taking the focus")
    print("board 3: the grid's current cell is heard with the board's status")

    # Reset 1 after the game's end: the status line is heard, the message line cleared
    # silently; a second Reset changes nothing and says nothing.
    keys("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    reader.wait(["Reset 1 push button."], "the focus on Reset 1")
    changed = games[1].reset()
    keys("space")
    reader.wait([notification(1, line) for line in changed if line], "Reset 1")
    keys("space")
    reader.quiet([notification(1, "...")], "a second Reset 1")
    print("board 1: Reset heard once")

    # The status bar: the reader's command reads every board's lines.
    keys("KP_Insert+KP_Enter", "KP_Insert+KP_Enter")
    bar = "\n".join(f"Board {n}: {line}" for n in (1, 2, 3) for line in (games[n].status, games[n].message) if line)
    said = reader.wait([CAPTION, bar + " statusbar."], "the status bar command")
    print("status bar: heard", repr(said[-1]))
    print("PASS")
finally:
    app.terminate()
    app.wait()

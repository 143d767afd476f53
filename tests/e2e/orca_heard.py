# What a blind player hears of the program from the desktop's screen reader, read back from
# the lines the reader logs as it speaks them. The player moves on each board as such a
# player would: with the mouse, with the reader's own flat review and its click, with the
# grid's keys, and plays a whole game on each board by the boards' keys alone, both players,
# counting the keys; hears each move once, with the cells it turned, the turn and the score,
# a pass and the end; is refused a move on every board, once; comes to the memo; resets; and
# asks the reader for the status bar. Run by Orca.sh, with ORCA_LOG set, as
#   python3 orca_heard.py PROGRAM XWIN
import random
import re
import subprocess
import sys
import time

from checks import fail
from game_rules import CAPTION, Game, NAMES, cell_name, moves, notation, turns

PROGRAM, XWIN = sys.argv[1], sys.argv[2]
HINT = ("notification Three Reversi boards, each with its Reset button, and a text box. Control+1, 2 or 3 plays a "
        "board from the keys; F1 tells the keys.")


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
    # A board's news may carry the turns of boards whose news it cut short.
    base = wanted[:-1] if wanted.endswith(".") else wanted
    return text == wanted or (wanted.startswith("notification Board") and text.startswith(base + ". Board "))


def notification(board, line):
    return spoken(f"notification Board {board}: {line}")


def news(game, col, row):
    """Plays the move on the game and returns what the reader says of it: the cell and the
    cells it turned, then the status line, then the message line if it has one."""
    mover = game.player
    flips = ", ".join(notation(*c) for c in turns(game.board, mover, col, row))
    game.play(col, row)
    said = f"{NAMES[mover]} {notation(col, row)}, turns {flips}. {game.status.lstrip()}"
    return notification(game.number, said + (f". {game.message}" if game.message else ""))


def refusal(game, col, row):
    return notification(game.number, f"{notation(col, row)} is not a legal move for {NAMES[game.player]}")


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
    # The frame, the first focus that the window manager gives it, then the hint, once a run.
    reader.wait([f"{CAPTION} frame.", "Reset 1 push button.", HINT], "at the start", 20)
    window = run("xdotool", "search", "--all", "--pid", str(app.pid), "--name", "^" + CAPTION + "$").split()[0]
    print("start: heard the frame, the first focus and the hint")
    games = {n: Game(n) for n in (1, 2, 3)}

    # Board 1, by the mouse: a game to its end. Each move is heard as its lines change.
    shortest_game = [(3, 5), (2, 3), (3, 2), (2, 5), (1, 4), (4, 5), (3, 6), (2, 4), (5, 4)]
    for col, row in shortest_game:
        heard = news(games[1], col, row)
        click(window, 1, col, row)
        said = reader.wait([heard], f"board 1: the mouse's move at {col + 1},{row + 1}")
        reader.quiet([heard], "board 1: a move heard twice", 0.2)
    print("board 1: a game to its end by the mouse, heard:", said[-1:])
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
        fail(f"flat review: the line does not hold the cell: {line!r}")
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
    heard = news(games[2], *move)
    keys("KP_Divide")
    said = reader.wait([heard], "board 2: the flat review's click")
    # The reader's click may reach the window twice; the second finds the cell taken.
    reader.quiet([heard, refusal(games[2], *move)], "board 2: the flat review's click heard twice")
    keys("KP_Subtract")
    reader.wait(["Leaving flat review."], "flat review")
    print("board 2: flat review found and clicked the cell, heard:", said[-1])
    # The reader keeps what its review gathered until the review begins again; begun again,
    # it reads the cell's new name, which the cell told when the move changed it.
    keys("KP_Subtract")
    reader.wait(["Entering flat review.", "Reset ..."], "flat review again")
    keys("KP_Insert+KP_Home")
    reader.wait(["..."], "the top line in flat review again")
    played = cell_name(2, *move, games[2].board[move[1]][move[0]])
    for _ in range(12):
        keys("KP_Page_Up")
        line = reader.wait(["..."], "the next line in flat review again")[-1]
        if played in line:
            break
    else:
        fail(f"flat review begun again: no line holds '{played}'")
    keys("KP_Subtract")
    reader.wait(["Leaving flat review."], "flat review again")
    print("board 2: flat review begun again reads the move:", played)

    # Board 2, by the mouse, to a pass.
    for col, row in [(5, 2), (2, 4), (6, 3), (7, 3), (7, 4), (6, 1), (7, 2)]:
        heard = news(games[2], col, row)
        click(window, 2, col, row)
        said = reader.wait([heard], f"board 2: {col + 1},{row + 1}")
    if not games[2].message.startswith("No valid moves"):
        fail("board 2: no pass")
    print("board 2: a pass, heard:", said[-2:])

    # Board 3, by the grid's keys. A click plays Red and gives the grid the focus; a key
    # toward a cell that is no move is refused and heard so; a key onto a move plays it.
    red = (2, 4)
    heard = news(games[3], *red)
    click(window, 3, *red)
    reader.wait([heard], "board 3: the click")
    refused = (red[0] - 1, red[1])
    if refused in moves(games[3].board, games[3].player):
        fail("the refused cell is a move")
    keys("Left")
    reader.wait([refusal(games[3], *refused)], "board 3: the refused key")
    reader.quiet([refusal(games[3], *refused)], "board 3: the refused key heard twice")
    print("board 3: the refused key is heard once")
    blue = (red[0], red[1] + 1)
    heard = news(games[3], *blue)
    keys("Down")
    said = reader.wait([cell_name(3, *blue, 2) + "...", heard], "board 3: the key's move")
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

    # Three clicks on three boards at once: each click stops the reader, so the last news
    # carries the turns of the boards whose news it cut short.
    for number in (1, 2, 3):
        run("xdotool", "mousemove", "--window", window, *map(str, place("reset", number)), "click", "1")
        if games[number].reset():
            reader.wait([notification(number, "...")], f"board {number}: Reset")
    quick = ["xdotool"]
    for number in (1, 2, 3):
        quick += ["mousemove", "--window", window, *map(str, place("cell", number, 2, 4)), "click", "1",
                  "sleep", "0.07"]
        heard = news(games[number], 2, 4)
    run(*quick)
    carried = "".join(f". Board {n}: {games[n].status}" for n in (1, 2))
    said = reader.wait([heard.rstrip(".") + carried + "."], "three boards at once")
    print("three boards at once, heard last:", said[-1])

    # Two players at once: one plays board 1 by the boards' keys, the other clicks board 3
    # while the first one's news is still being said. Every move is heard once, with its
    # board; a click on the grid is heard as its move alone, with no row of cells read and
    # no stale status; a board's turn rides along on the other board's news only when a
    # click or a key cut it short before its turn was said.
    for number in (1, 3):
        run("xdotool", "mousemove", "--window", window, *map(str, place("reset", number)), "click", "1")
        if games[number].reset():
            reader.wait([notification(number, "...")], f"board {number}: Reset")
    keyed, clicked = games[1], games[3]
    keys("ctrl+1")
    reader.wait([notification(1, f"{keyed.status}. {cell_name(1, 3, 3, 1)}")], "two players: the keys going in")
    at, told, lengths = (3, 3), [], []
    for turn in range(8):
        target = moves(keyed.board, keyed.player)[0]
        path = [k for k, same in ((notation(*target)[0], target[0] == at[0]),
                                  (notation(*target)[1], target[1] == at[1])) if not same] + ["Return"]
        by_keys = news(keyed, *target)
        keys(*path)
        reader.wait([by_keys], f"two players: the keys' move {turn + 1}")
        at = target
        # The partner's click comes while the reader is still saying that move, or after.
        time.sleep(0.3 if turn % 2 else 4.0)
        cell = moves(clicked.board, clicked.player)[0]
        by_click = news(clicked, *cell)
        click(window, 3, *cell)
        said = reader.wait([by_click], f"two players: the click's move {turn + 1}")
        told += said
        lengths.append(len(said[-1].split()))
        # A turn rides along only on a click that came while the keys' news was being said.
        if turn % 2 == 0 and ". Board 1: " in said[-1]:
            fail(f"two players: a turn carried though its news had been heard: {said[-1]!r}")
    # The keys' cursor back where the keys found it.
    keys("d", "4", "Escape")
    reader.wait([notification(1, "the keys are back in the window")], "two players: Escape")
    row = [t for t in told if re.fullmatch(r"[a-h][1-8], (empty|red|blue)\.", t)]
    stale = [t for t in told if t.startswith("notification Board 3: ") and " turns " not in t]
    if row or stale:
        fail(f"two players: heard besides the moves: {row + stale}")
    print(f"two players: 16 moves heard once each; {sum(lengths) / len(lengths):.1f} words an announcement of "
          f"the click's move, {max(lengths)} at most")

    # A whole game on each board by the boards' keys alone, both players, from a fresh start:
    # Control and the board's number take the keys into it; a column letter and a row number
    # go to a cell, N to the next move, Enter plays. Each move takes the fewest keys to its
    # cell; the moves are drawn from the legal ones by a fixed seed.
    chooser = random.Random(6)
    for number in (1, 2, 3):
        run("xdotool", "mousemove", "--window", window, *map(str, place("reset", number)), "click", "1")
        if games[number].reset():
            reader.wait([notification(number, "...")], f"board {number}: Reset")
        game, at, counts = games[number], (3, 3), []
        keys(f"ctrl+{number}")
        reader.wait([notification(number, f"{game.status}. {cell_name(number, *at, game.board[3][3])}")],
                    f"board {number}: the keys going in")
        # Refused, and heard once: a cell that is no move.
        keys("a", "1", "Return")
        reader.wait([refusal(game, 0, 0)], f"board {number}: a refused key")
        reader.quiet([refusal(game, 0, 0)], f"board {number}: a refused key heard twice", 0.5)
        at, first = (0, 0), True
        while game.player:
            legal = moves(game.board, game.player)
            target = chooser.choice(legal)
            by_cell = [k for k, same in ((notation(*target)[0], target[0] == at[0]),
                                         (notation(*target)[1], target[1] == at[1])) if not same]
            order = sorted(legal, key=lambda c: (c[1], c[0]))
            after = [c for c in order if (c[1], c[0]) > (at[1], at[0])] + [c for c in order if (c[1], c[0]) <= (at[1], at[0])]
            by_next = ["n"] * (after.index(target) + 1)
            path = min(by_cell, by_next, key=len) + ["Return"]
            heard = news(game, *target)
            keys(*path)
            reader.wait([heard], f"board {number}: the keys {path} for {notation(*target)}")
            counts.append(len(path) + (1 if first else 0))
            at, first = target, False
        keys("m")
        reader.wait([heard], f"board {number}: the last move, asked for")
        keys("Escape")
        reader.wait([notification(number, "the keys are back in the window")], f"board {number}: Escape")
        counts.sort()
        print(f"board {number}: a whole game by keys, {len(counts)} moves, {sum(counts)} keys, "
              f"median {counts[len(counts) // 2]} a move; the end heard: {heard!r}")
        if counts[len(counts) // 2] > 3:
            fail(f"board {number}: a median of {counts[len(counts) // 2]} keys a move")
    if reader.spoken().count(HINT) != 1:
        fail(f"the hint was heard {reader.spoken().count(HINT)} times")
    print("PASS")
finally:
    app.terminate()
    app.wait()

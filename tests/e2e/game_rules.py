# The game as a player meets it, written again from the rules apart from the program: the
# window's caption, what a cell is named, the position as board[row][col] (0 empty, 1 Red,
# 2 Blue), the moves, the status line, and one board's game as its lines tell it (Game), as
# tests/shared/ReferenceGame.h has it for the C++ tests. Shared by the screen reader tests and
# the hostile client.

CAPTION = "3 Ludrix styles - Reversi"
NAMES = {0: "empty", 1: "Red", 2: "Blue"}


def notation(col, row):
    """A cell as the boards write it: column a to h, row 1 to 8."""
    return f"{'abcdefgh'[col]}{row + 1}"


def cell_name(number, col, row, player):
    """A cell's name, the same on every board: its group or table tells the board."""
    return f"{notation(col, row)}, {NAMES[player].lower()}"


def start_board():
    board = [[0] * 8 for _ in range(8)]
    board[3][3] = board[4][4] = 1
    board[3][4] = board[4][3] = 2
    return board


# The directions in the order the boards try them.
DIRS = [(1, 1), (1, 0), (1, -1), (0, 1), (0, -1), (-1, 1), (-1, 0), (-1, -1)]


def turns(board, player, col, row):
    """The cells a move turns, in the order the boards tell them: by direction, each line
    from the cell outwards."""
    if board[row][col]:
        return []
    flipped = []
    for dx, dy in DIRS:
        x, y, line = col + dx, row + dy, []
        while 0 <= x < 8 and 0 <= y < 8 and board[y][x] == 3 - player:
            line.append((x, y))
            x, y = x + dx, y + dy
        if line and 0 <= x < 8 and 0 <= y < 8 and board[y][x] == player:
            flipped += line
    return flipped


def moves(board, player):
    return [(c, r) for r in range(8) for c in range(8) if turns(board, player, c, r)]


def play(board, player, col, row):
    for x, y in turns(board, player, col, row):
        board[y][x] = player
    board[row][col] = player


def status_line(player, board):
    red = sum(row.count(1) for row in board)
    blue = sum(row.count(2) for row in board)
    prefix = f"{NAMES[player]}'s turn," if player else ""
    return f"{prefix} Score: Red. {red}, Blue. {blue}"


def full(board):
    return all(all(row) for row in board)


# What each board says when the player after the mover has to pass: the grid says it its own way.
PASS_TEXTS = {1: "No valid moves remaining for ", 2: "No valid moves remaining for ", 3: "No plays available for "}


class Game:
    """One board's game as its two lines tell it: the position, the player to move (0 once
    over), the status line and the message line. A move that is not one is an error."""

    def __init__(self, number):
        self.number = number
        self.reset()

    def reset(self):
        """Returns the lines that changed, in the order the program writes them."""
        self.board, self.player = start_board(), 1
        return self._show(status_line(1, self.board), "", status_first=True)

    @property
    def over(self):
        return self.player == 0

    def legal(self):
        """The moves of the player to move; none once over."""
        return moves(self.board, self.player) if self.player else []

    def play(self, col, row):
        """Plays the player to move at (col, row), which must be a move; returns the lines
        that changed, in the order they change."""
        mover = self.player
        if (col, row) not in self.legal():
            raise ValueError(f"board {self.number}: {col + 1},{row + 1} is no move of {NAMES[mover]}")
        play(self.board, mover, col, row)
        red = sum(r.count(1) for r in self.board)
        blue = sum(r.count(2) for r in self.board)
        if not full(self.board) and moves(self.board, 3 - mover):
            self.player, message = 3 - mover, ""
        elif not full(self.board) and moves(self.board, mover):
            message = PASS_TEXTS[self.number] + NAMES[3 - mover]
        else:
            self.player = 0
            message = "Game over, it's a draw!!" if red == blue else \
                f"Game over, winner is {NAMES[1 if red > blue else 2]}!!"
        return self._show(status_line(self.player, self.board), message, status_first=False)

    def _show(self, status, message, status_first):
        lines = [("status", status), ("message", message)]
        changed = []
        for name, text in lines if status_first else reversed(lines):
            if getattr(self, name, None) != text:
                setattr(self, name, text)
                changed.append(text)
        return changed

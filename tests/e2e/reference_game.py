# The game written again from the rules, apart from the program, as tests/shared/ReferenceGame.h
# has it for the C++ tests: what a board must show after the moves made on it.

EMPTY, RED, BLUE = 0, 1, 2


class Game:
    """Cells as cells[row][col]: 0 empty, 1 Red, 2 Blue. Red moves first."""

    def __init__(self):
        self.cells = [[EMPTY] * 8 for _ in range(8)]
        self.cells[3][3] = self.cells[4][4] = RED
        self.cells[3][4] = self.cells[4][3] = BLUE
        self.player = RED
        self.over = False

    def turns(self, player, col, row):
        """The cells a move of player at (col, row) turns; none when it is not a move."""
        if not (0 <= col < 8 and 0 <= row < 8) or self.cells[row][col]:
            return []
        turned = []
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                x, y, line = col + dx, row + dy, []
                while (dx or dy) and 0 <= x < 8 and 0 <= y < 8 and self.cells[y][x] == 3 - player:
                    line.append((x, y))
                    x, y = x + dx, y + dy
                if line and 0 <= x < 8 and 0 <= y < 8 and self.cells[y][x] == player:
                    turned += line
        return turned

    def moves(self, player=None):
        player = player or self.player
        return [(c, r) for r in range(8) for c in range(8) if self.turns(player, c, r)]

    def play(self, col, row):
        """Plays the player to move at (col, row); False, changing nothing, when that is no
        move. The next player moves unless they have no move; when nobody can, it is over."""
        turned = [] if self.over else self.turns(self.player, col, row)
        if not turned:
            return False
        for x, y in turned + [(col, row)]:
            self.cells[y][x] = self.player
        if self.moves(3 - self.player):
            self.player = 3 - self.player
        elif not self.moves(self.player):
            self.over = True
        return True

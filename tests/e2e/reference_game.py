# The reference game as tests/shared/ReferenceGame.h has it for the C++ tests, on the rules of
# game_rules.py: what a board must show after the actions sent to it, moves or not.

from game_rules import moves, play, start_board, turns


class Game:
    """Cells as cells[row][col]: 0 empty, 1 Red, 2 Blue. Red moves first."""

    def __init__(self):
        self.cells = start_board()
        self.player = 1
        self.over = False

    def turns(self, player, col, row):
        """The cells a move of player at (col, row) turns; none when it is not a move."""
        if not (0 <= col < 8 and 0 <= row < 8):
            return []
        return turns(self.cells, player, col, row)

    def moves(self, player=None):
        return moves(self.cells, player or self.player)

    def play(self, col, row):
        """Plays the player to move at (col, row); False, changing nothing, when that is no
        move. The next player moves unless they have no move; when nobody can, it is over."""
        if self.over or not self.turns(self.player, col, row):
            return False
        play(self.cells, self.player, col, row)
        if self.moves(3 - self.player):
            self.player = 3 - self.player
        elif not self.moves(self.player):
            self.over = True
        return True

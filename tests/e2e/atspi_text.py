# What a client of the accessibility bus reads of the memo: its character count on the first
# line, then its whole text.
#   atspi_text.py PID
import sys

import pyatspi

from checks import fail, poll


def find_memo():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == int(sys.argv[1]):
            found = pyatspi.findDescendant(app, lambda node: node.getRole() == pyatspi.ROLE_TEXT)
            if found is not None:
                return found
    return None


memo = poll(find_memo, "the program's memo is not on the accessibility bus", 20)
text = memo.queryText()
if text is None:
    fail("the memo has no text interface")
print(text.characterCount)
print(text.getText(0, -1), end="")

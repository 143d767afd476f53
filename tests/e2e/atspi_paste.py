# Pastes the clipboard into the memo through the accessibility bus, as a screen reader's
# paste command does: EditableText.PasteText at the memo's start. Returns once the program
# has answered the call. With "read", pastes nothing, and prints what a client reads of the
# memo: its character count on the first line, then its whole text.
#   atspi_paste.py PID [read]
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
if sys.argv[2:] == ["read"]:
    text = memo.queryText()
    print(text.characterCount)
    print(text.getText(0, -1), end="")
elif not memo.queryEditableText().pasteText(0):
    fail("PasteText was refused")

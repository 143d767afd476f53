# A client that floods the memo with EditableText.PasteText calls, each sent without waiting
# for the one before, as a hostile or broken screen reader might; returns once every call is
# answered, and prints how many were taken and how many refused.
#   atspi_flood.py PID COUNT
import sys

from gi.repository import Gio, GLib

from checks import fail, poll

PID, COUNT = int(sys.argv[1]), int(sys.argv[2])
ATSPI = "org.a11y.atspi."
session = Gio.bus_get_sync(Gio.BusType.SESSION)
address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None, 0,
                            5000).unpack()[0]
bus = Gio.DBusConnection.new_for_address_sync(
    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)


def call(owner, path, interface, method, args=None):
    return bus.call_sync(owner, path, interface, method, args, None, 0, 5000).unpack()


def program():
    for owner, path in call("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", ATSPI + "Accessible",
                            "GetChildren")[0]:
        pid = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "GetConnectionUnixProcessID", GLib.Variant("(s)", (owner,)), None, 0, 5000).unpack()[0]
        if pid == PID:
            return owner, path
    return None


def memo(owner, path):
    """The one text object that can be edited, found down the tree."""
    if "org.a11y.atspi.EditableText" in call(owner, path, ATSPI + "Accessible", "GetInterfaces")[0]:
        return path
    for _, child in call(owner, path, ATSPI + "Accessible", "GetChildren")[0]:
        found = memo(owner, child)
        if found:
            return found
    return None


owner, root = poll(program, "the program is not on the accessibility bus", 20)
path = memo(owner, root)
if not path:
    fail("the program shows no text to edit")
answers = {"taken": 0, "refused": 0}


def done(connection, result):
    try:
        connection.call_finish(result)
        answers["taken"] += 1
    except GLib.Error:
        answers["refused"] += 1


for _ in range(COUNT):
    bus.call(owner, path, ATSPI + "EditableText", "PasteText", GLib.Variant("(i)", (0,)), None, 0, 60000, None, done)
context = GLib.MainContext.default()
while answers["taken"] + answers["refused"] < COUNT:
    context.iteration(True)
print(f"{answers['taken']} taken, {answers['refused']} refused", flush=True)

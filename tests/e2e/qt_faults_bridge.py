# The faults of Qt's accessibility bridge that toolkit/qtfaults/AccessibilityGuard.cpp guards against, shown
# on bare Qt: the bridge scene of QtFaultsTest (a table, a scroll area, a label, an edit and a
# button, no library code) gets each bad call in raw D-Bus, in a process of its own, and must
# crash, hang or misbehave as the guard expects. Each fault that is gone fails, naming the
# guard that may then go (toolkit/qtfaults/README.md).
# Run by InX11.sh --atspi, with the system's python3:
#   qt_faults_bridge.py QTFAULTSTEST
import os
import signal
import subprocess
import sys
import tempfile

from gi.repository import Gio, GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import fail, poll  # noqa: E402

BOUND = 3.0
INT_MAX = 2**31 - 1
ATSPI = "org.a11y.atspi."
PROPERTIES = "org.freedesktop.DBus.Properties"
PROGRAM = sys.argv[1]
# Built with the sanitizers, the scene allocates through theirs, and a read past the end of
# a list may find something harmless there.
SANITIZED = b"libasan" in subprocess.run(["ldd", PROGRAM], capture_output=True).stdout

session = Gio.bus_get_sync(Gio.BusType.SESSION)
address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None, 0,
                            int(BOUND * 1000)).unpack()[0]
bus = Gio.DBusConnection.new_for_address_sync(
    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)


def message(owner, path, interface, method, signature, args):
    interface = interface if "." in interface else ATSPI + interface
    call = Gio.DBusMessage.new_method_call(owner, path, interface, method)
    if signature:
        call.set_body(GLib.Variant(f"({signature})", args))
    return call


def ask(owner, path, interface, method, signature=None, *args):
    """('answer', value), ('error', text) or ('no answer', None) after BOUND seconds."""
    interface = interface if "." in interface else ATSPI + interface
    try:
        reply = bus.call_sync(owner, path, interface, method, GLib.Variant(f"({signature})", args) if signature else None,
                              None, 0, int(BOUND * 1000))
        value = reply.unpack() if reply else ()
        return "answer", value[0] if len(value) == 1 else value
    except GLib.Error as error:
        if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
            return "no answer", None
        return "error", error.message


class Scene:
    """The bridge scene in a process of its own, and its objects by role."""

    def __init__(self):
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([PROGRAM, "--child", "bridge"], stdout=subprocess.PIPE,
                                        stderr=self.errors)
        if not self.process.stdout.readline().startswith(b"window"):
            fail("the bridge scene's window did not come up")
        self.owner, app = poll(self.find, "the bridge scene is not on the accessibility bus", 20)
        self.roles = {}
        self.walk(app)

    def find(self):
        kind, apps = ask("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", "Accessible", "GetChildren")
        for owner, path in apps if kind == "answer" else []:
            kind, pid = ask("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "GetConnectionUnixProcessID", "s", owner)
            if kind == "answer" and pid == self.process.pid:
                return owner, path
        return None

    def get(self, path, interface, method, signature=None, *args):
        kind, value = ask(self.owner, path, interface, method, signature, *args)
        if kind != "answer":
            fail(f"{method}{args} on {path}: {kind} {value or ''}")
        return value

    def walk(self, path):
        for _, child in self.get(path, "Accessible", "GetChildren"):
            self.roles.setdefault(self.get(child, "Accessible", "GetRoleName"), []).append(child)
            self.walk(child)

    def one(self, role, extents=None):
        """The object of the role, or the one at extents (x, y, width, height)."""
        found = [p for p in self.roles.get(role, [])
                 if extents is None or tuple(self.get(p, "Component", "GetExtents", "u", 0)) == extents]
        if not found:
            fail(f"the bridge scene shows no {role} {extents or ''}")
        return found[0]

    def ended(self):
        """Whether the scene ended, for any reason, within BOUND seconds."""
        try:
            self.process.wait(BOUND)
            return True
        except subprocess.TimeoutExpired:
            return False

    def running(self):
        return self.process.poll() is None

    def crashed(self):
        """Whether the scene ended by a bad read of memory: the signal, or a sanitizer's report of it."""
        if not self.ended():
            return False
        self.errors.seek(0)
        return (self.process.returncode in (-signal.SIGSEGV, -signal.SIGBUS)
                or b"ERROR: AddressSanitizer" in self.errors.read())

    def end(self):
        self.process.kill()
        self.process.wait()
        self.errors.close()


TEXT = ("text", None)
LABEL = ("label", None)
TABLE = ("table", None)
CELL = ("cell", None)
SCROLL_AREA = ("filler", (220, 10, 100, 100))
BUTTON = ("push button", None)
SCROLL_BAR = ("scroll bar", None)
DRAWN_TEXT = ("label", (220, 240, 50, 20))


# Each check is true only where the scene shows the very fault: a scene that ends for another
# cause, or hangs where it should crash, is not the fault.
def crashes(target, *call):
    def check(scene):
        ask(scene.owner, scene.one(*target), *call)
        return scene.crashed()
    return check


def fails(target, *call):
    """The call kills the scene by a bad read, or is answered with an error."""
    def check(scene):
        kind, _ = ask(scene.owner, scene.one(*target), *call)
        return scene.crashed() if scene.ended() else kind == "error"
    return check


def hangs(target, *call):
    """The call is left unanswered by a scene that still runs."""
    def check(scene):
        return ask(scene.owner, scene.one(*target), *call)[0] == "no answer" and scene.running()
    return check


def insert_grows(scene):
    """Two characters inserted with a length of 5 make the text 5 longer."""
    edit = scene.one(*TEXT)
    before = scene.get(edit, PROPERTIES, "Get", "ss", ATSPI + "Text", "CharacterCount")
    scene.get(edit, "EditableText", "InsertText", "isi", 0, "ab", 5)
    return scene.get(edit, PROPERTIES, "Get", "ss", ATSPI + "Text", "CharacterCount") == before + 5


def press_clicks_later(scene):
    """The button's press and the label's name, sent at once: the label is named before the click."""
    button, label = scene.one(*BUTTON), scene.one(*LABEL)
    press = message(scene.owner, button, "Action", "DoAction", "i", (0,))
    name = message(scene.owner, label, PROPERTIES, "Get", "ss", (ATSPI + "Accessible", "Name"))
    replies, loop = {}, GLib.MainLoop()

    def answered(key):
        def done(connection, result):
            replies[key] = connection.send_message_with_reply_finish(result)
            if len(replies) == 2:
                loop.quit()
        return done

    for key, call in (("press", press), ("name", name)):
        bus.send_message_with_reply(call, Gio.DBusSendMessageFlags.NONE, int(BOUND * 1000), None, answered(key))
    GLib.timeout_add(int(2 * BOUND * 1000), loop.quit)
    loop.run()
    if len(replies) != 2 or any(r.get_message_type() != Gio.DBusMessageType.METHOD_RETURN for r in replies.values()):
        fail("the button's press or the label's name was not answered")
    said = replies["name"].get_body().unpack()[0]
    poll(lambda: scene.get(label, PROPERTIES, "Get", "ss", ATSPI + "Accessible", "Name") == "clicked",
         "the button's press never clicked it", BOUND)
    return said != "clicked"


def application_id_unanswered(scene):
    """The application's id set through Properties.Set: the call is never answered."""
    kind, _ = ask(scene.owner, "/org/a11y/atspi/accessible/root", PROPERTIES, "Set", "ssv",
                  ATSPI + "Application", "Id", GLib.Variant("i", 5))
    return kind == "no answer"


# (what Qt does, the guard, the check that it still does so)
FAULTS = [
    ("crashes on a call with too few arguments", "GuardDescribed",
     crashes(LABEL, "Accessible", "GetChildAtIndex")),
    # Past the end of the call's arguments there may be anything: under the address
    # sanitizer's allocator the bridge answers that the interface is not there.
    ("fails on Properties.GetAll", "GuardAllProperties",
     fails(LABEL, PROPERTIES, "GetAll", "s", ATSPI + "Accessible")),
    ("leaves Text.GetBoundedRanges unanswered", "GuardBoundedRanges",
     hangs(TEXT, "Text", "GetBoundedRanges", "iiiiuuu", 0, 0, 100, 100, 0, 0, 0)),
    ("crashes on a Table call to a table's cell", "GuardDescribed",
     crashes(CELL, "Table", "GetAccessibleAt", "ii", 0, 0)),
    # Just past the scroll area's 3 children the read may find something and live.
    ("crashes on GetChildAtIndex far past a scroll area's children", "GuardChildren",
     crashes(SCROLL_AREA, "Accessible", "GetChildAtIndex", "i", 100000)),
    ("crashes on GetRowExtentAt of a cell past the table's rows", "GuardTable",
     crashes(TABLE, "Table", "GetRowExtentAt", "ii", 3, 0)),
    ("crashes on GetColumnExtentAt of a cell past the table's rows", "GuardTable",
     crashes(TABLE, "Table", "GetColumnExtentAt", "ii", 3, 0)),
    ("crashes on IsSelected of a cell past the table's rows", "GuardTable",
     crashes(TABLE, "Table", "IsSelected", "ii", 3, 0)),
    ("leaves Text.GetRangeExtents to the largest int unanswered", "GuardTextRange",
     hangs(TEXT, "Text", "GetRangeExtents", "iiu", 0, INT_MAX, 0)),
    ("grows a text inserted through EditableText.InsertText to the length the client gives", "GuardEditableText",
     insert_grows),
    ("clicks a button after its press action has answered", "GuardButtonPress", press_clicks_later),
    ("leaves Properties.Set of the application's Id unanswered", "SetsApplicationId", application_id_unanswered),
] + ([] if SANITIZED else [
    # Under the sanitizers' allocator the value read past the argument is harmless.
    ("crashes on Value.SetCurrentValue, reading past its one argument", "GuardValue",
     crashes(SCROLL_BAR, "Value", "SetCurrentValue", "d", 0.0)),
]) + [
    ("crashes on Text.GetOffsetAtPoint in window coordinates on a text without a window", "GuardWindowPoint",
     crashes(DRAWN_TEXT, "Text", "GetOffsetAtPoint", "iiu", 5, 5, 1)),
]

gone = []
for does, guard, check in FAULTS:
    # A read past the end of an argument finds what happens to lie there, which on a busy
    # machine now and then is harmless: a fault is still there if one of three scenes shows it.
    for _ in range(3):
        scene = Scene()
        try:
            still = check(scene)
        finally:
            scene.end()
        if still:
            break
    print(f"{'still' if still else 'NO LONGER'}: Qt {does}")
    if not still:
        gone.append(f"Qt no longer {does}, or the scene ended otherwise: the workaround in "
                    f"toolkit/qtfaults/AccessibilityGuard.cpp ({guard}) may go")
if gone:
    fail("; ".join(gone))
print(f"all {len(FAULTS)} faults of the bridge are still there")

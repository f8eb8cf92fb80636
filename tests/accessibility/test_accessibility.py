"""The built program as a screen reader reads it: the AT-SPI tree of its three
windows by role, name and value, its announcements, and its actions. It runs
in a D-Bus session of its own (dbus-run-session), where the accessibility bus
and registry start on demand, with the system's Python and pyatspi."""
import os
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import pyatspi  # noqa: E402
from gi.repository import Gio, GLib  # noqa: E402
from harness import TIME_SCALE, Program, Screen, choose, hand_over, wait_for_title  # noqa: E402

BINARY = os.environ["SPINTA_BINARY"]
# pyatspi reaches the interfaces through calls that its own library has since renamed.
warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
CAVITA = "Cavit\u00e0"
CORK = ("Sughero in acqua: il solido galleggia. Forza peso 24,00, spinta di Archimede 24,00, "
        "volume immerso 24,00 su 80.")
IRON = ("Ferro in acqua: il solido \u00e8 sul fondo. Forza peso 624,00, spinta di Archimede 80,00, "
        "la bilancia segna 544,00.")
# How often a readout may tell a reader of its changes, at most.
TOLD_PER_SECOND = 4


def pump(seconds=0.0):
    """Lets events reach their listeners for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.01)


def wait_until(condition, what, timeout=10.0):
    deadline = time.monotonic() + timeout * TIME_SCALE
    while time.monotonic() < deadline:
        pump()
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def value(item):
    """What a reader gives as an item's value: its text, its number, or a list's edit field."""
    try:
        return item.queryText().getText(0, -1)
    except NotImplementedError:
        pass
    try:
        return "%g" % item.queryValue().currentValue
    except NotImplementedError:
        pass
    if item.getRole() == pyatspi.ROLE_COMBO_BOX and item.childCount:
        return value(item.getChildAtIndex(0))
    return None


def role(item):
    """The item's role read by its value, named as pyatspi names the constant
    (ROLE_PUSH_BUTTON is "push button"): the name AT-SPI itself gives a role
    changes between releases ("push button" became "button")."""
    return str(pyatspi.Role(int(item.getRole()))).removeprefix("ROLE_").replace("_", " ").lower()


def walk(item, rows=None):
    """Every item under `item`: (role, name, value, showing, item)."""
    rows = [] if rows is None else rows
    rows.append((role(item), item.name, value(item),
                 item.getState().contains(pyatspi.STATE_SHOWING), item))
    for i in range(item.childCount):
        child = item.getChildAtIndex(i)
        if child is not None:
            walk(child, rows)
    return rows


def find(rows, role, name, showing=None):
    for row in rows:
        if row[0] == role and row[1].strip() == name and (showing is None or row[3] == showing):
            return row
    return None


def labelled_by(item):
    return [r.getTarget(0).name for r in item.getRelationSet()
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]


def do_action(item, name):
    actions = item.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    assert name in names, names
    actions.doAction(names.index(name))


def enable_screen_reader():
    """What a desktop does when its screen reader starts: the accessibility bus's status says so."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 5000, None)


class ScreenReader(unittest.TestCase):
    """One run of the program, read at each stage a pupil reaches."""

    @classmethod
    def setUpClass(cls):
        enable_screen_reader()
        cls.events = []
        pyatspi.Registry.registerEventListener(cls.events.append, "object:state-changed:showing",
                                               "object:text-changed")
        cls.screen = Screen().__enter__()
        # As a pupil runs it: in Italian, so the accented names cross the bus from that locale.
        cls.program = Program(cls.screen, BINARY, env={"LANG": "it_IT.UTF-8", "LC_ALL": "it_IT.UTF-8"}).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.program.__exit__(None, None, None)
        cls.screen.__exit__(None, None, None)

    def application(self):
        def found():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "spinta":
                    return app
            return None
        return wait_until(found, "the program in the accessibility registry")

    def window(self, name):
        app = self.application()
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window.name.strip() == name:
                return window
        return None

    def announcements(self):
        return [e.source.name for e in self.events
                if e.type.startswith("object:state-changed:showing") and e.detail1 == 1
                and e.source.getRole() == pyatspi.ROLE_NOTIFICATION]

    def test_1_the_title_shows_its_texts_as_text(self):
        wait_for_title(self.program)
        title = wait_until(lambda: self.window("Presentazione"), "the title window")
        texts = wait_until(lambda: [r for r in walk(title) if r[0] == "label" and r[3]] if len(
            [r for r in walk(title) if r[0] == "label"]) == 6 else None, "the title's six texts", timeout=15)
        self.assertEqual(texts[0][1], "La spinta di Archimede")
        self.assertEqual(texts[0][2], "La spinta di Archimede")
        self.assertTrue(texts[-1][1].startswith("https://"), texts[-1][1])
        self.assertTrue(all(name and text == name for _, name, text, _, _ in texts), texts)
        button = find(walk(title), "push button", "Per continuare premi una lettera, una cifra o lo spazio, oppure fai clic")
        self.assertIsNotNone(button, "the title's instruction")
        # The simulation window, hidden behind the title, tells a reader nothing yet.
        pump(1.0)
        self.assertEqual(self.announcements(), [])
        self.assertEqual([e.source.name for e in self.events if e.type.startswith("object:text-changed")], [])

    def test_2_every_control_and_readout_has_its_name_and_value(self):
        hand_over(self.program, self.screen)
        frame = wait_until(lambda: self.window("SPINTA DI ARCHIMEDE"), "the simulation window")
        self.assertEqual(role(frame), "frame")
        # The cork comes to rest floating in water, and a reader hears of it.
        wait_until(lambda: CORK in self.announcements(), "the announcement of the floating solid", timeout=20)
        rows = walk(frame)
        expected = [
            ("label", "FORZA PESO :", "FORZA PESO :"),
            ("label", "Forza peso", "24.00"),
            ("push button", "SPINTA DI ARCHIMEDE", "SPINTA DI ARCHIMEDE"),
            ("label", "Spinta di Archimede", "24.00"),
            ("label", "Peso del liquido spostato", "24.00"),
            ("label", "Volume del liquido spostato", "24.00"),
            ("label", "Peso specifico del liquido", "1.00"),
            ("label", "Volume del solido", "80"),
            ("label", CAVITA, "0"),
            ("label", "Tipo di solido:", "Tipo di solido:"),
            ("label", "Tipo di liquido:", "Tipo di liquido:"),
            ("label", "Autore...", "Autore..."),
            ("combo box", "Tipo di solido", "  Sughero     ps   0.3"),
            ("combo box", "Tipo di liquido", " Acqua  "),
            ("scroll bar", CAVITA, "0"),
            ("push button", "Uscita", "Uscita"),
            ("panel", "Vasca", None),
            ("image", "Solido", None),
            ("image", "Liquido", None),
            ("image", "Freccia della spinta di Archimede", None),
            ("image", "Freccia della forza peso", None),
            ("image", "Fondo della vasca", None),
            ("image", "Pavimento", None),
            ("notification", CORK, None),
        ]
        present = {(role, name.strip(), text) for role, name, text, _, _ in rows}
        missing = [row for row in expected if row not in present]
        self.assertEqual(missing, [], "\n".join(f"{r} {n!r} {v!r}" for r, n, v, _, _ in rows))
        # No control a pupil can see is an unnamed filler.
        unnamed = [(role, text) for role, name, text, showing, _ in rows
                   if showing and not name.strip() and role not in ("filler", "list", "text")]
        self.assertEqual(unnamed, [])
        self.assertEqual(labelled_by(find(rows, "combo box", "Tipo di solido")[4]), ["Tipo di solido:"])
        self.assertEqual(labelled_by(find(rows, "combo box", "Tipo di liquido")[4]), ["Tipo di liquido:"])
        self.assertEqual(labelled_by(find(rows, "scroll bar", CAVITA)[4]), [CAVITA + " di :"])
        self.assertEqual(labelled_by(find(rows, "label", "Forza peso")[4]), ["FORZA PESO :"])
        self.assertEqual(find(rows, "image", "Solido")[4].description, CORK)
        self.assertIsNotNone(find(rows, "label", "Bilancia", showing=False), "the hidden scale")
        self.assertIsNotNone(find(rows, "image", "Linea sotto la vasca", showing=False), "the line the tank clips")
        self.assertIsNotNone(find(rows, "notification", CORK, showing=True),
                             "the notification is out of sight of a reader")
        # Pushed down over its grip band, the cork comes to rest again between the
        # pointer's moves and floats back up to where it lay once the pointer
        # stops: each of those rests is told, in the same words.
        solid = find(rows, "image", "Solido")[4].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        told = len(self.announcements())
        x, y = solid.x + solid.width // 2, solid.y + 10
        for step in range(40):
            self.screen.move(x, y + step)
            pump(0.03)
        self.screen.move(solid.x - 40, y)
        wait_until(lambda: CORK in self.announcements()[told:], "the rest after the push", timeout=20)

    def test_3_iron_reads_its_weight_and_rests_on_the_bottom(self):
        frame = self.window("SPINTA DI ARCHIMEDE")
        del self.events[:]
        chosen = time.monotonic()
        choose(self.screen, "solid", 4)
        weight = find(walk(frame), "label", "Forza peso")[4]
        wait_until(lambda: weight.queryText().getText(0, -1) == "624.00", "the weight of iron")
        self.assertTrue(any(e.type.startswith("object:text-changed:insert") and e.source.name == "Forza peso"
                            and e.any_data == "624.00" for e in self.events), "no text change was told")
        wait_until(lambda: IRON in self.announcements(), "the announcement of the solid on the bottom", timeout=20)
        # The buoyant force changed at every step of the fall, and was told of a few times a second.
        falling = time.monotonic() - chosen
        told = [e.any_data for e in self.events
                if e.type.startswith("object:text-changed:insert") and e.source.name == "Spinta di Archimede"]
        self.assertGreater(len(told), 1, told)
        self.assertLessEqual(len(told), falling * TOLD_PER_SECOND + 2, (falling, told))
        self.assertEqual(told[-1], "80.00")
        rows = walk(frame)
        self.assertEqual(find(rows, "label", "Bilancia", showing=True)[2], "Peso: 544.00")
        # The pointer crossing the tank over the solid at rest starts its timer,
        # which stops at once where the solid lies: a reader hears nothing again.
        solid = find(rows, "image", "Solido")[4].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        told = len(self.announcements())
        for x in (solid.x - 10, solid.x + 1, solid.x + solid.width // 2, solid.x + solid.width + 10) * 2:
            self.screen.move(x, solid.y + solid.height // 2)
            pump(0.15)
        pump(1.0)
        self.assertEqual(self.announcements()[told:], [], "the rest was told again")
        # The focus is back on the bar; the arrow up opens a cavity of one.
        self.screen.key("Up")
        bar = find(rows, "scroll bar", CAVITA)[4]
        wait_until(lambda: bar.queryValue().currentValue == 1, "the cavity of one on the bar")
        self.assertEqual(find(walk(frame), "label", CAVITA)[2], "1")

    def test_4_the_label_opens_the_information_window_as_a_dialog(self):
        frame = self.window("SPINTA DI ARCHIMEDE")
        do_action(find(walk(frame), "push button", "SPINTA DI ARCHIMEDE")[4], "Press")
        dialog = wait_until(lambda: (lambda w: w if w and w.getState().contains(pyatspi.STATE_SHOWING) else None)(
            self.window("Archimede")), "the information window")
        self.assertEqual(role(dialog), "dialog")
        rows = walk(dialog)
        self.assertIsNotNone(find(rows, "image", "Ritratto di Archimede"))
        text = find(rows, "text", "Chi era Archimede")
        self.assertTrue(text[2].startswith("ARCHIMEDE\nNato a Siracusa"), text[2])
        do_action(find(rows, "push button", "chiudi")[4], "Press")
        wait_until(lambda: not dialog.getState().contains(pyatspi.STATE_SHOWING), "the window to close")


class DesktopBus(unittest.TestCase):
    def test_a_bus_in_the_runtime_folder_is_used_when_none_is_named(self):
        # Some desktops leave the session bus unnamed and keep it where the D-Bus
        # library looks for it by default: the program must reach it there.
        with tempfile.TemporaryDirectory() as runtime:
            os.chmod(runtime, 0o700)
            address = "unix:path=" + os.path.join(runtime, "bus")
            daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                bus = wait_until(lambda: _connect(address), "the private bus")
                with Screen() as screen, Program(screen, BINARY, env={"XDG_RUNTIME_DIR": runtime},
                                                 unset=("DBUS_SESSION_BUS_ADDRESS",)) as program:
                    wait_for_title(program)
                    wait_until(lambda: program.process.pid in _connected_pids(bus), "the program on the bus")
            finally:
                daemon.terminate()
                daemon.wait()


def _connect(address):
    try:
        return Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
    except GLib.Error:
        return None


def _connected_pids(bus):
    def call(method, *args):
        return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
                             GLib.Variant("(s)", args) if args else None, None, Gio.DBusCallFlags.NONE, 2000,
                             None).unpack()[0]
    return {call("GetConnectionUnixProcessID", name) for name in call("ListNames") if name.startswith(":")}


if __name__ == "__main__":
    unittest.main(verbosity=2)

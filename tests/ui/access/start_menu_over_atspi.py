#!/usr/bin/env python3
"""The game as a screen reader meets it over AT-SPI.

usage: start_menu_over_atspi.py ZEPHYRIX_BINARY

Starts its own Xvfb (other tests' windows on a shared display would take the
focus from the game's) and its own D-Bus session with
the accessibility bus switched on, runs the game on a fresh progress file and,
through the AT-SPI tree alone: reads the names of the start menu's buttons,
opens the settings sheet with the Settings button's action and finds the menu
behind it out of the tree, goes back, starts an endless run, pauses it with
the HUD's button and waits for the live status to tell "Paused" as a change
of its name. Fails, with the reason, when any of these cannot start."""
import json, os, subprocess, sys, tempfile

EXPECTED = ["Stage adventure", "Play endless", "Toy arsenal and shop", "Settings", "Controls",
            "Rate Us", "Share", "More Games", "Feedback"]
DEADLINE_S = 90


class Unmet(Exception):
    pass


class Walk:
    """The scenario, one step a tick of the AT-SPI event loop."""

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi
        self.step = "start menu"
        self.said = []
        self.seen = {}

    def app(self):
        """The game, read afresh: a state kept from an earlier read (a sheet's
        buttons not yet showing while it slid in) must not stand."""
        from gi.repository import Atspi
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and (app.name or "").lower().startswith("zephyrix"):
                app.set_cache_mask(Atspi.Cache.NONE)
                app.clearCache()
                return app
        return None

    def showing(self, role):
        """The showing nodes of `role` by name."""
        found = {}

        def walk(acc, depth):
            if depth > 1 and not acc.getState().contains(self.pyatspi.STATE_SHOWING):
                return
            if acc.getRole() == role:
                found.setdefault(acc.name, acc)
            for i in range(acc.childCount):
                child = acc.getChildAtIndex(i)
                if child is not None:
                    walk(child, depth + 1)

        app = self.app()
        if app is not None:
            walk(app, 0)
        return found

    def tree(self):
        """The whole tree as text, for a failure's message."""
        lines = []

        def walk(acc, depth):
            shown = acc.getState().contains(self.pyatspi.STATE_SHOWING)
            lines.append("%s%s \"%s\"%s" % ("  " * depth, acc.getRoleName(), acc.name, "" if shown else " (not showing)"))
            for i in range(acc.childCount):
                child = acc.getChildAtIndex(i)
                if child is not None:
                    walk(child, depth + 1)

        app = self.app()
        if app is not None:
            walk(app, 0)
        return "\n".join(lines)

    def press(self, button):
        action = button.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press"))

    # What the live status says: a change of its name.
    def on_name(self, event):
        if event.source is not None and event.source.getRole() == self.pyatspi.ROLE_ALERT:
            self.said.append((event.source.name or "").strip())

    def tick(self):
        """Moves on when the tree shows what the step waits for; True when done."""
        buttons = self.showing(self.pyatspi.ROLE_PUSH_BUTTON)
        self.seen[self.step] = sorted(buttons)
        if self.step == "start menu" and all(name in buttons for name in EXPECTED):
            print("start menu buttons: %s" % sorted(buttons))
            self.press(buttons["Settings"])
            self.step = "settings sheet"
        elif self.step == "settings sheet" and "Back" in buttons:
            behind = [name for name in EXPECTED if name in buttons]
            if behind:
                raise Unmet("with the settings sheet open, the menu behind it is in the tree: %s" % behind)
            print("settings sheet buttons: %s" % sorted(buttons))
            self.press(buttons["Back"])
            self.step = "start menu again"
        elif self.step == "start menu again" and "Play endless" in buttons:
            self.press(buttons["Play endless"])
            self.step = "run"
        elif self.step == "run" and "Pause (Esc or P)" in buttons:
            self.press(buttons["Pause (Esc or P)"])
            self.step = "paused told"
        elif self.step == "paused told" and "Paused" in self.said:
            print("told: %s" % self.said)
            return True
        return False


def walk_the_game():
    """Run in a child on the test's bus, so pyatspi meets that bus."""
    import pyatspi
    from gi.repository import GLib
    walk = Walk(pyatspi)
    pyatspi.Registry.registerEventListener(walk.on_name, "object:property-change:accessible-name")
    outcome = {}

    def tick():
        try:
            done = walk.tick()
        except Unmet as unmet:
            outcome["unmet"] = str(unmet)
        except Exception as error:  # noqa: BLE001 - a failure of the walk itself, told as one
            outcome["unmet"] = "the %s step failed: %r" % (walk.step, error)
            done = True
        if done:
            pyatspi.Registry.stop()
        return not done

    def give_up():
        outcome["unmet"] = ("after %d s still waiting for the %s; buttons read %s, names told %s; the tree:\n%s"
                            % (DEADLINE_S, walk.step, json.dumps(walk.seen), walk.said, walk.tree()))
        pyatspi.Registry.stop()
        return False

    GLib.timeout_add(250, tick)
    GLib.timeout_add_seconds(DEADLINE_S, give_up)
    pyatspi.Registry.start()
    if "unmet" in outcome:
        fail(outcome["unmet"])


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def start_display(children):
    read_end, write_end = os.pipe()
    try:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except OSError as error:
        fail("Xvfb could not start (%s); install xvfb" % error)
    children.append(xvfb)
    os.close(write_end)
    number = os.read(read_end, 32).decode().strip()
    if not number:
        fail("Xvfb started but gave no display number")
    os.environ["DISPLAY"] = ":" + number


def start_bus(children):
    try:
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    except OSError as error:
        fail("the D-Bus session could not start (%s); install dbus" % error)
    children.append(bus)
    address = bus.stdout.readline().strip()
    if not address:
        fail("the D-Bus session could not start: %s" % bus.stderr.read().strip())
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    switch_on = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                                "variant:boolean:true"], capture_output=True, text=True)
    if switch_on.returncode != 0:
        fail("the accessibility bus did not start on the session (install at-spi2-core): %s"
             % switch_on.stderr.strip())


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--walk":
        walk_the_game()
        return
    if len(sys.argv) != 2:
        fail(__doc__)
    children = []
    home = tempfile.TemporaryDirectory()
    try:
        start_display(children)
        start_bus(children)
        env = dict(os.environ, HOME=home.name, XDG_CONFIG_HOME=os.path.join(home.name, "config"),
                   XDG_DATA_HOME=os.path.join(home.name, "data"), QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        game = subprocess.Popen([sys.argv[1]], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        children.append(game)
        walker = subprocess.run([sys.executable, __file__, "--walk"], capture_output=True, text=True,
                                timeout=DEADLINE_S + 30)
        sys.stdout.write(walker.stdout)
        if game.poll() is not None:
            fail("the game ended early with status %d" % game.returncode)
        if walker.returncode != 0:
            fail("the walk through the AT-SPI tree failed (python3-pyatspi installed?): %s"
                 % walker.stderr.strip())
    finally:
        for child in reversed(children):
            child.terminate()
            try:
                child.wait(10)
            except subprocess.TimeoutExpired:
                child.kill()


if __name__ == "__main__":
    main()

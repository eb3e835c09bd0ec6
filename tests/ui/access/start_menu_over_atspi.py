#!/usr/bin/env python3
"""The start menu as a screen reader reads it over AT-SPI.

usage: start_menu_over_atspi.py ZEPHYRIX_BINARY

Starts its own Xvfb (when there is no DISPLAY) and its own D-Bus session with
the accessibility bus switched on, runs the game on a fresh progress file and
reads the names of the start menu's buttons from the AT-SPI tree. Fails, with
the reason, when any of these cannot start."""
import json, os, subprocess, sys, tempfile, time

EXPECTED = ["Stage adventure", "Play endless", "Toy arsenal and shop", "Settings", "Controls",
            "Rate Us", "Share", "More Games", "Feedback"]
DEADLINE_S = 90


def read_buttons():
    """Run in a child on the test's bus: prints the showing push buttons' names."""
    import pyatspi
    names = []

    def walk(acc, depth):
        if depth > 1 and not acc.getState().contains(pyatspi.STATE_SHOWING):
            return
        if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            names.append(acc.name)
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1)

    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and (app.name or "").lower().startswith("zephyrix"):
            walk(app, 0)
    print(json.dumps(names))


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def start_display(children):
    if os.environ.get("DISPLAY"):
        return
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
    if len(sys.argv) == 2 and sys.argv[1] == "--read":
        read_buttons()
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
        started = time.monotonic()
        names = []
        while time.monotonic() - started < DEADLINE_S:
            if game.poll() is not None:
                fail("the game ended early with status %d" % game.returncode)
            reader = subprocess.run([sys.executable, __file__, "--read"], capture_output=True, text=True)
            if reader.returncode != 0:
                fail("the AT-SPI tree could not be read (install python3-pyatspi): %s" % reader.stderr.strip())
            names = json.loads(reader.stdout or "[]")
            if all(name in names for name in EXPECTED):
                print("start menu buttons: %s" % names)
                return
            time.sleep(0.5)
        fail("after %d s the start menu's buttons read %s; expected %s" % (DEADLINE_S, names, EXPECTED))
    finally:
        for child in reversed(children):
            child.terminate()
            try:
                child.wait(10)
            except subprocess.TimeoutExpired:
                child.kill()


if __name__ == "__main__":
    main()

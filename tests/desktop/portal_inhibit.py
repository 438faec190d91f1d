'''A desktop portal that answers Inhibit, for python3-dbusmock: each request is an object of
its own whose Close call a test can read back.'''

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/freedesktop/portal/desktop'
MAIN_IFACE = 'org.freedesktop.portal.Inhibit'
SYSTEM_BUS = False


def load(mock, parameters):  # pylint: disable=unused-argument
    mock.AddMethod(
        MAIN_IFACE, 'Inhibit', 'sua{sv}', 'o',
        'path = "/org/freedesktop/portal/desktop/request/1_1/plyweld%d" % len(objects); '
        'self.AddObject(path, "org.freedesktop.portal.Request", {}, [("Close", "", "", "")]); '
        'ret = dbus.ObjectPath(path)')

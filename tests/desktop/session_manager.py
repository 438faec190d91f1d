'''A session manager that answers Inhibit with a cookie, for python3-dbusmock.'''

BUS_NAME = 'org.gnome.SessionManager'
MAIN_OBJ = '/org/gnome/SessionManager'
MAIN_IFACE = 'org.gnome.SessionManager'
SYSTEM_BUS = False


def load(mock, parameters):  # pylint: disable=unused-argument
    mock.AddMethods(MAIN_IFACE, [
        ('Inhibit', 'susu', 'u', 'ret = dbus.UInt32(42)'),
        ('Uninhibit', 'u', '', ''),
    ])

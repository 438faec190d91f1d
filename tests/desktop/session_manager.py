'''A session manager that answers Inhibit with a cookie, for python3-dbusmock; after "delay"
seconds (at once by default) as a parameter, meanwhile answering other calls.'''

import dbus
from gi.repository import GLib

BUS_NAME = 'org.gnome.SessionManager'
MAIN_OBJ = '/org/gnome/SessionManager'
MAIN_IFACE = 'org.gnome.SessionManager'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.delay = float(parameters.get('delay', 0))
    mock.AddMethod(MAIN_IFACE, 'Uninhibit', 'u', '', '')


@dbus.service.method(MAIN_IFACE, in_signature='susu', out_signature='u',
                     async_callbacks=('reply', 'error'))
def Inhibit(self, _application, _window, _reason, _flags, reply, error):  # pylint: disable=unused-argument
    def answer():
        reply(dbus.UInt32(42))
        return False

    GLib.timeout_add(int(self.delay * 1000), answer)

'''A desktop portal that answers Inhibit, for python3-dbusmock. Each request is an object of its
own, at the path the portal promises from the caller's name and handle_token, whose Close call a
test can read back. The request's Response signal says "response" (0, held, by default) after
"delay" seconds (at once by default), as parameters.'''

import dbus
from gi.repository import GLib

from dbusmock import mockobject

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/freedesktop/portal/desktop'
MAIN_IFACE = 'org.freedesktop.portal.Inhibit'
REQUEST_IFACE = 'org.freedesktop.portal.Request'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.response = int(parameters.get('response', 0))
    mock.delay = float(parameters.get('delay', 0))


def request_path(sender, options):
    token = str(options.get('handle_token', 'plyweld%d' % len(mockobject.objects)))
    return '%s/request/%s/%s' % (MAIN_OBJ, sender[1:].replace('.', '_'), token)


@dbus.service.method(MAIN_IFACE, in_signature='sua{sv}', out_signature='o',
                     sender_keyword='sender')
def Inhibit(self, _window, _flags, options, sender):
    path = request_path(sender, options)
    self.AddObject(path, REQUEST_IFACE, {}, [('Close', '', '', '')])

    def respond():
        if path in mockobject.objects:
            mockobject.objects[path].EmitSignal(REQUEST_IFACE, 'Response', 'ua{sv}',
                                                [dbus.UInt32(self.response), {}])
        return False

    # After the reply, which goes out when this returns.
    GLib.timeout_add(int(self.delay * 1000), respond)
    return dbus.ObjectPath(path)

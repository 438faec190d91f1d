'''A desktop portal that answers Inhibit, for python3-dbusmock. Each request is an object of its
own, at the path the portal promises from the caller's name and handle_token, whose Close call a
test can read back. As parameters: the reply to Inhibit goes out after "reply_delay" seconds (at
once by default), the request existing from the call on; the request's Response signal says
"response" (0, held, by default) "delay" seconds after the reply (at once by default), or never
when "responds" is false. The request's Replied property on the mock's interface says whether
the reply has gone out, so that a test knows what came before what.'''

import dbus
from gi.repository import GLib

from dbusmock import MOCK_IFACE, mockobject

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/freedesktop/portal/desktop'
MAIN_IFACE = 'org.freedesktop.portal.Inhibit'
REQUEST_IFACE = 'org.freedesktop.portal.Request'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.response = int(parameters.get('response', 0))
    mock.delay = float(parameters.get('delay', 0))
    mock.reply_delay = float(parameters.get('reply_delay', 0))
    mock.responds = bool(parameters.get('responds', True))


def request_path(sender, options):
    token = str(options.get('handle_token', 'plyweld%d' % len(mockobject.objects)))
    return '%s/request/%s/%s' % (MAIN_OBJ, sender[1:].replace('.', '_'), token)


@dbus.service.method(MAIN_IFACE, in_signature='sua{sv}', out_signature='o',
                     sender_keyword='sender', async_callbacks=('reply', 'error'))
def Inhibit(self, _window, _flags, options, sender, reply, error):  # pylint: disable=unused-argument
    path = request_path(sender, options)
    self.AddObject(path, REQUEST_IFACE, {}, [('Close', '', '', '')])
    mockobject.objects[path].AddProperty(MOCK_IFACE, 'Replied', False)

    def respond():
        if path in mockobject.objects:
            mockobject.objects[path].EmitSignal(REQUEST_IFACE, 'Response', 'ua{sv}',
                                                [dbus.UInt32(self.response), {}])
        return False

    def answer():
        if path in mockobject.objects:
            mockobject.objects[path].props[MOCK_IFACE]['Replied'] = True
        reply(dbus.ObjectPath(path))
        if self.responds:
            GLib.timeout_add(int(self.delay * 1000), respond)
        return False

    GLib.timeout_add(int(self.reply_delay * 1000), answer)

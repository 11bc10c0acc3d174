#!/usr/bin/python3
"""A small D-Bus notification area for the tests: a StatusNotifierWatcher with a panel
(host) of its own on the session bus, as KDE, GNOME's extension or Xfce keep one.

Writes one line per event to stdout:
  ready                           the watcher's name is taken
  registered SERVICE PATH         an icon was registered
  tooltip TEXT                    the icon's tip title, read as a panel reads it
  pixmaps WxH WxH ...             the sizes of the icon's pictures
  middle16 AARRGGBB               the pixel at (8, 8) of the 16x16 picture, as a panel reads it
  item CATEGORY STATUS KIND       how the icon asks to be shown; KIND: activates or menu
  unregistered SERVICE            the icon no longer answers (taken out, or its process ended)
  sent METHOD / failed METHOD ..  a call made on the icon for a command
  stalling N / awake              the panel answers nothing for N seconds, then goes on
  host gone                       the panel left the watcher; the watcher stays
  refusing on|off / refused SERVICE  registrations are answered with an error from now on
Reads commands from stdin, one per line. Activate (a left click), SecondaryActivate (a middle
click), ContextMenu (a right click) and Scroll are sent to every registered icon as a panel
sends them. "stall N" blocks the whole panel for N seconds, as a loaded desktop or a panel
restarting its applets does: calls to it wait, and what it would send waits too. "host-gone"
unregisters the panel from its watcher, which stays on the bus. "refuse on" (and "refuse off")
makes the watcher answer each registration with an error. "quit" or the end of stdin ends the
panel and its watcher.
"""
import os
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

WATCHER = 'org.kde.StatusNotifierWatcher'
ITEM = 'org.kde.StatusNotifierItem'
INTROSPECTION = """<node>
 <interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
  <signal name="StatusNotifierHostUnregistered"/>
 </interface>
 <interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/>
   <arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
 </interface>
</node>"""
CALLS = {'Activate': (0, 0), 'SecondaryActivate': (0, 0), 'ContextMenu': (0, 0),
         'Scroll': (1, 'vertical')}


def out(*words):
    print(*words, flush=True)


class Watcher(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, '/StatusNotifierWatcher')
        self.bus = bus
        self.items = []  # (service, path)
        self.host = True  # this panel shows the icons
        self.refusing = False  # answers a registration with an error

    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, out_signature='s')
    def Introspect(self):
        return INTROSPECTION

    @dbus.service.method(WATCHER, in_signature='s', sender_keyword='sender')
    def RegisterStatusNotifierItem(self, service, sender=None):
        if self.refusing:
            out('refused', service)
            raise dbus.exceptions.DBusException('no room', name=WATCHER + '.Error.Refused')
        path = '/StatusNotifierItem'
        if service.startswith('/'):
            service, path = sender, service
        if (service, path) in self.items:
            return
        self.items.append((service, path))
        out('registered', service, path)
        GLib.idle_add(self.describe, service, path)
        self.StatusNotifierItemRegistered(service + path)

    @dbus.service.method(WATCHER, in_signature='s')
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature='s')
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature='s')
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER)
    def StatusNotifierHostRegistered(self):
        pass

    @dbus.service.signal(WATCHER)
    def StatusNotifierHostUnregistered(self):
        pass

    def drop_host(self):
        self.host = False
        self.StatusNotifierHostUnregistered()
        out('host gone')

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='ss', out_signature='v')
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):
        return {
            'RegisteredStatusNotifierItems':
                dbus.Array([s + p for s, p in self.items], signature='s'),
            'IsStatusNotifierHostRegistered': dbus.Boolean(self.host),
            'ProtocolVersion': dbus.Int32(0),
        }

    def item_properties(self, service, path):
        item = self.bus.get_object(service, path, introspect=False)
        return item.GetAll(ITEM, dbus_interface=dbus.PROPERTIES_IFACE)

    def describe(self, service, path):
        try:
            properties = self.item_properties(service, path)
            tip = properties.get('ToolTip')
            out('tooltip', str(tip[2]) if tip else '')
            out('pixmaps', ' '.join('%dx%d' % (w, h) for w, h, _ in properties['IconPixmap']))
            for w, h, data in properties['IconPixmap']:
                if (w, h) == (16, 16):
                    at = (8 * 16 + 8) * 4
                    out('middle16', ''.join('%02x' % b for b in bytes(data[at:at + 4])))
            out('item', properties['Category'], properties['Status'],
                'menu' if properties['ItemIsMenu'] else 'activates')
        except dbus.DBusException as e:
            out('failed describe', e.get_dbus_name())
        return False

    # A panel drops an icon that no longer answers.
    def prune(self):
        for service, path in list(self.items):
            try:
                self.item_properties(service, path)
            except dbus.DBusException:
                self.items.remove((service, path))
                out('unregistered', service)
                self.StatusNotifierItemUnregistered(service + path)
        return True

    def send(self, method):
        for service, path in self.items:
            item = self.bus.get_object(service, path, introspect=False)
            try:
                item.get_dbus_method(method, ITEM)(*CALLS[method])
                out('sent', method)
            except dbus.DBusException as e:
                out('failed', method, e.get_dbus_name())


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus)
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)  # noqa: F841 (kept)
    watcher.StatusNotifierHostRegistered()
    loop = GLib.MainLoop()

    pending = b''

    # Every whole line that has come, in order: commands sent together are all carried out.
    def command(source, condition):
        nonlocal pending
        data = os.read(sys.stdin.fileno(), 4096)
        if not data:
            loop.quit()
            return False
        pending += data
        while b'\n' in pending:
            line, pending = pending.split(b'\n', 1)
            words = line.decode().split()
            if words == ['quit']:
                loop.quit()
                return False
            if words and words[0] in CALLS:
                watcher.send(words[0])
            elif words[:1] == ['stall'] and len(words) == 2:
                out('stalling', words[1])
                time.sleep(float(words[1]))
                out('awake')
            elif words == ['host-gone']:
                watcher.drop_host()
            elif words[:1] == ['refuse'] and len(words) == 2:
                watcher.refusing = words[1] == 'on'
                out('refusing', words[1])
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    GLib.timeout_add(100, watcher.prune)
    out('ready')
    loop.run()


if __name__ == '__main__':
    main()

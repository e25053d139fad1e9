#!/usr/bin/python3
"""A stand-in for the desktop's notification service, for tests: it owns
org.freedesktop.Notifications on the session bus, writes each Notify call as one
JSON line to the file given, and emits ActionInvoked when the test calls its
Click(id) method, as a user's click on the notification would."""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = 'org.freedesktop.Notifications'
PATH = '/org/freedesktop/Notifications'


class StandIn(dbus.service.Object):
    def __init__(self, bus, log_path):
        super().__init__(bus, PATH)
        self.log_path = log_path
        self.next_id = 0

    @dbus.service.method(NAME, in_signature='susssasa{sv}i', out_signature='u')
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
        self.next_id += 1
        call = {'id': self.next_id, 'app_name': str(app_name), 'replaces_id': int(replaces_id), 'summary': str(summary),
                'body': str(body), 'actions': [str(a) for a in actions],
                'desktop_entry': str(hints.get('desktop-entry', ''))}
        with open(self.log_path, 'a', encoding='utf-8') as log:
            log.write(json.dumps(call, ensure_ascii=False) + '\n')
        return self.next_id

    @dbus.service.method(NAME, out_signature='as')
    def GetCapabilities(self):
        return ['actions', 'body']

    @dbus.service.method(NAME, out_signature='ssss')
    def GetServerInformation(self):
        return ('lexivo-stand-in', 'lexivo', '1', '1.2')

    @dbus.service.method(NAME, in_signature='u')
    def CloseNotification(self, notification_id):
        self.NotificationClosed(notification_id, 3)

    @dbus.service.signal(NAME, signature='us')
    def ActionInvoked(self, notification_id, action_key):
        pass

    @dbus.service.signal(NAME, signature='uu')
    def NotificationClosed(self, notification_id, reason):
        pass

    @dbus.service.method('fr.lexivo.test.NotificationStandIn', in_signature='u')
    def Click(self, notification_id):
        self.ActionInvoked(notification_id, 'default')


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    StandIn(bus, sys.argv[1])
    # The name is taken last, so a client that finds it finds the methods too.
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    GLib.MainLoop().run()
    del name


if __name__ == '__main__':
    main()

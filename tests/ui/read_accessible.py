#!/usr/bin/python3
"""Reads the running program's window as a screen reader meets it, through AT-SPI.

Usage: read_accessible.py controls|places|menu|caret|alert|field APPLICATION_NAME [INDEX]
  controls  each edit field, the selector and what labels them, one per line:
            "<role>|<name>|<labelled-by name>"
  places    each edit field, the selector and each button, in the window's order, with its
            centre on the screen: "<role>|<name>|<x> <y>"
  menu      the items of the next menu whose item takes the focus within 30 seconds,
            one per line
  caret     the caret offset of the result field (the fourth text field)
  field     the text of the text field INDEX (0 to 3), as a screen reader reads it
  alert     the open alert: "alert|<name>", "description|<description>" (what a screen
            reader speaks when it opens), then its texts and buttons, one per line
  text-events  the text inserted into and the caret offsets of text objects, as events
            announce them, one per line ("insert|<text>", "caret|<offset>"), until the caret
            reaches offset INDEX or 30 seconds have passed
Waits up to ten seconds for the application to appear on the accessibility bus.
"""
import sys
import time

import pyatspi
from gi.repository import GLib


def application(name):
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    sys.exit(f"read_accessible: no application {name!r} on the accessibility bus")


def walk(node):
    if node is None:
        return
    yield node
    for child in node:
        yield from walk(child)


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return ""


def is_input(node):
    """An edit field or the selector (not the selector's own text)."""
    role = node.getRole()
    return role == pyatspi.ROLE_COMBO_BOX or (
        role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
        and node.parent.getRole() != pyatspi.ROLE_COMBO_BOX)


def controls(app, also=lambda node: False):
    # The controls of the data-entry window only, not of an open menu.
    window = next(n for n in app if n.getRole() != pyatspi.ROLE_MENU)
    for node in walk(window):
        if is_input(node) or also(node):
            yield node


def main():
    mode, name = sys.argv[1], sys.argv[2]
    app = application(name)
    if mode == "controls":
        for node in controls(app):
            print(f"{node.getRoleName()}|{node.name}|{labelled_by(node)}")
    elif mode == "places":
        for node in controls(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON):
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(f"{node.getRoleName()}|{node.name}|"
                  f"{box.x + box.width // 2} {box.y + box.height // 2}")
    elif mode == "menu":
        # Qt lists no popup among the application's windows: a screen reader meets a menu
        # through the focus moving onto its items. Read the menu holding the first item that
        # takes the focus.
        items = []

        def on_focus(event):
            if event.source.getRole() == pyatspi.ROLE_MENU_ITEM and not items:
                items.extend(item.name for item in event.source.parent
                             if item.getRole() == pyatspi.ROLE_MENU_ITEM)
                pyatspi.Registry.stop()

        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused",
                                               "focus:")
        GLib.timeout_add_seconds(30, pyatspi.Registry.stop)
        pyatspi.Registry.start()
        if not items:
            sys.exit("read_accessible: no menu item took the focus")
        print("\n".join(items))
    elif mode == "caret":
        fields = [n for n in controls(app) if n.getRole() != pyatspi.ROLE_COMBO_BOX]
        print(fields[3].queryText().caretOffset)
    elif mode == "field":
        fields = [n for n in controls(app) if n.getRole() != pyatspi.ROLE_COMBO_BOX]
        text = fields[int(sys.argv[3])].queryText()
        print(text.getText(0, text.characterCount))
    elif mode == "alert":
        for _ in range(50):
            app.clearCache()  # the box is a window opened after the tree was first read
            alerts = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_ALERT]
            if alerts:
                break
            time.sleep(0.1)
        else:
            sys.exit("read_accessible: no alert is open")
        print(f"alert|{alerts[0].name}")
        print(f"description|{alerts[0].description}")
        for node in walk(alerts[0]):
            if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                print(f"button|{node.name}")
            elif "Text" in pyatspi.listInterfaces(node) and node.getState().contains(
                    pyatspi.STATE_SHOWING):
                text = node.queryText()
                print(f"{node.getRoleName()}|{text.getText(0, text.characterCount)}")
    elif mode == "text-events":
        until = int(sys.argv[3])
        seen = []

        def on_text(event):
            if event.type.startswith("object:text-changed:insert"):
                seen.append(f"insert|{event.any_data}")
            elif event.type.startswith("object:text-caret-moved"):
                seen.append(f"caret|{event.detail1}")
                if event.detail1 >= until:
                    pyatspi.Registry.stop()

        pyatspi.Registry.registerEventListener(on_text, "object:text-changed:insert",
                                               "object:text-caret-moved")
        GLib.timeout_add_seconds(30, pyatspi.Registry.stop)
        # Listening: the caller may go on (it waits for this line).
        print("listening", flush=True)
        pyatspi.Registry.start()
        print("\n".join(seen))
    else:
        sys.exit(f"read_accessible: unknown mode {mode!r}")


if __name__ == "__main__":
    main()

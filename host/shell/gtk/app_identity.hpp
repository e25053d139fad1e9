#pragma once
// How the desktop recognises the program: its application id and its icon.

namespace lexivo::shell {

// Before the display opens: the id becomes the X window class and the Wayland app id, so the
// desktop groups the window under the menu entry of the same name (StartupWMClass).
void name_the_application();

// After the display opens: every window carries the product's icon, found in the installed
// icon theme or, when run from a build tree, in the copy built into the program.
void give_windows_the_application_icon();

}  // namespace lexivo::shell

// What every host provides to tell the player something: a message box with one button.
#pragma once

class HostScreen;

// Shows title and text over owner (null: over nothing) until the player closes it, with the
// error icon or the information icon. False when the host cannot show one.
bool ShowHostMessageBox(const HostScreen* owner, const char* title, const char* text, bool error);

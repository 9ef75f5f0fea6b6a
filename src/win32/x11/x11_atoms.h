// The X atoms the backend speaks, interned once per connection.
#pragma once

#include <X11/Xlib.h>

namespace win32::x11 {

struct Atoms {
  Atom wm_protocols, wm_delete_window, wm_state, wm_transient_for, wm_client_machine;
  Atom net_wm_name, net_wm_pid, net_wm_ping, net_active_window, net_wm_moveresize;
  Atom net_supporting_wm_check, net_client_list_stacking;
  Atom motif_wm_hints, utf8_string, clipboard, targets, text, incr, atom_pair;
  Atom anketa_class, anketa_text, anketa_owner, anketa_command, anketa_selection;

  void Intern(Display* dpy);
};

} // namespace win32::x11

/*
 * Fills every atom member of Atoms in one XInternAtoms request, using a table that pairs each atom
 * name with the member that receives it. Adding an atom takes a member in the header and an entry
 * here.
 */
#include "win32/x11/x11_atoms.h"

namespace win32::x11 {

void Atoms::Intern(Display* dpy) {
  struct Entry {
    const char* name;
    Atom* atom;
  };
  // Position in this table is what ties each returned atom to its member.
  Entry entries[] = {
      {"WM_PROTOCOLS", &wm_protocols},
      {"WM_DELETE_WINDOW", &wm_delete_window},
      {"WM_STATE", &wm_state},
      {"WM_TRANSIENT_FOR", &wm_transient_for},
      {"WM_CLIENT_MACHINE", &wm_client_machine},
      {"_NET_WM_NAME", &net_wm_name},
      {"_NET_WM_PID", &net_wm_pid},
      {"_NET_WM_PING", &net_wm_ping},
      {"_NET_ACTIVE_WINDOW", &net_active_window},
      {"_NET_WM_MOVERESIZE", &net_wm_moveresize},
      {"_NET_SUPPORTING_WM_CHECK", &net_supporting_wm_check},
      {"_NET_CLIENT_LIST_STACKING", &net_client_list_stacking},
      {"_MOTIF_WM_HINTS", &motif_wm_hints},
      {"UTF8_STRING", &utf8_string},
      {"CLIPBOARD", &clipboard},
      {"TARGETS", &targets},
      {"TEXT", &text},
      {"INCR", &incr},
      {"ATOM_PAIR", &atom_pair},
      {"_ANKETA_WIN32_CLASS", &anketa_class},
      {"_ANKETA_WIN32_TEXT", &anketa_text},
      {"_ANKETA_OWNER", &anketa_owner},
      {"_ANKETA_COMMAND", &anketa_command},
      {"_ANKETA_SELECTION", &anketa_selection},
  };
  constexpr int n = sizeof entries / sizeof entries[0];
  // XInternAtoms takes non-const char pointers, hence the cast.
  char* names[n];
  Atom atoms[n];
  for (int i = 0; i < n; ++i)
    names[i] = const_cast<char*>(entries[i].name);
  // With only_if_exists False, names not yet known to the server are created, so each member gets
  // a real atom.
  XInternAtoms(dpy, names, n, False, atoms);
  for (int i = 0; i < n; ++i)
    *entries[i].atom = atoms[i];
}

} // namespace win32::x11

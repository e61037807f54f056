// The list editor: the waypoint list with its one-row menu on row 24, scrolling of
// a list longer than the screen, and the editing commands (create, edit, delete,
// insert, time at a waypoint) and the way to the waypoint file menu.
#pragma once

struct ListEditorState {
    // The cursor row after the list was drawn; the create command starts there.
    int list_cursor_row = 0;
};
ListEditorState &list_editor_state();

// The four ways into the editor; they differ in what is brought up to date first.
// Each runs until the editor is left ("M"). Called as the last step of an entry
// sequence that the editor itself started (create, edit, insert), an entry only
// hands its update to that editor and returns at once.
void list_after_full(); // legs and ETAs from waypoint 1
void list_after_eta();  // ETAs only
void list_after_load(); // the month's length and the arrival local time only
void list_view();       // nothing

// Moves the window for an extended key's scan code ('I' page up, 'Q' page down,
// 'H' cursor up, 'P' cursor down); other codes, and every code while wp_count is
// 16 or less (the whole voyage is then on the screen), leave it unchanged.
void scroll_list_window(char scan_code);

// The three entry sequences (new voyage, edit, insert): waypoint forms one after
// another, each committed, ending in the list editor.
#pragma once

// Where a new voyage entry starts: the main menu (waypoint 0, nothing reset), the
// waypoint file menu (voyage reset, working_file "NEW FILE", waypoint 0), or the
// list editor's create command (appending at wp_count + 1, list kept on screen).
enum class NewVoyageFrom { main_menu, file_menu, list_editor };
void new_voyage_entry(NewVoyageFrom from);

// The list editor's "E" and "I"; each ends in the list editor.
void edit_sequence();
void insert_sequence();

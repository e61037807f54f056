// The waypoint list: the coloured page of at most 16 waypoints on the screen, with
// its header, arrival row, separator and legend, and the whole voyage on the
// printer. Both show the voyage store's fields as the leg and ETA computation left
// them; only the distance still to go on paper is worked out here.
#pragma once

#include <string>

struct ListWindow {
    // The page window: first and last waypoint index shown (at most 16 waypoints).
    int list_top = 0;
    int list_bottom = 0;
    // Set when a row showed a starred (fixed) time; brings the "<*>" legend.
    bool star_shown = false;
};
ListWindow &list_window();

// Start column of the title on row 1: (80 - length) / 2 rounded to the nearest
// whole column, halves to the even one (length 13 gives 34, 15 gives 32); a title
// longer than 78 characters starts at column 1.
int title_column(int length);

// " WAYPOINTS: " with the departure name, and " TO " + arrival name + " " when both
// names are set.
std::string list_title();

// Clears the screen and star_shown, draws rows 1 and 2, opens the window on the
// first page and draws it with redraw_list_page.
void show_waypoint_list();

// Draws waypoints list_top .. list_bottom from row 3 (each row over its full
// width), the short arrival row in page mode, the separator and the legend; the
// cursor ends at row 24, column 20.
void redraw_list_page();

// The whole voyage as one print job; a failing printer gives the "Printer Error"
// report on row 24. The screen is otherwise left as it was.
void print_waypoint_list();

// The print-out's text, every line ending in CR LF, the last one a form feed.
std::string waypoint_list_print_text();

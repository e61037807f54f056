// Start-up of voyalog and its main menu.
#pragma once

#include <string>

// Runs the start-up steps and the main menu until the program ends; the exit status.
int voyalog_run();

// The main menu, drawn anew; returns when the program is to end.
void main_menu();

// The three banner rows of 47 characters.
std::string banner_row(int n);

// The quit confirmation; true when the answer ends the program.
bool confirm_quit();

struct MainMenuState {
    // The row of the menu box's closing bar: 19 with eight entries, 20 with "W".
    int menu_last_row = 19;
};
MainMenuState &main_menu_state();

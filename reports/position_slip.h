// The noon position slip: six identical slips of the latest position report, two
// side by side in each of three blocks, printed as one job for cutting apart.
#pragma once

#include <string>

// Hours and minutes of a steaming time in hours, as printed after its label:
// 24.5 gives " 24 H  30 M"; 23.999 gives " 24 H  0 M" (60 minutes carry over).
std::string steaming_time_text(float hours);

// The whole print job from the voyage store as the last recomputation left it,
// CR LF ended lines, one form feed at the end.
std::string position_slip_text();

// The "Z" command: asks the report's name when none was given, then prints;
// "Printer Error" when the printer fails. Only beeps without a departure time.
void print_position_slip();

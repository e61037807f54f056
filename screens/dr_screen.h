// The DR POSITION screen: the dead-reckoning position for GMT times the officer
// types, with what it was run from.
#pragma once

void dr_screen();

// The set-up screen of the main menu: the record shown, then edited field by
// field on a working copy that becomes the record only once the new file is written.
#pragma once

void edit_setup();

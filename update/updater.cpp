#include "update/updater.h"

int update_run() { return 0; }

/*
 * Defines edit_setup with an empty body: a call changes nothing.
 */
#include "setup/setup_record.h"

void edit_setup() {}

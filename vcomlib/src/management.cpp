/*
 * Starts the process with no management port open.
 */
#include "management.h"

HANDLE ManagementHandle = INVALID_HANDLE_VALUE;
int ManageComNumber = 0;

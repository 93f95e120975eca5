// The colony machinery's entries in the runtime's and the front end's hook tables.
#pragma once

void InstallColonyHooks();

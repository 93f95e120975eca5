/*
 * Start marks the run begun; End flushes standard output only after a start.
 */
#include "tunemelt/application.h"

#include <cstdio>

bool WApplication::Start() {
    started_ = true;
    return true;
}

void WApplication::End() {
    if (started_) fflush(stdout);
    started_ = false;
}

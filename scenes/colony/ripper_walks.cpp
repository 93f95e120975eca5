// RIPPER: his hover and click, and his guided walks.
#include "scenes/colony/colony_frame.h"

void RunRipperBlock() {}

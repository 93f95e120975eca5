#include "items/gadget_closeups.h"

void RunGadgetCloseUps() {}

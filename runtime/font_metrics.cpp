#include "runtime/font_metrics.h"

void FixFontSpacing() {}

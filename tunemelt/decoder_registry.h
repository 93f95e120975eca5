// Installs the decoders beyond the floating-point Layer I/II one: Layer III and the
// variants 1-3 of the decode loop. Called once by main and by tests that need them.
#pragma once

void InstallDecoders();

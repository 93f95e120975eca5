// TUNEMELT: the music unpacker's entry point. The exit code of a run is always -1. It takes no
// arguments: given any, it prints its usage line and ends with 2, touching no file.
#include <cstdio>

#include "tunemelt/application.h"
#include "tunemelt/decoder_registry.h"
#include "tunemelt/driver.h"

static WApplication application;

int main(int argc, char**) {
    if (argc > 1) {
        std::fputs(
            "usage: tunemelt (no arguments) - unpacks every *.SNC music file of the current "
            "folder into its *.SND file, deleting the *.SNC file (and names QUILDEMO.EX_ "
            "QUILDEMO.EXE)\n",
            stderr);
        return 2;
    }
    if (application.Start()) {
        InstallDecoders();
        RunUnpacker();
        application.End();
    }
    return -1;
}

// TUNEMELT: the music unpacker's entry point. The exit code is always -1.
#include "tunemelt/application.h"
#include "tunemelt/decoder_registry.h"
#include "tunemelt/driver.h"

static WApplication application;

int main(int argc, char** argv) {
    if (application.Start()) {
        InstallDecoders();
        RunUnpacker();
        application.End();
    }
    return -1;
}

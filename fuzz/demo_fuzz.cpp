// A demo list (QUILDEMO.LST) and the recorded input it names, played back as the main loop
// plays a demo.
#include "engine/demo.h"
#include "engine/shell_hooks.h"
#include "engine/shell_state.h"
#include "engine/winmain.h"
#include "fuzz/fuzz_env.h"
#include "platform/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = FuzzEngine();
    std::vector<Bytes> parts = SplitInput(data, size, 2);
    WriteHostFile(root + "/QUILDEMO.LST", parts[0]);
    WriteHostFile(root + "/QDMO001.SAV", parts[1]);
    WriteHostFile(root + "/QDMO002.SAV", parts[1]);
    ResetShellState();
    ResetShellHooks();
    ResetDemoState();
    shellHooks.playCutscene = [](int32_t) {};
    demoState = demoListPending;
    for (int step = 0; step < 300 && demoState != demoNone; ++step) {
        DemoStep();
        if (shellHooks.saveLoadRequest != nullptr) *shellHooks.saveLoadRequest = 0;
        if (step % 50 == 7) DemoKeyDown(step % 100 == 7 ? 0x08 : 0x20);  // back, space
        PlatStepVirtualTicks(40);
    }
    CloseDemoFile();
    ResetDemoState();
    ResetShellState();
    ResetShellHooks();
    return 0;
}

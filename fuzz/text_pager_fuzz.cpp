// The text pager's text list: counted, then paged through by every key, each page's lines
// copied into the pager's rows and drawn.
#include "engine/display_list.h"
#include "engine/shell_state.h"
#include "engine/text_list.h"
#include "frontend/text_pager.h"
#include "fuzz/fuzz_env.h"
#include "platform/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    ResourceFixture fixture;
    fixture.Add(pagerText, Bytes(data, data + size), 1);
    if (!FuzzInstall(fixture)) return 0;
    EnterTextPager(0);
    pagerFirstLine = 0;
    for (uint32_t key : {0u, unsigned(vkEnd), unsigned(vkPageUp), unsigned(vkDown),
                         unsigned(vkPageDown), unsigned(vkHome), unsigned(vkUp)}) {
        lastKey = static_cast<int32_t>(key);
        displayListCount = 0;
        TextPagerScreen();
    }
    lastKey = 0;
    displayListCount = 0;
    return 0;
}

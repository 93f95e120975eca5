// A text-list resource: its lines evaluated, counted, fetched and copied.
#include <cstring>

#include "engine/font_text.h"
#include "engine/text_list.h"
#include "fuzz/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine();
    const ResourceNumber list = MakeResourceNumber(3, rtTextList, 1);
    ResourceFixture fixture;
    fixture.Add(list, Bytes(data, data + size), 1);
    if (!FuzzInstall(fixture)) return 0;
    // Conditions met, not met or unknown by the length of their names.
    textHooks.isDialogConditionSet = [](const char* name) {
        return static_cast<int32_t>(std::strlen(name) % 3) - 1;
    };
    EvaluateTextList(list);
    int count = CountTextListLines(list);
    char text[maxTextListLineLength + 1];
    for (int n = -1; n <= count && n < 1000; ++n) {
        if (const uint8_t* line = GetTextListLine(list, n)) CopyTextListLine(text, line);
    }
    textHooks = {};
    return 0;
}

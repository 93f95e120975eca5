// Stand-in until the SDL backend is built: this build has none.
#include "platform/backend.h"

const PlatBackendHooks* PlatSdlBackend() {
    return nullptr;
}

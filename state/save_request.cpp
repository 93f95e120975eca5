#include "state/save_request.h"

int32_t saveLoadRequest = saveLoadNone;

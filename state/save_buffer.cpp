/*
 * Defines the single save buffer, zero-filled before any code runs.
 */
#include "state/save_buffer.h"

SaveBuffer saveBuffer = {};

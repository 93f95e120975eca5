// The manifests' shorthands under this chapter's older name (for manifests not yet moved over).
#pragma once
#include "scenes/shared/manifest_shorthands.h"

namespace first_manifest {
using namespace manifest_shorthands;
}  // namespace first_manifest

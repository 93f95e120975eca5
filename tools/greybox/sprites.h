// Sprite resources of every kind a manifest names, made from a few shared pictures.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "runtime/scene_manifest.h"
#include "tools/greybox/picture.h"
#include "tools/greybox/zones.h"

// The resource: frames spec.first to spec.last. 16-bit tags name the resource and frame and
// sit where the resource number puts them; the 8-bit kinds carry their colour table in the
// first frame.
// `closeUps`: pictures that show a close-up window whole, with the window's zone map; their
// frames outline the zones.
std::vector<uint8_t> MakeSprite(
    const SpriteSpec& spec, const FontView& tagFont, const FontView& labelFont,
    const std::map<const FramePictureSpec*, const ZoneRaster*>& closeUps = {});

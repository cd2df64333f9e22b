// The cache of textures by exact file name. It owns every texture it hands
// out until the program ends (or until Clear); failures are not remembered.
#pragma once

#include <string>

#include "res/resource_cache.h"
#include "res/texture.h"

class TexManager : private ResourceCache<ioTexture> {
public:
    // The shared texture for `name`, loading it on first request; null when
    // the name is empty or the file does not load.
    ioTexture* Get(std::string name);
    using ResourceCache::Clear;
    using ResourceCache::Size;
};

extern TexManager gTexManager;

// The cache of models by exact file name. It owns every model it hands out
// until the program ends (or until Clear); a model that fails to load is not
// remembered, so the next request tries the file again.
#pragma once

#include <string>

#include "res/gl_model.h"
#include "res/resource_cache.h"

class ModelManager : private ResourceCache<GLModel> {
public:
    // The shared model for `name`, loading it on first request; null when
    // the name is empty or the file does not load.
    GLModel* Get(std::string name);
    using ResourceCache::Clear;
    using ResourceCache::Size;
};

extern ModelManager gModelManager;

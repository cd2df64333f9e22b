// The cache of textures by exact file name. It owns every texture it hands
// out until the program ends; failures are not remembered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "res/texture.h"

class TexManager {
public:
    ~TexManager();
    // The shared texture for `name`, loading it on first request; null when
    // the name is empty or the file does not load.
    ioTexture* Get(std::string name);

private:
    std::vector<std::unique_ptr<ioTexture>> textures;
};

// One TGA image held as three GL textures: nearest, linear and mipmapped.
// Every bind picks the variant of the current texture detail level.
#pragma once

#include <cstdint>
#include <string>

class ioTexture {
public:
    ioTexture() = default;
    virtual ~ioTexture();
    ioTexture(const ioTexture&) = delete;
    ioTexture& operator=(const ioTexture&) = delete;

    virtual bool Load(std::string file);
    // Binds variant `level` (0 nearest, 1 linear, 2 mipmapped) when loaded.
    virtual void Bind(unsigned level);
    virtual void Free();
    virtual std::string GetName();

    bool IsLoaded() const { return loaded; }
    unsigned TextureName(unsigned variant) const { return variant < 3 ? names[variant] : 0; }

private:
    uint32_t names[3] = {0, 0, 0};
    std::string fileName = "-";
    bool loaded = false;
};

extern ioTexture gParticleTexture;  // every particle sprite draws it

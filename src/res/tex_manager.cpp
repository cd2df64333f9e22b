#include "res/tex_manager.h"

#include "app/globals.h"

TexManager::~TexManager() {
    // Last loaded goes first, mirroring the order they were built in.
    while (!textures.empty()) textures.pop_back();
}

ioTexture* TexManager::Get(std::string name) {
    if (name.empty()) {
        gLogFile.Error(CP("TEXMANAGER(): Pusty ciąg znaków!"));
        return nullptr;
    }
    for (auto& t : textures)
        if (t->GetName() == name) return t.get();
    auto texture = std::make_unique<ioTexture>();
    if (!texture->Load(name)) {
        gLogFile.Error(CP("TEXMANAGER(): Nieudane załadowanie tekstury: ") + name);
        return nullptr;
    }
    textures.push_back(std::move(texture));
    gLogFile.Message(CP("TEXMANAGER(): Dodano nową teksture: ") + name);
    return textures.back().get();
}

/*
 * Hands the shared cache lookup the texture log texts: empty name, failed load, new entry.
 */
#include "res/tex_manager.h"

#include "base/text.h"

ioTexture* TexManager::Get(std::string name) {
    return GetOrLoad(name, {CP("TEXMANAGER(): Pusty ciąg znaków!"),
                            CP("TEXMANAGER(): Nieudane załadowanie tekstury: "),
                            CP("TEXMANAGER(): Dodano nową teksture: ")});
}

/*
 * Hands the shared cache lookup the model log texts: empty name, failed load, new entry.
 */
#include "res/model_manager.h"

#include "base/text.h"

GLModel* ModelManager::Get(std::string name) {
    return GetOrLoad(name, {CP("MODELMANAGER(): Pusty ciąg znaków!"),
                            CP("MODELMANAGER(): Nieudane załadowanie modelu: "),
                            CP("MODELMANAGER(): Dodano nowy model: ")});
}

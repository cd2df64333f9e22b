#include "res/model_manager.h"

#include "app/globals.h"

ModelManager::~ModelManager() {
    while (!models.empty()) models.pop_back();
}

GLModel* ModelManager::Get(std::string name) {
    if (name.empty()) {
        gLogFile.Error(CP("MODELMANAGER(): Pusty ciąg znaków!"));
        return nullptr;
    }
    for (auto& m : models)
        if (m->GetName() == name) return m.get();
    auto model = std::make_unique<GLModel>();
    if (!model->Load(name)) {
        gLogFile.Error(CP("MODELMANAGER(): Nieudane załadowanie modelu: ") + name);
        return nullptr;
    }
    models.push_back(std::move(model));
    gLogFile.Message(CP("MODELMANAGER(): Dodano nowy model: ") + name);
    return models.back().get();
}

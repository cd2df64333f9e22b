/*
 * Loads a piece of scenery from its definition file, draws it and runs its collision.
 * LoadDefinition supplies the model and radius; Draw needs the first and Collide reads the second
 * from the body.
 */
#include "actors/stat_obj.h"

#include <GL/gl.h>

#include <cstdio>

#include "actors/definition_file.h"
#include "base/log_file.h"
#include "base/text.h"
#include "res/gl_model.h"
#include "base/line_reader.h"
#include "res/model_manager.h"
#include "actors/actor_collision.h"
#include "world/level.h"

void gameStatObj::Update() {
    behaviour = 0;
    Collide(body, gLevel.CellAt(body.position), true);
}

void gameStatObj::Draw() {
    if (!model) return;
    glPushMatrix();
    glTranslatef(body.position.x, body.position.y, body.position.z);
    glRotatef(angle, 0, 1, 0);
    const uint32_t parts = model->GetModelCount();
    for (uint32_t i = 0; i < parts; ++i) model->DrawModel(i);
    glPopMatrix();
}

bool gameStatObj::LoadDefinition(const std::string& path) {
    const std::string tag = "STATOBJ( " + defPath;
    if (path.empty()) {
        gLogFile.Error(tag + CP(" ): Pusty ciąg znaków!"));
        return false;
    }
    const FileHandle f = OpenForReading(path);
    if (!f) {
        gLogFile.Error(tag + CP(" ): Nieprawidłowa ścieżka, lub plik nie istnieje: ") + path);
        return false;
    }
    StatObjDefinition d;
    {
        LineReader in(f.get(), kStatObjDefLines, 4096);
        d = ParseStatObjDefinition(in);
    }
    // The old model is replaced before the check, so a failed load leaves null here and Draw skips
    // the object. The radius is assigned only after this succeeds, which keeps the previous one on
    // every failure.
    model = gModelManager.Get(d.modelPath);
    if (!model) {
        gLogFile.Error(tag + CP(" ): Nieudane wczytanie modelu: ") + d.modelPath);
        return false;
    }
    body.radius = d.radius;
    return true;
}

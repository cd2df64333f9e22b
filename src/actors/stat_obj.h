// Scenery standing in a cell: a model with a collision circle and a
// heading. It never moves, thinks or dies; it blocks the player and the
// enemies (collision.cpp).
//
// The level makes one as: new gameStatObj; LoadDefinition; body.position =
// body.nextPosition = the cell's centre; SetAngle(heading); gActorList.Add.
// A failed definition leaves it without a model (nothing drawn) and with
// the default radius 2.
#pragma once

#include <string>

#include "actors/thing.h"

struct StatObjDefinition;

class gameStatObj : public gameThing {
public:
    // Only collides: a static object's nextPosition may be corrected, its
    // position never changes, and it has no death test (its health may
    // fall below 0 and it stays).
    void Update() override;
    // The model's parts, all turned by the heading; no mirrored copy.
    void Draw() override;

    // Reads the definition file at `path`. False, with one error line in
    // the log, when the path is empty, the file cannot be opened or its
    // model does not load; the radius is then left as it was.
    bool LoadDefinition(const std::string& path);

    // Never written: the tag of every log line names "-".
    std::string defPath = "-";
};

// The enemy and static object definition files: small positional text
// files, one value a line in a fixed order, no keys, comments or skipped
// lines. Reading is split from applying: these parsers are pure (no GL, no
// global, no log) and take whatever bytes they are given, so the loaders of
// gameEnemy and gameStatObj only open the file, apply the values and log.
//
// A line is one piece of kEnemyDefLines / kStatObjDefLines; past the end of
// the input every line is the empty string. Numbers are read from the
// start of their line as atoi / atof read them: 0 when the line does not
// start (after blanks) with a number.
#pragma once

#include <cstdint>
#include <string>

class LineReader;

struct EnemyDefinition {
    std::string name;          // line 1
    std::string unused;        // line 2, read and not used
    int32_t rotatingPart = 0;  // line 3
    float radius = 0;          // line 4
    int32_t weaponType = 0;    // line 5
    float muzzleDistance = 0;  // line 6
    float muzzleHeight = 0;    // line 7
    float muzzleAngle = 0;     // line 8, degrees
    float health = 0;          // line 9
    float armour = 0;          // line 10
    uint32_t behaviour = 0;    // line 11
    std::string modelPath;     // line 12
    float fireInterval = 0;    // line 13

    bool operator==(const EnemyDefinition&) const = default;
};

struct StatObjDefinition {
    std::string modelPath;  // line 1
    std::string unused;     // line 2, read and not used
    float radius = 0;       // line 3

    bool operator==(const StatObjDefinition&) const = default;
};

// `in` must follow kEnemyDefLines; reads thirteen lines.
EnemyDefinition ParseEnemyDefinition(LineReader& in);
// `in` must follow kStatObjDefLines; reads three lines.
StatObjDefinition ParseStatObjDefinition(LineReader& in);

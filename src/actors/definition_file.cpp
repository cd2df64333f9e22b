#include "actors/definition_file.h"

#include <string_view>

#include "base/line_reader.h"
#include "base/number_scanner.h"

namespace {

// The next line, or "" once the input is used up (every later line too).
std::string_view NextLine(LineReader& in) {
    std::string_view line;
    return in.Next(line) ? line : std::string_view();
}

float Decimal(LineReader& in) { return static_cast<float>(ScanFloat(NextLine(in))); }
int32_t Integer(LineReader& in) { return ScanInt(NextLine(in)); }

}  // namespace

EnemyDefinition ParseEnemyDefinition(LineReader& in) {
    EnemyDefinition d;
    // One line per statement: the order of the file is the order here.
    d.name = NextLine(in);
    d.unused = NextLine(in);
    d.rotatingPart = Integer(in);
    d.radius = Decimal(in);
    d.weaponType = Integer(in);
    d.muzzleDistance = Decimal(in);
    d.muzzleHeight = Decimal(in);
    d.muzzleAngle = Decimal(in);
    d.health = Decimal(in);
    d.armour = Decimal(in);
    d.behaviour = static_cast<uint32_t>(Integer(in));
    d.modelPath = NextLine(in);
    d.fireInterval = Decimal(in);
    return d;
}

StatObjDefinition ParseStatObjDefinition(LineReader& in) {
    StatObjDefinition d;
    d.modelPath = NextLine(in);
    d.unused = NextLine(in);
    d.radius = Decimal(in);
    return d;
}

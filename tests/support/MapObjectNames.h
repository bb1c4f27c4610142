// The names of the map objects the level loader builds something from (glass shards,
// "glassTatter_P_N", are looked up only when their pane breaks). Shared by the tests of
// the shipped maps and of the object types designers pick from in Tiled.
#pragma once

#include <set>
#include <string>

namespace testing_support {

inline std::set<std::string> mapObjectNames() {
    std::set<std::string> known = {
        "board",          "orange",         "orange_1",    "orange_2",         "orange_3",
        "static_object",  "object_2_1",     "object_6_1",  "object_6_2",       "object_1_1",
        "laserMachine_1", "laserMachine_2", "hairDryer",   "bouncingBed",      "bomb",
        "object_20_1",    "object_20_2",    "bigIronBall", "object_9_1",       "nail",
        "car_body",       "wheel",          "fireCracker", "StaticFireCracker"};
    for (int i = 0; i <= 12; ++i) known.insert("glass_" + std::to_string(i));
    return known;
}

}  // namespace testing_support

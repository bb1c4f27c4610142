// Why a drop is refused, in words.
#include "Game/GameScene/DropRefusal.h"

// None leaves the switch for the shared "" at the end, as would a value outside the enum; callers
// never get null.
const char* dropRefusalWord(DropRefusal reason) {
    switch (reason) {
        case DropRefusal::Orange:
            return "orange";
        case DropRefusal::Room:
            return "room";
        case DropRefusal::Line:
            return "line";
        case DropRefusal::Circle:
            return "circle";
        case DropRefusal::None:
            break;
    }
    return "";
}

// Keeps the same cases as dropRefusalWord: a reason added to only one of them would give "" from
// the other.
const char* dropRefusalText(DropRefusal reason) {
    switch (reason) {
        case DropRefusal::Orange:
            return "Too close to an orange";
        case DropRefusal::Room:
            return "No room here";
        case DropRefusal::Line:
            return "Only above the line";
        case DropRefusal::Circle:
            return "Not here";
        case DropRefusal::None:
            break;
    }
    return "";
}

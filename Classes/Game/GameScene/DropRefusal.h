// Why the held object may not be dropped where it is: the word the trace writes and
// the sentence shown next to the object while it is held there.
#pragma once

enum class DropRefusal {
    None,    // it may go
    Orange,  // too close to an orange
    Room,    // over or too close to a dropped object, a glass pane or a laser machine
    Line,    // partly below the red cordon line
    Circle,  // inside level 19's no-drop circle around its board on the nail
};

/// The trace's word: "orange", "room", "line", "circle" ("" for None).
const char* dropRefusalWord(DropRefusal reason);
/// What the player is told ("" for None).
const char* dropRefusalText(DropRefusal reason);

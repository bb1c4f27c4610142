// Debug-only assertion, and the engine's "check, log once, return a safe value" guard.
#pragma once

#include <cassert>

#include "engine/base/Log.h"

#define ENGINE_ASSERT(cond) assert(cond)

/// If `cond` fails: log one line under `tag` and return `value` from the caller.
#define ENGINE_CHECK_RETURN(cond, value, tag, ...) \
    do {                                           \
        if (!(cond)) {                             \
            ::engine::logError(tag, __VA_ARGS__);  \
            return value;                          \
        }                                          \
    } while (0)

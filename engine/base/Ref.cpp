// Reference counting for engine objects: an object starts with one reference,
// autorelease() hands that reference to the pool drained after every frame.
#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Check.h"

namespace engine {

void Ref::release() {
    ENGINE_ASSERT(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects (a destructor creating one); loop until empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* r : batch) r->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine

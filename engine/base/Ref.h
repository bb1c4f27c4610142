// Reference counting for engine objects: an object starts with one reference,
// autorelease() hands that reference to the pool drained after every frame.
#pragma once

#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    /// Takes one more reference.
    void retain() { ++refCount_; }
    /// Drops one reference; the object is deleted when none is left.
    void release();
    /// Gives the creator's reference to the frame's release pool.
    Ref* autorelease();
    int getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    int refCount_ = 1;
};

/// Objects autoreleased during a frame; drained by the director at its end.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    /// Releases every object added since the last drain.
    void drain();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

/// Holds one reference for as long as it lives.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

/// Two-phase creation: allocate without throwing, run `init`, autorelease on
/// success, delete and yield null on failure.
template <class T, class Init>
T* createWith(T* object, Init&& init) {
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine

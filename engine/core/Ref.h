// Intrusive reference counting for engine objects (nodes, actions, textures).
//
// An object starts with one reference owned by its creator. `autorelease()`
// hands that reference to the autorelease pool, which drops it at the end of
// the current frame, so an object nobody retained by then is freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release();
    // Drops the creator's reference at the end of the frame. Returns this.
    Ref* autorelease();
    uint32_t referenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    uint32_t refCount_ = 1;
};

// Owning smart pointer over a Ref: retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    // Takes over an existing reference without retaining (for freshly made objects).
    static RefPtr adopt(T* p) { RefPtr r; r.p_ = p; return r; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

template <class T>
using RefVector = std::vector<RefPtr<T>>;

// Hands a freshly made object's creator reference to the autorelease pool.
template <class T>
T* autoreleased(T* p) {
    p->autorelease();
    return p;
}

// Makes an object with its creator reference handed to the autorelease pool,
// the way every engine and screen `create()` hands out its result.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* p = new T(std::forward<Args>(args)...);
    p->autorelease();
    return p;
}

// Makes an object, runs its `init()` and autoreleases it; null when init fails.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* p = new T();
    if (p->init(std::forward<Args>(args)...)) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

// Makes an owned object (held only by the returned pointer).
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// The pool of references to drop at the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { pending_.push_back(r); }
    // Releases everything added so far (objects added while draining wait for the next drain).
    void drain();
    size_t size() const { return pending_.size(); }

private:
    std::vector<Ref*> pending_;
    std::vector<Ref*> draining_;
};

}  // namespace engine

/*
 * Deletes objects when their count reaches zero and drains the autorelease pool by swapping lists,
 * so a release may add to the pool mid-loop.
 */
#include "engine/core/Ref.h"

namespace engine {

void Ref::release() {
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
    draining_.swap(pending_);
    for (Ref* r : draining_) r->release();
    draining_.clear();
}

}  // namespace engine

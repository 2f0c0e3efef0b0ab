/*
 * Owns the root objects and drives their components through start, update, delayed calls and
 * destruction. A component gets a rising order number when registered, and its state then decides
 * which pass visits it. Delayed calls fall due against a clock that is advanced separately, before
 * they are run. Destroyed objects wait in a queue until the flush, so they are not freed in the
 * middle of a pass.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace bw {
namespace {
Scene* g_current = nullptr;
}

// Each scene remembers the one that was current before it, and the destructor puts that one back,
// so nested scenes must end in reverse order.
Scene::Scene() : previous_(g_current) { g_current = this; }

Scene::~Scene() {
    clear();
    if (g_current == this) g_current = previous_;
}

Scene* Scene::current() { return g_current; }

GameObject* Scene::findRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name() == name && !r->isDestroyed()) return r.get();
    return nullptr;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> o) { roots_.push_back(std::move(o)); }

std::unique_ptr<GameObject> Scene::detachRoot(GameObject* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [o](auto& p) { return p.get() == o; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::registerComponent(Component* c) {
    // Leaving the old scene has to come first, while the component still holds the order number
    // its lists were keyed with.
    if (c->scene_) c->scene_->forgetComponent(c);
    c->scene_ = this;
    c->sceneOrder_ = nextOrder_++;
    ++registered_;
    refreshLists(c);
}

void Scene::forgetComponent(Component* c) {
    if (c->scene_ != this) return;
    toStart_.set(c, c->sceneOrder_, false, c->inStartList_);
    toUpdate_.set(c, c->sceneOrder_, false, c->inUpdateList_);
    c->scene_ = nullptr;
    --registered_;
}

// Puts the component in at most one list, since started() splits the two conditions. An inactive
// or disabled one is in neither.
void Scene::refreshLists(Component* c) {
    if (c->scene_ != this) return;
    const bool on = c->isActiveAndEnabled();
    toStart_.set(c, c->sceneOrder_, on && !c->started(), c->inStartList_);
    toUpdate_.set(c, c->sceneOrder_, on && c->started(), c->inUpdateList_);
}

void Scene::startPending() {
    // Components added during this pass are placed after the limit: they start next frame.
    toStart_.forEach(nextOrder_, [](Component* c) {
        c->markStarted();
        c->start();
    });
}

void Scene::updateAll(float dt) {
    // Only started components update, and none starts during this pass.
    toUpdate_.forEach(nextOrder_, [dt](Component* c) { c->update(dt); });
}

void Scene::addInvoke(Component* owner, std::function<void()> fn, float delay, float interval) {
    invokes_.push_back(std::make_shared<Invocation>(
        Invocation{Ref<Component>(owner), owner, clock_ + std::max(delay, 0.0f), interval, std::move(fn)}));
}

void Scene::cancelInvokes(const Component* owner) {
    // Entries are only flagged here; runInvokes erases them after its loop, so a running call may
    // cancel others without shifting the indices.
    for (auto& inv : invokes_)
        if (inv->key == owner) inv->cancelled = true;
}

bool Scene::hasInvokes(const Component* owner) const {
    for (auto& inv : invokes_)
        if (inv->key == owner && !inv->cancelled && inv->owner) return true;
    return false;
}

void Scene::runInvokes(float dt) {
    (void)dt;
    // Calls added while this pass runs lie beyond n and wait for the next pass.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        // The shared pointer is copied because fn may add calls and make the vector reallocate.
        auto inv = invokes_[i];
        if (inv->cancelled || !inv->owner) {
            inv->cancelled = true;
            continue;
        }
        if (inv->due > clock_ + 1e-6) continue;
        // The entry is settled before fn runs, so fn can cancel its own repeat. Repeats count from
        // the previous due time: due 1.0 with interval 0.5, run at 1.02, is next due at 1.5, not
        // 1.52.
        if (inv->interval < 0)
            inv->cancelled = true;
        else
            inv->due = std::max(inv->due + inv->interval, inv->interval <= 0 ? clock_ + 1e-5 : 0.0);
        try {
            inv->fn();
        } catch (const std::exception& e) {
            Log::error(std::string("invoke: ") + e.what());
        }
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& p) { return p->cancelled; }),
                   invokes_.end());
}

void Scene::flushDestroyed() {
    // onDestroy may destroy more objects: keep going, but never forever.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        // The queue is moved out so that objects destroyed by onDestroy go into a fresh one for
        // the next round. Whatever remains after 16 rounds stays queued for the next flush.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& r : batch)
            if (GameObject* o = r.get()) o->callOnDestroy();
        for (auto& r : batch) {
            // Read the handle again: an object freed along with its parent, or queued twice, is
            // now empty and is skipped.
            GameObject* o = r.get();
            if (!o) continue;
            std::unique_ptr<GameObject> owned = o->parent() ? o->parent()->detachChild(o) : detachRoot(o);
            owned.reset();
        }
    }
}

void Scene::clear() {
    for (auto& r : roots_) r->markDestroyed();
    for (auto& r : roots_) r->callOnDestroy();
    while (!roots_.empty()) {
        auto last = std::move(roots_.back());
        // The root leaves the list before it is freed, so lookups made during its destruction no
        // longer find it.
        roots_.pop_back();
        last.reset();
    }
    // Cleared last, so anything queued or scheduled during the teardown is dropped as well.
    pendingDestroy_.clear();
    invokes_.clear();
}

size_t Scene::componentCount() const { return registered_; }

static size_t countTree(const GameObject& o) {
    size_t n = 1;
    for (auto& c : o.children()) n += countTree(*c);
    return n;
}

size_t Scene::objectCount() const {
    size_t n = 0;
    for (auto& r : roots_) n += countTree(*r);
    return n;
}

}  // namespace bw

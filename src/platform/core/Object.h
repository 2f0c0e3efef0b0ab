// Base of every scene object and component, and the weak handle Ref<T> that
// reads as empty once its target is destroyed.
#pragma once
#include <memory>

namespace bw {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

// Weak handle to an Object-derived T. Empty once the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.get()), token_(o.get() ? o.get()->lifeToken() : nullptr) {}

    // The target, or nullptr once it was destroyed.
    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace bw

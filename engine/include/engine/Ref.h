#pragma once
// Intrusive reference counting with an autorelease pool drained once per frame.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one owner.
    void retain();
    /// Drops one owner; the object is deleted when none is left.
    void release();
    /// Hands one owner to the autorelease pool, which releases it at the end of the frame.
    Ref* autorelease();
    /// Current number of owners.
    int referenceCount() const { return refCount_; }

  private:
    int refCount_ = 1;
};

/// The pool of objects to release at the end of the current frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& instance();
    void add(Ref* ref);
    /// Releases every object added since the last drain.
    void drain();
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

/// Owning smart pointer over Ref: retains on copy, releases on destruction.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~RefPtr() {
        if (p_) p_->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swapWith(*this); }
    friend bool operator==(const RefPtr& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, const T* b) noexcept { return a.p_ == b; }

  private:
    void swapWith(RefPtr& o) { std::swap(p_, o.p_); }
    T* p_ = nullptr;
};

/// Two-phase construction shared by every node type: new, init(), autorelease; nullptr when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new T();
    if (!obj->init(std::forward<Args>(args)...)) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace engine

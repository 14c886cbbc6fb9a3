#ifndef OIVNORVNODES_TESTS_COINREF_H
#define OIVNORVNODES_TESTS_COINREF_H

#include <utility>

// A Coin node (or path, or any SoBase) held for a scope: referenced when it
// is taken, unreferenced when the holder goes, so an early ASSERT neither
// leaks it nor frees it twice. Moves, never copies.
template <class T>
class CoinRef {
public:
    CoinRef() = default;
    explicit CoinRef(T* node) { reset(node); }
    ~CoinRef() { reset(); }
    CoinRef(CoinRef&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    CoinRef& operator=(CoinRef&& other) noexcept
    {
        if (this != &other) {
            reset();
            node_ = std::exchange(other.node_, nullptr);
        }
        return *this;
    }
    CoinRef(const CoinRef&) = delete;
    CoinRef& operator=(const CoinRef&) = delete;

    // Takes over a reference the caller holds already, as a function that
    // hands back a referenced node gives it.
    static CoinRef adopt(T* referenced)
    {
        CoinRef held(referenced);
        if (referenced != nullptr)
            referenced->unrefNoDelete();
        return held;
    }

    // Holds the node given (referenced first, so that it may be the one
    // held) and lets the old one go.
    void reset(T* node = nullptr)
    {
        T* old = node_;
        node_ = node;
        if (node_ != nullptr)
            node_->ref();
        if (old != nullptr)
            old->unref();
    }

    T* get() const { return node_; }
    T* operator->() const { return node_; }
    T& operator*() const { return *node_; }
    operator T*() const& { return node_; }
    // A holder about to go hands out no pointer of its own accord: the node
    // may go with it. get() says so on purpose.
    operator T*() const&& = delete;

private:
    T* node_ = nullptr;
};

// The holder of the node given, of the node's own type.
template <class T>
CoinRef<T> holdRef(T* node)
{
    return CoinRef<T>(node);
}

#endif

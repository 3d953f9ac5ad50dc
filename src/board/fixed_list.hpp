#pragma once
// A list of at most N values kept inside the object itself, so that making, copying and
// dropping one never touches the heap. Move generation returns its results in these. The
// values must be trivially copyable; slots past the size are left unmade.
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>

namespace GameDefine {

template <typename T, std::size_t N>
class FixedList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    FixedList() = default;
    FixedList(std::initializer_list<T> values) {
        for (const T& value : values) push_back(value);
    }

    static std::size_t capacity() { return N; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void push_back(const T& value) {
        assert(size_ < N);
        std::construct_at(&storage_.items[size_++], value);
    }
    void clear() { size_ = 0; }

    T& operator[](std::size_t k) { return storage_.items[k]; }
    const T& operator[](std::size_t k) const { return storage_.items[k]; }
    T& front() { return storage_.items[0]; }
    const T& front() const { return storage_.items[0]; }
    T& back() { return storage_.items[size_ - 1]; }
    const T& back() const { return storage_.items[size_ - 1]; }

    T* begin() { return storage_.items; }
    T* end() { return storage_.items + size_; }
    const T* begin() const { return storage_.items; }
    const T* end() const { return storage_.items + size_; }

    operator std::span<const T>() const { return {begin(), size_}; }

    friend bool operator==(const FixedList& a, const FixedList& b) {
        if (a.size_ != b.size_) return false;
        for (std::size_t k = 0; k < a.size_; ++k) {
            if (!(a.storage_.items[k] == b.storage_.items[k])) return false;
        }
        return true;
    }

private:
    // A union, so that a new list makes none of its N values.
    union Storage {
        Storage() {}
        T items[N];
    };
    Storage storage_;
    std::size_t size_ = 0;
};

}  // namespace GameDefine

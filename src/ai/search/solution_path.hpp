#pragma once
// The holes of one candidate path, in order. Paths are a few holes long and the search copies
// one for every destination it lists, so the holes live inside the object up to a fixed count
// and move to a vector only past it; a reused path keeps that vector, so copying into it
// allocates nothing once it has grown. Reads like a std::vector of holes, converts to one, and
// compares equal to one holding the same holes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "board/game_define.hpp"

class SolutionPath {
public:
    using value_type = GameDefine::Location;
    using size_type = std::size_t;
    using iterator = GameDefine::Location*;
    using const_iterator = const GameDefine::Location*;
    // Longer paths keep their holes in the vector.
    static constexpr size_type inlineCapacity = 16;

    SolutionPath() = default;
    SolutionPath(std::initializer_list<GameDefine::Location> holes) { CopyOf(holes.begin(), holes.size(), 0); }
    SolutionPath& operator=(const std::vector<GameDefine::Location>& holes) {
        CopyOf(holes.data(), holes.size(), 0);
        return *this;
    }
    operator std::vector<GameDefine::Location>() const { return {begin(), end()}; }

    // Becomes a copy of `from` followed by `extra` holes for the caller to set; returns the first
    // of them.
    GameDefine::Location* CopyOf(const SolutionPath& from, size_type extra) {
        return CopyOf(from.data(), from.size_, extra);
    }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    void push_back(const GameDefine::Location& hole) { *CopyOf(*this, 1) = hole; }

    GameDefine::Location* data() { return size_ <= inlineCapacity ? inline_.data() : spill_.data(); }
    const GameDefine::Location* data() const { return size_ <= inlineCapacity ? inline_.data() : spill_.data(); }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    GameDefine::Location& operator[](size_type k) { return data()[k]; }
    const GameDefine::Location& operator[](size_type k) const { return data()[k]; }
    GameDefine::Location& front() { return data()[0]; }
    const GameDefine::Location& front() const { return data()[0]; }
    GameDefine::Location& back() { return data()[size_ - 1]; }
    const GameDefine::Location& back() const { return data()[size_ - 1]; }

    friend bool operator==(const SolutionPath& a, const SolutionPath& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const SolutionPath& a, const std::vector<GameDefine::Location>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // `source` may point into this path itself: it is read only after the storage is sized.
    GameDefine::Location* CopyOf(const GameDefine::Location* source, size_type count, size_type extra) {
        const size_type total = count + extra;
        GameDefine::Location* to = inline_.data();
        if (total > inlineCapacity) [[unlikely]] {
            // Growing the vector may move it: holes read from it are read at their new place.
            const bool readsOwnSpill = size_ > inlineCapacity && source == spill_.data();
            spill_.resize(total);
            to = spill_.data();
            if (readsOwnSpill) {
                source = to;
            }
        }
        // Paths are a few holes long: a plain loop beats the general copy.
        for (size_type k = 0; k < count; ++k) {
            to[k] = source[k];
        }
        size_ = total;
        return to + count;
    }

    size_type size_ = 0;
    std::array<GameDefine::Location, inlineCapacity> inline_;
    std::vector<GameDefine::Location> spill_;  // all the holes while size_ > inlineCapacity
};

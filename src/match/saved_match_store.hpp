#pragma once
// The interrupted match in the settings store. The whole match is one text under one key, so
// each save is a single write, which the store commits in one transaction: a crash leaves the
// previous save or the new one, never a mix of two turns.
#include <optional>

#include "board/saved_match.hpp"

namespace saved_match {

inline constexpr const char* kStoreKey = "SavedMatch";

// The stored match, when there is one that can be played on. A damaged or impossible one is
// removed from the store with one log line saying why.
std::optional<GameDefine::SavedMatch> Load();
void Store(const GameDefine::SavedMatch& match);
void Clear();

}  // namespace saved_match

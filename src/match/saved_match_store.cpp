/*
 * Keeps one match as encoded text in the settings store, where loading also weeds out text that
 * does not decode.
 */
#include "match/saved_match_store.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"

namespace saved_match {

std::optional<GameDefine::SavedMatch> Load() {
    auto& store = engine::Prefs::Get();
    if (!store.HasKey(kStoreKey)) return std::nullopt;
    std::string fault;
    auto match = GameDefine::DecodeSavedMatch(store.GetString(kStoreKey), fault);
    // After Clear the key is gone, so the next Load returns at the HasKey test and the warning is
    // not repeated.
    if (!match) {
        engine::Log::Warning("The saved match was damaged and is discarded (" + fault + ")");
        Clear();
    }
    return match;
}

void Store(const GameDefine::SavedMatch& match) {
    auto& store = engine::Prefs::Get();
    store.SetString(kStoreKey, GameDefine::EncodeSavedMatch(match));
    store.Save();
}

void Clear() {
    auto& store = engine::Prefs::Get();
    store.DeleteKey(kStoreKey);
    store.Save();
}

}  // namespace saved_match

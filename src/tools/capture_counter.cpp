#include "tools/capture_counter.hpp"

#include <algorithm>

#include "engine/prefs/prefs.hpp"

namespace tools {

int ReadStoredCount(std::string_view key) { return std::max(engine::Prefs::Get().GetInt(key, 0), 0); }

void StoreCount(std::string_view key, int count) {
    auto& store = engine::Prefs::Get();
    store.SetInt(key, count);
    store.Save();
}

}  // namespace tools

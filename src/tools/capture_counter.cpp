#include "tools/capture_counter.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <limits>

#include "engine/prefs/prefs.hpp"

namespace tools {

int ReadStoredCount(std::string_view key) { return std::max(engine::Prefs::Get().GetInt(key, 0), 0); }

void StoreCount(std::string_view key, int count) {
    auto& store = engine::Prefs::Get();
    store.SetInt(key, count);
    store.Save();
}

int NextCount(int count) { return count >= std::numeric_limits<int>::max() || count < 0 ? 0 : count + 1; }

int FirstFreeNumber(int from, const std::function<std::string(int)>& fileFor) {
    // Enough for any folder of captures, and a bound on the looking in a full one.
    constexpr int kMostLooks = 100000;
    int number = from;
    for (int look = 0; look < kMostLooks; ++look, number = NextCount(number)) {
        struct stat status {};
        // lstat: a link at the name takes the name, wherever it points.
        if (::lstat(fileFor(number).c_str(), &status) != 0) return number;
    }
    return from;
}

}  // namespace tools

#include "app/program/settings_store.hpp"

#include <SDL.h>

#include "app/program/places.hpp"
#include "app/program/store_move.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/environment.hpp"
#include "engine/prefs/prefs.hpp"

namespace {

// The places of this run. Simulations and soak runs leave the player's files alone unless
// given a folder of their own. --data-dir holds the store and, beside it, the caches, so that
// a run given its own folder touches nothing else. Otherwise the user's XDG places, after
// moving a store left at the earlier place; on Android, SDL's folder for the app's data. Never
// a folder that the environment alone makes up (a relative one, the root): the store stays in
// memory then.
ProgramPlaces ChoosePlaces(const CommandLine& options) {
    if (options.dataDir) {
        const std::filesystem::path folder = *options.dataDir;
        return {.data = folder, .cache = folder};
    }
    if (options.simulate || options.soak || options.monkeyFrames || options.soakSettings) return {};
    const UserPlaces user = UserPlacesFrom(engine::platform::ProcessEnvironment);
    if (!user.data.empty()) {
        const bool moved = MoveEarlierStore(user.earlier, user.data);
        return {.data = moved ? user.data : user.earlier, .cache = user.cache};
    }
#if defined(__ANDROID__)
    if (char* pref = SDL_GetPrefPath("brasskit", "sternhalma")) {
        const std::filesystem::path folder = pref;
        SDL_free(pref);
        return {.data = folder, .cache = folder};
    }
#endif
    engine::Log::Warning("settings: no folder to keep them in (HOME is not set); they last for this run only");
    return {};
}

}  // namespace

ProgramPlaces OpenSettingsStore(const CommandLine& options) {
    ProgramPlaces places = ChoosePlaces(options);
    places.store = engine::DefaultStorePath(std::nullopt, places.data);
    engine::Prefs::Install(places.store.empty() ? engine::KeyValueStore::OpenInMemory()
                                                : engine::KeyValueStore::Open(places.store));
    return places;
}

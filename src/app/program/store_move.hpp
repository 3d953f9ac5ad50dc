#pragma once
// Moves the settings store from the folder earlier versions used to the current one, once.
#include <filesystem>

// Moves the store file (with the rollback journal a killed run may have left beside it) from
// `earlierFolder` into `folder` when `folder` holds no store yet and `earlierFolder` does. Each
// file is copied under a temporary name, flushed and renamed into place before the earlier one
// is removed, so a kill at any moment leaves a whole store in one folder or the other, and the
// next start finishes the move. The fonts built beside the earlier store are dropped (they are
// caches, rebuilt elsewhere) and the emptied folders removed. True when `folder` is the store's
// place now (moved, or nothing to move); false when the move failed (logged), and the store
// stays whole where it was.
bool MoveEarlierStore(const std::filesystem::path& earlierFolder, const std::filesystem::path& folder);

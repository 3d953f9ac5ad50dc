#pragma once
// The file counters of the capture tools, kept in the engine's key-value store, and the
// numbering of their files.
#include <functional>
#include <string>
#include <string_view>

namespace tools {

// The counter stored under `key`: 0 when absent, and never below 0.
int ReadStoredCount(std::string_view key);
// Writes the counter under `key` and saves the store.
void StoreCount(std::string_view key, int count);

// The number after `count`: past the largest int the count starts again at 0 instead of overflowing.
int NextCount(int count);
// The first number from `from` on (wrapping like NextCount) whose file, `fileFor(number)`,
// does not exist, so that a capture never replaces one; `from` itself when every name is taken.
int FirstFreeNumber(int from, const std::function<std::string(int)>& fileFor);

}  // namespace tools

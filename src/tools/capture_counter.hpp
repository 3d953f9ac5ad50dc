#pragma once
// The file counters of the capture tools, kept in the engine's key-value store.
#include <string_view>

namespace tools {

// The counter stored under `key`: 0 when absent, and never below 0.
int ReadStoredCount(std::string_view key);
// Writes the counter under `key` and saves the store.
void StoreCount(std::string_view key, int count);

}  // namespace tools

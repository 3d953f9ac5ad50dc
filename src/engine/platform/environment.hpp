#pragma once
// Reading the process environment through a function, so that tests can hand in their own.
#include <cstdlib>
#include <functional>

namespace engine::platform {

// Looks a variable up by name; returns null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The process's own environment.
inline const char* ProcessEnvironment(const char* name) { return std::getenv(name); }

// True when the variable is set to something other than the empty string.
inline bool IsSetAndNotEmpty(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup(name);
    return value != nullptr && *value != '\0';
}

}  // namespace engine::platform

#pragma once
// Writing a whole file so that no one ever sees half of it and nothing already on disk is
// written through: the bytes go to a new temporary file beside the target, created
// exclusively and never through a link, which is then moved to the target's name.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <span>
#include <system_error>

namespace engine {

enum class Placement {
    Replace,       // the new file takes the name, whatever was there but a device (a link is replaced, not followed)
    KeepExisting,  // the new file takes the name only while it is free
};

// The call that writes to a descriptor (tests pass one that fails).
using WriteCall = ssize_t (*)(int descriptor, const void* buffer, std::size_t size);

// Writes `bytes` to `path` as above. Returns the system's error, or std::errc::file_exists
// when KeepExisting found the name taken or the name holds a device (never replaced); a
// failure leaves no
// temporary file behind. Temporary files are named "<path>.part-<process id>[-n]".
std::error_code WriteWholeFile(const std::filesystem::path& path, std::span<const char> bytes, Placement placement,
                               WriteCall write = nullptr);

}  // namespace engine

#include "engine/core/file_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() { return {errno, std::system_category()}; }

// A new file beside `path` that no one else has: O_EXCL never opens an existing file or a link.
int CreateTemporary(const fs::path& path, fs::path& temporary) {
    const std::string base = path.string() + ".part-" + std::to_string(getpid());
    for (int n = 0; n < 100; ++n) {
        temporary = n == 0 ? base : base + "-" + std::to_string(n);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(WriteCall write, int fd, const char* from, std::size_t size) {
    while (size > 0) {
        const ssize_t put = write(fd, from, size);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        if (put == 0) {
            errno = EIO;
            return false;
        }
        from += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Gives the finished file its name without replacing anything: a hard link fails when the
// name is taken. Where the file system has no hard links, the name is checked and then taken.
std::error_code PlaceIfFree(const fs::path& temporary, const fs::path& path) {
    if (::link(temporary.c_str(), path.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return {};
    }
    if (errno == EEXIST) return std::make_error_code(std::errc::file_exists);
    if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS && errno != EMLINK) return LastError();
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) return std::make_error_code(std::errc::file_exists);
    std::error_code error;
    fs::rename(temporary, path, error);
    return error;
}

// Whether the name holds a device (such as /dev/null), which a new file must never replace.
bool TakenByADevice(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode));
}

}  // namespace

std::error_code WriteWholeFile(const fs::path& path, std::span<const char> bytes, Placement placement,
                               WriteCall write) {
    if (TakenByADevice(path)) return std::make_error_code(std::errc::file_exists);
    fs::path temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) return LastError();
    std::error_code error;
    if (!WriteAll(write ? write : ::write, fd, bytes.data(), bytes.size())) error = LastError();
    if (::close(fd) != 0 && !error) error = LastError();
    if (!error) {
        if (placement == Placement::Replace) {
            fs::rename(temporary, path, error);
        } else {
            error = PlaceIfFree(temporary, path);
        }
    }
    if (error) ::unlink(temporary.c_str());
    return error;
}

}  // namespace engine

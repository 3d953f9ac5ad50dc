/*
 * Measures the process's resident memory and compares it with a baseline taken once the run has
 * settled. Where no figure can be read, After reports nothing and the run goes on unwatched.
 */
#include "app/harness/soak_memory.hpp"

#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

std::string Megabytes(std::size_t bytes) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(1);
    text << static_cast<double>(bytes) / (1024.0 * 1024.0) << " MB";
    return text.str();
}

}  // namespace

std::optional<std::size_t> ResidentBytes() {
    // Linux: the second figure of /proc/self/statm is the resident set in pages.
    std::ifstream statm("/proc/self/statm");
    // Read only to get past the first figure.
    std::size_t size = 0;
    std::size_t resident = 0;
    const long page = sysconf(_SC_PAGESIZE);
    if (!(statm >> size >> resident) || page <= 0) return std::nullopt;
    return resident * static_cast<std::size_t>(page);
}

std::optional<std::string> SoakMemoryWatch::After(int64_t done) {
    if (done < settleAt_) return std::nullopt;
    const std::optional<std::size_t> now = measure_();
    if (!now) return std::nullopt;
    // The first figure obtained at or after the settling point becomes the baseline and stays
    // fixed, so slow growth adds up against it.
    if (!baseline_) {
        baseline_ = *now;
        return std::nullopt;
    }
    // Adding the limit, rather than subtracting the baseline, avoids unsigned wrap-around when
    // memory has shrunk. From 100 MB with a limit of 8 MB, 108 MB still passes.
    if (*now <= *baseline_ + limit_) return std::nullopt;
    return "resident memory grew by " + Megabytes(*now - *baseline_) + " since " + unit_ + " " +
           std::to_string(settleAt_) + " (from " + Megabytes(*baseline_) + " to " + Megabytes(*now) + ", more than " +
           Megabytes(limit_) + ")";
}

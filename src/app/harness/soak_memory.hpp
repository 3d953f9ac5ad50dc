#pragma once
// The memory watch of the soak and monkey runs: once a run has settled (after its first
// matches or frames), its resident memory is the baseline, and a later figure more than a few
// megabytes above it counts as a violation, like a broken invariant: a long run must not keep
// what its matches made.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The process's resident memory in bytes, or none where the system does not say.
std::optional<std::size_t> ResidentBytes();

class SoakMemoryWatch {
public:
    static constexpr std::size_t kDefaultLimitBytes = 8u << 20;

    // `unit` names what the run counts ("match", "frame"); the baseline is taken at `settleAt`.
    SoakMemoryWatch(std::string unit, int64_t settleAt, std::size_t limitBytes = kDefaultLimitBytes,
                    std::optional<std::size_t> (*measure)() = &ResidentBytes)
        : unit_(std::move(unit)), settleAt_(settleAt), limit_(limitBytes), measure_(measure) {}

    // After unit `done` of the run (counted from 1): what broke, or nothing.
    std::optional<std::string> After(int64_t done);

private:
    std::string unit_;
    int64_t settleAt_;
    std::size_t limit_;
    std::optional<std::size_t> (*measure_)();
    std::optional<std::size_t> baseline_;
};

#include "engine/render/parallel_rows.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::render {
namespace {

// Below this many pixels handing rows out costs more than it saves.
constexpr long kPixelsWorthThreads = 128L * 128L;
constexpr unsigned kMostThreads = 8;

unsigned Cores() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads); }

// Helpers kept for the whole process: started on the first large picture, they sleep between
// pictures, so painting many pictures starts no new threads. One picture is painted at a time;
// a picture asked for while another is being painted (from another thread, or from inside a
// row) is painted by its caller alone.
class RowPool {
public:
    static RowPool& Shared() {
        static RowPool pool(Cores() - 1);
        return pool;
    }
    ~RowPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& helper : helpers_) helper.join();
    }

    // False when the pool is busy with another picture.
    bool TryPaint(int rows, const std::function<void(int)>& paint) {
        std::unique_lock running(run_, std::try_to_lock);
        if (!running) return false;
        {
            std::lock_guard lock(mutex_);
            job_ = &paint;
            rows_ = rows;
            next_ = 0;
            ++generation_;
        }
        wake_.notify_all();
        PaintRows(paint, rows);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return working_ == 0; });
        job_ = nullptr;
        return true;
    }

private:
    explicit RowPool(unsigned helpers) {
        for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Serve(); });
    }

    void PaintRows(const std::function<void(int)>& paint, int rows) {
        for (int y = next_++; y < rows; y = next_++) paint(y);
    }

    void Serve() {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (job_ && generation_ != seen); });
            if (stopping_) return;
            seen = generation_;
            const auto* paint = job_;
            const int rows = rows_;
            ++working_;
            lock.unlock();
            PaintRows(*paint, rows);
            lock.lock();
            if (--working_ == 0) done_.notify_all();
        }
    }

    std::mutex run_;  // held while a picture is painted
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> helpers_;
    const std::function<void(int)>* job_ = nullptr;
    int rows_ = 0;
    std::atomic<int> next_{0};
    std::uint64_t generation_ = 0;
    int working_ = 0;
    bool stopping_ = false;
};

}  // namespace

void ForEachRow(int rows, int columns, const std::function<void(int y)>& paint) {
    const long pixels = static_cast<long>(std::max(rows, 0)) * std::max(columns, 0);
    if (Cores() > 1 && pixels >= kPixelsWorthThreads && RowPool::Shared().TryPaint(rows, paint)) return;
    for (int y = 0; y < rows; ++y) paint(y);
}

}  // namespace engine::render

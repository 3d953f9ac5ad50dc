#pragma once
// A list of subscribers to one kind of event. Subscribing gives a token; passing the token to
// Unsubscribe removes that subscriber, also from inside a callback of the same list (it is
// then not called again, even later in the same round). A subscriber added during a round is
// first called in the next one.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::input {

using SubscriptionToken = std::uint64_t;

template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(const Args&...)>;

    SubscriptionToken Subscribe(Callback callback) {
        const SubscriptionToken token = ++lastToken_;
        entries_.push_back({token, std::move(callback)});
        return token;
    }

    // Unknown or already removed tokens are ignored.
    void Unsubscribe(SubscriptionToken token) {
        for (auto& entry : entries_) {
            if (entry.token == token) entry.callback = nullptr;
        }
        if (depth_ == 0) Compact();
    }

    void Notify(const Args&... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied: the callback may unsubscribe itself, or subscribe others, while it runs.
            if (Callback callback = entries_[i].callback) callback(args...);
        }
        if (--depth_ == 0) Compact();
    }

    std::size_t size() const {
        std::size_t live = 0;
        for (const auto& entry : entries_) live += entry.callback ? 1 : 0;
        return live;
    }

private:
    struct Entry {
        SubscriptionToken token;
        Callback callback;
    };

    void Compact() {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.callback; });
    }

    std::vector<Entry> entries_;
    SubscriptionToken lastToken_ = 0;
    int depth_ = 0;
};

}  // namespace engine::input

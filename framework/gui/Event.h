#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace fw {

// Runs one event or menu handler on the user-interface thread. An exception that escapes it never
// crosses the event loop: it goes to the unhandled-exception report, and the program keeps running.
void RunHandler(const std::function<void()>& handler);

// An event of a control, to which handler objects are bound (bound to a method and its object).
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    void AddHandler(Handler handler) { handlers_.push_back(std::move(handler)); }

    // Raised by the framework; each handler runs through RunHandler.
    void Raise(Args... args) const {
        for (const auto& handler : handlers_)
            RunHandler([&] { handler(args...); });
    }

private:
    std::vector<Handler> handlers_;
};

} // namespace fw

#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <optional>
#include <utility>

namespace testing_support {

// Where a modal window showed: the window that owns it, the window it is kept above, and its place.
struct ModalShown {
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    QRect geometry;
};

// While it lives, the first modal window of kind Modal that opens is answered by answer, as a user
// would, from inside its own event loop; shown tells where it stood. Make it before the key or click
// that opens the window.
template <class Modal> class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(Modal&)> answer) : answer_(std::move(answer)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start(0);
    }

    std::optional<ModalShown> shown;

private:
    void Poll() {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        poll_.stop();
        const QWindow* native = modal->windowHandle();
        shown = ModalShown{modal->parentWidget(), native ? native->transientParent() : nullptr,
                           modal->geometry()};
        answer_(*modal);
    }

    std::function<void(Modal&)> answer_;
    QTimer poll_;
};

} // namespace testing_support

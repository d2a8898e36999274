// The window's layout of its controls: edge locks, the Tab chain, the default button, and the
// controls' Open events.

#include "framework/gui/ControlNative.h"
#include "framework/gui/Controls.h"
#include "framework/gui/Window.h"

#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace fw {

namespace {

// Applies the edge locks to one control, then passes its own change of size on to its children.
// With left and right both locked and dw 20, the width grows by 20 and the children get dw 20.
// With right alone locked, left moves by 20, the width stays, and no horizontal change reaches the
// children.
void Shift(const std::vector<std::shared_ptr<RectControl>>& all, RectControl& control, std::int64_t dw,
           std::int64_t dh) {
    ControlAccess::State& s = ControlAccess::Of(control);
    const Box before = s.box;
    if (s.lockRight) {
        if (s.lockLeft)
            s.box.width += dw;
        else
            s.box.left += dw;
    }
    if (s.lockBottom) {
        if (s.lockTop)
            s.box.height += dh;
        else
            s.box.top += dh;
    }
    ControlAccess::Place(control);
    const std::int64_t grownWidth = s.box.width - before.width;
    const std::int64_t grownHeight = s.box.height - before.height;
    // A control that only moved, or did not change at all, leaves its children where they are.
    if (grownWidth == 0 && grownHeight == 0)
        return;
    for (const auto& child : all)
        if (ControlAccess::Of(*child).parent.lock().get() == &control)
            Shift(all, *child, grownWidth, grownHeight);
}

} // namespace

// Only controls without a parent take the content change; nested controls are reached through
// Shift. The walk goes over a copy of the list.
void Window::ApplyEdgeLocks(std::int64_t dw, std::int64_t dh) const {
    if (dw == 0 && dh == 0)
        return;
    const std::vector<std::shared_ptr<RectControl>> all = Controls();
    for (const auto& control : all)
        if (!ControlAccess::Of(*control).parent.lock())
            Shift(all, *control, dw, dh);
}

void Window::ChainTabOrder() const {
    const auto& all = Controls();
    std::vector<QWidget*> chain;
    // Depth first from the top level. Each parent's children are stably sorted by tabIndex, so
    // equal indices keep creation order, and each child is followed by its own controls. A control
    // that cannot take Tab focus is left out of the chain, but its children are still visited.
    std::function<void(const RectControl*)> visit = [&](const RectControl* parent) {
        std::vector<RectControl*> children;
        for (const auto& control : all)
            if (ControlAccess::Of(*control).parent.lock().get() == parent)
                children.push_back(control.get());
        std::stable_sort(children.begin(), children.end(), [](const RectControl* a, const RectControl* b) {
            return ControlAccess::Of(*a).tabIndex < ControlAccess::Of(*b).tabIndex;
        });
        for (RectControl* child : children) {
            QWidget* widget = child->NativeWidget();
            if (widget && (widget->focusPolicy() & Qt::TabFocus))
                chain.push_back(widget);
            visit(child);
        }
    };
    visit(nullptr);
    // Links each neighbouring pair; a chain of one widget or none sets nothing.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QWidget* Window::DefaultButton() const {
    for (const auto& control : Controls()) {
        auto* button = dynamic_cast<PushButton*>(control.get());
        QWidget* widget = control->NativeWidget();
        // When several buttons qualify, the first in creation order wins.
        if (button && widget && button->Default() && widget->isEnabled() && widget->isVisible())
            return widget;
    }
    return nullptr;
}

void Window::RaiseOpenEvents() const {
    const std::vector<std::shared_ptr<RectControl>> controls = Controls();
    // Only Listbox controls have their Open event raised here.
    for (const auto& control : controls)
        if (auto list = std::dynamic_pointer_cast<Listbox>(control))
            list->Open.Raise(*list);
}

void Window::TabOrderChanged() {
    ChainTabOrder();
}

} // namespace fw

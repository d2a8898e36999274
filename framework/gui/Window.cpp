#include "framework/gui/Window.h"

#include "framework/gui/Application.h"
#include "framework/gui/ControlNative.h"
#include "framework/gui/Controls.h"
#include "framework/gui/Event.h"
#include "framework/gui/Menu.h"
#include "framework/gui/MenuNative.h"
#include "framework/gui/OpenWindows.h"
#include "framework/gui/Placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QSizePolicy>

#include <algorithm>

namespace fw {

namespace {

// Frame: the kind of window. 3 is a dialog, kept above the document window that is in front when it
// first shows; every other value (0 in the designs) is a document window.
constexpr std::int64_t kDialogFrame = 3;
// Placement: 1 centres a window on the document window in front when it first shows (on the screen
// when there is none), kept on that window's screen; every other value (0) leaves it where the
// platform puts a new window.
constexpr std::int64_t kCentredPlacement = 1;

} // namespace

// The window's model and its native window. The model is what the program set; the native window
// follows it, and the user's resizing comes back into it.
struct Window::Native {
    class Frame;   // the top-level QMainWindow
    class Content; // its central widget, the content area

    Window* owner = nullptr;
    QPointer<QMainWindow> frame;
    QPointer<QWidget> content;

    std::int64_t width = 600, height = 400;
    std::int64_t minWidth = 64, minHeight = 64, maxWidth = 32000, maxHeight = 32000;
    std::string title = "Untitled";
    bool closeButton = true, resizeable = true, maximizeButton = true, minimizeButton = true;
    bool fullScreenButton = false, fullScreen = false, visible = true, menuBarVisible = true;
    std::int64_t frameKind = 0, placement = 0;
    bool placed = false; // the window has taken its first place
    KeptValues kept;
    std::shared_ptr<fw::MenuBar> menuBar;
    fw::MouseCursor cursor = fw::MouseCursor::StandardPointer;

    bool constructing = false, constructed = false, open = false, closing = false;
    // The content size for which the controls' geometry holds: edge locks act on changes from it.
    std::int64_t laidOutWidth = 0, laidOutHeight = 0;
    // MouseDown took the press: MouseDrag and MouseUp follow for it.
    bool pressTaken = false;

    int ChromeHeight() const;
    void Fit();
    void ApplyFlags();
    bool IsDialog() const { return frameKind == kDialogFrame; }
    QMainWindow* FrontDocumentWindow() const;
    void PlaceForShowing();
    void SetContentSize(std::int64_t w, std::int64_t h);
    void TakeApplicationShortcuts();
    void ContentResized(QSize size);
    void Closed();
};

class Window::Native::Frame : public QMainWindow {
public:
    explicit Frame(Native* owner) : native(owner) {}
    Native* native; // nil once the window object is gone

protected:
    void closeEvent(QCloseEvent* event) override {
        if (!native || native->closing) {
            event->accept();
            return;
        }
        // Without a close box the window ignores the system's requests to close.
        if (!native->closeButton) {
            event->ignore();
            return;
        }
        event->accept();
        native->Closed(); // may end the window object: nothing of it is touched after this
    }

    // A main window has no default button of its own: Return or Enter that no control took presses
    // the window's default button, also with Alt held, so that a button that asks for the Alt key
    // can be pressed from the keyboard.
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::AltModifier);
        if (native && enter && modifiers == Qt::NoModifier) {
            if (auto* button = qobject_cast<QPushButton*>(native->owner->DefaultButton())) {
                event->accept();
                button->click();
                return;
            }
        }
        QMainWindow::keyPressEvent(event);
    }

    void changeEvent(QEvent* event) override {
        QMainWindow::changeEvent(event);
        if (native && event->type() == QEvent::ActivationChange && isActiveWindow()) {
            native->TakeApplicationShortcuts();
            detail::BringToFront(*native->owner);
        }
    }
};

class Window::Native::Content : public QWidget {
public:
    explicit Content(Native* owner) : native(owner) { setMouseTracking(true); }
    Native* native; // nil once the window object is gone

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (!native || event->button() != Qt::LeftButton)
            return;
        const auto keep = native->owner->weak_from_this().lock();
        Window* window = native->owner;
        const QPoint at = event->position().toPoint();
        bool taken = false;
        RunHandler([&] { taken = window->MouseDown(at.x(), at.y()); });
        if (native)
            native->pressTaken = taken;
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        event->accept();
        if (!native)
            return;
        const auto keep = native->owner->weak_from_this().lock();
        Window* window = native->owner;
        const QPoint at = event->position().toPoint();
        if (event->buttons() == Qt::NoButton)
            RunHandler([&] { window->MouseMove(at.x(), at.y()); });
        else if (native->pressTaken)
            RunHandler([&] { window->MouseDrag(at.x(), at.y()); });
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (!native || event->button() != Qt::LeftButton || !native->pressTaken)
            return;
        native->pressTaken = false;
        const auto keep = native->owner->weak_from_this().lock();
        Window* window = native->owner;
        const QPoint at = event->position().toPoint();
        RunHandler([&] { window->MouseUp(at.x(), at.y()); });
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (native)
            native->ContentResized(event->size());
    }
};

// The height the menu bar takes above the content area, as the main window's layout gives it.
int Window::Native::ChromeHeight() const {
    QWidget* bar = frame ? frame->menuWidget() : nullptr;
    if (!bar || bar->isHidden() || bar->isWindow())
        return 0;
    int height = bar->heightForWidth(std::max(ToInt(width), bar->minimumWidth()));
    if (height < 0)
        height = bar->sizeHint().height();
    int least = bar->sizePolicy().verticalPolicy() & QSizePolicy::ShrinkFlag
                    ? bar->minimumSizeHint().height()
                    : std::max(bar->sizeHint().height(), bar->minimumSizeHint().height());
    if (bar->minimumHeight() > 0)
        least = bar->minimumHeight();
    least = std::min(least, bar->maximumHeight());
    return std::clamp(height, least, std::max(least, bar->maximumHeight()));
}

void Window::Native::Fit() {
    if (!frame || frame->isFullScreen())
        return;
    const int chrome = ChromeHeight();
    const int w = ToInt(width);
    const int h = ToInt(height) + chrome;
    if (!resizeable) {
        frame->setFixedSize(w, h);
        return;
    }
    frame->setMinimumSize(ToInt(minWidth), ToInt(minHeight) + chrome);
    frame->setMaximumSize(std::min(ToInt(maxWidth), QWIDGETSIZE_MAX),
                          std::min(ToInt(maxHeight) + chrome, QWIDGETSIZE_MAX));
    frame->resize(w, h);
}

void Window::Native::ApplyFlags() {
    if (!frame)
        return;
    Qt::WindowFlags flags =
        (IsDialog() ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeButton)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (maximizeButton && resizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    if (fullScreenButton)
        flags |= Qt::WindowFullscreenButtonHint;
    if (frame->windowFlags() == flags)
        return;
    const bool shown = frame->isVisible();
    frame->setWindowFlags(flags); // hides a shown window
    if (shown)
        frame->show();
}

// The native window of the document window in front, other than this one, if one is on screen.
QMainWindow* Window::Native::FrontDocumentWindow() const {
    for (const auto& window : detail::OpenWindowList()) {
        const Native& other = *window->native_;
        if (&other != this && other.open && !other.IsDialog() && other.frame && other.frame->isVisible())
            return other.frame;
    }
    return nullptr;
}

// Before the window first shows: a dialog goes with the document window in front, which keeps it
// above itself, and the window takes its place.
void Window::Native::PlaceForShowing() {
    if (placed || !frame)
        return;
    placed = true;
    QMainWindow* front = FrontDocumentWindow();
    if (IsDialog() && front && frame->parentWidget() != front)
        frame->setParent(front, frame->windowFlags());
    if (placement == kCentredPlacement)
        detail::PlaceCentredOn(*frame, front);
}

void Window::Native::SetContentSize(std::int64_t w, std::int64_t h) {
    w = std::clamp(w, minWidth, std::max(minWidth, maxWidth));
    h = std::clamp(h, minHeight, std::max(minHeight, maxHeight));
    // While the window is being built its controls take their recorded places: only later changes
    // of its size move them.
    if (constructed) {
        owner->ApplyEdgeLocks(w - laidOutWidth, h - laidOutHeight);
        laidOutWidth = w;
        laidOutHeight = h;
    }
    width = w;
    height = h;
    Fit();
}

// The menu commands work from every window, as from a menu bar that all windows share: a window
// without a menu bar of its own takes the application's bar's shortcuts, without showing the bar.
void Window::Native::TakeApplicationShortcuts() {
    if (!frame)
        return;
    if (menuBar) {
        detail::DropMenuShortcuts(*frame);
        return;
    }
    const auto app = GetAppObject();
    detail::ServeMenuShortcuts(*frame, app ? app->MenuBar() : nullptr);
}

void Window::Native::ContentResized(QSize size) {
    if (!constructed)
        return;
    const std::int64_t w = size.width(), h = size.height();
    if (w != laidOutWidth || h != laidOutHeight) {
        owner->ApplyEdgeLocks(w - laidOutWidth, h - laidOutHeight);
        laidOutWidth = w;
        laidOutHeight = h;
    }
    width = w;
    height = h;
}

void Window::Native::Closed() {
    if (!open)
        return;
    open = false;
    pressTaken = false;
    // Last: the open-window list's reference may be the window's last one.
    detail::UnregisterOpenWindow(*owner);
}

Window::Window() : native_(std::make_unique<Native>()) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw RuntimeException("a window needs the application: RuntimeInit has not run");
    Native& n = *native_;
    n.owner = this;
    auto* frame = new Native::Frame(&n);
    auto* content = new Native::Content(&n);
    frame->setCentralWidget(content);
    // Moves with no button held reach the window only with tracking on it and on its content.
    frame->setMouseTracking(true);
    n.frame = frame;
    n.content = content;
    frame->setWindowTitle(QString::fromStdString(n.title));
    n.ApplyFlags();
    n.Fit();
}

Window::~Window() {
    Native& n = *native_;
    if (auto* content = static_cast<Native::Content*>(n.content.data()))
        content->native = nullptr;
    if (auto* frame = static_cast<Native::Frame*>(n.frame.data())) {
        frame->native = nullptr;
        // The dialogs kept above the window stay with their own windows.
        for (auto* dialog : frame->findChildren<Native::Frame*>(Qt::FindDirectChildrenOnly)) {
            const QRect place = dialog->geometry();
            const bool shown = dialog->isVisible();
            dialog->setParent(nullptr, dialog->windowFlags());
            dialog->setGeometry(place);
            dialog->setVisible(shown);
        }
        frame->hide();
        // Later: the window may go from inside one of its own events.
        frame->deleteLater();
    }
}

std::string Window::ClassName() const {
    return Class() ? Class()->name : "Window";
}

void Window::Constructor() {
    Native& n = *native_;
    if (n.constructing || n.constructed)
        throw RuntimeException("the window " + ClassName() + " is built already");
    auto self = std::dynamic_pointer_cast<Window>(weak_from_this().lock());
    if (!self)
        throw RuntimeException("the window " + ClassName() + " is not a shared object");
    n.constructing = true;
    try {
        Layout();
        CreateControls();
        AddMenuHandlers(*this);
    } catch (...) {
        n.constructing = false;
        throw;
    }
    n.constructing = false;
    n.constructed = true;
    n.laidOutWidth = n.width;
    n.laidOutHeight = n.height;
    ChainTabOrder();
    n.open = true;
    detail::RegisterOpenWindow(self);
    RaiseOpenEvents();
    if (n.open && n.visible)
        Show();
}

void Window::Show() {
    Native& n = *native_;
    if (!n.constructed)
        Constructor();
    if (!n.open || !n.frame)
        return;
    n.visible = true;
    n.Fit();
    // A window on screen already comes to the front; a new one opens there, in its place.
    if (n.frame->isVisible()) {
        n.frame->raise();
    } else {
        n.PlaceForShowing();
        if (n.fullScreen)
            n.frame->showFullScreen();
        else
            n.frame->show();
    }
    n.frame->activateWindow();
    n.TakeApplicationShortcuts();
    detail::BringToFront(*this);
}

void Window::Close() {
    Native& n = *native_;
    const auto keep = weak_from_this().lock();
    if (!n.open) {
        if (n.frame)
            n.frame->hide();
        return;
    }
    // Closed before the native window goes: no handler of the window runs while it closes.
    n.open = false;
    n.pressTaken = false;
    n.closing = true;
    if (n.frame)
        n.frame->close();
    n.closing = false;
    detail::UnregisterOpenWindow(*this);
}

bool Window::IsOpen() const {
    return native_->open;
}

void Window::Adopt(RectControl& control) {
    ControlAccess::Adopt(control, *this, std::dynamic_pointer_cast<Window>(weak_from_this().lock()));
}

void Window::AddControl(const std::shared_ptr<RectControl>& control, const std::string& name) {
    NotNil(control, "control");
    if (ControlByName(name))
        throw RuntimeException("the window has a control named \"" + name + "\" already");
    if (std::find(controls_.begin(), controls_.end(), control) != controls_.end())
        throw RuntimeException("the control is registered in the window already");
    auto owner = control->OwnerWindow();
    if (owner && owner.get() != this)
        throw RuntimeException("the control \"" + name + "\" belongs to another window");
    if (!owner)
        Adopt(*control);
    ControlAccess::Of(*control).registeredName = name;
    controls_.push_back(control);
    control->Name(name);
    if (native_->constructed)
        ChainTabOrder();
}

std::shared_ptr<RectControl> Window::ControlByName(const std::string& name) const {
    for (const auto& control : controls_)
        if (ControlAccess::Of(*control).registeredName == name)
            return control;
    return nullptr;
}

void Window::AddMenuHandler(const std::string& name, std::function<bool()> handler) {
    menuHandlers_.Add(name, std::move(handler));
}

bool Window::HandleMenu(const std::string& name, bool* result) {
    return menuHandlers_.Handle(name, result);
}

std::shared_ptr<fw::MenuBar> Window::MenuBar() const {
    return native_->menuBar;
}

void Window::MenuBar(std::shared_ptr<fw::MenuBar> bar) {
    Native& n = *native_;
    n.menuBar = std::move(bar);
    if (n.frame)
        detail::ShowMenuBar(*n.frame, n.menuBar, n.menuBarVisible);
    n.TakeApplicationShortcuts();
    // The content area keeps its size: the window grows or shrinks by the bar.
    n.Fit();
}

fw::MouseCursor Window::MouseCursor() const {
    return native_->cursor;
}

void Window::MouseCursor(fw::MouseCursor cursor) {
    Native& n = *native_;
    n.cursor = cursor;
    if (n.content)
        n.content->setCursor(cursor == fw::MouseCursor::SplitterNorthSouth ? Qt::SplitVCursor
                                                                           : Qt::ArrowCursor);
}

std::int64_t Window::Width() const {
    return native_->width;
}
void Window::Width(std::int64_t value) {
    native_->SetContentSize(value, native_->height);
}
std::int64_t Window::Height() const {
    return native_->height;
}
void Window::Height(std::int64_t value) {
    native_->SetContentSize(native_->width, value);
}

std::int64_t Window::MinWidth() const {
    return native_->minWidth;
}
void Window::MinWidth(std::int64_t value) {
    native_->minWidth = value;
    native_->SetContentSize(native_->width, native_->height);
}
std::int64_t Window::MinHeight() const {
    return native_->minHeight;
}
void Window::MinHeight(std::int64_t value) {
    native_->minHeight = value;
    native_->SetContentSize(native_->width, native_->height);
}
std::int64_t Window::MaxWidth() const {
    return native_->maxWidth;
}
void Window::MaxWidth(std::int64_t value) {
    native_->maxWidth = value;
    native_->SetContentSize(native_->width, native_->height);
}
std::int64_t Window::MaxHeight() const {
    return native_->maxHeight;
}
void Window::MaxHeight(std::int64_t value) {
    native_->maxHeight = value;
    native_->SetContentSize(native_->width, native_->height);
}

std::string Window::Title() const {
    return native_->title;
}
void Window::Title(const std::string& value) {
    native_->title = value;
    if (native_->frame)
        native_->frame->setWindowTitle(QString::fromStdString(value));
}

std::int64_t Window::Frame() const {
    return native_->frameKind;
}
void Window::Frame(std::int64_t value) {
    native_->frameKind = value;
    native_->ApplyFlags();
}

std::int64_t Window::Placement() const {
    return native_->placement;
}
void Window::Placement(std::int64_t value) {
    native_->placement = value;
}

bool Window::CloseButton() const {
    return native_->closeButton;
}
void Window::CloseButton(bool value) {
    native_->closeButton = value;
    native_->ApplyFlags();
}

bool Window::Resizeable() const {
    return native_->resizeable;
}
void Window::Resizeable(bool value) {
    native_->resizeable = value;
    native_->ApplyFlags();
    native_->Fit();
}

bool Window::MaximizeButton() const {
    return native_->maximizeButton;
}
void Window::MaximizeButton(bool value) {
    native_->maximizeButton = value;
    native_->ApplyFlags();
}

bool Window::MinimizeButton() const {
    return native_->minimizeButton;
}
void Window::MinimizeButton(bool value) {
    native_->minimizeButton = value;
    native_->ApplyFlags();
}

bool Window::FullScreenButton() const {
    return native_->fullScreenButton;
}
void Window::FullScreenButton(bool value) {
    native_->fullScreenButton = value;
    native_->ApplyFlags();
}

bool Window::FullScreen() const {
    return native_->fullScreen;
}
void Window::FullScreen(bool value) {
    Native& n = *native_;
    n.fullScreen = value;
    if (!n.frame || !n.frame->isVisible())
        return;
    if (value)
        n.frame->showFullScreen();
    else
        n.frame->showNormal();
}

bool Window::Visible() const {
    return native_->visible;
}
void Window::Visible(bool value) {
    Native& n = *native_;
    n.visible = value;
    // Before the window is open, Visible says whether it shows when it opens.
    if (!n.open || !n.frame)
        return;
    if (value) {
        n.Fit();
        n.PlaceForShowing();
        n.frame->show();
    } else {
        n.frame->hide();
    }
}

bool Window::MenuBarVisible() const {
    return native_->menuBarVisible;
}
void Window::MenuBarVisible(bool value) {
    Native& n = *native_;
    n.menuBarVisible = value;
    if (n.frame && n.menuBar)
        detail::ShowMenuBar(*n.frame, n.menuBar, value);
    n.Fit();
}

QMainWindow* Window::NativeWindow() const {
    return native_->frame;
}

QWidget* Window::ContentArea() const {
    return native_->content;
}

void Window::CollectProperties(std::vector<const PropertyAccess*>& out) const {
    Object::CollectProperties(out);
    using W = Window;
    // Kept for those who read them back; the window layer gives them no meaning of its own.
    const auto kept = [](std::string name, PropertyType type, PropertyValue initial) {
        return KeptIn<W>([](const W& w) -> KeptValues& { return w.native_->kept; }, std::move(name), type,
                         std::move(initial));
    };
    static const std::vector<PropertyAccess> table = {
        Bounded(Accessor<W, std::int64_t>("Width", PropertyType::Integer, &W::Width, &W::Width), kSizeRange),
        Bounded(Accessor<W, std::int64_t>("Height", PropertyType::Integer, &W::Height, &W::Height),
                kSizeRange),
        Bounded(Accessor<W, std::int64_t>("MinWidth", PropertyType::Integer, &W::MinWidth, &W::MinWidth),
                kSizeRange),
        Bounded(Accessor<W, std::int64_t>("MinHeight", PropertyType::Integer, &W::MinHeight, &W::MinHeight),
                kSizeRange),
        Bounded(Accessor<W, std::int64_t>("MaxWidth", PropertyType::Integer, &W::MaxWidth, &W::MaxWidth),
                kSizeLimitRange),
        Bounded(Accessor<W, std::int64_t>("MaxHeight", PropertyType::Integer, &W::MaxHeight, &W::MaxHeight),
                kSizeLimitRange),
        Accessor<W, std::int64_t>("Frame", PropertyType::Integer, &W::Frame, &W::Frame),
        kept("MacProcId", PropertyType::Integer, std::int64_t{0}),
        Accessor<W, std::int64_t>("Placement", PropertyType::Integer, &W::Placement, &W::Placement),
        TextAccessor<W>("Title", &W::Title, &W::Title),
        Accessor<W, bool>("CloseButton", PropertyType::Boolean, &W::CloseButton, &W::CloseButton),
        Accessor<W, bool>("Resizeable", PropertyType::Boolean, &W::Resizeable, &W::Resizeable),
        Accessor<W, bool>("MaximizeButton", PropertyType::Boolean, &W::MaximizeButton, &W::MaximizeButton),
        Accessor<W, bool>("MinimizeButton", PropertyType::Boolean, &W::MinimizeButton, &W::MinimizeButton),
        Accessor<W, bool>("FullScreenButton", PropertyType::Boolean, &W::FullScreenButton,
                          &W::FullScreenButton),
        kept("Composite", PropertyType::Boolean, false),
        Accessor<W, bool>("FullScreen", PropertyType::Boolean, &W::FullScreen, &W::FullScreen),
        kept("LiveResize", PropertyType::Boolean, true),
        Accessor<W, bool>("Visible", PropertyType::Boolean, &W::Visible, &W::Visible),
        kept("HasBackColor", PropertyType::Boolean, false),
        kept("BackColor", PropertyType::Color, Color{0x00FFFFFF}),
        Accessor<W, bool>("MenuBarVisible", PropertyType::Boolean, &W::MenuBarVisible, &W::MenuBarVisible),
    };
    AppendTable(out, table);
}

} // namespace fw

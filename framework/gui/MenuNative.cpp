#include "framework/gui/MenuNative.h"

#include "framework/gui/Event.h"
#include "framework/gui/Menu.h"
#include "framework/gui/MenuDispatch.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace fw::detail {

namespace {

// "Cmd+Shift+V" → "Ctrl+Shift+V": Qt shows Ctrl as ⌘ on macOS and as Ctrl elsewhere.
QKeySequence KeySequenceOf(const MenuItem& item) {
    const std::string notation = item.KeyboardShortcut();
    if (notation.empty())
        return {};
    QStringList parts = QString::fromStdString(notation).split(u'+');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].compare(u"Cmd", Qt::CaseInsensitive) == 0)
            parts[i] = QStringLiteral("Ctrl");
        else if (parts[i].compare(u"Option", Qt::CaseInsensitive) == 0)
            parts[i] = QStringLiteral("Alt");
    }
    return QKeySequence::fromString(parts.join(u'+'), QKeySequence::PortableText);
}

QAction::MenuRole RoleOf(const MenuItem& item) {
    if (dynamic_cast<const AppleMenuItem*>(&item))
        return QAction::AboutRole;
    if (dynamic_cast<const QuitMenuItem*>(&item))
        return QAction::QuitRole;
    // No guessing from the text: only the About and Quit items move to the application menu.
    return QAction::NoRole;
}

// An item's command: its shortcut works while the action's window is active, and choosing it
// dispatches the item.
void BindCommand(QAction& action, const std::shared_ptr<MenuItem>& entry) {
    action.setShortcut(KeySequenceOf(*entry));
    action.setShortcutContext(Qt::WindowShortcut);
    std::weak_ptr<MenuItem> weak = entry;
    QObject::connect(&action, &QAction::triggered, &action, [weak] {
        if (auto item = weak.lock())
            RunHandler([&] { DispatchMenuCommand(*item); });
    });
}

void Fill(QMenu& menu, const MenuItem& model) {
    for (const auto& entry : model.Children()) {
        const QString text = QString::fromStdString(entry->Text());
        QAction* action = nullptr;
        if (entry->Text() == "-") {
            action = menu.addSeparator();
        } else if (entry->Count() > 0) {
            QMenu* submenu = menu.addMenu(text);
            Fill(*submenu, *entry);
            action = submenu->menuAction();
        } else {
            action = menu.addAction(text);
            BindCommand(*action, entry);
        }
        action->setMenuRole(RoleOf(*entry));
        action->setVisible(entry->Visible());
    }
}

// Ties a window's native menus to the model they show, and follows the model's changes.
class Binding : public QObject {
public:
    Binding(QObject& parent, std::shared_ptr<MenuBar> model) : QObject(&parent), model_(std::move(model)) {
        All().push_back(this);
    }
    ~Binding() override {
        auto& all = All();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }

    static std::vector<Binding*>& All() {
        static std::vector<Binding*> bindings;
        return bindings;
    }
    // The binding of that kind that parent holds, if any.
    template <class Kind> static Kind* Of(const QObject& parent) {
        for (Binding* binding : All())
            if (binding->parent() == &parent)
                if (auto* kind = dynamic_cast<Kind*>(binding))
                    return kind;
        return nullptr;
    }

    const std::shared_ptr<MenuBar>& Model() const { return model_; }

    void Sync() {
        const std::uint64_t revision = model_ ? model_->Revision() : 0;
        if (built_ != revision) {
            Rebuild();
            built_ = revision;
        }
    }

protected:
    void Follow(std::shared_ptr<MenuBar> model) {
        model_ = std::move(model);
        built_.reset();
    }
    virtual void Rebuild() = 0;

private:
    std::shared_ptr<MenuBar> model_;
    std::optional<std::uint64_t> built_;
};

// A window's native menu bar showing the model; a child of that menu bar.
class MenuBinding : public Binding {
public:
    MenuBinding(QMenuBar& bar, std::shared_ptr<MenuBar> model) : Binding(bar, std::move(model)), bar_(&bar) {}
    ~MenuBinding() override { DropMenus(); }

protected:
    void Rebuild() override {
        bar_->clear();
        DropMenus();
        for (const auto& top : Model()->Children()) {
            auto* menu = new QMenu(QString::fromStdString(top->Text()), bar_);
            Fill(*menu, *top);
            QAction* action = bar_->addMenu(menu);
            action->setMenuRole(QAction::NoRole);
            action->setVisible(top->Visible());
            menus_.emplace_back(menu);
        }
    }

private:
    void DropMenus() {
        // Later, not now: a menu may be the one whose item is being chosen.
        for (const auto& menu : menus_)
            if (menu)
                menu->deleteLater();
        menus_.clear();
    }

    QMenuBar* bar_;
    std::vector<QPointer<QMenu>> menus_;
};

// The keys of a window that shows no menu bar of its own: the shortcuts of the model's commands, and
// Escape and the platform's close-window key, which close the window as its close box does. A child
// of the window.
class ShortcutBinding : public Binding {
public:
    ShortcutBinding(QMainWindow& window, std::shared_ptr<MenuBar> model)
        : Binding(window, std::move(model)), window_(&window) {}

    void Serve(const std::shared_ptr<MenuBar>& model, bool on) {
        if (model != Model() || on != on_) {
            on_ = on;
            Follow(model);
        }
        Sync();
    }

protected:
    void Rebuild() override {
        DropKeys();
        if (!on_)
            return;
        QList<QKeySequence> taken;
        if (Model())
            AddCommands(*Model(), taken);
        QList<QKeySequence> closing{QKeySequence(Qt::Key_Escape)};
        closing += QKeySequence::keyBindings(QKeySequence::Close);
        // A command's shortcut wins over closing: the same key on both would serve neither.
        closing.removeIf([&](const QKeySequence& key) { return taken.contains(key); });
        auto* close = new QAction(this);
        close->setShortcuts(closing);
        close->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(close, &QAction::triggered, close, [window = window_] {
            if (window)
                window->close();
        });
        Add(close);
    }

private:
    void AddCommands(const MenuItem& menu, QList<QKeySequence>& taken) {
        for (const auto& entry : menu.Children()) {
            if (!entry->Visible() || entry->Text() == "-")
                continue;
            if (entry->Count() > 0) {
                AddCommands(*entry, taken);
                continue;
            }
            auto* action = new QAction(this);
            BindCommand(*action, entry);
            if (action->shortcut().isEmpty()) {
                delete action;
                continue;
            }
            taken.append(action->shortcut());
            Add(action);
        }
    }
    void Add(QAction* action) {
        window_->addAction(action);
        keys_.emplace_back(action);
    }
    void DropKeys() {
        // Later, not now: an action may be the one being triggered.
        for (const auto& action : keys_) {
            if (!action)
                continue;
            if (window_)
                window_->removeAction(action);
            action->deleteLater();
        }
        keys_.clear();
    }

    QPointer<QMainWindow> window_;
    bool on_ = false;
    std::vector<QPointer<QAction>> keys_;
};

bool syncPending = false;

// Told by the menu trees of every change: the shown menu bars follow once control returns to the
// event loop.
void MenuModelChanged() {
    if (syncPending || Binding::All().empty() || !QCoreApplication::instance())
        return;
    syncPending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        syncPending = false;
        const auto bindings = Binding::All();
        for (Binding* binding : bindings)
            binding->Sync();
    });
}

} // namespace

void ShowMenuBar(QMainWindow& window, const std::shared_ptr<MenuBar>& bar, bool visible) {
    SetMenuChangedHook(&MenuModelChanged);
    if (!bar) {
        if (auto* shown = qobject_cast<QMenuBar*>(window.menuWidget())) {
            delete Binding::Of<MenuBinding>(*shown);
            shown->clear();
            shown->hide();
        }
        return;
    }
    QMenuBar& shown = *window.menuBar();
    MenuBinding* binding = Binding::Of<MenuBinding>(shown);
    if (!binding || binding->Model() != bar) {
        delete binding;
        binding = new MenuBinding(shown, bar);
    }
    binding->Sync();
    shown.setVisible(visible);
}

void ServeMenuShortcuts(QMainWindow& window, const std::shared_ptr<MenuBar>& bar) {
    SetMenuChangedHook(&MenuModelChanged);
    auto* binding = Binding::Of<ShortcutBinding>(window);
    if (!binding)
        binding = new ShortcutBinding(window, bar);
    binding->Serve(bar, true);
}

void DropMenuShortcuts(QMainWindow& window) {
    if (auto* binding = Binding::Of<ShortcutBinding>(window))
        binding->Serve(nullptr, false);
}

} // namespace fw::detail

#include "framework/gui/MenuNative.h"

#include "framework/gui/Event.h"
#include "framework/gui/Menu.h"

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
            action->setShortcut(KeySequenceOf(*entry));
            action->setShortcutContext(Qt::WindowShortcut);
            std::weak_ptr<MenuItem> weak = entry;
            QObject::connect(action, &QAction::triggered, action, [weak] {
                if (auto item = weak.lock())
                    RunHandler([&] { DispatchMenuCommand(*item); });
            });
        }
        action->setMenuRole(RoleOf(*entry));
        action->setVisible(entry->Visible());
    }
}

// Ties one window's native menu bar to the model it shows; a child of that menu bar.
class MenuBinding : public QObject {
public:
    MenuBinding(QMenuBar& bar, std::shared_ptr<MenuBar> model)
        : QObject(&bar), bar_(&bar), model_(std::move(model)) {
        All().push_back(this);
    }
    ~MenuBinding() override {
        auto& all = All();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
        DropMenus();
    }

    static std::vector<MenuBinding*>& All() {
        static std::vector<MenuBinding*> bindings;
        return bindings;
    }
    static MenuBinding* Of(const QMenuBar& bar) {
        for (MenuBinding* binding : All())
            if (binding->bar_ == &bar)
                return binding;
        return nullptr;
    }

    const std::shared_ptr<MenuBar>& Model() const { return model_; }

    void Sync() {
        if (built_ != model_->Revision())
            Rebuild();
    }

    void Rebuild() {
        bar_->clear();
        DropMenus();
        for (const auto& top : model_->Children()) {
            auto* menu = new QMenu(QString::fromStdString(top->Text()), bar_);
            Fill(*menu, *top);
            QAction* action = bar_->addMenu(menu);
            action->setMenuRole(QAction::NoRole);
            action->setVisible(top->Visible());
            menus_.emplace_back(menu);
        }
        built_ = model_->Revision();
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
    std::shared_ptr<MenuBar> model_;
    std::optional<std::uint64_t> built_;
    std::vector<QPointer<QMenu>> menus_;
};

bool syncPending = false;

} // namespace

void ShowMenuBar(QMainWindow& window, const std::shared_ptr<MenuBar>& bar, bool visible) {
    if (!bar) {
        if (auto* shown = qobject_cast<QMenuBar*>(window.menuWidget())) {
            delete MenuBinding::Of(*shown);
            shown->clear();
            shown->hide();
        }
        return;
    }
    QMenuBar& shown = *window.menuBar();
    MenuBinding* binding = MenuBinding::Of(shown);
    if (!binding || binding->Model() != bar) {
        delete binding;
        binding = new MenuBinding(shown, bar);
    }
    binding->Sync();
    shown.setVisible(visible);
}

void MenuModelChanged() {
    if (syncPending || MenuBinding::All().empty() || !QCoreApplication::instance())
        return;
    syncPending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        syncPending = false;
        const auto bindings = MenuBinding::All();
        for (MenuBinding* binding : bindings)
            binding->Sync();
    });
}

} // namespace fw::detail

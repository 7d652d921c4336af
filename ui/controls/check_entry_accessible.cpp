// The accessible objects of a checkable menu entry and of the menu that holds
// it. Qt's menu counts only menu items and separators among its children, so
// a check box would have no place in it; the entry's parent is a stand-in for
// the menu that answers like it and knows the check boxes too.
#include "ui/controls/check_entry_accessible.h"

#include "ui/controls/leaf_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWindow>

#include <map>
#include <utility>

namespace {

// Holds the one function a tick goes through, shared by the check entries and
// SetCheckEntryTrigger. As a local static it exists from its first use, so a trigger can be set
// before any entry has an accessible object.
std::function<void(QAction*)>& EntryTrigger() {
    static std::function<void(QAction*)> trigger = [](QAction* entry) { entry->trigger(); };
    return trigger;
}

// Menu() looks the menu's accessible object up again for each question and keeps no pointer to it,
// so once the menu is deleted the answers passed on turn null, empty or invalid. object() is null,
// which leaves the menu's own accessible object as the one found for the menu.
class TMenuStandIn : public QAccessibleInterface {
public:
    explicit TMenuStandIn(QMenu* menu) : menu_(menu) {}

    bool isValid() const override { return Menu() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Ask(&QAccessibleInterface::window); }
    QAccessibleInterface* parent() const override { return Ask(&QAccessibleInterface::parent); }
    QAccessibleInterface* child(int index) const override {
        return Menu() != nullptr ? Menu()->child(index) : nullptr;
    }
    int childCount() const override { return Menu() != nullptr ? Menu()->childCount() : 0; }
    // The position among the menu's actions: the third entry gives 2. A child whose object is no
    // action casts to null, which is not in that list, so it gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (menu_ == nullptr || child == nullptr) {
            return -1;
        }
        return static_cast<int>(menu_->actions().indexOf(qobject_cast<QAction*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return Menu() != nullptr ? Menu()->childAt(x, y) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return Ask(&QAccessibleInterface::focusChild);
    }
    QString text(QAccessible::Text kind) const override {
        return Menu() != nullptr ? Menu()->text(kind) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return Menu() != nullptr ? Menu()->rect() : QRect(); }
    QAccessible::Role role() const override { return QAccessible::PopupMenu; }
    QAccessible::State state() const override {
        if (Menu() == nullptr) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        return Menu()->state();
    }

private:
    QAccessibleInterface* Menu() const {
        return menu_ != nullptr ? QAccessible::queryAccessibleInterface(menu_) : nullptr;
    }
    // Puts one parameterless question to the menu's object, so that window(), parent() and
    // focusChild() share the same null check.
    template <typename Result>
    Result* Ask(Result* (QAccessibleInterface::*question)() const) const {
        return Menu() != nullptr ? (Menu()->*question)() : nullptr;
    }

    QPointer<QMenu> menu_;
};

// One stand-in per menu, made with the first entry asked for, gone with it.
QAccessibleInterface* StandInFor(QMenu* menu) {
    static std::map<QMenu*, QAccessible::Id> standIns;
    const auto found = standIns.find(menu);
    if (found != standIns.end()) {
        return QAccessible::accessibleInterface(found->second);
    }
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(new TMenuStandIn(menu));
    standIns[menu] = id;
    QObject::connect(menu, &QObject::destroyed, [menu, id] {
        standIns.erase(menu);
        QAccessible::deleteAccessibleInterface(id);
    });
    return QAccessible::accessibleInterface(id);
}

class TCheckEntryAccessible : public TLeafAccessible, public QAccessibleActionInterface {
public:
    TCheckEntryAccessible(QAction* entry, QMenu* menu) : entry_(entry), menu_(menu) {}

    bool isValid() const override { return entry_ != nullptr && menu_ != nullptr; }
    QObject* object() const override { return entry_; }
    QWindow* window() const override { return menu_ != nullptr ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return menu_ != nullptr ? StandInFor(menu_) : nullptr;
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && entry_ != nullptr ? entry_->text() : QString();
    }
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // The action's rectangle is relative to the menu, but screen coordinates are wanted: an
        // entry at (0, 22) in a menu standing at (100, 50) is reported at (100, 72).
        return menu_->actionGeometry(entry_).translated(menu_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.checkable = true;
        state.checked = entry_->isChecked();
        state.focusable = true;
        state.disabled = !entry_->isEnabled();
        state.invisible = !entry_->isVisible() || !menu_->isVisible();
        // The active action counts as focused only while the menu is on screen.
        state.focused = menu_->isVisible() && menu_->activeAction() == entry_;
        return state;
    }
    // The cast must come before the pointer becomes void*: the action interface is the second
    // base, so its address can differ from that of the object itself.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {toggleAction(), pressAction()}; }
    // Both names, toggle and press, do the same thing: they hand the entry to the trigger. A
    // disabled or deleted entry, or a name not in the list, does nothing.
    void doAction(const QString& name) override {
        if (isValid() && entry_->isEnabled() && actionNames().contains(name)) {
            EntryTrigger()(entry_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QAction> entry_;
    QPointer<QMenu> menu_;
};

QAccessibleInterface* CheckEntryAccessible(const QString&, QObject* object) {
    auto* entry = qobject_cast<QAction*>(object);
    // Null here means the factory declines, so Qt goes on to its other factories and its own
    // objects for plain entries.
    if (entry == nullptr || !entry->isCheckable()) {
        return nullptr;
    }
    // An action can sit in several places, tool bars among them; the first menu found becomes the
    // parent, and an action in no menu is declined.
    for (QObject* holder : entry->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            return new TCheckEntryAccessible(entry, menu);
        }
    }
    return nullptr;
}

} // namespace

void SetCheckEntryTrigger(std::function<void(QAction*)> trigger) {
    // Calling an empty std::function throws, so doAction relies on there being a function here at
    // all times.
    if (trigger == nullptr) {
        trigger = [](QAction* entry) { entry->trigger(); };
    }
    EntryTrigger() = std::move(trigger);
}

void InstallCheckEntryAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(CheckEntryAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

/*
 * Builds the menus from the MenuTree table and lets the rest of the program reach each entry by
 * name. The constructor fills one hash with the actions and another with the submenus, and the
 * accessors look names up there. For an unknown name the getters return null, an empty text or
 * false, and the setters do nothing. Commands are attached separately and looked up when an entry
 * is chosen, so they can be set or replaced after the menus are built.
 */
#include "panel/frmMenu.h"
#include "common/CommonDialog.h"
#include "panel/MenuTree.h"
#include "platform/Platform.h"
#include <QAction>
#include <QMenu>

frmMenu::frmMenu(Platform& platform, QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("Menu"));
    CommonDialog1 = new CommonDialog(this, *platform.dialogs, *platform.help);

    // A submenu must stand in the table before its own entries, because the parent is looked up
    // among the menus made so far. Separators and plain entries need a parent; only a submenu can
    // do without one.
    for (const MenuTreeEntry& e : MenuTree()) {
        const QString name = QString::fromLatin1(e.name);
        QMenu* parentMenu = e.parent ? menus_.value(QString::fromLatin1(e.parent)) : nullptr;
        QAction* action = nullptr;
        if (e.submenu) {
            auto* m = new QMenu(QString::fromUtf8(e.caption), parentMenu ? static_cast<QWidget*>(parentMenu) : this);
            m->setObjectName(name);
            menus_.insert(name, m);
            action = m->menuAction();
            if (parentMenu) parentMenu->addMenu(m);
        } else if (qstrcmp(e.caption, "-") == 0) {
            action = parentMenu->addSeparator();
        } else {
            action = parentMenu->addAction(QString::fromUtf8(e.caption));
            connect(action, &QAction::triggered, this, [this, action, name](bool) {
                // Only a checked entry is checkable (so unchecked ones show no box); Qt has just
                // cleared its mark: put it back, the command changes it if it must.
                if (action->isCheckable()) action->setChecked(true);
                if (auto it = commands_.find(name); it != commands_.end() && *it) (*it)();
            });
        }
        action->setObjectName(name);
        action->setVisible(!e.hidden);
        action->setEnabled(!e.disabled);
        action->setProperty("vbEnabled", !e.disabled);
        entries_.insert(name, action);
    }
}

frmMenu::~frmMenu() = default;

QAction* frmMenu::entry(const QString& name) const { return entries_.value(name); }
QMenu* frmMenu::menu(const QString& name) const { return menus_.value(name); }

QString frmMenu::Caption(const QString& name) const {
    const QAction* a = entry(name);
    return a ? a->text() : QString();
}
void frmMenu::SetCaption(const QString& name, const QString& caption) {
    if (QAction* a = entry(name)) a->setText(caption);
}
bool frmMenu::Visible(const QString& name) const {
    const QAction* a = entry(name);
    return a && a->isVisible();
}
// For a submenu's name this hides or shows the whole submenu, since its entry is the menu's own
// action.
void frmMenu::SetVisible(const QString& name, bool on) {
    if (QAction* a = entry(name)) a->setVisible(on);
}
// Qt reports a hidden action as disabled; the entry's own switch is kept apart.
bool frmMenu::Enabled(const QString& name) const {
    const QAction* a = entry(name);
    return a && a->property("vbEnabled").toBool();
}
void frmMenu::SetEnabled(const QString& name, bool on) {
    if (QAction* a = entry(name)) {
        a->setProperty("vbEnabled", on);
        a->setEnabled(on);
    }
}
bool frmMenu::Checked(const QString& name) const {
    const QAction* a = entry(name);
    return a && a->isChecked();
}
void frmMenu::SetChecked(const QString& name, bool on) {
    QAction* a = entry(name);
    // Submenus and separators carry no mark, so the call passes over them.
    if (!a || a->menu() || a->isSeparator()) return;
    // Both flags move together: the trigger handler reads "checkable" as "was checked" when it
    // restores the mark.
    a->setCheckable(on);
    a->setChecked(on);
}

// A second call for the same name replaces the first command, and an empty function leaves the
// entry without one.
void frmMenu::onCommand(const QString& name, std::function<void()> command) { commands_[name] = std::move(command); }

void frmMenu::Popup(const QString& menuName, const QPoint& globalPos) {
    if (QMenu* m = menu(menuName)) m->popup(globalPos);
}

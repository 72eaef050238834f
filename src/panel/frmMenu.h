#pragma once
// The menu window: never shown, it holds the main menu (mnuPrimary1), the panel-option menu
// (mnuPrimary2) and the common-dialog control used by Help and the note's Save As.
#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class CommonDialog;
struct Platform;

class frmMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmMenu(Platform& platform, QWidget* parent = nullptr);
    ~frmMenu() override;

    // Every entry by its name; a submenu's entry is its menu's action.
    QAction* entry(const QString& name) const;
    QMenu* menu(const QString& name) const;

    QString Caption(const QString& name) const;
    void SetCaption(const QString& name, const QString& caption);
    bool Visible(const QString& name) const;
    void SetVisible(const QString& name, bool on);
    bool Enabled(const QString& name) const;
    void SetEnabled(const QString& name, bool on);
    // The check mark changes only here: choosing an entry leaves it as it was.
    bool Checked(const QString& name) const;
    void SetChecked(const QString& name, bool on);

    // The command of an entry; it runs after the menu has closed.
    void onCommand(const QString& name, std::function<void()> command);
    // Opens a popup menu at a point of the screen (pixels) without waiting for it.
    void Popup(const QString& menuName, const QPoint& globalPos);

    CommonDialog* CommonDialog1;

private:
    QHash<QString, QAction*> entries_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, std::function<void()>> commands_;
};

#include "common/AccessibleControls.h"

#include "common/KivWindow.h"
#include "common/NoEntrySign.h"
#include "common/PictureButton.h"
#include "common/frmMsgBox.h"
#include "common/kivButton.h"
#include "common/kivScrollbox.h"
#include "common/kivScrollbox_p.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace kiv {
namespace {

// A control with a press action while it can be pressed.
class AccessiblePressable : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (canPress())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction())
            QAccessibleWidget::doAction(action);
        else if (canPress())
            press();
    }

protected:
    virtual bool canPress() const = 0;
    // As a click by the user.
    virtual void press() = 0;
};

} // namespace

// The button's accessible side. Its name is the widget's accessibleName
// (which Designer saves), else its tool tip.
class AccessibleButton : public AccessiblePressable {
public:
    explicit AccessibleButton(kivButton* button)
        : AccessiblePressable(button, button->bOptionButton() ? QAccessible::CheckBox : QAccessible::Button)
    {
    }

    QAccessible::Role role() const override
    {
        return button()->bOptionButton() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return button()->accessibleName().isEmpty() ? button()->toolTip() : button()->accessibleName();
        case QAccessible::Description:
            if (button()->isShowingNoEntry())
                return QStringLiteral("not available");
            return button()->accessibleDescription();
        default: return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->pressed_;
        if (button()->bOptionButton()) {
            state.checkable = true;
            state.checked = button()->bOptiondown();
        }
        return state;
    }

protected:
    bool canPress() const override { return button()->Enabled(); }
    void press() override
    {
        button()->press();
        button()->release(true);
    }

private:
    kivButton* button() const { return static_cast<kivButton*>(widget()); }
};

// One row of a list: a list item named by its caption, its level as the
// description. Rows have no object of their own; the list's interface
// makes one per row asked for.
class AccessibleListRow : public QAccessibleInterface {
public:
    AccessibleListRow(kivScrollbox* list, qint32 row) : list_(list), row_(row) {}

    bool isValid() const override { return list_ && row_ <= list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_->window()->windowHandle(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return kivScrollboxPrivate::of(*list_).row(row_).caption.trimmed();
        if (kind == QAccessible::Description)
            return QStringLiteral("level %1").arg(kivScrollboxPrivate::of(*list_).row(row_).level);
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = kivScrollboxPrivate::of(*list_).rowRect(row_);
        return {list_->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = kivScrollboxPrivate::of(*list_).isHighlighted(row_);
        state.focused = list_->hasFocus() && list_->keyboardRow() == row_;
        const kivScrollboxPrivate& layout = kivScrollboxPrivate::of(*list_);
        state.invisible = row_ < layout.topItem() || row_ >= layout.topItem() + layout.visibleRows();
        state.offscreen = state.invisible;
        state.disabled = !list_->Enabled();
        return state;
    }

private:
    QPointer<kivScrollbox> list_;
    qint32 row_;
};

// The list: its rows as children, made when a reader asks for them.
class AccessibleList : public QAccessibleWidget {
public:
    explicit AccessibleList(kivScrollbox* list) : QAccessibleWidget(list, QAccessible::List) {}

    ~AccessibleList() override
    {
        for (QAccessible::Id id : std::as_const(rows_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return list()->count(); }

    QAccessibleInterface* child(int index) const override
    {
        const qint32 row = index + 1;
        if (index < 0 || row > list()->count())
            return nullptr;
        auto found = rows_.constFind(row);
        if (found == rows_.constEnd())
            found = rows_.insert(row, QAccessible::registerAccessibleInterface(new AccessibleListRow(list(), row)));
        return QAccessible::accessibleInterface(*found);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = rows_.constBegin(); it != rows_.constEnd(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key() - 1;
        }
        return -1;
    }

    QAccessibleInterface* focusChild() const override
    {
        const qint32 row = list()->keyboardRow();
        return list()->hasFocus() && row ? child(row - 1) : nullptr;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const qint32 row = list()->rowAt(list()->mapFromGlobal(QPoint(x, y)));
        return row ? child(row - 1) : nullptr;
    }

private:
    kivScrollbox* list() const { return static_cast<kivScrollbox*>(widget()); }

    mutable QHash<qint32, QAccessible::Id> rows_;
};

// A window's picture button: named by its accessibleName, else by what
// its role says it does.
class AccessiblePictureButton : public AccessiblePressable {
public:
    explicit AccessiblePictureButton(PictureButton* button) : AccessiblePressable(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !button()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        static const QHash<QString, QString> names{
            {QStringLiteral("ok"), QStringLiteral("OK")},
            {QStringLiteral("cancel"), QStringLiteral("Cancel")},
            {QStringLiteral("close"), QStringLiteral("Close")},
            {QStringLiteral("prev"), QStringLiteral("Previous")},
            {QStringLiteral("previous"), QStringLiteral("Previous")},
            {QStringLiteral("next"), QStringLiteral("Next")},
            {QStringLiteral("left"), QStringLiteral("Previous")},
            {QStringLiteral("right"), QStringLiteral("Next")},
            {QStringLiteral("play"), QStringLiteral("Play")},
            {QStringLiteral("pause"), QStringLiteral("Pause")},
            {QStringLiteral("stop"), QStringLiteral("Stop")},
            {QStringLiteral("rw"), QStringLiteral("Rewind")},
            {QStringLiteral("ff"), QStringLiteral("Fast forward")},
            {QStringLiteral("fullscreen"), QStringLiteral("Full screen")},
            {QStringLiteral("guide"), QStringLiteral("Guide")},
        };
        return names.value(button()->role(), button()->role());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.disabled = state.disabled || !button()->isActive();
        return state;
    }

protected:
    bool canPress() const override { return button()->isActive(); }
    void press() override { button()->click(); }

private:
    PictureButton* button() const { return static_cast<PictureButton*>(widget()); }
};

// A library window: a dialog named by its title; the message box an alert
// whose text is its description.
class AccessibleWindow : public QAccessibleWidget {
public:
    AccessibleWindow(KivWindow* window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

    QString text(QAccessible::Text kind) const override
    {
        if (const auto* box = qobject_cast<const frmMsgBox*>(widget())) {
            if (kind == QAccessible::Description || (kind == QAccessible::Name && widget()->windowTitle().isEmpty()))
                return box->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

// A no-entry sign says "not available", naming the control it lies over.
class AccessibleNoEntrySign : public QAccessibleWidget {
public:
    explicit AccessibleNoEntrySign(NoEntrySign* sign) : QAccessibleWidget(sign, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return QStringLiteral("not available");
        if (kind == QAccessible::Description) {
            if (QWidget* covered = coveredControl())
                return QAccessible::queryAccessibleInterface(covered)->text(QAccessible::Name);
        }
        return QAccessibleWidget::text(kind);
    }

private:
    // The sibling under the sign's middle that a reader can name.
    QWidget* coveredControl() const
    {
        QWidget* parent = widget()->parentWidget();
        if (parent == nullptr)
            return nullptr;
        const QPoint middle = widget()->geometry().center();
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != widget() && sibling->focusPolicy() != Qt::NoFocus && sibling->geometry().contains(middle))
                return sibling;
        }
        return nullptr;
    }
};

// A label that acts as a button: pressed by the Space its key handling takes.
class AccessiblePressableLabel : public AccessiblePressable {
public:
    explicit AccessiblePressableLabel(QLabel* label) : AccessiblePressable(label, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* label = static_cast<const QLabel*>(widget());
        if (kind == QAccessible::Name && label->accessibleName().isEmpty())
            return label->text();
        return AccessiblePressable::text(kind);
    }

protected:
    bool canPress() const override { return widget()->isEnabled(); }
    void press() override
    {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &space);
    }
};

namespace {

const char kPressable[] = "kivPressable";

QAccessibleInterface* accessibleControl(const QString& className, QObject* object)
{
    if (className == QLatin1String(kivButton::staticMetaObject.className()))
        return new AccessibleButton(static_cast<kivButton*>(object));
    if (className == QLatin1String(kivScrollbox::staticMetaObject.className()))
        return new AccessibleList(static_cast<kivScrollbox*>(object));
    if (className == QLatin1String(PictureButton::staticMetaObject.className()))
        return new AccessiblePictureButton(static_cast<PictureButton*>(object));
    if (className == QLatin1String("QLabel") && object->property(kPressable).toBool())
        return new AccessiblePressableLabel(static_cast<QLabel*>(object));
    if (className == QLatin1String(NoEntrySign::staticMetaObject.className()))
        return new AccessibleNoEntrySign(static_cast<NoEntrySign*>(object));
    if (className == QLatin1String(frmMsgBox::staticMetaObject.className()))
        return new AccessibleWindow(static_cast<KivWindow*>(object), QAccessible::AlertMessage);
    if (className == QLatin1String(KivWindow::staticMetaObject.className()))
        return new AccessibleWindow(static_cast<KivWindow*>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

void InstallAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    (void)installed;
}

void MarkPressable(QWidget& widget)
{
    InstallAccessibleControls();
    widget.setProperty(kPressable, true);
}

bool ShowsFocusMark(const QWidget& control)
{
    return control.hasFocus() && control.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

} // namespace kiv

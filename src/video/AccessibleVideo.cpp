#include "video/AccessibleVideo.h"

#include "video/KIVVideoPlayer.h"

#include <QAccessibleWidget>

namespace kiv {
namespace {

// The state the player last raised, as readers are told it.
const char kState[] = "kivAccessibleState";

class AccessibleVideoPlayer : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleVideoPlayer(KIVVideoPlayer* player) : QAccessibleWidget(player, QAccessible::Animation) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && player()->accessibleName().isEmpty())
            return QStringLiteral("Video");
        if (kind == QAccessible::Description) {
            const QString state = player()->property(kState).toString();
            return state.isEmpty() ? QStringLiteral("stopped") : state;
        }
        return QAccessibleWidget::text(kind);
    }

    // The position and the length, in seconds (frames for a Flash movie).
    QVariant currentValue() const override { return qMax(0.0f, player()->getPosition()); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return qMax(0.0f, player()->duration()); }
    QVariant minimumValue() const override { return 0.0f; }
    QVariant minimumStepSize() const override { return 0.0f; }

private:
    KIVVideoPlayer* player() const { return static_cast<KIVVideoPlayer*>(widget()); }
};

QAccessibleInterface* accessibleVideo(const QString& className, QObject* object)
{
    if (className == QLatin1String(KIVVideoPlayer::staticMetaObject.className()))
        return new AccessibleVideoPlayer(static_cast<KIVVideoPlayer*>(object));
    return nullptr;
}

void announce(KIVVideoPlayer& player, const char* state)
{
    player.setProperty(kState, QLatin1String(state));
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent description(&player, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

} // namespace

void MakeAccessible(KIVVideoPlayer& player)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleVideo);
        return true;
    }();
    (void)installed;
    const std::pair<void (KIVVideoPlayer::*)(), const char*> changes[] = {{&KIVVideoPlayer::Playing, "playing"},
                                                                          {&KIVVideoPlayer::Paused, "paused"},
                                                                          {&KIVVideoPlayer::Stopped, "stopped"}};
    for (const auto& [change, state] : changes)
        QObject::connect(&player, change, &player, [&player, state = state] { announce(player, state); });
}

} // namespace kiv

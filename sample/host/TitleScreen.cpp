#include "host/TitleScreen.h"

#include <KIVCommon2/common/Strings.h>
#include <KIVCommon2/common/kivButton.h>
#include <KIVCommon2/platform/KivError.h>

#include <QAbstractSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <cstdio>

namespace kiv::sample {

TitleScreen::TitleScreen(const QString& name, const QString& appPath, QWidget* parent)
    : QWidget(parent), appPath_(appPath)
{
    setObjectName(name);
}

bool TitleScreen::withoutDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform.startsWith(QLatin1String("minimal"));
}

void TitleScreen::finishSetup(Strings& texts)
{
    texts_ = &texts;
    texts_->start(appPath_);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(24, 24, 28));
    dark.setColor(QPalette::WindowText, Qt::white);
    setPalette(dark);
    setAutoFillBackground(true);
    if (auto* heading = findChild<QLabel*>(QStringLiteral("label_heading")))
        heading->setText(text(QStringLiteral("screen_") + name()));
    for (kivButton* button : findChildren<kivButton*>())
        button->start(appPath_);
    if (auto* back = findChild<kivButton*>(QStringLiteral("kivButton_back")))
        connect(back, &kivButton::evClicked, this, [this] { emit go(QLatin1String(kStart)); });
    // The host's own buttons in the title's colours. Set on each button, so
    // that the style reaches nothing else: the library's windows, children
    // of the screen while they show, keep their own looks.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setStyleSheet(QStringLiteral(
            "QPushButton { color: white; font: 9pt 'Arial'; padding: 3px 8px; border: 2px solid #e6e6e6;"
            " border-radius: 11px; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #d43c46,"
            " stop: 1 #78121a); }"
            "QPushButton:hover { border-color: white; }"
            "QPushButton:pressed { background: #5a0c12; border-color: #ff9620; }"
            "QPushButton:disabled { color: #b0b0b0; background: #4a2226; border-color: #808080; }"));
    // Fields the user types into stay light, where their arrows show.
    for (QAbstractSpinBox* field : findChildren<QAbstractSpinBox*>())
        field->setPalette(style()->standardPalette());
}

QString TitleScreen::text(const QString& id) const
{
    try {
        return texts_ ? texts_->getString(appPath_, id) : QString();
    } catch (const KivError&) {
        return QString();
    }
}

void TitleScreen::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const KivError& error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name()), qPrintable(error.description()));
        showError(error.description());
    }
}

void TitleScreen::showError(const QString&) {}

} // namespace kiv::sample

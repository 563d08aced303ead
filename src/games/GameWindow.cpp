#include "games/GameWindow.h"

#include "common/AccessibleControls.h"
#include "games/GameWindow_p.h"

#include "common/DialogSkin.h"
#include "common/PictureButton.h"
#include "common/kivMsgBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace kiv {
namespace {

const QString kCloseSound = QStringLiteral("g1_s11");
const QColor kPanel(0x40, 0x40, 0x40);

// The text as a label shows it: each CR LF, lone CR and lone LF one break.
QString withLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

GameWindow::GameWindow(QWidget* owner)
    : KivWindow(kSize, 48, Placement::CentredOnScreen, owner), d(std::make_unique<GameWindowPrivate>())
{
}

QString GameWindow::caption(const QString& labelName) const
{
    const auto* label = findChild<QLabel*>(labelName);
    return label ? d->captions_.value(label) : QString();
}

void GameWindow::loadSkin(const QString& background, const QList<Picture>& pictures)
{
    for (const auto& [key, file] : pictures)
        loadImage(key, file);
    loadBackground(background);
}

PictureButton* GameWindow::addCloseButton(QPoint position)
{
    PictureButton* close = addButton(QStringLiteral("close"), position, kCloseSound);
    close->setObjectName(QStringLiteral("Image_close"));
    connect(close, &PictureButton::clicked, this, &GameWindow::unload);
    return close;
}

QTimer* GameWindow::addTimer(const char* name, int milliseconds)
{
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(milliseconds);
    d->timers_.append(timer);
    return timer;
}

QLabel* GameWindow::addTextLabel(const char* name, const QRect& geometry, qreal points, bool bold,
                                 Qt::Alignment alignment, bool scaled)
{
    QLabel* label = addLabel(geometry, QStringLiteral("Arial"), points, bold, Qt::white, scaled);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

QLabel* GameWindow::addPanelLabel(const char* name, const QRect& geometry, qreal points, bool bold,
                                  Qt::Alignment alignment)
{
    QLabel* label = addTextLabel(name, geometry, points, bold, alignment);
    // Opaque again: a translucent label draws no background of its own.
    label->setAttribute(Qt::WA_TranslucentBackground, false);
    label->setAttribute(Qt::WA_NoSystemBackground, false);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kPanel);
    label->setPalette(palette);
    return label;
}

void GameWindow::setCaption(QLabel* label, const QString& text)
{
    d->captions_.insert(label, text);
    label->setText(withLineBreaks(text));
}

void GameWindow::onClick(QLabel* label, std::function<void()> action)
{
    clickActions_.insert(label, std::move(action));
    label->setCursor(Qt::PointingHandCursor);
    // Tab reaches it, and Space or Enter acts as the click.
    label->setFocusPolicy(Qt::TabFocus);
    MarkPressable(*label);
    label->installEventFilter(this);
}

void GameWindow::tell(const QString& message)
{
    ShowMessageBox(appPath(), message, false, DialogSkin::kOkSound, DialogSkin::kCancelSound);
}

bool GameWindow::ask(const QString& question)
{
    return ShowMessageBox(appPath(), question, true, DialogSkin::kOkSound, DialogSkin::kCancelSound);
}

void GameWindow::unload()
{
    d->unloaded_ = true;
    for (QTimer* timer : std::as_const(d->timers_))
        timer->stop();
    hide();
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto action = clickActions_.constFind(watched);
    if (action == clickActions_.cend())
        return KivWindow::eventFilter(watched, event);
    auto* label = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: return true; // a press on a clickable label never drags the window
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The focus mark: a bright frame while the keyboard has it.
        label->setStyleSheet(ShowsFocusMark(*label) ? QStringLiteral("QLabel { border: 2px solid rgb(255, 214, 0); }")
                                                    : QString());
        return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool activates =
            key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!activates)
            return false;
        if (!key->isAutoRepeat()) {
            const std::function<void()> run = *action;
            run();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: break;
    default: return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
        // A copy: the action may replace the label's entry.
        const std::function<void()> run = *action;
        run();
    }
    return true;
}

bool GameWindow::isUnloaded() const
{
    return d->unloaded_;
}

GameWindow::~GameWindow() = default;

} // namespace kiv

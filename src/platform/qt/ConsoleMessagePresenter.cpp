#include "platform/qt/ConsoleMessagePresenter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>

namespace kiv {
namespace {

// Messages keep their line breaks; on the stream each is one line.
QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.trimmed();
}

QString programName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("KIVCommon2") : name;
}

} // namespace

void ConsoleMessagePresenter::write(const QString& line)
{
    std::fprintf(stream_, "%s: %s\n", qPrintable(programName()), qPrintable(line));
    std::fflush(stream_);
}

MessageAnswer ConsoleMessagePresenter::showMessage(const Message& message)
{
    const QString title = message.title.isEmpty() ? QString() : oneLine(message.title) + QStringLiteral(": ");
    switch (message.buttons) {
    case MessageButtons::Ok: write(title + oneLine(message.text)); return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        write(title + oneLine(message.text) + QStringLiteral(" [Cancel]"));
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        write(title + oneLine(message.text) + QStringLiteral(" [No]"));
        return MessageAnswer::No;
    }
    return MessageAnswer::Cancel;
}

void ConsoleMessagePresenter::showModal(QDialog& window)
{
    // What the window says: its labels, else its title (a window showing a
    // page has no label), else nothing.
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts.append(oneLine(label->text()));
    }
    if (texts.isEmpty() && !window.windowTitle().isEmpty())
        texts.append(oneLine(window.windowTitle()));
    const QString closed =
        QString::fromLatin1(window.metaObject()->className()) + QStringLiteral(" closed unanswered (no display)");
    write(texts.isEmpty() ? closed : closed + QStringLiteral(": ") + texts.join(QStringLiteral(" | ")));
    window.hide();
}

QAction* ConsoleMessagePresenter::showPopupMenu(QMenu& menu, const QPoint&)
{
    write(QStringLiteral("menu \"%1\" not shown (no display)").arg(oneLine(menu.title())));
    return nullptr;
}

} // namespace kiv

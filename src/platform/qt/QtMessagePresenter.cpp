#include "platform/qt/QtMessagePresenter.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>

namespace kiv {
namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

bool QtMessagePresenter::displayAvailable()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

MessageAnswer QtMessagePresenter::showMessage(const Message& message)
{
    QMessageBox box(qtIcon(message.icon),
                    message.title.isEmpty() ? QApplication::applicationDisplayName() : message.title, message.text,
                    QMessageBox::NoButton, message.owner);
    switch (message.buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default:
        return message.buttons == MessageButtons::OkCancel && box.clickedButton() == nullptr ? MessageAnswer::Cancel
                                                                                             : MessageAnswer::Ok;
    }
}

void QtMessagePresenter::showModal(QDialog& window)
{
    window.exec();
}

QAction* QtMessagePresenter::showPopupMenu(QMenu& menu, const QPoint& position)
{
    return menu.exec(position);
}

} // namespace kiv

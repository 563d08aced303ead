#include "platform/qt/QtDialogs.h"

#include "platform/MessagePresenter.h"

#include <QColorDialog>
#include <QFileDialog>

namespace kiv {

std::optional<QString> QtDialogs::openFile(QWidget* owner, const OpenFileRequest& request)
{
    QFileDialog dialog(owner, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList filters;
    for (const FileType& type : request.types)
        filters.append(type.description + QStringLiteral(" (") + type.patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    dialog.setNameFilters(filters);
    service<MessagePresenter>().showModal(dialog);
    const QStringList chosen = dialog.selectedFiles();
    if (dialog.result() != QDialog::Accepted || chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}

std::optional<QColor> QtDialogs::chooseColour(QWidget* owner, const QColor& initial)
{
    QColorDialog dialog(initial, owner);
    service<MessagePresenter>().showModal(dialog);
    if (dialog.result() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    QColor colour = dialog.selectedColor();
    colour.setAlpha(255);
    return colour;
}

} // namespace kiv

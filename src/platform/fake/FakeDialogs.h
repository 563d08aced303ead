#pragma once

#include "../Dialogs.h"
#include "../KivExport.h"

#include <QList>
#include <deque>

namespace kiv::fake {

// File and colour dialogs answered by the test: each dialog takes the next
// answer of its queue. An empty queue, an empty file name or an invalid
// colour is the user cancelling. What each dialog was asked is kept in
// order.
class KIV_EXPORT FakeDialogs : public Dialogs {
public:
    std::optional<QString> openFile(QWidget* owner, const OpenFileRequest& request) override;
    std::optional<QColor> chooseColour(QWidget* owner, const QColor& initial) override;

    std::deque<QString> fileAnswers;
    std::deque<QColor> colourAnswers;

    QList<OpenFileRequest> fileRequests;
    QList<QColor> colourRequests;
    QList<QWidget*> owners;
};

} // namespace kiv::fake

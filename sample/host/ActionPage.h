#pragma once

#include <QWidget>
#include <functional>

class QFormLayout;
class QLabel;

namespace kiv::sample {

// A host page of buttons, each running one call of the library and showing
// what came of it (or the error it raised) under them.
class ActionPage : public QWidget {
public:
    ActionPage();

protected:
    QFormLayout& form() const { return *form_; }
    // A button that runs `act` and shows the text it returns.
    void addAction(const QString& caption, std::function<QString()> act);

private:
    QFormLayout* form_;
    QLabel* result_;
};

} // namespace kiv::sample

#pragma once

#include <KIVCommon2/platform/fake/FakeDrives.h>

#include <QObject>
#include <QString>

class QWidget;

namespace kiv::sample {

// The title's second disc (labelled ROVERS_DISC2, its contents kept in
// "disc2\" of the sample title) in a simulated drive while `screen` is
// shown, so that what a screen looks for on it is found there.
class SecondDisc : public QObject {
public:
    SecondDisc(QWidget& screen, const QString& appPath);
    ~SecondDisc() override;
    // The drive, to insert it for a while outside the screen's showing
    // (while the screen is made).
    fake::FakeDrives& drives() { return drives_; }

protected:
    bool eventFilter(QObject* screen, QEvent* event) override;

private:
    fake::FakeDrives drives_;
};

} // namespace kiv::sample

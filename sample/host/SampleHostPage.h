#pragma once

#include <KIVCommon2/platform/fake/FakeDrives.h>

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace kiv::sample {

// A page of the sample host that shows one group of components working on
// the sample title. Pages register themselves where they are defined.
struct SampleHostPage {
    QString title;
    int order; // pages appear by order, then title
    std::function<QWidget*(const QString& appPath)> create;

    static QList<SampleHostPage>& all();
    struct Registration {
        Registration(const QString& title, int order, std::function<QWidget*(const QString& appPath)> create);
    };
};

// A white, word-wrapped label placed on a page.
QLabel* pageCaption(const QString& text, QRect geometry, QWidget* page);

// A player of a page, as it is held for the page's picture: how it starts
// from its beginning, when it has got far enough, and how it pauses.
struct HeldPlayer {
    std::function<void()> rewind;
    std::function<bool()> farEnough;
    std::function<void()> pause;
};

// Without a display a page is pictured as soon as it is shown: when `page`
// is first shown, its players play from their beginnings until each has got
// far enough (five seconds at most), and each is paused there. Other pages
// are pictured before, undelayed. With a display nothing is held.
void holdPlayersOnFirstShow(QWidget& page, QList<HeldPlayer> players);

// The title's second disc (labelled ROVERS_DISC2, its contents kept in
// "disc2\" of the sample title) in a simulated drive while `page` is
// shown, so that what a page looks for on it is found there.
class SecondDisc : public QObject {
public:
    SecondDisc(QWidget& page, const QString& appPath);
    ~SecondDisc() override;
    // The drive, to insert it for a while outside the page's showing (while
    // the page is made).
    fake::FakeDrives& drives() { return drives_; }

protected:
    bool eventFilter(QObject* page, QEvent* event) override;

private:
    fake::FakeDrives drives_;
};

} // namespace kiv::sample

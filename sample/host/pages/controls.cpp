// The common controls on the sample title: the scroll list with all six
// levels, image buttons of every shape with an option group and a no-entry
// flash, both no-entry signs and the team selector.
#include "host/SampleHostPage.h"

#include <KIVCommon2/common/PropertyBag.h>
#include <KIVCommon2/common/TeamSelector.h>
#include <KIVCommon2/common/kivButton.h>
#include <KIVCommon2/common/kivScrollbox.h>
#include <KIVCommon2/common/noEntry.h>
#include <KIVCommon2/common/noEntrySquare.h>
#include <KIVCommon2/platform/KivError.h>

#include <QLabel>
#include <QPushButton>

namespace kiv::sample {
namespace {

kivScrollbox* fixtureList(QWidget* page, QLabel* status)
{
    auto* list = new kivScrollbox(page);
    list->setGeometry(20, 20, 300, 420);
    const QString levelNames[] = {QStringLiteral("Season %1"),          QStringLiteral("League, %1"),
                                  QStringLiteral("Matchday %1"),        QStringLiteral("Home win %1"),
                                  QStringLiteral("Scorers of game %1"), QStringLiteral("minute %1")};
    for (int season = 1; season <= 50; ++season) {
        for (int level = 1; level <= 6; ++level) {
            const QString key = QStringLiteral("s%1.l%2").arg(season).arg(level);
            list->add(key, levelNames[level - 1].arg(1950 + season), level, false);
        }
    }
    list->draw_items();
    list->highLightItem(3, false);
    QObject::connect(list, &kivScrollbox::Chosen, status,
                     [status](const QString& key) { status->setText(QStringLiteral("Chosen: ") + key); });
    QObject::connect(list, &kivScrollbox::CloseClicked, status,
                     [status](const QString& key) { status->setText(QStringLiteral("Closed on: ") + key); });
    return list;
}

// A button restored from a screen definition, as a host does it.
kivButton* skinButton(QWidget* page, const QString& appPath, QRect geometry, const QString& shape,
                      const QString& filePrefix, bool option)
{
    MemoryPropertyBag screen;
    screen.writeProperty(QStringLiteral("ButtonShape"), shape);
    screen.writeProperty(QStringLiteral("bOptionButton"), option);
    screen.writeProperty(QStringLiteral("sfnSoundMouseDown"), QStringLiteral("g1_s01"));
    const std::pair<const char*, const char*> files[] = {{"sfnButtonUp", "up.kiv"},
                                                         {"sfnButtonDown", "down.kiv"},
                                                         {"sfnButtonDisabled", "cover_plate.kiv"},
                                                         {"sfnButtonNoEntry", "no_entry.kiv"}};
    for (const auto& [property, file] : files)
        screen.writeProperty(QLatin1String(property), filePrefix + QLatin1String(file));
    auto* button = new kivButton(page);
    button->setGeometry(geometry);
    button->readProperties(screen);
    button->start(appPath);
    return button;
}

QWidget* controlsPage(const QString& appPath)
{
    auto* page = new QWidget;
    QLabel* listStatus = pageCaption(QStringLiteral("Click an entry"), QRect(20, 450, 300, 20), page);
    fixtureList(page, listStatus);

    QLabel* buttonStatus = pageCaption(QStringLiteral("Press a button"), QRect(360, 250, 400, 20), page);
    auto report = [buttonStatus](const QString& text) { buttonStatus->setText(text); };

    pageCaption(QStringLiteral("Standard round, round, disabled, locked"), QRect(360, 0, 420, 20), page);
    kivButton* standard = skinButton(page, appPath, QRect(360, 24, 57, 57), QStringLiteral("StandardRound"), {}, false);
    kivButton* oval =
        skinButton(page, appPath, QRect(430, 28, 96, 48), QStringLiteral("Round"), QStringLiteral("oval_"), false);
    kivButton* disabled = skinButton(page, appPath, QRect(540, 24, 57, 57), QStringLiteral("StandardRound"), {}, false);
    disabled->setButtonEnabled(false);
    kivButton* locked = skinButton(page, appPath, QRect(610, 24, 57, 57), QStringLiteral("StandardRound"), {}, false);
    QObject::connect(standard, &kivButton::evClicked, page, [report] { report(QStringLiteral("Standard clicked")); });
    QObject::connect(oval, &kivButton::evClicked, page, [report] { report(QStringLiteral("Round clicked")); });
    QObject::connect(locked, &kivButton::evClicked, locked, &kivButton::showNoEntry);
    QObject::connect(standard, &kivButton::evPlaySound, page,
                     [report](const QString& sound) { report(QStringLiteral("Sound to play: ") + sound); });

    pageCaption(QStringLiteral("Option group (standard square)"), QRect(360, 96, 420, 20), page);
    QList<kivButton*> group;
    for (int i = 0; i < 4; ++i) {
        group.append(skinButton(page, appPath, QRect(360 + i * 36, 120, 29, 26), QStringLiteral("StandardSquare"),
                                QStringLiteral("square%1_").arg(i + 1), true));
    }
    // Grouping is the host's task: pressing one releases the others.
    for (kivButton* button : group) {
        QObject::connect(button, &kivButton::evMouseDown, page, [group, button, report] {
            for (kivButton* other : group) {
                if (other != button)
                    other->releaseOptionButton();
            }
            report(QStringLiteral("Option %1 held").arg(group.indexOf(button) + 1));
        });
    }
    group.front()->setOptionButton();
    locked->showNoEntry();

    pageCaption(QStringLiteral("No-entry signs"), QRect(360, 160, 200, 20), page);
    auto* round = new noEntry(page);
    round->move(360, 184);
    auto* square = new noEntrySquare(page);
    square->move(440, 194);
    QLabel* signStatus = pageCaption(QString(), QRect(560, 232, 220, 36), page);
    auto showSigns = [round, square, signStatus, appPath] {
        round->show();
        round->start();
        square->show();
        // A picture that does not load is the caller's to handle: the sign
        // raises after starting its wait.
        try {
            square->start(appPath + QStringLiteral("data3\\no_entry_square.kiv"));
            signStatus->clear();
        } catch (const KivError& error) {
            signStatus->setText(QStringLiteral("Square sign: ") + error.description());
        }
    };
    QObject::connect(round, &NoEntrySign::finish, round, &QWidget::hide);
    QObject::connect(square, &NoEntrySign::finish, square, &QWidget::hide);
    auto* again = new QPushButton(QStringLiteral("Show the signs again"), page);
    again->setGeometry(560, 200, 180, 28);
    QObject::connect(again, &QPushButton::clicked, page, showSigns);
    showSigns();

    pageCaption(QStringLiteral("Team selector"), QRect(360, 290, 200, 20), page);
    QLabel* team = pageCaption(QString(), QRect(560, 316, 220, 20), page);
    auto* selector = new TeamSelector(page);
    QObject::connect(selector, &TeamSelector::TeamSelected, team,
                     [team](const QString& id) { team->setText(QStringLiteral("Selected team: ") + id); });
    try {
        selector->start(appPath);
    } catch (const KivError& error) {
        team->setText(error.description());
    }
    auto* choose = new QPushButton(QStringLiteral("Choose a team..."), page);
    choose->setGeometry(360, 312, 180, 28);
    QObject::connect(choose, &QPushButton::clicked, selector, &TeamSelector::show);
    return page;
}

const SampleHostPage::Registration registration{QStringLiteral("Common controls"), 20, controlsPage};

} // namespace
} // namespace kiv::sample

// The start screen: the title's name and welcome over a picture of the
// ground, a skinned button to each screen, the team selector, and the
// members' button, locked, which flashes no entry.
#include "host/TitleScreen.h"
#include "host/TitleWindow.h"
#include "host/screens/Screens.h"
#include "ui_start.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/TeamSelector.h>
#include <KIVCommon2/common/kivTextManipulation.h>
#include <KIVCommon2/common/kivapp.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/platform/Recordset.h>

namespace kiv::sample {
namespace {

class StartScreen : public TitleScreen {
public:
    StartScreen(const QString& appPath, QWidget* parent) : TitleScreen(QLatin1String(kStart), appPath, parent)
    {
        ui_.setupUi(this);
        finishSetup(*ui_.Strings_texts);
        ui_.label_background->setPixmap(QPixmap(appPath + QStringLiteral("data3/start_background.kiv")));
        ui_.label_title->setText(text(QStringLiteral("sample_title")));
        QString welcome = text(QStringLiteral("sample_welcome"));
        ui_.label_welcome->setText(
            FillPlaceholders(welcome, ui_.Strings_texts->getData(appPath, QStringLiteral("team_name"))));
        ui_.label_news->setText(AbbreviateText(text(QStringLiteral("sample_long")), ui_.label_news->width(),
                                               QStringLiteral("Arial"), 11, false, false, QStringLiteral("..."), true));
        ui_.label_membersCaption->setText(text(QStringLiteral("screen_start_members")));
        for (const QString& screen : TitleWindow::screenNames()) {
            if (auto* button = findChild<kivButton*>(QStringLiteral("kivButton_") + screen))
                connect(button, &kivButton::evClicked, this, [this, screen] { emit go(screen); });
        }

        ui_.noEntry_members->hide();
        ui_.noEntrySquare_members->hide();
        act(ui_.kivButton_members, &kivButton::evClicked, [this] { showLocked(); });
        connect(ui_.noEntry_members, &NoEntrySign::finish, ui_.noEntry_members, &QWidget::hide);
        connect(ui_.noEntrySquare_members, &NoEntrySign::finish, ui_.noEntrySquare_members, &QWidget::hide);

        connect(teams_, &TeamSelector::TeamSelected, this,
                [this](const QString& id) { ui_.label_team->setText(QStringLiteral("Your team: ") + teamName(id)); });
        act(ui_.pushButton_team, &QPushButton::clicked, [this] { teams_->show(); });
        try {
            teams_->start(appPath);
        } catch (const KivError& error) {
            ui_.label_team->setText(error.description());
        }
    }

    // The members' button pressed: the lock shows.
    void prepareForPicture() override { showLocked(); }

private:
    // The team's name as the title's team menu shows it, the id when it has
    // none.
    QString teamName(const QString& id)
    {
        const auto team = ui_.Strings_texts->database().OpenRsFullUpdate(
            QStringLiteral("SELECT Description FROM TeamSelection WHERE id = ?"), {id});
        const QString name = team && !team->isEOF() ? team->field(QStringLiteral("Description")).toString() : QString();
        return name.isEmpty() ? id : name;
    }

    void showLocked()
    {
        ui_.kivButton_members->showNoEntry();
        ui_.noEntry_members->show();
        ui_.noEntry_members->start();
        ui_.noEntrySquare_members->show();
        ui_.label_members->clear();
        // A picture that does not load is the host's to report: the sign
        // raises after starting its wait.
        try {
            ui_.noEntrySquare_members->start(appPath() + QStringLiteral("data3\\no_entry_square.kiv"));
        } catch (const KivError& error) {
            ui_.label_members->setText(QStringLiteral("The sign's picture: ") + error.description());
        }
    }

    void showError(const QString& description) override { ui_.label_members->setText(description); }

    Ui::StartScreen ui_;
    TeamSelector* teams_ = new TeamSelector(this);
};

} // namespace

TitleScreen* makeStartScreen(const QString& appPath, QWidget* parent)
{
    return new StartScreen(appPath, parent);
}

} // namespace kiv::sample

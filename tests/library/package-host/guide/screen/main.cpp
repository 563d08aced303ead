// A title's start screen, designed in Qt Designer (StartScreen.ui) and
// compiled by uic.
#include "ui_StartScreen.h"

#include <KIVCommon2/platform/KivError.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // for the library's web pages
    QApplication app(argc, argv);
    const QString appPath = app.arguments().value(1); // the title folder

    QWidget screen;
    Ui::StartScreen ui;
    ui.setupUi(&screen); // makes the controls with the properties the form gives them

    // Strings and InfoWeb show their names in a box, as on the form: the
    // screen does not show them.
    ui.Strings_texts->hide();
    ui.InfoWeb_info->hide();

    // Each control reads the title when it starts.
    ui.Strings_texts->start(appPath);
    ui.caption->setText(ui.Strings_texts->getString(appPath, "start_caption"));
    ui.kivButton_info->start(appPath);
    ui.kivButton_sound->start(appPath);
    ui.kivButton_info->setVisible(ui.InfoWeb_info->pageExists(appPath));
    ui.kivScrollbox_places->add("tour", "The ground tour");
    ui.kivScrollbox_places->add("games", "Games");

    // The buttons name their sounds; the screen's sound control plays them.
    for (kiv::kivButton* button : {ui.kivButton_info, ui.kivButton_sound})
        QObject::connect(button, &kiv::kivButton::evPlaySound, ui.sound_effects, [&](const QString& name) {
            ui.sound_effects->playStaticSound(appPath, kiv::sound::fx, name);
        });
    QObject::connect(ui.kivButton_info, &kiv::kivButton::evClicked, [&] {
        try {
            ui.InfoWeb_info->showInfo(appPath);
        } catch (const kiv::KivError& error) { // a skin picture is missing
            ui.Strings_texts->messageBox(appPath, error.description(), false);
        }
    });
    QObject::connect(ui.kivButton_sound, &kiv::kivButton::evClicked,
                     [&] { ui.sound_effects->showSettingsMenu(appPath); });
    QObject::connect(ui.kivScrollbox_places, &kiv::kivScrollbox::Chosen,
                     [](const QString& key) { std::printf("go to the %s screen\n", qPrintable(key)); });
    screen.show();

    std::printf("guide-screen: %s, info button shown %d\n", qPrintable(ui.caption->text()),
                ui.kivButton_info->isVisibleTo(&screen));
    // Without a display (a build machine, a test) nobody clicks: stop here.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return 0;
    return app.exec();
}

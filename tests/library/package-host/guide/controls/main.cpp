// Runs the guide's examples of each control, one after the other, on one
// screen.
#include "Controls.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString appPath = app.arguments().value(1);
    QWidget screen;
    screen.resize(800, 600);
    screen.show();
    for (auto place :
         {placeButtons, placeList, placeNoEntrySigns, useStrings, placeSound, placeVideoPlayer, placeMediaScreen,
          placeTour, placeInfoPage, placeGuessWhoJunior, placeGamesLauncher, placePrintCenter})
        place(screen, appPath);
    return 0;
}

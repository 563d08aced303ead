#pragma once

// The guide's examples of placing and driving each control. Each places its
// control on `screen`, starts it on the title in `appPath` and prints what
// it shows.

#include <QString>
#include <QWidget>

void placeButtons(QWidget& screen, const QString& appPath);
void placeList(QWidget& screen, const QString& appPath);
void placeNoEntrySigns(QWidget& screen, const QString& appPath);
void useStrings(QWidget& screen, const QString& appPath);
void placeSound(QWidget& screen, const QString& appPath);
void placeVideoPlayer(QWidget& screen, const QString& appPath);
void placeMediaScreen(QWidget& screen, const QString& appPath);
void placeTour(QWidget& screen, const QString& appPath);
void placeInfoPage(QWidget& screen, const QString& appPath);
void placeGuessWhoJunior(QWidget& screen, const QString& appPath);
void placeGamesLauncher(QWidget& screen, const QString& appPath);
void placePrintCenter(QWidget& screen, const QString& appPath);

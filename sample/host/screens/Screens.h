#pragma once

#include <QString>

class QWidget;

namespace kiv::sample {

class TitleScreen;

// The screens of the sample title, each made on the title folder.
TitleScreen* makeStartScreen(const QString& appPath, QWidget* parent);
TitleScreen* makeContentScreen(const QString& appPath, QWidget* parent);
TitleScreen* makeFilmsScreen(const QString& appPath, QWidget* parent);
TitleScreen* makeTourScreen(const QString& appPath, QWidget* parent);
TitleScreen* makeGamesScreen(const QString& appPath, QWidget* parent);
TitleScreen* makePrintRoomScreen(const QString& appPath, QWidget* parent);
TitleScreen* makeMessagesScreen(const QString& appPath, QWidget* parent);
TitleScreen* makeSoundScreen(const QString& appPath, QWidget* parent);

} // namespace kiv::sample

#include "Api.h"

#include <KIVCommon2/Version.h>

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: api-host TITLE_FOLDER\n");
        return 2;
    }
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    const api::Title title = api::writeTitle(QString::fromLocal8Bit(argv[1]));
    api::exercisePlatform(title);
    api::exerciseCommon(title);
    api::exerciseSound(title);
    api::exercisePrintOutput(title);
    api::exerciseVideo(title);
    std::printf("api-host: every published operation called (library %s, headers %s)\n", kiv::libraryVersion(),
                KIV_VERSION_STRING);
    return 0;
}

// Writes the Flash player page's wrapper movie (see FlashWrapperMovie.h):
//   kiv-flash-wrapper <output file>
#include "FlashWrapperMovie.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: kiv-flash-wrapper <output file>\n", stderr);
        return 2;
    }
    QSaveFile file(QFile::decodeName(argv[1]));
    const QByteArray movie = kiv::ruffle::flashWrapperMovie();
    if (!file.open(QIODevice::WriteOnly) || file.write(movie) != movie.size() || !file.commit()) {
        std::fprintf(stderr, "kiv-flash-wrapper: %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

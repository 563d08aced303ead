#include <KIVCommon2/Version.h>
#include <KIVCommon2/common/Strings.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kiv::Strings strings;
    std::printf("%s\n", kiv::libraryVersion());
    return 0;
}

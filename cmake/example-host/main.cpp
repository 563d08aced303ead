/*
 * Sets up the application and a Strings object, then prints what AbbreviateText returns for one
 * fixed sentence and exits with 0.
 */
#include <common/Strings.h>
#include <common/kivTextManipulation.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kiv::Strings strings;
    std::printf("%s\n",
                qPrintable(kiv::AbbreviateText(QStringLiteral("A host of the library"), 60, QStringLiteral("Arial"), 10,
                                               false, false, QStringLiteral("..."), true)));
    return 0;
}

// A host that loads its screen from a .ui file at run time, through the
// Designer plugin the installed library brings.
#include <KIVCommon2/common/kivButton.h>
#include <KIVCommon2/common/kivScrollbox.h>

#include <QApplication>
#include <QFile>
#include <QUiLoader>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QUiLoader loader;
    // Drops the default plugin folders, so the controls have to come from the folder added next.
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(KIV_DESIGNER_PLUGIN_DIR));
    QFile file(QStringLiteral(SCREEN_UI));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // load returns null on failure. The screen has no parent, so this pointer owns it, and being
    // declared after app it is destroyed before app.
    const std::unique_ptr<QWidget> screen(loader.load(&file));
    auto* button = screen ? screen->findChild<kiv::kivButton*>(QStringLiteral("kivButton_start")) : nullptr;
    auto* list = screen ? screen->findChild<kiv::kivScrollbox*>(QStringLiteral("kivScrollbox_list")) : nullptr;
    // Covers a form that failed to load as well as a control that is absent or was made as another
    // type.
    if (!button || !list) {
        std::fprintf(stderr, "the screen's controls were not made: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    std::printf("designer-host: %s %dx%d, list enabled %d\n", qPrintable(button->sfnButtonUp()), button->width(),
                button->height(), list->Enabled());
    return 0;
}

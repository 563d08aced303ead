// Test entry point: a headless Qt application at a fixed resolution.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#if defined(__SANITIZE_ADDRESS__)
// Qt WebEngine's Chromium, which is not built with the sanitizers, frees
// some of its objects through pointers to a type of another size, and
// AddressSanitizer would end every test that shows a page. ASAN_OPTIONS may
// add to these.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

namespace {

void setDefault(const char* name, const QByteArray& value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

int main(int argc, char** argv)
{
    // Everything a test could touch outside its own folders points into a
    // private folder of this run.
    QTemporaryDir runtime;
    setDefault("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    setDefault("QT_FONT_DPI", "96");
    setDefault("LC_ALL", "C.UTF-8");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(runtime.path() + QStringLiteral("/config")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(runtime.path() + QStringLiteral("/state")));
    qputenv("KIV_MACHINE_SETTINGS", QFile::encodeName(runtime.path() + QStringLiteral("/machine-settings.json")));
    qputenv("KIV_USER_SETTINGS", QFile::encodeName(runtime.path() + QStringLiteral("/user-settings.json")));
    QDir(runtime.path()).mkdir(QStringLiteral("config"));
    ::testing::InitGoogleMock(&argc, argv);
    // Qt WebEngine shares its OpenGL contexts; this must be said before the
    // application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Writes a page title with its database, skin pictures and HTML pages, and supplies a presenter
 * that closes windows and declines menus. writePageTitle fills the folder and returns its absolute
 * path with a trailing slash, the form to which the relative file names are appended. The
 * presenter type is private to this file, so other code obtains it through closingPresenter.
 */
#include "Api.h"

#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/platform/DatabaseEngine.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMenu>

namespace api {
namespace {

// Creates missing parent folders first. If the file cannot be opened, nothing is written and the
// caller is not told.
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
}

void writePicture(const QString& path, QSize size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    // The format is named explicitly because QImage cannot derive PNG from the .kiv suffix.
    picture.save(path, "PNG");
}

// Closes every window at once and picks nothing from menus.
class ClosingPresenter : public kiv::MessagePresenter {
public:
    kiv::MessageAnswer showMessage(const kiv::Message&) override { return kiv::MessageAnswer::Ok; }
    // Shows the window before hiding it, so show handling runs too, unlike with the presenter in
    // main.cpp, which only hides.
    void showModal(QDialog& window) override
    {
        window.show();
        window.hide();
    }
    QAction* showPopupMenu(QMenu&, const QPoint&) override { return nullptr; }
};

} // namespace

QString writePageTitle(const QString& folder)
{
    // absolutePath returns no trailing slash for an ordinary folder, so "out" under /tmp becomes
    // "/tmp/out/".
    const QString appPath = QDir(folder).absolutePath() + QLatin1Char('/');
    auto db = kiv::service<kiv::DatabaseEngine>().create(appPath + QStringLiteral("data.kiv"), kiv::ContentPassword());
    db->execute(QStringLiteral("CREATE TABLE strings (id TEXT PRIMARY KEY, field TEXT)"));
    db->execute(QStringLiteral("CREATE TABLE data (id TEXT PRIMARY KEY, field TEXT)"));
    // Each doubled backslash in the source reaches the database as a single one.
    db->execute(QStringLiteral("INSERT INTO data VALUES ('registrypath', 'Software\\Orvane Darive\\Api Host')"));
    db->execute(QStringLiteral("CREATE TABLE sponsormessages (SponsorID INTEGER, messagedate TEXT, message TEXT)"));
    // Sponsor 1 gets two messages with different dates, which leaves something to move between;
    // sponsor 2 gets one.
    db->execute(QStringLiteral("INSERT INTO sponsormessages VALUES (1, '2001-01-01', '<p>older</p>')"));
    db->execute(QStringLiteral("INSERT INTO sponsormessages VALUES (1, '2001-02-01', '<p>newer</p>')"));
    db->execute(QStringLiteral("INSERT INTO sponsormessages VALUES (2, '2001-01-01', '<p>sponsor</p>')"));
    // Each string's text equals its id, so displayed text shows which id was looked up.
    for (const char* id : {"ax_sound_fx", "ax_sound_music", "ax_sound_video", "ax_sound_ambient",
                           "ax_startup_mnu_Messages_team", "ax_startup_mnu_Messages_sponsor"})
        db->execute(QStringLiteral("INSERT INTO strings VALUES (?, ?)"), {QLatin1String(id), QLatin1String(id)});
    db->close();
    for (const char* background : {"ax_console_7_web", "ax_console_7_guide", "ax_console_2_teammess",
                                   "ax_console_2_sponsmess", "ax_console_2_shop"})
        writePicture(appPath + QStringLiteral("data3/%1.kiv").arg(QLatin1String(background)), {576, 496});
    // Four buttons in two states give eight pictures, such as data3/b/c7_b1_up.kiv.
    for (const char* button : {"c7_b1", "c2_b1", "c2_b2", "c2_b3"}) {
        for (const char* state : {"up", "down"})
            writePicture(appPath + QStringLiteral("data3/b/%1_%2.kiv").arg(QLatin1String(button), QLatin1String(state)),
                         {63, 63});
    }
    writeFile(appPath + QStringLiteral("help/info.htm"), "<p>info</p>");
    writeFile(appPath + QStringLiteral("help/print.htm"), "<p>print</p>");
    writeFile(appPath + QStringLiteral("shop/a.htm"), "<p>a</p>");
    writeFile(appPath + QStringLiteral("shop/b.htm"), "<p>b</p>");
    return appPath;
}

// The caller owns the presenter and must keep it alive for as long as it is installed as a
// service.
std::unique_ptr<kiv::MessagePresenter> closingPresenter()
{
    return std::make_unique<ClosingPresenter>();
}

} // namespace api

#include "Api.h"
#include "PlayingPresenter.h"

#include <KIVCommon2/common/KIVDatabase.h>
#include <KIVCommon2/common/kivRegistry.h>
#include <KIVCommon2/games/frm8Puzzle.h>
#include <KIVCommon2/games/frmGuessWho.h>
#include <KIVCommon2/games/frmKIVPictures.h>
#include <KIVCommon2/games/frmQuiz.h>
#include <KIVCommon2/games/guessWhoJunior1.h>
#include <KIVCommon2/platform/DatabaseEngine.h>
#include <KIVCommon2/platform/KivError.h>
#include <KIVCommon2/platform/MessagePresenter.h>
#include <KIVCommon2/platform/fake/FakeSoundSystem.h>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cstdio>
#include <functional>

namespace api {
namespace {

using namespace kiv;

const QString kKey = QStringLiteral("Software\\Orvane Darive\\Api Host Games");

void picture(const QString& path, QSize size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(path, "PNG");
}

// A small title of the games in its own folder: the skins, a quiz of one
// question, three people with pictures, the puzzle and gallery pictures.
QString writeGamesTitle(const QString& folder)
{
    QDir().mkpath(folder);
    auto db = service<DatabaseEngine>().create(folder + QStringLiteral("data.kiv"), ContentPassword());
    db->execute(QStringLiteral("CREATE TABLE strings (id TEXT, field TEXT)"));
    db->execute(QStringLiteral("CREATE TABLE data (id TEXT, field TEXT)"));
    db->execute(QStringLiteral("INSERT INTO data VALUES ('registrypath', ?)"), {kKey});
    db->execute(QStringLiteral("CREATE TABLE quiz (quizlevel INTEGER, questionid INTEGER, question TEXT, "
                               "\"Right\" TEXT, wrong1 TEXT, wrong2 TEXT)"));
    db->execute(QStringLiteral("INSERT INTO quiz VALUES (1, 1, 'Who?', 'Us', 'Them', 'Nobody')"));
    db->execute(QStringLiteral("CREATE TABLE person (id INTEGER, title TEXT, imagecount INTEGER)"));
    db->execute(QStringLiteral("CREATE TABLE \"2\" (id INTEGER, Title TEXT)"));
    db->execute(QStringLiteral("CREATE TABLE \"2media\" (id INTEGER, mediatype TEXT, screenid INTEGER, "
                               "mediaid INTEGER)"));
    const char* names[] = {"Ann", "Bob", "Cat"};
    for (int id = 1; id <= 3; ++id) {
        const QString name = QLatin1String(names[id - 1]);
        db->execute(QStringLiteral("INSERT INTO person VALUES (?, ?, 1)"), {id, name});
        db->execute(QStringLiteral("INSERT INTO \"2\" VALUES (?, ?)"), {id, name});
        db->execute(QStringLiteral("INSERT INTO \"2media\" VALUES (?, 'p', 1, 1)"), {id});
        picture(folder + QStringLiteral("ts/p000") + QString::number(id) + QStringLiteral("101.kiv"), {240, 180});
    }
    db->close();
    picture(folder + QStringLiteral("data3/ax_console_7_games.kiv"), {576, 496});
    picture(folder + QStringLiteral("data3/ax_console_2_pics.kiv"), {576, 496});
    for (const char* button : {"c7_b1", "c2_b3", "c2_b4", "c2_b5"}) {
        for (const char* state : {"_up", "_down"})
            picture(folder + QStringLiteral("data3/b/") + QLatin1String(button) + QLatin1String(state) +
                        QStringLiteral(".kiv"),
                    {63, 63});
    }
    picture(folder + QStringLiteral("data3/puzzle.kiv"), {300, 300});
    picture(folder + QStringLiteral("gallery/one.kiv"), {400, 300});
    picture(folder + QStringLiteral("gallery/two.kiv"), {300, 400});
    return folder;
}

void exerciseJunior(const QString& app)
{
    guessWhoJunior1 engine;
    int turns = 0;
    QObject::connect(&engine, &guessWhoJunior1::getaperson, &engine,
                     [&turns](const QString&, const QString&, const QString&, const QString&) { ++turns; });
    QObject::connect(&engine, &guessWhoJunior1::timetick, &engine, [](qint32) {});
    QObject::connect(&engine, &guessWhoJunior1::timeout, &engine, [] {});
    engine.start(app);
    engine.GetPerson();
    (void)engine.guessA();
    (void)engine.guessB();
    (void)engine.guessC();
    engine.startgame();
    std::printf("  guessWhoJunior1: %d turns, score %d, %d seconds left, running %d, high score \"%s\"\n", turns,
                engine.getscore(), engine.timeLeft(), engine.isRunning(), qPrintable(engine.gethiscore().toString()));
}

} // namespace

void exerciseGames(const Title& title)
{
    const QString app = writeGamesTitle(title.appPath + QStringLiteral("games/"));
    PlayingPresenter presenter;
    fake::FakeSoundSystem silence;
    ScopedService<MessagePresenter> answering(presenter);
    ScopedService<SoundSystem> quiet(silence);
    KIVDatabase db;
    db.start(app);

    frmQuiz quiz;
    presenter.play = [&](QDialog&) {
        std::printf("  frmQuiz: \"%s\", unloaded %d\n", qPrintable(quiz.caption(QStringLiteral("Label_question"))),
                    quiz.isUnloaded());
    };
    quiz.start(db, app);

    frmGuessWho guessWho;
    presenter.play = [&](QDialog&) { std::printf("  frmGuessWho: shown, unloaded %d\n", guessWho.isUnloaded()); };
    guessWho.start(db, app, QStringLiteral("ts\\p"), QStringLiteral(".kiv"), QStringLiteral("person"));

    frm8Puzzle puzzle;
    presenter.play = [&](QDialog&) { std::printf("  frm8Puzzle: shown, unloaded %d\n", puzzle.isUnloaded()); };
    puzzle.start(db, app, QStringLiteral("data3\\puzzle.kiv"), 3);

    frmKIVPictures gallery;
    presenter.play = [&](QDialog&) {
        const bool next = gallery.showNextPic();
        const bool previous = gallery.showPrevPic();
        std::printf("  frmKIVPictures: next %d, previous %d\n", next, previous);
    };
    gallery.start(app);
    gallery.showPics({app + QStringLiteral("gallery/one.kiv"), app + QStringLiteral("gallery/two.kiv")}, 1);
    db.closeDB();

    exerciseJunior(app);
    QDir(app).removeRecursively();
}

} // namespace api

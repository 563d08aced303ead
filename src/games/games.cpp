#include "games/games.h"
#include "games/games_p.h"

#include "common/PropertyBag.h"
#include "common/ScopedWindow.h"
#include "common/kivFile.h"
#include "common/kivNumbers.h"
#include "common/kivSort.h"
#include "common/kivapp.h"
#include "content/frmShopWeb.h"
#include "games/GuessWhoPictures.h"
#include "games/Manifests.h"
#include "games/frm8Puzzle.h"
#include "games/frmGuessWho.h"
#include "games/frmKIVPictures.h"
#include "games/frmQuiz.h"
#include "platform/Criteria.h"
#include "platform/KivError.h"
#include "platform/MessagePresenter.h"
#include "platform/Recordset.h"
#include "print/PrintKind.h"
#include "print/frmPrintRoom.h"

#include <QDir>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;

const QString kPuzzlePicture = QStringLiteral("data3\\puzzle.kiv");
const QString kGalleryMarker = QStringLiteral("gallery");

const QList<PersistedProperty>& persisted()
{
    static const QList<PersistedProperty> properties{
        {"shopdir", "shopdir", QStringLiteral("shop\\")},
        {"ShopExt", "ShopExt", QStringLiteral(".htm")},
        {"PicGalleryPath", "PicGalleryPath", QStringLiteral("gallery\\")},
        {"PicGalleryExt", "PicGalleryExt", QStringLiteral(".kiv")},
        {"guesswho_directory", "guesswho_directory", QStringLiteral("ts\\p")},
        {"guesswho_table", "guesswho_table", QStringLiteral("person")},
        {"guesswho_fileext", "guesswho_fileext", QStringLiteral(".kiv")},
    };
    return properties;
}

// Ids name what an entry opens; the print room's entries are 8 to 20.
constexpr qint16 kShop = 1;
constexpr qint16 kSmallPuzzle = 2;
constexpr qint16 kLargePuzzle = 4;
constexpr qint16 kGallery = 5;
constexpr qint16 kGuessWho = 6;
constexpr qint16 kQuiz = 7;
constexpr qint16 kFirstPrintEntry = 8;
constexpr qint16 kLastId = 20;

} // namespace

// The launcher's table, the gallery's marker, and the guess-who game's
// people with each of their pictures.
const TitleManifest::PlacedEntries& manifests::games()
{
    static const TitleManifest::PlacedEntries placedRequirements{
        games::staticMetaObject, [](const PropertyBag& properties, Database* database) {
            const QString gallery = PlacedText(properties, persisted(), "PicGalleryPath");
            const QString people = PlacedText(properties, persisted(), "guesswho_table");
            QList<TitleRequirement> requirements{
                {Kind::Table,
                 QStringLiteral("games"),
                 {QStringLiteral("id"), QStringLiteral("include"), QStringLiteral("printroom"),
                  QStringLiteral("orderid"), QStringLiteral("game")},
                 {},
                 QStringLiteral("the launcher's start fails with the database's error")},
                {Kind::Media,
                 gallery + kGalleryMarker,
                 {},
                 {},
                 QStringLiteral("the title's disc is asked for; without it the gallery does not open"),
                 {},
                 gallery},
                {Kind::Table,
                 people,
                 {QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("imagecount")},
                 {},
                 QStringLiteral("the guess-who window reports an unexpected error and its list of names stays empty")}};
            const QString folder = PlacedText(properties, persisted(), "guesswho_directory");
            const QString extension = PlacedText(properties, persisted(), "guesswho_fileext");
            // Picture numbers have two digits: an absurd count is checked no
            // further than the first number past them.
            constexpr qint32 kMostPictures = 100;
            for (const auto& [id, count] : GuessWhoPictureCounts(database, people)) {
                for (qint32 n = 1; n <= qMin(count, kMostPictures); ++n)
                    requirements.append(
                        {Kind::Media,
                         folder + GuessWhoPictureFile(id, n, extension),
                         {},
                         {},
                         QStringLiteral("the guess-who window asks for the title's disc; without it the game ends"),
                         {},
                         folder});
            }
            return requirements;
        }};
    return placedRequirements;
}

games::games(QWidget* parent) : QWidget(parent), d(std::make_unique<gamesPrivate>())
{
    // The design-time label's size; at run time nothing shows.
    resize(54, 25);
    hide();
    readProperties(MemoryPropertyBag());
}

games::~games()
{
    try {
        d->db_.closeDB();
    } catch (const KivError&) {
    }
}

QVariant games::start(const QVariant& pApppath)
{
    // Every column: showGame reads the print room entries' `game`.
    openGames(pApppath, QStringLiteral("SELECT * FROM games WHERE include <> 0"));
    return {};
}

QVariant games::start2(const QVariant& pApppath, bool pPrintRoom)
{
    openGames(pApppath, pPrintRoom ? QStringLiteral("SELECT * FROM games WHERE include <> 0 AND printroom <> 0 "
                                                    "ORDER BY orderid")
                                   : QStringLiteral("SELECT * FROM games WHERE include <> 0 AND printroom = 0 "
                                                    "ORDER BY orderid"));
    return {};
}

void games::openGames(const QVariant& appPath, const QString& sql)
{
    d->appPath_ = appPath.toString();
    d->db_.start(d->appPath_);
    d->games_ = d->db_.OpenRsFullUpdate(sql);
    d->currentId_ = 0;
    if (d->games_)
        d->currentId_ = ToInteger(ToLong(d->games_->field(QStringLiteral("id"))));
}

QString games::getGameImage() const
{
    return QStringLiteral("icp_") + QString::number(d->currentId_);
}

void games::moveNextGame(QString& sResult)
{
    step(1, sResult);
}

void games::movePrevGame(QString& sResult)
{
    step(-1, sResult);
}

void games::step(int by, QString& sResult)
{
    if (!d->games_)
        return;
    // Twenty steps visit every id from 1 to 20 once, the current one last.
    qint16 id = d->currentId_;
    for (int tries = 0; tries < kLastId; ++tries) {
        id = qint16(id + by);
        if (id > kLastId)
            id = 1;
        else if (id < 1)
            id = kLastId;
        d->games_->findFirst(Criteria::equals(QStringLiteral("id"), int(id)));
        if (!d->games_->noMatch()) {
            d->currentId_ = id;
            sResult = getGameImage();
            return;
        }
    }
}

QVariant games::showGame()
{
    try {
        if (d->currentId_ == kShop)
            showShop();
        else if (d->currentId_ >= kSmallPuzzle && d->currentId_ <= kLargePuzzle)
            show8Puzzle(qint16(d->currentId_ + 1));
        else if (d->currentId_ == kGallery)
            showPictureGallery();
        else if (d->currentId_ == kGuessWho)
            showGuessWho();
        else if (d->currentId_ == kQuiz)
            showQuiz();
        else if (d->currentId_ >= kFirstPrintEntry && d->currentId_ <= kLastId)
            showPrintRoom();
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QStringLiteral("ShowGame"));
    }
    return {};
}

void games::showPrintRoom()
{
    if (!d->games_)
        throw KivError::standard(ErrObjectNotSet);
    const QString game = d->games_->field(QStringLiteral("game")).toString();
    QString kindName = game;
    QString selector;
    if (game.startsWith(QLatin1Char('$'))) {
        kindName = QStringLiteral("$");
        selector = game.mid(1);
    }
    const qint32 kind = PrintKind::numberOf(kindName);
    if (kind == 0) {
        service<MessagePresenter>().showMessage(
            {QString(), QStringLiteral("Invalid calendard type selected - ") + game});
        return;
    }
    ScopedWindow<frmPrintRoom> room(this);
    if (kind == PrintKind::kFixtureList)
        room->selectFixtureMode(d->appPath_, selector);
    room->start(d->appPath_, kind);
}

void games::showLeaguePrintRoom(const QString& pApppath, const QString& sFixtureSelectorString)
{
    ScopedWindow<frmPrintRoom> room(this);
    room->selectFixtureMode(pApppath, sFixtureSelectorString);
    room->start(pApppath, PrintKind::kFixtureList);
}

void games::showQuiz()
{
    KIVDatabase db;
    db.start(d->appPath_);
    ScopedWindow<frmQuiz> window(this);
    window->start(db, d->appPath_);
}

void games::showGuessWho()
{
    KIVDatabase db;
    db.start(d->appPath_);
    ScopedWindow<frmGuessWho> window(this);
    window->start(db, d->appPath_, d->guessWhoDirectory_, d->guessWhoExtension_, d->guessWhoTable_);
}

void games::show8Puzzle(qint16 pSize)
{
    KIVDatabase db;
    db.start(d->appPath_);
    ScopedWindow<frm8Puzzle> window(this);
    window->start(db, d->appPath_, kPuzzlePicture, pSize);
}

void games::showShop()
{
    KIVDatabase db;
    db.start(d->appPath_);
    ScopedWindow<frmShopWeb> window(this);
    window->start(&db, d->appPath_, d->shopDir_, d->shopExt_);
}

void games::showPictureGallery()
{
    const QString marker = ResolveMediaPath(d->db_, d->appPath_, d->galleryPath_, kGalleryMarker);
    if (marker.isEmpty())
        return;
    const QDir folder(marker.left(marker.size() - kGalleryMarker.size()));
    QStringList pictures;
    for (const QString& name : folder.entryList({QStringLiteral("*") + d->galleryExt_}, QDir::Files, QDir::NoSort)) {
        const QString path = ResolveMediaPath(d->db_, d->appPath_, d->galleryPath_, name);
        if (!path.isEmpty())
            pictures.append(path);
    }
    if (pictures.isEmpty())
        return;
    SortStrings(pictures, 0, pictures.size() - 1);
    ScopedWindow<frmKIVPictures> window(this);
    window->start(d->appPath_);
    window->showPics(pictures, 1);
}

void games::setShopdir(const QString& value)
{
    store(d->shopDir_, value, "shopdir");
}

void games::setShopExt(const QString& value)
{
    store(d->shopExt_, value, "ShopExt");
}

void games::setPicGalleryPath(const QString& value)
{
    store(d->galleryPath_, value, "PicGalleryPath");
}

void games::setPicGalleryExt(const QString& value)
{
    store(d->galleryExt_, value, "PicGalleryExt");
}

void games::setGuesswho_directory(const QString& value)
{
    store(d->guessWhoDirectory_, value, "guesswho_directory");
}

void games::setGuesswho_table(const QString& value)
{
    store(d->guessWhoTable_, value, "guesswho_table");
}

void games::setGuesswho_fileext(const QString& value)
{
    store(d->guessWhoExtension_, value, "guesswho_fileext");
}

void games::readProperties(const PropertyBag& bag)
{
    ReadPersistedProperties(*this, bag, persisted());
}

void games::writeProperties(PropertyBag& bag) const
{
    WritePersistedProperties(*this, bag, persisted());
}

template <typename T> void games::store(T& member, const T& value, const char* name)
{
    member = value;
    emit propertyChanged(QString::fromLatin1(name));
}

QString games::shopdir() const
{
    return d->shopDir_;
}

QString games::ShopExt() const
{
    return d->shopExt_;
}

QString games::PicGalleryPath() const
{
    return d->galleryPath_;
}

QString games::PicGalleryExt() const
{
    return d->galleryExt_;
}

QString games::guesswho_directory() const
{
    return d->guessWhoDirectory_;
}

QString games::guesswho_table() const
{
    return d->guessWhoTable_;
}

QString games::guesswho_fileext() const
{
    return d->guessWhoExtension_;
}

qint16 games::currentGameId() const
{
    return d->currentId_;
}

} // namespace kiv

#include "games/guessWhoJunior1.h"
#include "games/guessWhoJunior1_p.h"

#include "common/kivFile.h"
#include "common/kivNumbers.h"
#include "common/kivRegistry.h"
#include "common/kivapp.h"
#include "games/GameRandom.h"
#include "games/Manifests.h"
#include "games/PaddedNumber.h"
#include "games/StoredNumber.h"
#include "platform/Database.h"
#include "platform/KivError.h"
#include "platform/Recordset.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

namespace kiv {

using Person = guessWhoJunior1Private::Person;
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("guessWhoJunior1");
const QStringList kMediaColumns{QStringLiteral("id"), QStringLiteral("mediatype"), QStringLiteral("screenid"),
                                QStringLiteral("mediaid")};

// The title-relative picture of a row of `2media`.
QString pictureFile(const Recordset& media)
{
    return QStringLiteral("2\\") + media.field(QStringLiteral("mediatype")).toString() +
           PaddedNumber(media.field(QStringLiteral("id")), 4) + media.field(QStringLiteral("screenid")).toString() +
           PaddedNumber(media.field(QStringLiteral("mediaid")), 2) + QStringLiteral(".jpg");
}

const QString kHighScore = QStringLiteral("Guessjunior");
constexpr qint32 kTurnSeconds = 30;

} // namespace

// Its tables, and the picture of each person: the first picture row of the
// person in `2media`.
const TitleManifest::PlacedEntries& manifests::guessWhoJunior1()
{
    static const TitleManifest::PlacedEntries placedRequirements{
        guessWhoJunior1::staticMetaObject, [](const PropertyBag&, Database* database) {
            QList<TitleRequirement> requirements{
                {Kind::Table,
                 QStringLiteral("2"),
                 {QStringLiteral("id"), QStringLiteral("Title")},
                 {},
                 QStringLiteral("the unexpected error is reported and no game starts")},
                {Kind::Table,
                 QStringLiteral("2media"),
                 kMediaColumns,
                 {},
                 QStringLiteral("the unexpected error is reported and every turn comes without a picture")}};
            if (!database)
                return requirements;
            try {
                const auto media = database->openRecordset(
                    QStringLiteral("SELECT %1 FROM \"2media\" WHERE mediatype = 'p'").arg(kMediaColumns.join(u',')));
                QSet<QString> people;
                for (; !media->isEOF(); media->moveNext()) {
                    if (!people.contains(media->field(QStringLiteral("id")).toString())) {
                        people.insert(media->field(QStringLiteral("id")).toString());
                        requirements.append({Kind::Picture,
                                             pictureFile(*media),
                                             {},
                                             {},
                                             QStringLiteral("that person's turns come without a picture")});
                    }
                }
            } catch (const KivError&) {
                // The table's own requirement reports it.
            }
            return requirements;
        }};
    return placedRequirements;
}

guessWhoJunior1::guessWhoJunior1(QWidget* parent) : QWidget(parent), d(std::make_unique<guessWhoJunior1Private>())
{
    d->countdown_ = new QTimer(this);
    hide();
    d->countdown_->setObjectName(QStringLiteral("Timer1"));
    d->countdown_->setInterval(1000);
    connect(d->countdown_, &QTimer::timeout, this, &guessWhoJunior1::countdownStep);
}

guessWhoJunior1::~guessWhoJunior1()
{
    storeIfHighScore();
    d->people_.reset();
    d->media_.reset();
}

void guessWhoJunior1::startgame()
{
    start(d->appPath_);
}

QVariant guessWhoJunior1::gethiscore() const
{
    return GetMachineSetting(kHighScore, d->titleKey_);
}

qint32 guessWhoJunior1::guessA()
{
    return guess(0);
}

qint32 guessWhoJunior1::guessB()
{
    return guess(1);
}

qint32 guessWhoJunior1::guessC()
{
    return guess(2);
}

void guessWhoJunior1::start(const QString& appPath)
{
    d->appPath_ = appPath;
    d->db_.start(d->appPath_);
    d->titleKey_ = GetData(d->db_, QStringLiteral("registrypath"));
    d->people_ = openTable(QStringLiteral("2"), {QStringLiteral("id"), QStringLiteral("Title")});
    d->media_ = openTable(QStringLiteral("2media"), kMediaColumns);
    if (d->running_)
        return;
    readPeople();
    if (d->differentNames_ < 3)
        return;
    d->countdown_->setInterval(1000);
    d->countdown_->start();
    d->timeLeft_ = kTurnSeconds;
    d->running_ = true;
    GetPerson();
}

std::unique_ptr<Recordset> guessWhoJunior1::openTable(const QString& table, const QStringList& columns)
{
    auto rs = d->db_.OpenRsFullUpdate(QStringLiteral("SELECT * FROM ") + quoteIdentifier(table));
    if (!rs)
        return nullptr;
    for (const QString& column : columns) {
        if (rs->fieldIndex(column) < 0) {
            // Reported once here, rather than by every turn that reads it.
            ReportUnexpectedError(KivError::standard(ErrItemNotFound), kComponent);
            return nullptr;
        }
    }
    return rs;
}

void guessWhoJunior1::readPeople()
{
    d->persons_.clear();
    d->differentNames_ = 0;
    if (!d->people_ || d->people_->recordCount() == 0)
        return;
    QSet<QString> names;
    try {
        for (d->people_->moveFirst(); !d->people_->isEOF(); d->people_->moveNext()) {
            const QVariant title = d->people_->field(QStringLiteral("Title"));
            d->persons_.append({title.isNull() ? QString() : title.toString(),
                                ToLong(d->people_->field(QStringLiteral("id"))), false});
            names.insert(d->persons_.last().title);
        }
    } catch (const KivError& error) {
        // An id that is no number: no game on these people.
        ReportUnexpectedError(error, kComponent);
        d->persons_.clear();
        return;
    }
    d->differentNames_ = names.size();
}

qint32 guessWhoJunior1::drawIndex() const
{
    return GameRandom::truncated(qint32(d->persons_.size()));
}

bool guessWhoJunior1::everybodyAsked() const
{
    return std::all_of(d->persons_.cbegin(), d->persons_.cend(), [](const Person& p) { return p.asked; });
}

void guessWhoJunior1::GetPerson()
{
    // Without three different names the wrong answers could never be drawn;
    // with everybody asked no draw could find a person.
    if (d->differentNames_ < 3 || everybodyAsked())
        return;
    GameRandom::reseedFromClock();
    const qint32 n = qint32(d->persons_.size());
    qint32 index = drawIndex();
    while (d->persons_[index - 1].asked) {
        if (d->score_ >= n)
            return;
        index = drawIndex();
    }
    Person& person = d->persons_[index - 1];
    person.asked = true;
    d->path_ = d->picturePath(person);
    d->right_ = person.title;
    do
        d->wrong1_ = d->persons_[drawIndex() - 1].title;
    while (d->wrong1_ == d->right_);
    do
        d->wrong2_ = d->persons_[drawIndex() - 1].title;
    while (d->wrong2_ == d->right_ || d->wrong2_ == d->wrong1_);
    d->rightPosition_ = GameRandom::truncated(3) - 1;
    switch (d->rightPosition_) {
    case 0: emit getaperson(d->right_, d->wrong1_, d->wrong2_, d->path_); break;
    case 1: emit getaperson(d->wrong1_, d->right_, d->wrong2_, d->path_); break;
    default: emit getaperson(d->wrong1_, d->wrong2_, d->right_, d->path_); break;
    }
}

QString guessWhoJunior1Private::picturePath(const Person& person)
{
    if (!media_ || media_->recordCount() == 0)
        return {};
    media_->findFirst(Criteria::equals(QStringLiteral("mediatype"), QStringLiteral("p")) &&
                      Criteria::equals(QStringLiteral("id"), person.id));
    // A person without a picture row gets no picture, never the row an
    // earlier search left current.
    if (media_->noMatch())
        return {};
    return LocalPath(appPath_ + pictureFile(*media_));
}

void guessWhoJunior1::countdownStep()
{
    if (d->score_ > d->persons_.size())
        return;
    const QPointer<guessWhoJunior1> alive(this);
    if (d->timeLeft_ != 0) {
        emit timetick(d->timeLeft_);
    } else {
        emit timetick(0);
        if (alive)
            emit timeout();
        if (alive)
            d->countdown_->stop();
    }
    if (alive)
        --d->timeLeft_;
}

void guessWhoJunior1::restartCountdown()
{
    d->countdown_->stop();
    d->timeLeft_ = kTurnSeconds;
    d->countdown_->start();
}

bool guessWhoJunior1::storeIfHighScore()
{
    if (StoredNumber(GetMachineSetting(kHighScore, d->titleKey_)) >= d->score_)
        return false;
    SaveMachineSetting(kHighScore, d->titleKey_, QString::number(d->score_));
    return true;
}

qint32 guessWhoJunior1::guess(qint32 position)
{
    const qint32 n = qint32(d->persons_.size());
    if (d->score_ > n || !d->running_)
        return NoGame;
    qint32 result;
    if (position == d->rightPosition_) {
        ++d->score_;
        if (d->score_ != n) {
            const QPointer<guessWhoJunior1> alive(this);
            restartCountdown();
            countdownStep();
            if (alive)
                GetPerson();
            return RightNextTurn;
        }
        d->countdown_->stop();
        d->timeLeft_ = kTurnSeconds;
        if (position == 0)
            d->countdown_->start();
        const QPointer<guessWhoJunior1> alive(this);
        if (position != 1)
            countdownStep();
        if (!alive)
            return RightLastPerson; // the host ended the engine on the tick
        result = storeIfHighScore() ? NewHighScore : RightLastPerson;
        d->score_ = 0;
    } else {
        result = storeIfHighScore() ? NewHighScore : Wrong;
        d->score_ = 0;
        restartCountdown();
    }
    d->running_ = false;
    return result;
}

qint32 guessWhoJunior1::getscore() const
{
    return d->score_;
}

bool guessWhoJunior1::isRunning() const
{
    return d->running_;
}

qint32 guessWhoJunior1::timeLeft() const
{
    return d->timeLeft_;
}

} // namespace kiv

#include "games/guessWhoJunior1.h"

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

guessWhoJunior1::guessWhoJunior1(QWidget* parent) : QWidget(parent), countdown_(new QTimer(this))
{
    hide();
    countdown_->setObjectName(QStringLiteral("Timer1"));
    countdown_->setInterval(1000);
    connect(countdown_, &QTimer::timeout, this, &guessWhoJunior1::countdownStep);
}

guessWhoJunior1::~guessWhoJunior1()
{
    storeIfHighScore();
    people_.reset();
    media_.reset();
}

void guessWhoJunior1::startgame()
{
    start(appPath_);
}

QVariant guessWhoJunior1::gethiscore() const
{
    return GetMachineSetting(kHighScore, titleKey_);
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
    appPath_ = appPath;
    db_.start(appPath_);
    titleKey_ = GetData(db_, QStringLiteral("registrypath"));
    people_ = openTable(QStringLiteral("2"), {QStringLiteral("id"), QStringLiteral("Title")});
    media_ = openTable(QStringLiteral("2media"), kMediaColumns);
    if (running_)
        return;
    readPeople();
    if (differentNames_ < 3)
        return;
    countdown_->setInterval(1000);
    countdown_->start();
    timeLeft_ = kTurnSeconds;
    running_ = true;
    GetPerson();
}

std::unique_ptr<Recordset> guessWhoJunior1::openTable(const QString& table, const QStringList& columns)
{
    auto rs = db_.OpenRsFullUpdate(QStringLiteral("SELECT * FROM ") + quoteIdentifier(table));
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
    persons_.clear();
    differentNames_ = 0;
    if (!people_ || people_->recordCount() == 0)
        return;
    QSet<QString> names;
    try {
        for (people_->moveFirst(); !people_->isEOF(); people_->moveNext()) {
            const QVariant title = people_->field(QStringLiteral("Title"));
            persons_.append(
                {title.isNull() ? QString() : title.toString(), ToLong(people_->field(QStringLiteral("id"))), false});
            names.insert(persons_.last().title);
        }
    } catch (const KivError& error) {
        // An id that is no number: no game on these people.
        ReportUnexpectedError(error, kComponent);
        persons_.clear();
        return;
    }
    differentNames_ = names.size();
}

qint32 guessWhoJunior1::drawIndex() const
{
    return GameRandom::truncated(qint32(persons_.size()));
}

bool guessWhoJunior1::everybodyAsked() const
{
    return std::all_of(persons_.cbegin(), persons_.cend(), [](const Person& p) { return p.asked; });
}

void guessWhoJunior1::GetPerson()
{
    // Without three different names the wrong answers could never be drawn;
    // with everybody asked no draw could find a person.
    if (differentNames_ < 3 || everybodyAsked())
        return;
    GameRandom::reseedFromClock();
    const qint32 n = qint32(persons_.size());
    qint32 index = drawIndex();
    while (persons_[index - 1].asked) {
        if (score_ >= n)
            return;
        index = drawIndex();
    }
    Person& person = persons_[index - 1];
    person.asked = true;
    path_ = picturePath(person);
    right_ = person.title;
    do
        wrong1_ = persons_[drawIndex() - 1].title;
    while (wrong1_ == right_);
    do
        wrong2_ = persons_[drawIndex() - 1].title;
    while (wrong2_ == right_ || wrong2_ == wrong1_);
    rightPosition_ = GameRandom::truncated(3) - 1;
    switch (rightPosition_) {
    case 0: emit getaperson(right_, wrong1_, wrong2_, path_); break;
    case 1: emit getaperson(wrong1_, right_, wrong2_, path_); break;
    default: emit getaperson(wrong1_, wrong2_, right_, path_); break;
    }
}

QString guessWhoJunior1::picturePath(const Person& person)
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
    if (score_ > persons_.size())
        return;
    const QPointer<guessWhoJunior1> alive(this);
    if (timeLeft_ != 0) {
        emit timetick(timeLeft_);
    } else {
        emit timetick(0);
        if (alive)
            emit timeout();
        if (alive)
            countdown_->stop();
    }
    if (alive)
        --timeLeft_;
}

void guessWhoJunior1::restartCountdown()
{
    countdown_->stop();
    timeLeft_ = kTurnSeconds;
    countdown_->start();
}

bool guessWhoJunior1::storeIfHighScore()
{
    if (StoredNumber(GetMachineSetting(kHighScore, titleKey_)) >= score_)
        return false;
    SaveMachineSetting(kHighScore, titleKey_, QString::number(score_));
    return true;
}

qint32 guessWhoJunior1::guess(qint32 position)
{
    const qint32 n = qint32(persons_.size());
    if (score_ > n || !running_)
        return NoGame;
    qint32 result;
    if (position == rightPosition_) {
        ++score_;
        if (score_ != n) {
            const QPointer<guessWhoJunior1> alive(this);
            restartCountdown();
            countdownStep();
            if (alive)
                GetPerson();
            return RightNextTurn;
        }
        countdown_->stop();
        timeLeft_ = kTurnSeconds;
        if (position == 0)
            countdown_->start();
        const QPointer<guessWhoJunior1> alive(this);
        if (position != 1)
            countdownStep();
        if (!alive)
            return RightLastPerson; // the host ended the engine on the tick
        result = storeIfHighScore() ? NewHighScore : RightLastPerson;
        score_ = 0;
    } else {
        result = storeIfHighScore() ? NewHighScore : Wrong;
        score_ = 0;
        restartCountdown();
    }
    running_ = false;
    return result;
}

} // namespace kiv

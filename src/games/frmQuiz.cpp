#include "games/frmQuiz.h"
#include "games/frmQuiz_p.h"

#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "common/kivNumbers.h"
#include "common/kivRegistry.h"
#include "common/kivScrollbox.h"
#include "common/kivapp.h"
#include "games/GameRandom.h"
#include "games/GameRequirements.h"
#include "games/GamesConsole.h"
#include "games/Manifests.h"
#include "games/StoredNumber.h"
#include "platform/KivError.h"

#include <QLabel>
#include <limits>

namespace kiv {

using Question = frmQuizPrivate::Question;
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frmQuiz");
const QString kRightSetting = QStringLiteral("QuizRight");
const QString kWrongSetting = QStringLiteral("QuizWrong");
const QString kLevelSetting = QStringLiteral("QuizLevel");

// The level a key of the level list names, or 0 for a key that names none
// (not a number, or out of range).
qint16 levelOf(const QString& key)
{
    bool ok = false;
    const double value = key.trimmed().toDouble(&ok);
    if (!ok)
        return 0;
    try {
        return ToInteger(value);
    } catch (const KivError&) {
        return 0;
    }
}

QString cellText(const Recordset& rs, const char* column)
{
    const QVariant value = rs.field(QLatin1String(column));
    return value.isNull() ? QString() : value.toString();
}

} // namespace

const TitleManifest::Entries& manifests::frmQuiz()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("frmQuiz"),
        {
            {Kind::Table,
             QStringLiteral("quiz"),
             {QStringLiteral("quizlevel"), QStringLiteral("questionid"), QStringLiteral("question"),
              QStringLiteral("Right"), QStringLiteral("wrong1"), QStringLiteral("wrong2")},
             kComponent,
             QStringLiteral("the unexpected error is reported and the level list stays empty")},
            {Kind::Text,
             QStringLiteral("ax_frmQuiz_levels"),
             {},
             kComponent,
             QStringLiteral("the caption above the level list reads \"Level\"")},
            GameText(kComponent, "ax_frmQuiz_reset"),
            GameText(kComponent, "ax_frmQuiz_selectlevel"),
            GameText(kComponent, "ax_frmQuiz_level"),
            GameText(kComponent, "ax_frmQuiz_highest_level"),
            GameText(kComponent, "ax_frmQuiz_rightsofarcurrent"),
            GameText(kComponent, "ax_frmQuiz_rightsofar"),
            GameText(kComponent, "ax_frmQuiz_nolevel"),
            GameText(kComponent, "ax_frmQuiz_changelevel"),
            GameText(kComponent, "ax_frmQuiz_wrong"),
            GameText(kComponent, "ax_frmQuiz_finished"),
            GameText(kComponent, "ax_frmQuiz_congrats"),
            GameText(kComponent, "ax_frmQuiz_zero"),
            GameSound(kComponent, "sc7_s07"),
        }};
    return requirements;
}

frmQuiz::frmQuiz(QWidget* owner) : GameWindow(owner), d(std::make_unique<frmQuizPrivate>())
{
    setWindowTitle(QStringLiteral("Quiz"));
    d->levels_ = new kivScrollbox(this);
    d->levels_->setObjectName(QStringLiteral("scroll_level"));
    d->levels_->setGeometry(80, 152, 49, 89);
    connect(d->levels_, &kivScrollbox::Chosen, this, &frmQuiz::levelChosen);
    d->levelsCaption_ = addTextLabel("Label1", {80, 128, 49, 25}, 9.75, true, Qt::AlignHCenter | Qt::AlignTop);
    d->question_ = addTextLabel("Label_question", {200, 56, 305, 97}, 9.75, true, Qt::AlignLeft | Qt::AlignTop);
    for (int line = 1; line <= 3; ++line) {
        const QByteArray name = "Label_answer" + QByteArray::number(line);
        QLabel* answer = addPanelLabel(name.constData(), {200, 136 + 32 * line, 305, 17}, 9, true, Qt::AlignCenter);
        onClick(answer, [this, line] { answerClicked(line); });
        d->answers_[std::size_t(line - 1)] = answer;
    }
    d->status_ = addPanelLabel("Label_highestlevel", {200, 296, 305, 65}, 9.75, true, Qt::AlignCenter);
    d->reset_ = addPanelLabel("Label_reset", {200, 360, 305, 17}, 9, false, Qt::AlignRight | Qt::AlignVCenter);
    QFont italic = d->reset_->font();
    italic.setItalic(true);
    d->reset_->setFont(italic);
    onClick(d->status_, [this] { reset(); });
    onClick(d->reset_, [this] { reset(); });
    addCloseButton(GamesConsole::kCloseAt);
}

frmQuiz::~frmQuiz() = default;

void frmQuiz::start(KIVDatabase& pDB, const QString& pApppath)
{
    d->db_ = &pDB;
    setAppPath(pApppath);
    d->titleKey_ = GetRegistryPath(pDB);
    d->highestLevel_ = StoredNumber(GetUserSetting(kLevelSetting, d->titleKey_));
    loadSkin(GamesConsole::kBackground, {{QStringLiteral("close_up"), GamesConsole::kCloseUp},
                                         {QStringLiteral("close_down"), GamesConsole::kCloseDown}});
    button(QStringLiteral("close"))->showUp();
    setCaption(d->reset_, text("ax_frmQuiz_reset"));
    setCaption(d->levelsCaption_, GetString(pDB, QStringLiteral("ax_frmQuiz_levels"), QStringLiteral("Level")));
    showLevelSelection();
    showModal();
}

QString frmQuiz::text(const char* id) const
{
    return GetString(*d->db_, QLatin1String(id));
}

void frmQuiz::showLevelSelection()
{
    // "-1" as a caption: no level is called that, so the highlight goes.
    d->levels_->selectItem(QStringLiteral("-1"), false);
    d->levels_->clear();
    if (d->highestLevel_ == 0)
        d->highestLevel_ = 1;
    refreshStatus();
    if (auto rs = d->db_->OpenRsFullUpdate(QStringLiteral("SELECT DISTINCT quizlevel FROM quiz ORDER BY quizlevel"))) {
        for (; !rs->isEOF(); rs->moveNext()) {
            const QString level = cellText(*rs, "quizlevel");
            d->levels_->add(level, level, 2, false);
        }
        d->levels_->draw_items();
    }
    setCaption(d->question_, text("ax_frmQuiz_selectlevel"));
    for (QLabel* answer : d->answers_)
        answer->hide();
    d->currentLevel_ = 0;
}

void frmQuiz::refreshStatus()
{
    QString current = text("ax_frmQuiz_rightsofarcurrent");
    QString allTime = text("ax_frmQuiz_rightsofar");
    const QString allRight = QString::number(StoredNumber(GetUserSetting(kRightSetting, d->titleKey_)));
    const QString allWrong = QString::number(StoredNumber(GetUserSetting(kWrongSetting, d->titleKey_)));
    const QStringList lines{
        text("ax_frmQuiz_level") + QLatin1Char(' ') + QString::number(d->currentLevel_),
        text("ax_frmQuiz_highest_level") + QLatin1Char(' ') + QString::number(qint64(d->highestLevel_) - 1),
        FillPlaceholders(current, QString::number(d->currentRight_), QString::number(d->currentWrong_)),
        FillPlaceholders(allTime, allRight, allWrong),
    };
    setCaption(d->status_, lines.join(QStringLiteral("\r\n")));
}

void frmQuiz::levelChosen(const QString& key)
{
    const qint16 level = levelOf(key);
    if (level == 0)
        return;
    if (!mayChangeTo(level)) {
        // The list shows the level being played again (none while choosing).
        d->levels_->selectItem(QString::number(d->currentLevel_), true, false);
        return;
    }
    d->currentLevel_ = level;
    loadQuestions();
    if (d->questions_.isEmpty()) {
        // Only a table changed under the list has a level without questions.
        showLevelSelection();
        return;
    }
    refreshStatus();
    askQuestion();
    for (QLabel* answer : d->answers_)
        answer->show();
}

bool frmQuiz::mayChangeTo(qint16 level)
{
    if (level == d->currentLevel_)
        return false;
    if (level > d->highestLevel_) {
        tell(text("ax_frmQuiz_nolevel"));
        return false;
    }
    return d->currentLevel_ < 1 || ask(text("ax_frmQuiz_changelevel"));
}

void frmQuiz::loadQuestions()
{
    d->questions_.clear();
    auto rs = d->db_->OpenRsFullUpdate(QStringLiteral("SELECT question, \"Right\", wrong1, wrong2 FROM quiz "
                                                      "WHERE quizlevel = ? ORDER BY questionid"),
                                       {int(d->currentLevel_)});
    if (!rs)
        return;
    for (; !rs->isEOF(); rs->moveNext())
        d->questions_.append(
            {cellText(*rs, "question"), cellText(*rs, "Right"), cellText(*rs, "wrong1"), cellText(*rs, "wrong2")});
}

void frmQuiz::askQuestion()
{
    d->currentQuestion_ = qint16(GameRandom::truncated(qint32(d->questions_.size())));
    d->rightPosition_ = qint16(GameRandom::truncated(3));
    Question& asked = d->questions_[d->currentQuestion_ - 1];
    if (GameRandom::truncated(2) == 1)
        std::swap(asked.wrong1, asked.wrong2);
    const bool testing = GetUserSetting(QStringLiteral("Testing"), kGlobalKey) == QLatin1String("Yes");
    setCaption(d->question_, asked.question);
    // The wrong answers fill the other two lines from the top, first wrong
    // answer first.
    const QString* wrong[] = {&asked.wrong1, &asked.wrong2};
    int nextWrong = 0;
    for (int line = 1; line <= 3; ++line) {
        QLabel* answer = d->answers_[std::size_t(line - 1)];
        if (line == d->rightPosition_)
            setCaption(answer, (testing ? QStringLiteral("*") : QString()) + asked.right);
        else
            setCaption(answer, *wrong[nextWrong++]);
    }
}

void frmQuiz::answerClicked(int line)
{
    if (d->currentLevel_ == 0 || d->questions_.isEmpty())
        return;
    if (line == d->rightPosition_)
        rightAnswer();
    else
        wrongAnswer();
}

void frmQuiz::rightAnswer()
{
    if (d->questions_.size() > 1) {
        countAnswer(true);
        playSound(QStringLiteral("g1_s03"));
        d->questions_.removeAt(d->currentQuestion_ - 1);
        askQuestion();
        return;
    }
    playSound(QStringLiteral("sc7_s02"));
    tell(text(d->levels_->count() == d->currentLevel_ ? "ax_frmQuiz_congrats" : "ax_frmQuiz_finished"));
    countAnswer(true);
    if (d->currentLevel_ == d->highestLevel_ && d->highestLevel_ < std::numeric_limits<qint32>::max()) {
        ++d->highestLevel_;
        SaveUserSetting(kLevelSetting, d->titleKey_, QString::number(d->highestLevel_));
    }
    showLevelSelection();
}

void frmQuiz::wrongAnswer()
{
    playSound(QStringLiteral("sc7_s07"));
    tell(text("ax_frmQuiz_wrong"));
    countAnswer(false);
    showLevelSelection();
}

void frmQuiz::countAnswer(bool right)
{
    ++(right ? d->currentRight_ : d->currentWrong_);
    const QString& setting = right ? kRightSetting : kWrongSetting;
    SaveUserSetting(setting, d->titleKey_, NextStoredCount(GetUserSetting(setting, d->titleKey_)));
    refreshStatus();
}

void frmQuiz::reset()
{
    if (!ask(text("ax_frmQuiz_zero")))
        return;
    d->currentRight_ = 0;
    d->currentWrong_ = 0;
    d->highestLevel_ = 1;
    SaveUserSetting(kLevelSetting, d->titleKey_, QStringLiteral("1"));
    SaveUserSetting(kWrongSetting, d->titleKey_, QString());
    SaveUserSetting(kRightSetting, d->titleKey_, QString());
    refreshStatus();
}

} // namespace kiv

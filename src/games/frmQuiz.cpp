#include "games/frmQuiz.h"

#include "common/KIVDatabase.h"
#include "common/PictureButton.h"
#include "common/TitleManifest.h"
#include "common/kivNumbers.h"
#include "common/kivRegistry.h"
#include "common/kivScrollbox.h"
#include "common/kivapp.h"
#include "games/GameRandom.h"
#include "games/GameRequirements.h"
#include "games/GamesConsole.h"
#include "games/StoredNumber.h"
#include "platform/KivError.h"

#include <QLabel>
#include <limits>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frmQuiz");
const QString kRightSetting = QStringLiteral("QuizRight");
const QString kWrongSetting = QStringLiteral("QuizWrong");
const QString kLevelSetting = QStringLiteral("QuizLevel");

const TitleManifest::Entries requirements{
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

frmQuiz::frmQuiz(QWidget* owner) : GameWindow(owner)
{
    setWindowTitle(QStringLiteral("Quiz"));
    levels_ = new kivScrollbox(this);
    levels_->setObjectName(QStringLiteral("scroll_level"));
    levels_->setGeometry(80, 152, 49, 89);
    connect(levels_, &kivScrollbox::Chosen, this, &frmQuiz::levelChosen);
    levelsCaption_ = addTextLabel("Label1", {80, 128, 49, 25}, 9.75, true, Qt::AlignHCenter | Qt::AlignTop);
    question_ = addTextLabel("Label_question", {200, 56, 305, 97}, 9.75, true, Qt::AlignLeft | Qt::AlignTop);
    for (int line = 1; line <= 3; ++line) {
        const QByteArray name = "Label_answer" + QByteArray::number(line);
        QLabel* answer = addPanelLabel(name.constData(), {200, 136 + 32 * line, 305, 17}, 9, true, Qt::AlignCenter);
        onClick(answer, [this, line] { answerClicked(line); });
        answers_[std::size_t(line - 1)] = answer;
    }
    status_ = addPanelLabel("Label_highestlevel", {200, 296, 305, 65}, 9.75, true, Qt::AlignCenter);
    reset_ = addPanelLabel("Label_reset", {200, 360, 305, 17}, 9, false, Qt::AlignRight | Qt::AlignVCenter);
    QFont italic = reset_->font();
    italic.setItalic(true);
    reset_->setFont(italic);
    onClick(status_, [this] { reset(); });
    onClick(reset_, [this] { reset(); });
    addCloseButton(GamesConsole::kCloseAt);
}

frmQuiz::~frmQuiz() = default;

void frmQuiz::start(KIVDatabase& pDB, const QString& pApppath)
{
    db_ = &pDB;
    setAppPath(pApppath);
    titleKey_ = GetRegistryPath(pDB);
    highestLevel_ = StoredNumber(GetUserSetting(kLevelSetting, titleKey_));
    loadSkin(GamesConsole::kBackground, {{QStringLiteral("close_up"), GamesConsole::kCloseUp},
                                         {QStringLiteral("close_down"), GamesConsole::kCloseDown}});
    button(QStringLiteral("close"))->showUp();
    setCaption(reset_, text("ax_frmQuiz_reset"));
    setCaption(levelsCaption_, GetString(pDB, QStringLiteral("ax_frmQuiz_levels"), QStringLiteral("Level")));
    showLevelSelection();
    showModal();
}

QString frmQuiz::text(const char* id) const
{
    return GetString(*db_, QLatin1String(id));
}

void frmQuiz::showLevelSelection()
{
    // "-1" as a caption: no level is called that, so the highlight goes.
    levels_->selectItem(QStringLiteral("-1"), false);
    levels_->clear();
    if (highestLevel_ == 0)
        highestLevel_ = 1;
    refreshStatus();
    if (auto rs = db_->OpenRsFullUpdate(QStringLiteral("SELECT DISTINCT quizlevel FROM quiz ORDER BY quizlevel"))) {
        for (; !rs->isEOF(); rs->moveNext()) {
            const QString level = cellText(*rs, "quizlevel");
            levels_->add(level, level, 2, false);
        }
        levels_->draw_items();
    }
    setCaption(question_, text("ax_frmQuiz_selectlevel"));
    for (QLabel* answer : answers_)
        answer->hide();
    currentLevel_ = 0;
}

void frmQuiz::refreshStatus()
{
    QString current = text("ax_frmQuiz_rightsofarcurrent");
    QString allTime = text("ax_frmQuiz_rightsofar");
    const QString allRight = QString::number(StoredNumber(GetUserSetting(kRightSetting, titleKey_)));
    const QString allWrong = QString::number(StoredNumber(GetUserSetting(kWrongSetting, titleKey_)));
    const QStringList lines{
        text("ax_frmQuiz_level") + QLatin1Char(' ') + QString::number(currentLevel_),
        text("ax_frmQuiz_highest_level") + QLatin1Char(' ') + QString::number(qint64(highestLevel_) - 1),
        FillPlaceholders(current, QString::number(currentRight_), QString::number(currentWrong_)),
        FillPlaceholders(allTime, allRight, allWrong),
    };
    setCaption(status_, lines.join(QStringLiteral("\r\n")));
}

void frmQuiz::levelChosen(const QString& key)
{
    const qint16 level = levelOf(key);
    if (level == 0)
        return;
    if (!mayChangeTo(level)) {
        // The list shows the level being played again (none while choosing).
        levels_->selectItem(QString::number(currentLevel_), true, false);
        return;
    }
    currentLevel_ = level;
    loadQuestions();
    if (questions_.isEmpty()) {
        // Only a table changed under the list has a level without questions.
        showLevelSelection();
        return;
    }
    refreshStatus();
    askQuestion();
    for (QLabel* answer : answers_)
        answer->show();
}

bool frmQuiz::mayChangeTo(qint16 level)
{
    if (level == currentLevel_)
        return false;
    if (level > highestLevel_) {
        tell(text("ax_frmQuiz_nolevel"));
        return false;
    }
    return currentLevel_ < 1 || ask(text("ax_frmQuiz_changelevel"));
}

void frmQuiz::loadQuestions()
{
    questions_.clear();
    auto rs = db_->OpenRsFullUpdate(QStringLiteral("SELECT question, \"Right\", wrong1, wrong2 FROM quiz "
                                                   "WHERE quizlevel = ? ORDER BY questionid"),
                                    {int(currentLevel_)});
    if (!rs)
        return;
    for (; !rs->isEOF(); rs->moveNext())
        questions_.append(
            {cellText(*rs, "question"), cellText(*rs, "Right"), cellText(*rs, "wrong1"), cellText(*rs, "wrong2")});
}

void frmQuiz::askQuestion()
{
    currentQuestion_ = qint16(GameRandom::truncated(qint32(questions_.size())));
    rightPosition_ = qint16(GameRandom::truncated(3));
    Question& asked = questions_[currentQuestion_ - 1];
    if (GameRandom::truncated(2) == 1)
        std::swap(asked.wrong1, asked.wrong2);
    const bool testing = GetUserSetting(QStringLiteral("Testing"), kGlobalKey) == QLatin1String("Yes");
    setCaption(question_, asked.question);
    // The wrong answers fill the other two lines from the top, first wrong
    // answer first.
    const QString* wrong[] = {&asked.wrong1, &asked.wrong2};
    int nextWrong = 0;
    for (int line = 1; line <= 3; ++line) {
        QLabel* answer = answers_[std::size_t(line - 1)];
        if (line == rightPosition_)
            setCaption(answer, (testing ? QStringLiteral("*") : QString()) + asked.right);
        else
            setCaption(answer, *wrong[nextWrong++]);
    }
}

void frmQuiz::answerClicked(int line)
{
    if (currentLevel_ == 0 || questions_.isEmpty())
        return;
    if (line == rightPosition_)
        rightAnswer();
    else
        wrongAnswer();
}

void frmQuiz::rightAnswer()
{
    if (questions_.size() > 1) {
        countAnswer(true);
        playSound(QStringLiteral("g1_s03"));
        questions_.removeAt(currentQuestion_ - 1);
        askQuestion();
        return;
    }
    playSound(QStringLiteral("sc7_s02"));
    tell(text(levels_->count() == currentLevel_ ? "ax_frmQuiz_congrats" : "ax_frmQuiz_finished"));
    countAnswer(true);
    if (currentLevel_ == highestLevel_ && highestLevel_ < std::numeric_limits<qint32>::max()) {
        ++highestLevel_;
        SaveUserSetting(kLevelSetting, titleKey_, QString::number(highestLevel_));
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
    ++(right ? currentRight_ : currentWrong_);
    const QString& setting = right ? kRightSetting : kWrongSetting;
    SaveUserSetting(setting, titleKey_, NextStoredCount(GetUserSetting(setting, titleKey_)));
    refreshStatus();
}

void frmQuiz::reset()
{
    if (!ask(text("ax_frmQuiz_zero")))
        return;
    currentRight_ = 0;
    currentWrong_ = 0;
    highestLevel_ = 1;
    SaveUserSetting(kLevelSetting, titleKey_, QStringLiteral("1"));
    SaveUserSetting(kWrongSetting, titleKey_, QString());
    SaveUserSetting(kRightSetting, titleKey_, QString());
    refreshStatus();
}

} // namespace kiv

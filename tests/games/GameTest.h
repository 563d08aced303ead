#pragma once

// The fixture of the games' tests: a title with the games' skin, texts and
// settings key, recorded window sounds, scripted random draws, no optical
// drives, and modal windows driven by code. Without the message box's skin
// the games' messages reach the presenter as plain messages, which the
// tests read and answer there.
#include "common/KIVDatabase.h"
#include "games/GameRandom.h"
#include "games/GameWindow.h"
#include "platform/fake/FakeDrives.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"

#include <QLabel>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

#include <ostream>

// Texts in failure messages as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kiv::test {

inline const QString kGamesKey = QStringLiteral("Software\\Orvane Darive\\Games Test");

// Draws that a test scripts one by one; once the script is used up every
// draw gives `fallback`.
class ScriptedRandom : public RandomSource {
public:
    double next() override
    {
        ++draws;
        if (values.empty())
            return fallback;
        const double value = values.front();
        values.pop_front();
        return value;
    }
    void seedFromClock() override { ++reseeds; }

    // The number that makes GameRandom::truncated(count) give `result`.
    void truncated(int result, int count) { values.push_back((result - 0.5) / count); }
    // The number that makes GameRandom::rounded(count) give `result`.
    void rounded(int result, int count) { values.push_back(count > 1 ? double(result - 1) / (count - 1) : 0.0); }

    std::deque<double> values;
    double fallback = 0;
    int draws = 0;
    int reseeds = 0;
};

class GameTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        title->addData(QStringLiteral("registrypath"), kGamesKey);
        installService<Drives>(&drives);
    }
    void TearDown() override
    {
        installService<Drives>(nullptr);
        KivTest::TearDown();
    }

    QString app() const { return title->appPath(); }

    template <std::size_t N> void addTexts(const std::pair<const char*, const char*> (&texts)[N]) const
    {
        for (const auto& [id, text] : texts)
            title->addText(QLatin1String(id), QLatin1String(text));
    }

    // The background and close button of the games' console.
    void writeGamesSkin() const
    {
        title->writeFile(QStringLiteral("data3\\ax_console_7_games.kiv"), pngPicture({576, 496}, Qt::darkGreen));
        title->writeFile(QStringLiteral("data3\\b\\c7_b1_up.kiv"), pngPicture({63, 64}, Qt::red));
        title->writeFile(QStringLiteral("data3\\b\\c7_b1_down.kiv"), pngPicture({63, 64}, Qt::darkRed));
    }

    // Run `play` on each game window the presenter is asked to show.
    void whenShown(std::function<void(QDialog&)> play) { presenter_.onModal = std::move(play); }

    // The texts of the plain messages so far.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message& m : presenter_.messages)
            texts.append(m.text);
        return texts;
    }
    // Answer the next questions, in order (Ok is "yes").
    void answer(std::initializer_list<MessageAnswer> answers)
    {
        presenter_.answers.insert(presenter_.answers.end(), answers);
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5)); }
    template <class Widget = QWidget> static Widget* child(const QObject& window, const char* name)
    {
        auto* found = window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<TestTitle> title;
    RecordedButtonSounds sounds;
    ScriptedRandom random;
    ScopedRandomSource scripted{random};
    fake::FakeDrives drives;
};

} // namespace kiv::test

#pragma once

// The fixture of the dialog tests: a title with the dialog skin, texts and
// settings key, recorded button sounds, and modal windows answered by code.
#include "common/KivWindow.h"
#include "support/KivTest.h"
#include "support/SkinPictures.h"
#include "support/TestTitle.h"

#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

namespace kiv::test {

inline const QString kKey = QStringLiteral("Software\\Orvane Darive\\Test Title");

class DialogTest : public KivTest {
protected:
    void SetUp() override
    {
        KivTest::SetUp();
        title = std::make_unique<TestTitle>(tempPath(QStringLiteral("title")));
        writeDialogSkin(*title);
        title->addData(QStringLiteral("registrypath"), kKey);
        title->addText(QStringLiteral("ax_frm_GuideJump_text"), QStringLiteral("Go to the guide?"));
        title->addText(QStringLiteral("ax_frm_GuideJump_check"), QStringLiteral("Do not ask again"));
    }

    QString app() const { return title->appPath(); }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, {5, 5}); }

    // Answer each modal window with `act`, after recording what it showed.
    void answerWith(std::function<void(KivWindow&)> act)
    {
        presenter_.onModal = [this, act](QDialog& d) {
            auto& window = dynamic_cast<KivWindow&>(d);
            if (auto* label = window.findChild<QLabel*>(QStringLiteral("Label_text")))
                shownTexts.append(label->text());
            act(window);
        };
    }

    std::unique_ptr<TestTitle> title;
    RecordedButtonSounds sounds;
    QStringList shownTexts;
};

} // namespace kiv::test

#pragma once

// The private part of guessWhoJunior1, for the library and its tests only.
#include "games/guessWhoJunior1.h"

namespace kiv {

class guessWhoJunior1Private {
public:
    static guessWhoJunior1Private& of(guessWhoJunior1& control) { return *control.d; }
    static const guessWhoJunior1Private& of(const guessWhoJunior1& control) { return *control.d; }

    struct Person {
        QString title;
        qint32 id;
        bool asked;
    };

    QString picturePath(const Person& person);

    QString appPath_;
    KIVDatabase db_;
    QString titleKey_;
    std::unique_ptr<Recordset> people_;
    std::unique_ptr<Recordset> media_;
    QList<Person> persons_;
    qsizetype differentNames_ = 0;
    QString right_;
    QString wrong1_;
    QString wrong2_;
    QString path_;
    qint32 rightPosition_ = 0; // 0: answer A, 1: B, 2: C
    qint32 score_ = 0;
    qint32 timeLeft_ = 30;
    bool running_ = false;
    // "Timer1": the countdown, 1000 ms.
    QTimer* countdown_;
};

} // namespace kiv

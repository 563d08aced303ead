#pragma once

// The private part of frmGuideJump, for the library and its tests only.
#include "common/frmGuideJump.h"

namespace kiv {

class frmGuideJumpPrivate {
public:
    static frmGuideJumpPrivate& of(frmGuideJump& control) { return *control.d; }
    static const frmGuideJumpPrivate& of(const frmGuideJump& control) { return *control.d; }

    QLabel* text_;
    QLabel* check_;
    QLabel* checkLabel_;
    QString settingName_;
    QString titleKey_;
    bool checked_ = false;
    bool guide_ = false;
};

} // namespace kiv

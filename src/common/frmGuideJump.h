#pragma once

#include "../platform/KivExport.h"
#include <memory>

#include "KivWindow.h"

class QLabel;

namespace kiv {

class frmGuideJumpPrivate;

// The prompt that offers to jump to the title's guide for a console of the
// host's screen, with a check box that stops it asking for that console in
// every later run ("GuideJump<console>" = "False" for the user).
class KIV_EXPORT frmGuideJump : public KivWindow {
    Q_OBJECT
    Q_PROPERTY(bool bGuide READ bGuide)
public:
    explicit frmGuideJump(QWidget* owner = nullptr);
    ~frmGuideJump() override;

    // Ask, modally, unless the user has switched the prompt off for the
    // console, in which case nothing is shown and bGuide() is false.
    // KivError when a skin picture cannot be loaded.
    void start(const QString& appPath, qint16 consoleId);

    // The user chose to go to the guide.
    bool bGuide() const;

    bool isChecked() const;

protected:
    // Enter answers OK, Escape cancel.
    void enterPressed() override;
    void escapePressed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(bool guide);
    void showCheck();

    friend class frmGuideJumpPrivate;
    std::unique_ptr<frmGuideJumpPrivate> const d;
};

} // namespace kiv

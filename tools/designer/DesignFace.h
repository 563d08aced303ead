#pragma once

#include <QObject>
#include <QString>

namespace kiv::designer {

// How a control looks on a form in Qt Designer where it would show nothing
// of its own: it has no title folder there, so no skin, no picture and no
// text. The face is painted over the control for Designer alone; a screen
// loaded by a host never gets one.
class DesignFace : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        None,    // the control draws itself well enough
        Caption, // a black box with the control's name in white (controls invisible at run time)
        Magenta, // the control's shape in magenta (a button without its pictures)
        List,    // a few rows beside a scroll bar, under the control's name (a list without its items)
    };

    // Give `control` its face; the face belongs to the control. A control
    // hidden at run time is shown on the form.
    static void give(QWidget& control, Kind kind, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DesignFace(QWidget& control, Kind kind, const QString& caption);

    Kind kind_;
    QString caption_;
};

} // namespace kiv::designer

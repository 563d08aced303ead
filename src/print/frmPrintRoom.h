#pragma once

#include "../platform/KivExport.h"

#include "../common/KIVDatabase.h"
#include "../common/KivWindow.h"

#include <QColor>
#include <QImage>
#include <memory>
#include <optional>

class QLabel;
class QTextEdit;

namespace kiv {

class frmPrintRoomPrivate;

class DrawingContext;
class PreviewBox;
class Recordset;
class kivButton;
class kivScrollbox;
struct PageContent;
struct PrintKind;

// The print room: the modal window in which the user makes a page to print
// on one of the title's backgrounds (or a picture of their own, or none): a
// year or month calendar, a greeting card with a message, a poster, a
// T-shirt transfer or a fixture list of the club. It shows a live preview
// of the page and prints it on the printer the user chooses. Nothing is
// kept between openings.
//
// The backgrounds of a kind are the files of its folder in the title's
// "print" folder (found by its marker file "installed.txt", on the hard disk
// or on the title's disc), listed by name and captioned from the content
// table `printcenter` in the language of the machine setting "Language".
//
// Its parts, for a host that reaches them by objectName (findChild): the
// kivScrollbox lists "scroll_bg" (the backgrounds), "kivScrollbox_month"
// and "kivScrollbox_year"; the kivButtons "kivButton_print",
// "kivButton_font", "kivButton_close" and "kivButton_reverse"; the
// message's QTextEdit "Text_message".
class KIV_EXPORT frmPrintRoom : public KivWindow {
    Q_OBJECT
public:
    static constexpr QSize kSize{576, 496};

    explicit frmPrintRoom(QWidget* owner = nullptr);
    ~frmPrintRoom() override;

    // Read the fixture list that print kind 9 prints: the row of the
    // `fixtureselector` table of "fixtures.kiv" in `pApppath` whose `orderid`
    // is `sFixtureSelectorString`, and the fixtures of its stored query. Call
    // before start. KivError when the list cannot be read (the file, the
    // row or the query missing).
    void selectFixtureMode(const QString& pApppath, const QString& sFixtureSelectorString);

    // Prepare the window for print kind `pPrintType` (1 and 2 year
    // calendars, 3 and 4 month calendars, 5 greeting card, 6 and 8 posters,
    // 7 T-shirt transfer, 9 fixture list; even numbers but 6 landscape) on
    // the title in `pApppath`, and show it modally; returns when the user has
    // closed it. Without the print folder the user is told so and nothing is
    // shown. KivError for a kind outside 1 to 9 and when a skin picture
    // cannot be loaded.
    void start(const QString& pApppath, qint32 pPrintType);

protected:
    // Escape closes the room as its close button does.
    void escapePressed() override;

private:
    QString text(const char* id);
    void tell(const char* id);
    // The loading of the window once the kind is known: the preview's
    // place, the month and year lists.
    void loadWindow();
    bool listBackgrounds();
    void showControlsOfKind();
    void loadSkin();
    void backgroundChosen(const QString& key);
    // The picture of the background path, for the screen from its reduced
    // copy where there is one. When it cannot be loaded the user is told,
    // the path is cleared and nothing is returned; an empty path is an
    // empty picture.
    std::optional<QImage> loadPageBackground(bool forScreen);
    void redrawPreview();
    // Draw the page on a surface: the background, then the texts. After a
    // new background the text colour is chosen afresh from the preview.
    void composePage(DrawingContext& surface, qint32 x0, qint32 y0, qint32 w, qint32 h, bool printing, bool reverse);
    void chooseColour();
    void reverseClicked();
    void print();
    void showHelp();
    void closeWindow();

    friend class frmPrintRoomPrivate;
    std::unique_ptr<frmPrintRoomPrivate> const d;
};

} // namespace kiv

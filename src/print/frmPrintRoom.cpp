#include "print/frmPrintRoom.h"
#include "print/frmPrintRoom_p.h"

#include "common/PictureButton.h"
#include "common/ScopedWindow.h"
#include "common/kivButton.h"
#include "common/kivFile.h"
#include "common/kivMsgBox.h"
#include "common/kivPicture.h"
#include "common/kivRegistry.h"
#include "common/kivScrollbox.h"
#include "common/kivWindows.h"
#include "common/kivapp.h"
#include "content/frmHelpWeb.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Hourglass.h"
#include "platform/KivError.h"
#include "platform/PainterDrawingContext.h"
#include "platform/Recordset.h"
#include "print/FixtureList.h"
#include "print/Manifests.h"
#include "print/PageComposition.h"
#include "print/PreviewBox.h"
#include "print/PrintBackgrounds.h"
#include "print/PrintKind.h"
#include "print/kivDates.h"
#include "print/output/kivPrint.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QStandardPaths>
#include <QTextEdit>

namespace kiv {
namespace {

using Kind = TitleRequirement::Kind;
const QString kComponent = QStringLiteral("frmPrintRoom");

const QString kSkin = QStringLiteral("data3\\ax_console_21_canonprint.kiv");
const QString kGuideUp = QStringLiteral("data3\\b\\c_b1_up.kiv");
const QString kGuideDown = QStringLiteral("data3\\b\\c_b1_down.kiv");
const QString kPrintFolder = QStringLiteral("print\\");
const QString kMarker = QStringLiteral("installed.txt");
const QString kHelpPage = QStringLiteral("help\\print.htm");
const QString kBrowseKey = QStringLiteral("-1");

const QString kPrintSound = QStringLiteral("SC1_s02");
const QString kClickSound = QStringLiteral("g1_s03");
const QString kCloseSound = QStringLiteral("g1_s11");

// The pictures of the four buttons, in the title's button folder.
struct ButtonFiles {
    const char* name;
    const char* up;
    const char* down;
    QPoint at;
};
const ButtonFiles kPrint{"kivButton_print", "print_up.kiv", "print_down.kiv", {75, 424}};
const ButtonFiles kFont{"kivButton_font", "text_up.kiv", "text_down.kiv", {144, 424}};
const ButtonFiles kClose{"kivButton_close", "close_up.kiv", "close_down.kiv", {489, 425}};
const ButtonFiles kReverse{"kivButton_reverse", "nocross.kiv", "cross.kiv", {48, 240}};

TitleRequirement picture(const QString& path)
{
    return {Kind::Picture, path, {}, kComponent, QStringLiteral("the print room does not open (an unexpected error)")};
}

TitleRequirement button(const char* file)
{
    return {Kind::Picture,
            QStringLiteral("data3\\b\\") + QLatin1String(file),
            {},
            kComponent,
            QStringLiteral("the button shows an empty face")};
}

TitleRequirement text(const char* id)
{
    return {Kind::Text,
            QLatin1String(id),
            {},
            kComponent,
            QStringLiteral("reported as missing; the print room shows an empty text there")};
}

TitleRequirement effect(const char* name)
{
    return {Kind::Sound,
            QStringLiteral("sound\\fx\\") + QLatin1String(name) + QStringLiteral(".kiv"),
            {},
            kComponent,
            QStringLiteral("silent; the window's first failing sound shows the sound error box")};
}

// Every list of the window shows its entries in the plain face of level 2.
constexpr int kListLevel = 2;
constexpr int kFirstYear = 1990;
constexpr int kYearsAhead = 10;

const QRect kPortraitPreview(240, 56, 235, 332);
const QRect kLandscapePreview(190, 100, 332, 235);

kivButton* addKivButton(QWidget* window, const ButtonFiles& files)
{
    auto* button = new kivButton(window);
    button->setObjectName(QLatin1String(files.name));
    button->setSfnButtonUp(QLatin1String(files.up));
    button->setSfnButtonDown(QLatin1String(files.down));
    button->move(files.at);
    return button;
}

kivScrollbox* addList(QWidget* window, const char* name, const QRect& geometry)
{
    auto* list = new kivScrollbox(window);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(geometry);
    return list;
}

} // namespace

const TitleManifest::Entries& manifests::frmPrintRoom()
{
    static const TitleManifest::Entries requirements{
        QStringLiteral("frmPrintRoom"),
        {
            {Kind::Table,
             QStringLiteral("printcenter"),
             {QStringLiteral("directoryname"), QStringLiteral("filename")},
             kComponent,
             QStringLiteral("the unexpected error is reported and the backgrounds are captioned by their file names")},
            {Kind::File,
             kPrintFolder + kMarker,
             {},
             kComponent,
             QStringLiteral(
                 "the title's disc is asked for; without it the print room tells the user and does not open")},
            {Kind::File, kHelpPage, {}, kComponent, QStringLiteral("the help window shows the browser's own notice")},
            {Kind::File,
             QStringLiteral("fixtures.kiv"),
             {},
             kComponent,
             QStringLiteral("a fixture list does not open (an unexpected error is reported)")},
            picture(kSkin),
            picture(kGuideUp),
            picture(kGuideDown),
            button(kPrint.up),
            button(kPrint.down),
            button(kFont.up),
            button(kFont.down),
            button(kClose.up),
            button(kClose.down),
            button(kReverse.up),
            button(kReverse.down),
            text("ax_c2_frmPrintRoom_nocd"),
            text("ax_c2_frmPrintRoom_browse"),
            text("ax_c2_frmPrintRoom_none"),
            text("ax_c2_frmPrintRoom_yourmessage"),
            text("ax_c2_frmPrintRoom_reverseprint"),
            text("ax_c2_frmPrintRoom_cantloadpicture"),
            effect("SC1_s02"),
            effect("g1_s03"),
            effect("g1_s11"),
        }};
    return requirements;
}

frmPrintRoom::frmPrintRoom(QWidget* owner)
    : KivWindow(kSize, 48, Placement::CentredOnScreen, owner), d(std::make_unique<frmPrintRoomPrivate>())
{
    setWindowTitle(QStringLiteral("Print room"));
    d->page_ = std::make_unique<PageContent>();
    d->preview_ = new PreviewBox(this);
    d->backgrounds_ = addList(this, "scroll_bg", {48, 40, 137, 193});
    d->months_ = addList(this, "kivScrollbox_month", {48, 240, 65, 150});
    d->years_ = addList(this, "kivScrollbox_year", {120, 240, 65, 150});
    d->message_ = new QTextEdit(this);
    d->reverseButton_ = addKivButton(this, kReverse);
    d->reverseLabel_ = addLabel({56, 272, 129, 127}, QStringLiteral("Arial"), 8.25, false, Qt::white);
    d->printButton_ = addKivButton(this, kPrint);
    d->fontButton_ = addKivButton(this, kFont);
    d->closeButton_ = addKivButton(this, kClose);
    d->preview_->setObjectName(QStringLiteral("Picture_preview"));
    d->preview_->setGeometry(kPortraitPreview);

    d->message_->setObjectName(QStringLiteral("Text_message"));
    d->message_->setGeometry(48, 240, 137, 155);
    d->message_->setAcceptRichText(false);
    d->message_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    QFont messageFont(QStringLiteral("Arial"));
    messageFont.setPointSizeF(9.75 * ScreenScale());
    d->message_->setFont(messageFont);
    QPalette palette = d->message_->palette();
    palette.setColor(QPalette::Base, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::Text, Qt::white);
    d->message_->setPalette(palette);

    // The reverse box is a square option button that stays down while the
    // transfer is to be printed reversed.
    d->reverseButton_->setButtonShape(QStringLiteral("Square"));
    d->reverseButton_->resize(41, 25);
    d->reverseLabel_->setObjectName(QStringLiteral("Label_reverse"));

    PictureButton* guide = addButton(QStringLiteral("guide"), {4, kSize.height() / 4}, QString());
    guide->setObjectName(QStringLiteral("Image_guide"));

    connect(d->backgrounds_, &kivScrollbox::Chosen, this, &frmPrintRoom::backgroundChosen);
    connect(d->months_, &kivScrollbox::Chosen, this, &frmPrintRoom::redrawPreview);
    connect(d->years_, &kivScrollbox::Chosen, this, &frmPrintRoom::redrawPreview);
    connect(d->message_, &QTextEdit::textChanged, this, [this] {
        d->page_->message = d->message_->toPlainText();
        redrawPreview();
    });
    connect(d->printButton_, &kivButton::evClicked, this, &frmPrintRoom::print);
    connect(d->fontButton_, &kivButton::evClicked, this, &frmPrintRoom::chooseColour);
    connect(d->reverseButton_, &kivButton::evClicked, this, &frmPrintRoom::reverseClicked);
    connect(d->closeButton_, &kivButton::evClicked, this, &frmPrintRoom::closeWindow);
    connect(guide, &PictureButton::clicked, this, &frmPrintRoom::showHelp);
}

frmPrintRoom::~frmPrintRoom() = default;

void frmPrintRoom::selectFixtureMode(const QString& pApppath, const QString& sFixtureSelectorString)
{
    d->page_->fixtures = FixtureList::select(pApppath, sFixtureSelectorString);
}

void frmPrintRoom::start(const QString& pApppath, qint32 pPrintType)
{
    d->kind_ = PrintKind::find(pPrintType);
    if (!d->kind_)
        throw KivError::standard(ErrInvalidProcedureCall);
    d->page_->kind = d->kind_;
    setAppPath(pApppath);
    d->db_.start(pApppath);
    d->language_ = GetMachineSetting(QStringLiteral("Language"), GetRegistryPath(d->db_));
    loadWindow();
    d->captions_ = d->db_.OpenRsFullUpdate(QStringLiteral("SELECT * FROM printcenter WHERE directoryname = ?"),
                                           {d->kind_->folder});
    if (!listBackgrounds()) {
        tell("ax_c2_frmPrintRoom_nocd");
        hide();
        return;
    }
    showControlsOfKind();
    loadSkin();
    showModal();
}

qint32 frmPrintRoomPrivate::printKind() const
{
    return kind_ ? kind_->number : 0;
}

qint32 frmPrintRoomPrivate::orientation() const
{
    return kind_ ? kind_->orientation : 0;
}

QColor frmPrintRoomPrivate::textColour() const
{
    return page_->textColour;
}

const QImage& frmPrintRoomPrivate::preview() const
{
    return preview_->picture();
}

QString frmPrintRoom::text(const char* id)
{
    return GetString(d->db_, QLatin1String(id));
}

void frmPrintRoom::tell(const char* id)
{
    ShowMessageBox(appPath(), text(id), false, QString(), QString());
}

void frmPrintRoom::loadWindow()
{
    d->preview_->setGeometry(d->kind_->isLandscape() ? kLandscapePreview : kPortraitPreview);
    d->months_->clear();
    for (int month = 1; month <= 12; ++month)
        d->months_->add(QString::number(month), MonthName(month, true), kListLevel, false);
    d->months_->draw_items();
    // From 1990 to ten years ahead, so that this year and the next can
    // always be printed; next year's calendar is the one offered first.
    const int nextYear = service<Clock>().today().year() + 1;
    d->years_->clear();
    for (int year = qMin(kFirstYear, nextYear); year < nextYear + kYearsAhead; ++year)
        d->years_->add(QString::number(year), QString::number(year), kListLevel, false);
    d->years_->draw_items();
    d->months_->selectItem(QStringLiteral("1"), true, false);
    d->years_->selectItem(QString::number(nextYear), true, false);
    d->newBackground_ = true;
}

bool frmPrintRoom::listBackgrounds()
{
    const QString marker = ResolveMediaPath(d->db_, appPath(), kPrintFolder, kMarker);
    if (marker.isEmpty())
        return false;
    const QString printFolder = marker.left(marker.size() - kMarker.size());
    d->backgrounds_->clear();
    for (const QString& file : BackgroundFiles(LocalPath(printFolder + d->kind_->folder)))
        d->backgrounds_->add(file, BackgroundCaption(d->captions_.get(), d->language_, QFileInfo(file).fileName()),
                             kListLevel, false);
    d->backgrounds_->add(kBrowseKey, text("ax_c2_frmPrintRoom_browse"), kListLevel, false);
    d->backgrounds_->add(QString(), text("ax_c2_frmPrintRoom_none"), kListLevel);
    d->backgrounds_->selectFirstItem();
    // Captions shortened to the list's width once the list is laid out.
    for (qint32 item = 1; item <= d->backgrounds_->count(); ++item) {
        const QString key = d->backgrounds_->getKeyByID(item).toString();
        d->backgrounds_->edit(item, key,
                              d->backgrounds_->scrollAbreviateText(d->backgrounds_->getItemByKey(key).toString()));
    }
    return true;
}

void frmPrintRoom::showControlsOfKind()
{
    d->months_->setVisible(d->kind_->isCalendar());
    d->years_->setVisible(d->kind_->isCalendar());
    const bool greeting = d->kind_->page == PrintKind::Page::Greeting;
    d->message_->setVisible(greeting);
    if (greeting)
        d->message_->setPlainText(text("ax_c2_frmPrintRoom_yourmessage"));
    d->reverseButton_->setVisible(d->kind_->reversible);
    d->reverseLabel_->setVisible(d->kind_->reversible);
    d->fontButton_->setButtonEnabled(!d->kind_->reversible);
}

void frmPrintRoom::loadSkin()
{
    for (kivButton* button : {d->printButton_, d->fontButton_, d->closeButton_, d->reverseButton_})
        button->start(appPath());
    d->reverseButton_->setBOptionButton(true);
    loadBackground(kSkin);
    loadImage(QStringLiteral("guide_up"), kGuideUp);
    loadImage(QStringLiteral("guide_down"), kGuideDown);
    button(QStringLiteral("guide"))->showUp();
    d->reverseLabel_->setText(text("ax_c2_frmPrintRoom_reverseprint"));
}

void frmPrintRoom::backgroundChosen(const QString& key)
{
    if (key == kBrowseKey) {
        const Dialogs::OpenFileRequest request{
            QString(),
            {{QStringLiteral("*.bmp;*.jpg"), {QStringLiteral("*.bmp"), QStringLiteral("*.jpg")}},
             {QStringLiteral("*.*"), {QStringLiteral("*")}}},
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
        // A cancelled dialog keeps the background and its text colour.
        const std::optional<QString> file = service<Dialogs>().openFile(this, request);
        if (!file)
            return;
        d->backgroundPath_ = *file;
    } else {
        d->backgroundPath_ = key;
    }
    Hourglass wait;
    d->newBackground_ = true;
    d->page_->background = loadPageBackground(true).value_or(QImage());
    redrawPreview();
}

std::optional<QImage> frmPrintRoom::loadPageBackground(bool forScreen)
{
    QString source = d->backgroundPath_;
    if (forScreen) {
        const QString copy = PreviewCopyPath(source);
        if (copy != source && FileExists(copy))
            source = copy;
    }
    if (source.isEmpty())
        return QImage();
    try {
        return LoadPicture(source).toImage();
    } catch (const KivError&) {
        tell("ax_c2_frmPrintRoom_cantloadpicture");
        d->backgroundPath_.clear();
        return std::nullopt;
    }
}

void frmPrintRoom::redrawPreview()
{
    if (!d->kind_)
        return;
    QImage& surface = d->preview_->surface();
    surface.fill(Qt::white);
    {
        QPainter painter(&surface);
        PainterDrawingContext context(painter, surface.size());
        composePage(context, 1, 1, surface.width() - 2, surface.height() - 2, false, false);
    }
    d->preview_->update();
}

void frmPrintRoom::composePage(DrawingContext& surface, qint32 x0, qint32 y0, qint32 w, qint32 h, bool printing,
                               bool reverse)
{
    Hourglass wait;
    PageContent page = *d->page_;
    bool fullPictureFailed = false;
    if (printing) {
        const std::optional<QImage> full = loadPageBackground(false);
        page.background = full.value_or(QImage());
        fullPictureFailed = !full;
    }
    page.firstMonth =
        MakeDate(1, quint8(d->months_->getSelectedItemKey().toInt()), qint16(d->years_->getSelectedItemKey().toInt()));
    const PageArea area{x0, y0, w, h};
    DrawPageBackground(surface, area, page, printing, reverse);
    if (std::exchange(d->newBackground_, false)) {
        const bool alwaysBlack =
            d->kind_->page == PrintKind::Page::MonthCalendar || d->kind_->page == PrintKind::Page::Greeting;
        d->page_->textColour = alwaysBlack ? QColor(Qt::black) : ChooseTextColour(d->preview_->picture());
    }
    page.textColour = d->page_->textColour;
    DrawPageText(surface, area, page, printing);
    // A background that failed to load for the printer is gone from the
    // screen too.
    if (fullPictureFailed)
        d->page_->background = QImage();
}

void frmPrintRoom::chooseColour()
{
    playSound(kClickSound);
    const std::optional<QColor> colour = service<Dialogs>().chooseColour(this, d->page_->textColour);
    if (!colour)
        return;
    d->page_->textColour = *colour;
    redrawPreview();
}

void frmPrintRoom::reverseClicked()
{
    playSound(kClickSound);
    d->reverse_ = !d->reverse_;
    if (!d->reverse_)
        d->reverseButton_->releaseOptionButton();
}

void frmPrintRoom::print()
{
    playSound(kPrintSound);
    const bool reverse = d->kind_->reversible && d->reverseButton_->bOptiondown();
    PrinterRequest request;
    DocumentInfo document;
    qint32 width = 0;
    qint32 height = 0;
    if (SelectPrinter(this, request, document, d->kind_->orientation, width, height) <= 0)
        return;
    Hourglass wait;
    // A job released before its document ended prints nothing.
    PrintJob& job = *request.job;
    if (!job.beginDocument(document.documentName))
        return;
    // A long fixture list goes on over further pages; the preview shows the first.
    bool printed = true;
    for (qint32 number = 1; printed && number <= PageCount(*d->page_); ++number) {
        d->page_->pageNumber = number;
        printed = job.beginPage();
        if (printed) {
            composePage(job, 0, 0, width, height, true, reverse);
            printed = job.endPage();
        }
    }
    d->page_->pageNumber = 1;
    if (printed)
        job.endDocument();
}

void frmPrintRoom::showHelp()
{
    playSound(kClickSound);
    try {
        ScopedWindow<frmHelpWeb> help(this);
        help->start(&d->db_, appPath(), kHelpPage);
    } catch (const KivError& error) {
        ReportUnexpectedError(error, QStringLiteral("frmPrintRoom help"));
    }
}

void frmPrintRoom::escapePressed()
{
    closeWindow();
}

void frmPrintRoom::closeWindow()
{
    playButtonSound(kCloseSound);
    hide();
}

} // namespace kiv

#include "common/kivScrollbox.h"
#include "common/kivScrollbox_p.h"

#include "common/AccessibleControls.h"
#include "common/Manifests.h"
#include "common/OwnEnabled.h"
#include "common/PropertyBag.h"
#include "common/kivNumbers.h"
#include "common/kivTextManipulation.h"
#include "common/kivWindows.h"
#include "platform/KivError.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

#include <cmath>

namespace kiv {

using RowFont = kivScrollboxPrivate::RowFont;
using Row = kivScrollboxPrivate::Row;
using Direction = kivScrollboxPrivate::Direction;
using Geometry = kivScrollboxPrivate::Geometry;
namespace {

const QColor kText(255, 255, 255);
const QColor kHighlight(255, 150, 32);
const QColor kBackground(64, 64, 64);
const QColor kTrack(128, 128, 128);
const QString kFace = QStringLiteral("Arial");

constexpr int kArrowWidth = 17;
constexpr int kArrowHeight = 22;
constexpr int kRowLeft = 3;
constexpr int kRoundness = 6;
// Rows are spaced 1.3 times their font's pixel height.
constexpr double kRowSpacing = 1.3;
// About 14 rows a second while an arrow is held (1000 / 70).
constexpr int kRepeatMs = 70;

// `points` is the size before scaling; add() multiplies it by ScreenScale() and puts `indent`
// blanks in front of the caption.
struct Level {
    int indent;
    bool bold;
    bool italic;
    float points;
};
// Levels 1 to 6 of add(): indentation by spaces, weight, slant and size.
constexpr Level kLevels[] = {{0, true, false, 10}, {0, false, false, 10}, {3, false, false, 10},
                             {5, false, true, 10}, {7, false, true, 10},  {13, false, false, 8}};
constexpr float kDefaultPoints = 10;

const QList<PersistedProperty>& persisted()
{
    static const QList<PersistedProperty> properties{{"enabled", "Enabled", true}};
    return properties;
}

int roundToInt(double value)
{
    return static_cast<int>(RoundHalfEven(value));
}

} // namespace

// A control a host places; what it shows comes from its host's calls.
const TitleManifest::PlacedEntries& manifests::kivScrollbox()
{
    static const TitleManifest::PlacedEntries placedControl{kivScrollbox::staticMetaObject};
    return placedControl;
}

// The constructor draws all four states once, so painting only copies a pixmap. A pressed arrow
// takes the highlight colour and its triangle moves one pixel right and down.
QPixmap kivScrollbox::arrowPicture(bool up, bool pressed)
{
    QPixmap picture(kArrowWidth, kArrowHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kTrack);
    painter.setBrush(pressed ? kHighlight : QColor(96, 96, 96));
    // The half-pixel inset centres the one-pixel outline on whole pixels, keeping it sharp under
    // antialiasing and inside the picture.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kArrowWidth - 1, kArrowHeight - 1), 4, 4);
    const qreal shift = pressed ? 1 : 0;
    const qreal tip = up ? 7 : 15;
    const qreal base = up ? 15 : 7;
    QPainterPath triangle;
    triangle.moveTo(8.5 + shift, tip + shift);
    triangle.lineTo(3.5 + shift, base + shift);
    triangle.lineTo(13.5 + shift, base + shift);
    triangle.closeSubpath();
    painter.fillPath(triangle, kText);
    return picture;
}

kivScrollbox::kivScrollbox(QWidget* parent) : QWidget(parent), d(std::make_unique<kivScrollboxPrivate>(*this))
{
    d->scrollTimer_ = new QTimer(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallAccessibleControls();
    // Tab reaches the list; a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    d->rows_.front().font.points = kDefaultPoints * ScreenScale();
    for (bool up : {false, true}) {
        for (bool pressed : {false, true})
            d->arrows_[up][pressed] = arrowPicture(up, pressed);
    }
    d->scrollTimer_->setObjectName(QStringLiteral("Timer_scroll"));
    d->scrollTimer_->setInterval(kRepeatMs);
    connect(d->scrollTimer_, &QTimer::timeout, this, &kivScrollbox::scrollStep);
    // Rows and scroll bar have a place from the start, even before the
    // first resize event.
    draw_items();
}

kivScrollbox::~kivScrollbox()
{
    d->scrollTimer_->stop();
}

QVariant kivScrollbox::getKeyByID(qint32 pID) const
{
    d->requireRow(pID);
    return d->row(pID).key;
}

QString kivScrollbox::getSelectedItemText() const
{
    return d->selectedItem_ >= 1 && d->selectedItem_ <= d->rowCount() ? d->row(d->selectedItem_).caption : QString();
}

QString kivScrollbox::getSelectedItemKey() const
{
    return d->selectedItem_ >= 1 && d->selectedItem_ <= d->rowCount() ? d->row(d->selectedItem_).key : QString();
}

QVariant kivScrollbox::getItemByKey(const QString& pKey) const
{
    for (qint32 i = 1; i <= d->count_; ++i) {
        if (d->row(i).key == pKey)
            return d->row(i).caption;
    }
    return {};
}

void kivScrollbox::selectItem(const QString& pString, bool pKey, bool pClick)
{
    for (qint32 i = 1; i <= d->count_; ++i) {
        if ((pKey ? d->row(i).key : d->row(i).caption) == pString) {
            highLightItem(i, pClick, false);
            return;
        }
    }
    noHighlight();
}

void kivScrollbox::noHighlight()
{
    highLightItem(-1, false, false);
}

void kivScrollbox::clear()
{
    d->rows_.resize(1);
    d->emptyFirstRow();
    d->highlighted_.removeIf([](qint32 number) { return number > 1; });
    d->count_ = 0;
    d->selectedItem_ = 0;
    d->topItem_ = 1;
    draw_items();
}

QString kivScrollbox::getFontName() const
{
    return d->fontOf(d->rows_.front().font).family();
}

QString kivScrollbox::getFontSize() const
{
    return QString::number(d->rows_.front().font.points);
}

qint32 kivScrollbox::getColumnWidth() const
{
    return width() - d->geometry_.margin;
}

QString kivScrollbox::scrollAbreviateText(const QString& sText) const
{
    return AbbreviateText(sText, getColumnWidth(), getFontName(), roundToInt(d->rows_.front().font.points), false,
                          false, QStringLiteral("..."), true);
}

void kivScrollbox::add(const QString& pKey, const QString& pName, int byLevel, bool bRedraw)
{
    ++d->count_;
    const RowFont first = d->rows_.front().font;
    if (d->count_ > 1)
        d->rows_.emplace_back();
    d->highlighted_.removeOne(1);

    Row& added = d->rows_.back();
    added.caption = pName;
    added.toolTip = pName;
    added.key = pKey;
    added.level = byLevel;
    const float scale = ScreenScale();
    if (byLevel >= 1 && byLevel <= int(std::size(kLevels))) {
        const Level& level = kLevels[byLevel - 1];
        added.caption.prepend(QString(level.indent, QLatin1Char(' ')));
        added.font = {level.points * scale, level.bold, level.italic};
    } else {
        added.font = {kDefaultPoints * scale, first.bold, first.italic};
    }
    if (bRedraw)
        draw_items();
}

void kivScrollbox::edit(qint32 pItem, const QString& pNewKey, const QString& pNewText)
{
    d->requireRow(pItem);
    d->row(pItem).key = pNewKey;
    d->row(pItem).caption = pNewText;
    draw_items();
}

void kivScrollbox::remove(const QString& pKey)
{
    qint32 found = 0;
    for (qint32 i = 1; i <= d->count_ && !found; ++i) {
        if (d->row(i).key == pKey)
            found = i;
    }
    if (!found)
        return;
    for (qint32 i = found; i < d->rowCount(); ++i) {
        d->row(i).caption = std::move(d->row(i + 1).caption);
        d->row(i).key = std::move(d->row(i + 1).key);
    }
    if (d->rowCount() > 1) {
        d->highlighted_.removeOne(d->rowCount());
        d->rows_.pop_back();
    } else {
        d->emptyFirstRow();
        highLightItem(-1, false, false);
    }
    --d->count_;
    // Keep the top item in the range scrolling keeps it in: a list scrolled
    // past its new end would show empty rows, and once it no longer needs
    // scrolling, no arrows to bring its items back.
    const qint32 lastTop = std::max(1, d->count_ - d->visibleRows_ + 1);
    if (d->topItem_ > lastTop)
        setTopItem(lastTop);
    else
        draw_items();
}

void kivScrollbox::highLightItem(qint32 Index, bool pClick, bool pMulti)
{
    if (Index != -1)
        d->requireRow(Index);
    if (pMulti) {
        if (Index != -1 && !d->highlighted_.contains(Index))
            d->highlighted_.append(Index);
        update();
        return;
    }
    d->highlighted_.clear();
    if (Index != -1)
        d->highlighted_.append(Index);
    d->selectedItem_ = Index;
    update();
    if (Index == -1)
        return;
    announceSelection(Index);
    // A list sized while hidden has had no resize event yet: count the rows
    // that fit its size now, not the size it had at the last redraw.
    if (size() != d->laidOutSize_)
        draw_items();
    // One row at a time, each drawn: a long jump scrolls visibly.
    while (Index > d->topItem_ + d->visibleRows_ - 1)
        setTopItem(d->topItem_ + 1);
    while (Index < d->topItem_)
        setTopItem(d->topItem_ - 1);
    if (pClick)
        emit Chosen(d->row(Index).key);
}

void kivScrollbox::layoutParts()
{
    const int w = width();
    const int h = height();
    d->geometry_.upArrow = QRect(w - kArrowWidth, 0, kArrowWidth, kArrowHeight);
    d->geometry_.downArrow = QRect(w - kArrowWidth, h - kArrowHeight, kArrowWidth, kArrowHeight);
    d->geometry_.track = QRect(w - kArrowWidth, kArrowHeight, kArrowWidth, std::max(0, h - 2 * kArrowHeight));
    const double rowPixels = d->rows_.front().font.points * logicalDpiY() / 72.0 * kRowSpacing;
    // A window too small for one row still shows one.
    d->visibleRows_ = std::max(1, int(std::floor(h / rowPixels)));
    d->laidOutSize_ = size();
}

void kivScrollbox::draw_items()
{
    // A widget that was never shown gets no resize events; its size is
    // still the one to lay out.
    if (size() != d->laidOutSize_)
        layoutParts();
    const qint32 n = d->count_;
    const int r = d->visibleRows_;
    Geometry& g = d->geometry_;
    g.scrollBar = r < n;
    g.margin = g.scrollBar ? kArrowWidth + 5 : 5;
    g.rowHeight = std::max(1, roundToInt(double(height()) / r));

    const int trackHeight = g.track.height();
    int thumbHeight = trackHeight;
    if (n >= 1)
        thumbHeight = std::min(trackHeight, roundToInt(double(trackHeight) * r / n));
    int thumbTop = g.track.top();
    if (n - r >= 1)
        thumbTop = roundToInt(double(d->topItem_ - 1) / (n - r) * (trackHeight - thumbHeight) + g.track.top());
    g.thumb = QRect(g.track.left(), thumbTop, g.track.width(), thumbHeight);
    g.pageUp = QRect(g.track.left(), g.track.top(), g.track.width(), thumbTop - g.track.top());
    const int pageDownHeight = trackHeight - g.pageUp.height() - thumbHeight;
    g.pageDownVisible = pageDownHeight >= 0;
    g.pageDown = QRect(g.track.left(), thumbTop + thumbHeight, g.track.width(), g.pageDownVisible ? pageDownHeight : 0);
    update();
}

QVariant kivScrollbox::selectFirstItem()
{
    // Scrolls even when the list is disabled; the selection and Chosen, which go through
    // rowClicked(), need it enabled.
    setTopItem(1);
    rowClicked(1);
    return {};
}

bool kivScrollbox::Enabled() const
{
    return OwnEnabled(*this);
}

void kivScrollbox::setListEnabled(bool enabled)
{
    WriteOwnEnabled(*this, enabled, d->enabled_, [this] { applyEnabled(); });
}

void kivScrollbox::applyEnabled()
{
    d->enabled_ = OwnEnabled(*this);
    emit propertyChanged(QStringLiteral("enabled"));
}

void kivScrollbox::readProperties(const PropertyBag& bag)
{
    ReadPersistedProperties(*this, bag, persisted());
}

void kivScrollbox::writeProperties(PropertyBag& bag) const
{
    WritePersistedProperties(*this, bag, persisted());
}

QRect kivScrollboxPrivate::rowRect(qint32 number) const
{
    const int h = geometry_.rowHeight;
    return QRect(kRowLeft, h * (number - topItem_), q->width() - geometry_.margin, h);
}

bool kivScrollboxPrivate::isHighlighted(qint32 number) const
{
    return highlighted_.contains(number);
}

QString kivScrollboxPrivate::rowToolTip(qint32 number) const
{
    requireRow(number);
    return row(number).toolTip;
}

QFont kivScrollboxPrivate::rowFont(qint32 number) const
{
    requireRow(number);
    return fontOf(row(number).font);
}

void kivScrollbox::pressArrow(bool up)
{
    (up ? d->upPressed_ : d->downPressed_) = true;
    d->direction_ = up ? Direction::Up : Direction::Down;
    update(up ? d->geometry_.upArrow : d->geometry_.downArrow);
    scrollStep();
    d->scrollTimer_->start();
}

void kivScrollbox::releaseArrow()
{
    d->upPressed_ = d->downPressed_ = false;
    update(d->geometry_.upArrow.united(d->geometry_.downArrow));
    d->scrollTimer_->stop();
}

void kivScrollbox::scrollStep()
{
    if (d->direction_ == Direction::Down && d->topItem_ + d->visibleRows_ < d->rowCount() + 1)
        setTopItem(d->topItem_ + 1);
    else if (d->direction_ == Direction::Up && d->topItem_ > 1)
        setTopItem(d->topItem_ - 1);
    else
        d->scrollTimer_->stop();
}

void kivScrollbox::pageUp()
{
    setTopItem(std::max(1, d->topItem_ - d->visibleRows_ + 1));
}

void kivScrollbox::pageDown()
{
    qint32 top = d->topItem_ + d->visibleRows_ - 1;
    if (top > d->count_ - d->visibleRows_)
        top = d->count_ - d->visibleRows_ + 1;
    // The page areas only show when the list is longer than the window, so
    // the clamp never goes above the first item; guard it for callers.
    setTopItem(std::max(1, top));
}

bool kivScrollbox::event(QEvent* event)
{
    if (takeMouseWhileDisabled(event))
        return true;
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const qint32 number = rowAt(help->pos());
        if (number && !d->row(number).toolTip.isEmpty())
            QToolTip::showText(help->globalPos(), d->row(number).toolTip, this, d->rowRect(number));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

bool kivScrollbox::takeMouseWhileDisabled(QEvent* event)
{
    // A list inside a disabled window takes no mouse at all.
    if (d->enabled_ || (parentWidget() && !parentWidget()->isEnabled()))
        return false;
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::MouseButtonPress: mousePressEvent(mouse()); return true;
    case QEvent::MouseButtonRelease: mouseReleaseEvent(mouse()); return true;
    case QEvent::MouseButtonDblClick: mouseDoubleClickEvent(mouse()); return true;
    default: return false;
    }
}

void kivScrollbox::changeEvent(QEvent* event)
{
    if (IsOwnEnabledChange(*this, *event, d->enabled_))
        applyEnabled();
    QWidget::changeEvent(event);
}

void kivScrollbox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), kBackground);
    const Geometry& g = d->geometry_;
    const qint32 last = std::min<qint32>(d->rowCount(), d->topItem_ + height() / g.rowHeight + 1);
    painter.setPen(kText);
    for (qint32 number = d->topItem_; number <= last; ++number) {
        const QRect rect = d->rowRect(number);
        if (!rect.intersects(event->rect()))
            continue;
        if (d->highlighted_.contains(number))
            painter.fillRect(rect, kHighlight);
        painter.setFont(d->fontOf(d->row(number).font));
        painter.setClipRect(rect);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, d->row(number).caption);
        painter.setClipping(false);
    }
    if (ShowsFocusMark(*this))
        paintFocusMark(painter);
    if (!g.scrollBar)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kTrack);
    painter.setBrush(kTrack);
    painter.drawRoundedRect(QRectF(g.track).adjusted(0.5, 0.5, -0.5, -0.5), kRoundness, kRoundness);
    painter.setBrush(kBackground);
    painter.drawRoundedRect(QRectF(g.thumb).adjusted(0.5, 0.5, -0.5, -0.5), kRoundness, kRoundness);
    painter.drawPixmap(g.upArrow.topLeft(), d->arrows_[true][d->upPressed_]);
    painter.drawPixmap(g.downArrow.topLeft(), d->arrows_[false][d->downPressed_]);
}

void kivScrollbox::paintFocusMark(QPainter& painter) const
{
    // Around the row the keys move, or around the rows when none is chosen.
    const qint32 current = keyboardRow();
    const QRect rows(kRowLeft, 0, width() - d->geometry_.margin, height());
    const QRect mark = (current ? d->rowRect(current) : rows).adjusted(1, 1, -1, -1);
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.drawRect(mark);
}

qint32 kivScrollbox::keyboardRow() const
{
    return d->selectedItem_ >= 1 && d->selectedItem_ <= d->count_ ? d->selectedItem_ : 0;
}

void kivScrollbox::announceSelection(qint32 number)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(number - 1);
    QAccessible::updateAccessibility(&selection);
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(number - 1);
        QAccessible::updateAccessibility(&focus);
    }
}

void kivScrollbox::keyPressEvent(QKeyEvent* event)
{
    if (!d->count_) {
        QWidget::keyPressEvent(event);
        return;
    }
    const qint32 current = keyboardRow();
    const qint32 page = std::max(1, d->visibleRows_);
    qint32 target = 0;
    switch (event->key()) {
    case Qt::Key_Up: target = current ? current - 1 : d->topItem_; break;
    case Qt::Key_Down: target = current ? current + 1 : d->topItem_; break;
    case Qt::Key_PageUp: target = current ? current - page : d->topItem_; break;
    case Qt::Key_PageDown: target = current ? current + page : d->topItem_; break;
    case Qt::Key_Home: target = 1; break;
    case Qt::Key_End: target = d->count_; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: chooseByKey(current ? current : d->topItem_); return;
    default: QWidget::keyPressEvent(event); return;
    }
    d->chosenByKey_ = 0;
    highLightItem(std::clamp<qint32>(target, 1, d->count_), false);
}

void kivScrollbox::chooseByKey(qint32 number)
{
    // The first Enter chooses the row as a click does; a second one on the
    // same row is the double click, which may close the list's window.
    const bool second = std::exchange(d->chosenByKey_, number) == number;
    const QPointer<kivScrollbox> alive(this);
    rowClicked(number);
    if (second && alive)
        emit CloseClicked(getSelectedItemKey());
}

void kivScrollbox::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void kivScrollbox::focusOutEvent(QFocusEvent* event)
{
    d->chosenByKey_ = 0;
    update();
    QWidget::focusOutEvent(event);
}

void kivScrollbox::resizeEvent(QResizeEvent*)
{
    draw_items();
}

void kivScrollbox::mousePressEvent(QMouseEvent* event)
{
    d->pressedRow_ = 0;
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const Geometry& g = d->geometry_;
    if (g.scrollBar) {
        if (g.upArrow.contains(at) || g.downArrow.contains(at)) {
            pressArrow(g.upArrow.contains(at));
            return;
        }
        if (g.pageUp.contains(at)) {
            pageUp();
            return;
        }
        if (g.pageDownVisible && g.pageDown.contains(at)) {
            pageDown();
            return;
        }
        if (g.track.contains(at))
            return;
    }
    d->pressedRow_ = rowAt(at);
}

void kivScrollbox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (d->upPressed_ || d->downPressed_) {
        releaseArrow();
        return;
    }
    const qint32 pressed = std::exchange(d->pressedRow_, 0);
    if (pressed && rowAt(event->position().toPoint()) == pressed)
        rowClicked(pressed);
}

void kivScrollbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click on the scroll bar still steps.
    mousePressEvent(event);
    const qint32 number = std::exchange(d->pressedRow_, 0);
    if (!number)
        return;
    // A Chosen handler may delete the list (a window closing on a choice).
    const QPointer<kivScrollbox> alive(this);
    rowClicked(number);
    if (alive)
        emit CloseClicked(getSelectedItemKey());
}

kivScrollboxPrivate::Row& kivScrollboxPrivate::row(qint32 number)
{
    return rows_[std::size_t(number - 1)];
}

const kivScrollboxPrivate::Row& kivScrollboxPrivate::row(qint32 number) const
{
    return rows_[std::size_t(number - 1)];
}

void kivScrollboxPrivate::requireRow(qint32 number) const
{
    if (number < 1 || number > rowCount())
        throw KivError::standard(ErrSubscriptOutOfRange);
}

qint32 kivScrollbox::rowAt(QPoint position) const
{
    const int h = d->geometry_.rowHeight;
    if (position.y() < 0 || position.y() >= height() || position.x() < kRowLeft ||
        position.x() >= kRowLeft + getColumnWidth())
        return 0;
    const qint32 number = d->topItem_ + position.y() / h;
    return number <= d->rowCount() ? number : 0;
}

void kivScrollboxPrivate::emptyFirstRow()
{
    Row& first = rows_.front();
    first.caption.clear();
    first.key.clear();
    first.toolTip.clear();
}

void kivScrollbox::setTopItem(qint32 topItem)
{
    d->topItem_ = topItem;
    draw_items();
    emit topItemChanged(d->topItem_);
}

void kivScrollbox::rowClicked(qint32 number)
{
    if (d->enabled_)
        highLightItem(number, true, false);
}

QFont kivScrollboxPrivate::fontOf(const RowFont& font) const
{
    QFont result(kFace);
    result.setPointSizeF(font.points);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

qint32 kivScrollbox::selectedItem() const
{
    return d->selectedItem_;
}

void kivScrollbox::setSelectedItem(qint32 item)
{
    d->selectedItem_ = item;
}

qint32 kivScrollbox::count() const
{
    return d->count_;
}

} // namespace kiv
